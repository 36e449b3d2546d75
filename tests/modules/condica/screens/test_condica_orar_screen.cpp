// The class master's timetable against the sample platform, driven as the
// class master drives it: from the home's card, the week by day, the load's
// outcomes (shapes, refusals, the PDF action by the server's count), the
// chosen day kept across reloads, adding, changing and deleting slots with
// what goes on the wire, the form's rules and refusals, the PDF written
// into Downloads and opened, and a keyboard pass.
#include "core/clock.h"
#include "event_wait.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/condica/screens/condica_orar_screen.h"
#include "modules/condica/screens/slot_form.h"
#include "platform/desktop.h"
#include "test_env.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QDebug>
#include <QTest>
#include <QToolButton>

// Declared by hand, and outside the unnamed namespace so that it links to the program's own
// function. init() points it at a private folder and cleanup() resets it with an empty list.
void setSystemExecutableDirsForTests(const QStringList &dirs);

namespace {
// The path that scripted replies are attached to, and the one week() expects for both reads.
const QString kOrar = QStringLiteral("/cataloage/api/velatro3/condica_electronica/condica_orar_api.php");
// Used three ways: to sign in, as the expected X-CNP header, and as the teacher sent back with the
// mathematics slot in editSlot().
const QString kTeacher = QStringLiteral("1800101040017");

// Null until the application, its router and this screen are all there, so waits can poll it while
// the home is still showing.
CondicaOrarScreen *top(GuiFixture &f)
{
    return f.app() && f.app()->router() ? qobject_cast<CondicaOrarScreen *>(f.router().currentScreen()) : nullptr;
}

// The labels carry each day's slot count, as in "Luni (5)", so comparing them also checks how the
// slots were spread over the week.
QStringList tabLabels(CondicaOrarScreen *s)
{
    QStringList out;
    auto *tabs = s->findChild<QTabBar *>(QStringLiteral("orarZile"));
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// The texts of the shown labels of this name, in order.
QStringList shown(QWidget *w, const QString &name)
{
    QStringList out;
    // Every day's page may hold labels of the same name, so the visibility checks are what limits
    // the result to the day on show. Select the tab first, then call this.
    for (QLabel *l : w->findChildren<QLabel *>(name))
        if (l->isVisibleTo(w->window()) && GuiFixture::isShown(l))
            out << l->text();
    return out;
}

// A file that cannot be opened gives an empty array, leaving it to the caller's checks to fail.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Accepts a null request and gives an empty list for it, so a request that was never sent fails a
// comparison instead of crashing the test.
QStringList bodyKeys(const fake::Request *r) { return r ? r->bodyKeys() : QStringList(); }

// The cards of the shown day, their action buttons.
QList<QToolButton *> cardButtons(CondicaOrarScreen *s, const QString &name)
{
    QList<QToolButton *> out;
    // Searches the current page only. Positions such as first() or at(3) therefore count the cards
    // of the chosen day, and the tab has to be switched before the call.
    auto *days = s->findChild<QStackedWidget *>(QStringLiteral("orarPagini"));
    for (QToolButton *b : days->currentWidget()->findChildren<QToolButton *>(name))
        out << b;
    return out;
}
} // namespace

// Each test builds its own GuiFixture. The process runner, the folders searched for programs and
// the clock are shared by the whole process, so init() sets them and cleanup() puts them back
// around every test and data row.
class TestCondicaOrarScreen : public QObject {
    Q_OBJECT
    QTemporaryDir bin;
    // Shared with ProcessRunner, which gets the same object in init(); the tests keep this handle
    // to read which programs were started and with what arguments.
    std::shared_ptr<FakeProcessRunner> runner;

    // Signs in as the class master and enters through the home's card, returning once the first
    // load has ended. Null at any failed step, so callers verify the result before using it.
    CondicaOrarScreen *open(GuiFixture &f)
    {
        if (!f.start() || !f.signIn(UserType::cadre, kTeacher))
            return nullptr;
        if (!TestWait::until([&] { return f.find(QStringLiteral("card_condica_orar")) != nullptr; }))
            return nullptr;
        f.click(QStringLiteral("card_condica_orar"));
        if (!TestWait::until([&] { return top(f) && !top(f)->loading(); }))
            return nullptr;
        return top(f);
    }
    // Returns true when a load has finished, whether it succeeded or not: loads() uses it for
    // refused replies too, and reads the outcome from the screen afterwards.
    bool reload(GuiFixture &f, CondicaOrarScreen *s)
    {
        // Waiting for a higher request count as well as for the end of loading keeps the state
        // left by the previous load from being taken for the new one.
        const int before = f.server().count(QStringLiteral("lista"));
        s->_incarca();
        return TestWait::until([&] { return f.server().count(QStringLiteral("lista")) > before && !s->loading(); });
    }
    // The focused widget once it is the one of this name. The offscreen
    // platform has no window manager to give the form its activation back
    // when a dialog over it closes (or when it opens from a key press): do
    // what the window manager does.
    static QWidget *focused(const QString &name)
    {
        // Done only when no window is active at all, so a window that already has the activation
        // keeps it.
        if (!QApplication::activeWindow())
            if (QWidget *d = QApplication::activeModalWidget())
                d->activateWindow();
        // On a timeout this only logs a warning and returns whatever has the focus, possibly null.
        // Where the exact widget matters, the caller compares the result with it.
        if (!TestWait::until([&] {
                return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name;
            }))
            qWarning() << "focus on" << QApplication::focusWidget();
        return QApplication::focusWidget();
    }
    // Waits for the dialog by its object name; null if none appears or if it is not a SlotForm.
    static SlotForm *form(GuiFixture &f)
    {
        return qobject_cast<SlotForm *>(f.waitForDialog(QStringLiteral("slotForm")));
    }
    // Chooses the subject entry at `index` as the user does.
    static void chooseSubject(SlotForm *form, int index)
    {
        auto *c = form->findChild<QComboBox *>(QStringLiteral("slotDisciplina"));
        c->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user. The signal is sent by hand so that the form reacts as it would to a real
        // selection.
        emit c->activated(index);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::ensure();
        // An empty file is enough: it only has to be found under this name, since the started
        // process is answered by the fake runner.
        QFile x(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.close();
        // The executable bit makes the file count as a program when it is looked up.
        x.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
    }
    void init()
    {
        // A new runner for each test, so calls recorded by one cannot satisfy the checks of the
        // next.
        runner = std::make_shared<FakeProcessRunner>();
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
        // A fixed Friday in November 2026, so nothing depends on the day of the run. exportPdf()
        // sets other dates over it.
        Clock::setForTests({QDateTime(QDate(2026, 11, 20), QTime(10, 30)), std::nullopt});
    }
    void cleanup()
    {
        Clock::setForTests({});
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
        // Delivers what the test left in the event queue before the next one starts.
        QApplication::processEvents();
    }

    // From the home's card: the week of "a IX-a A", the two reads on the wire.
    void week()
    {
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        f.shot(QStringLiteral("orar_week"));
        // Opening the screen makes two separate reads, the slots and the subjects; both must carry
        // the same county and the same identity headers.
        for (const char *action : {"lista", "discipline"}) {
            const fake::Request *r = f.server().last(QString::fromLatin1(action));
            QVERIFY(r);
            QCOMPARE(r->method, QByteArray("GET"));
            QCOMPARE(r->path, kOrar);
            // The key lists are compared whole, so an additional query parameter fails here just
            // as a missing one does.
            QCOMPARE(r->queryKeys(), (QStringList{"action", "judet"}));
            QCOMPARE(r->queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
            QCOMPARE(r->header("X-Judet"), QByteArray("bc"));
            QCOMPARE(r->header("X-CNP"), kTeacher.toUtf8());
            QVERIFY(r->header("Authorization").startsWith("Bearer "));
        }
        QCOMPARE(tabLabels(s), (QStringList{"Luni (5)", "Marți (5)", "Miercuri (3)", "Joi (3)", "Vineri (0)"}));
        QCOMPARE(shown(s, QStringLiteral("orarClasa")), QStringList{QStringLiteral("Clasa: a IX-a A")});
        QVERIFY(f.find(QStringLiteral("orarPdf")));
        QVERIFY(f.find(QStringLiteral("orarAdauga")));
        // From here to the tab change these are Monday's labels: the screen opens on the first tab
        // although the clock is set to a Friday. The hour label drops the minutes, "08:00" being
        // shown as "08".
        QCOMPARE(shown(s, QStringLiteral("orarOra")), (QStringList{"08", "09", "10", "11", "12"}));
        QCOMPARE(shown(s, QStringLiteral("orarDisciplina")).first(), QStringLiteral("Matematică"));
        QCOMPARE(shown(s, QStringLiteral("orarInterval")).first(), QStringLiteral("08:00 – 08:50"));
        QCOMPARE(shown(s, QStringLiteral("orarProfesor")).first(), QStringLiteral("Georgescu Mihai"));
        // Monday has no optional slot, so the note must be absent rather than shown with an empty
        // text.
        QVERIFY(shown(s, QStringLiteral("orarOptional")).isEmpty());
        // Tuesday: the two religion groups, optional, in the server's order.
        s->findChild<QTabBar *>(QStringLiteral("orarZile"))->setCurrentIndex(1);
        QCOMPARE(shown(s, QStringLiteral("orarGrupa")), (QStringList{"Grupa: ortodoxă", "Grupa: romano-catolică"}));
        QCOMPARE(shown(s, QStringLiteral("orarOptional")), (QStringList{"participare opțională", "participare opțională"}));
        // The religion groups are Tuesday's third and fourth slots, so mid(2, 2) picks their two
        // teachers out of the five shown.
        QCOMPARE(shown(s, QStringLiteral("orarProfesor")).mid(2, 2), (QStringList{"Pr. Andrieș Vasile", "Pr. Kovács István"}));
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("orarGrupa"))->styleSheet().contains(QStringLiteral("italic")));
        f.shot(QStringLiteral("orar_full_day"));
        // Friday is empty.
        s->findChild<QTabBar *>(QStringLiteral("orarZile"))->setCurrentIndex(4);
        // The empty day's text names the day, and the page offers its own button for a first slot.
        QCOMPARE(shown(s, QStringLiteral("orarGolText")), QStringList{QStringLiteral("Nicio oră adăugată pentru Vineri.")});
        QVERIFY(f.find(QStringLiteral("orarPrimaOra")));
    }

    // What a load's reply makes of the screen.
    void loads_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error"); // "" for a loaded view
        QTest::addColumn<QStringList>("tabs");
        // Whether the PDF button is expected. The rows set it apart from the tab counts because
        // the two follow different parts of the reply.
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("band"); // "" for none
        const QStringList zero{"Luni (0)", "Marți (0)", "Miercuri (0)", "Joi (0)", "Vineri (0)"};
        QTest::newRow("empty week") << QByteArray(R"({"success":true,"data":{"nume_clasa":"a IX-a A","pe_zile":{},"total":0}})")
                                    << 200 << "" << zero << false << "Clasa: a IX-a A";
        // Thursday counts 1 from the slots themselves, yet there is no PDF button because the
        // server's total is 0. The missing class name leaves the band out.
        QTest::newRow("slots with total 0")
            << QByteArray(R"({"success":true,"data":{"pe_zile":{"joi":[{"id":1,"ora_start":"08:00"}]},"total":0}})")
            << 200 << "" << QStringList{"Luni (0)", "Marți (0)", "Miercuri (0)", "Joi (1)", "Vineri (0)"} << false << "";
        // The opposite case: no slots at all, but a total of "4", sent as text, still brings the
        // PDF button. A null pe_zile is an empty week, and an empty class name gives no band.
        QTest::newRow("total without slots, empty class")
            << QByteArray(R"({"success":true,"data":{"nume_clasa":"","pe_zile":null,"total":"4"}})") << 200 << ""
            << zero << true << "";
        // A successful reply with null data is an empty week, not an error.
        QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})") << 200 << "" << zero << false << "";
        // A list is refused even when it is empty, unlike the null and the missing data accepted
        // above.
        QTest::newRow("pe_zile a list") << QByteArray(R"({"success":true,"data":{"pe_zile":[],"total":0}})") << 200
                                        << "Răspuns neașteptat de la server (pe_zile nu este un obiect)."
                                        << QStringList() << false << "";
        // One malformed day fails the whole load, and the message names that day.
        QTest::newRow("day not a list") << QByteArray(R"({"success":true,"data":{"pe_zile":{"luni":"08:00"},"total":1}})")
                                        << 200 << "Răspuns neașteptat de la server (ziua luni nu este o listă)."
                                        << QStringList() << false << "";
        // The check goes down to the single slot: a null inside Thursday's list rejects the reply
        // and no slot is skipped silently.
        QTest::newRow("slot not an object")
            << QByteArray(R"({"success":true,"data":{"pe_zile":{"joi":[null]},"total":1}})") << 200
            << "Răspuns neașteptat de la server (o oră din ziua joi nu este un obiect)." << QStringList() << false << "";
        QTest::newRow("refused with a message") << QByteArray(R"({"success":false,"message":"Nu sunteți diriginte."})") << 200
                                                << "Exception: Nu sunteți diriginte." << QStringList() << false << "";
        // Only a true `success` is a success: the number 1 counts as a refusal, and without a
        // message the text falls back to "Eroare".
        QTest::newRow("refused without a message")
            << QByteArray(R"({"success":1})") << 200 << "Exception: Eroare" << QStringList() << false << "";
        // With status 500 the body does not matter: the message is made from the status alone.
        QTest::newRow("server error") << QByteArray("<html>eroare</html>") << 500
                                      << "Serverul a răspuns cu eroarea HTTP 500." << QStringList() << false << "";
    }
    void loads()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(QStringList, tabs);
        QFETCH(bool, pdf);
        QFETCH(QString, band);
        GuiFixture f;
        // The first load uses the sample data and the scripted reply comes only with the reload,
        // so each row also shows that an earlier good week is replaced.
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        f.server().on(kOrar, QStringLiteral("lista"), fake::Reply::text(reply, status, "application/json"));
        QVERIFY(reload(f, s));
        auto *view = s->findChild<StatusView *>(QStringLiteral("orarStatus"));
        QCOMPARE(bool(f.find(QStringLiteral("orarPdf"))), pdf);
        // Reloading must be possible again after every outcome, failures included.
        QVERIFY(f.find<QToolButton>(QStringLiteral("orarReincarca"))->isEnabled());
        if (error.isEmpty()) {
            QVERIFY(!view->isError());
            QCOMPARE(tabLabels(s), tabs);
            // An empty `band` stands for no visible label at all, so the expected list is empty
            // rather than a list with an empty string.
            QCOMPARE(shown(s, QStringLiteral("orarClasa")), band.isEmpty() ? QStringList() : QStringList{band});
            QVERIFY(f.find(QStringLiteral("orarAdauga")));
            return;
        }
        QVERIFY(view->isError());
        QCOMPARE(view->errorText(), error);
        // After an error the days and the add button are gone from view; only reloading is left.
        QVERIFY(!f.find(QStringLiteral("orarZile")));
        QVERIFY(!f.find(QStringLiteral("orarAdauga")));
        QVERIFY(f.find(QStringLiteral("orarReincarca")));
        f.shot(QStringLiteral("orar_error"));
        // "Reîncearcă" loads again.
        f.server().clearScript();
        const int before = f.server().count(QStringLiteral("lista"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("retryButton"))->text(), QStringLiteral("Reîncearcă"));
        QVERIFY(f.click(QStringLiteral("retryButton")));
        // The count makes sure that a new request went out, and isError() that its result has
        // replaced the error view.
        QVERIFY(TestWait::until([&] {
            return f.server().count(QStringLiteral("lista")) > before && !s->loading() && !view->isError();
        }));
        QCOMPARE(tabLabels(s).first(), QStringLiteral("Luni (5)"));
    }

    // The chosen day stays across reloads; reloading is off while one runs;
    // a failed subject list is silent.
    void reloads()
    {
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        auto *tabs = s->findChild<QTabBar *>(QStringLiteral("orarZile"));
        tabs->setCurrentIndex(2);
        auto held = std::make_unique<QObject>(); // the refusal, while the loading state is looked at
        // The reply is held back until the helper object is destroyed, which freezes the screen in
        // its loading state for as long as the checks below need it.
        f.server().on(kOrar, QStringLiteral("lista"), fake::Reply::refused(QString()).until(held.get()));
        f.server().on(kOrar, QStringLiteral("discipline"), fake::Reply::refused(QStringLiteral("Eroare discipline")));
        QTest::keyClick(s, Qt::Key_F5);
        // Checked without a wait: the key press itself must put the screen into loading, before
        // any reply can arrive.
        QVERIFY(s->loading());
        QVERIFY(!f.find<QToolButton>(QStringLiteral("orarReincarca"))->isEnabled());
        QVERIFY(!f.find(QStringLiteral("orarPdf")));
        f.shot(QStringLiteral("orar_loading"));
        // Destroying the object releases the held refusal, and the load ends in an error.
        held.reset();
        QVERIFY(TestWait::until([&] { return !s->loading(); }));
        QVERIFY(s->error());
        // This drops both scripted replies, so the subjects' refusal has to be set again for the
        // next load.
        f.server().clearScript();
        f.server().on(kOrar, QStringLiteral("discipline"), fake::Reply::refused(QStringLiteral("Eroare discipline")));
        QVERIFY(reload(f, s));
        QVERIFY(!s->error());
        // The same tab bar taken before the failed load is still in use, and it has kept Wednesday
        // through the error and the reload after it.
        QCOMPARE(tabs->currentIndex(), 2);
        QCOMPARE(s->ziuaCurenta(), QStringLiteral("miercuri"));
        QCOMPARE(shown(s, QStringLiteral("orarDisciplina")), (QStringList{"Informatică", "Limba engleză", "Matematică"}));
        // The list stays empty and the message bar silent: a failure to read the subjects does not
        // make the load of the week an error.
        QVERIFY(s->discipline().isEmpty());
        QVERIFY(s->messageBar()->text().isEmpty());
        // The form says there are no subjects; a save asks for one and sends nothing.
        f.click(QStringLiteral("orarAdauga"));
        SlotForm *fm = form(f);
        QVERIFY(fm);
        QVERIFY(f.find(QStringLiteral("slotFaraDiscipline")));
        QCOMPARE(f.find<QLabel>(QStringLiteral("slotFaraDiscipline"))->text(),
                 QStringLiteral("Nu există discipline în catalogul clasei. Completați mai întâi „Alcătuire catalog\"."));
        f.shot(QStringLiteral("orar_form_no_subjects"), fm);
        // The count is compared right after the click, as the missing subject must stop the save
        // before anything is sent.
        const int sent = f.server().count(QStringLiteral("salveaza"));
        f.click(QStringLiteral("slotSalveaza"));
        QCOMPARE(fm->messageBar()->text(), QStringLiteral("Selectați disciplina"));
        QCOMPARE(fm->messageBar()->level(), MessageBar::Level::Warning);
        QCOMPARE(f.server().count(QStringLiteral("salveaza")), sent);
        QVERIFY(fm->isVisible());
        // Nothing was entered, so the form closes without a question and no answer is queued for
        // one.
        f.click(QStringLiteral("slotAnuleaza"));
        QVERIFY(TestWait::until([&] { return !f.find(QStringLiteral("slotForm")); }));
    }

    // A new slot from Wednesday's tab: refused in a taken interval (the form
    // keeps everything), saved once the times are changed.
    void addSlot()
    {
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        s->findChild<QTabBar *>(QStringLiteral("orarZile"))->setCurrentIndex(2);
        f.click(QStringLiteral("orarAdauga"));
        SlotForm *fm = form(f);
        QVERIFY(fm);
        QCOMPARE(f.text(QStringLiteral("slotTitlu")), QStringLiteral("Adaugă oră"));
        // The form takes its day from the tab it was opened on.
        QCOMPARE(fm->findChild<QComboBox *>(QStringLiteral("slotZiua"))->currentText(), QStringLiteral("Miercuri"));
        QCOMPARE(f.text(QStringLiteral("slotOraStart")), QStringLiteral("08:00"));
        QCOMPARE(f.text(QStringLiteral("slotOraStop")), QStringLiteral("08:50"));
        // The time fields cannot be typed into; they change through the picker, which is why the
        // tests queue times with Dialogs.
        QVERIFY(f.find<QLineEdit>(QStringLiteral("slotOraStart"))->isReadOnly());
        auto *subjects = fm->findChild<QComboBox *>(QStringLiteral("slotDisciplina"));
        // No subject is preselected, which forces a deliberate choice before a save.
        QCOMPARE(subjects->currentIndex(), -1);
        QCOMPARE(subjects->itemText(0), QStringLiteral("Matematică — Georgescu Mihai"));
        QVERIFY(!f.find(QStringLiteral("slotFaraDiscipline")));
        f.shot(QStringLiteral("orar_form_new"), fm);
        // Fizică's teacher has no CNP; the group is blanks only.
        chooseSubject(fm, 3);
        // Blanks are typed to show that they count as no group.
        f.type(QStringLiteral("slotGrupa"), QStringLiteral("   "));
        f.click(QStringLiteral("slotSalveaza"));
        QVERIFY(f.server().waitFor(QStringLiteral("salveaza")));
        const fake::Request *r = f.server().last(QStringLiteral("salveaza"));
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->queryKeys(), (QStringList{"action", "judet"}));
        // The exact key list proves what is left out: no "id" for a new slot, no "cnp_profesor" as
        // this subject's teacher has none, and no "grupa" for blanks.
        QCOMPARE(bodyKeys(r),
                 (QStringList{"ziua", "ora_start", "ora_stop", "id_disciplina", "participare_obligatorie", "judet", "token"}));
        QCOMPARE(r->bodyText("ziua"), QStringLiteral("miercuri"));
        QCOMPARE(r->bodyText("ora_start"), QStringLiteral("08:00"));
        // The entry at index 3 has the subject id 4: the id comes from the entry's data, not from
        // its position.
        QCOMPARE(r->bodyValue("id_disciplina")->as_int64(), 4);
        QCOMPARE(r->bodyValue("participare_obligatorie")->as_int64(), 1);
        QCOMPARE(r->bodyText("judet"), QStringLiteral("bc"));
        QVERIFY(!r->bodyText("token").isEmpty());
        // The sample school has Informatică at 08:00 on Wednesdays.
        QVERIFY(TestWait::until([&] { return !fm->saving(); }));
        QVERIFY(fm->messageBar()->text().startsWith(QStringLiteral("Exception: Există deja o oră 08:00–08:50")));
        QCOMPARE(fm->messageBar()->level(), MessageBar::Level::Error);
        QVERIFY(fm->isVisible());
        QCOMPARE(subjects->currentText(), QStringLiteral("Fizică — Ene Cristina"));
        // The blanks were left out of the request but remain in the field, since a refusal must
        // not change what the user entered.
        QCOMPARE(f.text(QStringLiteral("slotGrupa")), QStringLiteral("   "));
        // Saving has to be possible again after a refusal, or the form could only be left.
        QVERIFY(f.find<QPushButton>(QStringLiteral("slotSalveaza"))->isEnabled());
        f.shot(QStringLiteral("orar_form_refused"), fm);
        // Other times, through the picker.
        Dialogs::setNextTime(QTime(11, 0));
        // The argument chooses the field, true for the start and false for the stop.
        fm->_pickTime(true);
        // The picker was opened at the 08:00 that the field held, not at the 11:00 it was about to
        // return.
        QCOMPARE(Dialogs::lastTimeShown(), QTime(8, 0));
        Dialogs::setNextTime(QTime(11, 50));
        fm->_pickTime(false);
        QCOMPARE(f.text(QStringLiteral("slotOraStart")), QStringLiteral("11:00"));
        QCOMPARE(f.text(QStringLiteral("slotOraStop")), QStringLiteral("11:50"));
        // A successful save destroys the form, so fm must not be used afterwards; the guarded
        // pointer is what can tell that it is gone.
        const QPointer<SlotForm> guard(fm);
        f.click(QStringLiteral("slotSalveaza"));
        QVERIFY(TestWait::until([&] { return !guard && s->messageBar()->text() == QStringLiteral("Oră salvată"); }));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Success);
        // The screen reloads after the save, and Wednesday goes from 3 slots to 4.
        QVERIFY(TestWait::until([&] { return !s->loading() && tabLabels(s).value(2) == QStringLiteral("Miercuri (4)"); }));
        QCOMPARE(s->ziuaCurenta(), QStringLiteral("miercuri"));
        // At 11:00 the new slot is the last of the day.
        QCOMPARE(shown(s, QStringLiteral("orarDisciplina")).last(), QStringLiteral("Fizică"));
        // "Adaugă prima oră" on Friday starts on Friday.
        s->findChild<QTabBar *>(QStringLiteral("orarZile"))->setCurrentIndex(4);
        f.click(QStringLiteral("orarPrimaOra"));
        fm = form(f);
        QVERIFY(fm);
        QCOMPARE(fm->stare().ziua, QStringLiteral("vineri"));
        // Nothing was changed in this form, so it closes without asking.
        fm->reject();
    }

    // Changing slots: the subject untouched, a group cleared, a shared subject id.
    void editSlot()
    {
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        // The first card on Monday, the slot with id 1.
        GuiFixture::click(cardButtons(s, QStringLiteral("orarEditeaza")).first());
        SlotForm *fm = form(f);
        QVERIFY(fm);
        QCOMPARE(f.text(QStringLiteral("slotTitlu")), QStringLiteral("Editează ora"));
        QCOMPARE(fm->findChild<QComboBox *>(QStringLiteral("slotDisciplina"))->currentText(),
                 QStringLiteral("Matematică — Georgescu Mihai"));
        f.shot(QStringLiteral("orar_form_edit"), fm);
        // Moves the slot to Friday, index 4, and leaves all the rest as loaded.
        fm->findChild<QComboBox *>(QStringLiteral("slotZiua"))->setCurrentIndex(4);
        f.click(QStringLiteral("slotSalveaza"));
        QVERIFY(f.server().waitFor(QStringLiteral("salveaza")));
        const fake::Request *r = f.server().last(QStringLiteral("salveaza"));
        // A changed slot is sent whole, with its id. The teacher's CNP is included although the
        // subject was never touched, so the form must keep it from the loaded slot.
        QCOMPARE(bodyKeys(r), (QStringList{"id", "ziua", "ora_start", "ora_stop", "id_disciplina", "cnp_profesor",
                                           "participare_obligatorie", "judet", "token"}));
        QCOMPARE(r->bodyValue("id")->as_int64(), 1);
        QCOMPARE(r->bodyText("ziua"), QStringLiteral("vineri"));
        QCOMPARE(r->bodyValue("id_disciplina")->as_int64(), 1);
        QCOMPARE(r->bodyText("cnp_profesor"), kTeacher);
        // The move shows on both days after the reload: Friday goes from 0 to 1 and Monday from 5
        // to 4.
        QVERIFY(TestWait::until([&] { return !s->loading() && tabLabels(s).value(4) == QStringLiteral("Vineri (1)"); }));
        QCOMPARE(tabLabels(s).value(0), QStringLiteral("Luni (4)"));

        // Tuesday's second religion group: its teacher is the second entry of
        // the shared id, but choosing the id takes the first one's CNP.
        s->findChild<QTabBar *>(QStringLiteral("orarZile"))->setCurrentIndex(1);
        // Counted from zero, this is Tuesday's fourth card, after two ordinary slots and the first
        // religion group.
        GuiFixture::click(cardButtons(s, QStringLiteral("orarEditeaza")).at(3));
        fm = form(f);
        QVERIFY(fm);
        QCOMPARE(f.text(QStringLiteral("slotGrupa")), QStringLiteral("romano-catolică"));
        QVERIFY(!fm->stare().participareObligatorie);
        QCOMPARE(f.text(QStringLiteral("slotObligatorieText")),
                 QStringLiteral("Oră opțională (religie, opțional, club) — nu contează la „elev absent toată ziua\"."));
        chooseSubject(fm, 7);
        QCOMPARE(fm->stare().cnpProfesor, QStringLiteral("1690811040052"));
        // Turns the optional slot into a compulsory one; the text beside it changes at once and
        // the value 1 goes out with the save.
        f.find<QAbstractButton>(QStringLiteral("slotObligatorie"))->click();
        QCOMPARE(f.text(QStringLiteral("slotObligatorieText")), QStringLiteral("Oră normală — toți elevii trebuie să participe."));
        // Clearing the group sends no group: the interval is then taken.
        f.type(QStringLiteral("slotGrupa"), QString());
        // The first edit has already left a "salveaza" request on the server, so the wait needs a
        // higher count to be sure of the second one.
        const int before = f.server().count(QStringLiteral("salveaza"));
        f.click(QStringLiteral("slotSalveaza"));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("salveaza")) > before && !fm->saving(); }));
        // The earlier request is replaced by the new one, which all the checks below refer to.
        r = f.server().last(QStringLiteral("salveaza"));
        QVERIFY(!bodyKeys(r).contains(QStringLiteral("grupa")));
        QCOMPARE(r->bodyText("cnp_profesor"), QStringLiteral("1690811040052"));
        QCOMPARE(r->bodyValue("participare_obligatorie")->as_int64(), 1);
        QVERIFY(fm->messageBar()->text().startsWith(QStringLiteral("Exception: Există deja")));
        QVERIFY(fm->isVisible());
        // Changed and refused: leaving it asks.
        Dialogs::setNextConfirm(true);
        fm->reject();
    }

    // The picker opens at what the field holds; a slot the form cannot show whole.
    void timePicker()
    {
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        // A reply built to be awkward: a slot listed under Monday that calls itself Saturday, with
        // a start of "9", an unreadable stop and a subject id that is not offered, followed by a
        // slot with nothing but its id.
        f.server().on(kOrar, QStringLiteral("lista"),
                      fake::Reply::ok(jr::parse(R"({"pe_zile":{"luni":[{"id":3,"ziua":"sambata","ora_start":"9","ora_stop":"ab",
                                                     "id_disciplina":99,"disciplina":"Desen"},{"id":4}]},"total":2})")
                                          .value()));
        QVERIFY(reload(f, s));
        // A start without minutes is shown as it came, and a missing one as "?".
        QCOMPARE(shown(s, QStringLiteral("orarOra")), (QStringList{"9", "?"}));
        QCOMPARE(shown(s, QStringLiteral("orarDisciplina")).last(), QStringLiteral("(disciplină necunoscută)"));
        GuiFixture::click(cardButtons(s, QStringLiteral("orarEditeaza")).first());
        SlotForm *fm = form(f);
        QVERIFY(fm);
        // The day it is listed under; its subject is no longer offered but kept.
        QCOMPARE(fm->findChild<QComboBox *>(QStringLiteral("slotZiua"))->currentText(), QStringLiteral("Luni"));
        auto *subjects = fm->findChild<QComboBox *>(QStringLiteral("slotDisciplina"));
        // Subject 99 matches no entry, so nothing is selected; the slot's own subject name appears
        // as the placeholder instead.
        QCOMPARE(subjects->currentIndex(), -1);
        QCOMPARE(subjects->placeholderText(), QStringLiteral("Desen"));
        // No time stands for a picker that was cancelled.
        Dialogs::setNextTime(std::nullopt);
        fm->_pickTime(true);
        // A bare "9" is understood as 09:00 for the picker, but after the cancel the field still
        // holds "9" and has not been rewritten.
        QCOMPARE(Dialogs::lastTimeShown(), QTime(9, 0));
        QCOMPARE(f.text(QStringLiteral("slotOraStart")), QStringLiteral("9"));
        Dialogs::setNextTime(QTime(7, 5));
        fm->_pickTime(false);
        // The stop field holds "ab", which is no time, so the picker falls back to 08:00.
        QCOMPARE(Dialogs::lastTimeShown(), QTime(8, 0));
        // A chosen time is written with leading zeros, 7:05 becoming "07:05".
        QCOMPARE(f.text(QStringLiteral("slotOraStop")), QStringLiteral("07:05"));
        // Sent unchanged, start after stop: only the server decides.
        f.click(QStringLiteral("slotSalveaza"));
        QVERIFY(f.server().waitFor(QStringLiteral("salveaza")));
        const fake::Request *r = f.server().last(QStringLiteral("salveaza"));
        QCOMPARE(r->bodyText("ora_start"), QStringLiteral("9"));
        QCOMPARE(r->bodyText("ora_stop"), QStringLiteral("07:05"));
        QCOMPARE(r->bodyText("ziua"), QStringLiteral("luni"));
        // The subject's id is sent although the drop-down has no selection, so saving does not
        // lose a subject that is no longer offered.
        QCOMPARE(r->bodyValue("id_disciplina")->as_int64(), 99);
        // The loaded slot had no teacher, and the key is left out rather than sent empty.
        QVERIFY(!bodyKeys(r).contains(QStringLiteral("cnp_profesor")));
        QVERIFY(TestWait::until([&] { return !fm->saving(); }));
        QCOMPARE(fm->messageBar()->text(), QStringLiteral("Exception: Orele trebuie să fie de forma HH:MM."));
        // The stop time was changed and not saved, so leaving asks; the answer is queued before
        // the call that raises the question.
        Dialogs::setNextConfirm(true);
        fm->reject();
    }

    // Deleting: the question, "No" sends nothing, the wire, a refusal keeps the slot.
    void deleteSlot()
    {
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        // No answer is queued here, so the real question opens and its texts and buttons can be
        // looked at. The later deletions queue one instead.
        GuiFixture::click(cardButtons(s, QStringLiteral("orarSterge")).first());
        QWidget *q = f.waitForDialog(QStringLiteral("stergeOra"));
        QVERIFY(q);
        QCOMPARE(q->windowTitle(), QStringLiteral("Ștergeți ora?"));
        QCOMPARE(q->findChild<QLabel *>(QStringLiteral("confirmText"))->text(), QStringLiteral("Matematică  08:00–08:50 (Luni)"));
        // The negative button is the default one, so pressing Enter at once does not delete the
        // slot.
        QVERIFY(q->findChild<QPushButton *>(QStringLiteral("confirmNo"))->isDefault());
        QCOMPARE(q->findChild<QPushButton *>(QStringLiteral("confirmNo"))->text(), QStringLiteral("Anulează"));
        f.shot(QStringLiteral("orar_delete_question"), q);
        GuiFixture::click(q->findChild<QPushButton *>(QStringLiteral("confirmNo")));
        QVERIFY(TestWait::until([&] { return !f.find(QStringLiteral("stergeOra")); }));
        QCOMPARE(f.server().count(QStringLiteral("sterge")), 0);

        f.server().on(kOrar, QStringLiteral("sterge"), fake::Reply::refused(QStringLiteral("Ora are semnături în condică.")));
        Dialogs::setNextConfirm(true);
        GuiFixture::click(cardButtons(s, QStringLiteral("orarSterge")).first());
        // The level is checked together with a text that is not empty, so the bar counts only when
        // it really shows an error.
        QVERIFY(TestWait::until([&] {
            return s->messageBar()->level() == MessageBar::Level::Error && !s->messageBar()->text().isEmpty();
        }));
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Exception: Ora are semnături în condică."));
        // Monday still has 5 slots: the refused deletion has removed nothing from the view.
        QCOMPARE(tabLabels(s).first(), QStringLiteral("Luni (5)"));

        f.server().clearScript();
        // Taken before the deletion, so that the reload it triggers can be told from the loads
        // already made.
        const int loads = f.server().count(QStringLiteral("lista"));
        Dialogs::setNextConfirm(true);
        GuiFixture::click(cardButtons(s, QStringLiteral("orarSterge")).first());
        QVERIFY(f.server().waitFor(QStringLiteral("sterge")));
        const fake::Request *r = f.server().last(QStringLiteral("sterge"));
        QCOMPARE(r->method, QByteArray("POST"));
        // The id is the only content of a deletion; the other two keys go with every post to this
        // service.
        QCOMPARE(bodyKeys(r), (QStringList{"id", "judet", "token"}));
        QCOMPARE(r->bodyValue("id")->as_int64(), 1);
        QVERIFY(TestWait::until([&] { return s->messageBar()->text() == QStringLiteral("Oră ștearsă"); }));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("lista")) > loads && !s->loading(); }));
        QCOMPARE(tabLabels(s).first(), QStringLiteral("Luni (4)"));
        // With the 08:00 slot gone, the next one of the day moves to the top.
        QCOMPARE(shown(s, QStringLiteral("orarDisciplina")).first(), QStringLiteral("Limba și literatura română"));
    }

    // The PDF: into Downloads under the class's name, replaced on a second
    // export, the school year from the clock; Documents when Downloads
    // cannot be had; a failure reported.
    void exportPdf()
    {
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        // The last day of August still belongs to the school year that began in 2025; the export
        // of 1 September below falls in the next one.
        Clock::setForTests({QDateTime(QDate(2026, 8, 31), QTime(9, 0)), std::nullopt});
        // Spaces and the hyphen in "a IX-a A" become underscores in the file name.
        const QString path = QDir(StandardFolders::downloads()).filePath(QStringLiteral("orar_a_IX_a_A.pdf"));
        // Removes a file left by an earlier run, so that what is read below comes from this
        // export.
        QFile::remove(path);
        f.click(QStringLiteral("orarPdf"));
        QVERIFY(TestWait::until([&] { return !s->exporting(); }));
        QCOMPARE(s->lastFile(), path);
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Salvat: ") + path);
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Success);
        // Only these three bits are looked at: the group may not read the file, and others may
        // neither read nor write it.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        // The file is opened for the user after it is saved, so this has its own wait and does not
        // rely on the end of the export.
        QVERIFY(TestWait::until([&] { return runner->programs().contains(QStringLiteral("xdg-open")); }));
        QCOMPARE(runner->calls.last().arguments.last(), path);
        {
            const PdfReader pdf(readAll(path));
            QVERIFY(pdf.ok());
            const QString t = pdf.flat(0);
            QVERIFY2(t.startsWith(QStringLiteral("ORAR — a IX-a A An școlar 2025–2026 Ora Luni Marți")), qPrintable(t));
            // A row of the table runs from Monday to Friday: at 10:00 Tuesday's cell holds both
            // religion groups, between Monday's English and Wednesday's mathematics.
            QVERIFY(t.contains(QStringLiteral("10:00 10:50 Limba engleză Religie (ortodoxă) Religie (romano-catolică) Matematică Limba și")));
        }
        // Again on 1 September: the same file, replaced.
        Clock::setForTests({QDateTime(QDate(2026, 9, 1), QTime(9, 0)), std::nullopt});
        f.click(QStringLiteral("orarPdf"));
        QVERIFY(TestWait::until([&] { return !s->exporting(); }));
        QCOMPARE(s->lastFile(), path);
        // One day later the heading names the next school year, in the same file: it was replaced,
        // with no second copy beside it.
        QVERIFY(PdfReader(readAll(path)).flat(0).contains(QStringLiteral("An școlar 2026–2027")));

        // Downloads is a file: the documents folder.
        const QString down = StandardFolders::downloads();
        // This deletes the whole folder that StandardFolders reports, so the test depends on
        // running with folders of its own. The folder has to go before a plain file can take its
        // name.
        QVERIFY(QDir(down).removeRecursively());
        QFile blocker(down);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.click(QStringLiteral("orarPdf"));
        QVERIFY(TestWait::until([&] { return !s->exporting(); }));
        // The file name stays the same; only the folder changes.
        QCOMPARE(s->lastFile(), QDir(StandardFolders::documents()).filePath(QStringLiteral("orar_a_IX_a_A.pdf")));
        QVERIFY(PdfReader(readAll(s->lastFile())).ok());
        // Neither can be had.
        const QString docs = StandardFolders::documents();
        // With Downloads still blocked, the documents folder is blocked in the same way, which
        // leaves the export nowhere to write.
        QVERIFY(QDir(docs).removeRecursively());
        QFile blocker2(docs);
        QVERIFY(blocker2.open(QIODevice::WriteOnly));
        blocker2.close();
        f.click(QStringLiteral("orarPdf"));
        QVERIFY(TestWait::until([&] { return !s->exporting(); }));
        // Only the start of the message is compared, since the rest is the reason for the failure.
        QVERIFY2(s->messageBar()->text().startsWith(QStringLiteral("Eroare la generarea PDF: ")),
                 qPrintable(s->messageBar()->text()));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        // The two blocking files are removed so that the folders can be created again by whatever
        // runs next.
        QFile::remove(down);
        QFile::remove(docs);
    }

    // A keyboard pass: days with Ctrl+Tab, a slot added and one edited
    // without the mouse, F5 reloads.
    void keyboard()
    {
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        auto *tabs = s->findChild<QTabBar *>(QStringLiteral("orarZile"));
        auto *fab = f.find<QPushButton>(QStringLiteral("orarAdauga"));
        fab->setFocus();
        // The keys are sent to the add button and not to the tab bar: changing the day must work
        // wherever the focus is on the screen. Two presses go from Monday to Wednesday, and the
        // reverse combination then back to Tuesday.
        QTest::keyClick(fab, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(fab, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 2);
        QTest::keyClick(fab, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(fab, Qt::Key_Space);
        SlotForm *fm = form(f);
        QVERIFY(fm);
        // The form opens with the focus on its first field, from which the rest of the pass goes
        // on with Tab.
        QVERIFY(focused(QStringLiteral("slotZiua")));
        QCOMPARE(fm->stare().ziua, QStringLiteral("marti"));
        // Tab to the start field, Space opens the picker.
        QTest::keyClick(focused(QStringLiteral("slotZiua")), Qt::Key_Tab);
        // The time has to be queued before the key press, because the picker is answered as soon
        // as it opens.
        Dialogs::setNextTime(QTime(12, 0));
        QTest::keyClick(focused(QStringLiteral("slotOraStart")), Qt::Key_Space);
        QCOMPARE(f.text(QStringLiteral("slotOraStart")), QStringLiteral("12:00"));
        QTest::keyClick(focused(QStringLiteral("slotOraStart")), Qt::Key_Tab);
        Dialogs::setNextTime(QTime(12, 50));
        // F4 opens the picker as Space did above; Alt+Down is tried in the edit further on.
        QTest::keyClick(focused(QStringLiteral("slotOraStop")), Qt::Key_F4);
        QCOMPARE(f.text(QStringLiteral("slotOraStop")), QStringLiteral("12:50"));
        QTest::keyClick(focused(QStringLiteral("slotOraStop")), Qt::Key_Tab);
        auto *subjects = fm->findChild<QComboBox *>(QStringLiteral("slotDisciplina"));
        QCOMPARE(focused(QStringLiteral("slotDisciplina")), subjects);
        // Typing a subject's first letters picks it, as in any drop-down.
        QTest::keyClicks(subjects, QStringLiteral("Ist"));
        // The three letters are enough to select the entry, without the list being opened.
        QCOMPARE(subjects->currentText(), QStringLiteral("Istorie — Lupu Sorin"));
        QTest::keyClick(subjects, Qt::Key_Tab);
        QTest::keyClick(focused(QStringLiteral("slotGrupa")), Qt::Key_Tab);
        // A new slot starts as compulsory, so one press of Space makes it optional, and 0 is sent.
        QTest::keyClick(focused(QStringLiteral("slotObligatorie")), Qt::Key_Space);
        QVERIFY(!fm->stare().participareObligatorie);
        // Return in the group field saves the form without a move to the button.
        QTest::keyClick(f.find(QStringLiteral("slotGrupa")), Qt::Key_Return);
        QVERIFY(f.server().waitFor(QStringLiteral("salveaza")));
        const fake::Request *r = f.server().last(QStringLiteral("salveaza"));
        QCOMPARE(r->bodyText("ziua"), QStringLiteral("marti"));
        QCOMPARE(r->bodyText("ora_start"), QStringLiteral("12:00"));
        // Both the subject's id and its teacher's CNP come from the entry that was chosen by
        // typing.
        QCOMPARE(r->bodyValue("id_disciplina")->as_int64(), 6);
        QCOMPARE(r->bodyText("cnp_profesor"), QStringLiteral("1760212040045"));
        QCOMPARE(r->bodyValue("participare_obligatorie")->as_int64(), 0);
        // The form is closed, the week reloaded and Tuesday up from 5 to 6 before the cards are
        // touched: a card found earlier could be replaced by the reload.
        QVERIFY(TestWait::until([&] {
            return !f.find(QStringLiteral("slotForm")) && !s->loading() && tabLabels(s).value(1) == QStringLiteral("Marți (6)");
        }));
        // Edit with the keyboard: Tab to a card's "Editează", Enter, change the stop, Enter.
        QToolButton *edit = cardButtons(s, QStringLiteral("orarEditeaza")).last();
        // The main window needs its activation back after the form has closed, or the button could
        // not receive the focus.
        f.window().activateWindow();
        edit->setFocus();
        // Every card has a button of this name, so the returned widget is compared with the
        // intended one.
        QVERIFY(focused(QStringLiteral("orarEditeaza")) == edit);
        QTest::keyClick(edit, Qt::Key_Return);
        fm = form(f);
        QVERIFY(fm);
        // Confirms that the last card is the 12:00 slot added above.
        QCOMPARE(f.text(QStringLiteral("slotOraStart")), QStringLiteral("12:00"));
        QTest::keyClick(focused(QStringLiteral("slotZiua")), Qt::Key_Tab);
        QTest::keyClick(focused(QStringLiteral("slotOraStart")), Qt::Key_Tab);
        Dialogs::setNextTime(QTime(12, 45));
        QTest::keyClick(focused(QStringLiteral("slotOraStop")), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(f.text(QStringLiteral("slotOraStop")), QStringLiteral("12:45"));
        // Requests of this kind already exist, so the edit is recognised by a rise in the count.
        const int before = f.server().count(QStringLiteral("salveaza"));
        // Key_Enter is the key of the numeric pad, tested apart from the Key_Return used for the
        // first save.
        QTest::keyClick(f.find(QStringLiteral("slotGrupa")), Qt::Key_Enter);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("salveaza")) > before; }));
        r = f.server().last(QStringLiteral("salveaza"));
        // The presence of an id shows that the slot was changed and not added a second time.
        QVERIFY(r->bodyValue("id") != nullptr);
        QCOMPARE(r->bodyText("ora_stop"), QStringLiteral("12:45"));
        QVERIFY(TestWait::until([&] { return !f.find(QStringLiteral("slotForm")) && !s->loading(); }));
        const int loads = f.server().count(QStringLiteral("lista"));
        QTest::keyClick(s, Qt::Key_F5);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("lista")) > loads && !s->loading(); }));
        // The reload by F5 keeps Tuesday, the day that was chosen by keyboard.
        QCOMPARE(tabs->currentIndex(), 1);
    }

    // Both window sizes: the floating button and the form stay inside the window.
    void sizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void sizes()
    {
        QFETCH(QSize, size);
        GuiFixture f;
        CondicaOrarScreen *s = open(f);
        QVERIFY(s);
        f.window().resize(size);
        // Lets the layouts settle at the new size, as the geometry read below would otherwise be
        // the old one.
        QApplication::processEvents();
        auto *fab = f.find<QPushButton>(QStringLiteral("orarAdauga"));
        // geometry() is relative to the parent, so comparing it with the screen's own rectangle
        // relies on the button being a direct child of the screen.
        QVERIFY(s->rect().contains(fab->geometry()));
        auto *tabs = s->findChild<QTabBar *>(QStringLiteral("orarZile"));
        // Friday's tab is the last one; if its right edge fits, the whole week is visible without
        // scrolling the bar.
        QVERIFY(tabs->tabRect(4).right() <= tabs->width());
        // The width alone tells the pictures apart, giving "_1366" and "_800".
        const QString tag = QStringLiteral("_%1").arg(size.width());
        f.shot(QStringLiteral("orar_week") + tag);
        GuiFixture::click(cardButtons(s, QStringLiteral("orarEditeaza")).first());
        SlotForm *fm = form(f);
        QVERIFY(fm);
        QApplication::processEvents();
        // The form must not be taller than the window, so that at 800x600 its save button can
        // still be reached.
        QVERIFY(fm->height() <= f.window().height());
        QVERIFY(f.find<QPushButton>(QStringLiteral("slotSalveaza"))->isVisible());
        f.shot(QStringLiteral("orar_form_edit") + tag, fm);
        // An untouched form closes without a question, which leaves the screen free for the last
        // picture.
        fm->reject();
        s->findChild<QTabBar *>(QStringLiteral("orarZile"))->setCurrentIndex(4);
        f.shot(QStringLiteral("orar_empty_day") + tag);
    }
};

QTEST_MAIN(TestCondicaOrarScreen)
#include "test_condica_orar_screen.moc"
