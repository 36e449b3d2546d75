// A service's holder follows the session: a sign-in or a sign-out gives a
// service with the new credentials, while an instance a caller kept keeps
// the ones it was built with (here over the teacher's shared service).
#include "core/services/cadre_api_service.h"
#include "core/session/app_context.h"
#include "core/session/auth_notifier.h"
#include "core/session/session_service.h"
#include "platform/credential_store.h"
#include "test_catalog_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace catalog_test;

class TestSessionService : public QObject {
    Q_OBJECT
    fake::Server server;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        server.on(ApiService::cadrePath, QStringLiteral("login"),
                  fake::Reply::json(R"({"success":true,"data":{"user":{"cnp":"1800101040017","id_unitate":101,"judet_id":4},"token":"tok-c"}})"));
        server.on(ApiService::cadrePath, QStringLiteral("subjects"), fake::Reply::json(R"({"success":true,"data":{"subjects":[]}})"));
        server.on(CadreApiService::mentiuniPath, QStringLiteral("lista"),
                  fake::Reply::json(R"({"success":true,"data":{"elevi":[]}})"));
        server.on(ApiService::secretariatPath, QStringLiteral("subjects"), fake::Reply::json(R"({"success":true,"data":{}})"));
    }

    void followsTheSession()
    {
        ApiService api(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(api, store);
        SessionService<CadreApiService> services(api, auth);
        QSignalSpy changed(&services, &SessionServiceSignals::changed);

        // Signed out: the stand-in county and no credentials.
        QCOMPARE(services.current()->judet(), QStringLiteral("bc"));
        QVERIFY(!services.current()->token());

        // A request under way keeps the service it started with.
        const std::shared_ptr<const CadreApiService> before = services.current();

        QVERIFY(await(auth.loginDirect(QStringLiteral("1800101040017"), QStringLiteral("demo1234"),
                                       QStringLiteral("cj"), UserType::cadre, Velatro3Mod::secretar)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(services.current()->judet(), QStringLiteral("cj"));
        QCOMPARE(services.current()->token(), std::optional<QString>(QStringLiteral("tok-c")));
        QCOMPARE(services.current()->cnp(), std::optional<QString>(QStringLiteral("1800101040017")));
        QVERIFY(!before->token());

        await(services.current()->getSubjects());
        QCOMPARE(server.last(QStringLiteral("subjects"))->path, ApiService::cadrePath);
        QCOMPARE(server.last(QStringLiteral("subjects"))->queryValue(QStringLiteral("judet")), QStringLiteral("cj"));
        await(services.current()->getMentiuni());
        QCOMPARE(server.last(QStringLiteral("lista"))->header("X-Cnp"), QByteArray("1800101040017"));
        QCOMPARE(server.last(QStringLiteral("lista"))->header("Authorization"), QByteArray("Bearer tok-c"));

        await(auth.logout());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(services.current()->judet(), QStringLiteral("bc"));
        QVERIFY(!services.current()->token());
        QVERIFY(!services.current()->cnp());
        await(services.current()->getMentiuni());
        QVERIFY(!server.last(QStringLiteral("lista"))->hasHeader("Authorization"));
        QVERIFY(!server.last(QStringLiteral("lista"))->hasHeader("X-Cnp"));
    }

    void oneHolderPerContext()
    {
        // What a module's install owns and its screens read: none before the
        // install, then the holder's current instance; a second install of the
        // same service shares the first holder.
        AppContext ctx(server.baseUrl(), std::make_unique<MemoryCredentialStore>());
        QVERIFY(!SessionService<CadreApiService>::of(ctx));
        auto &holder = ctx.holder<SessionService<CadreApiService>>(&SessionService<CadreApiService>::make);
        QVERIFY(holder.current());
        QCOMPARE(SessionService<CadreApiService>::of(ctx), holder.current());
        QCOMPARE(&ctx.holder<SessionService<CadreApiService>>(&SessionService<CadreApiService>::make), &holder);
    }

    void serviceOutlivesTheHolder()
    {
        // A service kept by a caller still answers after the holder rebuilt it.
        ApiService api(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(api, store);
        std::shared_ptr<const CadreApiService> kept;
        {
            SessionService<CadreApiService> services(api, auth);
            kept = services.current();
        }
        QCOMPARE(await(kept->getMentiuni()).size(), size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestSessionService)
#include "test_session_service.moc"
