// The scholarship screen's frame and its awarded list against the sample
// platform, signed in as the secretariat: nobody signed in, a unit without
// years, what the start asks and in which order, the year and month choices
// (the same year again included), the rule that loads a tab on a tap of its
// label, a failed load tried again, answers that arrive for an earlier
// choice or after the screen closed, the list's filters and summary, and the
// exports: names, bodies, the Downloads fallback, both messages, and bytes
// that are empty, foreign or a refusal (nothing written).
// VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "core/text/format_ro.h"
#include "net_wait.h"
#include "core/text/natural_order.h"
#include "documents/server_document.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_absente_tab.h"
#include "modules/burse/screens/burse_acordate_tab.h"
#include "modules/burse/screens/burse_date_personale_tab.h"
#include "modules/burse/screens/burse_introducere_tab.h"
#include "modules/burse/screens/burse_screen.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "private_file_check.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"

#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <memory>

namespace {

// Scripted replies are looked up by path and action. The exports go to the second path, where the
// name of the report, "burse", takes the action's place.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/burse/burse_api.php");
const QString kPdf = QStringLiteral("/cataloage/api/velatro3/burse/burse_pdf.php");

// Picks an entry as a user would. QComboBox emits activated for user choices but not for
// setCurrentIndex, so the signal is sent by hand. This also makes choosing the current entry again
// possible, where setCurrentIndex alone would emit nothing.
void choose(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

QStringList items(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// One signed-in session with the screen open, a fake process runner and a temporary Downloads
// folder. If any step of the constructor fails, s stays or becomes null, so a test has to check
// b.s before it uses the screen.
struct Open {
    GuiFixture f;
    QTemporaryDir downloads;
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    BurseScreen *s = nullptr;

    // `before` runs once signed in, before the screen opens (server scripts).
    explicit Open(const std::function<void(GuiFixture &)> &before = {}, bool waitReady = true)
    {
        // The runner and the folder are replaced before the screen exists, so an export can't
        // start a real program or write to the user's Downloads.
        ProcessRunner::setInstance(runner);
        // The path is copied into the lambda, which therefore holds no reference to this object.
        const QString dir = downloads.path();
        BurseScreen::downloadsFolder() = [dir] { return dir; };
        if (!f.start() || !f.signInSecretar())
            return;
        // Scripts have to be in place before the route opens, because the screen sends its first
        // requests as it starts.
        if (before)
            before(f);
        f.open(QStringLiteral("/burse"));
        // The assignment inside the condition keeps the screen that was found; on a timeout s is
        // still null.
        if (!QTest::qWaitFor([&] { return (s = f.findType<BurseScreen>()) != nullptr; }))
            return;
        // The idle flags alone could be seen before the first list has been asked for, so a
        // request for it must have been counted too. Tests whose start fails or has no years pass
        // waitReady = false, since this condition wouldn't come true for them.
        if (waitReady && !QTest::qWaitFor([&] {
                return !s->state().loading && !s->state().loadingBurse && f.server().count("lista") > 0;
            }))
            s = nullptr;
    }
    ~Open()
    {
        // Both replacements are global and would outlive this object: the next test would
        // otherwise start with the path of a deleted folder. The destructor's body runs before the
        // members are destroyed, so the folder still exists at this point.
        ProcessRunner::setInstance(nullptr);
        BurseScreen::downloadsFolder() = [] { return StandardFolders::downloads(); };
    }
    template<typename T = QWidget>
    T *w(const QString &name) const
    {
        // Searches the whole tree below the screen. The result is null when nothing has that name
        // or when the widget is of another type.
        return s->findChild<T *>(name);
    }
    bool exported(int before)
    {
        // An export is over when a new message has come and the busy flag is down. The caller must
        // take the message count before the click, or a quick message would already be included in
        // it.
        return QTest::qWaitFor([&] { return s->messages().size() > before && !s->state().busy; }, 8000);
    }
    QStringList files() const { return QDir(downloads.path()).entryList(QDir::Files); }
};

} // namespace

class TestBurseFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void nobodySignedIn()
    {
        GuiFixture f;
        QVERIFY(f.start());
        BurseScreen s(f.ctx());
        // The screen is built directly instead of through the router, because there is no session
        // to open the route with.
        s.resize(1280, 800);
        s.show();
        auto *status = s.findChild<StatusView *>(QStringLiteral("burseStatus"));
        QVERIFY(QTest::qWaitFor([&] { return status->isError(); }));
        QCOMPARE(status->errorText(), QStringLiteral("Sesiune expirată."));
        f.shot(QStringLiteral("burse_fara_sesiune"), &s);
        // The loading state must be visible as soon as the call returns, before the same error
        // comes back.
        s._initData(); // "Reîncearcă"
        QVERIFY(status->isLoading());
        QVERIFY(QTest::qWaitFor([&] { return status->isError(); }));
        QCOMPARE(status->errorText(), QStringLiteral("Sesiune expirată."));
        // The missing session is noticed before anything is sent, on the first start and on the
        // retry alike.
        QCOMPARE(f.server().count(QStringLiteral("ani_luni")), 0);
    }

    void refusedStartThenRetry()
    {
        Open b(
            [](GuiFixture &f) {
                // The queue is used up in order: the start gets the refusal and the retry gets one
                // year. That answer has no months, which must not stop the screen either.
                f.server().onQueue(kApi, QStringLiteral("ani_luni"),
                                   {fake::Reply::refused(QStringLiteral("Baza de date indisponibilă.")),
                                    fake::Reply::json(R"({"success":true,"data":{"ani":[{"id_anul":2025}]}})")});
            },
            false);
        QVERIFY(b.s);
        auto *status = b.w<StatusView>(QStringLiteral("burseStatus"));
        QVERIFY(status);
        QVERIFY(QTest::qWaitFor([&] { return status->isError(); }));
        // The server's own message is shown after the prefix "Exception: ".
        QCOMPARE(status->errorText(), QStringLiteral("Exception: Baza de date indisponibilă."));
        b.f.shot(QStringLiteral("burse_eroare"));
        // The start is a chain: with the years refused, the request that follows them isn't sent.
        QCOMPARE(b.f.server().count(QStringLiteral("lookups")), 0);
        QPushButton *retry = nullptr;
        // The button is found by its label, among the buttons inside the status view.
        for (QPushButton *p : status->findChildren<QPushButton *>())
            if (p->text() == QStringLiteral("Reîncearcă"))
                retry = p;
        QVERIFY(retry);
        retry->click();
        QVERIFY(QTest::qWaitFor([&] { return !status->isError() && !status->isLoading(); }));
        QVERIFY(b.f.waitForRequest(QStringLiteral("lista")));
        QCOMPARE(b.s->state().idAnul, std::optional<qint64>(2025));
    }

    void noYears()
    {
        Open b(
            [](GuiFixture &f) {
                // The answer is a success without an "ani" list, which has to be treated like an
                // empty one.
                f.server().on(kApi, QStringLiteral("ani_luni"), fake::Reply::json(R"({"success":true,"data":{"luni":[]}})"));
            },
            false);
        QVERIFY(b.s);
        QVERIFY(QTest::qWaitFor([&] { return !b.s->state().loading; }));
        QVERIFY(b.f.waitForRequest(QStringLiteral("lookups")));
        // With no year to offer, the box holds a dash, so it isn't blank.
        QCOMPARE(items(b.w<QComboBox>(QStringLiteral("burseAn"))), QStringList{QStringLiteral("—")});
        QVERIFY(GuiFixture::isShown(b.w(QStringLiteral("burseFaraAni"))));
        b.f.shot(QStringLiteral("burse_fara_ani"));
        // Lists are asked for by year, so without one a tap on these tabs must send nothing.
        for (int tab : {2, 3, 0})
            b.s->tapTab(tab);
        // That nothing was sent can't be waited for, so the test gives a wrong request a moment to
        // show up before it counts.
        QTest::qWait(100);
        QCOMPARE(b.f.server().count(QStringLiteral("lista")), 0);
        QCOMPARE(b.f.server().count(QStringLiteral("elevi_bursieri")), 0);
        // A new unit begins with "Adaugă an" on the data-entry tab.
        b.s->tapTab(3);
        QVERIFY(GuiFixture::isShown(b.w(QStringLiteral("introAdaugaAnPrim"))));
        // The answer is prepared before the click, because the click is what asks for the text.
        Dialogs::setNextText(QStringLiteral("2026"));
        b.w<QPushButton>(QStringLiteral("introAdaugaAnPrim"))->click();
        const fake::Request *add = b.f.waitForRequest(QStringLiteral("an_add"));
        QVERIFY(add);
        QCOMPARE(add->bodyText("id_anul"), QStringLiteral("2026"));
        // The count was 0 above, so both list requests follow from the new year.
        QVERIFY(QTest::qWaitFor([&] { return b.f.server().count(QStringLiteral("lista")) == 2; }));
        QCOMPARE(items(b.w<QComboBox>(QStringLiteral("burseAn"))), QStringList{QStringLiteral("2026")});
    }

    void startRequestsAndMonths()
    {
        Open b;
        QVERIFY(b.s);
        const QList<fake::Request> &reqs = b.f.server().requests();
        QStringList order;
        // The fixture records requests to other paths too, the sign-in among them, so the order is
        // taken from this path alone.
        for (const fake::Request &r : reqs)
            if (r.path == kApi)
                order << r.action();
        // Only the first three are fixed; whatever the screen asks for later may come in any
        // order.
        QCOMPARE(order.mid(0, 3), (QStringList{"ani_luni", "lookups", "lista"}));
        const fake::Request *ani = b.f.server().last(QStringLiteral("ani_luni"));
        QCOMPARE(ani->queryKeys(), (QStringList{"action", "judet", "id_unitate", "id_judet"}));
        QCOMPARE(ani->queryValue(QStringLiteral("id_unitate")), QStringLiteral("101"));
        QCOMPARE(b.f.server().last(QStringLiteral("lookups"))->queryKeys(), (QStringList{"action", "judet"}));
        const fake::Request *lista = b.f.server().last(QStringLiteral("lista"));
        // The list adds the year to the unit's keys. There is no id_luna_anul, because the
        // starting choice is "Toate".
        QCOMPARE(lista->queryKeys(), (QStringList{"action", "judet", "id_unitate", "id_judet", "id_anul"}));
        QCOMPARE(lista->queryValue(QStringLiteral("id_anul")), QStringLiteral("2025"));
        QCOMPARE(b.s->state().banci.size(), 3);
        QCOMPARE(items(b.w<QComboBox>(QStringLiteral("burseAn"))), (QStringList{"2025", "2024"}));
        QCOMPARE(items(b.w<QComboBox>(QStringLiteral("burseLuna"))).mid(0, 3), (QStringList{"Toate", "Ianuarie", "Februarie"}));
        b.f.shot(QStringLiteral("burse_acordate"));

        // "Toate" is entry 0, so the entry's index is the month's number: entry 3 is sent as
        // id_luna_anul=3.
        choose(b.w<QComboBox>(QStringLiteral("burseLuna")), 3);
        QVERIFY(QTest::qWaitFor([&] {
            // One list came with the start and this is the second. The loading flag is needed as
            // well, since the request is counted before its rows arrive.
            return b.f.server().count(QStringLiteral("lista")) == 2 && !b.s->state().loadingBurse;
        }));
        QCOMPARE(b.f.server().last(QStringLiteral("lista"))->queryValue(QStringLiteral("id_luna_anul")), QStringLiteral("3"));
        for (const json::object &r : b.s->state().burse)
            QCOMPARE(jr::toInt(r, "id_luna_anul"), 3);
        choose(b.w<QComboBox>(QStringLiteral("burseLuna")), 0);
        QVERIFY(QTest::qWaitFor([&] { return b.f.server().count(QStringLiteral("lista")) == 3; }));
        // Going back to all months drops the key instead of sending 0.
        QVERIFY(!b.f.server().last(QStringLiteral("lista"))->hasQuery(QStringLiteral("id_luna_anul")));
    }

    void sameYearAgainResetsEveryTab()
    {
        Open b;
        QVERIFY(b.s);
        BurseState &st = b.s->state();
        // Both tabs are loaded first, so that there is something for the reset to clear.
        b.s->tapTab(3);
        QVERIFY(QTest::qWaitFor([&] { return !st.intro.isEmpty(); }));
        b.s->tapTab(2);
        QVERIFY(QTest::qWaitFor([&] { return st.eleviIncarcati; }));
        const int before = b.f.server().count(QStringLiteral("lista"));
        // The month's list is waited for, so its request can't be confused with the one that the
        // year choice causes later.
        choose(b.w<QComboBox>(QStringLiteral("burseLuna")), 2);
        QVERIFY(QTest::qWaitFor([&] {
            return b.f.server().count(QStringLiteral("lista")) == before + 1 && !st.loadingBurse;
        }));
        // The filters are written straight into the state, which puts them in place without using
        // the widgets.
        st.filtruTip = 2;
        st.clasaElevi = QStringLiteral("IX A");
        st.searchBurse = QStringLiteral("pop");
        const int listed = b.f.server().count(QStringLiteral("lista"));
        b.s->tapTab(3);
        // Entry 0 is already selected, so no change of index happens; the reset rests on the
        // activated signal alone.
        choose(b.w<QComboBox>(QStringLiteral("burseAn")), 0); // 2025 again
        QCOMPARE(st.luna, 0);
        // The reset is complete when the choice returns, before the new list arrives, so rows from
        // before the choice can't stay on show.
        QVERIFY(st.intro.isEmpty() && st.elevi.isEmpty() && !st.eleviIncarcati && st.selIntro.isEmpty());
        QVERIFY(!st.filtruTip && !st.clasaElevi);
        // The search text survives, while the type and class filters are cleared.
        QCOMPARE(st.searchBurse, QStringLiteral("pop"));
        QCOMPARE(b.w<QComboBox>(QStringLiteral("burseLuna"))->currentText(), QStringLiteral("Toate"));
        QVERIFY(QTest::qWaitFor([&] { return b.f.server().count(QStringLiteral("lista")) == listed + 1; }));
        QVERIFY(!b.f.server().last(QStringLiteral("lista"))->hasQuery(QStringLiteral("id_luna_anul")));
        QCOMPARE(b.s->tabBar()->currentIndex(), 3); // the tab stays, empty until tapped
        // Time for a wrong load to happen: the data-entry tab is in front, but being visible must
        // not fill it.
        QTest::qWait(100);
        QVERIFY(st.intro.isEmpty());
        // The tab is already the current one, so the tap changes no index and still has to load
        // it.
        b.s->tapTab(3);
        QVERIFY(QTest::qWaitFor([&] { return !st.intro.isEmpty(); }));
    }

    void tapRuleAndRetry()
    {
        Open b([](GuiFixture &f) {
            // One refusal is queued for the holders, so the first tap on their tab fails.
            f.server().onQueue(kApi, QStringLiteral("elevi_bursieri"), {fake::Reply::refused(QStringLiteral("Timp expirat."))});
        });
        QVERIFY(b.s);
        // A real click on the label.
        QTabBar *bar = b.s->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QVERIFY(QTest::qWaitFor([&] {
            return b.s->lastMessage() == QStringLiteral("Eroare elevi: Exception: Timp expirat.");
        }));
        // A refused load leaves the tab unmarked, and that is what lets the next tap ask again.
        QVERIFY(!b.s->state().eleviIncarcati);
        QVERIFY(GuiFixture::isShown(b.w(QStringLiteral("eleviNeincarcati"))));
        // With the script gone, the sample platform answers and the second tap succeeds.
        b.f.server().clearScript();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QVERIFY(QTest::qWaitFor([&] { return b.s->state().eleviIncarcati; }));
        QCOMPARE(b.f.server().count(QStringLiteral("elevi_bursieri")), 2);
        // Loaded: further taps, and tab changes by other means, load nothing.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        bar->setCurrentIndex(0);
        bar->setCurrentIndex(2);
        // Tab 0's label loads nothing either.
        const int listed = b.f.server().count(QStringLiteral("lista"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        // The waiting comes before both counts, so a request sent by any of the three steps above
        // would be seen.
        QTest::qWait(150);
        QCOMPARE(b.f.server().count(QStringLiteral("elevi_bursieri")), 2);
        QCOMPARE(b.f.server().count(QStringLiteral("lista")), listed);
        // Enter on the focused tab bar counts as a tap.
        b.s->state().chooseYear(2025);
        // The year chosen above dropped the holders, so the tab counts as not loaded. The key
        // needs the focus on the bar, and its request is the third: one refused, one answered, and
        // this one.
        bar->setFocus();
        bar->setCurrentIndex(2);
        QTest::keyClick(bar, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return b.f.server().count(QStringLiteral("elevi_bursieri")) == 3; }));
    }

    // Covers two kinds of outdated answer: an awarded list for the year chosen first, and the
    // holders asked for before the year changed. Both are held back on the server and released
    // once the newer list is on show.
    void lateRepliesAreDropped()
    {
        Open b;
        QVERIFY(b.s);
        BurseState &st = b.s->state();
        // The first year's list answers after the second year's: held until
        // the newer list is shown.
        auto held = std::make_unique<QObject>();
        // An answer tied to the holder waits until that object is destroyed. The names and the
        // totals, 1 and 2, tell the two lists apart.
        b.f.server().onQueue(
            kApi, QStringLiteral("lista"),
            {fake::Reply::json(R"({"success":true,"data":{"burse":[{"numele":"Vechi","valoare":1}],"total_valoare":1}})")
                 .until(held.get()),
             fake::Reply::json(R"({"success":true,"data":{"burse":[{"numele":"Nou","valoare":2}],"total_valoare":2}})")});
        b.f.server().onQueue(kApi, QStringLiteral("elevi_bursieri"),
                             {fake::Reply::json(R"({"success":true,"data":{"elevi":[{"numele":"Vechi"}]}})").until(held.get())});
        // The tap sends the request for the holders while the starting year is still chosen, so
        // the choices below make its answer outdated.
        b.s->tapTab(2);
        choose(b.w<QComboBox>(QStringLiteral("burseAn")), 0);
        // The second starts once the first has reached the server: the
        // queue's held answer is the first one's.
        QVERIFY(TestWait::until([&] { return b.f.server().count(QStringLiteral("lista")) == 2; }));
        choose(b.w<QComboBox>(QStringLiteral("burseAn")), 1);
        QVERIFY(QTest::qWaitFor([&] { return b.f.server().count(QStringLiteral("lista")) == 3; }));
        // The newer list is shown although the older request is still open, so the loading flag
        // must follow the latest request and not wait for both.
        QVERIFY(TestWait::until([&] { return st.totalAn == 2.0 && !st.loadingBurse; }));
        // Destroying the holder releases both old answers at once.
        held.reset();
        // The checks below mean something only after the late answers have been delivered; without
        // this wait they could pass too early.
        QVERIFY(TestWait::repliesTaken(b.f));
        QCOMPARE(st.burse.size(), 1);
        QCOMPARE(jr::text(st.burse.first(), "numele"), QStringLiteral("Nou"));
        QCOMPARE(st.totalAn, 2.0);
        // The holders asked for the earlier year neither fill nor mark the tab.
        QVERIFY(!st.eleviIncarcati);
        QVERIFY(st.elevi.isEmpty());
        // Dropping an answer must not leave the tab in its loading state either.
        QVERIFY(!st.loadingElevi);
    }

    void closedScreenTakesNoAnswer()
    {
        Open b;
        QVERIFY(b.s);
        auto held = std::make_unique<QObject>(); // answered once the screen is gone
        b.f.server().on(kApi, QStringLiteral("lista"),
                        fake::Reply::json(R"({"success":false,"message":"Prea târziu"})").until(held.get()));
        // A QPointer turns null when the screen is destroyed, whereas b.s would keep the old
        // address. From here on, b.s must not be used.
        QPointer<BurseScreen> s = b.s;
        // Sends the request whose answer is held; the change of route then closes the screen while
        // that request is open.
        choose(b.w<QComboBox>(QStringLiteral("burseLuna")), 4);
        b.f.open(QStringLiteral("/meniu"));
        // The answer is released only after the screen is gone. Released earlier, it would reach a
        // live screen and the test would show nothing.
        QVERIFY(QTest::qWaitFor([&] { return s.isNull(); }));
        held.reset();
        QVERIFY(TestWait::repliesTaken(b.f)); // the late answer arrives and goes nowhere
        QVERIFY(b.f.waitForLocation(QStringLiteral("/meniu")));
    }

    // Keys typed while a list loads, its rows still to be made, are kept:
    // the rows land narrowed by the text in the field by then.
    void keysTypedWhileLoading_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("view");
        // The awarded list has the name in column 0; the two tables have it in column 1.
        QTest::addColumn<int>("column"); // where the view shows the name
        // Two of the three names match the typed text, and the one that doesn't stands between
        // them. The result therefore shows both the filtering and the order of the rows.
        QTest::newRow("awarded") << int(BurseState::TabBurse) << "lista"
                                 << R"({"success":true,"data":{"burse":[{"numele":"Pop Ana","valoare":1},)"
                                    R"({"numele":"Ionescu Carmen","valoare":2},{"numele":"Pop Bogdan","valoare":3}],)"
                                    R"("total_valoare":6}})"
                                 << "burseSearch"
                                 << "burseList" << 0;
        // This tab reads the name from "nume", not "numele", and its answer carries totals as
        // well.
        QTest::newRow("absences") << int(BurseState::TabAbsente) << "absente_catalog"
                                  << R"({"success":true,"data":{"elevi":[{"nume":"Pop Ana","cnp":"1"},)"
                                     R"({"nume":"Ionescu Carmen","cnp":"2"},{"nume":"Pop Bogdan","cnp":"3"}],)"
                                     R"("totaluri":{"total":0,"motivate":0,"nemotivate":0}}})"
                                  << "absSearch"
                                  << "absTable" << 1;
        QTest::newRow("personal data") << int(BurseState::TabDatePersonale) << "elevi_bursieri"
                                       << R"({"success":true,"data":{"elevi":[{"numele":"Pop Ana"},)"
                                          R"({"numele":"Ionescu Carmen"},{"numele":"Pop Bogdan"}]}})"
                                       << "eleviNume"
                                       << "eleviTable" << 1;
    }
    void keysTypedWhileLoading()
    {
        QFETCH(int, tab);
        QFETCH(QString, action);
        QFETCH(QString, reply);
        QFETCH(QString, field);
        QFETCH(QString, view);
        QFETCH(int, column);
        Open b;
        QVERIFY(b.s);
        const BurseState &st = b.s->state();
        // Reads the flag of the tab under test anew at each call. It works on a reference to the
        // state, so it can serve as a wait condition.
        const auto loading = [&] {
            return tab == BurseState::TabBurse     ? st.loadingBurse
                   : tab == BurseState::TabAbsente ? st.loadingAbsente
                                                   : st.loadingElevi;
        };
        // The tap may start a load of its own. That one has to finish before the held answer is
        // queued, or it would take the answer meant for the load below.
        b.s->tapTab(tab);
        QVERIFY(QTest::qWaitFor([&] { return !loading(); }));
        QVERIFY(TestWait::repliesTaken(b.f));
        const QByteArray body = reply.toUtf8();
        // Answered once the keys are in.
        auto held = std::make_unique<QObject>();
        b.f.server().onQueue(kApi, action, {fake::Reply::json(body.constData()).until(held.get())});
        // The load is started directly, because a tap on a tab that is already loaded asks for
        // nothing.
        if (tab == BurseState::TabBurse)
            b.s->acordate()->load();
        else if (tab == BurseState::TabAbsente)
            b.s->absente()->load();
        else
            b.s->datePersonale()->load();
        // The flag has to be up when load() returns, so that the keys are certain to fall within
        // the loading time.
        QVERIFY(loading());
        auto *search = b.w<QLineEdit>(field);
        QVERIFY(search);
        QTest::keyClicks(search, QStringLiteral("pOp"));
        QCOMPARE(search->text(), QStringLiteral("pOp"));
        // Still loading after the last key: the rows can't have arrived between the keys.
        QVERIFY(loading());
        held.reset();
        QVERIFY(QTest::qWaitFor([&] { return !loading(); }));
        // The common base class serves the list view and the two tables alike.
        auto *v = b.w<QAbstractItemView>(view);
        QVERIFY(v);
        QStringList names;
        // The names are read from the view's model, so the check is on what is displayed and not
        // on the rows in the state.
        for (int i = 0; i < v->model()->rowCount(); ++i)
            names << v->model()->index(i, column).data().toString();
        QCOMPARE(names, (QStringList{QStringLiteral("Pop Ana"), QStringLiteral("Pop Bogdan")}));
    }

    // Typed key by key and taken back, the search shows after every key what
    // the list's rule gives for the text, alone or with a type and a class.
    void searchFollowsEveryKey_data()
    {
        QTest::addColumn<QString>("text");
        // The two numbers are positions in the filter boxes, so 1 is the first real entry after
        // the one for all.
        QTest::addColumn<int>("tip");   // entry of the type filter (0: all)
        QTest::addColumn<int>("clasa"); // entry of the class filter (0: all)
        QTest::addColumn<bool>("found");
        QTest::newRow("name, any case") << "mUNTe" << 0 << 0 << true;
        QTest::newRow("CNP") << "50903" << 0 << 0 << true;
        QTest::newRow("with a type") << "a" << 1 << 0 << true;
        QTest::newRow("with a class") << "0" << 0 << 1 << true;
        QTest::newRow("nobody") << "zqx" << 0 << 0 << false;
    }
    void searchFollowsEveryKey()
    {
        QFETCH(QString, text);
        QFETCH(int, tip);
        QFETCH(int, clasa);
        QFETCH(bool, found);
        Open b;
        QVERIFY(b.s);
        AcordateTab *t = b.s->acordate();
        // Entry 0 is what the box shows from the start, so it needs no choice.
        if (tip)
            choose(b.w<QComboBox>(QStringLiteral("burseFiltruTip")), tip);
        if (clasa)
            choose(b.w<QComboBox>(QStringLiteral("burseFiltruClasa")), clasa);
        const BurseState &st = b.s->state();
        auto *search = b.w<QLineEdit>(QStringLiteral("burseSearch"));
        QVERIFY(search);
        search->setFocus();
        // The expected rows are worked out afresh from the full list and the text in the field. A
        // search that narrows its previous result must agree with this after every key.
        auto rule = [&] {
            return ::Burse::filtered(st.burse, ::Burse::BurseFilter{search->text(), st.filtruTip, st.filtruClasa});
        };
        // Counted with the filters on and the search empty, which is the state that the last
        // Backspace has to restore.
        const int before = int(t->shown().size());
        QCOMPARE(t->shown(), rule());
        // For "mUNTe" this makes five comparisons, one for each beginning of the text, not just
        // one for the whole word.
        for (QChar c : text) {
            QTest::keyClicks(search, QString(c));
            QCOMPARE(t->shown(), rule());
        }
        QCOMPARE(search->text(), text);
        // Equality with the rule would also hold if both were empty, so the row states whether the
        // full text finds anyone.
        QCOMPARE(!t->shown().isEmpty(), found);
        // Removing a letter widens the result, so rows hidden by the longer text have to come
        // back.
        for (int i = 0; i < text.size(); ++i) {
            QTest::keyClick(search, Qt::Key_Backspace);
            QCOMPARE(t->shown(), rule());
        }
        QCOMPARE(int(t->shown().size()), before);
    }

    void listFiltersAndSummary()
    {
        Open b;
        QVERIFY(b.s);
        AcordateTab *t = b.s->acordate();
        const int all = int(b.s->state().burse.size());
        // The sample needs enough rows for the search further down to give a real part of them:
        // more than none and fewer than all.
        QVERIFY(all > 40);
        QCOMPARE(items(b.w<QComboBox>(QStringLiteral("burseFiltruTip"))),
                 (QStringList{"Toate tipurile", "Bursă de ajutor social", "Bursă de merit", "Bursă de studiu",
                              "Bursă de excelență olimpică"}));
        const QStringList classes = items(b.w<QComboBox>(QStringLiteral("burseFiltruClasa")));
        QCOMPARE(classes.first(), QStringLiteral("Toate clasele"));
        // The dash isn't offered as a class to filter by.
        QVERIFY(!classes.contains(QStringLiteral("—")));
        QStringList sorted = classes.mid(1);
        // The first entry, "Toate clasele", is left out and the rest is compared with a sorted
        // copy, so the box must already follow the class order.
        std::sort(sorted.begin(), sorted.end(), NaturalOrder::lessClase);
        QCOMPARE(classes.mid(1), sorted);
        QCOMPARE(classes.at(1), QStringLiteral("Preg. A")); // by year of study, the preparatory class first
        // The end of the summary gives the total of the year as the server sent it, which the
        // filters don't change.
        QVERIFY(t->summary().endsWith(
            QStringLiteral("(total an: %1)  •  dublu-clic pe un elev = date personale").arg(::Burse::lei(b.s->state().totalAn))));
        b.w<QLineEdit>(QStringLiteral("burseSearch"))->setText(QStringLiteral("MUNTEANU"));
        const int shown = int(t->shown().size());
        QVERIFY(shown > 0 && shown < all);
        // The count shown stands against the count of all rows, and the noun's form follows the
        // second number.
        QVERIFY(t->summary().startsWith(QStringLiteral("%1 din %2  •  Total filtrat: ")
                                            .arg(shown)
                                            .arg(FormatRo::count(all, QStringLiteral("bursă"), QStringLiteral("burse")))));
        b.w<QLineEdit>(QStringLiteral("burseSearch"))->setText(QStringLiteral("nimeni"));
        QVERIFY(GuiFixture::isShown(b.w(QStringLiteral("burseNicioBursa"))));
        b.f.shot(QStringLiteral("burse_acordate_gol"));
        // The search is emptied so that there is a first row again for the double click.
        b.w<QLineEdit>(QStringLiteral("burseSearch"))->clear();

        // A double click opens the holder's record.
        QListView *list = t->list();
        const QModelIndex first = list->model()->index(0, 0);
        // The signal is sent by hand for the first displayed row, so no position on the screen has
        // to be worked out.
        Q_EMIT list->doubleClicked(first);
        const fake::Request *d = b.f.waitForRequest(QStringLiteral("elev_detalii"));
        QVERIFY(d);
        // The holder is identified by both keys, so the request must carry the two together.
        QVERIFY(d->hasQuery(QStringLiteral("cnp")) && d->hasQuery(QStringLiteral("id_elev_bursier")));
        QVERIFY(b.f.waitForDialog(QStringLiteral("burseFisaElev")));
        b.f.shot(QStringLiteral("burse_fisa"), b.s->datePersonale()->recordDialog());
        b.s->datePersonale()->recordDialog()->reject();
    }

    void exportNamesAndBodies_data()
    {
        QTest::addColumn<int>("luna");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        // The file's name is built from the year, plus the month when one is chosen: 2025 and
        // month 3 give Burse_acordate_2025_luna3.
        QTest::newRow("all months, pdf") << 0 << "pdf"
                                         << "Burse_acordate_2025.pdf";
        QTest::newRow("march, excel") << 3 << "xlsx"
                                      << "Burse_acordate_2025_luna3.xlsx";
    }
    void exportNamesAndBodies()
    {
        QFETCH(int, luna);
        QFETCH(QString, format);
        QFETCH(QString, name);
        Open b;
        QVERIFY(b.s);
        if (luna) {
            choose(b.w<QComboBox>(QStringLiteral("burseLuna")), luna);
            QVERIFY(QTest::qWaitFor([&] {
                return b.f.server().count(QStringLiteral("lista")) == 2 && !b.s->state().loadingBurse;
            }));
        }
        // The search narrows the list first, so the export can be checked to send the rows shown
        // and not the whole list.
        b.w<QLineEdit>(QStringLiteral("burseSearch"))->setText(QStringLiteral("a"));
        const int shown = int(b.s->acordate()->shown().size());
        const int before = int(b.s->messages().size());
        b.w<QPushButton>(format == QStringLiteral("pdf") ? QStringLiteral("burseExportPdf") : QStringLiteral("burseExportXlsx"))
            ->click();
        // The busy flag goes up within the click itself and the button is disabled, so a second
        // click can't start another export meanwhile.
        QVERIFY(b.s->state().busy);
        QVERIFY(!b.w<QPushButton>(QStringLiteral("burseExportPdf"))->isEnabled());
        QVERIFY(GuiFixture::isShown(b.w(QStringLiteral("burseBusy"))));
        QVERIFY(b.exported(before));
        const fake::Request *r = b.f.server().last(QStringLiteral("burse"));
        QVERIFY(r);
        // The order of the keys is part of the check. The month stands between the year and the
        // rows, and is left out altogether for all months.
        QStringList keys{"raport", "format", "output", "judet", "id_unitate", "id_judet", "id_anul"};
        if (luna)
            keys << QStringLiteral("id_luna_anul");
        keys << QStringLiteral("burse");
        QCOMPARE(r->bodyKeys(), keys);
        QCOMPARE(r->bodyValue("burse")->as_array().size(), size_t(shown));
        QCOMPARE(b.files(), QStringList{name});
        QFile saved(QDir(b.downloads.path()).filePath(name));
        // The file holds students' data, so only its owner may read or write it.
        QCOMPARE(PrivateFileCheck::modeOf(saved.fileName()), 0600);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A copy is kept when pictures are wanted. QFile::copy doesn't overwrite, so a file from
        // an earlier run stays as it is.
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            QFile::copy(saved.fileName(), qEnvironmentVariable("VELATRO_SHOTS_DIR") + u'/' + name);
        // The saved bytes must be of the kind that the format promises; no value from the check
        // means no problem was found.
        QVERIFY(!ServerDocument::problem(saved.readAll(), ServerDocument::kindForFormat(format)));
        // The runner was given no results for the openers, so opening the file fails and a second
        // message tells the user where it is. It can come after the busy flag is down, hence a
        // wait of its own.
        QVERIFY(QTest::qWaitFor([&] { return b.s->messages().size() == before + 2; }));
        QCOMPARE(b.s->messages().mid(before),
                 (QStringList{QStringLiteral("Salvat: ") + name,
                              QStringLiteral("Salvat în %1 — deschide-l manual.").arg(b.downloads.path())}));
        // The opener was still tried, with the saved file as its last argument.
        QCOMPARE(FakeProcessRunner::baseName(b.runner->calls.last().arguments.last()), name);
        QVERIFY(b.w<QPushButton>(QStringLiteral("burseExportPdf"))->isEnabled());
    }

    void exportOpenedAndPrivateFallback()
    {
        Open b;
        QVERIFY(b.s);
        // With these results opening succeeds, so the message about opening the file by hand must
        // not appear.
        b.runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        b.runner->results.insert(QStringLiteral("gio"), ProcessResult{true, 0, {}, {}});
        // An empty path stands for a user without a Downloads folder and leads to the private one.
        BurseScreen::downloadsFolder() = [] { return QString(); };
        // Without Downloads the list of students goes to the user's private folder, never the shared temporary one.
        const QString temp = *PrivateFiles::folder() + QStringLiteral("/Burse_acordate_2025.xlsx");
        // A file left from an earlier run would satisfy the check below even if nothing had been
        // written.
        QFile::remove(temp);
        const int before = int(b.s->messages().size());
        b.w<QPushButton>(QStringLiteral("burseExportXlsx"))->click();
        QVERIFY(b.exported(before));
        // Gives a wrong second message time to arrive before the messages are compared.
        QTest::qWait(100);
        QCOMPARE(b.s->messages().mid(before), QStringList{QStringLiteral("Salvat: Burse_acordate_2025.xlsx")});
        QCOMPARE(PrivateFileCheck::problem(temp), QString());
        // This folder isn't the test's temporary one and isn't removed with it, so the file is
        // deleted here.
        QFile::remove(temp);
    }

    void badExportBytesWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "Fișierul a venit gol.";
        QTest::newRow("error page") << QByteArray("<br><b>Fatal error</b>: in burse_pdf.php")
                                    << "Eroare export: răspuns neașteptat de la server.";
        QTest::newRow("refusal") << QByteArray(R"({"success":false,"message":"Nu aveți drept de export."})")
                                 << "Eroare export: Nu aveți drept de export.";
    }
    void badExportBytesWriteNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        Open b;
        QVERIFY(b.s);
        // All the bodies are announced as a PDF, so the header can't give them away and the bytes
        // themselves must be judged.
        b.f.server().on(kPdf, QStringLiteral("burse"), fake::Reply::bytes(body, "application/pdf"));
        const int before = int(b.s->messages().size());
        b.w<QPushButton>(QStringLiteral("burseExportPdf"))->click();
        QVERIFY(b.exported(before));
        QCOMPARE(b.s->lastMessage(), message);
        // The bytes are judged before anything is written, so no file is left behind, and the
        // opener isn't called.
        QVERIFY(b.files().isEmpty());
        QVERIFY(b.runner->calls.isEmpty());
    }

    void messagesWaitForEachOther()
    {
        Open b;
        QVERIFY(b.s);
        Clock::setForTests({.timeScale = 0.02}); // a message's 3 s in 60 ms
        // A second screen shows an error alone meanwhile: its time runs out
        // while the first screen's two messages take theirs.
        BurseScreen alone(b.f.ctx());
        auto *aloneBar = alone.findChild<MessageBar *>(QStringLiteral("burseMessage"));
        QVERIFY(aloneBar);
        // Shown first, so its time has surely run out by the time the two messages below have had
        // theirs.
        alone._snack(QStringLiteral("Trei"));
        b.s->_snack(QStringLiteral("Unu"));
        // The second argument makes it a success; without it the message is an error, as the
        // levels checked below show.
        b.s->_snack(QStringLiteral("Doi"), true);
        auto *bar = b.w<MessageBar>(QStringLiteral("burseMessage"));
        // The second message waits its turn instead of replacing the first.
        QCOMPARE(bar->text(), QStringLiteral("Unu"));
        // "Unu" is an error and still gives way, because another message is waiting behind it. An
        // error stays on only when nothing follows.
        QVERIFY(QTest::qWaitFor([&] { return bar->text() == QStringLiteral("Doi"); }, 5000));
        QCOMPARE(bar->level(), MessageBar::Level::Success);
        // A success goes after its time; an error with nothing after it stays
        // (two times have passed since it was shown).
        QVERIFY(QTest::qWaitFor([&] { return bar->text().isEmpty(); }, 5000));
        QCOMPARE(aloneBar->text(), QStringLiteral("Trei"));
        QCOMPARE(aloneBar->level(), MessageBar::Level::Error);
        QVERIFY(TestWait::repliesTaken(b.f));
    }

    void sizes()
    {
        if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            QSKIP("pictures only");
        Open b;
        QVERIFY(b.s);
        // The second size finds both tabs already loaded, so its waits end at once and only the
        // layout differs.
        for (QSize sz : {QSize(1366, 768), QSize(800, 600)}) {
            b.f.window().resize(sz);
            b.s->tapTab(3);
            QVERIFY(QTest::qWaitFor([&] { return !b.s->state().intro.isEmpty(); }));
            b.f.shot(QStringLiteral("burse_intro_%1").arg(sz.width()));
            b.s->tapTab(2);
            QVERIFY(QTest::qWaitFor([&] { return b.s->state().eleviIncarcati; }));
            b.f.shot(QStringLiteral("burse_elevi_%1").arg(sz.width()));
            b.s->tapTab(0);
            b.f.shot(QStringLiteral("burse_acordate_%1").arg(sz.width()));
            b.s->_snack(QStringLiteral("Eroare: exemplu de mesaj"));
            b.f.shot(QStringLiteral("burse_mesaj_%1").arg(sz.width()));
        }
        // The busy state is set by hand for its picture and taken back afterwards, so the screen
        // doesn't close while marked busy.
        b.s->state().setBusy(true);
        b.f.shot(QStringLiteral("burse_busy"));
        b.s->state().setBusy(false);
    }
};

// The tests use widgets, so they need the full QApplication that this macro creates.
QTEST_MAIN(TestBurseFrame)
#include "test_burse_frame.moc"
