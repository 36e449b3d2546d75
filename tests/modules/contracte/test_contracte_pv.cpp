// The minutes' rules on their own and over real HTTP: carrying minutes
// over onto the next reference month (period, proposed date, number, note,
// the add body and the module copy), the contract suggestions of a client,
// the year field, the placeholders, the details rows, the form's saved
// maps and the status a saved text leaves.
#include "core/clock.h"
#include "fake_server.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_duplicare.h"
#include "modules/contracte/procese_verbale.h"
#include "docx_reader.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTest>

using namespace Contracte;
using namespace Contracte::ProceseVerbale;
using Nivel = Duplicare::Rezultat::Nivel;

namespace {
const QString kApi = QStringLiteral("/contracte_admin/api/");
// One address serves every minutes operation used here; the action name tells them apart. A
// scripted reply is therefore registered under the pair of path and action, and several tests also
// look up the recorded request by its action.
const QString kPv = kApi + QStringLiteral("procese_verbale.php");

// The reply to the login made in init(). Its token "ctok-1" comes back in duplication(), which
// expects the header "Bearer ctok-1", so the two texts have to change together.
fake::Reply bridgeOk()
{
    json::object abonat{{"id", 2}, {"denumire", "Asociația"}, {"este_unitate_scolara", 0}};
    return fake::Reply::ok(json::object{{"token", "ctok-1"}, {"abonat", abonat}});
}

// Data tables have plain int columns, so a negative number stands for a missing value: -1 gives an
// empty OptInt, while 0 would be a real value.
OptInt optInt(int v) { return v < 0 ? OptInt() : OptInt(v); }

// The baseline record most tests start from and then alter. Its values are repeated as literals in
// the expected bodies and texts, so a change here spreads widely. Some are picked for contrast:
// December makes the next period cross into a new year, and "finalizat" with a signature shows
// that a copy really goes back to "draft" with 0.
ProcesVerbal sursa()
{
    ProcesVerbal p;
    p.id = 301;
    p.clientId = 21;
    p.categorieId = 3;
    p.contractId = 203;
    p.numarPv = QStringLiteral("PV 12");
    p.titlu = QStringLiteral("Recepție transport");
    p.dataPv = QStringLiteral("2024-12-15");
    p.perioadaReferintaLuna = 12;
    p.perioadaReferintaAn = 2024;
    p.valoareTotala = 1500.5;
    p.moneda = QStringLiteral("EUR");
    p.status = QStringLiteral("finalizat");
    p.observatii = QStringLiteral("Plata la 30 de zile");
    p.aplicaSemnatura = true;
    p.clientDenumire = QStringLiteral("SC Transport Elevi SRL");
    p.contractNumar = QStringLiteral("9");
    p.contractTitlu = QStringLiteral("Transport elevi — ianuarie");
    return p;
}

// Sets just the id and the name; the tests that need a tax code or a county add them to the result
// themselves.
Client client(qint64 id, const QString &name)
{
    Client c;
    c.id = id;
    c.denumire = name;
    return c;
}

Contract contract(qint64 id, qint64 clientId, const QString &numar, const QString &titlu)
{
    Contract c;
    c.id = id;
    c.clientId = clientId;
    c.numarContract = numar;
    c.titlu = titlu;
    return c;
}

} // namespace

// The server and the network manager live for the whole run, while the service is rebuilt before
// each test function and data row. Tests therefore share no login, scripted replies or recorded
// requests, as long as init() resets all of them.
class TestContractePv : public QObject {
    Q_OBJECT
    fake::Server server;
    // Declared before admin, which is built with a pointer to it. Members are destroyed in reverse
    // order, so the service goes away before the manager it points to.
    QNetworkAccessManager nam;
    std::unique_ptr<ContracteAdminService> admin;

    // Joins the action names of the recorded requests in the order they arrived. Comparing this
    // single text checks the order and the number of calls, and also that no unexpected call was
    // made.
    QString actions() const
    {
        QStringList out;
        for (const fake::Request &r : server.requests())
            out << r.action();
        return out.join(u' ');
    }

private Q_SLOTS:
    // Runs once, before the first init(), which needs the server's base URL to build the service.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }
    // Qt Test runs this before every test function and every data row. The login reply must be
    // scripted before ensureLoggedIn() is awaited, and if the token check fails the test function
    // itself is not run.
    void init()
    {
        // Replies registered by an earlier row must not answer in this one; some duplication rows
        // leave an action unscripted on purpose.
        server.clearScript();
        server.clearRequests();
        admin = std::make_unique<ContracteAdminService>(&nam, server.baseUrl());
        server.on(kApi + QStringLiteral("auth.php"), QStringLiteral("login_from_velatro3"), bridgeOk());
        await(admin->ensureLoggedIn(QStringLiteral("main-1"), QStringLiteral("bc")));
        QVERIFY(admin->token());
        // Drops the login request, so a test sees just the calls it causes itself.
        server.clearRequests();
        // Freezes the day at 5 March 2026. The fallback dates in carryOver_data() and the default
        // form date in formMaps() and formChecks() are written as literals that depend on it.
        Clock::setForTests({QDateTime(QDate(2026, 3, 5), QTime(10, 30)), std::nullopt});
    }
    // Runs after a failed test as well, so the frozen clock does not outlast the test that used
    // it.
    void cleanup() { Clock::setForTests({}); }

    // The period one month on and the date in it, with the month-end clamp;
    // -1 stands for a missing value.
    void carryOver_data()
    {
        QTest::addColumn<int>("luna");
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("numar");
        QTest::addColumn<int>("lunaNoua");
        QTest::addColumn<int>("anNou");
        QTest::addColumn<QDate>("propusa");
        QTest::addColumn<QString>("nota");
        const QString n1 = QStringLiteral("Perioadă referință: luna 1 / 2025 (auto-incrementat)");
        // The month wraps and takes the year with it: 12 / 2024 becomes 1 / 2025. The 15th exists
        // in January, so the day is kept.
        QTest::newRow("December") << 12 << 2024 << "2024-12-15"
                                  << "PV 12" << 1 << 2025 << QDate(2025, 1, 15) << n1;
        // April has 30 days, so day 31 is cut to 30 instead of spilling over into 1 May.
        QTest::newRow("31st into April") << 3 << 2025 << "2025-03-31"
                                         << "PV-009" << 4 << 2025 << QDate(2025, 4, 30)
                                         << "Perioadă referință: luna 4 / 2025 (auto-incrementat)";
        // Together with the next row this pins the leap year: the 31st becomes 29 February in 2024
        // and 28 February in 2025.
        QTest::newRow("31 January, leap")
            << 1 << 2024 << "2024-01-31"
            << "7" << 2 << 2024 << QDate(2024, 2, 29) << "Perioadă referință: luna 2 / 2024 (auto-incrementat)";
        QTest::newRow("31 January") << 1 << 2025 << "2025-01-31"
                                    << "7" << 2 << 2025 << QDate(2025, 2, 28)
                                    << "Perioadă referință: luna 2 / 2025 (auto-incrementat)";
        // The last day of a month is not treated as "end of month": 29 February leads to 29 March,
        // not to 31 March.
        QTest::newRow("29 February") << 2 << 2024 << "2024-02-29"
                                     << "7" << 3 << 2024 << QDate(2024, 3, 29)
                                     << "Perioadă referință: luna 3 / 2024 (auto-incrementat)";
        // The target month comes from the reference period and just the day from the date. Period
        // 11 / 2025 with a date of 2026-01-31 gives 12 / 2025 and day 31, thus 31 December 2025,
        // not a day in February 2026.
        QTest::newRow("date of another month")
            << 11 << 2025 << "2026-01-31"
            << "7" << 12 << 2025 << QDate(2025, 12, 31) << "Perioadă referință: luna 12 / 2025 (auto-incrementat)";
        // A period with one half missing cannot be advanced. It is passed on as it was, the
        // proposed date falls back to today (5 March 2026) and the note stays empty; the next row
        // shows the same with the month missing.
        QTest::newRow("no year") << 5 << -1 << "2025-05-20"
                                 << "fără cifre" << 5 << -1 << QDate(2026, 3, 5) << "";
        QTest::newRow("no month") << -1 << 2025 << "2025-05-20"
                                  << "" << -1 << 2025 << QDate(2026, 3, 5) << "";
        // The period is complete, so it still advances to 7 / 2025. The date cannot be read, so
        // the day is taken from today: the 5th, giving 5 July 2025.
        QTest::newRow("unreadable date") << 6 << 2025 << "31/06/2025"
                                         << "7" << 7 << 2025 << QDate(2025, 7, 5)
                                         << "Perioadă referință: luna 7 / 2025 (auto-incrementat)";
    }
    void carryOver()
    {
        QFETCH(int, luna);
        QFETCH(int, an);
        QFETCH(QString, data);
        QFETCH(QString, numar);
        QFETCH(int, lunaNoua);
        QFETCH(int, anNou);
        QFETCH(QDate, propusa);
        QFETCH(QString, nota);
        ProcesVerbal s = sursa();
        s.perioadaReferintaLuna = optInt(luna);
        s.perioadaReferintaAn = optInt(an);
        s.dataPv = data;
        s.numarPv = numar;
        // The current day is passed in as an argument, and the rows that fall back to it expect
        // the frozen one.
        const Propunere p = propune(s, Clock::today());
        QCOMPARE(p.perioada.luna, optInt(lunaNoua));
        QCOMPARE(p.perioada.an, optInt(anNou));
        QCOMPARE(p.data, propusa);
        QCOMPARE(p.nota, nota);
        // Checks just that the proposal uses the shared numbering rule; the numbers that rule
        // gives are spelled out in suggestedNumbers().
        QCOMPARE(p.numar, Duplicare::numarSugerat(numar));
    }
    // The digits at the end of the number go up by one and keep their width, so "PV-009" becomes
    // "PV-010" and not "PV-10". A number without digits gets the suffix "-copie" instead.
    void suggestedNumbers()
    {
        QCOMPARE(propune(sursa(), Clock::today()).numar, QStringLiteral("PV 13"));
        ProcesVerbal s = sursa();
        s.numarPv = QStringLiteral("PV-009");
        QCOMPARE(propune(s, Clock::today()).numar, QStringLiteral("PV-010"));
        s.numarPv = QStringLiteral("fără cifre");
        QCOMPARE(propune(s, Clock::today()).numar, QStringLiteral("fără cifre-copie"));
    }

    // The duplication over the wire: the add body (advanced period whatever
    // date was picked, a draft without signature), the module copy onto the
    // new id, and what the list is told.
    void duplication_data()
    {
        // An empty getReply or setReply means that no answer is scripted for that action, and an
        // empty setBody means that no module list is expected to be sent.
        QTest::addColumn<QString>("addReply");
        QTest::addColumn<QString>("getReply");
        QTest::addColumn<QString>("setReply");
        QTest::addColumn<bool>("withId");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("setBody");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("mesaj");
        // The two entries differ in shape on purpose. The first has "modul_id" and "ordine"; the
        // second has just "id", as text, and no order. The copy must send it as the number 1 with
        // order 0, which is a default and not its position, since it sits at index 1.
        const QString two = R"({"success":true,"data":[{"modul_id":2,"ordine":4,"titlu":"A"},{"id":"1","titlu":"B"}]})";
        const QString ok = R"({"success":true})";
        QTest::newRow("copied with modules")
            << R"({"success":true,"data":{"id":900}})" << two << ok << true << "login_from_velatro3 add get_module set_module"
            << R"({"pv_id":900,"module":[{"modul_id":2,"ordine":4},{"modul_id":1,"ordine":0}]})" << int(Nivel::succes)
            << "PV duplicat";
        // The new id may also stand outside "data" and be text: "901" has to reach set_module as
        // the number 901.
        QTest::newRow("top-level text id")
            << R"({"success":true,"id":"901"})" << two << ok << true << "login_from_velatro3 add get_module set_module"
            << R"({"pv_id":901,"module":[{"modul_id":2,"ordine":4},{"modul_id":1,"ordine":0}]})" << int(Nivel::succes)
            << "PV duplicat";
        // With no modules on the source there is nothing to write, so set_module is not called and
        // the copy still counts as a full success.
        QTest::newRow("no modules") << R"({"success":true,"data":{"id":902}})"
                                    << R"({"success":true,"data":null})"
                                    << "" << true << "login_from_velatro3 add get_module"
                                    << "" << int(Nivel::succes) << "PV duplicat";
        // A refused add ends the sequence before the modules are read. The server's own message is
        // shown; the next row, which has none, gets the general text "Eroare la duplicare".
        QTest::newRow("refused with message") << R"({"success":false,"message":"Număr existent"})"
                                              << ""
                                              << "" << true << "login_from_velatro3 add"
                                              << "" << int(Nivel::eroare) << "Număr existent";
        QTest::newRow("refused") << R"({"success":false})"
                                 << ""
                                 << "" << true << "login_from_velatro3 add"
                                 << "" << int(Nivel::eroare) << "Eroare la duplicare";
        // By now the minutes exist on the server, so the failed module write gives a warning
        // rather than an error, and the server's reason is placed inside the message.
        QTest::newRow("module write refused")
            << R"({"success":true,"data":{"id":903}})" << two << R"({"success":false,"message":"Listă respinsă"})"
            << true << "login_from_velatro3 add get_module set_module"
            << R"({"pv_id":903,"module":[{"modul_id":2,"ordine":4},{"modul_id":1,"ordine":0}]})" << int(Nivel::avertisment)
            << "PV duplicat, dar fără module: Listă respinsă. Atașați-le din detaliile procesului verbal.";
        // The add succeeded but named no id. The source's modules are still read, yet there is no
        // target to write them to, so set_module is left out and the user is told to attach them
        // by hand.
        QTest::newRow("no new id") << R"({"success":true})" << two << "" << true << "login_from_velatro3 add get_module"
                                   << "" << int(Nivel::avertisment)
                                   << "PV duplicat, dar fără module: serverul nu a trimis numărul de înregistrare al copiei. "
                                      "Atașați-le din detaliile procesului verbal.";
        // Without a source id there is nothing to ask the modules by, so the add is the one call
        // made and no warning is given.
        QTest::newRow("source without id") << R"({"success":true,"data":{"id":904}})"
                                           << ""
                                           << "" << false << "login_from_velatro3 add"
                                           << "" << int(Nivel::succes) << "PV duplicat";
    }
    void duplication()
    {
        QFETCH(QString, addReply);
        QFETCH(QString, getReply);
        QFETCH(QString, setReply);
        QFETCH(bool, withId);
        QFETCH(QString, calls);
        QFETCH(QString, setBody);
        QFETCH(int, nivel);
        QFETCH(QString, mesaj);
        // The login's own request stays out of the count below.
        server.clearRequests();
        server.on(kPv, QStringLiteral("add"), fake::Reply::json(addReply.toUtf8().constData()));
        if (!getReply.isEmpty())
            server.on(kPv, QStringLiteral("get_module"), fake::Reply::json(getReply.toUtf8().constData()));
        if (!setReply.isEmpty())
            server.on(kPv, QStringLiteral("set_module"), fake::Reply::json(setReply.toUtf8().constData()));
        ProcesVerbal s = sursa();
        if (!withId)
            s.id.reset();
        // A date picked in the dialog: the period sent is still the advanced one.
        const auto r = await(Duplicare::copiaza(copie(*admin, s, QStringLiteral("  PV 13 "), QDate(2025, 1, 20))));
        // The recorded list was cleared after the login, while the calls column begins with the
        // login action. The prefix is put back here so that the two texts line up.
        QCOMPARE(QStringLiteral("login_from_velatro3 ") + actions(), calls);
        const fake::Request *add = server.last(QStringLiteral("add"));
        // QVERIFY returns from the test when the pointer is null, which protects the reads below
        // it.
        QVERIFY(add);
        QCOMPARE(add->path, kPv);
        QCOMPARE(add->header("Authorization"), QByteArray("Bearer ctok-1"));
        // Compared as text, so key order and number format count too: the JSON library writes
        // 1500.5 as 1.5005E3. The typed "  PV 13 " arrives trimmed, and the picked 20 January is
        // sent instead of the proposed 15 January, while the period stays 1 / 2025.
        QCOMPARE(QString::fromUtf8(add->body),
                 QStringLiteral(R"({"client_id":21,"categorie_id":3,"contract_id":203,"numar_pv":"PV 13","titlu":"Recepție transport",)"
                                R"("data_pv":"2025-01-20","perioada_referinta_luna":1,"perioada_referinta_an":2025,"valoare_totala":1.5005E3,)"
                                R"("moneda":"EUR","status":"draft","observatii":"Plata la 30 de zile","aplica_semnatura":0})"));
        // The modules are read from the source, 301, and not from the new record. Rows that stop
        // after the add have no such request, so the block is skipped for them.
        if (const fake::Request *get = server.last(QStringLiteral("get_module"))) {
            QCOMPARE(get->path, kPv);
            QCOMPARE(get->queryValue(QStringLiteral("pv_id")), QStringLiteral("301"));
        }
        if (!setBody.isEmpty())
            QCOMPARE(QString::fromUtf8(server.last(QStringLiteral("set_module"))->body), setBody);
        QCOMPARE(int(r.nivel), nivel);
        QCOMPARE(r.mesaj, mesaj);
        // A warning still means that the copy was created; just the error level goes with creat
        // being false.
        QCOMPARE(r.creat, nivel != int(Nivel::eroare));
    }

    // The rows column holds positions in the list built by contractSuggestions(), not contract
    // ids: {0, 2} means contracts 201 and 203, the two that belong to client 21.
    void contractSuggestions_data()
    {
        QTest::addColumn<int>("clientId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("no client, all") << -1 << "" << QList<int>{0, 1, 2, 3};
        QTest::newRow("client's own") << 21 << "" << QList<int>{0, 2};
        // The typed text is trimmed and compared without regard to case, so "  IANUARIE " finds
        // the title "Transport elevi — ianuarie" at position 2.
        QTest::newRow("by title, any case") << 21 << "  IANUARIE " << QList<int>{2};
        QTest::newRow("by number") << -1 << "10" << QList<int>{3};
        // The client narrows the list as well as the text: number 10 exists, but it belongs to
        // client 22, so client 21 gets nothing.
        QTest::newRow("other client's number") << 21 << "10" << QList<int>{};
        // A chosen client with no contracts gives an empty list; it does not fall back to showing
        // all of them.
        QTest::newRow("client without contracts") << 23 << "" << QList<int>{};
    }
    void contractSuggestions()
    {
        QFETCH(int, clientId);
        QFETCH(QString, typed);
        QFETCH(QList<int>, rows);
        const QList<Contract> all{contract(201, 21, QStringLiteral("7"), QStringLiteral("Transport elevi — excursie")),
                                  contract(202, 22, QStringLiteral("8"), QStringLiteral("Antrenament lot sportiv")),
                                  contract(203, 21, QStringLiteral("9"), QStringLiteral("Transport elevi — ianuarie")),
                                  contract(204, 22, QStringLiteral("10"), QStringLiteral("Transport olimpiade"))};
        const std::optional<Client> c = clientId < 0 ? std::nullopt
                                                     : std::optional<Client>(client(clientId, QStringLiteral("X")));
        QCOMPARE(contracteSugerate(all, c, typed), rows);
        // The label is the number, a dash and the title. This title contains a dash of its own, so
        // the text cannot be split back into its parts at every dash.
        QCOMPARE(textContract(all.at(2)), QStringLiteral("9 — Transport elevi — ianuarie"));
    }

    void yearField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("an");
        QTest::newRow("year") << "2025" << 2025;
        QTest::newRow("blanks") << " 2025 " << 2025;
        // Text that is not a whole number gives a missing year, not 0 or the digits that could be
        // read. "2025.0" in the next row is refused in the same way.
        QTest::newRow("letters") << "20a5" << -1;
        QTest::newRow("decimal") << "2025.0" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    // Blanks around the digits are dropped before reading. A bad entry and an empty one give the
    // same result, so the caller cannot tell them apart from the return value alone.
    void yearField()
    {
        QFETCH(QString, typed);
        QFETCH(int, an);
        QCOMPARE(citesteAn(typed), optInt(an));
    }

    void placeholders_data()
    {
        QTest::addColumn<int>("luna");
        QTest::addColumn<int>("an");
        QTest::addColumn<bool>("cuContract");
        QTest::addColumn<bool>("cuClient");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rezultat");
        // The bars keep the five results apart, so an expected text shows which placeholder was
        // filled and which was left as a line.
        const QString all = QStringLiteral("{{perioada_referinta}}|{{luna_referinta}}|{{an_referinta}}|{{contract_numar}}|{{contract_titlu}}");
        // A missing value becomes a line of underscores to fill in by hand. Its length depends on
        // the placeholder: 20 for names, titles and the full period, 8 for the month, 4 for the
        // year and the contract number.
        const QString u20(20, u'_');
        QTest::newRow("period and contract")
            << 3 << 2024 << true << true << all << "Martie 2024|Martie|2024|9|Transport elevi — ianuarie";
        // Month and year count as a pair. With the year missing, the month is left blank as well,
        // although 3 was given; the next row shows the reverse case, and the blanks of minutes
        // without a contract.
        QTest::newRow("month without year") << 3 << -1 << true << true << all << u20 + "|________|____|9|Transport elevi — ianuarie";
        QTest::newRow("year without month") << -1 << 2024 << false << true << all << u20 + "|________|____|____|" + u20;
        // The county is the one address part the test sets, so {{client_adresa}} comes out as just
        // "Bacău". The stored date 2024-12-15 is written as 15.12.2024.
        QTest::newRow("client and minutes")
            << 3 << 2024 << true << true << "{{client_denumire}}, {{client_cif}}, {{client_adresa}}; {{numar_pv}} {{titlu_pv}} {{data_pv}}"
            << "SC Transport Elevi SRL, RO123, Bacău; PV 12 Recepție transport 15.12.2024";
        // The client's details come from the client argument. The minutes carry the client's name
        // themselves, yet without that argument even {{client_denumire}} stays a blank line.
        QTest::newRow("no client") << 3 << 2024 << true << false << "{{client_denumire}}|{{client_cif}}|{{client_contact}}|{{client_adresa}}"
                                   << u20 + "|_________|" + u20 + "|" + u20;
        // The amount is written with two decimals, 1500.5 as 1500.50. An unknown placeholder is
        // not dropped: its name stays in square brackets, where the reader can notice it.
        QTest::newRow("value and leftovers") << 3 << 2024 << true << true << "{{valoare_totala}} {{moneda}} {{cod_intern}}"
                                             << "1500.50 EUR [cod_intern]";
    }
    void placeholders()
    {
        QFETCH(int, luna);
        QFETCH(int, an);
        QFETCH(bool, cuContract);
        QFETCH(bool, cuClient);
        QFETCH(QString, text);
        QFETCH(QString, rezultat);
        ProcesVerbal p = sursa();
        p.perioadaReferintaLuna = optInt(luna);
        p.perioadaReferintaAn = optInt(an);
        // All three fields go together, because the number and title stored in the minutes would
        // otherwise still be there to fill the placeholders.
        if (!cuContract) {
            p.contractId.reset();
            p.contractNumar.reset();
            p.contractTitlu.reset();
        }
        Client c = client(21, QStringLiteral("SC Transport Elevi SRL"));
        c.cif = QStringLiteral("RO123");
        c.judet = QStringLiteral("Bacău");
        QCOMPARE(inlocuiestePlaceholdere(text, p, cuClient ? std::optional<Client>(c) : std::nullopt), rezultat);
    }
    // Two kinds of missing value behave differently: an amount becomes eight underscores, while an
    // empty date leaves nothing at all. The closing bar in the text makes that empty place
    // visible.
    void placeholdersWithoutValue()
    {
        ProcesVerbal p = sursa();
        p.valoareTotala.reset();
        p.dataPv.clear();
        QCOMPARE(inlocuiestePlaceholdere(QStringLiteral("{{valoare_totala}}|{{data_pv}}|"), p, std::nullopt),
                 QStringLiteral("________||"));
    }

    void detailsRows()
    {
        // Turns the label and value pairs into one text, so that a single comparison covers the
        // rows, their order and those left out.
        auto text = [](const QList<std::pair<QString, QString>> &rows) {
            QStringList out;
            for (const auto &[l, v] : rows)
                out << l + QStringLiteral(": ") + v;
            return out.join(u'\n');
        };
        ProcesVerbal p = sursa();
        // A whole amount is shown here as "1500.0", unlike the two decimals the placeholders use,
        // and the date keeps its stored form 2024-12-15. The details have their own formatting.
        p.valoareTotala = 1500;
        p.perioadaReferintaLuna = 3;
        p.categorieTip = QStringLiteral("Servicii");
        p.categorieObiect = QStringLiteral("Transport");
        p.status = QStringLiteral("trimis");
        QCOMPARE(text(randuriDetalii(p)), QStringLiteral("Număr PV: PV 12\nData PV: 2024-12-15\nClient: SC Transport Elevi SRL\n"
                                                         "Contract referință: 9 — Transport elevi — ianuarie\n"
                                                         "Categorie: Servicii — Transport\nPerioada referință: Martie 2024\n"
                                                         "Status: Trimis\nValoare: 1500.0 EUR\nObservații: Plata la 30 de zile"));
        // A record with almost nothing set. The contract and remarks rows disappear, while client,
        // category, period and value stay with a dash; the category's dash has a blank after it.
        // January without a year is no period, and an untouched status reads as "Ciornă".
        ProcesVerbal bare;
        bare.numarPv = QStringLiteral("1");
        bare.dataPv = QStringLiteral("2026-01-31");
        bare.perioadaReferintaLuna = 1;
        bare.observatii = QString();
        QCOMPARE(text(randuriDetalii(bare)), QStringLiteral("Număr PV: 1\nData PV: 2026-01-31\nClient: -\nCategorie: - \n"
                                                            "Perioada referință: -\nStatus: Ciornă\nValoare: -"));
    }

    // The list: chips, a search over title, number, client and contract
    // number, the later date first and equal dates by number.
    void listFilters_data()
    {
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<QString>("numere");
        // Rows 10 and 9 share the date 2026-03-10 and come first, with 10 ahead of 9. PV 12
        // follows with 1 March, and A, which has no date, goes last.
        QTest::newRow("all") << "toate"
                             << ""
                             << "10 9 PV 12 A";
        QTest::newRow("drafts") << "draft"
                                << ""
                                << "10 A";
        QTest::newRow("sent") << "trimis"
                              << ""
                              << "9";
        QTest::newRow("by contract number") << "toate"
                                            << " C-77 "
                                            << "PV 12";
        QTest::newRow("by client, any case") << "toate"
                                             << "MATEI"
                                             << "9";
        // The chip and the search both have to match: "recepție" is looked for among the drafts,
        // which are 10 and A, and just the title of 10 contains it.
        QTest::newRow("by title") << "draft"
                                  << "recepție"
                                  << "10";
    }
    void listFilters()
    {
        QFETCH(QString, filtru);
        QFETCH(QString, cautare);
        QFETCH(QString, numere);
        auto pv = [](const char *numar, const char *data, const char *status, const char *titlu) {
            ProcesVerbal p;
            p.numarPv = QString::fromUtf8(numar);
            p.dataPv = QString::fromUtf8(data);
            p.status = QString::fromUtf8(status);
            p.titlu = QString::fromUtf8(titlu);
            return p;
        };
        ProcesVerbal withContract = pv("PV 12", "2026-03-01", "finalizat", "Lunar");
        withContract.contractNumar = QStringLiteral("C-77");
        ProcesVerbal withClient = pv("9", "2026-03-10", "trimis", "Predare");
        withClient.clientDenumire = QStringLiteral("Matei Dan");
        // The input order A, PV 12, 9, 10 differs from the expected one, so the first row fails if
        // the sorting is lost.
        const QList<ProcesVerbal> all{pv("A", "", "draft", "Fără dată"), withContract, withClient,
                                      pv("10", "2026-03-10", "draft", "Recepție")};
        QList<RandDocument> rows;
        for (const ProcesVerbal &p : all)
            rows << randPv(p);
        rows = randuriFiltrate(rows, filtru, cautare);
        QStringList got;
        for (const RandDocument &r : rows)
            got << r.numar;
        QCOMPARE(got.join(u' '), numere);
    }
    // The list shows dates with slashes. Without a contract the second line loses that part
    // together with its separator, while the first line keeps the " • " when the client's name is
    // missing.
    void rowTexts()
    {
        ProcesVerbal p = sursa();
        QCOMPARE(liniaNumar(p), QStringLiteral("PV 12 • SC Transport Elevi SRL"));
        QCOMPARE(liniaData(p), QStringLiteral("15/12/2024 • Contract 9"));
        QCOMPARE(intrebareStergere(p), QStringLiteral("Sigur doriți să ștergeți PV-ul \"Recepție transport\" (PV 12)?"));
        p.clientDenumire.reset();
        p.contractNumar.reset();
        QCOMPARE(liniaNumar(p), QStringLiteral("PV 12 • "));
        QCOMPARE(liniaData(p), QStringLiteral("15/12/2024"));
    }

    // The minutes' PDF: the title and "Nr. … din dd.MM.yyyy", "PRESTATORUL,"
    // and the beneficiary, footers on every page, "PV nr. …" only from page 2.
    void minutesPdf_data()
    {
        // The page counts depend on the text built in minutesPdf(): 60 repeats of 28 characters
        // give 1680 per chapter, so four chapters hold 6720 and need a second page. Changing that
        // text or the page layout can shift these numbers.
        QTest::addColumn<int>("modules");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 1 << 1;
        QTest::newRow("two pages") << 4 << 2;
    }
    void minutesPdf()
    {
        QFETCH(int, modules);
        QFETCH(int, pages);
        Client c = client(21, QStringLiteral("SC Transport Elevi SRL"));
        const TipPrevizualizare tip = descriereProcesVerbal(*admin, sursa(), c);
        // The slash in "7/2025" is replaced with an underscore, since in a path it would separate
        // folders.
        QCOMPARE(numeFisier(tip.prefixFisier, QStringLiteral("7/2025"), QStringLiteral(".pdf")), QStringLiteral("PV_7_2025.pdf"));
        QList<json::object> items;
        for (int i = 0; i < modules; ++i)
            items << json::object{{"titlu", QStringLiteral("Capitolul %1").arg(i + 1).toStdString()},
                                  {"continut", QString(QStringLiteral("Text lung de proces verbal. ")).repeated(60).toStdString()}};
        // Receives the page count that genereazaPdf() reports; it is compared below with the count
        // read back from the finished file.
        int n = 0;
        const QStringList semnatari{QStringLiteral("PRESTATORUL,"), c.denumire, QStringLiteral("Director,")};
        const QByteArray pdf = genereazaPdf(paginaPdf(tip, items, semnatari, {}, {}), &n);
        // VELATRO_SHOTS_DIR keeps the file to look at.
        if (const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR"); !dir.isEmpty()) {
            // The page count in the name keeps the output of the two rows apart: pv_1.pdf and
            // pv_2.pdf.
            QFile out(dir + QStringLiteral("/pv_%1.pdf").arg(pages));
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size());
        }
        PdfReader r(pdf);
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), pages);
        QCOMPARE(n, pages);
        QVERIFY(r.flat(0).startsWith(QStringLiteral("Recepție transport Nr. PV 12 din 15.12.2024 Capitolul 1")));
        // The running title is left off the first page, which already shows the full heading. The
        // loop further down starts at index 1, so it does nothing for the one-page row.
        QVERIFY(!r.flat(0).contains(QStringLiteral("PV nr.")));
        for (int i = 0; i < pages; ++i)
            QVERIFY(r.flat(i).contains(QStringLiteral("Pagina %1 din %2").arg(i + 1).arg(pages)));
        for (int i = 1; i < pages; ++i)
            QVERIFY(r.flat(i).startsWith(QStringLiteral("PV nr. PV 12")));
        // The signatures belong at the end of the document, so they are looked for on the last
        // page. "BENEFICIAR," is not among the signer texts passed in; the generator adds it on
        // its own.
        const QString last = r.flat(pages - 1);
        QVERIFY(last.contains(QStringLiteral("PRESTATORUL,")));
        QVERIFY(last.contains(QStringLiteral("BENEFICIAR,")));
        QVERIFY(last.contains(QStringLiteral("SC Transport Elevi SRL")));
    }

    // The minutes' Word file: their own title, the number and date with
    // dashes, the edited provider heading, the beneficiary and its edited
    // function in place of the starting "Director,".
    void minutesWord()
    {
        // No client is given here, so the beneficiary's name can reach the file just through the
        // signer texts passed to word(): provider heading, beneficiary, function.
        const TipPrevizualizare tip = descriereProcesVerbal(*admin, sursa(), std::nullopt);
        const QByteArray docx =
            tip.word({json::object{{"titlu", "Obiect"}, {"continut", "Rândul unu\nRândul doi"}}},
                     {QStringLiteral("PRESTATOR SERVICII,"), QStringLiteral("Firma X"), QStringLiteral("Administrator,")});
        // Empty paragraphs are skipped so that positions 0 and 1 are the title and the line with
        // number and date, whatever spacing lies between them.
        QStringList texts;
        for (const DocxReader::Paragraph &p :
             DocxReader::paragraphs(DocxReader::partText(docx, QStringLiteral("word/document.xml"))))
            if (!p.text.isEmpty())
                texts << p.text;
        // value() gives an empty text when the position does not exist, so a short document fails
        // the comparison instead of reading past the end of the list.
        QCOMPARE(texts.value(0), QStringLiteral("Recepție transport"));
        QVERIFY(texts.value(1).contains(QStringLiteral("PV 12")));
        QVERIFY(texts.value(1).contains(QStringLiteral("15-12-2024")));
        // contains() on a string list compares whole entries. This passes only if the line break
        // in the chapter's text started a new paragraph.
        QVERIFY(texts.contains(QStringLiteral("Rândul doi")));
        QVERIFY(texts.contains(QStringLiteral("PRESTATOR SERVICII,")));
        QVERIFY(texts.contains(QStringLiteral("Firma X")));
        QVERIFY(texts.contains(QStringLiteral("Administrator,")));
        QVERIFY(!texts.contains(QStringLiteral("Director,")));
        // Searched in the raw XML instead of the paragraph list, so the contract heading is also
        // found when it is just part of a paragraph.
        QVERIFY(!DocxReader::partText(docx, QStringLiteral("word/document.xml")).contains(QStringLiteral("Contract prestări")));
    }

    // The save of the text and the update that follows: a draft becomes
    // "finalizat", "trimis" stays; the signature choice goes with it.
    void minutesSaveAndUpdate_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sent");
        QTest::newRow("draft") << "draft"
                               << "finalizat";
        QTest::newRow("trimis") << "trimis"
                                << "trimis";
    }
    void minutesSaveAndUpdate()
    {
        QFETCH(QString, status);
        QFETCH(QString, sent);
        ProcesVerbal p = sursa();
        p.status = status;
        // The record says no signature, while actualizeaza(true) below asks for one. The expected
        // "1" shows that the argument decides and not the stored value.
        p.aplicaSemnatura = false;
        const TipPrevizualizare tip = descriereProcesVerbal(*admin, p, std::nullopt);
        QCOMPARE(tip.semnatari.value(0).initial, QStringLiteral("PRESTATORUL,"));
        // With no client passed, the beneficiary's field starts out empty, while the provider's
        // heading has a fixed starting text.
        QCOMPARE(tip.semnatari.value(1).initial, QString());
        server.on(kPv, QStringLiteral("save_content"), fake::Reply::ok());
        server.on(kPv, QStringLiteral("update"), fake::Reply::ok());
        // The signers travel in the same array as the chapters, as a last object marked with
        // "_semnatari". The two flags, true and false here, become its signature and stamp
        // choices.
        const json::array lista = listaDeSalvat(
            {json::object{{"titlu", "A"}, {"continut", "x"}, {"modul_id", 401}}},
            intrareSemnatari({{"prestator", "PRESTATORUL,"}, {"beneficiar", ""}, {"beneficiar_functie", "Director,"}}, true, false));
        QVERIFY(jr::isTrue(await(tip.salveazaContinut(lista)).if_contains("success")));
        const fake::Request *save = server.last(QStringLiteral("save_content"));
        QCOMPARE(QString::fromUtf8(save->body),
                 QStringLiteral(R"({"pv_id":301,"continut":[{"titlu":"A","continut":"x","modul_id":401},{"_semnatari":true,"prestator":"PRESTATORUL,",)"
                                R"("beneficiar":"","beneficiar_functie":"Director,","aplica_semnatura":true,"aplica_stampila":false}]})"));
        // The update is a separate request after the text is saved. This is the one that carries
        // the new status, so a saved text alone would leave a draft as it was.
        QVERIFY(jr::isTrue(await(tip.actualizeaza(true)).if_contains("success")));
        const fake::Request *upd = server.last(QStringLiteral("update"));
        QCOMPARE(upd->bodyText("id"), QStringLiteral("301"));
        QCOMPARE(upd->bodyText("status"), sent);
        QCOMPARE(upd->bodyText("aplica_semnatura"), QStringLiteral("1"));
        // A successful reply without data means that no text has been stored yet, and
        // incarcaContinut() then gives an empty result. The id goes in the query for this read,
        // while the save puts it in the body.
        server.on(kPv, QStringLiteral("get_content"), fake::Reply::ok(nullptr));
        QVERIFY(!await(tip.incarcaContinut()));
        QCOMPARE(server.last(QStringLiteral("get_content"))->queryValue(QStringLiteral("pv_id")), QStringLiteral("301"));
    }

    void status_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("label");
        QTest::newRow("draft") << "draft"
                               << "finalizat"
                               << "Ciornă";
        QTest::newRow("finalizat") << "finalizat"
                                   << "finalizat"
                                   << "Finalizat";
        QTest::newRow("trimis") << "trimis"
                                << "trimis"
                                << "Trimis";
        // A status the code has no rule for passes through untouched, and its raw value doubles as
        // the label.
        QTest::newRow("other") << "arhivat"
                               << "arhivat"
                               << "arhivat";
    }
    // Saving a text moves just a draft forward; each of the other statuses tried here stays as it
    // is.
    void status()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, label);
        QCOMPARE(statusDupaSalvare(before), after);
        QCOMPARE(statusLabel(before), label);
    }

    // The form's record on the wire, new and edited, and the checks that
    // stop a save.
    void formMaps_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<QString>("an");
        QTest::addColumn<int>("change"); // 0 none, 1 category cleared, 2 contract picked
        QTest::addColumn<QString>("body");
        QTest::newRow("new, minimal") << false << ""
                                      << "" << 0
                                      << R"({"client_id":21,"categorie_id":null,"contract_id":null,"numar_pv":"PV 5","titlu":"Recepție","data_pv":"2026-03-05",)"
                                         R"("perioada_referinta_luna":null,"perioada_referinta_an":null,"valoare_totala":null,"moneda":"RON","status":"draft",)"
                                         R"("observatii":"","aplica_semnatura":0})";
        // The comma is read as a decimal sign, so " 1500,50 " is sent as 1.5005E3. The year goes
        // out although the month is missing: the form accepts half a period, which later cannot be
        // carried over.
        QTest::newRow("new, comma value and year")
            << false << " 1500,50 "
            << " 2026 " << 2
            << R"({"client_id":21,"categorie_id":null,"contract_id":203,"numar_pv":"PV 5","titlu":"Recepție","data_pv":"2026-03-05",)"
               R"("perioada_referinta_luna":null,"perioada_referinta_an":2026,"valoare_totala":1.5005E3,"moneda":"RON","status":"draft",)"
               R"("observatii":"","aplica_semnatura":0})";
        // Category 3 and contract 203 are missing from the loaded lists, yet both must be sent
        // back. Otherwise opening and saving minutes would silently drop their links.
        QTest::newRow("edited keeps unmatched and signature")
            << true << "1500.5"
            << "2024" << 0
            << R"({"id":301,"client_id":21,"categorie_id":3,"contract_id":203,"numar_pv":"PV 5","titlu":"Recepție","data_pv":"2024-12-15",)"
               R"("perioada_referinta_luna":12,"perioada_referinta_an":2024,"valoare_totala":1.5005E3,"moneda":"EUR","status":"finalizat",)"
               R"("observatii":"Plata la 30 de zile","aplica_semnatura":1})";
        // Clearing the category by hand does send null, unlike a category that merely was not
        // found. The unreadable year "abc" also becomes null and, unlike a bad amount, does not
        // stop the save.
        QTest::newRow("edited, category cleared, bad year")
            << true << ""
            << "abc" << 1
            << R"({"id":301,"client_id":21,"categorie_id":null,"contract_id":203,"numar_pv":"PV 5","titlu":"Recepție","data_pv":"2024-12-15",)"
               R"("perioada_referinta_luna":12,"perioada_referinta_an":null,"valoare_totala":null,"moneda":"EUR","status":"finalizat",)"
               R"("observatii":"Plata la 30 de zile","aplica_semnatura":1})";
    }
    void formMaps()
    {
        QFETCH(bool, editing);
        QFETCH(QString, valoare);
        QFETCH(QString, an);
        QFETCH(int, change);
        QFETCH(QString, body);
        const QList<Client> clienti{client(21, QStringLiteral("SC Transport Elevi SRL"))};
        // The stored category (3) and contract (203) are not among the loaded lists.
        const QList<Contract> contracte{contract(205, 21, QStringLiteral("11"), QStringLiteral("Alt contract"))};
        // din() matches the stored ids against the lists passed in. Client 21 is found when
        // editing; the categories are an empty list and contract 203 is not loaded, so the form
        // shows neither.
        Formular f = Formular::din(editing ? std::optional<ProcesVerbal>(sursa()) : std::nullopt, clienti, {},
                                   contracte, Clock::today());
        QCOMPARE(f.client.has_value(), editing);
        QVERIFY(!f.contract);
        if (editing)
            QCOMPARE(f.valoare, QStringLiteral("1500.5"));
        // New minutes start without a client and would be refused. When editing, this sets the
        // same client again and changes nothing.
        f.client = clienti.first();
        f.numar = QStringLiteral("  PV 5 ");
        f.titlu = QStringLiteral(" Recepție ");
        f.valoare = valoare;
        f.an = an;
        // Goes through the method instead of leaving the form alone, because an untouched category
        // keeps its stored id while one chosen as empty loses it.
        if (change == 1)
            f.alegeCategorie(std::nullopt);
        if (change == 2)
            f.alegeContract(contract(203, 21, QStringLiteral("9"), QStringLiteral("Transport")));
        const Formular::Salvare s = f.salvare();
        QVERIFY(s.erori.isEmpty());
        // The record is optional and is dereferenced below, so its presence has to be checked
        // first.
        QVERIFY(s.pv);
        const ProceseVerbaleService svc(*admin);
        server.on(kPv, editing ? QStringLiteral("update") : QStringLiteral("add"), fake::Reply::ok());
        const json::object reply = editing ? await(svc.updateProcesVerbal(*s.pv)) : await(svc.addProcesVerbal(*s.pv));
        QVERIFY(jr::isTrue(reply.if_contains("success")));
        const fake::Request &r = server.requests().last();
        QCOMPARE(r.action(), editing ? QStringLiteral("update") : QStringLiteral("add"));
        // The whole body is compared, which also covers the trimmed number and title, and the id
        // that is sent just for an edited record.
        QCOMPARE(QString::fromUtf8(r.body), body);
    }

    void formChecks_data()
    {
        QTest::addColumn<QString>("numar");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("valoare");
        QTest::addColumn<bool>("cuClient");
        QTest::addColumn<QString>("erori");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("blanks only") << "   "
                                     << "\t"
                                     << "" << true << "numar_pv=Obligatoriu titlu=Obligatoriu"
                                     << "";
        // A missing client is reported twice, at its field and as a general message. The errors of
        // the other rows appear just at their fields.
        QTest::newRow("no client") << "1"
                                   << "T"
                                   << "" << false << "client=Selectați un client"
                                   << "Selectați un client";
        QTest::newRow("words as value") << "1"
                                        << "T"
                                        << "o mie" << true << "valoare_totala=Număr invalid (ex: 1500.50)"
                                        << "";
        // One comma alone passes as a decimal sign, as formMaps_data() shows, but a dot and a
        // comma together are refused instead of being guessed at as 1234.5.
        QTest::newRow("thousands with comma") << "1"
                                              << "T"
                                              << "1.234,5" << true << "valoare_totala=Număr invalid (ex: 1500.50)"
                                              << "";
    }
    void formChecks()
    {
        QFETCH(QString, numar);
        QFETCH(QString, titlu);
        QFETCH(QString, valoare);
        QFETCH(bool, cuClient);
        QFETCH(QString, erori);
        QFETCH(QString, mesaj);
        // Even with every list empty, a new form starts with usable defaults: today's date, RON
        // and the status "draft".
        Formular f = Formular::din(std::nullopt, {}, {}, {}, Clock::today());
        QCOMPARE(f.data, QDate(2026, 3, 5));
        QCOMPARE(f.moneda, QStringLiteral("RON"));
        QCOMPARE(f.status, QStringLiteral("draft"));
        f.numar = numar;
        f.titlu = titlu;
        f.valoare = valoare;
        if (cuClient)
            f.client = client(21, QStringLiteral("SC"));
        const Formular::Salvare s = f.salvare();
        // Each error is written as field=text, in the order the container gives them, so the test
        // also notices an error that was not expected.
        QStringList got;
        for (auto it = s.erori.begin(); it != s.erori.end(); ++it)
            got << it.key() + u'=' + it.value();
        QCOMPARE(got.join(u' '), erori);
        QCOMPARE(s.mesaj, mesaj);
        // With an error present there is no record to send, so a caller cannot save half-checked
        // minutes by mistake.
        QVERIFY(!s.pv);
    }
};

// Supplies main() and runs the slots of the class. Since the class with Q_OBJECT is defined in
// this .cpp, the generated .moc has to be included after it, or its meta-object code would be
// missing at link time.
QTEST_MAIN(TestContractePv)
#include "test_contracte_pv.moc"
