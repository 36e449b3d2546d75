#pragma once
// A list model over rows its screen keeps: a role's value is worked out when
// the view asks for it (the rows in sight), so a list of tens of thousands of
// rows opens without building an item per row. A reset to a new count is one
// model reset, not an insertion per row.
#include <QAbstractListModel>

#include <functional>

class LazyListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The value of `role` for row `row` (0 <= row < the count).
    using Data = std::function<QVariant(int row, int role)>;
    explicit LazyListModel(Data data, QObject *parent = nullptr);

    // The screen's rows changed: there are `rows` now.
    void reset(int rows);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    Data m_data;
    int m_rows = 0;
};
