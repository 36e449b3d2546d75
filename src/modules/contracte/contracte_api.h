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

    // `base`: the server's origin followed by "/contracte_admin/api".
    ApiService(QNetworkAccessManager *nam, QUrl base, Headers headers);

    // GET "<base>/<script>" with the script's own query items followed by
    // `query` (a given item replaces the script's item of that name).
    QCoro::Task<json::object> get(QString script, QueryItems query = {}) const;
    // POST "<base>/<script>" (which carries "?action=…") with `body` as JSON.
    QCoro::Task<json::object> post(QString script, json::object body) const;

    // A stored file: a plain GET of "<base>/<script>?action=download&id=…&token=…"
    // without the session's headers (the back end reads the token from the
    // query). The bytes on status 200, none for any other status or a
    // redirect (never followed: the address carries the token). A failed
    // connection throws the transport error. The address is never logged.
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

private:
    HttpClient client() const;
    QCoro::Task<json::object> exchange(HttpRequest request) const;
    QNetworkAccessManager *m_nam;
    QUrl m_base;
    Headers m_headers;
};

} // namespace Contracte
