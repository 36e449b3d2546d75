// The register screen against the sample platform, signed in as the
// secretariat: nothing asked at opening, the load's query (school and
// county of the session, the selected year) and its refusal shown as the
// load error, the class list and search with the domain line, the
// generation one history at a time (none for a CNP that is no number), the
// omitted count, the file in Downloads opened, 60 against 61 students, and
// a generation that goes on after the screen closed without opening
// anything. VELATRO_SHOTS_DIR saves pictures.
#include "core/session/app_context.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "net_wait.h"
#include "modules/foi_matricole/screens/fm_registru_screen.h"
#include "private_file_check.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QListView>
#include <QPdfDocument>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace {

// Returns the sample platform's own fm state by reference, loading fm.json into it on first use. A
// test can then replace one key, such as registru_elevi, before the screen asks for it and keep
// the rest of the fixture.
json::object &fmState(GuiFixture &f)
{
    if (!f.platform().state.contains("fm"))
        f.platform().state["fm"] = SamplePlatform::fixture(QStringLiteral("fm.json"));
    return f.platform().state["fm"].as_object();
}

// Brings one signed-in application up to the open register screen and keeps the helpers that drive
// it. A constructor cannot fail a test, so any step that does not succeed leaves ok false, and a
// test has to check ok before it calls screen() or load().
struct Registru {
    GuiFixture f;
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    bool ok = false;
    explicit Registru(const std::function<void(GuiFixture &)> &before = {})
    {
        ProcessRunner::setInstance(runner);
        // Both desktop openers get a canned success, so opening the finished file is only recorded
        // in runner->calls, whichever of the two is used.
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        runner->results.insert(QStringLiteral("gio"), ProcessResult{true, 0, {}, {}});
        if (!f.start() || !f.signInSecretar())
            return;
        // Runs after sign-in but before the screen is opened, so whatever it puts into the state
        // or the server is there for the first load.
        if (before)
            before(f);
        // The register is of the selected school year.
        f.ctx().anScolar().ensureLoaded();
        // An id above zero means that a school year is selected. Opening the screen earlier would
        // leave the load without the year it has to send.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }))
            return;
        // Drops the requests of sign-in and of the year list, so the counts in the tests start
        // with the opening of this screen.
        f.server().clearRequests();
        f.router().pushScreen(QStringLiteral("/rapoarte-secretar"), QStringLiteral("registru_matricol"));
        ok = TestWait::until([&] { return screen() != nullptr; });
    }
    // The runner is installed globally, so it has to be taken out again. The destructor's body
    // runs before the members are destroyed, so the fixture is still alive at that point.
    ~Registru() { ProcessRunner::setInstance(nullptr); }
    RegistruMatricolScreen *screen() const { return f.findType<RegistruMatricolScreen>(); }
    // Clicks the load button and waits for either outcome. A refused load also returns true
    // because it sets error(), so a caller that needs students must still look at loaded() or at
    // what is shown.
    bool load()
    {
        f.click(QStringLiteral("fmRegIncarca"));
        return TestWait::until([&] {
            return !screen()->loading() && (screen()->loaded() || !screen()->error().isEmpty());
        });
    }
    // An empty result means either that there is no message bar or that its text is empty. The
    // screen must be open.
    QString bar() const
    {
        auto *b = screen()->findChild<MessageBar *>();
        return b ? b->text() : QString();
    }
    QString label(const QString &name) const
    {
        auto *l = f.find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
};

// Makes n students who are all alike, so a search matches either all of them or none and the count
// alone identifies the list. A cnp such as "x" makes every one of them unusable for a history.
json::array students(int n, const char *cnp)
{
    json::array a;
    for (int i = 0; i < n; ++i)
        a.push_back(json::object{{"nume", "Elev"}, {"cnp", cnp}, {"clasa", "a V-a A"}, {"ciclu", "gim"}});
    return a;
}

} // namespace

class TestFmRegistru : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test function and each data row, when the local fixture is already gone, so
    // that events still posted are handled before the next one begins.
    void cleanup() { QApplication::processEvents(); }

    void loadsOnDemand()
    {
        Registru r;
        QVERIFY(r.ok);
        // The absence of a request cannot be waited for, so the screen gets a moment in which a
        // load started by mistake would reach the server.
        QTest::qWait(100);
        QCOMPARE(r.f.server().count(QStringLiteral("registru_elevi")), 0);
        QVERIFY(r.label("fmRegAjutor").startsWith(QStringLiteral("Apasă „Încarcă elevii\" pentru a vedea")));
        QVERIFY(!r.f.find(QStringLiteral("fmRegGenereaza")));
        r.f.shot(QStringLiteral("fm_registru_inainte"));
        QVERIFY(r.load());
        const fake::Request *q = r.f.server().last(QStringLiteral("registru_elevi"));
        QCOMPARE(q->path, QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php"));
        QCOMPARE(q->queryValue(QStringLiteral("format")), QStringLiteral("json"));
        QCOMPARE(q->queryValue(QStringLiteral("id_unitate")), QStringLiteral("101"));
        QCOMPARE(q->queryValue(QStringLiteral("id_judet")), QStringLiteral("4"));
        QCOMPARE(q->queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("7"));
        QCOMPARE(r.screen()->totalElevi(), 7);
        auto *clase = r.f.find<QComboBox>(QStringLiteral("fmRegClasa"));
        QStringList items;
        for (int i = 0; i < clase->count(); ++i)
            items << clase->itemText(i);
        // The first entry stands for no class filter, and the seven students give four distinct
        // classes after it. The indexes used further down rely on this order: 2 is "a VIII-a A"
        // and 0 is the whole school.
        QCOMPARE(items, (QStringList{"Toată școala", "a III-a A", "a VIII-a A", "a VIII-a B", "a XI-a B"}));
        QCOMPARE(r.label("fmRegDomeniu"), QStringLiteral("7 elevi selectați (din 7). Domeniu: toată școala."));
        QCOMPARE(r.f.find<QPushButton>(QStringLiteral("fmRegGenereaza"))->text(), QStringLiteral("Generează PDF (7)"));
        r.f.shot(QStringLiteral("fm_registru_incarcat"));

        // Filters survive a reload; the search narrows by name or CNP.
        clase->setCurrentIndex(2);
        // The spaces and capitals are deliberate, since the search trims its text and ignores
        // case. With the class filter also on, one student of the seven is left, which brings out
        // the singular wording of the domain line.
        QVERIFY(r.f.type(QStringLiteral("fmRegCautare"), QStringLiteral("  MARIN ")));
        QCOMPARE(r.label("fmRegDomeniu"), QStringLiteral("1 elev selectat (din 7). Domeniu: a VIII-a A."));
        QVERIFY(r.load());
        QCOMPARE(clase->currentText(), QStringLiteral("a VIII-a A"));
        // Checks the filtered list itself after the reload: one student means that both the class
        // and the search text were applied to the new rows.
        QCOMPARE(r.screen()->_filtrate().size(), 1);
        // With the class filter off the search still holds, so the domain reads "filtrat" and not
        // the whole school, although no class is chosen.
        clase->setCurrentIndex(0);
        QCOMPARE(r.label("fmRegDomeniu"), QStringLiteral("1 elev selectat (din 7). Domeniu: filtrat."));
        QVERIFY(r.f.type(QStringLiteral("fmRegCautare"), QStringLiteral("zzz")));
        // With no match the button stays on the screen but disabled, unlike before the load, when
        // it does not exist.
        QVERIFY(!r.f.find(QStringLiteral("fmRegGenereaza"))->isEnabled());
    }

    // The class list by year of study, not by characters ("a IX-a" before "a V-a").
    void classesInYearOrder()
    {
        // The seven classes arrive out of order. Expected are the preparatory class first, then
        // II, V, IX, X and XII, with IX A before IX B, so the letter decides within a year.
        Registru r([](GuiFixture &f) {
            json::array elevi;
            for (const char *c : {"a X-a A", "a IX-a B", "a V-a A", "Clasa pregătitoare A", "a IX-a A", "a XII-a C", "a II-a A"})
                elevi.push_back(json::object{{"nume", "Elev"}, {"cnp", "5090915040039"}, {"clasa", c}, {"ciclu", "gim"}});
            fmState(f)["registru_elevi"] = elevi;
        });
        QVERIFY(r.ok);
        QVERIFY(r.load());
        auto *clase = r.f.find<QComboBox>(QStringLiteral("fmRegClasa"));
        QStringList items;
        for (int i = 0; i < clase->count(); ++i)
            items << clase->itemText(i);
        QCOMPARE(items, (QStringList{"Toată școala", "Clasa pregătitoare A", "a II-a A", "a V-a A", "a IX-a A",
                                     "a IX-a B", "a X-a A", "a XII-a C"}));
    }

    // Typed key by key (and taken back), with or without a class: the list
    // after every key holds the students whose name, a space and CNP hold the
    // trimmed text in any case, in the loaded order, each as its line.
    void searchKeyByKey_data()
    {
        // Each row is one text to type and, optionally, a class chosen beforehand. The expected
        // lists are not stored here but worked out in the test for every step.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clasa");
        QTest::newRow("name, any case") << QStringLiteral("POPESCU") << QString();
        // Tells ă from a. At "ștef" both ȘTEFĂNESCU Ana and popescu ștefan match, while the full
        // "ștefă" leaves only the first. It also needs the capitals Ș and Ă to be lowered
        // correctly.
        QTest::newRow("diacritics") << QStringLiteral("ștefă") << QString();
        // Matches across the joint of name and CNP: two students have a name ending in Ana and a
        // CNP beginning with 29, while Marin Ana, whose CNP begins with 6091, drops out.
        QTest::newRow("name into cnp") << QStringLiteral("ana 29") << QString();
        QTest::newRow("cnp") << QStringLiteral("5090") << QString();
        // The first two keys are spaces, which trim to an empty search and so must leave all six
        // students in the list.
        QTest::newRow("spaces trimmed") << QStringLiteral("  ion ") << QString();
        // Class a V-a A has three students, and Popescu Ion has no "a" in his name or CNP, so two
        // remain. The class name itself must not count as searchable text.
        QTest::newRow("in a class") << QStringLiteral("a") << QStringLiteral("a V-a A");
    }
    void searchKeyByKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, clasa);
        const QList<std::array<const char *, 3>> elevi{
            {"Popescu Ion", "5090915040039", "a V-a A"},  {"ȘTEFĂNESCU Ana", "2950101040011", "a V-a A"},
            {"Ion Maria", "6090915040031", "a VIII-a B"}, {"Ana", "2950101040012", "a V-a A"},
            {"popescu ștefan", "", "a VIII-a B"},         {"Marin Ana", "6091234567890", "a VIII-a B"}};
        Registru r([&](GuiFixture &f) {
            json::array a;
            for (const auto &[nume, cnp, cls] : elevi)
                a.push_back(json::object{{"nume", nume}, {"cnp", cnp}, {"clasa", cls}, {"ciclu", "gim"}});
            fmState(f)["registru_elevi"] = a;
        });
        QVERIFY(r.ok);
        QVERIFY(r.load());
        if (!clasa.isEmpty()) {
            auto *clase = r.f.find<QComboBox>(QStringLiteral("fmRegClasa"));
            clase->setCurrentIndex(clase->findText(clasa));
            QCOMPARE(clase->currentText(), clasa);
        }
        auto *search = r.f.find<QLineEdit>(QStringLiteral("fmRegCautare"));
        auto *list = r.f.find<QListView>(QStringLiteral("fmRegLista"));
        QVERIFY(search && list);
        // Reads the lines through the model, as the view does, so a wrong text or order in a row
        // shows up as well as a wrong count.
        auto shown = [&] {
            QStringList out;
            for (int i = 0; i < list->model()->rowCount(); ++i)
                out << list->model()->index(i, 0).data().toString();
            return out;
        };
        // Works out the same filter from the test's own data and the text now in the field. An
        // empty text is contained in everything, so it gives every student of the class, and a
        // student without a CNP still has the space after the name.
        auto expected = [&] {
            const QString q = search->text().trimmed().toLower();
            QStringList out;
            for (const auto &[nume, cnp, cls] : elevi) {
                const QString n = QString::fromUtf8(nume), c = QString::fromUtf8(cnp), k = QString::fromUtf8(cls);
                if ((clasa.isEmpty() || k == clasa) && (n + u' ' + c).toLower().contains(q))
                    out << n + QStringLiteral("\nCNP ") + c + QStringLiteral(" • ") + k;
            }
            return out;
        };
        // The texts the field should hold after each key, first growing and then shrinking: "5090"
        // gives 5, 50, 509, 5090, 509, 50, 5 and the empty text. Taking keys back matters because
        // the list then has to widen again.
        QList<QString> steps;
        for (int i = 1; i <= typed.size(); ++i)
            steps << typed.left(i);
        for (int i = typed.size() - 1; i >= 0; --i)
            steps << typed.left(i);
        bool narrowed = false;
        for (const QString &step : steps) {
            if (step.size() > search->text().size())
                // One key with its text (keyClicks takes Latin-1 only).
                QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, step.right(1), Qt::NoModifier);
            else
                QTest::keyClick(search, Qt::Key_Backspace);
            QCOMPARE(search->text(), step);
            // The list is given time to catch up with the key. Once it has, the filtered students
            // must agree with it in number, which is checked without waiting.
            QTRY_COMPARE(shown(), expected());
            QCOMPARE(r.screen()->_filtrate().size(), expected().size());
            // A row that exists must carry an icon. When nothing matches, the index is invalid and
            // there is nothing to check.
            QVERIFY(!list->model()->index(0, 0).isValid()
                    || !list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
            narrowed = narrowed || list->model()->rowCount() < (clasa.isEmpty() ? 6 : 3);
        }
        // Keeps a data row from proving nothing: at some step the list must be shorter than the
        // full one, which is six students, or three in the chosen class. Otherwise a search that
        // was ignored could pass.
        QVERIFY(narrowed);
    }

    // While a reload's students are read: the latest load's students are the
    // ones kept, an overtaken one's answer arriving later is dropped; keys
    // typed meanwhile are the search applied; a screen closed meanwhile is
    // left alone.
    void reloadWhileReading_data()
    {
        QTest::addColumn<bool>("overtaken");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closed");
        QTest::newRow("overtaken") << true << QString() << false;
        QTest::newRow("typed") << false << QStringLiteral("zz") << false;
        QTest::newRow("overtaken, typed") << true << QStringLiteral(" ELEV ") << false;
        QTest::newRow("closed") << false << QString() << true;
    }
    void reloadWhileReading()
    {
        QFETCH(bool, overtaken);
        QFETCH(QString, typed);
        QFETCH(bool, closed);
        Registru r;
        QVERIFY(r.ok);
        QVERIFY(r.load());
        // Becomes null by itself when the screen is destroyed, so it serves both as the sign that
        // the screen has gone and as a pointer that does not dangle.
        QPointer<RegistruMatricolScreen> s = r.screen();
        const QString path = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");
        // The overtaken load's answer is held until the newer one's rows are in;
        // a closed screen's answer until it has gone.
        auto late = std::make_unique<QObject>();
        // Replies are served in the order of the requests. The overtaken load gets 30 students and
        // the newer one 20, so totalElevi() tells which answer was kept.
        QList<fake::Reply> answers;
        if (overtaken)
            answers << fake::Reply::json(json::object{{"elevi", students(30, "5090915040039")}}).until(late.get());
        answers << fake::Reply::json(json::object{{"elevi", students(20, "5090915040039")}});
        if (closed)
            answers.last().until(s);
        r.f.server().onQueue(path, QStringLiteral("registru_elevi"), answers);
        // The first load has already been counted, so the wait below needs this starting value and
        // not zero.
        const int asked = r.f.server().count(QStringLiteral("registru_elevi"));
        // One load for each queued answer, started back to back without returning to the event
        // loop, so with two of them the second begins before the first can be answered.
        for (int i = 0; i < answers.size(); ++i)
            s->_load();
        if (closed) {
            // The request has to reach the server before the screen is closed, or the test would
            // close a screen that has nothing under way.
            QVERIFY(TestWait::until([&] { return r.f.server().count(QStringLiteral("registru_elevi")) == asked + 1; }));
            r.f.router().pop();
            QVERIFY(TestWait::until([&] { return s.isNull(); }));
            QVERIFY(TestWait::repliesTaken(r.f));
            QVERIFY(!r.screen());
            return;
        }
        // Typed while the reload is still running, so the search must be applied to rows that come
        // in after it.
        QVERIFY(r.f.type(QStringLiteral("fmRegCautare"), typed));
        QVERIFY(TestWait::until([&] { return !s->loading() && s->totalElevi() == 20; }));
        // Destroying this object is what releases the held answer with 30 students, now that the
        // 20 newer ones are in place.
        late.reset();
        QVERIFY(TestWait::repliesTaken(r.f)); // the overtaken answer arrives and is dropped
        // A wrongly kept answer would be read off this thread, which no event
        // shows: a short pause lets it come in.
        if (overtaken)
            QTest::qWait(300);
        QCOMPARE(s->totalElevi(), 20);
        // Every student is named "Elev", so an empty text or " ELEV " shows all 20 and "zz" shows
        // none. This shortcut looks only at the name, so a new data row that types part of a CNP
        // would need a fuller rule.
        const int shown = typed.trimmed().isEmpty() || QStringLiteral("elev").contains(typed.trimmed().toLower()) ? 20 : 0;
        QCOMPARE(s->_filtrate().size(), shown);
        QCOMPARE(r.f.find<QListView>(QStringLiteral("fmRegLista"))->model()->rowCount(), shown);
        QCOMPARE(r.f.find<QPushButton>(QStringLiteral("fmRegGenereaza"))->text(), QStringLiteral("Generează PDF (%1)").arg(shown));
    }

    void refusedLoadShowsItsMessage()
    {
        Registru r([](GuiFixture &f) {
            f.server().on(QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php"), QStringLiteral("registru_elevi"),
                          fake::Reply::json(R"({"success": false, "message": "Anul școlar nu este închis."})"));
        });
        QVERIFY(r.ok);
        // Passes for a refusal too, because load() accepts an error as an outcome. The checks that
        // follow tell the two apart.
        QVERIFY(r.load());
        QCOMPARE(r.label("fmRegEroare"), QStringLiteral("Eroare: Anul școlar nu este închis."));
        QVERIFY(!r.screen()->loaded());
    }

    void generatesOneHistoryAtATime()
    {
        Registru r;
        QVERIFY(r.ok);
        QVERIFY(r.load());
        r.f.server().clearRequests();
        QVERIFY(r.f.click(QStringLiteral("fmRegGenereaza")));
        // Busy must already be set when the click returns, so this is checked before any waiting.
        QVERIFY(r.screen()->busy());
        r.f.shot(QStringLiteral("fm_registru_lucru"));
        QVERIFY(TestWait::until([&] { return !r.screen()->busy(); }, 20000));
        QStringList cnps;
        for (const fake::Request &q : r.f.server().requests())
            if (q.action() == QLatin1String("fm_brute_data"))
                cnps << q.queryValue(QStringLiteral("cnp"));
        // In list order, none for the CNP that is no number.
        QCOMPARE(cnps, (QStringList{"5080304040030", "5090915040039", "6160411040025", "6100203040012", "6090512040021", "5010101040019"}));
        // Of the seven students one is not asked for, which explains six requests. The second
        // omitted student is among those six, which leaves five in the register.
        QCOMPARE(r.bar(), QStringLiteral("Registru generat: 5 elevi (2 omiși)"));
        QVERIFY(TestWait::until([&] { return !r.runner->calls.isEmpty(); }));
        // The path is the last argument of the call, so the test does not depend on which opener
        // was used.
        const QString path = r.runner->calls.front().arguments.last();
        QVERIFY2(path.startsWith(QDir::home().filePath(QStringLiteral("Downloads")))
                     || path.contains(QStringLiteral("Registru_matricol_toata_scoala_")),
                 qPrintable(path));
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("Registru_matricol_toata_scoala_")));
        QCOMPARE(PrivateFileCheck::modeOf(path), 0600); // the register names every student: the user's alone
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QString all;
        for (int p = 0; p < pdf.pageCount(); ++p)
            all += pdf.getAllText(p).text() + u' ';
        // Text taken from a PDF breaks where the lines break, so runs of white space are reduced
        // to single spaces before whole phrases are looked for.
        all = all.simplified();
        QVERIFY2(all.contains(QStringLiteral("Anul școlar 2026/2027")), qPrintable(all.left(300)));
        QVERIFY(all.contains(QStringLiteral("ÎNVĂȚĂMÂNT PRIMAR ȘI GIMNAZIAL")));
        QVERIFY(all.indexOf(QStringLiteral("ÎNVĂȚĂMÂNT PRIMAR (")) < all.indexOf(QStringLiteral("ÎNVĂȚĂMÂNT LICEAL")));
    }

    void largeRegisterAsksFirst_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("asks");
        // Sixty is the largest register built without a question, and the next one up has to ask.
        QTest::newRow("60") << 60 << false;
        QTest::newRow("61") << 61 << true;
    }
    void largeRegisterAsksFirst()
    {
        QFETCH(int, n);
        QFETCH(bool, asks);
        // With "x" as the CNP no history can be requested, so generation ends quickly with a fixed
        // message. That message is the sign that generation really started.
        Registru r([n](GuiFixture &f) { fmState(f)["registru_elevi"] = students(n, "x"); });
        QVERIFY(r.ok);
        QVERIFY(r.load());
        // The refusal is prepared for both rows. With 60 students a question asked by mistake
        // would be answered no, and the message awaited below would not appear.
        Dialogs::setNextConfirm(false);
        QVERIFY(r.f.click(QStringLiteral("fmRegGenereaza")));
        if (asks) {
            // "Renunță": nothing happens; "Continuă" goes on.
            QTest::qWait(100);
            QVERIFY(!r.screen()->busy());
            QCOMPARE(r.bar(), QString());
            Dialogs::setNextConfirm(true);
            QVERIFY(r.f.click(QStringLiteral("fmRegGenereaza")));
            QVERIFY(TestWait::until([&] { return r.bar() == QStringLiteral("Nu s-au putut obține datele elevilor."); }));
        } else {
            // Every CNP is unreadable: nothing is asked of the server and nothing is built.
            QVERIFY(TestWait::until([&] { return r.bar() == QStringLiteral("Nu s-au putut obține datele elevilor."); }));
            QCOMPARE(r.f.server().count(QStringLiteral("fm_brute_data")), 0);
        }
        // With 60 students the prepared answer was not used up, and it would otherwise wait for
        // the next dialog of a later test.
        Dialogs::clearAnswers();
    }

    void goesOnAfterTheScreenCloses()
    {
        Registru r;
        QVERIFY(r.ok);
        QVERIFY(r.load());
        QVERIFY(r.f.click(QStringLiteral("fmRegGenereaza")));
        // Closes the screen straight after the click, while the histories are still being fetched.
        r.f.router().pop();
        // Six is the number of sample students whose CNP is a number, so reaching it shows that
        // the fetching ran to its end without the screen.
        QVERIFY(TestWait::until([&] { return r.f.server().count(QStringLiteral("fm_brute_data")) == 6; }, 20000));
        // The last answer taken, the document is made and written at once.
        QVERIFY(TestWait::repliesTaken(r.f));
        QVERIFY(r.runner->calls.isEmpty());
    }
};

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT lives in this
// .cpp, so its moc output is included after it.
QTEST_MAIN(TestFmRegistru)
#include "test_fm_registru.moc"
