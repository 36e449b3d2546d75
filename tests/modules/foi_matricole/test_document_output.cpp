// Where the secretariat's PDFs go and how they reach the user: the output
// folder with its write test and fallback, the private modes, the boxed CNP
// and C.I.F. rows, the file names, and writing then opening a sheet.
#include "documents/document_output.h"
#include "fake_process_runner.h"
#include "fm_brute_fixtures.h"
#include "modules/foi_matricole/fm_brute_processor.h"
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the permission bits only, without the file type. A path that cannot be read gives -1,
// which matches no mode, so a missing file fails the comparison.
int modeOf(const QString &path)
{
    // The word `struct` is needed because the function `stat` has the same name as the type.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// Every ".write_test_" file under `root`, however deep.
QStringList writeTests(const QString &root)
{
    QStringList found;
    // Hidden entries must be asked for, since the names looked for begin with a dot. Leaving out
    // "." and ".." keeps the recursion from going round for ever.
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        // A match is listed whatever its kind. Other folders are searched in turn, but not through
        // symbolic links, which could lead out of the tree or back into it.
        if (fi.fileName().startsWith(QLatin1String(".write_test_")))
            found << fi.absoluteFilePath();
        else if (fi.isDir() && !fi.isSymLink())
            found << writeTests(fi.absoluteFilePath());
    }
    return found;
}

// A failed QVERIFY marks the test as failed but returns only from this helper, so the caller
// carries on. It also requires the function to return void. The bytes are flushed when `f` is
// closed at the end of the scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads back the texts of a row of boxes, leaving out the first `skip` items, such as a caption.
// An unexpected block becomes a marker text, so the comparison fails with a readable difference
// and not with a null pointer.
QStringList boxTexts(const pdf::BlockPtr &rowBlock, int skip)
{
    QStringList out;
    auto *r = dynamic_cast<const pdf::Row *>(rowBlock.get());
    if (!r)
        return {QStringLiteral("<not a row>")};
    for (size_t i = size_t(skip); i < r->items.size(); ++i) {
        auto *b = dynamic_cast<const pdf::Box *>(r->items[i].block.get());
        auto *p = b ? dynamic_cast<const pdf::Paragraph *>(b->child.get()) : nullptr;
        // Takes the first run without a check, so an empty box must still hold a paragraph with
        // one run of empty text.
        out << (p ? p->runs.front().text : QStringLiteral("<not a box>"));
    }
    return out;
}

} // namespace

class TestDocumentOutput : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    QTemporaryDir bin;

private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void init()
    {
        runner = std::make_shared<FakeProcessRunner>();
        // Replaces the process-wide runner, so the tests see which programs would be started, and
        // with which arguments, and decide their exit codes.
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
        writeFile(bin.filePath(QStringLiteral("xdg-open")), "#!/bin/sh\n");
        QFile::setPermissions(bin.filePath(QStringLiteral("xdg-open")), QFile::ExeOwner | QFile::ReadOwner);
    }
    // Runs after each test, failed ones included, so the fake runner and the replaced program
    // folders don't carry over into the next.
    void cleanup()
    {
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
    }

    // The holder does not exist yet either, so the call has to create both levels. The search for
    // leftover probe files starts above the holder, to find one left in any of the folders.
    void newFolderIsPrivate()
    {
        QTemporaryDir home;
        const QString holder = home.filePath(QStringLiteral("Documents"));
        const QString f = DocumentOutput::_folderTemporar(QStringLiteral("velatro3_foi_matricole"), holder);
        QCOMPARE(f, QDir(holder).filePath(QStringLiteral("velatro3_foi_matricole")));
        QVERIFY(QFileInfo(f).isDir());
        QCOMPARE(modeOf(f), 0700);
        QCOMPARE(writeTests(home.path()), QStringList{});
    }

    void existingFolderIsReused()
    {
        QTemporaryDir holder;
        const QString f = holder.filePath(QStringLiteral("velatro3_secretariat"));
        QVERIFY(QDir().mkdir(f));
        // A document from before the call, which must outlive both the write test and the change
        // of mode.
        writeFile(f + QStringLiteral("/ADEVERINTA_vechi.pdf"), "old");
        // Made by an older version, open to others: the application's own folder is narrowed.
        QVERIFY(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        QCOMPARE(DocumentOutput::_folderTemporar(QStringLiteral("velatro3_secretariat"), holder.path()), f);
        // The folder started as 0755 and must end as 0700: reuse narrows the mode and does not
        // merely accept what is there.
        QCOMPARE(modeOf(f), 0700);
        QVERIFY(QFile::exists(f + QStringLiteral("/ADEVERINTA_vechi.pdf")));
        QCOMPARE(writeTests(holder.path()), QStringList{});
    }

    // Each row makes the preferred folder unusable at a different step: the holder is no folder,
    // the folder cannot be created in it, or the folder exists but refuses files. Texts in angle
    // brackets are replaced by real paths in the test.
    void fallback_data()
    {
        QTest::addColumn<QString>("holder"); // "<file>": a plain file in the temporary folder
        QTest::addColumn<QString>("folder");
        QTest::newRow("holder is a file") << "<file>"
                                          << "velatro3_foi_matricole";
        // Folders cannot be created in procfs, even by root, so this row also works where
        // permission bits have no effect.
        QTest::newRow("holder cannot hold folders") << "/proc/self"
                                                    << "velatro3_foi_matricole";
        // The folder exists but nothing can be written in it, not even by root.
        QTest::newRow("folder not writable") << "/proc/self"
                                             << "task";
        // Root is not held back by permission bits. The folder would be created in the holder
        // after all and no fallback would take place.
        if (::geteuid() != 0)
            QTest::newRow("read-only holder") << "<read-only>"
                                              << "velatro3_foi_matricole";
    }
    void fallback()
    {
        QFETCH(QString, holder);
        QFETCH(QString, folder);
        QTemporaryDir tmp;
        // The bracketed holders are built here and not in the data function because they lie in
        // `tmp`, which exists only for the current row.
        if (holder == QLatin1String("<file>")) {
            holder = tmp.filePath(QStringLiteral("Documents"));
            writeFile(holder, "not a folder");
        } else if (holder == QLatin1String("<read-only>")) {
            holder = tmp.filePath(QStringLiteral("Documents"));
            QVERIFY(QDir().mkdir(holder));
            QFile::setPermissions(holder, QFile::ReadOwner | QFile::ExeOwner);
        }
        // Not created beforehand: the fallback has to make this folder as well as the one inside
        // it.
        const QString rezerva = tmp.filePath(QStringLiteral("rezerva"));
        const QString f = DocumentOutput::_folderTemporar(folder, holder, rezerva);
        QCOMPARE(f, QDir(rezerva).filePath(folder));
        QVERIFY(QFileInfo(f).isDir());
        QCOMPARE(modeOf(f), 0700);
        QCOMPARE(writeTests(tmp.path()), QStringList{});
        // These holders lie outside `tmp`, so the search above did not cover them.
        if (holder.startsWith(QLatin1String("/proc/")))
            QCOMPARE(writeTests(holder + u'/' + folder), QStringList{});
        // Gives the read-only holder its write permission back before `tmp` is removed. The result
        // is ignored, as a holder under /proc is not the test's to change.
        QFile::setPermissions(holder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A positive number is padded with zeros on the left to 13 digits, so 123 gets ten of them.
    // Zero and negative numbers mean no CNP and give an empty text, not thirteen zeros.
    void cnpTexts_data()
    {
        QTest::addColumn<qint64>("cnp");
        QTest::addColumn<QString>("cnpText");
        QTest::newRow("a CNP") << qint64(1800101040017) << "1800101040017";
        QTest::newRow("short number padded") << qint64(123) << "0000000000123";
        QTest::newRow("no CNP, no digits") << qint64(0) << "";
        QTest::newRow("negative") << qint64(-4) << "";
    }
    void cnpTexts()
    {
        QFETCH(qint64, cnp);
        QFETCH(QString, cnpText);
        QCOMPARE(DocumentOutput::textCnp(cnp), cnpText);
    }

    void cnpBoxes()
    {
        // Splitting at an empty separator gives the single characters plus an empty part at each
        // end; skipping empty parts leaves just the 13 digits.
        QCOMPARE(boxTexts(DocumentOutput::_cnpCasete(QStringLiteral("1800101040017")), 0),
                 QString("1800101040017").split(QString(), Qt::SkipEmptyParts));
        // Boxes are filled from the left, one character each, and a blank keeps its own box. Four
        // characters leave nine of the 13 boxes empty.
        QCOMPARE(boxTexts(DocumentOutput::_cnpCasete(QStringLiteral("12 4")), 0),
                 (QStringList{"1", "2", " ", "4", "", "", "", "", "", "", "", "", ""}));
        // A missing CNP still draws the full row, with 13 empty boxes.
        QCOMPARE(boxTexts(DocumentOutput::_cnpCasete(QString()), 0), QStringList(13, QString()));
    }

    // Only the digits are kept, and they are set to the right in at least eight boxes. "12-34 5"
    // has five digits, so three empty boxes come first; nine or ten digits get as many boxes and
    // none is cut off.
    void cifBoxes_data()
    {
        QTest::addColumn<QString>("cif");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("prefix and blank, 7 digits")
            << "RO 4353250" << QStringList{"", "4", "3", "5", "3", "2", "5", "0"};
        QTest::newRow("8 digits") << "RO12345678" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
        QTest::newRow("9 digits") << "123456789" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QTest::newRow("10 digits") << "1234567890" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
        QTest::newRow("empty") << "" << QStringList(8, QString());
        QTest::newRow("punctuation") << "12-34 5" << QStringList{"", "", "", "1", "2", "3", "4", "5"};
    }
    void cifBoxes()
    {
        QFETCH(QString, cif);
        QFETCH(QStringList, boxes);
        // The two steps are tested together, cleaning and then drawing, so the expected boxes do
        // not depend on which of them does the padding.
        const pdf::BlockPtr row = DocumentOutput::_cifCasete(DocumentOutput::textCif(cif));
        auto *r = dynamic_cast<const pdf::Row *>(row.get());
        QVERIFY(r);
        auto *caption = dynamic_cast<const pdf::Paragraph *>(r->items.front().block.get());
        QVERIFY(caption);
        QCOMPARE(caption->runs.front().text, QStringLiteral("C.I.F. "));
        // Skips the caption, which is the row's first item.
        QCOMPARE(boxTexts(row, 1), boxes);
    }

    // A run of characters not allowed in a name becomes a single underscore: ", " gives "_", and
    // so does "../". Letters, including Romanian ones, digits, hyphens and underscores pass
    // unchanged.
    void cleanedNames_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("two words") << "Popescu Ion"
                                   << "Popescu_Ion";
        QTest::newRow("hyphen stays") << "Ionescu-Pop Ana"
                                      << "Ionescu-Pop_Ana";
        QTest::newRow("comma and blank") << "Pop, Ana"
                                         << "Pop_Ana";
        QTest::newRow("Romanian letters") << "Ștefănescu Ăna Țâță"
                                          << "Ștefănescu_Ăna_Țâță";
        // The doubled backslash is one character in the text. Four runs are replaced, "../", "/",
        // "\" and "..", so no separator or parent folder step is left in the name.
        QTest::newRow("path characters") << "../a/b\\c..d"
                                         << "_a_b_c_d";
        // Underscores already in the text are not merged; only replaced runs shrink to one.
        QTest::newRow("underscores kept") << "x__y"
                                          << "x__y";
        QTest::newRow("document type") << "ADEVERINȚĂ DE STUDII"
                                       << "ADEVERINȚĂ_DE_STUDII";
        // Blanks at the ends are replaced like the others and not trimmed.
        QTest::newRow("blanks around") << "  x  "
                                       << "_x_";
        QTest::newRow("digits") << "5090915040039"
                                << "5090915040039";
    }
    void cleanedNames()
    {
        QFETCH(QString, part);
        QFETCH(QString, cleaned);
        QCOMPARE(DocumentOutput::curataNume(part), cleaned);
    }

    // A missing type becomes "Document" and a missing name falls back to the CNP, so the name
    // keeps its three parts: type, person and time.
    void fileNames_data()
    {
        QTest::addColumn<std::optional<QString>>("tip");
        QTest::addColumn<std::optional<QString>>("nume");
        QTest::addColumn<QString>("file");
        QTest::newRow("sheet") << std::optional<QString>("FOAIE MATRICOLĂ") << std::optional<QString>("Popescu Ion")
                               << "FOAIE_MATRICOLĂ_Popescu_Ion_20250620_093005.pdf";
        QTest::newRow("certificate") << std::optional<QString>("ADEVERINȚĂ DE STUDII") << std::optional<QString>("Pop, Ana")
                                     << "ADEVERINȚĂ_DE_STUDII_Pop_Ana_20250620_093005.pdf";
        QTest::newRow("no type") << std::optional<QString>() << std::optional<QString>("Ana") << "Document_Ana_20250620_093005.pdf";
        QTest::newRow("no name") << std::optional<QString>("FOAIE MATRICOLĂ") << std::optional<QString>()
                                 << "FOAIE_MATRICOLĂ_5090915040039_20250620_093005.pdf";
    }
    void fileNames()
    {
        QFETCH(std::optional<QString>, tip);
        QFETCH(std::optional<QString>, nume);
        QFETCH(QString, file);
        DocumentComplet d;
        d.master.cnp = FmFixtures::kCnp;
        d.master.adeveMatrico = tip;
        d.master.numelePrenumele = nume;
        // A fixed time makes the whole name predictable: 20 June 2025, 09:30:05 becomes
        // "20250620_093005", with each part padded to its full width.
        const QDateTime when(QDate(2025, 6, 20), QTime(9, 30, 5));
        QCOMPARE(FoaieMatricolaPdfService::numeFisier(d, when), file);
    }

    // The empty second argument leaves no gap or doubled underscore in the name.
    void secretariatFileNames()
    {
        const QDateTime when(QDate(2025, 1, 2), QTime(3, 4, 5));
        QCOMPARE(DocumentOutput::numeFisier(DocumentOutput::adeverinta(), QString(), QStringLiteral("Pop Ana"), when),
                 QStringLiteral("ADEVERINTA_Pop_Ana_20250102_030405.pdf"));
        QCOMPARE(DocumentOutput::numeFisier(DocumentOutput::situatie(), QString(), QStringLiteral("elev"), when),
                 QStringLiteral("SITUATIE_SCOLARA_elev_20250102_030405.pdf"));
        QCOMPARE(DocumentOutput::adeverinta().folder, QStringLiteral("velatro3_secretariat"));
        // Of the two kinds, only the school record asks for the CNP in boxes.
        QVERIFY(!DocumentOutput::adeverinta().cnpCasete && DocumentOutput::situatie().cnpCasete);
    }

    // `opened` tells whether the opener is called, not whether it succeeds: with exit code 4 it
    // was still started, and the user gets a message. With the screen gone nothing is started and
    // nothing is shown, but the file is written all the same.
    void writeAndOpen_data()
    {
        QTest::addColumn<bool>("screenShown");
        QTest::addColumn<int>("openerExit");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("opened") << true << 0 << true << "";
        QTest::newRow("opener fails") << true << 4 << true << "Nu s-a putut deschide PDF: ";
        QTest::newRow("screen closed") << false << 0 << false << "";
    }
    void writeAndOpen()
    {
        QFETCH(bool, screenShown);
        QFETCH(int, openerExit);
        QFETCH(bool, opened);
        QFETCH(QString, message);
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, openerExit, {}, {}});
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("a.pdf"));
        // Longer than the new content, so a write that did not replace the whole file would leave
        // a tail behind and show in the comparison.
        writeFile(old, "older and longer content");
        // The old file can be read by others (0644). The later check for 0600 therefore proves
        // that overwriting also narrows the mode.
        QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        auto screen = std::make_unique<QObject>();
        // Must be taken while the object is alive. Destroying the object sets the QPointer to
        // null, which is how the call can tell that the screen has been closed.
        QPointer<QObject> ecran = screen.get();
        if (!screenShown)
            screen.reset();
        // Captured by reference in the message callback, so it has to outlive the awaited call and
        // is read only after that call has ended.
        QString shown;
        const QString path = await(DocumentOutput::scrieSiDeschide("%PDF-new", dir.path(), QStringLiteral("a.pdf"),
                                                                   ecran, [&](const QString &m) { shown = m; }));
        QCOMPARE(path, old);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF-new"));
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(runner->programs(), opened ? QStringList{"xdg-open"} : QStringList{});
        // The first recorded call exists here, because the list of programs has just been
        // compared.
        if (opened)
            QCOMPARE(runner->calls.front().arguments, QStringList{path});
        // Where no message is expected the text must have stayed empty. Otherwise only its start
        // is fixed, and the check below wants the file's path in it too.
        QVERIFY2(message.isEmpty() ? shown.isEmpty() : shown.startsWith(message), qPrintable(shown));
        if (!message.isEmpty())
            QVERIFY(shown.contains(path));
    }

    // The missing folder is not created at this level; the failure goes to the caller with its own
    // text, and no program is started for a file that was never written.
    void writeFailureReachesTheCaller()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("nu-exista"));
        const QString failure = failureOf(DocumentOutput::scrieSiDeschide("x", missing, QStringLiteral("a.pdf"), nullptr, {}));
        QVERIFY2(failure.startsWith(QStringLiteral("Fișierul PDF nu a putut fi scris")), qPrintable(failure));
        QVERIFY(runner->calls.isEmpty());
    }

    void secretariatDocumentHandedOver()
    {
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        QTemporaryDir holder;
        QObject screen;
        // The document goes from kind, content and name to a file in the kind's own folder under
        // the given holder, and is then opened. `screen` stays alive across the wait, so the
        // opening is not dropped.
        const QString path = await(DocumentOutput::predaDocument(DocumentOutput::situatie(), "%PDF-1.4", QString(),
                                                                 QStringLiteral("Pop, Ana"), &screen, {}, holder.path()));
        const QFileInfo fi(path);
        QCOMPARE(fi.absolutePath(), QDir(holder.path()).filePath(QStringLiteral("velatro3_secretariat")));
        // The time in the name is the current one, so only its shape is checked: eight digits, an
        // underscore and six digits.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^SITUATIE_SCOLARA_Pop_Ana_\\d{8}_\\d{6}\\.pdf$")).match(fi.fileName()).hasMatch(),
            qPrintable(fi.fileName()));
        QCOMPARE(runner->calls.size(), 1);
    }

    // The whole path in one go: a raw history is processed, turned into a document, drawn, written
    // and opened.
    void sheetWrittenAndOpened()
    {
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        QTemporaryDir holder;
        // The same level has to be given to the processor here and to the conversion below.
        const json::object m = FmBruteProcessor(FmFixtures::istoricGim(), NivelFM::gim).proceseaza();
        QObject screen;
        const QString path = await(FoaieMatricolaPdfService::genereazaSiPreview(
            &screen, FmBruteProcessor::caDocument(m, NivelFM::gim), true, {}, holder.path()));
        const QFileInfo fi(path);
        QCOMPARE(fi.absolutePath(), QDir(holder.path()).filePath(QStringLiteral("velatro3_foi_matricole")));
        // The diacritics and the hyphen of the pupil's name survive in the file name, while the
        // blank becomes an underscore.
        QVERIFY2(fi.fileName().startsWith(QStringLiteral("FOAIE_MATRICOLĂ_Popescu_Ștefan-Andrei_")), qPrintable(fi.fileName()));
        QVERIFY(fi.fileName().endsWith(QStringLiteral(".pdf")));
        QCOMPARE(modeOf(fi.absolutePath()), 0700);
        QCOMPARE(modeOf(path), 0600);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is read back as a PDF, which shows that a complete document reached the disk
        // and not just a file with the right name.
        PdfReader r(f.readAll());
        QCOMPARE(r.pages(), 2);
        QCOMPARE(runner->calls.size(), 1);
        QCOMPARE(runner->calls.front().arguments, QStringList{path});
        QCOMPARE(writeTests(holder.path()), QStringList{});
    }
};

QTEST_MAIN(TestDocumentOutput)
#include "test_document_output.moc"
