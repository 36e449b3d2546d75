#pragma once
// Scholarships: the module's operations on the platform server, one method a row of
// its table (api_actions_burse.cpp), run by the platform client's row engine.
// The object holds only the client: make one where it is needed,
// `Burse::Api(ctx.api()).name(...)`; the tasks it gives do not need it to live on.
#include "core/net/api_service.h"

namespace Burse {

class Api {
public:
    explicit Api(const ApiService &service)
        : m_service(service)
    {}
    // The module's rows, by operation name.
    static const Rows::Table &rows();

    // Each request carries the held county code as `judet`, none when none is held.
    QCoro::Task<json::object> get(QString action, std::optional<qint64> idUnitate = {}, std::optional<qint64> idJudet = {},
                                  std::optional<qint64> idAnul = {}, std::optional<qint64> idLunaAnul = {},
                                  std::optional<QString> dataStart = {}, std::optional<QString> dataStop = {},
                                  std::optional<QString> cnp = {}, std::optional<qint64> idElevBursier = {}) const;
    QCoro::Task<json::object> post(QString action, json::object params) const;
    QCoro::Task<void> elevUpdate(json::object campuri, qint64 idElevBursier, qint64 idJudet, qint64 idUnitate) const;
    QCoro::Task<QByteArray> bytes(QString format, qint64 idAnul, qint64 idJudet, qint64 idUnitate, QString raport,
                                  std::optional<qint64> idLunaAnul = {}, std::optional<QString> dataStart = {},
                                  std::optional<QString> dataStop = {}, std::optional<json::value> elevi = {},
                                  std::optional<json::value> burse = {}, std::optional<json::value> stat = {}) const;
    QCoro::Task<QByteArray> xmlBytes(qint64 idAnul, qint64 idJudet, qint64 idUnitate, qint64 idLunaAnul) const;

private:
    const ApiService &m_service;
};

} // namespace Burse
