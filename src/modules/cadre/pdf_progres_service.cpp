/*
 * Builds a student's progress sheet for one subject as a PDF. fisaProgresPdf puts together a
 * single A4 section: a header, a box of totals, a bar chart when there are at least two marks, the
 * table of marks and, if there are absences, their table. The helpers return blocks and share no
 * state; what they need, including whether marks are numbers or qualifiers, comes in as arguments.
 * genereazaFisaProgres wraps the same result as Base64 text. Rows are printed in the order
 * received, so the caller must pass them already in date order.
 */
#include "modules/cadre/pdf_progres_service.h"

#include "core/text/format_ro.h"
#include "documents/pdf/pdf_palette.h"

#include <algorithm>

using namespace pdf;

namespace {

using namespace DocPalette;

// keepWithNext ties the title to the block pushed after it, so the caller must add that block
// directly, with no spacer between them.
BlockPtr heading(const QString &t, qreal gapAfter)
{
    auto s = stack({text(t, style(12, true, kDarkBlue)), spacer(gapAfter)});
    s->keepWithNext = true;
    return s;
}

// Shared look of the two tables, which differ in header colour. The white and kStripe order
// matches the row colours the table builders compute for themselves.
std::shared_ptr<Table> gridTable(std::vector<Column> columns, const QColor &headerBg)
{
    auto t = std::make_shared<Table>();
    t->columns = std::move(columns);
    t->style.padding = QMarginsF(5, 5, 5, 5);
    t->style.grid(Stroke::solid(0.5, kGrid));
    t->style.headerBackground = headerBg;
    t->style.stripes = {QColor(Qt::white), kStripe};
    return t;
}

} // namespace

// The totals box and the absence table both ask this method, so the excused count agrees with the
// statuses listed.
bool PdfProgresService::_esteMotivata(const json::object &absenta)
{
    return jr::isOne(jr::member(absenta, "motivat")); // true, "1" and the rest do not excuse
}

// Turns a mark into a bar value: qualifiers run from 5 for FB down to 1 for Ins, numbers stand for
// themselves. What is missing or unreadable gets a middle value, 3 or 5, so the entry still has a
// bar. Qualifiers are matched exactly, so "fb" falls to 3.
double PdfProgresService::_valoareGrafic(const json::object &nota, bool esteCalificativ)
{
    const json::value *v = jr::member(nota, "nota");
    const bool missing = !v || v->is_null();
    if (esteCalificativ) {
        if (missing)
            return 3;
        const QString t = jr::text(v);
        if (t == QLatin1String("FB"))
            return 5;
        if (t == QLatin1String("B"))
            return 4;
        if (t == QLatin1String("S"))
            return 3;
        if (t == QLatin1String("I"))
            return 2;
        if (t == QLatin1String("Ins"))
            return 1;
        return 3;
    }
    bool ok = false;
    const double d = (missing ? QStringLiteral("5") : jr::text(v)).trimmed().toDouble(&ok);
    return ok ? d : 5;
}

// For a header cell both bg and bold are ignored: the text is bold white, and the colour behind it
// comes from the table's headerBackground. That is why callers pass {} as the colour.
TableCell PdfProgresService::_tabelCell(const QString &t, const QColor &bg, bool bold, bool header)
{
    TableCell c = cell(t, header ? style(9, true, Qt::white) : style(9, bold));
    if (!header)
        c.background = bg;
    return c;
}

BlockPtr PdfProgresService::_buildHeader(const QString &elev, const QString &clasa, const QString &disciplina, const QString &profesor)
{
    auto left = stack({text(QStringLiteral("Elev: ") + elev, style(11, true)),
                       text(FormatRo::withClasa(QStringLiteral("Clasa:"), clasa), style(10)),
                       text(QStringLiteral("Disciplina: ") + disciplina, style(10, true, kBlue))});
    auto right = text(QStringLiteral("Profesor: ") + profesor, style(9), Align::Right);
    return stack({text(QStringLiteral("FIȘA DE PROGRES"), style(16, true, kDarkBlue)), spacer(4),
                  row({{left}, {right}}, Spread::SpaceBetween), spacer(8), rule(2, kBlue), spacer(12)});
}

BlockPtr PdfProgresService::_sumarItem(const QString &label, const QString &value, const QColor &color)
{
    return stack({text(label, style(8, false, kGrey), Align::Center), text(value, style(18, true, color), Align::Center)},
                 0, Cross::Center);
}

BlockPtr PdfProgresService::_buildSumar(bool esteCalificativ, const QList<json::object> &note, const QList<json::object> &absente)
{
    const int total = int(absente.size());
    // Unexcused is derived below as the total minus this count, so the two figures add up: 7
    // absences with 3 excused show 4 unexcused.
    const int motivate = int(std::count_if(absente.begin(), absente.end(), _esteMotivata));
    BoxStyle bs;
    bs.fill = kSummaryFill;
    bs.border = Stroke::solid(1, kSummaryBorder);
    bs.radius = 6;
    bs.padding = QMarginsF(12, 12, 12, 12);
    auto items = row({{_sumarItem(esteCalificativ ? QStringLiteral("Calificative") : QStringLiteral("Note"),
                                  QString::number(note.size()), kBlue)},
                      {_sumarItem(QStringLiteral("Absențe"), QString::number(total), kRed)},
                      {_sumarItem(QStringLiteral("Motivate"), QString::number(motivate), kExcused)},
                      {_sumarItem(QStringLiteral("Nemotivate"), QString::number(total - motivate), kUnexcused)}},
                     Spread::SpaceAround);
    auto b = box(items, bs);
    b->keepTogether = true;
    return b;
}

// Needs at least one mark, since the widths divide by their number; fisaProgresPdf calls it from
// two marks up.
BlockPtr PdfProgresService::_buildGrafic(const QList<json::object> &note, bool esteCalificativ)
{
    const double maxim = esteCalificativ ? 5 : 10;
    const double n = double(note.size());
    auto chart = std::make_shared<BarChart>();
    // About 400 points are shared among the columns. Five marks give columns of 76 and bars of 70;
    // from 17 marks on the minimums of 20 and 14 apply. Both cases leave the bar 6 narrower than
    // its column, which keeps neighbours apart.
    chart->columnWidth = std::max(20.0, 400.0 / n - 4);
    chart->barWidth = std::max(14.0, 400.0 / n - 10);
    chart->radius = 2;
    chart->gapAbove = 2;
    chart->gapBelow = 2;
    chart->topStyle = style(7, true);
    chart->bottomStyle = style(5);
    chart->spread = Spread::SpaceEvenly;
    for (const json::object &g : note) {
        const double v = _valoareGrafic(g, esteCalificativ);
        const bool trece = esteCalificativ ? v >= 4 : v >= 5;
        QString data = jr::text(g, "data_format");
        // Keeps the day and month of a date like "12.03.2024", giving "12.03"; a shorter text is
        // left as it is.
        if (data.size() > 5)
            data = data.left(5);
        // The height is a share of 100: a mark of 7 out of 10 gives 70, FB gives 100 and Ins 20.
        // The floor of 8 keeps very low values visible. The label is the mark's own text, so an
        // entry without a mark has a bar but no invented figure above it.
        chart->bars.push_back({jr::text(g, "nota"), data, std::max(8.0, v / maxim * 100.0), trece ? kBarPass : kBarFail});
    }
    BoxStyle bs;
    bs.border = Stroke::solid(1, kGrid);
    bs.radius = 4;
    bs.padding = QMarginsF(8, 8, 8, 8);
    auto b = box(chart, bs);
    b->keepTogether = true;
    return b;
}

BlockPtr PdfProgresService::_buildTabelNote(const QList<json::object> &note, bool esteCalificativ)
{
    // Without marks a short grey line stands in for the table, under the heading the caller has
    // already added.
    if (note.isEmpty())
        return text(QStringLiteral("Nicio notă"), style(10, false, kLightGrey));
    auto t = gridTable({Column::pt(35), Column::pt(120), Column::pt(120)}, kBlue);
    t->header.push_back({{_tabelCell(QStringLiteral("Nr."), {}, true, true), _tabelCell(QStringLiteral("Data"), {}, true, true),
                          _tabelCell(esteCalificativ ? QStringLiteral("Calificativ") : QStringLiteral("Nota"), {}, true, true)},
                         {}});
    for (qsizetype i = 0; i < note.size(); ++i) {
        // The first row is white, and the same colour goes to the cells and to the row itself.
        const QColor bg = i % 2 == 0 ? QColor(Qt::white) : kStripe;
        t->rows.push_back({{_tabelCell(QString::number(i + 1), bg), _tabelCell(jr::text(note[i], "data_format"), bg),
                            _tabelCell(jr::text(note[i], "nota"), bg, true)},
                           bg});
    }
    return t;
}

// Has no text for an empty list, which would leave a table with just its header; fisaProgresPdf
// skips the whole section in that case.
BlockPtr PdfProgresService::_buildTabelAbsente(const QList<json::object> &absente)
{
    auto t = gridTable({Column::pt(35), Column::pt(120), Column::pt(120)}, kRed);
    t->header.push_back({{_tabelCell(QStringLiteral("Nr."), {}, true, true), _tabelCell(QStringLiteral("Data"), {}, true, true),
                          _tabelCell(QStringLiteral("Status"), {}, true, true)},
                         {}});
    for (qsizetype i = 0; i < absente.size(); ++i) {
        const QColor bg = i % 2 == 0 ? QColor(Qt::white) : kStripe;
        const bool motivata = _esteMotivata(absente[i]);
        // Built directly instead of through _tabelCell, which has no parameter for the text
        // colour; the row background must therefore be set by hand.
        TableCell status = cell(motivata ? QStringLiteral("Motivată") : QStringLiteral("Nemotivată"),
                                style(9, true, motivata ? kGreen : kRed));
        status.background = bg;
        t->rows.push_back({{_tabelCell(QString::number(i + 1), bg), _tabelCell(jr::text(absente[i], "data_format"), bg), status}, bg});
    }
    return t;
}

QByteArray PdfProgresService::fisaProgresPdf(const QString &elev, const QString &clasa, const QString &disciplina,
                                             const QString &profesor, bool esteCalificativ,
                                             const QList<json::object> &note, const QList<json::object> &absente)
{
    Document doc;
    doc.title = QStringLiteral("Fișa de progres — ") + elev + QStringLiteral(" — ") + disciplina;
    doc.author = profesor;
    // s refers to the section inside doc, so what is pushed to its body below is part of the
    // document when toPdf runs.
    Section &s = doc.addSection(PageSetup::a4Portrait(40));
    s.header = samePage(_buildHeader(elev, clasa, disciplina, profesor));
    s.footer = pageNumberFooter(style(8, false, kLightGrey), Align::Right, 8);
    const QString fel = esteCalificativ ? QStringLiteral("CALIFICATIVE") : QStringLiteral("NOTE");
    s.body.push_back(_buildSumar(esteCalificativ, note, absente));
    s.body.push_back(spacer(16));
    // One mark shows no evolution, so the chart, its heading and its spacer are left out together.
    if (note.size() >= 2) {
        s.body.push_back(heading(QStringLiteral("EVOLUȚIE ") + fel, 8));
        s.body.push_back(_buildGrafic(note, esteCalificativ));
        s.body.push_back(spacer(16));
    }
    s.body.push_back(heading(fel + QStringLiteral(" CRONOLOGIC"), 8));
    s.body.push_back(_buildTabelNote(note, esteCalificativ));
    s.body.push_back(spacer(16));
    if (!absente.isEmpty()) {
        s.body.push_back(heading(QStringLiteral("ABSENȚE"), 8));
        s.body.push_back(_buildTabelAbsente(absente));
    }
    return doc.toPdf();
}

// The arguments are taken by value so that the coroutine owns them. Nothing is awaited, so the PDF
// is built on the calling thread during the call itself.
QCoro::Task<QString> PdfProgresService::genereazaFisaProgres(QString elev, QString clasa, QString disciplina,
                                                             QString profesor, bool esteCalificativ,
                                                             QList<json::object> note, QList<json::object> absente)
{
    // Base64 is plain ASCII, so fromLatin1 converts it without loss.
    co_return QString::fromLatin1(fisaProgresPdf(elev, clasa, disciplina, profesor, esteCalificativ, note, absente).toBase64());
}
