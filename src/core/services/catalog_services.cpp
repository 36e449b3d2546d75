#include "core/services/catalog_services.h"

#include "core/session/auth_notifier.h"

CatalogServices::CatalogServices(ApiService &api, AuthNotifier &auth, QObject *parent)
    : QObject(parent)
    , m_api(api)
{
    rebuild(auth.session());
    connect(&auth, &AuthNotifier::sessionChanged, this,
            [this](const std::optional<UserSession> &session) { rebuild(session); });
}

CatalogServices::~CatalogServices() = default;

void CatalogServices::rebuild(const std::optional<UserSession> &session)
{
    m_cadre = std::make_shared<const CadreApiService>(m_api, session);
    m_elev = std::make_shared<const ElevApiService>(m_api, session);
    Q_EMIT changed();
}
