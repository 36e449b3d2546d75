// The library's reports and label pages against the sample platform, signed
// in as the librarian: what each report type sends (only its own filter
// groups), the preview and its 100-row cut, when an export asks the server
// again, the workbook's name and extension and a cancelled save, the PDF
// kept privately under Documents and a failed opening said in orange; the labels of a
// range (refused ends, the count line, the print hand-off through lp).
// VELATRO_SHOTS_DIR saves pictures.
#include "test_biblio_support.h"

#include "documents/xlsx/xlsx_reader.h"
#include "fake_tools.h"
#include "modules/biblioteca/screens/biblio_etichete_screen.h"
#include "modules/biblioteca/screens/biblio_rapoarte_screen.h"
#include "platform/desktop.h"
#include "private_file_check.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/system_print.h"
#include "wait_macros.h"
#include "settle_wait.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace biblio_test;
namespace bj = boost::json;

namespace {

// Looks the bar up by object name at each call, so a polling lambda reads the level the bar has at
// that moment instead of a remembered one.
MessageBar *bar(QWidget *s) { return s->findChild<MessageBar *>(QStringLiteral("bibMessage")); }

// Both the type and the object name must match. Asking for a plain QWidget finds a container by
// name whatever its class. Hidden children are found too, which lets the tests assert that
// something is not visible.
template<typename T>
T *child(QWidget *s, const char *name)
{
    return s->findChild<T *>(QString::fromLatin1(name));
}

// Picks an entry by its item data, not by its text, so the tests do not depend on the displayed
// wording. A value that is not in the list fails with the combo's name. QVERIFY2 then leaves just
// this helper: the failure is recorded, the selection stays as it was and the calling test runs
// on.
void choose(QWidget *s, const char *combo, const QVariant &value)
{
    auto *c = child<QComboBox>(s, combo);
    const int i = c->findData(value);
    QVERIFY2(i >= 0, combo);
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. It is
    // emitted by hand so that slots connected to it run as they would after a click.
    Q_EMIT c->activated(i);
}

// Setting the text from code emits textChanged but not textEdited, so the signal for a user's edit
// is sent by hand after the new text is in place.
void type(QWidget *s, const char *field, const QString &text)
{
    auto *e = child<QLineEdit>(s, field);
    e->setText(text);
    Q_EMIT e->textEdited(text);
}

// Signs in, opens the page and waits for the locations request and then for the traffic to settle,
// so the filter lists can be searched by id afterwards. Returns null when the sign-in, the page or
// the settling fails, which is why the tests check the pointer before using it.
BiblioRapoarteScreen *openReports(GuiFixture &f)
{
    if (!signIn(f))
        return nullptr;
    auto *s = openPage<BiblioRapoarteScreen>(f, QStringLiteral("rapoarte"));
    if (s)
        waitCount(f, QStringLiteral("biblio_locatii"), 1);
    if (!TestWait::settled(f))
        return nullptr;
    return s;
}

bool preview(GuiFixture &f, BiblioRapoarteScreen *s)
{
    // Taken before the click, so the wait is for one request more than there were: after one
    // earlier report it waits for the second, and an old request cannot pass for the new one.
    const int before = count(f, QStringLiteral("biblio_raport"));
    child<QPushButton>(s, "bibRapPreview")->click();
    // The request being counted does not mean its reply has been handled. The second wait lasts
    // until the screen is idle, when the heading and the table can be read.
    return waitCount(f, QStringLiteral("biblio_raport"), before + 1) && TestWait::until([&] { return !s->busy(); });
}

// Joins the query as key=value pairs in the order the request lists them, leaving out the action.
// Comparing the result as one string therefore checks the order of the filters and the absence of
// extra ones, as well as their values.
QString query(const fake::Request *r)
{
    QStringList kv;
    for (const QString &k : r->queryKeys())
        if (k != u"action")
            kv << k + u'=' + r->queryValue(k);
    return kv.join(u'&');
}

// Builds a report reply with one column and n numbered rows: n = 3 gives "Cititor 1" to "Cititor
// 3". The keys in the rows must match the column's "k", and the title is what the preview heading
// starts with.
bj::value rowsReply(int n)
{
    bj::array rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(bj::object{{"nume", QStringLiteral("Cititor %1").arg(i + 1).toStdString()}});
    return bj::object{{"coloane", bj::array{bj::object{{"k", "nume"}, {"e", "Nume"}}}}, {"randuri", rows}, {"titlu_raport", "Cititori"}};
}

} // namespace

class TestBiblioReports : public QObject {
    Q_OBJECT
private slots:
    // HOME (and so Documents) in a temporary folder: the PDFs are kept there.
    void initTestCase() { TestEnv::init(); }

    // The filters set by the test are the same for each row here, so the wire column shows which
    // of them the type lets through. For example, the start date entered under loans also travels
    // with the top list, while the loan state does not.
    void onlyTheTypesGroupsTravel_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("wire");
        QTest::newRow("copies") << "registru_inventar"
                                << "tip=registru_inventar&gestiune=2&locatie=1&czu=82&dela=1001&pana_la=1005";
        QTest::newRow("titles") << "catalog_autor"
                                << "tip=catalog_autor&czu=82";
        QTest::newRow("loans") << "imprumuturi"
                               << "tip=imprumuturi&stare=activ&data_de=2025-01-01";
        QTest::newRow("top") << "top_imprumutate"
                             << "tip=top_imprumutate&data_de=2025-01-01";
        QTest::newRow("readers") << "cititori"
                                 << "tip=cititori&tip_client=elev";
        QTest::newRow("fund") << "fond_gestiune"
                              << "tip=fond_gestiune";
    }
    void onlyTheTypesGroupsTravel()
    {
        QFETCH(QString, tip);
        QFETCH(QString, wire);
        GuiFixture f;
        BiblioRapoarteScreen *s = openReports(f);
        QVERIFY(s);
        // Filters chosen under other types first; the type chosen last keeps them.
        choose(s, "bibRapTip", QStringLiteral("registru_inventar"));
        // The ids are given as qint64, the type used for ids in these tests, since the entry is
        // found by comparing QVariant values.
        choose(s, "bibRapGestiune", qint64(2));
        choose(s, "bibRapLocatie", qint64(1));
        // The blanks around the value are there on purpose: the expected query has czu=82, so the
        // screen must trim the field.
        type(s, "bibRapCzu", QStringLiteral(" 82 "));
        type(s, "bibRapDela", QStringLiteral("1001"));
        type(s, "bibRapPanaLa", QStringLiteral("1005"));
        choose(s, "bibRapTip", QStringLiteral("imprumuturi"));
        choose(s, "bibRapStare", QStringLiteral("activ"));
        type(s, "bibRapDataDe", QStringLiteral("2025-01-01"));
        choose(s, "bibRapTip", QStringLiteral("cititori"));
        choose(s, "bibRapTipClient", QStringLiteral("elev"));
        // The type under test is chosen last, when the filters of the other groups are already
        // filled in. A screen that sent whatever its fields hold would add foreign keys to the
        // query here.
        choose(s, "bibRapTip", tip);
        // The top list and the fund report offer no sorting, and the fund report has no filters at
        // all, so its whole filter box is hidden.
        QCOMPARE(child<QComboBox>(s, "bibRapSort")->isVisible(), tip != u"top_imprumutate" && tip != u"fond_gestiune");
        QCOMPARE(child<QWidget>(s, "bibRapFiltre")->isVisible(), tip != u"fond_gestiune");
        QVERIFY(preview(f, s));
        QCOMPARE(query(f.server().last(QStringLiteral("biblio_raport"))), wire);
        f.shot(QStringLiteral("rapoarte_") + tip, f.router().currentScreen());
    }

    // The two counts lie on either side of the cut. They also cover the Romanian plural: 100 takes
    // "de" before the noun, 101 does not, because the last two digits decide.
    void previewHeadingAt100And101_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("heading");
        QTest::newRow("100") << 100 << "Cititori — 100 de înregistrări";
        QTest::newRow("101") << 101 << "Cititori — 101 înregistrări (preview: primele 100)";
    }
    void previewHeadingAt100And101()
    {
        QFETCH(int, rows);
        QFETCH(QString, heading);
        GuiFixture f;
        BiblioRapoarteScreen *s = openReports(f);
        QVERIFY(s);
        // The reply is scripted after the page has opened and before the preview asks, so the
        // sample platform's own readers do not decide the row count.
        f.server().on(kEp, QStringLiteral("biblio_raport"), fake::Reply::ok(rowsReply(rows)));
        choose(s, "bibRapTip", QStringLiteral("cititori"));
        QVERIFY(preview(f, s));
        QCOMPARE(child<QLabel>(s, "bibRapPreviewTitlu")->text(), heading);
        // Both rows expect 100 table rows: with 100 records nothing is dropped, with 101 the last
        // one is left out while the heading still gives the full count.
        QCOMPARE(child<QTableWidget>(s, "bibRapTabel")->rowCount(), 100);
    }

    void exportAfterPreviewAsksNothing()
    {
        GuiFixture f;
        BiblioRapoarteScreen *s = openReports(f);
        QVERIFY(s);
        choose(s, "bibRapTip", QStringLiteral("registru_inventar"));
        QVERIFY(preview(f, s));
        // The baseline for the rest of the test: the first export must leave it unchanged, and the
        // later requests are counted from it.
        const int n = count(f, QStringLiteral("biblio_raport"));
        QTemporaryDir dir;
        // No extension: one is added; the file is the previewed reply.
        Dialogs::setNextSaveAs(dir.filePath(QStringLiteral("raport")));
        // Must exist before the export is clicked, because it takes the place of the desktop's
        // opening command and records the path that would have been opened.
        fake::Tools tools;
        child<QPushButton>(s, "bibRapExcel")->click();
        QVERIFY(TestWait::until([&] { return bar(s)->level() == MessageBar::Level::Success; }));
        QCOMPARE(count(f, QStringLiteral("biblio_raport")), n);
        const QString path = dir.filePath(QStringLiteral("raport.xlsx"));
        QCOMPARE(bar(s)->text(), QStringLiteral("Salvat: ") + path);
        auto book = xlsx::Reader::fromFile(path);
        const QList<xlsx::Row> rows = book->rows(0);
        QCOMPARE(book->sheetNames(), QStringList{QStringLiteral("Registru inventar")});
        // Row 0 of the sheet is the header, so the data starts at row 1.
        QCOMPARE(xlsx::valueText(rows.at(0).cell(0)), QStringLiteral("Nr. inv."));
        QCOMPARE(rows.at(1).cell(0)->text(), QStringLiteral("1001")); // an inventory number stays text
        QCOMPARE(tools.opened(), QStringList{path});
        QVERIFY(child<QPushButton>(s, "bibRapPreview")->isEnabled());

        // A list change forces a new request; a typed filter marks the reply stale and keeps the preview.
        choose(s, "bibRapGestiune", qint64(1));
        // Choosing from a list hides the old preview at once, so rows of another fund are not left
        // on show under the new choice.
        QVERIFY(!child<QWidget>(s, "bibRapPreviewBox")->isVisible());
        QVERIFY(preview(f, s));
        type(s, "bibRapCzu", QStringLiteral("8"));
        // The visible preview and the usable reply are separate states: after typing, the rows
        // stay on screen but loaded() is false, and that makes the next export ask again.
        QVERIFY(!s->loaded());
        QVERIFY(child<QWidget>(s, "bibRapPreviewBox")->isVisible());
        Dialogs::setNextSaveAs(path);
        child<QPushButton>(s, "bibRapExcel")->click();
        // Two requests since the baseline: one for the second preview and one for this export. The
        // stale reply must not be written to the workbook.
        QVERIFY(waitCount(f, QStringLiteral("biblio_raport"), n + 2));
        QCOMPARE(f.server().last(QStringLiteral("biblio_raport"))->queryValue(QStringLiteral("czu")), QStringLiteral("8"));
        // Lets the export finish before the test returns, since the temporary folder and the fake
        // tools it uses are destroyed at the end of the scope.
        QVERIFY(TestWait::until([&] { return !s->busy(); }));
    }

    void workbookNameExtensionAndCancel()
    {
        GuiFixture f;
        BiblioRapoarteScreen *s = openReports(f);
        QVERIFY(s);
        fake::Tools tools;
        choose(s, "bibRapTip", QStringLiteral("cititori"));
        QTemporaryDir dir;
        // An extension in capitals counts as present: the file keeps this exact name, with no
        // second ".xlsx" added.
        const QString upper = dir.filePath(QStringLiteral("Cititori.XLSX"));
        Dialogs::setNextSaveAs(upper);
        // No preview comes first here, so this also covers an export that has to fetch its own
        // rows.
        child<QPushButton>(s, "bibRapExcel")->click();
        QVERIFY(TestWait::until([&] { return bar(s)->level() == MessageBar::Level::Success; }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Salvat: ") + upper);
        // The mode is octal: read and write for the owner, nothing for the group or others.
        QCOMPARE(PrivateFileCheck::modeOf(upper), 0600);
        // Cancelled: no message, the buttons back.
        bar(s)->clear();
        // An empty optional plays the part of the user closing the save dialog without a name.
        Dialogs::setNextSaveAs(std::nullopt);
        child<QPushButton>(s, "bibRapExcel")->click();
        QVERIFY(TestWait::until([&] { return !s->busy(); }));
        // A missing message proves something only once nothing is pending, so the test waits for
        // idle and settled before it looks.
        QVERIFY(TestWait::settled(f));
        QVERIFY(bar(s)->text().isEmpty());
        QVERIFY(child<QPushButton>(s, "bibRapExcel")->isEnabled());
    }

    void pdfWrittenPrivatelyAndAFailedOpening()
    {
        GuiFixture f;
        // Kept under Documents, in the application's own folder: one left open by an older version is narrowed.
        const QString folder = StandardFolders::documents() + QStringLiteral("/velatro3_biblioteca");
        QVERIFY(QDir().mkpath(folder));
        // This is mode 0705: others may list and enter the folder. It is set before the page
        // opens, so the screen meets a folder that already exists with too wide rights.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                  | QFile::ExeOther));
        BiblioRapoarteScreen *s = openReports(f);
        QVERIFY(s);
        fake::Tools tools;
        // A nonzero exit code makes the opening command fail although the PDF was written, so the
        // outcome is a warning that names the file and not an error.
        tools.openExitCode = 4;
        choose(s, "bibRapTip", QStringLiteral("catalog_autor"));
        child<QPushButton>(s, "bibRapPdf")->click();
        QVERIFY(TestWait::until([&] { return bar(s)->level() == MessageBar::Level::Warning; }));
        const QString m = bar(s)->text();
        QVERIFY2(m.startsWith(QStringLiteral("PDF generat (")) && m.contains(QStringLiteral("), dar nu s-a deschis automat: ")),
                 qPrintable(m));
        QCOMPARE(tools.opened().size(), 1);
        const QFileInfo pdf(tools.opened().first());
        QVERIFY(pdf.fileName().startsWith(QStringLiteral("catalog_autor_")) && pdf.fileName().endsWith(QStringLiteral(".pdf")));
        // The path handed to the opener shows where the file was really written, and the message
        // must give the same path so the user can find it.
        QCOMPARE(pdf.absolutePath(), folder);
        QVERIFY(m.contains(pdf.absoluteFilePath()));
        QCOMPARE(PrivateFileCheck::problem(pdf.absoluteFilePath()), QString());
    }

    // No type is chosen, so this runs on the one the page starts with. It has no workbook export,
    // and its PDF button carries its own label.
    void catalogueCards()
    {
        GuiFixture f;
        BiblioRapoarteScreen *s = openReports(f);
        QVERIFY(s);
        fake::Tools tools;
        QVERIFY(!child<QPushButton>(s, "bibRapExcel")->isVisible());
        QCOMPARE(child<QPushButton>(s, "bibRapPdf")->text(), QStringLiteral("Tipărește fișele (PDF)"));
        QVERIFY(preview(f, s));
        QVERIFY(child<QLabel>(s, "bibRapPreviewTitlu")->text().contains(QStringLiteral(" fișe de catalog pregătite (A5, câte 2 pe o coală A4).")));
        child<QPushButton>(s, "bibRapPdf")->click();
        QVERIFY(TestWait::until([&] { return tools.opened().size() == 1; }));
        QVERIFY(QFileInfo(tools.opened().first()).fileName().startsWith(QStringLiteral("fise_catalog_")));
        f.shot(QStringLiteral("rapoarte_fise"), f.router().currentScreen());
        // Nothing found: said in orange, nothing written.
        f.server().on(kEp, QStringLiteral("biblio_raport"), fake::Reply::ok(bj::object{}));
        // The scripted reply is an object without rows or columns. The preview must read it as
        // zero cards and not fail on the absent keys.
        QVERIFY(preview(f, s));
        QVERIFY(child<QLabel>(s, "bibRapPreviewTitlu")->text().startsWith(QStringLiteral("0 fișe")));
        child<QPushButton>(s, "bibRapPdf")->click();
        QVERIFY(TestWait::until([&] { return bar(s)->level() == MessageBar::Level::Warning; }));
        QCOMPARE(bar(s)->text(), QStringLiteral("Nicio înregistrare pentru filtrele alese."));
        // Still the one file from the first print: the empty report opened nothing further.
        QCOMPARE(tools.opened().size(), 1);
    }

    void keyboardAndASmallWindow()
    {
        GuiFixture f;
        BiblioRapoarteScreen *s = openReports(f);
        QVERIFY(s);
        f.window().resize(800, 600);
        // The expected Tab order below includes the reader filter, which belongs to this type, so
        // the type is set before the focus walk.
        choose(s, "bibRapTip", QStringLiteral("cititori"));
        auto *tip = child<QComboBox>(s, "bibRapTip");
        tip->setFocus();
        WAIT_COMPARE(QApplication::focusWidget(), tip);
        for (const char *name : {"bibRapSort", "bibRapTipClient", "bibRapPreview", "bibRapPdf", "bibRapExcel"}) {
            // The key goes to whichever widget has the focus at that moment, so each step starts
            // from where the last one landed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        }
        // Space on the focused preview button asks for the report.
        QTest::keyClick(child<QPushButton>(s, "bibRapPreview"), Qt::Key_Space);
        QVERIFY(waitCount(f, QStringLiteral("biblio_raport"), 1));
        QVERIFY(TestWait::until([&] { return s->loaded(); }));
        for (const char *name : {"bibRapTip", "bibRapPreview", "bibRapPdf", "bibRapExcel"}) {
            QWidget *w = child<QWidget>(s, name);
            // The position is mapped into the window's coordinates, because a widget's own
            // geometry is relative to its parent. The whole rectangle must fit in 800 by 600.
            const QRect r(w->mapTo(&f.window(), QPoint()), w->size());
            QVERIFY2(f.window().rect().contains(r), name);
        }
        f.shot(QStringLiteral("rapoarte_800"));
    }

    void labelsOfARange()
    {
        GuiFixture f;
        QVERIFY(signIn(f));
        auto *s = openPage<BiblioEticheteScreen>(f, QStringLiteral("etichete"));
        QVERIFY(s);
        child<QPushButton>(s, "bibEtModInterval")->click();
        QApplication::processEvents();
        // Ends that are not whole numbers are refused, not sent as "every copy".
        child<QLineEdit>(s, "bibEtDela")->setText(QStringLiteral("abc"));
        child<QLineEdit>(s, "bibEtPanaLa")->setText(QStringLiteral("x1"));
        child<QPushButton>(s, "bibEtIncarca")->click();
        // Waits until no traffic is pending, so the zero count below means the request was refused
        // and not merely late.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(bar(s)->text(), QStringLiteral("Completează intervalul de inventar."));
        QCOMPARE(count(f, QStringLiteral("biblio_exemplare_etichete")), 0);
        child<QLineEdit>(s, "bibEtDela")->setText(QStringLiteral("1001"));
        child<QLineEdit>(s, "bibEtPanaLa")->setText(QStringLiteral(" 1003 "));
        child<QPushButton>(s, "bibEtIncarca")->click();
        QVERIFY(waitCount(f, QStringLiteral("biblio_exemplare_etichete"), 1));
        QVERIFY(TestWait::until([&] { return s->exemplare().size() == 3; }));
        // The end typed as " 1003 " travels without its blanks, and the range includes both ends:
        // 1001 to 1003 gives three copies.
        QCOMPARE(query(f.server().last(QStringLiteral("biblio_exemplare_etichete"))), QStringLiteral("dela=1001&pana_la=1003"));
        QCOMPARE(child<QLabel>(s, "bibEtCount")->text(), QStringLiteral("3 exemplare → 3 etichete"));
        QVERIFY(child<QPushButton>(s, "bibEtGenereaza")->isEnabled());
        f.shot(QStringLiteral("etichete"), f.router().currentScreen());

        // Printed on the chosen queue, two copies, unscaled A4; the private file goes afterwards.
        fake::Tools tools;
        tools.printers = {QStringLiteral("PDF")};
        tools.defaultPrinter = QStringLiteral("PDF");
        SystemPrint::setNextChoice(SystemPrint::Choice{QStringLiteral("PDF"), 2, QString()});
        child<QPushButton>(s, "bibEtGenereaza")->click();
        QVERIFY(TestWait::until([&] { return tools.jobs().size() == 1; }));
        const fake::PrintJob job = tools.jobs().first();
        QCOMPARE(job.printer, QStringLiteral("PDF"));
        // The labels are laid out at real size, so scaling to the page would shift them off the
        // sheet's grid.
        QVERIFY(job.options.contains(QStringLiteral("fit-to-page=false")));
        QVERIFY(job.bytes.startsWith("%PDF"));
        QVERIFY(TestWait::until([&] { return bar(s)->level() == MessageBar::Level::Success; }));
        // Checked after the success message, since the file has to exist until the print command
        // has taken it. The bytes were compared from the recorded job, which does not need the
        // file.
        QVERIFY(!QFileInfo::exists(job.path));
        bool copies = false;
        // The number of copies is read from the recorded command line, where it appears as the lp
        // option "-n 2".
        for (const QStringList &c : tools.commands())
            copies = copies || (c.first().endsWith(QStringLiteral("/lp")) && c.join(u' ').contains(QStringLiteral("-n 2")));
        QVERIFY(copies);

        // Print to file gives the PDF.
        QTemporaryDir dir;
        // With no printer name and a path as the last field, the choice means saving to that file.
        SystemPrint::setNextChoice(SystemPrint::Choice{QString(), 1, dir.filePath(QStringLiteral("etichete.pdf"))});
        child<QPushButton>(s, "bibEtGenereaza")->click();
        QVERIFY(TestWait::until([&] { return QFileInfo::exists(dir.filePath(QStringLiteral("etichete.pdf"))); }));

        // Changing the mode empties the copies.
        child<QPushButton>(s, "bibEtModTitlu")->click();
        QApplication::processEvents();
        // Copies loaded for a range do not carry over to the title mode, and with none left there
        // is nothing to generate.
        QVERIFY(s->exemplare().isEmpty());
        QVERIFY(!child<QPushButton>(s, "bibEtGenereaza")->isEnabled());
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestBiblioReports)
#include "test_biblio_reports.moc"
