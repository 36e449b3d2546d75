#pragma once
// Owns the session from sign-in to sign-out: signs a user of any account kind
// in, hands the credentials to the platform client, records them locally and
// publishes the new AuthState; signs the user out again.
#include "core/session/user_session.h"

#include <QObject>
#include <QCoroTask>

class ApiService;
class CredentialStore;

class AuthNotifier : public QObject {
    Q_OBJECT
public:
    AuthNotifier(ApiService &api, CredentialStore &credentials, QObject *parent = nullptr);

    const AuthState &state() const { return m_state; }
    const std::optional<UserSession> &session() const { return m_state.session; }

    // True when signed in. The mode counts for secretariat accounts only.
    QCoro::Task<bool> loginDirect(QString utilizator, QString parola, QString cod, UserType type, Velatro3Mod mod);
    QCoro::Task<void> logout();
    // The platform answered 401 to a request with the session's token: the
    // session ends here too, with SessionExpiry::message as the state's error.
    QCoro::Task<void> endExpiredSession();
    // The last session ended that way (until the next sign-in attempt).
    bool sessionExpired() const { return m_expired; }
    // What was typed for the session that expired (never the password), so
    // the sign-in form comes back filled; none after a sign-out.
    struct SignIn {
        UserType type = UserType::velatro3;
        Velatro3Mod mod = Velatro3Mod::secretar;
        QString utilizator;
        QString judet;
    };
    const std::optional<SignIn> &expiredSignIn() const { return m_expiredSignIn; }

    // Preference keys written at sign-in (nothing reads them back).
    static inline const QString keyJudet = QStringLiteral("judet_cod");
    static inline const QString keyUserType = QStringLiteral("user_type");
    // Credential-store key of the session token.
    static inline const QString keyToken = QStringLiteral("token");

Q_SIGNALS:
    void stateChanged(const AuthState &state);
    // Emitted only when the session itself changes (sign-in, sign-out).
    void sessionChanged(const std::optional<UserSession> &session);
    // A sign-in succeeded (emitted just before the new state).
    void signedIn();

private:
    void setState(AuthState s);
    ApiService &m_api;
    CredentialStore &m_credentials;
    AuthState m_state;
    bool m_expired = false;
    std::optional<SignIn> m_signedInAs;
    std::optional<SignIn> m_expiredSignIn;
};

// The sign-in screen's text for a failed sign-in request.
QString loginFailureMessage(const std::exception &e);
