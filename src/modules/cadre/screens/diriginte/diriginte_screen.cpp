// A QTabBar over one content slot rather than a QTabWidget: a tab widget
// keeps every page alive, while here leaving a tab must drop its data and
// its selection, and ignore any answer still on its way to it.
#include "modules/cadre/screens/diriginte/diriginte_screen.h"

#include "modules/cadre/screens/diriginte/diriginte_tabs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QLabel>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// Shows the class master's pages under a tab bar, with one page alive at a time. The constructor
// builds the app bar, tabs, message bar and an empty slot, then opens the first page. A tab
// change, whether by click or through setCurrentTab(), arrives at showTab(), which deletes the old
// page, clears the shared message bar and puts the page from makeTab() into the slot. m_current
// holds that page, and F5 reloads it when it is a Diriginte::Tab.
struct TabDef {
    const char *title;
    const char *icon;
};
// The position in this array is the tab index that makeTab() switches on, so the two must change
// together: entry 6, "Mențiuni", has to match case 6, which creates MentiuniTab.
const TabDef kTabs[] = {
    {"Motivare Absențe", "calendar"},    {"Carnet Elev", "badge"}, {"Adrese", "home"},         {"Matricol", "book"},
    {"Contact Părinți", "contactPhone"}, {"Catalog", "books"},     {"Mențiuni", "notePencil"}, {"Statistici", "chart"},
};

// The notice of a tab whose page this build does not contain.
QWidget *notYet(const QString &title)
{
    // Created without a parent; the slot's layout gives it one in showTab(), as with the other
    // pages.
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("tabPlaceholder"));
    auto *l = new QVBoxLayout(w);
    l->addStretch();
    auto *card = new Card;
    auto *t = new Label(title);
    t->setTextFormat(Qt::PlainText);
    t->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(t, "primaryTitle");
    card->body()->addWidget(t);
    auto *n = new Label(QString::fromUtf8("Această secțiune nu este încă disponibilă în această versiune a aplicației."));
    n->setTextFormat(Qt::PlainText);
    n->setWordWrap(true);
    n->setAlignment(Qt::AlignCenter);
    n->setStyleSheet(AppTheme::css(QStringLiteral("color: {grey};")));
    card->body()->addWidget(n);
    card->setMaximumWidth(560);
    l->addWidget(card, 0, Qt::AlignHCenter);
    l->addStretch();
    return w;
}
} // namespace

DiriginteScreen::DiriginteScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_tabs(new QTabBar)
    , m_bar(new MessageBar)
{
    setObjectName(QStringLiteral("diriginteScreen"));
    QVBoxLayout *outer = pageColumn(this);
    outer->addWidget(new VelatroAppBar(m_ctx, QStringLiteral("Diriginte")));

    m_tabs->setObjectName(QStringLiteral("diriginteTabs"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setIconSize(QSize(18, 18));
    m_tabs->setStyleSheet(AppTheme::css(QStringLiteral(
        "QTabBar { background: {white}; } QTabBar::tab { background: {white}; padding: 10px 14px; color: {textBody}; border: none; "
        "border-bottom: 3px solid transparent; } QTabBar::tab:selected { color: {primary}; font-weight: 600; "
        "border-bottom: 3px solid {primary}; } QTabBar::tab:hover { background: {primaryTint}; }")));
    for (const TabDef &t : kTabs)
        m_tabs->addTab(Icons::icon(QString::fromLatin1(t.icon), AppTheme::primary), QString::fromUtf8(t.title));
    outer->addWidget(m_tabs);
    outer->addWidget(m_bar);
    // A layout without a widget of its own. Its stretch of 1 gives the page all the height the
    // bars above leave free.
    m_slot = Layouts::vbox(nullptr, {0, 0, 0, 0});
    outer->addLayout(m_slot, 1);

    // Connected only after the tabs are added, because QTabBar selects the first one by itself and
    // would call showTab() before m_slot exists. That signal has passed by now, hence the direct
    // call for tab 0.
    connect(m_tabs, &QTabBar::currentChanged, this, &DiriginteScreen::showTab);
    showTab(0);
}

void DiriginteScreen::keyPressEvent(QKeyEvent *e)
{
    // F5 reaches here from whatever inside the tab has the focus.
    if (e->key() == Qt::Key_F5) {
        reloadCurrent();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Goes through the tab bar, so the highlighted tab and the page stay in step. Setting the index
// that is already current emits no signal and leaves the page alone.
void DiriginteScreen::setCurrentTab(int index) { m_tabs->setCurrentIndex(index); }

void DiriginteScreen::reloadCurrent()
{
    // The cast gives null for an empty slot, for the placeholder and for a router page of another
    // type, so a reload does nothing there.
    if (auto *t = qobject_cast<Diriginte::Tab *>(m_current.data()))
        t->reload();
}

// Returns a new page without a parent, or null for an index outside the table; the caller must
// place it.
QWidget *DiriginteScreen::makeTab(int index)
{
    switch (index) {
    case 0:
        return new Diriginte::AbsenteTab(m_ctx, m_bar);
    case 1:
        return new Diriginte::CarnetTab(m_ctx, m_bar);
    case 2:
        return new Diriginte::AdreseTab(m_ctx, m_bar);
    case 3:
        return new Diriginte::RegistruTab(m_ctx, m_bar);
    case 4:
        return new Diriginte::ContacteTab(m_ctx, m_bar);
    case 6:
        return new Diriginte::MentiuniTab(m_ctx, m_bar);
    case 5:
    case 7: {
        // Catalog and Statistici come from the router by slot name; when it returns no page, the
        // placeholder with the tab's title is shown instead.
        QWidget *page = Router::makePage(m_ctx, index == 5 ? catalogSlot : statisticiSlot);
        return page ? page : notYet(QString::fromUtf8(kTabs[index].title));
    }
    default:
        return nullptr;
    }
}

void DiriginteScreen::showTab(int index)
{
    // The old page goes before the new one is built, so two pages never share the slot or the
    // message bar. Deleting it also sets m_current to null, which is the state left behind if
    // makeTab() returns nothing.
    if (m_current) {
        m_slot->removeWidget(m_current);
        // Gone at once: answers still on their way find no owner.
        delete m_current.data();
    }
    // Drops a message the previous page left in the shared bar, before the new page can post its
    // own.
    m_bar->clear();
    QWidget *w = makeTab(index);
    if (!w)
        return;
    // Pages made directly in makeTab() got the bar in their constructor; a Diriginte::Tab from the
    // router may arrive without one and receives it here.
    if (auto *t = qobject_cast<Diriginte::Tab *>(w); t && !t->bar())
        t->setBar(m_bar);
    m_current = w;
    m_slot->addWidget(w);
}
