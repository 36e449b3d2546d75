// The two record books, read back through Qt PDF: header, counts, the
// summaries of grades and absences, details, charts, numbering and metadata;
// absences counted from the same rows in the box and in the TOTAL row.
#include "documents/carnet/pdf_carnet_service.h"
#include "modules/elev/pdf_carnet_elev_service.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QTest>

namespace {

json::object obj(const char *text) { return jr::parse(text)->as_object(); }

// A fixed time, passed in by every test that makes a book, so the "Generat:" line can be compared
// as text.
const QDateTime kAcum(QDate(2025, 3, 5), QTime(14, 5));

// Waits for the asynchronous service and returns the finished bytes, so the tests can go on in a
// straight line. A failure is tested through failureOf() instead.
QByteArray classBook(const QList<json::object> &discipline, const QString &clasa = QStringLiteral("a VII-a B"))
{
    return await(PdfCarnetService::genereazaCarnet(QStringLiteral("Ionescu Ștefan"), clasa, discipline, kAcum));
}

QByteArray studentBook(const QList<CarnetEntry> &rows)
{
    return await(PdfCarnetElevService::genereazaCarnet(QStringLiteral("Ionescu Ștefan"), QStringLiteral("a VII-a B"), rows, kAcum));
}

// Each row gets the same teacher, and without further arguments it has no absences and no average.
// The counts are signed, which lets a test pass in a negative one.
CarnetEntry entry(const QString &name, const QString &nota, qint64 absente = 0, qint64 motivate = 0, const QString &media = QString())
{
    CarnetEntry e;
    e.disciplineNotare = name;
    e.nota = nota;
    e.numarAbsente = absente;
    e.numarAbsenteMotivate = motivate;
    e.mediaNote = media;
    e.profesor = QStringLiteral("Popescu Ana");
    return e;
}

// The pieces appear in `t` in this order.
bool inOrder(const QString &t, const QStringList &pieces, QString *missing)
{
    // The search goes on after the end of the last match, so pieces cannot overlap or be found
    // twice, but other text may stand between them. Text that has to be adjacent must be written
    // as a single piece.
    qsizetype at = 0;
    for (const QString &p : pieces) {
        const qsizetype found = t.indexOf(p, at);
        if (found < 0) {
            *missing = p + QStringLiteral(" | ") + t;
            return false;
        }
        // Moves past the whole piece. Stopping at its start would let the same text satisfy two
        // equal pieces.
        at = found + p.size();
    }
    return true;
}

} // namespace

// Each test makes a book in memory, reads it back as text and compares runs of words, with cells
// and lines separated by single spaces. A change in column order or wording therefore shows up as
// a text difference, while colours and sizes are checked on a rendered image.
class TestPdfCarnet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot once before the first test, so the environment is ready for all of
    // them.
    void initTestCase() { TestEnv::init(); }

    void classBookWhole()
    {
        // The three absences give the excused flag as true, as the text "1" and as the number 1.
        // Only the first and the last count as excused, which makes 2 excused and 1 unexcused. The
        // qualifier FB counts as a grade, so there are 3.
        const QList<json::object> ds = {obj(R"({"disciplina":"Matematică","profesor":"Popescu Ana",
                    "note":[{"nota":10,"data":"2024-03-15"},{"nota":4,"data":"2024-03-20"},{"nota":"FB","data":"15.04.2024"}],
                    "absente":[{"data":"2024-03-01","motivat":true},{"data":"2024-03-02","motivat":"1"},{"data":"2024-03-03","motivat":1}]})"),
                                        obj(R"({"disciplina":"Fizică","profesor":null})")};
        PdfReader r(classBook(ds));
        QVERIFY(r.ok());
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Carnet Elev — Ionescu Ștefan"));
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Creator), QString());
        // The page is A4 in points, compared within one point because the size may be rounded on
        // its way through the file.
        QVERIFY(std::abs(r.size(0).width() - 595.28) < 1 && std::abs(r.size(0).height() - 841.89) < 1);
        QString missing;
        // The text of all pages together, so the order can be checked wherever the page breaks
        // fall.
        const QString all = r.all();
        QVERIFY2(inOrder(all,
                         {"CARNET ELEV", "Elev: Ionescu Ștefan", "Clasa: a VII-a B", "Generat: 05.03.2025 14:05",
                          "Discipline 2 Note 3 Absențe 3 Motivate 2 Nemotivate 1", "CENTRALIZATOR NOTE", "Nr. Disciplina Profesor Note Total",
                          "1 Matematică Popescu Ana 10, 4, FB 3", "2 Fizică - 0", "CENTRALIZATOR ABSENȚE",
                          "Nr. Disciplina Total Motivate Nemotivate", "1 Matematică 3 2 1 TOTAL 3 2 1", "DETALII PER DISCIPLINĂ",
                          "Matematică Prof. Popescu Ana", "Note: Nr. Data Nota 1 15.03.2024 10 2 20.03.2024 4 3 15.04.2024 FB",
                          "Absențe: Nr. Data Status 1 01.03.2024 Motivată 2 02.03.2024 Nemotivată 3 03.03.2024 Motivată",
                          "FIȘE DE PROGRES", "Evoluție — Matematică 10 15.03.2024 4 20.03.2024 FB 15.04.2024"},
                         &missing),
                 qPrintable(missing));
        // A subject with neither grades nor absences has its summary row and nothing else.
        QCOMPARE(occurrences(all, QStringLiteral("Fizică")), 1);
        // The footer must be the last text on each page and must name the total, which is known
        // only once all pages are laid out.
        for (int p = 0; p < r.pages(); ++p)
            QVERIFY(r.flat(p).endsWith(QStringLiteral("Pagina %1 / %2").arg(p + 1).arg(r.pages())));
    }

    void classBookEmpty()
    {
        // Without subjects every section heading and the TOTAL row are still printed, on a single
        // page. The class name is null here, and the header still has text after "Clasa:".
        PdfReader r(classBook({}, QString()));
        QCOMPARE(r.pages(), 1);
        QString missing;
        QVERIFY2(inOrder(r.flat(0),
                         {"Clasa: VELATRO", "Discipline 0 Note 0 Absențe 0 Motivate 0 Nemotivate 0",
                          "CENTRALIZATOR NOTE Nr. Disciplina Profesor Note Total CENTRALIZATOR ABSENȚE",
                          "Nr. Disciplina Total Motivate Nemotivate TOTAL 0 0 0 DETALII PER DISCIPLINĂ FIȘE DE "
                          "PROGRES Pagina 1 / 1"},
                         &missing),
                 qPrintable(missing));
    }

    // Absence rows carry the subject's position and its shading.
    void classBookAbsenceRowsKeepPosition()
    {
        // Alfa has no absences and so gets no row in the second summary, but Beta keeps the number
        // 2 it has in the subject list. The student's book numbers these rows differently.
        const QList<json::object> ds = {
            obj(R"({"disciplina":"Alfa","note":[{"nota":9,"data":"2024-10-01"}]})"),
            obj(R"({"disciplina":"Beta","absente":[{"data":"2024-10-02","motivat":false},{"data":"2024-10-03","motivat":0}]})")};
        PdfReader r(classBook(ds));
        QVERIFY(r.flat(0).contains(QStringLiteral("Nr. Disciplina Total Motivate Nemotivate 2 Beta 2 0 2 TOTAL 2 0 2")));
        // Down the Nr. column: under the red header of the absence summary the
        // row is shaded as the second subject (#FAFAFA), not as a first row.
        const QImage img = r.render(0, 2);
        // The page is rendered at two pixels to the point, so this column of pixels lies 50 pt
        // from the left edge.
        const int x = 2 * 50;
        int y = 0;
        // Goes down to the first pixel in the header's red. If there is none, y ends at the image
        // height and the check below fails instead of reading outside the image.
        while (y < img.height() && !near(QColor(img.pixel(x, y)), QColor("#C62828"), 8))
            ++y;
        // Passes through the header. The wider tolerance takes in pixels blended with the text or
        // the edge, and the grey is the border line between the header and the row.
        while (y < img.height()
               && (near(QColor(img.pixel(x, y)), QColor("#C62828"), 60) || QColor(img.pixel(x, y)) == QColor("#E0E0E0")))
            ++y;
        QVERIFY(y < img.height());
        // Three pixels further down is clear of the border, so the colour there can be compared
        // exactly.
        QCOMPARE(QColor(img.pixel(x, y + 3)).name(), QStringLiteral("#fafafa"));
    }

    // A list of the wrong kind makes the whole book fail. It is not skipped, since a book with
    // missing grades would look complete. Null is the exception and counts as an empty list.
    void classBookRefusesBadLists_data()
    {
        QTest::addColumn<QByteArray>("subject");
        QTest::addColumn<bool>("fails");
        QTest::newRow("note not a list") << QByteArray(R"({"disciplina":"A","note":"9, 10"})") << true;
        QTest::newRow("absente not a list") << QByteArray(R"({"disciplina":"A","absente":{"data":"x"}})") << true;
        // The list itself is in order here and only its element is wrong, so the elements have to
        // be checked too.
        QTest::newRow("grade not an object") << QByteArray(R"({"disciplina":"A","note":[9]})") << true;
        QTest::newRow("null lists") << QByteArray(R"({"disciplina":"A","note":null,"absente":null})") << false;
    }
    void classBookRefusesBadLists()
    {
        QFETCH(QByteArray, subject);
        QFETCH(bool, fails);
        const QString failure = failureOf(PdfCarnetService::genereazaCarnet(QStringLiteral("X"), QString(),
                                                                            {jr::parse(subject)->as_object()}, kAcum));
        // The message is empty on success, so only the fact of failing is compared and not the
        // wording.
        QCOMPARE(!failure.isEmpty(), fails);
    }

    // The text is split at hyphens, and exactly three pieces are turned round and joined with
    // dots. Any other number of pieces returns the text unchanged, which also makes the rule
    // harmless to a date that is already dotted.
    void dateRule_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("iso") << "2024-03-15"
                             << "15.03.2024";
        QTest::newRow("already dotted") << "15.03.2024"
                                        << "15.03.2024";
        QTest::newRow("two pieces") << "2024-03"
                                    << "2024-03";
        QTest::newRow("four pieces") << "2024-03-15-x"
                                     << "2024-03-15-x";
        QTest::newRow("empty") << ""
                               << "";
        // The pieces are not checked to be numbers, so any text with two hyphens is turned round.
        QTest::newRow("any three") << "a-b-c"
                                   << "c.b.a";
    }
    void dateRule()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(PdfCarnetService::_fmtDate(in), out);
    }

    // Bars of the subject charts: columns 186 pt apart at two grades, the
    // floors at thirty; only a 4 fails.
    void classBookChartHasAllGrades()
    {
        json::array note;
        // Gives the grades 1 to 10 three times over, all on the same day, so each grade adds the
        // same date text.
        for (int i = 0; i < 30; ++i) {
            json::object g;
            g["nota"] = (i % 10) + 1;
            g["data"] = "2024-10-01";
            note.push_back(g);
        }
        json::object s;
        s["disciplina"] = "Istorie";
        s["note"] = note;
        PdfReader r(classBook({s}));
        const QString all = r.all();
        // The date occurs once in the detail table and once under a bar for each of the 30 grades,
        // which makes 60. A chart that left out grades would give fewer.
        QVERIFY2(all.contains(QStringLiteral("Evoluție — Istorie 1 01.10.2024 2 01.10.2024 3 01.10.2024")), qPrintable(all));
        QCOMPARE(occurrences(all, QStringLiteral("01.10.2024")), 60); // detail table and chart labels
    }

    // Bars on the page: 60 pt for a 10, 24 for a 4, 30 for a qualifier (5);
    // two grades make 180 pt bars.
    void classBookChartBars_data()
    {
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QList<bool>>("passing");
        QTest::addColumn<double>("width");
        // Six points of height for each whole grade. The qualifier is drawn as a 5 but still has
        // the passing colour. The width is a third of 380 pt less a gap of 10, about 116.7.
        QTest::newRow("three") << QByteArray(R"([{"nota":10},{"nota":4},{"nota":"FB"}])") << QList<double>{60, 24, 30}
                               << QList<bool>{true, false, true} << 380.0 / 3 - 10;
        // By the same scale 0.5 would be 3 pt high, but a bar is never drawn lower than 6. The
        // grade "7" is text and still counts as the number 7.
        QTest::newRow("two, one tiny") << QByteArray(R"([{"nota":0.5},{"nota":"7"}])") << QList<double>{6, 42}
                                       << QList<bool>{false, true} << 180.0;
    }
    void classBookChartBars()
    {
        QFETCH(QByteArray, note);
        QFETCH(QList<double>, heights);
        QFETCH(QList<bool>, passing);
        QFETCH(double, width);
        json::object s;
        s["disciplina"] = "Istorie";
        s["note"] = jr::parse(note)->as_array();
        PdfReader r(classBook({s}));
        // Only the first page is rendered below, so the chart must not have moved to a second one.
        QCOMPARE(r.pages(), 1);
        const auto bars = barsOn(r.render(0, 4), 4);
        // Has to come before the loop: QCOMPARE leaves the test on a mismatch, so the indexes into
        // the expected lists stay in range.
        QCOMPARE(int(bars.size()), int(heights.size()));
        for (size_t i = 0; i < bars.size(); ++i) {
            QVERIFY2(std::abs(bars[i].height - heights[int(i)]) < 1.0, qPrintable(QString::number(bars[i].height)));
            QVERIFY2(std::abs(bars[i].width - width) < 1.0, qPrintable(QString::number(bars[i].width)));
            QCOMPARE(bars[i].color == QColor("#42A5F5"), passing[int(i)]);
        }
    }

    // The first token that is recognised decides for the whole book, in row order. Empty notes and
    // unknown words are passed over, and if nothing is recognised the book uses number grades.
    void studentMode_data()
    {
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("calificativ");
        QTest::newRow("qualifier first") << QStringList{"FB", "9"} << true;
        QTest::newRow("number first") << QStringList{"9", "FB"} << false;
        QTest::newRow("empty then qualifier") << QStringList{"", "B"} << true;
        // One note can hold several tokens on separate lines. "abs" is not recognised, so "Ins" on
        // the second line decides before the 9 of the next row is reached.
        QTest::newRow("Ins decides") << QStringList{"abs\nIns", "9"} << true;
        QTest::newRow("only other tokens") << QStringList{"abs", "x"} << false;
        QTest::newRow("no rows") << QStringList{} << false;
    }
    void studentMode()
    {
        QFETCH(QStringList, notes);
        QFETCH(bool, calificativ);
        QList<CarnetEntry> rows;
        // Each row carries an average, so its absence from the text in qualifier mode shows that
        // the column was dropped and not merely empty.
        for (int i = 0; i < notes.size(); ++i)
            rows << entry(QStringLiteral("D%1").arg(i + 1), notes[i], 0, 0, QStringLiteral("8.50"));
        QCOMPARE(PdfCarnetElevService::_detectCalificativ(rows), calificativ);
        const QString t = PdfReader(studentBook(rows)).flat(0);
        if (calificativ) {
            QVERIFY2(t.contains(QStringLiteral("Discipline %1 Calificative").arg(rows.size())), qPrintable(t));
            QVERIFY(t.contains(QStringLiteral("CENTRALIZATOR CALIFICATIVE Nr. Disciplina Profesor Calificative 1 D1")));
            QVERIFY(!t.contains(QStringLiteral("Media")));
            QVERIFY(!t.contains(QStringLiteral("8.50")));
        } else {
            QVERIFY(t.contains(QStringLiteral("Discipline %1 Note").arg(rows.size())));
            QVERIFY(t.contains(QStringLiteral("CENTRALIZATOR NOTE Nr. Disciplina Profesor Note Media")));
        }
    }

    void studentTokens()
    {
        // The first note has spaces around the 9 and an empty line in the middle. Tokens are split
        // at line ends, trimmed, and left out when empty, so two remain and the box counts 2
        // grades, not 3.
        const QList<CarnetEntry> rows = {entry(QStringLiteral("Română"), QStringLiteral(" 9 \n\n10"), 0, 0, QStringLiteral("9.50")),
                                         entry(QStringLiteral("Sport"), QString())};
        QCOMPARE(PdfCarnetElevService::_parseNoteString(QStringLiteral(" 9 \n\n10")), (QStringList{"9", "10"}));
        const QString t = PdfReader(studentBook(rows)).flat(0);
        QVERIFY2(t.contains(QStringLiteral("Discipline 2 Note 2 Absențe 0")), qPrintable(t));
        // A subject without grades or an average keeps its row and shows a hyphen in both columns.
        QVERIFY(t.contains(QStringLiteral("1 Română Popescu Ana 9, 10 9.50 2 Sport Popescu Ana - -")));
    }

    void studentAbsenceRowsRunningNumbers()
    {
        // Alfa has no absences and is left out, and the remaining rows are numbered anew, so Beta
        // is 1 and Gama is 2. The totals are 3 + 2 = 5 absences, 1 + 2 = 3 excused and 2
        // unexcused.
        const QList<CarnetEntry> rows = {entry("Alfa", "9"), entry("Beta", "9", 3, 1), entry("Gama", "9", 2, 2)};
        const QString t = PdfReader(studentBook(rows)).flat(0);
        QVERIFY2(t.contains(QStringLiteral("Nemotivate 1 Beta 3 1 2 2 Gama 2 2 0 TOTAL 5 3 2")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Discipline 3 Note 3 Absențe 5 Motivate 3 Nemotivate 2")));
    }

    // Excused counts the server gets wrong never make a negative count, and the
    // box always agrees with the TOTAL row.
    void studentCountsAgreeAndNeverNegative_data()
    {
        QTest::addColumn<qint64>("absente");
        QTest::addColumn<qint64>("motivate");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        // With no absences Alfa has no row, and its two excused ones are dropped from the box as
        // well. Adding up the raw fields would give 2 excused out of 1 absence.
        QTest::newRow("excused without absences") << qint64(0) << qint64(2) << "Absențe 1 Motivate 0 Nemotivate 1"
                                                  << "1 Beta 1 0 1 TOTAL 1 0 1";
        // The excused count is limited to the row's own absences, so 3 becomes 1 and the row reads
        // 1 1 0. Limiting only the totals would not be enough: 3 excused of 2 absences would give
        // 2 and 0 instead of 1 and 1.
        QTest::newRow("more excused than absences") << qint64(1) << qint64(3) << "Absențe 2 Motivate 1 Nemotivate 1"
                                                    << "1 Alfa 1 1 0 2 Beta 1 0 1 TOTAL 2 1 1";
        // A negative count is treated as 0, so it neither gets a row nor lowers the total.
        QTest::newRow("negative absences") << qint64(-2) << qint64(0) << "Absențe 1 Motivate 0 Nemotivate 1"
                                           << "1 Beta 1 0 1 TOTAL 1 0 1";
    }
    void studentCountsAgreeAndNeverNegative()
    {
        QFETCH(qint64, absente);
        QFETCH(qint64, motivate);
        QFETCH(QString, box);
        QFETCH(QString, table);
        const QList<CarnetEntry> rows = {entry("Alfa", "9", absente, motivate), entry("Beta", "8", 1, 0)};
        const QString t = PdfReader(studentBook(rows)).flat(0);
        QVERIFY2(t.contains(box), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Nemotivate ") + table), qPrintable(t));
        // The hyphen printed for an empty average is followed by a space, so it is not mistaken
        // for a negative number here.
        QVERIFY(!t.contains(QStringLiteral("-1")) && !t.contains(QStringLiteral("-2")));
    }

    void studentEmpty()
    {
        PdfReader r(studentBook({}));
        QCOMPARE(r.pages(), 1);
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Carnet Elev — Ionescu Ștefan"));
        QString missing;
        // The last piece runs without a gap from the grade summary to the footer, so it also shows
        // that this book has no detail or chart sections, unlike the class book.
        QVERIFY2(inOrder(r.flat(0),
                         {"CARNET ELEV", "Generat: 05.03.2025 14:05", "Discipline 0 Note 0 Absențe 0 Motivate 0 Nemotivate 0",
                          "CENTRALIZATOR NOTE Nr. Disciplina Profesor Note Media CENTRALIZATOR ABSENȚE "
                          "Nr. Disciplina Total Motivate Nemotivate TOTAL 0 0 0 Pagina 1 / 1"},
                         &missing),
                 qPrintable(missing));
    }
};

// Unlike a main without a GUI, this one creates the application object that fonts and page
// rendering need.
QTEST_MAIN(TestPdfCarnet)
#include "test_pdf_carnet.moc"
