#pragma once
// The module service of the student and parent area, on the student endpoint
// through the platform client's active client: one method a row of its table
// (api_actions_elev.cpp), run on the catalog transports. Built from one session and
// never changed; like the teacher's service, operations copy what they need
// before their first suspension.
#include "core/services/catalog_transport.h"
#include "modules/elev/elev_models.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QCoroTask>
#include <memory>
#include <optional>

class ApiService;

class ElevApiService {
public:
    ElevApiService(ApiService &api, const std::optional<UserSession> &session);
    // The operations' rows (api_actions_elev.cpp), by operation name.
    static const Rows::Table &rows();

    const QString &judet() const { return m_client.caller().judet; }
    const std::optional<QString> &token() const { return m_client.caller().token; }

    // The frame of the reading actions: a POST whose body holds action,
    // judet, token (with a session) and `extra`; gives data when success is
    // true, else fails with the message or "Eroare necunoscută".
    QCoro::Task<json::value> _post(QString action, json::object extra = {}) const;

    QCoro::Task<QList<AnScolar>> getAniScolari() const;
    // Today's grades and absences: {note, absente}.
    QCoro::Task<json::object> getSituatieAzi() const;
    QCoro::Task<QList<CarnetEntry>> getCarnetElev(qint64 idAnScolar) const;
    QCoro::Task<DetaliiElev> getDetaliiElev(qint64 idAnScolar) const;
    QCoro::Task<QList<NotaCatalog>> getNoteAbsente(qint64 idAnScolar) const;

    QCoro::Task<json::object> getProfile() const;
    QCoro::Task<QString> updateEmail(QString email) const;
    QCoro::Task<QString> changePassword(QString parolaVeche, QString parolaNoua) const;

private:
    catalog::Client m_client;
};
