/*
 * Builds a pupil's grade and absence report as a PDF from the JSON objects of the subjects.
 * carnetPdf drives it: _citeste first turns the JSON into Disciplina records, and from then on
 * every block is made from that one list. The body runs from totals through two summary tables and
 * per-subject details to progress charts. The table makers share _tabel for the frame and _cell
 * for the cells, and the per-subject makers return null when they have nothing to show, which
 * carnetPdf skips. Malformed lists throw while reading, before any page is laid out.
 */
#include "documents/carnet/pdf_carnet_service.h"

#include "core/clock.h"
#include "core/text/format_ro.h"
#include "documents/pdf/pdf_palette.h"

#include <algorithm>
#include <stdexcept>

using namespace pdf;

namespace {

using namespace DocPalette;

// The platform's online catalogue, named at the top right of every page.
const QString kCatalog = QStringLiteral("VELATRO — Catalog online");

// Callers pass the row index plus one, so the first row is white and the second shaded.
QColor stripe(qsizetype position) { return position % 2 == 1 ? QColor(Qt::white) : kStripe; } // from 1

// A missing or null member means the subject has no entries and gives an empty list. A member of
// the wrong shape throws, with a message that names the subject and the key, so bad data stops the
// report instead of quietly losing grades or absences.
QList<json::object> objectList(const json::object &subject, std::string_view key, const QString &subjectName)
{
    QList<json::object> out;
    const json::value *v = jr::member(subject, key);
    if (!v || v->is_null())
        return out;
    if (!v->is_array())
        throw std::runtime_error(QStringLiteral("Date de carnet greșite la %1: „%2” nu este o listă.")
                                     .arg(subjectName, QString::fromUtf8(key.data(), qsizetype(key.size())))
                                     .toStdString());
    for (const json::value &e : v->get_array()) {
        if (!e.is_object())
            throw std::runtime_error(QStringLiteral("Date de carnet greșite la %1: un element din „%2” nu este un obiect.")
                                         .arg(subjectName, QString::fromUtf8(key.data(), qsizetype(key.size())))
                                         .toStdString());
        out.append(e.get_object());
    }
    return out;
}

// Used for the height and colour of a chart bar only, never for printed text. A missing, null or
// non-numeric grade counts as 5, so a grade such as "FB" gets a middling bar in the pass colour.
double valoareGrafic(const json::object &nota)
{
    const json::value *v = jr::member(nota, "nota");
    bool ok = false;
    const double d = ((!v || v->is_null()) ? QStringLiteral("5") : jr::text(v)).trimmed().toDouble(&ok);
    return ok ? d : 5;
}

} // namespace

QString PdfCarnetService::_fmtDate(const QString &date)
{
    // "2025-03-14" becomes "14.03.2025". Text that does not split into exactly three parts is
    // returned as it came, an empty date included.
    const QStringList p = date.split(QLatin1Char('-'));
    if (p.size() != 3)
        return date;
    return p[2] + QLatin1Char('.') + p[1] + QLatin1Char('.') + p[0];
}

bool PdfCarnetService::_esteMotivata(const json::object &absenta)
{
    return jr::trueOrOne(jr::member(absenta, "motivat")); // a text "1" does not count
}

QString PdfCarnetService::_textGenerare(const QDateTime &acum)
{
    // An invalid date-time stands for "now", so a caller can pass a default QDateTime or fix the
    // time for a repeatable result.
    return (acum.isValid() ? acum : Clock::now()).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

TableCell PdfCarnetService::_cell(const QString &t, const QColor &bg, bool bold, const QColor &color, bool header)
{
    // Heading cells ignore bg, bold and color: their text is white and their fill comes from the
    // headerBackground that _tabel sets on the whole table.
    if (header)
        return cell(t, style(8, true, Qt::white));
    // An invalid colour, such as a default QColor(), means black; callers use it for "no special
    // colour".
    TableCell c = cell(t, style(8, bold, color.isValid() ? color : QColor(Qt::black)));
    c.background = bg;
    return c;
}

// Makes the frame and the heading row only; the caller appends the data rows. Widths are in
// points, and each call gives as many headings, and later as many cells per row, as there are
// widths.
std::shared_ptr<Table> PdfCarnetService::_tabel(std::vector<qreal> widths, const QColor &headerBg, const QStringList &headers)
{
    auto t = std::make_shared<Table>();
    for (qreal w : widths)
        t->columns.push_back(Column::pt(w));
    t->style.padding = QMarginsF(4, 4, 4, 4);
    t->style.grid(Stroke::solid(0.5, kGrid));
    t->style.headerBackground = headerBg;
    TableRow h;
    for (const QString &s : headers)
        h.cells.push_back(_cell(s, {}, true, {}, true));
    t->header.push_back(h);
    return t;
}

BlockPtr PdfCarnetService::_titlu(const QString &t, const QColor &color, qreal gapAfter)
{
    // The gap is inside the stack, so the block that follows the title is its content and not a
    // spacer. That makes keepWithNext tie the title to the table or box it announces.
    auto s = stack({text(t, style(13, true, color)), spacer(gapAfter)});
    s->keepWithNext = true;
    return s;
}

PageBlock PdfCarnetService::_footer() { return pageNumberFooter(style(8, false, kLightGrey), Align::Right, 8); }

BlockPtr PdfCarnetService::_header(const QString &nume, const QString &clasa, const QString &generat)
{
    auto left = stack({text(QStringLiteral("CARNET ELEV"), style(16, true, kDarkBlue)), spacer(2),
                       text(QStringLiteral("Elev: ") + nume, style(11, true)),
                       text(FormatRo::withClasa(QStringLiteral("Clasa:"), clasa), style(10))});
    auto right = stack({text(kCatalog, style(9, true, kBlue), Align::Right),
                        text(QStringLiteral("Generat: ") + generat, style(8, false, kGrey), Align::Right)},
                       0, Cross::End);
    return stack({row({{left}, {right}}, Spread::SpaceBetween), spacer(6), rule(2, kBlue), spacer(10)});
}

BlockPtr PdfCarnetService::_sumarItem(const QString &label, const QString &value, const QColor &color)
{
    return stack({text(label, style(7, false, kGrey), Align::Center), text(value, style(16, true, color), Align::Center)},
                 0, Cross::Center);
}

QList<PdfCarnetService::Disciplina> PdfCarnetService::_citeste(const QList<json::object> &discipline)
{
    QList<Disciplina> out;
    for (const json::object &o : discipline) {
        Disciplina d;
        d.nume = jr::text(o, "disciplina");
        d.profesor = jr::text(o, "profesor");
        // The name has to be read before the two lists, because objectList puts it in its error
        // messages.
        d.note = objectList(o, "note", d.nume);
        d.absente = objectList(o, "absente", d.nume);
        // Excused and unexcused come from the same rows, so neither can exceed the total.
        d.motivate = int(std::count_if(d.absente.begin(), d.absente.end(), _esteMotivata));
        out.append(d);
    }
    return out;
}

BlockPtr PdfCarnetService::_sumarGeneral(const QList<Disciplina> &ds)
{
    int note = 0, absente = 0, motivate = 0, nemotivate = 0;
    for (const Disciplina &d : ds) {
        note += int(d.note.size());
        absente += int(d.absente.size());
        motivate += d.motivate;
        nemotivate += d.nemotivate();
    }
    BoxStyle bs;
    bs.fill = kSummaryFill;
    bs.border = Stroke::solid(1, kSummaryBorder);
    bs.radius = 4;
    bs.padding = QMarginsF(10, 10, 10, 10);
    // The first figure counts every subject received, even one with no grades and no absences.
    auto b = box(row({{_sumarItem(QStringLiteral("Discipline"), QString::number(ds.size()), kBlue)},
                      {_sumarItem(QStringLiteral("Note"), QString::number(note), kBlue)},
                      {_sumarItem(QStringLiteral("Absențe"), QString::number(absente), kRed)},
                      {_sumarItem(QStringLiteral("Motivate"), QString::number(motivate), kExcused)},
                      {_sumarItem(QStringLiteral("Nemotivate"), QString::number(nemotivate), kUnexcused)}},
                     Spread::SpaceAround),
                 bs);
    b->keepTogether = true;
    return b;
}

BlockPtr PdfCarnetService::_centralizatorNote(const QList<Disciplina> &ds)
{
    auto t = _tabel({25, 140, 100, 160, 35}, kBlue,
                    {QStringLiteral("Nr."), QStringLiteral("Disciplina"), QStringLiteral("Profesor"),
                     QStringLiteral("Note"), QStringLiteral("Total")});
    for (qsizetype i = 0; i < ds.size(); ++i) {
        const Disciplina &d = ds[i];
        const QColor bg = stripe(i + 1);
        QStringList note;
        for (const json::object &g : d.note) {
            const json::value *v = jr::member(g, "nota");
            // A grade entry without a value still holds its place as "-", so the list agrees with
            // the Total column, which counts entries: "9, -, 7" has a total of 3.
            note << ((!v || v->is_null()) ? QStringLiteral("-") : jr::text(v));
        }
        QString joined = note.join(QStringLiteral(", "));
        // Keeps the cell from being blank for a subject without grades.
        if (joined.isEmpty())
            joined = QStringLiteral("-");
        t->rows.push_back({{_cell(QString::number(i + 1), bg), _cell(d.nume, bg, true), _cell(d.profesor, bg),
                            _cell(joined, bg), _cell(QString::number(d.note.size()), bg, true)},
                           bg});
    }
    return t;
}

BlockPtr PdfCarnetService::_centralizatorAbsente(const QList<Disciplina> &ds)
{
    auto t = _tabel({25, 160, 45, 55, 65}, kRed,
                    {QStringLiteral("Nr."), QStringLiteral("Disciplina"), QStringLiteral("Total"),
                     QStringLiteral("Motivate"), QStringLiteral("Nemotivate")});
    int total = 0, motivate = 0, nemotivate = 0;
    for (qsizetype i = 0; i < ds.size(); ++i) {
        const Disciplina &d = ds[i];
        // A skipped subject still uses up its number. If the second of three has no absences, the
        // rows read 1 and 3, matching the numbers in the grades table; both are then white, so
        // shades need not alternate here.
        if (d.absente.isEmpty())
            continue;
        const QColor bg = stripe(i + 1); // numbered and shaded by the subject's position
        total += int(d.absente.size());
        motivate += d.motivate;
        nemotivate += d.nemotivate();
        t->rows.push_back({{_cell(QString::number(i + 1), bg), _cell(d.nume, bg, true),
                            _cell(QString::number(d.absente.size()), bg, true), _cell(QString::number(d.motivate), bg),
                            _cell(QString::number(d.nemotivate()), bg, false, d.nemotivate() > 0 ? kRed : QColor())},
                           bg});
    }
    // Added even when every subject was skipped, and then shows zeros. Skipped subjects have no
    // absences, so the total equals the one in _sumarGeneral.
    t->rows.push_back({{_cell(QString(), kTotal, true), _cell(QStringLiteral("TOTAL"), kTotal, true),
                        _cell(QString::number(total), kTotal, true), _cell(QString::number(motivate), kTotal, true),
                        _cell(QString::number(nemotivate), kTotal, true, nemotivate >= 1 ? kRed : QColor())},
                       kTotal});
    return t;
}

// Unlike the summary table, this one gives each grade its own row with its date, and the numbering
// starts again at 1 for every subject.
BlockPtr PdfCarnetService::_tabelNote(const QList<json::object> &note)
{
    auto t = _tabel({25, 80, 80}, kBlue, {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Nota")});
    for (qsizetype i = 0; i < note.size(); ++i) {
        const QColor bg = stripe(i + 1);
        t->rows.push_back({{_cell(QString::number(i + 1), bg), _cell(_fmtDate(jr::text(note[i], "data")), bg),
                            _cell(jr::text(note[i], "nota"), bg, true)},
                           bg});
    }
    return t;
}

BlockPtr PdfCarnetService::_tabelAbsente(const QList<json::object> &absente)
{
    auto t = _tabel({25, 80, 80}, kRed, {QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Status")});
    for (qsizetype i = 0; i < absente.size(); ++i) {
        const QColor bg = stripe(i + 1);
        const bool m = _esteMotivata(absente[i]);
        t->rows.push_back({{_cell(QString::number(i + 1), bg), _cell(_fmtDate(jr::text(absente[i], "data")), bg),
                            _cell(m ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"), bg, true, m ? kGreen : kRed)},
                           bg});
    }
    return t;
}

BlockPtr PdfCarnetService::_detaliiDisciplina(const Disciplina &d)
{
    // Null tells carnetPdf to leave the subject out of the details; it still appears in the grades
    // summary.
    if (d.note.isEmpty() && d.absente.isEmpty())
        return nullptr;
    std::vector<Row::Item> first = {{text(d.nume, style(11, true, kDarkBlue)), 1}};
    // Without this check a subject with no teacher would show a bare "Prof. ".
    if (!d.profesor.isEmpty())
        first.push_back({text(QStringLiteral("Prof. ") + d.profesor, style(8, false, kGrey), Align::Right)});
    auto r = row(std::move(first), Spread::Start, VAlign::Middle);
    r->keepWithNext = true;
    std::vector<BlockPtr> parts = {r, spacer(6)};
    if (!d.note.isEmpty()) {
        // As in _titlu, the small gap belongs to the label, so the block right after it is the
        // table it must stay with.
        auto label = stack({text(QStringLiteral("Note:"), style(9, true)), spacer(3)});
        label->keepWithNext = true;
        parts.insert(parts.end(), {label, _tabelNote(d.note), spacer(6)});
    }
    if (!d.absente.isEmpty()) {
        auto label = stack({text(QStringLiteral("Absențe:"), style(9, true)), spacer(3)});
        label->keepWithNext = true;
        parts.insert(parts.end(), {label, _tabelAbsente(d.absente)});
    }
    BoxStyle bs;
    bs.border = Stroke::solid(1, kGrid);
    bs.radius = 4;
    bs.padding = QMarginsF(8, 8, 8, 8);
    // keepTogether is not set here, unlike on the summary and chart boxes, because the tables grow
    // with the number of entries and can outgrow a page.
    return box(stack(parts), bs);
}

BlockPtr PdfCarnetService::_fisaProgres(const Disciplina &d)
{
    // A single grade shows no progress, so a chart needs at least two.
    if (d.note.size() < 2)
        return nullptr;
    const double n = double(d.note.size());
    auto chart = std::make_shared<BarChart>();
    // The columns share 380 points until they reach their least width. Ten grades give columns of
    // 380 / 10 - 4 = 34 and bars of 28. At 19 grades both floors are met, 16 and 10, and from
    // there the chart grows wider instead: 30 grades take 30 x 16 = 480.
    chart->columnWidth = std::max(16.0, 380.0 / n - 4);
    chart->barWidth = std::max(10.0, 380.0 / n - 10);
    chart->radius = 2;
    chart->gapAbove = 1;
    chart->gapBelow = 1;
    chart->topStyle = style(6, true);
    chart->bottomStyle = style(4);
    chart->spread = Spread::SpaceEvenly;
    for (const json::object &g : d.note) {
        const double v = valoareGrafic(g);
        // Heights scale to 60 for a grade of 10: a 5 gives 30 and a 1 gives 6. The floor of 6
        // keeps a bar visible for anything lower. The label above the bar is the grade's own text,
        // not the number used for the height.
        chart->bars.push_back({jr::text(g, "nota"), _fmtDate(jr::text(g, "data")), std::max(6.0, v / 10.0 * 60.0),
                               v >= 5 ? kBarPass : kBarFail});
    }
    BoxStyle bs;
    bs.border = Stroke::solid(1, kGrid);
    bs.radius = 4;
    bs.padding = QMarginsF(8, 8, 8, 8);
    auto b = box(stack({text(QStringLiteral("Evoluție — ") + d.nume, style(10, true, kDarkBlue)), spacer(6), chart}), bs);
    b->keepTogether = true;
    return b;
}

QByteArray PdfCarnetService::carnetPdf(const QString &nume, const QString &clasa, const QList<json::object> &discipline,
                                       const QDateTime &acum)
{
    const QString generat = _textGenerare(acum);
    Document doc;
    doc.title = QStringLiteral("Carnet Elev — ") + nume;
    // Read once and before any section is added, so the error for bad data comes first and every
    // table and chart counts from the same records.
    const QList<Disciplina> ds = _citeste(discipline);
    Section &s = doc.addSection(PageSetup::a4Portrait(32));
    s.header = samePage(_header(nume, clasa, generat));
    s.footer = _footer();
    // The three titles here are fixed parts of the body, so the details title is printed even if
    // no subject has details below it.
    s.body = {_sumarGeneral(ds),         spacer(16), _titlu(QStringLiteral("CENTRALIZATOR NOTE"), kDarkBlue, 6),
              _centralizatorNote(ds),    spacer(16), _titlu(QStringLiteral("CENTRALIZATOR ABSENȚE"), kDarkRed, 6),
              _centralizatorAbsente(ds), spacer(20), _titlu(QStringLiteral("DETALII PER DISCIPLINĂ"), kDarkBlue, 8)};
    for (const Disciplina &d : ds) {
        if (BlockPtr b = _detaliiDisciplina(d)) {
            s.body.push_back(b);
            // The gap is added together with its block, so skipped subjects leave no empty space.
            s.body.push_back(spacer(12));
        }
    }
    s.body.push_back(spacer(12));
    s.body.push_back(_titlu(QStringLiteral("FIȘE DE PROGRES"), kDarkBlue, 8));
    // A second pass over the subjects, so that all charts come after all details instead of
    // alternating with them.
    for (const Disciplina &d : ds) {
        if (BlockPtr b = _fisaProgres(d)) {
            s.body.push_back(b);
            s.body.push_back(spacer(12));
        }
    }
    return doc.toPdf();
}

// The parameters are taken by value so that the coroutine holds its own copies, whatever happens
// to the caller's. Nothing is awaited inside, so the whole PDF is built in one go on the calling
// thread. An exception from reading the data is kept in the task and reaches the caller when it
// awaits the result.
QCoro::Task<QByteArray> PdfCarnetService::genereazaCarnet(QString nume, QString clasa, QList<json::object> discipline, QDateTime acum)
{
    co_return carnetPdf(nume, clasa, discipline, acum);
}
