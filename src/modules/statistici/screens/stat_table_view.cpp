/*
 * Shows a computed chapter table in a Qt table view that is read-only and never scrolls
 * vertically. statTableView() wires the parts: the model keeps its own copy of the table and
 * answers from it, and the delegate draws cells that carry a second line, which it learns of
 * through BelowRole. The order in statTableView() matters: model and delegate must be in place
 * before columns and rows are measured, and the measured rows give the fixed height. A new table
 * needs a new view, as the model has no way to change its data.
 */
#include "modules/statistici/screens/stat_table_view.h"

#include "ui/theme.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

StatTableModel::StatTableModel(Statistici::Table table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(std::move(table))
{}

int StatTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int StatTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // With 3 headers and a row of 4 cells the count is 4; headerData() then leaves the fourth
    // heading blank, and cell() gives null for the shorter rows.
    qsizetype n = m_table.headers.size();
    // A row the server sent longer than its columns still shows whole.
    for (const Statistici::Row &r : m_table.rows)
        n = qMax(n, r.cells.size());
    return int(n);
}

// Null stands for a position with no cell: an invalid index, a row past the end, or a column
// beyond a row shorter than the widest one. The pointer goes into m_table and is meant for
// immediate use.
const Statistici::Cell *StatTableModel::cell(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_table.rows.size())
        return nullptr;
    const Statistici::Row &r = m_table.rows.at(index.row());
    return index.column() < r.cells.size() ? &r.cells.at(index.column()) : nullptr;
}

QVariant StatTableModel::data(const QModelIndex &index, int role) const
{
    const Statistici::Cell *c = cell(index);
    const bool totalRow = index.isValid() && index.row() < m_table.rows.size() && m_table.rows.at(index.row()).total;
    // Answered before the check for a missing cell, so the amber band runs across a total row even
    // where the row has fewer cells than the table has columns.
    if (role == Qt::BackgroundRole)
        return totalRow ? QVariant(AppTheme::amberTint) : QVariant();
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return c->text;
    case BelowRole:
        return c->below ? QVariant(*c->below) : QVariant();
    case Qt::FontRole: {
        QFont f;
        f.setBold(c->bold);
        return f;
    }
    case Qt::ForegroundRole:
        return c->pink ? AppTheme::pink : AppTheme::text;
    case Qt::TextAlignmentRole:
        // Views expect the alignment as a plain int in the variant, hence the cast of the combined
        // flags.
        return int((c->centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StatTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns without a heading exist when a row is longer than the headers, so the section is
    // checked against the list.
    if (orientation != Qt::Horizontal || section >= m_table.headers.size())
        return {};
    const Statistici::Header &h = m_table.headers.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return h.text;
    case Qt::FontRole: {
        QFont f;
        f.setBold(h.bold);
        return f;
    }
    case Qt::ForegroundRole:
        return h.pink ? AppTheme::pink : AppTheme::text;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

// Cells without a second line go to the standard painting. For the others the style draws the
// empty cell, background included, and the two lines are written over it.
void StatPairDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant below = index.data(StatTableModel::BelowRole);
    if (!below.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Without this the style would draw the total once more, in the middle of the cell under both
    // lines.
    opt.text.clear();
    opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QRect r = option.rect.adjusted(2, 2, -2, -2);
    // The upper line gets half the height plus one pixel, the lower one the rest. For a cell 40
    // high, r is 36, the upper part 19 and the lower 17; they share one pixel row because
    // QRect::bottom() is the last row inside.
    const QRect top(r.left(), r.top(), r.width(), r.height() / 2 + 1);
    const QRect bottom(r.left(), top.bottom(), r.width(), r.height() - top.height());
    painter->save();
    QFont f = index.data(Qt::FontRole).value<QFont>();
    painter->setFont(f);
    painter->setPen(AppTheme::text);
    painter->drawText(top, Qt::AlignHCenter | Qt::AlignBottom, index.data().toString());
    QFont small = option.font;
    // The girls' line is 15% smaller than the view's font: 10 pt gives 8.5 pt.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter->setFont(small);
    painter->setPen(AppTheme::pink);
    painter->drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, below.toString());
    painter->restore();
}

QSize StatPairDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Room for two lines and 6 pixels of margin: a font 16 high gives 38. resizeRowsToContents()
    // uses this, so paint() and this height belong together.
    if (index.data(StatTableModel::BelowRole).isValid())
        s.setHeight(option.fontMetrics.height() * 2 + 6);
    return s.expandedTo(QSize(48, 0));
}

QTableView *statTableView(const Statistici::Table &table, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QStringLiteral("statTabel"));
    // The view owns neither the model nor the delegate set on it; making it their parent is what
    // frees them with it.
    auto *model = new StatTableModel(table, view);
    view->setModel(model);
    view->setItemDelegate(new StatPairDelegate(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(table.wide ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Measured with the model and delegate already set, since the sizes come from their data and
    // sizeHint(). The row heights found here are summed below.
    view->resizeColumnsToContents();
    view->resizeRowsToContents();
    QHeaderView *h = view->horizontalHeader();
    h->setDefaultAlignment(Qt::AlignCenter);
    // Wide tables keep the measured column widths and may overflow sideways; the others share out
    // the available width.
    if (table.wide)
        h->setSectionResizeMode(QHeaderView::Interactive);
    else
        h->setSectionResizeMode(QHeaderView::Stretch);
    // As tall as its rows: the page scrolls, not the table.
    int height = h->sizeHint().height() + 2 * view->frameWidth();
    for (int r = 0; r < model->rowCount(); ++r)
        height += view->rowHeight(r);
    if (table.wide) {
        // No wider than its columns; narrower cards scroll it sideways, so
        // the scroll bar's room is kept.
        height += view->horizontalScrollBar()->sizeHint().height();
        int width = 2 * view->frameWidth();
        for (int c = 0; c < model->columnCount(); ++c)
            width += view->columnWidth(c);
        view->setMaximumWidth(width);
    }
    // The vertical scroll bar is off, so a height short of this sum would hide the last rows with
    // no way to reach them.
    view->setFixedHeight(height);
    return view;
}
