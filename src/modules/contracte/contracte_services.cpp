/*
 * Turns typed calls about contracts, addresses, minutes, documents and templates into named
 * operations on the shared client, and shapes what comes back. A method packs its values into an
 * argument list whose meaning is carried by position alone, then either hands the client's reply
 * map straight to the caller or passes it through a helper that reads a listing, a saved content
 * or an image. The services hold references only, so the admin service and its client must outlive
 * them and their pending requests. A refusal becomes an empty or flagged result, while a reply of
 * the wrong shape throws ReplyShapeError. Downloads first need a session token from the admin
 * service.
 */
#include "modules/contracte/contracte_services.h"

#include "core/async_thread.h"
#include "core/net/api_errors.h"

#include <QScopeGuard>

namespace Contracte {

namespace {
using Rows::arg;

// A file's bytes as Base64 text, encoded straight into the JSON string: an
// upload holds no text copy of itself on the way.
Rows::Arg base64(const QByteArray &bytes)
{
    // Kept in a named variable because the string view below only points at these bytes; they must
    // live until json::string has made its copy.
    const QByteArray encoded = bytes.toBase64();
    return json::value(json::string(json::string_view(encoded.constData(), size_t(encoded.size()))));
}

// Shared by the three set...Module methods. The array follows the list's order, but `ordine` is
// sent as stored, not recomputed from the position: a first entry {7, 2} becomes {"modul_id": 7,
// "ordine": 2}. An empty list gives an empty array.
json::array attachments(const QList<ModulAtasat> &module)
{
    json::array a;
    for (const ModulAtasat &m : module)
        a.push_back(json::object{{"modul_id", std::int64_t(m.modulId)}, {"ordine", std::int64_t(m.ordine)}});
    return a;
}

// A file goes out only with both its name and its bytes.
Rows::Args fileArgs(const std::optional<QString> &name, const std::optional<QByteArray> &bytes)
{
    // Two empty arguments, not an empty list, so the argument count is the same with or without a
    // file. A name without bytes, or bytes without a name, drops both.
    if (!name || !bytes)
        return {Rows::Arg(), Rows::Arg()};
    return {arg(*name), base64(*bytes)};
}

// Joins two argument lists, left side first. Since arguments are known by position, swapping the
// operands would shift every value. Both sides are taken by value so that the elements, a large
// Base64 text among them, can be moved at this step.
Rows::Args operator+(Rows::Args a, Rows::Args b)
{
    a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
    return a;
}
} // namespace

// Reads a list reply in two stages: `success` decides between a refusal and a listing, then `data`
// must be an array of objects. {"success": true, "data": []} gives no items with `refused` false;
// {"success": false, "message": "x"} gives no items with `refused` true and "x" as the text.
template<typename T>
Listing<T> listingOf(const json::object &reply, bool lenient)
{
    Listing<T> out;
    if (!jr::isTrue(reply.if_contains("success"))) {
        out.refused = true;
        // A missing or null message leaves the text empty, so a screen that shows it must cope
        // with a refusal that has no explanation.
        const json::value *m = reply.if_contains("message");
        out.message = m && !m->is_null() ? jr::text(m) : QString();
        return out;
    }
    const json::value *data = reply.if_contains("data");
    if (!data || !data->is_array()) {
        // `refused` stays false here, so the caller sees the same result as for a list that is
        // really empty.
        if (lenient)
            return out;
        throw ReplyShapeError(QStringLiteral("lista din răspuns lipsește"));
    }
    out.items.reserve(qsizetype(data->get_array().size()));
    for (const json::value &v : data->get_array()) {
        // One bad element fails the whole listing, and `lenient` does not soften this; it only
        // covers a `data` that is not an array. No partial list is returned.
        if (!v.is_object())
            throw ReplyShapeError(QStringLiteral("un element al listei nu este un obiect"));
        out.items.append(T::fromJson(v.get_object()));
    }
    return out;
}

// An empty array comes back as an empty list, which is not the same as none. A refusal and a null
// `data` both give none and the refusal's message is dropped, so a caller cannot tell those two
// apart.
std::optional<json::array> contentOf(const json::object &reply)
{
    if (!jr::isTrue(reply.if_contains("success")))
        return std::nullopt;
    const json::value *data = reply.if_contains("data");
    if (!data || data->is_null())
        return std::nullopt;
    if (!data->is_array())
        throw ReplyShapeError(QStringLiteral("conținutul din răspuns nu este o listă"));
    // Checked up front so that whoever walks the returned array can take each element as an object
    // without testing it again.
    for (const json::value &v : data->get_array()) {
        if (!v.is_object())
            throw ReplyShapeError(QStringLiteral("un element al conținutului nu este un obiect"));
    }
    return data->get_array();
}

namespace {
// A record's content, by its id.
QCoro::Task<std::optional<json::array>> fetchContent(const AdminClient &api, std::string_view op, qint64 id)
{
    // The helper is a coroutine that keeps `api` by reference and `op` as a view, so both must
    // outlive the wait. The callers pass string literals for `op`, which last as long as the
    // program; a name built at run time would have to be kept alive by its caller.
    auto task = api.run(op, {arg(id)});
    const json::object reply = co_await std::move(task);
    co_return contentOf(reply);
}

// A stored file by the token in its address; nothing goes out without a
// contracts session.
QCoro::Task<std::optional<QByteArray>> downloadFile(const ContracteAdminService &admin, const AdminClient &api,
                                                    std::string_view op, qint64 id)
{
    // The token comes from the admin service and not from the client, which is why the services
    // that offer downloads keep a reference to both. It is read afresh for each download.
    const std::optional<QString> token = admin.token();
    if (!token)
        co_return std::nullopt;
    auto task = api.download(op, id, *token);
    co_return co_await std::move(task);
}

// A list and its records; the client outlives the request.
template<typename T>
QCoro::Task<Listing<T>> fetchList(const AdminClient &api, std::string_view op, Rows::Args args = {}, bool lenient = false)
{
    // `args` is this coroutine's own copy, so it can be moved on into the request. The records are
    // then built on the thread that resumes here, which suits short lists.
    auto task = api.run(op, std::move(args));
    const json::object reply = co_await std::move(task);
    co_return listingOf<T>(reply, lenient);
}

// The same for a list that runs to tens of thousands of rows: the reply is
// turned into records, and freed, on a thread of its own (together a few
// tenths of a second of the UI thread at 50,000 rows).
template<typename T>
QCoro::Task<Listing<T>> fetchLongList(const AdminClient &api, std::string_view op)
{
    auto task = api.run(op);
    json::object reply = co_await std::move(task);
    // The reply is moved into an optional so that the work can destroy it at a chosen moment
    // instead of when the lambda itself goes. `mutable` is needed because reset() changes the
    // captured object.
    auto reading = Async::onThread([held = std::optional<json::object>(std::move(reply))]() mutable {
        // Freed here: the work itself is let go on the caller's thread.
        const auto free = qScopeGuard([&] { held.reset(); });
        // The listing is complete before the guard runs, so the reply is freed only after its last
        // use, and also when the reading throws. T::fromJson runs on the other thread here, so it
        // must not touch UI objects, and a record must not keep pointers into the JSON.
        return listingOf<T>(*held, false);
    });
    co_return co_await std::move(reading);
}

// The signature's or the stamp's bytes, none when the back end has none.
QCoro::Task<std::optional<QByteArray>> image(const AdminClient &api, std::string_view op)
{
    auto task = api.run(op);
    const json::object reply = co_await std::move(task);
    if (!jr::isTrue(reply.if_contains("success")))
        co_return std::nullopt;
    const json::value *data = reply.if_contains("data");
    // A `data` that is missing or not an object counts as no image, and so does a missing or null
    // `imagine`. Only an `imagine` that is present with another type is treated as a malformed
    // reply.
    const json::value *img = data && data->is_object() ? data->get_object().if_contains("imagine") : nullptr;
    if (!img || img->is_null())
        co_return std::nullopt;
    if (!img->is_string())
        throw ReplyShapeError(QStringLiteral("imaginea din răspuns nu este un text"));
    // With the abort option a stray character makes the decoding fail. Without it Qt skips such
    // characters, and damaged bytes would be returned as if they were the image.
    const auto decoded = QByteArray::fromBase64Encoding(jr::fromJson(img->get_string()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ReplyShapeError(QStringLiteral("imaginea din răspuns nu este Base64"));
    co_return *decoded;
}

// QCoro tasks start running when they are called, so creating both before the first co_await lets
// the two requests overlap. Awaiting each call where it is made would run them one after the
// other.
QCoro::Task<SemnaturaStampila> images(const AdminClient &api)
{
    auto semnatura = image(api, "contracte.getSemnatura");
    auto stampila = image(api, "contracte.getStampila");
    SemnaturaStampila out;
    // If this await throws, the exception leaves at once and the stamp's result is not read: the
    // pair is returned whole or not at all.
    out.semnatura = co_await std::move(semnatura);
    out.stampila = co_await std::move(stampila);
    co_return out;
}
} // namespace

// The template's body is visible only in this source file, while other files see just the
// declaration in the header. A new record type that is to be read through listingOf elsewhere
// needs its own line here, or the link can fail.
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
    // Contracts and clients are the two lists read on a separate thread; the others are read where
    // their task resumes. This method is no coroutine itself: the task it returns holds the
    // client, not this service object.
    return fetchLongList<Contract>(m_api, "contracte.getContracte");
}
QCoro::Task<json::object> ContracteService::addContract(Contract c) const
{
    // The parameter is a copy, so clearing the id leaves the caller's record as it was. A contract
    // loaded with id 42 and passed here to be duplicated is written to JSON without the 42.
    c.id.reset();
    return m_api.run("contracte.addContract", {arg(c.toJson())});
}
QCoro::Task<json::object> ContracteService::updateContract(Contract c) const
{
    // The id stays in the record here, unlike in addContract; it is not passed as a separate
    // argument.
    return m_api.run("contracte.updateContract", {arg(c.toJson())});
}
QCoro::Task<json::object> ContracteService::deleteContract(qint64 id) const
{
    return m_api.run("contracte.deleteContract", {arg(id)});
}
QCoro::Task<std::optional<json::array>> ContracteService::getContractContent(qint64 contractId) const
{
    // Gives none for a refusal as well as for content that was never saved, so none alone does not
    // prove that the contract is empty.
    return fetchContent(m_api, "contracte.getContractContent", contractId);
}
QCoro::Task<json::object> ContracteService::saveContractContent(qint64 contractId, json::array continut) const
{
    return m_api.run("contracte.saveContractContent", {arg(contractId), arg(continut)});
}
QCoro::Task<json::object> ContracteService::addModul(ModulContract m) const
{
    m.id.reset();
    return m_api.run("contracte.addModul", {arg(m.toJson())});
}
QCoro::Task<json::object> ContracteService::updateModul(ModulContract m) const
{
    return m_api.run("contracte.updateModul", {arg(m.toJson())});
}
QCoro::Task<json::object> ContracteService::deleteModul(qint64 id) const
{
    return m_api.run("contracte.deleteModul", {arg(id)});
}
QCoro::Task<Listing<Serviciu>> ContracteService::getServicii() const
{
    // Strict reading: a success without a list throws, where the document and template lists would
    // come back empty.
    return fetchList<Serviciu>(m_api, "contracte.getServicii");
}
QCoro::Task<json::object> ContracteService::addServiciu(Serviciu s) const
{
    s.id.reset();
    return m_api.run("contracte.addServiciu", {arg(s.toJson())});
}
QCoro::Task<json::object> ContracteService::updateServiciu(Serviciu s) const
{
    return m_api.run("contracte.updateServiciu", {arg(s.toJson())});
}
QCoro::Task<json::object> ContracteService::getContractModule(qint64 contractId) const
{
    // Returns the raw reply, not a Listing, so the caller has to check `success` and read the
    // attachments itself.
    return m_api.run("contracte.getContractModule", {arg(contractId)});
}
QCoro::Task<json::object> ContracteService::setContractModule(qint64 contractId, QList<ModulAtasat> module) const
{
    // The attachments travel as one array in a single request, with the contract's id first. An
    // empty list is still sent, as an empty array, and not left out.
    return m_api.run("contracte.setContractModule", {arg(contractId), arg(attachments(module))});
}
QCoro::Task<Listing<Client>> ContracteService::getClienti() const
{
    return fetchLongList<Client>(m_api, "contracte.getClienti");
}
QCoro::Task<json::object> ContracteService::deleteClient(qint64 id) const
{
    return m_api.run("contracte.deleteClient", {arg(id)});
}
QCoro::Task<json::object> ContracteService::addClient(Client c) const
{
    c.id.reset();
    return m_api.run("contracte.addClient", {arg(c.toJson())});
}
QCoro::Task<json::object> ContracteService::updateClient(Client c) const
{
    return m_api.run("contracte.updateClient", {arg(c.toJson())});
}
QCoro::Task<Listing<CategorieContract>> ContracteService::getCategorii() const
{
    return fetchList<CategorieContract>(m_api, "contracte.getCategorii");
}
QCoro::Task<json::object> ContracteService::addCategorie(CategorieContract c) const
{
    c.id.reset();
    return m_api.run("contracte.addCategorie", {arg(c.toJson())});
}
QCoro::Task<json::object> ContracteService::updateCategorie(CategorieContract c) const
{
    return m_api.run("contracte.updateCategorie", {arg(c.toJson())});
}
QCoro::Task<Listing<ModulContract>> ContracteService::getModule() const
{
    return fetchList<ModulContract>(m_api, "contracte.getModule");
}
QCoro::Task<Listing<DocumentConex>> ContracteService::getDocumente(qint64 contractId) const
{
    return fetchList<DocumentConex>(m_api, "contracte.getDocumente", {arg(contractId)});
}
QCoro::Task<json::object> ContracteService::addDocument(DocumentConex d) const
{
    // The record is sent just as it was received; no field is cleared first as the other add
    // methods do with the id.
    return m_api.run("contracte.addDocument", {arg(d.toJson())});
}
QCoro::Task<json::object> ContracteService::deleteDocument(qint64 id) const
{
    return m_api.run("contracte.deleteDocument", {arg(id)});
}
QCoro::Task<std::optional<QByteArray>> ContracteService::getSemnatura() const
{
    return image(m_api, "contracte.getSemnatura");
}
QCoro::Task<std::optional<QByteArray>> ContracteService::getStampila() const
{
    return image(m_api, "contracte.getStampila");
}
// Fetches the pair with overlapping requests; calling the two single getters and awaiting each in
// turn would take both round trips.
QCoro::Task<SemnaturaStampila> ContracteService::getSemnaturaStampila() const { return images(m_api); }
QCoro::Task<json::object> ContracteService::uploadSemnatura(QByteArray imagine) const
{
    // The raw image bytes are expected here, since the encoding is done in this call; text that is
    // already Base64 would be encoded twice.
    return m_api.run("contracte.uploadSemnatura", {base64(imagine)});
}
QCoro::Task<json::object> ContracteService::uploadStampila(QByteArray imagine) const
{
    return m_api.run("contracte.uploadStampila", {base64(imagine)});
}
QCoro::Task<json::object> ContracteService::deleteSemnatura() const { return m_api.run("contracte.deleteSemnatura"); }
QCoro::Task<json::object> ContracteService::deleteStampila() const { return m_api.run("contracte.deleteStampila"); }

// --- AdreseService

QCoro::Task<Listing<Adresa>> AdreseService::getAdrese() const { return fetchList<Adresa>(m_api, "adrese.getAdrese"); }
QCoro::Task<json::object> AdreseService::addAdresa(Adresa a) const
{
    // Same rule as for contracts: a new record carries no id, and the caller's copy keeps its own.
    a.id.reset();
    return m_api.run("adrese.addAdresa", {arg(a.toJson())});
}
QCoro::Task<json::object> AdreseService::updateAdresa(Adresa a) const
{
    return m_api.run("adrese.updateAdresa", {arg(a.toJson())});
}
QCoro::Task<json::object> AdreseService::deleteAdresa(qint64 id) const
{
    return m_api.run("adrese.deleteAdresa", {arg(id)});
}
QCoro::Task<Listing<ModulContract>> AdreseService::getModule() const
{
    // The record type is shared with contracts and minutes, but the operation name differs. The
    // prefix alone decides whose modules are read, so it must not be mixed up when code is copied
    // between services.
    return fetchList<ModulContract>(m_api, "adrese.getModule");
}
QCoro::Task<json::object> AdreseService::getAdresaModule(qint64 adresaId) const
{
    return m_api.run("adrese.getAdresaModule", {arg(adresaId)});
}
QCoro::Task<json::object> AdreseService::setAdresaModule(qint64 adresaId, QList<ModulAtasat> module) const
{
    return m_api.run("adrese.setAdresaModule", {arg(adresaId), arg(attachments(module))});
}
QCoro::Task<json::object> AdreseService::saveAdresaContent(qint64 adresaId, json::array continut) const
{
    return m_api.run("adrese.saveAdresaContent", {arg(adresaId), arg(continut)});
}
QCoro::Task<std::optional<json::array>> AdreseService::getAdresaContent(qint64 adresaId) const
{
    // Same reading as for a contract's content: none for a refusal or a null `data`, an exception
    // for a `data` of another shape.
    return fetchContent(m_api, "adrese.getAdresaContent", adresaId);
}
QCoro::Task<json::object> AdreseService::addModul(ModulContract m) const
{
    m.id.reset();
    return m_api.run("adrese.addModul", {arg(m.toJson())});
}
QCoro::Task<json::object> AdreseService::updateModul(ModulContract m) const
{
    return m_api.run("adrese.updateModul", {arg(m.toJson())});
}
QCoro::Task<json::object> AdreseService::deleteModul(qint64 id) const
{
    return m_api.run("adrese.deleteModul", {arg(id)});
}

// --- ProceseVerbaleService

QCoro::Task<Listing<ProcesVerbal>> ProceseVerbaleService::getProceseVerbale() const
{
    // Read on the resuming thread with the strict rules; if this list grew very long,
    // fetchLongList takes the same client and operation name.
    return fetchList<ProcesVerbal>(m_api, "pv.getProceseVerbale");
}
QCoro::Task<json::object> ProceseVerbaleService::addProcesVerbal(ProcesVerbal p) const
{
    p.id.reset();
    return m_api.run("pv.addProcesVerbal", {arg(p.toJson())});
}
QCoro::Task<json::object> ProceseVerbaleService::updateProcesVerbal(ProcesVerbal p) const
{
    return m_api.run("pv.updateProcesVerbal", {arg(p.toJson())});
}
QCoro::Task<json::object> ProceseVerbaleService::deleteProcesVerbal(qint64 id) const
{
    return m_api.run("pv.deleteProcesVerbal", {arg(id)});
}
QCoro::Task<std::optional<json::array>> ProceseVerbaleService::getPvContent(qint64 pvId) const
{
    return fetchContent(m_api, "pv.getPvContent", pvId);
}
QCoro::Task<json::object> ProceseVerbaleService::addModul(ModulContract m) const
{
    m.id.reset();
    return m_api.run("pv.addModul", {arg(m.toJson())});
}
QCoro::Task<json::object> ProceseVerbaleService::updateModul(ModulContract m) const
{
    return m_api.run("pv.updateModul", {arg(m.toJson())});
}
QCoro::Task<json::object> ProceseVerbaleService::deleteModul(qint64 id) const
{
    return m_api.run("pv.deleteModul", {arg(id)});
}
QCoro::Task<Listing<ModulContract>> ProceseVerbaleService::getModule() const
{
    return fetchList<ModulContract>(m_api, "pv.getModule");
}
QCoro::Task<json::object> ProceseVerbaleService::getPvModule(qint64 pvId) const
{
    return m_api.run("pv.getPvModule", {arg(pvId)});
}
QCoro::Task<json::object> ProceseVerbaleService::setPvModule(qint64 pvId, QList<ModulAtasat> module) const
{
    // Uses the same array form as contracts and addresses, so a change in attachments() reaches
    // all three.
    return m_api.run("pv.setPvModule", {arg(pvId), arg(attachments(module))});
}
QCoro::Task<json::object> ProceseVerbaleService::savePvContent(qint64 pvId, json::array continut) const
{
    return m_api.run("pv.savePvContent", {arg(pvId), arg(continut)});
}

// --- DocumenteService

QCoro::Task<Listing<DocumentMeu>> DocumenteService::list(Filtre filtre) const
{
    // The four filters keep their places even when not given, so a search with only `q` still has
    // it second. The final `true` asks for the lenient reading.
    return fetchList<DocumentMeu>(m_api, "documente.list",
                                  {arg(filtre.tip), arg(filtre.q), arg(filtre.dataStart), arg(filtre.dataEnd)}, true);
}
QCoro::Task<json::object> DocumenteService::upload(Upload u) const
{
    // Name and bytes are handled separately here, unlike in update: a name without bytes is still
    // sent, with an empty argument in fourth place.
    return m_api.run("documente.upload",
                     {arg(u.tip), arg(u.titlu), arg(u.fisierNume), u.fisierBytes ? base64(*u.fisierBytes) : Rows::Arg(),
                      arg(u.numarDocument), arg(u.dataDocument), arg(u.observatii), arg(u.status)});
}
QCoro::Task<json::object> DocumenteService::uploadBlob(qint64 id, QString fisierNume, QByteArray bytes) const
{
    return m_api.run("documente.uploadBlob", {arg(id), arg(fisierNume), base64(bytes)});
}
QCoro::Task<json::object> DocumenteService::update(Update u) const
{
    // The list type is written out because a bare braced list cannot be an operand of +. Seven
    // values come first and the file's two follow, so there are always nine; with only
    // `fisierNume` set, the last two are empty.
    return m_api.run("documente.update", Rows::Args{arg(u.id), arg(u.tip), arg(u.titlu), arg(u.numarDocument),
                                                    arg(u.dataDocument), arg(u.observatii), arg(u.status)}
                                             + fileArgs(u.fisierNume, u.fisierBytes));
}
QCoro::Task<json::object> DocumenteService::deleteDocument(qint64 id) const
{
    return m_api.run("documente.deleteDocument", {arg(id)});
}
QCoro::Task<std::optional<QByteArray>> DocumenteService::download(qint64 id) const
{
    return downloadFile(m_admin, m_api, "documente.download", id);
}

// --- TemplatesService

QCoro::Task<Listing<TemplateGlobal>> TemplatesService::list(std::optional<QString> q) const
{
    return fetchList<TemplateGlobal>(m_api, "templates.list", {arg(q)}, true);
}
QCoro::Task<json::object> TemplatesService::upload(Upload u) const
{
    // Bytes and file name are plain members here, not optional ones, so both are sent in every
    // upload, even when they are empty.
    return m_api.run("templates.upload", {arg(u.categorie), arg(u.denumire), arg(u.descriere), arg(u.sursaOficiala),
                                          arg(u.tags), arg(u.fisierNume), base64(u.bytes)});
}
QCoro::Task<json::object> TemplatesService::update(Update u) const
{
    // Six values and then the file's pair, eight in all. A new field placed after `tags` would
    // push the file along, so the operation's parameters must change with it.
    return m_api.run("templates.update", Rows::Args{arg(u.id), arg(u.categorie), arg(u.denumire), arg(u.descriere),
                                                    arg(u.sursaOficiala), arg(u.tags)}
                                             + fileArgs(u.fisierNume, u.bytes));
}
QCoro::Task<json::object> TemplatesService::deleteTemplate(qint64 id) const
{
    return m_api.run("templates.deleteTemplate", {arg(id)});
}
QCoro::Task<json::object> TemplatesService::clone(qint64 id) const { return m_api.run("templates.clone", {arg(id)}); }
QCoro::Task<std::optional<QByteArray>> TemplatesService::download(qint64 id) const
{
    return downloadFile(m_admin, m_api, "templates.download", id);
}

// --- TemplateUriService

QCoro::Task<Listing<TemplatePersonal>> TemplateUriService::list() const
{
    // The empty argument list is spelled out only to reach the `lenient` parameter behind it.
    return fetchList<TemplatePersonal>(m_api, "templateuri.list", {}, true);
}
QCoro::Task<json::object> TemplateUriService::update(qint64 id, std::optional<QString> tip, std::optional<QString> denumire,
                                                     std::optional<QString> descriere, std::optional<bool> partajat) const
{
    // The test asks whether a choice was given, not what it is: an explicit false is still sent,
    // while no choice gives an empty argument. Writing `*partajat ? ...` would confuse the two.
    return m_api.run("templateuri.update",
                     {arg(id), arg(tip), arg(denumire), arg(descriere), partajat ? arg(*partajat) : Rows::Arg()});
}
QCoro::Task<json::object> TemplateUriService::deleteTemplate(qint64 id) const
{
    return m_api.run("templateuri.deleteTemplate", {arg(id)});
}
QCoro::Task<json::object> TemplateUriService::uploadBlob(qint64 id, QString fisierNume, QByteArray bytes) const
{
    return m_api.run("templateuri.uploadBlob", {arg(id), arg(fisierNume), base64(bytes)});
}
QCoro::Task<json::object> TemplateUriService::cloneShared(qint64 idTemplatePartajat) const
{
    return m_api.run("templateuri.cloneShared", {arg(idTemplatePartajat)});
}
QCoro::Task<std::optional<QByteArray>> TemplateUriService::download(qint64 id) const
{
    // Needs the session token like the other downloads; with none it finishes at once without a
    // request.
    return downloadFile(m_admin, m_api, "templateuri.download", id);
}

} // namespace Contracte
