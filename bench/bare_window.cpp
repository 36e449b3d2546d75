// The anchor of the start-up benchmark: a bare Qt Widgets window with one
// label, shown the way the application shows its own, ended right after it
// is first shown.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.setWindowTitle(QStringLiteral("Fereastră"));
    window.setCentralWidget(new QLabel(QStringLiteral("Fereastră")));
    QTimer::singleShot(0, &window, [&window] {
        window.show();
        window.showMaximized();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    return app.exec();
}
