// The sheet list's display rules.
#include "modules/foi_matricole/fm_lista_reguli.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace FmListaReguli {

QString dataAfisata(const std::optional<QString> &text)
{
    // None, a blank text, "null" and a zero date all end in an empty string, so the list cell
    // stays blank.
    if (!text)
        return QString();
    const QString t = text->trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 || t.startsWith(QLatin1String("0000-00-00")))
        return QString();
    QDate d;
    // The length picks the parser: 10 characters are a bare date, more are a date with time, and
    // fewer leave `d` invalid and give an empty text.
    if (t.size() == 10) {
        d = QDate::fromString(t, Qt::ISODate);
    } else if (t.size() > 10) {
        QString iso = t;
        // The ISO parser is given "T" between date and time, so a space at index 10 is swapped
        // first.
        if (iso[10] == u' ')
            iso[10] = u'T';
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
        if (dt.isValid())
            d = dt.date();
    }
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString dataOraAfisata(const std::optional<QString> &text)
{
    if (!text)
        return QString();
    QString t = text->trimmed();
    if (t.size() > 10 && t[10] == u' ')
        t[10] = u'T';
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    // A date without a time is shown at midnight: "2026-01-05" becomes "05.01.2026 00:00".
    if (!dt.isValid() && t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

Paginare paginare(qint64 page, qint64 total, qint64 randuri, qint64 perPage)
{
    Paginare p;
    p.offset = (page - 1) * perPage;
    // Rounds up in integers, so `perPage` must not be 0: 137 rows at 50 give 186 / 50 = 3 pages,
    // and 100 rows give 149 / 50 = 2.
    p.pagini = total <= 0 ? 1 : (total + perPage - 1) / perPage;
    p.primul = p.offset + 1;
    // Uses the rows actually received, capped by the total: on page 3 of 137 rows, 100 + 37 gives
    // 137.
    p.ultimul = std::max<qint64>(0, std::min(total, p.offset + randuri));
    p.inapoi = page >= 2;
    p.inainte = page < p.pagini;
    p.interval = QStringLiteral("%1-%2 din %3").arg(p.primul).arg(p.ultimul).arg(total);
    p.pagina = QStringLiteral("Pagina %1 / %2").arg(page).arg(p.pagini);
    return p;
}

QString textGol(NivelFM nivel, const QString &query)
{
    // Any search text, whatever the level, takes precedence over the level's message.
    if (!query.isEmpty())
        return QStringLiteral("Niciun document nu corespunde căutării.");
    return QStringLiteral("Nu există documente pentru nivelul %1.").arg(eticheta(nivel).toLower());
}

QString indiciuGol(NivelFM nivel, const QString &query)
{
    if (!query.isEmpty())
        return QString();
    if (nivel == NivelFM::combinat)
        return QStringLiteral("Aici apar elevii care au foaie matricolă (sau adeverință) ÎN AMBELE niveluri primar + "
                              "gimnazial. Pentru a apărea aici, creează documentul în taburile Primar și Gimnazial.");
    return QStringLiteral("Apasă „Adaugă document\" pentru a crea unul.");
}

} // namespace FmListaReguli
