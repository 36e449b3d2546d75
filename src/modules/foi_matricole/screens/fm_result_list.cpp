/*
 * Builds and paints a list of search results in which one row can be marked as chosen. Each row is
 * a standard item carrying its name as display text, and its details and chosen flag under two
 * custom roles; the delegate reads those roles and draws everything from them. The chosen mark is
 * model data, separate from the view's own selection, so a click changes nothing until the caller
 * marks a row. Changing the flag makes the model announce it, and the view repaints.
 */
#include "modules/foi_matricole/screens/fm_result_list.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QPainter>
#include <QStandardItemModel>

namespace FmRezultate {

QListView *lista(QStandardItemModel *model, const QString &objectName, QWidget *parent)
{
    auto *v = new QListView(parent);
    v->setObjectName(objectName);
    v->setModel(model);
    // A view does not own its delegate; the view as parent is what frees it.
    v->setItemDelegate(new FmRezultatDelegate(v));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setUniformItemSizes(true);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setFrameShape(QFrame::NoFrame);
    v->setStyleSheet(AppTheme::css(QStringLiteral("QListView { background: palette(base); border: 1px solid palette(mid); "
                                                  "border-radius: 6px; outline: none; }"
                                                  "QListView:focus { border: 2px solid {primary}; }")));
    return v;
}

void adauga(QStandardItemModel *model, const QString &nume, const QString &detalii)
{
    auto *item = new QStandardItem(nume);
    item->setData(detalii, DetaliiRole);
    item->setData(false, AlesRole);
    item->setToolTip(detalii);
    model->appendRow(item);
}

void marcheaza(QStandardItemModel *model, int ales)
{
    // Writes the flag on every row, so the former choice is cleared in the same pass; an index
    // outside the list leaves none chosen.
    for (int i = 0; i < model->rowCount(); ++i)
        model->item(i)->setData(i == ales, AlesRole);
}

} // namespace FmRezultate

void FmRezultatDelegate::paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    p->save();
    const QRect r = opt.rect;
    const bool ales = index.data(FmRezultate::AlesRole).toBool();
    QColor tint = AppTheme::primary;
    if (ales) {
        tint.setAlpha(30);
        p->fillRect(r, tint);
    } else if (opt.state & QStyle::State_HasFocus) {
        tint.setAlpha(14);
        p->fillRect(r, tint);
    }
    const int iconSize = 18;
    // Leaves 38 px on the right: the 18 px icon, its 10 px margin and a gap. A row 300 px wide has
    // 250 px for text, and longer text is elided.
    const QRect textRect = r.adjusted(12, 6, -(iconSize + 20), -6);
    QFont bold = opt.font;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(opt.palette.color(QPalette::Text));
    const int half = textRect.height() / 2;
    p->drawText(QRect(textRect.left(), textRect.top(), textRect.width(), half), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
    QFont small = opt.font;
    small.setPointSizeF(opt.font.pointSizeF() * 0.85);
    p->setFont(small);
    p->setPen(AppTheme::grey);
    p->drawText(QRect(textRect.left(), textRect.top() + half, textRect.width(), textRect.height() - half),
                Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(FmRezultate::DetaliiRole).toString(), Qt::ElideRight, textRect.width()));
    const QString icon = ales ? QStringLiteral("check") : QStringLiteral("fmArrow");
    const QColor c = ales ? AppTheme::success : AppTheme::grey;
    p->drawPixmap(r.right() - iconSize - 10, r.center().y() - iconSize / 2, Icons::pixmap(icon, c, iconSize));
    QColor line = AppTheme::grey;
    line.setAlpha(50);
    p->setPen(line);
    // Separates rows, so the last one gets no line.
    if (index.row() < index.model()->rowCount() - 1)
        p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

QSize FmRezultatDelegate::sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const
{
    // Two text lines plus room for the 6 px paint() leaves above and below. A font height of 17
    // gives 50, of which 38 remain for text, 19 per line.
    return {opt.rect.width(), opt.fontMetrics.height() * 2 + 16};
}
