#pragma once
// Texts that come from the server and end up in front of the user (a reply's
// `message`, a plain-text error body). The server may send anything there: a
// 5 MB string, blanks, an object, an HTML or PHP error page with tags and
// server paths, binary bytes. Everything that becomes a user message passes
// through here, so every widget gets a short, clean text.
#include <boost/json/value.hpp>

#include <QByteArray>
#include <QString>
#include <optional>

namespace ServerText {

// Longest server text shown, in characters; longer ones end in "…".
inline constexpr qsizetype maxChars = 300;

// `text` cut to `limit` characters (at a character boundary) plus "…".
QString capped(QString text, qsizetype limit = maxChars);
// Control characters removed, blanks collapsed, trimmed, capped; with
// `stripTags` also every tag (for text bodies, where a tag means a page).
QString cleaned(const QString &text, bool stripTags = true);
// The reply member as a message: only a string that is not blank counts;
// it comes back cleaned of control characters and capped (its tags stay:
// messages are shown as plain text, and the sign-in shows them as sent).
// Objects, lists, numbers, null and blanks give none.
std::optional<QString> message(const boost::json::value *v);

// A body that is an HTML/XML page (a tag near its start or anywhere in it).
bool isMarkup(const QByteArray &body);
// A body that is not text: not UTF-8, or with control bytes other than blanks.
bool isBinary(const QByteArray &body);
// Control bytes other than blanks in the first 4 KB.
bool hasControlBytes(const QByteArray &body);

} // namespace ServerText
