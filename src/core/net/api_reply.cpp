#include "core/net/api_reply.h"

#include "core/net/api_errors.h"
#include "core/net/server_text.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace Reply {

namespace {
const json::object &asObject(const json::value *v, const char *what)
{
    if (!v || !v->is_object())
        throw ReplyShapeError(QString::fromLatin1(what));
    return v->get_object();
}
} // namespace

const json::object &object(const HttpResponse &r)
{
    if (!r.json || !r.json->is_object())
        throw ReplyShapeError(QStringLiteral("răspunsul nu este un obiect JSON"));
    return r.json->get_object();
}

json::object object(HttpResponse &&r)
{
    if (!r.json || !r.json->is_object())
        throw ReplyShapeError(QStringLiteral("răspunsul nu este un obiect JSON"));
    return std::move(r.json->get_object());
}

json::array listAt(json::object &&reply, std::string_view key, Missing missing)
{
    // Validate the shape through the copying variant's rules, then move.
    json::value *data = reply.if_contains("data");
    if (data && data->is_object()) {
        json::value *v = data->get_object().if_contains(json::string_view(key.data(), key.size()));
        if (v && v->is_array())
            return std::move(v->get_array());
    }
    return listAt(static_cast<const json::object &>(reply), key, missing);
}

json::array listAt(const json::object &reply, std::string_view key, Missing missing)
{
    const json::value *data = jr::member(reply, "data");
    if (!data || data->is_null()) {
        if (missing == Missing::Lenient)
            return {};
        throw ReplyShapeError(QStringLiteral("lipsește data"));
    }
    const json::object &d = asObject(data, "data nu este un obiect");
    const json::value *v = jr::member(d, key);
    if (!v || v->is_null())
        return {};
    if (!v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este o listă").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return v->get_array();
}

json::array dataList(const json::object &reply)
{
    const json::value *data = jr::member(reply, "data");
    if (!data || data->is_null())
        return {};
    if (!data->is_array())
        throw ReplyShapeError(QStringLiteral("data nu este o listă"));
    return data->get_array();
}

json::object dataMap(const json::object &reply, bool lenientNonObject)
{
    const json::value *data = jr::member(reply, "data");
    if (!data || data->is_null())
        return {};
    if (!data->is_object()) {
        if (lenientNonObject)
            return {};
        throw ReplyShapeError(QStringLiteral("data nu este un obiect"));
    }
    return data->get_object();
}

qint64 dataInt(const json::object &reply, std::string_view key, qint64 fallback)
{
    const json::value *v = jr::member(jr::member(reply, "data"), key);
    if (!v || v->is_null())
        return fallback;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    if (v->is_double()) {
        if (auto n = jr::wholeOf(v->get_double()))
            return *n;
        throw ReplyShapeError(QStringLiteral("valoarea nu este un număr întreg reprezentabil"));
    }
    throw ReplyShapeError(QStringLiteral("valoarea nu este un număr"));
}

bool successFlag(const json::object &reply)
{
    const json::value *s = jr::member(reply, "success");
    if (!s)
        return false;
    if (s->is_bool())
        return s->get_bool();
    if (s->is_int64())
        return s->get_int64() == 1;
    return false;
}

json::array objectsOnly(const json::array &list)
{
    for (const json::value &v : list) {
        if (!v.is_object())
            throw ReplyShapeError(QStringLiteral("elementul listei nu este un obiect"));
    }
    return list;
}

QString messageOr(const json::object &reply, const QString &fallback)
{
    // Only a text that is not blank counts as the server's message.
    return ServerText::message(jr::member(reply, "message")).value_or(fallback);
}

void check(const json::object &reply, const QString &fallback)
{
    if (!jr::isTrue(jr::member(reply, "success")))
        throw ApiException(messageOr(reply, fallback));
}

json::object checkedData(const json::object &reply, const QString &fallback)
{
    check(reply, fallback);
    return dataMap(reply);
}

qint64 checkedInt(const json::object &reply, std::string_view key, const QString &fallback)
{
    check(reply, fallback);
    return dataInt(reply, key, 0);
}

std::optional<json::value> tolerantDecode(const HttpResponse &r)
{
    if (r.json)
        return r.json;
    const QByteArray &b = r.bytes;
    if (auto v = jr::parse(b))
        return v;
    const qsizetype first = b.indexOf('{');
    const qsizetype last = b.lastIndexOf('}');
    if (first >= 0 && first < last) {
        if (auto v = jr::parse(b.mid(first, last - first + 1)))
            return v;
    }
    return std::nullopt;
}

json::object tolerant(const HttpResponse &r)
{
    const std::optional<json::value> decoded = tolerantDecode(r);
    if (decoded && decoded->is_object()) {
        const json::object &o = decoded->get_object();
        const json::value *success = jr::member(o, "success");
        // A success that is false or 0 is a refusal, whatever the status; a
        // reply without `success` is read by its status and its data.
        const bool refused = jr::isFalse(success) || (success && success->is_number() && success->to_number<double>() == 0);
        if (refused)
            throw ApiException(messageOr(o, QStringLiteral("Eroare server")));
        // A server error status never reads as success unless the body says so.
        const bool ok2xx = r.status >= 200 && r.status <= 299;
        if (!ok2xx && !jr::isTrue(success))
            throw ApiException(messageOr(o, QStringLiteral("Eroare server (HTTP %1).").arg(r.status)));
        const json::value *data = jr::member(o, "data");
        if (!data || data->is_null())
            return {};
        if (!data->is_object())
            throw ReplyShapeError(QStringLiteral("data nu este un obiect"));
        return data->get_object();
    }
    // The body as delivered: text when the server did not send decoded JSON.
    // An error page, a cut reply or binary bytes are not shown: their own
    // Romanian message stands in (the raw text goes to the log).
    std::optional<QString> shown;
    if (r.json && r.json->is_string()) {
        const QString t = jr::fromJson(r.json->get_string()).left(ServerText::maxChars * 8);
        shown = ServerText::fault(t);
        if (!shown && !ServerText::cleaned(t).isEmpty())
            shown = ServerText::cleaned(t);
    } else if (r.isText && !ServerText::isBinary(r.bytes)) {
        // A server's error report has its own message; any other page says
        // nothing the user can act on: its status does.
        shown = ServerText::fault(r.text);
        if (!shown && !ServerText::isMarkup(r.bytes))
            shown = ServerText::bodyMessage(r.bytes);
    }
    if (shown && (*shown == ServerText::faultPage || *shown == ServerText::faultCut))
        throw ApiException(*shown);
    if (shown)
        throw ApiException(QStringLiteral("Eroare server: ") + shown->left(300));
    throw ApiException(QStringLiteral("Eroare server (HTTP %1).").arg(r.status));
}

QByteArray checkedPdf(const HttpResponse &r)
{
    const QByteArray &b = r.bytes;
    if (b.size() > 4 && b.startsWith("%PDF"))
        return b;
    // A JSON envelope in place of the PDF carries the refusal: its message,
    // never its text.
    if (const std::optional<json::value> v = jr::parse(b); v && v->is_object()) {
        if (std::optional<QString> m = ServerText::message(jr::member(v->get_object(), "message")))
            throw ApiException(*m);
        throw ApiException(QStringLiteral("Răspuns invalid de la server (nu este PDF)."));
    }
    // A short plain-text error from the server becomes the message. Read as
    // UTF-8 so Romanian letters survive; bytes that are not UTF-8 are taken
    // one by one as character codes.
    const QByteArray first = b.left(400);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString head = utf8.decode(first);
    if (utf8.hasError())
        head = QString::fromLatin1(first);
    // Cleaned first: a body of nothing but format characters (a zero-width
    // space) is no message.
    head = head.trimmed();
    const QString message = ServerText::cleaned(head);
    if (!message.isEmpty() && !head.contains(u'<') && !ServerText::hasControlBytes(first) && !ServerText::fault(head))
        throw ApiException(message);
    throw ApiException(QStringLiteral("Răspuns invalid de la server (nu este PDF)."));
}

json::object screenedText(const HttpResponse &r, const QString &fileMessage)
{
    if (r.json && r.json->is_object())
        return r.json->get_object();
    QString t = r.isText ? r.text : QString::fromUtf8(r.bytes);
    qsizetype i = 0;
    while (i < t.size() && t.at(i).isSpace())
        ++i;
    t = t.mid(i);
    if (t.startsWith(QStringLiteral("PK")) || t.startsWith(QStringLiteral("%PDF")))
        throw ApiException(fileMessage);
    if (t.startsWith(u'{') || t.startsWith(u'[')) {
        auto v = jr::parse(t.toUtf8());
        if (!v || !v->is_object())
            throw ReplyShapeError(QStringLiteral("răspunsul nu este un obiect JSON"));
        return v->get_object();
    }
    throw ApiException(QStringLiteral("Răspuns neașteptat de la server (nu e JSON)."));
}

json::object reportObject(const HttpResponse &r)
{
    if (r.json && r.json->is_object())
        return r.json->get_object();
    return {};
}

json::array reportList(const HttpResponse &r, std::string_view key)
{
    if (!r.json || !r.json->is_object())
        return {};
    const json::value *v = jr::member(r.json->get_object(), key);
    if (!v || !v->is_array())
        return {};
    return objectsOnly(v->get_array());
}

namespace {
// The body as text: the declared character set; UTF-8 for JSON without
// one; Latin-1 for anything else without one.
QString bodyText(const QByteArray &contentType, const QByteArray &body)
{
    static const QRegularExpression charsetRe(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString type = QString::fromLatin1(contentType);
    const QRegularExpressionMatch m = charsetRe.match(type);
    if (m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
        return QString::fromUtf8(body);
    }
    const QString mime = type.section(u';', 0, 0).trimmed().toLower();
    if (mime == QLatin1String("application/json"))
        return QString::fromUtf8(body);
    return QString::fromLatin1(body);
}

// The visible text of a page that is not JSON, at most 120 characters + "...".
QString scurtExtract(const QString &body)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]+>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString s = body;
    s.replace(tags, QStringLiteral(" "));
    s.replace(blanks, QStringLiteral(" "));
    s = s.trimmed();
    if (s.size() <= 120)
        return s;
    return s.left(120) + QStringLiteral("...");
}

json::object envelopeJson(const QByteArray &utf8)
{
    std::optional<json::value> v = jr::parse(utf8);
    if (!v) {
        json::error_code ec;
        (void)json::parse(json::string_view(utf8.constData(), size_t(utf8.size())), ec);
        const QString why = ec ? QString::fromStdString(ec.message()) : QStringLiteral("corp gol");
        return envelopeRefusal(QStringLiteral("Răspuns JSON invalid: ") + why);
    }
    if (!v->is_object())
        return envelopeRefusal(QStringLiteral("Răspuns JSON invalid: răspunsul nu este un obiect JSON"));
    json::object &o = v->as_object();
    // The screens show `message` as it is: a server's error report there
    // (an error page, a PHP warning) gives way to its Romanian stand-in.
    if (json::value *m = o.if_contains("message"); m && m->is_string()) {
        if (std::optional<QString> f =
                ServerText::fault(jr::fromJson(json::string_view(m->get_string()).substr(0, ServerText::maxChars * 32))))
            *m = jr::toJson(*f);
    }
    return std::move(o);
}
} // namespace

json::object envelopeRefusal(const QString &message)
{
    json::object o;
    o["success"] = false;
    o["message"] = jr::toJson(message);
    o["data"] = nullptr;
    return o;
}

json::object envelope(int status, const QByteArray &contentType, const QByteArray &body)
{
    const bool declaredJson = contentType.toLower().contains("application/json");
    // A UTF-8 body is decoded as it came: no text copy of a large list.
    const bool utf8Body = (declaredJson && !contentType.toLower().contains("charset"))
                          || contentType.toLower().contains("charset=utf-8")
                          || contentType.toLower().contains("charset=\"utf-8\"");
    if (utf8Body) {
        qsizetype i = 0;
        while (i < body.size() && QChar::isSpace(uchar(body.at(i))))
            ++i;
        if (declaredJson || (i < body.size() && (body.at(i) == '{' || body.at(i) == '[')))
            return envelopeJson(body);
    }
    const QString text = bodyText(contentType, body);
    const QString lead = text.trimmed();
    const bool isJson = declaredJson || lead.startsWith(u'{') || lead.startsWith(u'[');
    if (!isJson) {
        QString cut = text.size() > 200 ? text.left(200) + QStringLiteral("...") : text;
        // An error page or a PHP report is not for the user: its Romanian
        // stand-in (the raw text goes to the log).
        // Bytes that are no text say nothing the user can read either, and
        // control characters never reach a message.
        QString shown = ServerText::isBinary(body)
                            ? ServerText::faultPage
                            : ServerText::fault(text.left(ServerText::maxChars * 8)).value_or(scurtExtract(cut));
        shown.removeIf([](QChar c) {
            return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        });
        json::object o = envelopeRefusal(QStringLiteral("Server %1: %2").arg(status).arg(shown));
        o["_raw_status"] = std::int64_t(status);
        return o;
    }
    return envelopeJson(text.toUtf8());
}

} // namespace Reply
