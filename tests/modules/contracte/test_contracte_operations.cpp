// The screens' further operations of the contracts back end over real HTTP:
// every list, add, update and delete with its method, script, ordered query,
// session header and body keys; how list, envelope and content replies are
// read; the downloads with and without a token.
#include "fake_server.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "test_env.h"

#include <QNetworkAccessManager>
#include <QTest>

using namespace Contracte;

namespace {
// Joined directly with a script name to give the path that the fake server matches and records, so
// it has to keep its trailing slash.
const QString kApi = QStringLiteral("/contracte_admin/api/");
const QString kAuth = kApi + QStringLiteral("auth.php");

// Flattens the recorded query into "key=value" texts in the order r.query holds them. Comparing
// the resulting lists therefore checks names, values, order and the absence of extra parameters
// all at once.
QStringList queryOf(const fake::Request &r)
{
    QStringList q;
    for (const auto &[k, v] : r.query)
        q << k + u'=' + v;
    return q;
}

// The login reply scripted by openSession(). Its token is the one later expected as "Bearer
// ctok-1" and as token=ctok-1 in the downloads, so changing the default means changing those
// checks too.
fake::Reply bridgeOk(const char *token = "ctok-1")
{
    json::object abonat{{"id", 1}, {"denumire", "Liceul Demo"}, {"este_unitate_scolara", 0}, {"is_superadmin", 1}};
    return fake::Reply::ok(json::object{{"token", token}, {"abonat", abonat}});
}

// Builds the module that all the add and update rows send. Its texts and ordine must stay in step
// with kModulBody; categorie_id is left unset here, which is why it is expected as null there.
ModulContract modul(std::optional<qint64> id)
{
    ModulContract m;
    m.id = id;
    m.titlu = QStringLiteral("Obiect");
    m.continut = QStringLiteral("{{X}}");
    m.ordine = 2;
    return m;
}

// The tail of a JSON object: the closing brace is here, the opening one is not. An add row puts
// "{" in front, an update row puts {"id":7, in front, so both share the same expected fields.
const char *kModulBody = R"("titlu":"Obiect","continut":"{{X}}","ordine":2,"categorie_id":null})";
} // namespace

class TestContracteOperations : public QObject {
    Q_OBJECT
    fake::Server server;
    // Handed to the admin service as a raw pointer, so it has to outlive it. Members are destroyed
    // in reverse order, which makes its place before admin matter.
    QNetworkAccessManager nam;
    // Rebuilt by init() for each test and each data row, so a token gained in one row is not
    // carried into the next.
    std::unique_ptr<ContracteAdminService> admin;

    // Logs the admin service in against the fake server and leaves it holding a token. Tests call
    // it before any request that needs a session; downloads() first checks the state without one.
    void openSession()
    {
        // The reply has to be scripted before ensureLoggedIn() sends its request.
        server.on(kAuth, QStringLiteral("login_from_velatro3"), bridgeOk());
        await(admin->ensureLoggedIn(QStringLiteral("main-1"), QStringLiteral("bc")));
        QVERIFY(admin->token());
        // Drops the login request from the record, so that what a test finds afterwards comes from
        // the operation it runs.
        server.clearRequests();
    }

private Q_SLOTS:
    // Runs once, before the first init(): the server must already be started when init() asks for
    // its base URL.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }
    // Qt Test calls this before every test function and again before every data row. Scripted
    // replies, recorded requests and the session all start afresh, so rows do not depend on their
    // order.
    void init()
    {
        server.clearScript();
        server.clearRequests();
        admin = std::make_unique<ContracteAdminService>(&nam, server.baseUrl());
    }

    // Every POST of the screens: script, action, body as sent.
    void postsOnTheWire_data()
    {
        // Selects the case in the switch of postsOnTheWire(). The numbers tie a row to its call,
        // so a new row needs a new number and a matching case.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("action");
        // The exact text expected on the wire. It is left empty for rows 0, 14, 27 and 28, which
        // are checked by single keys instead.
        QTest::addColumn<QString>("body");
        QTest::newRow("updateContract") << 0 << "contracte.php"
                                        << "update"
                                        << "";
        QTest::newRow("deleteContract") << 1 << "contracte.php"
                                        << "delete"
                                        << R"({"id":12})";
        // The second entry has no titlu or modul_id, only a marker key. The content array must go
        // out as given, with its entries neither reshaped nor filtered.
        QTest::newRow("saveContractContent")
            << 2 << "contracte.php"
            << "save_content"
            << R"({"contract_id":5,"continut":[{"titlu":"A","continut":"b","modul_id":1},{"_semnatari":true}]})";
        // The call passes modul(7), yet the expected body has no id: an add drops the id that the
        // object carries.
        QTest::newRow("addModul") << 3 << "module.php"
                                  << "add" << QString("{") + kModulBody;
        QTest::newRow("updateModul") << 4 << "module.php"
                                     << "update" << QString(R"({"id":7,)") + kModulBody;
        QTest::newRow("deleteModul") << 5 << "module.php"
                                     << "delete"
                                     << R"({"id":7})";
        // Bodies are compared as text, so the price 12.5 must appear in the serializer's own form,
        // 1.25E1. The unset description goes out as null rather than being left out.
        QTest::newRow("addServiciu") << 6 << "servicii.php"
                                     << "add"
                                     << R"({"denumire":"Curs","descriere":null,"unitate_masura":"oră","pret_unitar":1.25E1,"moneda":"RON"})";
        QTest::newRow("updateServiciu") << 7 << "servicii.php"
                                        << "update"
                                        << R"({"id":3,"denumire":"Curs","descriere":null,"unitate_masura":"oră","pret_unitar":1.25E1,"moneda":"RON"})";
        // The address modules send the same bodies as the contract modules; only the script
        // differs. The pv rows below follow the same pattern.
        QTest::newRow("adrese addModul") << 8 << "module_adresa.php"
                                         << "add" << QString("{") + kModulBody;
        QTest::newRow("adrese updateModul") << 9 << "module_adresa.php"
                                            << "update" << QString(R"({"id":7,)") + kModulBody;
        QTest::newRow("adrese deleteModul") << 10 << "module_adresa.php"
                                            << "delete"
                                            << R"({"id":7})";
        QTest::newRow("pv addModul") << 11 << "module_pv.php"
                                     << "add" << QString("{") + kModulBody;
        QTest::newRow("pv updateModul") << 12 << "module_pv.php"
                                        << "update" << QString(R"({"id":7,)") + kModulBody;
        QTest::newRow("pv deleteModul") << 13 << "module_pv.php"
                                        << "delete"
                                        << R"({"id":7})";
        QTest::newRow("addProcesVerbal") << 14 << "procese_verbale.php"
                                         << "add"
                                         << "";
        QTest::newRow("deleteProcesVerbal") << 15 << "procese_verbale.php"
                                            << "delete"
                                            << R"({"id":4})";
        // Fields of the update that were never set are left out of the body, not sent as null, so
        // this row carries the id and the status alone.
        QTest::newRow("doc update id and status") << 16 << "documente_mele.php"
                                                  << "update"
                                                  << R"({"id":6,"status":"final"})";
        // The test sets a file name here but no bytes, and neither fisier_nume nor fisier_base64
        // may appear.
        QTest::newRow("doc update all, name without bytes")
            << 17 << "documente_mele.php"
            << "update"
            << R"({"id":6,"tip":"cerere","titlu":"T","numar_document":"3","data_document":"2026-03-01","observatii":"o","status":"draft"})";
        // With both name and bytes set, the file travels as two keys: the name as it is, and the
        // bytes "abc" as the base64 text YWJj.
        QTest::newRow("doc update with file")
            << 18 << "documente_mele.php"
            << "update"
            << R"({"id":6,"titlu":"T","status":"draft","fisier_nume":"a.pdf","fisier_base64":"YWJj"})";
        QTest::newRow("doc delete") << 19 << "documente_mele.php"
                                    << "delete"
                                    << R"({"id":6})";
        // Unlike an update, an upload writes its unset optional fields as null. The description is
        // a plain string, so a null QString goes out as an empty text instead.
        QTest::newRow("template upload nulls")
            << 20 << "templates_global.php"
            << "upload"
            << R"({"categorie":"cerere","denumire":"D","descriere":"","sursa_oficiala":null,"tags":null,"fisier_nume":"m.docx","fisier_base64":"UEs="})";
        QTest::newRow("template upload all")
            << 21 << "templates_global.php"
            << "upload"
            << R"({"categorie":"cerere","denumire":"D","descriere":"","sursa_oficiala":"OMEC","tags":"a,b","fisier_nume":"m.docx","fisier_base64":"UEs="})";
        // Only the fields set on the update are sent: sursa_oficiala, tags and the file keys are
        // missing here, where the upload above writes null.
        QTest::newRow("template update omissions") << 22 << "templates_global.php"
                                                   << "update"
                                                   << R"({"id":9,"categorie":"raport","denumire":"D","descriere":"x"})";
        // Tags set to an empty string differ from tags left unset: they go out as "tags":"". The
        // bytes are set as well, but without a name no file key is sent.
        QTest::newRow("template update bytes without name")
            << 23 << "templates_global.php"
            << "update"
            << R"({"id":9,"categorie":"raport","denumire":"D","descriere":"x","tags":""})";
        QTest::newRow("template update all")
            << 24 << "templates_global.php"
            << "update"
            << R"({"id":9,"categorie":"raport","denumire":"D","descriere":"x","sursa_oficiala":"S","tags":"t","fisier_nume":"n.docx","fisier_base64":"UEs="})";
        QTest::newRow("template delete") << 25 << "templates_global.php"
                                         << "delete"
                                         << R"({"id":9})";
        QTest::newRow("template clone") << 26 << "templates_global.php"
                                        << "clone"
                                        << R"({"id":9})";
        QTest::newRow("addClient") << 27 << "clienti.php"
                                   << "add"
                                   << "";
        QTest::newRow("updateClient") << 28 << "clienti.php"
                                      << "update"
                                      << "";
        // The object carries id 13, but the add leaves it out while the update below puts it
        // first. The flag true becomes the number 1, and the number "13" stays a text.
        QTest::newRow("addAdresa") << 29 << "adrese.php"
                                   << "add"
                                   << R"({"client_id":4,"categorie_id":null,"numar_adresa":"13","subiect":"S","data_adresa":"2026-03-02","destinatar":null,"status":"draft","observatii":null,"aplica_semnatura":1})";
        QTest::newRow("updateAdresa") << 30 << "adrese.php"
                                      << "update"
                                      << R"({"id":13,"client_id":4,"categorie_id":null,"numar_adresa":"13","subiect":"S","data_adresa":"2026-03-02","destinatar":null,"status":"draft","observatii":null,"aplica_semnatura":1})";
        QTest::newRow("deleteAdresa") << 31 << "adrese.php"
                                      << "delete"
                                      << R"({"id":13})";
        QTest::newRow("setAdresaModule") << 32 << "adrese.php"
                                         << "set_module"
                                         << R"({"adresa_id":13,"module":[{"modul_id":2,"ordine":1}]})";
        QTest::newRow("savePvContent") << 33 << "procese_verbale.php"
                                       << "save_content"
                                       << R"({"pv_id":4,"continut":[{"titlu":"A"}]})";
    }
    // Each row logs in, scripts a refusal for its script and action, makes one service call, then
    // checks the recorded request and the returned reply. All the inputs are built up front, and a
    // case adjusts only what its row needs.
    void postsOnTheWire()
    {
        QFETCH(int, op);
        QFETCH(QString, script);
        QFETCH(QString, action);
        QFETCH(QString, body);
        openSession();
        // A refusal with an additional key serves every row: the request can be checked regardless
        // of success, and the last lines can show that the whole reply reaches the caller without
        // an exception.
        server.on(kApi + script, action, fake::Reply::json(R"({"success":false,"message":"refuzat","extra":"x"})"));
        // The five services work on the same admin service, so the one login above gives all of
        // them their token.
        const ContracteService c(*admin);
        const AdreseService a(*admin);
        const ProceseVerbaleService pv(*admin);
        const DocumenteService d(*admin);
        const TemplatesService t(*admin);
        Serviciu s;
        s.denumire = QStringLiteral("Curs");
        s.unitateMasura = QStringLiteral("oră");
        s.pretUnitar = 12.5;
        // The add gets id 99, a value absent from its expected body, so a leaked id would fail the
        // comparison. The update gets 3, which its body must show.
        s.id = op == 6 ? std::optional<qint64>(99) : std::optional<qint64>(3);
        // Starts with only the id set; the cases below add fields one by one, which shows that
        // unset ones stay off the wire.
        DocumenteService::Update du;
        du.id = 6;
        TemplatesService::Update tu;
        tu.id = 9;
        tu.categorie = QStringLiteral("raport");
        tu.denumire = QStringLiteral("D");
        tu.descriere = QStringLiteral("x");
        TemplatesService::Upload up{QStringLiteral("cerere"), QStringLiteral("D"), QString(), "PK", QStringLiteral("m.docx")};
        Contract k;
        k.id = 12;
        k.clientId = 4;
        ProcesVerbal p;
        // Given an id although the object is only used for an add, so that the later check for a
        // missing id has something to catch.
        p.id = 40;
        p.clientId = 4;
        // Shared by the add and the update of a client: the same id 8 must be missing from the
        // first body and present in the second.
        Client cl;
        cl.id = 8;
        cl.denumire = QStringLiteral("SC Demo SRL");
        json::object reply;
        switch (op) {
        case 0:
            reply = await(c.updateContract(k));
            break;
        case 1:
            reply = await(c.deleteContract(12));
            break;
        case 2: {
            json::array content{json::object{{"titlu", "A"}, {"continut", "b"}, {"modul_id", 1}},
                                json::object{{"_semnatari", true}}};
            reply = await(c.saveContractContent(5, content));
            break;
        }
        case 3:
            reply = await(c.addModul(modul(7)));
            break;
        case 4:
            reply = await(c.updateModul(modul(7)));
            break;
        case 5:
            reply = await(c.deleteModul(7));
            break;
        case 6:
            reply = await(c.addServiciu(s));
            break;
        case 7:
            reply = await(c.updateServiciu(s));
            break;
        case 8:
            reply = await(a.addModul(modul(7)));
            break;
        case 9:
            reply = await(a.updateModul(modul(7)));
            break;
        case 10:
            reply = await(a.deleteModul(7));
            break;
        case 11:
            reply = await(pv.addModul(modul(7)));
            break;
        case 12:
            reply = await(pv.updateModul(modul(7)));
            break;
        case 13:
            reply = await(pv.deleteModul(7));
            break;
        case 14:
            reply = await(pv.addProcesVerbal(p));
            break;
        case 15:
            reply = await(pv.deleteProcesVerbal(4));
            break;
        case 16:
            du.status = QStringLiteral("final");
            reply = await(d.update(du));
            break;
        case 17:
            du.status = QStringLiteral("draft");
            du.tip = QStringLiteral("cerere");
            du.titlu = QStringLiteral("T");
            du.numarDocument = QStringLiteral("3");
            du.dataDocument = QStringLiteral("2026-03-01");
            du.observatii = QStringLiteral("o");
            du.fisierNume = QStringLiteral("a.pdf"); // no bytes: no file goes out
            reply = await(d.update(du));
            break;
        case 18:
            du.status = QStringLiteral("draft");
            du.titlu = QStringLiteral("T");
            du.fisierNume = QStringLiteral("a.pdf");
            du.fisierBytes = QByteArray("abc");
            reply = await(d.update(du));
            break;
        case 19:
            reply = await(d.deleteDocument(6));
            break;
        case 20:
            reply = await(t.upload(up));
            break;
        case 21:
            up.sursaOficiala = QStringLiteral("OMEC");
            up.tags = QStringLiteral("a,b");
            reply = await(t.upload(up));
            break;
        case 22:
            reply = await(t.update(tu));
            break;
        case 23:
            // Sets the field to an empty value, which is not the same as leaving it unset as the
            // row before does.
            tu.tags = QString();
            tu.bytes = QByteArray("PK");
            reply = await(t.update(tu));
            break;
        case 24:
            tu.sursaOficiala = QStringLiteral("S");
            tu.tags = QStringLiteral("t");
            tu.bytes = QByteArray("PK");
            tu.fisierNume = QStringLiteral("n.docx");
            reply = await(t.update(tu));
            break;
        case 25:
            reply = await(t.deleteTemplate(9));
            break;
        case 26:
            reply = await(t.clone(9));
            break;
        case 27:
            reply = await(c.addClient(cl));
            break;
        case 28:
            reply = await(c.updateClient(cl));
            break;
        // Both rows send the same record through a different call, so the difference between their
        // bodies is the id alone.
        case 29:
        case 30: {
            Adresa ad;
            ad.id = 13;
            ad.clientId = 4;
            ad.numarAdresa = QStringLiteral("13");
            ad.subiect = QStringLiteral("S");
            ad.dataAdresa = QStringLiteral("2026-03-02");
            ad.aplicaSemnatura = true;
            reply = await(op == 29 ? a.addAdresa(ad) : a.updateAdresa(ad));
            break;
        }
        case 31:
            reply = await(a.deleteAdresa(13));
            break;
        case 32:
            // The pair is module id 2 and order 1, written as {"modul_id":2,"ordine":1}. The
            // address id 13 goes beside the list as adresa_id.
            reply = await(a.setAdresaModule(13, {ModulAtasat{2, 1}}));
            break;
        case 33:
            reply = await(pv.savePvContent(4, json::array{json::object{{"titlu", "A"}}}));
            break;
        }
        // Looked up by action, so a call that sent a different action, or nothing, stops the row
        // here before the pointer is used.
        const fake::Request *r = server.last(action);
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->path, kApi + script);
        // The list must hold exactly one entry: ids belong in the body of a POST, and any
        // additional query parameter fails the row.
        QCOMPARE(queryOf(*r), QStringList{"action=" + action});
        // The token is the one from the login reply, not the "main-1" that was handed to
        // ensureLoggedIn().
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer ctok-1"));
        // These four rows send whole records, of which only the telling keys are checked; the
        // remaining rows compare the full text.
        if (op == 0 || op == 28) {
            // The record as it writes itself, with the stored record's id.
            QVERIFY(r->bodyKeys().contains(QStringLiteral("id")));
            QCOMPARE(r->bodyText("id"), op == 0 ? QStringLiteral("12") : QStringLiteral("8"));
        } else if (op == 14) {
            // An add never carries an id.
            QVERIFY(!r->bodyKeys().contains(QStringLiteral("id")));
            QCOMPARE(r->bodyText("client_id"), QStringLiteral("4"));
        } else if (op == 27) {
            QVERIFY(!r->bodyKeys().contains(QStringLiteral("id")));
            QCOMPARE(r->bodyText("denumire"), QStringLiteral("SC Demo SRL"));
        } else {
            // A comparison of text, not of parsed JSON: key order, number format and the choice
            // between null and omission all count. Decoding as UTF-8 keeps "oră" comparable.
            QCOMPARE(QString::fromUtf8(r->body), body);
        }
        // A refusal comes back as the reply map, unchanged.
        QCOMPARE(jr::text(reply.if_contains("extra")), QStringLiteral("x"));
        QCOMPARE(jr::text(reply.if_contains("message")), QStringLiteral("refuzat"));
    }

    // The GETs: script and query in order.
    void getsOnTheWire()
    {
        openSession();
        // One empty list answers all the calls below. Their results are ignored, since only the
        // requests are examined here.
        server.on(QString(), QString(), fake::Reply::ok(json::array()));
        await(ContracteService(*admin).getServicii());
        QCOMPARE(server.last()->path, kApi + QStringLiteral("servicii.php"));
        QCOMPARE(queryOf(*server.last()), QStringList{"action=list"});
        QCOMPARE(server.last()->header("Authorization"), QByteArray("Bearer ctok-1"));
        await(ProceseVerbaleService(*admin).getProceseVerbale());
        QCOMPARE(server.last()->path, kApi + QStringLiteral("procese_verbale.php"));
        QCOMPARE(queryOf(*server.last()), QStringList{"action=list"});
        await(ContracteService(*admin).getContractContent(5));
        QCOMPARE(server.last()->path, kApi + QStringLiteral("contracte.php"));
        // The action comes first and the id second. The extra parentheses keep the preprocessor
        // from splitting the braced list at its comma into separate macro arguments.
        QCOMPARE(queryOf(*server.last()), (QStringList{"action=get_content", "contract_id=5"}));
        await(AdreseService(*admin).getAdresaContent(8));
        QCOMPARE(server.last()->path, kApi + QStringLiteral("adrese.php"));
        QCOMPARE(queryOf(*server.last()), (QStringList{"action=get_content", "adresa_id=8"}));
        await(ProceseVerbaleService(*admin).getPvContent(3));
        QCOMPARE(server.last()->path, kApi + QStringLiteral("procese_verbale.php"));
        QCOMPARE(queryOf(*server.last()), (QStringList{"action=get_content", "pv_id=3"}));
        await(TemplatesService(*admin).list());
        QCOMPARE(server.last()->path, kApi + QStringLiteral("templates_global.php"));
        QCOMPARE(queryOf(*server.last()), QStringList{"action=list"});
        // A null search text must behave like no argument: no empty q parameter is added.
        await(TemplatesService(*admin).list(QString()));
        QCOMPARE(queryOf(*server.last()), QStringList{"action=list"});
        // The request is compared in its decoded form, so the space shows as a space.
        await(TemplatesService(*admin).list(QStringLiteral("cerere de")));
        QCOMPARE(queryOf(*server.last()), (QStringList{"action=list", "q=cerere de"}));
    }

    // How a list reply is read: only the JSON true succeeds; data's shape.
    void envelope_data()
    {
        // Each body is read twice, strictly as Serviciu and leniently as TemplateGlobal; count and
        // refused belong to the first reading, lenientCount to the second.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -1: the reading fails
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("lenientCount"); // TemplatesService.list's reading
        // The second id is a text. It is accepted like a number, so both items are counted.
        QTest::newRow("true, list") << QByteArray(R"({"success":true,"data":[{"id":1},{"id":"2"}]})") << 2 << false << 2;
        // The number 1 is not the JSON true, so the reply is a refusal: its one item is dropped
        // and the count is 0, with no exception.
        QTest::newRow("1") << QByteArray(R"({"success":1,"data":[{"id":1}]})") << 0 << true << 0;
        QTest::newRow("text true") << QByteArray(R"({"success":"true","data":[{"id":1}]})") << 0 << true << 0;
        // A success whose data is not a list splits the two readings: the strict one throws, the
        // lenient one gives an empty list.
        QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})") << -1 << false << 0;
        QTest::newRow("data a map") << QByteArray(R"({"success":true,"data":{"id":1}})") << -1 << false << 0;
        // Leniency covers only the shape of data itself. Once data is a list, one bad item fails
        // both readings, and the good item before it is not returned.
        QTest::newRow("item not a map") << QByteArray(R"({"success":true,"data":[{"id":1},3]})") << -1 << false << -1;
        QTest::newRow("item unreadable") << QByteArray(R"({"success":true,"data":[{"id":1,"denumire":true}]})") << -1
                                         << false << -1;
        QTest::newRow("refusal") << QByteArray(R"({"success":false,"message":"Nu aveți acces","data":[{"id":1}]})") << 0
                                 << true << 0;
    }
    // Calls listingOf() directly on the parsed reply, without login or server. A row passes either
    // by giving the expected count or by throwing ReplyShapeError where -1 is expected.
    void envelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(bool, refused);
        QFETCH(int, lenientCount);
        const json::object reply = json::parse(body.toStdString()).as_object();
        try {
            const Listing<Serviciu> l = listingOf<Serviciu>(reply);
            // Reached only when nothing was thrown, so a row expecting -1 must fail here. The
            // catch below covers the opposite case, a throw where a count was expected.
            QVERIFY2(count >= 0, "the reading should have failed");
            QCOMPARE(l.items.size(), count);
            QCOMPARE(l.refused, refused);
        } catch (const ReplyShapeError &) {
            QCOMPARE(count, -1);
        }
        try {
            // The second argument turns on the lenient reading.
            const Listing<TemplateGlobal> l = listingOf<TemplateGlobal>(reply, true);
            QVERIFY2(lenientCount >= 0, "the reading should have failed");
            QCOMPARE(l.items.size(), lenientCount);
        } catch (const ReplyShapeError &) {
            QCOMPARE(lenientCount, -1);
        }
        if (QByteArray(QTest::currentDataTag()) == "refusal") {
            const Listing<Serviciu> l = listingOf<Serviciu>(reply);
            QCOMPARE(l.message, QStringLiteral("Nu aveți acces"));
        }
    }

    // Through the client too: a refused list on the wire gives the message.
    void refusedListOnTheWire()
    {
        // Repeats three of the reading rules through the services, to show which reading each list
        // call uses.
        openSession();
        server.on(kApi + QStringLiteral("servicii.php"), QStringLiteral("list"),
                  fake::Reply::json(R"({"success":1,"data":[{"id":1}]})"));
        QVERIFY(await(ContracteService(*admin).getServicii()).items.isEmpty());
        server.on(kApi + QStringLiteral("templates_global.php"), QStringLiteral("list"),
                  fake::Reply::json(R"({"success":true,"data":{"x":1}})"));
        // Data is a map here, and the template list still comes back empty and not refused, which
        // is the lenient reading at work.
        const Listing<TemplateGlobal> t = await(TemplatesService(*admin).list());
        QVERIFY(t.items.isEmpty());
        QVERIFY(!t.refused);
        // The second record has no client_id. The call must fail as a whole instead of returning
        // the first record alone.
        server.on(kApi + QStringLiteral("procese_verbale.php"), QStringLiteral("list"),
                  fake::Reply::json(R"({"success":true,"data":[{"id":1,"client_id":2},{"id":2}]})"));
        QVERIFY(!failureOf(ProceseVerbaleService(*admin).getProceseVerbale()).isEmpty());
    }

    // Content has three outcomes to keep apart: a list, which may be empty, no content at all, and
    // a failed reading.
    void content_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -2: none, -1: fails
        QTest::newRow("list") << QByteArray(R"({"success":true,"data":[{"titlu":"a"},{"_semnatari":true}]})") << 2;
        QTest::newRow("empty list") << QByteArray(R"({"success":true,"data":[]})") << 0;
        // Null or missing data means no content, unlike the empty list above, which is content
        // with zero entries.
        QTest::newRow("null") << QByteArray(R"({"success":true,"data":null})") << -2;
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << -2;
        QTest::newRow("1") << QByteArray(R"({"success":1,"data":[{"titlu":"a"}]})") << -2;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"data":[{"titlu":"a"}]})") << -2;
        // Data that is present but is not a list of maps is an error, not missing content.
        QTest::newRow("a map") << QByteArray(R"({"success":true,"data":{"titlu":"a"}})") << -1;
        QTest::newRow("item a text") << QByteArray(R"({"success":true,"data":["a"]})") << -1;
    }
    void content()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        openSession();
        server.on(kApi + QStringLiteral("contracte.php"), QStringLiteral("get_content"), fake::Reply::json(body.constData()));
        // A failing read ends in an exception, so it is taken through failureOf() and the row
        // stops there; the await below expects a result.
        if (count == -1) {
            QVERIFY(!failureOf(ContracteService(*admin).getContractContent(1)).isEmpty());
            return;
        }
        const std::optional<json::array> c = await(ContracteService(*admin).getContractContent(1));
        // Rows with -2 expect an empty optional; 0 and above expect a value, so an empty list
        // still has to count as one.
        QCOMPARE(c.has_value(), count >= 0);
        if (c)
            QCOMPARE(int(c->size()), count);
    }

    void downloads_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("documente_mele") << QStringLiteral("documente_mele.php");
        QTest::newRow("templates_global") << QStringLiteral("templates_global.php");
    }
    // Order matters: the case without a token runs first, on the fresh service from init(), and
    // only then does openSession() log in. Each later step scripts a new reply for the same script
    // and action.
    void downloads()
    {
        QFETCH(QString, script);
        const bool mele = script.startsWith(QLatin1String("documente"));
        // Gives both services one call shape, so the same checks run for either script. It reads
        // admin at each call and so sees the login made in between.
        auto get = [&](qint64 id) {
            return mele ? await(DocumenteService(*admin).download(id)) : await(TemplatesService(*admin).download(id));
        };
        // No token: none, and nothing asked.
        QVERIFY(!get(4));
        // No request may be sent at all, not even a login attempt. The count is reliable because
        // init() has cleared the record.
        QCOMPARE(server.requests().size(), 0);
        openSession();
        server.on(kApi + script, QStringLiteral("download"), fake::Reply::bytes("PK\x03\x04"));
        QCOMPARE(get(4).value(), QByteArray("PK\x03\x04"));
        const fake::Request *r = server.last(QStringLiteral("download"));
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("GET"));
        QCOMPARE(r->path, kApi + script);
        // A download carries the token as the last query parameter, where the other calls use the
        // Authorization header; the next check makes sure it is not sent both ways.
        QCOMPARE(queryOf(*r), (QStringList{"action=download", "id=4", "token=ctok-1"}));
        QVERIFY(!r->hasHeader("Authorization"));
        server.on(kApi + script, QStringLiteral("download"), fake::Reply::bytes(QByteArray()));
        const std::optional<QByteArray> empty = get(4);
        // An empty file is still a result: the optional holds a value of zero bytes, which callers
        // can tell from a failed download.
        QVERIFY(empty);
        QVERIFY(empty->isEmpty());
        // An HTTP error gives no value, and the error page's text must not be returned as file
        // content. It is not raised as an exception either.
        server.on(kApi + script, QStringLiteral("download"), fake::Reply::text("nu", 404, "text/plain"));
        QVERIFY(!get(4));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed while network calls still have
// an event loop. The .moc include after it is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestContracteOperations)
#include "test_contracte_operations.moc"
