/*
 * Builds the teacher's home page as one column of cards and keeps it in step with the stored
 * visibility flags, the class list and the class-master check. The loads write their results into
 * members, and _buildBody turns those members into widgets or into the loading or error view. The
 * class-master answer is the exception: _showDiriginte places its cards into the body already on
 * show. Both ways of filling the column must therefore agree on its order: profile, class master,
 * forum and questionnaires, modules, classes. The dialogs at the end change the same flags or work
 * through the account helper and the session.
 */
#include "modules/cadre/screens/home_cadre_screen.h"

#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "modules/cadre/screens/cadre_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/account_card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// The card is made without a parent; it gets one when the layout of the page takes it in.
QFrame *whiteCard()
{
    auto *c = new QFrame;
    AppTheme::setRole(c, "card");
    return c;
}

// The module cards under the profile, in order; `classMaster` ones only for
// a class master.
struct HomeModule {
    // `pref` is looked up in m_flags and decides whether the card shows, while `key` names the
    // card and is the module opened on a click. The two are separate strings and must each match
    // their own users.
    const char *pref;
    const char *key;
    const char *icon;
    QColor color;
    // Title and subtitle hold Romanian letters, so they are read with fromUtf8; the keys and icon
    // names are plain ASCII and go through fromLatin1.
    const char *title;
    const char *subtitle;
    bool ai;
    bool classMaster;
};

// The table is built at the first call and kept, so the theme colours in it are those read at that
// moment.
const std::vector<HomeModule> &homeModules()
{
    // The class-master entry stands last. _showDiriginte inserts such cards right before the
    // classes heading, which gives the same order as a full build only while no ordinary module
    // follows them here.
    static const std::vector<HomeModule> modules = {
        {"show_portofoliu", "portofoliu", "folder", AppTheme::indigoBright, "Portofoliu Cadru Didactic",
         "PII + Orientare cls VIII + Documente scanate (Lege 198/2023)", true, false},
        {"show_discipline", "discipline", "assignment", AppTheme::blueGrey, "Disciplinele mele",
         "Gestionare discipline folosite la notare (adaugă, editează, activează)", false, false},
        {"show_nota_teza", "nota_teza", "award", AppTheme::purpleDark, "Notă examen anual",
         "Introducere notă teză (50% din media finală, clase V–XII)", false, false},
        {"show_medie_primar", "medie_primar", "school", AppTheme::success, "Medii anuale (primar)",
         "Calificativ anual FB/B/S/I la clasele I–IV", false, false},
        {"show_corigente", "corigente", "error", AppTheme::error, "Corigențe",
         "Notă de corigență — doar elevii corigenți (3+ = repetent)", false, false},
        {"show_condica_orar", "condica_orar", "calendar", AppTheme::warning, "Orar clasă (condică)",
         "Construiește orarul clasei tale (luni–vineri)", false, true},
    };
    return modules;
}

} // namespace

// --- home ---

HomeCadreScreen::HomeCadreScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_title(new Label)
    , m_subtitle(new Label)
    , m_bar(new MessageBar)
    , m_account(this, m_bar, [this] { return Cadre::api(m_ctx); })
    , m_page(new QWidget)
{
    setObjectName(QStringLiteral("homeCadreScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    AppTheme::setRole(this, "screenBackground");

    auto *outer = Layouts::vbox(this, {0, 0, 0, 0}, 0);

    // The title bar: who works on which county, and the account's functions.
    QToolButton *about = appBarButton(QStringLiteral("info"), QStringLiteral("Despre"), QStringLiteral("homeAbout"));
    about->setIcon(Icons::icon(QStringLiteral("info"), Qt::white));
    QToolButton *refresh = appBarButton(QStringLiteral("update"), QStringLiteral("Reîmprospătare"), QStringLiteral("homeRefresh"));
    refresh->setIcon(Icons::icon(QStringLiteral("refresh"), Qt::white));
    QToolButton *logout = appBarButton(QStringLiteral("logout"), QStringLiteral("Deconectare"), QStringLiteral("homeLogout"));
    outer->addWidget(homeAppBar(m_title, m_subtitle, {about, refresh, logout}));

    // The message bar sits outside m_status, so the switch between loading, error and cards below
    // does not take a message away with it.
    auto *barHolder = new QWidget;
    auto *bl = Layouts::vbox(barHolder, {16, 8, 16, 0});
    bl->addWidget(m_bar);
    outer->addWidget(barHolder);

    auto *scroll = Layouts::scrollArea();
    scroll->setObjectName(QStringLiteral("homeScroll"));
    AppTheme::setRole(scroll, "screenBackground");
    m_page->setObjectName(QStringLiteral("homePage"));
    // The page and this layout are made once; every build empties and refills m_blocks. Both
    // m_blocks and m_status must exist before the first load starts, because that load calls
    // _buildBody at once.
    m_blocks = Layouts::vbox(m_page, {16, 16, 16, 24}, 12);
    scroll->setWidget(m_page);
    m_status = new StatusView(scroll);
    outer->addWidget(m_status, 1);

    connect(about, &QToolButton::clicked, this, [this] { _showAboutDialog(); });
    // The button starts both requests side by side, while the keyboard refresh below runs them one
    // after the other. Neither reads the visibility flags again.
    connect(refresh, &QToolButton::clicked, this, [this] {
        _loadClasses();
        _checkDiriginte();
    });
    connect(logout, &QToolButton::clicked, this, [this] { _confirmLogout(); });
    connect(m_status, &StatusView::retryRequested, this, &HomeCadreScreen::_loadClasses);
    // The desktop's pull-down refresh.
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    // The returned task is dropped here. A QCoro task starts when it is called and runs on without
    // its handle.
    connect(f5, &QShortcut::activated, this, [this] { _refreshAll(); });

    // Only the title bar follows the session at once; the profile card reads the session again at
    // the next build.
    connect(&m_ctx.auth(), &AuthNotifier::stateChanged, this, &HomeCadreScreen::refreshTitle);
    refreshTitle();

    // Three tasks at once, none waiting for another.
    _loadModuleVisibility();
    // This must come after the widgets above are in place, and the flags are read first so that
    // the body built at the end of the load already knows which cards to show.
    _loadClasses();
    _checkDiriginte();
}

// Without a session the title ends after its dash and the subtitle falls back to a general name,
// so both labels always get a text.
void HomeCadreScreen::refreshTitle()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    m_title->setText(QStringLiteral("Spațiul profesorului — ") + (s ? s->judetDenumire : QString()));
    m_subtitle->setText(s ? AccountCard::displayName(*s) : QStringLiteral("Cadru didactic"));
}

// Copies the stored flags into m_flags, which flag() reads from then on. A key that is not among
// the entries gives false there, so a module card whose `pref` has no entry stays hidden.
void HomeCadreScreen::_loadModuleVisibility()
{
    for (const Cadre::HomePrefs::Entry &e : Cadre::HomePrefs::entries())
        m_flags.insert(e.key, Cadre::HomePrefs::get(e.key));
    // _isLoading starts as true, so the call from the constructor builds nothing; the first body
    // comes from the end of the class load.
    if (!_isLoading)
        _buildBody();
}

void HomeCadreScreen::_loadClasses() { loadClassesTask(); }

QCoro::Task<void> HomeCadreScreen::loadClassesTask()
{
    // The state is set before _buildBody, which looks at _isLoading first and then at _error. An
    // error left over from an earlier load would otherwise hide the classes of a load that
    // succeeds.
    _isLoading = true;
    _error.reset();
    _buildBody();
    // Only the latest load is applied; an earlier one that ends later is dropped.
    auto request = LatestRequest::guard(this, &m_classLoads, Cadre::api(m_ctx),
                                        [](const CadreApiService &s) { return s.getClasses(); });
    auto r = co_await std::move(request);
    // Leaves with _isLoading still true: the newer load that took over clears it when it ends.
    // Clearing it here would show the body before that answer is in.
    if (!r)
        co_return;
    // After a failure _classes still holds the earlier list, so the year choice below can work
    // from it. A first class without a year hands over 0.
    if (!r->ok())
        _error = r->failure; // the earlier classes stay, but are not shown
    else
        _classes = std::move(*r->value);
    // The classes name the school year the screens over this home show.
    if (m_ctx.auth().session() && !_classes.isEmpty())
        m_ctx.anScolar().selectKnown(m_ctx.auth().session()->idAnScolar, _classes.constFirst().anull.value_or(0));
    // Must be cleared before the build, which would otherwise show the loading view again. With
    // _error set, the same call shows the error view.
    _isLoading = false;
    _buildBody();
}

void HomeCadreScreen::_checkDiriginte() { checkDiriginteTask(); }

QCoro::Task<void> HomeCadreScreen::checkDiriginteTask()
{
    // Both requests of this check go through this one service object, held by the coroutine until
    // it ends.
    const std::shared_ptr<const CadreApiService> api = Cadre::api(m_ctx);
    auto request = LatestRequest::guard(this, nullptr, api, [](const CadreApiService &s) { return s.checkDiriginte(); });
    const auto r = co_await std::move(request);
    if (!r || !r->ok())
        co_return; // silent: the card stays as it was
    const json::object &answer = *r->value;
    const json::value *is = jr::member(answer, "is_diriginte");
    // Only a JSON true goes on. A missing member, the number 1 or the text "true" ends the check
    // here and leaves the screen's state as it was.
    if (!is || !is->is_bool() || !is->get_bool())
        co_return;
    const QString clasa = jr::text(answer, "clasa_denumire");
    // Class-master status comes from this answer alone; a count that cannot
    // be read shows as unknown instead of hiding the card.
    std::optional<qint64> total;
    auto absRequest = LatestRequest::guard(this, nullptr, api,
                                           [](const CadreApiService &s) { return s.getAbsenteNemotivate(); });
    const auto abs = co_await std::move(absRequest);
    // Nothing has been written to the members up to this point, so leaving here does not show a
    // card with half of its data.
    if (!abs)
        co_return;
    if (abs->ok())
        total = jr::toInt(jr::member(*abs->value, "total_absente_nemotivate"));
    // The three members are set together after the last co_await. No build can run in between and
    // pair a new class name with an old count.
    _isDiriginte = true;
    _clasaDenumire = clasa;
    _totalAbsenteNemotivate = total;
    _showDiriginte();
}

// The class-master cards go into the body already shown rather than building
// it again: the classes usually come first, and a second build would keep two
// copies of every card until the first is deleted.
void HomeCadreScreen::_showDiriginte()
{
    if (_isLoading || _error)
        return; // the next build shows them
    QWidget *card = _buildDiriginteCard();
    // A card already on show means the class-master module cards were placed earlier too, so only
    // the card with the count is exchanged and the function ends.
    if (m_diriginteCard) {
        // replaceWidget hands back the layout item of the old card, which the caller must delete.
        // The old widget itself is not deleted by that, hence the separate deleteLater.
        delete m_blocks->replaceWidget(m_diriginteCard, card);
        m_diriginteCard->deleteLater();
        m_diriginteCard = card;
        return;
    }
    // Index 1 relies on _buildBody adding the profile card as the first item.
    m_blocks->insertWidget(1, card); // under the profile card
    m_diriginteCard = card;
    // Reached only when the class-master card was not in the body yet. That keeps a repeated check
    // from adding the module cards a second time.
    for (const HomeModule &m : homeModules()) {
        if (!m.classMaster || !flag(QString::fromLatin1(m.pref)))
            continue;
        // The position is looked up again in each round, because every insertion moves the heading
        // down by one; this way the cards keep the order of the table. Without a heading the index
        // is -1, which insertWidget takes as the end of the layout.
        const int at = m_classesHeading ? m_blocks->indexOf(m_classesHeading) : -1;
        m_blocks->insertWidget(at, moduleCard(QString::fromLatin1(m.key), QString::fromLatin1(m.icon), m.color,
                                              QString::fromUtf8(m.title), QString::fromUtf8(m.subtitle), m.ai));
    }
}

QCoro::Task<void> HomeCadreScreen::_refreshAll()
{
    // The screen can be destroyed while the load is awaited. The guard is tested before `this` is
    // used again for the second task. Waiting for the classes first also means that the check
    // usually finds a finished body to place its card in.
    QPointer<HomeCadreScreen> self(this);
    co_await loadClassesTask();
    if (!self)
        co_return;
    co_await checkDiriginteTask();
}

// Stores the choice, then updates the copy that flag() reads, then rebuilds. During a load the
// rebuild is left out, since the build at the end of that load uses the new value.
void HomeCadreScreen::_setModuleVisibility(const QString &key, bool value)
{
    Cadre::HomePrefs::set(key, value);
    m_flags.insert(key, value);
    if (!_isLoading)
        _buildBody();
}

// Loading wins over an error, and an error over the cards. In the first two cases the old cards
// stay in the layout untouched behind the status view and are replaced at the next full build.
void HomeCadreScreen::_buildBody()
{
    if (_isLoading) {
        m_status->showLoading();
        return;
    }
    if (_error) {
        m_status->showError(*_error);
        return;
    }
    // takeAt gives up the layout item but not its widget, so each is disposed of on its own. The
    // closing stretch has no widget, which is why the pointer is tested. The loop ends when takeAt
    // finds the layout empty and returns null.
    while (QLayoutItem *item = m_blocks->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_blocks->addWidget(_buildProfilCard());
    // Set to null as well when there is no card. The old card is only marked for deletion at this
    // point, so the QPointer would still point at it and _showDiriginte would try to replace a
    // widget that has left the layout.
    m_diriginteCard = _isDiriginte ? _buildDiriginteCard() : nullptr;
    if (m_diriginteCard)
        m_blocks->addWidget(m_diriginteCard);

    const bool forum = flag(QStringLiteral("show_forum"));
    const bool chest = flag(QStringLiteral("show_chestionare"));
    // The row is left out when both flags are off, so no empty gap appears. With equal stretch two
    // cards share the width in halves, and a single card takes all of it.
    if (forum || chest) {
        auto *rowW = new QWidget;
        rowW->setObjectName(QStringLiteral("forumChestionareRow"));
        auto *row = Layouts::hbox(rowW, {0, 0, 0, 0}, 12);
        if (forum)
            row->addWidget(moduleCard(QStringLiteral("forum"), QStringLiteral("forum"), AppTheme::tealBright,
                                      QStringLiteral("Forum Discuții"), QStringLiteral("Deschide teme de discuție cu elevii"), false),
                           1);
        if (chest)
            row->addWidget(moduleCard(QStringLiteral("chestionare"), QStringLiteral("quiz"), AppTheme::purpleBright,
                                      QStringLiteral("Chestionare"), QStringLiteral("Creează manual sau generează cu AI"), true),
                           1);
        m_blocks->addWidget(rowW);
    }
    for (const HomeModule &m : homeModules()) {
        if (!flag(QString::fromLatin1(m.pref)))
            continue;
        // The same two conditions, flag and class-master status, apply in _showDiriginte; a change
        // to one place has to be made in the other.
        if (m.classMaster && !_isDiriginte)
            continue;
        m_blocks->addWidget(moduleCard(QString::fromLatin1(m.key), QString::fromLatin1(m.icon), m.color,
                                       QString::fromUtf8(m.title), QString::fromUtf8(m.subtitle), m.ai));
    }

    auto *heading = plainLabel(QStringLiteral("Clasele mele (") + QString::number(_classes.size()) + u')',
                               AppTheme::css(QStringLiteral("font-size: 15pt; font-weight: bold; color: {text};")),
                               QStringLiteral("classesHeading"));
    heading->setContentsMargins(0, 8, 0, 0);
    m_blocks->addWidget(heading);
    m_classesHeading = heading;
    // A failed load has already returned above, so an empty list here means the answer itself held
    // no classes.
    if (_classes.isEmpty()) {
        QFrame *empty = whiteCard();
        empty->setObjectName(QStringLiteral("noClassesCard"));
        auto *l = Layouts::vbox(empty, {24, 24, 24, 24});
        auto *t = plainLabel(QStringLiteral("Nu aveți clase alocate."),
                             AppTheme::css(QStringLiteral("color: {textSecondary}; font-size: 12pt;")),
                             QStringLiteral("noClasses"));
        t->setAlignment(Qt::AlignCenter);
        l->addWidget(t);
        m_blocks->addWidget(empty);
    } else {
        auto *grid = new ClassGrid;
        grid->setClasses(_classes);
        connect(grid, &ClassGrid::classChosen, this, [](const ClassRoom &c) { Cadre::Nav::openClass(c); });
        m_blocks->addWidget(grid);
    }
    // The stretch takes up the spare height, so a short list of cards stays at the top instead of
    // being spread over the page.
    m_blocks->addStretch();
    m_status->showContent();
}

QWidget *HomeCadreScreen::_buildProfilCard()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    const QString name = s ? AccountCard::displayName(*s) : QString();
    QFrame *card = whiteCard();
    card->setObjectName(QStringLiteral("profilCard"));
    auto *row = Layouts::hbox(card, {16, 14, 16, 14}, 14);
    // The first letter of the name in upper case, so "maria" gives "M". With no session or an
    // empty name the avatar shows a question mark.
    const QString letter = name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
    auto *avatar = plainLabel(letter,
                              AppTheme::css(QStringLiteral("background: {primary}; color: white; border-radius: 26px; font-size: 20pt; "
                                                           "font-weight: bold;")),
                              QStringLiteral("profilAvatar"));
    // The fixed square of 52 and the radius of 26 in the style above together draw a circle, so
    // the two numbers change together.
    avatar->setFixedSize(52, 52);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar);
    auto *texts = Layouts::vbox(nullptr, 2);
    texts->addWidget(plainLabel(name, AppTheme::css(QStringLiteral("font-size: 14pt; font-weight: bold; color: {text};")),
                                QStringLiteral("profilName")));
    texts->addWidget(plainLabel(FormatRo::count(_classes.size(), QStringLiteral("clasă alocată"), QStringLiteral("clase alocate")),
                                AppTheme::css(QStringLiteral("font-size: 11pt; color: {grey};")), QStringLiteral("profilClasses")));
    row->addLayout(texts, 1);
    return card;
}

QWidget *HomeCadreScreen::_buildDiriginteCard()
{
    auto *card = new TapCard;
    card->setObjectName(QStringLiteral("diriginteCard"));
    QColor accent;
    QString subtitle;
    // Three cases: no value gives the slate card with the "not available" text, 0 gives the green
    // card, and 3 gives the orange card with the counted text. The missing value is tested first
    // because the later branches read the optional directly.
    if (!_totalAbsenteNemotivate) {
        accent = AppTheme::blueGrey;
        subtitle = QStringLiteral("Numărul absențelor nemotivate nu este disponibil");
    } else if (*_totalAbsenteNemotivate < 1) {
        accent = AppTheme::success;
        subtitle = QStringLiteral("Nicio absență nemotivată");
    } else {
        accent = AppTheme::warning;
        subtitle = FormatRo::count(*_totalAbsenteNemotivate, QStringLiteral("absență nemotivată"),
                                   QStringLiteral("absențe nemotivate"));
    }
    // Repeats the same three cases as a property of the card, which tells them apart without
    // comparing colours. A new case has to be added in both places.
    card->setProperty("tone", !_totalAbsenteNemotivate       ? QStringLiteral("unknown")
                              : *_totalAbsenteNemotivate < 1 ? QStringLiteral("green")
                                                             : QStringLiteral("orange"));
    QColor bg = accent.lighter(185);
    if (accent == AppTheme::success)
        bg = AppTheme::successTint;
    else if (accent == AppTheme::warning)
        bg = AppTheme::warningTint;
    else
        bg = AppTheme::slateTint;
    // The selector carries the object name set above. A plain QFrame rule would also reach the
    // labels inside, since QLabel derives from QFrame, and would draw the border around each of
    // them.
    card->setStyleSheet(QStringLiteral("QFrame#diriginteCard { background: %1; border: 1px solid %2; border-radius: 8px; }")
                            .arg(bg.name(), accent.name()));
    auto *row = Layouts::hbox(card, {16, 14, 16, 14}, 14);
    auto *icon = Icons::label(QStringLiteral("group"), accent, 34);
    row->addWidget(icon);
    auto *texts = Layouts::vbox(nullptr, 2);
    // darker(130) divides the brightness by 1.3 and the subtitle's darker(115) by 1.15, so the
    // title stands out more than the line below it.
    texts->addWidget(plainLabel(QStringLiteral("Diriginte — ") + _clasaDenumire,
                                QStringLiteral("font-size: 14pt; font-weight: bold; color: %1;").arg(accent.darker(130).name()),
                                QStringLiteral("diriginteTitle")));
    texts->addWidget(plainLabel(subtitle, QStringLiteral("font-size: 11pt; color: %1;").arg(accent.darker(115).name()),
                                QStringLiteral("diriginteSubtitle")));
    row->addLayout(texts, 1);
    auto *chev = Icons::label(QStringLiteral("chevron"), accent, 22);
    row->addWidget(chev);
    connect(card, &TapCard::clicked, this, [] { Cadre::Nav::openModule(QStringLiteral("diriginte")); });
    return card;
}

// Shared by the forum and questionnaire cards and the module table. `key` serves twice: "forum"
// names the widget card_forum and is also the module that a click opens.
QWidget *HomeCadreScreen::moduleCard(const QString &key, const QString &iconName, const QColor &color,
                                     const QString &title, const QString &subtitle, bool ai)
{
    auto *card = new TapCard;
    card->setObjectName(QStringLiteral("card_") + key);
    // The visible title is in a label inside the card, so the card itself needs a name for screen
    // readers.
    card->setAccessibleName(title);
    auto *row = Layouts::hbox(card, {16, 12, 16, 12}, 14);
    auto *icon = new Label;
    icon->setFixedSize(44, 44);
    icon->setAlignment(Qt::AlignCenter);
    // A pale shade of the icon's own colour fills the tile. The 26-pixel icon centred in the
    // 44-pixel tile leaves 9 pixels on each side.
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(color.lighter(175).name()));
    icon->setPixmap(Icons::pixmap(iconName, color, 26));
    row->addWidget(icon);
    auto *texts = Layouts::vbox(nullptr, 2);
    auto *titleRow = Layouts::hbox(nullptr, 8);
    titleRow->addWidget(plainLabel(title, AppTheme::css(QStringLiteral("font-size: 13pt; font-weight: bold; color: {text};")),
                                   QStringLiteral("moduleTitle")));
    if (ai) {
        auto *badge = plainLabel(QStringLiteral("AI"),
                                 AppTheme::css(QStringLiteral("background: {purple}; color: white; border-radius: 4px; font-size: 8pt; "
                                                              "font-weight: bold; padding: 1px 5px;")),
                                 QStringLiteral("aiBadge"));
        titleRow->addWidget(badge);
    }
    // Keeps the title and the badge together on the left instead of spreading them over the row.
    titleRow->addStretch();
    texts->addLayout(titleRow);
    auto *sub = plainLabel(subtitle, AppTheme::css(QStringLiteral("font-size: 10pt; color: {grey};")),
                           QStringLiteral("moduleSubtitle"));
    sub->setWordWrap(true);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    auto *chev = Icons::label(QStringLiteral("chevron"), AppTheme::textHint, 22);
    row->addWidget(chev);
    // `key` is captured by value, because the parameter is a reference that may be gone long
    // before the card is clicked.
    connect(card, &TapCard::clicked, this, [key] { Cadre::Nav::openModule(key); });
    return card;
}

// --- dialogs ---

QDialog *HomeCadreScreen::_showAboutDialog()
{
    // The account helper builds the dialog and its common part and returns the layout, to which
    // the module switches and the close button are added here.
    const std::optional<UserSession> s = m_ctx.auth().session();
    const AccountCard::About about = AccountCard::aboutDialog(
        this, 460, QStringLiteral("Spațiul profesorului — Cadre Didactice"), s ? s->judetDenumire : QStringLiteral("-"),
        [this] { _showEditEmailDialog(); }, [this] { _showChangePasswordDialog(); });
    QDialog *d = about.dialog;
    QVBoxLayout *l = about.layout;
    l->addWidget(AccountCard::divider());
    l->addWidget(plainLabel(QStringLiteral("Module vizibile"), QStringLiteral("font-size: 12pt; font-weight: bold;")));
    for (const Cadre::HomePrefs::Entry &e : Cadre::HomePrefs::entries()) {
        // The timetable card shows only for a class master, so for anyone else this switch would
        // change nothing visible.
        if (e.key == QLatin1String("show_condica_orar") && !_isDiriginte)
            continue;
        auto *sw = new QCheckBox(e.label);
        sw->setObjectName(QStringLiteral("switch_") + e.key);
        // The state is set before the signal is connected. The other way round, each ticked box
        // would store its flag and rebuild the page while the dialog is being made.
        sw->setChecked(flag(e.key));
        const QString key = e.key;
        // A switch takes effect as soon as it is toggled: the page behind the dialog is rebuilt at
        // once, and closing the dialog neither confirms nor undoes anything.
        connect(sw, &QCheckBox::toggled, this, [this, key](bool on) { _setModuleVisibility(key, on); });
        l->addWidget(sw);
    }
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *close = new QPushButton(QStringLiteral("Închide"));
    close->setObjectName(QStringLiteral("aboutClose"));
    AppTheme::setRole(close, "text");
    row->addWidget(close);
    l->addLayout(row);
    connect(close, &QPushButton::clicked, d, &QDialog::accept);
    m_about = d;
    // open() shows the dialog and returns without waiting for it, so the caller gets a pointer to
    // a dialog still in use.
    d->open();
    return d;
}

QCoro::Task<void> HomeCadreScreen::_showEditEmailDialog() { return m_account.editEmail(); }

QDialog *HomeCadreScreen::_showChangePasswordDialog() { return m_account.changePassword(); }

QDialog *HomeCadreScreen::_confirmLogout()
{
    // The action captures the context and not the screen, since moving to the sign-in route may
    // end this screen. Without a router the sign-out still takes place and only the change of
    // screen is left out.
    return Dialogs::ask(this, QStringLiteral("logoutDialog"), QStringLiteral("Deconectare"),
                        QStringLiteral("Sigur vrei să te deconectezi?"), QStringLiteral("Deconectare"), true, [ctx = &m_ctx] {
                            // Sign-out runs on; the sign-in screen shows at once.
                            ctx->auth().logout();
                            if (Router *r = Router::instance())
                                r->go(Routes::login);
                        });
}
