// Plugs the canteen in: the hub's route and the screens of its entries.
#include "modules/cantina/screens/cantina_module.h"

#include "core/json/json_read.h"
#include "modules/cantina/screens/cantina_casa_lista.h"
#include "modules/cantina/screens/cantina_casa_screen.h"
#include "modules/cantina/screens/cantina_client_form_screen.h"
#include "modules/cantina/screens/cantina_clienti_screen.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_componenta_preturi_screen.h"
#include "modules/cantina/screens/cantina_factura_form_screen.h"
#include "modules/cantina/screens/cantina_facturi_screen.h"
#include "modules/cantina/screens/cantina_hub_screen.h"
#include "modules/cantina/screens/cantina_incasare_form.h"
#include "modules/cantina/screens/cantina_meniu_form_screen.h"
#include "modules/cantina/screens/cantina_meniu_lista.h"
#include "modules/cantina/screens/cantina_meniu_screen.h"
#include "modules/cantina/screens/cantina_pickers.h"
#include "modules/cantina/screens/cantina_produse_screen.h"
#include "modules/cantina/screens/cantina_propuneri_screen.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "modules/cantina/screens/cantina_rapoarte_screen.h"
#include "modules/cantina/screens/cantina_setari_screen.h"
#include "ui/module_host.h"

namespace Cantina {

// Registers the hub and its sub-screens with the host. It hands over factories and builds no
// screen itself; the context and the route's extras reach a factory when the host calls it. A
// factory that finds its extras unusable returns nullptr. The key strings are what pushScreen()
// callers use, as the menus list does with "meniu_form", so a key must be renamed on both sides.
void install(ModuleHost &host)
{
    addIcons();
    addNomenclatorIcons();
    // Every sub-screen hangs on this one route, the same constant the menus list passes to
    // pushScreen().
    const QString base = hubRoute;
    host.addRoute(base, [](AppContext &ctx, const RouteMatch &) { return new CantinaHubScreen(ctx); });
    // The hub's entries and the screens they lead to.
    host.addSubScreen(base, QStringLiteral("clienti"), QStringLiteral("Clienți"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaClientiScreen(ctx); });
    // The payer form: the record the list passed (as JSON text), none for a new payer.
    host.addSubScreen(base, QStringLiteral("client"), QStringLiteral("Client"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        // Three cases: no "client" entry leaves this empty, for a new payer; text holding a JSON
        // object fills it; other text refuses the screen. So "{}" opens the form on an empty
        // record, while "[]" parses but gives no screen.
        std::optional<boost::json::object> client;
        if (const std::optional<QString> text = m.extra<QString>(QStringLiteral("client"))) {
            const std::optional<boost::json::value> v = jr::parse(text->toUtf8());
            // Text that does not read must not fall through to the form, which would take a
            // damaged record for a new payer.
            if (!v || !v->is_object())
                return nullptr;
            // Copied out of `v`, which ends with this block; the copy is then moved into the form.
            client = v->as_object();
        }
        return new CantinaClientFormScreen(ctx, std::move(client));
    });
    // These drawings serve more than the invoices: the menus list paints its delete button with
    // "cantinaDelete", which is added by this call.
    addFacturaIcons();
    host.addSubScreen(base, QStringLiteral("facturi"), QStringLiteral("Facturi & e-Factura"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaFacturiScreen(ctx); });
    // Opened from the list with the invoice's id, without one for a new invoice.
    host.addSubScreen(base, QStringLiteral("factura"), QStringLiteral("Factură"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        // The entry must be stored as a qlonglong under this key. The test below is for presence
        // and not for value, so an id of 0 still counts as an existing invoice.
        const std::optional<qlonglong> id = m.extra<qlonglong>(QStringLiteral("id_factura"));
        return new CantinaFacturaFormScreen(ctx, id ? std::optional<qint64>(*id) : std::nullopt);
    });
    // Opened from the invoice list's title bar.
    host.addSubScreen(base, QStringLiteral("produse"), QStringLiteral("Produse de vânzare"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaProduseScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("setari"), QStringLiteral("Setări furnizor & serii"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaSetariScreen(ctx); });
    Cantina::addCasaIcons();
    host.addSubScreen(base, QStringLiteral("casa"), QStringLiteral("Încasări & registru casă"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaCasaScreen(ctx); });
    // A collection's form: the record the list passed (as JSON text), none for a new one.
    host.addSubScreen(base, QStringLiteral("incasare"), QStringLiteral("Încasare"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // Read like the payer's record above: absent means a new collection, a
                          // JSON object is edited.
                          std::optional<boost::json::object> incasare;
                          if (const std::optional<QString> text = m.extra<QString>(QStringLiteral("incasare"))) {
                              const std::optional<boost::json::value> v = jr::parse(text->toUtf8());
                              // The parse result is tested before is_object(), since an empty
                              // optional must not be dereferenced.
                              if (!v || !v->is_object())
                                  return nullptr;
                              incasare = v->as_object();
                          }
                          return new CantinaIncasareForm(ctx, std::move(incasare));
                      });
    // The icons are added before the factories of the menu screens are registered, so they exist
    // by the time one of those screens is built.
    addMeniuIcons();
    host.addSubScreen(base, QStringLiteral("meniu"), QStringLiteral("Meniu & avizier"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaMeniuScreen(ctx); });
    // The menu editor, with the menu's id (none for a new menu).
    host.addSubScreen(base, QStringLiteral("meniu_form"), QStringLiteral("Meniu"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // The menus list writes this entry in _form() and leaves it out for a
                          // new menu. Key and type must match what is written there.
                          const std::optional<qlonglong> id = m.extra<qlonglong>(QStringLiteral("id_meniu"));
                          return new CantinaMeniuForm(ctx, id ? std::optional<qint64>(*id) : std::nullopt);
                      });
    // A component's price history, opened from the editor's catalogue.
    host.addSubScreen(base, QStringLiteral("componenta_preturi"), QStringLiteral("Istoric preț"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // Unlike the invoice and the menu editor, this screen has no "new" case,
                          // so the id is required.
                          const std::optional<qlonglong> id = m.extra<qlonglong>(QStringLiteral("id_componenta"));
                          // Without a component there is no history to show, and `*id` below would
                          // read an empty optional.
                          if (!id)
                              return nullptr;
                          // The name is optional: when it was not passed, the screen gets an empty
                          // string and still opens by id.
                          return new CantinaComponentaPreturiScreen(
                              ctx, *id, m.extra<QString>(QStringLiteral("denumire")).value_or(QString()));
                      });
    // The reports and the proposals take nothing from the route, so their factories leave the
    // match unnamed.
    host.addSubScreen(base, QStringLiteral("rapoarte"), QStringLiteral("Rapoarte"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaRapoarteScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("propuneri"), QStringLiteral("Propuneri & observații"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CantinaPropuneriScreen(ctx); });
}

} // namespace Cantina
