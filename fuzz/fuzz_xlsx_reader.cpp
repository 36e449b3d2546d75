// libFuzzer entry point for the workbook reader. Inputs whose first byte is
// even are read as a whole workbook file; inputs whose first byte is odd are
// the XML of a worksheet, packed with fixed shared strings and styles into an
// otherwise valid workbook, so mutations reach the XML reading instead of
// stopping at the ZIP checks. The workbook is opened once; every sheet is
// read row by row with the value text and the look of every cell, once with
// the worksheet scanner and once by libxml2 alone: the two readings must
// agree (the same rows, and the same refusal, if any, by its kind and the
// user's text, after rows of which one reading's are the start of the
// other's, as a refusal may come a chunk sooner or later). The only
// acceptable failure is xlsx::Error; anything else (a crash, a sanitizer
// report, another exception, two readings that differ) is a finding.
//
//     build-fuzz/fuzz/fuzz_xlsx_reader -max_len=65536 NEW_CORPUS fuzz/corpus/fuzz_xlsx_reader tests/fixtures/xlsx
#include "documents/xlsx/xlsx_reader.h"
#include "fuzz_workbook.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray packSheet(const QByteArray &sheet)
{
    static fuzz::SheetPackage package(
        "Foaie",
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>unu</t></si>"
        "<si><r><t>do</t></r><r><t>i</t></r></si></sst>",
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"1\">"
        "<numFmt numFmtId=\"164\" formatCode=\"dd\\.mm\\.yyyy hh:mm\"/></numFmts><fonts><font/><font><b/></font>"
        "</fonts><fills><fill/></fills><borders><border/></borders><cellXfs><xf numFmtId=\"0\"/>"
        "<xf numFmtId=\"14\" fontId=\"1\"/><xf numFmtId=\"164\"/><xf numFmtId=\"21\"/></cellXfs></styleSheet>");
    return package.pack(sheet);
}

struct Reading {
    QStringList rows;
    QString error; // empty when the sheet was read to its end
};

// What a user sees of a refusal: its kind and its text. The diagnostic
// detail (a parser's message, an offset) may differ between the readings.
QString refusal(const xlsx::Error &e) { return QStringLiteral("%1 %2").arg(int(e.kind())).arg(e.text()); }

Reading readSheet(xlsx::Reader &book, qsizetype index, bool scanner)
{
    Reading out;
    try {
        book.setWorksheetScanner(scanner);
        auto sheet = book.openSheet(index);
        xlsx::Row row;
        while (sheet->readRow(row)) {
            QString line = QString::number(row.index) + u' ' + QString::number(row.height);
            for (const xlsx::Cell &c : row.cells) {
                line += QStringLiteral("|%1,%2,%3,%4,%5,%6,%7")
                            .arg(c.col)
                            .arg(int(c.type))
                            .arg(xlsx::valueText(c), c.xmlType(), c.formula())
                            .arg(c.styleIndex)
                            .arg(c.sharedIndex());
                (void)book.cellFormat(c.styleIndex);
            }
            out.rows.append(line);
        }
        out.rows.append(QStringLiteral("merges %1 filter %2 widths %3 frozen %4,%5")
                            .arg(sheet->mergedRanges().size())
                            .arg(sheet->hasAutoFilter())
                            .arg(sheet->columnWidths().size())
                            .arg(sheet->frozenRows())
                            .arg(sheet->frozenCols()));
    } catch (const xlsx::Error &e) {
        out.error = refusal(e); // expected for most inputs
    }
    return out;
}

bool agree(const Reading &scanned, const Reading &plain)
{
    if (scanned.error.isEmpty() && plain.error.isEmpty())
        return scanned.rows == plain.rows;
    // A refusal may come a chunk sooner or later: the rows of one reading
    // are the start of the other's.
    return scanned.error == plain.error
           && (scanned.rows.size() <= plain.rows.size() ? plain.rows.mid(0, scanned.rows.size()) == scanned.rows
                                                        : scanned.rows.mid(0, plain.rows.size()) == plain.rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // Small caps keep each input quick; the logic is the same as with the
    // defaults.
    xlsx::ReaderLimits limits;
    limits.maxPartSize = 8LL << 20;
    limits.maxHeldPartSize = 4LL << 20;
    limits.maxTotalSize = 32LL << 20;
    const QByteArray bytes = (data[0] & 1) ? packSheet(input.mid(1)) : input;
    // The package, the sheet list, shared strings and styles are read once;
    // the readings differ only in how a sheet's XML is read.
    std::optional<xlsx::Reader> book;
    try {
        book.emplace(bytes, limits);
        (void)book->sheetNames();
    } catch (const xlsx::Error &) {
        return 0;
    }
    for (qsizetype i = 0; i < book->sheetCount(); ++i) {
        const Reading scanned = readSheet(*book, i, true);
        const Reading plain = readSheet(*book, i, false);
        if (!agree(scanned, plain)) {
            std::fprintf(stderr, "the readings differ on sheet %lld:\n%s\n--\n%s\n", qlonglong(i),
                         qPrintable(scanned.rows.join(u'\n') + u'\n' + scanned.error),
                         qPrintable(plain.rows.join(u'\n') + u'\n' + plain.error));
            std::abort();
        }
    }
    return 0;
}
