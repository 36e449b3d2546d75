// The portfolio service is taken from the module services only while a
// session exists: the services are rebuilt for "no session" as well.
#include "screens/portofoliu/portofoliu_common.h"

#include "core/providers/app_context.h"
#include "core/providers/module_services.h"

namespace Portofoliu {

std::shared_ptr<const PortofoliuApiService> api()
{
    AppContext *ctx = AppContext::instance();
    if (!ctx || !ctx->auth().session())
        return {};
    const ModuleServices *services = ctx->find<ModuleServices>();
    return services ? services->portofoliu() : nullptr;
}

} // namespace Portofoliu
