#pragma once
// The application context: owns the single platform client of the run, the
// shared state holders (session, school year) and the state holders the
// modules asked for when they were installed. Screens and services reach
// them here.
#include "core/net/api_service.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/auth_notifier.h"
#include "platform/credential_store.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class AppContext : public QObject {
    Q_OBJECT
public:
    AppContext(const QUrl &server, std::unique_ptr<CredentialStore> credentials, QObject *parent = nullptr);
    ~AppContext() override;

    ApiService &api() { return *m_api; }
    CredentialStore &credentials() { return *m_credentials; }
    // authProvider: the owner of the session state.
    AuthNotifier &auth() { return *m_auth; }
    // anScolarProvider: the school years and the selected one.
    AnScolarNotifier &anScolar() { return *m_anScolar; }

    // A module's state holder of type T, made by `make` on the first ask and
    // owned here until the context goes (the latest made is destroyed first).
    template<typename T, typename Make>
    T &holder(Make make)
    {
        if (T *t = find<T>())
            return *t;
        std::unique_ptr<T> made = make(*this);
        T *raw = made.get();
        m_holders.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(std::move(made))});
        return *raw;
    }
    // The holder of type T a module installed, or null.
    template<typename T>
    T *find() const
    {
        for (const Holder &h : m_holders) {
            if (h.type == std::type_index(typeid(T)))
                return static_cast<T *>(h.object.get());
        }
        return nullptr;
    }

    // Start-up housekeeping: a session token left by an earlier run is
    // deleted, since no session is ever restored.
    QCoro::Task<void> removeStaleToken();

    // The context of the running application (set by whoever made it), for
    // code that no context can be handed to; screens, their tabs and dialogs
    // use the one their factory receives.
    static AppContext *instance();
    static void setInstance(AppContext *ctx);

private:
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<AuthNotifier> m_auth;
    std::unique_ptr<AnScolarNotifier> m_anScolar;
    QString m_yearOwner; // token of the session the school year belongs to
    // Built over the session: declared last, destroyed first.
    struct Holder {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::vector<Holder> m_holders;
};
