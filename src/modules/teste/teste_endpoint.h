#pragma once
// How the tests module's services run their rows: a client made for the call
// on the service's endpoint, with the identity headers, 15 s to connect and
// the row's time-out each way. A failed status whose reply is a JSON object
// reads as its message ("Eroare server (<status>)" without one); any other
// failure stays the transport's. The service's own reading makes an object of
// the reply; one whose success is not true reads as its message ("Eroare
// server" without one).
#include "core/net/api_actions_table.h"
#include "core/net/module_client.h"

#include <QCoroTask>
#include <algorithm>

namespace Teste {

// A reply that reached the service, as the object it reads; throws the
// service's own failures.
using Reading = json::object (*)(const HttpResponse &r);

QCoro::Task<json::value> runRow(QNetworkAccessManager *nam, QUrl endpoint, ModuleIdentity id, const Rows::Action *a,
                                Rows::Args args, Reading reading);

// A row of these endpoints: a POST whose body holds `action` first (none:
// no action member), then `params`; it gives what `shape` reads from the
// checked reply, `result` without a shape.
Rows::Action posted(const char *op, const char *family, const char *action, std::vector<Rows::Param> params,
                    Rows::Shape shape, int timeoutMs, Rows::Result result = Rows::Result::None);

// Shapes of the rows' results, read from the checked reply.
template<std::size_t N>
struct Key {
    char text[N];
    constexpr Key(const char (&k)[N]) { std::copy_n(k, N, text); }
};
template<Key K>
json::value listAt(const json::object &reply)
{
    return ModuleData::listAt(reply, K.text);
}
template<Key K>
json::value idAt(const json::object &reply)
{
    return std::int64_t(ModuleData::idAt(reply, K.text));
}
inline json::value dataObject(const json::object &reply) { return ModuleData::object(reply); }
inline json::value dataList(const json::object &reply) { return ModuleData::list(reply); }

} // namespace Teste
