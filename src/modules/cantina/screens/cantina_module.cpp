// Plugs the canteen in: the hub's route and the screens of its entries.
#include "modules/cantina/screens/cantina_module.h"

#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_factura_form_screen.h"
#include "modules/cantina/screens/cantina_facturi_screen.h"
#include "modules/cantina/screens/cantina_hub_screen.h"
#include "modules/cantina/screens/cantina_pickers.h"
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
    addFacturaIcons();
    host.addSubScreen(base, QStringLiteral("facturi"), QStringLiteral("Facturi & e-Factura"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaFacturiScreen(ctx); });
    // Opened from the list with the invoice's id, without one for a new invoice.
    host.addSubScreen(base, QStringLiteral("factura"), QStringLiteral("Factură"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          const std::optional<qlonglong> id = m.extra<qlonglong>(QStringLiteral("id_factura"));
                          return new CantinaFacturaFormScreen(ctx, id ? std::optional<qint64>(*id) : std::nullopt);
                      });
    // The list's title bar leads here; placeholders until their screens exist.
    host.addSubScreen(base, QStringLiteral("produse"), QStringLiteral("Produse de vânzare"));
    host.addSubScreen(base, QStringLiteral("setari"), QStringLiteral("Setări furnizor"));
    host.addSubScreen(base, QStringLiteral("casa"), QStringLiteral("Încasări & registru casă"));
    host.addSubScreen(base, QStringLiteral("meniu"), QStringLiteral("Meniu & avizier"));
    host.addSubScreen(base, QStringLiteral("rapoarte"), QStringLiteral("Rapoarte"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaRapoarteScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("propuneri"), QStringLiteral("Propuneri & observații"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaPropuneriScreen(ctx); });
}

} // namespace Cantina
