// See pdf_secretariat_adeverinta_service.h. The rows keep their spaces when
// an optional row is left out, so the signatures stand where the printed
// paper expects them.
#include "modules/secretariat/pdf_secretariat_adeverinta_service.h"

#include "core/text/format_ro.h"
#include "documents/document_output.h"
#include "documents/pdf/pdf_document.h"
#include "modules/secretariat/pdf_secretariat_comun.h"

#include <QRegularExpression>

using namespace SecretariatPdf;

namespace {

// 4 pt more between the lines of 12 pt running text (Roboto's line is about 14 pt).
constexpr qreal kInterliniere = 1.0 + 4.0 / 14.06;

// One paragraph of mixed weights. The 28 pt left padding sits on the box around the text, so it
// indents the whole paragraph, wrapped lines included, and not just the first line.
pdf::BlockPtr paragraf(std::vector<pdf::Run> runs)
{
    auto p = pdf::rich(std::move(runs));
    // The factor is about 1.28, which takes a line of 14.06 pt to roughly 18 pt. It is tied to the
    // 12 pt runs below; another text size would need it worked out again.
    p->lineSpacing = kInterliniere;
    pdf::BoxStyle s;
    s.padding = QMarginsF(28, 0, 0, 0);
    return pdf::box(p, s);
}

// The two run makers share the 12 pt size and differ in weight alone: fixed wording is normal,
// filled-in values are bold.
pdf::Run normal(const QString &t) { return {t, pdf::style(12)}; }
pdf::Run gros(const QString &t) { return {t, pdf::style(12, true)}; }
// Only a truly empty text becomes a blank to fill in; spaces would print as spaces. That is why
// genereazaSiPreview() trims the typed texts before they get here. sau("", 13) gives thirteen
// underscores, one for each digit of a CNP.
QString sau(const QString &t, int underscores) { return t.isEmpty() ? QString(underscores, u'_') : t; }

// The level words are adjectives that follow "învățământul" directly ("în
// învățământul liceal"); "zi", a noun, takes "de" ("în învățământul de zi").
QString inainteaNivelului(const QString &nivel)
{
    return nivel == QLatin1String("zi") ? QStringLiteral(" în învățământul de ") : QStringLiteral(" în învățământul ");
}

} // namespace

// Looks for a numeral standing as a word of its own, so the "X" inside "XII" is no match. "Clasa a
// IX-a B" becomes "CLASA A IX-A B", where IX lies between a space and a hyphen, and gives
// "liceal"; "10A" has no numeral and gives "zi".
QString PdfSecretariatAdeverintaService::_detecteazaNivel(const QString &numeClasa)
{
    // Word boundaries in ASCII terms: a Romanian letter next to a numeral is a boundary.
    auto cuvant = [](const char *n) {
        // The lookarounds test the neighbouring characters without consuming them, so a numeral at
        // the very start or end of the name matches as well.
        return QStringLiteral("(?<![A-Za-z0-9_])%1(?![A-Za-z0-9_])").arg(QLatin1String(n));
    };
    // The expressions are compiled on the first call and kept for the later ones.
    static const QList<QPair<QRegularExpression, QString>> tabel = [&] {
        QList<QPair<QRegularExpression, QString>> t;
        const QString liceal = QStringLiteral("liceal"), gimnazial = QStringLiteral("gimnazial"), primar = QStringLiteral("primar");
        for (const char *n : {"XIII", "XII", "XI", "IX", "X"})
            t.append({QRegularExpression(cuvant(n)), liceal});
        for (const char *n : {"VIII", "VII", "VI", "V"})
            t.append({QRegularExpression(cuvant(n)), gimnazial});
        for (const char *n : {"IV", "III", "II", "I", "CP"})
            t.append({QRegularExpression(cuvant(n)), primar});
        // Accepts the word with or without the diacritic and has no boundary test, so it is also
        // found inside a longer word.
        t.append({QRegularExpression(QStringLiteral("PREG[ĂA]TITOARE")), primar});
        return t;
    }();
    // The patterns are written in capitals, so the name has to be raised first; otherwise "ix" or
    // "pregătitoare" would fall through to "zi".
    const QString sus = numeClasa.toUpper();
    // The first match wins, so the table's order decides when a name holds two numerals: the high
    // school ones come before the middle school ones, and those before the primary ones.
    for (const auto &[re, nivel] : tabel) {
        if (re.match(sus).hasMatch())
            return nivel;
    }
    return QStringLiteral("zi");
}

// Lays the page out from top to bottom as one section; each push_back is the next row, so their
// order is the order on paper. The texts are expected trimmed already.
QByteArray PdfSecretariatAdeverintaService::_genereaza(std::optional<QDate> data, const json::object &date, bool includeFrecventa,
                                                       const QString &frecventa, std::optional<qint64> nr, const QString &scop)
{
    // The subjects are not asked for, so a malformed "discipline" member cannot stop a
    // certificate.
    const DateElev d = citeste(date, false);
    const QString cnp = DocumentOutput::textCnp(d.cnp);
    const QString nivel = _detecteazaNivel(d.numeClasa);

    pdf::Document doc;
    doc.title = QStringLiteral("Adeverință elev — ") + d.nume;
    pdf::Section &s = doc.addSection(pdf::PageSetup{QPageLayout::Portrait, QMarginsF(40, 32, 40, 32)});
    s.body.push_back(antet(d, 18));
    // The parameter named data hides the function of the same name, hence the qualified call.
    // Without a number or a date the row shows 8 and 16 underscores.
    s.body.push_back(pdf::text(QStringLiteral("Nr. ") + numar(nr, 8) + QStringLiteral("     Data: ") + SecretariatPdf::data(data, 16),
                               pdf::style(11, true)));
    s.body.push_back(spatiu(24));
    s.body.push_back(pdf::text(QStringLiteral("A D E V E R I N Ț Ă"), pdf::style(22, true), pdf::Align::Center));
    s.body.push_back(spatiu(24));
    // One sentence made of alternating runs, so the spaces around each value belong to the fixed
    // texts. Blank widths are 13 for the CNP, 8 for the class and 10 for the school year.
    s.body.push_back(
        paragraf({normal(QStringLiteral("Elev/a ")), gros(d.nume.toUpper()), normal(QStringLiteral(" având CNP: ")),
                  gros(sau(cnp, 13)), normal(QStringLiteral(" este înscris/ă în clasa ")),
                  gros(sau(FormatRo::stripClasa(d.numeClasa), 8)), normal(QStringLiteral(" anul școlar ")),
                  gros(sau(d.anScolar, 10)), normal(inainteaNivelului(nivel)), gros(nivel), normal(QStringLiteral("."))}));
    s.body.push_back(spatiu(14));
    s.body.push_back(paragraf({normal(QStringLiteral("Prezenta adeverință se eliberează spre a-i servi susnumitului/ei la ")),
                               gros(sau(scop, 24)), normal(QStringLiteral("."))}));
    s.body.push_back(spatiu(14));
    // Only the sentence is optional. Left out, the spacers of 14 and 60 pt around it meet and
    // leave 74 pt above the signatures.
    if (includeFrecventa)
        s.body.push_back(paragraf({normal(QStringLiteral("Menționăm că elevul/a frecventează cursurile ")),
                                   gros(sau(frecventa, 40)), normal(QStringLiteral("."))}));
    s.body.push_back(spatiu(60));
    s.body.push_back(semnaturi(d, 6));
    return doc.toPdf();
}

// Goes through the full reading of the data just to get the name, so it throws on a malformed
// "elev" or "unitate" as the page itself does. A student without a name is filed as "elev".
QString PdfSecretariatAdeverintaService::numeFisier(const json::object &date, const QDateTime &cand)
{
    const QString nume = citeste(date, false).nume;
    return DocumentOutput::numeFisier(DocumentOutput::adeverinta(), QString(), nume.isEmpty() ? QStringLiteral("elev") : nume, cand);
}

// The arguments are taken by value because a coroutine can outlive the call that started it, and
// references to the caller's objects could dangle after the first suspension.
QCoro::Task<QString> PdfSecretariatAdeverintaService::genereazaSiPreview(
    QPointer<QObject> ecran, std::optional<QDate> data, json::object date, bool includeFrecventa, QString frecventa,
    std::optional<qint64> nr, QString scop, std::function<void(const QString &)> mesaj, QString holder)
{
    // The page is complete before anything is handed over, so a shape error ends the task before
    // predaDocument() is called.
    const QByteArray bytes = _genereaza(data, date, includeFrecventa, frecventa.trimmed(), nr, scop.trimmed());
    const QString nume = citeste(date, false).nume;
    auto task = DocumentOutput::predaDocument(DocumentOutput::adeverinta(), bytes, QString(),
                                              nume.isEmpty() ? QStringLiteral("elev") : nume, ecran, std::move(mesaj), holder);
    const QString path = co_await std::move(task);
    co_return path;
}
