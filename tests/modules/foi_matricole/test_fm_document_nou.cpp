// The rules of a new sheet that need no window: class-year labels and the
// warnings a catalogue hit earns, the own-base page 1 (school years counted
// back on both sides of September) and masters, and the text of a failed save.
#include "core/net/api_errors.h"
#include "modules/foi_matricole/fm_document_nou.h"
#include "test_env.h"

#include <QTest>

namespace {

// Splices the argument in as the value of clase_per_nivel and closes the object itself, so the
// argument has to be one complete JSON value such as {"gim": [5, 6]}. The name and CNP are fixed
// because the rules under test depend on the class-years alone.
ElevSearchResult hit(const char *clasePerNivel)
{
    QByteArray text = QByteArray(R"({"cnp": "5090915040039", "nume": "Pop", "prenume1": "Ana", "clase_per_nivel": )")
                      + clasePerNivel + "}";
    return ElevSearchResult::fromJson(jr::parse(text)->as_object());
}

// Dereferences the parse result unchecked, so the text must be valid JSON with an object at its
// root.
BazaProprieElev elev(const char *json) { return BazaProprieElev::fromJson(jr::parse(QByteArray(json))->as_object()); }

// The student with full register data. The volume is padded with blanks, so an expected "412/3/27"
// shows trimming as well as the order of the parts.
const char *kIordache = R"({"id_baza": 1, "cnp": "5010203040053", "nume": "Iordache", "initiala_tatalui": "C",
    "prenume1": "Bogdan", "prenume2": "Ștefan", "data_nasterii": "2001-02-03", "localitate_nasterii": "Bacău",
    "nationalitate": "Română", "volumul": " 3 ", "numarul": "412", "pagina": "27", "filiera": "Teoretică",
    "profil": "Real", "specializare_calificare": "Matematică-Informatică"})";
// The sparse counterpart: no register, birth data, nationality or father's initial, and the CNP is
// a JSON number instead of a string. It drives the dashes and empty texts in the expectations.
const char *kMunteanu = R"({"id_baza": 2, "cnp": 6091111040066, "nume": "Munteanu", "prenume1": "Ioana"})";

// Keeps the iteration order of the object, so comparing the list checks the order of the fields
// along with their presence.
QStringList keys(const json::object &o)
{
    QStringList k;
    for (const auto &kv : o)
        k << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
    return k;
}

// Comparing whole serialized text tells null from "", a number from a quoted number, and one field
// order from another, which separate field checks could miss.
QString serialized(const json::value &v) { return QString::fromUtf8(jr::serialize(v)); }

} // namespace

// Qt Test pairs each X() slot with X_data(): the data slot fills a table and the test slot runs
// once per row, fetching columns by name. A column name must therefore match its QFETCH variable
// exactly.
class TestFmDocumentNou : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // Levels travel as int, a type QFETCH handles without registration, and are cast back in the
    // test. Class 0 stands for CP. A class outside the level's own range gives "?": gim covers 5
    // to 8, so both 3 and 9 fall out.
    void classYearLabels_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<int>("clasa");
        QTest::addColumn<QString>("label");
        QTest::newRow("primar CP") << int(NivelFM::primar) << 0 << "CP";
        QTest::newRow("primar IV") << int(NivelFM::primar) << 4 << "IV";
        QTest::newRow("gim V") << int(NivelFM::gim) << 5 << "V";
        QTest::newRow("gim VIII") << int(NivelFM::gim) << 8 << "VIII";
        QTest::newRow("gim has no III") << int(NivelFM::gim) << 3 << "?";
        QTest::newRow("gim has no IX") << int(NivelFM::gim) << 9 << "?";
        QTest::newRow("lic IX") << int(NivelFM::lic) << 9 << "IX";
        QTest::newRow("lic XIII") << int(NivelFM::lic) << 13 << "XIII";
        QTest::newRow("combinat CP") << int(NivelFM::combinat) << 0 << "CP";
        QTest::newRow("combinat I") << int(NivelFM::combinat) << 1 << "I";
        QTest::newRow("combinat VIII") << int(NivelFM::combinat) << 8 << "VIII";
        QTest::newRow("combinat has no IX") << int(NivelFM::combinat) << 9 << "?";
    }
    void classYearLabels()
    {
        QFETCH(int, nivel);
        QFETCH(int, clasa);
        QFETCH(QString, label);
        QCOMPARE(FmDocumentNou::etichetaClasa(NivelFM(nivel), clasa), label);
    }

    // The middle column holds just the varying part of the sentence. Its total is the number of
    // class-years in the level: 4 for gim and lic, 9 for combinat, where CP to VIII is 0 to 8.
    void partialHistoryMessage_data()
    {
        QTest::addColumn<QByteArray>("clase");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("middle");
        QTest::newRow("gim V VI") << QByteArray(R"({"gim": [5, 6]})") << int(NivelFM::gim) << "2 din 4 clase (V, VI)";
        QTest::newRow("combinat CP I II")
            << QByteArray(R"({"combinat": [0, 1, 2]})") << int(NivelFM::combinat) << "3 din 9 clase (CP, I, II)";
        // 12 is no class of gim, yet it is counted among the 3 and printed as "?". The 7 before
        // the 5 shows that the list is not sorted.
        QTest::newRow("in the search's order, unknown as ?")
            << QByteArray(R"({"gim": [7, 12, 5]})") << int(NivelFM::gim) << "3 din 4 clase (VII, ?, V)";
        QTest::newRow("lic") << QByteArray(R"({"lic": [9, 10, 11]})") << int(NivelFM::lic) << "3 din 4 clase (IX, X, XI)";
    }
    void partialHistoryMessage()
    {
        QFETCH(QByteArray, clase);
        QFETCH(int, nivel);
        QFETCH(QString, middle);
        QCOMPARE(FmDocumentNou::mesajIstoricPartial(hit(clase.constData()), NivelFM(nivel)),
                 QStringLiteral("Elev TRANSFERAT — are istoric în catalog doar pentru ") + middle
                     + QStringLiteral(". Restul claselor lipsă vor trebui completate MANUAL în editor după salvare."));
    }

    // Two separate reasons lead to a warning: the level has some but not all of its class-years,
    // or the level is gim and the hit has no primary years. A level with no class-years at all
    // earns none by itself.
    void warningRule_data()
    {
        QTest::addColumn<QByteArray>("clase");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("warn");
        QTest::newRow("complete gim with primary")
            << QByteArray(R"({"primar": [4], "gim": [5, 6, 7, 8]})") << int(NivelFM::gim) << false;
        QTest::newRow("partial gim") << QByteArray(R"({"primar": [4], "gim": [7, 8]})") << int(NivelFM::gim) << true;
        // All four gim years are present, so the warning comes from the missing primary years
        // alone.
        QTest::newRow("gim without primary") << QByteArray(R"({"gim": [5, 6, 7, 8]})") << int(NivelFM::gim) << true;
        QTest::newRow("no class-year of lic") << QByteArray(R"({"gim": [5, 6, 7, 8]})") << int(NivelFM::lic) << false;
        QTest::newRow("no class-year of primar") << QByteArray(R"({"lic": [9]})") << int(NivelFM::primar) << false;
        // Compare with the two rows above: zero years of the level is normally silent, but gim
        // still warns because primary is absent.
        QTest::newRow("nothing of gim, no primary: the note") << QByteArray(R"({"lic": [9]})") << int(NivelFM::gim) << true;
        QTest::newRow("complete primar") << QByteArray(R"({"primar": [0, 1, 2, 3, 4]})") << int(NivelFM::primar) << false;
        // Primary has five class-years, 0 to 4; here 4 is missing, so the history is partial.
        QTest::newRow("partial primar") << QByteArray(R"({"primar": [0, 1, 2, 3]})") << int(NivelFM::primar) << true;
    }
    void warningRule()
    {
        QFETCH(QByteArray, clase);
        QFETCH(int, nivel);
        QFETCH(bool, warn);
        QCOMPARE(FmDocumentNou::trebuieAvertizare(hit(clase.constData()), NivelFM(nivel)), warn);
    }

    // The last of the four rows belongs to the school year containing azi, and the earlier ones
    // count back from it. The year turns on 1 September: on 31 August 2025 class XII is still in
    // 2024-2025, one day later it is in 2025-2026.
    void licSchoolYearsAroundSeptember_data()
    {
        QTest::addColumn<QDate>("azi");
        QTest::addColumn<QStringList>("ani");
        const QStringList y2025{"2022-2023", "2023-2024", "2024-2025", "2025-2026"};
        QTest::newRow("October 2025") << QDate(2025, 10, 15) << y2025;
        QTest::newRow("March 2026") << QDate(2026, 3, 10) << y2025;
        QTest::newRow("1 September 2025") << QDate(2025, 9, 1) << y2025;
        QTest::newRow("31 August 2025") << QDate(2025, 8, 31) << QStringList{"2021-2022", "2022-2023", "2023-2024", "2024-2025"};
    }
    void licSchoolYearsAroundSeptember()
    {
        QFETCH(QDate, azi);
        QFETCH(QStringList, ani);
        // The unit name is padded on purpose; the rows must carry it trimmed. The date is passed
        // in, so the result does not hang on the day the test runs.
        const json::array rows = FmDocumentNou::pag1BazaProprie(elev(kIordache), NivelFM::lic, QStringLiteral(" Liceul X "), azi);
        // Comes before the loop because QCOMPARE leaves the test on failure, which keeps rows.at()
        // within range.
        QCOMPARE(rows.size(), size_t(4));
        const char *const clase[] = {"IX", "X", "XI", "XII"};
        for (int i = 0; i < 4; ++i) {
            const json::object &r = rows.at(size_t(i)).as_object();
            QCOMPARE(keys(r), (QStringList{"ordine", "unitatea", "matricol", "anul_forma", "anul_scolar", "observatii"}));
            QCOMPARE(r.at("ordine").as_int64(), i + 1);
            QCOMPARE(jr::text(r, "unitatea"), QStringLiteral("Liceul X"));
            // Number, volume, page: not the result row's volume-first order.
            QCOMPARE(jr::text(r, "matricol"), QStringLiteral("412/3/27"));
            QCOMPARE(jr::text(r, "anul_forma"), QStringLiteral("a %1-a - ZI").arg(QLatin1String(clase[i])));
            QCOMPARE(jr::text(r, "anul_scolar"), ani.at(i));
            QCOMPARE(jr::text(r, "observatii"), QStringLiteral("Teoretică/ Real/ Matematică-Informatică"));
        }
    }

    // Outside lic, page 1 gets a single row when a unit or a register entry exists, with "-" for
    // whichever is absent, and an empty array when both are missing. Lic builds its four class
    // rows regardless.
    void pag1OfOtherLevels_data()
    {
        QTest::addColumn<QByteArray>("student");
        QTest::addColumn<int>("nivel");
        QTest::addColumn<QString>("unitate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gim with register and unit")
            << QByteArray(kIordache) << int(NivelFM::gim) << "Școala 1"
            << R"([{"ordine":1,"unitatea":"Școala 1","matricol":"412/3/27","anul_forma":"-","anul_scolar":"-","observatii":""}])";
        QTest::newRow("unit only") << QByteArray(kMunteanu) << int(NivelFM::primar) << "Școala 1"
                                   << R"([{"ordine":1,"unitatea":"Școala 1","matricol":"-","anul_forma":"-","anul_scolar":"-","observatii":""}])";
        // A unit of blanks counts as no unit, hence the "-".
        QTest::newRow("register only") << QByteArray(kIordache) << int(NivelFM::combinat) << "  "
                                       << R"([{"ordine":1,"unitatea":"-","matricol":"412/3/27","anul_forma":"-","anul_scolar":"-","observatii":""}])";
        QTest::newRow("neither: no row") << QByteArray(kMunteanu) << int(NivelFM::gim) << ""
                                         << "[]";
        QTest::newRow("lic without either still has four rows")
            << QByteArray(kMunteanu) << int(NivelFM::lic) << ""
            << R"([{"ordine":1,"unitatea":"-","matricol":"-","anul_forma":"a IX-a - ZI","anul_scolar":"2022-2023","observatii":""},)"
               R"({"ordine":2,"unitatea":"-","matricol":"-","anul_forma":"a X-a - ZI","anul_scolar":"2023-2024","observatii":""},)"
               R"({"ordine":3,"unitatea":"-","matricol":"-","anul_forma":"a XI-a - ZI","anul_scolar":"2024-2025","observatii":""},)"
               R"({"ordine":4,"unitatea":"-","matricol":"-","anul_forma":"a XII-a - ZI","anul_scolar":"2025-2026","observatii":""}])";
    }
    void pag1OfOtherLevels()
    {
        QFETCH(QByteArray, student);
        QFETCH(int, nivel);
        QFETCH(QString, unitate);
        QFETCH(QString, expected);
        // 1 December 2025 lies in 2025-2026, which fixes the class XII year in the lic row of the
        // table.
        QCOMPARE(serialized(FmDocumentNou::pag1BazaProprie(elev(student.constData()), NivelFM(nivel), unitate, QDate(2025, 12, 1))),
                 expected);
    }

    // The registru column says whether register number, date and sheet type are filled in. Left
    // alone, the first two serialize as null and the type falls back to "FOAIE MATRICOLĂ". The
    // manual master holds just these common fields and the CNP; the other kinds append to them.
    void masters_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("registru");
        QTest::addColumn<QString>("expected");
        QTest::newRow("manual, empty register: nulls")
            << "manual" << false
            << R"({"cnp":6091111040066,"nr_registru":null,"data_registru":null,"adeve_matrico":"FOAIE MATRICOLĂ"})";
        QTest::newRow("manual with register")
            << "manual" << true
            << R"({"cnp":6091111040066,"nr_registru":2841,"data_registru":"2025-10-15","adeve_matrico":"ADEVERINȚĂ DE STUDII"})";
        // The name is joined as surname, initial with a dot, then both first names. The birth date
        // turns from 2001-02-03 into 03-02-2001 and is followed by the place. The father's field
        // stays empty although his initial is known.
        QTest::newRow("own base") << "baza" << true
                                  << R"({"cnp":5010203040053,"nr_registru":2841,"data_registru":"2025-10-15","adeve_matrico":"ADEVERINȚĂ DE STUDII",)"
                                     R"("numele_prenumele":"Iordache C. Bogdan Ștefan","tata":"","data_si_locul_nasterii":"03-02-2001, Bacău","nationalitatea":"Română"})";
        // Absent student data becomes "" here, unlike the register fields, which become null.
        // Without an initial there is no stray dot or double blank in the name.
        QTest::newRow("own base without nationality")
            << "bazaMunteanu" << false
            << R"({"cnp":6091111040066,"nr_registru":null,"data_registru":null,"adeve_matrico":"FOAIE MATRICOLĂ",)"
               R"("numele_prenumele":"Munteanu Ioana","tata":"","data_si_locul_nasterii":"","nationalitatea":""})";
        QTest::newRow("empty primary") << "primar" << false
                                       << R"({"cnp":6091111040066,"nr_registru":null,"data_registru":null,"adeve_matrico":"FOAIE MATRICOLĂ","numele_prenumele":"Pop Ana"})";
    }
    void masters()
    {
        QFETCH(QString, kind);
        QFETCH(bool, registru);
        QFETCH(QString, expected);
        FmDocumentNou::DateComune c;
        // Matches the CNP inside the student record used for the same kind, so the shared data and
        // the record agree.
        c.cnp = kind == QLatin1String("baza") ? 5010203040053 : 6091111040066;
        // Skipping this block leaves the defaults of DateComune in place, which is what the rows
        // with an empty register check.
        if (registru) {
            c.nrRegistru = 2841;
            c.dataRegistru = QStringLiteral("2025-10-15");
            c.tipDocument = QStringLiteral("ADEVERINȚĂ DE STUDII");
        }
        // Any kind not named in a branch ends up in masterPrimarGol, so a new kind in the table
        // needs its own branch here.
        json::object m;
        if (kind == QLatin1String("manual"))
            m = FmDocumentNou::masterManual(c);
        else if (kind == QLatin1String("baza"))
            m = FmDocumentNou::masterBazaProprie(elev(kIordache), c);
        else if (kind == QLatin1String("bazaMunteanu"))
            m = FmDocumentNou::masterBazaProprie(elev(kMunteanu), c);
        else
            m = FmDocumentNou::masterPrimarGol(c, QStringLiteral("Pop Ana"));
        QCOMPARE(serialized(m), expected);
    }

    // A message in the error body is shown after the status. An empty message falls back to a
    // general sentence that still names the status. A refusal has no status and gets the
    // "Exception: " prefix.
    void failureTexts_data()
    {
        QTest::addColumn<int>("kind"); // 0 HTTP error with a body, 1 body without a message, 2 refusal
        QTest::addColumn<QString>("text");
        QTest::newRow("status and message") << 0 << "HTTP 500: CNP blocat";
        QTest::newRow("body without message") << 1 << "Serverul a răspuns cu eroarea HTTP 502.";
        QTest::newRow("refusal") << 2 << "Exception: Nivel necunoscut.";
    }
    void failureTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The errors are wrapped directly with make_exception_ptr, so textEroare can be tested
        // without a server, a throw or a catch.
        std::exception_ptr e;
        if (kind == 0)
            e = std::make_exception_ptr(TransportError(TransportError::Kind::BadStatus, {}, 500,
                                                       R"({"success": false, "message": "CNP blocat"})"));
        else if (kind == 1)
            e = std::make_exception_ptr(TransportError(TransportError::Kind::BadStatus, {}, 502, R"({"message": ""})"));
        else
            e = std::make_exception_ptr(ApiException(QStringLiteral("Nivel necunoscut.")));
        QCOMPARE(FmDocumentNou::textEroare(e), text);
    }
};

// Starts a QCoreApplication without the GUI, enough for these static rules. The .moc include below
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFmDocumentNou)
#include "test_fm_document_nou.moc"
