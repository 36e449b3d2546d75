// Pagination and writing: every section's body is laid out and cut into
// pages first; then the pages are painted, each with its header and footer,
// now that the number of pages is known. Qt's writer has no author field, so
// a document that names one gets it in its information dictionary once
// written (through qpdf, which rewrites the file with its streams as they are;
// qpdf lives in a plug-in loaded the first time an author is set).
#include "documents/pdf/pdf_document.h"
#include "documents/plugin_library.h"
#include "documents/plugins/document_plugins_abi.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>
#include <string>

namespace pdf {

PageBlock pageNumberFooter(const TextStyle &style, Align align, qreal spaceAbove, bool onlyWhenSeveral)
{
    return [style, align, spaceAbove, onlyWhenSeveral](int page, int count) -> BlockPtr {
        // Measured with a count of 0: an empty line is as tall as a number.
        const bool shown = !onlyWhenSeveral || count > 1;
        return stack({spacer(spaceAbove),
                      text(shown ? QStringLiteral("Pagina %1 / %2").arg(page).arg(count) : QString(), style, align)});
    };
}

PageBlock samePage(BlockPtr block)
{
    return [block](int, int) { return block; };
}

Document::Document()
    : fonts(FontSet::resolve())
{}

Section &Document::addSection(const PageSetup &page)
{
    sections.push_back(Section{page, {}, {}, {}});
    return sections.back();
}

namespace {

QPageLayout writerLayout(const PageSetup &p)
{
    // No margins on the writer: the painter's origin is the page's corner and
    // the sections place their own margins.
    return QPageLayout(QPageSize(QPageSize::A4), p.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

struct PageOut {
    size_t section = 0;
    LaidPtr body;
    qreal headerH = 0;
    qreal footerH = 0;
    bool bare = false; // no header drawn
};

struct Frame {
    qreal x, y, w, h;
};

Frame frameOf(const PageSetup &p)
{
    const QSizeF s = p.pageSize();
    const QMarginsF &m = p.margins;
    return {m.left(), m.top(), s.width() - m.left() - m.right(), s.height() - m.top() - m.bottom()};
}

constexpr int kMaxPages = 100000;

// The same document with /Author set in its information dictionary.
QByteArray withAuthor(const QByteArray &pdfBytes, const QString &author)
{
    static documents::PluginLibrary qpdf("velatro_qpdf");
    VelatroPdfWithAuthor setAuthor = nullptr;
    try {
        setAuthor = qpdf.function<VelatroPdfWithAuthor>(VELATRO_PDF_WITH_AUTHOR);
    } catch (const documents::MissingPlugin &e) {
        throw documents::MissingPlugin(std::string("Documentul PDF nu a putut fi scris: ") + e.what() + ".");
    }
    QByteArray out;
    const auto sink = [](void *context, const char *data, size_t size) {
        static_cast<QByteArray *>(context)->append(data, qsizetype(size));
    };
    const std::string utf8 = author.toStdString();
    if (setAuthor(pdfBytes.constData(), size_t(pdfBytes.size()), utf8.data(), utf8.size(), sink, &out) != 0)
        throw std::runtime_error("Documentul PDF nu a putut fi scris.");
    return out;
}

} // namespace

QByteArray Document::toPdf(LayoutSummary *summary) const
{
    std::vector<Section> secs = sections;
    if (secs.empty())
        secs.push_back(Section{});

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72); // painter units are points
    writer.setTitle(title);
    writer.setCreator(author);
    writer.setPageLayout(writerLayout(secs.front().page));

    FontCache fontCache(fonts, &writer);
    LayoutContext lc{&fontCache};

    // Layout pass.
    std::vector<PageOut> pages;
    for (size_t si = 0; si < secs.size(); ++si) {
        const Section &s = secs[si];
        const Frame f = frameOf(s.page);
        const int firstPage = int(pages.size()) + 1;
        const qreal headerH = s.header ? s.header(firstPage, 0)->layout(f.w, lc)->height : 0;
        const qreal footerH = s.footer ? s.footer(firstPage, 0)->layout(f.w, lc)->height : 0;
        const qreal bodyH = std::max<qreal>(10, f.h - headerH - footerH);
        lc.pageRoom = bodyH;
        LaidPtr rest = stack(s.body)->layout(f.w, lc);
        bool first = true;
        while (rest && (first || rest->height > 0 || rest->containsBreak)) {
            const bool bare = first && s.noHeaderOnFirstPage;
            const qreal pageH = bare ? std::max<qreal>(10, f.h - footerH) : bodyH;
            Split sp = rest->split(pageH, true);
            if (!sp.head || sp.tail == rest) // cannot happen at the top of a page; never loop on it
                sp = {rest, nullptr};
            pages.push_back({si, sp.head, bare ? 0 : headerH, footerH, bare});
            rest = sp.tail;
            first = false;
            if (pages.size() > size_t(kMaxPages))
                throw std::runtime_error("Documentul are prea multe pagini.");
        }
    }

    // Paint pass.
    const int total = int(pages.size());
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("Documentul PDF nu a putut fi scris.");
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintContext pc;
    pc.painter = &painter;
    pc.fonts = &fontCache;
    pc.pageCount = total;
    // A header that is the same block on every page is laid out once.
    BlockPtr headerBlock;
    LaidPtr headerLaid;
    qreal headerWidth = 0;
    for (int i = 0; i < total; ++i) {
        const PageOut &po = pages[size_t(i)];
        const Section &s = secs[po.section];
        if (i > 0) {
            pc.flushText();
            if (secs[pages[size_t(i - 1)].section].page.orientation != s.page.orientation)
                writer.setPageLayout(writerLayout(s.page));
            if (!writer.newPage())
                throw std::runtime_error("Documentul PDF nu a putut fi scris.");
        }
        pc.page = i + 1;
        const Frame f = frameOf(s.page);
        if (s.header && !po.bare) {
            BlockPtr h = s.header(i + 1, total);
            if (h != headerBlock || f.w != headerWidth) {
                headerLaid = h->layout(f.w, lc);
                headerBlock = std::move(h);
                headerWidth = f.w;
            }
            headerLaid->paint(pc, QPointF(f.x, f.y));
        }
        if (po.body)
            po.body->paint(pc, QPointF(f.x, f.y + po.headerH));
        if (s.footer)
            s.footer(i + 1, total)->layout(f.w, lc)->paint(pc, QPointF(f.x, f.y + f.h - po.footerH));
    }
    pc.flushText();
    if (!painter.end())
        throw std::runtime_error("Documentul PDF nu a putut fi scris.");
    buffer.close();
    if (summary)
        summary->pageCount = total;
    if (!author.isEmpty())
        return withAuthor(bytes, author);
    return bytes;
}

} // namespace pdf
