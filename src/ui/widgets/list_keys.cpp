// The picker keys (see the header).
#include "ui/widgets/list_keys.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {
// Event filter owned by the field it watches. The list is held through a QPointer, so once it is
// destroyed the keys simply go on to the field.
class Steer : public QObject {
public:
    Steer(QLineEdit *field, QAbstractItemView *list)
        : QObject(field)
        , m_list(list)
    {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !m_list || !m_list->isVisible() || !m_list->model())
            return QObject::eventFilter(o, e);
        const auto *k = static_cast<QKeyEvent *>(e);
        const int rows = m_list->model()->rowCount(m_list->rootIndex());
        const QModelIndex current = m_list->currentIndex();
        if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && rows > 0) {
            // Without a current row the start is -1, so Down gives row 0 and Up, from -2, is
            // raised to 0 as well. At the ends the row stays put: in 5 rows, Down on row 4 remains
            // on 4.
            int r = current.isValid() ? current.row() : -1;
            r = k->key() == Qt::Key_Down ? qMin(rows - 1, r + 1) : qMax(0, r - 1);
            const QModelIndex next = m_list->model()->index(r, 0, m_list->rootIndex());
            m_list->setCurrentIndex(next);
            m_list->scrollTo(next);
            return true;
        }
        // Being current is not enough: a row that is current but not selected leaves Enter to the
        // field.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && current.isValid() && m_list->selectionModel()
            && m_list->selectionModel()->isSelected(current)) {
            Q_EMIT m_list->activated(current);
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QAbstractItemView> m_list;
};
} // namespace

namespace ListKeys {
void steer(QLineEdit *field, QAbstractItemView *list) { field->installEventFilter(new Steer(field, list)); }
} // namespace ListKeys
