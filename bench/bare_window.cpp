// The anchors of the start-up benchmark: a bare Qt Widgets window with one
// label, or with nothing in it (`bench_bare_window empty`), shown the way the
// application shows its own, ended right after it is first shown. The label
// alone loads the fonts and lays out text, which an empty window never does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.setWindowTitle(QStringLiteral("Fereastră"));
    if (!empty)
        window.setCentralWidget(new QLabel(QStringLiteral("Fereastră")));
    QTimer::singleShot(0, &window, [&window] {
        window.show();
        window.showMaximized();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    return app.exec();
}
