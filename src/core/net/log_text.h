#pragma once
// What the client writes to its log about requests and server replies. An
// address is logged without its query, fragment or user info (a download
// address carries the contracts token in its query); a server's raw text
// (an error page, a cut reply) is logged for whoever looks into a failure,
// never shown, and without personal data: addresses scrubbed, long digit
// runs (CNPs, IBAN digits, phone numbers) and e-mail addresses masked.
#include <QString>
#include <QUrl>

namespace LogText {

// Scheme, host, port and path only.
QString url(const QUrl &u);
// `text` with every address in it reduced as url() does.
QString scrub(const QString &text);
// A server's text as it may be logged: tags and blanks collapsed, addresses
// scrubbed, personal data masked, at most 300 characters.
QString serverText(const QString &text);

} // namespace LogText
