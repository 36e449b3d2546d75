// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/administrare/administrare_api.h"

using Rows::arg;

QCoro::Task<json::array> Administrare::Api::clase(qint64 idAnScolar) const
{
    // This is a plain function returning the service's task, not a coroutine itself, so arg() has
    // converted the values before the caller awaits anything.
    return m_service.runList(rows()["clase"], {arg(idAnScolar)});
}
QCoro::Task<json::array> Administrare::Api::elevi(qint64 idAnScolar, qint64 idClasa) const
{
    return m_service.runList(rows()["elevi"], {arg(idAnScolar), arg(idClasa)});
}
QCoro::Task<json::array> Administrare::Api::motiveIesire() const
{
    return m_service.runList(rows()["motiveIesire"], {});
}
QCoro::Task<qint64> Administrare::Api::getSetari() const { return m_service.runInt(rows()["getSetari"], {}); }
QCoro::Task<json::object> Administrare::Api::elevGet(qint64 idEleviSiiir) const
{
    return m_service.runMap(rows()["elevGet"], {arg(idEleviSiiir)});
}
QCoro::Task<qint64> Administrare::Api::elevIntrare(QString cnp, QString dataIntrarii, qint64 idAnScolar, qint64 idClasa,
                                                   QString initialaTatalui, QString mentiuni, QString nume,
                                                   QString prenume1, QString prenume2, QString prenume3) const
{
    // The row's order differs from the signature's: cnp comes first in the call but third here,
    // and dataIntrarii moves from second to ninth. Seven of the arguments are QString, so a
    // swapped pair would still compile and put values in the wrong fields.
    return m_service.runInt(rows()["elevIntrare"],
                            {arg(idAnScolar), arg(idClasa), arg(cnp), arg(nume), arg(initialaTatalui), arg(prenume1),
                             arg(prenume2), arg(prenume3), arg(dataIntrarii), arg(mentiuni)});
}
QCoro::Task<void> Administrare::Api::elevIesire(qint64 idEleviSiiir, qint64 motivulIesirii, QString dataIesirii, QString mentiuni) const
{
    return m_service.runVoid(rows()["elevIesire"], {arg(idEleviSiiir), arg(motivulIesirii), arg(dataIesirii), arg(mentiuni)});
}
QCoro::Task<void> Administrare::Api::elevDateSet(QString cnp, qint64 idEleviSiiir, QString initialaTatalui, QString nume,
                                                 QString prenume1, QString prenume2, QString prenume3) const
{
    // Reordered too: the id goes before cnp, and nume before initialaTatalui, the reverse of the
    // signature in both cases.
    return m_service.runVoid(rows()["elevDateSet"], {arg(idEleviSiiir), arg(cnp), arg(nume), arg(initialaTatalui),
                                                     arg(prenume1), arg(prenume2), arg(prenume3)});
}
QCoro::Task<qint64> Administrare::Api::blocatSet(qint64 idEleviSiiir, bool blocat, qint64 idAnScolar) const
{
    // The flag sits between the two ids here but comes last in blocatClasa. Since bool and qint64
    // convert into each other implicitly, the compiler does not report a mix-up between the two
    // orders.
    return m_service.runInt(rows()["blocatSet"], {arg(idEleviSiiir), arg(blocat), arg(idAnScolar)});
}
QCoro::Task<qint64> Administrare::Api::blocatClasa(qint64 idAnScolar, qint64 idClasa, bool blocat) const
{
    return m_service.runInt(rows()["blocatClasa"], {arg(idAnScolar), arg(idClasa), arg(blocat)});
}
QCoro::Task<void> Administrare::Api::contResetParola(qint64 idEleviSiiir) const
{
    // Run for its effect only: the task carries no value, so a caller learns of completion but
    // receives no password from it.
    return m_service.runVoid(rows()["contResetParola"], {arg(idEleviSiiir)});
}
QCoro::Task<void> Administrare::Api::contEmailSet(qint64 idEleviSiiir, QString email) const
{
    return m_service.runVoid(rows()["contEmailSet"], {arg(idEleviSiiir), arg(email)});
}
QCoro::Task<void> Administrare::Api::setAbsentOricand(bool valoare) const
{
    return m_service.runVoid(rows()["setAbsentOricand"], {arg(valoare)});
}
