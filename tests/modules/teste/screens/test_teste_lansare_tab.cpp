// The launches tab and the launch form against the sample platform: the
// list with its search, state chips, count and code badge; extension, edit
// and deletion on the wire (nothing on a cancel); the witness PDF through
// the server-link opener; a failed load kept with a retry; the form's
// checks, the launch request field by field, the classes and their
// students, and answers that come after a screen closed.
#include "test_teste_support.h"
#include "net_wait.h"

#include "core/clock.h"
#include "fake_opener.h"
#include "modules/teste/screens/teste_lansare_creare_screen.h"
#include "modules/teste/screens/teste_lansare_screen.h"
#include "modules/teste/screens/teste_rezultate_screen.h"
#include "ui/dialogs.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

using namespace teste_test;

namespace {
// Every test here runs with the clock pinned to this second, so a form opened now starts at
// 2026-12-26 18:30:12. Changing it changes the start and end that launchRequestFieldByField
// expects, and the order of dates that formChecksInOrderSendNothing relies on.
const QDateTime kNow(QDate(2026, 12, 26), QTime(18, 30, 12));

// Gives back the launches page with its first load over, or null when the workspace or the page
// cannot be reached, hence the QVERIFY(l) in the callers. Replies that should shape the first load
// must be scripted before this call, because opening the tab already asks the server.
TesteLansareScreen *openLaunches(GuiFixture &f)
{
    ChestionareScreen *ws = openWorkspace(f);
    if (!ws)
        return nullptr;
    ws->selectTab(2);
    auto *l = pageOf<TesteLansareScreen>(ws);
    // The result of the wait is dropped: if the load never ends, the page is still returned and
    // the caller's first comparison fails instead.
    if (l)
        (void)TestWait::until([&] { return !l->isLoading(); });
    return l;
}

// Turns a launch id into its row in the list's model, or -1 when the list does not hold it. Rows
// shift when the list is filtered or reloaded, so the tests look the row up again right before
// each activate().
int rowOf(TesteLansareScreen *l, qint64 id)
{
    // The cast is unchecked, so it holds only while the list view sits directly on a LansariModel
    // with no proxy in between.
    auto *m = static_cast<LansariModel *>(l->list()->model());
    for (int i = 0; i < m->rowCount(); ++i) {
        if (m->at(i)->id == id)
            return i;
    }
    return -1;
}

// Ids in the order in which they are displayed. shown() holds positions in the unfiltered
// index().all(), not ids, so each one has to be looked up there.
QList<qint64> shownIds(TesteLansareScreen *l)
{
    QList<qint64> out;
    for (int i : l->shown())
        out << l->index().all()[i].id;
    return out;
}

// Opens the form and waits in two steps, first for the class request to reach the server, then for
// its answer to fill clase(). An empty or refused class list never satisfies the second step,
// which is why the tests for those cases call _creazaLansare() themselves.
TesteLansareCreareScreen *openForm(GuiFixture &f, TesteLansareScreen *l)
{
    l->_creazaLansare();
    auto *form = waitTop<TesteLansareCreareScreen>(f);
    if (form)
        (void)waitOn(f.server(), kTeste, QStringLiteral("get_clase_lansare"));
    if (form)
        (void)TestWait::until([&] { return !form->clase().isEmpty(); });
    return form;
}

// Changes the check state on the model item, which sends the same itemChanged signal as a tick by
// the user. Row 0 is class 7001, row 1 is class 7002 and row 2 is "a VIII-a A".
void tickClass(TesteLansareCreareScreen *form, int row, bool on)
{
    form->claseModel()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Takes the class id, not the row given to tickClass. The key enters elevi() when the students'
// answer is in, and leaves it again when the class is unticked.
bool studentsArrived(TesteLansareCreareScreen *form, qint64 idClasa)
{
    return TestWait::until([&] { return form->elevi().contains(idClasa); });
}
} // namespace

// Each test builds its own GuiFixture with its own server, so request counts start from zero and a
// deletion in one test is not seen by the next. The clock, the queued dialog answers and the
// opener outlive a fixture, and are therefore set and cleared around each test.
class TestTesteLansareTab : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    // Written once for the whole class, then installed again before each test; install() hands
    // over the runner whose calls the tests count.
    FakeOpener opener;

private slots:
    // Runs once. If the check in here fails, Qt Test runs none of the test functions, so a missing
    // opener is reported once and not as many separate failures.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(opener.write());
    }
    // Runs before each test function and again before each data row, so the rows of a data-driven
    // test do not share recorded calls.
    void init()
    {
        runner = opener.install();
        Clock::setForTests({kNow, std::nullopt});
    }
    // Runs after a failed test too. An answer queued with Dialogs but not used would otherwise be
    // taken by the first dialog of the next test, and the pinned clock would stay in force.
    void cleanup()
    {
        FakeOpener::uninstall();
        Clock::setForTests({});
        Dialogs::clearAnswers();
        QApplication::processEvents();
    }

    // Follows one list through search and state filters. The search reaches past the displayed
    // title, into the note (302) and the questionnaire's title (304), so narrowing the searched
    // fields breaks it here.
    void listSearchChipsAndCount()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        QCOMPARE(shownIds(l), (QList<qint64>{301, 302, 303, 304, 305}));
        QCOMPARE(l->countLabel()->text(), QStringLiteral("5 lansări"));
        l->setSearch(QStringLiteral("CALCULATOR")); // the note of 302
        QCOMPARE(shownIds(l), QList<qint64>{302});
        // The noun follows the number: "5 lansări" above, "1 lansare" for a single hit. The label
        // counts what is shown, not what is loaded.
        QCOMPARE(l->countLabel()->text(), QStringLiteral("1 lansare"));
        l->setSearch(QStringLiteral("climatul")); // a questionnaire title
        QCOMPARE(shownIds(l), QList<qint64>{304});
        l->setSearch(QStringLiteral("zzz"));
        QVERIFY(l->emptyLabel()->isVisible());
        QCOMPARE(l->emptyLabel()->text(), QStringLiteral("Nicio lansare găsită."));
        // The search is emptied first, so that what follows depends on the state filter alone and
        // not on "zzz", which matches nothing.
        l->setSearch(QString());
        // 303 has not begun yet: the server does not call it active.
        l->setStateFilter(QStringLiteral("expirate"));
        // The two states split the list without overlap or gap: 301, 303 and 304 here, 302 and 305
        // below, five in all.
        QCOMPARE(shownIds(l), (QList<qint64>{301, 303, 304}));
        l->setStateFilter(QStringLiteral("active"));
        QCOMPARE(shownIds(l), (QList<qint64>{302, 305}));
        f.shot(QStringLiteral("lansare_list_active"));
    }

    // The shown code is remembered by launch id. Activating the badge flips it for that launch
    // alone, and loading the list forgets it, so a code does not stay on screen after a refresh.
    void codeBadgeTogglesPerLaunchUntilReload()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        const int row = rowOf(l, 302);
        QVERIFY(!l->codeShown(302));
        l->activate(row, LansareCard::Code);
        QVERIFY(l->codeShown(302));
        QVERIFY(!l->codeShown(305));
        l->activate(row, LansareCard::Code);
        QVERIFY(!l->codeShown(302));
        // The third activation leaves the code visible again; without it the check after the
        // reload would pass even if the reload reset nothing.
        l->activate(row, LansareCard::Code);
        l->_load();
        QVERIFY(TestWait::until([&] { return !l->isLoading(); }));
        QVERIFY(!l->codeShown(302));
    }

    // The chosen minutes are added to the end stored for the launch, not to the present moment.
    // With the clock at 26.12.2026 18:30 and a stored end of 20.01.2027 09:00, 15 minutes give
    // 09:15 on 20.01.2027.
    void extensionAddsToStoredEnd()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        // Cancelled: nothing sent.
        l->activate(rowOf(l, 302), LansareCard::Extend);
        QDialog *d = waitDialog(QStringLiteral("lansarePrelungireDialog"));
        QVERIFY(d);
        QCOMPARE(child<QLabel>(d, QStringLiteral("prelungireExpira"))->text(), QStringLiteral("Expira la: 20.01.2027 09:00"));
        // Ten minutes is chosen from the start; keyboardPass relies on it when it confirms with
        // Enter alone.
        QVERIFY(child<QPushButton>(d, QStringLiteral("prelungire_10"))->isChecked());
        f.shot(QStringLiteral("lansare_extension"), d);
        GuiFixture::click(child<QPushButton>(d, QStringLiteral("lansarePrelungireDialogCancel")));
        QApplication::processEvents();
        // Pending events are run before the count, so the closing of the dialog has been handled
        // by the time the requests are looked at.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("prelungeste_trimitere")), 0);

        l->activate(rowOf(l, 302), LansareCard::Extend);
        d = waitDialog(QStringLiteral("lansarePrelungireDialog"));
        GuiFixture::click(child<QPushButton>(d, QStringLiteral("prelungire_15")));
        GuiFixture::click(child<QPushButton>(d, QStringLiteral("prelungireOk")));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("prelungeste_trimitere")));
        // The wait above has already shown that such a request exists, so the pointer can be used
        // without a null check.
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("prelungeste_trimitere"));
        // The wire format is year first with seconds, unlike the 20.01.2027 09:00 shown in the
        // dialog. The complete new end is sent, not the number of minutes.
        QCOMPARE(r->bodyText("expira_la"), QStringLiteral("2027-01-20 09:15:00"));
        QCOMPARE(r->bodyValue("trimitere_id")->as_int64(), 302);
        QVERIFY(waitBar(l->messageBar(), QStringLiteral("Prelungit cu 15 minute")));
        // The first list request came from opening the tab, the second is the reload after a
        // successful extension.
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("get_trimiteri"), 2));
    }

    // With an end that cannot be parsed there is nothing to add minutes to, so the dialog still
    // opens but confirming it is stopped locally. The error goes to the dialog's own bar, not to
    // the one on the list.
    void unreadableEndSendsNothing()
    {
        GuiFixture f;
        // Scripted before the tab opens, so the very first load brings this single launch and it
        // sits in row 0.
        f.server().on(kTeste, QStringLiteral("get_trimiteri"),
                      fake::Reply::ok(bj::array{
                          bj::object{{"id", 9}, {"titlu_afisat", "X"}, {"expira_la", "curând"}, {"este_activa", 1}}}));
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        l->activate(0, LansareCard::Extend);
        QDialog *d = waitDialog(QStringLiteral("lansarePrelungireDialog"));
        QVERIFY(d);
        GuiFixture::click(child<QPushButton>(d, QStringLiteral("prelungireOk")));
        MessageBar *bar = waitDialogBar(d);
        // The stored text is quoted back as it came, which tells the user which value is at fault.
        QVERIFY(bar && waitBar(bar, QStringLiteral("Data de expirare nu poate fi citită: curând")));
        QCOMPARE(bar->level(), MessageBar::Level::Error);
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("prelungeste_trimitere")), 0);
    }

    // "dates" says whether the launch still lets its dates be edited, "pick" whether the test
    // changes the start. The two texts are what the wire should carry, and are compared only when
    // "dates" is true.
    void editSendsDatesOnlyBeforeStart_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("started: texts only") << qint64(302) << false << false << ""
                                             << "";
        // The buttons show hours and minutes only, yet the stored 30 and 45 seconds must survive
        // an edit that leaves the dates alone. Rebuilding the values from the button text would
        // lose them.
        QTest::newRow("not started, untouched: seconds kept") << qint64(303) << true << false << "2027-02-01 08:00:30"
                                                              << "2027-02-01 09:00:45";
        // Only the start is picked, so only the start loses its seconds; the end keeps its 45.
        QTest::newRow("not started, start picked: second 0") << qint64(303) << true << true << "2027-01-15 10:20:00"
                                                             << "2027-02-01 09:00:45";
    }
    // One pass through the edit dialog for each row. Whether the date fields exist is decided by
    // the launch having started, and the request has to agree with the dialog: no date buttons, no
    // date keys.
    void editSendsDatesOnlyBeforeStart()
    {
        QFETCH(qint64, id);
        QFETCH(bool, dates);
        QFETCH(bool, pick);
        QFETCH(QString, start);
        QFETCH(QString, end);
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        l->activate(rowOf(l, id), LansareCard::Edit);
        QDialog *d = waitDialog(QStringLiteral("lansareEditDialog"));
        QVERIFY(d);
        auto *startButton = child<QPushButton>(d, QStringLiteral("editStart"));
        // child() gives null when the dialog has no such button, so its presence is compared with
        // the "dates" column directly.
        QCOMPARE(startButton != nullptr, dates);
        auto *parola = child<QLineEdit>(d, QStringLiteral("editParola"));
        QCOMPARE(parola->echoMode(), QLineEdit::Password);
        child<QToolButton>(d, QStringLiteral("editParolaReveal"))->click();
        // The password starts hidden, and one click on the reveal button turns it into readable
        // text.
        QCOMPARE(parola->echoMode(), QLineEdit::Normal);
        f.shot(dates ? QStringLiteral("lansare_edit_future") : QStringLiteral("lansare_edit_started"), d);
        if (pick) {
            // Cancelling the picker keeps the value; a pick sets second 0.
            Dialogs::setNextDateTime(std::nullopt);
            startButton->click();
            QCOMPARE(startButton->text(), QStringLiteral("Început: 01.02 08:00"));
            // The picked time carries 59 seconds on purpose. The wire should read 10:20:00, which
            // proves that the seconds are cut and not rounded up to 10:21.
            Dialogs::setNextDateTime(QDateTime(QDate(2027, 1, 15), QTime(10, 20, 59), Qt::UTC));
            startButton->click();
            QCOMPARE(startButton->text(), QStringLiteral("Început: 15.01 10:20"));
        }
        // The blanks around the title must be gone in the request, as "Titlu nou" below shows.
        child<QLineEdit>(d, QStringLiteral("editTitlu"))->setText(QStringLiteral("  Titlu nou  "));
        parola->setText(QString());
        GuiFixture::click(child<QPushButton>(d, QStringLiteral("editSalveaza")));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("edit_trimitere")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("edit_trimitere"));
        QCOMPARE(r->bodyText("titlu_afisat"), QStringLiteral("Titlu nou"));
        // An emptied password is sent as an empty string. The type is checked first because a null
        // or a missing key would be a different message to the server.
        QVERIFY(r->bodyValue("parola")->is_string());
        QCOMPARE(r->bodyText("parola"), QString());
        // Presence is checked apart from content: for a started launch the two date keys must be
        // missing altogether, not empty.
        QCOMPARE(r->bodyValue("incepe_la") != nullptr, dates);
        QCOMPARE(r->bodyValue("expira_la") != nullptr, dates);
        if (dates) {
            QCOMPARE(r->bodyText("incepe_la"), start);
            QCOMPARE(r->bodyText("expira_la"), end);
        }
        QVERIFY(waitBar(l->messageBar(), QStringLiteral("Lansare actualizată")));
    }

    // Covers three outcomes in one list: the user says no, the server says no, and both agree. The
    // refusal comes before the real deletion so that the list can still be compared with its full
    // five launches.
    void deleteOnlyAfterYesAndRefusalKeepsList()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        // The answer is queued before the action, because the confirmation takes it at once
        // instead of showing a dialog.
        Dialogs::setNextConfirm(false);
        l->activate(rowOf(l, 304), LansareCard::Delete);
        QApplication::processEvents();
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("delete_trimitere")), 0);
        // The sample refuses the finished launch 301.
        Dialogs::setNextConfirm(true);
        l->activate(rowOf(l, 301), LansareCard::Delete);
        // On this page the server's refusal keeps its "Exception: " prefix; the launch form takes
        // it off.
        QVERIFY(waitBar(l->messageBar(), QStringLiteral("Exception: Lansarea are lucrări arhivate și nu poate fi ștearsă.")));
        QCOMPARE(l->messageBar()->level(), MessageBar::Level::Error);
        // Still the one request from opening the tab: a refused deletion does not reload the list.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_trimiteri")), 1);
        QCOMPARE(l->index().all().size(), 5);
        Dialogs::setNextConfirm(true);
        l->activate(rowOf(l, 304), LansareCard::Delete);
        QVERIFY(waitBar(l->messageBar(), QStringLiteral("Lansare ștearsă")));
        // Both conditions are needed. isLoading() can be false before the reload has begun, and
        // the count reaches 2 before its answer is in.
        QVERIFY(TestWait::until([&] {
            return countOn(f.server(), kTeste, QStringLiteral("get_trimiteri")) == 2 && !l->isLoading();
        }));
        QCOMPARE(shownIds(l), (QList<qint64>{301, 302, 303, 305}));
    }

    // A launch with no displayed title of its own is named by its questionnaire in the
    // confirmation. No answer is queued here, so the real dialog opens and its text can be read.
    void deletionTextUsesDisplayTitle()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        l->activate(rowOf(l, 303), LansareCard::Delete); // empty titlu_afisat
        QDialog *d = waitDialog(QStringLiteral("lansareStergeDialog"));
        QVERIFY(d);
        bool found = false;
        // The labels are searched by the start of their text, so the test does not depend on which
        // label holds the sentence.
        for (QLabel *lab : d->findChildren<QLabel *>())
            found |= lab->text().startsWith(QStringLiteral("Lansarea „Ecuații - lucrare de control\" va fi ștearsă definitiv"));
        QVERIFY(found);
        // Rejecting counts as a no and closes the dialog before the fixture goes away.
        d->reject();
    }

    // A load that fails after a good one must not empty the page: the five launches stay, the
    // error with its retry button appears, and the text for an empty list stays hidden.
    void failedLoadKeepsListWithRetry()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        // Scripted after the first load on purpose, so there is a list to keep.
        f.server().on(kTeste, QStringLiteral("get_trimiteri"), fake::Reply::refused(QStringLiteral("Serviciu indisponibil")));
        l->_load();
        QVERIFY(TestWait::until([&] {
            return !l->isLoading() && countOn(f.server(), kTeste, QStringLiteral("get_trimiteri")) == 2;
        }));
        auto *err = l->findChild<QLabel *>(QStringLiteral("lansareLoadErrorText"));
        QVERIFY(err->isVisible());
        QVERIFY(err->text().contains(QStringLiteral("Serviciu indisponibil")));
        QCOMPARE(shownIds(l).size(), 5);
        QVERIFY(!l->emptyLabel()->isVisible());
        // Removes the scripted refusal, so the retry gets the sample's normal answer, the third
        // list request of this test.
        f.server().clearScript();
        GuiFixture::click(l->findChild<QPushButton *>(QStringLiteral("lansareRetry")));
        QVERIFY(TestWait::until([&] {
            return !l->isLoading() && countOn(f.server(), kTeste, QStringLiteral("get_trimiteri")) == 3;
        }));
        QVERIFY(!err->isVisible());
    }

    // The link's host decides the path it takes. The link of 302 is completed with the server's
    // address and handed to xdg-open; the one of 305 points elsewhere and is only shown to the
    // user.
    void witnessPdfThroughTheOpener()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        // Relative link on the platform: joined and opened.
        l->activate(rowOf(l, 302), LansareCard::Pdf);
        QVERIFY(TestWait::until([&] { return !runner->calls.isEmpty(); }));
        QCOMPARE(FakeProcessRunner::baseName(runner->calls.first().program), QStringLiteral("xdg-open"));
        // value(0) gives an empty text when there is no argument, so a wrong call fails in the
        // comparisons below instead of stopping the program.
        const QUrl opened(runner->calls.first().arguments.value(0));
        QCOMPARE(opened.path(), QStringLiteral("/cataloage/api_cadre/pdf_martor.php"));
        QCOMPARE(opened.host(), QStringLiteral("127.0.0.1"));
        // Another host: the "Link PDF" dialog, nothing run.
        l->activate(rowOf(l, 305), LansareCard::Pdf);
        QDialog *d = waitDialog(QStringLiteral("linkPdfDialog"));
        QVERIFY(d);
        // Still the one call made for 302, so the link of 305 did not reach the opener.
        QCOMPARE(runner->calls.size(), 1);
        d->reject();
    }

    // The longest path through the form: pick a questionnaire, type a title, tick two classes,
    // launch, then compare what the server got with what was entered, and what was left at its
    // default.
    void launchRequestFieldByField()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        TesteLansareCreareScreen *form = openForm(f, l);
        QVERIFY(form);
        // The window opens at the screen's moment, seven days long.
        QCOMPARE(TesteLansare::wire(form->start()), QStringLiteral("2026-12-26 18:30:12"));
        // Picker: only entries with questions; chips stay while searching.
        form->_selecteazaChestionar();
        auto *pick = waitTop<SelecteazaChestionarScreen>(f);
        QVERIFY(pick);
        QVERIFY(TestWait::until([&] { return !pick->all().isEmpty(); }));
        QList<qint64> offered;
        for (const Chestionar &c : pick->all())
            offered << c.id;
        QCOMPARE(offered, (QList<qint64>{201, 203})); // the others hold no question
        const QStringList chips = pick->chips();
        pick->setSearch(QStringLiteral("FRACȚII"));
        // The chips come from all the entries and not from the search hits; otherwise typing would
        // take away filters the user may want next.
        QCOMPARE(pick->chips(), chips);
        QCOMPARE(pick->shown().size(), 1);
        f.shot(QStringLiteral("lansare_picker"));
        pick->choose(0);
        // Compared by pointer: the picker lay on top of the same form, so what was already entered
        // is still there.
        QVERIFY(waitTop<TesteLansareCreareScreen>(f) == form);
        QCOMPARE(form->chestionar()->id, 201);
        // Choosing a questionnaire does not fill in the displayed title; the user has to type one,
        // and the form refuses a blank.
        QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("lansareTitlu"))->text().isEmpty());

        form->findChild<QLineEdit *>(QStringLiteral("lansareTitlu"))->setText(QStringLiteral("  Ecuații recap  "));
        // Turned off to see the change arrive as randomizat 0 below. The single-attempt option is
        // left alone and arrives as its default, 1.
        form->findChild<QCheckBox *>(QStringLiteral("lansareRandom"))->setChecked(false);
        tickClass(form, 0, true);
        // Ticking a class fetches its students separately. The launch below needs both answers,
        // since a class whose students have not arrived has nobody to send to.
        QVERIFY(studentsArrived(form, 7001));
        tickClass(form, 1, true);
        QVERIFY(studentsArrived(form, 7002));
        // The summary counts the students who will really be sent, which matches the four codes
        // checked below.
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("lansareSumar"))->text(), QStringLiteral("4 elevi selectați"));
        f.shot(QStringLiteral("lansare_form"));
        form->_lanseaza();
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("lansare_chestionar")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("lansare_chestionar"));
        QCOMPARE(r->bodyValue("chestionar_id")->as_int64(), 201);
        QCOMPARE(r->bodyText("titlu_afisat"), QStringLiteral("Ecuații recap"));
        QCOMPARE(r->bodyText("nota_profesor"), QString());
        QCOMPARE(r->bodyText("incepe_la"), QStringLiteral("2026-12-26 18:30:12"));
        // Seven days after the start, to the second: 26 December 18:30:12 becomes 2 January
        // 18:30:12 of the next year.
        QCOMPARE(r->bodyText("expira_la"), QStringLiteral("2027-01-02 18:30:12"));
        QCOMPARE(r->bodyValue("o_singura_incercare")->as_int64(), 1);
        QCOMPARE(r->bodyValue("randomizat")->as_int64(), 0);
        QVERIFY(r->bodyValue("parola")->is_string());
        QCOMPARE(r->bodyText("parola"), QString());
        const bj::array &clase = r->bodyValue("clase")->as_array();
        QCOMPARE(clase.size(), size_t(2));
        // Comparing the serialized text fixes the names of the keys, their order and their types
        // in one go; the ids and the year travel as numbers.
        QCOMPARE(bj::serialize(clase[0]), std::string(R"({"id_clase":11,"id_clasa":7001,"anull":2026,"id_unit_sc":55,"id_judet":4})"));
        const bj::array &elevi = r->bodyValue("elevi_selectati")->as_array();
        QStringList cnps;
        for (const bj::value &e : elevi)
            cnps << QString::fromStdString(std::string(e.at("cnp").as_string()));
        // Each code once, the one without a code never.
        QCOMPARE(cnps, (QStringList{QStringLiteral("6100101040011"), QStringLiteral("5100202040012"),
                                    QStringLiteral("6100303040013"), QStringLiteral("5100404040014")}));
        QCOMPARE(elevi[1].at("clasa").as_string(), "a VII-a A");
        // A student's year is a text, "2026", while the class above has the number 2026. Making
        // the two alike would change the request.
        QCOMPARE(elevi[1].at("anull").as_string(), "2026");
        // A student without a name is still sent, with null and not with an empty text.
        QVERIFY(elevi[3].at("nume_prenume").is_null());
        // Back on the list: the green message and a reload.
        QVERIFY(waitTop<ChestionareScreen>(f));
        // The message belongs to the list's bar, because the form that sent the launch is closed
        // by now.
        QVERIFY(waitBar(l->messageBar(), QStringLiteral("Lansat către 4 elevi")));
        QVERIFY(TestWait::until([&] { return !l->isLoading() && l->index().all().size() == 6; }));
    }

    // Each step mends just the fault reported before it, so the next check in line comes up:
    // questionnaire, title, class, students, dates. Changing their order in the form changes which
    // message the user sees first.
    void formChecksInOrderSendNothing()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        TesteLansareCreareScreen *form = openForm(f, l);
        QVERIFY(form);
        form->_lanseaza();
        QCOMPARE(form->messageBar()->text(), QStringLiteral("Selectează un chestionar"));
        // Built by hand and set directly, so the picker is not needed. It is given three questions
        // here, though the picker does not offer 202.
        Chestionar c;
        c.id = 202;
        c.titlu = QStringLiteral("Ecuații");
        c.nrIntrebari = 3;
        form->setChestionar(c);
        // Blanks alone count as no title, since the text is trimmed before the check.
        form->findChild<QLineEdit *>(QStringLiteral("lansareTitlu"))->setText(QStringLiteral("   "));
        form->_lanseaza();
        QCOMPARE(form->messageBar()->text(), QStringLiteral("Titlul afișat este obligatoriu"));
        form->findChild<QLineEdit *>(QStringLiteral("lansareTitlu"))->setText(QStringLiteral("T"));
        form->_lanseaza();
        QCOMPARE(form->messageBar()->text(), QStringLiteral("Selectează cel puțin o clasă"));
        tickClass(form, 0, true);
        QVERIFY(studentsArrived(form, 7001));
        // All three students of the class are unticked while the class itself still counts as
        // chosen; that is why the next message speaks of students and not of classes.
        for (int i = 0; i < 3; ++i)
            form->claseModel()->item(0)->child(i)->setCheckState(Qt::Unchecked);
        form->_lanseaza();
        QCOMPARE(form->messageBar()->text(), QStringLiteral("Niciun elev selectat"));
        // Unticking forgets; ticking again fetches and ticks them all.
        tickClass(form, 0, false);
        QVERIFY(!form->elevi().contains(7001));
        tickClass(form, 0, true);
        QVERIFY(studentsArrived(form, 7001));
        // Two fetches for the same class: what was forgotten on unticking is asked for again and
        // not taken from a cache.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_elevi_clasa")), 2);
        for (const bj::object &e : form->elevi()[7001].elevi)
            QVERIFY(e.at("selectat").as_bool());
        Dialogs::setNextDateTime(QDateTime(QDate(2026, 12, 25), QTime(9, 0), Qt::UTC));
        // False stands for the end of the window. 25 December 09:00 lies before the start on 26
        // December, so the date check refuses it.
        form->_pickDateTime(false);
        form->_lanseaza();
        QCOMPARE(form->messageBar()->text(), QStringLiteral("Data expirare trebuie să fie după start"));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("lansare_chestionar")), 0);
        // A refusal shows without "Exception: " and keeps the form.
        Dialogs::setNextDateTime(QDateTime(QDate(2027, 1, 5), QTime(9, 0), Qt::UTC));
        // The end has to be valid again, or the form would stop at its own date check and the
        // scripted refusal would never be asked for.
        form->_pickDateTime(false);
        f.server().on(kTeste, QStringLiteral("lansare_chestionar"), fake::Reply::refused(QStringLiteral("Clasa este blocată.")));
        form->_lanseaza();
        QVERIFY(waitBar(form->messageBar(), QStringLiteral("Clasa este blocată.")));
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("lansareTitlu"))->text(), QStringLiteral("T"));
        // The launching mark must be off after a refusal, otherwise the user could not try again
        // from the same form.
        QVERIFY(!form->isLaunching());
    }

    // A class whose students cannot be fetched must not stay ticked, as it would look chosen with
    // nobody in it. The warning names the class, because several may be ticked at once.
    void failedStudentsUntickTheClass()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        TesteLansareCreareScreen *form = openForm(f, l);
        QVERIFY(form);
        f.server().on(kTeste, QStringLiteral("get_elevi_clasa"), fake::Reply::refused(QStringLiteral("Eroare catalog")));
        tickClass(form, 2, true);
        auto *warn = form->findChild<QLabel *>(QStringLiteral("lansareEleviWarning"));
        QVERIFY(TestWait::until([&] { return warn->isVisible(); }));
        QVERIFY(warn->text().contains(QStringLiteral("a VIII-a A")));
        // The form's own data and the tree item are checked separately, since the tick has to be
        // taken back in both.
        QVERIFY(!form->clase()[2].selectat);
        QCOMPARE(form->claseModel()->item(2)->checkState(), Qt::Unchecked);
    }

    // A failed class list has to look different from a teacher with no classes: the red error
    // shows while the "lansareFaraClase" label stays hidden. The retry then brings the three
    // classes of the sample.
    void failedClassesShowRedWithRetry()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        f.server().on(kTeste, QStringLiteral("get_clase_lansare"), fake::Reply::refused(QStringLiteral("Fără acces")));
        l->_creazaLansare();
        auto *form = waitTop<TesteLansareCreareScreen>(f);
        QVERIFY(form);
        auto *err = form->findChild<QLabel *>(QStringLiteral("lansareClaseErrorText"));
        QVERIFY(TestWait::until([&] { return err->isVisible(); }));
        QVERIFY(err->text().contains(QStringLiteral("Fără acces")));
        QVERIFY(!form->findChild<QLabel *>(QStringLiteral("lansareFaraClase"))->isVisible());
        f.server().clearScript();
        GuiFixture::click(form->findChild<QPushButton *>(QStringLiteral("lansareClaseRetry")));
        QVERIFY(TestWait::until([&] { return form->clase().size() == 3; }));
        QVERIFY(!err->isVisible());
    }

    // The same paths without a mouse. The keys go to the focused child as real typing would, or to
    // the dialog itself when nothing in it has focus.
    void keyboardPass()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        // Esc cancels the extension, Enter confirms it with the 10 minutes chosen.
        l->activate(rowOf(l, 302), LansareCard::Extend);
        QDialog *d = waitDialog(QStringLiteral("lansarePrelungireDialog"));
        QVERIFY(d);
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        // The first dialog must be gone before the second is opened, or the next waitDialog could
        // find the old one by its name.
        QVERIFY(TestWait::until([&] { return !dialog(QStringLiteral("lansarePrelungireDialog")); }));
        l->activate(rowOf(l, 302), LansareCard::Extend);
        d = waitDialog(QStringLiteral("lansarePrelungireDialog"));
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return);
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("prelungeste_trimitere")));
        // One request in total: Enter sent it and Esc before it sent none.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("prelungeste_trimitere")), 1);
        QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("prelungeste_trimitere"))->bodyText("expira_la"),
                 QStringLiteral("2027-01-20 09:10:00"));
        // The extension makes the list reload; a card is made current only after that, so that the
        // load does not disturb the selection.
        QVERIFY(TestWait::until([&] { return !l->isLoading(); }));
        // Enter on a card opens its results.
        l->list()->setFocus();
        l->list()->setCurrentIndex(l->list()->model()->index(0, 0));
        QTest::keyClick(l->list(), Qt::Key_Return);
        auto *results = waitTop<TesteRezultateScreen>(f);
        QVERIFY(results);
        // Row 0 of the view is the first entry of shown(), which leads to the launch whose title
        // the results page must carry.
        QCOMPARE(results->titlu(), l->index().all()[l->shown().first()].titluAfisat);
    }

    // The form is closed while its class request is unanswered. The late answer must find nobody
    // to deliver to, without a crash, a dialog or a reload of the list.
    void answersAfterClosingChangeNothing()
    {
        GuiFixture f;
        TesteLansareScreen *l = openLaunches(f);
        QVERIFY(l);
        auto held = std::make_unique<QObject>(); // the classes, sent once their screen closed
        // until() holds the reply back until the given object is destroyed, so resetting the
        // pointer is the signal to send it.
        f.server().on(kTeste, QStringLiteral("get_clase_lansare"), fake::Reply::ok(bj::array{}).until(held.get()));
        l->_creazaLansare();
        QVERIFY(waitTop<TesteLansareCreareScreen>(f));
        Router::instance()->pop();
        QVERIFY(waitTop<ChestionareScreen>(f));
        held.reset();
        // Waits until the late reply has really been taken; checks made earlier would pass just
        // because nothing had arrived yet.
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(!dialog(QStringLiteral("linkPdfDialog")));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_trimiteri")), 1);
    }
};

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TestTesteLansareTab)
#include "test_teste_lansare_tab.moc"
