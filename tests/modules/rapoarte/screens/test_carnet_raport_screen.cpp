// The class record-book report against the sample platform: embedded in the
// class master's "Statistici" tab (the arguments found, the two reports'
// requests, summary, matrix headers, filters narrowing the detail) and with
// its own class picker as the secretariat; the tab's fallbacks and messages.
#include "test_cadre_support.h"
#include "net_wait.h"

#include "core/session/an_scolar_notifier.h"
#include "documents/xlsx/xlsx_reader.h"
#include "fake_opener.h"
#include "modules/rapoarte/carnet_raport_export.h"
#include "platform/desktop.h"
#include "platform/process_runner.h"
#include "private_file_check.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include "modules/cadre/screens/diriginte/diriginte_screen.h"
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"
#include "modules/rapoarte/screens/carnet_raport_screen.h"
#include "ui/widgets/status_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>

using namespace cadre_test;
using Diriginte::StatisticiTab;

namespace {
// Used both to check where requests went and to script a reply, so the two cannot drift apart.
const QString kReport = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");

QString labelText(QWidget *w, const QString &name)
{
    auto *l = w ? w->findChild<QLabel *>(name) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

// Reads through the model, not the painted view, so cells scrolled out of sight can be checked
// too.
QString cell(QTableView *v, int r, int c, int role = Qt::DisplayRole)
{
    return v->model()->index(r, c).data(role).toString();
}

QString header(QTableView *v, int c) { return v->model()->headerData(c, Qt::Horizontal).toString(); }

// Signs in as a teacher, opens the class master's screen and returns the report embedded in its
// statistics tab, with its first load finished. Any step that fails returns null, so callers must
// check the result before using it.
CarnetRaportScreen *openStatistici(GuiFixture &f, const std::function<void()> &script = {})
{
    if (!signInTeacher(f))
        return nullptr;
    // The sign-in traffic has to settle first; a late request could otherwise land in the log
    // after it is cleared below.
    waitRequest(f.server(), QStringLiteral("classes"), "GET");
    if (!TestWait::repliesTaken(f))
        return nullptr;
    // Scripted replies go in after sign-in and before the module opens, so they are in place when
    // the report first asks.
    if (script)
        script();
    // Clearing the log makes the later count of "carnet_note" stand for this opening alone.
    f.server().clearRequests();
    TeacherNav::openModule(QStringLiteral("diriginte"));
    auto *s = waitTop<DiriginteScreen>(f);
    if (!s)
        return nullptr;
    // The tab is chosen by position. If the tabs are reordered, the cast below gives null and the
    // helper fails instead of testing another tab.
    s->setCurrentTab(7);
    auto *t = qobject_cast<StatisticiTab *>(s->currentTab());
    if (!t || !TestWait::until([t] { return !t->isLoading(); }))
        return nullptr;
    // Null when the tab shows a message in place of the report. The wait that follows needs both
    // halves: the loading flag alone could be down before the request has gone out.
    auto *r = t->findChild<CarnetRaportScreen *>();
    // The report's load asked and over, whether or not it brought rows.
    if (r
        && !TestWait::until([&f, r] { return f.server().count(QStringLiteral("carnet_note")) > 0 && !r->dataLoading(); }))
        return nullptr;
    return r;
}

// Joins the text of all pages in order. A file that does not load has no pages and gives an empty
// text, so checks for expected words fail as they should.
QString pdfText(const QString &path, QSizeF *size = nullptr)
{
    QPdfDocument doc;
    doc.load(path);
    QString all;
    for (int i = 0; i < doc.pageCount(); ++i)
        all += doc.getAllText(i).text() + u'\n';
    // Only the first page is measured. Without pages the caller's size stays as it was, which
    // matters when one variable serves several files.
    if (size && doc.pageCount())
        *size = doc.pagePointSize(0);
    return all;
}

// All four arguments share one type, so the compiler will not catch a swap. The order is class
// number, county, unit, year: room(5011, 4, 8, 2021) is class 5011 in county 4, unit 8, year 2021.
ClassRoom room(std::optional<qint64> numar, std::optional<qint64> judet, std::optional<qint64> unit, std::optional<qint64> an)
{
    ClassRoom c;
    c.numarClasa = numar;
    c.idJudet = judet;
    c.idUnitSc = unit;
    c.anull = an;
    return c;
}
} // namespace

// The opener is prepared once for the whole run, while its process runner is installed before and
// removed after every test, so opening a file goes to the fake.
class TestCarnetRaportScreen : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeProcessRunner> runner;
    FakeOpener opener;

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before any test; the environment is set up ahead of the files the opener
        // writes.
        TestEnv::init();
        QVERIFY(opener.write());
    }
    // Keeps the runner handed back by install(), because exports() reads its calls and plants a
    // result in it.
    void init() { runner = opener.install(); }
    // QtTest calls this after a failed test too, so the fake does not leak into the next one.
    void cleanup() { FakeOpener::uninstall(); }

    // The four exports land in Downloads and open; each reads back.
    void exports()
    {
        GuiFixture f;
        CarnetRaportScreen *r = openStatistici(f);
        QVERIFY(r);
        const QString down = StandardFolders::downloads();
        // This filter stays on for the rest of the test and decides the rows of the workbook. The
        // lower-case text has to match names written with a capital.
        QTest::keyClicks(r->findChild<QLineEdit *>(QStringLiteral("filtruNume")), QStringLiteral("vasilescu"));
        QCOMPARE(r->filtered().size(), 6);

        // Workbook of the filtered rows: the sheet, the header, numbers as numbers.
        r->_exportExcel();
        // The export finishes later, so the file, the message and the runner's calls may be read
        // only once the screen is no longer busy. Each export below waits the same way.
        QVERIFY(TestWait::until([&] { return !r->isBusy(); }));
        QCOMPARE(r->messageBar()->level(), MessageBar::Level::Success);
        // Only the start of the name is compared, because it ends in the time of the export.
        QVERIFY2(r->lastFile().startsWith(down + QStringLiteral("/Raport_note_absente_a_IX-a_A_2026_")),
                 qPrintable(r->lastFile()));
        QVERIFY(r->messageBar()->text().endsWith(QString::fromUtf8(" (6 rânduri)")));
        auto book = xlsx::Reader::fromFile(r->lastFile());
        QCOMPARE(book->sheetNames(), QStringList{QString::fromUtf8("Note și absențe")});
        const QList<xlsx::Row> rows = book->rows(0);
        // One header row and the 6 filtered rows.
        QCOMPARE(rows.size(), 7);
        QStringList head;
        for (const xlsx::Cell &c : rows[0].cells)
            head << c.text();
        QCOMPARE(head, (QStringList{QStringLiteral("Clasa"), QString::fromUtf8("Numele și prenumele"),
                                    QStringLiteral("CNP"), QStringLiteral("Disciplina"), QStringLiteral("Tip"),
                                    QStringLiteral("Nota"), QStringLiteral("Data"), QStringLiteral("Motivat")}));
        // Cells count from 0, so 5 is the grade, 6 the date and 7 the excuse. A grade written as
        // text would look right but could not be summed in the sheet.
        QVERIFY(rows[1].cell(5)->type != xlsx::CellType::Text); // 9
        QCOMPARE(rows[1].cell(5)->number, 9.0);
        // The date must be a true date cell, so that it sorts and filters by time and not by its
        // letters.
        QCOMPARE(rows[1].cell(6)->type, xlsx::CellType::Date);
        QCOMPARE(rows[1].cell(6)->dateTime().date(), QDate(2026, 9, 22));
        QCOMPARE(rows[3].cell(5)->number, 9.5);
        // A qualifier has no numeric value, so this row alone keeps text in the grade column.
        QCOMPARE(rows[4].cell(5)->type, xlsx::CellType::Text); // "FB"
        QCOMPARE(rows[4].cell(5)->text(), QStringLiteral("FB"));
        QCOMPARE(rows[5].cell(7)->text(), QString::fromUtf8("Nemotivată"));
        // The workbook is the first file handed to the system, so exactly one call is expected at
        // this point.
        QCOMPARE(runner->calls.size(), qsizetype(1));

        // Averages PDF: landscape, named columns only.
        r->_exportMediiPdf();
        QVERIFY(TestWait::until([&] { return !r->isBusy(); }));
        QCOMPARE(r->lastFile(), down + QStringLiteral("/Medii_anuale_a_IX-a_A.pdf"));
        QSizeF size;
        // Folding whitespace joins lines that the page layout has broken, so a title split over
        // two lines still matches.
        QString text = pdfText(r->lastFile(), &size).simplified();
        QVERIFY(size.width() > size.height());
        QVERIFY(text.contains(QString::fromUtf8("Medii anuale pe disciplină — Clasa a IX-a A")));
        QVERIFY(text.contains(QString::fromUtf8("Educație fizică")));
        // D4 is a column without a subject name: the matrix on screen shows it, the PDF leaves it
        // out. The next check lists the subject numbers that remain, and 4 is not among them.
        QVERIFY(!text.contains(QStringLiteral("D4")));
        QCOMPARE(CarnetRaportExport::coloaneNumite(r->medii()), (QList<int>{1, 2, 3, 5, 9}));
        // The page writes averages with a decimal comma, while the workbook stores plain numbers.
        QVERIFY(text.contains(QStringLiteral("9,44")));

        // Summary PDF with the web address line.
        r->_exportSumarPdf();
        QVERIFY(TestWait::until([&] { return !r->isBusy(); }));
        QCOMPARE(r->lastFile(), down + QStringLiteral("/Sumar_elevi_a_IX-a_A.pdf"));
        text = pdfText(r->lastFile(), &size).simplified();
        QVERIFY(size.width() > size.height());
        QVERIFY(text.contains(QString::fromUtf8("Sumar pe elevi — Clasa a IX-a A")));
        QVERIFY(text.contains(QString::fromUtf8("Generat de VELATRO SOFTWARE — ")));
        QVERIFY(text.contains(QStringLiteral("Nemotivate")));

        // One student's record book; not opened: the folder in blue-grey.
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 1, {}, {}});
        // The student is picked by this key, not by the filter: the name typed at the start is
        // still in the box, yet another student's book is made.
        r->_carnetPdf(QStringLiteral("5100203040051"));
        // This export gets a longer wait, 10 seconds.
        QVERIFY(TestWait::until([&] { return !r->isBusy(); }, 10000));
        // Diacritics survive in file names, while characters that are replaced each leave an
        // underscore, so two in a row give two.
        QCOMPARE(r->lastFile(), down + QStringLiteral("/Carnet_Radu_I__Ștefan.pdf"));
        QCOMPARE(PrivateFileCheck::modeOf(r->lastFile()), 0600); // the user's alone
        // The file was saved even though it could not be opened, so the bar is muted, not an
        // error, and says where to find it.
        QCOMPARE(r->messageBar()->level(), MessageBar::Level::Muted);
        QCOMPARE(r->messageBar()->text(), QString::fromUtf8("Salvat în ") + down);
        text = pdfText(r->lastFile()).simplified();
        QVERIFY(text.contains(QString::fromUtf8("Fizică")));
        QVERIFY(text.contains(QStringLiteral("Radu")));

        // A filter that leaves nothing: the orange message, no file.
        QTest::keyClicks(r->findChild<QLineEdit *>(QStringLiteral("filtruNume")), QStringLiteral("zzz"));
        // The typed letters are added after the earlier name, which no student matches. Files are
        // counted before the attempt, since the folder already holds the earlier exports.
        const int before = int(QDir(down).entryList(QDir::Files).size());
        r->_exportExcel();
        // Read without waiting: an empty selection has to be refused at once, before any work
        // starts.
        QCOMPARE(r->messageBar()->text(), QString::fromUtf8("Nu există date de exportat (verifică filtrele)."));
        QCOMPARE(int(QDir(down).entryList(QDir::Files).size()), before);
        // The year the data was loaded for: an id the years list does not hold.
        QCOMPARE(r->loadedYearLabel(), QString::fromUtf8("—"));
    }

    // Checks the grouping and naming helpers directly on made-up rows, with no window or server.
    void recordBookSubjects()
    {
        // Four rows belong to student "1" and one to student "2". They cover two grades in one
        // subject, an absence, and a grade with neither subject nor date.
        const QList<CarnetRaport::Rand> rows = CarnetRaport::citeste(jr::parse(QByteArray(R"([
            {"tip":"nota","cnp":"1","disciplina":"Mate","nota":10.0,"data":"2026-01-02"},
            {"tip":"nota","cnp":"1","disciplina":"Mate","nota":9.5,"data":"2026-01-03"},
            {"tip":"absenta","cnp":"1","disciplina":"Chimie","data":"2026-01-04","motivat":1},
            {"tip":"nota","cnp":"1","nota":"FB"},
            {"tip":"nota","cnp":"2","disciplina":"Mate","nota":3}])"))
                                                                         ->as_array());
        // Rows are cut to one student and gathered by subject. The two Mate grades share an entry,
        // so four rows give three subjects, and student "2" with his 3 is left out.
        const QList<json::object> d = CarnetRaportExport::disciplineElev(rows, QStringLiteral("1"));
        QCOMPARE(d.size(), 3);
        QCOMPARE(jr::text(d[0], "disciplina"), QStringLiteral("Chimie"));
        QCOMPARE(jr::text(d[1], "disciplina"), QStringLiteral("Mate"));
        QCOMPARE(jr::text(d[2], "disciplina"), QString::fromUtf8("Necunoscută"));
        // Grades become texts, a whole one losing its decimals: 10.0 gives "10" and 9.5 stays
        // "9.5". Within a subject the input order is kept.
        QCOMPARE(jr::serialize(d[1].at("note")),
                 QByteArray(R"([{"nota":"10","data":"2026-01-02"},{"nota":"9.5","data":"2026-01-03"}])"));
        // The number 1 in "motivat" does not count as excused; the absence comes out as false.
        QCOMPARE(jr::serialize(d[0].at("absente")), QByteArray(R"([{"data":"2026-01-04","motivat":false}])"));
        // Spaces turn into underscores, while hyphens, digits and letters such as Ă stay.
        QCOMPARE(CarnetRaportExport::numeSigur(QStringLiteral("a V-a B")), QStringLiteral("a_V-a_B"));
        QCOMPARE(CarnetRaportExport::numeSigur(QString::fromUtf8("5Ă")), QStringLiteral("5Ă"));
        // An empty class name falls back to "clasa". The number follows, then date and time: 0
        // with 10 June 2025, 9:35 gives clasa_0_20250610_0935.
        QCOMPARE(CarnetRaportExport::numeExcel(QString(), 0, QDateTime(QDate(2025, 6, 10), QTime(9, 35))),
                 QStringLiteral("Raport_note_absente_clasa_0_20250610_0935.xlsx"));
    }

    // Fixed to the class master's class: the requests, the summary, the
    // matrix's 25 columns and the filters at each keystroke.
    void embeddedInStatistici()
    {
        GuiFixture f;
        CarnetRaportScreen *r = openStatistici(f);
        QVERIFY(r);
        QVERIFY(r->isFixed());
        QCOMPARE(labelText(r, QStringLiteral("clasaNume")), QStringLiteral("a IX-a A"));
        // Both reports must carry the same class, unit, year and county. These are the values
        // tintaDin() puts together from the class master's reply and the class list, so a wrong
        // one here points to that step.
        for (const char *raport : {"carnet_note", "carnet_medii"}) {
            const fake::Request *q = f.server().last(QString::fromLatin1(raport));
            QVERIFY(q);
            QCOMPARE(q->path, kReport);
            QCOMPARE(q->queryValue(QStringLiteral("format")), QStringLiteral("json"));
            QCOMPARE(q->queryValue(QStringLiteral("id_clasa_siiir")), QStringLiteral("5011"));
            QCOMPARE(q->queryValue(QStringLiteral("id_unitate")), QStringLiteral("101"));
            QCOMPARE(q->queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("2026"));
            QCOMPARE(q->queryValue(QStringLiteral("id_judet")), QStringLiteral("4"));
        }
        // The detail has 19 rows, spread over the 5 students the summary counts.
        QCOMPARE(r->rows().size(), 19);
        QCOMPARE(labelText(r, QStringLiteral("sumarTitle")), QStringLiteral("Sumar pe elevi (5)"));
        QTableView *sum = r->summaryTable();
        QCOMPARE(cell(sum, 0, 2), QStringLiteral("Ciobanu Maria"));
        // Radu: 4 and 4.98 in Fizică fail, 4 and 5 in Matematică pass; average 0 in red.
        int radu = -1;
        // The student is looked up by name, so the check does not depend on the summary's order;
        // without a match the row stays -1 and the test stops before reading cells.
        for (int i = 0; i < sum->model()->rowCount(); ++i)
            radu = cell(sum, i, 2).startsWith(QStringLiteral("Radu")) ? i : radu;
        QVERIFY(radu >= 0);
        // 4 and 4.98 average 4.49, while 4 and 5 average 4.5. Only the first fails, so the count
        // is 1 and the line between failing and passing lies above 4.49 and no higher than 4.5.
        QCOMPARE(cell(sum, radu, 8), QStringLiteral("1"));
        QCOMPARE(cell(sum, radu, 9), QStringLiteral("0"));
        QCOMPARE(sum->model()->index(radu, 9).data(Qt::ForegroundRole).value<QColor>(), AppTheme::error);
        QTableView *m = r->matrixTable();
        // The 25 subjects sit between two leading columns and one at the end. Subject n is
        // therefore in column n + 1: D4 in 5, D7 in 8, D25 in 26.
        QCOMPARE(m->model()->columnCount(), 28);
        // Named columns wrap on at most three lines.
        QVERIFY(header(m, 2).startsWith(QStringLiteral("Limba")));
        // Two line breaks make three lines; the next check asks for at least one, so a header that
        // never wraps fails too.
        QVERIFY(header(m, 2).count(u'\n') <= 2);
        QVERIFY(header(m, 2).contains(u'\n'));
        QCOMPARE(header(m, 5), QStringLiteral("D4"));
        QCOMPARE(header(m, 8), QStringLiteral("D7"));
        QCOMPARE(header(m, 26), QStringLiteral("D25"));
        f.shot(QStringLiteral("carnet_raport_fix"));

        auto *nume = r->findChild<QLineEdit *>(QStringLiteral("filtruNume"));
        // No button is pressed: the title and the table must follow the typing by themselves.
        QTest::keyClicks(nume, QStringLiteral("popa"));
        QCOMPARE(labelText(r, QStringLiteral("detaliuTitle")), QString::fromUtf8("Detaliu note și absențe (3 din 19)"));
        QCOMPARE(r->detailTable()->model()->rowCount(), 3);
        // Filters add up, so the name has to go before the minimum is tried alone.
        nume->clear();
        auto *min = r->findChild<QLineEdit *>(QStringLiteral("filtruMin"));
        QTest::keyClicks(min, QStringLiteral("3"));
        // Radu and Popa (3 absences each), grades and absences alike.
        QCOMPARE(r->filtered().size(), 10);
        // The type button narrows what the minimum left: of 10 rows, 4 are grades and 6 are
        // absences, 3 for each of the two students.
        GuiFixture::click(r->findChild<QPushButton *>(QStringLiteral("tip_absenta")));
        QCOMPARE(r->filtered().size(), 6);
        QCOMPARE(cell(r->detailTable(), 0, 4), QString::fromUtf8("Absență"));
        QCOMPARE(cell(r->detailTable(), 0, 6), QStringLiteral("25.09.2026"));
        QCOMPARE(cell(r->detailTable(), 0, 7), QString::fromUtf8("Nemotivată"));
        f.shot(QStringLiteral("carnet_raport_filtre"));
    }

    // A class without rows shows the invitation, in fixed mode too.
    void emptyRows()
    {
        GuiFixture f;
        GuiFixture *fp = &f;
        // Only the notes report is emptied. The helper still returns the screen, because it waits
        // for the load to end and not for rows to arrive.
        CarnetRaportScreen *r = openStatistici(f, [fp] {
            fp->server().on(kReport, QStringLiteral("carnet_note"), fake::Reply::json(R"({"rows":[]})"));
        });
        QVERIFY(r);
        QVERIFY(TestWait::until([r] { return !r->dataLoading(); }));
        QVERIFY(GuiFixture::isShown(r->findChild<QWidget *>(QStringLiteral("raportGol"))));
        QCOMPARE(labelText(r, QStringLiteral("emptyText")), QString::fromUtf8("Alege o clasă și apasă „Încarcă\"."));
    }

    // With its own picker (as the secretariat's report list will push it):
    // the class list of the selected year, a load only on "Încarcă".
    void pickerMode()
    {
        GuiFixture f;
        QVERIFY(f.start() && f.signInSecretar());
        // The class list is asked for the selected year, so the screen may be built only once a
        // year is known.
        QVERIFY(TestWait::until([&] { return f.ctx().anScolar().state().idSelectat > 0; }));
        f.server().clearRequests();
        // Without arguments the screen is not tied to a class and shows its own picker.
        CarnetRaportScreen r(f.ctx(), CarnetRaportScreen::Args{});
        r.resize(1280, 800);
        r.show();
        QVERIFY(!r.isFixed());
        QVERIFY(TestWait::until([&] { return !r.classesLoading(); }));
        const fake::Request *c = f.server().last(QStringLiteral("clase"));
        QVERIFY(c);
        QCOMPARE(c->queryValue(QStringLiteral("id_an_scolar")).toLongLong(), f.ctx().anScolar().state().idSelectat);
        QCOMPARE(r.classPicker()->count(), 3);
        QVERIFY(r.classPicker()->itemText(0).startsWith(QStringLiteral("Clasa a IX-a A —")));
        // Pressed before a class is chosen, although the list is already filled: the message must
        // appear and no report request may leave.
        GuiFixture::click(r.findChild<QPushButton *>(QStringLiteral("incarca")));
        QCOMPARE(r.messageBar()->text(), QString::fromUtf8("Alege o clasă."));
        QCOMPARE(f.server().count(QStringLiteral("carnet_note")), 0);
        r.classPicker()->setCurrentIndex(0);
        // Setting the index in code does not emit activated(), which Qt sends only for a user's
        // choice, so the test sends it itself.
        Q_EMIT r.classPicker()->activated(0);
        GuiFixture::click(r.findChild<QPushButton *>(QStringLiteral("incarca")));
        // Waits for rows as well, since the loading flag alone would also be down if the click had
        // started nothing.
        QVERIFY(TestWait::until([&] { return !r.dataLoading() && !r.rows().isEmpty(); }));
        const fake::Request *n = f.server().last(QStringLiteral("carnet_note"));
        QCOMPARE(n->queryValue(QStringLiteral("id_clasa_siiir")), QStringLiteral("5011"));
        // The picture is taken only when a folder is set in the environment; no check depends on
        // it.
        if (!qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
            r.grab().save(qEnvironmentVariable("VELATRO_SHOTS_DIR") + QStringLiteral("/carnet_raport_picker.png"));
    }

    void tinta_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<ClassRoom>>("classes");
        QTest::addColumn<QString>("want"); // unit/year/county/class/name
        // A complete reply has unit and year but no county, so the county can come only from the
        // class list.
        const QByteArray full = R"({"is_diriginte":true,"clasa_siiir":5011,"id_unit_sc":101,"anull":2026,"clasa_denumire":"a IX-a A"})";
        // The class is matched by number, not position: 5011 is second and gives county 4. Its
        // unit 8 and year 2021 lose to the reply's 101 and 2026.
        QTest::newRow("class found") << full << QList<ClassRoom>{room(5012, 9, 7, 2020), room(5011, 4, 8, 2021)}
                                     << "101/2026/4/5011/a IX-a A";
        // Ids sent as texts are read like numbers, and a missing class name becomes "Clasa" with
        // the number.
        QTest::newRow("ids as texts") << QByteArray(R"({"clasa_siiir":"5011","id_unit_sc":"101","anull":"2026"})")
                                      << QList<ClassRoom>{room(5011, 4, 8, 2021)} << "101/2026/4/5011/Clasa 5011";
        // Here the matched class fills in what the reply lacks, so unit 8 and year 2021 are used.
        QTest::newRow("reply without ids") << QByteArray(R"({"clasa_siiir":"5011"})")
                                           << QList<ClassRoom>{room(5011, 4, 8, 2021)} << "8/2021/4/5011/Clasa 5011";
        // With no class 5011 in the list, only the county is borrowed from the first entry, 6; its
        // unit and year are ignored.
        QTest::newRow("no match: first county")
            << full << QList<ClassRoom>{room(1, 6, 7, 2020), room(2, 9, 7, 2020)} << "101/2026/6/5011/a IX-a A";
        // With no classes at all the county stays unset, written as a dash, and the rest still
        // comes from the reply.
        QTest::newRow("no classes") << full << QList<ClassRoom>{} << "101/2026/-/5011/a IX-a A";
    }
    void tinta()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<ClassRoom>, classes);
        QFETCH(QString, want);
        const StatisticiTab::Tinta t = StatisticiTab::tintaDin(jr::parse(reply)->as_object(), classes);
        // Writes an unset id as a dash, so that it cannot be mistaken for 0 in the joined text.
        auto n = [](std::optional<qint64> v) { return v ? QString::number(*v) : QStringLiteral("-"); };
        QCOMPARE(QStringList({n(t.idUnitate), n(t.anScolarId), n(t.idJudet), t.idClasa.value_or(QStringLiteral("-")), t.clasaNume})
                     .join(u'/'),
                 want);
    }

    void messages_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("exact");
        QTest::newRow("not a class master") << QByteArray(R"({"is_diriginte":false})") << 200 << true;
        // The flag must be a real true; the number 1 is refused with the same message as false.
        QTest::newRow("1 is not true") << QByteArray(R"({"is_diriginte":1})") << 200 << true;
        // A failed request has a text that can vary after its prefix, so only the start is
        // compared.
        QTest::newRow("transport") << QByteArray("{}") << 500 << false;
    }
    // Not a class master, or the request failing: the message and "Reîncearcă".
    void messages()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, exact);
        GuiFixture f;
        QVERIFY(signInTeacher(f));
        waitRequest(f.server(), QStringLiteral("classes"), "GET");
        QVERIFY(TestWait::repliesTaken(f));
        TeacherNav::openModule(QStringLiteral("diriginte"));
        auto *s = waitTop<DiriginteScreen>(f);
        QVERIFY(s);
        // Set after the screen is open but before the tab is chosen, because choosing the tab
        // starts the load that must receive this reply.
        f.server().on(kScripts + QStringLiteral("diriginte.php"), QString(), fake::Reply::json(reply.constData(), status));
        s->setCurrentTab(7);
        auto *t = qobject_cast<StatisticiTab *>(s->currentTab());
        QVERIFY(t && TestWait::until([t] { return !t->isLoading(); }));
        if (exact)
            QCOMPARE(t->message(), StatisticiTab::notDiriginte);
        else
            QVERIFY(t->message().startsWith(QStringLiteral("Eroare: ")));
        // The message stands in place of the report, so no report screen may have been built.
        QVERIFY(!t->findChild<CarnetRaportScreen *>());
        // Counted before the click, since the first load has already used this path; one press
        // must add exactly one request.
        const int before = countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php"));
        GuiFixture::click(t->findChild<QPushButton *>(QStringLiteral("retry")));
        QVERIFY(TestWait::until([&] {
            return countOnPath(f.server(), kScripts + QStringLiteral("diriginte.php")) == before + 1;
        }));
    }
};

// These tests show real widgets, so they need the full application, unlike tests of plain rules.
QTEST_MAIN(TestCarnetRaportScreen)
#include "test_carnet_raport_screen.moc"
