// A launch's results page against the sample platform, reached from the
// launches tab: the rows and the summary panel, the students' PDFs and the
// witness PDF through the server-link opener, the grade summary written to
// the user's private folder (0600) and previewed from the file with
// "Deschide extern"; for a satisfaction launch the report (question,
// progress panel, preview, saved-file dialog), the workbook, the busy flag
// and what reaches the wire, refusals, deleting the saved file and answers
// after the page closed.
#include "test_teste_support.h"
#include "net_wait.h"

#include "core/app_constants.h"
#include "core/clock.h"
#include "fake_opener.h"
#include "modules/teste/centralizator_note_pdf_service.h"
#include "modules/teste/screens/teste_lansare_screen.h"
#include "modules/teste/screens/teste_rezultate_screen.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "private_file_check.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/pdf_preview.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QTimer>
#include <QPdfDocument>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using namespace teste_test;

namespace {
// The pinned moment shows up in results: file names end in 20261226_183012 and the grade summary
// prints 26.12.2026 18:30. Two files of the same kind for one launch therefore get the same name
// within a test.
const QDateTime kNow(QDate(2026, 12, 26), QTime(18, 30, 12));

// Reaches a launch's results as a user does, through its card in the launches tab, and returns the
// page once its load is over. Null means that the workspace or the list failed, or that no card
// has this id.
TesteRezultateScreen *openResults(GuiFixture &f, qint64 id)
{
    ChestionareScreen *ws = openWorkspace(f);
    if (!ws)
        return nullptr;
    ws->selectTab(2);
    auto *l = pageOf<TesteLansareScreen>(ws);
    if (!l || !TestWait::until([&] { return !l->isLoading(); }))
        return nullptr;
    auto *m = static_cast<LansariModel *>(l->list()->model());
    for (int i = 0; i < m->rowCount(); ++i) {
        // None stands for the card itself and not for one of its buttons, and activating the card
        // opens the results.
        if (m->at(i)->id == id)
            l->activate(i, LansareCard::None);
    }
    auto *s = waitTop<TesteRezultateScreen>(f);
    // A refused load ends the loading state too, so the page is also returned when the server said
    // no.
    if (s)
        (void)TestWait::until([&] { return !s->isLoading(); });
    return s;
}

// The report the sample keeps for launch 304, taken out so that a test can send it at a moment of
// its own choosing. at() throws when a key is missing, so a changed fixture fails right here.
bj::value raportFixture()
{
    return SamplePlatform::fixture(QStringLiteral("chestionare_rezultate.json")).as_object().at("raport").as_object().at("304");
}

// The text as displayed, taken from the model, so the checks do not depend on scrolling or on
// column widths.
QString cell(TesteRezultateScreen *s, int row, int col) { return s->model()->index(row, col).data().toString(); }

// The files now in the reports folder. A folder that does not exist gives an empty list, so
// "nothing was written" can be checked without creating it.
QStringList reportFiles() { return QDir(PdfPreviewScreen::reportsFolder()).entryList(QDir::Files); }
} // namespace

// Launch 302 stands for the ordinary test and 304 for the satisfaction questionnaire; the page
// offers different actions for each. Files on disk outlast a fixture, so the reports folder is
// wiped before each test along with resetting the clock and the opener.
class TestTesteRezultateScreen : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    // One script for the whole class, installed anew before each test, so that opening a document
    // is recorded in runner->calls and no real viewer starts.
    FakeOpener opener;

private slots:
    // Runs once; a failure here makes Qt Test skip the test functions, none of which could open a
    // file without the opener.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(opener.write());
    }
    void init()
    {
        runner = opener.install();
        Clock::setForTests({kNow, std::nullopt});
        // Several tests count the files in this folder. Without the removal, a workbook left by an
        // earlier test would be counted as written by the current one.
        QDir(PdfPreviewScreen::reportsFolder()).removeRecursively();
    }
    // Also runs after a failed test. Unused answers are dropped here, because a leftover "yes"
    // could confirm a deletion in the next test.
    void cleanup()
    {
        FakeOpener::uninstall();
        Clock::setForTests({});
        Dialogs::clearAnswers();
        QApplication::processEvents();
    }

    // Checks what the page makes of incomplete rows and which links it acts on. The eight rows
    // cover a score of 0, missing values and an unknown state, so that each has its own expected
    // text.
    void testLaunchRowsPanelAndLinks()
    {
        GuiFixture f;
        TesteRezultateScreen *s = openResults(f, 302);
        QVERIFY(s);
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("get_rezultate_trimitere"));
        QVERIFY(r);
        // The page asks by the id of the launch whose card was activated, not by its row.
        QCOMPARE(r->bodyValue("trimitere_id")->as_int64(), 302);
        QCOMPARE(s->titlu(), QStringLiteral("Ecuații - VII B"));
        QVERIFY(f.find<QToolButton>(QStringLiteral("rezultateCentralizator")));
        // An ordinary test has the grade summary only; the report and the workbook belong to
        // satisfaction launches, where satisfactionReportFlow checks the reverse.
        QVERIFY(!f.find<QToolButton>(QStringLiteral("rezultateRaport")));
        QVERIFY(!f.find<QToolButton>(QStringLiteral("rezultateExcel")));
        // The server's order, unsorted; missing values as "—"; 0 is a score.
        QCOMPARE(s->model()->rowCount(), 8);
        QCOMPARE(cell(s, 0, 0), QStringLiteral("Popescu Ana"));
        // Zero must not be treated as missing: it is a score, while the empty score in row 3
        // becomes a dash.
        QCOMPARE(cell(s, 1, 2), QStringLiteral("0"));
        QCOMPARE(cell(s, 3, 2), QStringLiteral("—"));
        QCOMPARE(cell(s, 4, 1), QStringLiteral("—"));
        QCOMPARE(cell(s, 5, 3), QStringLiteral("Neparticipat")); // an unknown state
        QCOMPARE(cell(s, 6, 0), QStringLiteral("—"));
        QCOMPARE(cell(s, 6, 3), QStringLiteral("Neparticipat")); // no state
        QCOMPARE(cell(s, 2, 3), QStringLiteral("În desfășurare"));
        // The colour goes with the fallback text: an unknown state is grey, not the green of the
        // finished paper in row 0.
        QCOMPARE(s->model()->index(5, 3).data(RezultateModel::ToneColorRole).value<QColor>(), AppTheme::grey);
        QCOMPARE(s->model()->index(0, 3).data(RezultateModel::ToneColorRole).value<QColor>(), AppTheme::success);
        QCOMPARE(f.find<QLabel>(QStringLiteral("rezultateStare"))->text(), QStringLiteral("ACTIVĂ"));
        QCOMPARE(f.find<QLabel>(QStringLiteral("rezultateElevi"))->text(), QStringLiteral("8 elevi"));
        // The two numbers differ on purpose: three papers were handed in, out of eight students
        // listed.
        QCOMPARE(f.find<QLabel>(QStringLiteral("rezultateLucrari"))->text(), QStringLiteral("3 lucrări trimise din 8"));
        f.window().resize(1280, 800);
        // Lets the layout settle at the new size before the picture is taken; the second picture
        // uses a smaller window.
        QApplication::processEvents();
        f.shot(QStringLiteral("rezultate_test"));
        f.window().resize(800, 600);
        QApplication::processEvents();
        f.shot(QStringLiteral("rezultate_test_800"));

        // A student's PDF: joined to the platform and opened as one argument.
        s->table()->clicked(s->model()->index(0, RezultateModel::ColPdf));
        QVERIFY(TestWait::until([&] { return runner->calls.size() == 1; }));
        const QUrl opened(runner->calls.first().arguments.value(0));
        // The link, query included, has to stay in one piece; split arguments would open something
        // else.
        QCOMPARE(runner->calls.first().arguments.size(), 1);
        QCOMPARE(opened.path(), QStringLiteral("/cataloage/api_cadre/pdf_lucrare.php"));
        QCOMPARE(opened.query(), QStringLiteral("lucrare=7001"));
        // An empty link and a missing one do nothing; the name column does nothing either.
        s->table()->clicked(s->model()->index(2, RezultateModel::ColPdf));
        s->table()->clicked(s->model()->index(3, RezultateModel::ColPdf));
        s->table()->clicked(s->model()->index(0, RezultateModel::ColElev));
        QApplication::processEvents();
        // Three clicks later the count is still 1, so none of them reached the opener.
        QCOMPARE(runner->calls.size(), 1);
        // The witness PDF of the launch.
        GuiFixture::click(f.find<QWidget>(QStringLiteral("rezultateMartor")));
        QVERIFY(TestWait::until([&] { return runner->calls.size() == 2; }));
        // The second call, told apart from the student's PDF by its query: the launch id here, the
        // paper id there.
        QCOMPARE(QUrl(runner->calls[1].arguments.value(0)).query(), QStringLiteral("trimitere=302"));
    }

    // The summary is written to disk first and the preview then reads that file, so what the user
    // sees is what was saved. The test follows the path from the page to the preview and on to the
    // opener.
    void gradeSummaryPreviewFromFile()
    {
        GuiFixture f;
        TesteRezultateScreen *s = openResults(f, 302);
        QVERIFY(s);
        GuiFixture::click(f.find<QToolButton>(QStringLiteral("rezultateCentralizator")));
        auto *p = waitTop<PdfPreviewScreen>(f);
        QVERIFY(p);
        const QString path = s->ultimulCentralizator();
        // The page remembers the last summary it wrote, and the preview must be showing exactly
        // that file.
        QCOMPARE(p->filePath(), path);
        // Never in the shared temporary folder: the user's private folder, the file 0600.
        QCOMPARE(path, *PrivateFiles::folder() + QStringLiteral("/centralizator_302_20261226_183012.pdf"));
        // problem() returns a description, so an empty text means that it found nothing to object
        // to.
        QCOMPARE(PrivateFileCheck::problem(path), QString());
        QCOMPARE(p->title(), QStringLiteral("Centralizator - Ecuații - VII B"));
        QCOMPARE(p->saveButton()->toolTip(), QStringLiteral("Deschide extern"));
        // Read from the bytes the preview holds, which ties the page checks to what is displayed.
        PdfReader pdf(p->bytes());
        QVERIFY(pdf.ok());
        // VII A and VII B, then the row without a class, each on its own page.
        QCOMPARE(pdf.pages(), 3);
        QVERIFY(pdf.flat(0).contains(QStringLiteral("Clasa: VII A")));
        QVERIFY(pdf.flat(0).contains(QStringLiteral("Data generare: 26.12.2026 18:30")));
        // On paper a missing name or score is a plain "-", where the table has "—". The row
        // without a name comes first in its class and is still numbered.
        QVERIFY(pdf.flat(0).contains(QStringLiteral("1 - 7 Neparticipat 2 Dumitru Ioana - Neîncepută")));
        QVERIFY(pdf.flat(1).contains(QStringLiteral("Clasa: VII B")));
        // Numbering starts again in each class, so the second student of VII B is 2 whatever VII A
        // holds.
        QVERIFY(pdf.flat(1).contains(QStringLiteral("2 Ene Paul - Neparticipat")));
        QVERIFY(pdf.flat(2).contains(QStringLiteral("Clasa: Necunoscuta")));
        QVERIFY(pdf.flat(2).contains(QStringLiteral("1 Constantinescu Elena 4 Anulată")));
        // The footer knows the total, 3, even though the number of pages depends on how the
        // classes divide the rows.
        QVERIFY(pdf.flat(2).endsWith(QStringLiteral("Pagina 3 din 3")));
        f.window().resize(1280, 800);
        QApplication::processEvents();
        f.shot(QStringLiteral("rezultate_centralizator_preview"));

        // For a file that is already on disk the save button becomes "open externally" and passes
        // on the existing path instead of writing a copy.
        GuiFixture::click(p->saveButton());
        QVERIFY(TestWait::until([&] { return !runner->calls.isEmpty(); }));
        QCOMPARE(FakeProcessRunner::baseName(runner->calls.first().program), QStringLiteral("xdg-open"));
        QCOMPARE(runner->calls.first().arguments, QStringList{path});
        // Back: the file stays.
        f.router().pop();
        QVERIFY(waitTop<TesteRezultateScreen>(f));
        QVERIFY(QFile::exists(path));
    }

    // File names made from titles can hold blanks and Romanian letters. The path must pass
    // unchanged through the route, the preview and the opener, and the file must outlive the
    // preview.
    void previewPathWithBlanksAndDiacritics()
    {
        GuiFixture f;
        // Signing in is enough here, because the preview is pushed directly and needs no launch or
        // results page.
        QVERIFY(signInTeacher(f));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Raport clasa a IX-a ș ț.pdf"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // A summary with no rows is still a valid PDF of one page, which makes it a handy real
        // document for the preview to load.
        out.write(CentralizatorNotePdfService::build(QStringLiteral("T"), QStringLiteral("01.01.2027 08:00"), {}));
        // Closed before the preview opens it, so that the buffered bytes are on disk.
        out.close();
        f.router().pushScreen(TeacherNav::baseRoute, Teste::keyPdfFisier,
                              {{QStringLiteral("path"), path}, {QStringLiteral("title"), QStringLiteral("Previzualizare")}});
        auto *p = waitTop<PdfPreviewScreen>(f);
        QVERIFY(p);
        QCOMPARE(p->document()->pageCount(), 1);
        GuiFixture::click(p->saveButton());
        QVERIFY(TestWait::until([&] { return runner->calls.size() == 1; }));
        // Compared as a list of one: the blanks do not split the path, and no quoting or escaping
        // is added.
        QCOMPARE(runner->calls.first().arguments, QStringList{path});
        f.router().pop();
        QApplication::processEvents();
        QVERIFY(QFile::exists(path));
    }

    // Follows the report from the question to the saved file. The page stays busy from the
    // confirmation, through the wait and the preview, until the saved-file dialog is answered, and
    // only then are its two actions enabled again.
    void satisfactionReportFlow()
    {
        GuiFixture f;
        TesteRezultateScreen *s = openResults(f, 304);
        QVERIFY(s);
        // The reverse of an ordinary test: report and workbook are offered, while the grade
        // summary and the witness PDF are not.
        QVERIFY(!f.find<QToolButton>(QStringLiteral("rezultateCentralizator")));
        auto *raport = f.find<QToolButton>(QStringLiteral("rezultateRaport"));
        auto *excel = f.find<QToolButton>(QStringLiteral("rezultateExcel"));
        QVERIFY(raport && excel);
        QCOMPARE(f.find<QLabel>(QStringLiteral("rezultateStare"))->text(), QStringLiteral("EXPIRATĂ"));
        QVERIFY(!f.find<QWidget>(QStringLiteral("rezultateMartor")));
        f.window().resize(1280, 800);
        QApplication::processEvents();
        f.shot(QStringLiteral("rezultate_satisfactie"));
        const TesteRezultateScreen::RaportArgs a = s->raportArgs();
        // The class names of the launch joined into one text; the report below must contain it as
        // it stands here.
        QCOMPARE(a.clase, QStringLiteral("IX A, IX B"));
        // The version and then the build number in brackets, built here from the same constants so
        // that a new release does not break the test.
        QCOMPARE(a.versiune, AppConstants::version() + QStringLiteral(" (") + QString::number(AppConstants::buildNumber()) + u')');
        QVERIFY(!a.profesor.isEmpty());

        // "Anulează": nothing sent, not busy.
        Dialogs::setNextConfirm(false);
        GuiFixture::click(raport);
        QApplication::processEvents();
        QVERIFY(!s->isBusy());
        QCOMPARE(countOn(f.server(), kSatisfactie, QStringLiteral("genereaza_raport")), 0);

        // "Generează": the panel stays up for the whole wait, and neither action runs again.
        auto held = std::make_unique<QObject>(); // the report, sent once the panel was tried
        // The reply waits for "held" to be destroyed, which keeps the page busy for as long as the
        // test needs to try the panel.
        f.server().on(kSatisfactie, QStringLiteral("genereaza_raport"), fake::Reply::ok(raportFixture()).until(held.get()));
        Dialogs::setNextConfirm(true);
        GuiFixture::click(raport);
        // The queued "yes" is taken at once, so the page is already busy when the click returns.
        QVERIFY(s->isBusy());
        QVERIFY(!raport->isEnabled() && !excel->isEnabled());
        QDialog *panel = waitDialog(QStringLiteral("raportProgresPanel"));
        QVERIFY(panel);
        f.shot(QStringLiteral("rezultate_raport_panel"), panel);
        panel->reject(); // Esc does not end it
        QTest::keyClick(panel, Qt::Key_Escape);
        // Neither reject() nor the Esc key may hide the panel; it goes away only when the work
        // behind it ends.
        QVERIFY(panel->isVisible());
        // Called directly because the buttons are disabled by now. The methods themselves have to
        // refuse while the page is busy, or a second request would go out.
        s->_exportExcelSatisfactie();
        s->_genereazaRaportPsihopedagogic();
        QVERIFY(waitOn(f.server(), kSatisfactie, QStringLiteral("genereaza_raport")));
        QCOMPARE(lastOn(f.server(), kSatisfactie, QStringLiteral("genereaza_raport"))->bodyValue("trimitere_id")->as_int64(), 304);
        // Releases the report; from here the panel closes and the preview opens.
        held.reset();
        auto *p = waitTop<PdfPreviewScreen>(f);
        QVERIFY(p);
        QVERIFY(!dialog(QStringLiteral("raportProgresPanel")));
        // One report and no workbook request, which proves that the two direct calls above were
        // turned away.
        QCOMPARE(countOn(f.server(), kSatisfactie, QStringLiteral("genereaza_raport")), 1);
        QCOMPARE(countOn(f.server(), kSatisfactie, QStringLiteral("get_date_centralizator")), 0);
        QCOMPARE(p->title(), QStringLiteral("Raport psihopedagogic — Climatul clasei a IX-a A"));
        // Only the folder and the start of the name are checked; the report lands in the reports
        // folder.
        QVERIFY(p->filePath().startsWith(PdfPreviewScreen::reportsFolder() + QStringLiteral("/raport_psihopedagogic_")));
        PdfReader pdf(p->bytes());
        QVERIFY(pdf.ok());
        QVERIFY(pdf.all().contains(QStringLiteral("IX A, IX B")));
        f.shot(QStringLiteral("rezultate_raport_preview"));
        // Busy while the preview stays; closing it brings the saved-file dialog.
        QVERIFY(s->isBusy());
        // Queued before the pop, because closing the preview brings up the dialog. Choice 0
        // deletes, 1 closes and 2 opens the file.
        Dialogs::setNextChoice(1); // "Închide"
        f.router().pop();
        QVERIFY(TestWait::until([&] { return !s->isBusy(); }));
        QCOMPARE(Dialogs::lastNotice(), QStringLiteral("Raport PDF salvat"));
        QVERIFY(raport->isEnabled() && excel->isEnabled());
        // "Închide" leaves the report on disk, where deleting it would leave none.
        QCOMPARE(reportFiles().size(), 1);
    }

    // Two ways to fail: the server refuses, or it answers with data from which no report can be
    // laid out. Both must end the same way, with an "Eroare: " message, no panel, no preview and
    // the page free again.
    void reportRefusals()
    {
        GuiFixture f;
        TesteRezultateScreen *s = openResults(f, 304);
        QVERIFY(s);
        f.server().on(kSatisfactie, QStringLiteral("genereaza_raport"),
                      fake::Reply::refused(QStringLiteral("Prea puține răspunsuri")));
        Dialogs::setNextConfirm(true);
        s->_genereazaRaportPsihopedagogic();
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Eroare: Prea puține răspunsuri")));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(!dialog(QStringLiteral("raportProgresPanel")));
        QVERIFY(!s->isBusy());
        QVERIFY(reportFiles().isEmpty());
        // Report data the layout cannot read: its reason, the panel gone.
        f.server().on(kSatisfactie, QStringLiteral("genereaza_raport"), fake::Reply::ok(bj::object{{"meta", bj::object()}}));
        Dialogs::setNextConfirm(true);
        s->_genereazaRaportPsihopedagogic();
        // The first error is still in the bar, so the wait asks for a different text; being idle
        // with the old message would prove nothing.
        QVERIFY(TestWait::until([&] {
            return !s->isBusy() && s->messageBar()->text() != QStringLiteral("Eroare: Prea puține răspunsuri");
        }));
        // Only the prefix is fixed here, since the reason comes from whatever the layout could not
        // read.
        QVERIFY(s->messageBar()->text().startsWith(QStringLiteral("Eroare: ")));
        QVERIFY(!dialog(QStringLiteral("raportProgresPanel")));
        QVERIFY(!qobject_cast<PdfPreviewScreen *>(f.router().currentScreen()));
    }

    // Goes through the dialog's choices for one workbook: open, delete but change one's mind,
    // delete for real, and delete a file that is already gone. The steps build on each other, as
    // the file of one is what the next finds on disk.
    void workbookSavedOpenAndDelete()
    {
        GuiFixture f;
        TesteRezultateScreen *s = openResults(f, 304);
        QVERIFY(s);
        // "Deschide": the workbook goes to the default application.
        Dialogs::setNextChoice(2);
        s->_exportExcelSatisfactie();
        QVERIFY(waitOn(f.server(), kSatisfactie, QStringLiteral("get_date_centralizator")));
        QCOMPARE(lastOn(f.server(), kSatisfactie, QStringLiteral("get_date_centralizator"))->bodyValue("trimitere_id")->as_int64(), 304);
        QVERIFY(TestWait::until([&] { return !s->isBusy(); }));
        QCOMPARE(Dialogs::lastNotice(), QStringLiteral("Excel salvat"));
        QStringList files = reportFiles();
        QCOMPARE(files.size(), 1);
        // The launch's title becomes part of the name with blanks turned into underscores while
        // the hyphen stays, so "a IX-a A" reads a_IX-a_A. The time stamp follows.
        QCOMPARE(files.first(), QStringLiteral("satisfactie_Climatul_clasei_a_IX-a_A_20261226_183012.xlsx"));
        QVERIFY(TestWait::until([&] { return runner->calls.size() == 1; }));
        QCOMPARE(runner->calls.first().arguments, QStringList{PdfPreviewScreen::reportsFolder() + u'/' + files.first()});

        // "Șterge", then "Anulează": the file stays.
        Dialogs::setNextChoice(0);
        // Deleting asks twice, so two answers are queued: the choice in the first dialog and the
        // confirmation in the second.
        Dialogs::setNextConfirm(false);
        s->_exportExcelSatisfactie();
        // The second request is waited for before idleness is, so the check cannot pass on the
        // idle state left by the first export.
        QVERIFY(waitOn(f.server(), kSatisfactie, QStringLiteral("get_date_centralizator"), 2));
        QVERIFY(TestWait::until([&] { return !s->isBusy(); }));
        // The last dialog was the deletion question and not the saved-file one, which shows that
        // the confirmation was really asked.
        QCOMPARE(Dialogs::lastNotice(), QStringLiteral("Ștergere fișier"));
        QCOMPARE(reportFiles().size(), 1); // the same second: the same name, replaced
        // "Șterge" confirmed: gone, and said so.
        Dialogs::setNextChoice(0);
        Dialogs::setNextConfirm(true);
        s->_exportExcelSatisfactie();
        // The message comes after the removal, so the folder can be checked right away.
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Fișier șters")));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Success);
        QVERIFY(reportFiles().isEmpty());
        // A file removed meanwhile: nothing to delete, and still "Fișier șters".
        s->messageBar()->clear();
        Dialogs::setNextChoice(0);
        Dialogs::setNextConfirm(true);
        // Called directly with a path that was never written, which stands for a file removed
        // while the dialog was open.
        auto gone = s->_afiseazaInfoFisierSalvat(QStringLiteral("table"), AppTheme::teal,
                                                 PdfPreviewScreen::reportsFolder() + QStringLiteral("/dispărut.xlsx"),
                                                 QStringLiteral("Excel salvat"));
        // Runs the dialog's task to its end before the message is read.
        await(std::move(gone));
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Fișier șters"));

        // A refusal: "Exception: " taken out, not busy, no file.
        f.server().on(kSatisfactie, QStringLiteral("get_date_centralizator"), fake::Reply::refused(QStringLiteral("Nicio lucrare")));
        s->_exportExcelSatisfactie();
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Eroare: Nicio lucrare")));
        QVERIFY(!s->isBusy());
        QVERIFY(reportFiles().isEmpty());
    }

    // The other tests answer the saved-file dialog in advance; here it really opens, so its labels
    // and its default button can be checked.
    void savedFileDialogShown()
    {
        GuiFixture f;
        TesteRezultateScreen *s = openResults(f, 304);
        QVERIFY(s);
        // The folder was removed before the test and must exist before a file can be created in
        // it.
        QVERIFY(QDir().mkpath(PdfPreviewScreen::reportsFolder()));
        const QString path = PdfPreviewScreen::reportsFolder() + QStringLiteral("/satisfactie_Climat_20261226_183012.xlsx");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // 1536 bytes are 1.5 times 1024, which must read "1.5 KB" and so tests the decimal as well
        // as the unit.
        out.write(QByteArray(1536, 'x'));
        out.close();
        // The real dialog: the name, the size and the folder; Enter opens.
        QTimer::singleShot(0, [&] {
            QDialog *d = waitDialog(QStringLiteral("fisierSalvatDialog"));
            QVERIFY(d);
            QCOMPARE(child<QLabel>(d, QStringLiteral("fisierSalvatNume"))->text(),
                     QStringLiteral("satisfactie_Climat_20261226_183012.xlsx"));
            QCOMPARE(child<QLabel>(d, QStringLiteral("fisierSalvatMarime"))->text(), QStringLiteral("1.5 KB"));
            // The path stands on a line of its own after a line break, complete with folder and
            // name.
            QVERIFY(child<QLabel>(d, QStringLiteral("fisierSalvatCale"))->text().endsWith(u'\n' + path));
            f.shot(QStringLiteral("rezultate_fisier_salvat"), d);
            // Enter takes the default button, which opens the file, and so also ends the await
            // below.
            QTest::keyClick(d, Qt::Key_Return);
        });
        auto shown = s->_afiseazaInfoFisierSalvat(QStringLiteral("table"), AppTheme::teal, path, QStringLiteral("Excel salvat"));
        await(std::move(shown));
        QVERIFY(TestWait::until([&] { return runner->calls.size() == 1; }));
        QCOMPARE(runner->calls.first().arguments, QStringList{path});
        // The opener fails: said so.
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 4, {}, QByteArray("no application")});
        Dialogs::setNextChoice(2);
        auto again = s->_afiseazaInfoFisierSalvat(QStringLiteral("table"), AppTheme::teal, path, QStringLiteral("Excel salvat"));
        await(std::move(again));
        QVERIFY(s->messageBar()->text().startsWith(QStringLiteral("Nu s-a putut deschide: ")));
        // A file that could not be opened is kept, so the user can still find it in the folder.
        QVERIFY(QFile::exists(path));
    }

    // Closing the page has to end its work: the panel disappears with it, and a report that
    // arrives afterwards is neither saved nor previewed. The second half does the same for the
    // page's own first load.
    void answersAfterClosingChangeNothing()
    {
        GuiFixture f;
        TesteRezultateScreen *s = openResults(f, 304);
        QVERIFY(s);
        // Both answers are sent once the page closed.
        f.server().on(kSatisfactie, QStringLiteral("genereaza_raport"), fake::Reply::ok(raportFixture()).until(s));
        f.server().on(kSatisfactie, QStringLiteral("get_date_centralizator"), fake::Reply::ok(bj::object{}).until(s));
        Dialogs::setNextConfirm(true);
        s->_genereazaRaportPsihopedagogic();
        QVERIFY(waitDialog(QStringLiteral("raportProgresPanel")));
        // A QPointer becomes null when its object is destroyed. After the pop the page may be
        // checked only through it, as s no longer points to a living screen.
        QPointer<TesteRezultateScreen> gone(s);
        f.router().pop();
        QVERIFY(TestWait::until([&] { return !gone; }));
        QVERIFY(!dialog(QStringLiteral("raportProgresPanel")));
        // Without waiting for the late reply, the checks below would pass before it could do harm.
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(!qobject_cast<PdfPreviewScreen *>(f.router().currentScreen()));
        QVERIFY(reportFiles().isEmpty());
        QVERIFY(!dialog(QStringLiteral("fisierSalvatDialog")));

        // A load that answers after the page closed.
        auto held = std::make_unique<QObject>(); // sent once the page closed
        f.server().on(kTeste, QStringLiteral("get_rezultate_trimitere"), fake::Reply::ok(bj::object{}).until(held.get()));
        // Opened by its key this time, without the launches tab. The id is wrapped as qint64 so
        // that the argument keeps that type inside the QVariant.
        TeacherNav::openModule(Teste::keyRezultate, {{QStringLiteral("trimitereId"), QVariant::fromValue(qint64(302))}});
        auto *again = waitTop<TesteRezultateScreen>(f);
        QVERIFY(again && again->isLoading());
        QPointer<TesteRezultateScreen> g2(again);
        f.router().pop();
        QVERIFY(TestWait::until([&] { return !g2; }));
        // Sent only after the page is known to be gone, so this is a late answer and not one
        // racing with the closing.
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
    }

    // A refused load leaves a usable page with no rows: the error in the bar, counts of zero and
    // the action still working.
    void loadFailureKeepsThePage()
    {
        GuiFixture f;
        // Scripted before the page opens, because it asks for its results on opening.
        f.server().on(kTeste, QStringLiteral("get_rezultate_trimitere"),
                      fake::Reply::refused(QStringLiteral("Lansare inexistentă")));
        TesteRezultateScreen *s = openResults(f, 302);
        QVERIFY(s);
        // A loading error shows the server's text with the "Exception: " prefix in place, unlike
        // the errors of the report and the workbook.
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Exception: Lansare inexistentă")));
        QCOMPARE(s->model()->rowCount(), 0);
        QCOMPARE(f.find<QLabel>(QStringLiteral("rezultateLucrari"))->text(), QStringLiteral("0 lucrări trimise din 0"));
        // The grade summary of no rows still writes and previews a page.
        GuiFixture::click(f.find<QToolButton>(QStringLiteral("rezultateCentralizator")));
        QVERIFY(waitTop<PdfPreviewScreen>(f));
    }

    // The page without a mouse: Enter opens a row's PDF, the arrows move between rows, the
    // title-bar action answers to Space and Alt+Left goes back.
    void keyboardPass()
    {
        GuiFixture f;
        TesteRezultateScreen *s = openResults(f, 302);
        QVERIFY(s);
        s->table()->setFocus();
        s->table()->setCurrentIndex(s->model()->index(0, 0));
        // The current cell is in the name column, where a click does nothing; Enter acts on the
        // whole row and opens its PDF.
        QTest::keyClick(s->table(), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return runner->calls.size() == 1; }));
        QTest::keyClick(s->table(), Qt::Key_Down);
        // Opening the PDF must not take the table's place or focus: the next arrow key still moves
        // from row 0 to row 1.
        QCOMPARE(s->table()->currentIndex().row(), 1);
        // Tab reaches the title-bar action; Space there writes the summary.
        auto *b = f.find<QToolButton>(QStringLiteral("rezultateCentralizator"));
        // The policy is a set of flags, so the Tab bit is tested alone; a button that also takes
        // focus by click passes too.
        QVERIFY(b->focusPolicy() & Qt::TabFocus);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        QVERIFY(waitTop<PdfPreviewScreen>(f));
        // Sent to the screen on top, which is the preview by now; it must give way to the results
        // page below it.
        QTest::keyClick(f.router().currentScreen(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(waitTop<TesteRezultateScreen>(f));
    }
};

// Supplies main() with a QApplication for this separate test program. The generated .moc follows
// it because the test class lives in this source file.
QTEST_MAIN(TestTesteRezultateScreen)
#include "test_teste_rezultate_screen.moc"
