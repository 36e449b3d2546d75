#include "core/app_constants.h"
#include "core/providers/app_context.h"
#include "core/server_config.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velatro"));
    QCoreApplication::setApplicationName(QStringLiteral("velatro3"));

    AppConstants::initVersionFromPackage();

    AppContext context(ServerConfig::baseUrl(), std::make_unique<KeychainCredentialStore>());
    AppContext::setInstance(&context);

    QMainWindow window;
    window.resize(800, 600);
    window.setWindowTitle(AppConstants::windowTitle());
    auto *label = new QLabel(QStringLiteral("VELATRO III"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.show();
    window.showMaximized();
    window.activateWindow();
    return app.exec();
}
