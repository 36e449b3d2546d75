// Plugs the scholarship screen into route "/burse" (Administrare → Burse
// școlare) and adds the magnifier its search fields show.
#include "screens/burse/burse_module.h"

#include "screens/burse/burse_screen.h"
#include "widgets/icons.h"
#include "widgets/module_host.h"

#include <QPainter>

namespace BurseModule {

void install(ModuleHost &host)
{
    Icons::add(QStringLiteral("burseSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    });
    host.addRoute(QStringLiteral("/burse"), [](AppContext &, const RouteMatch &) -> QWidget * { return new BurseScreen; });
}

} // namespace BurseModule
