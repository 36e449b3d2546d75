// The disciplines and chapters of the tests bank against the sample
// platform: the load one discipline after another (stopping at a failure),
// fold flags across reloads, the four name dialogs (blank or unchanged names
// send nothing), deletions only after yes and the server's refusal shown.
#include "test_teste_support.h"
#include "net_wait.h"

#include "modules/teste/screens/teste_discipline_screen.h"
#include "ui/dialogs.h"
#include "ui/widgets/velatro_app_bar.h"
#include "settle_wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace teste_test;

namespace {

// Goes the way a user does: workspace, app bar action, then the page on top, waiting until its
// load has ended. Null means that the workspace or the page did not appear. The creation tab and
// this page have each asked for the disciplines by then, so the first reload in a test is the
// third get_discipline.
TesteDisciplineScreen *openPage(GuiFixture &f)
{
    ChestionareScreen *ws = openWorkspace(f);
    if (!ws)
        return nullptr;
    GuiFixture::click(ws->findChild<QToolButton *>(QStringLiteral("disciplineAction")));
    TesteDisciplineScreen *s = waitTop<TesteDisciplineScreen>(f);
    if (s)
        (void)TestWait::until([&] { return !s->isLoading(); });
    return s;
}

// Cards are named by their position, not by the discipline's id. The tests look them up again
// after a change instead of keeping the pointer, since a rebuilt list has new cards.
QWidget *cardAt(TesteDisciplineScreen *s, int i)
{
    return s->findChild<QWidget *>(QStringLiteral("disciplina_%1").arg(i));
}

QString labelIn(QWidget *w, const char *name)
{
    auto *l = w ? w->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// Finds a menu entry by object name, so the tests can trigger it without opening the menu. The
// card must exist and have its menu, as both are used without a check; an unknown name gives null.
QAction *menuAction(QWidget *card, const char *name)
{
    for (QAction *a : card->findChild<QToolButton *>(QStringLiteral("disciplinaMenu"))->menu()->actions()) {
        if (a->objectName() == QLatin1String(name))
            return a;
    }
    return nullptr;
}

// Types into the open name dialog and confirms it.
bool answerName(const QString &dialogName, const QString &text)
{
    // Dialogs are found by name, so a different one on screen does not count. If it never appears
    // the helper returns false, and the calling test fails at its QVERIFY.
    QDialog *d = waitDialog(dialogName);
    if (!d)
        return false;
    auto *field = d->findChild<QLineEdit *>(QStringLiteral("denumireField"));
    // Replaces the whole content, so in a rename dialog nothing of the prefilled name is left.
    field->setText(text);
    GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dialogOk")));
    return true;
}

// Adds up the requests of the six actions that alter the bank. Zero means that nothing was
// written; list and chapter loads are not counted.
int changes(fake::Server &s)
{
    int n = 0;
    for (const char *a : {"add_disciplina", "update_disciplina", "delete_disciplina", "add_capitol", "update_capitol", "delete_capitol"})
        n += countOn(s, kTeste, QString::fromLatin1(a));
    return n;
}

// loads is the total since the server's record began, not the number of new ones. Both conditions
// are needed: the request is counted while the chapters are still being fetched, and isLoading()
// is also false before the reload starts.
bool reloaded(GuiFixture &f, TesteDisciplineScreen *s, int loads)
{
    return TestWait::until([&] {
        return countOn(f.server(), kTeste, QStringLiteral("get_discipline")) >= loads && !s->isLoading();
    });
}

} // namespace

// Every test has its own fixture, so a discipline renamed or deleted in one is back in its
// original state in the next.
class TestTesteDiscipline : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    void cleanup() { QApplication::processEvents(); }

    // One chapters request per discipline, in the list's order, after the list.
    void loadsDisciplineAfterDiscipline()
    {
        GuiFixture f;
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        QCOMPARE(s->findChild<VelatroAppBar *>()->title(), QStringLiteral("Discipline & Capitole"));
        // Each entry is the action, a colon and the discipline's id. The list request has no id
        // and so appears as "get_discipline:", which lets one comparison cover both the order and
        // the ids.
        QStringList order;
        for (const fake::Request &r : f.server().requests()) {
            if (r.path == kTeste && (r.action() == QLatin1String("get_discipline") || r.action() == QLatin1String("get_capitole")))
                order << r.action() + u':' + r.bodyText("disciplina_id");
        }
        // The workspace's creation tab asked for the disciplines first.
        QCOMPARE(order.mid(1),
                 (QStringList{"get_discipline:", "get_capitole:11", "get_capitole:12", "get_capitole:13", "get_capitole:14"}));
        QCOMPARE(labelIn(cardAt(s, 0), "denumire"), QStringLiteral("Matematică"));
        QCOMPARE(labelIn(cardAt(s, 0), "nrCapitole"), QStringLiteral("3 capitole"));
        // The singular applies to exactly one chapter: "1 capitol", but "3 capitole" and "0
        // capitole".
        QCOMPARE(labelIn(cardAt(s, 1), "nrCapitole"), QStringLiteral("1 capitol"));
        QCOMPARE(labelIn(cardAt(s, 3), "nrCapitole"), QStringLiteral("0 capitole"));
        // One discipline with chapters and one without, so that both forms of the unfolded card
        // are covered. The flags go by id, 11 and 14, while the cards go by position, 0 and 3.
        s->setExpanded(11, true);
        s->setExpanded(14, true);
        // Waits for the unfolded content and looks the card up again in each pass, because the
        // earlier card may have been replaced.
        QVERIFY(TestWait::until([&] {
            return cardAt(s, 3) && cardAt(s, 3)->findChild<QLabel *>(QStringLiteral("niciunCapitol"));
        }));
        QVERIFY(cardAt(s, 3)->findChild<QPushButton *>(QStringLiteral("addCapitolRow")));
        // Chapter rows also count from zero within their card, so capitol_1 is the second chapter.
        QCOMPARE(labelIn(cardAt(s, 0)->findChild<QWidget *>(QStringLiteral("capitol_1")), "denumire"),
                 QStringLiteral("Ecuații de gradul I"));
        f.shot(QStringLiteral("teste_discipline"));
    }

    // A failed chapter list stops the load; what came before it stays.
    void loadStopsAtTheFirstFailure()
    {
        GuiFixture f;
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        // Empties the record, so the counts below start at zero and the reload is number 1 here,
        // not number 3 as in the other tests.
        f.server().clearRequests();
        // Two answers for four disciplines: the first succeeds, the second is refused. The load
        // must not ask for the remaining two.
        f.server().onQueue(kTeste, QStringLiteral("get_capitole"),
                           {fake::Reply::ok(bj::object{{"capitole", bj::array{bj::object{{"id", "7"}, {"denumire", "Unu"}}}}}),
                            fake::Reply::refused(QStringLiteral("Capitolele nu se pot citi"))});
        s->_load();
        QVERIFY(reloaded(f, s, 1));
        QVERIFY(TestWait::until([&] { return !s->isLoading(); }));
        // One success plus the refusal makes 2. A load that carried on past the failure would
        // reach 4.
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_capitole")), 2);
        // The list itself was read before the failure, so all four disciplines stay, while
        // chapters are present for the first one only.
        QCOMPARE(s->discipline().size(), 4);
        QCOMPARE(s->capitole().size(), 1);
        QCOMPARE(Teste::idOf(s->capitole().value(11).first()), qint64(7)); // a text id read as a number
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Eroare: Exception: Capitolele nu se pot citi"));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
    }

    // Unfolded before a change, unfolded after the reload, with the new chapter.
    void foldFlagsSurviveReloads()
    {
        GuiFixture f;
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        // Folded is the starting state, so the later checks can only pass through the click on the
        // heading.
        QVERIFY(!s->isExpanded(12));
        GuiFixture::click(cardAt(s, 1)->findChild<QPushButton *>(QStringLiteral("heading")));
        QVERIFY(s->isExpanded(12));
        // The flag changes at once, the card's arrow follows it, so the arrow is awaited before
        // the menu of the current card is used.
        QVERIFY(TestWait::until([&] { return cardAt(s, 1) && labelIn(cardAt(s, 1), "arrow") == QStringLiteral("▲"); }));
        menuAction(cardAt(s, 1), "addCapitol")->trigger();
        QDialog *d = waitDialog(QStringLiteral("addCapitolDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Capitol nou - Fizică"));
        QVERIFY(answerName(QStringLiteral("addCapitolDialog"), QStringLiteral("  Optică ")));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("add_capitol")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("add_capitol"));
        QCOMPARE(r->bodyText("disciplina_id"), QStringLiteral("12"));
        // The typed "  Optică " is sent without its surrounding spaces.
        QCOMPARE(r->bodyText("denumire"), QStringLiteral("Optică"));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Capitol adaugat")));
        // The third list load: the creation tab, the opening of this page, and the reload after
        // the new chapter.
        QVERIFY(reloaded(f, s, 3));
        // The flag belongs to the discipline's id and not to its card, so it holds although the
        // list was loaded anew.
        QVERIFY(s->isExpanded(12));
        QVERIFY(TestWait::until([&] { return labelIn(cardAt(s, 1), "nrCapitole") == QLatin1String("2 capitole"); }));
        QCOMPARE(labelIn(cardAt(s, 1)->findChild<QWidget *>(QStringLiteral("capitol_1")), "denumire"), QStringLiteral("Optică"));
    }

    // Blank names and unchanged names send nothing and show nothing.
    void namesThatSendNothing_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("text");
        QTest::newRow("new discipline, spaces") << "addDisciplinaDialog"
                                                << "   ";
        QTest::newRow("new chapter, empty") << "addCapitolDialog"
                                            << "";
        // The spaces are removed before the comparison, so " Matematică  " counts as the name the
        // discipline already has.
        QTest::newRow("rename discipline, unchanged") << "editDisciplinaDialog"
                                                      << " Matematică  ";
        QTest::newRow("rename discipline, blank") << "editDisciplinaDialog"
                                                  << " ";
        QTest::newRow("rename chapter, unchanged") << "editCapitolDialog"
                                                   << "Fracții";
    }
    void namesThatSendNothing()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, text);
        GuiFixture f;
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        // The first discipline is id 11 in the sample data, "Matematică", which the unchanged row
        // has to match. For the same reason the chapter row edits the first chapter of 11,
        // "Fracții".
        const json::object mate = s->discipline().first();
        if (dialog == QLatin1String("addDisciplinaDialog"))
            GuiFixture::click(s->addButton());
        else if (dialog == QLatin1String("addCapitolDialog"))
            s->_addCapitol(mate);
        else if (dialog == QLatin1String("editDisciplinaDialog"))
            s->_editDisciplina(mate);
        else
            s->_editCapitol(s->capitole().value(11).first());
        QVERIFY(answerName(dialog, text));
        // That something is not sent cannot be awaited, so the test lets all work settle and
        // counts afterwards.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(changes(f.server()), 0);
        QVERIFY(s->messageBar()->text().isEmpty());
    }

    void renamesSendIdAndName()
    {
        GuiFixture f;
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        menuAction(cardAt(s, 0), "edit")->trigger();
        QDialog *d = waitDialog(QStringLiteral("editDisciplinaDialog"));
        QVERIFY(d);
        // The dialog opens with the current name, so a small correction does not mean typing it
        // again.
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("denumireField"))->text(), QStringLiteral("Matematică"));
        QVERIFY(answerName(QStringLiteral("editDisciplinaDialog"), QStringLiteral("Matematică aplicată")));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("update_disciplina")));
        const fake::Request *r = lastOn(f.server(), kTeste, QStringLiteral("update_disciplina"));
        // Id and new name are all that is sent besides the action.
        QCOMPARE(r->bodyKeys(), (QStringList{"action", "disciplina_id", "denumire"}));
        QCOMPARE(r->bodyText("disciplina_id"), QStringLiteral("11"));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Disciplina actualizata")));
        QVERIFY(reloaded(f, s, 3));
        QCOMPARE(labelIn(cardAt(s, 0), "denumire"), QStringLiteral("Matematică aplicată"));

        // Read after the reload, from the current lists. value() gives an empty list for an
        // unknown discipline and first() needs an element, so this relies on discipline 12 having
        // a chapter. The request must carry that chapter's own id, 111, not the discipline's.
        s->_editCapitol(s->capitole().value(12).first());
        QVERIFY(answerName(QStringLiteral("editCapitolDialog"), QStringLiteral("Cinematică")));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("update_capitol")));
        QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("update_capitol"))->bodyText("capitol_id"), QStringLiteral("111"));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Capitol actualizat")));
    }

    // Deleting asks first; only yes sends; the server's refusal shows red
    // and the list stays as it was.
    void deletions_data()
    {
        QTest::addColumn<bool>("discipline");
        QTest::addColumn<qint64>("id");
        // An empty outcome does double duty: the question is answered with no, and no request may
        // follow. Any other text is both a yes and the message expected in the bar.
        QTest::addColumn<QString>("outcome"); // "" nothing sent
        QTest::addColumn<bool>("refused");
        QTest::newRow("discipline, no") << true << qint64(14) << "" << false;
        QTest::newRow("discipline, empty, yes") << true << qint64(14) << "Disciplina ștearsă" << false;
        QTest::newRow("discipline with questionnaires")
            << true << qint64(11) << "Exception: Disciplina are chestionare asociate și nu poate fi ștearsă." << true;
        QTest::newRow("chapter, no") << false << qint64(122) << "" << false;
        QTest::newRow("chapter with questionnaires")
            << false << qint64(122) << "Exception: Capitolul are chestionare asociate și nu poate fi șters." << true;
    }
    void deletions()
    {
        QFETCH(bool, discipline);
        QFETCH(qint64, id);
        QFETCH(QString, outcome);
        QFETCH(bool, refused);
        GuiFixture f;
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        const QString action = discipline ? QStringLiteral("delete_disciplina") : QStringLiteral("delete_capitol");
        // Has to be set before the delete call, which is where the question is asked.
        Dialogs::setNextConfirm(!outcome.isEmpty());
        if (discipline) {
            // The delete methods take the whole object, so the one with the row's id is searched
            // for in the loaded list.
            for (const json::object &d : s->discipline()) {
                if (Teste::idOf(d) == id)
                    s->_deleteDisciplina(d);
            }
        } else {
            // The chapter rows use id 122, which belongs to discipline 13, so only that list is
            // searched.
            for (const json::object &c : s->capitole().value(13)) {
                if (Teste::idOf(c) == id)
                    s->_deleteCapitol(c);
            }
        }
        if (outcome.isEmpty()) {
            QVERIFY(TestWait::settled(f));
            QCOMPARE(changes(f.server()), 0);
            return;
        }
        QVERIFY(waitOn(f.server(), kTeste, action));
        // The id travels under a different member name for each kind, disciplina_id or capitol_id.
        QCOMPARE(lastOn(f.server(), kTeste, action)->bodyText(discipline ? "disciplina_id" : "capitol_id"), QString::number(id));
        QVERIFY(waitBar(s->messageBar(), outcome));
        QCOMPARE(s->messageBar()->level(), refused ? MessageBar::Level::Error : MessageBar::Level::Success);
        if (refused) {
            QVERIFY(TestWait::settled(f));
            // The two loads are the creation tab's and this page's own. A third would mean that
            // the refusal caused a reload.
            QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_discipline")), 2); // no reload
            QCOMPARE(s->discipline().size(), 4);
        } else {
            QVERIFY(reloaded(f, s, 3));
            // One of the four disciplines is gone after the reload, so the platform really removed
            // it and the page did not just hide the card.
            QCOMPARE(s->discipline().size(), 3);
        }
    }

    void deleteDialogTexts()
    {
        GuiFixture f;
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        // No answer was prepared this time, so the real dialog comes back and can be inspected. It
        // has to be closed by the test itself.
        QDialog *d = s->_deleteDisciplina(s->discipline().first());
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Șterge disciplina?"));
        QVERIFY(d->findChildren<QLabel *>().size() > 0);
        bool found = false;
        // Looks for the exact text in any of the labels, so the check does not depend on how the
        // dialog is laid out. The discipline's name must appear in quotes within it.
        for (QLabel *l : d->findChildren<QLabel *>())
            found |= l->text() == QStringLiteral("Se vor șterge și toate capitolele din \"Matematică\".\n\nDacă disciplina are chestionare asociate, nu se va putea șterge.");
        QVERIFY(found);
        f.shot(QStringLiteral("teste_discipline_delete"), d);
        // Rejecting counts as a no: after everything has settled there must be no request.
        d->reject();
        QVERIFY(TestWait::settled(f));
        QCOMPARE(changes(f.server()), 0);
    }

    void emptyBankAndAdding()
    {
        GuiFixture f;
        // The empty answer has to be in place before the page opens, because the list is loaded
        // while opening.
        f.server().on(kTeste, QStringLiteral("get_discipline"), fake::Reply::ok(bj::object{{"discipline", bj::array{}}}));
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        QVERIFY(s->findChild<QWidget *>(QStringLiteral("disciplineEmpty"))->isVisible());
        QCOMPARE(labelIn(s, "emptyTitle"), QStringLiteral("Nicio disciplină"));
        QCOMPARE(labelIn(s, "emptyHint"), QStringLiteral("Apasă + pentru a adăuga"));
        // The button must be there with an empty list too, since the hint beside it tells the user
        // to press +.
        QVERIFY(s->addButton()->isVisible());
        GuiFixture::click(s->addButton());
        QDialog *d = waitDialog(QStringLiteral("addDisciplinaDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Disciplina noua"));
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("denumireField"))->placeholderText(), QStringLiteral("ex: Matematica"));
        f.shot(QStringLiteral("teste_discipline_add"), d);
        QVERIFY(answerName(QStringLiteral("addDisciplinaDialog"), QStringLiteral("Chimie")));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("add_disciplina")));
        QCOMPARE(lastOn(f.server(), kTeste, QStringLiteral("add_disciplina"))->bodyText("denumire"), QStringLiteral("Chimie"));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Disciplina adaugata")));
    }

    // An answer after the page closed changes nothing and shows nothing.
    void answersAfterClosingIgnored()
    {
        GuiFixture f;
        TesteDisciplineScreen *s = openPage(f);
        QVERIFY(s);
        // The answer is tied to the page: it is held until s is destroyed, so it always arrives
        // after closing.
        f.server().on(kTeste, QStringLiteral("add_disciplina"), fake::Reply::ok(bj::object{{"id", 77}}).until(s));
        s->_addDisciplina();
        QVERIFY(answerName(QStringLiteral("addDisciplinaDialog"), QStringLiteral("Chimie")));
        QVERIFY(waitOn(f.server(), kTeste, QStringLiteral("add_disciplina")));
        // Counted before closing, because an addition answered in time would load the list again;
        // the number must be the same after the late answer.
        const int loads = countOn(f.server(), kTeste, QStringLiteral("get_discipline"));
        f.router().pop();
        // Closing the page released the answer. Waiting until it was taken in makes the unchanged
        // count a real result and not just an early look.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(countOn(f.server(), kTeste, QStringLiteral("get_discipline")), loads);
        // Only the page was popped, so the workspace it was opened from is on top again, and the
        // late answer must not close that too.
        QVERIFY(qobject_cast<ChestionareScreen *>(f.router().currentScreen()));
    }
};

QTEST_MAIN(TestTesteDiscipline)
#include "test_teste_discipline.moc"
