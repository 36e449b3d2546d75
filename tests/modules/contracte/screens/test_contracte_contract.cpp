// A contract's detail and its duplication against the sample platform, as
// the `contracte` subscriber: the details rows, the modules attached from
// the library, dragged, moved by Alt+Up/Alt+Down and removed (the lists on
// the wire), a refused write restoring the order, a failed load that allows
// no rewrite, the documents added and deleted, the preview refused without
// modules, the edit that closes the detail; and the duplication dialog
// that carries a monthly contract into the next month with its modules.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/async.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "contracte_screens_support.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_lista.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contract_detail_screen.h"
#include "modules/contracte/screens/adrese_screens.h"
#include "modules/contracte/screens/contract_form_screen.h"
#include "modules/contracte/screens/contracte_list_screen.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/duplicare_dialog.h"
#include "modules/contracte/screens/servicii_screen.h"
#include "modules/contracte/screens/module_screen.h"
#include "modules/contracte/screens/proces_verbal_form_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/unsaved_changes.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/type_ahead_picker.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QImage>
#include <QScrollBar>
#include <QToolButton>

using namespace Contracte;
using namespace ContracteScreensTest;

namespace {
// Scripted replies are keyed by path together with action, because "list", "add" and "delete" are
// action names shared by several back-end scripts. The server's count() and last() take the action
// alone, so the tests check add->path where the script matters.
const QString kContracte = QStringLiteral("/contracte_admin/api/contracte.php");
const QString kDocumente = QStringLiteral("/contracte_admin/api/documente.php");

// Reads the contracts through the service with the fixture's own session and blocks until the
// reply is in, so the caller gets what the back end holds now rather than a screen's copy. An id
// that is not in the listing gives nullopt.
std::optional<Contract> stored(GuiFixture &f, qint64 id)
{
    auto *admin = f.ctx().find<ContracteAdminService>();
    const Listing<Contract> l = Async::waitFor(ContracteService(*admin).getContracte());
    for (const Contract &c : l.items) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

// Pushes the detail with the contract as its argument and returns once both of its loads have
// ended. A load that ended in an error counts as ended, which failedModulesLoad relies on. The
// result is null when another screen is current or when waiting runs out, so callers check it
// before use.
ContractDetailScreen *openDetail(GuiFixture &f, const Contract &c)
{
    f.router().pushScreen(QStringLiteral("/contracte"), keyContract, {{QStringLiteral("contract"), QVariant::fromValue(c)}});
    auto *s = qobject_cast<ContractDetailScreen *>(f.router().currentScreen());
    if (!s || !TestWait::until([s] { return !s->seIncarcaModule() && !s->seIncarcaDocumente(); }))
        return nullptr;
    return s;
}

// The attachment list of the last set_module, as "id:ordine …".
QString lastSet(GuiFixture &f)
{
    // Gives "none" both when no such request was made and when its body has no `module`, so a
    // comparison fails with readable text instead of a null dereference. Ids and positions go
    // through jr::text, so the result compares as one string, for example "4:0 5:1 7:2".
    const fake::Request *r = f.server().last(QStringLiteral("set_module"));
    if (!r || !r->bodyValue("module"))
        return QStringLiteral("none");
    QStringList out;
    for (const json::value &v : r->bodyValue("module")->as_array())
        out << jr::text(v.as_object().if_contains("modul_id")) + u':' + jr::text(v.as_object().if_contains("ordine"));
    return out.join(u' ');
}

// Reads the model behind the screen and not the server. The tests can therefore tell an order
// already shown from one already written, which lastSet reports.
QStringList titles(ContractDetailScreen *s)
{
    QStringList out;
    for (const json::object &o : s->atasate().items())
        out << jr::text(o.if_contains("titlu"));
    return out;
}

// As many contracts as make their order and search texts take a while to work out.
json::array manyContracts(int n)
{
    // Ids start at 5000 and the titles end in the row number, so a search for "ii 12" finds
    // "servicii 12", "servicii 120" and so on. The day runs from 1 to 9 and starts over: i = 8
    // gives 2025-01-09 and i = 9 gives 2025-01-01. It has to stay one digit because the text
    // before it already holds a zero.
    json::array a;
    a.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        a.push_back(json::object{{"id", 5000 + i},
                                 {"numar_contract", std::to_string(i)},
                                 {"titlu", "Contract de prestări servicii " + std::to_string(i)},
                                 {"status", i % 2 ? "draft" : "activ"},
                                 {"data_inceput", "2025-01-01"},
                                 {"data_inregistrare", "2025-01-0" + std::to_string(1 + i % 9)}});
    return a;
}

// Reduces contracts to their ids in the same order, so one comparison covers both membership and
// sorting. A contract without an id counts as -1 and still takes its place in the list.
QList<qint64> idsOf(const QList<Contract> &contracts)
{
    QList<qint64> out;
    for (const Contract &c : contracts)
        out << c.id.value_or(-1);
    return out;
}

// Focus is set first so that the widget handles the key as it would for a user. The cast matters:
// QTest::keyClick has overloads for Qt::Key and for char, and a plain int would convert to the
// char one and lose the value of keys such as Qt::Key_Up.
void keyOn(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key), mods);
}
} // namespace

// The tests that need a window build their own GuiFixture, so requests counted, replies scripted
// and contracts deleted in one do not show in the next. That is why a count of 0 can be expected
// without first noting a starting value.
class TestContracteContract : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot once before the others, so the environment is set up before the first
    // GuiFixture exists.
    void initTestCase() { TestEnv::init(); }

    void detailsRows_data()
    {
        // `json` is a contract as the back end would send it and `rows` the expected lines as
        // "label=value", in display order. The order counts, since the lists are compared whole.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("full") << R"({"client_id":1,"numar_contract":"12","titlu":"T","data_inceput":"2026-01-01","data_sfarsit":"2026-12-31",
            "data_inregistrare":"2025-12-20","tip_periodicitate":"lunar","regenerare_automata":1,"valoare_totala":1500,"moneda":"RON",
            "status":"activ","observatii":"Plata lunar","client_denumire":"SC X","categorie_tip":"Prestări","categorie_obiect":"Curățenie"})"
                              << QStringList{"Număr contract=12",
                                             "Client=SC X",
                                             "Categorie=Prestări — Curățenie",
                                             "Status=Activ",
                                             "Periodicitate=lunar",
                                             "Regenerare automată=Da",
                                             "Data înregistrare=2025-12-20",
                                             "Data început=2026-01-01",
                                             "Data sfârșit=2026-12-31",
                                             "Valoare=1500.0 RON",
                                             "Observații=Plata lunar"};
        // Shows the fallbacks. An amount sent as text is still read as a number, an unknown status
        // is displayed as it came, a missing periodicity reads as "anual", and an empty note gives
        // no row at all. A category with a type but no object keeps the trailing space of
        // "Prestări ", which the expected text must carry too.
        QTest::newRow("sparse") << R"({"client_id":1,"numar_contract":"7","titlu":"T","data_inceput":"2026-01-01","valoare_totala":"1500.5",
            "moneda":"EUR","status":"x","observatii":"","categorie_tip":"Prestări"})"
                                << QStringList{"Număr contract=7",    "Client=-",
                                               "Categorie=Prestări ", "Status=x",
                                               "Periodicitate=anual", "Regenerare automată=Nu",
                                               "Data înregistrare=-", "Data început=2026-01-01",
                                               "Data sfârșit=-",      "Valoare=1500.5 EUR"};
        // With neither amount nor currency the value is a lone "-", and a missing status reads as
        // "Ciornă". The category keeps its separating space, so the row is "- " and not "-".
        QTest::newRow("no value, no category") << R"({"client_id":1,"numar_contract":"7","titlu":"T","data_inceput":"2026-01-01"})"
                                               << QStringList{"Număr contract=7",    "Client=-",
                                                              "Categorie=- ",        "Status=Ciornă",
                                                              "Periodicitate=anual", "Regenerare automată=Nu",
                                                              "Data înregistrare=-", "Data început=2026-01-01",
                                                              "Data sfârșit=-",      "Valoare=-"};
    }
    void detailsRows()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, rows);
        QStringList got;
        // Each pair becomes one "label=value" string, so a single comparison catches a row that is
        // missing, added, misplaced or wrong, and a failure names the first differing index.
        for (const auto &[k, v] : randuriDetalii(Contract::fromJson(json::parse(json.toStdString()).as_object())))
            got << k + u'=' + v;
        QCOMPARE(got, rows);
    }

    // Attach, drag, Alt+Up/Alt+Down and remove; the lists on the wire.
    void modulesTab()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        // Contract 202 starts with modules 4 and 5 attached, "Părțile" and "Obiectul". The
        // id:position lists further down are all built up from that pair.
        const auto c = stored(f, 202);
        QVERIFY(c);
        ContractDetailScreen *s = openDetail(f, *c);
        QVERIFY(s);
        QCOMPARE(s->tabs()->tabText(0), QStringLiteral("Detalii"));
        QCOMPARE(f.text(QStringLiteral("detaliu_Valoare")), QStringLiteral("600.0 EUR"));
        f.shot(QStringLiteral("contract_detalii_1366"));
        s->tabs()->setCurrentIndex(1);
        QCOMPARE(titles(s), (QStringList{"Părțile", "Obiectul"}));
        QCOMPARE(f.text(QStringLiteral("contractNumarModule")), QStringLiteral("2 module"));

        // The library offers the two not attached (the text id "5" counts as 5); the second is chosen.
        Dialogs::setNextChoice(1);
        // The choice is answered from the index prepared just before, so the click does not stop
        // at an open dialog. Index 1 picks the second module on offer, which is id 7.
        QVERIFY(f.click(QStringLiteral("contractAdaugaModul")));
        QCOMPARE(Dialogs::lastNotice(), QStringLiteral("Adaugă modul"));
        WAIT_COMPARE(titles(s), (QStringList{"Părțile", "Obiectul", "Clauze finale"}));
        // The request carries the whole attachment list, not only the addition, and numbers the
        // positions from 0 without holes. A partial list would therefore stand for a contract with
        // fewer modules.
        QCOMPARE(lastSet(f), QStringLiteral("4:0 5:1 7:2"));
        QCOMPARE(f.text(QStringLiteral("contractNumarModule")), QStringLiteral("3 module"));
        // Open the first entry's text.
        AtasamenteView *view = s->listaModule();
        // The key works on the current entry, so the index has to be set before Space is sent. The
        // expanded state is read back through the model's role at once.
        view->setCurrentIndex(view->model()->index(0, 0));
        keyOn(view, Qt::Key_Space);
        QVERIFY(view->model()->index(0, 0).data(AtasamenteModel::ExpandatRole).toBool());
        f.shot(QStringLiteral("contract_module_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("contract_module_800"));
        f.window().resize(1366, 768);

        // A drag of the first entry below the last one.
        const int before = f.server().count(QStringLiteral("set_module"));
        // A model's mimeData() hands ownership of the new object to its caller, hence the
        // unique_ptr. dropAt only borrows it for the call.
        std::unique_ptr<QMimeData> mime(view->model()->mimeData({view->model()->index(0, 0)}));
        // The drop point lies two pixels above the lower edge of the last row, so it reads as
        // "after row 2" and not "before" it. Entry 4 thus leaves the front of 4 5 7 and lands at
        // the end, giving 5 7 4.
        const QRect last = view->visualRect(view->model()->index(2, 0));
        // (Qt hands a drop only to the target of a running drag: the view's drop step itself.)
        QVERIFY(view->dropAt(mime.get(), QPoint(last.center().x(), last.bottom() - 2)));
        // The new order is compared without waiting, because the screen shows it before the write
        // is answered. Only the request itself is waited for, and exactly one more is expected for
        // one drag.
        QCOMPARE(titles(s), (QStringList{"Obiectul", "Clauze finale", "Părțile"}));
        WAIT_COMPARE(f.server().count(QStringLiteral("set_module")), before + 1);
        QCOMPARE(lastSet(f), QStringLiteral("5:0 7:1 4:2"));

        // The keyboard: Alt+Up on the last entry, Alt+Down on the first.
        view->setCurrentIndex(view->model()->index(2, 0));
        keyOn(view, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(titles(s), (QStringList{"Obiectul", "Părțile", "Clauze finale"}));
        WAIT_COMPARE(lastSet(f), QStringLiteral("5:0 4:1 7:2"));
        // The selection follows the moved entry from row 2 to row 1, so pressing Alt+Up again
        // would carry the same module further up.
        QCOMPARE(view->currentIndex().row(), 1);
        view->setCurrentIndex(view->model()->index(0, 0));
        keyOn(view, Qt::Key_Down, Qt::AltModifier);
        // Before this key the order was 5 4 7. Moving the first entry down swaps the first two,
        // which leaves 4 5 7 as the starting point for the refused write.
        WAIT_COMPARE(lastSet(f), QStringLiteral("4:0 5:1 7:2"));

        // A refused write puts the order back and says why.
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = true;
        // The same move would give 5 4 7. It is the refusal that brings back 4 5 7, so the message
        // is waited for first and the titles are compared after it; compared sooner, they could
        // still show the attempted order.
        view->setCurrentIndex(view->model()->index(0, 0));
        keyOn(view, Qt::Key_Down, Qt::AltModifier);
        WAIT_COMPARE(s->bar()->text(), QStringLiteral("Modulele nu pot fi modificate acum."));
        QCOMPARE(titles(s), (QStringList{"Părțile", "Obiectul", "Clauze finale"}));
        // The switch lives in the platform's state and stays on until it is set back. Left on, it
        // would have the removal below refused as well.
        f.platform().state["contracte_sample"].as_object()["refuza_set_module"] = false;

        // Delete removes the current entry without a question.
        view->setCurrentIndex(view->model()->index(1, 0));
        // Removing module 5 from the middle closes the gap: 7 moves from position 2 to position 1
        // and the list goes out as 4:0 7:1.
        keyOn(view, Qt::Key_Delete);
        WAIT_COMPARE(titles(s), (QStringList{"Părțile", "Clauze finale"}));
        QCOMPARE(lastSet(f), QStringLiteral("4:0 7:1"));

        // With every module attached the dialog does not open.
        Dialogs::setNextChoice(0);
        // Index 0 means the first module still on offer, so the same answer works twice while the
        // offer shrinks from two to one. After that all four library modules are attached.
        QVERIFY(f.click(QStringLiteral("contractAdaugaModul")));
        WAIT_COMPARE(titles(s).size(), 3);
        Dialogs::setNextChoice(0);
        QVERIFY(f.click(QStringLiteral("contractAdaugaModul")));
        WAIT_COMPARE(titles(s).size(), 4);
        const int sets = f.server().count(QStringLiteral("set_module"));
        // Prepared answers are dropped first, so none is left over to attach something. The
        // warning in the bar together with the unchanged request count shows that the click ended
        // before any choice or write.
        Dialogs::clearAnswers();
        QVERIFY(f.click(QStringLiteral("contractAdaugaModul")));
        QCOMPARE(s->bar()->text(), QStringLiteral("Toate modulele sunt deja atașate"));
        QCOMPARE(s->bar()->level(), MessageBar::Level::Warning);
        QCOMPARE(f.server().count(QStringLiteral("set_module")), sets);
    }

    // A failed load shows its message with a retry and lets nothing rewrite
    // the stored list.
    void failedModulesLoad()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        const auto c = stored(f, 202);
        QVERIFY(c);
        // The reply has to be scripted before the detail opens, since the modules start loading
        // with the screen. It goes on answering get_module until clearScript.
        f.server().on(kContracte, QStringLiteral("get_module"),
                      fake::Reply::json(R"({"success":false,"message":"Serviciu indisponibil"})"));
        ContractDetailScreen *s = openDetail(f, *c);
        QVERIFY(s);
        s->tabs()->setCurrentIndex(1);
        auto *status = f.find<StatusView>(QStringLiteral("contractModuleStare"));
        QVERIFY(status && status->isError());
        QCOMPARE(status->errorText(), QStringLiteral("Serviciu indisponibil"));
        auto *add = f.find<QPushButton>(QStringLiteral("contractAdaugaModul"));
        // A failed load leaves an empty list that says nothing about what is stored. As set_module
        // replaces the whole list, adding one module from this state would drop modules 4 and 5
        // from the contract, so the button has to be disabled.
        QVERIFY(add && !add->isEnabled());
        f.shot(QStringLiteral("contract_module_eroare_1366"));
        // With the script gone the sample platform answers again, and the retry can bring the real
        // list. The same button object is checked afterwards, which shows it is enabled again in
        // place.
        f.server().clearScript();
        QVERIFY(f.click(QStringLiteral("retryButton")));
        WAIT_VERIFY(!status->isError() && !s->seIncarcaModule());
        QCOMPARE(titles(s), (QStringList{"Părțile", "Obiectul"}));
        QVERIFY(add->isEnabled());
        // Counts over the whole test: neither the failed load nor the successful retry may write
        // the list back.
        QCOMPARE(f.server().count(QStringLiteral("set_module")), 0);
    }

    void documentsTab()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        // The clock is fixed before the dialog opens because the new document takes today as its
        // date. The body expected below has 2026-12-03 for that reason.
        Clock::setForTests({QDateTime(QDate(2026, 12, 3), QTime(9, 0)), std::nullopt});
        const auto c = stored(f, 202);
        ContractDetailScreen *s = openDetail(f, *c);
        QVERIFY(s);
        s->tabs()->setCurrentIndex(2);
        // The counter has its own singular. One document reads "1 document" and two read "2
        // documente", so both forms are checked, here and after the addition.
        QCOMPARE(f.text(QStringLiteral("contractNumarDocumente")), QStringLiteral("1 document"));
        QCOMPARE(f.text(QStringLiteral("documentConexLinie")), QStringLiteral("Anexă • 1 • 2026-12-01"));
        QCOMPARE(f.text(QStringLiteral("documentConexStatus")), QStringLiteral("Finalizat"));

        QVERIFY(f.click(QStringLiteral("contractAdaugaDocument")));
        QWidget *d = f.waitForDialog(QStringLiteral("documentConexDialog"));
        QVERIFY(d);
        f.shot(QStringLiteral("contract_document_dialog"), d);
        // Blank only: the dialog stays, nothing is sent.
        QVERIFY(f.type(QStringLiteral("documentConexTitlu"), QStringLiteral("   ")));
        QVERIFY(f.click(QStringLiteral("documentConexAdauga")));
        QVERIFY(d->isVisible());
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);
        QCOMPARE(f.text(QStringLiteral("documentConexEroare")), QStringLiteral("Titlul este obligatoriu"));
        QVERIFY(f.type(QStringLiteral("documentConexTitlu"), QStringLiteral(" Proces verbal decembrie ")));
        QVERIFY(f.type(QStringLiteral("documentConexNumar"), QStringLiteral(" 12 ")));
        QVERIFY(f.click(QStringLiteral("documentConexAdauga")));
        const fake::Request *add = f.waitForRequest(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->path, kDocumente);
        // The body is compared as text, which also fixes the order of the keys and the nulls sent
        // for content and file. Title and number arrive trimmed: " 12 " becomes "12".
        QCOMPARE(QString::fromUtf8(add->body),
                 QStringLiteral(R"({"contract_id":202,"tip_document":"proces_verbal","titlu":"Proces verbal decembrie","numar_document":"12",)"
                                R"("data_document":"2026-12-03","continut":null,"fisier_url":null,"fisier_nume":null,"status":"draft"})"));
        // The addition shows only after the list has been loaded again, so the data is waited for
        // first and the label second.
        WAIT_COMPARE(s->documente().size(), 2);
        WAIT_COMPARE(f.text(QStringLiteral("contractNumarDocumente")), QStringLiteral("2 documente"));
        f.shot(QStringLiteral("contract_documente_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("contract_documente_800"));

        // A refused add shows the back end's message.
        f.server().on(kDocumente, QStringLiteral("add"), fake::Reply::json(R"({"success":false,"message":"Titlu prea lung"})"));
        QVERIFY(f.click(QStringLiteral("contractAdaugaDocument")));
        QVERIFY(f.waitForDialog(QStringLiteral("documentConexDialog")));
        QVERIFY(f.type(QStringLiteral("documentConexTitlu"), QStringLiteral("X")));
        QVERIFY(f.click(QStringLiteral("documentConexAdauga")));
        // A refused addition is reported in the detail screen's own bar, while the blank title
        // above was reported inside the dialog. The first comes from the back end, the second is
        // found before anything is sent.
        WAIT_COMPARE(s->bar()->text(), QStringLiteral("Titlu prea lung"));
        f.server().clearScript();

        // Delete after the question, then the list comes back without it.
        WAIT_VERIFY(!s->seIncarcaDocumente() && f.find(QStringLiteral("documentConexSterge")));
        // The answer is prepared before the click because the question is asked while the click is
        // being handled. Prepared later, it would miss that question.
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(QStringLiteral("documentConexSterge")));
        const fake::Request *del = f.waitForRequest(QStringLiteral("delete"));
        QVERIFY(del);
        QCOMPARE(del->bodyText("id"), QStringLiteral("503"));
        WAIT_COMPARE(s->documente().size(), 1);
        // "Nu" deletes nothing.
        WAIT_VERIFY(!s->seIncarcaDocumente() && f.find(QStringLiteral("documentConexSterge")));
        Dialogs::setNextConfirm(false);
        QVERIFY(f.click(QStringLiteral("documentConexSterge")));
        // That nothing is sent can only be shown once the pending work has run out, so the test
        // lets things settle before counting. The single delete is the one confirmed earlier.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("delete")), 1);
    }

    // The preview: refused without modules; with them, opened with the
    // modules as received and the client when found; the edit closes the
    // detail after a save.
    void titleBarActions()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        std::optional<PrevizualizareArgs> previewed;
        // The real preview is replaced by a label, and its arguments are copied out for
        // inspection. `previewed` stays empty until the router builds that screen, so its being
        // filled also proves that the preview was opened.
        Router::registerSubScreen(QStringLiteral("/contracte"), keyContractPrevizualizare, QString(),
                                  [&previewed](AppContext &, const RouteMatch &m) -> QWidget * {
                                      previewed = m.extra<PrevizualizareArgs>(QStringLiteral("previzualizare"));
                                      return new QLabel(QStringLiteral("previzualizare"));
                                  });
        // The form is replaced by one button whose click closes it with true, the result a saved
        // form gives. When no contract comes along the factory returns null, so finding the button
        // later also proves that the detail passed its contract on.
        Router::registerSubScreen(QStringLiteral("/contracte"), keyContractFormular, QString(),
                                  [](AppContext &, const RouteMatch &m) -> QWidget * {
                                      auto *b = new QPushButton(QStringLiteral("salvează"));
                                      b->setObjectName(QStringLiteral("formularTest"));
                                      QObject::connect(b, &QPushButton::clicked, b,
                                                       [] { Router::instance()->popWith(true); });
                                      return m.extra<Contract>(QStringLiteral("contract")) ? b : nullptr;
                                  });
        // Contract 201 has no modules attached. The refusal is a warning in the bar and the detail
        // stays current, so nothing was pushed on top of it.
        const auto fara = stored(f, 201);
        ContractDetailScreen *s = openDetail(f, *fara);
        QVERIFY(s);
        QVERIFY(f.click(QStringLiteral("contractVizionare")));
        QCOMPARE(s->bar()->text(), QStringLiteral("Adăugați module pentru a previzualiza contractul"));
        QCOMPARE(s->bar()->level(), MessageBar::Level::Warning);
        QCOMPARE(f.router().currentScreen(), s);
        f.router().pop();

        auto cu = stored(f, 202);
        cu->clientId = 999; // a client the list does not hold
        s = openDetail(f, *cu);
        QVERIFY(f.click(QStringLiteral("contractVizionare")));
        // Filled once the router has built the preview. An unknown client does not hold the
        // preview back; it opens with the client left empty and with both modules in the order the
        // server gave, id 5 being the second.
        WAIT_VERIFY(previewed.has_value());
        QCOMPARE(previewed->module.size(), 2);
        QCOMPARE(jr::text(previewed->module.at(1).if_contains("modul_id")), QStringLiteral("5"));
        QVERIFY(!previewed->client);
        f.router().pop();
        QCOMPARE(f.router().currentScreen(), s);
        // The edit is started directly, without its button, and then the form is popped without a
        // result. The detail has to tell this apart from a close with true, after which it would
        // close itself.
        s->_editeaza();
        f.router().pop(); // cancelled form: the detail stays
        QCOMPARE(f.router().currentScreen(), s);

        // Opened with an opener that reloads: a saved edit closes it with true.
        QVariant result;
        // The callback travels as an extra of the pushed screen and receives the value that screen
        // closes with. `result` is invalid to begin with, so it equals true only if the detail
        // really handed that value on.
        const ScreenClosed closed{[&result](const QVariant &v) { result = v; }};
        f.router().pushScreen(QStringLiteral("/contracte"), keyContract,
                              {{QStringLiteral("contract"), QVariant::fromValue(*cu)},
                               {Router::keyOnClosed, QVariant::fromValue(closed)}});
        auto *detail = qobject_cast<ContractDetailScreen *>(f.router().currentScreen());
        QVERIFY(detail);
        QVERIFY(f.click(QStringLiteral("contractEditeaza")));
        // Two closings follow from one click. The form pops with true, the detail takes that as a
        // saved edit and closes with true in turn, and the callback stores it. The screen left on
        // top is `s`, the detail opened earlier underneath.
        QVERIFY(f.click(QStringLiteral("formularTest")));
        WAIT_COMPARE(result, QVariant(true));
        QCOMPARE(f.router().currentScreen(), s);
    }

    // The list as `contracte` sees it: real statuses, chips with the
    // search, the order, a draft deleted by keyboard, a detail opened and
    // the reload on its return.
    void contractsList()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        auto *list = f.find<ContracteListScreen>(QStringLiteral("contracteListScreen"));
        QVERIFY(list);
        WAIT_VERIFY(!list->state().seIncarca());
        // Reads the rows shown at the moment of the call, so the same lambda serves after each
        // filter, search, deletion and reload. The text gives both content and order.
        auto numbers = [list] {
            QStringList out;
            for (const Contract &c : list->afisate())
                out << c.numarContract;
            return out.join(u' ');
        };
        // Newest registration first (a contract without one by its start); same day: 10 before 9.
        QCOMPARE(numbers(), QStringLiteral("10 9 8 7 11 6"));
        f.shot(QStringLiteral("contracte_lista_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("contracte_lista_800"));
        {
            // Scrolled to the end, nothing of the last card lies under the
            // floating button: the list paints nothing where it stands.
            QListView *view = list->lista();
            // At 800x600 the cards must not all fit. If the scroll range were 0, the end of the
            // list would be an arbitrary position and the check below would prove nothing about
            // the last card.
            WAIT_VERIFY(view->verticalScrollBar()->maximum() > 0);
            view->scrollToBottom();
            WAIT_COMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
            f.shot(QStringLiteral("contracte_lista_800_sfarsit"));
            auto *add = f.find<QWidget>(QStringLiteral("contracteAdauga"));
            QVERIFY(add);
            // Only the viewport is grabbed, so the floating button, which is not one of its
            // children, does not appear in the picture. Whatever is drawn in that area comes from
            // the list itself.
            const QImage painted = view->viewport()->grab().toImage();
            // The button's place is known in the coordinates of the list screen, and mapFrom turns
            // it into those of the viewport, which has to be a descendant of that screen. Clipping
            // to the picture keeps the pixel reads below within range.
            const QRect under = QRect(view->viewport()->mapFrom(list, add->geometry().topLeft()), add->size()) & painted.rect();
            // Demands a real overlap. With an empty rectangle the loops would not run and the
            // count of 0 would pass without having looked at anything.
            QVERIFY(under.height() > 20);
            // The first pixel of the area serves as background colour, and any pixel that differs
            // from it counts as drawn, be it text, border or shadow.
            const QRgb empty = painted.pixel(under.topLeft());
            int drawn = 0;
            for (int y = under.top(); y <= under.bottom(); ++y)
                for (int x = under.left(); x <= under.right(); ++x)
                    drawn += painted.pixel(x, y) != empty;
            QCOMPARE(drawn, 0);
        }
        f.window().resize(1366, 768);
        struct Case {
            const char *chip, *search, *shown;
        };
        // A chip and a search narrow the list together: "lunare" alone gives 9 and 8, and with
        // "ianuarie" only 9 is left. " OLIMPIADE " shows that spaces around the text and letter
        // case do not matter. A contract can answer to several chips, as 9 does to "lunare" and
        // "draft".
        for (const Case &c :
             {Case{"expirat", "", "10 6"}, Case{"activ", "", "11"}, Case{"lunare", "", "9 8"}, Case{"draft", "", "9"},
              Case{"reziliat", "", "7"}, Case{"toate", " OLIMPIADE ", "10"}, Case{"lunare", "ianuarie", "9"}}) {
            const QString chip = QStringLiteral("contracteFiltru_") + QLatin1String(c.chip);
            WAIT_VERIFY(f.find(chip)); // the chips are made anew at each choice
            QVERIFY(f.click(chip));
            WAIT_COMPARE(list->filtru(), QString::fromLatin1(c.chip));
            QVERIFY(f.type(QStringLiteral("contracteCautare"), QString::fromUtf8(c.search)));
            QCOMPARE(numbers(), QString::fromLatin1(c.shown));
        }
        // The search is emptied and the "toate" chip chosen again, because the row numbers used
        // from here on count on the full order 10 9 8 7 11 6.
        QVERIFY(f.type(QStringLiteral("contracteCautare"), QString()));
        WAIT_VERIFY(f.find(QStringLiteral("contracteFiltru_toate")));
        QVERIFY(f.click(QStringLiteral("contracteFiltru_toate")));
        WAIT_COMPARE(list->filtru(), QStringLiteral("toate"));
        // Row 1 is number 9, a monthly contract, so its tooltip speaks of the next month; row 0 is
        // number 10 and gets the plain text. The status label is worked out against the clock,
        // hence the time passed to it.
        const QList<Contract> shown = list->afisate();
        QCOMPARE(ContracteListScreen::tooltipDuplicare(shown.at(1)), QStringLiteral("Duplică pe luna următoare"));
        QCOMPARE(ContracteListScreen::tooltipDuplicare(shown.at(0)), QStringLiteral("Duplică"));
        QCOMPARE(statusLabelReal(shown.at(0), Clock::now()), QStringLiteral("Expirat"));

        // Delete, on an active contract, does nothing; on the draft it asks and deletes.
        QListView *view = list->lista();
        view->setCurrentIndex(view->model()->index(0, 0));
        keyOn(view, Qt::Key_Delete);
        // A key without effect leaves nothing to wait for. Only after pending work has run out
        // does a count of 0 mean that no deletion was sent.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("delete")), 0);
        view->setCurrentIndex(view->model()->index(1, 0));
        Dialogs::setNextConfirm(true);
        keyOn(view, Qt::Key_Delete);
        const fake::Request *del = f.waitForRequest(QStringLiteral("delete"));
        QVERIFY(del);
        // Id 203 is the contract numbered 9, the draft in row 1. Ids and contract numbers are
        // separate series, and the request must carry the id.
        QCOMPARE(del->bodyText("id"), QStringLiteral("203"));
        WAIT_COMPARE(list->bar()->text(), QStringLiteral("Contract șters"));
        WAIT_COMPARE(numbers(), QStringLiteral("10 8 7 11 6"));

        // Enter opens the detail; back reloads the list.
        const int loads = f.server().count(QStringLiteral("list"));
        // With 9 gone the order is 10 8 7 11 6, so row 1 now holds number 8. The index is set anew
        // because the rows were replaced by the reload.
        view->setCurrentIndex(view->model()->index(1, 0));
        keyOn(view, Qt::Key_Return);
        WAIT_VERIFY(qobject_cast<ContractDetailScreen *>(f.router().currentScreen()));
        QCOMPARE(qobject_cast<ContractDetailScreen *>(f.router().currentScreen())->contract().numarContract, QStringLiteral("8"));
        f.router().pop();
        // Asks for more loads than before and not for an exact count, since what matters is that
        // coming back fetched the list at least once.
        WAIT_VERIFY(f.server().count(QStringLiteral("list")) > loads);

        // Ctrl+D opens the duplication of the current card.
        view->setCurrentIndex(view->model()->index(1, 0));
        keyOn(view, Qt::Key_D, Qt::ControlModifier);
        QWidget *d = f.waitForDialog(QStringLiteral("duplicareDialog"));
        QVERIFY(d);
        QVERIFY(d->windowTitle().startsWith(QStringLiteral("Duplică contract pe ")));
        // Cancelled so that the dialog is not left open when the fixture is torn down at the end
        // of the test.
        QVERIFY(f.click(QStringLiteral("duplicareAnuleaza")));
    }

    // The user acts while a long list is still loading (its order and search
    // texts worked out after the reply): keys typed meanwhile are the search
    // applied once the rows are in, a newer load wins over the older one's
    // rows, a screen closed meanwhile is left alone. The list stays hidden
    // behind the loading page until its rows are in.
    void actingWhileLoading_data()
    {
        QTest::addColumn<QString>("act");
        QTest::newRow("keys typed") << QStringLiteral("type");
        QTest::newRow("a newer load") << QStringLiteral("reload");
        QTest::newRow("screen closed") << QStringLiteral("close");
    }
    void actingWhileLoading()
    {
        QFETCH(QString, act);
        // Large enough for the sorting and the search texts to take noticeable time after the
        // reply. With a handful of rows the work could be over before the second action lands, and
        // the race would not be exercised.
        constexpr int kMany = 20000;
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        // A QPointer and not a plain pointer, because in the close case the screen is destroyed
        // during the test. It turns null at that moment, which is also how the test knows.
        QPointer<ContracteListScreen> list = f.find<ContracteListScreen>(QStringLiteral("contracteListScreen"));
        QVERIFY(list);
        QVERIFY(TestWait::until([&] { return !list->state().seIncarca(); }));
        const QList<Contract> sample = list->afisate();
        QVERIFY(!sample.isEmpty());
        const fake::Request *first = f.server().last(QStringLiteral("list"));
        QVERIFY(first && f.server().handler());
        // Asks the platform's own handler for its answer to the earlier request and keeps it. The
        // path is about to be scripted with the long list, and the reload case needs the ordinary
        // answer again as its second script.
        const std::optional<fake::Reply> sampleReply = f.server().handler()(*first);
        QVERIFY(sampleReply);
        const int loads = f.server().count(QStringLiteral("list"));
        // Typing gets an answer held until the keys landed while loading.
        auto held = std::make_unique<QObject>();
        f.server().on(kContracte, QStringLiteral("list"),
                      act == QLatin1String("type") ? fake::Reply::ok(manyContracts(kMany)).until(held.get())
                                                   : fake::Reply::ok(manyContracts(kMany)));
        QVERIFY(f.click(QStringLiteral("contracteReincarca")));
        // The loading state has to begin within the click itself, with the list already hidden.
        // Otherwise the old rows could still be used after the reload was asked for.
        QVERIFY(list->state().seIncarca());
        QVERIFY(!list->lista()->isVisible());
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("list")) > loads; }));
        if (act == QLatin1String("type")) {
            // The reply is held back, so this is certain and not a matter of timing: the keys
            // below arrive while the screen is still loading.
            QVERIFY(list->state().seIncarca());
            auto *search = f.find<QLineEdit>(QStringLiteral("contracteCautare"));
            QVERIFY(search);
            search->setFocus();
            QTest::keyClicks(search, QStringLiteral("ii 12"));
            // Destroying the object releases the reply that was tied to it. The rows come in after
            // the search text, and the screen must apply the text as it stands at that point.
            held.reset();
            QVERIFY(TestWait::until([&] { return !list->state().seIncarca(); }, 20000));
            QCOMPARE(list->state().contracte().size(), kMany);
            // The expected rows come from the same filter function, applied to the full list once
            // it is in. The screen therefore has to match it in content and in order, with the
            // text typed before the rows existed.
            const QList<Contract> expected = contracteFiltrate(list->state().contracte(), list->filtru(),
                                                               QStringLiteral("ii 12"), Clock::now());
            // Guards the comparison. If the search found nothing, or all 20000 rows, the screen
            // could agree without having applied it.
            QVERIFY(!expected.isEmpty() && expected.size() < kMany);
            QCOMPARE(idsOf(list->afisate()), idsOf(expected));
            QVERIFY(list->lista()->isVisible());
        } else if (act == QLatin1String("reload")) {
            // The second load is short while the first still has 20000 rows to work through, so
            // the older one can finish last. Its rows must be dropped, not shown over the newer
            // ones.
            f.server().on(kContracte, QStringLiteral("list"), *sampleReply);
            QVERIFY(f.click(QStringLiteral("contracteReincarca")));
            QVERIFY(TestWait::until([&] { return !list->state().seIncarca(); }, 20000));
            // Whatever of the older load was still under way lands too late.
            QVERIFY(TestWait::settled(f));
            QVERIFY(!list->state().seIncarca());
            QCOMPARE(idsOf(list->afisate()), idsOf(sample));
            QVERIFY(list->lista()->isVisible());
        } else {
            // Going to another screen destroys the list while its load is under way. Settling
            // afterwards gives the late result time to arrive, so code still reaching for the
            // destroyed screen would run inside this test and not go unnoticed.
            f.router().go(QStringLiteral("/contracte?ecran=clienti"));
            QVERIFY(TestWait::until([&] { return list.isNull(); }));
            QVERIFY(TestWait::settled(f));
            QVERIFY(f.find<QWidget>(QStringLiteral("clientiScreen")));
        }
    }

    // A monthly contract ending on its month's last day, carried over from
    // the list: the copy ends on the next month's last day, takes the first
    // number no contract holds and names the new month in its title.
    void duplicationFromTheList()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        auto *list = f.find<ContracteListScreen>(QStringLiteral("contracteListScreen"));
        QVERIFY(list);
        WAIT_VERIFY(!list->state().seIncarca());
        // The row is looked up by contract number, so this test does not depend on the sort order.
        // -1 marks "not found" and is caught before it reaches the model.
        int row = -1;
        for (int i = 0; i < list->afisate().size(); ++i)
            if (list->afisate().at(i).numarContract == QStringLiteral("9"))
                row = i;
        QVERIFY(row >= 0);
        QListView *view = list->lista();
        view->setCurrentIndex(view->model()->index(row, 0));
        keyOn(view, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(f.waitForDialog(QStringLiteral("duplicareDialog")));
        QCOMPARE(f.text(QStringLiteral("duplicareNumar")), QStringLiteral("12")); // 10 and 11 are taken
        QCOMPARE(f.text(QStringLiteral("duplicareTitluContract")), QStringLiteral("Transport elevi — februarie"));
        QCOMPARE(f.find<DateField>(QStringLiteral("duplicareInceput"))->displayText(), QStringLiteral("05/02/2027"));
        // February 2027 has 28 days, so an end on the last day of January becomes the 28th;
        // carrying over day 31 would give no valid date. The fields show day/month/year, while the
        // request further down has the same day as 2027-02-28.
        QCOMPARE(f.find<DateField>(QStringLiteral("duplicareSfarsit"))->displayText(), QStringLiteral("28/02/2027"));
        QVERIFY(f.click(QStringLiteral("duplicareConfirma")));
        const fake::Request *add = f.waitForRequest(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->bodyText("numar_contract"), QStringLiteral("12"));
        QCOMPARE(add->bodyText("titlu"), QStringLiteral("Transport elevi — februarie"));
        QCOMPARE(add->bodyText("data_sfarsit"), QStringLiteral("2027-02-28"));
    }

    // A new contract, letter or minutes: leaving untouched asks nothing;
    // typed, then Alt+Left asks, "Nu" keeps the form as typed, "Da" leaves.
    void newEditorsAskBeforeLeaving_data()
    {
        // `key` is the sub-screen to open and `field` the object name of the line edit to type
        // into. Three different forms thus go through the same steps.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        QTest::newRow("contract") << keyContractFormular << "contract_numar_contract";
        QTest::newRow("letter") << keyAdresaFormular << "adresaNumar";
        QTest::newRow("minutes") << keyProcesVerbalFormular << "pv_numar_pv";
    }
    void newEditorsAskBeforeLeaving()
    {
        QFETCH(QString, key);
        QFETCH(QString, field);
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        // The screen the forms are pushed over. Its being current again is how the test sees that
        // a form was really left.
        QWidget *home = f.router().currentScreen();
        // Opens a form without arguments, which makes it a new entry. It waits until the field
        // exists and no unsaved change is reported, so values the form fills in by itself are not
        // taken for typing. The window is made active because shortcuts need an active window, and
        // null is returned when the form does not get ready.
        auto open = [&] {
            f.router().pushScreen(QStringLiteral("/contracte"), key, {});
            QLineEdit *e = nullptr;
            const bool opened = TestWait::until([&] {
                return (e = f.find<QLineEdit>(field)) && !UnsavedChanges::in(f.router().currentScreen())
                       && f.router().currentScreen() != home;
            });
            QApplication::setActiveWindow(&f.window());
            return opened ? e : nullptr;
        };
        QLineEdit *first = open();
        QVERIFY(first);
        // No answer is prepared for this first leave. Untouched, the form has to close straight
        // away; a question would keep it open and the wait for `home` would fail.
        keyOn(first, Qt::Key_Left, Qt::AltModifier);
        WAIT_COMPARE(f.router().currentScreen(), home);

        QLineEdit *e = open();
        QVERIFY(e);
        QWidget *form = f.router().currentScreen();
        WAIT_VERIFY(e->isVisible());
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("77"));
        QVERIFY(UnsavedChanges::in(form));
        QString shown;
        // Has to be armed before the key is pressed, because the question holds up the key
        // handling until it is closed. Escape then counts as "Nu", and `shown` receives the title
        // of the dialog that appeared.
        GuiFixture::keyOnNextDialog(Qt::Key_Escape, &shown);
        keyOn(e, Qt::Key_Left, Qt::AltModifier);
        WAIT_COMPARE(shown, QStringLiteral("Modificări nesalvate"));
        QCOMPARE(f.router().currentScreen(), form);
        // Checks only the end of the text, so a field that opened with a value of its own passes
        // as well. What matters is that the typed digits are still there.
        QVERIFY(e->text().endsWith(QStringLiteral("77")));
        Dialogs::setNextConfirm(true);
        // The closed dialog may have taken the activation with it. The window is made active again
        // so that Alt+Left reaches the form a second time.
        QApplication::setActiveWindow(&f.window());
        keyOn(e, Qt::Key_Left, Qt::AltModifier);
        WAIT_COMPARE(f.router().currentScreen(), home);
    }

    // A new contract written from the list: both pickers by keyboard, the
    // CIM section by its category, the map sent, the list reloaded.
    void contractForm()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        // Fixed before the form opens, since a new contract starts on the current day. The request
        // further down carries 2027-01-10 although no start date is typed.
        Clock::setForTests({QDateTime(QDate(2027, 1, 10), QTime(9, 0)), std::nullopt});
        auto *list = f.find<ContracteListScreen>(QStringLiteral("contracteListScreen"));
        WAIT_VERIFY(list && !list->state().seIncarca());
        QVERIFY(f.click(QStringLiteral("contracteAdauga")));
        auto *form = qobject_cast<ContractFormScreen *>(f.router().currentScreen());
        QVERIFY(form);
        WAIT_VERIFY(!form->seIncarca());
        // Both extra sections stay hidden until a category is chosen that calls for one of them.
        // Later the employment category opens the first and leaves the second closed.
        QVERIFY(!GuiFixture::isShown(form->sectiuneCIM()) && !GuiFixture::isShown(form->sectiuneInspectie()));
        // Saving empty: the messages under the fields, nothing sent.
        QVERIFY(f.click(QStringLiteral("contractFormSalveaza")));
        QCOMPARE(f.text(QStringLiteral("contract_numar_contract_eroare")), QStringLiteral("Obligatoriu"));
        QCOMPARE(form->pickerClient()->error(), QStringLiteral("Selectați un client"));
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);

        QVERIFY(f.type(QStringLiteral("contract_numar_contract"), QStringLiteral("12")));
        // The client by keyboard: type, Down, Enter; a natural person fills hours, salary and title.
        TypeAheadPicker *client = form->pickerClient();
        client->field()->setFocus();
        QTest::keyClicks(client->field(), QStringLiteral("ionescu"));
        // The suggestions appear a moment after typing, so the popup is waited for. The keys that
        // follow go to the popup and not to the field, because the open popup is what takes them.
        WAIT_VERIFY(client->popup()->isVisible());
        QCOMPARE(client->suggestions().size(), 1);
        f.shot(QStringLiteral("contract_formular_picker"));
        QTest::keyClick(client->popup(), Qt::Key_Down);
        QTest::keyClick(client->popup(), Qt::Key_Return);
        WAIT_VERIFY(client->chosen().has_value());
        QCOMPARE(client->field()->text(), QStringLiteral("Ionescu Ana"));
        // Choosing a natural person also writes the title, built from the client's name. The hours
        // and the salary are filled by the same choice but checked only once their section is
        // visible.
        QCOMPARE(f.text(QStringLiteral("contract_titlu")), QStringLiteral("Antrenor atletism – Ionescu Ana"));
        // Typing again does not change the choice.
        QTest::keyClicks(client->field(), QStringLiteral("x"));
        // The choice is kept apart from the text in the field. More typing changes only what is
        // displayed, and the request still carries client 23.
        QVERIFY(client->chosen().has_value());

        TypeAheadPicker *cat = form->pickerCategorie();
        cat->field()->setFocus();
        QTest::keyClicks(cat->field(), QStringLiteral("munca"));
        WAIT_VERIFY(cat->popup()->isVisible());
        QTest::keyClick(cat->popup(), Qt::Key_Down);
        QTest::keyClick(cat->popup(), Qt::Key_Return);
        WAIT_VERIFY(GuiFixture::isShown(form->sectiuneCIM()));
        QVERIFY(!GuiFixture::isShown(form->sectiuneInspectie()));
        QCOMPARE(f.text(QStringLiteral("contract_ore_saptamana")), QStringLiteral("10.0"));
        QCOMPARE(f.text(QStringLiteral("contract_salariu_brut")), QStringLiteral("3200.0"));
        // A dot together with a comma is refused, so "1.234,5" is an error and not guessed to be
        // 1234.5. A comma alone is a decimal separator: "12,5" goes out as the number 12.5.
        QVERIFY(f.type(QStringLiteral("contract_valoare_totala"), QStringLiteral("1.234,5")));
        QVERIFY(f.click(QStringLiteral("contractFormSalveaza")));
        QCOMPARE(f.text(QStringLiteral("contract_valoare_totala_eroare")), QStringLiteral("Număr invalid (ex: 1500.50)"));
        QVERIFY(f.type(QStringLiteral("contract_valoare_totala"), QStringLiteral("12,5")));
        f.shot(QStringLiteral("contract_formular_cim_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("contract_formular_cim_800"));
        const int loads = f.server().count(QStringLiteral("list"));
        QVERIFY(f.click(QStringLiteral("contractFormSalveaza")));
        const fake::Request *add = f.waitForRequest(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->bodyText("client_id"), QStringLiteral("23"));
        QCOMPARE(add->bodyText("categorie_id"), QStringLiteral("5"));
        QCOMPARE(add->bodyText("data_inceput"), QStringLiteral("2027-01-10"));
        // Reads the values as numbers, with 0 for one that is missing, so an absent field fails
        // the comparison instead of dereferencing nothing.
        QCOMPARE(jr::numberOpt(add->bodyValue("valoare_totala")).value_or(0), 12.5);
        QCOMPARE(jr::numberOpt(add->bodyValue("ore_saptamana")).value_or(0), 10.0);
        // The fields of the section that stayed closed are still sent, as explicit nulls. The
        // pointer is used directly here, so the key has to be in the body.
        QVERIFY(add->bodyValue("cadru_inspectat_id")->is_null());
        QVERIFY(add->bodyValue("luna_regenerare")->is_null());
        WAIT_VERIFY(!qobject_cast<ContractFormScreen *>(f.router().currentScreen()));
        WAIT_VERIFY(f.server().count(QStringLiteral("list")) > loads);
    }

    // Editing the stored inspection contract: its section shows, the
    // teacher is chosen, `update` carries the id; a refusal keeps the form.
    void contractFormEdit()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        const auto c = stored(f, 206);
        QVERIFY(c);
        // A contract among the arguments turns the form into an edit. It is then filled from the
        // stored values, and saving calls `update` where a new one calls `add`.
        f.router().pushScreen(QStringLiteral("/contracte"), keyContractFormular,
                              {{QStringLiteral("contract"), QVariant::fromValue(*c)}});
        auto *form = qobject_cast<ContractFormScreen *>(f.router().currentScreen());
        QVERIFY(form);
        WAIT_VERIFY(!form->seIncarca());
        QVERIFY(GuiFixture::isShown(form->sectiuneInspectie()));
        // The contract stores only the teacher's id, 22. The name in the field shows that the id
        // was matched with the loaded list, which is why the form's loading is waited for first.
        QCOMPARE(form->pickerCadru()->field()->text(), QStringLiteral("Matei Dan (CNP 1750312040033)"));
        QCOMPARE(f.text(QStringLiteral("contract_tarif_orar")), QStringLiteral("60.0"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("contractTipInspectie"))->currentData().toString(), QStringLiteral("curenta_1"));
        f.shot(QStringLiteral("contract_formular_inspectie_1366"));
        f.server().on(kContracte, QStringLiteral("update"), fake::Reply::json(R"({"success":false,"message":"Contract blocat"})"));
        // The form has two save buttons. This one meets the refusal and the other, further down,
        // does the successful save, so both are shown to reach the same request.
        QVERIFY(f.click(QStringLiteral("contractFormSalveazaBara")));
        WAIT_COMPARE(form->bar()->text(), QStringLiteral("Contract blocat"));
        QCOMPARE(f.router().currentScreen(), form);
        const fake::Request *upd = f.server().last(QStringLiteral("update"));
        QCOMPARE(upd->bodyKeys().first(), QStringLiteral("id"));
        QCOMPARE(upd->bodyText("id"), QStringLiteral("206"));
        QCOMPARE(upd->bodyText("cadru_inspectat_id"), QStringLiteral("22"));
        // Not touched in the form, so it must return as stored. An edit that sent a default status
        // would change the contract without the user knowing.
        QCOMPARE(upd->bodyText("status"), QStringLiteral("expirat"));
        f.server().clearScript();
        QVERIFY(f.click(QStringLiteral("contractFormSalveaza")));
        WAIT_VERIFY(f.router().currentScreen() != form);
    }

    // The services as `contracte` keeps them: the card's line, a new one
    // with a decimal comma, an edit that keeps its currency, a refusal
    // that keeps the dialog as typed.
    void services()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        auto *dash = f.find<DashboardScreen>(QStringLiteral("contracteDashboard"));
        dash->select(Navigation::servicii);
        auto *screen = f.find<ServiciiScreen>(QStringLiteral("serviciiScreen"));
        WAIT_VERIFY(screen && !screen->seIncarca());
        QVERIFY(!screen->servicii().isEmpty());
        // A service without unit and price still gives the separator, with both sides empty. Once
        // filled in, 150 is written with one decimal: "oră • 150.0 EUR".
        Serviciu bare;
        QCOMPARE(linieServiciu(bare), QStringLiteral(" • "));
        bare.unitateMasura = QStringLiteral("oră");
        bare.pretUnitar = 150;
        bare.moneda = QStringLiteral("EUR");
        QCOMPARE(linieServiciu(bare), QStringLiteral("oră • 150.0 EUR"));
        f.shot(QStringLiteral("contracte_servicii_1366"));

        QVERIFY(f.click(QStringLiteral("serviciiAdauga")));
        QWidget *d = f.waitForDialog(QStringLiteral("serviciuDialog"));
        QVERIFY(d);
        QVERIFY(f.type(QStringLiteral("serviciuDenumire"), QStringLiteral("   ")));
        QVERIFY(f.type(QStringLiteral("serviciuPret"), QStringLiteral("1.234,5")));
        QVERIFY(f.click(QStringLiteral("serviciuSalveaza")));
        // Both messages appear after a single save, so checking does not stop at the first wrong
        // field. A name of spaces counts as empty.
        QCOMPARE(f.text(QStringLiteral("serviciuDenumireEroare")), QStringLiteral("Obligatoriu"));
        QCOMPARE(f.text(QStringLiteral("serviciuPretEroare")), QStringLiteral("Preț invalid (ex: 150.50)"));
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);
        f.shot(QStringLiteral("contracte_serviciu_dialog"), d);
        QVERIFY(f.type(QStringLiteral("serviciuDenumire"), QStringLiteral(" Transport suplimentar ")));
        QVERIFY(f.type(QStringLiteral("serviciuUm"), QStringLiteral("cursă")));
        QVERIFY(f.type(QStringLiteral("serviciuPret"), QStringLiteral("12,50")));
        // Refused: the dialog stays with what was typed.
        f.server().on(QStringLiteral("/contracte_admin/api/servicii.php"), QStringLiteral("add"),
                      fake::Reply::json(R"({"success":false,"message":"Serviciul există deja"})"));
        QVERIFY(f.click(QStringLiteral("serviciuSalveaza")));
        WAIT_VERIFY(d->findChild<MessageBar *>()->text() == QStringLiteral("Serviciul există deja"));
        QVERIFY(d->isVisible());
        QCOMPARE(f.text(QStringLiteral("serviciuPret")), QStringLiteral("12,50"));
        // The same dialog is saved again without retyping. If the refusal had cleared a field, the
        // name or the price compared below would be wrong.
        f.server().clearScript();
        const int before = int(screen->servicii().size());
        QVERIFY(f.click(QStringLiteral("serviciuSalveaza")));
        WAIT_COMPARE(int(screen->servicii().size()), before + 1);
        const fake::Request *add = f.server().last(QStringLiteral("add"));
        QCOMPARE(add->bodyText("denumire"), QStringLiteral("Transport suplimentar"));
        QCOMPARE(jr::numberOpt(add->bodyValue("pret_unitar")).value_or(0), 12.5);
        QCOMPARE(add->bodyText("moneda"), QStringLiteral("RON"));

        // An edit keeps the service's own currency.
        qsizetype eur = -1;
        // Finds a service kept in another currency than the RON given to new ones. Only such a
        // service can show whether editing overwrites the currency with the default.
        for (qsizetype i = 0; i < screen->servicii().size(); ++i)
            if (screen->servicii().at(i).moneda == QLatin1String("EUR"))
                eur = i;
        QVERIFY(eur >= 0);
        // The edit dialog is opened directly for the service found, then saved unchanged. Whatever
        // goes out is what the dialog took over from the service.
        screen->_formular(screen->servicii().at(eur));
        QVERIFY(f.waitForDialog(QStringLiteral("serviciuDialog")));
        QVERIFY(f.click(QStringLiteral("serviciuSalveaza")));
        const fake::Request *upd = f.waitForRequest(QStringLiteral("update"));
        QVERIFY(upd);
        QCOMPARE(upd->bodyKeys().first(), QStringLiteral("id"));
        QCOMPARE(upd->bodyText("moneda"), QStringLiteral("EUR"));
    }

    // The three text-module libraries through one screen: their own
    // script and texts, a new module's "0", the order as a signed whole
    // number, a blank title refused, a refusal keeping the dialog, the
    // module's own category sent back, a delete after the question.
    void textModules_data()
    {
        // `entry` is the dashboard's navigation entry and `script` the back-end file it has to
        // talk to. `gol` and `nou` are the empty-library text and the title of the new-module
        // dialog, which tell the three libraries apart on one shared screen.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("gol");
        QTest::addColumn<QString>("nou");
        QTest::newRow("contracts") << Navigation::moduleContracte << "module.php"
                                   << "Niciun modul"
                                   << "Modul nou";
        QTest::newRow("minutes") << Navigation::modulePv << "module_pv.php"
                                 << "Niciun modul PV"
                                 << "Modul PV nou";
        QTest::newRow("letters") << Navigation::moduleAdrese << "module_adresa.php"
                                 << "Niciun modul adresă"
                                 << "Modul adresă nou";
    }
    void textModules()
    {
        QFETCH(int, entry);
        QFETCH(QString, script);
        QFETCH(QString, gol);
        QFETCH(QString, nou);
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        const QString path = QStringLiteral("/contracte_admin/api/") + script;
        // An empty library first.
        f.server().on(path, QStringLiteral("list"), fake::Reply::ok(json::array{}));
        // Scripted first, selected second: the screen loads its library as soon as the entry is
        // chosen, and it should meet the empty answer.
        f.find<DashboardScreen>(QStringLiteral("contracteDashboard"))->select(entry);
        auto *screen = f.find<ModuleScreen>(QStringLiteral("moduleScreen"));
        WAIT_VERIFY(screen && !screen->seIncarca());
        WAIT_COMPARE(f.text(QStringLiteral("moduleGol")), gol);
        // One character more than the preview holds. 81 letters are cut to 80 and followed by
        // "...", which is the smallest case where cutting happens.
        const QString longText(81, u'x');
        json::array lib{json::object{
            {"id", 41}, {"titlu", "Clauză"}, {"continut", jr::toJson(longText)}, {"ordine", 3}, {"categorie_id", 9}}};
        f.server().on(path, QStringLiteral("list"), fake::Reply::ok(lib));
        // The new script changes nothing on a screen that has already loaded, so the load is
        // started by hand and awaited.
        await(screen->_incarca());
        WAIT_VERIFY(f.find(QStringLiteral("modulText")));
        QCOMPARE(f.text(QStringLiteral("modulText")), QString(80, u'x') + QStringLiteral("..."));
        QCOMPARE(f.text(QStringLiteral("modulOrdineBadge")), QStringLiteral("3"));
        f.shot(QStringLiteral("contracte_module_") + script.section(u'.', 0, 0));

        QVERIFY(f.click(QStringLiteral("moduleAdauga")));
        QWidget *d = f.waitForDialog(QStringLiteral("modulDialog"));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), nou);
        QCOMPARE(f.text(QStringLiteral("modulOrdine")), QStringLiteral("0"));
        QVERIFY(f.type(QStringLiteral("modulTitlu"), QStringLiteral("   ")));
        QVERIFY(f.click(QStringLiteral("modulSalveaza")));
        QCOMPARE(f.text(QStringLiteral("modulTitluEroare")), QStringLiteral("Obligatoriu"));
        QCOMPARE(f.server().count(QStringLiteral("add")), 0);
        QVERIFY(f.type(QStringLiteral("modulTitlu"), QStringLiteral(" Penalități ")));
        QVERIFY(f.type(QStringLiteral("modulOrdine"), QStringLiteral(" -3 ")));
        // Only the ends are trimmed. The placeholder in double braces has to go out as typed,
        // since the library holds the text and not a filled-in copy.
        QVERIFY(f.type(QStringLiteral("modulContinut"), QStringLiteral(" {{client_denumire}} plătește penalități. ")));
        f.server().on(path, QStringLiteral("add"), fake::Reply::json(R"({"success":false,"message":"Titlu duplicat"})"));
        QVERIFY(f.click(QStringLiteral("modulSalveaza")));
        WAIT_COMPARE(d->findChild<MessageBar *>()->text(), QStringLiteral("Titlu duplicat"));
        QVERIFY(d->isVisible());
        // Scripting the same path and action again replaces the refusal. The dialog is then saved
        // a second time with the text it kept.
        f.server().on(path, QStringLiteral("add"), fake::Reply::ok(json::object{{"id", 42}}));
        // The dialog may be deleted as it closes, which would leave `d` dangling. The QPointer
        // turns null in that case, so the wait below may look at it either way.
        QPointer<QWidget> open(d);
        QVERIFY(f.click(QStringLiteral("modulSalveaza")));
        WAIT_VERIFY(!open || !open->isVisible()); // closed, and deleted with it
        const fake::Request *add = f.server().last(QStringLiteral("add"));
        QCOMPARE(add->path, path);
        // Compared as text, which fixes the key order as well. The order typed as " -3 " goes out
        // as the number -3, and a new module has no category, so that key is sent as null.
        QCOMPARE(QString::fromUtf8(add->body),
                 QStringLiteral(R"({"titlu":"Penalități","continut":"{{client_denumire}} plătește penalități.","ordine":-3,"categorie_id":null})"));

        // Editing sends the module's id and its own category; letters in the order give 0.
        // (Once the list has come back after the addition, as a user sees it.)
        WAIT_VERIFY(!screen->seIncarca());
        screen->_formular(screen->module().first());
        QVERIFY(f.waitForDialog(QStringLiteral("modulDialog")));
        // "2.5" is not a whole number, so it is sent as 0 and neither rounded nor refused. The
        // module's former order of 3 is not kept either.
        QVERIFY(f.type(QStringLiteral("modulOrdine"), QStringLiteral("2.5")));
        f.server().on(path, QStringLiteral("update"), fake::Reply::ok());
        QVERIFY(f.click(QStringLiteral("modulSalveaza")));
        const fake::Request *upd = f.waitForRequest(QStringLiteral("update"));
        QVERIFY(upd);
        QCOMPARE(upd->bodyText("id"), QStringLiteral("41"));
        QCOMPARE(upd->bodyText("categorie_id"), QStringLiteral("9"));
        QCOMPARE(upd->bodyText("ordine"), QStringLiteral("0"));

        // Delete after the question; a refusal with no message says "Eroare".
        WAIT_VERIFY(!screen->seIncarca() && f.find(QStringLiteral("modulSterge")));
        f.server().on(path, QStringLiteral("delete"), fake::Reply::json(R"({"success":false})"));
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(QStringLiteral("modulSterge")));
        WAIT_COMPARE(screen->bar()->text(), QStringLiteral("Eroare"));
        f.server().on(path, QStringLiteral("delete"), fake::Reply::ok());
        // A prepared answer serves one question, so the second deletion needs its own. The module
        // is still listed after the refusal, and its button can be used again.
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(QStringLiteral("modulSterge")));
        WAIT_COMPARE(screen->bar()->text(), QStringLiteral("Modul șters"));
        QCOMPARE(f.server().last(QStringLiteral("delete"))->bodyText("id"), QStringLiteral("41"));
    }

    // The duplication dialog over the sample back end: a monthly contract
    // into the next month, with its modules on the new contract.
    void duplicationDialog()
    {
        GuiFixture f;
        QVERIFY(openAs(f, QStringLiteral("contracte")));
        f.window().resize(1366, 768);
        // Fixes the registration date, which the dialog proposes as today: 10/12/2026. The start
        // comes from the source contract and not from the clock.
        Clock::setForTests({QDateTime(QDate(2026, 12, 10), QTime(11, 0)), std::nullopt});
        auto *admin = f.ctx().find<ContracteAdminService>();
        // A list of its own over the same service, without a list screen. Its messages and
        // contracts can then be read directly, and the dialog reports through it.
        ContracteLista lista(*admin);
        QList<std::pair<int, QString>> messages;
        // Collects level and text in order of arrival. The list is both sender and context, so the
        // connection ends with it and the captured reference is not used later.
        QObject::connect(&lista, &ContracteLista::mesaj, &lista, [&messages](ContracteLista::Nivel n, const QString &t) {
            messages.append({int(n), t});
        });
        const auto c = stored(f, 202); // monthly from 2026-12-01, no end
        QVERIFY(c);
        const qsizetype before = Async::waitFor(ContracteService(*admin).getContracte()).items.size();
        DuplicareDialog *d = DuplicareDialog::deschide(f.router().currentScreen(), lista, *c);
        QVERIFY(d);
        QVERIFY(f.waitForDialog(QStringLiteral("duplicareDialog")));
        // December 2026 plus one month rolls over into the next year, so the title reads Ianuarie
        // 2027. The source has no end date, and therefore the dialog shows no end field at all.
        QCOMPARE(d->windowTitle(), QStringLiteral("Duplică contract pe Ianuarie 2027"));
        QCOMPARE(f.text(QStringLiteral("duplicareNumar")), QStringLiteral("9"));
        QVERIFY(!f.find<DateField>(QStringLiteral("duplicareSfarsit")));
        auto *start = f.find<DateField>(QStringLiteral("duplicareInceput"));
        QCOMPARE(start->displayText(), QStringLiteral("01/01/2027"));
        QCOMPARE(start->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(start->maximumDate(), QDate(2040, 1, 1));
        QCOMPARE(f.find<DateField>(QStringLiteral("duplicareInregistrare"))->displayText(), QStringLiteral("10/12/2026"));
        f.shot(QStringLiteral("contract_duplicare_dialog"), d);
        // Moves the start on from the proposed January. The regeneration month and year, 2 and
        // 2027, and the final message all have to follow the date chosen, not the one first
        // proposed.
        start->setDate(QDate(2027, 2, 1));
        QVERIFY(f.type(QStringLiteral("duplicareNumar"), QStringLiteral(" 9/2027 ")));
        QVERIFY(f.click(QStringLiteral("duplicareConfirma")));
        const fake::Request *add = f.waitForRequest(QStringLiteral("add"));
        QVERIFY(add);
        QCOMPARE(add->bodyText("numar_contract"), QStringLiteral("9/2027"));
        QCOMPARE(add->bodyText("data_inceput"), QStringLiteral("2027-02-01"));
        QCOMPARE(add->bodyText("data_inregistrare"), QStringLiteral("2026-12-10"));
        QCOMPARE(add->bodyText("luna_regenerare"), QStringLiteral("2"));
        QCOMPARE(add->bodyText("an_regenerare"), QStringLiteral("2027"));
        // The copy starts as a draft and with no signature applied, so it does not come into being
        // as a finished contract.
        QCOMPARE(add->bodyText("status"), QStringLiteral("draft"));
        QCOMPARE(add->bodyText("aplica_semnatura"), QStringLiteral("0"));
        // Duplication takes two requests, one after the other: `add` creates the contract, and
        // set_module then needs the id from its answer. The message is waited for after both.
        QVERIFY(f.waitForRequest(QStringLiteral("set_module")));
        WAIT_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first().second, QStringLiteral("Contract duplicat pentru Februarie 2027"));
        QCOMPARE(messages.first().first, int(ContracteLista::Nivel::succes));
        const fake::Request *set = f.server().last(QStringLiteral("set_module"));
        // The id has to go out as a JSON integer. Comparing it as text would also accept "123" in
        // quotes, so its kind is checked separately.
        QCOMPARE(set->bodyValue("contract_id")->kind(), json::kind::int64);
        // The copy's positions begin at 1 here, while a list rewritten by the detail screen begins
        // at 0. What matters for display is the order, and the copy shows the same two titles in
        // the same order.
        QCOMPARE(lastSet(f), QStringLiteral("4:1 5:2"));
        WAIT_VERIFY(!lista.seIncarca());
        // The copy is there, with the source's modules.
        const qint64 nou = jr::toInt(set->bodyValue("contract_id"));
        // The list reloads itself after the duplication, so the contract is expected there without
        // asking for it. The copy is then read from the back end again, to show it was stored and
        // not only displayed.
        WAIT_COMPARE(lista.contracte().size(), before + 1);
        const auto copie = stored(f, nou);
        QVERIFY(copie);
        ContractDetailScreen *s = openDetail(f, *copie);
        QCOMPARE(titles(s), (QStringList{"Părțile", "Obiectul"}));

        // A source whose start does not read opens nothing and says so.
        Contract bad = *c;
        // Dates are kept as year-month-day, so this text does not read as one. Without a start
        // there is no next month to propose, hence the null result and the warning.
        bad.dataInceput = QStringLiteral("01.12.2026");
        QVERIFY(!DuplicareDialog::deschide(f.router().currentScreen(), lista, bad));
        QCOMPARE(messages.last().first, int(ContracteLista::Nivel::avertisment));
        // "Anulează" creates nothing.
        const int adds = f.server().count(QStringLiteral("add"));
        QVERIFY(DuplicareDialog::deschide(f.router().currentScreen(), lista, *c));
        QVERIFY(f.waitForDialog(QStringLiteral("duplicareDialog")));
        QVERIFY(f.click(QStringLiteral("duplicareAnuleaza")));
        // Cancelling gives nothing to wait for, so pending work is allowed to run out before the
        // count is compared with the one taken beforehand.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("add")), adds);
    }
};

// Provides a main() with a QApplication, which widgets need. The class is declared in a source
// file and not in a header, so its generated moc code has to be included at the end, after the
// class.
QTEST_MAIN(TestContracteContract)
#include "test_contracte_contract.moc"
