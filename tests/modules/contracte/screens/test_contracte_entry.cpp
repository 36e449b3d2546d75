// "Modul Contracte" against the sample platform: the connecting page, the
// home of each sample subscriber (`secretar`: the school unit; `contracte`:
// a subscriber that is not one), no second bridge while the session holds,
// a new bridge for the next main session, the refused bridge's page with its
// way back and "Reîncearcă", a late answer after the screen closed, and the
// keyboard. VELATRO_SHOTS_DIR saves pictures.
#include "core/async.h"
#include "core/session/app_context.h"
#include "gui_fixture.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/contracte_module_entry.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/file_picker_helper.h"
#include "net_wait.h"
#include "test_env.h"
#include "ui/dialogs.h"
#include "ui/router.h"
#include "wait_macros.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <memory>

using namespace Contracte;

namespace {
// The action that heldBridge() delays and whose count tells a reused contracts session from a new
// one.
const QString kBridge = QStringLiteral("login_from_velatro3");

// The sample platform's answers, the bridge's held back until `gate` goes
// (a bridge asked after that is answered at once).
void heldBridge(GuiFixture &f, QObject *gate)
{
    // The handler in place is kept and called first, so other requests are answered as before and
    // the bridge's own answer is real, only delayed. The gate is held by QPointer: once it is
    // destroyed the pointer reads null, and a later bridge reply is not held.
    fake::Server::Handler inner = f.server().handler();
    f.server().setHandler([inner, held = QPointer<QObject>(gate)](const fake::Request &r) {
        std::optional<fake::Reply> reply = inner(r);
        if (reply && r.action() == kBridge)
            reply->heldBy = held;
        return reply;
    });
}

// A missing label gives an empty text, so a comparison with the expected message fails readably
// instead of crashing.
QString labelText(GuiFixture &f, const QString &name)
{
    auto *l = f.find<QLabel>(name);
    return l ? l->text() : QString();
}

bool homeShown(GuiFixture &f) { return f.find<QWidget>(QStringLiteral("contracteDashboard")) != nullptr; }

// The subscriber named in the dashboard's title bar.
QString abonatShown(GuiFixture &f)
{
    auto *b = f.find<QToolButton>(QStringLiteral("contracteAbonatNume"));
    return b ? b->toolTip() : QString();
}

// Also false when there is no dashboard, so a negative check means something only after
// homeShown() has been waited for.
bool scoalaShown(GuiFixture &f)
{
    auto *d = f.find<DashboardScreen>(QStringLiteral("contracteDashboard"));
    return d && d->eScoala();
}
} // namespace

class TestContracteEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::ensure(); }

    // One fixture goes through first connection, reuse, refusal and change of user, and the number
    // of bridges rises 1, 1, 2, 3. The counts depend on this order, so a step put in between
    // shifts those after it.
    void connectsAndReusesTheSession()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        auto gate = std::make_unique<QObject>();
        heldBridge(f, gate.get());
        f.open(QStringLiteral("/contracte"));
        // The held answer keeps this page up for as long as the checks and pictures need;
        // otherwise it could be gone before it was looked at.
        QVERIFY(TestWait::until([&] { return f.find<QWidget>(QStringLiteral("contracteConnecting")) != nullptr; }));
        QCOMPARE(labelText(f, QStringLiteral("contracteConnectingText")), QStringLiteral("Conectare la serviciul Contracte..."));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("contracte_connecting_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("contracte_connecting_800"));
        const fake::Request *bridge = f.waitForRequest(kBridge);
        QVERIFY(bridge);
        // The body carries the county code alone; who is asking is told by the main session's
        // token in the Authorization header.
        QCOMPARE(bridge->bodyKeys(), QStringList{"judet"});
        QCOMPARE(bridge->bodyText("judet"), QStringLiteral("bc"));
        QCOMPARE(bridge->header("Authorization"), "Bearer " + f.ctx().auth().session()->token.toUtf8());
        // Checked again after the request has arrived: the page must stay until the answer comes,
        // not just until the request is sent.
        QVERIFY(f.find<QWidget>(QStringLiteral("contracteConnecting")));
        // Destroying the gate releases the held answer.
        gate.reset();
        QVERIFY(TestWait::until([&] { return homeShown(f); }));
        QCOMPARE(abonatShown(f), QStringLiteral("Liceul Teoretic „Vasile Alecsandri” Bacău"));
        QVERIFY(scoalaShown(f));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("contracte_dashboard_scoala_1366"));
        auto *admin = f.ctx().find<ContracteAdminService>();
        QVERIFY(admin && admin->token());
        // Copied as text, because the service's token changes later; the last check compares the
        // next user's token with this one.
        const QString contractsToken = *admin->token();

        // The sample back end answers the module's lists for this subscriber.
        const Listing<Contract> contracte = Async::waitFor(ContracteService(*admin).getContracte());
        QCOMPARE(contracte.items.size(), 3);
        QCOMPARE(contracte.items[0].clientDenumire.value_or(QString()), QStringLiteral("Georgescu Mihai"));
        // A second visit opens the home at once, without a request.
        f.open(QStringLiteral("/meniu"));
        // The module is left by opening the menu's route, not by its back arrow, which would end
        // the contracts session and make the next visit bridge again.
        QVERIFY(f.waitForLocation(QStringLiteral("/meniu")));
        f.open(QStringLiteral("/contracte"));
        QVERIFY(TestWait::until([&] { return homeShown(f); }));
        // Outstanding replies are taken in before counting, so that a bridge started late would
        // still be noticed.
        QVERIFY(TestWait::repliesTaken(f));
        QCOMPARE(f.server().count(kBridge), 1);

        // A refusal of the contracts back end (401) does not end the main
        // session: the bridge is asked once more with the main token, and a
        // second refusal ends the contracts session, saying so.
        f.server().on(QStringLiteral("/contracte_admin/api/contracte.php"), QStringLiteral("list"),
                      fake::Reply::json(R"({"success":false,"message":"Token contracte_admin expirat"})", 401));
        // The scripted 401 meets both the first call and the one repeated after the new bridge.
        // That is why a single getContracte() raises the bridge count from 1 to 2 and still ends
        // refused.
        const Listing<Contract> refused = Async::waitFor(ContracteService(*admin).getContracte());
        QVERIFY(refused.refused);
        QCOMPARE(refused.message, Contracte::AdminClient::sessionEnded);
        QCOMPARE(f.server().count(kBridge), 2);
        QVERIFY(!admin->token());
        // Lets events queued by the refusal run first, so the check that the main session is still
        // there is not made too early.
        QCoreApplication::processEvents();
        QVERIFY(TestWait::repliesTaken(f));
        QVERIFY(f.ctx().auth().session().has_value());
        // Removes the scripted 401, so the next user gets the sample platform's ordinary answers
        // again.
        f.server().clearScript();

        // The contracts session ends with the main one; the next user bridges
        // again and works for their own subscriber.
        Async::waitFor(f.ctx().auth().logout());
        // Logging out of the main session must clear the contracts token and subscriber too, or
        // the next user would work for the previous one's subscriber.
        QVERIFY(!admin->token());
        QVERIFY(!admin->abonat());
        QVERIFY(f.signIn(UserType::velatro3, QStringLiteral("contracte")));
        f.open(QStringLiteral("/contracte"));
        QVERIFY(TestWait::until([&] { return f.server().count(kBridge) == 3; }));
        QVERIFY(TestWait::until([&] { return homeShown(f); }));
        QCOMPARE(abonatShown(f), QStringLiteral("Asociația Părinților „Vasile Alecsandri”"));
        QVERIFY(!scoalaShown(f));
        QVERIFY(AuthService(*admin).abonat()->isSuperadmin);
        QVERIFY(*admin->token() != contractsToken);
    }

    void refusedBridgeThenRetry()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        f.platform().state["contracte_refuza_bridge"] = true;
        f.open(QStringLiteral("/contracte"));
        QVERIFY(TestWait::until([&] { return f.find<QWidget>(QStringLiteral("contracteErrorPage")) != nullptr; }));
        QCOMPARE(labelText(f, QStringLiteral("contracteErrorTitle")), QStringLiteral("Nu m-am putut conecta la serviciul Contracte"));
        QCOMPARE(labelText(f, QStringLiteral("contracteErrorText")),
                 QStringLiteral("Serviciul Contracte este indisponibil momentan. Încercați mai târziu."));
        f.window().resize(1366, 768);
        f.shot(QStringLiteral("contracte_error_1366"));
        f.window().resize(800, 600);
        f.shot(QStringLiteral("contracte_error_800"));

        // The keyboard reaches "Reîncearcă" and the back arrow.
        auto *retry = f.find<QPushButton>(QStringLiteral("contracteRetry"));
        auto *back = f.find<QToolButton>(QStringLiteral("appBarBack"));
        QVERIFY(retry && back);
        // The retry button must receive the focus by itself, with no Tab pressed.
        WAIT_VERIFY(retry->hasFocus());
        // Eight Tabs are the limit for reaching the back arrow; the loop stops as soon as it has
        // the focus.
        bool reachedBack = false;
        for (int i = 0; i < 8 && !reachedBack; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reachedBack = back->hasFocus();
        }
        QVERIFY(reachedBack);

        f.platform().state["contracte_refuza_bridge"] = false;
        auto gate = std::make_unique<QObject>();
        // Set before the retry, so that the connecting page can be seen to return before the home
        // replaces it.
        heldBridge(f, gate.get());
        retry->setFocus();
        QTest::keyClick(retry, Qt::Key_Space);
        QVERIFY(TestWait::until([&] { return f.find<QWidget>(QStringLiteral("contracteConnecting")) != nullptr; }));
        gate.reset();
        QVERIFY(TestWait::until([&] { return homeShown(f); }));
        // One refused bridge and one accepted: the retry sends exactly one new request.
        QCOMPARE(f.server().count(kBridge), 2);

        // Back to the menu through the module ends its session.
        QVERIFY(f.click(QStringLiteral("appBarBack")));
        QVERIFY(f.waitForLocation(QStringLiteral("/meniu")));
        QVERIFY(!f.ctx().find<ContracteAdminService>()->token());
    }

    // Here no contracts session was ever made, and the back arrow must still lead to the menu.
    void backFromTheErrorPage()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        f.platform().state["contracte_refuza_bridge"] = true;
        f.open(QStringLiteral("/contracte"));
        QVERIFY(TestWait::until([&] { return f.find<QWidget>(QStringLiteral("contracteErrorPage")) != nullptr; }));
        QVERIFY(f.click(QStringLiteral("appBarBack")));
        QVERIFY(f.waitForLocation(QStringLiteral("/meniu")));
    }

    void withoutMainSession()
    {
        GuiFixture f;
        QVERIFY(f.start());
        auto *admin = f.ctx().find<ContracteAdminService>();
        QVERIFY(admin);
        // Made directly instead of through the route, since nobody is signed in. WA_DeleteOnClose
        // lets the close() at the end delete it.
        auto *entry = new ContracteModuleEntry(f.ctx(), *admin);
        entry->setAttribute(Qt::WA_DeleteOnClose);
        entry->resize(800, 600);
        entry->show();
        QVERIFY(TestWait::until([&] { return !entry->isBusy(); }));
        QCOMPARE(entry->error().value_or(QString()), QStringLiteral("Sesiune VELATRO3 lipsă"));
        // With no main token there is nothing to bridge with, so the entry reports the error
        // without sending a request.
        QCOMPARE(f.server().count(kBridge), 0);
        entry->close();
    }

    void saveDialog()
    {
        GuiFixture f;
        QVERIFY(f.start());
        // No value stands for a cancelled dialog, which saveAs() must pass on as an empty result.
        Dialogs::setNextSaveAs(std::nullopt);
        QVERIFY(!FilePickerHelper::saveAs(&f.window(), QStringLiteral("template.docx"), QStringLiteral("Salvează template-ul")));
        Dialogs::setNextSaveAs(QStringLiteral("/tmp/ales.docx"));
        // The suggested name contains a quotation mark, which Windows does not allow in file
        // names; the result must be the path chosen in the dialog, not one built from the
        // suggestion.
        QCOMPARE(
            FilePickerHelper::saveAs(&f.window(), QStringLiteral("a\"b.docx"), QStringLiteral("Salvează documentul")).value_or(QString()),
            QStringLiteral("/tmp/ales.docx"));
    }

    void lateAnswerKeepsTheSession()
    {
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signInSecretar());
        auto gate = std::make_unique<QObject>();
        heldBridge(f, gate.get());
        f.open(QStringLiteral("/contracte"));
        // The request must be on its way before the screen is left, otherwise no late answer would
        // exist to test.
        QVERIFY(f.waitForRequest(kBridge));
        f.open(QStringLiteral("/meniu"));
        QVERIFY(f.waitForLocation(QStringLiteral("/meniu")));
        gate.reset();
        auto *admin = f.ctx().find<ContracteAdminService>();
        // The token arrives although the screen that asked for it is closed: the session is kept
        // by the service, not by the screen.
        QVERIFY(TestWait::until([&] { return admin->token().has_value(); }));
        f.open(QStringLiteral("/contracte"));
        QVERIFY(TestWait::until([&] { return homeShown(f); }));
        // Still 1: the second visit uses the session that the late answer brought.
        QCOMPARE(f.server().count(kBridge), 1);
    }
};

QTEST_MAIN(TestContracteEntry)
#include "test_contracte_entry.moc"
