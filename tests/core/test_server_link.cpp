// Server-sent links: which texts become an address for the desktop opener,
// and that the opener gets the normalised URL as its one argument.
#include "core/net/server_link.h"
#include "fake_process_runner.h"
#include "test_env.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Takes the list of directories to use for system programs. init() passes the temporary directory
// and cleanup() passes an empty list.
void setSystemExecutableDirsForTests(const QStringList &dirs);

// Table-driven checks of ServerLink::resolve, then of launch through a FakeProcessRunner. Qt Test
// calls init() and cleanup() around each data row and each plain test, so the runner starts
// without recorded calls every time.
class TestServerLink : public QObject {
    Q_OBJECT
    QTemporaryDir bin;
    // Shared with ProcessRunner through setInstance, so a test scripts results and reads the
    // recorded calls on the same object.
    std::shared_ptr<FakeProcessRunner> runner;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // The file is closed first, so its content is on disk, and then gets the owner's execute
        // bit. A lookup that accepts only executables would pass over it otherwise.
        f.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
    }
    void init()
    {
        runner = std::make_shared<FakeProcessRunner>();
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
    }
    void cleanup()
    {
        // Runs after a failed test too, so neither the fake runner nor the temporary directory
        // stays installed.
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accepted"); // empty: refused
        // The two bases differ in scheme, and only the loopback one names a port. Each row is
        // judged against its own base.
        const QString https = QStringLiteral("https://scoala.velatro.ro");
        const QString loop = QStringLiteral("http://127.0.0.1:8765");
        QTest::newRow("https on the host") << https << "https://scoala.velatro.ro/f/a.pdf?t=1"
                                           << "https://scoala.velatro.ro/f/a.pdf?t=1";
        QTest::newRow("host in capitals") << https << " HTTPS://Scoala.Velatro.RO/a.pdf "
                                          << "https://scoala.velatro.ro/a.pdf";
        QTest::newRow("relative path") << https << "/cataloage/f.php?id=3"
                                       << "https://scoala.velatro.ro/cataloage/f.php?id=3";
        // The base has no path, so a name without a leading slash lands directly under the root.
        QTest::newRow("relative bare") << https << "uploads/x.pdf"
                                       << "https://scoala.velatro.ro/uploads/x.pdf";
        QTest::newRow("starts with a dash") << https << "-oProxyCommand=x"
                                            << "https://scoala.velatro.ro/-oProxyCommand=x";
        QTest::newRow("user info dropped") << https << "https://u:p@scoala.velatro.ro/a"
                                           << "https://scoala.velatro.ro/a";
        QTest::newRow("http on loopback") << loop << "http://127.0.0.1:8765/a.pdf"
                                          << "http://127.0.0.1:8765/a.pdf";
        QTest::newRow("relative on loopback") << loop << "/a.pdf"
                                              << "http://127.0.0.1:8765/a.pdf";
        QTest::newRow("http elsewhere") << https << "http://scoala.velatro.ro/a.pdf"
                                        << "";
        QTest::newRow("another host") << https << "https://rau.example.com/a.pdf"
                                      << "";
        // Such a text borrows the scheme from the base but brings its own host, so the host has to
        // be compared after resolving.
        QTest::newRow("scheme relative elsewhere") << https << "//rau.example.com/a.pdf"
                                                   << "";
        QTest::newRow("file") << https << "file:///etc/passwd"
                              << "";
        QTest::newRow("custom scheme") << https << "velatro-cmd://run?x=1"
                                       << "";
        QTest::newRow("javascript") << https << "javascript:alert(1)"
                                    << "";
        // Once trimmed, nothing is left. An empty reference would resolve to the base itself, so
        // it is refused instead.
        QTest::newRow("empty") << https << "   "
                               << "";
        // The platform's origin only: scheme, host and port.
        QTest::newRow("another port on the host") << https << "https://scoala.velatro.ro:8443/a.pdf"
                                                  << "";
        // 443 is the default for https, so this is the same origin as a base without a port. The
        // port stays in the result.
        QTest::newRow("default port written out") << https << "https://scoala.velatro.ro:443/a.pdf"
                                                  << "https://scoala.velatro.ro:443/a.pdf";
        // This text begins with the whole base string, so a plain prefix comparison would accept
        // it.
        QTest::newRow("look-alike host") << https << "https://scoala.velatro.ro.evil.example/doc.pdf"
                                         << "";
        QTest::newRow("loopback, another port") << loop << "http://127.0.0.1:9999/a.pdf"
                                                << "";
        QTest::newRow("loopback, https") << loop << "https://127.0.0.1:8765/a.pdf"
                                         << "";
        // The port is above 65535, so the text does not parse as a valid URL.
        QTest::newRow("malformed") << https << "https://scoala.velatro.ro:99999999/a"
                                   << "";
    }
    void resolve()
    {
        QFETCH(QString, base);
        QFETCH(QString, text);
        QFETCH(QString, accepted);
        const ServerLink::Resolved r = ServerLink::resolve(text, QUrl(base));
        // A row with an empty "accepted" must be refused, and then the URL is empty and a reason
        // is given.
        QCOMPARE(r.ok(), !accepted.isEmpty());
        if (accepted.isEmpty()) {
            QVERIFY(r.url.isEmpty());
            QVERIFY(!r.refusal.isEmpty());
        } else {
            QCOMPARE(r.url.toString(QUrl::FullyEncoded), accepted);
        }
    }

    void launchPassesTheUrlAsOneArgument()
    {
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        const auto r = ServerLink::resolve(QStringLiteral("/f/raport final.pdf"), QUrl(QStringLiteral("https://s.ro")));
        QVERIFY(await(ServerLink::launch(r.url)));
        QCOMPARE(runner->programs(), QStringList{"xdg-open"});
        // The space is sent as %20, and the list holds exactly one entry.
        QCOMPARE(runner->calls.front().arguments, QStringList{"https://s.ro/f/raport%20final.pdf"});
    }

    void launchFailures()
    {
        // Differs from the successful launch only in the second value, 4 instead of 0, which is
        // enough for launch to report failure.
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 4, {}, {}});
        QVERIFY(!await(ServerLink::launch(QUrl(QStringLiteral("https://s.ro/a")))));
        // Nothing unresolved ever reaches the opener.
        QVERIFY(!await(ServerLink::launch(QUrl(QStringLiteral("relative/a")))));
        // The one call is the first launch. The relative URL failed before the runner was asked.
        QCOMPARE(runner->calls.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestServerLink)
#include "test_server_link.moc"
