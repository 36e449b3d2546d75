// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/scim/scim_api.h"

using Rows::arg;

// The key must equal a row's op exactly; the compiler does not check it, so rename both together.
// The empty list matches a row without params.
QCoro::Task<json::array> Scim::Api::compartimente() const { return m_service.runList(rows()["compartimente"], {}); }
QCoro::Task<json::array> Scim::Api::categorii(qint64 compartimentId) const
{
    return m_service.runList(rows()["categorii"], {arg(compartimentId)});
}
QCoro::Task<json::array> Scim::Api::templateLista(qint64 categorieId) const
{
    return m_service.runList(rows()["templateLista"], {arg(categorieId)});
}
QCoro::Task<json::array> Scim::Api::templateSearch(QString q) const
{
    // Only q is passed, because status is a fixed entry of the row: searching "audit" pairs
    // q=audit with status=gata_utilizare.
    return m_service.runList(rows()["templateSearch"], {arg(q)});
}
QCoro::Task<json::object> Scim::Api::templateDetaliu(qint64 templateId) const
{
    return m_service.runMap(rows()["templateDetaliu"], {arg(templateId)});
}
QCoro::Task<std::pair<QByteArray, QString>> Scim::Api::templateDescarca(qint64 templateId) const
{
    // The row is Docx with result None, hence runFile and a byte array instead of JSON.
    return m_service.runFile(rows()["templateDescarca"], {arg(templateId)});
}
