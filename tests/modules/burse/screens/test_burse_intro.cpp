// The data-entry tab, the award dialog, the holder dialog and the holder's
// record against the sample platform, signed in as the secretariat: the
// month panel with its bounds, questions and reply messages, a new year
// (through the header's reset), a selection that filters hide but that is
// counted and sent, days, manual values and deletions, the award dialog's
// messages in their order, a new holder added on the way, and a holder
// edited from the awarded list. VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/burse/burse_records.h"
#include "modules/burse/screens/burse_acorda_dialog.h"
#include "modules/burse/screens/burse_acordate_tab.h"
#include "modules/burse/screens/burse_date_personale_tab.h"
#include "modules/burse/screens/burse_elev_edit_dialog.h"
#include "modules/burse/screens/burse_introducere_tab.h"
#include "modules/burse/screens/burse_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTabBar>

namespace {

// Only the scripted replies need this path. The server's count() and last() look requests up by
// action name alone.
const QString kApi = QStringLiteral("/cataloage/api/velatro3/burse/burse_api.php");

// Qt emits activated only when a user picks an item, so setCurrentIndex alone would not act like a
// choice; the helper emits the signal itself. The argument is a row counted from 0: in the month
// box row 6 is July, sent as id_luna_anul 7.
void choose(QComboBox *c, int i)
{
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

QStringList keysOf(const fake::Request *r) { return r ? r->bodyKeys() : QStringList{QStringLiteral("<none>")}; }

// There is no null check here, so the caller has to establish first that the request exists, as
// keysOf does. as_int64 converts nothing: ids sent as text would not pass.
QList<qint64> idsOf(const fake::Request *r)
{
    QList<qint64> out;
    for (const json::value &v : r->bodyValue("ids")->as_array())
        out << v.as_int64();
    return out;
}

// The signed-in screen that nearly every test starts from, with the data-entry tab open and its
// month loaded. A constructor cannot report failure, so any step that times out leaves t null, and
// each test checks o.t before touching anything else. s and t only point at widgets found through
// the fixture; nothing here deletes them.
struct Open {
    GuiFixture f;
    BurseScreen *s = nullptr;
    IntroducereTab *t = nullptr;

    // December 2025: the sample's month is open with 15 working days.
    Open()
    {
        // The fake runner and the fixed clock are set before the fixture starts, so that the
        // start, the sign-in and the first loads already run under them.
        ProcessRunner::setInstance(std::make_shared<FakeProcessRunner>());
        Clock::setForTests({QDateTime(QDate(2025, 12, 10), QTime(9, 0)), std::nullopt});
        if (!f.start() || !f.signInSecretar())
            return;
        f.open(QStringLiteral("/burse"));
        if (!QTest::qWaitFor([&] { return (s = f.findType<BurseScreen>()) != nullptr; }))
            return;
        // Both halves are needed: loading can also be false before the first load has begun, and
        // the request count rules that moment out.
        if (!QTest::qWaitFor([&] { return !s->state().loading && f.server().count("lista") > 0; }))
            return;
        t = s->introducere();
        s->tapTab(3);
        // A list that is not empty proves the load has finished, where loadingIntro alone could
        // still be false from before it began. On a timeout t goes back to null, which is how the
        // tests learn of the failure.
        if (!QTest::qWaitFor([&] { return !s->state().loadingIntro && !s->state().intro.isEmpty(); }))
            t = nullptr;
    }
    // The runner is shared by the whole process, so it is taken out again for the next test. The
    // destructor's body runs before the members are destroyed, so f still exists at this point.
    ~Open() { ProcessRunner::setInstance(nullptr); }
    // Searches all levels below the screen by object name and type and gives null when nothing
    // matches. The default type is enough for visibility checks; a caller that reads text or
    // clicks must name the real class.
    template<typename T = QWidget>
    T *w(const QString &name) const
    {
        return s->findChild<T *>(name);
    }
    BurseState &st() { return s->state(); }
    // Waits until the tab reloaded after an action.
    bool reloaded(int listedBefore)
    {
        // The count must be read before the action. With 2 lists before it, the wait can end only
        // once a third was requested and both flags are down; without the count, the idle state
        // just before the request would already pass. qWaitFor gives false on a timeout.
        return QTest::qWaitFor([&] {
            return f.server().count("lista") > listedBefore && !st().loadingIntro && !st().busy;
        });
    }
    // Counts the list requests of the whole screen, not just this tab's: the constructor already
    // waits for one before it taps the data-entry tab. Compare differences, not absolute numbers.
    int listed() { return f.server().count(QStringLiteral("lista")); }
    void setZile(const QString &z) { w<QLineEdit>(QStringLiteral("introZile"))->setText(z); }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. Each test that needs the screen
// builds its own Open, so changes such as deletions or a new year do not reach the next test.
class TestBurseIntro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void loadsTheMonthOfTheTab()
    {
        Open o;
        QVERIFY(o.t);
        // The constructor returns only after the tab's own load, so the last list request is the
        // one made for the month shown.
        const fake::Request *r = o.f.server().last(QStringLiteral("lista"));
        QCOMPARE(r->queryValue(QStringLiteral("id_luna_anul")), QStringLiteral("12"));
        QCOMPARE(o.t->statusChip(), QStringLiteral("Lună deschisă · 15 zile"));
        QVERIFY(GuiFixture::isShown(o.w(QStringLiteral("introRecalc"))));
        QVERIFY(!GuiFixture::isShown(o.w(QStringLiteral("introDeschide"))));
        QCOMPARE(o.w<QLineEdit>(QStringLiteral("introZile"))->text(), QStringLiteral("15"));
        // The text is checked from both ends and the amount in between is left open, so only the
        // number of scholarships, the month and the selected count are fixed here.
        QVERIFY(o.t->summary().startsWith(QStringLiteral("7 burse în Decembrie 2025  •  Total: ")));
        QVERIFY(o.t->summary().endsWith(QStringLiteral(" lei  •  selectați: 0")));
        o.f.shot(QStringLiteral("intro_deschisa"));
        const int before = o.listed();
        choose(o.w<QComboBox>(QStringLiteral("introLuna")), 6); // Iulie, not opened
        QVERIFY(o.reloaded(before));
        QCOMPARE(o.f.server().last(QStringLiteral("lista"))->queryValue(QStringLiteral("id_luna_anul")), QStringLiteral("7"));
        QCOMPARE(o.t->statusChip(), QStringLiteral("Lună neînchisă"));
        QVERIFY(GuiFixture::isShown(o.w(QStringLiteral("introDeschide"))));
        // The day field follows the loaded month: 15 for open December, nothing for July, so the
        // days of one month are not carried over to another.
        QVERIFY(o.w<QLineEdit>(QStringLiteral("introZile"))->text().isEmpty());
        QVERIFY(GuiFixture::isShown(o.w(QStringLiteral("introNicioBursa"))));
        o.f.shot(QStringLiteral("intro_neinchisa"));
    }

    // Qt Test pairs this with openMonthBounds by the _data suffix and runs that test once for each
    // row. The days column stays empty in the refused rows because the test returns before reading
    // it.
    void openMonthBounds_data()
    {
        QTest::addColumn<QString>("zile");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("days"); // as the question and the chip name them
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("0") << "0" << false << "";
        QTest::newRow("32") << "32" << false << "";
        QTest::newRow("text") << "douăzeci" << false << "";
        // The three accepted rows cover the three Romanian forms: "1 zi", "19 zile" and, from 20
        // on, "de zile", as in "31 de zile". The last row also shows that blanks around the number
        // are dropped.
        QTest::newRow("1") << "1" << true << "1 zi";
        QTest::newRow("19") << "19" << true << "19 zile";
        QTest::newRow("31 with blanks") << " 31 " << true << "31 de zile";
    }
    void openMonthBounds()
    {
        QFETCH(QString, zile);
        QFETCH(bool, accepted);
        QFETCH(QString, days);
        Open o;
        QVERIFY(o.t);
        choose(o.w<QComboBox>(QStringLiteral("introLuna")), 6);
        // The count is read after the choice here, so subtracting one makes that half of the wait
        // true at once: with 2 lists, 2 > 1. The wait then rests on loadingIntro and busy alone.
        QVERIFY(o.reloaded(o.listed() - 1));
        o.setZile(zile);
        // The answer has to be in place before the call, because the question is asked and
        // answered inside it.
        Dialogs::setNextConfirm(false);
        o.t->_deschideLuna();
        if (!accepted) {
            QCOMPARE(o.s->lastMessage(), QStringLiteral("Introdu zilele lucrătoare (1..31)."));
            // Recalculation takes the same field and the same bounds but words its refusal
            // differently, so the same bad text is tried on both actions.
            o.t->_recalcLuna();
            QCOMPARE(o.s->lastMessage(), QStringLiteral("Zile invalide (1..31)."));
            return;
        }
        QCOMPARE(o.s->lastQuestion(), QStringLiteral("Deschizi luna Iulie 2025 cu %1 lucrătoare?\n\nSe vor copia automat bursierii din luna "
                                                     "precedentă (la maxim).")
                                          .arg(days));
        // Without this pause the count would be 0 even if a request had been sent by mistake,
        // since it might not have reached the server yet.
        QTest::qWait(50);
        QCOMPARE(o.f.server().count(QStringLiteral("luna_deschide")), 0); // "Nu"
        const int before = o.listed();
        Dialogs::setNextConfirm(true);
        o.t->_deschideLuna();
        QVERIFY(o.reloaded(before));
        const fake::Request *r = o.f.server().last(QStringLiteral("luna_deschide"));
        // QStringList compares element by element, so this fixes the order of the body's fields as
        // well as their names. The same holds for the other key lists below.
        QCOMPARE(keysOf(r), (QStringList{"action", "judet", "id_unitate", "id_judet", "id_anul", "id_luna_anul", "zile_lucratoare"}));
        // The days travel as a JSON number made from the trimmed text: " 31 " is sent as 31.
        QCOMPARE(r->bodyValue("zile_lucratoare")->as_int64(), zile.trimmed().toLongLong());
        // June had ten holders; they are copied into July.
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Lună deschisă. Bursieri copiați: 10."));
        QCOMPARE(o.st().intro.size(), 10);
        QCOMPARE(o.t->statusChip(), QStringLiteral("Lună deschisă · ") + days);
    }

    void septemberAndReplyMessages()
    {
        Open o;
        QVERIFY(o.t);
        // A plain assignment to the state starts no load, unlike a choice in the month box, so the
        // tab stays as it is and only the action that follows sees September.
        o.st().lunaIntro = 9;
        o.setZile(QStringLiteral("16"));
        // Two replies are queued for two calls. The first carries all the counts and gives the
        // long message with 5, 4 and 1; the second is an empty object, so the copied count falls
        // back to 0 and the sentence about promotion is left out.
        o.f.server().onQueue(
            kApi, QStringLiteral("luna_deschide"),
            {fake::Reply::ok(json::object{{"copiati", 5}, {"promovare", json::object{{"promovati", 4}, {"absolventi", 1}}}}),
             fake::Reply::ok(json::object{})});
        Dialogs::setNextConfirm(true);
        int before = o.listed();
        o.t->_deschideLuna();
        // The question is asked before any reply arrives, so this warning comes from the chosen
        // month and not from the promotion data in the first reply.
        QVERIFY(o.s->lastQuestion().endsWith(QStringLiteral("\n\n⚠️ Fiind septembrie, se va aplica PROMOVAREA (clasa+1, absolvenții ies).")));
        QVERIFY(o.reloaded(before));
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Lună deschisă. Bursieri copiați: 5. Promovați: 4, absolvenți ieșiți: 1."));
        Dialogs::setNextConfirm(true);
        before = o.listed();
        o.t->_deschideLuna();
        QVERIFY(o.reloaded(before));
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Lună deschisă. Bursieri copiați: 0."));
        o.f.server().on(kApi, QStringLiteral("luna_deschide"), fake::Reply::refused(QStringLiteral("Luna este deja deschisă.")));
        Dialogs::setNextConfirm(true);
        o.t->_deschideLuna();
        // After the refusal the test waits only for busy to fall and does not expect a new list.
        QVERIFY(QTest::qWaitFor([&] { return !o.st().busy; }));
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Eroare deschidere lună: Luna este deja deschisă."));
    }

    void recalcSparesManualValues()
    {
        Open o;
        QVERIFY(o.t);
        // One record set by hand first.
        o.st().selIntro = {Burse::recordId(o.st().intro.first())};
        o.t->refresh();
        Dialogs::setNextText(QStringLiteral("99,9"));
        int before = o.listed();
        o.t->_bulkValoare();
        QVERIFY(o.reloaded(before));
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Valoare manuală setată."));
        o.setZile(QStringLiteral("20"));
        Dialogs::setNextConfirm(true);
        before = o.listed();
        o.t->_recalcLuna();
        QCOMPARE(o.s->lastQuestion(), QStringLiteral("Corectezi zilele lucrătoare la 20 pentru Decembrie 2025 și recalculezi "
                                                     "valorile?\n\n(Bursele cu valoare manuală NU se modifică.)"));
        QVERIFY(o.reloaded(before));
        QCOMPARE(keysOf(o.f.server().last(QStringLiteral("luna_recalc"))),
                 (QStringList{"action", "judet", "id_unitate", "id_judet", "id_anul", "id_luna_anul", "zile_lucratoare"}));
        // Six of the seven scholarships are recalculated, since the first one was given a manual
        // value above. The old number, 15, is what December had when it was loaded.
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Zile: 15 → 20. Recalculate: 6."));
        QCOMPARE(o.t->statusChip(), QStringLiteral("Lună deschisă · 20 de zile"));
        // This reference points into the loaded list, so it is taken only after the reload. One
        // taken before would refer to a list that the load has replaced.
        const json::object &manual = o.st().intro.first();
        QCOMPARE(jr::text(manual, "valid_corectie_manuala"), QStringLiteral("1"));
        QCOMPARE(Burse::amount(manual, "valoare"), 99.9);
        // The comma typed in "99,9" ends up as the number 99.9. The cell shows it with two
        // decimals and marks the manual value with "(m)".
        QCOMPARE(o.t->model()->index(0, 6).data().toString(), QStringLiteral("99.90  (m)"));
    }

    void hiddenSelectionIsCountedAndSent()
    {
        Open o;
        QVERIFY(o.t);
        o.w<QPushButton>(QStringLiteral("introSelectTot"))->click();
        QCOMPARE(o.st().selIntro.size(), 7);
        QCOMPARE(o.t->headingState(), Qt::Checked);
        QCOMPARE(o.w<QPushButton>(QStringLiteral("introBulkZile"))->text(), QStringLiteral("Zile (7)"));
        // Only the merit scholarships shown; the others stay selected.
        QComboBox *tip = o.w<QComboBox>(QStringLiteral("introTip"));
        // The filter narrows what is shown from 7 rows to 3, while the selection keeps all 7 ids.
        // The later counts follow from this: 3 shown and 4 hidden.
        choose(tip, tip->findText(QStringLiteral("Bursă de merit")));
        QCOMPARE(o.t->shown().size(), 3);
        QCOMPARE(o.st().selIntro.size(), 7);
        QVERIFY(o.t->summary().endsWith(QStringLiteral("selectați: 7")));
        // One shown row unticked: the heading shows a partial selection.
        o.t->model()->setData(o.t->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(o.t->headingState(), Qt::PartiallyChecked);
        QCOMPARE(o.w<QPushButton>(QStringLiteral("introBulkSterge"))->text(), QStringLiteral("Șterge (6)"));
        o.f.shot(QStringLiteral("intro_selectie"));
        o.t->toggleHeading(); // not all shown: all shown on
        QCOMPARE(o.st().selIntro.size(), 7);
        o.t->toggleHeading(); // all shown on: the shown go, the hidden stay
        QCOMPARE(o.st().selIntro.size(), 4);
        QCOMPARE(o.t->headingState(), Qt::Unchecked);
        // A copy is kept because the selection is emptied by the reload after the action. It holds
        // the 4 hidden ids, so the request below can match only if rows that are not on screen are
        // sent too.
        const QSet<qint64> expected = o.st().selIntro;

        Dialogs::setNextText(QStringLiteral("x"));
        o.t->_bulkSetZile();
        Dialogs::setNextText(QStringLiteral("0"));
        o.t->_bulkSetZile();
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Zile invalide (1..31)."));
        // One check covers both attempts above: neither "x" nor "0" may lead to a request.
        QCOMPARE(o.f.server().count(QStringLiteral("burse_set_zile")), 0);
        Dialogs::setNextText(QStringLiteral(" 10 "));
        const int before = o.listed();
        o.t->_bulkSetZile();
        QVERIFY(o.reloaded(before));
        const fake::Request *r = o.f.server().last(QStringLiteral("burse_set_zile"));
        QCOMPARE(keysOf(r), (QStringList{"action", "judet", "id_unitate", "id_judet", "ids", "zile"}));
        QList<qint64> sent = idsOf(r);
        // A QSet has no defined order, so the ids sent are compared as a set and not in sequence.
        QCOMPARE(QSet<qint64>(sent.begin(), sent.end()), expected);
        QCOMPARE(r->bodyValue("zile")->as_int64(), 10);
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Zile actualizate + valoare recalculată."));
        QVERIFY(o.st().selIntro.isEmpty()); // every load clears it
        QVERIFY(!GuiFixture::isShown(o.w(QStringLiteral("introBulkZile"))));
        // The state holds the item's data, the id of the scholarship type, and not its row in the
        // box. It has to match the current item after the reload, or the filter shown and the one
        // applied would differ.
        QCOMPARE(o.st().tipIntro, tip->itemData(tip->currentIndex()).toLongLong()); // the filter stays
    }

    // Three outcomes are covered: a value that is sent, a value refused with a message, and a
    // blank entry that ends quietly with neither. Zero is a valid value here, although 0 is
    // refused as a number of days.
    void valueTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // "" = nothing sent
        QTest::addColumn<QString>("message");
        QTest::newRow("comma") << "12,5"
                               << "12.5"
                               << "Valoare manuală setată.";
        QTest::newRow("zero") << "0"
                              << "0"
                              << "Valoare manuală setată.";
        QTest::newRow("negative") << "-1"
                                  << ""
                                  << "Valoare invalidă.";
        QTest::newRow("text") << "abc"
                              << ""
                              << "Valoare invalidă.";
        QTest::newRow("empty") << "  "
                               << ""
                               << "";
    }
    void valueTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, message);
        Open o;
        QVERIFY(o.t);
        o.t->selectAllShown();
        // The number of messages is kept so that a new one can be told from an old one. In the
        // blank row none may be added, and comparing lastMessage() directly could pick up an
        // earlier text.
        const int messages = int(o.s->messages().size());
        Dialogs::setNextText(typed);
        const int before = o.listed();
        o.t->_bulkValoare();
        if (sent.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(o.f.server().count(QStringLiteral("burse_set_valoare")), 0);
            QCOMPARE(o.s->messages().size() > messages ? o.s->lastMessage() : QString(), message);
            // An entry that sends nothing leaves all 7 selected, so the user can try again without
            // ticking the rows anew.
            QCOMPARE(o.st().selIntro.size(), 7);
            return;
        }
        QVERIFY(o.reloaded(before));
        const fake::Request *r = o.f.server().last(QStringLiteral("burse_set_valoare"));
        QCOMPARE(keysOf(r), (QStringList{"action", "judet", "id_unitate", "id_judet", "ids", "valoare"}));
        // to_number accepts integers and fractions alike, so "0" and "12.5" pass through the same
        // check whichever kind of number was written.
        QCOMPARE(r->bodyValue("valoare")->to_number<double>(), sent.toDouble());
        QCOMPARE(o.s->lastMessage(), message);
    }

    void deleteAfterQuestion()
    {
        Open o;
        QVERIFY(o.t);
        o.st().selIntro = {Burse::recordId(o.st().intro.at(0)), Burse::recordId(o.st().intro.at(1))};
        o.t->refresh();
        Dialogs::setNextConfirm(false);
        o.t->_bulkSterge();
        QCOMPARE(o.s->lastQuestion(), QStringLiteral("Ștergi 2 burse din luna Decembrie? Acțiunea nu poate fi anulată."));
        // Answering no keeps the selection, which the next attempt relies on.
        QCOMPARE(o.st().selIntro.size(), 2);
        o.f.server().onQueue(kApi, QStringLiteral("burse_sterge"), {fake::Reply::refused(QStringLiteral("Blocat."))});
        Dialogs::setNextConfirm(true);
        o.t->_bulkSterge();
        QVERIFY(QTest::qWaitFor([&] { return o.s->lastMessage() == QStringLiteral("Eroare: Blocat."); }));
        QCOMPARE(o.st().selIntro.size(), 2); // a failed action keeps the selection
        // Dropping the script lets the sample platform answer again, so this deletion really takes
        // two records: 7 become 5.
        o.f.server().clearScript();
        Dialogs::setNextConfirm(true);
        const int before = o.listed();
        o.t->_bulkSterge();
        QVERIFY(o.reloaded(before));
        QCOMPARE(keysOf(o.f.server().last(QStringLiteral("burse_sterge"))),
                 (QStringList{"action", "judet", "id_unitate", "id_judet", "ids"}));
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Șters."));
        QCOMPARE(o.st().intro.size(), 5);
        o.st().selIntro.clear();
        // With nothing selected the action stops at its message before asking anything, so no
        // answer is prepared for it.
        o.t->_bulkSterge();
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Selectează cel puțin un elev."));
    }

    void addYearGoesThroughTheReset()
    {
        Open o;
        QVERIFY(o.t);
        // The holders are loaded first so that the reset has something to clear. Otherwise the
        // later check that elevi is empty and eleviIncarcati is false would hold without any
        // reset.
        o.s->tapTab(2);
        QVERIFY(QTest::qWaitFor([&] { return o.st().eleviIncarcati; }));
        o.s->tapTab(3);
        for (const char *bad : {"2017", "2101"}) {
            Dialogs::setNextText(QString::fromLatin1(bad));
            o.t->_adaugaAn();
            QCOMPARE(o.s->lastMessage(), QStringLiteral("An invalid."));
        }
        Dialogs::setNextText(QStringLiteral("abc"));
        o.t->_adaugaAn();
        // Covers all three refused entries, 2017, 2101 and "abc": none of them may reach the
        // server.
        QCOMPARE(o.f.server().count(QStringLiteral("an_add")), 0);
        Dialogs::setNextText(QStringLiteral(" 2026 "));
        const int before = o.listed();
        o.t->_adaugaAn();
        // The reset reloads both the awarded list and the data-entry list, so two more requests
        // are awaited and both loading flags must be down. Waiting for one would let the checks
        // run halfway through.
        QVERIFY(QTest::qWaitFor([&] { return o.listed() >= before + 2 && !o.st().loadingIntro && !o.st().loadingBurse; }));
        QCOMPARE(keysOf(o.f.server().last(QStringLiteral("an_add"))),
                 (QStringList{"action", "judet", "id_unitate", "id_judet", "id_anul"}));
        QCOMPARE(o.st().idAnul, std::optional<qint64>(2026));
        QCOMPARE(jr::toInt(o.st().ani.first(), "id_anul"), 2026);
        QCOMPARE(o.w<QComboBox>(QStringLiteral("burseAn"))->currentText(), QStringLiteral("2026"));
        // The other tabs hold nothing of 2025 any more.
        QVERIFY(o.st().burse.isEmpty() && o.st().elevi.isEmpty() && !o.st().eleviIncarcati);
        // The whole message list is searched because other messages may follow this one while the
        // screen resets.
        QVERIFY(o.s->messages().contains(QStringLiteral("An adăugat. Acum deschide o lună.")));
        QCOMPARE(o.t->statusChip(), QStringLiteral("Lună neînchisă"));
        // A year already listed is chosen without a second entry.
        Dialogs::setNextText(QStringLiteral("2025"));
        o.t->_adaugaAn();
        QVERIFY(QTest::qWaitFor([&] { return o.st().idAnul == 2025 && !o.st().busy; }));
        QCOMPARE(o.st().ani.size(), 3);
    }

    void awardDialogMessagesInOrder()
    {
        Open o;
        QVERIFY(o.t);
        o.w<QPushButton>(QStringLiteral("introAdaugaBursier"))->click();
        // The dialog is found by object name, and the cast gives null if it is of another class,
        // so one check covers both its presence and its type.
        auto *d = qobject_cast<AcordaDialog *>(o.f.waitForDialog(QStringLiteral("burseAcorda")));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Acordă bursă — Decembrie 2025"));
        o.f.shot(QStringLiteral("acorda_gol"), d);
        auto *cnp = d->findChild<QLineEdit *>(QStringLiteral("acordaCnp"));
        cnp->setText(QStringLiteral("5090315040010"));
        // A typed CNP is not enough: the award needs a finished search. This is checked before the
        // scholarship type, which is also missing at this point but is reported only further down,
        // once a holder is known.
        d->_acorda();
        QCOMPARE(d->eroare(), QStringLiteral("Caută întâi elevul."));
        cnp->setText(QStringLiteral("   "));
        d->_cauta();
        QCOMPARE(d->eroare(), QStringLiteral("Introdu CNP-ul."));
        // A field of blanks counts as empty, and the dialog stops before sending a search.
        QCOMPARE(o.f.server().count(QStringLiteral("bursier_cauta")), 0);
        cnp->setText(QStringLiteral("6000000000000"));
        d->_cauta();
        QVERIFY(QTest::qWaitFor([&] { return !d->busy(); }));
        QCOMPARE(d->eroare(), QStringLiteral("Bursier negăsit — apasă „Adaugă bursier nou\"."));
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("acordaNou"))->isVisible());
        cnp->setText(QStringLiteral(" 5090315040010 "));
        d->_cauta();
        QVERIFY(QTest::qWaitFor([&] { return !d->busy(); }));
        const fake::Request *q = o.f.server().last(QStringLiteral("bursier_cauta"));
        QCOMPARE(q->queryKeys(), (QStringList{"action", "judet", "cnp"}));
        QCOMPARE(q->queryValue(QStringLiteral("cnp")), QStringLiteral("5090315040010"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("acordaGasit"))->text(), QStringLiteral("✓ Popa I. Andrei"));
        // The button for a new holder was visible after the failed match just before, so this
        // shows that a successful search hides it again.
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("acordaNou"))->isVisible());
        // A failed search keeps the holder found before.
        o.f.server().onQueue(kApi, QStringLiteral("bursier_cauta"),
                             {fake::Reply::refused(QStringLiteral("Căutare indisponibilă."))});
        d->_cauta();
        QVERIFY(QTest::qWaitFor([&] { return !d->busy(); }));
        QCOMPARE(d->eroare(), QStringLiteral("Căutare indisponibilă."));
        QVERIFY(d->gasit());
        // Because the holder is still held after the refused search, the award gets past its first
        // check and reports the missing type.
        d->_acorda();
        QCOMPARE(d->eroare(), QStringLiteral("Alege tipul de bursă."));
        auto *tip = d->findChild<QComboBox *>(QStringLiteral("acordaTip"));
        tip->setCurrentIndex(tip->findText(QStringLiteral("Bursă de studiu")));
        d->findChild<QLineEdit *>(QStringLiteral("acordaClasa"))->setText(QStringLiteral(" 10 "));
        d->findChild<QLineEdit *>(QStringLiteral("acordaLitera"))->setText(QStringLiteral(" A "));
        o.f.shot(QStringLiteral("acorda_gasit"), d);
        const int before = o.listed();
        d->_acorda();
        // A successful award reloads the tab behind the dialog, and the list grows from 7 to 8.
        QVERIFY(o.reloaded(before));
        const fake::Request *a = o.f.server().last(QStringLiteral("acorda"));
        QCOMPARE(keysOf(a), (QStringList{"action", "judet", "id_unitate", "id_judet", "id_anul", "id_luna_anul",
                                         "id_elev_bursier", "id_tip_bursa", "clasa", "litera", "numar_zile"}));
        QCOMPARE(a->bodyText("clasa"), QStringLiteral("10"));
        QCOMPARE(a->bodyText("litera"), QStringLiteral("A"));
        // The number of days was left blank. The key is still sent, as the list above shows, but
        // with an empty text and not a number.
        QCOMPARE(a->bodyText("numar_zile"), QString());
        QCOMPARE(a->bodyValue("id_luna_anul")->as_int64(), 12);
        QCOMPARE(o.st().intro.size(), 8);
        QVERIFY(!o.f.find(QStringLiteral("burseAcorda")));
    }

    void awardRefusedStaysOpen()
    {
        Open o;
        QVERIFY(o.t);
        o.t->_adaugaBursa();
        auto *d = qobject_cast<AcordaDialog *>(o.f.waitForDialog(QStringLiteral("burseAcorda")));
        QVERIFY(d);
        d->findChild<QLineEdit *>(QStringLiteral("acordaCnp"))->setText(QStringLiteral("5090315040010"));
        d->_cauta();
        // Both conditions matter: the award below needs the holder found, and the dialog must no
        // longer be busy with the search.
        QVERIFY(QTest::qWaitFor([&] { return d->gasit().has_value() && !d->busy(); }));
        auto *tip = d->findChild<QComboBox *>(QStringLiteral("acordaTip"));
        tip->setCurrentIndex(tip->findText(QStringLiteral("Bursă de ajutor social"))); // December has it already
        const int before = o.listed();
        d->_acorda();
        // busy() can be false before the request has even begun, so the wait also asks for the
        // error text to appear.
        QVERIFY(QTest::qWaitFor([&] { return !d->busy() && !d->eroare().isEmpty(); }));
        QCOMPARE(d->eroare(), QStringLiteral("Elevul are deja această bursă în luna aleasă."));
        QVERIFY(d->isVisible());
        d->findChild<QPushButton *>(QStringLiteral("acordaInchide"))->click();
        // Gives a reload started by mistake time to show up in the count before it is compared.
        QTest::qWait(100);
        QCOMPARE(o.listed(), before); // "Închide" reloads nothing
    }

    void newHolderOnTheWay()
    {
        Open o;
        QVERIFY(o.t);
        o.t->_adaugaBursa();
        auto *d = qobject_cast<AcordaDialog *>(o.f.waitForDialog(QStringLiteral("burseAcorda")));
        QVERIFY(d);
        d->findChild<QLineEdit *>(QStringLiteral("acordaCnp"))->setText(QStringLiteral("5100101040019"));
        d->_cauta();
        QVERIFY(QTest::qWaitFor([&] { return !d->busy(); }));
        d->_adaugaNou();
        auto *e = qobject_cast<ElevEditDialog *>(o.f.waitForDialog(QStringLiteral("burseElevEdit")));
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Adaugă bursier nou"));
        QCOMPARE(e->findChild<QLineEdit *>(QStringLiteral("eeCnp"))->text(), QStringLiteral("5100101040019"));
        e->findChild<QLineEdit *>(QStringLiteral("eeNumele"))->setText(QStringLiteral(" Vlad "));
        e->findChild<QLineEdit *>(QStringLiteral("eePre1"))->setText(QStringLiteral("Ion"));
        // Two faults are entered together, a CNP with a wrong control digit and a malformed
        // account, to show which of them is reported first.
        e->findChild<QLineEdit *>(QStringLiteral("eeCnp"))->setText(QStringLiteral("5100101040018"));
        e->findChild<QLineEdit *>(QStringLiteral("eeCont"))->setText(QStringLiteral("RO49 AAAA"));
        o.f.shot(QStringLiteral("elev_edit_nou"), e);
        e->_save();
        QCOMPARE(e->eroare(), Burse::ibanMessage); // the IBAN before the CNP
        // A full account number in small letters passes the IBAN check, so the next save gets as
        // far as the CNP.
        e->findChild<QLineEdit *>(QStringLiteral("eeCont"))->setText(QStringLiteral("ro49aaaa1b31007593840009"));
        e->_save();
        QVERIFY(e->eroare().startsWith(QStringLiteral("CNP elev: Cifră de control CNP invalidă")));
        auto *fara = e->findChild<QCheckBox *>(QStringLiteral("eeFaraCnp"));
        // With this box ticked the same CNP no longer blocks the save, and the box for checking
        // the CNP is disabled.
        fara->setChecked(true);
        QVERIFY(!e->findChild<QCheckBox *>(QStringLiteral("eeVerificaElev"))->isEnabled());
        QCOMPARE(o.f.server().count(QStringLiteral("bursier_add")), 0);
        // The expected values are read before the save, while the dialog is still open. The form
        // may be gone once it has been accepted.
        const json::object expected = Burse::holderValues(e->form());
        const int searches = o.f.server().count(QStringLiteral("bursier_cauta"));
        e->_save();
        // Saving the new holder makes the award dialog search again by itself, so exactly one more
        // search must arrive and finish.
        QVERIFY(QTest::qWaitFor([&] {
            return o.f.server().count(QStringLiteral("bursier_cauta")) == searches + 1 && !d->busy();
        }));
        const fake::Request *add = o.f.server().last(QStringLiteral("bursier_add"));
        // Exactly the dialog's map, in its order, after what the service adds.
        QStringList keys;
        for (const auto &kv : expected) {
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
            QCOMPARE(*add->bodyValue(std::string(kv.key()).c_str()), kv.value());
        }
        // The two fields at the front are the ones the service adds; the rest must be the form's
        // fields in the same sequence.
        QCOMPARE(add->bodyKeys(), QStringList({QStringLiteral("action"), QStringLiteral("judet")}) + keys);
        QCOMPARE(add->bodyValue("fara_cnp")->as_int64(), 1);
        // The new search reads the award dialog's own CNP field.
        QCOMPARE(o.f.server().last(QStringLiteral("bursier_cauta"))->queryValue(QStringLiteral("cnp")),
                 QStringLiteral("5100101040019"));
        // The holder was saved with a CNP changed in the second dialog, while the search repeats
        // the one typed in the first, so nothing is found.
        QCOMPARE(d->eroare(), QStringLiteral("Bursier negăsit — apasă „Adaugă bursier nou\"."));
        d->reject();
    }

    void editHolderFromTheAwardedList()
    {
        Open o;
        QVERIFY(o.t);
        o.s->tapTab(2);
        // The holders are loaded before the edit so that their reload after the save can be
        // counted as well.
        QVERIFY(QTest::qWaitFor([&] { return o.st().eleviIncarcati; }));
        o.s->tapTab(0);
        QListView *list = o.s->acordate()->list();
        Q_EMIT list->doubleClicked(list->model()->index(6, 0)); // Stan Mihai: a bank that is not listed
        QVERIFY(o.f.waitForDialog(QStringLiteral("burseFisaElev")));
        QDialog *fisa = o.s->datePersonale()->recordDialog();
        QVERIFY(fisa->findChild<QLabel *>(QStringLiteral("fisaTotal")));
        fisa->findChild<QPushButton *>(QStringLiteral("fisaEditeaza"))->click();
        auto *e = qobject_cast<ElevEditDialog *>(o.f.waitForDialog(QStringLiteral("burseElevEdit")));
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), QStringLiteral("Editează date personale"));
        e->findChild<QLineEdit *>(QStringLiteral("eeTitular"))->setText(QStringLiteral("  Stan Petru  "));
        o.f.server().onQueue(kApi, QStringLiteral("elev_update"), {fake::Reply::refused(QStringLiteral("Date blocate."))});
        e->_save();
        // The refusal appears inside the dialog, which stays open with the typed values, so the
        // second save below needs no new input.
        QVERIFY(QTest::qWaitFor([&] { return !e->saving(); }));
        QCOMPARE(e->eroare(), QStringLiteral("Date blocate."));
        QVERIFY(e->isVisible());
        o.f.server().clearScript();
        // Both counts are taken before the save because a saved holder must refresh the awarded
        // list and the list of holders alike.
        const int listed = o.listed(), loaded = o.f.server().count(QStringLiteral("elevi_bursieri"));
        e->_save();
        QVERIFY(QTest::qWaitFor([&] { return o.s->lastMessage() == QStringLiteral("Date salvate."); }));
        const fake::Request *u = o.f.server().last(QStringLiteral("elev_update"));
        QCOMPARE(keysOf(u), (QStringList{"action", "judet", "id_unitate", "id_judet", "id_elev_bursier", "numele",
                                         "initiala", "prenumele1", "prenumele2", "prenumele3", "cnp", "cont_bancar",
                                         "banca", "cnp_titular", "nume_prenume_titular", "fara_cnp"}));
        QCOMPARE(u->bodyValue("id_elev_bursier")->as_int64(), 7);
        QCOMPARE(u->bodyValue("banca")->as_int64(), 9); // kept, though not offered
        QCOMPARE(u->bodyText("nume_prenume_titular"), QStringLiteral("Stan Petru"));
        QVERIFY(QTest::qWaitFor([&] {
            return o.listed() > listed && o.f.server().count(QStringLiteral("elevi_bursieri")) > loaded;
        }));
    }

    // The record dialog is built directly from hand-made data, so this test needs the fixture's
    // window but no sign-in and no screen.
    void recordFallbacks()
    {
        GuiFixture f;
        QVERIFY(f.start());
        const json::object none = jr::parse(R"({"nume_complet":"  ","numele":""})")->as_object();
        // d is declared after f, so the dialog is destroyed before the window it was given.
        std::unique_ptr<QDialog> d(DatePersonaleTab::dialogElev(&f.window(), none, json::array(), 0, 2025));
        QCOMPARE(d->windowTitle(), QStringLiteral("Bursier"));
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("fisaNicioBursa")));
        QVERIFY(!d->findChild<QLabel *>(QStringLiteral("fisaTotal")));
        const json::object some = jr::parse(R"({"numele":"Popa","prenumele1":"Ana","fara_cnp":"1"})")->as_object();
        const json::value burse =
            *jr::parse(R"([{"tip_bursa":"Merit","valoare":"abc","valid_corectie_manuala":"1"},{"id_luna_anul":3,"numar_zile":20,"valoare":150}])");
        // The new dialog is built before reset() deletes the old one. The lookups below go through
        // d, so they see only the new one.
        d.reset(DatePersonaleTab::dialogElev(&f.window(), some, burse.as_array(), 150, 2025));
        QCOMPARE(d->windowTitle(), QStringLiteral("Popa Ana"));
        // The first entry has no month, no days and an unreadable value, which give "0", "- zile"
        // and "0.00 lei". The second has no type, which gives "—", while month 3 becomes "Martie"
        // and 20 days take the "de" form.
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("fisaBursa0"))->text(), QStringLiteral("0  •  Merit  •  - zile  (manual)"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("fisaValoare0"))->text(), QStringLiteral("0.00 lei"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("fisaBursa1"))->text(), QStringLiteral("Martie  •  —  •  20 de zile"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("fisaTotal"))->text(), QStringLiteral("150.00 lei"));
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("fisaAnTitlu"))->text(), QStringLiteral("Burse în anul 2025"));
    }

    void editWithoutIdSaysSo()
    {
        Open o;
        QVERIFY(o.t);
        o.s->datePersonale()->editElev(json::object{{"numele", "Fără id"}});
        QCOMPARE(o.s->lastMessage(), QStringLiteral("Nu pot identifica elevul."));
        // Looks at once and does not wait, since the refusal is already reported when the call
        // returns and no dialog may have been opened.
        QVERIFY(!o.f.find(QStringLiteral("burseElevEdit")));
    }

    void keyboardPass()
    {
        Open o;
        QVERIFY(o.t);
        // Enter on the focused tab bar opens (and loads) the holders.
        QTabBar *bar = o.s->tabBar();
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Left);
        // The left arrow moves from tab 3 to tab 2; the holders are awaited only after Return has
        // been pressed on it.
        QCOMPARE(bar->currentIndex(), 2);
        QTest::keyClick(bar, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return o.st().eleviIncarcati; }));
        // Tab reaches the holders' filters; Enter in the table opens the record; Esc closes it.
        auto *table = o.s->datePersonale()->table();
        table->setFocus();
        // Return acts on the table's current cell, so a row has to be made current first.
        table->setCurrentIndex(table->model()->index(0, 1));
        QTest::keyClick(table, Qt::Key_Return);
        QWidget *fisa = o.f.waitForDialog(QStringLiteral("burseFisaElev"));
        QVERIFY(fisa);
        QTest::keyClick(fisa, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !o.f.find(QStringLiteral("burseFisaElev")); }));
        // In the holder dialog Enter saves (the default button), Esc cancels.
        o.s->datePersonale()->editElev(o.st().elevi.first());
        auto *e = qobject_cast<ElevEditDialog *>(o.f.waitForDialog(QStringLiteral("burseElevEdit")));
        QVERIFY(e);
        // In a QDialog, Enter presses the default button, so this property stands for saving by
        // keyboard.
        QVERIFY(e->findChild<QPushButton *>(QStringLiteral("eeSalveaza"))->isDefault());
        QTest::keyClick(e, Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !o.f.find(QStringLiteral("burseElevEdit")); }));
        // Shows that Esc closed the holder dialog without sending its values.
        QCOMPARE(o.f.server().count(QStringLiteral("elev_update")), 0);
    }
};

// Creates the application object and runs the tests. The .moc include after it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestBurseIntro)
#include "test_burse_intro.moc"
