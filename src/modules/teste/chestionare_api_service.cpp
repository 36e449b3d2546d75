/*
 * Sends the teacher's questionnaire operations to one server endpoint and turns the replies into
 * values. An operation packs its parameters in the order its row expects, names the row by a
 * string key and goes through one of four small helpers, which await the row's run and take out
 * the kind of value wanted. Address, network manager and identity are set in the constructor and
 * only read afterwards. Image downloads stay outside the rows: they build their own client and
 * choose the headers by the origin of the address.
 */
#include "modules/teste/chestionare_api_service.h"

#include "core/async_thread.h"
#include "core/net/api_service.h"
#include "modules/teste/teste_endpoint.h"

using Rows::arg;

namespace {
// The decoded body as an object; an absent or blank body counts as {}.
json::object replyObject(const HttpResponse &r)
{
    // A decoded body is judged by its kind: null counts as {}, an object is copied out, and an
    // array, string or number is refused.
    if (r.json) {
        if (r.json->is_null())
            return {};
        if (r.json->is_object())
            return r.json->get_object();
        throw ReplyShapeError(QStringLiteral("răspunsul nu este un obiect JSON"));
    }
    // Nothing was decoded, so only an empty body or one of pure whitespace passes as {}. Any other
    // text, an HTML error page for example, ends in ReplyShapeError.
    if (r.bytes.trimmed().isEmpty())
        return {};
    throw ReplyShapeError(QStringLiteral("răspunsul nu este JSON"));
}
} // namespace

// The network manager is kept as a bare pointer and is not owned, so it must outlive this object
// and its running requests. The identity is taken from the session once, here; after a new login a
// new service has to be built.
ChestionareApiService::ChestionareApiService(const ApiService &api, const std::optional<UserSession> &session)
    : m_nam(api.network())
    , m_server(api.server())
    , m_endpoint(api.serverUrl(endpointPath))
    , m_origin(api.serverUrl(imaginePath))
    , m_id(ModuleIdentity::from(session))
{}

HeaderList ChestionareApiService::authHeaders() const { return ModuleClient::headers(m_id, true); }

QString ChestionareApiService::numeProfesor() const { return m_id.numeProfesor(); }

// The address is taken by value because the coroutine outlives the caller's string. Nothing of
// this object is read after the co_await.
QCoro::Task<QByteArray> ChestionareApiService::descarcaImagine(QString url) const
{
    // A relative address is resolved against the server, while an absolute one is used as it
    // stands and may lead to another host.
    const QUrl target = QUrl(url).isRelative() ? m_server.resolved(QUrl(url)) : QUrl(url);
    // Must stay ahead of the client: the address is checked before any header is chosen or any
    // request is sent.
    ModuleClient::checkFetchUrl(target, m_server);
    // The headers start empty and are filled only for the server's own origin, so an image on
    // another host is asked for without the teacher's identity.
    HeaderList h;
    if (ModuleClient::sameOrigin(target, m_server))
        h = authHeaders();
    const HttpClient client = ModuleClient::make(m_nam, target, std::move(h), 15000, 30000, -1);
    HttpRequest req;
    req.responseType = ResponseType::Bytes;
    const HttpResponse r = co_await client.send(std::move(req));
    co_return r.bytes;
}

// The row is passed on by address, so it must outlive the returned task. replyObject goes along as
// the reader of the body, which is what makes a blank reply count as {} for these operations.
QCoro::Task<json::value> ChestionareApiService::run(const Rows::Action &a, Rows::Args args) const
{
    return Teste::runRow(m_nam, m_endpoint, m_id, &a, std::move(args), replyObject);
}

// `op` is a key looked up at run time: the compiler does not notice a misspelled name, so a key
// and its row must be renamed together. as_object() is the checked accessor and throws when the
// row gives another kind of value, so only rows that give an object belong here.
QCoro::Task<json::object> ChestionareApiService::map(const char *op, Rows::Args args) const
{
    auto task = run(rows()[op], std::move(args));
    co_return std::move((co_await task).as_object());
}

// The counterpart of map() for rows that give an array; a row of another shape throws at
// as_array().
QCoro::Task<json::array> ChestionareApiService::list(const char *op, Rows::Args args) const
{
    auto task = run(rows()[op], std::move(args));
    co_return std::move((co_await task).as_array());
}

// as_int64() accepts only a value held as a signed integer. It does not convert a real or a
// numeric string, so the row has to deliver the id in that form.
QCoro::Task<qint64> ChestionareApiService::id(const char *op, Rows::Args args) const
{
    auto task = run(rows()[op], std::move(args));
    co_return qint64((co_await task).as_int64());
}

// The value is dropped, but the task is still awaited, so a failed request or a refused reply
// reaches the caller as an exception.
QCoro::Task<void> ChestionareApiService::none(const char *op, Rows::Args args) const
{
    auto task = run(rows()[op], std::move(args));
    co_await task;
}

// --- bank ---

QCoro::Task<json::array> ChestionareApiService::getDiscipline() const { return list("getDiscipline", {}); }

// Arguments are matched to the row by position, not by name. The order inside the braces is
// therefore the row's order, which in several methods below differs from the order of the C++
// parameters.
QCoro::Task<json::array> ChestionareApiService::getCapitole(qint64 disciplinaId) const
{
    return list("getCapitole", {arg(disciplinaId)});
}

QCoro::Task<qint64> ChestionareApiService::addDisciplina(QString denumire) const
{
    return id("addDisciplina", {arg(denumire)});
}

QCoro::Task<void> ChestionareApiService::updateDisciplina(qint64 disciplinaId, QString denumire) const
{
    return none("updateDisciplina", {arg(disciplinaId), arg(denumire)});
}

QCoro::Task<void> ChestionareApiService::deleteDisciplina(qint64 disciplinaId) const
{
    return none("deleteDisciplina", {arg(disciplinaId)});
}

QCoro::Task<qint64> ChestionareApiService::addCapitol(qint64 disciplinaId, QString denumire) const
{
    return id("addCapitol", {arg(disciplinaId), arg(denumire)});
}

QCoro::Task<void> ChestionareApiService::updateCapitol(qint64 capitolId, QString denumire) const
{
    return none("updateCapitol", {arg(capitolId), arg(denumire)});
}

QCoro::Task<void> ChestionareApiService::deleteCapitol(qint64 capitolId) const
{
    return none("deleteCapitol", {arg(capitolId)});
}

// --- questionnaires ---

QCoro::Task<QList<Chestionar>> ChestionareApiService::getBiblioteca() const
{
    auto task = list("getBiblioteca", {});
    // The array is moved into the closure, so the worker thread has its own data and shares
    // nothing with this coroutine while the records are made.
    json::array rows = co_await task;
    // A teacher's whole library: its records are made off the caller's thread.
    auto making = Async::onThread([rows = std::move(rows)] { return ModuleData::records<Chestionar>(rows); });
    co_return co_await std::move(making);
}

QCoro::Task<json::object> ChestionareApiService::getChestionarDetaliu(qint64 chestionarId) const
{
    return map("getChestionarDetaliu", {arg(chestionarId)});
}

QCoro::Task<void> ChestionareApiService::updateChestionar(qint64 chestionarId, QString titlu, QString descriere) const
{
    return none("updateChestionar", {arg(chestionarId), arg(titlu), arg(descriere)});
}

QCoro::Task<void> ChestionareApiService::deleteChestionar(qint64 chestionarId) const
{
    return none("deleteChestionar", {arg(chestionarId)});
}

QCoro::Task<json::object> ChestionareApiService::exportChestionar(qint64 chestionarId) const
{
    return map("exportChestionar", {arg(chestionarId)});
}

QCoro::Task<json::object> ChestionareApiService::importChestionar(
    std::optional<qint64> capitolId, std::optional<QString> capitolNoua, std::optional<qint64> disciplinaId,
    std::optional<QString> disciplinaNoua, json::object pachet, std::optional<QString> titlu) const
{
    // The subject goes before the chapter here, the reverse of the parameter list. The two ids
    // share a type, as do the two names, so a swap would compile and send the wrong field. An
    // empty optional still takes its place, which keeps the later arguments from shifting.
    return map("importChestionar",
               {arg(pachet), arg(disciplinaId), arg(disciplinaNoua), arg(capitolId), arg(capitolNoua), arg(titlu)});
}

// --- questions and options ---

QCoro::Task<qint64> ChestionareApiService::addIntrebare(qint64 chestionarId, QString enunt, QString tipIntrebare, double punctaj) const
{
    return id("addIntrebare", {arg(chestionarId), arg(enunt), arg(tipIntrebare), arg(punctaj)});
}

QCoro::Task<void> ChestionareApiService::updateIntrebare(qint64 intrebareId, QString enunt, QString tipIntrebare, double punctaj) const
{
    // The score comes before the question type here, while addIntrebare sends the type first; each
    // follows its own row.
    return none("updateIntrebare", {arg(intrebareId), arg(enunt), arg(punctaj), arg(tipIntrebare)});
}

QCoro::Task<void> ChestionareApiService::deleteIntrebare(qint64 intrebareId) const
{
    return none("deleteIntrebare", {arg(intrebareId)});
}

QCoro::Task<void> ChestionareApiService::uploadImagineIntrebare(qint64 intrebareId, QString imagineBase64, QString mime, QString nume) const
{
    return none("uploadImagineIntrebare", {arg(intrebareId), arg(imagineBase64), arg(mime), arg(nume)});
}

QCoro::Task<void> ChestionareApiService::deleteImagineIntrebare(qint64 intrebareId) const
{
    // The second argument is a constant true that the row expects beside the id; callers have no
    // say in it.
    return none("deleteImagineIntrebare", {arg(intrebareId), arg(true)});
}

QCoro::Task<qint64> ChestionareApiService::addOptiune(qint64 intrebareId, QString eticheta, bool esteCorecta, bool necesitaText,
                                                      std::optional<double> punctajSatisfactie, std::optional<QString> valoare) const
{
    return id("addOptiune",
              {arg(intrebareId), arg(eticheta), arg(esteCorecta), arg(necesitaText), arg(punctajSatisfactie), arg(valoare)});
}

QCoro::Task<void> ChestionareApiService::updateOptiune(qint64 optiuneId, QString eticheta, bool esteCorecta,
                                                       bool necesitaText, std::optional<double> punctajSatisfactie,
                                                       std::optional<QString> valoare) const
{
    return none("updateOptiune",
                {arg(optiuneId), arg(eticheta), arg(esteCorecta), arg(necesitaText), arg(punctajSatisfactie), arg(valoare)});
}

QCoro::Task<void> ChestionareApiService::deleteOptiune(qint64 optiuneId) const
{
    return none("deleteOptiune", {arg(optiuneId)});
}

QCoro::Task<void> ChestionareApiService::uploadImagineOptiune(qint64 optiuneId, QString imagineBase64, QString mime, QString nume) const
{
    return none("uploadImagineOptiune", {arg(optiuneId), arg(imagineBase64), arg(mime), arg(nume)});
}

QCoro::Task<void> ChestionareApiService::deleteImagineOptiune(qint64 optiuneId) const
{
    return none("deleteImagineOptiune", {arg(optiuneId), arg(true)});
}

// Decides by the ending of the name alone, without regard to case: "Foto.PNG" gives image/png.
// Every other name, "poza.jpg" or one with no extension alike, gives image/jpeg.
QString ChestionareApiService::mimeForImage(const QString &fileName)
{
    const QString n = fileName.toLower();
    if (n.endsWith(QLatin1String(".png")))
        return QStringLiteral("image/png");
    if (n.endsWith(QLatin1String(".gif")))
        return QStringLiteral("image/gif");
    return QStringLiteral("image/jpeg");
}

// --- generation ---

QCoro::Task<QList<IntrebareAI>> ChestionareApiService::genereaza(QString disciplina, QString nivel, int nrIntrebari,
                                                                 QString tema, QString tipIntrebare) const
{
    auto task = list("genereaza", {arg(tema), arg(nivel), arg(nrIntrebari), arg(disciplina), arg(tipIntrebare)});
    // Unlike the library and the launches, these records are made right where the coroutine
    // resumes, with no worker thread.
    co_return ModuleData::records<IntrebareAI>(co_await task);
}

QCoro::Task<qint64> ChestionareApiService::salveaza(QString capitol, QString disciplina, QList<IntrebareAI> intrebari, QString titlu) const
{
    // This local hides the member function list() for the rest of the body. The questions keep the
    // order of the caller's list.
    json::array list;
    for (const IntrebareAI &q : intrebari)
        list.push_back(q.toJson());
    return id("salveaza", {arg(disciplina), arg(capitol), arg(titlu), arg(list)});
}

// --- launches ---

QCoro::Task<QList<Trimitere>> ChestionareApiService::getTrimiteri() const
{
    auto task = list("getTrimiteri", {});
    json::array rows = co_await task;
    // Same hand-over as in getBiblioteca: the closure owns the rows, and the coroutine resumes
    // with the finished records.
    auto making = Async::onThread([rows = std::move(rows)] { return ModuleData::records<Trimitere>(rows); });
    co_return co_await std::move(making);
}

QCoro::Task<QList<ClasaLansare>> ChestionareApiService::getClaseLansare() const
{
    auto task = list("getClaseLansare", {});
    co_return ModuleData::records<ClasaLansare>(co_await task);
}

QCoro::Task<json::array> ChestionareApiService::getEleviClasa(qint64 anull, qint64 idClasa, qint64 idJudet, qint64 idUnitSc) const
{
    // All four values are qint64 and their order differs from the parameters: class, year
    // argument, unit, then county. A mix-up would compile without a warning.
    return list("getEleviClasa", {arg(idClasa), arg(anull), arg(idUnitSc), arg(idJudet)});
}

QCoro::Task<json::object> ChestionareApiService::lansareChestionar(qint64 chestionarId, QList<ClasaLansare> clase,
                                                                   json::array eleviSelectati, QString expiraLa,
                                                                   QString incepeLa, QString notaProfesor, QString parola,
                                                                   bool randomizat, QString titluAfisat) const
{
    // The classes are turned into JSON in the caller's order; an empty list is sent as an empty
    // array.
    json::array cl;
    for (const ClasaLansare &c : clase)
        cl.push_back(c.toJson());
    // The start goes before the expiry here, although the parameters have them the other way
    // round. Both are strings, so only this order keeps them apart.
    return map("lansareChestionar", {arg(chestionarId), arg(titluAfisat), arg(notaProfesor), arg(incepeLa),
                                     arg(expiraLa), arg(randomizat), arg(parola), arg(cl), arg(eleviSelectati)});
}

QCoro::Task<void> ChestionareApiService::editTriimitere(qint64 trimitereId, json::object modificari) const
{
    return none("editTriimitere", {arg(trimitereId), arg(modificari)});
}

QCoro::Task<void> ChestionareApiService::prelungesteTriimitere(qint64 trimitereId, QString expiraLa) const
{
    return none("prelungesteTriimitere", {arg(trimitereId), arg(expiraLa)});
}

QCoro::Task<void> ChestionareApiService::deleteTriimitere(qint64 trimitereId) const
{
    return none("deleteTriimitere", {arg(trimitereId)});
}

QCoro::Task<json::object> ChestionareApiService::getRezultateTrimmitere(qint64 trimitereId) const
{
    return map("getRezultateTrimmitere", {arg(trimitereId)});
}

// Only builds the address; id 7 ends in "tip=enunt&id=7". Fetching goes through descarcaImagine,
// or through a request that carries authHeaders().
QString ChestionareApiService::imagineIntrebareUrl(qint64 intrebareId) const
{
    return m_origin + QStringLiteral("/imagine_blob_v3.php?tip=enunt&id=") + QString::number(intrebareId);
}

// Differs from the question's address only in `tip`, so a question and an option with the same id
// still have distinct addresses.
QString ChestionareApiService::imagineOptiuneUrl(qint64 optiuneId) const
{
    return m_origin + QStringLiteral("/imagine_blob_v3.php?tip=optiune&id=") + QString::number(optiuneId);
}
