/*
 * Registers the login, main menu and two group routes with the host, and gives it a factory that
 * builds ModuleServices from the context's api and auth objects. Each route handler makes a new
 * screen per call; both group routes use MeniuGrupScreen and differ only in the key passed.
 */
#include "screens/shell/shell_module.h"

#include "core/providers/module_services.h"
#include "screens/login/login_screen.h"
#include "screens/meniu/meniu_screen.h"
#include "widgets/module_host.h"

namespace Shell {

void install(ModuleHost &host)
{
    // The main menu's message dialog files into the teacher portfolios.
    host.own<ModuleServices>([](AppContext &c) { return std::make_unique<ModuleServices>(c.api(), c.auth()); });
    host.addRoute(Routes::login, [](AppContext &ctx, const RouteMatch &) { return new LoginScreen(ctx); });
    host.addRoute(Routes::meniu, [](AppContext &ctx, const RouteMatch &) { return new MeniuScreen(ctx); });
    host.addRoute(QStringLiteral("/grup-isj"),
                  [](AppContext &ctx, const RouteMatch &) { return new MeniuGrupScreen(ctx, QStringLiteral("isj")); });
    host.addRoute(QStringLiteral("/grup-administrare"), [](AppContext &ctx, const RouteMatch &) {
        return new MeniuGrupScreen(ctx, QStringLiteral("administrare"));
    });
}

} // namespace Shell
