// The test, satisfaction, portfolio and forum services follow the session:
// rebuilt at sign-in and sign-out, while a service a screen kept keeps the
// credentials it was built with.
#include "core/net/api_service.h"
#include "core/services/module_services.h"
#include "core/session/auth_notifier.h"
#include "fake_server.h"
#include "platform/credential_store.h"
#include "test_env.h"

#include <QSignalSpy>
#include <QTest>

// Takes one `ModuleServices` through sign-in, sign-out and a second sign-in as another user type,
// against a scripted local server. What the services hold is read from their getters; what they
// really send is read from the headers the server recorded.
class TestModuleServices : public QObject {
    Q_OBJECT
    fake::Server server;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        // Both sign-ins get the same reply shape, with the personal code in %1 and the token in
        // %2. The tokens differ, so a later header tells which sign-in it came from.
        const char *user = R"({"success":true,"data":{"user":{"cnp":"%1","id_unitate":101,"judet_id":4},"token":"%2"}})";
        // The same action is scripted under two paths, one for each user type; a sign-in sent to
        // the wrong path would bring back the other token.
        server.on(ApiService::cadrePath, QStringLiteral("login"),
                  fake::Reply::json(QString::fromLatin1(user).arg("1800101040017", "tok-c").toUtf8().constData()));
        server.on(ApiService::elevPath, QStringLiteral("login"),
                  fake::Reply::json(QString::fromLatin1(user).arg("5090915040039", "tok-e").toUtf8().constData()));
        server.on(ForumApiService::endpointPath, QStringLiteral("categorii"), fake::Reply::json(R"({"categorii":[]})"));
        server.on(PortofoliuApiService::endpointPath, QStringLiteral("docs_list"), fake::Reply::ok(json::array()));
    }

    void followsTheSession()
    {
        // The order of these objects matters: the notifier is built on the service and the store,
        // and the module services on both, so they are destroyed before what they refer to.
        ApiService api(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(api, store);
        ModuleServices services(api, auth);
        // Attached after the services were first built, so the counts below cover session changes
        // only.
        QSignalSpy changed(&services, &ModuleServices::servicesChanged);

        // The state before any sign-in: county "bc", no token, and the forum acting as "cadru".
        QCOMPARE(services.chestionare()->judet(), QStringLiteral("bc"));
        QVERIFY(!services.portofoliu()->token());
        QCOMPARE(services.forum()->tip(), QStringLiteral("cadru"));
        // Holding the pointer keeps this service alive when the sign-in below replaces it, as a
        // screen does that is still open.
        const std::shared_ptr<const PortofoliuApiService> before = services.portofoliu();

        QVERIFY(await(auth.loginDirect(QStringLiteral("1800101040017"), QStringLiteral("demo1234"), QStringLiteral("cj"),
                                       UserType::cadre, Velatro3Mod::secretar)));
        // One sign-in gives one signal, though several services are rebuilt. The count runs on, so
        // the sign-out below brings it to 2.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(services.chestionare()->judet(), QStringLiteral("cj"));
        QCOMPARE(services.chestionare()->token(), std::optional<QString>(QStringLiteral("tok-c")));
        QCOMPARE(services.satisfactie()->cnp(), std::optional<QString>(QStringLiteral("1800101040017")));
        QVERIFY(services.chestionare()->session());
        QCOMPARE(services.portofoliu()->judet(), QStringLiteral("cj"));
        QCOMPARE(services.forum()->tip(), QStringLiteral("cadru"));

        // Checked before the kept service is called: both send the same action, and `last` gives
        // the newest request of that action.
        await(services.portofoliu()->docsList());
        QCOMPARE(server.last(QStringLiteral("docs_list"))->header("Authorization"), QByteArray("Bearer tok-c"));
        // The kept service still calls with the credentials it was built with.
        await(before->docsList());
        QVERIFY(!server.last(QStringLiteral("docs_list"))->hasHeader("Authorization"));
        // The current services are on "cj" by now, so "bc" can only come from the kept one.
        QCOMPARE(server.last(QStringLiteral("docs_list"))->header("X-Judet"), QByteArray("bc"));

        await(auth.logout());
        QCOMPARE(changed.count(), 2);
        // Signing out brings back the starting county, not the "cj" of the session that ended.
        QCOMPARE(services.forum()->judet(), QStringLiteral("bc"));
        QVERIFY(!services.forum()->token());

        // The second sign-in uses another user type and another county than the first, so a value
        // left over from that session would show.
        QVERIFY(await(auth.loginDirect(QStringLiteral("5090915040039"), QStringLiteral("demo1234"), QStringLiteral("bc"),
                                       UserType::elev, Velatro3Mod::secretar)));
        QCOMPARE(services.forum()->tip(), QStringLiteral("elev"));
        await(services.forum()->getCategorii());
        const fake::Request *r = server.last(QStringLiteral("categorii"));
        // The getters were checked above; these headers prove that type, personal code and token
        // reach the server as well.
        QCOMPARE(r->header("X-Tip"), QByteArray("elev"));
        QCOMPARE(r->header("X-Cnp"), QByteArray("5090915040039"));
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer tok-e"));
    }
};

QTEST_GUILESS_MAIN(TestModuleServices)
#include "test_module_services.moc"
