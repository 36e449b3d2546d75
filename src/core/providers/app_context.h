#pragma once
// The application context: owns the single platform client of the run and the
// state holders that outlive screens. Screens and services reach them here.
#include "core/api_service.h"
#include "core/providers/an_scolar_notifier.h"
#include "core/providers/auth_notifier.h"
#include "core/providers/catalog_services.h"
#include "core/providers/foi_matricole_providers.h"
#include "core/providers/module_services.h"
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
    // The teacher and student services of the current session.
    CatalogServices &catalog() { return *m_catalog; }
    // The test, satisfaction, portfolio and forum services of the session.
    ModuleServices &modules() { return *m_modules; }
    // The matriculation-sheet state holders.
    FoiMatricoleProviders &foiMatricole() { return *m_foiMatricole; }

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
    // Built over the session: declared last, destroyed first.
    std::unique_ptr<CatalogServices> m_catalog;
    std::unique_ptr<ModuleServices> m_modules;
    std::unique_ptr<FoiMatricoleProviders> m_foiMatricole;
};
