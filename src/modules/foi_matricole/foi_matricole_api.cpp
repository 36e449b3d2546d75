// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/foi_matricole/foi_matricole_api.h"

using Rows::arg;

// A plain function, not a coroutine: it passes on the engine's task unawaited, so nothing here
// runs after the return and a temporary Api may die at the end of the caller's statement. Written
// with co_await, the body would read m_service through `this` after a suspension, when such a
// temporary is already gone. The other methods follow the same form.
QCoro::Task<json::object> FoiMatricole::Api::lista(QString nivel, qint64 page, std::optional<QString> q, std::optional<QString> tip) const
{
    return m_service.runMap(rows()["lista"], {arg(nivel), arg(page), arg(q), arg(tip)});
}
QCoro::Task<json::object> FoiMatricole::Api::listaCombinata(qint64 page, std::optional<QString> q, std::optional<QString> tip) const
{
    // This row takes no level. FmListaNotifier::incarca picks this method for NivelFM::combinat
    // and `lista` for the other levels.
    return m_service.runMap(rows()["listaCombinata"], {arg(page), arg(q), arg(tip)});
}
QCoro::Task<json::object> FoiMatricole::Api::obtine(qint64 id, QString nivel) const
{
    return m_service.runMap(rows()["obtine"], {arg(id), arg(nivel)});
}
QCoro::Task<json::object> FoiMatricole::Api::obtineCombinat(qint64 cnp) const
{
    return m_service.runMap(rows()["obtineCombinat"], {arg(cnp)});
}
QCoro::Task<json::array> FoiMatricole::Api::cautaElev(QString q) const
{
    // runList, because the reply is an array; the choice among runMap, runList and runBool has to
    // agree with the method's return type.
    return m_service.runList(rows()["cautaElev"], {arg(q)});
}
QCoro::Task<json::object> FoiMatricole::Api::bruteData(qint64 cnp) const
{
    return m_service.runMap(rows()["bruteData"], {arg(cnp)});
}
QCoro::Task<json::array> FoiMatricole::Api::templateLista(std::optional<QString> nivel) const
{
    return m_service.runList(rows()["templateLista"], {arg(nivel)});
}
QCoro::Task<json::object> FoiMatricole::Api::templateObtine(qint64 idTemplate) const
{
    return m_service.runMap(rows()["templateObtine"], {arg(idTemplate)});
}
QCoro::Task<json::object> FoiMatricole::Api::bazaLista(qint64 page, std::optional<QString> q) const
{
    return m_service.runMap(rows()["bazaLista"], {arg(page), arg(q)});
}
QCoro::Task<json::array> FoiMatricole::Api::bazaCauta(QString q) const
{
    return m_service.runList(rows()["bazaCauta"], {arg(q)});
}
QCoro::Task<json::object> FoiMatricole::Api::insertBrut(json::array discipline, json::object master, QString nivel, json::array pag1) const
{
    // The row's order differs from the signature's: level, master, page 1 rows, subjects. `pag1`
    // and `discipline` are both json::array, so swapping them would still compile and send each
    // list under the other's parameter.
    return m_service.runMap(rows()["insertBrut"], {arg(nivel), arg(master), arg(pag1), arg(discipline)});
}
QCoro::Task<json::object> FoiMatricole::Api::actualizeazaMaster(json::object master, qint64 id, QString nivel) const
{
    return m_service.runMap(rows()["actualizeazaMaster"], {arg(id), arg(nivel), arg(master)});
}
QCoro::Task<json::object> FoiMatricole::Api::actualizeazaPag1(qint64 cnp, QString nivel, json::array randuri, json::array stergeIds) const
{
    // The level goes before the CNP here, the reverse of the signature. `randuri` and `stergeIds`
    // share one type, so only their position tells the rows to write from the ids to delete.
    return m_service.runMap(rows()["actualizeazaPag1"], {arg(nivel), arg(cnp), arg(randuri), arg(stergeIds)});
}
QCoro::Task<json::object> FoiMatricole::Api::actualizeazaDiscipline(qint64 cnp, QString nivel, json::array randuri,
                                                                    json::array stergeIds) const
{
    // Same row order as actualizeazaPag1, with the same two arrays that the compiler cannot tell
    // apart.
    return m_service.runMap(rows()["actualizeazaDiscipline"], {arg(nivel), arg(cnp), arg(randuri), arg(stergeIds)});
}
QCoro::Task<bool> FoiMatricole::Api::sterge(qint64 id, QString nivel) const
{
    return m_service.runBool(rows()["sterge"], {arg(id), arg(nivel)});
}
QCoro::Task<json::object> FoiMatricole::Api::templateSalveaza(json::object templateMap) const
{
    return m_service.runMap(rows()["templateSalveaza"], {arg(templateMap)});
}
QCoro::Task<bool> FoiMatricole::Api::templateSterge(qint64 idTemplate) const
{
    return m_service.runBool(rows()["templateSterge"], {arg(idTemplate)});
}
QCoro::Task<json::object> FoiMatricole::Api::bazaCreeaza(json::object elev) const
{
    return m_service.runMap(rows()["bazaCreeaza"], {arg(elev)});
}
QCoro::Task<json::object> FoiMatricole::Api::bazaEditeaza(json::object elev) const
{
    return m_service.runMap(rows()["bazaEditeaza"], {arg(elev)});
}
QCoro::Task<bool> FoiMatricole::Api::bazaSterge(qint64 idBaza) const
{
    return m_service.runBool(rows()["bazaSterge"], {arg(idBaza)});
}
QCoro::Task<json::object> FoiMatricole::Api::bazaImport(json::array elevi) const
{
    return m_service.runMap(rows()["bazaImport"], {arg(elevi)});
}
QCoro::Task<json::array> FoiMatricole::Api::registruElevi(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate) const
{
    // Three qint64 values in another order than the signature: unit, school year, county. A mix-up
    // here gives no compile error, just a register asked for with the wrong ids.
    return m_service.runList(rows()["registruElevi"], {arg(idUnitate), arg(idAnScolar), arg(idJudet)});
}
