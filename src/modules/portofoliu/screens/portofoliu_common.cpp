// The portfolio service is taken from the module services only while a
// session exists: the services are rebuilt for "no session" as well.
#include "modules/portofoliu/screens/portofoliu_common.h"

#include "core/services/module_services.h"
#include "core/session/app_context.h"

namespace Portofoliu {

std::shared_ptr<const PortofoliuApiService> api(AppContext &ctx)
{
    if (!ctx.auth().session())
        return {};
    const ModuleServices *services = ctx.find<ModuleServices>();
    return services ? services->portofoliu() : nullptr;
}

} // namespace Portofoliu
