/*
 * Hands teacher screens the session's service, looked up afresh on each call, and pushes screens
 * by key over baseRoute, doing nothing while there is no router.
 */
#include "ui/teacher/teacher_nav.h"

#include "core/session/app_context.h"
#include "core/session/session_service.h"
#include "ui/router.h"

namespace TeacherNav {

std::shared_ptr<const CadreApiService> api(AppContext &ctx) { return SessionService<CadreApiService>::of(ctx); }

void push(const QString &key, QVariantMap extra)
{
    if (Router *r = Router::instance())
        r->pushScreen(baseRoute, key, std::move(extra));
}

void openModule(const QString &key, QVariantMap extra) { push(key, std::move(extra)); }

} // namespace TeacherNav
