#pragma once
// The request frame shared by the teacher's and the student's services: who
// is calling, how requests reach the role endpoint and the teacher's sibling
// scripts, and the reply families those services read.
#include "core/json/json_read.h"
#include "core/net/api_errors.h"
#include "core/net/http_client.h"
#include "core/net/module_client.h"
#include "core/session/user_session.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class ApiService;

namespace catalog {

enum class Verb { Get, Post, Put, Delete };

// The caller's values (county code, token, CNP), fixed when a service is
// built from the session: the same identity as the other module services.
using Caller = ModuleIdentity;

// The endpoint of the signed-in account kind (ApiService::activeDio, with its
// county and bearer-token headers), at its base URL.
QCoro::Task<HttpResponse> endpoint(ApiService *api, Verb verb, QueryItems query, std::optional<json::object> body);

// A sibling script on the platform host, through a client made for this one
// call: "X-Judet", "X-Cnp" while a CNP is held, "Authorization" while a token
// is held; 15 s to connect, 30 s to receive.
QCoro::Task<HttpResponse> script(ApiService *api, Caller caller, QString path, Verb verb, QueryItems query,
                                 std::optional<json::object> body);

// The headers the sibling-script client puts on every request.
HeaderList scriptHeaders(const Caller &caller);

// --- reply families ---

// The reply as an object, or nullptr.
const json::object *objectOf(const HttpResponse &r);
// A body that must be an object (a shape error otherwise).
const json::object &requireObject(const HttpResponse &r);
// success is exactly the JSON value true.
bool succeeded(const json::object &reply);
// success is false or 0: the server refused.
bool refused(const json::object &reply);

// Strict: an object whose success is true, else ApiException with the
// reply's message or `fallback` (also for a body that is not an object).
json::object strict(const HttpResponse &r, const QString &fallback = QStringLiteral("Eroare"));
// Lenient: as strict, but none instead of the failure.
std::optional<json::object> lenient(const HttpResponse &r);
// Whole reply: the object itself; an empty body gives {}; anything else that
// is not an object is a shape error.
json::object whole(const HttpResponse &r);
// A write that the server refused (success false or 0) fails with its
// message or `fallback`; any other reply counts as done.
void refuseOnFalse(const json::object &reply, const QString &fallback);
// Grade, absence and observation writes: the server did the work unless it
// says otherwise, so only an object (found in the body even when it is not
// declared as JSON) whose success is false or 0 fails, with its message or
// `fallback`. Any other 2xx reply, an empty or non-JSON body included,
// counts as done; the result is the reply's data map, {} when there is none.
json::object writeDone(const HttpResponse &r, const QString &fallback);
// The reply's message, which must be text; `fallback` when absent or null.
QString messageText(const json::object &reply, const QString &fallback);
// The list under `key` of an object (a missing key or null gives []); not a
// list is a shape error; each row must be an object.
json::array rowsAt(const json::object *o, std::string_view key);

// Body helpers: `token` only while one is held.
void addToken(json::object &body, const Caller &caller);

} // namespace catalog
