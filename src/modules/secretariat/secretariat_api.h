#pragma once
// The secretariat's portfolios: the module's operations on the platform
// server, one method a row of its table (api_actions_secretariat.cpp), run by the
// platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Secretariat::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Secretariat {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    QCoro::Task<json::object> portofoliuCadreLista(QString q) const;
    QCoro::Task<json::object> portofoliuCadreDocs(QString cnpCadru) const;
    QCoro::Task<json::object> portofoliuCadreZip(QString cnpCadru) const;
    QCoro::Task<json::object> portofoliuSecSearchElevi(QString q) const;
    QCoro::Task<json::object> portofoliuSecDocsElev(QString cnpElev) const;
    QCoro::Task<json::object> portofoliuSecZipElev(QString cnpElev) const;

private:
    const ApiService &m_service;
};

} // namespace Secretariat
