// The teacher's sibling scripts: each request on the wire (script, verb,
// query, body and its member order, the caller's headers) and the reply
// families strict, lenient, whole reply, message, no test and observations.
#include "core/services/cadre_api_service.h"
#include "test_catalog_support.h"

#include <QTest>
#include <memory>

using namespace catalog_test;

namespace {
using Op = std::function<QString(const CadreApiService &)>;
// The teacher's number is expected in the X-Cnp header and the pupil's in the observation bodies.
// They differ so that a mix-up of the two would fail the comparison.
const QString kTeacher = QStringLiteral("1800101040017");
const QString kStudent = QStringLiteral("5090915040039");

// Gives calls that return nothing a value to report. Every operation can then have the same Op
// signature, and success shows up as "ok:done" in the tables.
QString done() { return QStringLiteral("done"); }
template<typename L>
QString count(const L &list)
{
    return QString::number(list.size());
}

// Mind the two class numbers: idClase is 11 and numarClasa is 5011. The lists for primary averages
// and failed subjects send 5011 under the key id_clasa, so a request built from idClase would show
// 11 and fail.
ClassRoom clasa() { return ClassRoom(11, QStringLiteral("a IX-a A"), 101, 2026, 4, 5011, 28); }

// Stands for the map a form hands to the service. The members are written in a set order because
// the expected bodies are compared as text, with the service's own members added after them. The
// text must be a valid JSON object, as nothing is checked here.
json::object mapOf(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// Short names for the script paths that the request table uses many times. They are taken from the
// service's own constants, so the table checks which script a call goes to, not how that script's
// path is spelled.
const QString obs = CadreApiService::observatiiPath;
const QString teza = CadreApiService::notaTezaPath;
const QString primar = CadreApiService::mediePrimarPath;
const QString corig = CadreApiService::corigentePath;
const QString dateDir = CadreApiService::diriginteDatePath;
const QString ordine = CadreApiService::catalogOrdinePath;
const QString ment = CadreApiService::mentiuniPath;
const QString condica = CadreApiService::condicaOrarPath;

// Every script path, for scripting one reply to all of them.
const QStringList kPaths = {obs,
                            teza,
                            primar,
                            corig,
                            CadreApiService::dirigintePath,
                            CadreApiService::absenteNemotivatePath,
                            CadreApiService::motiveazaAbsentaPath,
                            CadreApiService::carnetElevPath,
                            CadreApiService::eleviClasaPath,
                            dateDir,
                            ordine,
                            ment,
                            condica};
} // namespace

// Lets a std::function be stored in a QTest data column and fetched again with QFETCH. The macro
// specialises a Qt template, so it must stand at global scope, after Op is defined and before the
// first use in addColumn.
Q_DECLARE_METATYPE(Op)

class TestCadreScripts : public QObject {
    Q_OBJECT
    fake::Server server;
    // svc is built from *api. Members are destroyed in reverse order of declaration, so with api
    // declared first the service goes away before the client it was built on.
    std::unique_ptr<ApiService> api;
    std::unique_ptr<CadreApiService> svc;

    // Gives every script the same answer, whichever one the operation under test calls. The empty
    // action matches all actions of a path. A test that needs a different answer for one script
    // has to set it after this call, as init does for the observations.
    void replyAll(const fake::Reply &r)
    {
        // Dropping the earlier script first means that no reply from init or from a previous row
        // is left to answer instead of the new one.
        server.clearScript();
        for (const QString &p : kPaths)
            server.on(p, QString(), r);
    }

    // Crosses every case with every operation: 9 cases over 7 operations in the strict family make
    // 63 rows. A case whose operations all end alike gives one outcome, and the last entry of a
    // shorter list serves for the operations beyond it. The list must not be empty, because last()
    // is evaluated on every pass. When adding an operation, extend the longer lists too, or it
    // silently takes over the last outcome.
    static void addFamily(const QList<QPair<const char *, Op>> &ops,
                          const QList<std::tuple<const char *, QByteArray, QStringList>> &cases)
    {
        // Each case gives one expected outcome per operation, in order.
        for (const auto &[what, body, expected] : cases) {
            // The row name joins operation and case, for example "saveTeza html page", so a
            // failure names both and a single row can be run from the command line.
            for (qsizetype i = 0; i < ops.size(); ++i)
                QTest::newRow(QStringLiteral("%1 %2").arg(ops[i].first, what).toUtf8())
                    << ops[i].second << body << expected.value(i, expected.last());
        }
    }

    // The start of the body column picks the kind of reply. "<" sends a text page, "500 " sends
    // the rest as JSON with status 500, an empty body goes out as an empty JSON reply with status
    // 200, and anything else is sent as it stands with the default status. So 500 {"success":true}
    // reaches the client as {"success":true} with a server error.
    void runFamily()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        if (body.startsWith('<'))
            replyAll(fake::Reply::text(body));
        else if (body.startsWith("500 "))
            replyAll(fake::Reply::json(body.mid(4).constData(), 500));
        else if (body.isEmpty())
            replyAll(fake::Reply::text("", 200, "application/json"));
        else
            replyAll(fake::Reply::json(body.constData()));
        // outcome turns a result or an exception into one text: "ok:" with the value, "fail:" with
        // the message, "transport:" with the status, or "shape" for a reply of the wrong form.
        // Values and errors can thus share one column.
        QCOMPARE(outcome([&] { return op(*svc); }), expected);
    }

    // The order op, body, expected must match the order in which addFamily and the row helper of
    // noTestFamily_data stream their values, since QTest fills columns by position and checks
    // their types.
    static void familyColumns()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
    }

private Q_SLOTS:
    // One server runs for the whole class, so its address is the same for every row. The clients
    // and the scripted replies are what init renews.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }

    // QTest calls this before each data row, not just once per slot. A row therefore starts with
    // new clients, an empty request log and the default replies, which is what lets requests()
    // insist on exactly one logged request.
    void init()
    {
        api = std::make_unique<ApiService>(server.baseUrl());
        // The platform client gets its own token and county, apart from the session given to the
        // service below. withoutSession relies on the two being separate.
        api->setAuth(QStringLiteral("tok-1"), QStringLiteral("bc"), UserType::cadre);
        svc = std::make_unique<CadreApiService>(*api, session(UserType::cadre, kTeacher));
        server.clearRequests();
        // A mild default answer: empty data and a message are enough for the calls in requests()
        // to succeed, since that test looks at what was sent. The family tests replace it with
        // their own reply.
        replyAll(fake::Reply::json(R"({"success":true,"data":{},"message":"ok"})"));
        // The observation list is data itself.
        server.on(obs, QString(), fake::Reply::json(R"({"success":true,"data":[]})"));
    }

    // Query and body are compared as text, so the order of parameters and members counts as well
    // as their values. An empty body column means that nothing may be sent, as for the GET rows.
    void requests_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");
        auto row = [](const char *name, Op op, const QString &path, const char *method, const char *query, const char *body) {
            QTest::newRow(name) << op << path << QByteArray(method) << QString::fromUtf8(query) << QString::fromUtf8(body);
        };
        // Observations: action in the body, no query at all.
        row(
            "getObservatii", [](auto &s) { return count(await(s.getObservatii(kStudent))); }, obs, "POST", "",
            R"({"action":"get_observatii","elev_cnp":"5090915040039"})");
        // The argument order is not the body's order: the year comes first in the call but sixth
        // in the body, after pupil, class and unit. Here the class is passed as the plain number
        // 11 and is sent as such. The emoji must come through as UTF-8.
        row(
            "addObservatie",
            [](auto &s) {
                ObservatieExtra e;
                e.emoji = QStringLiteral("👍");
                e.tip = QStringLiteral("pozitiv");
                e.mesaj = QStringLiteral("Bravo!");
                await(s.addObservatie(2026, QStringLiteral("Activ la oră"), kStudent, QStringLiteral("Vasilescu Ana"), 11, 101, e));
                return done();
            },
            obs, "POST", "",
            R"({"action":"add_observatie","elev_cnp":"5090915040039","elev_nume":"Vasilescu Ana","id_clasa":11,"id_unit_sc":101,)"
            R"("anull":2026,"categorie":"Activ la oră","emoji":"👍","tip":"pozitiv","mesaj":"Bravo!"})");
        // Without the extra argument the three optional members are still sent: emoji and mesaj as
        // empty texts, tip as "neutru". The script gets the same set of keys either way.
        row(
            "addObservatie defaults",
            [](auto &s) {
                await(s.addObservatie(2026, QStringLiteral("Text liber"), kStudent, QStringLiteral("Vasilescu Ana"), 11, 101));
                return done();
            },
            obs, "POST", "",
            R"({"action":"add_observatie","elev_cnp":"5090915040039","elev_nume":"Vasilescu Ana","id_clasa":11,"id_unit_sc":101,)"
            R"("anull":2026,"categorie":"Text liber","emoji":"","tip":"neutru","mesaj":""})");
        row(
            "deleteObservatie",
            [](auto &s) {
                await(s.deleteObservatie(17));
                return done();
            },
            obs, "POST", "", R"({"action":"delete_observatie","observatie_id":17})");

        // Two counties travel together: judet is the client's code "bc", and judet_id is the
        // number 4 from the class record. The year, unit and class number also come from that
        // record; only the subject, 3, is an argument.
        row(
            "getTezaLista", [](auto &s) { return count(await(s.getTezaLista(clasa(), 3))); }, teza, "GET",
            "action=lista&judet=bc&anull=2026&id_unit_sc=101&judet_id=4&numar_clasa=5011&disciplina=3", "");
        // The integers are easy to swap: after the date come subject 3, pupil 501 and grade 9. The
        // county goes both in the query and in the body, and the session token is added as the
        // last member.
        row(
            "saveTeza", [](auto &s) { return await(s.saveTeza(QStringLiteral("2026-12-10"), 3, 501, 9)); }, teza,
            "POST", "action=save&judet=bc",
            R"({"id_elevi_siiir":501,"disciplina":3,"nota":9,"data":"2026-12-10","judet":"bc","token":"tok-1"})");
        // A null date leaves the data member out altogether, rather than sending null or an empty
        // text. The other members keep their order.
        row(
            "saveTeza without date", [](auto &s) { return await(s.saveTeza(QString(), 3, 501, 9)); }, teza, "POST",
            "action=save&judet=bc", R"({"id_elevi_siiir":501,"disciplina":3,"nota":9,"judet":"bc","token":"tok-1"})");
        // Deleting is also a POST, told from saving by the action in the query. The body names
        // pupil and subject but has no grade.
        row(
            "deleteTeza", [](auto &s) { return await(s.deleteTeza(3, 501)); }, teza, "POST", "action=delete&judet=bc",
            R"({"id_elevi_siiir":501,"disciplina":3,"judet":"bc","token":"tok-1"})");

        row(
            "getMediePrimarClasePrimar", [](auto &s) { return count(await(s.getMediePrimarClasePrimar(2026, 101))); },
            primar, "GET", "action=clase_primar&judet=bc&anull=2026&id_unit_sc=101", "");
        row(
            "getMediePrimarDiscipline", [](auto &s) { return keysOf(await(s.getMediePrimarDiscipline(clasa()))); },
            primar, "GET", "action=discipline&judet=bc&anull=2026&id_unit_sc=101&id_clasa=5011", "");
        row(
            "getMediePrimarLista", [](auto &s) { return keysOf(await(s.getMediePrimarLista(clasa(), 2))); }, primar,
            "GET", "action=lista&judet=bc&anull=2026&id_unit_sc=101&id_clasa=5011&ordine=2", "");
        // After the pupil, this call takes the qualifier and then the ordine: 1 becomes
        // medie_calificativ and 2 becomes ordine. saveCorigenta takes the ordine first and the
        // value after it, so arguments cannot be copied from one call to the other.
        row(
            "saveMediePrimar", [](auto &s) { return await(s.saveMediePrimar(clasa(), 501, 1, 2)); }, primar, "POST", "action=save&judet=bc",
            R"({"anull":2026,"id_unit_sc":101,"id_clasa":5011,"ordine":2,"id_elevi_siiir":501,"medie_calificativ":1,"judet":"bc","token":"tok-1"})");
        row(
            "deleteMediePrimar", [](auto &s) { return await(s.deleteMediePrimar(clasa(), 501, 2)); }, primar, "POST",
            "action=delete&judet=bc",
            R"({"anull":2026,"id_unit_sc":101,"id_clasa":5011,"ordine":2,"id_elevi_siiir":501,"judet":"bc","token":"tok-1"})");

        row(
            "getCorigenteClase", [](auto &s) { return count(await(s.getCorigenteClase(2026, 101))); }, corig, "GET",
            "action=clase&judet=bc&anull=2026&id_unit_sc=101", "");
        row(
            "getCorigenteDiscipline", [](auto &s) { return keysOf(await(s.getCorigenteDiscipline(clasa()))); }, corig,
            "GET", "action=discipline&judet=bc&anull=2026&id_unit_sc=101&id_clasa=5011", "");
        row(
            "getCorigenteLista", [](auto &s) { return keysOf(await(s.getCorigenteLista(clasa(), 4))); }, corig, "GET",
            "action=lista&judet=bc&anull=2026&id_unit_sc=101&id_clasa=5011&ordine=4", "");
        // The mark is a text from the call to the wire, so "7.50" keeps its final zero. A number
        // would be written without it.
        row(
            "saveCorigenta", [](auto &s) { return await(s.saveCorigenta(clasa(), 501, 4, QStringLiteral("7.50"))); },
            corig, "POST", "action=save&judet=bc",
            R"({"anull":2026,"id_unit_sc":101,"id_clasa":5011,"ordine":4,"id_elevi_siiir":501,"valoare":"7.50","judet":"bc","token":"tok-1"})");
        row(
            "deleteCorigenta", [](auto &s) { return await(s.deleteCorigenta(clasa(), 501, 4)); }, corig, "POST", "action=delete&judet=bc",
            R"({"anull":2026,"id_unit_sc":101,"id_clasa":5011,"ordine":4,"id_elevi_siiir":501,"judet":"bc","token":"tok-1"})");
        // A class without a number sends 0.
        row(
            "class without a number",
            [](auto &s) {
                // The unit is missing too, and both gaps are sent as 0 instead of dropping their
                // keys. The id 1 appears nowhere in the query.
                return keysOf(await(s.getCorigenteDiscipline(ClassRoom(1, QString(), std::nullopt, 2026, 4, std::nullopt, 0))));
            },
            corig, "GET", "action=discipline&judet=bc&anull=2026&id_unit_sc=0&id_clasa=0", "");

        // This script and the three after it have a path each, so there is no action parameter;
        // the county alone is in the query unless the call adds something.
        row(
            "checkDiriginte", [](auto &s) { return keysOf(await(s.checkDiriginte())); }, CadreApiService::dirigintePath,
            "GET", "judet=bc", "");
        row(
            "getAbsenteNemotivate", [](auto &s) { return keysOf(await(s.getAbsenteNemotivate())); },
            CadreApiService::absenteNemotivatePath, "GET", "judet=bc", "");
        // The one PUT in the table. The body holds just the list of absence ids, in the order
        // given, with neither county nor token added.
        row(
            "motiveazaAbsente",
            [](auto &s) {
                return keysOf(await(s.motiveazaAbsente({31, 32, 40})));
            },
            CadreApiService::motiveazaAbsentaPath, "PUT", "judet=bc", R"({"absente":[31,32,40]})");
        row(
            "getCarnetElev", [](auto &s) { return keysOf(await(s.getCarnetElev(501))); },
            CadreApiService::carnetElevPath, "GET", "judet=bc&id_elevi_siiir=501", "");
        // all=1 is added by the service itself; the caller passes no argument for it.
        row(
            "getEleviClasa", [](auto &s) { return count(await(s.getEleviClasa())); }, CadreApiService::eleviClasaPath,
            "GET", "judet=bc&all=1", "");

        row(
            "getDiriginteAdrese", [](auto &s) { return count(await(s.getDiriginteAdrese())); }, dateDir, "GET",
            "action=adrese&judet=bc", "");
        // The form's county of residence stays as typed.
        row(
            "saveDiriginteAdresa keeps the form's county",
            [](auto &s) {
                return await(s.saveDiriginteAdresa(mapOf(R"({"cnp":"5090915040039","judet":"NT","localitate":"Roman","mediu":"U"})")));
            },
            dateDir, "POST", "action=adresa&judet=bc",
            R"({"cnp":"5090915040039","judet":"NT","localitate":"Roman","mediu":"U","token":"tok-1"})");
        // The counterpart of the row above: when the form has no judet, the client's county is
        // added after the form's members and before the token. The county is a fallback here and
        // must not overwrite a typed one.
        row(
            "saveDiriginteAdresa without a county",
            [](auto &s) {
                return await(s.saveDiriginteAdresa(mapOf(R"({"cnp":"5090915040039","localitate":"Bacău"})")));
            },
            dateDir, "POST", "action=adresa&judet=bc",
            R"({"cnp":"5090915040039","localitate":"Bacău","judet":"bc","token":"tok-1"})");
        row(
            "getDiriginteRegistru", [](auto &s) { return count(await(s.getDiriginteRegistru())); }, dateDir, "GET",
            "action=registru&judet=bc", "");
        // The form's members pass through unchanged and in order, with county and token appended.
        // Texts such as "123" stay texts, and the contact form below keeps its numeric 501 and 1
        // as numbers.
        row(
            "saveDiriginteRegistru",
            [](auto &s) {
                return await(s.saveDiriginteRegistru(mapOf(R"({"cnp":"5090915040039","numar":"123","volumul":"II","pagina":"14"})")));
            },
            dateDir, "POST", "action=registru_save&judet=bc",
            R"({"cnp":"5090915040039","numar":"123","volumul":"II","pagina":"14","judet":"bc","token":"tok-1"})");
        row(
            "getDiriginteContacte", [](auto &s) { return count(await(s.getDiriginteContacte())); }, dateDir, "GET",
            "action=contacte&judet=bc", "");
        row(
            "saveDiriginteContact",
            [](auto &s) {
                return await(s.saveDiriginteContact(mapOf(R"({"id_elevi_siiir":501,"telefon":"0740111222","email":"p@x.ro","primesc_email":1})")));
            },
            dateDir, "POST", "action=contact_save&judet=bc",
            R"({"id_elevi_siiir":501,"telefon":"0740111222","email":"p@x.ro","primesc_email":1,"judet":"bc","token":"tok-1"})");

        row(
            "getCatalogOrdine", [](auto &s) { return keysOf(await(s.getCatalogOrdine())); }, ordine, "GET",
            "action=get_catalog&judet=bc", "");
        row(
            "getCatalogOrdineLookups", [](auto &s) { return keysOf(await(s.getCatalogOrdineLookups())); }, ordine,
            "GET", "action=lookups&judet=bc", "");
        row(
            "getCatalogOrdineCadreDiscipline", [](auto &s) { return count(await(s.getCatalogOrdineCadreDiscipline())); },
            ordine, "GET", "action=cadre_discipline&judet=bc", "");
        // The county printed on the catalogue stays as typed; no token.
        row(
            "saveCatalogHeader keeps the form's county",
            [](auto &s) {
                return await(s.saveCatalogHeader(mapOf(
                    R"({"denumire_minister":"MEC","unitatea_de_invatamant":"Liceul","localitatea":"Roman","judet":"Neamț","denumire_clasa":"IX A"})")));
            },
            ordine, "POST", "action=save_header&judet=bc",
            R"({"denumire_minister":"MEC","unitatea_de_invatamant":"Liceul","localitatea":"Roman","judet":"Neamț","denumire_clasa":"IX A"})");
        // Unlike the header form, this one gets the county appended, but it too goes without a
        // token. The saves of this script rely on the Authorization header alone.
        row(
            "saveCatalogProfesor",
            [](auto &s) {
                return await(s.saveCatalogProfesor(mapOf(
                    R"({"id_catalog_ordine_discipline_predate":3,"ordine":1,"cadru_disciplina":"Georgescu Mihai - Matematică"})")));
            },
            ordine, "POST", "action=save_profesor&judet=bc",
            R"({"id_catalog_ordine_discipline_predate":3,"ordine":1,"cadru_disciplina":"Georgescu Mihai - Matematică","judet":"bc"})");
        // Only the id is sent; the county is in the query and is not repeated in the body. Compare
        // stergeCondicaOrarSlot, which sends county and token along with its id.
        row(
            "deleteCatalogProfesor", [](auto &s) { return await(s.deleteCatalogProfesor(44)); }, ordine, "POST",
            "action=delete_profesor&judet=bc", R"({"id":44})");
        row(
            "getCatalogOrdinePdf", [](auto &s) { return keysOf(await(s.getCatalogOrdinePdf())); }, ordine, "GET",
            "action=get_pdf&judet=bc", "");

        row(
            "getMentiuni", [](auto &s) { return count(await(s.getMentiuni())); }, ment, "GET", "action=lista&judet=bc", "");
        row(
            "getSpecCalif", [](auto &s) { return count(await(s.getSpecCalif())); }, ment, "GET", "action=spec_lista&judet=bc", "");
        row(
            "saveMentiune",
            [](auto &s) {
                return await(s.saveMentiune(mapOf(R"({"id_elevi_siiir":501,"mentiuni":"Premiul I","id_catalog_spec_calif":2})")));
            },
            ment, "POST", "action=save&judet=bc",
            R"({"id_elevi_siiir":501,"mentiuni":"Premiul I","id_catalog_spec_calif":2,"judet":"bc","token":"tok-1"})");

        row(
            "getCondicaOrar", [](auto &s) { return keysOf(await(s.getCondicaOrar())); }, condica, "GET", "action=lista&judet=bc", "");
        row(
            "getCondicaOrarDiscipline", [](auto &s) { return count(await(s.getCondicaOrarDiscipline())); }, condica,
            "GET", "action=discipline&judet=bc", "");
        row(
            "getCondicaOrarSetari", [](auto &s) { return keysOf(await(s.getCondicaOrarSetari())); }, condica, "GET",
            "action=setari&judet=bc", "");
        // The call returns no message, so the lambda reports done. The slot is passed as a ready
        // map and gets county and token at its end, like the other forms that carry a token.
        row(
            "salveazaCondicaOrarSlot",
            [](auto &s) {
                await(s.salveazaCondicaOrarSlot(mapOf(
                    R"({"ziua":"luni","ora_start":"08:00","ora_stop":"08:50","id_disciplina":3,"participare_obligatorie":1})")));
                return done();
            },
            condica, "POST", "action=salveaza&judet=bc",
            R"({"ziua":"luni","ora_start":"08:00","ora_stop":"08:50","id_disciplina":3,"participare_obligatorie":1,"judet":"bc","token":"tok-1"})");
        row(
            "stergeCondicaOrarSlot",
            [](auto &s) {
                await(s.stergeCondicaOrarSlot(12));
                return done();
            },
            condica, "POST", "action=sterge&judet=bc", R"({"id":12,"judet":"bc","token":"tok-1"})");
    }

    void requests()
    {
        QFETCH(Op, op);
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        QFETCH(QString, query);
        QFETCH(QString, body);
        // Only the prefix is checked, because the default reply gives little to read and the
        // request is the subject here. It must come first: a call that failed early may have
        // logged no request to look at.
        QVERIFY(outcome([&] { return op(*svc); }).startsWith(QStringLiteral("ok:")));
        // Exactly one request per call: a repeated attempt or an extra lookup before the real
        // request would fail here.
        QCOMPARE(server.requests().size(), 1);
        const fake::Request &r = server.requests().first();
        QCOMPARE(r.path, path);
        QCOMPARE(r.method, method);
        QCOMPARE(queryText(r), query);
        // The body is where the token may also appear: many of the saves in the table carry it as
        // a member, next to the Authorization header checked below.
        QCOMPARE(bodyText(r), body);
        // The caller's headers; the CNP travels once, the token only in the header.
        QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
        // Counting the header catches a double entry, which reading its value alone might not
        // show.
        QCOMPARE(headerCount(r, "X-Cnp"), 1);
        QCOMPARE(r.header("X-Cnp"), kTeacher.toUtf8());
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        // No separate verb header is sent, even for the PUT row; the verb is the HTTP method
        // compared above.
        QCOMPARE(headerCount(r, "X-Velatro-Verb"), 0);
        QVERIFY(!r.hasQuery(QStringLiteral("token")));
    }

    // The script client takes the service's own credentials, not the
    // platform client's: signed out, nothing identifies the caller.
    void withoutSession_data()
    {
        // The expected bodies are those of requests_data without the token. The county stays, both
        // as a member and in the query. Reads and list bodies, which never held a token, are the
        // same as with a session.
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("body");
        QTest::newRow("saveTeza") << Op([](auto &s) { return await(s.saveTeza(QString(), 3, 501, 9)); })
                                  << R"({"id_elevi_siiir":501,"disciplina":3,"nota":9,"judet":"bc"})";
        QTest::newRow("saveMentiune") << Op([](auto &s) {
            return await(s.saveMentiune(mapOf(R"({"id_elevi_siiir":1})")));
        }) << R"({"id_elevi_siiir":1,"judet":"bc"})";
        QTest::newRow("saveDiriginteContact")
            << Op([](auto &s) { return await(s.saveDiriginteContact(mapOf(R"({"id_elevi_siiir":1})"))); })
            << R"({"id_elevi_siiir":1,"judet":"bc"})";
        QTest::newRow("stergeCondicaOrarSlot") << Op([](auto &s) {
            await(s.stergeCondicaOrarSlot(5));
            return done();
        }) << R"({"id":5,"judet":"bc"})";
        QTest::newRow("motiveazaAbsente") << Op([](auto &s) { return keysOf(await(s.motiveazaAbsente({1}))); }) << R"({"absente":[1]})";
        QTest::newRow("getCarnetElev") << Op([](auto &s) { return keysOf(await(s.getCarnetElev(1))); }) << "";
    }

    void withoutSession()
    {
        QFETCH(Op, op);
        QFETCH(QString, body);
        // No session is given, so the county can only come from the platform client, while the
        // token and the CNP must not. If the service borrowed the client's token, the
        // Authorization check below would fail.
        const CadreApiService signedOut(*api, std::nullopt); // the platform client still holds a token
        QVERIFY(outcome([&] { return op(signedOut); }).startsWith(QStringLiteral("ok:")));
        // Taking the last entry is enough here, since init has emptied the log before this row.
        const fake::Request &r = server.requests().last();
        QCOMPARE(bodyText(r), body);
        QCOMPARE(r.header("X-Judet"), QByteArray("bc"));
        QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(!r.hasHeader("X-Cnp"));
        QCOMPARE(r.queryValue(QStringLiteral("judet")), QStringLiteral("bc"));
    }

    // Strict calls accept nothing but success being true. The number 1, an HTML page and an empty
    // body are all refusals, with the reply's message if it has one and "Eroare" if not.
    void strictFamily_data()
    {
        familyColumns();
        const QList<QPair<const char *, Op>> ops = {
            {"getMentiuni", [](auto &s) { return count(await(s.getMentiuni())); }},
            {"getMediePrimarClasePrimar", [](auto &s) { return count(await(s.getMediePrimarClasePrimar(2026, 101))); }},
            {"getCondicaOrar", [](auto &s) { return keysOf(await(s.getCondicaOrar())); }},
            {"saveTeza", [](auto &s) { return await(s.saveTeza(QString(), 3, 501, 9)); }},
            {"deleteCorigenta", [](auto &s) { return await(s.deleteCorigenta(clasa(), 501, 4)); }},
            {"salveazaCondicaOrarSlot",
             [](auto &s) {
                 await(s.salveazaCondicaOrarSlot(json::object()));
                 return done();
             }},
            {"getTezaLista", [](auto &s) { return count(await(s.getTezaLista(clasa(), 3))); }},
        };
        // One body serves all seven operations, each reading its own part: elevi has two rows,
        // hence 2 for getMentiuni and getTezaLista; clase has one; getCondicaOrar returns data
        // itself, so its keys are listed. Without a message, saves fall back to "Salvat" and
        // deletes to "Șters". A row that is not an object breaks the calls that read that list,
        // but not getCondicaOrar or the saves. Status 500 counts as a transport error whatever the
        // body says.
        addFamily(
            ops,
            {
                {"success",
                 R"({"success":true,"data":{"elevi":[{},{}],"clase":[{}],"pe_zile":{}},"message":"Nota a fost salvată"})",
                 {"ok:2", "ok:1", "ok:elevi,clase,pe_zile", "ok:Nota a fost salvată", "ok:Nota a fost salvată", "ok:done", "ok:2"}},
                {"success without message or data", R"({"success":true})", {"ok:0", "ok:0", "ok:", "ok:Salvat", "ok:Șters", "ok:done", "ok:0"}},
                {"refused with message", R"({"success":false,"message":"Catalogul este închis."})", {"fail:Catalogul este închis."}},
                {"refused without message", R"({"success":false})", {"fail:Eroare"}},
                {"success 1", R"({"success":1,"message":"Nu"})", {"fail:Nu"}},
                {"html page", "<html><body>Fatal error</body></html>", {"fail:Eroare"}},
                {"empty body", "", {"fail:Eroare"}},
                {"status 500", R"(500 {"success":false,"message":"x"})", {"transport:500"}},
                {"row not an object",
                 R"({"success":true,"data":{"elevi":[1],"clase":["x"],"pe_zile":{}}})",
                 {"shape", "shape", "ok:elevi,clase,pe_zile", "ok:Salvat", "ok:Șters", "ok:done", "shape"}},
            });
    }
    void strictFamily() { runFamily(); }

    // These reads never report a refusal: anything but success true gives an empty object or list,
    // and so does an HTML page. Only a transport error such as status 500 still gets through, so
    // an empty result does not prove that the server had nothing.
    void lenientFamily_data()
    {
        familyColumns();
        const QList<QPair<const char *, Op>> ops = {
            {"getCatalogOrdine", [](auto &s) { return keysOf(await(s.getCatalogOrdine())); }},
            {"getCondicaOrarDiscipline", [](auto &s) { return count(await(s.getCondicaOrarDiscipline())); }},
            {"getCondicaOrarSetari", [](auto &s) { return keysOf(await(s.getCondicaOrarSetari())); }},
        };
        // getCatalogOrdine and getCondicaOrarSetari return the data object whole, while
        // getCondicaOrarDiscipline counts the rows of data.discipline, here 3. In the refused case
        // data holds a row and filiere stands at the top level, yet neither may be used.
        addFamily(ops, {
                           {"success",
                            R"({"success":true,"data":{"header":{},"discipline":[{},{},{}]}})",
                            {"ok:header,discipline", "ok:3", "ok:header,discipline"}},
                           {"success without data", R"({"success":true})", {"ok:", "ok:0", "ok:"}},
                           {"refused", R"({"success":false,"filiere":[1],"data":{"discipline":[{}]}})", {"ok:", "ok:0", "ok:"}},
                           {"success 1", R"({"success":1,"data":{"discipline":[{}]}})", {"ok:", "ok:0", "ok:"}},
                           {"html page", "<html>x</html>", {"ok:", "ok:0", "ok:"}},
                           {"status 500", R"(500 {"success":true})", {"transport:500"}},
                       });
    }
    void lenientFamily() { runFamily(); }

    // The caller gets the reply as it came, success flag included, and has to look at that flag
    // itself. Only motiveazaAbsente turns a refusal into an exception.
    void wholeReplyFamily_data()
    {
        familyColumns();
        const QList<QPair<const char *, Op>> ops = {
            {"checkDiriginte", [](auto &s) { return keysOf(await(s.checkDiriginte())); }},
            {"getAbsenteNemotivate", [](auto &s) { return keysOf(await(s.getAbsenteNemotivate())); }},
            {"getCarnetElev", [](auto &s) { return keysOf(await(s.getCarnetElev(501))); }},
            {"motiveazaAbsente",
             [](auto &s) {
                 return keysOf(await(s.motiveazaAbsente({1, 2})));
             }},
        };
        // An empty body counts as an empty object, but a page or a JSON list has the wrong shape.
        // For motiveazaAbsente a missing success key is no refusal; false and 0 are, with "Eroare"
        // when the reply gives no message.
        addFamily(ops, {
                           {"success", R"({"success":true,"is_diriginte":true,"message":"Absențe motivate"})", {"ok:success,is_diriginte,message"}},
                           {"no success key", R"({"elevi":[]})", {"ok:elevi"}},
                           // Reads keep what the server said; excusing absences that the
                           // server refused is a failure.
                           {"refused with message",
                            R"({"success":false,"message":"Nu sunteți diriginte"})",
                            {"ok:success,message", "ok:success,message", "ok:success,message", "fail:Nu sunteți diriginte"}},
                           {"success 0", R"({"success":0})", {"ok:success", "ok:success", "ok:success", "fail:Eroare"}},
                           {"empty body", "", {"ok:"}},
                           {"html page", "<html>x</html>", {"shape"}},
                           {"json list", "[1,2]", {"shape"}},
                           {"status 500", R"(500 {"success":true})", {"transport:500"}},
                       });
    }
    void wholeReplyFamily() { runFamily(); }

    // Saves that answer with a message: a refusal is a failure.
    void messageFamily_data()
    {
        // Looser than the strict family: success may be missing or 1, and only false or 0 refuses.
        // A page is a shape error here, whereas a strict save reports "Eroare" for it.
        familyColumns();
        const QList<QPair<const char *, Op>> ops = {
            {"saveDiriginteAdresa", [](auto &s) { return await(s.saveDiriginteAdresa(mapOf(R"({"cnp":"1"})"))); }},
            {"saveDiriginteRegistru", [](auto &s) { return await(s.saveDiriginteRegistru(mapOf(R"({"cnp":"1"})"))); }},
            {"saveDiriginteContact",
             [](auto &s) { return await(s.saveDiriginteContact(mapOf(R"({"id_elevi_siiir":1})"))); }},
            {"saveCatalogHeader", [](auto &s) { return await(s.saveCatalogHeader(mapOf(R"({"director":"X"})"))); }},
            {"saveCatalogProfesor", [](auto &s) { return await(s.saveCatalogProfesor(mapOf(R"({"ordine":1})"))); }},
            {"deleteCatalogProfesor", [](auto &s) { return await(s.deleteCatalogProfesor(4)); }},
        };
        // The message is what the caller gets back, so its type matters: 5 in place of a text is a
        // shape error even though the save succeeded. When it is missing, the five saves give
        // "Salvat" and the delete gives "Șters".
        addFamily(ops,
                  {
                      {"success with message", R"({"success":true,"message":"Date salvate"})", {"ok:Date salvate"}},
                      {"success without message", R"({"success":true})", {"ok:Salvat", "ok:Salvat", "ok:Salvat", "ok:Salvat", "ok:Salvat", "ok:Șters"}},
                      {"no success key", R"({"message":"Gata"})", {"ok:Gata"}},
                      {"success 1", R"({"success":1})", {"ok:Salvat", "ok:Salvat", "ok:Salvat", "ok:Salvat", "ok:Salvat", "ok:Șters"}},
                      {"refused with message", R"({"success":false,"message":"CNP inexistent"})", {"fail:CNP inexistent"}},
                      {"refused without message", R"({"success":false})", {"fail:Eroare"}},
                      {"success 0", R"({"success":0,"message":"Blocat"})", {"fail:Blocat"}},
                      {"message not text", R"({"success":true,"message":5})", {"shape"}},
                      {"html page", "<html>x</html>", {"shape"}},
                  });
    }
    void messageFamily() { runFamily(); }

    void observationFamily_data()
    {
        familyColumns();
        const QList<QPair<const char *, Op>> ops = {
            {"getObservatii",
             [](auto &s) {
                 QStringList ids;
                 // Listing the ids, not just their count, shows which rows were kept and in what
                 // order.
                 for (const Observatie &o : await(s.getObservatii(kStudent)))
                     ids << QString::number(o.id);
                 return ids.join(u',');
             }},
            {"addObservatie",
             [](auto &s) {
                 await(s.addObservatie(2026, QStringLiteral("c"), kStudent, QStringLiteral("n"), 11, 101));
                 return done();
             }},
            {"deleteObservatie",
             [](auto &s) {
                 await(s.deleteObservatie(17));
                 return done();
             }},
        };
        // Reading and writing judge the same reply differently. The read needs success true and
        // gives an empty list otherwise; only success true without data is a shape error. The
        // writes fail just on false or 0, with "Eroare server" as the fallback message, so an HTML
        // page or an empty body still counts as done. Among the rows {"id":"x"}, 3 and {"id":"4"},
        // the first two are skipped and 4 remains.
        addFamily(
            ops,
            {
                {"success", R"({"success":true,"data":[{"id":"17","titlu":"Întârziere"},{"id":18}]})", {"ok:17,18", "ok:done", "ok:done"}},
                {"success without data", R"({"success":true})", {"shape", "ok:done", "ok:done"}},
                // A row without a numeric id is left out; the others still show.
                {"row without id", R"({"success":true,"data":[{"titlu":"x"},{"id":18}]})", {"ok:18", "ok:done", "ok:done"}},
                {"row with a non-numeric id", R"({"success":true,"data":[{"id":"x"},3,{"id":"4"}]})", {"ok:4", "ok:done", "ok:done"}},
                {"refused with message", R"({"success":false,"message":"Elev inexistent"})", {"ok:", "fail:Elev inexistent", "fail:Elev inexistent"}},
                {"refused without message", R"({"success":false})", {"ok:", "fail:Eroare server", "fail:Eroare server"}},
                {"refused with 0", R"({"success":0,"message":"Blocat"})", {"ok:", "fail:Blocat", "fail:Blocat"}},
                // The server did the work: only a refusal fails a write.
                {"success 1", R"({"success":1,"data":[{"id":1}]})", {"ok:", "ok:done", "ok:done"}},
                {"no success key", R"({"message":"Trimis"})", {"ok:", "ok:done", "ok:done"}},
                {"html page", "<html>x</html>", {"ok:", "ok:done", "ok:done"}},
                {"empty body", "", {"ok:", "ok:done", "ok:done"}},
            });
    }
    void observationFamily() { runFamily(); }

    // Reads that take what is there: data first, else the top level.
    void noTestFamily_data()
    {
        familyColumns();
        const Op adrese = [](auto &s) { return count(await(s.getDiriginteAdrese())); };
        const Op registru = [](auto &s) { return count(await(s.getDiriginteRegistru())); };
        const Op contacte = [](auto &s) { return count(await(s.getDiriginteContacte())); };
        const Op elevi = [](auto &s) { return count(await(s.getEleviClasa())); };
        const Op lookups = [](auto &s) { return keysOf(await(s.getCatalogOrdineLookups())); };
        const Op cadre = [](auto &s) { return count(await(s.getCatalogOrdineCadreDiscipline())); };
        const Op pdf = [](auto &s) { return jsonText(await(s.getCatalogOrdinePdf())); };
        // Unlike addFamily, each row here names its own operation, because these calls each have
        // their own rule for where they look. The body still goes through runFamily, so the same
        // prefixes apply.
        auto row = [](const char *name, const Op &op, const char *body, const char *expected) {
            QTest::newRow(name) << op << QByteArray(body) << QString::fromUtf8(expected);
        };
        // The success flag plays no part: data.elevi is used although the reply says false, giving
        // 1 and not the 2 rows at the top level. If data is missing or has no elevi, the top level
        // serves, and with neither the list is empty.
        row("adrese from data", adrese, R"({"success":false,"data":{"elevi":[{}]},"elevi":[{},{}]})", "ok:1");
        row("adrese top level without data", adrese, R"({"elevi":[{},{}]})", "ok:2");
        row("registru top level when data has none", registru, R"({"data":{},"elevi":[{},{},{}]})", "ok:3");
        row("contacte neither", contacte, R"({"success":true})", "ok:0");
        // A missing list is empty, but an elevi that exists as an object is a shape error.
        row("contacte not a list", contacte, R"({"elevi":{}})", "shape");
        // getEleviClasa looks at the top level only. Two rows inside data are ignored here, and in
        // the next row a list found just in data gives 0.
        row("elevi top level only", elevi, R"({"success":false,"elevi":[{}],"data":{"elevi":[{},{}]}})", "ok:1");
        row("elevi absent", elevi, R"({"data":{"elevi":[{}]}})", "ok:0");
        // The lookups come from data only if success is true and data is there. Otherwise the
        // whole reply is returned, so its keys may include success beside the lists.
        row("lookups from data", lookups, R"({"success":true,"data":{"filiere":[],"profiluri":[]}})", "ok:filiere,profiluri");
        row("lookups refused: the whole reply", lookups, R"({"success":false,"filiere":[1]})", "ok:success,filiere");
        row("lookups success without data: the whole reply", lookups, R"({"success":true,"filiere":[]})", "ok:success,filiere");
        row("cadre discipline from data", cadre,
            R"({"success":true,"data":{"cadre_discipline":[{}]},"cadre_discipline":[{},{}]})", "ok:1");
        // Here the flag does count, unlike for the addresses: once refused, the single row in data
        // is passed over for the two at the top level.
        row("cadre discipline top level when refused", cadre,
            R"({"success":false,"data":{"cadre_discipline":[{}]},"cadre_discipline":[{},{}]})", "ok:2");
        row("cadre discipline top level without data", cadre, R"({"success":true,"cadre_discipline":[{},{},{}]})", "ok:3");
        // The result is a fixed record of five keys, present even when the reply has no data: url
        // and data_generare are null, exista_fisier is false and message is empty. Comparing the
        // JSON text also checks the key order.
        row("pdf without data", pdf, R"({"success":true})",
            R"(ok:{"success":true,"url":null,"exista_fisier":false,"data_generare":null,"message":""})");
        row("pdf full", pdf, R"({"success":true,"message":"Generat","data":{"url":"/fisiere/catalog_11.pdf","exista_fisier":true,"data_generare":"2026-12-01 10:00"}})",
            R"(ok:{"success":true,"url":"/fisiere/catalog_11.pdf","exista_fisier":true,"data_generare":"2026-12-01 10:00","message":"Generat"})");
        // Both flags must be real true values; 1 reads as false. The url is more lenient: the
        // number 5 becomes the text "5".
        row("pdf success 1 and file flag 1", pdf, R"({"success":1,"data":{"exista_fisier":1,"url":5}})",
            R"(ok:{"success":false,"url":"5","exista_fisier":false,"data_generare":null,"message":""})");
        row("pdf html page", pdf, "<html>x</html>", "shape");
    }
    void noTestFamily() { runFamily(); }

    // The script client waits 30 s for an answer (scaled down here).
    void receiveTimeOut_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("expected");
        // The scaled limit is 300 ms, and the delays of 60 and 900 ms stay well clear of it on
        // both sides, so a slow machine is unlikely to flip a result.
        QTest::newRow("answer in time") << 60 << "ok:0";
        QTest::newRow("answer too late") << 900 << "receive time-out";
    }

    void receiveTimeOut()
    {
        QFETCH(int, delayMs);
        QFETCH(QString, expected);
        // The scale is set through a static call, so it is not tied to this test's own client and
        // has to be put back afterwards.
        HttpClient::setTimeScaleForTests(0.01); // 30 s -> 300 ms
        server.clearScript();
        server.on(ment, QStringLiteral("lista"), fake::Reply::json(R"({"success":true,"data":{"elevi":[]}})").after(delayMs));
        QString got;
        try {
            got = QStringLiteral("ok:") + count(await(svc->getMentiuni()));
        } catch (const TransportError &e) {
            // Another transport error is shown by its own message, so a refused connection, say,
            // is not taken for the expected time-out and the failure tells what happened.
            got = e.kind() == TransportError::Kind::ReceiveTimeout ? QStringLiteral("receive time-out") : e.message();
        }
        // Restored before the comparison on purpose: a failing QCOMPARE returns from the slot at
        // once, and later tests would then run with limits a hundred times shorter.
        HttpClient::setTimeScaleForTests(1.0);
        QCOMPARE(got, expected);
    }

    void eachCallHasItsOwnClient()
    {
        // Two calls at once: both complete with their own answers.
        server.clearScript();
        // The first call is answered once the second one has its answer.
        auto held = std::make_unique<QObject>();
        // The reply is tied to the held object and goes out when that object is destroyed. It has
        // two rows and the other reply has one, so answers that were swapped would show in the
        // sizes.
        server.on(ment, QStringLiteral("lista"),
                  fake::Reply::json(R"({"success":true,"data":{"elevi":[{},{}]}})").until(held.get()));
        server.on(ment, QStringLiteral("spec_lista"), fake::Reply::json(R"({"success":true,"data":{"specializari":[{}]}})"));
        // Both calls are started before either is awaited, so they are in flight together. The
        // held one goes first, which is the order that would block the second if calls had to wait
        // for one another.
        auto a = svc->getMentiuni();
        auto b = svc->getSpecCalif();
        // The second call must finish while the first is still held back; in a shared queue it
        // would never get its turn. Each pending call is moved into await, so a and b must not be
        // used again afterwards.
        QCOMPARE(await(std::move(b)).size(), size_t(1));
        // Destroying the object releases the first reply. This has to come before awaiting a,
        // which would otherwise wait for an answer that is never sent.
        held.reset();
        QCOMPARE(await(std::move(a)).size(), size_t(2));
    }
};

// Each QTEST_GUILESS_MAIN defines a main function, so this class is built as a test program of its
// own. It needs the event loop of a QCoreApplication for the local server and the requests, but no
// display.
QTEST_GUILESS_MAIN(TestCadreScripts)
#include "test_cadre_scripts.moc"
