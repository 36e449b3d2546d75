#pragma once
// The internal-control templates: the module's operations on the platform
// server, one method a row of its table (api_actions_scim.cpp), run by the
// platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Scim::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Scim {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    QCoro::Task<json::array> compartimente() const;
    QCoro::Task<json::array> categorii(qint64 compartimentId) const;
    QCoro::Task<json::array> templateLista(qint64 categorieId) const;
    QCoro::Task<json::array> templateSearch(QString q) const;
    QCoro::Task<json::object> templateDetaliu(qint64 templateId) const;
    QCoro::Task<std::pair<QByteArray, QString>> templateDescarca(qint64 templateId) const;

private:
    const ApiService &m_service;
};

} // namespace Scim
