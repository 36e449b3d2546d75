/*
 * Builds the administration screen, where a class chosen in the bar and a tab chosen under it
 * decide which panel is shown. The constructor draws everything with an empty class list, then a
 * zero timer starts open(), which loads the school years if there are none and then the classes of
 * the selected year. loadClase() fills m_clase, refreshPicker() mirrors it in the combo box, and
 * rebuildTab() replaces the panel with one made for the current tab, year and class. A panel can
 * ask for the classes again through a callback. The loads are coroutines, so the screen may be
 * gone when one resumes, and they check for that before touching members.
 */
#include "modules/administrare/screens/administrare_catalog_screen.h"

#include "core/session/app_context.h"
#include "modules/administrare/administrare_api.h"
#include "modules/administrare/screens/admin_common.h"
#include "modules/administrare/screens/admin_tabs.h"
#include "ui/widgets/labels.h"
#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/page_slots.h"
#include "ui/widgets/message_bar.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/unsaved_changes.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

AdministrareCatalogScreen::AdministrareCatalogScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("administrareCatalogScreen"));
    auto *root = Layouts::vbox(this, {0, 0, 0, 0}, 0);
    root->addWidget(new VelatroAppBar(ctx, QStringLiteral("Administrare catalog")));
    HelpDialog::setPage(this, QStringLiteral("assets/help/administrare_catalog.md"), QStringLiteral("Ghid: Administrare catalog"));

    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("adminBar"));
    bar->setStyleSheet(QStringLiteral("QFrame#adminBar { background: %1; border-bottom: 1px solid %2; }")
                           .arg(AppTheme::white.name(), AppTheme::divider.name()));
    auto *bl = Layouts::hbox(bar, {16, 8, 8, 8}, 8);
    auto *school = Icons::label(QStringLiteral("school"), AppTheme::primary, 22);
    bl->addWidget(school);
    bl->addWidget(new Label(QStringLiteral("An: ")));
    m_an = new Label;
    m_an->setObjectName(QStringLiteral("adminAn"));
    AppTheme::setRole(m_an, "strong");
    bl->addWidget(m_an);
    bl->addSpacing(12);
    auto *cl = new Label(QStringLiteral("Clasa: "));
    bl->addWidget(cl);
    m_picker = new QComboBox;
    m_picker->setObjectName(QStringLiteral("adminClasaPicker"));
    m_picker->setPlaceholderText(QStringLiteral("Alege clasa…"));
    m_picker->setAccessibleName(QStringLiteral("Clasa"));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_picker->setMinimumContentsLength(12);
    cl->setBuddy(m_picker);
    bl->addWidget(m_picker, 1);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("adminClaseProgress"));
    // An equal minimum and maximum puts the bar in Qt's busy mode, as a single request has no
    // progress to measure.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    // Has the same stretch as the picker. refreshPicker() shows one of the two at a time, so the
    // bar takes the picker's place while the classes load.
    bl->addWidget(m_progress, 1);
    auto *account = new QToolButton;
    account->setObjectName(QStringLiteral("adminContulMeu"));
    account->setIcon(Icons::icon(QStringLiteral("person"), AppTheme::primary, 22));
    account->setIconSize(QSize(22, 22));
    account->setToolTip(QStringLiteral("Contul meu (parolă & recuperare)"));
    account->setAccessibleName(account->toolTip());
    account->setAutoRaise(true);
    account->setFocusPolicy(Qt::StrongFocus);
    connect(account, &QToolButton::clicked, this, [] {
        if (Router *r = Router::instance())
            r->push(QStringLiteral("/parole-acces"));
    });
    bl->addWidget(account);
    root->addWidget(bar);

    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("adminTabs"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    m_tabs->setIconSize(QSize(18, 18));
    // The order is a contract: rebuildTab() switches on these positions, and choose() takes
    // positions 0 to 2 as the tabs that depend on a class. A tab inserted in the middle means
    // changing both.
    const struct {
        const char *icon;
        const char *label;
    } tabs[] = {{"lock", "Blocaj elevi"},
                {"swapHoriz", "Mișcări elevi"},
                {"badge", "Date personale"},
                {"calendarOff", "Restricții absențe"},
                {"pin", "Locații GPS"}};
    // The labels hold Romanian letters and are read as UTF-8; the icon names are plain ASCII.
    for (const auto &t : tabs)
        m_tabs->addTab(Icons::icon(QString::fromLatin1(t.icon), AppTheme::primary, 18), QString::fromUtf8(t.label));
    root->addWidget(m_tabs);

    // Has to exist before the first rebuildTab(), which hands this bar to the panels it makes.
    m_message = new MessageBar;
    m_message->setObjectName(QStringLiteral("adminMessage"));
    root->addWidget(m_message);
    m_tabHolder = Layouts::vbox(nullptr, {0, 0, 0, 0});
    root->addLayout(m_tabHolder, 1);

    // Connected after the tabs are added, because adding the first one already changes the current
    // index. m_tabShown keeps the last accepted position, so a refused move can be undone: going
    // from 0 to 3 and choosing to stay sets the bar back to 0 and leaves the panel as it is.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The tab shown goes with what was typed in it: asked about first.
        if (m_tab && index != m_tabShown && UnsavedChanges::in(m_tab) && !UnsavedChanges::askToLeave(this)) {
            // Without the blocker, going back would run this handler again with index equal to
            // m_tabShown; that skips the question and rebuilds the panel, losing the very text the
            // user chose to keep.
            const QSignalBlocker quiet(m_tabs);
            m_tabs->setCurrentIndex(m_tabShown);
            return;
        }
        m_tabShown = index;
        rebuildTab();
    });
    // activated comes only from the user's own choice, so the index set by refreshPicker() never
    // reaches choose().
    connect(m_picker, &QComboBox::activated, this, [this](int i) { choose(i); });
    connect(&m_ctx.anScolar(), &AnScolarNotifier::stateChanged, this, [this] { refreshYear(); });

    // The first pass runs with m_loading still true, so the busy bar shows instead of the picker,
    // and the first panel is made without a class.
    refreshYear();
    refreshPicker();
    rebuildTab();
    // After the first drawing.
    QTimer::singleShot(0, this, [this] { open(); });
}

QCoro::Task<void> AdministrareCatalogScreen::open()
{
    // The screen can be closed while the years load; the guarded pointer tells so after the wait,
    // when `this` may no longer be used.
    QPointer<AdministrareCatalogScreen> self(this);
    if (m_ctx.anScolar().state().ani.isEmpty()) {
        auto years = m_ctx.anScolar().load();
        co_await std::move(years);
        if (!self)
            co_return;
    }
    // The years come first because the class request carries the selected year's id. Nothing is
    // touched after this wait, so it needs no second check.
    auto load = loadClase();
    co_await std::move(load);
}

void AdministrareCatalogScreen::refreshYear() { m_an->setText(m_ctx.anScolar().state().labelSelectat()); }

void AdministrareCatalogScreen::refreshPicker()
{
    m_progress->setVisible(m_loading);
    m_picker->setVisible(!m_loading);
    // Clearing and refilling move the current index several times; none of those steps should be
    // announced.
    const QSignalBlocker block(m_picker);
    m_picker->clear();
    // Stays -1 when nothing is selected or the selected id is not in the list, and the combo box
    // then shows its placeholder. With ids 4, 7, 9 and class 7 selected it becomes 1.
    int current = -1;
    for (int i = 0; i < m_clase.size(); ++i) {
        m_picker->addItem(m_clase.at(i).eticheta());
        if (m_selectata && jr::text(m_clase.at(i).map, "id_clasa") == jr::text(m_selectata->map, "id_clasa"))
            current = i;
    }
    m_picker->setCurrentIndex(current);
}

QCoro::Task<void> AdministrareCatalogScreen::loadClase()
{
    m_loading = true;
    refreshPicker();
    // Copied before the request, so the lambda holds the year that was current at the start even
    // if the selection changes meanwhile.
    const qint64 an = m_ctx.anScolar().state().idSelectat;
    auto request = Admin::request(this, &m_loads, m_ctx, [an](ApiService &s) { return Administrare::Api(s).clase(an); });
    // An empty result means there is no answer for this call to handle, so it leaves without
    // touching a member. A failed request does give a result, and then the old list and selection
    // stay.
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    m_loading = false;
    if (r->ok()) {
        m_clase = Admin::records<Admin::Clasa>(*r->value);
        // The selection stays, matched by its id, with its new count.
        if (m_selectata) {
            std::optional<Admin::Clasa> again;
            for (const Admin::Clasa &c : m_clase) {
                if (jr::text(c.map, "id_clasa") == jr::text(m_selectata->map, "id_clasa"))
                    again = c;
            }
            if (again)
                m_selectata = again;
        }
    } else {
        m_message->showError(QStringLiteral("Eroare încărcare clase: ") + r->failure);
    }
    refreshPicker();
}

// Tabs 3 and 4 are made without a class and stay as they are; the new selection reaches the others
// when they are next made. Choosing again the class the panel was made for rebuilds nothing.
void AdministrareCatalogScreen::choose(int index)
{
    if (index < 0 || index >= m_clase.size())
        return;
    // A copy, not a reference into the list, so the selection outlives the next replacement of
    // m_clase.
    m_selectata = m_clase.at(index);
    // The class tabs belong to one class: another one makes them anew.
    if (m_tabs->currentIndex() <= 2 && m_selectata->id() != m_tabClasa)
        rebuildTab();
}

void AdministrareCatalogScreen::rebuildTab()
{
    if (m_tab) {
        // The call may come from a signal still being handled, so deletion waits for the event
        // loop; hiding keeps the old panel from showing beside the new one until then.
        m_tab->hide();
        m_tab->deleteLater();
    }
    Admin::TabArgs args;
    args.idAnScolar = m_ctx.anScolar().state().idSelectat;
    args.idClasa = m_selectata ? m_selectata->id() : std::nullopt;
    args.clasa = m_selectata ? m_selectata->denumire() : QString();
    // The panel may call this late, from a reply of its own, so the screen is held by a guarded
    // pointer and the call does nothing once it is gone.
    args.reloadClase = [self = QPointer<AdministrareCatalogScreen>(this)] {
        if (self)
            self->loadClase();
    };
    // Remembered so that choose() can tell whether the shown panel already belongs to the class
    // picked.
    m_tabClasa = args.idClasa;
    QWidget *tab = nullptr;
    switch (m_tabs->currentIndex()) {
    case 0:
        tab = new Admin::TabBlocaj(m_ctx, m_message, args);
        break;
    case 1:
        tab = new Admin::TabMiscari(m_ctx, m_message, args);
        break;
    case 2:
        tab = new Admin::TabDatePersonale(m_ctx, m_message, args);
        break;
    case 3:
        tab = new Admin::TabRestrictii(m_ctx, m_message);
        break;
    default:
        // The register's locations, in their embedded form, from the module
        // that keeps the register.
        tab = Router::makePage(m_ctx, PageSlots::condicaLocatii, {{QStringLiteral("embedded"), true}});
        if (!tab)
            tab = emptyStateLabel(QStringLiteral("Locațiile GPS ale condicii nu sunt disponibile în această versiune."),
                                  QStringLiteral("adminLocatiiIndisponibil"));
        break;
    }
    ++m_made;
    m_tab = tab;
    m_tabHolder->addWidget(tab);
    tab->show();
}
