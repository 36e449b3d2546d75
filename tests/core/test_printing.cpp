// The print service through its commands: reading lpstat's answers, which
// printer is offered first, the exact lp argument list, failing or missing
// commands; and the private files handed to it and the writer of every
// document with personal data (0700 folder, 0600 files created new, a
// planted link replaced and never followed).
#include "fake_tools.h"
#include "platform/desktop.h"
#include "platform/printing.h"
#include "platform/private_files.h"
#include "private_file_check.h"
#include "test_env.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// Runs a coroutine to its end from an ordinary test slot. QCoro::waitFor keeps an event loop
// turning until the task has finished and then hands back its result, so the checks can follow on
// the next line. The task is moved in because a QCoro task cannot be copied.
template<typename T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
} // namespace

// Qt Test runs these slots one after another in one process and calls a slot ending in _data first
// to fill the rows of its namesake. Folder overrides, the command search path and the environment
// are process-wide, so a slot that changes them sets them back in its last lines; otherwise the
// next slot would start from the changed state.
class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // Each row pairs the raw bytes of the two lpstat answers with what the parsers must make of
    // them: the list of names and the default printer.
    void parsing_data()
    {
        QTest::addColumn<QByteArray>("listOut");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("defaultOut");
        QTest::addColumn<QString>("def");
        QTest::newRow("cups") << QByteArray("PDF\nHP_LaserJet\n") << QStringList{"PDF", "HP_LaserJet"}
                              << QByteArray("system default destination: HP_LaserJet\n") << "HP_LaserJet";
        // Names lose the blanks and the carriage return around them, and empty lines give no
        // entry. The default answer is not in English here, so the parser may rely on the colon
        // but not on the words before it; of "Sala_2 extra" only the first word is the name.
        QTest::newRow("blank lines and blanks") << QByteArray("\n  Sala_1  \r\n\nSala_2") << QStringList{"Sala_1", "Sala_2"}
                                                << QByteArray("destinație implicită:Sala_2 extra") << "Sala_2";
        // This answer has no colon, so its last word must not be taken for a printer called
        // "destination".
        QTest::newRow("no default") << QByteArray("") << QStringList{} << QByteArray("no system default destination\n") << "";
        // Only blanks follow the colon, which counts as no default rather than a name made of
        // spaces.
        QTest::newRow("colon without a name") << QByteArray("A") << QStringList{"A"} << QByteArray("default:   \n") << "";
    }
    void parsing()
    {
        QFETCH(QByteArray, listOut);
        QFETCH(QStringList, names);
        QFETCH(QByteArray, defaultOut);
        QFETCH(QString, def);
        QCOMPARE(Printing::parsePrinterNames(listOut), names);
        QCOMPARE(Printing::parseDefaultPrinter(defaultOut), def);
    }

    // The order of choice is the remembered printer, then the system default, then the first in
    // the list. The first two count only when they are among the installed names.
    void preselection_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("remembered installed") << QStringList{"A", "B", "C"} << "B"
                                              << "C"
                                              << "C";
        QTest::newRow("remembered gone: default") << QStringList{"A", "B"} << "B"
                                                  << "X"
                                                  << "B";
        QTest::newRow("default gone too: first") << QStringList{"A", "B"} << "Z"
                                                 << "X"
                                                 << "A";
        // Empty texts match no installed name, so both steps fall through to the first printer, A.
        QTest::newRow("nothing remembered") << QStringList{"A", "B"} << ""
                                            << ""
                                            << "A";
        // B is both the default and the remembered printer, yet it is not installed, so nothing is
        // offered.
        QTest::newRow("no printers") << QStringList{} << "B"
                                     << "B"
                                     << "";
    }
    void preselection()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, def);
        QFETCH(QString, remembered);
        QFETCH(QString, shown);
        QCOMPARE(Printing::preselect({names, def}, remembered), shown);
    }

    void askingTheSystem()
    {
        // The fake tools must exist before the first query, since they answer in place of the real
        // commands and record each call. A recorded call is a list with the program's path at
        // index 0 and its arguments after it, hence mid(1) below.
        fake::Tools tools;
        tools.printers = {QStringLiteral("PDF"), QStringLiteral("Secretariat")};
        tools.defaultPrinter = QStringLiteral("Secretariat");
        Printing::Printers p = wait(Printing::printers());
        QCOMPARE(p.names, tools.printers);
        QCOMPARE(p.defaultPrinter, QStringLiteral("Secretariat"));
        // One query runs lpstat twice, for the names first and the default second; the indexes
        // below depend on that order.
        QCOMPARE(tools.commands().size(), 2);
        QCOMPARE(tools.commands()[0].mid(1), QStringList{"-e"});
        QCOMPARE(tools.commands()[1].mid(1), QStringList{"-d"});
        QVERIFY(tools.commands()[0][0].endsWith(QStringLiteral("/lpstat")));

        // The same tools object now makes lpstat fail. The result must be empty and not repeat the
        // two names found a moment ago.
        tools.lpstatFails = true;
        p = wait(Printing::printers());
        QVERIFY(p.names.isEmpty());
        QVERIFY(p.defaultPrinter.isEmpty());
    }

    void withoutTheCommands()
    {
        // With an empty folder as the sole place to search, neither lpstat nor lp can be found,
        // whatever the machine has installed. Asking for printers then gives an empty list, while
        // printing reports a job that was not started, with an error text.
        QTemporaryDir empty;
        setSystemExecutableDirsForTests({empty.path()});
        QVERIFY(wait(Printing::printers()).names.isEmpty());
        const Printing::JobResult r = wait(Printing::printFile(QStringLiteral("PDF"), {}, QStringLiteral("/tmp/x.pdf")));
        QVERIFY(!r.started);
        QVERIFY(!r.error.isEmpty());
        setSystemExecutableDirsForTests({});
    }

    void printing()
    {
        // The printer follows -d, each option gets its own -o, and the file comes last: three
        // options make nine arguments. The expected list stands in parentheses because the
        // preprocessor would otherwise split the macro's arguments at its commas.
        QCOMPARE(Printing::lpArguments(QStringLiteral("PDF"), Printing::exactA4Options(), QStringLiteral("/p/f.pdf")),
                 (QStringList{"-d", "PDF", "-o", "media=A4", "-o", "fit-to-page=false", "-o", "scaling=100", "/p/f.pdf"}));
        fake::Tools tools;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.pdf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 test");
        // Closing flushes QFile's buffer; without it the print command could read a file that is
        // still empty.
        f.close();
        // The blank in "Sala 2" shows that the name travels as one argument and is not split into
        // words on the way.
        Printing::JobResult r = wait(Printing::printFile(QStringLiteral("Sala 2"), Printing::exactA4Options(), path));
        QVERIFY(r.ok());
        QCOMPARE(tools.jobs().size(), 1);
        QCOMPARE(tools.jobs()[0].printer, QStringLiteral("Sala 2"));
        QCOMPARE(tools.jobs()[0].options, Printing::exactA4Options());
        QCOMPARE(tools.jobs()[0].bytes, QByteArray("%PDF-1.4 test"));

        // From here the fake lp exits with 1 and writes to its error output. The job result
        // carries that exit code, and the message without its leading blanks and closing line
        // break.
        tools.lpExitCode = 1;
        tools.lpError = "  lp: The printer or class does not exist.\n";
        r = wait(Printing::printFile(QStringLiteral("X"), {}, path));
        QVERIFY(!r.ok());
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.error, QStringLiteral("lp: The printer or class does not exist."));
    }

    void privateFiles()
    {
        QTemporaryDir base;
        // Moves the private folder under a temporary base, so the test leaves the user's own
        // folder alone.
        PrivateFiles::setBaseForTests(base.path());
        QString error;
        const std::optional<QString> path = PrivateFiles::write(QStringLiteral("diploma_print_fata1.pdf"), "%PDF-1", &error);
        QVERIFY2(path, qPrintable(error));
        struct stat st {};
        // The folder is checked before the file. The mask 0777 drops the file type bits that stat
        // puts in the same number, leaving just the rights to compare.
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(*path).absolutePath()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QCOMPARE(::stat(QFile::encodeName(*path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);

        // A link planted under the name is replaced, the file it points to untouched.
        QFile victim(base.filePath(QStringLiteral("victim.txt")));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("keep");
        victim.close();
        // The first file has to go because QFile::link does not overwrite an existing name.
        QFile::remove(*path);
        QVERIFY(QFile::link(victim.fileName(), *path));
        // If this write followed the link, "%PDF-2" would land in victim.txt and the name would
        // still be a link; the checks below look at both ends.
        QVERIFY(PrivateFiles::write(QStringLiteral("diploma_print_fata1.pdf"), "%PDF-2", &error));
        QVERIFY(!QFileInfo(*path).isSymLink());
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep"));
        victim.close();
        QFile again(*path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), QByteArray("%PDF-2"));

        // Names with folders in them are refused.
        QVERIFY(!PrivateFiles::write(QStringLiteral("../x.pdf"), "x", &error));
        // An empty name would leave just the folder itself as the target, so it is refused too.
        QVERIFY(!PrivateFiles::write(QString(), "x", &error));

        // A folder that is a link elsewhere is refused.
        QTemporaryDir other;
        QTemporaryDir base2;
        // Under a test base the folder is called velatro3- plus the user's number, such as
        // velatro3-1000. The link has to bear exactly this name, or folder() would simply make a
        // new folder beside it and the refusal would not be reached.
        const QString linked = base2.filePath(QStringLiteral("velatro3-") + QString::number(::getuid()));
        QVERIFY(QFile::link(other.path(), linked));
        PrivateFiles::setBaseForTests(base2.path());
        QVERIFY(!PrivateFiles::folder(&error));
        QVERIFY(!error.isEmpty());
        PrivateFiles::setBaseForTests(QString());
    }

    // Another account cannot block the private folder by making its name
    // first: the folder is never a guessable name in the shared temporary folder.
    void privateFolderPlace()
    {
        // Clears any test base, so that the real choice of folder is what gets tested.
        PrivateFiles::setBaseForTests(QString());
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QString guessable = QDir::temp().filePath(QStringLiteral("velatro3-") + QString::number(::getuid()));
        // The name is taken only if it is free. An entry that was already there stays as it is,
        // and the same flag decides at the end whether there is something to remove.
        const bool plant = !QFileInfo::exists(guessable);
        if (plant) {
            QFile f(guessable);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("planted");
        }

        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QString error;
        std::optional<QString> dir = PrivateFiles::folder(&error);
        QVERIFY2(dir, qPrintable(error));
        // Inside a runtime folder that only its owner can enter, the name is plain velatro3,
        // without the user's number.
        QCOMPARE(*dir, QDir(runtime.path()).filePath(QStringLiteral("velatro3")));

        // A runtime folder open to others, or none at all: this run's own folder.
        QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
        // In the first round the variable still names the runtime folder, now readable by others
        // (0705); in the second it is not set at all. Both must lead to the same kind of fallback:
        // a 0700 folder under the session's temporary folder, where writing works.
        for (bool unset : {false, true}) {
            if (unset)
                qunsetenv("XDG_RUNTIME_DIR");
            dir = PrivateFiles::folder(&error);
            QVERIFY2(dir, qPrintable(error));
            QVERIFY(!dir->startsWith(runtime.path()));
            QVERIFY(*dir != guessable);
            QVERIFY(dir->startsWith(StandardFolders::sessionTemp()));
            const std::optional<QString> file = PrivateFiles::write(QStringLiteral("raport.pdf"), "%PDF-1", &error);
            QVERIFY2(file, qPrintable(error));
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(*dir).constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), 0700);
        }

        if (plant)
            QFile::remove(guessable);
        // qgetenv gives an empty array both for an unset variable and for an empty one, so either
        // is put back as unset.
        if (savedRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }

    // The writer every document with personal data goes through, in any
    // folder: the application's folder 0700 (made so, or narrowed), the file
    // 0600 and made new, whatever was under its name replaced, never
    // followed; the user's general folder above keeps its rights.
    void documentWriter_data()
    {
        QTest::addColumn<int>("folderMode");  // -1: the folder is missing
        QTest::addColumn<QString>("planted"); // what is under the file's name first
        // With -1 the test makes no folder, so ownFolder has to create it; the other rows make it
        // first with the given rights.
        QTest::newRow("new folder") << -1 << "";
        QTest::newRow("own folder open to others narrowed") << 0755 << "";
        QTest::newRow("own folder already private") << 0700 << "";
        QTest::newRow("older readable file replaced") << 0750 << "file";
        QTest::newRow("planted link replaced") << 0777 << "link";
    }
    void documentWriter()
    {
        QFETCH(int, folderMode);
        QFETCH(QString, planted);
        QTemporaryDir home;
        const QString general = home.filePath(QStringLiteral("Documents"));
        const QString own = general + QStringLiteral("/velatro3_test");
        QVERIFY(QDir().mkpath(general));
        // mkpath makes folders subject to the umask, so the rights are set outright. The check for
        // 0755 near the end then shows that the writer left this folder alone.
        QCOMPARE(::chmod(QFile::encodeName(general).constData(), 0755), 0);
        if (folderMode >= 0) {
            QVERIFY(QDir().mkdir(own));
            // chmod is not subject to the umask, so a row's 0777 really is 0777 when ownFolder
            // meets it.
            QCOMPARE(::chmod(QFile::encodeName(own).constData(), mode_t(folderMode)), 0);
        }
        const QString victim = home.filePath(QStringLiteral("victim.txt"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep");
        v.close();
        const QString path = own + QStringLiteral("/raport.pdf");
        QString error;
        // This comes before anything is put under the file's name, since the folder must exist for
        // that. It is also the order callers need: writeFile does not make a missing folder.
        QVERIFY2(PrivateFiles::ownFolder(own, &error), qPrintable(error));
        if (planted == QLatin1String("link")) {
            QVERIFY(QFile::link(victim, path));
        } else if (planted == QLatin1String("file")) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // The old content has 24 bytes and the new one 8. Writing over it without cutting it
            // off would leave 16 old bytes at the end, and reusing the file would keep its 0644
            // rights.
            old.write("older and longer content");
            old.close();
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        }
        QVERIFY2(PrivateFiles::writeFile(path, "%PDF-new", &error), qPrintable(error));

        // An empty text means that the checker found nothing wrong with the file.
        QCOMPARE(PrivateFileCheck::problem(path), QString());
        QCOMPARE(PrivateFileCheck::modeOf(general), 0755);
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("%PDF-new"));
        // The victim is read back in all rows; it can only have changed in the one with the link,
        // if that link was followed.
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("keep"));
    }

    // What the writer refuses, each with a reason: an application folder
    // that is a link or a file, and a file whose folder is missing.
    void documentWriterRefusals_data()
    {
        QTest::addColumn<QString>("folder"); // "link", "file" or "missing"
        QTest::newRow("folder is a link") << "link";
        QTest::newRow("folder is a file") << "file";
        QTest::newRow("folder missing") << "missing";
    }
    void documentWriterRefusals()
    {
        QFETCH(QString, folder);
        QTemporaryDir home;
        QTemporaryDir elsewhere;
        // QTemporaryDir makes its folder 0700. Opening it to 0755 lets the check below notice if
        // ownFolder narrowed the link's target.
        QCOMPARE(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
        const QString own = home.filePath(QStringLiteral("velatro3_test"));
        QString error;
        if (folder == QLatin1String("missing")) {
            // The write must fail without making the folder as a side effect, which the next line
            // confirms.
            QVERIFY(!PrivateFiles::writeFile(own + QStringLiteral("/a.pdf"), "x", &error));
            QVERIFY(!QFileInfo::exists(own));
        } else {
            if (folder == QLatin1String("link")) {
                QVERIFY(QFile::link(elsewhere.path(), own));
            } else {
                QFile f(own);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
            QVERIFY(!PrivateFiles::ownFolder(own, &error));
            // The place a link points to keeps its rights.
            QCOMPARE(PrivateFileCheck::modeOf(elsewhere.path()), 0755);
        }
        // Shared by the three rows: the text starts out empty, so each refusal must have filled it
        // in.
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPrinting)
#include "test_printing.moc"
