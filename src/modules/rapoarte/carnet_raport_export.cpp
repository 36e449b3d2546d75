// The report's two PDFs share one table recipe (grid, teal header, centred
// cells but for the name); they differ in sizes, widths and columns. The
// averages PDF leaves out the unnamed catalogue columns the screen still
// shows, so a class with twelve named subjects prints sixteen columns.
#include "modules/rapoarte/carnet_raport_export.h"
#include "core/text/safe_file_name.h"

#include "core/net/server_config.h"
#include "core/text/format_ro.h"
#include "documents/pdf/pdf_document.h"
#include "documents/xlsx/xlsx_writer.h"

#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace CarnetRaport;

namespace CarnetRaportExport {

namespace {
// Literals with Romanian letters go through here because "ș" takes two bytes in UTF-8; read as
// Latin-1 it would become two wrong characters.
QString u(const char *s) { return QString::fromUtf8(s); }
const QColor kTeal(0x00, 0x83, 0x8F);
const QColor kGrey(0x61, 0x61, 0x61);
const QColor kLight(0x9E, 0x9E, 0x9E);

// Horizontal alignment belongs to the text and vertical alignment to the cell, so the two are set
// in different places. Cells sit in the middle unless the caller says otherwise, as sumarPdf does
// for the name and the CNP.
pdf::TableCell tcell(const QString &text, const pdf::TextStyle &st, pdf::Align align, pdf::VAlign valign = pdf::VAlign::Middle)
{
    pdf::TableCell c;
    c.content = pdf::text(text, st, align);
    c.valign = valign;
    return c;
}

// A student missing from the averages reply gets a blank, not "0": the subtitle of the averages
// PDF gives the two different meanings. Both PDFs take the general average from here, so they
// print the same value for a student.
QString mediaGenerala(const Medii &m, const QString &cnp)
{
    const auto it = m.elevi.constFind(cnp);
    return it == m.elevi.constEnd() ? QString() : fmtMedie(jr::member(*it, "media_generala"));
}
} // namespace

QString numeSigur(const QString &text) { return SafeFileName::part(text); }

// Class "9 A", year 12, on 3 May 2024 at 08:07 gives
// Raport_note_absente_9_A_12_20240503_0807.xlsx. An empty class becomes "clasa". The time stops at
// minutes, so two exports of one class within the same minute share a name.
QString numeExcel(const QString &clasa, qint64 idAn, const QDateTime &moment)
{
    return QStringLiteral("Raport_note_absente_") + numeSigur(clasa.isEmpty() ? QStringLiteral("clasa") : clasa) + u'_'
           + QString::number(idAn) + u'_' + moment.toString(QStringLiteral("yyyyMMdd")) + u'_'
           + moment.toString(QStringLiteral("HHmm")) + QStringLiteral(".xlsx");
}

// `indices` must come from this same `rows` list, as filtreaza returns them, because rows[i] is
// read without a range check. Their order is the order of the sheet's rows.
QByteArray workbook(const QList<Rand> &rows, const QList<int> &indices)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = wb.addSheet(foaie);
    const QStringList head{QStringLiteral("Clasa"),      u("Numele și prenumele"), QStringLiteral("CNP"),
                           QStringLiteral("Disciplina"), QStringLiteral("Tip"),    QStringLiteral("Nota"),
                           QStringLiteral("Data"),       QStringLiteral("Motivat")};
    for (int c = 0; c < head.size(); ++c)
        s.setText(0, c, head[c]);
    // Every text column is a text cell, the empty text included (an absent
    // grade, the grades' "Motivat"): a missing cell is not what is written.
    const auto text = [&s](int row, int col, const QString &t) {
        if (t.isEmpty())
            s.setEmptyText(row, col);
        else
            s.setText(row, col, t);
    };
    // Row 0 holds the header, so data starts at 1. After the loop r is one past the last row
    // written, and the filter range below relies on that.
    int r = 1;
    for (int i : indices) {
        const Rand &x = rows[i];
        // Whatever is not "absenta" is written as a grade, while disciplineElev skips types it
        // does not know.
        const bool absenta = x.tip == QLatin1String("absenta");
        text(r, 0, x.clasa);
        text(r, 1, x.nume);
        text(r, 2, x.cnp);
        text(r, 3, x.disciplina);
        text(r, 4, absenta ? u("Absență") : u("Notă"));
        // Only a grade sent as a JSON number becomes a number cell. One sent as text stays text,
        // even when it consists of digits.
        if (x.notaNumar)
            s.setNumber(r, 5, *x.notaNumar);
        else
            text(r, 5, x.nota);
        // A date the sheet can sort and filter by; a text that is none as received.
        if (x.zi)
            s.setDate(r, 6, *x.zi);
        else
            text(r, 6, fmtData(x.data));
        // Three outcomes share this column: a grade has the empty text, an absence one of the two
        // words. Since `motivat` is set by JSON true only, any other value sent for an absence
        // shows as "Nemotivată".
        text(r, 7, absenta ? (x.motivat ? u("Motivată") : u("Nemotivată")) : QString());
        ++r;
    }
    // The range covers the header and every data row: with three rows r ends at 4 and the last row
    // is 3; with none r stays 1 and the range is the header alone.
    s.setAutoFilter({0, 0, qMax(0, r - 1), int(head.size()) - 1});
    // Whatever the encoder reports is replaced by one fixed message, the one the header promises
    // to callers. The original text is dropped here.
    try {
        return wb.toBytes();
    } catch (const std::exception &) {
        throw std::runtime_error(u("Eroare la generarea Excel.").toStdString());
    }
}

// A number with no entry reads as an empty string, so missing and blank names drop out alike. The
// result keeps the original numbers, not positions: names for 1 and 4 with a blank 2 give [1, 4].
// mediiPdf needs those numbers to look up both the header and the averages.
QList<int> coloaneNumite(const Medii &m)
{
    QList<int> out;
    for (int k = 1; k <= coloane; ++k) {
        if (!m.coloane.value(k).trimmed().isEmpty())
            out << k;
    }
    return out;
}

QByteArray mediiPdf(const QList<Sumar> &summary, const Medii &m, const QString &clasa, const QString &anLabel)
{
    pdf::Document doc;
    doc.title = u("Medii anuale pe disciplină — ") + FormatRo::withClasa(QStringLiteral("Clasa"), clasa);
    pdf::Section &sec = doc.addSection(pdf::PageSetup::a4Landscape(16));
    // A class runs over pages: each repeats the table's header and is numbered.
    sec.footer = pdf::pageNumberFooter(pdf::style(7, false, kGrey), pdf::Align::Right, 4);
    const QList<int> cols = coloaneNumite(m);
    auto t = std::make_shared<pdf::Table>();
    t->style.grid({1, Qt::black});
    t->style.padding = QMarginsF(2, 2, 2, 2);
    t->style.headerBackground = kTeal;
    // The column list, the header cells and each row's cells are built separately and must keep
    // one order: number, name, the columns in `cols`, general average, CNP. A column added to one
    // has to be added to the other two at the same place.
    t->columns.push_back(pdf::Column::pt(20));
    t->columns.push_back(pdf::Column::share(3));
    for (int i = 0; i < cols.size(); ++i)
        t->columns.push_back(pdf::Column::share(1.2));
    t->columns.push_back(pdf::Column::share(1.4));
    t->columns.push_back(pdf::Column::share(2));
    const pdf::TextStyle hs = pdf::style(6, true, Qt::white);
    const pdf::TextStyle bs = pdf::style(6.5);
    pdf::TableRow h;
    h.cells.push_back(tcell(u("Nr."), hs, pdf::Align::Center));
    h.cells.push_back(tcell(u("Numele și prenumele"), hs, pdf::Align::Left));
    for (int k : cols)
        h.cells.push_back(tcell(m.coloane.value(k).trimmed(), hs, pdf::Align::Center));
    h.cells.push_back(tcell(QStringLiteral("Media gen."), hs, pdf::Align::Center));
    h.cells.push_back(tcell(QStringLiteral("CNP"), hs, pdf::Align::Center));
    t->header.push_back(h);
    for (int i = 0; i < summary.size(); ++i) {
        const Sumar &s = summary[i];
        // `medii` points into m.elevi instead of copying, which holds because m is not changed
        // while the table is built. A student without an entry still gets a row, with the averages
        // left blank.
        const auto it = m.elevi.constFind(s.cnp);
        const json::object *medii = it == m.elevi.constEnd() ? nullptr : jr::objectAt(*it, "medii");
        pdf::TableRow r;
        r.cells.push_back(tcell(QString::number(i + 1), bs, pdf::Align::Center));
        r.cells.push_back(tcell(s.nume, bs, pdf::Align::Left));
        // The averages are keyed by the column number written as text: column 7 is read from
        // member "7".
        for (int k : cols)
            r.cells.push_back(tcell(fmtMedie(medii ? jr::member(*medii, std::to_string(k)) : nullptr), bs, pdf::Align::Center));
        r.cells.push_back(tcell(mediaGenerala(m, s.cnp), bs, pdf::Align::Center));
        r.cells.push_back(tcell(s.cnp, bs, pdf::Align::Center));
        t->rows.push_back(r);
    }
    sec.body = {pdf::text(u("Medii anuale pe disciplină — ") + FormatRo::withClasa(QStringLiteral("Clasa"), clasa),
                          pdf::style(13, true)),
                pdf::text(u("Anul școlar ") + anLabel
                              + u("  ·  0 = corigent/scutit · gol = primar/fără medie  ·  NU reprezintă "
                                  "rezultate finale"),
                          pdf::style(8, false, kGrey)),
                pdf::spacer(6), t};
    return doc.toPdf();
}

QByteArray sumarPdf(const QList<Sumar> &summary, const Medii &m, const QString &clasa, const QString &anLabel, const QString &adresa)
{
    pdf::Document doc;
    doc.title = u("Sumar pe elevi — ") + FormatRo::withClasa(QStringLiteral("Clasa"), clasa);
    pdf::Section &sec = doc.addSection(pdf::PageSetup::a4Landscape(24));
    sec.footer = pdf::pageNumberFooter(pdf::style(8, false, kGrey), pdf::Align::Right, 8);
    auto t = std::make_shared<pdf::Table>();
    t->style.grid({1, Qt::black});
    t->style.padding = QMarginsF(5, 5, 5, 5);
    t->style.headerBackground = kTeal;
    // Ten columns, matched by position with the ten titles below and the ten cells of each row:
    // number, name, six counts, general average, CNP.
    t->columns = {pdf::Column::pt(24),     pdf::Column::share(3),  pdf::Column::fit(), pdf::Column::fit(),
                  pdf::Column::fit(),      pdf::Column::fit(),     pdf::Column::fit(), pdf::Column::fit(),
                  pdf::Column::share(1.3), pdf::Column::share(1.7)};
    const pdf::TextStyle hs = pdf::style(9, true, Qt::white);
    const pdf::TextStyle bs = pdf::style(8.5);
    pdf::TableRow h;
    for (const QString &t0 : {u("Nr."), u("Numele și prenumele"), u("Discipline"), u("Note"), u("Absențe"),
                              u("Motivate"), u("Nemotivate"), u("Corigențe"), u("Media gen."), u("CNP")})
        h.cells.push_back(tcell(t0, hs, pdf::Align::Center));
    t->header.push_back(h);
    for (int i = 0; i < summary.size(); ++i) {
        const Sumar &s = summary[i];
        pdf::TableRow r;
        r.cells.push_back(tcell(QString::number(i + 1), bs, pdf::Align::Center));
        r.cells.push_back(tcell(s.nume, bs, pdf::Align::Left, pdf::VAlign::Top));
        // This order must follow the titles from "Discipline" to "Corigențe"; all six are plain
        // ints, so a swap would compile and print under the wrong title.
        for (int n : {s.nrDiscipline, s.note, s.abs, s.mot, s.nem, s.corigente})
            r.cells.push_back(tcell(QString::number(n), bs, pdf::Align::Center));
        r.cells.push_back(tcell(mediaGenerala(m, s.cnp), bs, pdf::Align::Center));
        r.cells.push_back(tcell(s.cnp, bs, pdf::Align::Left, pdf::VAlign::Top));
        t->rows.push_back(r);
    }
    sec.body = {pdf::text(u("Sumar pe elevi — ") + FormatRo::withClasa(QStringLiteral("Clasa"), clasa), pdf::style(14, true)),
                pdf::text(u("Anul școlar ") + anLabel + u("  ·  Note și absențe (carnet)"), pdf::style(10, false, kGrey)),
                pdf::spacer(8),
                t,
                pdf::spacer(10),
                pdf::text(u("Generat de VELATRO SOFTWARE — ") + adresa, pdf::style(7, false, kLight))};
    return doc.toPdf();
}

// The setting is read at each call, so a change shows in the next document. One made only of
// spaces counts as unset and falls back to the server's address.
QString adresaWeb()
{
    const QString set = QSettings().value(QStringLiteral("rapoarte/adresa_web")).toString().trimmed();
    return set.isEmpty() ? ServerConfig::baseUrl().toString() : set;
}

// `by` collects each subject's object while `order` holds each subject once; sorting `order` at
// the end gives the output its order, which the hash alone does not have.
QList<json::object> disciplineElev(const QList<Rand> &rows, const QString &cnp)
{
    QList<QString> order;
    QHash<QString, json::object> by;
    for (const Rand &r : rows) {
        if (r.cnp != cnp)
            continue;
        // Rows without a subject are gathered under this label, not dropped as materii does, and
        // it is sorted among the other names.
        const QString subject = r.disciplina.isEmpty() ? u("Necunoscută") : r.disciplina;
        if (!by.contains(subject)) {
            json::object d;
            d["disciplina"] = jr::toJson(subject);
            // Both arrays exist from the start, so a reader finds both members even when one is
            // empty, and as_array() below always meets an array. A subject whose only row is a
            // grade without a value still appears, with two empty lists.
            d["note"] = json::array();
            d["absente"] = json::array();
            by.insert(subject, d);
            order << subject;
        }
        // This reference into the hash is good only until the next insert, which cannot come
        // before the next row.
        json::object &d = by[subject];
        if (r.tip == QLatin1String("nota") && r.areNota) {
            json::object n;
            // The text stands unless the number is whole: 9.5 keeps r.nota. The 1e15 bound keeps
            // the cast below well inside qint64, as an out-of-range conversion is undefined.
            QString nota = r.nota;
            // A whole grade goes without decimals: 10.0 reads 10.
            if (r.notaNumar && *r.notaNumar == std::floor(*r.notaNumar) && std::abs(*r.notaNumar) < 1e15)
                nota = QString::number(qint64(*r.notaNumar));
            n["nota"] = jr::toJson(nota);
            n["data"] = jr::toJson(r.data);
            d["note"].as_array().push_back(std::move(n));
        } else if (r.tip == QLatin1String("absenta")) {
            json::object a;
            a["data"] = jr::toJson(r.data);
            a["motivat"] = r.motivat;
            d["absente"].as_array().push_back(std::move(a));
        }
    }
    // QString's own comparison goes by code unit, so a subject starting with "Ș" comes after one
    // starting with "Z".
    std::sort(order.begin(), order.end());
    QList<json::object> out;
    for (const QString &s : order)
        out << by.value(s);
    return out;
}

} // namespace CarnetRaportExport
