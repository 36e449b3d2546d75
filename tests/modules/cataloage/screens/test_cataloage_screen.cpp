// The printed class catalogues against the sample platform and scripted
// replies: the classes and students, the stored catalogue's state lines and
// the buttons they enable, the two generation requests and their three
// outcomes, the regenerate question, viewing A4 and A3 (a plain GET on the
// platform's host only, saved under the cleaned class name and opened),
// late answers for a class no longer selected, and a closed screen.
#include "platform/desktop.h"
#include "net_wait.h"
#include "private_file_check.h"
#include "core/session/app_context.h"
#include "event_wait.h"
#include "fake_opener.h"
#include "gui_fixture.h"
#include "modules/cataloage/screens/cataloage_screen.h"
#include "platform/process_runner.h"
#include "test_env.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"

#include <QDir>
#include <QMainWindow>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Pictures of the window at the two sizes the screens must fit (with VELATRO_SHOTS_DIR set).
void shots(GuiFixture &f, const QString &name)
{
    // The return comes before any resize, so an ordinary run leaves the window as the fixture made
    // it and spends no time on layout.
    if (qEnvironmentVariableIsEmpty("VELATRO_SHOTS_DIR"))
        return;
    // The tests go on clicking in the same window after a picture, so its size is kept here and
    // put back after the loop.
    const QSize was = f.window().size();
    for (const QSize &s : {QSize(1366, 768), QSize(800, 600)}) {
        f.window().resize(s);
        // The resize has to be laid out before the picture is taken. The width ends up in the
        // name, for example "cataloage_la_zi_1366" and "cataloage_la_zi_800".
        QApplication::processEvents();
        f.shot(name + QStringLiteral("_%1").arg(s.width()));
    }
    f.window().resize(was);
    QApplication::processEvents();
}
// Requests are told apart by these paths: kScript makes both formats and differs only in its
// query, kCheck reports what is stored, and kSec is shared by the API's actions, so it is used
// together with an action name such as "elevi".
const QString kScript = QStringLiteral("/cataloage/api/velatro3/catalog_pdf.php");
const QString kCheck = QStringLiteral("/cataloage/api/velatro3/catalog_pdf_check.php");
const QString kSec = QStringLiteral("/cataloage/api/velatro3/api.php");

// A document without pages. It serves where the screen only has to take the answer for a PDF and
// the test never opens it; the viewing test reads the sample platform's own file instead.
QByteArray smallPdf()
{
    return QByteArray("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\n"
                      "trailer<</Root 1 0 R>>\n%%EOF\n");
}

// Counts what the server has recorded since the last clearRequests(), comparing the path alone and
// not the query. Besides the checks, the tests use it to wait until a request has really gone out.
int countPath(GuiFixture &f, const QString &path)
{
    int n = 0;
    for (const fake::Request &r : f.server().requests())
        n += r.path == path ? 1 : 0;
    return n;
}

// Gives copies in the order of arrival, so index 0 is the earliest request and a later
// clearRequests() does not disturb the list. Callers compare the size before they index into it.
QList<fake::Request> onPath(GuiFixture &f, const QString &path)
{
    QList<fake::Request> out;
    for (const fake::Request &r : f.server().requests())
        if (r.path == path)
            out << r;
    return out;
}
} // namespace

class TestCataloageScreen : public QObject {
    Q_OBJECT
    FakeOpener opener;
    // One folder for the whole run, removed with the test object. open() points each screen at it,
    // so downloads stay out of the user's own folders unless a test sets another folder.
    QTemporaryDir folder;
    // Assigned again by init() before each test function and each data row. The tests read its
    // calls to see which file was handed to the system's opener.
    std::shared_ptr<FakeProcessRunner> runner;

    // Brings a test to a signed-in screen with its class list loaded. QVERIFY cannot be used in a
    // function that returns a value, so a failed step comes out as null and each caller has to
    // check the pointer before using it.
    CataloageScreen *open(GuiFixture &f)
    {
        if (!f.start() || !f.signInSecretar())
            return nullptr;
        // The check and generation requests carry the year's id (id_an_scolar=7 in the sample), so
        // the screen is opened only once a year is selected; 0 means none yet.
        if (!TestWait::until([&] { return f.ctx().anScolar().state().idSelectat != 0; }))
            return nullptr;
        f.open(CataloageScreen::route);
        CataloageScreen *s = nullptr;
        // The condition also fills s. The cast gives null while another screen is current, and the
        // && then keeps loadingClase() from being called on it.
        if (!TestWait::until([&] {
                s = qobject_cast<CataloageScreen *>(f.router().currentScreen());
                return s && !s->loadingClase();
            }))
            return nullptr;
        s->setFolder(folder.path());
        return s;
    }
    // Waits until all three flags are down in the same look. They are also down before any work
    // has begun, so after a click a test first waits for working() or for a counted request and
    // only then calls this; otherwise it could go on too early.
    static bool settled(CataloageScreen *s)
    {
        return TestWait::until([&] { return !s->loadingElevi() && !s->checking() && !s->working(); });
    }
    static QString text(GuiFixture &f, const char *name)
    {
        return f.find<QLabel>(QString::fromLatin1(name)) ? f.find<QLabel>(QString::fromLatin1(name))->text()
                                                         : QStringLiteral("<none>");
    }

private slots:
    void initTestCase()
    {
        // Runs once before the tests. If the opener cannot be written, Qt Test runs none of them,
        // since viewing depends on it.
        TestEnv::init();
        QVERIFY(opener.write());
    }
    void init() { runner = opener.install(); }
    void cleanup()
    {
        // Qt Test calls cleanup after a failed test too, so the fake opener does not stay
        // installed for the next one. The fixture, a local of the test, is already destroyed;
        // events still pending are handled here.
        FakeOpener::uninstall();
        QApplication::processEvents();
    }

    // A new user's road on the sample platform: a class, its students, the
    // catalogue generated in both formats, "la zi", the question before a
    // regeneration, then A4 and A3 opened from the platform's host.
    void generateCheckAndView()
    {
        GuiFixture f;
        CataloageScreen *s = open(f);
        QVERIFY(s);
        QCOMPARE(s->numarClase(), 3);
        QCOMPARE(text(f, "catClaseCardTitlu"), QStringLiteral("Formațiune (3)"));
        QVERIFY(!f.find<QPushButton>(QStringLiteral("catGenereaza"))->isEnabled());
        shots(f, QStringLiteral("cataloage_fara_clasa"));

        // The argument is the row in the class list. The sample's rows 0, 1 and 2 are the classes
        // 5011, 5012 and 5013, which the other tests rely on as well.
        s->_selectClasa(0);
        QVERIFY(settled(s));
        const fake::Request *elevi = f.server().last(QStringLiteral("elevi"));
        QVERIFY(elevi);
        QCOMPARE(elevi->queryValue(QStringLiteral("id_clasa_siiir")), QStringLiteral("5011"));
        // One selection gives exactly one check. The whole query is compared as text, so a
        // parameter that is added, lost or moved shows up here.
        const QList<fake::Request> checks = onPath(f, kCheck);
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks[0].queryText(), QStringLiteral("id_clasa_siiir=5011&id_unitate=101&id_an_scolar=7&id_judet=4"));
        QCOMPARE(s->numarElevi(), 3);
        QCOMPARE(text(f, "catStare"), QStringLiteral("Catalogul nu a fost generat încă"));
        QCOMPARE(text(f, "catCardInfo"), QStringLiteral("3 elevi  •  An: 2026/2027"));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("catGenereaza"))->text(), QStringLiteral("Generează Catalogul (A4 + A3)"));
        QVERIFY(!f.find<QPushButton>(QStringLiteral("catVizA4"))->isEnabled());
        QVERIFY(!f.find<QPushButton>(QStringLiteral("catVizA3"))->isEnabled());
        shots(f, QStringLiteral("cataloage_negenerat"));

        f.server().clearRequests();
        f.click(QStringLiteral("catGenereaza"));
        // Seeing working() first proves that the generation has begun; settled() right after the
        // click could find all flags still down. The layer is looked for while the work is
        // running.
        QVERIFY(TestWait::until([&] { return s->working(); }));
        QVERIFY(f.find(QStringLiteral("catLayer")));
        QVERIFY(settled(s));
        const QList<fake::Request> gens = onPath(f, kScript);
        // A4 is asked for first and A3 second. The queries are the same except for "&format=a3bis"
        // at the end of the second.
        QCOMPARE(gens.size(), 2);
        QCOMPARE(gens[0].queryText(), QStringLiteral("id_clasa_siiir=5011&id_unitate=101&id_an_scolar=7&id_judet=4&output=inline"));
        QCOMPARE(gens[1].queryText(),
                 QStringLiteral("id_clasa_siiir=5011&id_unitate=101&id_an_scolar=7&id_judet=4&output=inline&format=a3bis"));
        QCOMPARE(f.find<MessageBar>(QStringLiteral("catBar"))->text(),
                 QStringLiteral("Catalog generat: A4 + A3. Folosește butoanele de vizualizare."));
        // The requests were cleared before the click, so this one check is the screen's own, made
        // after generating. The status has moved from not generated to up to date without the
        // class being selected again.
        QCOMPARE(countPath(f, kCheck), 1);
        QCOMPARE(text(f, "catStare"), QStringLiteral("PDF existent • la zi"));
        QVERIFY(text(f, "catStareData").startsWith(QStringLiteral("Generat: ")));
        QVERIFY(f.find<QPushButton>(QStringLiteral("catVizA4"))->isEnabled());
        shots(f, QStringLiteral("cataloage_la_zi"));

        // Up to date: the question first; "Anulează" asks nothing.
        f.server().clearRequests();
        // The answer has to be set before the click, because the question is asked while the click
        // is handled. False stands for "Anulează" and true for going on, and each value is meant
        // for the next question only.
        Dialogs::setNextConfirm(false);
        f.click(QStringLiteral("catGenereaza"));
        QApplication::processEvents();
        QCOMPARE(countPath(f, kScript), 0);
        Dialogs::setNextConfirm(true);
        f.click(QStringLiteral("catGenereaza"));
        QVERIFY(TestWait::until([&] { return countPath(f, kScript) == 2; }));
        QVERIFY(settled(s));

        // Viewing: a plain GET of the stored address, without the API's headers,
        // saved where the user finds it again (Downloads), readable by the user alone.
        s->setFolder(QString());
        f.server().clearRequests();
        f.click(QStringLiteral("catVizA4"));
        // The file name is part of the condition because working() can still be false just after
        // the click. It is empty until a first document has been saved.
        QVERIFY(TestWait::until([&] { return !s->working() && !s->ultimulFisier().isEmpty(); }));
        // With the empty folder set above, the screen falls back on the Downloads folder.
        QCOMPARE(QFileInfo(s->ultimulFisier()).absolutePath(), QDir(StandardFolders::downloads()).absolutePath());
        QCOMPARE(PrivateFileCheck::modeOf(s->ultimulFisier()), 0600);
        const QList<fake::Request> a4 = onPath(f, QStringLiteral("/cataloage/cataloage_pdf/catalog_5011.pdf"));
        QCOMPARE(a4.size(), 1);
        QVERIFY(!a4[0].hasHeader("Authorization"));
        QVERIFY(!a4[0].hasHeader("X-Judet"));
        // Made from "Clasa a IX-a A — Matematică-Informatică". Spaces and the long dash each
        // become one underscore, so " — " gives three in a row, while the hyphens and the letters
        // with diacritics stay.
        QCOMPARE(QFileInfo(s->ultimulFisier()).fileName(), QStringLiteral("Catalog_Clasa_a_IX-a_A___Matematică-Informatică.pdf"));
        QFile saved(s->ultimulFisier());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is read back from the disk, so this covers the saving as well as the download.
        // The opener must then have been given this very path as its single argument.
        PdfReader pdf(saved.readAll());
        QVERIFY(pdf.ok());
        QVERIFY(pdf.all().contains(QStringLiteral("Vasilescu Ana")));
        QCOMPARE(runner->calls.last().arguments, QStringList{s->ultimulFisier()});

        f.click(QStringLiteral("catVizA3"));
        // ultimulFisier() still holds the A4 path from the step before, so being non-empty would
        // prove nothing here. The "_bis.pdf" ending shows that the A3 file has taken its place.
        QVERIFY(TestWait::until([&] { return !s->working() && s->ultimulFisier().endsWith(QLatin1String("_bis.pdf")); }));
        QCOMPARE(onPath(f, QStringLiteral("/cataloage/cataloage_pdf/catalog_5011_bis.pdf")).size(), 1);
        QFile bis(s->ultimulFisier());
        QVERIFY(bis.open(QIODevice::ReadOnly));
        PdfReader pdfBis(bis.readAll());
        QVERIFY(pdfBis.ok());
        // In points, the short side of A3 is 842 and that of A4 is 595, so a width above 800 rules
        // out an upright A4 page.
        QVERIFY(pdfBis.size(0).width() > 800); // A3
    }

    // The check's answer as the card shows it; only the boolean true counts.
    void statusLines_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("view");
        QTest::addColumn<QString>("date");
        QTest::newRow("none") << QByteArray(R"({"pdf_exists":false})") << 200 << "Catalogul nu a fost generat încă"
                              << "Generează Catalogul (A4 + A3)" << false << "";
        QTest::newRow("needsUpdate") << QByteArray(R"({"pdf_exists":true,"pdf_url":"x.pdf","pdf_date":"2026-10-01 09:30:00","needs_update":true})")
                                     << 200 << "PDF existent • necesită actualizare"
                                     << "Actualizează Catalogul (A4 + A3)" << true << "Generat: 01.10.2026 09:30";
        // needs_update is the number 1 here, not true, so the catalogue counts as up to date and
        // the button keeps "Generează". The date has a "T" where the row above has a space, and
        // both are shown in the same form.
        QTest::newRow("upToDate") << QByteArray(R"({"pdf_exists":true,"pdf_url":"x.pdf","pdf_date":"2026-10-01T14:05:00","needs_update":1})")
                                  << 200 << "PDF existent • la zi"
                                  << "Generează Catalogul (A4 + A3)" << true << "Generat: 01.10.2026 14:05";
        // An address comes with the reply, yet a pdf_exists that is not the boolean true leaves
        // both view buttons disabled.
        QTest::newRow("existsAsOne") << QByteArray(R"({"pdf_exists":1,"pdf_url":"x.pdf"})") << 200 << "Catalogul nu a fost generat încă"
                                     << "Generează Catalogul (A4 + A3)" << false << "";
        QTest::newRow("existsAsText") << QByteArray(R"({"pdf_exists":"true","pdf_url":"x.pdf"})") << 200 << "Catalogul nu a fost generat încă"
                                      << "Generează Catalogul (A4 + A3)" << false << "";
        // A failed check shows neither a status nor a date. It does not block the screen:
        // generating stays possible and viewing does not.
        QTest::newRow("failed") << QByteArray("<html>eroare</html>") << 500 << ""
                                << "Generează Catalogul (A4 + A3)" << false << "";
    }
    void statusLines()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, line);
        QFETCH(QString, button);
        QFETCH(bool, view);
        QFETCH(QString, date);
        GuiFixture f;
        CataloageScreen *s = open(f);
        QVERIFY(s);
        // The reply has to be in place before the class is selected, since the selection itself
        // leads to the check.
        f.server().on(kCheck, QString(), fake::Reply::text(reply, status, "application/json"));
        s->_selectClasa(1); // a class without students is still looked up
        QVERIFY(settled(s));
        QCOMPARE(text(f, "catEleviGol"), QStringLiteral("Niciun elev găsit."));
        QCOMPARE(countPath(f, kCheck), 1);
        // Here a missing label counts as an empty text, unlike in text(), so the "failed" row can
        // expect "" for a status that is not shown. The date below is compared in the same way.
        QCOMPARE(f.find<QLabel>(QStringLiteral("catStare")) ? text(f, "catStare") : QString(), line);
        QCOMPARE(f.find<QPushButton>(QStringLiteral("catGenereaza"))->text(), button);
        QVERIFY(f.find<QPushButton>(QStringLiteral("catGenereaza"))->isEnabled());
        QCOMPARE(f.find<QPushButton>(QStringLiteral("catVizA4"))->isEnabled(), view);
        QCOMPARE(f.find<QPushButton>(QStringLiteral("catVizA3"))->isEnabled(), view);
        QCOMPARE(f.find<QLabel>(QStringLiteral("catStareData")) ? text(f, "catStareData") : QString(), date);
        shots(f, QStringLiteral("cataloage_stare_") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // Only a PDF counts as generated; the A3 request goes out whatever A4 gave.
    void outcomes_data()
    {
        QTest::addColumn<bool>("a4");
        QTest::addColumn<bool>("a3");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("level");
        QTest::newRow("both") << true << true << "Catalog generat: A4 + A3. Folosește butoanele de vizualizare."
                              << int(MessageBar::Level::Success);
        // A failed A4 is an error even though the A3 came back as a PDF. The other way round is
        // only a warning, because the A4 can already be used.
        QTest::newRow("a4Failed") << false << true << "Generarea a eșuat. Verifică conexiunea și reîncearcă."
                                  << int(MessageBar::Level::Error);
        QTest::newRow("a3Failed") << true << false << "Catalogul A4 a fost generat. Varianta A3 a eșuat — reîncearcă."
                                  << int(MessageBar::Level::Warning);
    }
    void outcomes()
    {
        // The two flags choose the queued replies, which are handed out in the order of the
        // requests: the first to A4, the second to A3. For "a3Failed" the queue is a PDF followed
        // by the single byte "x".
        QFETCH(bool, a4);
        QFETCH(bool, a3);
        QFETCH(QString, message);
        QFETCH(int, level);
        GuiFixture f;
        CataloageScreen *s = open(f);
        QVERIFY(s);
        // A failure is an error page of one line, or an empty answer.
        f.server().onQueue(kScript, QString(),
                           {a4 ? fake::Reply::bytes(smallPdf(), "application/pdf") : fake::Reply::text("<b>Fatal error</b>"),
                            a3 ? fake::Reply::bytes(smallPdf(), "application/pdf") : fake::Reply::bytes("x")});
        s->_selectClasa(0);
        QVERIFY(settled(s));
        f.server().clearRequests();
        f.click(QStringLiteral("catGenereaza"));
        // The new check comes after both generation requests, so its arrival marks the end of the
        // run. It is made in all three cases, a failed A4 included.
        QVERIFY(TestWait::until([&] { return countPath(f, kCheck) == 1; }));
        QVERIFY(settled(s));
        QCOMPARE(countPath(f, kScript), 2);
        MessageBar *bar = f.find<MessageBar>(QStringLiteral("catBar"));
        QVERIFY(bar);
        QCOMPARE(bar->text(), message);
        QCOMPARE(int(bar->level()), level);
    }

    // Stored addresses the view must not follow: no request at all.
    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("a3");
        QTest::addColumn<QString>("message");
        // The message depends on the format and not on the reason for the refusal: A3 reports that
        // the variant does not exist yet, A4 that the download failed.
        const QString a3Msg = QStringLiteral("Varianta A3 nu există încă. Apasă „Generează Catalog\".");
        const QString a4Msg = QStringLiteral("Nu s-a putut descărca PDF-ul de pe server.");
        // The A3 address is made from the ".pdf" ending of the stored one. This address has no
        // such ending, so there is nothing to ask for.
        QTest::newRow("a3NotPdf") << "/cataloage/cataloage_pdf/catalog_5011.php?f=1" << true << a3Msg;
        QTest::newRow("offHostA4") << "https://altundeva.example/catalog_5011.pdf" << false << a4Msg;
        QTest::newRow("offHostA3") << "https://altundeva.example/catalog_5011.pdf" << true << a3Msg;
        QTest::newRow("ftp") << "ftp://127.0.0.1/catalog_5011.pdf" << false << a4Msg;
    }
    void refusedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, a3);
        QFETCH(QString, message);
        GuiFixture f;
        CataloageScreen *s = open(f);
        QVERIFY(s);
        json::object check;
        // pdf_exists must be true for the view buttons to be enabled. Without that the click would
        // do nothing and the test would never reach the address rule.
        check["pdf_exists"] = true;
        check["pdf_url"] = jr::toJson(url);
        f.server().on(kCheck, QString(), fake::Reply::json(json::value(check)));
        s->_selectClasa(0);
        QVERIFY(settled(s));
        // Counted once the selection's own requests are over. An equal total afterwards means that
        // the click sent no request on any path, not only none for the document.
        const int before = f.server().requests().size();
        f.click(a3 ? QStringLiteral("catVizA3") : QStringLiteral("catVizA4"));
        QVERIFY(TestWait::until([&] { return !s->working(); }));
        QApplication::processEvents();
        QCOMPARE(f.server().requests().size(), before);
        QCOMPARE(f.find<MessageBar>(QStringLiteral("catBar"))->text(), message);
        QVERIFY(runner->calls.isEmpty());
    }

    // A download the server refuses is the format's failure, and nothing is written.
    void missingA3File()
    {
        GuiFixture f;
        CataloageScreen *s = open(f);
        QVERIFY(s);
        s->_selectClasa(2); // 5013: an A4 made before its last movement, no A3
        QVERIFY(settled(s));
        QCOMPARE(text(f, "catStare"), QStringLiteral("PDF existent • necesită actualizare"));
        QCOMPARE(text(f, "catStareData"), QStringLiteral("Generat: 01.10.2026 09:30"));
        shots(f, QStringLiteral("cataloage_necesita_actualizare"));
        f.click(QStringLiteral("catVizA3"));
        // The failure is known only when the server has answered, so the bar has to be visible as
        // well; working() alone may be false before the download begins.
        QVERIFY(TestWait::until([&] {
            return !s->working() && f.find<MessageBar>(QStringLiteral("catBar"))->isVisible();
        }));
        QCOMPARE(f.find<MessageBar>(QStringLiteral("catBar"))->text(),
                 QStringLiteral("Varianta A3 nu există încă. Apasă „Generează Catalog\"."));
        QVERIFY(s->ultimulFisier().isEmpty());
        // Out of date: no question before generating.
        f.server().clearRequests();
        // No answer is prepared with setNextConfirm(), because an out-of-date catalogue is
        // generated without asking.
        f.click(QStringLiteral("catGenereaza"));
        QVERIFY(TestWait::until([&] { return countPath(f, kCheck) == 1; }));
        QVERIFY(settled(s));
        QCOMPARE(text(f, "catStare"), QStringLiteral("PDF existent • la zi"));
    }

    // The students of a class no longer selected do not replace those of the one now selected.
    void lateAnswerForAnotherClass()
    {
        GuiFixture f;
        CataloageScreen *s = open(f);
        QVERIFY(s);
        // The first class's reply holds one student and the second's none. Had the late answer
        // been taken, numarElevi() would be 1 instead of 0.
        json::array vechi{json::object{{"nume_prenume", "Elev Întârziat"}}};
        json::array noi;
        // The first class's answer is held until the second class's is taken.
        auto late = std::make_unique<QObject>();
        // The first reply is held for as long as the object behind late exists, the second goes
        // out at once. This makes the answers arrive in the opposite order to the selections.
        f.server().onQueue(kSec, QStringLiteral("elevi"),
                           {fake::Reply::ok(json::object{{"elevi", vechi}}).until(late.get()),
                            fake::Reply::ok(json::object{{"elevi", noi}})});
        s->_selectClasa(0);
        // The second starts once the first has reached the server: the
        // queue's held answer is the first one's.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("elevi")) == 1; }));
        s->_selectClasa(1);
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("elevi")) == 2; }));
        QVERIFY(settled(s));
        // The check follows the students' answer. The first class is still waiting for its
        // students, so the one check counted here belongs to the second.
        QVERIFY(TestWait::until([&] { return countPath(f, kCheck) == 1; }));
        QVERIFY(settled(s));
        // Destroying the object releases the held reply. The test waits until it has been taken in
        // before comparing; otherwise the checks below would pass simply because nothing had
        // arrived yet.
        late.reset();
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(settled(s));
        QCOMPARE(jr::text(*s->clasa(), "id_clasa_siiir"), QStringLiteral("5012"));
        QCOMPARE(s->numarElevi(), 0);
        QCOMPARE(countPath(f, kCheck), 1);
        QVERIFY(s->stare().exista == Cataloage::Exista::Nu);
    }

    // Keyboard only: a class chosen with the arrows and Enter, then the generation from its button.
    void keyboardSelectsAndGenerates()
    {
        GuiFixture f;
        CataloageScreen *s = open(f);
        QVERIFY(s);
        auto *list = f.find<QListView>(QStringLiteral("catClase"));
        list->setFocus();
        // Starts on row 0, so one Down leads to row 1. The expected 5012 therefore shows that the
        // arrow key was obeyed and not just the starting row accepted.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(TestWait::until([&] { return s->clasa().has_value(); }));
        QCOMPARE(jr::text(*s->clasa(), "id_clasa_siiir"), QStringLiteral("5012"));
        QVERIFY(settled(s));
        auto *gen = f.find<QPushButton>(QStringLiteral("catGenereaza"));
        gen->setFocus();
        QTest::keyClick(gen, Qt::Key_Space);
        // Nothing is cleared in this test, so the first of the two checks comes from the selection
        // and the second from the generation. Waiting for the second keeps settled() from being
        // asked between the steps.
        QVERIFY(TestWait::until([&] { return countPath(f, kScript) == 2 && countPath(f, kCheck) == 2; }));
        QVERIFY(settled(s));
        QCOMPARE(text(f, "catStare"), QStringLiteral("PDF existent • la zi"));
    }

    // Leaving while the generation runs: nothing is shown afterwards.
    void closedScreen()
    {
        GuiFixture f;
        CataloageScreen *s = open(f);
        QVERIFY(s);
        s->_selectClasa(0);
        QVERIFY(settled(s));
        // The A4 document comes once the screen has gone.
        f.server().on(kScript, QString(), fake::Reply::bytes(smallPdf(), "application/pdf").until(s));
        f.click(QStringLiteral("catGenereaza"));
        // The A3 request waits for the A4 answer, which is held until the screen is destroyed, so
        // exactly one request is out at this point.
        QVERIFY(TestWait::until([&] { return countPath(f, kScript) == 1; }));
        QCOMPARE(f.find<QLabel>(QStringLiteral("catLayerText"))->text(),
                 QStringLiteral("Se generează catalogul Clasa a IX-a A — Matematică-Informatică (A4)..."));
        shots(f, QStringLiteral("cataloage_strat"));
        // Becomes null when the screen is destroyed, which is how the test sees that it has gone.
        // The plain pointer s must not be used after the route changes.
        QPointer<CataloageScreen> alive(s);
        f.open(QStringLiteral("/meniu"));
        QVERIFY(TestWait::until([&] { return !alive; }));
        // The end of the screen releases the A4 answer. Only after it has been taken does a count
        // of 1 prove that no A3 request followed.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(countPath(f, kScript), 1); // the A3 request is not made for a closed screen
    }
};

// Starts the tests with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestCataloageScreen)
#include "test_cataloage_screen.moc"
