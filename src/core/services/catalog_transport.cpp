#include "core/services/catalog_transport.h"
#include "core/net/api_service.h"

namespace catalog {

namespace {
QCoro::Task<Rows::Outcome> send(ApiService *api, Caller caller, const Rows::Action *a, Rows::Args args)
{
    HttpRequest request = Rows::request(*a, args, caller.judet, caller.token);
    HttpResponse r;
    if (request.path.isEmpty()) {
        r = co_await api->send(api->activeDio(), std::move(request));
    } else {
        HttpClient::Options o;
        o.baseUrl = QUrl(api->serverUrl(request.path));
        o.connectTimeoutMs = 15000;
        o.receiveTimeoutMs = 30000;
        o.hook = [headers = scriptHeaders(caller)](HttpRequest &req) { req.headers.append(headers); };
        const HttpClient client(api->network(), std::move(o));
        request.path.clear();
        r = co_await client.send(std::move(request));
    }
    co_return Rows::unpack(*a, r, args);
}
} // namespace

QCoro::Task<Rows::Outcome> Client::run(const Rows::Action &a, Rows::Args args) const
{
    return send(m_api, m_caller, &a, std::move(args));
}

QCoro::Task<json::value> Client::value(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    co_return std::move(o.value);
}

QCoro::Task<json::array> Client::list(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    if (o.value.is_null())
        co_return json::array();
    co_return std::move(o.value.as_array());
}

QCoro::Task<json::object> Client::map(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    if (o.value.is_null())
        co_return json::object();
    co_return std::move(o.value.as_object());
}

QCoro::Task<QString> Client::text(const Rows::Action &a, Rows::Args args) const
{
    Rows::Outcome o = co_await run(a, std::move(args));
    co_return jr::text(&o.value);
}

QCoro::Task<void> Client::none(const Rows::Action &a, Rows::Args args) const { co_await run(a, std::move(args)); }

HeaderList scriptHeaders(const Caller &caller)
{
    HeaderList h;
    h.append({"X-Judet", caller.judet.toUtf8()});
    if (caller.cnp) {
        // Sent under both spellings the scripts read; header names do not
        // differ by case, so the second replaces the first.
        h.append({"X-Cnp", caller.cnp->toUtf8()});
        h.append({"X-CNP", caller.cnp->toUtf8()});
    }
    if (caller.token)
        h.append({"Authorization", "Bearer " + caller.token->toUtf8()});
    return h;
}

} // namespace catalog
