// The student progress sheet, read back through Qt PDF: texts and their
// order, counts, the chart's bars, page size, numbering and metadata.
#include "modules/cadre/pdf_progres_service.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QTest>

namespace {

// Turns a JSON literal into the object type that the service takes. The parse result is
// dereferenced without a check, so the text must be well-formed JSON with an object at its top
// level.
json::object obj(const QString &text) { return jr::parse(text.toUtf8())->as_object(); }

// Makes one grade per entry and dates it by position: index 0 becomes 01.10.2024, index 9 becomes
// 10.10.2024. The day is simply the padded index plus one, so a list of 60 ends at 60.10.2024; the
// date serves as text here, not as a calendar day.
QList<json::object> grades(const QStringList &values)
{
    QList<json::object> out;
    for (int i = 0; i < values.size(); ++i) {
        json::object g = obj(QStringLiteral(R"({"data_format":"%1.10.2024"})").arg(i + 1, 2, 10, QLatin1Char('0')));
        if (values[i] != QLatin1String("<none>"))
            g["nota"] = jr::parse(values[i].toUtf8()).value_or(json::value(jr::toJson(values[i])));
        out << g;
    }
    return out;
}

// Runs the service with a fixed pupil, class, subject and teacher, waits for its Base64 answer and
// gives back the PDF bytes. The literal names here are the ones wholeSheet and longSheetOverPages
// look for, so change them together. Undecodable text gives an empty array.
QByteArray sheet(bool calificativ, const QList<json::object> &note, const QList<json::object> &absente)
{
    const QString b64 = await(PdfProgresService::genereazaFisaProgres(QStringLiteral("Ionescu Ștefan"),
                                                                      QStringLiteral("a VII-a B"), QStringLiteral("Matematică"),
                                                                      QStringLiteral("Popescu Ana"), calificativ, note, absente));
    // Qt's default decoding skips characters outside the Base64 alphabet. This option makes the
    // decoding fail on them instead, so damaged output cannot pass as a shorter document.
    const auto decoded = QByteArray::fromBase64Encoding(b64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return *decoded;
}

} // namespace

// Most checks go the whole way: JSON records into sheet(), the PDF into PdfReader, and then its
// text or its rendered bars against literals. Two rules, the excuse test and the chart value, are
// also called directly on the service. A slot ending in _data fills the table for the slot of the
// same name, and columns are fetched by name, so both sides must agree on name and type.
class TestPdfProgres : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void wholeSheet()
    {
        QList<json::object> absente = {obj(R"({"data_format":"12.10.2024","motivat":1})"),
                                       obj(R"({"data_format":"14.11.2024","motivat":0})")};
        PdfReader r(sheet(false, grades({"9", "10", "4.5"}), absente));
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), 1);
        // A4 in points: 210 mm / 25.4 × 72 = 595.28 and 297 mm / 25.4 × 72 = 841.89. The one-point
        // margin allows for a page size rounded to whole points.
        QVERIFY(std::abs(r.size(0).width() - 595.28) < 1 && std::abs(r.size(0).height() - 841.89) < 1);
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Fișa de progres — Ionescu Ștefan — Matematică"));
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Creator), QStringLiteral("Popescu Ana"));
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Author), QStringLiteral("Popescu Ana"));
        const QString t = r.flat(0);
        // The summary line follows from the input: three grades, two absences, one with motivat 1
        // and one with 0. Row numbers start again at 1 in the second table.
        const QStringList inOrder = {"FIȘA DE PROGRES",
                                     "Elev: Ionescu Ștefan",
                                     "Clasa: a VII-a B",
                                     "Disciplina: Matematică",
                                     "Profesor: Popescu Ana",
                                     "Note 3 Absențe 2 Motivate 1 Nemotivate 1",
                                     "EVOLUȚIE NOTE",
                                     "NOTE CRONOLOGIC",
                                     "Nr. Data Nota",
                                     "1 01.10.2024 9 2 02.10.2024 10 3 03.10.2024 4.5",
                                     "ABSENȚE",
                                     "Nr. Data Status",
                                     "1 12.10.2024 Motivată 2 14.11.2024 Nemotivată",
                                     "Pagina 1 / 1"};
        qsizetype at = 0;
        for (const QString &piece : inOrder) {
            // Searching from the end of the previous match checks the order as well as the
            // presence: a heading printed too early is not found from here on.
            const qsizetype found = t.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + QStringLiteral(" | ") + t));
            at = found + piece.size();
        }
    }

    void sections_data()
    {
        QTest::addColumn<bool>("calificativ");
        QTest::addColumn<QStringList>("note");
        QTest::addColumn<int>("absente");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The rows fix when a section appears. The chart heading is absent with zero or one grade
        // and present with two; an empty grade list keeps its heading but swaps the table header
        // for "Nicio notă"; the absence section goes when there are no absences.
        QTest::newRow("no grades") << false << QStringList{} << 1 << QStringList{"Note 0", "NOTE CRONOLOGIC Nicio notă", "ABSENȚE"}
                                   << QStringList{"EVOLUȚIE", "Nr. Data Nota"};
        // "Pagina" straight after the 8 shows that nothing is printed between the last grade and
        // the page footer.
        QTest::newRow("one grade") << false << QStringList{"8"} << 0
                                   << QStringList{"Note 1", "NOTE CRONOLOGIC Nr. Data Nota 1 01.10.2024 8 Pagina"}
                                   << QStringList{"EVOLUȚIE", "Nicio notă", "ABSENȚE", "Nr. Data Status"};
        QTest::newRow("two grades") << false << QStringList{"8", "9"} << 0
                                    << QStringList{"EVOLUȚIE NOTE", "NOTE CRONOLOGIC"} << QStringList{"ABSENȚE"};
        QTest::newRow("qualifiers") << true << QStringList{"\"FB\"", "\"B\""} << 1
                                    << QStringList{"Calificative 2", "EVOLUȚIE CALIFICATIVE", "CALIFICATIVE CRONOLOGIC",
                                                   "Nr. Data Calificativ", "1 01.10.2024 FB"}
                                    << QStringList{"Note 2", "NOTE CRONOLOGIC", "Nr. Data Nota"};
    }
    void sections()
    {
        QFETCH(bool, calificativ);
        QFETCH(QStringList, note);
        QFETCH(int, absente);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QList<json::object> abs;
        for (int i = 0; i < absente; ++i)
            abs << obj(R"({"data_format":"12.10.2024","motivat":0})");
        PdfReader r(sheet(calificativ, grades(note), abs));
        // Only the first page is read, so a new row's data must be short enough to keep the
        // expected texts there.
        const QString t = r.flat(0);
        for (const QString &p : present)
            QVERIFY2(t.contains(p), qPrintable(p + QStringLiteral(" | ") + t));
        for (const QString &a : absent)
            QVERIFY2(!t.contains(a), qPrintable(a + QStringLiteral(" | ") + t));
    }

    // Only the number 1 excuses an absence.
    void excusedOnlyByOne_data()
    {
        QTest::addColumn<QString>("motivat");
        QTest::addColumn<bool>("excused");
        QTest::newRow("1") << "1" << true;
        // The column is pasted into the record as raw JSON, so the rows differ in type as well as
        // value: 1.0 is a floating-point number equal to 1, true is a boolean, and the quoted 1 is
        // a string.
        QTest::newRow("1.0") << "1.0" << true;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("text 1") << "\"1\"" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("null") << "null" << false;
    }
    void excusedOnlyByOne()
    {
        QFETCH(QString, motivat);
        QFETCH(bool, excused);
        const json::object a = obj(QStringLiteral(R"({"data_format":"12.10.2024","motivat":%1})").arg(motivat));
        QCOMPARE(PdfProgresService::_esteMotivata(a), excused);
        PdfReader r(sheet(false, {}, {a}));
        const QString t = r.flat(0);
        QVERIFY(t.contains(excused ? QStringLiteral("Motivate 1 Nemotivate 0") : QStringLiteral("Motivate 0 Nemotivate 1")));
        QVERIFY(t.contains(excused ? QStringLiteral("12.10.2024 Motivată") : QStringLiteral("12.10.2024 Nemotivată")));
    }

    void chartValues_data()
    {
        QTest::addColumn<bool>("calificativ");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<double>("value");
        QTest::newRow("FB") << true << "\"FB\"" << 5.0;
        QTest::newRow("B") << true << "\"B\"" << 4.0;
        QTest::newRow("S") << true << "\"S\"" << 3.0;
        QTest::newRow("I") << true << "\"I\"" << 2.0;
        QTest::newRow("Ins") << true << "\"Ins\"" << 1.0;
        // Qualifiers match by exact case: "fb" is not FB and takes the middle value 3, as a
        // missing one does. For numeric grades the fallback is 5, while a numeral stored as text
        // still counts as its number.
        QTest::newRow("other qualifier") << true << "\"fb\"" << 3.0;
        QTest::newRow("missing qualifier") << true << "<none>" << 3.0;
        QTest::newRow("10") << false << "10" << 10.0;
        QTest::newRow("4.5") << false << "4.5" << 4.5;
        QTest::newRow("text 7") << false << "\"7\"" << 7.0;
        QTest::newRow("no number") << false << "\"abs\"" << 5.0;
        QTest::newRow("missing number") << false << "<none>" << 5.0;
    }
    void chartValues()
    {
        QFETCH(bool, calificativ);
        QFETCH(QString, nota);
        QFETCH(double, value);
        QCOMPARE(PdfProgresService::_valoareGrafic(grades({nota}).front(), calificativ), value);
    }

    // The bars on the page: heights from the values, colours from the pass mark.
    void chartBars_data()
    {
        QTest::addColumn<bool>("calificativ");
        QTest::addColumn<QStringList>("note");
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QList<bool>>("passing");
        // Heights are the chart value as a share of the scale's top: FB 5/5 gives 100, I 2/5 gives
        // 40, and the unknown X counts as 3, so 60, yet without the passing colour.
        QTest::newRow("qualifiers") << true << QStringList{"\"FB\"", "\"I\"", "\"X\""} << QList<double>{100, 40, 60}
                                    << QList<bool>{true, false, false};
        // With a top of 10, 4.5 gives 45 and the unreadable "x" counts as 5, so 50 and passing. By
        // scale 0.5 would give 5; the expected 8 is the least height a bar is drawn with.
        QTest::newRow("numbers") << false << QStringList{"10", "4.5", "\"x\"", "0.5"} << QList<double>{100, 45, 50, 8}
                                 << QList<bool>{true, false, true, false};
    }
    void chartBars()
    {
        QFETCH(bool, calificativ);
        QFETCH(QStringList, note);
        QFETCH(QList<double>, heights);
        QFETCH(QList<bool>, passing);
        PdfReader r(sheet(calificativ, grades(note), {}));
        // Both calls take the same factor 4. Change them together, or the measured heights no
        // longer compare with the table.
        const auto bars = barsOn(r.render(0, 4), 4);
        // The count is checked first because the loop runs over the bars found and uses their
        // index in both expected lists.
        QCOMPARE(int(bars.size()), int(heights.size()));
        for (size_t i = 0; i < bars.size(); ++i) {
            QVERIFY2(std::abs(bars[i].height - heights[int(i)]) < 1.0,
                     qPrintable(QStringLiteral("bar %1: %2").arg(i).arg(bars[i].height)));
            // Compares two booleans, so a failing bar just has to differ from the passing blue;
            // its own colour is not fixed here.
            QCOMPARE(bars[i].color == QColor("#42A5F5"), passing[int(i)]);
        }
    }

    // A long sheet: every page has the header and its own number; the grade
    // table's header comes again where the table continues.
    void longSheetOverPages()
    {
        QStringList many;
        for (int i = 0; i < 60; ++i)
            many << QString::number(1 + i % 10);
        QList<json::object> abs;
        // Alternating motivat gives 20 absences of each kind out of 40, and i % 28 keeps the day
        // between 1 and 28.
        for (int i = 0; i < 40; ++i)
            abs << obj(QStringLiteral(R"({"data_format":"%1.11.2024","motivat":%2})").arg(1 + i % 28).arg(i % 2));
        PdfReader r(sheet(false, grades(many), abs));
        QVERIFY(r.pages() >= 3);
        for (int p = 0; p < r.pages(); ++p) {
            const QString t = r.flat(p);
            QVERIFY(t.startsWith(QStringLiteral("FIȘA DE PROGRES Elev: Ionescu Ștefan")));
            QVERIFY(t.endsWith(QStringLiteral("Pagina %1 / %2").arg(p + 1).arg(r.pages())));
        }
        QVERIFY(r.flat(1).contains(QStringLiteral("Nr. Data Nota")));
        // The two searches do not overlap: "Nemotivată" has a small m, and the summary's labels
        // end in "ate", not "ată". Each count is therefore the number of table rows of that kind.
        QCOMPARE(occurrences(r.all(), QStringLiteral("Nemotivată")), 20);
        QCOMPARE(occurrences(r.all(), QStringLiteral("Motivată")), 20);
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included after
// it; otherwise the Q_OBJECT members stay undefined at link time.
QTEST_MAIN(TestPdfProgres)
#include "test_pdf_progres.moc"
