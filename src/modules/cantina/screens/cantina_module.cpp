// Plugs the canteen in: the hub's route and the screens of its entries.
#include "modules/cantina/screens/cantina_module.h"

#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_hub_screen.h"
#include "modules/cantina/screens/cantina_propuneri_screen.h"
#include "modules/cantina/screens/cantina_rapoarte_screen.h"
#include "ui/module_host.h"

namespace Cantina {

void install(ModuleHost &host)
{
    addIcons();
    const QString base = hubRoute;
    host.addRoute(base, [](AppContext &ctx, const RouteMatch &) { return new CantinaHubScreen(ctx); });
    // The entries whose screens come later open the placeholder until then.
    host.addSubScreen(base, QStringLiteral("clienti"), QStringLiteral("Clienți"));
    host.addSubScreen(base, QStringLiteral("facturi"), QStringLiteral("Facturi & e-Factura"));
    host.addSubScreen(base, QStringLiteral("casa"), QStringLiteral("Încasări & registru casă"));
    host.addSubScreen(base, QStringLiteral("meniu"), QStringLiteral("Meniu & avizier"));
    host.addSubScreen(base, QStringLiteral("rapoarte"), QStringLiteral("Rapoarte"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaRapoarteScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("propuneri"), QStringLiteral("Propuneri & observații"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaPropuneriScreen(ctx); });
}

} // namespace Cantina
