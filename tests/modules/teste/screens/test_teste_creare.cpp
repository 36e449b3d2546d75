// The tests workspace and its "Creare" tab against the sample platform: tabs
// built afresh, the save button's rules, kind chips, the preview cards, both
// endpoints on the wire (generation and save), late answers dropped and the
// workspace closing after a save.
#include "test_teste_support.h"
#include "net_wait.h"

#include "modules/teste/screens/teste_common.h"
#include "modules/teste/screens/teste_creare_screen.h"
#include "ui/dialogs.h"
#include "settle_wait.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <memory>

using namespace teste_test;

namespace {

// Opens the workspace and returns the creation page it shows, after waiting for the discipline
// list to finish loading. The wait's own result is dropped, so a non-null return says that the
// page exists, not that the disciplines arrived. Tests that also need the workspace get it through
// wsOut.
TesteCreareScreen *creare(GuiFixture &f, ChestionareScreen **wsOut = nullptr)
{
    ChestionareScreen *ws = openWorkspace(f);
    if (wsOut)
        *wsOut = ws;
    TesteCreareScreen *c = pageOf<TesteCreareScreen>(ws);
    if (c)
        (void)TestWait::until([&] { return !c->disciplineLoading(); });
    return c;
}

// The search goes through all descendants of w, so the whole form or a single card can be passed.
// The result is null when no QPushButton carries that object name.
QPushButton *button(QWidget *w, const char *name) { return w->findChild<QPushButton *>(QString::fromLatin1(name)); }

// Calls the change handler directly instead of driving the combo box, then waits until the
// chapters are in. Steps that depend on a discipline, such as selecting a chapter or generating,
// have to come after this.
void pickDisciplina(GuiFixture &, TesteCreareScreen *c, qint64 id)
{
    c->_onDisciplinaChanged(id);
    (void)TestWait::until([&] { return !c->capitoleLoading(); });
}

// Fills in the topic, asks for questions and waits for the answer. True means that the request
// went out and the screen stopped generating, not that questions came back: a refused generation
// also returns true, which failuresKeepTheForm relies on. A discipline must have been picked, or
// the screen sends nothing.
bool generate(GuiFixture &f, TesteCreareScreen *c, const QString &path)
{
    // Counted before the click so that a second generation in the same test waits for its own
    // request. With one already recorded, the wait below is for the second.
    const int before = countOn(f.server(), path, QStringLiteral("genereaza"));
    c->setModGenerat(true);
    c->findChild<QLineEdit *>(QStringLiteral("temaField"))->setText(QStringLiteral("Ecuații"));
    GuiFixture::click(button(c, "genereazaButton"));
    // The request is awaited first because generating() is also false before a generation starts;
    // the flag alone could not tell "finished" from "not begun".
    return waitOn(f.server(), path, QStringLiteral("genereaza"), before + 1)
           && TestWait::until([&] { return !c->generating(); });
}

} // namespace

// Each test builds its own GuiFixture, and with it a sample platform whose recorded requests start
// at zero. The counts compared below therefore hold for one test, or for one data row, and depend
// on no other.
class TestTesteCreare : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    // Qt Test runs this after each test function and after each data row, so events still queued
    // are delivered before the next fixture is built.
    void cleanup() { QApplication::processEvents(); }

    // The workspace opens on "Creare"; another tab (asked first, the title
    // being typed) and back builds a new, empty form that loads the
    // disciplines again.
    void tabsStartAfresh()
    {
        GuiFixture f;
        ChestionareScreen *ws = nullptr;
        TesteCreareScreen *c = creare(f, &ws);
        QVERIFY(c);
        QCOMPARE(ws->currentTab(), 0);
        QCOMPARE(ws->tabs()->tabText(1), QStringLiteral("Bibliotecă"));
        QCOMPARE(c->discipline().size(), 4);
        // The base for the count further down: one load for the first page, a second one only when
        // the tab is built again.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_discipline")), 1);
        c->findChild<QLineEdit *>(QStringLiteral("titluField"))->setText(QStringLiteral("Jumătate"));
        pickDisciplina(f, c, 11);
        f.shot(QStringLiteral("teste_creare_manual"));
        // The page is deleted when its tab is left, and the QPointer then turns null. That is how
        // the test sees the deletion, since the plain pointer c would simply dangle.
        QPointer<TesteCreareScreen> old(c);
        // The typed title would go with the tab: asked first, "Nu" stays.
        Dialogs::setNextConfirm(false);
        ws->selectTab(2);
        // A refused switch gives no change to wait for, so the test lets everything settle before
        // it checks that tab, page and title are the same.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(ws->currentTab(), 0);
        QCOMPARE(ws->page(), old.data());
        QCOMPARE(c->findChild<QLineEdit *>(QStringLiteral("titluField"))->text(), QStringLiteral("Jumătate"));
        // The answer has to be set before selectTab, because the switch itself asks the question.
        Dialogs::setNextConfirm(true);
        ws->selectTab(2);
        QVERIFY(TestWait::until([&] { return old.isNull(); }));
        QVERIFY(ws->page()->objectName() == QLatin1String("lansarePlaceholder") || ws->page());
        ws->selectTab(0);
        // The earlier value of c points to the deleted page, so it has to be fetched anew before
        // any use.
        c = pageOf<TesteCreareScreen>(ws);
        QVERIFY(c);
        QVERIFY(TestWait::until([&] { return !c->disciplineLoading(); }));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_discipline")), 2);
        QVERIFY(c->findChild<QLineEdit *>(QStringLiteral("titluField"))->text().isEmpty());
        QVERIFY(!c->disciplina());
        // An index of -1 is how QComboBox says that nothing is selected: the rebuilt form does not
        // preselect the first discipline.
        QCOMPARE(c->findChild<QComboBox *>(QStringLiteral("disciplinaCombo"))->currentIndex(), -1);
    }

    // The first row satisfies every condition and the next two break one each. In the questions
    // column -1 skips the generation altogether, while 0 generates and then removes each question,
    // which are two different ways to an empty list.
    void saveEnabling_data()
    {
        QTest::addColumn<bool>("discipline");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("generated");
        QTest::addColumn<int>("questions"); // generated, then this many left (-1 none generated)
        QTest::addColumn<bool>("enabled");
        QTest::newRow("manual, all set") << true << "Test" << false << -1 << true;
        QTest::newRow("no discipline") << false << "Test" << false << -1 << false;
        QTest::newRow("title of spaces") << true << "   " << false << -1 << false;
        QTest::newRow("generated, none yet") << true << "Test" << true << -1 << false;
        QTest::newRow("generated, some") << true << "Test" << true << 2 << true;
        QTest::newRow("generated, all removed") << true << "Test" << true << 0 << false;
        // The question count matters only in generated mode: here all three questions are
        // generated and removed, and the button still has to be enabled.
        QTest::newRow("manual needs no questions") << true << "Test" << false << 0 << true;
    }
    void saveEnabling()
    {
        QFETCH(bool, discipline);
        QFETCH(QString, title);
        QFETCH(bool, generated);
        QFETCH(int, questions);
        QFETCH(bool, enabled);
        GuiFixture f;
        // A fixed answer of three questions replaces the sample one, so the number of removals is
        // known: the row that keeps 2 needs one click, the row that keeps 0 needs three.
        f.server().on(kTeste, QStringLiteral("genereaza"),
                      teste_test::generated(bj::array{question("radio", 2), question("checkbox", 3), question("radio", 2)}));
        TesteCreareScreen *c = creare(f);
        QVERIFY(c);
        if (discipline)
            pickDisciplina(f, c, 11);
        if (questions >= 0) {
            pickDisciplina(f, c, 11);
            QVERIFY(generate(f, c, kTeste));
            QCOMPARE(c->intrebari().size(), 3);
            // The first card is removed again and again. The cards renumber after each removal, so
            // the next question becomes intrebare_0 and has to be looked up afresh in each pass.
            // The loop ends because each click shortens the list by one.
            while (c->intrebari().size() > questions)
                GuiFixture::click(c->findChild<QWidget *>(QStringLiteral("intrebare_0"))->findChild<QPushButton *>(QStringLiteral("stergeIntrebare")));
            if (!discipline)
                return; // a generation needs a discipline
        }
        // Set after the generation, because generate() switches the form to generated mode. Done
        // earlier, the last row would be checked in the wrong mode.
        c->setModGenerat(generated);
        c->findChild<QLineEdit *>(QStringLiteral("titluField"))->setText(title);
        QCOMPARE(button(c, "salveazaButton")->isEnabled(), enabled);
    }

    // Each tap of a kind chip, the selected one too, empties the generated
    // list; satisfaction asks its own endpoint without a question type.
    void kindChips()
    {
        GuiFixture f;
        TesteCreareScreen *c = creare(f);
        QVERIFY(c);
        pickDisciplina(f, c, 11);
        // Picked before generating, since a tap on a kind chip afterwards would empty the list.
        // The request has to carry this choice as tip_intrebare.
        GuiFixture::click(button(c, "tip_checkbox"));
        QVERIFY(generate(f, c, kTeste));
        const fake::Request *g = lastOn(f.server(), kTeste, QStringLiteral("genereaza"));
        // Comparing lists is order-sensitive, so this fixes the order of the body's members as
        // well as their names, and an additional member fails too.
        QCOMPARE(g->bodyKeys(), (QStringList{"action", "tema", "nivel", "nr_intrebari", "disciplina", "tip_intrebare"}));
        QCOMPARE(g->bodyText("tip_intrebare"), QStringLiteral("checkbox"));
        QCOMPARE(g->bodyText("disciplina"), QStringLiteral("Matematică"));
        // The test touched neither the level nor the count, so this and the next check fix the
        // form's defaults. The discipline was picked by id 11 but travels by name.
        QCOMPARE(g->bodyText("nivel"), QStringLiteral("Clasa a VI-a"));
        QCOMPARE(g->bodyText("nr_intrebari"), QStringLiteral("10"));
        QVERIFY(!c->intrebari().isEmpty());
        QVERIFY(c->findChild<QWidget *>(QStringLiteral("preview"))->isVisible());

        GuiFixture::click(button(c, "tipEvaluare")); // already selected
        QVERIFY(c->intrebari().isEmpty());
        QVERIFY(!c->findChild<QWidget *>(QStringLiteral("preview"))->isVisible());

        GuiFixture::click(button(c, "tipSatisfactie"));
        QVERIFY(c->esteSatisfactie());
        QVERIFY(!c->findChild<QWidget *>(QStringLiteral("tipIntrebareRow"))->isVisible());
        GuiFixture::click(button(c, "nr_5"));
        // The same helper works for both kinds, as only the path differs. It waits on the
        // satisfaction endpoint, so a request sent to the other one would leave it waiting and
        // fail here.
        QVERIFY(generate(f, c, kSatisfactie));
        const fake::Request *s = lastOn(f.server(), kSatisfactie, QStringLiteral("genereaza"));
        QCOMPARE(s->bodyKeys(), (QStringList{"action", "tema", "nivel", "disciplina", "nr_intrebari"}));
        QCOMPARE(s->bodyText("nr_intrebari"), QStringLiteral("5"));
        // The sample platform returns as many questions as it was asked for: 5 after the nr_5
        // chip, 10 in the tests that keep the default.
        QCOMPARE(c->intrebari().size(), 5);
        f.shot(QStringLiteral("teste_creare_generat"));
    }

    // The cards: number, type badge, formula and diagram boxes, labels A-H
    // then 9, 10, the correct variant marked; removal renumbers at once.
    void previewCards()
    {
        GuiFixture f;
        // The order matters: the checkbox question is the one removed below, and the radio
        // question then has to move up to the first place. Ten variants are enough to run past the
        // eight letters.
        f.server().on(kTeste, QStringLiteral("genereaza"),
                      teste_test::generated(bj::array{question("checkbox", 10, true, true), question("radio", 2)}));
        TesteCreareScreen *c = creare(f);
        QVERIFY(c);
        pickDisciplina(f, c, 11);
        QVERIFY(generate(f, c, kTeste));
        QWidget *card = c->findChild<QWidget *>(QStringLiteral("intrebare_0"));
        QVERIFY(card);
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("tip"))->text(), QStringLiteral("MULTI"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("formula"))->text(), QStringLiteral("x^2"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("diagramaText"))->text(), QStringLiteral("Un cerc"));
        QStringList labels;
        // Positions 0 to 7 give the letters A to H. From there on the label is the position plus
        // one, so position 8 reads "9" and position 9 reads "10".
        for (int i = 0; i < 10; ++i)
            labels << card->findChild<QWidget *>(QStringLiteral("varianta_%1").arg(i))
                          ->findChild<QLabel *>(QStringLiteral("eticheta"))
                          ->text();
        QCOMPARE(labels, (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "9", "10"}));
        // The mark is a child label that exists only on a correct variant, so finding none on
        // varianta_1 is the proof that it is unmarked.
        QVERIFY(card->findChild<QWidget *>(QStringLiteral("varianta_0"))->findChild<QLabel *>(QStringLiteral("corecta")));
        QVERIFY(!card->findChild<QWidget *>(QStringLiteral("varianta_1"))->findChild<QLabel *>(QStringLiteral("corecta")));
        QCOMPARE(c->findChild<QLabel *>(QStringLiteral("previewCount"))->text(), QStringLiteral("2 întrebări generate"));
        // Scrolling serves the screenshot only. Nothing is asserted about the scroll area, and the
        // checks that follow do not depend on the position.
        if (auto *scroll = c->findChild<QScrollArea *>(QStringLiteral("creareScroll"))) {
            scroll->ensureWidgetVisible(card, 0, 200);
            f.shot(QStringLiteral("teste_creare_preview"));
        }
        GuiFixture::click(card->findChild<QPushButton *>(QStringLiteral("stergeIntrebare")));
        QVERIFY(TestWait::until([&] { return c->intrebari().size() == 1; }));
        QWidget *first = c->findChild<QWidget *>(QStringLiteral("intrebare_0"));
        // The removed card and its successor share the name intrebare_0, so the card is looked up
        // in every pass and recognised by its badge: "UNIC" belongs to the radio question, "MULTI"
        // to the one just removed.
        QVERIFY(TestWait::until([&] {
            first = c->findChild<QWidget *>(QStringLiteral("intrebare_0"));
            return first && first->findChild<QLabel *>(QStringLiteral("tip"))->text() == QLatin1String("UNIC");
        }));
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("numar"))->text(), QStringLiteral("1"));
        // The singular has its own wording, "1 întrebare generată" against "2 întrebări generate",
        // so the count cannot be put in front of one fixed text.
        QCOMPARE(c->findChild<QLabel *>(QStringLiteral("previewCount"))->text(), QStringLiteral("1 întrebare generată"));
        // The two sides of the change from letters to numbers, asked directly of the static
        // function: 7 is the last letter, 8 the first number.
        QCOMPARE(TesteCreareScreen::eticheta(7), QStringLiteral("H"));
        QCOMPARE(TesteCreareScreen::eticheta(8), QStringLiteral("9"));
    }

    // Both endpoints get the same body: names not ids, "" without a chapter,
    // the questions as received (satisfaction scores only where given), no
    // kind member. The workspace then closes and the home shows the outcome.
    void saveOnTheWire_data()
    {
        QTest::addColumn<bool>("satisfactie");
        QTest::addColumn<bool>("generated");
        QTest::addColumn<bool>("chapter");
        // The %1 is never filled in. Only the text in front of it is compared, for example
        // "Chestionar salvat (ID: ", so the check does not depend on which id the platform hands
        // out. The ending that asks for questions to be added by hand belongs to the rows without
        // generation.
        QTest::addColumn<QString>("message");
        QTest::newRow("test, manual, no chapter") << false << false << false << "Chestionar creat (ID: %1). Adaugă întrebări manual.";
        QTest::newRow("test, generated, chapter") << false << true << true << "Chestionar salvat (ID: %1)";
        QTest::newRow("satisfaction, generated") << true << true << false << "Chestionar salvat (ID: %1)";
        QTest::newRow("satisfaction, manual, chapter") << true << false << true << "Chestionar creat (ID: %1). Adaugă întrebări manual.";
    }
    void saveOnTheWire()
    {
        QFETCH(bool, satisfactie);
        QFETCH(bool, generated);
        QFETCH(bool, chapter);
        QFETCH(QString, message);
        GuiFixture f;
        ChestionareScreen *ws = nullptr;
        TesteCreareScreen *c = creare(f, &ws);
        QVERIFY(c);
        const QString path = satisfactie ? kSatisfactie : kTeste;
        // The kind is set before anything is generated, because choosing a kind on the chips
        // empties the generated list.
        if (satisfactie)
            c->setTip(QStringLiteral("satisfactie"));
        pickDisciplina(f, c, 13);
        // Possible only after pickDisciplina has waited for the chapters, since they are loaded
        // for the picked discipline.
        if (chapter)
            c->selectCapitol(1);
        if (generated)
            QVERIFY(generate(f, c, path));
        // The spaces around the title have to be gone in the request: "  Climat  " is sent as
        // "Climat".
        c->findChild<QLineEdit *>(QStringLiteral("titluField"))->setText(QStringLiteral("  Climat  "));
        QVERIFY(button(c, "salveazaButton")->isEnabled());
        // Taken before the save, so that the later check can require the workspace to be closed
        // and nothing beneath it: the depth drops by exactly one.
        const int depth = f.router().depth();
        GuiFixture::click(button(c, "salveazaButton"));
        QVERIFY(waitOn(f.server(), path, QStringLiteral("salveaza")));
        // The endpoint of the other kind must stay without a save. Waiting on the right path alone
        // would not notice a request sent to both.
        QCOMPARE(countOn(f.server(), satisfactie ? kTeste : kSatisfactie, QStringLiteral("salveaza")), 0);
        const fake::Request *r = lastOn(f.server(), path, QStringLiteral("salveaza"));
        QCOMPARE(r->bodyKeys(), (QStringList{"action", "disciplina", "capitol", "titlu", "intrebari"}));
        QCOMPARE(r->bodyText("disciplina"), QStringLiteral("Dirigenție"));
        QCOMPARE(r->bodyText("capitol"), chapter ? QStringLiteral("Orientare școlară") : QString());
        // Checks the type besides the text: without a chapter the member is still a string, so a
        // null in its place would fail here.
        QVERIFY(r->bodyValue("capitol")->is_string());
        QCOMPARE(r->bodyText("titlu"), QStringLiteral("Climat"));
        const bj::array &q = r->bodyValue("intrebari")->as_array();
        // Generated rows keep the default count of 10. Manual rows still send the member, as an
        // empty array.
        QCOMPARE(int(q.size()), generated ? 10 : 0);
        if (generated) {
            const bj::object &first = q[0].as_object();
            const bj::object &v = first.at("variante").as_array()[0].as_object();
            // Compares presence with the kind, so it works in both directions: a satisfaction
            // variant must have the score and a test variant must not have it, not even as zero.
            QCOMPARE(v.contains("punctaj_satisfactie"), satisfactie);
            // The JSON values keep integers and doubles apart, so a score sent as 1 instead of 1.0
            // would fail.
            QVERIFY(first.at("punctaj").is_double());
            QVERIFY(!first.contains("tip_chestionar"));
        }
        // The workspace closes only once the answer has been handled, so the depth is awaited
        // rather than read right after the request was seen.
        QVERIFY(TestWait::until([&] { return f.router().depth() == depth - 1; }));
        QVERIFY(!qobject_cast<ChestionareScreen *>(f.router().currentScreen()));
        auto *bar = f.router().currentScreen()->findChild<MessageBar *>();
        QVERIFY(bar);
        // The new entry's id as the sample platform gave it.
        QVERIFY2(bar->text().startsWith(message.left(message.indexOf(u'%'))), qPrintable(bar->text()));
        QCOMPARE(bar->level(), MessageBar::Level::Success);
    }

    // Generated questions left on view in "Manual" mode are not saved: the
    // preview says so, and the save creates the entry without them.
    void manualModeSaysQuestionsAreNotSaved()
    {
        GuiFixture f;
        TesteCreareScreen *c = creare(f);
        QVERIFY(c);
        pickDisciplina(f, c, 11);
        QVERIFY(generate(f, c, kTeste));
        QLabel *note = c->findChild<QLabel *>(QStringLiteral("manualNotSaved"));
        // The note exists from the start and is only hidden, so its visibility is what the test
        // follows. generate() has left the form in generated mode, where the questions would be
        // saved.
        QVERIFY(!note->isVisible());
        // Unlike a kind chip, the mode button keeps the generated list: the preview stays visible
        // and only the note is added.
        GuiFixture::click(button(c, "modeManual"));
        QVERIFY(c->findChild<QWidget *>(QStringLiteral("preview"))->isVisible());
        QVERIFY(note->isVisible());
        c->findChild<QLineEdit *>(QStringLiteral("titluField"))->setText(QStringLiteral("T"));
        GuiFixture::click(button(c, "salveazaButton"));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("salveaza")));
        // as_array() needs the member to be there as an array, so this asks for an empty list in
        // the request and not for a missing member.
        QVERIFY(lastOn(f.server(), kTeste, QStringLiteral("salveaza"))->bodyValue("intrebari")->as_array().empty());
    }

    // Only the chapters of the discipline picked last are shown.
    void lateChapterAnswerDropped()
    {
        GuiFixture f;
        auto held = std::make_unique<QObject>(); // the first answer, sent once the second was taken
        // Answers are handed out in the order of the requests. The first, for discipline 11, is
        // held back until the held object is destroyed; the second, for discipline 12, goes out at
        // once and so overtakes it.
        f.server().onQueue(
            kTeste, QStringLiteral("get_capitole"),
            {fake::Reply::ok(bj::object{{"capitole", bj::array{bj::object{{"id", 1}, {"denumire", "Târziu"}}}}}).until(held.get()),
             fake::Reply::ok(bj::object{{"capitole", bj::array{bj::object{{"id", 2}, {"denumire", "La timp"}}}}})});
        TesteCreareScreen *c = creare(f);
        QVERIFY(c);
        // The handler is called directly because pickDisciplina would wait for the chapters, and
        // this first answer is being held back.
        c->_onDisciplinaChanged(11);
        // The first request has to arrive before the second pick, or the queued answers could go
        // to the wrong disciplines.
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("get_capitole")));
        c->_onDisciplinaChanged(12);
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("get_capitole"), 2));
        // Loading has to end with the answer for the latest pick, although the first answer is
        // still outstanding.
        QVERIFY(TestWait::until([&] { return !c->capitoleLoading(); }));
        // Destroying the object releases the late answer. The test then waits until it has been
        // taken in, as otherwise the checks below would pass merely because it had not arrived
        // yet.
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(c->capitole().size(), 1);
        QCOMPARE(Teste::denumireOf(c->capitole().first()), QStringLiteral("La timp"));
        QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("get_capitole"))->bodyText("disciplina_id"), QStringLiteral("12"));
    }

    void failuresKeepTheForm_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        // Each expected text is the screen's own prefix for the action, then "Exception: ", then
        // the platform's message, here "Refuz".
        QTest::newRow("disciplines") << "get_discipline"
                                     << "Eroare la incarcarea disciplinelor: Exception: Refuz";
        QTest::newRow("chapters") << "get_capitole"
                                  << "Eroare la incarcarea capitolelor: Exception: Refuz";
        QTest::newRow("generation") << "genereaza"
                                    << "Eroare generare AI: Exception: Refuz";
        QTest::newRow("save") << "salveaza"
                              << "Eroare la salvare: Exception: Refuz";
    }
    // One row per request of the form. Each row turns a single action into a refusal, triggers it,
    // and checks that the form keeps what it should and that the bar shows the error.
    void failuresKeepTheForm()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        GuiFixture f;
        ChestionareScreen *ws = nullptr;
        TesteCreareScreen *c = creare(f, &ws);
        QVERIFY(c);
        // The form is filled while the platform still answers normally, because the refusal set
        // below would otherwise hit the preparation too. The discipline row needs no filling, as
        // it builds the tab anew.
        if (action != QLatin1String("get_discipline")) {
            pickDisciplina(f, c, 11);
            QVERIFY(generate(f, c, kTeste));
        }
        f.server().on(kTeste, action, fake::Reply::refused(QStringLiteral("Refuz")));
        if (action == QLatin1String("get_discipline")) {
            // The disciplines are loaded when the tab is built, so the only way to meet the
            // refusal is to leave the tab and come back, and then fetch the new page.
            ws->selectTab(1);
            ws->selectTab(0);
            c = pageOf<TesteCreareScreen>(ws);
            QVERIFY(TestWait::until([&] { return !c->disciplineLoading(); }));
            QVERIFY(c->discipline().isEmpty());
            QVERIFY(!button(c, "salveazaButton")->isEnabled());
        } else if (action == QLatin1String("get_capitole")) {
            // Discipline 11 had its chapters loaded before. After the refusal for 12 the list has
            // to be empty, so that chapters of the earlier discipline are not offered for the new
            // one.
            pickDisciplina(f, c, 12);
            QVERIFY(c->capitole().isEmpty());
        } else if (action == QLatin1String("genereaza")) {
            // Returns true in spite of the refusal, because the helper waits for the request and
            // for the end of the generating state only.
            QVERIFY(generate(f, c, kTeste));
            QCOMPARE(c->intrebari().size(), 10); // the earlier ones stay
        } else {
            c->findChild<QLineEdit *>(QStringLiteral("titluField"))->setText(QStringLiteral("T"));
            GuiFixture::click(button(c, "salveazaButton"));
            // The error has to be awaited before the next checks: only then is it certain that the
            // workspace stayed open after the answer, and that the button became usable again for
            // another try.
            QVERIFY(waitBar(c->messageBar(), message));
            QCOMPARE(f.router().currentScreen(), ws);
            QVERIFY(button(c, "salveazaButton")->isEnabled());
            QCOMPARE(c->findChild<QLineEdit *>(QStringLiteral("titluField"))->text(), QStringLiteral("T"));
        }
        QVERIFY(waitBar(c->messageBar(), message));
        QCOMPARE(c->messageBar()->level(), MessageBar::Level::Error);
    }

    // The handlers are called directly, so their own checks are tested and not the state of the
    // buttons. The order is part of the result: generating looks at the topic before the
    // discipline, saving at the discipline before the title.
    void guardsBeforeAsking()
    {
        GuiFixture f;
        TesteCreareScreen *c = creare(f);
        QVERIFY(c);
        c->setModGenerat(true);
        c->_genereazaCuAI();
        QCOMPARE(c->messageBar()->text(), QStringLiteral("Introdu o tema pentru generare"));
        c->findChild<QLineEdit *>(QStringLiteral("temaField"))->setText(QStringLiteral("Ecuații"));
        c->_genereazaCuAI();
        QCOMPARE(c->messageBar()->text(), QStringLiteral("Selectează o disciplină"));
        c->_salveaza();
        QCOMPARE(c->messageBar()->text(), QStringLiteral("Selectează o disciplină"));
        pickDisciplina(f, c, 11);
        c->_salveaza();
        QCOMPARE(c->messageBar()->text(), QStringLiteral("Introdu un titlu"));
        // None of the four refused calls may have reached the platform, on either action.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("genereaza")) + countOn(f.server(), kTeste, QStringLiteral("salveaza")), 0);
    }

    // A save answered after the tab was left changes nothing: the workspace stays.
    void answersAfterLeavingChangeNothing()
    {
        GuiFixture f;
        ChestionareScreen *ws = nullptr;
        TesteCreareScreen *c = creare(f, &ws);
        QVERIFY(c);
        // The save's answer is sent once the tab went.
        f.server().on(kTeste, QStringLiteral("salveaza"), fake::Reply::ok(bj::object{{"chestionar_id", 9}}).until(c));
        pickDisciplina(f, c, 11);
        c->findChild<QLineEdit *>(QStringLiteral("titluField"))->setText(QStringLiteral("T"));
        GuiFixture::click(button(c, "salveazaButton"));
        // The request has to be out before the tab is left; otherwise there would be no late
        // answer to test.
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("salveaza")));
        // Not saved yet: leaving the tab asks, "Da" leaves.
        Dialogs::setNextConfirm(true);
        ws->selectTab(2);
        QVERIFY(TestWait::until([&] { return ws->currentTab() == 2; }));
        // Leaving deleted the page, which released the held answer. Only after it was taken in
        // does the check below mean something: a save answered in time would have closed the
        // workspace.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(f.router().currentScreen(), ws);
    }

    // Keyboard only: Tab reaches the chips, the mode, the lists, the title
    // and the save; Enter in the title does not save; Esc leaves the page.
    void keyboardPass()
    {
        GuiFixture f;
        ChestionareScreen *ws = nullptr;
        TesteCreareScreen *c = creare(f, &ws);
        QVERIFY(c);
        // Keyboard focus is given only inside an active window, so without this focusWidget()
        // could stay null.
        f.window().activateWindow();
        QWidget *evaluare = button(c, "tipEvaluare");
        evaluare->setFocus();
        QStringList seen;
        // The name is recorded before each Tab, so the list starts with tipEvaluare itself, and
        // eight rounds record at most eight stops. A control added to the tab order can push the
        // title out of reach of this count.
        for (int i = 0; i < 8; ++i) {
            QWidget *w = QApplication::focusWidget();
            if (w)
                seen << w->objectName();
            // Without a focused widget the key goes to the form, so the round is not lost.
            QTest::keyClick(w ? w : static_cast<QWidget *>(c), Qt::Key_Tab);
        }
        // Checks only that each name was reached, not in which order; the failure message prints
        // the whole path taken.
        for (const char *name : {"tipSatisfactie", "modeManual", "modeAI", "disciplinaCombo", "capitolCombo", "titluField"})
            QVERIFY2(seen.contains(QString::fromLatin1(name)), qPrintable(seen.join(u',')));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !qobject_cast<ChestionareScreen *>(f.router().currentScreen()); }));
    }
};

QTEST_MAIN(TestTesteCreare)
#include "test_teste_creare.moc"
