// The platform client against a server and a network that misbehave:
// redirects to another origin, replies cut off mid-body, bytes trickled past
// any sensible time, huge replies, server-given addresses elsewhere, requests
// still pending when their network access goes, and Qt's own network texts.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "fake_server.h"
#include "log_capture.h"
#include "modules/forum/forum_api_service.h"
#include "modules/teste/chestionare_api_service.h"
#include "test_env.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {
// A failure's kind and user text; kind none when the task succeeded.
struct Outcome {
    // Also empty for a failure that is no `TransportError`; then only the text is set. A test that
    // needs a transport failure therefore has to compare the kind.
    std::optional<TransportError::Kind> kind;
    QString text;
    // True for a `RequestCancelled`, which is caught as an ordinary `TransportError` and told
    // apart by its dynamic type.
    bool cancelled = false;
};

// Runs the task to its end and turns a thrown failure into a value, so a test can compare kind and
// text without its own try block. The task's result is discarded.
template<typename T>
Outcome outcomeOf(QCoro::Task<T> &&task)
{
    Outcome o;
    try {
        Async::waitFor(std::move(task));
    } catch (const TransportError &e) {
        o.kind = e.kind();
        o.text = errorMessage(e);
        // Works because the exception is caught by reference; a catch by value would slice it and
        // lose the derived type.
        o.cancelled = dynamic_cast<const RequestCancelled *>(&e) != nullptr;
    } catch (const std::exception &e) {
        o.text = errorMessage(e);
    }
    return o;
}

// Awaits a request and records how it ended; the frame of a screen.
QCoro::Task<void> awaitRecording(QCoro::Task<HttpResponse> task, std::shared_ptr<Outcome> out)
{
    // The task and the outcome were taken by value, so the coroutine frame owns the request and
    // shares the outcome with the test, which reads it while the request is pending and after it
    // has ended.
    try {
        co_await std::move(task);
        // Set on success only. As a failure writes its own text, an empty text means that the
        // request is still pending, and the cancellation test relies on that.
        out->text = QStringLiteral("done");
    } catch (const TransportError &e) {
        out->kind = e.kind();
        out->text = errorMessage(e);
        out->cancelled = dynamic_cast<const RequestCancelled *>(&e) != nullptr;
    }
}

const QString kSec = ApiService::secretariatPath;

} // namespace

// The servers start once and are shared by all tests; the client is rebuilt and both scripts are
// emptied before each test row. Most tests script a misbehaving reply, send one request through
// the client and compare the `Outcome`. Where an address leads elsewhere, the second server's
// request list must stay empty.
class TestNetworkFaults : public QObject {
    Q_OBJECT
    fake::Server server;
    fake::Server other; // another origin: same host, another port
    QTcpServer garbage; // answers a TLS hello with plain text
    // Rebuilt by `init` for each row; the cancellation test destroys it on purpose while a request
    // is pending.
    std::unique_ptr<ApiService> api;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        QVERIFY(other.start());
        QVERIFY(garbage.listen(QHostAddress::LocalHost));
        connect(&garbage, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *s = garbage.nextPendingConnection()) {
                // The answer goes out when the first bytes arrive, which for an https address are
                // the TLS hello; the client then reads plain text where it expects a handshake.
                // The socket is the context object, so the handler ends with it.
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    s->readAll();
                    s->write("HTTP/1.1 400 Not TLS\r\n\r\n");
                });
            }
        });
    }

    void init()
    {
        api = std::make_unique<ApiService>(server.baseUrl());
        // Both servers are emptied: a request left over from an earlier row would break the checks
        // that nothing reached the other origin, and an old script could answer in place of the
        // new one.
        for (fake::Server *s : {&server, &other}) {
            s->clearRequests();
            s->clearScript();
        }
        // A known token, so that the tests can look for it in the headers.
        api->setAuth(QStringLiteral("tok-secret"), QStringLiteral("bc"), UserType::velatro3);
    }

    // The time scale is static, shared by every client in the process; left shortened, it would
    // make later tests time out.
    void cleanup() { HttpClient::setTimeScaleForTests(1.0); }

    void redirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sameOrigin");
        // Five statuses, each to the same and to another origin, make ten rows; the expected
        // result depends on the origin alone.
        for (int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d elsewhere", status) << status << false;
            QTest::addRow("%d same origin", status) << status << true;
        }
    }
    void redirects()
    {
        QFETCH(int, status);
        QFETCH(bool, sameOrigin);
        const json::value clase = json::object{{"clase", json::array{json::object{{"id", 1}}}}};
        fake::Server &target = sameOrigin ? server : other;
        // The two base addresses differ in the port only, so this also checks that the port counts
        // as part of the origin.
        QUrl to = target.baseUrl();
        to.setPath(QStringLiteral("/elsewhere"));
        server.on(kSec, QStringLiteral("clase"), fake::Reply::redirect(to, status));
        // The target has a whole, valid answer ready. If the client followed a redirect to the
        // other origin, the call would succeed and the missing kind would show it.
        target.on(QStringLiteral("/elsewhere"), QString(), fake::Reply::ok(clase));

        const Outcome o = outcomeOf(api->getClase(1));
        if (sameOrigin) {
            // Followed within the origin, with the same credentials.
            QVERIFY2(!o.kind, qPrintable(o.text));
            // A success alone would not prove that the redirect was followed; the path of the last
            // request does.
            QCOMPARE(server.last()->path, QStringLiteral("/elsewhere"));
            QCOMPARE(server.last()->header("Authorization"), QByteArray("Bearer tok-secret"));
            return;
        }
        QCOMPARE(o.kind, std::optional(TransportError::Kind::Redirected));
        QCOMPARE(o.text, QStringLiteral("Serverul a redirecționat cererea către altă adresă; cererea a fost oprită."));
        // Nothing, credentials least of all, reached the other origin.
        QVERIFY(other.requests().isEmpty());
    }

    // A redirect's target and the request's own address are logged without
    // their query or user info: a download address carries a token there.
    void redirectLogsNoSecrets_data()
    {
        // Both rows end as `Redirected`, as the target is on another origin; they differ in
        // whether the request permits following at all.
        QTest::addColumn<bool>("follow");
        QTest::newRow("followed within the origin only") << true;
        QTest::newRow("never followed") << false;
    }
    void redirectLogsNoSecrets()
    {
        QFETCH(bool, follow);
        QUrl to = other.baseUrl();
        to.setPath(QStringLiteral("/elsewhere"));
        // The target carries a user name, a password and a token, and the request below a token of
        // its own, each with a distinct text, so a leak can be traced to its source.
        to.setUserInfo(QStringLiteral("ana:parola-x"));
        to.setQuery(QStringLiteral("action=download&token=tok-target"));
        server.on(QStringLiteral("/f.php"), QString(), fake::Reply::redirect(to, 302));
        HttpClient::Options opts;
        opts.baseUrl = server.baseUrl();
        const HttpClient client(api->network(), opts);
        HttpRequest r;
        r.path = QStringLiteral("/f.php");
        r.query = {{QStringLiteral("id"), QStringLiteral("3")}, {QStringLiteral("token"), QStringLiteral("tok-own")}};
        r.followRedirects = follow;
        QString all;
        Outcome o;
        {
            // The capture is limited to this block and read before it ends, so the log holds what
            // was written while the request ran.
            const LogCapture log;
            o = outcomeOf(client.send(std::move(r)));
            all = log.all();
        }
        QCOMPARE(o.kind, std::optional(TransportError::Kind::Redirected));
        // Needed for the checks that follow: on an empty log they would all pass without proving
        // anything.
        QVERIFY2(all.contains(QStringLiteral("/f.php")), qPrintable(all)); // the failure was logged
        // Besides the secret values, "ana:" would show user info left in an address and "token=" a
        // query left in one.
        for (const char *secret : {"tok-own", "tok-target", "parola-x", "ana:", "token="})
            QVERIFY2(!all.contains(QLatin1String(secret)), qPrintable(all));
    }

    void redirectedSignInIsNoSignIn()
    {
        // Even the tolerant forms (every status accepted) never read a redirect as an answer.
        QUrl to = other.baseUrl();
        to.setPath(QStringLiteral("/login"));
        server.on(kSec, QStringLiteral("login"), fake::Reply::redirect(to, 307));
        // An answer is ready at the other origin, so a followed redirect would leave a request
        // there and fail the last check.
        other.on(QStringLiteral("/login"), QString(), fake::Reply::ok(json::object{{"token", ""}}));
        const Outcome o = outcomeOf(api->loginVelatro3(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("bc"),
                                                       QStringLiteral("secretar")));
        QCOMPARE(o.kind, std::optional(TransportError::Kind::Redirected));
        const Outcome tolerant = outcomeOf(api->tolerantGet(QStringLiteral("login")));
        QCOMPARE(tolerant.kind, std::optional(TransportError::Kind::Redirected));
        QVERIFY(other.requests().isEmpty());
    }

    void replyCutMidBody_data()
    {
        QTest::addColumn<int>("type"); // ResponseType
        QTest::addColumn<int>("cut");
        const QList<QPair<const char *, ResponseType>> types{
            {"json", ResponseType::Json}, {"bytes", ResponseType::Bytes}, {"text", ResponseType::Text}};
        for (const auto &[name, type] : types) {
            // With 0 the reply ends before its body starts; with 20 it ends inside the 58-byte
            // body, after `{"success":true,"dat`.
            QTest::addRow("%s, no body byte", name) << int(type) << 0;
            QTest::addRow("%s, half the body", name) << int(type) << 20;
        }
    }
    void replyCutMidBody()
    {
        QFETCH(int, type);
        QFETCH(int, cut);
        // A whole, valid reply would be read as an empty list or a done delete.
        const QByteArray body = R"({"success":true,"data":{"clase":[]},"x":"padding padding"})";
        server.on(kSec, QStringLiteral("clase"), fake::Reply::json(body.constData()).cutAt(cut));
        HttpRequest r;
        r.query = {{QStringLiteral("action"), QStringLiteral("clase")}};
        r.responseType = ResponseType(type);
        // For bytes and text a shortened body looks like any other, so no parser would notice the
        // loss; the transport itself has to report it.
        const Outcome o = outcomeOf(api->dio().send(r));
        QCOMPARE(o.kind, std::optional(TransportError::Kind::Interrupted));
        QCOMPARE(o.text, QStringLiteral("Conexiunea s-a întrerupt înainte de sfârșitul răspunsului."));
    }

    void cutDownloadIsNoDownload()
    {
        // Only 1000 of 4000 bytes arrive. The caller must get an empty result, neither the partial
        // data nor an exception.
        server.on(kSec, QStringLiteral("download_update"), fake::Reply::bytes(QByteArray(4000, 'u')).cutAt(1000));
        QCOMPARE(Async::waitFor(api->downloadUpdate()), std::optional<QByteArray>());
    }

    void totalDeadline()
    {
        // One byte every 60 ms: the idle time-out (240 ms here) never fires,
        // the whole reply would take 6 s; the deadline (4 x 240 ms) ends it.
        HttpClient::setTimeScaleForTests(0.008);
        // The scale set above turns an idle limit of 30 s into 240 ms and a total limit of 120 s
        // into 960 ms. The 100 bytes at 60 ms each need 6 s, far beyond both, yet no single gap
        // reaches the idle limit.
        server.on(kSec, QStringLiteral("clase"), fake::Reply::json(QByteArray(100, ' ').constData()).trickled(60));
        QElapsedTimer t;
        t.start();
        const Outcome o = outcomeOf(api->getClase(1));
        QCOMPARE(o.kind, std::optional(TransportError::Kind::Deadline));
        QCOMPARE(o.text, QStringLiteral("Serverul nu a trimis răspunsul complet în timp util."));
        // The expected end is at 960 ms. The lower bound rules out the idle time-out at 240 ms,
        // the upper one a wait for the whole reply; the room between them allows for a slow
        // machine.
        QVERIFY2(t.elapsed() >= 800 && t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
    }

    void slowButSteadyReplyArrives()
    {
        // The counterpart of the deadline test: at this scale the idle limit is 600 ms and the
        // total one 2.4 s, while 44 bytes at 5 ms each take about 220 ms. A slow reply within the
        // limits has to arrive whole.
        HttpClient::setTimeScaleForTests(0.02);
        const QByteArray body = R"({"success":true,"data":{"clase":[{"id":5}]}})";
        server.on(kSec, QStringLiteral("clase"), fake::Reply::json(body.constData()).trickled(5));
        QCOMPARE(Async::waitFor(api->getClase(1)).size(), size_t(1));
    }

    void sizeCap_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        // The limit is inclusive: a JSON reply of exactly `maxJsonReplyBytes` passes and one byte
        // more is refused. The same larger size passes as bytes.
        QTest::newRow("json over 50 MB") << int(ResponseType::Json) << maxJsonReplyBytes + 1 << true;
        QTest::newRow("json at 50 MB") << int(ResponseType::Json) << maxJsonReplyBytes << false;
        QTest::newRow("bytes over 50 MB are fine") << int(ResponseType::Bytes) << maxJsonReplyBytes + 1 << false;
    }
    void sizeCap()
    {
        QFETCH(int, type);
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        server.on(kSec, QStringLiteral("mare"), fake::Reply::bytes(QByteArray(size, 'a'), "text/plain"));
        HttpRequest r;
        r.query = {{QStringLiteral("action"), QStringLiteral("mare")}};
        r.responseType = ResponseType(type);
        const Outcome o = outcomeOf(api->dio().send(r));
        // Only the absence of a transport failure is asked here; the body is a run of 'a', so what
        // it decodes to does not matter.
        if (!refused) {
            QVERIFY2(!o.kind, qPrintable(o.text));
            return;
        }
        QCOMPARE(o.kind, std::optional(TransportError::Kind::TooLarge));
        QCOMPARE(o.text, QStringLiteral("Răspunsul serverului este prea mare."));
    }

    void transportTextsAreRomanian_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // Listening and closing again yields a port number that was free a moment ago, so a
        // connection to it is refused at once.
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        const quint16 closed = s.serverPort();
        s.close();
        QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1").arg(closed)
                                 << int(TransportError::Kind::ConnectionRefused)
                                 << QStringLiteral("Serverul a refuzat conexiunea.");
        // The top-level domain `.invalid` is reserved and never resolves, so the lookup fails on
        // any network.
        QTest::newRow("not found") << QStringLiteral("http://gazda-inexistenta.invalid") << int(TransportError::Kind::HostNotFound)
                                   << QStringLiteral("Serverul nu a fost găsit. Verificați adresa serverului și conexiunea la internet.");
        // TLS spoken to a peer that answers in plain text.
        QTest::newRow("tls") << QStringLiteral("https://127.0.0.1:%1").arg(garbage.serverPort())
                             << int(TransportError::Kind::TlsFailure)
                             << QStringLiteral("Conexiunea securizată cu serverul nu a putut fi stabilită.");
    }
    void transportTextsAreRomanian()
    {
        QFETCH(QString, url);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // A client of its own, as the shared one points at the running server. The braces matter:
        // with parentheses the line would declare a function.
        ApiService a{QUrl(url)};
        const Outcome o = outcomeOf(a.getClase(1));
        QCOMPARE(o.kind, std::optional(TransportError::Kind(kind)));
        QCOMPARE(o.text, text);
    }

    void hangUpAndTimeOutTexts()
    {
        fake::Reply hang;
        // The peer closes the connection instead of answering; the user reads the same text as for
        // a reply cut off in its body.
        hang.hangUp = true;
        server.on(kSec, QStringLiteral("clase"), hang);
        const Outcome cut = outcomeOf(api->getClase(1));
        QCOMPARE(cut.text, QStringLiteral("Conexiunea s-a întrerupt înainte de sfârșitul răspunsului."));

        // At this scale the idle limit is 300 ms, so the reply due after 1500 ms comes too late.
        // Nothing has arrived by then, hence the text for no answer and not the one for an
        // incomplete answer.
        HttpClient::setTimeScaleForTests(0.01);
        server.on(kSec, QStringLiteral("clase"), fake::Reply::ok().after(1500));
        const Outcome late = outcomeOf(api->getClase(1));
        QCOMPARE(late.text, QStringLiteral("Serverul nu a răspuns în timp util."));
    }

    void pendingRequestsEndWhenTheirAccessGoes_data()
    {
        QTest::addColumn<bool>("wholeService");
        QTest::newRow("the service goes") << true;
        QTest::newRow("the network access goes") << false;
    }
    void pendingRequestsEndWhenTheirAccessGoes()
    {
        QFETCH(bool, wholeService);
        // Three seconds keep the reply away for the whole test, so the request can only end
        // through what is destroyed below.
        server.on(kSec, QStringLiteral("clase"), fake::Reply::ok().after(3000));
        // Held by the test and not by the client, so the network access can be destroyed while the
        // client that uses it still exists.
        auto nam = std::make_unique<QNetworkAccessManager>();
        HttpClient::Options opts;
        opts.baseUrl = api->dio().baseUrl();
        const HttpClient own(nam.get(), opts);
        auto out = std::make_shared<Outcome>();
        HttpRequest r;
        r.query = {{QStringLiteral("action"), QStringLiteral("clase")}};
        // The task starts running at once and returns here when the request first has to wait. The
        // outcome is shared with the frame, so it can be read from outside.
        QCoro::Task<void> waiting = awaitRecording(wholeService ? api->dio().send(r) : own.send(r), out);
        // Waits until the server has seen the request, so that it is truly under way when its
        // access goes.
        QVERIFY(server.waitFor(QStringLiteral("clase")));
        // No text yet means that the request has not ended by itself.
        QVERIFY(out->text.isEmpty());
        // No event loop runs between this and the check of `isReady`, so destroying the access
        // must itself finish the request and resume the waiting coroutine.
        if (wholeService)
            api.reset();
        else
            nam.reset();
        // Ended at once, with a cancellation the awaiting code catches as any
        // transport failure.
        QVERIFY(waiting.isReady());
        QVERIFY(out->cancelled);
        QCOMPARE(out->kind, std::optional(TransportError::Kind::Cancelled));
        QCOMPARE(out->text, QStringLiteral("Cererea a fost anulată."));
    }

    void serverGivenAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("refused");
        QTest::newRow("own origin, relative") << QStringLiteral("/fisiere/a.pdf") << false;
        // The server's address is known here because Qt Test runs `initTestCase` before the data
        // functions.
        QTest::newRow("own origin, absolute") << server.baseUrl().toString() + QStringLiteral("/fisiere/a.pdf") << false;
        QTest::newRow("plain http elsewhere") << other.baseUrl().toString() + QStringLiteral("/fisiere/a.pdf") << true;
        QTest::newRow("file scheme") << QStringLiteral("file:///etc/passwd") << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.org/a.pdf") << true;
        QTest::newRow("no host") << QStringLiteral("https:///a.pdf") << true;
        // Only the platform's origin: no other https host, however it looks.
        QTest::newRow("https look-alike host") << QStringLiteral("https://127.0.0.1.evil.example/doc.pdf") << true;
        QTest::newRow("https elsewhere") << QStringLiteral("https://cdn.example.org/a.png") << true;
        // Host and port match the platform's own server; the scheme alone makes this a different
        // origin, so https does not excuse it.
        QTest::newRow("https on the platform's host")
            << QStringLiteral("https://127.0.0.1:%1/fisiere/a.pdf").arg(server.port()) << true;
    }
    void serverGivenAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, refused);
        // Both servers hold the file, so an address that was wrongly let through would find an
        // answer and leave a trace at the other origin.
        for (fake::Server *s : {&server, &other})
            s->on(QStringLiteral("/fisiere/a.pdf"), QString(), fake::Reply::bytes("%PDF-1.4 x"));
        UserSession session = UserSession::fromCadre(json::object{{"token", "t"}, {"cnp", "1800101040017"}}, QStringLiteral("bc"));
        const ForumApiService forum(*api, session);
        const ChestionareApiService tests(*api, session);
        // The same address goes through two services, one for a forum file and one for a test
        // image, as both must keep the same rule.
        const QList<Outcome> outcomes{outcomeOf(forum.descarca(url)), outcomeOf(tests.descarcaImagine(url))};
        for (const Outcome &o : outcomes) {
            if (refused) {
                // The exact kind matters: an address that was tried and could not be reached would
                // fail too, but with a network kind such as `HostNotFound`. This kind shows that
                // the address itself was turned down.
                QCOMPARE(o.kind, std::optional(TransportError::Kind::UrlRefused));
                QCOMPARE(o.text, QStringLiteral("Adresa primită de la server nu este permisă."));
            } else {
                QVERIFY2(!o.kind, qPrintable(o.text));
            }
        }
        // Holds for the permitted rows as well: an address on the platform's own origin has no
        // reason to touch the other server.
        QVERIFY(other.requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNetworkFaults)
#include "test_network_faults.moc"
