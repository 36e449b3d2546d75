// Plugs the report hub in. Its three own-screen entries are pushed on the
// hub's route; the record-book report and the register open the placeholder
// until their modules register them.
#include "screens/rapoarte/rapoarte_module.h"

#include "screens/rapoarte/absente_scoala_screen.h"
#include "screens/rapoarte/rapoarte_secretar_screen.h"
#include "widgets/module_host.h"

namespace RapoarteModule {

void install(ModuleHost &host)
{
    const QString base = QStringLiteral("/rapoarte-secretar");
    host.addRoute(base, [](AppContext &, const RouteMatch &) -> QWidget * { return new RapoarteSecretarScreen; });
    host.addSubScreen(base, QStringLiteral("absente_scoala"), QStringLiteral("Absențe — toți elevii"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new AbsenteScoalaScreen; });
    host.addSubScreen(base, QStringLiteral("carnet_note"), QStringLiteral("Note și absențe (carnet)"));
    host.addSubScreen(base, QStringLiteral("registru_matricol"), QStringLiteral("Registru matricol"));
}

} // namespace RapoarteModule
