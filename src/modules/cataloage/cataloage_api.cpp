// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/cataloage/cataloage_api.h"

using Rows::arg;

QCoro::Task<QByteArray> Cataloage::Api::catalogPdf(std::optional<QString> format, qint64 idAnScolar,
                                                   QString idClasaSiiir, qint64 idJudet, qint64 idUnitate) const
{
    return m_service.runBytes(rows()["catalogPdf"],
                              {arg(idClasaSiiir), arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(format)});
}
QCoro::Task<json::object> Cataloage::Api::catalogPdfCheck(qint64 idAnScolar, QString idClasaSiiir, qint64 idJudet, qint64 idUnitate) const
{
    return m_service.runMap(rows()["catalogPdfCheck"], {arg(idClasaSiiir), arg(idUnitate), arg(idAnScolar), arg(idJudet)});
}
