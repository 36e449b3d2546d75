/*
 * Carries a view's current row, selection and scroll position over a model reset. KeepCurrent
 * notes them as records while the old rows are still in the model, and restore looks those records
 * up among the new rows, with keptRow choosing a substitute for a current record that has gone.
 * The lookups are binary searches, so both lists must be in ascending order.
 */
#include "ui/widgets/list_filter_current.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>

namespace ListFilter {

namespace {
bool holds(const QList<int> &sorted, int v) { return std::binary_search(sorted.begin(), sorted.end(), v); }
int rowOf(const QList<int> &sorted, int v)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), v);
    return it != sorted.end() && *it == v ? int(it - sorted.begin()) : -1;
}
} // namespace

int keptRow(const QList<int> &before, int current, const QList<int> &after, bool nextFirst, bool *same)
{
    if (same)
        *same = false;
    if (current < 0 || current >= before.size())
        return -1;
    const int record = before.at(current);
    // With before 2, 5, 7, 9 and record 5 current, after 2, 6, 9 puts this at 6. Going forward, 6
    // is passed over as it was not shown before, and 9 gives row 2; going back, 2 gives row 0.
    const auto at = std::lower_bound(after.begin(), after.end(), record);
    if (at != after.end() && *at == record) {
        if (same)
            *same = true;
        return int(at - after.begin());
    }
    // Gone: of the records shown before and after, the nearest on the side asked first, else on the other.
    auto next = [&]() -> int {
        for (auto it = at; it != after.end(); ++it)
            if (holds(before, *it))
                return int(it - after.begin());
        return -1;
    };
    auto previous = [&]() -> int {
        for (auto it = at; it != after.begin();) {
            --it;
            if (holds(before, *it))
                return int(it - after.begin());
        }
        return -1;
    };
    const int first = nextFirst ? next() : previous();
    return first >= 0 ? first : (nextFirst ? previous() : next());
}

KeepCurrent::KeepCurrent(QAbstractItemView *view, const QList<int> &before)
    : m_view(view)
    , m_before(before)
{
    if (!view || !view->selectionModel())
        return;
    m_current = view->currentIndex().row();
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    // Kept as a record, not a row, since the reset may give the row to another record.
    if (!selected.isEmpty() && selected.first().row() < before.size())
        m_selected = before.at(selected.first().row());
    m_scroll = view->verticalScrollBar()->value();
}

void KeepCurrent::restore(const QList<int> &after)
{
    if (!m_view || !m_view->selectionModel() || !m_view->model() || (m_current < 0 && m_selected < 0))
        return;
    const bool single = m_view->selectionMode() == QAbstractItemView::SingleSelection;
    bool same = false;
    const int row = keptRow(m_before, m_current, after, single, &same);
    const bool moved = row >= 0 && !same;
    const int selectedRow = m_selected < 0 ? -1 : rowOf(after, m_selected);
    QItemSelectionModel *sm = m_view->selectionModel();
    // Laid out now, so the view can stay where it was.
    m_view->doItemsLayout();
    const bool autoScroll = m_view->hasAutoScroll();
    // With auto scroll on, setting the current index would scroll the view and lose the old
    // position.
    m_view->setAutoScroll(false);
    // NoUpdate moves the current row alone; the selection is decided separately below.
    if (row >= 0)
        sm->setCurrentIndex(m_view->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    if (moved && single)
        sm->select(m_view->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    else if (selectedRow >= 0)
        sm->select(m_view->model()->index(selectedRow, 0), QItemSelectionModel::ClearAndSelect);
    m_view->setAutoScroll(autoScroll);
    // The scroll bar limits the value to its range, so a list that became shorter ends at its
    // bottom. This precedes scrollTo, which then starts from the old position.
    m_view->verticalScrollBar()->setValue(m_scroll);
    if (moved && autoScroll)
        m_view->scrollTo(m_view->model()->index(row, 0));
}

} // namespace ListFilter
