// The shared rows, fields and icons of the canteen's lists (see the header).
#include "modules/cantina/screens/cantina_randuri.h"

#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Cantina {

// Registers the line icons that the canteen's lists ask for by name and builds the widgets they
// share: rows, fields, dialog parts and a busy button. The icon painters set no colour themselves
// and draw with the pen the painter already has. The building functions mostly return a new widget
// without a parent, which gets its owner when the caller puts it in a layout. Rand turns mouse and
// key events into one clicked signal, and setActive() decides whether it is sent.
void addNomenclatorIcons()
{
    using Icons::line;
    Icons::add(QStringLiteral("cantinaEdit"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({{4, 20}, {5, 15}, {16, 4}, {20, 8}, {9, 19}}));
        line(p, 14, 6, 18, 10);
    });
    Icons::add(QStringLiteral("cantinaDelete"), [](QPainter &p, const QColor &) {
        line(p, 4, 6, 20, 6);
        line(p, 9, 6, 9, 3);
        line(p, 9, 3, 15, 3);
        line(p, 15, 3, 15, 6);
        p.drawPolygon(QPolygonF({{6, 6}, {7, 21}, {17, 21}, {18, 6}}));
        line(p, 10, 10, 10, 17);
        line(p, 14, 10, 14, 17);
    });
    Icons::add(QStringLiteral("cantinaAdd"), [](QPainter &p, const QColor &) {
        line(p, 12, 4, 12, 20);
        line(p, 4, 12, 20, 12);
    });
    Icons::add(QStringLiteral("cantinaTag"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({{3, 3}, {12, 3}, {21, 12}, {12, 21}, {3, 12}}));
        p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
    });
    Icons::add(QStringLiteral("cantinaFood"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({{3, 10}, {21, 10}, {19, 21}, {5, 21}}));
        // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is half a circle. From 0 it
        // runs from (20, 9) over the top at (12, 3) to (4, 9), a dome above the bowl.
        p.drawArc(QRectF(4, 3, 16, 12), 0, 180 * 16);
    });
    Icons::add(QStringLiteral("cantinaPersonAdd"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(5, 3, 8, 8));
        // Only the upper half is drawn, from y 13 to 20, though the rectangle reaches down to 27.
        p.drawArc(QRectF(2, 13, 14, 14), 0, 180 * 16);
        line(p, 19, 8, 19, 16);
        line(p, 15, 12, 23, 12);
    });
    Icons::add(QStringLiteral("cantinaDropDown"), [](QPainter &p, const QColor &) {
        // A polyline stays open, where drawPolygon() would join the last point to the first and
        // make a triangle.
        p.drawPolyline(QPolygonF({{6, 9}, {12, 15}, {18, 9}}));
    });
}

// The focus policy and cursor set here match the initial m_active of true; setActive() later
// changes all three together.
Rand::Rand(const QString &icon, const QColor &iconColor, const QString &title, const QString &subtitle, QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    m_row = Layouts::hbox(this, {8, 6, 8, 6}, 12);
    auto *ic = new Label;
    ic->setObjectName(QStringLiteral("randIcon"));
    ic->setPixmap(Icons::pixmap(icon, iconColor, 26));
    // The pixmap does not tell which colour it was drawn in, so the name is kept as a property:
    // deepPurple gives "#5e35b1".
    ic->setProperty("iconColor", iconColor.name());
    m_row->addWidget(ic);
    auto *texts = Layouts::vbox(nullptr, 1);
    m_title = plainLabel(title, QString(), QStringLiteral("randTitle"));
    AppTheme::setRole(m_title, "itemTitle");
    m_title->setWordWrap(true);
    m_subtitle = plainLabel(subtitle, QString(), QStringLiteral("randSubtitle"));
    AppTheme::setRole(m_subtitle, "secondaryText");
    m_subtitle->setWordWrap(true);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    // The stretch gives the texts the spare width, which pushes what addTrailing() appends to the
    // row's end, in the order of the calls.
    m_row->addLayout(texts, 1);
}

void Rand::addTrailing(QWidget *w) { m_row->addWidget(w); }

// The row is not disabled, only its own click, focus and hand cursor are turned off, so widgets at
// its end keep working.
void Rand::setActive(bool active)
{
    m_active = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
}

// Qt sends the release to the widget where the press began, even if the pointer has left it. The
// rect() test drops that case: on a row 400 wide, a release at x 420 does nothing. The base call
// comes after the signal, so a slot must not delete the row directly.
void Rand::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_active && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(e);
}

void Rand::keyPressEvent(QKeyEvent *e)
{
    // Key_Enter is the one on the keypad. Returning without the base call keeps the event here, as
    // QWidget's handler would pass it on to the parent.
    if (m_active && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        Q_EMIT clicked();
        return;
    }
    QFrame::keyPressEvent(e);
}

QToolButton *rowButton(const QString &icon, const QString &tooltip, const QString &objectName, bool danger)
{
    auto *b = new QToolButton;
    b->setObjectName(objectName);
    b->setIcon(Icons::icon(icon, danger ? AppTheme::error : AppTheme::textSecondary, 20));
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLineEdit *labelledField(QVBoxLayout *into, const QString &label, const QString &objectName, bool numeric)
{
    QLabel *l = plainLabel(label);
    AppTheme::setRole(l, "fieldLabel");
    auto *f = new QLineEdit;
    f->setObjectName(objectName);
    // A hint for input methods such as on-screen keyboards; it does not stop letters from being
    // typed, so callers must still check the text.
    if (numeric)
        f->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    l->setBuddy(f);
    into->addWidget(l);
    into->addWidget(f);
    return f;
}

QLineEdit *searchField(const QString &objectName, const QString &hint)
{
    auto *f = new QLineEdit;
    f->setObjectName(objectName);
    f->setPlaceholderText(hint);
    f->addAction(Icons::icon(QStringLiteral("search"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    // The clear button changes the text like typing does, so a screen connected to textChanged
    // searches again.
    f->setClearButtonEnabled(true);
    return f;
}

QProgressBar *thinProgress(const QString &objectName)
{
    auto *p = new QProgressBar;
    p->setObjectName(objectName);
    // An equal minimum and maximum of 0 makes Qt show a moving busy bar instead of a percentage.
    p->setRange(0, 0);
    p->setTextVisible(false);
    p->setFixedHeight(3);
    // Keeps its place, so the rows do not jump while a search runs.
    QSizePolicy keep = p->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    p->setSizePolicy(keep);
    p->hide();
    return p;
}

QFrame *separator()
{
    auto *line = Layouts::divider();
    return line;
}

QLabel *heading(const QString &text)
{
    QLabel *h = plainLabel(text);
    AppTheme::setRole(h, "heading");
    h->setWordWrap(true);
    return h;
}

// The layout is installed on the dialog with the title as its first item, so fields appear below
// it in the order they are added.
QVBoxLayout *formDialog(QDialog *dialog, const QString &objectName, const QString &title, int width,
                        const QString &icon, const QColor &iconColor)
{
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    Dialogs::style(dialog, width);
    auto *l = Layouts::vbox(dialog, {24, 20, 24, 16});
    l->addWidget(Dialogs::title(icon, iconColor, title));
    return l;
}

void paintRowState(QPainter *p, const QStyleOptionViewItem &o)
{
    const QRect r = o.rect;
    // Selection wins over hover, and the two shades are not added up: a row that is both gets
    // black at alpha 22, a hovered one alpha 10.
    if (o.state & (QStyle::State_Selected | QStyle::State_MouseOver))
        p->fillRect(r, QColor(0, 0, 0, (o.state & QStyle::State_Selected) ? 22 : 10));
    if (o.state & QStyle::State_HasFocus) {
        p->setPen(QPen(AppTheme::primary, 1.5));
        // The inset keeps the 1.5 wide pen inside the row. A row of 200 by 40 at the origin gets
        // its outline from 1 to 198 across and 1 to 38 down.
        p->drawRect(r.adjusted(1, 1, -2, -2));
    }
}

QLabel *emptyState(const QString &text, const QString &objectName)
{
    QLabel *empty = plainLabel(text, QString(), objectName);
    empty->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(empty, "emptyState");
    return empty;
}

// Only the cancel button is connected here. The returned button does nothing until the caller
// connects it, though as the default it already answers Enter in the dialog's fields.
QPushButton *addDialogButtons(QDialog *dialog, QVBoxLayout *into, const QString &yes, const QString &yesName)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *no = new QPushButton(QStringLiteral("Anulează"));
    AppTheme::setRole(no, "text");
    auto *ok = new QPushButton(yes);
    ok->setObjectName(yesName);
    ok->setDefault(true);
    buttons->addWidget(no);
    buttons->addWidget(ok);
    into->addLayout(buttons);
    QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

// Does not own the button, which must outlive the calls to setBusy(). The spinner is the button's
// child and is deleted with it. Its place centres it vertically at the minimum height: (38 - 16) /
// 2 = 11.
BusyButton::BusyButton(QPushButton *button, const QString &icon)
    : m_button(button)
    , m_icon(icon)
{
    m_button->setIcon(Icons::icon(icon, Qt::white, 18));
    m_button->setMinimumHeight(38);
    m_spinner = new Spinner(16, Qt::white, m_button);
    m_spinner->move(12, 11);
    m_spinner->hide();
}

// A disabled button takes no clicks, so the action cannot be started again from it while busy. The
// icon is rebuilt from m_icon, since going busy replaced it with an empty one.
void BusyButton::setBusy(bool busy)
{
    m_button->setEnabled(!busy);
    m_button->setIcon(busy ? QIcon() : Icons::icon(m_icon, Qt::white, 18));
    m_spinner->setVisible(busy);
}

} // namespace Cantina
