/*
 * Places items at their size hints in rows, starting a new row when the next item would pass the
 * right edge. One routine, doLayout(), both measures the height for a width and positions the
 * items, so the two results follow the same wrapping.
 */
#include "ui/widgets/flow_layout.h"

FlowLayout::FlowLayout(QWidget *parent, int spacing)
    : QLayout(parent)
    , m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *i = takeAt(0))
        delete i;
}

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *FlowLayout::takeAt(int i) { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }

QSize FlowLayout::minimumSize() const
{
    QSize s;
    for (QLayoutItem *i : m_items)
        s = s.expandedTo(i->minimumSize());
    return s;
}

void FlowLayout::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    doLayout(r, false);
}

int FlowLayout::doLayout(const QRect &r, bool testOnly) const
{
    int x = r.x();
    int y = r.y();
    int lineHeight = 0;
    for (QLayoutItem *i : m_items) {
        const QSize hint = i->sizeHint();
        // QRect::right() is x + width - 1, hence the + 1. In a width of 100 with a gap of 8, items
        // 60 and 40 wide wrap, since 68 + 40 is 108. A lineHeight of 0 means that the row is still
        // empty, so an item wider than the row stays there.
        if (x + hint.width() > r.right() + 1 && lineHeight > 0) {
            x = r.x();
            y += lineHeight + m_gap;
            lineHeight = 0;
        }
        if (!testOnly)
            i->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_gap;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - r.y();
}
