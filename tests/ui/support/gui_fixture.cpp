/*
 * Runs the real screens in one process against a server double and drives them as a user would.
 * The constructor builds server, context, modules and window; start() then adds the root view,
 * whose router the sign-in and navigation helpers need. Widgets are looked up by object name among
 * the shown ones, and the wait helpers repeat a check on widgets, location or received requests
 * until it holds or time runs out. Dialog answers, clock and context instance are process-wide, so
 * only one fixture may live at a time.
 */
#include "gui_fixture.h"
#include "ui/widgets/system_print.h"

#include "event_wait.h"

#include "core/clock.h"
#include "core/debounce_timer.h"
#include "core/session/app_context.h"
#include "modules/cadre/screens/cadre_common.h"
#include "modules/modules.h"
#include "platform/credential_store.h"
#include "test_env.h"
#include "ui/assets_init.h"
#include "ui/desktop_habits.h"
#include "ui/dialogs.h"
#include "ui/frame/velatro3_app.h"
#include "ui/module_host.h"
#include "ui/router.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>

GuiFixture::GuiFixture(bool persistentStore)
{
    TestEnv::ensure();
    initAssets();
    // Theme and habits are installed on qApp, which outlives a fixture, so only the first fixture
    // applies them.
    static bool themed = false;
    if (!themed) {
        AppTheme::light(*qApp);
        DesktopHabits::install(*qApp);
        themed = true;
    }
    Dialogs::clearAnswers();
    m_platform = std::make_unique<SamplePlatform>(m_server);
    m_server.start();
    m_ctx = std::make_unique<AppContext>(m_server.baseUrl(), std::make_unique<MemoryCredentialStore>(persistentStore));
    AppContext::setInstance(m_ctx.get());
    // The application's own list: a screen missing there is missing here.
    m_modules = std::make_unique<ModuleHost>(*m_ctx);
    installModules(*m_modules);
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(1280, 800);
}

GuiFixture::~GuiFixture()
{
    // Dialogs left open belong to the window's screens; close them first.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != m_window.get() && top->isVisible()) {
            // An editor left with typed text asks before it closes; the test is over.
            Dialogs::setNextConfirm(true);
            top->close();
        }
    }
    // The window goes first because its root view refers to the context; the modules were built on
    // the context too, so they go before it.
    m_window.reset();
    QApplication::processEvents();
    AppContext::setInstance(nullptr);
    m_modules.reset();
    m_ctx.reset();
    resetHooks();
}

void GuiFixture::resetHooks()
{
    Dialogs::clearAnswers();
    Clock::setForTests({});
    DebounceTimer::useManualClock(false);
    SystemPrint::resetForTests();
    // Stand-ins a test registered go; the next fixture installs the list again.
    Router::clearScreens();
}

// The cast holds because the constructor gives the context this store type.
MemoryCredentialStore &GuiFixture::store() { return static_cast<MemoryCredentialStore &>(m_ctx->credentials()); }

// Needs a start() that ended with a router; before that this dereferences null.
Router &GuiFixture::router() { return *m_app->router(); }

bool GuiFixture::start()
{
    // The window owns the view from the next line on, and the QPointer turns null when the window
    // deletes it.
    m_app = new Velatro3App(*m_ctx);
    m_window->setCentralWidget(m_app);
    m_window->show();
    // A check that is already over would never send the signal again, and the wait would run out.
    if (m_app->checking()) {
        QSignalSpy done(m_app.data(), &Velatro3App::checkFinished);
        if (!done.wait(10000))
            return false;
    }
    // Ending without a router still counts as started, so no login location is awaited.
    if (!m_app->router())
        return true;
    return waitForLocation(Routes::login);
}

bool GuiFixture::signIn(UserType type, const QString &user, Velatro3Mod mod)
{
    const bool ok = Async::waitFor(m_ctx->auth().loginDirect(user, QStringLiteral("demo1234"), QStringLiteral("bc"), type, mod));
    if (!ok || !m_ctx->auth().session())
        return false;
    return waitForLocation(Routes::home(*m_ctx->auth().session()));
}

bool GuiFixture::signInSecretar(Velatro3Mod mod)
{
    // Indexed by the numeric value of mod: Velatro3Mod::cantina, say, must be 3 to pick the last
    // name, so keep both orders alike.
    static const QString users[] = {QStringLiteral("secretar"), QStringLiteral("catalog"), QStringLiteral("biblioteca"),
                                    QStringLiteral("cantina")};
    return signIn(UserType::velatro3, users[int(mod)], mod);
}

void GuiFixture::open(const QString &location, std::optional<QVariantMap> extra)
{
    router().go(location, std::move(extra));
    QApplication::processEvents();
}

void GuiFixture::push(const QString &location, std::optional<QVariantMap> extra)
{
    router().push(location, std::move(extra));
    QApplication::processEvents();
}

QString GuiFixture::location() { return m_app && m_app->router() ? router().location() : QString(); }

bool GuiFixture::waitForLocation(const QString &location, int timeoutMs)
{
    // The parameter hides the method of the same name, hence this->.
    return TestWait::until([&] { return Routes::pathOf(this->location()) == Routes::pathOf(location); }, timeoutMs);
}

const fake::Request *GuiFixture::waitForRequest(const QString &action, int timeoutMs)
{
    // A request that arrived before the call also counts, so this returns at once after an earlier
    // one with the same action.
    if (!TestWait::until([&] { return m_server.count(action) > 0; }, timeoutMs))
        return nullptr;
    return m_server.last(action);
}

QWidget *GuiFixture::waitForDialog(const QString &name, int timeoutMs)
{
    QWidget *found = nullptr;
    if (!TestWait::until([&] { return (found = find(name)) != nullptr; }, timeoutMs))
        return nullptr;
    return found;
}

// isVisibleTo() leaves out whether the window itself is shown, so that is asked separately.
bool GuiFixture::isShown(QWidget *w) { return w && w->isVisibleTo(w->window()) && w->window()->isVisible(); }

void GuiFixture::click(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->click();
    else
        QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
}

bool GuiFixture::click(const QString &name)
{
    QWidget *w = find(name);
    if (!w)
        return false;
    click(w);
    return true;
}

bool GuiFixture::type(const QString &name, const QString &text)
{
    if (auto *e = find<QLineEdit>(name)) {
        // setText() emits textChanged but not textEdited, so handlers of the latter do not run.
        e->setText(text);
        return true;
    }
    if (auto *e = find<QPlainTextEdit>(name)) {
        e->setPlainText(text);
        return true;
    }
    return false;
}

QString GuiFixture::text(const QString &name) const
{
    // The first matching type wins; an empty result can mean empty text or no such widget.
    if (auto *l = find<QLabel>(name))
        return l->text();
    if (auto *e = find<QLineEdit>(name))
        return e->text();
    if (auto *e = find<QPlainTextEdit>(name))
        return e->toPlainText();
    if (auto *b = find<QAbstractButton>(name))
        return b->text();
    return QString();
}

// Returns at once, so `shown` must stay valid until the timer has written to it.
void GuiFixture::keyOnNextDialog(int key, QString *shown)
{
    // It gives up after ten seconds, so that it cannot answer a later test.
    auto *poll = new QTimer(qApp);
    // 500 ticks of 20 ms make the ten seconds; the count is shared because it outlives this call.
    auto ticks = std::make_shared<int>(500);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, key, shown, ticks] {
        if (--*ticks == 0)
            poll->deleteLater();
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible())
            return;
        // Activation may take effect later, so the key waits for another tick.
        if (QApplication::activeWindow() != m) {
            m->activateWindow();
            return;
        }
        *shown = m->objectName().isEmpty() ? m->windowTitle() : m->objectName();
        poll->deleteLater();
        // The name was read first because this key may close the dialog.
        QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key(key));
    });
    poll->start(20);
}

bool GuiFixture::grab(const QString &path)
{
    QApplication::processEvents();
    return m_window->grab().save(path);
}

void GuiFixture::shot(const QString &name, QWidget *widget)
{
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(150);
    QWidget *w = widget ? widget : m_window.get();
    w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}
