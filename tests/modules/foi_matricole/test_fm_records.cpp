// Matriculation-sheet records and subject templates: the level tables, the
// readers' fallbacks, the averages of a document, the derived names and the
// payloads written back.
#include "core/net/api_errors.h"
#include "fm_test_documents.h"
#include "modules/foi_matricole/foaie_matricola.h"
#include "modules/foi_matricole/template_discipline.h"
#include "test_env.h"

#include <QTest>

// The test tables store these types in QVariant columns, which addColumn() and QFETCH can do only
// for registered types. The optional forms let a row state that no value is expected.
Q_DECLARE_METATYPE(NivelFM)
Q_DECLARE_METATYPE(std::optional<NivelFM>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace QTest {
// Makes a failed QCOMPARE print the level's name. The specialization has to stand before the first
// comparison of two levels, or the general template would be used.
template<>
inline char *toString(const NivelFM &n)
{
    // Qt Test releases the text with delete[], so it must be a copy made by qstrdup(); the UTF-8
    // buffer itself dies at the end of this statement.
    return qstrdup(nivelName(n).toUtf8().constData());
}
} // namespace QTest

namespace {
// Turns literal JSON into the object the readers take. It is returned by value because the parsed
// value is only a temporary.
json::object obj(const char *text) { return json::parse(text).as_object(); }

} // namespace

// The tests keep no members and use no server: each builds its records from literal JSON or by
// hand.
class TestFmRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // One row for each level, and two for lic, where the flag for class XIII changes the columns
    // and the subtitle. The last column is the number of classes that makes a history complete: it
    // stays 4 for lic even with XIII, and for combinat it is 9 although the table has eight
    // classes.
    void levelTables_data()
    {
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<bool>("cuXIII");
        QTest::addColumn<QString>("eticheta");
        QTest::addColumn<QStringList>("clase");
        QTest::addColumn<QStringList>("medii");
        QTest::addColumn<QString>("subtitlu");
        QTest::addColumn<int>("complet");
        // CP is class 0 here, hence the column "0_media" and five classes under a subtitle that
        // names only I-IV.
        QTest::newRow("primar") << NivelFM::primar << true << "Primar" << QStringList{"CP", "I", "II", "III", "IV"}
                                << QStringList{"0_media", "1_media", "2_media", "3_media", "4_media"}
                                << "pentru clasele I-IV" << 5;
        QTest::newRow("gim") << NivelFM::gim << false << "Gimnazial" << QStringList{"V", "VI", "VII", "VIII"}
                             << QStringList{"5_media_numeric", "6_media_numeric", "7_media_numeric", "8_media_numeric"}
                             << "pentru clasele V-VIII" << 4;
        QTest::newRow("lic with XIII") << NivelFM::lic << true << "Liceal" << QStringList{"IX", "X", "XI", "XII", "XIII"}
                                       << QStringList{"9_media_numeric", "10_media_numeric", "11_media_numeric",
                                                      "12_media_numeric", "13_media_numeric"}
                                       << "pentru clasele IX-XIII" << 4;
        QTest::newRow("lic without XIII")
            << NivelFM::lic << false << "Liceal" << QStringList{"IX", "X", "XI", "XII"}
            << QStringList{"9_media_numeric", "10_media_numeric", "11_media_numeric", "12_media_numeric"}
            << "pentru clasele IX-XII" << 4;
        QTest::newRow("combinat") << NivelFM::combinat << false << "I-VIII (combinat)"
                                  << QStringList{"I", "II", "III", "IV", "V", "VI", "VII", "VIII"}
                                  << QStringList{"1_media",         "2_media",         "3_media",
                                                 "4_media",         "5_media_numeric", "6_media_numeric",
                                                 "7_media_numeric", "8_media_numeric"}
                                  << "pentru clasele I-VIII" << 9;
    }

    void levelTables()
    {
        QFETCH(NivelFM, nivel);
        QFETCH(bool, cuXIII);
        QFETCH(QString, eticheta);
        QFETCH(QStringList, clase);
        QFETCH(QStringList, medii);
        QFETCH(QString, subtitlu);
        QFETCH(int, complet);
        // The local variable of the same name hides the function, so the call needs the global
        // scope.
        QCOMPARE(::eticheta(nivel), eticheta);
        QCOMPARE(coloaneClaseCu(nivel, cuXIII), clase);
        QCOMPARE(coloaneMediiBDCu(nivel, cuXIII), medii);
        // Class and average columns are matched by position, so the two tables must be equally
        // long at each level.
        QCOMPARE(coloaneClase(nivel).size(), coloaneMediiBD(nivel).size());
        QCOMPARE(subtitluCu(nivel, cuXIII), subtitlu);
        QCOMPARE(claseIstoricComplet(nivel), complet);
        // The name written for a level must read back as the same level; otherwise the reader's
        // fallback would silently turn it into gim.
        QCOMPARE(nivelFromText(nivelName(nivel)), nivel);
    }

    // Level names match exactly, including case. Anything else, such as "LIC", "liceu" or an empty
    // text, reads as gim and raises no error.
    void levelReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<NivelFM>("nivel");
        QTest::newRow("primar") << "primar" << NivelFM::primar;
        QTest::newRow("lic") << "lic" << NivelFM::lic;
        QTest::newRow("combinat") << "combinat" << NivelFM::combinat;
        QTest::newRow("capitals") << "LIC" << NivelFM::gim;
        QTest::newRow("other") << "liceu" << NivelFM::gim;
        QTest::newRow("empty") << "" << NivelFM::gim;
    }

    void levelReader()
    {
        QFETCH(QString, text);
        QFETCH(NivelFM, nivel);
        QCOMPARE(nivelFromText(text), nivel);
    }

    // Several spellings mean "no value": the word NULL in any of the cases tried, zero dates,
    // blanks and a real null. A "0" is kept as text; it is the averages that leave it out, not
    // this reader.
    void optionalTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("value");
        QTest::newRow("NULL") << QByteArray(R"({"v":"NULL"})") << false << "";
        QTest::newRow("Null") << QByteArray(R"({"v":" Null "})") << false << "";
        QTest::newRow("zero date") << QByteArray(R"({"v":"0000-00-00"})") << false << "";
        QTest::newRow("zero date-time") << QByteArray(R"({"v":"0000-00-00 00:00:00"})") << false << "";
        QTest::newRow("blanks") << QByteArray(R"({"v":"   "})") << false << "";
        QTest::newRow("json null") << QByteArray(R"({"v":null})") << false << "";
        QTest::newRow("text 0 stays") << QByteArray(R"({"v":"0"})") << true << "0";
        // A JSON number is accepted and becomes its text.
        QTest::newRow("number") << QByteArray(R"({"v":7})") << true << "7";
        QTest::newRow("trimmed") << QByteArray(R"({"v":"  Bacău "})") << true << "Bacău";
    }

    void optionalTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, present);
        QFETCH(QString, value);
        const std::optional<QString> t = FmRead::optText(obj(json.constData()), "v");
        QCOMPARE(t.has_value(), present);
        if (present)
            QCOMPARE(*t, value);
    }

    // The record id is looked up under a key that depends on the level, and each kind of record
    // has its own keys. The tests pair a level with its key to pin down this mapping.
    void idKeysByLevel()
    {
        // The primar key is present but null, so the master record falls back to "_id" and gets
        // 17. The unreadable "x" makes an absent number, while "12" is read as 12.
        const json::object m = obj(R"({"id_catalog_documente_elev_prim":null,"_id":17,"cnp":"5090915040039","id_judet":"x","nr_registru":"12"})");
        const DocumentMaster p = DocumentMaster::fromJson(m, NivelFM::primar);
        QCOMPARE(p.id, 17);
        // Thirteen digits don't fit in 32 bits, so the field and the literal must both be 64 bits
        // wide.
        QCOMPARE(p.cnp, Q_INT64_C(5090915040039));
        QVERIFY(!p.idJudet);
        QCOMPARE(p.nrRegistru, std::optional<qint64>(12));
        QCOMPARE(DocumentMaster::fromJson(obj(R"({"id_gim":"8"})"), NivelFM::combinat).id, 8);
        // Both keys are present; the one that belongs to the level asked for wins.
        QCOMPARE(DocumentMaster::fromJson(obj(R"({"id_catalog_documente_elev_lic":3,"id_catalog_documente_elev":4})"), NivelFM::lic)
                     .id,
                 3);
        // Page-1 rows have no fallback to _id.
        QCOMPARE(RandPag1::fromJson(obj(R"({"_id":17})"), NivelFM::primar).id, 0);
        // For combinat, the page-1 key ends without a level, while the subject rows below use the
        // gim key.
        QCOMPARE(RandPag1::fromJson(obj(R"({"id_catalog_documente_elev_fm_pag1":5})"), NivelFM::combinat).id, 5);
        QCOMPARE(RandDisciplina::fromJson(obj(R"({"id_catalog_documente_elev_fm_gim":6})"), NivelFM::combinat).id, 6);
    }

    // The level is taken from the reply, then from the request, and is gim if neither gives one.
    // The reply without a level holds ids for both lic and gim, so the expected pairs 31/41 and
    // 99/98 show that the chosen level also reaches the master record and the subject rows.
    void documentLevelFallsBackToRequested_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<std::optional<NivelFM>>("ceruta");
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<qint64>("masterId");
        QTest::addColumn<qint64>("randId");
        const QByteArray noLevel = R"({"master":{"id_catalog_documente_elev_lic":31,"id_catalog_documente_elev":99},
            "discipline":[{"id_catalog_documente_elev_fm_lic":41,"id_catalog_documente_elev_fm_gim":98}]})";
        QTest::newRow("no level, lic asked")
            << noLevel << std::optional<NivelFM>(NivelFM::lic) << NivelFM::lic << qint64(31) << qint64(41);
        QTest::newRow("no level, nothing asked")
            << noLevel << std::optional<NivelFM>() << NivelFM::gim << qint64(99) << qint64(98);
        QTest::newRow("reply's level wins")
            << QByteArray(R"({"nivel":"gim","master":{"id_catalog_documente_elev":99},"discipline":[{"id_catalog_documente_elev_fm_gim":98}]})")
            << std::optional<NivelFM>(NivelFM::lic) << NivelFM::gim << qint64(99) << qint64(98);
    }

    void documentLevelFallsBackToRequested()
    {
        // The ids matter as much as the level: a document with the right level but rows read by
        // another one would carry ids that can't be saved back.
        QFETCH(QByteArray, reply);
        QFETCH(std::optional<NivelFM>, ceruta);
        QFETCH(NivelFM, nivel);
        QFETCH(qint64, masterId);
        QFETCH(qint64, randId);
        const DocumentComplet d = DocumentComplet::fromJson(obj(reply.constData()), ceruta);
        QCOMPARE(d.nivel, nivel);
        QCOMPARE(d.master.id, masterId);
        QCOMPARE(d.discipline.size(), 1);
        QCOMPARE(d.discipline[0].id, randId);
    }

    void documentShape()
    {
        // One reply with several irregular parts: a null page-1 list, a comma decimal, a null
        // average and reference entries of the wrong shape. None of these makes the document fail.
        const DocumentComplet d = DocumentComplet::fromJson(obj(R"({"nivel":"lic","master":{},
            "pag1":null,
            "discipline":[{"disciplina":"Matematică","9_media_numeric":"9,50","13_media_numeric":null,"diferente":"x"}],
            "medii_ref":{"9":{"media":"9,25","status":"ok"},"x":{"media":1},"10":5}})"));
        QVERIFY(d.pag1.isEmpty());
        const RandDisciplina &r = d.discipline[0];
        // A row has an entry for each lic column, even those missing from the reply; a null such
        // as the one for XIII keeps its place without a value.
        QCOMPARE(r.medii.size(), 5);
        QCOMPARE(r.medii.last().first, QStringLiteral("13_media_numeric"));
        QVERIFY(!r.medii.last().second);
        // Averages stay as the text that came in, comma included; they are turned into numbers
        // only when an average is computed.
        QCOMPARE(r.medie(QStringLiteral("9_media_numeric")), std::optional<QString>(QStringLiteral("9,50")));
        QCOMPARE(r.diferente, std::optional<QString>(QStringLiteral("x")));
        // Three reference entries come in and one stays: "x" is no class number, and the value for
        // "10" isn't an object.
        QCOMPARE(int(d.mediiRef.size()), 1);
        // Unlike the averages in the rows, the reference average is stored as a number, so "9,25"
        // is converted on reading.
        QCOMPARE(d.mediiRef.at(9).media, 9.25);
        QCOMPARE(d.mediiRef.at(9).status, QStringLiteral("ok"));
        // The gim differences column is spelt "direfente".
        QCOMPARE(RandDisciplina::fromJson(obj(R"({"direfente":"d","diferente":"e"})"), NivelFM::gim).diferente,
                 std::optional<QString>(QStringLiteral("d")));

        // The lenient reading has limits. A document without its master record, or with a subject
        // row that isn't an object, must throw ReplyShapeError and not yield a half-filled
        // document.
        bool failed = false;
        try {
            DocumentComplet::fromJson(obj(R"({"nivel":"gim","pag1":[]})"));
        } catch (const ReplyShapeError &) {
            failed = true;
        }
        QVERIFY(failed);
        failed = false;
        try {
            DocumentComplet::fromJson(obj(R"({"master":{},"discipline":[1]})"));
        } catch (const ReplyShapeError &) {
            failed = true;
        }
        QVERIFY(failed);
    }

    // Only positive numbers count, with a comma or a dot as decimal mark. In the first row "9,50"
    // and "8.5" remain, so the result is (9.5 + 8.5) / 2 = 9.0; if the zero counted, it would be
    // 6.0. With nothing left to count there is no average.
    void classYearAverage_data()
    {
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<std::optional<double>>("media");
        QTest::newRow("gim: comma, dash, empty, zero")
            << NivelFM::gim << "6_media_numeric" << QStringList{"9,50", "-", "", "0", "8.5"} << std::optional<double>(9.0);
        QTest::newRow("gim: blanks around dash, text")
            << NivelFM::gim << "5_media_numeric" << QStringList{" - ", "FB", "7"} << std::optional<double>(7.0);
        QTest::newRow("gim: nothing counts")
            << NivelFM::gim << "5_media_numeric" << QStringList{"-", "0"} << std::optional<double>();
        // Primary classes have no numeric average, even when the texts happen to be digits; the
        // column decides, not the values.
        QTest::newRow("combinat primary column")
            << NivelFM::combinat << "1_media" << QStringList{"9", "10"} << std::optional<double>();
        QTest::newRow("combinat numeric column")
            << NivelFM::combinat << "7_media_numeric" << QStringList{"9", "10"} << std::optional<double>(9.5);
        QTest::newRow("primar never numeric") << NivelFM::primar << "2_media" << QStringList{"9"} << std::optional<double>();
        // The result isn't rounded: 28 / 3 must come back as 9.333... and any rounding is left to
        // the caller.
        QTest::newRow("lic unrounded") << NivelFM::lic << "10_media_numeric" << QStringList{"10", "9", "9"}
                                       << std::optional<double>(28.0 / 3.0);
    }

    void classYearAverage()
    {
        QFETCH(NivelFM, nivel);
        QFETCH(QString, key);
        QFETCH(QStringList, values);
        QFETCH(std::optional<double>, media);
        QCOMPARE(documentWith(nivel, key, values).mediaGeneralaPeClasa(key), media);
    }

    // The overall average is the mean of the class averages, not of the single marks. For lic
    // without XIII these are 8 and 9, giving 8.5; the three marks 8, 8 and 9 taken together would
    // give 8.33. With XIII it is (8 + 9 + 10) / 3 = 9.0.
    void yearsOfStudyAverage_data()
    {
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<bool>("cuXIII");
        QTest::addColumn<std::optional<double>>("media");
        // Two subjects; class-years with their two averages.
        QTest::newRow("lic without XIII ignores XIII") << NivelFM::lic << false << std::optional<double>(8.5);
        QTest::newRow("lic with XIII") << NivelFM::lic << true << std::optional<double>(9.0);
        // The primary column holds two tens that must not count; taken in, they would raise the
        // result from 8.0 to 9.0.
        QTest::newRow("combinat averages V-VIII only") << NivelFM::combinat << false << std::optional<double>(8.0);
        QTest::newRow("primar has none") << NivelFM::primar << false << std::optional<double>();
    }

    void yearsOfStudyAverage()
    {
        QFETCH(NivelFM, nivel);
        QFETCH(bool, cuXIII);
        QFETCH(std::optional<double>, media);
        DocumentComplet d;
        d.nivel = nivel;
        // Row 1 and row 2 values per key; missing keys stay absent.
        QHash<QString, QPair<QString, QString>> v;
        if (nivel == NivelFM::lic) {
            v["9_media_numeric"] = {"8", "8"};    // 8
            // The dash is skipped, so this class averages 9 from a single mark and still weighs as
            // much as the others.
            v["10_media_numeric"] = {"9", "-"};   // 9 (only one counts)
            v["13_media_numeric"] = {"10", "10"}; // 10
        } else if (nivel == NivelFM::combinat) {
            v["1_media"] = {"10", "10"};
            v["5_media_numeric"] = {"7", "9"}; // 8
        } else {
            v["1_media"] = {"10", "10"};
        }
        for (int row = 0; row < 2; ++row) {
            RandDisciplina r;
            // The rows get the full set of columns, XIII included, whatever the flag says. That
            // way the flag passed to the calculation alone decides whether XIII counts.
            for (const QString &k : coloaneMediiBD(nivel)) {
                std::optional<QString> val;
                if (v.contains(k))
                    val = row == 0 ? v[k].first : v[k].second;
                // Keys without test data are appended with no value, as the JSON reader does for
                // missing columns.
                r.medii.append({k, val});
            }
            d.discipline.append(r);
        }
        QCOMPARE(d.mediaGeneralaAniStudii(cuXIII), media);
    }

    // An update payload lists its columns in a fixed order and sends missing texts as null. The id
    // goes in only when it isn't 0, so a new row is sent without one.
    void updatePayloads()
    {
        RandPag1 p;
        p.ordine = 2;
        p.unitatea = QStringLiteral("Școala 1");
        // Set just to show that the payload leaves out both this field and the next; they are read
        // but not written back.
        p.cnp = 509;
        p.idUnitSc = 4;
        QCOMPARE(jr::serialize(p.toUpdatePayload()),
                 QByteArray(R"({"ordine":2,"unitatea":"Școala 1","matricol":null,"anul_forma":null,"anul_scolar":null,"observatii":null})"));
        p.id = 9;
        QCOMPARE(jr::serialize(p.toUpdatePayload()).left(7), QByteArray(R"({"id":9)"));

        // Only class V has a mark, yet the payload must name all four gim columns, the missing
        // ones as null.
        const RandDisciplina gim = RandDisciplina::fromJson(obj(R"({"id_catalog_documente_elev_fm_gim":5,"ordine":"1",
            "disciplina":"Română","5_media_numeric":"9","direfente":"-"})"),
                                                            NivelFM::gim);
        const json::object g = gim.toUpdatePayload(NivelFM::gim);
        QStringList keys;
        for (const auto &kv : g)
            keys << jr::fromJson(kv.key());
        QCOMPARE(keys, QStringList({"id", "ordine", "disciplina", "5_media_numeric", "6_media_numeric",
                                    "7_media_numeric", "8_media_numeric", "direfente"}));
        QVERIFY(g.at("6_media_numeric").is_null());
        // The level passed in picks the key for the differences, so the same row written as lic
        // uses "diferente". The spelling "direfente" belongs to gim on reading and writing alike.
        const json::object l = gim.copyWith().toUpdatePayload(NivelFM::lic);
        QVERIFY(l.contains("diferente"));
        QVERIFY(!l.contains("direfente"));
        RandDisciplina fresh;
        QVERIFY(!fresh.toUpdatePayload(NivelFM::lic).contains("id"));
    }

    void copies()
    {
        RandPag1 p;
        p.id = 3;
        p.cnp = 7;
        p.idUnitSc = 2;
        p.unitatea = QStringLiteral("A");
        p.matricol = QStringLiteral("M");
        // An argument of std::nullopt means "keep the old value", while an empty QString is a
        // value of its own. The fields that aren't arguments here, such as the id and the unit,
        // are carried over.
        const RandPag1 q = p.copyWith(std::nullopt, QString(), std::nullopt, QStringLiteral("I/zi"));
        QCOMPARE(q.id, 3);
        QCOMPARE(q.cnp, 7);
        QCOMPARE(q.idUnitSc, std::optional<qint64>(2));
        QCOMPARE(q.unitatea, std::optional<QString>(QString())); // an empty text can be given
        QCOMPARE(q.matricol, std::optional<QString>(QStringLiteral("M")));
        QCOMPARE(q.anulForma, std::optional<QString>(QStringLiteral("I/zi")));
    }

    // The class number decides the level: up to 4, including 0 and -1, is primar, 5 to 8 gim, 9 to
    // 13 lic. Above 13, or when the class can't be read, there is no level; the gim fallback of
    // the level names doesn't apply here.
    void searchHit_data()
    {
        QTest::addColumn<QByteArray>("clasa");
        QTest::addColumn<std::optional<NivelFM>>("nivel");
        QTest::newRow("0") << QByteArray("0") << std::optional<NivelFM>(NivelFM::primar);
        QTest::newRow("-1") << QByteArray("-1") << std::optional<NivelFM>(NivelFM::primar);
        QTest::newRow("4") << QByteArray("4") << std::optional<NivelFM>(NivelFM::primar);
        QTest::newRow("5 as text") << QByteArray("\"5\"") << std::optional<NivelFM>(NivelFM::gim);
        QTest::newRow("8") << QByteArray("8") << std::optional<NivelFM>(NivelFM::gim);
        QTest::newRow("9") << QByteArray("9") << std::optional<NivelFM>(NivelFM::lic);
        QTest::newRow("13") << QByteArray("13") << std::optional<NivelFM>(NivelFM::lic);
        QTest::newRow("14") << QByteArray("14") << std::optional<NivelFM>();
        QTest::newRow("text") << QByteArray("\"a V-a\"") << std::optional<NivelFM>();
        QTest::newRow("null") << QByteArray("null") << std::optional<NivelFM>();
    }

    void searchHit()
    {
        QFETCH(QByteArray, clasa);
        QFETCH(std::optional<NivelFM>, nivel);
        // The class is pasted in as raw JSON, so one column can hold a number, a quoted text or
        // null.
        const QByteArray text = R"({"clasa_fm":)" + clasa + "}";
        QCOMPARE(ElevSearchResult::fromJson(obj(text.constData())).nivel, nivel);
    }

    void searchHistory()
    {
        // Tries irregular history data: an empty list, a level name in capitals, items that are no
        // valid class and a text where a list belongs.
        const ElevSearchResult e = ElevSearchResult::fromJson(obj(R"({"cnp":"5090915040039",
            "clase_per_nivel":{"gim":[5,"6"],"primar":[],"LIC":[9,"x",-2],"lic":[9,10,11,12],"combinat":"nu"}})"));
        QCOMPARE(e.cnp, Q_INT64_C(5090915040039));
        // "LIC" reads as gim and replaces the earlier gim entry; unreadable and negative items drop.
        QCOMPARE(e.clasePerNivel.at(NivelFM::gim), QList<qint64>({9}));
        QCOMPARE(e.clasePerNivel.at(NivelFM::lic), QList<qint64>({9, 10, 11, 12}));
        QVERIFY(!e.clasePerNivel.count(NivelFM::combinat));
        QVERIFY(e.nuAreLa());
        // Partial means some classes but fewer than a complete history. Here gim has one of 4, lic
        // has all 4, and primar has none, so only gim is partial.
        QVERIFY(e.estePartialPentru(NivelFM::gim));
        QVERIFY(!e.estePartialPentru(NivelFM::lic));
        QVERIFY(!e.estePartialPentru(NivelFM::primar));

        const ElevSearchResult full = ElevSearchResult::fromJson(obj(R"({"clase_per_nivel":{"gim":[5,6,7,8],"primar":[0,1]}})"));
        QVERIFY(!full.estePartialPentru(NivelFM::gim));
        QVERIFY(full.estePartialPentru(NivelFM::primar));
        QVERIFY(!full.nuAreLa());
        // A history that isn't an object counts as no history and doesn't fail the whole hit.
        QVERIFY(ElevSearchResult::fromJson(obj(R"({"clase_per_nivel":[1]})")).clasePerNivel.empty());
    }

    // The father's initial gets a dot only if it lacks one, after trimming. An empty initial must
    // leave no stray dot or double blank.
    void fullNames_data()
    {
        QTest::addColumn<QString>("initiala");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no dot") << "I"
                                << "Popescu I. Ana Maria";
        QTest::newRow("dot already") << "I."
                                     << "Popescu I. Ana Maria";
        QTest::newRow("dot and blanks") << " I. "
                                        << "Popescu I. Ana Maria";
        QTest::newRow("none") << ""
                              << "Popescu Ana Maria";
    }

    void fullNames()
    {
        QFETCH(QString, initiala);
        QFETCH(QString, expected);
        json::object o;
        o["nume"] = "Popescu";
        o["initiala_tatalui"] = jr::toJson(initiala);
        o["prenume1"] = "Ana";
        o["prenume2"] = "Maria";
        // A name of blanks must be left out, without a trailing space in the result.
        o["prenume3"] = "  ";
        // Both records are read from the same object, because a student has to be shown under the
        // same name in the search and in the own base.
        QCOMPARE(ElevSearchResult::fromJson(o).numeComplet(), expected);
        QCOMPARE(BazaProprieElev::fromJson(o).numeComplet(), expected);
    }

    void ownBaseStudent()
    {
        // The id comes as text and the cnp as a number, and both are read. The register number is
        // trimmed before the three parts are joined with slashes.
        const BazaProprieElev b = BazaProprieElev::fromJson(obj(R"({"id_baza":"12","cnp":5090915040039,"volumul":"II",
            "numarul":" 123 ","pagina":"45","data_nasterii":"2010-05-17","localitate_nasterii":"Bacău","prenume2":"  "})"));
        QCOMPARE(b.idBaza, 12);
        QCOMPARE(b.cnp, Q_INT64_C(5090915040039));
        QCOMPARE(b.matricolFormatat(), QStringLiteral("II/123/45"));
        QCOMPARE(b.dataSiLoculNasterii(), QStringLiteral("17-05-2010, Bacău"));
        QVERIFY(!b.prenume2);
        // A date that isn't in year-month-day form with dashes is shown as it came, and missing
        // parts leave no separators: the page alone gives "3", not "//3".
        const BazaProprieElev other = BazaProprieElev::fromJson(obj(R"({"data_nasterii":"2010/05/17","pagina":"3"})"));
        QCOMPARE(other.dataSiLoculNasterii(), QStringLiteral("2010/05/17"));
        QCOMPARE(other.matricolFormatat(), QStringLiteral("3"));
        QCOMPARE(BazaProprieElev().dataSiLoculNasterii(), QString());
    }

    // --- subject templates ---

    void templateSorting()
    {
        // The blank subject is dropped and the rest sorted by position. The positions 1 and 3 are
        // kept as they came, so the gap stays.
        const TemplateDiscipline t = TemplateDiscipline::fromJson(obj(R"({"id_template":"4","denumire":"Gimnaziu","nivel":"GIM",
            "discipline":[{"ordine":3,"disciplina":"Matematică"},{"ordine":"1","disciplina":" Limba română "},{"ordine":2,"disciplina":"   "}],
            "data_creare":"2024-09-01","data_modificare":null})"));
        QCOMPARE(t.idTemplate, 4);
        // "GIM" gives gim only through the fallback for unknown names; the "LIC" below, which also
        // reads as gim, shows that case isn't ignored.
        QCOMPARE(t.nivel, NivelFM::gim);
        QCOMPARE(t.discipline.size(), 2);
        QCOMPARE(t.discipline[0].disciplina, QStringLiteral("Limba română"));
        QCOMPARE(t.discipline[0].ordine, 1);
        QCOMPARE(t.discipline[1].disciplina, QStringLiteral("Matematică"));
        QCOMPARE(t.discipline[1].ordine, 3);
        QCOMPARE(t.dataCreare, std::optional<QString>(QStringLiteral("2024-09-01")));
        QVERIFY(!t.dataModificare);
        // A template without a subject list is read as an empty one and not refused.
        QVERIFY(TemplateDiscipline::fromJson(obj(R"({"nivel":"LIC"})")).discipline.isEmpty());
        QCOMPARE(TemplateDiscipline::fromJson(obj(R"({"nivel":"LIC"})")).nivel, NivelFM::gim);
        const TemplateDisciplineSummary s =
            TemplateDisciplineSummary::fromJson(obj(R"({"id_template":7,"nivel":"lic","nr_discipline":"12"})"));
        QCOMPARE(s.nivel, NivelFM::lic);
        QCOMPARE(s.nrDiscipline, 12);
        QVERIFY(!s.dataModificare);
    }

    // Positions are counted from the place in the list before blank subjects are dropped: Română
    // is 1, the blank one uses up 2 and Matematică gets 3. The template's name is trimmed on the
    // way out.
    void templateSavePositions()
    {
        TemplateDiscipline t;
        t.denumire = QStringLiteral("  Liceu real  ");
        t.nivel = NivelFM::lic;
        for (const char *n : {"Română", "  ", "Matematică"}) {
            TemplateDisciplinaItem i;
            i.ordine = 40; // the items' own positions are not sent
            i.disciplina = QString::fromUtf8(n);
            t.discipline.append(i);
        }
        QCOMPARE(jr::serialize(t.toSavePayload()),
                 QByteArray(R"({"denumire":"Liceu real","nivel":"lic","discipline":[{"ordine":1,"disciplina":"Română"},{"ordine":3,"disciplina":"Matematică"}]})"));
        // With an id set, the payload opens with "id_template"; with 0 the key is missing, as in
        // the exact text compared above.
        t.idTemplate = 9;
        QCOMPARE(jr::serialize(t.toSavePayload()).left(17), QByteArray(R"({"id_template":9,)"));

        t.dataCreare = QStringLiteral("2024-01-01");
        // A copy gets the id 0, so saving it can't overwrite the template it came from. Level,
        // creation date and all three subjects, the blank one included, are carried over.
        const TemplateDiscipline copie = t.copyWith(t.denumire + QStringLiteral(" (copie)"));
        QCOMPARE(copie.idTemplate, 0);
        QCOMPARE(copie.nivel, NivelFM::lic);
        QCOMPARE(copie.discipline.size(), 3);
        QCOMPARE(copie.dataCreare, t.dataCreare);
        QVERIFY(!copie.toSavePayload().contains("id_template"));
        // A single item writes its own position, here 2; only the template's save payload numbers
        // the items anew.
        const TemplateDisciplinaItem fizica{2, QStringLiteral("Fizică")};
        QCOMPARE(jr::serialize(fizica.toJson()), QByteArray(R"({"ordine":2,"disciplina":"Fizică"})"));
    }
};

QTEST_GUILESS_MAIN(TestFmRecords)
#include "test_fm_records.moc"
