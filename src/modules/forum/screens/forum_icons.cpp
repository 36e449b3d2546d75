// Drawers of the forum's own line icons, on the kit's 24 x 24 grid.
#include "modules/forum/screens/forum_icons.h"

#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace Forum {

namespace {
// Draws the forum's line icons with plain QPainter strokes, choosing the shape by name. addIcons
// registers one drawer per name with Icons, and each drawer calls drawOwn with its own name. A
// name that matches no branch draws nothing, so a new icon needs both a branch here and an entry
// in the list in addIcons.
void drawOwn(QPainter &p, const QString &n)
{
    auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
    auto poly = [&](std::initializer_list<QPointF> pts) { p.drawPolyline(QPolygonF(QList<QPointF>(pts))); };
    if (n == QLatin1String("pin") || n == QLatin1String("pinOff")) {
        poly({{9, 3}, {15, 3}});
        poly({{10, 3}, {10, 9}, {7, 13}, {17, 13}, {14, 9}, {14, 3}});
        line(12, 13, 12, 21);
        if (n == QLatin1String("pinOff"))
            line(4, 4, 20, 20);
    } else if (n == QLatin1String("lock") || n == QLatin1String("lockOpen")) {
        p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
        QPainterPath q;
        q.moveTo(8, 11);
        q.lineTo(8, 7.5);
        q.cubicTo(8, 2.5, 16, 2.5, 16, 7.5);
        // The closed lock's shackle comes down to the body's top edge at y = 11; the open one ends
        // at 7.5 and leaves a gap on the right.
        if (n == QLatin1String("lock"))
            q.lineTo(16, 11);
        p.drawPath(q);
        p.drawPoint(QPointF(12, 16));
    } else if (n == QLatin1String("image") || n == QLatin1String("brokenImage")) {
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        if (n == QLatin1String("image")) {
            poly({{4, 18}, {9, 12}, {13, 16}, {16, 13}, {20, 17}});
            p.drawEllipse(QRectF(14, 7, 3, 3));
        } else {
            poly({{3, 13}, {8, 10}, {11, 14}, {15, 9}, {21, 12}});
        }
    } else if (n == QLatin1String("personAdd")) {
        // The head spans x from 5 to 12 and the shoulders 2 to 15, so both are centred on 8.5,
        // leaving the right side for the plus sign.
        p.drawEllipse(QRectF(5, 4, 7, 7));
        QPainterPath q;
        q.moveTo(2, 20);
        q.cubicTo(2, 13, 15, 13, 15, 20);
        p.drawPath(q);
        line(19, 8, 19, 14);
        line(16, 11, 22, 11);
    } else if (n == QLatin1String("bubble")) {
        // The last point repeats the first, because a polyline does not close itself.
        poly({{4, 5}, {20, 5}, {20, 16}, {10, 16}, {6, 20}, {6, 16}, {4, 16}, {4, 5}});
    } else if (n == QLatin1String("enlarge")) {
        poly({{14, 4}, {20, 4}, {20, 10}});
        line(20, 4, 13, 11);
        poly({{10, 20}, {4, 20}, {4, 14}});
        line(4, 20, 11, 13);
    }
}
} // namespace

void addIcons()
{
    for (const char *n : {"pin", "pinOff", "lock", "lockOpen", "image", "brokenImage", "personAdd", "bubble", "enlarge"}) {
        const QString name = QString::fromLatin1(n);
        // The name is captured by value because the drawer is called after the loop has moved on.
        // The colour argument is ignored, so the strokes use the pen already set on the painter.
        Icons::add(name, [name](QPainter &p, const QColor &) { drawOwn(p, name); });
    }
}

} // namespace Forum
