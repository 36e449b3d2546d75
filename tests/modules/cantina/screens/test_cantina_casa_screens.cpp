// The canteen's collections and cash register book against the sample
// platform, signed in as the canteen account: the channel filter on the
// wire (and the latest answer winning), a cash collection tied to a partly
// paid invoice through the picker (300 ms after fast typing, the remainder
// filled in, the receipt in the message), a bank collection with its
// document, an edited one keeping its id, the amount refusals, unlinking,
// deletion after its question; the register of the month, its summary and
// rows, the period keys only when not empty, a cash payment with a decimal
// comma and the new balance, a refused payment amount; each tab made anew.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "net_wait.h"
#include "core/debounce_timer.h"
#include "core/json/json_read.h"
#include "cantina_test_support.h"
#include "gui_fixture.h"
#include "modules/cantina/cantina_casa.h"
#include "modules/cantina/screens/cantina_casa_lista.h"
#include "modules/cantina/screens/cantina_casa_screen.h"
#include "modules/cantina/screens/cantina_incasare_form.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/search_sheet.h"
#include "ui/widgets/velatro_app_bar.h"
#include "settle_wait.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The endpoint under which the tests script replies, always together with an action name such as
// cantina_incasari.
const QString kEp = SamplePlatform::secretariat;
// The typographic minus sign U+2212, which the register uses in its payment titles and in a
// summary label. An ASCII hyphen would not compare equal.
const QString kMinus = QString(QChar(0x2212));

using cantina_test::signIn;
using cantina_test::waitTop;

// Waits until the screen's current tab is a T that has finished loading. The tab is asked for
// again on each poll, since the screen replaces it on a switch. A pointer returned earlier must
// not be used after the tab changes; call this again instead.
template<typename T>
T *waitTab(CantinaCasaScreen *s)
{
    T *t = nullptr;
    const bool came = TestWait::until([&] {
        t = qobject_cast<T *>(s->tab());
        return t && !t->loading();
    });
    // After a timeout t may still point to a tab of the right type that is loading, so the result
    // depends on came and not on t.
    return came ? t : nullptr;
}

// Returns as soon as the screen is on top, without waiting for its first list. Tests that read
// rows call waitTab next; lateReplyDroppedAndEscapeLeavesTheForm relies on getting the screen
// while that first answer is still held back.
CantinaCasaScreen *openCasa(GuiFixture &f)
{
    f.router().pushScreen(QStringLiteral("/cantina"), QStringLiteral("casa"));
    return waitTop<CantinaCasaScreen>(f);
}

// Searches the whole subtree by object name and gives null when the name is missing or belongs to
// another type. Many callers use the result directly, so renaming a widget in the screens means
// renaming it here too.
template<typename T = QWidget>
T *child(QWidget *s, const QString &name)
{
    return s->findChild<T *>(name);
}

// The message bar of a tab. The form and the payment dialog have bars under other names,
// cantinaMessage and cantinaPlataMesaj, which the tests look up themselves.
MessageBar *bar(QWidget *w) { return child<MessageBar>(w, QStringLiteral("cantinaCasaMesaj")); }

// Text, level and visibility must all hold in the same poll, so an earlier message still on show
// does not satisfy it. A null bar is allowed and ends in false after the wait.
bool waitMessage(MessageBar *b, const QString &text, MessageBar::Level level)
{
    return TestWait::until([&] { return b && b->isVisible() && b->text() == text && b->level() == level; });
}

// The first line of every row in model order, as the list displays it.
QStringList titles(CantinaCasaModel *m)
{
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->data(m->index(i), Qt::DisplayRole).toString();
    return out;
}

QStringList subtitles(CantinaCasaModel *m)
{
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->data(m->index(i), CantinaCasaModel::SubtitleRole).toString();
    return out;
}

// Gives the first row whose field, read as text, equals the value, or -1. Ids are therefore passed
// as strings even where the server sends numbers. The index holds until the next load, after which
// it has to be looked up again.
int rowWhere(CantinaCasaModel *m, const char *key, const QString &value)
{
    for (int i = 0; i < m->rowCount(); ++i) {
        if (jr::text(m->record(i), key) == value)
            return i;
    }
    return -1;
}

// Clicks as a user would, with a real mouse event on the viewport. A delete click lands 12 pixels
// from the right edge, at x = 788 in a viewport 800 wide; any other click hits the middle of the
// row, which opens it.
void clickRow(CantinaCasaLista *list, int row, bool onDelete = false)
{
    // The row must be scrolled into view first: the rectangle of a row outside the viewport lies
    // outside it as well, and the click would miss.
    list->scrollTo(list->model()->index(row, 0));
    const QRect r = list->visualRect(list->model()->index(row, 0));
    const QPoint at = onDelete ? QPoint(list->viewport()->width() - 12, r.center().y()) : r.center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Opens an empty form through the tab's button and waits for it to reach the top of the router.
// The tab must be non-null, so a failed waitTab shows up here.
CantinaIncasareForm *openNewForm(GuiFixture &f, CantinaIncasariTab *tab)
{
    child<QPushButton>(tab, QStringLiteral("cantinaIncasareNoua"))->click();
    return waitTop<CantinaIncasareForm>(f);
}

QLineEdit *field(QWidget *w, const char *name) { return child<QLineEdit>(w, QString::fromLatin1(name)); }

// Sends real key events, so the field reacts as it does to a user; setText() on a line edit does
// not emit textEdited.
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus();
    QTest::keyClicks(w, text);
}

// Builds the body of a scripted answer. The literal must be valid JSON holding an object, because
// the parse result is used unchecked.
json::object reply(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

} // namespace

// Each test makes its own GuiFixture, signs in, opens the screen through the router, acts on
// widgets found by object name, and then checks both the request the server recorded and what the
// screen shows. Answers arrive through the event loop, so an expected change is polled with
// TestWait::until, while a check that nothing happened comes after settled() or repliesTaken().
// Replies set with on() or onQueue() stand in for the sample platform's own answer to that action.
class TestCantinaCasaScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void collectionsFilteredByChannel()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        QVERIFY(s);
        QCOMPARE(s->tabs()->tabText(0), QStringLiteral("Încasări"));
        QCOMPARE(s->tabs()->tabText(1), QStringLiteral("Registru de casă"));
        auto *tab = waitTab<CantinaIncasariTab>(s);
        QVERIFY(tab);
        const fake::Request *r = f.server().last(QStringLiteral("cantina_incasari"));
        // The first load is unfiltered, which on the wire means a body without any keys.
        QVERIFY(r && r->bodyKeys().isEmpty());
        QCOMPARE(r->method, QByteArray("POST"));
        QVERIFY(r->hasHeader("Authorization"));
        CantinaCasaModel *m = tab->model();
        // Rows are found by id rather than by position, so the order of the sample's list is free
        // to change. The subtitle checks use endsWith because the text before them is not part of
        // this test.
        const int bank = rowWhere(m, "id_incasare", QStringLiteral("1"));
        QCOMPARE(titles(m).value(bank), QStringLiteral("450.00 RON · Ionescu M. Andreea"));
        QVERIFY(subtitles(m).value(bank).endsWith(QStringLiteral(" · Bancă (OP 1452) · fact. CANT 101")));
        const int cash = rowWhere(m, "id_incasare", QStringLiteral("4"));
        QVERIFY(subtitles(m).value(cash).endsWith(QStringLiteral(" · Numerar (CH 17) · fact. CANT 102")));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_incasari_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_incasari_800"));

        auto *canal = child<QComboBox>(tab, QStringLiteral("cantinaIncasariCanal"));
        QCOMPARE(canal->currentText(), QStringLiteral("Toate"));
        // "Toate" comes last on purpose: the box starts at index 0, and setting the index it
        // already has emits no change, so no request would follow and the wait for one more would
        // time out.
        for (const auto &[index, wire] : {std::pair{1, "numerar"}, std::pair{2, "banca"}, std::pair{0, ""}}) {
            const int before = f.server().count(QStringLiteral("cantina_incasari"));
            canal->setCurrentIndex(index);
            QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_incasari")) == before + 1; }));
            // The request count rises when the question arrives, not when the answer is shown. The
            // rows may be read only after loading() has dropped.
            QVERIFY(TestWait::until([&] { return !tab->loading(); }));
            r = f.server().last(QStringLiteral("cantina_incasari"));
            QCOMPARE(r->bodyText("canal"), QString::fromLatin1(wire));
            QCOMPARE(r->bodyKeys().isEmpty(), QString::fromLatin1(wire).isEmpty());
            for (int i = 0; i < m->rowCount() && *wire; ++i)
                QCOMPARE(jr::text(m->record(i), "canal"), QString::fromLatin1(wire));
        }
    }

    // An older answer that comes last does not replace the newer one's list.
    void latestFilterAnswerWins()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto held = std::make_unique<QObject>(); // the older answer, sent once the newer one is shown
        // Replies are handed out in the order the requests arrive: the opening load gets the empty
        // list, the bank filter gets "vechi", which waits until held is destroyed, and the cash
        // filter gets "nou" at once.
        f.server().onQueue(kEp, QStringLiteral("cantina_incasari"),
                           {fake::Reply::ok(reply(R"({"incasari":[]})")),
                            fake::Reply::ok(reply(R"({"incasari":[{"canal":"banca","suma":1,"data":"vechi"}]})")).until(held.get()),
                            fake::Reply::ok(reply(R"({"incasari":[{"canal":"numerar","suma":2,"data":"nou"}]})"))});
        CantinaCasaScreen *s = openCasa(f);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        QVERIFY(tab);
        QVERIFY(child<QLabel>(tab, QStringLiteral("cantinaIncasariGol"))->isVisible());
        QCOMPARE(child<QLabel>(tab, QStringLiteral("cantinaIncasariGol"))->text(), QStringLiteral("Nicio încasare."));
        auto *canal = child<QComboBox>(tab, QStringLiteral("cantinaIncasariCanal"));
        canal->setCurrentIndex(2);
        QVERIFY(f.server().waitFor(QStringLiteral("cantina_incasari")));
        canal->setCurrentIndex(1);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_incasari")) == 3; }));
        QVERIFY(TestWait::until([&] { return tab->model()->rowCount() == 1; }));
        // Destroying the object releases the older answer, at a moment when the newer row is known
        // to be in the list.
        held.reset();
        // The late answer has to be taken in before the list is compared; otherwise the check
        // could pass simply because it had not arrived yet.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(subtitles(tab->model()), QStringList{"nou · Numerar"});
        QVERIFY(!tab->loading());
    }

    // The refusal is scripted after the first load, so there is a list to lose. The row count must
    // be above zero for the comparison at the end to mean anything, and loading() must drop after
    // a failure too.
    void failedLoadKeepsTheList()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        const int rows = tab->model()->rowCount();
        QVERIFY(rows > 0);
        f.server().on(kEp, QStringLiteral("cantina_incasari"), fake::Reply::refused(QStringLiteral("Baza de date indisponibilă.")));
        child<QComboBox>(tab, QStringLiteral("cantinaIncasariCanal"))->setCurrentIndex(1);
        QVERIFY(waitMessage(bar(tab), QStringLiteral("Exception: Baza de date indisponibilă."), MessageBar::Level::Error));
        QCOMPARE(tab->model()->rowCount(), rows);
        QVERIFY(!tab->loading());
    }

    // As a new user: a cash collection against a partly paid invoice found
    // by its number, by keyboard; the amount comes from the remainder.
    void cashCollectionAgainstAPartlyPaidInvoice()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // From here debounce time passes through advance(), so the steps of 299 ms and 1 ms below
        // are exact however slow the machine is.
        DebounceTimer::useManualClock(true);
        CantinaCasaScreen *s = openCasa(f);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        QVERIFY(tab);
        QTest::keyClick(tab, Qt::Key_N, Qt::ControlModifier);
        CantinaIncasareForm *form = waitTop<CantinaIncasareForm>(f);
        QVERIFY(form);
        QCOMPARE(form->findChild<VelatroAppBar *>() != nullptr, true);
        QCOMPARE(field(form, "cantinaIncasareData")->text(), QStringLiteral("2025-03-28"));
        // Cash is the starting channel: its note is shown and the document field hidden.
        // bankCollectionWithItsDocument checks the reverse.
        QVERIFY(child<QLabel>(form, QStringLiteral("cantinaIncasareNota"))->isVisible());
        QVERIFY(!field(form, "cantinaIncasareDoc")->isVisible());
        auto *card = child(form, QStringLiteral("cantinaIncasareFactura"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("randTitle"))->text(), QStringLiteral("Leagă de o factură (opțional)"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_incasare_numerar_800"));

        // Counted before the picker opens. Opening it asks once, before + 1, and the whole burst
        // of typing adds one more, before + 2.
        const int before = f.server().count(QStringLiteral("cantina_facturi"));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Space);
        auto *sheet = qobject_cast<SearchSheet *>(f.waitForDialog(QStringLiteral("cantinaFacturaPicker")));
        QVERIFY(sheet);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_facturi")) == before + 1; }));
        const fake::Request *r = f.server().last(QStringLiteral("cantina_facturi"));
        // Keys are compared in order. There is no q yet, since nothing has been typed: the opening
        // search asks for issued invoices that still have something to collect.
        QCOMPARE(r->bodyKeys(), (QStringList{"stare", "doar_neincasate"}));
        QCOMPARE(r->bodyText("stare"), QStringLiteral("emisa"));
        QVERIFY(jr::isTrue(r->bodyValue("doar_neincasate")));
        QVERIFY(TestWait::until([&] { return sheet->rowCount() > 0 && !sheet->busy(); }));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_factura_picker_1366"), sheet);
        // Fast typing asks once, 300 ms after the last key.
        QTest::keyClicks(sheet->field(), QStringLiteral("10 3"));
        QTest::keyClick(sheet->field(), Qt::Key_Backspace);
        QTest::keyClick(sheet->field(), Qt::Key_Backspace);
        QTest::keyClicks(sheet->field(), QStringLiteral("3 "));
        DebounceTimer::advance(299);
        // At 299 ms any request already on its way is given time to arrive, so the unchanged count
        // shows that the timer has not fired yet. The next millisecond makes it fire.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_facturi")), before + 1);
        DebounceTimer::advance(1);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_facturi")) == before + 2; }));
        r = f.server().last(QStringLiteral("cantina_facturi"));
        QCOMPARE(r->bodyText("q"), QStringLiteral("103"));
        QVERIFY(TestWait::until([&] { return sheet->rowCount() == 1 && !sheet->busy(); }));
        QListWidgetItem *it = sheet->list()->item(0);
        QCOMPARE(it->text(), QStringLiteral("CANT 103 · Asociația Părinților „Alecsandri”\n")
                                 + QStringLiteral("2025-03-05 · total 675.00 RON · încasat 300.00"));
        // The remainder is what the invoice still owes: 675.00 less the 300.00 already collected
        // is 375.00. The same figure is filled into the amount field once the row is chosen.
        QCOMPARE(it->data(Qt::UserRole + 1).toString(), QStringLiteral("Rest: 375.00"));
        auto *rest = sheet->list()->itemWidget(it)->findChild<QLabel *>();
        QCOMPARE(rest->palette().color(QPalette::WindowText), AppTheme::warningDark);
        // Return is pressed in the search field, without selecting a row first, and takes the one
        // invoice left in the list.
        QTest::keyClick(sheet->field(), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return field(form, "cantinaIncasareSuma")->text() == QLatin1String("375.00"); }));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("randTitle"))->text(), QStringLiteral("Factura CANT 103"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("randSubtitle"))->text(),
                 QStringLiteral("Asociația Părinților „Alecsandri”"));
        QVERIFY(child<QToolButton>(form, QStringLiteral("cantinaIncasareDezleaga"))->isVisible());
        // The trailing space and line break are there to be trimmed; the request below carries
        // "Rest factură".
        child<QPlainTextEdit>(form, QStringLiteral("cantinaIncasareObs"))->setPlainText(QStringLiteral("Rest factură \n"));
        field(form, "cantinaIncasareSuma")->setFocus();
        QTest::keyClick(field(form, "cantinaIncasareSuma"), Qt::Key_Return);
        QVERIFY(f.server().waitFor(QStringLiteral("cantina_incasare_save")));
        r = f.server().last(QStringLiteral("cantina_incasare_save"));
        // The whole body is compared as text, so key order counts, and so does the serializer's
        // exponent form for doubles: 375.00 is written 3.75E2. The client id was not entered by
        // hand; it came with the chosen invoice.
        QCOMPARE(r->bodyAsText(),
                 QStringLiteral(R"({"suma":3.75E2,"data":"2025-03-28","canal":"numerar","id_client":3,"id_factura":4,"doc_extern":"","observatii":"Rest factură"})"));
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == s; }));
        // The receipt number in the message is the one the reloaded list must contain, which ties
        // the server's reply to the stored row.
        QVERIFY(waitMessage(bar(tab), QStringLiteral("Încasare salvată. Chitanță CH 146."), MessageBar::Level::Success));
        QVERIFY(TestWait::until([&] { return rowWhere(tab->model(), "chitanta_nr", QStringLiteral("146")) >= 0; }));
        // The invoice is now fully paid: the picker no longer offers it.
        const json::object saved = tab->model()->record(rowWhere(tab->model(), "chitanta_nr", QStringLiteral("146")));
        QCOMPARE(jr::text(saved, "f_numar"), QStringLiteral("103"));
    }

    // The picker: an older search answering last does not replace the
    // newer one's rows; a failed search says nothing and keeps them.
    // 20 × 12.50 and 3 × 2,50 at 9 %: the server's remainder 280.675 is
    // offered and sent as the 280.68 the invoice shows.
    void linkedCollectionRoundedToTheBan()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        // The figures work out as 250.00 + 7.50 = 257.50 net, times 1.09 = 280.675, which is half
        // a ban between two payable amounts.
        f.server().on(kEp, QStringLiteral("cantina_facturi"), fake::Reply::ok(reply(R"({"facturi":[
            {"id_factura":9,"stare":"emisa","serie":"CANT","numar":106,"id_client":2,"client_denumire":"Popa Ștefan",
             "data_factura":"2025-03-28","total":280.675,"incasat":0,"rest":280.675}]})")));
        CantinaCasaScreen *s = openCasa(f);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        QVERIFY(tab);
        CantinaIncasareForm *form = openNewForm(f, tab);
        QVERIFY(form);
        child(form, QStringLiteral("cantinaIncasareFactura"))->setFocus();
        QTest::keyClick(child(form, QStringLiteral("cantinaIncasareFactura")), Qt::Key_Space);
        auto *sheet = qobject_cast<SearchSheet *>(f.waitForDialog(QStringLiteral("cantinaFacturaPicker")));
        QVERIFY(sheet);
        QVERIFY(TestWait::until([&] { return sheet->rowCount() == 1 && !sheet->busy(); }));
        QCOMPARE(sheet->list()->item(0)->data(Qt::UserRole + 1).toString(), QStringLiteral("Rest: 280.68"));
        QTest::keyClick(sheet->field(), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return field(form, "cantinaIncasareSuma")->text() == QLatin1String("280.68"); }));
        QTest::keyClick(field(form, "cantinaIncasareSuma"), Qt::Key_Return);
        const fake::Request *r = f.waitForRequest(QStringLiteral("cantina_incasare_save"));
        QVERIFY(r);
        // Comparing the serialized number shows the rounding on the wire: 2.8068E2 is 280.68, the
        // amount in the field, and not the server's 280.675.
        QCOMPARE(QString::fromUtf8(jr::serialize(*r->bodyValue("suma"))), QStringLiteral("2.8068E2"));
    }

    void pickerLatestSearchWinsAndFailsSilently()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        DebounceTimer::useManualClock(true);
        CantinaCasaScreen *s = openCasa(f);
        CantinaIncasareForm *form = openNewForm(f, waitTab<CantinaIncasariTab>(s));
        QVERIFY(form);
        auto held = std::make_unique<QObject>(); // the older search's answer, sent once the newer one is shown
        // One reply per search, in order: the empty list for opening the picker, invoice V for the
        // first letter, held back, and invoice N for the second.
        f.server().onQueue(kEp, QStringLiteral("cantina_facturi"),
                           {fake::Reply::ok(reply(R"({"facturi":[]})")),
                            fake::Reply::ok(reply(R"({"facturi":[{"serie":"V","numar":1,"rest":1}]})")).until(held.get()),
                            fake::Reply::ok(reply(R"({"facturi":[{"serie":"N","numar":2,"rest":2}]})"))});
        auto *card = child<Cantina::Rand>(form, QStringLiteral("cantinaIncasareFactura"));
        QTest::mouseClick(card, Qt::LeftButton);
        auto *sheet = qobject_cast<SearchSheet *>(f.waitForDialog(QStringLiteral("cantinaFacturaPicker")));
        QVERIFY(sheet);
        QVERIFY(TestWait::until([&] {
            return child<QLabel>(sheet, QStringLiteral("cantinaFacturaPickerGol"))->isVisible();
        }));
        QCOMPARE(child<QLabel>(sheet, QStringLiteral("cantinaFacturaPickerGol"))->text(), QStringLiteral("Nicio factură neîncasată."));
        QTest::keyClicks(sheet->field(), QStringLiteral("v"));
        DebounceTimer::advance(300);
        // The second letter is typed only after the first search has reached the server. Without
        // this wait both letters could fall into one search, and the held reply would go to the
        // wrong one.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_facturi")) == 2; }));
        QTest::keyClicks(sheet->field(), QStringLiteral("n"));
        DebounceTimer::advance(300);
        QVERIFY(TestWait::until([&] { return sheet->rowCount() == 1; }));
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        // Only the first line of the item is compared. The scripted invoice has no client name, so
        // a dash stands in its place.
        QCOMPARE(sheet->list()->item(0)->text().section(u'\n', 0, 0), QStringLiteral("N 2 · —"));
        QVERIFY(!sheet->busy());
        f.server().on(kEp, QStringLiteral("cantina_facturi"), fake::Reply::refused(QStringLiteral("Indisponibil.")));
        QTest::keyClicks(sheet->field(), QStringLiteral("x"));
        DebounceTimer::advance(300);
        // The fourth request is the one refused. Waiting for busy() to drop after it makes sure
        // the failure has been handled before the row count is checked.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_facturi")) == 4; }));
        QVERIFY(TestWait::until([&] { return !sheet->busy(); }));
        QCOMPARE(sheet->rowCount(), 1);
        QVERIFY(!sheet->findChild<MessageBar *>());
        // Dismissed: the form is unchanged.
        sheet->reject();
        // After dismissal the card still shows its prompt and the amount stays empty, so nothing
        // from the rows on show leaks into the form.
        QVERIFY(TestWait::until([&] { return !f.find<QDialog>(QStringLiteral("cantinaFacturaPicker")); }));
        QCOMPARE(card->titleLabel()->text(), QStringLiteral("Leagă de o factură (opțional)"));
        QVERIFY(field(form, "cantinaIncasareSuma")->text().isEmpty());
    }

    void bankCollectionWithItsDocument()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        CantinaIncasareForm *form = openNewForm(f, tab);
        QVERIFY(form);
        // Choosing the bank channel swaps the two widgets: the document field appears and the cash
        // note goes.
        child<QPushButton>(form, QStringLiteral("cantinaCanal_banca"))->click();
        QVERIFY(field(form, "cantinaIncasareDoc")->isVisible());
        QVERIFY(!child<QLabel>(form, QStringLiteral("cantinaIncasareNota"))->isVisible());
        field(form, "cantinaIncasareDoc")->setText(QStringLiteral(" OP 77 "));
        typeInto(field(form, "cantinaIncasareSuma"), QStringLiteral("12,5"));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_incasare_banca_1366"));
        child<QPushButton>(form, QStringLiteral("cantinaIncasareSalveaza"))->click();
        QVERIFY(f.server().waitFor(QStringLiteral("cantina_incasare_save")));
        const fake::Request *r = f.server().last(QStringLiteral("cantina_incasare_save"));
        // With no invoice linked, id_client and id_factura are left out of the body rather than
        // sent as null.
        QCOMPARE(r->bodyKeys(), (QStringList{"suma", "data", "canal", "doc_extern", "observatii"}));
        // The amount was typed with a decimal comma, "12,5", and goes out as the number 12.5. The
        // document number loses its surrounding spaces in the same way.
        QCOMPARE(r->bodyValue("suma")->as_double(), 12.5);
        QCOMPARE(r->bodyText("canal"), QStringLiteral("banca"));
        QCOMPARE(r->bodyText("doc_extern"), QStringLiteral("OP 77"));
        QVERIFY(waitMessage(bar(tab), QStringLiteral("Încasare salvată."), MessageBar::Level::Success));
        QVERIFY(TestWait::until([&] { return rowWhere(tab->model(), "doc_extern", QStringLiteral("OP 77")) >= 0; }));
    }

    // Zero, negative, unreadable and empty amounts all lead to the same warning, so the rule is
    // one positive number and not a separate message for each case.
    void amountRefused_data()
    {
        QTest::addColumn<QString>("suma");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
        QTest::newRow("unreadable") << "abc";
        QTest::newRow("empty") << "";
    }
    void amountRefused()
    {
        QFETCH(QString, suma);
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        CantinaIncasareForm *form = openNewForm(f, waitTab<CantinaIncasariTab>(s));
        QVERIFY(form);
        field(form, "cantinaIncasareSuma")->setText(suma);
        field(form, "cantinaIncasareSuma")->setFocus();
        // This is the keypad's Enter; other tests submit with Return, so both keys have to save.
        QTest::keyClick(field(form, "cantinaIncasareSuma"), Qt::Key_Enter);
        auto *b = form->findChild<MessageBar *>(QStringLiteral("cantinaMessage"));
        QVERIFY(waitMessage(b, QStringLiteral("Introdu o sumă pozitivă."), MessageBar::Level::Warning));
        // The warning alone does not prove that no request left, so the test waits for the traffic
        // to settle before counting saves. The form stays on top with the text as typed.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_incasare_save")), 0);
        QCOMPARE(f.router().currentScreen(), form);
        QCOMPARE(field(form, "cantinaIncasareSuma")->text(), suma);
    }

    // A stored collection: its values, unlinking keeps the payer, the save
    // carries its id and no invoice, a refusal keeps the form as typed.
    void editedCollection()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        // Collection 2 is a bank one linked to an invoice, which gives this test a document field
        // and a link to remove.
        const int row = rowWhere(tab->model(), "id_incasare", QStringLiteral("2"));
        QVERIFY(row >= 0);
        clickRow(child<CantinaCasaLista>(tab, QStringLiteral("cantinaIncasariLista")), row);
        CantinaIncasareForm *form = waitTop<CantinaIncasareForm>(f);
        QVERIFY(form);
        QCOMPARE(field(form, "cantinaIncasareSuma")->text(), QStringLiteral("300.00"));
        QCOMPARE(field(form, "cantinaIncasareDoc")->text(), QStringLiteral("Extras 12/3"));
        QVERIFY(field(form, "cantinaIncasareDoc")->isVisible());
        auto *card = child(form, QStringLiteral("cantinaIncasareFactura"));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("randTitle"))->text(), QStringLiteral("Factura CANT 103"));
        child<QToolButton>(form, QStringLiteral("cantinaIncasareDezleaga"))->click();
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("randTitle"))->text(), QStringLiteral("Leagă de o factură (opțional)"));
        // Unlinking resets the title to the prompt but keeps the payer's name below it, and the
        // save further down accordingly carries id_client without id_factura.
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("randSubtitle"))->text(),
                 QStringLiteral("Asociația Părinților „Alecsandri”"));
        QVERIFY(!child<QToolButton>(form, QStringLiteral("cantinaIncasareDezleaga"))->isVisible());
        // The form passes the date on as typed, without checking or converting it, so the refusal
        // comes from the server.
        field(form, "cantinaIncasareData")->setText(QStringLiteral("28.03.2025"));
        child<QPushButton>(form, QStringLiteral("cantinaIncasareSalveaza"))->click();
        QVERIFY(f.server().waitFor(QStringLiteral("cantina_incasare_save")));
        const fake::Request *r = f.server().last(QStringLiteral("cantina_incasare_save"));
        // An edit puts id_incasare first; a new collection, as in the bank test, has no such key.
        QCOMPARE(r->bodyKeys(), (QStringList{"id_incasare", "suma", "data", "canal", "id_client", "doc_extern", "observatii"}));
        QCOMPARE(r->bodyText("id_incasare"), QStringLiteral("2"));
        QCOMPARE(r->bodyText("id_client"), QStringLiteral("3"));
        // The sample server refuses the date: the form stays as typed.
        auto *b = form->findChild<MessageBar *>(QStringLiteral("cantinaMessage"));
        QVERIFY(waitMessage(b, QStringLiteral("Exception: Data „28.03.2025\" nu este validă (AAAA-LL-ZZ)."), MessageBar::Level::Error));
        QCOMPARE(f.router().currentScreen(), form);
        QCOMPARE(field(form, "cantinaIncasareData")->text(), QStringLiteral("28.03.2025"));
        // The save button has to be usable again after a refusal, or the user could not correct
        // the date and retry.
        QVERIFY(child<QPushButton>(form, QStringLiteral("cantinaIncasareSalveaza"))->isEnabled());
        // Back, dropping the refused edit, gives nothing: no message, no reload.
        const int loads = f.server().count(QStringLiteral("cantina_incasari"));
        // The answer is set before pop(), because leaving a form with unsaved changes raises the
        // question during that call.
        Dialogs::setNextConfirm(true);
        f.router().pop();
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == s; }));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_incasari")), loads);
        QVERIFY(!bar(tab)->isVisible() || bar(tab)->text().isEmpty());
    }

    void deleteAfterTheQuestion()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        auto *list = child<CantinaCasaLista>(tab, QStringLiteral("cantinaIncasariLista"));
        const int row = rowWhere(tab->model(), "id_incasare", QStringLiteral("3"));
        QVERIFY(row >= 0);
        // "Anulează" sends nothing.
        Dialogs::setNextConfirm(false);
        // The prepared "no" answers this one question. It is then used up, so the same click
        // further down brings up the real dialog.
        clickRow(list, row, true);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_incasare_sterge")), 0);
        // The real question, answered with Enter: the safe answer.
        clickRow(list, row, true);
        auto *q = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("cantinaStergeIncasare")));
        QVERIFY(q);
        QCOMPARE(q->windowTitle(), QStringLiteral("Șterge încasarea?"));
        // The date is taken from the model, so the check does not depend on which day the sample
        // gives this collection.
        QCOMPARE(q->findChild<QLabel *>(QStringLiteral("confirmText"))->text(),
                 QStringLiteral("75.50 RON din ") + jr::text(tab->model()->record(row), "data"));
        QCOMPARE(q->findChild<QPushButton *>(QStringLiteral("confirmNo"))->text(), QStringLiteral("Anulează"));
        QCOMPARE(q->findChild<QPushButton *>(QStringLiteral("confirmYes"))->text(), QStringLiteral("Șterge"));
        f.shot(QStringLiteral("cantina_sterge_incasare"), q);
        QTest::keyClick(q, Qt::Key_Return);
        QVERIFY(TestWait::settled(f));
        // Still zero: Return in the dialog chose "Anulează" and nothing was sent.
        QCOMPARE(f.server().count(QStringLiteral("cantina_incasare_sterge")), 0);
        // Yes: deleted, then the list loads again.
        const int loads = f.server().count(QStringLiteral("cantina_incasari"));
        Dialogs::setNextConfirm(true);
        // The third way in is the keyboard: the Delete key acts on the list's current row, so the
        // row has to be made current and the list focused first.
        list->setCurrentIndex(tab->model()->index(row));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(f.server().waitFor(QStringLiteral("cantina_incasare_sterge")));
        QCOMPARE(f.server().last(QStringLiteral("cantina_incasare_sterge"))->bodyAsText(), QStringLiteral(R"({"id_incasare":3})"));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_incasari")) == loads + 1; }));
        // The row must be gone from the reloaded list as well, which shows that the deletion
        // reached the server's data and was not just a local change.
        QVERIFY(TestWait::until([&] { return rowWhere(tab->model(), "id_incasare", QStringLiteral("3")) < 0; }));
        // A refused deletion: red, and no reload.
        f.server().on(kEp, QStringLiteral("cantina_incasare_sterge"), fake::Reply::refused(QStringLiteral("Încasare blocată.")));
        Dialogs::setNextConfirm(true);
        // Any row will do here, since the reply is scripted to refuse whichever id is sent.
        clickRow(list, 0, true);
        QVERIFY(waitMessage(bar(tab), QStringLiteral("Exception: Încasare blocată."), MessageBar::Level::Error));
        // Compared once the error is on screen; loads + 1 is the reload from the successful
        // deletion, so the refused one added none.
        QCOMPARE(f.server().count(QStringLiteral("cantina_incasari")), loads + 1);
    }

    void registerOfTheMonth()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        // Lets the first tab finish loading before the switch. The register is a new tab object,
        // so it gets its own wait.
        waitTab<CantinaIncasariTab>(s);
        s->tabs()->setCurrentIndex(1);
        auto *tab = waitTab<CantinaRegistruTab>(s);
        QVERIFY(tab);
        const fake::Request *r = f.server().last(QStringLiteral("cantina_registru_casa"));
        // The period defaults to the first of the month up to today, and today is the day signIn
        // sets on the clock, 2025-03-28.
        QCOMPARE(r->bodyAsText(), QStringLiteral(R"({"de_la":"2025-03-01","pana_la":"2025-03-28"})"));
        QStringList sumar;
        // Joins each of the four summary labels with its amount as "label=amount", so a single
        // comparison covers both, and section() can pick the label alone where the amount is not
        // fixed.
        for (int i = 0; i < 4; ++i)
            sumar << child<QLabel>(tab, QStringLiteral("cantinaSumarEticheta_%1").arg(i))->text() + u'='
                         + child<QLabel>(tab, QStringLiteral("cantinaSumarSuma_%1").arg(i))->text();
        // The sample's month: 250 carried + 60 from last month; cash
        // collections and payments of the month.
        QCOMPARE(sumar.value(0), QStringLiteral("Sold inițial=310.00 RON"));
        QCOMPARE(sumar.value(2).section(u'=', 0, 0), QStringLiteral("Total plăți (") + kMinus + u')');
        QVERIFY(sumar.value(3).startsWith(QStringLiteral("Sold final=")));
        QCOMPARE(jr::text(tab->registru(), "sold_final") == QString(), false);
        CantinaCasaModel *m = tab->model();
        QVERIFY(m->rowCount() > 40);
        QCOMPARE(titles(m).value(0), QStringLiteral("+20.00 RON · CH 100"));
        QCOMPARE(subtitles(m).value(0), QStringLiteral("2025-03-01 · Încasare masă elev — Popa Ștefan"));
        // The third text is the running balance: the opening 310.00 plus this row's 20.00 gives
        // 330.00.
        QCOMPARE(m->data(m->index(0), CantinaCasaModel::TrailingRole).toString(), QStringLiteral("330.00"));
        QVERIFY(titles(m).contains(kMinus + QStringLiteral("72.50 RON · DP 43")));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("cantina_registru_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("cantina_registru_800"));

        // Typing a period does not load; the button does, with the texts as typed.
        const int loads = f.server().count(QStringLiteral("cantina_registru_casa"));
        // The spaces are trimmed but the date is not converted, so the server gets 01.03.2025 as
        // written. The cleared end date leaves its key out of the body.
        field(tab, "cantinaRegistruDeLa")->setText(QStringLiteral(" 01.03.2025 "));
        field(tab, "cantinaRegistruPanaLa")->clear();
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("cantina_registru_casa")), loads);
        child<QPushButton>(tab, QStringLiteral("cantinaRegistruReincarca"))->click();
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_registru_casa")) == loads + 1; }));
        QCOMPARE(f.server().last(QStringLiteral("cantina_registru_casa"))->bodyAsText(), QStringLiteral(R"({"de_la":"01.03.2025"})"));
        field(tab, "cantinaRegistruDeLa")->clear();
        child<QPushButton>(tab, QStringLiteral("cantinaRegistruReincarca"))->click();
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_registru_casa")) == loads + 2; }));
        QVERIFY(f.server().last(QStringLiteral("cantina_registru_casa"))->bodyKeys().isEmpty());
        QVERIFY(TestWait::until([&] { return !tab->loading(); }));

        // An empty book, then a refused load keeping it.
        f.server().on(kEp, QStringLiteral("cantina_registru_casa"), fake::Reply::ok(reply(R"({"sold_final":"875.5"})")));
        child<QPushButton>(tab, QStringLiteral("cantinaRegistruReincarca"))->click();
        QVERIFY(TestWait::until([&] { return child<QLabel>(tab, QStringLiteral("cantinaRegistruGol"))->isVisible(); }));
        QCOMPARE(child<QLabel>(tab, QStringLiteral("cantinaRegistruGol"))->text(),
                 QStringLiteral("Nicio mișcare de casă în interval."));
        QCOMPARE(child<QLabel>(tab, QStringLiteral("cantinaSumarSuma_3"))->text(), QStringLiteral("875.50 RON"));
        QCOMPARE(child<QLabel>(tab, QStringLiteral("cantinaSumarSuma_0"))->text(), QStringLiteral("0.00 RON"));
        f.server().on(kEp, QStringLiteral("cantina_registru_casa"), fake::Reply::refused());
        child<QPushButton>(tab, QStringLiteral("cantinaRegistruReincarca"))->click();
        // refused() without a text yields the general "Eroare server". The 875.50 still standing
        // afterwards shows that a failed load leaves the summary alone.
        QVERIFY(waitMessage(bar(tab), QStringLiteral("Exception: Eroare server"), MessageBar::Level::Error));
        QCOMPARE(child<QLabel>(tab, QStringLiteral("cantinaSumarSuma_3"))->text(), QStringLiteral("875.50 RON"));
    }

    // A cash payment by keyboard: refused at 0, then saved with a decimal
    // comma; the book loads again with the new balance, without a message.
    void cashPaymentByKeyboard()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        waitTab<CantinaIncasariTab>(s);
        s->tabs()->setCurrentIndex(1);
        auto *tab = waitTab<CantinaRegistruTab>(s);
        QVERIFY(tab);
        // The fallback of -1 cannot hide a missing balance: if both readings fell back, the final
        // comparison would set -1 against -46.5 and fail.
        const double before = jr::numberOpt(jr::member(tab->registru(), "sold_final")).value_or(-1);
        child<QPushButton>(tab, QStringLiteral("cantinaPlataCasaButon"))->click();
        auto *d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("cantinaPlataCasa")));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Plată din casă (ieșire numerar)"));
        QCOMPARE(field(d, "cantinaPlataData")->text(), QStringLiteral("2025-03-28"));
        // The keys go where the dialog's focus is.
        QVERIFY(TestWait::until([&] { return d->focusWidget() == field(d, "cantinaPlataDescriere"); }));
        QTest::keyClicks(d->focusWidget(), QStringLiteral("Detergent vase"));
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        QCOMPARE(d->focusWidget(), field(d, "cantinaPlataSuma"));
        // A zero amount is stopped in the dialog itself, with a warning and no request. The dialog
        // stays open, so the same one is then corrected and sent.
        QTest::keyClicks(d->focusWidget(), QStringLiteral("0"));
        f.shot(QStringLiteral("cantina_plata_casa"), d);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        auto *b = d->findChild<MessageBar *>(QStringLiteral("cantinaPlataMesaj"));
        QVERIFY(waitMessage(b, QStringLiteral("Introdu o sumă pozitivă."), MessageBar::Level::Warning));
        QVERIFY(d->isVisible());
        QCOMPARE(f.server().count(QStringLiteral("cantina_casa_plata_save")), 0);
        // setText replaces the zero typed before; keyClicks would have added to it.
        field(d, "cantinaPlataSuma")->setText(QStringLiteral("45,50"));
        field(d, "cantinaPlataBeneficiar")->setFocus();
        QTest::keyClicks(field(d, "cantinaPlataBeneficiar"), QStringLiteral(" Magazin "));
        const int loads = f.server().count(QStringLiteral("cantina_registru_casa"));
        QTest::keyClick(field(d, "cantinaPlataBeneficiar"), Qt::Key_Return);
        QVERIFY(f.server().waitFor(QStringLiteral("cantina_casa_plata_save")));
        // 45,50 with a comma goes out as 4.55E1, the beneficiary is trimmed, and the date is the
        // default the dialog opened with.
        QCOMPARE(f.server().last(QStringLiteral("cantina_casa_plata_save"))->bodyAsText(),
                 QStringLiteral(R"({"suma":4.55E1,"descriere":"Detergent vase","beneficiar":"Magazin","data":"2025-03-28"})"));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("cantina_registru_casa")) == loads + 1; }));
        QVERIFY(TestWait::until([&] { return !tab->loading(); }));
        const double after = jr::numberOpt(jr::member(tab->registru(), "sold_final")).value_or(-1);
        // The new balance comes from the reloaded register, not from a sum on the screen, and must
        // be lower by exactly the payment.
        QCOMPARE(after, before - 45.5);
        QCOMPARE(child<QLabel>(tab, QStringLiteral("cantinaSumarSuma_3"))->text(),
                 QString::number(after, 'f', 2) + QStringLiteral(" RON"));
        QVERIFY(titles(tab->model()).contains(kMinus + QStringLiteral("45.50 RON · DP 84")));
        QVERIFY(!bar(tab)->isVisible() || bar(tab)->text().isEmpty());
        // Esc cancels the next one.
        child<QPushButton>(tab, QStringLiteral("cantinaPlataCasaButon"))->click();
        d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("cantinaPlataCasa")));
        QVERIFY(d);
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !f.find<QDialog>(QStringLiteral("cantinaPlataCasa")); }));
        // The count remains at the one payment saved earlier, so Esc sent nothing.
        QCOMPARE(f.server().count(QStringLiteral("cantina_casa_plata_save")), 1);
    }

    // A refused payment keeps the dialog with what was typed.
    void refusedPaymentKeepsTheDialog()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        waitTab<CantinaIncasariTab>(s);
        s->tabs()->setCurrentIndex(1);
        auto *tab = waitTab<CantinaRegistruTab>(s);
        child<QPushButton>(tab, QStringLiteral("cantinaPlataCasaButon"))->click();
        auto *d = qobject_cast<QDialog *>(f.waitForDialog(QStringLiteral("cantinaPlataCasa")));
        QVERIFY(d);
        // The description is left empty on purpose. The dialog checks just the amount before
        // sending, so this refusal is the server's and carries the "Exception:" prefix.
        field(d, "cantinaPlataSuma")->setText(QStringLiteral("10"));
        const int loads = f.server().count(QStringLiteral("cantina_registru_casa"));
        child<QPushButton>(d, QStringLiteral("cantinaPlataSalveaza"))->click();
        auto *b = d->findChild<MessageBar *>(QStringLiteral("cantinaPlataMesaj"));
        QVERIFY(waitMessage(b, QStringLiteral("Exception: Descrierea plății lipsește."), MessageBar::Level::Error));
        QVERIFY(d->isVisible());
        QCOMPARE(field(d, "cantinaPlataSuma")->text(), QStringLiteral("10"));
        // A reload follows a successful save; after a refusal the register count must not move.
        QCOMPARE(f.server().count(QStringLiteral("cantina_registru_casa")), loads);
        d->reject();
    }

    // A reply for a tab that went is dropped with it; Esc leaves the form
    // without saving or reloading.
    void lateReplyDroppedAndEscapeLeavesTheForm()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto held = std::make_unique<QObject>(); // the first tab's answer, sent once that tab went
        // The first list's answer waits until held is destroyed, so the tab that asked for it can
        // be replaced while its request is still open.
        f.server().onQueue(kEp, QStringLiteral("cantina_incasari"),
                           {fake::Reply::ok(reply(R"({"incasari":[{"canal":"banca","suma":1,"data":"x"}]})")).until(held.get())});
        CantinaCasaScreen *s = openCasa(f);
        QVERIFY(s);
        QVERIFY(f.server().waitFor(QStringLiteral("cantina_incasari")));
        s->tabs()->setCurrentIndex(1);
        auto *reg = waitTab<CantinaRegistruTab>(s);
        QVERIFY(reg);
        held.reset();
        QVERIFY(TestWait::repliesTaken(f));
        // The released answer must neither bring back the old tab nor disturb the register now on
        // show.
        QCOMPARE(s->tab(), reg);
        // From here on the sample answers (a script's last reply repeats).
        f.server().clearScript();
        s->tabs()->setCurrentIndex(0);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        // The scripted list had a single row, so more than one row shows that the sample platform
        // is answering again.
        QVERIFY(tab && tab->model()->rowCount() > 1);
        CantinaIncasareForm *form = openNewForm(f, tab);
        QVERIFY(form);
        const int loads = f.server().count(QStringLiteral("cantina_incasari"));
        field(form, "cantinaIncasareSuma")->setText(QStringLiteral("5"));
        field(form, "cantinaIncasareSuma")->setFocus();
        // A typed amount is asked about: "Nu" stays, "Da" leaves.
        Dialogs::setNextConfirm(false);
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.router().currentScreen(), form);
        QCOMPARE(field(form, "cantinaIncasareSuma")->text(), QStringLiteral("5"));
        // A widget has keyboard focus only while its window is active, so the main window is
        // activated and waited for before the field is focused and Esc is sent again.
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        field(form, "cantinaIncasareSuma")->setFocus();
        Dialogs::setNextConfirm(true);
        QTest::keyClick(form, Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return f.router().currentScreen() == s; }));
        QVERIFY(TestWait::settled(f));
        // Leaving through Esc counts as cancelling: no save went out, and the list behind was not
        // loaded again.
        QCOMPARE(f.server().count(QStringLiteral("cantina_incasare_save")), 0);
        QCOMPARE(f.server().count(QStringLiteral("cantina_incasari")), loads);
    }

    // Each tab starts again when shown: the filter returns to "Toate".
    void tabsAreMadeAnew()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        CantinaCasaScreen *s = openCasa(f);
        auto *tab = waitTab<CantinaIncasariTab>(s);
        // Both tabs are moved off their defaults, the filter here and the start date below, so
        // that a state carried over from the old tab would show.
        child<QComboBox>(tab, QStringLiteral("cantinaIncasariCanal"))->setCurrentIndex(1);
        QVERIFY(TestWait::until([&] {
            return f.server().last(QStringLiteral("cantina_incasari"))->bodyText("canal") == QLatin1String("numerar");
        }));
        s->tabs()->setCurrentIndex(1);
        auto *reg = waitTab<CantinaRegistruTab>(s);
        field(reg, "cantinaRegistruDeLa")->setText(QStringLiteral("2025-01-01"));
        s->tabs()->setCurrentIndex(0);
        // The pointer is fetched again because the earlier tab was replaced on the switch; using
        // the old one would be a use of a tab that is gone.
        tab = waitTab<CantinaIncasariTab>(s);
        QCOMPARE(child<QComboBox>(tab, QStringLiteral("cantinaIncasariCanal"))->currentText(), QStringLiteral("Toate"));
        QVERIFY(f.server().last(QStringLiteral("cantina_incasari"))->bodyKeys().isEmpty());
        s->tabs()->setCurrentIndex(1);
        reg = waitTab<CantinaRegistruTab>(s);
        // The typed 2025-01-01 is forgotten, and the start date is worked out anew from the fixed
        // clock as the first of March.
        QCOMPARE(field(reg, "cantinaRegistruDeLa")->text(), QStringLiteral("2025-03-01"));
    }
};

QTEST_MAIN(TestCantinaCasaScreens)
#include "test_cantina_casa_screens.moc"
