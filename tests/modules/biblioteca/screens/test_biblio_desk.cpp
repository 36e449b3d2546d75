// The circulation desk against the sample platform, signed in as the
// librarian: lending and returning by number, by suggestion, through
// "Caută carte" and by barcode (with the collision question), the
// reservation notice, the loan tiles and their actions, a tab change that
// drops the reader; the loans tab's chips and search, the sets (editor,
// required name, no duplicate titles, the list on the wire, set loan,
// deletion after a question) and the reservations (chips, honour only with a
// free copy, cancel after a question, a new one). VELATRO_SHOTS_DIR saves
// pictures.
#include "test_biblio_support.h"

#include "modules/biblioteca/biblio_circulatie.h"
#include "modules/biblioteca/screens/biblio_card_list.h"
#include "modules/biblioteca/screens/biblio_circulatie_screen.h"
#include "modules/biblioteca/screens/biblio_pick.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

using namespace biblio_test;
namespace bj = boost::json;

namespace {

// A QPointer turns null once its widget is deleted, so a dialog that closed and destroyed itself
// reads as "not shown" instead of being read through a dangling pointer. The tests wait on
// !shown(d) for that reason.
bool shown(const QPointer<QWidget> &w) { return w && GuiFixture::isShown(w); }

// findChild gives null when the screen has no such child, and the callers use the result without a
// check, so pass the circulation screen itself and not one of its tabs or dialogs.
MessageBar *bar(QWidget *s) { return s->findChild<MessageBar *>(QStringLiteral("bibMessage")); }

// Gives nullptr when signing in fails. QVERIFY returns from the enclosing function without a
// value, so it can't be used in here; the tests check the pointer with QVERIFY before they touch
// the screen.
BiblioCirculatieScreen *openDesk(GuiFixture &f)
{
    if (!signIn(f))
        return nullptr;
    return openPage<BiblioCirculatieScreen>(f, QStringLiteral("circulatie"));
}

// The cast gives null when the current tab is of another type, so it also proves which tab is
// open. The tests use index 0 for BiblioTabImprumutRetur, 1 for BiblioTabImprumuturi, 2 for
// BiblioTabSeturi and 3 for BiblioTabRezervari.
template<typename T>
T *tab(BiblioCirculatieScreen *s)
{
    return qobject_cast<T *>(s->currentTab());
}

// Answers the open pick dialog: searches `text` (Enter) and takes the row whose line starts with `startsWith`.
bool pick(GuiFixture &f, const QString &dialog, const QString &text, const QString &startsWith)
{
    // A dialog that never comes, or one of another type, ends in false, which the caller's QVERIFY
    // reports.
    auto *d = qobject_cast<BiblioPickDialog *>(f.waitForDialog(dialog));
    if (!d)
        return false;
    auto *field = d->findChild<QLineEdit *>(QStringLiteral("bibPickSearch"));
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
    // Both halves matter: the search must have ended and must have found something. A text that
    // matches nothing therefore waits until the timeout and fails here, not in the loop below.
    if (!TestWait::until([&] { return !d->isSearching() && d->resultCount() > 0; }))
        return false;
    auto *list = d->findChild<QListWidget *>(QStringLiteral("bibPickList"));
    for (int i = 0; i < list->count(); ++i) {
        // A prefix is compared because the line goes on after the name, as in "Georgescu Mihai  ·
        // cadru"; "Georgescu" is enough to find it. With several matching lines the first one
        // wins.
        if (list->item(i)->text().startsWith(startsWith)) {
            GuiFixture::click(list->viewport()); // focus only
            // The list row and the dialog's result share the same index. The choice may close the
            // dialog, so nothing reads d after this call.
            d->choose(i);
            return true;
        }
    }
    // There were results but none began with the wanted text; the dialog is left open.
    return false;
}

// Picks a reader on the desk and waits for the loans as well, since callers go on to press tiles
// by row. It works only for a reader with at least one loan: for one with none the wait runs out
// and the result is false.
bool chooseReader(GuiFixture &f, BiblioTabImprumutRetur *t, const QString &name)
{
    f.click(QStringLiteral("bibCircAlegeCititor"));
    // The name serves both as the search text and as the start of the line to take.
    if (!pick(f, QStringLiteral("bibPickClient"), name, name))
        return false;
    return TestWait::until([&] { return t->cititor().has_value() && !t->loans()->loans().isEmpty(); });
}

QString message(QWidget *s) { return bar(s)->text(); }

} // namespace

// The class holds no state. Each test builds its own GuiFixture, so request counts start from zero
// and a reply replaced with server().on() doesn't reach the next test. Qt Test runs the private
// slots one by one; the slot ending in _data only feeds rows to its namesake.
class TestBiblioDesk : public QObject {
    Q_OBJECT
private slots:
    // "Vas", Enter lists the reader; Down and Enter from the field pick it.
    void theKeyboardPicksAReader()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        auto *t = tab<BiblioTabImprumutRetur>(s);
        f.click(QStringLiteral("bibCircAlegeCititor"));
        auto *d = qobject_cast<BiblioPickDialog *>(f.waitForDialog(QStringLiteral("bibPickClient")));
        QVERIFY(d);
        // The choice may delete the dialog, after which d would dangle. This guarded pointer is
        // the one to ask once the last Enter is sent.
        QPointer<BiblioPickDialog> open(d);
        auto *field = d->findChild<QLineEdit *>(QStringLiteral("bibPickSearch"));
        field->setText(QStringLiteral("Vas"));
        QTest::keyClick(field, Qt::Key_Return);
        // Waiting for exactly one result makes the next two keys certain: Down can only land on
        // that row.
        QVERIFY(TestWait::until([&] { return !d->isSearching() && d->resultCount() == 1; }));
        // Both keys go to the search field and not to the list, so the test covers the field
        // passing them on to the results.
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Return);
        // Either ending is accepted, a deleted dialog or one that is merely hidden.
        WAIT_VERIFY(!open || !open->isVisible());
        WAIT_COMPARE(f.text(QStringLiteral("bibCircCititor")), QStringLiteral("Vasilescu Ana"));
        QVERIFY(t->cititor().has_value());
    }

    void lendingChecksAndALoanOnTheWire()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        auto *t = tab<BiblioTabImprumutRetur>(s);
        QVERIFY(t);
        QCOMPARE(f.text(QStringLiteral("bibCircCititor")), QStringLiteral("Niciun cititor selectat"));
        // Having no reader is not the same as having a reader without loans, so this notice must
        // not show yet.
        QVERIFY(!GuiFixture::isShown(f.find(QStringLiteral("bibCircFaraImprumuturi"))));
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral("1001"));
        f.click(QStringLiteral("bibCircImprumuta"));
        // Compared at once, without a wait: the missing reader is noticed in the click itself,
        // before any request could go out.
        QCOMPARE(message(s), QStringLiteral("Alege întâi cititorul."));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Warning);
        QCOMPARE(count(f, QStringLiteral("biblio_imprumut_nou")), 0);

        // The pick dialog: Enter with an empty field lists everyone.
        f.click(QStringLiteral("bibCircAlegeCititor"));
        auto *d = qobject_cast<BiblioPickDialog *>(f.waitForDialog(QStringLiteral("bibPickClient")));
        QVERIFY(d);
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("bibPickSearch")), Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return d->resultCount() == 4; }));
        // An empty search sends no search parameter at all, only the action, and the answer is the
        // whole list of four readers.
        QCOMPARE(f.server().last(QStringLiteral("biblio_clienti"))->queryKeys(), QStringList{"action"});
        QCOMPARE(d->findChild<QListWidget *>()->item(2)->text(), QStringLiteral("Georgescu Mihai  ·  cadru"));
        f.shot(QStringLiteral("bib_dialog_pick"), d);
        d->choose(0);
        // The loans arrive after the choice, so the wait is for the three tiles; the labels and
        // the request are read only then.
        QVERIFY(TestWait::until([&] { return t->loans()->loans().size() == 3; }));
        QCOMPARE(f.text(QStringLiteral("bibCircCititor")), QStringLiteral("Vasilescu Ana"));
        QCOMPARE(f.text(QStringLiteral("bibCircAlegeCititor")), QStringLiteral("Schimbă"));
        const fake::Request *loans = f.server().last(QStringLiteral("biblio_imprumuturi"));
        // The desk asks for loans in every state, which is why a returned one is among the three
        // tiles below.
        QCOMPARE(loans->queryValue(QStringLiteral("stare")), QStringLiteral("toate"));
        QCOMPARE(loans->queryValue(QStringLiteral("id_client")), QStringLiteral("1"));

        // Tiles in every state.
        BiblioCardModel *cards = t->loans()->view()->cards();
        QCOMPARE(cards->card(0).iconColor, AppTheme::success);
        // An open loan has three buttons. Index 0 extends it and index 1 returns it, as the tests
        // of the tile actions and of returns show.
        QCOMPARE(cards->card(0).buttons.size(), 3);
        QCOMPARE(cards->card(1).subtitleColor, AppTheme::darkRed);
        // The exact number holds only while the sample's due date and the day the screen counts
        // from stay 16 days apart.
        QVERIFY(cards->card(1).subtitle.contains(QStringLiteral("întârziat 16 zile")));
        QCOMPARE(cards->card(2).iconColor, AppTheme::grey);
        // A returned loan keeps a single button, so its index 0 is deletion and not extension.
        QCOMPARE(cards->card(2).buttons.size(), 1);
        QVERIFY(cards->card(2).subtitle.contains(QStringLiteral("returnat ")));
        f.shot(QStringLiteral("bib_circ_desk"));

        // With a reader chosen, the input itself is now at fault: "25a" is neither a number nor a
        // known barcode. This message is waited for, unlike the one about the missing reader, and
        // no loan is sent.
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral("25a"));
        f.click(QStringLiteral("bibCircImprumuta"));
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Introdu nr. de inventar."); }));
        QCOMPARE(count(f, QStringLiteral("biblio_imprumut_nou")), 0);

        // The spaces must be trimmed before the number is read, and Enter must lend just as the
        // button does.
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral(" 1001 "));
        QTest::keyClick(f.find<QLineEdit>(QStringLiteral("bibCircInventar")), Qt::Key_Return);
        QVERIFY(waitCount(f, QStringLiteral("biblio_imprumut_nou"), 1));
        const fake::Request *r = f.server().last(QStringLiteral("biblio_imprumut_nou"));
        // The type is checked apart from the text: both ids have to travel as JSON integers, so a
        // quoted "1001" would fail here.
        QVERIFY(r->bodyValue("id_client")->is_int64() && r->bodyValue("inventar")->is_int64());
        QCOMPARE(r->bodyAsText(), QStringLiteral(R"({"id_client":1,"inventar":1001})"));
        // Three loans become four once the list is loaded again. The wait for the idle state keeps
        // the next lend from starting while this one is still being finished.
        QVERIFY(TestWait::until([&] { return t->loans()->loans().size() == 4 && !t->isBusy(); }));
        QCOMPARE(message(s), QStringLiteral("Împrumut înregistrat."));
        // A successful loan empties the field for the next copy; the refused one further down
        // leaves its number in place.
        QCOMPARE(f.text(QStringLiteral("bibCircInventar")), QString());

        // The reader's limit is the server's: its refusal shows in red.
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral("1012"));
        f.click(QStringLiteral("bibCircImprumuta"));
        // Two of the three sample loans were open, and 1001 made a third, so 1012 would be the
        // fourth and is refused. Only the start of the server's text is compared.
        QVERIFY(TestWait::until([&] { return message(s).startsWith(QStringLiteral("Limita de 3")); }));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Error);
        QCOMPARE(f.text(QStringLiteral("bibCircInventar")), QStringLiteral("1012"));
    }

    void keyboardAndASmallWindow()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        f.window().resize(800, 600);
        auto *field = f.find<QLineEdit>(QStringLiteral("bibCircInventar"));
        field->setFocus();
        // Focus may arrive later than the call, and the Tab keys below are sent to whatever widget
        // has it, so the chain can't start before this holds.
        WAIT_COMPARE(QApplication::focusWidget(), field);
        for (const char *name : {"bibCircCautaCarte", "bibCircImprumuta", "bibCircReturneaza"}) {
            // Each Tab goes to the widget that the previous one reached, so the loop walks the
            // real focus chain. A control inserted between these would break the order at that
            // name.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        }
        // Every control of the desk card is inside the window at 800 x 600.
        for (const char *name :
             {"bibCircAlegeCititor", "bibCircInventar", "bibCircCautaCarte", "bibCircImprumuta", "bibCircReturneaza"}) {
            QWidget *w = f.find(QString::fromLatin1(name));
            // mapTo gives the corner in window coordinates, so the rectangle can be compared with
            // the window's own. contains() asks for the whole rectangle, and a control cut off at
            // an edge fails.
            const QRect r(w->mapTo(&f.window(), QPoint()), w->size());
            // QVERIFY2 prints the object name, which tells which of the five controls failed.
            QVERIFY2(f.window().rect().contains(r), name);
        }
        f.shot(QStringLiteral("bib_circ_desk_800"));
        // Enter in the field lends; with no reader it says so.
        field->setFocus();
        field->setText(QStringLiteral("1001"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Alege întâi cititorul."); }));
    }

    void barcodesAndTheirCollision()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        auto *t = tab<BiblioTabImprumutRetur>(s);
        QVERIFY(chooseReader(f, t, QStringLiteral("Georgescu")));
        // A scanned barcode lends its own copy.
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral("BIB0001012"));
        f.click(QStringLiteral("bibCircImprumuta"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_imprumut_nou"), 1));
        // The typed barcode is first looked up as it stands; the loan then carries the inventory
        // number found, 1012, and not the barcode.
        QCOMPARE(f.server().last(QStringLiteral("biblio_exemplar_cauta"))->queryValue(QStringLiteral("q")),
                 QStringLiteral("BIB0001012"));
        QCOMPARE(f.server().last(QStringLiteral("biblio_imprumut_nou"))->bodyText("inventar"), QStringLiteral("1012"));
        // The next lend starts only after this one has ended, so the two requests can't mix.
        QVERIFY(TestWait::until([&] { return !t->isBusy(); }));
        // "1008" is a copy's number and another copy's barcode: the librarian says which.
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral("1008"));
        f.click(QStringLiteral("bibCircImprumuta"));
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibAlegeCopie"));
        QVERIFY(d);
        auto *list = d->findChild<QListWidget *>(QStringLiteral("bibAlegeCopieList"));
        // The two candidates are the copy whose inventory number is 1008 and copy 1011, whose
        // barcode is 1008.
        QCOMPARE(list->count(), 2);
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Inv. 1008\ncod 1008")));
        QVERIFY(list->item(1)->text().startsWith(QStringLiteral("Inv. 1011\ncod 1008")));
        f.shot(QStringLiteral("bib_dialog_copii"), d);
        // The signal is emitted directly in place of a mouse click, so the dialog has to take its
        // answer from itemClicked.
        Q_EMIT list->itemClicked(list->item(1));
        QVERIFY(waitCount(f, QStringLiteral("biblio_imprumut_nou"), 2));
        // The second row was taken, so the number sent is 1011. Sending the typed 1008 would lend
        // the wrong book.
        QCOMPARE(f.server().last(QStringLiteral("biblio_imprumut_nou"))->bodyText("inventar"), QStringLiteral("1011"));
        QVERIFY(TestWait::until([&] { return !t->isBusy(); }));
        // Returning by barcode returns that copy.
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral("BIB0001012"));
        f.click(QStringLiteral("bibCircReturneaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_retur"), 1));
        // A return names only the copy; the reader chosen above is not part of the body.
        QCOMPARE(f.server().last(QStringLiteral("biblio_retur"))->bodyAsText(), QStringLiteral(R"({"inventar":1012})"));
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Retur înregistrat."); }));
    }

    void returnsSayAWokenReservation()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        auto *t = tab<BiblioTabImprumutRetur>(s);
        // By number, with no reader: the loans area stays hidden.
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral("x"));
        f.click(QStringLiteral("bibCircReturneaza"));
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Introdu nr. de inventar pentru retur."); }));
        f.type(QStringLiteral("bibCircInventar"), QStringLiteral("1005"));
        f.click(QStringLiteral("bibCircReturneaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_retur"), 1));
        QVERIFY(TestWait::until([&] {
            return message(s) == QStringLiteral("Retur ok — există o rezervare în așteptare pe titlu!");
        }));
        // The waiting reservation is extra news about a return that worked, so the bar is at the
        // success level and not at warning.
        QCOMPARE(bar(s)->level(), MessageBar::Level::Success);
        QVERIFY(!GuiFixture::isShown(f.find(QStringLiteral("bibImprumuturi"))));
        // From a tile: the same notice.
        f.server().on(kEp, QStringLiteral("biblio_retur"),
                      fake::Reply::ok(bj::object{{"rezervare_trezita", bj::object{{"id_rezervare", 9}}}}));
        QVERIFY(chooseReader(f, t, QStringLiteral("Georgescu")));
        // Row 0, button 1 is the return. From a tile the request names the loan, id_imprumut 4,
        // where the desk field sends the copy's inventar.
        t->loans()->act(0, 1);
        QVERIFY(waitCount(f, QStringLiteral("biblio_retur"), 2));
        QCOMPARE(f.server().last(QStringLiteral("biblio_retur"))->bodyAsText(), QStringLiteral(R"({"id_imprumut":4})"));
        QVERIFY(TestWait::until([&] {
            return message(s) == QStringLiteral("Retur ok — există o rezervare în așteptare pe titlu!");
        }));
    }

    void tileActions()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        auto *t = tab<BiblioTabImprumutRetur>(s);
        QVERIFY(chooseReader(f, t, QStringLiteral("Vasilescu")));
        // Choosing the reader has already loaded the list, so the reload after an action is
        // measured against this count.
        const int loads = count(f, QStringLiteral("biblio_imprumuturi"));
        // The buttons are drawn by the view and are not widgets, so the click goes to the viewport
        // at the centre of the button's rectangle. This covers the hit test, which the later
        // press() and act() calls don't need.
        QTest::mouseClick(t->loans()->view()->viewport(), Qt::LeftButton, {}, t->loans()->view()->buttonRect(0, 0).center());
        QVERIFY(waitCount(f, QStringLiteral("biblio_prelungire"), 1));
        QCOMPARE(f.server().last(QStringLiteral("biblio_prelungire"))->bodyText("id_imprumut"), QStringLiteral("1"));
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Prelungit."); }));
        QVERIFY(waitCount(f, QStringLiteral("biblio_imprumuturi"), loads + 1));
        // A returned loan offers deletion only; the question comes first.
        t->loans()->view()->press(2, 0);
        QPointer<QWidget> q = f.waitForDialog(QStringLiteral("bibImprumutSterge"));
        QVERIFY(q);
        QCOMPARE(f.text(QStringLiteral("bibImprumutStergeText")),
                 QStringLiteral("Ștergi definitiv înregistrarea pentru „Baltagul\" (inv. 1008)?\n\nFolosește asta DOAR ca să corectezi "
                                "o greșeală — exemplarul redevine disponibil. Pentru o restituire normală folosește „Retur\"."));
        f.click(QStringLiteral("bibImprumutStergeNu"));
        // Showing that nothing was sent needs time for a request to appear, so the count is read
        // only after things have settled. The other "No" answers in this file are checked the same
        // way.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_imprumut_sterge")), 0);
        t->loans()->view()->press(2, 0);
        QVERIFY(f.waitForDialog(QStringLiteral("bibImprumutSterge")));
        f.click(QStringLiteral("bibImprumutStergeDa"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_imprumut_sterge"), 1));
        QVERIFY(TestWait::until([&] {
            // The list went from three to two, so the tiles were loaded again after the deletion.
            return message(s) == QStringLiteral("Împrumut șters.") && t->loans()->loans().size() == 2;
        }));
        // A failed load of the reader's loans is said; the list stays.
        f.server().on(kEp, QStringLiteral("biblio_imprumuturi"), fake::Reply::refused(QStringLiteral("Baza de date e ocupată.")));
        // The extension itself still succeeds; it is the reload after it that is refused. The
        // server's text must end up in the bar, and the two tiles already loaded must not be
        // cleared.
        t->loans()->act(0, 0);
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Baza de date e ocupată."); }));
        QCOMPARE(t->loans()->loans().size(), 2);
    }

    void suggestionsWhileTyping()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        auto *t = tab<BiblioTabImprumutRetur>(s);
        auto *field = f.find<QLineEdit>(QStringLiteral("bibCircInventar"));
        // Only spaces count as an empty field, so even 400 ms, longer than the 300 ms delay, sends
        // no lookup.
        field->setText(QStringLiteral("   "));
        DebounceTimer::advance(400);
        QCOMPARE(count(f, QStringLiteral("biblio_exemplar_cauta")), 0);
        for (const char *x : {"1", "10", "100"}) {
            field->setText(QString::fromLatin1(x));
            // Each change starts the 300 ms delay again. Three steps of 200 ms make 600 ms in all,
            // yet no pause has reached 300, so nothing is sent so far.
            DebounceTimer::advance(200);
        }
        QCOMPARE(count(f, QStringLiteral("biblio_exemplar_cauta")), 0);
        // 200 + 100 reaches 300 ms since the last change: one lookup goes out, for "100", and none
        // for "1" or "10".
        DebounceTimer::advance(100);
        QVERIFY(waitCount(f, QStringLiteral("biblio_exemplar_cauta"), 1));
        QCOMPARE(f.server().last(QStringLiteral("biblio_exemplar_cauta"))->queryValue(QStringLiteral("q")), QStringLiteral("100"));
        QVERIFY(TestWait::until([&] { return t->suggestionCount() == 8; }));
        auto *list = f.find<QListWidget>(QStringLiteral("bibCircSugestii"));
        QVERIFY(list);
        // Row 2 is chosen below, so its content is pinned first: the number and title on one line,
        // the state on the next.
        QCOMPARE(list->item(2)->text(), QStringLiteral("Inv. 1003  ·  Amintiri din copilărie\ndisponibil  ·  sală lectură"));
        f.shot(QStringLiteral("bib_circ_sugestii"));
        t->alegeSugestie(2);
        QCOMPARE(field->text(), QStringLiteral("1003"));
        QVERIFY(!GuiFixture::isShown(f.find(QStringLiteral("bibCircSugestii"))));
        QCOMPARE(count(f, QStringLiteral("biblio_imprumut_nou")), 0);
        // Putting the chosen number in the field must not count as typing. After 400 ms the lookup
        // count is still 1, so the list doesn't open again over the choice.
        DebounceTimer::advance(400);
        QCOMPARE(count(f, QStringLiteral("biblio_exemplar_cauta")), 1);
        // A failure empties them.
        f.server().on(kEp, QStringLiteral("biblio_exemplar_cauta"), fake::Reply::refused(QStringLiteral("x")));
        field->setText(QStringLiteral("10"));
        DebounceTimer::advance(300);
        QVERIFY(waitCount(f, QStringLiteral("biblio_exemplar_cauta"), 2));
        QVERIFY(TestWait::until([&] { return t->suggestionCount() == 0; }));
        // Suggestions are only a help, so a refused lookup leaves the bar empty, unlike a refused
        // load of loans.
        QCOMPARE(message(s), QString());
    }

    void findingACopyThroughItsTitle_data()
    {
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("field"); // the number put in the field, "" for none
        QTest::addColumn<bool>("dialog");
        // The suggestions show that this title also has copy 1003, available but kept for the
        // reading room. It doesn't count as lendable, so 1001 goes into the field without a
        // question.
        QTest::newRow("one lendable") << "Amintiri"
                                      << "1001" << false;
        QTest::newRow("none lendable") << "Poezii"
                                       << "" << false;
        // Two copies can be lent, so the dialog asks; the test takes the second row, which is
        // 1012.
        QTest::newRow("several") << "Baltagul"
                                 << "1012" << true;
    }
    void findingACopyThroughItsTitle()
    {
        QFETCH(QString, titlu);
        QFETCH(QString, field);
        QFETCH(bool, dialog);
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        f.click(QStringLiteral("bibCircCautaCarte"));
        QVERIFY(pick(f, QStringLiteral("bibPickTitlu"), titlu, titlu));
        if (dialog) {
            QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibAlegeCopie"));
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Copii disponibile — Baltagul"));
            auto *list = d->findChild<QListWidget *>(QStringLiteral("bibAlegeCopieList"));
            QCOMPARE(list->count(), 2);
            Q_EMIT list->itemClicked(list->item(1));
        }
        // An empty expected number stands for the case with a warning and selects that branch.
        if (field.isEmpty()) {
            // Waits for any message and compares it afterwards, so a wrong text fails at once with
            // both texts printed instead of running into the timeout.
            QVERIFY(TestWait::until([&] { return !message(s).isEmpty(); }));
            QCOMPARE(message(s), QStringLiteral("Nicio copie disponibilă pentru împrumut la „Poezii\"."));
            QCOMPARE(bar(s)->level(), MessageBar::Level::Warning);
        } else {
            QVERIFY(TestWait::until([&] { return f.text(QStringLiteral("bibCircInventar")) == field; }));
        }
        // Finding a copy only fills the field; in all three cases lending remains a separate step.
        QCOMPARE(count(f, QStringLiteral("biblio_imprumut_nou")), 0);
    }

    void aTabChangeDropsTheReader()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        QVERIFY(chooseReader(f, tab<BiblioTabImprumutRetur>(s), QStringLiteral("Vasilescu")));
        s->tabs()->setCurrentIndex(1);
        QVERIFY(tab<BiblioTabImprumuturi>(s));
        s->tabs()->setCurrentIndex(0);
        // The tab is fetched again after the change and the earlier pointer isn't kept, so the
        // test holds whether the tab is reused or built anew.
        auto *t = tab<BiblioTabImprumutRetur>(s);
        QVERIFY(t && !t->cititor());
        QCOMPARE(t->findChild<QLabel *>(QStringLiteral("bibCircCititor"))->text(), QStringLiteral("Niciun cititor selectat"));
    }

    void loansTabChipsAndSearch()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        s->tabs()->setCurrentIndex(1);
        auto *t = tab<BiblioTabImprumuturi>(s);
        QVERIFY(t && TestWait::until([&] { return !t->isLoading(); }));
        // The tab opens with the active loans and sends no state for them, only the action.
        QCOMPARE(f.server().last(QStringLiteral("biblio_imprumuturi"))->queryKeys(), QStringList{"action"});
        QCOMPARE(t->loans()->loans().size(), 3);
        f.shot(QStringLiteral("bib_circ_imprumuturi"));
        // One chip to press: the end of its object name, the stare value expected in the request
        // and the number of rows that come back.
        struct Case {
            const char *chip;
            const char *stare;
            int rows;
        };
        // The numbers fit together: three active loans, one of them late, and one returned make
        // four in all. "active" comes last so that the search below starts from the default list
        // of three.
        for (const Case &c : {Case{"intarziat", "intarziat", 1}, Case{"returnat", "returnat", 1},
                              Case{"toate", "toate", 4}, Case{"active", "", 3}}) {
            const int before = count(f, QStringLiteral("biblio_imprumuturi"));
            QVERIFY(TestWait::until([&] { return f.find(QStringLiteral("bibImprChip_") + QString::fromLatin1(c.chip)); }));
            f.click(QStringLiteral("bibImprChip_") + QString::fromLatin1(c.chip));
            // The new request has to be seen first. Right after the click isLoading() alone could
            // still describe the previous list.
            QVERIFY(waitCount(f, QStringLiteral("biblio_imprumuturi"), before + 1));
            QVERIFY(TestWait::until([&] { return !t->isLoading(); }));
            QCOMPARE(f.server().last(QStringLiteral("biblio_imprumuturi"))->queryValue(QStringLiteral("stare")),
                     QString::fromLatin1(c.stare));
            QCOMPARE(t->loans()->loans().size(), c.rows);
            if (QByteArray(c.chip) == "intarziat")
                QCOMPARE(t->loans()->view()->cards()->card(0).subtitleColor, AppTheme::darkRed);
        }
        auto *search = f.find<QLineEdit>(QStringLiteral("bibImprSearch"));
        const int before = count(f, QStringLiteral("biblio_imprumuturi"));
        search->setText(QStringLiteral("georg"));
        // 200 ms is less than the 350 ms delay of this search, so "georg" is never sent. Clearing
        // the field starts the delay again: nothing at 349 ms, one request at 350.
        DebounceTimer::advance(200);
        search->setText(QString());
        DebounceTimer::advance(349);
        QCOMPARE(count(f, QStringLiteral("biblio_imprumuturi")), before);
        DebounceTimer::advance(1);
        QVERIFY(waitCount(f, QStringLiteral("biblio_imprumuturi"), before + 1));
        // An empty search leaves the parameter out instead of sending it blank.
        QVERIFY(!f.server().last(QStringLiteral("biblio_imprumuturi"))->hasQuery(QStringLiteral("q")));
        search->setText(QStringLiteral(" georg "));
        // Enter doesn't wait for the delay: the request goes out without advancing the timer, with
        // the spaces trimmed.
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(waitCount(f, QStringLiteral("biblio_imprumuturi"), before + 2));
        QCOMPARE(f.server().last(QStringLiteral("biblio_imprumuturi"))->queryValue(QStringLiteral("q")), QStringLiteral("georg"));
        QVERIFY(TestWait::until([&] { return !t->isLoading() && t->loans()->loans().size() == 1; }));
    }

    void sets()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        s->tabs()->setCurrentIndex(2);
        auto *t = tab<BiblioTabSeturi>(s);
        QVERIFY(t && TestWait::until([&] { return !t->isLoading() && t->setCount() == 2; }));
        f.shot(QStringLiteral("bib_circ_seturi"));

        // A new set: the name is required, a title is added once, the whole list is sent in order.
        t->add();
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibSetEditor"));
        QVERIFY(d);
        f.click(QStringLiteral("bibSetEdSalveaza"));
        // Read without a wait, because the name is checked in the editor before anything is sent;
        // the editor stays open for a correction.
        QCOMPARE(f.text(QStringLiteral("bibSetEdEroare")), QStringLiteral("Numele setului e obligatoriu."));
        QVERIFY(shown(d));
        for (const char *title : {"Ion", "Baltagul", "Ion"}) {
            f.click(QStringLiteral("bibSetEdAdauga"));
            QVERIFY(pick(f, QStringLiteral("bibPickTitlu"), QString::fromLatin1(title), QString::fromLatin1(title)));
            // The repeated "Ion" changes nothing that could be waited for, so each turn waits
            // until all is quiet before the next dialog is opened.
            QVERIFY(TestWait::settled(f));
        }
        QCOMPARE(d->findChildren<QLabel *>(QStringLiteral("bibSetEdTitlu")).size(), 2);
        f.shot(QStringLiteral("bib_dialog_set"), d);
        f.click(QStringLiteral("bibSetEdAdauga"));
        QVERIFY(pick(f, QStringLiteral("bibPickTitlu"), QStringLiteral("Poezii"), QStringLiteral("Poezii")));
        QVERIFY(TestWait::until([&] { return d->findChildren<QLabel *>(QStringLiteral("bibSetEdTitlu")).size() == 3; }));
        // Removing a title drops it from the list that will be saved.
        GuiFixture::click(d->findChildren<QToolButton *>(QStringLiteral("bibSetEdScoate")).at(1));
        QVERIFY(TestWait::until([&] { return d->findChildren<QLabel *>(QStringLiteral("bibSetEdTitlu")).size() == 2; }));
        f.type(QStringLiteral("bibSetEdNume"), QStringLiteral(" Lecturi de vară "));
        f.click(QStringLiteral("bibSetEdSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_set_save"), 1));
        // The name is trimmed, and the description is sent as an empty text although nobody
        // touched it.
        QCOMPARE(f.server().last(QStringLiteral("biblio_set_save"))->bodyAsText(),
                 QStringLiteral(R"({"nume":"Lecturi de vară","descriere":"","titluri":[6,2]})"));
        // The editor closes only after a successful save, and the list is loaded again, going from
        // two sets to three.
        QVERIFY(TestWait::until([&] { return !shown(d) && t->setCount() == 3 && !t->isLoading(); }));

        // Editing loads its titles; a failed load opens no editor.
        t->edit(0);
        d = f.waitForDialog(QStringLiteral("bibSetEditor"));
        QVERIFY(d);
        QCOMPARE(d->findChildren<QLabel *>(QStringLiteral("bibSetEdTitlu")).size(), 3);
        f.click(QStringLiteral("bibSetEdRenunta"));
        QVERIFY(TestWait::until([&] { return !shown(d); }));
        // Still the one save from before: giving up in the editor sends nothing.
        QCOMPARE(count(f, QStringLiteral("biblio_set_save")), 1);
        f.server().on(kEp, QStringLiteral("biblio_set_get"), fake::Reply::refused(QStringLiteral("Setul e blocat.")));
        t->edit(0);
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Setul e blocat."); }));
        QVERIFY(TestWait::settled(f));
        // The refusal came before any editor was built, so none may exist, not even a hidden one.
        QVERIFY(!f.find(QStringLiteral("bibSetEditor")));

        // Lending a set: the titles without a free copy are named.
        t->imprumuta(0);
        QVERIFY(pick(f, QStringLiteral("bibPickClient"), QStringLiteral("Georgescu"), QStringLiteral("Georgescu")));
        QVERIFY(waitCount(f, QStringLiteral("biblio_imprumut_set"), 1));
        // Only the set and the reader are sent; which copies to lend is left to the server.
        QCOMPARE(f.server().last(QStringLiteral("biblio_imprumut_set"))->bodyAsText(),
                 QStringLiteral(R"({"id_set":1,"id_client":3})"));
        QVERIFY(TestWait::until([&] {
            // The set has three titles, as the editor showed: two were lent and Poezii had no free
            // copy. A partly lent set is reported as a warning, not as a success.
            return message(s) == QStringLiteral("2 împrumutate. Fără exemplar liber: Poezii");
        }));
        QCOMPARE(bar(s)->level(), MessageBar::Level::Warning);

        // Deleting asks first.
        t->remove(1);
        QVERIFY(f.waitForDialog(QStringLiteral("bibSetStergeDialog")));
        f.click(QStringLiteral("bibSetStergeDialogNu"));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_set_del")), 0);
        t->remove(1);
        QVERIFY(f.waitForDialog(QStringLiteral("bibSetStergeDialog")));
        f.click(QStringLiteral("bibSetStergeDialogDa"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_set_del"), 1));
        QVERIFY(TestWait::until([&] { return t->setCount() == 2 && !t->isLoading(); }));
    }

    void reservations()
    {
        GuiFixture f;
        BiblioCirculatieScreen *s = openDesk(f);
        QVERIFY(s);
        s->tabs()->setCurrentIndex(3);
        auto *t = tab<BiblioTabRezervari>(s);
        QVERIFY(t && TestWait::until([&] { return !t->isLoading(); }));
        // As with the loans, the default list sends no state; the full list is asked for with
        // "toate".
        QVERIFY(!f.server().last(QStringLiteral("biblio_rezervari"))->hasQuery(QStringLiteral("stare")));
        QCOMPARE(t->count(), 2);
        BiblioCardModel *cards = t->view()->cards();
        // Poezii has no free copy: honouring is off.
        QCOMPARE(cards->card(0).subtitle, QStringLiteral("Radu Ștefan  ·  activa  ·  0 disp."));
        QVERIFY(!cards->card(0).buttons.at(0).enabled);
        QCOMPARE(cards->card(1).iconColor, AppTheme::success);
        QVERIFY(cards->card(1).buttons.at(0).enabled);
        f.shot(QStringLiteral("bib_circ_rezervari"));
        t->view()->press(0, 0);
        // Called directly as well, after the press on the disabled button: the method has to
        // refuse by itself and not rely on the button being off.
        t->onoreaza(0);
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_rezervare_onoreaza")), 0);
        t->onoreaza(1);
        QVERIFY(waitCount(f, QStringLiteral("biblio_rezervare_onoreaza"), 1));
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Rezervare onorată — împrumut creat."); }));
        // The honoured reservation leaves the default list, so two become one.
        QVERIFY(TestWait::until([&] { return !t->isLoading() && t->count() == 1; }));

        f.click(QStringLiteral("bibRezToate"));
        // With every state shown, the honoured one is back, next to the one still active and one
        // more that the default list left out.
        QVERIFY(TestWait::until([&] { return !t->isLoading() && t->count() == 3; }));
        QCOMPARE(f.server().last(QStringLiteral("biblio_rezervari"))->queryValue(QStringLiteral("stare")), QStringLiteral("toate"));

        // Cancelling asks first.
        t->anuleaza(0);
        QVERIFY(f.waitForDialog(QStringLiteral("bibRezAnuleazaDialog")));
        f.click(QStringLiteral("bibRezAnuleazaDialogNu"));
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_rezervare_anuleaza")), 0);
        t->anuleaza(0);
        QVERIFY(f.waitForDialog(QStringLiteral("bibRezAnuleazaDialog")));
        f.click(QStringLiteral("bibRezAnuleazaDialogDa"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_rezervare_anuleaza"), 1));

        // A new one: the reader, then the title.
        t->add();
        QVERIFY(pick(f, QStringLiteral("bibPickClient"), QStringLiteral("Dobre"), QStringLiteral("Dobre")));
        // The second dialog opens only after the reader is chosen, so the two picks must stay in
        // this order.
        QVERIFY(pick(f, QStringLiteral("bibPickTitlu"), QStringLiteral("Ion"), QStringLiteral("Ion")));
        QVERIFY(waitCount(f, QStringLiteral("biblio_rezervare_nou"), 1));
        // 6 is the id that "Ion" also had in the saved set.
        QCOMPARE(f.server().last(QStringLiteral("biblio_rezervare_nou"))->bodyAsText(),
                 QStringLiteral(R"({"id_client":4,"id_titlu":6})"));
        QVERIFY(TestWait::until([&] { return message(s) == QStringLiteral("Rezervare adăugată."); }));
    }
};

// Supplies main() with the application object that widgets need. The class is declared in this
// .cpp, so the .moc file has to be included after it; without that the Q_OBJECT code would be
// missing at link time.
QTEST_MAIN(TestBiblioDesk)
#include "test_biblio_desk.moc"
