// Plugs the printed class catalogues into route "/cataloage" (Administrare →
// Generare Cataloage).
#include "modules/cataloage/screens/cataloage_module.h"

#include "modules/cataloage/screens/cataloage_screen.h"
#include "ui/module_host.h"

namespace Cataloage {

void install(ModuleHost &host)
{
    host.addRoute(CataloageScreen::route,
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CataloageScreen(ctx); });
}

} // namespace Cataloage
