// The rules of a launch's results read off the server's rows (state labels,
// the count of submitted works, the classes line, size texts, the grouping
// of the grade summary, classes by year of study) and the grade summary PDF read
// back through Qt PDF: a section per class on new pages, the header on
// every page, numbering over the whole document, the embedded Noto Sans;
// its file private to the user.
#include "modules/teste/centralizator_note_pdf_service.h"
#include "modules/teste/teste_rezultate.h"
#include "platform/private_files.h"
#include "private_file_check.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QTemporaryDir>
#include <QTest>

namespace TR = TesteRezultate;

namespace {
// Builds a result row as the server sends it. A nullptr text or a null value leaves its key out,
// while "" stores an empty text, so the two kinds of missing class can be tested apart. An
// explicit JSON null has to be set on the row afterwards.
json::object row(const char *nume, const char *clasa, const json::value &status = nullptr, const json::value &scor = nullptr)
{
    json::object o;
    if (nume)
        o["elev_nume_prenume"] = nume;
    if (clasa)
        o["clasa"] = clasa;
    if (!status.is_null())
        o["status"] = status;
    if (!scor.is_null())
        o["punctaj_total"] = scor;
    return o;
}

// Builds n submitted works for one class, from the last student down to the first, so the expected
// ascending order cannot come from the input. Names are padded to three digits ("Elev 007") to
// make text order agree with number order.
QList<json::object> klass(const QString &clasa, int n)
{
    QList<json::object> out;
    for (int i = n; i >= 1; --i) {
        // The score is the last digit of the student's number: student 45 gets 5, and student 10
        // gets 0, which is a real score and not a missing one.
        json::object o = row(nullptr, nullptr, "trimisa", i % 10);
        o["elev_nume_prenume"] = jr::toJson(QStringLiteral("Elev %1").arg(i, 3, 10, QLatin1Char('0')));
        o["clasa"] = jr::toJson(clasa);
        out << o;
    }
    return out;
}
} // namespace

class TestTesteRezultate : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once, before the first test of the class.
    void initTestCase() { TestEnv::init(); }

    // The first column holds JSON source, so "1" is a number and "\"noua\"" a text; an empty cell
    // stands for a row without the key. Four exact spellings have a label of their own. Another
    // spelling, another type, null or no key ends as "Neparticipat" in grey.
    void stateLabels_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("ton");
        QTest::newRow("trimisa") << "\"trimisa\""
                                 << "Trimisă" << int(TR::Ton::Verde);
        QTest::newRow("in_desfasurare") << "\"in_desfasurare\""
                                        << "În desfășurare" << int(TR::Ton::Portocaliu);
        QTest::newRow("noua") << "\"noua\""
                              << "Neîncepută" << int(TR::Ton::Albastru);
        QTest::newRow("anulata") << "\"anulata\""
                                 << "Anulată" << int(TR::Ton::Rosu);
        QTest::newRow("other") << "\"exmatriculat\""
                               << "Neparticipat" << int(TR::Ton::Gri);
        QTest::newRow("case differs") << "\"Trimisa\""
                                      << "Neparticipat" << int(TR::Ton::Gri);
        QTest::newRow("null") << "null"
                              << "Neparticipat" << int(TR::Ton::Gri);
        QTest::newRow("number") << "1"
                                << "Neparticipat" << int(TR::Ton::Gri);
        QTest::newRow("missing") << ""
                                 << "Neparticipat" << int(TR::Ton::Gri);
    }
    void stateLabels()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        QFETCH(int, ton);
        json::object r;
        // Empty text is not valid JSON and would make the parser throw, so that case leaves the
        // status out.
        if (!json.isEmpty())
            r["status"] = json::parse(json.toStdString());
        const TR::Stare s = TR::stare(r);
        QCOMPARE(s.eticheta, label);
        QCOMPARE(int(s.ton), ton);
    }

    // The works of A and C count as submitted; D does not, since its status is spelled with a
    // capital. C counts even though it has no class. The class line keeps the order of first
    // appearance, IX B before IX A, names each class once and skips both missing and empty ones.
    void countsAndClasses()
    {
        const QList<json::object> rows{row("A", "IX B", "trimisa"),  row("B", "IX A", "noua"),
                                       row("C", nullptr, "trimisa"), row("D", "", "Trimisa"),
                                       row("E", "IX B", "anulata"),  row("F", "IX A")};
        QCOMPARE(TR::lucrariTrimise(rows), 2);
        QCOMPARE(TR::rezumatLucrari(rows), QStringLiteral("2 lucrări trimise din 6"));
        QCOMPARE(TR::claseText(rows), QStringLiteral("IX B, IX A"));
        QCOMPARE(TR::claseText({}), QStringLiteral("—"));
        // Rows without a usable class read the same as no rows at all: a dash, not an empty text.
        QCOMPARE(TR::claseText({row("A", nullptr), row("B", "")}), QStringLiteral("—"));
        QCOMPARE(TR::versiuneRaport(QStringLiteral("3.1.0"), 42), QStringLiteral("3.1.0 (42)"));
        QCOMPARE(TR::titluLansare(QString(), QStringLiteral("Q")), QStringLiteral("Q"));
        QCOMPARE(TR::titluLansare(QStringLiteral("D"), QStringLiteral("Q")), QStringLiteral("D"));
    }

    // Units step at 1024, whole bytes are shown without a decimal and larger units with one. The
    // unit is chosen before rounding: 1048575 bytes are just under 1 MB, so they stay in KB and
    // round up to "1024.0 KB".
    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("5.5 MiB") << qint64(5767168) << "5.5 MB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(TR::marimeText(bytes), text);
    }

    // A score of 0 must give the text "0", because a student who scored nothing differs from one
    // without a score. An explicit null and an absent key both give no value.
    void cellTexts()
    {
        json::object r = row(nullptr, nullptr, nullptr, 0);
        QCOMPARE(TR::valoare(r, "punctaj_total"), std::optional<QString>(QStringLiteral("0")));
        r["punctaj_total"] = 7.5;
        QCOMPARE(TR::valoare(r, "punctaj_total"), std::optional<QString>(QStringLiteral("7.5")));
        r["punctaj_total"] = nullptr;
        QVERIFY(!TR::valoare(r, "punctaj_total"));
        QVERIFY(!TR::valoare(r, "elev_nume_prenume"));
    }

    // The ten rows make four groups. Within a group, names are ordered by character code, which is
    // why "ana" comes after "Ion" and Ș after the plain letters.
    void groupingAndOrder()
    {
        // Classes by year of study; "Necunoscuta", which names none, last.
        const QList<json::object> rows{row("Zamfir", "a V-a"),      row("Ștefan", nullptr), row("Ion", "IX A"),
                                       row("Ionuț", "IX Z"),        row("Bălan", "IX A"),   row("Albu", nullptr),
                                       row(nullptr, "IX A"),        row("Ana", "IX A"),     row("ana", "IX A"),
                                       row("Șerban", "Necunoscuta")};
        // The groups hold pointers to rows, not copies, so the list is kept in a variable that
        // lives as long as they are read.
        const QList<TR::Grupa> g = TR::grupeaza(rows);
        QStringList classes;
        for (const TR::Grupa &x : g)
            classes << x.clasa;
        // Plain text order would put "IX A" before "a V-a", as capitals come before small letters.
        // Year order puts the fifth year before the ninth, and A before Z within the same year.
        QCOMPARE(classes, QStringList({"a V-a", "IX A", "IX Z", "Necunoscuta"}));
        QStringList names;
        // The fallback text makes a row without a name visible in the list, apart from a row whose
        // name is empty.
        for (const json::object *r : g[1].randuri)
            names << jr::text(*r, "elev_nume_prenume", QStringLiteral("<none>"));
        // A missing name counts as "" and comes first; capitals before small letters.
        QCOMPARE(names, QStringList({"<none>", "Ana", "Bălan", "Ion", "ana"}));
        names.clear();
        for (const json::object *r : g[3].randuri)
            names << jr::text(*r, "elev_nume_prenume");
        // Rows without a class and a class really named so share one section.
        QCOMPARE(names, QStringList({"Albu", "Șerban", "Ștefan"}));
    }

    // Builds a summary of 94 rows and reads it back from the finished bytes, so the checks see
    // what a reader of the file would. Classes A and B take two pages each and C takes one, five
    // in all.
    void summaryPdf()
    {
        QList<json::object> rows = klass(QStringLiteral("B"), 45);
        // A class of one page, listed first but sorted after "B".
        rows = klass(QStringLiteral("C"), 3) + rows;
        // A row with no name, no score and a status outside the known ones, to see what the table
        // prints for each.
        json::object odd = row(nullptr, "B", "exmatriculat");
        rows << odd;
        // Added last, this class must still come out first: the input runs C, B, A and the
        // document A, B, C.
        rows << klass(QStringLiteral("A"), 45);
        pdf::LayoutSummary sum;
        const QByteArray bytes = CentralizatorNotePdfService::build(QStringLiteral("Ecuații - VII B"),
                                                                    QStringLiteral("26.12.2026 18:30"), rows, &sum);
        PdfReader pdf(bytes);
        QVERIFY(pdf.ok());
        // The page count reported by the layout must agree with the pages really in the file.
        QCOMPARE(pdf.pages(), sum.pageCount);
        QCOMPARE(pdf.pages(), 5);
        for (int p = 0; p < pdf.pages(); ++p) {
            const QString t = pdf.flat(p);
            QVERIFY2(t.startsWith(QStringLiteral("CENTRALIZATOR NOTE Chestionar: Ecuații - VII B")), qPrintable(t.left(120)));
            QVERIFY(t.contains(QStringLiteral("Data generare: 26.12.2026 18:30")));
            QVERIFY(t.contains(QStringLiteral("Nr. Nume și prenume Nota Status")));
            // Pages are counted from 0 here but from 1 in the footer, and the total is that of the
            // whole document, not of the class.
            QVERIFY2(t.endsWith(QStringLiteral("Pagina %1 din 5").arg(p + 1)), qPrintable(t.right(60)));
            // The page size is fractional, about 595.3 by 841.9 points for A4, so it is rounded
            // before the compare.
            QCOMPARE(pdf.size(p).toSize(), QSize(595, 842));
        }
        // Class A on pages 1-2, class B from page 3 with its own numbering, C last.
        QVERIFY(pdf.flat(0).contains(QStringLiteral("Clasa: A ")));
        // Read as row number, name, score and state label: student 1 has score 1, and student 45
        // below has score 5. Row numbers run on over a class's second page.
        QVERIFY(pdf.flat(0).contains(QStringLiteral("1 Elev 001 1 Trimisă")));
        QVERIFY(pdf.flat(1).contains(QStringLiteral("Clasa: A ")));
        QVERIFY(pdf.flat(1).contains(QStringLiteral("45 Elev 045 5 Trimisă")));
        QVERIFY(pdf.flat(2).contains(QStringLiteral("Clasa: B ")));
        // The row without a name sorts first: "-" for the name and the score.
        QVERIFY2(pdf.flat(2).contains(QStringLiteral("Status 1 - - Neparticipat 2 Elev 001")), qPrintable(pdf.flat(2).left(300)));
        QVERIFY(pdf.flat(4).contains(QStringLiteral("Clasa: C ")));
        QVERIFY(pdf.flat(4).contains(QStringLiteral("3 Elev 003 3 Trimisă")));
        // The fonts travel with the file.
        QVERIFY(bytes.contains("NotoSans-Regular"));
        QVERIFY(bytes.contains("NotoSans-Bold"));
    }

    // Without rows the document still has one page, with its footer. The second half writes those
    // bytes to disk and reads them back unchanged.
    void emptySummaryAndFile()
    {
        const QByteArray bytes = CentralizatorNotePdfService::build(QStringLiteral("T"), QStringLiteral("01.01.2027 08:00"), {});
        PdfReader pdf(bytes);
        QVERIFY(pdf.ok());
        QCOMPARE(pdf.pages(), 1);
        QVERIFY(pdf.flat(0).contains(QStringLiteral("Pagina 1 din 1")));

        // The grades name students: written into the user's private folder, 0600.
        QTemporaryDir dir;
        // The base folder is shared by the whole process, so it is pointed at a temporary folder
        // before anything is written.
        PrivateFiles::setBaseForTests(dir.path());
        const QDateTime at(QDate(2026, 12, 26), QTime(18, 30, 5));
        const QString path = CentralizatorNotePdfService::write(302, at, bytes);
        // The name is made of the launch id, the date and the time to the second: 302, 26 December
        // 2026, 18:30:05 gives 302_20261226_183005.
        QCOMPARE(path, *PrivateFiles::folder() + QStringLiteral("/centralizator_302_20261226_183005.pdf"));
        QCOMPARE(PrivateFileCheck::problem(path), QString());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        // A folder that cannot be made is a failure with its reason, not a silent success.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        // Opening for writing creates an ordinary file. Used as the base below, it blocks the
        // folder, since no directory can be made beneath a file.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PrivateFiles::setBaseForTests(blocker.fileName());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, CentralizatorNotePdfService::write(1, at, bytes));
        // Clears the override, as the temporary folder it points into is deleted when this test
        // returns.
        PrivateFiles::setBaseForTests(QString());
    }
};

// Unlike a guiless main, this one starts a GUI application, which Qt needs before fonts can be
// loaded and text laid out for the PDF.
QTEST_MAIN(TestTesteRezultate)
#include "test_teste_rezultate.moc"
