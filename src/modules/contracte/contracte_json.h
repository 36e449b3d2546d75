#pragma once
// How the contracts records read the contracts back end's JSON and write
// it back: leniently in (ids as numbers or digit texts, flags as 1 or
// true), strictly out (whole numbers as JSON integers, decimals as JSON
// reals, flags as 1 or 0, a missing value as null, keys in the record's
// order).
#include "core/json/json_read.h"

#include <QString>
#include <optional>
#include <string_view>

namespace Contracte {

// Reads the members of one reply item.
class JsonIn {
public:
    explicit JsonIn(const json::object &o)
        : m_o(o)
    {
    }
    // A text member: none when missing or null; a number reads as its text;
    // any other kind (a flag, a list, an object) fails the reading.
    std::optional<QString> text(std::string_view key) const;
    QString text(std::string_view key, const QString &fallback) const;
    // A whole number: a JSON integer, a real with no fraction (17.0), or a
    // text of a decimal integer; none otherwise.
    std::optional<qint64> whole(std::string_view key) const;
    // The same, but a missing or unreadable value fails the reading.
    qint64 strictWhole(std::string_view key) const;
    // The same, but a missing or unreadable value counts 0.
    qint64 counting(std::string_view key) const { return whole(key).value_or(0); }
    // A decimal: any JSON number, or a text with a decimal point.
    std::optional<double> decimal(std::string_view key) const;
    // The JSON integer 1 or true.
    bool flag(std::string_view key) const;
    const json::value *raw(std::string_view key) const { return m_o.if_contains(key); }

    static std::optional<qint64> whole(const json::value *v);
    static std::optional<double> decimal(const json::value *v);

private:
    const json::object &m_o;
};

// Writes a request body member by member, in call order.
class JsonOut {
public:
    JsonOut &text(std::string_view key, const std::optional<QString> &v);
    JsonOut &whole(std::string_view key, const std::optional<qint64> &v);
    JsonOut &decimal(std::string_view key, const std::optional<double> &v);
    JsonOut &flag(std::string_view key, bool v);
    JsonOut &value(std::string_view key, json::value v);
    // The key only for a stored record.
    JsonOut &id(const std::optional<qint64> &v);
    json::object take() { return std::move(m_o); }

private:
    json::object m_o;
};

} // namespace Contracte
