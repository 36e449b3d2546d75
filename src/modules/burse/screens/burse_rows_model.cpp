/*
 * Serves a table view from a list of JSON rows it does not own, through a list of chosen
 * positions. A view's row is first looked up in the positions, then the record found there is read
 * by the column's key. With positions {4, 1}, table row 0 shows record 4 and row 1 shows record 1.
 * A changed choice resets the whole model.
 */
#include "modules/burse/screens/burse_rows_model.h"

#include "modules/burse/burse_records.h"

#include <QFont>

// The positions must fit the record list: after that list shrinks, a new choice has to be set
// before the view reads again. The reset also drops the view's selection.
void ShownRowsModel::setShown(QList<int> shown)
{
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
}

int ShownRowsModel::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(m_shown.size()); }

RowsTableModel::RowsTableModel(std::vector<RowColumn> columns, const QList<json::object> *rows, QObject *parent)
    : ShownRowsModel(parent)
    , m_columns(std::move(columns))
    , m_rows(rows)
{}
int RowsTableModel::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(m_columns.size()); }

QVariant RowsTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return {};
    const RowColumn &c = m_columns[size_t(section)];
    if (role == Qt::DisplayRole)
        return c.title;
    if (role == Qt::TextAlignmentRole && c.kind != RowColumn::Text)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QString RowsTableModel::cell(int row, int column) const
{
    const RowColumn &c = m_columns[size_t(column)];
    const json::object &r = m_rows->at(m_shown.at(row));
    switch (c.kind) {
    case RowColumn::Position:
        return QString::number(row + 1);
    case RowColumn::Whole:
        return QString::number(Burse::count(r, c.key));
    case RowColumn::Amount:
        return Burse::lei(Burse::amount(r, c.key));
    case RowColumn::Text: {
        const QString t = jr::text(r, c.key);
        return t.trimmed().isEmpty() ? c.missing : t;
    }
    }
    return {};
}

QVariant RowsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const RowColumn &c = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::ToolTipRole:
        return c.maxLines > 1 ? cell(index.row(), index.column()) : QVariant();
    case Qt::TextAlignmentRole:
        return c.kind == RowColumn::Text ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (c.bold) {
            QFont f;
            f.setWeight(QFont::DemiBold);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        // A colour worked out from the row wins over the column's fixed one.
        if (c.colorOf)
            return c.colorOf(m_rows->at(m_shown.at(index.row())));
        if (c.color.isValid())
            return c.color;
        return {};
    default:
        return {};
    }
}
