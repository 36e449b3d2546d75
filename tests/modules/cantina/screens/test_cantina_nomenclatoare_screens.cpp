// The canteen's products, supplier settings and payers against the sample
// platform, signed in as the canteen account, driven as a user would: the
// product rows and the locked one, the product dialog's save map and its
// refusals, the delete and a refused one; the settings load order, a failed
// load that keeps saving away (with its retry), the Treasury note, the IBAN
// gate, the eight keys with the cleaned IBAN, the bank choice, the series
// dialog and its number rule; the payers list (no q or tip when empty, the
// 350 ms search sent untrimmed, the type filter at once, the delete), the
// form (the type switch keeping texts, the checks, the save map, the links
// loading first and a failed load keeping "Salvează" off), the student
// search from two characters and the duplicate. VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "net_wait.h"
#include "settle_wait.h"
#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "cantina_test_support.h"
#include "gui_fixture.h"
#include "modules/cantina/cantina_clienti_model.h"
#include "modules/cantina/cantina_nomenclatoare.h"
#include "modules/cantina/screens/cantina_client_form_screen.h"
#include "modules/cantina/screens/cantina_clienti_screen.h"
#include "modules/cantina/screens/cantina_elev_picker.h"
#include "modules/cantina/screens/cantina_produse_screen.h"
#include "modules/cantina/screens/cantina_setari_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/search_sheet.h"
#include "ui/widgets/toggle_switch.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <memory>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the canteen screens through a real window and checks both what is shown and the exact
// request bodies that reach the fake server. Each test builds its own GuiFixture, signs in, opens
// a screen with an open helper that waits for its load, acts on named widgets and then compares.
// Replies are scripted per action under this one endpoint; actions with no script are answered
// from the sample platform. A script must be set before the step that triggers its request.
const QString kEp = SamplePlatform::secretariat;

using cantina_test::bar;
using cantina_test::open;
using cantina_test::signIn;

// Searches all descendants by object name, so a dialog or a screen can be passed without knowing
// its layout. Gives null when the name is absent, and callers use the result unchecked.
QLineEdit *edit(QWidget *w, const QString &name) { return w->findChild<QLineEdit *>(name); }

// Typed key by key; what QTest cannot type (diacritics) goes in as an input
// method would put it.
void typeAny(QWidget *w, const QString &text)
{
    // One character at 128 or above sends the whole text through insert(), not just that
    // character. For example "porție" is inserted in one go because of its ț, while "buc" is typed
    // as four-step-free plain key clicks.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    // The insert() branch works only on a line edit; with diacritics and another kind of widget
    // nothing is entered.
    if (ascii)
        QTest::keyClicks(w, text);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->insert(text);
}

// Replaces the field's content instead of adding to it. An empty text leaves the field empty,
// which the rows testing defaults and missing values rely on.
void typeInto(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    e->clear();
    typeAny(e, text);
}

QStringList bodyKeys(const fake::Request *r) { return r ? r->bodyKeys() : QStringList{QStringLiteral("<none>")}; }
QString body(const fake::Request *r) { return r ? r->bodyAsText() : QStringLiteral("<none>"); }

// Lists the canteen actions received since position "from", in arrival order. Requests with
// another prefix are left out, so they cannot disturb a comparison of the load order.
QStringList actionsFrom(GuiFixture &f, int from)
{
    QStringList out;
    const QList<fake::Request> &all = f.server().requests();
    for (int i = from; i < all.size(); ++i) {
        if (all[i].action().startsWith(QLatin1String("cantina_")))
            out << all[i].action();
    }
    return out;
}

// Returns null on failure instead of using QVERIFY, since that macro would only leave this helper
// and let the test go on; callers therefore check the pointer.
CantinaProduseScreen *openProduse(GuiFixture &f)
{
    auto *s = open<CantinaProduseScreen>(f, QStringLiteral("produse"));
    // Being idle is not enough: the rows must be there too. A test that scripts an empty product
    // list cannot use this helper.
    if (!s || !TestWait::until([s] { return !s->loading() && !s->produse().isEmpty(); }))
        return nullptr;
    return s;
}

// Waits only for the load to end, whether it succeeded or not. The failed load test depends on
// getting the screen back in that state, so success is checked separately with loaded().
CantinaSetariScreen *openSetari(GuiFixture &f)
{
    auto *s = open<CantinaSetariScreen>(f, QStringLiteral("setari"));
    if (!s || !TestWait::until([s] { return !s->loading(); }))
        return nullptr;
    return s;
}

// Needs at least one payer in the list, which is why the empty list test opens the screen
// directly.
CantinaClientiScreen *openClienti(GuiFixture &f)
{
    auto *s = open<CantinaClientiScreen>(f, QStringLiteral("clienti"));
    if (!s || !TestWait::until([s] { return !s->loading() && s->model()->rowCount() > 0; }))
        return nullptr;
    return s;
}

// Tests name payers by id while the screen's methods take row numbers. The row is valid only until
// the list loads again or is filtered, so look it up just before using it.
int rowOf(CantinaClientiScreen *s, qint64 id)
{
    for (int i = 0; i < s->model()->rowCount(); ++i) {
        if (s->model()->index(i).data(CantinaClientiModel::IdRole).toLongLong() == id)
            return i;
    }
    return -1;
}

// Opens the form of a stored payer by way of its list row, so the form gets the data the list
// holds. The list must already show that payer, otherwise the result is null.
CantinaClientFormScreen *openForm(GuiFixture &f, CantinaClientiScreen *s, qint64 id)
{
    const int row = rowOf(s, id);
    if (row < 0)
        return nullptr;
    s->_editeaza(row);
    CantinaClientFormScreen *form = nullptr;
    const bool came = TestWait::until([&] {
        // The cast gives null while another screen is still current, so the wait ends only when
        // the form has become the router's screen.
        form = qobject_cast<CantinaClientFormScreen *>(f.router().currentScreen());
        return form != nullptr;
    });
    return came ? form : nullptr;
}

} // namespace

// Can be null, so callers test the pointer before reading the text.
MessageBar *dialogBar(QDialog *d) { return d->findChild<MessageBar *>(QStringLiteral("dialogMessage")); }

// Slots ending in _data supply the rows for the slot of the same name, which then runs once per
// row. No state is carried between tests through the server or the window, because the fixture is
// a local of each slot; what is shared across the process is put back in cleanup().
class TestCantinaNomenclatoareScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Qt Test runs this after every test and every data row, also when a check failed and left the
    // test early. The clock and the debounce mode are process-wide, so a manual debounce clock
    // left on would stop the searches of later tests from ever firing.
    void cleanup()
    {
        Clock::setForTests({});
        DebounceTimer::useManualClock(false);
    }

    // ---------- products ----------

    void productRows()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = openProduse(f);
        QVERIFY(s);
        // With no search text the key is left out of the body altogether, rather than sent as an
        // empty string.
        QVERIFY(!f.server().last(QStringLiteral("cantina_produse"))->bodyKeys().contains(QStringLiteral("q")));
        // The number in the name is the row's position in the list, not the product id: row 1
        // holds product 2.
        QWidget *locked = s->findChild<QWidget *>(QStringLiteral("cantinaProdus_0"));
        QWidget *free = s->findChild<QWidget *>(QStringLiteral("cantinaProdus_1"));
        QVERIFY(locked && free);
        QCOMPARE(locked->findChild<QLabel *>(QStringLiteral("randSubtitle"))->text(), QStringLiteral("12.50 RON / porție · TVA 9%"));
        QLabel *lock = locked->findChild<QLabel *>(QStringLiteral("cantinaProdusLock"));
        QVERIFY(lock);
        QCOMPARE(lock->toolTip(), QStringLiteral("Facturat — blocat"));
        // A locked row has no edit or delete button at all, as opposed to disabled ones.
        QVERIFY(!locked->findChild<QToolButton *>(QStringLiteral("cantinaProdusEdit")));
        QVERIFY(!locked->findChild<QToolButton *>(QStringLiteral("cantinaProdusSterge")));
        QCOMPARE(locked->findChild<QLabel *>(QStringLiteral("randIcon"))->property("iconColor").toString(),
                 AppTheme::grey.name());
        QVERIFY(free->findChild<QToolButton *>(QStringLiteral("cantinaProdusEdit")));
        // A missing unit drops the " / unit" part as well, and a price that cannot be read is
        // shown as 0.00, so one odd product does not spoil the list.
        QCOMPARE(s->findChild<QWidget *>(QStringLiteral("cantinaProdus_4"))
                     ->findChild<QLabel *>(QStringLiteral("randSubtitle"))
                     ->text(),
                 QStringLiteral("0.00 RON · TVA 9%")); // no unit, an unreadable price
        // The locked row does not react.
        QTest::mouseClick(locked, Qt::LeftButton);
        // Checking right after the click would prove nothing, since the dialog could still be on
        // its way; the test first waits until things have settled.
        QVERIFY(TestWait::settled(f));
        QVERIFY(!f.find<QDialog>(QStringLiteral("cantinaProdusDialog")));
        // The invoiced product still refuses when asked directly.
        s->_form(s->produse().at(0));
        QCOMPARE(bar(s)->text(), QStringLiteral("Produs facturat — nu mai poate fi modificat. Creează unul nou."));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Warning);
        s->_sterge(s->produse().at(0));
        QCOMPARE(bar(s)->text(), QStringLiteral("Produs facturat — nu poate fi șters."));

        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_produse_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_produse_800"));
    }

    void productSearch()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = openProduse(f);
        QVERIFY(s);
        // The first answer is late (sent once the later one was taken): the later search's rows stay.
        auto held = std::make_unique<QObject>();
        // The first queued answer is held back until the "held" object is destroyed, while the
        // second goes out at once. That makes the older search answer last, the order in which a
        // stale reply could overwrite newer rows.
        f.server().onQueue(kEp, QStringLiteral("cantina_produse"),
                           {fake::Reply::json(R"({"success":true,"data":{"produse":[{"denumire":"Vechi"}]}})").until(held.get()),
                            fake::Reply::json(R"({"success":true,"data":{"produse":[{"denumire":"Nou"}]}})")});
        // Counted after the screen's opening load, so the searches below are exactly before + 1, +
        // 2 and + 3.
        const int before = f.server().count(QStringLiteral("cantina_produse"));
        auto *search = edit(s, QStringLiteral("cantinaProduseSearch"));
        search->setText(QStringLiteral(" c"));
        // The second starts once the first has reached the server: the
        // queue's held answer is the first one's.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_produse")) == before + 1; }));
        search->setText(QStringLiteral(" ci "));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_produse")) == before + 2; }));
        // This search is trimmed before sending: " ci " arrives as "ci". The payers search behaves
        // differently and keeps its spaces.
        QCOMPARE(f.server().last(QStringLiteral("cantina_produse"))->bodyText("q"), QStringLiteral("ci"));
        // The newer rows must be on screen before the old answer is released, otherwise the two
        // could arrive in the normal order and the check would pass for the wrong reason.
        QVERIFY(TestWait::until([&] {
            return s->produse().size() == 1 && jr::text(s->produse().at(0), "denumire") == QLatin1String("Nou");
        }));
        held.reset();
        // Waits until the late answer has really been received, so the unchanged list shows that
        // it was dropped and not that it was still under way.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(s->produse().size(), 1);
        QCOMPARE(jr::text(s->produse().at(0), "denumire"), QStringLiteral("Nou"));
        // Both queued answers are used up; from here the sample platform answers again.
        f.server().clearScript();
        search->clear();
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_produse")) == before + 3; }));
        QVERIFY(!f.server().last(QStringLiteral("cantina_produse"))->bodyKeys().contains(QStringLiteral("q")));
    }

    void productSave_data()
    {
        QTest::addColumn<int>("row"); // -1: new
        QTest::addColumn<QStringList>("typed");
        // An empty value also selects the branch in productSave that expects a refusal, so each
        // row fills either "sent" or "warning".
        QTest::addColumn<QString>("sent"); // body as text, "" when nothing goes
        QTest::addColumn<QString>("warning");
        // The comma counts as a decimal point, so "7,5" becomes 7.5, and an empty rate falls back
        // to 21. The numbers are doubles, which the JSON writer prints with an exponent: 7.5E0,
        // 2.1E1. A new product carries no id_produs.
        QTest::newRow("new, comma price, empty rate") << -1 << QStringList{"Gustare", "buc", "7,5", ""}
                                                      << R"({"denumire":"Gustare","um":"buc","pret":7.5E0,"cota_tva":2.1E1})"
                                                      << "";
        // Row 1 of the list is the product with id 2, and the id goes first in the body. The
        // comparison is on text, so the order of the keys matters.
        QTest::newRow("edit") << 1 << QStringList{"Mic dejun cald", "porție", "6.5", "9"}
                              << R"({"id_produs":2,"denumire":"Mic dejun cald","um":"porție","pret":6.5E0,"cota_tva":9E0})"
                              << "";
        // A name made only of spaces counts as blank.
        QTest::newRow("blank name") << -1 << QStringList{"  ", "", "1", ""} << ""
                                    << "Denumirea e obligatorie.";
        QTest::newRow("unreadable price") << -1 << QStringList{"A", "", "1.2.3", ""} << ""
                                          << "Prețul nu este un număr valid.";
        // Unlike an empty rate, which takes the default, a rate that is present but not a number
        // is refused.
        QTest::newRow("unreadable rate") << -1 << QStringList{"A", "", "3", "x"} << ""
                                         << "Cota TVA nu este un număr valid.";
    }
    void productSave()
    {
        QFETCH(int, row);
        QFETCH(QStringList, typed);
        QFETCH(QString, sent);
        QFETCH(QString, warning);
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = openProduse(f);
        QVERIFY(s);
        // A new product starts from the button, an existing one from a click on its row; both lead
        // to the same dialog, told apart by its title.
        if (row < 0)
            QVERIFY(f.click(QStringLiteral("cantinaProdusNou")));
        else
            QTest::mouseClick(s->findChild<QWidget *>(QStringLiteral("cantinaProdus_%1").arg(row)), Qt::LeftButton);
        auto *d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("cantinaProdusDialog")));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), row < 0 ? QStringLiteral("Produs nou") : QStringLiteral("Editează produs"));
        // The default rate is already visible in a new dialog, not only filled in when saving.
        if (row < 0)
            QCOMPARE(edit(d, QStringLiteral("cantinaProdusTva"))->text(), QStringLiteral("21"));
        typeInto(edit(d, QStringLiteral("cantinaProdusDenumire")), typed[0]);
        typeInto(edit(d, QStringLiteral("cantinaProdusUm")), typed[1]);
        typeInto(edit(d, QStringLiteral("cantinaProdusPret")), typed[2]);
        typeInto(edit(d, QStringLiteral("cantinaProdusTva")), typed[3]);
        // One picture is enough, so only the first data row takes it.
        if (row < 0 && typed[0] == QLatin1String("Gustare")) {
            f.window().resize(1366, 768);
            f.shot(QStringLiteral("cantina_produs_dialog_1366"), d);
        }
        // Counted before saving, so the list load that follows a successful save can be recognised
        // as one more than this.
        const int loads = f.server().count(QStringLiteral("cantina_produse"));
        // Enter in a field presses "Salvează".
        QTest::keyClick(edit(d, QStringLiteral("cantinaProdusTva")), Qt::Key_Return);
        if (sent.isEmpty()) {
            // Refused in the dialog, which stays with what was typed.
            QVERIFY(TestWait::until([&] { return dialogBar(d) && dialogBar(d)->text() == warning; }));
            QCOMPARE(dialogBar(d)->level(), MessageBar::Level::Warning);
            QVERIFY(d->isVisible());
            // Another field's text is checked too: a refusal must not reset or reformat the input,
            // so "1.2.3" stays "1.2.3".
            QCOMPARE(edit(d, QStringLiteral("cantinaProdusPret"))->text(), typed[2]);
            QCOMPARE(f.server().count(QStringLiteral("cantina_produs_save")), 0);
            return;
        }
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_produs_save")));
        QCOMPARE(body(f.server().last(QStringLiteral("cantina_produs_save"))), sent);
        // The list is asked for again after a save, so the rows come from the server and are not
        // patched locally.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_produse")) == loads + 1; }));
    }

    void productDelete()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = openProduse(f);
        QVERIFY(s);
        // Sets the answer to the next confirmation in advance, so no question waits for a user. It
        // has to be set before the click that asks.
        Dialogs::setNextConfirm(false);
        s->findChild<QWidget *>(QStringLiteral("cantinaProdus_2"))
            ->findChild<QToolButton *>(QStringLiteral("cantinaProdusSterge"))
            ->click();
        QCOMPARE(f.server().count(QStringLiteral("cantina_produs_sterge")), 0);
        // The same button is pressed again with the opposite answer, so the confirmation is the
        // only difference between the two tries.
        Dialogs::setNextConfirm(true);
        s->findChild<QWidget *>(QStringLiteral("cantinaProdus_2"))
            ->findChild<QToolButton *>(QStringLiteral("cantinaProdusSterge"))
            ->click();
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_produs_sterge")));
        // Row 2 is the product with id 3, and the id is the whole body.
        QCOMPARE(body(f.server().last(QStringLiteral("cantina_produs_sterge"))), QStringLiteral(R"({"id_produs":3})"));
        // Five rows become four once the reload after the delete is in. Waiting for loading() as
        // well keeps the next step from working on rows about to be replaced.
        QVERIFY(TestWait::until([s] { return !s->loading() && s->produse().size() == 4; }));
        // A refusal is orange and the list stays.
        f.server().on(kEp, QStringLiteral("cantina_produs_sterge"), fake::Reply::refused(QStringLiteral("Apare pe facturi.")));
        Dialogs::setNextConfirm(true);
        s->findChild<QWidget *>(QStringLiteral("cantinaProdus_1"))
            ->findChild<QToolButton *>(QStringLiteral("cantinaProdusSterge"))
            ->click();
        // A refusal by the server is shown with the "Exception: " prefix before its message,
        // unlike the screen's own checks, which show plain text.
        QVERIFY(TestWait::until([s] { return bar(s)->text() == QLatin1String("Exception: Apare pe facturi."); }));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Warning);
        QCOMPARE(s->produse().size(), 4);
    }

    // ---------- settings and series ----------

    void settingsLoadAndTreasury()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // Remembers how many requests the sign-in made, so only those of the opening screen are
        // compared.
        const int from = f.server().requests().size();
        auto *s = openSetari(f);
        QVERIFY(s);
        QVERIFY(s->loaded());
        // The series are asked for after the settings, in that order; when the settings fail, the
        // series are not asked for at all, as settingsFailedLoad shows.
        QCOMPARE(actionsFrom(f, from), (QStringList{"cantina_setari", "cantina_serii"}));
        QCOMPARE(edit(s, QStringLiteral("cantina_furnizor_banca"))->text(), QStringLiteral("Banca Transilvania"));
        // The bank name cannot be typed, so the picker further down is the way to change it.
        QVERIFY(edit(s, QStringLiteral("cantina_furnizor_banca"))->isReadOnly());
        QLabel *trez = s->findChild<QLabel *>(QStringLiteral("cantinaTrezorerie"));
        QVERIFY(!trez->isVisible());
        // The note reacts to the text as it is typed, in lower case and with spaces. In a Romanian
        // IBAN the bank code follows the country and check digits, here "trez" after "ro37".
        typeInto(edit(s, QStringLiteral("cantina_furnizor_iban")), QStringLiteral("ro37 trez 0615 069x xx01 2345"));
        QVERIFY(trez->isVisible());
        // The series cards: the inactive one grey, struck through.
        QWidget *veche = s->findChild<QWidget *>(QStringLiteral("cantinaSerie_2"));
        QVERIFY(veche);
        QCOMPARE(veche->findChild<QLabel *>(QStringLiteral("randSubtitle"))->text(),
                 QStringLiteral("Următorul număr: 431 · inactivă"));
        // A font that comes from a style sheet reaches font() only once the widget has been
        // polished, which may not have happened yet for a card just built.
        veche->findChild<QLabel *>(QStringLiteral("randTitle"))->ensurePolished();
        QVERIFY(veche->findChild<QLabel *>(QStringLiteral("randTitle"))->font().strikeOut());
        QCOMPARE(veche->findChild<QLabel *>(QStringLiteral("randIcon"))->property("iconColor").toString(),
                 AppTheme::grey.name());
        QCOMPARE(s->findChild<QWidget *>(QStringLiteral("cantinaSerie_0"))
                     ->findChild<QLabel *>(QStringLiteral("randIcon"))
                     ->property("iconColor")
                     .toString(),
                 AppTheme::indigo.name());
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_setari_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_setari_800"));

        // A bank from the picker replaces the field's text.
        QVERIFY(f.click(QStringLiteral("cantinaAlegeBanca")));
        auto *b = qobject_cast<SearchSheet *>(f.waitForDialog(QStringLiteral("cantinaBancaPicker")));
        QVERIFY(b);
        // The bank list has to be complete before typing, or the two Down keys could land on
        // another entry.
        QVERIFY(TestWait::until([b] { return b->rowCount() == 8; }));
        typeInto(b->field(), QStringLiteral("trez"));
        QTest::keyClick(b->field(), Qt::Key_Down);
        QTest::keyClick(b->field(), Qt::Key_Down);
        QTest::keyClick(b->field(), Qt::Key_Return);
        // The choice is applied after the picker has dealt with Enter, so the field is polled
        // rather than read at once.
        QVERIFY(TestWait::until([s] {
            return edit(s, QStringLiteral("cantina_furnizor_banca"))->text() == QStringLiteral("Trezoreria Bacău");
        }));

        f.click(QStringLiteral("cantinaSetariSalveaza"));
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_setari_set")));
        const fake::Request *r = f.server().last(QStringLiteral("cantina_setari_set"));
        // The comparison fixes the set and the order of the keys, the bank coming last. A new
        // setting has to be added here as well.
        QCOMPARE(bodyKeys(r), (QStringList{"furnizor_denumire", "furnizor_cui", "furnizor_adresa", "furnizor_judet",
                                           "furnizor_oras", "furnizor_iban", "tva_implicit", "furnizor_banca"}));
        // The IBAN is sent without spaces and in capitals: the 29 characters typed above, five of
        // them spaces, become 24. The field itself may keep what the user wrote.
        QCOMPARE(r->bodyText("furnizor_iban"), QStringLiteral("RO37TREZ0615069XXX012345"));
        QCOMPARE(r->bodyText("furnizor_banca"), QStringLiteral("Trezoreria Bacău"));
        QCOMPARE(r->bodyText("tva_implicit"), QStringLiteral("9"));
        QVERIFY(TestWait::until([s] { return bar(s)->text() == QStringLiteral("Setări salvate."); }));
    }

    void settingsIbanGate()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = openSetari(f);
        QVERIFY(s);
        // Far too short for an IBAN even before its check digits matter, so the screen has to stop
        // it.
        typeInto(edit(s, QStringLiteral("cantina_furnizor_iban")), QStringLiteral("RO00 XYZ"));
        f.click(QStringLiteral("cantinaSetariSalveaza"));
        // The warning must be there as soon as the click returns, which shows that it comes from
        // the screen and not from a server answer.
        QVERIFY(!bar(s)->text().isEmpty());
        QCOMPARE(bar(s)->level(), MessageBar::Level::Warning);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_setari_set")), 0);
    }

    void settingsFailedLoad()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // The first load takes the refusal and the retry takes the good answer; the queue is used
        // in that order.
        f.server().onQueue(kEp, QStringLiteral("cantina_setari"),
                           {fake::Reply::refused(QStringLiteral("Indisponibil.")),
                            fake::Reply::json(R"({"success":true,"data":{"setari":{"furnizor_denumire":"Cantina"}}})")});
        auto *s = openSetari(f);
        QVERIFY(s);
        // openSetari returned because loading ended, but that does not mean the settings are
        // there; loaded() tells the two apart.
        QVERIFY(!s->loaded());
        QCOMPARE(f.server().count(QStringLiteral("cantina_serii")), 0);
        QCOMPARE(bar(s)->text(), QStringLiteral("Exception: Indisponibil."));
        // Nothing to save over the stored settings until a load succeeded.
        QVERIFY(!f.find<QPushButton>(QStringLiteral("cantinaSetariSalveaza")));
        // Called directly, since there is no button to press: the guard must also hold inside the
        // method, otherwise empty fields could replace the stored settings.
        s->_salveaza();
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_setari_set")), 0);
        QVERIFY(f.click(QStringLiteral("cantinaSetariReincearca")));
        QVERIFY(TestWait::until([s] { return s->loaded(); }));
        // The retry fills the fields from its own answer, and only then does the save button come
        // back.
        QCOMPARE(edit(s, QStringLiteral("cantina_furnizor_denumire"))->text(), QStringLiteral("Cantina"));
        QVERIFY(f.find<QPushButton>(QStringLiteral("cantinaSetariSalveaza")));
    }

    void seriesDialog_data()
    {
        QTest::addColumn<int>("card"); // -1: "Serie nouă"
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<bool>("flip");
        // Three states, because a row where no question is expected must differ from one where the
        // user says no.
        QTest::addColumn<int>("confirm"); // -1 not asked, 0 no, 1 yes
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("warning");
        // The series text is trimmed, " B " being sent as "B". The number goes as an integer, 1,
        // while the product dialog sends doubles.
        QTest::newRow("new") << -1 << " B "
                             << "1" << false << -1 << R"({"serie":"B","next_nr":1,"activ":true})"
                             << "";
        // Card 1 is the series with id 2. Its number is left at 1, so nothing is asked and only
        // the switch changes the body.
        QTest::newRow("deactivate") << 1 << "A"
                                    << "1" << true << -1 << R"({"id_serie":2,"serie":"A","next_nr":1,"activ":false})"
                                    << "";
        // Card 0 is the series with id 1. Moving its next number down to 100 needs a confirmation,
        // and after a yes the lower number is sent as typed.
        QTest::newRow("lowered, agreed") << 0 << "CANT"
                                         << "100" << false << 1 << R"({"id_serie":1,"serie":"CANT","next_nr":100,"activ":true})"
                                         << "";
        // Saying no is not an error: nothing is sent, no warning is shown and the dialog stays
        // open.
        QTest::newRow("lowered, declined") << 0 << "CANT"
                                           << "100" << false << 0 << ""
                                           << "";
        QTest::newRow("blank") << -1 << " "
                               << "1" << false << -1 << ""
                               << "Seria e obligatorie.";
        QTest::newRow("typed series, next number a word") << -1 << "TEST"
                                                          << "abc" << false << -1 << ""
                                                          << "Următorul număr trebuie să fie un număr întreg, cel puțin 1.";
        QTest::newRow("unreadable number") << -1 << "C"
                                           << "unu" << false << -1 << ""
                                           << "Următorul număr trebuie să fie un număr întreg, cel puțin 1.";
    }
    void seriesDialog()
    {
        QFETCH(int, card);
        QFETCH(QString, serie);
        QFETCH(QString, nr);
        QFETCH(bool, flip);
        QFETCH(int, confirm);
        QFETCH(QString, sent);
        QFETCH(QString, warning);
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = openSetari(f);
        QVERIFY(s);
        if (card < 0)
            QVERIFY(f.click(QStringLiteral("cantinaSerieNoua")));
        else
            QTest::mouseClick(s->findChild<QWidget *>(QStringLiteral("cantinaSerie_%1").arg(card)), Qt::LeftButton);
        auto *d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("cantinaSerieDialog")));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), card < 0 ? QStringLiteral("Serie nouă") : QStringLiteral("Editează seria"));
        auto *activ = d->findChild<ToggleSwitch *>(QStringLiteral("cantinaSerieActiva"));
        // Holds for a new series and for the cards used in these rows, all active; the inactive
        // card 2 would start switched off. The "flip" column counts on this starting point.
        QVERIFY(activ->isChecked());
        if (card < 0)
            QCOMPARE(edit(d, QStringLiteral("cantinaSerieNr"))->text(), QStringLiteral("1"));
        typeInto(edit(d, QStringLiteral("cantinaSerieText")), serie);
        typeInto(edit(d, QStringLiteral("cantinaSerieNr")), nr);
        if (flip)
            QTest::mouseClick(activ, Qt::LeftButton);
        if (card < 0 && serie.trimmed() == QLatin1String("B")) {
            f.window().resize(1366, 768);
            f.shot(QStringLiteral("cantina_serie_dialog_1366"), d);
        }
        // With -1 no answer is prepared, because these rows do not expect a question.
        if (confirm >= 0)
            Dialogs::setNextConfirm(confirm == 1);
        // Taken just before saving, so that the single reload after a successful save can be
        // counted.
        const int lists = f.server().count(QStringLiteral("cantina_serii"));
        QVERIFY(f.click(QStringLiteral("cantinaSerieSalveaza")));
        // Covers both a refused input and a declined question; only the first of them has a
        // warning to compare.
        if (sent.isEmpty()) {
            // Nothing sent; the dialog stays with what was typed.
            QVERIFY(TestWait::settled(f));
            QCOMPARE(f.server().count(QStringLiteral("cantina_serie_save")), 0);
            QVERIFY(d->isVisible());
            QCOMPARE(edit(d, QStringLiteral("cantinaSerieNr"))->text(), nr);
            if (!warning.isEmpty()) {
                QVERIFY(dialogBar(d));
                QCOMPARE(dialogBar(d)->text(), warning);
                QCOMPARE(dialogBar(d)->level(), MessageBar::Level::Warning);
            }
            return;
        }
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_serie_save")));
        QCOMPARE(body(f.server().last(QStringLiteral("cantina_serie_save"))), sent);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_serii")) == lists + 1; }));
        // A saved series is reported by the reloaded cards alone, with no message on the screen,
        // whereas saving the settings does show one.
        QVERIFY(bar(s)->text().isEmpty());
    }

    // ---------- payers ----------

    void payerList()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // From here the debounce time moves only through advance(), so one millisecond before the
        // limit and the limit itself can be told apart on a machine of any speed.
        DebounceTimer::useManualClock(true);
        auto *s = openClienti(f);
        QVERIFY(s);
        // An empty body: neither a blank search nor the filter for both types is sent as a key.
        QCOMPARE(bodyKeys(f.server().last(QStringLiteral("cantina_clienti"))), QStringList{});
        const int ionescu = rowOf(s, 1), asociatia = rowOf(s, 3);
        // The subtitle depends on the type of payer: the CNP for a person, the CUI and CAEN for an
        // organisation. The word after the count follows the number, "1 elev" but "2 elevi".
        QCOMPARE(s->model()->index(ionescu).data(CantinaClientiModel::SubtitleRole).toString(),
                 QStringLiteral("CNP 2800101040019 · 2 elevi"));
        QCOMPARE(s->model()->index(rowOf(s, 2)).data(CantinaClientiModel::SubtitleRole).toString(),
                 QStringLiteral("CNP 1790512040033 · 1 elev"));
        QCOMPARE(s->model()->index(asociatia).data(CantinaClientiModel::SubtitleRole).toString(),
                 QStringLiteral("CUI RO31122334 · CAEN 9499 · 3 elevi"));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_clienti_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_clienti_800"));

        // The search waits 350 ms after the last change and goes untrimmed.
        const int before = f.server().count(QStringLiteral("cantina_clienti"));
        auto *search = edit(s, QStringLiteral("cantinaClientiSearch"));
        // Five key presses, each restarting the wait, must end in a single request; the count
        // below is therefore before + 1 and not before + 5.
        QTest::keyClicks(search, QStringLiteral(" Pop "));
        DebounceTimer::advance(349);
        QCOMPARE(f.server().count(QStringLiteral("cantina_clienti")), before);
        DebounceTimer::advance(1);
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_clienti")));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_clienti")) == before + 1; }));
        QCOMPARE(f.server().last(QStringLiteral("cantina_clienti"))->bodyText("q"), QStringLiteral(" Pop "));
        QVERIFY(TestWait::until([s] { return !s->loading(); }));
        // The type filter goes at once.
        auto *tip = s->findChild<QComboBox *>(QStringLiteral("cantinaClientiTip"));
        // The search is emptied and its own request waited for first, so the filter's request
        // below carries only "tip" and the two are not confused in the count.
        search->clear();
        DebounceTimer::advance(350);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_clienti")) == before + 2; }));
        // Setting the index from code does not emit activated(), which Qt sends only for a choice
        // by the user, so the signal is sent by hand.
        tip->setCurrentIndex(2);
        Q_EMIT tip->activated(2);
        // No advance() comes before this wait: with the manual clock a debounced request would
        // never leave, so its arrival proves that the filter does not wait.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_clienti")) == before + 3; }));
        QCOMPARE(bodyKeys(f.server().last(QStringLiteral("cantina_clienti"))), QStringList{"tip"});
        QCOMPARE(f.server().last(QStringLiteral("cantina_clienti"))->bodyText("tip"), QStringLiteral("PJ"));
        QVERIFY(TestWait::until([s] { return !s->loading() && s->model()->rowCount() == 2; }));

        // Delete after the question, marked on the server, gone from the list.
        const int row = rowOf(s, 4);
        QVERIFY(row >= 0);
        Dialogs::setNextConfirm(true);
        s->_sterge(row);
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_client_del")));
        QCOMPARE(body(f.server().last(QStringLiteral("cantina_client_del"))), QStringLiteral(R"({"id_client":4})"));
        QVERIFY2(TestWait::until([s] { return bar(s)->text() == QStringLiteral("Client șters."); }), qPrintable(bar(s)->text()));
        // The two filtered payers become one after the reload; a lost filter would bring the
        // persons back and give a higher count.
        QVERIFY(TestWait::until([s] { return !s->loading() && s->model()->rowCount() == 1; }));
    }

    void payerEmptyList()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // Scripted before the screen is opened, because the load starts with the opening.
        f.server().on(kEp, QStringLiteral("cantina_clienti"),
                      fake::Reply::ok(boost::json::object{{"clienti", boost::json::array{}}}));
        // openClienti would wait for a row that never comes, so the screen is opened directly and
        // its empty text is waited for.
        auto *s = open<CantinaClientiScreen>(f, QStringLiteral("clienti"));
        QVERIFY(s);
        QVERIFY(TestWait::until([&] { return f.find<QLabel>(QStringLiteral("cantinaClientiEmpty")) != nullptr; }));
        QCOMPARE(f.text(QStringLiteral("cantinaClientiEmpty")), QStringLiteral("Niciun client. Apasă „Client nou\"."));
    }

    // A PJ payer typed from scratch with the keyboard only, in the table's Tab order.
    void payerNewPjByKeyboard()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *list = openClienti(f);
        QVERIFY(list);
        QVERIFY(f.click(QStringLiteral("cantinaClientNou")));
        CantinaClientFormScreen *form = nullptr;
        QVERIFY(TestWait::until([&] {
            return (form = qobject_cast<CantinaClientFormScreen *>(f.router().currentScreen()));
        }));
        QCOMPARE(form->tip(), QStringLiteral("PF"));
        // A new payer has no stored links to wait for, so saving is possible from the start.
        QVERIFY(form->saveButton()->isEnabled());
        QCOMPARE(f.text(QStringLiteral("cantinaEleviEmpty")),
                 QStringLiteral("Niciun elev legat. Apasă „Adaugă elev\" pentru a căuta în catalog."));
        QVERIFY(f.click(QStringLiteral("cantinaTipPJ")));
        QCOMPARE(form->tip(), QStringLiteral("PJ"));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_client_pj_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_client_pj_800"));
        // Only the starting field is focused by code; from here each text goes wherever Tab has
        // taken the focus.
        form->field(QStringLiteral("denumire"))->setFocus();
        // One text for each field in Tab order. Adding or moving a field in the form shifts all
        // the later texts, and this list has to follow.
        const QStringList texts{"SC Meniu Bun SRL", "ro 12345678", "J04/1/2020", "2020-01-02", "5629",
                                "Ion Pop",          "XC",          "1"};
        for (const QString &t : texts) {
            typeAny(QApplication::focusWidget(), t);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The last text and the next focus are checked together: eight texts and eight Tabs must
        // end in "adresa", so a skipped or extra stop shows up here.
        QCOMPARE(form->field(QStringLiteral("contact_act_nr"))->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), form->field(QStringLiteral("adresa")));
        typeAny(QApplication::focusWidget(), QStringLiteral("Str. Nouă 1"));
        // Enter in a field saves the form, so the whole entry needs no mouse after the type was
        // chosen.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_client_save")));
        const fake::Request *r = f.server().last(QStringLiteral("cantina_client_save"));
        // The body holds the keys of both types whatever the payer is, between "tip" and "elevi",
        // and a new payer has no "id_client". The keys come from the model's own list, so a field
        // added there is expected here too.
        QStringList keys{"tip"};
        for (const char *k : Cantina::cheiClient())
            keys << QString::fromLatin1(k);
        keys << QStringLiteral("elevi");
        QCOMPARE(bodyKeys(r), keys);
        // The CUI goes out as typed, in lower case and with its space, unlike the cleaned IBAN of
        // the settings.
        QCOMPARE(r->bodyText("cui"), QStringLiteral("ro 12345678"));
        QCOMPARE(r->bodyText("denumire"), QStringLiteral("SC Meniu Bun SRL"));
        // Fields of the type not chosen are sent empty rather than left out.
        QCOMPARE(r->bodyText("cnp"), QString());
        // Back on the list, which loads again and shows the new payer.
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == list; }));
        // The new payer received id 6 from the sample platform; finding it in the list proves that
        // the list was loaded again after the form closed.
        QVERIFY(TestWait::until([list] { return !list->loading() && rowOf(list, 6) >= 0; }));
    }

    void payerChecks_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QStringList>("fields"); // key=value
        QTest::addColumn<QStringList>("errors"); // key=message
        // The expected errors stand in the order of the model's field list, since payerChecks
        // collects them that way.
        QTest::newRow("PF empty") << "PF" << QStringList{}
                                  << QStringList{"nume=Obligatoriu", "prenume=Obligatoriu", "cnp=CNP obligatoriu", "adresa=Obligatoriu"};
        // The check digit is the weighted sum of the first twelve digits modulo 11. For
        // 180010122114 with weights 279146358279 the sum is 136, and 136 mod 11 is 4, so the final
        // 5 is wrong. The bad CUI is ignored because the payer is a person.
        QTest::newRow("PF bad CNP, CUI not checked")
            << "PF" << QStringList{"nume=A", "prenume=B", "cnp=1800101221145", "adresa=X", "cui=abc"}
            << QStringList{"cnp=Cifră de control CNP invalidă (calculată 4, primită 5)"};
        // "RO" without digits counts as missing, not as malformed. The impossible CNP raises no
        // error, since it is not checked for this type.
        QTest::newRow("PJ RO alone") << "PJ" << QStringList{"denumire=F", "cui=RO", "adresa=X", "cnp=1"}
                                     << QStringList{"cui=CUI / CIF obligatoriu"};
        // One digit over the upper limit of ten.
        QTest::newRow("PJ eleven digits") << "PJ" << QStringList{"denumire=F", "cui=12345678901", "adresa=X"}
                                          << QStringList{"cui=CUI invalid (2–10 cifre, opțional prefix RO)"};
    }
    void payerChecks()
    {
        QFETCH(QString, tip);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, errors);
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *form = open<CantinaClientFormScreen>(f, QStringLiteral("client"));
        QVERIFY(form);
        form->setTip(tip);
        // The value is everything after the first equals sign, so it may contain further ones.
        for (const QString &kv : fields)
            form->field(kv.section(u'=', 0, 0))->setText(kv.section(u'=', 1));
        QVERIFY(f.click(QStringLiteral("cantinaClientSalveaza")));
        QStringList shown;
        // Goes through the fields of both types, so an error shown for a field that should not be
        // checked also fails the test. isHidden() reads the label's own state, so it is not masked
        // when only a parent is out of view.
        for (const Cantina::CampClient &c : Cantina::campuriClient()) {
            auto *err = form->findChild<QLabel *>(QStringLiteral("cantinaClientErr_") + QString::fromLatin1(c.key));
            if (!err->isHidden())
                shown << QString::fromLatin1(c.key) + u'=' + err->text();
        }
        QCOMPARE(shown, errors);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_client_save")), 0);
    }

    // A stored PF payer: its links load first, the type switch keeps every
    // text, the PJ fields typed meanwhile go empty, a duplicate student is
    // refused and a new one is added from the search.
    void payerEditPf()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        DebounceTimer::useManualClock(true);
        auto *list = openClienti(f);
        QVERIFY(list);
        auto held = std::make_unique<QObject>(); // the links, sent once the form was seen waiting for them
        // This answer holds the links alone, under the server's names "elev_cnp", "elev_nume" and
        // "elev_clasa"; the save at the end sends them back under shorter names.
        f.server().on(kEp, QStringLiteral("cantina_client_get"),
                      fake::Reply::json(R"({"success":true,"data":{"elevi":[
                          {"id_elev_siiir":4101,"elev_cnp":"5090915040039","elev_nume":"Ionescu Matei","elev_clasa":"a IX-a A"},
                          {"id_elev_siiir":4102,"elev_cnp":"6120304040021","elev_nume":"Ionescu Sara","elev_clasa":"a VI-a B"}]}})")
                          .until(held.get()));
        CantinaClientFormScreen *form = openForm(f, list, 1);
        QVERIFY(form);
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_client_get")));
        QCOMPARE(body(f.server().last(QStringLiteral("cantina_client_get"))), QStringLiteral(R"({"id_client":1})"));
        // Until the links are in, a save would send a partial list.
        QVERIFY(form->eleviLoading());
        QVERIFY(!form->saveButton()->isEnabled());
        held.reset();
        QVERIFY(TestWait::until([form] { return !form->eleviLoading(); }));
        QVERIFY(form->saveButton()->isEnabled());
        QCOMPARE(form->elevi().size(), std::size_t(2));
        // The answer above has no such field, so the payer's own data came from the list and only
        // the links were asked for separately.
        QCOMPARE(form->field(QStringLiteral("act_emitent"))->text(), QStringLiteral("SPCLEP Bacău"));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_client_pf_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_client_pf_800"));

        // PF -> PJ -> PF keeps what was typed in both.
        form->field(QStringLiteral("prenume"))->setText(QStringLiteral("Andreea Maria"));
        // Both types share one form, and switching changes what is shown without clearing the
        // other type's texts. This lets a user undo a wrong click.
        QVERIFY(f.click(QStringLiteral("cantinaTipPJ")));
        form->field(QStringLiteral("cod_caen"))->setText(QStringLiteral("1234"));
        QVERIFY(f.click(QStringLiteral("cantinaTipPF")));
        QCOMPARE(form->field(QStringLiteral("prenume"))->text(), QStringLiteral("Andreea Maria"));
        QCOMPARE(form->field(QStringLiteral("cod_caen"))->text(), QStringLiteral("1234"));

        // The search: nothing under two characters, then the results.
        QVERIFY(f.click(QStringLiteral("cantinaAdaugaElev")));
        auto *picker = qobject_cast<_ElevPicker *>(f.waitForDialog(QStringLiteral("cantinaElevPicker")));
        QVERIFY(picker);
        auto *q = edit(picker, QStringLiteral("cantinaElevSearch"));
        QTest::keyClicks(q, QStringLiteral("I"));
        // The full wait is let pass, so the missing request is due to the single character and not
        // to a timer still running.
        DebounceTimer::advance(350);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_elevi_cauta")), 0);
        QCOMPARE(f.text(QStringLiteral("cantinaElevEmpty")), QStringLiteral("Scrie cel puțin 2 caractere."));
        // Continues the same field, "I" + "onescu", and the request carries the whole text.
        QTest::keyClicks(q, QStringLiteral("onescu"));
        DebounceTimer::advance(350);
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_elevi_cauta")));
        QCOMPARE(f.server().last(QStringLiteral("cantina_elevi_cauta"))->bodyText("q"), QStringLiteral("Ionescu"));
        auto *results = picker->findChild<QListWidget *>(QStringLiteral("cantinaElevList"));
        QVERIFY(TestWait::until([results] { return results->count() == 2; }));
        // Already linked: blue-grey, nothing added.
        QTest::keyClick(q, Qt::Key_Return);
        QVERIFY(TestWait::until([form] { return !bar(form)->text().isEmpty(); }));
        QCOMPARE(bar(form)->text(), QStringLiteral("Elevul este deja legat de acest client."));
        QCOMPARE(bar(form)->level(), MessageBar::Level::Muted);
        QCOMPARE(form->elevi().size(), std::size_t(2));

        // A new one: joined name.
        QVERIFY(f.click(QStringLiteral("cantinaAdaugaElev")));
        // The picker was opened anew, so the dialog and its list are found again; the earlier
        // pointers belong to the first one.
        picker = qobject_cast<_ElevPicker *>(f.waitForDialog(QStringLiteral("cantinaElevPicker")));
        QVERIFY(picker);
        QTest::keyClicks(edit(picker, QStringLiteral("cantinaElevSearch")), QStringLiteral("Marin"));
        DebounceTimer::advance(350);
        results = picker->findChild<QListWidget *>(QStringLiteral("cantinaElevList"));
        QVERIFY(TestWait::until([results] { return results->count() == 2; }));
        QCOMPARE(results->item(0)->text(), QStringLiteral("Marin I. Tudor\nCNP 5090412040051 · a IX-a A"));
        // The signal is emitted directly in place of a click on the item's position in the list.
        results->itemClicked(results->item(0));
        QVERIFY(TestWait::until([form] { return form->elevi().size() == 3; }));
        // One removed at once.
        form->findChild<QWidget *>(QStringLiteral("cantinaElev_1"))
            ->findChild<QToolButton *>(QStringLiteral("cantinaElevScoate"))
            ->click();
        QVERIFY(TestWait::until([form] { return form->elevi().size() == 2; }));

        QVERIFY(f.click(QStringLiteral("cantinaClientSalveaza")));
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_client_save")));
        const fake::Request *r = f.server().last(QStringLiteral("cantina_client_save"));
        QCOMPARE(r->bodyText("tip"), QStringLiteral("PF"));
        QCOMPARE(r->bodyText("id_client"), QStringLiteral("1"));
        QCOMPARE(r->bodyText("prenume"), QStringLiteral("Andreea Maria"));
        // The "1234" typed under the other type is still in the field but is not sent for a
        // person.
        QCOMPARE(r->bodyText("cod_caen"), QString());
        // The whole list goes out with each save, not just the changes, which is why a save before
        // the links have loaded would drop some. Stored and newly picked students are sent in the
        // same shape.
        QCOMPARE(QString::fromUtf8(jr::serialize(*r->bodyValue("elevi"))),
                 QStringLiteral(R"([{"id_elev_siiir":4101,"cnp":"5090915040039","nume":"Ionescu Matei","clasa":"a IX-a A"},)"
                                R"({"id_elev_siiir":4107,"cnp":"5090412040051","nume":"Marin I. Tudor","clasa":"a IX-a A"}])"));
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == list; }));
    }

    void payerLinksFailed()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *list = openClienti(f);
        QVERIFY(list);
        // The links fail once and then load as an empty list, which is a valid result and not
        // another failure.
        f.server().onQueue(kEp, QStringLiteral("cantina_client_get"),
                           {fake::Reply::refused(QStringLiteral("Eroare elevi.")),
                            fake::Reply::json(R"({"success":true,"data":{"elevi":[]}})")});
        CantinaClientFormScreen *form = openForm(f, list, 3);
        QVERIFY(form);
        QVERIFY(TestWait::until([form] { return form->eleviFailed(); }));
        QVERIFY(!form->saveButton()->isEnabled());
        QCOMPARE(bar(form)->text(), QStringLiteral("Exception: Eroare elevi."));
        // Goes past the disabled button to show that the method itself refuses while the stored
        // links are unknown.
        form->_salveaza();
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_client_save")), 0);
        QVERIFY(f.click(QStringLiteral("cantinaEleviReincearca")));
        QVERIFY(TestWait::until([form] { return !form->eleviFailed() && !form->eleviLoading(); }));
        // A payer with no students can be saved: what counts is that the load succeeded, not that
        // it found something.
        QVERIFY(form->saveButton()->isEnabled());
    }

    void payerSaveRefused()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *form = open<CantinaClientFormScreen>(f, QStringLiteral("client"));
        QVERIFY(form);
        f.server().on(kEp, QStringLiteral("cantina_client_save"), fake::Reply::refused(QStringLiteral("CNP duplicat.")));
        form->field(QStringLiteral("nume"))->setText(QStringLiteral("Pop"));
        form->field(QStringLiteral("prenume"))->setText(QStringLiteral("Ana"));
        // The same first twelve digits as in the bad CNP case, here with the right check digit 4.
        // It must pass the form's own checks, or the request would never reach the refusing
        // server.
        form->field(QStringLiteral("cnp"))->setText(QStringLiteral("1800101221144"));
        form->field(QStringLiteral("adresa"))->setText(QStringLiteral("Str. 1"));
        QVERIFY(f.click(QStringLiteral("cantinaClientSalveaza")));
        QVERIFY(TestWait::until([form] { return bar(form)->text() == QLatin1String("Exception: CNP duplicat."); }));
        // After a refusal the form stays open with its texts and the button works again, so the
        // user can correct the input and retry.
        QCOMPARE(f.router().currentScreen(), form);
        QCOMPARE(form->field(QStringLiteral("prenume"))->text(), QStringLiteral("Ana"));
        QVERIFY(form->saveButton()->isEnabled());
        const fake::Request *r = f.server().last(QStringLiteral("cantina_client_save"));
        // The server tells a new payer from an edited one by this key, so it must be absent rather
        // than empty.
        QVERIFY(!bodyKeys(r).contains(QStringLiteral("id_client")));
        QCOMPARE(r->bodyText("denumire"), QString());
    }
};

// Creates a QApplication, which widgets need, and runs the slots. The generated moc code has to be
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCantinaNomenclatoareScreens)
#include "test_cantina_nomenclatoare_screens.moc"
