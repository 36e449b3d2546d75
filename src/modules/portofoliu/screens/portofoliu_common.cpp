// The portfolio service is taken from its holder only while a session
// exists: the holder rebuilds it for "no session" as well.
#include "modules/portofoliu/screens/portofoliu_common.h"

#include "core/net/api_errors.h"
#include "core/session/app_context.h"
#include "core/session/session_service.h"

namespace Portofoliu {

std::shared_ptr<const PortofoliuApiService> api(AppContext &ctx)
{
    if (!ctx.auth().session())
        return {};
    return SessionService<PortofoliuApiService>::of(ctx);
}

namespace {
// The arguments are copied into the coroutine's frame, so the send outlives
// the function object that started it.
QCoro::Task<json::object> sendContact(AppContext *ctx, ContactMessage msg)
{
    // The portfolio service of the current session.
    const auto service = SessionService<PortofoliuApiService>::of(*ctx);
    if (!service)
        throw ApiException(QStringLiteral("Sesiune expirată. Reconectați-vă."));
    json::object reply = co_await service->trimiteContact(msg.atasamentBase64, msg.atasamentNume, msg.email, msg.mesaj,
                                                          msg.nume, msg.prenume, msg.scoala);
    co_return reply;
}
} // namespace

TrimiteMesajDialog::Sender contactSender(AppContext &ctx)
{
    return [ctx = &ctx](ContactMessage msg) { return sendContact(ctx, std::move(msg)); };
}

} // namespace Portofoliu
