// The library screens' shared pieces (see the header).
#include "modules/biblioteca/screens/biblio_common.h"

#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QCoroSignal>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace Biblio {

// The page is filed under the one hub route, so library callers give just a key and its arguments.
// The widget that comes back is what whenEnded takes as its `page`; both calls go to the same
// Router instance.
QWidget *push(const QString &key, QVariantMap extra)
{
    return Router::instance()->pushScreen(hubRoute, key, std::move(extra));
}

void whenEnded(QWidget *page, QObject *receiver, std::function<void()> fn)
{
    Router::instance()->whenEnded(page, receiver, std::move(fn));
}

// Registers each drawing under a "bib" name that the rest of the library uses to ask for it, so
// this has to run before the first such icon is wanted; searchRow, for one, asks for "bibSearch".
// The shapes are laid out on a grid of about 24 by 24 units. The painters ignore the colour
// argument and set no pen or brush themselves, so the stroke is whatever the painter arrives with.
void addIcons()
{
    using Icons::line;
    using Icons::poly;
    Icons::add(QStringLiteral("bibBook"), [](QPainter &p, const QColor &) {
        poly(p, {{12, 6}, {7, 4}, {2, 5}, {2, 19}, {7, 18}, {12, 20}, {17, 18}, {22, 19}, {22, 5}, {17, 4}, {12, 6}});
        line(p, 12, 6, 12, 20);
    });
    Icons::add(QStringLiteral("bibAudio"), [](QPainter &p, const QColor &) {
        poly(p, {{9, 18}, {9, 5}, {19, 3}, {19, 16}});
        p.drawEllipse(QRectF(4, 15, 5, 5));
        p.drawEllipse(QRectF(14, 13, 5, 5));
    });
    Icons::add(QStringLiteral("bibFilm"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 5, 18, 14));
        line(p, 7, 5, 7, 19);
        line(p, 17, 5, 17, 19);
        line(p, 3, 12, 21, 12);
    });
    Icons::add(QStringLiteral("bibArticle"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(4, 3, 16, 18));
        line(p, 7, 8, 17, 8);
        line(p, 7, 12, 17, 12);
        line(p, 7, 16, 13, 16);
    });
    Icons::add(QStringLiteral("bibArrows"), [](QPainter &p, const QColor &) {
        poly(p, {{3, 8}, {19, 8}});
        poly(p, {{15, 4}, {19, 8}, {15, 12}});
        poly(p, {{21, 16}, {5, 16}});
        poly(p, {{9, 12}, {5, 16}, {9, 20}});
    });
    Icons::add(QStringLiteral("bibPeople"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(5, 4, 6, 6));
        p.drawEllipse(QRectF(14, 5, 5, 5));
        QPainterPath q;
        q.moveTo(2, 20);
        q.cubicTo(2, 12, 14, 12, 14, 20);
        p.drawPath(q);
        QPainterPath r;
        r.moveTo(14, 13);
        r.cubicTo(19, 12, 22, 15, 22, 19);
        p.drawPath(r);
    });
    Icons::add(QStringLiteral("bibBox"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 4, 18, 5));
        poly(p, {{5, 9}, {5, 20}, {19, 20}, {19, 9}});
        line(p, 10, 13, 14, 13);
    });
    Icons::add(QStringLiteral("bibPin"), [](QPainter &p, const QColor &) {
        QPainterPath q;
        q.moveTo(12, 21);
        q.cubicTo(5, 13, 5, 10, 5, 9);
        // The arc's box is centred on (12, 9) with radius 7. Starting at 180 degrees puts it at
        // (5, 9), where the first curve ended, and the negative sweep runs clockwise over the top
        // to (19, 9), where the last curve picks up. Changing the box without the curves opens a
        // gap or adds a stray line.
        q.arcTo(QRectF(5, 2, 14, 14), 180, -180);
        q.cubicTo(19, 10, 19, 13, 12, 21);
        p.drawPath(q);
        p.drawEllipse(QRectF(10, 7, 4, 4));
    });
    Icons::add(QStringLiteral("bibQr"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 3, 7, 7));
        p.drawRect(QRectF(14, 3, 7, 7));
        p.drawRect(QRectF(3, 14, 7, 7));
        p.drawRect(QRectF(14, 14, 3, 3));
        p.drawRect(QRectF(18, 18, 3, 3));
    });
    Icons::add(QStringLiteral("bibGear"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(9, 9, 6, 6));
        for (int i = 0; i < 8; ++i) {
            // Each tooth is turned from a fresh state, otherwise the translations and angles would
            // add up from one turn to the next. The tooth reaches from radius 6, the edge of the
            // outer circle, to 9.5; at i = 2 the angle is 90 degrees and its tip lands at (21.5,
            // 12).
            p.save();
            p.translate(12, 12);
            p.rotate(i * 45);
            line(p, 0, -6, 0, -9.5);
            p.restore();
        }
        p.drawEllipse(QRectF(6, 6, 12, 12));
    });
    Icons::add(QStringLiteral("bibAccount"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.drawEllipse(QRectF(9, 6, 6, 6));
        QPainterPath q;
        q.moveTo(6, 19);
        q.cubicTo(7, 14, 17, 14, 18, 19);
        p.drawPath(q);
    });
    Icons::add(QStringLiteral("bibChart"), [](QPainter &p, const QColor &) {
        line(p, 3, 21, 21, 21);
        p.drawRect(QRectF(5, 12, 3, 8));
        p.drawRect(QRectF(11, 7, 3, 13));
        p.drawRect(QRectF(17, 3, 3, 17));
    });
    Icons::add(QStringLiteral("bibTree"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 3, 6, 5));
        p.drawRect(QRectF(15, 10, 6, 5));
        p.drawRect(QRectF(15, 17, 6, 5));
        // The trunk leaves the bottom of the top box and turns at 19.5, the middle of the lowest
        // box (17 + 5 / 2); the branch below sits at 12.5, the middle of the second one. Moving a
        // box means moving its line too.
        poly(p, {{6, 8}, {6, 19.5}, {15, 19.5}});
        line(p, 6, 12.5, 15, 12.5);
    });
    Icons::add(QStringLiteral("bibBarcode"), [](QPainter &p, const QColor &) {
        for (qreal x : {3.0, 6.0, 10.0, 12.0, 16.0, 20.0})
            line(p, x, 5, x, 19);
    });
    Icons::add(QStringLiteral("bibCopy"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(8, 8, 12, 13));
        poly(p, {{5, 16}, {4, 16}, {4, 3}, {16, 3}, {16, 4}});
    });
    Icons::add(QStringLiteral("bibCloud"), [](QPainter &p, const QColor &) {
        QPainterPath q;
        q.moveTo(7, 19);
        q.cubicTo(1, 19, 1, 11, 7, 11);
        q.cubicTo(8, 4, 18, 4, 18, 11);
        q.cubicTo(23, 11, 23, 19, 17, 19);
        p.drawPath(q);
        line(p, 12, 12, 12, 19);
        poly(p, {{9, 15}, {12, 12}, {15, 15}});
    });
    Icons::add(QStringLiteral("bibFile"), [](QPainter &p, const QColor &) {
        poly(p, {{14, 3}, {5, 3}, {5, 21}, {19, 21}, {19, 8}, {14, 3}, {14, 8}, {19, 8}});
    });
    Icons::add(QStringLiteral("bibSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(4, 4, 11, 11));
        line(p, 13.5, 13.5, 20, 20);
    });
    Icons::add(QStringLiteral("bibPlus"), [](QPainter &p, const QColor &) { Icons::drawPlus(p); });
    Icons::add(QStringLiteral("bibPencil"), [](QPainter &p, const QColor &) { Icons::drawPencil(p); });
    Icons::add(QStringLiteral("bibBin"), [](QPainter &p, const QColor &) { Icons::drawBin(p); });
    Icons::add(QStringLiteral("bibRefresh"), [](QPainter &p, const QColor &) {
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // This one runs from 30 to 330 degrees and leaves a 60 degree gap on the right; its start,
        // near (19, 8), is the corner of the arrowhead drawn next.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
        poly(p, {{19, 3}, {19, 8}, {14, 8}});
    });
    Icons::add(QStringLiteral("bibClose"), [](QPainter &p, const QColor &) {
        line(p, 6, 6, 18, 18);
        line(p, 18, 6, 6, 18);
    });
    Icons::add(QStringLiteral("bibSave"), [](QPainter &p, const QColor &) {
        poly(p, {{4, 4}, {4, 20}, {20, 20}, {20, 8}, {16, 4}, {4, 4}});
        p.drawRect(QRectF(8, 4, 7, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
    });
    Icons::add(QStringLiteral("bibBell"), [](QPainter &p, const QColor &) {
        QPainterPath q;
        q.moveTo(5, 17);
        q.lineTo(19, 17);
        q.cubicTo(17, 15, 17, 13, 17, 10);
        q.cubicTo(17, 4, 7, 4, 7, 10);
        q.cubicTo(7, 13, 7, 15, 5, 17);
        p.drawPath(q);
        line(p, 10, 20, 14, 20);
        p.drawArc(QRectF(1, 5, 5, 8), 100 * 16, 160 * 16);
        p.drawArc(QRectF(18, 5, 5, 8), -80 * 16, 160 * 16);
    });
    Icons::add(QStringLiteral("bibBookmark"), [](QPainter &p, const QColor &) {
        poly(p, {{6, 3}, {18, 3}, {18, 21}, {12, 16}, {6, 21}, {6, 3}});
    });
    Icons::add(QStringLiteral("bibPersonAdd"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(5, 4, 7, 7));
        QPainterPath q;
        q.moveTo(2, 20);
        q.cubicTo(2, 13, 15, 13, 15, 20);
        p.drawPath(q);
        line(p, 19, 7, 19, 13);
        line(p, 16, 10, 22, 10);
    });
    Icons::add(QStringLiteral("bibBadge"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 6, 18, 14));
        p.drawRect(QRectF(9, 3, 6, 4));
        p.drawEllipse(QRectF(6, 10, 4, 4));
        line(p, 12, 11, 18, 11);
        line(p, 12, 15, 18, 15);
    });
}

// Two endings are funnelled into one signal, because a coroutine can wait on just one here. A
// QCoro task starts running at the call, so the dialog is already open when the caller gets the
// task back.
QCoro::Task<int> awaitDialog(QDialog *dialog)
{
    // The waiter lives in the coroutine's frame and is the context of both connections. Once the
    // result is returned it is destroyed and the connections go with it, so the `destroyed` that
    // follows a normal close of a self-deleting dialog finds nobody listening.
    auto waiter = std::make_unique<DialogWaiter>();
    DialogWaiter *w = waiter.get();
    QObject::connect(dialog, &QDialog::finished, w, &DialogWaiter::done);
    // Covers a dialog deleted while still open, for instance along with its parent, which emits no
    // `finished`; without this the coroutine would never resume. -1 differs from Accepted (1) and
    // Rejected (0), and after it the dialog pointer must not be used.
    QObject::connect(dialog, &QObject::destroyed, w, [w] { Q_EMIT w->done(-1); });
    dialog->open();
    dialog->activateWindow();
    const int result = co_await qCoro(w, &DialogWaiter::done);
    co_return result;
}

QDialog *makeDialog(QWidget *parent, const QString &objectName, const QString &title, int minWidth)
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(parent, objectName, title, l, minWidth, 10);
    // The dialog deletes itself after closing, so callers must neither delete it then nor keep the
    // pointer for later.
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

QLabel *dialogError(const QString &objectName)
{
    auto *l = new Label;
    l->setObjectName(objectName);
    // Messages are shown literally, so a server text holding angle brackets is not rendered as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    AppTheme::setRole(l, "errorState");
    // Starts hidden; whoever sets a text must also show the label.
    l->hide();
    return l;
}

// The parent must not be null: the filter is installed on it and place() measures it. The object
// name also goes into the style sheet as an id selector, so it has to be a plain identifier. The
// 24px radius is half the 48px minimum height, which gives the round ends.
FloatingButton::FloatingButton(const QString &icon, const QString &text, const QString &objectName, QWidget *parent)
    : QPushButton(text, parent)
    , m_icon(icon)
{
    setObjectName(objectName);
    setIcon(Icons::icon(icon, Qt::white, 22));
    setIconSize(QSize(22, 22));
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton#%1 { border-radius: 24px; min-height: 48px; padding: 0 22px; "
                                 "font-size: 12pt; }")
                      .arg(objectName));
    m_spinner = new Spinner(18, Qt::white, this);
    m_spinner->hide();
    // The button sits in no layout, so watching the parent's events is how it keeps to its corner.
    parent->installEventFilter(this);
    place();
}

void FloatingButton::setBusy(bool busy)
{
    // Disabling the button is what stops a second click while the work runs. The spinner takes the
    // icon's place at the left, centred by the current height: at 48 pixels it sits 15 from the
    // top.
    setEnabled(!busy);
    setIcon(busy ? QIcon() : Icons::icon(m_icon, Qt::white, 22));
    m_spinner->setVisible(busy);
    m_spinner->move(18, (height() - 18) / 2);
}

bool FloatingButton::eventFilter(QObject *o, QEvent *e)
{
    if (o == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        place();
    // The event is only observed and passes on, so the parent still handles its own resize and
    // show.
    return QPushButton::eventFilter(o, e);
}

void FloatingButton::place()
{
    QWidget *p = parentWidget();
    // Short labels still get 140 by 48 pixels, longer ones widen the button to the left since the
    // right margin is fixed. In an 800 by 600 parent the smallest button lands at (636, 532).
    const QSize s = sizeHint().expandedTo(QSize(140, 48));
    resize(s);
    move(p->width() - s.width() - 24, p->height() - s.height() - 20);
    // Raised at every placement, so that siblings created after the button do not cover it.
    raise();
}

Page makePage(AppContext &ctx, QWidget *screen, const QString &objectName, const QString &title)
{
    screen->setObjectName(objectName);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    screen->setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(screen, "screenBackground");
    auto *outer = Layouts::vbox(screen, {0, 0, 0, 0}, 0);
    auto *bar = new VelatroAppBar(ctx, title);
    outer->addWidget(bar);
    auto *message = new MessageBar;
    message->setObjectName(QStringLiteral("bibMessage"));
    // Created without a parent; addLayout below hands it to the outer layout. The message bar is
    // its first item, so content a screen adds later comes underneath. The pointers in the
    // returned Page belong to the screen's widget tree and are valid no longer than it.
    auto *body = Layouts::vbox(nullptr, {16, 8, 16, 0}, 8);
    body->addWidget(message);
    outer->addLayout(body, 1);
    return {bar, message, body};
}

// `go` is written unconditionally and must point to a real variable. The field and the button have
// no parent of their own until `into` belongs to a widget's layout.
QLineEdit *searchRow(QVBoxLayout *into, const QString &name, const QString &hint, QPushButton **go)
{
    auto *row = new QHBoxLayout;
    auto *field = new QLineEdit;
    field->setObjectName(name + QStringLiteral("Search"));
    field->setPlaceholderText(hint);
    field->addAction(Icons::icon(QStringLiteral("bibSearch"), AppTheme::grey, 18), QLineEdit::LeadingPosition);
    row->addWidget(field, 1);
    *go = new QPushButton(QStringLiteral("→"));
    (*go)->setObjectName(name + QStringLiteral("Go"));
    (*go)->setToolTip(QStringLiteral("Caută"));
    (*go)->setDefault(true);
    (*go)->setStyleSheet(
        QStringLiteral("QPushButton#%1 { min-width: 40px; max-width: 40px; padding: 0 8px; }").arg((*go)->objectName()));
    row->addWidget(*go);
    into->addLayout(row);
    return field;
}

QToolButton *iconButton(const QString &icon, const QColor &color, const QString &tooltip, const QString &objectName)
{
    auto *b = new QToolButton;
    b->setObjectName(objectName);
    b->setIcon(Icons::icon(icon, color, 20));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // Lets the button take focus by click as well as by Tab, where a tool button by default takes
    // it by Tab alone. It is returned without a parent, so the caller has to place it in a layout
    // or otherwise own it.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace Biblio
