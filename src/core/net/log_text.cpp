// Log-safe forms of addresses and server texts.
#include "core/net/log_text.h"

#include "core/net/server_text.h"

#include <QRegularExpression>

namespace LogText {

QString url(const QUrl &u)
{
    return u.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toDisplayString();
}

QString scrub(const QString &text)
{
    // A match needs a scheme and "://", so a bare host or path passes through unchanged, and it
    // ends before a blank, quote or angle bracket, which keeps surrounding markup intact.
    static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://[^\\s\"'<>]+"));
    QString out;
    qsizetype at = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        out += url(QUrl(m.captured(), QUrl::TolerantMode));
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

QString serverText(const QString &text)
{
    static const QRegularExpression email(QStringLiteral("[\\w.+-]+@[\\w-]+(\\.[\\w-]+)*"));
    static const QRegularExpression digits(QStringLiteral("\\d{6,}"));
    // The first cut bounds the pattern work on a huge page. The final cap comes after masking:
    // cutting first could leave five digits of a longer number, too few for the six-digit pattern.
    QString t = scrub(ServerText::cleaned(text.left(ServerText::maxChars * 8)));
    t.replace(email, QStringLiteral("<e-mail>"));
    t.replace(digits, QStringLiteral("<cifre>"));
    return ServerText::capped(t);
}

} // namespace LogText
