// The contracts back end over real HTTP on loopback: the bridge (what it
// sends, every failure text, the session bound to its main token), the
// client's four reply shapes and character sets, and what every service
// operation puts on the wire (method, script, query order, body keys) and
// makes of the reply.
#include "fake_server.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "test_env.h"

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

using namespace Contracte;

namespace {
// The bridge and the signature and stamp images share this script; the action in the query tells
// them apart.
const QString kAuth = QStringLiteral("/contracte_admin/api/auth.php");
const QString kContracte = QStringLiteral("/contracte_admin/api/contracte.php");

// Turns a received query into "key=value" texts in the order of arrival, so that the comparisons
// below check the order of the parameters too.
QStringList queryOf(const fake::Request &r)
{
    QStringList q;
    for (const auto &[k, v] : r.query)
        q << k + u'=' + v;
    return q;
}

QString msg(const json::object &o) { return jr::text(o.if_contains("message")); }

// A row of the contracts script for an action of the test's own.
Rows::Action probe(const char *action)
{
    // Describes an operation by hand, so a test can use an action that no service has ("x",
    // "lent") and still pass through the real client. Result::Whole hands back the complete reply
    // map, with success and message. Designated initializers must stay in the order in which
    // Rows::Action declares its members.
    return {.op = "probe",
            .family = "contracte",
            .method = Rows::Method::Get,
            .script = "contracte.php",
            .action = action,
            .form = Rows::Form::Envelope,
            .result = Rows::Result::Whole};
}

// A successful bridge reply. Tests that bridge twice give each reply its own token, to see which
// session a later request belongs to.
fake::Reply bridgeOk(const char *token = "ctok-1")
{
    json::object abonat{{"id", 1}, {"denumire", "Liceul Demo"}, {"este_unitate_scolara", 1}, {"is_superadmin", 0}};
    return fake::Reply::ok(json::object{{"token", token}, {"abonat", abonat}});
}

// A port with nobody listening.
QUrl deadServer()
{
    // Listening makes the system pick a free port and closing gives it up again, so a connection
    // to it is normally refused at once and the test need not wait for a timeout.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}
} // namespace

// Each test scripts replies on a fake server, runs a service call through await, and then looks at
// two things: the request the server recorded and the value the call gave back. The session lives
// in ContracteAdminService; the other services are built on the spot over *admin and share its
// token. The server runs for the whole class, while its script, its record of requests and the
// session start afresh for each test and each row.
class TestContracteServices : public QObject {
    Q_OBJECT
    fake::Server server;
    // Handed on as a plain pointer, so it must outlive its users. Members are destroyed in reverse
    // order, and admin below therefore goes first.
    QNetworkAccessManager nam;
    std::unique_ptr<ContracteAdminService> admin;

    // Bridges with fixed tokens: the main token is main-1 and the contracts token ctok-1, which is
    // what later checks of the Authorization header expect.
    void openSession()
    {
        server.on(kAuth, QStringLiteral("login_from_velatro3"), bridgeOk());
        await(admin->ensureLoggedIn(QStringLiteral("main-1"), QStringLiteral("bc")));
        QCOMPARE(admin->token().value_or(QString()), QStringLiteral("ctok-1"));
        // Forgets the bridge request, so counts and last() afterwards concern only what the test
        // itself sends.
        server.clearRequests();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }
    // Qt calls this before every test function and before every data row, so no reply, request or
    // token passes from one row to the next.
    void init()
    {
        server.clearScript();
        server.clearRequests();
        // A new service has no token: a test that needs one must bridge first, itself or through
        // openSession.
        admin = std::make_unique<ContracteAdminService>(&nam, server.baseUrl());
    }

    // Follows one service through four states: bridged, asked again with the same main token,
    // bridged for another one, and signed out.
    void bridgeOnTheWire()
    {
        server.on(kAuth, QStringLiteral("login_from_velatro3"), bridgeOk());
        await(admin->ensureLoggedIn(QStringLiteral("main-1"), QStringLiteral("bc")));
        const fake::Request *r = server.last(QStringLiteral("login_from_velatro3"));
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->path, kAuth);
        // The action travels in the query and the county in the body; judet is the only body key.
        QCOMPARE(queryOf(*r), QStringList{"action=login_from_velatro3"});
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer main-1"));
        QCOMPARE(r->bodyKeys(), QStringList{"judet"});
        QCOMPARE(r->bodyText("judet"), QStringLiteral("bc"));
        // A newly built AuthService sees the subscriber, because it reads the session of admin and
        // keeps none of its own.
        QCOMPARE(AuthService(*admin).abonat()->denumire, QStringLiteral("Liceul Demo"));
        QVERIFY(AuthService(*admin).abonat()->esteUnitateScolara);

        // Held for this main token: nothing more is sent.
        await(admin->ensureLoggedIn(QStringLiteral("main-1"), QStringLiteral("bc")));
        // Still 1 after two calls: the second found a token that belongs to main-1 and was
        // answered from memory.
        QCOMPARE(server.count(QStringLiteral("login_from_velatro3")), 1);

        // The contracts token rides on later requests, never the main one.
        server.on(kContracte, QStringLiteral("list"), fake::Reply::ok(json::array()));
        // The reply is not looked at here; the call only serves to put a request on the wire.
        await(ContracteService(*admin).getContracte());
        QCOMPARE(server.last(QStringLiteral("list"))->header("Authorization"), QByteArray("Bearer ctok-1"));
        QCOMPARE(server.last(QStringLiteral("list"))->header("Content-Type"), QByteArray("application/json"));

        // Another main session bridges again, with its own token.
        server.on(kAuth, QStringLiteral("login_from_velatro3"), bridgeOk("ctok-2"));
        await(admin->ensureLoggedIn(QStringLiteral("main-2"), QStringLiteral("bc")));
        // A different main token makes the stored contracts token invalid even though nobody
        // signed out, so the count goes from 1 to 2.
        QCOMPARE(server.count(QStringLiteral("login_from_velatro3")), 2);
        QCOMPARE(server.last(QStringLiteral("login_from_velatro3"))->header("Authorization"), QByteArray("Bearer main-2"));
        QCOMPARE(admin->token().value_or(QString()), QStringLiteral("ctok-2"));

        // Drops the token and the subscriber together; one without the other would describe a
        // session that does not exist.
        admin->clearAuth();
        QVERIFY(!admin->token());
        QVERIFY(!AuthService(*admin).abonat());
        await(ContracteService(*admin).getContracte());
        // Without a token the request still goes out, but without the header, not with an empty
        // Bearer.
        QVERIFY(!server.last(QStringLiteral("list"))->hasHeader("Authorization"));
    }

    // Each row is a complete HTTP reply and the text the user must see for it. Several have status
    // 200: the bridge has to judge the body, not only the status.
    void bridgeFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // success must be the JSON value true. The number 1 is a refusal even with a token beside
        // it, and as there is no message the general text is shown.
        QTest::newRow("success 1") << 200 << QByteArray("application/json")
                                   << QByteArray(R"({"success":1,"data":{"token":"t"}})") << "Bridge eșuat";
        QTest::newRow("refused with message")
            << 200 << QByteArray("application/json")
            << QByteArray(R"({"success":false,"message":"Unitate fără abonament"})") << "Unitate fără abonament";
        // A message from the server wins over the status: the 401 itself is not mentioned.
        QTest::newRow("401 with message")
            << 401 << QByteArray("application/json")
            << QByteArray(R"({"success":false,"message":"Token VELATRO3 invalid"})") << "Token VELATRO3 invalid";
        // A page instead of JSON is reported with its status and none of its content.
        QTest::newRow("200 plain text") << 200 << QByteArray("text/html") << QByteArray("<html>eroare</html>")
                                        << "Răspuns API non-JSON (200)";
        // Here success is true, but without a usable token there is no session, so the call must
        // fail all the same.
        QTest::newRow("empty token") << 200 << QByteArray("application/json")
                                     << QByteArray(R"({"success":true,"data":{"token":"","abonat":null}})")
                                     << "Token contracte_admin lipsă din răspuns";
        QTest::newRow("missing token") << 200 << QByteArray("application/json")
                                       << QByteArray(R"({"success":true,"data":{"abonat":{"id":1}}})")
                                       << "Token contracte_admin lipsă din răspuns";
        QTest::newRow("502 page") << 502 << QByteArray("text/html") << QByteArray("<h1>Bad gateway</h1>")
                                  << "Serverul a răspuns cu eroarea 502.";
        // The token goes into a header: only a non-blank text of a token's length.
        const QString missing = QStringLiteral("Token contracte_admin lipsă din răspuns");
        // The number is not turned into the text "12345"; only a JSON text can be a token.
        QTest::newRow("numeric token") << 200 << QByteArray("application/json")
                                       << QByteArray(R"({"success":true,"data":{"token":12345}})") << missing;
        QTest::newRow("object token") << 200 << QByteArray("application/json")
                                      << QByteArray(R"({"success":true,"data":{"token":{"a":1}}})") << missing;
        QTest::newRow("blank token") << 200 << QByteArray("application/json")
                                     << QByteArray(R"({"success":true,"data":{"token":"  \t "}})") << missing;
        // The \r\n are JSON escapes inside a raw literal and become a real line break once parsed.
        // In a header that would start a second header line, so the whole token is refused, not
        // trimmed.
        QTest::newRow("token with a line break")
            << 200 << QByteArray("application/json")
            << QByteArray(R"({"success":true,"data":{"token":"ab\r\nX-Evil: 1"}})") << missing;
        // 5000 characters is beyond the accepted length; the limit itself is not checked here.
        QTest::newRow("overlong token") << 200 << QByteArray("application/json")
                                        << QByteArray("{\"success\":true,\"data\":{\"token\":\"" + QByteArray(5000, 'a') + "\"}}")
                                        << missing;
        // A message that is really a PHP error report is replaced by a general sentence, so paths
        // and exception names do not reach the user.
        QTest::newRow("php error as message")
            << 200 << QByteArray("application/json")
            << QByteArray(R"({"success":false,"message":"<b>Fatal error</b>: Uncaught PDOException in /var/www/api.php:12"})")
            << "Serverul a întâmpinat o eroare. Încercați din nou mai târziu.";
    }
    void bridgeFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        fake::Reply reply;
        reply.status = status;
        reply.contentType = type;
        reply.body = body;
        server.on(kAuth, QStringLiteral("login_from_velatro3"), reply);
        // failureOf gives the text of the exception the call ended with, so the failure can be
        // compared like any other value.
        const QString failure = failureOf(admin->ensureLoggedIn(QStringLiteral("m"), QStringLiteral("bc")));
        // For the 502 page only the number is required in the text; the other rows must match word
        // for word.
        if (QByteArray(QTest::currentDataTag()) == "502 page")
            QVERIFY2(failure.contains(QStringLiteral("502")), qPrintable(failure));
        else
            QCOMPARE(failure, message);
        // Nothing is kept: "Reîncearcă" asks again.
        QVERIFY(!admin->token());
        QVERIFY(!admin->abonat());
        // Same main token as before. A remembered failure, or a half-stored session, would answer
        // this call without a request.
        failureOf(admin->ensureLoggedIn(QStringLiteral("m"), QStringLiteral("bc")));
        // The row began with no requests on record, so 2 means one for each attempt.
        QCOMPARE(server.count(QStringLiteral("login_from_velatro3")), 2);
    }

    void bridgeWithoutServer()
    {
        // A service of its own, pointed at the closed port, so the shared one is not involved.
        ContracteAdminService offline(&nam, deadServer());
        const QString failure = failureOf(offline.ensureLoggedIn(QStringLiteral("m"), QStringLiteral("bc")));
        // The exact text comes from the network layer and is not fixed here; it only has to say
        // something.
        QVERIFY(!failure.isEmpty());
        QVERIFY(!offline.token());
    }

    // Whatever arrives, the client hands back an object with success and message. The rows cover
    // an object of the server's own, a page, broken or unsuitable JSON, and bodies in several
    // character sets.
    void replyShapes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        // The key is expected only for bodies that were no JSON at all, where it keeps the HTTP
        // status the page came with.
        QTest::addColumn<int>("rawStatus"); // -1: no _raw_status key
        const QByteArray page = "<html><head><title>502</title></head><body>\n<h1>Bad   Gateway</h1>\n<p>"
                                + QByteArray(300, 'x') + "</p></body></html>";
        // Shows the shortening of a page: tags are removed and runs of blanks joined, which leaves
        // "502 Bad Gateway " with 16 characters and then the x's. The text is cut at 120, so 120 -
        // 16 = 104 x's remain, followed by three dots.
        QTest::newRow("html 502") << 502 << QByteArray("text/html") << page << false
                                  << QStringLiteral("Server 502: 502 Bad Gateway ") + QString(120 - 16, u'x') + "..." << 502;
        // Below the limit the page's text is shown whole, without dots. Status 200 does not make a
        // page a success.
        QTest::newRow("short html 200") << 200 << QByteArray("text/html; charset=utf-8")
                                        << QByteArray("<p>Întreținere</p>") << false << "Server 200: Întreținere" << 200;
        // The body decides, not the declared type: after leading blanks it starts as a JSON object
        // and is read as one.
        QTest::newRow("json as text/plain") << 200 << QByteArray("text/plain")
                                            << QByteArray("  \n {\"success\":true,\"message\":\"ok\"}") << true << "ok" << -1;
        // Well-formed JSON, but the client promises an object, so a list is refused. The expected
        // text ends in ": " because the reason that follows is not fixed here.
        QTest::newRow("json list") << 200 << QByteArray("application/json") << QByteArray("[1,2]") << false
                                   << "Răspuns JSON invalid: " << -1;
        QTest::newRow("broken json") << 200 << QByteArray("application/json") << QByteArray("{\"success\":") << false
                                     << "Răspuns JSON invalid: " << -1;
        // An object from the server passes unchanged even with status 500, including the key the
        // client does not know, and gets no _raw_status.
        QTest::newRow("json 500") << 500 << QByteArray("application/json")
                                  << QByteArray(R"({"success":false,"message":"Eroare internă","extra":1})") << false
                                  << "Eroare internă" << -1;
        // The byte e9 followed by a blank is not valid UTF-8, so the page is read as Latin-1,
        // where e9 is é.
        QTest::newRow("latin-1 page") << 503 << QByteArray("text/html") << QByteArray("<b>Indisponibil \xe9t\xe9</b>")
                                      << false << "Server 503: Indisponibil été" << 503;
        // The declared character set is obeyed: e3 is ã in Latin-1, so the name comes out as
        // "Bacãu" and not with the Romanian ă.
        QTest::newRow("declared latin-1 json")
            << 200 << QByteArray("application/json; charset=iso-8859-1")
            << QByteArray("{\"success\":true,\"message\":\"Bac\xe3u\"}") << true << "Bacãu" << -1;
        // With no character set declared, JSON is taken as UTF-8.
        QTest::newRow("utf-8 json without charset")
            << 200 << QByteArray("application/json") << QByteArray("{\"success\":true,\"message\":\"Bacău\"}") << true
            << "Bacău" << -1;
        // A server's error report is not shown: its Romanian stand-in is.
        const QString fault = QStringLiteral("Serverul a întâmpinat o eroare. Încercați din nou mai târziu.");
        QTest::newRow("php warning page") << 200 << QByteArray("text/html")
                                          << QByteArray("<br />\n<b>Warning</b> : x in /var/www/a.php on line 4<br />")
                                          << false << QStringLiteral("Server 200: ") + fault << 200;
        // Bytes that are no text say nothing either (control characters never reach a message).
        QTest::newRow("binary body") << 200 << QByteArray("application/octet-stream")
                                     << QByteArray("\x00\x06PK\x03\x04"
                                                   "docx",
                                                   10)
                                     << false << QStringLiteral("Server 200: ") + fault << 200;
        // Here the report sits inside a proper JSON object: only the message is replaced, while
        // extra stays, which the check on data below relies on.
        QTest::newRow("php report as message")
            << 500 << QByteArray("application/json")
            << QByteArray(R"({"success":false,"message":"Fatal error: Uncaught PDOException in /var/www/api.php:12","extra":1})")
            << false << fault << -1;
    }
    void replyShapes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(int, rawStatus);
        fake::Reply reply;
        reply.status = status;
        reply.contentType = type;
        reply.body = body;
        server.on(kContracte, QStringLiteral("x"), reply);
        // Awaiting gives a plain object in every row: a failed reply is reported inside it and not
        // as an exception.
        const json::object o = await(admin->api().run(probe("x")));
        QCOMPARE(jr::isTrue(o.if_contains("success")), success);
        // A text ending in ": " is only the beginning; the message must continue after it, so an
        // empty reason fails too.
        if (message.endsWith(QStringLiteral(": ")))
            QVERIFY2(msg(o).startsWith(message) && msg(o).size() > message.size(), qPrintable(msg(o)));
        else
            QCOMPARE(msg(o), message);
        QCOMPARE(o.contains("_raw_status"), rawStatus >= 0);
        if (rawStatus >= 0)
            QCOMPARE(o.at("_raw_status").as_int64(), qint64(rawStatus));
        // A refusal made up by the client has data set to null, so callers can read the key
        // without asking for it first. Rows with extra are the server's own object, to which
        // nothing is added.
        if (!success && !o.contains("extra"))
            QVERIFY(o.at("data").is_null());
    }

    void jsonRepliesAreCapped()
    {
        // A list past the platform client's cap is refused before it is read.
        QByteArray huge = R"({"success":true,"data":[)";
        // 51 MiB of blanks inside the list keep the JSON valid, so the size is the only reason
        // left to refuse it.
        huge += QByteArray(51 * 1024 * 1024, ' ');
        huge += "]}";
        server.on(kContracte, QStringLiteral("list"), fake::Reply::text(huge, 200, "application/json"));
        huge.clear();
        // Runs the named operation without the service on top, to see the reply map itself and not
        // a Listing made from it.
        const json::object o = await(admin->api().run("contracte.getContracte"));
        QVERIFY(!jr::isTrue(o.if_contains("success")));
        QCOMPARE(msg(o), QStringLiteral("Eroare rețea: Răspunsul serverului este prea mare."));
        // Lets go of the large scripted reply as soon as it is no longer needed.
        server.clearScript();
    }

    // A refused contracts token is renewed once through the bridge with the
    // main token; a second refusal, or a bridge that fails, ends the contracts
    // session with a message that says so.
    void refusedTokenRenewsOnce_data()
    {
        QTest::addColumn<int>("secondStatus"); // the list's status after the renewal
        QTest::addColumn<bool>("bridgeAgain"); // the second bridge succeeds
        QTest::addColumn<bool>("success");
        // The full sequence: list refused with 401, bridge gives ctok-2, list repeated with it and
        // accepted.
        QTest::newRow("renewed") << 200 << true << true;
        QTest::newRow("refused again") << 401 << true << false;
        // The bridge itself refuses, so the list is not repeated and its second status never comes
        // into play.
        QTest::newRow("bridge refused") << 200 << false << false;
    }
    void refusedTokenRenewsOnce()
    {
        QFETCH(int, secondStatus);
        QFETCH(bool, bridgeAgain);
        QFETCH(bool, success);
        // Queued replies are given out in turn: the first answers the sign-in below, the second
        // the renewal.
        server.onQueue(kAuth, QStringLiteral("login_from_velatro3"),
                       {bridgeOk("ctok-1"), bridgeAgain ? bridgeOk("ctok-2") : fake::Reply::refused(QStringLiteral("Nu"))});
        await(admin->ensureLoggedIn(QStringLiteral("main-1"), QStringLiteral("bc")));
        // The sign-in is forgotten, so from here on a bridge request can only be a renewal.
        server.clearRequests();
        const fake::Reply refused = fake::Reply::json(R"({"success":false,"message":"Token invalid"})", 401);
        // The first list request is always refused; the second answer is what the row chooses.
        server.onQueue(kContracte, QStringLiteral("list"),
                       {refused, secondStatus == 401 ? refused : fake::Reply::ok(json::array{})});
        // Used twice: once for the request under test and once, at the end, for a request after
        // the session has ended.
        const auto get = [&] { return await(admin->api().run("contracte.getContracte")); };
        const json::object o = get();
        QCOMPARE(jr::isTrue(o.if_contains("success")), success);
        // Exactly one renewal in every row. A second 401 must not start another, or the client and
        // the server could go on like this without end.
        QCOMPARE(server.count(QStringLiteral("login_from_velatro3")), 1);
        // The renewal uses the main token remembered from the sign-in; the caller passes nothing
        // again.
        QCOMPARE(server.last(QStringLiteral("login_from_velatro3"))->header("Authorization"), QByteArray("Bearer main-1"));
        if (success) {
            QCOMPARE(server.count(QStringLiteral("list")), 2);
            // The repeated request must carry the new token; repeating it with ctok-1 would only
            // be refused again.
            QCOMPARE(server.last(QStringLiteral("list"))->header("Authorization"), QByteArray("Bearer ctok-2"));
            QCOMPARE(admin->token().value_or(QString()), QStringLiteral("ctok-2"));
            return;
        }
        // The user reads that the session is over, and not the server's "Token invalid" or "Nu".
        QCOMPARE(msg(o), AdminClient::sessionEnded);
        // With a new token the list is asked twice; when the bridge refuses there is nothing to
        // repeat it with, so it stays at 1.
        QCOMPARE(server.count(QStringLiteral("list")), bridgeAgain ? 2 : 1);
        // The refused token is dropped, which is what keeps the next request from trying to renew
        // again.
        QVERIFY(!admin->token());
        // Not every later request the same way: without a session nothing
        // is renewed, and the next visit to the module bridges anew.
        server.clearRequests();
        get();
        QCOMPARE(server.count(QStringLiteral("login_from_velatro3")), 0);
    }

    void noServer()
    {
        // A client used directly, without a ContracteAdminService around it. baseFor gives it the
        // same kind of address the service would use.
        AdminClient client(&nam, ContracteAdminService::baseFor(deadServer()), {});
        const json::object o = await(client.run("contracte.getContracte"));
        // Asks for an explicit false: a reply object without the key would not do.
        QVERIFY(jr::isFalse(o.if_contains("success")));
        QVERIFY(msg(o).startsWith(QStringLiteral("Eroare rețea: ")));
        QVERIFY(o.at("data").is_null());
        // Nothing arrived, so there is no HTTP status to report.
        QVERIFY(!o.contains("_raw_status"));
    }

    void timeOuts()
    {
        // 15 s to connect, 30 s to receive: a back end that never answers ends in a network error.
        HttpClient::setTimeScaleForTests(0.002);
        // With the scale at 0.002, 15 s shrink to 30 ms and 30 s to 60 ms, so a reply held back
        // for 2000 ms comes far too late for either.
        server.on(kContracte, QStringLiteral("lent"), fake::Reply::ok().after(2000));
        const json::object o = await(admin->api().run(probe("lent")));
        // Put back before the check, because a failing QVERIFY2 leaves the function at once and
        // would leave the short times to the tests that follow.
        HttpClient::setTimeScaleForTests(1);
        QVERIFY2(msg(o).startsWith(QStringLiteral("Eroare rețea: ")), qPrintable(msg(o)));
    }

    void queryOrder()
    {
        // The action first, then the row's parameters in order; an empty or
        // missing filter is left out.
        server.on(QStringLiteral("/contracte_admin/api/documente_mele.php"), QString(), fake::Reply::ok());
        // The four arguments are type, search text, start and end date. The first is an empty text
        // and the third has no value; both vanish from the query, and the others keep their order.
        await(admin->api().run("documente.list", {Rows::arg(QString()), Rows::arg(QStringLiteral("a b")), Rows::Arg(),
                                                  Rows::arg(QStringLiteral("2026-01-31"))}));
        QCOMPARE(queryOf(*server.last()), (QStringList{"action=list", "q=a b", "data_end=2026-01-31"}));
    }

    // Shows how a list operation tells its outcomes apart: records, a refusal with its reason, a
    // success without a list, and a list with a damaged item.
    void listsAndRefusals()
    {
        openSession();
        server.on(QStringLiteral("/contracte_admin/api/categorii.php"), QStringLiteral("list"),
                  fake::Reply::json(R"({"success":1,"data":[{"id":1,"tip":"A"}]})"));
        Listing<CategorieContract> cat = await(ContracteService(*admin).getCategorii());
        // success is the number 1, not true, so the valid item in the reply is ignored and the
        // listing counts as refused.
        QVERIFY(cat.items.isEmpty());
        QVERIFY(cat.refused);
        // A refused list says why, so the screen does not show it as empty.
        server.on(QStringLiteral("/contracte_admin/api/clienti.php"), QStringLiteral("list"),
                  fake::Reply::json(R"({"success":false,"message":"Abonament expirat"})", 403));
        const Listing<Client> cl = await(ContracteService(*admin).getClienti());
        QVERIFY(cl.refused);
        QCOMPARE(cl.message, QStringLiteral("Abonament expirat"));
        server.on(kContracte, QStringLiteral("list"),
                  fake::Reply::json(R"({"success":true,"data":[{"id":1,"client_id":"4","titlu":"A"},{"id":2,"client_id":4.0,"numar_contract":7}]})"));
        const Listing<Contract> ct = await(ContracteService(*admin).getContracte());
        // Both spellings of the client, "4" and 4.0, must survive the way through the service, not
        // only through Contract::fromJson.
        QCOMPARE(ct.items.size(), 2);
        QVERIFY(!ct.refused);
        QCOMPARE(ct.items[1].clientId, qint64(4));
        QCOMPARE(ct.items[1].numarContract, QStringLiteral("7"));
        // A success whose data is not a list.
        server.on(QStringLiteral("/contracte_admin/api/templateuri.php"), QStringLiteral("list"),
                  fake::Reply::json(R"({"success":true,"data":{"id":1}})"));
        // The templates operation takes an object in place of a list as no items.
        QVERIFY(await(TemplateUriService(*admin).list()).items.isEmpty());
        server.on(QStringLiteral("/contracte_admin/api/adrese.php"), QStringLiteral("list"),
                  fake::Reply::json(R"({"success":true,"data":{"id":1}})"));
        // The addresses operation fails for the very same reply. The difference belongs to each
        // operation, so a change to shared list reading must keep both.
        QVERIFY(!failureOf(AdreseService(*admin).getAdrese()).isEmpty());
        // An item that is not a record fails the list.
        server.on(QStringLiteral("/contracte_admin/api/module.php"), QStringLiteral("list"),
                  fake::Reply::json(R"({"success":true,"data":[{"id":1},3]})"));
        // One bad item fails the whole call: the first, valid record is not returned alone, so a
        // shortened list is never shown as complete.
        QVERIFY(!failureOf(ContracteService(*admin).getModule()).isEmpty());
    }

    // Three outcomes for an image: none stored gives an empty optional, a good one gives its
    // bytes, and a damaged one throws.
    void images()
    {
        openSession();
        server.on(kAuth, QStringLiteral("get_semnatura"), fake::Reply::json(R"({"success":true,"data":{}})"));
        QVERIFY(!await(ContracteService(*admin).getSemnatura()));
        server.on(kAuth, QStringLiteral("get_stampila"), fake::Reply::json(R"({"success":true,"data":{"imagine":"iVBORw=="}})"));
        // The service decodes the text itself, so callers get bytes and never base64.
        QCOMPARE(await(ContracteService(*admin).getStampila()).value(), QByteArray::fromBase64("iVBORw=="));
        server.on(kAuth, QStringLiteral("get_semnatura"),
                  fake::Reply::json(R"({"success":true,"data":{"imagine":"@@nu-e-base64@@"}})"));
        // Characters outside the base64 alphabet are an error; skipping them would give a wrong
        // image without a word.
        QVERIFY(!failureOf(ContracteService(*admin).getSemnatura()).isEmpty());
        server.on(kAuth, QStringLiteral("get_semnatura"), fake::Reply::json(R"({"success":false,"data":{"imagine":"iVBORw=="}})"));
        // A refusal wins over its content: the image beside success false is not used.
        QVERIFY(!await(ContracteService(*admin).getSemnatura()));
    }

    // Every write on the wire: method, script, query, body keys and kinds.
    void writesOnTheWire_data()
    {
        // op selects the call in the switch below, so a new row needs a new case with the same
        // number.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("action");
        // The expected body is compared as exact text, which fixes the order of the keys, the
        // nulls and the kinds at once.
        QTest::addColumn<QString>("body");
        QTest::newRow("set_module") << 0 << kContracte << "set_module"
                                    << R"({"contract_id":5,"module":[{"modul_id":3,"ordine":1},{"modul_id":1,"ordine":2}]})";
        // Empty because a contract has too many keys to repeat here; this row is checked by its
        // keys instead.
        QTest::newRow("addContract") << 1 << kContracte << "add"
                                     << "";
        QTest::newRow("deleteClient") << 2 << "/contracte_admin/api/clienti.php"
                                      << "delete"
                                      << R"({"id":9})";
        // This row and the next send the same category: the update names its id, the add leaves it
        // out.
        QTest::newRow("updateCategorie") << 3 << "/contracte_admin/api/categorii.php"
                                         << "update"
                                         << R"({"id":2,"tip":"T","obiect":null,"descriere":null,"partajat_unitati_scolare":1})";
        QTest::newRow("addCategorie") << 4 << "/contracte_admin/api/categorii.php"
                                      << "add"
                                      << R"({"tip":"T","obiect":null,"descriere":null,"partajat_unitati_scolare":1})";
        QTest::newRow("uploadSemnatura") << 5 << kAuth << "upload_semnatura"
                                         << R"({"imagine":"AAEC/w=="})";
        QTest::newRow("deleteStampila") << 6 << kAuth << "delete_stampila"
                                        << "{}";
        // Details that were not given go out as null and are not left out; the content travels as
        // base64 inside the JSON.
        QTest::newRow("upload") << 7 << "/contracte_admin/api/documente_mele.php"
                                << "upload"
                                << R"({"tip":"contract","titlu":"Act","fisier_nume":"a.docx","fisier_base64":"YWJj","numar_document":null,"data_document":null,"observatii":null,"status":null})";
        // No sharing flag was passed, so its key is missing and the server is told nothing about
        // sharing. An absent description, by contrast, is sent as null.
        QTest::newRow("template update") << 8 << "/contracte_admin/api/templateuri.php"
                                         << "update"
                                         << R"({"id":4,"tip":"cerere","denumire":"Cerere","descriere":null})";
        // Here sharing was passed as false, so the key is there with 0.
        QTest::newRow("template shared") << 9 << "/contracte_admin/api/templateuri.php"
                                         << "update"
                                         << R"({"id":4,"tip":null,"denumire":"Cerere","descriere":"d","partajat_unitati_scolare":0})";
        QTest::newRow("uploadBlob") << 10 << "/contracte_admin/api/documente_mele.php"
                                    << "upload_blob"
                                    << R"({"id":6,"fisier_nume":"x.docx","fisier_base64":"eHk="})";
        QTest::newRow("cloneShared") << 11 << "/contracte_admin/api/templateuri.php"
                                     << "clone_shared"
                                     << R"({"id_template_partajat":12})";
        // An empty selection is sent as an empty list, not left out.
        QTest::newRow("setPvModule") << 12 << "/contracte_admin/api/procese_verbale.php"
                                     << "set_module"
                                     << R"({"pv_id":3,"module":[]})";
        QTest::newRow("saveAdresaContent") << 13 << "/contracte_admin/api/adrese.php"
                                           << "save_content"
                                           << R"({"adresa_id":8,"continut":[{"text":"a"},{"_semnatari":true}]})";
        QTest::newRow("addDocument") << 14 << "/contracte_admin/api/documente.php"
                                     << "add"
                                     << R"({"contract_id":5,"tip_document":"anexa","titlu":"A","numar_document":null,"data_document":null,"continut":null,"fisier_url":null,"fisier_nume":null,"status":"draft"})";
    }
    void writesOnTheWire()
    {
        QFETCH(int, op);
        QFETCH(QString, path);
        QFETCH(QString, action);
        QFETCH(QString, body);
        openSession();
        // Scripted for this path and action only. The extra key is one the client does not know,
        // used at the end to see whether the reply is passed on whole.
        server.on(path, action, fake::Reply::json(R"({"success":true,"data":{"id":77},"extra":"x"})"));
        const ContracteService c(*admin);
        json::object reply;
        switch (op) {
        case 0:
            // Each pair is module id, then position: {3, 1} becomes modul_id 3 with ordine 1.
            reply = await(c.setContractModule(5, {{3, 1}, {1, 2}}));
            break;
        case 1: {
            Contract k;
            k.id = 99; // an add never carries an id
            k.clientId = 4;
            reply = await(c.addContract(k));
            break;
        }
        case 2:
            reply = await(c.deleteClient(9));
            break;
        case 3:
        case 4: {
            CategorieContract cat;
            // Set for both operations, so the add shows that the service leaves out an id the
            // caller did provide.
            cat.id = 2;
            cat.tip = QStringLiteral("T");
            cat.partajatUnitatiScolare = true;
            reply = op == 3 ? await(c.updateCategorie(cat)) : await(c.addCategorie(cat));
            break;
        }
        case 5:
            // The length is given because the first byte is zero; taken as a C text the image
            // would be empty.
            reply = await(c.uploadSemnatura(QByteArray("\x00\x01\x02\xff", 4)));
            break;
        case 6:
            reply = await(c.deleteStampila());
            break;
        case 7: {
            DocumenteService::Upload u;
            u.tip = QStringLiteral("contract");
            u.titlu = QStringLiteral("Act");
            u.fisierNume = QStringLiteral("a.docx");
            u.fisierBytes = QByteArray("abc");
            reply = await(DocumenteService(*admin).upload(u));
            break;
        }
        case 8:
            // The call without the last argument leaves sharing alone; the next case passes false,
            // which is a decision and is sent.
            reply = await(TemplateUriService(*admin).update(4, QStringLiteral("cerere"), QStringLiteral("Cerere"), std::nullopt));
            break;
        case 9:
            reply = await(TemplateUriService(*admin).update(4, std::nullopt, QStringLiteral("Cerere"), QStringLiteral("d"), false));
            break;
        case 10:
            reply = await(DocumenteService(*admin).uploadBlob(6, QStringLiteral("x.docx"), "xy"));
            break;
        case 11:
            reply = await(TemplateUriService(*admin).cloneShared(12));
            break;
        case 12:
            reply = await(ProceseVerbaleService(*admin).setPvModule(3, {}));
            break;
        case 13: {
            // Content blocks are passed as raw JSON, so a marker such as _semnatari must arrive as
            // a boolean; unlike record flags it is not turned into 1.
            json::array blocks{json::object{{"text", "a"}}, json::object{{"_semnatari", true}}};
            reply = await(AdreseService(*admin).saveAdresaContent(8, blocks));
            break;
        }
        case 14: {
            // status is not set here, yet the expected body has "draft": that is the record's own
            // default.
            DocumentConex d;
            d.contractId = 5;
            d.tipDocument = QStringLiteral("anexa");
            d.titlu = QStringLiteral("A");
            reply = await(c.addDocument(d));
            break;
        }
        }
        // Looked up by action, so a call that sent a different one gives no request and stops at
        // the check below.
        const fake::Request *r = server.last(action);
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->path, path);
        QCOMPARE(queryOf(*r), QStringList{"action=" + action});
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer ctok-1"));
        if (op == 1) {
            // The contract above had id 99; the body must start directly with client_id.
            QVERIFY(!r->bodyKeys().contains("id"));
            QCOMPARE(r->bodyKeys().first(), QStringLiteral("client_id"));
        } else {
            QCOMPARE(QString::fromUtf8(r->body), body);
        }
        // The reply map comes back unchanged.
        QCOMPARE(jr::text(reply.if_contains("extra")), QStringLiteral("x"));
    }

    // Checks only the requests; the replies are empty lists.
    void readsOnTheWire()
    {
        openSession();
        server.on(kContracte, QStringLiteral("get_module"), fake::Reply::ok(json::array()));
        await(ContracteService(*admin).getContractModule(42));
        // The id of a read goes into the query, after the action, and not into a body.
        QCOMPARE(queryOf(*server.last()), (QStringList{"action=get_module", "contract_id=42"}));
        QCOMPARE(server.last()->method, QByteArray("GET"));
        server.on(QStringLiteral("/contracte_admin/api/documente.php"), QStringLiteral("list"), fake::Reply::ok(json::array()));
        await(ContracteService(*admin).getDocumente(5));
        QCOMPARE(queryOf(*server.last()), (QStringList{"action=list", "contract_id=5"}));
        server.on(QStringLiteral("/contracte_admin/api/documente_mele.php"), QStringLiteral("list"),
                  fake::Reply::ok(json::array()));
        DocumenteService::Filtre f;
        // Holds a text, but an empty one: the user cleared the search box. It must look on the
        // wire like a filter that was never set.
        f.q = QString();
        await(DocumenteService(*admin).list(f));
        QCOMPARE(queryOf(*server.last()), QStringList{"action=list"});
        // The members are type, search text, start and end, the same order in which they must
        // appear in the query.
        f = {QStringLiteral("cerere"), QStringLiteral("ab c"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")};
        await(DocumenteService(*admin).list(f));
        QCOMPARE(queryOf(*server.last()),
                 (QStringList{"action=list", "tip=cerere", "q=ab c", "data_start=2026-01-01", "data_end=2026-12-31"}));
        server.on(QStringLiteral("/contracte_admin/api/procese_verbale.php"), QStringLiteral("get_module"),
                  fake::Reply::ok(json::array()));
        await(ProceseVerbaleService(*admin).getPvModule(3));
        QCOMPARE(queryOf(*server.last()), (QStringList{"action=get_module", "pv_id=3"}));
    }

    void download()
    {
        // No session: nothing is asked.
        QVERIFY(!await(TemplateUriService(*admin).download(4)));
        // The missing token is noticed before anything is sent, and the answer is none, not an
        // exception.
        QCOMPARE(server.requests().size(), 0);

        // This token contains +, /, = and &. Put into the address unencoded, the & would end it
        // early and x would become a parameter of its own, so the comparison below proves the
        // encoding.
        server.on(kAuth, QStringLiteral("login_from_velatro3"), bridgeOk("t+k/=&x"));
        await(admin->ensureLoggedIn(QStringLiteral("main-1"), QStringLiteral("bc")));
        const QString tpl = QStringLiteral("/contracte_admin/api/templateuri.php");
        server.on(tpl, QStringLiteral("download"), fake::Reply::bytes("PK\x03\x04docx"));
        // The bytes come back untouched, control characters included.
        QCOMPARE(await(TemplateUriService(*admin).download(4)).value(), QByteArray("PK\x03\x04docx"));
        const fake::Request *r = server.last(QStringLiteral("download"));
        // A plain GET, which is why the token can stand in the query here and not in a header as
        // elsewhere.
        QCOMPARE(r->method, QByteArray("GET"));
        // The token, encoded, is the request's only credential.
        QCOMPARE(queryOf(*r), (QStringList{"action=download", "id=4", "token=t+k/=&x"}));
        QVERIFY(!r->hasHeader("Authorization"));

        server.on(tpl, QStringLiteral("download"), fake::Reply::text("nu exista", 404, "text/plain"));
        // A 404 gives no file, without an exception; a refusal inside a 200 reply does throw, as
        // downloadRefusals shows.
        QVERIFY(!await(TemplateUriService(*admin).download(4)));

        // A redirect is not followed: the token would travel on.
        server.clearRequests();
        // The target is on the same fake server, so a request that followed the redirect would be
        // recorded and raise the count to 2.
        QUrl elsewhere = server.baseUrl();
        elsewhere.setPath(QStringLiteral("/altundeva"));
        server.on(tpl, QStringLiteral("download"), fake::Reply::redirect(elsewhere));
        // The redirect itself is treated like a missing file.
        QVERIFY(!await(TemplateUriService(*admin).download(4)));
        QCOMPARE(server.requests().size(), 1);
    }

    // A stored file is never a page or an envelope: a login page, an error
    // page or a JSON refusal in its place is a refusal, with the back end's
    // message when it has one.
    void downloadRefusals_data()
    {
        // Each row is a reply with status 200 whose type and body must together show whether it is
        // really the file.
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: the bytes are the file
        const QString refused = AdminClient::downloadRefused;
        QTest::newRow("docx") << QByteArray("application/octet-stream") << QByteArray("PK\x03\x04docx") << "";
        QTest::newRow("pdf") << QByteArray("application/pdf") << QByteArray("%PDF-1.4 x") << "";
        QTest::newRow("login page") << QByteArray("text/html; charset=utf-8")
                                    << QByteArray("<!DOCTYPE html><html><form>Autentificare</form></html>") << refused;
        // The declared type says file, but after a line break the body begins as a page; the
        // content is looked at as well.
        QTest::newRow("page sent as a file")
            << QByteArray("application/octet-stream") << QByteArray("\n<html><body>Login</body></html>") << refused;
        // The server's own message is preferred; the general text is for refusals that have none,
        // as in the next row.
        QTest::newRow("json refusal") << QByteArray("application/json")
                                      << QByteArray(R"({"success":false,"message":"Document inexistent"})")
                                      << "Document inexistent";
        QTest::newRow("json without message") << QByteArray("application/json") << QByteArray(R"({"success":false})") << refused;
        // A JSON envelope is recognised behind a wrong type and a leading blank, and its message
        // is still used.
        QTest::newRow("json sent as a file") << QByteArray("application/octet-stream")
                                             << QByteArray(R"( {"success":false,"message":"Token expirat"})") << "Token expirat";
    }
    void downloadRefusals()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        openSession();
        const QString tpl = QStringLiteral("/contracte_admin/api/templateuri.php");
        server.on(tpl, QStringLiteral("download"), fake::Reply::bytes(body, type));
        // Both stay empty until the call decides: either got receives the bytes or why the
        // message.
        std::optional<QByteArray> got;
        QString why;
        try {
            got = await(TemplateUriService(*admin).download(4));
        } catch (const std::exception &e) {
            why = errorMessage(e);
        }
        // Also covers the good rows: they expect an empty text, so any exception there fails the
        // comparison.
        QCOMPARE(why, failure);
        if (failure.isEmpty())
            QCOMPARE(got.value_or(QByteArray()), body);
    }

    // A server that cannot be reached throws, so the user learns of it, while a 404 only gives no
    // file. The client is called directly with a token, as the service would stop earlier for want
    // of a session.
    void downloadWithoutServer()
    {
        AdminClient client(&nam, ContracteAdminService::baseFor(deadServer()), {});
        QVERIFY(!failureOf(client.download("templateuri.download", 1, QStringLiteral("t"))).isEmpty());
    }
};

// The fake server and the network access need an event loop but no display, so a core application
// is enough.
QTEST_GUILESS_MAIN(TestContracteServices)
#include "test_contracte_services.moc"
