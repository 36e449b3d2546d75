#include "modules/teste/satisfactie_api_service.h"

#include "core/net/api_service.h"

SatisfactieApiService::SatisfactieApiService(const ApiService &api, const std::optional<UserSession> &session)
    : m_nam(api.network())
    , m_endpoint(api.serverUrl(endpointPath))
    , m_id(ModuleIdentity::from(session))
{}

HeaderList SatisfactieApiService::authHeaders() const { return ModuleClient::headers(m_id, true); }

QString SatisfactieApiService::numeProfesor() const { return m_id.numeProfesor(); }

QCoro::Task<json::object> SatisfactieApiService::_post(json::object body) const
{
    const HttpClient client = ModuleClient::make(m_nam, m_endpoint, authHeaders(), 15000, timeoutMs, timeoutMs);
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.json = json::value(std::move(body));
    HttpResponse r;
    try {
        r = co_await client.send(std::move(req));
    } catch (const TransportError &e) {
        if (auto b = ModuleClient::errorBodyObject(e)) {
            const QString m = ModuleClient::messageOf(*b);
            throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server (%1)").arg(e.status()) : m);
        }
        throw;
    }
    // An empty body reaches here as JSON null or as blank text: both mean nothing came.
    if ((r.json && r.json->is_null()) || (!r.json && r.bytes.trimmed().isEmpty()))
        throw ApiException(QStringLiteral("Server gol. Verifică conexiunea."));
    if (!r.json) {
        const QString t = r.text.isEmpty() && !r.isText ? QString::fromUtf8(r.bytes).trimmed() : r.text.trimmed();
        if (t.startsWith(u'<'))
            throw ApiException(QStringLiteral("Endpointul de satisfacție nu răspunde. Verifică dacă fișierul "
                                              "ai_chestionar_satisfactie.php e publicat pe server."));
        throw ApiException(QStringLiteral("Răspuns invalid: ") + t);
    }
    if (!r.json->is_object())
        throw ApiException(QStringLiteral("Răspuns neașteptat de la server."));
    json::object reply = r.json->get_object();
    if (!jr::isTrue(jr::member(reply, "success"))) {
        const QString m = ModuleClient::messageOf(reply);
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server") : m);
    }
    co_return reply;
}

QCoro::Task<QList<IntrebareAI>> SatisfactieApiService::genereaza(QString disciplina, QString nivel, int nrIntrebari, QString tema) const
{
    json::object b;
    b["action"] = "genereaza";
    b["tema"] = jr::toJson(tema);
    b["nivel"] = jr::toJson(nivel);
    b["disciplina"] = jr::toJson(disciplina);
    b["nr_intrebari"] = nrIntrebari;
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::records<IntrebareAI>(ModuleData::listAt(reply, "intrebari"));
}

QCoro::Task<qint64> SatisfactieApiService::salveaza(QString capitol, QString disciplina, QList<IntrebareAI> intrebari, QString titlu) const
{
    json::object b;
    b["action"] = "salveaza";
    b["disciplina"] = jr::toJson(disciplina);
    b["capitol"] = jr::toJson(capitol);
    b["titlu"] = jr::toJson(titlu);
    json::array list;
    for (const IntrebareAI &q : intrebari)
        list.push_back(q.toJson());
    b["intrebari"] = std::move(list);
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::idAt(reply, "chestionar_id");
}

QCoro::Task<json::object> SatisfactieApiService::genereazaRaport(qint64 trimitereId) const
{
    json::object b;
    b["action"] = "genereaza_raport";
    b["trimitere_id"] = trimitereId;
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::object(reply);
}

QCoro::Task<json::object> SatisfactieApiService::getDateCentralizator(qint64 trimitereId) const
{
    json::object b;
    b["action"] = "get_date_centralizator";
    b["trimitere_id"] = trimitereId;
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::object(reply);
}
