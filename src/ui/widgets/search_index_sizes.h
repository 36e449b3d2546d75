#pragma once
// A table's cell sizes remembered while its search re-filters: a table
// that sizes its columns (or rows) to their contents after every key asks
// the delegate for the size of each cell it looks at, and laying out the
// same text in the same font again is most of a keystroke's work. This
// delegate paints as the standard one does and gives the same sizes, each
// measured once per text, column, font and cell width.
//
// For models whose cell size follows from those alone: no icon, check box
// or size of their own that differs between cells of the same text.
#include <QHash>
#include <QStyledItemDelegate>
#include <QTableView>

class QAbstractItemView;
class QTimer;

// A table whose cells a SizeHintMemo can measure ahead: it shows the
// options its own fits measure with. No Q_OBJECT: it reads as a QTableView.
class MeasuredTable : public QTableView {
public:
    using QTableView::QTableView;
    QStyleOptionViewItem itemOption() const
    {
        QStyleOptionViewItem o;
        initViewItemOption(&o);
        return o;
    }
};

class SizeHintMemo : public QStyledItemDelegate {
public:
    // Set on `view` as its delegate; a change of the view's font or style
    // forgets what was measured.
    explicit SizeHintMemo(QAbstractItemView *view);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // While the event loop is idle, a few milliseconds at a time, measures
    // the cells of the first rows as the columns' fit does (three times the
    // rows a fit reads), so that the next fits find their texts measured:
    // after a key, the first rows of what it leaves are among them. For a
    // MeasuredTable; starts again at each call.
    void measureAhead();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Key {
        int column;
        QString text;
        bool hasFont;
        QFont font;
        int width; // the cell's, or below -1 for a rectangle that is not valid
        int features;
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.column, k.text, k.width, k.features);
        }
    };
    void measureSome();
    mutable QHash<Key, QSize> m_sizes;
    mutable QFont m_font; // the view's, for which m_sizes hold
    QTimer *m_ahead = nullptr;
    int m_aheadAt = 0, m_aheadRows = 0;
    bool m_aheadArmed = false; // waiting for the viewport's paint
};
