#pragma once
// The staff attendance register: the module's operations on the platform
// server, one method a row of its table (api_actions_condica.cpp), run by the
// platform client's row engine. The object holds only the client: make one
// where it is needed, `Condica::Api(ctx.api()).name(...)`; the tasks it gives
// do not need it to live on.
#include "core/net/api_service.h"

namespace Condica {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    QCoro::Task<json::array> secCadre(qint64 idAnScolar) const;
    QCoro::Task<json::array> secCadruOreZi(QString cnp, QString data, qint64 idAnScolar) const;
    QCoro::Task<json::object> secSituatie(QString dataStart, QString dataStop, qint64 idAnScolar) const;
    QCoro::Task<qint64> secSemnaturaManuala(QString cnpCadru, QString data, qint64 idAnScolar,
                                            std::optional<qint64> idOrar = {}, std::optional<QString> motiv = {}) const;
    QCoro::Task<qint64> secInterventie(QString cnpCadru, QString data, qint64 idAnScolar,
                                       std::optional<qint64> idOrar = {}, std::optional<QString> motiv = {}) const;
    QCoro::Task<qint64> secMotivariBulk(QStringList cnps, std::optional<QString> dataStart,
                                        std::optional<QString> dataStop, qint64 idAnScolar, QString mod, QString motivare,
                                        QString nrDocument, QString tip, std::optional<QStringList> zile) const;
    QCoro::Task<json::array> secSarbatoriLista(qint64 idAnScolar) const;
    QCoro::Task<void> secSarbatoareSalveaza(QString dataStart, QString dataStop, QString denumire, qint64 idAnScolar) const;
    QCoro::Task<void> secSarbatoareSterge(qint64 id) const;
    QCoro::Task<QByteArray> secPdfBytes(QString dataStart, QString dataStop, qint64 idAnScolar) const;
    QCoro::Task<json::object> locatiiWhoami() const;
    QCoro::Task<json::object> setariGet() const;
    QCoro::Task<void> setariSalveaza(bool gpsObligatoriu, qint64 razaDefault) const;
    QCoro::Task<json::array> locatiiLista() const;
    QCoro::Task<json::object> locatieSalveaza(bool activ, std::optional<QString> adresa, QString coordonate,
                                              QString denumire, std::optional<qint64> id, std::optional<double> gpsLat,
                                              std::optional<double> gpsLng, qint64 razaMetri) const;
    QCoro::Task<void> locatieSterge(qint64 id) const;
    // The printed register and the staffing report send the held county
    // code, "bc" when none.
    QCoro::Task<QByteArray> pdfBytes(QString dataStart, QString dataStop, QString director, qint64 idAnScolar,
                                     std::optional<qint64> idStructura, qint64 idUnitate, QString nivel, QString tip) const;
    QCoro::Task<QByteArray> incadrarePdfBytes(qint64 idAnScolar, qint64 idUnitate, QString tip) const;

private:
    const ApiService &m_service;
};

} // namespace Condica
