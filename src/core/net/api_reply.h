#pragma once
// The ways the client unpacks the platform's replies. Every operation names
// one of them; the envelope is {success, data, message}.
//
//  plain      success/message not looked at; the result read from data
//  checked    only the boolean true is success; else message or fallback
//  tolerant   every HTTP status read, HTML/PHP noise around the JSON skipped;
//             only the boolean false refuses (and any non-2xx status that is
//             not explicitly successful)
//  bytes      the raw body
//  checkedPdf the body must start with %PDF
//  screened   plain text that must be a JSON object, not a file
//  envelope   the contracts back end's {success, message, data}: never raises
#include "core/json/json_read.h"
#include "core/net/http_client.h"

#include <QByteArray>
#include <QString>

namespace Reply {

// Plain reply: the decoded body must be an object (else ReplyShapeError).
const json::object &object(const HttpResponse &r);
// The same, moved out of the response (no copy of a large reply).
json::object object(HttpResponse &&r);

enum class Missing { Strict, Lenient };
// data[key] as a list: a missing key or null gives []; not a list is a shape
// error. Strict: `data` itself must be an object; Lenient: missing data gives [].
json::array listAt(const json::object &reply, std::string_view key, Missing missing = Missing::Strict);
// The same, moving the list out of a reply that is no longer needed.
json::array listAt(json::object &&reply, std::string_view key, Missing missing = Missing::Strict);
// data itself as a list; missing gives [].
json::array dataList(const json::object &reply);
// data as a map; missing/null gives {}; a non-object is a shape error unless lenient.
json::object dataMap(const json::object &reply, bool lenientNonObject = false);
// A number under data[key] truncated to an integer; missing gives `fallback`.
qint64 dataInt(const json::object &reply, std::string_view key, qint64 fallback = 0);
// success as a truth value (true or 1); missing gives false.
bool successFlag(const json::object &reply);

// Each element copied into a map (objects only; anything else is a shape error).
json::array objectsOnly(const json::array &list);

// Checked reply: throws ApiException(message or fallback) unless success is true.
void check(const json::object &reply, const QString &fallback);
json::object checkedData(const json::object &reply, const QString &fallback);
qint64 checkedInt(const json::object &reply, std::string_view key, const QString &fallback);
// The server's message, or the fallback.
QString messageOr(const json::object &reply, const QString &fallback);

// Tolerant reply: returns data as a map or throws ApiException.
json::object tolerant(const HttpResponse &r);
// The body of a tolerant reply decoded as far as possible (object, other JSON, or none).
std::optional<json::value> tolerantDecode(const HttpResponse &r);

// Checked PDF reply: the bytes when they start with %PDF (more than four bytes).
QByteArray checkedPdf(const HttpResponse &r);

// Screened text reply: the body as a JSON object; a file ("PK", "%PDF")
// raises `fileMessage`.
json::object screenedText(const HttpResponse &r, const QString &fileMessage);

// Report scripts (no envelope): the whole object (non-object gives {}) or a
// list under a top-level key (non-object or missing gives []).
json::object reportObject(const HttpResponse &r);
json::array reportList(const HttpResponse &r, std::string_view key);

// The contracts back end's envelope for a reply that arrived (any status):
// its JSON object, `message` a server's error report gives way to its
// Romanian stand-in; a page that is not JSON becomes a refusal "Server
// <status>: <its visible text, at most 120 characters>" with `_raw_status`;
// JSON that does not parse or is not an object a refusal "Răspuns JSON
// invalid: …". The body is read in its declared character set (UTF-8 for
// JSON without one, Latin-1 for anything else). Never raises.
json::object envelope(int status, const QByteArray &contentType, const QByteArray &body);
// {success: false, message, data: null}
json::object envelopeRefusal(const QString &message);

} // namespace Reply
