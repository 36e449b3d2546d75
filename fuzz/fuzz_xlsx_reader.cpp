// libFuzzer entry point for the workbook reader. Inputs whose first byte is
// even are read as a whole workbook file; inputs whose first byte is odd are
// the XML of a worksheet, packed with fixed shared strings and styles into an
// otherwise valid workbook, so mutations reach the XML reading instead of
// stopping at the ZIP checks. Every sheet is read row by row with the value
// text and the look of every cell, once with the worksheet scanner and once by
// libxml2 alone: the two readings must agree (the same rows, and the same
// refusal, if any, after rows of which one reading's are the start of the
// other's, as a refusal may come a chunk sooner or later). The only
// acceptable failure is xlsx::Error; anything else (a crash, a sanitizer
// report, another exception, two readings that differ) is a finding.
//
//     build-fuzz/fuzz/fuzz_xlsx_reader -max_len=65536 NEW_CORPUS fuzz/corpus/fuzz_xlsx_reader tests/fixtures/xlsx
#include "documents/xlsx/xlsx_reader.h"
#include "documents/zip/zip_archive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray packSheet(const QByteArray &sheet)
{
    static const QByteArray rootRels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    static const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr/><sheets>"
        "<sheet name=\"Foaie\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    static const QByteArray rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "styles\" Target=\"styles.xml\"/></Relationships>";
    static const QByteArray strings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>unu</t></si>"
        "<si><r><t>do</t></r><r><t>i</t></r></si></sst>";
    static const QByteArray styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"1\">"
        "<numFmt numFmtId=\"164\" formatCode=\"dd\\.mm\\.yyyy hh:mm\"/></numFmts><fonts><font/><font><b/></font>"
        "</fonts><fills><fill/></fills><borders><border/></borders><cellXfs><xf numFmtId=\"0\"/>"
        "<xf numFmtId=\"14\" fontId=\"1\"/><xf numFmtId=\"164\"/><xf numFmtId=\"21\"/></cellXfs></styleSheet>";
    ZipWriter w;
    w.addDeflated(QStringLiteral("_rels/.rels"), rootRels, 1);
    w.addDeflated(QStringLiteral("xl/workbook.xml"), workbook, 1);
    w.addDeflated(QStringLiteral("xl/_rels/workbook.xml.rels"), rels, 1);
    w.addDeflated(QStringLiteral("xl/sharedStrings.xml"), strings, 1);
    w.addDeflated(QStringLiteral("xl/styles.xml"), styles, 1);
    w.addDeflated(QStringLiteral("xl/worksheets/sheet1.xml"), sheet, 1);
    return w.finish();
}

struct Reading {
    QStringList rows;
    QString error; // empty when the workbook was read to its end
};

Reading read(const QByteArray &bytes, const xlsx::ReaderLimits &limits, bool scanner)
{
    Reading out;
    try {
        xlsx::Reader book(bytes, limits);
        book.setWorksheetScanner(scanner);
        (void)book.sheetNames();
        for (qsizetype i = 0; i < book.sheetCount(); ++i) {
            auto sheet = book.openSheet(i);
            xlsx::Row row;
            while (sheet->readRow(row)) {
                QString line = QString::number(row.index) + u' ' + QString::number(row.height);
                for (const xlsx::Cell &c : row.cells) {
                    line += QStringLiteral("|%1,%2,%3,%4,%5,%6")
                                .arg(c.col)
                                .arg(int(c.type))
                                .arg(xlsx::valueText(c), c.xmlType(), c.formula())
                                .arg(c.styleIndex);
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
        }
    } catch (const xlsx::Error &e) {
        // a refusal with its message: expected for most inputs
        out.error = QStringLiteral("%1 %2 %3").arg(int(e.kind())).arg(e.text(), e.detail());
    }
    return out;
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
    const Reading scanned = read(bytes, limits, true);
    const Reading plain = read(bytes, limits, false);
    const bool agree = scanned.error.isEmpty() && plain.error.isEmpty()
                           ? scanned.rows == plain.rows
                           : scanned.error == plain.error
                                 && (scanned.rows.size() <= plain.rows.size()
                                         ? plain.rows.mid(0, scanned.rows.size()) == scanned.rows
                                         : scanned.rows.mid(0, plain.rows.size()) == plain.rows);
    if (!agree)
        std::abort();
    return 0;
}
