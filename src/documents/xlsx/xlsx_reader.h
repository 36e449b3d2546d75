#pragma once
// The one workbook reader of the client, over the shared ZIP archive, with
// QXmlStreamReader for the small parts and, for sheets, a scanner for the
// plain form of rows and cells that spreadsheet programs write, with
// libxml2's push parser for the rest of the sheet and for any row outside
// that form (both give the same values and refusals). It lists a workbook's
// sheets in workbook order and reads one sheet row by row, a chunk of XML at a
// time, so a long report is never held whole as rows (the archive may hold a
// sheet's inflated XML, up to ZipLimits::maxOneStep, while it is read; larger
// sheets inflate piece by piece). Values come typed: texts (shared, inline, rich runs
// joined), whole and real numbers, truth values, errors, and dates and times
// recognised from the cell's number format in either date system. Files come
// from users, so everything is capped and every defect is an xlsx::Error with
// a Romanian text; paths inside the archive only ever name other entries.
//
// The same reader is how tests look at a written workbook: sheet names, values
// with their XML type, column widths, row heights, merges, panes, filters and
// the look of a cell (cellFormat).
//
//     auto book = xlsx::Reader::fromFile(path);          // throws xlsx::Error
//     auto sheet = book->openSheet(0);
//     xlsx::Row row;
//     while (sheet->readRow(row))
//         use(xlsx::valueText(row.cell(0)));
//
// Rows and columns are counted from 0.
#include "documents/xlsx/xlsx_error.h"
#include "documents/xlsx/xlsx_writer.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class ZipArchive;
class ZipEntryStream;
class QXmlStreamReader;

namespace xlsx {

enum class CellType : quint8 { Text, Integer, Real, Bool, Error, Date, DateTime, Time };

// One cell that holds a value. Cells without a value (only a style) are not
// reported. A cell keeps its text as the workbook stored it (a shared text
// of the workbook, or its own UTF-8 bytes) and its date as a count of
// milliseconds; the QString and QDateTime are made when asked for, so a sheet
// of many cells is read without building texts nobody looks at.
struct Cell {
    int row = 0;
    int col = 0;
    CellType type = CellType::Text;
    double number = 0;  // numbers, and the serial of dates and times
    qint64 integer = 0; // Integer: the exact value
    bool boolean = false;
    int styleIndex = 0;

    // Text and Error: the text; the formula's text result for "str".
    QString text() const;
    // Date, DateTime, Time: in UTC; otherwise invalid.
    QDateTime dateTime() const;
    // The cell's t as stored: "s", "inlineStr", "str", "n", "b", "e", "d".
    QString xmlType() const;
    // Without "=", empty when none.
    QString formula() const;
    // The text of a cell made by hand rather than read.
    void setText(QString text);
    // The place of its text in the workbook's table of shared texts, -1
    // when it holds none: cells with one index hold one text.
    int sharedIndex() const { return m_sharedIndex; }

private:
    friend class SheetReader;
    enum class Stored : quint8 { N, S, Str, Inline, B, E, D, Other };
    QString m_shared;   // a shared text, as the workbook's table holds it
    QByteArray m_bytes; // UTF-8: own text, then formula, then an unknown t
    qint64 m_msecs = 0; // dates and times, since 1970 in UTC
    int m_sharedIndex = -1;
    int m_textEnd = 0;
    int m_formulaEnd = 0;
    Stored m_stored = Stored::N;
    bool m_hasShared = false;
    bool m_ownText = false;
    bool m_escaped = false; // the own text may hold _xHHHH_ escapes
    bool m_hasDate = false;
};

} // namespace xlsx

// Its members move by their bytes, so lists of cells grow without a move per cell.
Q_DECLARE_TYPEINFO(xlsx::Cell, Q_RELOCATABLE_TYPE);

namespace xlsx {

// The text the imports send for a value: texts trimmed; whole numbers as
// digits; reals as the shortest decimal that reads back the same, with at least
// one digit after the point (exponent form from 10^21); "true"/"false";
// "HH:mm:ss" for times; ISO 8601 in UTC with milliseconds for dates and
// date-times (2010-05-03T00:00:00.000Z). A missing cell gives "".
QString valueText(const Cell &cell);
QString valueText(const Cell *cell);

// Whether a number format shows a date, a time, both or neither. `id` is the
// format's number; `code` its text when the workbook defines one (a code wins
// over the built-in meaning of the id).
enum class FormatKind : quint8 { Number, Date, Time, DateTime };
FormatKind formatKind(int id, const QString &code = {});

struct Row {
    int index = 0;
    double height = 0; // points; 0 when the row keeps the default height
    QList<Cell> cells; // by column, ascending; missing cells leave gaps
    // The cell in that column, or nullptr.
    const Cell *cell(int col) const;
};

// How a cell looks, as the workbook's styles describe it.
struct CellFormat {
    bool bold = false;
    bool italic = false;
    double fontSize = 0;
    QString fontName;
    QColor fontColor;
    QColor fill;
    QString border; // the left side's style name ("thin"...), empty when none
    QString hAlign; // "center", "left"...; empty for general
    QString vAlign;
    bool wrap = false;
    int numberFormatId = 0;
    QString numberFormat; // the workbook's own code, empty for a built-in one
};

// Caps on what one workbook may make the client inflate and hold.
struct ReaderLimits {
    qint64 maxPartSize = 256LL << 20;    // inflated bytes of one part
    qint64 maxHeldPartSize = 64LL << 20; // parts read whole: workbook, shared strings, styles
    qint64 maxTotalSize = 1LL << 30;     // inflated bytes of every part read
    qint64 maxRatio = 250;               // inflated / compressed bytes of one part
    qint64 maxEntries = 10'000;
    qint64 maxSharedStrings = 2'000'000;
    qint64 maxFileSize = 256LL << 20; // bytes of the file itself (fromFile)
};

class Reader;

// One worksheet read lazily, row by row. Column widths and frozen panes
// (written before the cells) are known once the sheet is open; merged ranges
// and the filter (written after them) once readRow has returned false. It
// reads from its Reader, which must outlive it.
class SheetReader {
public:
    ~SheetReader();
    SheetReader(const SheetReader &) = delete;
    SheetReader &operator=(const SheetReader &) = delete;

    QString name() const { return m_name; }
    // The next <row> of the sheet, empty or not; false at the end.
    bool readRow(Row &row);

    // Widths by column as stored (Excel's unit: characters plus padding).
    QMap<int, double> columnWidths() const { return m_widths; }
    int frozenRows() const { return m_frozenRows; }
    int frozenCols() const { return m_frozenCols; }
    QList<CellRange> mergedRanges() const { return m_merges; }
    bool hasAutoFilter() const { return m_hasFilter; }
    CellRange autoFilter() const { return m_filter; }
    // Rows read so far by the scanner rather than by libxml2.
    qint64 scannedRows() const;

private:
    friend class Reader;
    SheetReader(const Reader &book, QString name, QString part, std::unique_ptr<ZipEntryStream> stream);
    struct Parser;
    void readHead();
    bool feed();

    const Reader &m_book;
    QString m_name;
    QString m_part;
    std::unique_ptr<Parser> m_p;
    QMap<int, double> m_widths;
    int m_frozenRows = 0;
    int m_frozenCols = 0;
    QList<CellRange> m_merges;
    bool m_hasFilter = false;
    CellRange m_filter;
};

class Reader {
public:
    // Opens the workbook: the package, the sheet list, shared strings and
    // styles. Throws xlsx::Error.
    explicit Reader(QByteArray bytes, ReaderLimits limits = {});
    static std::unique_ptr<Reader> fromFile(const QString &path, ReaderLimits limits = {});
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Worksheets in workbook order (chart sheets are not listed).
    QStringList sheetNames() const;
    qsizetype sheetCount() const { return m_sheets.size(); }
    // -1 when no sheet has that name (compared as Excel does, ignoring case).
    qsizetype indexOf(const QString &name) const;
    // The sheet shown first when the file is opened.
    qsizetype activeSheet() const { return m_active; }
    bool uses1904Dates() const { return m_date1904; }

    // A sheet to read row by row; only one sheet is read at a time.
    std::unique_ptr<SheetReader> openSheet(qsizetype index);
    // Every row of a sheet at once, for small sheets and tests.
    QList<Row> rows(qsizetype index);

    CellFormat cellFormat(int styleIndex) const;

    // Off: sheets opened from now on are read by libxml2 alone (the tests
    // and the fuzz target compare the two readings).
    void setWorksheetScanner(bool on) { m_scanner = on; }

private:
    friend class SheetReader;
    struct SheetEntry {
        QString name;
        QString part;
    };
    struct Xf {
        int numFmt = 0;
        int font = 0;
        int fill = 0;
        int border = 0;
        QString hAlign;
        QString vAlign;
        bool wrap = false;
        FormatKind kind = FormatKind::Number;
    };
    struct Font {
        bool bold = false;
        bool italic = false;
        double size = 0;
        QString name;
        QColor color;
    };

    qsizetype entryOf(const QString &part) const;
    QByteArray readPart(const QString &part, bool required);
    void readSharedStrings(const QByteArray &xml);
    void readStyles(const QByteArray &xml);
    QHash<QString, QPair<QString, QString>> readRelationships(const QString &ofPart);

    ReaderLimits m_limits;
    std::unique_ptr<ZipArchive> m_zip;
    QList<SheetEntry> m_sheets;
    qsizetype m_active = 0;
    bool m_date1904 = false;
    QStringList m_strings;
    QList<Xf> m_xfs;
    QList<Font> m_fonts;
    QList<QColor> m_fills;
    QStringList m_borders;
    QHash<int, QString> m_numFmts;
    bool m_scanner = true;
};

} // namespace xlsx
