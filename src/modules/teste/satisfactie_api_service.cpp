#include "modules/teste/satisfactie_api_service.h"

#include "core/net/api_service.h"

using Rows::arg;

namespace {
// The checked reply: a failed status carrying a JSON object reads as its
// message; a body that is empty, not JSON, not an object or not a success
// fails with its own text.
json::object checked(const HttpResponse &r)
{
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
    const json::object &reply = r.json->get_object();
    if (!jr::isTrue(jr::member(reply, "success"))) {
        const QString m = ModuleClient::messageOf(reply);
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server") : m);
    }
    return reply;
}

QCoro::Task<json::value> send(QNetworkAccessManager *nam, QUrl endpoint, ModuleIdentity id, const Rows::Action *a, Rows::Args args)
{
    const HttpClient client = ModuleClient::make(nam, endpoint, ModuleClient::headers(id, true), 15000, a->receiveMs, a->sendMs);
    HttpRequest req = Rows::request(*a, args, id.judet, id.token);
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
    checked(r);
    co_return Rows::unpack(*a, r, args).value;
}
} // namespace

SatisfactieApiService::SatisfactieApiService(const ApiService &api, const std::optional<UserSession> &session)
    : m_nam(api.network())
    , m_endpoint(api.serverUrl(endpointPath))
    , m_id(ModuleIdentity::from(session))
{}

HeaderList SatisfactieApiService::authHeaders() const { return ModuleClient::headers(m_id, true); }

QString SatisfactieApiService::numeProfesor() const { return m_id.numeProfesor(); }

QCoro::Task<json::value> SatisfactieApiService::run(const Rows::Action &a, Rows::Args args) const
{
    return send(m_nam, m_endpoint, m_id, &a, std::move(args));
}

QCoro::Task<json::object> SatisfactieApiService::_post(json::object body) const
{
    auto task = run(rows()["post"], {arg(body)});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<QList<IntrebareAI>> SatisfactieApiService::genereaza(QString disciplina, QString nivel, int nrIntrebari, QString tema) const
{
    auto task = run(rows()["genereaza"], {arg(tema), arg(nivel), arg(disciplina), arg(nrIntrebari)});
    co_return ModuleData::records<IntrebareAI>((co_await task).as_array());
}

QCoro::Task<qint64> SatisfactieApiService::salveaza(QString capitol, QString disciplina, QList<IntrebareAI> intrebari, QString titlu) const
{
    json::array list;
    for (const IntrebareAI &q : intrebari)
        list.push_back(q.toJson());
    auto task = run(rows()["salveaza"], {arg(disciplina), arg(capitol), arg(titlu), arg(list)});
    co_return qint64((co_await task).as_int64());
}

QCoro::Task<json::object> SatisfactieApiService::genereazaRaport(qint64 trimitereId) const
{
    auto task = run(rows()["genereazaRaport"], {arg(trimitereId)});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<json::object> SatisfactieApiService::getDateCentralizator(qint64 trimitereId) const
{
    auto task = run(rows()["getDateCentralizator"], {arg(trimitereId)});
    co_return std::move((co_await task).as_object());
}
