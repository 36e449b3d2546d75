#pragma once
// The services of the contracts back end, one row of the module's table
// (api_actions_contracte.cpp) each, run by the contracts client. Three
// patterns:
//  - lists: GET with action "list"; records in the server's order when
//    `success` is exactly true, else an empty list that also carries the
//    refusal's message for the screens that show it;
//  - writes: POST with the action in the address; the reply map unchanged;
//  - images: GET; the Base64 bytes or none.
// Ids travel as decimal text in queries and as JSON integers in bodies.
// Nothing raises but a reply of a wrong shape (a success whose list is not
// a list, an item that is not a record, an image that is not Base64).
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_api.h"
#include "modules/contracte/contracte_records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QCoroTask>
#include <optional>

namespace Contracte {

// A list operation's outcome.
template<typename T>
struct Listing {
    QList<T> items;
    // The back end did not answer `success` true; `message` is its text ("" when none).
    bool refused = false;
    QString message;
};

// One attached text module of a contract, letter or minutes.
struct ModulAtasat {
    qint64 modulId = 0;
    qint64 ordine = 0;
};

// Reading a list reply: `lenient` gives an empty list for a success whose
// data is not a list, instead of failing.
template<typename T>
Listing<T> listingOf(const json::object &reply, bool lenient = false);

// Reading a saved content reply: the list of content maps when `success` is
// exactly true and `data` is not null; none otherwise. A `data` that is not
// a list of maps fails.
std::optional<json::array> contentOf(const json::object &reply);

// The stored signature and stamp images (none where none is stored).
struct SemnaturaStampila {
    std::optional<QByteArray> semnatura, stampila;
};

class ContracteService {
public:
    explicit ContracteService(const ContracteAdminService &admin)
        : m_api(admin.api())
    {}
    QCoro::Task<Listing<Contract>> getContracte() const;
    QCoro::Task<json::object> addContract(Contract c) const;
    QCoro::Task<json::object> updateContract(Contract c) const;
    QCoro::Task<json::object> deleteContract(qint64 id) const;
    QCoro::Task<std::optional<json::array>> getContractContent(qint64 contractId) const;
    // `continut` goes out as the caller built it.
    QCoro::Task<json::object> saveContractContent(qint64 contractId, json::array continut) const;
    QCoro::Task<json::object> addModul(ModulContract m) const;
    QCoro::Task<json::object> updateModul(ModulContract m) const;
    QCoro::Task<json::object> deleteModul(qint64 id) const;
    QCoro::Task<Listing<Serviciu>> getServicii() const;
    QCoro::Task<json::object> addServiciu(Serviciu s) const;
    QCoro::Task<json::object> updateServiciu(Serviciu s) const;
    QCoro::Task<json::object> getContractModule(qint64 contractId) const;
    QCoro::Task<json::object> setContractModule(qint64 contractId, QList<ModulAtasat> module) const;
    QCoro::Task<Listing<Client>> getClienti() const;
    QCoro::Task<json::object> deleteClient(qint64 id) const;
    QCoro::Task<json::object> addClient(Client c) const;
    QCoro::Task<json::object> updateClient(Client c) const;
    QCoro::Task<Listing<CategorieContract>> getCategorii() const;
    QCoro::Task<json::object> addCategorie(CategorieContract c) const;
    QCoro::Task<json::object> updateCategorie(CategorieContract c) const;
    QCoro::Task<Listing<ModulContract>> getModule() const;
    QCoro::Task<Listing<DocumentConex>> getDocumente(qint64 contractId) const;
    QCoro::Task<json::object> addDocument(DocumentConex d) const;
    QCoro::Task<json::object> deleteDocument(qint64 id) const;
    QCoro::Task<std::optional<QByteArray>> getSemnatura() const;
    QCoro::Task<std::optional<QByteArray>> getStampila() const;
    // Both, the two requests on their way before either is awaited.
    QCoro::Task<SemnaturaStampila> getSemnaturaStampila() const;
    QCoro::Task<json::object> uploadSemnatura(QByteArray imagine) const;
    QCoro::Task<json::object> uploadStampila(QByteArray imagine) const;
    QCoro::Task<json::object> deleteSemnatura() const;
    QCoro::Task<json::object> deleteStampila() const;

private:
    const AdminClient &m_api;
};

class AdreseService {
public:
    explicit AdreseService(const ContracteAdminService &admin)
        : m_api(admin.api())
    {}
    QCoro::Task<Listing<Adresa>> getAdrese() const;
    QCoro::Task<json::object> addAdresa(Adresa a) const;
    QCoro::Task<json::object> updateAdresa(Adresa a) const;
    QCoro::Task<json::object> deleteAdresa(qint64 id) const;
    QCoro::Task<Listing<ModulContract>> getModule() const;
    QCoro::Task<json::object> getAdresaModule(qint64 adresaId) const;
    QCoro::Task<json::object> setAdresaModule(qint64 adresaId, QList<ModulAtasat> module) const;
    QCoro::Task<json::object> saveAdresaContent(qint64 adresaId, json::array continut) const;
    QCoro::Task<std::optional<json::array>> getAdresaContent(qint64 adresaId) const;
    QCoro::Task<json::object> addModul(ModulContract m) const;
    QCoro::Task<json::object> updateModul(ModulContract m) const;
    QCoro::Task<json::object> deleteModul(qint64 id) const;

private:
    const AdminClient &m_api;
};

class ProceseVerbaleService {
public:
    explicit ProceseVerbaleService(const ContracteAdminService &admin)
        : m_api(admin.api())
    {}
    QCoro::Task<Listing<ProcesVerbal>> getProceseVerbale() const;
    QCoro::Task<json::object> addProcesVerbal(ProcesVerbal p) const;
    QCoro::Task<json::object> updateProcesVerbal(ProcesVerbal p) const;
    QCoro::Task<json::object> deleteProcesVerbal(qint64 id) const;
    QCoro::Task<std::optional<json::array>> getPvContent(qint64 pvId) const;
    QCoro::Task<json::object> addModul(ModulContract m) const;
    QCoro::Task<json::object> updateModul(ModulContract m) const;
    QCoro::Task<json::object> deleteModul(qint64 id) const;
    QCoro::Task<Listing<ModulContract>> getModule() const;
    QCoro::Task<json::object> getPvModule(qint64 pvId) const;
    QCoro::Task<json::object> setPvModule(qint64 pvId, QList<ModulAtasat> module) const;
    QCoro::Task<json::object> savePvContent(qint64 pvId, json::array continut) const;

private:
    const AdminClient &m_api;
};

class DocumenteService {
public:
    explicit DocumenteService(const ContracteAdminService &admin)
        : m_admin(admin)
        , m_api(admin.api())
    {}
    // Each filter goes out only when given and not empty, in this order.
    struct Filtre {
        std::optional<QString> tip, q, dataStart, dataEnd;
    };
    // What an upload carries; a value not given goes out as null.
    struct Upload {
        std::optional<QString> tip, titlu, fisierNume;
        std::optional<QByteArray> fisierBytes;
        std::optional<QString> numarDocument, dataDocument, observatii, status;
    };
    QCoro::Task<Listing<DocumentMeu>> list(Filtre filtre = {}) const;
    QCoro::Task<json::object> upload(Upload u) const;
    QCoro::Task<json::object> uploadBlob(qint64 id, QString fisierNume, QByteArray bytes) const;
    // An edit: the keys given go out, `status` always; the file only when
    // both its name and its bytes are given.
    struct Update {
        qint64 id = 0;
        QString status;
        std::optional<QString> tip, titlu, numarDocument, dataDocument, observatii, fisierNume;
        std::optional<QByteArray> fisierBytes;
    };
    QCoro::Task<json::object> update(Update u) const;
    QCoro::Task<json::object> deleteDocument(qint64 id) const;
    // The stored file; none without a contracts session (nothing is sent) or
    // when the back end refuses. A failed connection throws.
    QCoro::Task<std::optional<QByteArray>> download(qint64 id) const;

private:
    const ContracteAdminService &m_admin;
    const AdminClient &m_api;
};

// The global template library.
class TemplatesService {
public:
    explicit TemplatesService(const ContracteAdminService &admin)
        : m_admin(admin)
        , m_api(admin.api())
    {}
    // `q` goes out only when given and not empty. A success whose data is
    // not a list gives an empty list.
    QCoro::Task<Listing<TemplateGlobal>> list(std::optional<QString> q = std::nullopt) const;
    struct Upload {
        QString categorie, denumire, descriere;
        QByteArray bytes;
        QString fisierNume;
        // Null when not given.
        std::optional<QString> sursaOficiala, tags;
    };
    QCoro::Task<json::object> upload(Upload u) const;
    struct Update {
        qint64 id = 0;
        QString categorie, denumire, descriere;
        // Each only when given; the file only when both are given.
        std::optional<QString> sursaOficiala, tags, fisierNume;
        std::optional<QByteArray> bytes;
    };
    QCoro::Task<json::object> update(Update u) const;
    QCoro::Task<json::object> deleteTemplate(qint64 id) const;
    // Copies the template into the subscriber's own library.
    QCoro::Task<json::object> clone(qint64 id) const;
    QCoro::Task<std::optional<QByteArray>> download(qint64 id) const;

private:
    const ContracteAdminService &m_admin;
    const AdminClient &m_api;
};

class TemplateUriService {
public:
    explicit TemplateUriService(const ContracteAdminService &admin)
        : m_admin(admin)
        , m_api(admin.api())
    {}
    QCoro::Task<Listing<TemplatePersonal>> list() const;
    // `partajat`: the sharing choice, sent (1 or 0) only when given.
    QCoro::Task<json::object> update(qint64 id, std::optional<QString> tip, std::optional<QString> denumire,
                                     std::optional<QString> descriere, std::optional<bool> partajat = std::nullopt) const;
    QCoro::Task<json::object> deleteTemplate(qint64 id) const;
    QCoro::Task<json::object> uploadBlob(qint64 id, QString fisierNume, QByteArray bytes) const;
    QCoro::Task<json::object> cloneShared(qint64 idTemplatePartajat) const;
    // The stored file; none without a contracts session (nothing is sent) or
    // when the back end refuses. A failed connection throws.
    QCoro::Task<std::optional<QByteArray>> download(qint64 id) const;

private:
    const ContracteAdminService &m_admin;
    const AdminClient &m_api;
};

} // namespace Contracte
