// The tests-and-questionnaires service over real HTTP: identity headers,
// the envelope's error mapping, request bodies and their key order, the
// long time-outs, and the records it builds.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/session/auth_notifier.h"
#include "core/session/session_service.h"
#include "fake_server.h"
#include "modules/teste/chestionare_api_service.h"
#include "modules/teste/satisfactie_api_service.h"
#include "platform/credential_store.h"
#include "test_env.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The operations are posted to this one path and told apart by the `action` in the body, which is
// why replies are scripted by path and action together.
const QString kPath = ChestionareApiService::endpointPath;

// The defaults give a complete session. Passing empty strings yields a signed-in user without
// token or county, which is a different case from having no session at all.
UserSession teacher(const QString &token = QStringLiteral("tok-c"), const QString &cod = QStringLiteral("cj"))
{
    UserSession s;
    s.cod = cod;
    s.utilizator = QStringLiteral("1800101040017");
    s.token = token;
    s.userType = UserType::cadre;
    s.numePrenume = QStringLiteral("Popescu Ana");
    return s;
}

// Returns any JSON value, not just an object, because the `data` of some replies is a list.
json::value parsed(const char *text) { return json::parse(text); }
} // namespace

// These three optionals serve as column types in the data tables below, so Qt's meta-type system
// has to know them.
Q_DECLARE_METATYPE(std::optional<UserSession>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestChestionareService : public QObject {
    Q_OBJECT
    fake::Server server;
    // Held by pointer because the base address can be asked for only once the server has started,
    // in initTestCase.
    std::unique_ptr<ApiService> api;

    // Builds a new service on the shared ApiService; std::nullopt stands for signed out. In
    // await(service().x()) the temporary lives until the end of the full expression, so it
    // outlasts the wait. A call that is started in one statement and awaited in another needs a
    // named service.
    ChestionareApiService service(std::optional<UserSession> s = teacher()) { return ChestionareApiService(*api, s); }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        api = std::make_unique<ApiService>(server.baseUrl());
    }

    // Qt Test runs this before each test function and each data row. Resetting the time scale here
    // matters because a failed QCOMPARE returns at once, so longOperationsWaitLonger may leave
    // without reaching its own reset, and the later tests would then run with shortened time-outs.
    void init()
    {
        server.clearRequests();
        server.clearScript();
        HttpClient::setTimeScaleForTests(1.0);
    }

    void identityHeaders_data()
    {
        QTest::addColumn<std::optional<UserSession>>("session");
        QTest::addColumn<QByteArray>("cnp");
        QTest::addColumn<QByteArray>("judet");
        QTest::addColumn<bool>("hasAuth");
        QTest::addColumn<QByteArray>("auth");
        // Signed out, X-Cnp is still sent but empty, X-Judet falls back to "bc" and Authorization
        // is missing altogether. The last row reaches the same "bc" by another way, through a
        // session whose county is empty.
        QTest::newRow("signed out") << std::optional<UserSession>() << QByteArray("") << QByteArray("bc") << false
                                    << QByteArray();
        QTest::newRow("teacher") << std::optional<UserSession>(teacher()) << QByteArray("1800101040017")
                                 << QByteArray("cj") << true << QByteArray("Bearer tok-c");
        // An empty token still sends the header, with nothing after "Bearer".
        QTest::newRow("empty token, no county")
            << std::optional<UserSession>(teacher(QString(), QString())) << QByteArray("1800101040017")
            << QByteArray("bc") << true << QByteArray("Bearer");
    }

    void identityHeaders()
    {
        QFETCH(std::optional<UserSession>, session);
        QFETCH(QByteArray, cnp);
        QFETCH(QByteArray, judet);
        QFETCH(bool, hasAuth);
        QFETCH(QByteArray, auth);
        server.on(kPath, QStringLiteral("delete_capitol"), fake::Reply::ok());
        const ChestionareApiService s = service(session);
        // The county the service reports and the X-Judet header checked below must agree, the
        // fallback included.
        QCOMPARE(s.judet(), QString::fromUtf8(judet));
        // The header map in its order, as the image requests use it too.
        QStringList names;
        for (const auto &h : s.authHeaders())
            names << QString::fromLatin1(h.first);
        QStringList expected{"Content-Type", "X-Cnp", "X-Judet"};
        if (hasAuth)
            expected << "Authorization";
        QCOMPARE(names, expected);

        // Any operation would do for the headers; this one needs just a plain success reply. The
        // request is then read back from the server, so the checks cover what was really sent and
        // not only what authHeaders() returns.
        await(s.deleteCapitol(4));
        const fake::Request *r = server.last(QStringLiteral("delete_capitol"));
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->path, kPath);
        QVERIFY(r->query.isEmpty());
        QCOMPARE(r->header("Content-Type"), QByteArray("application/json"));
        // Presence is checked apart from the value: signed out, the header must exist and be
        // empty, and the value alone would not tell that from a missing header.
        QVERIFY(r->hasHeader("X-Cnp"));
        QCOMPARE(r->header("X-Cnp"), cnp);
        QCOMPARE(r->header("X-Judet"), judet);
        QCOMPARE(r->hasHeader("Authorization"), hasAuth);
        // Trimming makes the row with an empty token independent of a space left after "Bearer".
        QCOMPARE(r->header("Authorization").trimmed(), auth);
    }

    void errorMapping_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray js = "application/json";
        const QByteArray html = "text/html; charset=utf-8";
        // Only the boolean true means success. The integer 1 is a refusal even with status 200,
        // and the message in the reply becomes the error text.
        QTest::newRow("success 1") << 200 << js << QByteArray(R"({"success":1,"message":"Refuzat"})") << "Refuzat";
        QTest::newRow("success text 1") << 200 << js << QByteArray(R"({"success":"1"})") << "Eroare server";
        QTest::newRow("false no message") << 200 << js << QByteArray(R"({"success":false})") << "Eroare server";
        // An empty body with status 200 is handled like an envelope without `success`, giving the
        // generic text and not the one for replies that are not JSON.
        QTest::newRow("empty body") << 200 << js << QByteArray() << "Eroare server";
        QTest::newRow("500 with message")
            << 500 << js << QByteArray(R"({"success":false,"message":"Baza de date e jos"})") << "Baza de date e jos";
        // With a JSON object the server's own message comes first, as in the row above; without
        // one the generic text gains the status in brackets.
        QTest::newRow("500 without message") << 500 << js << QByteArray("{}") << "Eroare server (500)";
        // When the body is not JSON the text is made from the status alone, so the page's markup
        // does not reach the user.
        QTest::newRow("500 html") << 500 << html << QByteArray("<html>Fatal</html>") << "Serverul a răspuns cu eroarea HTTP 500.";
        QTest::newRow("500 empty") << 500 << html << QByteArray() << "Serverul a răspuns cu eroarea HTTP 500.";
        // With status 200 the status explains nothing, so the text names the shape problem: not
        // JSON at all here, JSON but not an object in the next row.
        QTest::newRow("200 html") << 200 << html << QByteArray("<html>PHP Warning</html>")
                                  << "Răspuns neașteptat de la server (răspunsul nu este JSON).";
        QTest::newRow("200 list") << 200 << js << QByteArray("[1,2]")
                                  << "Răspuns neașteptat de la server (răspunsul nu este un obiect JSON).";
    }

    void errorMapping()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        server.on(kPath, QStringLiteral("get_biblioteca"), fake::Reply::text(body, status, type));
        // failureOf gives the bare message; the prefix that toString() adds is covered by the next
        // test.
        QCOMPARE(failureOf(service().getBiblioteca()), message);
    }

    void refusalCarriesExceptionPrefix()
    {
        // The reason given by the server must survive unchanged behind the prefix: "Are teste"
        // becomes "Exception: Are teste". QFAIL is reached only if the call returns normally.
        server.on(kPath, QStringLiteral("delete_disciplina"), fake::Reply::refused(QStringLiteral("Are teste")));
        try {
            await(service().deleteDisciplina(3));
            QFAIL("expected a refusal");
        } catch (const ApiException &e) {
            QCOMPARE(e.toString(), QStringLiteral("Exception: Are teste"));
        }
    }

    void requestBodies()
    {
        // Each operation's body keys in order, with `action` first.
        server.setHandler([](const fake::Request &r) -> std::optional<fake::Reply> {
            const QString a = r.action();
            json::object data;
            data["id"] = 11;
            data["intrebare_id"] = 12;
            data["optiune_id"] = 13;
            data["chestionar_id"] = 14;
            data["discipline"] = json::array();
            data["capitole"] = json::array();
            data["intrebari"] = json::array();
            // This operation expects the list itself as `data`, not an object with a list inside.
            if (a == QLatin1String("get_elevi_clasa"))
                return fake::Reply::ok(json::array());
            return fake::Reply::ok(data);
        });
        const ChestionareApiService s = service();
        // A QCOMPARE inside `call` returns from the lambda only: the test is marked as failed, but
        // the loop goes on to check the keys.
        struct Case {
            QString action;
            std::function<void()> call;
            QStringList keys;
        };
        // The entries are copied into the body after trimitere_id in the order they were inserted,
        // so editing sends titlu_afisat and then parola.
        json::object changes;
        changes["titlu_afisat"] = "T";
        changes["parola"] = "p";
        ClasaLansare cl;
        cl.idClase = 1;
        cl.idClasa = 2;
        cl.anull = 2024;
        cl.idUnitSc = 3;
        cl.idJudet = 4;
        cl.numeClasa = QStringLiteral("a V-a A");
        // The lambdas capture the service, the changes and the class by reference; all of them
        // outlive the loop. The keys are compared in order, so moving one in the service fails
        // here. Removing an option's image has no action of its own: it is sent as
        // upload_imagine_optiune with delete_imagine.
        const QList<Case> cases{
            {"get_discipline", [&] { await(s.getDiscipline()); }, {"action"}},
            {"get_capitole", [&] { await(s.getCapitole(5)); }, {"action", "disciplina_id"}},
            {"add_disciplina", [&] { QCOMPARE(await(s.addDisciplina("Fizică")), 11); }, {"action", "denumire"}},
            {"update_disciplina", [&] { await(s.updateDisciplina(5, "F")); }, {"action", "disciplina_id", "denumire"}},
            {"add_capitol", [&] { QCOMPARE(await(s.addCapitol(5, "C")), 11); }, {"action", "disciplina_id", "denumire"}},
            {"update_capitol", [&] { await(s.updateCapitol(6, "C")); }, {"action", "capitol_id", "denumire"}},
            {"update_chestionar", [&] { await(s.updateChestionar(7, "T", "D")); }, {"action", "chestionar_id", "titlu", "descriere"}},
            {"add_intrebare",
             [&] { QCOMPARE(await(s.addIntrebare(7, "E", "radio", 2.5)), 12); },
             {"action", "chestionar_id", "enunt", "tip_intrebare", "punctaj", "obligatorie"}},
            {"update_intrebare",
             [&] { await(s.updateIntrebare(8, "E", "checkbox", 1)); },
             {"action", "intrebare_id", "enunt", "punctaj", "tip_intrebare", "obligatorie"}},
            {"upload_imagine_intrebare",
             [&] { await(s.uploadImagineIntrebare(8, "QUJD", "image/png", "a.png")); },
             {"action", "intrebare_id", "imagine_base64", "imagine_mime", "imagine_name"}},
            {"upload_imagine_optiune", [&] { await(s.deleteImagineOptiune(9)); }, {"action", "optiune_id", "delete_imagine"}},
            {"genereaza",
             [&] { await(s.genereaza("Matematică", "Clasa a VI-a", 10, "Fracții", "mix")); },
             {"action", "tema", "nivel", "nr_intrebari", "disciplina", "tip_intrebare"}},
            {"get_elevi_clasa", [&] { await(s.getEleviClasa(2024, 2, 4, 3)); }, {"action", "id_clasa", "anull", "id_unit_sc", "id_judet"}},
            {"lansare_chestionar",
             [&] {
                 // The classes and pupils are the second and third arguments, yet their keys come
                 // last in the body.
                 await(s.lansareChestionar(7, {cl}, json::array{json::object{{"cnp", "5"}}}, "2025-01-02 10:00:00",
                                           "2025-01-01 08:00:00", "", "cod", true, "Test"));
             },
             {"action", "chestionar_id", "titlu_afisat", "nota_profesor", "incepe_la", "expira_la",
              "o_singura_incercare", "randomizat", "parola", "clase", "elevi_selectati"}},
            {"edit_trimitere", [&] { await(s.editTriimitere(20, changes)); }, {"action", "trimitere_id", "titlu_afisat", "parola"}},
            {"prelungeste_trimitere", [&] { await(s.prelungesteTriimitere(20, "2025-02-01 00:00:00")); }, {"action", "trimitere_id", "expira_la"}},
            {"delete_trimitere", [&] { await(s.deleteTriimitere(20)); }, {"action", "trimitere_id"}},
        };
        for (const Case &c : cases) {
            // Without this, last() could find the request of an earlier case instead of the one
            // just made.
            server.clearRequests();
            c.call();
            const fake::Request *r = server.last(c.action);
            QVERIFY2(r, qPrintable(c.action));
            QCOMPARE(r->bodyKeys(), c.keys);
        }
        server.clearRequests();
        // A second launch, this time to look at the values and not only the keys.
        await(s.lansareChestionar(7, {cl}, json::array(), "b", "a", "n", "p", false, "t"));
        const fake::Request *launch = server.last(QStringLiteral("lansare_chestionar"));
        // The class name set above does not appear: an entry consists of the five identifying
        // numbers.
        QCOMPARE(jr::serialize(*launch->bodyValue("clase")),
                 QByteArray(R"([{"id_clase":1,"id_clasa":2,"anull":2024,"id_unit_sc":3,"id_judet":4}])"));
        // Flags travel as integers. as_int64 throws for a JSON boolean, so these two lines fix the
        // type as well as the value: the false argument gives randomizat 0, while
        // o_singura_incercare is 1.
        QCOMPARE(launch->bodyValue("randomizat")->as_int64(), 0);
        QCOMPARE(launch->bodyValue("o_singura_incercare")->as_int64(), 1);
        server.clearRequests();
        await(s.addIntrebare(7, "E", "radio", 2));
        // The points are passed as the integer 2 but must leave as a real number, whatever the
        // caller wrote.
        QVERIFY(server.last(QStringLiteral("add_intrebare"))->bodyValue("punctaj")->is_double());
    }

    void optionFlags_data()
    {
        QTest::addColumn<bool>("corecta");
        QTest::addColumn<bool>("text");
        QTest::addColumn<std::optional<double>>("scor");
        QTest::addColumn<std::optional<QString>>("valoare");
        QTest::addColumn<QByteArray>("body");
        // Score and value are left out when empty, not sent as null. The whole body is compared
        // byte by byte, so key order, spacing and number format all count.
        QTest::newRow("correct, no extras")
            << true << false << std::optional<double>() << std::optional<QString>()
            << QByteArray(R"({"action":"add_optiune","intrebare_id":3,"eticheta":"Da","este_corecta":1,"necesita_text":0})");
        // The score 4 is a double and is therefore serialized as 4E0.
        QTest::newRow("with score and value")
            << false << true << std::optional<double>(4) << std::optional<QString>("x")
            << QByteArray(R"({"action":"add_optiune","intrebare_id":3,"eticheta":"Da","este_corecta":0,"necesita_text":1,"punctaj_satisfactie":4E0,"valoare":"x"})");
    }

    void optionFlags()
    {
        QFETCH(bool, corecta);
        QFETCH(bool, text);
        QFETCH(std::optional<double>, scor);
        QFETCH(std::optional<QString>, valoare);
        QFETCH(QByteArray, body);
        server.on(kPath, QStringLiteral("add_optiune"), fake::Reply::ok(json::object{{"optiune_id", 99}}));
        // The result is the new option's id, taken from optiune_id in the reply.
        QCOMPARE(await(service().addOptiune(3, QStringLiteral("Da"), corecta, text, scor, valoare)), 99);
        QCOMPARE(server.last(QStringLiteral("add_optiune"))->body, body);
    }

    void importLeavesOutEmptyNames()
    {
        server.on(kPath, QStringLiteral("import_chestionar"), fake::Reply::ok(json::object{{"nr_intrebari", 6}}));
        json::object pachet{{"versiune", 3}};
        // An empty optional and an empty string both mean "not given". With only the discipline id
        // 5 set, the body is reduced to the action, the package and disciplina_id.
        const json::object res = await(service().importChestionar(std::nullopt, QString(), 5, std::nullopt, pachet, QString()));
        QCOMPARE(jr::toInt(res, "nr_intrebari"), 6);
        const fake::Request *r = server.last(QStringLiteral("import_chestionar"));
        QCOMPARE(r->bodyKeys(), QStringList({"action", "pachet", "disciplina_id"}));
        QCOMPARE(jr::serialize(*r->bodyValue("pachet")), QByteArray(R"({"versiune":3})"));

        // Now the discipline goes by name, and the chapter's id and name are both sent, without a
        // choice between them. The discipline's key precedes the chapter's although the arguments
        // come the other way round.
        await(service().importChestionar(8, QStringLiteral("Cap nou"), std::nullopt, QStringLiteral("Disc nouă"),
                                         pachet, QStringLiteral("Titlu")));
        QCOMPARE(server.last(QStringLiteral("import_chestionar"))->bodyKeys(),
                 QStringList({"action", "pachet", "disciplina_noua", "capitol_id", "capitol_noua", "titlu"}));
    }

    void resultsTolerateMissingData_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        // A list or missing `data` gives an object with both keys, info as null and rezultate as
        // an empty list, so callers can read either key without checking first.
        QTest::newRow("list") << QByteArray(R"({"success":true,"data":[1]})") << QByteArray(R"({"info":null,"rezultate":[]})");
        QTest::newRow("absent") << QByteArray(R"({"success":true})") << QByteArray(R"({"info":null,"rezultate":[]})");
        // Well-formed data passes through unchanged, including members the service does not know.
        QTest::newRow("object") << QByteArray(R"({"success":true,"data":{"info":{"a":1},"rezultate":[{"x":2}]}})")
                                << QByteArray(R"({"info":{"a":1},"rezultate":[{"x":2}]})");
    }

    void resultsTolerateMissingData()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        // The body is a whole envelope, since one of the rows has to leave out `data` altogether.
        server.on(kPath, QStringLiteral("get_rezultate_trimitere"), fake::Reply::json(body.constData()));
        QCOMPARE(jr::serialize(await(service().getRezultateTrimmitere(5))), expected);
        QCOMPARE(server.last(QStringLiteral("get_rezultate_trimitere"))->bodyKeys(), QStringList({"action", "trimitere_id"}));
    }

    void unexpectedDataFails()
    {
        // These operations do not fall back to an empty result: text where a list belongs must
        // fail, and so must an object where get_trimiteri expects a list.
        server.on(kPath, QStringLiteral("get_discipline"), fake::Reply::ok(json::object{{"discipline", "nu"}}));
        QVERIFY(!failureOf(service().getDiscipline()).isEmpty());
        // The new id has to be a JSON integer. The text "17" is refused here, although the
        // records' own id field would read it as 17.
        server.on(kPath, QStringLiteral("add_disciplina"), fake::Reply::ok(json::object{{"id", "17"}}));
        QVERIFY(!failureOf(service().addDisciplina(QStringLiteral("x"))).isEmpty());
        server.on(kPath, QStringLiteral("get_trimiteri"), fake::Reply::ok(json::object()));
        QVERIFY(!failureOf(service().getTrimiteri()).isEmpty());
    }

    void libraryAndLaunchRecords()
    {
        // The first entry has a text id and only the second-choice count key; the other has a real
        // id and both keys. Lenient reading turns them into 17 with 5 questions and 0 with 3
        // questions.
        server.on(kPath, QStringLiteral("get_biblioteca"), fake::Reply::ok(parsed(R"([{"id":"17","titlu":"Fracții","numar_intrebari":5,"descriere":null},
                                             {"id":17.0,"nr_intrebari":"3","numar_intrebari":9}])")));
        const QList<Chestionar> lib = await(service().getBiblioteca());
        QCOMPARE(lib.size(), 2);
        QCOMPARE(lib[0].id, 17);
        QCOMPARE(lib[0].titlu, QStringLiteral("Fracții"));
        QCOMPARE(lib[0].nrIntrebari, 5);
        QVERIFY(!lib[0].descriere);
        // 17.0 is a real number to the parser, so the id becomes 0 and the entry stays in the
        // list.
        QCOMPARE(lib[1].id, 0);
        QCOMPARE(lib[1].nrIntrebari, 3);

        // The three launches cover the flag as text, integer and boolean: "1" is read as inactive,
        // 1 and true as active. The first also leaves out its type and gets the default.
        server.on(kPath, QStringLiteral("get_trimiteri"),
                  fake::Reply::ok(parsed(R"([{"id":1,"este_activa":"1"},{"id":2,"este_activa":1,"tip_chestionar":"satisfactie"},{"id":3,"este_activa":true,"parola":"abc"}])")));
        const QList<Trimitere> t = await(service().getTrimiteri());
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[0].esteActiva, false);
        QCOMPARE(t[0].tipChestionar, QStringLiteral("test_cunostinte"));
        QCOMPARE(t[1].esteActiva, true);
        QCOMPARE(t[1].tipChestionar, QStringLiteral("satisfactie"));
        QCOMPARE(t[2].esteActiva, true);
        QCOMPARE(t[2].parola, std::optional<QString>(QStringLiteral("abc")));
    }

    void generatedQuestionsRoundTrip()
    {
        // The reply mixes proper values with near misses: 1 in place of true, and a word as a
        // score. They must neither fail the call nor count as set.
        server.on(kPath, QStringLiteral("genereaza"), fake::Reply::ok(parsed(R"({"intrebari":[{"enunt":"2+2?","punctaj":2,"are_formula":1,
                      "variante":[{"text":"4","este_corecta":true},{"text":"5","este_corecta":1,"punctaj_satisfactie":"x"}]}]})")));
        const QList<IntrebareAI> q = await(service().genereaza(QStringLiteral("M"), QStringLiteral("Clasa a VI-a"), 5,
                                                               QStringLiteral("T"), QStringLiteral("radio")));
        QCOMPARE(q.size(), 1);
        QCOMPARE(q[0].tipIntrebare, QStringLiteral("radio"));
        QCOMPARE(q[0].areFormula, false); // only the boolean true counts
        QCOMPARE(q[0].variante[0].esteCorecta, true);
        QCOMPARE(q[0].variante[1].esteCorecta, false);
        QVERIFY(!q[0].variante[1].punctajSatisfactie);

        server.on(kPath, QStringLiteral("salveaza"), fake::Reply::ok(json::object{{"chestionar_id", 41}}));
        // The records just read are saved as they are, so the body checked below shows their state
        // after reading and not the server's original text.
        QCOMPARE(await(service().salveaza(QStringLiteral("Cap"), QStringLiteral("M"), q, QStringLiteral("Titlu"))), 41);
        const fake::Request *r = server.last(QStringLiteral("salveaza"));
        QCOMPARE(r->bodyKeys(), QStringList({"action", "disciplina", "capitol", "titlu", "intrebari"}));
        // are_formula came as 1 and goes back as false, absent texts become empty strings, the
        // points 2 become 2E0, and the score "x" has disappeared because the optional is empty.
        QCOMPARE(jr::serialize(*r->bodyValue("intrebari")),
                 QByteArray(R"([{"enunt":"2+2?","are_formula":false,"formula_latex":"","necesita_diagrama":false,)"
                            R"("descriere_diagrama":"","svg_diagrama":"","tip_intrebare":"radio","punctaj":2E0,"variante":[)"
                            R"({"text":"4","are_formula":false,"formula_latex":"","este_corecta":true},)"
                            R"({"text":"5","are_formula":false,"formula_latex":"","este_corecta":false}]}])"));
    }

    void longOperationsWaitLonger()
    {
        // Time scaled by 1/125: 30 s become 240 ms, 120 s become 960 ms; both
        // calls wait at once.
        HttpClient::setTimeScaleForTests(0.008);
        // Both replies come after 560 ms, between the two scaled limits of 240 and 960 ms: late
        // for the short call, in time for the long one. A new delay or scale has to keep that
        // order, with room for a slow machine.
        server.on(kPath, QStringLiteral("get_discipline"), fake::Reply::ok(json::object{{"discipline", json::array()}}).after(560));
        server.on(kPath, QStringLiteral("export_chestionar"), fake::Reply::ok(json::object{{"pachet", 1}}).after(560));
        const ChestionareApiService s = service();
        // Both calls are started before either is awaited, so their waits overlap. They use the
        // named service, which stays alive until both have finished.
        auto shortCall = s.getDiscipline();
        auto longCall = s.exportChestionar(3);
        QCOMPARE(failureOf(std::move(shortCall)), QStringLiteral("Serverul nu a răspuns în timp util."));
        QCOMPARE(jr::toInt(await(std::move(longCall)), "pachet"), 1);
        HttpClient::setTimeScaleForTests(1.0);
    }

    void imagesAndTeacherName()
    {
        const QString path = QStringLiteral("/cataloage/api_cadre/imagine_blob_v3.php");
        // Image requests carry no action, hence the empty one here. The hex escape ends at P,
        // which is not a hex digit, so the reply is one byte followed by "PNG"; that is enough
        // because the bytes come back undecoded.
        server.on(path, QString(), fake::Reply::bytes("\x89PNG", "image/png"));
        const ChestionareApiService s = service();
        QCOMPARE(await(s.descarcaImagine(s.imagineIntrebareUrl(15))), QByteArray("\x89PNG"));
        const fake::Request *r = server.last();
        QCOMPARE(r->path, path);
        QCOMPARE(r->queryValue(QStringLiteral("tip")), QStringLiteral("enunt"));
        QCOMPARE(r->queryValue(QStringLiteral("id")), QStringLiteral("15"));
        // The image address is a different script, yet the download must carry the same identity
        // as the other operations.
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer tok-c"));
        QCOMPARE(r->header("X-Cnp"), QByteArray("1800101040017"));
        QCOMPARE(s.numeProfesor(), QStringLiteral("Popescu Ana"));
        // Signed out there is no name to show, so a general word takes its place.
        QCOMPARE(service(std::nullopt).numeProfesor(), QStringLiteral("Profesor"));
    }

    void followsTheSession()
    {
        // The module's holders of the tests and satisfaction services: rebuilt
        // at sign-in and sign-out with the session's county and credentials.
        const char *user = R"({"success":true,"data":{"user":{"cnp":"%1","id_unitate":101,"judet_id":4},"token":"%2"}})";
        // The pointer from constData() is valid only until the end of this statement, while the
        // temporary byte array lives, so the reply has to be built inside the call.
        server.on(ApiService::cadrePath, QStringLiteral("login"),
                  fake::Reply::json(QString::fromLatin1(user).arg("1800101040017", "tok-c").toUtf8().constData()));
        // A separate ApiService keeps this sign-in away from the one the other tests share. Locals
        // are destroyed in reverse order, so the two holders go before the notifier, the store and
        // the ApiService they were built with.
        ApiService local(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(local, store);
        SessionService<ChestionareApiService> tests(local, auth);
        SessionService<SatisfactieApiService> satisfactie(local, auth);
        // Attached before the sign-in, so that the count starts at zero and takes in that change.
        QSignalSpy changed(&tests, &SessionServiceSignals::changed);
        // A usable service exists before any sign-in, with the fallback county and no session.
        QCOMPARE(tests.current()->judet(), QStringLiteral("bc"));
        QVERIFY(!tests.current()->session());

        QVERIFY(await(auth.loginDirect(QStringLiteral("1800101040017"), QStringLiteral("demo1234"),
                                       QStringLiteral("cj"), UserType::cadre, Velatro3Mod::secretar)));
        // One sign-in gives exactly one signal. current() is asked again after each change because
        // the service it gave earlier has been replaced.
        QCOMPARE(changed.count(), 1);
        // The reply holds only a numeric judet_id; the expected code is the one passed to
        // loginDirect.
        QCOMPARE(tests.current()->judet(), QStringLiteral("cj"));
        QCOMPARE(tests.current()->token(), std::optional<QString>(QStringLiteral("tok-c")));
        QVERIFY(tests.current()->session());
        QCOMPARE(satisfactie.current()->cnp(), std::optional<QString>(QStringLiteral("1800101040017")));

        await(auth.logout());
        QCOMPARE(changed.count(), 2);
        // After sign-out both holders must have dropped the credentials, not only the one being
        // watched.
        QVERIFY(!tests.current()->token());
        QVERIFY(!satisfactie.current()->cnp());
    }

    void imageAddresses()
    {
        // Nothing is sent to this host; it only shows that image addresses start from the base
        // address of the ApiService. The service is built directly because service() is tied to
        // the local server.
        ApiService remote(QUrl(QStringLiteral("https://scoala.example.ro")));
        const ChestionareApiService s(remote, teacher());
        QCOMPARE(s.imagineIntrebareUrl(15),
                 QStringLiteral("https://scoala.example.ro/cataloage/api_cadre/imagine_blob_v3.php?tip=enunt&id=15"));
        QCOMPARE(s.imagineOptiuneUrl(7),
                 QStringLiteral("https://scoala.example.ro/cataloage/api_cadre/imagine_blob_v3.php?tip=optiune&id=7"));
        // The type follows from the file name's extension, whatever its case. An extension that is
        // not recognised, such as webp, gives image/jpeg and not an error.
        QCOMPARE(ChestionareApiService::mimeForImage(QStringLiteral("Poza.PNG")), QStringLiteral("image/png"));
        QCOMPARE(ChestionareApiService::mimeForImage(QStringLiteral("a.gif")), QStringLiteral("image/gif"));
        QCOMPARE(ChestionareApiService::mimeForImage(QStringLiteral("a.webp")), QStringLiteral("image/jpeg"));
    }
};

// The generated main creates a QCoreApplication, which provides the event loop for the network and
// timers without needing a display.
QTEST_GUILESS_MAIN(TestChestionareService)
#include "test_chestionare_service.moc"
