// Sign-in, recovery, own account, contact, version gate and school structure
// as they go on the wire.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "fake_server.h"
#include "test_env.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

namespace {
// The paths come from ApiService itself, so the scripted server answers where the client sends,
// and the tests check which endpoint was chosen.
const QString kSec = ApiService::secretariatPath;
const QString kCadre = ApiService::cadrePath;
const QString kElev = ApiService::elevPath;
} // namespace

// Each test scripts replies on the fake server by path and action, awaits an ApiService call, then
// checks the result and the recorded request. The server lives for the whole class, while the
// client, the recorded requests and the script are renewed before each test and each data row.
class TestSessionActions : public QObject {
    Q_OBJECT
    fake::Server server;
    // Created in init() and not in initTestCase(), so a token or county set by one test is gone in
    // the next.
    std::unique_ptr<ApiService> api;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }
    void init()
    {
        // server.baseUrl() is used here after initTestCase() has started the server. If that start
        // fails, Qt Test runs none of the tests.
        api = std::make_unique<ApiService>(server.baseUrl());
        server.clearRequests();
        server.clearScript();
    }

    // One row per kind of user, with the endpoint, the exact query and body keys in order, and the
    // body key that carries the password.
    void logins_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<QString>("passwordKey");
        // The county travels only in the body here. The teacher and student rows have it in the
        // query as well.
        QTest::newRow("secretariat") << int(UserType::velatro3) << kSec << QStringList{"action"}
                                     << QStringList{"utilizator", "parola", "judet", "mod"} << "parola";
        QTest::newRow("teacher") << int(UserType::cadre) << kCadre << QStringList{"action", "judet"}
                                 << QStringList{"cnp", "password", "judet"} << "password";
        // Unlike the other two, the student form repeats "action" in the body.
        QTest::newRow("student") << int(UserType::elev) << kElev << QStringList{"action", "judet"}
                                 << QStringList{"action", "cnp", "password", "judet"} << "password";
    }
    void logins()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QStringList, query);
        QFETCH(QStringList, body);
        QFETCH(QString, passwordKey);
        server.on(path, QStringLiteral("login"), fake::Reply::ok(json::object{{"token", "T"}}));
        json::object reply;
        // The password holds "&" and "=", which would split a form field if sent unescaped.
        // Reading it back unchanged below shows that it survives the trip.
        const QString u = QStringLiteral("1800101040017"), p = QStringLiteral("secret&=1"), j = QStringLiteral("cj");
        switch (UserType(kind)) {
        case UserType::velatro3:
            reply = await(api->loginVelatro3(u, p, j, QStringLiteral("biblioteca")));
            break;
        case UserType::cadre:
            reply = await(api->loginCadre(u, p, j));
            break;
        case UserType::elev:
            reply = await(api->loginElev(u, p, j));
            break;
        }
        QVERIFY(jr::isTrue(jr::member(reply, "success")));
        const fake::Request *r = server.last(QStringLiteral("login"));
        QVERIFY(r);
        QCOMPARE(r->path, path);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->queryKeys(), query);
        QCOMPARE(r->bodyKeys(), body);
        QCOMPARE(r->bodyText(passwordKey.toLatin1().constData()), p);
        QCOMPARE(r->bodyText("judet"), j);
        // No setAuth call came before, so the county in this header is the one given to the login
        // call.
        QCOMPARE(r->header("X-Judet"), QByteArray("cj"));
        QVERIFY(!r->hasHeader("Authorization"));
        if (query.contains(QStringLiteral("judet")))
            QCOMPARE(r->queryValue(QStringLiteral("judet")), j);
        // Only the secretariat login takes a fourth argument, and it must arrive as "mod".
        if (UserType(kind) == UserType::velatro3)
            QCOMPARE(r->bodyText("mod"), QStringLiteral("biblioteca"));
        // Signing in does not hand out the token by itself.
        QVERIFY(!api->token());
        // The county is remembered after a login even though the token "T" from the reply is not.
        QCOMPARE(api->judet(), std::optional<QString>(j));
    }

    // A login answered with a page instead of a JSON object must throw ReplyShapeError. Another
    // exception type is not caught here and fails the test.
    void loginReplyNotAnObjectIsShapeError()
    {
        server.on(kSec, QStringLiteral("login"), fake::Reply::text("<html>down</html>"));
        bool shape = false;
        try {
            await(api->loginVelatro3(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("bc"), QStringLiteral("secretar")));
        } catch (const ReplyShapeError &) {
            shape = true;
        }
        QVERIFY(shape);
    }

    // Pairs a server reply with the failure text the caller should get. An empty text means that
    // the call succeeds.
    void recovery_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("failure");
        QTest::newRow("recover ok") << "recover" << QByteArray(R"({"success":true})") << "";
        QTest::newRow("recover refused") << "recover" << QByteArray(R"({"success":false,"message":"Email necunoscut"})")
                                         << "Email necunoscut";
        // Without a message from the server the client supplies its own text, which differs
        // between recovery and reset.
        QTest::newRow("recover fallback") << "recover" << QByteArray(R"({"success":false})") << "Eroare la recuperare.";
        // The number 1 does not count as success for a reset, so the message that came with it is
        // reported as the failure.
        QTest::newRow("reset success 1 with message")
            << "reset" << QByteArray(R"({"success":1,"message":"Cod expirat"})") << "Cod expirat";
        QTest::newRow("reset success 1 fallback") << "reset" << QByteArray(R"({"success":1})") << "Eroare la resetare.";
        QTest::newRow("parola_recuperare ok")
            << "parolaRecuperare" << QByteArray(R"({"success":true,"data":{"email_mascat":"a***@x.ro"}})") << "";
        // The string "true" is not the boolean true, so this counts as a refusal too.
        QTest::newRow("parola_recuperare fallback")
            << "parolaRecuperare" << QByteArray(R"({"success":"true"})") << "Eroare la recuperare.";
        QTest::newRow("parola_reset_token refused") << "parolaResetToken" << QByteArray(R"({"success":false})") << "Eroare la resetare.";
    }
    void recovery()
    {
        QFETCH(QString, op);
        QFETCH(QByteArray, reply);
        QFETCH(QString, failure);
        // All four actions get the same reply, so the row's "op" alone decides which call is
        // exercised.
        const fake::Reply rep = fake::Reply::json(reply.constData());
        server.on(kCadre, QStringLiteral("recover_password"), rep);
        server.on(kCadre, QStringLiteral("reset_password"), rep);
        server.on(kSec, QStringLiteral("parola_recuperare"), rep);
        server.on(kSec, QStringLiteral("parola_reset_token"), rep);
        QString got;
        if (op == QStringLiteral("recover"))
            got = failureOf(api->recoverPasswordCadreElev(UserType::cadre, QStringLiteral("a@x.ro"), QStringLiteral("is")));
        else if (op == QStringLiteral("reset"))
            got = failureOf(api->resetPasswordCadreElev(UserType::cadre, QStringLiteral("a@x.ro"), QStringLiteral("123"),
                                                        QStringLiteral("nou"), QStringLiteral("is")));
        else if (op == QStringLiteral("parolaRecuperare")) {
            got = failureOf(api->parolaRecuperare(QStringLiteral("ion"), QStringLiteral("is"), QStringLiteral("secretar")));
        } else
            got = failureOf(api->parolaResetToken(QStringLiteral("ion"), QStringLiteral("is"), QStringLiteral("9"),
                                                  QStringLiteral("nou"), QStringLiteral("catalog")));
        // Each branch leaves in "got" the text of the failure, or an empty string when the call
        // went through.
        QCOMPARE(got, failure);
        // Every branch passes "is" as the county, so one check covers the header of all four
        // calls.
        QCOMPARE(server.last()->header("X-Judet"), QByteArray("is"));
    }

    // Checks where the recovery calls go and what they carry, while the table above checks how
    // their replies are judged.
    void recoveryRequests()
    {
        // Both endpoints answer this action, so a request sent to the wrong one would still
        // succeed and only the path check would show it.
        server.on(kElev, QStringLiteral("reset_password"), fake::Reply::json(R"({"success":true})"));
        server.on(kCadre, QStringLiteral("reset_password"), fake::Reply::json(R"({"success":true})"));
        await(api->resetPasswordCadreElev(UserType::elev, QStringLiteral("e@x.ro"), QStringLiteral("C0D"),
                                          QStringLiteral("n"), QStringLiteral("bc")));
        const fake::Request *r = server.last(QStringLiteral("reset_password"));
        QCOMPARE(r->path, kElev);
        QCOMPARE(r->queryKeys(), QStringList({"action", "judet"}));
        // The code the user typed goes out as "token" here, while parolaResetToken below sends its
        // code as "cod".
        QCOMPARE(r->bodyKeys(), QStringList({"email", "token", "parola_noua", "judet"}));
        QCOMPARE(r->bodyText("token"), QStringLiteral("C0D"));
        // Nobody signed in: a teacher's reset still goes to the teacher endpoint.
        await(api->resetPasswordCadreElev(UserType::cadre, QStringLiteral("e@x.ro"), QStringLiteral("C"),
                                          QStringLiteral("n"), QStringLiteral("bc")));
        QCOMPARE(server.last(QStringLiteral("reset_password"))->path, kCadre);

        server.on(kSec, QStringLiteral("parola_reset_token"), fake::Reply::json(R"({"success":true})"));
        await(api->parolaResetToken(QStringLiteral("ion"), QStringLiteral("bc"), QStringLiteral("9"),
                                    QStringLiteral("n"), QStringLiteral("catalog")));
        QCOMPARE(server.last(QStringLiteral("parola_reset_token"))->bodyKeys(),
                 QStringList({"utilizator", "judet", "cod", "parola_noua", "rol"}));
        // The lambda runs at once: it scripts the reply first, then makes the call, and hands back
        // the object that the call returns.
        const json::object masked = [&] {
            server.on(kSec, QStringLiteral("parola_recuperare"),
                      fake::Reply::json(R"({"success":true,"data":{"email_mascat":"a***@x.ro"}})"));
            return await(api->parolaRecuperare(QStringLiteral("ion"), QStringLiteral("bc"), QStringLiteral("secretar")));
        }();
        // The field is read from the top level of the result, so parolaRecuperare returns the
        // content of "data" and not the whole reply.
        QCOMPARE(jr::text(masked, "email_mascat"), QStringLiteral("a***@x.ro"));
        QCOMPARE(server.last(QStringLiteral("parola_recuperare"))->bodyKeys(), QStringList({"utilizator", "judet", "rol"}));
    }

    // Own-account calls accept a reply with stray text before the JSON and take the failure
    // message from the body of an error status.
    void ownAccountIsTolerant()
    {
        // The line "Notice: x" makes the body as a whole invalid JSON. The object after it must
        // still be found and its "data" returned.
        server.on(kSec, QStringLiteral("parola_email"),
                  fake::Reply::text("Notice: x\n{\"success\":true,\"data\":{\"email_recuperare\":\"s@x.ro\"}}"));
        const json::object d = await(api->parolaEmailGet());
        QCOMPARE(jr::text(d, "email_recuperare"), QStringLiteral("s@x.ro"));

        // Status 400 comes with a readable body, so the caller sees the server's sentence and not
        // a general text about the status.
        server.on(kSec, QStringLiteral("parola_schimba"),
                  fake::Reply::json(R"({"success":false,"message":"Parola veche greșită"})", 400));
        QCOMPARE(failureOf(api->parolaSchimba(QString(), QStringLiteral("v"), QStringLiteral("n"))),
                 QStringLiteral("Parola veche greșită"));
        const fake::Request *r = server.last(QStringLiteral("parola_schimba"));
        QCOMPARE(r->bodyKeys(), QStringList({"mod", "parola_veche", "parola_noua"}));
        // The first argument was a null QString, and "secretar" is sent in its place.
        QCOMPARE(r->bodyText("mod"), QStringLiteral("secretar"));

        server.on(kSec, QStringLiteral("parola_email_set"), fake::Reply::ok());
        await(api->parolaEmailSet(QStringLiteral("nou@x.ro")));
        QCOMPARE(server.last(QStringLiteral("parola_email_set"))->bodyText("email"), QStringLiteral("nou@x.ro"));
    }

    // The two attachment fields are sent together or not at all: a name without content, or
    // content without a name, leaves both out.
    void contactAttachmentNeedsNameAndContent_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sent");
        QTest::newRow("both") << "QUJD"
                              << "a.pdf" << true;
        // The "" literal becomes an empty but non-null QString, so this row passes an optional
        // that holds an empty string.
        QTest::newRow("name only") << ""
                                   << "a.pdf" << false;
        QTest::newRow("content only") << "QUJD"
                                      << "" << false;
        // QString() is null, which the test turns into std::nullopt. This row covers absent
        // values, the two above it empty ones.
        QTest::newRow("none") << QString() << QString() << false;
    }
    void contactAttachmentNeedsNameAndContent()
    {
        QFETCH(QString, content);
        QFETCH(QString, name);
        QFETCH(bool, sent);
        server.on(kSec, QStringLiteral("mesaj_contact"), fake::Reply::json(R"({"success":true,"message":"Trimis"})"));
        // isNull() and not isEmpty() keeps the two cases apart. With isEmpty() the rows with ""
        // would also become std::nullopt.
        std::optional<QString> c = content.isNull() ? std::nullopt : std::optional(content);
        std::optional<QString> n = name.isNull() ? std::nullopt : std::optional(name);
        const json::object reply =
            await(api->trimiteContact(c, n, QStringLiteral("e@x.ro"), QStringLiteral("Bună ziua"),
                                      QStringLiteral("Pop"), QStringLiteral("Ana"), QStringLiteral("Liceul 1")));
        QCOMPARE(jr::text(reply, "message"), QStringLiteral("Trimis"));
        // The comparison is sensitive to order, so the attachment keys are expected after the five
        // fixed ones, with the name before the content.
        QStringList keys{"nume", "prenume", "scoala", "email", "mesaj"};
        if (sent)
            keys << "atasament_nume"
                 << "atasament_base64";
        QCOMPARE(server.last(QStringLiteral("mesaj_contact"))->bodyKeys(), keys);
    }

    // The version check returns the content of "data" and sends a request that is independent of
    // the signed-in session.
    void versionCheck()
    {
        // A token and a county are set on purpose. Without them the missing headers below would
        // prove nothing.
        api->setAuth(QStringLiteral("tok"), QStringLiteral("cj"), UserType::velatro3);
        server.on(kSec, QStringLiteral("check_versiune"),
                  fake::Reply::json(R"({"success":true,"data":{"needs_update":true,"versiune_server":58,"mesaj":"Actualizați"}})"));
        const json::object d = await(api->checkVersiune(57));
        QVERIFY(jr::isTrue(jr::member(d, "needs_update")));
        QCOMPARE(jr::toInt(d, "versiune_server"), 58);
        const fake::Request *r = server.last(QStringLiteral("check_versiune"));
        QCOMPARE(r->queryKeys(), QStringList({"action", "judet", "versiune"}));
        // The session's county is "cj", yet the query carries "bc", so the value does not come
        // from setAuth.
        QCOMPARE(r->queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        QCOMPARE(r->queryValue(QStringLiteral("versiune")), QStringLiteral("57"));
        // Its own client: no credentials, no default header.
        QVERIFY(!r->hasHeader("Authorization"));
        QVERIFY(!r->hasHeader("X-Judet"));
        QVERIFY(!r->hasHeader("Content-Type"));
    }

    // Three replies that cannot be used: an error status, a page, and valid JSON whose "data" is a
    // list instead of an object. None of them may raise an error in the caller.
    void versionCheckQuietOnFailure_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << QByteArray("application/json") << QByteArray(R"({"success":false})") << 500;
        QTest::newRow("html") << QByteArray("text/html") << QByteArray("<html/>") << 200;
        QTest::newRow("data is a list") << QByteArray("application/json") << QByteArray(R"({"data":[1]})") << 200;
    }
    void versionCheckQuietOnFailure()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        server.on(kSec, QStringLiteral("check_versiune"), fake::Reply::text(body, status, type));
        const json::object d = await(api->checkVersiune(1));
        // Comparing the serialized object shows that the fallback has this single field and that
        // nothing from the reply leaks into it.
        QCOMPARE(jr::serialize(d), QByteArray(R"({"needs_update":false})"));
    }

    // A server that never answers must end in the same quiet "no update" result, and within the
    // time limit.
    void versionCheckUnreachable()
    {
        QTcpServer silent; // accepts, never answers the TLS handshake
        // With no port given, the system picks a free one. The connection itself succeeds, so the
        // client waits in the handshake and is not refused at once.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ApiService a(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort())));
        // The scale is static, so it applies to every client in the process until it is set back.
        HttpClient::setTimeScaleForTests(0.02); // 10 s -> 200 ms
        QElapsedTimer t;
        t.start();
        const json::object d = await(a.checkVersiune(1));
        // Reset before the checks, because a failing QCOMPARE returns from the function and would
        // leave later tests with shortened times.
        HttpClient::setTimeScaleForTests(1.0);
        QCOMPARE(jr::serialize(d), QByteArray(R"({"needs_update":false})"));
        // The bound lies between the scaled limit of 200 ms and the real one of 10 s. It leaves
        // room for a slow machine and still fails if the scaling has no effect.
        QVERIFY(t.elapsed() < 3000);
    }

    // The update arrives as raw bytes, and a refused download gives an empty optional instead of
    // an exception.
    void downloadUpdate()
    {
        // The explicit length of 5 is needed because the data starts with a zero byte. Without it
        // QByteArray would stop there and be empty.
        server.on(kSec, QStringLiteral("download_update"), fake::Reply::bytes(QByteArray("\x00\x01img", 5)));
        const auto bytes = await(api->downloadUpdate());
        QCOMPARE(bytes, std::optional(QByteArray("\x00\x01img", 5)));
        const fake::Request *r = server.last(QStringLiteral("download_update"));
        QCOMPARE(r->queryKeys(), QStringList({"action", "judet", "platforma"}));
        // The same action is scripted again, now with 404, so the second call has to come back
        // without a value.
        server.on(kSec, QStringLiteral("download_update"), fake::Reply::text("", 404));
        QVERIFY(!await(api->downloadUpdate()));
    }

    // Each list call has its own idea of which replies are usable. The steps below pin down when
    // "success" or "data" may be missing.
    void schoolStructure()
    {
        server.on(kSec, QStringLiteral("an_scolar"), fake::Reply::json(R"({"success":false,"data":{"ani":[{"id":1}]}})"));
        QCOMPARE(await(api->getAniScolari()).size(), size_t(1)); // success is not looked at
        // An empty object as "data" gives an empty list, whereas the next step, with no "data" at
        // all, is a failure.
        server.on(kSec, QStringLiteral("clase"), fake::Reply::json(R"({"success":true,"data":{}})"));
        QCOMPARE(await(api->getClase(7)).size(), size_t(0));
        server.on(kSec, QStringLiteral("clase"), fake::Reply::json(R"({"success":true})"));
        QVERIFY(!failureOf(api->getClase(7)).isEmpty());
        // This reply has no "success" field, and the list is still read from "data" under the name
        // of the action.
        server.on(kSec, QStringLiteral("structuri"), fake::Reply::json(R"({"data":{"structuri":[{"id":1},{"id":2}]}})"));
        QCOMPARE(await(api->getStructuri()).size(), size_t(2));
        server.on(kSec, QStringLiteral("elevi"), fake::Reply::json(R"({"data":{"elevi":[{"cnp":"1"}]}})"));
        QCOMPARE(await(api->getCatalogElevi(5011, 7)).size(), size_t(1));
        QCOMPARE(server.last(QStringLiteral("elevi"))->queryKeys(), QStringList({"action", "id_clasa_siiir", "id_an_scolar"}));
        server.on(kSec, QStringLiteral("sec_date_elev"), fake::Reply::json(R"({"success":true})"));
        // Here a reply without "data" counts as an empty result, unlike getClase above. The LL
        // suffix marks a 13-digit number that does not fit in 32 bits.
        QCOMPARE(await(api->getSecretariatDateElev(5090915040039LL, 7, 5011)).size(), size_t(0));
        const fake::Request *r = server.last(QStringLiteral("sec_date_elev"));
        QCOMPARE(r->queryValue(QStringLiteral("cnp")), QStringLiteral("5090915040039"));
        // The year comes before the class here, the reverse of the "elevi" request above, and the
        // comparison depends on that order.
        QCOMPARE(r->queryKeys(), QStringList({"action", "cnp", "id_an_scolar", "id_clasa_siiir"}));
    }
};

// Provides a main() with a QCoreApplication, so the network code has an application object and the
// tests need no display.
QTEST_GUILESS_MAIN(TestSessionActions)
#include "test_session_actions.moc"
