// Typing of the report's values and the one-sheet workbook.
#include "modules/biblioteca/biblio_raport_excel_service.h"

#include "core/json/json_read.h"
#include "documents/xlsx/xlsx_writer.h"

#include <QRegularExpression>

#include <cmath>

namespace BiblioRaportExcelService {

QString numeFoaie(const QString &titlu)
{
    QString n = titlu;
    // Replacing comes before trimming, so a title made up only of forbidden characters turns into
    // blanks, then into nothing, and ends as "Raport".
    for (QChar &c : n) {
        if (QStringView(u"\\/*?:[]").contains(c))
            c = u' ';
    }
    n = n.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Raport");
    return n.left(31);
}

// Examples for an ordinary key: "12" is whole, "12,50" is the decimal 12.5, and "1.234,50" stays
// text because it would hold two points. Under the key "inventar", "00123" stays text with its
// zeros. `text` keeps the trimmed original even when `numar` is used.
Celula _cell(const QString &cheie, const json::value *valoare)
{
    // Codes that look like numbers (leading zeros, long digit runs) must
    // reach the sheet exactly as the server wrote them.
    static const QStringList cheiText = {QStringLiteral("cnp"),      QStringLiteral("telefon"),
                                         QStringLiteral("inventar"), QStringLiteral("cota"),
                                         QStringLiteral("isbn"),     QStringLiteral("issn"),
                                         QStringLiteral("cod_bare")};
    static const QRegularExpression intreg(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = jr::text(valoare).trimmed();
    if (t.isEmpty() || cheiText.contains(cheie))
        return {Celula::Tip::Text, t, 0};
    // A digit run too long for 64 bits fails toLongLong and falls through to the decimal branch
    // below.
    if (intreg.match(t).hasMatch()) {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            return {Celula::Tip::Intreg, t, double(n)};
    }
    QString punct = t;
    punct.replace(u',', u'.');
    bool ok = false;
    const double d = punct.toDouble(&ok);
    if (ok && std::isfinite(d))
        return {Celula::Tip::Zecimal, t, d};
    return {Celula::Tip::Text, t, 0};
}

QByteArray genereaza(const json::array &coloane, const json::array &randuri, const QString &titlu)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(numeFoaie(titlu));
    QStringList chei;
    int col = 0;
    for (const json::value &c : coloane) {
        const json::object *o = c.if_object();
        // A column that is no object still adds an empty key and heading, so the index in `chei`
        // stays equal to the sheet column.
        chei << (o ? jr::text(*o, "k") : QString());
        s.setText(0, col++, o ? jr::text(*o, "e") : QString());
    }
    int r = 1;
    for (const json::value &rand : randuri) {
        const json::object *o = rand.if_object();
        for (int i = 0; i < chei.size(); ++i) {
            const json::value *v = o ? jr::member(*o, chei[i].toStdString()) : nullptr;
            const Celula c = _cell(chei[i], v);
            if (c.tip == Celula::Tip::Text)
                s.setText(r, i, c.text);
            else
                s.setNumber(r, i, c.numar);
        }
        // The row number advances for each entry, even one that is no object, so sheet rows keep
        // step with `randuri`.
        ++r;
    }
    return wb.toBytes();
}

} // namespace BiblioRaportExcelService
