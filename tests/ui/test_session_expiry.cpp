// A session the platform no longer knows (server restarted, token expired):
// every account kind is taken back to the sign-in screen with the reason,
// instead of an error with a retry that cannot work.
#include "core/session/app_context.h"
#include "event_wait.h"
#include "gui_fixture.h"
#include "modules/shell/screens/login_screen.h"
#include "test_env.h"
#include "ui/router.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

class TestSessionExpiry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void endedSessionLeadsToSignIn_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("reload");
        QTest::newRow("secretariat") << int(UserType::velatro3) << "secretar"
                                     << "/rapoarte-secretar";
        QTest::newRow("teacher") << int(UserType::cadre) << "1800101040017"
                                 << "/cadre";
        QTest::newRow("student") << int(UserType::elev) << "5090915040039"
                                 << "/elev";
    }
    void endedSessionLeadsToSignIn()
    {
        QFETCH(int, type);
        QFETCH(QString, user);
        QFETCH(QString, reload);
        GuiFixture f;
        QVERIFY(f.start());
        QVERIFY(f.signIn(UserType(type), user));
        // From now on the platform refuses the session's token.
        const fake::Server::Handler sample = f.server().handler();
        f.server().setHandler([sample](const fake::Request &r) -> std::optional<fake::Reply> {
            if (!r.header("Authorization").isEmpty())
                return fake::Reply::json(R"({"success":false,"message":"Token invalid"})", 401);
            return sample ? sample(r) : std::nullopt;
        });
        f.router().go(reload);
        QVERIFY(f.waitForLocation(QStringLiteral("/login")));
        QVERIFY(!f.ctx().auth().session());
        auto *screen = qobject_cast<LoginScreen *>(f.router().currentScreen());
        QVERIFY(screen);
        auto *text = f.find<QLabel>(QStringLiteral("loginErrorText"));
        QVERIFY(text);
        QVERIFY(TestWait::until([&] { return GuiFixture::isShown(text); }));
        QCOMPARE(text->text(), QStringLiteral("Sesiunea a expirat. Autentificați-vă din nou."));
        // The form still knows who was signed in; the password is typed again.
        QVERIFY(TestWait::until([&] { return screen->restoreFinished(); }));
        const QString kind[] = {QStringLiteral("tipVelatro3"), QStringLiteral("tipCadre"), QStringLiteral("tipElev")};
        QVERIFY(f.find<QRadioButton>(kind[type])->isChecked());
        QCOMPARE(f.text(QStringLiteral("userField")), user);
        QCOMPARE(f.text(QStringLiteral("passwordField")), QString());

        // Signing in again works, and the notice goes.
        f.server().setHandler(sample);
        QVERIFY(f.signIn(UserType(type), user));
        QVERIFY(f.location() != QStringLiteral("/login"));
    }
};

QTEST_MAIN(TestSessionExpiry)
#include "test_session_expiry.moc"
