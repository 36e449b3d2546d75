// Fuzzes the safe file names made from server-given names and
// Content-Disposition headers. Properties: a single base name (no
// separator, not hidden, no "..", no control character), never ending in a
// dot or a blank, at most SafeFileName::maxBytes bytes of valid UTF-8.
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
    const QString fromHeader = SafeFileName::fromContentDisposition(in);
    if (!fromHeader.isEmpty())
        requireSafe(fromHeader);
    return 0;
}
