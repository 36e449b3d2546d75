// The diploma print screen against the sample platform: the opening order
// (calibration, then the first preview), the page turned for the screen,
// the pad's axes with one request per run of presses, stale previews
// dropped, Reset and Save, a failed calibration read that keeps "Salvează"
// off, the shared grid setting, the printer choice and the `lp` job (the
// file gone afterwards), and the export (name, background mark, bytes as
// served, no replaced file). VELATRO_SHOTS_DIR saves pictures.
#include "core/clock.h"
#include "core/debounce_timer.h"
#include "core/prefs.h"
#include "core/session/an_scolar_notifier.h"
#include "core/session/app_context.h"
#include "fake_tools.h"
#include "net_wait.h"
#include "gui_fixture.h"
#include "modules/secretariat/screens/diplome_bac_screen.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "private_file_check.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/overprint/print_overprint_screen.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QLabel>
#include <QPdfWriter>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

const QString kApi = QStringLiteral("/cataloage/api/velatro3/diplome/diplome_api.php");
// Page requests go to a path of their own and carry no action. They are therefore counted by path
// and scripted with an empty action name.
const QString kPdf = QStringLiteral("/cataloage/api/velatro3/diplome/diplome_pdf.php");

// Makes a one-page PDF in memory whose bytes a test can serve and compare later.
QByteArray smallPdf(const QString &text)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QPdfWriter w(&b);
    QPainter p(&w);
    p.drawText(QPointF(100, 100), text);
    // The document is completed only when the painter ends, so this must come before `out` is
    // returned.
    p.end();
    return out;
}

// Opens the print screen on top of the register for one given row and waits for the first preview.
// As with any constructor, a failed step can only be reported through `ok`, which tests check
// first.
struct Open {
    GuiFixture f;
    OverprintPrintScreen *s = nullptr;
    bool ok = false;

    // `before` can script replies ahead of the opening requests. `row` is handed straight to the
    // screen, so a test can leave out fields such as the id.
    explicit Open(const std::function<void(GuiFixture &)> &before = {},
                  const QByteArray &row = R"({"id":1,"nume":"Popescu","prenume":"Ana Maria"})")
    {
        // File names contain the time, so the clock is fixed: 10:15:30 becomes "-101530" in the
        // export tests.
        Clock::setForTests({QDateTime(QDate(2026, 7, 1), QTime(10, 15, 30)), std::nullopt});
        if (!f.start() || !f.signInSecretar())
            return;
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat == 7; }))
            return;
        if (before)
            before(f);
        f.open(DiplomeBacScreen::route);
        // The print screen is pushed over the register, so going back has a place to return to.
        f.router().pushScreen(DiplomeBacScreen::route, DiplomeBacScreen::printKey, {{QStringLiteral("row"), row}});
        ok = TestWait::until([&] { return (s = f.findType<OverprintPrintScreen>()) != nullptr; }) && settled();
    }
    bool settled()
    {
        // The calibration is read before the first preview, and in that time the preview need not
        // be loading yet. Hence the demand for at least one page request; later on only the
        // loading flag matters.
        return TestWait::until([&] { return pdfs() > 0 && !s->previewLoading(); });
    }
    // Counts every page request so far: previews, prints and exports share the one path.
    int pdfs()
    {
        int n = 0;
        for (const fake::Request &r : f.server().requests())
            n += r.path == kPdf;
        return n;
    }
    // Null until a page has been requested. The pointer leads into the server's list of requests,
    // which may move as it grows, so read it before causing more of them.
    const fake::Request *lastPdf()
    {
        const fake::Request *out = nullptr;
        for (const fake::Request &r : f.server().requests())
            if (r.path == kPdf)
                out = &r;
        return out;
    }
    QString bar() const { return s->bar()->text(); }
    QString label(const QString &n) const { return f.find<QLabel>(n) ? f.find<QLabel>(n)->text() : QString(); }
};

} // namespace

class TestDiplomePrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    void cleanup()
    {
        // The manual clock is a static switch. Left on, it would keep the debounced previews of
        // the next test from starting.
        DebounceTimer::useManualClock(false);
        Dialogs::clearAnswers();
        TestEnv::clearSettings();
        QApplication::processEvents();
    }

    void opensWithTheCalibrationThenPreviews()
    {
        Open o;
        QVERIFY(o.ok);
        // The calibration comes first, the preview carries it.
        const QList<fake::Request> &all = o.f.server().requests();
        // Each index keeps the first match and stays -1 without one. The single check `cal < pdf`
        // with `cal >= 0` therefore also fails when no preview was sent.
        int cal = -1, pdf = -1;
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].action() == QLatin1String("calibrare_get") && cal < 0)
                cal = i;
            if (all[i].path == kPdf && pdf < 0)
                pdf = i;
        }
        QVERIFY(cal >= 0 && cal < pdf);
        const fake::Request *r = o.lastPdf();
        // The offsets are the calibration just read for side 1, and both the background and the
        // grid start switched on. The query writes -1 where the label shows -1.0.
        QCOMPARE(r->queryText(), QStringLiteral("id=1&fata=1&ox=0.5&oy=-1&bg=1&grid=1"));
        QCOMPARE(o.label("printXY"), QStringLiteral("X: 0.5   Y: -1.0 mm"));
        QVERIFY(o.s->calibrareCitita());
        // Page 1 at 130 dpi, turned a quarter turn: a landscape A4 stands upright.
        const QImage img = QImage::fromData(o.s->previewPng(), "PNG");
        // Points are 1/72 inch: 595 x 130 / 72 gives 1074 pixels across and 842 x 130 / 72 gives
        // 1520 down, so the image is taller than wide.
        QCOMPARE(img.width(), qRound(595.0 * 130 / 72));
        QCOMPARE(img.height(), qRound(842.0 * 130 / 72));
        // The capitals switch is present only when the preference is on, as switchesAndSharedGrid
        // shows with it set.
        QVERIFY(!o.f.find(QStringLiteral("printMajuscule")));
        o.f.shot(QStringLiteral("diplome_print"));
        o.f.window().resize(800, 600);
        QApplication::processEvents();
        o.f.shot(QStringLiteral("diplome_print_800"));
        o.f.window().resize(1280, 800);
    }

    // Keyboard only: Tab walks the panel, Space presses an arrow, Esc goes back.
    void keyboardPass()
    {
        Open o;
        QVERIFY(o.ok);
        // Keyboard focus needs an active window, which a test cannot count on getting by itself.
        QApplication::setActiveWindow(&o.f.window());
        auto *fata2 = o.f.find<QPushButton>(QStringLiteral("printFata2"));
        fata2->setFocus();
        QVERIFY(TestWait::until([&] { return fata2->hasFocus(); }));
        QTest::keyClick(fata2, Qt::Key_Space);
        QVERIFY(o.settled());
        QCOMPARE(o.s->side(), 2);
        QTest::keyClick(fata2, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("padSus"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The page is turned on screen, so the up arrow changes X and not Y: side 2 starts at 0
        // and one press takes off 0.5 mm.
        QCOMPARE(o.s->ox(2), -0.5);
        // The shifted calibration is not saved: leaving asks, "Da" leaves.
        Dialogs::setNextConfirm(true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(TestWait::until([&] { return o.f.findType<OverprintPrintScreen>() == nullptr; }));
        // Escape closes only the print screen; the register below it is shown again.
        QCOMPARE(o.f.location(), DiplomeBacScreen::route);
    }

    void padMovesTheShownSideWithOneRequest()
    {
        Open o;
        QVERIFY(o.ok);
        // With the clock held still, the presses below form one run however slowly the test goes.
        DebounceTimer::useManualClock(true);
        // Changing side asks for its preview without the delay, since the answer comes although
        // the manual clock has not moved.
        o.f.click(QStringLiteral("printFata2"));
        QVERIFY(o.settled());
        QCOMPARE(o.lastPdf()->queryText(), QStringLiteral("id=1&fata=2&ox=0&oy=1.5&bg=1&grid=1"));
        const int n = o.pdfs();
        // The right arrow lowers Y by 0.5 a press, from 1.5 to 1.0, 0.5 and 0.0. The label follows
        // each press even though no preview has been requested yet.
        for (const QString &expected : {QStringLiteral("1.0"), QStringLiteral("0.5"), QStringLiteral("0.0")}) {
            o.f.click(QStringLiteral("padDreapta"));
            QCOMPARE(o.label("printXY"), QStringLiteral("X: 0.0   Y: ") + expected + QStringLiteral(" mm"));
        }
        // Down and up cancel out on X, and left raises Y from 0.0 to 0.5. That gives the
        // `ox=0&oy=0.5` expected below.
        o.f.click(QStringLiteral("padJos"));
        o.f.click(QStringLiteral("padSus"));
        o.f.click(QStringLiteral("padStanga"));
        // The delay is 450 ms from the last press. Nothing may go out at 449; the next millisecond
        // sends one request for all six presses.
        DebounceTimer::advance(449);
        // Real time has to pass as well, so that a request sent too early would reach the server
        // before the count is read.
        QTest::qWait(30);
        QCOMPARE(o.pdfs(), n);
        DebounceTimer::advance(1);
        QVERIFY(TestWait::until([&] { return o.pdfs() == n + 1; }));
        QVERIFY(o.settled());
        QCOMPARE(o.lastPdf()->queryText(), QStringLiteral("id=1&fata=2&ox=0&oy=0.5&bg=1&grid=1"));
        QCOMPARE(o.s->ox(1), 0.5); // side 1 untouched
        // Reset clears only the side shown; Save sends both sides as they stand.
        o.s->reset();
        QCOMPARE(o.s->oy(2), 0.0);
        QVERIFY(o.settled());
        o.f.click(QStringLiteral("printSalveaza"));
        QVERIFY(o.f.server().waitFor(QStringLiteral("calibrare_set")));
        // The body is compared as text, so the number format counts: 5E-1 is 0.5 and -1E0 is -1.
        // Side 1 goes out as it was read, side 2 with the zeros from Reset.
        QCOMPARE(o.f.server().last(QStringLiteral("calibrare_set"))->bodyAsText(),
                 QStringLiteral(R"({"ox1":5E-1,"oy1":-1E0,"ox2":0E0,"oy2":0E0})"));
        QVERIFY(TestWait::until([&] { return o.bar() == QStringLiteral("Calibrare salvată pentru școală."); }));
    }

    void staleAnswersAreDropped()
    {
        Open o;
        QVERIFY(o.ok);
        // The newer answer is held until the older one has come and gone.
        auto newer = std::make_unique<QObject>();
        o.f.server().onQueue(kPdf, QString(),
                             {fake::Reply::json(R"({"success":false,"message":"Vechi"})"),
                              fake::Reply::json(R"({"success":false,"message":"Nou"})").until(newer.get())});
        const int n = o.pdfs();
        o.s->_refreshPreview();
        // The second starts once the first has reached the server: the
        // queue's first answer is the first one's.
        QVERIFY(TestWait::until([&] { return o.pdfs() == n + 1; }));
        o.s->_refreshPreview();
        QVERIFY(TestWait::until([&] { return o.pdfs() == n + 2; }));
        // One reply pending is the held one, which means that the older answer has been delivered.
        QVERIFY(TestWait::until([&] { return TestWait::repliesPending(o.f) == 1; }));
        // The older answer came and went: no error, still loading.
        QVERIFY(!o.s->previewError());
        QVERIFY(o.s->previewLoading());
        QVERIFY(!o.f.find<QToolButton>(QStringLiteral("printReincarca"))->isEnabled());
        // Lets the newer answer go. From here the error and the end of loading must both come from
        // it.
        newer.reset();
        QVERIFY(TestWait::until([&] { return !o.s->previewLoading(); }));
        QVERIFY(o.s->previewError()->contains(QStringLiteral("Nou")));
        QVERIFY(!o.s->previewPng().isEmpty()); // the last image is kept
        QCOMPARE(o.label("printEroareIndiciu"), QStringLiteral("Verifică: ai urcat diplome_pdf.php + form_fata1/2.jpg pe server?"));
        o.f.shot(QStringLiteral("diplome_print_eroare"));
    }

    void failedCalibrationReadKeepsSaveOff()
    {
        Open o([](GuiFixture &f) {
            f.server().on(kApi, QStringLiteral("calibrare_get"), fake::Reply::json("<html>", 500));
        });
        // A failed calibration read does not hold up the preview, so the screen still settles.
        QVERIFY(o.ok);
        QVERIFY(!o.s->calibrareCitita());
        // Without a calibration the page is asked for with zero offsets.
        QCOMPARE(o.lastPdf()->queryText(), QStringLiteral("id=1&fata=1&ox=0&oy=0&bg=1&grid=1"));
        // The calibration belongs to the whole school. Saving now would replace the stored values
        // with zeros that nobody chose, so the button stays off until a read succeeds.
        QVERIFY(!o.f.find<QPushButton>(QStringLiteral("printSalveaza"))->isEnabled());
        QVERIFY(!o.label("printCalibEroare").isEmpty());
        // Removes the scripted 500, so the retry gets the sample platform's own calibration.
        o.f.server().clearScript();
        o.f.click(QStringLiteral("printCalibReincearca"));
        QVERIFY(TestWait::until([&] { return o.s->calibrareCitita(); }));
        QVERIFY(o.f.find<QPushButton>(QStringLiteral("printSalveaza"))->isEnabled());
    }

    void switchesAndSharedGrid()
    {
        // Both are stored before the screen opens, because the first preview must already follow
        // them.
        DiplomePrefs::setMajuscule(true);
        DiplomePrefs::setCaroiaj(false);
        Open o({}, R"({"nume":"Pop"})");
        QVERIFY(o.ok);
        // No id: 0 is asked for; capitals and the stored grid apply.
        QCOMPARE(o.lastPdf()->queryText(), QStringLiteral("id=0&fata=1&ox=0.5&oy=-1&bg=1&upper=1"));
        QVERIFY(o.f.find(QStringLiteral("printMajuscule")));
        o.f.click(QStringLiteral("printCaroiaj"));
        // The switch writes the shared preference at once, which is how the editor comes to see
        // it.
        QVERIFY(DiplomePrefs::getCaroiaj());
        QVERIFY(o.settled());
        o.f.click(QStringLiteral("printFundal"));
        QVERIFY(o.settled());
        QCOMPARE(o.lastPdf()->queryText(), QStringLiteral("id=0&fata=1&ox=0.5&oy=-1&grid=1&upper=1"));
        QVERIFY(o.label("printNota").startsWith(QStringLiteral("⚠️ Tipărește la 100%")));
        // The editor shares the grid: when it closes, the switch takes its value.
        o.f.click(QStringLiteral("printEditor"));
        // Register, print screen and editor make a depth of 3.
        QVERIFY(TestWait::until([&] { return o.f.router().depth() == 3; }));
        // Changes the stored value while the editor is on top. The print screen must read it again
        // on return and ask for a new preview.
        DiplomePrefs::setCaroiaj(false);
        const int n = o.pdfs();
        o.f.router().pop();
        QVERIFY(TestWait::until([&] { return o.pdfs() == n + 1; }));
        QVERIFY(!o.s->grid());
    }

    void directPrint()
    {
        // Takes the place of the system's printing commands, so the test sets the printer list and
        // the exit code and can look at the jobs.
        fake::Tools tools;
        tools.printers = {QStringLiteral("Birou"), QStringLiteral("PDF")};
        tools.defaultPrinter = QStringLiteral("PDF");
        QTemporaryDir priv;
        PrivateFiles::setBaseForTests(priv.path());
        // This printer is not in the list above, so the remembered choice cannot be offered again.
        DiplomePrefs::setImprimanta(QStringLiteral("Vechea"));
        Open o;
        QVERIFY(o.ok);
        o.f.click(QStringLiteral("printFata2"));
        QVERIFY(o.settled());
        // Cancelled: nothing asked, nothing remembered.
        Dialogs::setNextConfirm(false);
        const int n = o.pdfs();
        o.s->_printDirect();
        QTest::qWait(100);
        // The page is requested only after the printer dialog is accepted, so a cancelled print
        // costs no request.
        QCOMPARE(o.pdfs(), n);
        QCOMPARE(DiplomePrefs::getImprimanta(), std::optional<QString>(QStringLiteral("Vechea")));
        // Confirmed: the default printer is preselected (the remembered one is gone).
        Dialogs::setNextConfirm(true);
        o.s->_printDirect();
        // The job is recorded before the screen is done with it. Waiting for `busy` to fall as
        // well lets the file be removed before its absence is checked.
        QVERIFY(TestWait::until([&] { return tools.jobs().size() == 1 && !o.s->busy(); }));
        // Neither `bg` nor `grid` is sent, though both are on in the preview: the printed page
        // holds just the data, moved by the offsets of side 2.
        QCOMPARE(o.lastPdf()->queryText(), QStringLiteral("id=1&fata=2&ox=0&oy=1.5"));
        const fake::PrintJob &job = tools.jobs().first();
        QCOMPARE(job.printer, QStringLiteral("PDF"));
        QCOMPARE(job.options, (QStringList{"media=A4", "fit-to-page=false", "scaling=100"}));
        QVERIFY(job.path.endsWith(QStringLiteral("/diploma_print_fata2.pdf")));
        // The job keeps its own copy of the bytes, since the file itself is gone by now.
        QVERIFY(job.bytes.startsWith("%PDF"));
        QVERIFY(!QFile::exists(job.path));
        QCOMPARE(o.bar(), QStringLiteral("Trimis la „PDF\" — A4, 100%, fără scalare."));
        QCOMPARE(DiplomePrefs::getImprimanta(), std::optional<QString>(QStringLiteral("PDF")));
        // lp fails.
        tools.lpExitCode = 1;
        // The spaces and the line break around the text must be trimmed off before it goes into
        // the message.
        tools.lpError = "  lp: printer stopped \n";
        Dialogs::setNextConfirm(true);
        o.s->_printDirect();
        // A job that fails is recorded too, hence 2.
        QVERIFY(TestWait::until([&] { return tools.jobs().size() == 2 && !o.s->busy(); }));
        QCOMPARE(o.bar(), QStringLiteral("Eroare la tipărire: lp: printer stopped"));
        QCOMPARE(o.s->bar()->level(), MessageBar::Level::Error);
        // No printers.
        tools.printers.clear();
        o.s->_printDirect();
        QVERIFY(TestWait::until([&] {
            return o.bar().startsWith(QStringLiteral("Nu am găsit imprimante instalate (lpstat)."));
        }));
        // The base folder is a static setting, and `priv` deletes its folder at the end of the
        // test, so the default is put back.
        PrivateFiles::setBaseForTests(QString());
    }

    void exportKeepsEarlierFiles()
    {
        fake::Tools tools;
        const QByteArray served = smallPdf(QStringLiteral("exemplu"));
        Open o([&](GuiFixture &) {});
        QVERIFY(o.ok);
        // An empty start keeps the first name free, so it is expected without a suffix. The export
        // must also create the folder again.
        QDir(StandardFolders::downloads()).removeRecursively();
        // Set after opening, so the first preview still comes from the sample platform and only
        // the exports receive these bytes. The lambda is called on the spot to build the reply.
        o.f.server().on(kPdf, QString(), [&] {
            fake::Reply r;
            r.contentType = "application/pdf";
            r.body = served;
            return r;
        }());
        o.s->_exportPdf();
        QVERIFY(TestWait::until([&] { return o.bar().startsWith(QStringLiteral("Salvat: ")); }));
        // The export keeps the background but leaves out the grid, although the preview shows
        // both.
        QCOMPARE(o.lastPdf()->queryText(), QStringLiteral("id=1&fata=1&ox=0.5&oy=-1&bg=1"));
        // "Salvat: " is 8 characters long; the rest of the message is the full path.
        const QString path = o.bar().mid(8);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("diploma_Popescu_fata1_TEST_cu_fundal-101530.pdf"));
        QCOMPARE(PrivateFileCheck::modeOf(path), 0600); // the holder's data: the user's alone
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), served);
        QVERIFY(TestWait::until([&] { return tools.opened().contains(path); }));
        // The same second again: a new name, the first file stays.
        o.s->bar()->clear();
        o.s->_exportPdf();
        QVERIFY(TestWait::until([&] { return o.bar().startsWith(QStringLiteral("Salvat: ")); }));
        QVERIFY(o.bar().endsWith(QStringLiteral("-101530_2.pdf")));
        QVERIFY(QFile::exists(path));
    }

    // Competence certificates: a temporary file that is opened, a copy in
    // Downloads, and the dialogs when opening or the request fails.
    void certificateExport_data()
    {
        QTest::addColumn<int>("openExit");
        QTest::addColumn<bool>("served");
        QTest::addColumn<QString>("outcome");
        // An outcome that starts with "notice:" is expected in a dialog; otherwise it is the full
        // text of the message bar.
        QTest::newRow("opened, copy kept")
            << 0 << true << "PDF deschis. Copie salvată în Descărcări:\ncertificat_Pop_TEST_cu_fundal-101530.pdf";
        QTest::newRow("not opened") << 1 << true << "notice:Fișierul a fost creat dar nu s-a putut deschide automat.";
        QTest::newRow("server refuses") << 0 << false << "notice:Detaliu de la server:";
    }
    void certificateExport()
    {
        QFETCH(int, openExit);
        QFETCH(bool, served);
        QFETCH(QString, outcome);
        fake::Tools tools;
        tools.openExitCode = openExit;
        QTemporaryDir priv;
        PrivateFiles::setBaseForTests(priv.path());
        // The certificate screen is built directly and not reached through the register, so the
        // fixture is set up here and not by Open.
        GuiFixture f;
        Clock::setForTests({QDateTime(QDate(2026, 7, 1), QTime(10, 15, 30)), std::nullopt});
        QVERIFY(f.start() && f.signInSecretar());
        QDir(StandardFolders::downloads()).removeRecursively();
        QVERIFY(QDir().mkpath(StandardFolders::downloads()));
        const QString base = QStringLiteral("/cataloage/api/velatro3/cert_limba_moderna/");
        // `oy1` is text and not a number, and must be read as 0 without spoiling `ox1` beside it.
        f.server().on(base + QStringLiteral("cert_limba_moderna_api.php"), QStringLiteral("calibrare_get"),
                      fake::Reply::json(R"({"success":true,"data":{"ox1":1.5,"oy1":"x"}})"));
        const QByteArray pdf = smallPdf(QStringLiteral("certificat"));
        // Starts as the refusal; for the served rows its type and body are replaced by the PDF
        // below.
        fake::Reply rep = fake::Reply::json(R"({"success":false,"message":"Lipsește șablonul"})");
        if (served) {
            rep.contentType = "application/pdf";
            rep.body = pdf;
        }
        f.server().on(base + QStringLiteral("cert_limba_moderna_pdf.php"), QString(), rep);
        auto *s = new OverprintPrintScreen(f.ctx(), OverprintFamilies::certLing(QStringLiteral("strain")),
                                           jr::parse(QByteArray(R"({"id":9,"nume":"Pop"})"))->as_object());
        s->resize(1280, 760);
        s->show();
        // A refused preview also ends the loading, so this wait works for all three rows.
        QVERIFY(TestWait::until([&] { return s->requestCount() > 0 && !s->previewLoading(); }));
        QCOMPARE(s->ox(1), 1.5);
        QCOMPARE(s->oy(1), 0.0);
        Dialogs::setNextConfirm(true); // notices are recorded, not shown
        s->_exportPdf();
        QVERIFY(TestWait::until([&] { return !s->busy(); }));
        const fake::Request *r = f.server().last(QString());
        // Certificates send `subtip` first and have no `fata`. As with the diplomas, the grid is
        // not exported.
        QCOMPARE(r->queryText(), QStringLiteral("subtip=strain&id=9&ox=1.5&oy=0&bg=1"));
        if (outcome.startsWith(QStringLiteral("notice:"))) {
            // "notice:" is 7 characters; the remainder must occur somewhere in the dialog's text.
            QVERIFY(Dialogs::lastNotice().contains(outcome.mid(7)));
        } else {
            QCOMPARE(s->bar()->text(), outcome);
            QVERIFY(f.find(QStringLiteral("printArataInDosar")));
            // This is the copy in Downloads, with the same bytes and the same private mode as a
            // diploma export; the file that gets opened is a separate temporary one.
            QFile copy(s->lastCopy());
            QCOMPARE(PrivateFileCheck::modeOf(copy.fileName()), 0600);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), pdf);
            QCOMPARE(QFileInfo(s->lastCopy()).dir().absolutePath(), QDir(StandardFolders::downloads()).absolutePath());
        }
        // The attempt to open is recorded even when the opener exits with 1, so this holds for
        // both served rows.
        if (served)
            QVERIFY(!tools.opened().isEmpty());
        // The screen was created without a parent and uses the fixture's context, so it is deleted
        // here, before `f` goes out of scope.
        delete s;
        PrivateFiles::setBaseForTests(QString());
    }
};

QTEST_MAIN(TestDiplomePrint)
#include "test_diplome_print.moc"
