// The session owner: what each sign-in sends, what it stores and hands to
// the platform client, the error of each kind of failure, and sign-out.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/session/auth_notifier.h"
#include "fake_server.h"
#include "modules/administrare/administrare_api.h"
#include "modules/biblioteca/biblioteca_api.h"
#include "platform/credential_store.h"
#include "test_env.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

// Checks AuthNotifier from the sign-in call to what it leaves in the places it writes to: its own
// state and session, the ApiService, the credential store and QSettings. Most tests script a login
// reply on the fake server, sign in through the login helper and then compare those places. A
// successful sign-in must fill them together, while a failed one on a fresh notifier must leave
// them without token or session. Because init replaces the objects and clears the settings before
// each test, a test sees just its own sign-ins. The later tests cover sign-out and a session ended
// by the server.
class TestAuthNotifier : public QObject {
    Q_OBJECT
    fake::Server server;
    std::unique_ptr<ApiService> api;
    // Keeps the credentials in memory, where the tests read them back directly to see what a
    // sign-in stored or a sign-out removed.
    std::unique_ptr<MemoryCredentialStore> store;
    std::unique_ptr<AuthNotifier> auth;

    // Signs in with a fixed password and the county cj, and gives back whether it succeeded. The
    // mode matters for velatro3 sign-ins: the teacher row below passes one and expects no such
    // field in the body.
    bool login(UserType t, const QString &user = QStringLiteral("u"), Velatro3Mod m = Velatro3Mod::secretar)
    {
        return await(auth->loginDirect(user, QStringLiteral("p w"), QStringLiteral("cj"), t, m));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }
    void init()
    {
        // Settings outlive the notifier objects, so a user_type saved by an earlier test would
        // break the checks that a failed sign-in saves nothing.
        TestEnv::clearSettings();
        server.clearRequests();
        server.clearScript();
        api = std::make_unique<ApiService>(server.baseUrl());
        store = std::make_unique<MemoryCredentialStore>();
        auth = std::make_unique<AuthNotifier>(*api, *store);
    }

    void signInPerKind_data()
    {
        // The enums travel as int through the data table and are cast back in the test.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("userType");
        QTest::newRow("secretariat catalog") << int(UserType::velatro3) << int(Velatro3Mod::catalog) << ApiService::secretariatPath
                                             << QStringList{"utilizator", "parola", "judet", "mod"} << "velatro3";
        // The cantina mode is given here on purpose to be left out: the expected keys hold no mod.
        // This sign-in also names its fields cnp and password, where the secretariat uses
        // utilizator and parola.
        QTest::newRow("teacher") << int(UserType::cadre) << int(Velatro3Mod::cantina) << ApiService::cadrePath
                                 << QStringList{"cnp", "password", "judet"} << "cadre";
        // This is the one kind of sign-in whose body repeats the action, and it comes first among
        // the keys.
        QTest::newRow("student") << int(UserType::elev) << int(Velatro3Mod::secretar) << ApiService::elevPath
                                 << QStringList{"action", "cnp", "password", "judet"} << "elev";
    }
    void signInPerKind()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        server.on(path, QStringLiteral("login"),
                  fake::Reply::json(R"({"success":true,"data":{"token":"tok-1","user":{"nume_prenume":"Ana","mod":"catalog"}}})"));
        // The spy is set up before the sign-in so that it also records the loading state emitted
        // at its start.
        QSignalSpy states(auth.get(), &AuthNotifier::stateChanged);
        QVERIFY(login(UserType(type), QStringLiteral("1800101040017"), Velatro3Mod(mode)));
        const fake::Request *r = server.last(QStringLiteral("login"));
        QVERIFY(r);
        QCOMPARE(r->path, path);
        // Names and order of the body fields must both match the row.
        QCOMPARE(r->bodyKeys(), keys);
        // The password field has a different name per endpoint, so the name is picked from the
        // expected keys. The space inside the password must arrive unchanged.
        QCOMPARE(r->bodyText(keys.contains("parola") ? "parola" : "password"), QStringLiteral("p w"));
        if (type == int(UserType::velatro3))
            QCOMPARE(r->bodyText("mod"), QStringLiteral("catalog"));
        // Loading first, then signed in.
        QCOMPARE(states.size(), 2);
        // Each recorded signal is a list of its arguments, and the first argument is the AuthState
        // that was current when it was emitted.
        QVERIFY(states.first().first().value<AuthState>().isLoading);
        QVERIFY(auth->session());
        QCOMPARE(auth->session()->userType, UserType(type));
        QCOMPARE(auth->session()->cod, QStringLiteral("cj"));
        // The token and the county are handed to the platform client, so that later requests carry
        // them.
        QCOMPARE(api->token().value_or(QString()), QStringLiteral("tok-1"));
        QCOMPARE(api->judet().value_or(QString()), QStringLiteral("cj"));
        // The token goes to the credential store, while the county and the kind of user go to the
        // settings.
        QCOMPARE(store->values().value(QStringLiteral("token")), QStringLiteral("tok-1"));
        QSettings s;
        QCOMPARE(s.value(QStringLiteral("judet_cod")).toString(), QStringLiteral("cj"));
        // Compares with the userType column of the current row, which is why that column is not
        // fetched above.
        QTEST(s.value(QStringLiteral("user_type")).toString(), "userType");
        QVERIFY(!auth->state().isLoading);
        QVERIFY(!auth->state().error);
    }

    // Without a usable token every later call would fail: no sign-in.
    void unusableTokenIsRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("missing") << QByteArray(R"({"success":true,"data":{"user":{}}})");
        QTest::newRow("empty") << QByteArray(R"({"success":true,"data":{"token":"","user":{}}})");
        // Two spaces are not an empty text, so a check for emptiness alone would let this token
        // through.
        QTest::newRow("blank") << QByteArray(R"({"success":true,"data":{"token":"  ","user":{}}})");
        QTest::newRow("null") << QByteArray(R"({"success":true,"data":{"token":null}})");
        // A number is not turned into text: 12345 counts as no token at all.
        QTest::newRow("number") << QByteArray(R"({"success":true,"data":{"token":12345}})");
        QTest::newRow("object") << QByteArray(R"({"success":true,"data":{"token":{"t":"x"}}})");
    }
    void unusableTokenIsRefused()
    {
        QFETCH(QByteArray, body);
        server.on(ApiService::cadrePath, QStringLiteral("login"), fake::Reply::json(body.constData()));
        // The replies all say success true, so the sign-in has to fail on the token alone.
        QVERIFY(!login(UserType::cadre));
        QCOMPARE(auth->state().error.value_or(QString()), QStringLiteral("Răspuns invalid de la server."));
        QVERIFY(!auth->session());
        QVERIFY(!api->token());
        // The token must be judged before anything is saved; otherwise a kind of user would remain
        // in the settings without a token to go with it.
        QVERIFY(!QSettings().contains(QStringLiteral("user_type")));
        QVERIFY(!store->values().contains(QStringLiteral("token")));
    }

    // Each row pairs a reply body and HTTP status with the exact text the user is to see. The
    // texts fall into groups: the server's own message, wrong credentials, an invalid reply, a
    // server error, and a connection problem.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("refused") << QByteArray(R"({"success":false})") << 200 << "Utilizator sau parolă incorectă!";
        QTest::newRow("refused with message") << QByteArray(R"({"success":false,"message":"Cont inactiv"})") << 200 << "Cont inactiv";
        QTest::newRow("empty message") << QByteArray(R"({"success":false,"message":""})") << 200 << "Utilizator sau parolă incorectă!";
        // Only a text that is not blank counts as the server's message.
        QTest::newRow("numeric message") << QByteArray(R"({"success":false,"message":42})") << 200 << "Utilizator sau parolă incorectă!";
        QTest::newRow("blank message") << QByteArray(R"({"success":false,"message":" \t "})") << 200 << "Utilizator sau parolă incorectă!";
        QTest::newRow("object message") << QByteArray(R"({"success":false,"message":{"a":1}})") << 200
                                        << "Utilizator sau parolă incorectă!";
        // The escapes are part of the JSON, so the decoded message really contains the control
        // characters. They are removed and the rest is kept: "Cont", NUL, " inactiv", ESC becomes
        // "Cont inactiv".
        QTest::newRow("message with controls")
            << QByteArray(R"({"success":false,"message":"Cont\u0000 inactiv\u001b"})") << 200 << "Cont inactiv";
        // Success must be the JSON value true. The number 1, or the text "true" in the next row,
        // is a refusal even though a token is present.
        QTest::newRow("success 1") << QByteArray(R"({"success":1,"data":{"token":"t"}})") << 200 << "Utilizator sau parolă incorectă!";
        QTest::newRow("success text") << QByteArray(R"({"success":"true","data":{"token":"t"}})") << 200
                                      << "Utilizator sau parolă incorectă!";
        // With no body to read, the status decides: 401 means wrong credentials here, not an
        // expired session.
        QTest::newRow("401 bare") << QByteArray("") << 401 << "Utilizator sau parolă incorectă!";
        QTest::newRow("403 json without message") << QByteArray(R"({"success":false})") << 403 << "Utilizator sau parolă incorectă!";
        // A readable message wins over the status, so even a 500 shows the server's text.
        QTest::newRow("500 with message") << QByteArray(R"({"message":"Mentenanță"})") << 500 << "Mentenanță";
        // The server's own error report is no message for the user.
        QTest::newRow("php error as message")
            << QByteArray(R"({"success":false,"message":"<b>Fatal error</b>: Uncaught PDOException in /var/www/api.php:12"})")
            << 200 << "Serverul a întâmpinat o eroare. Încercați din nou mai târziu.";
        QTest::newRow("500 php error as message")
            << QByteArray(R"({"message":"Warning: pg_connect(): Unable to connect in /srv/app/db.inc on line 7"})")
            << 500 << "Serverul a întâmpinat o eroare. Încercați din nou mai târziu.";
        // A failing status that is neither 401 nor 403 and brings no message is shown as a
        // connection problem.
        QTest::newRow("502 bare") << QByteArray("") << 502 << "Verificați conexiunea la internet.";
        // From here on the reply is valid JSON of the wrong shape: data is a list or a text, or
        // the whole reply is a list.
        QTest::newRow("data a list") << QByteArray(R"({"success":true,"data":[]})") << 200 << "Răspuns invalid de la server.";
        QTest::newRow("data a text") << QByteArray(R"({"success":true,"data":"x"})") << 200 << "Răspuns invalid de la server.";
        QTest::newRow("reply a list") << QByteArray(R"([1])") << 200 << "Răspuns invalid de la server.";
    }
    void failures()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);
        // The body is sent as given but labelled as JSON, which allows empty bodies and bodies
        // that are not objects.
        server.on(ApiService::secretariatPath, QStringLiteral("login"), fake::Reply::text(body, status, "application/json"));
        QVERIFY(!login(UserType::velatro3));
        QCOMPARE(auth->state().error.value_or(QString()), error);
        QVERIFY(!auth->state().isLoading);
        QVERIFY(!auth->session());
        QVERIFY(!api->token());
        // The whole store must be empty, not just free of a token.
        QVERIFY(store->values().isEmpty());
        QVERIFY(!QSettings().contains(QStringLiteral("user_type")));
    }

    void refusedConnection()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        // Closing frees the port again, so the sign-in below meets a refused connection and never
        // gets an HTTP reply.
        closed.close();
        ApiService offline(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
        AuthNotifier a(offline, *store);
        QVERIFY(!await(a.loginDirect(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("bc"), UserType::cadre,
                                     Velatro3Mod::secretar)));
        // The sign-in form shows this general hint in place of the more technical text that
        // TransportError has for a refused connection.
        QCOMPARE(a.state().error.value_or(QString()), QStringLiteral("Verificați conexiunea la internet."));
    }

    void failedSignInKeepsTheSessionAndNextClearsTheError()
    {
        // The three replies are given out in this order, one per sign-in: accepted with token a,
        // refused with "Nu", accepted with token b.
        server.onQueue(ApiService::secretariatPath, QStringLiteral("login"),
                       {fake::Reply::json(R"({"success":true,"data":{"token":"a"}})"), fake::Reply::refused(QStringLiteral("Nu")),
                        fake::Reply::json(R"({"success":true,"data":{"token":"b"}})")});
        QVERIFY(login(UserType::velatro3));
        QVERIFY(!login(UserType::velatro3));
        // The session from the first sign-in is still there after the refusal; the error is added
        // to the state beside it.
        QVERIFY(auth->session());
        QCOMPARE(auth->state().error.value_or(QString()), QStringLiteral("Nu"));
        QSignalSpy states(auth.get(), &AuthNotifier::stateChanged);
        QVERIFY(login(UserType::velatro3));
        // The spy was created after the refusal, so its first entry is the start of the third
        // attempt. The old error must be gone by then, not just once the sign-in has succeeded.
        QVERIFY(!states.first().first().value<AuthState>().error);
        QCOMPARE(api->token().value_or(QString()), QStringLiteral("b"));
    }

    void signOutRemovesEverything()
    {
        server.on(ApiService::secretariatPath, QStringLiteral("login"), fake::Reply::json(R"({"success":true,"data":{"token":"t"}})"));
        QVERIFY(login(UserType::velatro3));
        // Created after the sign-in, so the count of one below belongs to the sign-out alone.
        QSignalSpy sessions(auth.get(), &AuthNotifier::sessionChanged);
        await(auth->logout());
        QCOMPARE(sessions.size(), 1);
        QVERIFY(!auth->session());
        QVERIFY(!api->token());
        QVERIFY(!api->judet());
        QVERIFY(!store->contains(QStringLiteral("token")));
        QSettings s;
        QVERIFY(!s.contains(QStringLiteral("judet_cod")));
        QVERIFY(!s.contains(QStringLiteral("user_type")));
        // Comparing with a default AuthState makes sure that no loading flag or error is left over
        // either.
        QCOMPARE(auth->state(), AuthState{});
        // Nothing stored: still ends in the initial state.
        await(auth->logout());
        QCOMPARE(auth->state(), AuthState{});
    }

    // A 401 to a request that carries the session's token ends the session,
    // whatever form of reply the operation reads; a 401 without a token
    // (a sign-in refused) does not.
    void expiredSessionEnds_data()
    {
        QTest::addColumn<QString>("action");
        // The two rows use operations of different modules, since the end of the session must not
        // depend on how an operation treats its reply.
        QTest::newRow("checked reply") << "admin_clase";
        QTest::newRow("tolerant reply") << "biblio_setari";
    }
    void expiredSessionEnds()
    {
        QFETCH(QString, action);
        server.on(ApiService::secretariatPath, QStringLiteral("login"), fake::Reply::json(R"({"success":true,"data":{"token":"t"}})"));
        QVERIFY(login(UserType::velatro3));
        QVERIFY(store->contains(QStringLiteral("token")));
        // The scripted 401 carries a message of its own, yet the user is shown the text about the
        // expired session.
        server.on(ApiService::secretariatPath, action, fake::Reply::json(R"({"success":false,"message":"Token invalid"})", 401));
        QSignalSpy sessions(auth.get(), &AuthNotifier::sessionChanged);
        // The operation itself must fail as well. Either exception type will do, as long as its
        // message is not empty.
        QString failure;
        try {
            if (action == QStringLiteral("admin_clase"))
                await(Administrare::Api(*api).clase(1));
            else
                await(Biblioteca::Api(*api).setari());
        } catch (const TransportError &e) {
            failure = e.message();
        } catch (const ApiException &e) {
            failure = e.message();
        }
        QVERIFY(!failure.isEmpty());
        // The caller may get its exception before the session has ended, so the event loop is run
        // until the session is gone, for at most two seconds.
        QVERIFY(QTest::qWaitFor([&] { return !auth->session(); }, 2000));
        // One 401 must announce the change of session exactly once.
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(auth->state().error, std::optional<QString>(QStringLiteral("Sesiunea a expirat. Autentificați-vă din nou.")));
        QVERIFY(auth->sessionExpired());
        // Who was signed in stays for the sign-in form, the password does not.
        QVERIFY(auth->expiredSignIn());
        // The user name is the default of the login helper, and the county is the one it always
        // sends.
        QCOMPARE(auth->expiredSignIn()->utilizator, QStringLiteral("u"));
        QCOMPARE(auth->expiredSignIn()->judet, QStringLiteral("cj"));
        QCOMPARE(auth->expiredSignIn()->type, UserType::velatro3);
        QVERIFY(!api->token());
        // The stored token may disappear later than the one in memory, so its removal gets a wait
        // of its own.
        QVERIFY(QTest::qWaitFor([&] { return !store->contains(QStringLiteral("token")); }, 2000));

        // The next attempt starts afresh; a refused sign-in answered 401 is
        // only a refusal.
        server.on(ApiService::secretariatPath, QStringLiteral("login"), fake::Reply::json(R"({"success":false})", 401));
        // The client no longer holds a token at this point, so this 401 answers a request without
        // one and must not count as an expired session.
        QVERIFY(!login(UserType::velatro3));
        // The flag set by the earlier 401 has to be cleared by the new attempt; otherwise the form
        // would go on reporting an expired session.
        QVERIFY(!auth->sessionExpired());
        QCOMPARE(auth->state().error, std::optional<QString>(QStringLiteral("Utilizator sau parolă incorectă!")));
    }

    // Builds the exceptions directly, without a server, to pin down the default texts: 401 has a
    // sentence of its own, while 500 gets the general one with the number filled in.
    void expiredMessageOf401()
    {
        QCOMPARE(TransportError(TransportError::Kind::BadStatus, QString(), 401).message(),
                 QStringLiteral("Sesiunea a expirat. Autentificați-vă din nou."));
        QCOMPARE(TransportError(TransportError::Kind::BadStatus, QString(), 500).message(),
                 QStringLiteral("Serverul a răspuns cu eroarea HTTP 500."));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it, as the next line does.
QTEST_GUILESS_MAIN(TestAuthNotifier)
#include "test_auth_notifier.moc"
