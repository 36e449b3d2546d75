// The absences table's rules: reading the answer, the filters, the classes
// offered, and the workbook read back through the XLSX reader.
#include "documents/xlsx/xlsx_reader.h"
#include "modules/rapoarte/absente_scoala.h"
#include "test_env.h"

#include <QTest>

namespace {
json::object reply()
{
    // Each entry strains the reader in its own way: a real total (7.0), a count sent as text
    // ("2"), a numeric CNP with `nemotivate` left out, and an empty class with no CNP and a total
    // of 12.9. The fifth entry is a string and not an object. The tests below refer to the
    // students by their position here.
    const auto v = jr::parse("{\"elevi\":[{\"clasa\":\"a X-a B\",\"nume\":\"Ionescu Dan\",\"cnp\":\"5070808040011\",\"total\":7.0,\"motivate\":2,\"nemotivate\":5},"
                             "{\"clasa\":\"a IX-a A\",\"nume\":\"Vasilescu Ana\",\"cnp\":\"5090915040039\",\"total\":3,\"motivate\":1,\"nemotivate\":\"2\"},"
                             "{\"clasa\":\"a IX-a A\",\"nume\":\"Radu Ștefan\",\"cnp\":5100203040051,\"total\":1,\"motivate\":1},"
                             "{\"clasa\":\"\",\"nume\":\"Fără clasă\",\"total\":12.9,\"nemotivate\":12},"
                             "\"x\"],\"totaluri\":{\"total\":23,\"motivate\":4,\"nemotivate\":19}}");
    return v->get_object();
}
} // namespace

// These tests call the functions directly, with no screen or server; each one parses reply()
// afresh, so none depends on another having run.
class TestAbsenteScoala : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void reading()
    {
        const AbsenteScoala::Raspuns r = AbsenteScoala::citeste(reply());
        // Five entries go in and four come out, as the bare string is skipped.
        QCOMPARE(r.elevi.size(), 4);
        QCOMPARE(r.elevi[0].total, 7);
        QCOMPARE(r.elevi[1].nemotivate, 2);
        // A missing count reads as 0.
        QCOMPARE(r.elevi[2].nemotivate, 0);
        // The numeric CNP comes out as its plain digits.
        QCOMPARE(r.elevi[2].cnp, QStringLiteral("5100203040051"));
        // The fraction is cut off and not rounded: 12.9 gives 12, not 13.
        QCOMPARE(r.elevi[3].total, 12);
        QCOMPARE(r.totaluri.nemotivate, 19);
        // Each class is listed once although two students share "a IX-a A", and the empty class is
        // not offered.
        QCOMPARE(AbsenteScoala::clase(r.elevi), (QStringList{"a IX-a A", "a X-a B"}));
        // By year of study, not by characters.
        QList<AbsenteScoala::Rand> ani(3);
        ani[0].clasa = QStringLiteral("a X-a B");
        ani[1].clasa = QStringLiteral("a V-a A");
        ani[2].clasa = QStringLiteral("a IX-a A");
        QCOMPARE(AbsenteScoala::clase(ani), (QStringList{"a V-a A", "a IX-a A", "a X-a B"}));
        // An answer without `elevi` is an empty list and not a failure.
        QVERIFY(AbsenteScoala::citeste(json::object()).elevi.isEmpty());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("cautare");
        QTest::addColumn<int>("prag");
        // The filter returns positions in the student list, not copies of the rows, and the
        // workbook takes the same kind of list.
        QTest::addColumn<QList<qsizetype>>("rows");
        QTest::newRow("all") << ""
                             << "" << 0 << QList<qsizetype>{0, 1, 2, 3};
        QTest::newRow("exact class") << "a IX-a A"
                                     << "" << 0 << QList<qsizetype>{1, 2};
        QTest::newRow("class prefix is not the class") << "a IX-a"
                                                       << "" << 0 << QList<qsizetype>{};
        // Only the last student qualifies, with 12 unexcused absences.
        QTest::newRow("threshold 10") << ""
                                      << "" << 10 << QList<qsizetype>{3};
        // Row 2 has a total of 1 but no unexcused absence, and it is dropped: the threshold looks
        // at the unexcused count and not at the total.
        QTest::newRow("threshold 1 drops absent") << ""
                                                  << "" << 1 << QList<qsizetype>{0, 1, 3};
        QTest::newRow("name, case and blanks") << ""
                                               << "  IONESCU " << 0 << QList<qsizetype>{0};
        QTest::newRow("part of a CNP") << ""
                                       << "0203040" << 0 << QList<qsizetype>{2};
        QTest::newRow("diacritics as typed") << ""
                                             << "ștefan" << 0 << QList<qsizetype>{2};
        // The conditions add up: the class leaves rows 1 and 2, and of these only "Vasilescu Ana"
        // contains "ana".
        QTest::newRow("all three") << "a IX-a A"
                                   << "ana" << 1 << QList<qsizetype>{1};
    }
    void filters()
    {
        QFETCH(QString, clasa);
        QFETCH(QString, cautare);
        QFETCH(int, prag);
        QFETCH(QList<qsizetype>, rows);
        const AbsenteScoala::Raspuns r = AbsenteScoala::citeste(reply());
        QCOMPARE(AbsenteScoala::filtreaza(r.elevi, clasa, cautare, prag), rows);
    }

    void workbookReadBack()
    {
        const AbsenteScoala::Raspuns r = AbsenteScoala::citeste(reply());
        // Only the listed positions are written. The fourth student is left out, so four sheet
        // rows are expected: the header and three students.
        const QByteArray bytes = AbsenteScoala::workbook(r.elevi, {0, 1, 2});
        xlsx::Reader book(bytes);
        QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("Absențe")});
        const QList<xlsx::Row> rows = book.rows(0);
        QCOMPARE(rows.size(), 4);
        QStringList head;
        for (const xlsx::Cell &c : rows[0].cells)
            head << c.text();
        QCOMPARE(head, (QStringList{"Nr.", "Clasa", "Numele și prenumele", "CNP", "Total absențe", "Motivate", "Nemotivate"}));
        const xlsx::Row &first = rows[1];
        // The running number is a numeric cell.
        QCOMPARE(first.cells[0].type == xlsx::CellType::Text, false);
        QCOMPARE(xlsx::valueText(first.cells[0]), QStringLiteral("1"));
        // The CNP is read through text(), as an identifier with all thirteen digits intact.
        QCOMPARE(first.cells[3].text(), QStringLiteral("5070808040011"));
        // 7.0 from the server is written as the whole number 7.
        QVERIFY(first.cells[4].type != xlsx::CellType::Text);
        QCOMPARE(xlsx::valueText(first.cells[4]), QStringLiteral("7"));
        // Numbering starts at 1, so the student at position 2 is number 3.
        QCOMPARE(xlsx::valueText(rows[3].cells[0]), QStringLiteral("3"));
    }

    void fileName()
    {
        // Month, day, hour and minute are padded to two digits: 9:04 on 5 March becomes
        // 20260305_0904.
        QCOMPARE(AbsenteScoala::numeFisier(7, QDateTime(QDate(2026, 3, 5), QTime(9, 4))),
                 QStringLiteral("Absente_toti_elevii_7_20260305_0904.xlsx"));
    }
};

// Nothing here needs a window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAbsenteScoala)
#include "test_absente_scoala.moc"
