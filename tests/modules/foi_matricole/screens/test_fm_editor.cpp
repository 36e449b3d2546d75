// The sheet editor against the sample platform, signed in as the
// secretariat: route parameters, the sections per level (lic with class
// XIII whatever the route says, a sheet made from a CNP alone), the save in
// three writes with their payloads and the reload, a refused write never
// reported as saved (its error staying), the retry after a partial save,
// the question before unsaved edits are left, the automatic PDF once
// (not after a save), the PDF of unsaved edits read back, the arrow keys and
// a drag in the grid, the template chain, and a keyboard pass.
// VELATRO_SHOTS_DIR saves pictures.
#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "message_fade.h"
#include "net_wait.h"
#include "modules/foi_matricole/screens/fm_editor_grid.h"
#include "modules/foi_matricole/screens/fm_editor_screen.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/unsaved_changes.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/growing_text_edit.h"
#include "ui/widgets/message_bar.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPdfDocument>
#include <QPushButton>
#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Test flags such as refuza_master are set through the returned reference, so they land in the
// state of the sample platform itself and not in a copy.
json::object &fmState(GuiFixture &f)
{
    // The fixture is read once per platform. A second call, as when retryAfterAPartialSave lifts
    // the refusal, must find the same object: loading again would throw away what the first save
    // stored there.
    if (!f.platform().state.contains("fm"))
        f.platform().state["fm"] = SamplePlatform::fixture(QStringLiteral("fm.json"));
    return f.platform().state["fm"].as_object();
}

// Opens the editor directly at a route, with no list under it, and with external commands going to
// a fake runner. A constructor cannot return a failure, so a test checks ok first. The accessors
// st(), grid() and bar() dereference screen(), which is null when no editor came up.
struct Editor {
    GuiFixture f;
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    bool ok = false;

    // The callback runs after the sign-in and before the route is opened, so the flags and replies
    // it sets already apply to the first load. Pass umple as false for a sheet that will not load:
    // ok then means just that fm_obtine was requested, without waiting for a filled form that
    // never comes.
    explicit Editor(const QString &location, const std::function<void(GuiFixture &)> &before = {}, bool umple = true)
    {
        // Installed before the application starts, so that a PDF made by a test is recorded in
        // runner->calls and no viewer opens on the desktop. Both commands get an answer, whichever
        // of them is used.
        ProcessRunner::setInstance(runner);
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        runner->results.insert(QStringLiteral("gio"), ProcessResult{true, 0, {}, {}});
        if (!f.start() || !f.signInSecretar())
            return;
        if (before)
            before(f);
        // Requests of the start and the sign-in are dropped, so the wait below is met by the
        // request of this route alone.
        f.server().clearRequests();
        f.open(location);
        ok = f.waitForRequest(QStringLiteral("fm_obtine"))
             && (!umple || TestWait::until([&] { return screen() && screen()->umplut(); }));
    }
    // setInstance is static and the fake would otherwise stay in place for the next test. The body
    // runs before the members are destroyed, so the window closes with the fake already removed.
    ~Editor() { ProcessRunner::setInstance(nullptr); }

    // Looked up at each call and not kept, because leaving the editor destroys or replaces the
    // screen while this object lives on.
    FoaieMatricolaEditorScreen *screen() const { return f.findType<FoaieMatricolaEditorScreen>(); }
    FmEditorState &st() const { return screen()->stare(); }
    FmDiscGrid *grid() const { return screen()->grid(); }
    QString bar() const
    {
        auto *b = screen()->findChild<MessageBar *>();
        return b ? b->text() : QString();
    }
    // A missing label gives a marker and not an empty string, so a failed comparison tells an
    // absent label from a blank one.
    QString text(const QString &name) const
    {
        auto *l = f.find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Waits in two steps. Before the click is handled salvare() is still false, so waiting for
    // that alone could end before the save began; a master request above the earlier count proves
    // that it did. True means the save has ended, not that it succeeded: a refused one returns
    // true as well, and bar() tells them apart.
    bool save()
    {
        const int m = f.server().count(QStringLiteral("fm_actualizeaza_master"));
        f.click(QStringLiteral("fmSalveaza"));
        return TestWait::until([&] { return f.server().count(QStringLiteral("fm_actualizeaza_master")) > m; })
               && TestWait::until([&] { return !screen()->salvare(); });
    }
    // Lists the requests in the order received since the last clearRequests(). Comparing the whole
    // list therefore checks the order, and also that nothing else was sent.
    QStringList actions()
    {
        QStringList out;
        for (const fake::Request &r : f.server().requests())
            out << r.action();
        return out;
    }
    // The path of the PDF is the last argument of the recorded command. An index past the calls
    // gives an empty argument list, then an empty path, and ends as "<no pdf>" instead of a crash.
    // The file is read back from disk, so this checks what was really written.
    QString pdfText(int call = 0) const
    {
        QPdfDocument pdf;
        if (pdf.load(runner->calls.value(call).arguments.value(runner->calls.value(call).arguments.size() - 1))
            != QPdfDocument::Error::None)
            return QStringLiteral("<no pdf>");
        QString all;
        for (int p = 0; p < pdf.pageCount(); ++p)
            all += pdf.getAllText(p).text() + u'\n';
        return all;
    }
};

// A line without a name gives an empty string and is not skipped, so index n here is line n of the
// grid.
QStringList namesOf(const FmEditorState &s)
{
    QStringList out;
    for (const RandDisciplina &r : s.randuriDisc())
        out << r.disciplina.value_or(QString());
    return out;
}

// The editor of sheet 1000 pushed over the list, filled.
FoaieMatricolaEditorScreen *pushEditor(GuiFixture &f, bool signIn = true)
{
    // Pass false when the fixture is already started and signed in, as after a resize or for a
    // second editor in the same test.
    if (signIn && (!f.start() || !f.signInSecretar()))
        return nullptr;
    f.open(QStringLiteral("/foi-matricole"));
    // The list has to be in place before the push: ways of leaving that go back one screen need it
    // underneath.
    if (!f.waitForLocation(QStringLiteral("/foi-matricole")))
        return nullptr;
    f.push(QStringLiteral("/foi-matricole/1000?nivel=gim"));
    FoaieMatricolaEditorScreen *ed = nullptr;
    // The top screen is asked again at each turn, since it is still the list until the push is
    // done; the cast gives null for it. Waiting for umplut() matters too, because an edit typed
    // before the load ends could be overwritten by the loaded values.
    const bool filled = TestWait::until([&] {
        ed = qobject_cast<FoaieMatricolaEditorScreen *>(f.router().currentScreen());
        return ed && ed->umplut();
    });
    return filled ? ed : nullptr;
}

// Leaves the top screen by a button of this name or by a key.
void leave(GuiFixture &f, const QString &way)
{
    // The way is first taken as the object name of a child. A text that matches none is a key:
    // "Esc" presses Escape and anything else presses Alt+Left.
    QWidget *screen = f.router().currentScreen();
    if (!screen->findChild<QWidget *>(way)) {
        // The keys reach the router's shortcuts through the focus, as typing would.
        f.window().activateWindow();
        // A failed check here returns from this helper only. The test is marked as failed, but the
        // caller carries on after the call.
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        QWidget *field = screen->findChild<QWidget *>(QStringLiteral("fmCamp_director"));
        field->setFocus();
        QVERIFY(TestWait::until([&] { return field->hasFocus(); }));
        QTest::keyClick(field, way == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Left,
                        way == QLatin1String("Esc") ? Qt::NoModifier : Qt::AltModifier);
    } else {
        GuiFixture::click(screen->findChild<QWidget *>(way));
    }
    QApplication::processEvents();
}

// Hands the press straight to the widget, past the shortcut handling that QTest::keyClick goes
// through, so the test sees the cell's own treatment of the arrows. sendEvent is synchronous and
// takes no ownership, which is why the event can live on the stack.
void key(QWidget *w, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

} // namespace

// Each test builds its own fixture, so sheets changed by one do not reach the next. The scripted
// answers of Dialogs are static and do outlive a fixture: a test that expects no question must
// clear the answer it leaves unused.
class TestFmEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after each test and each data row, so events still queued by the closed window are
    // handled before the next one starts.
    void cleanup() { QApplication::processEvents(); }

    void routeParameters_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("autoPdf");
        QTest::addColumn<bool>("cuXIII");
        // With no query the route gives the defaults: gim, no automatic PDF, class XIII included.
        QTest::newRow("plain") << "/foi-matricole/12" << qint64(12) << int(NivelFM::gim) << false << true;
        QTest::newRow("lic, pdf, no XIII")
            << "/foi-matricole/12?nivel=lic&pdf=1&xiii=0" << qint64(12) << int(NivelFM::lic) << true << false;
        // Words are not accepted as switches: pdf=true leaves the PDF off and xiii=no leaves class
        // XIII on, where the row above shows 1 and 0 working. An id that is not a number becomes
        // 0.
        QTest::newRow("not a number, pdf=true")
            << "/foi-matricole/abc?nivel=primar&pdf=true&xiii=no" << qint64(0) << int(NivelFM::primar) << false << true;
        // Level names are case sensitive, so "LIC" is unknown and falls back to gim.
        QTest::newRow("unknown level") << "/foi-matricole/7?nivel=LIC" << qint64(7) << int(NivelFM::gim) << false << true;
    }
    void routeParameters()
    {
        QFETCH(QString, location);
        QFETCH(qint64, id);
        QFETCH(int, nivel);
        QFETCH(bool, autoPdf);
        QFETCH(bool, cuXIII);
        // The sheets do not exist, hence no wait for a filled form. Even "abc" sends its request,
        // with id 0, and the error comes from the load.
        Editor e(location, {}, false);
        QVERIFY(e.ok);
        QCOMPARE(e.screen()->id(), id);
        QCOMPARE(int(e.screen()->nivel()), nivel);
        QCOMPARE(e.screen()->autoPdf(), autoPdf);
        QCOMPARE(e.screen()->cuXIII(), cuXIII);
        // None of these sheets exists: the load error, no retry, nothing printed.
        QVERIFY(TestWait::until([&] { return e.text("fmEditorEroare").startsWith(QStringLiteral("Eroare încărcare: ")); }));
        // The row with pdf=1 gives this its weight: a load that failed must not start the
        // automatic PDF. It is checked after the error has appeared, when the load is over.
        QVERIFY(e.runner->calls.isEmpty());
    }

    void sectionsByLevel_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QStringList>("pdfButtons");
        QTest::addColumn<QString>("lastColumn");
        QTest::newRow("gim") << "/foi-matricole/1000?nivel=gim" << 6 << QStringList{"fmGenereazaPdf"} << "Observații";
        QTest::newRow("primar") << "/foi-matricole/2000?nivel=primar" << 7 << QStringList{"fmGenereazaPdf"} << "Observații";
        // Although the route says xiii=0, the grid still has 7 cells and both PDF buttons are
        // there.
        QTest::newRow("lic without XIII")
            << "/foi-matricole/3001?nivel=lic&xiii=0" << 7 << QStringList{"fmPdfCuXIII", "fmPdfFaraXIII"}
            << "Filieră/Profil/Specializare/Calificare profesională";
    }
    void sectionsByLevel()
    {
        QFETCH(QString, location);
        QFETCH(int, cells);
        QFETCH(QStringList, pdfButtons);
        QFETCH(QString, lastColumn);
        Editor e(location);
        QVERIFY(e.ok);
        QCOMPARE(e.st().discCols(), cells);
        QCOMPARE(e.grid()->linie(0)->celule.size(), cells);
        // Presence is compared for all three names, so a button too many fails as well as a
        // missing one.
        for (const QString &b : {QStringLiteral("fmGenereazaPdf"), QStringLiteral("fmPdfCuXIII"), QStringLiteral("fmPdfFaraXIII")})
            QCOMPARE(e.f.find(b) != nullptr, pdfButtons.contains(b));
        // findChildren returns siblings in the order they were added, so the last label is the
        // heading of the last column.
        const QList<QLabel *> cols = e.screen()->findChildren<QLabel *>(QStringLiteral("fmPag1Coloana"));
        QCOMPARE(cols.last()->text(), lastColumn);
        // Lines sorted by order and renumbered; the header shows the loaded values.
        QCOMPARE(namesOf(e.st()).first(), QStringLiteral("Limba și literatura română"));
        QCOMPARE(e.text("fmDiscNumar"), QStringLiteral("7 discipline"));
        QVERIFY(e.text("fmHeaderSub").startsWith(QStringLiteral("CNP ")));
        // The tag becomes part of a picture name, so its spaces are replaced: "lic without XIII"
        // gives fm_editor_lic_without_XIII.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        e.f.shot(QStringLiteral("fm_editor_") + tag);
        auto *scroll = e.screen()->findChild<QScrollArea *>(QStringLiteral("fmEditorScroll"));
        // Zero margins scroll just far enough to show the button. The short wait lets the scrolled
        // area repaint before the picture is taken.
        scroll->ensureWidgetVisible(e.screen()->findChild<QWidget *>(QStringLiteral("fmPag1Adauga")), 0, 0);
        QTest::qWait(20);
        e.f.shot(QStringLiteral("fm_editor_pag1_") + tag);
        scroll->ensureWidgetVisible(e.grid()->findChild<QWidget *>(QStringLiteral("fmDiscAdauga")), 0, 0);
        QTest::qWait(20);
        e.f.shot(QStringLiteral("fm_editor_grila_") + tag);
    }

    void sheetFromACnpAlone()
    {
        Editor e(QStringLiteral("/foi-matricole/3003?nivel=lic"));
        QVERIFY(e.ok);
        QVERIFY(e.f.find(QStringLiteral("fmPag1Gol")));
        QVERIFY(e.f.find(QStringLiteral("fmDiscGol")));
        QCOMPARE(e.text("fmHeaderNume"), QStringLiteral("-"));
        QCOMPARE(e.text("fmPag1Numar"), QStringLiteral("0 rânduri"));
        // The register date is blank, with its placeholder.
        auto *df = e.f.find<DateField>(QStringLiteral("fmDataRegistru"));
        QVERIFY(!df->hasDate());
        QCOMPARE(df->findChild<QLabel *>(QStringLiteral("dateFieldValue"))->text(), QStringLiteral("necompletat (se scrie cu pixul)"));
        QCOMPARE(df->minimumDate(), QDate(2000, 1, 1));
        e.f.shot(QStringLiteral("fm_editor_gol"));
        QVERIFY(e.f.click(QStringLiteral("fmPag1Adauga")));
        // The state changes within the click and is read at once, while the counter label below is
        // waited for, as it may follow in a later turn of the event loop.
        QCOMPARE(e.st().randuriPag1().size(), 1);
        QCOMPARE(e.st().randuriPag1()[0].ordine, std::optional<qint64>(1));
        // Exactly one takes the singular, "1 rând"; zero takes the plural, as in "0 rânduri"
        // above.
        QVERIFY(TestWait::until([&] { return e.text("fmPag1Numar") == QStringLiteral("1 rând"); }));
        QVERIFY(e.f.click(QStringLiteral("fmDiscAdauga")));
        QVERIFY(TestWait::until([&] { return e.text("fmDiscNumar") == QStringLiteral("1 disciplină"); }));
        // The sheet has nothing but its CNP, and a new subject line takes it over from there.
        QCOMPARE(e.st().randuriDisc()[0].cnp, 5060606040014LL);
    }

    void saveOrderAndPayloads()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"));
        QVERIFY(e.ok);
        // The ids are noted before the deletions, since they leave with their rows. They must be
        // positive, which marks a row the server already has: only the deletion of such a row has
        // to be sent.
        const qint64 pag1Sters = e.st().randuriPag1()[0].id;
        const qint64 discSters = e.st().randuriDisc()[0].id;
        QVERIFY(pag1Sters > 0 && discSters > 0);
        // The outer spaces are typed on purpose: the payload check below expects them to be sent
        // untrimmed.
        QVERIFY(e.f.type(QStringLiteral("fmCamp_director"), QStringLiteral("  Prof. Nou  ")));
        auto *nr = e.f.find<QLineEdit>(QStringLiteral("fmCamp_nr_registru"));
        nr->clear();
        // The field keeps digits only, so the space and the "a" are dropped and "0042" stays. The
        // leading zeros are visible here but the payload carries the number 42.
        QTest::keyClicks(nr, QStringLiteral("00 4a2"));
        QCOMPARE(nr->text(), QStringLiteral("0042"));
        e.f.find<DateField>(QStringLiteral("fmDataRegistru"))->clearDate();
        // One stored row goes and one blank row comes, so a single payload holds an id to delete,
        // rows with an id and a row without one.
        GuiFixture::click(e.screen()->findChildren<QPushButton *>(QStringLiteral("fmPag1Sterge")).first());
        QVERIFY(e.f.click(QStringLiteral("fmPag1Adauga")));
        GuiFixture::click(e.grid()->linie(0)->sterge);
        QCOMPARE(e.st().sterseIdsPag1(), QList<qint64>{pag1Sters});
        e.f.server().clearRequests();

        // Clicked directly and not through save(), which returns after the save has ended, when
        // the buttons would be enabled again.
        e.f.click(QStringLiteral("fmSalveaza"));
        // Nothing else can start while the save runs.
        QVERIFY(!e.f.find(QStringLiteral("fmInapoiLista"))->isEnabled());
        QVERIFY(!e.f.find(QStringLiteral("fmGenereazaPdf"))->isEnabled());
        QVERIFY(TestWait::until([&] { return !e.screen()->salvare(); }));
        QCOMPARE(e.actions(),
                 (QStringList{"fm_actualizeaza_master", "fm_actualizeaza_pag1", "fm_actualizeaza_discipline", "fm_obtine"}));
        QCOMPARE(e.bar(), QStringLiteral("✓ Salvare reușită"));
        // The indexes below rest on the order just compared: 0 is the master, 1 is page 1, 2 is
        // the subjects.
        const QList<fake::Request> &r = e.f.server().requests();
        const json::object &m = r[0].json->as_object();
        QCOMPARE(m.at("id").as_int64(), 1000);
        QCOMPARE(jr::text(m, "nivel"), QStringLiteral("gim"));
        QCOMPARE(m.at("nr_registru").as_int64(), 42);
        // A cleared date is sent as an explicit null. Were the key left out, at() would throw.
        QVERIFY(m.at("data_registru").is_null());
        QCOMPARE(jr::text(m, "director"), QStringLiteral("  Prof. Nou  "));
        const json::object &p = r[1].json->as_object();
        QCOMPARE(p.at("cnp").as_int64(), 5100101040000LL);
        QCOMPARE(p.at("sterge_ids").as_array(), (json::array{pag1Sters}));
        // The added row is last and goes without the key, rather than with id 0; the kept row at
        // the front names its id, so the two can be told apart.
        QVERIFY(!p.at("randuri").as_array().back().as_object().contains("id"));
        QVERIFY(p.at("randuri").as_array().front().as_object().contains("id"));
        const json::object &d = r[2].json->as_object();
        QCOMPARE(d.at("sterge_ids").as_array(), (json::array{discSters}));
        QVERIFY(d.at("randuri").as_array().front().as_object().contains("direfente"));
        // Refilled from the reload: the new row has its server id, nothing is queued.
        QVERIFY(TestWait::until([&] { return e.st().randuriPag1().last().id > 0; }));
        QVERIFY(e.st().sterseIdsPag1().isEmpty());
        QVERIFY(e.st().sterseIdsDisc().isEmpty());
        QCOMPARE(e.text("fmHeaderSub").contains(QStringLiteral("Gimnazial")), true);

        // Back replaces the editor by the list.
        QVERIFY(e.f.click(QStringLiteral("fmInapoiLista")));
        QVERIFY(e.f.waitForLocation(QStringLiteral("/foi-matricole")));
        // The editor was opened with nothing under it. Pushing the list on top would have given a
        // depth of 2.
        QCOMPARE(e.f.router().depth(), 1);
    }

    void refusedMasterIsNoSuccess()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"),
                 [](GuiFixture &f) { fmState(f)["refuza_master"] = true; });
        QVERIFY(e.ok);
        e.f.server().clearRequests();
        QVERIFY(e.save());
        // The refusal of the first write ends the save: neither page 1 nor the subjects are sent,
        // and there is no reload.
        QCOMPARE(e.actions(), QStringList{"fm_actualizeaza_master"});
        QVERIFY2(e.bar().startsWith(QStringLiteral("Eroare salvare: ")), qPrintable(e.bar()));
        QVERIFY(e.bar().contains(QStringLiteral("Master refuzat.")));
        QVERIFY(e.f.find(QStringLiteral("fmSalveaza"))->isEnabled());
        // Unlike a success (1.5 s), the error does not fade: it is still there
        // once everything under way has ended.
        QVERIFY(!MessageFade::pending(e.screen()->findChild<MessageBar *>()));
        QVERIFY(TestWait::repliesTaken(e.f));
        QVERIFY2(e.bar().startsWith(QStringLiteral("Eroare salvare: ")), qPrintable(e.bar()));
    }

    void retryAfterAPartialSave()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"),
                 [](GuiFixture &f) { fmState(f)["refuza_discipline"] = true; });
        QVERIFY(e.ok);
        QVERIFY(e.f.click(QStringLiteral("fmPag1Adauga")));
        const qint64 discSters = e.st().randuriDisc()[1].id;
        GuiFixture::click(e.grid()->linie(1)->sterge);
        e.grid()->celula(0, 1)->setPlainText(QStringLiteral("9,75"));
        // Counted with the added row included. The same number is expected after both saves: one
        // more would mean that the retry stored the added row twice.
        const int randuri = int(e.st().randuriPag1().size());
        e.f.server().clearRequests();
        QVERIFY(e.save());
        QVERIFY2(e.bar().startsWith(QStringLiteral("Eroare salvare: ")), qPrintable(e.bar()));
        QVERIFY(e.bar().contains(QStringLiteral("Disciplinele nu au putut fi salvate.")));
        // The reload follows even though the third write was refused, unlike after a refused
        // master. It is how the added row of page 1 gets its id.
        QCOMPARE(e.actions(),
                 (QStringList{"fm_actualizeaza_master", "fm_actualizeaza_pag1", "fm_actualizeaza_discipline", "fm_obtine"}));
        // Page 1 is stored: its rows have their ids; the subjects keep their edits and queue.
        QCOMPARE(e.st().randuriPag1().size(), randuri);
        for (const RandPag1 &r : e.st().randuriPag1())
            QVERIFY(r.id > 0);
        QCOMPARE(e.st().sterseIdsDisc(), QList<qint64>{discSters});
        QCOMPARE(e.st().textCelula(0, 1), QStringLiteral("9,75"));

        fmState(e.f).erase("refuza_discipline");
        e.f.server().clearRequests();
        QVERIFY(e.save());
        QCOMPARE(e.bar(), QStringLiteral("✓ Salvare reușită"));
        // Page 1 is sent again in full, but now every row has an id, so the retry updates the
        // added row and does not insert it again.
        const json::object &p = e.f.server().requests()[1].json->as_object();
        for (const json::value &r : p.at("randuri").as_array())
            QVERIFY(r.as_object().contains("id"));
        QCOMPARE(p.at("sterge_ids").as_array().size(), size_t(0));
        // The deletion that was refused is sent again, while the queue of page 1 is empty. A queue
        // may be emptied only after its own write has succeeded.
        QCOMPARE(e.f.server().requests()[2].json->as_object().at("sterge_ids").as_array(), (json::array{discSters}));
        QCOMPARE(e.st().randuriPag1().size(), randuri);
    }

    void autoPdfOnceNotAfterASave()
    {
        Editor e(QStringLiteral("/foi-matricole/3002?nivel=lic&pdf=1&xiii=0"));
        QVERIFY(e.ok);
        QVERIFY(TestWait::until([&] { return e.runner->calls.size() == 1; }));
        // pdfPornite() counts PDFs started by the screen and the runner counts commands given, so
        // one that was started but not yet opened would show too.
        QCOMPARE(e.screen()->pdfPornite(), 1);
        const QString text = e.pdfText();
        QVERIFY2(text.contains(QStringLiteral("XII")), qPrintable(text.left(300)));
        // This second check is needed because "XII" is also found inside "XIII": the first one
        // alone would pass with class XIII printed.
        QVERIFY2(!text.contains(QStringLiteral("XIII")), qPrintable(text));
        QVERIFY(e.save());
        QCOMPARE(e.bar(), QStringLiteral("✓ Salvare reușită"));
        // There is no event to wait for when nothing should happen, so a fixed time is given to a
        // second PDF that might start after the reload.
        QTest::qWait(200);
        QCOMPARE(e.screen()->pdfPornite(), 1);
        QCOMPARE(e.runner->calls.size(), 1);
        // The button makes the sheet with class XIII.
        QVERIFY(e.f.click(QStringLiteral("fmPdfCuXIII")));
        QVERIFY(TestWait::until([&] { return e.runner->calls.size() == 2; }));
        QVERIFY(e.pdfText(1).contains(QStringLiteral("XIII")));
    }

    void pdfShowsUnsavedEdits()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"));
        QVERIFY(e.ok);
        QVERIFY(e.f.type(QStringLiteral("fmCamp_numele_prenumele"), QStringLiteral("Nume Necunoscut Salvat")));
        e.grid()->celula(0, 0)->setPlainText(QStringLiteral("Disciplină nesalvată"));
        QVERIFY(e.f.click(QStringLiteral("fmGenereazaPdf")));
        QVERIFY(TestWait::until([&] { return e.runner->calls.size() == 1; }));
        const QString text = e.pdfText();
        // The name is compared without regard to case, which lets the sheet print it in capitals.
        QVERIFY2(text.contains(QStringLiteral("Nume Necunoscut Salvat"), Qt::CaseInsensitive), qPrintable(text.left(600)));
        QVERIFY(text.contains(QStringLiteral("Disciplină nesalvată")));
        // The header keeps the loaded name while the PDF shows the typed one: it follows the
        // stored sheet, not the field.
        QCOMPARE(e.text("fmHeaderNume"), QStringLiteral("Popescu Ana"));
        QCOMPARE(e.f.server().count(QStringLiteral("fm_actualizeaza_master")), 0);
    }

    void arrowKeys()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"));
        QVERIFY(e.ok);
        GrowingTextEdit *a = e.grid()->celula(0, 0);
        // Two lines of text, with the cursor after the "a". The first Down must stay in the cell
        // and reach its second line; the next, from the last line, moves to the cell below.
        a->setPlainText(QStringLiteral("ab\ncd"));
        a->setFocus();
        QTextCursor c = a->textCursor();
        c.setPosition(1);
        a->setTextCursor(c);
        key(a, Qt::Key_Down);
        QVERIFY(a->hasFocus());
        QCOMPARE(a->textCursor().blockNumber(), 1);
        key(a, Qt::Key_Down);
        GrowingTextEdit *b = e.grid()->celula(1, 0);
        QVERIFY(TestWait::until([&] { return b->hasFocus(); }));
        // A cell entered by an arrow key has its cursor at the end of its text.
        QCOMPARE(b->textCursor().position(), b->toPlainText().size());
        // Wrap between lines: right at the end of the differences cell, left at a name's start.
        GrowingTextEdit *dif = e.grid()->celula(0, 5);
        dif->setFocus();
        key(dif, Qt::Key_Right);
        QVERIFY(TestWait::until([&] { return b->hasFocus(); }));
        c = b->textCursor();
        // Entering put the cursor at the end. Left leaves the cell only from position 0, so it is
        // moved there first.
        c.setPosition(0);
        b->setTextCursor(c);
        key(b, Qt::Key_Left);
        QVERIFY(TestWait::until([&] { return dif->hasFocus(); }));
        // A selection keeps the key in its cell.
        GrowingTextEdit *m = e.grid()->celula(0, 1);
        m->setFocus();
        // Selecting all leaves the cursor at the end, where Right would otherwise go on to the
        // next cell.
        m->selectAll();
        key(m, Qt::Key_Right);
        QVERIFY(m->hasFocus());
        // The edges consume the key.
        GrowingTextEdit *first = e.grid()->celula(0, 2);
        first->setFocus();
        key(first, Qt::Key_Up);
        QVERIFY(first->hasFocus());
        // The last cell of the last line has nowhere to go to the right, so the focus stays; there
        // is no wrap to the top.
        const int last = int(e.st().randuriDisc().size()) - 1;
        GrowingTextEdit *end = e.grid()->celula(last, 5);
        end->setFocus();
        end->moveCursor(QTextCursor::End);
        key(end, Qt::Key_Right);
        QVERIFY(end->hasFocus());
    }

    void dragMovesALineWithItsCells()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"));
        QVERIFY(e.ok);
        e.grid()->celula(0, 1)->setPlainText(QStringLiteral("7,25"));
        const QStringList before = namesOf(e.st());
        // Kept as a pointer to check later that the same widget has moved. A line built anew from
        // the state would have the right text but fail that comparison.
        FmDiscLinie *moved = e.grid()->linie(0);
        // Gives the layout time to place the lines, as the drop position is computed from their
        // geometry.
        QTest::qWait(50);
        const int y = e.grid()->linie(2)->geometry().bottom() - 2;
        QCOMPARE(e.grid()->indexLaPozitie(y), 3);
        // The events are made by hand and do not take ownership, so the data is deleted at the end
        // of the test.
        auto *mime = new QMimeData;
        // The drag carries the uid of the line as decimal text, not its position, which changes as
        // lines move.
        mime->setData(FmDiscGrid::mimeUid, QByteArray::number(moved->uid()));
        QWidget *zona = e.grid()->zonaLinii();
        QDragEnterEvent enter(QPoint(10, y), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zona, &enter);
        QDropEvent drop(QPointF(10, y), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zona, &drop);
        QCOMPARE(namesOf(e.st()), (QStringList{before[1], before[2], before[0], before[3], before[4], before[5], before[6]}));
        QCOMPARE(e.grid()->linie(2), moved);
        QCOMPARE(moved->celule[1]->toPlainText(), QStringLiteral("7,25"));
        QCOMPARE(e.st().textCelula(2, 1), QStringLiteral("7,25"));
        // The number shown and the stored order both count from 1, so index 2 gives 3.
        QCOMPARE(moved->numar()->text(), QStringLiteral("3"));
        QCOMPARE(e.st().randuriDisc()[2].ordine, std::optional<qint64>(3));
        delete mime;
    }

    void templateOverNamedLines()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"));
        QVERIFY(e.ok);
        QList<qint64> ids;
        for (const RandDisciplina &r : e.st().randuriDisc())
            ids << r.id;
        e.f.server().clearRequests();
        // The question comes: "Renunță" changes nothing.
        Dialogs::setNextChoice(0);
        // Both answers are set before the click, since the chain runs on its own: the list of
        // templates, the choice (0 is the first), then the question about replacing.
        Dialogs::setNextConfirm(false);
        QVERIFY(e.f.click(QStringLiteral("fmDiscAplicaTemplate")));
        QTest::qWait(300);
        QCOMPARE(e.st().randuriDisc().size(), 7);
        QCOMPARE(Dialogs::lastNotice(), QStringLiteral("Înlocuire discipline?"));
        // The template itself is fetched only after the question is accepted, so a refusal costs
        // no request.
        QCOMPARE(e.f.server().count(QStringLiteral("fm_template_obtine")), 0);
        QCOMPARE(e.f.server().last(QStringLiteral("fm_template_lista"))->queryValue(QStringLiteral("nivel")), QStringLiteral("gim"));

        Dialogs::setNextChoice(0);
        Dialogs::setNextConfirm(true);
        QVERIFY(e.f.click(QStringLiteral("fmDiscAplicaTemplate")));
        // The 12 lines replace the 7 old ones; appending them would give 19.
        QVERIFY(TestWait::until([&] { return e.st().randuriDisc().size() == 12; }));
        QCOMPARE(e.f.server().last(QStringLiteral("fm_template_obtine"))->queryValue(QStringLiteral("id_template")),
                 QStringLiteral("1"));
        // The stored lines are all queued for deletion in their order, and nothing is written
        // until the user saves.
        QCOMPARE(e.st().sterseIdsDisc(), ids);
        QCOMPARE(e.bar(), QStringLiteral("Template „Gimnaziu 2024\" aplicat (12 discipline). Apasă „Salvează modificările\" "
                                         "pentru a persista."));
        QCOMPARE(e.text("fmDiscNumar"), QStringLiteral("12 discipline"));
        QCOMPARE(e.grid()->celula(3, 0)->toPlainText(), QStringLiteral("Matematică"));
        // Nothing of the old fourth line stays beside the new name.
        QCOMPARE(e.grid()->celula(3, 1)->toPlainText(), QString());
    }

    void templateOverBlankLinesAsksNothing()
    {
        // Document 1021 was stored without rows.
        Editor e(QStringLiteral("/foi-matricole/1021?nivel=gim"));
        QVERIFY(e.ok);
        QVERIFY(e.f.click(QStringLiteral("fmDiscAdauga")));
        QVERIFY(e.f.click(QStringLiteral("fmDiscAdauga")));
        // A name made of spaces counts as blank, so this line does not bring up the question
        // either.
        e.grid()->celula(1, 0)->setPlainText(QStringLiteral("  "));
        // A question would get "Renunță" and stop the chain.
        Dialogs::setNextConfirm(false);
        Dialogs::setNextChoice(0);
        QVERIFY(e.f.click(QStringLiteral("fmDiscAplicaTemplate")));
        QVERIFY(TestWait::until([&] { return e.st().randuriDisc().size() == 12; }));
        // The replaced lines were never stored, so they have no id to delete.
        QVERIFY(e.st().sterseIdsDisc().isEmpty());
        // The unused "no" would otherwise answer the first question of a later test.
        Dialogs::clearAnswers();
    }

    void templateLoadFailureChangesNothing()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"), [](GuiFixture &f) {
            // The reply claims success but gives a number where the list of subjects belongs. It
            // passes the success check and fails when it is read, and the old lines must still be
            // there then: they may be replaced only after the whole template has been read.
            f.server().on(SamplePlatform::secretariat, QStringLiteral("fm_template_obtine"),
                          fake::Reply::json(R"({"success": true, "data": {"discipline": 3}})"));
        });
        QVERIFY(e.ok);
        const QStringList before = namesOf(e.st());
        Dialogs::setNextChoice(0);
        Dialogs::setNextConfirm(true);
        QVERIFY(e.f.click(QStringLiteral("fmDiscAplicaTemplate")));
        QVERIFY(TestWait::until([&] { return e.bar().startsWith(QStringLiteral("Eroare aplicare template: ")); }));
        QCOMPARE(namesOf(e.st()), before);
        QVERIFY(e.st().sterseIdsDisc().isEmpty());
    }

    void noTemplateOpensTheManager()
    {
        Editor e(QStringLiteral("/foi-matricole/3001?nivel=lic"));
        QVERIFY(e.ok);
        // Here the accepted question is the offer to open the template manager, as there is
        // nothing to choose from.
        Dialogs::setNextConfirm(true);
        QVERIFY(e.f.click(QStringLiteral("fmDiscAplicaTemplate")));
        QVERIFY(e.f.waitForLocation(QStringLiteral("/foi-matricole/templates")));
        QCOMPARE(Dialogs::lastNotice(), QStringLiteral("Niciun template disponibil"));
    }

    void templateDialogs()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"));
        QVERIFY(e.ok);
        // These dialogs are built directly, because the scripted answers of the other tests stand
        // in for the real ones. The pointers are declared after the editor and so are destroyed
        // before it, which takes each dialog off its parent window in time.
        std::unique_ptr<QDialog> gol(FoaieMatricolaEditorScreen::dialogFaraTemplate(&e.f.window(), NivelFM::lic));
        QCOMPARE(gol->findChild<QLabel *>(QStringLiteral("fmFaraTemplateText"))->text(),
                 QStringLiteral("Nu ai creat încă niciun template pentru nivel Liceal.\n\nApasă „Manager templates\" pentru a "
                                "configura unul."));
        gol->show();
        QVERIFY(QTest::qWaitForWindowExposed(gol.get()));
        e.f.shot(QStringLiteral("fm_editor_fara_template"), gol.get());
        gol->reject();
        TemplateDisciplineSummary a;
        a.denumire = QStringLiteral("Gimnaziu 2024");
        a.nrDiscipline = 12;
        TemplateDisciplineSummary b;
        b.denumire = QStringLiteral("Opționale");
        b.nrDiscipline = 3;
        std::unique_ptr<QDialog> alege(FoaieMatricolaEditorScreen::dialogAlegeTemplate(&e.f.window(), {a, b}));
        alege->show();
        QVERIFY(QTest::qWaitForWindowExposed(alege.get()));
        e.f.shot(QStringLiteral("fm_editor_alege_template"), alege.get());
        // Keyboard: down to the second entry, Enter chooses it.
        QWidget *list = alege->findChild<QWidget *>(QStringLiteral("fmAlegeTemplateLista"));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // The result is the position counted from 1, so the second entry gives 2. That keeps 0
        // free for QDialog::Rejected.
        QCOMPARE(alege->result(), 2);
        std::unique_ptr<QDialog> q(FoaieMatricolaEditorScreen::dialogInlocuire(&e.f.window()));
        q->show();
        QVERIFY(QTest::qWaitForWindowExposed(q.get()));
        e.f.shot(QStringLiteral("fm_editor_inlocuire"), q.get());
        QTest::keyClick(q.get(), Qt::Key_Escape);
        QCOMPARE(q->result(), int(QDialog::Rejected));
    }

    // An edit is not dropped without a question ("Nu" by default): "Nu"
    // stays with the edit, "Da" leaves, whichever way the user leaves.
    void leavingWithAnEditAsks_data()
    {
        // The first column goes to leave(), as a button's name or a key; the second is the
        // location expected once the question is answered with yes.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("after");
        QTest::newRow("Înapoi la listă") << "fmInapoiLista"
                                         << "/foi-matricole";
        QTest::newRow("app bar back") << "appBarBack"
                                      << "/foi-matricole";
        QTest::newRow("app bar home") << "appBarHome"
                                      << "/meniu";
        QTest::newRow("sign out") << "appBarLogout"
                                  << "/login";
        QTest::newRow("Alt+Left") << "Alt+Left"
                                  << "/foi-matricole";
        QTest::newRow("Esc") << "Esc"
                             << "/foi-matricole";
    }

    void leavingWithAnEditAsks()
    {
        QFETCH(QString, way);
        QFETCH(QString, after);
        GuiFixture f;
        FoaieMatricolaEditorScreen *ed = pushEditor(f);
        QVERIFY(ed);
        const QString editor = f.location();
        QVERIFY(!ed->hasUnsavedChanges());
        QVERIFY(f.type(QStringLiteral("fmCamp_director"), QStringLiteral("Prof. Nou")));
        QVERIFY(ed->hasUnsavedChanges());
        Dialogs::setNextConfirm(false);
        leave(f, way);
        // The location should not change, so there is nothing to wait for; the pause gives a wrong
        // navigation time to show.
        QTest::qWait(100);
        QCOMPARE(f.location(), editor);
        QCOMPARE(f.router().currentScreen(), ed);
        QCOMPARE(f.text(QStringLiteral("fmCamp_director")), QStringLiteral("Prof. Nou"));
        // Matters most for the sign-out row: the question must come before the session is ended,
        // not after.
        QVERIFY(f.ctx().auth().session());
        Dialogs::setNextConfirm(true);
        leave(f, way);
        QVERIFY(f.waitForLocation(after));
    }

    // At 800 x 600 the editor is as wide as the window: only the wide
    // tables (past schooling, the subjects' grid) scroll sideways inside it.
    void fitsASmallWindow()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        // Resized before the editor is built, so its first layout already has to fit.
        f.window().resize(800, 600);
        FoaieMatricolaEditorScreen *ed = pushEditor(f, false);
        QVERIFY(ed);
        auto *scroll = ed->findChild<QScrollArea *>(QStringLiteral("fmEditorScroll"));
        QVERIFY(scroll);
        // A maximum of 0 means there is nothing to scroll sideways.
        QTRY_COMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    }

    // The question before leaving is a dialog on the accessibility bus,
    // named, with its question as its text.
    void theLeavingQuestionIsNamed()
    {
        GuiFixture f;
        FoaieMatricolaEditorScreen *ed = pushEditor(f);
        QVERIFY(ed);
        QVERIFY(f.type(QStringLiteral("fmCamp_director"), QStringLiteral("Prof. Nou")));
        QAccessible::Role role = QAccessible::NoRole;
        QString name, text;
        // No answer is scripted here, so the real dialog opens. If it runs its own event loop
        // inside the click, the lines after leave() cannot reach it, but a timer still fires. It
        // reads the dialog and then presses Escape, which lets leave() return.
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget *d = QApplication::activeModalWidget();
            if (!d)
                return;
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(d);
            role = i->role();
            name = i->text(QAccessible::Name);
            // A dialog may expose its text as the value or as the description, so the two are
            // joined and searched together.
            text = i->text(QAccessible::Value) + i->text(QAccessible::Description);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        poll.start(20);
        leave(f, QStringLiteral("fmInapoiLista"));
        QTRY_VERIFY(!name.isEmpty());
        // A message box reports AlertMessage and a plain dialog reports Dialog; either is
        // accepted.
        QVERIFY2(role == QAccessible::AlertMessage || role == QAccessible::Dialog, qPrintable(QString::number(role)));
        QCOMPARE(name, QStringLiteral("Modificări nesalvate"));
        QVERIFY2(text.contains(UnsavedChanges::question), qPrintable(text));
    }

    // Nothing is asked of an untouched sheet, nor after a save.
    void nothingAsksWithoutUnsavedEdits()
    {
        GuiFixture f;
        FoaieMatricolaEditorScreen *ed = pushEditor(f);
        QVERIFY(ed);
        // A scripted "Nu" would keep the editor if anything were asked.
        Dialogs::setNextConfirm(false);
        leave(f, QStringLiteral("Alt+Left"));
        QVERIFY(f.waitForLocation(QStringLiteral("/foi-matricole")));
        Dialogs::clearAnswers();

        ed = pushEditor(f, false);
        QVERIFY(ed);
        QVERIFY(f.type(QStringLiteral("fmCamp_director"), QStringLiteral("Prof. Salvat")));
        // The same two waits as in Editor::save(), written out because this test holds a
        // GuiFixture with the list under the editor.
        const int m = f.server().count(QStringLiteral("fm_actualizeaza_master"));
        QVERIFY(f.click(QStringLiteral("fmSalveaza")));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("fm_actualizeaza_master")) > m; }));
        QVERIFY(TestWait::until([&] { return !ed->salvare(); }));
        // Checked before leaving, so that a failure points to the save and not to the way back.
        QVERIFY(!ed->hasUnsavedChanges());
        Dialogs::setNextConfirm(false);
        leave(f, QStringLiteral("fmInapoiLista"));
        QVERIFY(f.waitForLocation(QStringLiteral("/foi-matricole")));
        Dialogs::clearAnswers();
    }

    void keyboardPassAndSmallWindow()
    {
        Editor e(QStringLiteral("/foi-matricole/1000?nivel=gim"));
        QVERIFY(e.ok);
        auto *dir = e.f.find<QWidget>(QStringLiteral("fmCamp_director"));
        dir->setFocus();
        QVERIFY(TestWait::until([&] { return dir->hasFocus(); }));
        QTest::keyClick(dir, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("fmCamp_secretar"));
        // The date states.
        auto *df = e.f.find<DateField>(QStringLiteral("fmDataRegistru"));
        QCOMPARE(df->displayText(), QStringLiteral("30.06.2023"));
        e.f.shot(QStringLiteral("fm_editor_data_setata"), df->parentWidget());
        df->clearDate();
        // Clearing the field reaches the state at once, without leaving the field or saving.
        QVERIFY(!e.st().dataRegistru());
        e.f.shot(QStringLiteral("fm_editor_data_goala"), df->parentWidget());
        e.f.window().resize(800, 600);
        QTest::qWait(50);
        e.f.shot(QStringLiteral("fm_editor_800"));
    }
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this .cpp and not in a header.
QTEST_MAIN(TestFmEditor)
#include "test_fm_editor.moc"
