// The scholarship screen's rules without widgets: display names, the awarded
// list's filters, options and totals as one table, the data-entry selection
// that survives filters, the typed numbers, export rows and names, the
// holder form's check order and values map, and the check of a document
// script's bytes (PDF, workbook, XML, envelope, anything else).
#include "documents/server_document.h"
#include "documents/xlsx/xlsx_writer.h"
#include "documents/zip/zip_archive.h"
#include "modules/burse/burse_records.h"

#include <QTest>

using namespace Burse;

namespace {

// The parse result is dereferenced at once, so every literal passed in must be valid JSON with an
// object at the top level. The object is returned by value and does not depend on the text
// afterwards.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// Five rows that several tests address by index (0 to 4) and by total, so changing a name, class,
// type or amount here moves expected values elsewhere. Ids and amounts come as numbers and as text
// on purpose, row 2 holds a type and an amount that cannot be parsed, and row 4 has no CNP and no
// type name.
QList<json::object> rows()
{
    return {obj(R"({"id_burse_scolare":1,"numele":"Popa","prenumele1":"Andrei","cnp":"5090315040010","clasa_eticheta":"IX A","id_tip_bursa":2,"tip_bursa":"Socială","valoare":200})"),
            obj(R"({"id_burse_scolare":2,"numele":"ionescu","prenumele1":"maria","cnp":"6080722040024","clasa_eticheta":"X B","id_tip_bursa":"1","tip_bursa":"Merit","valoare":"450.50"})"),
            obj(R"({"id_burse_scolare":"3","nume_prenume":"Rusu Elena","clasa_eticheta":"—","id_tip_bursa":"x","tip_bursa":"?","valoare":"abc"})"),
            obj(R"({"id_burse_scolare":4,"numele":"Stan","prenumele1":"  ","prenumele2":"Mihai","cnp":"5061212040066","clasa_eticheta":"IX A","id_tip_bursa":2,"tip_bursa":"Ajutor social","valoare":99.5})"),
            obj(R"({"id_burse_scolare":5,"numele":"Lungu","clasa_eticheta":"","id_tip_bursa":1,"valoare":10})")};
}

} // namespace

// Row indices as "0,2,3": an empty expected list kept as a QList makes Qt copy
// from a null buffer, which the sanitizer build stops on.
static QString joined(const QList<int> &rows)
{
    // An empty list joins to "", which is what the data rows expect when nothing is shown.
    QStringList out;
    for (int i : rows)
        out << QString::number(i);
    return out.join(u',');
}

// Each function ending in _data fills a table for the test of the same name, which runs once per
// row. QFETCH and QTEST find columns by their text name, so a renamed column must be changed in
// both functions.
class TestBurseRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstNames");
        // The display name takes the surname with the first two given names, while the first-names
        // text takes all three.
        QTest::newRow("all parts") << R"({"numele":"Popa","prenumele1":"Ana","prenumele2":"Maria"})"
                                   << "Popa Ana Maria"
                                   << "Ana Maria";
        // The blank second name leaves no double space in either text. The third name appears only
        // in the second one: "Popa Ana" against "Ana Ioana".
        QTest::newRow("blank middle kept out") << R"({"numele":"Popa","prenumele1":"Ana","prenumele2":"  ","prenumele3":"Ioana"})"
                                               << "Popa Ana"
                                               << "Ana Ioana";
        // A surname made only of blanks counts as missing, so the ready-made full name is used.
        // That full name is not split, hence the empty first names.
        QTest::newRow("full name fallback") << R"({"numele":" ","nume_prenume":"Rusu Elena"})"
                                            << "Rusu Elena"
                                            << "";
        // With no name at all the display name is a dash, but the first names stay empty.
        QTest::newRow("nothing") << R"({})"
                                 << "—"
                                 << "";
    }
    void names()
    {
        QFETCH(QString, row);
        // The temporary UTF-8 buffer lives until the end of this statement, and obj copies the
        // text before parsing, so no pointer is left dangling.
        const json::object o = obj(row.toUtf8().constData());
        QTEST(elevNume(o), "name");
        QTEST(prenume(o), "firstNames");
    }

    void filtersAndTotals_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("tip");       // 0 = none
        QTest::addColumn<QString>("clasa"); // "" = none
        QTest::addColumn<QString>("shown"); // indices, comma-separated
        QTest::addColumn<QString>("total");
        // 200 + 450.50 + 0 + 99.50 + 10 = 760.00; the amount "abc" of row 2 counts as 0 and does
        // not spoil the sum.
        QTest::newRow("all") << "" << 0 << ""
                             << "0,1,2,3,4"
                             << "760.00";
        QTest::newRow("capitals find lower case") << "IONESCU" << 0 << ""
                                                  << "1"
                                                  << "450.50";
        // The digits may sit anywhere in the CNP: 5090315040010 holds 0315 after its first three
        // digits.
        QTest::newRow("cnp digits") << "0315" << 0 << ""
                                    << "0"
                                    << "200.00";
        // Row 2 has no separate surname, so it is found only if the search also looks at the full
        // name.
        QTest::newRow("full-name fallback searched") << "rusu" << 0 << ""
                                                     << "2"
                                                     << "0.00";
        // Row 1 carries the type as the text "1" and row 4 as the number 1, and both match. Row 2
        // has the type "x", which equals no id. The total is 450.50 + 10.
        QTest::newRow("type as text id; unparsable hidden") << "" << 1 << ""
                                                            << "1,4"
                                                            << "460.50";
        // Rows 0 and 3 are in IX A, giving 200 + 99.50.
        QTest::newRow("class exact") << "" << 0 << "IX A"
                                     << "0,3"
                                     << "299.50";
        // The filters are combined with "and": type 2 and class IX A alone would also let row 0
        // through, and the name leaves only row 3.
        QTest::newRow("all three") << "stan" << 2 << "IX A"
                                   << "3"
                                   << "99.50";
        QTest::newRow("nothing") << "zzz" << 0 << ""
                                 << ""
                                 << "0.00";
    }
    void filtersAndTotals()
    {
        QFETCH(QString, search);
        QFETCH(int, tip);
        QFETCH(QString, clasa);
        const QList<json::object> r = rows();
        // The table's 0 and "" become an absent filter here. Passing them on as values would ask
        // for type 0 or for an empty class instead of for everything.
        BurseFilter f{search, tip ? std::optional<qint64>(tip) : std::nullopt,
                      clasa.isEmpty() ? std::nullopt : std::optional<QString>(clasa)};
        const QList<int> shown = filtered(r, f);
        // The indices point into r, so the total must be taken over the same unchanged list that
        // was filtered.
        QTEST(joined(shown), "shown");
        QTEST(lei(total(r, shown)), "total");
    }

    void options()
    {
        QList<json::object> r = rows();
        // A sixth row that repeats type 2 under another name and adds a class from a lower year.
        r << obj(R"({"id_tip_bursa":2,"tip_bursa":"Bursă socială","clasa_eticheta":"V B"})");
        // First appearance gives the order, the last row the name.
        QCOMPARE(typeOptions(r), (QList<TypeOption>{{2, QStringLiteral("Bursă socială")}, {1, QStringLiteral("—")}}));
        // By year of study ("V B" before "IX A"); "—" and "" never offered.
        QCOMPARE(classOptions(r), (QStringList{"V B", "IX A", "X B"}));
    }

    void amountsAndNumbers()
    {
        QCOMPARE(amount(obj(R"({"v":"12,5"})"), "v"), 12.5);
        QCOMPARE(amount(obj(R"({"v":null})"), "v"), 0.0);
        // 1e999 is too large for a double. It has to count as 0, since one infinite amount would
        // make the whole total infinite.
        QCOMPARE(amount(obj(R"({"v":"1e999"})"), "v"), 0.0);
        QCOMPARE(lei(150), QStringLiteral("150.00"));
        // Two decimals, a point, and no separator between the thousands.
        QCOMPARE(lei(1234567.5), QStringLiteral("1234567.50"));
        // Days are a whole number from 1 to 31 with blanks around it ignored. The loop below tries
        // the values just outside both ends, a fraction, a word and the empty text.
        QCOMPARE(days(QStringLiteral(" 1 ")), std::optional<int>(1));
        QCOMPARE(days(QStringLiteral("31")), std::optional<int>(31));
        for (const char *bad : {"", "0", "32", "2.5", "x"})
            QVERIFY2(!days(QString::fromLatin1(bad)), bad);
        QCOMPARE(manualValue(QStringLiteral("12,5")), std::optional<double>(12.5));
        // Zero is a valid typed amount, distinct from the absent result that stands for bad input.
        QCOMPARE(manualValue(QStringLiteral("0")), std::optional<double>(0));
        QVERIFY(!manualValue(QStringLiteral("-1")));
        QVERIFY(!manualValue(QStringLiteral("abc")));
        // Qt's number conversion accepts the word "nan", so a successful conversion alone is not
        // enough to take the input.
        QVERIFY(!manualValue(QStringLiteral("nan")));
        // Both ends belong to the range: 2018 and 2100 pass, their outer neighbours do not.
        QVERIFY(!validYear(2017) && validYear(2018) && validYear(2100) && !validYear(2101));
    }

    void selectionSurvivesFilters()
    {
        const QList<json::object> r = rows();
        // The selection holds record ids, not row indices. Id 1 belongs to row 0, which has type 2
        // and is therefore left out by the filter for type 1.
        QSet<qint64> sel{1}; // hidden by the filter below
        const QList<int> shown = filtered(r, IntroFilter{1, std::nullopt});
        QCOMPARE(shown, (QList<int>{1, 4}));
        // Rows 1 and 4 have the ids 2 and 5. Neither is selected yet, so both are added next to
        // the hidden 1.
        toggleAllShown(sel, r, shown);
        QCOMPARE(sel, (QSet<qint64>{1, 2, 5}));
        // Three records are selected, but only the two on view are counted.
        QCOMPARE(selectedShown(sel, r, shown), 2);
        toggleAllShown(sel, r, shown); // all shown on: they go, the hidden one stays
        QCOMPARE(sel, (QSet<qint64>{1}));
        QCOMPARE(recordId(r.at(2)), 3);
        // An id that cannot be read gives 0; row 2 above shows that the text "3" is read as a
        // number.
        QCOMPARE(recordId(obj(R"({"id_burse_scolare":"x"})")), 0);
    }

    void exportRowsAndNames()
    {
        const QList<json::object> r = rows();
        // The indices are given out of order to show that the export follows the list it receives:
        // Lungu first, then Popa.
        const json::array a = exportRowsBurse(r, {4, 0});
        QCOMPARE(a.size(), size_t(2));
        QStringList keys;
        // The key is a view with a length and need not end in a zero byte, so the size has to be
        // passed along.
        for (const auto &kv : a.at(0).as_object())
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        // The object keeps insertion order, so this comparison fixes the order of the exported
        // fields. All of them are present even though row 4 has no month, no days and no CNP.
        QCOMPARE(keys, (QStringList{"nume", "cnp", "clasa_eticheta", "tip_bursa", "id_luna_anul", "numar_zile",
                                    "valoare", "valid_corectie_manuala"}));
        QCOMPARE(jr::text(a.at(0).as_object(), "nume"), QStringLiteral("Lungu"));
        // A missing CNP is exported as null rather than as an empty text.
        QVERIFY(a.at(0).as_object().at("cnp").is_null());
        // as_int64 throws for any other kind, so this also checks that the whole number 200 did
        // not become a double or a text.
        QCOMPARE(a.at(1).as_object().at("valoare").as_int64(), 200);
        QCOMPARE(exportNameBurse(2025, 3, QStringLiteral("pdf")), QStringLiteral("Burse_acordate_2025_luna3.pdf"));
        // Month 0 stands for the whole year and drops the month part from the name.
        QCOMPARE(exportNameBurse(2025, 0, QStringLiteral("xlsx")), QStringLiteral("Burse_acordate_2025.xlsx"));
        QCOMPARE(exportNameAbsente(2025, QDate(2025, 3, 1), QDate(2025, 3, 21), QStringLiteral("xlsx")),
                 QStringLiteral("Burse_absente_2025_2025-03-01_2025-03-21.xlsx"));
    }

    void eleviFilter()
    {
        // Two students whose surnames share a beginning but differ in case, one with a blank
        // second name and one with a dash as class.
        QList<json::object> r{obj(R"({"numele":"Popa","prenumele1":"Ana","prenumele2":" ","prenumele3":"Ioana","cnp":"6090315040012","clasa_eticheta":"IX A"})"),
                              obj(R"({"numele":"POPESCU","prenumele1":"Dan","cnp":"5060101040011","clasa_eticheta":"—"})")};
        QCOMPARE(filtered(r, EleviFilter{QStringLiteral("pop"), {}, {}, {}}), (QList<int>{0, 1}));
        // The first names are searched as one text without the blank part. "Ana Ioana" contains
        // "ana io", while a leftover gap would break the match.
        QCOMPARE(filtered(r, EleviFilter{{}, QStringLiteral("ana io"), {}, {}}), (QList<int>{0}));
        // Both CNPs contain 60, one at the start and one at the third digit, so this is a search
        // inside the number and not a prefix test.
        QCOMPARE(filtered(r, EleviFilter{{}, {}, QStringLiteral("60"), {}}), (QList<int>{0, 1}));
        QCOMPARE(filtered(r, EleviFilter{{}, {}, {}, QStringLiteral("IX A")}), (QList<int>{0}));
        QCOMPARE(classOptions(r), (QStringList{"IX A"}));
    }

    void holderChecks_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<bool>("faraCnp");
        QTest::addColumn<bool>("checkTitular");
        QTest::addColumn<QString>("cnpTitular");
        QTest::addColumn<QString>("problem");
        const QString ibanMsg = ibanMessage;
        // Empty fields are no problem: neither the IBAN nor either CNP is required.
        QTest::newRow("empty all") << ""
                                   << "" << false << true << ""
                                   << "";
        // 24 characters once the blanks around them are dropped, and lower case is accepted.
        QTest::newRow("24 lower case") << "  ro49aaaa1b31007593840000 "
                                       << "5090315040010" << false << true << ""
                                       << "";
        QTest::newRow("23 chars") << "RO49AAAA1B3100759384000"
                                  << "" << false << true << "" << ibanMsg;
        QTest::newRow("25 chars") << "RO49AAAA1B310075938400000"
                                  << "" << false << true << "" << ibanMsg;
        // With the blank inside the text still has 24 characters, so the length check alone would
        // let it pass.
        QTest::newRow("blank inside") << "RO49AAAA1B31007593 40000"
                                      << "" << false << true << "" << ibanMsg;
        // Also exactly 24 characters; it is the dash that makes it fail.
        QTest::newRow("dash") << "RO49-AAA1B31007593840000"
                              << "" << false << true << "" << ibanMsg;
        // Both fields are wrong here, and only the first problem in check order is reported.
        QTest::newRow("iban before cnp") << "RO49"
                                         << "123" << false << true << "" << ibanMsg;
        // The first twelve digits times the CNP weights 279146358279 give 10 + 72 + 20 + 15 + 32 +
        // 45 = 194, and 194 mod 11 is 7, while the last digit is 8.
        QTest::newRow("bad cnp") << ""
                                 << "5080505040058" << false << true << ""
                                 << "CNP elev: Cifră de control CNP invalidă (calculată 7, primită 8)";
        // The same bad CNP as above, accepted because the tick for "no CNP" turns its check off.
        QTest::newRow("no cnp ticked") << ""
                                       << "5080505040058" << true << true << ""
                                       << "";
        QTest::newRow("bad titular") << ""
                                     << "" << false << true << "12"
                                     << "CNP titular: CNP nu are exact 13 cifre";
        // The same short number as in the row above is ignored when the holder's CNP is not to be
        // checked.
        QTest::newRow("titular unticked") << ""
                                          << "" << false << false << "12"
                                          << "";
    }
    void holderChecks()
    {
        QFETCH(QString, iban);
        QFETCH(QString, cnp);
        QFETCH(bool, faraCnp);
        QFETCH(bool, checkTitular);
        QFETCH(QString, cnpTitular);
        HolderForm f;
        f.contBancar = iban;
        f.cnp = cnp;
        f.faraCnp = faraCnp;
        f.verificaCnpTitular = checkTitular;
        f.cnpTitular = cnpTitular;
        // No value means that the form has no problem, which the table writes as "".
        QTEST(holderProblem(f).value_or(QString()), "problem");
    }

    void holderValuesInOrder()
    {
        // The row mixes the forms a reply may use: padded texts, the bank as text and the flag as
        // a number. The CNP is invalid on purpose, as building the form and its values does not
        // run the checks.
        HolderForm f = holderFormOf(obj(R"({"numele":" Popa ","cnp":"123","banca":"77","fara_cnp":1,"cont_bancar":" ro49aaaa1b31007593840000"})"));
        QVERIFY(f.faraCnp);
        QCOMPARE(f.banca, std::optional<qint64>(77));
        const json::object v = holderValues(f);
        QStringList keys;
        for (const auto &kv : v)
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(keys, (QStringList{"numele", "initiala", "prenumele1", "prenumele2", "prenumele3", "cnp",
                                    "cont_bancar", "banca", "cnp_titular", "nume_prenume_titular", "fara_cnp"}));
        QCOMPARE(jr::text(v, "numele"), QStringLiteral("Popa"));
        // The blanks are gone but the letters stay lower case: the account is sent as typed, not
        // turned into capitals.
        QCOMPARE(jr::text(v, "cont_bancar"), QStringLiteral("ro49aaaa1b31007593840000"));
        QCOMPARE(v.at("banca").as_int64(), 77); // a bank not offered is kept
        // The flag goes out as the number 1, not as a JSON true.
        QCOMPARE(v.at("fara_cnp").as_int64(), 1);
        QCOMPARE(holderFormOf(obj(R"({"fara_cnp":"1"})")).faraCnp, true);
        // Only the number 1 and the text "1" are shown to set the flag; a JSON true leaves it off.
        QCOMPARE(holderFormOf(obj(R"({"fara_cnp":true})")).faraCnp, false);
        // Having no bank is sent as 0, so the key is still there.
        QCOMPARE(holderValues(holderFormOf(obj("{}"))).at("banca").as_int64(), 0);
    }

    void absenteFilters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<int>("min");
        QTest::addColumn<bool>("doar");
        QTest::addColumn<QString>("shown"); // indices, comma-separated
        // A minimum of 0 keeps even row 3, which has no absence count at all.
        QTest::newRow("all") << ""
                             << "" << 0 << false << "0,1,2,3";
        // Row 0 has a count of 0 and row 3 has none, so both go. The 1.9 of row 1 is cut to 1 and
        // still counts as unexcused.
        QTest::newRow("only unexcused") << ""
                                        << "" << 0 << true << "1,2";
        // Both conditions must hold; the text "7" of row 2 is read as a number and passes.
        QTest::newRow("at least 5 and only") << ""
                                             << "" << 5 << true << "2";
        // 1.9 is cut to 1, not rounded to 2, so row 1 misses the minimum of 2.
        QTest::newRow("fraction cut") << ""
                                      << "" << 2 << false << "2";
        QTest::newRow("class") << ""
                               << "IX A" << 0 << false << "0,2";
        QTest::newRow("name any case") << "POPA"
                                       << "" << 0 << false << "0";
        QTest::newRow("cnp digits") << "0407"
                                    << "" << 0 << false << "1";
    }
    void absenteFilters()
    {
        QFETCH(QString, search);
        QFETCH(QString, clasa);
        QFETCH(int, min);
        QFETCH(bool, doar);
        const QList<json::object> r{obj(R"({"nume":"Popa Ana","cnp":"6090315040012","clasa_eticheta":"IX A","nemotivate":0})"),
                                    obj(R"({"nume":"Rusu Ion","cnp":"5080407040011","clasa_eticheta":"X B","nemotivate":1.9})"),
                                    obj(R"({"nume":"Stan Dan","clasa_eticheta":"IX A","nemotivate":"7"})"),
                                    obj(R"({"nume":"Lungu Ema","clasa_eticheta":"—"})")};
        QTEST(joined(filtered(r, AbsenteFilter{search, clasa.isEmpty() ? std::nullopt : std::optional<QString>(clasa), min, doar})),
              "shown");
        QCOMPARE(count(r.at(1), "nemotivate"), 1);
        QCOMPARE(exportRowsAbsente(r, {3}).at(0).as_object().at("cnp").is_null(), true);
    }

    void statFiltersAndTotals()
    {
        // These rows name the class "clasa" and not "clasa_eticheta", and the last one has no
        // name, class or amount.
        const QList<json::object> r{obj(R"({"nume_prenume":"Popa Ana","cnp":"6090412040012","clasa":"IX A","valoare":"150,50","descriere":"x","extra":1})"),
                                    obj(R"({"nume_prenume":"RUSU ION","cnp":"5080407040011","clasa":"X B","valoare":200})"),
                                    obj(R"({"cnp":"5000412000000","clasa":"","valoare":""})")};
        // The third row has no name and is still found by its CNP.
        QCOMPARE(filtered(r, StatFilter{QStringLiteral("0412"), {}}), (QList<int>{0, 2}));
        QCOMPARE(filtered(r, StatFilter{QStringLiteral("rusu"), {}}), (QList<int>{1}));
        QCOMPARE(filtered(r, StatFilter{{}, QStringLiteral("X B")}), (QList<int>{1}));
        // The key to read the class from is passed in here. The empty class is not offered.
        QCOMPARE(classOptions(r, "clasa"), (QStringList{"IX A", "X B"}));
        // A decimal comma reads as the point; an empty amount counts 0.
        QCOMPARE(lei(total(r, {0, 1, 2})), QStringLiteral("350.50"));
        // The unknown key "extra" is dropped, and the fields come out in a fixed order that
        // differs from that of the row.
        const json::array e = exportRowsStat(r, {0});
        QStringList keys;
        for (const auto &kv : e.at(0).as_object())
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(keys, (QStringList{"nume_prenume", "clasa", "cnp", "descriere", "valoare"}));
        QCOMPARE(jr::text(e.at(0).as_object(), "valoare"), QStringLiteral("150,50")); // sent as received
    }

    void namesAndPaths()
    {
        QCOMPARE(exportNameStat(2025, 3, QStringLiteral("xlsx")), QStringLiteral("Stat_plata_2025_luna3.xlsx"));
        QCOMPARE(exportNameOpme(2025, 3, QStringLiteral("pdf")), QStringLiteral("Burse_OPME_2025_luna3.pdf"));
        QCOMPARE(exportNameVerificare(2025, QStringLiteral("pdf")), QStringLiteral("Burse_verificare_2025.pdf"));
        QCOMPARE(exportNameVerificare(2025, QStringLiteral("xlsx")), QStringLiteral("Burse_verificare_2025.xlsx"));
        // Without a document name the file is named after year and month, the month with two
        // digits, unlike the "luna3" of the export names.
        QCOMPARE(xmlDownloadName(std::nullopt, 2025, 3), QStringLiteral("burse_2025_03.xml"));
        // A name made only of blanks is treated like a missing one.
        QCOMPARE(xmlDownloadName(obj(R"({"denumire":"  "})"), 2025, 11), QStringLiteral("burse_2025_11.xml"));
        // Only the part after the last slash is kept, so a name from the server cannot choose
        // another folder.
        QCOMPARE(xmlDownloadName(obj(R"({"denumire":"../../etc/OPME_03"})"), 2025, 3), QStringLiteral("OPME_03.xml"));
        // An extension already there is recognised in any case and is not added twice.
        QCOMPARE(xmlDownloadName(obj(R"({"denumire":"OPME.XML"})"), 2025, 3), QStringLiteral("OPME.XML"));
        QCOMPARE(withExtension(QStringLiteral("/tmp/raport"), QStringLiteral("pdf")), QStringLiteral("/tmp/raport.pdf"));
        QCOMPARE(withExtension(QStringLiteral("/tmp/Raport.PDF"), QStringLiteral("pdf")), QStringLiteral("/tmp/Raport.PDF"));
        // Only the end of the name counts: ".pdf" in the middle does not stop the extension from
        // being added.
        QCOMPARE(withExtension(QStringLiteral("/tmp/r.pdf.xlsx"), QStringLiteral("pdf")), QStringLiteral("/tmp/r.pdf.xlsx.pdf"));
        QCOMPARE(threshold(QStringLiteral(" 3 "), 2), 3);
        // Text that is not a number gives the fallback passed as second argument, and so does an
        // empty field below.
        QCOMPARE(threshold(QStringLiteral("abc"), 20), 20);
        QCOMPARE(threshold(QString(), 20), 20);
        QCOMPARE(fmtRo(QDate(2025, 3, 1)), QStringLiteral("01.03.2025"));
        QCOMPARE(fmtRo(QDate()), QStringLiteral("—"));
    }

    void documentBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("problem");
        using K = ServerDocument::Kind;
        const QString unexpected = ServerDocument::unexpected;
        // A minimal sample with both a header and an end marker; the row with the header alone is
        // refused, so the start of the data does not decide by itself.
        const QByteArray pdf = "%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n";
        xlsx::Workbook wb;
        // The workbook is made by the program's own writer, so this also checks that the writer
        // and the check agree.
        wb.addSheet(QStringLiteral("S")).setText(0, 0, QStringLiteral("x"));
        const QByteArray book = wb.toBytes();
        ZipWriter z;
        // A readable zip with a part that does not belong to a workbook: being a zip is not enough
        // to pass.
        z.addDeflated(QStringLiteral("word/document.xml"), "<w/>");
        const QByteArray docx = z.finish();
        QTest::newRow("pdf") << pdf << int(K::Pdf) << "";
        QTest::newRow("pdf header only") << QByteArray("%PDF-1.4") << int(K::Pdf) << unexpected;
        QTest::newRow("html error page") << QByteArray("<html><body>Fatal error</body></html>") << int(K::Pdf) << unexpected;
        // A refusal may arrive as JSON in place of the document. Its message becomes the problem
        // text, even with a blank before the brace.
        QTest::newRow("envelope") << QByteArray(R"( {"success":false,"message":"Nu există date."})") << int(K::Pdf) << "Nu există date.";
        QTest::newRow("envelope without message") << QByteArray(R"({"success":false})") << int(K::Workbook) << unexpected;
        QTest::newRow("workbook") << book << int(K::Workbook) << "";
        // Good bytes of the wrong kind are refused: the check goes by the kind that was asked for.
        QTest::newRow("pdf for workbook") << pdf << int(K::Workbook) << unexpected;
        QTest::newRow("other zip") << docx << int(K::Workbook) << unexpected;
        // The bytes begin like a zip but hold no archive. The hex escape ends before the "g"
        // because that is no hex digit; a letter from a to f there would become part of the
        // escape.
        QTest::newRow("broken zip") << QByteArray("PK\x03\x04garbage") << int(K::Workbook) << unexpected;
        QTest::newRow("xml") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>1</b></a>") << int(K::Xml) << "";
        // The root element is never closed, as in a download that was cut off.
        QTest::newRow("xml cut") << QByteArray("<?xml version=\"1.0\"?><a><b>1</b>") << int(K::Xml) << unexpected;
        QTest::newRow("xml two roots") << QByteArray("<a/><b/>") << int(K::Xml) << unexpected;
        // This XML is well formed, yet a document that declares its own entities is refused.
        QTest::newRow("xml entities") << QByteArray("<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>") << int(K::Xml) << unexpected;
        QTest::newRow("empty") << QByteArray() << int(K::Xml) << unexpected;
    }
    void documentBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        // The kind is stored in the table as an int and turned back into the enum here.
        QTEST(ServerDocument::problem(bytes, ServerDocument::Kind(kind)).value_or(QString()), "problem");
    }
};

// This main creates no GUI application, so the tests here must not create widgets.
QTEST_GUILESS_MAIN(TestBurseRecords)
#include "test_burse_records.moc"
