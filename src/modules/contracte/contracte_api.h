#pragma once
// The client of the contracts back end ("<origin>/contracte_admin/api"),
// beside the platform client and running the same rows (Rows::request,
// Rows::unpack) on an exchange of its own: the contracts session's headers
// read at the moment of each request, one renewal of a refused token, and
// always a reply map {success, message, data} back (Rows::Form::Envelope).
// Nothing that goes wrong in the exchange raises: a failed connection, a
// page that is not JSON or JSON that is not an object each become a map with
// success false and a message, so services and screens decide by `success`
// alone.
#include "core/json/json_read.h"
#include "core/net/api_actions_table.h"
#include "core/net/http_client.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <QCoroTask>
#include <functional>
#include <optional>

namespace Contracte {

// The module's rows (api_actions_contracte.cpp), by operation name
// ("contracte.getContracte", "documente.upload", ...).
const Rows::Table &rows();

class AdminClient {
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
    AdminClient(QNetworkAccessManager *nam, QUrl base, Headers headers, Renew renew = {}, Ended ended = {});

    // The message of a request refused again after the session was renewed,
    // or when it could not be renewed.
    static inline const QString sessionEnded =
        QStringLiteral("Sesiunea Contracte s-a încheiat. Reveniți în meniul principal și deschideți din nou modulul Contracte.");

    // The row's request ("<base>/<script>?action=…" and its parameters by
    // the row's rules) with the session's headers; the reply map.
    QCoro::Task<json::object> run(const Rows::Action &row, Rows::Args args = {}) const;
    QCoro::Task<json::object> run(std::string_view op, Rows::Args args = {}) const;

    // A stored file: the plain GET of a download row (id, token) without the
    // session's headers (the back end reads the token from the query). The
    // bytes on status 200, none for any other status or a redirect (never
    // followed: the address carries the token). A body that is a page or
    // JSON in place of the file throws ApiException with the back end's
    // message, else `downloadRefused`. A failed connection throws the
    // transport error. The address is never logged.
    QCoro::Task<std::optional<QByteArray>> download(std::string_view op, qint64 id, QString token) const;

    // The bridge reply's token when it can travel in a header: a text of
    // visible ASCII characters, not blank, at most maxTokenChars long.
    static std::optional<QString> bridgeToken(const json::value *token);
    static constexpr qsizetype maxTokenChars = 4096;
    // Why a downloaded body is not the file (HTML, JSON), or none.
    static std::optional<QString> downloadRefusal(const QByteArray &contentType, const QByteArray &body);
    static inline const QString downloadRefused =
        QStringLiteral("Serverul nu a trimis fișierul cerut. Redeschideți modulul Contracte și încercați din nou.");

private:
    HttpClient client() const;
    QNetworkAccessManager *m_nam;
    QUrl m_base;
    Headers m_headers;
    Renew m_renew;
    Ended m_ended;
};

} // namespace Contracte
