// The library's painted card list.
#include "modules/biblioteca/screens/biblio_card_list.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

// The reset makes attached views drop their current row and selection, and references obtained
// from card() are no longer valid afterwards.
void BiblioCardModel::setCards(QList<BiblioCard> cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

// A valid parent means a row of the list, and rows have no children.
int BiblioCardModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_cards.size()); }

QVariant BiblioCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const BiblioCard &c = m_cards.at(index.row());
    if (role == Qt::DisplayRole)
        return c.title;
    // Gives the title and subtitle in full, because painting cuts both off with an ellipsis when
    // the card is narrow.
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return c.title + u'\n' + c.subtitle;
    return {};
}

BiblioCardDelegate::BiblioCardDelegate(BiblioCardModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{}

// The one source of the buttons' geometry: painting, clicks, tooltips and
// BiblioCardList::buttonRect use it, so they cannot drift apart. Buttons are laid from the right
// edge, 32 wide with gaps of 4. In a card from x 0 to 299 with three buttons, the last covers 256
// to 287 and the first 184 to 215.
QRect BiblioCardDelegate::buttonRect(const QRect &row, int i, int n)
{
    const int size = 32;
    const int right = row.right() - 12 - (n - 1 - i) * (size + 4);
    return {right - size + 1, row.top() + (row.height() - size) / 2, size, size};
}

void BiblioCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The card is read from m_model and not through the index, so the delegate works for a view on
    // that very model, without a proxy that reorders rows.
    const BiblioCard &c = m_model->card(index.row());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Three pixels off the top and bottom leave a gap of six between cards. The hit tests below
    // trim by the same amount and must change together with this.
    const QRect card = option.rect.adjusted(0, 3, 0, -3);
    const bool selected = option.state & QStyle::State_Selected;
    p->setPen(selected ? AppTheme::primaryLight : AppTheme::divider);
    p->setBrush(selected ? AppTheme::primaryTint : AppTheme::white);
    // Shrunk by one pixel because the outline is drawn one pixel beyond the rectangle's right and
    // bottom.
    p->drawRoundedRect(card.adjusted(0, 0, -1, -1), 8, 8);
    p->drawPixmap(card.left() + 14, card.top() + (card.height() - 24) / 2, Icons::pixmap(c.icon, c.iconColor, 24));
    const int n = int(c.buttons.size());
    const int left = card.left() + 52;
    // Text ends 8 pixels before the first button, or 12 before the card's edge when there are
    // none. For a card from 0 to 299 that is 184 - 8 - 52 = 124 with three buttons and 299 - 12 -
    // 52 = 235 without.
    const int width = (n ? buttonRect(card, 0, n).left() - 8 : card.right() - 12) - left;
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics bm(bold);
    const QFontMetrics sm(option.font);
    p->setFont(bold);
    p->setPen(AppTheme::text);
    p->drawText(QRect(left, card.top() + 8, width, bm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                bm.elidedText(c.title, Qt::ElideRight, width));
    p->setFont(option.font);
    // A card that sets no subtitle colour has an invalid QColor and gets the secondary text
    // colour.
    p->setPen(c.subtitleColor.isValid() ? c.subtitleColor : AppTheme::textSecondary);
    p->drawText(QRect(left, card.top() + 10 + bm.height(), width, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                sm.elidedText(c.subtitle, Qt::ElideRight, width));
    for (int b = 0; b < n; ++b) {
        const QRect br = buttonRect(card, b, n);
        const BiblioCard::Button &btn = c.buttons.at(b);
        p->drawPixmap(br.left() + 6, br.top() + 6, Icons::pixmap(btn.icon, btn.enabled ? btn.color : AppTheme::border, 20));
    }
    p->restore();
}

QSize BiblioCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Of the 30 extra pixels, 6 are the gap between cards, 8 lie above the title and 2 between the
    // lines; the rest is the margin below.
    return {300, QFontMetrics(option.font).height() * 2 + 30};
}

bool BiblioCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *me = static_cast<QMouseEvent *>(event);
        const QRect card = option.rect.adjusted(0, 3, 0, -3);
        const int n = int(m_model->card(index.row()).buttons.size());
        for (int b = 0; b < n; ++b) {
            if (buttonRect(card, b, n).contains(me->position().toPoint())) {
                // Sent for a disabled button as well; BiblioCardList::press does the filtering.
                Q_EMIT buttonClicked(index.row(), b);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool BiblioCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const BiblioCard &c = m_model->card(index.row());
    const QRect card = option.rect.adjusted(0, 3, 0, -3);
    // A disabled button shows its tooltip too. Away from the buttons the base class shows the
    // model's ToolTipRole.
    for (int b = 0; b < c.buttons.size(); ++b) {
        if (buttonRect(card, b, int(c.buttons.size())).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), c.buttons.at(b).tooltip, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

BiblioCardList::BiblioCardList(const QString &objectName, bool fitContents, QWidget *parent)
    : QListView(parent)
    , m_model(new BiblioCardModel(this))
    , m_fit(fitContents)
{
    setObjectName(objectName);
    setModel(m_model);
    auto *d = new BiblioCardDelegate(m_model, this);
    setItemDelegate(d);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    AppTheme::setRole(this, "transparent");
    if (m_fit) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Clicks pass through press, so mouse and keyboard share the same checks.
    connect(d, &BiblioCardDelegate::buttonClicked, this, &BiblioCardList::press);
}

void BiblioCardList::setCards(QList<BiblioCard> cards)
{
    m_model->setCards(std::move(cards));
    if (m_fit) {
        // Must follow the model's update, as it measures row 0 and counts the new rows: 5 rows of
        // 62 give 314. An empty list shrinks to nothing.
        const int h = m_model->rowCount() ? sizeHintForRow(0) * m_model->rowCount() + 4 : 0;
        setFixedHeight(h);
    }
}

// Ignores a row or button that does not exist and a disabled button, so callers need not check
// first.
void BiblioCardList::press(int row, int button)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const BiblioCard &c = m_model->card(row);
    if (button < 0 || button >= c.buttons.size() || !c.buttons.at(button).enabled)
        return;
    Q_EMIT buttonClicked(row, button);
}

// In the viewport's coordinates; the row must exist, since card() does not check it.
QRect BiblioCardList::buttonRect(int row, int button) const
{
    const QRect r = visualRect(m_model->index(row, 0)).adjusted(0, 3, 0, -3);
    return BiblioCardDelegate::buttonRect(r, button, int(m_model->card(row).buttons.size()));
}

void BiblioCardList::keyPressEvent(QKeyEvent *e)
{
    const int row = currentIndex().row();
    if (row >= 0 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        press(row, 0);
        return;
    }
    if (row >= 0 && e->key() == Qt::Key_Delete) {
        // A card without buttons gives -1 here, which press ignores.
        press(row, int(m_model->card(row).buttons.size()) - 1);
        return;
    }
    QListView::keyPressEvent(e);
}
