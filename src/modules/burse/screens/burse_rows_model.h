#pragma once
// One table model for the tabs that show the server's rows as they come
// (absences, treasury orders, payment statement, verification): each column
// names its key, how the value reads (text with a stand-in, a whole number,
// an amount with two decimals, the row's position) and how it looks.
#include "core/json/json_read.h"

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <vector>

// A table of some rows of a list: which, and in what order, the tab
// decides (its filters); a row of the table is a position in that choice.
class ShownRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setShown(QList<int> shown);
    const QList<int> &shown() const { return m_shown; }
    int rowCount(const QModelIndex &parent = {}) const override;

protected:
    QList<int> m_shown;
};

struct RowColumn {
    enum Kind { Text, Whole, Amount, Position };
    QString title;
    std::string key;
    Kind kind = Text;
    QString missing; // shown for a missing (or blank) text
    bool bold = false;
    QColor color;     // invalid: the table's
    int maxLines = 1; // texts wrap to this many lines
    // A colour chosen by the row (the unexcused count green or red).
    std::function<QColor(const json::object &)> colorOf;
};

class RowsTableModel : public ShownRowsModel {
    Q_OBJECT
public:
    RowsTableModel(std::vector<RowColumn> columns, const QList<json::object> *rows, QObject *parent = nullptr);
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // The text a cell shows.
    QString cell(int row, int column) const;

private:
    std::vector<RowColumn> m_columns;
    const QList<json::object> *m_rows;
};
