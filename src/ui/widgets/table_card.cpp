// See table_card.h.
#include "ui/widgets/table_card.h"

#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"

#include "ui/icons.h"
#include "ui/router.h"
#include "ui/layouts.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QListView>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QVBoxLayout *screenRoot(QWidget *screen, const QString &name)
{
    screen->setObjectName(name);
    // A child widget does not paint its palette's Window colour by itself; without this the colour
    // set below would not show.
    screen->setAutoFillBackground(true);
    QPalette pal = screen->palette();
    pal.setColor(QPalette::Window, AppTheme::background);
    screen->setPalette(pal);
    auto *root = Layouts::vbox(screen, {0, 0, 0, 0}, 0);
    return root;
}

// The view has no parent yet and does not take over the model: the caller places the view in a
// layout and keeps the model alive as long as it is used.
QListView *classList(const QString &name, QAbstractItemModel *model)
{
    auto *v = new QListView;
    v->setObjectName(name);
    v->setModel(model);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setWordWrap(true);
    v->setTextElideMode(Qt::ElideNone);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lays the items out again when the view changes width, so wrapped lines get the height the
    // new width needs.
    v->setResizeMode(QListView::Adjust);
    v->setFrameShape(QFrame::NoFrame);
    return v;
}

QTableView *studentTable(const QString &name, QAbstractItemModel *model, int rowHeight)
{
    auto *t = new QTableView;
    t->setObjectName(name);
    t->setModel(model);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    // The hidden vertical header still decides the row heights, so the height is set on it and not
    // on the table.
    t->verticalHeader()->setDefaultSectionSize(rowHeight);
    t->setShowGrid(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFrameShape(QFrame::NoFrame);
    return t;
}

QPushButton *exitButton(const QString &name)
{
    auto *b = new QPushButton(Icons::icon(QStringLiteral("arrowBack"), Qt::white, 20), QStringLiteral("Ieșire"));
    b->setObjectName(name);
    // The button is also the connection's context, so the connection ends with it. The router is
    // looked up at the click, not when the button is built.
    QObject::connect(b, &QPushButton::clicked, b, [] {
        Router *r = Router::instance();
        if (r->canPop())
            r->pop();
        else
            r->go(QStringLiteral("/meniu"));
    });
    return b;
}

// `title` is an output: it receives the strip's label, created empty, and the caller sets its text
// later.
QFrame *tableCard(const QString &name, QLabel *&title, QWidget *body)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    // The #name selector keeps the border and background on the card itself; a bare QFrame rule
    // would also reach the labels and other frames inside it.
    card->setStyleSheet(AppTheme::css(
        QStringLiteral("QFrame#%1 { background: {white}; border: 1px solid {divider}; border-radius: 6px; }").arg(name)));
    // The 1 px margin leaves the card's border uncovered by the strip and the body. The strip's
    // corners follow from it: radius 6 less 1 px gives the 5 px used below.
    auto *v = Layouts::vbox(card, {1, 1, 1, 1}, 0);
    title = plainLabel(QString(),
                       AppTheme::css(QStringLiteral("background: {primaryDark}; color: white; font-weight: bold; font-size: 12pt; "
                                                    "padding: 8px 10px; border-top-left-radius: 5px; "
                                                    "border-top-right-radius: 5px;")),
                       name + QStringLiteral("Titlu"));
    // A long class name wraps instead of widening the window.
    title->setWordWrap(true);
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    v->addWidget(title);
    v->addWidget(body, 1);
    return card;
}

QLabel *greyNote(const QString &text, const QString &name)
{
    QLabel *l = plainLabel(text, AppTheme::css(QStringLiteral("color: {grey}; font-size: 11pt; background: {white};")), name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

// `parent` must not be null: its events are filtered here and its rectangle gives the layer its
// size.
WorkLayer::WorkLayer(QWidget *parent, const QString &name, const QString &note)
    : QWidget(parent)
{
    setObjectName(name);
    // A QWidget subclass does not paint a style sheet background without this attribute, and the
    // dark veil (89 of 255, about 35% black) would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#%1 { background: rgba(0, 0, 0, 89); }").arg(name));
    // Lets cover() move the keyboard focus from the screen's fields to the layer.
    setFocusPolicy(Qt::StrongFocus);
    auto *card = new QFrame;
    card->setObjectName(name + QStringLiteral("Card"));
    card->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#%1 { background: {white}; border-radius: 10px; }").arg(card->objectName())));
    // A fixed width lets the wrapped working text take its height.
    card->setFixedWidth(400);
    auto *cl = Layouts::vbox(card, {32, 24, 32, 24}, 12);
    cl->addWidget(new Spinner(40), 0, Qt::AlignHCenter);
    m_text = plainLabel(QString(), QStringLiteral("font-size: 13pt;"), name + QStringLiteral("Text"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    cl->addWidget(m_text);
    QLabel *n = plainLabel(note, AppTheme::css(QStringLiteral("color: {grey}; font-size: 10pt;")), name + QStringLiteral("Nota"));
    n->setAlignment(Qt::AlignCenter);
    cl->addWidget(n);
    // Centred by stretches, not by alignment: an aligned item loses the
    // wrapped text's height-for-width.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(card);
    row->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addStretch();
    v->addLayout(row);
    v->addStretch();
    parent->installEventFilter(this);
    // An explicit hide keeps the layer hidden when the parent is shown later; otherwise it would
    // appear together with it.
    hide();
}

void WorkLayer::setText(const QString &text) { m_text->setText(text); }

QString WorkLayer::text() const { return m_text->text(); }

// The size is set before showing so the layer does not appear at an old one. raise() puts it over
// siblings added after it, and the focus comes last, once the layer is shown.
void WorkLayer::cover()
{
    setGeometry(parentWidget()->rect());
    show();
    raise();
    setFocus();
}

bool WorkLayer::eventFilter(QObject *o, QEvent *e)
{
    // The parent already has its new size when this event arrives, so its rectangle can be copied
    // directly. This also runs while the layer is hidden.
    if (o == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is not swallowed: the base class's answer lets the parent go on handling it.
    return QWidget::eventFilter(o, e);
}
