// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/cantina/cantina_api.h"

using Rows::arg;

// The argument list is positional, and an optional left unset still takes its place. With only
// `stare` and `q` given, the row gets stare, empty, empty, q, false; leaving out the empty ones
// would move `q` into the place of `deLa`.
QCoro::Task<json::array> Cantina::Api::facturi(QString stare, std::optional<QString> deLa, std::optional<QString> panaLa,
                                               std::optional<QString> q, bool doarNeincasate) const
{
    // The engine's task is returned as it is, without co_await, so this method is no coroutine:
    // the row lookup and the argument conversion run during the call itself, and no coroutine
    // frame here holds on to `this`. The other methods follow the same pattern.
    return m_service.runList(rows()["facturi"], {arg(stare), arg(deLa), arg(panaLa), arg(q), arg(doarNeincasate)});
}
// Both parameters have the same type, so swapping them here or at a call would still compile and
// filter by the wrong field.
QCoro::Task<json::array> Cantina::Api::clienti(std::optional<QString> q, std::optional<QString> tip) const
{
    return m_service.runList(rows()["clienti"], {arg(q), arg(tip)});
}
QCoro::Task<json::array> Cantina::Api::incasari(QString canal, std::optional<QString> deLa, std::optional<QString> panaLa) const
{
    return m_service.runList(rows()["incasari"], {arg(canal), arg(deLa), arg(panaLa)});
}
QCoro::Task<json::array> Cantina::Api::meniuri(std::optional<QString> deLa, std::optional<QString> panaLa) const
{
    return m_service.runList(rows()["meniuri"], {arg(deLa), arg(panaLa)});
}
// An unset `idClient` and an id of 0 are different requests: the first passes an empty optional,
// the second a number.
QCoro::Task<json::object> Cantina::Api::raportClientiElevi(std::optional<qint64> idClient) const
{
    return m_service.runMap(rows()["raportClientiElevi"], {arg(idClient)});
}
// The id is forwarded unchecked, zero and negative values included.
QCoro::Task<json::object> Cantina::Api::facturaGet(qint64 idFactura) const
{
    return m_service.runMap(rows()["facturaGet"], {arg(idFactura)});
}
// The whole record travels as one argument, and its keys are not looked at here. The answer is a
// map, whereas `clientSave` and `meniuSave` give a single integer, so the run call has to be
// chosen row by row and not by the method's name.
QCoro::Task<json::object> Cantina::Api::facturaSave(json::object factura) const
{
    return m_service.runMap(rows()["facturaSave"], {arg(factura)});
}
// This deletion answers with a map; `clientDel`, `incasareSterge`, `meniuSterge`,
// `componentaPretSterge` and `produsSterge` yield no value. Copying one of those bodies here would
// lose the answer.
QCoro::Task<json::object> Cantina::Api::facturaSterge(qint64 idFactura) const
{
    return m_service.runMap(rows()["facturaSterge"], {arg(idFactura)});
}
QCoro::Task<json::object> Cantina::Api::facturaStorno(qint64 idFactura) const
{
    return m_service.runMap(rows()["facturaStorno"], {arg(idFactura)});
}
QCoro::Task<json::object> Cantina::Api::facturaXml(qint64 idFactura) const
{
    return m_service.runMap(rows()["facturaXml"], {arg(idFactura)});
}
QCoro::Task<json::object> Cantina::Api::clientGet(qint64 idClient) const
{
    return m_service.runMap(rows()["clientGet"], {arg(idClient)});
}
// `runInt` gives the row's answer as one integer, which is what the qint64 task hands to its
// awaiter.
QCoro::Task<qint64> Cantina::Api::clientSave(json::object client) const
{
    return m_service.runInt(rows()["clientSave"], {arg(client)});
}
QCoro::Task<void> Cantina::Api::clientDel(qint64 idClient) const
{
    return m_service.runVoid(rows()["clientDel"], {arg(idClient)});
}
QCoro::Task<json::array> Cantina::Api::eleviCauta(QString q) const
{
    return m_service.runList(rows()["eleviCauta"], {arg(q)});
}
QCoro::Task<json::object> Cantina::Api::incasareSave(json::object incasare) const
{
    return m_service.runMap(rows()["incasareSave"], {arg(incasare)});
}
QCoro::Task<void> Cantina::Api::incasareSterge(qint64 idIncasare) const
{
    return m_service.runVoid(rows()["incasareSterge"], {arg(idIncasare)});
}
// Both ends of the interval are required, unlike in `incasari` and `meniuri`. Their order is not
// checked: a `deLa` later than `panaLa` is forwarded as given.
QCoro::Task<json::object> Cantina::Api::registruCasa(QString deLa, QString panaLa) const
{
    return m_service.runMap(rows()["registruCasa"], {arg(deLa), arg(panaLa)});
}
QCoro::Task<qint64> Cantina::Api::casaPlataSave(json::object plata) const
{
    return m_service.runInt(rows()["casaPlataSave"], {arg(plata)});
}
QCoro::Task<json::object> Cantina::Api::meniuGet(qint64 idMeniu) const
{
    return m_service.runMap(rows()["meniuGet"], {arg(idMeniu)});
}
QCoro::Task<qint64> Cantina::Api::meniuSave(json::object meniu) const
{
    return m_service.runInt(rows()["meniuSave"], {arg(meniu)});
}
QCoro::Task<void> Cantina::Api::meniuSterge(qint64 idMeniu) const
{
    return m_service.runVoid(rows()["meniuSterge"], {arg(idMeniu)});
}
QCoro::Task<json::object> Cantina::Api::meniuAct(qint64 idMeniu) const
{
    return m_service.runMap(rows()["meniuAct"], {arg(idMeniu)});
}
// A row without parameters still gets an argument list, an empty one.
QCoro::Task<json::array> Cantina::Api::componente() const { return m_service.runList(rows()["componente"], {}); }
QCoro::Task<qint64> Cantina::Api::componentaSave(json::object componenta) const
{
    return m_service.runInt(rows()["componentaSave"], {arg(componenta)});
}
QCoro::Task<json::object> Cantina::Api::componentaPreturi(qint64 idComponenta) const
{
    return m_service.runMap(rows()["componentaPreturi"], {arg(idComponenta)});
}
QCoro::Task<qint64> Cantina::Api::componentaPretSave(json::object pret) const
{
    return m_service.runInt(rows()["componentaPretSave"], {arg(pret)});
}
QCoro::Task<void> Cantina::Api::componentaPretSterge(qint64 idCpret) const
{
    return m_service.runVoid(rows()["componentaPretSterge"], {arg(idCpret)});
}
// `q` is a plain string here, so an empty search text is passed as a text; in `clienti` the caller
// can leave the filter out altogether.
QCoro::Task<json::array> Cantina::Api::produse(QString q) const
{
    return m_service.runList(rows()["produse"], {arg(q)});
}
QCoro::Task<json::object> Cantina::Api::produsSave(json::object produs) const
{
    return m_service.runMap(rows()["produsSave"], {arg(produs)});
}
QCoro::Task<void> Cantina::Api::produsSterge(qint64 idProdus) const
{
    return m_service.runVoid(rows()["produsSterge"], {arg(idProdus)});
}
QCoro::Task<json::array> Cantina::Api::serii() const { return m_service.runList(rows()["serii"], {}); }
QCoro::Task<qint64> Cantina::Api::serieSave(json::object serie) const
{
    return m_service.runInt(rows()["serieSave"], {arg(serie)});
}
QCoro::Task<json::array> Cantina::Api::banci() const { return m_service.runList(rows()["banci"], {}); }
QCoro::Task<void> Cantina::Api::bancaCerere(QString banca) const
{
    return m_service.runVoid(rows()["bancaCerere"], {arg(banca)});
}
QCoro::Task<json::object> Cantina::Api::antet() const { return m_service.runMap(rows()["antet"], {}); }
QCoro::Task<json::object> Cantina::Api::setari() const { return m_service.runMap(rows()["setari"], {}); }
// The object is passed on as received and is not merged with what `setari` returns.
QCoro::Task<void> Cantina::Api::setariSet(json::object setari) const
{
    return m_service.runVoid(rows()["setariSet"], {arg(setari)});
}
QCoro::Task<void> Cantina::Api::propunere(QString subiect, QString mesaj) const
{
    return m_service.runVoid(rows()["propunere"], {arg(subiect), arg(mesaj)});
}
