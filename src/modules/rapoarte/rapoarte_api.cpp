// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/rapoarte/rapoarte_api.h"

using Rows::arg;

// The signature puts the year first, but the row wants the unit, then the year, then idJudet. All
// three are qint64, so the compiler would not notice a swap. runList serves the replies that are
// arrays, runMap those that are objects.
QCoro::Task<json::array> Rapoarte::Api::corigenteClase(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate) const
{
    return m_service.runList(rows()["corigenteClase"], {arg(idUnitate), arg(idAnScolar), arg(idJudet)});
}
QCoro::Task<json::array> Rapoarte::Api::listaCadre(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate) const
{
    return m_service.runList(rows()["listaCadre"], {arg(idUnitate), arg(idAnScolar), arg(idJudet)});
}
// The two dates open the signature but close the argument list; either may be absent and is still
// passed, so the later positions hold.
QCoro::Task<json::object> Rapoarte::Api::absenteScoala(std::optional<QString> dataStart, std::optional<QString> dataStop,
                                                       qint64 idAnScolar, qint64 idJudet, qint64 idUnitate) const
{
    return m_service.runMap(rows()["absenteScoala"], {arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(dataStart), arg(dataStop)});
}
QCoro::Task<json::object> Rapoarte::Api::carnetMedii(qint64 idAnScolar, QString idClasaSiiir, qint64 idJudet, qint64 idUnitate) const
{
    return m_service.runMap(rows()["carnetMedii"], {arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(idClasaSiiir)});
}
// The class is optional here, unlike in carnetMedii, and keeps its place in the list when absent.
QCoro::Task<json::array> Rapoarte::Api::carnetNote(qint64 idAnScolar, std::optional<QString> idClasaSiiir,
                                                   qint64 idJudet, qint64 idUnitate) const
{
    return m_service.runList(rows()["carnetNote"], {arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(idClasaSiiir)});
}
