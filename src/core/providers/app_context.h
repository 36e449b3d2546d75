#pragma once
// The application context: owns the single platform client of the run and the
// state holders that outlive screens. Screens and services reach them here.
#include "core/api_service.h"
#include "core/providers/an_scolar_notifier.h"
#include "core/providers/auth_notifier.h"
#include "platform/credential_store.h"

#include <QObject>
#include <QUrl>
#include <memory>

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

    // Start-up housekeeping: a session token left by an earlier run is
    // deleted, since no session is ever restored.
    QCoro::Task<void> removeStaleToken();

    // The context of the running application (set by whoever made it).
    static AppContext *instance();
    static void setInstance(AppContext *ctx);

private:
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<AuthNotifier> m_auth;
    std::unique_ptr<AnScolarNotifier> m_anScolar;
};
