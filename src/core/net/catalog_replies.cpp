/*
 * Turns HTTP replies into JSON objects, messages and rows under different degrees of strictness.
 * strict and lenient demand that success is true, while refuseOnFalse, and writeDone through it,
 * fail only on an explicit refusal. The functions share no state; a refusal leaves as ApiException
 * and a wrong shape as ReplyShapeError.
 */
#include "core/net/catalog_replies.h"

#include "core/net/api_reply.h"
#include "core/net/server_text.h"

namespace catalog {

const json::object *objectOf(const HttpResponse &r)
{
    // Points into `r`, so it is valid only while the response lives; strict, lenient and whole
    // return copies.
    return r.json && r.json->is_object() ? &r.json->get_object() : nullptr;
}

const json::object &requireObject(const HttpResponse &r) { return Reply::object(r); }

bool succeeded(const json::object &reply) { return jr::isTrue(jr::member(reply, "success")); }

// Not the opposite of succeeded: a success of 1, "true", null or none at all is neither.
bool refused(const json::object &reply)
{
    const json::value *s = jr::member(reply, "success");
    if (!s)
        return false;
    if (s->is_bool())
        return !s->get_bool();
    if (s->is_int64())
        return s->get_int64() == 0;
    if (s->is_uint64())
        return s->get_uint64() == 0;
    if (s->is_double())
        return s->get_double() == 0.0;
    return false;
}

json::object strict(const HttpResponse &r, const QString &fallback)
{
    const json::object *o = objectOf(r);
    if (o && succeeded(*o))
        return *o;
    if (o)
        throw ApiException(Reply::messageOr(*o, fallback));
    throw ApiException(fallback);
}

std::optional<json::object> lenient(const HttpResponse &r)
{
    const json::object *o = objectOf(r);
    if (o && succeeded(*o))
        return *o;
    return std::nullopt;
}

json::object whole(const HttpResponse &r)
{
    if (const json::object *o = objectOf(r))
        return *o;
    // decodeBody stores null for a blank body declared as JSON and leaves json unset for other
    // types, hence two tests: blank text gives {}, "abc" the shape error.
    const bool empty = (r.json && r.json->is_null()) || (!r.json && r.bytes.trimmed().isEmpty());
    if (empty)
        return {};
    throw ReplyShapeError(QStringLiteral("răspunsul nu este un obiect JSON"));
}

void refuseOnFalse(const json::object &reply, const QString &fallback)
{
    if (refused(reply))
        throw ApiException(Reply::messageOr(reply, fallback));
}

json::object writeDone(const HttpResponse &r, const QString &fallback)
{
    const std::optional<json::value> decoded = Reply::tolerantDecode(r);
    if (!decoded || !decoded->is_object())
        return {};
    const json::object &o = decoded->get_object();
    // Must precede dataMap, or a refused write would return as done.
    refuseOnFalse(o, fallback);
    return Reply::dataMap(o, true);
}

QString messageText(const json::object &reply, const QString &fallback)
{
    const json::value *m = jr::member(reply, "message");
    if (!m || m->is_null())
        return fallback;
    if (!m->is_string())
        throw ReplyShapeError(QStringLiteral("message nu este un text"));
    // Text from which ServerText::message yields nothing also ends in the fallback.
    return ServerText::message(m).value_or(fallback);
}

json::array rowsAt(const json::object *o, std::string_view key)
{
    if (!o)
        return {};
    const json::value *v = jr::member(*o, key);
    if (!v || v->is_null())
        return {};
    if (!v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este o listă").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return Reply::objectsOnly(v->get_array());
}

} // namespace catalog
