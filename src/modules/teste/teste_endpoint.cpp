/*
 * Builds POST rows and runs one against a service endpoint as a coroutine that yields the row's
 * unpacked value. A row made by posted() goes to runRow(), whose request carries a read callback:
 * it turns the response into an object, checks `success` and leaves the result in storage shared
 * with the coroutine, which hands it on after the send. Service failures surface as ApiException.
 */
#include "modules/teste/teste_endpoint.h"

namespace Teste {

Rows::Action posted(const char *op, const char *family, const char *action, std::vector<Rows::Param> params,
                    Rows::Shape shape, int timeoutMs, Rows::Result result)
{
    if (action)
        params.insert(params.begin(), Rows::fixed("action", action));
    // A shape takes precedence: with one set, `result` is ignored and the row is marked Custom.
    return {.op = op,
            .family = family,
            .method = Rows::Method::Post,
            .params = std::move(params),
            .result = shape ? Rows::Result::Custom : result,
            .receiveMs = timeoutMs,
            .sendMs = timeoutMs,
            .shape = shape};
}

QCoro::Task<json::value> runRow(QNetworkAccessManager *nam, QUrl endpoint, ModuleIdentity id, const Rows::Action *a,
                                Rows::Args args, Reading reading)
{
    const HttpClient client = ModuleClient::make(nam, endpoint, ModuleClient::headers(id, true), 15000, a->receiveMs, a->sendMs);
    // `args` is still needed whole here; the callback below moves it away, so the request has to
    // be built first.
    HttpRequest req = Rows::request(*a, args, id.judet, id.token);
    // Checked and unpacked where the body is decoded: a large list is read
    // off the UI thread, and only the row's result comes back.
    auto out = std::make_shared<json::value>();
    // `a` is captured as a bare pointer, so the row must outlive the coroutine.
    req.read = [a, args = std::move(args), reading, out](HttpResponse &r) {
        // Past the service's reading only an object that succeeded is left.
        const json::object reply = reading(r);
        if (!jr::isTrue(jr::member(reply, "success"))) {
            const QString m = ModuleClient::messageOf(reply);
            throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server") : m);
        }
        *out = Rows::unpack(*a, r, args).value;
    };
    try {
        auto sending = client.send(std::move(req));
        co_await std::move(sending);
    } catch (const TransportError &e) {
        if (auto b = ModuleClient::errorBodyObject(e)) {
            const QString m = ModuleClient::messageOf(*b);
            throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server (%1)").arg(e.status()) : m);
        }
        throw;
    }
    co_return std::move(*out);
}

} // namespace Teste
