// Filling templates: the client picker's list, the client map, the date and
// school values with their precedence, the split into automatic values and
// fields, the summary kept in the remarks, the stored file names and a
// contract's prefill.
#include "modules/contracte/contracte_generare.h"
#include "test_env.h"

#include <QTest>

using namespace Contracte;
using namespace Contracte::Generare;

namespace {
// The parse result is dereferenced without a check and as_object() expects an object, so each
// literal passed here must be valid JSON with an object at the top.
Client client(const char *jsonText) { return Client::fromJson(jr::parse(QByteArray(jsonText))->as_object()); }
Contract contract(const char *jsonText) { return Contract::fromJson(jr::parse(QByteArray(jsonText))->as_object()); }
// Keeps the order of the list it is given, so one comparison in picker() checks both which clients
// were kept and how they were sorted.
QStringList names(const QList<Client> &l)
{
    QStringList out;
    for (const Client &c : l)
        out << c.denumire;
    return out;
}
// Built once and shared by reference between picker() and pickerTexts(). Positions matter:
// pickerTexts() reads entries 0, 1 and 2 by index, so a new client belongs at the end, and the
// counts and expected lists change with it.
const QList<Client> &lista()
{
    static const QList<Client> l = {
        client(R"({"id":1,"tip_persoana":"PJ","denumire":"Firma Alfa","cif":"RO123"})"),
        client(R"({"id":2,"tip_persoana":"PF","denumire":"ana Pop","cnp":"1800101123456","functie":"Profesor"})"),
        client(R"({"id":3,"tip_persoana":"PF","denumire":"Bogdan Ion","cnp":"2900101","localitate":"Bacău"})"),
        client(R"({"id":4,"tip_persoana":"PJ","denumire":"Școala Beta","cif":"RO999"})"),
    };
    return l;
}
} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot of the same name ending
// in _data. Apart from the constant list of clients the tests share nothing, so they can run alone
// or in a different order.
class TestContracteGenerare : public QObject {
    Q_OBJECT
private slots:
    void picker_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("tip"); // -1 all, 0 pf, 1 pj
        QTest::addColumn<QStringList>("expected");
        // Names are compared by character code, not by alphabet: "B" (0x42) sorts before "a"
        // (0x61), so Bogdan precedes ana, and "F" precedes "Ș" (U+0218). A comparison that ignores
        // case or follows the locale would put ana first.
        QTest::newRow("all: persons first, code order")
            << "" << -1 << QStringList{"Bogdan Ion", "ana Pop", "Firma Alfa", "Școala Beta"};
        QTest::newRow("pf") << "" << 0 << QStringList{"Bogdan Ion", "ana Pop"};
        QTest::newRow("pj") << "" << 1 << QStringList{"Firma Alfa", "Școala Beta"};
        // The query is trimmed and lower-cased before matching, so "  ANA " finds "ana Pop".
        QTest::newRow("name lower") << "  ANA " << -1 << QStringList{"ana Pop"};
        // The stored code has to be lower-cased as well: "ro1" matches "RO123" and leaves out
        // "RO999". Lower-casing the query alone would find nothing.
        QTest::newRow("cif lower-cased too") << "ro1" << -1 << QStringList{"Firma Alfa"};
        QTest::newRow("cnp") << "29001" << -1 << QStringList{"Bogdan Ion"};
        QTest::newRow("job") << "profes" << -1 << QStringList{"ana Pop"};
        // "ro9" does match Școala Beta by its CIF, but that client is a company and the row asks
        // for persons. Both conditions must hold, so the list is empty.
        QTest::newRow("kind and query") << "ro9" << 0 << QStringList{};
    }
    void picker()
    {
        QFETCH(QString, query);
        QFETCH(int, tip);
        QFETCH(QStringList, expected);
        // An empty optional means no filter by kind. The table writes that case as -1, so t is set
        // just for 0 and 1.
        std::optional<TipPersoana> t;
        if (tip >= 0)
            t = tip == 0 ? TipPersoana::pf : TipPersoana::pj;
        QCOMPARE(names(clientiListati(lista(), query, t)), expected);
    }

    void pickerTexts()
    {
        QCOMPARE(numarDeTip(lista(), TipPersoana::pf), 2);
        QCOMPARE(numarDeTip(lista(), TipPersoana::pj), 2);
        // The subtitle starts with the identity code and adds one more detail when there is one:
        // the job for ana Pop, the town for Bogdan Ion. Firma Alfa has neither, so its CIF stands
        // alone without a bullet.
        QCOMPARE(subtitluClient(lista()[1]), QStringLiteral("CNP 1800101123456 • Profesor"));
        QCOMPARE(subtitluClient(lista()[2]), QStringLiteral("CNP 2900101 • Bacău"));
        QCOMPARE(subtitluClient(lista()[0]), QStringLiteral("CIF RO123"));
        // The message shows the query as it was searched, trimmed and lower-cased: " XyZ " becomes
        // xyz. The closing quote is the plain ASCII one. A query of spaces counts as no query and
        // gets the other text.
        QCOMPARE(textGol(QStringLiteral(" XyZ ")), QStringLiteral("Niciun rezultat pentru „xyz\""));
        QCOMPARE(textGol(QStringLiteral("  ")), QStringLiteral("Niciun client"));
    }

    void clientMap_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Shared by the rows that need a filled-in client. It has cnp_contact but no cnp on
        // purpose: the "cnp fallback" row depends on that gap.
        const QString full = R"({"tip_persoana":"PF","denumire":"Ion Pop","strada":"Str. Lungă 5","localitate":"Bacău","judet":"Bacău",
            "ci_data_eliberare":"2019-03-07","grad_didactic":"II","salariu_brut":850.5,"ore_saptamana":17.5,
            "vechime_invatamant_ani":12,"iban":"RO49","cnp_contact":"999"})";
        QTest::newRow("address") << full << "adresa_prestator"
                                 << "Str. Lungă 5, Bacău, jud. Bacău";
        // In a composed address an empty street gives way to the address line. The next two rows
        // show that the street key on its own follows a different rule.
        QTest::newRow("address line when street empty")
            << R"({"denumire":"X","strada":"","adresa":"Sat Nou nr. 3","localitate":"Bacău","judet":"Bacău"})"
            << "adresa_client"
            << "Sat Nou nr. 3, Bacău, jud. Bacău";
        // For the street key, empty and absent differ: an empty strada is taken as given and stays
        // empty, while a missing one is replaced by adresa. Reading the JSON must therefore keep
        // the two cases apart.
        QTest::newRow("empty street stays empty") << R"({"denumire":"X","strada":"","adresa":"Sat Nou"})"
                                                  << "strada_salariat"
                                                  << "";
        QTest::newRow("absent street takes the line") << R"({"denumire":"X","adresa":"Sat Nou"})"
                                                      << "strada_salariat"
                                                      << "Sat Nou";
        // An empty county drops the "jud." prefix together with its comma, leaving just the town.
        QTest::newRow("no county, no jud.") << R"({"denumire":"X","localitate":"Iași","judet":""})"
                                            << "adresa_salariat"
                                            << "Iași";
        QTest::newRow("cnp fallback") << full << "cnp_declarant"
                                      << "999";
        QTest::newRow("issue date") << full << "ci_data_eliberare"
                                    << "07.03.2019";
        // Text that cannot be read as a date is passed through unchanged instead of being blanked,
        // so what was typed still reaches the document.
        QTest::newRow("issue date not a date") << R"({"denumire":"X","ci_data_eliberare":"mai 2019"})"
                                               << "ci_data_eliberare"
                                               << "mai 2019";
        QTest::newRow("grade") << full << "grad_didactic"
                               << "Gradul II";
        QTest::newRow("no grade") << R"({"denumire":"X"})"
                                  << "grad_didactic"
                                  << "";
        QTest::newRow("salary") << full << "salariu_brut"
                                << "850.50";
        // A fraction brings two decimals, 17.5 giving "17.50", while a whole number of hours is
        // written without any, 18 giving "18".
        QTest::newRow("hours keep their half") << full << "ore_saptamana"
                                               << "17.50";
        QTest::newRow("whole hours") << R"({"denumire":"X","ore_saptamana":18})"
                                     << "ore_saptamana"
                                     << "18";
        QTest::newRow("seniority") << full << "vechime_invatamant"
                                   << "12";
        // An unknown seniority is an empty text, not "0", and its key is still in the map.
        QTest::newRow("unknown seniority empty") << R"({"denumire":"X"})"
                                                 << "vechime_invatamant"
                                                 << "";
        QTest::newRow("company fills person names") << R"({"tip_persoana":"PJ","denumire":"SC Alfa"})"
                                                    << "nume_salariat"
                                                    << "SC Alfa";
        QTest::newRow("iban") << full << "cont_bancar"
                              << "RO49";
    }
    void clientMap()
    {
        QFETCH(QString, json);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The temporary from toUtf8() lives until the end of this statement, long enough for
        // client() to parse it. Keeping its constData() pointer for a later statement would leave
        // it dangling.
        const QMap<QString, QString> m = mapareClient(client(json.toUtf8().constData()));
        // value() returns an empty string for a missing key, so without this check the rows that
        // expect "" would pass even if the key were gone.
        QVERIFY2(m.contains(key), qPrintable(key));
        QCOMPARE(m.value(key), expected);
    }

    void clientMapSize()
    {
        // A client with nothing but a name still yields 35 keys, most of them with no data behind
        // them. Giving hours and salary raises the count to 37, so those values add keys only when
        // they exist. A key added to the map changes both numbers.
        QCOMPARE(mapareClient(client(R"({"denumire":"X"})")).size(), 35);
        QCOMPARE(mapareClient(client(R"({"denumire":"X","ore_saptamana":2,"salariu_brut":1})")).size(), 37);
    }

    void knownValues()
    {
        // A fixed day with one-digit day and month, so the checks below also prove the zero
        // padding: 5 gives "05" and 3 gives "03".
        const QDate azi(2026, 3, 5);
        const auto dates = valoriCunoscute(azi, std::nullopt);
        QCOMPARE(dates.value("data_zi"), QStringLiteral("05"));
        QCOMPARE(dates.value("data_luna"), QStringLiteral("03"));
        QCOMPARE(dates.value("data_an"), QStringLiteral("2026"));
        // The server's values win over the computed date; an empty one makes a field.
        const auto known =
            valoriCunoscute(azi, QMap<QString, QString>{{"data_an", "2025"}, {"nume_scoala", ""}, {"cif_scoala", "123"}});
        // The date passed in is in 2026, so reading 2025 shows that the given value replaced the
        // computed one.
        QCOMPARE(known.value("data_an"), QStringLiteral("2025"));
        // A key becomes automatic only if it has a non-empty value. nume_scoala is known but empty
        // and x is not known at all, so both are left for the user, in the order of the key list.
        const Impartire s = imparte({"cif_scoala", "data_an", "nume_scoala", "x"}, known);
        QCOMPARE(s.automate, (QList<QPair<QString, QString>>{{"cif_scoala", "123"}, {"data_an", "2025"}}));
        QCOMPARE(s.deCompletat, (QStringList{"nume_scoala", "x"}));
        // The subscriber's letterhead: "prof." for a missing title.
        Abonat a;
        a.denumire = QStringLiteral("Liceul X");
        a.cif = QStringLiteral("42");
        const auto f = valoriScoalaRezerva(a);
        QCOMPARE(f.value("director_titlu"), QStringLiteral("prof."));
        QCOMPARE(f.value("minister_uppercase"), QStringLiteral("MINISTERUL EDUCAȚIEI"));
        // Pins the number of keys in the fallback set, so a key added or removed there has to be
        // reflected here.
        QCOMPARE(f.size(), 10);
    }

    void labels()
    {
        QCOMPARE(prettyLabel("nr_inregistrare"), QStringLiteral("Nr inregistrare"));
        // The limit applies to the text before the dots: 61 characters are cut to 60 and get
        // "...", 63 in all, while exactly 60 stay untouched.
        QCOMPARE(scurt60(QString(61, 'a')), QString(60, 'a') + "...");
        QCOMPARE(scurt60(QString(60, 'a')), QString(60, 'a'));
    }

    void summary_data()
    {
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no remarks") << ""
                                    << "[Date: Clasa: VII A • Functie: profesor]";
        // The user's remark is trimmed and put first, then a dash and the bracketed summary.
        QTest::newRow("remarks") << " urgent "
                                 << "urgent — [Date: Clasa: VII A • Functie: profesor]";
    }
    void summary()
    {
        QFETCH(QString, obs);
        QFETCH(QString, expected);
        const QStringList fields{"ci_numar", "clasa", "cnp_elev", "functie", "gol", "nr_inregistrare"};
        // Only clasa and functie reach the summary. nr_inregistrare, cnp_elev and ci_numar are
        // left out although they are filled in, and gol is left out because it holds just spaces.
        // The value " VII A " also loses its outer spaces.
        const QMap<QString, QString> typed{{"functie", "profesor"},      {"clasa", " VII A "},
                                           {"nr_inregistrare", " 123 "}, {"cnp_elev", "5010101"},
                                           {"ci_numar", "123456"},       {"gol", "  "}};
        QCOMPARE(observatii(obs, rezumat(fields, typed)), expected);
        // When no field has anything to show, the summary is empty, and with no remark either the
        // result is an empty text without a leftover "[Date: ]".
        QCOMPARE(observatii(QString(), rezumat({"gol"}, typed)), QString());
    }

    void fileNames()
    {
        QCOMPARE(numeFisier(QStringLiteral("Adeverință salariat")), QStringLiteral("Adeverință salariat.docx"));
        QCOMPARE(numeFisierContract(QStringLiteral("Fișă post"), QStringLiteral("12/2024")), QStringLiteral("Fișă post_12_2024.docx"));
        // In the title the slash becomes an underscore while the hyphen and underscore stay. Each
        // dot of the number is replaced too, so ".." gives two underscores after the joining one,
        // three in a row. The dot of .docx is added afterwards.
        QCOMPARE(numeFisierContract(QStringLiteral("a/b-c_d"), QStringLiteral("..")), QStringLiteral("a_b-c_d___.docx"));
    }

    void prefill_data()
    {
        QTest::addColumn<QString>("contractJson");
        QTest::addColumn<QString>("clientJson");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<absent>" when not in the map
        const QString c = R"({"numar_contract":"12/2024","client_id":1,"data_inregistrare":"2024-09-02","data_inceput":"2024-09-15",
            "ore_saptamana":40,"salariu_brut":4500.5,"tip_norma":"partiala","tip_inspectie":"speciala_grad_I_doctor","grad_vizat":"I"})";
        // The empty strings are deliberate: cnp must fall back to cnp_contact, and the address
        // must skip the street and county.
        const QString pf = R"({"id":1,"tip_persoana":"PF","denumire":"Ion Pop","cnp":"","cnp_contact":"77","strada":"","localitate":"Bacău","judet":""})";
        const QString pj = R"({"id":1,"tip_persoana":"PJ","denumire":"SC Alfa","ci_data_eliberare":"2020-01-31T00:00:00"})";
        QTest::newRow("number") << c << pf << "nr_contract"
                                << "12/2024";
        QTest::newRow("contract date") << c << pf << "data_contract"
                                       << "02.09.2024";
        QTest::newRow("start") << c << pf << "data_inceput"
                               << "15.09.2024";
        // The inspection date is taken from the contract's start, 15 September, not from its
        // registration on 2 September.
        QTest::newRow("inspection date") << c << pf << "data_inspectie"
                                         << "15.09.2024";
        // Here a person's name gets a form of address, which mapareClient() does not show for a
        // company. The company rows below differ by key: nume_salariat stays bare, while
        // nume_prestator gets the capitalised form even for a company.
        QTest::newRow("pf name") << c << pf << "nume_salariat"
                                 << "domnul/doamna Ion Pop";
        QTest::newRow("pj name") << c << pj << "nume_salariat"
                                 << "SC Alfa";
        QTest::newRow("pj provider") << c << pj << "nume_prestator"
                                     << "Domnul/Doamna SC Alfa";
        QTest::newRow("cnp contact") << c << pf << "cnp"
                                     << "77";
        // The time after the T is dropped and the day alone is formatted.
        QTest::newRow("issue date-time") << c << pj << "ci_data_eliberare"
                                         << "31.01.2020";
        QTest::newRow("address only what exists") << c << pf << "adresa_prestator"
                                                  << "Bacău";
        QTest::newRow("no client rows") << c << ""
                                        << "nume_salariat"
                                        << "<absent>";
        // Monthly hours are the weekly ones times four: 40 gives 160, 12.5 gives 50 and 7.25 gives
        // 29. Rounding the weekly figure before multiplying would break the last two.
        QTest::newRow("hours 40") << c << pf << "ore_luna"
                                  << "160";
        QTest::newRow("hours 12.5") << R"({"ore_saptamana":12.5})"
                                    << ""
                                    << "ore_luna"
                                    << "50";
        QTest::newRow("hours 7.25") << R"({"ore_saptamana":7.25})"
                                    << ""
                                    << "ore_luna"
                                    << "29";
        QTest::newRow("hours 7.25 written") << R"({"ore_saptamana":7.25})"
                                            << ""
                                            << "ore_saptamana"
                                            << "7.25";
        QTest::newRow("salary") << c << pf << "salariu_brut"
                                << "4500.50";
        QTest::newRow("part-time") << c << pf << "fractiune_norma"
                                   << "0.5";
        QTest::newRow("inspection") << c << pf << "tip_inspectie_text"
                                    << "specială gradul I (doctor)";
        QTest::newRow("grade") << c << pf << "grad_vizat"
                               << "I";
        // Without weekly hours the key is left out altogether, unlike the empty texts that
        // mapareClient() gives for unknown values.
        QTest::newRow("no hours") << R"({})"
                                  << ""
                                  << "ore_luna"
                                  << "<absent>";
        // The contract date is looked for in three steps: the registration date, then the start
        // date, then the day passed in. Here the first is missing and the second unreadable, so
        // the third is used.
        QTest::newRow("unreadable dates: today") << R"({"data_inceput":"sept. 2024"})"
                                                 << ""
                                                 << "data_contract"
                                                 << "05.03.2026";
        // The same unreadable text is kept as it stands under its own key, although it could not
        // serve as the contract date.
        QTest::newRow("unreadable start kept") << R"({"data_inceput":"sept. 2024"})"
                                               << ""
                                               << "data_inceput"
                                               << "sept. 2024";
        QTest::newRow("start as contract date") << R"({"data_inceput":"2024-09-15"})"
                                                << ""
                                                << "data_contract"
                                                << "15.09.2024";
        QTest::newRow("day") << R"({})"
                             << ""
                             << "data_zi"
                             << "05";
    }
    void prefill()
    {
        QFETCH(QString, contractJson);
        QFETCH(QString, clientJson);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // An empty clientJson means a contract without a client, which differs from a client with
        // empty fields: the client's keys are then not in the map.
        std::optional<Client> k;
        if (!clientJson.isEmpty())
            k = client(clientJson.toUtf8().constData());
        const auto m = prefillContract(contract(contractJson.toUtf8().constData()), k, std::nullopt, std::nullopt,
                                       QDate(2026, 3, 5));
        // Absence needs its own check, because value() would return an empty string for a missing
        // key and hide the difference.
        if (expected == QLatin1String("<absent>"))
            QVERIFY(!m.contains(key));
        else
            QCOMPARE(m.value(key), expected);
    }

    void prefillSchoolAndTeacher()
    {
        Abonat a;
        a.denumire = QStringLiteral("Liceul X");
        // The third argument is the inspected teacher and the fourth the school. The teacher's
        // name gets no form of address.
        const auto m = prefillContract(contract(R"({"cadru_inspectat_id":3})"), std::nullopt,
                                       client(R"({"id":3,"denumire":"Maria Ene"})"), a, QDate(2026, 3, 5));
        QCOMPARE(m.value("cadru_inspectat_nume"), QStringLiteral("Maria Ene"));
        QCOMPARE(m.value("nume_scoala"), QStringLiteral("Liceul X"));
        QCOMPARE(m.value("director_titlu"), QStringLiteral("prof."));
        // valoriScoalaRezerva() offers this key, but the prefill leaves it out, so the two sets of
        // school values are not interchangeable.
        QVERIFY(!m.contains("minister_uppercase"));
        // Counts the entries that have a value: a and c do, b is empty.
        QCOMPARE(completate({{"a", "1"}, {"b", ""}, {"c", "x"}}), 2);
    }
};

// Runs the tests on a QCoreApplication, with no display needed. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestContracteGenerare)
#include "test_contracte_generare.moc"
