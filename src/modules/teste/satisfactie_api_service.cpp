/*
 * Sends each operation on satisfaction questionnaires through one shared path and unpacks the
 * result into the type its caller expects. The public coroutines pick a row by name, pack their
 * arguments and await run, which adds the endpoint and the identity taken from the session at
 * construction. Replies are read by reading, which turns an unusable body into an ApiException
 * with a text for the teacher.
 */
#include "modules/teste/satisfactie_api_service.h"

#include "core/net/api_service.h"
#include "modules/teste/teste_endpoint.h"

using Rows::arg;

namespace {
// A body that is empty, not JSON or not an object fails with its own text.
json::object reading(const HttpResponse &r)
{
    // An empty body reaches here as JSON null or as blank text: both mean nothing came.
    if ((r.json && r.json->is_null()) || (!r.json && r.bytes.trimmed().isEmpty()))
        throw ApiException(QStringLiteral("Server gol. Verifică conexiunea."));
    if (!r.json) {
        // The raw bytes are decoded only when the reply brought no text and was not marked as
        // text. A body opening with "<" is taken for a web page, so the message speaks of the
        // endpoint instead of quoting markup.
        const QString t = r.text.isEmpty() && !r.isText ? QString::fromUtf8(r.bytes).trimmed() : r.text.trimmed();
        if (t.startsWith(u'<'))
            throw ApiException(QStringLiteral("Endpointul de satisfacție nu răspunde. Verifică dacă fișierul "
                                              "ai_chestionar_satisfactie.php e publicat pe server."));
        throw ApiException(QStringLiteral("Răspuns invalid: ") + t);
    }
    if (!r.json->is_object())
        throw ApiException(QStringLiteral("Răspuns neașteptat de la server."));
    return r.json->get_object();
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
    return Teste::runRow(m_nam, m_endpoint, m_id, &a, std::move(args), reading);
}

QCoro::Task<json::object> SatisfactieApiService::_post(json::object body) const
{
    auto task = run(rows()["post"], {arg(body)});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<QList<IntrebareAI>> SatisfactieApiService::genereaza(QString disciplina, QString nivel, int nrIntrebari, QString tema) const
{
    // The argument list does not follow the parameters: tema goes first although it is the last
    // parameter. Three of them are strings, so a swapped pair would still compile.
    auto task = run(rows()["genereaza"], {arg(tema), arg(nivel), arg(disciplina), arg(nrIntrebari)});
    co_return ModuleData::records<IntrebareAI>((co_await task).as_array());
}

QCoro::Task<qint64> SatisfactieApiService::salveaza(QString capitol, QString disciplina, QList<IntrebareAI> intrebari, QString titlu) const
{
    json::array list;
    for (const IntrebareAI &q : intrebari)
        list.push_back(q.toJson());
    // Here too disciplina precedes capitol, the reverse of the signature. The questions travel as
    // one array, in the order given.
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
