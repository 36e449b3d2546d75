// Layout and painting of the blocks.
#include "documents/pdf/pdf_blocks.h"
#include "documents/plugin_library.h"
#include "documents/plugins/document_plugins_abi.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QGlyphRun>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace pdf {

namespace {

// Slack, in points, for the width and height comparisons. Positions are sums of floating-point
// numbers, so a piece that comes out at 100.004 still counts as fitting in 100; without it a
// rounding error could wrap a line or push a block to the next page.
constexpr qreal kEps = 0.01;

// Flat caps end a line exactly at its coordinates, and miter joins keep the corners of borders
// square.
QPen penOf(const Stroke &s)
{
    QPen pen(s.color, s.width, s.dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt takes dash lengths in multiples of the pen width: a dash of 3 with no gap given and a
    // width of 0.5 becomes {6, 6}, the missing gap taking the dash's length. A zero width would
    // divide by zero, so such a pen keeps Qt's own dash pattern.
    if (s.dashed && s.dashLength > 0 && s.width > 0) // the pattern is in pen widths
        pen.setDashPattern({s.dashLength / s.width, (s.dashGap > 0 ? s.dashGap : s.dashLength) / s.width});
    return pen;
}

// Offsets of `n` items of total width `used` in `width` for a spread.
std::vector<qreal> spreadOffsets(Spread spread, const std::vector<qreal> &widths, qreal width, qreal spacing)
{
    const size_t n = widths.size();
    std::vector<qreal> xs(n, 0);
    // Leaving here keeps n - 1 below from wrapping around, as n is unsigned, and the spreads from
    // dividing by zero.
    if (n == 0)
        return xs;
    qreal used = spacing * qreal(n - 1);
    for (qreal w : widths)
        used += w;
    // Not below zero: items wider than the room start at 0 with the plain spacing and run over the
    // right edge instead of overlapping.
    const qreal free = std::max<qreal>(0, width - used);
    qreal start = 0, gap = spacing;
    switch (spread) {
    case Spread::Start:
        break;
    case Spread::End:
        start = free;
        break;
    case Spread::Center:
        start = free / 2;
        break;
    case Spread::SpaceBetween:
        // The free room is added to the spacing. Three items of 20 in 100 with spacing 5 use 70
        // and leave 30, so the gap is 5 + 15 = 20 and the offsets are 0, 40 and 80. A single item
        // has no gap to widen and is centred.
        gap += n > 1 ? free / qreal(n - 1) : 0;
        start = n > 1 ? 0 : free / 2;
        break;
    case Spread::SpaceAround:
        // Half a share lies outside the first and the last item: with the same three items a share
        // is 10, the gap 15, and the offsets are 5, 40 and 75.
        gap += free / qreal(n);
        start = free / qreal(n) / 2;
        break;
    case Spread::SpaceEvenly:
        // The outer margins get a full share, like the gaps: 30 / 4 = 7.5, so the offsets are 7.5,
        // 40 and 72.5.
        gap += free / qreal(n + 1);
        start = free / qreal(n + 1);
        break;
    }
    qreal x = start;
    for (size_t i = 0; i < n; ++i) {
        xs[i] = x;
        x += widths[i] + gap;
    }
    return xs;
}

qreal lineHeight(const FontCache::Entry &e) { return e.lineHeight(); }

// Text is drawn under a painter scaled back from the fonts' enlarged size.
QTransform textTransform(qreal x, qreal y) { return QTransform(1 / kTextScale, 0, 0, 1 / kTextScale, x, y); }

// One line of one style at its baseline: as glyphs straight from the font
// when it holds every character, through the shaper otherwise.
void drawScaled(PaintContext &pc, FontCache::Entry &e, const QColor &color, QPointF baseline, const QString &t)
{
    QList<quint32> ids;
    // The glyph batch carries ids and positions but no decoration, so an underlined style goes to
    // drawText, as does text for which glyphs() returns false.
    if (!e.font.underline() && e.glyphs(t, ids, nullptr, nullptr)) {
        pc.addGlyphs(&e, color, baseline, ids);
        return;
    }
    // Pending glyphs go out before this text to keep the painting order, and shapes() then leaves
    // the text space the flush may have entered, so that the transform set below starts from a
    // known state.
    pc.flushText();
    QPainter *p = pc.shapes();
    p->setPen(color);
    p->setWorldTransform(textTransform(baseline.x(), baseline.y()));
    p->setFont(e.font);
    p->drawText(QPointF(0, 0), t);
    // This transform was set without telling scaled_, so it has to be undone here. While scaled_
    // is false the rest of the code takes the painter to be in page space, and the next shape
    // would otherwise land at the text's scale.
    p->setWorldTransform(QTransform());
}

// Width of one line of one style, in points.
qreal advanceOf(FontCache::Entry &e, const QString &t)
{
    if (t.isEmpty())
        return 0;
    QList<quint32> ids;
    qreal w = 0;
    // The same choice as in drawScaled, so that the measured width belongs to the road the text is
    // later drawn by. The ids are not kept.
    if (!e.font.underline() && e.glyphs(t, ids, nullptr, &w))
        return w;
    return e.advance(t);
}

// One line of plain text in `width` at `topLeft`, aligned.
void drawLine(PaintContext &pc, const TextStyle &s, const QString &t, QPointF topLeft, qreal width, Align align)
{
    if (t.isEmpty())
        return;
    auto &e = pc.fonts->get(s);
    // The ascent turns the given top into a baseline. Text wider than the room is not cut:
    // centred, 40 points of text in 30 start 5 points left of it and end 5 points right of it.
    const qreal adv = advanceOf(e, t);
    qreal x = topLeft.x();
    if (align == Align::Center)
        x += (width - adv) / 2;
    else if (align == Align::Right)
        x += width - adv;
    drawScaled(pc, e, s.color, QPointF(x, topLeft.y() + e.ascent), t);
}

// Paints nothing but still carries a size and the break flags. It stands for spacers, page breaks,
// empty stacks and absent children, so callers need no null test for the laid piece.
class EmptyLaid : public Laid {
public:
    void paint(PaintContext &, QPointF) const override {}
};

} // namespace

// ---------------------------------------------------------------- text batches

void PaintContext::addGlyphs(FontCache::Entry *font, const QColor &color, QPointF baseline, const QList<quint32> &ids)
{
    // A batch has one font entry and one colour. As long as both stay the same, glyphs of separate
    // lines and cells gather into a single run, which is drawn when either changes or when
    // somebody calls flushText().
    if (font != batchFont_ || color != batchColor_)
        flushText();
    batchFont_ = font;
    batchColor_ = color;
    const QPointF origin = baseline * kTextScale;
    // Blanks are left out: the writer spends a positioning operator on every
    // glyph, and viewers read a word break from the gap a blank leaves.
    // Whole units of the enlarged text (1/50 pt) are finer than any printer
    // resolves, and the writer then puts each glyph's offset as a short
    // integer instead of nine digits: a third less to write and compress.
    const qreal y = std::round(origin.y());
    // The running advance stays unrounded and each glyph's position is rounded from it, so
    // rounding errors do not add up along the line. Advances are already in enlarged units, unlike
    // the baseline, which was multiplied above.
    qreal x = 0;
    for (quint32 id : ids) {
        if (id != font->blankGlyph) {
            batchIds_.push_back(id);
            batchPositions_.push_back(QPointF(std::round(origin.x() + x), y));
        }
        // Outside the test on purpose: a blank is not drawn but still moves the glyphs after it.
        x += font->advanceOf(id);
    }
}

void PaintContext::flushText()
{
    // A batch made up of blanks has a font but no ids. It is dropped without touching the painter.
    if (!batchFont_ || batchIds_.isEmpty()) {
        batchFont_ = nullptr;
        return;
    }
    QGlyphRun run;
    run.setRawFont(batchFont_->raw);
    run.setGlyphIndexes(batchIds_);
    run.setPositions(batchPositions_);
    // Shapes may have left the pen at NoPen, which can still report the wanted colour, so the
    // style is tested as well as the colour.
    if (painter->pen().style() == Qt::NoPen || painter->pen().color() != batchColor_)
        painter->setPen(batchColor_);
    // Batches that follow one another share one change into text space. The positions already
    // contain each line's baseline, so the transform needs no offset of its own; shapes() is the
    // way back.
    if (!scaled_) {
        painter->setWorldTransform(textTransform(0, 0));
        scaled_ = true;
    }
    painter->drawGlyphRun(QPointF(0, 0), run);
    batchFont_ = nullptr;
    batchIds_.clear();
    batchPositions_.clear();
}

// Gives the painter in page space, as every shape needs it. It does not flush: glyphs still
// pending are painted after the shapes drawn through it, and so on top of them. Code that needs
// the text underneath, or that changes the clip, has to call flushText() first.
QPainter *PaintContext::shapes()
{
    if (scaled_) {
        painter->setWorldTransform(QTransform());
        scaled_ = false;
    }
    return painter;
}

// ---------------------------------------------------------------- Laid

Split Laid::split(qreal avail, bool atTop) const
{
    // The head is what goes into `avail`, the tail what is left; a null head means nothing could
    // be placed, a null tail that nothing remains. A piece holding a page break goes on even when
    // it is short enough, because the break still has to be acted on.
    if (height <= avail + kEps && !containsBreak)
        return {self(), nullptr};
    // Moves the piece whole to the next page. At the top of a page that would gain nothing and
    // could repeat for ever, so there it may be split after all; a page break inside also
    // overrides the wish to stay together.
    if (keepTogether && !atTop && !containsBreak)
        return {nullptr, self()};
    if (splittable()) {
        Split s = doSplit(avail, atTop);
        // At the top of a page an answer without a head is refused. The caller would otherwise
        // carry the same piece to another empty page, where it would fit no better.
        if (s.head || !atTop)
            return s;
    }
    if (atTop)
        return {self(), nullptr}; // taller than a page and unsplittable: it overflows
    return {nullptr, self()};
}

Split Laid::doSplit(qreal, bool) const { return {nullptr, self()}; }

LaidPtr Block::finish(std::shared_ptr<Laid> l) const
{
    // Combined with what is already there, since some layouts, such as FixedHeight and Layer, set
    // the flag on the piece themselves before they call this.
    l->keepTogether = l->keepTogether || keepTogether;
    l->keepWithNext = keepWithNext;
    return l;
}

// ---------------------------------------------------------------- Paragraph

namespace {

// Top and height of a line in points, measured from the top of the whole paragraph. The line
// spacing is in the steps between the y values and not in h, so no spacing is counted under the
// last line.
struct ParaLine {
    qreal y = 0;
    qreal h = 0;
};

// What layout finds out about a paragraph, shared unchanged by all the parts it is split into. It
// has three forms: `simple` for one line, `pieces` for one run broken here, and neither of them
// for text that goes through QTextLayout again when painted. In each form `lines` holds at least
// one entry.
struct ParaData {
    // Inline room for one run and one line: a table cell then costs no
    // allocations beyond its own, to make and to free.
    QVarLengthArray<Run, 1> runs;
    QString text; // all runs, hard breaks as line separators
    Align align = Align::Left;
    qreal width = 0;
    qreal lineSpacing = 1;
    bool simple = false; // one run on one line: drawn without a text layout
    qreal simpleX = 0;
    // The simple line's glyphs as measured, when the font holds them all:
    // painting then reuses them instead of looking the characters up again.
    QList<quint32> simpleIds; // set by their advances
    // One run over several lines, broken here at blanks and hyphens.
    struct Piece {
        // Index into the run's whole text, not into the hard line it was found in. Trailing blanks
        // are outside both the length and the width, so right and centre alignment go by the
        // visible text. Piece k belongs to lines[k].
        qsizetype start = 0, length = 0;
        qreal width = 0;
    };
    std::vector<Piece> pieces;
    QVarLengthArray<ParaLine, 1> lines;
    // Room every line keeps above and below for raised and lowered runs.
    qreal riseTop = 0;
    qreal riseBottom = 0;
};

bool hasRise(const QVarLengthArray<Run, 1> &runs)
{
    for (const Run &r : runs) {
        if (r.style.rise != 0)
            return true;
    }
    return false;
}

// How far raised runs reach over the line and lowered ones under it.
void measureRise(ParaData &d, FontCache &fonts)
{
    // The first run sets the line that the others are compared with. With a base ascent of 9, a
    // run raised by 4 with an ascent of 6 reaches 1 point above it; a small one that stays below
    // the base ascent adds nothing, as the room starts at 0.
    const FontCache::Entry &base = fonts.get(d.runs.front().style);
    for (const Run &r : d.runs) {
        if (r.style.rise == 0)
            continue;
        const FontCache::Entry &e = fonts.get(r.style);
        if (r.style.rise > 0)
            d.riseTop = std::max(d.riseTop, r.style.rise + e.ascent - base.ascent);
        else
            d.riseBottom = std::max(d.riseBottom, -r.style.rise + e.descent - base.descent);
    }
}

// Greedy line breaking of one run whose characters the font holds; false
// sends the paragraph to the full text layout.
bool breakPlain(ParaData &d, FontCache::Entry &e)
{
    const QString &t = d.runs.front().text;
    const qreal lh = e.lineHeight();
    qsizetype lineStart = 0;
    // The equals sign lets a text that ends in a line break yield one more, empty line: "ab\n"
    // gives a piece for "ab" and one of length 0. After the last line lineStart is size + 1, which
    // ends the loop.
    while (lineStart <= t.size()) {
        qsizetype end = t.indexOf(QLatin1Char('\n'), lineStart);
        if (end < 0)
            end = t.size();
        const QString hard = t.mid(lineStart, end - lineStart);
        QList<quint32> ids;
        QList<QPointF> pos;
        qreal total = 0;
        // Pieces of earlier hard lines may already be stored by now; the caller clears them before
        // it takes the other road.
        if (!hard.isEmpty() && !e.glyphs(hard, ids, &pos, &total))
            return false;
        // Left edge of character i in points, or the full width for the index just past the end.
        // Differences of two such values give the width of any stretch without measuring again.
        auto xAt = [&](qsizetype i) { return i >= hard.size() ? total : pos[i].x() / kTextScale; };
        qsizetype from = 0;
        if (hard.isEmpty())
            d.pieces.push_back({lineStart, 0, 0});
        while (from < hard.size()) {
            // The last place where the line may end: before a blank, but after a hyphen or a
            // slash, so that the sign stays on the line. The width test comes before the hyphen is
            // noted, so the sign itself has to fit too.
            qsizetype breakAt = -1; // the line may end before this index
            qsizetype i = from;
            for (; i < hard.size(); ++i) {
                const QChar c = hard.at(i);
                if (c == QLatin1Char(' '))
                    breakAt = i;
                // A blank never ends the line by its own width, as blanks at the end are trimmed
                // off below.
                if (xAt(i + 1) - xAt(from) > d.width + kEps && c != QLatin1Char(' '))
                    break;
                if ((c == QLatin1Char('-') || c == QLatin1Char('/')) && i + 1 < hard.size())
                    breakAt = i + 1;
            }
            qsizetype stop = i; // whole rest fits when i reached the end
            // With characters 6 wide and a width of 50, "alpha beta" overflows at index 8 and goes
            // back to the blank at 5. A ten-letter word has no such place and is cut at 8. Taking
            // at least one character keeps the loop moving when the width is less than one glyph.
            if (i < hard.size())
                stop = breakAt > from ? breakAt : std::max(i, from + 1);
            qsizetype visibleEnd = stop;
            while (visibleEnd > from && hard.at(visibleEnd - 1) == QLatin1Char(' '))
                --visibleEnd;
            d.pieces.push_back({lineStart + from, visibleEnd - from, xAt(visibleEnd) - xAt(from)});
            from = stop;
            // Blanks at the break belong to neither line; left in place they would indent the next
            // one.
            while (from < hard.size() && hard.at(from) == QLatin1Char(' '))
                ++from;
        }
        lineStart = end + 1;
    }
    qreal y = 0;
    for (size_t k = 0; k < d.pieces.size(); ++k) {
        // One run means one style, so every line has the same height and the tops need nothing but
        // the line spacing.
        d.lines.push_back({y, lh});
        y += lh * d.lineSpacing;
    }
    return true;
}

// Builds the text layout in the fonts' enlarged units, so widths given to it are multiplied by
// kTextScale and results divided. Layout and painting both call it with the same data, which is
// why the lines found when measuring are the lines that get drawn.
std::unique_ptr<QTextLayout> makeLayout(const ParaData &d, FontCache &fonts)
{
    const TextStyle base = d.runs.empty() ? TextStyle{} : d.runs.front().style;
    auto tl = std::make_unique<QTextLayout>(d.text, fonts.get(base).font,
                                            fonts.device() ? const_cast<QPaintDevice *>(fonts.device()) : nullptr);
    QTextOption opt;
    switch (d.align) {
    case Align::Left:
        opt.setAlignment(Qt::AlignLeft);
        break;
    case Align::Center:
        opt.setAlignment(Qt::AlignHCenter);
        break;
    case Align::Right:
        opt.setAlignment(Qt::AlignRight);
        break;
    case Align::Justify:
        opt.setAlignment(Qt::AlignJustify);
        break;
    }
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    opt.setUseDesignMetrics(true);
    tl->setTextOption(opt);
    QList<QTextLayout::FormatRange> formats;
    // Ranges are counted in the joined text. That works because joinedText replaces a line break
    // by exactly one other character, so the run lengths still add up to the right positions.
    int pos = 0;
    for (const Run &r : d.runs) {
        QTextLayout::FormatRange fr;
        fr.start = pos;
        fr.length = int(r.text.size());
        // Used for the shift below as well as for the font: a rise of 3 in a font with a line
        // height of 12 becomes an offset of 25 percent.
        const FontCache::Entry &e = fonts.get(r.style);
        fr.format.setFont(e.font, QTextCharFormat::FontPropertiesAll);
        fr.format.setForeground(r.style.color);
        // The shift as the text layout takes it: a share of the run's font height.
        if (r.style.rise != 0 && e.lineHeight() > 0)
            fr.format.setBaselineOffset(r.style.rise / e.lineHeight() * 100);
        formats << fr;
        pos += fr.length;
    }
    tl->setFormats(formats);
    return tl;
}

// Lays the lines out in `width`; fills d.lines when asked.
void breakLines(QTextLayout &tl, const ParaData &d, QVarLengthArray<ParaLine, 1> *out)
{
    tl.beginLayout();
    qreal y = 0; // scaled units
    const qreal top = d.riseTop * kTextScale;
    // Each line is made taller by the room for raised and lowered runs, also those lines that hold
    // none, which keeps the distances even.
    const qreal extra = (d.riseTop + d.riseBottom) * kTextScale;
    for (;;) {
        QTextLine line = tl.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(d.width * kTextScale);
        line.setPosition(QPointF(0, y + top));
        if (out)
            out->push_back({y / kTextScale, (line.height() + extra) / kTextScale});
        y += (line.height() + extra) * d.lineSpacing;
    }
    tl.endLayout();
}

template<typename Runs>
QString joinedText(const Runs &runs)
{
    QString t;
    for (const Run &r : runs)
        t += r.text;
    // QTextLayout starts a new line at a line separator, while a plain newline character would not
    // break the line.
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

// A window of lines [from, to) onto shared ParaData. Splitting copies the window and moves its
// ends; no text is broken again for the second page.
class ParagraphLaid : public Laid {
public:
    std::shared_ptr<const ParaData> d;
    size_t from = 0, to = 0;

    void measure() { height = d->lines[to - 1].y + d->lines[to - 1].h - d->lines[from].y; }
    qreal minHead() const override { return d->lines[from].h; }
    void paint(PaintContext &pc, QPointF at) const override
    {
        if (!d->pieces.empty()) {
            const Run &r = d->runs.front();
            auto &e = pc.fonts->get(r.style);
            for (size_t i = from; i < to; ++i) {
                const ParaData::Piece &pc_ = d->pieces[i];
                if (pc_.length == 0)
                    continue;
                const qreal x = d->align == Align::Center  ? (d->width - pc_.width) / 2
                                : d->align == Align::Right ? d->width - pc_.width
                                                           : 0;
                // The first line's y is subtracted so that a part that starts in the middle of the
                // paragraph is drawn from its own top.
                drawScaled(pc, e, r.style.color, QPointF(at.x() + x, at.y() + d->lines[i].y - d->lines[from].y + e.ascent),
                           r.text.mid(pc_.start, pc_.length));
            }
            return;
        }
        if (d->simple) {
            const Run &r = d->runs.front();
            if (r.text.isEmpty())
                return;
            auto &e = pc.fonts->get(r.style);
            const QPointF baseline(at.x() + d->simpleX, at.y() + e.ascent);
            // The ids are missing when the style is underlined or glyphs() refused the text; then
            // drawScaled picks the road.
            if (!d->simpleIds.isEmpty())
                pc.addGlyphs(&e, r.style.color, baseline, d->simpleIds);
            else
                drawScaled(pc, e, r.style.color, baseline, r.text);
            return;
        }
        // The lines below are drawn straight to the painter, so text collected earlier has to go
        // out first.
        pc.flushText();
        auto tl = makeLayout(*d, *pc.fonts);
        breakLines(*tl, *d, nullptr);
        QPainter *p = pc.shapes();
        p->setPen(d->runs.front().style.color);
        // Shifts the whole layout up so that line `from` lands at the piece's top; the lines
        // before it are laid out but not drawn.
        p->setWorldTransform(textTransform(at.x(), at.y() - d->lines[from].y));
        for (size_t i = from; i < to && int(i) < tl->lineCount(); ++i)
            tl->lineAt(int(i)).draw(p, QPointF(0, 0));
        p->setWorldTransform(QTransform());
    }

protected:
    bool splittable() const override { return to - from > 1; }
    Split doSplit(qreal avail, bool atTop) const override
    {
        size_t k = from;
        while (k < to && d->lines[k].y + d->lines[k].h - d->lines[from].y <= avail + kEps)
            ++k;
        // Not even one line fits. Elsewhere on the page the paragraph moves on whole; at the top
        // one line is taken although it overflows, so that every page makes progress.
        if (k == from) {
            if (!atTop)
                return {nullptr, self()};
            k = from + 1;
        }
        // Laid::split comes here with at least two lines that do not all fit, so k stays below
        // `to` and the tail has a line to measure.
        auto head = std::make_shared<ParagraphLaid>(*this);
        head->to = k;
        head->measure();
        // What follows the head is its own tail, on the next page. The tail keeps the flag for the
        // block that comes after the paragraph.
        head->keepWithNext = false;
        auto tail = std::make_shared<ParagraphLaid>(*this);
        tail->from = k;
        tail->measure();
        return {head, tail};
    }
};

} // namespace

LaidPtr Paragraph::layout(qreal width, LayoutContext &ctx) const
{
    auto d = std::make_shared<ParaData>();
    d->runs.append(runs.data(), qsizetype(runs.size()));
    // An empty paragraph gets one empty run. The code from here on can then read the first run
    // freely, and the paragraph is still one line high.
    if (d->runs.empty())
        d->runs.push_back(Run{});
    d->align = align;
    d->width = std::max<qreal>(width, 1);
    d->lineSpacing = lineSpacing;
    d->text = joinedText(d->runs);
    // Plain runs keep the fast roads; a raised or lowered run takes the text layout.
    const bool risen = hasRise(d->runs);
    if (risen)
        measureRise(*d, *ctx.fonts);
    // The roads are tried from the cheapest to the dearest: one line as it stands, then one run
    // broken by breakPlain, then the text layout. A hard break rules out the first.
    if (!risen && d->runs.size() == 1 && !d->runs.front().text.contains(QLatin1Char('\n'))) {
        auto &e = ctx.fonts->get(d->runs.front().style);
        const QString &t = d->runs.front().text;
        qreal adv = 0;
        QList<quint32> ids;
        const bool direct = !t.isEmpty() && !e.font.underline() && e.glyphs(t, ids, nullptr, &adv);
        if (!direct)
            adv = advanceOf(e, t);
        // Text that exactly fills the width stays on one line. The glyph ids found while measuring
        // are kept for painting; text that is too wide falls through with `simple` unset.
        if (adv <= d->width + kEps) {
            if (direct)
                d->simpleIds = std::move(ids);
            d->simple = true;
            d->simpleX = align == Align::Center ? (d->width - adv) / 2 : align == Align::Right ? d->width - adv : 0;
            d->lines.push_back({0, lineHeight(e)});
        }
    }
    // Justified text needs its blanks stretched and underlined text needs more than bare glyphs,
    // so both are left to the text layout.
    if (!risen && !d->simple && d->runs.size() == 1 && align != Align::Justify && !d->runs.front().style.underline) {
        if (!breakPlain(*d, ctx.fonts->get(d->runs.front().style))) {
            // A failed attempt may leave some pieces behind, and painting takes any piece as the
            // sign that this road was used.
            d->pieces.clear();
            d->lines.clear();
        }
    }
    if (!d->simple && d->pieces.empty()) {
        auto tl = makeLayout(*d, *ctx.fonts);
        breakLines(*tl, *d, &d->lines);
        // measure() needs a line even if the text layout produced none.
        if (d->lines.empty())
            d->lines.push_back({0, lineHeight(ctx.fonts->get(d->runs.front().style))});
    }
    auto l = std::make_shared<ParagraphLaid>();
    l->d = d;
    l->from = 0;
    l->to = d->lines.size();
    // The lines past the limit stay in the shared data but outside the window, so they take no
    // height and are not drawn; no sign is added where the text stops. A limit of 0 means all
    // lines.
    if (maxLines > 0 && l->to > decltype(l->to)(maxLines))
        l->to = decltype(l->to)(maxLines);
    l->width = d->width;
    l->measure();
    return finish(l);
}

qreal Paragraph::naturalWidth(LayoutContext &ctx) const
{
    if (runs.empty())
        return 0;
    if (runs.size() == 1 && !runs.front().text.contains(QLatin1Char('\n')))
        return advanceOf(ctx.fonts->get(runs.front().style), runs.front().text);
    ParaData d;
    d.runs.append(runs.data(), qsizetype(runs.size()));
    d.text = joinedText(runs);
    d.width = 8000; // the shaper's fixed-point range ends a little above 10000 pt at the text scale
    auto tl = makeLayout(d, *ctx.fonts);
    breakLines(*tl, d, nullptr);
    qreal w = 0;
    for (int i = 0; i < tl->lineCount(); ++i)
        w = std::max(w, tl->lineAt(i).naturalTextWidth() / kTextScale);
    // Rounded up to a hundredth, 41.2301 to 41.24, so that laying the paragraph out at this very
    // width does not fall short by a rounding error and wrap.
    return std::ceil(w * 100) / 100;
}

// ---------------------------------------------------------------- Stack

namespace {

struct StackItem {
    LaidPtr laid;
    qreal y = 0;
    qreal x = 0;
};

// The items with their places from the stack's top. `breaks` is filled in item order and so stays
// sorted, which the search in StackLaid::measure relies on.
struct StackData {
    std::vector<StackItem> items;
    std::vector<size_t> breaks; // items that are or hold a page break
};

// A window of items [from, to) onto shared data, in which the first item can be replaced by the
// rest of a split one. A tail therefore costs no copy of the items, while a head gets data of its
// own.
class StackLaid : public Laid {
public:
    std::shared_ptr<const StackData> d;
    size_t from = 0, to = 0;
    LaidPtr first; // replaces items[from] (the rest of a split item)

    const LaidPtr &at(size_t i) const { return (i == from && first) ? first : d->items[i].laid; }
    // How much the replaced first item differs in height from the full one, which is how far all
    // later items shift.
    qreal delta() const { return first ? first->height - d->items[from].laid->height : 0; }
    // With a first item 100 high and the second at y 110, a rest of 40 gives 110 - 0 + (40 - 100)
    // = 50: the rest's height plus the spacing of 10, as in the full stack.
    qreal top(size_t i) const { return i == from ? 0 : d->items[i].y - d->items[from].y + delta(); }

    void measure()
    {
        height = from < to ? top(to - 1) + at(to - 1)->height : 0;
        auto it = std::lower_bound(d->breaks.begin(), d->breaks.end(), from);
        // The table of breaks describes the original items. When the first one has been replaced
        // its entry no longer counts, and the rest's own flags are asked instead.
        containsBreak = (it != d->breaks.end() && *it < to && !(*it == from && first))
                        || (first && (first->containsBreak || first->forcesBreak));
    }
    qreal minHead() const override { return from < to ? at(from)->minHead() : 0; }
    void paint(PaintContext &pc, QPointF at_) const override
    {
        for (size_t i = from; i < to; ++i)
            at(i)->paint(pc, QPointF(at_.x() + d->items[i].x, at_.y() + top(i)));
    }

    // Items [a, b) laid out afresh, `last` in place of item b when given.
    LaidPtr head(size_t a, size_t b, LaidPtr last) const
    {
        // The items get fresh data because the last one may be a partial piece that the shared
        // items do not contain. Their y values are already counted from this piece's top.
        auto nd = std::make_shared<StackData>();
        for (size_t i = a; i < b; ++i) {
            const LaidPtr &l = at(i);
            if (l->forcesBreak || l->containsBreak)
                nd->breaks.push_back(nd->items.size());
            nd->items.push_back({l, top(i), d->items[i].x});
        }
        if (last)
            nd->items.push_back({last, top(b), d->items[b].x});
        auto h = std::make_shared<StackLaid>();
        h->d = nd;
        h->from = 0;
        h->to = nd->items.size();
        h->width = width;
        h->measure();
        return h;
    }
    // Items [a, to), `firstRep` in place of item a; leading spacing dropped.
    LaidPtr tail(size_t a, LaidPtr firstRep) const
    {
        auto t = std::make_shared<StackLaid>();
        t->d = d;
        t->from = a;
        t->to = to;
        // When the tail starts where this piece starts, a rest from an earlier split is still in
        // force and has to be passed on.
        t->first = firstRep ? firstRep : ((a == from) ? first : nullptr);
        t->width = width;
        // Spacers at a page break would leave a gap at the top of the next page. If nothing but
        // spacers is left there is no tail at all, and the caller takes the stack as finished.
        while (t->from < t->to && !t->first && d->items[t->from].laid->discardAtBreak)
            ++t->from;
        if (t->from >= t->to)
            return nullptr;
        t->measure();
        return t;
    }

protected:
    bool splittable() const override { return true; }
    Split doSplit(qreal avail, bool atTop) const override
    {
        // Goes down the items until one does not fit or asks for a break; everything before it
        // makes up the head.
        for (size_t i = from; i < to; ++i) {
            const LaidPtr &l = at(i);
            const qreal t = top(i);
            if (l->forcesBreak) {
                if (i == from && atTop)
                    continue; // already at the top of a page
                // The break item itself goes into neither part. When it comes first but not at the
                // top of a page, the head is a stack without items: it has no height but is not
                // null, which tells the caller that this page is finished.
                return {head(from, i, nullptr), tail(i + 1, nullptr)};
            }
            if (t + l->height <= avail + kEps && !l->containsBreak)
                continue;
            // Just the first item at the top of a page has no better place to go. Any later one
            // may still answer with no head and be moved.
            const bool childAtTop = atTop && i == from;
            Split s = l->split(avail - t, childAtTop);
            // A split without a tail means the item was placed completely, so the rest starts with
            // the next one.
            if (s.head)
                return {head(from, i, s.head), s.tail ? tail(i, s.tail) : tail(i + 1, nullptr)};
            if (i == from)
                return {nullptr, self()};
            // Headings stay with what follows them.
            size_t cut = i;
            // With a paragraph, a heading marked keepWithNext and a table that does not fit, the
            // cut goes back from 2 to 1 and the heading moves with the table.
            while (cut > from && at(cut - 1)->keepWithNext)
                --cut;
            // Everything before the item is marked to stay with what follows. At the top of a page
            // moving it would not help, so the cut returns to the item and the headings stay;
            // elsewhere the whole stack moves.
            if (cut == from)
                cut = atTop ? i : from;
            if (cut == from)
                return {nullptr, self()};
            return {head(from, cut, nullptr), tail(cut, nullptr)};
        }
        return {self(), nullptr};
    }
};

} // namespace

LaidPtr Stack::layout(qreal width, LayoutContext &ctx) const
{
    auto d = std::make_shared<StackData>();
    qreal y = 0;
    for (const BlockPtr &c : children) {
        if (!c)
            continue;
        qreal w = width, x = 0;
        // Unless stretched, a child gets its natural width, capped at the stack's, and is placed
        // by the difference. Stretched children receive the full width at x 0.
        if (cross != Cross::Stretch) {
            w = std::min(width, c->naturalWidth(ctx));
            x = cross == Cross::Center ? (width - w) / 2 : cross == Cross::End ? width - w : 0;
        }
        LaidPtr l = c->layout(w, ctx);
        // Spacing goes in front of every item but the first, counted by the items kept, so a null
        // child leaves no gap.
        if (!d->items.empty())
            y += spacing;
        // Stored before the item is added, so the size is the item's index.
        if (l->forcesBreak || l->containsBreak)
            d->breaks.push_back(d->items.size());
        d->items.push_back({l, y, x});
        y += l->height;
    }
    if (d->items.empty())
        return finish(std::make_shared<EmptyLaid>());
    auto s = std::make_shared<StackLaid>();
    s->d = d;
    s->from = 0;
    s->to = d->items.size();
    s->width = width;
    s->measure();
    return finish(s);
}

qreal Stack::naturalWidth(LayoutContext &ctx) const
{
    qreal w = 0;
    for (const BlockPtr &c : children)
        if (c)
            w = std::max(w, c->naturalWidth(ctx));
    return w;
}

// ---------------------------------------------------------------- Row

namespace {
// Children side by side at fixed offsets. The row is one unsplittable piece unless `continues` is
// set, and then all its children are cut at the same height.
class RowLaid : public Laid {
public:
    std::vector<std::pair<LaidPtr, QPointF>> parts;
    bool continues = false;
    void paint(PaintContext &pc, QPointF at) const override
    {
        for (const auto &[l, off] : parts)
            l->paint(pc, at + off);
    }
    qreal minHead() const override
    {
        if (!continues)
            return height;
        qreal h = 0;
        // The head must reach the start of every child, so the one that needs the most decides.
        for (const auto &[l, off] : parts)
            h = std::max(h, off.y() + l->minHead());
        return h;
    }

protected:
    bool splittable() const override { return continues; }
    // Every child split at the same height; what ends here has no tail.
    Split doSplit(qreal avail, bool atTop) const override
    {
        auto head = std::make_shared<RowLaid>();
        auto tail = std::make_shared<RowLaid>();
        head->width = tail->width = width;
        head->continues = tail->continues = true;
        for (const auto &[l, off] : parts) {
            // A child that was moved down for its vertical alignment has that much less room above
            // the cut.
            const Split s = l->split(std::max<qreal>(0, avail - off.y()), atTop);
            if (!s.head) {
                // One child that cannot begin here takes the whole row with it to the next page,
                // so the columns stay level.
                if (!atTop)
                    return {nullptr, self()};
                continue;
            }
            head->parts.push_back({s.head, off});
            head->height = std::max(head->height, off.y() + s.head->height);
            if (s.tail) {
                // The rest starts at the top of the next page; the offset from the vertical
                // alignment was used up by the first part.
                tail->parts.push_back({s.tail, QPointF(off.x(), 0)});
                tail->height = std::max(tail->height, s.tail->height);
            }
        }
        if (head->parts.empty())
            return {nullptr, self()};
        // Every child ended on this page, so the original piece is returned in place of the copy.
        if (tail->parts.empty())
            return {self(), nullptr};
        return {head, tail};
    }
};
} // namespace

LaidPtr Row::layout(qreal width, LayoutContext &ctx) const
{
    const size_t n = items.size();
    std::vector<qreal> ws(n, 0);
    qreal fixedSum = 0, naturalSum = 0, flexSum = 0;
    for (size_t i = 0; i < n; ++i) {
        const Item &it = items[i];
        // A fixed width comes before a flex share, and the content's natural width is used when
        // neither is given.
        if (it.fixedWidth > 0) {
            ws[i] = it.fixedWidth;
            fixedSum += ws[i];
        } else if (it.flex > 0) {
            flexSum += it.flex;
        } else {
            ws[i] = it.block ? it.block->naturalWidth(ctx) : 0;
            naturalSum += ws[i];
        }
    }
    const qreal gaps = n > 1 ? spacing * qreal(n - 1) : 0;
    qreal free = width - fixedSum - naturalSum - gaps;
    if (flexSum > 0) {
        if (free < 0 && naturalSum > 0) { // the natural ones give way first
            // With a width of 200, 50 of it fixed and natural widths of 120 and 80, there are 150
            // left for 200: the scale is 0.75 and they become 90 and 60. Fixed widths are not
            // reduced, and the flexible items are left with nothing.
            const qreal scale = std::max<qreal>(0, (width - fixedSum - gaps) / naturalSum);
            for (size_t i = 0; i < n; ++i)
                if (items[i].fixedWidth <= 0 && items[i].flex <= 0)
                    ws[i] *= scale;
            free = 0;
        }
        // The free room is divided by weight: 90 between flex 1 and flex 2 gives 30 and 60.
        for (size_t i = 0; i < n; ++i)
            if (items[i].fixedWidth <= 0 && items[i].flex > 0)
                ws[i] = std::max<qreal>(0, free) * items[i].flex / flexSum;
    } else if (free < 0 && naturalSum > 0) {
        const qreal scale = std::max<qreal>(0, (width - fixedSum - gaps) / naturalSum);
        for (size_t i = 0; i < n; ++i)
            if (items[i].fixedWidth <= 0)
                ws[i] *= scale;
    }
    // Flexible items have already taken up the free room, so there is nothing to spread and the
    // items simply follow one another.
    const std::vector<qreal> xs = spreadOffsets(flexSum > 0 ? Spread::Start : spread, ws, width, spacing);
    auto r = std::make_shared<RowLaid>();
    r->width = width;
    r->continues = continues;
    // All the children are laid out before any is placed, as the middle and bottom alignments need
    // the height of the tallest.
    std::vector<LaidPtr> laid(n);
    for (size_t i = 0; i < n; ++i) {
        laid[i] = items[i].block ? items[i].block->layout(ws[i], ctx) : std::make_shared<EmptyLaid>();
        r->height = std::max(r->height, laid[i]->height);
    }
    for (size_t i = 0; i < n; ++i) {
        qreal y = 0;
        if (valign == VAlign::Middle)
            y = (r->height - laid[i]->height) / 2;
        else if (valign == VAlign::Bottom)
            y = r->height - laid[i]->height;
        r->parts.push_back({laid[i], QPointF(xs[i], y)});
    }
    return finish(r);
}

qreal Row::naturalWidth(LayoutContext &ctx) const
{
    qreal w = items.size() > 1 ? spacing * qreal(items.size() - 1) : 0;
    for (const Item &it : items) {
        // A flexible item counts with its content's natural width here, although in layout its
        // width comes from its weight.
        if (it.fixedWidth > 0)
            w += it.fixedWidth;
        else if (it.block)
            w += it.block->naturalWidth(ctx);
    }
    return w;
}

// ---------------------------------------------------------------- Box

namespace {
class BoxLaid : public Laid {
public:
    LaidPtr inner;
    BoxStyle style;

    void measure()
    {
        // The minimum height includes the padding, and content that needs more makes the box
        // taller.
        height = std::max(style.minHeight, inner->height + style.padding.top() + style.padding.bottom());
        containsBreak = inner->containsBreak;
    }
    qreal innerOffset() const
    {
        // There is room to align in when the minimum height exceeds the content: with a minimum of
        // 40, content of 12 and padding of 4 and 4, 20 are free and Middle moves the content down
        // by 10.
        const qreal free = height - inner->height - style.padding.top() - style.padding.bottom();
        if (free <= 0 || style.valign == VAlign::Top)
            return 0;
        return style.valign == VAlign::Middle ? free / 2 : free;
    }
    qreal minHead() const override { return inner->minHead() + style.padding.top() + style.padding.bottom(); }
    // The fill of a piece `r`: the gradient spans the piece itself.
    QBrush brushFor(const QRectF &r) const
    {
        // A valid gradient wins over the plain fill.
        if (style.gradient.valid()) {
            QPointF end = r.bottomLeft();
            if (style.gradient.direction == Gradient::Direction::Horizontal)
                end = r.topRight();
            else if (style.gradient.direction == Gradient::Direction::Diagonal)
                end = r.bottomRight();
            QLinearGradient g(r.topLeft(), end);
            g.setColorAt(0, style.gradient.from);
            g.setColorAt(1, style.gradient.to);
            return QBrush(g);
        }
        return style.fill.isValid() ? QBrush(style.fill) : QBrush(Qt::NoBrush);
    }
    bool filled() const { return style.fill.isValid() || style.gradient.valid(); }
    // Rings widening from the box's outline, each as faint as the colour
    // divided among them: together they fade out from the edge.
    void paintShadow(QPainter *p, QPointF at) const
    {
        const Shadow &sh = style.shadow;
        // One ring per point of blur, at least 2 and at most 8; without blur a single copy in the
        // full colour. With a blur of 3 and an opacity of 0.3 there are three rings of 0.1 each.
        const int steps = sh.blur > 0 ? std::clamp(int(std::ceil(sh.blur)), 2, 8) : 1;
        QColor c = sh.color;
        c.setAlphaF(sh.color.alphaF() / float(steps));
        p->setPen(Qt::NoPen);
        p->setBrush(c);
        for (int i = 0; i < steps; ++i) {
            // The widest ring comes first: a blur of 3 in three steps grows by 3, 2 and 1. Near
            // the box all the rings overlap and add up, while at the rim just one is left.
            const qreal grow = sh.blur * qreal(steps - i) / qreal(steps);
            const QRectF r = QRectF(at.x(), at.y(), width, height).translated(sh.offset).adjusted(-grow, -grow, grow, grow);
            // The corner radius grows with the ring, so the curves stay concentric with the box's
            // own corners.
            const qreal rad = style.radius + grow;
            p->drawRoundedRect(r, rad, rad);
        }
        p->setBrush(Qt::NoBrush);
    }
    void paint(PaintContext &pc, QPointF at) const override
    {
        QPainter *p = pc.shapes();
        const qreal bw = style.border.none() ? 0 : style.border.width;
        if (!style.shadow.none())
            paintShadow(p, at);
        if (style.bottomOnly) {
            if (filled())
                p->fillRect(QRectF(at.x(), at.y(), width, height), brushFor(QRectF(at.x(), at.y(), width, height)));
            if (!style.border.none()) {
                p->setPen(penOf(style.border));
                // Raised by half the stroke so that the line lies inside the box and ends at its
                // lower edge.
                const qreal y = at.y() + height - bw / 2;
                p->drawLine(QPointF(at.x(), y), QPointF(at.x() + width, y));
            }
        } else if (filled() || !style.border.none()) {
            // A pen paints to both sides of its path, so the path is moved in by half the border:
            // a box 100 wide with a border of 2 is drawn from 1 to 99 and covers exactly 0 to 100.
            const QRectF r(at.x() + bw / 2, at.y() + bw / 2, width - bw, height - bw);
            p->setPen(style.border.none() ? QPen(Qt::NoPen) : penOf(style.border));
            p->setBrush(brushFor(r));
            if (style.radius > 0)
                p->drawRoundedRect(r, style.radius, style.radius);
            else
                p->drawRect(r);
        }
        // The brush stays with the painter, and a fill left in it would fill later outlines too.
        p->setBrush(Qt::NoBrush);
        inner->paint(pc, QPointF(at.x() + style.padding.left(), at.y() + style.padding.top() + innerOffset()));
    }

protected:
    bool splittable() const override { return true; }
    Split doSplit(qreal avail, bool atTop) const override
    {
        const qreal pads = style.padding.top() + style.padding.bottom();
        // Both paddings are taken off because the head is closed with a bottom padding of its own.
        Split s = inner->split(avail - pads, atTop);
        if (!s.head)
            return {nullptr, self()};
        // Each part becomes a box with the full style, so border, corners, fill and padding are
        // repeated on both pages.
        auto wrap = [this](LaidPtr in) -> LaidPtr {
            if (!in)
                return nullptr;
            auto b = std::make_shared<BoxLaid>();
            b->inner = std::move(in);
            b->style = style;
            b->style.minHeight = 0; // pieces of a split box are as tall as what they hold
            b->width = width;
            b->measure();
            return b;
        };
        return {wrap(s.head), wrap(s.tail)};
    }
};
} // namespace

LaidPtr Box::layout(qreal width, LayoutContext &ctx) const
{
    qreal w = width;
    // A width set in the style comes before shrinking to the content, and both are capped at the
    // room given.
    if (style.width > 0)
        w = std::min(width, style.width);
    else if (shrinkToContent)
        w = std::min(width, naturalWidth(ctx));
    auto b = std::make_shared<BoxLaid>();
    b->style = style;
    b->width = w;
    // Padding wider than the box would leave a negative width for the child; it gets at least 1
    // point.
    const qreal innerW = std::max<qreal>(1, w - style.padding.left() - style.padding.right());
    b->inner = child ? child->layout(innerW, ctx) : std::make_shared<EmptyLaid>();
    b->measure();
    return finish(b);
}

qreal Box::naturalWidth(LayoutContext &ctx) const
{
    if (style.width > 0)
        return style.width;
    return (child ? child->naturalWidth(ctx) : 0) + style.padding.left() + style.padding.right();
}

// ---------------------------------------------------------------- Spacer, break, rule

LaidPtr Spacer::layout(qreal width, LayoutContext &) const
{
    auto l = std::make_shared<EmptyLaid>();
    l->width = width;
    l->height = height;
    // StackLaid::tail leaves such a piece out when it would open a page.
    l->discardAtBreak = true;
    return finish(l);
}

LaidPtr PageBreak::layout(qreal width, LayoutContext &) const
{
    auto l = std::make_shared<EmptyLaid>();
    l->width = width;
    // The break has no height, so it is the flag that ends the page. StackLaid::doSplit acts on
    // it, and the containers around the stack pass it up as containsBreak.
    l->forcesBreak = true;
    return l;
}

namespace {
class RuleLaid : public Laid {
public:
    Stroke stroke;
    void paint(PaintContext &pc, QPointF at) const override
    {
        // A dashed rule is stroked along its middle, since it needs the pen's pattern. A solid one
        // is filled as a rectangle, which covers the laid out height exactly.
        if (stroke.dashed) {
            QPainter *p = pc.shapes();
            p->setPen(penOf(stroke));
            p->drawLine(QPointF(at.x(), at.y() + height / 2), QPointF(at.x() + width, at.y() + height / 2));
        } else {
            pc.shapes()->fillRect(QRectF(at.x(), at.y(), width, height), stroke.color);
        }
    }
};
} // namespace

LaidPtr Rule::layout(qreal width, LayoutContext &) const
{
    auto l = std::make_shared<RuleLaid>();
    l->width = width;
    l->height = stroke.width;
    l->stroke = stroke;
    return finish(l);
}

// ---------------------------------------------------------------- Table

namespace {

// A cell's content laid out at its final width. `col` plus `span` stays within the columns, as
// layRow clamps it, so the column edge at their sum can be read directly.
struct LaidCell {
    LaidPtr content; // null: empty
    int col = 0;
    int span = 1;
    QColor background;
    VAlign valign = VAlign::Top;
};

struct LaidRow {
    std::vector<LaidCell> cells;
    qreal height = 0;
    QColor background;
};

// Everything the parts of a table have in common: column edges, style, and the rows laid out once.
// A part that is continued on another page refers to it and adds its own row range.
struct TableGeom {
    std::vector<qreal> colX; // from the table's left edge; one more than the columns
    qreal x0 = 0;            // the table's left edge in the room
    qreal width = 0;
    TableStyle style;
    std::vector<LaidRow> header;
    qreal headerHeight = 0;
    std::vector<LaidRow> rows;
    std::vector<qreal> prefix; // prefix[i]: height of rows [0, i)
    bool repeatHeader = true;
    bool splitRows = true;
    // Both are called with a number of rows and return the row to print where the table is
    // interrupted: the one closes the page, the other opens the next.
    std::function<TableRow(size_t)> carryOut, carryIn;
    qreal carryOutHeight = 0, carryInHeight = 0;
};

// Declared ahead of TableLaid, which makes the carried rows with it while painting.
LaidRow layRow(const TableRow &row, const std::vector<qreal> &colX, const TableStyle &st, LayoutContext &ctx);

// A window of rows [from, to) onto the shared geometry. `first` and `last` stand in for a row cut
// by a page break, and the flags tell which extra rows open and close this part, so height and
// painting follow from the same members.
class TableLaid : public Laid {
public:
    std::shared_ptr<const TableGeom> g;
    size_t from = 0, to = 0;
    std::optional<LaidRow> first, last;
    bool withHeader = true;
    bool carriedIn = false;                // opens with the carried-in row
    std::optional<size_t> carriedOutAfter; // closes with the carried-out row of this many rows

    const LaidRow &rowAt(size_t i) const
    {
        if (i == from && first)
            return *first;
        if (i + 1 == to && last)
            return *last;
        return g->rows[i];
    }
    void measure()
    {
        qreal h = withHeader ? g->headerHeight : 0;
        h += (carriedIn ? g->carryInHeight : 0) + (carriedOutAfter ? g->carryOutHeight : 0);
        // The prefix sums give the height of any range by one subtraction: rows of 20, 30 and 10
        // give 0, 20, 50 and 60, and rows 1 and 2 measure 60 - 20 = 40. Cut rows are then
        // corrected by their difference.
        h += g->prefix[to] - g->prefix[from];
        if (first && from < to)
            h += first->height - g->rows[from].height;
        // When the range is a single row and `first` replaces it, rowAt uses `first`, so `last`
        // must not be counted as well.
        if (last && to > from && !(to - 1 == from && first))
            h += last->height - g->rows[to - 1].height;
        height = h;
    }
    qreal minHead() const override
    {
        // A head that leaves rows behind closes with the carried-out row.
        const qreal head = (withHeader ? g->headerHeight : 0) + (carriedIn ? g->carryInHeight : 0)
                           + (from < to ? rowAt(from).height : 0) + (g->carryOut ? g->carryOutHeight : 0);
        // A table that fits whole needs no carried-out row, so the demand is no more than its full
        // height.
        return std::min(head, height);
    }

    // A carried row made for this page, as tall as it was measured.
    std::optional<LaidRow> carried(const std::function<TableRow(size_t)> &make, size_t rows, qreal height, FontCache *fonts) const
    {
        LayoutContext lc{fonts};
        LaidRow r = layRow(make(rows), g->colX, g->style, lc);
        // The page was divided with the height measured at layout, so that height is kept whatever
        // this row's content comes to.
        r.height = height;
        return r;
    }

    void fillRow(PaintContext &pc, const LaidRow &r, qreal x0, qreal y, const QColor &bg) const
    {
        // The row's colour goes first and a cell's own colour over it, across all the columns the
        // cell spans.
        if (bg.isValid())
            pc.shapes()->fillRect(QRectF(x0, y, g->width, r.height), bg);
        for (const LaidCell &c : r.cells) {
            // A cell of the row's own opaque colour is already filled.
            if (c.background.isValid() && !(c.background == bg && bg.alpha() == 255)) {
                const qreal cx = x0 + g->colX[c.col];
                pc.shapes()->fillRect(QRectF(cx, y, g->colX[c.col + c.span] - g->colX[c.col], r.height), c.background);
            }
        }
    }

    void paintCells(PaintContext &pc, const LaidRow &r, qreal x0, qreal y) const
    {
        const TableStyle &st = g->style;
        for (const LaidCell &c : r.cells) {
            if (!c.content)
                continue;
            qreal cy = y + st.padding.top();
            // What the row has left over because another cell is taller; the alignment moves the
            // content within it.
            const qreal room = r.height - st.padding.top() - st.padding.bottom() - c.content->height;
            if (c.valign == VAlign::Middle)
                cy += room / 2;
            else if (c.valign == VAlign::Bottom)
                cy += room;
            c.content->paint(pc, QPointF(x0 + g->colX[c.col] + st.padding.left(), cy));
        }
    }

    void paint(PaintContext &pc, QPointF at) const override
    {
        const TableStyle &st = g->style;
        const qreal x0 = at.x() + g->x0;
        QVector<QLineF> hLines, vLines;
        std::vector<qreal> boundaries;
        std::optional<LaidRow> in, out;
        // The first function gets the index of this part's first row, which is the number of rows
        // before it. The second gets the number stored when the page was cut.
        if (carriedIn)
            in = carried(g->carryIn, from, g->carryInHeight, pc.fonts);
        if (carriedOutAfter)
            out = carried(g->carryOut, *carriedOutAfter, g->carryOutHeight, pc.fonts);
        // The rows' fills first, then their cells: fills never reach into
        // another row, and the painter then changes between page space and
        // text space once per table piece instead of once per row.
        auto each = [&](auto &&f) {
            // Goes through the part from top to bottom: header, carried-in row, body, carried-out
            // row, giving `f` each row with its top and colour. Both passes below use it, so fills
            // and contents end up at the same heights.
            qreal y = at.y();
            if (withHeader) {
                for (const LaidRow &r : g->header) {
                    f(r, y, r.background.isValid() ? r.background : st.headerBackground);
                    y += r.height;
                }
            }
            if (in) {
                f(*in, y, in->background);
                y += in->height;
            }
            for (size_t i = from; i < to; ++i) {
                const LaidRow &r = rowAt(i);
                QColor bg = r.background;
                // The stripe goes by the row's index in the whole table. The pattern therefore
                // runs on across pages, and both halves of a split row have the same colour.
                if (!bg.isValid() && !st.stripes.empty())
                    bg = st.stripes[i % st.stripes.size()];
                f(r, y, bg);
                y += r.height;
            }
            if (out)
                f(*out, y, out->background);
        };
        each([&](const LaidRow &r, qreal y, const QColor &bg) {
            fillRow(pc, r, x0, y, bg);
            // A line at the left edge of each cell except in the first column. A cell that spans
            // columns has one left edge, so no line runs through it.
            for (const LaidCell &c : r.cells)
                if (c.col > 0)
                    vLines << QLineF(x0 + g->colX[c.col], y, x0 + g->colX[c.col], y + r.height);
            boundaries.push_back(y + r.height);
        });
        each([&](const LaidRow &r, qreal y, const QColor &) { paintCells(pc, r, x0, y); });
        // The last boundary is the table's lower edge, which belongs to the outer border and not
        // to the inner lines.
        if (!boundaries.empty())
            boundaries.pop_back();
        for (qreal b : boundaries)
            hLines << QLineF(x0, b, x0 + g->width, b);
        QPainter *p = pc.shapes();
        if (!st.innerH.none() && !hLines.isEmpty()) {
            p->setPen(penOf(st.innerH));
            p->drawLines(hLines);
        }
        if (!st.innerV.none() && !vLines.isEmpty()) {
            p->setPen(penOf(st.innerV));
            p->drawLines(vLines);
        }
        if (!st.outer.none()) {
            p->setPen(penOf(st.outer));
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(x0, at.y(), g->width, height));
        }
    }

    // Rows [a, b); a head (`tail` false) closes its page with the carried-out
    // row of `whole` rows, a tail opens with the carried-in row.
    std::shared_ptr<TableLaid> piece(size_t a, size_t b, bool header, bool tail = false, size_t whole = 0) const
    {
        auto t = std::make_shared<TableLaid>();
        t->g = g;
        t->from = a;
        t->to = b;
        t->withHeader = header;
        t->width = width;
        // A part that starts where this one does starts with the same cut row, so the replacement
        // goes along.
        if (a == from && first)
            t->first = first;
        // The two ends of this part go to different pieces: the head keeps how it opens, the tail
        // how it closes. Where they were cut apart, the new carried rows come in if the table has
        // them.
        if (tail) {
            t->carriedIn = bool(g->carryIn);
            t->carriedOutAfter = carriedOutAfter;
        } else {
            t->carriedIn = carriedIn;
            if (g->carryOut)
                t->carriedOutAfter = whole;
        }
        return t;
    }

protected:
    bool splittable() const override { return true; }

    // The row cut at `avail`: the part that fits and the rest.
    std::optional<std::pair<LaidRow, LaidRow>> splitRow(const LaidRow &r, qreal avail, bool atTop) const
    {
        const QMarginsF &pad = g->style.padding;
        const qreal room = avail - pad.top() - pad.bottom();
        // The padding alone uses up the room, so the row moves on, unless it is already at the top
        // of a page.
        if (room <= 0 && !atTop)
            return std::nullopt;
        // Both halves start as copies to keep the cells' columns, spans, backgrounds and
        // alignment; the contents are then handed out cell by cell.
        LaidRow h = r, t = r;
        bool progress = false, rest = false;
        qreal hh = 0, th = 0;
        for (size_t k = 0; k < r.cells.size(); ++k) {
            const LaidPtr &c = r.cells[k].content;
            h.cells[k].content = t.cells[k].content = nullptr;
            if (!c)
                continue;
            // A cell that fits stays complete in the upper half, and its place in the lower half
            // is empty. One that cannot even begin here goes completely to the lower half.
            if (c->height <= room + kEps) {
                h.cells[k].content = c;
                hh = std::max(hh, c->height);
                progress = true;
                continue;
            }
            Split s = c->split(room, atTop);
            h.cells[k].content = s.head;
            t.cells[k].content = s.tail;
            if (s.head) {
                hh = std::max(hh, s.head->height);
                progress = true;
            }
            if (s.tail) {
                th = std::max(th, s.tail->height);
                rest = true;
            }
        }
        // A cut is worth making when something was placed and something is left. Otherwise the row
        // is treated as a whole by the caller.
        if (!progress || !rest)
            return std::nullopt;
        h.height = hh + pad.top() + pad.bottom();
        t.height = th + pad.top() + pad.bottom();
        return std::make_pair(std::move(h), std::move(t));
    }

    Split doSplit(qreal avail, bool atTop) const override
    {
        qreal used = (withHeader ? g->headerHeight : 0) + (carriedIn ? g->carryInHeight : 0);
        // A page the table goes on from ends with its carried-out row.
        if (g->carryOut)
            avail -= g->carryOutHeight;
        // The header is repeated on the next page if the table asks for it and has one.
        const bool headerAgain = g->repeatHeader && !g->header.empty();
        for (size_t i = from; i < to; ++i) {
            const LaidRow &r = rowAt(i);
            if (used + r.height <= avail + kEps) {
                used += r.height;
                continue;
            }
            const bool rowAtTop = atTop && i == from;
            if (g->splitRows || rowAtTop) {
                // The split row counts as not yet finished: the head closes with the i rows before
                // it, and the tail, which starts at row i, opens with the same number.
                if (auto sr = splitRow(r, avail - used, rowAtTop)) {
                    auto head = piece(from, i + 1, withHeader, false, i);
                    if (i == from)
                        head->first = sr->first;
                    else
                        head->last = sr->first;
                    head->measure();
                    auto tail = piece(i, to, headerAgain, true);
                    tail->first = sr->second;
                    tail->measure();
                    return {head, tail};
                }
            }
            if (i == from) {
                if (!rowAtTop)
                    return {nullptr, self()};
                // The last row cannot be divided and nothing follows it, so it is placed here
                // though it overflows. Made as a tail, the part closes as this one would have, and
                // its opening is then put back to what it was.
                if (i + 1 >= to) {
                    auto whole = piece(from, i + 1, withHeader, true); // the last row, overflowing
                    whole->carriedIn = carriedIn;
                    whole->measure();
                    return {whole, nullptr};
                }
                // An overflowing row with others after it: it is complete on this page and is
                // therefore counted in the carried-out row, and the table goes on with the next
                // one.
                auto head = piece(from, i + 1, withHeader, false, i + 1); // overflowing row
                head->measure();
                auto tail = piece(i + 1, to, headerAgain, true);
                tail->measure();
                return {head, tail};
            }
            // The usual break between two rows: row i moves whole and the page closes with the i
            // rows before it.
            auto head = piece(from, i, withHeader, false, i);
            head->measure();
            auto tail = piece(i, to, headerAgain, true);
            tail->measure();
            return {head, tail};
        }
        return {self(), nullptr};
    }
};

std::vector<qreal> columnWidths(const std::vector<Column> &cols, qreal width)
{
    qreal fixed = 0, flex = 0;
    for (const Column &c : cols) {
        fixed += c.fixed;
        flex += c.flex;
    }
    std::vector<qreal> ws;
    // Fixed columns wider than the room all shrink alike: 400 in 300 gives 0.75, and nothing is
    // left for the flexible ones. With 150 fixed in 300, weights 1 and 2 get 50 and 100. Without
    // flexible columns the table may end up narrower than the room.
    const qreal scale = fixed > width ? width / fixed : 1;
    const qreal left = std::max<qreal>(0, width - fixed * scale);
    for (const Column &c : cols)
        ws.push_back(c.fixed * scale + (flex > 0 ? left * c.flex / flex : 0));
    return ws;
}

LaidRow layRow(const TableRow &row, const std::vector<qreal> &colX, const TableStyle &st, LayoutContext &ctx)
{
    LaidRow out;
    out.background = row.background;
    const int ncols = int(colX.size()) - 1;
    int col = 0;
    qreal maxH = 0;
    for (const TableCell &c : row.cells) {
        // Cells beyond the last column are left out.
        if (col >= ncols)
            break;
        LaidCell lc;
        lc.col = col;
        // A span of 0 counts as 1, and a span of 5 with two columns left counts as 2, so the edge
        // looked up below exists.
        lc.span = std::clamp(c.span, 1, ncols - col);
        lc.background = c.background;
        lc.valign = c.valign;
        const qreal w = colX[col + lc.span] - colX[col] - st.padding.left() - st.padding.right();
        if (c.content) {
            lc.content = c.content->layout(std::max<qreal>(1, w), ctx);
            maxH = std::max(maxH, lc.content->height);
        }
        col += lc.span;
        out.cells.push_back(std::move(lc));
    }
    // A row of empty cells is still as high as its padding.
    out.height = maxH + st.padding.top() + st.padding.bottom();
    return out;
}

} // namespace

LaidPtr Table::layout(qreal width, LayoutContext &ctx) const
{
    auto g = std::make_shared<TableGeom>();
    g->style = style;
    g->repeatHeader = repeatHeader;
    g->splitRows = splitRows;
    const std::vector<qreal> ws = columnWidths(measured(columns, ctx), width);
    // Edges as a running sum: widths of 50, 100 and 30 give 0, 50, 150 and 180. The last edge is
    // the table's width.
    g->colX.push_back(0);
    for (qreal w : ws)
        g->colX.push_back(g->colX.back() + w);
    g->width = g->colX.back();
    if (align == Align::Center)
        g->x0 = (width - g->width) / 2;
    else if (align == Align::Right)
        g->x0 = width - g->width;
    for (const TableRow &r : header) {
        g->header.push_back(layRow(r, g->colX, style, ctx));
        g->headerHeight += g->header.back().height;
    }
    g->rows.reserve(rows.size());
    g->prefix.reserve(rows.size() + 1);
    g->prefix.push_back(0);
    for (const TableRow &r : rows) {
        g->rows.push_back(layRow(r, g->colX, style, ctx));
        g->prefix.push_back(g->prefix.back() + g->rows.back().height);
    }
    g->carryOut = carryOut;
    g->carryIn = carryIn;
    // The carried rows are measured once, for the full number of rows, and every page reserves
    // that height. The functions therefore have to return rows equally high for any number they
    // are given.
    if (carryOut)
        g->carryOutHeight = layRow(carryOut(rows.size()), g->colX, style, ctx).height;
    if (carryIn)
        g->carryInHeight = layRow(carryIn(rows.size()), g->colX, style, ctx).height;
    auto t = std::make_shared<TableLaid>();
    t->g = g;
    t->from = 0;
    t->to = g->rows.size();
    t->withHeader = true;
    t->width = width;
    t->measure();
    return finish(t);
}

// Content-sized columns become fixed ones as wide as their widest cell
// that spans only them.
std::vector<Column> Table::measured(std::vector<Column> cols, LayoutContext &ctx) const
{
    const qreal pad = style.padding.left() + style.padding.right();
    for (size_t i = 0; i < cols.size(); ++i) {
        if (!cols[i].content)
            continue;
        qreal w = 0;
        for (const std::vector<TableRow> *rs : {&header, &rows}) {
            for (const TableRow &r : *rs) {
                size_t col = 0;
                for (const TableCell &c : r.cells) {
                    if (col == i && c.span == 1 && c.content)
                        w = std::max(w, c.content->naturalWidth(ctx));
                    // Counts the columns a cell takes, as layRow does, so that cells after a
                    // spanning one are matched with the right column.
                    col += size_t(std::max(1, c.span));
                    if (col > i)
                        break;
                }
            }
        }
        // Half a point of slack, then rounded up: content of 41.2 with paddings of 4 and 4 gives
        // 49.7 and so 50. The cell then has at least its natural width inside the padding and need
        // not wrap.
        cols[i].fixed = std::ceil(w + pad + 0.5);
        cols[i].content = false;
    }
    return cols;
}

qreal Table::naturalWidth(LayoutContext &ctx) const
{
    qreal w = 0;
    for (const Column &c : measured(columns, ctx)) {
        // A value larger than any page, so that callers that take the smaller of this and their
        // room end up with the whole room.
        if (c.flex > 0)
            return 1e6; // takes the room it is given
        w += c.fixed;
    }
    return w;
}

// ---------------------------------------------------------------- BarChart

namespace {
class BarChartLaid : public Laid {
public:
    std::vector<BarChart::Bar> bars;
    std::vector<qreal> xs;
    qreal colW = 0, barW = 0, radius = 0, gapAbove = 0, gapBelow = 0, topH = 0, bottomH = 0;
    TextStyle topStyle, bottomStyle;

    void paint(PaintContext &pc, QPointF at) const override
    {
        // The line the bars stand on, counted up from the bottom so that bars of different heights
        // share it.
        const qreal base = at.y() + height - bottomH - gapBelow;
        auto barAt = [&](size_t i) {
            return QRectF(at.x() + xs[i] + (colW - barW) / 2, base - bars[i].height, barW, bars[i].height);
        };
        // All the bars, then all the labels in their order: the labels sit
        // above and below the bars, and the painter leaves page space once.
        QPainter *p = pc.shapes();
        p->setPen(Qt::NoPen);
        for (size_t i = 0; i < bars.size(); ++i) {
            const QRectF bar = barAt(i);
            p->setBrush(bars[i].color);
            if (radius > 0)
                p->drawRoundedRect(bar, std::min(radius, barW / 2), std::min(radius, bars[i].height / 2));
            else
                p->drawRect(bar);
        }
        p->setBrush(Qt::NoBrush);
        for (size_t i = 0; i < bars.size(); ++i) {
            const qreal cx = at.x() + xs[i];
            // The label may be wider than its column, so it is centred in three columns' width:
            // with columns of 20 that runs from 20 left of the column to 40 right of its start,
            // and the middle is still the column's own.
            drawLine(pc, topStyle, bars[i].top, QPointF(cx - colW, barAt(i).top() - gapAbove - topH), colW * 3, Align::Center);
            drawLine(pc, bottomStyle, bars[i].bottom, QPointF(cx - colW, base + gapBelow), colW * 3, Align::Center);
        }
    }
};
} // namespace

LaidPtr BarChart::layout(qreal width, LayoutContext &ctx) const
{
    auto l = std::make_shared<BarChartLaid>();
    l->bars = bars;
    l->colW = columnWidth;
    l->barW = barWidth;
    const qreal n = qreal(bars.size());
    if (n * columnWidth > width && n > 0) { // too many columns: narrow them all alike
        // Ten columns of 40 in 300 give a factor of 0.75: the columns become 30 wide and the bars
        // shrink by the same share. Heights stay as they were.
        const qreal f = width / (n * columnWidth);
        l->colW *= f;
        l->barW *= f;
    }
    l->radius = radius;
    l->gapAbove = gapAbove;
    l->gapBelow = gapBelow;
    l->topStyle = topStyle;
    l->bottomStyle = bottomStyle;
    l->topH = lineHeight(ctx.fonts->get(topStyle));
    l->bottomH = lineHeight(ctx.fonts->get(bottomStyle));
    qreal maxBar = 0;
    for (const Bar &b : bars)
        maxBar = std::max(maxBar, b.height);
    l->xs = spreadOffsets(spread, std::vector<qreal>(bars.size(), l->colW), width, 0);
    l->width = width;
    // Room for the tallest bar, so the labels above the other bars, which sit closer to the base
    // line, stay within the height as well.
    l->height = l->topH + gapAbove + maxBar + gapBelow + l->bottomH;
    return finish(l);
}

qreal BarChart::naturalWidth(LayoutContext &) const { return columnWidth * qreal(bars.size()); }

// ---------------------------------------------------------------- Image

namespace {
class ImageLaid : public Laid {
public:
    QImage image;
    QByteArray svg;
    QRectF rect;
    void paint(PaintContext &pc, QPointF at) const override
    {
        const QRectF r = rect.translated(at);
        // SVG data comes before a pixel image when both are set.
        if (!svg.isEmpty()) {
            QSvgRenderer renderer(svg);
            renderer.render(pc.shapes(), r);
        } else if (!image.isNull()) {
            pc.shapes()->drawImage(r, image);
        }
    }
};
} // namespace

QSizeF Image::intrinsicSize() const
{
    if (!svg.isEmpty()) {
        QSvgRenderer r(svg);
        const QRectF vb = r.viewBoxF();
        // The view box gives the proportions of the drawing; the default size is used if there is
        // none.
        return vb.isEmpty() ? QSizeF(r.defaultSize()) : vb.size();
    }
    if (image.isNull())
        return {};
    // Pixels at 96 per inch, unless the file says otherwise.
    const qreal dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780;
    const qreal dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780;
    // Pixels to inches to points: 960 pixels at 3780 per metre are about 10 inches, or 720 points.
    return {image.width() * 72.0 / (dpmX * 0.0254), image.height() * 72.0 / (dpmY * 0.0254)};
}

LaidPtr Image::layout(qreal room, LayoutContext &) const
{
    const QSizeF in = intrinsicSize();
    qreal w = width, h = height;
    // A picture of unknown size counts as square, which also avoids a division by zero when one
    // side is derived from the other.
    const qreal aspect = (in.width() > 0 && in.height() > 0) ? in.height() / in.width() : 1;
    if (w <= 0 && h <= 0) {
        w = in.width();
        h = in.height();
    } else if (w <= 0) {
        w = h / aspect;
    } else if (h <= 0) {
        h = w * aspect;
    }
    // A picture too wide for the room is made smaller in both directions, so its proportions stay.
    if (w > room && w > 0) {
        h *= room / w;
        w = room;
    }
    auto l = std::make_shared<ImageLaid>();
    l->image = image;
    l->svg = svg;
    const qreal x = align == Align::Center ? (room - w) / 2 : align == Align::Right ? room - w : 0;
    l->rect = QRectF(x, 0, w, h);
    // Without `fit`, a given width and height stretch the picture. With it, a picture of 200 by
    // 100 in a space of 100 by 100 is scaled by 0.5 to 100 by 50 and put at the top left of that
    // space, while the block keeps the full height.
    if (fit && width > 0 && height > 0 && in.width() > 0 && in.height() > 0) {
        const qreal k = std::min(w / in.width(), h / in.height());
        l->rect = QRectF(x, 0, in.width() * k, in.height() * k);
    }
    l->width = room;
    l->height = h;
    return finish(l);
}

qreal Image::naturalWidth(LayoutContext &) const
{
    if (width > 0)
        return width;
    const QSizeF in = intrinsicSize();
    if (height > 0 && in.height() > 0)
        return height * in.width() / in.height();
    return in.width();
}

// ---------------------------------------------------------------- Barcode

namespace {

// The encoded symbol without a size of its own, so the same bars can be drawn at any width.
// `modules` is the symbol's width in its smallest units.
struct Bars {
    std::vector<std::pair<qreal, qreal>> spans; // x and width, as fractions of the symbol width
    int modules = 0;
};

// zint lives in a plug-in, loaded with the first barcode.
Bars encodeCode128(const QString &data)
{
    // Static, so the plug-in is loaded once and stays loaded for later barcodes.
    static documents::PluginLibrary zint("velatro_zint");
    VelatroCode128 encode = nullptr;
    try {
        encode = zint.function<VelatroCode128>(VELATRO_CODE128);
    } catch (const documents::MissingPlugin &e) {
        // Thrown again as the same type with a fuller message, because code128Problem tells a
        // missing plug-in from bad data by the type.
        throw documents::MissingPlugin(std::string("Codul de bare nu a putut fi generat: ") + e.what() + ".");
    }
    Bars out;
    // The lambda captures nothing so that it can be passed as a plain function pointer; the result
    // reaches it through the context argument instead.
    const auto bar = [](void *context, double x, double width) {
        static_cast<Bars *>(context)->spans.push_back({x, width});
    };
    const QByteArray utf8 = data.toUtf8();
    char error[256] = {};
    const int rc = encode(utf8.constData(), int(utf8.size()), bar, &out, &out.modules, error, sizeof error);
    // This code is reported without details; for the other failures the text the plug-in wrote
    // into the buffer is added.
    if (rc == 1)
        throw std::runtime_error("Codul de bare nu a putut fi generat.");
    if (rc != 0)
        throw std::runtime_error(QStringLiteral("Codul de bare nu a putut fi generat: %1").arg(QString::fromUtf8(error)).toStdString());
    return out;
}

class BarcodeLaid : public Laid {
public:
    Bars bars;
    QString data;
    qreal x = 0, codeW = 0, barH = 0, gap = 2;
    bool showText = true;
    TextStyle textStyle;
    void paint(PaintContext &pc, QPointF at) const override
    {
        QPainter *p = pc.shapes();
        p->setPen(Qt::NoPen);
        for (const auto &[fx, fw] : bars.spans)
            p->fillRect(QRectF(at.x() + x + fx * codeW, at.y(), fw * codeW, barH), Qt::black);
        if (showText)
            drawLine(pc, textStyle, data, QPointF(at.x() + x, at.y() + barH + gap), codeW, Align::Center);
    }
};

} // namespace

LaidPtr Barcode::layout(qreal room, LayoutContext &ctx) const
{
    auto l = std::make_shared<BarcodeLaid>();
    l->bars = encodeCode128(data);
    qreal fits = room;
    // The quiet zone is counted in modules on both sides. With a room of 120, 100 modules and a
    // zone of 10, the symbol may take 120 * 100 / 120 = 100.
    if (quietZone > 0 && l->bars.modules > 0)
        fits = room * l->bars.modules / (l->bars.modules + 2.0 * quietZone);
    // Without a set width a module is 0.75 points wide, so 100 modules take 75 unless the room is
    // less.
    l->codeW = std::min(fits, width > 0 ? width : l->bars.modules * 0.75);
    // The quiet zone at the final scale: 10 modules of 75 / 100 points are 7.5. Left and right
    // alignment keep it clear at their edge; a centred symbol has it on both sides through the
    // limit above.
    const qreal clear = quietZone > 0 && l->bars.modules > 0 ? quietZone * l->codeW / l->bars.modules : 0;
    l->x = align == Align::Center ? (room - l->codeW) / 2 : align == Align::Right ? room - l->codeW - clear : clear;
    const qreal textH = showText ? textGap + lineHeight(ctx.fonts->get(textStyle)) : 0;
    // A total height includes the text line, so the bars get what is left, but at least 1 point.
    l->barH = totalHeight > 0 ? std::max<qreal>(1, totalHeight - textH) : barHeight;
    l->gap = textGap;
    l->showText = showText;
    l->textStyle = textStyle;
    l->data = data;
    l->width = room;
    l->height = l->barH + textH;
    return finish(l);
}

QString code128Problem(const QString &data)
{
    // Tries the data by encoding it for real and returns the error text; an empty result means
    // that it can be encoded.
    try {
        encodeCode128(data);
    } catch (const documents::MissingPlugin &) {
        throw; // not the data's fault
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Without a set width the data is encoded just to learn its number of modules, so this can throw
// as layout does.
qreal Barcode::naturalWidth(LayoutContext &) const { return width > 0 ? width : encodeCode128(data).modules * 0.75; }

// ---------------------------------------------------------------- builders

std::shared_ptr<Paragraph> text(const QString &t, const TextStyle &s, Align align)
{
    auto p = std::make_shared<Paragraph>();
    p->runs.push_back({t, s});
    p->align = align;
    return p;
}

std::shared_ptr<Paragraph> rich(std::vector<Run> runs, Align align)
{
    auto p = std::make_shared<Paragraph>();
    p->runs = std::move(runs);
    p->align = align;
    return p;
}

std::shared_ptr<Stack> stack(std::vector<BlockPtr> children, qreal spacing, Cross cross)
{
    auto s = std::make_shared<Stack>();
    s->children = std::move(children);
    s->spacing = spacing;
    s->cross = cross;
    return s;
}

std::shared_ptr<Row> row(std::vector<Row::Item> items, Spread spread, VAlign valign)
{
    auto r = std::make_shared<Row>();
    r->items = std::move(items);
    r->spread = spread;
    r->valign = valign;
    return r;
}

std::shared_ptr<Box> box(BlockPtr child, const BoxStyle &style)
{
    auto b = std::make_shared<Box>();
    b->child = std::move(child);
    b->style = style;
    return b;
}

BlockPtr spacer(qreal height)
{
    auto s = std::make_shared<Spacer>();
    s->height = height;
    return s;
}

BlockPtr pageBreak() { return std::make_shared<PageBreak>(); }

BlockPtr rule(qreal thickness, const QColor &color)
{
    auto r = std::make_shared<Rule>();
    r->stroke = Stroke::solid(thickness, color);
    return r;
}

TableCell cell(const QString &t, const TextStyle &s, Align align)
{
    TableCell c;
    c.content = text(t, s, align);
    return c;
}

} // namespace pdf

// ---------------------------------------------------------------- FixedHeight

namespace pdf {

namespace {
// Two blocks in a space of given height, one at its top and one at its bottom. The height does not
// follow the contents, so tall ones can overlap or reach over the edges.
class FixedHeightLaid : public Laid {
public:
    LaidPtr top, bottom;
    void paint(PaintContext &pc, QPointF at) const override
    {
        if (top)
            top->paint(pc, at);
        if (bottom)
            bottom->paint(pc, QPointF(at.x(), at.y() + height - bottom->height));
    }
};
} // namespace

LaidPtr FixedHeight::layout(qreal width, LayoutContext &ctx) const
{
    auto l = std::make_shared<FixedHeightLaid>();
    if (top)
        l->top = top->layout(width, ctx);
    if (bottom)
        l->bottom = bottom->layout(width, ctx);
    l->width = width;
    l->height = height;
    // The lower block is placed from the full height, so the piece is marked to move whole.
    l->keepTogether = true;
    return finish(l);
}

qreal FixedHeight::naturalWidth(LayoutContext &ctx) const
{
    return std::max(top ? top->naturalWidth(ctx) : 0.0, bottom ? bottom->naturalWidth(ctx) : 0.0);
}

std::shared_ptr<Paragraph> capped(const QString &t, const TextStyle &style, int maxLines, Align align)
{
    auto p = text(t, style, align);
    p->maxLines = maxLines;
    return p;
}

} // namespace pdf

// ---------------------------------------------------------------- Layer, disc

namespace pdf {

namespace {
class LayerLaid : public Laid {
public:
    std::vector<std::pair<LaidPtr, QPointF>> parts;
    bool clip = true;
    void paint(PaintContext &pc, QPointF at) const override
    {
        // Text collected before this layer must not fall under its clip, so it is drawn first.
        // shapes() then brings the painter back to page space, and that is the state save()
        // records.
        pc.flushText();
        QPainter *p = pc.shapes();
        p->save();
        if (clip)
            p->setClipRect(QRectF(at, QSizeF(width, height)), Qt::IntersectClip);
        // Painted in the order of the items, each part's shapes over those of the parts before it.
        for (const auto &[l, off] : parts)
            l->paint(pc, at + off);
        // Text still pending belongs inside the clip; the painter then goes
        // back to page space as it was saved.
        pc.flushText();
        // restore() brings back the page-space transform, and this call sets scaled_ to match.
        // Otherwise the next text would be taken as already scaled and drawn at the enlarged size.
        pc.shapes();
        p->restore();
    }
};
} // namespace

LaidPtr Layer::layout(qreal room, LayoutContext &ctx) const
{
    auto l = std::make_shared<LayerLaid>();
    l->width = room;
    l->height = height;
    l->clip = clip;
    l->keepTogether = true;
    for (const Item &it : items) {
        if (!it.block)
            continue;
        qreal w = it.width;
        // Without a width the item reaches from its left to its right distance: in 200 with 20 and
        // 30 it is 150 wide.
        if (w <= 0)
            w = std::max<qreal>(1, room - it.left.value_or(0) - it.right.value_or(0));
        const LaidPtr laid = it.block->layout(w, ctx);
        // The left distance wins when both are given. With the right one alone, an item 50 wide
        // that stays 30 from the edge of 200 starts at 120.
        const qreal x = it.left ? *it.left : it.right ? room - *it.right - w : 0;
        // Laid out first, because an item fixed at the bottom needs its own height to find its
        // top; the top distance wins over the bottom one.
        const qreal y = it.top ? *it.top : it.bottom ? height - *it.bottom - laid->height : 0;
        l->parts.push_back({laid, QPointF(x, y)});
    }
    return finish(l);
}

std::shared_ptr<Box> disc(qreal diameter, const QColor &fill, BlockPtr child, const Gradient &gradient)
{
    BoxStyle s;
    s.fill = fill;
    s.gradient = gradient;
    s.width = diameter;
    // A minimum and not a fixed height: taller content stretches the circle into an upright box
    // with round ends.
    s.minHeight = diameter;
    s.radius = diameter / 2;
    s.valign = VAlign::Middle;
    auto b = box(std::move(child), s);
    // Split in two, each part would be rounded as a box of its own, so the disc is kept on one
    // page.
    b->keepTogether = true;
    return b;
}

} // namespace pdf
