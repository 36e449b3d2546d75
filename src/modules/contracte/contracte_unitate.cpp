// The school unit's identity and staff, which the main platform keeps: read
// and written on its secretariat endpoint with the main session's
// credentials (not the contracts token), each through a client made for
// that one request; and the hand-over of the staff to the contracts back end.
#include "modules/contracte/contracte_admin_service.h"

#include "core/net/server_text.h"

namespace Contracte {

namespace {
const QString kSecretariat = QStringLiteral("/cataloage/api/velatro3/api.php");

// Picks the text for an ApiError: a missing, null or empty message gives way to the fallback, and
// a message that is not a string is turned into text by jr::text.
QString messageOr(const json::object &o, const QString &fallback)
{
    const json::value *m = o.if_contains("message");
    if (!m || m->is_null())
        return fallback;
    // A text goes through the server-text rules (no error report shown).
    const QString t = m->is_string() ? ServerText::message(m).value_or(QString()) : jr::text(m);
    return t.isEmpty() ? fallback : t;
}

// `data` of a success reply, which must be an object.
json::object dataObject(const json::object &o, const QString &refused)
{
    // Success is checked before the shape, so a refusal reaches the caller as an ApiError with the
    // platform's words, while a success without an object in `data` is a ReplyShapeError.
    if (!jr::isTrue(o.if_contains("success")))
        throw ApiError(messageOr(o, refused));
    const json::value *d = o.if_contains("data");
    if (!d || !d->is_object())
        throw ReplyShapeError(QStringLiteral("răspunsul nu are obiectul data"));
    return d->get_object();
}

// The reply of `post`, which must say success: a failed transport reads as
// the platform's message or `transport`, a refusal as its message or `refused`.
QCoro::Task<json::object> acceptat(QCoro::Task<json::object> post, QString transport, QString refused)
{
    // The task and both texts are taken by value, so they live in the coroutine's frame and are
    // still there when the awaited post resumes.
    json::object o;
    try {
        o = co_await std::move(post);
    } catch (const TransportError &e) {
        // Only a TransportError is translated here; other exceptions from the post pass through to
        // the caller unchanged.
        throw ApiError(ContracteAdminService::extractMessage(e).value_or(transport));
    }
    if (!jr::isTrue(o.if_contains("success")))
        throw ApiError(messageOr(o, refused));
    co_return o;
}
} // namespace

// The shared request step of the four secretariat calls below. It returns the unwrapped reply and
// leaves the `success` test to dataObject or acceptat.
QCoro::Task<json::object> ContracteAdminService::mainPost(QString action, json::object body, QString token, QString judet) const
{
    // Only scheme, host and port come from m_server; a path it carries is left out and
    // kSecretariat takes its place. An unset port is -1 in QUrl and stays unset when copied.
    QUrl base;
    base.setScheme(m_server.scheme());
    base.setHost(m_server.host());
    base.setPort(m_server.port());
    base.setPath(kSecretariat);
    // The client is a local of the coroutine, so it lives until the reply has arrived and been
    // unwrapped.
    const HttpClient client(m_nam, HttpClient::Options{.baseUrl = base,
                                                       .connectTimeoutMs = 15000,
                                                       .receiveTimeoutMs = 30000,
                                                       .sendTimeoutMs = -1,
                                                       .jsonContentTypeHeader = true});
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.query = {{QStringLiteral("action"), action}};
    r.json = std::move(body);
    r.headers = {{QByteArrayLiteral("X-Judet"), judet.toUtf8()}, {QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8()}};
    auto sent = client.send(std::move(r));
    const HttpResponse res = co_await std::move(sent);
    co_return unwrap(res);
}

// Awaits mainPost without acceptat, so a TransportError reaches the caller as such and can be told
// from a refusal, which dataObject throws as an ApiError.
QCoro::Task<json::object> ContracteAdminService::fetchDateUnitateRaw(QString token, QString judet) const
{
    auto post = mainPost(QStringLiteral("date_unitate_raw"), {}, token, judet);
    const json::object o = co_await std::move(post);
    co_return dataObject(o, QStringLiteral("Fetch raw eșuat"));
}

// Gives back the `data` object of the reply, not the fields that were sent; a success reply
// without that object throws.
QCoro::Task<json::object> ContracteAdminService::updateDateUnitate(json::object fields, QString token, QString judet) const
{
    auto post = mainPost(QStringLiteral("date_unitate_update"), std::move(fields), token, judet);
    const json::object o = co_await std::move(post);
    co_return dataObject(o, QStringLiteral("Update date_unitate eșuat"));
}

QCoro::Task<QMap<QString, QString>> ContracteAdminService::fetchDateUnitatePentruDocumente(QString token, QString judet) const
{
    auto post = acceptat(mainPost(QStringLiteral("date_unitate_pentru_documente"), {}, token, judet),
                         QStringLiteral("Eroare fetch date unitate"), QStringLiteral("Fetch date unitate eșuat"));
    const json::object o = co_await std::move(post);
    QMap<QString, QString> out;
    const json::value *d = o.if_contains("data");
    // Missing or null `data` means nothing is stored and gives an empty map, where dataObject
    // would throw. Only a value of another type is a shape error.
    if (!d || d->is_null())
        co_return out;
    if (!d->is_object())
        throw ReplyShapeError(QStringLiteral("datele unității nu sunt un obiect"));
    // A null field keeps its key with an empty text, so a lookup in the map can tell a field
    // without a value from one the platform did not send.
    for (const auto &kv : d->get_object())
        out.insert(jr::fromJson(kv.key()), kv.value().is_null() ? QString() : jr::text(&kv.value()));
    co_return out;
}

QCoro::Task<QList<json::object>> ContracteAdminService::fetchCadreFromVelatro3(QString token, QString judet) const
{
    auto post = acceptat(mainPost(QStringLiteral("cadre_pentru_contracte"), {}, token, judet),
                         QStringLiteral("Eroare fetch cadre VELATRO3"), QStringLiteral("Fetch cadre eșuat"));
    const json::object o = co_await std::move(post);
    QList<json::object> out;
    const json::value *d = o.if_contains("data");
    // Both levels are optional: with no `data` object or no `cadre` in it the pointer is null and
    // the result is an empty list. A `cadre` that is present but not a list throws.
    const json::value *cadre = d && d->is_object() ? d->get_object().if_contains("cadre") : nullptr;
    if (!cadre || cadre->is_null())
        co_return out;
    if (!cadre->is_array())
        throw ReplyShapeError(QStringLiteral("lista de cadre nu este o listă"));
    for (const json::value &v : cadre->get_array()) {
        // One entry of the wrong type fails the whole call, so the caller does not get a shortened
        // list that looks complete.
        if (!v.is_object())
            throw ReplyShapeError(QStringLiteral("un cadru din listă nu este un obiect"));
        out.append(v.get_object());
    }
    co_return out;
}

// Unlike the calls above, this one takes no token or judet and sends through the member m_dio
// instead of a client of its own.
QCoro::Task<json::object> ContracteAdminService::syncCadrePf(json::array cadre) const
{
    HttpRequest r;
    r.method = HttpMethod::Post;
    // The script is placed under the base's own path: a base path of "/x" gives "/x/clienti.php".
    r.path = m_base.path() + QStringLiteral("/clienti.php");
    r.query = {{QStringLiteral("action"), QStringLiteral("sync_cadre_pf")}};
    r.json = json::object{{"cadre", std::move(cadre)}};
    auto sent = m_dio.send(std::move(r));
    const HttpResponse res = co_await std::move(sent);
    co_return dataObject(unwrap(res), QStringLiteral("Sync eșuat"));
}

} // namespace Contracte
