// The grade book's progress-sheet tab and the document preview: the
// teacher's disciplines loaded once, the sheet fetched and laid out, the
// preview reading the document, saving under Documents/Rapoarte and opening
// it with the default application.
#include "core/clock.h"
#include "net_wait.h"
#include "settle_wait.h"
#include "test_cadre_support.h"

#include "fake_opener.h"
#include "modules/cadre/screens/discipline_screen.h"
#include "modules/cadre/screens/progres_tab.h"
#include "modules/cadre/screens/student_detail_screen.h"
#include "platform/desktop.h"
#include "ui/widgets/pdf_preview.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// Action names on kEndpoint, used both to script replies and to find the requests sent.
const QString kDiscipline = QStringLiteral("discipline");
const QString kProgress = QStringLiteral("student_progress");

// Id 501 comes back in the query of the progress sheet, and numeComplet is the name the sheet
// prints when the answer brings none.
Student sampleStudent(qint64 calificativ = 0)
{
    Student s;
    s.idEleviSiiir = 501;
    s.cnp = QStringLiteral("5090915040039");
    s.nume = QStringLiteral("Vasilescu");
    s.prenume = QStringLiteral("Ana");
    s.numeComplet = QStringLiteral("Vasilescu M. Ana");
    s.calificativ = calificativ;
    return s;
}

// The name "a IX-a A" is what the sheet falls back on when the answer has no class.
ClassRoom sampleClass() { return ClassRoom(11, QStringLiteral("a IX-a A"), 101, 2026, 4, 5011, 5); }

// These two subjects are handed to the grade book. The tab does not build its cards from them: it
// asks the server and shows three.
QList<Subject> sampleSubjects()
{
    return {Subject{1, QStringLiteral("Matematică")}, Subject{2, QStringLiteral("Informatică")}};
}

// Returns once the grade book has stopped loading, whether it succeeded or not. The disciplines
// are loaded only after that, so tests that need the cards also call waitDisciplines().
StudentDetailScreen *openBook(GuiFixture &f, const Student &s = sampleStudent())
{
    if (!signInTeacher(f))
        return nullptr;
    Cadre::Nav::openStudent(s, sampleClass(), sampleSubjects(), {});
    StudentDetailScreen *b = waitTop<StudentDetailScreen>(f);
    if (!b || !TestWait::until([&] { return !b->isLoading(); }))
        return nullptr;
    return b;
}

ProgresTab *tabOf(StudentDetailScreen *b) { return b ? b->findChild<ProgresTab *>() : nullptr; }

// The counter is needed beside the loading flag, which is also false before the first load has
// begun. It counts since the tab was made, so a test that causes one reload waits for 2. A failed
// load counts as well.
bool waitDisciplines(ProgresTab *t, int loads = 1)
{
    return TestWait::until([&] { return t->disciplineLoads() >= loads && !t->isLoadingDiscipline(); });
}

QFrame *cardAt(QWidget *t, int i) { return t->findChild<QFrame *>(QStringLiteral("progresDisciplina_%1").arg(i)); }

// Counts upwards from card 0 and stops at the first missing index, so it relies on the cards being
// numbered without gaps.
int cardCount(QWidget *t)
{
    int n = 0;
    while (cardAt(t, n))
        ++n;
    return n;
}

QString labelIn(QWidget *w, const char *name)
{
    auto *l = w ? w->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// Collects the text of all pages, so a check does not depend on the page a name lands on.
QString documentText(QPdfDocument *d)
{
    QString all;
    for (int i = 0; i < d->pageCount(); ++i)
        all += d->getAllText(i).text() + u'\n';
    return all;
}

// Opens the sheet of one card the way a user does and waits for the preview. It gives nullptr if
// the tab, the card or its button is missing, which includes the card of an inactive discipline.
PdfPreviewScreen *produceSheet(GuiFixture &f, StudentDetailScreen *b, int card = 0)
{
    ProgresTab *t = tabOf(b);
    if (!t || !waitDisciplines(t))
        return nullptr;
    auto *fisa = cardAt(t, card) ? cardAt(t, card)->findChild<QPushButton *>(QStringLiteral("fisaButton")) : nullptr;
    if (!fisa)
        return nullptr;
    GuiFixture::click(fisa);
    return waitTop<PdfPreviewScreen>(f);
}

} // namespace

// The runner stands in for starting programs and is replaced before each test, while the opener is
// prepared once and serves the whole run.
class TestCadreProgres : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    // Written once in initTestCase() and installed afresh in init(), so it has to live as long as
    // the test object.
    FakeOpener opener;

private slots:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(opener.write());
    }
    // Each test and each data row starts with a runner that has no calls and without the reports
    // folder. saveAndOpen() needs both: it checks that the folder is missing and counts calls from
    // zero.
    void init()
    {
        runner = opener.install();
        QDir(PdfPreviewScreen::reportsFolder()).removeRecursively();
    }
    // Runs even when a check ended the test early, so neither the opener nor a fixed clock carries
    // over to the next test.
    void cleanup()
    {
        FakeOpener::uninstall();
        Clock::setForTests({});
        QApplication::processEvents();
    }

    // The disciplines load once, when the grade book has shown its tabs.
    void disciplinesLoadOnce()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        ProgresTab *t = tabOf(b);
        QVERIFY(t);
        QVERIFY(waitDisciplines(t));
        QCOMPARE(queryText(*lastOf(f.server(), kDiscipline, "GET")), QStringLiteral("action=discipline&judet=bc"));
        // Grades and absences came first.
        int gradesAt = -1, disciplineAt = -1;
        // Notes where the first absences request and the first discipline request stand in the
        // server's record; -1 means none was seen. The variable gradesAt holds the place of the
        // absences request.
        for (int i = 0; i < f.server().requests().size(); ++i) {
            const QString a = f.server().requests()[i].action();
            if (a == QLatin1String("absences") && gradesAt < 0)
                gradesAt = i;
            if (a == kDiscipline && disciplineAt < 0)
                disciplineAt = i;
        }
        // Both requests must have been made, and the disciplines must come after the absences.
        QVERIFY(gradesAt >= 0 && disciplineAt > gradesAt);
        b->setCurrentTab(3);
        QCOMPARE(b->tabText(3), QStringLiteral("Fișa progres"));
        QCOMPARE(t->findChild<QLabel *>(QStringLiteral("progresHeading"))->text(), QStringLiteral("Disciplinele mele"));
        QCOMPARE(t->findChild<QToolButton *>(QStringLiteral("gestioneazaDiscipline"))->toolTip(),
                 QStringLiteral("Gestionează discipline"));
        // Two active cards and an inactive one. The inactive card keeps its place but is struck
        // through and has no button for a sheet.
        QCOMPARE(cardCount(t), 3);
        QCOMPARE(labelIn(cardAt(t, 0), "denumire"), QStringLiteral("Matematică"));
        QCOMPARE(labelIn(cardAt(t, 0), "stare"), QStringLiteral("Activ în catalog"));
        QVERIFY(cardAt(t, 0)->findChild<QPushButton *>(QStringLiteral("fisaButton")));
        QCOMPARE(cardAt(t, 0)->findChild<QPushButton *>(QStringLiteral("fisaButton"))->text(), QStringLiteral("Fișa"));
        QCOMPARE(labelIn(cardAt(t, 2), "stare"), QStringLiteral("Inactiv (nu apare la notare)"));
        QVERIFY(!cardAt(t, 2)->findChild<QPushButton *>(QStringLiteral("fisaButton")));
        QVERIFY(cardAt(t, 2)->findChild<QLabel *>(QStringLiteral("denumire"))->font().strikeOut());
        f.shot(QStringLiteral("fisa_progres_tab"));
        // Reloading the grade book or changing tabs loads nothing more.
        b->_loadData();
        QVERIFY(TestWait::until([&] { return !b->isLoading(); }));
        b->setCurrentTab(0);
        b->setCurrentTab(3);
        // An extra request could still be on its way, so the count is taken only after everything
        // has come to rest.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), kDiscipline, "GET"), 1);
        // The list's own reload asks again.
        GuiFixture::click(t->findChild<QToolButton *>(QStringLiteral("progresReload")));
        // Waits for 2 because the counter still includes the first load.
        QVERIFY(waitDisciplines(t, 2));
        QCOMPARE(countOf(f.server(), kDiscipline, "GET"), 2);
    }

    // An empty answer is a finished load. If the tab took "no cards" for "not loaded yet", showing
    // it would ask again and the count would exceed 1.
    void noDisciplines()
    {
        GuiFixture f;
        f.server().on(kEndpoint, kDiscipline, fake::Reply::ok(bj::object{{"discipline", bj::array{}}}));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        ProgresTab *t = tabOf(b);
        QVERIFY(waitDisciplines(t));
        b->setCurrentTab(3);
        QCOMPARE(t->findChild<QLabel *>(QStringLiteral("progresEmpty"))->text(),
                 QStringLiteral("Nu aveți discipline configurate.\nApăsați rotița pentru a adăuga."));
        f.shot(QStringLiteral("fisa_progres_fara_discipline"));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), kDiscipline, "GET"), 1);
    }

    // The failure is reported on the grade book's message bar, while the tab shows the same empty
    // label as for a teacher without disciplines. It is not tried again by itself: the count stays
    // at 1.
    void failedDisciplineLoadIsRed()
    {
        GuiFixture f;
        f.server().on(kEndpoint, kDiscipline, fake::Reply::text("down", 503));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        ProgresTab *t = tabOf(b);
        QVERIFY(waitDisciplines(t));
        QVERIFY(b->messageBar()->text().startsWith(QStringLiteral("Eroare încărcare discipline: ")));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), kDiscipline, "GET"), 1);
        QVERIFY(t->findChild<QLabel *>(QStringLiteral("progresEmpty")));
    }

    // A failed grade book load does not load the disciplines.
    void failedBookLoadLoadsNoDisciplines()
    {
        GuiFixture f;
        // Scripted before the book opens. openBook() still succeeds, because it waits only for the
        // loading to end and not for a good result.
        f.server().on(kEndpoint, QStringLiteral("grades"), fake::Reply::text("down", 500));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        // Proving that no request was made needs the wait for rest first; an immediate count of 0
        // would prove nothing.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), kDiscipline, "GET"), 0);
    }

    void sheetOpensInThePreview()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        b->setCurrentTab(3);
        PdfPreviewScreen *p = produceSheet(f, b);
        QVERIFY(p);
        const fake::Request *r = lastOf(f.server(), kProgress, "GET");
        // The student's id comes from sampleStudent() and the discipline's id from the first card.
        QCOMPARE(queryText(*r), QStringLiteral("action=student_progress&judet=bc&id_elevi_siiir=501&id_disciplina=1"));
        QCOMPARE(p->title(), QStringLiteral("Fișa progres — Matematică"));
        QCOMPARE(p->findChild<VelatroAppBar *>()->title(), p->title());
        QCOMPARE(p->saveButton()->toolTip(), QStringLiteral("Salvează și deschide"));
        QVERIFY(p->bytes().startsWith("%PDF"));
        // The preview reads the very document it was given.
        QCOMPARE(p->document()->status(), QPdfDocument::Status::Ready);
        QCOMPARE(p->view()->document(), p->document());
        QVERIFY(p->document()->pageCount() >= 1);
        // Reads the text back out of the finished PDF, so the check covers what is really on the
        // pages and not just the data handed to the generator.
        const QString text = documentText(p->document());
        QVERIFY2(text.contains(QStringLiteral("Vasilescu M. Ana")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("a IX-a A")));
        QVERIFY(text.contains(QStringLiteral("Matematică")));
        QVERIFY(text.contains(QStringLiteral("Georgescu Mihai")));
        QVERIFY(TestWait::settled(f));
        f.shot(QStringLiteral("fisa_progres_preview"));
        // Leaving the preview returns to the grade book as it was.
        f.router().pop();
        // Compares the pointer, so it must be the very same grade book and not a new one; the
        // chosen tab is kept too.
        WAIT_COMPARE(top<StudentDetailScreen>(f), b);
        QCOMPARE(b->currentTab(), 3);
    }

    // The sheet takes what the answer lacks from the grade book; the title
    // always names the card.
    void sheetInputs_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("texts");
        // With no names in the answer, the student and the class come from the grade book and the
        // discipline from the card.
        QTest::newRow("answer without names")
            << QByteArray(R"({"note": [], "absente": []})") << QStringList{"Vasilescu M. Ana", "a IX-a A", "Matematică"};
        // Names in the answer win inside the sheet: "Algebră" is printed although the card says
        // "Matematică". The grade's day is expected in the form given by data_format.
        QTest::newRow("answer with its own names")
            << QByteArray(R"({"elev": "Ana V.", "clasa": "IX A", "disciplina": "Algebră", "note": [{"nota": "9", "data": "2025-02-03", "data_format": "03.02.2025"}]})")
            << QStringList{"Ana V.", "IX A", "Algebră", "03.02.2025"};
        // A number where a text is expected is printed as its digits, so 42 appears as the
        // student's name. The class is not checked in this row.
        QTest::newRow("names that are numbers")
            << QByteArray(R"({"elev": 42, "clasa": 9, "disciplina": "Matematică"})") << QStringList{"42", "Matematică"};
    }
    void sheetInputs()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, texts);
        GuiFixture f;
        f.server().on(kEndpoint, kProgress, fake::Reply::ok(bj::parse(answer.toStdString())));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        PdfPreviewScreen *p = produceSheet(f, b);
        QVERIFY(p);
        // The same title for each row, including the one whose sheet says "Algebră".
        QCOMPARE(p->title(), QStringLiteral("Fișa progres — Matematică"));
        const QString text = documentText(p->document());
        // A failure shows the missing text next to everything the document contains.
        for (const QString &t : texts)
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" in ") + text));
    }

    void refusedSheetIsRed_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("bar");
        // The server's message is shown behind the prefix "Eroare: Exception: "; without a message
        // the fallback text takes its place behind the same prefix.
        QTest::newRow("server message") << QByteArray(R"({"success": false, "message": "Elevul nu există."})")
                                        << "Eroare: Exception: Elevul nu există.";
        QTest::newRow("fallback") << QByteArray(R"({"success": false})") << "Eroare: Exception: Eroare încărcare progres";
    }
    void refusedSheetIsRed()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, bar);
        GuiFixture f;
        // The body is written out in full because the fallback row needs a refusal that carries no
        // message at all.
        f.server().on(kEndpoint, kProgress, fake::Reply::json(reply.constData()));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        ProgresTab *t = tabOf(b);
        QVERIFY(waitDisciplines(t));
        b->setCurrentTab(3);
        // The second card, so the request must carry id 2; this shows that each button uses its
        // own discipline.
        GuiFixture::click(cardAt(t, 1)->findChild<QPushButton *>(QStringLiteral("fisaButton")));
        // Read straight after the click: the progress text comes first and the error then replaces
        // it.
        QCOMPARE(b->messageBar()->text(), QStringLiteral("Se generează fișa de progres..."));
        QVERIFY(waitBar(b->messageBar(), bar));
        QCOMPARE(b->messageBar()->level(), MessageBar::Level::Error);
        QCOMPARE(lastOf(f.server(), kProgress, "GET")->queryValue(QStringLiteral("id_disciplina")), QStringLiteral("2"));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(top<StudentDetailScreen>(f), b);
    }

    void closedBookOpensNoPreview()
    {
        GuiFixture f;
        // The reply is kept back until this object is destroyed, so the test decides when the
        // answer arrives.
        auto held = std::make_unique<QObject>(); // the answer, sent once the book closed
        f.server().on(kEndpoint, kProgress,
                      fake::Reply::ok(bj::object{{"note", bj::array{}}, {"absente", bj::array{}}}).until(held.get()));
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        ProgresTab *t = tabOf(b);
        QVERIFY(waitDisciplines(t));
        // Turns null when the grade book is deleted, which gives the test a way to see that it is
        // really gone.
        QPointer<StudentDetailScreen> guard(b);
        t->_generateProgressPdf(1, QStringLiteral("Matematică"));
        // The request has to be out before the book closes; otherwise there would be no answer
        // left to arrive late.
        QVERIFY(waitRequest(f.server(), kProgress, "GET"));
        f.router().pop();
        // Closing the screen may not delete it at once, so the answer is let go only after the
        // deletion.
        WAIT_VERIFY(!guard);
        held.reset();
        // The late answer must have been taken before looking, or the absence of a preview would
        // show nothing.
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(!top<PdfPreviewScreen>(f));
    }

    // Changes made in the management screen opened from the tab show on return.
    void managementChangesReloadTheTab()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        ProgresTab *t = tabOf(b);
        QVERIFY(waitDisciplines(t));
        b->setCurrentTab(3);
        GuiFixture::click(t->findChild<QToolButton *>(QStringLiteral("gestioneazaDiscipline")));
        DisciplineManagementScreen *m = waitTop<DisciplineManagementScreen>(f);
        QVERIFY(m);
        QVERIFY(TestWait::until([&] { return !m->isLoading(); }));
        // The dialog comes back while still open, so it can be filled in and confirmed from here.
        QDialog *d = m->_addDisciplina();
        d->findChild<QLineEdit *>(QStringLiteral("denumireField"))->setText(QStringLiteral("Fizică"));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dialogOk")));
        QVERIFY(waitBar(m->messageBar(), QStringLiteral("Disciplină adăugată")));
        // The second load is awaited while the management screen is still on top, so the tab has
        // the new list before the return to it.
        QVERIFY(waitDisciplines(t, 2));
        f.router().pop();
        WAIT_COMPARE(top<StudentDetailScreen>(f), b);
        // The three cards from before plus the new one, which stands last at index 3.
        QCOMPARE(cardCount(t), 4);
        QCOMPARE(labelIn(cardAt(t, 3), "denumire"), QStringLiteral("Fizică"));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        const QDateTime at(QDate(2025, 3, 3), QTime(14, 5, 9));
        // Letters with diacritics are kept. The space, dash and space before "Matematică" are one
        // run and become a single underscore.
        QTest::newRow("progress sheet") << QStringLiteral("Fișa progres — Matematică") << "Fișa_progres_Matematică_20250303_140509.pdf";
        QTest::newRow("kept characters") << "Carnet_elev-2025"
                                         << "Carnet_elev-2025_20250303_140509.pdf";
        // In "a / b:: c" each run of other characters, " / " and ":: ", becomes one underscore,
        // giving a_b_c.
        QTest::newRow("runs become one") << "a / b:: c"
                                         << "a_b_c_20250303_140509.pdf";
        // The whole leading "../../" is one run and becomes a single underscore, as does the slash
        // before passwd. No separator is left, so the name cannot lead out of the folder.
        QTest::newRow("path parts") << "../../etc/passwd"
                                    << "_etc_passwd_20250303_140509.pdf";
        // An empty title still gives a usable name: the time stamp behind its underscore.
        QTest::newRow("empty") << ""
                               << "_20250303_140509.pdf";
    }
    void fileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(PdfPreviewScreen::fileNameFor(title, QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9))), name);
    }

    // The first save creates the folder; each save writes its own file and
    // opens it with the default application.
    void saveAndOpen()
    {
        GuiFixture f;
        StudentDetailScreen *b = openBook(f);
        QVERIFY(b);
        PdfPreviewScreen *p = produceSheet(f, b);
        QVERIFY(p);
        const QString folder = StandardFolders::documents() + QStringLiteral("/Rapoarte");
        // Holds because init() removed the folder, and it shows that opening a preview alone
        // writes nothing.
        QVERIFY(!QDir(folder).exists());
        const QDateTime at(QDate(2025, 3, 3), QTime(14, 5, 9));
        // Fixed only now, just before the save, because the file's name is made from the moment of
        // saving.
        Clock::setForTests({at});
        GuiFixture::click(p->saveButton());
        const QString first = folder + QStringLiteral("/Fișa_progres_Matematică_20250303_140509.pdf");
        // The file is opened after it is written, so the recorded call also tells that the save is
        // done.
        WAIT_COMPARE(runner->calls.size(), qsizetype(1));
        QFile saved(first);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file holds exactly the bytes the preview was given.
        QCOMPARE(saved.readAll(), p->bytes());
        QCOMPARE(p->messageBar()->text(), QStringLiteral("Salvat: ") + first);
        QCOMPARE(p->messageBar()->level(), MessageBar::Level::Success);
        QCOMPARE(FakeProcessRunner::baseName(runner->calls[0].program), QStringLiteral("xdg-open"));
        QCOMPARE(runner->calls[0].arguments, QStringList{first});
        f.shot(QStringLiteral("fisa_progres_salvata"));

        // The stamp in the name goes down to seconds, so one second is enough for a second file:
        // 140509 becomes 140510.
        Clock::setForTests({at.addSecs(1)});
        GuiFixture::click(p->saveButton());
        WAIT_COMPARE(runner->calls.size(), qsizetype(2));
        const QString second = folder + QStringLiteral("/Fișa_progres_Matematică_20250303_140510.pdf");
        QVERIFY(QFile::exists(first) && QFile::exists(second));
        QCOMPARE(runner->calls[1].arguments, QStringList{second});
        // The same moment again replaces its file.
        QVERIFY(QFile(second).resize(3));
        QVERIFY(await(p->_saveAndOpen()).has_value());
        QCOMPARE(QFileInfo(second).size(), qint64(p->bytes().size()));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    }

    // An opener that fails is not looked at: the file is saved all the same.
    void openerFailureStillSaved()
    {
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 4, {}, {}});
        GuiFixture f;
        // The screen is made directly, without a grade book. The bytes hold hardly more than a PDF
        // header, which is enough here because saving writes them as they are.
        PdfPreviewScreen p(f.ctx(), QByteArray("%PDF-1.4 test"), QStringLiteral("Carnet"));
        Clock::setForTests({QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))});
        const std::optional<QString> path = await(p._saveAndOpen());
        QVERIFY(path);
        QVERIFY(QFile::exists(*path));
        QCOMPARE(p.messageBar()->text(), QStringLiteral("Salvat: ") + *path);
        // The opener was started once and not tried again after its failure.
        QCOMPARE(runner->calls.size(), qsizetype(1));
    }

    // A folder that cannot be made: red, nothing opened, the preview stays.
    void failedSaveIsRed()
    {
        // The parent folder must exist first, or the blocking file could not be created in it.
        QDir().mkpath(StandardFolders::documents());
        // A plain file standing where the folder should be makes creating the folder fail.
        QFile blocker(PdfPreviewScreen::reportsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        GuiFixture f;
        PdfPreviewScreen p(f.ctx(), QByteArray("%PDF-1.4 test"), QStringLiteral("Fișa"));
        // An empty result tells the caller that nothing was saved; a successful save gives the
        // path instead.
        QVERIFY(!await(p._saveAndOpen()));
        QVERIFY(p.messageBar()->text().startsWith(QStringLiteral("Eroare: ")));
        // The message has to name the folder, so the user can tell what stands in the way.
        QVERIFY(p.messageBar()->text().contains(QStringLiteral("Rapoarte")));
        QCOMPARE(p.messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(runner->calls.isEmpty());
        // Removed here because the removeRecursively() in init() deals with a directory and would
        // leave a plain file in place, blocking the saves of later tests.
        QFile::remove(PdfPreviewScreen::reportsFolder());
    }

    void unreadableBytesSaySo()
    {
        GuiFixture f;
        PdfPreviewScreen p(f.ctx(), QByteArray("not a pdf"), QStringLiteral("x"));
        // Checked without any wait: both the error state and the message are there as soon as the
        // screen is made.
        QCOMPARE(p.document()->status(), QPdfDocument::Status::Error);
        QCOMPARE(p.messageBar()->text(), QStringLiteral("Documentul nu poate fi afișat."));
    }
};

// As the Q_OBJECT class is defined in this source file, its moc output has to be included after
// it.
QTEST_MAIN(TestCadreProgres)
#include "test_cadre_progres.moc"
