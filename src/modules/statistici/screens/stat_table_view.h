#pragma once
// The chapter tables of the statistical situations as small model/view
// tables: totals bold, girls' counts pink, total rows on amber, and the
// ages table's cells as a total over the girls' count.
#include "modules/statistici/situatii_statistice.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class QTableView;

class StatTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The girls' line of a two-line cell.
    static constexpr int BelowRole = Qt::UserRole + 1;

    explicit StatTableModel(Statistici::Table table, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    const Statistici::Table &table() const { return m_table; }

private:
    const Statistici::Cell *cell(const QModelIndex &index) const;
    Statistici::Table m_table;
};

// Paints a cell's total with its girls' count below, smaller and pink.
class StatPairDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A read-only table of the drawn chapter, as tall as its rows; the wide kinds
// scroll sideways.
QTableView *statTableView(const Statistici::Table &table, QWidget *parent = nullptr);
