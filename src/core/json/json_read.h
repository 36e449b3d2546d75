#pragma once
// Lenient readers for values of the platform's JSON replies.
//
// The server is loose about types (ids come as numbers or as digit strings,
// flags as true, 1 or "1"), so every record reads its fields through these
// helpers instead of asking Boost.JSON for a type directly:
//  - an integer is the value's text form parsed as a whole decimal number,
//    0 (or none) when it is absent or not one ("12a", "12.5" and 12.0 give 0);
//  - a text is the value's text form, "" when absent or null;
//  - a flag is true only for the values the caller names.
#include <boost/json.hpp>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace json = boost::json;

namespace jr {

// The member `key` of `o`, or nullptr when absent.
const json::value *member(const json::object &o, std::string_view key);
// The member when `v` is an object that has it, else nullptr.
const json::value *member(const json::value *v, std::string_view key);

// Text form of a value: strings as they are, integers in decimal, reals in
// their shortest form with ".0" kept for whole reals (17.0 stays "17.0"),
// booleans "true"/"false"; null and absent give `absent`.
QString text(const json::value *v, const QString &absent = QString());
QString text(const json::object &o, std::string_view key, const QString &absent = QString());
// Like text(), but absent and null give std::nullopt.
std::optional<QString> textOpt(const json::object &o, std::string_view key);

// Whole decimal integer from the value's text form; none when it is not one.
std::optional<qint64> intOpt(const json::value *v);
qint64 toInt(const json::value *v, qint64 fallback = 0);
qint64 toInt(const json::object &o, std::string_view key, qint64 fallback = 0);

// A number (integer or real), or a numeric text; none otherwise, and none
// for what is not finite ("nan", "inf" texts included).
std::optional<double> numberOpt(const json::value *v);
// A finite real truncated to an integer when it lies within the 64-bit range.
std::optional<qint64> wholeOf(double d);

// True when the value's text form is one of `accepted` (e.g. {"1", "true"}).
bool flag(const json::value *v, std::initializer_list<std::string_view> accepted);
bool flag(const json::object &o, std::string_view key, std::initializer_list<std::string_view> accepted);

// The boolean true or the number 1 (also 1.0); texts such as "1" never count.
bool trueOrOne(const json::value *v);

// Strictly the JSON boolean true (the number 1 does not count).
bool isTrue(const json::value *v);
bool isFalse(const json::value *v);

// The member as an object / array when it is one, else nullptr.
const json::object *objectAt(const json::object &o, std::string_view key);
const json::array *arrayAt(const json::object &o, std::string_view key);

// Conversions between Qt and JSON text.
inline json::string_view sv(const std::string &s) { return {s.data(), s.size()}; }
json::string toJson(const QString &s);
QString fromJson(json::string_view s);

// The number 1 exactly (1, 1.0); true, "1" and everything else do not count.
bool isOne(const json::value *v);
// The objects of a list, in order; other elements are skipped.
QList<json::object> objects(const json::array &a);

// Parses text into one memory pool shared by the values taken from it;
// nullopt when it is not JSON. Reals too large for a double (1e400) or
// otherwise not finite (0e+99999 can come out as NaN) become null, so every
// reader falls back to its default and none is ever written back.
std::optional<json::value> parse(const QByteArray &bytes);
QByteArray serialize(const json::value &v);

} // namespace jr
