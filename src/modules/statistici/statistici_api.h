#pragma once
// Statistics and worksheets: the module's operations on the platform server,
// one method a row of its table (api_actions_statistici.cpp), run by the
// platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Statistici::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Statistici {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    // lucrareDateSave fails with the server's message when it refuses the save.
    QCoro::Task<json::object> stat400Status(qint64 idAnScolar) const;
    QCoro::Task<json::object> stat400Import(qint64 idAnScolar, json::array elevi, QString moment) const;
    QCoro::Task<qint64> stat400StergeAn(qint64 idAnScolar, QString moment) const;
    QCoro::Task<json::object> statBacStatus(qint64 idAnScolar) const;
    QCoro::Task<json::object> statBacImport(qint64 idAnScolar, QString sesiunea, json::array elevi) const;
    QCoro::Task<qint64> statBacSterge(qint64 idAnScolar, std::optional<QString> sesiunea) const;
    QCoro::Task<json::object> statDim(QString dim, QString formatiune, qint64 idAnScolar, QString moment, QString nivel) const;
    QCoro::Task<json::object> statVarsteNivel(QString formatiune, qint64 idAnScolar, QString moment, QString nivel) const;
    QCoro::Task<json::object> statBacDim(QString dim, QString formatiune, qint64 idAnScolar) const;
    QCoro::Task<json::object> statBacCap5(qint64 idAnScolar, QString formatiune) const;
    QCoro::Task<QStringList> statStructuri(qint64 idAnScolar) const;
    QCoro::Task<json::object> statCap1(QList<qint64> clase, QString formatiune, qint64 idAnScolar, qint64 idJudet,
                                       qint64 idUnitate, QString moment, QString raport) const;
    QCoro::Task<json::array> lucrari(qint64 idAnScolar) const;
    QCoro::Task<json::object> lucrareStructura(qint64 idLucrare) const;
    QCoro::Task<json::array> lucrareDate(qint64 idLucrare, qint64 idUnitate) const;
    QCoro::Task<void> lucrareDateSave(qint64 idLucrare, qint64 idUnitate, json::array rows) const;
    QCoro::Task<QStringList> listele(qint64 idBaza0) const;

private:
    const ApiService &m_service;
};

} // namespace Statistici
