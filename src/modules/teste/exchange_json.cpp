/*
 * Turns a questionnaire package into indented JSON text, names its file, and reads such a file
 * back. Writing is a recursive walk that appends to one string. Reading goes through stages, from
 * encoding to JSON object to format mark, and the first stage that fails decides which failure the
 * user is told.
 */
#include "modules/teste/exchange_json.h"
#include "core/text/safe_file_name.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <charconv>
#include <string>
#include <QStringDecoder>

namespace ExchangeJson {

namespace {
// The caller has already placed the indent or key before the value, so `depth` only governs the
// children, one level deeper, and the closing bracket.
void write(const json::value &v, int depth, std::string &out)
{
    const auto pad = [&out](int d) { out.append(size_t(d) * 2, ' '); };
    if (v.is_object()) {
        const json::object &o = v.get_object();
        if (o.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto &kv : o) {
            if (!first)
                out += ",\n";
            first = false;
            pad(depth + 1);
            // The key is serialized as a JSON string, so quotes and control characters in it are
            // escaped.
            out += json::serialize(json::string_view(kv.key()));
            out += ": ";
            write(kv.value(), depth + 1, out);
        }
        out += '\n';
        pad(depth);
        out += '}';
    } else if (v.is_array()) {
        const json::array &a = v.get_array();
        if (a.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < a.size(); ++i) {
            if (i)
                out += ",\n";
            pad(depth + 1);
            write(a[i], depth + 1, out);
        }
        out += '\n';
        pad(depth);
        out += ']';
    } else if (v.is_double()) {
        // The shortest form that reads back the same (2.5, not 2.5E0), a
        // whole real keeping its ".0" so it stays a real.
        char buf[64];
        // to_chars writes no terminating zero, so the text ends at r.ptr.
        const auto r = std::to_chars(buf, buf + sizeof buf, v.get_double());
        std::string n(buf, r.ptr);
        // 2.0 comes out as "2" and becomes "2.0"; without the suffix it would read back as an
        // integer. 2.5 and 1e+30 already show that they are reals.
        if (n.find_first_of(".eEn") == std::string::npos)
            n += ".0";
        out += n;
    } else {
        out += json::serialize(v);
    }
}
} // namespace

QByteArray indented(const json::value &v)
{
    std::string out;
    write(v, 0, out);
    return QByteArray(out.data(), qsizetype(out.size()));
}

QString sanitizedTitle(const QString &titlu) { return SafeFileName::part(titlu, u"_-", true); }

QString fileName(const QString &titlu, const QDateTime &when)
{
    return QStringLiteral("Chestionar_") + sanitizedTitle(titlu) + u'_'
           + when.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".json");
}

std::variant<json::object, ReadFailure> read(const QByteArray &bytes)
{
    // Text that is not UTF-8 is not an exchange file.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(bytes));
    // The decoder works lazily: building the QString above is what runs it, and only then does
    // hasError() mean anything.
    if (utf8.hasError())
        return ReadFailure::NotJson;
    std::optional<json::value> v = jr::parse(bytes);
    // A valid document whose top level is an array or a plain value also counts as NotJson.
    if (!v || !v->is_object())
        return ReadFailure::NotJson;
    json::object o = std::move(v->as_object());
    const json::value *f = jr::member(o, "format");
    // The kind is tested before get_string(), which does not check it. A missing mark, a mark of
    // another type and a different text all give NotVelatro.
    if (!f || !f->is_string() || f->get_string() != formatName)
        return ReadFailure::NotVelatro;
    return o;
}

QString failureText(ReadFailure f)
{
    return f == ReadFailure::NotJson ? QStringLiteral("Fișier invalid (nu e JSON).")
                                     : QStringLiteral("Nu e un chestionar VELATRO exportat.");
}

} // namespace ExchangeJson
