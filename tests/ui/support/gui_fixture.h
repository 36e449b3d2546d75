#pragma once
// The shared fixture of the screen tests: the application context against
// the server test double (answering as the sample platform) with the
// application's own module list installed, the root view in a 1280 x 800
// window, sign-in of a sample account, navigation, and helpers to find and
// click widgets and to wait for dialogs and requests. Every test hook
// (dialog answers, clock, debounce timers, screen registrations) is reset
// when the fixture goes.
#include "core/session/user_session.h"
#include "fake_server.h"
#include "sample_platform.h"
#include "ui/frame/velatro3_app.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QVariantMap>
#include <memory>
#include <optional>

class AppContext;
class MemoryCredentialStore;
class ModuleHost;
class QMainWindow;
class Router;

class GuiFixture {
public:
    // persistentStore false: a computer without a keychain service.
    explicit GuiFixture(bool persistentStore = true);
    ~GuiFixture();

    fake::Server &server() { return m_server; }
    SamplePlatform &platform() { return *m_platform; }
    AppContext &ctx() { return *m_ctx; }
    // The module list as installed (what each module registered).
    ModuleHost &modules() { return *m_modules; }
    MemoryCredentialStore &store();
    QMainWindow &window() { return *m_window; }
    Velatro3App *app() const { return m_app; }
    Router &router();

    // Builds the root view and waits until the version check finished.
    bool start();
    // Signs a sample account in (password "demo1234") and waits for its home.
    bool signIn(UserType type, const QString &user, Velatro3Mod mod = Velatro3Mod::secretar);
    bool signInSecretar(Velatro3Mod mod = Velatro3Mod::secretar);
    void open(const QString &location, std::optional<QVariantMap> extra = std::nullopt);
    void push(const QString &location, std::optional<QVariantMap> extra = std::nullopt);
    bool waitForLocation(const QString &location, int timeoutMs = 5000);
    QString location();

    // The request with this action, once it has arrived.
    const fake::Request *waitForRequest(const QString &action, int timeoutMs = 5000);
    // The shown dialog (or other top-level widget) of this object name, once it is shown.
    QWidget *waitForDialog(const QString &name, int timeoutMs = 5000);

    // A widget of the window or of an open dialog, by object name.
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (top->objectName() == name)
                if (auto *w = qobject_cast<T *>(top))
                    return w;
            for (T *w : top->findChildren<T *>(name)) {
                if (isShown(w))
                    return w;
            }
        }
        return nullptr;
    }
    // The first shown widget of the type.
    template<typename T>
    T *findType() const
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (auto *w = qobject_cast<T *>(top))
                return w;
            for (T *w : top->findChildren<T *>()) {
                if (isShown(w))
                    return w;
            }
        }
        return nullptr;
    }
    static bool isShown(QWidget *w);
    // Clicks the widget (a button is clicked through its own click).
    static void click(QWidget *w);
    // Clicks the shown widget of this name; false when there is none.
    bool click(const QString &name);
    // Replaces the text of a line edit or plain text edit of this name.
    bool type(const QString &name, const QString &text);
    QString text(const QString &name) const;

    // Presses `key` on the focused widget of the next modal dialog once it is
    // up and has the keyboard (a question asked with exec() holds up the
    // click that asked it); `shown` gets the dialog's name (a message box's
    // title).
    static void keyOnNextDialog(int key, QString *shown);

    // Saves a picture of the window.
    bool grab(const QString &path);
    // With VELATRO_SHOTS_DIR set, saves a picture of the window (or of the
    // widget) there as <name>.png, for looking at the screens.
    void shot(const QString &name, QWidget *widget = nullptr);

private:
    static void resetHooks();
    fake::Server m_server;
    std::unique_ptr<SamplePlatform> m_platform;
    std::unique_ptr<AppContext> m_ctx;
    std::unique_ptr<ModuleHost> m_modules;
    std::unique_ptr<QMainWindow> m_window;
    QPointer<Velatro3App> m_app;
};
