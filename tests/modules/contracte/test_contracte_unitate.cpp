// The school unit's operations on the main platform (what goes on the wire,
// every failure text), the hand-over of the staff to the contracts back end,
// the clients' and categories' filters, the CNP auto-fill, the client form's
// save mapping and the staff import's result lines.
#include "fake_server.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_clienti_logic.h"
#include "modules/contracte/contracte_services.h"
#include "test_env.h"

#include <QNetworkAccessManager>
#include <QTest>

using namespace Contracte;

namespace {
// This path serves the four operations in Op, with the action in the query string choosing between
// them. The two paths below belong to the contracts back end, which wants its own login and its
// own token.
const QString kSec = QStringLiteral("/cataloage/api/velatro3/api.php");
const QString kAuth = QStringLiteral("/contracte_admin/api/auth.php");
const QString kClienti = QStringLiteral("/contracte_admin/api/clienti.php");

QString body(const fake::Request &r) { return r.bodyAsText(); }

// The data tables carry one of these values, so a single test body can drive operations whose
// result types differ. run() turns the value into a call and actionOf() into the action name; a
// new value needs a case in both.
enum class Op { Raw, Update, Documente, Cadre };

// Awaits the chosen operation and drops its result, so callers see just success or an exception,
// which passes through co_await to the surrounding await(). The service is taken by reference and
// has to outlive the task; the tests await it to the end within the same expression.
QCoro::Task<void> run(const ContracteAdminService &a, Op op)
{
    switch (op) {
    case Op::Raw: {
        // The token and county given here are the values that mainPlatformOnTheWire() expects back
        // as "Bearer tok" and in X-Judet, so the two places must change together.
        auto t = a.fetchDateUnitateRaw(QStringLiteral("tok"), QStringLiteral("bc"));
        co_await std::move(t);
        break;
    }
    case Op::Update: {
        // The one operation here that is given a payload. Its expected wire form is the "update"
        // row of mainPlatformOnTheWire_data().
        auto t = a.updateDateUnitate(json::object{{"cif", "1"}}, QStringLiteral("tok"), QStringLiteral("bc"));
        co_await std::move(t);
        break;
    }
    case Op::Documente: {
        auto t = a.fetchDateUnitatePentruDocumente(QStringLiteral("tok"), QStringLiteral("bc"));
        co_await std::move(t);
        break;
    }
    case Op::Cadre: {
        auto t = a.fetchCadreFromVelatro3(QStringLiteral("tok"), QStringLiteral("bc"));
        co_await std::move(t);
        break;
    }
    }
}

// The name serves twice: as the key under which a reply is scripted, and to find the recorded
// request afterwards. A wrong name would leave the reply unmatched, so the test would fail rather
// than pass by accident.
const char *actionOf(Op op)
{
    switch (op) {
    case Op::Raw:
        return "date_unitate_raw";
    case Op::Update:
        return "date_unitate_update";
    case Op::Documente:
        return "date_unitate_pentru_documente";
    case Op::Cadre:
        return "cadre_pentru_contracte";
    }
    return "";
}

// Builds a natural person without an id. Names and posts are read as UTF-8 because they hold
// Romanian letters, while a CNP is plain digits.
Client pf(const char *nume, const char *cnp, const char *functie = nullptr)
{
    Client c;
    c.tipPersoana = TipPersoana::pf;
    c.denumire = QString::fromUtf8(nume);
    c.cnp = QString::fromLatin1(cnp);
    // With no post given, functie stays without a value, which is not the same as an empty text in
    // the optional fields of Client.
    if (functie)
        c.functie = QString::fromUtf8(functie);
    return c;
}
} // namespace

// Lets Op travel through QVariant, which addColumn and QFETCH depend on. The macro specialises a
// Qt template, so it stands at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Op)

class TestContracteUnitate : public QObject {
    Q_OBJECT
    fake::Server server;
    // Declared before the service that receives its address: members are destroyed in reverse
    // order, so the manager outlives the service.
    QNetworkAccessManager nam;
    std::unique_ptr<ContracteAdminService> admin;

private Q_SLOTS:
    // Runs once, ahead of the first init(), which needs a started server for its baseUrl().
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }
    // Qt Test calls this before every test function and again before every data row, so neither
    // scripted replies nor recorded requests pass from one row to the next.
    void init()
    {
        server.clearScript();
        server.clearRequests();
        // A new service also drops the contracts token of the previous test. That is why
        // syncThroughTheContractsClient() and clientWrites() each log in for themselves.
        admin = std::make_unique<ContracteAdminService>(&nam, server.baseUrl());
    }

    // "sent" is the exact body text. The three reads are expected to post an empty JSON object,
    // not an empty body.
    void mainPlatformOnTheWire_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("sent");
        QTest::newRow("raw") << Op::Raw << QStringLiteral("{}");
        QTest::newRow("update") << Op::Update << QStringLiteral(R"({"cif":"1"})");
        QTest::newRow("documente") << Op::Documente << QStringLiteral("{}");
        QTest::newRow("cadre") << Op::Cadre << QStringLiteral("{}");
    }
    // Sends one operation and checks the recorded request piece by piece. An empty data object is
    // enough of an answer for all four; for the staff it means a reply without "cadre", which
    // recordData() shows to be an empty list.
    void mainPlatformOnTheWire()
    {
        QFETCH(Op, op);
        QFETCH(QString, sent);
        server.on(kSec, QString::fromLatin1(actionOf(op)), fake::Reply::ok(json::object{}));
        await(run(*admin, op));
        const fake::Request *r = server.last(QString::fromLatin1(actionOf(op)));
        // Stops the test here if no such request was recorded, before r is dereferenced below.
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->path, kSec);
        // Comparing the whole key list, and not just looking for "action", makes a further query
        // parameter fail the test. The county and the token must travel in headers.
        QCOMPARE(r->queryKeys(), QStringList{QStringLiteral("action")});
        QCOMPARE(r->header("X-Judet"), QByteArray("bc"));
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer tok"));
        // A prefix check, so that a charset after the media type is accepted.
        QVERIFY(r->header("Content-Type").startsWith("application/json"));
        QCOMPARE(body(*r), sent);
    }

    // Each row is a reply, its HTTP status and the text the user must get. A refusal without a
    // message falls back to the operation's own text; a readable message from the server wins over
    // it.
    void failureTexts_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("raw refused") << Op::Raw << QByteArray(R"({"success":false})") << 200 << QStringLiteral("Fetch raw eșuat");
        QTest::newRow("raw message") << Op::Raw << QByteArray(R"({"success":false,"message":"Nu"})") << 200
                                     << QStringLiteral("Nu");
        // Success must be the JSON value true. The number 1 is treated as a refusal even though
        // the data object is there, and as no message came with it the fallback text appears.
        QTest::newRow("raw success 1") << Op::Raw << QByteArray(R"({"success":1,"data":{}})") << 200
                                       << QStringLiteral("Fetch raw eșuat");
        QTest::newRow("update refused") << Op::Update << QByteArray(R"({"success":false})") << 200
                                        << QStringLiteral("Update date_unitate eșuat");
        QTest::newRow("documente refused")
            << Op::Documente << QByteArray(R"({"success":false})") << 200 << QStringLiteral("Fetch date unitate eșuat");
        // For this operation the body is still read on a 500, so the server's message is shown.
        // The record update behaves differently, as nonJsonAndTransport() checks.
        QTest::newRow("documente 500 message")
            << Op::Documente << QByteArray(R"({"success":false,"message":"Căzut"})") << 500 << QStringLiteral("Căzut");
        QTest::newRow("cadre refused") << Op::Cadre << QByteArray(R"({"success":false})") << 200
                                       << QStringLiteral("Fetch cadre eșuat");
        QTest::newRow("cadre 500 message")
            << Op::Cadre << QByteArray(R"({"success":false,"message":"Jos"})") << 500 << QStringLiteral("Jos");
        // The server's error report is not shown.
        QTest::newRow("raw php report") << Op::Raw << QByteArray(R"({"success":false,"message":"<b>Fatal error</b>: Uncaught PDOException in /var/www/api.php:12"})")
                                        << 200 << QStringLiteral("Serverul a întâmpinat o eroare. Încercați din nou mai târziu.");
        // The report is replaced under an error status too, and without HTML tags in it: this one
        // is plain text with a script path and a line, while the row above has tags and status
        // 200.
        QTest::newRow("documente 500 php report")
            << Op::Documente << QByteArray(R"({"success":false,"message":"Warning: x in /var/www/a.php on line 3"})")
            << 500 << QStringLiteral("Serverul a întâmpinat o eroare. Încercați din nou mai târziu.");
    }
    // Catches the exception by hand because the text matters here and not just the type. QFAIL is
    // reached when the call returns normally; an exception of another type leaves the function and
    // fails the row.
    void failureTexts()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, text);
        server.on(kSec, QString::fromLatin1(actionOf(op)), fake::Reply::json(reply.constData(), status));
        try {
            await(run(*admin, op));
            QFAIL("no failure");
        } catch (const ApiError &e) {
            QCOMPARE(e.message(), text);
        }
    }

    // Separates two kinds of failure: a reply that arrives with status 200 but is not JSON becomes
    // an ApiError naming that status, while a failed status on the update is a TransportError.
    void nonJsonAndTransport()
    {
        server.on(kSec, QStringLiteral("date_unitate_raw"), fake::Reply::text("<html>x</html>", 200));
        try {
            await(run(*admin, Op::Raw));
            QFAIL("no failure");
        } catch (const ApiError &e) {
            QCOMPARE(e.message(), QStringLiteral("Răspuns API non-JSON (200)"));
        }
        // A status outside 2xx stays the HTTP client's own error for the record operations.
        server.on(kSec, QStringLiteral("date_unitate_update"), fake::Reply::json(R"({"success":false})", 500));
        QVERIFY_THROWS_EXCEPTION(TransportError, await(run(*admin, Op::Update)));
    }

    // Scripts the same action several times; the newest reply has to be the one served, so each
    // script line comes directly before the call it is meant for.
    void recordData()
    {
        server.on(kSec, QStringLiteral("date_unitate_raw"),
                  fake::Reply::ok(json::object{{"UNITATEA_PJ", "LICEUL X"}, {"sirues", nullptr}}));
        const json::object raw = await(admin->fetchDateUnitateRaw(QStringLiteral("t"), QStringLiteral("bc")));
        QCOMPARE(jr::text(raw.if_contains("UNITATEA_PJ")), QStringLiteral("LICEUL X"));
        // Data not an object fails.
        server.on(kSec, QStringLiteral("date_unitate_raw"), fake::Reply::json(R"({"success":true,"data":[1]})"));
        // The reply says success, yet its data is an array. This must surface as a shape error and
        // not as an empty record.
        QVERIFY_THROWS_EXCEPTION(ReplyShapeError, await(admin->fetchDateUnitateRaw(QStringLiteral("t"), QStringLiteral("bc"))));
        // Documents: every value as text, null as "", no data an empty map.
        server.on(kSec, QStringLiteral("date_unitate_pentru_documente"),
                  fake::Reply::json(R"({"success":true,"data":{"an":2024,"director":null,"nume":"Liceul"}})"));
        // The number 2024 in the reply has to come out as the text "2024", since the map holds
        // nothing but strings.
        const QMap<QString, QString> doc = await(admin->fetchDateUnitatePentruDocumente(QStringLiteral("t"), QStringLiteral("bc")));
        QCOMPARE(doc.value(QStringLiteral("an")), QStringLiteral("2024"));
        // value() returns an empty string for a missing key as well, so contains() is needed to
        // prove that a null field keeps its key.
        QVERIFY(doc.contains(QStringLiteral("director")));
        QCOMPARE(doc.value(QStringLiteral("director")), QString());
        server.on(kSec, QStringLiteral("date_unitate_pentru_documente"), fake::Reply::json(R"({"success":true})"));
        QVERIFY(await(admin->fetchDateUnitatePentruDocumente(QStringLiteral("t"), QStringLiteral("bc"))).isEmpty());
        // Staff: no cadre is an empty list; a list of non-objects fails.
        server.on(kSec, QStringLiteral("cadre_pentru_contracte"), fake::Reply::json(R"({"success":true,"data":{}})"));
        QVERIFY(await(admin->fetchCadreFromVelatro3(QStringLiteral("t"), QStringLiteral("bc"))).isEmpty());
        server.on(kSec, QStringLiteral("cadre_pentru_contracte"),
                  fake::Reply::json(R"({"success":true,"data":{"cadre":[{"cnp":"1"},{"cnp":"2"}]}})"));
        // Two entries, with the second read back as "2", show that the list keeps the order of the
        // reply.
        const QList<json::object> cadre = await(admin->fetchCadreFromVelatro3(QStringLiteral("t"), QStringLiteral("bc")));
        QCOMPARE(cadre.size(), 2);
        QCOMPARE(jr::text(cadre.at(1).if_contains("cnp")), QStringLiteral("2"));
        server.on(kSec, QStringLiteral("cadre_pentru_contracte"), fake::Reply::json(R"({"success":true,"data":{"cadre":[3]}})"));
        // Here "cadre" is present and is an array, but its element is a number; the whole call
        // fails instead of skipping that entry.
        QVERIFY_THROWS_EXCEPTION(ReplyShapeError, await(admin->fetchCadreFromVelatro3(QStringLiteral("t"), QStringLiteral("bc"))));
    }

    // The staff goes to the contracts back end, so the login has to come first: it trades the main
    // platform's token for the one that authorises the sync.
    void syncThroughTheContractsClient()
    {
        server.on(kAuth, QStringLiteral("login_from_velatro3"),
                  fake::Reply::ok(json::object{{"token", "ctok"}, {"abonat", json::object{{"id", 1}}}}));
        // "main" goes in and the scripted login answers "ctok". The sync below must carry "Bearer
        // ctok", which shows that the main token is not reused there.
        await(admin->ensureLoggedIn(QStringLiteral("main"), QStringLiteral("bc")));
        server.on(kClienti, QStringLiteral("sync_cadre_pf"), fake::Reply::ok(json::object{{"inserate", 2}}));
        json::array cadre{json::object{{"cnp", "1"}, {"nume", "A"}}};
        const json::object d = await(admin->syncCadrePf(cadre));
        QCOMPARE(jr::text(d.if_contains("inserate")), QStringLiteral("2"));
        const fake::Request *r = server.last(QStringLiteral("sync_cadre_pf"));
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->path, kClienti);
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer ctok"));
        // The array is wrapped under "cadre" and the keys keep their insertion order, so the body
        // can be compared as text.
        QCOMPARE(body(*r), QStringLiteral(R"({"cadre":[{"cnp":"1","nume":"A"}]})"));
        server.on(kClienti, QStringLiteral("sync_cadre_pf"), fake::Reply::json(R"({"success":false})"));
        try {
            // The refusal carries no message, so the operation's own text is expected, by the same
            // rule as in failureTexts().
            await(admin->syncCadrePf({}));
            QFAIL("no failure");
        } catch (const ApiError &e) {
            QCOMPARE(e.message(), QStringLiteral("Sync eșuat"));
        }
    }

    // Checks how the id is handled by the two writes. Both use the same client with id 5, so the
    // difference in the bodies comes from the operation and not from the data.
    void clientWrites()
    {
        server.on(kAuth, QStringLiteral("login_from_velatro3"),
                  fake::Reply::ok(json::object{{"token", "ctok"}, {"abonat", json::object{{"id", 1}}}}));
        await(admin->ensureLoggedIn(QStringLiteral("main"), QStringLiteral("bc")));
        server.on(kClienti, QStringLiteral("add"), fake::Reply::ok());
        server.on(kClienti, QStringLiteral("update"), fake::Reply::ok());
        Client c;
        c.id = 5;
        c.denumire = QStringLiteral("SC X");
        // Built on the service that has just logged in; the login above therefore has to precede
        // it being used.
        const ContracteService svc(*admin);
        await(svc.addClient(c));
        // The client does have an id here, and adding must still leave it out of the body.
        QVERIFY(!server.last(QStringLiteral("add"))->bodyKeys().contains(QStringLiteral("id")));
        await(svc.updateClient(c));
        // The recorded keys are in body order, so this pins the id as the first key and not merely
        // as present.
        QCOMPARE(server.last(QStringLiteral("update"))->bodyKeys().first(), QStringLiteral("id"));
        QCOMPARE(server.last(QStringLiteral("update"))->bodyText("denumire"), QStringLiteral("SC X"));
    }

    // --- filters ---

    void categoryFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        // An empty search is no filter at all, so it finds the category.
        QTest::newRow("empty") << QString() << true;
        // The typed text is trimmed and lower-cased to "munca", which is then found inside
        // "Individual de munca".
        QTest::newRow("spaces and capitals") << QStringLiteral("  MUNCA ") << true;
        QTest::newRow("by description") << QStringLiteral("normă") << true;
        // Diacritics count as letters of their own: "norma" differs from "normă" in its last
        // letter and must not match.
        QTest::newRow("no folding of ă") << QStringLiteral("norma") << false;
        QTest::newRow("no diacritic folding") << QStringLiteral("scoala") << false;
        // Case folding has to cover Romanian letters as well: "ȘCOALĂ" becomes "școală" and
        // matches the description.
        QTest::newRow("with diacritics") << QStringLiteral("ȘCOALĂ") << true;
        QTest::newRow("nothing") << QStringLiteral("zzz") << false;
    }
    // Goes through textCautare() first, as categorieGasita() is given the prepared text and not
    // the raw input. The row therefore tests both together.
    void categoryFilter()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        CategorieContract c;
        c.tip = QStringLiteral("Individual de munca");
        c.descriere = QStringLiteral("Normă întreagă la școală");
        QCOMPARE(categorieGasita(c, textCautare(typed)), found);
    }

    // The expected names stand in the order in which clientFilter() tries the clients, because the
    // lists are compared element by element.
    void clientFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("tip"); // 0 none, 1 pj, 2 pf
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << QString() << 0 << QStringList{"Popa Irina", "SC Bacău Tur SRL", "Ionescu Ana"};
        // Irina is found through her county, "Bacău", and the company through its name. Ana has
        // neither and drops out.
        QTest::newRow("bac in town or county") << QStringLiteral("bac") << 0 << QStringList{"Popa Irina", "SC Bacău Tur SRL"};
        // The match may start anywhere: 850505 begins at the second digit of 2850505040023.
        QTest::newRow("part of a CNP") << QStringLiteral("850505") << 0 << QStringList{"Popa Irina"};
        QTest::newRow("post") << QStringLiteral("PROFESOR") << 0 << QStringList{"Popa Irina", "Ionescu Ana"};
        QTest::newRow("cif lower case") << QStringLiteral("ro99") << 0 << QStringList{"SC Bacău Tur SRL"};
        QTest::newRow("pf only") << QString() << 2 << QStringList{"Popa Irina", "Ionescu Ana"};
        // Text and type must both hold. "profesor" fits Irina and Ana, but both are natural
        // persons, so asking for companies leaves nobody.
        QTest::newRow("pj and post") << QStringLiteral("profesor") << 1 << QStringList{};
        QTest::newRow("e-mail") << QStringLiteral("ANA@") << 0 << QStringList{"Ionescu Ana"};
    }
    void clientFilter()
    {
        QFETCH(QString, typed);
        QFETCH(int, tip);
        QFETCH(QStringList, shown);
        Client a = pf("Popa Irina", "2850505040023", "Profesor română");
        a.judet = QStringLiteral("Bacău");
        // Keeps the default person type. The "pf only" row leaves this client out, so that default
        // must not be pf.
        Client b;
        b.denumire = QStringLiteral("SC Bacău Tur SRL");
        b.cif = QStringLiteral("RO99");
        Client c = pf("Ionescu Ana", "2900101070011", "profesor fizică");
        c.email = QStringLiteral("ana@x.ro");
        // No value means that the type is not filtered, which differs from choosing either of the
        // two types.
        const std::optional<TipPersoana> t = tip == 0 ? std::nullopt
                                                      : std::optional(tip == 1 ? TipPersoana::pj : TipPersoana::pf);
        QStringList got;
        for (const Client &x : {a, b, c}) {
            if (clientGasit(x, textCautare(typed), t))
                got << x.denumire;
        }
        QCOMPARE(got, shown);
    }

    // --- CNP auto-fill ---

    void cnpAutofill_data()
    {
        // "acts" tells whether there is any result; an empty "date" means a result without a birth
        // date. The two are separate because the county may be known when the date is not.
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<bool>("acts");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("bacau");
        // Reading 1850315040011: 1 gives the 1900s, 85 03 15 gives 1985-03-15, and 04 in places
        // eight and nine gives Bacău.
        QTest::newRow("1900s Bacău") << QStringLiteral("1850315040011") << true << QStringLiteral("1985-03-15") << true;
        // A leading 5 moves the century: 5 03 01 01 reads as 2003-01-01. Its county digits are 07,
        // so Bacău is not set.
        QTest::newRow("2000s other county") << QStringLiteral("5030101070011") << true << QStringLiteral("2003-01-01") << false;
        QTest::newRow("2 and 99") << QStringLiteral("2990101010011") << true << QStringLiteral("1999-01-01") << false;
        // With 3, 7 or 9 in front no date is filled, but the number is still accepted and its
        // county digits are still read.
        QTest::newRow("3 fills no date") << QStringLiteral("3990101070011") << true << QString() << false;
        QTest::newRow("7 fills no date") << QStringLiteral("7990101070011") << true << QString() << false;
        QTest::newRow("9 fills no date, county still") << QStringLiteral("9990101040011") << true << QString() << true;
        // Also shows that the control digit is not consulted here: the weighted sum of the first
        // twelve digits is 178, which leaves 2 modulo 11, while the last digit is 1, and a result
        // is still expected.
        QTest::newRow("month 13 fills no date") << QStringLiteral("1851315040011") << true << QString() << true;
        QTest::newRow("30 February fills no date") << QStringLiteral("1850230040011") << true << QString() << true;
        QTest::newRow("12 digits") << QStringLiteral("185031504001") << false << QString() << false;
        // Thirteen characters long, but the twelfth is a letter; the right length alone is not
        // enough.
        QTest::newRow("a letter") << QStringLiteral("18503150400A1") << false << QString() << false;
    }
    void cnpAutofill()
    {
        QFETCH(QString, cnp);
        QFETCH(bool, acts);
        QFETCH(QString, date);
        QFETCH(bool, bacau);
        const std::optional<CnpAutofill> a = autocompleteCnp(cnp);
        QCOMPARE(a.has_value(), acts);
        // Rejected rows end here, since there is no value to look into.
        if (!a)
            return;
        QCOMPARE(a->dataNastere.value_or(QString()), date);
        QCOMPARE(a->judetBacau, bacau);
    }

    // --- the save mapping ---

    void saveChecks_data()
    {
        // "tip" is 1 for a company and 2 for a natural person. An empty "error" means that the
        // save must go through.
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty name") << 1 << QStringLiteral("denumire") << QStringLiteral("   ")
                                    << QStringLiteral("Denumirea este obligatorie");
        QTest::newRow("short CNP") << 2 << QStringLiteral("cnp") << QStringLiteral("12345")
                                   << QStringLiteral("CNP-ul trebuie să aibă exact 13 cifre");
        // The weighted sum of the first twelve digits is 177, and 177 modulo 11 is 1, so the final
        // 2 is refused and the text names both digits.
        QTest::newRow("bad control digit") << 2 << QStringLiteral("cnp") << QStringLiteral("1850315040012")
                                           << QStringLiteral("Cifră de control CNP invalidă (calculată 1, primită 2)");
        // The same five digits that fail for a natural person pass here, because the person type
        // decides whether the CNP is looked at.
        QTest::newRow("short CNP of a company is ignored") << 1 << QStringLiteral("cnp") << QStringLiteral("12345") << QString();
        QTest::newRow("hours") << 2 << QStringLiteral("ore_saptamana") << QStringLiteral("optsprezece")
                               << QStringLiteral("„Ore/săpt” trebuie să fie un număr");
        QTest::newRow("salary") << 2 << QStringLiteral("salariu_brut") << QStringLiteral("1.2.3")
                                << QStringLiteral("„Salariu brut (lei)” trebuie să fie un număr");
        // 6.5 is a number, but seniority counts whole years, so the text differs from the one for
        // hours and salary.
        QTest::newRow("seniority") << 2 << QStringLiteral("vechime_invatamant_ani") << QStringLiteral("6.5")
                                   << QStringLiteral("„Vechime învățământ (ani)” trebuie să fie un număr întreg");
    }
    void saveChecks()
    {
        QFETCH(int, tip);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, error);
        ClientForm f = ClientForm::of(std::nullopt);
        f.tip = tip == 1 ? TipPersoana::pj : TipPersoana::pf;
        // A valid name goes in before the row's own value, so that a row fails for its own field;
        // the "empty name" row then overwrites it.
        f.texte.insert(QStringLiteral("denumire"), QStringLiteral("Nume"));
        f.texte.insert(key, value);
        const ClientSave s = clientDinFormular(f, std::nullopt);
        QCOMPARE(s.eroare, error);
        // Keeps the two halves of the result in step: there is a client exactly when there is no
        // error.
        QCOMPARE(s.client.has_value(), error.isEmpty());
    }

    // Loads a stored person into the form, edits some texts and saves it first as a natural
    // person, then as a company. The same form is reused, so the second half also shows what
    // happens to texts left over from the first.
    void saveMapping()
    {
        // This CNP has a correct control digit: the weighted sum is 190, which leaves 3 modulo 11.
        // The saves below are dereferenced without a check and depend on it.
        Client stored = pf("Popa Irina", "2850505040023");
        stored.id = 12;
        stored.adresa = QStringLiteral("Adresa veche");
        stored.oreSaptamana = 18;
        ClientForm f = ClientForm::of(stored);
        // The stored 18 is shown with one decimal. Country and nationality were never set on the
        // client, so the form supplies their defaults.
        QCOMPARE(f.texte.value(QStringLiteral("ore_saptamana")), QStringLiteral("18.0"));
        QCOMPARE(f.texte.value(QStringLiteral("tara")), QStringLiteral("România"));
        QCOMPARE(f.texte.value(QStringLiteral("nationalitate")), QStringLiteral("Română"));
        // A decimal comma must be understood: "17,5" is saved as 17.5.
        f.texte.insert(QStringLiteral("ore_saptamana"), QStringLiteral("17,5"));
        f.texte.insert(QStringLiteral("cif"), QStringLiteral("RO1"));
        f.texte.insert(QStringLiteral("email"), QStringLiteral("  "));
        f.texte.insert(QStringLiteral("functie"), QStringLiteral(" Profesor "));
        Client c = *clientDinFormular(f, stored).client;
        // The id is not a form text; it has to be carried over from the stored client passed as
        // second argument.
        QCOMPARE(c.id.value_or(0), 12);
        QCOMPARE(c.oreSaptamana.value_or(0), 17.5);
        // "RO1" was typed into the form, yet a natural person is saved without a CIF.
        QVERIFY(!c.cif && !c.regCom);
        QVERIFY(!c.email);
        QCOMPARE(c.functie.value_or(QString()), QStringLiteral("Profesor"));
        // For a natural person the contact is the person: name and CNP are copied from the main
        // fields.
        QCOMPARE(c.numeContact.value_or(QString()), QStringLiteral("Popa Irina"));
        QCOMPARE(c.cnpContact.value_or(QString()), QStringLiteral("2850505040023"));
        QCOMPARE(c.adresa.value_or(QString()), QStringLiteral("Adresa veche"));
        // Back to a legal person: no CNP, the texts of CIF and register kept even empty.
        f.tip = TipPersoana::pj;
        f.texte.insert(QStringLiteral("nume_contact"), QStringLiteral("Dinu"));
        c = *clientDinFormular(f, stored).client;
        // The form still holds texts for the CNP, the hours and the post, so a company must drop
        // them because of its type and not because they are empty.
        QVERIFY(!c.cnp && !c.cnpContact && !c.oreSaptamana && !c.functie);
        QCOMPARE(c.cif.value_or(QStringLiteral("none")), QStringLiteral("RO1"));
        // The fallback "none" tells a missing value from an empty one: the register number must be
        // present as an empty text.
        QCOMPARE(c.regCom.value_or(QStringLiteral("none")), QString());
        QCOMPARE(c.numeContact.value_or(QString()), QStringLiteral("Dinu"));
        QCOMPARE(c.tara.value_or(QString()), QStringLiteral("România"));
    }

    // --- the staff import's lines ---

    void resultLines_data()
    {
        // "cadre" is the number of people fetched from the main platform. It is passed in
        // separately and not worked out from the reply's counters.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("cadre");
        QTest::addColumn<QString>("text");
        // "erori" is an array, and its length is what gets printed: two elements give "Erori: 2".
        QTest::newRow("two errors") << QByteArray(R"({"inserate":2,"existau":1,"erori":[{},{}]})") << 5
                                    << QStringLiteral("• Cadre noi adăugate: 2\n• Existau deja: 1\n• Cadre din VELATRO3: 5\n• Erori: 2");
        QTest::newRow("none added, no errors")
            << QByteArray(R"({"inserate":0,"existau":3,"erori":[]})") << 3
            << QStringLiteral("• Cadre noi adăugate: 0\n• Existau deja: 3\n• Cadre din VELATRO3: 3");
        // Missing counters read as 0, and a missing error list, like an empty one, leaves out its
        // line.
        QTest::newRow("keys missing") << QByteArray("{}") << 1
                                      << QStringLiteral("• Cadre noi adăugate: 0\n• Existau deja: 0\n• Cadre din VELATRO3: 1");
    }
    void resultLines()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, cadre);
        QFETCH(QString, text);
        QCOMPARE(mesajSincronizare(json::parse(data.toStdString()).as_object(), cadre), text);
    }
};

// Starts a core application without a GUI: it supplies the event loop that the network calls need,
// and no display has to be present.
QTEST_GUILESS_MAIN(TestContracteUnitate)
#include "test_contracte_unitate.moc"
