/*
 * Builds the title bars and keeps the module screens' bar in step with the session, the school
 * year and the router. Signals from all three, and setTitle, lead to refresh, which rewrites both
 * text lines and decides which navigation buttons show. The buttons act through
 * Router::instance(), which is checked for null at each use. Signing out first asks the router
 * whether the screen may be left, then ends the session, and goes to the login page only when that
 * has finished.
 */
#include "ui/widgets/velatro_app_bar.h"

#include "core/app_constants.h"
#include "core/session/app_context.h"
#include "ui/help_dialog.h"
#include "ui/icons.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/layouts.h"
#include "ui/widgets/labels.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The bar is created without a parent, so the caller has to place it. Adding the labels and
// buttons to its layout makes them the bar's children.
QFrame *homeAppBar(QLabel *title, QLabel *subtitle, const QList<QToolButton *> &buttons)
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setMinimumHeight(60);
    auto *row = Layouts::hbox(bar, {16, 6, 8, 6});
    auto *titles = Layouts::vbox(nullptr, 0);
    title->setObjectName(QStringLiteral("homeTitle"));
    // Plain text, so that characters such as < in a name are shown and not read as markup.
    title->setTextFormat(Qt::PlainText);
    AppTheme::setRole(title, "title");
    subtitle->setObjectName(QStringLiteral("homeSubtitle"));
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    titles->addWidget(title);
    titles->addWidget(subtitle);
    // The titles take all spare width, which pushes the buttons to the right edge.
    row->addLayout(titles, 1);
    for (QToolButton *b : buttons)
        row->addWidget(b);
    return bar;
}

// The button shows only an icon, so the tooltip doubles as its accessible name. A 24 pixel icon
// sits in a fixed 40 pixel square.
QToolButton *appBarButton(const QString &icon, const QString &tooltip, const QString &objectName, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setIcon(Icons::icon(icon, Qt::white, 24));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    b->setFixedSize(40, 40);
    return b;
}

VelatroAppBar::VelatroAppBar(AppContext &ctx, const QString &title, QWidget *parent)
    : QFrame(parent)
    , m_ctx(ctx)
    , m_titleText(title)
    , m_title(new Label)
    , m_subtitle(new Label)
    , m_back(appBarButton(QStringLiteral("back"), QStringLiteral("Înapoi"), QStringLiteral("appBarBack")))
    , m_home(appBarButton(QStringLiteral("home"), QStringLiteral("Meniu"), QStringLiteral("appBarHome")))
    , m_logout(appBarButton(QStringLiteral("logout"), QStringLiteral("Ieșire"), QStringLiteral("appBarLogout")))
    , m_actions(new QHBoxLayout)
{
    setObjectName(QStringLiteral("appBar"));
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 70));
    setGraphicsEffect(shadow);

    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_subtitle->setObjectName(QStringLiteral("appBarSubtitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_subtitle->setTextFormat(Qt::PlainText);

    auto *row = Layouts::hbox(this, {8, 4, 8, 4}, 6);
    row->addWidget(m_back);
    auto *titles = Layouts::vbox(nullptr, 0);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    row->addLayout(titles, 1);
    m_actions->setSpacing(4);
    // An empty layout that holds the place between the titles and the home button; what addAction
    // adds later lands here, in order of the calls.
    row->addLayout(m_actions);
    row->addWidget(m_home);
    row->addWidget(m_logout);

    connect(m_back, &QToolButton::clicked, this, [] {
        if (Router *r = Router::instance()) {
            // With no earlier screen to return to, back leads to the main menu.
            if (r->canPop())
                r->pop();
            else
                r->go(Routes::meniu);
        }
    });
    connect(m_home, &QToolButton::clicked, this, [] {
        if (Router *r = Router::instance())
            r->go(Routes::meniu);
    });
    connect(m_logout, &QToolButton::clicked, this, &VelatroAppBar::signOut);

    connect(&m_ctx.auth(), &AuthNotifier::stateChanged, this, &VelatroAppBar::refresh);
    connect(&m_ctx.anScolar(), &AnScolarNotifier::stateChanged, this, &VelatroAppBar::refresh);
    // canPop can change with each navigation, so the back button is judged again on every move. A
    // bar built before the router exists follows only the session and the year.
    if (Router *r = Router::instance())
        connect(r, &Router::locationChanged, this, &VelatroAppBar::refresh);
    refresh();
}

// The vertical size policy is Fixed, so this hint sets the height: a layout needing 48 still gives
// 56, one needing 70 gives 70.
QSize VelatroAppBar::sizeHint() const { return {QFrame::sizeHint().width(), qMax(56, QFrame::sizeHint().height())}; }

void VelatroAppBar::setTitle(const QString &title)
{
    m_titleText = title;
    refresh();
}

void VelatroAppBar::addAction(QToolButton *button) { m_actions->addWidget(button); }

// Each call adds another button. The path and title are captured by copy, since the references end
// with this call, and window() is asked at the click, when the bar sits in its final window.
QToolButton *VelatroAppBar::setHelp(const QString &assetPath, const QString &helpTitle)
{
    QToolButton *help = appBarButton(QStringLiteral("help"), QStringLiteral("Ajutor"), QStringLiteral("appBarHelp"));
    addAction(help);
    auto open = [this, assetPath, helpTitle] { HelpDialog::show(window(), assetPath, helpTitle); };
    connect(help, &QToolButton::clicked, this, open);
    // F1 anywhere on the bar's screen: the router opens the page named here.
    HelpDialog::setPage(this, assetPath, helpTitle);
    return help;
}

// isHidden tells only whether the label itself was hidden, so the text can be read even before the
// window is shown.
QString VelatroAppBar::subtitle() const { return m_subtitle->isHidden() ? QString() : m_subtitle->text(); }

void VelatroAppBar::refresh()
{
    AppContext *ctx = &m_ctx;
    const std::optional<UserSession> session = ctx->auth().session();
    m_title->setText(m_titleText);
    if (session) {
        // The homes of the modes that do not open the main menu load the
        // years themselves (the menu loads them whenever it opens).
        if (session->userType == UserType::velatro3 && session->mod != Velatro3Mod::secretar)
            QTimer::singleShot(0, &ctx->anScolar(), [ctx] { ctx->anScolar().ensureLoaded(); });
        const QString year = ctx->anScolar().state().labelSelectat();
        // For a county "Cluj" the line starts with "CLUJ | ", then come the year's label, the
        // user's name and "v" with the version.
        m_subtitle->setText(session->judetDenumire.toUpper() + QStringLiteral(" | ") + year + QStringLiteral(" | ")
                            + session->numePrenume + QStringLiteral(" | v") + AppConstants::version());
        m_subtitle->show();
    } else {
        m_subtitle->clear();
        m_subtitle->hide();
    }
    // The restricted modes (and the teacher and student accounts) have a home
    // other than the main menu: no menu button, and back only when there is
    // somewhere to go back to.
    const bool menu = Routes::mayUseMenu(session);
    Router *r = Router::instance();
    // Example: on the home of a restricted mode with no history both buttons are hidden; one
    // screen further in, back shows and home stays hidden.
    m_back->setVisible(menu || (r && r->canPop()));
    m_home->setVisible(menu);
}

void VelatroAppBar::signOut()
{
    // Asked while the session still holds: "Nu" keeps the user signed in.
    if (Router *r = Router::instance(); r && !r->mayLeave())
        return;
    // Tied to this bar: if it is destroyed before the logout finishes, the jump to the login page
    // does not run.
    QCoro::connect(m_ctx.auth().logout(), this, [] {
        if (Router *r = Router::instance())
            r->go(Routes::login);
    });
}
