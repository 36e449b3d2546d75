#include "modules/contracte/contracte_services.h"

#include "core/net/api_errors.h"

namespace {
// A file's bytes as Base64 text, encoded straight into the JSON string: an
// upload holds no text copy of itself on the way.
json::string base64(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    return json::string(json::string_view(encoded.constData(), size_t(encoded.size())));
}
} // namespace

namespace Contracte {

namespace {
QueryItems actionList() { return {{QStringLiteral("action"), QStringLiteral("list")}}; }
QString idText(qint64 id) { return QString::number(id); }

json::object idBody(qint64 id) { return json::object{{"id", std::int64_t(id)}}; }

json::array attachments(const QList<ModulAtasat> &module)
{
    json::array a;
    for (const ModulAtasat &m : module)
        a.push_back(json::object{{"modul_id", std::int64_t(m.modulId)}, {"ordine", std::int64_t(m.ordine)}});
    return a;
}

json::value textOrNull(const std::optional<QString> &s)
{
    if (!s)
        return nullptr;
    return jr::toJson(*s);
}

json::object blobBody(qint64 id, const QString &name, const QByteArray &bytes)
{
    return json::object{{"id", std::int64_t(id)},
                        {"fisier_nume", jr::toJson(name)},
                        {"fisier_base64", base64(bytes)}};
}
} // namespace

template<typename T>
Listing<T> listingOf(const json::object &reply, bool lenient)
{
    Listing<T> out;
    if (!jr::isTrue(reply.if_contains("success"))) {
        out.refused = true;
        const json::value *m = reply.if_contains("message");
        out.message = m && !m->is_null() ? jr::text(m) : QString();
        return out;
    }
    const json::value *data = reply.if_contains("data");
    if (!data || !data->is_array()) {
        if (lenient)
            return out;
        throw ReplyShapeError(QStringLiteral("lista din răspuns lipsește"));
    }
    out.items.reserve(qsizetype(data->get_array().size()));
    for (const json::value &v : data->get_array()) {
        if (!v.is_object())
            throw ReplyShapeError(QStringLiteral("un element al listei nu este un obiect"));
        out.items.append(T::fromJson(v.get_object()));
    }
    return out;
}

std::optional<json::array> contentOf(const json::object &reply)
{
    if (!jr::isTrue(reply.if_contains("success")))
        return std::nullopt;
    const json::value *data = reply.if_contains("data");
    if (!data || data->is_null())
        return std::nullopt;
    if (!data->is_array())
        throw ReplyShapeError(QStringLiteral("conținutul din răspuns nu este o listă"));
    for (const json::value &v : data->get_array()) {
        if (!v.is_object())
            throw ReplyShapeError(QStringLiteral("un element al conținutului nu este un obiect"));
    }
    return data->get_array();
}

namespace {
// GET a content script for one record.
QCoro::Task<std::optional<json::array>> fetchContent(const ApiService &api, QString script, const char *idKey, qint64 id)
{
    auto task = api.get(std::move(script),
                        {{QStringLiteral("action"), QStringLiteral("get_content")}, {QString::fromLatin1(idKey), idText(id)}});
    const json::object reply = co_await std::move(task);
    co_return contentOf(reply);
}

// A stored file by the token in its address; nothing goes out without a
// contracts session.
QCoro::Task<std::optional<QByteArray>> downloadFile(const ContracteAdminService &admin, const ApiService &api,
                                                    QString script, qint64 id)
{
    const std::optional<QString> token = admin.token();
    if (!token)
        co_return std::nullopt;
    auto task = api.download(std::move(script), id, *token);
    co_return co_await std::move(task);
}

// GET a list script and read its records; the client outlives the request.
template<typename T>
QCoro::Task<Listing<T>> fetchList(const ApiService &api, QString script, QueryItems query, bool lenient = false)
{
    auto task = api.get(std::move(script), std::move(query));
    const json::object reply = co_await std::move(task);
    co_return listingOf<T>(reply, lenient);
}
} // namespace

template Listing<Client> listingOf<Client>(const json::object &, bool);
template Listing<Contract> listingOf<Contract>(const json::object &, bool);
template Listing<CategorieContract> listingOf<CategorieContract>(const json::object &, bool);
template Listing<ModulContract> listingOf<ModulContract>(const json::object &, bool);
template Listing<DocumentConex> listingOf<DocumentConex>(const json::object &, bool);
template Listing<DocumentMeu> listingOf<DocumentMeu>(const json::object &, bool);
template Listing<TemplatePersonal> listingOf<TemplatePersonal>(const json::object &, bool);
template Listing<Adresa> listingOf<Adresa>(const json::object &, bool);
template Listing<ProcesVerbal> listingOf<ProcesVerbal>(const json::object &, bool);
template Listing<Serviciu> listingOf<Serviciu>(const json::object &, bool);
template Listing<TemplateGlobal> listingOf<TemplateGlobal>(const json::object &, bool);

// --- ContracteService

QCoro::Task<Listing<Contract>> ContracteService::getContracte() const
{
    return fetchList<Contract>(m_api, QStringLiteral("contracte.php"), actionList());
}

QCoro::Task<json::object> ContracteService::addContract(Contract c) const
{
    c.id.reset();
    return m_api.post(QStringLiteral("contracte.php?action=add"), c.toJson());
}

QCoro::Task<json::object> ContracteService::updateContract(Contract c) const
{
    return m_api.post(QStringLiteral("contracte.php?action=update"), c.toJson());
}

QCoro::Task<json::object> ContracteService::deleteContract(qint64 id) const
{
    return m_api.post(QStringLiteral("contracte.php?action=delete"), idBody(id));
}

QCoro::Task<std::optional<json::array>> ContracteService::getContractContent(qint64 contractId) const
{
    return fetchContent(m_api, QStringLiteral("contracte.php"), "contract_id", contractId);
}

QCoro::Task<json::object> ContracteService::saveContractContent(qint64 contractId, json::array continut) const
{
    json::object body{{"contract_id", std::int64_t(contractId)}, {"continut", std::move(continut)}};
    return m_api.post(QStringLiteral("contracte.php?action=save_content"), std::move(body));
}

QCoro::Task<json::object> ContracteService::addModul(ModulContract m) const
{
    m.id.reset();
    return m_api.post(QStringLiteral("module.php?action=add"), m.toJson());
}

QCoro::Task<json::object> ContracteService::updateModul(ModulContract m) const
{
    return m_api.post(QStringLiteral("module.php?action=update"), m.toJson());
}

QCoro::Task<json::object> ContracteService::deleteModul(qint64 id) const
{
    return m_api.post(QStringLiteral("module.php?action=delete"), idBody(id));
}

QCoro::Task<Listing<Serviciu>> ContracteService::getServicii() const
{
    return fetchList<Serviciu>(m_api, QStringLiteral("servicii.php"), actionList());
}

QCoro::Task<json::object> ContracteService::addServiciu(Serviciu s) const
{
    s.id.reset();
    return m_api.post(QStringLiteral("servicii.php?action=add"), s.toJson());
}

QCoro::Task<json::object> ContracteService::updateServiciu(Serviciu s) const
{
    return m_api.post(QStringLiteral("servicii.php?action=update"), s.toJson());
}

QCoro::Task<json::object> ContracteService::getContractModule(qint64 contractId) const
{
    return m_api.get(QStringLiteral("contracte.php"),
                          {{QStringLiteral("action"), QStringLiteral("get_module")}, {QStringLiteral("contract_id"), idText(contractId)}});
}

QCoro::Task<json::object> ContracteService::setContractModule(qint64 contractId, QList<ModulAtasat> module) const
{
    json::object body{{"contract_id", std::int64_t(contractId)}, {"module", attachments(module)}};
    return m_api.post(QStringLiteral("contracte.php?action=set_module"), std::move(body));
}

QCoro::Task<Listing<Client>> ContracteService::getClienti() const
{
    return fetchList<Client>(m_api, QStringLiteral("clienti.php"), actionList());
}

QCoro::Task<json::object> ContracteService::deleteClient(qint64 id) const
{
    return m_api.post(QStringLiteral("clienti.php?action=delete"), idBody(id));
}

QCoro::Task<json::object> ContracteService::addClient(Client c) const
{
    c.id.reset();
    return m_api.post(QStringLiteral("clienti.php?action=add"), c.toJson());
}

QCoro::Task<json::object> ContracteService::updateClient(Client c) const
{
    return m_api.post(QStringLiteral("clienti.php?action=update"), c.toJson());
}

QCoro::Task<Listing<CategorieContract>> ContracteService::getCategorii() const
{
    return fetchList<CategorieContract>(m_api, QStringLiteral("categorii.php"), actionList());
}

QCoro::Task<json::object> ContracteService::addCategorie(CategorieContract c) const
{
    c.id.reset();
    return m_api.post(QStringLiteral("categorii.php?action=add"), c.toJson());
}

QCoro::Task<json::object> ContracteService::updateCategorie(CategorieContract c) const
{
    return m_api.post(QStringLiteral("categorii.php?action=update"), c.toJson());
}

QCoro::Task<Listing<ModulContract>> ContracteService::getModule() const
{
    return fetchList<ModulContract>(m_api, QStringLiteral("module.php"), actionList());
}

QCoro::Task<Listing<DocumentConex>> ContracteService::getDocumente(qint64 contractId) const
{
    return fetchList<DocumentConex>(m_api, QStringLiteral("documente.php"),
                          {{QStringLiteral("action"), QStringLiteral("list")}, {QStringLiteral("contract_id"), idText(contractId)}});
}

QCoro::Task<json::object> ContracteService::addDocument(DocumentConex d) const
{
    return m_api.post(QStringLiteral("documente.php?action=add"), d.toJson());
}

QCoro::Task<json::object> ContracteService::deleteDocument(qint64 id) const
{
    return m_api.post(QStringLiteral("documente.php?action=delete"), idBody(id));
}

QCoro::Task<std::optional<QByteArray>> ContracteService::image(QString action) const
{
    auto task = m_api.get(QStringLiteral("auth.php"), {{QStringLiteral("action"), action}});
    const json::object reply = co_await std::move(task);
    if (!jr::isTrue(reply.if_contains("success")))
        co_return std::nullopt;
    const json::value *data = reply.if_contains("data");
    const json::value *img = data && data->is_object() ? data->get_object().if_contains("imagine") : nullptr;
    if (!img || img->is_null())
        co_return std::nullopt;
    if (!img->is_string())
        throw ReplyShapeError(QStringLiteral("imaginea din răspuns nu este un text"));
    const auto decoded = QByteArray::fromBase64Encoding(jr::fromJson(img->get_string()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ReplyShapeError(QStringLiteral("imaginea din răspuns nu este Base64"));
    co_return *decoded;
}

QCoro::Task<std::optional<QByteArray>> ContracteService::getSemnatura() const
{
    return image(QStringLiteral("get_semnatura"));
}

QCoro::Task<std::optional<QByteArray>> ContracteService::getStampila() const
{
    return image(QStringLiteral("get_stampila"));
}

QCoro::Task<json::object> ContracteService::uploadSemnatura(QByteArray imagine) const
{
    json::object body{{"imagine", base64(imagine)}};
    return m_api.post(QStringLiteral("auth.php?action=upload_semnatura"), std::move(body));
}

QCoro::Task<json::object> ContracteService::uploadStampila(QByteArray imagine) const
{
    json::object body{{"imagine", base64(imagine)}};
    return m_api.post(QStringLiteral("auth.php?action=upload_stampila"), std::move(body));
}

QCoro::Task<json::object> ContracteService::deleteSemnatura() const
{
    return m_api.post(QStringLiteral("auth.php?action=delete_semnatura"), json::object());
}

QCoro::Task<json::object> ContracteService::deleteStampila() const
{
    return m_api.post(QStringLiteral("auth.php?action=delete_stampila"), json::object());
}

// --- AdreseService

QCoro::Task<Listing<Adresa>> AdreseService::getAdrese() const
{
    return fetchList<Adresa>(m_api, QStringLiteral("adrese.php"), actionList());
}

QCoro::Task<json::object> AdreseService::addAdresa(Adresa a) const
{
    a.id.reset();
    return m_api.post(QStringLiteral("adrese.php?action=add"), a.toJson());
}

QCoro::Task<json::object> AdreseService::updateAdresa(Adresa a) const
{
    return m_api.post(QStringLiteral("adrese.php?action=update"), a.toJson());
}

QCoro::Task<json::object> AdreseService::deleteAdresa(qint64 id) const
{
    return m_api.post(QStringLiteral("adrese.php?action=delete"), idBody(id));
}

QCoro::Task<Listing<ModulContract>> AdreseService::getModule() const
{
    return fetchList<ModulContract>(m_api, QStringLiteral("module_adresa.php"), actionList());
}

QCoro::Task<json::object> AdreseService::getAdresaModule(qint64 adresaId) const
{
    return m_api.get(QStringLiteral("adrese.php"),
                          {{QStringLiteral("action"), QStringLiteral("get_module")}, {QStringLiteral("adresa_id"), idText(adresaId)}});
}

QCoro::Task<json::object> AdreseService::setAdresaModule(qint64 adresaId, QList<ModulAtasat> module) const
{
    json::object body{{"adresa_id", std::int64_t(adresaId)}, {"module", attachments(module)}};
    return m_api.post(QStringLiteral("adrese.php?action=set_module"), std::move(body));
}

QCoro::Task<json::object> AdreseService::saveAdresaContent(qint64 adresaId, json::array continut) const
{
    json::object body{{"adresa_id", std::int64_t(adresaId)}, {"continut", std::move(continut)}};
    return m_api.post(QStringLiteral("adrese.php?action=save_content"), std::move(body));
}

QCoro::Task<std::optional<json::array>> AdreseService::getAdresaContent(qint64 adresaId) const
{
    return fetchContent(m_api, QStringLiteral("adrese.php"), "adresa_id", adresaId);
}

QCoro::Task<json::object> AdreseService::addModul(ModulContract m) const
{
    m.id.reset();
    return m_api.post(QStringLiteral("module_adresa.php?action=add"), m.toJson());
}

QCoro::Task<json::object> AdreseService::updateModul(ModulContract m) const
{
    return m_api.post(QStringLiteral("module_adresa.php?action=update"), m.toJson());
}

QCoro::Task<json::object> AdreseService::deleteModul(qint64 id) const
{
    return m_api.post(QStringLiteral("module_adresa.php?action=delete"), idBody(id));
}

// --- ProceseVerbaleService

QCoro::Task<Listing<ProcesVerbal>> ProceseVerbaleService::getProceseVerbale() const
{
    return fetchList<ProcesVerbal>(m_api, QStringLiteral("procese_verbale.php"), actionList());
}

QCoro::Task<json::object> ProceseVerbaleService::addProcesVerbal(ProcesVerbal p) const
{
    p.id.reset();
    return m_api.post(QStringLiteral("procese_verbale.php?action=add"), p.toJson());
}

QCoro::Task<json::object> ProceseVerbaleService::deleteProcesVerbal(qint64 id) const
{
    return m_api.post(QStringLiteral("procese_verbale.php?action=delete"), idBody(id));
}

QCoro::Task<std::optional<json::array>> ProceseVerbaleService::getPvContent(qint64 pvId) const
{
    return fetchContent(m_api, QStringLiteral("procese_verbale.php"), "pv_id", pvId);
}

QCoro::Task<json::object> ProceseVerbaleService::addModul(ModulContract m) const
{
    m.id.reset();
    return m_api.post(QStringLiteral("module_pv.php?action=add"), m.toJson());
}

QCoro::Task<json::object> ProceseVerbaleService::updateModul(ModulContract m) const
{
    return m_api.post(QStringLiteral("module_pv.php?action=update"), m.toJson());
}

QCoro::Task<json::object> ProceseVerbaleService::deleteModul(qint64 id) const
{
    return m_api.post(QStringLiteral("module_pv.php?action=delete"), idBody(id));
}

QCoro::Task<json::object> ProceseVerbaleService::updateProcesVerbal(ProcesVerbal p) const
{
    return m_api.post(QStringLiteral("procese_verbale.php?action=update"), p.toJson());
}

QCoro::Task<Listing<ModulContract>> ProceseVerbaleService::getModule() const
{
    return fetchList<ModulContract>(m_api, QStringLiteral("module_pv.php"), actionList());
}

QCoro::Task<json::object> ProceseVerbaleService::getPvModule(qint64 pvId) const
{
    return m_api.get(QStringLiteral("procese_verbale.php"),
                          {{QStringLiteral("action"), QStringLiteral("get_module")}, {QStringLiteral("pv_id"), idText(pvId)}});
}

QCoro::Task<json::object> ProceseVerbaleService::setPvModule(qint64 pvId, QList<ModulAtasat> module) const
{
    json::object body{{"pv_id", std::int64_t(pvId)}, {"module", attachments(module)}};
    return m_api.post(QStringLiteral("procese_verbale.php?action=set_module"), std::move(body));
}

QCoro::Task<json::object> ProceseVerbaleService::savePvContent(qint64 pvId, json::array continut) const
{
    json::object body{{"pv_id", std::int64_t(pvId)}, {"continut", std::move(continut)}};
    return m_api.post(QStringLiteral("procese_verbale.php?action=save_content"), std::move(body));
}

// --- DocumenteService

QCoro::Task<Listing<DocumentMeu>> DocumenteService::list(Filtre filtre) const
{
    QueryItems q = actionList();
    auto add = [&q](const char *key, const std::optional<QString> &v) {
        if (v && !v->isEmpty())
            q.append({QString::fromLatin1(key), *v});
    };
    add("tip", filtre.tip);
    add("q", filtre.q);
    add("data_start", filtre.dataStart);
    add("data_end", filtre.dataEnd);
    return fetchList<DocumentMeu>(m_api, QStringLiteral("documente_mele.php"), q, true);
}

QCoro::Task<json::object> DocumenteService::upload(Upload u) const
{
    json::object body;
    body["tip"] = textOrNull(u.tip);
    body["titlu"] = textOrNull(u.titlu);
    body["fisier_nume"] = textOrNull(u.fisierNume);
    if (u.fisierBytes)
        body["fisier_base64"] = base64(*u.fisierBytes);
    else
        body["fisier_base64"] = nullptr;
    body["numar_document"] = textOrNull(u.numarDocument);
    body["data_document"] = textOrNull(u.dataDocument);
    body["observatii"] = textOrNull(u.observatii);
    body["status"] = textOrNull(u.status);
    return m_api.post(QStringLiteral("documente_mele.php?action=upload"), std::move(body));
}

QCoro::Task<json::object> DocumenteService::uploadBlob(qint64 id, QString fisierNume, QByteArray bytes) const
{
    return m_api.post(QStringLiteral("documente_mele.php?action=upload_blob"), blobBody(id, fisierNume, bytes));
}

QCoro::Task<json::object> DocumenteService::update(Update u) const
{
    json::object body{{"id", std::int64_t(u.id)}};
    auto given = [&body](const char *key, const std::optional<QString> &v) {
        if (v)
            body[key] = jr::toJson(*v);
    };
    given("tip", u.tip);
    given("titlu", u.titlu);
    given("numar_document", u.numarDocument);
    given("data_document", u.dataDocument);
    given("observatii", u.observatii);
    body["status"] = jr::toJson(u.status);
    if (u.fisierNume && u.fisierBytes) {
        body["fisier_nume"] = jr::toJson(*u.fisierNume);
        body["fisier_base64"] = base64(*u.fisierBytes);
    }
    return m_api.post(QStringLiteral("documente_mele.php?action=update"), std::move(body));
}

QCoro::Task<json::object> DocumenteService::deleteDocument(qint64 id) const
{
    return m_api.post(QStringLiteral("documente_mele.php?action=delete"), idBody(id));
}

QCoro::Task<std::optional<QByteArray>> DocumenteService::download(qint64 id) const
{
    return downloadFile(m_admin, m_api, QStringLiteral("documente_mele.php"), id);
}

// --- TemplatesService

QCoro::Task<Listing<TemplateGlobal>> TemplatesService::list(std::optional<QString> q) const
{
    QueryItems query = actionList();
    if (q && !q->isEmpty())
        query.append({QStringLiteral("q"), *q});
    return fetchList<TemplateGlobal>(m_api, QStringLiteral("templates_global.php"), query, true);
}

QCoro::Task<json::object> TemplatesService::upload(Upload u) const
{
    json::object body{{"categorie", jr::toJson(u.categorie)},
                      {"denumire", jr::toJson(u.denumire)},
                      {"descriere", jr::toJson(u.descriere)},
                      {"sursa_oficiala", textOrNull(u.sursaOficiala)},
                      {"tags", textOrNull(u.tags)},
                      {"fisier_nume", jr::toJson(u.fisierNume)},
                      {"fisier_base64", base64(u.bytes)}};
    return m_api.post(QStringLiteral("templates_global.php?action=upload"), std::move(body));
}

QCoro::Task<json::object> TemplatesService::update(Update u) const
{
    json::object body{{"id", std::int64_t(u.id)},
                      {"categorie", jr::toJson(u.categorie)},
                      {"denumire", jr::toJson(u.denumire)},
                      {"descriere", jr::toJson(u.descriere)}};
    if (u.sursaOficiala)
        body["sursa_oficiala"] = jr::toJson(*u.sursaOficiala);
    if (u.tags)
        body["tags"] = jr::toJson(*u.tags);
    if (u.bytes && u.fisierNume) {
        body["fisier_nume"] = jr::toJson(*u.fisierNume);
        body["fisier_base64"] = base64(*u.bytes);
    }
    return m_api.post(QStringLiteral("templates_global.php?action=update"), std::move(body));
}

QCoro::Task<json::object> TemplatesService::deleteTemplate(qint64 id) const
{
    return m_api.post(QStringLiteral("templates_global.php?action=delete"), idBody(id));
}

QCoro::Task<json::object> TemplatesService::clone(qint64 id) const
{
    return m_api.post(QStringLiteral("templates_global.php?action=clone"), idBody(id));
}

QCoro::Task<std::optional<QByteArray>> TemplatesService::download(qint64 id) const
{
    return downloadFile(m_admin, m_api, QStringLiteral("templates_global.php"), id);
}

// --- TemplateUriService

QCoro::Task<Listing<TemplatePersonal>> TemplateUriService::list() const
{
    return fetchList<TemplatePersonal>(m_api, QStringLiteral("templateuri.php"), actionList(), true);
}

QCoro::Task<json::object> TemplateUriService::update(qint64 id, std::optional<QString> tip, std::optional<QString> denumire,
                                                     std::optional<QString> descriere, std::optional<bool> partajat) const
{
    json::object body{{"id", std::int64_t(id)}};
    body["tip"] = textOrNull(tip);
    body["denumire"] = textOrNull(denumire);
    body["descriere"] = textOrNull(descriere);
    if (partajat)
        body["partajat_unitati_scolare"] = std::int64_t(*partajat ? 1 : 0);
    return m_api.post(QStringLiteral("templateuri.php?action=update"), std::move(body));
}

QCoro::Task<json::object> TemplateUriService::deleteTemplate(qint64 id) const
{
    return m_api.post(QStringLiteral("templateuri.php?action=delete"), idBody(id));
}

QCoro::Task<json::object> TemplateUriService::uploadBlob(qint64 id, QString fisierNume, QByteArray bytes) const
{
    return m_api.post(QStringLiteral("templateuri.php?action=upload_blob"), blobBody(id, fisierNume, bytes));
}

QCoro::Task<json::object> TemplateUriService::cloneShared(qint64 idTemplatePartajat) const
{
    json::object body{{"id_template_partajat", std::int64_t(idTemplatePartajat)}};
    return m_api.post(QStringLiteral("templateuri.php?action=clone_shared"), std::move(body));
}

QCoro::Task<std::optional<QByteArray>> TemplateUriService::download(qint64 id) const
{
    return downloadFile(m_admin, m_api, QStringLiteral("templateuri.php"), id);
}

} // namespace Contracte
