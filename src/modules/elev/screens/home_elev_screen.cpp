// Each tab is built and loads once, when first shown, and keeps its data
// while the home lives; F5 (the desktop's pull-down) and "Reîncearcă" load
// the tab on show again.
#include "modules/elev/screens/home_elev_screen.h"

#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"
#include "core/text/format_ro.h"
#include "modules/elev/screens/elev_common.h"
#include "ui/help_dialog.h"
#include "ui/dialogs.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/account_card.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/lazy_tabs.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/tap_card.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Draws the home of a signed-in student as a title bar, a message bar and three tabs. A tab's
// loadTask() gives load() a fetch and a callback; the callback stores the answer in m_data or
// m_ani, and rebuild() then clears the list and draws it afresh from that field. The school years
// pass through keep() first, which sets the shared selected year before the cards are drawn.
// HomeElevScreen sends F5 to the tab on show and follows the session for its subtitle. Its m_ani
// is null until that tab is first chosen, so code that uses it must test it.
QScrollArea *scrolling(QWidget *inner)
{
    auto *scroll = Layouts::scrollArea();
    // The selector reaches the scroll area and the widget two levels below it, which is inner.
    // Cards inside inner lie deeper and keep their own backgrounds.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area takes ownership of inner here.
    scroll->setWidget(inner);
    return scroll;
}

// A list card reachable with Tab.
class KeyCard : public TapCard {
public:
    // StrongFocus accepts focus from both Tab and a click; without a focus policy the key handler
    // below would not be reached from the keyboard.
    KeyCard() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are needed. The
        // handled keys end here and do not reach the base class, which keeps one press from being
        // treated twice.
        if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        TapCard::keyPressEvent(e);
    }
};

// The corner radius is half the side, which turns the square label into a circle: 40 gives 20px,
// and the 44 used for school years gives 22px.
QLabel *roundBadge(const QString &text, const QColor &fill, int size = 40)
{
    auto *b = new Label(text);
    b->setObjectName(QStringLiteral("badge"));
    // The text can come from the server, so it is shown as typed and not read as rich text.
    b->setTextFormat(Qt::PlainText);
    b->setAlignment(Qt::AlignCenter);
    b->setFixedSize(size, size);
    b->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px; font-weight: 700; }")
                         .arg(fill.name())
                         .arg(size / 2));
    return b;
}

// Lays out one line of the day: badge on the left, title above subtitle on the right. The badge
// and the labels become children of the card through its layout; the card itself has no parent
// until the caller adds it to a list.
QWidget *itemCard(QLabel *badge, const QString &title, const QString &subtitle, const QString &name)
{
    auto *c = new QFrame;
    c->setObjectName(name);
    AppTheme::setRole(c, "card");
    auto *l = Layouts::hbox(c, {12, 8, 12, 8}, 12);
    l->addWidget(badge);
    auto *t = Layouts::vbox(nullptr, 2);
    t->addWidget(plainLabel(title, QStringLiteral("font-size: 12pt; font-weight: 600;"), QStringLiteral("itemTitle")));
    t->addWidget(plainLabel(subtitle, AppTheme::css(QStringLiteral("font-size: 10pt; color: {textSecondary};")),
                            QStringLiteral("itemDate")));
    // The stretch gives the spare width to the texts, so the badge stays at the left edge.
    l->addLayout(t, 1);
    return c;
}

} // namespace

// --- today ---

SituatieAziTab::SituatieAziTab(AppContext &ctx, QWidget *parent)
    : ElevTab(ctx, QStringLiteral("situatieAziTab"), scrolling, parent)
{}

QCoro::Task<void> SituatieAziTab::loadTask()
{
    // Counts loads started, not loads that succeeded, because it runs before the request.
    ++m_loads;
    return load([](const ElevApiService &s) { return s.getSituatieAzi(); },
                [this](auto data) {
                    // The data must be in place before rebuild(), which reads m_data and takes no
                    // argument.
                    m_data = std::move(data);
                    rebuild();
                });
}

void SituatieAziTab::rebuild()
{
    // A reload calls this again, so the cards of the previous answer have to go first.
    clearList();
    const int note = Elev::countOf(m_data, "note");
    const int absente = Elev::countOf(m_data, "absente");
    const QList<Elev::AziGroup> groups = Elev::groupAzi(m_data);
    // The groups decide whether the day is empty, not the two counts above, which serve the header
    // text.
    if (groups.isEmpty()) {
        // The stretch of 1 lets the empty view take the free height; the early return leaves out
        // the header and the closing stretch.
        m_list->addWidget(emptyView(QStringLiteral("check"), AppTheme::success, QStringLiteral("Nu ai primit note sau absențe astăzi"),
                                    QStringLiteral("{textBody}"), QStringLiteral("Trage în jos pentru a reîmprospăta")),
                          1);
        return;
    }
    auto *head = new QFrame;
    head->setObjectName(QStringLiteral("aziHeader"));
    AppTheme::setRole(head, "card");
    auto *hl = new QHBoxLayout(head);
    auto *icon = Icons::label(QStringLiteral("calendar"), AppTheme::primary, 32);
    hl->addWidget(icon);
    auto *ht = new QVBoxLayout;
    ht->addWidget(plainLabel(QStringLiteral("Astăzi"), QStringLiteral("font-size: 14pt; font-weight: 700;")));
    ht->addWidget(plainLabel(FormatRo::count(note, QStringLiteral("notă"), QStringLiteral("note")) + QStringLiteral(", ")
                                 + FormatRo::count(absente, QStringLiteral("absență"), QStringLiteral("absențe")),
                             AppTheme::css(QStringLiteral("color: {grey};")), QStringLiteral("aziCount")));
    hl->addLayout(ht, 1);
    m_list->addWidget(head);
    // The group number and the item number make up the object names. The item number starts again
    // in each group, so the second item of the first group is aziItem_0_1.
    int group = 0;
    for (const Elev::AziGroup &g : groups) {
        m_list->addWidget(plainLabel(g.disciplina, QStringLiteral("font-size: 12pt; font-weight: 700; margin-top: 6px;"),
                                     QStringLiteral("aziGroup_%1").arg(group)));
        int i = 0;
        for (const json::object &item : g.items) {
            const QString raw = jr::text(item, "data");
            const std::optional<QDate> day = FormatRo::parseServerDate(raw);
            // A date that cannot be parsed is shown as the server wrote it, so the line still
            // carries some date text.
            const QString date = day ? FormatRo::displayDate(*day) : raw;
            const QString name = QStringLiteral("aziItem_%1_%2").arg(group).arg(i++);
            if (Elev::isGrade(item)) {
                const QString nota = jr::text(jr::member(item, "nota"));
                // A value whose text reading is empty is shown in its JSON form. The same text
                // goes into the badge and the title, so the two agree.
                const QString shown = nota.isEmpty() ? QString::fromStdString(json::serialize(*jr::member(item, "nota"))) : nota;
                m_list->addWidget(itemCard(roundBadge(shown, AppTheme::primary), QStringLiteral("Nota ") + shown, date, name));
            } else {
                QLabel *b = roundBadge(QString(), AppTheme::warning);
                // The badge is made with an empty text because a label shows either a text or a
                // pixmap, and here the icon takes that place.
                b->setPixmap(Icons::pixmap(QStringLiteral("calendarOff"), Qt::white, 22));
                m_list->addWidget(itemCard(b, QStringLiteral("Absență"), date, name));
            }
        }
        ++group;
    }
    // The closing stretch takes up the spare height, which keeps a short list at the top.
    m_list->addStretch();
}

// --- school years ---

AniScolariTab::AniScolariTab(AppContext &ctx, QWidget *parent)
    : ElevTab(ctx, QStringLiteral("aniScolariTab"), scrolling, parent)
{}

QCoro::Task<void> AniScolariTab::loadTask()
{
    ++m_loads;
    // The answer goes through keep() and not straight to rebuild(), because the selected year has
    // to be set as well.
    return load([](const ElevApiService &s) { return s.getAniScolari(); }, [this](auto ani) { keep(std::move(ani)); });
}

// Takes the list by value, so the caller can move it in. Without a session, or when the session's
// year is not in the list, the selected year is left as it was and the cards are still drawn.
void AniScolariTab::keep(QList<AnScolar> ani)
{
    m_ani = std::move(ani);
    // The session's year, found in the list, is the year the screens over
    // this home show in their bar, as a teacher's classes name it on the
    // teacher's home.
    if (m_ctx.auth().session()) {
        const qint64 id = m_ctx.auth().session()->idAnScolar;
        for (const AnScolar &an : m_ani) {
            if (an.idAnScolar == id) {
                // Both the id and the anull of the year are needed, and the session is asked here
                // for the id alone; the list supplies the rest. Ids are compared until the first
                // match.
                m_ctx.anScolar().selectKnown(an.idAnScolar, an.anull);
                break;
            }
        }
    }
    rebuild();
}

// Draws from m_ani alone, in the order of the list, and gives the cards the names an_0, an_1 and
// so on by position.
void AniScolariTab::rebuild()
{
    clearList();
    if (m_ani.isEmpty()) {
        m_list->addWidget(emptyView(QStringLiteral("school"), AppTheme::textHint,
                                    QStringLiteral("Nu există ani școlari disponibili"), QStringLiteral("{textBody}")),
                          1);
        return;
    }
    int i = 0;
    for (const AnScolar &an : m_ani) {
        auto *card = new KeyCard;
        card->setObjectName(QStringLiteral("an_%1").arg(i++));
        auto *l = Layouts::hbox(card, {12, 10, 12, 10}, 12);
        l->addWidget(roundBadge(Elev::yearBadge(an), AppTheme::primary, 44));
        auto *t = new QVBoxLayout;
        t->addWidget(plainLabel(QStringLiteral("Anul școlar ") + an.displayName(),
                                QStringLiteral("font-size: 12pt; font-weight: 600;"), QStringLiteral("anTitle")));
        t->addWidget(plainLabel(QStringLiteral("Note, absențe, carnet"), AppTheme::css(QStringLiteral("color: {textSecondary};"))));
        l->addLayout(t, 1);
        auto *chev = Icons::label(QStringLiteral("chevron"), AppTheme::textHint, 20);
        l->addWidget(chev);
        // The lambda holds its own copy of the year. A reference would point into m_ani, which the
        // next load replaces.
        connect(card, &TapCard::clicked, this, [an] { Elev::Nav::openAnScolar(an); });
        m_list->addWidget(card);
    }
    m_list->addStretch();
}

// --- home ---

HomeElevScreen::HomeElevScreen(AppContext &ctx, PageMaker forumPage, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_title(new Label(QStringLiteral("Spațiul elevului")))
    , m_subtitle(new Label)
    , m_bar(new MessageBar)
    , m_account(this, m_bar, [this] { return Elev::api(m_ctx); })
    , m_tabs(new QTabWidget)
    , m_azi(new SituatieAziTab(ctx))
{
    setObjectName(QStringLiteral("homeElevScreen"));
    HelpDialog::setPage(this, QStringLiteral("assets/help/elev_acasa.md"), QStringLiteral("Spațiul elevului"));
    QVBoxLayout *outer = pageColumn(this);

    QToolButton *about = appBarButton(QStringLiteral("info"), QStringLiteral("Despre"), QStringLiteral("homeAbout"));
    about->setIcon(Icons::icon(QStringLiteral("info"), Qt::white));
    QToolButton *logout = appBarButton(QStringLiteral("logout"), QStringLiteral("Deconectare"), QStringLiteral("homeLogout"));
    outer->addWidget(homeAppBar(m_title, m_subtitle, {about, logout}));

    auto *barHolder = new QWidget;
    auto *bl = Layouts::vbox(barHolder, {16, 4, 16, 0});
    // The holder exists for its margins: they inset the message bar without moving the app bar or
    // the tabs.
    bl->addWidget(m_bar);
    outer->addWidget(barHolder);

    m_tabs->setObjectName(QStringLiteral("homeElevTabs"));
    m_tabs->setDocumentMode(true);
    // The first tab is on show at once, so it is built in the initialiser list; the other two are
    // handed to LazyTabs as makers.
    m_tabs->addTab(m_azi, Icons::icon(QStringLiteral("calendar"), Qt::white), QStringLiteral("Situație azi"));
    LazyTabs::add(m_tabs, Icons::icon(QStringLiteral("book"), Qt::white), QStringLiteral("Ani școlari"), [this] {
        // The maker also stores the page in m_ani, which aniTab() and the F5 handler read.
        // Returning the page without storing it would leave both with null.
        m_ani = new AniScolariTab(m_ctx);
        return m_ani;
    });
    LazyTabs::add(m_tabs, Icons::icon(QStringLiteral("forum"), Qt::white), QStringLiteral("Forum"),
                  [this, make = std::move(forumPage)]() -> QWidget * {
                      // Two cases lead to the placeholder: no maker was given, or the maker
                      // returned null. The maker was moved into this lambda, so forumPage must not
                      // be used after this call.
                      if (QWidget *page = make ? make() : nullptr)
                          return page;
                      // Embedded: the tab bar is its title, so the placeholder's own bar goes.
                      auto *placeholder = new PlaceholderScreen(m_ctx, QStringLiteral("Forum"));
                      if (auto *bar = placeholder->findChild<VelatroAppBar *>())
                          bar->hide();
                      return placeholder;
                  });
    outer->addWidget(m_tabs, 1);

    connect(about, &QToolButton::clicked, this, [this] { _showAboutDialog(); });
    connect(logout, &QToolButton::clicked, this, [this] { _confirmLogout(); });
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] {
        // The two tabs of known type are called directly, and not asked for _loadData() while they
        // are loading. Another page is reached by the method name "reload", since its type is not
        // known here; the call does nothing useful if the page has no such invokable method.
        if (m_tabs->currentWidget() == m_azi && !m_azi->isLoading())
            m_azi->_loadData();
        else if (m_ani && m_tabs->currentWidget() == m_ani && !m_ani->isLoading())
            m_ani->_loadData();
        else if (QWidget *page = m_tabs->currentWidget())
            QMetaObject::invokeMethod(page, "reload"); // an embedded page that reloads itself
    });
    connect(&m_ctx.auth(), &AuthNotifier::stateChanged, this, &HomeElevScreen::refreshTitle);
    // The signal tells of later changes only, so the present session is shown by this first call.
    refreshTitle();
}

QString HomeElevScreen::titleText() const { return m_title->text(); }
QString HomeElevScreen::subtitleText() const { return m_subtitle->text(); }

// Without a session the subtitle falls back to a general word. The title itself stays fixed.
void HomeElevScreen::refreshTitle()
{
    const std::optional<UserSession> s = m_ctx.auth().session();
    m_subtitle->setText(s ? AccountCard::displayName(*s) : QStringLiteral("Elev"));
}

QDialog *HomeElevScreen::_showAboutDialog()
{
    // The session may be absent, in which case the county is passed as an empty text and the
    // dialog still opens.
    const std::optional<UserSession> s = m_ctx.auth().session();
    // The two callbacks lead from the dialog to the e-mail and password dialogs of this screen.
    // The helper returns both the dialog and its layout, so the closing row can be added below.
    const AccountCard::About about = AccountCard::aboutDialog(
        this, 440, QStringLiteral("Spațiul elevului"), s ? s->judetDenumire : QString(),
        [this] { _showEditEmailDialog(); }, [this] { _showChangePasswordDialog(); });
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *close = new QPushButton(QStringLiteral("Închide"));
    close->setObjectName(QStringLiteral("aboutClose"));
    // The default button answers the Enter key.
    close->setDefault(true);
    row->addWidget(close);
    about.layout->addLayout(row);
    connect(close, &QPushButton::clicked, about.dialog, &QDialog::accept);
    // open() shows the dialog and returns at once, unlike exec(), so the caller gets the pointer
    // while the dialog is still on screen.
    about.dialog->open();
    return about.dialog;
}

// m_account was built with this screen, its message bar and a lambda that asks for the service
// when it is needed, so nothing has to be passed here.
QCoro::Task<void> HomeElevScreen::_showEditEmailDialog() { return m_account.editEmail(); }

QDialog *HomeElevScreen::_showChangePasswordDialog() { return m_account.changePassword(); }

QDialog *HomeElevScreen::_confirmLogout()
{
    // Nothing is signed out by this call itself: the callback given to ask() does it. There the
    // session ends first and the login route is opened after it, and the route change is skipped
    // when there is no router.
    return Dialogs::ask(this, QStringLiteral("logoutDialog"), QStringLiteral("Deconectare"),
                        QStringLiteral("Sigur vrei să te deconectezi?"), QStringLiteral("Deconectare"), true, [this] {
                            m_ctx.auth().logout();
                            if (Router *r = Router::instance())
                                r->go(Routes::login);
                        });
}
