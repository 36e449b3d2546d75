// Plugs the report hub in. Its three own-screen entries are pushed on the
// hub's route: the absences table, the record-book report with its own class
// picker, and the register, which the matriculation module registers.
#include "screens/rapoarte/rapoarte_module.h"

#include "screens/rapoarte/absente_scoala_screen.h"
#include "screens/rapoarte/carnet_raport_screen.h"
#include "screens/rapoarte/rapoarte_secretar_screen.h"
#include "widgets/module_host.h"

namespace RapoarteModule {

void install(ModuleHost &host)
{
    const QString base = QStringLiteral("/rapoarte-secretar");
    host.addRoute(base, [](AppContext &, const RouteMatch &) -> QWidget * { return new RapoarteSecretarScreen; });
    host.addSubScreen(base, QStringLiteral("absente_scoala"), QStringLiteral("Absențe — toți elevii"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new AbsenteScoalaScreen; });
    // Opened from the hub, the record-book report has no class given and offers its picker.
    host.addSubScreen(base, QStringLiteral("carnet_note"), QStringLiteral("Note și absențe (carnet)"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * {
                          return new CarnetRaportScreen(ctx, CarnetRaportScreen::Args{});
                      });
    // The register comes from the matriculation module: a key it has already
    // claimed keeps its screen, whichever installs first.
    if (!Router::hasSubScreen(base, QStringLiteral("registru_matricol")))
        host.addSubScreen(base, QStringLiteral("registru_matricol"), QStringLiteral("Registru matricol"));
}

} // namespace RapoarteModule
