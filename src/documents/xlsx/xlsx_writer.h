#pragma once
// The one workbook writer of the client, over libxlsxwriter. A module describes
// its sheets (cells, styles, widths, merges, panes, filters) on a Workbook and
// saves it; the engine sanitises sheet names, shares equal styles, fits column
// widths to their content and writes the file beside its target before
// renaming it into place, so a failure never leaves half a workbook where the
// user looks for it. Numbers are always numeric cells and dates are numbers
// with a date format, never texts that only look like them.
//
//     xlsx::Workbook wb;
//     xlsx::Sheet &s = wb.addSheet(QStringLiteral("Absențe"));
//     s.setText(0, 0, QStringLiteral("Nr."), {.bold = true});
//     s.setNumber(1, 0, 1);
//     s.fitColumns(0, 3);
//     wb.save(path);                      // throws xlsx::Error
//
// Rows and columns are counted from 0.
#include "documents/xlsx/xlsx_error.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace xlsx {

enum class HAlign : quint8 { General, Left, Center, Right, Fill, Justify, CenterAcross };
enum class VAlign : quint8 { Bottom, Top, Center, Justify };
enum class Border : quint8 { None, Thin, Medium, Thick, Dashed, Dotted, Double, Hair };

// How one cell looks. Default members mean "as the workbook's default".
// Equal styles are written once.
struct CellStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double fontSize = 0;          // points; 0 keeps the default (11)
    QString fontName;             // empty keeps the default (Calibri)
    QColor fontColor;             // invalid keeps the default (black)
    QColor fill;                  // solid background; invalid is none
    Border border = Border::None; // all four sides
    QColor borderColor;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    QString numberFormat; // such as "0.00" or "dd.mm.yyyy"; empty is General

    bool operator==(const CellStyle &) const = default;
};

// A rectangle of cells, both corners included.
struct CellRange {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = 0;
    int lastCol = 0;
    bool operator==(const CellRange &) const = default;
    bool intersects(const CellRange &o) const
    {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstCol <= o.lastCol && o.firstCol <= lastCol;
    }
};

class Workbook;

// One worksheet being described. Setting a cell twice keeps the last value.
// Positions outside the sheet's grid (1,048,576 rows × 16,384 columns), an
// overlapping merge and similar misuse throw xlsx::Error (Encode).
class Sheet {
public:
    QString name() const { return m_name; }

    void setText(int row, int col, const QString &text, const CellStyle &style = {});
    // The same text given as UTF-8, such as a reply's own bytes: the file
    // gets what setText(QString::fromUtf8(utf8)) gives it. Bytes that need
    // nothing done to them (well-formed, nothing to escape, within a cell's
    // length) are kept as they are, with no QString made for them.
    void setTextUtf8(int row, int col, std::string_view utf8, const CellStyle &style);
    void setTextUtf8(int row, int col, std::string_view utf8);
    // A text cell that holds the empty text. setText leaves an empty text
    // out (no cell, or a blank one with its style); readers and formulas
    // (COUNTA) tell the two apart, so a sheet that writes empty texts on
    // purpose says so here.
    void setEmptyText(int row, int col, const CellStyle &style);
    // Without a style the default one is taken as it is, not looked up: a
    // long sheet of plain cells sets millions of them.
    void setEmptyText(int row, int col);
    void setNumber(int row, int col, double value, const CellStyle &style = {});
    void setBool(int row, int col, bool value, const CellStyle &style = {});
    // Dates and times are numbers with a date format: "dd.mm.yyyy",
    // "dd.mm.yyyy hh:mm" and "hh:mm:ss" unless the style names another.
    void setDate(int row, int col, QDate value, const CellStyle &style = {});
    void setDateTime(int row, int col, const QDateTime &value, const CellStyle &style = {});
    void setTime(int row, int col, QTime value, const CellStyle &style = {});
    // A formula (with or without the leading "=") and the value a reader
    // shows before recalculating.
    void setFormula(int row, int col, const QString &formula, double cachedValue = 0, const CellStyle &style = {});

    // Merges the range; its cells other than the first get `style` (so fills
    // and borders cover the whole range). The first cell's value is set as
    // usual; mergeText does both.
    void merge(const CellRange &range, const CellStyle &style = {});
    void mergeText(const CellRange &range, const QString &text, const CellStyle &style = {});

    // Widths in the usual character units.
    void setColumnWidth(int col, double width) { setColumnWidth(col, col, width); }
    void setColumnWidth(int firstCol, int lastCol, double width);
    // Widths fitted to the longest text of each column when the workbook is
    // written, held within [minWidth, maxWidth].
    void fitColumns(int firstCol, int lastCol, double minWidth = 4, double maxWidth = 80);
    void setRowHeight(int row, double points);

    // Rows above `row` and columns left of `col` stay in view.
    void freezePanes(int row, int col);
    void setAutoFilter(const CellRange &range);

    Sheet(const Sheet &) = delete;
    Sheet &operator=(const Sheet &) = delete;

private:
    friend class Workbook;
    // One setting, in the order it was made. Texts and formulas live in
    // m_texts, UTF-8 texts in m_utf8, so a cell stays small; deques grow
    // without moving what they hold.
    struct Cell {
        union {
            double number;
            const char *utf8; // into m_utf8, NUL-terminated
        };
        quint32 row;
        quint32 text; // index into m_texts for texts and formulas, the byte length of a UTF-8 text
        quint16 col;
        quint16 style;
        quint8 kind;
        quint64 key() const { return (quint64(row) << 16) | col; }
    };
    struct ColumnWidth {
        int first;
        int last;
        double width;
        bool fit;
        double min;
        double max;
    };
    Sheet(Workbook &workbook, QString name);
    void put(int row, int col, quint8 kind, double number, QString text, const CellStyle &style);
    void put(int row, int col, quint8 kind, double number, QString text, quint16 style);
    void putUtf8(int row, int col, std::string_view utf8, quint16 style);
    void checkCell(int row, int col) const;

    Workbook &m_workbook;
    QString m_name;
    std::deque<Cell> m_cells;
    std::deque<QString> m_texts;
    // The UTF-8 texts one after the other in large blocks: a few
    // allocations for a whole sheet, and as few frees.
    class Utf8Store {
    public:
        const char *add(std::string_view text);

    private:
        std::vector<std::unique_ptr<char[]>> m_blocks;
        char *m_free = nullptr;
        size_t m_left = 0;
    };
    Utf8Store m_utf8;
    QList<CellRange> m_merges;
    QList<CellStyle> m_mergeStyles;
    QList<ColumnWidth> m_widths;
    QList<QPair<int, double>> m_heights;
    int m_freezeRow = 0;
    int m_freezeCol = 0;
    bool m_hasFilter = false;
    CellRange m_filter;
};

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // A new sheet after the others. The name is cleaned (see sheetName) and
    // made unique; name() tells what it became.
    Sheet &addSheet(const QString &name);
    qsizetype sheetCount() const { return qsizetype(m_sheets.size()); }
    Sheet &sheet(qsizetype index) { return *m_sheets.at(size_t(index)); }
    // The sheet shown when the file is opened (the first by default).
    void setActiveSheet(qsizetype index) { m_active = index; }

    // Writes the workbook to `path`: to a temporary file in the same folder,
    // then renamed over the target. Throws xlsx::Error: Encode with
    // generareText() when libxlsxwriter refuses the content, FileWrite when
    // the folder or the file cannot be written, MissingComponent when
    // libxlsxwriter's plug-in cannot be loaded. A workbook without sheets
    // gets one empty sheet.
    void save(const QString &path) const;
    // The same file as bytes.
    QByteArray toBytes() const;

    // A name Excel accepts: []:*?/\ removed, surrounding blanks and
    // apostrophes trimmed, cut to 31 characters; `fallback` when nothing
    // remains. Uniqueness is the workbook's business.
    static QString sheetName(const QString &wanted, const QString &fallback = QStringLiteral("Foaie"));

private:
    friend class Sheet;
    quint16 styleId(const CellStyle &style);
    void encode(const QString &file) const;

    std::vector<std::unique_ptr<Sheet>> m_sheets;
    QList<CellStyle> m_styles; // index + 1 is the id a cell stores; 0 is the default style
    quint16 m_lastStyle = 0;   // the id styleId gave last
    qsizetype m_active = 0;
};

} // namespace xlsx
