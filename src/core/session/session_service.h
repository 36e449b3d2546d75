#pragma once
// A module's service as the session makes it, rebuilt each time the session
// changes (sign-in, sign-out). A screen takes the current instance when it
// opens or calls; an instance it keeps stays valid (shared) until it lets it
// go, and a call under way finishes with the credentials it started with.
// Each module owns the holders of its own services through its install
// (`host.own<SessionService<S>>(&SessionService<S>::make)`) and reads them
// with `SessionService<S>::of(ctx)`.
#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"

#include <QObject>
#include <memory>
#include <optional>

class ApiService;

// The holder's signal, apart from the template (moc reads no templates).
class SessionServiceSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // A new instance was built for a new session.
    void changed();
};

// Service is built as Service(ApiService &, const std::optional<UserSession> &).
template<typename Service>
class SessionService : public SessionServiceSignals {
public:
    SessionService(ApiService &api, AuthNotifier &auth, QObject *parent = nullptr)
        : SessionServiceSignals(parent)
        , m_api(api)
    {
        rebuild(auth.session());
        connect(&auth, &AuthNotifier::sessionChanged, this,
                [this](const std::optional<UserSession> &session) { rebuild(session); });
    }

    // The instance of the session as it is now.
    std::shared_ptr<const Service> current() const { return m_current; }

    // The context's holder, as ModuleHost::own makes it.
    static std::unique_ptr<SessionService> make(AppContext &ctx)
    {
        return std::make_unique<SessionService>(ctx.api(), ctx.auth());
    }
    // The current instance of the context's holder; null while no module
    // installed one.
    static std::shared_ptr<const Service> of(AppContext &ctx)
    {
        const SessionService *holder = ctx.find<SessionService>();
        return holder ? holder->current() : nullptr;
    }

private:
    void rebuild(const std::optional<UserSession> &session)
    {
        m_current = std::make_shared<const Service>(m_api, session);
        Q_EMIT changed();
    }

    ApiService &m_api;
    std::shared_ptr<const Service> m_current;
};
