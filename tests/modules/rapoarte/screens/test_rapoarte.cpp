// The secretary's report hub against the sample platform: what each report
// asks the report script, the saved file and its name, the refusals that
// write nothing, the lazy lists asked once, the overlay, and the entries
// that open screens of their own.
#include "core/prefs.h"
#include "core/session/app_context.h"
#include "core/text/format_ro.h"
#include "documents/xlsx/xlsx_reader.h"
#include "event_wait.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "net_wait.h"
#include "modules/rapoarte/absente_scoala.h"
#include "modules/rapoarte/screens/absente_scoala_screen.h"
#include "modules/rapoarte/screens/carnet_raport_screen.h"
#include "modules/rapoarte/screens/rapoarte_secretar_screen.h"
#include "test_env.h"
#include "ui/frame/placeholder_screen.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Declared by hand at global scope: inside the anonymous namespace below it would name a separate
// function with internal linkage. init() points it at the folder with the fake xdg-open and
// cleanup() clears it.
void setSystemExecutableDirsForTests(const QStringList &dirs);

namespace {
// The path that tells a report request apart from the other traffic in the fake server's log, and
// the one the replacement answers are registered on.
const QString kScript = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");

// `n` students' absences, names and counts of many lengths, so a filter
// changes how wide the columns fit.
fake::Reply manyAbsences(int n)
{
    json::array rows;
    for (int i = 0; i < n; ++i) {
        // Each field follows from i alone, so the answers repeat from run to run. For i = 5 the
        // row is class "a XII-a B" (5 % 3 = 2, 5 % 4 = 1), name "Elev 5 wwwww", CNP
        // "6000000039595" (5 * 7919 padded to eleven digits), total 5, of which 5 excused and 0
        // unexcused.
        rows.push_back(json::object{
            {"clasa", QStringLiteral("a %1-a %2").arg(QStringList{"V", "IX", "XII"}.at(i % 3)).arg(QChar(u'A' + i % 4)).toStdString()},
            {"nume", QStringLiteral("Elev %1 %2").arg(i).arg(QString(i % 29, u'w')).toStdString()},
            {"cnp", QStringLiteral("60%1").arg(i * 7919 % 100000000000LL, 11, 10, QLatin1Char('0')).toStdString()},
            {"total", i % 1501},
            {"motivate", i % 7},
            {"nemotivate", i % 1501 - i % 7}});
    }
    // The totals are constants, not sums over the rows.
    return fake::Reply::json(json::value(json::object{
        {"success", true}, {"elevi", rows}, {"totaluri", json::object{{"total", 1}, {"motivate", 0}, {"nemotivate", 1}}}}));
}

// The table's column widths but the stretched one's, once the header's
// delayed fit has run (asking its length runs one that waits).
QList<int> widths(QTableView *t)
{
    QList<int> out;
    t->horizontalHeader()->length();
    // A stretched column takes what the viewport leaves over, so its width says nothing about the
    // cells. It is entered as -1 rather than left out, which keeps list positions equal to column
    // numbers.
    for (int c = 0; c < t->model()->columnCount(); ++c)
        out << (t->horizontalHeader()->sectionResizeMode(c) == QHeaderView::Stretch ? -1 : t->columnWidth(c));
    return out;
}

// The widths the header's fit to the shown rows gives, each cell measured
// afresh by a plain delegate.
QList<int> fittedAfresh(QTableView *t)
{
    // The table only borrows a delegate, and `plain` dies with this function, so the table's own
    // one is kept here and put back before the return. Only the delegate is restored: the columns
    // stay at the fresh widths.
    QAbstractItemDelegate *kept = t->itemDelegate();
    QStyledItemDelegate plain;
    t->setItemDelegate(&plain);
    // The header's own slot, as its delayed fit runs it.
    QMetaObject::invokeMethod(t->horizontalHeader(), "resizeSections", Qt::DirectConnection);
    const QList<int> out = widths(t);
    t->setItemDelegate(kept);
    return out;
}

template<typename T>
T *top(GuiFixture &f)
{
    // Null both while the application or its router is not up and while another kind of screen is
    // on top, so the waits below can poll it without checking first.
    return f.app() && f.app()->router() ? qobject_cast<T *>(f.router().currentScreen()) : nullptr;
}

// A combo box not found gives an empty list, which lets a retried comparison go on polling until
// the widget exists and is filled.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}
} // namespace

// Each test builds its own GuiFixture and reaches the hub through open(). A report is then checked
// in a fixed order: take reports() as the starting count, call _genereaza(), wait in generated(),
// and only then read lastReport(), the message bar and the downloads folder.
class TestRapoarte : public QObject {
    Q_OBJECT
    QTemporaryDir bin;
    // One folder serves all the tests, so init() empties it before each of them; otherwise a file
    // saved by one test could satisfy or spoil the checks of the next.
    QTemporaryDir downloads;
    // Shared with ProcessRunner, which gets the same object in init(). It is replaced for each
    // test, so `calls` holds only what the running test started.
    std::shared_ptr<FakeProcessRunner> runner;

    // Returns null as soon as one step fails or times out, so callers must check the result before
    // using it. The order matters: sign-in first, then a selected school year, then the
    // navigation, then the end of the class list's loading, because setClasa() picks classes by
    // their position in that list.
    RapoarteSecretarScreen *open(GuiFixture &f)
    {
        if (!f.start() || !f.signInSecretar())
            return nullptr;
        // The hub is reached with a school year selected.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat != 0; }))
            return nullptr;
        f.open(QStringLiteral("/rapoarte-secretar"));
        // The screen is looked up anew on every poll, since it may not be the current one yet when
        // the wait begins.
        if (!TestWait::until([&] {
                return top<RapoarteSecretarScreen>(f) && !top<RapoarteSecretarScreen>(f)->claseLoading();
            }))
            return nullptr;
        // Lets work already queued on the event loop run before a test touches the screen.
        QCoreApplication::processEvents();
        return top<RapoarteSecretarScreen>(f);
    }
    // `before` must come from reports() ahead of the _genereaza() call. With before = 1, the wait
    // ends once a second matching request is logged and the screen is no longer busy.
    bool generated(GuiFixture &f, RapoarteSecretarScreen *s, int before)
    {
        return TestWait::until([&] {
            int n = 0;
            // Only requests that carry `output` count, so a request to the same script without it
            // cannot end the wait early.
            for (const fake::Request &r : f.server().requests())
                n += r.path == kScript && r.hasQuery(QStringLiteral("output")) ? 1 : 0;
            // Both halves are needed: the count rises when the request reaches the server, while
            // the answer may still have to be read and saved, and an idle screen alone does not
            // prove that anything was asked.
            return n > before && !s->isGenerating();
        });
    }
    // Counts by the same rule as generated(), so the two numbers can be compared. Taken after
    // _genereaza() it could already include the new request, and the wait would then expire.
    static int reports(GuiFixture &f)
    {
        int n = 0;
        for (const fake::Request &r : f.server().requests())
            n += r.path == kScript && r.hasQuery(QStringLiteral("output")) ? 1 : 0;
        return n;
    }
    // Gives the newest matching entry, or null when no report was asked. It is the address of the
    // logged entry and not a copy, so the tests read it before they ask for another report.
    static const fake::Request *lastReport(GuiFixture &f)
    {
        const fake::Request *out = nullptr;
        for (const fake::Request &r : f.server().requests())
            if (r.path == kScript && r.hasQuery(QStringLiteral("output")))
                out = &r;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QFile x(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.close();
        // The execute permission is what lets a search for programs accept the file; a newly
        // created file does not have it.
        x.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
    }
    void init()
    {
        runner = std::make_shared<FakeProcessRunner>();
        // The canned result for a start of xdg-open, keyed by the program's name.
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
        // Each of the two screens has its own override of the downloads folder, so both are set
        // here and both are cleared in cleanup().
        RapoarteSecretarScreen::setDownloadsForTests(downloads.path());
        AbsenteScoalaScreen::setDownloadsForTests(downloads.path());
        for (const QString &f : QDir(downloads.path()).entryList(QDir::Files))
            QFile::remove(downloads.filePath(f));
    }
    // These overrides are static and outlive the fixture. Qt Test runs cleanup() after a failed
    // test function too, so they do not leak into the next one.
    void cleanup()
    {
        RapoarteSecretarScreen::setDownloadsForTests(std::nullopt);
        AbsenteScoalaScreen::setDownloadsForTests(std::nullopt);
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
    }

    // Covers the two scopes of one report: a single class, sent as `id_clasa_siiir`, and the whole
    // school, sent as `clase`. Each request must carry its own parameter and not the other.
    void classAndWholeSchool()
    {
        GuiFixture f;
        RapoarteSecretarScreen *s = open(f);
        QVERIFY(s);
        QCOMPARE(s->selectie().raport, QStringLiteral("toti_elevii"));
        QCOMPARE(s->clase().size(), 3);
        f.shot(QStringLiteral("rapoarte_clasa"));
        // A class is needed first.
        s->_genereaza();
        // The message is compared right after the call with no wait, so the refusal has to happen
        // within _genereaza() itself.
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Selectează o clasă."));
        // The argument is a position in the loaded list and not an id: position 0 is the class
        // sent below as 5011.
        s->setClasa(0);
        int before = reports(f);
        s->_genereaza();
        QVERIFY(generated(f, s, before));
        const fake::Request *r = lastReport(f);
        QCOMPARE(r->queryValue(QStringLiteral("raport")), QStringLiteral("toti_elevii"));
        QCOMPARE(r->queryValue(QStringLiteral("format")), QStringLiteral("xlsx"));
        QCOMPARE(r->queryValue(QStringLiteral("id_clasa_siiir")), QStringLiteral("5011"));
        QCOMPARE(r->queryValue(QStringLiteral("output")), QStringLiteral("download"));
        QVERIFY(!r->hasQuery(QStringLiteral("clase")));
        // The name joins the report's id and the class name. Underscores replace the spaces, while
        // Romanian letters and hyphens stay as they are.
        const QString file = downloads.filePath(QStringLiteral("Raport_toti_elevii_Clasa_a_IX-a_A___Matematică-Informatică_7.xlsx"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(s->messageBar()->text(),
                 QStringLiteral("Raport salvat: Raport_toti_elevii_Clasa_a_IX-a_A___Matematică-Informatică_7.xlsx"));
        // The saved file is handed on to be opened, with its full path as the one argument.
        QCOMPARE(runner->calls.last().arguments, QStringList{file});
        // The whole school.
        s->setScoala(true);
        f.shot(QStringLiteral("rapoarte_scoala"));
        before = reports(f);
        s->_genereaza();
        QVERIFY(generated(f, s, before));
        // The ids of all three loaded classes, joined by commas. Class 0 was chosen earlier in
        // this test, yet `id_clasa_siiir` must be gone from the request.
        QCOMPARE(lastReport(f)->queryValue(QStringLiteral("clase")), QStringLiteral("5011,5012,5013"));
        QVERIFY(!lastReport(f)->hasQuery(QStringLiteral("id_clasa_siiir")));
        // With no single class to name, the file name has "scoala" in that place.
        QVERIFY(QFile::exists(downloads.filePath(QStringLiteral("Raport_toti_elevii_scoala_7.xlsx"))));
    }

    // Three answers that arrive but are not a report. Each must end the generating state with its
    // own message; the folder and the runner are checked once at the end, for all three together.
    void refusalsWriteNothing()
    {
        GuiFixture f;
        RapoarteSecretarScreen *s = open(f);
        QVERIFY(s);
        // A JSON error sent as a 2xx body.
        s->tap(QStringLiteral("situatie_clasa"));
        s->setClasa(0);
        // The count is taken anew before each of the three attempts, because a refused report
        // still reaches the server and is logged like a good one.
        int before = reports(f);
        s->_genereaza();
        QVERIFY(generated(f, s, before));
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Situația nu este încă generată pentru această clasă."));
        // An HTML page where a PDF was asked.
        f.server().on(kScript, QStringLiteral("absente"), fake::Reply::text("<html>Eroare internă</html>"));
        // No class is chosen again after this tile: the one set for the previous report carries
        // over, or the request would be refused before it was sent.
        s->tap(QStringLiteral("absente"));
        s->setFormat(QStringLiteral("pdf"));
        before = reports(f);
        s->_genereaza();
        QVERIFY(generated(f, s, before));
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Serverul nu a trimis raportul (PDF)."));
        // An empty body.
        s->tap(QStringLiteral("note_medii"));
        // For the third class the sample platform answers this report with an empty body.
        s->setClasa(2);
        before = reports(f);
        s->_genereaza();
        QVERIFY(generated(f, s, before));
        // An empty report is a warning and not an error, unlike the JSON refusal above.
        QCOMPARE(s->messageBar()->level(), MessageBar::Level::Warning);
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Raportul a venit gol. Verifică datele clasei."));
        // init() emptied the folder before this test, so a file here could only come from one of
        // the three refused answers.
        QVERIFY(QDir(downloads.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(runner->calls.isEmpty());
    }

    // Follows the lists that are fetched when a tile first needs them, and what moving between the
    // tiles does to the class, the teacher and the format.
    void lazyListsTeacherAndReexaminations()
    {
        GuiFixture f;
        RapoarteSecretarScreen *s = open(f);
        QVERIFY(s);
        s->tap(QStringLiteral("ritmicitate"));
        // The second tap comes before anything has waited for the first one's answer, and the
        // third one after the list is in. One logged request at the end shows that neither asked
        // again.
        s->tap(QStringLiteral("ritmicitate"));
        QVERIFY(TestWait::until([&] { return s->cadre().size() == 3; }));
        s->tap(QStringLiteral("ritmicitate"));
        QCOMPARE(f.server().count(QStringLiteral("lista_cadre")), 1);
        s->setCadru(QStringLiteral("2750505040022"));
        int before = reports(f);
        s->_genereaza();
        QVERIFY(generated(f, s, before));
        // With a teacher chosen, the request names "analiza_cadru" although the tapped tile is
        // "ritmicitate", and the saved file is named after the report sent.
        QCOMPARE(lastReport(f)->queryValue(QStringLiteral("raport")), QStringLiteral("analiza_cadru"));
        QCOMPARE(lastReport(f)->queryValue(QStringLiteral("cnp")), QStringLiteral("2750505040022"));
        QVERIFY(QFile::exists(downloads.filePath(QStringLiteral("Raport_analiza_cadru_Popa_Irina_7.xlsx"))));
        // Re-examinations: PDF only, the class cleared on crossing sides, the list asked once.
        s->tap(QStringLiteral("corigente_catalog"));
        QVERIFY(!s->selectie().clasa);
        QVERIFY(!s->selectie().cadru);
        // Nothing here calls setFormat(); tapping the tile is enough to move the selection to PDF.
        QCOMPARE(s->selectie().format, QStringLiteral("pdf"));
        QVERIFY(TestWait::until([&] { return s->claseCorig().size() == 2; }));
        // Each class with its count as Romanian reads it.
        QTRY_COMPARE(comboTexts(s->findChild<QComboBox *>(QStringLiteral("rapoarteClasa"))),
                     (QStringList{QStringLiteral("a X-a B  (2 corigenți)"), QStringLiteral("a VI-a A  (1 corigent)")}));
        s->tap(QStringLiteral("corigente_pv"));
        // The other re-examination tile uses the list already fetched for the first.
        QCOMPARE(f.server().count(QStringLiteral("corigente_clase")), 1);
        // Position 0 now counts in the re-examination list, whose first entry is "a X-a B" with id
        // 5012. In the ordinary class list the same position is 5011.
        s->setClasa(0);
        before = reports(f);
        s->_genereaza();
        QVERIFY(generated(f, s, before));
        QCOMPARE(lastReport(f)->queryValue(QStringLiteral("format")), QStringLiteral("pdf"));
        QCOMPARE(lastReport(f)->queryValue(QStringLiteral("id_clasa_siiir")), QStringLiteral("5012"));
        QVERIFY(QFile::exists(downloads.filePath(QStringLiteral("Raport_corigente_pv_a_X-a_B_7.pdf"))));
        f.shot(QStringLiteral("rapoarte_corigente"));
    }

    void overlayAndThresholds()
    {
        GuiFixture f;
        RapoarteSecretarScreen *s = open(f);
        QVERIFY(s);
        s->tap(QStringLiteral("bursa_risc"));
        // The first argument picks the threshold: true for the one sent as `prag_corig`, false for
        // the one sent as `prag_abs`. " 3 " is accepted with its blanks dropped; "abc" and "-1"
        // are ignored, which leaves the second threshold at 20.
        s->setPrag(true, QStringLiteral(" 3 "));
        s->setPrag(false, QStringLiteral("abc"));
        s->setPrag(false, QStringLiteral("-1"));
        // The accepted value is read back from the preferences, so setPrag() stores it there and
        // does not only keep it on the screen.
        QCOMPARE(BursaPrefs::getPragCorig(), 3);
        QCOMPARE(s->selectie().pragAbs, 20);
        // The document is held while the overlay is looked at.
        auto held = std::make_unique<QObject>();
        // The answer waits until `held` is destroyed. The body starts with the four-byte signature
        // of a ZIP archive, the container of an XLSX file; its length is given explicitly because
        // the literal holds raw bytes.
        f.server().on(kScript, QStringLiteral("bursa_risc"),
                      fake::Reply::bytes(QByteArray("PK\x03\x04", 4).append("rest"), "application/zip").until(held.get()));
        const int before = reports(f);
        s->_genereaza();
        // Without the held answer the overlay could appear and vanish between two polls, and this
        // wait would miss it.
        QVERIFY(TestWait::until([&] { return s->overlay()->isVisible(); }));
        f.shot(QStringLiteral("rapoarte_overlay"));
        // Destroying the object releases the answer, so generated() can finish only after this
        // line.
        held.reset();
        QVERIFY(generated(f, s, before));
        QVERIFY(!s->overlay()->isVisible());
        const fake::Request *r = lastReport(f);
        QCOMPARE(r->queryValue(QStringLiteral("prag_corig")), QStringLiteral("3"));
        QCOMPARE(r->queryValue(QStringLiteral("prag_abs")), QStringLiteral("20"));
        // An option this test leaves alone is left out of the request altogether.
        QVERIFY(!r->hasQuery(QStringLiteral("doar_bursieri")));
    }

    // Goes through the absences screen from its empty start to the exported workbook, using the
    // sample's four students.
    void schoolAbsences()
    {
        GuiFixture f;
        RapoarteSecretarScreen *hub = open(f);
        QVERIFY(hub);
        hub->tap(QStringLiteral("absente_scoala"));
        auto *a = qobject_cast<AbsenteScoalaScreen *>(f.router().currentScreen());
        QVERIFY(a);
        // Opening the screen asks for nothing by itself: until _load() there is a starting panel
        // and no search field.
        QVERIFY(!a->isLoaded());
        QVERIFY(f.find(QStringLiteral("absenteInitial")));
        QVERIFY(!f.find(QStringLiteral("absenteCauta")));
        a->_load();
        QVERIFY(TestWait::until([&] { return a->isLoaded() && !a->isLoading(); }));
        const fake::Request *r = f.server().last(QStringLiteral("absente_scoala"));
        // With no interval set, both date parameters are left out rather than sent empty.
        QVERIFY(!r->hasQuery(QStringLiteral("data_start")) && !r->hasQuery(QStringLiteral("data_stop")));
        // The first figure counts the rows shown; the other three are the totals the server sent,
        // where 3 excused and 6 unexcused make 9.
        QCOMPARE(a->summary(), QStringLiteral("4 elevi • Total: 9 • motivate: 3 • nemotivate: 6"));
        QCoreApplication::processEvents();
        f.shot(QStringLiteral("absente_scoala"));
        // Filters change the count, never the server's totals.
        a->setClasa(QStringLiteral("a IX-a A"));
        QCOMPARE(a->summary(), QStringLiteral("2 elevi • Total: 9 • motivate: 3 • nemotivate: 6"));
        a->setClasa(QString());
        // The blanks are trimmed and the digits matched inside the CNP.
        a->setCautare(QStringLiteral(" 50708 "));
        QCOMPARE(a->filtered().size(), 1);
        a->setCautare(QString());
        // No student in the sample reaches 40, so the table is empty and the button disabled. The
        // direct _exportExcel() call below goes round the button and must still refuse.
        a->setPrag(40);
        QVERIFY(!f.find<QPushButton>(QStringLiteral("absenteExport"))->isEnabled());
        a->_exportExcel();
        QCOMPARE(a->messageBar()->text(), QStringLiteral("Nimic de exportat."));
        a->setPrag(1);
        QCOMPARE(a->filtered().size(), 2);
        a->_exportExcel();
        // The message is waited for because the export need not be finished when _exportExcel()
        // returns.
        QVERIFY(TestWait::until([&] { return a->messageBar()->text().startsWith(QStringLiteral("Excel salvat: ")); }));
        QVERIFY(a->messageBar()->text().endsWith(QStringLiteral(" (2 elevi)")));
        // The rest of the name depends on the moment of the export, hence the wildcard.
        const QStringList files = QDir(downloads.path()).entryList({QStringLiteral("Absente_toti_elevii_7_*.xlsx")});
        QCOMPARE(files.size(), 1);
        auto book = xlsx::Reader::fromFile(downloads.filePath(files.first()));
        QCOMPARE(book->sheetNames(), QStringList{QStringLiteral("Absențe")});
        // The header row plus the two students left by the threshold: the workbook holds the
        // filtered rows, not all four.
        QCOMPARE(book->rows(0).size(), 3);
    }

    // Typed key by key and taken back, the search shows after every key the
    // rows the rule gives, the columns as wide as a fresh fit makes them.
    void schoolAbsencesFollowEveryKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows"); // of a crafted answer; 0: the sample's
        QTest::addColumn<bool>("found");
        QTest::newRow("a name, any case") << "vaSI" << 0 << true;
        // The first key is a blank, so this row also checks that a search of nothing but spaces
        // follows the rule.
        QTest::newRow("a CNP, blanks around") << " 50708 " << 0 << true;
        QTest::newRow("nobody") << "zqx" << 0 << false;
        QTest::newRow("many: a name") << "elev 11" << 1200 << true;
        QTest::newRow("many: a CNP") << "6000" << 1200 << true;
    }
    // The screen's result after each key is held against AbsenteScoala::filtreaza() run over all
    // the rows, and the column widths against fittedAfresh(). A step that built wrongly on the
    // previous key's result would show up as a difference.
    void schoolAbsencesFollowEveryKey()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(bool, found);
        GuiFixture f;
        QVERIFY(open(f));
        // Registered before _load(), so that the crafted answer is the one the first load gets.
        if (rows > 0)
            f.server().on(kScript, QStringLiteral("absente_scoala"), manyAbsences(rows));
        f.router().pushScreen(QStringLiteral("/rapoarte-secretar"), QStringLiteral("absente_scoala"));
        auto *a = qobject_cast<AbsenteScoalaScreen *>(f.router().currentScreen());
        QVERIFY(a);
        a->_load();
        QVERIFY(TestWait::until([&] { return a->isLoaded() && !a->isLoading(); }));
        QVERIFY(rows == 0 || a->rows().size() == rows);
        auto *search = f.find<QLineEdit>(QStringLiteral("absenteCauta"));
        auto *table = f.find<QTableView>(QStringLiteral("absenteTabel"));
        QVERIFY(search && table);
        QVERIFY(TestWait::until([&] { return table->isVisible(); }));
        search->setFocus();
        // The unfiltered rows, kept for comparison once every typed character has been taken back.
        const QList<qsizetype> all = a->filtered();
        // A failed QCOMPARE in here returns from the lambda only: the failure is recorded, but the
        // typing loop goes on with the next key.
        auto check = [&] {
            QCOMPARE(a->filtered(), AbsenteScoala::filtreaza(a->rows(), QString(), search->text(), 0));
            const QList<int> now = widths(table); // before the fresh fit changes any
            QCOMPARE(now, fittedAfresh(table));
        };
        // "vaSI" is checked as "v", "va", "vaS" and "vaSI", and then backwards as the characters
        // are removed.
        for (QChar c : text) {
            QTest::keyClicks(search, QString(c));
            check();
        }
        QCOMPARE(!a->filtered().isEmpty(), found);
        // One Backspace for each character typed, so the last check runs with an empty search.
        for (int i = 0; i < text.size(); ++i) {
            QTest::keyClick(search, Qt::Key_Backspace);
            check();
        }
        QCOMPARE(a->filtered(), all);
    }

    // While a reload's rows are read: a newer load overtakes it and its rows
    // stay; keys typed meanwhile are the search of the rows when they are in;
    // a screen closed meanwhile is left alone.
    void schoolAbsencesWhileReading_data()
    {
        QTest::addColumn<bool>("overtaken");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closed");
        QTest::newRow("overtaken") << true << QString() << false;
        QTest::newRow("typed") << false << "elev 12" << false;
        QTest::newRow("overtaken, typed") << true << "6000" << false;
        QTest::newRow("closed") << false << QString() << true;
    }
    // The first load completes normally, so the later ones are reloads of a screen that already
    // shows rows. The two crafted answers differ in size, 3000 rows for the overtaken load and
    // 2000 for the newest, so the row count alone tells whose rows are shown.
    void schoolAbsencesWhileReading()
    {
        QFETCH(bool, overtaken);
        QFETCH(QString, typed);
        QFETCH(bool, closed);
        GuiFixture f;
        QVERIFY(open(f));
        f.router().pushScreen(QStringLiteral("/rapoarte-secretar"), QStringLiteral("absente_scoala"));
        QPointer<AbsenteScoalaScreen> a = qobject_cast<AbsenteScoalaScreen *>(f.router().currentScreen());
        QVERIFY(a);
        a->_load();
        QVERIFY(TestWait::until([&] { return a->isLoaded() && !a->isLoading(); }));
        // The first load is already in the log, so the counts below are relative to this one.
        const int asked = f.server().count(QStringLiteral("absente_scoala"));
        // The overtaken load's answer comes last: held until the newer one's
        // rows are in; a closed screen's answer until it has gone.
        auto late = std::make_unique<QObject>();
        QList<fake::Reply> answers;
        if (overtaken)
            answers << manyAbsences(3000).until(late.get());
        // The newest load's answer stands last in the queue and, unless the screen is to be
        // closed, is not held back.
        answers << manyAbsences(2000);
        // Tied to the screen itself: the answer is let go once that screen has been destroyed.
        if (closed)
            answers.last().until(a);
        f.server().onQueue(kScript, QStringLiteral("absente_scoala"), answers);
        // Each load starts once the one before has reached the server: the
        // queue's answers go to the loads in turn.
        for (int i = 0; i < answers.size(); ++i) {
            const int sent = f.server().count(QStringLiteral("absente_scoala"));
            a->_load();
            QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("absente_scoala")) > sent; }));
        }
        // The case ends here. Popping the screen destroys it, which clears the QPointer and
        // releases the answer; once the reply has been taken, the hub must still be the current
        // screen.
        if (closed) {
            QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("absente_scoala")) == asked + 1; }));
            f.router().pop();
            QVERIFY(TestWait::until([&] { return a.isNull(); }));
            QVERIFY(TestWait::repliesTaken(f));
            QVERIFY(qobject_cast<RapoarteSecretarScreen *>(f.router().currentScreen()));
            return;
        }
        auto *search = f.find<QLineEdit>(QStringLiteral("absenteCauta"));
        // The search field has to stay usable during a reload, because the keys are typed before
        // the new rows are waited for.
        QVERIFY(search && search->isVisible());
        QTest::keyClicks(search, typed);
        // The screen must stop loading even though the overtaken answer, where there is one, is
        // still held.
        QVERIFY(TestWait::until([&] { return !a->isLoading() && a->rows().size() == 2000; }));
        // Released only after the newer rows are in, so the older answer really does arrive last.
        late.reset();
        QVERIFY(TestWait::repliesTaken(f)); // the overtaken answer arrives and is dropped
        // A wrongly kept answer would be read off this thread, which no event
        // shows: a short pause lets it come in.
        if (overtaken)
            QTest::qWait(300);
        QCOMPARE(a->rows().size(), 2000);
        // Replacing the rows must not touch the text in the field.
        QCOMPARE(search->text(), typed);
        QCOMPARE(a->filtered(), AbsenteScoala::filtreaza(a->rows(), QString(), typed, 0));
        QVERIFY(typed.isEmpty() || a->filtered().size() < 2000);
        QVERIFY(a->summary().startsWith(FormatRo::count(a->filtered().size(), QStringLiteral("elev"), QStringLiteral("elevi"))
                                        + QStringLiteral(" • ")));
    }

    // An interval with only its start set, then a reload that fails with the earlier rows in
    // place.
    void absencesInterval()
    {
        GuiFixture f;
        QVERIFY(open(f));
        f.router().pushScreen(QStringLiteral("/rapoarte-secretar"), QStringLiteral("absente_scoala"));
        auto *a = qobject_cast<AbsenteScoalaScreen *>(f.router().currentScreen());
        QVERIFY(a);
        // An open end is std::nullopt, and the request then has no `data_stop` at all.
        a->setInterval(QDate(2026, 10, 1), std::nullopt);
        a->_load();
        QVERIFY(TestWait::until([&] { return a->isLoaded() && !a->isLoading(); }));
        QCOMPARE(f.server().last(QStringLiteral("absente_scoala"))->queryValue(QStringLiteral("data_start")),
                 QStringLiteral("2026-10-01"));
        QVERIFY(!f.server().last(QStringLiteral("absente_scoala"))->hasQuery(QStringLiteral("data_stop")));
        // The same four students as without the interval, with the server's smaller totals: 2
        // excused and 3 unexcused make 5.
        QCOMPARE(a->summary(), QStringLiteral("4 elevi • Total: 5 • motivate: 2 • nemotivate: 3"));
        // A failed reload shows its error and keeps the bars.
        f.server().on(kScript, QStringLiteral("absente_scoala"), fake::Reply::json("{\"message\":\"Serverul e ocupat\"}", 503));
        a->_load();
        QVERIFY(TestWait::until([&] { return !a->isLoading() && !a->errorText().isEmpty(); }));
        QCoreApplication::processEvents();
        QVERIFY(f.find(QStringLiteral("absenteEroare")));
        QVERIFY(f.find(QStringLiteral("absenteCauta")));
        QVERIFY(f.find(QStringLiteral("absenteSumar")));
        // These are the rows of the last successful load.
        QCOMPARE(a->rows().size(), 4);
    }

    // A tile can open a screen of its own instead of selecting a report; coming back must find the
    // hub as it was left.
    void ownScreens()
    {
        GuiFixture f;
        RapoarteSecretarScreen *s = open(f);
        QVERIFY(s);
        s->tap(QStringLiteral("carnet_note"));
        QVERIFY(TestWait::until([&] { return top<CarnetRaportScreen>(f) != nullptr; }));
        QVERIFY(!top<CarnetRaportScreen>(f)->isFixed()); // its own class picker
        f.router().pop();
        // Pointer equality shows that the hub was kept alive under the other screen and not built
        // again.
        QVERIFY(TestWait::until([&] { return top<RapoarteSecretarScreen>(f) == s; }));
        // Tapping "carnet_note" did not become the hub's selection: the report chosen at the start
        // still is.
        QCOMPARE(s->selectie().raport, QStringLiteral("toti_elevii"));
        // Keyboard: the tiles take Tab and Space like buttons.
        auto *tile = s->findChild<QPushButton *>(QStringLiteral("raport_centralizator"));
        QVERIFY(tile && tile->focusPolicy() & Qt::TabFocus);
        tile->setFocus();
        // A button is clicked when Space is released; keyClick() sends both the press and the
        // release.
        QTest::keyClick(tile, Qt::Key_Space);
        QTRY_COMPARE(s->selectie().raport, QStringLiteral("centralizator"));
        f.window().resize(800, 600);
        QCoreApplication::processEvents();
        f.shot(QStringLiteral("rapoarte_800"));
    }
};

QTEST_MAIN(TestRapoarte)
#include "test_rapoarte.moc"
