#pragma once
// The reply families of the teacher's and the student's services; the row
// engine reads them as its catalog forms (Rows::Form::Strict and the others).
#include "core/json/json_read.h"
#include "core/net/api_errors.h"
#include "core/net/http_client.h"

#include <QString>
#include <optional>
#include <string_view>

namespace catalog {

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

} // namespace catalog
