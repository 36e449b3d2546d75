// Plugs the portfolio into the route table: the home's "portofoliu" card
// and the status route, which the portfolio page opens.
#include "modules/portofoliu/screens/portofoliu_module.h"

#include "core/json/json_read.h"
#include "core/session/session_service.h"
#include "modules/portofoliu/screens/portofoliu_common.h"
#include "modules/portofoliu/screens/portofoliu_document_wizard.h"
#include "modules/portofoliu/screens/portofoliu_icons.h"
#include "modules/portofoliu/screens/portofoliu_screen.h"
#include "modules/portofoliu/screens/portofoliu_stadiu_screen.h"
#include "modules/portofoliu/screens/portofoliu_wizard_schema.h"
#include "ui/module_host.h"

namespace Portofoliu {

// Registers the portfolio's session service, its drawings, three sub-screens and the status route
// with the host. Each route gets a lambda that builds its screen from the context and the route
// match. The portfolio and status screens need nothing more, while both wizards depend on the
// extras carried by the match and yield nullptr when these are absent or unusable.
void install(ModuleHost &host)
{
    host.own<SessionService<PortofoliuApiService>>(&SessionService<PortofoliuApiService>::make);
    addIcons();
    host.addSubScreen(baseRoute, keyPortofoliu, QStringLiteral("Portofoliu Cadru Didactic"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new PortofoliuScreen(ctx); });
    host.addSubScreen(baseRoute, keyWizard, QStringLiteral("Generare document"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        // The pointer is tested before it is dereferenced, and extras that fromExtra cannot turn
        // into parameters end in nullptr too.
        const std::optional<WizardParams> p = m.extras ? WizardParams::fromExtra(*m.extras) : std::nullopt;
        return p ? new PortofoliuDocumentWizard(ctx, *p) : nullptr;
    });
    host.addSubScreen(baseRoute, keyWizardSchema, QStringLiteral("Generare document"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          const std::optional<WizardParams> p = m.extras ? WizardParams::fromExtra(*m.extras) : std::nullopt;
                          // This also guards the dereference below: p can hold a value only when
                          // m.extras was not null.
                          if (!p)
                              return nullptr;
                          const auto v = jr::parse(m.extras->value(keySchemaJson).toString().toUtf8());
                          // Valid JSON is not enough: a text such as [1] parses but is no object,
                          // and get_object needs one.
                          if (!v || !v->is_object())
                              return nullptr;
                          // Not const, so that the schema can be moved into the wizard instead of
                          // copied.
                          PortofoliuSchema::Citire c = PortofoliuSchema::citeste(v->get_object());
                          return c.schema ? new PortofoliuWizardSchema(ctx, *p, std::move(*c.schema)) : nullptr;
                      });
    host.addRoute(routeStadiu,
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new PortofoliuStadiuScreen(ctx); });
}

} // namespace Portofoliu
