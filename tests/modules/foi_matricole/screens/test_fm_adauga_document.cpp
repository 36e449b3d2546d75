// The add-document dialog against the sample platform, signed in as the
// secretariat: the searches on the wire, the save rule, the detected level,
// the history warnings, switching sources, the bodies of "fm_insert_brut" per
// source, the HTTP error text, the retry that sends only the missing primary
// sheet, the modal opener and the keyboard. VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "net_wait.h"
#include "core/debounce_timer.h"
#include "fm_brute_fixtures.h"
#include "gui_fixture.h"
#include "modules/foi_matricole/fm_brute_processor.h"
#include "modules/foi_matricole/screens/adauga_document_dialog.h"
#include "test_env.h"
#include "ui/widgets/date_field.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Path under which the tests script replies with on() and onQueue(). A reply is scripted for this
// path together with one action name, so the other actions are still answered by the sample
// platform.
const QString kSec = QStringLiteral("/cataloage/api/velatro3/api.php");

// One signed-in application with the dialog open on it, built anew by nearly every test, so
// request counts start from zero. Member order matters: the dialog is declared after the fixture
// and is therefore destroyed first, while its parent window and the server it talks to still
// exist.
struct Open {
    GuiFixture f;
    std::unique_ptr<AdaugaDocumentDialog> d;
    // Stays false when the server, the sign-in or the first exposure fails. In the first two cases
    // d is null as well, so a test must check ok before it calls any helper.
    bool ok = false;

    // The time is set before the dialog is built, because the register date it opens with comes
    // from the test clock. The default of 15 October 2025 is what the expected "2025-10-15" values
    // rely on. With the manual debounce clock, a delayed search starts only when a test calls
    // DebounceTimer::advance().
    explicit Open(std::optional<NivelFM> nivel, QDateTime now = QDateTime(QDate(2025, 10, 15), QTime(10, 0)))
    {
        Clock::setForTests({now, std::nullopt});
        DebounceTimer::useManualClock(true);
        if (!f.start() || !f.signInSecretar())
            return;
        d = std::make_unique<AdaugaDocumentDialog>(f.ctx(), nivel, &f.window());
        d->show();
        ok = QTest::qWaitForWindowExposed(d.get());
    }

    // Looks a child up by object name and type, and gives null when either does not match. Label
    // and line edit helpers dereference the result at once, so the names in the tests must follow
    // the dialog's object names exactly.
    template<typename T = QWidget>
    T *w(const QString &name) const
    {
        return d->findChild<T *>(name);
    }
    QString label(const QString &name) const { return w<QLabel>(name)->text(); }
    // Asks for visibility relative to the dialog, so a widget inside a hidden group counts as not
    // shown even if it was never hidden itself. A name that finds nothing also gives false.
    bool shown(const QString &name) const
    {
        QWidget *x = w(name);
        return x && x->isVisibleTo(d.get());
    }
    void click(const QString &name) { GuiFixture::click(w(name)); }
    // Replaces the whole text in one step and so causes one change, not one per character. Tests
    // that depend on how single keystrokes are filtered use QTest::keyClicks instead.
    void type(const QString &name, const QString &text) { w<QLineEdit>(name)->setText(text); }

    // Searches the catalogue and waits for the hits.
    bool cauta(const QString &q)
    {
        // The count is taken before typing because earlier searches of the same test are still in
        // the server's log. Waiting for more than this number ties the wait to a new request.
        const int before = f.server().count(QStringLiteral("fm_cauta_elev"));
        type(QStringLiteral("fmCautare"), q);
        // Moves the manual clock over the full 350 ms pause, which starts the search without real
        // waiting.
        DebounceTimer::advance(350);
        return TestWait::until([&] {
            return f.server().count(QStringLiteral("fm_cauta_elev")) > before
                   && w<QListView>(QStringLiteral("fmRezultateLista"))->isVisibleTo(d.get());
        });
    }
    // Searches and then picks a hit by making its row current, which is what the dialog reacts to
    // as a choice. Picking can also change the level, so a test that wants another level presses
    // the chip afterwards.
    bool alege(const QString &q, int row = 0)
    {
        if (!cauta(q))
            return false;
        QListView *v = w<QListView>(QStringLiteral("fmRezultateLista"));
        v->setCurrentIndex(v->model()->index(row, 0));
        return true;
    }
    // The counterpart of alege() for the own base. The clock is not advanced because this search
    // has no pause; the source must already be switched, or the list never becomes visible to the
    // dialog.
    bool cautaBaza(const QString &q, int row = 0)
    {
        type(QStringLiteral("fmCautareBaza"), q);
        QListView *v = w<QListView>(QStringLiteral("fmRezultateBazaLista"));
        // A visible list may still be empty, and index(row, 0) on an empty model is invalid, so
        // the wait asks for at least one row too.
        if (!TestWait::until([&] { return v->isVisibleTo(d.get()) && v->model()->rowCount() > 0; }))
            return false;
        v->setCurrentIndex(v->model()->index(row, 0));
        return true;
    }
    bool canSave() const { return w<QPushButton>(QStringLiteral("fmSalveaza"))->isEnabled(); }
    // Saves and waits until the dialog closed or showed an error.
    bool save()
    {
        click(QStringLiteral("fmSalveaza"));
        return TestWait::until([&] { return !d->salvare() && (!d->isVisible() || !d->eroare().isEmpty()); });
    }
    // Collects the bodies of all sheet inserts in the order they reached the server, including
    // those it answered with an error. After a failed attempt and a retry, both attempts are
    // therefore in the list.
    QList<json::object> inserts()
    {
        QList<json::object> out;
        for (const fake::Request &r : f.server().requests()) {
            if (r.action() == QLatin1String("fm_insert_brut"))
                out << r.json->as_object();
        }
        return out;
    }
};

// Lists the member names in stored order, so comparing the result with a QStringList checks the
// order of the members as well as their presence. The key is passed with its length since it is a
// view, not a terminated string.
QStringList keys(const json::value &o)
{
    QStringList k;
    for (const auto &kv : o.as_object())
        k << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
    return k;
}

// Comparing serialized text is stricter than comparing values: member order counts, and a number
// differs from the same digits in quotes.
QString ser(const json::value &v) { return QString::fromUtf8(jr::serialize(v)); }

} // namespace

// Each private slot is a test of its own. Where a slot with the suffix _data exists, Qt Test runs
// the test once per row of it, and QFETCH reads the columns by name and type, so a renamed or
// retyped column must be changed in both places.
class TestFmAdaugaDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after every test and every data row, so events still posted by a closed dialog are
    // handled before the next one is built.
    void cleanup() { QApplication::processEvents(); }

    void opensWithItsInitialValues()
    {
        Open o(NivelFM::lic);
        QVERIFY(o.ok);
        QCOMPARE(o.d->nivel(), std::optional<NivelFM>(NivelFM::lic));
        QVERIFY(o.w<QPushButton>("fmNivel_lic")->isChecked());
        QVERIFY(o.w<QPushButton>("fmSursa_velatro")->isChecked());
        QVERIFY(o.w<QPushButton>("fmTip_foaie")->isChecked());
        // The date comes from the test clock set in Open, not from the machine's own date.
        QCOMPARE(o.w<DateField>("fmDataRegistru")->date(), QDate(2025, 10, 15));
        QCOMPARE(o.w<QLineEdit>("fmNrRegistru")->text(), QString());
        QVERIFY(o.label("fmSursaAjutor").startsWith("Importul automat al datelor"));
        QVERIFY(!o.shown("fmRezultate"));
        // A level is already chosen here, yet saving stays off because no student is.
        QVERIFY(!o.canSave());
        QCOMPARE(o.d->windowTitle(), QStringLiteral("Adaugă document nou"));
    }

    void catalogueSearchWaitsForThePauseAndTwoCharacters()
    {
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        // One character is below the minimum, so even a pause of 1000 ms, far beyond the 350
        // needed, must not send anything.
        o.type("fmCautare", "P");
        DebounceTimer::advance(1000);
        // Gives the event loop real time, so that a request sent by mistake would reach the server
        // before the count is read. Without it a count of 0 would prove little.
        QTest::qWait(50);
        QCOMPARE(o.f.server().count("fm_cauta_elev"), 0);
        QVERIFY(!o.shown("fmRezultate"));
        // The second character opens the result box at once, before the pause is over and before
        // any request.
        o.type("fmCautare", "Po");
        QVERIFY(o.shown("fmRezultate"));
        DebounceTimer::advance(300);
        // Restarts the pause. 300 ms have passed since "Po" and 349 more follow, 649 in all, but
        // only the time since the last edit counts, so the search starts with the very next
        // millisecond.
        o.type("fmCautare", "Pop ");
        DebounceTimer::advance(349);
        QTest::qWait(50);
        QCOMPARE(o.f.server().count("fm_cauta_elev"), 0);
        // Until the new search starts, the box keeps its first state.
        QCOMPARE(o.label("fmRezultateText"), QStringLiteral("Niciun elev găsit."));
        DebounceTimer::advance(1);
        QVERIFY(o.f.server().waitFor("fm_cauta_elev"));
        QCOMPARE(o.f.server().count("fm_cauta_elev"), 1);
        // The text typed was "Pop " with a trailing space; the query goes out trimmed.
        QCOMPARE(o.f.server().last("fm_cauta_elev")->queryValue("q"), QStringLiteral("Pop"));
        QListView *v = o.w<QListView>("fmRezultateLista");
        QVERIFY(TestWait::until([&] { return v->isVisibleTo(o.d.get()); }));
        QCOMPARE(v->model()->rowCount(), 1);
        QCOMPARE(v->model()->index(0, 0).data().toString(), QStringLiteral("Popescu I. Ștefan-Andrei"));
        // The second line of a hit is held under the first role after Qt::UserRole, apart from the
        // name, which is the display text.
        QCOMPARE(v->model()->index(0, 0).data(Qt::UserRole + 1).toString(),
                 QStringLiteral("CNP 5090915040039  ·  VIII A  ·  2023-2024  ·  nivel: Gimnazial"));
        // Diacritics on either side.
        QVERIFY(o.cauta("tirca"));
        QCOMPARE(v->model()->index(0, 0).data().toString(), QStringLiteral("Țîrcă Ș. Ștefana Mădălina"));
        o.type("fmCautare", "zzz");
        DebounceTimer::advance(350);
        // The label alone is not enough to wait for, because the same text stands in the box
        // before a search starts. The count of 3 covers "Pop", "tirca" and "zzz" and shows that
        // the last one was really sent.
        QVERIFY(TestWait::until([&] {
            return o.label("fmRezultateText") == QStringLiteral("Niciun elev găsit.") && o.f.server().count("fm_cauta_elev") == 3;
        }));
        // The clear button empties the field and the choice.
        QVERIFY(o.alege("Popescu"));
        QVERIFY(o.canSave());
        o.click("fmCautareSterge");
        QCOMPARE(o.w<QLineEdit>("fmCautare")->text(), QString());
        QVERIFY(!o.shown("fmRezultate"));
        QVERIFY(!o.canSave());
    }

    // Open has put the debounce timer on the manual clock and this test never advances it, so a
    // search that waited for a pause would never start. Four edits give three requests, as the
    // single "I" is too short.
    void ownBaseSearchesAtEveryEdit()
    {
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        o.click("fmSursa_bazaProprie");
        QVERIFY(o.label("fmSursaAjutor").startsWith("Caut printre elevii importați"));
        o.type("fmCautareBaza", "I");
        o.type("fmCautareBaza", "Io");
        o.type("fmCautareBaza", "Ior");
        o.type("fmCautareBaza", "Iord");
        QVERIFY(TestWait::until([&] { return o.f.server().count("fm_baza_cauta") == 3; }));
        QStringList qs;
        for (const fake::Request &r : o.f.server().requests()) {
            if (r.action() == QLatin1String("fm_baza_cauta"))
                qs << r.queryValue("q");
        }
        // Checks the order of arrival as well: each longer text is sent after the shorter one, and
        // none is skipped because another is still running.
        QCOMPARE(qs, (QStringList{"Io", "Ior", "Iord"}));
        QListView *v = o.w<QListView>("fmRezultateBazaLista");
        QVERIFY(TestWait::until([&] { return v->isVisibleTo(o.d.get()) && v->model()->rowCount() == 1; }));
        QCOMPARE(v->model()->index(0, 0).data().toString(), QStringLiteral("Iordache C. Bogdan Ștefan"));
        QCOMPARE(v->model()->index(0, 0).data(Qt::UserRole + 1).toString(),
                 QStringLiteral("CNP 5010203040053  ·  03-02-2001, Bacău  ·  matricol 3/412/27"));
        o.type("fmCautareBaza", "xyz");
        QVERIFY(TestWait::until([&] {
            return o.label("fmRezultateBazaText")
                   == QStringLiteral("Niciun elev găsit în baza proprie. Importă din Excel sau adaugă manual.");
        }));
    }

    void searchFailuresAndLateAnswers()
    {
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        // Replaces the sample answer for this one action with an HTTP 500, which must show up in
        // the result box and not as an empty result.
        o.f.server().on(kSec, "fm_cauta_elev", fake::Reply::json(R"({"success": false, "message": "x"})", 500));
        o.type("fmCautare", "Pop");
        DebounceTimer::advance(350);
        QVERIFY(TestWait::until([&] { return o.label("fmRezultateText").startsWith("Eroare: "); }));
        QVERIFY(o.shown("fmRezultateText"));
        // The own base: the answer for an older text arrives last and is dropped.
        o.click("fmSursa_bazaProprie");
        fake::Reply old = fake::Reply::ok(json::object{
            {"rows", json::array{json::object{{"id_baza", 9}, {"cnp", 1}, {"nume", "Vechi"}, {"prenume1", "Rând"}}}}});
        // The reply is tied to the lifetime of this object: the server keeps it back until the
        // object is destroyed. That lets the test choose the moment at which the older answer
        // arrives.
        auto late = std::make_unique<QObject>(); // held until the newer answer is shown
        old.until(late.get());
        // The queue hands its replies out in order of arrival: the held answer with one row goes
        // to "Ve", the empty one to "Vex".
        o.f.server().onQueue(kSec, "fm_baza_cauta", {old, fake::Reply::ok(json::object{{"rows", json::array()}})});
        o.type("fmCautareBaza", "Ve");
        // The second starts once the first has reached the server: the
        // queue's held answer is the first one's.
        QVERIFY(TestWait::until([&] { return o.f.server().count("fm_baza_cauta") == 1; }));
        o.type("fmCautareBaza", "Vex");
        QVERIFY(TestWait::until([&] { return o.f.server().count("fm_baza_cauta") == 2; }));
        // The empty answer for "Vex" has to be on screen before the older one is released,
        // otherwise the two would not arrive in reverse order.
        QVERIFY(TestWait::until([&] { return o.label("fmRezultateBazaText").startsWith(QStringLiteral("Niciun elev")); }));
        late.reset();
        // Waits until the released answer has been taken in by the client. Checking earlier would
        // pass simply because the late answer had not arrived yet; after it, a row "Vechi" in the
        // list would mean that it was not dropped.
        QVERIFY(TestWait::repliesTaken(o.f));
        QCOMPARE(o.label("fmRezultateBazaText"),
                 QStringLiteral("Niciun elev găsit în baza proprie. Importă din Excel sau adaugă manual."));
        QVERIFY(o.shown("fmRezultateBazaText"));
        QCOMPARE(o.w<QListView>("fmRezultateBazaLista")->model()->rowCount(), 0);
    }

    // "nivel" tells whether the dialog opens with a level at all. "validity" is the expected text
    // beside the CNP field: empty for the two searched sources, "*" for any text other than the
    // one for a valid number.
    void saveRule_data()
    {
        QTest::addColumn<int>("sursa");
        QTest::addColumn<bool>("nivel");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<QString>("validity");
        QTest::newRow("catalogue, no level") << int(SursaElev::velatro) << false << "Dumitrescu" << false << "";
        QTest::newRow("catalogue hit, level") << int(SursaElev::velatro) << true << "Dumitrescu" << true << "";
        QTest::newRow("own base, no level") << int(SursaElev::bazaProprie) << false << "Bălan" << false << "";
        QTest::newRow("own base, level") << int(SursaElev::bazaProprie) << true << "Bălan" << true << "";
        QTest::newRow("manual, 12 digits") << int(SursaElev::manual) << true << "609051204002" << false << "CNP nu are exact 13 cifre";
        // The last digit of a CNP is computed from the first twelve. For 609051204002 the weights
        // 2 7 9 1 4 6 3 5 8 2 7 9 give the sum 175; 175 mod 11 is 10, which is written as 1. So
        // 6090512040021 is valid, and the same number ending in 2 has the right length but fails.
        QTest::newRow("manual, wrong control digit") << int(SursaElev::manual) << true << "6090512040022" << false << "*";
        QTest::newRow("manual, valid, no level") << int(SursaElev::manual) << false << "6090512040021" << false << "CNP valid";
        QTest::newRow("manual, valid") << int(SursaElev::manual) << true << "6090512040021" << true << "CNP valid";
        // The second character is the letter O, not a zero. It is not taken into the field, which
        // leaves 12 digits and so the message about the length.
        QTest::newRow("manual, letters are not taken")
            << int(SursaElev::manual) << true << "6O90512040021" << false << "CNP nu are exact 13 cifre";
    }
    void saveRule()
    {
        QFETCH(int, sursa);
        QFETCH(bool, nivel);
        QFETCH(QString, input);
        QFETCH(bool, canSave);
        QFETCH(QString, validity);
        // Without a level the dialog opens with no chip chosen, which is the other half of the
        // save rule: a student and a level are both needed.
        Open o(nivel ? std::optional<NivelFM>(NivelFM::primar) : std::nullopt);
        QVERIFY(o.ok);
        QVERIFY(!o.canSave());
        if (sursa == int(SursaElev::velatro)) {
            QVERIFY(o.alege(input));
            // The hit's detected level is taken: reset it to what the row asks.
            if (!nivel)
                QVERIFY(o.d->nivel().has_value());
            // A catalogue hit brings its own level, so the dialog can be saved right after the
            // pick even if it opened without one. The rows without a level end here, before the
            // general comparison with "canSave" below.
            QCOMPARE(o.canSave(), true);
            if (!nivel)
                return;
        } else if (sursa == int(SursaElev::bazaProprie)) {
            o.click("fmSursa_bazaProprie");
            QVERIFY(o.cautaBaza(input));
        } else {
            o.click("fmSursa_manual");
            // The keys go in one by one, as a user types them, so that the field can refuse single
            // characters; setting the text in one step would not exercise this.
            QTest::keyClicks(o.w<QLineEdit>("fmCnpManual"), input);
            if (validity.isEmpty()) {
                QVERIFY(o.w<QLineEdit>("fmCnpManual")->text().size() < 13);
            } else if (validity == QLatin1String("*")) {
                QVERIFY(o.shown("fmCnpValid"));
                QVERIFY(o.label("fmCnpValid") != QStringLiteral("CNP valid"));
                QVERIFY(!o.label("fmCnpValid").isEmpty());
            } else {
                QCOMPARE(o.label("fmCnpValid"), validity);
            }
        }
        QCOMPARE(o.canSave(), canSave);
        if (!nivel) {
            // A level chip makes it savable.
            o.click("fmNivel_gim");
            // By now a student from the own base is chosen or a CNP is typed, so the chip adds the
            // last thing needed. For the manual source the level cannot make up for a number that
            // is not valid.
            QCOMPARE(o.canSave(), sursa != int(SursaElev::manual) || validity == QLatin1String("CNP valid"));
        }
    }

    // The pick overrides the level the dialog was opened with: gim becomes lic. The note appears
    // only while the chosen level differs from the detected one, so it is hidden right after the
    // pick and again once the user returns to lic.
    void detectedLevelAndItsNote()
    {
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        QVERIFY(o.alege("Georgescu"));
        QCOMPARE(o.d->nivel(), std::optional<NivelFM>(NivelFM::lic));
        QVERIFY(o.w<QPushButton>("fmNivel_lic")->isChecked());
        QVERIFY(!o.shown("fmNivelDetectat"));
        o.click("fmNivel_gim");
        QVERIFY(o.shown("fmNivelDetectat"));
        QCOMPARE(o.label("fmNivelDetectat"), QStringLiteral("Nivel detectat din ultima clasă: Liceal (ai schimbat manual)"));
        // Pressing the chosen chip again changes nothing.
        o.click("fmNivel_gim");
        QCOMPARE(o.d->nivel(), std::optional<NivelFM>(NivelFM::gim));
        o.click("fmNivel_lic");
        QVERIFY(!o.shown("fmNivelDetectat"));
    }

    // The partial warning needs some, but not all, classes of the chosen level. Marin has VII and
    // VIII of the four gim classes, hence 2 of 4; Georgescu has no primar class at all, so for
    // primar there is no partial warning. In these rows the note about missing primary history
    // comes only with gim: the same Georgescu gets it for gim but not for lic.
    void historyWarnings_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("nivel");   // chip pressed after the pick
        QTest::addColumn<QString>("partial"); // "" when there is none
        QTest::addColumn<bool>("faraPrimar");
        QTest::newRow("complete gim") << "Popescu"
                                      << "gim"
                                      << "" << false;
        QTest::newRow("transferred, no primary") << "Marin"
                                                 << "gim"
                                                 << "doar pentru 2 din 4 clase (VII, VIII)." << true;
        QTest::newRow("gim without primary") << "Dumitrescu"
                                             << "gim"
                                             << "" << true;
        QTest::newRow("lic, three of four") << "Georgescu"
                                            << "lic"
                                            << "doar pentru 3 din 4 clase (IX, X, XI)." << false;
        QTest::newRow("no class-year of the level") << "Georgescu"
                                                    << "primar"
                                                    << "" << false;
        QTest::newRow("no class-year of gim: only the note") << "Georgescu"
                                                             << "gim"
                                                             << "" << true;
        QTest::newRow("primar, four of five") << "Țîrcă"
                                              << "primar"
                                              << "doar pentru 4 din 5 clase (CP, I, II, III)." << false;
    }
    void historyWarnings()
    {
        QFETCH(QString, query);
        QFETCH(QString, nivel);
        QFETCH(QString, partial);
        QFETCH(bool, faraPrimar);
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        QVERIFY(o.alege(query));
        // The chip is pressed after the pick because the pick sets the detected level. Pressed
        // earlier, it would be overridden and the warnings would be worked out for the wrong
        // level.
        o.click("fmNivel_" + nivel);
        // The frame around the warnings is shown when at least one of them applies, so it must
        // disappear as a whole for a complete history.
        QCOMPARE(o.shown("fmAvertizare"), !partial.isEmpty() || faraPrimar);
        QCOMPARE(o.shown("fmIstoricPartial"), !partial.isEmpty());
        if (!partial.isEmpty()) {
            QVERIFY(o.label("fmIstoricPartial").startsWith("Elev TRANSFERAT — are istoric în catalog "));
            QVERIFY2(o.label("fmIstoricPartial").contains(partial), qPrintable(o.label("fmIstoricPartial")));
        }
        QCOMPARE(o.shown("fmCreeazaPrimar"), faraPrimar);
        if (faraPrimar) {
            QCOMPARE(o.label("fmFaraPrimarText"),
                     QStringLiteral("Elevul nu are istoric primar (CP, I-IV) la această școală — probabil a făcut primarul altundeva."));
            // The box starts ticked: unless the user unticks it, saving also creates the empty
            // primary sheet.
            QVERIFY(o.w<QCheckBox>("fmCreeazaPrimar")->isChecked());
        }
        if (query == QLatin1String("Marin")) {
            // The form is taller than its viewport can be, so the warnings are scrolled into view
            // before the picture is taken.
            o.w<QScrollArea>("fmFormScroll")->ensureWidgetVisible(o.w("fmCreeazaPrimar"));
            o.f.shot("fm_adauga_catalog_avertizare", o.d.get());
        }
    }

    // Leaving a source empties its field and drops the chosen student, while the level stays. If
    // the choice survived, the dialog could save a student who is no longer visible on the form.
    // The test goes through all three sources and comes back to each search with nothing selected.
    void switchingSources()
    {
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        QVERIFY(o.alege("Popescu"));
        o.click("fmSursa_bazaProprie");
        QCOMPARE(o.d->sursa(), SursaElev::bazaProprie);
        QCOMPARE(o.w<QLineEdit>("fmCautare")->text(), QString());
        QVERIFY(!o.shown("fmCautare"));
        QVERIFY(o.shown("fmCautareBaza"));
        QVERIFY(!o.canSave());
        QVERIFY(o.cautaBaza("Bălan"));
        QVERIFY(o.canSave());
        o.click("fmSursa_manual");
        QCOMPARE(o.w<QLineEdit>("fmCautareBaza")->text(), QString());
        QVERIFY(!o.canSave());
        // The level chosen earlier still holds after the switch, so a valid CNP is all that is
        // needed to save.
        o.type("fmCnpManual", "6090512040021");
        QVERIFY(o.canSave());
        o.click("fmSursa_velatro");
        QCOMPARE(o.w<QLineEdit>("fmCnpManual")->text(), QString());
        QVERIFY(!o.canSave());
        QVERIFY(o.alege("Popescu"));
        o.click("fmSursa_manual");
        QCOMPARE(o.w<QLineEdit>("fmCautare")->text(), QString());
        QVERIFY(!o.canSave());
        // Back on the catalogue nothing is chosen, and the search starts over.
        o.click("fmSursa_velatro");
        QVERIFY(!o.canSave());
        QVERIFY(!o.shown("fmRezultate"));
    }

    // "niveluri" lists the levels of the expected inserts in the order they must be sent: the
    // student's own sheet first, the empty primary one second. Georgescu has no primary history
    // either, but at level lic no second sheet is created even with "tick" set.
    void catalogueSave_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QStringList>("niveluri");
        QTest::newRow("complete gim") << "Popescu" << true << QStringList{"gim"};
        QTest::newRow("no primary history, box ticked") << "Dumitrescu" << true << QStringList{"gim", "primar"};
        QTest::newRow("no primary history, box unticked") << "Dumitrescu" << false << QStringList{"gim"};
        QTest::newRow("lic, level taken from the hit") << "Georgescu" << true << QStringList{"lic"};
    }
    void catalogueSave()
    {
        QFETCH(QString, query);
        QFETCH(bool, tick);
        QFETCH(QStringList, niveluri);
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        QVERIFY(o.alege(query));
        // The box is ticked from the start, so one click unticks it. Rows with "tick" set leave it
        // alone, and for some of them it is not even shown.
        if (!tick)
            o.click("fmCreeazaPrimar");
        o.type("fmNrRegistru", "2841");
        o.click("fmTip_adeverinta");
        QVERIFY(o.save());
        QVERIFY(!o.d->isVisible());
        QCOMPARE(o.d->result(), int(QDialog::Accepted));
        const fake::Request *raw = o.f.server().last("fm_brute_data");
        QVERIFY(raw);
        // The CNP is taken from the request for the raw history, so the check below ties the two
        // requests together: the sheet must be written for the same student whose history was
        // read.
        const QString cnp = raw->queryValue("cnp");
        const QList<json::object> bodies = o.inserts();
        QCOMPARE(bodies.size(), niveluri.size());
        // The first body is what the processor makes of the raw history, member for member.
        const json::object &first = bodies.at(0);
        QCOMPARE(keys(first), (QStringList{"nivel", "master", "pag1", "discipline"}));
        QCOMPARE(jr::text(first, "nivel"), niveluri.at(0));
        const json::object &master = first.at("master").as_object();
        // The CNP travels as a number. Thirteen digits do not fit in 32 bits, hence the 64-bit
        // read.
        QCOMPARE(QString::number(master.at("cnp").as_int64()), cnp);
        QCOMPARE(master.at("nr_registru").as_int64(), 2841);
        QCOMPARE(jr::text(master, "data_registru"), QStringLiteral("2025-10-15"));
        QCOMPARE(jr::text(master, "adeve_matrico"), QStringLiteral("ADEVERINȚĂ DE STUDII"));
        QVERIFY(!first.at("pag1").as_array().empty());
        QVERIFY(!first.at("discipline").as_array().empty());
        if (niveluri.size() == 2) {
            const json::object &second = bodies.at(1);
            // The second sheet repeats the register number, date and document type of the first
            // but carries only the student's name besides; pag1 and discipline are present as
            // empty arrays. The whole text is compared, so an added member or a changed order
            // fails.
            QCOMPARE(ser(second), QStringLiteral(R"({"nivel":"primar","master":{"cnp":6090512040021,"nr_registru":2841,)"
                                                 R"("data_registru":"2025-10-15","adeve_matrico":"ADEVERINȚĂ DE STUDII",)"
                                                 R"("numele_prenumele":"Dumitrescu V. Ana-Maria"},"pag1":[],"discipline":[]})"));
        }
    }

    // Runs the processor directly on the fixture history and expects the dialog to send the same
    // three parts. This checks what the dialog passes in and sends on, not whether the processor's
    // own result is right. The fixture must stay equal to the history the sample platform serves
    // for Popescu.
    void catalogueBodyIsTheProcessorsDocument()
    {
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        QVERIFY(o.alege("Popescu"));
        // With the date cleared and the number never filled in, both reach the processor as absent
        // values, matching the two std::nullopt below, and must leave as JSON null, not as an
        // empty string or 0.
        o.w<DateField>("fmDataRegistru")->clearDate();
        QVERIFY(o.save());
        const QList<json::object> bodies = o.inserts();
        QCOMPARE(bodies.size(), 1);
        const json::object doc = FmBruteProcessor(FmFixtures::istoricGim(), NivelFM::gim, std::nullopt, std::nullopt,
                                                  QStringLiteral("FOAIE MATRICOLĂ"))
                                     .proceseaza();
        QCOMPARE(ser(bodies.at(0).at("master")), ser(doc.at("master")));
        QCOMPARE(ser(bodies.at(0).at("pag1")), ser(doc.at("pag1")));
        QCOMPARE(ser(bodies.at(0).at("discipline")), ser(doc.at("discipline")));
        QVERIFY(bodies.at(0).at("master").as_object().at("nr_registru").is_null());
        QVERIFY(bodies.at(0).at("master").as_object().at("data_registru").is_null());
    }

    void ownBaseSave_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("pag1");
        const QString unit = QStringLiteral("Liceul Teoretic „Vasile Alecsandri” Bacău");
        // Builds the expected four rows for a student whose class XII starts in autumn of year y.
        // For y = 2025, i = 0 gives IX in 2022-2023 and i = 3 gives XII in 2025-2026. The register
        // number has its first two parts the other way round from the search list, which shows
        // 3/412/27.
        auto licRows = [&](int y) {
            QStringList rows;
            const char *const c[] = {"IX", "X", "XI", "XII"};
            for (int i = 0; i < 4; ++i)
                rows << QStringLiteral(R"({"ordine":%1,"unitatea":"%2","matricol":"412/3/27","anul_forma":"a %3-a - ZI",)"
                                       R"("anul_scolar":"%4-%5","observatii":"Teoretică/ Real/ Matematică-Informatică"})")
                            .arg(i + 1)
                            .arg(unit, QLatin1String(c[i]))
                            .arg(y - 3 + i)
                            .arg(y - 2 + i);
            return QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']');
        };
        QTest::newRow("lic in October 2025") << QDateTime(QDate(2025, 10, 15), QTime(9, 0)) << "lic"
                                             << "Iordache" << licRows(2025);
        // The school year changes on 1 September, not on 1 January. March 2026 and 31 August 2026
        // still belong to 2025-2026 and give the same rows as October 2025; one day later all four
        // years move up by one.
        QTest::newRow("lic in March 2026") << QDateTime(QDate(2026, 3, 2), QTime(9, 0)) << "lic"
                                           << "Iordache" << licRows(2025);
        QTest::newRow("lic on 31 August 2026") << QDateTime(QDate(2026, 8, 31), QTime(9, 0)) << "lic"
                                               << "Iordache" << licRows(2025);
        QTest::newRow("lic on 1 September 2026") << QDateTime(QDate(2026, 9, 1), QTime(9, 0)) << "lic"
                                                 << "Iordache" << licRows(2026);
        // Without a register entry there is a single row that names the school and has dashes for
        // number, class and year, rather than an empty list.
        QTest::newRow("gim, no register entry")
            << QDateTime(QDate(2025, 10, 15), QTime(9, 0)) << "gim"
            << "Munteanu"
            << QStringLiteral(R"([{"ordine":1,"unitatea":"%1","matricol":"-","anul_forma":"-","anul_scolar":"-","observatii":""}])")
                   .arg(unit);
    }
    void ownBaseSave()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, nivel);
        QFETCH(QString, student);
        QFETCH(QString, pag1);
        Open o(NivelFM::gim, now);
        QVERIFY(o.ok);
        o.click("fmSursa_bazaProprie");
        // Here the chip comes before the search, unlike in the catalogue tests. The level in the
        // body is checked below, so picking a student from the own base must leave the user's
        // level as it is.
        o.click("fmNivel_" + nivel);
        QVERIFY(o.cautaBaza(student));
        QVERIFY(o.save());
        QCOMPARE(o.d->result(), int(QDialog::Accepted));
        const QList<json::object> bodies = o.inserts();
        QCOMPARE(bodies.size(), 1);
        const json::object &b = bodies.at(0);
        QCOMPARE(keys(b), (QStringList{"nivel", "master", "pag1", "discipline"}));
        QCOMPARE(jr::text(b, "nivel"), nivel);
        QCOMPARE(ser(b.at("pag1")), pag1);
        QCOMPARE(ser(b.at("discipline")), QStringLiteral("[]"));
        const json::object &m = b.at("master").as_object();
        // The own base knows personal data, so the master part carries parent, birth and
        // nationality in addition to the fields of the register.
        QCOMPARE(keys(m), (QStringList{"cnp", "nr_registru", "data_registru", "adeve_matrico", "numele_prenumele",
                                       "tata", "data_si_locul_nasterii", "nationalitatea"}));
        // Nobody touches the date field in this test, so its opening value, the day set on the
        // test clock, is what gets sent.
        QCOMPARE(jr::text(m, "data_registru"), now.date().toString("yyyy-MM-dd"));
        if (student == QLatin1String("Iordache")) {
            QCOMPARE(m.at("cnp").as_int64(), 5010203040053);
            QCOMPARE(jr::text(m, "numele_prenumele"), QStringLiteral("Iordache C. Bogdan Ștefan"));
            QCOMPARE(jr::text(m, "data_si_locul_nasterii"), QStringLiteral("03-02-2001, Bacău"));
            QCOMPARE(jr::text(m, "nationalitatea"), QStringLiteral("Română"));
        }
    }

    // Covers both forms of the register fields: left empty they are sent as null, to be completed
    // by hand, and filled in the number goes out as 2841 without quotes. The CNP is the only thing
    // known about the student, so no name member appears.
    void manualSave_data()
    {
        QTest::addColumn<QString>("nr");
        QTest::addColumn<bool>("clearDate");
        QTest::addColumn<QString>("master");
        QTest::newRow("register left empty, date cleared")
            << "" << true << R"({"cnp":6090512040021,"nr_registru":null,"data_registru":null,"adeve_matrico":"FOAIE MATRICOLĂ"})";
        QTest::newRow("with register") << "2841" << false
                                       << R"({"cnp":6090512040021,"nr_registru":2841,"data_registru":"2025-10-15","adeve_matrico":"FOAIE MATRICOLĂ"})";
    }
    void manualSave()
    {
        QFETCH(QString, nr);
        QFETCH(bool, clearDate);
        QFETCH(QString, master);
        Open o(NivelFM::combinat);
        QVERIFY(o.ok);
        o.click("fmSursa_manual");
        o.type("fmCnpManual", "6090512040021");
        o.type("fmNrRegistru", nr);
        if (clearDate) {
            // The clear button exists only while there is a date to clear; once pressed it hides
            // and the field says that the date will be written with a pen.
            QVERIFY(o.shown("dateFieldClear"));
            o.click("dateFieldClear");
            QVERIFY(!o.shown("dateFieldClear"));
            QCOMPARE(o.w<QLabel>("dateFieldValue")->text(), QStringLiteral("necompletat (se scrie cu pixul)"));
        }
        QVERIFY(o.save());
        const QList<json::object> bodies = o.inserts();
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(ser(bodies.at(0)), QStringLiteral(R"({"nivel":"combinat","master":%1,"pag1":[],"discipline":[]})").arg(master));
    }

    // The two rows fail at different steps: the first while reading the history, the second at the
    // insert itself. Both must give the status code followed by the server's own message.
    void httpErrorText_data()
    {
        QTest::addColumn<bool>("scripted"); // raw history refused with 500, else the sample's refused CNP
        QTest::addColumn<QString>("text");
        QTest::newRow("raw history") << true << "HTTP 500: Istoricul elevului nu poate fi citit.";
        QTest::newRow("insert of a refused CNP")
            << false << "HTTP 500: Foaia matricolă nu a putut fi salvată: CNP-ul este blocat în SIIIR.";
    }
    void httpErrorText()
    {
        QFETCH(bool, scripted);
        QFETCH(QString, text);
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        if (scripted) {
            o.f.server().on(kSec, "fm_brute_data",
                            fake::Reply::json(R"({"success": false, "message": "Istoricul elevului nu poate fi citit."})", 500));
            QVERIFY(o.alege("Popescu"));
        } else {
            o.click("fmSursa_manual");
            // This number has to pass the local check to reach the server at all. Its weighted sum
            // is 148, 148 mod 11 is 5, and 5 is its last digit, so the refusal comes from the
            // platform and not from the form.
            o.type("fmCnpManual", "6170101040035");
        }
        // True here because the error ended the attempt; the next line confirms that the dialog
        // stayed open.
        QVERIFY(o.save());
        QVERIFY(o.d->isVisible());
        QCOMPARE(o.label("fmEroare"), text);
        QVERIFY(o.shown("fmEroare"));
        // Inputs stay; the user may save again.
        QVERIFY(o.canSave());
        QVERIFY(o.w<QPushButton>("fmRenunta")->isEnabled());
    }

    void failedPrimaryIsRetriedAlone()
    {
        Open o(NivelFM::gim);
        QVERIFY(o.ok);
        // Three inserts are scripted in order: the gim sheet succeeds, the primary one fails, and
        // the retry of the primary one succeeds.
        o.f.server().onQueue(kSec, "fm_insert_brut",
                             {fake::Reply::ok(json::object{{"id", 1}}),
                              fake::Reply::json(R"({"success": false, "message": "Serverul este ocupat."})", 500),
                              fake::Reply::ok(json::object{{"id", 2}})});
        QVERIFY(o.alege("Dumitrescu"));
        QVERIFY(o.save());
        QVERIFY(o.d->isVisible());
        // From here on one sheet exists on the server although the dialog is still open. The
        // dialog has to remember this, both to avoid a second gim sheet and to report a change if
        // the user gives up.
        QVERIFY(o.d->documentCreat());
        QVERIFY(o.label("fmEroare").startsWith("HTTP 500: Serverul este ocupat."));
        QVERIFY(o.label("fmEroare").contains("lipsește foaia matricolă PRIMARĂ goală"));
        QCOMPARE(o.inserts().size(), 2);
        QVERIFY(o.save());
        QCOMPARE(o.d->result(), int(QDialog::Accepted));
        const QList<json::object> bodies = o.inserts();
        QCOMPARE(bodies.size(), 3);
        QStringList niveluri;
        for (const json::object &b : bodies)
            niveluri << jr::text(b, "nivel");
        // The gim sheet went once; the retry sent only the primary one.
        QCOMPARE(niveluri, (QStringList{"gim", "primar", "primar"}));
        // The history was read for the first attempt only; the retry does not need it, because the
        // empty primary sheet has no data from it.
        QCOMPARE(o.f.server().count("fm_brute_data"), 1);
    }

    // After a partial save the opener must return true even though the user cancels, since the gim
    // sheet was created and the caller's list is out of date.
    void cancelAfterAPartialSaveStillReloadsTheList()
    {
        Clock::setForTests({QDateTime(QDate(2025, 10, 15), QTime(10, 0)), std::nullopt});
        DebounceTimer::useManualClock(true);
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        f.server().onQueue(kSec, "fm_insert_brut",
                           {fake::Reply::ok(json::object{{"id", 1}}),
                            fake::Reply::json(R"({"success": false, "message": "Serverul este ocupat."})", 500)});
        bool result = true;
        bool sawError = false;
        // deschide() blocks in the dialog's own event loop, so the user's actions are queued first
        // and run once that loop is turning. Capturing locals by reference works because they
        // outlive the blocking call.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<AdaugaDocumentDialog *>(f.waitForDialog("adaugaDocumentDialog"));
            if (!d)
                return;
            d->findChild<QLineEdit *>("fmCautare")->setText("Dumitrescu");
            DebounceTimer::advance(350);
            QListView *v = d->findChild<QListView *>("fmRezultateLista");
            if (!TestWait::until([&] { return v->model()->rowCount() == 1; }))
                return;
            v->setCurrentIndex(v->model()->index(0, 0));
            GuiFixture::click(d->findChild<QPushButton *>("fmSalveaza"));
            // Cancel is pressed only after the error is visible, that is after the first insert
            // succeeded and the second failed. The flag proves outside the lambda that the cancel
            // came at that point.
            sawError = TestWait::until([&] { return !d->eroare().isEmpty(); });
            GuiFixture::click(d->findChild<QPushButton *>("fmRenunta"));
        });
        result = AdaugaDocumentDialog::deschide(f.ctx(), &f.window(), NivelFM::gim);
        QVERIFY(sawError);
        QVERIFY(result);
    }

    void modalOpenerAndKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("result");
        QTest::newRow("Enter saves") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << false;
    }
    // Checks in one run that Tab reaches every control and that the final key has the right
    // effect: Enter saves one sheet and gives true, Esc sends nothing and gives false.
    void modalOpenerAndKeyboard()
    {
        QFETCH(int, key);
        QFETCH(bool, result);
        Clock::setForTests({QDateTime(QDate(2025, 10, 15), QTime(10, 0)), std::nullopt});
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        QStringList reached;
        QTimer::singleShot(0, [&] {
            QWidget *d = f.waitForDialog("adaugaDocumentDialog");
            if (!d)
                return;
            // Tab from the first chip goes round every control of the manual form.
            d->findChild<QPushButton *>("fmSursa_manual")->click();
            // Keyboard focus exists only in the active window, and a window system may take a
            // while to activate one, so the request is repeated until it succeeds.
            if (!TestWait::until([&] {
                    d->activateWindow();
                    return QApplication::activeWindow() == d;
                }))
                return;
            // With a valid CNP every control is enabled, so Tab reaches each one.
            auto *cnp = d->findChild<QLineEdit *>("fmCnpManual");
            cnp->setFocus();
            QTest::keyClicks(cnp, "6090512040021");
            QWidget *first = d->findChild<QWidget *>("fmSursa_velatro");
            first->setFocus();
            QWidget *w = first;
            // Records each widget before moving on and stops when the focus is back at the start.
            // The limit of 30 is well above the fifteen names expected and keeps a focus chain
            // that never returns to the first chip from looping forever.
            for (int i = 0; i < 30; ++i) {
                reached << w->objectName();
                QTest::keyClick(w, Qt::Key_Tab);
                w = QApplication::focusWidget();
                if (!w || w == first)
                    break;
            }
            // Puts the focus back into the text field, so that the key is tried from where a user
            // types and not from whichever button the Tab round ended on.
            cnp->setFocus();
            QTest::keyClick(cnp, Qt::Key(key));
        });
        const bool r = AdaugaDocumentDialog::deschide(f.ctx(), &f.window(), NivelFM::primar);
        QCOMPARE(r, result);
        QCOMPARE(f.server().count("fm_insert_brut"), result ? 1 : 0);
        // Every name must have been reached, in no particular order. On failure the message gives
        // the missing name and the full list of those visited.
        for (const char *name : {"fmSursa_velatro", "fmSursa_bazaProprie", "fmSursa_manual", "fmCnpManual", "fmTip_foaie",
                                 "fmTip_adeverinta", "fmNivel_primar", "fmNivel_gim", "fmNivel_lic", "fmNivel_combinat",
                                 "fmNrRegistru", "fmDataRegistru", "dateFieldClear", "fmRenunta", "fmSalveaza"})
            QVERIFY2(reached.contains(QLatin1String(name)), qPrintable(QLatin1String(name) + u' ' + reached.join(u',')));
    }

    // Makes pictures for looking at, with few checks of its own, and is skipped unless the
    // variable names a folder. Each window size gets a fresh fixture and dialog, so nothing chosen
    // in one round shows in the next.
    void pictures()
    {
        if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            QSKIP("VELATRO_SHOTS_DIR not set");
        for (QSize size : {QSize(1280, 800), QSize(1366, 768), QSize(800, 600)}) {
            const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            Clock::setForTests({QDateTime(QDate(2025, 10, 15), QTime(10, 0)), std::nullopt});
            DebounceTimer::useManualClock(true);
            GuiFixture f;
            QVERIFY(f.start() && f.signInSecretar());
            f.window().resize(size);
            {
                auto d = std::make_unique<AdaugaDocumentDialog>(f.ctx(), NivelFM::gim, &f.window());
                d->show();
                QVERIFY(QTest::qWaitForWindowExposed(d.get()));
                d->findChild<QLineEdit *>("fmCautare")->setText("Ma");
                DebounceTimer::advance(350);
                QListView *v = d->findChild<QListView *>("fmRezultateLista");
                QVERIFY(TestWait::until([&] { return v->isVisibleTo(d.get()); }));
                v->setCurrentIndex(v->model()->index(0, 0));
                // Lets the layout and the repaint after the pick finish before the picture is
                // taken.
                QTest::qWait(50);
                f.shot("fm_adauga_catalog_" + tag, d.get());
                d->findChild<QPushButton *>("fmSursa_bazaProprie")->click();
                d->findChild<QLineEdit *>("fmCautareBaza")->setText("Io");
                QListView *b = d->findChild<QListView *>("fmRezultateBazaLista");
                QVERIFY(TestWait::until([&] { return b->isVisibleTo(d.get()) && b->model()->rowCount() > 0; }));
                b->setCurrentIndex(b->model()->index(0, 0));
                QTest::qWait(50);
                f.shot("fm_adauga_baza_" + tag, d.get());
                d->findChild<QPushButton *>("fmSursa_manual")->click();
                // A number with the wrong control digit, so that the picture shows the message
                // beside the field.
                d->findChild<QLineEdit *>("fmCnpManual")->setText("6090512040022");
                auto *scroll = d->findChild<QScrollArea *>("fmFormScroll");
                // Scrolls to the bottom, so that the last part of the form is in the picture even
                // at 800x600.
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                QTest::qWait(50);
                f.shot("fm_adauga_manual_" + tag, d.get());
            }
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file and not in a header, so the generated moc code has to be included after it.
QTEST_MAIN(TestFmAdaugaDocument)
#include "test_fm_adauga_document.moc"
