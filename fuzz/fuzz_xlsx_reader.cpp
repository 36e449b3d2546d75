// libFuzzer entry point for the workbook reader: any bytes go in as a
// workbook, every sheet is read row by row with the value text and the look
// of every cell. The only acceptable failure is xlsx::Error; anything else
// (a crash, a sanitizer report, another exception) is a finding.
#include "services/xlsx/xlsx_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Small caps keep each input quick; the logic is the same as with the
    // defaults.
    xlsx::ReaderLimits limits;
    limits.maxPartSize = 8LL << 20;
    limits.maxHeldPartSize = 4LL << 20;
    limits.maxTotalSize = 32LL << 20;
    try {
        xlsx::Reader book(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), limits);
        (void)book.sheetNames();
        for (qsizetype i = 0; i < book.sheetCount(); ++i) {
            auto sheet = book.openSheet(i);
            xlsx::Row row;
            while (sheet->readRow(row))
                for (const xlsx::Cell &c : row.cells) {
                    (void)xlsx::valueText(c);
                    (void)book.cellFormat(c.styleIndex);
                }
            (void)sheet->mergedRanges();
        }
    } catch (const xlsx::Error &) {
        // a refusal with its message: expected for most inputs
    }
    return 0;
}
