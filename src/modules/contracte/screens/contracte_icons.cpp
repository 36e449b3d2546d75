/*
 * Adds named painting functions to the shared icon registry, where the contracts screens look them
 * up by the same strings. Each function strokes its shape with the pen the painter arrives with,
 * in coordinates between 3 and 21 on both axes, centred around 12. A new icon should keep to that
 * range to match the others in size and weight.
 */
#include "modules/contracte/screens/contracte_icons.h"

#include "ui/icons.h"

#include <QPainter>
#include <QPolygonF>

namespace Contracte {

void addIcons()
{
    Icons::add(QStringLiteral("ctrDelete"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
    });
    Icons::add(QStringLiteral("ctrRefresh"), [](QPainter &p, const QColor &) {
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. The arc
        // starts at 30° and sweeps 300°, ending at 330°, which leaves a 60° gap on the right; the
        // arrowhead below sits at the 30° end.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(19.5, 7), QPointF(14.5, 9)}));
    });
    Icons::add(QStringLiteral("ctrPlus"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
    Icons::add(QStringLiteral("ctrPen"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19)}));
        // Both ends lie on the long edges of the outline: x + y is 20 on one edge (13.5 + 6.5) and
        // 28 on the other (17.5 + 10.5).
        p.drawLine(QPointF(13.5, 6.5), QPointF(17.5, 10.5));
    });
    Icons::add(QStringLiteral("ctrCategory"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(17, 11), QPointF(7, 11)}));
        p.drawEllipse(QPointF(17, 17), 3.5, 3.5);
        p.drawRect(QRectF(3.5, 13.5, 7, 7));
    });
    Icons::add(QStringLiteral("ctrSwap"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 8), QPointF(19, 8));
        p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(19, 8), QPointF(15, 12)}));
        // The lower arrow is the upper one turned half way round the point (12, 12): (4, 8)
        // becomes (20, 16).
        p.drawLine(QPointF(5, 16), QPointF(20, 16));
        p.drawPolyline(QPolygonF({QPointF(9, 12), QPointF(5, 16), QPointF(9, 20)}));
    });
    Icons::add(QStringLiteral("ctrClear"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
    });
    Icons::add(QStringLiteral("ctrArrowUp"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 19), QPointF(12, 5));
        p.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(12, 5), QPointF(18, 11)}));
    });
    Icons::add(QStringLiteral("ctrMore"), [](QPainter &p, const QColor &c) {
        // The only icon here that uses the colour argument: without a brush the dots would be
        // small rings.
        p.setBrush(c);
        for (const qreal y : {5.0, 12.0, 19.0})
            p.drawEllipse(QPointF(12, y), 1.6, 1.6);
    });
    Icons::add(QStringLiteral("ctrSeal"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 10), 6, 6);
        p.drawPolyline(QPolygonF({QPointF(8, 15), QPointF(7, 21), QPointF(12, 19), QPointF(17, 21), QPointF(16, 15)}));
        p.drawPolyline(QPolygonF({QPointF(9.5, 10), QPointF(11.5, 12), QPointF(14.5, 8.5)}));
    });
}

} // namespace Contracte
