// The menu screens' list view (see the header).
#include "modules/cantina/screens/cantina_meniu_lista.h"

#include "modules/cantina/screens/cantina_common.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace Cantina {

namespace {

// The side of the square button at a row's right end, and the width kept at its left for the tick
// box or icon.
constexpr int kButton = 36;
constexpr int kLead = 40;

// Paints and measures rows from the RowLook that the view's function returns, so it holds no row
// data and the model needs no special roles for it. The view is its parent, which keeps m_view
// valid for the delegate's life.
class Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(RowList *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {}

    // The height depends on the subtitle: with a 16 pixel font line, a row is 40 pixels with a
    // title alone and 54 with both lines. paint relies on these margins. The width is a nominal
    // value.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const int line = QFontMetrics(o.font).height();
        const bool two = !m_view->look()(i.row()).subtitle.isEmpty();
        return {300, two ? line * 2 + 22 : line + 24};
    }

    // Draws the background and the left mark, then works inwards from the right: button, trailing
    // text, and the title in what remains. The painter is shared between rows, hence the save and
    // restore around it all.
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        const RowLook look = m_view->look()(i.row());
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = o.rect;
        if (look.tint.isValid())
            p->fillRect(r, look.tint);
        if (o.state & QStyle::State_MouseOver)
            p->fillRect(r, QColor(0, 0, 0, 10));
        if (o.state & QStyle::State_HasFocus) {
            p->setPen(QPen(AppTheme::primary, 1.5));
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(r).adjusted(1, 1, -1.5, -1.5));
        }
        const QRect lead(r.left() + 8, r.top(), kLead - 8, r.height());
        // The optional decides whether there is a box, its value whether the box is ticked. A row
        // with a box shows no icon, as both would use the same place.
        if (look.checked) {
            QStyleOptionButton box;
            box.rect = QRect(lead.left() + (lead.width() - 18) / 2, r.center().y() - 9, 18, 18);
            box.state = QStyle::State_Enabled | (*look.checked ? QStyle::State_On : QStyle::State_Off);
            m_view->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, m_view);
        } else if (!look.icon.isEmpty()) {
            Icons::icon(look.icon, look.iconColor, 22).paint(p, QRect(lead.left(), r.center().y() - 11, 24, 22));
        }
        // right is the edge still free. In a row 400 pixels wide it starts at 393; a button moves
        // it to 353, and a trailing text 50 wide then moves it to 289.
        int right = r.right() - 6;
        if (!look.button.isEmpty()) {
            const QRect b = m_view->buttonRect(r);
            Icons::icon(look.button, look.buttonColor, 20).paint(p, b.adjusted(8, 8, -8, -8));
            right = b.left() - 6;
        }
        QFont bold = o.font;
        bold.setBold(true);
        if (!look.trailing.isEmpty()) {
            const QFont f = look.trailingBold ? bold : o.font;
            const int w = QFontMetrics(f).horizontalAdvance(look.trailing);
            p->setFont(f);
            p->setPen(AppTheme::text);
            p->drawText(QRect(right - w, r.top(), w, r.height()), Qt::AlignRight | Qt::AlignVCenter, look.trailing);
            right -= w + 14;
        }
        const int left = r.left() + kLead + 6;
        // The title starts at 46 in a row beginning at 0, so the case above leaves 243 pixels. The
        // floor of 20 keeps the width positive when the trailing text takes the whole row.
        const int width = std::max(20, right - left);
        QFont title = o.font;
        title.setWeight(look.titleBold ? QFont::DemiBold : QFont::Normal);
        // Measured with the weight that is drawn: a demi-bold title is wider, and the normal
        // font's metrics would cut it too late.
        const QFontMetrics tfm(title);
        p->setFont(title);
        p->setPen(AppTheme::text);
        if (look.subtitle.isEmpty()) {
            p->drawText(QRect(left, r.top(), width, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        tfm.elidedText(look.title, Qt::ElideRight, width));
        } else {
            const int line = QFontMetrics(o.font).height();
            // With a 16 pixel line the title takes 9 to 25 and the subtitle 28 to 44 of the 54
            // that sizeHint gives.
            p->drawText(QRect(left, r.top() + 9, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                        tfm.elidedText(look.title, Qt::ElideRight, width));
            p->setFont(o.font);
            p->setPen(AppTheme::grey);
            p->drawText(QRect(left, r.top() + 12 + line, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(o.font).elidedText(look.subtitle, Qt::ElideRight, width));
        }
        p->setPen(QPen(AppTheme::divider, 1));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->restore();
    }

private:
    RowList *m_view;
};

// drawArc counts in sixteenths of a degree, and a negative span runs clockwise: from 200 degrees
// over 310, which leaves a gap at the lower left. A name not handled here draws nothing.
void draw(QPainter &p, const QString &n)
{
    if (n == QLatin1String("cantinaHistory")) {
        // A clock face with the arrow of time going back.
        p.drawArc(QRectF(3, 3, 18, 18), 200 * 16, -310 * 16);
        p.drawPolyline(QPolygonF({{2, 8}, {4, 12}, {8, 10}}));
        p.drawPolyline(QPolygonF({{12, 7}, {12, 12}, {15.5, 14}}));
    }
}

} // namespace

void addMeniuIcons()
{
    Icons::add(QStringLiteral("cantinaHistory"),
               [](QPainter &p, const QColor &) { draw(p, QStringLiteral("cantinaHistory")); });
}

// The button is a child of the screen but in no layout, so the screen must call placeFloating to
// position it. The shortcut is set after the text on purpose: a later setText would replace Ctrl+N
// with whatever the new text defines.
QPushButton *floatingButton(QWidget *screen, const QString &text, const QString &objectName, const QString &tooltip)
{
    auto *b = new QPushButton(Icons::icon(QStringLiteral("cantinaAdd"), Qt::white, 20), text, screen);
    b->setObjectName(objectName);
    b->setMinimumHeight(44);
    b->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    b->setToolTip(tooltip);
    return b;
}

// To be called after each resize of the screen and each change of the text. A natural width of 100
// becomes 130, one of 150 becomes 166; on an 800 by 600 screen the latter sits at 610, 536.
// raise() keeps it above widgets added later.
void placeFloating(QWidget *screen, QPushButton *button)
{
    button->adjustSize();
    button->resize(qMax(button->width() + 16, 130), 44);
    button->move(screen->width() - button->width() - 24, screen->height() - button->height() - 20);
    button->raise();
}

// look is called for rows during layout, painting and mouse handling, so it must be a valid
// function and quick to run.
RowList::RowList(std::function<RowLook(int)> look, QWidget *parent)
    : QListView(parent)
    , m_look(std::move(look))
{
    // setItemDelegate does not take ownership; the parent given to the delegate is what frees it.
    setItemDelegate(new Delegate(this));
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    AppTheme::setRole(this, "transparent");
}

// The one place that fixes the button's position: paint, the click and the tooltip all use it, so
// what is drawn is what reacts. For a row 400 by 40 at the origin it is the square from 359, 2.
QRect RowList::buttonRect(const QRect &row) const
{
    return QRect(row.right() - kButton - 4, row.top() + (row.height() - kButton) / 2, kButton, kButton);
}

void RowList::mouseReleaseEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->pos());
    if (e->button() != Qt::LeftButton || !i.isValid()) {
        QListView::mouseReleaseEvent(e);
        return;
    }
    // The clicked row becomes current before the signal, so the keyboard carries on from it. The
    // row number is copied and the look read first, as a handler may change the model.
    setCurrentIndex(i);
    const int row = i.row();
    // A row whose look names no button counts as a row click over its full width.
    if (!m_look(row).button.isEmpty() && buttonRect(visualRect(i)).contains(e->pos()))
        Q_EMIT buttonClicked(row);
    else
        Q_EMIT rowClicked(row);
}

// A double click is two clicks, each counted (a tick toggled twice): the
// view's own double-click handling would add an activation on top.
void RowList::mouseDoubleClickEvent(QMouseEvent *e) { e->accept(); }

// Space, Return, Enter and Delete on a current row become keyOnRow, with Enter reported as Return.
// Arrows and other keys, or any key with no current row, keep the list view's own handling.
void RowList::keyPressEvent(QKeyEvent *e)
{
    const QModelIndex i = currentIndex();
    const int key = e->key();
    if (i.isValid() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete)) {
        Q_EMIT keyOnRow(i.row(), key == Qt::Key_Enter ? int(Qt::Key_Return) : key);
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}

// Gives the button a tooltip of its own. The event is answered here even when the pointer is
// elsewhere in the row: an old tip is hidden and the view's standard tooltip handling does not
// run.
bool RowList::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *h = static_cast<QHelpEvent *>(e);
        const QModelIndex i = indexAt(h->pos());
        if (i.isValid()) {
            const RowLook look = m_look(i.row());
            if (!look.buttonTip.isEmpty() && buttonRect(visualRect(i)).contains(h->pos())) {
                QToolTip::showText(h->globalPos(), look.buttonTip, viewport());
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QListView::viewportEvent(e);
}

} // namespace Cantina
