// Feeds arbitrary bytes to the DOCX engine: as a package to the three
// operations (filling, listing, contexts), and as the text of one part to the
// run joining and the placeholder replacement, so the patterns meet text that
// no ZIP would let through. Refusals (DocxError) are expected; anything else
// a sanitizer reports is a finding.
//
//     fuzz_docx -max_total_time=600 corpus/ tests/fixtures/docx/
#include "documents/docx/docx_placeholder_service.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QMap<QString, QString> values{{QStringLiteral("a"), QStringLiteral("<&\"'>")},
                                               {QStringLiteral("nume"), QString()},
                                               {QStringLiteral("x"), QStringLiteral("{{a}}")}};
    try {
        const QByteArray filled = DocxPlaceholderService::substitute(bytes, values);
        // What the engine wrote must read back.
        if (!filled.isEmpty())
            DocxPlaceholderService::extractPlaceholders(filled);
    } catch (const DocxError &) {}
    try {
        DocxPlaceholderService::extractPlaceholders(bytes);
    } catch (const DocxError &) {}
    try {
        DocxPlaceholderService::extractPlaceholdersWithContext(bytes);
    } catch (const DocxError &) {}
    const QString text = QString::fromUtf8(bytes);
    DocxPlaceholderService::_replacePlaceholders(DocxPlaceholderService::_normalizeRunsForPlaceholders(text), values);
    return 0;
}
