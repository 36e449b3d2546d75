// The holder of the teacher's and the student's services follows the
// session: a sign-in or a sign-out gives services with the new credentials.
#include "core/services/catalog_services.h"
#include "core/session/auth_notifier.h"
#include "platform/credential_store.h"
#include "test_catalog_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace catalog_test;

// Each test builds its own ApiService, credential store and notifier, so no sign-in carries over
// from one test to the next. They share only the fake server, whose canned replies Qt Test sets up
// through initTestCase before the other slots run. The checks compare what the services hold with
// what the server last received.
class TestCadreServices : public QObject {
    Q_OBJECT
    fake::Server server;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        // The token and cnp in this reply are the values that followsTheSession later expects in
        // the services and in the request headers.
        server.on(ApiService::cadrePath, QStringLiteral("login"),
                  fake::Reply::json(R"({"success":true,"data":{"user":{"cnp":"1800101040017","id_unitate":101,"judet_id":4},"token":"tok-c"}})"));
        server.on(ApiService::cadrePath, QStringLiteral("subjects"), fake::Reply::json(R"({"success":true,"data":{"subjects":[]}})"));
        server.on(CadreApiService::mentiuniPath, QStringLiteral("lista"), fake::Reply::json(R"({"success":true,"data":{"elevi":[]}})"));
        server.on(ApiService::secretariatPath, QStringLiteral("subjects"), fake::Reply::json(R"({"success":true,"data":{}})"));
    }

    void followsTheSession()
    {
        ApiService api(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(api, store);
        CatalogServices services(api, auth);
        // The spy has to exist before the sign-in, because it counts only signals emitted after
        // its construction.
        QSignalSpy changed(&services, &CatalogServices::changed);

        // Signed out: the stand-in county and no credentials.
        QCOMPARE(services.cadre()->judet(), QStringLiteral("bc"));
        QVERIFY(!services.cadre()->token());
        QVERIFY(!services.elev()->token());

        // A request under way keeps the service it started with.
        const std::shared_ptr<const CadreApiService> before = services.cadre();

        QVERIFY(await(auth.loginDirect(QStringLiteral("1800101040017"), QStringLiteral("demo1234"), QStringLiteral("cj"),
                                       UserType::cadre, Velatro3Mod::secretar)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(services.cadre()->judet(), QStringLiteral("cj"));
        QCOMPARE(services.cadre()->token(), std::optional<QString>(QStringLiteral("tok-c")));
        QCOMPARE(services.cadre()->cnp(), std::optional<QString>(QStringLiteral("1800101040017")));
        QCOMPARE(services.elev()->judet(), QStringLiteral("cj"));
        QCOMPARE(services.elev()->token(), std::optional<QString>(QStringLiteral("tok-c")));
        // The pointer taken while signed out still has no token, so the sign-in put a new object
        // in place instead of changing the shared one.
        QVERIFY(!before->token());

        await(services.cadre()->getSubjects());
        // Both the teacher and the secretariat paths have a "subjects" reply, so an answer alone
        // would not show which one was called, and the recorded path is compared.
        QCOMPARE(server.last(QStringLiteral("subjects"))->path, ApiService::cadrePath);
        QCOMPARE(server.last(QStringLiteral("subjects"))->queryValue(QStringLiteral("judet")), QStringLiteral("cj"));
        await(services.cadre()->getMentiuni());
        QCOMPARE(server.last(QStringLiteral("lista"))->header("X-Cnp"), QByteArray("1800101040017"));
        QCOMPARE(server.last(QStringLiteral("lista"))->header("Authorization"), QByteArray("Bearer tok-c"));

        await(auth.logout());
        // The count is cumulative: one signal for the sign-in and one for the sign-out.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(services.cadre()->judet(), QStringLiteral("bc"));
        QVERIFY(!services.cadre()->token());
        QVERIFY(!services.cadre()->cnp());
        // A new request is needed here, since last() would otherwise return the signed-in one,
        // which carried both headers.
        await(services.cadre()->getMentiuni());
        QVERIFY(!server.last(QStringLiteral("lista"))->hasHeader("Authorization"));
        QVERIFY(!server.last(QStringLiteral("lista"))->hasHeader("X-Cnp"));
    }

    void serviceOutlivesTheHolder()
    {
        // A service kept by a caller still answers after the holder rebuilt it.
        ApiService api(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(api, store);
        std::shared_ptr<const CadreApiService> kept;
        {
            // The inner scope destroys the holder while api and auth live on, leaving kept with
            // its share of the service.
            CatalogServices services(api, auth);
            kept = services.cadre();
        }
        // Zero matches the empty "elevi" array in the canned "lista" reply.
        QCOMPARE(await(kept->getMentiuni()).size(), size_t(0));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCadreServices)
#include "test_cadre_services.moc"
