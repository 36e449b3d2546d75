// See pdf_secretariat_situatie_service.h. The subjects table moves whole
// rows to the next page and prints its header again at the top of it, so a
// page of marks never stands without its column names; a situation of
// several pages numbers them at the foot ("Pagina 1 / 2"). The mentions, the
// certification and the signatures follow the table on the last page.
#include "modules/secretariat/pdf_secretariat_situatie_service.h"

#include "core/net/api_errors.h"
#include "core/text/format_ro.h"
#include "documents/document_output.h"
#include "documents/pdf/pdf_document.h"
#include "modules/secretariat/pdf_secretariat_comun.h"

#include <QRegularExpression>

using namespace SecretariatPdf;

namespace {

// Checks every element before returning, which is what lets _formatNote() and _formatAbsente()
// call get_object() without a test of their own. Null means the list is absent; an empty list is
// returned as such, and both print as an empty cell.
const json::array *lista(const json::value *v, const char *nume)
{
    if (!v || v->is_null())
        return nullptr;
    if (!v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este o listă").arg(QLatin1String(nume)));
    for (const json::value &x : v->get_array()) {
        // One wrong element refuses the whole document; skipping it would print a situation with a
        // mark or an absence silently missing.
        if (!x.is_object())
            throw ReplyShapeError(QStringLiteral("un element din %1 nu este un obiect").arg(QLatin1String(nume)));
    }
    return &v->get_array();
}

// Table cells are left-aligned unless told otherwise; the header cells and the marks and absences
// columns ask for centring.
pdf::TableCell celula(const QString &t, qreal size, bool bold, pdf::Align align = pdf::Align::Left)
{
    return pdf::cell(t, pdf::style(size, bold), align);
}

pdf::BlockPtr centrat(const QString &t, const pdf::TextStyle &s) { return pdf::text(t, s, pdf::Align::Center); }

// A value on a dashed line, with its caption under it.
pdf::BlockPtr subliniat(const QString &valoare, const QString &eticheta)
{
    // Only the bottom edge of the box is drawn, which makes the dashed line. An empty value still
    // leaves the line and its caption, to be filled in by hand.
    pdf::BoxStyle s;
    s.border = pdf::Stroke::dash(0.6, Qt::black, 3, 3);
    s.bottomOnly = true;
    s.padding = QMarginsF(4, 2, 4, 2);
    return pdf::stack({pdf::box(centrat(valoare, pdf::style(11)), s), spatiu(2), centrat(eticheta, pdf::style(8))});
}

} // namespace

// Gives the day and the month in Roman numerals, without the year: "2024-10-05" becomes "05-X".
// What cannot be read as a date is returned just as it came, so the reader still sees what was
// stored.
QString PdfSecretariatSituatieService::_formatDdMm(const QString &data)
{
    if (data.isEmpty())
        return QString();
    // A time, a fraction of a second and a zone are accepted but not used: "2024-10-05T23:30:00Z"
    // stays the 5th, with no shift to local time. The pattern is anchored at both ends, so other
    // text after the date makes it no match.
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?(?:Z|[+-]\\d{2}:?\\d{2})?)?$"));
    const QRegularExpressionMatch m = iso.match(data.trimmed());
    // The shape alone is not enough: "2024-02-30" matches, but QDate finds it invalid and the text
    // is returned unchanged.
    const QDate d = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
    if (!d.isValid())
        return data;
    static const char *const romane[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    // The month of a valid date is 1 to 12, so the index stays within 0 to 11. The day is padded
    // to two digits: 3 December gives "03-XII".
    return QStringLiteral("%1-%2").arg(d.day(), 2, 10, QChar(u'0')).arg(QLatin1String(romane[d.month() - 1]));
}

// Passing either test is enough, so the forms a server may use for yes all count as excused.
bool PdfSecretariatSituatieService::motivata(const json::value *motivat)
{
    return jr::trueOrOne(motivat) || jr::flag(motivat, {"1", "true"});
}

// Joins the marks as mark/date in the order sent: 9 on 5 October and 10 on 12 November give
// "9/05-X, 10/12-XI".
QString PdfSecretariatSituatieService::_formatNote(const json::value *note)
{
    const json::array *a = lista(note, "note");
    if (!a)
        return QString();
    QStringList parti;
    for (const json::value &v : *a) {
        const QString nota = SecretariatPdf::text(v.get_object(), "nota");
        // An entry without a mark has nothing to show and is dropped. An entry without a date is
        // kept, and prints as "9/".
        if (nota.isEmpty())
            continue;
        parti << nota + u'/' + _formatDdMm(SecretariatPdf::text(v.get_object(), "data"));
    }
    return parti.join(QStringLiteral(", "));
}

// Joins the dates of the absences in the order sent, the excused ones in brackets: "05-X,
// (12-XI)". Several absences on one day stay separate entries.
QString PdfSecretariatSituatieService::_formatAbsente(const json::value *absente)
{
    const json::array *a = lista(absente, "absente");
    if (!a)
        return QString();
    QStringList parti;
    for (const json::value &v : *a) {
        const QString d = _formatDdMm(SecretariatPdf::text(v.get_object(), "data"));
        // The date is all that is printed of an absence, so an entry without one is left out.
        if (d.isEmpty())
            continue;
        parti << (motivata(jr::member(v.get_object(), "motivat")) ? u'(' + d + u')' : d);
    }
    return parti.join(QStringLiteral(", "));
}

// Builds one row for each subject, in the order sent. The widths are in shares of 4, 2 and 2, so
// the subject takes half the table and the other columns a quarter each. An empty list leaves just
// the header row.
pdf::BlockPtr PdfSecretariatSituatieService::_tabelDiscipline(const json::array &discipline)
{
    auto t = std::make_shared<pdf::Table>();
    t->columns = {pdf::Column::share(4), pdf::Column::share(2), pdf::Column::share(2)};
    t->style.grid(pdf::Stroke::solid(0.5, Qt::black));
    t->style.padding = QMarginsF(4, 4, 4, 4);
    t->style.headerBackground = QColor(0xEE, 0xEE, 0xEE);
    t->header.push_back({{celula(QStringLiteral("Disciplina de studiu"), 10, true, pdf::Align::Center),
                          celula(QStringLiteral("Note"), 10, true, pdf::Align::Center),
                          celula(QStringLiteral("Absențe"), 10, true, pdf::Align::Center)}});
    t->repeatHeader = true;
    // Tied to the repeated header: a subject whose marks fill several lines stays in one piece
    // when a page ends.
    t->splitRows = false;
    for (const json::value &v : discipline) {
        // citeste() has only made sure that this is a list, so its elements are checked here,
        // before get_object().
        if (!v.is_object())
            throw ReplyShapeError(QStringLiteral("un element din discipline nu este un obiect"));
        const json::object &o = v.get_object();
        const QString nume = SecretariatPdf::text(o, "disciplina").trimmed();
        // A subject without a name gets "-" and keeps its row, so its marks and absences are not
        // lost.
        t->rows.push_back({{celula(nume.isEmpty() ? QStringLiteral("-") : nume, 9, false),
                            celula(_formatNote(jr::member(o, "note")), 9, false, pdf::Align::Center),
                            celula(_formatAbsente(jr::member(o, "absente")), 9, false, pdf::Align::Center)}});
    }
    return t;
}

// Reads the data, lays out the page in the order of the push_back calls and writes the PDF.
// Malformed data throws ReplyShapeError and gives no bytes at all.
QByteArray PdfSecretariatSituatieService::_genereaza(std::optional<QDate> data, const json::object &date,
                                                     const QString &mentiuni, std::optional<qint64> nr, int *pagini)
{
    const DateElev d = citeste(date, true);
    // Built before the document is started, so a wrong mark or absence list is refused before any
    // layout is done. The block is added to the page further down.
    pdf::BlockPtr discipline = _tabelDiscipline(d.discipline);

    pdf::Document doc;
    doc.title = QStringLiteral("Situație școlară — ") + d.nume;
    pdf::Section &s = doc.addSection(pdf::PageSetup{QPageLayout::Portrait, QMarginsF(32, 28, 32, 28)});
    s.footer = pdf::pageNumberFooter(pdf::style(8, false, QColor(0x75, 0x75, 0x75)), pdf::Align::Right, 8, true);
    auto &b = s.body;
    b.push_back(antet(d, 14));
    b.push_back(pdf::text(QStringLiteral("Nr. ") + numar(nr, 4) + QStringLiteral(" din ") + SecretariatPdf::data(data, 12),
                          pdf::style(11, true)));
    b.push_back(spatiu(14));
    b.push_back(centrat(QStringLiteral("Situație școlară"), pdf::style(22, true)));
    b.push_back(spatiu(4));
    b.push_back(centrat(QStringLiteral("pentru anul școlar ") + d.anScolar, pdf::style(13, true)));
    b.push_back(spatiu(4));
    b.push_back(centrat(FormatRo::withClasa(QStringLiteral("clasa"), d.numeClasa), pdf::style(13, true)));
    b.push_back(spatiu(14));
    b.push_back(centrat(d.nume.toUpper(), pdf::style(16, true)));
    b.push_back(centrat(QStringLiteral("(numele și prenumele)"), pdf::style(8)));
    b.push_back(spatiu(12));
    b.push_back(pdf::row({{pdf::text(QStringLiteral("Cod numeric personal;  "), pdf::style(11)), 0, 0},
                          {DocumentOutput::_cnpCasete(DocumentOutput::textCnp(d.cnp)), 0, 0}},
                         pdf::Spread::Center, pdf::VAlign::Middle));
    b.push_back(spatiu(12));
    // Both cells carry the weight 1 and share the width equally, with 24 pt between them so that
    // the two dashed lines do not run into one.
    auto nastere = pdf::row({{subliniat(d.dataSiLoculNasterii, QStringLiteral("Data și locul nașterii")), 1, 0},
                             {subliniat(d.nationalitatea, QStringLiteral("naționalitatea")), 1, 0}});
    nastere->spacing = 24;
    b.push_back(nastere);
    b.push_back(spatiu(12));

    auto parinti = std::make_shared<pdf::Table>();
    parinti->columns = {pdf::Column::share(2), pdf::Column::share(1), pdf::Column::share(2)};
    parinti->style.grid(pdf::Stroke::solid(0.5, Qt::black));
    parinti->style.padding = QMarginsF(6, 6, 6, 6);
    parinti->rows.push_back({{celula(QStringLiteral("Numele și prenumele"), 10, false),
                              celula(QStringLiteral("tatălui"), 10, false, pdf::Align::Center),
                              celula(d.tata.trimmed(), 10, false)}});
    // The first cell is left empty on purpose: the caption "Numele și prenumele" in the row above
    // stands for both parents.
    parinti->rows.push_back({{pdf::TableCell{}, celula(QStringLiteral("mamei"), 10, false, pdf::Align::Center),
                              celula(d.mama.trimmed(), 10, false)}});
    parinti->splitRows = false;
    b.push_back(parinti);
    b.push_back(spatiu(14));
    b.push_back(discipline);
    b.push_back(spatiu(14));

    // The closing block stays together, after the table.
    std::vector<pdf::BlockPtr> final;
    // The name final is an ordinary identifier here; the word has its special meaning only in
    // class and virtual function declarations.
    final.push_back(pdf::text(QStringLiteral("Mențiuni privind performanțele obținute, anii de repetenție, amânare medicală, "
                                             "respingere la examenul de absolvire etc."),
                              pdf::style(9, true)));
    final.push_back(spatiu(4));
    pdf::BoxStyle cutie;
    cutie.border = pdf::Stroke::solid(0.5, Qt::black);
    cutie.padding = QMarginsF(6, 6, 6, 6);
    // Keeps the box at least 24 pt high when there are no mentions, so it still shows as a field.
    cutie.minHeight = 24;
    final.push_back(pdf::box(pdf::text(mentiuni, pdf::style(10)), cutie));
    final.push_back(spatiu(18));
    final.push_back(pdf::text(QStringLiteral("Se certifică exactitatea datelor din prezenta situație școlară."),
                              pdf::style(10, true)));
    final.push_back(spatiu(26));
    final.push_back(semnaturi(d, 4));
    final.push_back(spatiu(30));
    final.push_back(pdf::text(QStringLiteral("LS."), pdf::style(11, true)));
    auto inchidere = pdf::stack(std::move(final));
    // Without this a page could end inside the block and leave the signatures alone on the next
    // one. With it, the mentions, the certification, the signatures and "LS." move over together.
    inchidere->keepTogether = true;
    b.push_back(inchidere);

    pdf::LayoutSummary sum;
    // The page count is known only once the layout is done, so it is read from the summary after
    // this call.
    QByteArray bytes = doc.toPdf(&sum);
    // The count is optional: a caller that has no use for it passes null, and nothing is written.
    if (pagini)
        *pagini = sum.pageCount;
    return bytes;
}

// Reads without the subjects, since the name does not depend on them: a malformed subject list
// does not prevent a file name, though a malformed "elev" or "unitate" still throws.
QString PdfSecretariatSituatieService::numeFisier(const json::object &date, const QDateTime &cand)
{
    const QString nume = citeste(date, false).nume;
    return DocumentOutput::numeFisier(DocumentOutput::situatie(), QString(), nume.isEmpty() ? QStringLiteral("elev") : nume, cand);
}

// Takes its arguments by value so that they live in the coroutine for as long as it runs. An
// exception thrown in the body reaches whoever awaits the task.
QCoro::Task<QString> PdfSecretariatSituatieService::genereazaSiPreview(QPointer<QObject> ecran,
                                                                       std::optional<QDate> data, json::object date,
                                                                       QString mentiuni, std::optional<qint64> nr,
                                                                       std::function<void(const QString &)> mesaj, QString holder)
{
    // All building happens before the first suspension, so a refused document never gets as far as
    // the output step. The mentions are trimmed here because _genereaza() prints them as given.
    const QByteArray bytes = _genereaza(data, date, mentiuni.trimmed(), nr);
    const QString nume = citeste(date, false).nume;
    auto task = DocumentOutput::predaDocument(DocumentOutput::situatie(), bytes, QString(),
                                              nume.isEmpty() ? QStringLiteral("elev") : nume, ecran, std::move(mesaj), holder);
    // The bytes are a local of the coroutine and so stay alive while the handover is awaited.
    const QString path = co_await std::move(task);
    co_return path;
}
