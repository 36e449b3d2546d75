// Server-sent links: resolution against the platform's address and the
// hand-off to the desktop opener.
#include "core/net/server_link.h"

#include "core/net/module_client.h"
#include "core/net/server_config.h"
#include "platform/desktop.h"

namespace ServerLink {

Resolved resolve(const QString &text, const QUrl &base)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {{}, QStringLiteral("Adresa lipsește.")};
    QUrl u(t, QUrl::TolerantMode);
    if (!u.isValid())
        return {{}, QStringLiteral("Adresa nu este validă.")};
    // A relative address (a path, "//host/..." included) is taken on the platform.
    if (u.isRelative())
        u = base.resolved(u);
    const QString scheme = u.scheme().toLower();
    if (u.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {{}, QStringLiteral("Adresa nu este o legătură web a platformei.")};
    if (scheme == QLatin1String("http") && !ServerConfig::isLoopbackHost(u.host()))
        return {{}, QStringLiteral("Adresa nu folosește o conexiune securizată (https).")};
    // The platform's origin only: the same scheme, host and port. Another
    // port on the same host is another server.
    if (!ModuleClient::sameOrigin(u, base))
        return {{}, QStringLiteral("Adresa nu este pe serverul platformei.")};
    // Credentials in the address itself are never passed on.
    u.setUserInfo(QString());
    return {u, {}};
}

QCoro::Task<bool> launch(QUrl accepted)
{
    if (!accepted.isValid() || accepted.isRelative())
        co_return false;
    // The fully encoded form starts with the scheme, so it cannot read as an option.
    const bool ok = co_await Desktop::openWithDefault(accepted.toString(QUrl::FullyEncoded));
    co_return ok;
}

} // namespace ServerLink
