// Drawn on the 24 x 24 grid of the shared icon set.
#include "modules/foi_matricole/screens/fm_lista_icons.h"

#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace FmListaIcons {

// Registers eight line drawings under the names by which the screens ask for them; add() has to
// run before those names are looked up. Each entry is a callback that strokes with the pen already
// set on the painter. Only the drag handle uses the colour it is passed; the others ignore that
// argument.
void add()
{
    Icons::add(QStringLiteral("fmAdd"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
    Icons::add(QStringLiteral("fmEdit"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(15.5, 4.5), QPointF(19.5, 8.5), QPointF(9, 19)}));
        p.drawLine(QPointF(13, 7), QPointF(17, 11));
    });
    Icons::add(QStringLiteral("fmSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        p.drawLine(QPointF(15, 15), QPointF(20, 20));
    });
    Icons::add(QStringLiteral("fmRefresh"), [](QPainter &p, const QColor &) {
        QPainterPath a;
        // The arc runs counter-clockwise from 60 degrees through 300, so the gap lies between 0
        // and 60 degrees, at the upper right, with the arrowhead at its start. Without arcMoveTo
        // the path would begin with a line from the origin.
        a.arcMoveTo(QRectF(4.5, 4.5, 15, 15), 60);
        a.arcTo(QRectF(4.5, 4.5, 15, 15), 60, 300);
        p.drawPath(a);
        p.drawPolyline(QPolygonF({QPointF(15, 3.5), QPointF(16.5, 6), QPointF(13.5, 7.5)}));
    });
    Icons::add(QStringLiteral("fmDrag"), [](QPainter &p, const QColor &c) {
        // The pen strokes outlines only, so the dots need a brush in the icon colour to be solid.
        p.setBrush(c);
        for (double x : {9.0, 15.0})
            for (double y : {6.0, 12.0, 18.0})
                p.drawEllipse(QPointF(x, y), 1.2, 1.2);
    });
    Icons::add(QStringLiteral("fmList"), [](QPainter &p, const QColor &) {
        for (double y : {6.0, 12.0, 18.0}) {
            p.drawPoint(QPointF(4.5, y));
            p.drawLine(QPointF(8, y), QPointF(20, y));
        }
    });
    Icons::add(QStringLiteral("fmDatabase"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(5, 3, 14, 5));
        p.drawLine(QPointF(5, 5.5), QPointF(5, 18.5));
        p.drawLine(QPointF(19, 5.5), QPointF(19, 18.5));
        // Qt counts arc angles in sixteenths of a degree: starting at 180 and sweeping 180 draws
        // the lower half of the ellipse.
        p.drawArc(QRectF(5, 9.5, 14, 5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(5, 16, 14, 5), 180 * 16, 180 * 16);
    });
    Icons::add(QStringLiteral("fmSettings"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 12), 3, 3);
        for (int i = 0; i < 8; ++i) {
            // Save and restore keep the turns from adding up.
            p.save();
            p.translate(12, 12);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -6), QPointF(0, -9));
            p.restore();
        }
        p.drawEllipse(QPointF(12, 12), 6, 6);
    });
}

} // namespace FmListaIcons
