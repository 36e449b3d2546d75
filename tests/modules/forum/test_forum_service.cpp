// The forum service over real HTTP: identity headers with "X-Tip", reads and
// their records, writes and their refusals, the multipart upload, and the
// credentials of attachment requests.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"
#include "core/session/auth_notifier.h"
#include "core/session/session_service.h"
#include "fake_server.h"
#include "modules/forum/forum_api_service.h"
#include "platform/credential_store.h"
#include "test_env.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kPath = ForumApiService::endpointPath;

UserSession sessionOf(UserType type)
{
    UserSession s;
    s.cod = QStringLiteral("bc");
    s.utilizator = type == UserType::elev ? QStringLiteral("5090915040039") : QStringLiteral("1800101040017");
    s.token = QStringLiteral("tok-f");
    s.userType = type;
    return s;
}

fake::Reply login(const char *cnp, const char *token)
{
    const char *user = R"({"success":true,"data":{"user":{"cnp":"%1","id_unitate":101,"judet_id":4},"token":"%2"}})";
    return fake::Reply::json(QString::fromLatin1(user).arg(cnp, token).toUtf8().constData());
}
} // namespace

Q_DECLARE_METATYPE(std::optional<UserSession>)

class TestForumService : public QObject {
    Q_OBJECT
    fake::Server server;
    fake::Server elsewhere;
    std::unique_ptr<ApiService> api;
    QTemporaryDir dir;

    ForumApiService service(std::optional<UserSession> s = sessionOf(UserType::cadre))
    {
        return ForumApiService(*api, s);
    }

    QString writeFile(const QString &name, const QByteArray &content)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
        QVERIFY(elsewhere.start());
        QVERIFY(dir.isValid());
        api = std::make_unique<ApiService>(server.baseUrl());
    }

    void init()
    {
        server.clearRequests();
        server.clearScript();
        elsewhere.clearRequests();
        elsewhere.clearScript();
    }

    void identity_data()
    {
        QTest::addColumn<std::optional<UserSession>>("session");
        QTest::addColumn<QByteArray>("tip");
        QTest::addColumn<QByteArray>("cnp");
        QTest::addColumn<bool>("auth");
        QTest::newRow("student") << std::optional<UserSession>(sessionOf(UserType::elev)) << QByteArray("elev")
                                 << QByteArray("5090915040039") << true;
        QTest::newRow("teacher") << std::optional<UserSession>(sessionOf(UserType::cadre)) << QByteArray("cadru")
                                 << QByteArray("1800101040017") << true;
        QTest::newRow("no session") << std::optional<UserSession>() << QByteArray("cadru") << QByteArray() << false;
    }

    void identity()
    {
        QFETCH(std::optional<UserSession>, session);
        QFETCH(QByteArray, tip);
        QFETCH(QByteArray, cnp);
        QFETCH(bool, auth);
        server.on(kPath, QStringLiteral("categorii"), fake::Reply::json(R"({"categorii":[{"id_categorie":"3","denumire":"Teme"}]})"));
        const ForumApiService s = service(session);
        QStringList names;
        for (const auto &h : s.authHeaders())
            names << QString::fromLatin1(h.first);
        QStringList expected{"X-Cnp", "X-Judet", "X-Tip"};
        if (auth)
            expected << "Authorization";
        QCOMPARE(names, expected);
        const QList<ForumCategorie> c = await(s.getCategorii());
        QCOMPARE(c.size(), 1);
        QCOMPARE(c[0].id, 3);
        const fake::Request *r = server.last(QStringLiteral("categorii"));
        QCOMPARE(r->method, QByteArray("GET"));
        QCOMPARE(r->queryKeys(), QStringList({"action"}));
        QCOMPARE(r->header("X-Tip"), tip);
        QCOMPARE(r->header("X-Cnp"), cnp);
        QCOMPARE(r->header("X-Judet"), QByteArray("bc"));
        QCOMPARE(r->header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r->hasHeader("Authorization"), auth);
        if (auth)
            QCOMPARE(r->header("Authorization"), QByteArray("Bearer tok-f"));
    }

    void topicsQuery_data()
    {
        QTest::addColumn<std::optional<qint64>>("categorie");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none") << std::optional<qint64>() << QStringList{"action"};
        QTest::newRow("zero") << std::optional<qint64>(0) << QStringList{"action"};
        QTest::newRow("given") << std::optional<qint64>(4) << QStringList{"action", "id_categorie"};
    }

    void topicsQuery()
    {
        QFETCH(std::optional<qint64>, categorie);
        QFETCH(QStringList, keys);
        server.on(kPath, QStringLiteral("teme_lista"), fake::Reply::json(R"({"success":false})"));
        QVERIFY(await(service().getTeme(categorie)).isEmpty());
        QCOMPARE(server.last(QStringLiteral("teme_lista"))->queryKeys(), keys);
    }

    void topicRecords()
    {
        server.on(kPath, QStringLiteral("tema_detaliu"), fake::Reply::json(R"({
            "tema":{"id_tema":"9","anull":2024,"id_clasa":5,"categorie":"Teme","profesor":"Ionescu Maria","titlu":"Proiect",
                    "fixat":"1","blocat":true,"nr_raspunsuri":2},
            "raspunsuri":[{"id_raspuns":1,"autor_nume":"Elev A","continut":"Gata"},
                          {"id_raspuns":2,"autor_tip":"cadru","autor_cnp":1800101040017}],
            "fisiere_tema":[{"id_fisier":3,"nume_fisier":"a.pdf","mime_type":"application/pdf","dimensiune":"1536"}],
            "poate_edita_tema":1})"));
        const ForumTemaDetaliu d = await(service().getTemaDetaliu(9));
        QCOMPARE(server.last(QStringLiteral("tema_detaliu"))->queryValue(QStringLiteral("id")), QStringLiteral("9"));
        QCOMPARE(d.tema.id, 9);
        QCOMPARE(d.tema.categorie, std::optional<QString>(QStringLiteral("Teme")));
        QCOMPARE(d.tema.autorNume, QStringLiteral("Ionescu Maria"));
        QCOMPARE(d.tema.fixat, false); // the text "1" does not pin
        QCOMPARE(d.tema.blocat, true);
        QCOMPARE(d.raspunsuri.size(), 2);
        QCOMPARE(d.raspunsuri[0].autorTip, QStringLiteral("elev"));
        QCOMPARE(d.raspunsuri[1].autorTip, QStringLiteral("cadru"));
        QCOMPARE(d.raspunsuri[1].autorCnp, QStringLiteral("1800101040017"));
        QCOMPARE(d.fisiereTema.size(), 1);
        QCOMPARE(d.fisiereTema[0].numeOriginal, QStringLiteral("a.pdf"));
        QVERIFY(d.fisiereTema[0].estePdf());
        QCOMPARE(d.fisiereTema[0].dimensiuneText(), QStringLiteral("1.5 KB"));
        QVERIFY(d.fisiereRaspunsuri.isEmpty());
        QCOMPARE(d.poateEditaTema, false); // only the boolean true

        // A strict text holding a number makes the reply unreadable; so does a missing topic.
        server.on(kPath, QStringLiteral("tema_detaliu"), fake::Reply::json(R"({"tema":{"titlu":12}})"));
        QVERIFY(!failureOf(service().getTemaDetaliu(9)).isEmpty());
        server.on(kPath, QStringLiteral("tema_detaliu"), fake::Reply::json(R"({"raspunsuri":[]})"));
        QVERIFY(!failureOf(service().getTemaDetaliu(9)).isEmpty());
    }

    void fileSizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("512") << qint64(512) << "512 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("2.5 MB") << qint64(2621440) << "2.5 MB";
    }

    void fileSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        ForumFisier f;
        f.dimensiune = bytes;
        QCOMPARE(f.dimensiuneText(), text);
    }

    void writes()
    {
        server.on(kPath, QStringLiteral("tema_creare"), fake::Reply::json(R"({"success":true,"id_tema":44,"nr_participanti":"23"})"));
        const ForumTemaCreata c = await(service().creareTema(2024, QStringLiteral("Text"), 2, 5, 12, QStringLiteral("Titlu")));
        QCOMPARE(c.mesaj, QStringLiteral("Tema creata"));
        QCOMPARE(c.idTema.as_int64(), 44);
        QCOMPARE(c.nrParticipanti.as_string(), "23");
        const fake::Request *r = server.last(QStringLiteral("tema_creare"));
        QCOMPARE(r->method, QByteArray("POST"));
        QCOMPARE(r->path, kPath);
        QCOMPARE(r->queryKeys(), QStringList({"action"}));
        QCOMPARE(r->body, QByteArray(R"({"id_unit_sc":12,"anull":2024,"id_clasa":5,"id_categorie":2,"titlu":"Titlu","continut":"Text"})"));

        server.on(kPath, QStringLiteral("raspuns_postare"),
                  fake::Reply::json(R"({"success":true,"id_raspuns":"7","mesaj":"Salvat"})"));
        const ForumRaspunsPostat p = await(service().postareRaspuns(QStringLiteral("Bun"), 44));
        QCOMPARE(p.mesaj, QStringLiteral("Salvat"));
        QCOMPARE(p.idRaspuns.as_string(), "7");
        QCOMPARE(server.last(QStringLiteral("raspuns_postare"))->bodyKeys(), QStringList({"id_tema", "continut"}));

        server.on(kPath, QString(), fake::Reply::json(R"({"success":true})"));
        await(service().temaControl(44, QStringLiteral("lock")));
        QCOMPARE(server.last(QStringLiteral("tema_control"))->bodyKeys(), QStringList({"id_tema", "actiune"}));
        await(service().participantControl(44, QStringLiteral("509"), QStringLiteral("dezactiveaza")));
        QCOMPARE(server.last(QStringLiteral("participant_control"))->bodyKeys(), QStringList({"id_tema", "cnp_elev", "actiune"}));
        await(service().adaugaParticipant(44, QStringLiteral("509"), QStringLiteral("Elev")));
        QCOMPARE(server.last(QStringLiteral("participant_adauga"))->bodyKeys(), QStringList({"id_tema", "cnp_elev", "nume_elev"}));
        await(service().editareRaspuns(7, QStringLiteral("x")));
        QCOMPARE(server.last(QStringLiteral("raspuns_editare"))->bodyKeys(), QStringList({"id_raspuns", "continut"}));
        await(service().editareTema(44, QStringLiteral("t"), QStringLiteral("c")));
        QCOMPARE(server.last(QStringLiteral("tema_editare"))->bodyKeys(), QStringList({"id_tema", "titlu", "continut"}));
        await(service().stergeFisier(3));
        QCOMPARE(server.last(QStringLiteral("fisier_sterge"))->bodyKeys(), QStringList({"id_fisier"}));
    }

    void refusedWrites_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("false with message") << QByteArray(R"({"success":false,"message":"Tema este blocată"})") << "Tema este blocată";
        QTest::newRow("zero with message") << QByteArray(R"({"success":0,"message":"Nu aveți drept"})") << "Nu aveți drept";
        QTest::newRow("false bare") << QByteArray(R"({"success":false})") << "Eroare server";
    }

    void refusedWrites()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        // A locked topic must not be reported as "Raspuns postat".
        server.on(kPath, QString(), fake::Reply::json(reply.constData()));
        QCOMPARE(failureOf(service().postareRaspuns(QStringLiteral("x"), 1)), message);
        QCOMPARE(failureOf(service().creareTema(1, "c", 1, 1, 1, "t")), message);
        QCOMPARE(failureOf(service().temaControl(1, QStringLiteral("pin"))), message);
        QCOMPARE(failureOf(service().stergeFisier(1)), message);
    }

    void readsIgnoreSuccessButNeedObjects()
    {
        server.on(kPath, QStringLiteral("participanti_lista"),
                  fake::Reply::json(R"({"success":false,"participanti":[{"elev_cnp":509,"elev_nume":"A","activ":1},{"activ":"1"}]})"));
        const QList<ForumParticipant> p = await(service().getParticipanti(4));
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0].elevCnp, QStringLiteral("509"));
        QVERIFY(p[0].activ);
        QVERIFY(!p[1].activ);
        QCOMPARE(server.last(QStringLiteral("participanti_lista"))->queryKeys(), QStringList({"action", "id_tema"}));
        server.on(kPath, QStringLiteral("elevi_clasa"), fake::Reply::text("<html>eroare</html>"));
        QVERIFY(!failureOf(service().getEleviClasa(5, 2024)).isEmpty());
        QCOMPARE(server.last(QStringLiteral("elevi_clasa"))->queryKeys(), QStringList({"action", "id_clasa", "anull"}));
        server.on(kPath, QStringLiteral("teme_lista"), fake::Reply::json(R"({"teme":{"a":1}})"));
        QVERIFY(!failureOf(service().getTeme()).isEmpty());
    }

    void uploadPart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<std::optional<qint64>>("raspuns");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("capital JPG") << "Poza.JPG" << std::optional<qint64>() << QByteArray("image/jpeg")
                                     << QStringList{"id_tema", "file"};
        QTest::newRow("pdf of a reply") << "tema.pdf" << std::optional<qint64>(7) << QByteArray("application/pdf")
                                        << QStringList{"id_tema", "id_raspuns", "file"};
        QTest::newRow("png") << "a.png" << std::optional<qint64>() << QByteArray("image/png") << QStringList{"id_tema", "file"};
        QTest::newRow("txt") << "note.txt" << std::optional<qint64>() << QByteArray("application/octet-stream")
                             << QStringList{"id_tema", "file"};
        QTest::newRow("no extension") << "README" << std::optional<qint64>() << QByteArray("application/octet-stream")
                                      << QStringList{"id_tema", "file"};
    }

    void uploadPart()
    {
        QFETCH(QString, file);
        QFETCH(std::optional<qint64>, raspuns);
        QFETCH(QByteArray, type);
        QFETCH(QStringList, fields);
        const QByteArray content("\x89PNG\r\n\x00\x01 date", 14);
        const QString path = writeFile(file, content);
        server.on(kPath, QStringLiteral("fisier_upload"), fake::Reply::json(R"({"success":true,"id_fisier":5})"));
        const json::object reply = await(service(sessionOf(UserType::elev)).uploadFisier(44, path, raspuns));
        QCOMPARE(jr::toInt(reply, "id_fisier"), 5);
        const fake::Request *r = server.last(QStringLiteral("fisier_upload"));
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("POST"));
        QVERIFY(r->header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(r->header("X-Tip"), QByteArray("elev"));
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer tok-f"));
        QStringList names;
        for (const fake::Part &p : r->parts)
            names << QString::fromLatin1(p.name);
        QCOMPARE(names, fields);
        QCOMPARE(r->parts[0].data, QByteArray("44"));
        if (raspuns)
            QCOMPARE(r->parts[1].data, QByteArray("7"));
        const fake::Part &part = r->parts.last();
        QCOMPARE(part.fileName, file.toUtf8());
        QCOMPARE(part.contentType, type);
        QCOMPARE(part.data, content);
    }

    void uploadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray js = "application/json";
        QTest::newRow("not an object") << 200 << QByteArray("text/html") << QByteArray("<b>x</b>")
                                       << "Răspuns neașteptat de la server la upload";
        QTest::newRow("refused bare") << 200 << js << QByteArray(R"({"success":false})") << "Eroare la upload";
        QTest::newRow("error wins") << 200 << js << QByteArray(R"({"success":false,"error":"Prea mare","message":"m"})") << "Prea mare";
        QTest::newRow("success 1") << 200 << js << QByteArray(R"({"success":1,"message":"Tip interzis"})") << "Tip interzis";
        QTest::newRow("413 object") << 413 << js << QByteArray("{}") << "Eroare la upload (413)";
        QTest::newRow("500 message") << 500 << js << QByteArray(R"({"message":"Disc plin"})") << "Disc plin";
        QTest::newRow("500 html") << 500 << QByteArray("text/html") << QByteArray("<html/>") << "Serverul a răspuns cu eroarea HTTP 500.";
    }

    void uploadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const QString path = writeFile(QStringLiteral("f.pdf"), "%PDF-1.4");
        server.on(kPath, QStringLiteral("fisier_upload"), fake::Reply::text(body, status, type));
        QCOMPARE(failureOf(service().uploadFisier(1, path)), message);
    }

    void followsTheSession()
    {
        // The module's holder: rebuilt at sign-in and sign-out, the account
        // kind saying which "X-Tip" the forum is asked with.
        server.on(ApiService::cadrePath, QStringLiteral("login"), login("1800101040017", "tok-c"));
        server.on(ApiService::elevPath, QStringLiteral("login"), login("5090915040039", "tok-e"));
        server.on(kPath, QStringLiteral("categorii"), fake::Reply::json(R"({"categorii":[]})"));
        ApiService local(server.baseUrl());
        MemoryCredentialStore store;
        AuthNotifier auth(local, store);
        SessionService<ForumApiService> services(local, auth);
        QSignalSpy changed(&services, &SessionServiceSignals::changed);
        QCOMPARE(services.current()->tip(), QStringLiteral("cadru"));

        QVERIFY(await(auth.loginDirect(QStringLiteral("1800101040017"), QStringLiteral("demo1234"),
                                       QStringLiteral("cj"), UserType::cadre, Velatro3Mod::secretar)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(services.current()->tip(), QStringLiteral("cadru"));
        QCOMPARE(services.current()->judet(), QStringLiteral("cj"));

        await(auth.logout());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(services.current()->judet(), QStringLiteral("bc"));
        QVERIFY(!services.current()->token());

        QVERIFY(await(auth.loginDirect(QStringLiteral("5090915040039"), QStringLiteral("demo1234"),
                                       QStringLiteral("bc"), UserType::elev, Velatro3Mod::secretar)));
        QCOMPARE(services.current()->tip(), QStringLiteral("elev"));
        await(services.current()->getCategorii());
        const fake::Request *r = server.last(QStringLiteral("categorii"));
        QCOMPARE(r->header("X-Tip"), QByteArray("elev"));
        QCOMPARE(r->header("X-Cnp"), QByteArray("5090915040039"));
        QCOMPARE(r->header("Authorization"), QByteArray("Bearer tok-e"));
    }

    void attachmentCredentialsStayOnPlatform()
    {
        server.on(QStringLiteral("/cataloage/forum_files/a.png"), QString(), fake::Reply::bytes("PNGDATA", "image/png"));
        elsewhere.on(QStringLiteral("/img/b.png"), QString(), fake::Reply::bytes("OTHER", "image/png"));
        const ForumApiService s = service();

        QCOMPARE(await(s.descarca(server.baseUrl().toString() + QStringLiteral("/cataloage/forum_files/a.png"))),
                 QByteArray("PNGDATA"));
        const fake::Request *own = server.last();
        QCOMPARE(own->header("Authorization"), QByteArray("Bearer tok-f"));
        QCOMPARE(own->header("X-Cnp"), QByteArray("1800101040017"));

        server.clearRequests();
        QCOMPARE(await(s.descarca(QStringLiteral("/cataloage/forum_files/a.png"))), QByteArray("PNGDATA"));
        QCOMPARE(server.last()->header("Authorization"), QByteArray("Bearer tok-f"));

        // Another origin (here another port) over plain http is not fetched
        // at all; an https one would get no token and no CNP.
        QCOMPARE(failureOf(s.descarca(elsewhere.baseUrl().toString() + QStringLiteral("/img/b.png"))),
                 QStringLiteral("Adresa primită de la server nu este permisă."));
        QVERIFY(!elsewhere.last());
        QVERIFY(s.headersFor(QUrl(QStringLiteral("https://evil.example.com/x.png"))).isEmpty());
        QCOMPARE(s.headersFor(QUrl(server.baseUrl().toString() + QStringLiteral("/x"))), s.authHeaders());
    }
};

QTEST_GUILESS_MAIN(TestForumService)
#include "test_forum_service.moc"
