/*
 * Trades the main session's token for a contracts token and keeps it, with the subscriber, in
 * memory. ensureLoggedIn and renew both go through loginFromVelatro3, which checks the whole reply
 * before it stores anything. Requests read m_token when they are sent, through the hook of m_dio
 * and the header callback of m_api, so a new token applies from the next request on. clearAuth
 * ends the session and raises m_epoch, by which a bridge answer still under way is recognised as
 * outdated.
 */
#include "modules/contracte/contracte_admin_service.h"

#include "core/net/module_client.h"
#include "core/net/server_text.h"
#include "core/session/auth_notifier.h"

#include <QCoroSignal>

namespace Contracte {

namespace {
HeaderList headersFor(const std::optional<QString> &token)
{
    HeaderList h{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    if (token)
        h.append({QByteArrayLiteral("Authorization"), "Bearer " + token->toUtf8()});
    return h;
}

// Removes every Authorization entry first, whatever its letter case, so exactly one is left to
// travel.
void setAuthorization(HttpRequest &r, const QByteArray &value)
{
    r.headers.removeIf([](const auto &h) { return h.first.compare("Authorization", Qt::CaseInsensitive) == 0; });
    r.headers.append({QByteArrayLiteral("Authorization"), value});
}
} // namespace

// Takes only scheme, host and port from the server address; its own path and query are dropped. An
// unset port reads as -1, which leaves it unset here too.
QUrl ContracteAdminService::baseFor(const QUrl &server)
{
    QUrl u;
    u.setScheme(server.scheme());
    u.setHost(server.host());
    u.setPort(server.port());
    u.setPath(QStringLiteral("/contracte_admin/api"));
    return u;
}

ContracteAdminService::ContracteAdminService(QNetworkAccessManager *nam, const QUrl &server, AuthNotifier *auth, QObject *parent)
    : QObject(parent)
    , m_nam(nam)
    , m_server(server)
    , m_base(baseFor(server))
    , m_dio(nam,
            HttpClient::Options{
                .baseUrl = m_base,
                .connectTimeoutMs = 15000,
                .receiveTimeoutMs = 30000,
                .sendTimeoutMs = -1,
                .jsonContentTypeHeader = true,
                // While a contracts token is held it is the one that travels.
                .hook =
                    [this](HttpRequest &r) {
                        // While m_token is set this also replaces an Authorization given by the
                        // caller. The bridge must carry the main token, so its callers empty
                        // m_token first.
                        if (m_token)
                            setAuthorization(r, "Bearer " + m_token->toUtf8());
                    },
                // A refusal of this back end does not end the platform session.
                .reportsSessionExpiry = false,
            })
    , m_api(
          nam, m_base, [this] { return headersFor(m_token); },
          [this](QByteArray sent) { return renew(std::move(sent)); }, [this] { clearAuth(); })
{
    if (auth) {
        // The contracts session ends with the main one (sign-out, another user).
        connect(auth, &AuthNotifier::sessionChanged, this, [this](const std::optional<UserSession> &s) {
            // A change that keeps the same main token leaves the contracts session open.
            if (!s || !hasSessionFor(s->token))
                clearAuth();
        });
    }
}

// An empty main token never matches, not even the empty m_mainToken left by clearAuth.
bool ContracteAdminService::hasSessionFor(const QString &mainToken) const
{
    return m_token && !mainToken.isEmpty() && m_mainToken == mainToken;
}

void ContracteAdminService::clearAuth()
{
    // Raised even when nothing is held: a first sign-in may be on its way and its answer must be
    // dropped too.
    ++m_epoch;
    // Read before the resets, so that clearing an already empty session emits nothing.
    const bool had = m_token || m_abonat;
    m_token.reset();
    m_abonat.reset();
    m_mainToken.clear();
    m_judet.clear();
    if (had)
        Q_EMIT sessionChanged();
}

QCoro::Task<void> ContracteAdminService::ensureLoggedIn(QString token, QString judet)
{
    if (hasSessionFor(token))
        co_return;
    // A session of another main token is not this user's.
    if (m_token)
        clearAuth();
    // Starts after clearAuth, so the bridge notes the raised epoch and its answer is accepted.
    auto bridge = loginFromVelatro3(token, judet);
    co_await std::move(bridge);
}

// JSON that is an array or a bare value is refused with the same text as a body without JSON.
json::object ContracteAdminService::unwrap(const HttpResponse &reply)
{
    if (reply.json && reply.json->is_object())
        return reply.json->get_object();
    throw ApiError(QStringLiteral("Răspuns API non-JSON (%1)").arg(reply.status));
}

QCoro::Task<bool> ContracteAdminService::renew(QByteArray sentAuthorization)
{
    // Another request renewed the session already: go again with it.
    if (m_token && "Bearer " + m_token->toUtf8() != sentAuthorization)
        co_return true;
    // Requests refused during a renewal wait for its end instead of each opening a bridge, then
    // take over its result.
    if (m_renewing) {
        co_await qCoro(this, &ContracteAdminService::renewEnded);
        co_return m_token.has_value();
    }
    if (!m_token || m_mainToken.isEmpty())
        co_return false;
    // Copied because a sign-out during the wait clears the members.
    const QString mainToken = m_mainToken;
    const QString judet = m_judet;
    m_renewing = true;
    // Emptied directly, not by clearAuth: the epoch stays, so the bridge's answer is still
    // accepted, and the subscriber remains readable meanwhile. With the token gone, the hook lets
    // the main token through.
    m_token.reset();
    bool renewed = false;
    try {
        auto bridge = loginFromVelatro3(mainToken, judet);
        co_await std::move(bridge);
        renewed = m_token.has_value();
    } catch (const std::exception &) {}
    // The flag and the final state are set before renewEnded, since the waiting requests read
    // m_token as soon as they resume.
    m_renewing = false;
    if (!renewed)
        clearAuth();
    Q_EMIT renewEnded();
    co_return renewed;
}

std::optional<QString> ContracteAdminService::extractMessage(const TransportError &e)
{
    if (const std::optional<json::object> body = ModuleClient::errorBodyObject(e)) {
        if (std::optional<QString> m = ServerText::message(body->if_contains("message")))
            return m;
    }
    const QString own = e.message();
    // An empty description counts as none, so the caller's fallback text is used.
    if (own.isEmpty())
        return std::nullopt;
    return own;
}

QCoro::Task<void> ContracteAdminService::loginFromVelatro3(QString token, QString judet)
{
    // Noted before the first wait. If clearAuth runs meanwhile the answer is dropped without an
    // error, so a normal return does not prove that a session is open.
    const quint64 epoch = m_epoch;
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.path = m_base.path() + QStringLiteral("/auth.php");
    r.query = {{QStringLiteral("action"), QStringLiteral("login_from_velatro3")}};
    r.json = json::object{{"judet", jr::toJson(judet)}};
    r.headers = {{QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8()}};
    HttpResponse res;
    try {
        auto sent = m_dio.send(std::move(r));
        res = co_await std::move(sent);
    } catch (const TransportError &e) {
        throw ApiError(extractMessage(e).value_or(QStringLiteral("Eroare bridge VELATRO3 → contracte_admin")));
    }
    const json::object o = unwrap(res);
    if (!jr::isTrue(o.if_contains("success"))) {
        // A message that is not text is still shown as text; a missing, null or empty one gives
        // the fixed wording.
        const json::value *m = o.if_contains("message");
        const QString text = m && m->is_string()  ? ServerText::message(m).value_or(QString())
                             : m && !m->is_null() ? jr::text(m)
                                                  : QString();
        throw ApiError(text.isEmpty() ? QStringLiteral("Bridge eșuat") : text);
    }
    const json::value *data = o.if_contains("data");
    if (!data || !data->is_object())
        throw ReplyShapeError(QStringLiteral("răspunsul bridge nu are obiectul data"));
    const json::object &d = data->get_object();
    const std::optional<QString> usable = AdminClient::bridgeToken(d.if_contains("token"));
    if (!usable)
        throw ApiError(QStringLiteral("Token contracte_admin lipsă din răspuns"));
    const QString newToken = *usable;
    // The subscriber may be missing or null, but any other non-object fails the bridge. No member
    // has been written yet, so a throw leaves the state as it was.
    std::optional<json::object> abonat;
    if (const json::value *a = d.if_contains("abonat"); a && a->is_object())
        abonat = a->get_object();
    else if (a && !a->is_null())
        throw ReplyShapeError(QStringLiteral("abonatul din răspunsul bridge nu este un obiect"));
    // Signed out (or another user signed in) while the bridge was on its way.
    if (epoch != m_epoch)
        co_return;
    // Token, subscriber and origin change together with no wait between them, and the signal comes
    // last, so listeners see a complete session.
    m_token = newToken;
    m_abonat = std::move(abonat);
    m_mainToken = token;
    m_judet = judet;
    Q_EMIT sessionChanged();
}

std::optional<Abonat> AuthService::abonat() const
{
    const std::optional<json::object> &map = m_admin.abonat();
    if (!map)
        return std::nullopt;
    // A held map that cannot be read as a subscriber counts as no subscriber; the session itself
    // stays open.
    try {
        return Abonat::fromJson(*map);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Ends the contracts session alone and awaits nothing; co_return is what makes this a coroutine.
QCoro::Task<void> AuthService::logout()
{
    m_admin.clearAuth();
    co_return;
}

} // namespace Contracte
