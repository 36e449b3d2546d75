#pragma once
// Client of the satisfaction-questionnaire endpoint: generation and saving of
// a satisfaction questionnaire, and after a launch the server's analysis
// report and the raw data of the centraliser workbook. The server works long
// here, so every call waits up to 180 s. The operations are rows
// (api_actions_satisfactie.cpp) run on this endpoint by `run`.
#include "core/net/api_actions_table.h"
#include "core/net/module_client.h"
#include "modules/teste/test_records.h"

#include <QCoroTask>
#include <optional>

class ApiService;

class SatisfactieApiService {
public:
    static inline const QString endpointPath = QStringLiteral("/cataloage/api_cadre/ai_chestionar_satisfactie.php");
    static constexpr int timeoutMs = 180000;

    SatisfactieApiService(const ApiService &api, const std::optional<UserSession> &session);
    static const Rows::Table &rows();

    const QString &judet() const { return m_id.judet; }
    const std::optional<QString> &token() const { return m_id.token; }
    const std::optional<QString> &cnp() const { return m_id.cnp; }
    const std::optional<UserSession> &session() const { return m_id.session; }
    HeaderList authHeaders() const;
    // The teacher's name on the satisfaction report ("Profesor" without one).
    QString numeProfesor() const;

    // The row's result, read from a reply that succeeded; every failure is
    // an ApiException with this endpoint's own texts. Not a coroutine: the
    // task holds copies of what it needs.
    QCoro::Task<json::value> run(const Rows::Action &a, Rows::Args args) const;
    QCoro::Task<json::object> _post(json::object body) const;

    QCoro::Task<QList<IntrebareAI>> genereaza(QString disciplina, QString nivel, int nrIntrebari, QString tema) const;
    QCoro::Task<qint64> salveaza(QString capitol, QString disciplina, QList<IntrebareAI> intrebari, QString titlu) const;
    QCoro::Task<json::object> genereazaRaport(qint64 trimitereId) const;
    QCoro::Task<json::object> getDateCentralizator(qint64 trimitereId) const;

private:
    QNetworkAccessManager *m_nam;
    QUrl m_endpoint;
    ModuleIdentity m_id;
};
