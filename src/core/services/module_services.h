#pragma once
// The module services of the test, satisfaction, portfolio and forum
// endpoints, derived from the session: rebuilt each time the session changes
// (sign-in, sign-out). A screen takes the current instance when it opens or
// calls; an instance it keeps stays valid (shared) until it lets it go, and a
// call under way finishes with the credentials it started with.
#include "core/services/chestionare_api_service.h"
#include "core/services/forum_api_service.h"
#include "core/services/portofoliu_api_service.h"
#include "core/services/satisfactie_api_service.h"

#include <QObject>
#include <memory>

class ApiService;
class AuthNotifier;

class ModuleServices : public QObject {
    Q_OBJECT
public:
    ModuleServices(ApiService &api, AuthNotifier &auth, QObject *parent = nullptr);

    // chestionareApiProvider, satisfactieApiProvider, portofoliuApiProvider, forumApiProvider
    std::shared_ptr<const ChestionareApiService> chestionare() const { return m_chestionare; }
    std::shared_ptr<const SatisfactieApiService> satisfactie() const { return m_satisfactie; }
    std::shared_ptr<const PortofoliuApiService> portofoliu() const { return m_portofoliu; }
    std::shared_ptr<const ForumApiService> forum() const { return m_forum; }

Q_SIGNALS:
    // The services were rebuilt for a new session.
    void servicesChanged();

private:
    void rebuild(const std::optional<UserSession> &session);
    ApiService &m_api;
    std::shared_ptr<const ChestionareApiService> m_chestionare;
    std::shared_ptr<const SatisfactieApiService> m_satisfactie;
    std::shared_ptr<const PortofoliuApiService> m_portofoliu;
    std::shared_ptr<const ForumApiService> m_forum;
};
