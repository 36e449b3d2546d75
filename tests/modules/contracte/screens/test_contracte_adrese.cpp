// The outgoing letters against the sample platform, as the `contracte`
// subscriber: the list (order, chips, search, delete of a draft, the
// duplicate dialog and the module copy on the wire), the preview (one
// signer, saved content with its signer's entry, the status kept, PDF and
// Word on the Desktop, read back). VELATRO_SHOTS_DIR saves pictures.
#include "core/async.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "docx_reader.h"
#include "fake_tools.h"
#include "contracte_screens_support.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/adrese_screens.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/documente_lista_screen.h"
#include "test_env.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/date_field.h"
#include "modules/contracte/screens/atasamente_tab.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/type_ahead_picker.h"
#include "ui/widgets/growing_text_edit.h"
#include "wait_macros.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace Contracte;
using namespace ContracteScreensTest;

namespace {
// Drives the outgoing-letter screens through a real window against a fake server, then checks both
// what the user sees and what went out in the requests. The helpers above the class open a list,
// details or preview screen and return it only once it has finished loading, or null when it does
// not come. Each test builds its own fixture, logs in, acts by clicks and keys, and then reads the
// message bar and the server's request log. Scripted replies stand in for a refusal and hold until
// the script is cleared. Answers to questions and choices are queued before the click that asks
// for them.
const QString kAdrese = QStringLiteral("/contracte_admin/api/adrese.php");

// Built anew for each call on the ContracteAdminService held by the fixture's context, which is
// dereferenced unchecked here, so the tests call it after openAs.
AdreseService svc(GuiFixture &f) { return AdreseService(*f.ctx().find<ContracteAdminService>()); }

DocumenteListScreen *openList(GuiFixture &f)
{
    return openDocumentList(f, Navigation::adrese, QStringLiteral("adreseListScreen"));
}

// The card of the letter numbered `numar`, as now shown.
QWidget *cardOf(GuiFixture &f, DocumenteListScreen *s, const QString &numar)
{
    return documentCard(f, s, QStringLiteral("adreseCard_"), numar);
}

// Asks the server for the whole list again and picks the letter by id, so the result is what is
// stored now and not what a screen still shows. An unknown id gives an empty optional, which
// callers test before use.
std::optional<Adresa> stored(GuiFixture &f, qint64 id)
{
    const Listing<Adresa> l = Async::waitFor(svc(f).getAdrese());
    for (const Adresa &a : l.items)
        if (a.id == id)
            return a;
    return std::nullopt;
}

// Opens the preview without passing through the details: the letter comes from stored, its modules
// from a second request, and both travel in the route's arguments. Null means either that the
// letter does not exist or that the screen did not finish loading in time.
AdresaPreviewScreen *openPreview(GuiFixture &f, qint64 id)
{
    const std::optional<Adresa> a = stored(f, id);
    if (!a)
        return nullptr;
    const json::object got = Async::waitFor(svc(f).getAdresaModule(id));
    // The last argument stays empty, so the page gets no client: for letter 3 the recipient row is
    // then just "Destinatar:" and a line break. The details test opens the same letter by its
    // button and finds the client's name there.
    PrevizualizareAdresaArgs args{*a, {}, std::nullopt};
    for (const json::value &v : got.at("data").as_array())
        args.module << v.as_object();
    f.router().pushScreen(QStringLiteral("/contracte"), keyAdresaPrevizualizare,
                          {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}});
    AdresaPreviewScreen *p = nullptr;
    // The cast is repeated at each try because another screen may still be the current one; p
    // stays null until the preview is on top, and only then is its loading state read.
    const bool came = TestWait::until([&] {
        p = qobject_cast<AdresaPreviewScreen *>(f.router().currentScreen());
        return p && !p->loading();
    });
    return came ? p : nullptr;
}

// Clicks the letter's card and waits for the details and for their module list. Without the second
// wait a test could read titles or attach a module while the list is still filling.
AdresaDetailScreen *openDetail(GuiFixture &f, DocumenteListScreen *s, const QString &numar)
{
    GuiFixture::click(cardOf(f, s, numar));
    AdresaDetailScreen *d = nullptr;
    const bool came = TestWait::until([&] {
        d = qobject_cast<AdresaDetailScreen *>(f.router().currentScreen());
        return d && !d->module()->seIncarca();
    });
    return came ? d : nullptr;
}

// "modul_id:ordine" of the last set_module list.
QString lastSet(GuiFixture &f)
{
    // Turns the request body into one short string, such as "1:0 2:1 4:2" for modules 1, 2 and 4
    // in places 0, 1 and 2. It is empty when no set_module was sent at all.
    QStringList out;
    const fake::Request *r = f.server().last(QStringLiteral("set_module"));
    if (!r)
        return QString();
    for (const json::value &v : r->bodyValue("module")->as_array())
        out << QStringLiteral("%1:%2").arg(jr::text(v.as_object(), "modul_id"), jr::text(v.as_object(), "ordine"));
    return out.join(u' ');
}

// Reads the titles from the open screen's own list, in shown order, while lastSet reads what was
// sent; the tests compare both to see that they agree.
QStringList titles(AdresaDetailScreen *d)
{
    QStringList out;
    for (const json::object &o : d->module()->atasate().items())
        out << jr::text(o, "titlu");
    return out;
}

MessageBar *bar(QWidget *p, const QString &name) { return p->findChild<MessageBar *>(name); }

} // namespace

// The slots count on the sample letters being in their first state in each fixture: duplicate
// copies 12/2026 although deleteDraft has removed it before.
class TestContracteAdrese : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test function and each data row, also when a check has failed and left the
    // test early. Without it the day fixed by duplicate or form would carry over into the tests
    // that follow.
    void cleanup() { Clock::setForTests({}); }

    // Later dates first, equal dates by number, undated last; the chips,
    // the search, and the delete button of drafts only.
    void list()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        f.window().resize(1366, 768);
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        QCOMPARE(numbers(s), (QStringList{"13/2026", "12/2026", "7/2026", "A-9"}));
        QWidget *sent = cardOf(f, s, QStringLiteral("13/2026"));
        QVERIFY(sent);
        QCOMPARE(sent->findChild<QLabel *>(QStringLiteral("cardLinie1"))->text(), QStringLiteral("13/2026 • 02/03/2026"));
        QCOMPARE(sent->findChild<QLabel *>(QStringLiteral("cardLinie2"))->text(), QStringLiteral("SC Transport Elevi SRL"));
        QCOMPARE(sent->findChild<QLabel *>(QStringLiteral("cardStatus"))->text(), QStringLiteral("Trimisă"));
        QVERIFY(!sent->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QWidget *draft = cardOf(f, s, QStringLiteral("A-9"));
        QVERIFY(draft->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        // A-9 has no date, which is why it closes the list and why nothing follows the bullet on
        // its first line.
        QCOMPARE(draft->findChild<QLabel *>(QStringLiteral("cardLinie1"))->text(), QStringLiteral("A-9 • "));
        f.shot(QStringLiteral("adrese_lista_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("adrese_lista_800"));

        QVERIFY(f.click(QStringLiteral("adreseFiltru_arhivata")));
        WAIT_COMPARE(numbers(s), QStringList{"7/2026"});
        // Back to all four letters before searching; otherwise the search would start from the
        // archived one alone and could not find 13/2026.
        WAIT_VERIFY(f.click(QStringLiteral("adreseFiltru_toate")));
        WAIT_COMPARE(numbers(s).size(), 4);
        // Spaces around the words and letter case do not count: " TRANSPORT " still finds the card
        // that reads "SC Transport Elevi SRL".
        QVERIFY(f.type(QStringLiteral("adreseCautare"), QStringLiteral(" TRANSPORT ")));
        QCOMPARE(numbers(s), QStringList{"13/2026"});
        QVERIFY(f.type(QStringLiteral("adreseCautare"), QStringLiteral("nimic")));
        // With no match the list shows a label of its own in place of the cards.
        QVERIFY(f.find<QLabel>(QStringLiteral("adreseGol"))->isVisible());
        QCOMPARE(f.text(QStringLiteral("adreseGol")), QStringLiteral("Nicio adresă"));
    }

    // The question names the letter; "Nu" sends nothing, "Da, șterge"
    // sends the id and reloads; a refusal keeps the list.
    void deleteDraft()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        // The answer has to be waiting before the click, because the question is asked while the
        // click is being handled.
        Dialogs::setNextConfirm(false);
        QWidget *card = cardOf(f, s, QStringLiteral("12/2026"));
        GuiFixture::click(card->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QCOMPARE(f.server().count(QStringLiteral("delete")), 0);

        // This reply takes the place of the platform's own answer to the delete action, so nothing
        // is removed from the sample data and four letters must remain.
        f.server().on(kAdrese, QStringLiteral("delete"), fake::Reply::json(R"({"success":false,"message":"Adresa e folosită."})"));
        Dialogs::setNextConfirm(true);
        // The card is looked up again before each click rather than kept from the round before, so
        // the test does not depend on old cards outliving a change of the list.
        GuiFixture::click(cardOf(f, s, QStringLiteral("12/2026"))->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        WAIT_COMPARE(s->bar()->text(), QStringLiteral("Adresa e folosită."));
        QCOMPARE(s->bar()->level(), MessageBar::Level::Error);
        QCOMPARE(numbers(s).size(), 4);

        // With the script gone the platform itself answers and really removes the letter, so the
        // reloaded list can show three. Left in place, the script would refuse this delete as
        // well.
        f.server().clearScript();
        Dialogs::setNextConfirm(true);
        GuiFixture::click(cardOf(f, s, QStringLiteral("12/2026"))->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        WAIT_COMPARE(s->bar()->text(), QStringLiteral("Adresă ștearsă"));
        // The letter numbered 12/2026 has id 1; the request carries the id, not the number.
        QCOMPARE(f.server().last(QStringLiteral("delete"))->bodyText("id"), QStringLiteral("1"));
        WAIT_COMPARE(numbers(s), (QStringList{"13/2026", "7/2026", "A-9"}));
    }

    // The dialog proposes the next number and today; the copy is a draft
    // without signature; the source's modules follow it in their order only
    // when there are any; a refused module copy is a warning.
    void duplicate_data()
    {
        QTest::addColumn<QString>("numar");
        QTest::addColumn<bool>("refuseModules");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("modules"); // set_module's list, "" when none is sent
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message");
        // The proposal keeps the part before the slash and raises the year by one: 12/2026 becomes
        // 12/2027, with the clock standing in 2026. The modules must reach the copy as ids with
        // places counted from 0.
        QTest::newRow("with modules") << "12/2026" << false << "12/2027"
                                      << R"([{"modul_id":1,"ordine":0},{"modul_id":2,"ordine":1}])"
                                      << int(MessageBar::Level::Success) << "Adresă duplicată";
        QTest::newRow("without modules") << "7/2026" << false << "7/2027"
                                         << "" << int(MessageBar::Level::Success) << "Adresă duplicată";
        // The module list is the same as in the first row because the request does go out and only
        // its answer is a refusal. The expected text puts the server's reason between the screen's
        // own words.
        QTest::newRow("modules refused") << "12/2026" << true << "12/2027"
                                         << R"([{"modul_id":1,"ordine":0},{"modul_id":2,"ordine":1}])"
                                         << int(MessageBar::Level::Warning)
                                         << "Adresă duplicată, dar fără module: Modulele nu pot fi modificate acum. Atașați-le din detaliile adresei.";
    }
    void duplicate()
    {
        QFETCH(QString, numar);
        QFETCH(bool, refuseModules);
        QFETCH(QString, proposed);
        QFETCH(QString, modules);
        QFETCH(int, level);
        QFETCH(QString, message);
        // Fixes today as 4 May 2026, so that the date shown in the dialog (04/05/2026) and the one
        // sent (2026-05-04) can be compared with constants.
        Clock::setForTests({QDateTime(QDate(2026, 5, 4), QTime(10, 0)), std::nullopt});
        GuiFixture f;
        QVERIFY(openAs(f));
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        // The refusal is switched on inside the fake platform and touches set_module only, so the
        // add before it still succeeds. That is the half-done case the warning is about.
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = refuseModules;
        // Cancelling sends nothing.
        GuiFixture::click(cardOf(f, s, numar)->findChild<QToolButton *>(QStringLiteral("cardDuplica")));
        QVERIFY(f.waitForDialog(QStringLiteral("duplicareDocumentDialog")));
        QVERIFY(f.click(QStringLiteral("duplicareAnuleaza")));
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);

        GuiFixture::click(cardOf(f, s, numar)->findChild<QToolButton *>(QStringLiteral("cardDuplica")));
        QWidget *d = f.waitForDialog(QStringLiteral("duplicareDocumentDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Duplică adresă"));
        QCOMPARE(f.text(QStringLiteral("duplicareNumar")), proposed);
        QCOMPARE(f.find<DateField>(QStringLiteral("duplicareData"))->displayText(), QStringLiteral("04/05/2026"));
        f.shot(QStringLiteral("adrese_duplicare"), d);
        // Empties the log, so that what last finds below was sent by this confirmation. The check
        // that no set_module went out would mean little with older requests still in it.
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("duplicareConfirma")));
        // The message depends on how the module copy ended, so once it shows, the add, get_module
        // and set_module requests are already in the log and need no waits of their own.
        WAIT_COMPARE(s->bar()->text(), message);
        QCOMPARE(int(s->bar()->level()), level);
        const fake::Request *add = f.server().last(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->path, kAdrese);
        QCOMPARE(add->bodyText("numar_adresa"), proposed);
        QCOMPARE(add->bodyText("data_adresa"), QStringLiteral("2026-05-04"));
        QCOMPARE(add->bodyText("status"), QStringLiteral("draft"));
        QCOMPARE(add->bodyText("aplica_semnatura"), QStringLiteral("0"));
        // A copy is a new letter, so the source's id must not travel with the fields taken from
        // it.
        QVERIFY(!add->bodyValue("id"));
        QVERIFY(f.server().last(QStringLiteral("get_module")));
        const fake::Request *set = f.server().last(QStringLiteral("set_module"));
        // The source's modules are asked for in each case, but a source without modules must not
        // lead to a set_module with an empty list.
        if (modules.isEmpty()) {
            QVERIFY(!set);
        } else {
            QVERIFY(set);
            // Compared as serialized text, so the order of the keys, the number types and the
            // absence of further fields are checked along with the values.
            QCOMPARE(QString::fromUtf8(jr::serialize(*set->bodyValue("module"))), modules);
            QVERIFY(set->bodyValue("adresa_id")->is_number());
        }
        // The list reloads in the refused case too, since the letter itself was added.
        WAIT_VERIFY(numbers(s).contains(proposed));
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = false;
    }

    // One signer: the recipient row from the client, edit mode from the
    // modules; the save sends the signer's entry and updates the letter with
    // its status kept; the reopening reads it back; PDF and Word on the Desktop.
    void preview()
    {
        // Declared before the fixture and therefore destroyed after it, so the fake tools are in
        // place for as long as the fixture and its screens exist.
        fake::Tools tools;
        GuiFixture f;
        QVERIFY(openAs(f));
        f.window().resize(1366, 768);
        AdresaPreviewScreen *p = openPreview(f, 3);
        QVERIFY(p);
        QCOMPARE(f.server().last(QStringLiteral("get_content"))->queryValue(QStringLiteral("adresa_id")), QStringLiteral("3"));
        // Nothing has been saved for letter 3 yet, so the page starts in edit mode from the
        // modules. After the save below the same letter opens for reading.
        QVERIFY(p->editing());
        QCOMPARE(f.text(QStringLiteral("previewDestinatar")), QStringLiteral("Destinatar:\n"));
        QCOMPARE(f.text(QStringLiteral("previewNumar")), QStringLiteral("Nr. 13/2026"));
        // The page writes the date with dots, while the list card of the same letter has slashes,
        // 02/03/2026.
        QCOMPARE(f.text(QStringLiteral("previewData")), QStringLiteral("din 02.03.2026"));
        QCOMPARE(f.text(QStringLiteral("previewTitlu")), QStringLiteral("Program transport elevi"));
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_semnatar"))->placeholderText(),
                 QStringLiteral("Nume semnatar"));
        QCOMPARE(p->findChild<QWidget *>(QStringLiteral("previewSemnatarBloc"))->width(), 260);
        f.shot(QStringLiteral("adresa_preview_edit_1366"), p);
        f.window().resize(800, 600);
        f.shot(QStringLiteral("adresa_preview_edit_800"), p);

        auto *semnatar = p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_semnatar"));
        semnatar->setFocus();
        QTest::keyClicks(semnatar, QStringLiteral("Ion Pop"));
        QVERIFY(f.click(QStringLiteral("previewSave")));
        // By the time this message shows, both save_content and update have been sent, so the two
        // are read from the log without waiting.
        WAIT_COMPARE(bar(p, QStringLiteral("previewMesaj"))->text(), QStringLiteral("Conținut salvat"));
        QVERIFY(!p->editing());
        const fake::Request *save = f.server().last(QStringLiteral("save_content"));
        QCOMPARE(save->path, kAdrese);
        QCOMPARE(save->bodyText("adresa_id"), QStringLiteral("3"));
        const json::array sent = save->bodyValue("continut")->as_array();
        // Two entries: the letter's content first, then the signer's entry, which is told apart by
        // its _semnatari mark.
        QCOMPARE(sent.size(), 2u);
        // Only the name was typed; the function and the two flags come along unasked. The flags
        // are JSON booleans here, while the update below carries the signature flag as 1.
        QCOMPARE(jr::serialize(sent[1]),
                 QByteArray(R"({"_semnatari":true,"semnatar":"Ion Pop","functie":"Director,","aplica_semnatura":true,"aplica_stampila":true})"));
        const fake::Request *upd = f.server().last(QStringLiteral("update"));
        QCOMPARE(upd->path, kAdrese);
        // The letter was already sent, and saving its content must not turn it back into a draft.
        QCOMPARE(upd->bodyText("status"), QStringLiteral("trimisa"));
        QCOMPARE(upd->bodyText("aplica_semnatura"), QStringLiteral("1"));

        // The file name comes from the letter's number with the slash replaced, since a slash
        // would be read as a folder: 13/2026 gives Adresa_13_2026.
        const QString pdfPath = QDir::homePath() + QStringLiteral("/Desktop/Adresa_13_2026.pdf");
        // Removes a file left by an earlier run, so the PDF read below can only be one written by
        // this click.
        QFile::remove(pdfPath);
        QVERIFY(f.click(QStringLiteral("previewPdf")));
        WAIT_COMPARE(bar(p, QStringLiteral("previewMesaj"))->text(), QStringLiteral("PDF deschis — folosiți Ctrl+P pentru print"));
        PdfReader r(readAll(pdfPath));
        QVERIFY(r.ok());
        QVERIFY(r.all().contains(QStringLiteral("Nr. 13/2026")));
        QVERIFY(r.all().contains(QStringLiteral("din 02.03.2026")));
        QVERIFY(r.all().contains(QStringLiteral("Ion Pop")));
        QVERIFY(r.all().contains(QStringLiteral("Pagina 1 din 1")));
        QVERIFY(f.click(QStringLiteral("previewWord")));
        WAIT_COMPARE(bar(p, QStringLiteral("previewMesaj"))->text(), QStringLiteral("Word salvat pe Desktop: Adresa_13_2026.docx"));
        // A Word file is a zip package whose body text is in word/document.xml. The checks search
        // the raw XML, so each phrase must stand there in one piece and not be split by tags.
        const QString xml = DocxReader::partText(readAll(QDir::homePath() + QStringLiteral("/Desktop/Adresa_13_2026.docx")),
                                                 QStringLiteral("word/document.xml"));
        QVERIFY(xml.contains(QStringLiteral("Program transport elevi")));
        QVERIFY(xml.contains(QStringLiteral("Ion Pop")));
        // The sender's letterhead from "Date unitate", above the recipient.
        const qsizetype antet = xml.indexOf(QStringLiteral("LICEUL TEORETIC „VASILE ALECSANDRI” BACĂU"));
        // indexOf gives -1 for a missing text, and -1 would also pass the comparison of positions
        // below, so the letterhead must first be known to exist.
        QVERIFY(antet >= 0);
        QVERIFY(xml.contains(QStringLiteral("Str. Mihai Eminescu nr. 1, Bacău")));
        QVERIFY(xml.contains(QStringLiteral("CIF: 4353000")));
        QVERIFY(antet < xml.indexOf(QStringLiteral("Destinatar:")));
        QVERIFY(DocxReader::xmlError(xml).isEmpty());

        f.router().pop();
        // A new screen is opened and the letter read again, so what it shows comes from the saved
        // content and not from the fields of the screen just closed.
        p = openPreview(f, 3);
        QVERIFY(p);
        QVERIFY(!p->editing());
        QCOMPARE(p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_semnatar"))->text(), QStringLiteral("Ion Pop"));
        QVERIFY(p->findChild<QLineEdit *>(QStringLiteral("previewSemnatar_semnatar"))->isReadOnly());
        f.shot(QStringLiteral("adresa_preview_read_800"), p);
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("adresa_preview_read_1366"), p);
    }

    // The details' rows; the modules tab: attach, move (then attach sends the
    // new order numbered from 0), remove; the preview loads the clients only
    // for a letter with a client; without modules it says so in orange.
    void details()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        f.window().resize(1366, 768);
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        AdresaDetailScreen *d = openDetail(f, s, QStringLiteral("7/2026"));
        QVERIFY(d);
        QCOMPARE(f.text(QStringLiteral("detaliu_Număr adresă")), QStringLiteral("7/2026"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Destinatar")), QStringLiteral("ISJ Bacău"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Status")), QStringLiteral("Arhivată"));
        // For this letter the row is missing altogether, not shown with an empty value.
        QVERIFY(!f.find(QStringLiteral("detaliu_Detalii destinatar")));
        f.shot(QStringLiteral("adresa_detalii_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("adresa_detalii_800"));
        f.window().resize(1366, 768);
        d->tabs()->setCurrentIndex(1);
        QVERIFY(f.find(QStringLiteral("adresaModuleGol")));
        // With no module attached the click is answered at once by the warning and the details
        // stay open, so the bar is read without waiting.
        QVERIFY(f.click(QStringLiteral("adresaVizionare")));
        QCOMPARE(d->bar()->text(), QStringLiteral("Adăugați module pentru a previzualiza adresa"));
        QCOMPARE(d->bar()->level(), MessageBar::Level::Warning);

        // Choice 0 is the first module still on offer. Attached ones drop out of the offer, so the
        // same choice takes modules 1, 2 and 4 in turn; the wait at the end of each round lets the
        // offer shrink before the next.
        for (int round = 0; round < 3; ++round) {
            Dialogs::setNextChoice(0);
            QVERIFY(f.click(QStringLiteral("adresaAdaugaModul")));
            WAIT_COMPARE(titles(d).size(), round + 1);
        }
        // Each attach sends the whole list, not just the new module. Id 4 in place 2 shows that
        // the place is counted and not taken from the id.
        QCOMPARE(lastSet(f), QStringLiteral("1:0 2:1 4:2"));
        QCOMPARE(f.text(QStringLiteral("adresaNumarModule")), QStringLiteral("3 module"));
        f.shot(QStringLiteral("adresa_module_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("adresa_module_800"));
        // No choice is queued this time: with nothing left to attach, the click must end in the
        // message and not in a question.
        QVERIFY(f.click(QStringLiteral("adresaAdaugaModul")));
        QCOMPARE(d->bar()->text(), QStringLiteral("Toate modulele sunt deja atașate"));

        // The first card dragged below the last.
        AtasamenteView *view = d->module()->lista();
        // mimeData returns a new object that belongs to the caller, hence the unique_ptr; the drop
        // only borrows it.
        std::unique_ptr<QMimeData> mime(view->model()->mimeData({view->model()->index(0, 0)}));
        // Row 2 is the last of the three cards. The drop point lies just above its lower edge, so
        // the dragged card lands after it and not before it.
        const QRect last = view->visualRect(view->model()->index(2, 0));
        QVERIFY(view->dropAt(mime.get(), QPoint(last.center().x(), last.bottom() - 2)));
        // Module 1 moves from the front to the end, so 1, 2, 4 becomes 2, 4, 1, and the places are
        // counted again from 0.
        WAIT_COMPARE(lastSet(f), QStringLiteral("2:0 4:1 1:2"));
        QCOMPARE(titles(d), (QStringList{"Încheiere", "Anexe", "Introducere"}));
        // Removing the middle one from the keyboard, without a question.
        view->setCurrentIndex(view->model()->index(1, 0));
        // Row 1 now holds "Anexe", module 4. After its removal module 1 moves up from place 2 to
        // place 1, so no gap is left in the numbering.
        QTest::keyClick(view, Qt::Key_Delete);
        WAIT_COMPARE(titles(d), (QStringList{"Încheiere", "Introducere"}));
        QCOMPARE(lastSet(f), QStringLiteral("2:0 1:1"));
        // An attach after the move numbers the list anew in its shown order.
        Dialogs::setNextChoice(0);
        QVERIFY(f.click(QStringLiteral("adresaAdaugaModul")));
        // Module 4 is the only one free again, so choice 0 takes it, and it goes to the end rather
        // than back to its old place.
        WAIT_COMPARE(lastSet(f), QStringLiteral("2:0 1:1 4:2"));
        WAIT_COMPARE(titles(d), (QStringList{"Încheiere", "Introducere", "Anexe"}));

        // No client on this letter: the preview opens without the clients.
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("adresaVizionare")));
        WAIT_VERIFY(qobject_cast<AdresaPreviewScreen *>(f.router().currentScreen()));
        // The log was emptied just before the click, so a count of 0 means that opening this
        // preview asked for no list, the clients' included.
        QCOMPARE(f.server().count(QStringLiteral("list")), 0);
        // Two screens lie above the list by now, the preview and the details; one pop for each
        // brings the list back.
        f.router().pop();
        f.router().pop();

        // A letter with a client: the clients are loaded and the page names it.
        WAIT_VERIFY(!s->seIncarca());
        d = openDetail(f, s, QStringLiteral("13/2026"));
        QVERIFY(d);
        QCOMPARE(f.text(QStringLiteral("detaliu_Destinatar")), QStringLiteral("SC Transport Elevi SRL"));
        QVERIFY(f.click(QStringLiteral("adresaVizionare")));
        AdresaPreviewScreen *p = nullptr;
        // The assignment is part of the condition, so p is looked up again at each try and is set
        // when the wait ends. The form tests wait in the same way.
        WAIT_VERIFY((p = qobject_cast<AdresaPreviewScreen *>(f.router().currentScreen())) && !p->loading());
        // The log also has list requests for other data, so the path tells that the latest one was
        // for the clients.
        QVERIFY(f.server().last(QStringLiteral("list"))->path.endsWith(QStringLiteral("clienti.php")));
        QCOMPARE(f.text(QStringLiteral("previewDestinatar")), QStringLiteral("Destinatar:\nSC Transport Elevi SRL"));
    }

    // A new letter: blanks fill nothing; a chosen client fills an empty
    // recipient; the save's map; the list reloads. An edit keeps the stored
    // signature flag and closes the details too; a refusal keeps the form.
    void form()
    {
        Clock::setForTests({QDateTime(QDate(2026, 5, 4), QTime(10, 0)), std::nullopt});
        GuiFixture f;
        QVERIFY(openAs(f));
        f.window().resize(1366, 768);
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        QVERIFY(f.click(QStringLiteral("adreseAdauga")));
        AdresaFormScreen *form = nullptr;
        WAIT_VERIFY((form = qobject_cast<AdresaFormScreen *>(f.router().currentScreen())) && !form->seIncarca());
        // A new letter starts with today's date, written here with dots, while the duplicate
        // dialog writes the same day with slashes.
        QCOMPARE(f.find<DateField>(QStringLiteral("adresaData"))->displayText(), QStringLiteral("04.05.2026"));
        // Three spaces count as an empty number. The subject was not touched, so both fields must
        // show their error at once and nothing may be sent.
        QVERIFY(f.type(QStringLiteral("adresaNumar"), QStringLiteral("   ")));
        QVERIFY(f.click(QStringLiteral("adresaSalveaza")));
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);
        QVERIFY(f.find(QStringLiteral("adresaNumarEroare")) && f.find(QStringLiteral("adresaSubiectEroare")));
        QCOMPARE(f.text(QStringLiteral("adresaNumarEroare")), QStringLiteral("Obligatoriu"));
        // The spaces around the number are cut before sending; the request below has "20/2026".
        QVERIFY(f.type(QStringLiteral("adresaNumar"), QStringLiteral(" 20/2026 ")));
        QVERIFY(f.type(QStringLiteral("adresaSubiect"), QStringLiteral("Invitație")));
        auto *client = f.find<TypeAheadPicker>(QStringLiteral("adresaClient"));
        // The name is typed key by key, as the picker looks for suggestions while one types;
        // "matei" in small letters finds "Matei Dan".
        client->field()->setFocus();
        QTest::keyClicks(client->field(), QStringLiteral("matei"));
        WAIT_COMPARE(client->suggestions().size(), 1);
        client->choose(0);
        // The recipient was still empty, so the chosen client's name goes into it.
        QCOMPARE(f.text(QStringLiteral("adresaDestinatar")), QStringLiteral("Matei Dan"));
        f.shot(QStringLiteral("adresa_formular_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("adresa_formular_800"));
        // Taken before the save, so that the comparison further down can be met only by a list
        // request sent after it.
        const int lists = f.server().count(QStringLiteral("list"));
        QVERIFY(f.click(QStringLiteral("adresaSalveaza")));
        // Only the pointer is compared, never followed, because a closed form may already have
        // been destroyed.
        WAIT_VERIFY(f.router().currentScreen() != form);
        const fake::Request *add = f.server().last(QStringLiteral("add"));
        // The whole body is compared: the client's id as a number, an unset category as null,
        // empty remarks as an empty string, a draft without signature, and no id because the
        // letter is new.
        QCOMPARE(QString::fromUtf8(jr::serialize(*add->json)),
                 QStringLiteral(R"({"client_id":22,"categorie_id":null,"numar_adresa":"20/2026","subiect":"Invitație",)"
                                R"("data_adresa":"2026-05-04","destinatar":"Matei Dan","status":"draft","observatii":"","aplica_semnatura":0})"));
        WAIT_VERIFY(f.server().count(QStringLiteral("list")) > lists);

        // An edit from the details: a refusal keeps what was typed.
        WAIT_VERIFY(!s->seIncarca());
        AdresaDetailScreen *d = openDetail(f, s, QStringLiteral("13/2026"));
        QVERIFY(d);
        QVERIFY(f.click(QStringLiteral("adresaEditeaza")));
        WAIT_VERIFY((form = qobject_cast<AdresaFormScreen *>(f.router().currentScreen())) && !form->seIncarca());
        QCOMPARE(f.text(QStringLiteral("adresaNumar")), QStringLiteral("13/2026"));
        QVERIFY(f.find(QStringLiteral("adresaFormSalveazaBara")));
        QVERIFY(f.type(QStringLiteral("adresaSubiect"), QStringLiteral("Program nou")));
        f.server().on(kAdrese, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"Număr folosit"})"));
        // This second save button in the bar must lead to the same save as adresaSalveaza, which
        // is used for the retry below.
        QVERIFY(f.click(QStringLiteral("adresaFormSalveazaBara")));
        WAIT_COMPARE(form->bar()->text(), QStringLiteral("Număr folosit"));
        QCOMPARE(f.router().currentScreen(), form);
        QCOMPARE(f.text(QStringLiteral("adresaSubiect")), QStringLiteral("Program nou"));
        f.server().clearScript();
        QVERIFY(f.click(QStringLiteral("adresaSalveaza")));
        WAIT_VERIFY(qobject_cast<DocumenteListScreen *>(f.router().currentScreen())
                    || f.find<DocumenteListScreen>(QStringLiteral("adreseListScreen")));
        // The edit was started from the details, which hold the letter as it was before; they
        // close together with the form.
        WAIT_VERIFY(!qobject_cast<AdresaDetailScreen *>(f.router().currentScreen()));
        const fake::Request *upd = f.server().last(QStringLiteral("update"));
        QCOMPARE(upd->bodyText("subiect"), QStringLiteral("Program nou"));
        // Only the subject was changed. The signature flag, the client and the status must go back
        // as they were stored, since an update that dropped them would alter the letter.
        QCOMPARE(upd->bodyText("aplica_semnatura"), QStringLiteral("1"));
        QCOMPARE(upd->bodyText("client_id"), QStringLiteral("21"));
        QCOMPARE(upd->bodyText("status"), QStringLiteral("trimisa"));
    }

    // The save's outcome from the form itself: a success shows its message
    // and closes with true; a refusal (with or without a reason) keeps the
    // form as typed, and a second save goes out again.
    void formSave_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::newRow("new saved") << false << QByteArray(R"({"success":true,"id":99})") << QStringLiteral("Adresă creată") << true;
        QTest::newRow("edit saved") << true << QByteArray(R"({"success":true})") << QStringLiteral("Adresă actualizată") << true;
        QTest::newRow("new refused") << false << QByteArray(R"({"success":false,"message":"Număr folosit"})")
                                     << QStringLiteral("Număr folosit") << false;
        // A refusal without a message still has to tell the user something, so the bar falls back
        // to "Eroare".
        QTest::newRow("edit refused silently") << true << QByteArray(R"({"success":false})") << QStringLiteral("Eroare") << false;
    }
    void formSave()
    {
        QFETCH(bool, edit);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        GuiFixture f;
        QVERIFY(openAs(f));
        QVariantMap extra;
        if (edit) {
            const std::optional<Adresa> a = stored(f, 5);
            QVERIFY(a);
            extra.insert(QStringLiteral("adresa"), QVariant::fromValue(*a));
        }
        // An optional keeps "not closed yet" apart from "closed with false"; a refused save must
        // leave it empty.
        std::optional<bool> closed;
        QString shown;
        // A QPointer turns null by itself when the form is destroyed, so the closing callback and
        // the checks never follow a dangling pointer.
        QPointer<AdresaFormScreen> form;
        // The bar's text is copied inside the callback, while the form may still exist; after the
        // closing there would be no bar left to read the success message from.
        extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{[&](const QVariant &v) {
                         closed = v.toBool();
                         shown = form ? form->bar()->text() : QString();
                     }}));
        f.router().pushScreen(QStringLiteral("/contracte"), keyAdresaFormular, extra);
        form = qobject_cast<AdresaFormScreen *>(f.router().currentScreen());
        QVERIFY(form);
        WAIT_VERIFY(!form->seIncarca());
        QVERIFY(f.type(QStringLiteral("adresaNumar"), QStringLiteral("77/2026")));
        QVERIFY(f.type(QStringLiteral("adresaSubiect"), QStringLiteral("Cerere de ofertă")));
        // Needed for the edit rows: letter 5 has no date, and the form would refuse to save it
        // before any request went out.
        f.find<DateField>(QStringLiteral("adresaData"))->setDate(QDate(2026, 6, 1));
        const QString action = edit ? QStringLiteral("update") : QStringLiteral("add");
        // Set before the click, so the very first request of this action already gets the row's
        // reply.
        f.server().on(kAdrese, action, fake::Reply::json(reply.constData()));
        QVERIFY(f.click(QStringLiteral("adresaSalveaza")));
        WAIT_COMPARE(f.server().count(action), 1);
        const fake::Request *sent = f.server().last(action);
        QCOMPARE(sent->bodyText("numar_adresa"), QStringLiteral("77/2026"));
        QCOMPARE(sent->bodyText("data_adresa"), QStringLiteral("2026-06-01"));
        if (closes) {
            WAIT_VERIFY(closed.has_value());
            QCOMPARE(*closed, true);
            QCOMPARE(shown, message);
            return;
        }
        WAIT_COMPARE(form->bar()->text(), message);
        QVERIFY(closed == std::nullopt);
        QCOMPARE(f.router().currentScreen(), form.data());
        QCOMPARE(f.text(QStringLiteral("adresaNumar")), QStringLiteral("77/2026"));
        QCOMPARE(f.text(QStringLiteral("adresaSubiect")), QStringLiteral("Cerere de ofertă"));
        // The refusal has to give the button back first, as a click on a disabled button would
        // send nothing and the second request would never come.
        WAIT_VERIFY(f.find<QPushButton>(QStringLiteral("adresaSalveaza"))->isEnabled());
        QVERIFY(f.click(QStringLiteral("adresaSalveaza")));
        WAIT_COMPARE(f.server().count(action), 2);
    }

    // An undated letter opens with no date and cannot be saved until one is picked.
    void formUndated()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        const std::optional<Adresa> a = stored(f, 5);
        QVERIFY(a);
        f.router().pushScreen(QStringLiteral("/contracte"), keyAdresaFormular,
                              {{QStringLiteral("adresa"), QVariant::fromValue(*a)}});
        AdresaFormScreen *form = nullptr;
        WAIT_VERIFY((form = qobject_cast<AdresaFormScreen *>(f.router().currentScreen())) && !form->seIncarca());
        auto *date = f.find<DateField>(QStringLiteral("adresaData"));
        // The missing date must stay missing; filling in today's would quietly date an old letter
        // on its next save.
        QVERIFY(!date->hasDate());
        QVERIFY(f.click(QStringLiteral("adresaSalveaza")));
        QCOMPARE(form->bar()->text(), QStringLiteral("Alegeți data adresei."));
        // The check happens in the form itself: the message is there at once and no update has
        // left.
        QCOMPARE(f.server().count(QStringLiteral("update")), 0);
        date->setDate(QDate(2026, 6, 1));
        QVERIFY(f.click(QStringLiteral("adresaSalveaza")));
        // The log had no update before this click, so the first one to appear is the one with the
        // picked date.
        WAIT_VERIFY(f.server().last(QStringLiteral("update")));
        QCOMPARE(f.server().last(QStringLiteral("update"))->bodyText("data_adresa"), QStringLiteral("2026-06-01"));
    }

    // From the keyboard: Ctrl+D on a card opens the duplicate dialog (Escape
    // sends nothing), Delete asks before removing a draft, Enter opens it.
    void keyboard()
    {
        GuiFixture f;
        QVERIFY(openAs(f));
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        QWidget *card = cardOf(f, s, QStringLiteral("12/2026"));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_D, Qt::ControlModifier);
        QWidget *d = f.waitForDialog(QStringLiteral("duplicareDocumentDialog"));
        QVERIFY(d);
        // The dialog has the keyboard, as it has on a desktop.
        QApplication::setActiveWindow(d);
        QTest::keyClick(d, Qt::Key_Escape);

        // The dialog must be gone before the card is given the focus again, or the next keys would
        // meet an open dialog.
        WAIT_VERIFY(!f.find(QStringLiteral("duplicareDocumentDialog")));
        Dialogs::setNextConfirm(false);
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Delete);
        // One sum covers both steps: Escape must not have added a copy, and Delete answered with
        // no must not have removed the letter.
        QCOMPARE(f.server().count(QStringLiteral("add")) + f.server().count(QStringLiteral("delete")), 0);
        card->setFocus();
        // The same card can be used to the end because nothing was sent, so the list had no reason
        // to reload and replace it.
        QTest::keyClick(card, Qt::Key_Return);
        WAIT_VERIFY(qobject_cast<AdresaDetailScreen *>(f.router().currentScreen()));
    }
};

// Supplies main with a QApplication and runs the slots. The .moc include after it is needed
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestContracteAdrese)
#include "test_contracte_adrese.moc"
