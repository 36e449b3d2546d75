// The statistical situations screen against the sample platform, signed in as
// the secretariat: what goes on the wire when it opens and when a structure
// is chosen, answers that arrive late, a failing chapter beside working
// ones, the class situation's failures (a file or a page instead of data, a
// refusal in the reply's own fields, no session, no classes), the tables as
// drawn, the export (names, extension, header-only and absent data, a file
// that cannot be written) and a keyboard pass. VELATRO_SHOTS_DIR saves pictures.
#include "private_file_check.h"
#include "net_wait.h"
#include "documents/xlsx/xlsx_reader.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "message_fade.h"
#include "modules/statistici/screens/situatii_statistice_screen.h"
#include "modules/statistici/screens/stat_table_view.h"
#include "core/session/app_context.h"
#include "ui/router.h"
#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>

using namespace Statistici;

namespace {
const QString kSec = SamplePlatform::secretariat;
// Canned replies are registered by path and action, so one meant for sc42_cap1 has to name this
// path; those for the stat_ actions name kSec.
const QString kReport = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");
const QStringList kSingle{"stat_dim", "stat_varste_nivel", "stat_bac_dim", "stat_bac_cap5"};

// The screen's name for each table it loads, as taken by keyState() and reload(). The parts after
// a bar end up in the query: "dim|nationalitate|liceal|sfarsit" becomes a stat_dim request with
// dim=nationalitate, nivel=liceal and moment=sfarsit. A table the screen loads under a new key has
// to be added here, or settled() returns without waiting for it.
const QStringList kKeys{"sc42_cap1",
                        "dim|nationalitate|liceal|sfarsit",
                        "bacdim|specializare",
                        "bacdim|forma",
                        "bac_cap5",
                        "varste|liceal|inceput",
                        "dim|nationalitate|liceal|inceput",
                        "dim|limba_predare|liceal|inceput",
                        "dim|limba_moderna_1|liceal|inceput",
                        "dim|limba_moderna_2|liceal|inceput",
                        "sc22_cap1",
                        "dim|nationalitate|primargimn|sfarsit"};

// A running platform with the screen open on it, made afresh by most tests. Every early return in
// the constructor leaves `s` null, so a test checks `s` before it calls settled() or a card
// helper, which all go through it.
struct Open {
    GuiFixture f;
    SituatiiStatisticeScreen *s = nullptr;

    // `year`: the school year chosen before the screen opens (0: the current one).
    explicit Open(qint64 year = 0, bool wait = true)
    {
        if (!f.start() || !f.signInSecretar())
            return;
        // The screen's requests carry the school year, so the years have to be loaded and one
        // selected before it opens.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }))
            return;
        if (year) {
            for (const json::object &an : f.ctx().anScolar().state().ani)
                if (jr::toInt(an, "id_an_scolar") == year)
                    f.ctx().anScolar().selectAn(an);
        }
        // Sign-in and the choice of year send requests of their own. Dropped here, they leave the
        // counts in the tests to the screen alone.
        f.server().clearRequests();
        f.open(QStringLiteral("/situatii-statistice"));
        // With `wait` false the constructor returns once the screen exists, its first answers
        // possibly still on their way, so that a test can change a reply and reload. The result of
        // settled() is not kept here, which is why tests call it again inside QVERIFY.
        if (TestWait::until([&] { return (s = f.findType<SituatiiStatisticeScreen>()) != nullptr; }) && wait)
            settled();
    }
    // True once every key in kKeys has an outcome, and a refused table counts as much as a loaded
    // one. A key being reloaded has neither reply nor error, so a call made straight after
    // choose() or reload() waits for the new answers rather than accepting the old ones.
    bool settled(int timeoutMs = 8000)
    {
        return TestWait::until(
            [&] {
                for (const QString &k : kKeys) {
                    const auto *st = s->keyState(k);
                    if (!st || (!st->reply && !st->error))
                        return false;
                }
                return true;
            },
            timeoutMs);
    }
    int count(const QString &action) { return f.server().count(action); }
    // The pointers lead into the server's own list of requests, so they are to be used before it
    // is cleared or grows.
    QList<const fake::Request *> all(const QString &action)
    {
        QList<const fake::Request *> out;
        for (const fake::Request &r : f.server().requests())
            if (r.action() == action)
                out << &r;
        return out;
    }
    // `form` is the index of the tab and `cap` the place of the chapter in it, both from 0:
    // card(1, 5) looks for "statCard_1_5".
    QWidget *card(int form, int cap) const
    {
        return s->findChild<QWidget *>(QStringLiteral("statCard_%1_%2").arg(form).arg(cap));
    }
    // Cards reuse the same object names for their parts, so the search starts from one card and
    // not from the screen. The card itself must exist; a part it lacks comes back as null.
    template<typename T = QWidget>
    T *in(int form, int cap, const QString &name) const
    {
        return card(form, cap)->findChild<T *>(name);
    }
    // Page 1 of the card's stack is the one with the error. On any other page the result is empty,
    // so comparing with an empty string checks that no error is on show, whatever text the label
    // may still hold.
    QString errorOf(int form, int cap) const
    {
        auto *stack = in<QStackedWidget>(form, cap, QStringLiteral("statCorp"));
        return stack && stack->currentIndex() == 1 ? in<QLabel>(form, cap, QStringLiteral("statEroareText"))->text() : QString();
    }
    QString emptyOf(int form, int cap) const
    {
        auto *l = in<QLabel>(form, cap, QStringLiteral("statGol"));
        return l ? l->text() : QString();
    }
    // Null when the card has no table, so a plain QVERIFY on the result tells a drawn table from
    // an error or an empty chapter.
    const StatTableModel *modelOf(int form, int cap) const
    {
        auto *v = in<QTableView>(form, cap, QStringLiteral("statTabel"));
        return v ? qobject_cast<const StatTableModel *>(v->model()) : nullptr;
    }
    // Entry 0 is the whole unit, and entry n stands for structuri().at(n - 1).
    void choose(int index)
    {
        auto *c = s->findChild<QComboBox *>(QStringLiteral("statStructura"));
        c->setCurrentIndex(index);
        // QComboBox emits activated() only when a user picks an entry, not on setCurrentIndex(),
        // so the signal is sent by hand.
        Q_EMIT c->activated(index);
    }
};

// The result is dereferenced unchecked, so the text has to be valid JSON.
json::value parse(const char *t) { return *jr::parse(QByteArray(t)); }
} // namespace

// Tests build their own fixture and share no screen. What does outlive a test is static: the
// prepared answers of Dialogs, dropped in cleanup(), and the ProcessRunner instance, put back by
// the test that replaces it.
class TestSituatiiStatisticeScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, passed or failed, so a save
    // path that was prepared but never asked for does not answer a dialog of the next one.
    void cleanup() { Dialogs::clearAnswers(); }

    void reachedFromTheAdministrationMenu()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        QVERIFY(TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }));
        f.open(QStringLiteral("/grup-administrare"));
        QVERIFY(TestWait::until([&] { return f.find(QStringLiteral("grupTile2")) != nullptr; }));
        // The tile can exist before it is enabled, and a click on a disabled widget does nothing.
        QVERIFY(TestWait::until([&] { return f.find(QStringLiteral("grupTile2"))->isEnabled(); }));
        QVERIFY(f.click(QStringLiteral("grupTile2")));
        QVERIFY(f.waitForLocation(QStringLiteral("/situatii-statistice")));
        QVERIFY(TestWait::until([&] { return f.findType<SituatiiStatisticeScreen>() != nullptr; }));
        // The header's import buttons push their screens on top of this one.
        QVERIFY(f.click(QStringLiteral("statImport400")));
        QVERIFY(f.waitForLocation(QStringLiteral("/import-stat400")));
        f.router().pop();
        QVERIFY(f.waitForLocation(QStringLiteral("/situatii-statistice")));
        QVERIFY(f.click(QStringLiteral("statImportBac")));
        QVERIFY(f.waitForLocation(QStringLiteral("/import-bac")));
    }

    void openingAsksEachTableOnce()
    {
        Open o;
        QVERIFY(o.s);
        QVERIFY(o.settled());
        QCOMPARE(o.count("stat_structuri"), 1);
        QCOMPARE(o.count("stat_dim"), 6);
        QCOMPARE(o.count("stat_varste_nivel"), 1);
        QCOMPARE(o.count("stat_bac_dim"), 2);
        QCOMPARE(o.count("stat_bac_cap5"), 1);
        QCOMPARE(o.count("clase"), 2);
        QCOMPARE(o.count("sc42_cap1"), 1);
        QCOMPARE(o.count("sc22_cap1"), 1);
        // Each report after its class list.
        int lastClase = -1;
        const QList<fake::Request> &reqs = o.f.server().requests();
        for (int i = 0; i < reqs.size(); ++i) {
            if (reqs.at(i).action() == QLatin1String("clase"))
                lastClase = i;
            if (reqs.at(i).action() == QLatin1String("sc42_cap1"))
                QVERIFY(lastClase >= 0 && lastClase < i);
        }
        const fake::Request *rep = o.f.server().last("sc42_cap1");
        QCOMPARE(rep->path, kReport);
        QCOMPARE(rep->queryValue("clase"), QStringLiteral("5011,5012,5013"));
        QCOMPARE(rep->queryValue("id_unitate"), QStringLiteral("101"));
        QCOMPARE(rep->queryValue("id_judet"), QStringLiteral("4"));
        QCOMPARE(rep->queryValue("id_an_scolar"), QStringLiteral("7"));
        QCOMPARE(rep->queryValue("moment"), QStringLiteral("sfarsit"));
        // For the whole unit the parameter is absent altogether, not sent empty.
        QVERIFY(!rep->hasQuery("formatiune"));
        QCOMPARE(o.f.server().last("clase")->queryValue("id_an_scolar"), QStringLiteral("7"));
        const fake::Request *ages = o.f.server().last("stat_varste_nivel");
        QCOMPARE(ages->queryValue("nivel"), QStringLiteral("liceal"));
        QCOMPARE(ages->queryValue("moment"), QStringLiteral("inceput"));
        QStringList dims;
        for (const fake::Request *r : o.all("stat_dim"))
            dims << r->queryValue("dim") + u'|' + r->queryValue("nivel") + u'|' + r->queryValue("moment");
        // Asked together over several connections, they arrive in any order.
        dims.sort();
        QCOMPARE(dims, (QStringList{"limba_moderna_1|liceal|inceput", "limba_moderna_2|liceal|inceput",
                                    "limba_predare|liceal|inceput", "nationalitate|liceal|inceput",
                                    "nationalitate|liceal|sfarsit", "nationalitate|primargimn|sfarsit"}));
        // Nothing more arrives later.
        QTest::qWait(200);
        // One list of structures; ten single tables (6 stat_dim, 1 stat_varste_nivel, 2
        // stat_bac_dim, 1 stat_bac_cap5); then two class lists and the two reports that need them.
        QCOMPARE(o.f.server().requests().size(), 1 + 10 + 4);
    }

    void structureChangeReloadsWithFormatiune()
    {
        Open o;
        QVERIFY(o.s && o.settled());
        auto *combo = o.s->findChild<QComboBox *>(QStringLiteral("statStructura"));
        QVERIFY(GuiFixture::isShown(combo));
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("Toate structurile (PJ)"));
        QCOMPARE(combo->currentIndex(), 0);
        o.f.shot(QStringLiteral("statistici_structuri"));
        // The combo box has the whole unit in front, so its entry 2 is the second structure, at
        // index 1 here.
        const QString name = o.s->structuri().at(1);
        o.f.server().clearRequests();
        o.choose(2);
        QVERIFY(o.settled());
        // The fifteen requests of the opening less stat_structuri: the list of structures does not
        // depend on the one chosen and is not asked again.
        QCOMPARE(o.f.server().requests().size(), 14);
        QCOMPARE(o.count("stat_structuri"), 0);
        for (const fake::Request &r : o.f.server().requests()) {
            // The class lists are left out of this check; the other twelve requests must carry the
            // name.
            if (r.action() == QLatin1String("clase"))
                continue;
            QCOMPARE(r.queryValue("formatiune"), name);
        }
        // That structure's baccalaureate results are empty maps: two rows of zeros.
        const StatTableModel *cap5 = o.modelOf(0, 4);
        QVERIFY(cap5);
        QCOMPARE(cap5->rowCount(), 2);
        QCOMPARE(cap5->index(0, 1).data().toString(), QStringLiteral("0"));
        // Going back to the whole unit must drop the parameter again, not repeat the last name.
        o.f.server().clearRequests();
        o.choose(0);
        QVERIFY(o.settled());
        QCOMPARE(o.f.server().requests().size(), 14);
        for (const fake::Request &r : o.f.server().requests())
            QVERIFY2(!r.hasQuery("formatiune"), qPrintable(r.action()));
    }

    void lateRepliesAreDropped()
    {
        Open o;
        QVERIFY(o.s && o.settled());
        // A reply of the whole unit that arrives after the structure changed:
        // held until the newer answers are shown.
        auto late = std::make_unique<QObject>();
        // Queued replies are handed out in the order of the requests. The first, tied to `late`,
        // is held until that object is destroyed; the second goes out at once. choose(1) is meant
        // to draw the held one and choose(2) the other.
        o.f.server().onQueue(kSec, "stat_bac_cap5",
                             {fake::Reply::ok(parse(R"({"prezentati":{"total":111}})")).until(late.get()),
                              fake::Reply::ok(parse(R"({"prezentati":{"total":222}})"))});
        o.f.server().onQueue(kReport, "sc42_cap1",
                             {fake::Reply::json(parse(R"({"randuri":[{"clasa":"VECHI","inceput_t":1}]})")).until(late.get()),
                              fake::Reply::json(parse(R"({"randuri":[{"clasa":"NOU","inceput_t":2}]})"))});
        o.choose(1);
        // The opening already asked once for each, so a count of 2 means that choose(1) has its
        // requests at the server and has taken the held replies. Without this wait choose(2) could
        // draw them instead.
        QVERIFY(TestWait::until([&] { return o.count("sc42_cap1") >= 2 && o.count("stat_bac_cap5") >= 2; }));
        o.choose(2);
        QVERIFY(o.settled());
        QVERIFY(o.count("sc42_cap1") >= 3 && o.count("stat_bac_cap5") >= 3);
        // Destroying the object lets the two held replies go, after the newer ones are already on
        // screen.
        late.reset();
        // The old replies have to reach the client before the checks below; otherwise these would
        // pass without a late answer ever having been handled.
        QVERIFY(TestWait::repliesTaken(o.f));
        const json::object &cap5 = *o.s->keyState("bac_cap5")->reply;
        // 111 here would mean that the late reply had overwritten the newer one.
        QCOMPARE(count(*jr::objectAt(cap5, "prezentati"), "total"), qint64(222));
        const StatTableModel *cls = o.modelOf(0, 0);
        QVERIFY(cls);
        QCOMPARE(cls->index(0, 0).data().toString(), QStringLiteral("NOU"));
        QCOMPARE(o.s->structura(), o.s->structuri().at(1));
    }

    void reloadDropsTheEarlierReply()
    {
        Open o;
        QVERIFY(o.s && o.settled());
        const QString key = QStringLiteral("dim|limba_predare|liceal|inceput");
        // The sample refuses this table with its message, beside working ones.
        QCOMPARE(o.errorOf(1, 5), QStringLiteral("Raportul 400 importat nu are coloana „Limba de predare”."));
        QVERIFY(o.modelOf(1, 4));
        QVERIFY(o.modelOf(1, 6));
        // The first reload's answer is held until the second one's is shown.
        auto late = std::make_unique<QObject>();
        o.f.server().onQueue(
            kSec, "stat_dim",
            {fake::Reply::ok(parse(R"({"randuri":[{"valoare":"VECHI","total":1}],"total":{"total":1}})")).until(late.get()),
             fake::Reply::ok(parse(R"({"randuri":[{"valoare":"NOU","total":2}],"total":{"total":2}})"))});
        GuiFixture::click(o.in(1, 5, QStringLiteral("statReincarca")));
        // The opening sent six stat_dim requests, so the seventh is this reload, and it holds the
        // first queued reply. Only then may the second reload be sent.
        QVERIFY(TestWait::until([&] { return o.count("stat_dim") >= 7; }));
        // While a reload is under way the earlier error is gone as well, so the key counts as
        // unsettled.
        QVERIFY(!o.s->keyState(key)->reply && !o.s->keyState(key)->error);
        // The same key is asked again with the structure and year unchanged, so the two requests
        // are alike and only their order tells which answer is current.
        o.s->reload(key);
        QVERIFY(TestWait::until([&] { return o.s->keyState(key)->reply.has_value(); }));
        late.reset();
        QVERIFY(TestWait::repliesTaken(o.f));
        const StatTableModel *m = o.modelOf(1, 5);
        QVERIFY(m);
        // The value is expected in row 1 because another row stands above it in this table.
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("NOU"));
    }

    // At most one of `error` and `empty` is filled in a row. An `error` means that the key must
    // end without a reply; an empty `error` means that the reply is kept and the card says there
    // is nothing to show.
    void classSituationFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("empty");
        QTest::newRow("zip") << QByteArray("PK\x03\x04rest") << QByteArray("application/zip")
                             << QStringLiteral("Serverul a întors un fișier, nu date. Probabil „catalog_rapoarte.php\" nu e încă urcat pe server.")
                             << QString();
        // The blanks put the PDF signature away from the first byte, and the answer must still be
        // told apart from data.
        QTest::newRow("pdf after blanks")
            << QByteArray("  \n%PDF-1.4") << QByteArray("application/pdf")
            << QStringLiteral("Serverul a întors un fișier, nu date. Probabil „catalog_rapoarte.php\" nu e încă urcat pe server.")
            << QString();
        QTest::newRow("page") << QByteArray("<html>Eroare</html>") << QByteArray("text/html")
                              << QStringLiteral("Răspuns neașteptat de la server (nu e JSON).") << QString();
        QTest::newRow("refusal in its fields")
            << QByteArray(R"({"success":false,"message":"Catalogul anului nu este închis."})")
            << QByteArray("application/json") << QStringLiteral("Catalogul anului nu este închis.") << QString();
        QTest::newRow("no rows") << QByteArray(R"({"success":true})") << QByteArray("application/json") << QString()
                                 << QStringLiteral("Nu sunt date.");
        // With no message to show, the refusal is not treated as an error: the key keeps its reply
        // and the card reads as empty.
        QTest::newRow("refusal without message") << QByteArray(R"({"success":false})") << QByteArray("application/json")
                                                 << QString() << QStringLiteral("Nu sunt date.");
    }
    void classSituationFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, error);
        QFETCH(QString, empty);
        // Opened without waiting, since the failing reply is set afterwards and the explicit
        // reload is what fetches it.
        Open o(0, false);
        QVERIFY(o.s);
        o.f.server().on(kReport, "sc42_cap1", fake::Reply::bytes(body, type));
        o.s->reload(QStringLiteral("sc42_cap1"));
        QVERIFY(o.settled());
        QVERIFY(TestWait::until([&] {
            // The two sides must differ. For "zip" an error is expected, so the reply must be
            // absent (false != true); for "no rows" none is expected, so it must be present (true
            // != false).
            return o.count("sc42_cap1") >= 1 && o.s->keyState("sc42_cap1")->reply.has_value() != !error.isEmpty();
        }));
        // The labels are polled, as they may be redrawn a little after the key's state changes.
        QTRY_COMPARE(o.errorOf(0, 0), error);
        QTRY_COMPARE(o.emptyOf(0, 0), empty);
        // The other class situation is untouched.
        QVERIFY(o.modelOf(2, 0));
        if (!error.isEmpty()) {
            o.f.shot(QStringLiteral("statistici_eroare_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
            // "Reîncarcă" asks again.
            const int before = o.count("sc42_cap1");
            GuiFixture::click(o.in(0, 0, QStringLiteral("statReincarca")));
            QVERIFY(TestWait::until([&] { return o.count("sc42_cap1") > before; }));
        }
    }

    void yearWithoutClasses()
    {
        // Year 6 instead of 7, the one selected by default.
        Open o(6);
        QVERIFY(o.s && o.settled());
        const QString text = QStringLiteral("Nu există clase pentru anul selectat. Selectează anul TRECUT (sfârșit de an), iar "
                                            "catalogul acelui an trebuie să existe în VELATRO.");
        QCOMPARE(o.errorOf(0, 0), text);
        QCOMPARE(o.errorOf(2, 0), text);
        QCOMPARE(o.count("clase"), 2);
        // With an empty class list there is nothing to put in the report's `clase` parameter, so
        // the report is not requested and the key gets its error directly. That error is also what
        // lets settled() finish here.
        QCOMPARE(o.count("sc42_cap1") + o.count("sc22_cap1"), 0);
        QCOMPARE(o.f.server().last("stat_bac_cap5")->queryValue("id_an_scolar"), QStringLiteral("6"));
        QVERIFY(o.s->findChild<QLabel *>(QStringLiteral("statAnScolar"))->text().startsWith(QStringLiteral("An școlar selectat: 2025/2026  ·  ")));
    }

    void noSession()
    {
        GuiFixture f;
        QVERIFY(f.start());
        f.server().clearRequests();
        // Built directly on the context, with no sign-in and no router, so the screen meets a
        // missing session by itself.
        auto *s = new SituatiiStatisticeScreen(f.ctx());
        s->resize(1000, 700);
        s->show();
        QVERIFY(TestWait::until([&] { return s->keyState("sc42_cap1") && s->keyState("sc42_cap1")->error; }));
        QCOMPARE(*s->keyState("sc42_cap1")->error, QStringLiteral("Sesiune expirată."));
        QCOMPARE(*s->keyState("sc22_cap1")->error, QStringLiteral("Sesiune expirată."));
        // Time for a stray request to reach the server before the count is taken as zero.
        QTest::qWait(300);
        QCOMPARE(f.server().count("clase"), 0);
        QVERIFY(s->findChild<QLabel *>(QStringLiteral("statAnScolar"))->text().startsWith(QStringLiteral("An școlar selectat: —  ·  ")));
        // The screen has no parent and was given the context of `f`, so it goes first, while the
        // fixture is still alive.
        delete s;
    }

    void drawing()
    {
        Open o;
        QVERIFY(o.s && o.settled());
        const StatTableModel *cls = o.modelOf(0, 0);
        QVERIFY(cls);
        QCOMPARE(cls->columnCount(), 15);
        const int last = cls->rowCount() - 1;
        QCOMPARE(cls->index(last, 0).data().toString(), QStringLiteral("TOTAL"));
        QCOMPARE(cls->index(last, 0).data(Qt::BackgroundRole).value<QColor>(), AppTheme::amberTint);
        QVERIFY(cls->index(last, 1).data(Qt::FontRole).value<QFont>().bold());
        // The tint marks the total row only; a plain cell returns an invalid variant and keeps the
        // view's own background.
        QVERIFY(!cls->index(0, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(cls->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), AppTheme::pink);
        const StatTableModel *ages = o.modelOf(1, 2);
        QVERIFY(ages);
        QCOMPARE(ages->columnCount(), 6);
        QCOMPARE(ages->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Total"));
        QVERIFY(ages->index(0, 1).data(StatTableModel::BelowRole).isValid());
        // This chapter has its own text for a level without imported data, different from the "Nu
        // sunt date." of the class situations.
        QCOMPARE(o.emptyOf(1, 7), QStringLiteral("Nu sunt date importate pe acest nivel."));
        // Chapters without a table: the sources box, no export.
        QWidget *manual = o.card(0, 5);
        QVERIFY(manual->findChild<QLabel *>(QStringLiteral("statNecompletat")));
        QVERIFY(!manual->findChild<QPushButton *>(QStringLiteral("statExport")));
        const QList<QLabel *> lines = o.card(3, 1)->findChildren<QLabel *>(QStringLiteral("statInstructiune"));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0)->text().contains(QStringLiteral("SIIIR 400")));
        QVERIFY(lines.at(1)->text().contains(QStringLiteral("manual")));
        QCOMPARE(o.s->tabs()->tabText(2), QStringLiteral("Sc.2.2\nPrimar+Gimnazial"));
        const QList<QPair<int, int>> cards{{0, 1}, {0, 2}, {0, 4}, {1, 2}, {1, 5}, {1, 7}, {2, 0}};
        for (const auto &[form, cap] : cards) {
            // A card on a tab that is not current is hidden and may not have its size yet, so its
            // tab comes to the front first.
            o.s->tabs()->setCurrentIndex(form);
            QApplication::processEvents(); // laid out before its picture
            o.f.shot(QStringLiteral("statistici_card_%1_%2").arg(form).arg(cap), o.card(form, cap));
        }
        for (const QSize size : {QSize(1366, 768), QSize(800, 600)}) {
            o.f.window().resize(size);
            for (int t = 0; t < 4; ++t) {
                o.s->tabs()->setCurrentIndex(t);
                QApplication::processEvents();
                o.f.shot(QStringLiteral("statistici_%1_tab%2").arg(size.width()).arg(t));
            }
        }
    }

    void exportChapter()
    {
        Open o;
        QVERIFY(o.s && o.settled());
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("situatie"));
        // The answer has to be in place before the click, because the export asks for the path
        // while the click is handled.
        Dialogs::setNextSaveAs(chosen);
        GuiFixture::click(o.in(0, 0, QStringLiteral("statExport")));
        const QString path = chosen + QStringLiteral(".xlsx");
        QCOMPARE(o.s->messageBar()->text(), QStringLiteral("Exportat: ") + path);
        QCOMPARE(o.s->messageBar()->level(), MessageBar::Level::Success);
        // Owner read and write only: the export holds data about pupils.
        QCOMPARE(PrivateFileCheck::modeOf(path), 0600);
        QCOMPARE(Dialogs::lastSaveAs().title, QStringLiteral("Salvează „Sc42_Cap1_Elevi_după_situația_școlară\""));
        QCOMPARE(QFileInfo(Dialogs::lastSaveAs().suggestedPath).fileName(),
                 QStringLiteral("Sc42_Cap1_Elevi_după_situația_școlară.xlsx"));
        o.f.shot(QStringLiteral("statistici_exportat"));
        auto reader = xlsx::Reader::fromFile(path);
        const QList<xlsx::Row> rows = reader->rows(0);
        // The header and five rows under it, the last of which is TOTAL.
        QCOMPARE(rows.size(), 1 + 5);
        QCOMPARE(xlsx::valueText(rows.at(0).cell(1)), QStringLiteral("Înscriși la început (T)"));
        QCOMPARE(xlsx::valueText(rows.at(1).cell(0)), QStringLiteral("IX A"));
        // Counts are written as numbers, not text, so a spreadsheet can add them up.
        QCOMPARE(rows.at(1).cell(1)->type, xlsx::CellType::Integer);
        QCOMPARE(xlsx::valueText(rows.last().cell(0)), QStringLiteral("TOTAL"));
        QVERIFY(GuiFixture::isShown(o.in(0, 0, QStringLiteral("statDeschide"))));
        // "Deschide" hands the saved file to the desktop's application.
        auto runner = std::make_shared<FakeProcessRunner>();
        // Installed before the click, so that the command is recorded and no real program starts.
        ProcessRunner::setInstance(runner);
        GuiFixture::click(o.in(0, 0, QStringLiteral("statDeschide")));
        QVERIFY(TestWait::until([&] { return !runner->calls.isEmpty(); }));
        QCOMPARE(runner->calls.last().arguments.last(), path);
        QTest::qWait(50);
        // The instance is shared by the whole process, so the fake is taken out again before
        // anything else runs.
        ProcessRunner::setInstance(nullptr);

        // A chosen name ending in .XLSX stays as it is.
        const QString upper = dir.filePath(QStringLiteral("B.XLSX"));
        // The extension is compared without regard to case; otherwise the file would come out as
        // B.XLSX.xlsx.
        Dialogs::setNextSaveAs(upper);
        GuiFixture::click(o.in(1, 4, QStringLiteral("statExport")));
        QCOMPARE(o.s->messageBar()->text(), QStringLiteral("Exportat: ") + upper);
        QVERIFY(QFileInfo::exists(upper));

        // A folder that does not exist: the failure, nothing reported as exported.
        Dialogs::setNextSaveAs(dir.filePath(QStringLiteral("nu/exista/c")));
        GuiFixture::click(o.in(0, 1, QStringLiteral("statExport")));
        QVERIFY(o.s->messageBar()->text().startsWith(QStringLiteral("Eroare export: ")));
        QCOMPARE(o.s->messageBar()->level(), MessageBar::Level::Error);

        // Cancelled: nothing.
        o.s->messageBar()->clear();
        // nullopt stands for a dialog closed without a choice.
        Dialogs::setNextSaveAs(std::nullopt);
        GuiFixture::click(o.in(0, 1, QStringLiteral("statExport")));
        QCOMPARE(o.s->messageBar()->text(), QString());
    }

    void exportWithoutData()
    {
        Open o(0, false);
        QVERIFY(o.s);
        o.f.server().on(kReport, "sc42_cap1", fake::Reply::json(parse(R"({"randuri":[]})")));
        o.s->reload(QStringLiteral("sc42_cap1"));
        QVERIFY(o.settled());
        QVERIFY(TestWait::until([&] { return o.emptyOf(0, 0) == QStringLiteral("Nu sunt date."); }));
        GuiFixture::click(o.in(0, 0, QStringLiteral("statExport")));
        QCOMPARE(o.s->messageBar()->text(), QStringLiteral("Nu sunt date de exportat (încarcă întâi tabelul)."));
        // No title was recorded, so the save dialog was never opened: the check for data comes
        // before the question about the path.
        QCOMPARE(Dialogs::lastSaveAs().title, QString());
        // A warning: it fades on its own, within 5 s.
        QVERIFY(MessageFade::remainingMs(o.s->messageBar()) >= 0);
        QVERIFY(MessageFade::remainingMs(o.s->messageBar()) <= 5000);
        // Runs the fade at once instead of waiting out the seconds.
        QVERIFY(MessageFade::now(o.s->messageBar()));
        QVERIFY(o.s->messageBar()->text().isEmpty() || !GuiFixture::isShown(o.s->messageBar()));
        // A chapter that failed: the button does nothing.
        o.s->messageBar()->clear();
        // The sample refuses this table, so the card shows its error; the export neither opens a
        // dialog nor adds a warning.
        GuiFixture::click(o.in(1, 5, QStringLiteral("statExport")));
        QCOMPARE(o.s->messageBar()->text(), QString());
        QCOMPARE(Dialogs::lastSaveAs().title, QString());
    }

    void keyboardPass()
    {
        Open o;
        QVERIFY(o.s && o.settled());
        QTabBar *tabs = o.s->tabs();
        tabs->setFocus();
        QTest::keyClick(tabs, Qt::Key_Right);
        QCOMPARE(tabs->currentIndex(), 1);
        auto *exp = o.in<QPushButton>(1, 2, QStringLiteral("statExport"));
        QVERIFY(GuiFixture::isShown(exp));
        // Tab from the tabs reaches the page's export buttons.
        QWidget *w = tabs;
        // Each Tab goes to whichever widget has the focus at that moment, as it would for a user.
        // The limit of 40 ends the loop if the button cannot be reached, and the comparison after
        // it then fails.
        for (int i = 0; i < 40 && w != exp; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            w = QApplication::focusWidget();
        }
        QCOMPARE(w, exp);
        QTemporaryDir dir;
        Dialogs::setNextSaveAs(dir.filePath(QStringLiteral("varste")));
        // Space presses a focused QPushButton, so the export runs without the mouse and adds the
        // extension just as it does after a click.
        QTest::keyClick(exp, Qt::Key_Space);
        QCOMPARE(o.s->messageBar()->text(), QStringLiteral("Exportat: ") + dir.filePath(QStringLiteral("varste.xlsx")));
    }
};

QTEST_MAIN(TestSituatiiStatisticeScreen)
#include "test_situatii_statistice_screen.moc"
