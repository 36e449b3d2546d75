// The professional-certificate register and the certificate hub against the
// sample platform, signed in as the secretariat: the list (header count,
// CNP marks, search), a refused list and a vanished session, the add dialog
// (session first, the paused and the immediate search, short texts, a late
// answer, 409, one reload on close), the common data (defaults, trimmed,
// save, apply with and without a session, a failed read opening nothing),
// the field dialog, deletion, the print screen and the hub's routes.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/debounce_timer.h"
#include "net_wait.h"
#include "settle_wait.h"
#include "core/prefs.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/certificate/screens/atestat_profesional_screen.h"
#include "modules/certificate/screens/cert_competente_hub_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/tap_card.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {

// This path serves twice: it is the key under which replies are scripted and the path the first
// list request must carry. If the two differed, a scripted refusal or queue would no longer match
// the screen's requests.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/atestat_profesional/atestat_profesional_api.php");

// A failed check inside a constructor cannot end the test that called it, so the outcome is kept
// in `ok`. A test checks `ok` before using `s`, because `s` stays null when sign-in, the school
// year or the route did not come through.
struct Open {
    GuiFixture f;
    AtestatProfesionalScreen *s = nullptr;
    bool ok = false;

    // `before` runs after sign-in but before the route is opened. Replies scripted there therefore
    // meet the first list request, and preferences set there exist before the screen does.
    // Scripting after construction would be too late for both.
    explicit Open(const std::function<void(GuiFixture &)> &before = {})
    {
        if (!f.start() || !f.signInSecretar())
            return;
        // Year 7 must be selected before the screen opens, since its requests carry the selected
        // year: the list test expects `id_an_scolar=7`, and so does the body of an add.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
            return;
        // The default argument is an empty std::function, and calling an empty one throws
        // std::bad_function_call, hence the test for it.
        if (before)
            before(f);
        f.open(CertCompetenteHubScreen::route);
        f.router().pushScreen(CertCompetenteHubScreen::route, CertCompetenteHubScreen::atestatKey);
        // The predicate stores the screen it finds in `s` while polling. The order around &&
        // matters: `loaded()` dereferences `s`, and short-circuiting keeps it from running when no
        // screen was found in time.
        ok = TestWait::until([&] { return (s = f.findType<AtestatProfesionalScreen>()) != nullptr; }) && loaded();
    }
    // This is true at once if no load is running, so on its own it does not prove that a new load
    // took place. `reloadAfter()` first waits for the request to reach the server.
    bool loaded()
    {
        return TestWait::until([&] { return !s->loading(); });
    }
    QString bar() const { return s->bar()->text(); }
    // A missing label and a label without text both give an empty string. Tests that care whether
    // the label exists look it up with `find` instead.
    QString label(const QString &n) const { return f.find<QLabel>(n) ? f.find<QLabel>(n)->text() : QString(); }
    int count(const char *action) { return f.server().count(QString::fromLatin1(action)); }
    // `n` is a total for the fixture's server, not an increase: after one search the next one is
    // awaited with 2. More requests than `n` also satisfy it, so an exact number needs a separate
    // comparison.
    bool waitCount(const char *action, int n)
    {
        return TestWait::until([&] { return count(action) >= n; });
    }
    bool reloadAfter(const std::function<void()> &act)
    {
        // The count is taken before `act` runs, because `act` may send its request immediately.
        // With one list so far, the wait ends at two or more and then for the load to finish, so
        // the old rows are not mistaken for the new ones.
        const int n = count("lista");
        act();
        return waitCount("lista", n + 1) && loaded();
    }
};

// Runs `fn` on the modal dialog of this name once it shows (the dialog's
// own event loop is running then), polling for up to five seconds.
void whenModal(const QString &name, std::function<void(QWidget *)> fn, int left = 250)
{
    // The name and the callback are captured by value because the timer fires after this call has
    // returned. Each miss starts a new 20 ms timer with `left` reduced by one, so 250 retries give
    // about 5 seconds. When they run out, `fn` is simply not called, and the test notices through
    // the variable that stayed empty.
    QTimer::singleShot(20, [name, fn, left] {
        // There may be no modal widget yet, or a different one, so the pointer, the name and the
        // visibility are checked before the callback may click in it.
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->objectName() == name && w->isVisible())
            fn(w);
        else if (left > 0)
            whenModal(name, fn, left - 1);
    });
}

} // namespace

class TestAtestatProfesional : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Qt Test runs this after each test function and each data row, also after a failure. Prepared
    // answers that no dialog consumed would otherwise answer a dialog of a later test, and a
    // stored choice such as the capitals one would change how the next screen starts.
    void cleanup()
    {
        Dialogs::clearAnswers();
        TestEnv::clearSettings();
        QApplication::processEvents();
    }

    void listHeaderMarksAndSearch()
    {
        Open o;
        QVERIFY(o.ok);
        const fake::Request *r = o.f.server().last(QStringLiteral("lista"));
        QCOMPARE(r->path, kApi);
        QCOMPARE(r->queryValue("id_an_scolar"), QStringLiteral("7"));
        // Without a filter the parameter is left out altogether. `hasQuery` is used because
        // comparing its value with an empty string would not tell a missing parameter from an
        // empty one.
        QVERIFY(!r->hasQuery("sesiunea"));
        QCOMPARE(o.s->rows().size(), 3);
        QVERIFY(o.label("atsHeader").startsWith(QStringLiteral("An școlar ")));
        QVERIFY(o.label("atsHeader").endsWith(QStringLiteral(" • 3 atestate")));
        // The marks partition the rows: one good CNP and two bad ones make up the three
        // certificates counted in the header.
        QCOMPARE(o.s->findChildren<QLabel *>(QStringLiteral("atsCnpOk")).size(), 1);
        QCOMPARE(o.s->findChildren<QLabel *>(QStringLiteral("atsCnpRau")).size(), 2);
        o.f.shot(QStringLiteral("atestat_registru"));
        o.f.window().resize(800, 600);
        QApplication::processEvents();
        o.f.shot(QStringLiteral("atestat_registru_800"));
        o.f.window().resize(1280, 800);
        // Search over the full name, the parts and the CNP; the count stays that of the loaded rows.
        QVERIFY(o.f.type(QStringLiteral("atsCauta"), QStringLiteral("ȘTEFAN")));
        // `_filtrate()` returns positions in `rows()`, not the rows themselves. The first search
        // matches position 0 and the CNP prefix matches position 1, while `rows()` and the
        // header's total stay at three.
        QCOMPARE(o.s->_filtrate(), QList<int>{0});
        QVERIFY(o.f.type(QStringLiteral("atsCauta"), QStringLiteral("6050312")));
        QCOMPARE(o.s->_filtrate(), QList<int>{1});
        QVERIFY(o.label("atsHeader").endsWith(QStringLiteral(" • 3 atestate")));
        QVERIFY(o.f.type(QStringLiteral("atsCauta"), QStringLiteral("zz")));
        QVERIFY(o.f.find<QLabel>(QStringLiteral("atsGol")));
    }

    void subtitles_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("line");
        // The number arrives here as a JSON number and in the next row as text; both must end up
        // in the line. Series and number form one part, joined by a single space.
        QTest::newRow("full") << QByteArray(R"({"cnp":"1","sesiunea":"iunie 2026","specializare":"Mecanic","serie_atestat":"A","numar_atestat":7})")
                              << QStringLiteral("1  ·  iunie 2026  ·  Mecanic  ·  A 7");
        // The empty specialisation is skipped together with its separator. The missing series
        // still leaves the space before the number, so "1", the separator and " 9" give three
        // spaces after the dot.
        QTest::newRow("number only") << QByteArray(R"({"cnp":"1","numar_atestat":"9","specializare":""})")
                                     << QStringLiteral("1  ·   9");
        // A null series without a number yields no part at all, so the line is empty and not a
        // lone space or separator.
        QTest::newRow("nothing") << QByteArray(R"({"serie_atestat":null})") << QString();
    }
    void subtitles()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, line);
        QCOMPARE(AtestatProfesionalScreen::subtitlu(jr::parse(row)->as_object()), line);
    }

    void refusedListAndVanishedSession()
    {
        // The refusal has to be in place before the screen exists, as it is the very first list
        // that must fail.
        Open o([](GuiFixture &f) {
            f.server().on(kApi, QStringLiteral("lista"), fake::Reply::json(R"({"success":false,"message":"Acces interzis"})"));
        });
        QVERIFY(o.ok);
        // The server's message is shown behind the "Exception: " prefix. The label for an empty
        // register must be absent, so that a refusal cannot be read as a year without
        // certificates.
        QCOMPARE(o.label("atsEroare"), QStringLiteral("Exception: Acces interzis"));
        QVERIFY(!o.f.find<QLabel>(QStringLiteral("atsGol")));
        // The session filter's session is gone: asked again without it.
        o.f.server().onQueue(
            kApi, QStringLiteral("lista"),
            {fake::Reply::json(R"({"success":true,"data":{"diplome":[{"id":3}],"sesiuni":["iunie 2026","august 2026"]}})"),
             fake::Reply::json(R"({"success":true,"data":{"diplome":[{"id":3}],"sesiuni":["iunie 2026"]}})"),
             fake::Reply::json(R"({"success":true,"data":{"diplome":[{"id":1},{"id":2}],"sesiuni":["iunie 2026"]}})")});
        // This takes the first queued reply, which offers both sessions. The second reply is for
        // the filtered request and no longer lists august, which makes the screen drop the filter
        // and ask once more; the third answers that request.
        QVERIFY(o.reloadAfter([&] { o.s->_load(); }));
        const int n = o.count("lista");
        o.s->setSessionFilter(QStringLiteral("august 2026"));
        // Choosing the filter costs two requests, the filtered one and the repeat. Waiting for `n
        // + 1` would look at the screen between them, while the filter is still set.
        QVERIFY(TestWait::until([&] { return o.count("lista") == n + 2 && !o.s->loading(); }));
        QStringList asked;
        for (const fake::Request &q : o.f.server().requests())
            if (q.action() == QLatin1String("lista"))
                asked << q.queryValue("sesiunea");
        // `asked` holds the session of every list request since the start, with an empty string
        // where none was sent. Skipping the first `n` leaves the two caused by the filter: august,
        // then no session.
        QCOMPARE(asked.mid(n), (QStringList{QStringLiteral("august 2026"), QString()}));
        QVERIFY(!o.s->sessionFilter());
        QVERIFY(!o.f.server().last(QStringLiteral("lista"))->hasQuery("sesiunea"));
        // Two rows can only come from the third reply, since the second one carried a single row.
        QCOMPARE(o.s->rows().size(), 2);
    }

    void addDialogSearchesAndAdds()
    {
        Open o;
        QVERIFY(o.ok);
        // The session comes first.
        QVERIFY(!o.s->_adaugaElev());
        QCOMPARE(o.bar(), QStringLiteral("Completați „Sesiunea\" (sus) înainte de a adăuga elevi."));
        QCOMPARE(o.s->bar()->level(), MessageBar::Level::Warning);
        QVERIFY(o.f.type(QStringLiteral("atsSesiune"), QStringLiteral("  iunie 2026 ")));
        // From here the debounce moves only through `advance()`, so the 350 ms are exact and do
        // not depend on how fast the machine runs.
        DebounceTimer::useManualClock(true);
        AtestatAdaugaDialog *d = o.s->_adaugaElev();
        QVERIFY(d);
        QVERIFY(o.f.waitForDialog(QStringLiteral("atsAdaugaDialog")));
        QCOMPARE(d->windowTitle(), QStringLiteral("Adaugă elev — sesiunea „iunie 2026\""));
        QCOMPARE(d->focusWidget(), static_cast<QWidget *>(d->searchBox()));
        // Typing: one request 350 ms after the last key, trimmed.
        for (const char *t : {" m", " mu", " mun "}) {
            d->searchBox()->setText(QString::fromUtf8(t));
            DebounceTimer::advance(200);
        }
        // The three keys span 600 ms of manual time, yet nothing was sent because each change
        // restarted the wait. After the last key 200 ms have passed; the next 150 complete the 350
        // and release one request.
        QCOMPARE(o.count("cauta_elev"), 0);
        DebounceTimer::advance(150);
        QVERIFY(o.waitCount("cauta_elev", 1));
        QCOMPARE(o.f.server().last(QStringLiteral("cauta_elev"))->queryValue("q"), QStringLiteral("mun"));
        QVERIFY(TestWait::until([&] { return d->results().size() == 1 && !d->searching(); }));
        o.f.shot(QStringLiteral("atestat_adauga"), d);
        // One character clears the results without asking.
        d->searchBox()->setText(QStringLiteral(" b "));
        DebounceTimer::advance(350);
        QVERIFY(d->results().isEmpty());
        QCOMPARE(o.count("cauta_elev"), 1);
        // Enter searches at once; then add: success, and the result leaves the list.
        d->searchBox()->setText(QStringLiteral("munteanu"));
        // The clock is not advanced after this text, so the second request can only come from the
        // Return key and not from the debounce.
        QTest::keyClick(d->searchBox(), Qt::Key_Return);
        QVERIFY(o.waitCount("cauta_elev", 2));
        QVERIFY(TestWait::until([&] { return d->results().size() == 1; }));
        // The click is retried until the button of the result can be clicked. `until` stops at the
        // first success, so the student is added once.
        QVERIFY(TestWait::until([&] { return o.f.click(QStringLiteral("atsAdauga")); }));
        QVERIFY(o.waitCount("adauga", 1));
        const fake::Request *r = o.f.server().last(QStringLiteral("adauga"));
        QCOMPARE(r->bodyKeys(), (QStringList{"cnp", "id_an_scolar", "sesiunea"}));
        QCOMPARE(r->bodyText("cnp"), QStringLiteral("6091111040066"));
        // The CNP travels as JSON text although it consists of digits; a number would lose its
        // identity as a fixed-length code.
        QVERIFY(r->bodyValue("cnp")->is_string());
        QCOMPARE(r->bodyText("sesiunea"), QStringLiteral("iunie 2026"));
        QCOMPARE(r->bodyText("id_an_scolar"), QStringLiteral("7"));
        QVERIFY(TestWait::until([&] { return o.bar() == QStringLiteral("Adăugat: Munteanu Ioana"); }));
        QVERIFY(d->results().isEmpty());
        QCOMPARE(d->added(), 1);
        // The same student again: 409, orange, removed, not counted.
        d->searchBox()->setText(QStringLiteral("6091111"));
        QTest::keyClick(d->searchBox(), Qt::Key_Return);
        // Waiting for `searching()` to end as well as for the result makes sure the click below
        // acts on the finished search.
        QVERIFY(TestWait::until([&] { return d->results().size() == 1 && !d->searching(); }));
        QVERIFY(TestWait::until([&] { return o.f.click(QStringLiteral("atsAdauga")); }));
        QVERIFY(TestWait::until([&] { return o.s->bar()->level() == MessageBar::Level::Warning; }));
        QCOMPARE(o.bar(), QStringLiteral("Munteanu Ioana este deja pe lista atestatelor pentru acest an."));
        QVERIFY(d->results().isEmpty());
        QCOMPARE(d->added(), 1);
        // Closing reloads once.
        const int loads = o.count("lista");
        QVERIFY(o.f.click(QStringLiteral("atsAdaugaInchide")));
        QVERIFY(o.waitCount("lista", loads + 1));
        QVERIFY(o.loaded());
        // The wait above is satisfied by one or more reloads. Only after the traffic has settled
        // does the exact comparison show that closing the dialog did not trigger a second one.
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.count("lista"), loads + 1);
        QCOMPARE(o.s->rows().size(), 4);
        // The session keeps its surrounding spaces in the field, even across the reload. It was
        // trimmed only where it was used: in the dialog's title and in the body of the add.
        QCOMPARE(o.f.text(QStringLiteral("atsSesiune")), QStringLiteral("  iunie 2026 "));
    }

    void addDialogDropsLateAnswersAndReportsFailures()
    {
        Open o;
        QVERIFY(o.ok);
        QVERIFY(o.f.type(QStringLiteral("atsSesiune"), QStringLiteral("iunie 2026")));
        AtestatAdaugaDialog *d = o.s->_adaugaElev();
        QVERIFY(d);
        // An older, slower answer does not replace the newer one's results.
        auto held = std::make_unique<QObject>(); // sent once the newer answer was taken
        // Replies leave the queue in the order in which requests arrive. The first is held back
        // until `held` is destroyed; it has two students and the second has one, so the number of
        // results tells which answer the dialog is showing.
        o.f.server().onQueue(kApi, QStringLiteral("cauta_elev"),
                             {fake::Reply::json(R"({"success":true,"data":{"elevi":[{"nume_complet":"Vechi","cnp":"1"},{"nume_complet":"Vechi 2","cnp":"2"}]}})")
                                  .until(held.get()),
                              fake::Reply::json(R"({"success":true,"data":{"elevi":[{"nume_complet":"Nou","cnp":"3"}]}})")});
        const int asked = o.count("cauta_elev");
        d->searchBox()->setText(QStringLiteral("ve"));
        d->cauta();
        // The second search starts once the first has reached the server: the
        // queue's held answer is the first search's.
        QVERIFY(o.waitCount("cauta_elev", asked + 1));
        d->searchBox()->setText(QStringLiteral("nou"));
        d->cauta();
        QVERIFY(o.waitCount("cauta_elev", 2));
        QVERIFY(TestWait::until([&] { return d->results().size() == 1; }));
        held.reset();
        // The released answer must have been received before the results are checked. Otherwise
        // the comparison would pass merely because the late answer was still on its way.
        QVERIFY(TestWait::repliesTaken(o.f));
        QCOMPARE(d->results().size(), 1);
        QCOMPARE(jr::text(d->results().first(), "nume_complet"), QStringLiteral("Nou"));
        // Another refusal of the add: red, the result stays.
        o.f.server().on(kApi, QStringLiteral("adauga"), fake::Reply::json(R"({"success":false,"message":"Baza e închisă"})"));
        QVERIFY(TestWait::until([&] { return o.f.click(QStringLiteral("atsAdauga")); }));
        QVERIFY(TestWait::until([&] { return o.s->bar()->level() == MessageBar::Level::Error; }));
        QCOMPARE(o.bar(), QStringLiteral("Nu am putut adăuga Nou: Baza e închisă"));
        // Unlike the 409, which means the student is already listed, this refusal leaves the
        // result in place, so the add can be tried again.
        QCOMPARE(d->results().size(), 1);
        // A refused search: red, the list kept.
        o.f.server().on(kApi, QStringLiteral("cauta_elev"), fake::Reply::json(R"({"success":false})"));
        d->cauta();
        // The reply has no message, so the dialog's own text for a failed search appears behind
        // the usual prefix.
        QVERIFY(TestWait::until([&] { return o.bar() == QStringLiteral("Exception: Eroare căutare."); }));
        QCOMPARE(d->results().size(), 1);
        // Closed without anyone added: no reload.
        const int loads = o.count("lista");
        d->reject();
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.count("lista"), loads);
    }

    void commonDataSaveAndApply()
    {
        Open o;
        QVERIFY(o.ok);
        // A missing session and an empty one are treated alike: both give the label for everyone.
        // Only a non-empty session is named in the label.
        QCOMPARE(AtestatProfesionalScreen::applyLabel(std::nullopt), QStringLiteral("Salvează + aplică la toți"));
        QCOMPARE(AtestatProfesionalScreen::applyLabel(QString()), QStringLiteral("Salvează + aplică la toți"));
        QCOMPARE(AtestatProfesionalScreen::applyLabel(QStringLiteral("iunie 2026")),
                 QStringLiteral("Salvează + aplică (sesiunea iunie 2026)"));
        // "Salvează": the 17 default keys in order, trimmed.
        Dialogs::setNextChoice(1);
        o.s->_editTemplate();
        QVERIFY(o.waitCount("template_set", 1));
        // The keys are compared through the body's JSON object, which keeps their order; that is
        // how "scoala" can be checked as the first of 17. A field without a value is sent as well,
        // since the size counts all the default keys.
        const json::object &date = o.f.server().last(QStringLiteral("template_set"))->bodyValue("date")->as_object();
        QCOMPARE(int(date.size()), 17);
        QCOMPARE(QString::fromUtf8(date.begin()->key().data()), QStringLiteral("scoala"));
        QCOMPARE(jr::text(date, "scoala"), QStringLiteral("Colegiul Tehnic Bacău"));
        QCOMPARE(jr::text(date, "nume_director"), QStringLiteral("Ion Vasile"));
        QCOMPARE(jr::text(date, "dobandind"), QString());
        QVERIFY(TestWait::until([&] {
            return o.bar() == QStringLiteral("Date comune salvate (se aplică la următorul elev adăugat).");
        }));
        // This is checked after the success message, when the save is complete. Saving alone must
        // not touch certificates that already exist.
        QCOMPARE(o.count("template_apply"), 0);
        // Apply without a session filter: no session on the wire, every certificate.
        Dialogs::setNextChoice(2);
        QVERIFY(o.reloadAfter([&] { o.s->_editTemplate(); }));
        const fake::Request *a = o.f.server().last(QStringLiteral("template_apply"));
        QCOMPARE(a->bodyKeys(), QStringList{"id_an_scolar"});
        QVERIFY(TestWait::until([&] {
            return o.bar() == QStringLiteral("Date comune salvate și aplicate la 3 atestate.");
        }));
        // The rows were fetched again after the apply, so the school in the second row shows that
        // the new values reached an existing certificate and not just the common data.
        QCOMPARE(jr::text(o.s->rows().at(1), "scoala"), QStringLiteral("Colegiul Tehnic Bacău"));
        // With a filter: its session.
        QVERIFY(o.reloadAfter([&] { o.s->setSessionFilter(QStringLiteral("iunie 2026")); }));
        Dialogs::setNextChoice(2);
        QVERIFY(o.reloadAfter([&] { o.s->_editTemplate(); }));
        a = o.f.server().last(QStringLiteral("template_apply"));
        QCOMPARE(a->bodyText("sesiunea"), QStringLiteral("iunie 2026"));
        QVERIFY(TestWait::until([&] {
            return o.bar() == QStringLiteral("Date comune salvate și aplicate la 2 atestate (sesiunea iunie 2026).");
        }));
        // "Renunță" sends nothing.
        const int sets = o.count("template_set");
        Dialogs::setNextChoice(0);
        o.s->_editTemplate();
        // The fourth read belongs to this cancelled dialog: the plain save and the two applies
        // each made one before it. The prepared choice 0 comes after that read, so the traffic
        // must settle before the number of saves is compared.
        QVERIFY(o.waitCount("template_get", 4));
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.count("template_set"), sets);
    }

    // The dialogs as the user sees them (they block in their own loop).
    void dialogsAsShown()
    {
        Open o;
        QVERIFY(o.ok);
        QString apply;
        int inputs = 0;
        // The handler is scheduled before the dialog is requested, because the dialog blocks in
        // its own event loop and code placed after it would not run until it closed. The handler
        // must also click a button, or that loop would not end.
        whenModal(QStringLiteral("atsDateComuneDialog"), [&](QWidget *d) {
            apply = d->findChild<QPushButton *>(QStringLiteral("atsComuneAlege2"))->text();
            inputs = int(d->findChildren<QLineEdit *>().size());
            o.f.shot(QStringLiteral("atestat_date_comune"), d);
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("atsComuneAlege0")));
        });
        o.s->_editTemplate();
        // The common data is read from the server first, so the dialog may appear after
        // `_editTemplate()` has returned. The filled `apply` tells that the handler has run; the
        // locals it captured by reference stay alive meanwhile.
        QVERIFY(TestWait::until([&] { return !apply.isEmpty(); }));
        QCOMPARE(apply, QStringLiteral("Salvează + aplică la toți"));
        QCOMPARE(inputs, 17);
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.count("template_set"), 0);

        QStringList grupuri;
        whenModal(QStringLiteral("atsCampuriDialog"), [&](QWidget *d) {
            grupuri = d->property("grupuri").toStringList();
            o.f.shot(QStringLiteral("atestat_goluri"), d);
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("atsCampuriRenunta")));
        });
        // Row 1 is opened for its gaps only, and the groups come from a property of the dialog.
        // Cancelling must leave the number of updates at zero.
        o.s->_editCampuri(1, true);
        QVERIFY(TestWait::until([&] { return !grupuri.isEmpty(); }));
        QCOMPARE(grupuri, (QStringList{"Examen", "Identitate", "Alte câmpuri"}));
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.count("update"), 0);
    }

    void commonDataFromTheServersKeysAndAFailedRead()
    {
        Open o([](GuiFixture &f) {
            f.server().onQueue(kApi, QStringLiteral("template_get"),
                               {fake::Reply::json(R"({"success":true,"data":{"date":{"cif":"123"},"campuri":["cif","camp_nou"]}})"),
                                fake::Reply::json("<html>eroare</html>", 500)});
        });
        QVERIFY(o.ok);
        Dialogs::setNextChoice(1);
        o.s->_editTemplate();
        QVERIFY(o.waitCount("template_set", 1));
        const fake::Request *r = o.f.server().last(QStringLiteral("template_set"));
        // The key list in the reply decides what is sent, not the stored values: "cif" has a value
        // and "camp_nou" has none, yet both are in the body, the second one empty.
        QCOMPARE(r->bodyValue("date")->as_object().size(), size_t(2));
        QCOMPARE(jr::text(r->bodyValue("date")->as_object(), "camp_nou"), QString());
        // A failed read: the failure, no dialog, nothing saved or applied.
        Dialogs::setNextChoice(2);
        // The prepared choice would save and apply if a dialog were opened after the failed read.
        // Unchanged counters therefore prove that none was; `cleanup()` discards the unused
        // answer.
        o.s->_editTemplate();
        QVERIFY(TestWait::until([&] { return o.s->bar()->level() == MessageBar::Level::Error && !o.bar().isEmpty(); }));
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.count("template_set"), 1);
        QCOMPARE(o.count("template_apply"), 0);
    }

    void fieldDialogDeleteAndPrint()
    {
        Open o;
        QVERIFY(o.ok);
        // Gaps only: the empty placed fields, trimmed, with the id as received.
        Dialogs::setNextConfirm(true);
        QVERIFY(o.reloadAfter([&] { o.s->_editCampuri(1, true); }));
        QCOMPARE(o.f.server().last(QStringLiteral("campuri_diploma"))->queryValue("id"), QStringLiteral("12"));
        const fake::Request *r = o.f.server().last(QStringLiteral("update"));
        // The id comes first, followed by the five fields without a value. Fields that are already
        // filled are not sent, so this way of editing cannot overwrite them.
        QCOMPARE(r->bodyKeys(), (QStringList{"id", "nota_proba_practica", "nota_proiect", "scoala", "dobandind", "numar_atestat"}));
        // The id goes back as the text in which it was received. Deletion below sends the same 12
        // as an integer, so the two requests differ in type on purpose.
        QVERIFY(r->bodyValue("id")->is_string());
        QCOMPARE(o.bar(), QStringLiteral("Salvat."));
        // All fields, groups in the server's order.
        Dialogs::setNextConfirm(true);
        QVERIFY(o.reloadAfter([&] { o.s->_editCampuri(0, false); }));
        r = o.f.server().last(QStringLiteral("update"));
        // With the gaps-only flag off the filled fields come along too: seven fields after the id
        // instead of five.
        QCOMPARE(r->bodyKeys(), (QStringList{"id", "nume", "prenume", "scoala", "nota_proba_practica", "nota_proiect",
                                             "dobandind", "numar_atestat"}));
        QCOMPARE(r->bodyText("prenume"), QStringLiteral("Bogdan Ștefan"));
        // No gaps left: a notice, nothing sent.
        o.f.server().on(kApi, QStringLiteral("campuri_diploma"),
                        fake::Reply::json(R"({"success":true,"data":{"campuri":[{"col":"nume","valoare":"Pop","gol":false}]}})"));
        const int updates = o.count("update");
        o.s->_editCampuri(0, true);
        QVERIFY(TestWait::until([] {
            return Dialogs::lastNotice().contains(QStringLiteral("Nicio poziție goală pe atestat pentru acest elev. ✅"));
        }));
        QCOMPARE(Dialogs::lastNoticeButton(), QStringLiteral("Închide"));
        // The only field in the reply is marked as filled, so the gaps-only view has nothing to
        // show. The notice takes the place of the dialog and the number of updates stays where it
        // was.
        QCOMPARE(o.count("update"), updates);
        // Delete asks, then sends the id as a whole number.
        Dialogs::setNextConfirm(false);
        o.s->_sterge(1);
        // A declined question sends nothing, and that can only be stated after the traffic has
        // settled.
        QVERIFY(TestWait::settled(o.f));
        QCOMPARE(o.count("sterge"), 0);
        Dialogs::setNextConfirm(true);
        QVERIFY(o.reloadAfter([&] { o.s->_sterge(1); }));
        r = o.f.server().last(QStringLiteral("sterge"));
        QVERIFY(r->bodyValue("id")->is_int64());
        QCOMPARE(r->bodyText("id"), QStringLiteral("12"));
        QCOMPARE(o.s->rows().size(), 2);
        // The print screen of the row.
        QVERIFY(o.f.click(QStringLiteral("atsTipareste")));
        QVERIFY(TestWait::until([&] { return o.f.find(QStringLiteral("overprintPrintScreen")) != nullptr; }));
    }

    void capitalsChipIsSharedWithDiplomas()
    {
        // The choice is stored before the screen opens, so the screen must pick it up. The click
        // then turns it off, and the check reads the diploma preference itself to show that both
        // use one setting.
        Open o([](GuiFixture &) { DiplomePrefs::setMajuscule(true); });
        QVERIFY(o.ok);
        QVERIFY(o.s->upperCase());
        o.f.click(QStringLiteral("atsMajuscule"));
        QVERIFY(!DiplomePrefs::getMajuscule());
    }

    void hubRoutes()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        QString categorie;
        // A plain widget is registered for the register's route, so this test covers what the hub
        // passes on and not the register itself. The builder records the `categorie` extra; an
        // absent extra would become an empty string and fail the comparison.
        Router::registerSubScreen(CertCompetenteHubScreen::route, CertCompetenteHubScreen::listaKey, QString(),
                                  [&categorie](AppContext &, const RouteMatch &m) -> QWidget * {
                                      categorie = m.extra<QString>(QStringLiteral("categorie")).value_or(QString());
                                      auto *w = new QWidget;
                                      w->setObjectName(QStringLiteral("certListaProba"));
                                      return w;
                                  });
        f.open(CertCompetenteHubScreen::route);
        QVERIFY(TestWait::until([&] { return f.findType<CertCompetenteHubScreen>() != nullptr; }));
        QStringList cards;
        for (TapCard *c : f.findType<CertCompetenteHubScreen>()->findChildren<TapCard *>())
            cards << c->objectName();
        QCOMPARE(cards, (QStringList{"certCard_lingvistic", "certCard_digital", "certCard_profesional"}));
        f.shot(QStringLiteral("cert_hub"));
        for (const char *id : {"lingvistic", "digital"}) {
            QVERIFY(f.click(QStringLiteral("certCard_") + QString::fromLatin1(id)));
            QVERIFY(TestWait::until([&] { return f.find(QStringLiteral("certListaProba")) != nullptr; }));
            QCOMPARE(categorie, QString::fromLatin1(id));
            f.router().popWith(QVariant());
            // The widget must be gone before the next card is clicked. Otherwise the search for it
            // would find the one from the previous round at once, before the new route was built.
            QVERIFY(TestWait::until([&] { return f.find(QStringLiteral("certListaProba")) == nullptr; }));
        }
        // The keyboard reaches the professional card.
        auto *prof = f.find<TapCard>(QStringLiteral("certCard_profesional"));
        prof->setFocus();
        QTest::keyClick(prof, Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return f.findType<AtestatProfesionalScreen>() != nullptr; }));
    }
};

QTEST_MAIN(TestAtestatProfesional)
#include "test_atestat_profesional.moc"
