/*
 * Offers the library's server operations as awaitable tasks whose type tells the shape of the
 * reply: a list, a map, a whole number, a text or nothing. The lists and maps stay raw JSON, so
 * reading the fields is left to the caller. Nothing is remembered between calls, so one method
 * does not depend on another having run first. An operation here needs three things that agree:
 * the declaration, its body and a row of the same name in the table.
 */
#pragma once
// The school library: the module's operations on the platform server, one method a row of
// its table (api_actions_biblioteca.cpp), run by the platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Biblioteca::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Biblioteca {

// Cheap to make for a single call, since it holds one reference and no data of its own.
class Api {
public:
    // Keeps a reference and not a copy, so the service must outlive the object and the requests
    // started through it.
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    // With tip left out the filter is passed on as an empty optional, not as an empty text.
    QCoro::Task<json::array> titluri(QString q, std::optional<QString> tip = {}) const;
    QCoro::Task<json::object> titluGet(qint64 idTitlu) const;
    QCoro::Task<json::array> exemplarCauta(QString q) const;
    QCoro::Task<qint64> nextInventar() const;
    QCoro::Task<json::array> czu(QString q) const;
    QCoro::Task<json::array> exemplareEtichete(std::optional<qint64> idTitlu = {}, std::optional<qint64> dela = {},
                                               std::optional<qint64> panaLa = {}) const;
    QCoro::Task<json::array> clienti(QString q, std::optional<QString> tip = {}) const;
    QCoro::Task<json::array> rosterCauta(QString tip, QString q, qint64 idAnScolar) const;
    QCoro::Task<json::array> imprumuturi(QString stare, std::optional<qint64> idClient = {}, std::optional<QString> q = {}) const;
    QCoro::Task<json::array> rezervari(QString stare) const;
    QCoro::Task<json::array> seturi() const;
    QCoro::Task<json::object> setGet(qint64 idSet) const;
    QCoro::Task<json::array> gestiuni() const;
    QCoro::Task<json::array> locatii() const;
    QCoro::Task<json::object> fisiere(qint64 idTitlu) const;
    QCoro::Task<json::array> coduriAcces(qint64 idFisier) const;
    QCoro::Task<json::object> raport(json::object params) const;
    QCoro::Task<json::object> setari() const;
    QCoro::Task<json::object> titluSaveCheck(json::object titlu) const;
    QCoro::Task<qint64> exemplarSave(json::object exemplar) const;
    QCoro::Task<void> exemplarDel(qint64 idExemplar) const;
    QCoro::Task<qint64> clientSave(json::object client) const;
    QCoro::Task<void> clientInroleaza(QString tip, QString cnp, qint64 idAnScolar) const;
    QCoro::Task<json::object> imprumutNou(qint64 idClient, qint64 inventar) const;
    // Both arguments have defaults, so retur() compiles too; the loan can be named by its id or by
    // the copy's inventory number.
    QCoro::Task<json::object> retur(std::optional<qint64> idImprumut = {}, std::optional<qint64> inventar = {}) const;
    QCoro::Task<void> prelungire(qint64 idImprumut) const;
    QCoro::Task<void> imprumutSterge(qint64 idImprumut) const;
    QCoro::Task<json::object> imprumutSet(qint64 idSet, qint64 idClient) const;
    QCoro::Task<qint64> setSave(json::object set) const;
    QCoro::Task<void> setDel(qint64 idSet) const;
    QCoro::Task<qint64> rezervareNou(qint64 idClient, qint64 idTitlu) const;
    QCoro::Task<json::object> rezervareOnoreaza(qint64 idRezervare) const;
    QCoro::Task<void> rezervareAnuleaza(qint64 idRezervare) const;
    QCoro::Task<qint64> gestiuneSave(json::object gestiune) const;
    QCoro::Task<void> gestiuneDel(qint64 idGestiune) const;
    QCoro::Task<qint64> locatieSave(json::object locatie) const;
    QCoro::Task<void> locatieDel(qint64 idLocatie) const;
    QCoro::Task<void> fisierDel(qint64 idFisier) const;
    // No defaults here: the caller states both limits, with an empty optional for none, and the
    // days of validity, which cannot be left out.
    QCoro::Task<QString> codAccesNou(qint64 idFisier, std::optional<qint64> durataMin,
                                     std::optional<qint64> maxAccesari, qint64 zileValabil) const;
    QCoro::Task<void> codAccesRevoke(qint64 idCod) const;
    QCoro::Task<void> setariSet(json::object setari) const;
    QCoro::Task<json::object> fisierUpload(QByteArray bytes, QString denumire, QString fileName, qint64 idTitlu) const;

private:
    // Being a reference, it also makes the class impossible to assign, though it can still be
    // copied.
    const ApiService &m_service;
};

} // namespace Biblioteca
