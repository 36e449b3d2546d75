// The sample school answers the sign-ins and the school structure the way
// the client expects, so the README's run command shows a working client.
#include "core/json/json_read.h"
#include "core/net/api_service.h"
#include "modules/condica/condica_admin.h"
#include "core/session/auth_notifier.h"
#include "modules/condica/condica_api.h"
#include "platform/credential_store.h"
#include "sample_platform.h"
#include "test_env.h"

#include <QTest>

// Signs in to the sample school through the client's own API, session and credential classes over
// HTTP, and checks what comes back. One server and one platform serve the whole run, while each
// test method builds its own API object, in-memory store and notifier, so a session never passes
// from one test to the next. A failed QVERIFY or QCOMPARE returns from its method at once, which
// the later lines of a test rely on.
class TestSamplePlatform : public QObject {
    Q_OBJECT
    fake::Server server;
    // Built on the server by reference, so it is declared after it: members are destroyed in
    // reverse order and the platform goes first.
    std::unique_ptr<SamplePlatform> platform;

private Q_SLOTS:
    // QtTest runs this before any test, and a failure here skips them all.
    void initTestCase()
    {
        TestEnv::init();
        platform = std::make_unique<SamplePlatform>(server);
        QVERIFY(server.start());
    }

    // QtTest runs signIns once per row. The enums travel as int and are cast back there. The
    // teacher and student rows carry the secretar mode, because the mode is passed and compared
    // for those kinds too.
    void signIns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("name");
        QTest::newRow("secretar") << int(UserType::velatro3) << "secretar" << int(Velatro3Mod::secretar) << "Popescu Maria";
        QTest::newRow("catalog") << int(UserType::velatro3) << "catalog" << int(Velatro3Mod::catalog) << "Ionescu Andrei";
        QTest::newRow("biblioteca") << int(UserType::velatro3) << "biblioteca" << int(Velatro3Mod::biblioteca) << "Stan Elena";
        QTest::newRow("cantina") << int(UserType::velatro3) << "cantina" << int(Velatro3Mod::cantina) << "Dumitru Ioana";
        QTest::newRow("teacher") << int(UserType::cadre) << "1800101040017" << int(Velatro3Mod::secretar) << "Georgescu Mihai";
        QTest::newRow("student") << int(UserType::elev) << "5090915040039" << int(Velatro3Mod::secretar) << "Vasilescu Ana";
    }
    void signIns()
    {
        QFETCH(int, kind);
        QFETCH(QString, user);
        QFETCH(int, mod);
        QFETCH(QString, name);
        ApiService api(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(api, store);
        QVERIFY(await(auth.loginDirect(user, QStringLiteral("demo1234"), QStringLiteral("bc"), UserType(kind), Velatro3Mod(mod))));
        // Dereferenced only after the sign-in above was verified.
        const UserSession &s = *auth.session();
        QCOMPARE(s.numePrenume, name);
        QCOMPARE(s.mod, Velatro3Mod(mod));
        QCOMPARE(s.idAnScolar, 7);
        QVERIFY(!s.token.isEmpty());
        QCOMPARE(s.judetDenumire, QStringLiteral("Bacău"));
        // A signed-in session reads the school structure.
        QCOMPARE(await(api.getAniScolari()).size(), size_t(3));
        // 7 is the year id that the session reported above.
        QCOMPARE(await(api.getClase(7)).size(), size_t(3));
        QCOMPARE(await(api.getCatalogElevi(5011, 7)).size(), size_t(3));
    }

    // The sample holiday travels under a reason key the register names, so
    // the situation shows its label, never a raw key.
    void holidayReasonIsNamed()
    {
        ApiService api(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(api, store);
        QVERIFY(await(auth.loginDirect(QStringLiteral("secretar"), QStringLiteral("demo1234"), QStringLiteral("bc"),
                                       UserType::velatro3, Velatro3Mod::secretar)));
        const json::object sit =
            await(Condica::Api(api).secSituatie(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), 7));
        const json::array &mot = sit.at("motivari").as_array();
        // An empty list would let the loop below pass without checking a single key.
        QVERIFY(!mot.empty());
        for (const json::value &m : mot) {
            const QString tip = jr::text(m.as_object(), "tip");
            // A label equal to its key counts as unnamed; the failure message prints that key.
            QVERIFY2(CondicaAdmin::etichetaTip(tip) != tip, qPrintable(tip));
        }
    }

    void refusals()
    {
        ApiService api(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(api, store);
        QVERIFY(!await(auth.loginDirect(QStringLiteral("secretar"), QStringLiteral("gresit"), QStringLiteral("bc"),
                                        UserType::velatro3, Velatro3Mod::secretar)));
        // The expected text is wrapped in an optional because QCOMPARE wants the same type on both
        // sides.
        QCOMPARE(auth.state().error, std::optional(QStringLiteral("Utilizator sau parolă incorectă!")));
        // The wrong mode for the account is refused too.
        QVERIFY(!await(auth.loginDirect(QStringLiteral("cantina"), QStringLiteral("demo1234"), QStringLiteral("bc"),
                                        UserType::velatro3, Velatro3Mod::secretar)));
        // Without a session the school data is not served.
        QVERIFY(!failureOf(api.getClase(7)).isEmpty());
    }

    // The check is made without signing in, first with the platform as it stands and then with an
    // update demanded.
    void versionGate()
    {
        ApiService api(server.baseUrl());
        QVERIFY(!jr::isTrue(jr::member(await(api.checkVersiune(1)), "needs_update")));
        platform->demandUpdate = true;
        const json::object d = await(api.checkVersiune(1));
        // Reset before the checks: the platform is shared, and a failing QVERIFY would leave the
        // method with the flag still set.
        platform->demandUpdate = false;
        QVERIFY(jr::isTrue(jr::member(d, "needs_update")));
        QVERIFY(!jr::text(d, "mesaj").isEmpty());
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSamplePlatform)
#include "test_sample_platform.moc"
