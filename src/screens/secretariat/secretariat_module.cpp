// Plugs the secretariat documents screen into its route.
#include "screens/secretariat/secretariat_module.h"

#include "screens/secretariat/secretariat_documente_screen.h"
#include "widgets/module_host.h"

namespace Secretariat {

void install(ModuleHost &host)
{
    host.addRoute(SecretariatDocumenteScreen::route,
                  [](AppContext &, const RouteMatch &) { return new SecretariatDocumenteScreen; });
}

} // namespace Secretariat
