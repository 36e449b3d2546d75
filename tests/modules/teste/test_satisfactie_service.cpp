// The satisfaction-questionnaire service over real HTTP: its own reading of
// replies that are not envelopes, the refusal and HTTP-error mapping, and
// the request bodies.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "fake_server.h"
#include "modules/teste/satisfactie_api_service.h"
#include "test_env.h"

#include <QTest>

namespace {
// Taken from the service's own constant, so the route scripted on the fake server follows the
// service if its endpoint changes.
const QString kPath = SatisfactieApiService::endpointPath;
// Expected when the endpoint answers 200 with an HTML page. The whole text is compared, so a
// change of wording in the service has to be made here too.
const QString kEndpointDown =
    QStringLiteral("Endpointul de satisfacție nu răspunde. Verifică dacă fișierul ai_chestionar_satisfactie.php e publicat pe server.");
} // namespace

// The tests share one fake server and one ApiService. Each scripts a reply under the path and an
// action name, calls the service built by service(), then checks the value, the error text or the
// request the server recorded.
class TestSatisfactieService : public QObject {
    Q_OBJECT
    fake::Server server;
    // Empty until initTestCase() has started the server. service() dereferences it, so it can't be
    // used earlier.
    std::unique_ptr<ApiService> api;

    // Builds a new service for each call from a fixed session. The token and utilizator set here
    // are what requests() expects back in the Authorization and X-Cnp headers.
    SatisfactieApiService service()
    {
        UserSession s;
        s.cod = QStringLiteral("bc");
        s.utilizator = QStringLiteral("1800101040017");
        s.token = QStringLiteral("tok-s");
        s.userType = UserType::cadre;
        return SatisfactieApiService(*api, s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        // The server is started before baseUrl() is read, because the ApiService is built on that
        // address.
        QVERIFY(server.start());
        api = std::make_unique<ApiService>(server.baseUrl());
    }

    // QTest runs this before every test function and every data row, so a reply scripted for one
    // row can't answer the next one.
    void init()
    {
        server.clearRequests();
        server.clearScript();
    }

    void errorMapping_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray js = "application/json";
        const QByteArray html = "text/html; charset=utf-8";
        // An empty body with status 200 gives the same text whether it is labelled HTML or JSON:
        // the body decides, not the content type.
        QTest::newRow("empty body") << 200 << html << QByteArray() << "Server gol. Verifică conexiunea.";
        QTest::newRow("empty json body") << 200 << js << QByteArray() << "Server gol. Verifică conexiunea.";
        // The two blanks and the line break before the doctype must not hide that this is a web
        // page; otherwise the reply would be quoted like the plain text of the next row.
        QTest::newRow("html after blanks") << 200 << html << QByteArray("  \n<!DOCTYPE html><p>404</p>") << kEndpointDown;
        // Text that is neither JSON nor HTML is quoted in the message after trimming: " eroare \n"
        // becomes "eroare".
        QTest::newRow("plain text") << 200 << html << QByteArray(" eroare \n") << "Răspuns invalid: eroare";
        QTest::newRow("json list") << 200 << js << QByteArray("[1]") << "Răspuns neașteptat de la server.";
        // The number 1 is not the boolean true, so the reply counts as a refusal and its message
        // is shown.
        QTest::newRow("success 1") << 200 << js << QByteArray(R"({"success":1,"message":"Nu"})") << "Nu";
        QTest::newRow("false no message") << 200 << js << QByteArray(R"({"success":false})") << "Eroare server";
        QTest::newRow("500 with message") << 500 << js << QByteArray(R"({"message":"Cota AI depășită"})") << "Cota AI depășită";
        // With an error status a JSON body gives its own message, or this text with the status in
        // brackets when it has none. A body that is HTML or empty gives the longer HTTP text of
        // the last two rows.
        QTest::newRow("500 without message") << 500 << js << QByteArray(R"({"success":false})") << "Eroare server (500)";
        QTest::newRow("504 without message") << 504 << js << QByteArray("{}") << "Eroare server (504)";
        QTest::newRow("500 html") << 500 << html << QByteArray("<html>x</html>") << "Serverul a răspuns cu eroarea HTTP 500.";
        QTest::newRow("500 empty") << 500 << html << QByteArray() << "Serverul a răspuns cu eroarea HTTP 500.";
    }

    void errorMapping()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        server.on(kPath, QStringLiteral("genereaza_raport"), fake::Reply::text(body, status, type));
        QCOMPARE(failureOf(service().genereazaRaport(3)), message);
    }

    void postSucceedsButMissingDataFails()
    {
        server.on(kPath, QStringLiteral("genereaza_raport"), fake::Reply::json(R"({"success":true})"));
        json::object b{{"action", "genereaza_raport"}};
        // _post() hands back the whole reply, so success:true without data passes here. The typed
        // call on the next line needs the data and must fail on the same reply.
        QVERIFY(jr::isTrue(jr::member(await(service()._post(b)), "success")));
        QVERIFY(!failureOf(service().genereazaRaport(3)).isEmpty());
        // The data is present this time, but it is a list where the method wants an object.
        server.on(kPath, QStringLiteral("get_date_centralizator"), fake::Reply::ok(json::array()));
        QVERIFY(!failureOf(service().getDateCentralizator(3)).isEmpty());
    }

    void requests()
    {
        // One score is a number and the other is the text "1.5"; both must be read as doubles, 5.0
        // and 1.5.
        server.on(kPath, QStringLiteral("genereaza"), fake::Reply::ok(json::parse(R"({"intrebari":[{"enunt":"Cât de mulțumit ești?",
                      "variante":[{"text":"Foarte","punctaj_satisfactie":5},{"text":"Puțin","punctaj_satisfactie":"1.5"}]}]})")));
        const QList<IntrebareAI> q = await(service().genereaza(QStringLiteral("Dirigenție"), QStringLiteral("Clasa a V-a"),
                                                               5, QStringLiteral("Tabăra")));
        const fake::Request *g = server.last(QStringLiteral("genereaza"));
        QCOMPARE(g->path, kPath);
        // QStringList compares in order, so this fixes the sequence of the body's members as well
        // as their names.
        QCOMPARE(g->bodyKeys(), QStringList({"action", "tema", "nivel", "disciplina", "nr_intrebari"}));
        QCOMPARE(g->header("Authorization"), QByteArray("Bearer tok-s"));
        QCOMPARE(g->header("X-Cnp"), QByteArray("1800101040017"));
        QCOMPARE(q.size(), 1);
        QCOMPARE(q[0].variante[0].punctajSatisfactie, std::optional<double>(5.0));
        QCOMPARE(q[0].variante[1].punctajSatisfactie, std::optional<double>(1.5));

        server.on(kPath, QStringLiteral("salveaza"), fake::Reply::ok(json::object{{"chestionar_id", 8}}));
        // The questions read from genereaza are sent on unchanged, and the result is the
        // chestionar_id of the reply, 8.
        QCOMPARE(await(service().salveaza(QStringLiteral("C"), QStringLiteral("D"), q, QStringLiteral("T"))), 8);
        const fake::Request *s = server.last(QStringLiteral("salveaza"));
        QCOMPARE(s->bodyKeys(), QStringList({"action", "disciplina", "capitol", "titlu", "intrebari"}));
        // Each option arrived with two members but is saved with five, so the service writes out
        // members the generated reply did not have.
        QCOMPARE(s->bodyValue("intrebari")->as_array()[0].as_object().at("variante").as_array()[0].as_object().size(), 5u);

        // An empty info object is enough: the member has to be there, not filled.
        server.on(kPath, QStringLiteral("get_date_centralizator"), fake::Reply::ok(json::object{{"info", json::object()}}));
        QVERIFY(jr::objectAt(await(service().getDateCentralizator(21)), "info"));
        QCOMPARE(server.last(QStringLiteral("get_date_centralizator"))->bodyKeys(), QStringList({"action", "trimitere_id"}));
    }
};

QTEST_GUILESS_MAIN(TestSatisfactieService)
#include "test_satisfactie_service.moc"
