/*
 * Finds a member of a JSON object and converts it, giving none for an unfit value or throwing
 * ReplyShapeError with the key in its message. An absent key travels on as a null pointer, which
 * the pointer readers turn into none.
 */
#include "core/json/json_fields.h"

#include "core/net/api_errors.h"

#include <cmath>
#include <limits>

namespace jr {

std::optional<double> numberOpt(const json::object &o, std::string_view key) { return numberOpt(member(o, key)); }

std::optional<qint64> wholeOpt(const json::value *v)
{
    // intOpt() would cast a larger value to a negative number, so anything above
    // 9223372036854775807 is none here.
    if (v && v->is_uint64())
        return v->get_uint64() > quint64(std::numeric_limits<qint64>::max()) ? std::nullopt
                                                                             : std::optional<qint64>(qint64(v->get_uint64()));
    if (v && v->is_double()) {
        const double d = v->get_double();
        // 17.5 stops here; 1e19 has no fraction and passes, but wholeOf() then refuses it as out
        // of range.
        if (!std::isfinite(d) || std::trunc(d) != d)
            return std::nullopt;
        return wholeOf(d);
    }
    return intOpt(v);
}

std::optional<qint64> wholeOpt(const json::object &o, std::string_view key) { return wholeOpt(member(o, key)); }

static QString keyText(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

qint64 wholeStrict(const json::object &o, std::string_view key)
{
    const std::optional<qint64> n = wholeOpt(o, key);
    if (!n)
        throw ReplyShapeError(QStringLiteral("câmpul %1 lipsește sau nu este un număr întreg").arg(keyText(key)));
    return *n;
}

std::optional<QString> scalarText(const json::object &o, std::string_view key)
{
    // The integer 1204 gives "1204", a real 17.0 gives "17.0", and an empty text counts as
    // present.
    const json::value *v = member(o, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return fromJson(v->get_string());
    // A number where a text belongs (a contract number typed as digits) is
    // that number's text; only other kinds are a fault of the reply.
    if (v->is_number())
        return text(v);
    throw ReplyShapeError(QStringLiteral("câmpul %1 nu este un text").arg(keyText(key)));
}

} // namespace jr
