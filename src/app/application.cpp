#include "app/application.h"

#include "core/app_constants.h"
#include "core/net/server_config.h"
#include "core/session/app_context.h"
#include "modules/modules.h"
#include "ui/assets_init.h"
#include "ui/desktop_habits.h"
#include "ui/frame/velatro3_app.h"
#include "ui/module_host.h"
#include "ui/theme.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTimer>

Application::Application(QApplication &app)
{
    QCoreApplication::setOrganizationName(QStringLiteral("velatro"));
    QCoreApplication::setApplicationName(QStringLiteral("velatro3"));
    initAssets();

    AppConstants::initVersionFromPackage();

    // Romanian everywhere, with the toolkit's own Romanian texts where the
    // translations are installed.
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    if (m_qtTranslator.load(QLocale(QLocale::Romanian, QLocale::Romania), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&m_qtTranslator);
    AppTheme::light(app);
    DesktopHabits::install(app);

    m_context = std::make_unique<AppContext>(ServerConfig::baseUrl(), std::make_unique<KeychainCredentialStore>());
    AppContext::setInstance(m_context.get());
    // The modules' screens take their routes; the rest open the placeholder.
    m_modules = std::make_unique<ModuleHost>(*m_context);
    installModules(*m_modules);
    // Nothing reads a session token of an earlier run back; it goes.
    m_context->removeStaleToken();

    m_window = std::make_unique<QMainWindow>();
    m_window->resize(800, 600);
    m_window->setWindowTitle(AppConstants::windowTitle());
    m_root = new Velatro3App(*m_context);
    m_window->setCentralWidget(m_root);
}

// The window goes first, then the modules and the context, as they were made.
Application::~Application()
{
    m_window.reset();
    m_modules.reset();
    m_context.reset();
}

void Application::show(std::function<void()> shown)
{
    QMainWindow *window = m_window.get();
    QTimer::singleShot(0, window, [window, shown = std::move(shown)] {
        window->show();
        window->showMaximized();
        window->activateWindow();
        window->raise();
        if (shown)
            shown();
    });
}
