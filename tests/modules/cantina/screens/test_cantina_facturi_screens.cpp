// The canteen invoices against the sample platform, signed in as the
// canteen account: the list (rows, the state filter on the wire, storno and
// delete with their questions and outcomes, the refused delete in orange),
// the editor (no payer refused, a new invoice written with the keyboard and
// issued, the save body and line map in order, the default rate and the
// first active series, an issued invoice locked with its XML saved under
// the chosen name, the PDF fetched fresh and opened), and the pickers (the
// product search after its pause, quick creation with its numbers and its
// refusal, the bank filter and the request for a missing bank).
// VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "fake_tools.h"
#include "cantina_test_support.h"
#include "gui_fixture.h"
#include "modules/cantina/cantina_facturi.h"
#include "modules/cantina/screens/cantina_factura_form_screen.h"
#include "modules/cantina/screens/cantina_facturi_screen.h"
#include "modules/cantina/screens/cantina_pickers.h"
#include "platform/desktop.h"
#include "test_env.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/search_sheet.h"
#include "settle_wait.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Endpoint that scripted replies are registered under. Server().on() takes it together with the
// action name, so a test that scripts an answer has to pass both.
const QString kEp = SamplePlatform::secretariat;

using cantina_test::signIn;
using cantina_test::waitTop;

// Gives null when the screen does not come up or when no row arrives in time, so callers check the
// pointer first. It cannot be used to open a list that is meant to be empty.
CantinaFacturiScreen *openList(GuiFixture &f)
{
    f.router().pushScreen(QStringLiteral("/cantina"), QStringLiteral("facturi"));
    auto *s = waitTop<CantinaFacturiScreen>(f);
    // The screen is on top before its first reply is in. Waiting for a row lets callers look up
    // invoices by id straight away.
    if (!s || !TestWait::until([&] { return !s->rows().isEmpty(); }))
        return nullptr;
    return s;
}

// With an id it opens that invoice, with std::nullopt a new one. Null comes back when the editor
// does not appear or never reports itself loaded.
CantinaFacturaFormScreen *openEditor(GuiFixture &f, std::optional<qint64> id)
{
    QVariantMap extra;
    // For a new invoice the key is left out altogether rather than passed as zero.
    if (id)
        extra.insert(QStringLiteral("id_factura"), QVariant::fromValue<qlonglong>(*id));
    f.router().pushScreen(QStringLiteral("/cantina"), QStringLiteral("factura"), extra);
    auto *s = waitTop<CantinaFacturaFormScreen>(f);
    // Series, rate and lines are read by the tests right after this call, so it returns only once
    // incarcat() says they are filled in.
    if (!s || !TestWait::until([&] { return s->incarcat(); }))
        return nullptr;
    return s;
}

using cantina_test::bar;

// Text and level must match in the same poll, so the right words in the wrong colour still fail.
// The bar is looked up again each time and checked for null, because it may not exist yet when the
// wait starts.
bool waitMessage(QWidget *s, const QString &text, MessageBar::Level level)
{
    return TestWait::until([&] { return bar(s) && bar(s)->text() == text && bar(s)->level() == level; });
}

// Searches the whole tree below s by object name and type, and gives null when either does not
// match. The object names set in the screens are therefore part of what these tests depend on:
// renaming a widget there means renaming it here.
template<typename T = QWidget>
T *child(QWidget *s, const QString &name)
{
    return s->findChild<T *>(name);
}

// Null means either that no dialog of that name came or that the one that came is not a
// SearchSheet.
SearchSheet *waitSheet(GuiFixture &f, const QString &name)
{
    return qobject_cast<SearchSheet *>(f.waitForDialog(name));
}

// Reads every item of the list, so the "add" or "request" row at the top is counted along with the
// results. A row's title and its detail are one text joined by a line break.
QStringList rowTexts(SearchSheet *s)
{
    QStringList out;
    for (int i = 0; i < s->list()->count(); ++i)
        out << s->list()->item(i)->text();
    return out;
}

// Keys go in at the cursor and do not replace what is there, so callers clear the field or select
// its text first when they want a new value.
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus();
    QTest::keyClicks(w, text);
}

// The row's menu entries, opened as the menu button does.
QMenu *menuOf(CantinaFacturiScreen *s, int row)
{
    // The menu is found by object name, and visibility is required too, so a menu closed earlier
    // that is still a child of the screen is not taken for the new one.
    s->openMenu(row);
    QMenu *m = nullptr;
    const bool came = TestWait::until([&] {
        m = s->findChild<QMenu *>(QStringLiteral("cantinaFacturaMeniu"));
        return m && m->isVisible();
    });
    return came ? m : nullptr;
}

QStringList entries(QMenu *m)
{
    QStringList out;
    for (QAction *a : m->actions())
        out << a->text();
    return out;
}

// Finds a row by invoice id, since positions shift whenever the list is sorted, filtered or
// reloaded. The -1 for an absent id is used on purpose: several waits poll for a negative result
// to see that a row has gone.
int rowOf(CantinaFacturiScreen *s, qint64 id)
{
    for (int i = 0; i < s->rows().size(); ++i) {
        if (jr::toInt(s->rows().at(i), "id_factura") == id)
            return i;
    }
    return -1;
}

} // namespace

// Each test builds its own GuiFixture and signs in, so request counts and sample data start afresh
// and the tests can run in any order. They drive the real widgets, then check both what reached
// the server and what the screen shows.
class TestCantinaFacturiScreens : public QObject {
    Q_OBJECT
private slots:
    void listShowsRowsAndFilters()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaFacturiScreen *s = openList(f);
        QVERIFY(s);
        const fake::Request *load = f.server().last(QStringLiteral("cantina_facturi"));
        QVERIFY(load);
        QCOMPARE(load->bodyKeys(), QStringList{}); // "Toate": no `stare`
        auto *list = child<QListView>(s, QStringLiteral("cantinaFacturiLista"));
        // A lower bound, not an exact count, so that further sample invoices do not break this
        // check.
        QVERIFY(list && list->model()->rowCount() >= 5);
        // Qt::UserRole + 1 holds the row's title and Qt::UserRole + 2 its detail line. The numbers
        // must stay in step with the roles of the list's model.
        QCOMPARE(list->model()->index(rowOf(s, 2), 0).data(Qt::UserRole + 1).toString(), QStringLiteral("CANT 102 · Popa Ștefan"));
        QCOMPARE(list->model()->index(rowOf(s, 2), 0).data(Qt::UserRole + 2).toString(),
                 QStringLiteral("03.03.2025 · 225.00 RON · rest 0.00"));
        // Nine characters cover "(ciornă) " with its closing space, so the check does not depend
        // on the client's name that follows.
        QCOMPARE(list->model()->index(rowOf(s, 3), 0).data(Qt::UserRole + 1).toString().left(9), QStringLiteral("(ciornă) "));
        f.window().resize(1366, 768);
        // Lets the resize reach the layouts before the picture is taken.
        QApplication::processEvents();
        f.shot(QStringLiteral("cantina_facturi_1366"));
        f.window().resize(800, 600);
        QApplication::processEvents();
        f.shot(QStringLiteral("cantina_facturi_800"));

        auto *filtru = child<QComboBox>(s, QStringLiteral("cantinaFacturiStare"));
        // Counted before the index changes, because the change itself sends the request.
        const int before = f.server().count(QStringLiteral("cantina_facturi"));
        filtru->setCurrentIndex(2); // "Emise"
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_facturi")) == before + 1; }));
        QCOMPARE(f.server().last(QStringLiteral("cantina_facturi"))->bodyText("stare"), QStringLiteral("emisa"));
        // The server records the request before the screen has handled the reply, so the rows need
        // a wait of their own. Invoice 3 is a draft and must drop out of the issued ones.
        QVERIFY(TestWait::until([&] { return rowOf(s, 3) < 0; }));
        // An empty answer shows the empty text.
        f.server().on(kEp, QStringLiteral("cantina_facturi"),
                      fake::Reply::ok(boost::json::object{{"facturi", boost::json::array()}}));
        // The scripted reply is already registered at this point, so the request caused by this
        // change receives the empty list.
        filtru->setCurrentIndex(3);
        QVERIFY(TestWait::until([&] { return s->rows().isEmpty(); }));
        QVERIFY(child<QLabel>(s, QStringLiteral("cantinaFacturiGol"))->isVisible());
        QCOMPARE(child<QLabel>(s, QStringLiteral("cantinaFacturiGol"))->text(),
                 QStringLiteral("Nicio factură. Apasă „Factură nouă\"."));
        filtru->setCurrentIndex(0);
        // Index 0 must send no state at all. The script is still active here, so the wait looks at
        // the request body and not at the rows.
        QVERIFY(TestWait::until([&] { return f.server().last(QStringLiteral("cantina_facturi"))->bodyKeys().isEmpty(); }));
        f.server().clearScript();

        // A click on a row opens its invoice; back without saving does not reload.
        filtru->setCurrentIndex(1);
        // Setting a combo box to the index it already has signals no change. The step through
        // index 1 is what makes this line load the list again, now with the sample rows since the
        // script is cleared.
        filtru->setCurrentIndex(0);
        QVERIFY(TestWait::until([&] { return rowOf(s, 2) >= 0; }));
        // Taken once the rows are back, as the base for the check that returning from the editor
        // loads nothing.
        const int loads = f.server().count(QStringLiteral("cantina_facturi"));
        const QRect r = list->visualRect(list->model()->index(rowOf(s, 2), 0));
        // Item views receive the mouse on their viewport, and visualRect() is in viewport
        // coordinates. The point lies a quarter of the row's width from its left edge: in a row
        // 800 pixels wide, about x = 200.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center() - QPoint(r.width() / 4, 0));
        auto *e = waitTop<CantinaFacturaFormScreen>(f);
        QVERIFY(e);
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_factura_get")));
        QCOMPARE(f.server().last(QStringLiteral("cantina_factura_get"))->bodyText("id_factura"), QStringLiteral("2"));
        QVERIFY(TestWait::until([&] { return e->incarcat(); }));
        f.router().pop();
        QVERIFY(waitTop<CantinaFacturiScreen>(f));
        // A count that must not rise proves something only after pending work has finished, so the
        // test waits for quiet before comparing.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_facturi")), loads);
    }

    // The rows by series and number, numbers by value (the sample server
    // gives "CANT 99" after "CANT 105"), drafts first; each chip and what a
    // screen reader says of the row name the state in Romanian.
    void listOrderAndStateLabels()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaFacturiScreen *s = openList(f);
        QVERIFY(s);
        QStringList order;
        // Keeps the part of the title before the first separator: "CANT 102 · Popa Ștefan" gives
        // "CANT 102", and a draft gives "(ciornă)".
        for (const boost::json::object &r : s->rows())
            order << Cantina::titluFactura(r).section(QStringLiteral(" · "), 0, 0);
        // Sorted as plain text, "CANT 101" would come before "CANT 99", because "1" is less than
        // "9". This order holds only if the numbers are compared by value.
        QCOMPARE(order, (QStringList{"(ciornă)", "CANT 99", "CANT 101", "CANT 102", "CANT 103", "CANT 104", "CANT 105"}));
        auto *list = child<QListView>(s, QStringLiteral("cantinaFacturiLista"));
        auto spoken = [&](qint64 id) {
            // Reads the text handed to assistive tools, which must end with the state's label. The
            // checks below print the whole text when they fail.
            return list->model()->index(rowOf(s, id), 0).data(Qt::AccessibleTextRole).toString();
        };
        QVERIFY2(spoken(1).endsWith(QStringLiteral(", emisă")), qPrintable(spoken(1)));
        QVERIFY2(spoken(3).endsWith(QStringLiteral(", ciornă")), qPrintable(spoken(3)));
        QVERIFY2(spoken(5).endsWith(QStringLiteral(", stornată")), qPrintable(spoken(5)));
    }

    void stornoAndDelete()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaFacturiScreen *s = openList(f);
        QVERIFY(s);
        // A draft offers only deletion; an issued invoice both.
        QMenu *m = menuOf(s, rowOf(s, 3));
        QVERIFY(m);
        QCOMPARE(entries(m), QStringList{QStringLiteral("Șterge")});
        // Every row menu carries the same object name and menuOf() takes the first it finds, so
        // this one is closed and events are run before the next is opened.
        m->close();
        QApplication::processEvents();
        m = menuOf(s, rowOf(s, 4));
        QCOMPARE(entries(m), (QStringList{QStringLiteral("Stornează"), QStringLiteral("Șterge")}));
        // The answer has to be in place before the action that asks the question is triggered.
        Dialogs::setNextConfirm(true);
        // Entries are picked by position: first() is "Stornează" on an invoice that offers both,
        // and last() is "Șterge" on every menu used here, also when it is the only entry.
        m->actions().first()->trigger();
        m->close();
        QVERIFY(f.waitForRequest(QStringLiteral("cantina_factura_storno")));
        QCOMPARE(f.server().last(QStringLiteral("cantina_factura_storno"))->bodyText("id_factura"), QStringLiteral("4"));
        QVERIFY(waitMessage(s, QStringLiteral("Stornare emisă: CANT 106."), MessageBar::Level::Success));
        // The reversal arrives as invoice 8, numbered CANT 106 because 105 is the highest number
        // in the sample. Its row appears only after the list has loaded again.
        QVERIFY(TestWait::until([&] { return rowOf(s, 8) >= 0; }));
        // The new row points back at the invoice it reverses.
        QVERIFY(jr::text(s->rows().at(rowOf(s, 8)), "id_factura_stornata") == QStringLiteral("4"));
        // The reversal itself cannot be reversed.
        m = menuOf(s, rowOf(s, 8));
        QCOMPARE(entries(m), QStringList{QStringLiteral("Șterge")});
        m->close();
        QApplication::processEvents();

        // An issued invoice that is not the last of its series: refused, orange.
        m = menuOf(s, rowOf(s, 1));
        Dialogs::setNextConfirm(true);
        m->actions().last()->trigger();
        m->close();
        // This first delete request is also the base for the later check that a "no" adds none.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_factura_sterge")) == 1; }));
        QCOMPARE(f.server().last(QStringLiteral("cantina_factura_sterge"))->bodyText("id_factura"), QStringLiteral("1"));
        QVERIFY(waitMessage(s, QStringLiteral("Exception: Factura emisă nu este ultima din serie. Folosește stornarea."),
                            MessageBar::Level::Warning));
        // After a refusal the row must still be there.
        QVERIFY(rowOf(s, 1) >= 0);
        // A "no" sends nothing.
        m = menuOf(s, rowOf(s, 3));
        Dialogs::setNextConfirm(false);
        m->actions().last()->trigger();
        m->close();
        QVERIFY(TestWait::settled(f));
        // Still the one request from the refused delete above, so the declined question sent
        // nothing.
        QCOMPARE(f.server().count(QStringLiteral("cantina_factura_sterge")), 1);
        // The draft goes.
        m = menuOf(s, rowOf(s, 3));
        Dialogs::setNextConfirm(true);
        m->actions().last()->trigger();
        m->close();
        QVERIFY(waitMessage(s, QStringLiteral("Șters."), MessageBar::Level::Success));
        QVERIFY(TestWait::until([&] { return rowOf(s, 3) < 0; }));
    }

    void newInvoiceWrittenWithTheKeyboardAndIssued()
    {
        GuiFixture f;
        // Switched on before any picker opens, so the pause of the product search passes only when
        // the test advances it, never by real time.
        DebounceTimer::useManualClock(true);
        QVERIFY(signIn(f));
        CantinaFacturiScreen *list = openList(f);
        QVERIFY(list);
        // Ctrl+N on the list is the keyboard way to a new invoice.
        QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
        auto *s = waitTop<CantinaFacturaFormScreen>(f);
        QVERIFY(s);
        QVERIFY(TestWait::until([&] { return s->incarcat(); }));
        // Settings first (rate 9), then the series: the first active one.
        QCOMPARE(s->linii().cota(), 9.0);
        // A new invoice starts with one line already there, and that line takes the rate from the
        // settings.
        QCOMPARE(s->linii().linii().at(0).cotaTva, 9.0);
        QCOMPARE(s->serie(), QStringLiteral("CANT"));
        auto *serii = child<QComboBox>(s, QStringLiteral("cantinaFacturaSerie"));
        QCOMPARE(serii->count(), 2);
        // The highest sample number is 105, so the series announces 106. The saved invoice is
        // checked against the same number further down.
        QCOMPARE(serii->itemText(0), QStringLiteral("CANT (urm. 106)"));
        QCOMPARE(child<QComboBox>(s, QStringLiteral("cantinaFacturaCota"))->currentText(), QStringLiteral("9%"));
        // Asks whether the button would show inside this screen. A new invoice has no number yet,
        // so it offers no PDF.
        QVERIFY(!child<QToolButton>(s, QStringLiteral("cantinaFacturaPdf"))->isVisibleTo(s));

        // No payer: refused before anything is sent.
        child<QPushButton>(s, QStringLiteral("cantinaFacturaEmite"))->click();
        QVERIFY(waitMessage(s, QStringLiteral("Selectează un client."), MessageBar::Level::Warning));
        // Checked once the warning is up, when the refusal has run its course.
        QCOMPARE(f.server().count(QStringLiteral("cantina_factura_save")), 0);

        // The payer: Enter on the card, type, Enter.
        auto *client = child<QPushButton>(s, QStringLiteral("cantinaFacturaClient"));
        client->setFocus();
        // Space presses a focused Qt button, so the picker is reached without the mouse.
        QTest::keyClick(client, Qt::Key_Space);
        SearchSheet *cp = waitSheet(f, QStringLiteral("cantinaFacturaClientPicker"));
        QVERIFY(cp);
        QVERIFY(TestWait::until([&] { return cp->rowCount() > 0; }));
        // The first load leaves "q" out of the body instead of sending it without text.
        QVERIFY(!f.server().last(QStringLiteral("cantina_clienti"))->bodyValue("q"));
        f.shot(QStringLiteral("cantina_factura_client_picker"), cp);
        typeInto(cp->field(), QStringLiteral("popa"));
        // The manual clock is not advanced for this search, unlike for the product search below.
        QVERIFY(TestWait::until([&] {
            return f.server().last(QStringLiteral("cantina_clienti"))->bodyText("q") == QStringLiteral("popa");
        }));
        // The request alone is not enough: the old rows may stand until the reply is in.
        QVERIFY(TestWait::until([&] { return cp->rowCount() == 1; }));
        QCOMPARE(rowTexts(cp), QStringList{QStringLiteral("Popa Ștefan\nCNP 1790512040033")});
        // A plain pointer would dangle if the sheet is deleted when it closes. QPointer turns null
        // in that case, so the wait below accepts both a deleted sheet and a hidden one.
        QPointer<SearchSheet> cpGone(cp);
        // Enter without an arrow key takes the first row, here the only one.
        QTest::keyClick(cp->field(), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return !cpGone || !cpGone->isVisible(); }));
        QVERIFY(TestWait::until([&] { return client->text() == QStringLiteral("Popa Ștefan"); }));

        // A product for the line.
        auto *alege = child<QToolButton>(s, QStringLiteral("cantinaLinieAlege0"));
        alege->setFocus();
        QTest::keyClick(alege, Qt::Key_Space);
        SearchSheet *pp = waitSheet(f, QStringLiteral("cantinaProdusPicker"));
        QVERIFY(pp);
        QVERIFY(TestWait::until([&] { return pp->rowCount() == 5; }));
        QVERIFY(!f.server().last(QStringLiteral("cantina_produse"))->bodyValue("q"));
        QCOMPARE(rowTexts(pp).value(0), QStringLiteral("Prânz elev\n12.50 RON / porție · TVA 9%"));
        // A product without a unit shows the price alone, with no slash, unlike the first row's
        // "12.50 RON / porție".
        QCOMPARE(rowTexts(pp).value(4), QStringLiteral("Abonament lunar\n0.00 RON · TVA 9%"));
        // Counted before typing, so that a search sent too early shows up as a difference.
        const int searches = f.server().count(QStringLiteral("cantina_produse"));
        pp->field()->insert(QStringLiteral("prânz")); // QTest types ASCII only
        // The add row follows the text at once; the search waits 300 ms.
        QCOMPARE(rowTexts(pp).value(0), QStringLiteral("Adaugă „prânz\" ca produs nou"));
        // One millisecond short of the pause: after 299 ms the count must be unchanged, and the
        // single millisecond added next makes 300 and lets the search go.
        DebounceTimer::advance(299);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_produse")), searches);
        DebounceTimer::advance(1);
        // The add row and one match make two. The busy flag is checked as well, so that rows from
        // before the reply are not accepted.
        QVERIFY(TestWait::until([&] { return pp->rowCount() == 2 && !pp->busy(); }));
        QCOMPARE(f.server().last(QStringLiteral("cantina_produse"))->bodyText("q"), QStringLiteral("prânz"));
        f.shot(QStringLiteral("cantina_factura_produs_picker"), pp);
        // The first Down lands on the add row and the second on the match below it. With only one
        // Down, Enter would start creating a new product.
        QTest::keyClick(pp->field(), Qt::Key_Down);
        QTest::keyClick(pp->field(), Qt::Key_Down);
        QTest::keyClick(pp->field(), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return s->linii().linii().at(0).idProdus.has_value(); }));
        const Cantina::Linie &l = s->linii().linii().at(0);
        QCOMPARE(l.denumire, QStringLiteral("Prânz elev"));
        // The line keeps the price as text without the trailing zero shown in the picker, and it
        // is sent in this form.
        QCOMPARE(l.pret, QStringLiteral("12.5"));
        QCOMPARE(l.cotaTva, 9.0); // the invoice's rate, not the product's
        // Once a line comes from a catalogue product, its price can no longer be typed over.
        QVERIFY(child<QLineEdit>(s, QStringLiteral("cantinaLiniePret0"))->isReadOnly());
        auto *cant = child<QLineEdit>(s, QStringLiteral("cantinaLinieCantitate0"));
        // Selected first so that "2,5" replaces the quantity already in the field.
        cant->selectAll();
        QTest::keyClicks(cant, QStringLiteral("2,5"));
        // 2.5 × 12.5 = 31.25. The 9% tax on that is 2.8125, shown as 2.81, and the sum 34.0625 is
        // shown as 34.06. The comma typed in the quantity is read as a decimal point.
        QCOMPARE(child<QLabel>(s, QStringLiteral("cantinaLinieText0"))->text(), QStringLiteral("= 34.06 RON (TVA 2.81)"));
        QCOMPARE(child<QLabel>(s, QStringLiteral("cantinaFacturaTotal"))->text(), QStringLiteral("34.06 RON"));
        // Typed with a space on each side; the save body must carry "martie" without them.
        typeInto(child<QPlainTextEdit>(s, QStringLiteral("cantinaFacturaObservatii")), QStringLiteral(" martie "));
        f.window().resize(1366, 768);
        QApplication::processEvents();
        f.shot(QStringLiteral("cantina_factura_noua_1366"));
        f.window().resize(800, 600);
        QApplication::processEvents();
        f.shot(QStringLiteral("cantina_factura_noua_800"));

        // A new invoice is dated today.
        QCOMPARE(child<DateField>(s, QStringLiteral("cantinaFacturaData"))->date(), QDate(2025, 3, 28));
        // Issuing takes a number for good: asked first, "Anulează" sends nothing.
        auto *emite = child<QPushButton>(s, QStringLiteral("cantinaFacturaEmite"));
        emite->setFocus();
        Dialogs::setNextConfirm(false);
        QTest::keyClick(emite, Qt::Key_Space);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_factura_save")), 0);
        // Saying no leaves the editor open, so the same button can be pressed again.
        QCOMPARE(f.router().currentScreen(), s);
        Dialogs::setNextConfirm(true);
        QTest::keyClick(emite, Qt::Key_Space);
        const fake::Request *save = f.waitForRequest(QStringLiteral("cantina_factura_save"));
        QVERIFY(save);
        // The order of the keys is compared too, not just their presence. A new invoice sends no
        // "id_factura".
        QCOMPARE(save->bodyKeys(),
                 (QStringList{"id_client", "stare", "serie", "data_factura", "data_scadenta", "observatii", "linii"}));
        QCOMPARE(save->bodyText("id_client"), QStringLiteral("2"));
        QCOMPARE(save->bodyText("stare"), QStringLiteral("emisa"));
        QCOMPARE(save->bodyText("serie"), QStringLiteral("CANT"));
        QCOMPARE(save->bodyText("observatii"), QStringLiteral("martie"));
        QCOMPARE(save->bodyText("data_factura"), QStringLiteral("2025-03-28"));
        const boost::json::object line = save->bodyValue("linii")->as_array().at(0).as_object();
        QStringList keys;
        // A boost::json::object iterates in insertion order, so the keys come out in the order in
        // which they were sent.
        for (const auto &kv : line)
            keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
        QCOMPARE(keys, (QStringList{"denumire", "um", "cantitate", "pret_unitar", "cota_tva", "id_elev_siiir", "id_produs"}));
        // Quantity and price travel as strings, the typed "2,5" now with a point. The rate is a
        // JSON number, which boost writes as 9E0 for the double 9.0, and "id_elev_siiir" is 0 on a
        // line that was given none.
        QCOMPARE(QString::fromUtf8(jr::serialize(line)),
                 QStringLiteral(R"({"denumire":"Prânz elev","um":"porție","cantitate":"2.5","pret_unitar":"12.5",)"
                                R"("cota_tva":9E0,"id_elev_siiir":0,"id_produs":1})"));
        // Back on the list, which reloads and shows the numbered invoice.
        auto *back = waitTop<CantinaFacturiScreen>(f);
        QVERIFY(back);
        // The message is looked for on the list's own bar, since the editor has left the screen by
        // then.
        QVERIFY(waitMessage(back, QStringLiteral("Factură salvată CANT 106."), MessageBar::Level::Success));
        QVERIFY(TestWait::until([&] { return rowOf(back, 8) >= 0; }));
        QCOMPARE(Cantina::titluFactura(back->rows().at(rowOf(back, 8))), QStringLiteral("CANT 106 · Popa Ștefan"));
        // Opened again it shows its own number, not the series' next one.
        CantinaFacturaFormScreen *again = openEditor(f, 8);
        QVERIFY(again && again->blocat());
        auto *serie = child<QComboBox>(again, QStringLiteral("cantinaFacturaSerie"));
        // A new invoice offered two series here. An issued one holds a single entry, its own
        // number.
        QCOMPARE(serie->count(), 1);
        QCOMPARE(serie->currentText(), QStringLiteral("CANT 106"));
    }

    void issuedInvoiceLockedWithXmlAndPdf()
    {
        GuiFixture f;
        // Stands in for the programs that would open files and folders and records the paths, so
        // it is created before anything is opened and kept for the whole test.
        fake::Tools tools;
        QVERIFY(signIn(f));
        CantinaFacturaFormScreen *s = openEditor(f, 4);
        QVERIFY(s);
        QVERIFY(s->blocat());
        QVERIFY(child<QLabel>(s, QStringLiteral("cantinaFacturaEmisa"))->isVisible());
        QVERIFY(!child<QPushButton>(s, QStringLiteral("cantinaFacturaCiorna"))->isVisible());
        QVERIFY(!child<QPushButton>(s, QStringLiteral("cantinaFacturaEmite"))->isVisible());
        QVERIFY(!child<QComboBox>(s, QStringLiteral("cantinaFacturaSerie"))->isEnabled());
        QVERIFY(!child<QComboBox>(s, QStringLiteral("cantinaFacturaCota"))->isEnabled());
        // The quantity is read-only, not disabled, unlike the combo boxes and the client button
        // around it.
        QVERIFY(child<QLineEdit>(s, QStringLiteral("cantinaLinieCantitate0"))->isReadOnly());
        QVERIFY(!child<QPushButton>(s, QStringLiteral("cantinaFacturaClient"))->isEnabled());
        // On a locked invoice the button that removes a line is not created at all, so the search
        // must come back null, not merely find it hidden.
        QVERIFY(!s->findChild<QToolButton *>(QStringLiteral("cantinaLinieSterge0")));
        f.window().resize(1366, 768);
        QApplication::processEvents();
        f.shot(QStringLiteral("cantina_factura_emisa_1366"));
        f.window().resize(800, 600);
        QApplication::processEvents();
        f.shot(QStringLiteral("cantina_factura_emisa_800"));

        // The XML: the name chosen without its extension gets ".xml"; the
        // message names the file, and its folder opens when asked.
        QTemporaryDir dir;
        // Two answers are set ahead of the click: the path for the save dialog, then the yes to
        // opening the folder.
        Dialogs::setNextSaveAs(dir.filePath(QStringLiteral("factura")));
        Dialogs::setNextConfirm(true);
        auto *xml = child<QToolButton>(s, QStringLiteral("cantinaFacturaXml"));
        QVERIFY(xml->isVisibleTo(s));
        xml->click();
        const QString path = dir.filePath(QStringLiteral("factura.xml"));
        // Success is reported after the file has been written, so it can be read from here on.
        QVERIFY(waitMessage(s, QStringLiteral("e-Factura salvată: factura.xml"), MessageBar::Level::Success));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<cbc:ID"));
        // Only the end is compared, because the folder in front of it depends on the machine. The
        // name is built from the invoice's series and number.
        QVERIFY(Dialogs::lastSaveAs().suggestedPath.endsWith(QStringLiteral("efactura_CANT_103.xml")));
        QCOMPARE(Dialogs::lastSaveAs().title, QStringLiteral("Salvează e-Factura XML"));
        QVERIFY(TestWait::until([&] { return !tools.opened().isEmpty(); }));
        // The folder is what gets opened, not the XML file itself.
        QCOMPARE(tools.opened(), QStringList{dir.path()});

        // The PDF: the invoice and the settings asked again, then saved and opened.
        const int from = f.server().requests().size();
        child<QToolButton>(s, QStringLiteral("cantinaFacturaPdf"))->click();
        // The record of opened paths keeps growing: the folder from the XML step is the first
        // entry and the PDF the second.
        QVERIFY(TestWait::until([&] { return tools.opened().size() == 2; }));
        QStringList asked;
        // Lists each request sent since the click, in order. A copy reused from memory or one
        // request too many would both change the list.
        for (int i = from; i < f.server().requests().size(); ++i)
            asked << f.server().requests().at(i).action();
        QCOMPARE(asked, (QStringList{"cantina_factura_get", "cantina_setari"}));
        // No save dialog is involved here: the PDF goes straight into the downloads folder under a
        // name made from series and number.
        const QString pdfPath = QDir(StandardFolders::downloads()).filePath(QStringLiteral("Factura_CANT_103.pdf"));
        QCOMPARE(tools.opened().last(), pdfPath);
        QVERIFY(waitMessage(s, QStringLiteral("PDF salvat: ") + pdfPath, MessageBar::Level::Success));
        QFile pdfFile(pdfPath);
        QVERIFY(pdfFile.open(QIODevice::ReadOnly));
        const QString text = PdfReader(pdfFile.readAll()).flat(0);
        QVERIFY2(text.contains(QStringLiteral("Seria CANT Nr. 103")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("CIF:")));
    }

    // A numbered invoice shows its own number and what it is.
    void numberedInvoiceShowsItself_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("numar");
        QTest::addColumn<QString>("nota");
        // The id is cast because Qt Test requires a streamed value to have exactly the column's
        // type, and a bare 4 is an int. Plain literals are accepted for QString columns.
        QTest::newRow("issued") << qint64(4) << "CANT 103"
                                << "Factură EMISĂ — numerotată. Nu se mai modifică: corecturile se fac prin stornare, din lista facturilor.";
        // A reversed invoice is locked just like an issued one; what differs is the note that
        // explains why.
        QTest::newRow("reversed") << qint64(5) << "CANT 104"
                                  << "Factură STORNATĂ — anulată printr-o factură de stornare. Nu se mai modifică.";
    }
    void numberedInvoiceShowsItself()
    {
        QFETCH(qint64, id);
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaFacturaFormScreen *s = openEditor(f, id);
        QVERIFY(s && s->blocat());
        auto *serie = child<QComboBox>(s, QStringLiteral("cantinaFacturaSerie"));
        QCOMPARE(serie->count(), 1);
        // QTEST compares with the named column of the current data row, so each case brings its
        // own expected number.
        QTEST(serie->currentText(), "numar");
        QVERIFY(child<QLabel>(s, QStringLiteral("cantinaFacturaEmisa"))->isVisible());
        QTEST(child<QLabel>(s, QStringLiteral("cantinaFacturaEmisa"))->text(), "nota");
        QVERIFY(!child<QPushButton>(s, QStringLiteral("cantinaFacturaEmite"))->isVisible());
    }

    // A quantity that is not a number is refused with the form as typed.
    void unreadableQuantityRefused()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // Invoice 3 is a draft, so its fields can be edited and the refusal comes from the
        // quantity, not from a lock.
        CantinaFacturaFormScreen *s = openEditor(f, 3);
        QVERIFY(s && !s->blocat());
        auto *cant = child<QLineEdit>(s, QStringLiteral("cantinaLinieCantitate0"));
        cant->selectAll();
        typeInto(cant, QStringLiteral("abc"));
        child<QPushButton>(s, QStringLiteral("cantinaFacturaCiorna"))->click();
        // The message counts lines from 1, while the widget names count from 0: the field ending
        // in 0 belongs to "Linia 1".
        QVERIFY(waitMessage(s, QStringLiteral("Linia 1: cantitatea „abc\" nu este un număr."), MessageBar::Level::Warning));
        QCOMPARE(f.server().count(QStringLiteral("cantina_factura_save")), 0);
        // The text must stay as typed so that it can be corrected in place.
        QCOMPARE(cant->text(), QStringLiteral("abc"));
        QCOMPARE(f.router().currentScreen(), s);
    }

    void openedDraftKeepsLineRates()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // Registered before the editor opens, so invoice 3 comes back with this body. Its two
        // lines carry different rates, 9 and 21, which is what the test follows through to the
        // save.
        f.server().on(kEp, QStringLiteral("cantina_factura_get"), fake::Reply::ok(*jr::parse(R"({"factura":
            {"id_client":1,"client_denumire":"X","stare":"ciorna","serie":""},
            "linii":[{"denumire":"a","cantitate":1,"pret_unitar":10,"cota_tva":9,"id_elev_siiir":77},
                     {"denumire":"b","cantitate":1,"pret_unitar":10,"cota_tva":21}]})")));
        CantinaFacturaFormScreen *s = openEditor(f, 3);
        QVERIFY(s);
        QVERIFY(!s->blocat());
        QCOMPARE(s->serie(), QStringLiteral("CANT"));
        QCOMPARE(child<QComboBox>(s, QStringLiteral("cantinaFacturaCota"))->currentText(), QStringLiteral("9%"));
        // Each line is taxed at its own rate: 10 × 9% = 0.90 and 10 × 21% = 2.10, together 3.00.
        // With the 9% shown for the whole invoice applied to both, it would be 1.80.
        QCOMPARE(child<QLabel>(s, QStringLiteral("cantinaFacturaTotalTva"))->text(), QStringLiteral("3.00 RON"));
        child<QPushButton>(s, QStringLiteral("cantinaFacturaCiorna"))->click();
        const fake::Request *save = f.waitForRequest(QStringLiteral("cantina_factura_save"));
        QVERIFY(save);
        // The scripted invoice has no id inside it, so the one sent here comes from the id the
        // editor was opened with.
        QCOMPARE(save->bodyKeys().first(), QStringLiteral("id_factura"));
        const auto &ls = save->bodyValue("linii")->as_array();
        // The rates go back as they came, the second one untouched by the 9% in the combo box.
        // They are doubles, hence the ".0" in the text form.
        QCOMPARE(jr::text(ls.at(0).as_object(), "cota_tva"), QStringLiteral("9.0"));
        QCOMPARE(jr::text(ls.at(1).as_object(), "cota_tva"), QStringLiteral("21.0"));
        // The value must survive opening and saving, although nothing in this test touches it.
        QCOMPARE(jr::text(ls.at(0).as_object(), "id_elev_siiir"), QStringLiteral("77"));
    }

    void quickProductCreation_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("sentPrice"); // "" when nothing is sent
        QTest::addColumn<QString>("sentRate");
        // The expected values are JSON text as boost writes doubles: 12.5 becomes 1.25E1 and 21
        // becomes 2.1E1. A rate left empty falls back to 21.
        QTest::newRow("comma price, empty rate") << "12,50"
                                                 << ""
                                                 << "1.25E1"
                                                 << "2.1E1";
        // A price left empty is allowed and is sent as the number 0.
        QTest::newRow("empty price") << ""
                                     << "9"
                                     << "0E0"
                                     << "9E0";
        // In this case and the next a field cannot be read as a number, so the dialog must refuse
        // before it sends anything.
        QTest::newRow("unreadable price") << "doi"
                                          << "21"
                                          << ""
                                          << "";
        QTest::newRow("unreadable rate") << "3"
                                         << "x"
                                         << ""
                                         << "";
    }
    void quickProductCreation()
    {
        QFETCH(QString, price);
        QFETCH(QString, rate);
        QFETCH(QString, sentPrice);
        QFETCH(QString, sentRate);
        GuiFixture f;
        DebounceTimer::useManualClock(true);
        QVERIFY(signIn(f));
        CantinaFacturaFormScreen *s = openEditor(f, std::nullopt);
        QVERIFY(s);
        child<QToolButton>(s, QStringLiteral("cantinaLinieAlege0"))->click();
        SearchSheet *pp = waitSheet(f, QStringLiteral("cantinaProdusPicker"));
        QVERIFY(pp);
        typeInto(pp->field(), QStringLiteral("Gustare"));
        // Passes the whole pause of the product search in one step; without it the manual clock
        // would never let the search start.
        DebounceTimer::advance(300);
        QVERIFY(TestWait::until([&] { return !pp->busy(); }));
        // No product matches, so the add row stands alone and Enter without an arrow key picks it.
        QCOMPARE(rowTexts(pp), QStringList{QStringLiteral("Adaugă „Gustare\" ca produs nou")});
        QTest::keyClick(pp->field(), Qt::Key_Return);
        QWidget *d = f.waitForDialog(QStringLiteral("cantinaProdusNou"));
        QVERIFY(d);
        // The name is carried over from the search text, so it is not typed twice.
        QCOMPARE(child<QLineEdit>(d, QStringLiteral("cantinaProdusNouDenumire"))->text(), QStringLiteral("Gustare"));
        // The proposed rate is 21, not the 9 the invoice itself uses.
        QCOMPARE(child<QLineEdit>(d, QStringLiteral("cantinaProdusNouTva"))->text(), QStringLiteral("21"));
        child<QLineEdit>(d, QStringLiteral("cantinaProdusNouUm"))->setText(QStringLiteral(" buc "));
        child<QLineEdit>(d, QStringLiteral("cantinaProdusNouPret"))->setText(price);
        child<QLineEdit>(d, QStringLiteral("cantinaProdusNouTva"))->setText(rate);
        // Taken in one data row only, since each row would save under the same picture name.
        if (QTest::currentDataTag() == QByteArray("comma price, empty rate"))
            f.shot(QStringLiteral("cantina_produs_nou"), d);
        child<QPushButton>(d, QStringLiteral("cantinaProdusNouSalveaza"))->click();
        // The refused cases end inside this branch, so the checks on the request body run only for
        // the accepted ones.
        if (sentPrice.isEmpty()) {
            // Refused in the dialog, which keeps what was typed.
            MessageBar *m = nullptr;
            // The wording is left open: any text at warning level will do. The bar is looked up on
            // each poll because it may appear only with the refusal.
            QVERIFY(TestWait::until([&] {
                m = d->findChild<MessageBar *>(QStringLiteral("dialogMessage"));
                return m && m->level() == MessageBar::Level::Warning && !m->text().isEmpty();
            }));
            QCOMPARE(f.server().count(QStringLiteral("cantina_produs_save")), 0);
            QVERIFY(d->isVisible());
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("cantinaProdusNouPret"))->text(), price);
            return;
        }
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_produs_save"));
        QVERIFY(r);
        QCOMPARE(r->bodyKeys(), (QStringList{"denumire", "um", "pret", "cota_tva"}));
        QCOMPARE(r->bodyText("um"), QStringLiteral("buc"));
        // Serialized before comparing, so that a price sent as a string would show its quotes and
        // fail.
        QCOMPARE(QString::fromUtf8(jr::serialize(*r->bodyValue("pret"))), sentPrice);
        QCOMPARE(QString::fromUtf8(jr::serialize(*r->bodyValue("cota_tva"))), sentRate);
        // The reply's record fills the line.
        QVERIFY(TestWait::until([&] { return s->linii().linii().at(0).idProdus == std::optional<qint64>(6); }));
        QCOMPARE(s->linii().linii().at(0).denumire, QStringLiteral("Gustare"));
    }

    void bankPicker()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaFacturiScreen *list = openList(f);
        QVERIFY(list);
        MessageBar *m = bar(list);
        // Two levels of "nothing": the outer one is empty while the picker has not finished, the
        // inner one when it finished without a bank.
        std::optional<std::optional<QString>> got;
        // The captures live in the lambda object, not in the coroutine, so the lambda is kept in a
        // local variable that lasts as long as the picking does.
        auto run = [&]() -> QCoro::Task<> {
            auto picking = CantinaBancaPicker::alege(f.ctx(), list, m);
            got = co_await std::move(picking);
        };
        // A QCoro task starts running at once and goes on after the returned Task is dropped, so
        // the call does not block and the test can work the sheet while the picker waits.
        run();
        SearchSheet *b = waitSheet(f, QStringLiteral("cantinaBancaPicker"));
        QVERIFY(b);
        QVERIFY(TestWait::until([&] { return b->rowCount() == 8; }));
        f.shot(QStringLiteral("cantina_banca_picker"), b);
        typeInto(b->field(), QStringLiteral("bcr"));
        // Compared right after typing without a wait, because the bank list is filtered in the
        // sheet and not by the server.
        QCOMPARE(rowTexts(b), QStringList{QStringLiteral("BCR")}); // same name, case aside: no request row
        // Needed because typeInto() adds to the text in the field: without it the search would
        // read "bcrBanca".
        b->field()->clear();
        typeInto(b->field(), QStringLiteral("Banca"));
        QCOMPARE(rowTexts(b).value(0), QStringLiteral("Solicită banca „Banca\"\nSe trimite o cerere administratorului "
                                                      "(verifică și adaugă)."));
        QCOMPARE(rowTexts(b).value(1), QStringLiteral("Banca Transilvania"));
        // One load served all the filtering so far.
        QCOMPARE(f.server().count(QStringLiteral("cantina_banci")), 1);
        // With nothing selected, Enter takes the first row, which is the request for the missing
        // bank.
        QTest::keyClick(b->field(), Qt::Key_Return);
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_banca_cerere"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("banca"), QStringLiteral("Banca"));
        QVERIFY(TestWait::until([&] { return got.has_value(); }));
        // Finished but without a bank: a request does not count as a choice.
        QVERIFY(!got->has_value());
        // The picker reports on the bar it was handed, which is the list's.
        QCOMPARE(m->text(), QStringLiteral("Cerere trimisă administratorului pentru „Banca\". Vei putea alege banca după validare."));
        // A bank chosen from the list.
        got.reset();
        // The result was emptied just before, so the wait below cannot be satisfied by the first
        // run.
        run();
        b = waitSheet(f, QStringLiteral("cantinaBancaPicker"));
        QVERIFY(TestWait::until([&] { return b && b->rowCount() == 8; }));
        typeInto(b->field(), QStringLiteral("ing"));
        // Under the request row: Down twice, then Enter.
        QTest::keyClick(b->field(), Qt::Key_Down);
        QTest::keyClick(b->field(), Qt::Key_Down);
        QTest::keyClick(b->field(), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return got.has_value(); }));
        // A run that ended without a bank would give an empty text here and fail the comparison.
        QCOMPARE(got->value_or(QString()), QStringLiteral("ING Bank"));
        // Still the request from the first run: choosing a listed bank sends none.
        QCOMPARE(f.server().count(QStringLiteral("cantina_banca_cerere")), 1);
    }
};

// Builds the application object and runs the slots. The moc include that follows is needed because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCantinaFacturiScreens)
#include "test_cantina_facturi_screens.moc"
