// Records of tests and questionnaires: the lenient readers' cases, the
// defaults of absent keys and the maps written back.
#include "core/net/api_errors.h"
#include "modules/teste/test_records.h"
#include "test_env.h"

#include <QTest>

// Makes the optional type known to Qt's meta-type system, so that satisfactionScores_data can use
// it as a column type.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {
// Malformed text and a value other than an object both throw here, so a broken literal cannot pass
// as an object full of defaults.
json::object obj(const QByteArray &text)
{
    return json::parse(std::string_view(text.constData(), size_t(text.size()))).as_object();
}
} // namespace

class TestChestionareRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void integers_data()
    {
        // The column holds raw JSON, so quotes inside it decide the type: 17 builds {"id":17},
        // while "17" in quotes builds a text member.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("17") << qint64(17);
        QTest::newRow("digit text") << QByteArray("\"17\"") << qint64(17);
        // The parser makes a double of any number with a fraction part, and the reader takes
        // integers and digit text only, so 17.0 gives 0 and not 17.
        QTest::newRow("whole real") << QByteArray("17.0") << qint64(0);
        QTest::newRow("real text") << QByteArray("\"3.0\"") << qint64(0);
        QTest::newRow("word") << QByteArray("\"abc\"") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
    }

    void integers()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        QCOMPARE(Chestionar::fromJson(obj("{\"id\":" + value + "}")).id, expected);
        QCOMPARE(Trimitere::fromJson(obj("{\"nr_destinatari\":" + value + "}")).nrDestinatari, expected);
        // An absent key gives the same 0 as an unreadable value, so the record alone cannot tell
        // the two apart.
        QCOMPARE(Chestionar::fromJson(obj("{}")).id, 0);
    }

    void questionPoints_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<double>("expected");
        // This column holds a whole key and value pair. Left empty it builds {}, which keeps the
        // absent key apart from an explicit null.
        QTest::newRow("absent") << QByteArray() << 1.0;
        QTest::newRow("null") << QByteArray(R"("punctaj_intrebare":null)") << 1.0;
        // Unreadable points fall back to 1.0, not to 0 as the integers do, while the text "2.5" is
        // still parsed to 2.5.
        QTest::newRow("word") << QByteArray(R"("punctaj_intrebare":"abc")") << 1.0;
        QTest::newRow("text 2.5") << QByteArray(R"("punctaj_intrebare":"2.5")") << 2.5;
        QTest::newRow("integer 3") << QByteArray(R"("punctaj_intrebare":3)") << 3.0;
        QTest::newRow("real") << QByteArray(R"("punctaj_intrebare":0.5)") << 0.5;
    }

    void questionPoints()
    {
        QFETCH(QByteArray, member);
        QFETCH(double, expected);
        QCOMPARE(IntrebareDB::fromJson(obj("{" + member + "}")).punctajIntrebare, expected);
    }

    void satisfactionScores_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<std::optional<double>>("optiune");
        QTest::addColumn<std::optional<double>>("varianta");
        QTest::newRow("absent") << QByteArray() << std::optional<double>() << std::optional<double>();
        QTest::newRow("null") << QByteArray(R"("punctaj_satisfactie":null)") << std::optional<double>()
                              << std::optional<double>();
        // The one row where the two records part: for text that is no number OptiuneDB gives 1.0
        // and VariantaAI stays empty. Hence two expected columns.
        QTest::newRow("word") << QByteArray(R"("punctaj_satisfactie":"x")") << std::optional<double>(1.0)
                              << std::optional<double>();
        QTest::newRow("text") << QByteArray(R"("punctaj_satisfactie":"4")") << std::optional<double>(4.0)
                              << std::optional<double>(4.0);
        QTest::newRow("number") << QByteArray(R"("punctaj_satisfactie":5)") << std::optional<double>(5.0)
                                << std::optional<double>(5.0);
    }

    void satisfactionScores()
    {
        QFETCH(QByteArray, member);
        QFETCH(std::optional<double>, optiune);
        QFETCH(std::optional<double>, varianta);
        // Optionals are compared whole, so an empty score and a score of 0 would not match.
        QCOMPARE(OptiuneDB::fromJson(obj("{" + member + "}")).punctajSatisfactie, optiune);
        QCOMPARE(VariantaAI::fromJson(obj("{" + member + "}")).punctajSatisfactie, varianta);
    }

    void flags_data()
    {
        QTest::addColumn<QByteArray>("value");
        // The lenient reading accepts true and the integer 1; the strict one accepts true alone.
        QTest::addColumn<bool>("lenient");
        QTest::addColumn<bool>("strict");
        QTest::newRow("true") << QByteArray("true") << true << true;
        QTest::newRow("1") << QByteArray("1") << true << false;
        // Digit text is no flag in either reading, although the integer reader takes it. The next
        // row shows that lenient does not mean "not zero".
        QTest::newRow("text 1") << QByteArray("\"1\"") << false << false;
        QTest::newRow("2") << QByteArray("2") << false << false;
        QTest::newRow("false") << QByteArray("false") << false << false;
    }

    void flags()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, lenient);
        QFETCH(bool, strict);
        QCOMPARE(Trimitere::fromJson(obj("{\"este_activa\":" + value + "}")).esteActiva, lenient);
        QCOMPARE(OptiuneDB::fromJson(obj("{\"este_corecta\":" + value + "}")).esteCorecta, lenient);
        QCOMPARE(VariantaAI::fromJson(obj("{\"este_corecta\":" + value + "}")).esteCorecta, strict);
        QCOMPARE(IntrebareAI::fromJson(obj("{\"necesita_diagrama\":" + value + "}")).necesitaDiagrama, strict);
    }

    void defaults()
    {
        // Numbers in text fields become their digits, 12 giving "12", and the missing question
        // type becomes "radio".
        const IntrebareDB q = IntrebareDB::fromJson(obj(R"({"id":4,"optiuni":[{"id":1,"eticheta":12,"valoare":7}]})"));
        QCOMPARE(q.tipIntrebare, QStringLiteral("radio"));
        QCOMPARE(q.optiuni.size(), 1);
        QCOMPARE(q.optiuni[0].eticheta, QStringLiteral("12"));
        QCOMPARE(q.optiuni[0].valoare, std::optional<QString>(QStringLiteral("7")));
        QCOMPARE(Trimitere::fromJson(obj("{}")).tipChestionar, QStringLiteral("test_cunostinte"));
        // IntrebareAI wants a JSON number here: the text "2" gives the default 1.0, whereas
        // IntrebareDB parses text for its points.
        QCOMPARE(IntrebareAI::fromJson(obj(R"({"punctaj":"2"})")).punctaj, 1.0);
        QCOMPARE(IntrebareAI::fromJson(obj(R"({"punctaj":2})")).punctaj, 2.0);
        // nr_intrebari wins when both keys are present; numar_intrebari is read only in its
        // absence.
        const Chestionar both = Chestionar::fromJson(obj(R"({"nr_intrebari":3,"numar_intrebari":9})"));
        QCOMPARE(both.nrIntrebari, 3);
        QCOMPARE(Chestionar::fromJson(obj(R"({"numar_intrebari":5})")).nrIntrebari, 5);
    }

    void badListsFail()
    {
        // Lists have no fallback, unlike single values: an object in place of the array, or an
        // element that is no object, must throw.
        for (const char *text : {R"({"optiuni":{}})", R"({"optiuni":[1]})"}) {
            bool failed = false;
            try {
                IntrebareDB::fromJson(obj(text));
            } catch (const ReplyShapeError &) {
                failed = true;
            }
            QVERIFY2(failed, text);
        }
        bool failed = false;
        try {
            IntrebareAI::fromJson(obj(R"({"variante":"a"})"));
        } catch (const ReplyShapeError &) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void writtenBack()
    {
        VariantaAI v;
        v.text = QStringLiteral("Da");
        // Without a score the key is left out, not written as null; setting one adds it as the
        // fifth and last key.
        QCOMPARE(v.toJson().size(), 4u);
        v.punctajSatisfactie = 3;
        QCOMPARE(jr::serialize(v.toJson()),
                 QByteArray(R"({"text":"Da","are_formula":false,"formula_latex":"","este_corecta":false,"punctaj_satisfactie":3E0})"));
        // The text "1" is read as a number and written back as 1. The pupil count and class name
        // are read but not written.
        ClasaLansare c = ClasaLansare::fromJson(
            obj(R"({"id_clase":"1","id_clasa":2,"anull":2024,"id_unit_sc":3,"id_judet":4,"nr_elevi":25,"nume_clasa":"a V-a"})"));
        QVERIFY(!c.selectat);
        // The selection is not part of the JSON: it starts false, and setting it must leave the
        // output unchanged.
        c.selectat = true;
        QCOMPARE(jr::serialize(c.toJson()), QByteArray(R"({"id_clase":1,"id_clasa":2,"anull":2024,"id_unit_sc":3,"id_judet":4})"));
    }
};

QTEST_GUILESS_MAIN(TestChestionareRecords)
#include "test_chestionare_records.moc"
