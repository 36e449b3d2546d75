/*
 * Registers named icons as callbacks that stroke simple shapes on a grid of about 24 units with
 * the painter's current pen. The callbacks capture nothing and ignore the colour argument; the one
 * filled shape takes its colour from the pen.
 */
#include "modules/cadre/screens/cadre_icons.h"

#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace Cadre {

void addIcons()
{
    using Icons::line;
    using Icons::poly;
    Icons::add(QStringLiteral("chevron"), [](QPainter &p, const QColor &) { poly(p, {{9, 5}, {16, 12}, {9, 19}}); });
    Icons::add(QStringLiteral("bin"), [](QPainter &p, const QColor &) { Icons::drawBin(p); });
    Icons::add(QStringLiteral("pencil"), [](QPainter &p, const QColor &) { Icons::drawPencil(p); });
    Icons::add(QStringLiteral("plus"), [](QPainter &p, const QColor &) { Icons::drawPlus(p); });
    Icons::add(QStringLiteral("group"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(6, 4, 6, 6));
        p.drawEllipse(QRectF(14, 6, 5, 5));
        QPainterPath q;
        q.moveTo(2, 20);
        // Control points at y 12 lift the shoulders only to y 14 at mid-curve, which keeps them
        // below the head ending at y 10.
        q.cubicTo(2, 12, 16, 12, 16, 20);
        p.drawPath(q);
        QPainterPath r;
        r.moveTo(15, 14);
        r.cubicTo(19, 13, 22, 15, 22, 19);
        p.drawPath(r);
    });
    Icons::add(QStringLiteral("more"), [](QPainter &p, const QColor &) {
        // The dots need a filled brush; save and restore keep it from leaking into whatever is
        // painted next.
        p.save();
        p.setBrush(p.pen().color());
        for (int y : {6, 12, 18})
            p.drawEllipse(QPointF(12, y), 1.3, 1.3);
        p.restore();
    });
    Icons::add(QStringLiteral("forum"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(3, 4, 14, 10), 2, 2);
        poly(p, {{6, 14}, {6, 18}, {10, 14}});
        poly(p, {{19, 8}, {21, 8}, {21, 17}, {19, 17}, {19, 20}, {16, 17}, {11, 17}});
    });
    Icons::add(QStringLiteral("quiz"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        poly(p, {{7, 9}, {9, 11}, {12, 7}});
        line(p, 14, 9, 17, 9);
        poly(p, {{7, 15}, {9, 17}, {12, 13}});
        line(p, 14, 15, 17, 15);
    });
    Icons::add(QStringLiteral("refresh"), [](QPainter &p, const QColor &) {
        QPainterPath q;
        // Moves to the arc's start first, since arcTo would otherwise draw a line from the origin.
        // Angles run counterclockwise from three o'clock, so 60 plus 300 leaves the upper right
        // open for the arrowhead.
        q.arcMoveTo(QRectF(4, 4, 16, 16), 60);
        q.arcTo(QRectF(4, 4, 16, 16), 60, 300);
        p.drawPath(q);
        poly(p, {{17, 3}, {17, 7.5}, {12.5, 7.5}});
    });
}

} // namespace Cadre
