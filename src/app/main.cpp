#include "app/application.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application velatro(app);
    // The start-up benchmark measures up to the first shown window.
    const bool exitAfterShow = qEnvironmentVariableIsSet("VELATRO3_EXIT_AFTER_SHOW");
    velatro.show([exitAfterShow] {
        if (exitAfterShow)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    return app.exec();
}
