// The teacher's records read leniently from their rows, and written back
// with their keys in order.
#include "core/net/api_errors.h"
#include "core/records/cadre_models.h"
#include "test_catalog_support.h"

#include <QTest>

using namespace catalog_test;

namespace {
// The parse result is dereferenced and taken as an object with no check here, so a row text in the
// tables below has to be a well-formed JSON object. Cases for broken text or a bare list need
// another helper.
json::object row(const QByteArray &text) { return jr::parse(text)->as_object(); }
// Absent values are shown as a word, so the tables can tell them from 0 and from an empty text,
// which the readers also produce. A field that really held the text none would look the same as an
// absent one.
QString opt(const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("none"); }
QString opt(const std::optional<QString> &v) { return v ? *v : QStringLiteral("none"); }
QString yes(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// T has to be named at the call. A lambda is not a std::function, so the compiler cannot deduce T
// from it; once T is given, the lambda converts to the parameter type.
template<typename T>
QString readOrBad(const QByteArray &text, const std::function<QString(const T &)> &show)
{
    // Just ReplyShapeError becomes a text that a table can expect. Another exception leaves the
    // helper and fails the test, so a crash of a different kind cannot pass for a rejected row.
    try {
        return show(T::fromJson(row(text)));
    } catch (const ReplyShapeError &) {
        return QStringLiteral("bad row");
    }
}
} // namespace

// Each slot with a _data twin runs once per table row. The record is flattened into one text with
// its fields joined by a bar, so a single comparison covers them all and a failure prints the
// whole record. The order of the fields is given beside the expected column and must match the
// list in the slot.
class TestCadreRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void student_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // id|numeComplet|displayName|blocat|calificativ|idUnitSc
        QTest::newRow("full name given") << QByteArray(R"({"id_elevi_siiir":501,"nume_complet":"Vasilescu M. Ana","nume":"V","prenume":"A"})")
                                         << "501|Vasilescu M. Ana|Vasilescu M. Ana|false|0|0";
        // The dot is added by the reader: initial M gives "M.", while the next row shows that "A."
        // keeps its single dot. An empty initial is dropped altogether, with neither a stray dot
        // nor a double space.
        QTest::newRow("built with the initial") << QByteArray(R"({"nume":"Vasilescu","initiala_tata":"M","prenume":"Ana"})")
                                                << "0|Vasilescu M. Ana|Vasilescu M. Ana|false|0|0";
        QTest::newRow("initial with its dot") << QByteArray(R"({"nume":"Dumitru","initiala_tata":"A.","prenume":"Vlad"})")
                                              << "0|Dumitru A. Vlad|Dumitru A. Vlad|false|0|0";
        QTest::newRow("empty initial left out") << QByteArray(R"({"nume":"Vasilescu","initiala_tata":"","prenume":"Ana"})")
                                                << "0|Vasilescu Ana|Vasilescu Ana|false|0|0";
        // An empty nume_complet is treated like a missing one, so the name is still put together
        // from its parts.
        QTest::newRow("empty full name built") << QByteArray(R"({"nume_complet":"","nume":"Radu","prenume":"Ștefan"})")
                                               << "0|Radu Ștefan|Radu Ștefan|false|0|0";
        // With no name parts the full name is empty, but displayName gives a single space, which
        // is why the third field here is " " and not empty. The rows below without names repeat
        // this pattern.
        QTest::newRow("no names at all") << QByteArray(R"({"cnp":"1"})") << "0|| |false|0|0";
        QTest::newRow("first name only") << QByteArray(R"({"prenume":"Ana"})") << "0|Ana|Ana|false|0|0";
        // A missing surname and an empty one differ. Missing, it leaves just "Ana"; present but
        // empty, it still takes its place and its separator, giving " Ana" with a leading space.
        QTest::newRow("present but empty surname counts") << QByteArray(R"({"nume":"","prenume":"Ana"})") << "0| Ana| Ana|false|0|0";
        QTest::newRow("numeric name parts") << QByteArray(R"({"nume":12,"prenume":"Ana"})") << "0|12 Ana|12 Ana|false|0|0";
        QTest::newRow("id as text") << QByteArray(R"({"id_elevi_siiir":"123"})") << "123|| |false|0|0";
        // An unreadable id becomes 0 and the row is kept. There is no partial reading either:
        // "12a" does not give 12, and 12.5 is not cut down to 12.
        QTest::newRow("id not a number") << QByteArray(R"({"id_elevi_siiir":"12a"})") << "0|| |false|0|0";
        QTest::newRow("id a real") << QByteArray(R"({"id_elevi_siiir":12.5})") << "0|| |false|0|0";
        QTest::newRow("blocked as number 1") << QByteArray(R"({"blocat":1})") << "0|| |true|0|0";
        QTest::newRow("blocked as true") << QByteArray(R"({"blocat":true})") << "0|| |true|0|0";
        // The blocked flag takes the number 1 or true, but not the text "1". The qualifier flag
        // two rows down does accept text, so the two fields cannot share one reading rule.
        QTest::newRow("blocked as text 1") << QByteArray(R"({"blocat":"1"})") << "0|| |false|0|0";
        QTest::newRow("blocked as 0") << QByteArray(R"({"blocat":0})") << "0|| |false|0|0";
        QTest::newRow("qualifiers as text") << QByteArray(R"({"calificativ":"1"})") << "0|| |false|1|0";
        // The unit has two kinds of empty: missing or null reads as 0, while a value that is there
        // but unreadable reads as none. Code that tests just for 0 would miss the second.
        QTest::newRow("unit not a number") << QByteArray(R"({"id_unit_sc":"x"})") << "0|| |false|0|none";
        QTest::newRow("unit null") << QByteArray(R"({"id_unit_sc":null})") << "0|| |false|0|0";
        QTest::newRow("unit as text") << QByteArray(R"({"id_unit_sc":"101"})") << "0|| |false|0|101";
    }

    void student()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const Student s = Student::fromJson(row(json));
        QCOMPARE(QStringList({QString::number(s.idEleviSiiir), s.numeComplet, s.displayName(), yes(s.blocat),
                              QString::number(s.calificativ), opt(s.idUnitSc)})
                     .join(u'|'),
                 expected);
        // Checked on every row, though only "qualifiers as text" has calificativ 1. That row alone
        // would catch a method stuck at false.
        QCOMPARE(s.gradedWithQualifiers(), s.calificativ == 1);
    }

    void classRoom_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // idClase|numeClasa|idUnitSc|anull|idJudet|numarClasa|numarElevi
        QTest::newRow("full") << QByteArray(R"({"id_clase":11,"nume_clasa":"a IX-a A","id_unit_sc":101,"anull":"2026","judet":4,"numar_clasa":5011,"numar_elevi":"28"})")
                              << "11|a IX-a A|101|2026|4|5011|28";
        QTest::newRow("empty row") << QByteArray("{}") << "0||0|0|0|0|0";
        QTest::newRow("class number not a number") << QByteArray(R"({"numar_clasa":"IX"})") << "0||0|0|0|none|0";
        // litera stands in for the class name when nume_clasa is missing or null. When both are
        // given, the name wins, as the "X A" row shows.
        QTest::newRow("letter when the name is null") << QByteArray(R"({"nume_clasa":null,"litera":"B"})") << "0|B|0|0|0|0|0";
        QTest::newRow("letter when the name is absent") << QByteArray(R"({"litera":"C"})") << "0|C|0|0|0|0|0";
        QTest::newRow("name wins over letter") << QByteArray(R"({"nume_clasa":"X A","litera":"B"})") << "0|X A|0|0|0|0|0";
        QTest::newRow("name a number") << QByteArray(R"({"nume_clasa":9})") << "0|9|0|0|0|0|0";
        QTest::newRow("letter a number") << QByteArray(R"({"litera":2})") << "0|2|0|0|0|0|0";
        // Numbers are accepted as names and turned into text, but an object is refused, and it
        // takes the whole row with it rather than leaving the name empty.
        QTest::newRow("name an object") << QByteArray(R"({"nume_clasa":{"a":1}})") << "bad row";
        // Three unreadable values in one row: the plain integers idClase and numarElevi fall back
        // to 0, while the optional anull becomes none.
        QTest::newRow("pupils not a number") << QByteArray(R"({"numar_elevi":"x","id_clase":"y","anull":"z"})") << "0||0|none|0|0|0";
    }

    void classRoom()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(readOrBad<ClassRoom>(json,
                                      [](const ClassRoom &c) {
                                          return QStringList({QString::number(c.idClase), c.numeClasa, opt(c.idUnitSc),
                                                              opt(c.anull), opt(c.idJudet), opt(c.numarClasa),
                                                              QString::number(c.numarElevi)})
                                              .join(u'|');
                                      }),
                 expected);
    }

    // The same JSON is read as two record types, each taking its own keys, to pin down where they
    // differ. For an empty row Grade has no nota at all, while GradeValue has an empty text.
    void gradesAndValues_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("grade");      // idNoteCatalog|disciplina|idNota|nota|data
        QTest::addColumn<QString>("gradeValue"); // idNota|nota|ordine
        QTest::newRow("full") << QByteArray(R"({"id_note_catalog":"9001","disciplina":"Matematică","id_nota":10,"nota":"9","data":"2026-10-05","ordine":3})")
                              << "9001|Matematică|10|9|2026-10-05"
                              << "10|9|3";
        QTest::newRow("empty row") << QByteArray("{}") << "0|none|0|none|"
                                   << "0||0";
        QTest::newRow("nulls") << QByteArray(R"({"disciplina":null,"nota":null,"data":null,"id_nota":null,"ordine":null})")
                               << "0|none|0|none|"
                               << "0||0";
        // An unreadable id_nota is none in Grade, where the field is optional, but 0 in
        // GradeValue, where it is a plain integer.
        QTest::newRow("value ids not numbers") << QByteArray(R"({"id_nota":"x","ordine":"y"})") << "0|none|none|none|"
                                               << "0||none";
        QTest::newRow("qualifier") << QByteArray(R"({"id_nota":"12","nota":"FB"})") << "0|none|12|FB|"
                                   << "12|FB|0";
        QTest::newRow("grade a number") << QByteArray(R"({"nota":9})") << "0|none|0|9|"
                                        << "0|9|0";
        // Grade rejects a list as its grade, whereas GradeValue keeps the JSON text "[9]". Sharing
        // one text reader between the two types would change one of these results.
        QTest::newRow("grade a list") << QByteArray(R"({"nota":[9]})") << "bad row"
                                      << "0|[9]|0";
        QTest::newRow("subject a number") << QByteArray(R"({"disciplina":3})") << "0|3|0|none|"
                                          << "0||0";
        QTest::newRow("date a number") << QByteArray(R"({"data":20261005})") << "0|none|0|none|20261005"
                                       << "0||0";
    }

    void gradesAndValues()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, grade);
        QFETCH(QString, gradeValue);
        QCOMPARE(readOrBad<Grade>(json,
                                  [](const Grade &g) {
                                      return QStringList({QString::number(g.idNoteCatalog), opt(g.disciplina),
                                                          opt(g.idNota), opt(g.nota), g.data})
                                          .join(u'|');
                                  }),
                 grade);
        QCOMPARE(
            readOrBad<GradeValue>(json,
                                  [](const GradeValue &v) {
                                      return QStringList({QString::number(v.idNota), v.nota, opt(v.ordine)}).join(u'|');
                                  }),
            gradeValue);
    }

    // The kinds are told apart by id_nota, not by the grade's text. These calls test the edges: 2
    // and 11 are numeric, 1 and 12 are not; 16 is still a qualifier and 17 no longer is.
    void gradeValueKinds()
    {
        QVERIFY(GradeValue::fromJson(row(R"({"id_nota":2})")).isNumeric());
        QVERIFY(GradeValue::fromJson(row(R"({"id_nota":"11"})")).isNumeric());
        QVERIFY(!GradeValue::fromJson(row(R"({"id_nota":12})")).isNumeric());
        QVERIFY(GradeValue::fromJson(row(R"({"id_nota":16})")).isQualifier());
        QVERIFY(!GradeValue::fromJson(row(R"({"id_nota":17})")).isQualifier());
        QVERIFY(!GradeValue::fromJson(row(R"({"id_nota":1})")).isNumeric());
    }

    void absenceAndSubject_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("absence"); // idAbsenta|disciplina|data|motivat|esteAzi
        QTest::addColumn<QString>("subject"); // idDisciplina|numeDisciplina
        QTest::newRow("full") << QByteArray(R"({"id_absenta":"77","disciplina":"Fizică","data":"2026-10-05","motivat":1,"este_azi":true,"id_disciplina":"3","nume_disciplina":"Fizică"})")
                              << "77|Fizică|2026-10-05|true|true"
                              << "3|Fizică";
        // Both flags need real JSON values here, the number 1 or true. The texts "1" and "true"
        // count as false, without an error.
        QTest::newRow("flags as text") << QByteArray(R"({"motivat":"1","este_azi":"true"})") << "0|none||false|false"
                                       << "0|";
        QTest::newRow("flags false") << QByteArray(R"({"motivat":0,"este_azi":false,"id_disciplina":"x"})") << "0|none||false|false"
                                     << "0|";
        QTest::newRow("subject name a number") << QByteArray(R"({"nume_disciplina":5})") << "0|none||false|false"
                                               << "0|5";
        QTest::newRow("absence subject a number") << QByteArray(R"({"disciplina":5})") << "0|5||false|false"
                                                  << "0|";
        QTest::newRow("absence subject an object") << QByteArray(R"({"disciplina":{}})") << "bad row"
                                                   << "0|";
    }

    void absenceAndSubject()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, absence);
        QFETCH(QString, subject);
        QCOMPARE(readOrBad<Absence>(json,
                                    [](const Absence &a) {
                                        return QStringList({QString::number(a.idAbsenta), opt(a.disciplina), a.data,
                                                            yes(a.motivat), yes(a.esteAzi)})
                                            .join(u'|');
                                    }),
                 absence);
        const Subject s = Subject::fromJson(row(json));
        // The number is put in first and the name last, so a percent marker inside a name would
        // not be replaced by a later arg call.
        QCOMPARE(QStringLiteral("%1|%2").arg(s.idDisciplina).arg(s.numeDisciplina), subject);
    }

    void observatie_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // id|titlu|continut|creatLa
        QTest::newRow("id as text") << QByteArray(R"({"id":"17","titlu":"Întârziere","continut":"A întârziat 10 minute","creat_la":"2026-10-05 08:10"})")
                                    << "17|Întârziere|A întârziat 10 minute|2026-10-05 08:10";
        QTest::newRow("id as number") << QByteArray(R"({"id":18})") << "18|||";
        // The id is required here, unlike in the other records, where a bad id becomes 0. Missing,
        // null, non-numeric and fractional ids all reject the row; missing texts are merely left
        // empty.
        QTest::newRow("no id") << QByteArray(R"({"titlu":"x"})") << "bad row";
        QTest::newRow("null id") << QByteArray(R"({"id":null})") << "bad row";
        QTest::newRow("id not a number") << QByteArray(R"({"id":"abc"})") << "bad row";
        QTest::newRow("id a real") << QByteArray(R"({"id":17.5})") << "bad row";
    }

    void observatie()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(readOrBad<Observatie>(
                     json,
                     [](const Observatie &o) {
                         return QStringList({QString::number(o.id), o.titlu, o.continut, o.creatLa}).join(u'|');
                     }),
                 expected);
    }

    void writtenBackInOrder()
    {
        // Default-built records are written, so these lists also show that a key is kept when its
        // value is empty.
        QCOMPARE(keysOf(ClassRoom().toJson()), QStringLiteral("id_clase,nume_clasa,id_unit_sc,anull,judet,numar_clasa,numar_elevi"));
        QCOMPARE(keysOf(Student().toJson()),
                 QStringLiteral("id_elevi_siiir,cnp,nume,prenume,nume_complet,blocat,calificativ,id_unit_sc"));
        QCOMPARE(keysOf(Subject().toJson()), QStringLiteral("id_disciplina,nume_disciplina"));
        QCOMPARE(keysOf(GradeValue().toJson()), QStringLiteral("id_nota,nota,ordine"));
        QCOMPARE(keysOf(Grade().toJson()), QStringLiteral("id_note_catalog,disciplina,id_nota,nota,data"));
        QCOMPARE(keysOf(Absence().toJson()), QStringLiteral("id_absenta,disciplina,data,motivat,este_azi"));
        QCOMPARE(keysOf(Observatie().toJson()), QStringLiteral("id,titlu,continut,creat_la"));
        // A record read back from what it wrote is the same record.
        const ClassRoom c = ClassRoom::fromJson(
            row(R"({"id_clase":11,"nume_clasa":"a IX-a A","id_unit_sc":"x","anull":2026,"judet":4,"numar_clasa":5011,"numar_elevi":28})"));
        // The unit went in as the text "x", yet after writing and reading again it must equal 0
        // and not none. The year given as a number and the other fields come through unchanged.
        QCOMPARE(ClassRoom::fromJson(c.toJson()), ClassRoom(11, QStringLiteral("a IX-a A"), 0, 2026, 4, 5011, 28));
        const Grade g = Grade::fromJson(row(R"({"id_note_catalog":1,"disciplina":"Română","id_nota":"x","nota":"FB","data":"2026-10-05"})"));
        QCOMPARE(Grade::fromJson(g.toJson()).nota, std::optional<QString>(QStringLiteral("FB")));
        // Comparing the text and not just the fields shows that the unreadable id_nota is written
        // as null, with its key kept in place.
        QCOMPARE(jsonText(g.toJson()),
                 QStringLiteral(R"({"id_note_catalog":1,"disciplina":"Română","id_nota":null,"nota":"FB","data":"2026-10-05"})"));
    }
};

// The guiless form creates a QCoreApplication, so no display is needed. The moc include after it
// is required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestCadreRecords)
#include "test_cadre_records.moc"
