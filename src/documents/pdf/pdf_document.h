#pragma once
// A document: sections of flowing body over pages with a header and a
// footer that repeat on every page and may show the page number and the
// number of pages. Written to PDF through QPdfWriter.
//
// A document service is a short builder:
//     pdf::Document doc;                      // throws when no font is installed
//     doc.title = ...;
//     pdf::Section &s = doc.addSection(pdf::PageSetup::a4Portrait(32));
//     s.header = pdf::samePage(pdf::stack({pdf::text("TITLU", pdf::style(16, true)), pdf::rule(2, blue)}));
//     s.footer = pdf::pageNumberFooter(pdf::style(8, false, grey));
//     s.body = {pdf::text(...), table, pdf::spacer(12), ...};
//     QByteArray bytes = doc.toPdf();
// Headings that must not end a page alone set keepWithNext; boxes and
// charts that must stay whole set keepTogether. Text is extractable
// (embedded TrueType subsets with their Unicode map).
#include "documents/pdf/pdf_blocks.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace pdf {

// Builds the header or footer of page `page` (from 1) of `pageCount`. Its
// height must not depend on the numbers: it is measured before the number
// of pages is known (with pageCount 0).
using PageBlock = std::function<BlockPtr(int page, int pageCount)>;

// "Pagina n / N" in `style`, aligned, with `spaceAbove` over it; with
// `onlyWhenSeveral` a document of one page shows no number (its footer
// keeps the same room).
PageBlock pageNumberFooter(const TextStyle &style, Align align = Align::Right, qreal spaceAbove = 8, bool onlyWhenSeveral = false);
// The same block on every page.
PageBlock samePage(BlockPtr block);

struct Section {
    PageSetup page;
    PageBlock header;
    PageBlock footer;
    std::vector<BlockPtr> body;
    // The section's first page has no header: its body starts at the top
    // margin and has the header's height more room (a letter's first page).
    bool noHeaderOnFirstPage = false;
};

// What the layout pass found, for tests and measurements.
struct LayoutSummary {
    int pageCount = 0;
};

class Document {
public:
    QString title;
    QString author; // the document's Author (and Creator), left out when empty
    FontSet fonts;  // resolved by the constructor
    std::vector<Section> sections;

    // Throws std::runtime_error when no document font is installed.
    Document();
    Section &addSection(const PageSetup &page);

    // The finished PDF; throws std::runtime_error when it cannot be written.
    QByteArray toPdf(LayoutSummary *summary = nullptr) const;
};

} // namespace pdf
