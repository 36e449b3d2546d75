#include "modules/elev/elev_api_service.h"

#include "core/net/api_reply.h"
#include "core/net/api_service.h"
#include "core/records/shared_list.h"

using namespace catalog;

namespace {
// Lists of the reading actions: a data that is not a list reads as none.
json::array itemsOf(json::value &&data) { return data.is_array() ? std::move(data.get_array()) : json::array(); }
} // namespace

ElevApiService::ElevApiService(ApiService &api, const std::optional<UserSession> &session)
    : m_api(&api)
    , m_caller(Caller::from(session))
{}

QCoro::Task<json::value> ElevApiService::_post(QString action, json::object extra) const
{
    json::object b;
    b["action"] = jr::toJson(action);
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    for (auto &kv : extra)
        b[kv.key()] = kv.value();
    HttpResponse r = co_await endpoint(m_api, Verb::Post, QueryItems(), std::move(b));
    json::object o = Reply::object(std::move(r));
    Reply::check(o, QString::fromUtf8("Eroare necunoscută"));
    // Moved out, not copied: the lists of a year are long.
    json::value *data = o.if_contains("data");
    co_return data ? std::move(*data) : json::value(nullptr);
}

QCoro::Task<HttpResponse> ElevApiService::queryCall(Verb verb, const QString &action, std::optional<json::object> body) const
{
    QueryItems q;
    q.append({QStringLiteral("action"), action});
    q.append({QStringLiteral("judet"), m_caller.judet});
    return endpoint(m_api, verb, std::move(q), std::move(body));
}

QCoro::Task<QList<AnScolar>> ElevApiService::getAniScolari() const
{
    json::value data = co_await _post(QStringLiteral("aniScolari"));
    co_return records::fromShared<AnScolar>(itemsOf(std::move(data)));
}

QCoro::Task<json::object> ElevApiService::getSituatieAzi() const
{
    const json::value data = co_await _post(QStringLiteral("situatieAzi"));
    if (data.is_object())
        co_return data.get_object();
    json::object empty;
    empty["note"] = json::array();
    empty["absente"] = json::array();
    co_return empty;
}

QCoro::Task<QList<CarnetEntry>> ElevApiService::getCarnetElev(qint64 idAnScolar) const
{
    json::object extra;
    extra["an_scolar"] = idAnScolar;
    json::value data = co_await _post(QStringLiteral("carnetElev"), std::move(extra));
    co_return records::fromShared<CarnetEntry>(itemsOf(std::move(data)));
}

QCoro::Task<DetaliiElev> ElevApiService::getDetaliiElev(qint64 idAnScolar) const
{
    json::object extra;
    extra["an_scolar"] = idAnScolar;
    const json::value data = co_await _post(QStringLiteral("detaliiElev"), std::move(extra));
    if (!data.is_object())
        throw ReplyShapeError(QStringLiteral("data nu este un obiect"));
    co_return DetaliiElev::fromJson(data.get_object());
}

QCoro::Task<QList<NotaCatalog>> ElevApiService::getNoteAbsente(qint64 idAnScolar) const
{
    json::object extra;
    extra["an_scolar"] = idAnScolar;
    json::value data = co_await _post(QStringLiteral("noteAbsente"), std::move(extra));
    co_return records::fromShared<NotaCatalog>(itemsOf(std::move(data)));
}

QCoro::Task<json::object> ElevApiService::getProfile() const
{
    const HttpResponse r = co_await queryCall(Verb::Get, QStringLiteral("profile"));
    co_return Reply::checkedData(requireObject(r), QStringLiteral("Eroare"));
}

QCoro::Task<QString> ElevApiService::updateEmail(QString email) const
{
    json::object b;
    b["email"] = jr::toJson(email);
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await queryCall(Verb::Put, QStringLiteral("profile"), std::move(b));
    const json::object &o = requireObject(r);
    Reply::check(o, QStringLiteral("Eroare"));
    co_return Reply::messageOr(o, QStringLiteral("Email actualizat"));
}

QCoro::Task<QString> ElevApiService::changePassword(QString parolaVeche, QString parolaNoua) const
{
    json::object b;
    b["parola_veche"] = jr::toJson(parolaVeche);
    b["parola_noua"] = jr::toJson(parolaNoua);
    b["judet"] = jr::toJson(m_caller.judet);
    addToken(b, m_caller);
    const HttpResponse r = co_await queryCall(Verb::Post, QStringLiteral("change_password"), std::move(b));
    const json::object &o = requireObject(r);
    Reply::check(o, QStringLiteral("Eroare"));
    co_return Reply::messageOr(o, QString::fromUtf8("Parola a fost schimbată"));
}
