// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/burse/burse_api.h"

using Rows::arg;

// Only `action` is required; an empty optional still takes its place in the argument list, and the
// row decides whether the field is sent.
QCoro::Task<json::object> Burse::Api::get(QString action, std::optional<qint64> idUnitate, std::optional<qint64> idJudet,
                                          std::optional<qint64> idAnul, std::optional<qint64> idLunaAnul,
                                          std::optional<QString> dataStart, std::optional<QString> dataStop,
                                          std::optional<QString> cnp, std::optional<qint64> idElevBursier) const
{
    // Nine arguments for ten parameters, as `judet` is filled in by the client.
    return m_service.runMap(rows()["get"], {arg(action), arg(idUnitate), arg(idJudet), arg(idAnul), arg(idLunaAnul),
                                            arg(dataStart), arg(dataStop), arg(cnp), arg(idElevBursier)});
}
// `params` fills the row's `spread()` entry, so its members are not named in the table.
QCoro::Task<json::object> Burse::Api::post(QString action, json::object params) const
{
    return m_service.runMap(rows()["post"], {arg(action), arg(params)});
}
// The parameters here stand in another order than in the row. The three ids share one type, so the
// compiler cannot catch a swap.
QCoro::Task<void> Burse::Api::elevUpdate(json::object campuri, qint64 idElevBursier, qint64 idJudet, qint64 idUnitate) const
{
    // Row order: unit, county, holder, then the changed fields. The action is fixed in the row.
    return m_service.runVoid(rows()["elevUpdate"], {arg(idUnitate), arg(idJudet), arg(idElevBursier), arg(campuri)});
}
// Returns the engine's task without awaiting it, so no coroutine frame here holds `this`.
QCoro::Task<QByteArray> Burse::Api::bytes(QString format, qint64 idAnul, qint64 idJudet, qint64 idUnitate, QString raport,
                                          std::optional<qint64> idLunaAnul, std::optional<QString> dataStart,
                                          std::optional<QString> dataStop, std::optional<json::value> elevi,
                                          std::optional<json::value> burse, std::optional<json::value> stat) const
{
    // `raport` comes before `format`, the reverse of the signature; the fixed `output` is skipped.
    return m_service.runBytes(rows()["bytes"], {arg(raport), arg(format), arg(idUnitate), arg(idJudet), arg(idAnul), arg(idLunaAnul),
                                                arg(dataStart), arg(dataStop), arg(elevi), arg(burse), arg(stat)});
}
// All four ids are required, the month too, unlike in the other requests.
QCoro::Task<QByteArray> Burse::Api::xmlBytes(qint64 idAnul, qint64 idJudet, qint64 idUnitate, qint64 idLunaAnul) const
{
    // Unit first and year third, though the signature starts with the year.
    return m_service.runBytes(rows()["xmlBytes"], {arg(idUnitate), arg(idJudet), arg(idAnul), arg(idLunaAnul)});
}
