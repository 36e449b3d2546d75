#include "modules/teste/chestionare_api_service.h"

#include "core/net/api_service.h"

namespace {
json::object actionBody(const char *action)
{
    json::object b;
    b["action"] = action;
    return b;
}

// The decoded body as an object; an absent or blank body counts as {}.
json::object replyObject(const HttpResponse &r)
{
    if (r.json) {
        if (r.json->is_null())
            return {};
        if (r.json->is_object())
            return r.json->get_object();
        throw ReplyShapeError(QStringLiteral("răspunsul nu este un obiect JSON"));
    }
    if (r.bytes.trimmed().isEmpty())
        return {};
    throw ReplyShapeError(QStringLiteral("răspunsul nu este JSON"));
}
} // namespace

ChestionareApiService::ChestionareApiService(const ApiService &api, const std::optional<UserSession> &session)
    : m_nam(api.network())
    , m_server(api.server())
    , m_endpoint(api.serverUrl(endpointPath))
    , m_origin(api.serverUrl(imaginePath))
    , m_id(ModuleIdentity::from(session))
{}

HeaderList ChestionareApiService::authHeaders() const { return ModuleClient::headers(m_id, true); }

QString ChestionareApiService::numeProfesor() const { return m_id.numeProfesor(); }

QCoro::Task<QByteArray> ChestionareApiService::descarcaImagine(QString url) const
{
    const QUrl target = QUrl(url).isRelative() ? m_server.resolved(QUrl(url)) : QUrl(url);
    ModuleClient::checkFetchUrl(target, m_server);
    HeaderList h;
    if (ModuleClient::sameOrigin(target, m_server))
        h = authHeaders();
    const HttpClient client = ModuleClient::make(m_nam, target, std::move(h), 15000, 30000, -1);
    HttpRequest req;
    req.responseType = ResponseType::Bytes;
    const HttpResponse r = co_await client.send(std::move(req));
    co_return r.bytes;
}

QCoro::Task<json::object> ChestionareApiService::_post(json::object body, std::optional<int> timeoutMs) const
{
    const int t = timeoutMs.value_or(30000);
    const HttpClient client = ModuleClient::make(m_nam, m_endpoint, authHeaders(), 15000, t, t);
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
    json::object reply = replyObject(r);
    if (!jr::isTrue(jr::member(reply, "success"))) {
        const QString m = ModuleClient::messageOf(reply);
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server") : m);
    }
    co_return reply;
}

QCoro::Task<void> ChestionareApiService::_do(json::object body) const { co_await _post(std::move(body)); }

// --- bank ---

QCoro::Task<json::array> ChestionareApiService::getDiscipline() const
{
    json::object b = actionBody("get_discipline");
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::listAt(reply, "discipline");
}

QCoro::Task<json::array> ChestionareApiService::getCapitole(qint64 disciplinaId) const
{
    json::object b = actionBody("get_capitole");
    b["disciplina_id"] = disciplinaId;
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::listAt(reply, "capitole");
}

QCoro::Task<qint64> ChestionareApiService::addDisciplina(QString denumire) const
{
    json::object b = actionBody("add_disciplina");
    b["denumire"] = jr::toJson(denumire);
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::idAt(reply, "id");
}

QCoro::Task<void> ChestionareApiService::updateDisciplina(qint64 disciplinaId, QString denumire) const
{
    json::object b = actionBody("update_disciplina");
    b["disciplina_id"] = disciplinaId;
    b["denumire"] = jr::toJson(denumire);
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::deleteDisciplina(qint64 disciplinaId) const
{
    json::object b = actionBody("delete_disciplina");
    b["disciplina_id"] = disciplinaId;
    co_await _do(std::move(b));
}

QCoro::Task<qint64> ChestionareApiService::addCapitol(qint64 disciplinaId, QString denumire) const
{
    json::object b = actionBody("add_capitol");
    b["disciplina_id"] = disciplinaId;
    b["denumire"] = jr::toJson(denumire);
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::idAt(reply, "id");
}

QCoro::Task<void> ChestionareApiService::updateCapitol(qint64 capitolId, QString denumire) const
{
    json::object b = actionBody("update_capitol");
    b["capitol_id"] = capitolId;
    b["denumire"] = jr::toJson(denumire);
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::deleteCapitol(qint64 capitolId) const
{
    json::object b = actionBody("delete_capitol");
    b["capitol_id"] = capitolId;
    co_await _do(std::move(b));
}

// --- questionnaires ---

QCoro::Task<QList<Chestionar>> ChestionareApiService::getBiblioteca() const
{
    json::object b = actionBody("get_biblioteca");
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::records<Chestionar>(ModuleData::list(reply));
}

QCoro::Task<json::object> ChestionareApiService::getChestionarDetaliu(qint64 chestionarId) const
{
    json::object b = actionBody("get_chestionar_detaliu");
    b["chestionar_id"] = chestionarId;
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::object(reply);
}

QCoro::Task<void> ChestionareApiService::updateChestionar(qint64 chestionarId, QString titlu, QString descriere) const
{
    json::object b = actionBody("update_chestionar");
    b["chestionar_id"] = chestionarId;
    b["titlu"] = jr::toJson(titlu);
    b["descriere"] = jr::toJson(descriere);
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::deleteChestionar(qint64 chestionarId) const
{
    json::object b = actionBody("delete_chestionar");
    b["chestionar_id"] = chestionarId;
    co_await _do(std::move(b));
}

QCoro::Task<json::object> ChestionareApiService::exportChestionar(qint64 chestionarId) const
{
    json::object b = actionBody("export_chestionar");
    b["chestionar_id"] = chestionarId;
    const json::object reply = co_await _post(std::move(b), longTimeoutMs);
    co_return ModuleData::object(reply);
}

QCoro::Task<json::object> ChestionareApiService::importChestionar(
    std::optional<qint64> capitolId, std::optional<QString> capitolNoua, std::optional<qint64> disciplinaId,
    std::optional<QString> disciplinaNoua, json::object pachet, std::optional<QString> titlu) const
{
    json::object b = actionBody("import_chestionar");
    b["pachet"] = std::move(pachet);
    if (disciplinaId)
        b["disciplina_id"] = *disciplinaId;
    if (disciplinaNoua && !disciplinaNoua->isEmpty())
        b["disciplina_noua"] = jr::toJson(*disciplinaNoua);
    if (capitolId)
        b["capitol_id"] = *capitolId;
    if (capitolNoua && !capitolNoua->isEmpty())
        b["capitol_noua"] = jr::toJson(*capitolNoua);
    if (titlu && !titlu->isEmpty())
        b["titlu"] = jr::toJson(*titlu);
    const json::object reply = co_await _post(std::move(b), longTimeoutMs);
    co_return ModuleData::object(reply);
}

// --- questions and options ---

QCoro::Task<qint64> ChestionareApiService::addIntrebare(qint64 chestionarId, QString enunt, QString tipIntrebare, double punctaj) const
{
    json::object b = actionBody("add_intrebare");
    b["chestionar_id"] = chestionarId;
    b["enunt"] = jr::toJson(enunt);
    b["tip_intrebare"] = jr::toJson(tipIntrebare);
    b["punctaj"] = punctaj;
    b["obligatorie"] = 1;
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::idAt(reply, "intrebare_id");
}

QCoro::Task<void> ChestionareApiService::updateIntrebare(qint64 intrebareId, QString enunt, QString tipIntrebare, double punctaj) const
{
    json::object b = actionBody("update_intrebare");
    b["intrebare_id"] = intrebareId;
    b["enunt"] = jr::toJson(enunt);
    b["punctaj"] = punctaj;
    b["tip_intrebare"] = jr::toJson(tipIntrebare);
    b["obligatorie"] = 1;
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::deleteIntrebare(qint64 intrebareId) const
{
    json::object b = actionBody("delete_intrebare");
    b["intrebare_id"] = intrebareId;
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::uploadImagineIntrebare(qint64 intrebareId, QString imagineBase64, QString mime, QString nume) const
{
    json::object b = actionBody("upload_imagine_intrebare");
    b["intrebare_id"] = intrebareId;
    b["imagine_base64"] = jr::toJson(imagineBase64);
    b["imagine_mime"] = jr::toJson(mime);
    b["imagine_name"] = jr::toJson(nume);
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::deleteImagineIntrebare(qint64 intrebareId) const
{
    json::object b = actionBody("upload_imagine_intrebare");
    b["intrebare_id"] = intrebareId;
    b["delete_imagine"] = true;
    co_await _do(std::move(b));
}

namespace {
void putOptiune(json::object &b, const QString &eticheta, bool esteCorecta, bool necesitaText,
                const std::optional<double> &punctajSatisfactie, const std::optional<QString> &valoare)
{
    b["eticheta"] = jr::toJson(eticheta);
    b["este_corecta"] = esteCorecta ? 1 : 0;
    b["necesita_text"] = necesitaText ? 1 : 0;
    if (punctajSatisfactie)
        b["punctaj_satisfactie"] = *punctajSatisfactie;
    if (valoare)
        b["valoare"] = jr::toJson(*valoare);
}
} // namespace

QCoro::Task<qint64> ChestionareApiService::addOptiune(qint64 intrebareId, QString eticheta, bool esteCorecta, bool necesitaText,
                                                      std::optional<double> punctajSatisfactie, std::optional<QString> valoare) const
{
    json::object b = actionBody("add_optiune");
    b["intrebare_id"] = intrebareId;
    putOptiune(b, eticheta, esteCorecta, necesitaText, punctajSatisfactie, valoare);
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::idAt(reply, "optiune_id");
}

QCoro::Task<void> ChestionareApiService::updateOptiune(qint64 optiuneId, QString eticheta, bool esteCorecta,
                                                       bool necesitaText, std::optional<double> punctajSatisfactie,
                                                       std::optional<QString> valoare) const
{
    json::object b = actionBody("update_optiune");
    b["optiune_id"] = optiuneId;
    putOptiune(b, eticheta, esteCorecta, necesitaText, punctajSatisfactie, valoare);
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::deleteOptiune(qint64 optiuneId) const
{
    json::object b = actionBody("delete_optiune");
    b["optiune_id"] = optiuneId;
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::uploadImagineOptiune(qint64 optiuneId, QString imagineBase64, QString mime, QString nume) const
{
    json::object b = actionBody("upload_imagine_optiune");
    b["optiune_id"] = optiuneId;
    b["imagine_base64"] = jr::toJson(imagineBase64);
    b["imagine_mime"] = jr::toJson(mime);
    b["imagine_name"] = jr::toJson(nume);
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::deleteImagineOptiune(qint64 optiuneId) const
{
    json::object b = actionBody("upload_imagine_optiune");
    b["optiune_id"] = optiuneId;
    b["delete_imagine"] = true;
    co_await _do(std::move(b));
}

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
    json::object b = actionBody("genereaza");
    b["tema"] = jr::toJson(tema);
    b["nivel"] = jr::toJson(nivel);
    b["nr_intrebari"] = nrIntrebari;
    b["disciplina"] = jr::toJson(disciplina);
    b["tip_intrebare"] = jr::toJson(tipIntrebare);
    const json::object reply = co_await _post(std::move(b), longTimeoutMs);
    co_return ModuleData::records<IntrebareAI>(ModuleData::listAt(reply, "intrebari"));
}

QCoro::Task<qint64> ChestionareApiService::salveaza(QString capitol, QString disciplina, QList<IntrebareAI> intrebari, QString titlu) const
{
    json::object b = actionBody("salveaza");
    b["disciplina"] = jr::toJson(disciplina);
    b["capitol"] = jr::toJson(capitol);
    b["titlu"] = jr::toJson(titlu);
    json::array list;
    for (const IntrebareAI &q : intrebari)
        list.push_back(q.toJson());
    b["intrebari"] = std::move(list);
    const json::object reply = co_await _post(std::move(b), longTimeoutMs);
    co_return ModuleData::idAt(reply, "chestionar_id");
}

// --- launches ---

QCoro::Task<QList<Trimitere>> ChestionareApiService::getTrimiteri() const
{
    json::object b = actionBody("get_trimiteri");
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::records<Trimitere>(ModuleData::list(reply));
}

QCoro::Task<QList<ClasaLansare>> ChestionareApiService::getClaseLansare() const
{
    json::object b = actionBody("get_clase_lansare");
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::records<ClasaLansare>(ModuleData::list(reply));
}

QCoro::Task<json::array> ChestionareApiService::getEleviClasa(qint64 anull, qint64 idClasa, qint64 idJudet, qint64 idUnitSc) const
{
    json::object b = actionBody("get_elevi_clasa");
    b["id_clasa"] = idClasa;
    b["anull"] = anull;
    b["id_unit_sc"] = idUnitSc;
    b["id_judet"] = idJudet;
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::list(reply);
}

QCoro::Task<json::object> ChestionareApiService::lansareChestionar(qint64 chestionarId, QList<ClasaLansare> clase,
                                                                   json::array eleviSelectati, QString expiraLa,
                                                                   QString incepeLa, QString notaProfesor, QString parola,
                                                                   bool randomizat, QString titluAfisat) const
{
    json::object b = actionBody("lansare_chestionar");
    b["chestionar_id"] = chestionarId;
    b["titlu_afisat"] = jr::toJson(titluAfisat);
    b["nota_profesor"] = jr::toJson(notaProfesor);
    b["incepe_la"] = jr::toJson(incepeLa);
    b["expira_la"] = jr::toJson(expiraLa);
    b["o_singura_incercare"] = 1;
    b["randomizat"] = randomizat ? 1 : 0;
    b["parola"] = jr::toJson(parola);
    json::array cl;
    for (const ClasaLansare &c : clase)
        cl.push_back(c.toJson());
    b["clase"] = std::move(cl);
    b["elevi_selectati"] = std::move(eleviSelectati);
    const json::object reply = co_await _post(std::move(b));
    co_return ModuleData::object(reply);
}

QCoro::Task<void> ChestionareApiService::editTriimitere(qint64 trimitereId, json::object modificari) const
{
    json::object b = actionBody("edit_trimitere");
    b["trimitere_id"] = trimitereId;
    for (auto &kv : modificari)
        b[kv.key()] = kv.value();
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::prelungesteTriimitere(qint64 trimitereId, QString expiraLa) const
{
    json::object b = actionBody("prelungeste_trimitere");
    b["trimitere_id"] = trimitereId;
    b["expira_la"] = jr::toJson(expiraLa);
    co_await _do(std::move(b));
}

QCoro::Task<void> ChestionareApiService::deleteTriimitere(qint64 trimitereId) const
{
    json::object b = actionBody("delete_trimitere");
    b["trimitere_id"] = trimitereId;
    co_await _do(std::move(b));
}

QCoro::Task<json::object> ChestionareApiService::getRezultateTrimmitere(qint64 trimitereId) const
{
    json::object b = actionBody("get_rezultate_trimitere");
    b["trimitere_id"] = trimitereId;
    const json::object reply = co_await _post(std::move(b));
    if (const json::object *d = jr::objectAt(reply, "data"))
        co_return *d;
    json::object empty;
    empty["info"] = nullptr;
    empty["rezultate"] = json::array();
    co_return empty;
}

QString ChestionareApiService::imagineIntrebareUrl(qint64 intrebareId) const
{
    return m_origin + QStringLiteral("/imagine_blob_v3.php?tip=enunt&id=") + QString::number(intrebareId);
}

QString ChestionareApiService::imagineOptiuneUrl(qint64 optiuneId) const
{
    return m_origin + QStringLiteral("/imagine_blob_v3.php?tip=optiune&id=") + QString::number(optiuneId);
}
