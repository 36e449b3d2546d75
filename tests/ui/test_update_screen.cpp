// The version gate and the update screen: which answers demand the update,
// the download, and that nothing is unpacked or run without a signature
// that verifies.
#include "core/app_constants.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "platform/process_runner.h"
#include "platform/self_update.h"
#include "test_env.h"
#include "ui/frame/update_screen.h"
#include "ui/frame/velatro3_app.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

void setSystemExecutableDirsForTests(const QStringList &dirs);

namespace {
const QString kSec = SamplePlatform::secretariat;

// Records every command; gpgv and tar answer as scripted.
class FakeRunner : public ProcessRunner {
public:
    // Each entry is the program's path followed by its arguments, so argument n of a command
    // stands at index n + 1. Detached starts are kept apart in the list below, in the same form.
    QList<QStringList> runs;
    QList<QStringList> detached;
    // Zero plays a good signature and writes the payload; other values play a rejected one. Set it
    // before the download button is pressed.
    int gpgvExit = 0;
    bool detachOk = true;
    // Program and arguments are taken by value, so the coroutine owns them and does not depend on
    // the caller's strings.
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override
    {
        runs.append(QStringList{program} + arguments);
        ProcessResult r;
        r.started = true;
        r.exitCode = 0;
        if (program.endsWith(QLatin1String("/gpgv"))) {
            r.exitCode = gpgvExit;
            // Imitates gpgv, which writes the signed content to the path after --output. With the
            // arguments --keyring, K, --output, P, F the option is found at 2 and P is read at 3.
            const qsizetype o = arguments.indexOf(QStringLiteral("--output"));
            if (gpgvExit == 0 && o >= 0) {
                QFile out(arguments.at(o + 1));
                out.open(QIODevice::WriteOnly);
                out.write("tar.gz");
            } else {
                // A zero exit without --output also comes here; the exit code then stays 0 and
                // just the error text is set.
                r.err = "gpgv: BAD signature";
            }
        }
        co_return r;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        // Recorded before the scripted result is given, so a refused start is listed too.
        detached.append(QStringList{program} + arguments);
        return detachOk;
    }
    bool ran(const QString &tool) const
    {
        // Compares the last part of the path with its slash, so asking for "tar" does not match a
        // program called "bsdtar". Detached starts are not searched; tests read those from the
        // other list.
        for (const QStringList &r : runs)
            if (r.first().endsWith(u'/' + tool))
                return true;
        return false;
    }
};

// Reads the label on the screen itself, where statusText() asks the screen object.
QString statusOf(UpdateScreen *u) { return u->findChild<QLabel *>(QStringLiteral("updateStatus"))->text(); }
} // namespace

class TestUpdateScreen : public QObject {
    Q_OBJECT
    QTemporaryDir m_tools;
    // Path of the keyring file made once in initTestCase(). Tests that need it missing point
    // SelfUpdate at another path, and init() sets this one again.
    QString m_keyring;
    // Shared with ProcessRunner, so a test can read the commands after the screen has run them.
    // Replaced before each test, which empties both lists and resets the scripted results.
    std::shared_ptr<FakeRunner> m_runner;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        // Stand-ins for the system's programs, found where the system's are.
        for (const char *tool : {"gpgv", "tar", "bash"}) {
            QFile f(m_tools.filePath(QLatin1String(tool)));
            f.open(QIODevice::WriteOnly);
            f.write("#!/bin/sh\nexit 1\n");
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_keyring = m_tools.filePath(QStringLiteral("keyring.gpg"));
        QFile k(m_keyring);
        k.open(QIODevice::WriteOnly);
        // Not a real keyring. The fake runner never opens it, so for most tests it is enough that
        // the file exists.
        k.write("keyring");
    }
    void init()
    {
        TestEnv::clearSettings();
        // Short step pauses; the fixture puts the real clock back after each test.
        Clock::setForTests({std::nullopt, 1});
        SelfUpdate::setKeyringPath(m_keyring);
        setSystemExecutableDirsForTests({m_tools.path()});
        m_runner = std::make_shared<FakeRunner>();
        ProcessRunner::setInstance(m_runner);
    }
    void cleanup()
    {
        // The empty list and the null runner bring back the system's folders and the real runner,
        // as the gpgv test at the end relies on. The keyring path is left as it is, because init()
        // sets it before the next test.
        setSystemExecutableDirsForTests({});
        ProcessRunner::setInstance(nullptr);
    }

    void gateReadsTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("update");
        // The one row that demands the update: the flag is a JSON true and the build a JSON
        // number. The message carries tags so that the test can check they are not rendered.
        QTest::newRow("demanded") << QByteArray(R"({"success":true,"data":{"needs_update":true,"versiune_server":58,"mesaj":"Versiune nouă <b>obligatorie</b>"}})")
                                  << 200 << true;
        // The types are taken strictly: 1 and "true" are not a true flag, and a build sent as "58"
        // cancels even a true one.
        QTest::newRow("flag as number") << QByteArray(R"({"success":true,"data":{"needs_update":1,"versiune_server":58}})")
                                        << 200 << false;
        QTest::newRow("flag as text") << QByteArray(R"({"success":true,"data":{"needs_update":"true","versiune_server":58}})")
                                      << 200 << false;
        QTest::newRow("build as text") << QByteArray(R"({"success":true,"data":{"needs_update":true,"versiune_server":"58"}})")
                                       << 200 << false;
        // An answer that is incomplete, failed or unreadable lets the user through to sign-in, so
        // a broken server does not lock anyone out.
        QTest::newRow("no flag") << QByteArray(R"({"success":true,"data":{}})") << 200 << false;
        QTest::newRow("error status") << QByteArray("eroare") << 500 << false;
        QTest::newRow("not json") << QByteArray("<html></html>") << 200 << false;
    }
    void gateReadsTheAnswer()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, update);
        GuiFixture f;
        // Must be in place before start(), which makes the version check.
        f.server().on(kSec, QStringLiteral("check_versiune"), fake::Reply::text(reply, status, "application/json"));
        QVERIFY(f.start());
        const fake::Request *r = f.server().last(QStringLiteral("check_versiune"));
        QVERIFY(r);
        QCOMPARE(r->queryValue(QStringLiteral("versiune")), QString::number(AppConstants::buildNumber()));
        // The check comes before any sign-in, so it has no token to send.
        QVERIFY(!r->hasHeader("Authorization"));
        QCOMPARE(f.app()->needsUpdate(), update);
        // The two screens exclude each other: one of them must be there and the other must not.
        QCOMPARE(f.find(QStringLiteral("updateScreen")) != nullptr, update);
        QCOMPARE(f.find(QStringLiteral("loginScreen")) != nullptr, !update);
        if (update) {
            QVERIFY(!f.app()->router());
            QCOMPARE(f.text(QStringLiteral("updateVersiuneNoua")), QStringLiteral("Versiunea nouă: build 58"));
            QCOMPARE(f.text(QStringLiteral("updateMesaj")), QStringLiteral("Versiune nouă <b>obligatorie</b>"));
            // QLabel guesses the format by default and would draw the tags as bold text. Comparing
            // the string does not show that, so the format is checked as well.
            QCOMPARE(f.find<QLabel>(QStringLiteral("updateMesaj"))->textFormat(), Qt::PlainText);
        }
    }

    // The server is asked once the window is shown, not while it is built:
    // the request loads the TLS library, which would delay the first frame.
    void checkWaitsForTheShownWindow()
    {
        GuiFixture f;
        // Built directly instead of through start(), so that the time between construction and the
        // first show can be observed.
        Velatro3App app(f.ctx());
        QTest::qWait(50);
        QVERIFY(!f.server().last(QStringLiteral("check_versiune")));
        // The app counts as checking from its construction, even though no request has been sent
        // yet.
        QVERIFY(app.checking());
        // Connected before show(), so that an early signal is not missed.
        QSignalSpy done(&app, &Velatro3App::checkFinished);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(f.server().count(QStringLiteral("check_versiune")), 1);
        // Showing the window a second time must not ask the server again, so the count stays at 1.
        app.hide();
        app.show();
        QTest::qWait(50);
        QCOMPARE(f.server().count(QStringLiteral("check_versiune")), 1);
    }

    void samplePlatformDemandAnd404()
    {
        GuiFixture f;
        // The sample platform demands the update but has no file to give, so the download fails
        // after the screen has been reached in the normal way.
        f.platform().demandUpdate = true;
        QVERIFY(f.start());
        auto *u = f.find<UpdateScreen>(QStringLiteral("updateScreen"));
        QVERIFY(u);
        QCOMPARE(f.text(QStringLiteral("updateVersiuneDvs")), QStringLiteral("Versiunea dvs: ")
                                                                  + AppConstants::version() + QStringLiteral(" (build ")
                                                                  + QString::number(AppConstants::buildNumber()) + u')');
        QVERIFY(f.find(QStringLiteral("updateDownload")));
        QVERIFY(!f.find(QStringLiteral("updateUnverifiable")));
        f.click(QStringLiteral("updateDownload"));
        // Checked straight after the click, before the event loop runs again: the state changes at
        // once and not when the answer arrives.
        QVERIFY(u->downloading());
        QCOMPARE(statusOf(u), QStringLiteral("Se descarcă actualizarea..."));
        QVERIFY(QTest::qWaitFor([&] { return !u->downloading(); }));
        QCOMPARE(u->error().value_or(QString()),
                 QStringLiteral("Nu s-a putut descărca actualizarea.\nVerificați conexiunea la internet."));
        // A failed download leaves no file to verify, so no command may run, and the button has to
        // be back for another try.
        QCOMPARE(u->downloadedPath(), QString());
        QVERIFY(m_runner->runs.isEmpty());
        QVERIFY(f.find(QStringLiteral("updateDownload")));
        const fake::Request *r = f.server().last(QStringLiteral("download_update"));
        QVERIFY(r && !r->hasHeader("Authorization"));
        f.shot(QStringLiteral("update"));
    }

    void rejectedSignatureIsNeverUsed()
    {
        GuiFixture f;
        f.server().on(kSec, QStringLiteral("check_versiune"),
                      fake::Reply::ok(json::value_from(std::map<std::string, json::value>{{"needs_update", true},
                                                                                          {"versiune_server", 58}})));
        f.server().on(kSec, QStringLiteral("download_update"), fake::Reply::bytes("signed-bytes"));
        // The download itself succeeds here; the failure comes from the signature check.
        m_runner->gpgvExit = 1;
        QVERIFY(f.start());
        auto *u = f.find<UpdateScreen>(QStringLiteral("updateScreen"));
        QVERIFY(u);
        f.click(QStringLiteral("updateDownload"));
        QVERIFY(QTest::qWaitFor([&] { return !u->downloading(); }));
        QVERIFY(u->error()->startsWith(QStringLiteral("Eroare la descărcare:\nSemnătura actualizării nu este validă.")));
        // The name is built from the server's build number, 58 here. The path is still known after
        // the rejection, which lets the test compare it with what gpgv was given.
        QCOMPARE(QFileInfo(u->downloadedPath()).fileName(), QStringLiteral("velatro3_update_v58.gpg"));
        QVERIFY(m_runner->ran(QStringLiteral("gpgv")));
        const QStringList gpgv = m_runner->runs.first();
        // Index 0 is the program, so mid(1, 2) gives the first two arguments. The signature must
        // be checked against the app's own keyring, with the downloaded file as the last argument.
        QCOMPARE(gpgv.mid(1, 2), (QStringList{QStringLiteral("--keyring"), m_keyring}));
        QCOMPARE(gpgv.last(), u->downloadedPath());
        // The order that matters: after a rejection the archive is not unpacked and no installer
        // is started.
        QVERIFY(!m_runner->ran(QStringLiteral("tar")));
        QVERIFY(m_runner->detached.isEmpty());
        // A second attempt clears the old error as soon as it starts.
        auto held = std::make_unique<QObject>(); // answered once the cleared error is seen
        f.server().on(kSec, QStringLiteral("download_update"), fake::Reply::bytes("x").until(held.get()));
        f.click(QStringLiteral("updateDownload"));
        QVERIFY(!u->error());
        held.reset();
        // Waits for the second attempt to end, so that no download is still running when the
        // fixture is destroyed.
        QVERIFY(QTest::qWaitFor([&] { return !u->downloading(); }));
    }

    void verifiedUpdateIsInstalled()
    {
        GuiFixture f;
        f.server().on(kSec, QStringLiteral("check_versiune"),
                      fake::Reply::ok(json::value_from(std::map<std::string, json::value>{{"needs_update", true},
                                                                                          {"versiune_server", 60}})));
        f.server().on(kSec, QStringLiteral("download_update"), fake::Reply::bytes("signed-bytes"));
        bool quit = false;
        // Takes the place of quitting, which would end the test program, and tells the test that
        // the installer was handed over.
        UpdateScreen::setQuitHook([&quit] { quit = true; });
        QVERIFY(f.start());
        auto *u = f.find<UpdateScreen>(QStringLiteral("updateScreen"));
        f.click(QStringLiteral("updateDownload"));
        QVERIFY(QTest::qWaitFor([&] { return quit; }));
        QVERIFY(!u->error());
        QCOMPARE(u->statusText(),
                 QStringLiteral("Se instalează versiunea nouă...\nApp-ul se va închide automat și se va redeschide după 5-10 secunde."));
        QVERIFY(m_runner->ran(QStringLiteral("tar")));
        QCOMPARE(m_runner->detached.size(), 1);
        const QStringList d = m_runner->detached.first();
        QVERIFY(d.first().endsWith(QLatin1String("/bash")));
        // The command is bash, the script, two further arguments and the process id: five entries,
        // with the script at 1 and the id at 4.
        QCOMPARE(d.size(), 5);
        QVERIFY(QFileInfo(d.at(1)).isExecutable());
        // Masks out all but the three rights of other users; what is left must be empty, so nobody
        // else can read, change or run the script.
        QCOMPARE(QFileInfo(d.at(1)).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), QFile::Permissions());
        QCOMPARE(d.at(4), QString::number(QCoreApplication::applicationPid()));
        // The work folder is private.
        const QString work = QFileInfo(d.at(1)).absolutePath();
        QCOMPARE(QFileInfo(work).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), QFile::Permissions());
        // The hook refers to the local variable quit, so it is replaced before that goes out of
        // scope.
        UpdateScreen::setQuitHook([] { QCoreApplication::exit(0); });
        // The work folder is still there after the hand-over, so the test removes it.
        QDir(work).removeRecursively();
    }

    void failedInstallerFallsBackToManual()
    {
        GuiFixture f;
        f.platform().demandUpdate = true;
        f.server().on(kSec, QStringLiteral("download_update"), fake::Reply::bytes("signed-bytes"));
        // The signature passes, as gpgvExit stays 0, and the failure comes at the last step, when
        // the installer is started.
        m_runner->detachOk = false;
        QVERIFY(f.start());
        auto *u = f.find<UpdateScreen>(QStringLiteral("updateScreen"));
        f.click(QStringLiteral("updateDownload"));
        QVERIFY(QTest::qWaitFor([&] { return u->error().has_value(); }));
        QCOMPARE(*u->error(), QStringLiteral("Auto-install eșuat (scriptul de instalare nu a putut porni). Fallback la instalare manuală."));
        // Unlike after a failed download, the button does not return: the screen has gone over to
        // manual installation.
        QVERIFY(!f.find(QStringLiteral("updateDownload")));
    }

    void statusFollowsTheProgress()
    {
        GuiFixture f;
        UpdateScreen u(f.ctx(), 58, QString());
        // The download text is there from construction, before the button has been pressed.
        QCOMPARE(u.statusText(), QStringLiteral("Se descarcă actualizarea..."));
    }

    void withoutKeyringNothingIsOffered()
    {
        // Names a file that is never created, so no signature could be checked. The screen must
        // then show a notice in place of the download button.
        SelfUpdate::setKeyringPath(m_tools.filePath(QStringLiteral("lipsa.gpg")));
        GuiFixture f;
        f.platform().demandUpdate = true;
        QVERIFY(f.start());
        QVERIFY(f.find(QStringLiteral("updateScreen")));
        QVERIFY(f.find(QStringLiteral("updateUnverifiable")));
        const QString notice = f.text(QStringLiteral("updateUnverifiable"));
        QVERIFY(notice.contains(QStringLiteral("nu poate fi verificată")));
        QVERIFY(notice.contains(QStringLiteral("administratorului")));
        // No internal path: the missing key file is named in the log only.
        QVERIFY2(!notice.contains(u'/') && !notice.contains(QStringLiteral(".gpg")), qPrintable(notice));
        QVERIFY(!f.find(QStringLiteral("updateDownload")));
        // The only way on is out.
        bool quit = false;
        UpdateScreen::setQuitHook([&quit] { quit = true; });
        QVERIFY(f.click(QStringLiteral("updateExit")));
        QVERIFY(quit);
        UpdateScreen::setQuitHook([] { QCoreApplication::exit(0); });
        // The keyring is still missing here, yet the reason has to name gpgv once that cannot be
        // found either.
        setSystemExecutableDirsForTests({QDir::tempPath() + QStringLiteral("/nimic-aici")});
        QVERIFY(SelfUpdate::unavailableReason()->contains(QStringLiteral("gpgv")));
    }

    void fitsSmallWindows_data()
    {
        QTest::addColumn<QSize>("size");
        // The window is 38 pixels lower than the size in the row's name: 768 - 730 here and 600 -
        // 562 below.
        QTest::newRow("1366x768") << QSize(1366, 730);
        QTest::newRow("800x600") << QSize(800, 562);
    }
    void fitsSmallWindows()
    {
        QFETCH(QSize, size);
        // Without the keyring the screen shows the notice and the exit button, and it is this form
        // that is measured.
        SelfUpdate::setKeyringPath(m_tools.filePath(QStringLiteral("lipsa.gpg")));
        GuiFixture f;
        f.window().resize(size);
        f.platform().demandUpdate = true;
        QVERIFY(f.start());
        QWidget *u = f.find(QStringLiteral("updateScreen"));
        QVERIFY(u);
        // Lets pending layout work finish, so that the labels have their final width and height
        // when they are measured.
        QApplication::processEvents();
        f.shot(QStringLiteral("update_%1x%2").arg(size.width()).arg(size.height()));
        // Every label gets the height its text needs: nothing is cut.
        for (QLabel *l : u->findChildren<QLabel *>()) {
            if (!GuiFixture::isShown(l))
                continue;
            // A wrapped label needs more height the narrower it gets, so it is asked at its
            // present width; others use their size hint. A label given 36 pixels for text that
            // needs 54 fails.
            const int need = l->hasHeightForWidth() ? l->heightForWidth(l->width()) : l->sizeHint().height();
            QVERIFY2(l->height() >= need, qPrintable(l->objectName() + u' ' + l->text()));
        }
        QVERIFY(f.find(QStringLiteral("updateExit")));
    }

    void realGpgvRejectsAnUnsignedFile()
    {
        // Undoes what init() set up, so that the search below finds the system's gpgv and the real
        // runner starts it.
        setSystemExecutableDirsForTests({});
        ProcessRunner::setInstance(nullptr);
        if (findSystemExecutable(QStringLiteral("gpgv")).isEmpty())
            QSKIP("gpgv is not installed");
        SelfUpdater up;
        const QString path = up.save("not a signed file", 61);
        // An empty result would mean the file was accepted; a value is the reason for the refusal.
        const std::optional<QString> reason = Async::waitFor(up.verify(path));
        QVERIFY(reason);
        QVERIFY(!up.verified());
        QVERIFY(!QFileInfo::exists(up.payloadPath()));
        // Called although verification failed, to show that each later step refuses by itself and
        // does not rely on the screen to stop. Both give a reason back.
        QVERIFY(Async::waitFor(up.unpack()).has_value());
        QVERIFY(up.startInstaller(QStringLiteral("/tmp"), 1).has_value());
    }
};

QTEST_MAIN(TestUpdateScreen)
#include "test_update_screen.moc"
