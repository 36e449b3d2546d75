#pragma once
// The year-end statistical forms as the secretariat prepares them: the four
// forms with their chapters and sources (constant data), the twelve chapters
// the server computes with their keys, the tables drawn from the server's
// replies and the rows a chapter exports to a workbook. Widget-free, so the
// screen only lays these out and the rules are tested as tables.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace Statistici {

// Where a chapter's figures come from, in legend order.
enum class Sursa { catalogCorigente, import400, bacDiplome, manual };
inline constexpr Sursa kSurse[] = {Sursa::catalogCorigente, Sursa::import400, Sursa::bacDiplome, Sursa::manual};
QString eticheta(Sursa s);
// The line telling what to do for the figures to appear.
QString instructiune(Sursa s);

// One chapter of a form; the table fields are empty unless it has a table.
struct Cap {
    QString cod;
    QString titlu;
    QList<Sursa> surse;
    QString descriere;
    QString raport;
    QString dim;
    QString special;
    QString bacDim;
    QString tip;
};

struct Form {
    QString cod;
    QString denumire;
    QString perioada;
    QString isced;
    QList<Cap> capitole;
};

// The four forms in tab order.
const QList<Form> &formulare();

// "liceal" or "primargimn", from the form's ISCED label.
QString nivelForm(const Form &f);
// "inceput" or "sfarsit", from when the form is due.
QString momentForm(const Form &f);
// The code over the first word of the ISCED label.
QString tabLabel(const Form &f);

// The five kinds of computed table, in the order a chapter's fields choose them.
enum class Kind { None, ClassSituation, BacCap5, BacDim, VarsteNivel, Dim };
Kind kindOf(const Cap &c);
// The name a chapter's held reply goes by ("" for a chapter without a table).
QString keyOf(const Form &f, const Cap &c);
// The workbook's name without extension: dots dropped, every run of other
// characters than ASCII letters, digits and "_" made one "_", cut at 80.
QString fileName(const Form &f, const Cap &c);
// The chosen path, with ".xlsx" appended unless it already ends so (any case).
QString xlsxPath(const QString &chosen);

// A count as the tables show and export it: truncated toward zero, 0 when
// missing or not a number.
qint64 count(const json::value *v);
qint64 count(const json::object &o, std::string_view key);

// A class situation reply that reported its own failure: its message, else none.
std::optional<QString> refusal(const json::object &reply);

// The drawn table of a chapter.
struct Cell {
    QString text;
    // The girls' line under the total (ages by class); none for plain cells.
    std::optional<QString> below;
    bool bold = false;
    bool pink = false;
    bool centred = false;
};
struct Row {
    QList<Cell> cells;
    bool total = false; // bold on the amber background
};
struct Header {
    QString text;
    bool bold = false;
    bool pink = false;
};
struct Table {
    QList<Header> headers;
    QList<Row> rows;
    // Shown in place of the table when there is nothing to draw.
    QString empty;
    // Small grey line above the table.
    QString note;
    // Wider than a card: scrolls sideways.
    bool wide = false;
    // Cells of two lines (a total over the girls).
    bool twoLine = false;
};
Table table(Kind kind, const json::object &reply);

// The rows a chapter exports: the header first; counts as integers.
using ExportCell = std::variant<std::monostate, QString, qint64, double>;
using ExportRows = QList<QList<ExportCell>>;
ExportRows exportRows(Kind kind, const json::object &reply);
// The workbook of those rows: one sheet, no styles. Throws xlsx::Error.
QByteArray workbook(const ExportRows &rows);

} // namespace Statistici
