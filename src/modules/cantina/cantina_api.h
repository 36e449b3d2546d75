/*
 * Gives callers typed methods in place of operation names and loose argument lists. A call looks
 * up its row by name, turns its parameters into positional arguments and passes both to the
 * service, choosing list, map, integer or no value to suit the declared result. The object keeps
 * no results and caches nothing, so its methods need no particular order of calls. A new operation
 * needs a row in the table and a method whose parameters follow that row's order.
 */
#pragma once
// The canteen: the module's operations on the platform server, one method a row of
// its table (api_actions_cantina.cpp), run by the platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Cantina::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Cantina {

class Api {
public:
    // Explicit, so that a service is not silently turned into an `Api`. Only the reference is
    // stored, so the service must outlive the calls made through this object.
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    // The defaults are filled in at the call: `facturi(stare)` alone sends three empty optionals
    // and false after the state.
    QCoro::Task<json::array> facturi(QString stare, std::optional<QString> deLa = {}, std::optional<QString> panaLa = {},
                                     std::optional<QString> q = {}, bool doarNeincasate = false) const;
    QCoro::Task<json::array> clienti(std::optional<QString> q = {}, std::optional<QString> tip = {}) const;
    QCoro::Task<json::array> incasari(QString canal, std::optional<QString> deLa = {}, std::optional<QString> panaLa = {}) const;
    QCoro::Task<json::array> meniuri(std::optional<QString> deLa = {}, std::optional<QString> panaLa = {}) const;
    QCoro::Task<json::object> raportClientiElevi(std::optional<qint64> idClient = {}) const;
    QCoro::Task<json::object> facturaGet(qint64 idFactura) const;
    QCoro::Task<json::object> facturaSave(json::object factura) const;
    QCoro::Task<json::object> facturaSterge(qint64 idFactura) const;
    QCoro::Task<json::object> facturaStorno(qint64 idFactura) const;
    QCoro::Task<json::object> facturaXml(qint64 idFactura) const;
    QCoro::Task<json::object> clientGet(qint64 idClient) const;
    QCoro::Task<qint64> clientSave(json::object client) const;
    QCoro::Task<void> clientDel(qint64 idClient) const;
    QCoro::Task<json::array> eleviCauta(QString q) const;
    QCoro::Task<json::object> incasareSave(json::object incasare) const;
    QCoro::Task<void> incasareSterge(qint64 idIncasare) const;
    // No defaults here: the caller must name both ends of the interval.
    QCoro::Task<json::object> registruCasa(QString deLa, QString panaLa) const;
    QCoro::Task<qint64> casaPlataSave(json::object plata) const;
    QCoro::Task<json::object> meniuGet(qint64 idMeniu) const;
    QCoro::Task<qint64> meniuSave(json::object meniu) const;
    QCoro::Task<void> meniuSterge(qint64 idMeniu) const;
    QCoro::Task<json::object> meniuAct(qint64 idMeniu) const;
    QCoro::Task<json::array> componente() const;
    QCoro::Task<qint64> componentaSave(json::object componenta) const;
    QCoro::Task<json::object> componentaPreturi(qint64 idComponenta) const;
    QCoro::Task<qint64> componentaPretSave(json::object pret) const;
    QCoro::Task<void> componentaPretSterge(qint64 idCpret) const;
    QCoro::Task<json::array> produse(QString q) const;
    QCoro::Task<json::object> produsSave(json::object produs) const;
    QCoro::Task<void> produsSterge(qint64 idProdus) const;
    QCoro::Task<json::array> serii() const;
    QCoro::Task<qint64> serieSave(json::object serie) const;
    QCoro::Task<json::array> banci() const;
    QCoro::Task<void> bancaCerere(QString banca) const;
    QCoro::Task<json::object> antet() const;
    QCoro::Task<json::object> setari() const;
    QCoro::Task<void> setariSet(json::object setari) const;
    QCoro::Task<void> propunere(QString subiect, QString mesaj) const;

private:
    // A reference member can't be reseated, so an `Api` can be copied but not assigned; for
    // another service, construct another object.
    const ApiService &m_service;
};

} // namespace Cantina
