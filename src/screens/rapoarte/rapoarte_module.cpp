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
    // The record-book report and the register come from other modules: a key
    // one of them has already claimed keeps its screen, whichever installs first.
    for (const auto &[key, title] : {std::pair{"carnet_note", "Note și absențe (carnet)"},
                                     std::pair{"registru_matricol", "Registru matricol"}}) {
        if (!Router::hasSubScreen(base, QString::fromLatin1(key)))
            host.addSubScreen(base, QString::fromLatin1(key), QString::fromUtf8(title));
    }
}

} // namespace RapoarteModule
