// The student's service on the student endpoint: the requests as they go on
// the wire, the reading actions' success test and the lenient records.
#include "core/session/auth_notifier.h"
#include "core/session/session_service.h"
#include "modules/elev/elev_api_service.h"
#include "platform/credential_store.h"
#include "test_catalog_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace catalog_test;

namespace {
using Op = std::function<QString(const ElevApiService &)>;
const QString kStudent = QStringLiteral("5090915040039");
json::object row(const QByteArray &text) { return jr::parse(text)->as_object(); }
template<typename L>
QString count(const L &list)
{
    return QString::number(list.size());
}
QString opt(const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("none"); }
QString opt(const std::optional<QString> &v) { return v ? *v : QStringLiteral("none"); }
} // namespace

Q_DECLARE_METATYPE(Op)

class TestElevService : public QObject {
    Q_OBJECT
    fake::Server server;
    std::unique_ptr<ApiService> api;
    std::unique_ptr<ElevApiService> svc;

    void reply(const QByteArray &body)
    {
        server.clearScript();
        if (body.startsWith('<'))
            server.on(ApiService::elevPath, QString(), fake::Reply::text(body));
        else
            server.on(ApiService::elevPath, QString(), fake::Reply::json(body.constData()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }

    void init()
    {
        api = std::make_unique<ApiService>(server.baseUrl());
        api->setAuth(QStringLiteral("tok-e"), QStringLiteral("bc"), UserType::elev);
        svc = std::make_unique<ElevApiService>(*api, session(UserType::elev, kStudent, QStringLiteral("tok-e")));
        server.clearRequests();
        reply(R"({"success":true,"data":{},"message":"ok"})");
    }

    void requests_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");
        auto row = [](const char *name, Op op, const char *method, const char *query, const char *body) {
            QTest::newRow(name) << op << QByteArray(method) << QString::fromUtf8(query) << QString::fromUtf8(body);
        };
        row(
            "getAniScolari", [](auto &s) { return count(await(s.getAniScolari())); }, "POST", "",
            R"({"action":"aniScolari","judet":"bc","token":"tok-e"})");
        row(
            "getSituatieAzi", [](auto &s) { return keysOf(await(s.getSituatieAzi())); }, "POST", "",
            R"({"action":"situatieAzi","judet":"bc","token":"tok-e"})");
        row(
            "getCarnetElev", [](auto &s) { return count(await(s.getCarnetElev(7))); }, "POST", "",
            R"({"action":"carnetElev","judet":"bc","token":"tok-e","an_scolar":7})");
        row(
            "getDetaliiElev", [](auto &s) { return await(s.getDetaliiElev(7)).numeComplet(); }, "POST", "",
            R"({"action":"detaliiElev","judet":"bc","token":"tok-e","an_scolar":7})");
        row(
            "getNoteAbsente", [](auto &s) { return count(await(s.getNoteAbsente(6))); }, "POST", "",
            R"({"action":"noteAbsente","judet":"bc","token":"tok-e","an_scolar":6})");
        row(
            "_post with fields replacing the frame's",
            [](auto &s) {
                json::object extra;
                extra["judet"] = "cj";
                extra["an_scolar"] = 5;
                return jsonText(await(s._post(QStringLiteral("carnetElev"), std::move(extra))));
            },
            "POST", "", R"({"action":"carnetElev","judet":"cj","token":"tok-e","an_scolar":5})");
        row(
            "getProfile", [](auto &s) { return keysOf(await(s.getProfile())); }, "GET", "action=profile&judet=bc", "");
        row(
            "updateEmail", [](auto &s) { return await(s.updateEmail(QStringLiteral("parinte@example.ro"))); }, "PUT",
            "action=profile&judet=bc", R"({"email":"parinte@example.ro","judet":"bc","token":"tok-e"})");
        row(
            "changePassword",
            [](auto &s) { return await(s.changePassword(QStringLiteral("vechi"), QStringLiteral("nou"))); }, "POST",
            "action=change_password&judet=bc", R"({"parola_veche":"vechi","parola_noua":"nou","judet":"bc","token":"tok-e"})");
    }

    void requests()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, query);
        QFETCH(QString, body);
        QVERIFY(outcome([&] { return op(*svc); }).startsWith(QStringLiteral("ok:")));
        QCOMPARE(server.requests().size(), 1);
        const fake::Request &r = server.requests().first();
        QCOMPARE(r.path, ApiService::elevPath);
        QCOMPARE(r.method, method);
        QCOMPARE(queryText(r), query);
        QCOMPARE(bodyText(r), body);
        QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-e"));
        QCOMPARE(headerCount(r, "X-Velatro-Verb"), 0);
    }

    void withoutSession()
    {
        api->clearAuth();
        const ElevApiService signedOut(*api, std::nullopt);
        QCOMPARE(signedOut.judet(), QStringLiteral("bc"));
        QVERIFY(!signedOut.token());
        server.on(ApiService::secretariatPath, QString(), fake::Reply::json(R"({"success":true,"data":[]})"));
        await(signedOut.getAniScolari());
        QCOMPARE(bodyText(*server.last()), QStringLiteral(R"({"action":"aniScolari","judet":"bc"})"));
        QVERIFY(!server.last()->hasHeader("Authorization"));
        QCOMPARE(outcome([&] { return await(signedOut.updateEmail(QStringLiteral("a@b.ro"))); }),
                 QStringLiteral("ok:Email actualizat"));
        QCOMPARE(server.last()->method, QByteArray("PUT"));
        QCOMPARE(bodyText(*server.last()), QStringLiteral(R"({"email":"a@b.ro","judet":"bc"})"));
        // A session with an empty token still sends the key, empty.
        const ElevApiService emptyToken(*api, session(UserType::elev, kStudent, QString(), QString()));
        QCOMPARE(emptyToken.judet(), QStringLiteral("bc"));
        await(emptyToken.getAniScolari());
        QCOMPARE(bodyText(*server.last()), QStringLiteral(R"({"action":"aniScolari","judet":"bc","token":""})"));
    }

    void readingActions_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QList<QPair<const char *, Op>> ops = {
            {"getAniScolari", [](auto &s) { return count(await(s.getAniScolari())); }},
            {"getSituatieAzi", [](auto &s) { return keysOf(await(s.getSituatieAzi())); }},
            {"getCarnetElev", [](auto &s) { return count(await(s.getCarnetElev(7))); }},
            {"getDetaliiElev", [](auto &s) { return await(s.getDetaliiElev(7)).numeComplet(); }},
            {"getNoteAbsente", [](auto &s) { return count(await(s.getNoteAbsente(7))); }},
        };
        const QList<std::tuple<const char *, QByteArray, QStringList>> cases = {
            {"data a list", R"({"success":true,"data":[{},{}]})", {"ok:2", "ok:note,absente", "ok:2", "shape", "ok:2"}},
            {"data an object",
             R"({"success":true,"data":{"note":[],"absente":[],"nume":"Vasilescu","prenume":"Ana"}})",
             {"ok:0", "ok:note,absente,nume,prenume", "ok:0", "ok:Vasilescu Ana", "ok:0"}},
            {"data null", R"({"success":true,"data":null})", {"ok:0", "ok:note,absente", "ok:0", "shape", "ok:0"}},
            {"no data", R"({"success":true})", {"ok:0", "ok:note,absente", "ok:0", "shape", "ok:0"}},
            // A row that is not an object is left out; the others still show.
            {"item not an object", R"({"success":true,"data":[{},"x"]})", {"ok:1", "ok:note,absente", "ok:1", "shape", "ok:1"}},
            {"success 1 with message", R"({"success":1,"data":[{}],"message":"Sesiune expirată"})", {"fail:Sesiune expirată"}},
            {"success text 1", R"({"success":"1","data":[{}]})", {"fail:Eroare necunoscută"}},
            {"refused without message", R"({"success":false})", {"fail:Eroare necunoscută"}},
            {"html page", "<html>x</html>", {"shape"}},
        };
        for (const auto &[what, body, expected] : cases) {
            for (qsizetype i = 0; i < ops.size(); ++i)
                QTest::newRow(QStringLiteral("%1 %2").arg(ops[i].first, what).toUtf8())
                    << ops[i].second << body << expected.value(i, expected.last());
        }
    }

    void readingActions()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        reply(body);
        QCOMPARE(outcome([&] { return op(*svc); }), expected);
    }

    void accountActions_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QList<QPair<const char *, Op>> ops = {
            {"getProfile", [](auto &s) { return keysOf(await(s.getProfile())); }},
            {"updateEmail", [](auto &s) { return await(s.updateEmail(QStringLiteral("a@b.ro"))); }},
            {"changePassword", [](auto &s) { return await(s.changePassword(QStringLiteral("a"), QStringLiteral("b"))); }},
        };
        const QList<std::tuple<const char *, QByteArray, QStringList>> cases = {
            {"success with message", R"({"success":true,"data":{"email":"p@x.ro"},"message":"Gata"})", {"ok:email", "ok:Gata", "ok:Gata"}},
            {"success without message", R"({"success":true,"data":null})", {"ok:", "ok:Email actualizat", "ok:Parola a fost schimbată"}},
            {"profile a list", R"({"success":true,"data":[1]})", {"shape", "ok:Email actualizat", "ok:Parola a fost schimbată"}},
            {"success 1", R"({"success":1,"message":"Parola veche greșită"})", {"fail:Parola veche greșită"}},
            {"refused without message", R"({"success":false})", {"fail:Eroare"}},
            {"html page", "<html>x</html>", {"shape"}},
        };
        for (const auto &[what, body, expected] : cases) {
            for (qsizetype i = 0; i < ops.size(); ++i)
                QTest::newRow(QStringLiteral("%1 %2").arg(ops[i].first, what).toUtf8())
                    << ops[i].second << body << expected.value(i, expected.last());
        }
    }

    void accountActions()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        reply(body);
        QCOMPARE(outcome([&] { return op(*svc); }), expected);
    }

    void transportFailure()
    {
        server.clearScript();
        server.on(ApiService::elevPath, QString(), fake::Reply::json(R"({"success":true,"data":[]})", 502));
        QCOMPARE(outcome([&] { return count(await(svc->getAniScolari())); }), QStringLiteral("transport:502"));
    }

    void anScolar_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // id|anull|displayName
        QTest::newRow("numbers") << QByteArray(R"({"id_an_scolar":7,"anull":2026})") << "7|2026|2026 / 2027";
        QTest::newRow("texts") << QByteArray(R"({"id_an_scolar":"6","anull":"2025"})") << "6|2025|2025 / 2026";
        QTest::newRow("year not a number") << QByteArray(R"({"id_an_scolar":"x","anull":"2025/2026"})") << "0|0|0 / 1";
        QTest::newRow("empty") << QByteArray("{}") << "0|0|0 / 1";
    }

    void anScolar()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const AnScolar a = AnScolar::fromJson(row(json));
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(a.idAnScolar).arg(a.anull).arg(a.displayName()), expected);
    }

    void detaliiElev_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("numeComplet");
        QTest::addColumn<QString>("fields"); // cnpElev|dataNastere|sex|clasa|unitate
        QTest::newRow("with initial") << QByteArray(R"({"nume":"Vasilescu","initiala_tata":"M","prenume":"Ana","cnp_elev":5090915040039,"clasa":"a IX-a A"})")
                                      << "Vasilescu M. Ana"
                                      << "5090915040039|||a IX-a A|";
        QTest::newRow("initial null") << QByteArray(R"({"nume":"Vasilescu","initiala_tata":null,"prenume":"Ana","sex":"F"})")
                                      << "Vasilescu Ana"
                                      << "||F||";
        QTest::newRow("initial empty") << QByteArray(R"({"nume":"Vasilescu","initiala_tata":"","prenume":"Ana"})") << "Vasilescu Ana"
                                       << "||||";
        QTest::newRow("nothing") << QByteArray("{}") << " "
                                 << "||||";
    }

    void detaliiElev()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, numeComplet);
        QFETCH(QString, fields);
        const DetaliiElev d = DetaliiElev::fromJson(row(json));
        QCOMPARE(d.numeComplet(), numeComplet);
        QCOMPARE(QStringList({d.cnpElev, d.dataNastere, d.sex, d.clasa, d.unitate}).join(u'|'), fields);
    }

    void carnetEntry_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // disciplina|nota|absente|motivate|media|profesor
        QTest::newRow("full") << QByteArray(R"({"discipline_notare":"Matematică","nota":"9\n10","numar_absente":"3","numar_absente_motivate":1,"media_note":9.5,"profesor":"Georgescu Mihai"})")
                              << "Matematică|9\n10|3|1|9.5|Georgescu Mihai";
        QTest::newRow("counts not numbers") << QByteArray(R"({"numar_absente":"trei","numar_absente_motivate":"1.5"})") << "||0|0||";
        QTest::newRow("empty") << QByteArray("{}") << "||0|0||";
    }

    void carnetEntry()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const CarnetEntry c = CarnetEntry::fromJson(row(json));
        QCOMPARE(QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(c.disciplineNotare, c.nota)
                     .arg(c.numarAbsente)
                     .arg(c.numarAbsenteMotivate)
                     .arg(c.mediaNote, c.profesor),
                 expected);
    }

    void notaCatalog_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // disciplina|data|nota|tip|absenta|motivata|esteNota
        QTest::newRow("grade") << QByteArray(R"({"disciplina":"Fizică","data":"2026-10-05","nota":"9","tip":"teza"})")
                               << "Fizică|2026-10-05|9|teza|none|none|true";
        QTest::newRow("numeric grade") << QByteArray(R"({"nota":10})") << "||10|none|none|none|true";
        QTest::newRow("empty grade") << QByteArray(R"({"nota":""})") << "|||none|none|none|false";
        QTest::newRow("absence as number") << QByteArray(R"({"absenta":1,"motivata":0})") << "||none|none|1|0|false";
        QTest::newRow("absence as text") << QByteArray(R"({"absenta":"1","motivata":"1"})") << "||none|none|1|1|false";
        QTest::newRow("absence empty text") << QByteArray(R"({"absenta":""})") << "||none|none|none|none|false";
        QTest::newRow("absence a letter") << QByteArray(R"({"absenta":"a","motivata":null})") << "||none|none|none|none|false";
        QTest::newRow("grade null") << QByteArray(R"({"nota":null,"tip":null})") << "||none|none|none|none|false";
    }

    void notaCatalog()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const NotaCatalog n = NotaCatalog::fromJson(row(json));
        QCOMPARE(QStringList({n.disciplina, n.data, opt(n.nota), opt(n.tip), opt(n.absenta), opt(n.motivata),
                              n.esteNota() ? QStringLiteral("true") : QStringLiteral("false")})
                     .join(u'|'),
                 expected);
    }

    void followsTheSession()
    {
        // The module's holder: a sign-in gives a service with the session's
        // county and token, a sign-out one without.
        server.on(ApiService::cadrePath, QStringLiteral("login"),
                  fake::Reply::json(R"({"success":true,"data":{"user":{"cnp":"1800101040017","id_unitate":101,"judet_id":4},"token":"tok-c"}})"));
        ApiService local(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(local, store);
        SessionService<ElevApiService> services(local, auth);
        QSignalSpy changed(&services, &SessionServiceSignals::changed);
        QVERIFY(!services.current()->token());

        QVERIFY(await(auth.loginDirect(QStringLiteral("1800101040017"), QStringLiteral("demo1234"),
                                       QStringLiteral("cj"), UserType::cadre, Velatro3Mod::secretar)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(services.current()->judet(), QStringLiteral("cj"));
        QCOMPARE(services.current()->token(), std::optional<QString>(QStringLiteral("tok-c")));

        await(auth.logout());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(services.current()->judet(), QStringLiteral("bc"));
        QVERIFY(!services.current()->token());
    }

    void writtenBackInOrder()
    {
        QCOMPARE(keysOf(AnScolar().toJson()), QStringLiteral("id_an_scolar,anull"));
        QCOMPARE(keysOf(DetaliiElev().toJson()),
                 QStringLiteral("nume,initiala_tata,prenume,cnp_elev,data_nastere,sex,nationalitate,cetatenie,clasa,unitate"));
        QCOMPARE(keysOf(CarnetEntry().toJson()),
                 QStringLiteral("discipline_notare,nota,numar_absente,numar_absente_motivate,media_note,profesor"));
        QCOMPARE(keysOf(NotaCatalog().toJson()), QStringLiteral("disciplina,data,nota,tip,absenta,motivata"));
        const NotaCatalog n = NotaCatalog::fromJson(row(R"({"disciplina":"Fizică","data":"2026-10-05","absenta":"1"})"));
        QCOMPARE(NotaCatalog::fromJson(n.toJson()), n);
    }
};

QTEST_GUILESS_MAIN(TestElevService)
#include "test_elev_service.moc"
