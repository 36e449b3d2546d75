#pragma once
// The contracts session. The contracts back end expects a token of its own;
// the user never signs in to it: one bridge request turns the main
// session's token and county into a contracts token and the subscriber
// ("abonat") it belongs to. ContracteAdminService holds them for the run
// (memory only) with an HTTP client of its own; AuthService is the view the
// rest of the module reads: the subscriber and the sign-out.
//
// The contracts session belongs to the main token it was opened with: the
// main sign-out ends it, and a main session with another token bridges anew,
// so a second user never works as the first one's subscriber.
#include "core/json/json_read.h"
#include "core/net/api_errors.h"
#include "core/net/http_client.h"
#include "modules/contracte/contracte_api.h"
#include "modules/contracte/contracte_records.h"

#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>
#include <QString>
#include <QUrl>
#include <QCoroTask>
#include <optional>

class AuthNotifier;

namespace Contracte {

// A failure of the session's operations; its text is the message alone.
class ApiError : public ApiException {
public:
    using ApiException::ApiException;
};

class ContracteAdminService : public QObject {
    Q_OBJECT
public:
    // `server`: the platform server's origin. With `auth`, the contracts
    // session ends whenever the main session changes.
    ContracteAdminService(QNetworkAccessManager *nam, const QUrl &server, AuthNotifier *auth = nullptr, QObject *parent = nullptr);

    // Opens the contracts session for the main session's token and county
    // unless one for that token is open. Throws ApiError (or the error of a
    // malformed reply) when the bridge fails; the state is then unchanged.
    QCoro::Task<void> ensureLoggedIn(QString token, QString judet);
    // Forgets the contracts token and the subscriber; sends nothing.
    void clearAuth();

    const std::optional<QString> &token() const { return m_token; }
    const std::optional<json::object> &abonat() const { return m_abonat; }
    // A contracts session opened with this main token is held.
    bool hasSessionFor(const QString &mainToken) const;

    // --- the school unit, on the main platform's secretariat endpoint ---
    // Each runs one POST through a short-lived client of its own, with the
    // main session's county and token. Refusals throw ApiError with the
    // reply's message or the operation's own text.
    // The unit record's keys, in the order the update sends them.
    static inline const QStringList cheiUnitate = {QStringLiteral("UNITATEA_PJ"), QStringLiteral("cif"),
                                                   QStringLiteral("sirues"),      QStringLiteral("adresa"),
                                                   QStringLiteral("telefon"),     QStringLiteral("email"),
                                                   QStringLiteral("www"),         QStringLiteral("isj_denumire")};
    QCoro::Task<json::object> fetchDateUnitateRaw(QString token, QString judet) const;
    QCoro::Task<json::object> updateDateUnitate(json::object fields, QString token, QString judet) const;
    // Every key and value as text (null as "").
    QCoro::Task<QMap<QString, QString>> fetchDateUnitatePentruDocumente(QString token, QString judet) const;
    // The staff with a valid CNP and a post at the school, in the server's order.
    QCoro::Task<QList<json::object>> fetchCadreFromVelatro3(QString token, QString judet) const;
    // Hands the staff to the contracts back end, which adds the missing ones
    // as natural persons; its data (`inserate`, `existau`, `erori`).
    QCoro::Task<json::object> syncCadrePf(json::array cadre) const;

    // The back end refused `sentAuthorization` (401): unless the session
    // was renewed meanwhile, bridge once more with the main token it was
    // opened with. True when a session is open afterwards; false ends it.
    QCoro::Task<bool> renew(QByteArray sentAuthorization);

    // The client of the back end's data scripts, with this session's headers.
    const AdminClient &api() const { return m_api; }

    // The reply's JSON object; ApiError "Răspuns API non-JSON (<status>)" otherwise.
    static json::object unwrap(const HttpResponse &reply);
    // The text to show for a failed request: a JSON `message` of the reply
    // when it carried one, else the client's own description, else none.
    static std::optional<QString> extractMessage(const TransportError &e);

    // "/contracte_admin/api" under the origin.
    static QUrl baseFor(const QUrl &server);

Q_SIGNALS:
    // Opened or ended.
    void sessionChanged();
    // A renewal ended (either way).
    void renewEnded();

private:
    QCoro::Task<void> loginFromVelatro3(QString token, QString judet);
    // One POST of `action` to the secretariat endpoint; the reply's object.
    QCoro::Task<json::object> mainPost(QString action, json::object body, QString token, QString judet) const;
    QNetworkAccessManager *m_nam;
    QUrl m_server;
    QUrl m_base;
    HttpClient m_dio;
    std::optional<QString> m_token;
    std::optional<json::object> m_abonat;
    // The main token and county the open session was made from.
    QString m_mainToken;
    QString m_judet;
    bool m_renewing = false;
    // Bumped by clearAuth: a bridge answer arriving after it is dropped.
    quint64 m_epoch = 0;
    AdminClient m_api;
};

// The contracts session as the module's services and screens read it,
// afresh at every use.
class AuthService {
public:
    explicit AuthService(ContracteAdminService &admin)
        : m_admin(admin)
    {}
    // Built anew from the held subscriber map; none without one (or when
    // the map lacks its id).
    std::optional<Abonat> abonat() const;
    QCoro::Task<void> logout();

private:
    ContracteAdminService &m_admin;
};

} // namespace Contracte
