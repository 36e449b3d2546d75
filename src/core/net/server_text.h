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
// it comes back cleaned of control characters and capped. A message that is
// the server's own fault (see fault()) comes back as that Romanian text.
// Objects, lists, numbers, null and blanks give none.
std::optional<QString> message(const boost::json::value *v);

// Server texts that are no sentence for the user, only a sign that the
// server failed: a PHP error or warning line (tags or not), a stack trace,
// a database error, a server file path, a piece of JSON (a reply cut
// short). For such a text, the Romanian message the user reads in its
// place; the raw text goes to the log (LogText::serverText). None for a
// text the user may read as it is.
std::optional<QString> fault(const QString &text);
inline const QString faultPage = QStringLiteral("Serverul a întâmpinat o eroare. Încercați din nou mai târziu.");
inline const QString faultCut = QStringLiteral("Răspunsul serverului este incomplet sau invalid. Încercați din nou.");
// What the user reads for a text body that is not the expected reply: the
// cleaned text (tags out) of a plain sentence, fault()'s message for a
// server fault or binary bytes; none for an empty or blank body.
std::optional<QString> bodyMessage(const QByteArray &body);

// A body that is an HTML/XML page (a tag near its start or anywhere in it).
bool isMarkup(const QByteArray &body);
// A body that is not text: not UTF-8, or with control bytes other than blanks.
bool isBinary(const QByteArray &body);
// Control bytes other than blanks in the first 4 KB.
bool hasControlBytes(const QByteArray &body);

} // namespace ServerText
