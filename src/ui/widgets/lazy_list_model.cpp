/*
 * Values come from the stored function for rows below m_rows, a count that only reset changes; a
 * valid parent has no rows, which keeps the list flat.
 */
#include "ui/widgets/lazy_list_model.h"

LazyListModel::LazyListModel(Data data, QObject *parent)
    : QAbstractListModel(parent)
    , m_data(std::move(data))
{}

void LazyListModel::reset(int rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int LazyListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

QVariant LazyListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows)
        return {};
    return m_data(index.row(), role);
}
