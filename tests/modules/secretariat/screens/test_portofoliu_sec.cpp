// The secretariat's portfolio browsers against the sample platform, signed
// in as the secretariat: what each search sends and when (at once when the
// screen opens, then after the pause, the newest search winning), the count
// lines and caps, empty states, the rows' roles, the details location with
// an awkward name, both details trees in the reply's order, the documents'
// lines and kinds, opening addresses (another host refused), the ZIP export
// (saved 0600 and read back, the count shown that of the files inside,
// empty, cancelled, missing files) and failures.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/debounce_timer.h"
#include "net_wait.h"
#include "documents/zip/zip_archive.h"
#include "gui_fixture.h"
#include "modules/secretariat/screens/portofoliu_cadre_screens.h"
#include "modules/secretariat/screens/portofoliu_elev_screens.h"
#include "platform/desktop.h"
#include "platform/process_runner.h"
#include "private_file_check.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolButton>

using namespace PortofoliuSecUi;

namespace {

// Given to the fake server's on() with an action name, so that one action's reply is replaced. The
// two failure tests use it; the other tests get their answers from the sample platform.
const QString kSec = QStringLiteral("/cataloage/api/velatro3/api.php");

// Records what the desktop opener is asked to open.
class RecordingRunner : public ProcessRunner {
public:
    // One entry per launch: the program first, then its arguments. That is why a test can read the
    // opened address as the last string of an entry. Both run() and startDetached() append here,
    // so a test need not know which of the two the opener calls.
    QList<QStringList> opened;
    // The parameters are taken by value, so they live in the coroutine's own frame even if the
    // caller's strings are gone. Nothing is started: the result claims a start and exit code 0,
    // which the opener takes as success.
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override
    {
        opened.append(QStringList{program} + arguments);
        ProcessResult r;
        r.started = true;
        r.exitCode = 0;
        co_return r;
    }
    // Records the launch and reports success without starting a process, so an opened address
    // leaves the test's own process untouched.
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        opened.append(QStringList{program} + arguments);
        return true;
    }
};

// One signed-in window with its fake server, built anew in each test that needs one, so edited
// state and replaced replies do not reach the next data row. A constructor cannot return a
// failure, so the outcome is kept in ok and a test checks it before anything else.
struct Session {
    GuiFixture f;
    bool ok = false;
    Session()
    {
        // From here the pauses move by DebounceTimer::advance() and not by real time, which is
        // what lets searchWire tell 349 ms from 350. It is set before the fixture starts, so no
        // screen is opened on the real clock.
        DebounceTimer::useManualClock(true);
        // If the start fails, the sign-in is not tried and ok stays false.
        ok = f.start() && f.signInSecretar();
    }
    // The sample is loaded on the first call and kept afterwards, so a later call does not undo an
    // earlier edit; studentZip makes several in a row. The result is a reference into the
    // platform's state, so tests change it in place, before they open the screen that will ask for
    // it.
    json::object &state()
    {
        if (!f.platform().state.contains("portofoliu_sec"))
            f.platform().state["portofoliu_sec"] = SamplePlatform::fixture(QStringLiteral("portofoliu_sec.json"));
        return f.platform().state["portofoliu_sec"].as_object();
    }
    template<typename T>
    T *screen()
    {
        // The lambda both assigns s and tests it, so the poll that succeeds leaves the typed
        // pointer behind. A screen of another type casts to null and the wait goes on, which
        // covers the moment between a click and the details screen taking over. Null comes back
        // when the wait runs out.
        T *s = nullptr;
        return TestWait::until([&] { return (s = qobject_cast<T *>(f.router().currentScreen())) != nullptr; }) ? s : nullptr;
    }
    bool searched(PortofoliuSearchScreen *s)
    {
        // This also holds when no search is under way, so it cannot show by itself that a new one
        // has begun. After typing, tests first wait for a sign of the new search, such as the
        // request count or lastQuery(), and then call this.
        return TestWait::until([&] { return !s->isLoading(); });
    }
    bool loaded(PortofoliuDetaliiScreen *s)
    {
        return TestWait::until([&] { return !s->isLoading(); });
    }
};

// Makes n rows with distinct 13-digit CNPs: people(100, "Elev") runs from 5000000000000 "Elev 0"
// to 5000000000099 "Elev 99". Both searches take the same rows, each with one document.
json::array people(int n, const char *name)
{
    json::array a;
    for (int i = 0; i < n; ++i)
        a.push_back(json::object{{"cnp", QString::number(5000000000000LL + i).toStdString()},
                                 {"nume_complet", std::string(name) + " " + std::to_string(i)},
                                 {"nr_documente_portofoliu", 1}});
    return a;
}

// The titles of the tree's children under `parent`, in order.
QStringList titles(QStandardItemModel *m, const QModelIndex &parent = QModelIndex())
{
    QStringList out;
    // Direct children only, without going deeper. With the default parent, an invalid index, these
    // are the top-level rows, so the same helper reads the flat search list and the trees.
    for (int i = 0; i < m->rowCount(parent); ++i)
        out << m->index(i, 0, parent).data().toString();
    return out;
}

// Calls are nested to walk down a tree and read from the inside out. An invalid parent stands for
// the top level, so child(m, {}, 0) is the first root row. A row that does not exist gives an
// invalid index, whose data is empty, so a comparison with real text fails instead of crashing.
QModelIndex child(QStandardItemModel *m, const QModelIndex &parent, int row) { return m->index(row, 0, parent); }

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot with a matching _data()
// function runs once per row of it. Tests that need a window build their own Session, so they do
// not depend on that order.
class TestPortofoliuSec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test function and each data row, when that test's Session is already
    // destroyed, and delivers events still queued before the next one starts.
    void cleanup() { QApplication::processEvents(); }

    // Whatever the name or CNP holds, the details screen reads them back unchanged.
    void detailsLocation_data()
    {
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QString>("nume");
        QTest::newRow("plain") << "5080415040011"
                               << "Ionescu Andrei";
        QTest::newRow("diacritics") << "6090512040021"
                                    << "Țurcanu Ștefania-Ioana";
        // Each of these characters would change the location if it were left bare. The "&nume=" in
        // the CNP would end that value at "1" and start a second name, "#" would begin a fragment,
        // "%" an escape, and "+" may be read as a space.
        QTest::newRow("query characters") << "1&nume=x#y"
                                          << "Pop & Fiii = 100% + #1 ?";
        // Empty values must still be written as parameters, because the test counts two of them in
        // every row.
        QTest::newRow("empty") << ""
                               << "";
    }
    void detailsLocation()
    {
        QFETCH(QString, cnp);
        QFETCH(QString, nume);
        const QString loc = PortofoliuSec::locatieDetalii(QStringLiteral("/secretariat-cadre/detalii"), cnp, nume);
        const std::optional<RouteMatch> m = Routes::match(loc);
        QVERIFY(m);
        QCOMPARE(m->path, QStringLiteral("/secretariat-cadre/detalii"));
        // Exactly two parameters: a value that had split at its "&" would add another one or cut
        // the first short.
        QCOMPARE(m->query.size(), 2);
        QCOMPARE(RouteArgs::cnp(*m), cnp);
        QCOMPARE(RouteArgs::nume(*m), nume);
    }

    // Both searches: the empty text at once with the cap, typed text only after the pause.
    void searchWire_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("limit");
        QTest::newRow("elevi") << PortofoliuElevSearchScreen::route << "portofoliu_sec_search_elevi"
                               << "100";
        QTest::newRow("cadre") << PortofoliuCadreSearchScreen::route << "portofoliu_cadre_lista"
                               << "200";
    }
    void searchWire()
    {
        QFETCH(QString, route);
        QFETCH(QString, action);
        QFETCH(QString, limit);
        Session s;
        QVERIFY(s.ok);
        // Drops what starting and signing in sent, so the counts below begin with the search that
        // opening the screen sends.
        s.f.server().clearRequests();
        s.f.open(route);
        auto *screen = s.screen<PortofoliuSearchScreen>();
        QVERIFY(screen);
        const fake::Request *r = s.f.waitForRequest(action);
        QVERIFY(r);
        // Checked apart from the value, so that a q sent empty is told from a q not sent.
        QVERIFY(r->hasQuery(QStringLiteral("q")));
        QCOMPARE(r->queryValue(QStringLiteral("q")), QString());
        QCOMPARE(r->queryValue(QStringLiteral("limit")), limit);
        QVERIFY(s.searched(screen));
        s.f.shot(QStringLiteral("portofoliu_search_") + QTest::currentDataTag());

        // Two quick keystrokes: one request, with both characters, untrimmed.
        auto *field = s.f.find<QLineEdit>(QStringLiteral("psSearchField"));
        QVERIFY(field);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_P);
        DebounceTimer::advance(200);
        QTest::keyClick(field, Qt::Key_O);
        // The second key came at 200 ms and started the pause afresh. Now 549 ms have passed since
        // the first key but 349 since the second, so the count must still be 1. The next single
        // millisecond completes the 350.
        DebounceTimer::advance(349);
        QCOMPARE(s.f.server().count(action), 1);
        DebounceTimer::advance(1);
        // Retried because the request reaches the server through the event loop, after the timer
        // has fired.
        QTRY_COMPARE(s.f.server().count(action), 2);
        QCOMPARE(s.f.server().last(action)->queryValue(QStringLiteral("q")), QStringLiteral("po"));
        QVERIFY(s.searched(screen));
        QCOMPARE(screen->lastQuery(), QStringLiteral("po"));

        // The clear button searches the empty text at once.
        QVERIFY(s.f.click(QStringLiteral("psClear")));
        // The manual clock is not moved after the click, so this third request cannot have come
        // from the pause.
        QTRY_COMPARE(s.f.server().count(action), 3);
        QCOMPARE(s.f.server().last(action)->queryValue(QStringLiteral("q")), QString());
        QCOMPARE(field->text(), QString());
        // Clearing the field also changes its text. A pause left running from that change would
        // send the same empty search a second time.
        QCOMPARE(DebounceTimer::pendingCount(), 0);
    }

    void countsAndCaps_data()
    {
        QTest::addColumn<bool>("elevi");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("note");
        // The rows lie on both sides of each cap: 99 students give no note, 100 do; 199 teachers
        // give none, 200 do. A list exactly as long as the limit may have been cut, so the note
        // appears from equality on. The rows with one person check the singular.
        QTest::newRow("one student") << true << 1 << "1 elev" << false;
        QTest::newRow("99 students") << true << 99 << "99 de elevi" << false;
        QTest::newRow("100 students") << true << 100 << "100 de elevi" << true;
        QTest::newRow("one teacher") << false << 1 << "1 cadru" << false;
        QTest::newRow("199 teachers") << false << 199 << "199 de cadre" << false;
        QTest::newRow("200 teachers") << false << 200 << "200 de cadre" << true;
    }
    void countsAndCaps()
    {
        QFETCH(bool, elevi);
        QFETCH(int, n);
        QFETCH(QString, count);
        QFETCH(bool, note);
        Session s;
        QVERIFY(s.ok);
        // Replaced before the screen opens, because opening it sends the first search at once.
        s.state()[elevi ? "elevi" : "cadre"] = people(n, elevi ? "Elev" : "Cadru");
        s.f.open(elevi ? PortofoliuElevSearchScreen::route : PortofoliuCadreSearchScreen::route);
        auto *screen = s.screen<PortofoliuSearchScreen>();
        QVERIFY(screen && s.searched(screen));
        QCOMPARE(screen->rows().size(), n);
        QCOMPARE(s.f.text(QStringLiteral("psCount")), count);
        QLabel *capNote = s.f.find<QLabel>(QStringLiteral("psCapNote"));
        // Below the cap the note is not to be found at all, so the pointer is null and its text
        // may be read only when a note is expected.
        QCOMPARE(capNote != nullptr, note);
        if (note)
            QCOMPARE(capNote->text(), elevi ? QStringLiteral("(maxim 100 afișați — rafinează căutarea)")
                                            : QStringLiteral("(maxim 200 — rafinează căutarea)"));
    }

    void emptyStates_data()
    {
        QTest::addColumn<bool>("elevi");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("no students") << true << ""
                                     << "Nu există elevi înregistrați în unitate.";
        // The space at the end is part of the check: the message must quote the text as typed, not
        // trimmed.
        QTest::newRow("student not found") << true << "zzz "
                                           << "Niciun elev găsit pentru „zzz \".";
        QTest::newRow("no teachers") << false << ""
                                     << "Niciun cadru didactic din unitate nu are documente în portofoliul digital.";
        QTest::newRow("teacher not found") << false << "xy"
                                           << "Niciun cadru găsit pentru „xy\".";
    }
    void emptyStates()
    {
        QFETCH(bool, elevi);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        Session s;
        QVERIFY(s.ok);
        // An empty typed text stands for a unit with nobody in it, so the sample list is emptied.
        // In the other rows the sample people stay, and it is the search that finds none of them,
        // which gives the other message.
        if (typed.isEmpty())
            s.state()[elevi ? "elevi" : "cadre"] = json::array();
        s.f.open(elevi ? PortofoliuElevSearchScreen::route : PortofoliuCadreSearchScreen::route);
        auto *screen = s.screen<PortofoliuSearchScreen>();
        QVERIFY(screen && s.searched(screen));
        if (!typed.isEmpty()) {
            auto *field = s.f.find<QLineEdit>(QStringLiteral("psSearchField"));
            field->setFocus();
            QTest::keyClicks(field, typed);
            DebounceTimer::advance(350);
            // The wait on lastQuery() comes first, since the opening search has already finished
            // and searched() alone could be satisfied by that.
            QTRY_COMPARE(screen->lastQuery(), typed);
            QVERIFY(s.searched(screen));
        }
        QTRY_COMPARE(s.f.text(QStringLiteral("psEmptyText")), text);
        QVERIFY(!s.f.find(QStringLiteral("psList")));
    }

    // A slow answer to an older text never replaces the newer list.
    void newestSearchWins()
    {
        Session s;
        QVERIFY(s.ok);
        s.f.open(PortofoliuElevSearchScreen::route);
        auto *screen = s.screen<PortofoliuSearchScreen>();
        QVERIFY(screen && s.searched(screen));
        // The first search's answer is held until the newer one's rows are shown.
        auto late = std::make_unique<QObject>();
        // The object is nothing but a token that holds the reply back. The handler keeps a
        // QPointer, not ownership, so late.reset() further down both destroys the object and
        // releases the answer at a moment the test chooses.
        const QPointer<QObject> gate(late.get());
        // The sample's handler is taken before it is replaced, because the new one calls it for
        // the real answer and changes just the time of delivery.
        const fake::Server::Handler sample = s.f.server().handler();
        // Only the reply to exactly "i" is held back. The later "ioana" passes straight through
        // and so overtakes it.
        s.f.server().setHandler([sample, gate](const fake::Request &r) -> std::optional<fake::Reply> {
            std::optional<fake::Reply> rep = sample(r);
            if (rep && r.queryValue(QStringLiteral("q")) == QStringLiteral("i"))
                rep->until(gate);
            return rep;
        });
        auto *field = s.f.find<QLineEdit>(QStringLiteral("psSearchField"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_I);
        DebounceTimer::advance(350);
        QVERIFY(s.f.server().waitFor(QStringLiteral("portofoliu_sec_search_elevi")));
        // Added to the "i" already in the field, these keys make "ioana". They all fall within one
        // pause, so a single new search follows.
        QTest::keyClicks(field, QStringLiteral("oana"));
        DebounceTimer::advance(350);
        QTRY_COMPARE(screen->lastQuery(), QStringLiteral("ioana"));
        QVERIFY(s.searched(screen));
        QCOMPARE(screen->rows().size(), 1);
        late.reset();
        QVERIFY(TestWait::repliesTaken(s.f)); // the slow answer arrives, and is dropped
        QCOMPARE(screen->rows().size(), 1);
        // The name is compared as well as the count, so a different list that also has one row
        // would be noticed.
        QCOMPARE(screen->model()->index(0, 0).data().toString(), QStringLiteral("Munteanu Ioana & Co"));
    }

    void searchFailureKeepsRows()
    {
        Session s;
        QVERIFY(s.ok);
        s.f.open(PortofoliuCadreSearchScreen::route);
        auto *screen = s.screen<PortofoliuSearchScreen>();
        QVERIFY(screen && s.searched(screen));
        QCOMPARE(screen->rows().size(), 3);
        // Replaced after the opening search has been answered, so there are three rows on the
        // screen that the failure could wrongly remove.
        s.f.server().on(kSec, QStringLiteral("portofoliu_cadre_lista"),
                        fake::Reply::json(R"({"success": false, "message": "Baza de date indisponibilă"})", 500));
        auto *field = s.f.find<QLineEdit>(QStringLiteral("psSearchField"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A);
        DebounceTimer::advance(350);
        QTRY_VERIFY(screen->messageBar()->isVisible());
        QVERIFY(s.searched(screen));
        QCOMPARE(screen->messageBar()->level(), MessageBar::Level::Error);
        // The text names the HTTP status, although the reply's body carries a message of its own.
        QCOMPARE(screen->messageBar()->text(), QStringLiteral("Eroare căutare: Serverul a răspuns cu eroarea HTTP 500."));
        QCOMPARE(screen->rows().size(), 3);
        // The query moves on even though the search failed: lastQuery() is now "a" while the rows
        // are still those of the empty text. The two need not belong together after an error.
        QCOMPARE(screen->lastQuery(), QStringLiteral("a"));
    }

    // Student rows: grey empty students that open nothing, the others open
    // their details with the name intact.
    void studentRows()
    {
        Session s;
        QVERIFY(s.ok);
        s.f.open(PortofoliuElevSearchScreen::route);
        auto *screen = s.screen<PortofoliuSearchScreen>();
        QVERIFY(screen && s.searched(screen));
        QStandardItemModel *m = screen->model();
        QCOMPARE(titles(m), (QStringList{"Ionescu Andrei-Mihai", "Dumitrescu Ana-Maria", "Popa Ștefan", "Munteanu Ioana & Co"}));
        // A row's lines are stored as a list of maps; the text of each is taken, in order, and
        // other members are ignored.
        auto lines = [&](int row) {
            QStringList out;
            for (const QVariant &v : m->index(row, 0).data(RowLinesRole).toList())
                out << v.toMap().value(QStringLiteral("text")).toString();
            return out;
        };
        auto pill = [&](int row) {
            return m->index(row, 0).data(RowPillRole).toMap().value(QStringLiteral("text")).toString();
        };
        QCOMPARE(lines(0), (QStringList{"CNP: 5080415040011", "Ultima clasă: a VIII-a B  ·  An: 2025-2026  ·  Înscris 4 ani"}));
        QCOMPARE(lines(1).last(), QStringLiteral("Ultima clasă: a VII-a A  ·  An: 2025-2026  ·  Înscris 1 an"));
        QCOMPARE(lines(2), QStringList{"CNP: 5100203040033"}); // no last class: no information line
        QCOMPARE(pill(0), QStringLiteral("5 docs"));
        QCOMPARE(pill(1), QStringLiteral("1 doc"));
        QCOMPARE(pill(2), QStringLiteral("0 docs"));
        QCOMPARE(m->index(2, 0).data(RowBadgeRole).toList().value(0).toString(), QStringLiteral("secFolderOff"));

        auto *list = s.f.find<QListView>(QStringLiteral("psList"));
        QVERIFY(list);
        // The click goes to the viewport, which is the widget that receives a list view's mouse
        // events and whose coordinates visualRect() uses.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(m->index(2, 0)).center());
        QCOMPARE(screen->messageBar()->text(), QStringLiteral("Acest elev nu are documente în portofoliu."));
        // The message alone would not prove that nothing opened, so the location is checked too.
        QCOMPARE(s.f.location(), PortofoliuElevSearchScreen::route);

        // The keyboard: Down from the field to the first row, then to the fourth, Enter.
        s.f.server().clearRequests();
        auto *field = s.f.find<QLineEdit>(QStringLiteral("psSearchField"));
        field->setFocus();
        // This first Down only moves the focus from the field into the list, at row 0. The three
        // that follow go to rows 1, 2 and 3. Row 2 is the student without documents, so the
        // keyboard can pass over such a row although it opens nothing.
        QTest::keyClick(field, Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        const fake::Request *r = s.f.waitForRequest(QStringLiteral("portofoliu_sec_docs_elev"));
        QVERIFY(r);
        QCOMPARE(r->queryValue(QStringLiteral("cnp_elev")), QStringLiteral("6110101040044"));
        auto *details = s.screen<PortofoliuElevDetaliiScreen>();
        QVERIFY(details);
        QCOMPARE(details->nume(), QStringLiteral("Munteanu Ioana & Co"));
        QCOMPARE(details->cnp(), QStringLiteral("6110101040044"));
        // The "&" stayed inside the name: the location has exactly two parameters.
        QVERIFY(s.f.location().contains(QStringLiteral("nume=Munteanu%20Ioana%20%26%20Co")));
    }

    void studentDetails()
    {
        Session s;
        QVERIFY(s.ok);
        // The name in the location differs from the one in the reply on purpose: psNume must end
        // up with the reply's full name, so the location's is just what is known before the answer
        // arrives.
        s.f.open(PortofoliuSec::locatieDetalii(PortofoliuElevSearchScreen::detailsRoute,
                                               QStringLiteral("5080415040011"), QStringLiteral("Ionescu A.")));
        auto *d = s.screen<PortofoliuElevDetaliiScreen>();
        QVERIFY(d && s.loaded(d));
        QCOMPARE(s.f.text(QStringLiteral("psNume")), QStringLiteral("Ionescu Andrei-Mihai"));
        QCOMPARE(s.f.text(QStringLiteral("psCnp")), QStringLiteral("CNP: 5080415040011"));
        QCOMPARE(s.f.text(QStringLiteral("psUltimaClasa")), QStringLiteral("Ultima clasă: a VIII-a B"));
        QCOMPARE(s.f.text(QStringLiteral("psTotal")), QStringLiteral("5 documente"));
        QStandardItemModel *m = d->tree()->items();
        QCOMPARE(titles(m), (QStringList{"An școlar: 2025-2026", "An școlar: fără an"}));
        const QModelIndex an = child(m, {}, 0);
        // The year's count is the sum of its categories, here 2 and 1. A year writes it as
        // "documente" and a category as "docs" or "doc". Years start open and their categories
        // folded.
        QCOMPARE(an.data(SubtitleRole).toString(), QStringLiteral("3 documente"));
        QVERIFY(d->tree()->isExpanded(an));
        QCOMPARE(titles(m, an), (QStringList{"Fișe de caracterizare", "Diplome"}));
        QCOMPARE(child(m, an, 0).data(SubtitleRole).toString(), QStringLiteral("2 docs"));
        QCOMPARE(child(m, an, 1).data(SubtitleRole).toString(), QStringLiteral("1 doc"));
        QVERIFY(!d->tree()->isExpanded(child(m, an, 0)));

        const QModelIndex cat = child(m, an, 0);
        const QModelIndex fisa = child(m, cat, 0);
        QCOMPARE(fisa.data().toString(), QStringLiteral("Fișa psihopedagogică"));
        // The subtitle holds up to three lines: class, staff member, then date and size. The
        // diploma below shows the gaps: no class line at all, a dash for the staff member, nothing
        // before the separator where the date would be, and 0.0 KB.
        QCOMPARE(fisa.data(SubtitleRole).toString(),
                 QStringLiteral("Clasa: a VIII-a B\nCadru: Popescu Maria\n2025-03-14  ·  12.4 KB"));
        QVERIFY(fisa.data(GeneratedRole).toBool()); // 1
        const QModelIndex plan = child(m, cat, 1);
        QCOMPARE(plan.data().toString(), QStringLiteral("Plan de intervenție")); // the type's label
        QVERIFY(!plan.data(GeneratedRole).toBool());                             // true is not 1
        const QModelIndex diploma = child(m, child(m, an, 1), 0);
        QCOMPARE(diploma.data(SubtitleRole).toString(), QStringLiteral("Cadru: —\n  ·  0.0 KB"));
        QCOMPARE(diploma.data(UrlRole).toString(), QString());
        // Read from the inside out: the second year group, the one without a year, then its first
        // category and its first document.
        const QModelIndex adev = child(m, child(m, child(m, {}, 1), 0), 0);
        QVERIFY(adev.data(GeneratedRole).toBool()); // "1"
        d->tree()->expandAll();
        s.f.shot(QStringLiteral("portofoliu_elev_detalii"));

        // Another host's address is refused and named; the platform's own opens.
        auto runner = std::make_shared<RecordingRunner>();
        ProcessRunner::setInstance(runner);
        QTemporaryDir tools;
        QFile opener(tools.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setSystemExecutableDirsForTests({tools.path()});
        d->tree()->setCurrentIndex(plan);
        QTest::keyClick(d->tree(), Qt::Key_Return);
        QTRY_COMPARE(d->messageBar()->text(), QStringLiteral("Nu pot deschide URL: https://alt-server.example/fisier.pdf"));
        QVERIFY(runner->opened.isEmpty());
        // Emptied so that the check for an empty bar further down speaks of the second opening and
        // not of this refusal.
        d->messageBar()->clear();
        const QRect row = d->tree()->visualRect(fisa);
        // The button is painted inside the row and is no widget of its own, so its place is worked
        // out from the row's rectangle and clicked through the viewport.
        QTest::mouseClick(d->tree()->viewport(), Qt::LeftButton, {}, PortofoliuTree::openButtonRect(row).center());
        QTRY_COMPARE(runner->opened.size(), 1);
        QCOMPARE(runner->opened.first().last(), fisa.data(UrlRole).toString());
        QVERIFY(fisa.data(UrlRole).toString().startsWith(s.f.server().baseUrl().toString()));
        QVERIFY(d->messageBar()->text().isEmpty());
        // Both settings hold for the whole process and would outlive this Session, so they are put
        // back for the tests that follow.
        setSystemExecutableDirsForTests({});
        ProcessRunner::setInstance(nullptr);
    }

    void studentWithoutDocuments()
    {
        Session s;
        QVERIFY(s.ok);
        s.f.open(PortofoliuElevSearchScreen::detailsRoute + QStringLiteral("?cnp=6090512040021"));
        auto *d = s.screen<PortofoliuElevDetaliiScreen>();
        QVERIFY(d && s.loaded(d));
        QCOMPARE(d->nume(), QString()); // no "nume": an empty title
        QCOMPARE(s.f.text(QStringLiteral("psFaraDocumenteText")),
                 QStringLiteral("Acest elev nu are documente în portofoliul digital."));
        // Without documents there is nothing to export, so a student's screen leaves the button
        // out. The staff screen differs here, see staffWithoutDocuments.
        QVERIFY(!s.f.find(QStringLiteral("psExport")));
    }

    void detailsLoadFailure()
    {
        Session s;
        QVERIFY(s.ok);
        // Set before the screen opens, because the documents are asked for on opening.
        s.f.server().on(kSec, QStringLiteral("portofoliu_cadre_docs"),
                        fake::Reply::json(R"({"success": false, "message": "Cadru inexistent"})", 404));
        // The location has no parameters at all. The request still goes out, with an empty CNP,
        // and the server's refusal is then shown both in the page and in the message bar.
        s.f.open(PortofoliuCadreSearchScreen::detailsRoute);
        auto *d = s.screen<PortofoliuCadreDetaliiScreen>();
        QVERIFY(d && s.loaded(d));
        QCOMPARE(s.f.server().last(QStringLiteral("portofoliu_cadre_docs"))->queryValue(QStringLiteral("cnp_cadru")), QString());
        QCOMPARE(s.f.text(QStringLiteral("psEroareDate")), QStringLiteral("Eroare date."));
        QCOMPARE(d->messageBar()->text(), QStringLiteral("Eroare încărcare: Serverul a răspuns cu eroarea HTTP 404."));
    }

    void studentZip_data()
    {
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<bool>("answerDialog");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("entries");        // in the saved archive; -1: nothing saved
        QTest::addColumn<QString>("serverName"); // the reply's nume_fisier; empty: as the sample has it
        QTest::addColumn<QString>("suggested");  // the name the save dialog offers; empty: not checked
        // The reply claims 5 documents; the message counts the 3 files the archive holds.
        const QString saved = QStringLiteral("✓ Arhivă salvată (3 documente, %1 KB)");
        // The %1 stays in the expected text until the file has been read back, because its size is
        // known only then.
        QTest::newRow("saved") << "5080415040011" << true << saved << 3 << ""
                               << "";
        QTest::newRow("cancelled") << "5080415040011" << false << "" << -1 << ""
                                   << "";
        QTest::newRow("empty archive") << "6090512040021" << true << "Eroare export ZIP: Exception: ZIP gol primit" << -1 << ""
                                       << "";
        // Bytes that are no archive have no count of files to show: refused, nothing saved.
        QTest::newRow("not an archive") << "5000000000099" << true
                                        << "Eroare export ZIP: Fișierul nu este o arhivă ZIP validă." << -1 << ""
                                        << "";
        // A name from the server is offered as a base name in Documents, never as a path.
        QTest::newRow("server names a path") << "5080415040011" << true << saved << 3 << "../../.config/autostart/x.zip"
                                             << "x.zip";
    }
    void studentZip()
    {
        QFETCH(QString, cnp);
        QFETCH(bool, answerDialog);
        QFETCH(QString, message);
        QFETCH(int, entries);
        QFETCH(QString, serverName);
        QFETCH(QString, suggested);
        Session s;
        QVERIFY(s.ok);
        // Only this student's file name is changed; the archive stays the sample's, so the same
        // three files are expected under the new name.
        if (!serverName.isEmpty())
            s.state()["zip_elev"].as_object()[cnp.toStdString()].as_object()["nume_fisier"] = serverName.toStdString();
        // The empty-archive student has documents here, so its button shows; so has one whose archive is no ZIP.
        s.state()["docs_elev"].as_object()["6090512040021"] = s.state()["docs_elev"].as_object()["5080415040011"];
        s.state()["docs_elev"].as_object()["5000000000099"] = s.state()["docs_elev"].as_object()["5080415040011"];
        s.state()["zip_elev"].as_object()["5000000000099"] = json::object{{"base64", "UEsDBA=="}, {"nr_docs", 2}};
        s.f.open(PortofoliuSec::locatieDetalii(PortofoliuElevSearchScreen::detailsRoute, cnp, QStringLiteral("X")));
        auto *d = s.screen<PortofoliuElevDetaliiScreen>();
        QVERIFY(d && s.loaded(d));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("arhiva.zip"));
        // The answer is set before the click, since the dialog is asked for during the export. A
        // missing value plays the user who cancels.
        Dialogs::setNextSaveAs(answerDialog ? std::optional<QString>(path) : std::nullopt);
        QVERIFY(s.f.click(QStringLiteral("psExport")));
        // Waits for the export to end, whichever way it ends, so the checks below hold for saved,
        // cancelled and refused archives alike.
        QTRY_VERIFY(!d->isExporting());
        // The request is expected in the cancelled row as well: the archive is fetched first and
        // the dialog asked afterwards, because the name it offers comes from the reply.
        QCOMPARE(s.f.server().last(QStringLiteral("portofoliu_sec_zip_elev"))->queryValue(QStringLiteral("cnp_elev")), cnp);
        // For "../../.config/autostart/x.zip" just "x.zip" may be left, placed in the documents
        // folder.
        if (!suggested.isEmpty())
            QCOMPARE(Dialogs::lastSaveAs().suggestedPath, QDir(StandardFolders::documents()).filePath(suggested));
        // The button must be usable again, with its usual text, after each outcome, or a second
        // try would be impossible.
        QVERIFY(d->exportButton()->isEnabled());
        QCOMPARE(d->exportButton()->text(), QStringLiteral("Export arhivă ZIP"));
        if (entries < 0) {
            QVERIFY(!QFile::exists(path));
            // A hidden bar counts as no message, which is what the cancelled row expects: giving
            // up is not reported as an error.
            QCOMPARE(d->messageBar()->isVisible() ? d->messageBar()->text() : QString(), message);
            return;
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ZipArchive zip(bytes);
        QCOMPARE(int(zip.entries().size()), entries);
        // Octal 0600: the owner may read and write, others nothing, since the archive holds a
        // student's personal documents.
        QCOMPARE(PrivateFileCheck::modeOf(path), 0600);
        QCOMPARE(d->messageBar()->level(), MessageBar::Level::Success);
        // The size comes from the bytes on disk, so the message has to agree with the file that
        // was saved and not with a figure in the reply.
        QCOMPARE(d->messageBar()->text(), message.arg(PortofoliuSec::kb(bytes.size())));
    }

    void staffRowsAndDetails()
    {
        Session s;
        QVERIFY(s.ok);
        s.f.open(PortofoliuCadreSearchScreen::route);
        auto *screen = s.screen<PortofoliuSearchScreen>();
        QVERIFY(screen && s.searched(screen));
        QStandardItemModel *m = screen->model();
        auto lines = [&](int row) {
            QStringList out;
            for (const QVariant &v : m->index(row, 0).data(RowLinesRole).toList())
                out << v.toMap().value(QStringLiteral("text")).toString();
            return out;
        };
        QCOMPARE(lines(0), (QStringList{"CNP: 1800101040017  ·  profesor", "Diriginte: a IX-a A"}));
        QCOMPARE(lines(1), (QStringList{"CNP: 1750505040022  ·  director", "Diriginte: a XII-a C", "Funcție de conducere"}));
        QCOMPARE(lines(2), QStringList{"CNP: 2850303040033  ·  —"}); // este_diriginte 1 is no class master
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("Georgescu Ion"));
        // The second row is both a class master and in a leading post, and the star wins. The
        // school badge is for a class master without such a post, and the person for neither.
        QCOMPARE(m->index(1, 0).data(RowBadgeRole).toList().value(0).toString(), QStringLiteral("secStar"));
        QCOMPARE(m->index(0, 0).data(RowBadgeRole).toList().value(0).toString(), QStringLiteral("school"));
        QCOMPARE(m->index(2, 0).data(RowBadgeRole).toList().value(0).toString(), QStringLiteral("person"));
        QStringList chips;
        for (const QVariant &v : m->index(0, 0).data(RowChipsRole).toList())
            chips << v.toMap().value(QStringLiteral("text")).toString();
        // The total is the sum of the other two: 6 of their own and 12 for students make 18. The
        // details screen must show the same 18 after its own request.
        QCOMPARE(chips, (QStringList{"Propriu: 6", "Pt elevi: 12", "Total: 18"}));

        auto *list = s.f.find<QListView>(QStringLiteral("psList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(m->index(0, 0)).center());
        auto *d = s.screen<PortofoliuCadreDetaliiScreen>();
        QVERIFY(d && s.loaded(d));
        QCOMPARE(s.f.server().last(QStringLiteral("portofoliu_cadre_docs"))->queryValue(QStringLiteral("cnp_cadru")),
                 QStringLiteral("1800101040017"));
        QCOMPARE(s.f.text(QStringLiteral("psFunctie")), QStringLiteral("Funcție: profesor"));
        QCOMPARE(s.f.text(QStringLiteral("psDiriginte")), QStringLiteral("Diriginte: a IX-a A"));
        QCOMPARE(s.f.text(QStringLiteral("psStatTotal")), QStringLiteral("Total: 18"));
        QCOMPARE(s.f.text(QStringLiteral("psStatProfesor")), QStringLiteral("Profesor: 3"));

        QStandardItemModel *t = d->tree()->items();
        QCOMPARE(titles(t), (QStringList{"SECȚIUNEA 1 — Portofoliu profesional propriu", "SECȚIUNEA 2 — Portofoliu generat pentru elevi"}));
        const QModelIndex s1 = child(t, {}, 0);
        const QModelIndex s2 = child(t, {}, 1);
        QVERIFY(d->tree()->isExpanded(s1));
        QVERIFY(!d->tree()->isExpanded(s2));
        QCOMPARE(s1.data(SubtitleRole).toString(), QStringLiteral("6 documente personale (CV, declarații, plan managerial, etc.)"));
        // The count in front is again a sum, 9 and 3 making 12, split as the two branches below it
        // are.
        QCOMPARE(s2.data(SubtitleRole).toString(), QStringLiteral("12 documente (9 ca diriginte + 3 ca profesor)"));
        // A category without documents keeps its row and says "0 docs"; it is not left out. The
        // same goes for a student's empty year further down.
        QCOMPARE(child(t, s1, 1).data(SubtitleRole).toString(), QStringLiteral("0 docs"));
        const QModelIndex cv = child(t, child(t, s1, 0), 0);
        QCOMPARE(cv.data(SubtitleRole).toString(), QStringLiteral("12.09.2025  ·  30.0 KB"));
        QVERIFY(cv.data(GeneratedRole).toBool());
        // Here a 1 does not mark the document as generated, while in the student's tree it does.
        // The two trees read the mark differently, so a change to one must not be carried over to
        // the other.
        QVERIFY(!child(t, child(t, s1, 0), 1).data(GeneratedRole).toBool()); // este_ai 1

        QCOMPARE(titles(t, s2), (QStringList{"2.a) Ca DIRIGINTE", "2.b) Ca PROFESOR (non-diriginte)"}));
        const QModelIndex a = child(t, s2, 0);
        QCOMPARE(a.data(SubtitleRole).toString(), QStringLiteral("2 elevi"));
        // The reply's order of members, not sorted.
        QCOMPARE(titles(t, a), (QStringList{"Dumitrescu Ana-Maria", "—"}));
        // A student without a name gets a dash as the title and can then be told apart by the CNP
        // beneath.
        QCOMPARE(child(t, a, 1).data(SubtitleRole).toString(), QStringLiteral("CNP: 5080415040011"));
        QCOMPARE(titles(t, child(t, a, 1)), (QStringList{"An: 2024-2025", "An: 2025-2026"}));
        QCOMPARE(child(t, child(t, a, 1), 0).data(SubtitleRole).toString(), QStringLiteral("0 docs"));
        const QModelIndex b = child(t, s2, 1);
        QCOMPARE(b.data(SubtitleRole).toString(), QStringLiteral("1 elev"));
        const QModelIndex year = child(t, child(t, b, 0), 0);
        QCOMPARE(year.data().toString(), QStringLiteral("An: 2025-2026"));
        // In the PROFESOR branch the year has no count of its own, because the documents sit one
        // level deeper, under the subjects, which carry the counts.
        QCOMPARE(year.data(SubtitleRole).toString(), QString());
        QCOMPARE(titles(t, year), (QStringList{"Disciplină: Matematică", "Disciplină: Fizică"}));
        QCOMPARE(child(t, year, 1).data(SubtitleRole).toString(), QStringLiteral("2 docs"));
        // Everything inside the sections starts folded.
        for (const QModelIndex &i : {a, b, child(t, a, 0), year, child(t, s1, 0)})
            QVERIFY(!d->tree()->isExpanded(i));
        d->tree()->expandAll();
        s.f.shot(QStringLiteral("portofoliu_cadre_detalii"));
        s.f.window().resize(800, 600);
        // Lets the window lay itself out at the new size before the picture is taken.
        QApplication::processEvents();
        s.f.shot(QStringLiteral("portofoliu_cadre_detalii_800"));
    }

    void staffZip_data()
    {
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("files"); // in the saved archive; the reply's own count says otherwise
        // A shortage is still a saved archive: the file is written and the message is a warning,
        // not an error. It counts the 2 files inside and names the 2 that were missing, without a
        // size.
        QTest::newRow("files missing") << "1800101040017" << int(MessageBar::Level::Warning)
                                       << "⚠ ZIP salvat cu 2 documente. 2 fișiere lipseau pe disk." << 2;
        QTest::newRow("complete") << "1750505040022" << int(MessageBar::Level::Success)
                                  << "✓ ZIP salvat (4 documente, %1 KB)" << 4;
    }
    void staffZip()
    {
        QFETCH(QString, cnp);
        QFETCH(int, level);
        QFETCH(QString, message);
        QFETCH(int, files);
        Session s;
        QVERIFY(s.ok);
        s.f.open(PortofoliuSec::locatieDetalii(PortofoliuCadreSearchScreen::detailsRoute, cnp, QStringLiteral("X")));
        auto *d = s.screen<PortofoliuCadreDetaliiScreen>();
        QVERIFY(d && s.loaded(d));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cadru.zip"));
        Dialogs::setNextSaveAs(path);
        QVERIFY(s.f.click(QStringLiteral("psExport")));
        QTRY_VERIFY(!d->isExporting());
        QCOMPARE(s.f.server().last(QStringLiteral("portofoliu_cadre_zip"))->queryValue(QStringLiteral("cnp_cadru")), cnp);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(int(ZipArchive(bytes).entries().size()), files);
        QCOMPARE(PrivateFileCheck::modeOf(path), 0600);
        QCOMPARE(int(d->messageBar()->level()), level);
        // The warning has no %1, and QString::arg() prints a complaint of its own when there is no
        // place to fill, so the size is put in only where the text asks for it.
        QCOMPARE(d->messageBar()->text(),
                 message.contains(QStringLiteral("%1")) ? message.arg(PortofoliuSec::kb(bytes.size())) : message);
    }

    void staffWithoutDocuments()
    {
        Session s;
        QVERIFY(s.ok);
        s.f.open(PortofoliuSec::locatieDetalii(PortofoliuCadreSearchScreen::detailsRoute,
                                               QStringLiteral("2850303040033"), QStringLiteral("Stan Elena")));
        auto *d = s.screen<PortofoliuCadreDetaliiScreen>();
        QVERIFY(d && s.loaded(d));
        QCOMPARE(s.f.text(QStringLiteral("psTreeEmpty")), QStringLiteral("Acest cadru nu are documente în portofoliu."));
        QCOMPARE(s.f.text(QStringLiteral("psStatTotal")), QStringLiteral("Total: 0"));
        // Unlike the student's screen, this one keeps the export button and the totals when there
        // are no documents; just the tree gives way to the empty text.
        QVERIFY(s.f.find(QStringLiteral("psExport")));
        QVERIFY(!s.f.find(QStringLiteral("psTree")));
    }
};

// Provides main() with the application object that the widgets need. The test class is declared in
// a .cpp file, so the generated meta-object code has to be included after it, or the program would
// not link.
QTEST_MAIN(TestPortofoliuSec)
#include "test_portofoliu_sec.moc"
