// The portfolio status screen against the sample platform: opened from the
// portfolio page, its figures and kinds, the PDF export (saved where chosen
// under a safe name, read back), its failures and the cancelled save, a
// failed load, a chosen kind handed back to the page, and answers after
// the screen closed.
#include "test_cadre_support.h"

#include "screens/portofoliu/portofoliu_document_wizard.h"
#include "screens/portofoliu/portofoliu_screen.h"
#include "screens/portofoliu/portofoliu_stadiu_screen.h"
#include "widgets/dialogs.h"

#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// Drives the status screen through its window against the fixture's server, whose replies a test
// can replace for one action at this address. The helpers build on each other: one signs in and
// opens the portfolio page, the next clicks through to the status screen, and both return null if
// a step fails, so callers check the pointer first. Replies and the save dialog's answer are set
// before the click that uses them. Outcomes are read from the message bar, the download button,
// the suggested name and the saved file.
const QString kPort = QStringLiteral("/cataloage/api_cadre/portofoliu_api.php");

// Returns the page only once it has finished loading, so a caller can click on it at once.
PortofoliuScreen *page(GuiFixture &f)
{
    if (!signInTeacher(f))
        return nullptr;
    Cadre::Nav::openModule(QStringLiteral("portofoliu"));
    PortofoliuScreen *p = waitTop<PortofoliuScreen>(f);
    // The null test comes first because the wait dereferences the pointer.
    if (!p || !TestWait::until([&] { return !p->isLoading(); }))
        return nullptr;
    return p;
}

// Leaves the portfolio page underneath in the router's stack; the tests that go back rely on
// finding it there.
PortofoliuStadiuScreen *openStatus(GuiFixture &f)
{
    if (!page(f) || !f.click(QStringLiteral("openStadiu")))
        return nullptr;
    PortofoliuStadiuScreen *s = waitTop<PortofoliuStadiuScreen>(f);
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

// True at once if no export is running, so call it after the click has started one.
bool exported(PortofoliuStadiuScreen *s)
{
    return TestWait::until([&] { return !s->isExporting(); });
}

} // namespace

class TestPortofoliuStadiu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test and each data row, when the test's own fixture is already gone, so that
    // events still queued do not reach the next one.
    void cleanup() { QApplication::processEvents(); }

    // From the portfolio page: the figures, then the PDF saved where chosen,
    // under the server's name made safe.
    void exportSaves()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        QCOMPARE(f.location(), QStringLiteral("/cadre-portofoliu-stadiu"));
        // 3 of 8 kinds is 37.5%, shown rounded up.
        QCOMPARE(f.text(QStringLiteral("stadiuProcent")), QStringLiteral("38%"));
        QCOMPARE(f.text(QStringLiteral("stadiuTotal")), QStringLiteral("3 din 8 tipuri de documente"));
        QCOMPARE(s->findChildren<QWidget *>(QStringLiteral("stadiuSectiune")).size(), 3);
        f.shot(QStringLiteral("portofoliu_stadiu"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ales.pdf"));
        // Answers the save dialog in advance, so the export runs through without a user.
        Dialogs::setNextSaveAs(path);
        QVERIFY(s->downloadButton()->isEnabled());
        GuiFixture::click(s->downloadButton());
        QVERIFY(!s->downloadButton()->isEnabled()); // busy until the answer
        QVERIFY(f.server().waitFor(QStringLiteral("portofoliu_stadiu_pdf")));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("✓ PDF stadiu salvat")));
        QVERIFY(s->downloadButton()->isEnabled());
        // The suggested name comes from the server, while the file is written to the chosen path,
        // ales.pdf: the two are checked apart.
        QCOMPARE(s->lastSuggestedName(), QStringLiteral("Stadiu_portofoliu_Georgescu_Mihai.pdf"));
        // Reading the file back shows that the bytes on disk form a whole PDF, which the success
        // message alone would not.
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(pdf.getAllText(0).text().contains(QStringLiteral("Stadiu portofoliu: 10 documente")));
    }

    void exportFailures_data()
    {
        // An empty value stands for a refused request, not for an empty data member.
        QTest::addColumn<QByteArray>("reply"); // the data member, as JSON
        QTest::addColumn<bool>("dialogAsked");
        QTest::addColumn<QString>("message");
        // A missing member and an empty one must end in the same message.
        QTest::newRow("no base64") << QByteArray(R"({"nume_fisier":"a.pdf"})") << false
                                   << "Eroare export: Exception: PDF gol";
        QTest::newRow("empty base64") << QByteArray(R"({"nume_fisier":"a.pdf","base64":""})") << false
                                      << "Eroare export: Exception: PDF gol";
        QTest::newRow("invalid base64") << QByteArray(R"({"base64":"@@@ nu e base64"})") << false
                                        << "Eroare export: Conținutul PDF primit nu este Base64 valid.";
        QTest::newRow("refused") << QByteArray() << false << "Eroare export: Exception: PDF indisponibil";
        // The one row whose content is accepted, so the dialog is reached and the failure comes
        // from writing.
        QTest::newRow("cannot write") << QByteArray(R"({"base64":"JVBERi0xLjQK"})") << true
                                      << "Eroare export: Fișierul nu a putut fi scris";
    }
    void exportFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, dialogAsked);
        QFETCH(QString, message);
        GuiFixture f;
        // Only the export's action is replaced; the status itself still loads with the usual
        // reply.
        if (reply.isEmpty()) {
            f.server().on(kPort, QStringLiteral("portofoliu_stadiu_pdf"),
                          fake::Reply::refused(QStringLiteral("PDF indisponibil")));
        } else {
            f.server().on(kPort, QStringLiteral("portofoliu_stadiu_pdf"),
                          fake::Reply::ok(bj::parse(std::string_view(reply.constData(), size_t(reply.size())))));
        }
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        // A folder that does not exist: the write fails.
        Dialogs::setNextSaveAs(QStringLiteral("/nonexistent-folder/x/stadiu.pdf"));
        GuiFixture::click(s->downloadButton());
        // The row's message is compared as a prefix, so further detail after it is accepted.
        QVERIFY(TestWait::until([&] { return s->messageBar()->text().startsWith(message); }));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        // The message and the busy state are separate, so the button is looked at only after the
        // export has ended.
        QVERIFY(exported(s));
        QVERIFY(s->downloadButton()->isEnabled());
        // A name is suggested only when the save dialog opens.
        QCOMPARE(!s->lastSuggestedName().isEmpty(), dialogAsked);
    }

    // A cancelled save: no message, the action enabled again.
    void cancelledSave()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        // No path stands for a dialog the user cancelled.
        Dialogs::setNextSaveAs(std::nullopt);
        GuiFixture::click(s->downloadButton());
        // Waiting for the request first matters: before the export starts, the next wait would
        // pass at once.
        QVERIFY(f.server().waitFor(QStringLiteral("portofoliu_stadiu_pdf")));
        QVERIFY(exported(s));
        // Gives a late message time to appear before the bar is checked to be empty.
        QTest::qWait(50);
        QCOMPARE(s->messageBar()->text(), QString());
        QVERIFY(s->downloadButton()->isEnabled());
    }

    void failedLoad()
    {
        GuiFixture f;
        // Refuses the status request only, so the portfolio page before it still opens.
        f.server().on(kPort, QStringLiteral("portofoliu_stadiu"), fake::Reply::refused(QStringLiteral("Stadiu indisponibil")));
        QVERIFY(page(f));
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("openStadiu")));
        PortofoliuStadiuScreen *s = waitTop<PortofoliuStadiuScreen>(f);
        QVERIFY(s);
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Eroare încărcare stadiu: Exception: Stadiu indisponibil")));
        QVERIFY(!s->isLoading());
        // A failed load leaves no status behind; the bar carries the server's reason, the screen
        // body a fixed text.
        QVERIFY(!s->status());
        QCOMPARE(f.text(QStringLiteral("stadiuEroare")), QStringLiteral("Eroare date."));
    }

    // "Generează acum" closes the screen and hands the kind to the page;
    // back hands nothing.
    void kindHandedBack()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        // The page lies directly below the top screen: with 3 widgets in the view, it is at index
        // 1. The cast gives null if something else is there.
        auto *p = qobject_cast<PortofoliuScreen *>(f.router().view()->widget(f.router().view()->count() - 2));
        QVERIFY(p);
        QStringList chosen;
        connect(p, &PortofoliuScreen::kindChosen, this, [&](const QString &k) { chosen << k; });
        QVERIFY(!f.find(QStringLiteral("genereaza_fisa_progres"))); // exists already
        QVERIFY(!f.find(QStringLiteral("genereaza_planificare_calendaristica"))); // not made by the platform
        QVERIFY(f.click(QStringLiteral("genereaza_raport_final_diriginte")));
        QVERIFY(TestWait::until([&] { return !chosen.isEmpty(); }));
        QCOMPARE(chosen, QStringList{QStringLiteral("raport_final_diriginte")});
        // The page goes on to generate that kind.
        auto *w = waitTop<PortofoliuDocumentWizard>(f);
        QVERIFY(w);
        QCOMPARE(w->steps().size(), 2);
        f.router().pop();
        // Compares pointers: popping must return to the same page object, the one the signal is
        // connected to.
        QVERIFY(TestWait::until([&] { return top<PortofoliuScreen>(f) == p; }));

        QVERIFY(f.click(QStringLiteral("openStadiu")));
        QVERIFY(waitTop<PortofoliuStadiuScreen>(f));
        QVERIFY(f.click(QStringLiteral("appBarBack")));
        QVERIFY(TestWait::until([&] { return top<PortofoliuScreen>(f) == p; }));
        // A kind wrongly handed over by the back button would have time to arrive; the count must
        // stay at the 1 from the first visit.
        QTest::qWait(50);
        QCOMPARE(chosen.size(), 1);
    }

    void closedBeforeAnswer()
    {
        GuiFixture f;
        PortofoliuStadiuScreen *s = openStatus(f);
        QVERIFY(s);
        // The 400 ms delay keeps the answer pending while the screen is closed, and a refusal is
        // the kind of answer that would show a message.
        f.server().on(kPort, QStringLiteral("portofoliu_stadiu_pdf"), fake::Reply::refused(QStringLiteral("x")).after(400));
        GuiFixture::click(s->downloadButton());
        QVERIFY(f.server().waitFor(QStringLiteral("portofoliu_stadiu_pdf")));
        // Becomes null when the screen is destroyed, so the wait below covers its deletion and not
        // merely its leaving the stack.
        QPointer<PortofoliuStadiuScreen> alive(s);
        f.router().pop();
        QVERIFY(TestWait::until([&] { return alive.isNull(); }));
        // Outlasts the 400 ms delay, so the answer falls due while the test is still watching the
        // page.
        QTest::qWait(600);
        auto *p = top<PortofoliuScreen>(f);
        QVERIFY(p);
        QCOMPARE(p->messageBar()->text(), QString());
    }
};

QTEST_MAIN(TestPortofoliuStadiu)
#include "test_portofoliu_stadiu.moc"
