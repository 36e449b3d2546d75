// The title editor against the sample platform, signed in as the
// librarian: the year and title checks in their order, the duplicate
// question's three answers, the body on the wire, the id known after the
// first save, a loaded title, a failed load that allows no save, the CZU
// picker, and the copies: adding (a new title saved first), the editor's
// checks and modes, the body with its nulls, deletion after the question.
// VELATRO_SHOTS_DIR saves pictures.
#include "test_biblio_support.h"

#include "core/clock.h"
#include "core/json/json_read.h"
#include "modules/biblioteca/screens/biblio_titlu_editor_screen.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"
#include "event_wait.h"
#include "settle_wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace biblio_test;
namespace bj = boost::json;

namespace {

// Signs in, fixes the date and opens the editor on a new title, or on a stored one when an id is
// given. It returns once loading is over, or null if a step fails, so the tests check the pointer
// first.
BiblioTitluEditorScreen *openEditor(GuiFixture &f, std::optional<qint64> id = std::nullopt)
{
    if (!signIn(f))
        return nullptr;
    // The highest accepted year follows the current one, so the clock is fixed before the page
    // opens: in 2026 the limit is 2027. Without this the year messages would change with the
    // calendar.
    Clock::setForTests({QDateTime(QDate(2026, 3, 10), QTime(10, 0)), std::nullopt});
    QVariantMap extra;
    // A new title is told apart by the missing key, not by an id of zero.
    if (id)
        extra.insert(QStringLiteral("idTitlu"), QVariant::fromValue<qint64>(*id));
    auto *ed = openPage<BiblioTitluEditorScreen>(f, QStringLiteral("titlu"), extra);
    if (!ed || !TestWait::until([&] { return !ed->isLoading(); }))
        return nullptr;
    return ed;
}

MessageBar *bar(BiblioTitluEditorScreen *ed) { return ed->findChild<MessageBar *>(QStringLiteral("bibMessage")); }

// Saving and loading are waited for together, because a save can be followed by a reload and the
// form is ready to be read only after both.
bool idle(BiblioTitluEditorScreen *ed)
{
    return TestWait::until([&] { return !ed->isSaving() && !ed->isLoading(); });
}

// A closed dialog may be hidden or already deleted. The QPointer turns null on deletion, so both
// cases count as not shown and a dead widget is not touched.
bool shown(const QPointer<QWidget> &w) { return w && GuiFixture::isShown(w); }

// With no request recorded it gives a marker list, so the comparison fails with readable text in
// place of a null dereference.
QStringList bodyKeys(const fake::Request *r) { return r ? r->bodyKeys() : QStringList{"<none>"}; }

} // namespace

class TestBiblioTitlu : public QObject {
    Q_OBJECT
private slots:
    void checksComeInOrderAndSendNothing()
    {
        GuiFixture f;
        BiblioTitluEditorScreen *ed = openEditor(f);
        QVERIFY(ed);
        QCOMPARE(ed->findChild<VelatroAppBar *>()->title(), QStringLiteral("Titlu nou"));
        // The files action needs a stored title, so it stays hidden here. It appears in the next
        // test once the first save has brought an id.
        QVERIFY(!GuiFixture::isShown(f.find(QStringLiteral("bibFisiereAction"))));
        QVERIFY(GuiFixture::isShown(f.find(QStringLiteral("bibExHint"))));
        f.shot(QStringLiteral("bib_editor_new"));
        // With an invalid year and an empty title the year speaks first.
        f.type(QStringLiteral("bibTitlu_anul_aparitiei"), QStringLiteral("2028"));
        f.click(QStringLiteral("bibTitluSave"));
        QCOMPARE(bar(ed)->text(), QStringLiteral("An apariție invalid (între 1400 și 2027)."));
        // 2027 is the upper limit itself and is accepted, so the check moves on to the title,
        // which is still empty.
        f.type(QStringLiteral("bibTitlu_anul_aparitiei"), QStringLiteral("2027"));
        f.click(QStringLiteral("bibTitluSave"));
        QCOMPARE(bar(ed)->text(), QStringLiteral("Titlul e obligatoriu."));
        // "Exemplar" on an empty new title: the same message, no copy editor.
        f.click(QStringLiteral("bibExAdd"));
        // Adding a copy would first save the title and then ask for an inventory number. Both
        // counts are read after the traffic settles, so a late request would be noticed.
        QVERIFY(TestWait::settled(f));
        QVERIFY(!f.find(QStringLiteral("bibExemplarDialog")));
        QCOMPARE(count(f, QStringLiteral("biblio_titlu_save")), 0);
        QCOMPARE(count(f, QStringLiteral("biblio_next_inventar")), 0);
    }

    // Goes through the same unsaved form twice, first giving up at the question and then creating
    // anyway, and then saves a third way, as an existing title. The save counts build on each
    // other, so the order of the steps matters.
    void duplicateQuestionAndTheForcedSave()
    {
        GuiFixture f;
        BiblioTitluEditorScreen *ed = openEditor(f);
        QVERIFY(ed);
        // The blanks are typed on purpose: the body must carry "Poezii" and "821", while the form
        // keeps the text as entered.
        f.type(QStringLiteral("bibTitlu_titlu"), QStringLiteral("  Poezii "));
        f.type(QStringLiteral("bibTitlu_autorul"), QStringLiteral("Mihai Eminescu"));
        f.type(QStringLiteral("bibTitlu_cota"), QStringLiteral("821 "));
        f.find<QCheckBox>(QStringLiteral("bibTitluVizibil"))->setChecked(false);
        auto *tip = f.find<QComboBox>(QStringLiteral("bibTitluTip"));
        QCOMPARE(tip->count(), 9);
        // The type is chosen by its stored key, the same text that is expected on the wire.
        tip->setCurrentIndex(tip->findData(QStringLiteral("harta")));

        f.click(QStringLiteral("bibTitluSave"));
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibDuplicatDialog"));
        QVERIFY(d);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("bibDuplicatText"))->text(),
                 QStringLiteral("În catalogul unității există deja:\n\n„Poezii\"  —  Mihai Eminescu\n\nVrei să deschizi titlul "
                                "existent (ca să-i adaugi exemplare / numere de inventar), sau să creezi totuși un titlu nou?"));
        f.shot(QStringLiteral("bib_dialog_duplicat"), d->window());
        const fake::Request *plain = f.server().last(QStringLiteral("biblio_titlu_save"));
        // The order of the keys is checked too. The extra parentheses keep the commas of the list
        // from being read as macro arguments. A first save carries neither id_titlu nor force.
        QCOMPARE(bodyKeys(plain),
                 (QStringList{"tip", "vizibil", "titlu", "autorul", "editura", "locul_aparitiei", "anul_aparitiei",
                              "isbn", "issn", "descriere_fizica", "colectie", "limba", "subiecte", "cota", "rezumat"}));
        QCOMPARE(plain->bodyText("titlu"), QStringLiteral("Poezii"));
        QCOMPARE(plain->bodyText("cota"), QStringLiteral("821"));
        QCOMPARE(plain->bodyText("tip"), QStringLiteral("harta"));
        // A cleared checkbox is sent as "0" and not left out.
        QCOMPARE(plain->bodyText("vizibil"), QStringLiteral("0"));
        // "Renunță": nothing saved, the form as typed.
        f.click(QStringLiteral("bibDupRenunta"));
        QVERIFY(idle(ed));
        QCOMPARE(f.text(QStringLiteral("bibTitlu_titlu")), QStringLiteral("  Poezii "));
        // The question is not a save: without an id the editor still treats the title as new, so
        // the next save asks again.
        QVERIFY(!ed->idTitlu());

        f.click(QStringLiteral("bibTitluSave"));
        QVERIFY(f.waitForDialog(QStringLiteral("bibDuplicatDialog")));
        f.click(QStringLiteral("bibDupCreeaza"));
        // The third request is the forced one: the first save and the second each stopped at the
        // question, and "Creează" repeats the second with force added.
        QVERIFY(waitCount(f, QStringLiteral("biblio_titlu_save"), 3));
        QVERIFY(TestWait::until([&] { return ed->idTitlu().has_value(); }));
        const fake::Request *forced = f.server().last(QStringLiteral("biblio_titlu_save"));
        // The flag sits between the visibility and the title, so the first four keys are enough to
        // show its place.
        QCOMPARE(bodyKeys(forced).mid(0, 4), (QStringList{"tip", "vizibil", "force", "titlu"}));
        QCOMPARE(forced->bodyText("force"), QStringLiteral("1"));
        QVERIFY(idle(ed));
        // The sample platform gives 12 to the first title created, and later expectations in this
        // file rely on that number.
        QCOMPARE(*ed->idTitlu(), qint64(12));
        QCOMPARE(ed->findChild<VelatroAppBar *>()->title(), QStringLiteral("Editează titlu"));
        QVERIFY(GuiFixture::isShown(f.find(QStringLiteral("bibFisiereAction"))));
        QVERIFY(GuiFixture::isShown(f.find(QStringLiteral("bibExEmpty"))));
        QCOMPARE(bar(ed)->text(), QStringLiteral("Titlu salvat."));
        QCOMPARE(bar(ed)->level(), MessageBar::Level::Success);
        f.shot(QStringLiteral("bib_editor_saved"));

        // Saved once, the editor never asks again, whatever the reply says.
        f.server().on(kEp, QStringLiteral("biblio_titlu_save"),
                      fake::Reply::ok(bj::object{{"duplicat", true}, {"id_existent", 2}, {"id_titlu", 12}}));
        f.click(QStringLiteral("bibTitluSave"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_titlu_save"), 4));
        QVERIFY(idle(ed));
        // The id leads the body and marks the save as an update, so the duplicate mark in the
        // scripted reply is ignored and no dialog opens.
        QCOMPARE(f.server().last(QStringLiteral("biblio_titlu_save"))->bodyKeys().first(), QStringLiteral("id_titlu"));
        QVERIFY(!f.find(QStringLiteral("bibDuplicatDialog")));
        QCOMPARE(bar(ed)->text(), QStringLiteral("Titlu salvat."));
    }

    // Covers a reply that reports a duplicate but gives 0 as its id. There is no title to go to,
    // so choosing to open it must leave the editor where it is, still unsaved.
    void openingTheExistingWithoutAnIdStays()
    {
        GuiFixture f;
        BiblioTitluEditorScreen *ed = openEditor(f);
        QVERIFY(ed);
        f.server().on(kEp, QStringLiteral("biblio_titlu_save"),
                      fake::Reply::ok(bj::object{{"duplicat", true}, {"titlu_existent", "X"}, {"id_existent", 0}}));
        f.type(QStringLiteral("bibTitlu_titlu"), QStringLiteral("X"));
        f.click(QStringLiteral("bibTitluSave"));
        QVERIFY(f.waitForDialog(QStringLiteral("bibDuplicatDialog")));
        f.click(QStringLiteral("bibDupDeschide"));
        QVERIFY(idle(ed));
        // Compares the screen itself and not its title, because an opened duplicate would be
        // another instance of the same class.
        QCOMPARE(f.router().currentScreen(), ed);
        QVERIFY(!ed->idTitlu());
    }

    // The last row is a title stored without a type: the editor shows "carte" for it. The hidden
    // one checks that the visibility box is cleared by loading and not left at its default.
    void loadsAStoredTitle_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("vizibil");
        QTest::addColumn<int>("copies");
        QTest::newRow("with copies") << qint64(1) << "carte" << true << 3;
        QTest::newRow("hidden") << qint64(4) << "multimedia" << false << 0;
        QTest::newRow("no type") << qint64(11) << "carte" << true << 3;
    }
    void loadsAStoredTitle()
    {
        QFETCH(qint64, id);
        QFETCH(QString, tip);
        QFETCH(bool, vizibil);
        QFETCH(int, copies);
        GuiFixture f;
        BiblioTitluEditorScreen *ed = openEditor(f, id);
        QVERIFY(ed);
        QCOMPARE(ed->findChild<VelatroAppBar *>()->title(), QStringLiteral("Editează titlu"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("bibTitluTip"))->currentData().toString(), tip);
        QCOMPARE(f.find<QCheckBox>(QStringLiteral("bibTitluVizibil"))->isChecked(), vizibil);
        QCOMPARE(ed->exemplarCount(), copies);
        if (id == 1) {
            QCOMPARE(f.text(QStringLiteral("bibTitlu_autorul")), QStringLiteral("Ion Creangă"));
            QCOMPARE(f.find<QPlainTextEdit>(QStringLiteral("bibTitlu_rezumat"))->toPlainText(),
                     QStringLiteral("Amintirile copilăriei petrecute la Humulești."));
            auto *list = f.find<QListView>(QStringLiteral("bibExList"));
            // Index 1 is the second copy. Its subtitle joins the state, fund, location and
            // barcode, with the names looked up from the ids.
            QCOMPARE(list->model()->index(1, 0).data(BiblioExemplarModel::SubtitleRole).toString(),
                     QStringLiteral("Stare: imprumutat  ·  gest: Fond de bază  ·  loc: Sala 1 · 3 · 2 · A  ·  cod BIB0001002"));
            // The main text adds a remark for a copy that is for the reading room.
            QCOMPARE(list->model()->index(2, 0).data().toString(), QStringLiteral("Inv. 1003  ·  sală lectură"));
            auto *scroll = f.find<QScrollArea>(QStringLiteral("bibTitluScroll"));
            // The copies lie below the form, so the page is scrolled to its end to have them in
            // the picture.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            f.shot(QStringLiteral("bib_editor_copies"));
        }
        if (id == 11) // a fund that is not among the loaded ones shows no "gest:" part
            QVERIFY(!f.find<QListView>(QStringLiteral("bibExList"))
                         ->model()
                         ->index(0, 0)
                         .data(BiblioExemplarModel::SubtitleRole)
                         .toString()
                         .contains(u"gest:"));
    }

    // Signs in by itself instead of using openEditor, because the refusal must be scripted after
    // the sign-in and before the page asks for the title.
    void aFailedLoadAllowsNoSave()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        f.server().on(kEp, QStringLiteral("biblio_titlu_get"), fake::Reply::refused(QStringLiteral("Conexiune întreruptă.")));
        auto *ed = openPage<BiblioTitluEditorScreen>(f, QStringLiteral("titlu"),
                                                     {{QStringLiteral("idTitlu"), QVariant::fromValue<qint64>(1)}});
        QVERIFY(ed && TestWait::until([&] { return !ed->isLoading(); }));
        auto *status = ed->findChild<StatusView *>(QStringLiteral("bibTitluStatus"));
        QVERIFY(status->isError());
        QCOMPARE(status->errorText(), QStringLiteral("Conexiune întreruptă."));
        QVERIFY(!f.find<QPushButton>(QStringLiteral("bibTitluSave"))); // the form is not shown
        // The fixture's find looks for what is on show, so it returned nothing above. Searching
        // the editor's children reaches the hidden button as well, which must also be disabled:
        // saving an unloaded form would replace the stored title with empty fields.
        QVERIFY(!ed->findChild<QPushButton *>(QStringLiteral("bibTitluSave"))->isEnabled());
        QVERIFY(!ed->findChild<QPushButton *>(QStringLiteral("bibExAdd"))->isEnabled());
        // The refusal is removed before retrying, so the same request now gets the sample
        // platform's answer.
        f.server().clearScript();
        Q_EMIT status->retryRequested();
        // The status view is waited for along with the editor, since the fields can be read
        // through the fixture only when the form has replaced the error.
        QVERIFY(TestWait::until([&] { return !ed->isLoading() && !status->isError() && !status->isLoading(); }));
        QCOMPARE(f.text(QStringLiteral("bibTitlu_titlu")), QStringLiteral("Amintiri din copilărie"));
        QVERIFY(f.find<QPushButton>(QStringLiteral("bibTitluSave"))->isEnabled());
        QCOMPARE(count(f, QStringLiteral("biblio_titlu_save")), 0);
    }

    void czuPicker()
    {
        GuiFixture f;
        BiblioTitluEditorScreen *ed = openEditor(f);
        QVERIFY(ed);
        f.click(QStringLiteral("bibTitluCzu"));
        QPointer<QWidget> picker = f.waitForDialog(QStringLiteral("bibCzuPicker"));
        QVERIFY(picker);
        QVERIFY(waitCount(f, QStringLiteral("biblio_czu"), 1));
        // The first listing leaves the search key out altogether and does not send it empty.
        QVERIFY(!f.server().last(QStringLiteral("biblio_czu"))->hasQuery(QStringLiteral("q")));
        // The entries are numbered from 0, so finding number 11 means that at least twelve rows of
        // the full list have been built.
        QVERIFY(TestWait::until([&] { return picker->findChild<QPushButton *>(QStringLiteral("bibCzuItem_11")); }));
        f.shot(QStringLiteral("bib_dialog_czu"), picker);
        // Three changes with a step of 100 on the debounce timer after each. They add up to 300,
        // yet nothing is sent, because each change starts the delay again.
        for (const char *t : {"i", "is", "istor"}) {
            picker->findChild<QLineEdit *>(QStringLiteral("bibCzuSearch"))->setText(QString::fromLatin1(t));
            DebounceTimer::advance(100);
        }
        QCOMPARE(count(f, QStringLiteral("biblio_czu")), 1);
        // Now 350 have passed since the last change, and a single request goes out with the final
        // text. "i" and "is" are not searched for.
        DebounceTimer::advance(250);
        QVERIFY(waitCount(f, QStringLiteral("biblio_czu"), 2));
        QCOMPARE(f.server().last(QStringLiteral("biblio_czu"))->queryValue(QStringLiteral("q")), QStringLiteral("istor"));
        // Waits for the new list and not just for the request: the first entry starts with 9 and
        // there is no fourth one, so the old rows are gone.
        QVERIFY(TestWait::until([&] {
            auto *b = picker->findChild<QPushButton *>(QStringLiteral("bibCzuItem_0"));
            return b && b->text().startsWith(u'9') && !picker->findChild<QPushButton *>(QStringLiteral("bibCzuItem_3"));
        }));
        auto *top = picker->findChild<QPushButton *>(QStringLiteral("bibCzuItem_0"));
        auto *third = picker->findChild<QPushButton *>(QStringLiteral("bibCzuItem_2"));
        QCOMPARE(top->text(), QStringLiteral("9   Geografie. Biografii. Istorie"));
        QVERIFY(top->styleSheet().contains(QStringLiteral("padding: 4px 6px 4px 8px")));
        QVERIFY(top->styleSheet().contains(QStringLiteral("font-weight: bold")));
        // The tree is shown by the left padding alone: 8px for the top class and 40px for this
        // deeper one, which also loses the bold type.
        QVERIFY(third->styleSheet().contains(QStringLiteral("padding: 4px 6px 4px 40px")));
        QVERIFY(third->styleSheet().contains(QStringLiteral("font-weight: normal")));
        // A failure leaves the entries as they were, silently.
        f.server().on(kEp, QStringLiteral("biblio_czu"), fake::Reply::refused(QStringLiteral("x")));
        f.click(QStringLiteral("bibCzuCauta"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_czu"), 3));
        QVERIFY(TestWait::settled(f));
        QVERIFY(picker->findChild<QPushButton *>(QStringLiteral("bibCzuItem_2")));
        // This pointer was taken before the failed search. It may still be clicked because the
        // failure did not rebuild the entries.
        GuiFixture::click(third);
        QVERIFY(TestWait::until([&] { return !shown(picker); }));
        // Choosing an entry puts its code, without the name, into the cota field and closes the
        // picker.
        QCOMPARE(f.text(QStringLiteral("bibTitlu_cota")), QStringLiteral("94(498)"));
    }

    void addingACopySavesTheTitleFirst()
    {
        GuiFixture f;
        BiblioTitluEditorScreen *ed = openEditor(f);
        QVERIFY(ed);
        f.type(QStringLiteral("bibTitlu_titlu"), QStringLiteral("Enigma Otiliei"));
        f.click(QStringLiteral("bibExAdd"));
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibExemplarDialog"));
        QVERIFY(d);
        // The dialog opens after the save has returned an id, since a copy's body must name its
        // title. One click on the button does both.
        QCOMPARE(count(f, QStringLiteral("biblio_titlu_save")), 1);
        QCOMPARE(ed->idTitlu(), std::optional<qint64>(12));
        QCOMPARE(d->windowTitle(), QStringLiteral("Exemplar nou"));
        // The proposed number comes from the server's next free one, so the field is filled before
        // anything is typed.
        QCOMPARE(f.text(QStringLiteral("bibExInventar")), QStringLiteral("1014"));
        f.shot(QStringLiteral("bib_dialog_exemplar"), d);

        // A failed check keeps the dialog and what was typed.
        f.type(QStringLiteral("bibExPret"), QStringLiteral("abc"));
        f.type(QStringLiteral("bibExData"), QStringLiteral("2024-9-15"));
        // The price and the date are both wrong here, and the date is reported first. Its month
        // has one digit, which the fixed format refuses.
        f.click(QStringLiteral("bibExSalveaza"));
        QCOMPARE(f.text(QStringLiteral("bibExEroare")),
                 QStringLiteral("Data intrării trebuie în format AAAA-LL-ZZ (ex. 2024-09-15)."));
        f.type(QStringLiteral("bibExData"), QStringLiteral("2024-09-15"));
        f.click(QStringLiteral("bibExSalveaza"));
        QCOMPARE(f.text(QStringLiteral("bibExEroare")), QStringLiteral("Prețul trebuie să fie un număr (ex. 25 sau 25.50)."));
        // Both failed checks stopped in the dialog, so no request has gone out yet.
        QCOMPARE(count(f, QStringLiteral("biblio_exemplar_save")), 0);
        // A decimal comma is accepted and sent as a point: "25,50" becomes "25.50".
        f.type(QStringLiteral("bibExPret"), QStringLiteral("25,50"));
        // A refusal shows inside the dialog, which stays open.
        f.type(QStringLiteral("bibExInventar"), QStringLiteral("1001"));
        // 1001 already belongs to another copy. The dialog cannot know this, so the request goes
        // out and it is the server that refuses.
        f.click(QStringLiteral("bibExSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_exemplar_save"), 1));
        QVERIFY(TestWait::until([&] { return f.text(QStringLiteral("bibExEroare")).contains(u"există deja"); }));
        QVERIFY(shown(d));
        f.type(QStringLiteral("bibExInventar"), QStringLiteral(" 1014 "));
        auto *loc = d->findChild<QComboBox *>(QStringLiteral("bibExLocatie"));
        QCOMPARE(loc->itemText(3), QStringLiteral("(fără)"));
        f.click(QStringLiteral("bibExSalveaza"));
        // The second request: the refused one also counts.
        QVERIFY(waitCount(f, QStringLiteral("biblio_exemplar_save"), 2));
        QVERIFY(TestWait::until([&] { return ed->exemplarCount() == 1; }));
        QVERIFY(!shown(d));
        const fake::Request *r = f.server().last(QStringLiteral("biblio_exemplar_save"));
        QCOMPARE(r->bodyKeys(), (QStringList{"id_titlu", "inventar", "cod_bare", "id_gestiune", "id_locatie", "regim",
                                             "stare", "pret", "data_intrarii", "document_intrare"}));
        // An unselected fund or location is sent as an explicit null. The key stays in the body,
        // so the server can tell "none" from a field that was not sent.
        QVERIFY(r->bodyValue("id_gestiune")->is_null());
        QVERIFY(r->bodyValue("id_locatie")->is_null());
        // The title's id must travel as a JSON number and not as text, which bodyText alone would
        // not show.
        QVERIFY(r->bodyValue("id_titlu")->is_int64());
        QCOMPARE(r->bodyText("inventar"), QStringLiteral("1014"));
        QCOMPARE(r->bodyText("pret"), QStringLiteral("25.50"));
        QCOMPARE(r->bodyText("regim"), QStringLiteral("imprumut"));
        QCOMPARE(r->bodyText("stare"), QStringLiteral("disponibil"));
    }

    void editDuplicateAndDeleteCopies()
    {
        GuiFixture f;
        BiblioTitluEditorScreen *ed = openEditor(f, 1);
        QVERIFY(ed);
        QCOMPARE(ed->exemplarCount(), 3);
        // Editing starts from the copy and sends its id first.
        ed->editExemplar(1);
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibExemplarDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează exemplar"));
        QCOMPARE(f.text(QStringLiteral("bibExCodBare")), QStringLiteral("BIB0001002"));
        QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("bibExStare"))->currentData().toString(), QStringLiteral("imprumutat"));
        QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("bibExGestiune"))->currentText(), QStringLiteral("Fond de bază"));
        // An existing copy keeps its number, so editing it must not ask for the next free one.
        QCOMPARE(count(f, QStringLiteral("biblio_next_inventar")), 0);
        f.type(QStringLiteral("bibExDocument"), QStringLiteral("NIR 13/2023"));
        f.click(QStringLiteral("bibExSalveaza"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_exemplar_save"), 1));
        QVERIFY(TestWait::until([&] { return !shown(d); }));
        const fake::Request *r = f.server().last(QStringLiteral("biblio_exemplar_save"));
        QCOMPARE(r->bodyKeys().first(), QStringLiteral("id_exemplar"));
        // The argument of editExemplar is the position in the list, from 0, while the body carries
        // the copy's own id: position 1 is copy 102 here.
        QCOMPARE(r->bodyText("id_exemplar"), QStringLiteral("102"));
        QCOMPARE(r->bodyText("id_gestiune"), QStringLiteral("1"));

        // Duplicating: a new number, no barcode, available, the rest kept.
        QVERIFY(waitCount(f, QStringLiteral("biblio_titlu_get"), 2));
        QVERIFY(TestWait::settled(f));
        ed->duplicateExemplar(1);
        d = f.waitForDialog(QStringLiteral("bibExemplarDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Duplică exemplar (inventar nou)"));
        QCOMPARE(f.text(QStringLiteral("bibExInventar")), QStringLiteral("1014"));
        QCOMPARE(f.text(QStringLiteral("bibExCodBare")), QString());
        // The source copy is on loan, but the new one is not, so its state is reset. Carrying it
        // over would show a loan that does not exist.
        QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("bibExStare"))->currentData().toString(), QStringLiteral("disponibil"));
        QCOMPARE(f.text(QStringLiteral("bibExDocument")), QStringLiteral("NIR 13/2023"));
        QCOMPARE(f.text(QStringLiteral("bibExPret")), QStringLiteral("25.50"));
        f.click(QStringLiteral("bibExSalveaza"));
        QVERIFY(TestWait::until([&] { return ed->exemplarCount() == 4; }));
        // Without the copy's id the server adds a new one. If the source's id were still in the
        // body, the save would overwrite the original.
        QVERIFY(!f.server().last(QStringLiteral("biblio_exemplar_save"))->bodyKeys().contains(u"id_exemplar"_qs));

        // Deleting asks first; "Nu" sends nothing.
        ed->deleteExemplar(0);
        QPointer<QWidget> q = f.waitForDialog(QStringLiteral("bibExDelDialog"));
        QVERIFY(q);
        QCOMPARE(q->findChild<QLabel *>(QStringLiteral("bibExDelText"))->text(), QStringLiteral("Inventar 1001"));
        f.click(QStringLiteral("bibExDelNu"));
        // Gives a wrongly sent deletion time to arrive before the count is read.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(count(f, QStringLiteral("biblio_exemplar_del")), 0);
        ed->deleteExemplar(0);
        QVERIFY(f.waitForDialog(QStringLiteral("bibExDelDialog")));
        f.click(QStringLiteral("bibExDelDa"));
        QVERIFY(waitCount(f, QStringLiteral("biblio_exemplar_del"), 1));
        QCOMPARE(f.server().last(QStringLiteral("biblio_exemplar_del"))->bodyText("id_exemplar"), QStringLiteral("101"));
        // Four copies after the duplicate, three after the deletion: the list shown follows the
        // server without the page being opened again.
        QVERIFY(TestWait::until([&] { return ed->exemplarCount() == 3; }));
    }

    // The other tests call the editor's methods directly. This one goes through the list itself,
    // with real mouse and key events, to show that the painted buttons and the keys reach the same
    // actions.
    void theCardsButtonsAndKeys()
    {
        GuiFixture f;
        BiblioTitluEditorScreen *ed = openEditor(f, 1);
        QVERIFY(ed);
        auto *list = f.find<QListView>(QStringLiteral("bibExList"));
        QVERIFY(list);
        // The buttons are painted by the delegate and are not widgets, so the click position is
        // worked out with the delegate's own function. It needs the card's rectangle, which is the
        // row less 3px above and below.
        const QRect row = list->visualRect(list->model()->index(2, 0)).adjusted(0, 3, 0, -3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, BiblioExemplarDelegate::buttonRect(row, 2).center());
        QPointer<QWidget> q = f.waitForDialog(QStringLiteral("bibExDelDialog"));
        QVERIFY(q);
        QCOMPARE(q->findChild<QLabel *>(QStringLiteral("bibExDelText"))->text(), QStringLiteral("Inventar 1003"));
        // As on a desktop, the dialog is the active window while it is open.
        QApplication::setActiveWindow(q);
        // Keys go to the focused child if there is one, else to the dialog itself.
        QTest::keyClick(q->focusWidget() ? q->focusWidget() : q.data(), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return !shown(q); }));
        // Esc must end at the dialog: if it went on to the page, the router would have left the
        // editor.
        QCOMPARE(f.router().currentScreen(), ed);
        // Enter on a card edits it; Esc leaves the copy editor unsaved.
        list->setFocus();
        // Return acts on the current index, so the first card is made current after the list has
        // the focus.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QPointer<QWidget> d = f.waitForDialog(QStringLiteral("bibExemplarDialog"));
        QVERIFY(d);
        QCOMPARE(f.text(QStringLiteral("bibExInventar")), QStringLiteral("1001"));
        QApplication::setActiveWindow(d);
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d.data(), Qt::Key_Escape);
        QCOMPARE(f.router().currentScreen(), ed);
        QVERIFY(TestWait::until([&] { return !shown(d); }));
        QCOMPARE(count(f, QStringLiteral("biblio_exemplar_save")), 0);
    }
};

// Supplies main() and the QApplication that the widgets need. The moc file that follows holds the
// meta-object code for the test class declared in this source file.
QTEST_MAIN(TestBiblioTitlu)
#include "test_biblio_titlu.moc"
