#include "ui/teacher/teacher_nav.h"

#include "core/services/catalog_services.h"
#include "core/session/app_context.h"
#include "ui/router.h"

namespace Cadre {

std::shared_ptr<const CadreApiService> api(AppContext &ctx)
{
    const CatalogServices *services = ctx.find<CatalogServices>();
    if (!services)
        return {};
    return services->cadre();
}

namespace Nav {

void push(const QString &key, QVariantMap extra)
{
    if (Router *r = Router::instance())
        r->pushScreen(baseRoute, key, std::move(extra));
}

void openModule(const QString &key, QVariantMap extra) { push(key, std::move(extra)); }

} // namespace Nav

} // namespace Cadre
