#pragma once
// cadreApiProvider and elevApiProvider: the teacher's and the student's
// services of the current session. Both are rebuilt whenever the session
// changes (sign-in, sign-out), so screens that ask for them at each request
// always send the credentials of that moment.
#include "core/services/cadre_api_service.h"
#include "core/services/elev_api_service.h"

#include <QObject>
#include <memory>

class ApiService;
class AuthNotifier;

class CatalogServices : public QObject {
    Q_OBJECT
public:
    CatalogServices(ApiService &api, AuthNotifier &auth, QObject *parent = nullptr);
    ~CatalogServices() override;

    // The current instances; a caller may keep one for a request under way.
    std::shared_ptr<const CadreApiService> cadre() const { return m_cadre; }
    std::shared_ptr<const ElevApiService> elev() const { return m_elev; }

Q_SIGNALS:
    // New instances were built.
    void changed();

private:
    void rebuild(const std::optional<UserSession> &session);

    ApiService &m_api;
    std::shared_ptr<const CadreApiService> m_cadre;
    std::shared_ptr<const ElevApiService> m_elev;
};
