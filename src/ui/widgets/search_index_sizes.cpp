#include "ui/widgets/search_index_sizes.h"

#include <QAbstractItemView>
#include <QEvent>

namespace {
// Past this many texts the memo starts again (a long session of searches).
constexpr qsizetype kMost = 200000;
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

bool SizeHintMemo::eventFilter(QObject *o, QEvent *e)
{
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
