// The competence-certificate register's rules without a screen: the print
// status and the missing-field list of a record, the counts taken over every
// record whatever the filters, the search without folding of diacritics,
// the issue-date conversions, the competence levels in their three forms,
// the labels of the edit and common-data fields, the display name.
#include "modules/certificate/cert_competente.h"

#include <QTest>

namespace Competente = Certificate::Competente;

namespace {
// The parse result is dereferenced without a check, so the text handed in must be valid JSON with
// an object at its root.
json::object obj(const QByteArray &text) { return jr::parse(text)->as_object(); }
// The order counts: the missing-field list is compared with it item by item. The key x_necunoscut
// stands for a field that has no label, and cnp is here to show that it stays out of that list.
const QStringList kPrint = {QStringLiteral("nume"),  QStringLiteral("cnp"),          QStringLiteral("serie_certificat"),
                            QStringLiteral("nivel"), QStringLiteral("x_necunoscut"), QStringLiteral("nume_director")};
} // namespace

// Qt Test runs the private slots as tests and calls a slot named like a test plus _data first, to
// fill its rows. QFETCH finds a column by its name, so a name or type changed in one of the two
// must be changed in the other.
class TestCertCompetenteRules : public QObject {
    Q_OBJECT
private slots:
    void status_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lipsa");
        // Holds a value for each kPrint field except cnp, as a fragment without braces, so that a
        // row can put its own cnp in front and only the cnp decides the status.
        const QByteArray full = R"("nume":"Pop","serie_certificat":"CL","nivel":"B2","x_necunoscut":"1","nume_director":"D")";
        // Thirteen digits are enough for status 2. The control digit worked out from the first
        // twelve is 8 while the text ends in 3, and the record still counts as ready.
        QTest::newRow("ready, wrong check digit") << QByteArray("{\"cnp\":\"1234567890123\"," + full + "}") << 2 << QStringList();
        QTest::newRow("13 digits with blanks around")
            << QByteArray("{\"cnp\":\"  1234567890123 \"," + full + "}") << 2 << QStringList();
        // The number is larger than 32 bits can hold, so it must be read as a 64-bit integer and
        // come out as its thirteen plain digits.
        QTest::newRow("cnp as a number") << QByteArray("{\"cnp\":1234567890123," + full + "}") << 2 << QStringList();
        QTest::newRow("12 digits") << QByteArray("{\"cnp\":\"123456789012\"," + full + "}") << 0 << QStringList();
        QTest::newRow("a letter among 13") << QByteArray("{\"cnp\":\"123456789012A\"," + full + "}") << 0 << QStringList();
        // Print fields are missing here as well, yet the status is 0 and not 1: the test on the
        // cnp comes before the one on the fields.
        QTest::newRow("no cnp, nothing else") << QByteArray("{}") << 0 << QStringList();
        // Blank, null and missing values are missing, in the print order;
        // a key without a label shows itself, "cnp" is never listed.
        QTest::newRow("incomplete") << QByteArray(R"({"cnp":"1234567890123","nume":"  ","serie_certificat":null,"nivel":"B1"})")
                                    << 1
                                    << QStringList{QStringLiteral("Nume"), QStringLiteral("Seria certificat"),
                                                   QStringLiteral("x_necunoscut"), QStringLiteral("nume_director")};
    }
    void status()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, status);
        QFETCH(QStringList, lipsa);
        const json::object r = obj(record);
        QCOMPARE(Competente::statusPrint(r, kPrint), status);
        // The missing list is compared for status 1 alone; the rows with status 0 leave their
        // column empty whatever fields they lack.
        if (status == 1)
            QCOMPARE(Competente::lipsaPrint(r, kPrint), lipsa);
        // The register built from the same record must give the same status and list as the free
        // functions. Its lists run parallel to the rows, so index 0 belongs to this record.
        const Competente::Registru reg = Competente::Registru::din({r}, kPrint);
        QCOMPARE(reg.status.value(0), status);
        // The tooltip depends on the status first: the list is used for status 1 only, and status
        // 2 gives an empty text.
        QCOMPARE(Competente::pillTooltip(status, reg.lipsa.value(0)),
                 status == 0   ? QStringLiteral("Leagă elevul (fără CNP din baza proprie)")
                 : status == 1 ? QStringLiteral("Lipsește: ") + lipsa.join(QStringLiteral(", "))
                               : QString());
    }

    // With an empty field list nothing can be missing, so a good cnp alone gives status 2.
    void noPrintFieldsMeansReady() { QCOMPARE(Competente::statusPrint(obj(R"({"cnp":"1234567890123"})"), {}), 2); }

    void countsIgnoreFiltersAndSearchDoesNotFold()
    {
        // The four rows get the statuses 2, 0, 1 and 0: the first has cnp and nivel, the second a
        // cnp of three digits, the third no nivel, the fourth an empty cnp. Hence one ready, one
        // incomplete and two manual below.
        const QList<json::object> rows = {
            obj(R"({"nume":"Ionescu","prenume":"Ana","clasa":"a XII-a A","cnp":"1234567890123","nivel":"B2"})"),
            obj(R"({"nume":"IONESCU","prenume":"Radu","clasa":"a XII-a B","cnp":"123"})"),
            obj(R"({"nume":"Vasile","prenume":"Ștefan","clasa":"a XI-a C","cnp":"1234567890124"})"),
            obj(R"({"nume":"Popa","prenume":"Stefania","clasa":"XII D","cnp":"","match_status":"manual"})"),
        };
        const Competente::Registru reg = Competente::Registru::din(rows, {QStringLiteral("nivel")});
        QCOMPARE(reg.total(), 4);
        QCOMPARE(reg.nrGata, 1);
        QCOMPARE(reg.nrIncomplet, 1);
        QCOMPARE(reg.nrManual, 2);
        // The result holds indexes into the loaded rows, not copies of them. The needle is trimmed
        // and compared without regard to case, and nullopt means no filter on the status.
        QCOMPARE(reg.filtrate(std::nullopt, QStringLiteral("  ION ")), (QList<int>{0, 1}));
        // The plain s finds Stefania but not Ștefan, and the next search shows the reverse.
        QCOMPARE(reg.filtrate(std::nullopt, QStringLiteral("stefan")), QList<int>{3});
        QCOMPARE(reg.filtrate(std::nullopt, QStringLiteral("ștefan")), QList<int>{2});
        // The class is searched too. "a XI-a C" stays out because a hyphen follows XI there.
        QCOMPARE(reg.filtrate(std::nullopt, QStringLiteral("xii")), (QList<int>{0, 1, 3}));
        // Filter and search must both hold: "ion" alone finds rows 0 and 1, and of these only row
        // 1 has status 0.
        QCOMPARE(reg.filtrate(0, QStringLiteral("ion")), QList<int>{1});
        QCOMPARE(reg.filtrate(2, QString()), QList<int>{0});
        QVERIFY(reg.filtrate(1, QStringLiteral("zz")).isEmpty());
        // The counts stay those of the loaded rows.
        QCOMPARE(reg.nrManual, 2);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("iso2ro");
        QTest::addColumn<QString>("ro2iso");
        QTest::newRow("iso") << "2026-06-15"
                             << "15-06-2026"
                             << "2026-06-15";
        // Going to the Romanian form drops the time. The other conversion does not see a Romanian
        // date here, so it trims the text and leaves the rest, time included.
        QTest::newRow("iso with time") << " 2026-06-15 00:00:00"
                                       << "15-06-2026"
                                       << "2026-06-15 00:00:00";
        QTest::newRow("ro") << "15-06-2026"
                            << "15-06-2026"
                            << "2026-06-15";
        // A tail after a Romanian date is dropped on the way to ISO, while isoToRo leaves the text
        // whole because it does not begin with an ISO date.
        QTest::newRow("ro with tail") << "15-06-2026x"
                                      << "15-06-2026x"
                                      << "2026-06-15";
        QTest::newRow("slashes kept") << "15/06/2026"
                                      << "15/06/2026"
                                      << "15/06/2026";
        // Day and month need two digits each; 5-6-2026 is not padded, just trimmed.
        QTest::newRow("short day kept") << "5-6-2026 "
                                        << "5-6-2026"
                                        << "5-6-2026";
        QTest::newRow("dots kept") << "15.06.2026"
                                   << "15.06.2026"
                                   << "15.06.2026";
        QTest::newRow("empty") << "  "
                               << ""
                               << "";
    }
    void dates()
    {
        // Both conversions run on the same input, so a row also shows that a date already in the
        // target form passes unchanged.
        QFETCH(QString, text);
        QFETCH(QString, iso2ro);
        QFETCH(QString, ro2iso);
        QCOMPARE(Competente::isoToRo(text), iso2ro);
        QCOMPARE(Competente::roToIso(text), ro2iso);
    }

    void competences_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("pairs");
        // The levels are stored here as JSON inside a JSON text, hence the double escaping. The
        // number 2 comes out as the text "2".
        QTest::newRow("text") << QByteArray("{\"competente_json\":\"{\\\"interactiune_orala\\\":\\\"avansat\\\",\\\"n\\\":2}\"}")
                              << QStringList{QStringLiteral("interactiune_orala=avansat"), QStringLiteral("n=2")};
        // A null level keeps its key and gives an empty value instead of dropping the pair.
        QTest::newRow("object") << QByteArray(R"({"competente_json":{"citire":"B2","vorbire":null}})")
                                << QStringList{QStringLiteral("citire=B2"), QStringLiteral("vorbire=")};
        // From here on the rows hold nothing that reads as an object, and the outcome is an empty
        // list, not an exception.
        QTest::newRow("invalid json") << QByteArray("{\"competente_json\":\"{nu\"}") << QStringList();
        QTest::newRow("json list") << QByteArray(R"({"competente_json":"[1,2]"})") << QStringList();
        QTest::newRow("empty text") << QByteArray(R"({"competente_json":""})") << QStringList();
        QTest::newRow("a number") << QByteArray(R"({"competente_json":5})") << QStringList();
        QTest::newRow("absent") << QByteArray("{}") << QStringList();
    }
    void competences()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, pairs);
        QStringList got;
        for (const auto &[k, v] : Competente::competente(obj(record)))
            got << k + u'=' + v;
        QCOMPARE(got, pairs);
    }

    void labels()
    {
        // One blank replaces one underscore, so two underscores in a row give two blanks.
        QCOMPARE(Competente::etichetaCompetenta(QStringLiteral("producere_mesaj__oral")), QStringLiteral("producere mesaj  oral"));
        // Common keys take the edit label, others the key itself.
        QCOMPARE(Competente::etichetaComuna(QStringLiteral("scoala")), QStringLiteral("① Unitatea unde a studiat / a absolvit"));
        QCOMPARE(Competente::etichetaComuna(QStringLiteral("nume_director")), QStringLiteral("Director"));
        // Although nume is an edit field with a label of its own, it is not a common key, so the
        // key itself comes back.
        QCOMPARE(Competente::etichetaComuna(QStringLiteral("nume")), QStringLiteral("nume"));
        QCOMPARE(Competente::etichetaComuna(QStringLiteral("observatii")), QStringLiteral("observatii"));
        QCOMPARE(Competente::eticheta(QStringLiteral("nivel")), QStringLiteral("Nivelul"));
        // The same key gives "Director" through etichetaComuna above; the two functions do not
        // share all their labels.
        QCOMPARE(Competente::eticheta(QStringLiteral("nume_director")), QStringLiteral("nume_director"));
        QCOMPARE(Competente::eticheta(QStringLiteral("nr_certificat")), QStringLiteral("Nr. înreg. (registru acte studii)"));
    }

    void editFieldsBySubtype_data()
    {
        QTest::addColumn<QString>("subtip");
        QTest::addColumn<bool>("limba");
        QTest::addColumn<bool>("punctaj");
        QTest::newRow("oral_ro") << "oral_ro" << false << false;
        QTest::newRow("strain") << "strain" << true << false;
        QTest::newRow("digital") << "digital" << false << true;
    }
    void editFieldsBySubtype()
    {
        QFETCH(QString, subtip);
        QFETCH(bool, limba);
        QFETCH(bool, punctaj);
        QStringList keys;
        for (const auto &[k, label] : Competente::campuriEditare(subtip))
            keys << k;
        QCOMPARE(keys.first(), QStringLiteral("nume"));
        // The secretary must follow the director directly, since the order of the pairs is the
        // order in which the fields are listed.
        QCOMPARE(keys.indexOf(QStringLiteral("nume_secretar")), keys.indexOf(QStringLiteral("nume_director")) + 1);
        QCOMPARE(keys.contains(QStringLiteral("limba")), limba);
        QCOMPARE(keys.contains(QStringLiteral("punctaj_mediu")), punctaj);
        QVERIFY(!keys.contains(QStringLiteral("proba")));
        // The common part is 28 fields. A foreign language adds limba and a digital certificate
        // adds punctaj_mediu, so both reach 29 while oral_ro stays at 28.
        QCOMPARE(keys.size(), 28 + int(limba) + int(punctaj));
    }

    void displayName()
    {
        // The parts are trimmed one by one and joined with blanks. An empty initial keeps its
        // place, which leaves two blanks between the names.
        QCOMPARE(Competente::numeAfisat(obj(R"({"nume":" Pop ","initiala":"","prenume":"Ana"})")), QStringLiteral("Pop  Ana"));
        // Null and missing parts count as empty, and the blanks left at the end are trimmed off
        // the joined text.
        QCOMPARE(Competente::numeAfisat(obj(R"({"nume":"Pop","initiala":null})")), QStringLiteral("Pop"));
        QCOMPARE(Competente::idOf(obj(R"({"id":"4"})")), 4);
        // An id that is no number gives 0 instead of an error.
        QCOMPARE(Competente::idOf(obj(R"({"id":"x"})")), 0);
    }
};

// No application object is created, so the rules tested here must work without an event loop or
// fonts.
QTEST_APPLESS_MAIN(TestCertCompetenteRules)
#include "test_cert_competente_rules.moc"
