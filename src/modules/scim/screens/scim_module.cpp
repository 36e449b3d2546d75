// Plugs the internal-control template library into route "/scim" (main
// menu → Modul SCIM) and adds the line icons of its departments and
// document types, drawn here.
#include "modules/scim/screens/scim_module.h"

#include "modules/scim/screens/scim_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace Scim {

namespace {

// Draws an open tick through three points: down from `a` to the corner `b`, then up to `c`.
void check(QPainter &p, QPointF a, QPointF b, QPointF c) { p.drawPolyline(QPolygonF({a, b, c})); }

// A polyline doesn't close itself, so the first point is repeated at the end. It also never fills,
// which keeps the shape an outline whatever brush is set. Shared by the plain folder and the
// folder with a tick.
void folder(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(3, 19), QPointF(3, 5), QPointF(9, 5), QPointF(11, 7), QPointF(21, 7),
                              QPointF(21, 19), QPointF(3, 19)}));
}

// The step from (14, 3) to (19, 8) is the cut corner of the sheet. The outline is closed in the
// same way as in folder().
void page(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(14, 3), QPointF(19, 8), QPointF(19, 21), QPointF(6, 21), QPointF(6, 3)}));
}

} // namespace

// Must run before the lists are painted, since tipIcon(), iconFor() and the delegates refer to
// these icons by name. The drawers ignore the colour argument and set neither pen nor brush, so
// strokes use what the painter already carries. Coordinates grow to the right and downwards, with
// (12, 12) as the middle of most shapes.
void install(ModuleHost &host)
{
    Icons::add(QStringLiteral("scimTaskAlt"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        check(p, {8, 12}, {11, 15}, {16, 9});
    });
    Icons::add(QStringLiteral("scimRuleFolder"), [](QPainter &p, const QColor &) {
        folder(p);
        check(p, {8, 13}, {11, 16}, {16, 10});
    });
    Icons::add(QStringLiteral("scimGavel"), [](QPainter &p, const QColor &) {
        // The head is drawn level around the origin, then moved to (11, 9) and tilted 45 degrees.
        // The restore is needed before the handle and base, whose points are in untilted
        // coordinates.
        p.save();
        p.translate(11, 9);
        p.rotate(-45);
        p.drawRect(QRectF(-5, -2.5, 10, 5));
        p.restore();
        p.drawLine(QPointF(12, 11), QPointF(19, 18));
        p.drawLine(QPointF(4, 21), QPointF(14, 21));
    });
    Icons::add(QStringLiteral("scimVote"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(4, 12, 16, 9));
        // The slip's outline is left open at the bottom, where its ends meet the top edge of the
        // box at y = 12.
        p.drawPolyline(QPolygonF({QPointF(8, 12), QPointF(8, 4), QPointF(16, 4), QPointF(16, 12)}));
        check(p, {10, 8}, {11.5, 9.5}, {14, 6.5});
    });
    Icons::add(QStringLiteral("scimEditNote"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(3, 6), QPointF(15, 6));
        p.drawLine(QPointF(3, 11), QPointF(15, 11));
        p.drawLine(QPointF(3, 16), QPointF(9, 16));
        p.drawPolyline(QPolygonF({QPointF(12, 21), QPointF(12.5, 18), QPointF(19, 11.5), QPointF(21.5, 14),
                                  QPointF(15, 20.5), QPointF(12, 21)}));
    });
    Icons::add(QStringLiteral("scimStar"), [](QPainter &p, const QColor &) {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between radius 9 for the tips and 4 for the
            // notches. The angle starts at -90 degrees because y grows downwards: point 0 is the
            // top tip at (12, 3.5), and point 5 the lowest notch at (12, 16.5).
            const double r = i % 2 ? 4 : 9, a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(12 + r * std::cos(a), 12.5 + r * std::sin(a));
        }
        // Repeats the first tip to close the outline.
        star << star.first();
        p.drawPolyline(star);
    });
    Icons::add(QStringLiteral("scimBarChart"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(6, 20), QPointF(6, 11));
        p.drawLine(QPointF(12, 20), QPointF(12, 4));
        p.drawLine(QPointF(18, 20), QPointF(18, 14));
    });
    Icons::add(QStringLiteral("scimArticle"), [](QPainter &p, const QColor &) {
        page(p);
        p.drawLine(QPointF(9, 11), QPointF(16, 11));
        p.drawLine(QPointF(9, 15), QPointF(16, 15));
    });
    Icons::add(QStringLiteral("scimDashboard"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 3, 8, 10));
        p.drawRect(QRectF(13, 3, 8, 6));
        p.drawRect(QRectF(3, 15, 8, 6));
        p.drawRect(QRectF(13, 11, 8, 10));
    });
    Icons::add(QStringLiteral("scimBank"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(12, 3), QPointF(21, 9), QPointF(3, 9)}));
        // Four columns at equal steps of 4, set between the roof, which ends at y = 9, and the
        // base line at y = 20.
        for (double x : {6.0, 10.0, 14.0, 18.0})
            p.drawLine(QPointF(x, 11), QPointF(x, 17));
        p.drawLine(QPointF(3, 20), QPointF(21, 20));
    });
    Icons::add(QStringLiteral("scimCart"), [](QPainter &p, const QColor &) {
        // One stroke makes handle and basket: it enters at the upper left, runs down to the floor
        // at y = 15, up the right side, and returns along the rim to meet the handle's slope near
        // (6, 7).
        p.drawPolyline(QPolygonF({QPointF(2, 4), QPointF(5, 4), QPointF(8, 15), QPointF(19, 15), QPointF(21, 7), QPointF(6, 7)}));
        p.drawEllipse(QPointF(9, 19), 1.5, 1.5);
        p.drawEllipse(QPointF(18, 19), 1.5, 1.5);
    });
    Icons::add(QStringLiteral("scimEngineering"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 10), 4, 4);
        p.drawLine(QPointF(6, 7), QPointF(18, 7));
        // Only the upper half of the ellipse is drawn, from (20, 21) over the top at y = 15 to (4,
        // 21), which gives the shoulders below the head.
        p.drawArc(QRectF(4, 15, 16, 12), 0, 180 * 16);
    });
    Icons::add(QStringLiteral("scimFolderOutline"), [](QPainter &p, const QColor &) { folder(p); });
    Icons::add(QStringLiteral("scimSubdir"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(6, 4), QPointF(6, 15), QPointF(19, 15)}));
        p.drawPolyline(QPolygonF({QPointF(15, 11), QPointF(19, 15), QPointF(15, 19)}));
    });
    Icons::add(QStringLiteral("scimSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        // The handle starts just outside the lens: on the diagonal, a circle of radius 6 around
        // (10, 10) ends near 14.2.
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    });
    Icons::add(QStringLiteral("scimSearchOff"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        // The same magnifier as "scimSearch", crossed out by a full diagonal. The lens and handle
        // are repeated, so a change to one icon needs the same change in the other.
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
    Icons::add(QStringLiteral("scimInbox"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 4, 18, 16));
        // The line across the box dips from y = 14 to 17 in the middle, which forms the tray.
        p.drawPolyline(QPolygonF({QPointF(3, 14), QPointF(8, 14), QPointF(9.5, 17), QPointF(14.5, 17), QPointF(16, 14),
                                  QPointF(21, 14)}));
    });
    Icons::add(QStringLiteral("scimOpen"), [](QPainter &p, const QColor &) {
        // The frame is left open at its upper right corner, between (11, 4) and (20, 13), to make
        // room for the arrow that leaves through it.
        p.drawPolyline(QPolygonF({QPointF(11, 4), QPointF(4, 4), QPointF(4, 20), QPointF(20, 20), QPointF(20, 13)}));
        p.drawPolyline(QPolygonF({QPointF(14, 4), QPointF(20, 4), QPointF(20, 10)}));
        p.drawLine(QPointF(20, 4), QPointF(11, 13));
    });
    Icons::add(QStringLiteral("scimChevron"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(15, 12), QPointF(9, 18)}));
    });
    // The factory builds a new screen each time it is called and passes it the application
    // context; the route match is not used. The return type is spelled out so that the lambda
    // yields a QWidget pointer and not a ScimScreen pointer.
    host.addRoute(ScimScreen::route, [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new ScimScreen(ctx); });
}

} // namespace Scim
