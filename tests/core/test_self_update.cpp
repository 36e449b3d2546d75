// Installing an update, past its signature: what the unpacked archive may
// hold, the updater going away while gpgv or tar still run, and the
// installer script (waits for the old process, checks the build the payload
// states, swaps whole folders).
#include "platform/process_runner.h"
#include "platform/self_update.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QCoroTimer>

#include <sys/stat.h>

// Declared by hand, so the signature has to match the definition or the link fails. init() sets
// the list and cleanup() passes an empty one.
void setSystemExecutableDirsForTests(const QStringList &dirs);

namespace {
// gpgv accepts anything (it copies the signed file to --output, after a
// pause); every other program is the system's own.
class AcceptingGpgv : public ProcessRunner {
public:
    SystemProcessRunner system;
    // In milliseconds. Zero skips the timer, so a gpgv call then finishes without suspending.
    int pauseMs = 0;
    // The arguments are taken by value, so they live in the coroutine's own frame and stay valid
    // across the pause, even if the caller's strings are gone.
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override
    {
        if (!program.endsWith(QLatin1String("/gpgv"))) {
            const ProcessResult r = co_await system.run(program, arguments);
            co_return r;
        }
        if (pauseMs > 0) {
            QTimer t;
            t.setSingleShot(true);
            t.start(pauseMs);
            co_await t;
        }
        // Relies on the shape of the command line: the output path follows --output and the signed
        // file comes last. QFile::copy() does not replace an existing file, so the output path has
        // to be free.
        const qsizetype o = arguments.indexOf(QStringLiteral("--output"));
        QFile::copy(arguments.last(), arguments.at(o + 1));
        ProcessResult r;
        r.started = true;
        r.exitCode = 0;
        co_return r;
    }
    // Refuses every detached start, so no test can set off a real installer through this runner.
    bool startDetached(const QString &, const QStringList &) override { return false; }
};

// True just for exit code 0. QProcess::execute() gives a negative number when the shell cannot
// start or crashes, which also counts as failure.
bool sh(const QString &command)
{
    return QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}) == 0;
}

// Keeps blanks and shell characters in a path literal. The path must not contain a single quote
// itself.
QString q(const QString &path) { return u'\'' + path + u'\''; }
} // namespace

// m_tools holds the gpgv file and the keyring for the whole run, while the runner is replaced
// before each test. Most tests drive a SelfUpdater or its entry check; the last one runs the
// installer script itself on folders laid out by hand.
class TestSelfUpdate : public QObject {
    Q_OBJECT
    QTemporaryDir m_tools;
    // Kept here as well as in ProcessRunner so that a test can still set pauseMs after the runner
    // is installed.
    std::shared_ptr<AcceptingGpgv> m_runner;

    // A gzip tar of a tree made by `build` (shell commands run inside it).
    QString archive(QTemporaryDir &dir, const QString &build, const QString &tarExtra = QString())
    {
        const QString tree = dir.filePath(QStringLiteral("tree"));
        QDir().mkpath(tree + QStringLiteral("/bin"));
        // The build commands join an && chain, so a failing one makes the whole call fail and the
        // caller sees an empty path instead of a half-built tree. A row with nothing to add passes
        // "true".
        if (!sh(QStringLiteral("cd %1 && echo app > bin/velatro3.bin && %2").arg(q(tree), build)))
            return {};
        const QString out = dir.filePath(QStringLiteral("payload.tgz"));
        // Packing "." gives entries that begin with "./", which the --transform rows match.
        // tarExtra stays unquoted because it may hold several options. The archive is written
        // beside the tree, so it does not pack itself.
        if (!sh(QStringLiteral("cd %1 && tar -czf %2 %3 .").arg(q(tree), q(out), tarExtra)))
            return {};
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QFile g(m_tools.filePath(QStringLiteral("gpgv")));
        QVERIFY(g.open(QIODevice::WriteOnly));
        // The file exists to be found as an executable. AcceptingGpgv answers in its place; were
        // it really run, it would fail with exit code 1.
        g.write("#!/bin/sh\nexit 1\n");
        g.close();
        g.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile k(m_tools.filePath(QStringLiteral("keyring.gpg")));
        QVERIFY(k.open(QIODevice::WriteOnly));
        k.write("keyring");
        k.close();
        // The content of the keyring is not a real one. It does not matter, because the runner
        // ignores that argument.
        SelfUpdate::setKeyringPath(k.fileName());
    }
    void init()
    {
        // The tools folder is listed ahead of the system's, for the gpgv written above; /usr/bin
        // and /bin are still needed for tar.
        setSystemExecutableDirsForTests({m_tools.path(), QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        m_runner = std::make_shared<AcceptingGpgv>();
        ProcessRunner::setInstance(m_runner);
        if (findSystemExecutable(QStringLiteral("tar")).isEmpty())
            QSKIP("tar is not installed");
    }
    void cleanup()
    {
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
    }

    void unpackRefusesWhatMayNotBeInstalled_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("tarExtra");
        QTest::addColumn<bool>("refused");
        // The ".." in lib/bin is allowed: from lib it leads to bin, still inside the package.
        // Links are judged by where they end, not by how they are written.
        QTest::newRow("plain tree") << "ln -s velatro3.bin bin/link && mkdir -p lib && ln -s ../bin lib/bin"
                                    << "" << false;
        QTest::newRow("link out of the folder") << "ln -s ../../../../etc/passwd bin/link"
                                                << "" << true;
        QTest::newRow("absolute link") << "ln -s /etc/passwd bin/link"
                                       << "" << true;
        // Each link reads as inside; followed, the second leads out of the package.
        QTest::newRow("chain of links") << "mkdir -p sub && ln -s . sub/x && ln -s x/../.. sub/y"
                                        << "" << true;
        // Traced: sub/x is ".", so it is sub itself. As text, sub/x/../.. is the package root;
        // followed, x/.. is already the root and the second ".." is the folder above it.
        QTest::newRow("link to a link out") << "mkdir -p sub && ln -s . sub/x && ln -s x/../.. sub/y && ln -s sub/y bin/z"
                                            << "" << true;
        // Refused although the name stays inside the package: there is no target whose place could
        // be checked.
        QTest::newRow("dangling link") << "ln -s missing.bin bin/link"
                                       << "" << true;
        // Neither a file, a folder nor a link, so it has no place in an application package.
        QTest::newRow("fifo") << "mkfifo bin/pipe"
                              << "" << true;
        // tar drops these bits on its own (were they kept, unpack would
        // refuse: setuidIsRefused); either way none reaches the staging folder.
        QTest::newRow("setuid") << "chmod 4755 bin/velatro3.bin"
                                << "" << false;
        QTest::newRow("setgid") << "chmod 2755 bin/velatro3.bin"
                                << "" << false;
        // Renames ./bin/… to ../escaped/… while packing. Without -P, tar would strip the leading
        // "../" and the archive would hold nothing to refuse.
        QTest::newRow("climbing entry") << "true"
                                        << "-P --transform=s,^\\./bin,../escaped," << true;
        QTest::newRow("absolute entry") << "true"
                                        << "-P --transform=s,^\\./bin,/tmp/velatro3-escaped," << true;
    }
    void unpackRefusesWhatMayNotBeInstalled()
    {
        QFETCH(QString, build);
        QFETCH(QString, tarExtra);
        QFETCH(bool, refused);
        QTemporaryDir src;
        const QString tgz = archive(src, build, tarExtra);
        QVERIFY(!tgz.isEmpty());
        QFile f(tgz);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The steps build on each other: save() stores the signed bytes, verify() has gpgv write
        // out the payload, and unpack() works on that. An empty optional means success, a text is
        // the reason for refusal.
        SelfUpdater up;
        const QString saved = up.save(f.readAll(), 60);
        QCOMPARE(Async::waitFor(up.verify(saved)), std::optional<QString>());
        const std::optional<QString> reason = Async::waitFor(up.unpack());
        QCOMPARE(reason.has_value(), refused);
        if (refused) {
            QVERIFY(reason->startsWith(QStringLiteral("Arhiva actualizării conține")));
            // Nothing of it is kept, nothing can be installed.
            QVERIFY(!QFileInfo::exists(up.stagingPath()) || QDir(up.stagingPath()).isEmpty());
            QVERIFY(up.startInstaller(QStringLiteral("/tmp"), 1).has_value());
        } else {
            QVERIFY(QFileInfo(up.stagingPath() + QStringLiteral("/bin/velatro3.bin")).isFile());
            // The same entry check, run on what was actually unpacked. For the setuid and setgid
            // rows it shows that the bits are gone from the staging folder.
            QCOMPARE(SelfUpdater::unsafeEntry(up.stagingPath()), std::optional<QString>());
        }
        // The place named by the "absolute entry" row. It is checked for every row, refused or
        // not, so an entry written before the refusal would still be noticed.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/velatro3-escaped")));
        QVERIFY(!QFileInfo::exists(QFileInfo(up.workDir()).absolutePath() + QStringLiteral("/escaped")));
    }

    void setuidIsRefused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("setuid") << "4755";
        QTest::newRow("setgid") << "2755";
        QTest::newRow("plain") << "0755";
    }
    // Calls the entry check directly on a folder, without tar in between, because tar would drop
    // the bits before they could be seen.
    void setuidIsRefused()
    {
        QFETCH(QString, mode);
        QTemporaryDir tree;
        // chmod comes after the write, since writing to a file can clear these bits.
        QVERIFY(sh(QStringLiteral("cd %1 && mkdir bin && echo x > bin/a && chmod %2 bin/a").arg(q(tree.path()), mode)));
        const std::optional<QString> reason = SelfUpdater::unsafeEntry(tree.path());
        QCOMPARE(reason.has_value(), mode != QStringLiteral("0755"));
    }

    void updaterDeletedWhileGpgvRuns()
    {
        // The coroutine resumes after the updater is gone: it must touch
        // only what it holds itself (AddressSanitizer reports the rest).
        m_runner->pauseMs = 100;
        auto up = std::make_unique<SelfUpdater>();
        // Copied now, because the updater can no longer be asked once it is gone.
        const QString work = up->workDir();
        const QString saved = up->save("signed", 60);
        // The task starts running at once and stops in the runner's 100 ms pause, so the reset
        // below hits it halfway.
        QCoro::Task<std::optional<QString>> pending = up->verify(saved);
        up.reset();
        QVERIFY(QFileInfo::exists(work)); // still in use
        // Waiting lets the timer fire and the coroutine finish. It must still report success
        // although its updater no longer exists.
        QCOMPARE(Async::waitFor(std::move(pending)), std::optional<QString>());
        QTRY_VERIFY(!QFileInfo::exists(work)); // released with the last holder
    }

    void installerScript_data()
    {
        QTest::addColumn<QString>("stated");    // build=… in the payload's package file, "" for none
        QTest::addColumn<bool>("stillRunning"); // the old process has not ended
        QTest::addColumn<QString>("extra");     // shell run in the staging folder
        QTest::addColumn<bool>("installed");
        // The expected build is 60 in every row. An installation needs the payload to state that
        // number, the old process to be gone and the staging folder to pass the entry check again.
        QTest::newRow("offered build") << "60" << false << "true" << true;
        QTest::newRow("older signed build") << "59" << false << "true" << false;
        QTest::newRow("no package file") << "" << false << "true" << false;
        QTest::newRow("old process still running") << "60" << true << "true" << false;
        // The bit is set in the staging folder itself, as if added after unpacking, so the script
        // has to look for it on its own.
        QTest::newRow("setuid slipped in") << "60" << false << "chmod 4755 bin/velatro3.bin" << false;
    }
    void installerScript()
    {
        QFETCH(QString, stated);
        QFETCH(bool, stillRunning);
        QFETCH(QString, extra);
        QFETCH(bool, installed);
        QTemporaryDir root;
        const QString work = root.filePath(QStringLiteral("work"));
        const QString staging = work + QStringLiteral("/staging");
        const QString target = root.filePath(QStringLiteral("app"));
        QVERIFY(QDir().mkpath(staging + QStringLiteral("/bin")));
        QVERIFY(QDir().mkpath(target + QStringLiteral("/bin")));
        // old-only exists in the old application alone; it tells a whole-folder swap from a copy
        // over the top.
        QVERIFY(sh(QStringLiteral("echo old > %1/bin/velatro3.bin && echo x > %1/old-only").arg(q(target))));
        QVERIFY(sh(QStringLiteral("cd %1 && echo new > bin/velatro3.bin && %2").arg(q(staging), extra)));
        // An empty value writes no package file at all. The doubled backslashes reach printf as
        // \n, so the file gets real lines with build= on one of its own.
        if (!stated.isEmpty())
            QVERIFY(sh(QStringLiteral("printf '[package]\\nversion=3.0.0\\nbuild=%1\\n' > %2/bin/velatro3.package").arg(stated, q(staging))));
        // Placed in the work folder beside staging, so the number to compare with does not come
        // from the payload.
        QVERIFY(sh(QStringLiteral("echo 60 > %1/expected_build").arg(q(work))));

        QProcess old;
        qint64 pid = 0;
        if (stillRunning) {
            // Thirty seconds outlast the 20 that the script is given below, so the process cannot
            // end by itself during the run.
            old.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
            QVERIFY(old.waitForStarted());
            pid = old.processId();
        } else {
            pid = 999999; // no such process: the old one has ended
        }
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No grace period: a process still running is found at once.
        env.insert(QStringLiteral("VELATRO3_UPDATE_WAIT_SECONDS"), QStringLiteral("0"));
        script.setProcessEnvironment(env);
        script.start(QStringLiteral("/bin/bash"), {QStringLiteral(VELATRO_SOURCE_DIR "/src/assets/scripts/install_update_linux.sh"),
                                                   staging, target, QString::number(pid)});
        QVERIFY(script.waitForFinished(20000));
        if (stillRunning) {
            // Ended before the checks, which may leave the method early, and waited for so that
            // QProcess is not destroyed with its process still running.
            old.kill();
            old.waitForFinished();
        }
        QFile exe(target + QStringLiteral("/bin/velatro3.bin"));
        QVERIFY(exe.open(QIODevice::ReadOnly));
        const QByteArray now = exe.readAll().trimmed();
        if (installed) {
            QCOMPARE(script.exitCode(), 0);
            QCOMPARE(now, QByteArray("new"));
            // Swapped whole: nothing of the old folder is left mixed in.
            QVERIFY(!QFileInfo::exists(target + QStringLiteral("/old-only")));
            // With the work folder gone, the application is the single entry left in the root, so
            // the count at the end is 1.
            QVERIFY(!QFileInfo::exists(work));
        } else {
            // A refusal must change nothing: the old program and its extra file are still there.
            // The work folder stays too, which makes two entries in the final count.
            QVERIFY(script.exitCode() != 0);
            QVERIFY(script.readAllStandardError().contains("actualizarea nu a fost instalată"));
            QCOMPARE(now, QByteArray("old"));
            QVERIFY(QFileInfo::exists(target + QStringLiteral("/old-only")));
        }
        // No half-made folder stays beside the application.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), installed ? 1 : 2);
    }
};

// No GUI is needed, but an event loop is: the timer in the runner and the process calls rely on
// it.
QTEST_GUILESS_MAIN(TestSelfUpdate)
#include "test_self_update.moc"
