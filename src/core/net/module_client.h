#pragma once
// The frame shared by the services the modules keep on their own endpoints:
// who is calling (county code, CNP, token, taken from the session when the
// service is built), the identity headers, and a fresh HTTP client for every
// call on the platform server's host.
#include "core/json/json_read.h"
#include "core/net/api_errors.h"
#include "core/net/http_client.h"
#include "core/session/user_session.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <optional>

class ApiService;

struct ModuleIdentity {
    // The session's county code, "bc" when there is no session or no code.
    QString judet = QStringLiteral("bc");
    std::optional<QString> token;
    std::optional<QString> cnp;
    std::optional<UserSession> session;

    static ModuleIdentity from(const std::optional<UserSession> &session);
    // The signed-in teacher's display name for documents, "Profesor" when none.
    QString numeProfesor() const;
};

namespace ModuleClient {

// "Content-Type" (when `contentType`), "X-Cnp", "X-Judet", then the extra
// headers, then "Authorization" while a token is held.
HeaderList headers(const ModuleIdentity &id, bool contentType, const HeaderList &extra = {});

// A client for one call; it puts `headers` on its request.
HttpClient make(QNetworkAccessManager *nam, const QUrl &url, HeaderList headers, int connectMs, int receiveMs, int sendMs);

// The JSON object a failed request's reply carried, if it was one.
std::optional<json::object> errorBodyObject(const TransportError &e);

// A reply member as a message (a text that is not blank, cleaned and
// capped), empty otherwise.
QString messageOf(const json::object &o, std::string_view key = "message");

// True when `url` lies on the platform origin (scheme, host and port of `server`).
bool sameOrigin(const QUrl &url, const QUrl &server);

// A server-given address (a forum file, a question image, a document) may
// be fetched only when it lies on the platform origin; any other address
// (another host, port or scheme, a look-alike host such as
// "<platform host>.example") throws TransportError (UrlRefused).
void checkFetchUrl(const QUrl &url, const QUrl &server);

} // namespace ModuleClient

// Parts of a successful envelope that an operation needs; a missing part or
// one of another kind is a ReplyShapeError.
namespace ModuleData {
const json::object &object(const json::object &reply);                      // data as an object
const json::array &list(const json::object &reply);                         // data as a list
const json::array &listAt(const json::object &reply, std::string_view key); // data[key] as a list
qint64 idAt(const json::object &reply, std::string_view key);               // data[key] as a JSON integer
// Every element must be an object; each becomes a record.
template<typename R>
QList<R> records(const json::array &list)
{
    QList<R> out;
    out.reserve(qsizetype(list.size()));
    for (const json::value &v : list) {
        if (!v.is_object())
            throw ReplyShapeError(QStringLiteral("un element al listei nu este un obiect"));
        out.append(R::fromJson(v.get_object()));
    }
    return out;
}
} // namespace ModuleData
