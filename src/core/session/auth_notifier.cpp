#include "core/session/auth_notifier.h"

#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/net/server_text.h"
#include "core/net/session_expiry.h"
#include "platform/credential_store.h"

#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <utility>

AuthNotifier::AuthNotifier(ApiService &api, CredentialStore &credentials, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_credentials(credentials)
{
    SessionExpiry::listen(this, [this] { [[maybe_unused]] QCoro::Task<void> ending = endExpiredSession(); });
}

QCoro::Task<void> AuthNotifier::endExpiredSession()
{
    if (!m_state.session)
        co_return;
    // Gone on the server: this token opens nothing any more. The sign-in
    // screen says why the user is back there.
    m_api.clearAuth();
    m_expired = true;
    m_expiredSignIn = std::exchange(m_signedInAs, std::nullopt);
    setState(AuthState{std::nullopt, false, SessionExpiry::message});
    QPointer<AuthNotifier> self(this);
    co_await m_credentials.remove(keyToken);
    if (!self)
        co_return;
}

void AuthNotifier::setState(AuthState s)
{
    const bool sessionDiffers = s.session != m_state.session;
    m_state = std::move(s);
    Q_EMIT stateChanged(m_state);
    if (sessionDiffers)
        Q_EMIT sessionChanged(m_state.session);
}

QString loginFailureMessage(const std::exception &e)
{
    static const QString wrong = QStringLiteral("Utilizator sau parolă incorectă!");
    if (auto *t = dynamic_cast<const TransportError *>(&e)) {
        if (t->hasResponse()) {
            if (auto body = jr::parse(t->responseBody()); body && body->is_object()) {
                if (auto m = ServerText::message(jr::member(body->get_object(), "message")))
                    return *m;
            }
            if (t->status() == 400 || t->status() == 401 || t->status() == 403)
                return wrong;
        }
        return QStringLiteral("Verificați conexiunea la internet.");
    }
    const QString text = QString::fromUtf8(e.what());
    if (text.contains(QStringLiteral("401")) || text.contains(QStringLiteral("400")) || text.contains(QStringLiteral("403")))
        return wrong;
    return QStringLiteral("Verificați conexiunea la internet.");
}

QCoro::Task<bool> AuthNotifier::loginDirect(QString utilizator, QString parola, QString cod, UserType type, Velatro3Mod mod)
{
    m_expired = false;
    setState(m_state.copyWith(true));
    json::object reply;
    // A request still pending when the context goes ends with a
    // cancellation after this notifier is gone: touch nothing then.
    QPointer<AuthNotifier> self(this);
    try {
        switch (type) {
        case UserType::velatro3:
            reply = co_await m_api.loginVelatro3(utilizator, parola, cod, velatro3ModName(mod));
            break;
        case UserType::cadre:
            reply = co_await m_api.loginCadre(utilizator, parola, cod);
            break;
        case UserType::elev:
            reply = co_await m_api.loginElev(utilizator, parola, cod);
            break;
        }
    } catch (const ReplyShapeError &) {
        if (!self)
            co_return false;
        setState(m_state.copyWith(false, std::nullopt, QStringLiteral("Răspuns invalid de la server.")));
        co_return false;
    } catch (const std::exception &e) {
        if (!self)
            co_return false;
        setState(m_state.copyWith(false, std::nullopt, loginFailureMessage(e)));
        co_return false;
    }
    if (!self)
        co_return false;

    if (!jr::isTrue(jr::member(reply, "success"))) {
        // A blank or non-text message would show an empty or garbled error
        // box: the default text stands in for it as for a missing one.
        const QString msg =
            ServerText::message(jr::member(reply, "message")).value_or(QStringLiteral("Utilizator sau parolă incorectă!"));
        setState(m_state.copyWith(false, std::nullopt, msg));
        co_return false;
    }
    const json::object *data = jr::objectAt(reply, "data");
    // Without a usable token every later call would fail: no session then.
    const json::value *token = data ? jr::member(*data, "token") : nullptr;
    if (!data || !token || !token->is_string() || jr::fromJson(token->get_string()).trimmed().isEmpty()) {
        // A reply that claims success without a usable data object must not
        // leave the screen loading.
        setState(m_state.copyWith(false, std::nullopt, QStringLiteral("Răspuns invalid de la server.")));
        co_return false;
    }
    const UserSession session = UserSession::from(type, *data, cod);
    m_api.setAuth(session.token, cod, type);
    m_signedInAs = SignIn{type, mod, utilizator, cod};

    const bool stored = co_await m_credentials.write(keyToken, session.token);
    if (!self)
        co_return false;
    if (!stored) {
        // The token stays in memory for this run; nothing reads it back anyway.
    }
    {
        QSettings s;
        s.setValue(keyJudet, cod);
        s.setValue(keyUserType, userTypeName(type));
    }
    // Listeners that tidy up after a sign-in (old temporary DOCX copies)
    // connect queued, so they never hold it up.
    Q_EMIT signedIn();

    setState(AuthState{session, false, std::nullopt});
    co_return true;
}

QCoro::Task<void> AuthNotifier::logout()
{
    m_api.clearAuth();
    m_signedInAs.reset();
    m_expiredSignIn.reset();
    co_await m_credentials.remove(keyToken);
    {
        QSettings s;
        s.remove(keyJudet);
        s.remove(keyUserType);
    }
    setState(AuthState{});
}
