// The minutes' screens against the sample platform, as the `contracte`
// subscriber: new minutes written by keyboard through the three pickers
// (the contracts offered are the chosen client's), the checks that stop a
// save, the record on the wire; stored minutes edited, keeping what the
// form cannot show, a refusal keeping the form.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/async.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "contracte_screens_support.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "docx_reader.h"
#include "fake_tools.h"
#include "modules/contracte/screens/atasamente_tab.h"
#include "modules/contracte/screens/documente_lista_screen.h"
#include "modules/contracte/screens/proces_verbal_form_screen.h"
#include "modules/contracte/screens/proces_verbal_screens.h"
#include "test_pdf_reader.h"
#include "test_env.h"
#include "modules/contracte/contracte_atasamente.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/type_ahead_picker.h"
#include "wait_macros.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

using namespace Contracte;
using namespace ContracteScreensTest;

namespace {
// Used in both directions: tests compare it with the path of a recorded request, and pass it to
// the fake server to script a reply for this endpoint alone.
const QString kPv = QStringLiteral("/contracte_admin/api/procese_verbale.php");

// Reads the minutes back through the real service, so the result is what the platform holds now
// and not what a screen shows. Gives nullopt when the id isn't in the listing; callers check that
// before using the value as a screen's argument.
std::optional<ProcesVerbal> stored(GuiFixture &f, qint64 id)
{
    auto *admin = f.ctx().find<ContracteAdminService>();
    const Listing<ProcesVerbal> l = Async::waitFor(ProceseVerbaleService(*admin).getProceseVerbale());
    for (const ProcesVerbal &p : l.items)
        if (p.id == id)
            return p;
    return std::nullopt;
}

// With a record the form opens for editing, without one for new minutes. Returns only once the
// form has finished loading, so callers can read its fields at once; null means another screen is
// on top or the loading never ended.
ProcesVerbalFormScreen *openForm(GuiFixture &f, const std::optional<ProcesVerbal> &pv, bool *closedWithTrue = nullptr)
{
    QVariantMap extra;
    if (pv)
        extra.insert(QStringLiteral("pv"), QVariant::fromValue(*pv));
    // The callback keeps the bare pointer and writes to it when the screen closes, so the caller's
    // bool must live until then. It receives the close result turned into a bool: a close without
    // a true value leaves it false.
    if (closedWithTrue)
        extra.insert(Router::keyOnClosed, QVariant::fromValue(ScreenClosed{
                                              [closedWithTrue](const QVariant &v) { *closedWithTrue = v.toBool(); }}));
    f.router().pushScreen(QStringLiteral("/contracte"), keyProcesVerbalFormular, extra);
    auto *form = qobject_cast<ProcesVerbalFormScreen *>(f.router().currentScreen());
    if (!form || !TestWait::until([form] { return !form->seIncarca(); }))
        return nullptr;
    return form;
}

// Types into a picker and takes the first suggestion with Down and Enter.
bool pickByKeyboard(TypeAheadPicker *p, const QString &typed)
{
    // Nothing is cleared first: the typed text joins whatever the field already holds.
    p->field()->setFocus();
    QTest::keyClicks(p->field(), typed);
    // The suggestions appear some time after the typing, and keys sent to a popup still hidden
    // would choose nothing.
    if (!TestWait::until([p] { return p->popup()->isVisible(); }))
        return false;
    // The keys go to the popup itself, not to the field that was typed into.
    QTest::keyClick(p->popup(), Qt::Key_Down);
    QTest::keyClick(p->popup(), Qt::Key_Return);
    // Success means that the picker holds a chosen entry; text left in the field without a choice
    // doesn't count.
    return TestWait::until([p] { return p->chosen().has_value(); });
}

DocumenteListScreen *openList(GuiFixture &f)
{
    return openDocumentList(f, Navigation::proceseVerbale, QStringLiteral("pvListScreen"));
}

// Finds a row by the number shown on it, so callers needn't know the ids.
QWidget *cardOf(GuiFixture &f, DocumenteListScreen *s, const QString &numar)
{
    return documentCard(f, s, QStringLiteral("pvCard_"), numar);
}

// The label is used without a check, so both the card and the named label must exist; tests verify
// the card first.
QString cardText(QWidget *card, const char *name)
{
    return card->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// Flattens the last module list sent into "id:order" pairs, in the order they were sent. The body
// [{402, 0}, {401, 1}] becomes "402:0 401:1"; with no request, or one without a module list, the
// result is "none", which can't be taken for an empty list.
QString lastSet(GuiFixture &f)
{
    const fake::Request *r = f.server().last(QStringLiteral("set_module"));
    if (!r || !r->bodyValue("module"))
        return QStringLiteral("none");
    QStringList out;
    for (const json::value &v : r->bodyValue("module")->as_array())
        out << jr::text(v.as_object().if_contains("modul_id")) + u':' + jr::text(v.as_object().if_contains("ordine"));
    return out.join(u' ');
}

// Titles in the order offered, so a comparison checks the filtering and the order together.
QStringList titles(const TypeAheadPicker *p)
{
    QStringList out;
    for (const TypeAheadPicker::Entry &e : p->suggestions())
        out << e.title;
    return out;
}
} // namespace

// Each test builds its own GuiFixture and starts from the sample data again: list() deletes
// minutes 304, and sharedMends() still finds them.
class TestContractePvScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after every test and every data row, also when a failed check returned early, so a
    // fixed date can't leak into the next one.
    void cleanup() { Clock::setForTests({}); }

    // The list: order, row lines, chips and colours, the search by a
    // contract's number, delete offered only for drafts and done after the
    // question.
    void list()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        // An exact comparison: it fixes the order as well as the content. The January minutes come
        // last.
        QCOMPARE(numbers(s), (QStringList{"PV 4", "PV 3", "PV-2/2026", "PV-1/2026"}));
        QWidget *trimis = nullptr;
        // Waited for because cards are built after the screen opens; the numbers alone can be
        // known earlier.
        WAIT_VERIFY((trimis = cardOf(f, s, QStringLiteral("PV 3"))));
        QCOMPARE(cardText(trimis, "cardLinie1"), QStringLiteral("PV 3 • Matei Dan"));
        // These minutes have no contract, so the line is the date alone; the draft below shows the
        // form with " • Contract 9" added.
        QCOMPARE(cardText(trimis, "cardLinie2"), QStringLiteral("10/03/2026"));
        QCOMPARE(cardText(trimis, "cardStatus"), QStringLiteral("Trimis"));
        QCOMPARE(culoareStare(s->tip(), QStringLiteral("trimis")), AppTheme::primary);
        QCOMPARE(culoareStare(s->tip(), QStringLiteral("arhivat")), AppTheme::grey);
        // The button is absent, not merely disabled, once the minutes have left the draft state.
        QVERIFY(!trimis->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QWidget *draft = cardOf(f, s, QStringLiteral("PV-1/2026"));
        QVERIFY(draft);
        QCOMPARE(cardText(draft, "cardLinie2"), QStringLiteral("31/01/2026 • Contract 9"));
        QCOMPARE(cardText(draft, "cardStatus"), QStringLiteral("Ciornă"));
        QVERIFY(draft->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        // Finalized minutes, as the filter below confirms, so they can't be deleted either.
        QVERIFY(!cardOf(f, s, QStringLiteral("PV-2/2026"))->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        f.shot(QStringLiteral("pv_lista_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("pv_lista_800"));
        QVERIFY(f.click(QStringLiteral("pvFiltru_finalizat")));
        WAIT_COMPARE(numbers(s), QStringList{"PV-2/2026"});
        // The click is tried again until it is accepted, as the list may still be settling after
        // the previous filter.
        WAIT_VERIFY(f.click(QStringLiteral("pvFiltru_toate")));
        // "11" occurs in none of the four numbers listed above, so a match on PV 4 can only come
        // from its contract.
        QVERIFY(f.type(QStringLiteral("pvCautare"), QStringLiteral("11")));
        WAIT_COMPARE(numbers(s), QStringList{"PV 4"});
        QVERIFY(f.type(QStringLiteral("pvCautare"), QString()));
        // Waits for the full list to be drawn again after the search is emptied; the delete clicks
        // below need the card of PV 4 to exist.
        WAIT_VERIFY(cardOf(f, s, QStringLiteral("PV 4")) && f.find<QWidget>(QStringLiteral("pvCard_3")));

        // "Nu" deletes nothing; "Da, șterge" deletes the draft.
        Dialogs::setNextConfirm(false);
        // The answer to the question is set before the click, because the dialog asks for it while
        // the click is being handled.
        GuiFixture::click(cardOf(f, s, QStringLiteral("PV 4"))->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        QCOMPARE(f.server().count(QStringLiteral("delete")), 0);
        Dialogs::setNextConfirm(true);
        // The card is looked up again and not kept from before, since the list may have rebuilt
        // its cards meanwhile.
        GuiFixture::click(cardOf(f, s, QStringLiteral("PV 4"))->findChild<QToolButton *>(QStringLiteral("cardSterge")));
        WAIT_COMPARE(s->bar()->text(), QStringLiteral("PV șters"));
        // 304 is the id behind PV 4, and the body carries nothing else.
        QCOMPARE(QString::fromUtf8(f.server().last(QStringLiteral("delete"))->body), QStringLiteral(R"({"id":304})"));
        // The row leaves the list without the screen being opened again.
        WAIT_COMPARE(numbers(s), (QStringList{"PV 3", "PV-2/2026", "PV-1/2026"}));
    }

    // Duplication onto the next reference month: the proposed number and
    // the clamped date, the grey note only with a whole period, the add
    // body with the advanced period, the modules copied onto the new id, or
    // the orange warning when they cannot follow.
    void duplicate_data()
    {
        // The number on the card to duplicate; the row finds its source by it.
        QTest::addColumn<QString>("numar");
        QTest::addColumn<bool>("refuseModules");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("date");
        // Empty means that the dialog must show no note.
        QTest::addColumn<QString>("nota");
        // The month expected in the add body; empty stands for a JSON null, not for an empty text.
        QTest::addColumn<QString>("luna");
        // The exact JSON expected in set_module; empty means that the request must not be sent at
        // all.
        QTest::addColumn<QString>("modules");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message");
        // January's period moves to month 2, and 31 February doesn't exist, so the date falls back
        // to 28/02/2026. In the number the last group of digits is raised: PV-1/2026 gives
        // PV-1/2027, which no other minutes use.
        QTest::newRow("31 January onto February")
            << "PV-1/2026" << false << "PV-1/2027"
            << "28/02/2026"
            << "Perioadă referință: luna 2 / 2026 (auto-incrementat)"
            << "2"
            << R"([{"modul_id":401,"ordine":0},{"modul_id":402,"ordine":1},{"modul_id":403,"ordine":2}])"
            << int(MessageBar::Level::Success) << "PV duplicat";
        // "PV 4" is taken: the first free number is offered.
        QTest::newRow("no period, no modules") << "PV 3" << false << "PV 5"
                                               << "05/03/2026"
                                               << ""
                                               << ""
                                               << "" << int(MessageBar::Level::Success) << "PV duplicat";
        // The date moves from 27 February to 27 March with no clamping. The module list is still
        // expected on the wire, since the platform refuses it only after the copy was added; that
        // is why the outcome is a warning and not an error.
        QTest::newRow("modules refused") << "PV-2/2026" << true << "PV-2/2027"
                                         << "27/03/2026"
                                         << "Perioadă referință: luna 3 / 2026 (auto-incrementat)"
                                         << "3"
                                         << R"([{"modul_id":401,"ordine":0},{"modul_id":402,"ordine":1},{"modul_id":404,"ordine":2}])"
                                         << int(MessageBar::Level::Warning)
                                         << "PV duplicat, dar fără module: Modulele nu pot fi modificate acum. Atașați-le din detaliile procesului verbal.";
    }
    void duplicate()
    {
        QFETCH(QString, numar);
        QFETCH(bool, refuseModules);
        QFETCH(QString, proposed);
        QFETCH(QString, date);
        QFETCH(QString, nota);
        QFETCH(QString, luna);
        QFETCH(QString, modules);
        QFETCH(int, level);
        QFETCH(QString, message);
        // Fixes today as 5 March 2026. The row without a period proposes this day and not its
        // source's 10 March; the two rows with a period take their date from the source, moved by
        // a month.
        Clock::setForTests({QDateTime(QDate(2026, 3, 5), QTime(10, 0)), std::nullopt});
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        DocumenteListScreen *s = openList(f);
        QVERIFY(s);
        // Makes the platform itself refuse set_module in the rows that ask for it, while add goes
        // on working.
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = refuseModules;
        // Relies on the displayed records and the displayed numbers being in the same order, so
        // that the position found in one is valid in the other.
        const qint64 sourceId = s->afisate().at(numbers(s).indexOf(numar)).id.value_or(0);
        GuiFixture::click(cardOf(f, s, numar)->findChild<QToolButton *>(QStringLiteral("cardDuplica")));
        QWidget *d = f.waitForDialog(QStringLiteral("duplicareDocumentDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Duplică proces verbal"));
        QCOMPARE(f.text(QStringLiteral("duplicareNumar")), proposed);
        QCOMPARE(f.find<DateField>(QStringLiteral("duplicareData"))->displayText(), date);
        // The label may not exist at all, which counts as an empty note.
        auto *note = d->findChild<QLabel *>(QStringLiteral("duplicareNota"));
        QCOMPARE(note ? note->text() : QString(), nota);
        f.shot(QStringLiteral("pv_duplicare_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'), d);
        // Forgets the requests made while opening the list and the dialog, so that those found
        // below, or the lack of a set_module, belong to this duplication.
        f.server().clearRequests();
        QVERIFY(f.click(QStringLiteral("duplicareConfirma")));
        // The message ends the whole sequence, so once it shows, the add, the reading of the
        // modules and any set_module have been sent and can be inspected.
        WAIT_COMPARE(s->bar()->text(), message);
        QCOMPARE(int(s->bar()->level()), level);
        const fake::Request *add = f.server().last(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->path, kPv);
        // No id: the copy is a new record and can't overwrite its source.
        QVERIFY(!add->bodyValue("id"));
        QCOMPARE(add->bodyText("numar_pv"), proposed);
        // The dialog shows day first, the wire wants ISO: 28/02/2026 is sent as 2026-02-28.
        QCOMPARE(add->bodyText("data_pv"), QDate::fromString(date, QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate));
        if (luna.isEmpty())
            QVERIFY(add->bodyValue("perioada_referinta_luna")->is_null());
        else
            QCOMPARE(add->bodyText("perioada_referinta_luna"), luna);
        // A copy starts as an unsigned draft whatever its source was; PV-2/2026 is finalized and
        // carries the signature flag, and neither goes over.
        QCOMPARE(add->bodyText("status"), QStringLiteral("draft"));
        QCOMPARE(add->bodyText("aplica_semnatura"), QStringLiteral("0"));
        // The modules are read from the source, not from the copy just added.
        QCOMPARE(f.server().last(QStringLiteral("get_module"))->queryValue(QStringLiteral("pv_id")), QString::number(sourceId));
        const fake::Request *set = f.server().last(QStringLiteral("set_module"));
        // With nothing to copy, the request is skipped and not sent with an empty list.
        if (modules.isEmpty()) {
            QVERIFY(!set);
        } else {
            QVERIFY(set);
            QCOMPARE(QString::fromUtf8(jr::serialize(*set->bodyValue("module"))), modules);
            // Only the type is checked: the new id must go out as a JSON number and not as a text.
            QVERIFY(set->bodyValue("pv_id")->is_number());
        }
        // The copy is listed in every row, the one with refused modules included.
        WAIT_VERIFY(numbers(s).contains(proposed));
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = false;
    }

    // The details of minutes with a period and a contract, their modules
    // tab, the preview (every one loads the clients) in edit mode from the
    // modules with the period filled, the save with the signatories' entry
    // and the update to "finalizat", the PDF and Word on the Desktop; minutes
    // without modules refuse the preview.
    void detailsAndPreview()
    {
        fake::Tools tools;
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        // The screen gets its record as an argument, so it is read from the platform first.
        const auto pv = stored(f, 301);
        QVERIFY(pv);
        f.router().pushScreen(QStringLiteral("/contracte"), keyProcesVerbal, {{QStringLiteral("pv"), QVariant::fromValue(*pv)}});
        auto *d = qobject_cast<ProcesVerbalDetailScreen *>(f.router().currentScreen());
        QVERIFY(d);
        QCOMPARE(f.text(QStringLiteral("detaliu_Număr PV")), QStringLiteral("PV-1/2026"));
        // The details show the date as stored, in ISO form, unlike the card (31/01/2026), the
        // preview (31-01-2026) and the PDF (31.01.2026).
        QCOMPARE(f.text(QStringLiteral("detaliu_Data PV")), QStringLiteral("2026-01-31"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Client")), QStringLiteral("SC Transport Elevi SRL"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Contract referință")), QStringLiteral("9 — Transport elevi — ianuarie"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Categorie")), QStringLiteral("Prestări servicii — Transport elevi"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Perioada referință")), QStringLiteral("Ianuarie 2026"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Status")), QStringLiteral("Ciornă"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Valoare")), QStringLiteral("1500.0 RON"));
        f.shot(QStringLiteral("pv_detalii_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("pv_detalii_800"));
        f.window().resize(1366, 768);
        d->tabs()->setCurrentIndex(1);
        // The modules arrive from the server, so the count is waited for; the label and the
        // request are checked only afterwards.
        WAIT_COMPARE(d->module()->atasate().size(), 3);
        QCOMPARE(f.text(QStringLiteral("pvNumarModule")), QStringLiteral("3 module"));
        QCOMPARE(f.server().last(QStringLiteral("get_module"))->queryValue(QStringLiteral("pv_id")), QStringLiteral("301"));
        f.shot(QStringLiteral("pv_module_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("pv_module_800"));
        f.window().resize(1366, 768);

        // Taken just before the preview opens. Other loads also use the "list" action, so the
        // check below asks for growth and not for an exact count.
        const int clients = f.server().count(QStringLiteral("list"));
        QVERIFY(f.click(QStringLiteral("pvVizionare")));
        DocumentPreviewScreen *p = nullptr;
        // Waits for two things in turn: the preview on top of the router, then the end of its
        // loading. Until both hold, its items and signatories can't be trusted.
        WAIT_VERIFY((p = qobject_cast<ProcesVerbalPreviewScreen *>(f.router().currentScreen())) && !p->loading());
        QVERIFY(f.server().count(QStringLiteral("list")) > clients);
        QCOMPARE(f.server().last(QStringLiteral("get_content"))->queryValue(QStringLiteral("pv_id")), QStringLiteral("301"));
        QVERIFY(p->editing());
        QCOMPARE(f.text(QStringLiteral("previewTitlu")), QStringLiteral("Recepție transport elevi — ianuarie"));
        QCOMPARE(f.text(QStringLiteral("previewNumar")), QStringLiteral("Nr. PV-1/2026 din 31-01-2026"));
        // The three texts stand in a fixed order: the provider's, the client's name, the role of
        // the client's signatory.
        QCOMPARE(p->texteSemnatari(), (QStringList{"PRESTATORUL,", "SC Transport Elevi SRL", "Director,"}));
        // The second item has its placeholders filled from the record: month 1 and year 2026 give
        // "Ianuarie 2026", and the contract appears as its number and title.
        QCOMPARE(jr::text(p->items().value(1), "continut"),
                 QStringLiteral("Prezentul proces verbal nr. PV-1/2026 confirmă serviciile prestate în luna Ianuarie 2026 (Ianuarie 2026) "
                                "în baza contractului nr. 9 — Transport elevi — ianuarie."));
        // The provider is the subscriber, by its name.
        QVERIFY(jr::text(p->items().value(0), "continut").endsWith(QStringLiteral("în calitate de beneficiar, și Asociația Părinților „Vasile Alecsandri”, în calitate de prestator.")));
        f.shot(QStringLiteral("pv_preview_1366"), p);
        f.window().resize(800, 600);
        f.shot(QStringLiteral("pv_preview_800"), p);

        QVERIFY(f.click(QStringLiteral("previewSave")));
        WAIT_COMPARE(p->findChild<MessageBar *>(QStringLiteral("previewMesaj"))->text(), QStringLiteral("Conținut salvat"));
        // A successful save leaves edit mode.
        QVERIFY(!p->editing());
        const fake::Request *save = f.server().last(QStringLiteral("save_content"));
        QCOMPARE(save->path, kPv);
        QCOMPARE(save->bodyText("pv_id"), QStringLiteral("301"));
        // Three modules and one entry more: the signatories travel in the same array as the text,
        // as its last element.
        const json::array sent = save->bodyValue("continut")->as_array();
        QCOMPARE(sent.size(), 4u);
        // The "_semnatari" mark tells this entry from the modules. Comparing the whole text also
        // fixes the order of the keys.
        QCOMPARE(jr::serialize(sent[3]),
                 QByteArray(R"({"_semnatari":true,"prestator":"PRESTATORUL,","beneficiar":"SC Transport Elevi SRL",)"
                            R"("beneficiar_functie":"Director,","aplica_semnatura":false,"aplica_stampila":false})"));
        // Saving makes a second request: the content goes first, then the record itself is updated
        // to its new state.
        const fake::Request *upd = f.server().last(QStringLiteral("update"));
        QCOMPARE(upd->path, kPv);
        QCOMPARE(upd->bodyText("status"), QStringLiteral("finalizat"));
        // Reads the platform again on each try, so it proves that the state was stored, not only
        // sent.
        WAIT_COMPARE(stored(f, 301)->status, QStringLiteral("finalizat"));

        // The file name is "PV_" and the number, with its slash made an underscore: PV-1/2026
        // gives PV_PV-1_2026.pdf.
        const QString pdfPath = QDir::homePath() + QStringLiteral("/Desktop/PV_PV-1_2026.pdf");
        // Removes a file left by an earlier run, which could otherwise pass for the one made here.
        QFile::remove(pdfPath);
        QVERIFY(f.click(QStringLiteral("previewPdf")));
        WAIT_COMPARE(p->findChild<MessageBar *>(QStringLiteral("previewMesaj"))->text(),
                     QStringLiteral("PDF deschis — folosiți Ctrl+P pentru print"));
        PdfReader r(readAll(pdfPath));
        QVERIFY(r.ok());
        QVERIFY(r.all().contains(QStringLiteral("Nr. PV-1/2026 din 31.01.2026")));
        QVERIFY(r.all().contains(QStringLiteral("PRESTATORUL,")));
        QVERIFY(r.all().contains(QStringLiteral("Pagina 1 din 1")));
        QVERIFY(f.click(QStringLiteral("previewWord")));
        WAIT_COMPARE(p->findChild<MessageBar *>(QStringLiteral("previewMesaj"))->text(),
                     QStringLiteral("Word salvat pe Desktop: PV_PV-1_2026.docx"));
        // Reads the main document part of the package, so the checks look at the text that Word
        // would show.
        const QString xml = DocxReader::partText(readAll(QDir::homePath() + QStringLiteral("/Desktop/PV_PV-1_2026.docx")),
                                                 QStringLiteral("word/document.xml"));
        QVERIFY(xml.contains(QStringLiteral("Recepție transport elevi — ianuarie")));
        QVERIFY(xml.contains(QStringLiteral("PRESTATORUL,")));
        f.router().pop();
        // The same details screen comes back, not a new one.
        QCOMPARE(f.router().currentScreen(), d);

        // Minutes without modules: the orange message, no preview.
        f.router().pop();
        // These minutes have no period, value, contract or modules, which shows how each gap is
        // displayed.
        const auto bare = stored(f, 303);
        QVERIFY(bare);
        f.router().pushScreen(QStringLiteral("/contracte"), keyProcesVerbal, {{QStringLiteral("pv"), QVariant::fromValue(*bare)}});
        d = qobject_cast<ProcesVerbalDetailScreen *>(f.router().currentScreen());
        QVERIFY(d);
        QCOMPARE(f.text(QStringLiteral("detaliu_Perioada referință")), QStringLiteral("-"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Valoare")), QStringLiteral("-"));
        // A missing contract drops its whole row, while a missing period or value keeps the row
        // with "-".
        QVERIFY(!f.find<QLabel>(QStringLiteral("detaliu_Contract referință")));
        // Both conditions are needed: an empty list means "no modules" only after a load that
        // succeeded and ended.
        WAIT_VERIFY(d->module()->incarcate() && !d->module()->seIncarca());
        QVERIFY(d->module()->atasate().isEmpty());
        d->tabs()->setCurrentIndex(1);
        QVERIFY(GuiFixture::isShown(d->findChild<QWidget *>(QStringLiteral("pvModuleGol"))));
        f.shot(QStringLiteral("pv_module_gol_1366"));
        QVERIFY(f.click(QStringLiteral("pvVizionare")));
        WAIT_COMPARE(d->bar()->text(), QStringLiteral("Adăugați module pentru a previzualiza PV-ul"));
        QCOMPARE(int(d->bar()->level()), int(MessageBar::Level::Warning));
        // The refusal happens before any navigation, so the details stay on top.
        QCOMPARE(f.router().currentScreen(), d);
    }

    // The shared parts' mends for the minutes: an attached module appended
    // and every entry numbered from 0, a refused move put back, no rewrite
    // after a failed load; in the preview an unopened PDF and a failed
    // status update said in orange.
    void sharedMends()
    {
        fake::Tools tools;
        // Makes the opening of files fail, while the PDF can still be written.
        tools.openExitCode = 1;
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        const auto pv = stored(f, 304);
        QVERIFY(pv);
        f.router().pushScreen(QStringLiteral("/contracte"), keyProcesVerbal, {{QStringLiteral("pv"), QVariant::fromValue(*pv)}});
        auto *d = qobject_cast<ProcesVerbalDetailScreen *>(f.router().currentScreen());
        QVERIFY(d);
        d->tabs()->setCurrentIndex(1);
        // Adding is possible only after a successful load, so the test waits for it before using
        // the button.
        WAIT_VERIFY(d->module()->incarcate());
        QCOMPARE(d->module()->atasate().size(), 1);
        QCOMPARE(f.text(QStringLiteral("pvNumarModule")), QStringLiteral("1 modul"));
        // The library offers 401, 403 and 404; the first goes last.
        Dialogs::setNextChoice(0);
        QVERIFY(f.click(QStringLiteral("pvAdaugaModul")));
        WAIT_COMPARE(d->module()->atasate().size(), 2);
        // The request carries the whole list, not just the addition: the old module 402 keeps
        // position 0 and the new 401 gets 1.
        QCOMPARE(lastSet(f), QStringLiteral("402:0 401:1"));
        QCOMPARE(f.server().last(QStringLiteral("set_module"))->bodyText("pv_id"), QStringLiteral("304"));
        // A refused move puts the order back and says why.
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = true;
        QAbstractItemView *view = d->module()->lista();
        view->setFocus();
        // Alt+Down acts on the current row, so the first one is made current before the key is
        // sent.
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
        WAIT_COMPARE(d->bar()->text(), QStringLiteral("Modulele nu pot fi modificate acum."));
        // 402 is first again. Had the refused move stayed on screen, 401 would be here and the
        // view would disagree with the platform.
        QCOMPARE(ListaAtasamente::idModul(d->module()->atasate().items().at(0)), std::optional<qint64>(402));
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = false;

        // The preview: the status update refused after the text was stored, the PDF not opened.
        f.server().on(kPv, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"Blocat"})"));
        // Only "update" is scripted to fail; save_content still reaches the sample platform and
        // succeeds, which gives the half-done save.
        QVERIFY(f.click(QStringLiteral("pvVizionare")));
        DocumentPreviewScreen *p = nullptr;
        WAIT_VERIFY((p = qobject_cast<ProcesVerbalPreviewScreen *>(f.router().currentScreen())) && !p->loading());
        auto *bar = p->findChild<MessageBar *>(QStringLiteral("previewMesaj"));
        // The client is a person here, so the name takes the place that a company's name had in
        // the other test.
        QCOMPARE(p->texteSemnatari().value(1), QStringLiteral("Ionescu Ana"));
        QVERIFY(f.click(QStringLiteral("previewSave")));
        // Only the start is compared; what follows it is left open.
        WAIT_VERIFY(bar->text().startsWith(QStringLiteral("Conținut salvat, dar starea procesului verbal nu a putut fi actualizată")));
        QCOMPARE(int(bar->level()), int(MessageBar::Level::Warning));
        // The text was sent although the state could not be updated, so the message must not claim
        // that everything failed.
        QVERIFY(f.server().last(QStringLiteral("save_content")));
        // Emptied so that the next non-empty text can only come from the PDF step; the level alone
        // wouldn't tell, as both are warnings.
        bar->clear();
        QVERIFY(f.click(QStringLiteral("previewPdf")));
        WAIT_VERIFY(!bar->text().isEmpty());
        QCOMPARE(int(bar->level()), int(MessageBar::Level::Warning));
        // The opening was really attempted. The name keeps the space of "PV 4", where a slash
        // would have been replaced.
        QVERIFY(tools.opened().join(u' ').contains(QStringLiteral("PV_PV 4.pdf")));
        // Lifts the scripted refusal so that it doesn't reach the steps below.
        f.server().clearScript();
        // Two screens are on the stack, the preview and the details; the next part needs new
        // details that load again.
        f.router().pop();
        f.router().pop();

        // A failed load: the error with its retry, and nothing may rewrite the list.
        f.server().on(kPv, QStringLiteral("get_module"), fake::Reply::json(R"({"success":false,"message":"Indisponibil"})"));
        f.router().pushScreen(QStringLiteral("/contracte"), keyProcesVerbal, {{QStringLiteral("pv"), QVariant::fromValue(*pv)}});
        d = qobject_cast<ProcesVerbalDetailScreen *>(f.router().currentScreen());
        QVERIFY(d);
        // Waits for the end of the load whatever its result; the next check then tells a failed
        // load from an empty list.
        WAIT_VERIFY(!d->module()->seIncarca());
        QVERIFY(!d->module()->incarcate());
        // Since set_module sends the complete list, adding to one that was never read would
        // replace the stored modules with the new one alone. The button stays disabled to prevent
        // that.
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("pvAdaugaModul"))->isEnabled());
    }

    // New minutes by keyboard: the checks first, then the three pickers,
    // the period, the value with a decimal comma and the record sent.
    void newMinutes()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        // Set before the form opens, because the form takes its proposed date from the clock at
        // that time.
        Clock::setForTests({QDateTime(QDate(2027, 1, 10), QTime(9, 0)), std::nullopt});
        bool saved = false;
        ProcesVerbalFormScreen *form = openForm(f, std::nullopt, &saved);
        QVERIFY(form);
        QCOMPARE(f.find<DateField>(QStringLiteral("pvData"))->date(), QDate(2027, 1, 10));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("pvLuna"))->currentText(), QStringLiteral("—"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("pvMoneda"))->currentText(), QStringLiteral("RON"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("pvStatus"))->currentText(), QStringLiteral("Ciornă"));
        // Month and year start empty: the period is optional and isn't guessed from the date.
        QCOMPARE(f.text(QStringLiteral("pvAn")), QString());
        QCOMPARE(f.text(QStringLiteral("pvFormSalveaza")), QStringLiteral("Creează PV"));
        // The save button in the bar exists only when editing; editMinutes() uses it.
        QVERIFY(!f.find<QToolButton>(QStringLiteral("pvFormSalveazaBara")));

        // Blanks only and no client: the messages, nothing sent.
        QVERIFY(f.type(QStringLiteral("pv_numar_pv"), QStringLiteral("   ")));
        // Three blanks count as an empty number, so the field's error appears as it does for the
        // untouched title.
        QVERIFY(f.click(QStringLiteral("pvFormSalveaza")));
        QCOMPARE(f.text(QStringLiteral("pv_numar_pv_eroare")), QStringLiteral("Obligatoriu"));
        QCOMPARE(f.text(QStringLiteral("pv_titlu_eroare")), QStringLiteral("Obligatoriu"));
        QCOMPARE(form->pickerClient()->error(), QStringLiteral("Selectați un client"));
        // The missing client is reported twice, at the picker and in the message bar.
        QCOMPARE(form->bar()->text(), QStringLiteral("Selectați un client"));
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);

        // The keyboard pass: number, Tab to the title, then the pickers.
        auto *numar = f.find<QLineEdit>(QStringLiteral("pv_numar_pv"));
        // The blanks from the previous step are still in the field and would otherwise precede the
        // number.
        numar->clear();
        numar->setFocus();
        QTest::keyClicks(numar, QStringLiteral("PV 9"));
        QTest::keyClick(numar, Qt::Key_Tab);
        WAIT_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("pv_titlu"));
        // The blanks around the title are typed on purpose: the record sent below has it without
        // them.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Receptie transport "));
        // No client yet: every contract is offered.
        TypeAheadPicker *contract = form->pickerContract();
        contract->field()->setFocus();
        // Opens the suggestions with an empty field, so that only the choice of client can narrow
        // them.
        contract->showSuggestions();
        QCOMPARE(contract->suggestions().size(), 6);
        QVERIFY(pickByKeyboard(form->pickerClient(), QStringLiteral("transport")));
        QCOMPARE(form->pickerClient()->field()->text(), QStringLiteral("SC Transport Elevi SRL (RO7654321)"));
        // With the client chosen, only its contracts.
        contract->field()->clear();
        // The same empty search as before now gives three of the six contracts; the difference
        // comes from the client alone.
        contract->showSuggestions();
        QCOMPARE(titles(contract), (QStringList{"7 — Transport elevi — excursie", "9 — Transport elevi — ianuarie",
                                                "10 — Transport elevi — olimpiade"}));
        // Only one of the three titles contains "ianuarie", so the first suggestion is contract 9,
        // sent below as id 203.
        QVERIFY(pickByKeyboard(contract, QStringLiteral("ianuarie")));
        QCOMPARE(contract->field()->text(), QStringLiteral("9 — Transport elevi — ianuarie"));
        QVERIFY(pickByKeyboard(form->pickerCategorie(), QStringLiteral("transport")));
        auto *luna = f.find<QComboBox>(QStringLiteral("pvLuna"));
        luna->setFocus();
        // One step down from "—" is January, which the record sends as 1.
        QTest::keyClick(luna, Qt::Key_Down);
        QCOMPARE(luna->currentText(), QStringLiteral("Ianuarie"));
        auto *an = f.find<QLineEdit>(QStringLiteral("pvAn"));
        an->setFocus();
        // Text that isn't a number gives no year at all, rather than the digits that could be read
        // from it.
        QTest::keyClicks(an, QStringLiteral("20x7"));
        QVERIFY(!form->anReferinta());
        an->clear();
        QTest::keyClicks(an, QStringLiteral("2027"));
        QCOMPARE(form->anReferinta(), OptInt(2027));
        auto *valoare = f.find<QLineEdit>(QStringLiteral("pv_valoare_totala"));
        valoare->setFocus();
        // An amount that can't be read stops the save at its own field, although everything
        // required is now filled in.
        QTest::keyClicks(valoare, QStringLiteral("o mie"));
        QVERIFY(f.click(QStringLiteral("pvFormSalveaza")));
        QCOMPARE(f.text(QStringLiteral("pv_valoare_totala_eroare")), QStringLiteral("Număr invalid (ex: 1500.50)"));
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);
        valoare->clear();
        // The comma is accepted as the decimal sign: 1500,50 is read as 1500.5 and sent as
        // 1.5005E3.
        QTest::keyClicks(valoare, QStringLiteral("1500,50"));
        f.shot(QStringLiteral("pv_formular_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("pv_formular_800"));
        auto *save = f.find<QPushButton>(QStringLiteral("pvFormSalveaza"));
        // Space presses the focused button, which completes the pass without the mouse.
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Space);
        const fake::Request *add = f.waitForRequest(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->path, kPv);
        // The whole body is compared, so the order of the keys and the types count too: ids, month
        // and year are numbers, the signature flag is 0 and not false, and empty remarks are sent
        // as an empty text.
        QCOMPARE(QString::fromUtf8(add->body),
                 QStringLiteral(R"({"client_id":21,"categorie_id":4,"contract_id":203,"numar_pv":"PV 9","titlu":"Receptie transport",)"
                                R"("data_pv":"2027-01-10","perioada_referinta_luna":1,"perioada_referinta_an":2027,"valoare_totala":1.5005E3,)"
                                R"("moneda":"RON","status":"draft","observatii":"","aplica_semnatura":0})"));
        WAIT_VERIFY(saved);
        // Only the address is compared; after closing, the form may no longer exist and must not
        // be used.
        QVERIFY(f.router().currentScreen() != form);
    }

    // Stored minutes whose contract the lists lack: the value as stored,
    // the contract and signature flag kept, the year as typed; a refusal
    // keeps the form, then the save closes it with true.
    void editMinutes()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        // Read before the contracts are scripted away, so the record still carries the number and
        // title of its contract.
        const auto pv = stored(f, 302);
        QVERIFY(pv);
        QCOMPARE(pv->contractNumar, OptText(QStringLiteral("9")));
        // An empty contract list makes the stored contract impossible to find among the choices,
        // which is the case under test.
        f.server().on(QStringLiteral("/contracte_admin/api/contracte.php"), QStringLiteral("list"),
                      fake::Reply::ok(json::array{}));
        bool saved = false;
        ProcesVerbalFormScreen *form = openForm(f, pv, &saved);
        QVERIFY(form);
        QCOMPARE(f.text(QStringLiteral("pv_valoare_totala")), QStringLiteral("1500.0"));
        QCOMPARE(f.text(QStringLiteral("pvAn")), QStringLiteral("2026"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("pvLuna"))->currentText(), QStringLiteral("Februarie"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("pvStatus"))->currentText(), QStringLiteral("Finalizat"));
        QCOMPARE(form->pickerClient()->field()->text(), QStringLiteral("SC Transport Elevi SRL (RO7654321)"));
        // The picker can't select a contract it doesn't know, so the field stays empty and the
        // placeholder tells the user that the stored one is kept.
        QCOMPARE(form->pickerContract()->field()->text(), QString());
        QCOMPARE(form->pickerContract()->field()->placeholderText(),
                 QStringLiteral("Se păstrează contractul 9 — Transport elevi — ianuarie"));
        QCOMPARE(form->pickerCategorie()->field()->text(), QStringLiteral("Prestări servicii — Transport elevi"));
        QCOMPARE(f.find<DateField>(QStringLiteral("pvData"))->date(), QDate(2026, 2, 27));
        f.shot(QStringLiteral("pv_formular_editare_1366"));
        // Replaces the stored 2026 with something that isn't a year; the request must then carry
        // null and neither the old year nor the text.
        QVERIFY(f.type(QStringLiteral("pvAn"), QStringLiteral("abc")));
        f.server().on(kPv, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"PV blocat"})"));
        QVERIFY(f.click(QStringLiteral("pvFormSalveazaBara")));
        WAIT_COMPARE(form->bar()->text(), QStringLiteral("PV blocat"));
        // After a refusal the same form is still on top, with what was typed, so the save can be
        // tried again.
        QCOMPARE(f.router().currentScreen(), form);
        const fake::Request *upd = f.server().last(QStringLiteral("update"));
        // Contract 203 is sent although its picker is empty, and the signature flag stays 1 as
        // stored. Month 2 remains while the year is null, as each is sent on its own; the value
        // 1500.0 goes out as 1.5E3.
        QCOMPARE(QString::fromUtf8(upd->body),
                 QStringLiteral(R"({"id":302,"client_id":21,"categorie_id":4,"contract_id":203,"numar_pv":"PV-2/2026",)"
                                R"("titlu":"Recepție transport elevi — februarie","data_pv":"2026-02-27","perioada_referinta_luna":2,)"
                                R"("perioada_referinta_an":null,"valoare_totala":1.5E3,"moneda":"RON","status":"finalizat",)"
                                R"("observatii":"","aplica_semnatura":1})"));
        // Accepted: the form closes with true, the stored contract still sent.
        f.server().clearScript();
        // Saves the same form again with no change in between, this time with the other button.
        QVERIFY(f.click(QStringLiteral("pvFormSalveaza")));
        WAIT_VERIFY(saved);
        // The first attempt didn't lose the kept contract: it is sent again, with the picker still
        // empty.
        QCOMPARE(f.server().last(QStringLiteral("update"))->bodyText("contract_id"), QStringLiteral("203"));
    }
};

// The test class is declared in this .cpp, so its generated moc code has to be included after it;
// without that include the Q_OBJECT class wouldn't link.
QTEST_MAIN(TestContractePvScreens)
#include "test_contracte_pv_screens.moc"
