/*
 * Shows the contracts module as one pane under an app bar, with a navigation rail beside it in a
 * wide window or a bottom bar in a narrow one. Choosing an item toggles its NavButton, whose
 * button group calls select(); that stores m_index and rebuilds the title, the pane and the
 * highlight from it. The pane comes from the factory registered for that index in
 * DashboardRegistry, or is a placeholder when there is none. Whether the subscriber is a school
 * decides which entries are offered. Leaving through the back arrow logs the subscriber out before
 * the main menu opens.
 */
#include "modules/contracte/screens/dashboard_screen.h"

#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QFrame>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

// --- registry

void DashboardRegistry::setEntry(int index, EntryFactory factory)
{
    // An index that already has a factory gets the new one in its place, so the list holds at most
    // one pair per index and the first match in entry() is the only one.
    for (auto &e : m_entries) {
        if (e.first == index) {
            e.second = std::move(factory);
            return;
        }
    }
    m_entries.append({index, std::move(factory)});
}

DashboardRegistry::EntryFactory DashboardRegistry::entry(int index) const
{
    for (const auto &e : m_entries) {
        if (e.first == index)
            return e.second;
    }
    // An empty function, not an error: showContent() tests for it and puts the placeholder in the
    // pane.
    return nullptr;
}

// --- navigation

const QList<NavItem> &Navigation::items()
{
    // The position in this list is the entry's index everywhere: in the groups and destinations
    // below, in m_index, in the button names and as the registry's key. Inserting or moving an
    // item shifts all of those, so "Clienți" has to stay at 3 as long as the school lists name 3.
    static const QList<NavItem> all{
        {QStringLiteral("Contracte"), QStringLiteral("document")},
        {QStringLiteral("Procese verbale"), QStringLiteral("ctChecklist")},
        {QStringLiteral("Adrese"), QStringLiteral("mail")},
        {QStringLiteral("Clienți"), QStringLiteral("people")},
        {QStringLiteral("Categorii"), QStringLiteral("ctCategory")},
        {QStringLiteral("Servicii"), QStringLiteral("ctWrench")},
        {QStringLiteral("Module contracte"), QStringLiteral("apps")},
        {QStringLiteral("Module PV"), QStringLiteral("ctChecklistRight")},
        {QStringLiteral("Module adrese"), QStringLiteral("ctMailSheet")},
        {QStringLiteral("Bibliotecă"), QStringLiteral("book")},
        {QStringLiteral("Biblioteca mea"), QStringLiteral("sharedFolder")},
        {QStringLiteral("Documentele mele"), QStringLiteral("folder")},
    };
    return all;
}

QList<NavGroup> Navigation::groups(bool scoala)
{
    // A school gets entry 3 under its own heading and the three library entries; the item itself
    // keeps its label from items(), so "Clienți" stands under "CADRE".
    if (scoala)
        return {{QStringLiteral("CADRE"), QStringLiteral("people"), {3}},
                {QStringLiteral("BIBLIOTECĂ"), QStringLiteral("book"), {9, 10, 11}}};
    return {{QStringLiteral("CONTRACTE"), QStringLiteral("document"), {0, 1, 2}},
            {QStringLiteral("DATE BAZĂ"), QStringLiteral("ctStorage"), {3, 4, 5}},
            {QStringLiteral("BLOCURI TEXT"), QStringLiteral("apps"), {6, 7, 8}},
            {QStringLiteral("BIBLIOTECĂ"), QStringLiteral("book"), {9, 10, 11}}};
}

QList<int> Navigation::destinations(bool scoala)
{
    // The same entries as groups(true), flattened for the bottom bar. Both lists must change
    // together, or an entry would be reachable at one window width and not at the other.
    if (scoala)
        return {3, 9, 10, 11};
    QList<int> all;
    for (int i = 0; i < entryCount; ++i)
        all.append(i);
    return all;
}

// --- one navigation item

NavButton::NavButton(const NavItem &item, int index, bool vertical, QWidget *parent)
    : QAbstractButton(parent)
    , m_item(item)
    , m_index(index)
    , m_vertical(vertical)
{
    setObjectName(QStringLiteral("contracteNav%1").arg(index));
    setCheckable(true);
    // Exclusivity comes from the QButtonGroup that exclusiveGroup() makes, which also reports the
    // toggles that switch the pane.
    setAutoExclusive(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(item.label);
    setToolTip(item.label);
    setText(item.label);
    // In the bottom bar the items expand to share the width; in the rail they keep their preferred
    // width. The height is fixed to sizeHint() in both.
    setSizePolicy(vertical ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
}

namespace {
// The label's type: smaller when a word would not fit the item's width.
QFont labelFont(const QFont &base, const QString &label, int width, bool bold)
{
    QFont f = base;
    f.setBold(bold);
    // Text wraps at spaces, so only a single word can be too wide; each word is measured alone,
    // and "Procese verbale" needs room for its longer word, not for both.
    const QStringList words = label.split(u' ', Qt::SkipEmptyParts);
    // Tries 0.85 of the base size first and goes down in steps of 0.05 until every word fits: from
    // 10 pt that is 8.5, then 8, then 7.5. When none fits, the last and smallest size tried is
    // kept. The base font must be sized in points, since pointSizeF() is -1 for one sized in
    // pixels.
    for (double scale = 0.85; scale >= 0.65; scale -= 0.05) {
        f.setPointSizeF(base.pointSizeF() * scale);
        const QFontMetrics fm(f);
        bool fits = true;
        for (const QString &w : words)
            fits = fits && fm.horizontalAdvance(w) <= width;
        if (fits)
            break;
    }
    return f;
}
} // namespace

QSize NavButton::sizeHint() const
{
    QFont f = font();
    // The same 0.85 that labelFont() starts from, so two lines are reserved at the largest size a
    // label can get.
    f.setPointSizeF(f.pointSizeF() * 0.85);
    const int lines = 2 * QFontMetrics(f).height();
    // The 36 is where paintEvent() starts the text (6 above the icon plus 30). The text box is the
    // height less 38, which leaves two lines and 2 pixels in the rail and exactly two lines in the
    // bottom bar. Changing either method's numbers means changing the other's.
    return m_vertical ? QSize(96, 36 + lines + 4) : QSize(60, 36 + lines + 2);
}

void NavButton::focusInEvent(QFocusEvent *e)
{
    QAbstractButton::focusInEvent(e);
    // The rail scrolls to the item the keyboard reached.
    for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
        // Stops at the nearest scroll area above the item, which in the rail is the one made by
        // buildRail(). The 8 keeps a little room above or below the item after scrolling.
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(this, 0, 8);
            break;
        }
    }
}

void NavButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    const QRectF r = QRectF(rect()).adjusted(3, 2, -3, -2);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::indigoTint);
        p.drawRoundedRect(r, 10, 10);
    } else if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::surfaceMuted);
        p.drawRoundedRect(r, 10, 10);
    }
    // The focus ring is drawn over the fill, one pixel inside it, so the focused item and the
    // chosen one can be told apart while the arrows move between them.
    if (hasFocus()) {
        p.setPen(QPen(AppTheme::primaryLight, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 9, 9);
    }
    const QColor colour = on ? AppTheme::indigo : AppTheme::textBody;
    const int iconSize = on ? 28 : 24;
    const int top = 6;
    // The icon is centred in a 28 pixel band starting at 6: a chosen one (28) begins at y = 6,
    // another (24) at y = 8, and both have their middle at 20. The icon therefore grows in place
    // and the label below does not move.
    p.drawPixmap(QPointF((width() - iconSize) / 2.0, top + (28 - iconSize) / 2.0), Icons::pixmap(m_item.icon, colour, iconSize));
    const QRect textBox(3, top + 30, width() - 6, height() - top - 32);
    // The chosen item is measured in bold, which may run wider, so its label can come out at a
    // smaller size than when it is not chosen.
    const QFont f = labelFont(font(), m_item.label, textBox.width(), on);
    p.setFont(f);
    p.setPen(colour);
    // At most two lines: the box holds two.
    p.drawText(textBox, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, m_item.label);
}

void NavButton::keyPressEvent(QKeyEvent *e)
{
    const int k = e->key();
    const bool back = m_vertical ? k == Qt::Key_Up : k == Qt::Key_Left;
    const bool forward = m_vertical ? k == Qt::Key_Down : k == Qt::Key_Right;
    if (back || forward) {
        // Among the items of the same navigation, in their order.
        const QList<NavButton *> all = parentWidget() ? parentWidget()->findChildren<NavButton *>() : QList<NavButton *>();
        const qsizetype at = all.indexOf(this);
        const qsizetype next = at + (forward ? 1 : -1);
        // Moves the focus only; the pane switches on Enter or a click. There is no wrapping: at
        // the first or last item the focus stays where it is.
        if (at >= 0 && next >= 0 && next < all.size())
            all[next]->setFocus(Qt::TabFocusReason);
        // Accepted at the ends as well, so the arrow reaches neither the base class, which has its
        // own arrow handling, nor a parent widget.
        e->accept();
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // In an exclusive group a click on the checked item leaves it checked and toggles nothing,
        // so Enter on the current entry does not rebuild its pane.
        click();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

// --- the dashboard

namespace {
void addIcons()
{
    // One icon stands for the whole set, since all are added in the same run; later dashboards
    // return here. An icon added to the set belongs below this test.
    if (Icons::has(QStringLiteral("ctWrench")))
        return;
    Icons::add(QStringLiteral("ctChecklist"), [](QPainter &p, const QColor &) {
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        p.drawPolyline(QPolygonF{{7, 8}, {8.5, 9.5}, {11, 7}});
        p.drawLine(QPointF(13, 8.5), QPointF(17, 8.5));
        p.drawPolyline(QPolygonF{{7, 14}, {8.5, 15.5}, {11, 13}});
        p.drawLine(QPointF(13, 14.5), QPointF(17, 14.5));
    });
    Icons::add(QStringLiteral("ctChecklistRight"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(3, 7), QPointF(12, 7));
        p.drawLine(QPointF(3, 12), QPointF(12, 12));
        p.drawLine(QPointF(3, 17), QPointF(12, 17));
        p.drawPolyline(QPolygonF{{14, 7}, {16, 9}, {21, 4}});
        p.drawPolyline(QPolygonF{{14, 15}, {16, 17}, {21, 12}});
    });
    Icons::add(QStringLiteral("ctCategory"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF{{12, 3}, {17, 11}, {7, 11}});
        p.drawEllipse(QRectF(3.5, 13.5, 7, 7));
        p.drawRect(QRectF(13.5, 13.5, 7, 7));
    });
    Icons::add(QStringLiteral("ctWrench"), [](QPainter &p, const QColor &) {
        QPainterPath q;
        q.moveTo(14.5, 3.5);
        // arcTo() takes plain degrees: from 120 it sweeps 300 clockwise, leaving a 60 degree gap
        // as the wrench's open jaw. The arc further down rounds the other end of the handle.
        q.arcTo(QRectF(13, 3, 8, 8), 120, -300);
        q.lineTo(6, 20);
        q.arcTo(QRectF(3, 17, 4, 4), 45, 180);
        q.lineTo(13.5, 9.5);
        q.closeSubpath();
        p.drawPath(q);
    });
    Icons::add(QStringLiteral("ctMailSheet"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(7, 3, 10, 9));
        p.drawRoundedRect(QRectF(3, 9, 18, 12), 2, 2);
        p.drawPolyline(QPolygonF{{3, 10}, {12, 16}, {21, 10}});
    });
    Icons::add(QStringLiteral("ctStorage"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(5, 3, 14, 5));
        p.drawLine(QPointF(5, 5.5), QPointF(5, 18.5));
        p.drawLine(QPointF(19, 5.5), QPointF(19, 18.5));
        // drawArc() counts in sixteenths of a degree, hence the factor 16. Starting at 180 and
        // sweeping 180 counterclockwise draws just the lower half, the visible front edge of the
        // cylinder.
        p.drawArc(QRectF(5, 9.5, 14, 5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(5, 16, 14, 5), 180 * 16, 180 * 16);
    });
    Icons::add(QStringLiteral("ctPen"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF{{4, 20}, {5, 15}, {16, 4}, {20, 8}, {9, 19}});
        p.drawLine(QPointF(14, 6), QPointF(18, 10));
    });
}

// The body of an entry whose screen this build does not have yet.
QWidget *inLucru(const QString &label)
{
    // Made without a parent: showContent() hands it to the layout, which gives it one.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("contracteInLucru"));
    auto *l = new QVBoxLayout(w);
    l->addStretch();
    auto *t = new Label(QStringLiteral("În lucru"));
    t->setObjectName(QStringLiteral("contracteInLucruText"));
    t->setTextFormat(Qt::PlainText);
    AppTheme::setRole(t, "heading");
    l->addWidget(t, 0, Qt::AlignHCenter);
    auto *s = new Label(label);
    s->setTextFormat(Qt::PlainText);
    AppTheme::setRole(s, "secondaryText");
    l->addWidget(s, 0, Qt::AlignHCenter);
    l->addStretch();
    return w;
}

QFrame *rule(QFrame::Shape shape)
{
    auto *f = new QFrame;
    f->setFrameShape(shape);
    f->setStyleSheet(AppTheme::css(QStringLiteral("color: {divider}; background: {divider};")));
    // Only the thickness is fixed; the length is left to the layout the line is put in.
    if (shape == QFrame::HLine)
        f->setFixedHeight(1);
    else
        f->setFixedWidth(1);
    return f;
}
} // namespace

DashboardScreen::DashboardScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_bar(new VelatroAppBar(ctx, Navigation::items().at(0).label))
    , m_abonat(new QToolButton)
    , m_help(appBarButton(QStringLiteral("help"), QStringLiteral("Ajutor — ce conține modulul"), QStringLiteral("contracteAjutor")))
    , m_dateUnitate(appBarButton(QStringLiteral("school"), QStringLiteral("Date unitate (denumire, CIF, adresă, director, etc.)"),
                                 QStringLiteral("contracteDateUnitate")))
    , m_semnatura(appBarButton(QStringLiteral("ctPen"), QStringLiteral("Semnătură & Ștampilă"), QStringLiteral("contracteSemnatura")))
    , m_middle(new QHBoxLayout)
    , m_outer(new QVBoxLayout(this))
{
    // The initialiser list has already asked for "ctPen", which on the first dashboard is
    // registered only by this call. The signature button's icon is therefore set again right after
    // it.
    addIcons();
    m_semnatura->setIcon(Icons::icon(QStringLiteral("ctPen"), Qt::white, 24));
    setObjectName(QStringLiteral("contracteDashboard"));
    AppTheme::setRole(m_bar, "indigoBar");
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    m_outer->addWidget(m_bar);
    m_middle->setContentsMargins(0, 0, 0, 0);
    m_middle->setSpacing(0);
    m_outer->addLayout(m_middle, 1);

    // The subscriber's name: small, cut with an ellipsis, not a control
    // (the bar takes buttons only: one that takes neither focus nor clicks).
    m_abonat->setObjectName(QStringLiteral("contracteAbonatNume"));
    m_abonat->setStyleSheet(QStringLiteral("font-size: 10pt; font-weight: normal;"));
    m_abonat->setMaximumWidth(170);
    m_abonat->setFocusPolicy(Qt::NoFocus);
    m_abonat->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_abonat->setAutoRaise(true);
    if (const std::optional<Abonat> a = AuthService(m_admin).abonat()) {
        m_abonat->setToolTip(a->denumire);
        // Cut to 160 pixels, below the button's maximum of 170.
        m_abonat->setText(m_abonat->fontMetrics().elidedText(a->denumire, Qt::ElideRight, 160));
    } else {
        m_abonat->hide();
    }
    m_bar->addAction(m_abonat);

    // May be null. The help and signature buttons get their enabled state here, once, so whatever
    // they open has to be registered before the dashboard is built. Their click handlers look the
    // registry up again and do nothing if the function is gone.
    const DashboardRegistry *reg = ctx.find<DashboardRegistry>();
    m_bar->addAction(m_help);
    m_help->setEnabled(reg && reg->help());
    connect(m_help, &QToolButton::clicked, this, [this] {
        const DashboardRegistry *r = m_ctx.find<DashboardRegistry>();
        if (r && r->help())
            r->help()(this, m_ctx, m_admin);
    });
    m_bar->addAction(m_dateUnitate);
    connect(m_dateUnitate, &QToolButton::clicked, this, [] {
        if (Router *r = Router::instance())
            r->pushScreen(QStringLiteral("/contracte"), QStringLiteral("date_unitate"));
    });

    m_bar->addAction(m_semnatura);
    m_semnatura->setEnabled(reg && reg->signatureDialog());
    connect(m_semnatura, &QToolButton::clicked, this, [this] {
        const DashboardRegistry *r = m_ctx.find<DashboardRegistry>();
        if (r && r->signatureDialog())
            r->signatureDialog()(this, m_ctx, m_admin);
    });

    // The bar's own back arrow ends the contracts session here, without a
    // question, and always lands on the main menu.
    m_back = m_bar->findChild<QToolButton *>(QStringLiteral("appBarBack"));
    if (m_back) {
        // Drops every connection from this signal to the bar itself. Otherwise the bar's own
        // reaction to the arrow would run as well as logout().
        disconnect(m_back, &QToolButton::clicked, m_bar, nullptr);
        m_back->setToolTip(QStringLiteral("Înapoi la meniu VELATRO3"));
        m_back->setAccessibleName(QStringLiteral("Înapoi la meniu VELATRO3"));
        connect(m_back, &QToolButton::clicked, this, &DashboardScreen::logout);
    }

    // Has to be set before rebuild(), which picks the rail or the bottom bar by it. If the final
    // width falls on the other side of the limit, resizeEvent() swaps them.
    m_wide = width() > Navigation::narrowUpTo;
    rebuild();
}

bool DashboardScreen::eScoala() const
{
    // Asked anew at each call and not kept, so the next rebuild of the navigation follows a
    // changed subscriber. Without a subscriber the full, non-school set is shown.
    const std::optional<Abonat> a = AuthService(m_admin).abonat();
    return a && a->esteUnitateScolara;
}

void DashboardScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A widget is shown again each time it comes back into view; the flag keeps the jump to the
    // school's first entry to the first time, so a later choice is not undone.
    if (m_started)
        return;
    m_started = true;
    // A school unit has no entry below "Clienți": after the first frame,
    // its first entry is shown.
    QPointer<DashboardScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->eScoala() && self->m_index < Navigation::clienti)
            self->select(Navigation::clienti);
    });
}

bool DashboardScreen::event(QEvent *e)
{
    // F1 opens the module's own guide once there is one; the application's
    // F1 (the help's contents) must then not take the key first.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1 && m_help->isEnabled()) {
        // Accepting the override makes Qt send F1 on as an ordinary key press, which
        // keyPressEvent() below turns into a click on the help button. Both test the same enabled
        // state; with the button disabled the key passes on untouched.
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void DashboardScreen::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && m_help->isEnabled()) {
        m_help->click();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void DashboardScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool wide = width() > Navigation::narrowUpTo;
    // Acts only when the limit is crossed, a width equal to narrowUpTo counting as narrow. Just
    // the navigation is rebuilt: the pane stays and keeps what the user has typed or opened.
    if (wide != m_wide) {
        m_wide = wide;
        rebuildNavigation();
    }
}

void DashboardScreen::select(int index)
{
    if (index < 0 || index >= Navigation::entryCount)
        return;
    // Set before rebuild(), because checking a button there reports a toggle back to
    // exclusiveGroup(), which ignores it only if m_index already matches. Selecting the current
    // index again is allowed and gives a fresh pane.
    m_index = index;
    rebuild();
}

void DashboardScreen::rebuild()
{
    m_bar->setTitle(Navigation::items().at(m_index).label);
    showContent();
    rebuildNavigation();
}

void DashboardScreen::showContent()
{
    // A new screen at every switch: the previous one goes with its state.
    if (m_content) {
        m_middle->removeWidget(m_content);
        // Hidden at once but deleted only from the event loop, so that code of the old screen
        // still on the call stack can finish.
        m_content->hide();
        m_content->deleteLater();
    }
    const DashboardRegistry *reg = m_ctx.find<DashboardRegistry>();
    // A missing registry, an index without a factory and a factory that returns null all end at
    // the placeholder, so the pane is never left empty.
    const DashboardRegistry::EntryFactory make = reg ? reg->entry(m_index) : nullptr;
    QWidget *w = make ? make(m_ctx, m_admin) : nullptr;
    if (!w)
        w = inLucru(Navigation::items().at(m_index).label);
    m_content = w;
    // Goes in at the end of the row, after the rail, which rebuildNavigation() inserts at position
    // 0.
    m_middle->addWidget(w, 1);
    w->show();
}

void DashboardScreen::rebuildNavigation()
{
    const bool scoala = eScoala();
    // Read before anything is hidden, since hiding the focused button would move the focus away.
    // At the end it goes to the current entry's button, so the keyboard user keeps their place
    // across a rebuild.
    QWidget *focused = focusWidget();
    const bool navFocused = qobject_cast<NavButton *>(focused) != nullptr;
    // Buttons are reused while neither the width class nor the kind of subscriber has changed. An
    // exclusive group refuses to uncheck its checked button, so the old highlight goes out when
    // the new one is checked, whichever the loop meets first.
    if (m_builtFor == m_wide && m_builtScoala == scoala) {
        // Same layout: only the highlight moves.
        for (NavButton *b : findChildren<NavButton *>())
            b->setChecked(b->index() == m_index);
    } else {
        // A change of subscriber can be noticed during a switch started by one of these buttons,
        // so they are deleted later and not while their own signal is being handled.
        if (m_rail) {
            m_rail->hide();
            m_rail->deleteLater();
            m_rail = nullptr;
        }
        if (m_bottom) {
            m_bottom->hide();
            m_bottom->deleteLater();
            m_bottom = nullptr;
        }
        if (m_wide) {
            m_rail = buildRail();
            m_middle->insertWidget(0, m_rail);
            m_rail->show();
        } else {
            m_bottom = buildBottomBar();
            m_outer->addWidget(m_bottom);
            m_bottom->show();
        }
        m_builtFor = m_wide;
        m_builtScoala = scoala;
    }
    if (navFocused) {
        for (NavButton *b : (m_wide ? m_rail : m_bottom)->findChildren<NavButton *>()) {
            if (b->index() == m_index)
                b->setFocus();
        }
    }
}

QWidget *DashboardScreen::buildRail()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("contracteRail"));
    auto *row = Layouts::hbox(box, {0, 0, 0, 0}, 0);
    auto *scroll = new QScrollArea;
    // Holds the item's preferred 96 plus the 4 pixel margins at both sides. When the scroll bar
    // takes some of that, the labels are fitted to the width left.
    scroll->setFixedWidth(108);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Twelve entries do not fit a laptop's height: the bar shows that the
    // rail goes on below.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("contracteRailItems"));
    auto *l = Layouts::vbox(inner, {4, 8, 4, 8}, 2);
    // One group for all the headings, so a choice under one clears the choice under another. It
    // belongs to the box and goes with it when the rail is replaced.
    auto *group = exclusiveGroup(box);
    for (const NavGroup &g : Navigation::groups(eScoala())) {
        auto *head = new QWidget;
        auto *hl = Layouts::hbox(head, {0, 8, 0, 2}, 3);
        hl->addStretch();
        auto *icon = Icons::label(g.icon, AppTheme::textSecondary, 12);
        hl->addWidget(icon);
        auto *label = new Label(g.label);
        label->setObjectName(QStringLiteral("contracteRailHeading"));
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 8pt; font-weight: bold; color: {textSecondary};")));
        hl->addWidget(label);
        hl->addStretch();
        l->addWidget(head);
        l->addWidget(rule(QFrame::HLine));
        for (int i : g.indexes) {
            auto *b = new NavButton(Navigation::items().at(i), i, true);
            // Checked before it joins the group, so the first highlight is not reported as a
            // choice.
            b->setChecked(i == m_index);
            group->addButton(b);
            l->addWidget(b);
        }
    }
    l->addSpacing(16);
    l->addStretch();
    scroll->setWidget(inner);
    row->addWidget(scroll);
    row->addWidget(rule(QFrame::VLine));
    return box;
}

QWidget *DashboardScreen::buildBottomBar()
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("contracteBottomBar"));
    bar->setStyleSheet(AppTheme::css(QStringLiteral("QFrame#contracteBottomBar { background: {white}; border-top: 1px solid {divider}; }")));
    auto *l = Layouts::hbox(bar, {2, 2, 2, 2}, 0);
    auto *group = exclusiveGroup(bar);
    for (int i : Navigation::destinations(eScoala())) {
        auto *b = new NavButton(Navigation::items().at(i), i, false);
        b->setChecked(i == m_index);
        group->addButton(b);
        // Equal stretch gives the items equal widths, whether there are four of them or twelve.
        l->addWidget(b, 1);
    }
    return bar;
}

QButtonGroup *DashboardScreen::exclusiveGroup(QWidget *owner)
{
    // One entry drawn chosen, and every way of choosing one (a click, the
    // keyboard, an accessibility action's toggle) switches the pane.
    auto *group = new QButtonGroup(owner);
    group->setExclusive(true);
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *b, bool on) {
        auto *nav = qobject_cast<NavButton *>(b);
        // A switch toggles two buttons, and only the one turned on counts. Going from 0 to 3,
        // button 0 turning off is ignored and button 3 turning on calls select(3). The comparison
        // with m_index stops highlight changes made by rebuildNavigation() from selecting again.
        if (on && nav && nav->index() != m_index)
            select(nav->index());
    });
    return group;
}

void DashboardScreen::logout()
{
    QPointer<DashboardScreen> self(this);
    auto ended = AuthService(m_admin).logout();
    // The menu opens only after the logout task has ended. The dashboard may be destroyed while it
    // runs; then the guard makes the continuation do nothing.
    QCoro::connect(std::move(ended), this, [self] {
        if (!self)
            return;
        if (Router *r = Router::instance())
            r->go(Routes::meniu);
    });
}

} // namespace Contracte
