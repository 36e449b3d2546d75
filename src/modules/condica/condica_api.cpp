// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/condica/condica_api.h"

using Rows::arg;

// The body has no co_await, so this is an ordinary function: the row is looked up and the argument
// wrapped at the call, before the caller awaits the task. The key given to rows() is the method's
// own name, here and in the methods below.
QCoro::Task<json::array> Condica::Api::secCadre(qint64 idAnScolar) const
{
    return m_service.runList(rows()["secCadre"], {arg(idAnScolar)});
}
// The year comes last in the call but first in the row, so cnp and data move to second and third
// place. Both are QString, so swapping them would still compile and send a date as the CNP.
QCoro::Task<json::array> Condica::Api::secCadruOreZi(QString cnp, QString data, qint64 idAnScolar) const
{
    return m_service.runList(rows()["secCadruOreZi"], {arg(idAnScolar), arg(cnp), arg(data)});
}
QCoro::Task<json::object> Condica::Api::secSituatie(QString dataStart, QString dataStop, qint64 idAnScolar) const
{
    return m_service.runMap(rows()["secSituatie"], {arg(idAnScolar), arg(dataStart), arg(dataStop)});
}
// idOrar and motiv keep their places even when empty: dropping an empty idOrar from the list would
// move motiv into its place.
QCoro::Task<qint64> Condica::Api::secSemnaturaManuala(QString cnpCadru, QString data, qint64 idAnScolar,
                                                      std::optional<qint64> idOrar, std::optional<QString> motiv) const
{
    return m_service.runInt(rows()["secSemnaturaManuala"], {arg(idAnScolar), arg(cnpCadru), arg(data), arg(idOrar), arg(motiv)});
}
// Sends the same five values in the same order as secSemnaturaManuala; the row name alone tells
// the two requests apart.
QCoro::Task<qint64> Condica::Api::secInterventie(QString cnpCadru, QString data, qint64 idAnScolar,
                                                 std::optional<qint64> idOrar, std::optional<QString> motiv) const
{
    return m_service.runInt(rows()["secInterventie"], {arg(idAnScolar), arg(cnpCadru), arg(data), arg(idOrar), arg(motiv)});
}
// The list follows the row and not the signature: tip goes from eighth to third place, zile from
// ninth to seventh and motivare from sixth to last. dataStart and dataStop share a type, so the
// compiler does not notice them in the wrong order.
QCoro::Task<qint64> Condica::Api::secMotivariBulk(QStringList cnps, std::optional<QString> dataStart,
                                                  std::optional<QString> dataStop, qint64 idAnScolar, QString mod, QString motivare,
                                                  QString nrDocument, QString tip, std::optional<QStringList> zile) const
{
    return m_service.runInt(rows()["secMotivariBulk"], {arg(idAnScolar), arg(cnps), arg(tip), arg(mod), arg(dataStart),
                                                        arg(dataStop), arg(zile), arg(nrDocument), arg(motivare)});
}
QCoro::Task<json::array> Condica::Api::secSarbatoriLista(qint64 idAnScolar) const
{
    return m_service.runList(rows()["secSarbatoriLista"], {arg(idAnScolar)});
}
QCoro::Task<void> Condica::Api::secSarbatoareSalveaza(QString dataStart, QString dataStop, QString denumire, qint64 idAnScolar) const
{
    return m_service.runVoid(rows()["secSarbatoareSalveaza"], {arg(idAnScolar), arg(dataStart), arg(dataStop), arg(denumire)});
}
QCoro::Task<void> Condica::Api::secSarbatoareSterge(qint64 id) const
{
    return m_service.runVoid(rows()["secSarbatoareSterge"], {arg(id)});
}
QCoro::Task<QByteArray> Condica::Api::secPdfBytes(QString dataStart, QString dataStop, qint64 idAnScolar) const
{
    return m_service.runBytes(rows()["secPdfBytes"], {arg(idAnScolar), arg(dataStart), arg(dataStop)});
}
QCoro::Task<json::object> Condica::Api::locatiiWhoami() const { return m_service.runMap(rows()["locatiiWhoami"], {}); }
QCoro::Task<json::object> Condica::Api::setariGet() const { return m_service.runMap(rows()["setariGet"], {}); }
// bool and qint64 convert into each other, so a call with the two arguments swapped can compile:
// the switch comes first, the radius second.
QCoro::Task<void> Condica::Api::setariSalveaza(bool gpsObligatoriu, qint64 razaDefault) const
{
    return m_service.runVoid(rows()["setariSalveaza"], {arg(gpsObligatoriu), arg(razaDefault)});
}
QCoro::Task<json::array> Condica::Api::locatiiLista() const { return m_service.runList(rows()["locatiiLista"], {}); }
// Only the coordinates text is trimmed here; the name and the address go out as given, and
// denumireTrimisa and adresaTrimisa prepare them from typed text.
QCoro::Task<json::object> Condica::Api::locatieSalveaza(bool activ, std::optional<QString> adresa, QString coordonate,
                                                        QString denumire, std::optional<qint64> id, std::optional<double> gpsLat,
                                                        std::optional<double> gpsLng, qint64 razaMetri) const
{
    return m_service.runMap(rows()["locatieSalveaza"], {arg(id), arg(denumire), arg(adresa), arg(gpsLat), arg(gpsLng),
                                                        arg(coordonate.trimmed()), arg(razaMetri), arg(activ)});
}
QCoro::Task<void> Condica::Api::locatieSterge(qint64 id) const
{
    return m_service.runVoid(rows()["locatieSterge"], {arg(id)});
}
// The two ids and the five texts each convert alike, so only their position tells them apart:
// year, unit, period, nivel, director, tip, and the optional structure last.
QCoro::Task<QByteArray> Condica::Api::pdfBytes(QString dataStart, QString dataStop, QString director, qint64 idAnScolar,
                                               std::optional<qint64> idStructura, qint64 idUnitate, QString nivel, QString tip) const
{
    return m_service.runBytes(rows()["pdfBytes"], {arg(idAnScolar), arg(idUnitate), arg(dataStart), arg(dataStop),
                                                   arg(nivel), arg(director), arg(tip), arg(idStructura)});
}
QCoro::Task<QByteArray> Condica::Api::incadrarePdfBytes(qint64 idAnScolar, qint64 idUnitate, QString tip) const
{
    return m_service.runBytes(rows()["incadrarePdfBytes"], {arg(idAnScolar), arg(idUnitate), arg(tip)});
}
