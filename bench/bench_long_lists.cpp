// The long lists driven as a user does, at 50,000 rows each: the screen's
// list opened (the reply read, the rows laid out and painted), a search
// typed key by key and taken back, and the list paged through to the end.
// What is measured is the longest the UI thread stays in one event (a key,
// a timer, a reply, a paint), and the time from the model taking the rows
// to the end of the list's first paint. Goals: no event over 16 ms, the
// first paint within 50 ms.
//
// The floor, run in alternating rounds in the same process: Qt's own list
// view over a string model behind a filter proxy, with the same number of
// rows, the same keys and the same paging. The replies come from the
// server test double on loopback; it runs on the same thread, so writing
// the reply's bytes shows up in the figures (a few ms at most per event).
#include "core/clock.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/biblioteca/screens/biblio_catalog_screen.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_absente_tab.h"
#include "modules/burse/screens/burse_acordate_tab.h"
#include "modules/burse/screens/burse_date_personale_tab.h"
#include "modules/burse/screens/burse_screen.h"
#include "modules/burse/screens/burse_stat_tab.h"
#include "modules/cantina/screens/cantina_facturi_screen.h"
#include "modules/contracte/contracte_clienti_logic.h"
#include "modules/contracte/screens/clienti_screen.h"
#include "modules/contracte/screens/contracte_list_screen.h"
#include "modules/foi_matricole/screens/fm_registru_screen.h"
#include "modules/teste/screens/teste_biblioteca_screen.h"
#include "modules/rapoarte/absente_scoala.h"
#include "modules/rapoarte/screens/absente_scoala_screen.h"
#include "sample_platform.h"
#include "test_teste_support.h"
#include "ui/router.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace json = boost::json;

namespace {

// Measures each screen against a plain Qt list in the same process. An entry of screens() prepares
// a signed-in fixture and grows the server's sample reply to this many rows; its Target then tells
// measure() how to open, search and page the list, and the same measure() drives the Floor.
// TimedApp supplies the longest event of each phase and FirstPaint the time to the first paint.
// The main never enters exec(): the benchmark's own code runs outside any event and pumps the loop
// itself, which is what lets TimedApp see every event it triggers as an outermost one.
constexpr int kRows = 50000;

// Times every event the application hands out from the event loop (or that
// the benchmark sends, as a key press): the outermost notify is one stretch
// of the UI thread's work.
class TimedApp : public QApplication {
public:
    using QApplication::QApplication;
    // Events sent from inside a handler come back here while the outer call is still running. They
    // are part of the outer event's time and are not timed again: a key that takes 12 ms, 3 of
    // them in a nested paint, counts once as 12.
    bool notify(QObject *o, QEvent *e) override
    {
        // Other threads' events (the network's, the workers') are not the
        // UI thread's stalls; counted here they raced on the depth too.
        if (QThread::currentThread() != thread())
            return QApplication::notify(o, e);
        // The outermost call sees 0 and leaves the depth at 1 while its event is handled. A nested
        // call sees 1 or more, passes the event on and puts the depth back.
        if (m_depth++ > 0) {
            const bool r = QApplication::notify(o, e);
            --m_depth;
            return r;
        }
        // Named before: the receiver may be gone once its event is handled.
        const QByteArray to = m_trace ? QByteArray(o->metaObject()->className()) + ' ' + o->objectName().toUtf8() : QByteArray();
        // Read before delivery like the receiver's name, so the trace line below needs neither
        // object.
        const int type = int(e->type());
        QElapsedTimer t;
        t.start();
        const bool r = QApplication::notify(o, e);
        --m_depth;
        const qint64 took = t.nsecsElapsed();
        // Kept in nanoseconds, and it only grows until reset() starts the next phase.
        m_longest = std::max(m_longest, took);
        // BENCH_TRACE=1: every event over 8 ms, to see where a stall comes from.
        if (m_trace && took > 8000000)
            std::fprintf(stderr, "  %.1f ms: event %d to %s\n", double(took) / 1e6, type, to.constData());
        return r;
    }
    // Called between phases, outside any event. Called from a handler, it would be overwritten by
    // that handler's own time as soon as the handler returned.
    void reset() { m_longest = 0; }
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    int m_depth = 0;
    qint64 m_longest = 0;
    // Read once, when the application is built. Being set is enough, whatever the value, so
    // BENCH_TRACE=0 traces too.
    const bool m_trace = qEnvironmentVariableIsSet("BENCH_TRACE");
};

// The cast holds because main creates a TimedApp as the process's one application object.
TimedApp *timedApp() { return static_cast<TimedApp *>(qApp); }

// Keeps the first three fields, the averages over 1, 5 and 15 minutes: "0.52 0.58 0.59 1/467 1234"
// gives "0.52 0.58 0.59". Where the file can't be opened, as on systems without /proc, the answer
// is "?".
QString loadavg()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// The end of the first paint of the list's viewport after the model took new rows.
class FirstPaint : public QObject {
public:
    // An item view paints its rows on its viewport, so the filter goes there and not on the view
    // itself. The model is the one the view has at this moment, a proxy where there is one.
    explicit FirstPaint(QAbstractItemView *view)
    {
        view->viewport()->installEventFilter(this);
        hook(view->model());
    }
    // A model already hooked is left alone; connecting it twice would call took() twice for each
    // signal.
    void hook(QAbstractItemModel *m)
    {
        if (m == m_model)
            return;
        m_model = m;
        // A model may replace its rows by a reset or by inserting them, so both are heard. The
        // "about to" signals come before the model changes, which puts its own work, and that of
        // the views listening to it, inside the measured time.
        connect(m, &QAbstractItemModel::modelAboutToBeReset, this, &FirstPaint::took);
        connect(m, &QAbstractItemModel::rowsAboutToBeInserted, this, &FirstPaint::took);
    }
    // Forgets the earlier marks and restarts the clock. Both marks are offsets on this clock, so
    // they can be subtracted from each other, and -1 stands for "not yet".
    void arm()
    {
        m_taken = -1;
        m_painted = -1;
        m_clock.start();
    }
    // ms from the rows taken to the painted list; -1 when not yet.
    double ms() const { return m_painted < 0 || m_taken < 0 ? -1 : double(m_painted - m_taken) / 1e6; }
    // Turns true one turn of the event loop after the paint, when the queued call has stored the
    // time.
    bool painted() const { return m_painted >= 0; }

protected:
    // Paints before the rows are taken, such as that of an emptied list, are passed over, and so
    // are those after the first one is recorded. The event itself goes on to the viewport
    // unchanged.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && m_taken >= 0 && m_painted < 0) {
            // The paint itself runs after this filter: the end is taken at the next turn.
            QMetaObject::invokeMethod(
                this, [this] { m_painted = m_clock.nsecsElapsed(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(o, e);
    }

private:
    // Only the first signal after arm() counts: a model that inserts its rows in several batches
    // is timed from the first batch.
    void took()
    {
        if (m_taken < 0)
            m_taken = m_clock.nsecsElapsed();
    }
    QAbstractItemModel *m_model = nullptr;
    QElapsedTimer m_clock;
    qint64 m_taken = -1;
    qint64 m_painted = -1;
};

// The figures of one measure() call, in milliseconds. For a list without a search, typing and
// found stay 0.
struct Figures {
    double open = 0;       // longest event while the list opens
    double firstPaint = 0; // rows taken to list painted
    double typing = 0;     // longest event while keys are typed and taken back
    double scroll = 0;     // longest event while paging to the end
    int found = 0;         // rows shown for the typed text
};

// One screen or the floor: how to open its list, where to type, how many rows the typed text leaves.
struct Target {
    QString name; // of the picture BENCH_SHOTS asks for ("": none)
    // Starts the load and returns without waiting for it; false ends the measurement. The rows
    // must not arrive before it returns, because measure() begins to listen to the model only
    // afterwards.
    std::function<bool()> open;
    // Asked after open, since opening may create a new screen with a new list.
    std::function<QAbstractItemView *()> list;
    // An empty function and one that returns nullptr both make measure() skip the typing phase.
    std::function<QLineEdit *()> search;              // nullptr: a list without search
    // Has to hold twice: once the list has opened, and again after the typed text is taken back.
    std::function<bool()> shownAll;                   // every row shown (no search)
    std::function<bool()> idle = [] { return true; }; // no load under way
    // Runs at the end of a successful measurement, to put things back for the next round.
    std::function<void()> close = [] {};
};

// Prints the reason and returns false. measure() uses it on the left of a comma, where the message
// is printed and the nullopt on the right is what gets returned.
bool fail(const char *what)
{
    std::fprintf(stderr, "bench_long_lists: %s\n", what);
    return false;
}

// Picks few rows out of many. Among the numbers 0 to 49999 it occurs in 15: 4321, 14321, 24321,
// 34321 and 44321, then 43210 to 43219. A screen may find more if the sample's own text, or
// another field it searches, holds these digits.
const QString kTyped = QStringLiteral("4321");

// Waits as the application's own event loop does: QTest's waits nap 10 ms
// between passes, and the time from the rows taken to the list painted
// spans several passes (the model's reset, the layout, the paint).
bool waitLive(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake; // ends the last wait for events at the deadline
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    // The condition is tested before any waiting, so one that already holds returns at once
    // without handling an event.
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        // Sleeps until something arrives instead of polling, so a paint or a reply is handled as
        // soon as it is there. In a quiet loop it is the timer above that ends this call.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Objects released with deleteLater() are not deleted by processEvents() when no exec() is
        // running, so their deletion is delivered by hand; otherwise replaced widgets would pile
        // up during the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Runs the phases in order: open, type and take back, page to the end. The longest-event mark is
// reset before each and read after it. `expected` is called only in the typing phase, once the
// text is in the field, so it may count on the screen's loaded rows. A step that fails or times
// out prints its reason and gives nullopt.
std::optional<Figures> measure(const Target &t, const std::function<int()> &expected)
{
    Figures out;
    // The figure covers events only: a load that `open` calls directly counts from the first event
    // it causes.
    timedApp()->reset();
    if (!t.open())
        return fail("the list could not be opened"), std::nullopt;
    QAbstractItemView *list = t.list();
    if (!list)
        return fail("no list"), std::nullopt;
    // Listens from here on, so the rows must still be on their way. The floor delays its own rows
    // by one turn for this reason.
    FirstPaint paint(list);
    paint.arm();
    // All three are needed: the rows may be in the model before the load is marked as done, and
    // both may hold before the list has been painted.
    if (!waitLive([&] { return t.shownAll() && t.idle() && paint.painted(); }, 30000))
        return fail("the list did not open"), std::nullopt;
    // Leaves time for layout and repaints that follow the first paint, so that they count as part
    // of opening.
    QTest::qWait(50);
    out.open = timedApp()->longestMs();
    out.firstPaint = paint.ms();
    // BENCH_SHOTS=<folder>: a picture of each list as opened, to look at.
    if (const QString dir = qEnvironmentVariable("BENCH_SHOTS"); !dir.isEmpty() && !t.name.isEmpty())
        list->window()->grab().save(dir + u'/' + t.name + QStringLiteral(".png"));

    if (QLineEdit *s = t.search ? t.search() : nullptr) {
        s->setFocus();
        // After setFocus(), so that the focus events and what they set off are not charged to the
        // typing.
        timedApp()->reset();
        // A fast typist: a key every 40 ms; then the pause a search may wait for.
        for (QChar c : kTyped) {
            QTest::keyClick(s, c.toLatin1());
            QTest::qWait(40);
        }
        QTest::qWait(400);
        // Counted here, outside any event, so going through all the rows to find the expected
        // number does not weigh on the typing figure.
        const int want = expected();
        // The row count alone could match while a load is still under way, so idle is asked as
        // well.
        if (!QTest::qWaitFor([&] { return t.idle() && list->model()->rowCount() == want; }, 20000))
            return fail("the typed text did not filter"), std::nullopt;
        out.found = want;
        // One Backspace per typed character, four for "4321", which leaves the field empty as the
        // next round needs it.
        for (int i = 0; i < kTyped.size(); ++i) {
            QTest::keyClick(s, Qt::Key_Backspace);
            QTest::qWait(40);
        }
        QTest::qWait(400);
        if (!QTest::qWaitFor([&] { return t.idle() && t.shownAll(); }, 20000))
            return fail("the cleared search did not show all"), std::nullopt;
        // Covers both directions: the narrowing as the keys go in and the widening as they are
        // taken back, the latter ending with all rows shown again.
        out.typing = timedApp()->longestMs();
    }

    list->setFocus();
    // Paging moves the current row, so it starts from the first one in every round.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::qWait(20);
    timedApp()->reset();
    QScrollBar *bar = list->verticalScrollBar();
    // Forty pages are far from the end of 50,000 rows; the End key below makes the long jump, and
    // the figure includes it.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(list, Qt::Key_PageDown);
        QTest::qWait(5);
    }
    // A table's End stays in the row: Ctrl+End goes to the last one.
    QTest::keyClick(list, Qt::Key_End, qobject_cast<QTableView *>(list) ? Qt::ControlModifier : Qt::NoModifier);
    // The last row is reached when the bar stands at its maximum, which is read afresh on each
    // pass in case the view's range is still changing.
    if (!QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, 10000))
        return fail("the list did not scroll to its end"), std::nullopt;
    QTest::qWait(20);
    out.scroll = timedApp()->longestMs();
    // Reached only when every phase succeeded; after a failure main ends the run, so nothing needs
    // putting back.
    t.close();
    return out;
}

// The floor: Qt's own list, filter proxy and string model.
class Floor {
public:
    // Puts the pieces together and shows the window, but leaves the model empty: the rows are only
    // prepared here, and target().open hands them over.
    Floor()
    {
        auto *l = new QVBoxLayout(&m_window);
        l->addWidget(&m_search);
        l->addWidget(&m_list);
        m_proxy.setSourceModel(&m_model);
        m_proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        m_list.setModel(&m_proxy);
        // The view may then measure one row and use its size for all, instead of asking for 50,000
        // size hints.
        m_list.setUniformItemSizes(true);
        // Filters on every key, with no pause to wait for more of them.
        QObject::connect(&m_search, &QLineEdit::textChanged, &m_proxy, &QSortFilterProxyModel::setFilterFixedString);
        for (int i = 0; i < kRows; ++i)
            m_rows << QStringLiteral("Contract de prestări servicii %1 • Client Popescu").arg(i);
        m_window.resize(1280, 800);
        m_window.show();
    }
    // The functions of the Target hold `this`, so the Floor has to outlive it.
    Target target()
    {
        // The empty name means no picture is saved for the floor.
        return {QString(),
                [this] {
                    // Emptied first, so that handing over the rows below is a real change of the
                    // model and the paint that follows shows them.
                    m_model.setStringList({});
                    // Deferred to the next turn of the event loop, by which time measure() has its
                    // FirstPaint armed. Set directly, the rows would arrive unseen and the wait
                    // for the first paint would time out. With m_model as context, the call is
                    // dropped if the model is gone.
                    QTimer::singleShot(0, &m_model, [this] { m_model.setStringList(m_rows); });
                    return true;
                },
                [this] { return &m_list; }, [this] { return &m_search; },
                [this] { return m_proxy.rowCount() == kRows && m_search.text().isEmpty(); }};
    }
    // Applies the proxy's rule, a case-insensitive search for fixed text, to the source rows
    // directly. The row's number is its only digits, so the result is 15.
    int expected() const
    {
        int n = 0;
        for (const QString &s : m_rows)
            n += s.contains(kTyped, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }

private:
    // Declared first and so destroyed last. The layout makes the search field and the list
    // children of this window, and a QWidget deletes the children it still has; as members they
    // must be destroyed, and so detached, before it.
    QWidget m_window;
    QLineEdit m_search;
    QListView m_list;
    QStringListModel m_model;
    QSortFilterProxyModel m_proxy;
    QStringList m_rows;
};

// The reply the sample platform gives for the last request of `action`,
// grown to `rows` rows: its longest array repeated, `idKey` renumbered and the
// `vary` text of each copy ending in its number.
std::optional<QByteArray> grownOf(GuiFixture &f, const fake::Request *r, const char *idKey, const char *vary, int rows);
// Needs the screen to have sent the request already, because the sample is worked out from that
// request. If none was recorded, grownOf gets no request and returns nullopt.
std::optional<QByteArray> grown(GuiFixture &f, const QString &action, const char *idKey, const char *vary, int rows)
{
    return grownOf(f, f.server().last(action), idKey, vary, rows);
}

// The same for the last request of `action` to `path` (an action several scripts share).
std::optional<QByteArray> grownOn(GuiFixture &f, const QString &path, const QString &action, const char *idKey,
                                  const char *vary, int rows)
{
    // Searched from the newest request back, so the sample matches what the screen asked for last.
    const QList<fake::Request> &all = f.server().requests();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->path == path && it->action() == action)
            return grownOf(f, &*it, idKey, vary, rows);
    return std::nullopt;
}

// Has the server's handler answer the recorded request again, then enlarges that answer. The
// copies keep the sample's other fields, so the screen reads rows of the usual shape. Without a
// request, a handler, a reply or an array of objects in it, the result is nullopt and the screen
// counts as not prepared.
std::optional<QByteArray> grownOf(GuiFixture &f, const fake::Request *r, const char *idKey, const char *vary, int rows)
{
    if (!r || !f.server().handler())
        return std::nullopt;
    const std::optional<fake::Reply> sample = f.server().handler()(*r);
    if (!sample)
        return std::nullopt;
    json::value v = json::parse(sample->body.toStdString());
    json::array *longest = nullptr;
    // Goes down through objects but not into the elements of an array, so a list nested inside a
    // row is never taken for the rows. Empty arrays and arrays of plain values are passed over,
    // and of two equally long ones the first found stays.
    std::function<void(json::value &)> find = [&](json::value &x) {
        if (x.is_array()) {
            json::array &a = x.as_array();
            if (!a.empty() && a.front().is_object() && (!longest || a.size() > longest->size()))
                longest = &a;
        } else if (x.is_object()) {
            for (auto &kv : x.as_object())
                find(kv.value());
        }
    };
    find(v);
    if (!longest)
        return std::nullopt;
    // The sample rows are kept apart, and the enlarged array is put in their place only when it is
    // complete.
    const json::array base = *longest;
    json::array out;
    out.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        // The sample is repeated in order: with 3 sample rows, row 4 is a copy of row 1.
        json::object o = base[size_t(i) % base.size()].as_object();
        // Copies would otherwise share their ids. The new ones run from 100000 to 149999 for
        // 50,000 rows; a row without this key is not given one.
        if (o.contains(idKey))
            o[idKey] = 100000 + i;
        // Row 17 of a sample named "Popescu" becomes "Popescu 17". If the field is missing or is
        // not a string, the text is just a space and the number, and the field is added or
        // replaced. This number is what the typed text finds.
        const std::string text = (o.contains(vary) && o.at(vary).is_string() ? std::string(o.at(vary).as_string()) : std::string())
                                 + " " + std::to_string(i);
        o[vary] = text;
        out.push_back(std::move(o));
    }
    *longest = std::move(out);
    // The reply is written out whole: what stood around the array stays as the sample had it,
    // including any total that no longer matches the number of rows.
    return QByteArray::fromStdString(json::serialize(v));
}

// Called after the screen's first load, so that load still gets the small sample and the reloads
// that follow get the grown body.
void script(GuiFixture &f, const QString &path, const QString &action, const QByteArray &body)
{
    fake::Reply reply;
    reply.body = body;
    f.server().on(path, action, reply);
}

// One list to measure. Its functions take the fixture as an argument because main builds a new one
// for each screen, long after this entry was made.
struct Screen {
    // Printed with the figures, and matched against the program's second argument.
    const char *name;
    std::function<bool(GuiFixture &)> prepare; // signed in, the screen open, its reply grown
    // Asked again for each round, so it may look up the current widgets.
    std::function<Target(GuiFixture &)> target;
    // Asked after the text is typed, when the rows are loaded; it counts with the screen's own
    // rule or from the reply, not from the rows shown.
    std::function<int(GuiFixture &)> expected;
};

// Waits up to 10 s for the current screen to be a T. The condition stores each attempt in s, so on
// success s is the screen found; after the time is up the answer is nullptr.
template<typename T>
T *top(GuiFixture &f)
{
    T *s = nullptr;
    if (!QTest::qWaitFor([&] { return (s = qobject_cast<T *>(f.router().currentScreen())) != nullptr; }, 10000))
        return nullptr;
    return s;
}

// The scholarship screen opened on `tab`, its first load done, and the
// reply of `action` grown (its rows' `vary` text numbered).
BurseScreen *burseOn(GuiFixture &f, int tab, const QString &action, const char *vary, const std::function<bool(BurseScreen &)> &loaded)
{
    if (!f.start() || !f.signInSecretar())
        return nullptr;
    f.open(QStringLiteral("/burse"));
    BurseScreen *s = nullptr;
    if (!QTest::qWaitFor([&] { return (s = f.findType<BurseScreen>()) != nullptr; }, 10000))
        return nullptr;
    // The flags may read "not loading" before the first load has even begun, so a "lista" request
    // must have been seen as well.
    if (!QTest::qWaitFor([&] { return !s->state().loading && !s->state().loadingBurse && f.server().count("lista") > 0; }))
        return nullptr;
    s->tapTab(tab);
    // The same care for the tab's own load: the action must have been requested before `loaded` is
    // asked at all.
    if (!QTest::qWaitFor([&] { return f.server().count(action) > 0 && loaded(*s); }, 10000))
        return nullptr;
    // All the burse tabs using this function have rows keyed by "id"; only the varied text differs
    // between them.
    const auto body = grown(f, action, "id", vary, kRows);
    if (!body)
        return nullptr;
    script(f, QStringLiteral("/cataloage/api/velatro3/burse/burse_api.php"), action, *body);
    return s;
}

// Builds the entries in the order they are run. What a Target captures, the fixture by reference
// and the screen or tab by pointer, has to stay alive for the whole measurement. The screens
// therefore stay open between rounds, except for the canteen's, which is looked up each time.
QList<Screen> screens()
{
    QList<Screen> out;
    // Contracts: the subscriber's list with its search.
    out.append({"contracte",
                [](GuiFixture &f) {
                    if (!f.start() || !f.signIn(UserType::velatro3, QStringLiteral("contracte")))
                        return false;
                    f.open(QStringLiteral("/contracte"));
                    // Once the wait succeeds, the screen is looked up again to get the pointer; if
                    // the wait runs out, s is nullptr and the preparation fails below.
                    auto *s = QTest::qWaitFor([&] {
                        return f.find<Contracte::ContracteListScreen>(QStringLiteral("contracteListScreen"));
                    })
                                  ? f.find<Contracte::ContracteListScreen>(QStringLiteral("contracteListScreen"))
                                  : nullptr;
                    // The first load has to be over: its request is the one the grown reply is
                    // made from.
                    if (!s || !QTest::qWaitFor([&] { return !s->state().seIncarca(); }))
                        return false;
                    const auto body = grown(f, QStringLiteral("list"), "id", "titlu", kRows);
                    if (!body)
                        return false;
                    script(f, QStringLiteral("/contracte_admin/api/contracte.php"), QStringLiteral("list"), *body);
                    return true;
                },
                [](GuiFixture &f) {
                    auto *s = f.find<Contracte::ContracteListScreen>(QStringLiteral("contracteListScreen"));
                    return Target{QStringLiteral("contracte"),
                                  [&f] { return f.click(QStringLiteral("contracteReincarca")); },
                                  [s] { return s->lista(); },
                                  [&f] { return f.find<QLineEdit>(QStringLiteral("contracteCautare")); },
                                  [s] {
                                      // The row count alone is not enough: the list must also be
                                      // visible, or there would be nothing to paint and page
                                      // through.
                                      return !s->state().seIncarca() && s->lista()->model()->rowCount() == kRows
                                             && s->lista()->isVisible();
                                  },
                                  [s] { return !s->state().seIncarca(); }};
                },
                [](GuiFixture &f) {
                    auto *s = f.find<Contracte::ContracteListScreen>(QStringLiteral("contracteListScreen"));
                    // Uses the screen's own filter function on all the loaded contracts, with its
                    // current filter and the typed text.
                    const auto shown = Contracte::contracteFiltrate(s->state().contracte(), s->filtru(), kTyped, Clock::now());
                    return int(shown.size());
                }});
    // Canteen invoices: opened from the canteen, no search.
    out.append({"facturi cantina",
                [](GuiFixture &f) {
                    if (!f.start() || !f.signInSecretar(Velatro3Mod::cantina))
                        return false;
                    f.router().pushScreen(QStringLiteral("/cantina"), QStringLiteral("facturi"));
                    auto *s = top<CantinaFacturiScreen>(f);
                    if (!s || !QTest::qWaitFor([&] { return !s->rows().isEmpty(); }))
                        return false;
                    // The screen was opened once only to record its request. It is popped below,
                    // so that each round's open pushes a new screen that loads the grown reply.
                    const auto body = grown(f, QStringLiteral("cantina_facturi"), "id_factura", "numar", kRows);
                    if (!body)
                        return false;
                    script(f, SamplePlatform::secretariat, QStringLiteral("cantina_facturi"), *body);
                    f.router().pop();
                    return true;
                },
                [](GuiFixture &f) {
                    // The list of the screen opened last.
                    auto current = [&f] { return qobject_cast<CantinaFacturiScreen *>(f.router().currentScreen()); };
                    // Looked up at each call, because every round has a new screen; a pointer kept
                    // from an earlier round would refer to a popped one.
                    auto list = [current]() -> QListView * {
                        CantinaFacturiScreen *s = current();
                        return s ? s->findChild<QListView *>(QStringLiteral("cantinaFacturiLista")) : nullptr;
                    };
                    // The empty search makes measure() skip the typing, so the expected count of 0
                    // given below is never asked for. The close function pops the screen, which
                    // leaves the router ready for the next round's push.
                    return Target{QStringLiteral("facturi_cantina"),
                                  [&f, current] {
                                      f.router().pushScreen(QStringLiteral("/cantina"), QStringLiteral("facturi"));
                                      return current() != nullptr;
                                  },
                                  list,
                                  {},
                                  [current] { return current() && current()->rows().size() == kRows; },
                                  [] { return true; },
                                  [&f] { f.router().pop(); }};
                },
                [](GuiFixture &) { return 0; }});
    // Library titles: the search asks the server (which here answers every text with all the rows).
    out.append({"titluri biblioteca",
                [](GuiFixture &f) {
                    if (!f.start() || !f.signInSecretar(Velatro3Mod::biblioteca))
                        return false;
                    f.router().pushScreen(QStringLiteral("/biblioteca"), QStringLiteral("catalog"));
                    auto *s = top<BiblioCatalogScreen>(f);
                    // Waits for the first load to end, so that its request is on record when the
                    // grown reply is made from it.
                    if (!s || !QTest::qWaitFor([&] { return !s->isLoading(); }))
                        return false;
                    const auto body = grown(f, QStringLiteral("biblio_titluri"), "id_titlu", "titlu", kRows);
                    if (!body)
                        return false;
                    script(f, SamplePlatform::secretariat, QStringLiteral("biblio_titluri"), *body);
                    return true;
                },
                [](GuiFixture &f) {
                    auto *s = qobject_cast<BiblioCatalogScreen *>(f.router().currentScreen());
                    return Target{QStringLiteral("titluri_biblioteca"),
                                  [&f] { return f.click(QStringLiteral("bibCatRefresh")); },
                                  [s] { return s->findChild<QListView *>(QStringLiteral("bibCatList")); },
                                  [s] { return s->findChild<QLineEdit *>(QStringLiteral("bibCatSearch")); },
                                  [s] { return !s->isLoading() && s->model()->rowCount() == kRows; },
                                  [s] { return !s->isLoading(); }};
                },
                [](GuiFixture &) { return kRows; }});
    // Scholarships awarded: the search filters the loaded rows.
    out.append(
        {"burse acordate",
         [](GuiFixture &f) {
             if (!f.start() || !f.signInSecretar())
                 return false;
             f.open(QStringLiteral("/burse"));
             BurseScreen *s = nullptr;
             if (!QTest::qWaitFor([&] { return (s = f.findType<BurseScreen>()) != nullptr; }, 10000))
                 return false;
             // As in burseOn, the request count guards against flags that read "not loading"
             // before the load has started.
             if (!QTest::qWaitFor([&] {
                     return !s->state().loading && !s->state().loadingBurse && f.server().count("lista") > 0;
                 }))
                 return false;
             const auto body = grown(f, QStringLiteral("lista"), "id_burse_scolare", "numele", kRows);
             if (!body)
                 return false;
             script(f, QStringLiteral("/cataloage/api/velatro3/burse/burse_api.php"), QStringLiteral("lista"), *body);
             return true;
         },
         [](GuiFixture &f) {
             BurseScreen *s = f.findType<BurseScreen>();
             AcordateTab *t = s->acordate();
             // Each round reloads the same tab through load(); the screen itself stays open, which
             // keeps the captured s and t valid.
             return Target{QStringLiteral("burse_acordate"),
                           [t] {
                               t->load();
                               return true;
                           },
                           [t] { return t->list(); },
                           [&f] { return f.find<QLineEdit>(QStringLiteral("burseSearch")); },
                           [s, t] { return !s->state().loadingBurse && t->shown().size() == kRows; },
                           [s] { return !s->state().loadingBurse; }};
         },
         [](GuiFixture &f) {
             BurseScreen *s = f.findType<BurseScreen>();
             const BurseState &st = s->state();
             // The typed text is put in directly, while type and class come from the screen's
             // state, so the count follows whatever filters are set there.
             return int(Burse::filtered(st.burse, Burse::BurseFilter{kTyped, st.filtruTip, st.filtruClasa}).size());
         }});
    // The contracts' clients: the search filters the loaded clients.
    out.append({"clienti contracte",
                [](GuiFixture &f) {
                    if (!f.start() || !f.signIn(UserType::velatro3, QStringLiteral("secretar")))
                        return false;
                    f.open(QStringLiteral("/contracte"));
                    // The clients' screen is pushed on top of the dashboard, so the dashboard has
                    // to be there first.
                    if (!QTest::qWaitFor([&] { return f.find<QWidget>(QStringLiteral("contracteDashboard")) != nullptr; }))
                        return false;
                    f.push(QStringLiteral("/contracte?ecran=clienti"));
                    Contracte::ClientiScreen *s = nullptr;
                    if (!QTest::qWaitFor([&] {
                            s = f.find<Contracte::ClientiScreen>(QStringLiteral("clientiScreen"));
                            return s && !s->seIncarca();
                        }))
                        return false;
                    const QString path = QStringLiteral("/contracte_admin/api/clienti.php");
                    // Several scripts answer an action called "list", so the request is looked up
                    // by path too; the latest "list" alone could belong to another one.
                    const auto body = grownOn(f, path, QStringLiteral("list"), "id", "denumire", kRows);
                    if (!body)
                        return false;
                    script(f, path, QStringLiteral("list"), *body);
                    return true;
                },
                [](GuiFixture &f) {
                    auto *s = f.find<Contracte::ClientiScreen>(QStringLiteral("clientiScreen"));
                    return Target{QStringLiteral("clienti_contracte"),
                                  [s] {
                                      // F5 on the list reloads it.
                                      QTest::keyClick(s->lista(), Qt::Key_F5);
                                      return true;
                                  },
                                  [s] { return s->lista(); },
                                  [&f] { return f.find<QLineEdit>(QStringLiteral("clientiCautare")); },
                                  [s] {
                                      return !s->seIncarca() && s->lista()->model()->rowCount() == kRows
                                             && s->lista()->isVisible();
                                  },
                                  [s] { return !s->seIncarca(); }};
                },
                [](GuiFixture &f) {
                    auto *s = f.find<Contracte::ClientiScreen>(QStringLiteral("clientiScreen"));
                    // The needle is prepared once and then compared with every loaded client, not
                    // only with those the list shows.
                    const QString needle = Contracte::textCautare(kTyped);
                    return int(std::count_if(s->toti().begin(), s->toti().end(), [&](const Contracte::Client &c) {
                        return Contracte::clientGasit(c, needle, std::nullopt);
                    }));
                }});
    // The register of matriculation: the school's students, narrowed by the search.
    static int registruFound = 0;
    // registruFound is static so that the plain functions below can share it without a capture:
    // prepare works out the count and the last one returns it, after screens() itself has
    // returned.
    out.append({"registru matricol",
                [](GuiFixture &f) {
                    if (!f.start() || !f.signInSecretar())
                        return false;
                    f.ctx().anScolar().ensureLoaded();
                    // The register is loaded for a school year, so one has to be selected before
                    // the screen is opened.
                    if (!QTest::qWaitFor([&] { return f.ctx().anScolar().state().idSelectat > 0; }))
                        return false;
                    f.router().pushScreen(QStringLiteral("/rapoarte-secretar"), QStringLiteral("registru_matricol"));
                    auto *s = top<RegistruMatricolScreen>(f);
                    // This list is loaded on a click, not on opening, so the click has to come
                    // before there is a request to grow.
                    if (!s || !f.click(QStringLiteral("fmRegIncarca")) || !QTest::qWaitFor([&] { return s->loaded(); }))
                        return false;
                    const auto body = grown(f, QStringLiteral("registru_elevi"), "id", "nume", kRows);
                    if (!body)
                        return false;
                    // The rule counted on the reply itself: the name, a space and the CNP, in lower case.
                    registruFound = 0;
                    const json::value v = json::parse(body->toStdString());
                    for (const json::value &e : v.at("elevi").as_array()) {
                        const json::object &o = e.as_object();
                        // A field that is missing or is not a string reads as empty text, so such
                        // a row can still match by its other field.
                        const auto str = [&](const char *k) {
                            const json::value *x = o.if_contains(k);
                            return x && x->is_string() ? QString::fromStdString(std::string(x->as_string())) : QString();
                        };
                        // The numbered name "Popescu 14321" counts once, and so does a row whose
                        // CNP holds the digits; a row with both is still one.
                        registruFound += (str("nume") + u' ' + str("cnp")).toLower().contains(kTyped) ? 1 : 0;
                    }
                    script(f, QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php"), QStringLiteral("registru_elevi"), *body);
                    return true;
                },
                [](GuiFixture &f) {
                    auto *s = qobject_cast<RegistruMatricolScreen *>(f.router().currentScreen());
                    auto *list = s->findChild<QListView *>(QStringLiteral("fmRegLista"));
                    return Target{QStringLiteral("registru_matricol"),
                                  [&f] { return f.click(QStringLiteral("fmRegIncarca")); },
                                  [list] { return list; },
                                  [s] { return s->findChild<QLineEdit *>(QStringLiteral("fmRegCautare")); },
                                  [s, list] {
                                      // Asks for both the total loaded and the rows shown: the
                                      // total stays at 50,000 during a search, and only the row
                                      // count tells that the search has been taken back.
                                      return s->loaded() && !s->loading() && s->totalElevi() == kRows
                                             && list->model()->rowCount() == kRows;
                                  },
                                  [s] { return !s->loading(); }};
                },
                [](GuiFixture &) { return registruFound; }});
    // The teacher's library of tests: the search filters the loaded entries.
    out.append({"biblioteca teste",
                [](GuiFixture &f) {
                    ChestionareScreen *ws = teste_test::openWorkspace(f);
                    if (!ws)
                        return false;
                    ws->selectTab(1);
                    TesteBibliotecaScreen *b = nullptr;
                    // The page is looked up on every pass, so it may appear some time after the
                    // tab is selected; the wait goes on until its first load is over.
                    if (!QTest::qWaitFor([&] {
                            return (b = teste_test::pageOf<TesteBibliotecaScreen>(ws)) && !b->isLoading();
                        }))
                        return false;
                    const auto body = grown(f, QStringLiteral("get_biblioteca"), "id", "titlu", kRows);
                    if (!body)
                        return false;
                    script(f, teste_test::kTeste, QStringLiteral("get_biblioteca"), *body);
                    return true;
                },
                [](GuiFixture &f) {
                    auto *b = f.findType<TesteBibliotecaScreen>();
                    return Target{QStringLiteral("biblioteca_teste"),
                                  [&f] { return f.click(QStringLiteral("reloadButton")); },
                                  [b] { return b->list(); },
                                  [b] { return b->findChild<QLineEdit *>(QStringLiteral("searchField")); },
                                  [b] { return !b->isLoading() && b->model()->rowCount() == kRows; },
                                  [b] { return !b->isLoading(); }};
                },
                [](GuiFixture &f) {
                    auto *b = f.findType<TesteBibliotecaScreen>();
                    // Asks the screen's own index, with the subject filter as it stands on the
                    // screen.
                    return int(b->index().filter(kTyped, b->filtruDisciplina(), std::nullopt).size());
                }});
    // Scholarships' catalogue absences: the search filters the loaded rows.
    out.append({"burse absente",
                [](GuiFixture &f) {
                    // Needs the loaded flag as well as the end of loading, since a load that has
                    // stopped need not have brought any rows.
                    return burseOn(f, BurseState::TabAbsente, QStringLiteral("absente_catalog"), "nume",
                                   [](BurseScreen &s) { return s.state().absenteIncarcate && !s.state().loadingAbsente; })
                           != nullptr;
                },
                [](GuiFixture &f) {
                    BurseScreen *s = f.findType<BurseScreen>();
                    AbsenteTab *t = s->absente();
                    return Target{QStringLiteral("burse_absente"),
                                  [t] {
                                      t->load();
                                      return true;
                                  },
                                  [t] { return t->table(); },
                                  [&f] { return f.find<QLineEdit>(QStringLiteral("absSearch")); },
                                  [s, t] { return !s->state().loadingAbsente && t->shown().size() == kRows; },
                                  [s] { return !s->state().loadingAbsente; }};
                },
                [](GuiFixture &f) {
                    const BurseState &st = f.findType<BurseScreen>()->state();
                    // The class and the two rules on absences come from the state; only the text
                    // is given here, so the result is what the table should show for it.
                    const Burse::AbsenteFilter rule{kTyped, st.clasaAbsente, st.minNemotivate, st.doarNemotivate};
                    return int(Burse::filtered(st.absente, rule).size());
                }});
    // Scholarships' payment statement: the search filters the month's lines.
    out.append({"burse stat plata",
                [](GuiFixture &f) {
                    return burseOn(f, BurseState::TabStat, QStringLiteral("stat_plata"), "nume_prenume",
                                   [](BurseScreen &s) { return s.state().statIncarcat && !s.state().loadingStat; })
                           != nullptr;
                },
                [](GuiFixture &f) {
                    BurseScreen *s = f.findType<BurseScreen>();
                    StatTab *t = s->statPlata();
                    return Target{QStringLiteral("burse_stat_plata"),
                                  [t] {
                                      t->load();
                                      return true;
                                  },
                                  [t] { return t->table(); },
                                  [&f] { return f.find<QLineEdit>(QStringLiteral("statSearch")); },
                                  [s, t] { return !s->state().loadingStat && t->shown().size() == kRows; },
                                  [s] { return !s->state().loadingStat; }};
                },
                [](GuiFixture &f) {
                    const BurseState &st = f.findType<BurseScreen>()->state();
                    // Counts over all the lines of the statement, keeping the class chosen on the
                    // tab.
                    return int(Burse::filtered(st.stat, Burse::StatFilter{kTyped, st.clasaStat}).size());
                }});
    // Scholarships' personal data: typed in the name field.
    out.append({"burse date personale",
                [](GuiFixture &f) {
                    return burseOn(f, BurseState::TabDatePersonale, QStringLiteral("elevi_bursieri"), "numele",
                                   [](BurseScreen &s) {
                                       // This condition runs on every pass of the wait, so a load
                                       // is started only when none is under way and none has
                                       // finished; otherwise each pass would start another.
                                       if (!s.state().eleviIncarcati && !s.state().loadingElevi)
                                           s.datePersonale()->load();
                                       return s.state().eleviIncarcati && !s.state().loadingElevi;
                                   })
                           != nullptr;
                },
                [](GuiFixture &f) {
                    BurseScreen *s = f.findType<BurseScreen>();
                    DatePersonaleTab *t = s->datePersonale();
                    return Target{QStringLiteral("burse_date_personale"),
                                  [t] {
                                      t->load();
                                      return true;
                                  },
                                  [t] { return t->table(); },
                                  [&f] { return f.find<QLineEdit>(QStringLiteral("eleviNume")); },
                                  [s, t] { return !s->state().loadingElevi && t->shown().size() == kRows; },
                                  [s] { return !s->state().loadingElevi; }};
                },
                [](GuiFixture &f) {
                    const BurseState &st = f.findType<BurseScreen>()->state();
                    // The typed text stands for the name field alone. First name, CNP and class
                    // keep their values from the state.
                    const Burse::EleviFilter rule{kTyped, st.searchPrenume, st.searchCnp, st.clasaElevi};
                    return int(Burse::filtered(st.elevi, rule).size());
                }});
    // Every student's absences, pushed from the reports hub.
    out.append({"absente scoala",
                [](GuiFixture &f) {
                    if (!f.start() || !f.signInSecretar())
                        return false;
                    if (!QTest::qWaitFor([&] { return f.ctx().anScolar().state().idSelectat != 0; }, 10000))
                        return false;
                    f.router().pushScreen(QStringLiteral("/rapoarte-secretar"), QStringLiteral("absente_scoala"));
                    auto *s = top<AbsenteScoalaScreen>(f);
                    if (!s)
                        return false;
                    // The load is called for directly, so the request is on record whatever the
                    // screen does on opening.
                    s->_load();
                    if (!QTest::qWaitFor([&] { return s->isLoaded() && !s->isLoading(); }))
                        return false;
                    const auto body = grown(f, QStringLiteral("absente_scoala"), "id", "nume", kRows);
                    if (!body)
                        return false;
                    script(f, QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php"), QStringLiteral("absente_scoala"), *body);
                    return true;
                },
                [](GuiFixture &f) {
                    auto *s = qobject_cast<AbsenteScoalaScreen *>(f.router().currentScreen());
                    return Target{QStringLiteral("absente_scoala"),
                                  [s] {
                                      s->_load();
                                      return true;
                                  },
                                  [s] { return s->findChild<QTableView *>(QStringLiteral("absenteTabel")); },
                                  [s] { return s->findChild<QLineEdit *>(QStringLiteral("absenteCauta")); },
                                  [s] { return !s->isLoading() && s->filtered().size() == kRows; },
                                  [s] { return !s->isLoading(); }};
                },
                [](GuiFixture &f) {
                    auto *s = qobject_cast<AbsenteScoalaScreen *>(f.router().currentScreen());
                    // Filters all the rows, not those already narrowed on the screen, so the count
                    // does not depend on how far the screen's own search has got.
                    return int(AbsenteScoala::filtreaza(s->rows(), QString(), kTyped, 0).size());
                }});
    return out;
}

// Works on its own copy, so the caller's figures keep the order of the rounds. 5.1, 4.2 and 9 give
// "4.20 / 5.10 / 9.00"; with an even number of values the middle one is the upper of the two, so 4
// values give the third. No values give "-".
QString spread(std::vector<double> v)
{
    if (v.empty())
        return QStringLiteral("-");
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1 / %2 / %3").arg(v.front(), 0, 'f', 2).arg(v[v.size() / 2], 0, 'f', 2).arg(v.back(), 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application is created, which is when Qt picks its platform. A
    // platform chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApp app(argc, argv);
    // Three rounds by default and at least one: "0" or a word gives 1.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    // Matches any part of a name, case included: "burse" runs the four scholarship lists,
    // "contracte" the contracts and their clients. The number of rounds has to be given before it.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::printf("%d rows, %d rounds; load before: %s\n", kRows, rounds, qPrintable(loadavg()));
    std::printf("figures in ms as min / median / max; ratio: screen over floor in the same round\n");
    for (const Screen &sc : screens()) {
        if (!only.isEmpty() && !QString::fromLatin1(sc.name).contains(only))
            continue;
        // A new fixture for each screen, so that sign-ins, recorded requests and scripted replies
        // do not carry over to the next.
        GuiFixture f;
        if (!sc.prepare(f)) {
            std::printf("%-20s could not be prepared\n", sc.name);
            return 1;
        }
        // The same size as the floor's window, so both sides are measured at the same window size.
        f.window().resize(1280, 800);
        std::vector<double> open, first, typing, scroll, rOpen, rTyping, rScroll;
        int found = -1;
        for (int r = 0; r < rounds; ++r) {
            const Target t = sc.target(f);
            // The expected count is passed as a function, because it can be worked out only once
            // the grown rows are loaded.
            const auto a = measure(t, [&] { return sc.expected(f); });
            if (!a) {
                std::printf("%-20s round %d failed\n", sc.name, r);
                return 1;
            }
            // A round of the floor right after, in its own window.
            std::optional<Figures> b;
            {
                // Built anew each round and destroyed with this block, so its window and its
                // 50,000 rows are gone before the screen's next round.
                Floor floor;
                Floor *fl = &floor;
                b = measure(floor.target(), [fl] { return fl->expected(); });
            }
            if (!b) {
                std::printf("floor round %d failed\n", r);
                return 1;
            }
            open.push_back(a->open);
            first.push_back(a->firstPaint);
            typing.push_back(a->typing);
            scroll.push_back(a->scroll);
            // Each ratio pairs figures taken one right after the other, so a change in the
            // machine's load between rounds affects them less: 6 ms against the floor's 4 gives
            // 1.50.
            rOpen.push_back(a->open / b->open);
            rScroll.push_back(a->scroll / b->scroll);
            if (t.search)
                rTyping.push_back(a->typing / b->typing);
            found = a->found;
        }
        std::printf("%s (load %s)\n", sc.name, qPrintable(loadavg()));
        std::printf("  open: longest event %s  (x floor %s); rows taken to painted %s\n", qPrintable(spread(open)),
                    qPrintable(spread(rOpen)), qPrintable(spread(first)));
        // Empty for a list without a search, whose typing figures are all 0; the line is then left
        // out.
        if (!rTyping.empty())
            std::printf("  typing \"%s\" and back: longest event %s  (x floor %s); rows for the text %d\n",
                        qPrintable(kTyped), qPrintable(spread(typing)), qPrintable(spread(rTyping)), found);
        std::printf("  paging to the end: longest event %s  (x floor %s)\n", qPrintable(spread(scroll)),
                    qPrintable(spread(rScroll)));
    }
    // The figures do not decide the exit code: 0 says that the chosen screens were measured, and 1
    // that a preparation or a round failed.
    return 0;
}
