// What the user reads when a server answers with something other than its
// reply: an error page, a PHP report, a reply cut short, binary bytes. The
// table runs each body through the tolerant reply over real HTTP (every
// operation of that form shows this text); the raw text goes to the log
// only, without personal data.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/net/log_text.h"
#include "core/net/server_text.h"
#include "fake_server.h"
#include "log_capture.h"
#include "test_env.h"

#include <QTest>

namespace {
const QString page = QStringLiteral("Serverul a întâmpinat o eroare. Încercați din nou mai târziu.");
const QString cut = QStringLiteral("Răspunsul serverului este incomplet sau invalid. Încercați din nou.");
} // namespace

class TestServerText : public QObject {
    Q_OBJECT
    fake::Server server;
    std::unique_ptr<ApiService> api;

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        api = std::make_unique<ApiService>(server.baseUrl());
    }

    void bodies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        const QByteArray text = "text/plain; charset=utf-8";
        const QByteArray html = "text/html; charset=utf-8";
        QTest::newRow("cut reply") << 200 << text << QByteArray(R"({"success": true, "data": [{"id": 1,)") << cut;
        QTest::newRow("cut reply declared json")
            << 200 << QByteArray("application/json") << QByteArray(R"({"success": true, "data": [{"id": 1,)") << cut;
        QTest::newRow("cut list") << 200 << text << QByteArray("[1, 2,") << cut;
        QTest::newRow("php fatal error") << 200 << text
                                         << QByteArray("<b>Fatal error</b>: Uncaught PDOException in /var/www/api.php:12")
                                         << page;
        QTest::newRow("php warning") << 500 << text << QByteArray("Warning : x in /var/www/a.php on line 3") << page;
        QTest::newRow("stack trace") << 500 << text << QByteArray("Stack trace:\n#0 {main}\n  thrown") << page;
        QTest::newRow("database error") << 500 << text
                                        << QByteArray("SQLSTATE[HY000] [2002] Connection refused pentru 1800101040017") << page;
        // A page says nothing the user can act on: its status does.
        QTest::newRow("html page") << 502 << html << QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>")
                                   << "Eroare server (HTTP 502).";
        QTest::newRow("binary") << 200 << QByteArray("application/octet-stream") << QByteArray("\x01\x02\x03", 3)
                                << "Eroare server (HTTP 200).";
        // A plain sentence is the server's own explanation.
        QTest::newRow("plain sentence") << 503 << text << QByteArray("Serviciu în mentenanță până la ora 18.")
                                        << "Eroare server: Serviciu în mentenanță până la ora 18.";
        QTest::newRow("bracketed sentence")
            << 503 << text << QByteArray("[Mentenanță] revenim la 18") << "Eroare server: [Mentenanță] revenim la 18";
        QTest::newRow("the client's own prefix") << 409 << text << QByteArray("Exception: Locație duplicat.")
                                                 << "Eroare server: Exception: Locație duplicat.";
        QTest::newRow("date with slashes")
            << 503 << text << QByteArray("Închis până 12/03/2025") << "Eroare server: Închis până 12/03/2025";
    }
    void bodies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        server.on(ApiService::secretariatPath, QStringLiteral("t"), fake::Reply::text(body, status, type));
        CallOptions o;
        o.accept = StatusRange::any();
        QString message;
        QString all;
        {
            const LogCapture log;
            try {
                Reply::tolerant(await(api->get(api->dio(), QStringLiteral("t"), {}, o)));
            } catch (const ApiException &e) {
                message = e.message();
            }
            all = log.all();
        }
        QCOMPARE(message, shown);
        if (shown == page || shown == cut) {
            // The raw text is logged, for whoever looks into the failure...
            QVERIFY2(all.contains(QStringLiteral("server text not shown")), qPrintable(message));
            // ...without personal data.
            QVERIFY2(!all.contains(QStringLiteral("1800101040017")), qPrintable(all));
        }
    }

    // What may be logged of a server text and of an address.
    void logForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("cnp and e-mail") << "Elevul 5090915040039 (ana.pop@scoala.ro) lipsește"
                                        << "Elevul <cifre> (<e-mail>) lipsește";
        QTest::newRow("address with token") << "GET https://ana:x@s.ro/f.php?id=3&token=abc failed"
                                            << "GET https://s.ro/f.php failed";
        QTest::newRow("tags") << "<b>Fatal error</b>: x"
                              << "Fatal error: x";
    }
    void logForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(LogText::serverText(text), logged);
    }
};

QTEST_GUILESS_MAIN(TestServerText)
#include "test_server_text.moc"
