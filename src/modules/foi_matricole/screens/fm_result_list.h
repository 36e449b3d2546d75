#pragma once
// The result rows of the sheet dialogs' searches: a name over a grey line of
// details, thin lines between rows, the chosen row tinted with a check mark
// and the others with an arrow. A list view over a standard item model.
#include <QListView>
#include <QStyledItemDelegate>

class QStandardItemModel;

namespace FmRezultate {
inline constexpr int DetaliiRole = Qt::UserRole + 1;
inline constexpr int AlesRole = Qt::UserRole + 2;

// A list view drawn with the rows above, over `model`.
QListView *lista(QStandardItemModel *model, const QString &objectName, QWidget *parent = nullptr);
// Appends one row.
void adauga(QStandardItemModel *model, const QString &nume, const QString &detalii);
// Marks row `ales` as the chosen one (-1: none).
void marcheaza(QStandardItemModel *model, int ales);
} // namespace FmRezultate

class FmRezultatDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
};
