#pragma once
// The running application as `main` starts it: Romanian texts, theme and
// desktop habits, the context with the keychain, every module, and the main
// window around the root view. The start-up benchmarks start the very same.
#include <QTranslator>

#include <functional>
#include <memory>

class AppContext;
class ModuleHost;
class QApplication;
class QMainWindow;
class Velatro3App;

class Application {
public:
    explicit Application(QApplication &app);
    ~Application();

    AppContext &context() { return *m_context; }
    Velatro3App &root() { return *m_root; }
    QMainWindow &window() { return *m_window; }

    // Shows, maximises and raises the window once the event loop runs, then
    // calls `shown` (if any).
    void show(std::function<void()> shown = {});

private:
    QTranslator m_qtTranslator;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<ModuleHost> m_modules;
    std::unique_ptr<QMainWindow> m_window;
    Velatro3App *m_root = nullptr;
};
