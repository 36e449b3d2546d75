// The raw-history processor: class-years from class names, page 1 from the
// enriched history, subjects from the archive slots, the mentions, the
// birth date from the CNP, the master's member order and the type errors.
#include "fm_brute_fixtures.h"
#include "modules/foi_matricole/fm_brute_processor.h"
#include "test_env.h"

#include <QTest>

namespace {

// The parse result is dereferenced unchecked and read as an object, so the literals passed in must
// be well-formed JSON with a map at the top. A list at the top would stop the test itself rather
// than exercise the processor.
json::object obj(const QByteArray &text) { return jr::parse(text)->as_object(); }
// Parsing and serializing the expected text drops the line breaks and indentation of the raw
// literals. Member order survives, so comparing two compact texts also compares the order of their
// members.
QString compact(const QByteArray &jsonText) { return QString::fromUtf8(jr::serialize(*jr::parse(jsonText))); }
QString compact(const json::value &v) { return QString::fromUtf8(jr::serialize(v)); }

// Flattens a page 1 row to five fields with bars between them and leaves out "ordine", which
// pageOne checks on its own. An empty remark leaves a closing bar, so a row without data reads
// "-|-|-|-|": four dashes, then nothing.
QStringList pag1Lines(const json::array &rows)
{
    QStringList out;
    for (const json::value &r : rows) {
        const json::object &o = r.as_object();
        out << QStringList{jr::text(o, "anul_scolar"), jr::text(o, "anul_forma"), jr::text(o, "matricol"),
                           jr::text(o, "unitatea"), jr::text(o, "observatii")}
                   .join(u'|');
    }
    return out;
}

} // namespace

// QtTest runs the private slots as tests and feeds a slot from the one with the same name plus
// "_data". The names in such a pair must change together, as must the column names and types in
// addColumn and QFETCH.
class TestFmBruteProcessor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this slot once, ahead of the first test, so the environment is set up before a
    // processor is built.
    void initTestCase() { TestEnv::init(); }

    void classYearFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("year"); // -1: none
        // The longest numeral at the start counts: "IXA" is 9, not 1, and "XIII C" is 13. A
        // section letter may follow directly or after a blank or hyphen, and case and outer blanks
        // don't matter. "0A" and "PREGĂTITOARE" give 0, but "CP" gives none, as do "10A" in Arabic
        // digits and "XIV", which lies past the last class-year.
        const std::pair<const char *, int> cases[] = {
            {"XI-A", 11}, {"XA", 10}, {"IV B", 4}, {"VIIIB", 8},        {"I", 1},      {"cp", -1},  {"IX A", 9},
            {"ix-b", 9},  {"IXA", 9}, {"XII", 12}, {"XIII C", 13},      {"V-A", 5},    {"0A", 0},   {"CP", -1},
            {"10A", -1},  {"P1", -1}, {"", -1},    {"PREGĂTITOARE", 0}, {" vi c ", 6}, {"VIIA", 7}, {"XIV", -1}};
        // The name is decoded as UTF-8 because "PREGĂTITOARE" has a letter outside ASCII. The row
        // title falls back to "empty" for the case whose text has no characters.
        for (const auto &[name, year] : cases)
            QTest::newRow(name[0] ? name : "empty") << QString::fromUtf8(name) << year;
    }
    void classYearFromName()
    {
        QFETCH(QString, name);
        QFETCH(int, year);
        // An absent result is mapped to -1 rather than 0, because 0 is a real class-year here and
        // the two outcomes must stay apart.
        QCOMPARE(FmBruteProcessor::_clasaFmDinNumeClasa(name).value_or(-1), year);
    }

    void noNameGivesNone() { QVERIFY(!FmBruteProcessor::_clasaFmDinNumeClasa(std::nullopt)); }

    // Page 1 has one row per class-year of the level, filled or not. In the last case "VII B"
    // would fall outside lic, but its class information matches by key, with id "1" as text equal
    // to 1, and moves it to 10, the second of the rows for 9 to 13. The "filiera" in the history
    // row of "XI B" is not used, so its remark stays empty, and "fără nume" yields no class-year
    // and no row.
    void pageOne_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<QStringList>("rows");
        const QString masa = QStringLiteral("Învățământ de masă, ZI");
        const QString ref = QStringLiteral("123 /vol. 2 /pag. 45");
        const QString sc1 = QStringLiteral("Școala Gimnazială Nr. 1 Bacău");
        // Four class-years, V to VIII, give four rows. The history also holds 2019-2020, which
        // belongs to class IV and so must not show up at this level.
        QTest::newRow("complete gim") << QByteArray(FmFixtures::istoricGimText()) << NivelFM::gim
                                      << QStringList{"2020-2021|" + masa + "|" + ref + "|" + sc1 + "|",
                                                     "2021-2022|" + masa + "|" + ref + "|" + sc1 + "|",
                                                     "2022-2023|" + masa + "|" + ref + "|" + sc1 + "|",
                                                     "2023-2024|" + masa + "|" + ref + "|" + sc1 + "|"};
        // The class-year decides the position, not the order of the history: IV is the fifth of 0
        // to IV, so 2019-2020 comes last, after four rows of dashes.
        QTest::newRow("the same history as primar")
            << QByteArray(FmFixtures::istoricGimText()) << NivelFM::primar
            << QStringList{"-|-|-|-|", "-|-|-|-|", "-|-|-|-|", "-|-|-|-|", "2019-2020|" + masa + "|" + ref + "|" + sc1 + "|"};
        const QString sc2 = QStringLiteral("Școala Gimnazială Nr. 2 Bacău");
        // An empty volume keeps its label, which is why two blanks stand between "vol." and
        // "/pag.".
        const QString ref77 = QStringLiteral("77 /vol.  /pag. 3");
        // Missing data shows in two ways: form and register reference become a dash, while the
        // unit stays empty, as in "-||" of the last row.
        QTest::newRow("transfer") << QByteArray(FmFixtures::istoricTransferText()) << NivelFM::gim
                                  << QStringList{"2021-2022|" + masa + "|" + ref77 + "|" + sc2 + "|",
                                                 "2022-2023|" + masa + "|" + ref77 + "|" + sc2 + "|",
                                                 "2023-2024|-|" + ref77 + "|Școala Gimnazială Nr. 5 Onești|",
                                                 "2024-2025|" + masa + "|-||"};
        // The history has 2022-2023 too, as its mention in mentions_data shows, but that year
        // repeats a class-year already taken and gets no row. VII has no history and keeps its
        // place as dashes, so 2024-2025 still lands in the fourth row.
        QTest::newRow("repeated year, first row wins")
            << QByteArray(FmFixtures::istoricRepetentText()) << NivelFM::gim
            << QStringList{"2020-2021|" + masa + "|-|Școala Nr. 1|", "2021-2022|" + masa + "|-|Școala Nr. 1|",
                           "-|-|-|-|", "2024-2025|" + masa + "|-|Școala Nr. 1|"};
        // Without a history the page keeps its four rows, so its length depends on the level and
        // not on the data.
        QTest::newRow("empty record") << QByteArray("{}") << NivelFM::gim
                                      << QStringList{"-|-|-|-|", "-|-|-|-|", "-|-|-|-|", "-|-|-|-|"};
        // The class information says 10 whatever the name; of two rows under
        // one key the later one counts; a row matching none keeps its name's year.
        QTest::newRow("class information over the name")
            << QByteArray(R"({
            "istoric_clase": [
              {"anull": 30, "id_clasa": 1, "id_unit_sc": 2, "NUME_CLASA": "VII B", "an_scolar": "2030-2031", "DENUMIRE_UNITATE_PJ": "Liceul X", "TIP_FORMATIUNE": "Liceu"},
              {"anull": 31, "id_clasa": 5, "id_unit_sc": 2, "NUME_CLASA": "XI B", "an_scolar": "2031-2032", "DENUMIRE_UNITATE_PJ": "Liceul X", "filiera": "din istoric"},
              {"anull": 32, "id_clasa": 6, "id_unit_sc": 2, "NUME_CLASA": "fără nume"}
            ],
            "clasa_info_lookup": [
              {"anull": 30, "id_clasa": 1, "id_unit_sc": 2, "clasa_fm": 9, "filiera": "veche"},
              {"anull": 30, "id_clasa": "1", "id_unit_sc": 2, "clasa_fm": "10", "filiera": "Teoretică", "profil": "Real", "specializare": "Matematică-informatică", "domeniu": ""},
              {"anull": 31, "id_clasa": 5, "id_unit_sc": 2, "clasa_fm": "x"}
            ]})")
            << NivelFM::lic
            << QStringList{"-|-|-|-|", "2030-2031|Liceu, ZI|-|Liceul X|Filiera Teoretică, Profil Real, Specializare/Calificare Matematică-informatică",
                           "2031-2032|-|-|Liceul X|", "-|-|-|-|", "-|-|-|-|"};
    }
    void pageOne()
    {
        QFETCH(QByteArray, raw);
        QFETCH(NivelFM, nivel);
        QFETCH(QStringList, rows);
        const json::object out = FmBruteProcessor(obj(raw), nivel).proceseaza();
        const json::array &pag1 = out.at("pag1").as_array();
        QCOMPARE(pag1Lines(pag1), rows);
        for (size_t i = 0; i < pag1.size(); ++i) {
            const json::object &r = pag1[i].as_object();
            // The order number is the position on the page counted from 1, and rows of dashes are
            // numbered as well.
            QCOMPARE(r.at("ordine").as_int64(), qint64(i + 1));
            QStringList keys;
            // The key is a view with its own length, so the size is passed along instead of
            // relying on a closing zero byte.
            for (const auto &kv : r)
                keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
            // Comparing lists rather than sets pins the member order as well as the names; a new
            // or moved member in the row must be entered here too.
            QCOMPARE(keys, (QStringList{"ordine", "anul_scolar", "anul_forma", "matricol", "unitatea", "observatii"}));
        }
    }

    // An archive row holds the averages in numbered slots. Its unit, school year, county and class
    // ids, joined by bars, form the key into "discipline_per_arh", where the entry with the
    // matching "ordine" gives the subject's name and the class-year that picks the column.
    // "1|2|3|4" thus belongs to the row with ids 1, 2, 3 and 4.
    void subjects_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<QByteArray>("expected");
        // The slot number becomes the subject's order and isn't renumbered, hence the jump from 2
        // to 9. A class-year without an average gets no member at all, so RELIGIE has a single
        // column.
        QTest::newRow("complete gim") << QByteArray(FmFixtures::istoricGimText()) << NivelFM::gim << QByteArray(R"([
            {"ordine":1,"disciplina":"LIMBA ȘI LITERATURA ROMÂNĂ","medii":{"5_media_numeric":"9.50","6_media_numeric":"9","7_media_numeric":"8.50","8_media_numeric":"9.25"},"diferente":null},
            {"ordine":2,"disciplina":"MATEMATICĂ","medii":{"5_media_numeric":"8","6_media_numeric":"8.75","7_media_numeric":"7","8_media_numeric":"9"},"diferente":null},
            {"ordine":9,"disciplina":"EDUCAȚIE FIZICĂ","medii":{"5_media_numeric":"10","6_media_numeric":"9","7_media_numeric":"7","8_media_numeric":"10"},"diferente":null},
            {"ordine":10,"disciplina":"RELIGIE","medii":{"8_media_numeric":"8"},"diferente":null}])");
        // The second-exam grade replaces the average: slot 9 goes from 4 to 6. The member's
        // spelling depends on the slot. "corigenta10" is not read, so slot 10 stays at 5, while
        // "corigent11" is, and its " 7 " is trimmed and replaces 4.
        QTest::newRow("slot 9 and 10 spellings") << QByteArray(R"({
            "arhiva": [{"id_unit_sc":1,"id_an_scol":2,"id_judetul":3,"id_clasa_s":4,
                        "media9":"4","corigenta9":"6","media10":"5","corigenta10":"9","media11":"4","corigent11":" 7 "}],
            "discipline_per_arh": {"1|2|3|4": [{"ordine":9,"clasa_fm":5,"disciplina":"Fizică"},
                                               {"ordine":10,"clasa_fm":5,"disciplina":"Chimie"},
                                               {"ordine":11,"clasa_fm":5,"disciplina":"Biologie"}]}})")
                                                 << NivelFM::gim << QByteArray(R"([
            {"ordine":9,"disciplina":"FIZICĂ","medii":{"5_media_numeric":"6"},"diferente":null},
            {"ordine":10,"disciplina":"CHIMIE","medii":{"5_media_numeric":"5"},"diferente":null},
            {"ordine":11,"disciplina":"BIOLOGIE","medii":{"5_media_numeric":"7"},"diferente":null}])");
        // A missing county id is written as "null" in the key, so the row still finds its slots. A
        // second-exam grade of blanks doesn't hide the average: slot 3 gives 8.5, trimmed. Slots 4
        // and 5 have nothing but blanks and yield no subject, and a blank subject name is skipped.
        QTest::newRow("blanks") << QByteArray(R"({
            "arhiva": [{"id_unit_sc":1,"id_an_scol":2,"id_clasa_s":4,"media3":" 8.5 ","corigenta3":"   ","media4":"  ","corigenta5":""}],
            "discipline_per_arh": {"1|2|null|4": [{"ordine":3,"clasa_fm":6,"disciplina":" Geografie "},
                                                  {"ordine":4,"clasa_fm":6,"disciplina":"Istorie"},
                                                  {"ordine":5,"clasa_fm":6,"disciplina":"Muzică"},
                                                  {"ordine":3,"clasa_fm":6,"disciplina":"  "}]}})")
                                << NivelFM::gim
                                << QByteArray(R"([{"ordine":3,"disciplina":"GEOGRAFIE","medii":{"6_media_numeric":"8.5"},"diferente":null}])");
        // Slots 0 and 26 lie outside the range that is read. C is dropped because 4 is no gim
        // year, D because the text "05" is not taken as 5, E because its slot isn't a number, and
        // G because no archive row has the key "9|9|9|9". F alone remains.
        QTest::newRow("slots 0 and 26, foreign years")
            << QByteArray(R"({
            "arhiva": [{"id_unit_sc":1,"id_an_scol":2,"id_judetul":3,"id_clasa_s":4,"media0":"9","media26":"9","media1":"9","media2":"8","media3":"7"}],
            "discipline_per_arh": {"1|2|3|4": [{"ordine":0,"clasa_fm":5,"disciplina":"A"},{"ordine":26,"clasa_fm":5,"disciplina":"B"},
                                               {"ordine":1,"clasa_fm":4,"disciplina":"C"},{"ordine":2,"clasa_fm":"05","disciplina":"D"},
                                               {"ordine":"x","clasa_fm":5,"disciplina":"E"},{"ordine":3,"clasa_fm":8,"disciplina":"F"}],
                                   "9|9|9|9": [{"ordine":1,"clasa_fm":5,"disciplina":"G"}]}})")
            << NivelFM::gim
            << QByteArray(R"([{"ordine":3,"disciplina":"F","medii":{"8_media_numeric":"7"},"diferente":null}])");
        // The class-year picks the kind of column: 3 writes the qualifier to "3_media", 8 writes
        // the number to "8_media_numeric". Both entries are the same subject, so they share one
        // row under order 1, the first slot met. The entries for class-year 0 have no column in
        // the combined sheet and vanish.
        QTest::newRow("combinat columns")
            << QByteArray(R"({
            "arhiva": [{"id_unit_sc":1,"id_an_scol":2,"id_judetul":3,"id_clasa_s":4,"media1":"FB","media2":"9.5","media3":"B"}],
            "discipline_per_arh": {"1|2|3|4": [{"ordine":1,"clasa_fm":3,"disciplina":"Comunicare"},{"ordine":2,"clasa_fm":8,"disciplina":"Comunicare"},
                                               {"ordine":3,"clasa_fm":0,"disciplina":"Dezvoltare personală"},{"ordine":1,"clasa_fm":0,"disciplina":"Comunicare"}]}})")
            << NivelFM::combinat
            << QByteArray(R"([{"ordine":1,"disciplina":"COMUNICARE","medii":{"3_media":"FB","8_media_numeric":"9.5"},"diferente":null}])");
        // One subject spelt four ways over four years: with diacritics beats
        // without, a tie keeps the first (cedilla or comma alike); the later
        // archive row's value replaces the earlier one in the same column.
        QTest::newRow("diacritic variants") << QByteArray(R"({
            "arhiva": [{"id_unit_sc":1,"id_an_scol":1,"id_judetul":1,"id_clasa_s":1,"media4":"6","media2":"10"},
                       {"id_unit_sc":1,"id_an_scol":2,"id_judetul":1,"id_clasa_s":1,"media2":"7"},
                       {"id_unit_sc":1,"id_an_scol":3,"id_judetul":1,"id_clasa_s":1,"media2":"8"},
                       {"id_unit_sc":1,"id_an_scol":4,"id_judetul":1,"id_clasa_s":1,"media2":"9"}],
            "discipline_per_arh": {"1|1|1|1": [{"ordine":4,"clasa_fm":5,"disciplina":"Stiinte"},{"ordine":2,"clasa_fm":5,"disciplina":"Desen"}],
                                   "1|2|1|1": [{"ordine":2,"clasa_fm":6,"disciplina":"Ştiinţe"}],
                                   "1|3|1|1": [{"ordine":2,"clasa_fm":6,"disciplina":"științe"}],
                                   "1|4|1|1": [{"ordine":2,"clasa_fm":7,"disciplina":"ȘTIINȚE"}]}})")
                                            << NivelFM::gim << QByteArray(R"([
            {"ordine":2,"disciplina":"DESEN","medii":{"5_media_numeric":"10"},"diferente":null},
            {"ordine":4,"disciplina":"ŞTIINŢE","medii":{"5_media_numeric":"6","6_media_numeric":"8","7_media_numeric":"9"},"diferente":null}])");
        // Without an archive the result is an empty list and not null, so readers can walk it
        // without a check.
        QTest::newRow("empty record") << QByteArray("{}") << NivelFM::lic << QByteArray("[]");
    }
    // In the case with diacritic variants the subject stays at order 4, from the first slot it was
    // met in, although its later spellings sit in slot 2. That is why DESEN, at 2, comes before
    // it.
    void subjects()
    {
        QFETCH(QByteArray, raw);
        QFETCH(NivelFM, nivel);
        QFETCH(QByteArray, expected);
        const json::object out = FmBruteProcessor(obj(raw), nivel).proceseaza();
        QCOMPARE(compact(out.at("discipline")), compact(expected));
    }

    // The entries are written as school year, dash and text, and are joined with " : ". When there
    // is none, the result is a single dash and not an empty text.
    void mentions_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<QString>("mentiuni");
        QTest::newRow("gim") << QByteArray(FmFixtures::istoricGimText()) << NivelFM::gim
                             << QStringLiteral("2020-2021 - Premiul I : 2023-2024 - Mențiune la olimpiada de matematică");
        // The same history as above, filtered by level: the mention from class IV shows here and
        // is absent from the gim text, and the gim mentions are absent here.
        QTest::newRow("primar") << QByteArray(FmFixtures::istoricGimText()) << NivelFM::primar
                                << QStringLiteral("2019-2020 - Premiul al II-lea");
        // Unlike page 1, which keeps one row per class-year, the mentions go by school year, so
        // the repeated class contributes both 2021-2022 and 2022-2023.
        QTest::newRow("first row of a school year") << QByteArray(FmFixtures::istoricRepetentText()) << NivelFM::gim
                                                    << QStringLiteral("2021-2022 - Repetent : 2022-2023 - Reînscris");
        QTest::newRow("none") << QByteArray(FmFixtures::istoricTransferText()) << NivelFM::gim << QStringLiteral("-");
        // The input starts with 23, yet the output starts with 20, so the rows are sorted. Row 20
        // has no "an_scolar" and shows its id instead. For 21 the first row counts even though its
        // mention is empty, so "not this" stays out, and the row without an id is skipped.
        QTest::newRow("sorted by school year, id when no text") << QByteArray(R"({"istoric_clase": [
            {"anull": 23, "NUME_CLASA": "VIII", "an_scolar": "2023-2024", "mentiuni": "B"},
            {"anull": 20, "NUME_CLASA": "V", "mentiuni": "A"},
            {"anull": 21, "NUME_CLASA": "VI", "mentiuni": ""},
            {"anull": 21, "NUME_CLASA": "VI", "mentiuni": "not this"},
            {"NUME_CLASA": "VII", "mentiuni": "no school year"}]})")
                                                                << NivelFM::gim << QStringLiteral("20 - A : 2023-2024 - B");
    }
    void mentions()
    {
        QFETCH(QByteArray, raw);
        QFETCH(NivelFM, nivel);
        QFETCH(QString, mentiuni);
        QCOMPARE(jr::text(FmBruteProcessor(obj(raw), nivel).proceseaza().at("master").as_object(), "mentiuni"), mentiuni);
    }

    // In a CNP the first digit gives the century and the next six the year, month and day: 6 10 02
    // 03 reads as 3 February 2010. The place follows after a comma, and either part may be missing
    // without leaving the comma behind.
    void birthDate_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("20xx with place") << QByteArray(R"({"cnp":6100203040012,"date_personale":{"locul_nasterii":"Bacău"}})")
                                         << QStringLiteral("03.02.2010, Bacău");
        QTest::newRow("19xx") << QByteArray(R"({"cnp":1800101040017})") << QStringLiteral("01.01.1980");
        QTest::newRow("18xx") << QByteArray(R"({"cnp":3991231040011})") << QStringLiteral("31.12.1899");
        // A first digit of 7 is read as 19xx, so the year digits 05 give 1905 and not 2005.
        QTest::newRow("resident 7") << QByteArray(R"({"cnp":7050607040011})") << QStringLiteral("07.06.1905");
        // 123 is too short to hold a date. That is no error: the date is left out and the place
        // stands alone.
        QTest::newRow("no century, place only")
            << QByteArray(R"({"cnp":123,"date_personale":{"locul_nasterii":"Onești"}})") << QStringLiteral("Onești");
        QTest::newRow("no CNP, place only")
            << QByteArray(R"({"date_personale":{"locul_nasterii":"Onești"}})") << QStringLiteral("Onești");
        // A null QString equals an empty one in Qt, so this row asks for no text and doesn't tell
        // the two apart.
        QTest::newRow("nothing") << QByteArray(R"({"cnp":null})") << QString();
    }
    void birthDate()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, text);
        QCOMPARE(jr::text(FmBruteProcessor(obj(raw), NivelFM::gim).proceseaza().at("master").as_object(), "data_si_locul_nasterii"), text);
    }

    void masterInOrder()
    {
        // The register number, its date and the title are constructor arguments and not part of
        // the raw record; they reach the master unchanged.
        const json::object out = FmBruteProcessor(FmFixtures::istoricGim(), NivelFM::gim, 17,
                                                  QStringLiteral("2025-06-20"), QStringLiteral("ADEVERINȚĂ DE STUDII"))
                                     .proceseaza();
        QStringList top;
        for (const auto &kv : out)
            top << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        // The three top-level members are compared in order, as the master's own members are
        // below.
        QCOMPARE(top, (QStringList{"master", "pag1", "discipline"}));
        const QString master = compact(out.at("master"));
        // Both sides are compared as text, so a moved member fails this check even when its value
        // is right. The CNP and the register number must come out as numbers, without quotes.
        QCOMPARE(master, compact(QByteArray(R"({"cnp":5090915040039,"nr_registru":17,"data_registru":"2025-06-20",
            "adeve_matrico":"ADEVERINȚĂ DE STUDII","numele_prenumele":"Popescu Ștefan-Andrei",
            "unitate":"Școala Gimnazială Nr. 1 Bacău","nationalitatea":"română",
            "data_si_locul_nasterii":"15.09.2009, Bacău","tata":"Popescu Ion","mama":"Popescu Maria",
            "director":"Ionescu Dan","secretar":"Vasile Ana","antet":"Str. Mare 1\nBacău",
            "minister":"MINISTERUL EDUCAȚIEI","cif":"RO 4353250",
            "mentiuni":"2020-2021 - Premiul I : 2023-2024 - Mențiune la olimpiada de matematică"})")));

        // The defaults differ by member: the CNP becomes 0, the register number and date null, the
        // title "FOAIE MATRICOLĂ", the mentions a dash and the other texts empty. No member is
        // left out, so readers find the same set for an empty record.
        const QString empty = compact(FmBruteProcessor(json::object(), NivelFM::gim).proceseaza().at("master"));
        QCOMPARE(empty, compact(QByteArray(R"({"cnp":0,"nr_registru":null,"data_registru":null,
            "adeve_matrico":"FOAIE MATRICOLĂ","numele_prenumele":"","unitate":"","nationalitatea":"",
            "data_si_locul_nasterii":"","tata":"","mama":"","director":"","secretar":"","antet":"",
            "minister":"","cif":"","mentiuni":"-"})")));
    }

    // A member that is present with the wrong type must raise an error instead of being converted
    // or ignored. Null is a different matter, see nullsTakeDefaults.
    void typeErrors_data()
    {
        QTest::addColumn<QByteArray>("raw");
        // The digits would make a valid number, yet a CNP given as text is refused and not parsed.
        QTest::newRow("cnp as text") << QByteArray(R"({"cnp":"5090915040039"})");
        QTest::newRow("unit as number") << QByteArray(R"({"unitate_pj":12})");
        QTest::newRow("name map as list") << QByteArray(R"({"nume_actualizat":[]})");
        QTest::newRow("personal data as text") << QByteArray(R"({"date_personale":"x"})");
        QTest::newRow("unit data as number") << QByteArray(R"({"date_unitate":1})");
        QTest::newRow("register as list") << QByteArray(R"({"registru_matricol":[1]})");
        QTest::newRow("history not a list") << QByteArray(R"({"istoric_clase":{}})");
        QTest::newRow("history row not a map") << QByteArray(R"({"istoric_clase":[1]})");
        QTest::newRow("class info row not a map") << QByteArray(R"({"clasa_info_lookup":["x"]})");
        QTest::newRow("archive not a list") << QByteArray(R"({"arhiva":"x"})");
        QTest::newRow("slots not a map") << QByteArray(R"({"arhiva":[{}],"discipline_per_arh":[]})");
        // The archive row is empty, so the four ids in its key are written as "null". Only with
        // this exact key is the malformed list reached; the next case relies on it too.
        QTest::newRow("slot list not a list") << QByteArray(R"({"arhiva":[{}],"discipline_per_arh":{"null|null|null|null":{}}})");
        QTest::newRow("slot not a map") << QByteArray(R"({"arhiva":[{}],"discipline_per_arh":{"null|null|null|null":[3]}})");
    }
    void typeErrors()
    {
        QFETCH(QByteArray, raw);
        // Construction and processing stand in one expression, so the test doesn't fix which of
        // the two notices the wrong type.
        QVERIFY_THROWS_EXCEPTION(FmBruteTypeError, FmBruteProcessor(obj(raw), NivelFM::gim).proceseaza());
    }

    // A null member counts as a missing one, whatever type it should have: the record is accepted
    // and yields the same kind of defaults as an empty one.
    void nullsTakeDefaults()
    {
        const json::object raw = obj(R"({"cnp":null,"unitate_pj":null,"nume_actualizat":null,"date_personale":null,
            "date_unitate":null,"registru_matricol":null,"istoric_clase":null,"clasa_info_lookup":null,"arhiva":null,
            "discipline_per_arh":null})");
        FmBruteProcessor p(raw, NivelFM::primar);
        QCOMPARE(p.cnp(), qint64(0));
        QVERIFY(!p.registru());
        // Primar begins at class-year 0, which makes five class-years and explains the five rows
        // expected from page 1 below.
        QCOMPARE(p.claseFm(), (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(pag1Lines(p.proceseaza().at("pag1").as_array()).size(), 5);
    }

    // Folding makes spellings with and without diacritics comparable, and the score counts the
    // Romanian letters with diacritics, so that the better spelling of a name can be preferred.
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::addColumn<int>("score");
        // Ten letters in, ten out: lower case forms fold to upper case as well, and each one adds
        // 1 to the score.
        QTest::newRow("comma forms") << QStringLiteral("ĂÂÎȘȚăâîșț") << QStringLiteral("AAISTAAIST") << 10;
        QTest::newRow("cedilla forms") << QStringLiteral("ŞŢşţ") << QStringLiteral("STST") << 4;
        // Only the "ă" is folded, to a capital, which gives "englezA" with a score of 1. "é" is
        // not a Romanian letter and is neither changed nor counted, and the double blank stays, so
        // the caller must settle case and spacing itself.
        QTest::newRow("lower case to upper, others stay")
            << QStringLiteral("Limba  engleză, é!") << QStringLiteral("Limba  englezA, é!") << 1;
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QFETCH(int, score);
        QCOMPARE(FmBruteProcessor::_normalizeazaDiacritice(text), folded);
        QCOMPARE(FmBruteProcessor::_scorDiacritice(text), score);
    }

    // Takes the processor's output through caDocument, so the member names written by one and read
    // by the other are checked against each other.
    void mapReadAsDocument()
    {
        const json::object out = FmBruteProcessor(FmFixtures::istoricGim(), NivelFM::gim, 17).proceseaza();
        const DocumentComplet d = FmBruteProcessor::caDocument(out, NivelFM::gim);
        QCOMPARE(d.nivel, NivelFM::gim);
        QCOMPARE(d.master.cnp, FmFixtures::kCnp);
        QCOMPARE(d.master.nrRegistru, std::optional<qint64>(17));
        QCOMPARE(d.pag1.size(), 4);
        QCOMPARE(d.discipline.size(), 4);
        // The average is kept as the archive's text: "8.50" must not become "8.5" on the way.
        QCOMPARE(d.discipline[0].medie(QStringLiteral("7_media_numeric")), std::optional<QString>(QStringLiteral("8.50")));
        // The fourth subject, RELIGIE, has an average in VIII alone. For V it answers with no
        // value, and the general average below therefore divides by 3 and not by 4.
        QCOMPARE(d.discipline[3].medie(QStringLiteral("5_media_numeric")), std::nullopt);
        // (9.50 + 8 + 10) / 3 in V
        QCOMPARE(*d.mediaGeneralaPeClasa(QStringLiteral("5_media_numeric")), (9.5 + 8 + 10) / 3);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc must be included after
// it; without that include its meta-object code would be missing at link time.
QTEST_MAIN(TestFmBruteProcessor)
#include "test_fm_brute_processor.moc"
