// Layout and painting of the page-fitting blocks. A scaled block is drawn
// through the painter's view transform, which the engine's own drawing
// (always in world coordinates) leaves alone: the child paints as usual and
// comes out smaller.
#include "documents/pdf/pdf_fit.h"

#include <QPainter>

#include <algorithm>

namespace pdf {

namespace {

// Slack in points, so that heights which fill the room except for rounding still count as fitting.
constexpr qreal kEps = 0.01;

// Holds a child laid out at its design width; its own width and height are those of the room taken
// after scaling.
class ScaledLaid : public Laid {
public:
    LaidPtr child;
    qreal scale = 1;
    // Measured in page points, not in the child's scaled units, which is why paint divides it by
    // the scale together with the position.
    qreal dx = 0;
    void paint(PaintContext &pc, QPointF at) const override
    {
        if (scale >= 1 - 1e-9) {
            child->paint(pc, QPointF(at.x() + dx, at.y()));
            return;
        }
        // Text still pending belongs to the unscaled page, so it goes out before the view changes;
        // the child's own text is flushed in turn before the old view returns.
        pc.flushText();
        QPainter *p = pc.shapes();
        const bool wasEnabled = p->viewTransformEnabled();
        const QRect window = p->window();
        const QRect viewport = p->viewport();
        // The view rectangles are whole numbers: a large window keeps the
        // scale exact to a millionth.
        constexpr int kUnits = 1 << 20;
        const int scaled = std::max(1, qRound(kUnits * scale));
        // The scale after rounding, used below so that the position cancels exactly what the view
        // applies: at 0.5, a child due at x = 100 is painted at 200 and lands on 100.
        const qreal s = qreal(scaled) / kUnits;
        p->setWindow(0, 0, kUnits, kUnits);
        p->setViewport(0, 0, scaled, scaled);
        child->paint(pc, QPointF((at.x() + dx) / s, at.y() / s));
        pc.flushText();
        p->setWindow(window);
        p->setViewport(viewport);
        // Restored last, because setWindow and setViewport each switch the view transform on.
        p->setViewTransformEnabled(wasEnabled);
    }
};

class FootLaid : public Laid {
public:
    LaidPtr body, foot;
    LaidPtr column; // the two as a plain column, for a page that cannot hold them whole
    bool middle = false;
    void paint(PaintContext &pc, QPointF at) const override
    {
        body->paint(pc, at);
        // With a height of 700, a body of 200 and a foot of 50, 450 is free: the foot starts at
        // 650, or at 425 when `middle` is set.
        const qreal free = height - body->height - foot->height;
        foot->paint(pc, QPointF(at.x(), at.y() + (middle ? body->height + free / 2 : height - foot->height)));
    }
    qreal minHead() const override { return column->minHead(); }

protected:
    bool splittable() const override { return true; }
    Split doSplit(qreal avail, bool atTop) const override
    {
        // The piece becomes as tall as the room left, which moves the foot to the bottom edge. The
        // height is changed on a copy, as the laid block may be shared.
        if (body->height + foot->height <= avail + kEps) {
            auto h = std::make_shared<FootLaid>(*this);
            h->height = avail;
            return {h, nullptr};
        }
        return column->split(avail, atTop);
    }
};

} // namespace

LaidPtr ScaleDown::layout(qreal width, LayoutContext &ctx) const
{
    const qreal design = designWidth > 0 ? designWidth : width;
    auto l = std::make_shared<ScaledLaid>();
    // A missing child becomes an empty stack, so painting needs no null check.
    l->child = child ? child->layout(design, ctx) : stack({})->layout(design, ctx);
    qreal s = 1;
    if (design > width && design > 0)
        s = width / design;
    const qreal room = maxHeight > 0 ? maxHeight : ctx.pageRoom;
    // Replaces the width's scale instead of multiplying it, since the child's height is unscaled.
    // A design width of 800 in 400 gives 0.5; a child 1000 tall in a room of 250 then lowers it to
    // 0.25.
    if (room > 0 && l->child->height * s > room)
        s = room / l->child->height;
    l->scale = s;
    l->width = width;
    l->height = l->child->height * s;
    const qreal free = std::max<qreal>(0, width - design * s);
    l->dx = align == Align::Center ? free / 2 : (align == Align::Right ? free : 0);
    l->keepTogether = true;
    return finish(l);
}

qreal ScaleDown::naturalWidth(LayoutContext &ctx) const
{
    return designWidth > 0 ? designWidth : (child ? child->naturalWidth(ctx) : 0);
}

LaidPtr FootOfPage::layout(qreal width, LayoutContext &ctx) const
{
    BlockPtr b = body ? body : stack({});
    BlockPtr f = foot ? foot : stack({});
    LaidPtr column = stack({b, f})->layout(width, ctx);
    // Without a known page height, or with content that fills a page by itself, there is no room
    // to spread and the plain column serves.
    if (ctx.pageRoom <= 0 || column->height >= ctx.pageRoom)
        return column;
    auto l = std::make_shared<FootLaid>();
    l->body = b->layout(width, ctx);
    l->foot = f->layout(width, ctx);
    l->column = column;
    l->middle = middle;
    l->width = width;
    l->height = ctx.pageRoom; // all of a page; what stands above takes its share at the split
    return finish(l);
}

qreal FootOfPage::naturalWidth(LayoutContext &ctx) const
{
    return std::max(body ? body->naturalWidth(ctx) : 0.0, foot ? foot->naturalWidth(ctx) : 0.0);
}

BlockPtr charBoxes(const CharBoxes &boxes)
{
    std::vector<Row::Item> items;
    if (!boxes.label.isEmpty())
        items.push_back({text(boxes.label, boxes.labelStyle), 0, 0});
    BoxStyle st;
    st.border = boxes.border;
    st.minHeight = boxes.boxSize.height();
    st.valign = VAlign::Middle;
    for (int i = 0; i < boxes.count; ++i) {
        // Text "AB" with a count of 3 gives A, B and an empty box.
        QString ch = i < boxes.text.size() ? QString(boxes.text.at(i)) : QString();
        if (boxes.blankAsEmpty)
            ch = ch.trimmed();
        items.push_back({box(text(ch, boxes.charStyle, Align::Center), st), 0, boxes.boxSize.width()});
    }
    return row(std::move(items), Spread::Start, VAlign::Middle);
}

std::shared_ptr<ScaleDown> scaleDown(BlockPtr child, qreal designWidth, qreal maxHeight)
{
    auto b = std::make_shared<ScaleDown>();
    b->child = std::move(child);
    b->designWidth = designWidth;
    b->maxHeight = maxHeight;
    return b;
}

std::shared_ptr<FootOfPage> footOfPage(BlockPtr body, BlockPtr foot)
{
    auto b = std::make_shared<FootOfPage>();
    b->body = std::move(body);
    b->foot = std::move(foot);
    return b;
}

} // namespace pdf
