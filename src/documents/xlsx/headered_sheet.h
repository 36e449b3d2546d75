#pragma once
// The first sheet of a registry export read as a table with a header row:
// the rows by their place in the sheet (a row the file leaves out counts as
// an empty one), the header row found among the first ten rows by the
// header texts a caller requires, and the data rows below it that hold
// something. How a header text is compared (its "form") is the caller's: the
// report-400 readers fold diacritics, the baccalaureate reader only trims and
// upper-cases. Each caller keeps its own failure texts, so failures come
// back as a status rather than as messages.
#include "documents/xlsx/xlsx_reader.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace xlsx {

struct HeaderedSheet {
    enum class Status { Ok, NoSheet, NoData };
    Status status = Status::Ok;
    struct Header {
        int col = 0;
        QString text; // the cell's text, trimmed
        QString form; // the caller's form of it
    };
    QList<Header> headers;       // the header row's non-blank cells, left to right
    QHash<QString, int> columns; // form → column; the leftmost column of a form wins
    struct DataRow {
        int number = 0; // as the sheet counts rows: the first is 1
        Row row;
    };
    QList<DataRow> rows; // below the header row, blank rows passed over
};

// Throws xlsx::Error when the bytes are no workbook. The header row is the
// first of rows 1–10 holding a cell of each required form; else row 1.
HeaderedSheet readHeaderedSheet(const QByteArray &bytes, const std::function<QString(const QString &)> &form,
                                const QStringList &required);

// The same reading a row at a time, so a long sheet is never held whole:
// `header` gets the result without rows once the header row is known (only
// when the status is Ok), then `row` each data row in order; `row` answering
// false ends the reading there.
HeaderedSheet::Status readHeaderedRows(const QByteArray &bytes, const std::function<QString(const QString &)> &form,
                                       const QStringList &required, const std::function<void(const HeaderedSheet &)> &header,
                                       const std::function<bool(HeaderedSheet::DataRow &&)> &row);

// The registry's header form: upper case, Ă/Â/Î/Ș/Ş/Ț/Ţ folded to plain
// letters (comma-below and cedilla alike), blank runs collapsed, trimmed.
QString registryHeaderForm(const QString &text);

// Whether a row holds nothing but blanks.
bool blankRow(const Row &row);

// A real day: a date or date-time cell's day, or a text of three parts
// separated by ".", "/" or "-" read day-month-year (four-digit year last) or
// year-month-day (four-digit year first); none for anything else, impossible
// days included.
std::optional<QDate> cellDay(const Cell *cell);
std::optional<QDate> textDay(const QString &text);

} // namespace xlsx
