// The satisfaction centraliser workbook, read back with the workbook reader:
// the value readers and bands as tables, then one small launch (one-choice,
// untyped, free-text and numeric questions, a score that is no number, a
// student without a work, a work answering one question twice, a work no
// student owns) checked cell by cell, its looks, merges and widths, an
// empty launch, and the file's name, folder and failures.
#include "core/clock.h"
#include "core/json/json_read.h"
#include "documents/xlsx/xlsx_reader.h"
#include "modules/teste/satisfactie_excel_service.h"
#include "platform/desktop.h"
#include "private_file_check.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace xlsx;

namespace {

// Feeds JSON launches to SatisfactieExcelService, parses the returned bytes into a Carte and
// compares single cells, formats, merges and widths with values worked out by hand. Most slots go
// through scrie(), which works in memory with the fixed moment kAcum; fileUnderRapoarte and
// failures call genereaza() instead and touch the Documents folder. The state shared between slots
// is the test clock, which cleanup() resets, and that folder, which failures() deletes. The
// one-digit hour, minute and second of kAcum make missing zero padding show up in both "09:07" and
// "090705".
const QDateTime kAcum(QDate(2025, 3, 4), QTime(9, 7, 5));

// An 80-character statement stands whole in the answers' header; 81 are cut.
QString cuLungimea(QString inceput, qsizetype n)
{
    inceput += QString(n - inceput.size(), u'x');
    return inceput;
}
// This pair sits on the two sides of the limit: 80 units must survive, while 81 become the first
// 77 plus "...", which is 80 again. Change one length and the header cases in cells_data() no
// longer test the edge.
QString enunt80() { return cuLungimea(QStringLiteral("Cât de util ți s-a părut "), 80); }
QString enunt81() { return cuLungimea(QStringLiteral("Ai recomanda lecția colegilor? "), 81); }

// Ids and scores come partly as numbers and partly as text ("103", "22", "5"), so joining answers
// to options and works has to read both forms. Expected figures throughout cells_data() and
// extents() are computed from these rows; adding an answer, an option or a student moves several
// of them at once.
json::object fixture()
{
    // The two statements are put into the JSON as raw text, so they must hold no quote or
    // backslash. Passing both to one arg() call fills %1 and %2 in a single pass, so a percent
    // sign inside the first could not be taken for a placeholder.
    const QString q2 = enunt81();
    const QString q4 = enunt80();
    const std::string text = QStringLiteral(R"({
      "info": {"chestionar_titlu": "Satisfacție IX", "disciplina": "Matematică", "capitol": "Funcții"},
      "intrebari": [
        {"id": 1, "enunt": "  Cât de mult ți-a plăcut lecția?  ", "tip_intrebare": "radio"},
        {"id": 2, "enunt": "%1"},
        {"id": 3, "enunt": "Ce ai schimba?", "tip_intrebare": "text"},
        {"id": 4, "enunt": "%2", "tip_intrebare": "numeric"}
      ],
      "optiuni": [
        {"id": 11, "eticheta": "Deloc", "punctaj_satisfactie": 1},
        {"id": 14, "eticheta": "Mult", "punctaj_satisfactie": 4},
        {"id": 15, "eticheta": "Foarte mult", "punctaj_satisfactie": "5"},
        {"id": 16, "eticheta": "Nu știu", "punctaj_satisfactie": "n/a"},
        {"id": 21, "eticheta": "Da", "punctaj_satisfactie": 4.5},
        {"id": 22, "eticheta": "Poate", "punctaj_satisfactie": 2.5},
        {"id": 23, "eticheta": "Nu", "punctaj_satisfactie": 0.4},
        {"id": 24, "eticheta": "Super", "punctaj_satisfactie": 7}
      ],
      "elevi": [
        {"lucrare_id": 101, "status": "trimisa", "elev_nume_prenume": "Popescu Ana", "clasa": "IX A"},
        {"lucrare_id": 102, "status": "in_desfasurare", "elev_nume_prenume": "Ionescu Dan", "clasa": " IX A"},
        {"lucrare_id": 0, "status": "noua", "elev_nume_prenume": "Marin Ion", "clasa": "X B"},
        {},
        {"lucrare_id": "103", "status": "expirata", "elev_nume_prenume": "Vasile Maria", "clasa": "X B"}
      ],
      "raspunsuri": [
        {"lucrare_id": 101, "intrebare_id": 1, "optiune_id": 14},
        {"lucrare_id": 101, "intrebare_id": 1, "optiune_id": 15},
        {"lucrare_id": 101, "intrebare_id": 2, "optiune_id": 21},
        {"lucrare_id": 101, "intrebare_id": 3, "valoare_text": "  Mai multe exemple  "},
        {"lucrare_id": 102, "intrebare_id": 1, "optiune_id": 16},
        {"lucrare_id": 102, "intrebare_id": 2, "optiune_id": "22"},
        {"lucrare_id": 102, "intrebare_id": 3, "valoare_text": "   "},
        {"lucrare_id": 103, "intrebare_id": 1, "optiune_id": 11},
        {"lucrare_id": 103, "intrebare_id": 2, "optiune_id": 23},
        {"lucrare_id": 103, "intrebare_id": 3, "valoare_text": "Nimic"},
        {"lucrare_id": 103, "intrebare_id": 3, "valoare_text": "Mai puține teme"},
        {"lucrare_id": 103, "intrebare_id": 4, "optiune_id": 0, "valoare_text": "7"},
        {"lucrare_id": 999, "intrebare_id": 1, "optiune_id": 24}
      ]
    })")
                                 .arg(q2, q4)
                                 .toStdString();
    return json::parse(text).as_object();
}

// A written workbook, read back whole.
struct Carte {
    std::unique_ptr<Reader> reader;
    QList<QList<Row>> foi;

    // Rows are loaded in sheet order, so an index from reader->indexOf() also fits foi.
    explicit Carte(const QByteArray &bytes)
        : reader(std::make_unique<Reader>(bytes))
    {
        for (qsizetype i = 0; i < reader->sheetCount(); ++i)
            foi << reader->rows(i);
    }
    // "B7" in the named sheet; nullptr when that cell holds nothing.
    const Cell *cell(const QString &foaie, const QString &ref) const
    {
        static const QRegularExpression re(QStringLiteral("^([A-Z])([0-9]+)$"));
        const auto m = re.match(ref);
        Q_ASSERT(m.hasMatch());
        const int col = m.captured(1).at(0).unicode() - u'A';
        const int row = m.captured(2).toInt() - 1;
        // Rows are matched by their own index and not by their place in the list, since a sheet
        // with blank rows can hold fewer Row entries than its last row number suggests.
        for (const Row &r : foi.at(reader->indexOf(foaie)))
            if (r.index == row)
                return r.cell(col);
        return nullptr;
    }
    // A cell that is not there gives a default CellFormat, the same as an unstyled one. Where
    // presence matters, check cell() as well, as cells() does.
    CellFormat format(const QString &foaie, const QString &ref) const
    {
        const Cell *c = cell(foaie, ref);
        return c ? reader->cellFormat(c->styleIndex) : CellFormat{};
    }
    // An empty string means the cell has no fill. QColor::name() gives lower-case hex, hence the
    // upper-casing to match the expected constants.
    QString fill(const QString &foaie, const QString &ref) const
    {
        const QColor f = format(foaie, ref).fill;
        return f.isValid() ? f.name().toUpper() : QString();
    }
    // Gives the 1-based number of the last row that holds a cell, or 0 for a blank sheet. Rows
    // without cells are skipped, and the answer relies on the rows being listed from top to
    // bottom.
    int lastRow(const QString &foaie) const
    {
        int last = -1;
        for (const Row &r : foi.at(reader->indexOf(foaie)))
            if (!r.cells.isEmpty())
                last = r.index;
        return last + 1;
    }
};

// The moment is passed in as an argument, so slots that use this helper need no test clock.
Carte scrie(const json::object &data) { return Carte(SatisfactieExcelService::genereazaBytes(data, kAcum)); }

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs each name_data() table
// with the slot of that name. The order matters at the end: failures() removes the Documents
// folder that fileUnderRapoarte() writes to.
class TestSatisfactieExcel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Qt Test calls this after each test function, also when a check has ended it early, so the
    // moment frozen in fileUnderRapoarte() cannot leak into a later slot.
    void cleanup() { Clock::setForTests({}); }

    // The two columns differ on purpose. A real number gives 0 as a whole one, even 3.0, and is
    // not truncated, while the real column takes whole numbers, reals and digits in text. Text
    // that is no number, null and true give "none", which keeps them apart from a real score of 0.
    void readers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("intreg");
        QTest::addColumn<QString>("real"); // "none" when there is none
        QTest::newRow("whole") << "7" << qint64(7) << "7";
        QTest::newRow("digits text") << "\"42\"" << qint64(42) << "42";
        QTest::newRow("real") << "2.5" << qint64(0) << "2.5";
        QTest::newRow("whole real") << "3.0" << qint64(0) << "3";
        QTest::newRow("decimal text") << "\"4.25\"" << qint64(0) << "4.25";
        QTest::newRow("word") << "\"n/a\"" << qint64(0) << "none";
        QTest::newRow("null") << "null" << qint64(0) << "none";
        QTest::newRow("bool") << "true" << qint64(0) << "none";
        QTest::newRow("negative") << "-3" << qint64(-3) << "-3";
    }
    void readers()
    {
        QFETCH(QString, json);
        QFETCH(qint64, intreg);
        QFETCH(QString, real);
        const json::value v = json::parse(json.toStdString());
        QCOMPARE(SatisfactieExcelService::_i(&v), intreg);
        const std::optional<double> d = SatisfactieExcelService::_d(&v);
        QCOMPARE(d ? QString::number(*d) : QStringLiteral("none"), real);
        // A null pointer stands for a key missing from the map and has to read like a JSON null: 0
        // as a whole number, nothing as a real one.
        QCOMPARE(SatisfactieExcelService::_i(nullptr), qint64(0));
        QVERIFY(!SatisfactieExcelService::_d(nullptr));
    }

    void status_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::newRow("trimisa") << "\"trimisa\""
                                 << "Trimisă";
        QTest::newRow("in_desfasurare") << "\"in_desfasurare\""
                                        << "În desfășurare";
        QTest::newRow("noua") << "\"noua\""
                              << "Neîncepută";
        QTest::newRow("anulata") << "\"anulata\""
                                 << "Anulată";
        // A status without a label passes through as sent, so a new one stays visible in the
        // sheet. Empty text and null are treated alike and mean that the student took no part.
        QTest::newRow("unknown stays") << "\"expirata\""
                                       << "expirata";
        QTest::newRow("empty") << "\"\""
                               << "Neparticipat";
        QTest::newRow("null") << "null"
                              << "Neparticipat";
    }
    void status()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        const json::value v = json::parse(json.toStdString());
        QCOMPARE(SatisfactieExcelService::_statusRo(&v), label);
    }

    // Each band starts at its .5 edge, edge included: 1.49 is still the lowest colour and 1.5
    // already the next. Scores outside the scale, such as 0 and 7, take the colour of the nearest
    // end.
    void bands_data()
    {
        QTest::addColumn<double>("scor");
        QTest::addColumn<QString>("fill");
        QTest::newRow("0") << 0.0 << "#FFCDD2";
        QTest::newRow("1.49") << 1.49 << "#FFCDD2";
        QTest::newRow("1.5") << 1.5 << "#FFE0B2";
        QTest::newRow("2.49") << 2.49 << "#FFE0B2";
        QTest::newRow("2.5") << 2.5 << "#FFF9C4";
        QTest::newRow("3.49") << 3.49 << "#FFF9C4";
        QTest::newRow("3.5") << 3.5 << "#DCEDC8";
        QTest::newRow("4.49") << 4.49 << "#DCEDC8";
        QTest::newRow("4.5") << 4.5 << "#A5D6A7";
        QTest::newRow("7") << 7.0 << "#A5D6A7";
    }
    void bands()
    {
        QFETCH(double, scor);
        QFETCH(QString, fill);
        QCOMPARE(SatisfactieExcelService::_culoareHexPentruScor(scor), fill);
    }

    void sheetsInOrderDashboardActive()
    {
        const Carte c = scrie(fixture());
        QCOMPARE(c.reader->sheetNames(),
                 (QStringList{u"Dashboard"_qs, u"Răspunsuri"_qs, u"Statistici"_qs, u"Per clasă"_qs, u"Comentarii"_qs}));
        QCOMPARE(c.reader->activeSheet(), 0);
    }

    // Every value of the small launch, with its cell kind and fill ("*": fill not checked).
    void cells_data()
    {
        QTest::addColumn<QString>("foaie");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kind"); // s: text, n: number
        QTest::addColumn<QString>("fill");
        // Sheet names and references go through fromUtf8 because names such as "Răspunsuri" hold
        // letters outside ASCII. A fill of "*" skips the check, whereas "" demands a cell without
        // fill.
        auto row = [](const char *name, const char *foaie, const char *ref, const QString &value, const char *kind,
                      const char *fill = "*") {
            QTest::newRow(name) << QString::fromUtf8(foaie) << QString::fromUtf8(ref) << value
                                << QString::fromUtf8(kind) << QString::fromUtf8(fill);
        };
        const char *R = "Răspunsuri";
        row("R title", R, "B1", u"Satisfacție IX"_qs, "s");
        row("R chapter", R, "B3", u"Funcții"_qs, "s");
        row("R made at", R, "B4", u"04.03.2025 09:07"_qs, "s");
        row("R header trimmed", R, "E6", u"Cât de mult ți-a plăcut lecția?"_qs, "s", "#E0F2F1");
        row("R header 81 cut", R, "F6", enunt81().left(77) + u"..."_qs, "s");
        row("R header 80 whole", R, "H6", enunt80(), "s");
        row("R number", R, "A7", u"1"_qs, "n");
        row("R status sent", R, "D7", u"Trimisă"_qs, "s");
        // Work 101 answers question 1 twice, with option 14 and then 15; this sheet shows the
        // later one. Statistici counts both, so the two sheets differ here by design of the
        // expected values.
        row("R last answer wins", R, "E7", u"Foarte mult (5)"_qs, "s", "#A5D6A7");
        // The label shows the score rounded with halves going up, 4.5 to 5 and 2.5 to 3. The
        // number in brackets is not limited to the scale, so 0.4 shows as 0 in F11.
        row("R half rounds up", R, "F7", u"Da (5)"_qs, "s", "#A5D6A7");
        // The text stands here with its outer spaces, and in G8 even a blank answer is kept.
        // Comentarii trims the same answer and leaves the blank one out.
        row("R free text as sent", R, "G7", u"  Mai multe exemple  "_qs, "s", "");
        row("R no answer", R, "H7", u"—"_qs, "s");
        row("R class as sent", R, "C8", u" IX A"_qs, "s");
        // Option 16 has "n/a" as its score: the answer still shows its label, but without brackets
        // or fill, and it adds nothing to the means or to N.
        row("R score not a number", R, "E8", u"Nu știu"_qs, "s", "");
        row("R 2.5", R, "F8", u"Poate (3)"_qs, "s", "#FFF9C4");
        row("R blank text kept", R, "G8", u"   "_qs, "s");
        row("R no work", R, "E9", u"—"_qs, "s");
        row("R no work text", R, "G9", u"—"_qs, "s");
        row("R missing name", R, "B10", u"—"_qs, "s");
        row("R missing class", R, "C10", u"—"_qs, "s");
        row("R missing status", R, "D10", u"Neparticipat"_qs, "s");
        row("R unknown status", R, "D11", u"expirata"_qs, "s");
        row("R 0.4", R, "F11", u"Nu (0)"_qs, "s", "#FFCDD2");
        row("R later text", R, "G11", u"Mai puține teme"_qs, "s");
        // Option id 0 means no option was chosen, so the cell falls back to the answer's text. The
        // 7 is therefore a text cell and not a number.
        row("R no option", R, "H11", u"7"_qs, "s");

        const char *S = "Statistici";
        row("S title", S, "A1", u"STATISTICI CHESTIONAR SATISFACȚIE"_qs, "s");
        row("S header", S, "J3", u"Foarte mult"_qs, "s", "#E0F2F1");
        row("S full statement", S, "B4", u"  Cât de mult ți-a plăcut lecția?  "_qs, "s");
        row("S radio", S, "C4", u"Likert"_qs, "s");
        // Scores 4, 5, 1 and 7 give 17 / 4 = 4.25. Both answers of work 101 count, and so does
        // work 999, which has no student; the "n/a" answer does not, so N is 4.
        row("S mean of all works", S, "D4", u"4.25"_qs, "n", "#DCEDC8");
        row("S N both answers", S, "E4", u"4"_qs, "n");
        row("S deloc", S, "F4", u"1"_qs, "n");
        row("S putin", S, "G4", u"0"_qs, "n");
        row("S mult", S, "I4", u"1"_qs, "n");
        // For the counts a score is rounded and then held within 1 to 5, so 7 joins the 5 in
        // "Foarte mult". The same step puts 0.4, which rounds to 0, under "Deloc" in F5. The mean
        // uses the scores as they are.
        row("S 7 counts as 5", S, "J4", u"2"_qs, "n");
        row("S untyped is Likert", S, "C5", u"Likert"_qs, "s");
        // 4.5 + 2.5 + 0.4 = 7.4, and 7.4 / 3 is 2.47 to two decimals. That lies just under 2.5,
        // hence the second band's colour.
        row("S untyped mean", S, "D5", u"2.47"_qs, "n", "#FFE0B2");
        row("S 0.4 counts as 1", S, "F5", u"1"_qs, "n");
        row("S 2.5 counts as 3", S, "H5", u"1"_qs, "n");
        row("S 4.5 counts as 5", S, "J5", u"1"_qs, "n");
        row("S text type", S, "C6", u"text"_qs, "s");
        row("S text mean", S, "D6", u"—"_qs, "s");
        row("S text N", S, "E6", u"0"_qs, "n");
        row("S text counts", S, "F6", u"—"_qs, "s");
        row("S other type as sent", S, "C7", u"numeric"_qs, "s");

        const char *D = "Dashboard";
        row("D title", D, "A1", u"CENTRALIZATOR CHESTIONAR DE SATISFACȚIE"_qs, "s");
        row("D subtitle", D, "A2", u"Satisfacție IX"_qs, "s");
        row("D kpi", D, "A4", u"KPI-URI PRINCIPALE"_qs, "s");
        row("D global label", D, "A6", u"SCOR GLOBAL SATISFACȚIE"_qs, "s", "#FFF9C4");
        // The scale 1 to 5 is stretched to 0 to 100 %. The seven scored answers sum to 17 + 7.4 =
        // 24.4, so the mean is 3.486 and (3.486 - 1) / 4 gives 62.1 %. Averaging the two question
        // means instead would give 3.36, so this case also pins that answers weigh equally.
        row("D global", D, "A7", u"62.1%"_qs, "s", "#FFF9C4");
        row("D mean", D, "C7", u"3.49 / 5"_qs, "s", "#FFF9C4");
        // One "trimisa" among five entries in "elevi" is 20 %. The student without a work and the
        // empty entry both count in the total.
        row("D participation", D, "A11", u"20%"_qs, "s", "#FFCDD2");
        row("D sent", D, "C11", u"1 / 5"_qs, "s", "#E1F5FE");
        row("D likert counts untyped", D, "A15", u"2"_qs, "s", "#E0F2F1");
        row("D text questions", D, "C15", u"1"_qs, "s", "#F3E5F5");
        row("D text answers", D, "A19", u"4"_qs, "s", "#F3E5F5");
        row("D classes as sent", D, "C19", u"3"_qs, "s", "#FFF3E0");
        row("D legend", D, "A22", u"LEGENDĂ LIKERT (scală 1-5)"_qs, "s");
        row("D legend 1", D, "A23", u"1 — Deloc"_qs, "s", "#FFCDD2");
        row("D legend 3", D, "A25", u"3 — Neutru / Nu știu"_qs, "s", "#FFF9C4");
        row("D legend 5", D, "A27", u"5 — Foarte mult"_qs, "s", "#A5D6A7");
        row("D footer", D, "A29", u"Generat 04.03.2025 09:07 • VELATRO SOFTWARE"_qs, "s");

        const char *P = "Per clasă";
        row("P title", P, "A1", u"STATISTICI PER CLASĂ"_qs, "s");
        row("P header q", P, "G3", u"Î2"_qs, "s", "#E0F2F1");
        // Classes are grouped after trimming, so "IX A" and " IX A" share one row with two
        // students, although Răspunsuri keeps the space.
        row("P trimmed class", P, "A4", u"IX A"_qs, "s");
        row("P students", P, "B4", u"2"_qs, "n");
        row("P sent", P, "C4", u"1"_qs, "n");
        row("P rate", P, "D4", u"50"_qs, "n");
        // Here the last answer per work and question counts: 5 and 4.5 from work 101 and 2.5 from
        // work 102 give 12 / 3 = 4. Counting the replaced 4 as well would give 16 / 4, also 4, so
        // F4 with its 5 is what tells the two apart.
        row("P mean last answer", P, "E4", u"4"_qs, "n", "#DCEDC8");
        row("P q1", P, "F4", u"5"_qs, "n", "#A5D6A7");
        row("P q2", P, "G4", u"3.5"_qs, "n", "#DCEDC8");
        row("P second class", P, "A5", u"X B"_qs, "s");
        row("P no work counted", P, "B5", u"2"_qs, "n");
        // Work 103 scores 1 and 0.4, and (1 + 0.4) / 2 = 0.7. The score 7 of work 999 has no
        // student and so reaches no class.
        row("P low mean", P, "E5", u"0.7"_qs, "n", "#FFCDD2");
        row("P no class last", P, "A6", u"—"_qs, "s");
        // A class without scores keeps a numeric 0 as its mean but gets no fill, so it does not
        // look like a very poor result. Its question columns show a dash instead.
        row("P no score", P, "E6", u"0"_qs, "n", "");
        row("P no score q", P, "F6", u"—"_qs, "s", "");
        row("P legend", P, "A8", u"Legendă întrebări Likert:"_qs, "s");
        row("P legend q1", P, "A9", u"Î1"_qs, "s");
        row("P legend q2 full", P, "B10", enunt81(), "s");

        const char *C = "Comentarii";
        row("C title", C, "A1", u"COMENTARII — răspunsuri text liber"_qs, "s");
        row("C block", C, "A3", u"Ce ai schimba?"_qs, "s", "#E0F2F1");
        row("C header", C, "D4", u"Răspuns"_qs, "s", "#F5F5F5");
        row("C first", C, "A5", u"1"_qs, "n");
        row("C trimmed", C, "D5", u"Mai multe exemple"_qs, "s");
        // Work 103 sent "Nimic" and then this text; the later one replaces it, as in Răspunsuri.
        // The blank answer of work 102 takes no number, so this is comment 2.
        row("C second is later answer", C, "D6", u"Mai puține teme"_qs, "s");
        row("C second number", C, "A6", u"2"_qs, "n");
        row("C student", C, "B6", u"Vasile Maria"_qs, "s");
    }
    void cells()
    {
        QFETCH(QString, foaie);
        QFETCH(QString, ref);
        QFETCH(QString, value);
        QFETCH(QString, kind);
        QFETCH(QString, fill);
        // Static, so the workbook is written and parsed once and shared by the table's rows; the
        // slot itself runs again for each of them.
        static const Carte c = scrie(fixture());
        const Cell *cell = c.cell(foaie, ref);
        QVERIFY2(cell, qPrintable(ref));
        // Numbers and text are told apart by the stored cell type. Without the kind check, a
        // number written as text would show the same characters and pass.
        const bool number = cell->type == CellType::Integer || cell->type == CellType::Real;
        QCOMPARE(number ? valueText(cell) : cell->text(), value);
        QCOMPARE(number ? u"n"_qs : u"s"_qs, kind);
        if (fill != u"*")
            QCOMPARE(c.fill(foaie, ref), fill);
    }

    // The classes by year of study: "V B" before "IX A", "—" (no class) last.
    void classesByYear()
    {
        json::object d = fixture();
        // A reference is needed here: the edits must land in d itself, since d is what gets
        // written.
        json::array &elevi = d["elevi"].as_array();
        elevi[2].as_object()["clasa"] = "V B";
        elevi[4].as_object()["clasa"] = "V B";
        const Carte c = scrie(d);
        QCOMPARE(valueText(c.cell(u"Per clasă"_qs, u"A4"_qs)), u"V B"_qs);
        QCOMPARE(valueText(c.cell(u"Per clasă"_qs, u"A5"_qs)), u"IX A"_qs);
        QCOMPARE(valueText(c.cell(u"Per clasă"_qs, u"A6"_qs)), u"—"_qs);
    }

    // Rows that must stay empty: nothing past the last student, the comment
    // block ends after its two answers, no blank student comment.
    void extents()
    {
        const Carte c = scrie(fixture());
        // Header in row 6 plus five students, the empty entry included, ends in row 11. Statistici
        // likewise ends in row 7, with its header in row 3 and four questions below.
        QCOMPARE(c.lastRow(u"Răspunsuri"_qs), 11);
        QCOMPARE(c.lastRow(u"Statistici"_qs), 7);
        // Three class rows end in row 6; after a blank row come the legend title in row 8 and the
        // two Likert questions in rows 9 and 10.
        QCOMPARE(c.lastRow(u"Per clasă"_qs), 10);
        QCOMPARE(c.lastRow(u"Comentarii"_qs), 6);
        QCOMPARE(c.lastRow(u"Dashboard"_qs), 29);
        QVERIFY(!c.cell(u"Per clasă"_qs, u"H3"_qs)); // the numeric question has no column
    }

    void looks()
    {
        const Carte c = scrie(fixture());
        const CellFormat rh = c.format(u"Răspunsuri"_qs, u"A6"_qs);
        QVERIFY(rh.bold && rh.wrap);
        QCOMPARE(rh.hAlign, u"center"_qs);
        QCOMPARE(rh.vAlign, u"center"_qs);
        // Bold marks the header row of this sheet and not the details above it.
        QVERIFY(!c.format(u"Răspunsuri"_qs, u"A1"_qs).bold);

        const CellFormat st = c.format(u"Statistici"_qs, u"A1"_qs);
        QVERIFY(st.bold);
        QCOMPARE(st.fontSize, 14.0);
        QVERIFY(c.format(u"Statistici"_qs, u"D4"_qs).bold);
        QVERIFY(!c.format(u"Statistici"_qs, u"E4"_qs).bold);

        const CellFormat dt = c.format(u"Dashboard"_qs, u"A1"_qs);
        QVERIFY(dt.bold);
        QCOMPARE(dt.fontSize, 18.0);
        QCOMPARE(dt.fontColor.name().toUpper(), u"#00695C"_qs);
        const CellFormat sub = c.format(u"Dashboard"_qs, u"A2"_qs);
        QVERIFY(sub.italic);
        QCOMPARE(sub.fontColor.name().toUpper(), u"#546E7A"_qs);
        const CellFormat label = c.format(u"Dashboard"_qs, u"C10"_qs);
        QVERIFY(label.bold);
        QCOMPARE(label.fontSize, 9.0);
        const CellFormat value = c.format(u"Dashboard"_qs, u"C11"_qs);
        QCOMPARE(value.fontSize, 18.0);
        QCOMPARE(value.fontColor.name().toUpper(), u"#263238"_qs);
        QCOMPARE(value.hAlign, u"center"_qs);
        const CellFormat foot = c.format(u"Dashboard"_qs, u"A29"_qs);
        QVERIFY(foot.italic);
        QCOMPARE(foot.fontSize, 9.0);
        QCOMPARE(foot.fontColor.name().toUpper(), u"#90A4AE"_qs);

        QVERIFY(c.format(u"Per clasă"_qs, u"E4"_qs).bold);
        QVERIFY(!c.format(u"Per clasă"_qs, u"F4"_qs).bold);
        QCOMPARE(c.format(u"Per clasă"_qs, u"A8"_qs).fontColor.name().toUpper(), u"#00796B"_qs);

        const CellFormat block = c.format(u"Comentarii"_qs, u"A3"_qs);
        QVERIFY(block.bold);
        QCOMPARE(block.fontSize, 12.0);
        QCOMPARE(c.format(u"Comentarii"_qs, u"A4"_qs).fontSize, 10.0);
        QVERIFY(c.format(u"Comentarii"_qs, u"D5"_qs).wrap);
    }

    void mergesAndWidths()
    {
        const Carte c = scrie(fixture());
        auto sheet = [&](const QString &name) {
            auto s = c.reader->openSheet(c.reader->indexOf(name));
            Row r;
            // The rows are read to the end before the sheet is used, since the worksheet XML keeps
            // its merged ranges after the cell data.
            while (s->readRow(r)) {}
            return s;
        };
        auto d = sheet(u"Dashboard"_qs);
        QList<CellRange> merges = d->mergedRanges();
        // Merges are compared as a set, so both lists are sorted by their top left cell. Merged
        // ranges cannot overlap, which makes that key unique.
        std::sort(merges.begin(), merges.end(), [](const CellRange &a, const CellRange &b) {
            return std::pair(a.firstRow, a.firstCol) < std::pair(b.firstRow, b.firstCol);
        });
        // Ranges are zero-based and read first row, first column, last row, last column: {0, 0, 0,
        // 3} is A1:D1.
        QList<CellRange> expected = {{0, 0, 0, 3}, {1, 0, 1, 3}};
        // Each of the four rows of key figures holds two cards, A:B and C:D, with the label in one
        // row and its value in the next. Row 5 here is sheet row 6, so the first values stand in
        // A7 and C7.
        for (int r : {5, 9, 13, 17})
            expected << CellRange{r, 0, r, 1} << CellRange{r, 2, r, 3} << CellRange{r + 1, 0, r + 1, 1}
                     << CellRange{r + 1, 2, r + 1, 3};
        for (int r = 22; r <= 26; ++r)
            expected << CellRange{r, 0, r, 1};
        std::sort(expected.begin(), expected.end(), [](const CellRange &a, const CellRange &b) {
            return std::pair(a.firstRow, a.firstCol) < std::pair(b.firstRow, b.firstCol);
        });
        QCOMPARE(merges, expected);

        auto comentarii = sheet(u"Comentarii"_qs);
        QCOMPARE(comentarii->mergedRanges(), (QList<CellRange>{{2, 0, 2, 3}}));

        // Widths are stored with a little padding.
        const QList<QPair<QString, QList<double>>> widths = {
            {u"Dashboard"_qs, {24, 20, 24, 20}},
            {u"Răspunsuri"_qs, {6, 28, 10, 14, 20, 20, 20, 20}},
            {u"Statistici"_qs, {5, 40, 10, 12, 6, 11, 11, 11, 11, 11}},
            {u"Per clasă"_qs, {14, 10, 10, 10, 14, 8, 8}},
            {u"Comentarii"_qs, {5, 30, 14, 70}},
        };
        for (const auto &[name, w] : widths) {
            const QMap<int, double> got = sheet(name)->columnWidths();
            for (int col = 0; col < w.size(); ++col)
                QVERIFY2(got.value(col) >= w[col] && got.value(col) < w[col] + 1,
                         qPrintable(u"%1 %2: %3"_qs.arg(name).arg(col).arg(got.value(col))));
            // The column after the last listed one must have no width of its own. For Răspunsuri
            // and Per clasă this also fixes the number of question columns, four and two.
            QVERIFY2(!got.contains(int(w.size())), qPrintable(name));
        }
    }

    // No students, no text question, nothing answered.
    void emptyLaunch()
    {
        const Carte c = scrie(json::parse(R"({"intrebari": [{"id": 1, "enunt": "Î?", "tip_intrebare": "radio"}]})").as_object());
        QCOMPARE(c.lastRow(u"Răspunsuri"_qs), 6);
        QCOMPARE(valueText(c.cell(u"Răspunsuri"_qs, u"B1"_qs)), QString());
        // With no answers the mean is 0, and the formula (0 - 1) / 4 would show -25 %. The figure
        // must stay at 0.0 %, and the participation of 0 out of 0 must come out as 0 % as well.
        QCOMPARE(valueText(c.cell(u"Dashboard"_qs, u"A7"_qs)), u"0.0%"_qs);
        QCOMPARE(c.fill(u"Dashboard"_qs, u"A7"_qs), u"#FFCDD2"_qs);
        QCOMPARE(valueText(c.cell(u"Dashboard"_qs, u"C7"_qs)), u"0.00 / 5"_qs);
        QCOMPARE(valueText(c.cell(u"Dashboard"_qs, u"A11"_qs)), u"0%"_qs);
        QCOMPARE(c.fill(u"Dashboard"_qs, u"A11"_qs), u"#FFCDD2"_qs);
        QCOMPARE(valueText(c.cell(u"Dashboard"_qs, u"C11"_qs)), u"0 / 0"_qs);
        QCOMPARE(valueText(c.cell(u"Statistici"_qs, u"D4"_qs)), u"0"_qs);
        // The same empty mean is left without colour in Statistici, while the dashboard card keeps
        // the lowest band's red.
        QCOMPARE(c.fill(u"Statistici"_qs, u"D4"_qs), QString());
        QCOMPARE(valueText(c.cell(u"Statistici"_qs, u"J4"_qs)), u"0"_qs);
        // With no class rows the legend moves up to row 5, followed by its one question in row 6.
        QCOMPARE(c.lastRow(u"Per clasă"_qs), 6);
        QCOMPARE(valueText(c.cell(u"Per clasă"_qs, u"A5"_qs)), u"Legendă întrebări Likert:"_qs);
        QCOMPARE(c.lastRow(u"Comentarii"_qs), 3);
        QCOMPARE(valueText(c.cell(u"Comentarii"_qs, u"A3"_qs)), u"Nu există întrebări de tip text în acest chestionar."_qs);
        auto s = c.reader->openSheet(c.reader->indexOf(u"Comentarii"_qs));
        // With no text question, the sheet holds a notice and no answer table, so no column widths
        // are set.
        QVERIFY(s->columnWidths().isEmpty());
    }

    // Ties in the key figures round up, as the figures are read.
    void dashboardRounding()
    {
        // Scores 1, 1, 1, 2 (mean 1.25, global 6.25 %) and 1 of 8 students sent (12.5 %).
        json::object d = json::parse(R"({
          "intrebari": [{"id": 1, "tip_intrebare": "radio"}, {"id": 2, "tip_intrebare": "text"}],
          "optiuni": [{"id": 1, "punctaj_satisfactie": 1}, {"id": 2, "punctaj_satisfactie": 2}],
          "elevi": [{"lucrare_id": 1, "status": "trimisa"}, {}, {}, {}, {}, {}, {}, {}],
          "raspunsuri": [{"lucrare_id": 1, "intrebare_id": 1, "optiune_id": 1},
                         {"lucrare_id": 2, "intrebare_id": 1, "optiune_id": 1},
                         {"lucrare_id": 3, "intrebare_id": 1, "optiune_id": 1},
                         {"lucrare_id": 4, "intrebare_id": 1, "optiune_id": 2}]})")
                             .as_object();
        const Carte c = scrie(d);
        // (1.25 - 1) / 4 is exactly 6.25 %, and 12.5 % is exact in binary too. Formatting that
        // sends ties to the even digit would print 6.2 and 12, so these cases fail if the explicit
        // rounding is dropped. Works 2 to 4 have no student but still count in the mean.
        QCOMPARE(valueText(c.cell(u"Dashboard"_qs, u"A7"_qs)), u"6.3%"_qs);
        QCOMPARE(valueText(c.cell(u"Dashboard"_qs, u"C7"_qs)), u"1.25 / 5"_qs);
        QCOMPARE(valueText(c.cell(u"Dashboard"_qs, u"A11"_qs)), u"13%"_qs);
        QCOMPARE(c.fill(u"Dashboard"_qs, u"A7"_qs), u"#FFCDD2"_qs);
        // A text question that nobody answered.
        QCOMPARE(valueText(c.cell(u"Comentarii"_qs, u"A5"_qs)), u"—"_qs);
        QCOMPARE(valueText(c.cell(u"Comentarii"_qs, u"B5"_qs)), u"Niciun răspuns primit"_qs);
        QVERIFY(c.format(u"Comentarii"_qs, u"B5"_qs).italic);
        QCOMPARE(c.lastRow(u"Comentarii"_qs), 5);
        // Participation bands: 40 % and 70 % at their edges.
        for (const auto &[sent, fill] :
             {std::pair(3, "#FFCDD2"), std::pair(4, "#FFF9C4"), std::pair(6, "#FFF9C4"), std::pair(7, "#DCEDC8")}) {
            json::array elevi;
            for (int i = 0; i < 10; ++i)
                elevi.push_back(json::object{{"status", i < sent ? "trimisa" : "noua"}});
            // Just the "elevi" key is given, so this also covers launch data without questions,
            // options or answers.
            const Carte p = scrie(json::object{{"elevi", elevi}});
            // 3 of 10 is red, 4 and 6 of 10 are yellow and 7 of 10 is green: both edges belong to
            // the higher band.
            QCOMPARE(p.fill(u"Dashboard"_qs, u"A11"_qs), QString::fromLatin1(fill));
        }
    }

    void fileUnderRapoarte()
    {
        // genereaza() takes no moment of its own, so the clock is frozen to make the stamp in the
        // file name predictable.
        Clock::setForTests({.now = kAcum});
        // The workbook quotes students: a folder left open to others is
        // closed, and a link planted under the name is replaced, not followed.
        const QString folder = QDir(StandardFolders::documents()).filePath(u"Rapoarte"_qs);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        // The run " / " in the base name becomes a single underscore, so the slash cannot open a
        // subfolder.
        const QString expected = folder + u"/satisfactie_Satisfacție_IX_a_20250304_090705.xlsx"_qs;
        const QString target = PrivateFileCheck::plantLink(expected);
        QVERIFY(!target.isEmpty());
        const QString path = SatisfactieExcelService::genereaza(fixture(), u"satisfactie_Satisfacție IX / a"_qs);
        QCOMPARE(path, expected);
        QCOMPARE(PrivateFileCheck::problem(path), QString());
        QVERIFY(PrivateFileCheck::untouched(target));
        // Removing the target must succeed, which also shows that writing the workbook did not
        // delete it.
        QVERIFY(QFile::remove(target));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(Reader(f.readAll()).sheetCount(), 5);
        // The same second again replaces the file.
        QCOMPARE(SatisfactieExcelService::genereaza(fixture(), u"satisfactie_Satisfacție IX / a"_qs), path);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // counted. The folder must hold no other files before this slot.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Letters with diacritics, digits and hyphens stay, while a run of other characters turns into
    // one underscore: "nr. 1" gives "nr_1" and "../x/y" gives "_x_y", with no path separator left.
    // An empty base still yields a name, made of the stamp alone.
    void fileNames_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "satisfactie_Clasa-9_A"
                               << "satisfactie_Clasa-9_A_20250304_090705.xlsx";
        QTest::newRow("runs become one") << "satisfactie_Școala  nr. 1"
                                         << "satisfactie_Școala_nr_1_20250304_090705.xlsx";
        QTest::newRow("path parts") << "../x/y"
                                    << "_x_y_20250304_090705.xlsx";
        QTest::newRow("empty") << ""
                               << "_20250304_090705.xlsx";
    }
    void fileNames()
    {
        QFETCH(QString, base);
        QFETCH(QString, name);
        QCOMPARE(SatisfactieExcelService::numeFisier(base, kAcum), name);
    }

    void failures()
    {
        // An element that is not a map.
        json::object bad = fixture();
        // A number stands where a student's map is expected. The caller must get the general
        // message as a runtime_error, whatever went wrong inside.
        bad["elevi"].as_array().push_back(json::value(3));
        try {
            SatisfactieExcelService::genereazaBytes(bad, kAcum);
            QFAIL("no failure");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), u"Eroare la generarea Excel"_qs);
        }
        // A Documents folder that is a file: the folder's own message.
        const QString docs = StandardFolders::documents();
        // Puts a plain file where the Documents folder should be, so Rapoarte cannot be created
        // beneath it. The parent is made first, because opening the file for writing does not
        // create folders.
        QDir(docs).removeRecursively();
        QDir().mkpath(QFileInfo(docs).path());
        QFile blocker(docs);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            SatisfactieExcelService::genereaza(fixture(), u"x"_qs);
            QFAIL("no failure");
        } catch (const std::runtime_error &e) {
            // The message has to name the folder, which the general one checked above does not, so
            // it must reach the caller unreplaced.
            QVERIFY2(QString::fromUtf8(e.what()).contains(u"Rapoarte"_qs), e.what());
        }
        // Frees the name again, so the Documents folder can be created anew.
        QFile::remove(docs);
    }
};

// Runs under QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSatisfactieExcel)
#include "test_satisfactie_excel.moc"
