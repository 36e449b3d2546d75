// Plugs the scholarship screen into route "/burse" (Administrare → Burse
// școlare) and adds the line icons only it draws.
#include "modules/burse/screens/burse_module.h"

#include "modules/burse/screens/burse_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"

#include <QPainter>

namespace Burse {

// Registers the four icons by name, then the route. The drawing functions ignore the colour handed
// to them and set no pen, so the strokes come out in whatever pen the painter already holds.
void install(ModuleHost &host)
{
    // Lens of radius 6 around (10, 10); the handle starts 4.5 right and 4.5 down of that centre,
    // about 6.4 away, just past the rim.
    Icons::add(QStringLiteral("burseSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    });
    Icons::add(QStringLiteral("bursePlus"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
    Icons::add(QStringLiteral("burseEdit"), [](QPainter &p, const QColor &) {
        // The first point is repeated last, since a polyline does not close itself.
        p.drawPolyline(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19), QPointF(4, 20)}));
        p.drawLine(QPointF(14, 6), QPointF(18, 10));
    });
    Icons::add(QStringLiteral("burseBin"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
    });
    host.addRoute(QStringLiteral("/burse"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new BurseScreen(ctx); });
}

} // namespace Burse
