// The contract list's rules, carrying a contract over, a contract's
// attached modules and the contract form, on their own (real status and
// expiry, filters and order, suggested numbers, dates, the new contract,
// the attachment lists, the form's fill, sections and checks) and over
// real HTTP (the add, the module read and write, the list's loading and
// its messages, the form's saved maps).
#include "core/clock.h"
#include "fake_server.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_atasamente.h"
#include "modules/contracte/contracte_clienti_logic.h"
#include "modules/contracte/contracte_duplicare.h"
#include "modules/contracte/contracte_formular.h"
#include "modules/contracte/contracte_lista.h"
#include "modules/contracte/contracte_texte.h"
#include "test_env.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Contracte;
using Nivel = Duplicare::Rezultat::Nivel;

namespace {
const QString kApi = QStringLiteral("/contracte_admin/api/");
// Contract calls all go to this one path, so a scripted reply is keyed by path and action name
// together. A new call needs its own server.on line with the action the service sends.
const QString kContracte = kApi + QStringLiteral("contracte.php");

// The base contract the tests vary. It is deliberately full: active, signed, with a registry
// number, a norm, an inspected person and an hourly rate, so a copy that fails to clear one of
// them shows up in newContractBody. The id 103 comes back in duplication as the contract_id asked
// for, and the client id 13 must be among the clients given to the form for the client to be
// found.
Contract sursa(const QString &periodicitate, const QString &inceput, std::optional<QString> sfarsit)
{
    Contract c;
    c.id = 103;
    c.clientId = 13;
    c.categorieId = 3;
    c.numarContract = QStringLiteral("127/2026");
    c.titlu = QStringLiteral("Furnizare rechizite");
    c.dataInregistrare = QStringLiteral("2026-01-01");
    c.dataInceput = inceput;
    c.dataSfarsit = std::move(sfarsit);
    c.tipPeriodicitate = periodicitate;
    c.regenerareAutomata = true;
    c.lunaRegenerare = 1;
    c.anRegenerare = 2026;
    c.valoareTotala = 820;
    c.moneda = QStringLiteral("EUR");
    c.status = QStringLiteral("activ");
    c.observatii = QStringLiteral("Plata la 30 de zile");
    c.aplicaSemnatura = true;
    c.nrRegistruGeneral = QStringLiteral("4521");
    c.tipNorma = TipNorma::integrala;
    c.cadruInspectatId = 12;
    c.tarifOrar = 75.5;
    return c;
}

// The text must be a JSON array; its objects are handed on as the attachment list takes them, with
// ids still in whatever kind the text gave them.
QList<json::object> items(const char *text) { return jr::objects(json::parse(text).as_array()); }

// Puts the order and the numbering of a list into one string, so a single comparison checks both.
// Modules 2, 3 and 1 numbered from 0 give "2:0 3:1 1:2".
QString wire(const QList<ModulAtasat> &l)
{
    QStringList out;
    for (const ModulAtasat &m : l)
        out << QStringLiteral("%1:%2").arg(m.modulId).arg(m.ordine);
    return out.join(u' ');
}

// The login reply that init() depends on: the token in it is what makes admin->token() hold a
// value, and without that every test stops at the check in init().
fake::Reply bridgeOk()
{
    json::object abonat{{"id", 2}, {"denumire", "Asociația"}, {"este_unitate_scolara", 0}};
    return fake::Reply::ok(json::object{{"token", "ctok-1"}, {"abonat", abonat}});
}
} // namespace

// One fake server serves the whole run, while the service is made anew for each test so no session
// carries over. The network manager is declared before the service that gets its address, so it is
// destroyed after it.
class TestContracteLista : public QObject {
    Q_OBJECT
    fake::Server server;
    QNetworkAccessManager nam;
    std::unique_ptr<ContracteAdminService> admin;

    // The action names in the order they arrived. Tests compare the joined text, so an extra call,
    // a missing one or a changed order all fail the same check.
    QStringList actions() const
    {
        QStringList out;
        for (const fake::Request &r : server.requests())
            out << r.action();
        return out;
    }

private Q_SLOTS:
    // Runs once, before any init(). The server has to be started here because init() takes its
    // base URL for each new service.
    void initTestCase()
    {
        TestEnv::init();
        QVERIFY(server.start());
    }
    // Qt Test runs this before every test function and again before every data row, so a reply
    // scripted for one row cannot answer the next.
    void init()
    {
        server.clearScript();
        server.clearRequests();
        admin = std::make_unique<ContracteAdminService>(&nam, server.baseUrl());
        server.on(kApi + QStringLiteral("auth.php"), QStringLiteral("login_from_velatro3"), bridgeOk());
        await(admin->ensureLoggedIn(QStringLiteral("main-1"), QStringLiteral("bc")));
        QVERIFY(admin->token());
        // Forgets the login call, so actions() and requests() begin with what the test itself
        // sends.
        server.clearRequests();
        // The moment the expected values rest on. The day gives 2026-03-05 as the registration
        // date and as the start of yearly copies; the time, 10:30, matters to the status row whose
        // contract ends at 11:00 the same day. It is set again for every row because cleanup()
        // takes it away.
        Clock::setForTests({QDateTime(QDate(2026, 3, 5), QTime(10, 30)), std::nullopt});
    }
    // Qt Test calls this after a failed test too, so a fixed clock does not outlive the row that
    // set it.
    void cleanup() { Clock::setForTests({}); }

    void suggestedNumbers_data()
    {
        // The rule the rows pin down: the run of digits at the very end is raised by one and
        // padded with zeros to its old width. "2024/015" has the run 015, which becomes 16 and is
        // written 016, with "2024/" untouched. Where there is no such run, or it cannot be raised,
        // "-copie" is appended instead.
        QTest::addColumn<QString>("numar");
        QTest::addColumn<QString>("sugerat");
        QTest::newRow("plain") << "12"
                               << "13";
        QTest::newRow("prefix keeps padding") << "C-09"
                                              << "C-10";
        QTest::newRow("zero padding kept") << "2024/015"
                                           << "2024/016";
        // The width is a minimum, not a limit: 099 has three digits and so has 100, while 9 simply
        // grows to 10.
        QTest::newRow("padding grows when full") << "099"
                                                 << "100";
        QTest::newRow("nine") << "9"
                              << "10";
        QTest::newRow("letters then digits") << "A9"
                                             << "A10";
        QTest::newRow("no digits") << "ABC"
                                   << "ABC-copie";
        // Digits that are not at the end do not count, so the 12 stays and the text gets the
        // suffix.
        QTest::newRow("digits inside") << "12/B"
                                       << "12/B-copie";
        QTest::newRow("empty") << ""
                               << "-copie";
        // Twenty digits exceed the largest signed 64-bit number, 9223372036854775807, although an
        // unsigned one could hold this value. The number is kept whole and gets the suffix.
        QTest::newRow("twenty digits") << "12345678901234567890"
                                       << "12345678901234567890-copie";
        // This run can still be read as a signed 64-bit number, but adding one would overflow, so
        // it has to take the suffix path as well.
        QTest::newRow("largest 64-bit") << "X9223372036854775807"
                                        << "X9223372036854775807-copie";
    }
    void suggestedNumbers()
    {
        QFETCH(QString, numar);
        QFETCH(QString, sugerat);
        QCOMPARE(Duplicare::numarSugerat(numar), sugerat);
    }

    // The copy is offered a number no contract holds yet.
    void freeNumbers_data()
    {
        QTest::addColumn<QString>("numar");
        QTest::addColumn<QStringList>("folosite");
        QTest::addColumn<QString>("liber");
        QTest::newRow("next is free") << "9" << QStringList{"8", "9"} << "10";
        // Traced: 9 suggests 10, which is taken; 10 suggests 11, taken despite the blanks around
        // it in the list; 11 suggests 12, which is free. The gap below, such as 7, is not looked
        // for.
        QTest::newRow("skips the taken ones") << "9" << QStringList{"9", "10", " 11 ", "6"} << "12";
        QTest::newRow("padding kept") << "2024/015" << QStringList{"2024/016"} << "2024/017";
        // The suggestion is applied again to its own result. "ABC-copie" ends in no digits, so the
        // second round appends a second suffix.
        QTest::newRow("copy taken") << "ABC" << QStringList{"ABC-copie"} << "ABC-copie-copie";
    }
    void freeNumbers()
    {
        QFETCH(QString, numar);
        QFETCH(QStringList, folosite);
        QFETCH(QString, liber);
        QCOMPARE(Duplicare::numarLiber(numar, folosite), liber);
        // The start date has to be readable here: propune() gives no value for an unreadable one,
        // and the check below dereferences its result straight away.
        Contract c = sursa(QStringLiteral("lunar"), QStringLiteral("2026-01-05"), std::nullopt);
        c.numarContract = numar;
        QCOMPARE(Duplicare::propune(c, Clock::now(), folosite)->numar, liber);
    }

    // A monthly copy's title names the new month where the source's names its own.
    void copyTitles_data()
    {
        QTest::addColumn<QString>("periodicitate");
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("copie");
        // Each row's source starts on 2026-01-05, so a monthly copy starts in February and the
        // only month name to be replaced is ianuarie, in whichever case the title wrote it.
        QTest::newRow("lower case") << "lunar"
                                    << "Transport elevi — ianuarie"
                                    << "Transport elevi — februarie";
        // Only the month's name is replaced. The year after it is left as text, and the capital
        // first letter is carried to the new name.
        QTest::newRow("capital, with its year") << "lunar"
                                                << "Chirie sală Ianuarie 2026"
                                                << "Chirie sală Februarie 2026";
        QTest::newRow("upper case") << "lunar"
                                    << "PRESTĂRI IANUARIE"
                                    << "PRESTĂRI FEBRUARIE";
        // Martie is not the month the source starts in, so it is taken as part of the title's
        // meaning and left alone.
        QTest::newRow("another month stays") << "lunar"
                                             << "Transport — martie"
                                             << "Transport — martie";
        // A digit directly after the name makes it part of a longer word, so only a month standing
        // as a word of its own is replaced.
        QTest::newRow("inside a word stays") << "lunar"
                                             << "Ianuarie2026 rechizite"
                                             << "Ianuarie2026 rechizite";
        QTest::newRow("no month") << "lunar"
                                  << "Furnizare rechizite"
                                  << "Furnizare rechizite";
        // A yearly copy does not move by a month, so there is no new month to name even though the
        // title holds the source's own.
        QTest::newRow("not monthly") << "anual"
                                     << "Transport elevi — ianuarie"
                                     << "Transport elevi — ianuarie";
    }
    void copyTitles()
    {
        QFETCH(QString, periodicitate);
        QFETCH(QString, titlu);
        QFETCH(QString, copie);
        Contract c = sursa(periodicitate, QStringLiteral("2026-01-05"), std::nullopt);
        c.titlu = titlu;
        const auto p = Duplicare::propune(c, Clock::now());
        QVERIFY(p);
        QCOMPARE(p->titluContract, copie);
        // The proposal is passed back unchanged, as if the user had accepted everything offered.
        // This ties both halves together: the title proposed must also be the title that
        // contractNou() puts in the contract.
        Duplicare::Alegere a{p->numar, p->inregistrare, p->inceput, p->sfarsit, p->titluContract};
        QCOMPARE(Duplicare::contractNou(c, a).titlu, copie);
    }

    // Monthly copies move one month on, the day clamped to the month's end
    // and a month's last day kept the last; other copies start today and
    // keep their end.
    void dateShifts_data()
    {
        QTest::addColumn<QString>("periodicitate");
        QTest::addColumn<QString>("inceput");
        QTest::addColumn<QString>("sfarsit"); // "" none
        QTest::addColumn<QDate>("nouInceput");
        QTest::addColumn<QDate>("nouSfarsit"); // invalid: none
        QTest::addColumn<QString>("titlu");
        // The two dates move separately. 1 January is an ordinary day and becomes 1 February; 31
        // January is the last of its month and becomes the last of February, the 28th in 2026.
        QTest::newRow("January") << "lunar"
                                 << "2026-01-01"
                                 << "2026-01-31" << QDate(2026, 2, 1) << QDate(2026, 2, 28)
                                 << "Duplică contract pe Februarie 2026";
        // The month in the dialog's title comes from the new start, so the year has to roll over
        // along with it: December 2025 gives Ianuarie 2026.
        QTest::newRow("December into January") << "lunar"
                                               << "2025-12-15"
                                               << "" << QDate(2026, 1, 15) << QDate() << "Duplică contract pe Ianuarie 2026";
        QTest::newRow("31 January, leap year")
            << "lunar"
            << "2024-01-31"
            << "2024-03-31" << QDate(2024, 2, 29) << QDate(2024, 4, 30) << "Duplică contract pe Februarie 2024";
        // Adding a month to 30 April would give 30 May. Because the 30th is April's last day the
        // start goes to 31 May, and the end goes from 31 May to 30 June.
        QTest::newRow("month end stays the month's end")
            << "lunar"
            << "2026-04-30"
            << "2026-05-31" << QDate(2026, 5, 31) << QDate(2026, 6, 30) << "Duplică contract pe Mai 2026";
        QTest::newRow("28 February into 31 March")
            << "lunar"
            << "2026-02-01"
            << "2026-02-28" << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "Duplică contract pe Martie 2026";
        QTest::newRow("29 February into 31 March")
            << "lunar"
            << "2024-02-10"
            << "2024-02-29" << QDate(2024, 3, 10) << QDate(2024, 3, 31) << "Duplică contract pe Martie 2024";
        // January has 31 days, so the 30th is not its end. It is only clamped: February 2026 has
        // no 30th, which gives the 28th by the other half of the rule.
        QTest::newRow("30 January is not an end")
            << "lunar"
            << "2026-01-02"
            << "2026-01-30" << QDate(2026, 2, 2) << QDate(2026, 2, 28) << "Duplică contract pe Februarie 2026";
        // Start and end follow the same rule, so a contract of a single day stays a contract of a
        // single day.
        QTest::newRow("30 November into 31 December")
            << "lunar"
            << "2026-11-30"
            << "2026-11-30" << QDate(2026, 12, 31) << QDate(2026, 12, 31) << "Duplică contract pe Decembrie 2026";
        // Today is the fixed 5 March 2026. The end date is not shifted, and the dialog's title
        // names no month because nothing moved by one.
        QTest::newRow("yearly starts today") << "anual"
                                             << "2025-09-01"
                                             << "2026-08-31" << QDate(2026, 3, 5) << QDate(2026, 8, 31) << "Duplică contract";
        // The periodicity is compared with its case. "Lunar" is treated like any other value, so
        // the start becomes today instead of 10 February.
        QTest::newRow("Lunar is not monthly") << "Lunar"
                                              << "2026-01-10"
                                              << "" << QDate(2026, 3, 5) << QDate() << "Duplică contract";
        QTest::newRow("empty end is no end") << "lunar"
                                             << "2026-11-01"
                                             << "" << QDate(2026, 12, 1) << QDate() << "Duplică contract pe Decembrie 2026";
    }
    void dateShifts()
    {
        QFETCH(QString, periodicitate);
        QFETCH(QString, inceput);
        QFETCH(QString, sfarsit);
        QFETCH(QDate, nouInceput);
        QFETCH(QDate, nouSfarsit);
        QFETCH(QString, titlu);
        // The end text becomes an optional that holds a value even when it is empty, so the rows
        // with "" check that an empty stored date counts as no end, not as an unreadable one.
        const auto p = Duplicare::propune(sursa(periodicitate, inceput, sfarsit), Clock::now());
        QVERIFY(p);
        QCOMPARE(p->inceput, nouInceput);
        // A missing end is turned into an invalid QDate so that one column can state both cases.
        QCOMPARE(p->sfarsit.value_or(QDate()), nouSfarsit);
        QCOMPARE(p->titlu, titlu);
        // The suggestion knows nothing of years. The digits at the end of 127/2026 are 2026, so
        // they are raised to 2027 in every row, whatever the dates do.
        QCOMPARE(p->numar, QStringLiteral("127/2027"));
        QCOMPARE(p->inregistrare, QDate(2026, 3, 5));
    }

    void unreadableDatesOpenNoDialog_data()
    {
        QTest::addColumn<QString>("inceput");
        QTest::addColumn<QString>("sfarsit");
        // An unreadable date gives no proposal at all; none is replaced by today. 01/02/2026 is
        // not in the stored form, 30 February does not exist, and a start, unlike an end, may not
        // be empty.
        QTest::newRow("start") << "01/02/2026"
                               << "";
        QTest::newRow("end") << "2026-02-01"
                             << "2026-02-30";
        QTest::newRow("no start") << ""
                                  << "";
    }
    void unreadableDatesOpenNoDialog()
    {
        QFETCH(QString, inceput);
        QFETCH(QString, sfarsit);
        QVERIFY(!Duplicare::propune(sursa(QStringLiteral("lunar"), inceput, sfarsit), Clock::now()));
    }

    // The add body: no id, the chosen number and dates, the start's month,
    // a draft without signature, no employment or inspection values.
    void newContractBody()
    {
        // The blanks around the number must be gone in the body. The title, the fifth value, is
        // left out here, and the body is still expected to carry the source's title.
        Duplicare::Alegere a{QStringLiteral("  128/2026 "), QDate(2026, 3, 5), QDate(2026, 6, 10), QDate(2026, 6, 30)};
        server.on(kContracte, QStringLiteral("add"), fake::Reply::ok(json::object{{"id", 900}}));
        // The source has an id, so its modules are asked for; an empty list means there is nothing
        // to write and no set_module reply has to be scripted.
        server.on(kContracte, QStringLiteral("get_module"), fake::Reply::ok(json::array{}));
        const auto r = await(Duplicare::executa(ContracteService(*admin),
                                                sursa(QStringLiteral("anual"), QStringLiteral("2026-01-01"), std::nullopt), a));
        // The month in the message is that of the chosen start, 10 June, even though this contract
        // is yearly.
        QCOMPARE(r.mesaj, QStringLiteral("Contract duplicat pentru Iunie 2026"));
        const fake::Request *add = server.last(QStringLiteral("add"));
        QVERIFY(add);
        // Sending the source's 103 with an add would tie the new record to the old one, so the key
        // has to be absent, not just null.
        QVERIFY(!add->bodyKeys().contains(QStringLiteral("id")));
        QCOMPARE(add->bodyKeys().first(), QStringLiteral("client_id"));
        // Values worth noting: the source's regeneration month is 1, while the body has 6, taken
        // from the June start. The active status becomes draft and the signature 1 becomes 0. The
        // last four are set in the source and must be cleared in the copy.
        const QStringList expected{"client_id=13",
                                   "categorie_id=3",
                                   "numar_contract=128/2026",
                                   "titlu=Furnizare rechizite",
                                   "data_inregistrare=2026-03-05",
                                   "data_inceput=2026-06-10",
                                   "data_sfarsit=2026-06-30",
                                   "tip_periodicitate=anual",
                                   "regenerare_automata=1",
                                   "luna_regenerare=6",
                                   "an_regenerare=2026",
                                   "moneda=EUR",
                                   "status=draft",
                                   "observatii=Plata la 30 de zile",
                                   "aplica_semnatura=0",
                                   "nr_registru_general=",
                                   "tip_norma=",
                                   "cadru_inspectat_id=",
                                   "tarif_orar="};
        // The expected text is split at the first equals sign to get the key, then rebuilt from
        // the body's value. A failure therefore prints the key along with both values.
        for (const QString &kv : expected) {
            const QString key = kv.section(u'=', 0, 0);
            QCOMPARE(key + u'=' + add->bodyText(key.toLatin1().constData()), kv);
        }
        // The loop above sees a null only as empty text, so the real kind is checked here.
        QVERIFY(add->bodyValue("tarif_orar")->is_null());
        // Compared as a number because the text of a decimal in the body may have an exponent, as
        // the 1.8E1 in formMaps shows.
        QCOMPARE(jr::numberOpt(add->bodyValue("valoare_totala")).value_or(0), 820.0);
        QCOMPARE(add->bodyValue("luna_regenerare")->kind(), json::kind::int64);
    }

    // The whole copy as the back end answers it: what is sent, in order,
    // and what the list is told.
    void duplication_data()
    {
        QTest::addColumn<QString>("addReply");
        QTest::addColumn<QString>("getReply"); // "" none asked
        QTest::addColumn<QString>("setReply"); // "" none asked
        QTest::addColumn<bool>("withId");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("setBody");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("mesaj");
        const QString ok = QStringLiteral("Contract duplicat pentru Aprilie 2026");
        // Three shapes of attached module in one reply. The first has modul_id 3 and a null order,
        // read as 0. The second has a null modul_id, so its id is used, the text "7" read as 7.
        // The third has only an id and no order, which again gives 0. The result keeps the reply's
        // order, 3, 7, 1, and is not sorted by the order numbers.
        const char *mods = R"({"success":true,"data":[{"modul_id":3,"ordine":null,"titlu":"C"},{"modul_id":null,"id":"7","ordine":2},{"id":1}]})";
        QTest::newRow("modules copied in the reply's order")
            << R"({"success":true,"data":{"id":900}})" << mods << R"({"success":true})" << true << "add get_module set_module"
            << R"({"contract_id":900,"module":[{"modul_id":3,"ordine":0},{"modul_id":7,"ordine":2},{"modul_id":1,"ordine":0}]})"
            << int(Nivel::succes) << ok;
        // The new id may stand beside success instead of inside data, and as text; the module
        // write must still send it as the number 901.
        QTest::newRow("top-level id as text")
            << R"({"success":true,"id":"901"})" << mods << R"({"success":true})" << true << "add get_module set_module"
            << R"({"contract_id":901,"module":[{"modul_id":3,"ordine":0},{"modul_id":7,"ordine":2},{"modul_id":1,"ordine":0}]})"
            << int(Nivel::succes) << ok;
        QTest::newRow("refused with message") << R"({"success":false,"message":"Număr deja folosit"})"
                                              << ""
                                              << "" << true << "add"
                                              << "" << int(Nivel::eroare) << "Număr deja folosit";
        // Only a true boolean counts as success. The number 1 is a refusal, and as it comes with
        // no message the fallback text is shown.
        QTest::newRow("refused without message") << R"({"success":1})"
                                                 << ""
                                                 << "" << true << "add"
                                                 << "" << int(Nivel::eroare) << "Eroare la duplicare";
        // The add succeeded, so the contract exists, but without its id the modules cannot be
        // written. No set_module goes out and the result is a warning that says what is left to do
        // by hand.
        QTest::newRow("no id with modules")
            << R"({"success":true,"data":null})" << mods << "" << true << "add get_module"
            << "" << int(Nivel::avertisment)
            << ok + ", dar fără module: serverul nu a trimis numărul de înregistrare al copiei. Atașați-le din detaliile contractului.";
        // The same missing id does no harm when the source has no modules, so the modules have to
        // be read before it can be decided whether to warn.
        QTest::newRow("no id, no modules") << R"({"success":true})"
                                           << R"({"success":true,"data":null})"
                                           << "" << true << "add get_module"
                                           << "" << int(Nivel::succes) << ok;
        QTest::newRow("module write refused")
            << R"({"success":true,"data":{"id":902}})" << mods << R"({"success":false,"message":"Module blocate"})"
            << true << "add get_module set_module"
            << R"({"contract_id":902,"module":[{"modul_id":3,"ordine":0},{"modul_id":7,"ordine":2},{"modul_id":1,"ordine":0}]})"
            << int(Nivel::avertisment) << ok + ", dar fără module: Module blocate. Atașați-le din detaliile contractului.";
        // The copy is already made when the read fails, so this is a warning too. The server's own
        // message goes in parentheses to tell a failed read from a failed write.
        QTest::newRow("module read refused")
            << R"({"success":true,"data":{"id":903}})"
            << R"({"success":false,"message":"Acces"})"
            << "" << true << "add get_module"
            << "" << int(Nivel::avertisment)
            << ok + ", dar fără module: modulele sursei nu au putut fi citite (Acces). Atașați-le din detaliile contractului.";
        // Without a source id there is nothing to ask the modules by, so the copy ends after the
        // add and counts as a full success.
        QTest::newRow("source without id") << R"({"success":true,"data":{"id":904}})"
                                           << ""
                                           << "" << false << "add"
                                           << "" << int(Nivel::succes) << ok;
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
        server.on(kContracte, QStringLiteral("add"), fake::Reply::json(addReply.toUtf8().constData()));
        // Replies are scripted only for the calls a row expects, so the script matches the list of
        // calls checked further down.
        if (!getReply.isEmpty())
            server.on(kContracte, QStringLiteral("get_module"), fake::Reply::json(getReply.toUtf8().constData()));
        if (!setReply.isEmpty())
            server.on(kContracte, QStringLiteral("set_module"), fake::Reply::json(setReply.toUtf8().constData()));
        Contract c = sursa(QStringLiteral("lunar"), QStringLiteral("2026-03-01"), std::nullopt);
        if (!withId)
            c.id.reset();
        // The chosen start, 1 April, gives the month in each row's message; the source itself
        // starts in March.
        Duplicare::Alegere a{QStringLiteral("128"), QDate(2026, 3, 5), QDate(2026, 4, 1), std::nullopt};
        const auto r = await(Duplicare::executa(ContracteService(*admin), c, a));
        QCOMPARE(actions().join(u' '), calls);
        // The modules are read from the source, 103, while the write below goes to the new id.
        // Mixing the two up would overwrite the source's own attachments.
        if (const fake::Request *get = server.last(QStringLiteral("get_module")))
            QCOMPARE(get->queryValue(QStringLiteral("contract_id")), QStringLiteral("103"));
        // Compared as raw text, so the order of the keys, the order of the modules and numbers
        // sent as numbers are all fixed by it.
        if (!setBody.isEmpty())
            QCOMPARE(QString::fromUtf8(server.last(QStringLiteral("set_module"))->body), setBody);
        QCOMPARE(int(r.nivel), nivel);
        QCOMPARE(r.mesaj, mesaj);
        // A warning still reports the contract as created. Only an error means that nothing was
        // added.
        QCOMPARE(r.creat, nivel != int(Nivel::eroare));
    }

    // The list's load: a raised error keeps the contracts it had; a refusal
    // says why; a duplication ends with a reload.
    void listLoading()
    {
        ContracteLista lista(*admin);
        QSignalSpy messages(&lista, &ContracteLista::mesaj);
        // The list counts as loading from the moment it is made, before any request, so it is not
        // mistaken for an empty one.
        QVERIFY(lista.seIncarca());
        server.on(kContracte, QStringLiteral("list"),
                  fake::Reply::ok(json::array{json::object{
                      {"id", 1}, {"client_id", 5}, {"numar_contract", "1"}, {"titlu", "A"}, {"data_inceput", "2026-01-01"}}}));
        await(lista._incarca());
        QVERIFY(!lista.seIncarca());
        QCOMPARE(lista.contracte().size(), 1);
        // A list whose item is not a record is a raised error: the old list stays.
        server.on(kContracte, QStringLiteral("list"), fake::Reply::ok(json::array{1}));
        await(lista._incarca());
        QCOMPARE(lista.contracte().size(), 1);
        // The single message belongs to the failed load; the successful one before it was silent.
        // The text is the signal's second argument.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.at(0).at(1).toString().startsWith(QStringLiteral("Eroare: ")));
        server.on(kContracte, QStringLiteral("list"), fake::Reply::json(R"({"success":false,"message":"Abonament expirat"})"));
        await(lista._incarca());
        // A refusal is handled differently from a raised error: its reason is stored in refuz()
        // and the contracts are dropped, since the server answered and gave none.
        QCOMPARE(lista.refuz(), QStringLiteral("Abonament expirat"));
        QVERIFY(lista.contracte().isEmpty());

        server.on(kContracte, QStringLiteral("list"), fake::Reply::ok(json::array{}));
        server.on(kContracte, QStringLiteral("add"), fake::Reply::ok(json::object{{"id", 905}}));
        server.on(kContracte, QStringLiteral("get_module"), fake::Reply::ok(json::array{}));
        server.clearRequests();
        // The braces hold the number, the registration date, the start and the end. The start, 1
        // March, is what names the month in the message.
        await(lista._duplica(sursa(QStringLiteral("lunar"), QStringLiteral("2026-02-01"), std::nullopt),
                             {QStringLiteral("9"), QDate(2026, 3, 5), QDate(2026, 3, 1), std::nullopt}));
        // The reload has to come last, after the modules were dealt with. No set_module appears
        // because the source had none.
        QCOMPARE(actions().join(u' '), QStringLiteral("add get_module list"));
        QCOMPARE(messages.last().at(1).toString(), QStringLiteral("Contract duplicat pentru Martie 2026"));
        // The refusal stored by the earlier load must be cleared by the successful reload, or the
        // list would go on showing it.
        QVERIFY(lista.refuz().isEmpty());
    }

    // The attachment list: moves by the drag rule, appends and removals,
    // every list numbered from 0 in the shown order.
    void attachmentLists_data()
    {
        // What a and b mean depends on op. For move they are the row taken and the gap it is
        // dropped in, for step the row and the direction, for add a is the module's id, and for
        // remove it is a row, not an id.
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("sent");
        const QString abc = QStringLiteral(R"([{"modul_id":1,"ordine":1},{"modul_id":2,"ordine":2},{"modul_id":3,"ordine":3}])");
        // The gap is counted before the row is taken out. With three rows, 3 is the gap below the
        // last, so module 1 ends up there: 2, 3, 1.
        QTest::newRow("first to the end") << abc << "move" << 0 << 3 << "2:0 3:1 1:2";
        QTest::newRow("last to the top") << abc << "move" << 2 << 0 << "3:0 1:1 2:2";
        QTest::newRow("onto itself") << abc << "move" << 1 << 1 << "1:0 2:1 3:2";
        // Gap 2 lies right under row 1. Once the row is taken out that gap becomes position 1
        // again, so nothing moves; using 2 as the final index would swap the modules.
        QTest::newRow("just below itself") << abc << "move" << 1 << 2 << "1:0 2:1 3:2";
        QTest::newRow("one up") << abc << "step" << 2 << -1 << "1:0 3:1 2:2";
        QTest::newRow("one down") << abc << "step" << 0 << 1 << "2:0 1:1 3:2";
        // A step beyond the edge leaves the order as it was, but the list is still numbered again
        // from 0.
        QTest::newRow("top cannot go up") << abc << "step" << 0 << -1 << "1:0 2:1 3:2";
        // The stored numbers begin at 1. Adding a module renumbers the whole list, so the old ones
        // become 0 and 1 and the new one gets 2.
        QTest::newRow("append renumbers") << R"([{"modul_id":4,"ordine":1},{"modul_id":5,"ordine":2}])"
                                          << "add" << 9 << 0 << "4:0 5:1 9:2";
        QTest::newRow("append to none") << "[]"
                                        << "add" << 9 << 0 << "9:0";
        // Row 1 is module 2, so 1 and 3 remain and the gap in the numbering closes.
        QTest::newRow("remove the middle") << abc << "remove" << 1 << 0 << "1:0 3:1";
        // The text "5" and the decimal 7.0 are read as whole numbers, and a null modul_id falls
        // back to id 6. The item whose only id is "x" has no usable id and is left out, so the
        // numbering runs on without a hole.
        QTest::newRow("ids as texts and fallbacks") << R"([{"modul_id":"5"},{"modul_id":null,"id":6},{"id":"x"},{"modul_id":7.0}])"
                                                    << "list" << 0 << 0 << "5:0 6:1 7:2";
    }
    void attachmentLists()
    {
        QFETCH(QString, items);
        QFETCH(QString, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, sent);
        // The leading colons reach the helper function, as the fetched column of the same name
        // hides it here.
        ListaAtasamente l(::items(items.toUtf8().constData()));
        QList<ModulAtasat> out;
        // Moving and stepping change the list in place, so the result is read back with lista().
        // Adding and removing return the list to be sent, so it is their return value that is
        // checked.
        if (op == QLatin1String("move")) {
            l.muta(a, b);
            out = l.lista();
        } else if (op == QLatin1String("step")) {
            l.mutaCu(a, b);
            out = l.lista();
        } else if (op == QLatin1String("add")) {
            out = l.cuAdaugat(a);
        } else if (op == QLatin1String("remove")) {
            out = l.fara(a);
        } else {
            out = l.lista();
        }
        QCOMPARE(wire(out), sent);
    }

    // Attached ids compare as whole numbers, whatever kind they came as.
    void notYetAttached()
    {
        // One id comes as text under modul_id and one as a number under id. Both must be
        // recognised in the library's 4, 5, 6, 7, which leaves 4 and 7 to offer.
        const ListaAtasamente l(items(R"([{"modul_id":"5","ordine":1},{"id":6}])"));
        QList<ModulContract> lib;
        for (qint64 id : {4, 5, 6, 7}) {
            ModulContract m;
            m.id = id;
            lib << m;
        }
        QStringList ids;
        for (const ModulContract &m : l.neatasate(lib))
            ids << QString::number(*m.id);
        QCOMPARE(ids.join(u','), QStringLiteral("4,7"));
        // A refused reply gives no value, while a successful one with null data gives an empty
        // list. Keeping the two apart stops a refusal from being shown as a contract without
        // modules.
        QVERIFY(!ListaAtasamente::dinRaspuns(json::parse(R"({"success":false,"data":[]})").as_object()));
        QVERIFY(ListaAtasamente::dinRaspuns(json::parse(R"({"success":true,"data":null})").as_object())->isEmpty());
    }

    // Expiry at fixed moments: from 00:00 of the end date an active contract is expired.
    void realStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sfarsit"); // "-" none
        QTest::addColumn<QString>("real");
        QTest::addColumn<QString>("label");
        QTest::newRow("ends today") << "activ"
                                    << "2026-03-05"
                                    << "expirat"
                                    << "Expirat";
        QTest::newRow("ended yesterday") << "activ"
                                         << "2026-03-04"
                                         << "expirat"
                                         << "Expirat";
        QTest::newRow("ends tomorrow") << "activ"
                                       << "2026-03-06"
                                       << "activ"
                                       << "Activ";
        QTest::newRow("no end") << "activ"
                                << "-"
                                << "activ"
                                << "Activ";
        // An end that cannot be read counts as no end, so the contract stays active although the
        // day it seems to name is past.
        QTest::newRow("unreadable end") << "activ"
                                        << "31.12.2025"
                                        << "activ"
                                        << "Activ";
        // When the text has a time, that moment decides. The clock stands at 10:30 and the end is
        // at 11:00, so the contract is still active; by the date alone it would have expired at
        // midnight.
        QTest::newRow("end with a time") << "activ"
                                         << "2026-03-05T11:00:00"
                                         << "activ"
                                         << "Activ";
        // Only an active contract turns into an expired one. A draft keeps its own status however
        // old its end date is.
        QTest::newRow("draft past its end") << "draft"
                                            << "2020-01-01"
                                            << "draft"
                                            << "Ciornă";
        QTest::newRow("suspended") << "suspendat"
                                   << "-"
                                   << "suspendat"
                                   << "Suspendat";
        // A status with no label of its own is shown as it is stored, so an unfamiliar value stays
        // visible.
        QTest::newRow("other") << "arhivat"
                               << "-"
                               << "arhivat"
                               << "arhivat";
    }
    void realStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, sfarsit);
        QFETCH(QString, real);
        QFETCH(QString, label);
        Contract c = sursa(QStringLiteral("anual"), QStringLiteral("2025-01-01"), std::nullopt);
        c.status = status;
        if (sfarsit != QLatin1String("-"))
            c.dataSfarsit = sfarsit;
        QCOMPARE(statusReal(c, Clock::now()), real);
        QCOMPARE(statusLabelReal(c, Clock::now()), label);
    }

    // Filters on the real status, the search on top, newest first, ties by number.
    void filterAndOrder_data()
    {
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<QString>("numere");
        // Traced: 10 and 9 were both registered on 1 March and A10 and A9 on 1 February, so the
        // number decides, with its digits compared by value. C1 has no registration date and is
        // placed by its start, 15 January 2026; D1 follows with June 2025, then E1, placed by its
        // start in 2024.
        QTest::newRow("all, newest first, 10 before 9, A10 before A9") << "toate"
                                                                       << ""
                                                                       << "10 9 A10 A9 C1 D1 E1";
        QTest::newRow("active excludes the one ending today") << "activ"
                                                              << ""
                                                              << "10";
        QTest::newRow("expired includes it") << "expirat"
                                             << ""
                                             << "9";
        QTest::newRow("drafts") << "draft"
                                << ""
                                << "A10 A9";
        // This filter looks at the periodicity and not at the status: C1 is terminated and E1
        // suspended, and both are shown.
        QTest::newRow("monthly") << "lunare"
                                 << ""
                                 << "C1 E1";
        QTest::newRow("search trimmed, any case") << "toate"
                                                  << "  ABC "
                                                  << "D1";
        QTest::newRow("search by client") << "toate"
                                          << "popescu"
                                          << "E1";
        // The search narrows what the filter let through: of the two drafts only A10 contains
        // "a1".
        QTest::newRow("search within a chip") << "draft"
                                              << "a1"
                                              << "A10";
        QTest::newRow("search by category") << "toate"
                                            << "TRANSP"
                                            << "10";
        // D1 has the title "Servicii abc" and the number D1. Run together they would contain
        // "abcd1", so the search must not match across the border of two texts.
        QTest::newRow("no match across two texts") << "toate"
                                                   << "abcd1"
                                                   << "";
        // If the texts were joined with a NUL between them, "abc" and a NUL would match the end of
        // D1's title. The search must find nothing here.
        QTest::newRow("a NUL in the search matches nothing") << "toate" << QStringLiteral("abc") + QChar(0) << "";
    }
    void filterAndOrder()
    {
        QFETCH(QString, filtru);
        QFETCH(QString, cautare);
        QFETCH(QString, numere);
        // The title repeats the number, so a row that searches by number can match in either text.
        // A missing registration date makes the contract sort by its start.
        auto make = [](const QString &nr, const QString &status, std::optional<QString> reg, const QString &start) {
            Contract c;
            c.numarContract = nr;
            c.titlu = QStringLiteral("Contract ") + nr;
            c.status = status;
            c.dataInregistrare = reg;
            c.dataInceput = start;
            return c;
        };
        QList<Contract> all{make("9", "activ", QStringLiteral("2026-03-01"), "2026-01-01"),
                            make("10", "activ", QStringLiteral("2026-03-01"), "2026-01-01"),
                            make("A9", "draft", QStringLiteral("2026-02-01"), "2026-01-01"),
                            make("A10", "draft", QStringLiteral("2026-02-01"), "2026-01-01"),
                            make("C1", "reziliat", std::nullopt, "2026-01-15"),
                            make("D1", "suspendat", QStringLiteral("2025-06-01"), "2025-06-01"),
                            make("E1", "suspendat", std::nullopt, "2024-01-01")};
        // These lines change contracts by their place in the list above, so inserting or
        // reordering entries there means adjusting the indexes. This one is contract 9, which ends
        // on the clock's day and is therefore the expired one.
        all[0].dataSfarsit = QStringLiteral("2026-03-05");
        all[4].tipPeriodicitate = QStringLiteral("lunar");
        all[5].titlu = QStringLiteral("Servicii abc");
        all[6].tipPeriodicitate = QStringLiteral("lunar");
        all[6].clientDenumire = QStringLiteral("Popescu Ion");
        all[1].categorieTip = QStringLiteral("Transport");
        QStringList got;
        for (const Contract &c : contracteFiltrate(all, filtru, cautare, Clock::now()))
            got << c.numarContract;
        QCOMPARE(got.join(u' '), numere);
    }

    void listTexts()
    {
        Contract c = sursa(QStringLiteral("lunar"), QStringLiteral("2025-03-01"), std::nullopt);
        QCOMPARE(lunaContract(c), QStringLiteral("Martie 2025"));
        // With a start that cannot be read there is no month to name, so the text is empty.
        // formatData() does the opposite and returns an unreadable date unchanged, so the user
        // still sees what is stored.
        c.dataInceput = QStringLiteral("martie");
        QCOMPARE(lunaContract(c), QString());
        QCOMPARE(formatData(QStringLiteral("2026-11-30")), QStringLiteral("30/11/2026"));
        QCOMPARE(formatData(QStringLiteral("30.11.2026")), QStringLiteral("30.11.2026"));
        QCOMPARE(formatData(QString()), QString());
    }

    // The form's saved maps on the wire: a minimal new contract, the CIM
    // and inspection sections by category, and an update.
    void formMaps_data()
    {
        QTest::addColumn<QString>("categorie"); // tip|obiect, "" none
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("body");
        // A section that does not apply is sent with each of its keys set to null and not left
        // out, in this fixed order.
        const QString cimNull = QStringLiteral(R"("nr_registru_general":null,"data_inregistrare_registru":null,"tip_durata":null,"tip_norma":null,"ore_saptamana":null,"salariu_brut":null,"spor_rural":null,"spor_suprasolicitare":null,"indemnizatie_dirigentie_proc":null,"norma_hrana":null,"loc_munca_secundar":null,"concediu_zile":null)");
        const QString inspNull =
            QStringLiteral(R"("cadru_inspectat_id":null,"tip_inspectie":null,"grad_vizat":null,"sesiune_examen":null,"nr_ore_inspectie":null,"tarif_orar":null)");
        // The %1 takes the category id, either 7 or the word null. The registration and start
        // dates are the fixed clock's day.
        const QString head = QStringLiteral(R"({"client_id":12,"categorie_id":%1,"numar_contract":"5","titlu":"Titlu","data_inregistrare":"2026-03-05","data_inceput":"2026-03-05","data_sfarsit":null,"tip_periodicitate":"anual","regenerare_automata":0,"luna_regenerare":null,"an_regenerare":null,"valoare_totala":null,"moneda":"RON","status":"draft","observatii":null,"aplica_semnatura":0,)");
        QTest::newRow("minimal new") << "" << false << head.arg("null") + cimNull + u',' + inspNull + u'}';
        // The category's type selects this section. The 18 hours go out as a decimal, written
        // 1.8E1, and the 30 days of leave as a whole number. The inspection values are typed as
        // well in formMaps(), but are sent as null.
        QTest::newRow("CIM only") << "Individual de munca|Normă" << false
                                  << head.arg(7) + QStringLiteral(R"("nr_registru_general":"4521","data_inregistrare_registru":"2026-02-01","tip_durata":"determinata","tip_norma":null,"ore_saptamana":1.8E1,"salariu_brut":null,"spor_rural":null,"spor_suprasolicitare":null,"indemnizatie_dirigentie_proc":null,"norma_hrana":null,"loc_munca_secundar":null,"concediu_zile":30,)")
                                         + inspNull + u'}';
        // Here it is the category's object, not its type, that selects the section. The 7 hours
        // are a whole number, and the hourly rate was left blank and so is null.
        QTest::newRow("inspection only") << "Prestări|Inspecție specială" << false
                                         << head.arg(7) + cimNull
                                                + QStringLiteral(R"(,"cadru_inspectat_id":12,"tip_inspectie":"speciala","grad_vizat":"I","sesiune_examen":"august 2026","nr_ore_inspectie":7,"tarif_orar":null})");
        // The id, the regeneration month 1, the year 2026 and the signature 1 come from the stored
        // contract, because the form does not change them. A new contract sends null, null and 0
        // in those last three places.
        QTest::newRow("update keeps what the form has no field for")
            << "" << true
            << QStringLiteral(R"({"id":103,"client_id":12,"categorie_id":null,"numar_contract":"5","titlu":"Titlu","data_inregistrare":"2026-03-05","data_inceput":"2026-03-05","data_sfarsit":null,"tip_periodicitate":"anual","regenerare_automata":0,"luna_regenerare":1,"an_regenerare":2026,"valoare_totala":null,"moneda":"RON","status":"draft","observatii":null,"aplica_semnatura":1,)")
                   + cimNull + u',' + inspNull + u'}';
    }
    void formMaps()
    {
        QFETCH(QString, categorie);
        QFETCH(bool, editing);
        QFETCH(QString, body);
        Client pf;
        pf.id = 12;
        pf.tipPersoana = TipPersoana::pf;
        pf.denumire = QStringLiteral("Popa Irina");
        pf.cnp = QStringLiteral("2850505040023");
        std::optional<Contract> edited;
        if (editing)
            edited = sursa(QStringLiteral("anual"), QStringLiteral("2026-01-01"), std::nullopt);
        // A stored category that the lists do not hold would keep its sections' values, as
        // editedUnknownCategory() shows. Removing it makes both sections empty in the update's
        // body.
        if (edited)
            edited->categorieId.reset();
        ContractFormular f = ContractFormular::din(edited, {pf}, {}, Clock::today());
        f.setText(QStringLiteral("numar_contract"), QStringLiteral(" 5 "));
        f.setText(QStringLiteral("titlu"), QStringLiteral("Titlu"));
        f.setText(QStringLiteral("valoare_totala"), QString());
        // Text made only of blanks is sent as null, while the number typed as " 5 " goes out
        // trimmed.
        f.setText(QStringLiteral("observatii"), QStringLiteral("   "));
        f.periodicitate = QStringLiteral("anual");
        f.regenerare = false;
        f.moneda = QStringLiteral("RON");
        f.status = QStringLiteral("draft");
        f.inregistrare = f.inceput = Clock::today();
        f.sfarsit.reset();
        // The client is set directly and not through alegeClient(), so its auto-fill does not
        // write into fields whose values the expected bodies fix.
        f.client = pf;
        // Values of both sections typed: only the category's go out.
        for (const QString &k : ContractFormular::cheiCIM() + ContractFormular::cheiInspectie())
            f.setText(k, QString());
        // The section fields were just emptied, so what the source contract filled in, such as its
        // hourly rate, does not reach the body; only the values typed from here on can.
        f.setText(QStringLiteral("nr_registru_general"), QStringLiteral(" 4521 "));
        f.setText(QStringLiteral("ore_saptamana"), QStringLiteral("18"));
        f.setText(QStringLiteral("concediu_zile"), QStringLiteral("30"));
        f.dataRegistru = QDate(2026, 2, 1);
        f.durata = TipDurata::determinata;
        f.norma.reset();
        f.setText(QStringLiteral("sesiune_examen"), QStringLiteral("august 2026"));
        f.setText(QStringLiteral("nr_ore_inspectie"), QStringLiteral("7"));
        f.cadru = pf;
        f.tipInspectie = TipInspectie::speciala;
        f.gradVizat = GradVizat::gradI;
        // The category is chosen after both sections were filled in, so choosing it must not wipe
        // what was typed in the section that applies. The row gives type and object separated by a
        // bar.
        if (!categorie.isEmpty()) {
            CategorieContract cat;
            cat.id = 7;
            cat.tip = categorie.section(u'|', 0, 0);
            cat.obiect = categorie.section(u'|', 1, 1);
            f.alegeCategorie(cat);
        }
        const auto s = f.contract();
        // On failure this prints the form's message and the keys of the fields with errors, which
        // the missing contract alone would not explain.
        QVERIFY2(s.contract, qPrintable(s.mesaj + QStringList(s.erori.keys()).join(u',')));
        // Only the action this row should use is scripted, so sending an add in place of an update
        // does not get the expected reply.
        server.on(kContracte, editing ? QStringLiteral("update") : QStringLiteral("add"), fake::Reply::ok());
        const ContracteService svc(*admin);
        const json::object reply = editing ? await(svc.updateContract(*s.contract)) : await(svc.addContract(*s.contract));
        QVERIFY(jr::isTrue(reply.if_contains("success")));
        // The whole body is compared as text, so a change in key order, in a null or in how a
        // number is written fails here.
        QCOMPARE(QString::fromUtf8(server.requests().last().body), body);
    }

    // A stored category the lists do not hold keeps its sections' values until the user changes it.
    void editedUnknownCategory()
    {
        Contract c = sursa(QStringLiteral("anual"), QStringLiteral("2026-01-01"), std::nullopt);
        c.categorieId = 99;
        c.salariuBrut = 6850;
        Client cl;
        // This id matches the base contract's client, so the form finds its client and contract()
        // can succeed.
        cl.id = 13;
        ContractFormular f = ContractFormular::din(c, {cl}, {}, Clock::today());
        QVERIFY(!f.categorie);
        // The form has no category to show, yet 99 is kept, and so are values from both sections:
        // with an unknown category there is no telling which section applies, so neither is
        // emptied.
        auto s = f.contract();
        QVERIFY(s.contract);
        QCOMPARE(s.contract->categorieId.value_or(0), 99);
        QCOMPARE(s.contract->salariuBrut.value_or(0), 6850.0);
        QCOMPARE(s.contract->cadruInspectatId.value_or(0), 12);
        // Choosing no category is a change by the user, unlike not finding the stored one. From
        // here the stored id no longer counts and the section values are dropped with it.
        f.alegeCategorie(std::nullopt);
        s = f.contract();
        QVERIFY(!s.contract->categorieId);
        QVERIFY(!s.contract->salariuBrut);
        QVERIFY(!s.contract->nrRegistruGeneral);
    }

    // Checks: required texts on the trimmed text, unreadable numbers named, no client.
    void formChecks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error"); // "" none
        QTest::addColumn<QString>("sent");  // valoare_totala as sent, "" not looked at
        QTest::newRow("blank number") << "numar_contract"
                                      << "   "
                                      << "Obligatoriu"
                                      << "";
        QTest::newRow("blank title") << "titlu"
                                     << " \t "
                                     << "Obligatoriu"
                                     << "";
        // A comma is accepted as the decimal sign, so 12,5 is sent as 12.5.
        QTest::newRow("comma decimal") << "valoare_totala"
                                       << "12,5"
                                       << ""
                                       << "12.5";
        // With both a point and a comma the text is refused with an error on the field and no
        // contract is made, so an amount is not saved with a wrong size.
        QTest::newRow("grouped thousands") << "valoare_totala"
                                           << "1.234,5"
                                           << "Număr invalid (ex: 1500.50)"
                                           << "";
        QTest::newRow("words") << "valoare_totala"
                               << "o mie"
                               << "Număr invalid (ex: 1500.50)"
                               << "";
    }
    void formChecks()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, sent);
        Client cl;
        cl.id = 13;
        ContractFormular f = ContractFormular::din(std::nullopt, {cl}, {}, Clock::today());
        f.setText(QStringLiteral("numar_contract"), QStringLiteral("5"));
        f.setText(QStringLiteral("titlu"), QStringLiteral("T"));
        f.client = cl;
        // The form is valid up to this line. Typing the row's text over one field last makes that
        // field the only source of an error.
        f.setText(key, typed);
        const auto s = f.contract();
        QCOMPARE(s.erori.value(key), error);
        QCOMPARE(s.contract.has_value(), error.isEmpty());
        if (!sent.isEmpty())
            QCOMPARE(zecimalText(s.contract->valoareTotala.value_or(0)), sent);
        f.client.reset();
        // The field is made valid again so that the missing client is all that is left to report.
        // A blank total is allowed, while the number and the title need some text.
        f.setText(key, key == QLatin1String("valoare_totala") ? QString() : QStringLiteral("x"));
        QCOMPARE(f.contract().mesaj, QStringLiteral("Selectați un client"));
    }

    // The fill from a stored contract and a natural person's auto-fill.
    void formFillAndAutoFill()
    {
        // The three dates fail in different ways: a word, a month 13 and 30 February. The start
        // and the registration date fall back to today, but the end becomes none, since an
        // invented end would make the contract expire.
        Contract c = sursa(QStringLiteral("lunar"), QStringLiteral("nu"), QStringLiteral("2026-13-01"));
        c.valoareTotala = 1500;
        c.oreSaptamana = 18;
        c.concediuZile = 62;
        c.dataInregistrare = QStringLiteral("2026-02-30");
        ContractFormular f = ContractFormular::din(c, {}, {}, Clock::today());
        // Decimal fields show at least one decimal, so 1500 reads "1500.0", while the days of
        // leave are a whole number and read "62".
        QCOMPARE(f.text(QStringLiteral("valoare_totala")), QStringLiteral("1500.0"));
        QCOMPARE(f.text(QStringLiteral("ore_saptamana")), QStringLiteral("18.0"));
        QCOMPARE(f.text(QStringLiteral("concediu_zile")), QStringLiteral("62"));
        QCOMPARE(f.inceput, Clock::today());
        QCOMPARE(f.inregistrare, Clock::today());
        QVERIFY(!f.sfarsit);
        QVERIFY(!f.client);

        ContractFormular nou = ContractFormular::din(std::nullopt, {}, {}, Clock::today());
        // Typed before the client is chosen, to show that the auto-fill writes only into empty
        // fields: the 20 stays although the client has 18, while the empty salary takes the
        // client's 5120.5.
        nou.setText(QStringLiteral("ore_saptamana"), QStringLiteral("20"));
        Client pf;
        pf.id = 12;
        pf.tipPersoana = TipPersoana::pf;
        pf.denumire = QStringLiteral("Popa Irina");
        pf.functie = QStringLiteral("Profesor");
        pf.oreSaptamana = 18;
        pf.salariuBrut = 5120.5;
        nou.alegeClient(pf);
        QCOMPARE(nou.text(QStringLiteral("ore_saptamana")), QStringLiteral("20"));
        QCOMPARE(nou.text(QStringLiteral("salariu_brut")), QStringLiteral("5120.5"));
        QCOMPARE(nou.text(QStringLiteral("titlu")), QStringLiteral("Profesor – Popa Irina"));
        ContractFormular pj = ContractFormular::din(std::nullopt, {}, {}, Clock::today());
        // The same record is turned into a legal person, so the person type is the only difference
        // and the title must stay empty.
        pf.tipPersoana = TipPersoana::pj;
        pj.alegeClient(pf);
        QVERIFY(pj.text(QStringLiteral("titlu")).isEmpty());
        QCOMPARE(textClient(pf), QStringLiteral("Popa Irina"));
        // Until now the person had no CNP. Once it is set, textCadru() adds it in parentheses
        // after the name.
        pf.cnp = QStringLiteral("2850505040023");
        QCOMPARE(textCadru(pf), QStringLiteral("Popa Irina (CNP 2850505040023)"));

        // The client dialog's fill: shortest exact decimals, an empty country kept, absent ones defaulted.
        Client edited;
        edited.oreSaptamana = 40;
        edited.salariuBrut = 5120.123456789012;
        // An empty text that was stored is not the same as a value that was never set. The country
        // stays empty, while the nationality, not set here at all, gets its default.
        edited.tara = QString();
        const ClientForm cf = ClientForm::of(edited);
        QCOMPARE(cf.texte.value(QStringLiteral("ore_saptamana")), QStringLiteral("40.0"));
        QCOMPARE(cf.texte.value(QStringLiteral("salariu_brut")), QStringLiteral("5120.123456789012"));
        QCOMPARE(cf.texte.value(QStringLiteral("tara")), QString());
        QCOMPARE(cf.texte.value(QStringLiteral("nationalitate")), QStringLiteral("Română"));
        // Without a client the form starts from the defaults, so here the country is filled in.
        QCOMPARE(ClientForm::of(std::nullopt).texte.value(QStringLiteral("tara")), QStringLiteral("România"));
    }

    void texts_data()
    {
        // The kind column picks the function that gets the input; its result is turned into text
        // so that one column can hold the expected value of them all.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("60 whole") << "cut" << QString(60, u'a') << QString(60, u'a');
        // The dots come on top of the limit: 61 characters become the first 60 plus three dots, 63
        // in all. Exactly 60 are left whole.
        QTest::newRow("61 cut") << "cut" << QString(61, u'a') << QString(60, u'a') + QStringLiteral("...");
        QTest::newRow("80 whole") << "cut80" << QString(80, u'b') << QString(80, u'b');
        QTest::newRow("81 cut") << "cut80" << QString(81, u'b') << QString(80, u'b') + QStringLiteral("...");
        QTest::newRow("order with blanks") << "order"
                                           << " 7 "
                                           << "7";
        QTest::newRow("negative order") << "order"
                                        << "-3"
                                        << "-3";
        // A fraction is not rounded or cut to 2. Anything that is not a whole number gives 0, the
        // same as an empty field.
        QTest::newRow("fraction order") << "order"
                                        << "2.5"
                                        << "0";
        QTest::newRow("letters order") << "order"
                                       << "abc"
                                       << "0";
        QTest::newRow("empty order") << "order"
                                     << ""
                                     << "0";
        QTest::newRow("1500") << "dec"
                              << "1500"
                              << "1500.0";
        QTest::newRow("1500.5") << "dec"
                                << "1500.5"
                                << "1500.5";
        // The shortest text that reads back as the same double. Cutting to fewer digits would give
        // 0.3, a different number.
        QTest::newRow("shortest exact") << "dec"
                                        << "0.30000000000000004"
                                        << "0.30000000000000004";
        QTest::newRow("comma") << "read"
                               << "12,5"
                               << "12.5";
        // Blank and unreadable text give the same answer from the reader, so a caller that allows
        // blanks must look at the text itself before it reports an error.
        QTest::newRow("blank") << "read"
                               << "  "
                               << "none";
        QTest::newRow("grouped") << "read"
                                 << "1.234,5"
                                 << "none";
        QTest::newRow("month 6") << "month"
                                 << "6"
                                 << "Iunie";
        // A number outside 1 to 12 gives an empty name, not an error.
        QTest::newRow("month 13") << "month"
                                  << "13"
                                  << "";
    }
    void texts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, in);
        QFETCH(QString, out);
        if (kind == QLatin1String("cut"))
            QCOMPARE(scurtat(in, 60), out);
        else if (kind == QLatin1String("cut80"))
            QCOMPARE(scurtat(in, 80), out);
        else if (kind == QLatin1String("order"))
            QCOMPARE(QString::number(intregSauZero(in)), out);
        else if (kind == QLatin1String("dec"))
            QCOMPARE(zecimalText(in.toDouble()), out);
        else if (kind == QLatin1String("read")) {
            // No value is written as "none", which keeps a failed reading apart from a zero.
            const auto v = citesteZecimal(in);
            QCOMPARE(v ? zecimalText(*v) : QStringLiteral("none"), out);
        } else
            QCOMPARE(numeLuna(in.toInt()), out);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included at the end
// of that same file; without it the class's meta-object code would be missing and the test would
// not link.
QTEST_MAIN(TestContracteLista)
#include "test_contracte_lista.moc"
