/*
 * Turns a session into the identity headers of a module's requests, builds clients that add them,
 * and reads the replies. The identity feeds the header list, and the client's hook owns a copy of
 * that list, so a client keeps the headers it was built with and a changed session needs a new
 * one. The reply readers return references into the parsed reply or throw ReplyShapeError.
 */
#include "core/net/module_client.h"
#include "core/net/log_text.h"
#include "core/net/server_text.h"

ModuleIdentity ModuleIdentity::from(const std::optional<UserSession> &session)
{
    ModuleIdentity id;
    if (!session)
        return id;
    // An empty code leaves judet at its default instead of blanking it.
    if (!session->cod.isEmpty())
        id.judet = session->cod;
    id.token = session->token;
    id.cnp = session->utilizator;
    id.session = session;
    return id;
}

QString ModuleIdentity::numeProfesor() const
{
    // Trimming only decides whether the name is blank; the name itself is returned with its
    // spaces.
    if (session && !session->numePrenume.trimmed().isEmpty())
        return session->numePrenume;
    return QStringLiteral("Profesor");
}

namespace ModuleClient {

HeaderList headers(const ModuleIdentity &id, bool contentType, const HeaderList &extra)
{
    HeaderList h;
    if (contentType)
        h.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    // Sent even when empty: a null value would make Qt drop the header.
    QByteArray cnp = id.cnp.value_or(QString()).toUtf8();
    if (cnp.isNull())
        cnp = QByteArray("");
    h.append(qMakePair(QByteArray("X-Cnp"), cnp));
    h.append(qMakePair(QByteArray("X-Judet"), id.judet.toUtf8()));
    h.append(extra);
    if (id.token)
        h.append(qMakePair(QByteArray("Authorization"), "Bearer " + id.token->toUtf8()));
    return h;
}

HttpClient make(QNetworkAccessManager *nam, const QUrl &url, HeaderList headers, int connectMs, int receiveMs, int sendMs)
{
    HttpClient::Options o;
    o.baseUrl = url;
    o.connectTimeoutMs = connectMs;
    o.receiveTimeoutMs = receiveMs;
    o.sendTimeoutMs = sendMs;
    // The headers come from the list, Content-Type included when wanted.
    o.jsonContentTypeHeader = false;
    o.hook = [headers = std::move(headers)](HttpRequest &r) {
        for (const auto &h : headers) {
            // A multipart body brings its own content type.
            if (h.first == "Content-Type" && !r.rawContentType.isEmpty())
                continue;
            r.headers.append(h);
        }
    };
    return HttpClient(nam, std::move(o));
}

std::optional<json::object> errorBodyObject(const TransportError &e)
{
    if (!e.hasResponse())
        return std::nullopt;
    auto v = jr::parse(e.responseBody());
    if (!v || !v->is_object())
        return std::nullopt;
    // Returned by value because the parsed document is local and ends with this call.
    return v->get_object();
}

QString messageOf(const json::object &o, std::string_view key)
{
    // A missing message and an empty one both come back as an empty string.
    return ServerText::message(jr::member(o, key)).value_or(QString());
}

bool sameOrigin(const QUrl &url, const QUrl &server)
{
    // A relative address has no origin to compare, so callers must resolve it first.
    if (!url.isValid() || url.isRelative())
        return false;
    // An omitted port counts as the scheme's default, so https without a port equals https with
    // 443.
    auto port = [](const QUrl &u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
    return url.scheme().compare(server.scheme(), Qt::CaseInsensitive) == 0
           && url.host().compare(server.host(), Qt::CaseInsensitive) == 0 && port(url) == port(server);
}

void checkFetchUrl(const QUrl &url, const QUrl &server)
{
    if (sameOrigin(url, server))
        return;
    // The exception carries the reduced address, so a token in the query does not reach its text.
    throw TransportError(TransportError::Kind::UrlRefused, LogText::url(url));
}

} // namespace ModuleClient

namespace ModuleData {

namespace {
QString keyName(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }
} // namespace

// The result points into the reply, which must outlive it; the same holds for the lists below.
const json::object &object(const json::object &reply)
{
    const json::value *d = jr::member(reply, "data");
    if (!d || !d->is_object())
        throw ReplyShapeError(QStringLiteral("data lipsește sau nu este un obiect"));
    return d->get_object();
}

const json::array &list(const json::object &reply)
{
    const json::value *d = jr::member(reply, "data");
    if (!d || !d->is_array())
        throw ReplyShapeError(QStringLiteral("data lipsește sau nu este o listă"));
    return d->get_array();
}

const json::array &listAt(const json::object &reply, std::string_view key)
{
    // Checking data first makes the error precise: without data it names data, while a missing key
    // "items" is reported as data.items.
    const json::value *v = jr::member(object(reply), key);
    if (!v || !v->is_array())
        throw ReplyShapeError(QStringLiteral("data.%1 lipsește sau nu este o listă").arg(keyName(key)));
    return v->get_array();
}

qint64 idAt(const json::object &reply, std::string_view key)
{
    const json::value *v = jr::member(object(reply), key);
    if (v && v->is_int64())
        return v->get_int64();
    if (v && v->is_uint64())
        return qint64(v->get_uint64());
    // A number held as a string or floating point ends here too: "12" is refused, not converted.
    throw ReplyShapeError(QStringLiteral("data.%1 lipsește sau nu este un număr întreg").arg(keyName(key)));
}

} // namespace ModuleData
