// The list frame keeps one column that every load rebuilds: a tab holds no
// widget state of its own between loads, so what the server answered is all
// that shows.
#include "modules/cadre/screens/diriginte/diriginte_common.h"

#include "modules/cadre/screens/cadre_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_status_load.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Diriginte {

namespace {
// Supplies the pieces the tabs are built from: icon drawings, small styled widgets, a form dialog,
// and the frame that loads a list and saves edits to it. In that frame a load stores the rows and
// then render() empties the column and lets the subclass fill it through build(), mostly with
// cards from card(). A card opens a form made by formDialog(), whose save callback hands a request
// to saveTask(). Success there starts a fresh load, so the column is redrawn from the server's
// answer and not from what was typed.
void drawLine(QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
// Draws an open line: a closed outline must repeat its first point at the end, as the triangle of
// "warning" does with {12, 3}.
void drawPoly(QPainter &p, std::initializer_list<QPointF> pts) { p.drawPolyline(QPolygonF(QList<QPointF>(pts))); }
} // namespace

// Registers the drawings under the names the tabs later ask for, such as "tick" for a complete row
// and "contactPhone" in the contact form, so a name changed here must change at its uses too. The
// coordinates stay between 2 and 22 on both axes; a new drawing should keep to the same range to
// match the others in size.
void addIcons()
{
    Icons::add(QStringLiteral("warning"), [](QPainter &p, const QColor &) {
        drawPoly(p, {{12, 3}, {22, 20}, {2, 20}, {12, 3}});
        drawLine(p, 12, 9, 12, 14);
        // Half a unit long, so it shows as the dot under the exclamation stroke.
        drawLine(p, 12, 17, 12, 17.5);
    });
    Icons::add(QStringLiteral("bell"), [](QPainter &p, const QColor &) {
        QPainterPath b;
        b.moveTo(5, 17);
        b.lineTo(6, 15);
        b.lineTo(6, 10);
        b.cubicTo(6, 5, 18, 5, 18, 10);
        b.lineTo(18, 15);
        b.lineTo(19, 17);
        b.closeSubpath();
        p.drawPath(b);
        drawLine(p, 10, 20, 14, 20);
        drawLine(p, 3, 8, 4, 6);
        drawLine(p, 21, 8, 20, 6);
    });
    Icons::add(QStringLiteral("work"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(3, 7, 18, 13), 2, 2);
        drawPoly(p, {{9, 7}, {9, 4}, {15, 4}, {15, 7}});
        drawLine(p, 3, 13, 21, 13);
    });
    Icons::add(QStringLiteral("noteFilled"), [](QPainter &p, const QColor &c) {
        p.setBrush(c);
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        // The pen turns white only after the sheet is drawn: the two text lines must stand out
        // from a body filled with the icon's own colour, while the outline keeps that colour.
        p.setPen(QPen(Qt::white, 2));
        drawLine(p, 8, 9, 16, 9);
        drawLine(p, 8, 13, 16, 13);
    });
    Icons::add(QStringLiteral("noteAdd"), [](QPainter &p, const QColor &) {
        drawPoly(p, {{14, 3}, {5, 3}, {5, 21}, {19, 21}, {19, 8}, {14, 3}});
        drawLine(p, 12, 10, 12, 17);
        drawLine(p, 8.5, 13.5, 15.5, 13.5);
    });
    Icons::add(QStringLiteral("notePencil"), [](QPainter &p, const QColor &) {
        // Left open at the right edge, from {12, 3} round to {18, 14}, to leave room for the
        // pencil that the next call lays across that corner.
        drawPoly(p, {{12, 3}, {4, 3}, {4, 21}, {18, 21}, {18, 14}});
        drawPoly(p, {{10, 15}, {10.5, 12}, {19, 3.5}, {21.5, 6}, {13, 14.5}, {10, 15}});
    });
    Icons::add(QStringLiteral("search"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(4, 4, 11, 11));
        drawLine(p, 13.5, 13.5, 20, 20);
    });
    Icons::add(QStringLiteral("dropDown"), [](QPainter &p, const QColor &c) {
        p.setBrush(c);
        p.drawPolygon(QPolygonF(QList<QPointF>{{7, 10}, {17, 10}, {12, 15}}));
    });
    Icons::add(QStringLiteral("contactPhone"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(2, 4, 20, 16), 2, 2);
        p.drawEllipse(QRectF(5, 8, 5, 5));
        drawLine(p, 4.5, 17, 10.5, 17);
        drawLine(p, 14, 9, 19, 9);
        drawLine(p, 14, 13, 19, 13);
    });
    Icons::add(QStringLiteral("books"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 5, 4, 15));
        p.drawRect(QRectF(8, 3, 4, 17));
        drawPoly(p, {{13, 6}, {17, 5}, {21, 19}, {17, 20}, {13, 6}});
    });
    Icons::add(QStringLiteral("tick"), [](QPainter &p, const QColor &) {
        drawPoly(p, {{5, 12.5}, {10, 17.5}, {19, 7}});
    });
}

// The context is held by reference and must outlive the tab. The bar is held in a QPointer and may
// be null, either from the start or because it was destroyed first.
Tab::Tab(AppContext &ctx, MessageBar *bar, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_bar(bar)
{}

// Installs the tab's own layout, so a tab calls it once. The retry goes through a lambda that
// calls the virtual reload() at click time, which lets a base constructor call this method while
// reload() is still pure virtual.
StatusView *Tab::statusOver(QWidget *content)
{
    auto *status = new StatusView(content);
    auto *l = Layouts::vbox(this, {0, 0, 0, 0});
    l->addWidget(status);
    connect(status, &StatusView::retryRequested, this, [this] { reload(); });
    return status;
}

// Null when no bar was given or the bar is gone; callers check before showing a message.
MessageBar *Tab::bar() const { return m_bar.data(); }

void Tab::setBar(MessageBar *bar) { m_bar = bar; }

// The object name is used three ways: on the frame, inside the style's "QFrame#" selector, and
// with "Value" appended on the bold label. It must therefore be a plain identifier: "chipEmail"
// gives the selector QFrame#chipEmail and a label named chipEmailValue. The frame has no parent
// yet, so the caller must put it in a layout.
QWidget *statChip(const QString &icon, const QString &label, const QString &value, const QColor &color,
                  const QColor &tint, const QString &objectName)
{
    auto *chip = new QFrame;
    chip->setObjectName(objectName);
    chip->setAttribute(Qt::WA_StyledBackground, true);
    chip->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }"
                                       "QLabel { background: transparent; border: none; color: %4; }")
                            .arg(objectName, tint.name(), color.lighter(160).name(), color.darker(120).name()));
    auto *l = Layouts::hbox(chip, {10, 4, 12, 4}, 6);
    auto *i = Icons::label(icon, color, 18);
    l->addWidget(i);
    auto *t = new Label(label + QStringLiteral(": "));
    t->setTextFormat(Qt::PlainText);
    l->addWidget(t);
    auto *v = new Label(value);
    v->setObjectName(objectName + QStringLiteral("Value"));
    v->setTextFormat(Qt::PlainText);
    AppTheme::setRole(v, "strong");
    l->addWidget(v);
    return chip;
}

// The optional bar goes under the row of icon and text, across the full width, and belongs to the
// band from then on. With a null bar the band is the row alone. As in statChip(), the object name
// also serves as a style selector; the text label gets it with "Text" appended.
QWidget *band(const QString &icon, const QString &text, const QColor &color, const QColor &tint,
              const QString &objectName, QWidget *bar)
{
    auto *b = new QFrame;
    b->setObjectName(objectName);
    b->setAttribute(Qt::WA_StyledBackground, true);
    b->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 10px; }"
                                    "QLabel { background: transparent; border: none; }")
                         .arg(objectName, tint.name(), color.lighter(170).name()));
    auto *v = Layouts::vbox(b, {14, 10, 14, 10}, 8);
    auto *row = Layouts::hbox(nullptr, 10);
    auto *i = Icons::label(icon, color, 22);
    row->addWidget(i);
    auto *t = new Label(text);
    t->setObjectName(objectName + QStringLiteral("Text"));
    t->setTextFormat(Qt::PlainText);
    t->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 11.5pt; color: %1;").arg(color.darker(120).name()));
    row->addWidget(t, 1);
    v->addLayout(row);
    if (bar)
        v->addWidget(bar);
    return b;
}

QLabel *iconCircle(const QString &icon, const QColor &color, const QColor &tint, int size)
{
    auto *c = new Label;
    c->setFixedSize(size, size);
    c->setAlignment(Qt::AlignCenter);
    // Whole-number arithmetic: the default size 36 gives an icon of 36 * 5 / 9 = 20 and, on the
    // next line, a corner radius of 36 / 2 = 18, which makes the square a circle.
    c->setPixmap(Icons::pixmap(icon, color, size * 5 / 9));
    c->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }").arg(tint.name()).arg(size / 2));
    return c;
}

// Returns the scroll area and hands the inner layout out through the pointer, which must not be
// null. The layout belongs to the inner widget and so lives as long as the scroll area does.
QScrollArea *column(QVBoxLayout **layout)
{
    auto *scroll = Layouts::scrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("diriginteColumn"));
    AppTheme::setRole(inner, "screenBackground");
    auto *l = Layouts::vbox(inner, {16, 12, 16, 16}, 8);
    // The layout has to be on the inner widget before this call; Qt does not show a widget whose
    // layout is added afterwards.
    scroll->setWidget(inner);
    *layout = l;
    return scroll;
}

// Empties the layout but keeps it for reuse. takeAt() passes ownership of the item to the caller,
// hence the delete, but never of the widget in it, which is disposed of separately. Widgets go
// through deleteLater() because a rebuild may be running under a signal from one of them.
void clearLayout(QVBoxLayout *l)
{
    while (QLayoutItem *it = l->takeAt(0)) {
        if (QWidget *w = it->widget())
            w->deleteLater();
        else if (QLayout *sub = it->layout())
            sub->deleteLater();
        delete it;
    }
}

// Wraps the content in a titled dialog and returns at once. The dialog deletes itself on closing,
// so callers must not keep the bare pointer. It owns the content, which keeps the input fields
// alive for as long as onSave can be called.
QDialog *formDialog(QWidget *parent, const QString &objectName, const QString &title, QWidget *content,
                    int contentWidth, std::function<bool(QDialog *)> onSave)
{
    auto *d = new QDialog(parent);
    d->setObjectName(objectName);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(title);
    // The side margins set below take 22 + 22 = 44 of the extra 48; a content width of 550 asks
    // for 598.
    Dialogs::style(d, contentWidth + 48);
    auto *l = Layouts::vbox(d, {22, 18, 22, 16}, 12);
    auto *t = new Label(title);
    t->setObjectName(QStringLiteral("formTitle"));
    t->setTextFormat(Qt::PlainText);
    t->setWordWrap(true);
    AppTheme::setRole(t, "heading");
    l->addWidget(t);
    content->setMinimumWidth(contentWidth);
    l->addWidget(content, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("formCancel"));
    AppTheme::setRole(cancel, "text");
    auto *ok = new QPushButton(QStringLiteral("Salvează"));
    ok->setObjectName(QStringLiteral("formSave"));
    // Makes Enter in a text field act as a click on this button.
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    l->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, d, [d, ok, onSave] {
        // Off before the save goes, in case its answer comes at once.
        DialogSave::started(d, ok);
        // False means nothing was sent, for instance because a field was refused, so no answer
        // will ever come and the button must be usable again. After true it stays off, which
        // prevents a second save while the first is under way.
        if (!onSave(d))
            ok->setEnabled(true);
    });
    d->open();
    return d;
}

// An invalid colour, which is what the default argument is, stands for the secondary text colour.
// Plain text format shows any markup in a student's data literally.
QLabel *cardLine(const QString &text, const QColor &color, bool bold)
{
    auto *l = new Label(text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    const QColor c = color.isValid() ? color : AppTheme::textSecondary;
    l->setStyleSheet(QStringLiteral("color: %1; font-size: 10pt;%2").arg(c.name(), bold ? QStringLiteral(" font-weight: 700;") : QString()));
    return l;
}

// --- the list frame ---

ListTab::ListTab(AppContext &ctx, MessageBar *bar, Fetch fetch, QWidget *parent)
    : Tab(ctx, bar, parent)
    , m_fetch(std::move(fetch))
{
    // column() runs first and fills m_column, which render() needs. No load starts here: build()
    // is still pure virtual in this constructor, so each subclass calls _load() in its own.
    m_status = statusOver(column(&m_column));
}

// The rows are stored before render() because build() reads them through rows(). Each load
// replaces the whole list, so references into the old one do not survive it.
QCoro::Task<void> ListTab::loadTask()
{
    return statusLoad(this, &m_loads, m_status, &m_loading, Cadre::api(m_ctx), m_fetch, [this](const json::array &rows) {
        m_rows = jr::objects(rows);
        render();
    });
}

// Calls build() only when there is at least one row. The empty text sits between two stretches to
// centre it vertically, while after build() a single stretch at the end keeps the cards together
// at the top. The status view switches to the content last, once the column is complete.
void ListTab::render()
{
    clearLayout(m_column);
    if (m_rows.isEmpty()) {
        m_column->addStretch();
        auto *e = new Label(QStringLiteral("Nu există date"));
        e->setObjectName(QStringLiteral("emptyText"));
        e->setAlignment(Qt::AlignCenter);
        AppTheme::setRole(e, "emptyState");
        m_column->addWidget(e);
        m_column->addStretch();
    } else {
        build(m_column);
        m_column->addStretch();
    }
    m_status->showContent();
}

// Takes over the circle and the line widgets through the layouts. The card is named after its
// position, "elev_0" for the first, and a circle's own object name is overwritten. onEdit must
// hold a function, since calling an empty one throws.
TapCard *ListTab::card(int index, QLabel *circle, const QString &name, const QList<QWidget *> &lines, std::function<void()> onEdit)
{
    auto *c = new TapCard;
    c->setObjectName(QStringLiteral("elev_%1").arg(index));
    auto *h = Layouts::hbox(c, {12, 10, 10, 10}, 12);
    circle->setObjectName(QStringLiteral("circle"));
    h->addWidget(circle, 0, Qt::AlignTop);
    auto *texts = Layouts::vbox(nullptr, 2);
    auto *n = new Label(name);
    n->setObjectName(QStringLiteral("name"));
    n->setTextFormat(Qt::PlainText);
    n->setWordWrap(true);
    n->setStyleSheet(AppTheme::css(QStringLiteral("color: {text}; font-size: 11.5pt; font-weight: 600;")));
    texts->addWidget(n);
    for (QWidget *w : lines)
        texts->addWidget(w);
    h->addLayout(texts, 1);
    auto *edit = new QToolButton;
    edit->setObjectName(QStringLiteral("edit"));
    edit->setIcon(Icons::icon(QStringLiteral("pencil"), AppTheme::primary));
    edit->setIconSize(QSize(20, 20));
    edit->setToolTip(QStringLiteral("Editează"));
    edit->setAutoRaise(true);
    edit->setFocusPolicy(Qt::NoFocus); // the card itself takes Tab and Enter
    h->addWidget(edit, 0, Qt::AlignVCenter);
    // Both connections keep their own copy of onEdit and use the card as context, so they end when
    // a reload deletes the card. A form already open is not affected, because it is a child of the
    // tab.
    connect(edit, &QToolButton::clicked, c, [onEdit] { onEdit(); });
    connect(c, &TapCard::clicked, c, [onEdit] { onEdit(); });
    return c;
}

// Sends one save and deals with its answer. The dialog comes as a QPointer because the user may
// close it while the request is running.
QCoro::Task<void> ListTab::saveTask(Save op, QPointer<QDialog> from)
{
    auto request = LatestRequest::guard(this, nullptr, Cadre::api(m_ctx), std::move(op));
    auto r = co_await std::move(request);
    MessageBar *b = bar();
    // With no result, or when answer() returns false, the method stops here: no success message
    // and no reload, so the list keeps its rows. For a lost session answer() gets a null bar in
    // place of the tab's own.
    if (!r || !DialogSave::answer(from, r->noSession ? nullptr : b, *r))
        co_return;
    if (b)
        b->showSuccess(*r->value, 3000);
    // Runs even without a bar to show the message on, since the list must pick up the saved values
    // either way.
    _load();
}

} // namespace Diriginte
