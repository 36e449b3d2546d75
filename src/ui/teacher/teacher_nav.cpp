#include "ui/teacher/teacher_nav.h"

#include "core/session/app_context.h"
#include "core/session/session_service.h"
#include "ui/router.h"

namespace Cadre {

std::shared_ptr<const CadreApiService> api(AppContext &ctx)
{
    return SessionService<CadreApiService>::of(ctx);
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
