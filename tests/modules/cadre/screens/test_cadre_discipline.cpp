// The teacher's own disciplines against the sample platform: the list and
// how a discipline reads, adding, renaming, switching, deleting, refusals,
// and the caller told of every successful change.
#include "test_cadre_support.h"

#include "modules/cadre/screens/discipline_screen.h"
#include "ui/widgets/velatro_app_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace cadre_test;
namespace bj = boost::json;

namespace {

// One action serves the whole screen and the verb tells the operation: GET lists, POST adds, PUT
// renames or switches, DELETE deletes. Requests are therefore counted and looked up by verb.
const QString kAction = QStringLiteral("discipline");

// Without a callback the screen is opened as a module; with one it is pushed by its route, because
// the callback has to travel in the route's extra values. Null means a step failed. Answers for
// the first load must be on the server before this call.
DisciplineManagementScreen *openScreen(GuiFixture &f, std::function<void()> onChanged = {})
{
    if (!signInTeacher(f))
        return nullptr;
    if (onChanged) {
        QVariantMap extra;
        // The extra values are a map of QVariant, so the function is wrapped in
        // DisciplineChangedCallback, a type that can be stored in one.
        extra.insert(QStringLiteral("onChanged"), QVariant::fromValue(DisciplineChangedCallback{std::move(onChanged)}));
        f.push(QStringLiteral("/cadre?ecran=discipline"), extra);
    } else {
        Cadre::Nav::openModule(QStringLiteral("discipline"));
    }
    DisciplineManagementScreen *s = waitTop<DisciplineManagementScreen>(f);
    // A load that failed has ended too, so the screen is returned in that case as well and the
    // caller checks what it shows.
    if (!s || !TestWait::until([&] { return !s->isLoading(); }))
        return nullptr;
    return s;
}

QFrame *cardAt(DisciplineManagementScreen *s, int i)
{
    return s->findChild<QFrame *>(QStringLiteral("disciplina_%1").arg(i));
}

// Counts upwards until a number is missing, so it relies on the cards being named from 0 without
// gaps.
int cardCount(DisciplineManagementScreen *s)
{
    int n = 0;
    while (cardAt(s, n))
        ++n;
    return n;
}

QString labelIn(QWidget *card, const char *name)
{
    auto *l = card ? card->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// Takes the action from the button's menu without opening it, so the test can trigger it with no
// popup waiting for input. The card must have its menu button; an unknown name gives null.
QAction *menuAction(QWidget *card, const char *name)
{
    auto *more = card->findChild<QToolButton *>(QStringLiteral("disciplinaMenu"));
    for (QAction *a : more->menu()->actions()) {
        if (a->objectName() == QLatin1String(name))
            return a;
    }
    return nullptr;
}

// gets is the total number of GETs since the fixture was made, the opening load included, so 2
// means the first reload. Both conditions are needed: the count alone would pass before the answer
// is shown, and isLoading() alone could pass before the reload has begun.
bool waitReload(GuiFixture &f, DisciplineManagementScreen *s, int gets)
{
    return TestWait::until([&] { return countOf(f.server(), kAction, "GET") >= gets && !s->isLoading(); });
}

} // namespace

// The tests follow one path: open the list, start a change through a card, a dialog or the
// screen's own method, look at the request, then at the message and the reload. A change that
// succeeds reloads the list and tells the caller; a refused one does neither, so several tests
// count GETs. Each screen test has its own fixture and does not see another test's changes.
class TestCadreDiscipline : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }
    void cleanup() { QApplication::processEvents(); }

    void showsTheTeachersList()
    {
        GuiFixture f;
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        QCOMPARE(s->findChild<VelatroAppBar *>()->title(), QStringLiteral("Gestionare discipline"));
        const fake::Request *r = lastOf(f.server(), kAction, "GET");
        QVERIFY(r);
        QCOMPARE(queryText(*r), QStringLiteral("action=discipline&judet=bc"));
        // Later tests rely on these three sample disciplines and their order: index 1 is
        // "Informatică", and index 2 is the only one of the two checked here that starts inactive.
        QCOMPARE(cardCount(s), 3);
        QCOMPARE(labelIn(cardAt(s, 0), "denumire"), QStringLiteral("Matematică"));
        QCOMPARE(labelIn(cardAt(s, 0), "stare"), QStringLiteral("Apare la notare"));
        QCOMPARE(labelIn(cardAt(s, 2), "denumire"), QStringLiteral("Opțional: Robotică"));
        QCOMPARE(labelIn(cardAt(s, 2), "stare"), QStringLiteral("Nu apare la notare"));
        QVERIFY(s->addButton()->isVisible());
        QCOMPARE(s->addButton()->text(), QStringLiteral("Disciplină"));
        f.shot(QStringLiteral("discipline"));
    }

    // Only the number 1 makes a discipline active.
    void howADisciplineReads_data()
    {
        // The column holds JSON source and not a value, so a row can tell the number 1 from the
        // text "1" and from true.
        QTest::addColumn<QString>("valid");
        QTest::addColumn<bool>("active");
        QTest::newRow("number 1") << "1" << true;
        QTest::newRow("real 1") << "1.0" << true;
        QTest::newRow("number 0") << "0" << false;
        QTest::newRow("text 1") << "\"1\"" << false;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("absent") << "" << false;
    }
    void howADisciplineReads()
    {
        QFETCH(QString, valid);
        QFETCH(bool, active);
        GuiFixture f;
        bj::object d{{"id", 5}, {"denumire", "Fizică"}};
        // An empty column means that the key is left out. The check is needed also because parsing
        // an empty text as JSON throws.
        if (!valid.isEmpty())
            d["valid"] = bj::parse(valid.toStdString());
        f.server().on(kEndpoint, kAction, fake::Reply::ok(bj::object{{"discipline", bj::array{d}}}));
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        QFrame *card = cardAt(s, 0);
        QVERIFY(card);
        QCOMPARE(card->findChild<QCheckBox *>(QStringLiteral("validSwitch"))->isChecked(), active);
        QCOMPARE(labelIn(card, "stare"), active ? QStringLiteral("Apare la notare") : QStringLiteral("Nu apare la notare"));
        QLabel *name = card->findChild<QLabel *>(QStringLiteral("denumire"));
        // An inactive discipline is marked in several ways at once: the switch, the text, a
        // struck-out grey name and the card's property. They must agree, so all are compared with
        // the same flag.
        QCOMPARE(name->font().strikeOut(), !active);
        QCOMPARE(card->property("active").toBool(), active);
        QCOMPARE(name->styleSheet().contains(QStringLiteral("#9E9E9E")), !active);
    }

    // Ids come as numbers or numeric texts; a real outside the 64-bit range
    // or not finite gives no id rather than an undefined conversion.
    void howAnIdReads_data()
    {
        // JSON source again, so that 17, 17.0 and the text " 42 " reach the reader as three
        // different types.
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("read");
        QTest::newRow("integer") << "17" << qint64(17);
        QTest::newRow("whole real") << "17.0" << qint64(17);
        // Blanks around the digits are ignored: " 42 " gives 42.
        QTest::newRow("text") << "\" 42 \"" << qint64(42);
        QTest::newRow("huge real") << "1.5e300" << qint64(0);
        QTest::newRow("huge negative real") << "-1.5e300" << qint64(0);
        // The largest qint64 is 2^63 - 1, which a double cannot hold exactly: converted, it
        // becomes 2^63. A check of "not greater than the maximum" made in doubles would let this
        // value through, and the cast after it would be undefined.
        QTest::newRow("2^63") << "9223372036854775808.0" << qint64(0);
        QTest::newRow("word") << "\"x\"" << qint64(0);
        QTest::newRow("null") << "null" << qint64(0);
    }
    void howAnIdReads()
    {
        QFETCH(QString, id);
        const bj::object d{{"id", bj::parse(id.toStdString())}};
        // Calls the reader directly, without a screen, and compares with the "read" column of the
        // current row. 0 stands for no usable id.
        QTEST(TeacherDiscipline::id(d), "read");
    }

    // The switch sends the opposite state under the discipline's id as a number.
    void switchSendsTheOppositeState_data()
    {
        // The id column is JSON source, while sentId is the text expected in the query: 17 and
        // "17" must both go out as 17.
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("valid");
        QTest::addColumn<QString>("sentId");
        QTest::addColumn<QString>("sentValid");
        QTest::addColumn<QString>("message");
        QTest::newRow("active off") << "17" << 1 << "17"
                                    << "0"
                                    << "Disciplină dezactivată";
        QTest::newRow("inactive on") << "17" << 0 << "17"
                                     << "1"
                                     << "Disciplină activată";
        QTest::newRow("id as text") << "\"17\"" << 1 << "17"
                                    << "0"
                                    << "Disciplină dezactivată";
        // "x7" holds no readable number, so the request carries the id 0. The change still goes
        // out, and the state sent is still the opposite one.
        QTest::newRow("id not a number") << "\"x7\"" << 0 << "0"
                                         << "1"
                                         << "Disciplină activată";
    }
    void switchSendsTheOppositeState()
    {
        QFETCH(QString, id);
        QFETCH(int, valid);
        QFETCH(QString, sentId);
        QFETCH(QString, sentValid);
        QFETCH(QString, message);
        GuiFixture f;
        bj::object d{{"id", bj::parse(id.toStdString())}, {"denumire", "Fizică"}, {"valid", valid}};
        // The stub is given for the action and not for one verb, so the PUT and the reload get
        // this same answer. The PUT passes as a success, and the list that comes back still has
        // the old state.
        f.server().on(kEndpoint, kAction, fake::Reply::ok(bj::object{{"discipline", bj::array{d}}}));
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        auto *sw = cardAt(s, 0)->findChild<QCheckBox *>(QStringLiteral("validSwitch"));
        GuiFixture::click(sw);
        // Until the reload the switch keeps showing the state as loaded.
        QCOMPARE(sw->isChecked(), valid == 1);
        QVERIFY(waitRequest(f.server(), kAction, "PUT"));
        const fake::Request *put = lastOf(f.server(), kAction, "PUT");
        QCOMPARE(put->queryValue(QStringLiteral("id")), sentId);
        // Serialised, the value shows its JSON type: 0 without quotes is a number, where a text
        // would read "0" with them and a boolean false.
        QCOMPARE(QString::fromStdString(bj::serialize(*put->bodyValue("valid"))), sentValid);
        // A switch sends no name and, as the rename test checks, a rename sends no state, so
        // neither change can overwrite the other field.
        QVERIFY(!put->bodyValue("denumire"));
        QVERIFY(waitBar(s->messageBar(), message));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Success);
        QVERIFY(waitReload(f, s, 2));
    }

    // Unlike the stubbed test above, the server here keeps the change, so the reload must bring
    // the new state: the third discipline goes from inactive to active.
    void switchingAgainstTheSamplePlatform()
    {
        GuiFixture f;
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        GuiFixture::click(cardAt(s, 2)->findChild<QCheckBox *>(QStringLiteral("validSwitch")));
        QVERIFY(waitReload(f, s, 2));
        // The card is looked up again on each try, since the reload may have replaced it.
        WAIT_COMPARE(labelIn(cardAt(s, 2), "stare"), QStringLiteral("Apare la notare"));
        QVERIFY(cardAt(s, 2)->findChild<QCheckBox *>(QStringLiteral("validSwitch"))->isChecked());
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Disciplină activată"));
    }

    void addingTrimsTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // "" : nothing is sent
        QTest::newRow("spaced") << "  Fizică  "
                                << "Fizică";
        QTest::newRow("only spaces") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    // The two branches cover one rule: the name is trimmed first and then judged. "   " becomes
    // empty and is not sent, while "  Fizică  " goes out as "Fizică".
    void addingTrimsTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        GuiFixture f;
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        GuiFixture::click(s->addButton());
        QDialog *d = waitDialog(QStringLiteral("addDisciplinaDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Adaugă disciplină"));
        auto *field = d->findChild<QLineEdit *>(QStringLiteral("denumireField"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Denumire disciplină"));
        field->setText(typed);
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dialogOk")));
        if (sent.isEmpty()) {
            // Time is given for a request that should not come; a zero count read right after the
            // click would prove nothing.
            QVERIFY(TestWait::settled(f));
            QCOMPARE(countOf(f.server(), kAction, "POST"), 0);
            QCOMPARE(cardCount(s), 3);
            return;
        }
        QVERIFY(waitRequest(f.server(), kAction, "POST"));
        const fake::Request *post = lastOf(f.server(), kAction, "POST");
        QCOMPARE(post->bodyText("denumire"), sent);
        QCOMPARE(post->bodyText("judet"), QStringLiteral("bc"));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Disciplină adăugată")));
        QVERIFY(waitReload(f, s, 2));
        // The sample list grows from 3 to 4 and the new discipline comes last, at index 3.
        WAIT_COMPARE(cardCount(s), 4);
        QCOMPARE(labelIn(cardAt(s, 3), "denumire"), sent);
    }

    void cancellingTheAddSendsNothing()
    {
        GuiFixture f;
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        // The method returns the dialog while it is still open, so the test can fill it in and
        // press its buttons itself.
        QDialog *d = s->_addDisciplina();
        d->findChild<QLineEdit *>(QStringLiteral("denumireField"))->setText(QStringLiteral("Chimie"));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dialogCancel")));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), kAction, "POST"), 0);
    }

    void renamingWarnsAndSendsTheTrimmedName()
    {
        GuiFixture f;
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        // The card at index 1 is the discipline with id 2, which is the id expected in the request
        // below.
        menuAction(cardAt(s, 1), "edit")->trigger();
        QDialog *d = waitDialog(QStringLiteral("editDisciplinaDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează disciplină"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("warningText"))->text(),
                 QStringLiteral("Atenție! Schimbarea denumirii va afecta toate notele existente cu această disciplină."));
        auto *field = d->findChild<QLineEdit *>(QStringLiteral("denumireField"));
        // The field starts with the current name, so a small correction does not need the name
        // typed again.
        QCOMPARE(field->text(), QStringLiteral("Informatică"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Denumire"));
        f.shot(QStringLiteral("discipline_editare"), d);
        // The spaces around the name have to be gone in the request: " TIC " is sent as "TIC".
        field->setText(QStringLiteral(" TIC "));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dialogOk")));
        QVERIFY(waitRequest(f.server(), kAction, "PUT"));
        const fake::Request *put = lastOf(f.server(), kAction, "PUT");
        QCOMPARE(put->queryValue(QStringLiteral("id")), QStringLiteral("2"));
        QCOMPARE(put->bodyText("denumire"), QStringLiteral("TIC"));
        QVERIFY(!put->bodyValue("valid"));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Disciplină actualizată")));
        QVERIFY(waitReload(f, s, 2));
        WAIT_COMPARE(labelIn(cardAt(s, 1), "denumire"), QStringLiteral("TIC"));
    }

    // Goes through the question twice: "No" must send nothing and leave the discipline there, so
    // the second round can still delete it with "Yes".
    void deletingAsksFirst()
    {
        GuiFixture f;
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        menuAction(cardAt(s, 2), "delete")->trigger();
        QDialog *d = waitDialog(QStringLiteral("deleteDisciplinaDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Ștergere disciplină"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("Ștergeți \"Opțional: Robotică\"?\n\nNu se poate șterge dacă are note în catalog."));
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("confirmNo")));
        // The delete would be sent after the dialog closed, so pending work is let through before
        // the zero count is trusted.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(countOf(f.server(), kAction, "DELETE"), 0);
        // d now points to a new dialog; the first one was answered and is not used again. Index 2
        // is the discipline with id 3, as the query below shows.
        d = s->_deleteDisciplina(s->discipline()[2]);
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("confirmYes")));
        QVERIFY(waitRequest(f.server(), kAction, "DELETE"));
        QCOMPARE(queryText(*lastOf(f.server(), kAction, "DELETE")), QStringLiteral("action=discipline&judet=bc&id=3"));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Disciplină ștearsă")));
        QVERIFY(waitReload(f, s, 2));
        WAIT_COMPARE(cardCount(s), 2);
    }

    // The server refuses to delete a discipline that has grades: its message
    // shows in red, the list is not reloaded and the caller is not told.
    void refusedDeleteShowsTheServersMessage()
    {
        GuiFixture f;
        int changed = 0;
        // The callback adds to a local counter, so the zero checked at the end means that it was
        // not called.
        DisciplineManagementScreen *s = openScreen(f, [&] { ++changed; });
        QVERIFY(s);
        QDialog *d = s->_deleteDisciplina(s->discipline()[0]);
        GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("confirmYes")));
        QVERIFY(waitBar(s->messageBar(), QStringLiteral("Exception: Disciplina are note și nu poate fi ștearsă.")));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(TestWait::settled(f));
        // The one GET is the opening load. The check comes after settling, so a reload started
        // late would be seen.
        QCOMPARE(countOf(f.server(), kAction, "GET"), 1);
        QCOMPARE(changed, 0);
        QCOMPARE(cardCount(s), 3);
    }

    // A refusal without a message reads as the service's fallback; a name
    // dialog keeps it, open with the name as typed.
    void refusalFallbacks_data()
    {
        // op picks the operation: 0 adds, 1 renames, 2 switches, 3 deletes. Rename and switch
        // share one fallback text.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("text");
        QTest::newRow("add") << 0 << "Exception: Eroare adăugare disciplină";
        QTest::newRow("rename") << 1 << "Exception: Eroare actualizare disciplină";
        QTest::newRow("switch") << 2 << "Exception: Eroare actualizare disciplină";
        QTest::newRow("delete") << 3 << "Exception: Eroare ștergere disciplină";
    }
    void refusalFallbacks()
    {
        QFETCH(int, op);
        QFETCH(QString, text);
        GuiFixture f;
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        // A copy is taken while the sample list is loaded, and the rename, the switch and the
        // delete all work on it.
        const json::object first = s->discipline()[0];
        // Set only after the opening, otherwise the list itself would be refused and there would
        // be no discipline to change. It has no message, so the text shown must come from the
        // program.
        f.server().on(kEndpoint, kAction, fake::Reply::json("{\"success\": false}"));
        MessageBar *bar = s->messageBar();
        // Stays null for the switch and the delete, which skips the dialog checks at the end. As a
        // QPointer it also turns null if the dialog is deleted, so a closed dialog is not read
        // through a dangling pointer.
        QPointer<QDialog> d;
        if (op == 0 || op == 1) {
            d = op == 0 ? s->_addDisciplina() : s->_editDisciplina(first);
            d->findChild<QLineEdit *>(QStringLiteral("denumireField"))->setText(QStringLiteral("Chimie"));
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("dialogOk")));
            // A name dialog shows the refusal in its own message bar, not in the screen's, so the
            // bar to check is replaced.
            bar = waitDialogBar(d);
            QVERIFY(bar);
        } else if (op == 2) {
            s->_toggleValid(first);
        } else {
            GuiFixture::click(s->_deleteDisciplina(first)->findChild<QPushButton *>(QStringLiteral("confirmYes")));
        }
        QVERIFY(waitBar(bar, text));
        QCOMPARE(bar->level(), MessageBar::Level::Error);
        // The opening load is the only GET: a refused change does not reload the list.
        QCOMPARE(countOf(f.server(), kAction, "GET"), 1);
        if (d) {
            QVERIFY(d->isVisible());
            QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("denumireField"))->text(), QStringLiteral("Chimie"));
            // The button must be usable again after the refusal, so the user can correct the name
            // and send it from the same dialog.
            QVERIFY(d->findChild<QPushButton *>(QStringLiteral("dialogOk"))->isEnabled());
        }
    }

    void failedLoadKeepsTheListAndSaysWhy()
    {
        GuiFixture f;
        f.server().on(kEndpoint, kAction, fake::Reply::text("oops", 500));
        DisciplineManagementScreen *s = openScreen(f);
        QVERIFY(s);
        QVERIFY(s->messageBar()->text().startsWith(QStringLiteral("Eroare: ")));
        // "Eroare: " has 8 characters, so a longer text means that a reason follows the prefix.
        // The wording of the reason is left open.
        QVERIFY(s->messageBar()->text().size() > 8);
        // A failed load is shown at Info level, while a refused change is shown at Error level.
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Info);
        auto *empty = s->findChild<QLabel *>(QStringLiteral("disciplineEmpty"));
        // With nothing loaded before, the failed load leaves the list empty, and the usual text
        // for no disciplines stands beside the message.
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("Nu aveți discipline"));
        f.shot(QStringLiteral("discipline_eroare"));
    }

    // The caller hears of each successful change, after the reload started.
    void callerIsToldOfChanges()
    {
        GuiFixture f;
        int changed = 0;
        // Filled inside the callback, so it records how many list requests the server had seen at
        // the moment the caller was told.
        int getsWhenTold = -1;
        DisciplineManagementScreen *s = openScreen(f, [&] {
            ++changed;
            getsWhenTold = countOf(f.server(), kAction, "GET");
        });
        QVERIFY(s);
        // The second sample discipline starts active, so this switches it off and the message
        // below says so.
        s->_toggleValid(s->discipline()[1]);
        WAIT_COMPARE(changed, 1);
        QVERIFY(waitReload(f, s, 2));
        // Exactly two: the opening load and one reload. Telling the caller must not cause another.
        QCOMPARE(countOf(f.server(), kAction, "GET"), 2);
        // 1 is allowed as well as 2, because a reload already started may not have reached the
        // server when the callback runs. The wait for changed to become 1 has already shown that
        // the callback ran, so the starting -1 cannot pass here.
        QVERIFY(getsWhenTold <= 2);
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Disciplină dezactivată"));
    }
};

QTEST_MAIN(TestCadreDiscipline)
#include "test_cadre_discipline.moc"
