// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/statistici/statistici_api.h"

using Rows::arg;

// The body has no co_await, so this and the methods below are ordinary functions: the arguments
// are packed and the run call is made before the task is handed back, and no coroutine frame here
// refers to this object.
QCoro::Task<json::object> Statistici::Api::stat400Status(qint64 idAnScolar) const
{
    return m_service.runMap(rows()["stat400Status"], {arg(idAnScolar)});
}
QCoro::Task<json::object> Statistici::Api::stat400Import(qint64 idAnScolar, json::array elevi, QString moment) const
{
    // The moment goes before the pupils, the reverse of the signature. A braced list holds its
    // elements as const, so moving out of one would copy the whole pupil array; movedArgs is given
    // rvalues instead. elevi must not be read after this.
    return m_service.runMap(rows()["stat400Import"], Rows::movedArgs(arg(idAnScolar), arg(moment), arg(std::move(elevi))));
}
QCoro::Task<qint64> Statistici::Api::stat400StergeAn(qint64 idAnScolar, QString moment) const
{
    return m_service.runInt(rows()["stat400StergeAn"], {arg(idAnScolar), arg(moment)});
}
QCoro::Task<json::object> Statistici::Api::statBacStatus(qint64 idAnScolar) const
{
    return m_service.runMap(rows()["statBacStatus"], {arg(idAnScolar)});
}
QCoro::Task<json::object> Statistici::Api::statBacImport(qint64 idAnScolar, QString sesiunea, json::array elevi) const
{
    return m_service.runMap(rows()["statBacImport"], Rows::movedArgs(arg(idAnScolar), arg(sesiunea), arg(std::move(elevi))));
}
QCoro::Task<qint64> Statistici::Api::statBacSterge(qint64 idAnScolar, std::optional<QString> sesiunea) const
{
    // A missing session is passed on as an empty optional; no default is put in its place here.
    return m_service.runInt(rows()["statBacSterge"], {arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<json::object> Statistici::Api::statDim(QString dim, QString formatiune, qint64 idAnScolar, QString moment, QString nivel) const
{
    // Four of the five arguments are texts, so a swapped pair would still compile. A call with (d,
    // f, 3, m, n) passes d, n, 3, m, f.
    return m_service.runMap(rows()["statDim"], {arg(dim), arg(nivel), arg(idAnScolar), arg(moment), arg(formatiune)});
}
QCoro::Task<json::object> Statistici::Api::statVarsteNivel(QString formatiune, qint64 idAnScolar, QString moment, QString nivel) const
{
    return m_service.runMap(rows()["statVarsteNivel"], {arg(nivel), arg(idAnScolar), arg(moment), arg(formatiune)});
}
QCoro::Task<json::object> Statistici::Api::statBacDim(QString dim, QString formatiune, qint64 idAnScolar) const
{
    return m_service.runMap(rows()["statBacDim"], {arg(dim), arg(idAnScolar), arg(formatiune)});
}
QCoro::Task<json::object> Statistici::Api::statBacCap5(qint64 idAnScolar, QString formatiune) const
{
    return m_service.runMap(rows()["statBacCap5"], {arg(idAnScolar), arg(formatiune)});
}
QCoro::Task<QStringList> Statistici::Api::statStructuri(qint64 idAnScolar) const
{
    return m_service.runTexts(rows()["statStructuri"], {arg(idAnScolar)});
}
QCoro::Task<json::object> Statistici::Api::statCap1(QList<qint64> clase, QString formatiune, qint64 idAnScolar,
                                                    qint64 idJudet, qint64 idUnitate, QString moment, QString raport) const
{
    // Three neighbouring ids share one type, so only their position tells them apart. With
    // idAnScolar 3, idJudet 12 and idUnitate 50, the ids go in as 50, 3, 12, after raport and
    // before clase.
    return m_service.runMap(rows()["statCap1"], {arg(raport), arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(clase),
                                                 arg(formatiune), arg(moment)});
}
QCoro::Task<json::array> Statistici::Api::lucrari(qint64 idAnScolar) const
{
    return m_service.runList(rows()["lucrari"], {arg(idAnScolar)});
}
QCoro::Task<json::object> Statistici::Api::lucrareStructura(qint64 idLucrare) const
{
    return m_service.runMap(rows()["lucrareStructura"], {arg(idLucrare)});
}
QCoro::Task<json::array> Statistici::Api::lucrareDate(qint64 idLucrare, qint64 idUnitate) const
{
    return m_service.runList(rows()["lucrareDate"], {arg(idLucrare), arg(idUnitate)});
}
QCoro::Task<void> Statistici::Api::lucrareDateSave(qint64 idLucrare, qint64 idUnitate, json::array rows) const
{
    // The parameter rows hides the static method of the same name, so the table has to be reached
    // through Api::; a plain rows() would try to call the JSON array.
    return m_service.runVoid(Api::rows()["lucrareDateSave"], {arg(idLucrare), arg(idUnitate), arg(rows)});
}
QCoro::Task<QStringList> Statistici::Api::listele(qint64 idBaza0) const
{
    return m_service.runTexts(rows()["listele"], {arg(idBaza0)});
}
