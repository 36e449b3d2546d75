// The screen side of the server-link opener: a refused link or one the
// opener fails on shows "Link PDF" with the link selectable; an accepted one
// goes to the opener and shows nothing.
#include "core/net/server_config.h"
#include "core/net/server_link.h"
#include "fake_process_runner.h"
#include "test_env.h"
#include "ui/widgets/server_link_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// Declared by hand, so the signature must match the definition exactly or the program will not
// link.
void setSystemExecutableDirsForTests(const QStringList &dirs);

// Each row runs `ServerLink::open` against a fake process runner, then compares the result, the
// number of launches and the dialog on screen. No real opener starts.
class TestServerLinkDialog : public QObject {
    Q_OBJECT
    QTemporaryDir bin;
    // Shared with `ProcessRunner`, so a test can set the exit code beforehand and read the
    // recorded calls afterwards.
    std::shared_ptr<FakeProcessRunner> runner;

    QDialog *shownDialog()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("linkPdfDialog") && w->isVisible())
                return qobject_cast<QDialog *>(w);
        return nullptr;
    }

private Q_SLOTS:
    // An empty executable file named "xdg-open" stands in a temporary directory that becomes the
    // one searched. It has to exist to be found, but its content does not matter, since the fake
    // runner answers for it.
    void initTestCase()
    {
        TestEnv::init();
        ServerConfig::setBaseUrl(QUrl(QStringLiteral("https://scoala.velatro.ro")));
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        f.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
        setSystemExecutableDirsForTests({bin.path()});
    }
    void init()
    {
        runner = std::make_shared<FakeProcessRunner>();
        ProcessRunner::setInstance(runner);
    }
    // Runs after failed rows too, so a leftover dialog cannot be taken for the next row's.
    // `topLevelWidgets` returns a list by value, which allows deleting while looping.
    void cleanup()
    {
        ProcessRunner::setInstance(nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("linkPdfDialog"))
                delete w;
    }

    void outcome_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("launched");
        QTest::addColumn<QString>("shown"); // empty: no dialog
        QTest::newRow("opened") << "/docs/a.pdf" << 0 << true << "";
        // The dialog shows the full address joined from the base URL and the path, not the path as
        // given.
        QTest::newRow("opener fails") << "/docs/a.pdf" << 3 << true << "https://scoala.velatro.ro/docs/a.pdf";
        QTest::newRow("other host") << "https://rau.example.com/a.pdf" << 0 << false << "https://rau.example.com/a.pdf";
        // The surrounding spaces are trimmed before the link is shown.
        QTest::newRow("file") << " file:///etc/passwd " << 0 << false << "file:///etc/passwd";
    }
    void outcome()
    {
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        QFETCH(bool, launched);
        QFETCH(QString, shown);
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, exitCode, {}, {}});
        QWidget parent;
        parent.show();
        const bool ok = await(ServerLink::open(&parent, ServerConfig::baseUrl(), text));
        // A launch alone is not success: exit code 3 counts as one call but gives false.
        QCOMPARE(ok, launched && exitCode == 0);
        QCOMPARE(runner->calls.size(), launched ? 1 : 0);
        // Looked up after the await has ended, so `open` must return without waiting for the
        // dialog to be closed.
        QDialog *d = shownDialog();
        QCOMPARE(d != nullptr, !shown.isEmpty());
        if (d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Link PDF"));
            auto *body = d->findChild<QLabel *>(QStringLiteral("textDialogBody"));
            QCOMPARE(body->text(), shown);
            QVERIFY(body->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
    }
};

QTEST_MAIN(TestServerLinkDialog)
#include "test_server_link_dialog.moc"
