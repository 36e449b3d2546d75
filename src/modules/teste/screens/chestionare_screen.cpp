/*
 * Lays out an app bar, a tab bar and one body slot, and swaps the page in that slot as the tab
 * changes. Clicks and selectTab both reach showTab through the tab bar's currentChanged signal.
 * showTab asks about unsaved work, deletes the old page and then builds the new one, so two pages
 * never stand side by side. m_shown is the index of the page in the body; it is what the tab bar
 * returns to when the teacher chooses to stay.
 */
#include "modules/teste/screens/chestionare_screen.h"

#include "core/session/app_context.h"
#include "modules/teste/screens/teste_biblioteca_screen.h"
#include "modules/teste/screens/teste_common.h"
#include "modules/teste/screens/teste_creare_screen.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/unsaved_changes.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

ChestionareScreen::ChestionareScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_tabs(new QTabBar)
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("chestionareScreen"));
    QVBoxLayout *outer = pageColumn(this);
    auto *bar = new VelatroAppBar(m_ctx, QStringLiteral("Chestionare"));
    QToolButton *settings = appBarButton(QStringLiteral("gear"), QStringLiteral("Discipline & Capitole"),
                                         QStringLiteral("disciplineAction"));
    connect(settings, &QToolButton::clicked, this, [] { Teste::openDiscipline(); });
    bar->addAction(settings);
    outer->addWidget(bar);

    m_tabs->setObjectName(QStringLiteral("chestionareTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->setIconSize(QSize(22, 22));
    m_tabs->setStyleSheet(AppTheme::css(QStringLiteral(
        "QTabBar { background: {primary}; } QTabBar::tab { color: {primaryLight}; font-size: 11.5pt; font-weight: 600; "
        "padding: 8px 24px; border-bottom: 3px solid transparent; } QTabBar::tab:selected { color: white; "
        "border-bottom: 3px solid white; } QTabBar::tab:focus { text-decoration: underline; }")));
    const std::pair<const char *, const char *> tabs[] = {{"plus_circle", "Creare"}, {"book", "Bibliotecă"}, {"send", "Lansare"}};
    for (const auto &[icon, label] : tabs)
        m_tabs->addTab(Icons::icon(QString::fromLatin1(icon), Qt::white, 22), QString::fromUtf8(label));
    auto *tabRow = new QWidget;
    tabRow->setAttribute(Qt::WA_StyledBackground, true);
    tabRow->setStyleSheet(AppTheme::css(QStringLiteral("background: {primary};")));
    auto *tr = Layouts::hbox(tabRow, {8, 0, 8, 0});
    tr->addWidget(m_tabs);
    outer->addWidget(tabRow);

    m_body->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_body, 1);
    // Connected after the tabs are added, because the first addTab already makes tab 0 current and
    // emits currentChanged. The first page is therefore built once, by the direct call below, when
    // the body is already in the layout.
    connect(m_tabs, &QTabBar::currentChanged, this, &ChestionareScreen::showTab);
    showTab(0);
}

int ChestionareScreen::currentTab() const { return m_tabs->currentIndex(); }

// Goes through the tab bar, so the question about unsaved work applies here too. Asking for the
// tab already current emits nothing and keeps its page.
void ChestionareScreen::selectTab(int index) { m_tabs->setCurrentIndex(index); }

void ChestionareScreen::showTab(int index)
{
    // A tab keeps nothing while another is shown: the old page goes with
    // its requests (their answers find no owner) and its entries, so typed
    // work is asked about first.
    if (m_page && index != m_shown && UnsavedChanges::in(m_page) && !UnsavedChanges::askToLeave(this)) {
        // Without the blocker, setting the tab back would call showTab again with m_shown. That
        // call skips the question, as the index equals m_shown, and would delete the very page the
        // teacher chose to keep.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(m_shown);
        return;
    }
    m_shown = index;
    if (m_page) {
        m_body->removeWidget(m_page);
        delete m_page;
    }
    QWidget *page = nullptr;
    switch (index) {
    case 0:
        page = new TesteCreareScreen(m_ctx);
        break;
    case 1:
        page = new TesteBibliotecaScreen(m_ctx);
        break;
    default:
        // The page may come from another module through the router; when there is none for this
        // slot, a label takes its place.
        page = Router::makePage(m_ctx, slotLansare);
        if (!page) {
            page = plainLabel(QStringLiteral("Lansarea chestionarelor către clase va fi disponibilă în curând."),
                              AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 13pt;")),
                              QStringLiteral("lansarePlaceholder"));
            static_cast<QLabel *>(page)->setAlignment(Qt::AlignCenter);
        }
        break;
    }
    m_page = page;
    m_body->addWidget(page, 1);
}
