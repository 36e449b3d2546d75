#pragma once
// A list that shows a filtered selection of its records by resetting its
// model keeps its current and selected record as a view over a filter proxy
// would: the same record while it is still shown (the view staying where it
// was); when it goes, the next record shown before and after takes its place
// (else the one before it), selected and scrolled into view, as a view with
// single selection moves it (other views: the one before first, unselected).
#include <QList>
#include <QPointer>

class QAbstractItemView;

namespace ListFilter {

// The row of `after` that becomes current when the shown records go from
// `before` to `after` (source positions, ascending) with row `current` of
// `before` current; -1 for none. `same`: the record itself is still shown.
int keptRow(const QList<int> &before, int current, const QList<int> &after, bool nextFirst, bool *same = nullptr);

// Taken before the reset, restored after it.
class KeepCurrent {
public:
    KeepCurrent(QAbstractItemView *view, const QList<int> &before);
    void restore(const QList<int> &after);

private:
    QPointer<QAbstractItemView> m_view;
    QList<int> m_before;
    int m_current = -1;
    int m_selected = -1; // source position of the selected record, -1: none
    int m_scroll = 0;
};

} // namespace ListFilter
