// The platform client frame: credentials on the wire, client choice, script
// URLs and time-outs.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "fake_server.h"
#include "test_env.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

// Drives ApiService against a local fake server and checks each request as it arrives there:
// method, path, query, headers and body. A typical test scripts a reply for an endpoint path and
// an action, awaits a call, then looks up the recorded request by its action. Qt Test runs init
// before each test function, so a test starts with a client that has no credentials and with a
// plain reply for the class list. Tests of URLs, time-outs and refused connections build an
// ApiService of their own with another base URL.
class TestApiFrame : public QObject {
    Q_OBJECT
    fake::Server server;
    // Rebuilt before each test, so a token or county set in one test cannot reach the next.
    std::unique_ptr<ApiService> api;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        // The server is started once and must be up before init asks for its base URL. If this
        // check fails, Qt Test runs none of the test functions.
        QVERIFY(server.start());
    }

    void init()
    {
        api = std::make_unique<ApiService>(server.baseUrl());
        server.clearRequests();
        server.clearScript();
        // An empty class list is the standing answer that lets getClase serve as a plain request
        // in several tests. It is set after the script is cleared, so that it is there when the
        // test begins.
        server.on(ApiService::secretariatPath, QStringLiteral("clase"), fake::Reply::ok(json::object{{"clase", json::array()}}));
    }

    void noHeadersBeforeSignIn()
    {
        await(api->getClase(7));
        const fake::Request *r = server.last(QStringLiteral("clase"));
        // The lookup gives a pointer, which is checked before the lines below read through it.
        QVERIFY(r);
        QVERIFY(!r->hasHeader("X-Judet"));
        QVERIFY(!r->hasHeader("Authorization"));
        QCOMPARE(r->header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r->method, QByteArray("GET"));
        // The list comparison is exact and ordered: a further parameter, or the action in second
        // place, would fail here.
        QCOMPARE(r->queryKeys(), QStringList({"action", "id_an_scolar"}));
        QCOMPARE(r->queryValue(QStringLiteral("id_an_scolar")), QStringLiteral("7"));
    }

    void failedSignInLeavesCounty()
    {
        server.on(ApiService::secretariatPath, QStringLiteral("login"), fake::Reply::refused(QStringLiteral("Nu")));
        // A refusal comes back as an ordinary reply with success false. It is not thrown, so no
        // handler is needed.
        const json::object reply = await(api->loginVelatro3(QStringLiteral("u"), QStringLiteral("p"),
                                                            QStringLiteral("cj"), QStringLiteral("secretar")));
        QVERIFY(jr::isFalse(jr::member(reply, "success")));
        const fake::Request *login = server.last(QStringLiteral("login"));
        QCOMPARE(login->header("X-Judet"), QByteArray("cj"));
        QVERIFY(!login->hasHeader("Authorization"));
        // A second request shows what the refused sign-in left behind in the client: the county cj
        // is still sent, but no token.
        await(api->getClase(1));
        const fake::Request *next = server.last(QStringLiteral("clase"));
        QCOMPARE(next->header("X-Judet"), QByteArray("cj"));
        QVERIFY(!next->hasHeader("Authorization"));
    }

    void signedInThenSignedOut()
    {
        api->setAuth(QStringLiteral("tok-1"), QStringLiteral("bc"), UserType::cadre);
        // Addresses are compared, so this asks for the very same client object and not merely an
        // equal one.
        QCOMPARE(&api->activeDio(), &api->dioCadre());
        await(api->getClase(1));
        QCOMPARE(server.last(QStringLiteral("clase"))->header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(server.last(QStringLiteral("clase"))->header("X-Judet"), QByteArray("bc"));
        // The token never travels in the URL.
        QVERIFY(!server.last(QStringLiteral("clase"))->hasQuery(QStringLiteral("token")));

        // Signing in again without signing out first must switch the active client from cadre to
        // elev.
        api->setAuth(QStringLiteral("tok-2"), QStringLiteral("bc"), UserType::elev);
        QCOMPARE(&api->activeDio(), &api->dioElev());
        // Clearing the credentials does two things: the active client falls back to dio(), and the
        // next request carries neither the token nor the county.
        api->clearAuth();
        QCOMPARE(&api->activeDio(), &api->dio());
        await(api->getClase(1));
        QVERIFY(!server.last(QStringLiteral("clase"))->hasHeader("Authorization"));
        QVERIFY(!server.last(QStringLiteral("clase"))->hasHeader("X-Judet"));
    }

    void activeClientEndpoints()
    {
        api->setAuth(QStringLiteral("t"), QStringLiteral("bc"), UserType::cadre);
        server.on(ApiService::cadrePath, QStringLiteral("ping"), fake::Reply::ok());
        // The request goes through whichever client is active. After a cadre sign-in it must
        // therefore arrive at cadrePath, the path the reply was scripted for.
        await(api->get(api->activeDio(), QStringLiteral("ping")));
        QCOMPARE(server.last(QStringLiteral("ping"))->path, ApiService::cadrePath);
    }

    void scriptUrls()
    {
        // A row's script is relative to the secretariat endpoint's folder.
        ApiService a(QUrl(QStringLiteral("https://scoala.example.ro")));
        QCOMPARE(a.scriptUrl(QStringLiteral("catalog_pdf.php")),
                 QStringLiteral("https://scoala.example.ro/cataloage/api/velatro3/catalog_pdf.php"));
        // A subfolder in the script name is kept: burse/burse_api.php is appended to the folder of
        // api.php, which itself drops out of the URL.
        QCOMPARE(a.scriptUrl(QStringLiteral("burse/burse_api.php")),
                 QStringLiteral("https://scoala.example.ro/cataloage/api/velatro3/burse/burse_api.php"));
        QCOMPARE(a.dio().baseUrl().toString(), QStringLiteral("https://scoala.example.ro/cataloage/api/velatro3/api.php"));
        QCOMPARE(a.dioCadre().baseUrl().toString(), QStringLiteral("https://scoala.example.ro/cataloage/api_cadre/api.php"));
        QCOMPARE(a.dioElev().baseUrl().toString(), QStringLiteral("https://scoala.example.ro/cataloage/api_elev/api.php"));
        // The port of the base URL has to survive in the script URL.
        ApiService withPort(QUrl(QStringLiteral("http://127.0.0.1:8765")));
        QCOMPARE(withPort.scriptUrl(QStringLiteral("condica_pdf.php")),
                 QStringLiteral("http://127.0.0.1:8765/cataloage/api/velatro3/condica_pdf.php"));
    }

    void scriptRequestKeepsClientHeaders()
    {
        api->setAuth(QStringLiteral("t9"), QStringLiteral("ct"), UserType::velatro3);
        const QString path = QStringLiteral("/cataloage/api/velatro3/burse/burse_api.php");
        server.on(path, QString(), fake::Reply::ok());
        CallOptions o;
        // The path option takes a complete URL and replaces the client's own endpoint for this one
        // call. The headers still come from the client, as the checks below show.
        o.path = api->scriptUrl(QStringLiteral("burse/burse_api.php"));
        await(api->get(api->dio(), QStringLiteral("x"), {}, o));
        const fake::Request *r = server.last(QStringLiteral("x"));
        QCOMPARE(r->path, path);
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer t9"));
        QCOMPARE(r->header("X-Judet"), QByteArray("ct"));
    }

    void queryValuesAreEncoded()
    {
        server.on(ApiService::secretariatPath, QStringLiteral("q"), fake::Reply::ok());
        // The value holds characters that have a meaning in a query. Sent raw, the & would end the
        // parameter after "Ana ", and the + could be read back as a space.
        QueryItems params{{QStringLiteral("nume"), QStringLiteral("Ana & Ion+1 = ș")}};
        await(api->get(api->dio(), QStringLiteral("q"), params));
        QCOMPARE(server.last(QStringLiteral("q"))->queryValue(QStringLiteral("nume")), QStringLiteral("Ana & Ion+1 = ș"));
    }

    void postBodyKeepsOrderAndTypes()
    {
        server.on(ApiService::secretariatPath, QStringLiteral("p"), fake::Reply::ok());
        json::object body;
        // The keys are added as z, a, l, b, which is not alphabetical, so a body that sorted its
        // keys would be caught.
        body["z"] = 17;
        body["a"] = 17.0;
        body["l"] = json::array{1, "x"};
        body["b"] = true;
        await(api->post(api->dio(), QStringLiteral("p"), body));
        const fake::Request *r = server.last(QStringLiteral("p"));
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->queryKeys(), QStringList({"action"}));
        // The bytes are compared as sent. The integer 17 stays 17 while the double 17.0 is written
        // as 1.7E1, which keeps the two types apart for the reader.
        QCOMPARE(r->body, QByteArray(R"({"z":17,"a":1.7E1,"l":[1,"x"],"b":true})"));
        QCOMPARE(r->bodyKeys(), QStringList({"z", "a", "l", "b"}));
        QVERIFY(r->bodyValue("a")->is_double());
        QVERIFY(r->bodyValue("z")->is_int64());
    }

    void connectTimeoutBoundsLongReceive()
    {
        // A TLS peer that accepts the connection and never answers the
        // handshake: only the connect time-out can end the wait.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        ApiService a(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort())));
        HttpClient::setTimeScaleForTests(0.01); // 15 s -> 150 ms, 300 s -> 3 s
        CallOptions o;
        // The receive limit is made far longer than the connect limit, so the kind of failure and
        // the time taken both tell which of the two ended the wait.
        o.receiveTimeoutMs = 300000;
        QElapsedTimer t;
        t.start();
        // Stays empty if the call does not throw a TransportError, which the check after the call
        // reports as a failure.
        std::optional<TransportError::Kind> kind;
        try {
            await(a.get(a.dio(), QStringLiteral("x"), {}, o));
        } catch (const TransportError &e) {
            kind = e.kind();
        }
        // The scale is static in HttpClient and would carry over into later tests. It is put back
        // before the checks because a failed check returns from the function at once.
        HttpClient::setTimeScaleForTests(1.0);
        QVERIFY(kind);
        QCOMPARE(*kind, TransportError::Kind::ConnectTimeout);
        // The bound lies between the two scaled limits: about 150 ms is expected, while waiting
        // for the receive limit would take 3 s.
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
    }

    void receiveTimeout()
    {
        // The answer is held back for 1500 ms, five times the scaled limit of 300 ms, so the
        // client gives up first.
        server.on(ApiService::secretariatPath, QStringLiteral("slow"), fake::Reply::ok().after(1500));
        HttpClient::setTimeScaleForTests(0.01); // 30 s -> 300 ms
        std::optional<TransportError::Kind> kind;
        try {
            await(api->get(api->dio(), QStringLiteral("slow")));
        } catch (const TransportError &e) {
            kind = e.kind();
        }
        HttpClient::setTimeScaleForTests(1.0);
        // Comparing the optionals covers the case without a failure too: an empty kind differs
        // from ReceiveTimeout.
        QCOMPARE(kind, std::optional(TransportError::Kind::ReceiveTimeout));
    }

    void refusedConnectionIsTransportError()
    {
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost));
        const quint16 port = s.serverPort();
        // Listening and then closing yields a port number on which nothing listens any more, so
        // the connection is refused.
        s.close();
        ApiService a(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
        // Remains empty when nothing is thrown, so the last comparison also catches a missing
        // failure.
        QString text;
        try {
            await(a.getClase(1));
        } catch (const TransportError &e) {
            QCOMPARE(e.kind(), TransportError::Kind::ConnectionRefused);
            QVERIFY(!e.hasResponse());
            text = e.message();
        }
        // Romanian only: Qt's "Connection refused" stays out of the text.
        QCOMPARE(text, QStringLiteral("Serverul a refuzat conexiunea."));
    }

    void badStatusCarriesReply()
    {
        server.on(ApiService::secretariatPath, QStringLiteral("clase"),
                  fake::Reply::json(R"({"success":false,"message":"Interzis"})", 403));
        try {
            await(api->getClase(1));
            // Reached only if the 403 was taken for a normal reply.
            QFAIL("no failure");
        } catch (const TransportError &e) {
            QCOMPARE(e.status(), 403);
            QVERIFY(e.message().contains(QStringLiteral("403")));
            // The body of the failed reply stays readable from the exception, beside the status
            // and the client's own message.
            QVERIFY(e.responseBody().contains("Interzis"));
        }
    }
};

// Creates a QCoreApplication without any GUI, which is enough for the event loop that the network
// calls need.
QTEST_GUILESS_MAIN(TestApiFrame)
#include "test_api_frame.moc"
