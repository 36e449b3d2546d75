// Fuzzes the safe file names made from server-given names and
// Content-Disposition headers. Properties: a single base name (no
// separator, not hidden, no "..", no control character), never ending in a
// dot or a blank, at most SafeFileName::maxBytes bytes of valid UTF-8. A
// piece made from a title holds only letters, digits and "_" or "-", and
// keeps every letter it was given.
#include "core/text/safe_file_name.h"
#include "fuzz_support.h"

namespace {
void requireSafe(const QString &n)
{
    fuzz::require(!n.isEmpty(), "empty name");
    fuzz::require(!n.contains(u'/') && !n.contains(u'\\'), "a separator survived");
    fuzz::require(!n.startsWith(u'.'), "a hidden or climbing name");
    fuzz::require(!n.endsWith(u'.') && !n.endsWith(u' '), "ends in a dot or a blank");
    fuzz::require(n.toUtf8().size() <= SafeFileName::maxBytes, "longer than allowed");
    fuzz::require(n.isValidUtf16(), "a split surrogate pair");
    for (QChar c : n)
        fuzz::require(c.category() != QChar::Other_Control, "a control character survived");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    requireSafe(SafeFileName::baseName(QString::fromUtf8(in)));
    // Also read as UTF-16, so lone surrogates reach the pieces.
    for (const QString &text : {QString::fromUtf8(in), QString(reinterpret_cast<const QChar *>(in.constData()), in.size() / 2)}) {
        const QString piece = SafeFileName::part(text);
        fuzz::require(piece.isValidUtf16(), "a split surrogate pair in a piece");
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const QChar c = piece.at(i);
            const bool pair = c.isHighSurrogate() && i + 1 < piece.size();
            const char32_t cp = pair ? QChar::surrogateToUcs4(c, piece.at(i + 1)) : c.unicode();
            fuzz::require(QChar::isLetterOrNumber(cp) || c == u'_' || c == u'-', "a character a name should not hold");
            i += pair;
        }
        qsizetype letters = 0, kept = 0;
        for (QChar c : text)
            letters += c.isLetter();
        for (QChar c : piece)
            kept += c.isLetter();
        fuzz::require(kept == letters, "a letter lost from a piece");
    }
    const QString fromHeader = SafeFileName::fromContentDisposition(in);
    if (!fromHeader.isEmpty())
        requireSafe(fromHeader);
    return 0;
}
