/*
 * Sends the platform's API calls through three HTTP clients, one per endpoint path, which share a
 * single network manager. get() and post() build the request and pass it to a client, whose hook
 * adds the credentials held here, so setAuth() has to run before a call that needs them. The
 * tolerant calls then unpack the reply into its data map.
 */
#include "core/net/api_service.h"

#include "core/net/api_errors.h"

#include <QNetworkReply>

ApiService::ApiService(const QUrl &server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_nam(std::make_unique<QNetworkAccessManager>())
{
    auto make = [this](const QString &path) {
        HttpClient::Options o;
        o.baseUrl = QUrl(serverUrl(path));
        o.hook = [this](HttpRequest &r) { hook(r); };
        return std::make_unique<HttpClient>(m_nam.get(), std::move(o));
    };
    m_dio = make(secretariatPath);
    m_dioCadre = make(cadrePath);
    m_dioElev = make(elevPath);
}

// Members are destroyed after this body, in reverse order of declaration, so the clients go before
// m_nam, whose raw pointer they were given.
ApiService::~ApiService()
{
    // Requests still pending end now, with a cancellation their awaiting code
    // handles, while everything they may touch still exists.
    const QList<QNetworkReply *> pending = m_nam->findChildren<QNetworkReply *>();
    for (QNetworkReply *r : pending) {
        if (!r->isFinished())
            r->abort();
    }
}

void ApiService::hook(HttpRequest &request) const
{
    // Read at send time: a request already under way keeps its headers.
    if (m_judet)
        request.headers.append({"X-Judet", m_judet->toUtf8()});
    if (m_token)
        request.headers.append({"Authorization", "Bearer " + m_token->toUtf8()});
}

void ApiService::setAuth(const QString &token, const QString &judet, UserType type)
{
    m_token = token;
    m_judet = judet;
    m_userType = type;
}

void ApiService::clearAuth()
{
    m_token.reset();
    m_judet.reset();
    m_userType.reset();
}

const HttpClient &ApiService::activeDio() const
{
    // An empty optional equals no enumerator, so before setAuth() and after clearAuth() both tests
    // fail and the secretariat client is chosen.
    if (m_userType == UserType::cadre)
        return *m_dioCadre;
    if (m_userType == UserType::elev)
        return *m_dioElev;
    return *m_dio;
}

const HttpClient &ApiService::clientFor(UserType type) const
{
    // Unlike activeDio(), any type other than elev gets the teacher client here.
    return type == UserType::elev ? *m_dioElev : *m_dioCadre;
}

QString ApiService::serverUrl(const QString &path) const
{
    QUrl u = m_server;
    // Only the path of the copy changes; scheme, host and port stay. A '?' would be escaped as
    // part of the path, so queries belong in the request.
    u.setPath(path);
    return u.toString();
}

// With no hook set, X-Judet and Authorization are not added. The client uses m_nam and must not
// outlive the service.
HttpClient ApiService::bareClient(const QString &path, int connectMs, int receiveMs) const
{
    HttpClient::Options o;
    o.baseUrl = QUrl(serverUrl(path));
    o.connectTimeoutMs = connectMs;
    o.receiveTimeoutMs = receiveMs;
    o.jsonContentTypeHeader = false;
    return HttpClient(m_nam.get(), std::move(o));
}

QString ApiService::scriptUrl(const QString &relativePath) const
{
    QString path = secretariatPath;
    // Dropping the 7 characters of "api.php" leaves "/cataloage/api/velatro3/", so "x.php" becomes
    // "/cataloage/api/velatro3/x.php".
    path.chop(QStringLiteral("api.php").size());
    return serverUrl(path + relativePath);
}

QCoro::Task<HttpResponse> ApiService::send(const HttpClient &client, HttpRequest request) const
{
    co_return co_await client.send(std::move(request));
}

// The other arguments are taken by value to survive suspension; `client` is a reference, so the
// caller keeps it alive until the task ends.
QCoro::Task<HttpResponse> ApiService::get(const HttpClient &client, QString action, QueryItems params, CallOptions options) const
{
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.path = options.path;
    if (!action.isEmpty())
        r.query.append({QStringLiteral("action"), action});
    r.query.append(params);
    r.receiveTimeoutMs = options.receiveTimeoutMs;
    r.sendTimeoutMs = options.sendTimeoutMs;
    r.responseType = options.responseType;
    r.accept = options.accept;
    co_return co_await client.send(std::move(r));
}

QCoro::Task<HttpResponse> ApiService::post(const HttpClient &client, QString action, json::object body, CallOptions options) const
{
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.path = options.path;
    if (!action.isEmpty())
        r.query.append({QStringLiteral("action"), action});
    r.json = json::value(std::move(body));
    r.receiveTimeoutMs = options.receiveTimeoutMs;
    r.sendTimeoutMs = options.sendTimeoutMs;
    r.responseType = options.responseType;
    r.accept = options.accept;
    co_return co_await client.send(std::move(r));
}

QCoro::Task<json::object> ApiService::tolerantGet(QString action, QueryItems params) const
{
    CallOptions o;
    // With any status accepted, an HTTP 500 comes back as a reply instead of a TransportError, and
    // Reply::tolerant can read the server's message from it.
    o.accept = StatusRange::any();
    const HttpResponse r = co_await get(*m_dio, action, params, o);
    co_return Reply::tolerant(r);
}

QCoro::Task<json::object> ApiService::tolerantPost(QString action, json::object body) const
{
    CallOptions o;
    o.accept = StatusRange::any();
    const HttpResponse r = co_await post(*m_dio, action, std::move(body), o);
    co_return Reply::tolerant(r);
}

namespace Params {
// Appends without looking for the key, so adding one twice keeps both entries.
void add(QueryItems &q, const QString &key, const QString &value) { q.append({key, value}); }
void add(QueryItems &q, const QString &key, qint64 value) { q.append({key, QString::number(value)}); }
} // namespace Params
