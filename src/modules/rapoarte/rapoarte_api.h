#pragma once
// The secretary's reports: the module's operations on the platform
// server, one method a row of its table (api_actions_rapoarte.cpp), run by the
// platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Rapoarte::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Rapoarte {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    QCoro::Task<json::array> corigenteClase(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate) const;
    QCoro::Task<json::array> listaCadre(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate) const;
    QCoro::Task<json::object> absenteScoala(std::optional<QString> dataStart, std::optional<QString> dataStop,
                                            qint64 idAnScolar, qint64 idJudet, qint64 idUnitate) const;
    QCoro::Task<json::object> carnetMedii(qint64 idAnScolar, QString idClasaSiiir, qint64 idJudet, qint64 idUnitate) const;
    QCoro::Task<json::array> carnetNote(qint64 idAnScolar, std::optional<QString> idClasaSiiir, qint64 idJudet, qint64 idUnitate) const;

private:
    const ApiService &m_service;
};

} // namespace Rapoarte
