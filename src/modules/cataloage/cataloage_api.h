#pragma once
// The class catalogues: the module's operations on the platform
// server, one method a row of its table (api_actions_cataloage.cpp), run by the
// platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Cataloage::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Cataloage {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    QCoro::Task<QByteArray> catalogPdf(std::optional<QString> format, qint64 idAnScolar, QString idClasaSiiir,
                                       qint64 idJudet, qint64 idUnitate) const;
    QCoro::Task<json::object> catalogPdfCheck(qint64 idAnScolar, QString idClasaSiiir, qint64 idJudet, qint64 idUnitate) const;

private:
    const ApiService &m_service;
};

} // namespace Cataloage
