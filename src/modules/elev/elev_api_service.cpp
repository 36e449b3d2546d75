// The student's operations: each hands its arguments to its row in the row's
// parameter order; the records are read from the unpacked value.
#include "modules/elev/elev_api_service.h"

#include "core/net/api_reply.h"
#include "core/records/shared_list.h"

using Rows::arg;

namespace {
// Lists of the reading actions: a data that is not a list reads as none.
json::array itemsOf(json::value &&data) { return data.is_array() ? std::move(data.get_array()) : json::array(); }

// Callers can read note and absente as lists even when no object came back. An object is returned
// as it is, so a key it lacks stays absent.
json::object situatieOf(const json::value &data)
{
    if (data.is_object())
        return data.get_object();
    json::object empty;
    empty["note"] = json::array();
    empty["absente"] = json::array();
    return empty;
}

DetaliiElev detaliiOf(const json::value &data)
{
    // Unlike the list readers above, this one fails on a wrong shape: an empty record would look
    // like a student with no data.
    if (!data.is_object())
        throw ReplyShapeError(QStringLiteral("data nu este un obiect"));
    return DetaliiElev::fromJson(data.get_object());
}
} // namespace

ElevApiService::ElevApiService(ApiService &api, const std::optional<UserSession> &session)
    : m_client(api, session)
{}

QCoro::Task<json::value> ElevApiService::_post(QString action, json::object extra) const
{
    // The two arguments fill p("action") and spread() in the "post" row; the county code and the
    // token are not passed here.
    return m_client.value(rows()["post"], {arg(action), arg(extra)});
}
QCoro::Task<QList<AnScolar>> ElevApiService::getAniScolari() const
{
    // The task is a named local, so it stays in this coroutine's frame until its result has been
    // read.
    auto task = m_client.value(rows()["getAniScolari"]);
    co_return records::fromShared<AnScolar>(itemsOf(co_await task));
}
QCoro::Task<json::object> ElevApiService::getSituatieAzi() const
{
    auto task = m_client.value(rows()["getSituatieAzi"]);
    co_return situatieOf(co_await task);
}
QCoro::Task<QList<CarnetEntry>> ElevApiService::getCarnetElev(qint64 idAnScolar) const
{
    // The single argument fills p("an_scolar"), the one open parameter of the row.
    auto task = m_client.value(rows()["getCarnetElev"], {arg(idAnScolar)});
    co_return records::fromShared<CarnetEntry>(itemsOf(co_await task));
}
QCoro::Task<DetaliiElev> ElevApiService::getDetaliiElev(qint64 idAnScolar) const
{
    auto task = m_client.value(rows()["getDetaliiElev"], {arg(idAnScolar)});
    co_return detaliiOf(co_await task);
}
QCoro::Task<QList<NotaCatalog>> ElevApiService::getNoteAbsente(qint64 idAnScolar) const
{
    auto task = m_client.value(rows()["getNoteAbsente"], {arg(idAnScolar)});
    co_return records::fromShared<NotaCatalog>(itemsOf(co_await task));
}
QCoro::Task<json::object> ElevApiService::getProfile() const { return m_client.map(rows()["getProfile"]); }
QCoro::Task<QString> ElevApiService::updateEmail(QString email) const
{
    return m_client.text(rows()["updateEmail"], {arg(email)});
}
QCoro::Task<QString> ElevApiService::changePassword(QString parolaVeche, QString parolaNoua) const
{
    // Old password first, then the new one, as in the row. Both are QString, so a swap would still
    // compile.
    return m_client.text(rows()["changePassword"], {arg(parolaVeche), arg(parolaNoua)});
}
