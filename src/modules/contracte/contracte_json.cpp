/*
 * Turns the members of one JSON object into optionals, and optionals back into members. The
 * readers treat a missing key and a null alike; text throws ReplyShapeError on a kind it cannot
 * use and strictWhole on a value it cannot read, while the others answer none or false. The keyed
 * whole and decimal hand over to the static overloads, so a bare value reads by the same rules.
 * The writers fill one object and return it by reference so that calls chain.
 */
#include "modules/contracte/contracte_json.h"

#include "core/net/api_errors.h"

#include <cmath>

namespace Contracte {

namespace {
[[noreturn]] void wrongKind(std::string_view key)
{
    throw ReplyShapeError(QStringLiteral("câmpul %1 nu este un text").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
}
} // namespace

std::optional<QString> JsonIn::text(std::string_view key) const
{
    const json::value *v = m_o.if_contains(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_string())
        return jr::fromJson(v->get_string());
    // A number where a text belongs (a contract number typed as digits) is
    // that number's text; only other kinds are a fault of the reply.
    if (v->is_number())
        return jr::text(v);
    wrongKind(key);
}

QString JsonIn::text(std::string_view key, const QString &fallback) const
{
    // The fallback covers a missing or null member only: a list still throws, and an empty text is
    // kept as it is.
    return text(key).value_or(fallback);
}

std::optional<qint64> JsonIn::whole(const json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return v->get_uint64() > quint64(std::numeric_limits<qint64>::max()) ? std::nullopt
                                                                             : std::optional<qint64>(qint64(v->get_uint64()));
    if (v->is_double()) {
        // 17.0 is the whole number 17; 17.5 is none.
        const double d = v->get_double();
        // An infinity equals its own truncation, so isfinite has to refuse it before the cast.
        if (!std::isfinite(d) || std::trunc(d) != d)
            return std::nullopt;
        return jr::wholeOf(d);
    }
    if (!v->is_string())
        return std::nullopt;
    bool ok = false;
    // The text " 42 " reads as 42; the text "17.0" is none, and so is a number past the qint64
    // range.
    const qint64 n = jr::fromJson(v->get_string()).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<qint64> JsonIn::whole(std::string_view key) const { return whole(m_o.if_contains(key)); }

qint64 JsonIn::strictWhole(std::string_view key) const
{
    const std::optional<qint64> n = whole(key);
    if (!n)
        throw ReplyShapeError(QStringLiteral("câmpul %1 lipsește sau nu este un număr întreg")
                                  .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return *n;
}

std::optional<double> JsonIn::decimal(const json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_number()) {
        const double d = v->to_number<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    const QString s = jr::text(v).trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

std::optional<double> JsonIn::decimal(std::string_view key) const { return decimal(m_o.if_contains(key)); }

bool JsonIn::flag(std::string_view key) const
{
    // The number 2, the real 1.0 and the text "1" all count as false.
    const json::value *v = m_o.if_contains(key);
    if (!v)
        return false;
    if (v->is_bool())
        return v->get_bool();
    if (v->is_int64())
        return v->get_int64() == 1;
    if (v->is_uint64())
        return v->get_uint64() == 1;
    return false;
}

JsonOut &JsonOut::text(std::string_view key, const std::optional<QString> &v)
{
    if (v)
        m_o[key] = jr::toJson(*v);
    else
        m_o[key] = nullptr;
    return *this;
}

JsonOut &JsonOut::whole(std::string_view key, const std::optional<qint64> &v)
{
    if (v)
        m_o[key] = std::int64_t(*v);
    else
        m_o[key] = nullptr;
    return *this;
}

JsonOut &JsonOut::decimal(std::string_view key, const std::optional<double> &v)
{
    if (v)
        m_o[key] = *v;
    else
        m_o[key] = nullptr;
    return *this;
}

JsonOut &JsonOut::flag(std::string_view key, bool v)
{
    // Written as an integer, not a JSON boolean; JsonIn::flag reads both.
    m_o[key] = std::int64_t(v ? 1 : 0);
    return *this;
}

JsonOut &JsonOut::value(std::string_view key, json::value v)
{
    m_o[key] = std::move(v);
    return *this;
}

JsonOut &JsonOut::id(const std::optional<qint64> &v)
{
    // An unset id leaves the key out, where whole would write a null.
    if (v)
        m_o["id"] = std::int64_t(*v);
    return *this;
}

} // namespace Contracte
