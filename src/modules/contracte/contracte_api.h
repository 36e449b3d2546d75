#pragma once
// The client of the contracts back end ("<origin>/contracte_admin/api"),
// distinct from the platform client: one GET or POST to a script, with the
// contracts session's headers read at the moment of the request, and always
// a reply map {success, message, data} back. Nothing that goes wrong in the
// exchange raises: a failed connection, a page that is not JSON or JSON
// that is not an object each become a map with success false and a
// message, so services and screens decide by `success` alone.
#include "core/json/json_read.h"
#include "core/net/http_client.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <QCoroTask>
#include <functional>
#include <optional>

namespace Contracte {

class ApiService {
public:
    // The request headers, asked anew for every request.
    using Headers = std::function<HeaderList()>;
    // Asked when the back end refuses a request's token (401): given the
    // Authorization the request carried, opens the session anew and answers
    // true when the request may go once more.
    using Renew = std::function<QCoro::Task<bool>(QByteArray sentAuthorization)>;
    // Told when the renewed token is refused too: the session is over.
    using Ended = std::function<void()>;

    // `base`: the server's origin followed by "/contracte_admin/api".
    ApiService(QNetworkAccessManager *nam, QUrl base, Headers headers, Renew renew = {}, Ended ended = {});

    // The message of a request refused again after the session was renewed,
    // or when it could not be renewed.
    static inline const QString sessionEnded =
        QStringLiteral("Sesiunea Contracte s-a încheiat. Reveniți în meniul principal și deschideți din nou modulul Contracte.");

    // GET "<base>/<script>" with the script's own query items followed by
    // `query` (a given item replaces the script's item of that name).
    QCoro::Task<json::object> get(QString script, QueryItems query = {}) const;
    // POST "<base>/<script>" (which carries "?action=…") with `body` as JSON.
    QCoro::Task<json::object> post(QString script, json::object body) const;

    // A stored file: a plain GET of "<base>/<script>?action=download&id=…&token=…"
    // without the session's headers (the back end reads the token from the
    // query). The bytes on status 200, none for any other status or a
    // redirect (never followed: the address carries the token). A body that
    // is a page or JSON in place of the file throws ApiException with the
    // back end's message, else `downloadRefused`. A failed connection
    // throws the transport error. The address is never logged.
    QCoro::Task<std::optional<QByteArray>> download(QString script, qint64 id, QString token) const;

    const QUrl &base() const { return m_base; }
    QUrl scriptUrl(const QString &script) const;

    // The reply map for a reply that arrived (any status).
    static json::object parseResponse(int status, const QByteArray &contentType, const QByteArray &body);
    // The visible text of a page that is not JSON, at most 120 characters + "...".
    static QString scurtExtract(const QString &body);
    // The body as text: the declared character set; UTF-8 for JSON without
    // one; Latin-1 for anything else without one.
    static QString bodyText(const QByteArray &contentType, const QByteArray &body);
    // {success: false, message, data: null}
    static json::object failure(const QString &message);
    // The bridge reply's token when it can travel in a header: a text of
    // visible ASCII characters, not blank, at most maxTokenChars long.
    static std::optional<QString> bridgeToken(const json::value *token);
    static constexpr qsizetype maxTokenChars = 4096;
    // Why a downloaded body is not the file (HTML, JSON), or none.
    static std::optional<QString> downloadRefusal(const QByteArray &contentType, const QByteArray &body);
    static inline const QString downloadRefused =
        QStringLiteral("Serverul nu a trimis fișierul cerut. Redeschideți modulul Contracte și încercați din nou.");

private:
    static json::object parseJson(const QByteArray &utf8);
    HttpClient client() const;
    QCoro::Task<json::object> exchange(HttpRequest request) const;
    QNetworkAccessManager *m_nam;
    QUrl m_base;
    Headers m_headers;
    Renew m_renew;
    Ended m_ended;
};

} // namespace Contracte
