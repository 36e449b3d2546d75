// The record-book report's figures without widgets: the failing-subject
// rule, the student summary, the three formatters, the averages' column
// headers, the filters of the detail list with their bounds, the class
// named once in the titles of the two PDFs and their pages, each under the
// table's header and numbered.
#include "modules/rapoarte/carnet_raport.h"
#include "modules/rapoarte/carnet_raport_export.h"
#include "documents/xlsx/xlsx_reader.h"
#include "test_pdf_reader.h"

#include <QTest>

using namespace CarnetRaport;

namespace {
// The parse result is dereferenced without a check here and in val(), so both take only literals
// that are valid JSON.
json::array arr(const char *text) { return jr::parse(QByteArray(text))->as_array(); }
json::value val(const char *text) { return *jr::parse(QByteArray(text)); }
QString u(const char *s) { return QString::fromUtf8(s); }

// The tests below refer to these nine rows by position, so a new row belongs at the end, and even
// there it changes the expected counts. Popa has rows 0 to 3, Ana row 4, Ștefan rows 5 to 7, and
// row 8 is of an unknown kind with neither class nor subject. Rows 3 and 7 have dates that cannot
// be read as a day.
const char *kRows = R"([
 {"tip":"nota","clasa":"X","nume":"Popa","cnp":"2","disciplina":"Mate","nota":4,"data":"2026-01-10"},
 {"tip":"nota","clasa":"X","nume":"Popa","cnp":"2","disciplina":"Mate","nota":5,"data":"2026-01-10 09:00"},
 {"tip":"absenta","clasa":"X","nume":"Popa","cnp":"2","disciplina":"Mate","data":"2026-01-11","motivat":true},
 {"tip":"absenta","clasa":"X","nume":"Popa","cnp":"2","disciplina":"Fizică","data":"2026-01","motivat":1},
 {"tip":"absenta","clasa":"X","nume":"Ana","cnp":"1","disciplina":"Fizică","data":"2026-01-09"},
 {"tip":"nota","clasa":"X","nume":"Ștefan","cnp":"3","disciplina":"Sport","nota":"FB","data":"2026-01-12"},
 {"tip":"nota","clasa":"X","nume":"Ștefan","cnp":"3","disciplina":"Fizică","nota":4,"data":"2026-01-12"},
 {"tip":"nota","clasa":"X","nume":"Ștefan","cnp":"3","disciplina":"Fizică","nota":4.98,"data":"bad date"},
 {"tip":"altceva","nume":"Zed","cnp":"4"}
])";
} // namespace

// Most tests feed kRows through citeste() and pass the result to the function under test. The PDFs
// and the workbooks are built in memory and read back, so no file is written.
class TestCarnetRaport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failing_data()
    {
        QTest::addColumn<QList<double>>("grades");
        QTest::addColumn<bool>("fails");
        // The mean is exactly 4.50, which still passes.
        QTest::newRow("4 and 5 pass (4.50)") << QList<double>{4, 5} << false;
        // (4 + 4.98) / 2 = 4.49, just under the limit. Rounding the mean to a whole or half grade
        // first would let it pass.
        QTest::newRow("4 and 4.98 fail (4.49)") << QList<double>{4, 4.98} << true;
        QTest::newRow("single 4") << QList<double>{4} << true;
        QTest::newRow("single 5") << QList<double>{5} << false;
        // No grades means not failing, and there must be no division by the zero count.
        QTest::newRow("none") << QList<double>{} << false;
    }
    void failing()
    {
        QFETCH(QList<double>, grades);
        QFETCH(bool, fails);
        QCOMPARE(corigent(grades), fails);
    }

    void summary()
    {
        const QList<Rand> rows = citeste(arr(kRows));
        // citeste() keeps the row of unknown kind; it is up to the later steps to decide what
        // counts.
        QCOMPARE(rows.size(), 9);
        const QList<Sumar> s = sumar(rows);
        // Code-unit order: "Ana", "Popa", "Zed", "Ștefan" (Ș sorts after ASCII).
        QStringList names;
        for (const Sumar &x : s)
            names << x.nume;
        QCOMPARE(names, (QStringList{u("Ana"), u("Popa"), u("Zed"), u("Ștefan")}));
        // Absences only: no subjects, no grades, nothing failing.
        QCOMPARE(s[0].nrDiscipline, 0);
        QCOMPARE(s[0].note, 0);
        QCOMPARE(s[0].abs, 1);
        QCOMPARE(s[0].nem, 1);
        // Popa: 4 and 5 pass; "motivat" 1 is not true.
        QCOMPARE(s[1].note, 2);
        QCOMPARE(s[1].abs, 2);
        // Popa's two absences carry true and 1. Only the boolean true counts as excused, so one is
        // excused and one is not.
        QCOMPARE(s[1].mot, 1);
        QCOMPARE(s[1].nem, 1);
        QCOMPARE(s[1].corigente, 0);
        // An unknown kind creates the student and counts nothing.
        QCOMPARE(s[2].note + s[2].abs, 0);
        // Ștefan: the qualifier counts as a subject and a grade, never failing.
        QCOMPARE(s[3].nrDiscipline, 2);
        QCOMPARE(s[3].note, 3);
        QCOMPARE(s[3].corigente, 1);
        // Each subject once and in order. Those known only from absences would count too, but the
        // row without a subject must not add an empty entry.
        QCOMPARE(materii(rows), (QStringList{u("Fizică"), u("Mate"), u("Sport")}));
        QCOMPARE(absPerCnp(rows).value(QStringLiteral("2")), 2);
    }

    // A class name that starts with "Clasa" does not get a second one.
    void pdfTitlesNameTheClassOnce_data()
    {
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bare name") << "a IX-a A"
                                   << "Clasa a IX-a A";
        QTest::newRow("with the word") << u("Clasa a IX-a A — Matematică-Informatică")
                                       << u("Clasa a IX-a A — Matematică-Informatică");
        // The word is recognised in any case and written back as "Clasa", so the capitals do not
        // reach the title.
        QTest::newRow("word in capitals") << "CLASA a X-a B"
                                          << "Clasa a X-a B";
    }
    void pdfTitlesNameTheClassOnce()
    {
        QFETCH(QString, clasa);
        QFETCH(QString, shown);
        const QList<Rand> rows = citeste(arr(kRows));
        const QList<Sumar> s = sumar(rows);
        // One subject and no students: enough for the averages' table to have a subject column.
        const Medii m = citesteMedii(val(R"({"discipline":{"1":"Mate"},"elevi":[]})").as_object());
        PdfReader medii(CarnetRaportExport::mediiPdf(s, m, clasa, QStringLiteral("2026-2027")));
        PdfReader elevi(CarnetRaportExport::sumarPdf(s, m, clasa, QStringLiteral("2026-2027"), QStringLiteral("x.ro")));
        QVERIFY(medii.ok() && elevi.ok());
        // The title is checked twice, in the document's metadata and in the text of the first
        // page, as a reader may show either.
        QCOMPARE(medii.meta(QPdfDocument::MetaDataField::Title), u("Medii anuale pe disciplină — ") + shown);
        QCOMPARE(elevi.meta(QPdfDocument::MetaDataField::Title), u("Sumar pe elevi — ") + shown);
        QVERIFY(medii.flat(0).contains(u("Medii anuale pe disciplină — ") + shown));
        QVERIFY(elevi.flat(0).contains(u("Sumar pe elevi — ") + shown));
    }

    // A class that runs over three pages: the header row on each, each numbered.
    void pdfPagesRepeatTheHeaderAndAreNumbered_data()
    {
        QTest::addColumn<bool>("medii");
        QTest::addColumn<int>("students");
        QTest::addColumn<QString>("header");
        // The student numbers differ because the two layouts fit a different number of rows on a
        // page; both are chosen to fill exactly three. A change in row height or margins may call
        // for new numbers.
        QTest::newRow("averages") << true << 110 << u("Nr. Numele și prenumele Mate Media gen. CNP");
        QTest::newRow("summary") << false << 60 << u("Nr. Numele și prenumele Discipline Note Absențe Motivate Nemotivate");
    }
    void pdfPagesRepeatTheHeaderAndAreNumbered()
    {
        QFETCH(bool, medii);
        QFETCH(int, students);
        QFETCH(QString, header);
        json::array rows;
        // Each student has a CNP of their own, so none are merged in the summary. The three-digit
        // padding makes the order by name the numeric order: "Elev 002" comes before "Elev 010".
        for (int i = 0; i < students; ++i)
            rows.push_back(json::object{{"tip", "nota"},
                                        {"clasa", "X"},
                                        {"nume", jr::toJson(QStringLiteral("Elev %1").arg(i, 3, 10, QChar(u'0')))},
                                        {"cnp", jr::toJson(QString::number(i))},
                                        {"disciplina", "Mate"},
                                        {"nota", 9}});
        const QList<Sumar> s = sumar(citeste(rows));
        const Medii m = citesteMedii(val(R"({"discipline":{"1":"Mate"},"elevi":[]})").as_object());
        const PdfReader pdf(medii ? CarnetRaportExport::mediiPdf(s, m, QStringLiteral("a X-a A"), QStringLiteral("2026-2027"))
                                  : CarnetRaportExport::sumarPdf(s, m, QStringLiteral("a X-a A"),
                                                                 QStringLiteral("2026-2027"), QStringLiteral("x.ro")));
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 3);
        // Finding the last student shows that the rows run through to the end and are not cut at a
        // page break.
        QVERIFY(pdf.all().contains(QStringLiteral("Elev %1").arg(students - 1, 3, 10, QChar(u'0'))));
        for (int p = 0; p < 3; ++p) {
            // Exactly one: a missing header and one printed twice both fail.
            QCOMPARE(occurrences(pdf.flat(p), header), 1);
            // The page number has to be the last text on the page, and it counts from 1 while `p`
            // counts from 0.
            QVERIFY2(pdf.flat(p).endsWith(QStringLiteral("Pagina %1 / 3").arg(p + 1)), qPrintable(pdf.flat(p)));
        }
    }

    void formatters_data()
    {
        // `value` is JSON source and not the value itself: "null" is a JSON null, while an empty
        // string stands for no value at all and reaches the formatters as a null pointer.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("zero");
        QTest::newRow("absent") << QString() << QString() << false;
        QTest::newRow("null") << "null" << QString() << false;
        QTest::newRow("zero") << "0"
                              << "0" << true;
        // A zero is shown as a bare "0", without the two decimals other numbers get.
        QTest::newRow("real zero") << "0.0"
                                   << "0" << true;
        QTest::newRow("8.5") << "8.5"
                             << "8,50" << false;
        QTest::newRow("10") << "10"
                            << "10,00" << false;
        // A grade sent as text is shown as it came: its point does not become a comma, unlike the
        // number 8.5.
        QTest::newRow("text kept") << "\"9.33\""
                                   << "9.33" << false;
        QTest::newRow("qualifier") << "\"FB\""
                                   << "FB" << false;
    }
    void formatters()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QFETCH(bool, zero);
        // The value is kept in an optional so that its address stays valid for both calls below.
        const std::optional<json::value> v = value.isEmpty() ? std::nullopt
                                                             : std::optional<json::value>(val(value.toUtf8().constData()));
        QCOMPARE(fmtMedie(v ? &*v : nullptr), shown);
        QCOMPARE(esteZero(v ? &*v : nullptr), zero);
        // The date checks do not depend on the data row. The time is dropped from a full date,
        // while a month alone or an impossible day comes back unchanged.
        QCOMPARE(fmtData(QStringLiteral("2026-01-05 10:00")), QStringLiteral("05.01.2026"));
        QCOMPARE(fmtData(QStringLiteral("2026-01")), QStringLiteral("2026-01"));
        QCOMPARE(fmtData(QStringLiteral("2026-13-45")), QStringLiteral("2026-13-45"));
        QVERIFY(!parseData(QString()));
    }

    void columnHeaders()
    {
        // The keys cover a name with blanks around it, an empty name, a key that is not a number
        // and a null name. The second student has no CNP.
        const Medii m = citesteMedii(val(R"({"discipline":{"1":" Română ","7":"","x":"nu","3":null},
            "elevi":[{"cnp":"1","medii":{"1":9}},{"medii":{}}]})")
                                         .as_object());
        QCOMPARE(antetColoana(m, 1), u("Română"));
        QCOMPARE(antetColoana(m, 7), u("D7"));
        QCOMPARE(antetColoana(m, 3), u("D3"));
        // A column that is not in the answer still gets a header, made from its number.
        QCOMPARE(antetColoana(m, 25), u("D25"));
        // Columns 1, 7 and 3; the key "x" is not a number and is dropped.
        QCOMPARE(m.coloane.size(), 3);
        QVERIFY(m.elevi.contains(QStringLiteral("1")));
        QVERIFY(m.elevi.contains(QString())); // no CNP: under the empty text
    }

    // The workbook writes every text column as a text cell: an absent
    // grade and the "Motivat" of a grade are empty texts, not missing cells.
    void workbookCells_data()
    {
        // `row` is the position in kRows; the test adds 1 for the sheet's header row. `col` counts
        // from 0, with the grade in column 5, the date in 6 and "Motivat" in 7.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        const int T = int(xlsx::CellType::Text);
        QTest::newRow("grade 4") << 0 << 5 << int(xlsx::CellType::Integer) << "4";
        QTest::newRow("grade's Motivat") << 0 << 7 << T << "";
        QTest::newRow("absence's grade") << 2 << 5 << T << "";
        QTest::newRow("excused absence") << 2 << 7 << T << u("Motivată");
        QTest::newRow("unexcused absence") << 4 << 7 << T << u("Nemotivată");
        QTest::newRow("text grade") << 5 << 5 << T << "FB";
        // Whole grades become integer cells and the others real ones, so 4 is not written as 4.0.
        QTest::newRow("real grade") << 7 << 5 << int(xlsx::CellType::Real) << "4.98";
        QTest::newRow("date") << 0 << 6 << int(xlsx::CellType::Date) << "2026-01-10T00:00:00.000Z";
        // The time of day is dropped: 09:00 becomes midnight, the same cell value as for the row
        // without a time.
        QTest::newRow("date with a time") << 1 << 6 << int(xlsx::CellType::Date) << "2026-01-10T00:00:00.000Z";
        // A date that cannot be read is kept as text rather than lost.
        QTest::newRow("date as received") << 7 << 6 << T << "bad date";
        QTest::newRow("no class") << 8 << 0 << T << "";
        QTest::newRow("no subject") << 8 << 3 << T << "";
        QTest::newRow("no date") << 8 << 6 << T << "";
    }
    void workbookCells()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, type);
        QFETCH(QString, text);
        const QList<Rand> rows = citeste(arr(kRows));
        QList<int> all;
        for (int i = 0; i < rows.size(); ++i)
            all << i;
        xlsx::Reader book(CarnetRaportExport::workbook(rows, all));
        const QList<xlsx::Row> read = book.rows(0);
        QCOMPARE(read.size(), rows.size() + 1);
        // All eight cells must be present even in the last row of kRows, where most of the fields
        // are missing.
        QCOMPARE(read[row + 1].cells.size(), 8);
        const xlsx::Cell *c = read[row + 1].cell(col);
        QVERIFY(c);
        QCOMPARE(int(c->type), type);
        QCOMPARE(xlsx::valueText(c), text);
    }

    // The header row carries the filter, over every column and row.
    void workbookFilterRow()
    {
        const QList<Rand> rows = citeste(arr(kRows));
        // Three of the nine rows are exported, so the expected range shows that the filter follows
        // the rows written and not the whole list.
        xlsx::Reader book(CarnetRaportExport::workbook(rows, {0, 1, 2}));
        auto sheet = book.openSheet(0);
        xlsx::Row row;
        // The sheet has to be read to its end first: in an XLSX sheet the filter's definition
        // comes after the rows.
        while (sheet->readRow(row)) {}
        QVERIFY(sheet->hasAutoFilter());
        // From the first cell to row 3 and column 7, counted from 0: the header with three rows
        // under it, and eight columns.
        QCOMPARE(sheet->autoFilter(), (xlsx::CellRange{0, 0, 3, 7}));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("nothing") << ""
                                 << "" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("name trimmed, any case") << "nume"
                                                << " POP " << QList<int>{0, 1, 2, 3};
        QTest::newRow("cnp contains") << "cnp"
                                      << "3" << QList<int>{5, 6, 7};
        QTest::newRow("subject exact") << "disciplina" << u("Fizică") << QList<int>{3, 4, 6, 7};
        // Both bounds are set to the same day and it still matches, so each bound is inclusive.
        // Row 1 qualifies despite its time.
        QTest::newRow("one day") << "zi"
                                 << "2026-01-10" << QList<int>{0, 1};
        // Once a date bound is set, rows without a readable day drop out: row 3 ("2026-01"), row 7
        // ("bad date") and row 8 (no date).
        QTest::newRow("from") << "de"
                              << "2026-01-11" << QList<int>{2, 5, 6};
        // The bound applies to the student's number of absences and not to the single row. Popa
        // has two, so all four Popa rows stay; Ana, with one, goes.
        QTest::newRow("min 2 absences keeps grades too") << "min"
                                                         << "2" << QList<int>{0, 1, 2, 3};
        // Students with no absences count as 0, so Ștefan and Zed stay although absPerCnp() is
        // built from absences.
        QTest::newRow("max 0") << "max"
                               << "0" << QList<int>{5, 6, 7, 8};
        // A bound that is not a number is ignored and does not filter everything out.
        QTest::newRow("min not a number") << "min"
                                          << "abc" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
        // Row 8 is neither a grade nor an absence, so it is missing from this result and from the
        // next.
        QTest::newRow("grades only") << "tip"
                                     << "nota" << QList<int>{0, 1, 5, 6, 7};
        QTest::newRow("absences only") << "tip"
                                       << "absenta" << QList<int>{2, 3, 4};
    }
    void filters()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QList<int>, kept);
        const QList<Rand> rows = citeste(arr(kRows));
        Filtre f;
        // For values that are not dates this is an invalid QDate, which is used only in the two
        // date branches below.
        const QDate d = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (field == QLatin1String("nume"))
            f.nume = value;
        else if (field == QLatin1String("cnp"))
            f.cnp = value;
        else if (field == QLatin1String("disciplina"))
            f.disciplina = value;
        else if (field == QLatin1String("zi")) {
            f.de = d;
            f.pana = d;
        } else if (field == QLatin1String("de"))
            f.de = d;
        else if (field == QLatin1String("min"))
            f.absMin = value;
        else if (field == QLatin1String("max"))
            f.absMax = value;
        else if (field == QLatin1String("tip"))
            f.tip = value;
        // The absences are counted over all the rows before any filter applies, so narrowing by
        // subject or date does not change who meets the absence bounds.
        QCOMPARE(filtreaza(rows, absPerCnp(rows), f), kept);
    }
};

// Laying out the PDF text needs fonts, and Qt's fonts need a GUI application, so the macro without
// a GUI would not do here.
QTEST_MAIN(TestCarnetRaport)
#include "test_carnet_raport.moc"
