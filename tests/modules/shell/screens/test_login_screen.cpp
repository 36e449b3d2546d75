// The sign-in screen against the test double: what it sends, what it stores,
// what the user sees on refusals, the remembered fields and where each
// account kind and mode lands.
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/shell/screens/login_screen.h"
#include "platform/credential_store.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "event_wait.h"
#include "settle_wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <memory>

namespace {
// Path the login replies are registered under, and the path the recorded sign-in request must
// carry.
const QString kSec = SamplePlatform::secretariat;

// The answer is just whether find returns a widget for that name, so the fixture's lookup decides
// what counts as hidden.
bool shown(GuiFixture &f, const QString &name) { return f.find(name) != nullptr; }

// Opens the sign-in screen and waits for the restore of remembered fields.
bool openLogin(GuiFixture &f)
{
    // A failed start returns at once, so the caller's QVERIFY reports it without sitting through
    // the wait below.
    if (!f.start())
        return false;
    // The screen is looked up again on each poll because it may not exist on the first ones; a
    // null result counts as not ready. Waiting for restoreFinished matters because a test that
    // typed or read fields earlier would race with the restore.
    return TestWait::until([&] {
        auto *s = f.find<LoginScreen>(QStringLiteral("loginScreen"));
        return s && s->restoreFinished();
    });
}
} // namespace

// Each test builds its own GuiFixture, opens the form with openLogin and drives the widgets by
// object name. Results are then read from up to four places: the requests recorded by the fake
// server, the session in the context, the credential store and QSettings. A canned reply has to be
// registered before the click that sends the request it answers.
class TestLoginScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Qt Test runs init before every test function and before every data row, so fields remembered
    // by one row cannot be restored into the form of the next.
    void init() { TestEnv::clearSettings(); }

    void opensEmptyWithDefaults()
    {
        GuiFixture f;
        QVERIFY(openLogin(f));
        QVERIFY(f.find<QRadioButton>(QStringLiteral("tipVelatro3"))->isChecked());
        QVERIFY(f.find<QRadioButton>(QStringLiteral("modSecretar"))->isChecked());
        // Nothing is saved at this point, so this is the county the form falls back to; the
        // unknown-county row further down expects the same one.
        QCOMPARE(f.find<QComboBox>(QStringLiteral("judetCombo"))->currentText(), QStringLiteral("BC - Bacău"));
        QCOMPARE(f.find<QComboBox>(QStringLiteral("judetCombo"))->count(), 42);
        QCOMPARE(f.text(QStringLiteral("userField")), QString());
        QCOMPARE(f.text(QStringLiteral("passwordField")), QString());
        QCOMPARE(f.text(QStringLiteral("userLabel")), QStringLiteral("Utilizator"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("userField"))->placeholderText(), QStringLiteral("Utilizator secretariat"));
        QVERIFY(!f.find<QCheckBox>(QStringLiteral("rememberCheck"))->isChecked());
        // The tests below get deleteCheck after a user name was restored and persistNotice from a
        // fixture built with false. Neither condition holds here, so both must be absent.
        QVERIFY(!shown(f, QStringLiteral("deleteCheck")));
        QVERIFY(!shown(f, QStringLiteral("loginErrorBox")));
        QVERIFY(!shown(f, QStringLiteral("persistNotice")));
        QVERIFY(f.text(QStringLiteral("loginFooter")).startsWith(QStringLiteral("VELATRO III v")));
        f.shot(QStringLiteral("login"));
    }

    // Follows one accepted sign-in through its effects: the request body, the session and the API
    // client's token, then what is kept for the next start, split between QSettings and the
    // credential store.
    void signInSendsAndStores()
    {
        GuiFixture f;
        QVERIFY(openLogin(f));
        f.click(QStringLiteral("modBiblioteca"));
        auto *judet = f.find<QComboBox>(QStringLiteral("judetCombo"));
        // The combo opens on bc, and setting the index it already has would emit no signal. Going
        // to cj first makes the return to bc a real change, so the county in the request has
        // passed through the change handling.
        judet->setCurrentIndex(judet->findData(QStringLiteral("cj")));
        judet->setCurrentIndex(judet->findData(QStringLiteral("bc")));
        // The blanks around the name are deliberate: the body is expected to hold "biblioteca", so
        // the user name is trimmed before it is sent.
        f.type(QStringLiteral("userField"), QStringLiteral("  biblioteca "));
        f.type(QStringLiteral("passwordField"), QStringLiteral("demo1234"));
        f.find<QCheckBox>(QStringLiteral("rememberCheck"))->setChecked(true);
        f.click(QStringLiteral("loginButton"));
        QVERIFY(f.waitForLocation(QStringLiteral("/biblioteca")));

        const fake::Request *r = f.server().last(QStringLiteral("login"));
        QVERIFY(r);
        QCOMPARE(r->path, kSec);
        // List comparison checks both content and order, so an added, dropped or moved field in
        // the body fails here.
        QCOMPARE(r->bodyKeys(), (QStringList{"utilizator", "parola", "judet", "mod"}));
        QCOMPARE(r->bodyText("utilizator"), QStringLiteral("biblioteca"));
        QCOMPARE(r->bodyText("parola"), QStringLiteral("demo1234"));
        QCOMPARE(r->bodyText("judet"), QStringLiteral("bc"));
        QCOMPARE(r->bodyText("mod"), QStringLiteral("biblioteca"));

        const auto &session = f.ctx().auth().session();
        QVERIFY(session);
        QVERIFY(!session->token.isEmpty());
        // One token has to be in three places after sign-in: the session, the API client that
        // sends it and the credential store. The session's copy is the reference for the other
        // two.
        QCOMPARE(f.ctx().api().token().value_or(QString()), session->token);
        QCOMPARE(f.store().values().value(QStringLiteral("token")), session->token);
        QSettings s;
        QCOMPARE(s.value(QStringLiteral("judet_cod")).toString(), QStringLiteral("bc"));
        // This is the kind of the running session, kept under its name; sign-out removes it. The
        // remembered kind below is a separate key and is kept as a number.
        QCOMPARE(s.value(QStringLiteral("user_type")).toString(), QStringLiteral("velatro3"));
        // The user name (a CNP for teachers and students) is kept with the password.
        QVERIFY(!s.contains(QStringLiteral("saved_user")));
        QCOMPARE(f.store().values().value(QStringLiteral("saved_user")), QStringLiteral("biblioteca"));
        QCOMPARE(s.value(QStringLiteral("saved_judet")).toString(), QStringLiteral("bc"));
        // The remembered kind is a number: 0 is tipVelatro3, and the restore rows further down map
        // 1 to tipCadre and 2 to tipElev. Changing this numbering would make settings already
        // saved select another kind.
        QCOMPARE(s.value(QStringLiteral("saved_tip_cont")).toInt(), 0);
        QVERIFY(!s.contains(QStringLiteral("saved_parola")));
        QCOMPARE(f.store().values().value(QStringLiteral("saved_parola")), QStringLiteral("demo1234"));
        // No token or password in any plain setting.
        for (const QString &k : s.allKeys())
            QVERIFY2(!s.value(k).toString().contains(session->token) && s.value(k).toString() != QLatin1String("demo1234"),
                     qPrintable(k));
    }

    // The kind and mode columns hold object names of the buttons to click, and home is the
    // expected router location. An empty mode means that no mode button is clicked.
    void everyKindAndModeLandsHome_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("home");
        QTest::newRow("secretar") << "tipVelatro3"
                                  << "modSecretar"
                                  << "secretar"
                                  << "/meniu";
        QTest::newRow("catalog") << "tipVelatro3"
                                 << "modCatalog"
                                 << "catalog"
                                 << "/administrare-catalog";
        QTest::newRow("biblioteca") << "tipVelatro3"
                                    << "modBiblioteca"
                                    << "biblioteca"
                                    << "/biblioteca";
        QTest::newRow("cantina") << "tipVelatro3"
                                 << "modCantina"
                                 << "cantina"
                                 << "/cantina";
        QTest::newRow("cadre") << "tipCadre"
                               << ""
                               << "1800101040017"
                               << "/cadre";
        QTest::newRow("elev") << "tipElev"
                              << ""
                              << "5090915040039"
                              << "/elev";
    }
    // Runs a whole session for each row: sign in, land on the home of that account, sign out, and
    // check that nothing of the session is left.
    void everyKindAndModeLandsHome()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(QString, user);
        QFETCH(QString, home);
        GuiFixture f;
        QVERIFY(openLogin(f));
        f.click(kind);
        if (!mode.isEmpty())
            f.click(mode);
        f.type(QStringLiteral("userField"), user);
        f.type(QStringLiteral("passwordField"), QStringLiteral("demo1234"));
        // Submits with Return in the password field instead of clicking loginButton, so the
        // keyboard route is covered for every row.
        QTest::keyClick(f.find<QLineEdit>(QStringLiteral("passwordField")), Qt::Key_Return);
        QVERIFY(f.waitForLocation(home));
        // The location is compared again once the interface is idle, because a home that moved
        // elsewhere after its first load would still have satisfied the wait above.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.location(), home);
        // Sign-out from the app bar (or the menu) returns to the sign-in screen.
        // The teacher's home asks first.
        Dialogs::setNextConfirm(true);
        // Which sign-out control exists depends on the home. The || moves on only when a click
        // returned false, so the chain stops at the first control that could be clicked.
        QVERIFY(f.click(QStringLiteral("appBarLogout")) || f.click(QStringLiteral("meniuLogout"))
                || f.click(QStringLiteral("homeLogout")));
        // The dialog is optional: when none turns up within the limit the result is null and the
        // block is skipped. When it does appear, it must be answered or the wait for the sign-in
        // screen would fail.
        if (QWidget *d = f.waitForDialog(QStringLiteral("logoutDialog"), 300))
            GuiFixture::click(d->findChild<QPushButton *>(QStringLiteral("confirmYes")));
        QVERIFY(f.waitForLocation(QStringLiteral("/login")));
        // Sign-out has to undo the sign-in in memory, in the credential store and in the settings
        // alike; a token left in the store would outlive the session.
        QVERIFY(!f.ctx().auth().session());
        QVERIFY(!f.store().contains(QStringLiteral("token")));
        QVERIFY(!QSettings().contains(QStringLiteral("user_type")));
    }

    // The rows fix which text wins. A message in a JSON refusal is shown even with status 500; a
    // refusal without one gives the wrong-credentials text for both 200 and 401. A body that is no
    // JSON reads as a connection problem with 500 but as an invalid answer with 200.
    void refusalShowsTheError_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused without message") << QByteArray(R"({"success":false})") << 200 << "Utilizator sau parolă incorectă!";
        QTest::newRow("refused with message") << QByteArray(R"({"success":false,"message":"Cont blocat."})") << 200 << "Cont blocat.";
        // The success field must be the boolean true. The number 1 counts as a refusal, even
        // though this body carries a token that could have been used.
        QTest::newRow("success as number")
            << QByteArray(R"({"success":1,"data":{"token":"t"}})") << 200 << "Utilizator sau parolă incorectă!";
        QTest::newRow("401 without message") << QByteArray(R"({"success":false})") << 401 << "Utilizator sau parolă incorectă!";
        QTest::newRow("500 with message")
            << QByteArray(R"({"success":false,"message":"Baza de date e oprită."})") << 500 << "Baza de date e oprită.";
        QTest::newRow("500 html") << QByteArray("<html>eroare</html>") << 500 << "Verificați conexiunea la internet.";
        // With success true but data an array or absent there is no token to read, so the answer
        // is reported as invalid rather than as wrong credentials.
        QTest::newRow("data not an object") << QByteArray(R"({"success":true,"data":[1,2]})") << 200 << "Răspuns invalid de la server.";
        QTest::newRow("data missing") << QByteArray(R"({"success":true})") << 200 << "Răspuns invalid de la server.";
        QTest::newRow("not json") << QByteArray("OK") << 200 << "Răspuns invalid de la server.";
        // The tags must reach the user as plain characters. The test also checks that the label's
        // format is Qt::PlainText, since an automatic format would render them as bold.
        QTest::newRow("html message kept as text")
            << QByteArray(R"({"success":false,"message":"<b>Parolă</b> greșită"})") << 200 << "<b>Parolă</b> greșită";
        // A message carrying a PHP error is replaced by a neutral text, so the exception name and
        // file path are not displayed. The row above has <b> tags too and is kept, so tags alone
        // do not trigger the replacement.
        QTest::newRow("php error as message")
            << QByteArray(R"({"success":false,"message":"<b>Fatal error</b>: Uncaught PDOException in /var/www/api.php:12"})")
            << 200 << "Serverul a întâmpinat o eroare. Încercați din nou mai târziu.";
    }
    // Checks both sides of a refused sign-in: the error the user reads, and that no token or
    // remembered field was stored on the way.
    void refusalShowsTheError()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        GuiFixture f;
        QVERIFY(openLogin(f));
        // Opening the form sends no login request, so registering the reply here is early enough;
        // it only has to precede the click.
        f.server().on(kSec, QStringLiteral("login"), fake::Reply::text(body, status, "application/json"));
        f.type(QStringLiteral("userField"), QStringLiteral("secretar"));
        f.type(QStringLiteral("passwordField"), QStringLiteral("x"));
        // Ticked on purpose: without it the later check that saved_user is absent would prove
        // nothing. The fields are remembered after an accepted sign-in, not after an attempt.
        f.find<QCheckBox>(QStringLiteral("rememberCheck"))->setChecked(true);
        f.click(QStringLiteral("loginButton"));
        QVERIFY(TestWait::until([&] { return shown(f, QStringLiteral("loginErrorBox")); }));
        QCOMPARE(f.text(QStringLiteral("loginErrorText")), error);
        QCOMPARE(f.find<QLabel>(QStringLiteral("loginErrorText"))->textFormat(), Qt::PlainText);
        // The button gives way to the dots while a request runs, so having it back, together with
        // isLoading being false, shows that the attempt has ended and another can start.
        QVERIFY(shown(f, QStringLiteral("loginButton")));
        QVERIFY(!f.ctx().auth().state().isLoading);
        QCOMPARE(f.location(), QStringLiteral("/login"));
        QVERIFY(!f.ctx().api().token());
        QVERIFY(!f.store().contains(QStringLiteral("token")));
        QVERIFY(!QSettings().contains(QStringLiteral("saved_user")));
        // One row is enough for the picture. The tag is a plain char pointer, so it is wrapped in
        // a QByteArray to compare the text and not the address.
        if (QByteArray(QTest::currentDataTag()) == "refused with message") {
            auto *area = f.find<QScrollArea>(QStringLiteral("screenScroll"));
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            f.shot(QStringLiteral("login_eroare"));
        }
        // The fields stay; "Renunțare" empties them and hides the box.
        QCOMPARE(f.text(QStringLiteral("userField")), QStringLiteral("secretar"));
        f.click(QStringLiteral("cancelButton"));
        QVERIFY(!shown(f, QStringLiteral("loginErrorBox")));
        QCOMPARE(f.text(QStringLiteral("userField")), QString());
        QCOMPARE(f.text(QStringLiteral("passwordField")), QString());
    }

    // Covers the case where the server gives no answer at all, as opposed to an answer that
    // refuses.
    void refusedConnectionAsksToCheckIt()
    {
        GuiFixture f;
        QVERIFY(openLogin(f));
        // The lambda is called on the spot by the trailing parentheses, so on() receives a
        // finished Reply that differs from the default only in hangUp, not a callback.
        f.server().on(kSec, QStringLiteral("login"), [] {
            fake::Reply r;
            r.hangUp = true;
            return r;
        }());
        f.type(QStringLiteral("userField"), QStringLiteral("secretar"));
        f.type(QStringLiteral("passwordField"), QStringLiteral("demo1234"));
        f.click(QStringLiteral("loginButton"));
        // The box appears only after the network layer has reported the dropped connection, so
        // this wait sets its own limit instead of relying on the helper's default.
        QVERIFY(TestWait::until([&] { return shown(f, QStringLiteral("loginErrorBox")); }, 10000));
        QCOMPARE(f.text(QStringLiteral("loginErrorText")), QStringLiteral("Verificați conexiunea la internet."));
    }

    void loadingShowsDotsUntilTheAnswer()
    {
        GuiFixture f;
        QVERIFY(openLogin(f));
        auto held = std::make_unique<QObject>(); // the refusal, sent once the dots were seen
        // The refusal is tied to the life of held and leaves when that object is destroyed. The
        // loading state therefore lasts as long as the checks need, without depending on a delay.
        f.server().on(kSec, QStringLiteral("login"), fake::Reply::refused(QStringLiteral("Nu.")).until(held.get()));
        f.type(QStringLiteral("userField"), QStringLiteral("secretar"));
        f.type(QStringLiteral("passwordField"), QStringLiteral("x"));
        f.click(QStringLiteral("loginButton"));
        // The dots are looked for only once the server has the request; its answer is still held
        // back then, so the form cannot already be past loading.
        QVERIFY(f.waitForRequest(QStringLiteral("login")));
        QVERIFY(shown(f, QStringLiteral("pulsingDots")));
        QVERIFY(!shown(f, QStringLiteral("loginButton")));
        // Destroying the object releases the refusal. The button must then return and the dots go,
        // even though the sign-in failed.
        held.reset();
        QVERIFY(TestWait::until([&] { return shown(f, QStringLiteral("loginButton")); }));
        QVERIFY(!shown(f, QStringLiteral("pulsingDots")));
    }

    // A user name of blanks counts as empty because it is trimmed. The two error columns are
    // independent, so the first row expects both messages at once instead of just the first one
    // found.
    void validationStopsTheSignIn_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("userError");
        QTest::addColumn<bool>("passwordError");
        QTest::newRow("both empty") << ""
                                    << "" << true << true;
        QTest::newRow("user blanks") << "   "
                                     << "demo1234" << true << false;
        QTest::newRow("password empty") << "secretar"
                                        << "" << false << true;
    }
    void validationStopsTheSignIn()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        GuiFixture f;
        QVERIFY(openLogin(f));
        f.type(QStringLiteral("userField"), user);
        f.type(QStringLiteral("passwordField"), password);
        f.click(QStringLiteral("loginButton"));
        // The pause is needed for the count to mean something: checked straight after the click,
        // zero could just mean that the request had not gone out yet.
        QVERIFY(TestWait::settled(f));
        QCOMPARE(f.server().count(QStringLiteral("login")), 0);
        // QTEST compares with the data column named by its second argument, which is why userError
        // and passwordError have no QFETCH above.
        QTEST(shown(f, QStringLiteral("userError")), "userError");
        QTEST(shown(f, QStringLiteral("passwordError")), "passwordError");
        if (shown(f, QStringLiteral("userError")))
            QCOMPARE(f.text(QStringLiteral("userError")), QStringLiteral("Câmp obligatoriu"));
    }

    // Three blanks are a valid password: they are neither trimmed nor treated as empty, unlike the
    // same text in the user field. Trimming here would lock out accounts whose password has blanks
    // at its ends.
    void passwordOfBlanksIsSentAsTyped()
    {
        GuiFixture f;
        QVERIFY(openLogin(f));
        f.type(QStringLiteral("userField"), QStringLiteral("secretar"));
        f.type(QStringLiteral("passwordField"), QStringLiteral("   "));
        f.click(QStringLiteral("loginButton"));
        // Waiting for the request is enough, since the check concerns what was sent and not how
        // the server answers it.
        const fake::Request *r = f.waitForRequest(QStringLiteral("login"));
        QVERIFY(r);
        QCOMPARE(r->bodyText("parola"), QStringLiteral("   "));
    }

    // Switches from tipVelatro3 to tipCadre and back. The mode box disappears in between, but the
    // chosen modCantina must still be selected on return, and the typed "abc" stays although the
    // field is now labelled CNP.
    void kindChangesLabelsAndKeepsTheMode()
    {
        GuiFixture f;
        QVERIFY(openLogin(f));
        f.click(QStringLiteral("modCantina"));
        f.type(QStringLiteral("userField"), QStringLiteral("abc"));
        f.click(QStringLiteral("tipCadre"));
        QCOMPARE(f.text(QStringLiteral("userLabel")), QStringLiteral("CNP"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("userField"))->placeholderText(), QStringLiteral("CNP (13 cifre)"));
        QVERIFY(!shown(f, QStringLiteral("modBox")));
        QCOMPARE(f.text(QStringLiteral("userField")), QStringLiteral("abc"));
        f.click(QStringLiteral("tipVelatro3"));
        QVERIFY(f.find<QRadioButton>(QStringLiteral("modCantina"))->isChecked());
    }

    // Each row breaks a different saved value. Kind 5 lies outside the known kinds and falls back
    // to tipVelatro3; county "zz" is not in the list and falls back to bc. Without a user name
    // nothing is restored, so the valid "cj" and kind 1 are ignored as well.
    void restoresRememberedFields_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("judet");
        QTest::addColumn<QVariant>("tip");
        QTest::addColumn<QString>("wantUser");
        QTest::addColumn<QString>("wantJudet");
        QTest::addColumn<QString>("wantKind");
        QTest::newRow("teacher") << "1800101040017"
                                 << "cj" << QVariant(1) << "1800101040017"
                                 << "cj"
                                 << "tipCadre";
        QTest::newRow("kind out of range") << "secretar"
                                           << "is" << QVariant(5) << "secretar"
                                           << "is"
                                           << "tipVelatro3";
        QTest::newRow("unknown county") << "secretar"
                                        << "zz" << QVariant(2) << "secretar"
                                        << "bc"
                                        << "tipElev";
        QTest::newRow("no user") << ""
                                 << "cj" << QVariant(1) << ""
                                 << "bc"
                                 << "tipVelatro3";
    }
    void restoresRememberedFields()
    {
        QFETCH(QString, user);
        QFETCH(QString, judet);
        QFETCH(QVariant, tip);
        QFETCH(QString, wantUser);
        QFETCH(QString, wantJudet);
        QFETCH(QString, wantKind);
        {
            // The inner scope destroys this QSettings object, which writes its values out, before
            // the fixture exists and the screen reads them.
            QSettings s;
            s.setValue(QStringLiteral("saved_user"), user);
            s.setValue(QStringLiteral("saved_judet"), judet);
            s.setValue(QStringLiteral("saved_tip_cont"), tip);
        }
        GuiFixture f;
        // Has to finish before the form opens, because the restore reads the password from this
        // store. The blank inside "pa ss" shows that the value comes back unchanged.
        Async::waitFor(f.store().write(QStringLiteral("saved_parola"), QStringLiteral("pa ss")));
        QVERIFY(openLogin(f));
        QCOMPARE(f.text(QStringLiteral("userField")), wantUser);
        QCOMPARE(f.find<QComboBox>(QStringLiteral("judetCombo"))->currentData().toString(), wantJudet);
        QVERIFY(f.find<QRadioButton>(wantKind)->isChecked());
        // Everything else follows from whether a user name came back. In the "no user" row this is
        // false, so the password field stays empty although the store holds "pa ss".
        const bool restored = !wantUser.isEmpty();
        QCOMPARE(f.text(QStringLiteral("passwordField")), restored ? QStringLiteral("pa ss") : QString());
        QCOMPARE(shown(f, QStringLiteral("deleteCheck")), restored);
        QCOMPARE(f.find<QCheckBox>(QStringLiteral("rememberCheck"))->isChecked(), restored);
    }

    // Every control of the form stands inside the window without scrolling,
    // on a laptop screen and at 800 x 600: the tallest form is the
    // secretariat's with its modes, remembered fields and a refusal shown.
    void formFitsWithoutScrolling_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("refused");
        for (const QSize &size : {QSize(1366, 768), QSize(1280, 800), QSize(800, 600)}) {
            // Builds the size part of the row name, so QSize(800, 600) gives "800x600" and the
            // rows of one size can be told apart from the others.
            const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
            QTest::newRow(at + " secretariat") << size << "tipVelatro3" << false << false;
            QTest::newRow(at + " secretariat, remembered, refused") << size << "tipVelatro3" << true << true;
            QTest::newRow(at + " student") << size << "tipElev" << false << false;
        }
    }
    void formFitsWithoutScrolling()
    {
        QFETCH(QSize, size);
        QFETCH(QString, kind);
        QFETCH(bool, remembered);
        QFETCH(bool, refused);
        // The remembered rows need just the user name and kind. A saved user name is what makes
        // deleteCheck appear, and that adds to the form's height.
        if (remembered) {
            QSettings s;
            s.setValue(QStringLiteral("saved_user"), QStringLiteral("secretar"));
            s.setValue(QStringLiteral("saved_tip_cont"), 0);
        }
        GuiFixture f;
        if (refused)
            f.server().on(kSec, QStringLiteral("login"),
                          fake::Reply::refused(QStringLiteral("Utilizator sau parolă greșită. Verificați datele și încercați din nou.")));
        QVERIFY(openLogin(f));
        f.window().resize(size);
        GuiFixture::click(f.find(kind));
        if (refused) {
            f.find<QLineEdit>(QStringLiteral("userField"))->setText(QStringLiteral("secretar"));
            f.find<QLineEdit>(QStringLiteral("passwordField"))->setText(QStringLiteral("x"));
            GuiFixture::click(f.find(QStringLiteral("loginButton")));
            // Both must be back before measuring: the error box adds height, and the button is
            // absent while the request runs, so the form has its final shape only when both are
            // shown.
            QVERIFY(TestWait::until([&] { return shown(f, QStringLiteral("loginErrorBox")); }));
            QVERIFY(TestWait::until([&] { return shown(f, QStringLiteral("loginButton")); }));
        }
        QCOMPARE(shown(f, QStringLiteral("deleteCheck")), remembered);
        // Layout changes from the resize and the new widgets may still be pending; the rectangles
        // are read only after they have been applied.
        QVERIFY(TestWait::settled(f));
        // The row name becomes a file name without commas or blanks: "800x600 secretariat,
        // remembered, refused" gives "login_800x600_secretariat_remembered_refused".
        f.shot(QStringLiteral("login_") + QString::fromLatin1(QTest::currentDataTag()).remove(u',').replace(u' ', u'_'));
        auto *area = f.find<QScrollArea>(QStringLiteral("screenScroll"));
        QVERIFY(area);
        // A scroll range of zero means that the content is no taller than the viewport, so nothing
        // has to be scrolled.
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        // The names common to all forms; those that depend on the kind, the remembered fields or
        // the refusal are appended below, so no row asks for a control its form does not have.
        QStringList names{"tipVelatro3", "tipCadre",     "tipElev",       "judetCombo",  "userField",   "passwordField",
                          "passwordEye", "forgotButton", "rememberCheck", "loginButton", "cancelButton"};
        if (kind == QLatin1String("tipVelatro3"))
            names << "modSecretar"
                  << "modCatalog"
                  << "modBiblioteca"
                  << "modCantina";
        if (remembered)
            names << "deleteCheck";
        if (refused)
            names << "loginErrorText";
        const QRect window = f.window().rect();
        // Mapped to window coordinates, so it can be compared with the control rectangles computed
        // the same way. The viewport test is needed besides the window test, since a control cut
        // off by the scroll area could still lie within the window.
        const QRect viewport(area->viewport()->mapTo(&f.window(), QPoint(0, 0)), area->viewport()->size());
        for (const QString &name : names) {
            QWidget *w = f.find(name);
            QVERIFY2(w && w->isVisible(), qPrintable(name));
            const QRect r(w->mapTo(&f.window(), QPoint(0, 0)), w->size());
            QVERIFY2(window.contains(r) && viewport.contains(r),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        }
    }

    // An older build left the user name (and maybe the password) in the
    // settings file: both move to the credential store and leave the file.
    void plainPasswordMovesToTheCredentialStore_data()
    {
        // In the second row the password is already in the credential store before the form opens,
        // so moving the user name must not erase or overwrite it.
        QTest::addColumn<bool>("plainPassword");
        QTest::newRow("user name and password") << true;
        QTest::newRow("user name only") << false;
    }
    void plainPasswordMovesToTheCredentialStore()
    {
        QFETCH(bool, plainPassword);
        {
            QSettings s;
            s.setValue(QStringLiteral("saved_user"), QStringLiteral("1800101040017"));
            if (plainPassword)
                s.setValue(QStringLiteral("saved_parola"), QStringLiteral("veche"));
        }
        GuiFixture f;
        if (!plainPassword)
            Async::waitFor(f.store().write(QStringLiteral("saved_parola"), QStringLiteral("veche")));
        QVERIFY(openLogin(f));
        // sync() writes pending changes and reloads those made elsewhere, so the two checks below
        // see the current contents of the settings.
        QSettings().sync();
        QVERIFY(!QSettings().contains(QStringLiteral("saved_parola")));
        QVERIFY(!QSettings().contains(QStringLiteral("saved_user")));
        QCOMPARE(f.store().values().value(QStringLiteral("saved_parola")), QStringLiteral("veche"));
        QCOMPARE(f.store().values().value(QStringLiteral("saved_user")), QStringLiteral("1800101040017"));
        QCOMPARE(f.text(QStringLiteral("userField")), QStringLiteral("1800101040017"));
        QCOMPARE(f.text(QStringLiteral("passwordField")), QStringLiteral("veche"));
        // The next opening reads it from the store.
        GuiFixture again;
        // The settings no longer hold the user name at this point, so the field of the second form
        // can be filled only from the store of its own fixture.
        Async::waitFor(again.store().write(QStringLiteral("saved_user"), QStringLiteral("1800101040017")));
        QVERIFY(openLogin(again));
        QCOMPARE(again.text(QStringLiteral("userField")), QStringLiteral("1800101040017"));
    }

    // The two boxes ask for opposite things, so they can both be clear but not both ticked. The
    // second half signs in with the restored credentials and deleteCheck ticked, and expects every
    // remembered value to be gone.
    void checkboxesExcludeEachOtherAndDeleteRemoves()
    {
        {
            QSettings s;
            s.setValue(QStringLiteral("saved_user"), QStringLiteral("secretar"));
            s.setValue(QStringLiteral("saved_judet"), QStringLiteral("bc"));
            s.setValue(QStringLiteral("saved_tip_cont"), 0);
        }
        GuiFixture f;
        Async::waitFor(f.store().write(QStringLiteral("saved_parola"), QStringLiteral("demo1234")));
        QVERIFY(openLogin(f));
        auto *remember = f.find<QCheckBox>(QStringLiteral("rememberCheck"));
        auto *del = f.find<QCheckBox>(QStringLiteral("deleteCheck"));
        QVERIFY(remember->isChecked());
        del->setChecked(true);
        QVERIFY(!remember->isChecked());
        remember->setChecked(true);
        QVERIFY(!del->isChecked());
        // Clearing one box must not tick the other: that would turn "do not remember" into
        // "delete".
        remember->setChecked(false);
        QVERIFY(!del->isChecked());
        del->setChecked(true);
        f.click(QStringLiteral("loginButton"));
        QVERIFY(f.waitForLocation(QStringLiteral("/meniu")));
        QSettings s;
        // The password key is included although it was never written to the settings here, so the
        // removal cannot leave a plain copy behind unnoticed.
        for (const char *k : {"saved_user", "saved_judet", "saved_tip_cont", "saved_parola"})
            QVERIFY2(!s.contains(QLatin1String(k)), k);
        QVERIFY(!f.store().contains(QStringLiteral("saved_parola")));
        QVERIFY(!f.store().contains(QStringLiteral("saved_user")));
    }

    void oldErrorStaysHiddenUntilAnAttempt()
    {
        GuiFixture f;
        // The sign-in fails before any screen is open, which leaves an error in the shared auth
        // state for the form to find when it is built.
        QVERIFY(!Async::waitFor(f.ctx().auth().loginDirect(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("bc"),
                                                           UserType::velatro3, Velatro3Mod::secretar)));
        // Confirms the starting condition: without an error in the state, the hidden box at the
        // end would prove nothing.
        QVERIFY(f.ctx().auth().state().error);
        QVERIFY(openLogin(f));
        QVERIFY(!shown(f, QStringLiteral("loginErrorBox")));
    }

    void noKeychainSaysThePasswordCannotBeRemembered()
    {
        // The false argument gives a fixture in which the password cannot be kept, the case
        // persistNotice is there to announce.
        GuiFixture f(false);
        QVERIFY(openLogin(f));
        QVERIFY(shown(f, QStringLiteral("persistNotice")));
        QVERIFY(f.text(QStringLiteral("persistNotice")).contains(QStringLiteral("nu poate fi memorată")));
        f.type(QStringLiteral("userField"), QStringLiteral("secretar"));
        f.type(QStringLiteral("passwordField"), QStringLiteral("demo1234"));
        f.find<QCheckBox>(QStringLiteral("rememberCheck"))->setChecked(true);
        f.click(QStringLiteral("loginButton"));
        QVERIFY(f.waitForLocation(QStringLiteral("/meniu")));
        // With no store for it, the ticked box must not make the password fall back to the plain
        // settings; the sign-in itself still succeeds.
        QVERIFY(!QSettings().contains(QStringLiteral("saved_parola")));
    }

    void startupRemovesAStaleToken()
    {
        GuiFixture f;
        // Plays a token left over from an earlier run. It is removed before the form opens, and
        // the last check confirms that it was not turned into a session.
        Async::waitFor(f.store().write(QStringLiteral("token"), QStringLiteral("vechi")));
        Async::waitFor(f.ctx().removeStaleToken());
        QVERIFY(!f.store().contains(QStringLiteral("token")));
        QVERIFY(openLogin(f));
        QVERIFY(!f.ctx().auth().session());
    }
};

QTEST_MAIN(TestLoginScreen)
#include "test_login_screen.moc"
