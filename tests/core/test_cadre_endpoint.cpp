// The teacher's service on the teacher endpoint: every request as it goes on
// the wire, and each reply family's reading of success, data and message.
#include "core/services/cadre_api_service.h"
#include "test_catalog_support.h"

#include <QTest>

using namespace catalog_test;

namespace {
using Op = std::function<QString(const CadreApiService &)>;
// The sessions built below take this value, and none of the expected queries or bodies contains
// it.
const QString kTeacher = QStringLiteral("1800101040017");

// Every Op must hand back a QString, so operations without a result worth showing return this
// fixed text. Once it has passed through outcome(), a completed call reads as "ok:done".
QString done() { return QStringLiteral("done"); }
template<typename L>
QString count(const L &list)
{
    // List reads are compared by size alone, so two records come out of outcome() as "ok:2".
    return QString::number(list.size());
}
} // namespace

// QFETCH and addColumn store values as QVariant, which needs Op known to the meta-type system. The
// macro specialises a Qt template, so it has to stand at global scope, after the namespace that
// defines Op is closed.
Q_DECLARE_METATYPE(Op)

class TestCadreEndpoint : public QObject {
    Q_OBJECT
    fake::Server server;
    // Members are destroyed in reverse order of declaration: the service goes before the client it
    // was built on, and the client before the server it talks to. Keep this order when adding
    // members.
    std::unique_ptr<ApiService> api;
    std::unique_ptr<CadreApiService> svc;

    // Makes r the single scripted answer on the teacher path. Tests call it after init() has
    // already installed a default, so it replaces rather than adds.
    void reply(const fake::Reply &r)
    {
        // Without this the default rule from init() would stay registered beside the new one for
        // the same path.
        server.clearScript();
        server.on(ApiService::cadrePath, QString(), r);
    }

private Q_SLOTS:
    // Runs once for the whole class. The server has to be listening before init() asks it for
    // baseUrl(), and it stays up for all rows.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }

    // Qt Test calls this before every data row, not just once per test function, so each row
    // starts with a new client, a new service, an empty request log and the default success reply.
    // That is why withoutSession() may clear the credentials without harming later tests.
    void init()
    {
        api = std::make_unique<ApiService>(server.baseUrl());
        // The client's credentials and the session given to the service are two separate sources.
        // The headers come from what is set here, while the token and judet in the query and body
        // come from the session.
        api->setAuth(QStringLiteral("tok-1"), QStringLiteral("bc"), UserType::cadre);
        svc = std::make_unique<CadreApiService>(*api, session(UserType::cadre, kTeacher));
        // The server outlives the rows, so its log must be emptied here for the exact request
        // counts in requests() and longListsRead() to hold.
        server.clearRequests();
        // A success with an empty data object lets every operation in requests_data() finish: list
        // reads give zero records and checked operations find success true.
        reply(fake::Reply::json(R"({"success":true,"data":{},"message":"ok"})"));
    }

    // Each row pairs one service call with its verb, its whole query and its whole body. The texts
    // are compared as plain strings, so the order of parameters and JSON keys counts:
    // addDisciplina ends with judet and token, while updateDisciplina begins with them.
    void requests_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");

        // Taking Op as a parameter turns each bare lambda into an Op before it is streamed;
        // operator<< stores the type it is given, which must match the column. The texts go
        // through fromUtf8 because bodies hold letters such as the one in "Robotică".
        auto row = [](const char *name, Op op, const char *method, const char *query, const char *body) {
            QTest::newRow(name) << op << QByteArray(method) << QString::fromUtf8(query) << QString::fromUtf8(body);
        };
        row(
            "getClasses", [](auto &s) { return count(await(s.getClasses())); }, "GET", "action=classes&judet=bc", "");
        row(
            "getSubjects", [](auto &s) { return count(await(s.getSubjects())); }, "GET", "action=subjects&judet=bc", "");
        row(
            "getGradeValues", [](auto &s) { return count(await(s.getGradeValues())); }, "GET", "action=grade_values&judet=bc", "");
        // The four numbers land in the query in call order: anull=2026, id_unit_sc=101,
        // judet_id=4, numar_clasa=5011. The numeric judet_id comes from the caller and is separate
        // from the judet code that the service adds itself.
        row(
            "getStudents", [](auto &s) { return count(await(s.getStudents(2026, 101, 4, 5011))); }, "GET",
            "action=students&judet=bc&anull=2026&id_unit_sc=101&judet_id=4&numar_clasa=5011", "");
        row(
            "getDiscipline", [](auto &s) { return count(await(s.getDiscipline())); }, "GET", "action=discipline&judet=bc", "");
        row(
            "addDisciplina", [](auto &s) { return keysOf(await(s.addDisciplina(QStringLiteral("Robotică")))); }, "POST",
            "action=discipline&judet=bc", R"({"denumire":"Robotică","judet":"bc","token":"tok-1"})");
        // The validity 0 must still be sent: the parameter is optional, and zero is a value, not
        // an absence. A plain truth test on it would drop the key.
        row(
            "updateDisciplina name and validity",
            [](auto &s) {
                await(s.updateDisciplina(7, QStringLiteral("Robotică"), 0));
                return done();
            },
            "PUT", "action=discipline&judet=bc&id=7", R"({"judet":"bc","token":"tok-1","denumire":"Robotică","valid":0})");
        // With std::nullopt for the name, the denumire key is left out altogether rather than sent
        // as null or empty text.
        row(
            "updateDisciplina validity only",
            [](auto &s) {
                await(s.updateDisciplina(7, std::nullopt, 1));
                return done();
            },
            "PUT", "action=discipline&judet=bc&id=7", R"({"judet":"bc","token":"tok-1","valid":1})");
        // Nothing to change still produces a PUT with just judet and token; the service does not
        // skip the call.
        row(
            "updateDisciplina neither",
            [](auto &s) {
                await(s.updateDisciplina(7));
                return done();
            },
            "PUT", "action=discipline&judet=bc&id=7", R"({"judet":"bc","token":"tok-1"})");
        // Deletes name their record by id in the query and send no body, so the token travels in
        // the Authorization header alone.
        row(
            "deleteDisciplina",
            [](auto &s) {
                await(s.deleteDisciplina(7));
                return done();
            },
            "DELETE", "action=discipline&judet=bc&id=7", "");
        row(
            "getGrades", [](auto &s) { return count(await(s.getGrades(501))); }, "GET",
            "action=grades&judet=bc&id_elevi_siiir=501", "");
        // The call order is date, subject, student, grade, but the body starts with the student.
        // The caller gives no semester here, and semestrul still goes out as 1.
        row(
            "addGrade", [](auto &s) { return keysOf(await(s.addGrade(QStringLiteral("2026-10-05"), 3, 501, 10))); },
            "POST", "action=grades&judet=bc",
            R"({"id_elevi_siiir":501,"disciplina":3,"nota":10,"data":"2026-10-05","semestrul":1,"judet":"bc","token":"tok-1"})");
        // The grade's id goes in the query and only nota and data join judet and token in the
        // body. Student, subject and semester are not sent again.
        row(
            "updateGrade",
            [](auto &s) {
                await(s.updateGrade(9001, QStringLiteral("2026-10-06"), 9));
                return done();
            },
            "PUT", "action=grades&judet=bc&id=9001", R"({"judet":"bc","token":"tok-1","nota":9,"data":"2026-10-06"})");
        row(
            "deleteGrade",
            [](auto &s) {
                await(s.deleteGrade(9001));
                return done();
            },
            "DELETE", "action=grades&judet=bc&id=9001", "");
        row(
            "getAbsences", [](auto &s) { return count(await(s.getAbsences(501)).absences); }, "GET",
            "action=absences&judet=bc&id_elevi_siiir=501", "");
        // When a date is given, its key sits between judet and token, unlike in addGrade, where
        // data comes before semestrul.
        row(
            "addAbsence with a date",
            [](auto &s) { return keysOf(await(s.addAbsence(QStringLiteral("2026-10-05"), 3, 501))); }, "POST", "action=absences&judet=bc",
            R"({"id_elevi_siiir":501,"disciplina":3,"semestrul":1,"judet":"bc","data":"2026-10-05","token":"tok-1"})");
        // An empty text counts as no date: the expected body is the same as in the std::nullopt
        // row below, with no data key at all.
        row(
            "addAbsence with an empty date", [](auto &s) { return keysOf(await(s.addAbsence(QString(""), 3, 501))); }, "POST",
            "action=absences&judet=bc", R"({"id_elevi_siiir":501,"disciplina":3,"semestrul":1,"judet":"bc","token":"tok-1"})");
        row(
            "addAbsence without a date", [](auto &s) { return keysOf(await(s.addAbsence(std::nullopt, 3, 501))); }, "POST",
            "action=absences&judet=bc", R"({"id_elevi_siiir":501,"disciplina":3,"semestrul":1,"judet":"bc","token":"tok-1"})");
        row(
            "deleteAbsence",
            [](auto &s) {
                await(s.deleteAbsence(77));
                return done();
            },
            "DELETE", "action=absences&judet=bc&id=77", "");
        row(
            "getStudentAllGrades", [](auto &s) { return keysOf(await(s.getStudentAllGrades(501))); }, "GET",
            "action=student_all_grades&judet=bc&id_elevi_siiir=501", "");
        row(
            "getStudentProgress", [](auto &s) { return keysOf(await(s.getStudentProgress(501, 3))); }, "GET",
            "action=student_progress&judet=bc&id_elevi_siiir=501&id_disciplina=3", "");
        // The second argument, 3, is the subject and ends up last in the query as id_disciplina;
        // the others keep their call order. Swapping arguments would still compile, so this row is
        // what pins the mapping.
        row(
            "getStatisticiClasa", [](auto &s) { return keysOf(await(s.getStatisticiClasa(2026, 3, 101, 4, 5011))); }, "GET",
            "action=statistici_clasa&judet=bc&anull=2026&id_unit_sc=101&judet_id=4&numar_clasa=5011&id_disciplina=3", "");
        row(
            "getProfile", [](auto &s) { return keysOf(await(s.getProfile())); }, "GET", "action=profile&judet=bc", "");
        // This body and the one of changePassword carry judet but no token, although the session
        // holds one. The discipline, grade and absence writes that have a body do include it.
        row(
            "updateEmail", [](auto &s) { return await(s.updateEmail(QStringLiteral("m.g@liceu-demo.ro"))); }, "PUT",
            "action=profile&judet=bc", R"({"email":"m.g@liceu-demo.ro","judet":"bc"})");
        // Like updateEmail, this returns a text instead of keys. With the default reply that text
        // is the server's message "ok", so outcome() gives "ok:ok".
        row(
            "changePassword",
            [](auto &s) { return await(s.changePassword(QStringLiteral("vechi"), QStringLiteral("nou"))); }, "POST",
            "action=change_password&judet=bc", R"({"parola_veche":"vechi","parola_noua":"nou","judet":"bc"})");
    }

    // Runs one row against the default reply and then inspects what the server logged. Only the
    // "ok:" prefix of the result matters here; how replies are read is tested further down.
    void requests()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, query);
        QFETCH(QString, body);
        // The operation has to finish before the log is read, otherwise the request might not have
        // arrived yet.
        QVERIFY(outcome([&] { return op(*svc); }).startsWith(QStringLiteral("ok:")));
        // Exactly one request per call: a retry or an extra lookup fails here. It also guarantees
        // that first() below has an element.
        QCOMPARE(server.requests().size(), 1);
        const fake::Request &r = server.requests().first();
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, ApiService::cadrePath);
        QCOMPARE(queryText(r), query);
        QCOMPARE(bodyText(r), body);
        // The platform client's credentials, whatever the verb.
        QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-1"));
        // This holds for the GET and DELETE rows too, although their bodies are empty.
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        // PUT and DELETE go out as the real HTTP method, so this header must not appear for any
        // row.
        QCOMPARE(headerCount(r, "X-Velatro-Verb"), 0);
        // The token may appear in the header and in some bodies, but not in the URL.
        QVERIFY(!r.hasQuery(QStringLiteral("token")));
    }

    // Signed out: the service falls back to "bc", sends no token, and the
    // requests carry no credentials at all.
    void withoutSession_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("body");
        // The lambda is wrapped in Op explicitly because there is no row helper here, and
        // streaming a bare lambda would not match the column type. The trailing raw literal is
        // stored by QTestData as a QString, as the body column expects.
        QTest::newRow("addGrade") << Op([](auto &s) {
            return keysOf(await(s.addGrade(QStringLiteral("2026-10-05"), 3, 501, 10)));
        }) << QByteArray("POST") << R"({"id_elevi_siiir":501,"disciplina":3,"nota":10,"data":"2026-10-05","semestrul":1,"judet":"bc"})";
        // Compared with the signed-in row of the same name, only the token key is gone; it is
        // omitted, not sent empty.
        QTest::newRow("updateGrade") << Op([](auto &s) {
            await(s.updateGrade(9001, QStringLiteral("2026-10-06"), 9));
            return done();
        }) << QByteArray("PUT") << R"({"judet":"bc","nota":9,"data":"2026-10-06"})";
        QTest::newRow("updateDisciplina") << Op([](auto &s) {
            await(s.updateDisciplina(7));
            return done();
        }) << QByteArray("PUT") << R"({"judet":"bc"})";
        QTest::newRow("addDisciplina") << Op([](auto &s) { return keysOf(await(s.addDisciplina(QStringLiteral("X")))); })
                                       << QByteArray("POST") << R"({"denumire":"X","judet":"bc"})";
    }

    // Removes both sources of identity, the client's credentials and the service's session, then
    // checks that the operation still goes through with the fallback county.
    void withoutSession()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, body);
        // Clearing the client drops the two credential headers. The std::nullopt session below is
        // what removes the token from the body, so both steps are needed.
        api->clearAuth();
        const CadreApiService signedOut(*api, std::nullopt);
        QCOMPARE(signedOut.judet(), QStringLiteral("bc"));
        QVERIFY(!signedOut.token());
        QVERIFY(!signedOut.cnp());
        // The rule from init() covers the teacher path only. Without this second rule the request,
        // which now goes to the secretariat path, would have no scripted answer.
        server.on(ApiService::secretariatPath, QString(), fake::Reply::json(R"({"success":true,"data":{}})"));
        QVERIFY(outcome([&] { return op(signedOut); }).startsWith(QStringLiteral("ok:")));
        const fake::Request &r = server.requests().last();
        QCOMPARE(r.method, method);
        // Without an account kind the active client is the secretariat one.
        QCOMPARE(r.path, ApiService::secretariatPath);
        QCOMPARE(r.queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
        QCOMPARE(bodyText(r), body);
        QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(!r.hasHeader("X-Judet"));
    }

    // Builds further services on the same client with different sessions, to show that county and
    // token in the request follow the session.
    void countyOfTheSession()
    {
        const CadreApiService cluj(*api, session(UserType::cadre, kTeacher, QStringLiteral("t"), QStringLiteral("cj")));
        QCOMPARE(cluj.judet(), QStringLiteral("cj"));
        await(cluj.getSubjects());
        // The client was set up with "bc" in init(), so "cj" in the query can only have come from
        // the session.
        QCOMPARE(server.last()->queryValue(QStringLiteral("judet")), QStringLiteral("cj"));
        // A session without a county code reads as "bc".
        const CadreApiService noCode(*api, session(UserType::cadre, kTeacher, QStringLiteral("t"), QString()));
        QCOMPARE(noCode.judet(), QStringLiteral("bc"));
        // An empty token is still a token held: its key travels empty.
        const CadreApiService emptyToken(*api, session(UserType::cadre, kTeacher, QString()));
        await(emptyToken.addDisciplina(QStringLiteral("X")));
        // Contrast with withoutSession(), where no session means no token key. The service must
        // therefore test whether a token is present, not whether it has text.
        QCOMPARE(bodyText(*server.last()), QStringLiteral(R"({"denumire":"X","judet":"bc","token":""})"));
    }

    // Lists read only when success is the JSON value true; otherwise empty.
    void listReads_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The first element of each pair is the member of data that holds the rows in the reply,
        // and it also prefixes the row names.
        const QList<QPair<const char *, Op>> ops = {
            {"subjects", [](auto &s) { return count(await(s.getSubjects())); }},
            {"grade_values", [](auto &s) { return count(await(s.getGradeValues())); }},
            {"students", [](auto &s) { return count(await(s.getStudents(2026, 101, 4, 5011))); }},
            {"discipline", [](auto &s) { return count(await(s.getDiscipline())); }},
            {"grades", [](auto &s) { return count(await(s.getGrades(501))); }},
        };
        for (const auto &[key, op] : ops) {
            // The init-capture copies the pointer because before C++20 a lambda could not capture
            // a structured binding directly.
            auto body = [key = key](const char *success, const char *rows) {
                // For subjects, "true" and "[{},{}]" this gives
                // {"success":true,"data":{"subjects":[{},{}]}}, which must read as "ok:2". The
                // three-argument arg() fills all places in one pass, so an inserted text is not
                // searched for place markers.
                return QStringLiteral(R"({"success":%1,"data":{"%2":%3}})").arg(success, key, rows).toUtf8();
            };
            auto name = [key = key](const char *what) { return QStringLiteral("%1 %2").arg(key, what).toUtf8(); };
            QTest::newRow(name("true")) << op << body("true", "[{},{}]") << "ok:2";
            // The number 1 is not accepted as true here, so the two rows sent are ignored. The
            // grade and absence writes below do accept it.
            QTest::newRow(name("success 1")) << op << body("1", "[{},{}]") << "ok:0";
            QTest::newRow(name("success \"1\"")) << op << body("\"1\"", "[{}]") << "ok:0";
            QTest::newRow(name("false")) << op << body("false", "[{}]") << "ok:0";
            QTest::newRow(name("key absent")) << op << QByteArray(R"({"success":true,"data":{}})") << "ok:0";
            // Missing data is an empty list for these reads, while getClasses() reports "shape"
            // for the same reply, as unchecked_data() shows.
            QTest::newRow(name("data absent")) << op << QByteArray(R"({"success":true})") << "ok:0";
            // An element that is not an object is skipped and the rest still count: [{},3] gives
            // one record.
            QTest::newRow(name("row not an object")) << op << body("true", "[{},3]") << "ok:1";
            // A value of the wrong type under the key is an error, not an empty list, so a
            // malformed reply cannot pass for having no records.
            QTest::newRow(name("list not a list")) << op << body("true", "{}") << "shape";
        }
    }

    void listReads()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        reply(fake::Reply::json(body.constData()));
        QCOMPARE(outcome([&] { return op(*svc); }), expected);
    }

    // Operations that must succeed: the server's message or the fallback.
    void checkedOperations_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The two result texts differ only for updateEmail and changePassword, which return the
        // message itself. The others return key names or the fixed "done", so a message changes
        // nothing for them.
        struct C {
            const char *name;
            Op op;
            const char *withMessage; // result of {success:true, data, message:"Gata"}
            const char *noMessage;   // result of {success:true, data}
            const char *fallback;
        };
        // keysOf() lists the key names of the returned object, so data {"id":5} reads as "ok:id".
        const QList<C> ops = {
            {"addDisciplina", [](auto &s) { return keysOf(await(s.addDisciplina(QStringLiteral("X")))); }, "ok:id",
             "ok:id", "Eroare adăugare disciplină"},
            {"updateDisciplina",
             [](auto &s) {
                 await(s.updateDisciplina(1, QStringLiteral("X")));
                 return done();
             },
             "ok:done", "ok:done", "Eroare actualizare disciplină"},
            {"deleteDisciplina",
             [](auto &s) {
                 await(s.deleteDisciplina(1));
                 return done();
             },
             "ok:done", "ok:done", "Eroare ștergere disciplină"},
            {"getStudentProgress", [](auto &s) { return keysOf(await(s.getStudentProgress(1, 2))); }, "ok:id", "ok:id",
             "Eroare încărcare progres"},
            {"getProfile", [](auto &s) { return keysOf(await(s.getProfile())); }, "ok:id", "ok:id", "Eroare"},
            {"updateEmail", [](auto &s) { return await(s.updateEmail(QStringLiteral("a@b.ro"))); }, "ok:Gata",
             "ok:Email actualizat", "Eroare"},
            {"changePassword", [](auto &s) { return await(s.changePassword(QStringLiteral("a"), QStringLiteral("b"))); },
             "ok:Gata", "ok:Parola a fost schimbată", "Eroare"},
        };
        // Five rows per operation. QTestData stores copies of the Op and the texts, so the local
        // list may go out of scope before the rows run.
        for (const C &c : ops) {
            auto name = [&c](const char *what) { return QStringLiteral("%1 %2").arg(c.name, what).toUtf8(); };
            QTest::newRow(name("success with message"))
                << c.op << QByteArray(R"({"success":true,"data":{"id":5},"message":"Gata"})")
                << QString::fromUtf8(c.withMessage);
            QTest::newRow(name("success without message"))
                << c.op << QByteArray(R"({"success":true,"data":{"id":5}})") << QString::fromUtf8(c.noMessage);
            // These operations need the JSON value true. A success of 1 is a failure, and the
            // server's message is what the caller sees, even one sent alongside that 1.
            QTest::newRow(name("success 1 with message"))
                << c.op << QByteArray(R"({"success":1,"message":"Nu se poate"})") << "fail:Nu se poate";
            QTest::newRow(name("refused without message"))
                << c.op << QByteArray(R"({"success":false})") << QStringLiteral("fail:") + QString::fromUtf8(c.fallback);
            // Data alone does not prove success: without the key the operation fails with its own
            // fallback text.
            QTest::newRow(name("no success key"))
                << c.op << QByteArray(R"({"data":{"id":5}})") << QStringLiteral("fail:") + QString::fromUtf8(c.fallback);
        }
    }

    void checkedOperations()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        reply(fake::Reply::json(body.constData()));
        QCOMPARE(outcome([&] { return op(*svc); }), expected);
    }

    // Grade and absence writes: a refusal (success false or 0) is a failure
    // with the server's message; anything else a 2xx reply carries counts
    // as done, an empty or non-JSON body included.
    void writes_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("expected");
        // For operations without a result, done and bare are the same text. For addGrade and
        // addAbsence they differ: "ok:id" when the reply has a data object, "ok:" with an empty
        // object when it does not.
        struct W {
            const char *name;
            Op op;
            const char *done;
            const char *bare; // done, with no data in the reply
            const char *fallback;
        };
        const QList<W> ops = {
            {"addGrade", [](auto &s) { return keysOf(await(s.addGrade(QStringLiteral("2026-10-05"), 3, 501, 10))); },
             "ok:id", "ok:", "Eroare adăugare notă"},
            {"updateGrade",
             [](auto &s) {
                 await(s.updateGrade(1, QStringLiteral("2026-10-05"), 9));
                 return done();
             },
             "ok:done", "ok:done", "Eroare actualizare notă"},
            {"deleteGrade",
             [](auto &s) {
                 await(s.deleteGrade(1));
                 return done();
             },
             "ok:done", "ok:done", "Eroare ștergere notă"},
            {"addAbsence", [](auto &s) { return keysOf(await(s.addAbsence(std::nullopt, 3, 501))); }, "ok:id", "ok:", "Eroare adăugare absență"},
            {"deleteAbsence",
             [](auto &s) {
                 await(s.deleteAbsence(1));
                 return done();
             },
             "ok:done", "ok:done", "Eroare ștergere absență"},
        };
        // The declared type varies between rows because it must not decide the outcome: a refusal
        // labelled as HTML still has to be recognised by its content.
        const QByteArray js = "application/json";
        const QByteArray html = "text/html; charset=utf-8";
        for (const W &w : ops) {
            // newRow() returns a reference, but a lambda with a deduced return type would try to
            // return a copy, and QTestData cannot be copied. Returning the address and
            // dereferencing it at each use avoids that.
            auto row = [&w](const char *what) {
                return &QTest::newRow(QStringLiteral("%1 %2").arg(w.name, what).toUtf8());
            };
            // Used when the refusal brings no message: for addGrade, {"success":0} gives
            // "fail:Eroare adăugare notă", whereas false with a message gives "fail:Catalog
            // blocat".
            const QString fallback = QStringLiteral("fail:") + QString::fromUtf8(w.fallback);
            const QString doneText = QString::fromUtf8(w.done), bare = QString::fromUtf8(w.bare);
            *row("true") << w.op << QByteArray(R"({"success":true,"data":{"id":5}})") << js << doneText;
            *row("1") << w.op << QByteArray(R"({"success":1,"data":{"id":5}})") << js << doneText;
            *row("no success key") << w.op << QByteArray(R"({"data":{"id":5}})") << js << doneText;
            *row("false with message") << w.op << QByteArray(R"({"success":false,"message":"Catalog blocat"})") << js
                                       << "fail:Catalog blocat";
            *row("false without message") << w.op << QByteArray(R"({"success":false,"data":{"id":5}})") << js << fallback;
            *row("0 without message") << w.op << QByteArray(R"({"success":0})") << js << fallback;
            *row("empty body") << w.op << QByteArray() << js << bare;
            *row("html page") << w.op << QByteArray("<html>Salvat</html>") << html << bare;
            *row("plain text") << w.op << QByteArray("OK") << QByteArray("text/plain") << bare;
            *row("json list") << w.op << QByteArray("[]") << js << bare;
            *row("data not an object") << w.op << QByteArray(R"({"success":true,"data":7})") << js << bare;
            // PHP often declares JSON as HTML: the refusal still reads.
            *row("refusal sent as html") << w.op << QByteArray(R"({"success":false,"message":"Catalog blocat"})")
                                         << html << "fail:Catalog blocat";
        }
    }

    void writes()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, expected);
        // Uses text() rather than json() so that the row can choose its Content-Type and send an
        // empty or non-JSON body. The status stays 200, since only the body is under test.
        reply(fake::Reply::text(body, 200, type));
        QCOMPARE(outcome([&] { return op(*svc); }), expected);
    }

    // Reads that do not look at success.
    void unchecked_data()
    {
        // Each body is given to two reads, with one expected column for each, because they differ
        // when data is missing.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("classes");
        QTest::addColumn<QString>("statistics");
        // success false is ignored: the one class is counted, and the statistics return the data
        // object with both its keys.
        QTest::newRow("refused with data") << QByteArray(R"({"success":false,"data":{"classes":[{}],"elevi":[]}})") << "ok:1"
                                           << "ok:classes,elevi";
        QTest::newRow("refused with empty data") << QByteArray(R"({"success":false,"data":{}})") << "ok:0"
                                                 << "ok:";
        // With data absent, getClasses() reports a wrong shape while getStatisticiClasa() returns
        // an empty object. The next row shows that null is treated the same way.
        QTest::newRow("success without data") << QByteArray(R"({"success":true})") << "shape"
                                              << "ok:";
        QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})") << "shape"
                                   << "ok:";
        // A list in place of the data object is refused by both reads; only absent or null data is
        // forgiven, and only by the statistics.
        QTest::newRow("data a list") << QByteArray(R"({"success":true,"data":[]})") << "shape"
                                     << "shape";
        QTest::newRow("json list") << QByteArray("[]") << "shape"
                                   << "shape";
    }

    void unchecked()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, classes);
        QFETCH(QString, statistics);
        reply(fake::Reply::json(body.constData()));
        // The same scripted reply answers this request and the next one, so both columns judge an
        // identical body.
        QCOMPARE(outcome([&] { return count(await(svc->getClasses())); }), classes);
        // The arguments are arbitrary; this test looks at the reply alone.
        QCOMPARE(outcome([&] { return keysOf(await(svc->getStatisticiClasa(1, 2, 3, 4, 5))); }), statistics);
    }

    void absenceSummary_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // count|total|motivate|nemotivate|intro
        // The totals keep the JSON type they arrived with: total was sent as text, so it prints
        // with its quotes as "5", while motivate prints as a bare 2. An id sent as text does not
        // cost the row, so both absences count.
        QTest::newRow("full") << QByteArray(R"({"success":true,"data":{"absences":[{"id_absenta":1},{"id_absenta":"2"}],)"
                                            R"("total":"5","motivate":2,"nemotivate":3,"intro_absent_oricand":1}})")
                              << R"(2|"5"|2|3|true)";
        // Only the number 1 sets the flag. The value true and the text "1" both read as false, the
        // reverse of how success is judged for this reply.
        QTest::newRow("intro true") << QByteArray(R"({"success":true,"data":{"intro_absent_oricand":true}})") << "0|0|0|0|false";
        QTest::newRow("intro text 1") << QByteArray(R"({"success":true,"data":{"intro_absent_oricand":"1"}})") << "0|0|0|0|false";
        // total is taken from the reply, not computed from the list: with no absences sent it
        // still reads 4.
        QTest::newRow("intro 0") << QByteArray(R"({"success":true,"data":{"intro_absent_oricand":0,"total":4}})") << "0|4|0|0|false";
        // success must be the value true here as well. Otherwise the whole summary falls back to
        // its defaults, so neither the 9 nor the flag comes through.
        QTest::newRow("success 1") << QByteArray(R"({"success":1,"data":{"absences":[{}],"total":9,"intro_absent_oricand":1}})")
                                   << "0|0|0|0|false";
        // A refusal gives an empty summary, not a failure, and the server's message does not reach
        // the caller.
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"x"})") << "0|0|0|0|false";
    }

    void absenceSummary()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        reply(fake::Reply::json(body.constData()));
        const AbsenceSummary s = await(svc->getAbsences(501));
        // The first arg() fills %1, the middle one fills %2 to %4 together, and the last fills %5.
        // Filling the three JSON texts in one pass keeps their content from being taken for place
        // markers.
        QCOMPARE(QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(s.absences.size())
                     .arg(jsonText(s.total), jsonText(s.motivate), jsonText(s.nemotivate))
                     .arg(s.introAbsentOricand ? "true" : "false"),
                 expected);
        // All five keys are written in this order for every row, even when the reply was refused
        // and had none of them.
        QCOMPARE(keysOf(s.toJson()), QStringLiteral("absences,total,motivate,nemotivate,intro_absent_oricand"));
    }

    // Texts read leniently (a number is its decimal text); a row that no
    // record can hold is left out and the others still show.
    void rowsReadLeniently_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Joins the class names. These bodies may omit success because getClasses() does not look
        // at it; the grade, absence and student bodies below need it to be true, or their lists
        // would be empty.
        const Op classes = [](auto &s) {
            QStringList names;
            for (const ClassRoom &c : await(s.getClasses()))
                names << c.numeClasa;
            return names.join(u',');
        };
        // Prints grade@date/subject, with "none" for an absent optional. The date is a plain text,
        // so when it is missing nothing stands between @ and the slash: {"nota":"10"} gives
        // "10@/none".
        const Op grades = [](auto &s) {
            QStringList out;
            for (const Grade &g : await(s.getGrades(1)))
                out << g.nota.value_or(QStringLiteral("none")) + u'@' + g.data + u'/'
                           + g.disciplina.value_or(QStringLiteral("none"));
            return out.join(u',');
        };
        const Op absences = [](auto &s) {
            QStringList out;
            for (const Absence &a : await(s.getAbsences(1)).absences)
                out << QString::number(a.idAbsenta) + u'/' + a.disciplina.value_or(QStringLiteral("none"));
            return out.join(u',');
        };
        const Op students = [](auto &s) { return count(await(s.getStudents(2026, 101, 4, 5011))); };
        QTest::newRow("class name a number")
            << classes << QByteArray(R"({"data":{"classes":[{"nume_clasa":"IX A"},{"nume_clasa":9}]}})") << "ok:IX A,9";
        // With no nume_clasa the letter serves as the name, and a number is accepted there as
        // well. The next row shows that a null name falls back in the same way.
        QTest::newRow("class letter a number") << classes << QByteArray(R"({"data":{"classes":[{"litera":2}]}})") << "ok:2";
        QTest::newRow("class name null, letter kept")
            << classes << QByteArray(R"({"data":{"classes":[{"nume_clasa":null,"litera":"B"}]}})") << "ok:B";
        // An object cannot be read as text. It also does not count as a missing name: the row is
        // dropped, and only "X B" remains.
        QTest::newRow("class name an object: that row left out")
            << classes << QByteArray(R"({"data":{"classes":[{"nume_clasa":{}},{"nume_clasa":"X B"}]}})") << "ok:X B";
        QTest::newRow("class row not an object")
            << classes << QByteArray(R"({"data":{"classes":[7,{"nume_clasa":"X C"}]}})") << "ok:X C";
        QTest::newRow("grade a number") << grades << QByteArray(R"({"success":true,"data":{"grades":[{"nota":9,"data":"2026-10-05"},{"nota":"10"}]}})")
                                        << "ok:9@2026-10-05/none,10@/none";
        QTest::newRow("grade a real") << grades << QByteArray(R"({"success":true,"data":{"grades":[{"nota":9.5}]}})") << "ok:9.5@/none";
        QTest::newRow("grade date and subject numbers")
            << grades << QByteArray(R"({"success":true,"data":{"grades":[{"nota":"7","data":20261005,"disciplina":3}]}})")
            << "ok:7@20261005/3";
        // Two of the three elements go: the one whose nota is a list and the null, which is not an
        // object. The grade 8 between them survives.
        QTest::newRow("grade a list: that row left out")
            << grades << QByteArray(R"({"success":true,"data":{"grades":[{"nota":[9]},{"nota":"8"},null]}})") << "ok:8@/none";
        QTest::newRow("absence subject an object: that row left out")
            << absences
            << QByteArray(R"({"success":true,"data":{"absences":[{"id_absenta":1,"disciplina":{}},{"id_absenta":2,"disciplina":5}]}})")
            << "ok:2/5";
        // "x" is dropped, but a numeric nume is readable as text, so two students remain.
        QTest::newRow("student row not an object")
            << students << QByteArray(R"({"success":true,"data":{"students":[{"nume":"A"},"x",{"nume":7}]}})") << "ok:2";
    }

    void rowsReadLeniently()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        reply(fake::Reply::json(body.constData()));
        QCOMPARE(outcome([&] { return op(*svc); }), expected);
    }

    // The long lists moved out of their replies read as before: every record
    // whole, a repeated member the last, unknown members ignored, and the
    // refusals of a screen that shows them.
    void longListsRead_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Builds an Op for a chosen way of treating refusals. The return type is spelled out so
        // that the generic lambda becomes an Op, ready to be streamed into the column.
        auto grades = [](CadreApiService::Refusal refusal) -> Op {
            return [refusal](auto &s) {
                QStringList out;
                for (const Grade &g : await(s.getGrades(501, refusal)))
                    out << QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(g.idNoteCatalog)
                               .arg(g.disciplina.value_or(QStringLiteral("none")),
                                    g.idNota ? QString::number(*g.idNota) : QStringLiteral("none"),
                                    g.nota.value_or(QStringLiteral("none")), g.data);
                return out.join(u';');
            };
        };
        // Empty turns a refusal into an empty list; Fails passes it to the caller as a failure.
        // When getGrades() is called without this argument, listReads() expects the empty list.
        const Op book = grades(CadreApiService::Refusal::Empty);
        const Op shown = grades(CadreApiService::Refusal::Fails);
        const Op students = [](auto &s) {
            QStringList out;
            for (const Student &st : await(s.getStudents(2026, 101, 4, 5011)))
                out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(st.idEleviSiiir)
                           .arg(st.cnp, st.numeComplet, st.blocat ? QStringLiteral("blocat") : QStringLiteral("-"))
                           .arg(st.calificativ)
                           .arg(st.idUnitSc ? QString::number(*st.idUnitSc) : QStringLiteral("none"));
            return out.join(u';');
        };
        const QByteArray gradeRows = QByteArray(R"({"success":true,"message":"ok","data":{"total":2,"grades":[)")
                                     + R"({"id_note_catalog":1,"disciplina":"Română","id_nota":"10","nota":"10","data":"2026-10-05","x":{"y":[1,2.5]}},)"
                                     + R"({"id_note_catalog":"2","nota":"5","nota":"FB","id_nota":null,"disciplina":"a\u0103"}]}})";
        QTest::newRow("grade book") << book << gradeRows << "ok:1|Română|10|10|2026-10-05;2|aă|0|FB|";
        QTest::newRow("grade book, refusals shown") << shown << gradeRows << "ok:1|Română|10|10|2026-10-05;2|aă|0|FB|";
        // It carries a grade on purpose: neither way of treating the refusal may let that row
        // through.
        const QByteArray refusal = R"({"success":false,"message":"Elev inexistent","data":{"grades":[{"nota":"9"}]}})";
        QTest::newRow("refused: empty") << book << refusal << "ok:";
        QTest::newRow("refused: shown") << shown << refusal << "fail:Elev inexistent";
        // 0 counts as a refusal just as false does, and without a message the text is the fallback
        // "Eroare".
        QTest::newRow("refused with 0, no message: shown")
            << shown << QByteArray(R"({"success":0,"data":{"grades":[{"nota":"9"}]}})") << "fail:Eroare";
        // Three cases have to be kept apart: true reads the rows, false or 0 refuses, and a
        // missing key does neither, so the list is empty even with Fails.
        QTest::newRow("success absent: not a refusal, empty")
            << shown << QByteArray(R"({"data":{"grades":[{"nota":"9"}]}})") << "ok:";
        QTest::newRow("grade list not a list") << shown << QByteArray(R"({"success":true,"data":{"grades":"x"}})") << "shape";
        // A list at the top level is a wrong shape even with Empty, which softens refusals only.
        QTest::newRow("grade reply not an object") << book << QByteArray(R"([{"nota":"9"}])") << "shape";
        // A missing or empty nume_complet is rebuilt from its parts, giving "Ion M. Dan" with an
        // initial and "Rus Ema" without. For the second student the repeated blocat ends as true.
        // An absent id_unit_sc reads as 0, but the unreadable "x" gives "none", and a cnp sent as
        // a number becomes its decimal text.
        QTest::newRow("student list")
            << students
            << QByteArray(R"({"success":true,"data":{"students":[)"
                          R"({"id_elevi_siiir":"501","cnp":"5090915040039","nume":"Pop","prenume":"Ana","nume_complet":"Pop I. Ana","blocat":1,"calificativ":"1","id_unit_sc":101},)"
                          R"({"nume":"Ion","initiala_tata":"M","prenume":"Dan","blocat":"0","blocat":true},)"
                          R"({"id_elevi_siiir":7,"nume":"Rus","prenume":"Ema","nume_complet":"","cnp":6010101040011,"id_unit_sc":"x"}]}})")
            << "ok:501|5090915040039|Pop I. Ana|blocat|1|101;0||Ion M. Dan|blocat|0|0;7|6010101040011|Rus Ema|-|0|none";
        // getStudents() is called without a refusal mode and gives an empty list here, dropping
        // both the message and the row that was sent.
        QTest::newRow("student list refused")
            << students << QByteArray(R"({"success":false,"message":"Nu","data":{"students":[{"nume":"A"}]}})") << "ok:";
    }

    void longListsRead()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        reply(fake::Reply::json(body.constData()));
        QCOMPARE(outcome([&] { return op(*svc); }), expected);
        // Refused and misshapen replies must not trigger a second fetch either.
        QCOMPARE(server.requests().size(), 1);
    }

    // Takes one operation from each family: a list read, a write and a read that ignores success.
    // An HTTP error must surface from all three, even though a refusal with status 200 would leave
    // the list read empty.
    void transportFailuresReachTheCaller()
    {
        // The body is a well-formed refusal with a message, yet the status decides: the expected
        // result is "transport:500", not "fail:Baza de date".
        reply(fake::Reply::json(R"({"success":false,"message":"Baza de date"})", 500));
        QCOMPARE(outcome([&] { return count(await(svc->getGrades(1))); }), QStringLiteral("transport:500"));
        QCOMPARE(outcome([&] {
                     await(svc->deleteGrade(1));
                     return done();
                 }),
                 QStringLiteral("transport:500"));
        QCOMPARE(outcome([&] { return count(await(svc->getClasses())); }), QStringLiteral("transport:500"));
    }
};

// Supplies main() with a QCoreApplication, whose event loop the network calls need, and without
// any GUI. The .moc include after it is required because a class with Q_OBJECT is defined in this
// .cpp rather than in a header.
QTEST_GUILESS_MAIN(TestCadreEndpoint)
#include "test_cadre_endpoint.moc"
