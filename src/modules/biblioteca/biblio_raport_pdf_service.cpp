// Layout of the report table PDF.
#include "modules/biblioteca/biblio_raport_pdf_service.h"

#include "core/json/json_read.h"
#include "core/text/format_ro.h"
#include "documents/pdf/pdf_document.h"

namespace BiblioRaportPdfService {

namespace {
const QColor kGridGrey{0xBD, 0xBD, 0xBD};
const QColor kHeadFill{0xEE, 0xEE, 0xEE};
const QColor kSubtitle{0x61, 0x61, 0x61};
const QColor kFaint{0x9E, 0x9E, 0x9E};
} // namespace

QByteArray genereaza(const json::array &coloane, const json::array &randuri, const QString &subtitlu, const QString &titlu)
{
    pdf::Document doc;
    doc.title = titlu;
    pdf::PageSetup page = pdf::PageSetup::a4Landscape(20);
    // Replaces the margins set by a4Landscape, in the order left, top, right, bottom; the bottom
    // one is the largest.
    page.margins = QMarginsF(20, 22, 20, 26);
    pdf::Section &s = doc.addSection(page);

    // The title belongs to page 1 only, so it is body, not a header.
    s.body.push_back(pdf::text(titlu, pdf::style(13, true)));
    // Without a subtitle no block is added, so no blank line appears under the title.
    if (!subtitlu.isEmpty())
        s.body.push_back(pdf::text(subtitlu, pdf::style(8, false, kSubtitle)));
    s.body.push_back(pdf::spacer(6));

    // With no rows the table is not built and `coloane` is not read; a padded message takes its
    // place, still with the title above and the footer below.
    if (randuri.empty()) {
        auto gol = pdf::text(QStringLiteral("Nicio înregistrare pentru filtrele alese."), pdf::style(10, false, kFaint));
        pdf::BoxStyle bs;
        bs.padding = QMarginsF(20, 20, 20, 20);
        s.body.push_back(pdf::box(gol, bs));
    } else {
        auto t = std::make_shared<pdf::Table>();
        QList<std::string> chei;
        pdf::TableRow cap;
        // One pass fills the keys, the column widths and the heading cells together, which keeps
        // the three lists equally long and in the same order.
        for (const json::value &c : coloane) {
            const json::object *o = c.if_object();
            chei << (o ? jr::text(*o, "k").toStdString() : std::string());
            const std::optional<double> w = o ? jr::numberOpt(jr::member(*o, "w")) : std::nullopt;
            // Widths are relative shares. A missing, zero or negative "w" counts as 1, so widths
            // 2, none and 1 become the shares 2, 1 and 1.
            t->columns.push_back(pdf::Column::share(w && *w > 0 ? *w : 1.0));
            pdf::TableCell cell = pdf::cell(o ? jr::text(*o, "e") : QString(), pdf::style(8, true), pdf::Align::Center);
            cell.valign = pdf::VAlign::Middle;
            cap.cells.push_back(cell);
        }
        t->header.push_back(cap);
        const pdf::TextStyle corp = pdf::style(7.5);
        for (const json::value &r : randuri) {
            const json::object *o = r.if_object();
            pdf::TableRow row;
            // Cells follow the column keys, not the members of the row, so each row has as many
            // cells as the heading. A row that is no object becomes a line of empty cells.
            for (const std::string &k : chei) {
                pdf::TableCell cell = pdf::cell(o ? jr::text(jr::member(*o, k)) : QString(), corp);
                cell.valign = pdf::VAlign::Middle;
                row.cells.push_back(cell);
            }
            t->rows.push_back(std::move(row));
        }
        t->style.padding = QMarginsF(3, 2.2, 3, 2.2);
        t->style.grid(pdf::Stroke{0.4, kGridGrey});
        t->style.headerBackground = kHeadFill;
        s.body.push_back(t);
    }

    const qsizetype n = qsizetype(randuri.size());
    // The footer is a callback because the page number and page total are known only once the
    // document is laid out. It captures the row count by value and so holds no reference to
    // `randuri`.
    s.footer = [n](int pagina, int pagini) -> pdf::BlockPtr {
        return pdf::stack({pdf::spacer(6),
                           pdf::text(QStringLiteral("Pagina %1 / %2   ·   %3")
                                         .arg(pagina)
                                         .arg(pagini)
                                         .arg(FormatRo::count(n, QStringLiteral("înregistrare"), QStringLiteral("înregistrări"))),
                                     pdf::style(7, false, kFaint), pdf::Align::Right)});
    };
    return doc.toPdf();
}

} // namespace BiblioRaportPdfService
