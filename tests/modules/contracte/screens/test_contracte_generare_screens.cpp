// Documents from templates against the sample platform: as `secretar`, the
// own library's "Folosește" (the school-data request on the wire, the split
// into automatic values and typed fields, the client picker, the upload's
// keys, the filled DOCX read back, the copy opened in LibreOffice, the
// title required, the subscriber's letterhead when the school data is
// refused); as `contracte`, the two steps from a contract (prefill,
// counter, back and forth, a new choice resetting, the upload). The picker
// on its own: chips, search and the empty texts. VELATRO_SHOTS_DIR saves
// pictures.
#include "core/async.h"
#include "core/clock.h"
#include "core/session/app_context.h"
#include "docx_reader.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "documents/word_editor.h"
#include "modules/contracte/contracte_documente.h"
#include "modules/contracte/screens/biblioteca_mea_screen.h"
#include "modules/contracte/screens/contract_detail_screen.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/genereaza_din_template.h"
#include "modules/contracte/screens/genereaza_document_screen.h"
#include "platform/process_runner.h"
#include "sample_contracte_generare.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "core/session/auth_notifier.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Contracte;

namespace {
// Path the upload must arrive on; ownTemplateWithoutClient compares it with the recorded request's
// path.
const QString kDocs = QStringLiteral("/contracte_admin/api/documente_mele.php");

// Gives null while the dashboard does not exist yet, which is what openHome polls on.
DashboardScreen *dashboard(GuiFixture &f) { return f.find<DashboardScreen>(QStringLiteral("contracteDashboard")); }

// Signs in as `account` and waits for the contracts home page. Failure comes back as false because
// QVERIFY holds a bare return and does not compile in a function with a result; the caller wraps
// the call in QVERIFY instead.
bool openHome(GuiFixture &f, const QString &account)
{
    if (!f.start() || !f.signIn(UserType::velatro3, account))
        return false;
    // The size is set before the page opens, so the layout starts from the same width that shots()
    // restores at its end.
    f.window().resize(1366, 768);
    f.open(QStringLiteral("/contracte"));
    return TestWait::until([&] { return dashboard(f) != nullptr; });
}

// Goes on from openHome to the own library and returns its screen once the list has loaded. Null
// means that one of the steps failed or timed out, so callers check it before use.
BibliotecaMeaScreen *ownLibrary(GuiFixture &f)
{
    if (!openHome(f, QStringLiteral("secretar")))
        return nullptr;
    dashboard(f)->select(Navigation::bibliotecaMea);
    BibliotecaMeaScreen *s = nullptr;
    // The condition looks the screen up again at each poll, since it may not exist at the first
    // ones. After a timeout `s` can still point to a screen that is loading, hence the explicit
    // null below.
    if (!TestWait::until([&] { return (s = f.findType<BibliotecaMeaScreen>()) && !s->seIncarca(); }))
        return nullptr;
    if (!TestWait::settled(f))
        return nullptr;
    return s;
}

// The "Folosește" button of the row of template `id`.
QToolButton *useButton(QWidget *root, qint64 id)
{
    // The rows share one object name, so the templateId property tells them apart. A row without
    // that property would read as 0, so 0 is no use as an id to look for. A row found without a
    // button gives null, the same as no row.
    for (QWidget *row : root->findChildren<QWidget *>(QStringLiteral("bibliotecaRand"))) {
        if (row->property("templateId").toLongLong() == id)
            return row->findChild<QToolButton *>(QStringLiteral("bibliotecaFoloseste"));
    }
    return nullptr;
}

// Turns the base64 text of the upload back into the bytes of the DOCX. fromBase64 skips invalid
// characters by default, so a damaged body shows up later, when the parts are read, and not here.
QByteArray uploaded(const fake::Request *r) { return QByteArray::fromBase64(r->bodyText("fisier_base64").toLatin1()); }

// Text of one part of the DOCX, paragraphs joined by newlines with none at the end. A header of a
// single paragraph can therefore be compared whole, while the body is searched with contains().
QString plain(const QByteArray &docx, const QString &part)
{
    QStringList out;
    for (const DocxReader::Paragraph &p : DocxReader::paragraphs(DocxReader::partText(docx, part)))
        out << p.text;
    return out.join(u'\n');
}

QString fieldText(GuiFixture &f, const QString &name)
{
    auto *e = f.find<QPlainTextEdit>(name);
    return e ? e->toPlainText() : QStringLiteral("<none>");
}

// The current field of a placeholder (a rebuilt step may still hold the
// hidden fields of the one before until the loop turns).
QLineEdit *genField(QWidget *screen, const QString &placeholder)
{
    for (QLineEdit *e : screen->findChildren<QLineEdit *>(QStringLiteral("gen_") + placeholder)) {
        bool hidden = false;
        // Walks from the field up to the screen, as hiding a parent hides the field too. A Qt
        // widget that was not shown yet also reports isHidden(), so just those with an explicit
        // show or hide behind them count; otherwise a freshly built field would be skipped as if
        // it were an old one.
        for (QWidget *p = e; p && p != screen; p = p->parentWidget())
            hidden = hidden || (p->testAttribute(Qt::WA_WState_ExplicitShowHide) && p->isHidden());
        if (!hidden)
            return e;
    }
    return nullptr;
}

// Takes the same picture at two window sizes: "generare_pas1" gives generare_pas1_1366 and
// generare_pas1_800. The window goes back to 1366x768 at the end, so the steps after a picture run
// in the layout they had before it.
void shots(GuiFixture &f, const QString &name, QWidget *w = nullptr)
{
    f.window().resize(1366, 768);
    f.shot(name + QStringLiteral("_1366"), w);
    f.window().resize(800, 600);
    f.shot(name + QStringLiteral("_800"), w);
    f.window().resize(1366, 768);
}
} // namespace

// The tests, picker() aside, each build their own GuiFixture as a local, so the window and server
// of one test are gone before cleanup() runs. What outlives a test is process-wide (clock, process
// runner, executable folders, the sample's refusal flag), and init() and cleanup() set and reset
// it.
class TestContracteGenerareScreens : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    QTemporaryDir bin;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::ensure();
        // An executable file named libreoffice makes the program findable on a machine without
        // LibreOffice. The script does nothing, and the execute bit set below is what makes it
        // count as a program.
        QFile lo(bin.filePath(QStringLiteral("libreoffice")));
        QVERIFY(lo.open(QIODevice::WriteOnly));
        lo.write("#!/bin/sh\n");
        lo.close();
        lo.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    }
    void init()
    {
        // A new runner for each test, so programs() lists what this test started and nothing from
        // the one before. The result set for libreoffice makes a detached start report success.
        runner = std::make_shared<FakeProcessRunner>();
        runner->detachedResults.insert(QStringLiteral("libreoffice"), true);
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
        // Copies left by an earlier test or run would break the check that exactly one copy was
        // made.
        QDir(editCopies().folder).removeRecursively();
        // Dates in the expected texts come from this fixed day: 5 March 2026 gives "Data an:
        // 2026", "Data luna: 03", "Data zi: 05", the 05.03.2026 of the letter and 2026-03-05 on
        // the wire.
        Clock::setForTests({QDateTime(QDate(2026, 3, 5), QTime(10, 0)), std::nullopt});
    }
    // Qt Test calls this after a failed test as well, so resetting the globals here, and not at
    // the end of a test body, keeps one failure from spreading to the tests that follow.
    void cleanup()
    {
        sample::setRefuzaDateUnitateDocumente(false);
        Clock::setForTests({});
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
        QApplication::processEvents();
    }

    // A letter template: school values from the server, the empty one and
    // the letter's own placeholders typed; the upload, the filled file and
    // the copy opened in LibreOffice.
    void ownTemplateWithoutClient()
    {
        GuiFixture f;
        BibliotecaMeaScreen *own = ownLibrary(f);
        QVERIFY(own);
        QToolButton *use = useButton(own, 1);
        QVERIFY(use && use->isEnabled());
        GuiFixture::click(use);
        QVERIFY(f.waitForDialog(QStringLiteral("generareDialog")));
        // Null when the request was never sent, so it is checked before its headers are read.
        const fake::Request *school = f.server().last(QStringLiteral("date_unitate_pentru_documente"));
        QVERIFY(school);
        QVERIFY(school->header("Authorization").startsWith("Bearer "));
        QVERIFY(!school->header("X-Judet").isEmpty());
        QCOMPARE(school->bodyKeys(), QStringList()); // an empty body
        // Automatic: dates and the server's non-empty values, in placeholder order.
        const QString automat = f.text(QStringLiteral("generareAutomatText"));
        // The first three lines come from the fixed clock and the fourth from the school data.
        // Comparing the beginning of the text pins the order as well as the values.
        QVERIFY2(automat.startsWith(QStringLiteral("• Data an: 2026\n• Data luna: 03\n• Data zi: 05\n• Director nume: Ionescu Maria")),
                 qPrintable(automat));
        // The server's value for this one is empty, so it moves to the typed fields. It is the
        // fourth of the "De completat (4)" below, next to nume_elev, clasa and nr_inregistrare.
        QVERIFY(!automat.contains(QStringLiteral("Secretar sef nume")));
        QCOMPARE(f.text(QStringLiteral("generareDeCompletatTitlu")), QStringLiteral("De completat (4)"));
        QVERIFY(!f.find<QWidget>(QStringLiteral("generareClientBox")));
        shots(f, QStringLiteral("generare_dialog"), f.find<QWidget>(QStringLiteral("generareDialog")));
        // The ampersand and angle brackets are special in XML. They must come back unchanged in
        // the letter's text and leave document.xml well formed; both are checked further down.
        f.type(QStringLiteral("camp_nume_elev"), QStringLiteral("Pop Ana & <Co>"));
        f.type(QStringLiteral("camp_clasa"), QStringLiteral("VII A"));
        // The spaces around the number are deliberate: the upload and the letter are both expected
        // to carry plain 123.
        f.type(QStringLiteral("camp_nr_inregistrare"), QStringLiteral(" 123 "));
        // An empty title keeps the dialog and what was typed.
        f.type(QStringLiteral("generareTitlu"), QStringLiteral("  "));
        // The title is checked before the empty fields: the secretary's name is empty here as
        // well, yet the title error is what appears. Spaces alone count as no title.
        QVERIFY(f.click(QStringLiteral("generareGenereaza")));
        QVERIFY(f.find<QWidget>(QStringLiteral("generareTitluEroare")));
        QCOMPARE(fieldText(f, QStringLiteral("camp_clasa")), QStringLiteral("VII A"));
        QCOMPARE(f.server().count(QStringLiteral("upload")), 0);
        f.type(QStringLiteral("generareTitlu"), QStringLiteral("Adeverință Pop Ana"));
        f.type(QStringLiteral("generareObservatii"), QStringLiteral("urgent"));
        // A field left empty is named first; "Nu" keeps the dialog as typed.
        QString shown;
        // The key press is arranged before the click that opens the question. `shown` receives the
        // title of the dialog that got the key, which proves that the right question was asked.
        GuiFixture::keyOnNextDialog(Qt::Key_Escape, &shown);
        QVERIFY(f.click(QStringLiteral("generareGenereaza")));
        WAIT_COMPARE(shown, QStringLiteral("Câmpuri necompletate"));
        QVERIFY(f.find<QWidget>(QStringLiteral("generareDialog")));
        QCOMPARE(fieldText(f, QStringLiteral("camp_clasa")), QStringLiteral("VII A"));
        QCOMPARE(f.server().count(QStringLiteral("upload")), 0);
        // Answers the next question with yes, so this click goes through to the upload although
        // the secretary's name is still empty.
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(QStringLiteral("generareGenereaza")));
        const fake::Request *up = f.waitForRequest(QStringLiteral("upload"));
        QVERIFY(up);
        QCOMPARE(up->path, kDocs);
        // The comparison is of the full list in order, so a key that is added, dropped or moved
        // fails the test.
        QCOMPARE(up->bodyKeys(), (QStringList{"tip", "titlu", "fisier_nume", "fisier_base64", "numar_document",
                                              "data_document", "observatii", "status"}));
        QCOMPARE(up->bodyText("tip"), QStringLiteral("cerere"));
        QCOMPARE(up->bodyText("titlu"), QStringLiteral("Adeverință Pop Ana"));
        // The file is named after the template, while the title typed in the dialog travels apart
        // in `titlu`.
        QCOMPARE(up->bodyText("fisier_nume"), QStringLiteral("Cerere de concediu.docx"));
        QCOMPARE(up->bodyText("numar_document"), QStringLiteral("123"));
        QCOMPARE(up->bodyText("data_document"), QStringLiteral("2026-03-05"));
        // The typed remark comes first, then the filled fields by label. The registration number
        // is not repeated, as it already travels in numar_document, and the field left empty is
        // left out.
        QCOMPARE(up->bodyText("observatii"), QStringLiteral("urgent — [Date: Clasa: VII A • Nume elev: Pop Ana & <Co>]"));
        QCOMPARE(up->bodyText("status"), QStringLiteral("draft"));
        const QByteArray docx = uploaded(up);
        const QString body = plain(docx, QStringLiteral("word/document.xml"));
        QVERIFY2(body.contains(QStringLiteral("Nr. 123 din 05.03.2026")), qPrintable(body));
        QVERIFY(body.contains(QStringLiteral("elevul Pop Ana & <Co> din clasa VII A")));
        // The empty placeholder is replaced by nothing: the space before it and the full stop
        // after it now stand together, with no placeholder text left in the letter.
        QVERIFY(body.contains(QStringLiteral("secretar-șef .")));
        QVERIFY(DocxReader::xmlError(DocxReader::partText(docx, QStringLiteral("word/document.xml"))).isEmpty());
        // Placeholders are filled in the header and footer parts too, which are separate XML files
        // inside the DOCX.
        QCOMPARE(plain(docx, QStringLiteral("word/header1.xml")),
                 QStringLiteral("LICEUL TEORETIC „VASILE ALECSANDRI” BACĂU — MINISTERUL EDUCAȚIEI"));
        QCOMPARE(plain(docx, QStringLiteral("word/footer1.xml")), QStringLiteral("Contact: secretariat@liceu-demo.ro · 0234 000 000"));
        WAIT_COMPARE(own->bar()->text(), QStringLiteral("Document generat și deschis în Word — îl găsești și în „Documentele mele\""));
        QVERIFY(runner->programs().contains(QStringLiteral("libreoffice")));
        // One file exactly, as init() emptied the folder. The prefix shows that what was made is
        // an editing copy.
        const QStringList copies = QDir(editCopies().folder).entryList(QDir::Files);
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies[0].startsWith(QStringLiteral("contracte_edit_")));
        // Listed in the document store.
        auto *admin = f.ctx().find<ContracteAdminService>();
        // Reads the list through the service rather than the screen, so it shows that the upload
        // was stored and not just sent.
        const Listing<DocumentMeu> docs = Async::waitFor(DocumenteService(*admin).list());
        QVERIFY(std::any_of(docs.items.begin(), docs.items.end(),
                            [](const DocumentMeu &d) { return d.titlu == QStringLiteral("Adeverință Pop Ana"); }));
    }

    // A contract template: the client box, the picker filling the fields to
    // type (never the automatic ones), a later client keeping typed text.
    void ownTemplateWithClient()
    {
        GuiFixture f;
        BibliotecaMeaScreen *own = ownLibrary(f);
        QVERIFY(own);
        GuiFixture::click(useButton(own, 2));
        QVERIFY(f.waitForDialog(QStringLiteral("generareDialog")));
        QVERIFY(f.find<QWidget>(QStringLiteral("generareClientNota")));
        QCOMPARE(f.text(QStringLiteral("generareAlegeClient")), QStringLiteral("Selectează din lista Clienți"));
        QVERIFY(!f.find<QWidget>(QStringLiteral("generareFaraClienti")));
        // Typed before a client is chosen, to show that the first choice replaces what stands in a
        // field the client can fill.
        f.type(QStringLiteral("camp_functie"), QStringLiteral("typed"));
        QVERIFY(f.click(QStringLiteral("generareAlegeClient")));
        QVERIFY(f.waitForDialog(QStringLiteral("pickerClient")));
        // The counts are those of the sample clients: 2 people and 1 firm make the 3 of "Toate".
        QCOMPARE(f.text(QStringLiteral("pickerChip0")), QStringLiteral("Toate (3)"));
        QCOMPARE(f.text(QStringLiteral("pickerChip1")), QStringLiteral("Cadre (2)"));
        QCOMPARE(f.text(QStringLiteral("pickerChip2")), QStringLiteral("Firme (1)"));
        shots(f, QStringLiteral("generare_picker"), f.find<QWidget>(QStringLiteral("pickerClient")));
        // Lower case on purpose: the search has to find "Popa Irina" whatever the case.
        f.type(QStringLiteral("pickerCauta"), QStringLiteral("popa"));
        auto *list = f.find<QListWidget>(QStringLiteral("pickerLista"));
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        // Return on the list makes the choice without a click on a row; the picker closes and the
        // dialog shows the name.
        QTest::keyClick(list, Qt::Key_Return);
        WAIT_COMPARE(f.text(QStringLiteral("generareClientNume")), QStringLiteral("Popa Irina"));
        QCOMPARE(f.text(QStringLiteral("generareAlegeClient")), QStringLiteral("Schimbă selecția"));
        QCOMPARE(fieldText(f, QStringLiteral("camp_nume_salariat")), QStringLiteral("Popa Irina"));
        QCOMPARE(fieldText(f, QStringLiteral("camp_cnp")), QStringLiteral("2850505040023"));
        // The exact job title is left to the sample data; what matters is that it is neither the
        // text typed before nor empty.
        const QString functie = fieldText(f, QStringLiteral("camp_functie"));
        QVERIFY(functie != QStringLiteral("typed") && !functie.isEmpty());
        // Automatic school values are not fields and do not change.
        QCOMPARE(fieldText(f, QStringLiteral("camp_nume_scoala")), QStringLiteral("<none>"));
        f.type(QStringLiteral("camp_nr_contract"), QStringLiteral("55/2026"));
        Dialogs::setNextConfirm(true); // the fields the client leaves empty
        QVERIFY(f.click(QStringLiteral("generareGenereaza")));
        const fake::Request *up = f.waitForRequest(QStringLiteral("upload"));
        QVERIFY(up);
        QCOMPARE(up->bodyText("tip"), QStringLiteral("contract"));
        // The key is still sent, with a JSON null. The contract number typed above does not become
        // the document's number; it is found in the remarks and in the header.
        QCOMPARE(up->bodyValue("numar_document")->is_null(), true);
        // Personal identifiers stay out of the searchable remarks.
        QVERIFY(!up->bodyText("observatii").contains(QStringLiteral("2850505040023")));
        QVERIFY(up->bodyText("observatii").contains(QStringLiteral("Nr contract: 55/2026")));
        const QString body = plain(uploaded(up), QStringLiteral("word/document.xml"));
        // The CNP is kept out of the remarks but does belong in the document itself.
        QVERIFY2(body.contains(QStringLiteral("Popa Irina, CNP 2850505040023")), qPrintable(body));
        QVERIFY(plain(uploaded(up), QStringLiteral("word/header1.xml")).endsWith(QStringLiteral("— 55/2026")));
    }

    // Refused school data: the subscriber's letterhead stands in.
    void schoolDataRefused()
    {
        // Set before the fixture starts, so the refusal is in force from the first request.
        // cleanup() switches it off again, even when a check below fails.
        sample::setRefuzaDateUnitateDocumente(true);
        GuiFixture f;
        BibliotecaMeaScreen *own = ownLibrary(f);
        QVERIFY(own);
        GuiFixture::click(useButton(own, 1));
        QVERIFY(f.waitForDialog(QStringLiteral("generareDialog")));
        const QString automat = f.text(QStringLiteral("generareAutomatText"));
        auto *admin = f.ctx().find<ContracteAdminService>();
        // The expected school name is read from the subscription and not written out, so the check
        // follows the sample data.
        const std::optional<Abonat> a = AuthService(*admin).abonat();
        QVERIFY(a);
        QVERIFY2(automat.contains(QStringLiteral("• Nume scoala: ") + a->denumire), qPrintable(automat));
        QVERIFY(automat.contains(QStringLiteral("• Minister uppercase: MINISTERUL EDUCAȚIEI")));
        QVERIFY(f.click(QStringLiteral("generareAnuleaza")));
        // Waits for outstanding work to finish before counting; an upload sent late would
        // otherwise be missed and the zero would prove nothing.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("upload")), 0);
    }

    // Without a main session no school data is asked for and none stands
    // in: the school's placeholders are typed.
    void noMainSession()
    {
        GuiFixture f;
        QVERIFY(ownLibrary(f));
        // A copy, taken while the session exists: the logout below ends the main session, and its
        // token and code are what the separate service logs in with.
        const UserSession main = *f.ctx().auth().session();
        // A second contracts service beside the one of the app context, with its own login. It
        // gives the dialog a working service at a moment when there is no main session.
        ContracteAdminService solo(f.ctx().api().network(), f.ctx().api().server());
        Async::waitFor(solo.ensureLoggedIn(main.token, main.cod));
        QVERIFY(solo.token());
        Async::waitFor(f.ctx().auth().logout());
        QVERIFY(!f.ctx().auth().session());
        // Taken as a starting point because the count may not be zero after the steps above; what
        // must hold is that it does not grow.
        const int asked = f.server().count(QStringLiteral("date_unitate_pentru_documente"));
        QWidget page;
        auto *bar = new MessageBar(&page);
        page.show();
        TemplatePersonal t;
        t.id = 1;
        t.tip = QStringLiteral("cerere");
        t.denumire = QStringLiteral("Cerere de concediu");
        // Calls directly what is otherwise reached through the library, with a page, a bar and a
        // service of the test's choosing. The call returns while the dialog is still open. Page
        // and bar live in this function, so the dialog is cancelled and the work left to settle
        // before the end.
        auto task = _foloseste(&page, bar, f.ctx(), solo, t);
        QVERIFY(f.waitForDialog(QStringLiteral("generareDialog")));
        QCOMPARE(f.server().count(QStringLiteral("date_unitate_pentru_documente")), asked);
        QVERIFY(!f.text(QStringLiteral("generareAutomatText")).contains(QStringLiteral("scoala")));
        // With school data this value is automatic and has no field. Here it must be one to type,
        // together with the director's title.
        QVERIFY(f.find<QPlainTextEdit>(QStringLiteral("camp_nume_scoala")));
        QVERIFY(f.find<QPlainTextEdit>(QStringLiteral("camp_director_titlu")));
        QVERIFY(f.click(QStringLiteral("generareAnuleaza")));
        QVERIFY(TestWait::settled(f));
        Q_UNUSED(task);
    }

    // Without the mouse: type the fields, Tab to "Generează", Space; on the
    // contract page, Space on the card, Tab to "Generează și salvează".
    void keyboardPass()
    {
        GuiFixture f;
        BibliotecaMeaScreen *own = ownLibrary(f);
        QVERIFY(own);
        GuiFixture::click(useButton(own, 1));
        QWidget *d = f.waitForDialog(QStringLiteral("generareDialog"));
        QVERIFY(d);
        // The dialog puts the focus on its first field by itself; typing before that would send
        // the keys elsewhere.
        WAIT_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QStringLiteral("camp_clasa"));
        // Presses Tab until the named widget has the focus, 40 times at most, so a widget that
        // cannot be reached ends in false and not in an endless loop. With the focus already there
        // no key is pressed.
        auto tabTo = [](const QString &name) {
            for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != name; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget()->objectName() == name;
        };
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("VIII B"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("camp_nr_inregistrare"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
        QVERIFY(tabTo(QStringLiteral("generareGenereaza")));
        // The question about the fields left empty takes Enter for "Continuă".
        QString shown;
        GuiFixture::keyOnNextDialog(Qt::Key_Return, &shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(shown, QStringLiteral("Câmpuri necompletate"));
        const fake::Request *up = f.waitForRequest(QStringLiteral("upload"));
        QVERIFY(up);
        QCOMPARE(up->bodyText("numar_document"), QStringLiteral("77"));
        QVERIFY(up->bodyText("observatii").contains(QStringLiteral("Clasa: VIII B")));

        // Opens the contract page directly, with a contract reduced to the three values given
        // here: id 101, client 11 and number 125.
        f.router().pushScreen(QStringLiteral("/contracte"), keyGenereazaDocument,
                              {{QStringLiteral("contract"),
                                QVariant::fromValue(Contract::fromJson(
                                    jr::parse(QByteArray(R"({"id":101,"client_id":11,"numar_contract":"125"})"))->as_object()))}});
        GenereazaDocumentScreen *s = nullptr;
        WAIT_VERIFY((s = qobject_cast<GenereazaDocumentScreen *>(f.router().currentScreen())) && !s->loading());
        QVERIFY(TestWait::settled(f));
        // Qt reports a focus widget for the active window only. After the dialog has closed, the
        // main window is made active again so that the keys below have a target.
        QApplication::setActiveWindow(&f.window());
        QPushButton *card = f.find<QPushButton>(QStringLiteral("genTemplateCard"));
        QVERIFY(card);
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Space);
        WAIT_VERIFY(s->step() == 1 && !s->busy());
        WAIT_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName().startsWith(QStringLiteral("gen_")));
        // Goes to whichever field the page focused first, added to what is already there. The
        // check is that typing works without a click, so the field's name is not fixed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" x"));
        QVERIFY(tabTo(QStringLiteral("genGenereaza")));
        // Without this the title left from the first question would satisfy the wait below before
        // the second question appears.
        shown.clear();
        GuiFixture::keyOnNextDialog(Qt::Key_Return, &shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        WAIT_COMPARE(shown, QStringLiteral("Câmpuri necompletate"));
        // The first upload is the letter from the library, the second this contract.
        WAIT_COMPARE(f.server().count(QStringLiteral("upload")), 2);
        WAIT_VERIFY(!qobject_cast<GenereazaDocumentScreen *>(f.router().currentScreen()));
    }

    // The picker alone: the empty texts, chips and order.
    void picker()
    {
        TestEnv::ensure();
        // Builds a client from a short JSON text, with just the values the picker needs here.
        auto c = [](const char *j) { return Client::fromJson(jr::parse(QByteArray(j))->as_object()); };
        // Given as "ana", "Bogdan" and listed as "Bogdan", "ana": the order is by character code,
        // where B (66) comes before a (97).
        ClientPickerDialog d({c(R"({"tip_persoana":"PF","denumire":"ana"})"), c(R"({"tip_persoana":"PF","denumire":"Bogdan"})")});
        QCOMPARE(d.listati().size(), 2);
        QCOMPARE(d.listati()[0].denumire, QStringLiteral("Bogdan"));
        // The chip for firms. Both clients are persons (PF), so the list is empty without a
        // search, and the text for "no client" must show rather than the one for "no result".
        d.findChild<QPushButton *>(QStringLiteral("pickerChip2"))->click();
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("pickerGol"))->text(), QStringLiteral("Niciun client"));
        QVERIFY(d.findChild<QPushButton *>(QStringLiteral("pickerChip2"))->isChecked());
        // A second click on the chosen chip must not release it, as a plain checkable button
        // would; one chip stays chosen.
        d.findChild<QPushButton *>(QStringLiteral("pickerChip2"))->click();
        QVERIFY(d.findChild<QPushButton *>(QStringLiteral("pickerChip2"))->isChecked());
        // Back to all clients first, so that the empty list below is due to the search alone.
        d.findChild<QPushButton *>(QStringLiteral("pickerChip0"))->click();
        // The message shows the search as it is applied: " ZZ " loses its spaces and its capitals
        // and becomes "zz".
        d.findChild<QLineEdit *>(QStringLiteral("pickerCauta"))->setText(QStringLiteral(" ZZ "));
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("pickerGol"))->text(), QStringLiteral("Niciun rezultat pentru „zz\""));
    }

    // From a contract: prefill, counter, back and forth, a new choice, the upload.
    void fromContract()
    {
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("contracte")));
        auto *admin = f.ctx().find<ContracteAdminService>();
        const Listing<Contract> l = Async::waitFor(ContracteService(*admin).getContracte());
        // Contract 201 is copied out of the list and passed to the screen by value. If the sample
        // no longer has it, the check below stops the test before the empty optional is read.
        std::optional<Contract> c;
        for (const Contract &k : l.items)
            if (k.id == 201)
                c = k;
        QVERIFY(c);
        f.router().pushScreen(QStringLiteral("/contracte"), keyContract, {{QStringLiteral("contract"), QVariant::fromValue(*c)}});
        WAIT_VERIFY(f.find<QToolButton>(QStringLiteral("contractGenereaza")));
        QVERIFY(f.click(QStringLiteral("contractGenereaza")));
        GenereazaDocumentScreen *s = nullptr;
        // The cast gives null while another screen is current, so the wait covers both the change
        // of screen and its loading.
        WAIT_VERIFY((s = qobject_cast<GenereazaDocumentScreen *>(f.router().currentScreen())) && !s->loading());
        QCOMPARE(s->templates().size(), 1);
        QVERIFY(!f.find<QPushButton>(QStringLiteral("genContinua"))->isEnabled());
        shots(f, QStringLiteral("generare_pas1"));
        QVERIFY(f.click(QStringLiteral("genTemplateCard")));
        // The step changes after the template has been fetched and read, hence a wait. The return
        // to the choice further down needs none and is compared at once.
        WAIT_COMPARE(s->step(), 1);
        QVERIFY(!s->busy());
        QVERIFY(genField(s, QStringLiteral("nr_contract")));
        QCOMPARE(genField(s, QStringLiteral("nr_contract"))->text(), c->numarContract);
        QCOMPARE(genField(s, QStringLiteral("nume_salariat"))->text(), QStringLiteral("SC Transport Elevi SRL"));
        // On this path the school's name and director come from the subscription: the director is
        // Constantinescu Radu, not the Ionescu Maria of the school data in the first test.
        QCOMPARE(genField(s, QStringLiteral("nume_scoala"))->text(), AuthService(*admin).abonat()->denumire);
        QCOMPARE(genField(s, QStringLiteral("director_nume"))->text(), QStringLiteral("Constantinescu Radu"));
        // A placeholder of the header only has no hint.
        QVERIFY(!f.find<QLabel>(QStringLiteral("genHint_minister_uppercase")));
        QVERIFY(f.find<QLabel>(QStringLiteral("genHint_nr_contract")));
        const int total = s->placeholders().size();
        const QString before = s->counterText();
        genField(s, QStringLiteral("functie"))->setText(QStringLiteral("șofer"));
        QVERIFY(s->counterText() != before);
        // Pins the total and the wording. The number of filled fields before the slash depends on
        // the sample, so it is checked only for having changed when a field was typed.
        QVERIFY(s->counterText().endsWith(QStringLiteral(" / %1 placeholdere pre-completate din contract + client. Completează manual cele rămase goale dacă e cazul.")
                                              .arg(total)));
        shots(f, QStringLiteral("generare_pas2"));
        // Going back and on with "Continuă" must reuse the template already read: the count stays
        // the same and the typed text survives. Choosing the card again is the case that starts
        // over.
        const int downloads = f.server().count(QStringLiteral("download"));
        QVERIFY(f.click(QStringLiteral("genInapoi")));
        QCOMPARE(s->step(), 0);
        QVERIFY(f.click(QStringLiteral("genContinua")));
        QCOMPARE(s->step(), 1);
        QCOMPARE(f.server().count(QStringLiteral("download")), downloads);
        QCOMPARE(genField(s, QStringLiteral("functie"))->text(), QStringLiteral("șofer"));
        // Choosing again resets to the prefill.
        QVERIFY(f.click(QStringLiteral("genInapoi")));
        QVERIFY(f.click(QStringLiteral("genTemplateCard")));
        WAIT_VERIFY(s->step() == 1 && !s->busy());
        QCOMPARE(genField(s, QStringLiteral("functie"))->text(), QString());
        // Typed again so that there is something to lose when the question below is answered with
        // "Nu".
        genField(s, QStringLiteral("functie"))->setText(QStringLiteral("șofer"));
        // Fields are labelled by a readable name; an empty one is named
        // before anything is generated, and "Nu" keeps the page as typed.
        auto *cnp = genField(s, QStringLiteral("cnp"));
        QVERIFY(cnp && cnp->text().isEmpty());
        QStringList labels;
        // A label belongs to a field through its buddy, so the label is found by that link and not
        // by its position. Comparing the whole list also shows that there is exactly one.
        for (QLabel *l : s->findChildren<QLabel *>())
            if (l->buddy() == cnp)
                labels << l->text();
        QCOMPARE(labels, QStringList{QStringLiteral("Cnp")});
        QString shown;
        GuiFixture::keyOnNextDialog(Qt::Key_Escape, &shown);
        QVERIFY(f.click(QStringLiteral("genGenereaza")));
        WAIT_COMPARE(shown, QStringLiteral("Câmpuri necompletate"));
        QCOMPARE(f.server().count(QStringLiteral("upload")), 0);
        QCOMPARE(s->step(), 1);
        QVERIFY(!s->busy());
        QCOMPARE(genField(s, QStringLiteral("functie"))->text(), QStringLiteral("șofer"));
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(QStringLiteral("genGenereaza")));
        const fake::Request *up = f.waitForRequest(QStringLiteral("upload"));
        QVERIFY(up);
        QCOMPARE(up->bodyText("tip"), QStringLiteral("contract"));
        // The title joins the template's name and the client's; the file name below joins the
        // template's name and the contract number with an underscore.
        QCOMPARE(up->bodyText("titlu"), QStringLiteral("Contract prestări servicii — SC Transport Elevi SRL"));
        QCOMPARE(up->bodyText("fisier_nume"),
                 QStringLiteral("Contract prestări servicii_") + c->numarContract + QStringLiteral(".docx"));
        QCOMPARE(up->bodyText("numar_document"), c->numarContract);
        QCOMPARE(up->bodyText("observatii"),
                 QStringLiteral("Generat din template \"Contract prestări servicii\" pentru contractul ") + c->numarContract);
        QCOMPARE(up->bodyText("status"), QStringLiteral("draft"));
        const QByteArray docx = uploaded(up);
        QVERIFY(plain(docx, QStringLiteral("word/document.xml")).contains(QStringLiteral("funcția șofer.")));
        QVERIFY(plain(docx, QStringLiteral("word/header1.xml")).endsWith(QStringLiteral("— ") + c->numarContract));
        // After the upload the page closes and the contract it was opened from is current again.
        WAIT_VERIFY(qobject_cast<ContractDetailScreen *>(f.router().currentScreen()));
    }

    // A file that is not a Word document ends the choice with a red message.
    void notADocx()
    {
        GuiFixture f;
        QVERIFY(openHome(f, QStringLiteral("contracte")));
        // Replaces the sample's answer for the download action alone, before the page opens. The
        // list of templates still loads as usual, so there is a card to click.
        f.server().on(QStringLiteral("/contracte_admin/api/templateuri.php"), QStringLiteral("download"),
                      fake::Reply::bytes("not a zip", "application/octet-stream"));
        Contract c;
        c.id = 201;
        c.clientId = 21;
        c.numarContract = QStringLiteral("7");
        f.router().pushScreen(QStringLiteral("/contracte"), keyGenereazaDocument,
                              {{QStringLiteral("contract"), QVariant::fromValue(c)}});
        GenereazaDocumentScreen *s = nullptr;
        WAIT_VERIFY((s = qobject_cast<GenereazaDocumentScreen *>(f.router().currentScreen())) && !s->loading());
        WAIT_VERIFY(f.find<QPushButton>(QStringLiteral("genTemplateCard")));
        QVERIFY(f.click(QStringLiteral("genTemplateCard")));
        // Just the beginning is compared; what follows the colon is the detail of the error.
        WAIT_VERIFY(s->bar()->text().startsWith(QStringLiteral("Eroare la procesare DOCX: ")));
        // The failed choice leaves nothing behind: still the first step, not busy and no template
        // chosen, so another one can be picked.
        QCOMPARE(s->step(), 0);
        QVERIFY(!s->busy());
        QVERIFY(!s->chosen());
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The moc include after it is needed because a class with Q_OBJECT is declared in this .cpp and
// not in a header.
QTEST_MAIN(TestContracteGenerareScreens)
#include "test_contracte_generare_screens.moc"
