#pragma once
// Catalogue administration: the module's operations on the platform server, one method a row of
// its table (api_actions_administrare.cpp), run by the platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Administrare::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Administrare {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    QCoro::Task<json::array> clase(qint64 idAnScolar) const;
    QCoro::Task<json::array> elevi(qint64 idAnScolar, qint64 idClasa) const;
    QCoro::Task<json::array> motiveIesire() const;
    QCoro::Task<qint64> getSetari() const;
    QCoro::Task<json::object> elevGet(qint64 idEleviSiiir) const;
    QCoro::Task<qint64> elevIntrare(QString cnp, QString dataIntrarii, qint64 idAnScolar, qint64 idClasa, QString initialaTatalui,
                                    QString mentiuni, QString nume, QString prenume1, QString prenume2, QString prenume3) const;
    QCoro::Task<void> elevIesire(qint64 idEleviSiiir, qint64 motivulIesirii, QString dataIesirii, QString mentiuni) const;
    QCoro::Task<void> elevDateSet(QString cnp, qint64 idEleviSiiir, QString initialaTatalui, QString nume,
                                  QString prenume1, QString prenume2, QString prenume3) const;
    QCoro::Task<qint64> blocatSet(qint64 idEleviSiiir, bool blocat, qint64 idAnScolar) const;
    QCoro::Task<qint64> blocatClasa(qint64 idAnScolar, qint64 idClasa, bool blocat) const;
    QCoro::Task<void> contResetParola(qint64 idEleviSiiir) const;
    QCoro::Task<void> contEmailSet(qint64 idEleviSiiir, QString email) const;
    QCoro::Task<void> setAbsentOricand(bool valoare) const;

private:
    const ApiService &m_service;
};

} // namespace Administrare
