// Temporary DOCX copies and the word-processor opener, server-supplied file
// names, and the server address setting.
#include "core/net/server_config.h"
#include "core/text/safe_file_name.h"
#include "documents/word_editor.h"
#include "fake_process_runner.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <utime.h>

// Qt Test macros return from the function they stand in, so a failed open here ends only this
// helper. The failure is recorded, yet the calling test runs on. The file is closed when `f` goes
// out of scope.
static void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Sets the modification time to `secs` seconds before now.
static void age(const QString &path, int secs)
{
    // utime counts whole seconds, so an age is exact only to the second; callers use a wide margin
    // such as 3600.
    const qint64 t = QDateTime::currentSecsSinceEpoch() - secs;
    // Access and modification time both get the same value.
    struct utimbuf times {
        time_t(t), time_t(t)
    };
    // utime follows symbolic links, so a link passed here would change its target's time.
    QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);
}

// Qt Test runs init and cleanup around each test, and around each data row of a test with a _data
// twin. Between the two, process starts go to the fake runner and programs are looked up in `bin`,
// so no real word processor is launched. The runner, the lookup folders and the temporary folder
// override are global settings, which is why cleanup has to undo them.
class TestFiles : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    // One folder serves the whole run, so init empties it instead of making a new one.
    QTemporaryDir bin;

    // The file only has to be found, since the fake runner takes the call.
    void makeProgram(const QString &name)
    {
        const QString p = bin.filePath(name);
        writeFile(p, "#!/bin/sh\n");
        // QFile creates files without an execute bit, so a search for executables would pass this
        // one over unless the bit is set.
        QFile::setPermissions(p, QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    }

private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void init()
    {
        // A new runner for each row starts with no recorded calls and no scripted results. The
        // fixture keeps a shared pointer to it so that a test can script it and read its calls
        // afterwards.
        runner = std::make_shared<FakeProcessRunner>();
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
        // Programs left from the row before would still be found: "no libreoffice" in openBest
        // comes after two rows that create that program.
        for (const QString &n : QDir(bin.path()).entryList(QDir::Files))
            QFile::remove(bin.filePath(n));
    }
    // This runs after a failed test too. A test's QTemporaryDir is already deleted by now, so an
    // override left in place would point to a missing folder. The two tests that call getTempDir
    // without an override also rely on the reset.
    void cleanup()
    {
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
        WordEditor::setTempDirOverride(QString());
    }

    void tempFileName()
    {
        QTemporaryDir dir;
        WordEditor::setTempDirOverride(dir.path());
        // The colon, the slash and both blanks each turn into one "_", so ": " gives two in a row.
        // The id 7 follows as "_t7_".
        const QString path = WordEditor::writeTempFile(7, QStringLiteral("Plan: 2025/26 final"), "docx-bytes");
        const QString name = QFileInfo(path).fileName();
        // Only the start and the extension are fixed; the part between them is left open.
        QVERIFY2(name.startsWith(QStringLiteral("Plan__2025_26_final_t7_")), qPrintable(name));
        QVERIFY(name.endsWith(QStringLiteral(".docx")));
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("docx-bytes"));
        // Separators never survive, so no name leaves the folder.
        QCOMPARE(WordEditor::sanitize(QStringLiteral("../../etc\\x*?\"<>|")), QStringLiteral(".._.._etc_x______"));
    }

    // The server's whole name, folders included, keeps its characters
    // under the rule and the file stays in the folder.
    void tempFileKeepsTheWholeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        // The extension in the given name is treated as plain text, so it ends up before "_t7_"
        // and not at the end of the file name.
        QTest::newRow("climbing path") << QStringLiteral("../../Plan: 2025/26.docx")
                                       << QStringLiteral(".._.._Plan__2025_26.docx_t7_");
        QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << QStringLiteral("_etc_passwd_t7_");
        QTest::newRow("backslashes") << QStringLiteral("..\\..\\Plan.docx") << QStringLiteral(".._.._Plan.docx_t7_");
        // On its own this name means the parent folder; with the suffix it is an ordinary file
        // name.
        QTest::newRow("dots only") << QStringLiteral("..") << QStringLiteral(".._t7_");
        QTest::newRow("empty") << QString() << QStringLiteral("_t7_");
    }

    void tempFileKeepsTheWholeName()
    {
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        QTemporaryDir dir;
        WordEditor::setTempDirOverride(dir.path());
        const QString path = WordEditor::writeTempFile(7, name, "docx-bytes");
        const QFileInfo fi(path);
        QVERIFY2(fi.fileName().startsWith(prefix), qPrintable(fi.fileName()));
        QCOMPARE(fi.absolutePath(), QDir(dir.path()).absolutePath());
        // Names such as ".._t7_" begin with a dot, and QDir leaves those out unless Hidden is
        // given. The exact list also shows that one call leaves one file and nothing beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{fi.fileName()});
    }

    void tempDirFallsBackToDocuments()
    {
        // The test executable's folder may be writable; an override-free call
        // must still give a folder named velatro3_scim_temp that exists.
        const QString d = WordEditor::getTempDir();
        QVERIFY(d.endsWith(QStringLiteral("/velatro3_scim_temp")));
        QVERIFY(QDir(d).exists());
        QVERIFY(QFileInfo(d).isWritable());
    }

    // Two files must go, and each of the other entries differs from them in one respect: written
    // by this run, another extension, a folder, or a link.
    void cleanupKeepsThisRunAndOthers()
    {
        QTemporaryDir dir;
        WordEditor::setTempDirOverride(dir.path());
        const QString old1 = dir.filePath(QStringLiteral("a_t1_1.docx"));
        // The capitals show that the extension is matched without regard to case.
        const QString old2 = dir.filePath(QStringLiteral("B_T2_2.DOCX"));
        const QString fresh = WordEditor::writeTempFile(3, QStringLiteral("Deschis acum"), "x");
        const QString other = dir.filePath(QStringLiteral("notes.txt"));
        const QString sub = dir.filePath(QStringLiteral("sub.docx"));
        writeFile(old1);
        writeFile(old2);
        writeFile(other);
        // A folder whose name ends in .docx must not be taken for a document.
        QVERIFY(QDir().mkdir(sub));
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("keep.docx"));
        writeFile(target);
        const QString link = dir.filePath(QStringLiteral("link.docx"));
        // The first argument is the existing file and the second the link to create.
        QVERIFY(QFile::link(target, link));
        // The link's target is aged as well, so a cleanup that looked through the link would see
        // an old document and count it.
        for (const QString &p : {old1, old2, other, target})
            age(p, 3600);

        QCOMPARE(WordEditor::cleanupOldDocxFiles(), 2);
        QVERIFY(!QFile::exists(old1));
        QVERIFY(!QFile::exists(old2));
        QVERIFY(QFile::exists(fresh)); // written in this run: the user may have it open
        QVERIFY(QFile::exists(other));
        QVERIFY(QDir(sub).exists());
        // QFile::exists follows links and would answer for the target, so the link itself is
        // checked with isSymLink and the target on its own line.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(QFile::exists(target));
    }

    void openBest_data()
    {
        QTest::addColumn<bool>("libreOffice");
        QTest::addColumn<bool>("libreOfficeStarts");
        QTest::addColumn<bool>("opener");
        QTest::addColumn<int>("openerExit");
        QTest::addColumn<QString>("expected");
        // Programs in the order they were started, which also shows that the search stops at the
        // first success.
        QTest::addColumn<QStringList>("tried");
        QTest::newRow("libreoffice") << true << true << true << 0 << "LibreOffice" << QStringList{"libreoffice"};
        // LibreOffice is installed but its start is reported as failed, so the default opener gets
        // its turn.
        QTest::newRow("libreoffice fails, default")
            << true << false << true << 0 << "aplicația implicită" << QStringList{"libreoffice", "xdg-open"};
        QTest::newRow("no libreoffice") << false << false << true << 0 << "aplicația implicită" << QStringList{"xdg-open"};
        // Starting the opener is not enough: exit code 3 counts as a failure.
        QTest::newRow("default fails") << false << false << true << 3 << "" << QStringList{"xdg-open"};
        QTest::newRow("nothing") << false << false << false << 0 << "" << QStringList{};
    }
    void openBest()
    {
        QFETCH(bool, libreOffice);
        QFETCH(bool, libreOfficeStarts);
        QFETCH(bool, opener);
        QFETCH(int, openerExit);
        QFETCH(QString, expected);
        QFETCH(QStringList, tried);
        if (libreOffice)
            makeProgram(QStringLiteral("libreoffice"));
        if (opener)
            makeProgram(QStringLiteral("xdg-open"));
        // Results are scripted even for programs the row did not create; without a file in `bin`
        // they are not reached.
        runner->detachedResults.insert(QStringLiteral("libreoffice"), libreOfficeStarts);
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, openerExit, {}, {}});
        // The blank in the path would split it in two if the command went through a shell.
        const auto result = await(WordEditor::openBest(QStringLiteral("/tmp/a b.docx")));
        // No result at all is compared as an empty string.
        QCOMPARE(result.value_or(QString()), expected);
        QCOMPARE(runner->programs(), tried);
        for (const auto &c : runner->calls) {
            QVERIFY(c.program.startsWith(bin.path()));                     // absolute, from the checked folders
            QCOMPARE(c.arguments.last(), QStringLiteral("/tmp/a b.docx")); // one argument, no shell
        }
    }

    // Unlike WordEditor::sanitize, which flattens a whole path into one name, baseName keeps only
    // the last segment.
    void safeBaseName_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "Catalog 9A.pdf"
                               << "Catalog 9A.pdf";
        QTest::newRow("unix path") << "../../.ssh/authorized_keys"
                                   << "authorized_keys";
        // Backslashes separate folders on Linux too, because the name comes from a server.
        QTest::newRow("windows path") << "C:\\Users\\x\\raport.xlsx"
                                      << "raport.xlsx";
        QTest::newRow("dot dot") << ".."
                                 << "document";
        QTest::newRow("hidden") << ".bashrc"
                                << "bashrc";
        // Leading dots and blanks are removed together, in whatever order they alternate. Removing
        // the dots first and the blanks second would leave ". .bashrc".
        QTest::newRow("hidden behind blanks") << ". . .bashrc"
                                              << "bashrc";
        QTest::newRow("reserved") << "a:b*c?.pdf"
                                  << "a_b_c_.pdf";
        // The literal form keeps the length; a plain char string would end at the zero character.
        // Control characters are dropped, not replaced.
        QTest::newRow("control chars") << QStringLiteral("a\u0000b\nc.pdf") << "abc.pdf";
        QTest::newRow("empty") << ""
                               << "document";
        QTest::newRow("diacritics kept") << "Situație școlară.pdf"
                                         << "Situație școlară.pdf";
        // Windows reserves its device names with an extension as well, so "_" goes in front.
        QTest::newRow("device name") << "CON.pdf"
                                     << "_CON.pdf";
        QTest::newRow("device name, any case") << "nul"
                                               << "_nul";
        // The device name is what stands before the first dot: "com1", not "com1.tar".
        QTest::newRow("numbered device") << "com1.tar.gz"
                                         << "_com1.tar.gz";
        // The whole stem must match; merely starting with "Con" changes nothing.
        QTest::newRow("longer than a device name") << "Consiliu.pdf"
                                                   << "Consiliu.pdf";
    }
    void safeBaseName()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SafeFileName::baseName(in), out);
    }

    // A piece of a name made from a title keeps its letters and digits,
    // whatever the script; anything else becomes "_".
    void safePart_data()
    {
        QTest::addColumn<QString>("in");
        // Characters allowed in addition to letters and digits.
        QTest::addColumn<QString>("keep");
        QTest::addColumn<bool>("joinRuns");
        QTest::addColumn<QString>("out");
        QTest::newRow("Romanian letters") << "Elevi după situația școlară ȘTEFAN ȚĂRAN"
                                          << "_" << false << "Elevi_după_situația_școlară_ȘTEFAN_ȚĂRAN";
        // Both last characters take two UTF-16 units. The first is a letter and stays whole; the
        // second is a symbol and gives one "_", not two, so the text is read by code points.
        QTest::newRow("other scripts, letters beyond the first plane") << "Ελλάδα Київ 𝒜😀"
                                                                       << "_-" << false << "Ελλάδα_Київ_𝒜_";
        // The blank, dash and blank before "semestrul" would give three "_" without joining.
        QTest::newRow("runs joined") << "Situația burselor școlare — semestrul I"
                                     << "_" << true << "Situația_burselor_școlare_semestrul_I";
        QTest::newRow("kept characters") << "Contract prestări servicii 12/2024"
                                         << "_- " << false << "Contract prestări servicii 12_2024";
        QTest::newRow("refused characters") << "a\\b:c*d?e\"f<g>h|i/j"
                                            << "_-" << false << "a_b_c_d_e_f_g_h_i_j";
        // The bell, the zero-width space and the line break vanish, while the lone surrogate
        // becomes "_". It is appended as a QChar because a string literal cannot hold half a pair.
        QTest::newRow("control and format characters dropped")
            << QStringLiteral("a\u0007b\u200Bc\nd") + QChar(0xD800) << "_-" << false << "abcd_";
    }
    void safePart()
    {
        QFETCH(QString, in);
        QFETCH(QString, keep);
        QFETCH(bool, joinRuns);
        QFETCH(QString, out);
        QCOMPARE(SafeFileName::part(in, keep, joinRuns), out);
    }

    // Long names are cut by UTF-8 bytes (a Linux name holds 255) at a
    // code-point boundary, keep their extension and never end in a dot or a blank.
    void longNamesFitLinux_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("ext");
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("ascii") << QString(300, u'a') + QStringLiteral(".pdf") << ".pdf";
        QTest::newRow("romanian letters") << QString(150, u'ș') + QStringLiteral(".xlsx") << ".xlsx";
        // Each emoji takes four UTF-8 bytes and two UTF-16 units. The leading "x" shifts their
        // starts to bytes 1, 5, 9 and so on.
        QTest::newRow("cut lands in a pair") << QStringLiteral("x") + emoji.repeated(80) + QStringLiteral(".docx") << ".docx";
        QTest::newRow("cut lands before dots and blanks")
            << QString(195, u'a') + QStringLiteral(" . . . ") + QString(100, u'b') + QStringLiteral(".pdf") << ".pdf";
        QTest::newRow("cut lands on a blank, no extension")
            << QString(199, u'a') + QStringLiteral("  ") + QString(100, u'c') << "";
        // 120 characters but 360 bytes, so a limit that counted characters would let this name
        // through.
        QTest::newRow("three-byte letters") << QString(120, QChar(0x4E2D)) << "";
    }
    void longNamesFitLinux()
    {
        QFETCH(QString, in);
        QFETCH(QString, ext);
        const QString out = SafeFileName::baseName(in);
        QVERIFY2(out.toUtf8().size() <= SafeFileName::maxBytes, qPrintable(QString::number(out.toUtf8().size())));
        // The lower bound stops a cut that throws away too much: at most seven bytes may go
        // unused, which leaves room for a split character or trimmed dots and blanks.
        QVERIFY(out.toUtf8().size() > SafeFileName::maxBytes - 8);
        // Fails if the cut left half of a surrogate pair.
        QVERIFY(out.isValidUtf16());
        QVERIFY(out.endsWith(ext));
        const QString stem = out.left(out.size() - ext.size());
        QVERIFY2(!stem.endsWith(u'.') && !stem.endsWith(u' ') && !out.endsWith(u' '), qPrintable(out));
        // Shortening only takes from the end of the stem; nothing in it is replaced.
        QVERIFY(in.startsWith(stem));
    }

    void temporaryDocumentsArePrivate()
    {
        // No override: the user's own cache folder, not one beside the application.
        const QString dir = WordEditor::getTempDir();
        QVERIFY2(dir.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)), qPrintable(dir));
        // The mask picks out the group and other bits, and none of them may be set.
        QCOMPARE(QFileInfo(dir).permissions()
                     & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        const QString path = WordEditor::writeTempFile(9, QStringLiteral("Privat"), "x");
        // On Unix, Qt also reports the current user's rights as the User flags. They are masked
        // out so that exactly owner read and write remain.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        // This file lies in the real cache folder, which no QTemporaryDir clears.
        QFile::remove(path);
    }

    void contentDisposition_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("whole"); // folders kept as part of the name
        QTest::newRow("quoted") << QByteArray("attachment; filename=\"raport 1.docx\"") << "raport 1.docx"
                                << "raport 1.docx";
        QTest::newRow("bare") << QByteArray("attachment; filename=raport.docx") << "raport.docx"
                              << "raport.docx";
        // The starred form is percent-encoded UTF-8, where %C8%9B is "ț", and it wins although it
        // comes second.
        QTest::newRow("utf8 star wins") << QByteArray("attachment; filename=\"x.docx\"; filename*=UTF-8''Situa%C8%9Bie.docx")
                                        << "Situație.docx"
                                        << "Situație.docx";
        // For the whole name the slashes become "_", giving ".._.._x_evil.docx", and then the
        // leading dots are removed.
        QTest::newRow("path in name") << QByteArray("attachment; filename=\"../../x/evil.docx\"") << "evil.docx"
                                      << "_.._x_evil.docx";
        // The header carries doubled backslashes. Each pair is an escape for one, hence a single
        // "_" per folder.
        QTest::newRow("backslashes") << QByteArray("attachment; filename=\"..\\\\win\\\\a.docx\"") << "a.docx"
                                     << "_win_a.docx";
        QTest::newRow("none") << QByteArray("inline") << ""
                              << "";
    }
    void contentDisposition()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, name);
        QFETCH(QString, whole);
        QCOMPARE(SafeFileName::fromContentDisposition(header), name);
        const QString w = SafeFileName::wholeFromContentDisposition(header);
        QCOMPARE(w, whole);
        // The leading dot is refused here, while names from WordEditor::sanitize may keep theirs.
        QVERIFY(!w.contains(u'/') && !w.contains(u'\\') && !w.startsWith(u'.'));
    }

    // Plain http is accepted for the local machine only; other hosts need https.
    void serverAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://scoala.example.ro" << true;
        QTest::newRow("https port") << "https://scoala.example.ro:8443" << true;
        QTest::newRow("http loopback") << "http://127.0.0.1:8765" << true;
        QTest::newRow("http localhost") << "http://localhost:8765" << true;
        QTest::newRow("http ipv6 loopback") << "http://[::1]:8765" << true;
        QTest::newRow("http remote") << "http://scoala.example.ro" << false;
        QTest::newRow("ftp") << "ftp://scoala.example.ro" << false;
        QTest::newRow("no host") << "https://" << false;
    }
    void serverAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        // validate returns a value when it refuses an address, so an empty result means accepted.
        QCOMPARE(!ServerConfig::validate(QUrl(url)).has_value(), accepted);
        TestEnv::clearSettings();
        // A path and a query are stored with every address to show that baseUrl cuts them off.
        QSettings().setValue(QString::fromLatin1(ServerConfig::settingKey), url + QStringLiteral("/ignored/path?q=1"));
        const QUrl base = ServerConfig::baseUrl();
        if (accepted) {
            QCOMPARE(base.host(), QUrl(url).host());
            QVERIFY(base.path().isEmpty());
        } else {
            // A refused setting is not used in part: the default address takes its place, in the
            // same normalised form.
            QCOMPARE(base, ServerConfig::normalised(ServerConfig::defaultUrl()));
        }
    }
};

// A guiless main needs no display. The moc file has to be included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
