#include "core/session/app_context.h"

namespace {
AppContext *g_instance = nullptr;
}

AppContext::AppContext(const QUrl &server, std::unique_ptr<CredentialStore> credentials, QObject *parent)
    : QObject(parent)
    , m_api(std::make_unique<ApiService>(server))
    , m_credentials(std::move(credentials))
    , m_auth(std::make_unique<AuthNotifier>(*m_api, *m_credentials))
    , m_anScolar(std::make_unique<AnScolarNotifier>(*m_api))
{
    // The school year belongs to the session that chose it.
    connect(m_auth.get(), &AuthNotifier::stateChanged, this, [this](const AuthState &s) {
        const QString token = s.session ? s.session->token : QString();
        if (s.isLoading || token == m_yearOwner)
            return;
        m_yearOwner = token;
        m_anScolar->clear();
    });
}

QCoro::Task<void> AppContext::removeStaleToken() { co_await m_credentials->remove(AuthNotifier::keyToken); }

AppContext::~AppContext()
{
    if (g_instance == this)
        g_instance = nullptr;
    // Holders built on others go first.
    while (!m_holders.empty())
        m_holders.pop_back();
}

AppContext *AppContext::instance() { return g_instance; }
void AppContext::setInstance(AppContext *ctx) { g_instance = ctx; }
