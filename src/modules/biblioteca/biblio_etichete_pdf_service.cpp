// Layout of the label sheet.
#include "modules/biblioteca/biblio_etichete_pdf_service.h"

#include "core/json/json_read.h"
#include "documents/pdf/pdf_document.h"

#include <cmath>

namespace BiblioEtichetePdfService {

namespace {
// Lays out barcode labels in rows on A4 portrait pages and returns the PDF bytes. genereaza takes
// the text of each copy from cod, stacks an optional title and the bars in a bordered box, and
// gathers boxes until a row is full. Sizes are kept in millimetres and become points, 72 to the
// inch, when multiplied by kMm. randuriPePagina works out the rows per page from the same gap that
// the layout uses.
constexpr qreal kMm = 72.0 / 25.4;
constexpr double kRoom = 194;   // between the 8 mm margins of A4 portrait
constexpr double kGap = 2.5;    // between labels, across and down
constexpr double kHeight = 281; // 297 - 2 * 8
const QColor kBorder{189, 189, 189};
} // namespace

QString cod(const json::object &e)
{
    const QString bare = jr::text(jr::member(e, "cod_bare")).trimmed();
    if (!bare.isEmpty())
        return bare;
    return jr::text(jr::member(e, "inventar")).trimmed();
}

QString titluScurt(const json::object &e)
{
    const QString t = jr::text(jr::member(e, "titlu"));
    if (t.size() > 22)
        return t.left(21) + QStringLiteral("…");
    return t;
}

// Three labels have two gaps between them: (194 - 2 * 2.5) / 3 = 63 mm. `perRand` must be at least
// 1; genereaza clamps it before calling.
double latimeMm(int perRand) { return (kRoom - (perRand - 1) * kGap) / perRand; }

// n rows need only n - 1 gaps, so one gap is added to the page height. Labels 38 mm high give
// 283.5 / 40.5 = 7 rows exactly; the tiny addend keeps rounding from turning such a quotient into
// 6.
int randuriPePagina(double inaltimeMm) { return int(std::floor((kHeight + kGap) / (inaltimeMm + kGap) + 1e-9)); }

QByteArray genereaza(const QList<json::object> &exemplare, int perRand, bool cuTitlu, double inaltimeMm)
{
    perRand = std::clamp(perRand, 1, 10);
    pdf::Document doc;
    doc.title = QStringLiteral("Etichete");
    pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(8 * kMm));
    const qreal w = latimeMm(perRand) * kMm;
    const qreal h = inaltimeMm * kMm;

    pdf::BoxStyle label;
    label.border = pdf::Stroke::solid(0.5, kBorder);
    label.padding = QMarginsF(3, 2, 3, 2);
    label.minHeight = h;
    label.valign = pdf::VAlign::Middle;

    std::vector<pdf::Row::Item> row;
    // Puts a gap before each row but the first, so none trails the last. The clear() returns the
    // moved-from vector to a known empty state before it is filled again.
    auto flush = [&] {
        if (row.empty())
            return;
        if (!s.body.empty())
            s.body.push_back(pdf::spacer(kGap * kMm));
        auto r = pdf::row(std::move(row));
        r->spacing = kGap * kMm;
        s.body.push_back(r);
        row.clear();
    };
    for (const json::object &e : exemplare) {
        const QString code = cod(e);
        if (code.isEmpty())
            continue; // no code, no label, no gap
        std::vector<pdf::BlockPtr> parts;
        if (cuTitlu) {
            parts.push_back(pdf::capped(titluScurt(e), pdf::style(5.5), 1, pdf::Align::Center));
            parts.push_back(pdf::spacer(1.5));
        }
        auto bc = std::make_shared<pdf::Barcode>();
        bc->data = code;
        // As wide as the label allows with ten modules clear on each side
        // inside the border, so every label scans.
        bc->width = w - 6 * kMm;
        bc->quietZone = 10;
        // Sets aside 8 mm of the label height with a title and 4 mm without: a 30 mm label leaves
        // 22 or 26 mm for the barcode.
        bc->totalHeight = (inaltimeMm - (cuTitlu ? 8 : 4)) * kMm;
        bc->textGap = 0;
        bc->textStyle = pdf::style(6.5);
        bc->align = pdf::Align::Center;
        // Checked here, so that the failure names the copy.
        if (!pdf::code128Problem(code).isEmpty())
            throw std::runtime_error(QStringLiteral("Codul „%1” (inventar %2) nu poate fi scris ca Code 128; "
                                                    "corectează codul de bare al exemplarului.")
                                         .arg(code, jr::text(jr::member(e, "inventar")).trimmed())
                                         .toStdString());
        parts.push_back(bc);
        auto b = pdf::box(pdf::stack(std::move(parts), 0, pdf::Cross::Stretch), label);
        row.push_back({b, 0, w});
        if (int(row.size()) == perRand)
            flush();
    }
    // Writes out an incomplete last row; with three to a row and seven labels, the seventh would
    // otherwise be lost.
    flush();
    // Reached when no copy had a code: the section still gets one block.
    if (s.body.empty())
        s.body.push_back(pdf::spacer(1));
    return doc.toPdf();
}

} // namespace BiblioEtichetePdfService
