#include "ui/widgets/search_index_sizes.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QTimer>

namespace {
// Past this many texts the memo starts again (a long session of searches).
constexpr qsizetype kMost = 200000;
// How long one idle turn measures ahead.
constexpr qint64 kAheadTurnNs = 2000000;
} // namespace

SizeHintMemo::SizeHintMemo(QAbstractItemView *view)
    : QStyledItemDelegate(view)
{
    view->setItemDelegate(this);
    view->installEventFilter(this);
}

QSize SizeHintMemo::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    if (option.font != m_font) {
        m_sizes.clear();
        m_font = option.font;
    }
    const QVariant font = index.data(Qt::FontRole);
    // A cell's width counts only where the text may wrap in it (a valid
    // rectangle); an invalid one is kept apart from every valid width.
    const int w = option.rect.width();
    Key k{index.column(),
          displayText(index.data(Qt::DisplayRole), option.locale),
          font.isValid(),
          font.isValid() ? font.value<QFont>() : QFont(),
          option.rect.isValid() ? w : -2 - qAbs(w),
          int(option.features)};
    if (const auto it = m_sizes.constFind(k); it != m_sizes.cend())
        return *it;
    if (m_sizes.size() >= kMost)
        m_sizes.clear();
    const QSize s = QStyledItemDelegate::sizeHint(option, index);
    m_sizes.insert(std::move(k), s);
    return s;
}

void SizeHintMemo::measureAhead()
{
    auto *view = dynamic_cast<MeasuredTable *>(parent());
    // A fit that reads every row, or only those in view, leaves nothing to read ahead.
    const int window = view ? view->horizontalHeader()->resizeContentsPrecision() : 0;
    if (window <= 0)
        return;
    if (!m_ahead) {
        m_ahead = new QTimer(this);
        m_ahead->setInterval(0);
        connect(m_ahead, &QTimer::timeout, this, &SizeHintMemo::measureSome);
    }
    m_aheadAt = 0;
    m_aheadRows = 3 * window;
    // Not before the rows just shown are painted: it starts on the viewport's next paint.
    m_ahead->stop();
    if (!m_aheadArmed) {
        m_aheadArmed = true;
        view->viewport()->installEventFilter(this);
    }
}

void SizeHintMemo::measureSome()
{
    auto *view = dynamic_cast<MeasuredTable *>(parent());
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    const int last = model ? qMin(m_aheadRows, model->rowCount()) : 0;
    if (m_aheadAt >= last || !view->isVisible()) {
        m_ahead->stop();
        return;
    }
    // The options the fit of a column measures with: the view's own, no cell's rectangle.
    const QStyleOptionViewItem option = view->itemOption();
    const int columns = model->columnCount();
    QElapsedTimer turn;
    turn.start();
    while (m_aheadAt < last && turn.nsecsElapsed() < kAheadTurnNs) {
        for (int c = 0; c < columns; ++c)
            if (!view->isColumnHidden(c) && view->itemDelegateForIndex(model->index(m_aheadAt, c)) == this)
                sizeHint(option, model->index(m_aheadAt, c));
        ++m_aheadAt;
    }
}

bool SizeHintMemo::eventFilter(QObject *o, QEvent *e)
{
    if (m_aheadArmed && e->type() == QEvent::Paint) {
        auto *view = dynamic_cast<MeasuredTable *>(parent());
        if (view && o == view->viewport()) {
            m_aheadArmed = false;
            o->removeEventFilter(this);
            // Once the paint is over: the filter sees it before it is done.
            QMetaObject::invokeMethod(m_ahead, qOverload<>(&QTimer::start), Qt::QueuedConnection);
            return false;
        }
    }
    // The view's own events are only looked at: the base filter is for editors.
    if (o != parent())
        return QStyledItemDelegate::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LocaleChange:
    case QEvent::Polish:
        m_sizes.clear();
        break;
    default:
        break;
    }
    return false;
}
