#include "core/services/module_services.h"

#include "core/net/api_service.h"
#include "core/session/auth_notifier.h"

ModuleServices::ModuleServices(ApiService &api, AuthNotifier &auth, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
    rebuild(auth.session());
    connect(&auth, &AuthNotifier::sessionChanged, this, &ModuleServices::rebuild);
}

void ModuleServices::rebuild(const std::optional<UserSession> &session)
{
    m_chestionare = std::make_shared<const ChestionareApiService>(m_api, session);
    m_satisfactie = std::make_shared<const SatisfactieApiService>(m_api, session);
    m_portofoliu = std::make_shared<const PortofoliuApiService>(m_api, session);
    m_forum = std::make_shared<const ForumApiService>(m_api, session);
    Q_EMIT servicesChanged();
}
