// Plugs the catalogue administration in: its home route and "Contul meu".
#include "modules/administrare/screens/administrare_module.h"

#include "modules/administrare/screens/admin_common.h"
#include "modules/administrare/screens/administrare_catalog_screen.h"
#include "modules/administrare/screens/parole_acces_screen.h"
#include "ui/module_host.h"

namespace Administrare {

// Registers a factory for each path. The account button of the catalogue bar pushes
// "/parole-acces" by its text, so the two spellings must stay equal.
void install(ModuleHost &host)
{
    // Runs before the routes exist, so it is done before either factory can be called.
    Admin::addIcons();
    host.addRoute(QStringLiteral("/administrare-catalog"),
                  [](AppContext &ctx, const RouteMatch &) { return new AdministrareCatalogScreen(ctx); });
    host.addRoute(QStringLiteral("/parole-acces"),
                  [](AppContext &ctx, const RouteMatch &) { return new ParoleAccesScreen(ctx); });
}

} // namespace Administrare
