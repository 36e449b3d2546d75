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
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velatro"));
    QCoreApplication::setApplicationName(QStringLiteral("velatro3"));
    initAssets();

    AppConstants::initVersionFromPackage();

    // Romanian everywhere, with the toolkit's own Romanian texts where the
    // translations are installed.
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Romanian, QLocale::Romania), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    AppTheme::light(app);
    DesktopHabits::install(app);

    AppContext context(ServerConfig::baseUrl(), std::make_unique<KeychainCredentialStore>());
    AppContext::setInstance(&context);
    // The modules' screens take their routes; the rest open the placeholder.
    ModuleHost modules(context);
    installModules(modules);
    // Nothing reads a session token of an earlier run back; it goes.
    context.removeStaleToken();

    QMainWindow window;
    window.resize(800, 600);
    window.setWindowTitle(AppConstants::windowTitle());
    window.setCentralWidget(new Velatro3App(context));
    // The start-up benchmark measures up to the first shown window.
    const bool exitAfterShow = qEnvironmentVariableIsSet("VELATRO3_EXIT_AFTER_SHOW");
    QTimer::singleShot(0, &window, [&window, exitAfterShow] {
        window.show();
        window.showMaximized();
        window.activateWindow();
        window.raise();
        if (exitAfterShow)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    return app.exec();
}
