// Plugs the report hub in. Its three own-screen entries are pushed on the
// hub's route: the absences table, the record-book report with its own class
// picker, and the register, which the matriculation module registers.
#include "modules/rapoarte/screens/rapoarte_module.h"

#include "modules/rapoarte/screens/absente_scoala_screen.h"
#include "modules/rapoarte/screens/carnet_raport_screen.h"
#include "modules/rapoarte/screens/rapoarte_secretar_screen.h"
#include "ui/module_host.h"
#include "ui/page_slots.h"

namespace Rapoarte {

void install(ModuleHost &host)
{
    const QString base = QStringLiteral("/rapoarte-secretar");
    host.addRoute(base, [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new RapoarteSecretarScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("absente_scoala"), QStringLiteral("Absențe — toți elevii"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new AbsenteScoalaScreen(ctx); });
    // Opened from the hub, the record-book report has no class given and offers its picker.
    host.addSubScreen(base, QStringLiteral("carnet_note"), QStringLiteral("Note și absențe (carnet)"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * {
                          return new CarnetRaportScreen(ctx, CarnetRaportScreen::Args{});
                      });
    // The class master's statistics tab embeds the report of the class.
    host.addPage(PageSlots::carnetRaport, [](AppContext &ctx, const QVariantMap &args) -> QWidget * {
        CarnetRaportScreen::Args a;
        a.embedded = true;
        const auto number = [&args](const char *key) -> std::optional<qint64> {
            const QVariant v = args.value(QLatin1String(key));
            return v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
        };
        const auto text = [&args](const char *key) -> std::optional<QString> {
            const QVariant v = args.value(QLatin1String(key));
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        a.idUnitate = number("idUnitate");
        a.anScolarId = number("anScolarId");
        a.idJudet = number("idJudet");
        a.idClasaSiiir = text("idClasaSiiir");
        a.clasaNume = text("clasaNume");
        return new CarnetRaportScreen(ctx, a);
    });
    // The register comes from the matriculation module: a key it has already
    // claimed keeps its screen, whichever installs first.
    if (!Router::hasSubScreen(base, QStringLiteral("registru_matricol")))
        host.addSubScreen(base, QStringLiteral("registru_matricol"), QStringLiteral("Registru matricol"));
}

} // namespace Rapoarte
