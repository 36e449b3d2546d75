// The register screens against the sample platform: the printed register
// (what goes on the wire, the private file, the warnings, a screen closed
// before or after the document came), the locations screen in both forms
// (the lenient switch, the radius field, the cards, saving the settings,
// adding, editing and deleting a location, failed and misshapen loads,
// refusals), the location form (recognised, messages, saving, the keyboard)
// and the staffing documents (the kinds, the file names, a reply that is no
// PDF, the dimmed layer).
#include "core/clock.h"
#include "net_wait.h"
#include "core/session/app_context.h"
#include "event_wait.h"
#include "fake_process_runner.h"
#include "gui_fixture.h"
#include "modules/condica/screens/condica_locatii_screen.h"
#include "modules/condica/screens/condica_screen.h"
#include "modules/condica/screens/incadrare_screen.h"
#include "modules/condica/screens/locatie_form_dialog.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "private_file_check.h"
#include "test_env.h"
#include "test_pdf_reader.h"
#include "ui/dialogs.h"
#include "ui/page_slots.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/status_view.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QCoroTimer>

// Declared by hand, with no header, so the signature here must match the definition or the link
// fails. init() points the lookup at the bin directory and cleanup() hands back an empty list.
void setSystemExecutableDirsForTests(const QStringList &dirs);

namespace {
// Matched against the request path as a whole, both when a reply is scripted and when countOn()
// and lastOn() search. The two PDF scripts are scripted with an empty action, while calls to
// kAdmin are told apart by their action name, such as "setari_salveaza".
const QString kCondicaPdf = QStringLiteral("/cataloage/api/velatro3/condica_pdf.php");
const QString kAdmin = QStringLiteral("/cataloage/api/velatro3/condica_electronica/condica_admin_api.php");
const QString kIncadrare = QStringLiteral("/cataloage/api/velatro3/incadrare_pdf.php");

// Null while the application or its router does not exist yet, and also when the current screen is
// of another type. That lets it stand inside a polled wait during start-up and navigation without
// a check before it.
template<typename T>
T *top(GuiFixture &f)
{
    return f.app() && f.app()->router() ? qobject_cast<T *>(f.router().currentScreen()) : nullptr;
}

// Counts from the start of the fixture, so a test that prints several times waits for 1, then 2,
// then 3. The total does not fall back between steps.
int countOn(GuiFixture &f, const QString &path)
{
    int n = 0;
    for (const fake::Request &r : f.server().requests())
        n += r.path == path ? 1 : 0;
    return n;
}
// The pointer leads into the server's own list of requests, so look it up again after each new
// request instead of keeping it. It is null when nothing came on that path; the callers first wait
// for the run to end and then use it unchecked.
const fake::Request *lastOn(GuiFixture &f, const QString &path)
{
    const fake::Request *out = nullptr;
    for (const fake::Request &r : f.server().requests())
        if (r.path == path)
            out = &r;
    return out;
}

// Where the register and the staffing documents go: Downloads.
QString savedFile(const QString &name) { return QDir(StandardFolders::downloads()).filePath(name); }

// Saved as a file of the user's alone (their Downloads folder keeps its rights).
QString savedProblem(const QString &path)
{
    // An empty result means no problem, so a QCOMPARE against QString() prints the reason and the
    // path when it fails. isFile() follows links and would accept a link to a file, hence the
    // separate isSymLink() test.
    if (QFileInfo(path).isSymLink() || !QFileInfo(path).isFile())
        return QStringLiteral("not a plain file: ") + path;
    // The mode must be exactly 0600: extra rights for group or others fail, and so do missing
    // owner rights. The number is printed in base 8, so a file readable by all reads as "file mode
    // 644: " and its path.
    if (PrivateFileCheck::modeOf(path) != 0600)
        return QStringLiteral("file mode %1: ").arg(PrivateFileCheck::modeOf(path), 0, 8) + path;
    return QString();
}

// A file that cannot be opened gives the same empty array as an empty file. Use savedProblem() or
// QFile::exists() where the difference matters.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden labels are skipped, so a position in the result is not always the card's position. In
// locationsLoad() two cards give two "cardRaza" texts but one "cardAdresa" text, because one card
// shows no address.
QStringList cardTexts(QWidget *screen, const QString &name)
{
    QStringList out;
    for (QLabel *l : screen->findChildren<QLabel *>(name))
        if (GuiFixture::isShown(l))
            out << l->text();
    return out;
}

// An opener that takes its time, so the screen can close while it runs.
// An opener that returns only when the test lets it (`release`), and says
// when it has returned.
class SlowRunner : public FakeProcessRunner {
public:
    // Started with a long limit by run() and restarted with 0 by the test, which makes it fire on
    // the next turn of the event loop.
    QTimer release;
    bool returned = false;
    // Records the call as the base class's users expect to find it in `calls`, but does not look
    // in `results`: the outcome is fixed at the end of the coroutine.
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override
    {
        calls.append({program, arguments, false});
        release.setSingleShot(true);
        // The timer has to be running before the co_await, since awaiting an inactive QTimer
        // completes at once and the opener would return immediately. The 60 seconds are a ceiling
        // that keeps a forgotten release from hanging the run for good.
        release.start(60000);
        co_await release;
        // Set after the wait, so a test that sees it true knows the coroutine was resumed and its
        // caller is about to get the result.
        returned = true;
        co_return ProcessResult{true, 0, {}, {}};
    }
};
} // namespace

// Each test builds its own GuiFixture on the stack, so it is gone before cleanup() runs. The
// temporary directories last for the whole class, while the process runner is replaced before each
// test.
class TestCondicaScreens : public QObject {
    Q_OBJECT
    QTemporaryDir priv;
    QTemporaryDir bin;
    // The same object that init() installs as the process runner, kept here with its own type so
    // that tests can change `results` and read `calls`.
    std::shared_ptr<FakeProcessRunner> runner;

    // The steps run in order and stop at the first failure. The chosen school year arrives some
    // time after the sign-in, so the last step waits for a non-zero id; without it a screen could
    // open with no year and refuse to print.
    bool signedIn(GuiFixture &f)
    {
        return f.start() && f.signInSecretar()
               && TestWait::until([&] { return f.ctx().anScolar().state().idSelectat != 0; });
    }
    // Waits for the right screen and for its lists, because the level and structure boxes are
    // filled by requests. Lists that failed also end the wait, which registerChecks() relies on.
    // Null means the sign-in or the screen did not come in time.
    CondicaScreen *openCondica(GuiFixture &f)
    {
        if (!signedIn(f))
            return nullptr;
        f.push(QStringLiteral("/condica"));
        if (!TestWait::until([&] { return top<CondicaScreen>(f) && !top<CondicaScreen>(f)->loadingLists(); }))
            return nullptr;
        return top<CondicaScreen>(f);
    }
    // Returns once the load has ended, whether well or with an error, so the failure tests can use
    // it as well. Replies meant for the first load must be scripted before this call.
    CondicaLocatiiScreen *openLocatii(GuiFixture &f)
    {
        if (!signedIn(f))
            return nullptr;
        f.push(QStringLiteral("/condica-locatii"));
        if (!TestWait::until([&] { return top<CondicaLocatiiScreen>(f) && !top<CondicaLocatiiScreen>(f)->loading(); }))
            return nullptr;
        // One more pass lets events already posted when the load ended run before the caller reads
        // the cards.
        QCoreApplication::processEvents();
        return top<CondicaLocatiiScreen>(f);
    }
    // An empty `extra` opens the screen with no document kind. There is no load to wait for here,
    // just the screen itself.
    IncadrareScreen *openIncadrare(GuiFixture &f, std::optional<QVariantMap> extra)
    {
        if (!signedIn(f))
            return nullptr;
        f.push(QStringLiteral("/incadrare"), extra);
        if (!TestWait::until([&] { return top<IncadrareScreen>(f) != nullptr; }))
            return nullptr;
        return top<IncadrareScreen>(f);
    }
    // Waits for the dialog by its object name; null if it does not appear or is of another type,
    // so callers check the pointer before using it.
    static LocatieFormDialog *form(GuiFixture &f)
    {
        return qobject_cast<LocatieFormDialog *>(f.waitForDialog(QStringLiteral("locatieForm")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        PrivateFiles::setBaseForTests(priv.path());
        // An empty file with the execute right is enough: the lookup has to find an xdg-open in
        // this directory, but the fake runner takes the call and nothing is executed.
        QFile x(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.close();
        x.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
    }
    // Runs before the test object, and with it `priv`, is destroyed, so the private files stop
    // pointing at a directory that is about to be removed.
    void cleanupTestCase() { PrivateFiles::setBaseForTests(QString()); }
    void init()
    {
        // A new runner for each test, so an exit code changed in one, such as the 3 in
        // registerWarnings(), and the calls it recorded do not reach the next.
        runner = std::make_shared<FakeProcessRunner>();
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({bin.path()});
        // The tests reuse the same file names and several of them assert that no file was written.
        // A document left by an earlier test would make those checks fail, so the files in the
        // folder are removed first.
        const QDir down(StandardFolders::downloads());
        for (const QString &n : down.entryList(QDir::Files))
            QFile::remove(down.filePath(n));
        // The default period of the register and its expected dates depend on this day. Moving it
        // means changing the expected dates in registerPrints() too.
        Clock::setForTests({QDateTime(QDate(2026, 11, 20), QTime(10, 30)), std::nullopt});
    }
    // The fixture of the test has already been destroyed here, so no screen is left to use the
    // clock, the runner or the directories being put back. The last line runs events still
    // waiting.
    void cleanup()
    {
        Clock::setForTests({});
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
        QApplication::processEvents();
    }

    // The menu tiles lead to the screens, the staffing kind with them.
    void menuEntries()
    {
        GuiFixture f;
        QVERIFY(signedIn(f));
        f.push(QStringLiteral("/grup-administrare"));
        QVERIFY(TestWait::until([&] { return f.find(QStringLiteral("grupTile5")); }));
        // Tiles are named by number, so the caption is checked before the click: if the menu is
        // reordered, the test stops here and not on a wrong screen.
        QVERIFY(f.find<QToolButton>(QStringLiteral("grupTile5"))->text().startsWith(QStringLiteral("Condică de Prezență")));
        QVERIFY(f.click(QStringLiteral("grupTile5")));
        QVERIFY(TestWait::until([&] { return top<CondicaScreen>(f) != nullptr; }));
        f.router().pop();
        f.push(QStringLiteral("/grup-isj"));
        QVERIFY(TestWait::until([&] { return f.find(QStringLiteral("grupTile3")); }));
        QVERIFY(f.click(QStringLiteral("grupTile3")));
        QVERIFY(TestWait::until([&] { return top<IncadrareScreen>(f) != nullptr; }));
        // The tile has to hand over the kind along with the route. Without it the screen would
        // still open, but with the plain title that the "no kind" row of staffing() expects.
        QCOMPARE(top<IncadrareScreen>(f)->tip(), QStringLiteral("incadrare_proiect"));
        QCOMPARE(f.findType<VelatroAppBar>()->title(), QStringLiteral("PROIECT DE ÎNCADRARE"));
    }

    // --- the printed register ---

    void registerPrints()
    {
        GuiFixture f;
        CondicaScreen *s = openCondica(f);
        QVERIFY(s);
        auto *nivel = f.find<QComboBox>(QStringLiteral("condicaNivel"));
        auto *structura = f.find<QComboBox>(QStringLiteral("condicaStructura"));
        QVERIFY(nivel && structura);
        QCOMPARE(nivel->currentText(), QStringLiteral("Liceal")); // the first level, preselected
        // Three structures plus the entry for all of them at index 0, so index 2 below is the
        // second structure and index 3 the third.
        QCOMPARE(structura->count(), 4);
        QCOMPARE(structura->itemText(0), QStringLiteral("(Toate structurile)"));
        // Thirty days back from the clock set in init(): 20 November less 20 days is 31 October,
        // less 10 more is 21 October. With both ends counted the period is 31 days long.
        QCOMPARE(s->start(), QDate(2026, 10, 21));
        QCOMPARE(s->stop(), QDate(2026, 11, 20));
        f.shot(QStringLiteral("condica_idle"));
        // The blanks and the plus are there on purpose. A plus left bare in a query string can be
        // read as a blank, so the value checked below must come back with the plus and with the
        // outer blanks untouched.
        QVERIFY(f.type(QStringLiteral("condicaDirector"), QStringLiteral("  Prof. Ion + Pop  ")));
        QVERIFY(f.click(QStringLiteral("condicaPrintCadre")));
        // Both conditions are needed: the request is counted before the file is written, and
        // printing() is also false before a run has begun. Together they mean that the document
        // has been dealt with.
        QVERIFY(TestWait::until([&] { return countOn(f, kCondicaPdf) == 1 && !s->printing(); }));
        const fake::Request *r = lastOn(f, kCondicaPdf);
        // The order of the keys is part of the check. With "(Toate structurile)" chosen there is
        // no id_structura at all, not an empty one.
        QCOMPARE(r->queryKeys(), QStringList({"id_an_scolar", "id_unitate", "judet", "data_start", "data_stop", "nivel",
                                              "director", "tip", "output"}));
        QCOMPARE(r->queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("7"));
        QCOMPARE(r->queryValue(QStringLiteral("id_unitate")), QStringLiteral("101"));
        QCOMPARE(r->queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        QCOMPARE(r->queryValue(QStringLiteral("data_start")), QStringLiteral("2026-10-21"));
        QCOMPARE(r->queryValue(QStringLiteral("data_stop")), QStringLiteral("2026-11-20"));
        QCOMPARE(r->queryValue(QStringLiteral("nivel")), QStringLiteral("Liceal"));
        QCOMPARE(r->queryValue(QStringLiteral("director")), QStringLiteral("  Prof. Ion + Pop  "));
        QCOMPARE(r->queryValue(QStringLiteral("tip")), QStringLiteral("cadre"));
        QCOMPARE(r->queryValue(QStringLiteral("output")), QStringLiteral("inline"));
        // The name is made of the kind, the school year and the county code. The year is shown
        // with a slash on screen, as "2026/2027", and has a dash here because a slash would split
        // the path.
        const QString path = savedFile(QStringLiteral("condica_cadre_2026-2027_bc.pdf"));
        QCOMPARE(savedProblem(path), QString());
        const QString text = PdfReader(readAll(path)).all();
        QVERIFY2(text.contains(QStringLiteral("Cadre didactice")) && text.contains(QStringLiteral("21.10.2026")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Prof. Ion + Pop")));
        // The opener must be given the saved file itself, and as its last argument.
        QCOMPARE(runner->calls.last().arguments.last(), path);
        QCOMPARE(s->messageBar()->text(), QString()); // opened: nothing to say

        // A chosen structure goes last; one without a numeric id is 0.
        structura->setCurrentIndex(2);
        QVERIFY(f.click(QStringLiteral("condicaPrintAuxiliar")));
        QVERIFY(TestWait::until([&] { return countOn(f, kCondicaPdf) == 2 && !s->printing(); }));
        QCOMPARE(lastOn(f, kCondicaPdf)->queryKeys().last(), QStringLiteral("id_structura"));
        QCOMPARE(lastOn(f, kCondicaPdf)->queryValue(QStringLiteral("id_structura")), QStringLiteral("2"));
        QCOMPARE(lastOn(f, kCondicaPdf)->queryValue(QStringLiteral("tip")), QStringLiteral("auxiliar"));
        QVERIFY(PdfReader(readAll(savedFile(QStringLiteral("condica_auxiliar_2026-2027_bc.pdf")))).all().contains(QStringLiteral("Structura Școala Gimnazială nr. 3")));
        structura->setCurrentIndex(3);
        QVERIFY(f.click(QStringLiteral("condicaPrintCadre")));
        QVERIFY(TestWait::until([&] { return countOn(f, kCondicaPdf) == 3 && !s->printing(); }));
        QCOMPARE(lastOn(f, kCondicaPdf)->queryValue(QStringLiteral("id_structura")), QStringLiteral("0"));
    }

    // While printing: the buttons off, the progress and the status shown.
    void registerPrinting()
    {
        GuiFixture f;
        CondicaScreen *s = openCondica(f);
        QVERIFY(s);
        // The document is held while the printing state is looked at.
        auto held = std::make_unique<QObject>();
        // The reply is held back until the given object is destroyed, so held.reset() below is
        // what lets the document through. This keeps the printing state still for the checks, with
        // no race against a quick reply.
        f.server().on(kCondicaPdf, QString(), fake::Reply::bytes("%PDF-1.4 small", "application/pdf").until(held.get()));
        QVERIFY(f.click(QStringLiteral("condicaPrintCadre")));
        QVERIFY(TestWait::until([&] { return s->printing(); }));
        QVERIFY(!f.find<QPushButton>(QStringLiteral("condicaPrintCadre"))->isEnabled());
        QVERIFY(!f.find<QPushButton>(QStringLiteral("condicaPrintAuxiliar"))->isEnabled());
        QCOMPARE(f.text(QStringLiteral("condicaStatus")), QStringLiteral("Se generează condica..."));
        f.shot(QStringLiteral("condica_printing"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("condica_printing_800"));
        // Called directly because both buttons are disabled and a click would not reach the guard
        // inside _print(). The count of 1 after the run shows that the guard turned this call
        // away.
        s->_print(QStringLiteral("auxiliar")); // a second one does not start
        held.reset();
        QVERIFY(TestWait::until([&] { return !s->printing(); }));
        QCOMPARE(countOn(f, kCondicaPdf), 1);
        QVERIFY(f.find<QPushButton>(QStringLiteral("condicaPrintCadre"))->isEnabled());
    }

    // A row with a level uses the sample's own answer for it and ignores the reply and status
    // columns; a row with an empty level scripts that reply. The message is a prefix, since an
    // error text or a path may follow it.
    void registerWarnings_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("Nu s-au găsit date pentru intervalul și nivelul selectat.");
        QTest::newRow("level without staff") << "Preșcolar" << QByteArray() << 200 << true << none;
        // Together with the last row this marks the limit: the four bytes "%PDF" count as no data,
        // while the five bytes "%PDF-" are taken as a document and saved.
        QTest::newRow("four bytes") << "" << QByteArray("%PDF") << 200 << true << none;
        QTest::newRow("error page") << "" << QByteArray("<html><body>Eroare</body></html>") << 200 << true << none;
        QTest::newRow("server error") << "" << QByteArray("boom") << 500 << true << "Eroare generare: ";
        // Five bytes are well under one kilobyte, so the size is shown as 0 KB. The document
        // itself is accepted; it is the opener that fails.
        QTest::newRow("not opened") << "" << QByteArray("%PDF-") << 200 << false << "PDF generat (0 KB). Deschideți manual: ";
    }
    void registerWarnings()
    {
        QFETCH(QString, nivel);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        GuiFixture f;
        CondicaScreen *s = openCondica(f);
        QVERIFY(s);
        // Replaces the entry made by init(). An exit code other than 0 counts as not opened, even
        // though the process could be started.
        if (!opens)
            runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 3, {}, {}});
        if (!nivel.isEmpty()) {
            auto *box = f.find<QComboBox>(QStringLiteral("condicaNivel"));
            box->setCurrentIndex(box->findText(nivel));
            // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice made
            // by the user. It is emitted by hand so that the screen sees the change as a real
            // choice.
            Q_EMIT box->activated(box->currentIndex());
        } else {
            // Each row is sent as application/pdf, the HTML page too, so the screen has to judge
            // by the content and the status and not by the declared type.
            f.server().on(kCondicaPdf, QString(), fake::Reply::bytes(reply, "application/pdf", status));
        }
        QVERIFY(f.click(QStringLiteral("condicaPrintAuxiliar")));
        QVERIFY(TestWait::until([&] { return countOn(f, kCondicaPdf) == 1 && !s->printing(); }));
        QVERIFY2(s->messageBar()->text().startsWith(message), qPrintable(s->messageBar()->text()));
        const QString path = savedFile(QStringLiteral("condica_auxiliar_2026-2027_bc.pdf"));
        if (!opens)
            QVERIFY(s->messageBar()->text().endsWith(path));
        // In these rows the one usable document is also the one that is not opened, so the file
        // exists exactly when `opens` is false. The other rows must leave nothing in the folder.
        QCOMPARE(QFile::exists(path), !opens);
        // A failed request is an error; no data, or a document the user has to open by hand, is a
        // warning.
        QCOMPARE(s->messageBar()->level(), status == 500 ? MessageBar::Level::Error : MessageBar::Level::Warning);
    }

    // The checks in order, before anything is asked; failed lists say nothing.
    void registerChecks()
    {
        GuiFixture f;
        // Scripted before the screen opens, because the levels are asked for while it opens. The
        // failure leaves the box empty, which is how the missing level is reached below.
        f.server().on(SamplePlatform::secretariat, QStringLiteral("niveluri"), fake::Reply::text("err", 500));
        CondicaScreen *s = openCondica(f);
        QVERIFY(s);
        QCOMPARE(f.find<QComboBox>(QStringLiteral("condicaNivel"))->count(), 0);
        QCOMPARE(s->messageBar()->text(), QString());
        QVERIFY(f.click(QStringLiteral("condicaPrintCadre")));
        // The message can be read straight after the click: the checks run before anything is
        // sent, so there is nothing to wait for.
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Selectați nivelul de învățământ."));
        // The level is still missing at this point. That the message now names the year shows that
        // the year is checked before the level.
        f.ctx().anScolar().clear();
        QVERIFY(f.click(QStringLiteral("condicaPrintCadre")));
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Selectați anul școlar."));
        QCOMPARE(countOn(f, kCondicaPdf), 0);
    }

    // Closed before the document came: nothing written. Closed while it is
    // being opened: the file is there, and nothing is shown on a gone screen.
    void registerClosed()
    {
        {
            GuiFixture f;
            CondicaScreen *s = openCondica(f);
            QVERIFY(s);
            // The document comes once the screen has gone.
            f.server().on(kCondicaPdf, QString(), fake::Reply::bytes("%PDF-1.4 late", "application/pdf").until(s));
            QVERIFY(f.click(QStringLiteral("condicaPrintCadre")));
            // The screen is closed only after the request has reached the server; closed earlier,
            // the test would not cover a reply that arrives late.
            QVERIFY(TestWait::until([&] { return countOn(f, kCondicaPdf) == 1; }));
            // Becomes null when the screen is deleted. From the pop on, `s` must not be used, and
            // `gone` is what tells that the deletion has happened.
            QPointer<CondicaScreen> gone(s);
            f.router().pop();
            QVERIFY(TestWait::until([&] { return !gone; }));
            // A check that no file exists proves nothing while the reply is still on its way, so
            // the replies have to be taken in first.
            QVERIFY(TestWait::repliesTaken(f));
            QVERIFY(!QFile::exists(savedFile(QStringLiteral("condica_cadre_2026-2027_bc.pdf"))));
        }
        {
            // Declared before the fixture and so destroyed after it: the coroutine and its timer
            // outlive the screens that may be waiting on them.
            auto slow = std::make_shared<SlowRunner>();
            ProcessRunner::setInstance(slow);
            GuiFixture f;
            CondicaScreen *s = openCondica(f);
            QVERIFY(s);
            QVERIFY(f.click(QStringLiteral("condicaPrintCadre")));
            // By the time the opener is called the document has been saved, so closing from here
            // on tests the second half of the run.
            QVERIFY(TestWait::until([&] { return !slow->calls.isEmpty(); }));
            QPointer<CondicaScreen> gone(s);
            f.router().pop();
            QVERIFY(TestWait::until([&] { return !gone; }));
            // The opener returns to a screen that has gone.
            slow->release.start(0);
            QVERIFY(TestWait::until([&] { return slow->returned; }));
            // Closing the screen must not take back a document that was already saved, and it
            // keeps the same 0600 mode as in a normal run.
            QCOMPARE(savedProblem(savedFile(QStringLiteral("condica_cadre_2026-2027_bc.pdf"))), QString());
        }
    }

    // --- the locations screen ---

    void locationsLoad()
    {
        GuiFixture f;
        CondicaLocatiiScreen *s = openLocatii(f);
        QVERIFY(s);
        // Each load of this screen asks "whoami" once, so the count serves as a load counter. The
        // later tests use it to tell a reload (2, 3, 4) from a save that leaves the list alone
        // (still 1).
        QCOMPARE(f.server().count(QStringLiteral("whoami")), 1);
        QCOMPARE(f.text(QStringLiteral("locatiiTitlu")), QStringLiteral("Locații GPS condică"));
        QCOMPARE(f.text(QStringLiteral("locatiiUnitate")),
                 QStringLiteral("Unitatea: Liceul Teoretic „Vasile Alecsandri” Bacău (cod 101)"));
        // The sample keeps the switch as the text "1": it reads as on.
        QVERIFY(f.find<QCheckBox>(QStringLiteral("locatiiGps"))->isChecked());
        QCOMPARE(f.text(QStringLiteral("locatiiGpsSubtitlu")),
                 QStringLiteral("Profesorul trebuie să fie la școală (în rază) ca să poată semna."));
        QCOMPARE(f.text(QStringLiteral("locatiiNumar")), QStringLiteral("Locații (2)"));
        QCOMPARE(cardTexts(s, QStringLiteral("cardCoordonate")),
                 QStringList({"Lat: 46.567000,  Lng: 26.914500", "Lat: 46.568200,  Lng: 26.912100"}));
        // The second location has no radius of its own and shows the default one;
        // locationsSettings() makes this visible by changing the default.
        QCOMPARE(cardTexts(s, QStringLiteral("cardRaza")), QStringList({"Rază: 300 m", "Rază: 300 m   •  INACTIVĂ"}));
        QCOMPARE(cardTexts(s, QStringLiteral("cardAdresa")), QStringList({"Str. Vasile Alecsandri nr. 37, Bacău"}));
        f.shot(QStringLiteral("locatii_cards"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("locatii_cards_800"));
    }

    void locationsSettings()
    {
        GuiFixture f;
        CondicaLocatiiScreen *s = openLocatii(f);
        QVERIFY(s);
        // A typed radius shows on the cards without one at the next redraw.
        QVERIFY(f.type(QStringLiteral("locatiiRaza"), QStringLiteral("450")));
        f.click(f.find<QCheckBox>(QStringLiteral("locatiiGps")));
        QVERIFY(!f.find<QCheckBox>(QStringLiteral("locatiiGps"))->isChecked());
        QCoreApplication::processEvents();
        // The first card keeps its own 300 m, while the second follows the typed 450 although
        // nothing has been saved yet. The click on the switch is what caused the redraw.
        QCOMPARE(cardTexts(s, QStringLiteral("cardRaza")), QStringList({"Rază: 300 m", "Rază: 450 m   •  INACTIVĂ"}));
        QCOMPARE(f.text(QStringLiteral("locatiiGpsSubtitlu")),
                 QStringLiteral("Profesorii pot semna de oriunde (NU se verifică locația)."));
        QVERIFY(f.click(QStringLiteral("locatiiSalveazaSetari")));
        QVERIFY(f.waitForRequest(QStringLiteral("setari_salveaza")));
        const fake::Request *r = f.server().last(QStringLiteral("setari_salveaza"));
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->bodyKeys(), QStringList({"gps_obligatoriu", "raza_default"}));
        // The switch goes out as the number 0 or 1, not as a boolean or a text, although the
        // sample's own reply holds it as text.
        QCOMPARE(r->bodyValue("gps_obligatoriu")->as_int64(), 0);
        QCOMPARE(r->bodyValue("raza_default")->as_int64(), 450);
        QVERIFY(TestWait::until([&] { return s->messageBar()->text() == QStringLiteral("Setări salvate."); }));
        QCOMPARE(f.server().count(QStringLiteral("whoami")), 1); // not reloaded
        // Emptied, the field counts as the radius it was built with; 0 is a radius.
        QVERIFY(f.type(QStringLiteral("locatiiRaza"), QString()));
        QVERIFY(f.click(QStringLiteral("locatiiSalveazaSetari")));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("setari_salveaza")) == 2; }));
        // The radius was 300 when the field was built and 450 was saved since. An emptied field
        // falls back to 300, so a save does not move the fallback.
        QCOMPARE(f.server().last(QStringLiteral("setari_salveaza"))->bodyValue("raza_default")->as_int64(), 300);
        QVERIFY(f.type(QStringLiteral("locatiiRaza"), QStringLiteral("0")));
        QVERIFY(f.click(QStringLiteral("locatiiSalveazaSetari")));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("setari_salveaza")) == 3; }));
        // Zero must not be mistaken for an empty field: the fallback of 300 applies to missing
        // text and not to the value 0.
        QCOMPARE(f.server().last(QStringLiteral("setari_salveaza"))->bodyValue("raza_default")->as_int64(), 0);
        // A refusal shows the server's words without the prefix.
        f.server().on(kAdmin, QStringLiteral("setari_salveaza"), fake::Reply::refused(QStringLiteral("Exception: Rază prea mare.")));
        QVERIFY(f.click(QStringLiteral("locatiiSalveazaSetari")));
        // The bar may still hold the success text of the earlier saves, so the wait is for its
        // level to change and the text is read after that.
        QVERIFY(TestWait::until([&] { return s->messageBar()->level() == MessageBar::Level::Error; }));
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Rază prea mare."));
        // After the save the sample stores a number; a reload shows it off.
        f.server().clearScript();
        // Called directly, since a save does not reload the screen. The refusal was scripted and
        // did not reach the sample's data, so what comes back is the last accepted save: switch
        // off, radius 0.
        s->_incarca();
        QVERIFY(TestWait::until([&] { return !s->loading(); }));
        QVERIFY(!s->gps());
        // QCOMPARE needs both sides to have the same type, hence the cast of the zero.
        QCOMPARE(s->razaDefault(), qint64(0));
    }

    void locationAddEditDelete()
    {
        GuiFixture f;
        CondicaLocatiiScreen *s = openLocatii(f);
        QVERIFY(s);
        QVERIFY(f.click(QStringLiteral("locatiiAdauga")));
        // The form deletes itself once it closed.
        QPointer<LocatieFormDialog> d = form(f);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Adaugă locație"));
        QCOMPARE(f.text(QStringLiteral("locatieDenumire")), QStringLiteral("Corp principal"));
        QCOMPARE(f.text(QStringLiteral("locatieRaza")), QStringLiteral("300"));
        QVERIFY(f.find<QCheckBox>(QStringLiteral("locatieActiva"))->isChecked());
        // The pair is picked out of the address after the "@": 46.5701 and 26.9202. The "17z" that
        // follows is ignored, and the status line pads both numbers to six decimals.
        QVERIFY(f.type(QStringLiteral("locatieCoordonate"),
                       QStringLiteral("https://www.google.com/maps/place/Scoala/@46.5701,26.9202,17z/data=!3m1")));
        QCOMPARE(d->statusText(), QStringLiteral("Recunoscut:  Lat 46.570100 · Lng 26.920200"));
        f.shot(QStringLiteral("locatie_form_recunoscut"), d);
        QVERIFY(f.type(QStringLiteral("locatieDenumire"), QStringLiteral("  Corp B  ")));
        // An address of blanks counts as none, so the key "adresa" is missing from the body below,
        // just as "id" is for a new location. The name typed with outer blanks is sent trimmed.
        QVERIFY(f.type(QStringLiteral("locatieAdresa"), QStringLiteral("   ")));
        QVERIFY(f.click(QStringLiteral("locatieSalveaza")));
        QVERIFY(f.waitForRequest(QStringLiteral("locatii_salveaza")));
        const fake::Request *r = f.server().last(QStringLiteral("locatii_salveaza"));
        QCOMPARE(r->bodyKeys(), QStringList({"denumire", "gps_lat", "gps_lng", "coordonate", "raza_metri", "activ"}));
        QCOMPARE(r->bodyText("denumire"), QStringLiteral("Corp B"));
        QCOMPARE(r->bodyValue("gps_lat")->as_double(), 46.5701);
        QCOMPARE(r->bodyValue("raza_metri")->as_int64(), 300);
        QCOMPARE(r->bodyValue("activ")->as_int64(), 1);
        // Either state will do: the dialog may be hidden and waiting for its deletion, or already
        // deleted, in which case the QPointer is null.
        QVERIFY(TestWait::until([&] { return !d || !GuiFixture::isShown(d); }));
        // The second "whoami" is the reload after the save. Waiting for loading() alone could pass
        // before that reload has begun.
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("whoami")) == 2 && !s->loading(); }));
        QCoreApplication::processEvents();
        QCOMPARE(f.text(QStringLiteral("locatiiNumar")), QStringLiteral("Locații (3)"));

        // Editing: the stored pair as six decimals, the id first.
        QToolButton *edit = s->findChildren<QToolButton *>(QStringLiteral("locatieEditeaza")).value(0);
        QVERIFY(edit);
        f.click(edit);
        d = form(f);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Editează locația"));
        QCOMPARE(f.text(QStringLiteral("locatieCoordonate")), QStringLiteral("46.567000, 26.914500"));
        QCOMPARE(d->statusText(), QStringLiteral("Recunoscut:  Lat 46.567000 · Lng 26.914500"));
        QVERIFY(f.type(QStringLiteral("locatieDenumire"), QStringLiteral("Corp principal nou")));
        QVERIFY(f.click(QStringLiteral("locatieSalveaza")));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("locatii_salveaza")) == 2; }));
        r = f.server().last(QStringLiteral("locatii_salveaza"));
        QCOMPARE(r->bodyKeys().first(), QStringLiteral("id"));
        QCOMPARE(r->bodyValue("id")->as_int64(), 1);
        // The address was not touched in the form, yet it has to be sent along; the edit carries
        // the whole location and not just the changed name.
        QVERIFY(r->bodyKeys().contains(QStringLiteral("adresa")));
        QCOMPARE(r->bodyText("coordonate"), QStringLiteral("46.567000, 26.914500"));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("whoami")) == 3 && !s->loading(); }));
        QCoreApplication::processEvents();
        QCOMPARE(cardTexts(s, QStringLiteral("cardTitlu")).value(0), QStringLiteral("Corp principal nou"));

        // Deleting, after the question.
        Dialogs::setNextConfirm(true);
        f.click(s->findChildren<QToolButton *>(QStringLiteral("locatieSterge")).value(1));
        QVERIFY(f.waitForRequest(QStringLiteral("locatii_sterge")));
        r = f.server().last(QStringLiteral("locatii_sterge"));
        QCOMPARE(r->bodyKeys(), QStringList({"id"}));
        // The id must travel as an integer. The kind is checked first, so a text id fails here
        // with a clear line before it is read.
        QVERIFY(r->bodyValue("id")->is_int64());
        QCOMPARE(r->bodyValue("id")->as_int64(), 2);
        QVERIFY(TestWait::until([&] { return s->messageBar()->text() == QStringLiteral("Locație ștearsă."); }));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("whoami")) == 4 && !s->loading(); }));
        QCoreApplication::processEvents();
        QCOMPARE(f.text(QStringLiteral("locatiiNumar")), QStringLiteral("Locații (2)"));
        // "No" sends nothing; a refusal is shown red.
        Dialogs::setNextConfirm(false);
        f.click(s->findChildren<QToolButton *>(QStringLiteral("locatieSterge")).value(0));
        // The 1 is the accepted delete above; the refused question has added nothing.
        QCOMPARE(f.server().count(QStringLiteral("locatii_sterge")), 1);
        // The reply says no but gives no message, so the screen falls back to its own text,
        // checked below.
        f.server().on(kAdmin, QStringLiteral("locatii_sterge"), fake::Reply::json(R"({"success":false})"));
        Dialogs::setNextConfirm(true);
        f.click(s->findChildren<QToolButton *>(QStringLiteral("locatieSterge")).value(0));
        QVERIFY(TestWait::until([&] { return s->messageBar()->level() == MessageBar::Level::Error; }));
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Eroare la ștergerea locației."));
    }

    void locationFormMessages()
    {
        GuiFixture f;
        CondicaLocatiiScreen *s = openLocatii(f);
        QVERIFY(s);
        QVERIFY(f.click(QStringLiteral("locatiiAdauga")));
        // A plain pointer is enough here, unlike in locationAddEditDelete(): neither the invalid
        // input nor the refused save closes the dialog, and it is not used after the final cancel.
        LocatieFormDialog *d = form(f);
        QVERIFY(d);
        // Saving without a pair sends nothing.
        QVERIFY(f.click(QStringLiteral("locatieSalveaza")));
        QCOMPARE(d->statusText(), QStringLiteral("Introduceți coordonate valide din Google Maps."));
        // Whole numbers are not taken as coordinates: "46, 26" has no decimal part and is reported
        // as not found.
        QVERIFY(f.type(QStringLiteral("locatieCoordonate"), QStringLiteral("46, 26")));
        QCOMPARE(d->statusText(), QStringLiteral("Nu am găsit coordonate. Lipiți „46.5670, 26.9145\"."));
        f.shot(QStringLiteral("locatie_form_mesaj"), d);
        // This one is recognised as a pair but refused as a position, so it gets a different
        // message from the text above.
        QVERIFY(f.type(QStringLiteral("locatieCoordonate"), QStringLiteral("0.0, 0.0")));
        QCOMPARE(d->statusText(), QStringLiteral("Coordonate în afara intervalului valid."));
        QVERIFY(f.type(QStringLiteral("locatieCoordonate"), QString()));
        // An emptied field goes back to no message at all; the hint for missing coordinates
        // appears on saving.
        QCOMPARE(d->statusText(), QString());
        QCOMPARE(f.server().count(QStringLiteral("locatii_salveaza")), 0);
        // A refused save keeps the dialog with what was typed.
        auto held = std::make_unique<QObject>(); // the refusal, while the saving state is looked at
        f.server().on(kAdmin, QStringLiteral("locatii_salveaza"),
                      fake::Reply::refused(QStringLiteral("Exception: Locație duplicat.")).until(held.get()));
        QVERIFY(f.type(QStringLiteral("locatieCoordonate"), QStringLiteral("46.5670, 26.9145")));
        // With the radius emptied the form sends 300, the value it opened with, as the check after
        // the refusal shows.
        QVERIFY(f.type(QStringLiteral("locatieRaza"), QStringLiteral("")));
        QVERIFY(f.click(QStringLiteral("locatieSalveaza")));
        QVERIFY(TestWait::until([&] { return d->saving(); }));
        QCOMPARE(f.find<QPushButton>(QStringLiteral("locatieSalveaza"))->text(), QStringLiteral("Se salvează..."));
        // Cancel is disabled while the save is under way, so the dialog cannot be left through it
        // before the answer is known.
        QVERIFY(!f.find<QPushButton>(QStringLiteral("locatieAnuleaza"))->isEnabled());
        f.shot(QStringLiteral("locatie_form_saving"), d);
        held.reset();
        QVERIFY(TestWait::until([&] { return !d->saving(); }));
        QCOMPARE(f.server().last(QStringLiteral("locatii_salveaza"))->bodyValue("raza_metri")->as_int64(), 300);
        QCOMPARE(d->messageBar()->text(), QStringLiteral("Locație duplicat."));
        QVERIFY(GuiFixture::isShown(d));
        QCOMPARE(f.text(QStringLiteral("locatieCoordonate")), QStringLiteral("46.5670, 26.9145"));
        // Still the first load: a refused save must not refresh the list behind the dialog.
        QCOMPARE(f.server().count(QStringLiteral("whoami")), 1);
        // Typed and refused: leaving it asks.
        Dialogs::setNextConfirm(true);
        QVERIFY(f.click(QStringLiteral("locatieAnuleaza")));
    }

    // Without the mouse: Tab to the add button, paste, Enter saves.
    void keyboardPass()
    {
        GuiFixture f;
        CondicaLocatiiScreen *s = openLocatii(f);
        QVERIFY(s);
        auto *add = f.find<QPushButton>(QStringLiteral("locatiiAdauga"));
        add->setFocus();
        QTest::keyClick(add, Qt::Key_Space);
        LocatieFormDialog *d = form(f);
        QVERIFY(d);
        // The paste goes to whichever widget has the focus, so the test waits until the form has
        // moved it to the coordinates field.
        QVERIFY(TestWait::until([&] {
            return QApplication::focusWidget() == f.find<QLineEdit>(QStringLiteral("locatieCoordonate"));
        }));
        QApplication::clipboard()->setText(QStringLiteral("46.5581, 26.8902"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d->statusText(), QStringLiteral("Recunoscut:  Lat 46.558100 · Lng 26.890200"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.waitForRequest(QStringLiteral("locatii_salveaza")));
        // The text is sent as it was pasted, with four decimals; the padding to six belongs to the
        // status line.
        QCOMPARE(f.server().last(QStringLiteral("locatii_salveaza"))->bodyText("coordonate"), QStringLiteral("46.5581, 26.8902"));
        QVERIFY(TestWait::until([&] { return f.server().count(QStringLiteral("whoami")) == 2 && !s->loading(); }));
    }

    void locationsFailures_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("unit fails") << "whoami" << QByteArray("x") << 500 << "";
        QTest::newRow("list not a list") << "locatii_lista" << QByteArray(R"({"data":{"locatii":"x"}})") << 200 << "";
        // A radius given as the text "300" is refused, although the switch is accepted as the text
        // "1". An empty error column in the rows above means that only the general checks apply.
        QTest::newRow("radius as text") << "setari_get" << QByteArray(R"({"data":{"raza_default":"300"}})") << 200
                                        << "Răspuns neașteptat de la server (raza_default).";
    }
    void locationsFailures()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        GuiFixture f;
        f.server().on(kAdmin, action, fake::Reply::json(body.constData(), status));
        CondicaLocatiiScreen *s = openLocatii(f);
        QVERIFY(s);
        // A single failing request out of the three turns the whole screen into an error view; it
        // does not show the parts that did arrive.
        QVERIFY(s->statusView()->isError());
        QVERIFY(!s->statusView()->errorText().isEmpty());
        QVERIFY(!s->statusView()->errorText().contains(QStringLiteral("Exception: ")));
        if (!error.isEmpty())
            QCOMPARE(s->statusView()->errorText(), error);
        if (QTest::currentDataTag() == QLatin1String("unit fails")) {
            f.shot(QStringLiteral("locatii_error"));
            // Without this the scripted failure would answer the retry as well. After it the
            // sample replies again and the same screen has to recover.
            f.server().clearScript();
            QVERIFY(f.click(QStringLiteral("retryButton")));
            QVERIFY(TestWait::until([&] { return !s->loading() && !s->statusView()->isError(); }));
        }
    }

    void locationsEmptyAndEmbedded()
    {
        GuiFixture f;
        // A reply without "data" counts as an empty list and not as an error, unlike a "locatii"
        // of the wrong type in locationsFailures_data().
        f.server().on(kAdmin, QStringLiteral("locatii_lista"), fake::Reply::json(R"({"success":true})"));
        auto held = std::make_unique<QObject>(); // the settings, while the loading state is looked at
        f.server().on(kAdmin, QStringLiteral("setari_get"),
                      fake::Reply::json(R"({"data":{"gps_obligatoriu":0,"raza_default":150}})").until(held.get()));
        QVERIFY(signedIn(f));
        // The page is built without being pushed on the router, so openLocatii() cannot find it;
        // the test shows it, waits for it and deletes it by itself.
        QWidget *page = Router::makePage(f.ctx(), PageSlots::condicaLocatii);
        auto *embedded = qobject_cast<CondicaLocatiiScreen *>(page);
        QVERIFY(embedded);
        page->resize(1000, 560);
        page->show();
        QVERIFY(embedded->statusView()->isLoading());
        f.shot(QStringLiteral("locatii_embedded_loading"), page);
        held.reset();
        QVERIFY(TestWait::until([&] { return !embedded->loading(); }));
        QCoreApplication::processEvents();
        // The embedded form has a longer title than the pushed screen checked in locationsLoad().
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("locatiiTitlu"))->text(), QStringLiteral("Locații GPS condică electronică"));
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("locatiiNumar"))->text(), QStringLiteral("Locații (0)"));
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("locatiiGolText")));
        QVERIFY(!page->findChild<QCheckBox *>(QStringLiteral("locatiiGps"))->isChecked());
        f.shot(QStringLiteral("locatii_embedded_empty"), page);
        // The header's button opens the same form.
        f.click(page->findChild<QPushButton *>(QStringLiteral("locatiiAdauga")));
        LocatieFormDialog *d = form(f);
        QVERIFY(d);
        // A new location starts with the radius from the settings, here the 150 scripted above and
        // not the usual 300.
        QCOMPARE(f.text(QStringLiteral("locatieRaza")), QStringLiteral("150"));
        d->reject();
        // The settings card is there and saves with no location.
        f.click(page->findChild<QPushButton *>(QStringLiteral("locatiiSalveazaSetari")));
        QVERIFY(f.waitForRequest(QStringLiteral("setari_salveaza")));
        // The page has no parent to delete it, and it was given the fixture's context, so it has
        // to go before the fixture does.
        delete page;
    }

    // --- the staffing documents ---

    void staffing_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("eticheta");
        QTest::addColumn<QString>("file");
        QTest::newRow("sheet") << "incadrare_fisa"
                               << "FIȘĂ DE ÎNCADRARE"
                               << "Fișă de Încadrare"
                               << "incadrare_fisa_2026-2027_bc.pdf";
        QTest::newRow("project") << "incadrare_proiect"
                                 << "PROIECT DE ÎNCADRARE"
                                 << "Proiect de Încadrare"
                                 << "incadrare_proiect_2026-2027_bc.pdf";
        QTest::newRow("vacancies") << "incadrare_vacante"
                                   << "POSTURI VACANTE / REZERVATE"
                                   << "Posturi Vacante / Rezervate"
                                   << "incadrare_vacante_2026-2027_bc.pdf";
        // An empty kind opens the screen with no extras. The request then says "incadrare", and
        // the empty file column stands for "incadrare_2026-2027_bc.pdf"; staffing() fills in both.
        QTest::newRow("no kind") << ""
                                 << "ÎNCADRARE"
                                 << "Încadrare"
                                 << "";
    }
    void staffing()
    {
        QFETCH(QString, tip);
        QFETCH(QString, file);
        GuiFixture f;
        auto held = std::make_unique<QObject>(); // the document, while the generating state is looked at
        f.server().on(kIncadrare, QString(), fake::Reply::bytes("%PDF-1.4 staff", "application/pdf").until(held.get()));
        IncadrareScreen *s = openIncadrare(
            f, tip.isEmpty() ? std::nullopt : std::optional<QVariantMap>(QVariantMap{{QStringLiteral("tip"), tip}}));
        QVERIFY(s);
        // QTEST compares with the data column of that name, which is why "titlu" and "eticheta"
        // are not fetched above.
        QTEST(f.findType<VelatroAppBar>()->title(), "titlu");
        QTEST(f.text(QStringLiteral("incadrareTitlu")), "eticheta");
        QCOMPARE(f.text(QStringLiteral("incadrareUtilizator")), QStringLiteral("Popescu Maria"));
        QCOMPARE(f.text(QStringLiteral("incadrareAn")), QStringLiteral("2026/2027"));
        QCOMPARE(f.text(QStringLiteral("incadrareJudet")), QStringLiteral("Bacău (BC)"));
        // The open button does not exist until a document has been made; it is not merely
        // disabled.
        QVERIFY(!f.find<QPushButton>(QStringLiteral("incadrareDeschide")));
        QVERIFY(f.click(QStringLiteral("incadrareGenereaza")));
        QVERIFY(TestWait::until([&] { return s->generating(); }));
        QVERIFY(f.find(QStringLiteral("incadrareStrat")));
        if (QTest::currentDataTag() == QLatin1String("sheet")) {
            f.shot(QStringLiteral("incadrare_layer"));
            f.window().resize(800, 600);
            f.shot(QStringLiteral("incadrare_layer_800"));
        }
        held.reset();
        QVERIFY(TestWait::until([&] { return !s->generating(); }));
        const fake::Request *r = lastOn(f, kIncadrare);
        QCOMPARE(r->queryKeys(), QStringList({"id_an_scolar", "id_unitate", "judet", "tip", "output"}));
        QCOMPARE(r->queryValue(QStringLiteral("tip")), tip.isEmpty() ? QStringLiteral("incadrare") : tip);
        QCOMPARE(r->queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        const QString path = savedFile(file.isEmpty() ? QStringLiteral("incadrare_2026-2027_bc.pdf") : file);
        QCOMPARE(savedProblem(path), QString());
        QCOMPARE(s->lastPdf(), std::optional<QString>(path));
        QVERIFY(f.find<QPushButton>(QStringLiteral("incadrareDeschide")));
        QVERIFY(!f.find(QStringLiteral("incadrareStrat")));
        f.shot(QStringLiteral("incadrare_done"));
        // The run has already opened the document once by itself, so the check is for one call
        // more than now and not for a fixed number.
        const int opens = int(runner->calls.size());
        QVERIFY(f.click(QStringLiteral("incadrareDeschide")));
        QVERIFY(TestWait::until([&] { return int(runner->calls.size()) == opens + 1; }));
    }

    // The sample's real PDFs, and the replies that are no PDF.
    void staffingReplies_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("script");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("file");
        QTest::newRow("sample document") << "incadrare_proiect" << false << QByteArray() << ""
                                         << "incadrare_proiect_2026-2027_bc.pdf";
        // The kind is sent as it is, but its slash and blank become underscores in the file name,
        // since a slash would point into another folder. The sample refuses this kind, so the test
        // checks that no such file appears.
        QTest::newRow("kind with slash and blank")
            << "fisa/nou tip" << false << QByteArray() << "Eroare generare PDF: Tip de document necunoscut."
            << "fisa_nou_tip_2026-2027_bc.pdf";
        QTest::newRow("empty") << "incadrare_fisa" << true << QByteArray() << "Serverul a returnat un PDF gol."
                               << "incadrare_fisa_2026-2027_bc.pdf";
        // A page of markup is replaced by a general message, so tags and script names do not reach
        // the user. Plain text, as in the four-byte row below, is shown as it came.
        QTest::newRow("html") << "incadrare_fisa" << true << QByteArray("<html><b>Warning</b>: x.php line 3</html>")
                              << "Eroare generare PDF: răspuns neașteptat de la server."
                              << "incadrare_fisa_2026-2027_bc.pdf";
        QTest::newRow("envelope") << "incadrare_fisa" << true << QByteArray(R"({"success":false,"message":"Nu există date."})")
                                  << "Eroare generare PDF: Nu există date."
                                  << "incadrare_fisa_2026-2027_bc.pdf";
        QTest::newRow("four bytes") << "incadrare_fisa" << true << QByteArray("%PDF") << "Eroare generare PDF: %PDF"
                                    << "incadrare_fisa_2026-2027_bc.pdf";
    }
    void staffingReplies()
    {
        QFETCH(QString, tip);
        QFETCH(bool, script);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(QString, file);
        GuiFixture f;
        // Scripted replies go out as text/html, and the rows without a script get the sample's own
        // answer, including its refusal of an unknown kind.
        if (script)
            f.server().on(kIncadrare, QString(), fake::Reply::bytes(reply, "text/html"));
        IncadrareScreen *s = openIncadrare(f, QVariantMap{{QStringLiteral("tip"), tip}});
        QVERIFY(s);
        QVERIFY(f.click(QStringLiteral("incadrareGenereaza")));
        QVERIFY(TestWait::until([&] { return countOn(f, kIncadrare) == 1 && !s->generating(); }));
        QCOMPARE(lastOn(f, kIncadrare)->queryValue(QStringLiteral("tip")), tip);
        QCOMPARE(s->messageBar()->text(), message);
        const QString path = savedFile(file);
        // An empty message stands for success, so the file exists in exactly those rows; any
        // reported error must leave no file behind.
        QCOMPARE(QFile::exists(path), message.isEmpty());
        if (message.isEmpty())
            QVERIFY(PdfReader(readAll(path)).all().contains(QStringLiteral("Proiect de încadrare")));
        else
            QCOMPARE(s->messageBar()->level(), MessageBar::Level::Error);
    }

    void staffingChecks()
    {
        GuiFixture f;
        IncadrareScreen *s = openIncadrare(f, std::nullopt);
        QVERIFY(s);
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 2, {}, {}});
        QVERIFY(f.click(QStringLiteral("incadrareGenereaza")));
        QVERIFY(TestWait::until([&] { return countOn(f, kIncadrare) == 1 && !s->generating(); }));
        QVERIFY2(s->messageBar()->text().startsWith(QStringLiteral("PDF generat (")), qPrintable(s->messageBar()->text()));
        // The document was saved although it could not be opened: lastPdf() is set, its path ends
        // the message, and the open button is offered for another try.
        QVERIFY(s->messageBar()->text().endsWith(QStringLiteral(" KB). Deschideți manual: ") + *s->lastPdf()));
        QVERIFY(f.find<QPushButton>(QStringLiteral("incadrareDeschide")));
        // A year taken away after the screen opened is picked up.
        f.ctx().anScolar().clear();
        // The label follows the change while the screen stays open, with no need to open it again.
        QCOMPARE(f.text(QStringLiteral("incadrareAn")), QStringLiteral("— neselectat —"));
        QVERIFY(f.click(QStringLiteral("incadrareGenereaza")));
        QCOMPARE(s->messageBar()->text(), QStringLiteral("Selectați anul școlar din meniu."));
        // Still the one request from before the year was cleared; the check stops the second run
        // before anything is sent.
        QCOMPARE(countOn(f, kIncadrare), 1);
    }
};

// Makes a full QApplication, since the widgets module is included. The generated .moc has to be
// included after the class, because a Q_OBJECT class in a .cpp file has no header through which
// its meta-object code would be built.
QTEST_MAIN(TestCondicaScreens)
#include "test_condica_screens.moc"
