// Cleaning of server texts before they become user messages.
#include "core/net/server_text.h"

#include "core/net/log_text.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {
Q_LOGGING_CATEGORY(lcServer, "velatro.server")
} // namespace

namespace ServerText {

QString capped(QString text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype cut = limit;
    // Never split a surrogate pair.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    text.truncate(cut);
    return text + QStringLiteral("…");
}

QString cleaned(const QString &text, bool stripTags)
{
    // Only the start is ever shown: work on a bounded slice so a huge text
    // costs nothing (the slice leaves room for the tags being removed).
    QString t = text.left(maxChars * 8);
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>|<[^<>]*$"));
    if (stripTags)
        t.remove(tag);
    QString out;
    out.reserve(t.size());
    bool blank = false;
    for (QChar c : t) {
        const bool space = c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
        if (space) {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty())
            out += u' ';
        blank = false;
        out += c;
    }
    return capped(out);
}

std::optional<QString> message(const boost::json::value *v)
{
    if (!v || !v->is_string())
        return std::nullopt;
    const boost::json::string &s = v->get_string();
    // Decode only the part that can be shown.
    const qsizetype n = qsizetype(std::min<size_t>(s.size(), size_t(maxChars) * 32));
    const QString raw = QString::fromUtf8(s.data(), n);
    if (std::optional<QString> f = fault(raw))
        return f;
    const QString c = cleaned(raw, false);
    if (c.isEmpty())
        return std::nullopt;
    return c;
}

std::optional<QString> fault(const QString &text)
{
    // Read as shown: tags out (a PHP report comes wrapped in <b>…</b>).
    const QString t = cleaned(text.left(maxChars * 32), true);
    if (t.isEmpty())
        return std::nullopt;
    // A reply's JSON where a sentence belongs: the rest of it never came.
    static const QRegularExpression jsonStart(QStringLiteral("^[\\[{]\\s*(\"|[\\[{\\]}\\d-]|true|false|null|$)"));
    // PHP's own reports, stack traces, database errors and file paths of the
    // server: written for its developers, and they tell an attacker its layout.
    static const QRegularExpression report(
        QStringLiteral("(Fatal error|Parse error|Warning|Notice|Deprecated|Strict Standards)\\s*:"
                       "|\\bUncaught\\b|Stack trace|\\b[A-Z][A-Za-z]+Exception\\b|SQLSTATE\\[|Traceback \\(most recent"
                       "|\\bon line \\d+|\\.php\\b|(^|[\\s(\"'])(/[\\w.-]+){2,}|[A-Za-z]:\\\\[\\w.-]+\\\\"));
    const bool cut = jsonStart.match(text.trimmed()).hasMatch();
    if (!cut && !report.match(t).hasMatch())
        return std::nullopt;
    qCWarning(lcServer).noquote() << "server text not shown:" << LogText::serverText(text);
    return cut ? faultCut : faultPage;
}

std::optional<QString> bodyMessage(const QByteArray &body)
{
    if (body.trimmed().isEmpty())
        return std::nullopt;
    if (isBinary(body)) {
        qCWarning(lcServer).noquote() << "binary server reply of" << body.size() << "bytes not shown";
        return faultPage;
    }
    const QString text = QString::fromUtf8(body.left(maxChars * 32));
    if (std::optional<QString> f = fault(text))
        return f;
    const QString c = cleaned(text);
    if (c.isEmpty())
        return std::nullopt;
    return c;
}

bool isMarkup(const QByteArray &body)
{
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?[A-Za-z][A-Za-z0-9]*|!DOCTYPE|!--|\\?xml)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return tag.match(QString::fromUtf8(body.left(maxChars * 32))).hasMatch();
}

bool hasControlBytes(const QByteArray &body)
{
    const QByteArray head = body.left(4096);
    for (char c : head) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f')
            return true;
    }
    return false;
}

bool isBinary(const QByteArray &body)
{
    if (hasControlBytes(body))
        return true;
    const QByteArray head = body.left(4096);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(head);
    // A multi-byte letter cut at the slice's end is no sign of binary data.
    if (utf8.hasError()) {
        qsizetype end = head.size();
        int back = 0;
        while (end > 0 && back < 3 && (static_cast<unsigned char>(head.at(end - 1)) & 0xC0) == 0x80) {
            --end;
            ++back;
        }
        if (end > 0 && static_cast<unsigned char>(head.at(end - 1)) >= 0xC0)
            --end;
        QStringDecoder again(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)again.decode(head.left(end));
        return head.size() == body.size() ? true : again.hasError();
    }
    return false;
}

} // namespace ServerText
