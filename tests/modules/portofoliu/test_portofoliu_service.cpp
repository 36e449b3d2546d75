// The portfolio service over real HTTP: the message for every kind of
// failure, the generation time-out rule, and the request bodies.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/session/auth_notifier.h"
#include "core/session/session_service.h"
#include "fake_server.h"
#include "modules/portofoliu/portofoliu_api_service.h"
#include "platform/credential_store.h"
#include "test_env.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {
const QString kPath = PortofoliuApiService::endpointPath;
// The tail of the message for a reply that is not JSON. It begins with the full stop because it is
// glued straight to the quoted characters.
const QString kCauze = QStringLiteral(". Cauze posibile: PHP NU e actualizat pe server / eroare fatală PHP / endpoint inexistent.");
} // namespace

// Lets the enum be a column type in failureKinds_data. The macro specialises a Qt template, so it
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(TransportError::Kind)

class TestPortofoliuService : public QObject {
    Q_OBJECT
    fake::Server server;
    // Filled in initTestCase, because the address is known once the server listens.
    std::unique_ptr<ApiService> api;

    // Makes a new service for a fixed session; documentBodies finds the session's cod and token
    // again in the request headers. Passing on sends the calls through another ApiService, as
    // unreachableServer does.
    PortofoliuApiService service(ApiService *on = nullptr)
    {
        UserSession s;
        s.cod = QStringLiteral("bc");
        s.utilizator = QStringLiteral("1800101040017");
        s.token = QStringLiteral("tok-p");
        s.userType = UserType::cadre;
        return PortofoliuApiService(on ? *on : *api, s);
    }

    // A request with the optional fields left unset, so generationBody can show which keys are
    // then missing from the body. Tests fill in what they need on top.
    static DocumentGenerareCerere cerere(const QString &tip)
    {
        DocumentGenerareCerere c;
        c.tipDocument = tip;
        c.anulScolar = QStringLiteral("2024-2025");
        c.judetCodElev = QStringLiteral("bc");
        c.perioada = QStringLiteral("anual");
        return c;
    }

private Q_SLOTS:
    // The server has to listen before the ApiService is built from its address. If the start
    // fails, QtTest skips the test functions.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        api = std::make_unique<ApiService>(server.baseUrl());
    }

    // Runs before each test and each data row, so no reply or recorded request leaks into the next
    // one. Resetting the time scale here matters when timeoutRuleOnTheWire fails half way and
    // never reaches its own reset.
    void init()
    {
        server.clearRequests();
        server.clearScript();
        HttpClient::setTimeScaleForTests(1.0);
    }

    void errorMapping_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray js = "application/json";
        const QByteArray html = "text/html; charset=utf-8";
        // 6 + 494 = 500 characters, well over the 300 that a message quotes, so the rows that use
        // it expect a cut text with an ellipsis.
        const QByteArray page = "<html>" + QByteArray(494, 'x');
        QTest::newRow("200 html of 500 characters")
            << 200 << html << page
            << QStringLiteral("Răspuns server invalid (NU e JSON). Cod HTTP: 200. Primele caractere: ")
                   + QString::fromLatin1(page.left(300)) + QStringLiteral("…") + kCauze;
        // Eleven characters fit within the limit, so they are quoted whole and no ellipsis
        // follows.
        QTest::newRow("200 short text") << 200 << html << QByteArray("Fatal error")
                                        << QStringLiteral("Răspuns server invalid (NU e JSON). Cod HTTP: 200. Primele caractere: Fatal error")
                                               + kCauze;
        // The content type claims JSON, but an empty body can't be parsed, so it is reported like
        // any other reply that is not JSON, with nothing quoted.
        QTest::newRow("200 empty") << 200 << js << QByteArray()
                                   << QStringLiteral("Răspuns server invalid (NU e JSON). Cod HTTP: 200. Primele caractere: ") + kCauze;
        QTest::newRow("success false") << 200 << js << QByteArray(R"({"success":false,"message":"Lipsește CNP"})") << "Lipsește CNP";
        // Success must be a JSON true; the number 1 is a failure. With no message from the server
        // the general text steps in.
        QTest::newRow("success 1 no message") << 200 << js << QByteArray(R"({"success":1})") << "Eroare server";
        // A message in the body wins over the HTTP status, which then isn't shown at all.
        QTest::newRow("500 with message") << 500 << js << QByteArray(R"({"message":"Tip necunoscut"})") << "Tip necunoscut";
        // A JSON object without a message leaves the status code and the kind of error as the
        // text.
        QTest::newRow("500 without message") << 500 << js << QByteArray(R"({"success":false})") << "Eroare server (500) [badResponse]";
        // An error status with a body that is not JSON quotes that body after the code, without
        // the list of causes that a 200 gets.
        QTest::newRow("500 text") << 500 << html << QByteArray("PHP Fatal error: x") << "Eroare HTTP 500: PHP Fatal error: x";
        QTest::newRow("500 long html") << 500 << html << page
                                       << QStringLiteral("Eroare HTTP 500: ") + QString::fromLatin1(page.left(300))
                                              + QStringLiteral("…");
        // With nothing to quote the text falls back to the general network message. The JSON list
        // in the next row ends there too: it parses, but is no object that could hold a message.
        QTest::newRow("500 empty") << 500 << html << QByteArray() << "Eroare rețea: Serverul a răspuns cu eroarea HTTP 500.";
        QTest::newRow("500 json list") << 500 << js << QByteArray("[1]") << "Eroare rețea: Serverul a răspuns cu eroarea HTTP 500.";
    }

    void errorMapping()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // The reply is scripted for the action that portofoliuStadiu sends, so the whole path from
        // HTTP to the final message is run, not just the mapping function.
        server.on(kPath, QStringLiteral("portofoliu_stadiu"), fake::Reply::text(body, status, type));
        QCOMPARE(failureOf(service().portofoliuStadiu()), message);
    }

    void failureKinds_data()
    {
        QTest::addColumn<TransportError::Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("connect") << TransportError::Kind::ConnectTimeout << "Connexiune eșuată (timeout). Verifică internet.";
        QTest::newRow("send") << TransportError::Kind::SendTimeout << "Trimitere eșuată (timeout). Fișier prea mare sau conexiune slabă.";
        QTest::newRow("receive") << TransportError::Kind::ReceiveTimeout
                                 << "Răspuns server întârziat. Serverul procesează încă (AI cu PDF poate dura 2-3 min). Reîncearcă.";
        QTest::newRow("broken") << TransportError::Kind::ConnectionError << "Conexiune întreruptă cu serverul.";
        // Cancelling shares the general network prefix seen in the empty 500 reply, while the four
        // kinds above have sentences of their own.
        QTest::newRow("cancel") << TransportError::Kind::Cancelled << "Eroare rețea: Cererea a fost anulată.";
    }

    void failureKinds()
    {
        QFETCH(TransportError::Kind, kind);
        QFETCH(QString, message);
        // The detail text is the same in all rows, so the wording has to come from the kind alone.
        QCOMPARE(PortofoliuApiService::transportMessage(TransportError(kind, QStringLiteral("x"))), message);
    }

    void unreachableServer()
    {
        // Listening lets the system pick a free port, and closing it leaves an address where
        // nobody answers. The connection is then refused at once, which gives the
        // broken-connection message and not a time-out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        ApiService down(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
        QCOMPARE(failureOf(service(&down).docsList()), QStringLiteral("Conexiune întreruptă cu serverul."));
    }

    void timeoutRule_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expected");
        // The limit lies between this row and the next: 1001 characters get 300000 ms, exactly
        // 1000 stay at 180000 ms.
        QTest::newRow("1001 base64 characters") << "fisa_elev"
                                                << "poza_base64" << 1001 << 300000;
        QTest::newRow("1000 base64 characters") << "fisa_elev"
                                                << "poza_base64" << 1000 << 180000;
        // Size alone doesn't lengthen the wait; 5000 characters under a key that is not a base64
        // field keep the shorter time.
        QTest::newRow("long text under another key") << "fisa_elev"
                                                     << "poza_mime" << 5000 << 180000;
        // A length of -1 stands for a JSON null under the file key, which must count as no file.
        QTest::newRow("absent file value") << "fisa_elev"
                                           << "poza_base64" << -1 << 180000;
        // No file field is added here, so the longer time comes from the document type alone. The
        // next row does the same for a second type.
        QTest::newRow("long type") << "proiect_lectie"
                                   << "" << 0 << 300000;
        QTest::newRow("other long type") << "centralizator_examene"
                                         << "" << 0 << 300000;
    }

    void timeoutRule()
    {
        QFETCH(QString, tip);
        QFETCH(QString, key);
        QFETCH(int, length);
        QFETCH(int, expected);
        json::object campuri;
        campuri["nota"] = "x";
        // The sign is tested before the cast, because size_t(-1) would ask for a string of the
        // largest possible size.
        if (!key.isEmpty())
            campuri[key.toStdString()] = length < 0 ? json::value(nullptr) : json::value(std::string(size_t(length), 'A'));
        QCOMPARE(PortofoliuApiService::documentGenereazaTimeoutMs(tip, campuri), expected);
    }

    void timeoutRuleOnTheWire()
    {
        // Scaled by 1/250: 180 s become 720 ms, 300 s become 1200 ms; the
        // server takes 960 ms. The three calls wait at once.
        HttpClient::setTimeScaleForTests(0.004);
        // 960 ms lies midway between the two scaled limits, 240 ms from either, which leaves equal
        // room for a slow machine on both sides.
        server.on(kPath, QStringLiteral("document_genereaza"), fake::Reply::ok(json::object{{"titlu", "Fișă"}}).after(960));
        DocumentGenerareCerere big = cerere(QStringLiteral("fisa_elev"));
        // The key differs from the one in timeoutRule_data, so the rule can't be tied to a single
        // field name. One character separates this request from the small one.
        big.campuriSpecifice["scan_base64"] = std::string(1001, 'A');
        DocumentGenerareCerere small = cerere(QStringLiteral("fisa_elev"));
        small.campuriSpecifice["scan_base64"] = std::string(1000, 'A');
        // Kept in a variable because the three calls are awaited in later statements; a temporary
        // would be gone by the end of the line that starts the call.
        const PortofoliuApiService s = service();
        auto bigCall = s.documentGenereaza(big);
        auto smallCall = s.documentGenereaza(small);
        // Has no file at all and still outlasts the 960 ms, thanks to its type.
        auto longKind = s.documentGenereaza(cerere(QStringLiteral("proiect_lectie")));
        QCOMPARE(jr::text(await(std::move(bigCall)), "titlu"), QStringLiteral("Fișă"));
        QCOMPARE(failureOf(std::move(smallCall)),
                 QStringLiteral("Răspuns server întârziat. Serverul procesează încă (AI cu PDF poate dura 2-3 min). Reîncearcă."));
        QCOMPARE(jr::text(await(std::move(longKind)), "titlu"), QStringLiteral("Fișă"));
        HttpClient::setTimeScaleForTests(1.0);
    }

    void generationBody()
    {
        server.on(kPath, QStringLiteral("document_genereaza"), fake::Reply::ok(json::object{{"url", "u"}}));
        DocumentGenerareCerere c = cerere(QStringLiteral("fisa_elev"));
        await(service().documentGenereaza(c));
        // The keys are compared as an ordered list. Optional fields that are unset are left out,
        // while nume_elev, clasa, id_unit_sc_elev and campuri_specifice are sent even though
        // cerere doesn't set them.
        QCOMPARE(server.last(QStringLiteral("document_genereaza"))->bodyKeys(),
                 QStringList({"action", "tip_document", "nume_elev", "clasa", "anul_scolar", "judet_cod_elev",
                              "id_unit_sc_elev", "perioada", "campuri_specifice"}));
        // Fills the fields missing above in the same request; the new keys must appear at their
        // own places among the old ones, not at the end.
        c.cnpElev = QStringLiteral("5090915040039");
        c.idEleviSiiir = 77;
        c.numarClasa = 5;
        c.idDisciplina = 9;
        c.disciplina = QStringLiteral("Matematică");
        c.contextExtra = QStringLiteral("ctx");
        c.idUnitScElev = 12;
        await(service().documentGenereaza(c));
        // Looked up after the second call, since last gives the latest request for the action.
        const fake::Request *r = server.last(QStringLiteral("document_genereaza"));
        QCOMPARE(r->bodyKeys(), QStringList({"action", "tip_document", "cnp_elev", "id_elevi_siiir", "nume_elev", "clasa",
                                             "numar_clasa", "anul_scolar", "judet_cod_elev", "id_unit_sc_elev", "id_disciplina",
                                             "disciplina", "perioada", "campuri_specifice", "context_extra"}));
        // Sent as a nested object even when it holds nothing, not as JSON packed into a text.
        QVERIFY(r->bodyValue("campuri_specifice")->is_object());
        QVERIFY(r->bodyValue("id_unit_sc_elev")->is_int64());
    }

    void documentBodies()
    {
        // A script without an action name answers the five different actions called below.
        server.on(kPath, QString(), fake::Reply::json(R"({"success":true})"));
        // The empty date, the empty number and the missing description leave no keys behind.
        await(service().docUpload(QString(), std::nullopt, QStringLiteral("JVBERi0="), QStringLiteral("application/pdf"),
                                  QString(), QStringLiteral("adeverinta"), QStringLiteral("Adeverință")));
        QCOMPARE(server.last(QStringLiteral("doc_upload"))->bodyKeys(),
                 QStringList({"action", "tip", "titlu", "fisier_base64", "mime"}));
        // The same call with everything given adds three keys. The arguments don't follow the
        // order of the body: the date comes first here and last there, so take care when passing
        // these strings.
        await(service().docUpload(QStringLiteral("2025-01-10"), QStringLiteral("d"), QStringLiteral("x"),
                                  QStringLiteral("m"), QStringLiteral("123"), QStringLiteral("t"), QStringLiteral("T")));
        QCOMPARE(server.last(QStringLiteral("doc_upload"))->bodyKeys(),
                 QStringList({"action", "tip", "titlu", "descriere", "fisier_base64", "mime", "nr_inregistrare", "data_inregistrare"}));

        // Unlike an upload, an update sends an empty number and date as empty texts and doesn't
        // leave them out.
        await(service().docUpdateMeta(QString(), 15, QString()));
        const fake::Request *m = server.last(QStringLiteral("portofoliu_doc_update_meta"));
        // Compares the raw bytes, so the key order and the unquoted 15 count as well.
        QCOMPARE(m->body, QByteArray(R"({"action":"portofoliu_doc_update_meta","id_doc":15,"nr_inregistrare":"","data_inregistrare":""})"));

        await(service().docsList());
        // The flag is sent even when the caller doesn't give it, with false as its default.
        QCOMPARE(server.last(QStringLiteral("docs_list"))->body, QByteArray(R"({"action":"docs_list","include_sterse":false})"));
        await(service().templateGet(QStringLiteral("proiect_lectie")));
        QCOMPARE(server.last(QStringLiteral("template_get"))->bodyKeys(), QStringList({"action", "tip_document"}));
        await(service().docDelete(4));
        QCOMPARE(server.last(QStringLiteral("doc_delete"))->bodyKeys(), QStringList({"action", "id_doc"}));
        // The token and the county code travel as headers, which is why the key list above holds
        // just the action and the id.
        const fake::Request *d = server.last(QStringLiteral("doc_delete"));
        QCOMPARE(d->header("Authorization"), QByteArray("Bearer tok-p"));
        QCOMPARE(d->header("X-Judet"), QByteArray("bc"));
    }

    void missingDataGivesEmpty()
    {
        server.on(kPath, QString(), fake::Reply::json(R"({"success":true})"));
        // A success without data is an empty result and not an error, for the template list as for
        // the generated index.
        QVERIFY(await(service().templatesList()).empty());
        QVERIFY(await(service().opisGenereaza()).empty());
        // The script for a named action takes precedence over the general one above. Data that is
        // present but is an object where a list is expected must fail; the wording of that failure
        // is left open.
        server.on(kPath, QStringLiteral("templates_list"), fake::Reply::ok(json::object{{"a", 1}}));
        QVERIFY(!failureOf(service().templatesList()).isEmpty());
    }

    void followsTheSession()
    {
        // The module's holder: a sign-in gives a service with the session's
        // credentials; one a screen kept still calls with those it was built with.
        const char *user = R"({"success":true,"data":{"user":{"cnp":"%1","id_unitate":101,"judet_id":4},"token":"%2"}})";
        // The token differs from the one service() uses, so the header checks below show whose
        // credentials were sent.
        server.on(ApiService::cadrePath, QStringLiteral("login"),
                  fake::Reply::json(QString::fromLatin1(user).arg("1800101040017", "tok-c").toUtf8().constData()));
        server.on(kPath, QStringLiteral("docs_list"), fake::Reply::ok(json::array()));
        // This test signs in, so it uses an ApiService of its own and leaves the shared one alone.
        // The objects build on one another in this order, and are destroyed in reverse.
        ApiService local(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(local, store);
        SessionService<PortofoliuApiService> services(local, auth);
        QSignalSpy changed(&services, &SessionServiceSignals::changed);
        // The holder has a service before any sign-in, just one without a token.
        QVERIFY(!services.current()->token());
        // The shared pointer keeps this first service alive after the holder has moved on to the
        // next, as a screen that is still open would.
        const std::shared_ptr<const PortofoliuApiService> before = services.current();

        QVERIFY(await(auth.loginDirect(QStringLiteral("1800101040017"), QStringLiteral("demo1234"),
                                       QStringLiteral("cj"), UserType::cadre, Velatro3Mod::secretar)));
        // One sign-in means one notice, so a listener doesn't reload twice.
        QCOMPARE(changed.count(), 1);
        // The county comes from the sign-in's own argument; the reply carries just a numeric
        // judet_id.
        QCOMPARE(services.current()->judet(), QStringLiteral("cj"));
        await(services.current()->docsList());
        QCOMPARE(server.last(QStringLiteral("docs_list"))->header("Authorization"), QByteArray("Bearer tok-c"));
        await(before->docsList());
        // The old service sends no Authorization header at all instead of picking up the new
        // token. The "bc" below is its county from before the sign-in.
        QVERIFY(!server.last(QStringLiteral("docs_list"))->hasHeader("Authorization"));
        QCOMPARE(server.last(QStringLiteral("docs_list"))->header("X-Judet"), QByteArray("bc"));
    }

    void contactFromPortfolio_data()
    {
        QTest::addColumn<std::optional<QString>>("content");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QStringList>("keys");
        const QStringList base{"action", "nume", "prenume", "scoala", "email", "mesaj"};
        // A file name without content is dropped, so the server isn't told of an attachment that
        // doesn't come.
        QTest::newRow("name without content") << std::optional<QString>() << std::optional<QString>("a.pdf") << base;
        // The two attachment keys go in together, after the base keys.
        QTest::newRow("both") << std::optional<QString>("QUJD") << std::optional<QString>("a.pdf")
                              << base + QStringList{"atasament_nume", "atasament_base64"};
    }

    void contactFromPortfolio()
    {
        QFETCH(std::optional<QString>, content);
        QFETCH(std::optional<QString>, name);
        QFETCH(QStringList, keys);
        server.on(kPath, QStringLiteral("trimite_contact"), fake::Reply::json(R"({"success":true,"message":"Primit"})"));
        // The attachment comes first in the call and last in the body. The strings share one type,
        // so a swap of two would compile, and the key comparison below wouldn't notice it.
        const json::object reply =
            await(service().trimiteContact(content, name, QStringLiteral("a@b.ro"), QStringLiteral("Salut"),
                                           QStringLiteral("Pop"), QStringLiteral("Ana"), QStringLiteral("Școala 1")));
        // The whole envelope: the dialog reads success and message.
        QCOMPARE(jr::text(reply, "message"), QStringLiteral("Primit"));
        QVERIFY(jr::isTrue(jr::member(reply, "success")));
        QCOMPARE(server.last(QStringLiteral("trimite_contact"))->bodyKeys(), keys);
        // A second script for the same action replaces the first, so the same call now meets a
        // refusal and must fail with the server's own text.
        server.on(kPath, QStringLiteral("trimite_contact"), fake::Reply::refused(QStringLiteral("Prea lung")));
        QCOMPARE(failureOf(service().trimiteContact(content, name, "e", "m", "n", "p", "s")), QStringLiteral("Prea lung"));
    }
};

// No window is needed, so the tests run on a core application, which supplies the event loop that
// the network calls depend on.
QTEST_GUILESS_MAIN(TestPortofoliuService)
#include "test_portofoliu_service.moc"
