#pragma once
// A list model over one list of records, replaced as a whole: one row a
// record. A kind says only what a row shows for a role (cell); the rows are
// read back as records by the delegates and filters that draw them.
#include <QAbstractListModel>
#include <QList>

namespace Contracte {

template<typename T>
class ListaModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setRecords(QList<T> records)
    {
        beginResetModel();
        m_records = std::move(records);
        endResetModel();
    }
    const QList<T> &records() const { return m_records; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_records.size())
            return {};
        return cell(m_records.at(index.row()), role);
    }

protected:
    virtual QVariant cell(const T &record, int role) const = 0;

private:
    QList<T> m_records;
};

} // namespace Contracte
