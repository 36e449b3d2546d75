// The sheet's document rules without the layout: the combined I-VIII merge,
// the number and date forms, the table cell rule and the check of the yearly
// averages against the archive.
#include "core/net/api_errors.h"
#include "fm_brute_fixtures.h"
#include "fm_test_documents.h"
#include "modules/foi_matricole/foaie_matricola_pdf_service.h"
#include "test_env.h"

#include <QTest>

// Declares the enum to Qt's meta-type system for use as a test column. The macro belongs at global
// scope, outside the unnamed namespace and ahead of the data slots that use the type.
Q_DECLARE_METATYPE(NivelFM)

namespace {

using Svc = FoaieMatricolaPdfService;

// The text must be valid JSON with a map at the top, since the parse result is used without a
// check. Shapes that are meant to be wrong therefore sit one level down, inside that map.
json::object obj(const QByteArray &text) { return jr::parse(text)->as_object(); }

// "ordine|NAME|key=value;key=value" per subject row, in the document's order.
QStringList subjectLines(const DocumentComplet &d)
{
    QStringList out;
    for (const RandDisciplina &r : d.discipline) {
        QStringList vals;
        // Columns without a value are skipped, so a row's text lists just what was filled in. The
        // number of columns must be checked separately, as combinedReply does.
        for (const auto &[k, v] : r.medii) {
            if (v)
                vals << k + u'=' + *v;
        }
        // A missing order shows as -1. Name and values go into one arg call, which fills both
        // places at once, so a percent sign in a subject's name can't be taken for a placeholder.
        out << QStringLiteral("%1|%2|%3").arg(r.ordine.value_or(-1)).arg(r.disciplina.value_or(QString()), vals.join(u';'));
    }
    return out;
}

} // namespace

// The tests call static members of the service and build no service object, so the rules can be
// checked without producing a sheet.
class TestFmDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    // --- the combined I-VIII sheet ---

    void combinedReply()
    {
        const DocumentComplet d = Svc::_construiesteDocumentCombinat(FmFixtures::combinat());
        QCOMPARE(d.nivel, NivelFM::combinat);
        QCOMPARE(d.master.id, qint64(41));
        QCOMPARE(d.master.cnp, FmFixtures::kCnp);
        QStringList pag1;
        for (const RandPag1 &r : d.pag1)
            pag1 << QStringLiteral("%1 %2").arg(r.ordine.value_or(-1)).arg(r.anulScolar.value_or(QString()));
        // The primary and gimnaziu rows form one page with a single run of order numbers:
        // 2020-2021 goes on with 3 and doesn't start again at 1.
        QCOMPARE(pag1, (QStringList{"1 2015-2016", "2 2016-2017", "3 2020-2021", "4 2021-2022"}));
        QCOMPARE(d.pag1[0].matricol, std::optional<QString>(QStringLiteral("123 /vol. 2 /pag. 45")));
        // Two subjects may share an order, as MATEMATICĂ and ISTORIE do at 2, and both stay.
        // Values keep the form they came in, so "8,75" with a comma stands next to "9.25". 999 is
        // the order given to a subject without a number, which puts it last.
        QCOMPARE(subjectLines(d),
                 (QStringList{"1|LIMBA ȘI LITERATURA ROMÂNĂ|1_media=FB;4_media=B;5_media_numeric=9.50;8_media_numeric=9",
                              "2|MATEMATICĂ|1_media=B;2_media=FB;5_media_numeric=8,75;6_media_numeric=9.25",
                              "2|ISTORIE|6_media_numeric=8", "4|— OPȚIONAL|3_media=FB", "999|CONSILIERE|7_media_numeric=10"}));
        for (const RandDisciplina &r : d.discipline) {
            QCOMPARE(r.cnp, FmFixtures::kCnp);
            QCOMPARE(r.id, qint64(0));
            QVERIFY(!r.diferente);
            QCOMPARE(r.medii.size(), 8); // the CP column has no place here
        }
        // The reference averages are keyed by class-year. For VI an entry exists without an
        // average, and areMedia tells that apart from an average of 0.
        QCOMPARE(d.mediiRef.size(), size_t(2));
        QCOMPARE(d.mediiRef.at(5).media, 9.13);
        QVERIFY(d.mediiRef.at(5).areMedia);
        QVERIFY(!d.mediiRef.at(6).areMedia);
    }

    void merge_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows");
        // A name that begins with a long dash is a placeholder and is dropped when it has no
        // value. A value for CP is enough to keep it, although that column isn't shown, so order 2
        // appears with nothing after it. A plain hyphen is no placeholder, and " B " is trimmed.
        QTest::newRow("placeholders") << QByteArray(R"({"disc_prim":[
                {"disciplina":"— liber","ordine":1},
                {"disciplina":"— liber doar CP","ordine":2,"0_media":"FB"},
                {"disciplina":"— cu valoare","ordine":3,"2_media":" B "},
                {"disciplina":"-  cratimă","ordine":4}]})")
                                      << QStringList{"2|— LIBER DOAR CP|", "3|— CU VALOARE|2_media=B", "4|-  CRATIMĂ|"};
        // "Muzică" and "MUZICA" fold to the same subject. A later primary row replaces the order,
        // 5 by 3, but a gimnaziu row does not, so its 1 is ignored. FIZICĂ has no primary row and
        // keeps the 4 of its first gimnaziu row, not the later 2. The spelling with diacritics is
        // kept for both.
        QTest::newRow("primary order wins, later primary replaces")
            << QByteArray(R"({
                "disc_prim":[{"disciplina":"Muzică","ordine":5},{"disciplina":"MUZICA","ordine":3,"3_media":"FB"}],
                "disc_gim":[{"disciplina":"Muzica","ordine":1,"5_media_numeric":"10"},{"disciplina":"Fizică","ordine":4,"6_media_numeric":"7"},
                            {"disciplina":"Fizica","ordine":2,"7_media_numeric":"8"}]})")
            << QStringList{"3|MUZICĂ|3_media=FB;5_media_numeric=10", "4|FIZICĂ|6_media_numeric=7;7_media_numeric=8"};
        // For VII the 9 replaces the 6, while the blanks for VIII leave the 7 alone. The second
        // row has no order and doesn't erase the 1 either.
        QTest::newRow("later value replaces, blanks do not") << QByteArray(R"({"disc_gim":[
                {"disciplina":"Chimie","ordine":1,"7_media_numeric":"6","8_media_numeric":"7"},
                {"disciplina":"chimie","7_media_numeric":"9","8_media_numeric":"  "}]})")
                                                             << QStringList{"1|CHIMIE|7_media_numeric=9;8_media_numeric=7"};
        // A missing order and the unreadable "x" both count as 999, so C at 998 comes first. B
        // stays ahead of A because rows with equal order keep the sequence in which they were met.
        QTest::newRow("no numbers go last in the order met") << QByteArray(R"({
                "disc_prim":[{"disciplina":"B"},{"disciplina":"A","ordine":"x"}],
                "disc_gim":[{"disciplina":"C","ordine":998}]})")
                                                             << QStringList{"998|C|", "999|B|", "999|A|"};
        QTest::newRow("nothing") << QByteArray("{}") << QStringList{};
        // A null member is treated like a missing one and gives an empty document, whereas a
        // member of the wrong shape raises an error, see badShapes.
        QTest::newRow("nulls") << QByteArray(R"({"master":null,"pag1_prim":null,"disc_prim":null,"medii_ref":null})")
                               << QStringList{};
    }
    void merge()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        const DocumentComplet d = Svc::_construiesteDocumentCombinat(obj(reply));
        QCOMPARE(subjectLines(d), rows);
    }

    void missingMembers()
    {
        // A list under "medii_ref" is no error, unlike a list under "master": it simply gives no
        // reference averages.
        const DocumentComplet d = Svc::_construiesteDocumentCombinat(obj(R"({"medii_ref":[1,2]})"));
        QCOMPARE(d.master.cnp, qint64(0));
        // Missing master texts stay unset rather than becoming empty strings, while the CNP, which
        // is not optional, falls back to 0.
        QVERIFY(!d.master.numelePrenumele && !d.master.adeveMatrico);
        QVERIFY(d.pag1.isEmpty() && d.discipline.isEmpty() && d.mediiRef.empty());
    }

    void badShapes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("master list") << QByteArray(R"({"master":[]})");
        QTest::newRow("pag1 map") << QByteArray(R"({"pag1_gim":{}})");
        // A good first row doesn't help: one row that isn't a map makes the whole reply fail.
        QTest::newRow("subject not a map") << QByteArray(R"({"disc_prim":[{"disciplina":"A"},"B"]})");
        QTest::newRow("gim subjects text") << QByteArray(R"({"disc_gim":"x"})");
    }
    void badShapes()
    {
        QFETCH(QByteArray, reply);
        QVERIFY_THROWS_EXCEPTION(ReplyShapeError, Svc::_construiesteDocumentCombinat(obj(reply)));
    }

    // --- number and date forms ---

    void formatRO_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("text");
        // Rounding is half up, on the decimal value as written. A double can't hold 9.445 or 7.005
        // exactly, so rounding the raw binary value could go the wrong way. The correction must
        // stay tiny, though: 9.444999 is a millionth short of the half and still gives 9,44. 9.995
        // carries over into 10,00.
        const std::pair<double, const char *> cases[] = {{9.446, "9,45"},   {10, "10,00"},    {9.5, "9,50"},
                                                         {9.445, "9,45"},   {0, "0,00"},      {8.125, "8,13"},
                                                         {9.994, "9,99"},   {9.995, "10,00"}, {7.005, "7,01"},
                                                         {9.444999, "9,44"}};
        for (const auto &[x, t] : cases)
            QTest::newRow(t) << x << QString::fromUtf8(t);
    }
    void formatRO()
    {
        QFETCH(double, x);
        QFETCH(QString, text);
        QCOMPARE(Svc::_formatRO(x), text);
    }

    // The value is rounded to hundredths first and split afterwards. 6.999 becomes 7.00 and reads
    // "șapte" with no percent part, and 9.05 reads "5%" without a leading zero. Words exist for 0
    // to 10; above that the whole part is written in digits, as in "12 50%".
    void inLitere_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("words");
        const std::pair<double, const char *> cases[] = {{9.45, "nouă 45%"}, {9.05, "nouă 5%"}, {10, "zece"},
                                                         {8.5, "opt 50%"},   {0, "zero"},       {1, "unu"},
                                                         {2.1, "doi 10%"},   {3, "trei"},       {4.75, "patru 75%"},
                                                         {5, "cinci"},       {6.999, "șapte"},  {6.01, "șase 1%"},
                                                         {12.5, "12 50%"},   {11, "11"},        {9.445, "nouă 45%"}};
        for (const auto &[x, t] : cases)
            QTest::newRow(qPrintable(QString::number(x))) << x << QString::fromUtf8(t);
    }
    void inLitere()
    {
        QFETCH(double, x);
        QFETCH(QString, words);
        QCOMPARE(Svc::_inLitere(x), words);
    }

    // Every value ending in 5 thousandths rounds up in figures and in words alike.
    void figuresAndWordsAgree()
    {
        // The index is the whole part. "zece" is needed even though the loop stops at 9, because
        // 9.995 rounds up to 10.
        static const char *const words[] = {"zero", "unu",   "doi", "trei", "patru", "cinci",
                                            "șase", "șapte", "opt", "nouă", "zece"};
        for (int whole = 1; whole <= 9; ++whole) {
            // Steps through .005, .015 and so on up to .995, a hundred halves for each whole part
            // and 900 values in total.
            for (int t = 5; t < 1000; t += 10) {
                const double x = whole + t / 1000.0;
                // The expected result is worked out in whole hundredths, free of floating point.
                // For 1.005, t is 5 and n is 100 + 1 = 101, hence "1,01" and "unu 1%". For 1.995,
                // n is 100 + 100 = 200, hence "2,00" and "doi".
                const int n = whole * 100 + (t + 5) / 10;
                // The hundredths are padded to two digits in figures, so 1 shows as "01"; the
                // words below use the same number without padding.
                const QString figures = QStringLiteral("%1,%2").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0'));
                QString inWords = QString::fromUtf8(words[n / 100]);
                if (n % 100)
                    inWords += QStringLiteral(" %1%").arg(n % 100);
                QCOMPARE(Svc::_formatRO(x), figures);
                QCOMPARE(Svc::_inLitere(x), inWords);
            }
        }
    }

    void formatDate_data()
    {
        // The column holds an optional so that an absent date and an empty text can be told apart
        // on the way in, although both show as a dash.
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << std::optional<QString>() << QStringLiteral("-");
        // Input must start with year, month and day; a time after a blank or a "T" is cut off.
        // Zero dates, the word "NULL" and impossible dates such as month 13 show as a dash. So
        // does "20.06.2025", which means the function must not be applied to its own result.
        const std::pair<const char *, const char *> cases[] = {{"", "-"},
                                                               {"   ", "-"},
                                                               {"NULL", "-"},
                                                               {"0000-00-00", "-"},
                                                               {"0000-00-00 00:00:00", "-"},
                                                               {"2025-06-20", "20.06.2025"},
                                                               {" 2025-06-20 ", "20.06.2025"},
                                                               {"2025-06-20 10:11:12", "20.06.2025"},
                                                               {"2025-06-20T10:11:12.345Z", "20.06.2025"},
                                                               {"20.06.2025", "-"},
                                                               {"2025-13-40", "-"}};
        for (const auto &[t, s] : cases)
            QTest::newRow(t[0] ? t : "empty") << std::optional<QString>(QString::fromUtf8(t)) << QString::fromUtf8(s);
    }
    void formatDate()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QString, shown);
        QCOMPARE(Svc::_formatDate(text), shown);
    }

    // Centred text that isn't a number shrinks with its length: five to nine characters print at
    // 7.5 and ten or more at 6.5, with the side padding cut from 4 to 1 to gain width. Short
    // qualifiers, numbers and left-aligned text keep the given size and the full padding.
    void cellRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<qreal>("printed");
        QTest::addColumn<qreal>("hpad");
        QTest::newRow("qualifier") << "FB" << 8.0 << true << 8.0 << 4.0;
        // The length is taken without the outer blanks. Counted with them, the text would have six
        // characters and shrink to 7.5.
        QTest::newRow("blanks around a qualifier") << "  FB  " << 8.0 << true << 8.0 << 4.0;
        QTest::newRow("eight letters") << "Educativ" << 8.0 << true << 7.5 << 1.0;
        QTest::newRow("nine characters") << "2020-2021" << 9.0 << true << 7.5 << 1.0;
        QTest::newRow("ten characters") << "Tehnologii" << 8.0 << true << 6.5 << 1.0;
        QTest::newRow("eleven letters") << "Informatica" << 8.0 << true << 6.5 << 1.0;
        QTest::newRow("header") << "Nr. matricol" << 9.0 << true << 6.5 << 1.0;
        QTest::newRow("decimal comma") << "9,50" << 8.0 << true << 8.0 << 4.0;
        QTest::newRow("decimal point") << "12.5" << 8.0 << true << 8.0 << 4.0;
        QTest::newRow("dash") << "-" << 8.0 << true << 8.0 << 4.0;
        QTest::newRow("empty") << "" << 8.0 << true << 8.0 << 4.0;
        // Two commas don't make a number, so the text is treated as a word, and at five characters
        // it is already long enough to shrink.
        QTest::newRow("not a number") << "1,2,3" << 8.0 << true << 7.5 << 1.0;
        QTest::newRow("left-aligned keeps its size") << "Limba și literatura română" << 9.0 << false << 9.0 << 4.0;
    }
    void cellRule()
    {
        QFETCH(QString, text);
        QFETCH(qreal, size);
        QFETCH(bool, centred);
        QFETCH(qreal, printed);
        QFETCH(qreal, hpad);
        QCOMPARE(Svc::_marimeCelula(text, size, centred), printed);
        const pdf::TableCell c = Svc::_celula(text, size, false, centred, 0.5);
        // A cell is a box that carries the padding around a paragraph that carries the text. A
        // failed cast gives null, and QVERIFY then leaves the test before the pointer is used.
        auto *b = dynamic_cast<const pdf::Box *>(c.content.get());
        QVERIFY(b);
        // The margins are left, top, right and bottom: the rule changes the sides, while 1.5 above
        // and below stays fixed.
        QCOMPARE(b->style.padding, QMarginsF(hpad, 1.5, hpad, 1.5));
        auto *p = dynamic_cast<const pdf::Paragraph *>(b->child.get());
        QVERIFY(p);
        QCOMPARE(p->runs.front().text, text); // printed as given, not trimmed
        QCOMPARE(p->runs.front().style.size, printed);
        QCOMPARE(p->align, centred ? pdf::Align::Center : pdf::Align::Left);
    }

    // --- the check against the archive ---

    void averageCheck_data()
    {
        QTest::addColumn<NivelFM>("nivel");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QStringList>("reported");
        // The archive sends the average as text. The status is passed through to the report
        // unread, even though it repeats the number.
        const QByteArray r945 = R"({"media":"9.45","status":"PROMOVAT 9.45"})";
        QTest::newRow("9.446 rounds to 9.45") << NivelFM::gim << 7 << QStringList{"9.446"} << r945 << QStringList{};
        // The sheet's average is rounded before it is compared: 9.434 becomes 9.43, which is 0.02
        // from 9.45 and is reported.
        QTest::newRow("9.434 is two hundredths off")
            << NivelFM::gim << 7 << QStringList{"9.434"} << r945 << QStringList{"VII|9.43|9.45|PROMOVAT 9.45"};
        // A gap of exactly one hundredth is tolerated, here 9.44 against 9.45 and in the next case
        // 9.46. The comparison must not let binary noise in the difference push it over the limit.
        QTest::newRow("one hundredth under") << NivelFM::gim << 7 << QStringList{"9.44"} << r945 << QStringList{};
        QTest::newRow("one hundredth over") << NivelFM::gim << 7 << QStringList{"9.46"} << r945 << QStringList{};
        QTest::newRow("two hundredths over")
            << NivelFM::gim << 8 << QStringList{"9.47"} << r945 << QStringList{"VIII|9.47|9.45|PROMOVAT 9.45"};
        // The mean is (9 + 10 + 9.25) / 3 = 9.4167, reported as 9.42. The dash, the empty text and
        // the 0 don't count; with the 0 as a fourth value the mean would be 7.06. Decimal commas
        // are read on both sides.
        QTest::newRow("mean of the subjects") << NivelFM::gim << 5 << QStringList{"9", "10", "9,25", "-", "", "0"}
                                              << QByteArray(R"({"media":"9,45","status":""})") << QStringList{"V|9.42|9.45|"};
        // The comparison covers class-years 5 to 13. 4 and 14 fall just outside, and 13 is still
        // included.
        QTest::newRow("class-year 4 ignored") << NivelFM::combinat << 4 << QStringList{"5"} << r945 << QStringList{};
        QTest::newRow("class-year 14 ignored") << NivelFM::lic << 14 << QStringList{"5"} << r945 << QStringList{};
        QTest::newRow("XIII compared") << NivelFM::lic << 13 << QStringList{"8"} << r945 << QStringList{"XIII|8|9.45|PROMOVAT 9.45"};
        QTest::newRow("combinat VI") << NivelFM::combinat << 6 << QStringList{"7"} << r945 << QStringList{"VI|7|9.45|PROMOVAT 9.45"};
        QTest::newRow("primar never") << NivelFM::primar << 5 << QStringList{"5"} << r945 << QStringList{};
        // The year must also belong to the sheet's level: VIII is in the compared range but has no
        // place on a lic sheet.
        QTest::newRow("year of another level") << NivelFM::lic << 8 << QStringList{"5"} << r945 << QStringList{};
        QTest::newRow("archive without an average") << NivelFM::gim << 6 << QStringList{"8"}
                                                    << QByteArray(R"({"media":null,"status":"PROMOVAT"})") << QStringList{};
        QTest::newRow("archive average unreadable")
            << NivelFM::gim << 6 << QStringList{"8"} << QByteArray(R"({"media":"","status":""})") << QStringList{};
        // A 0 from the archive is a real average and is compared, unlike null or an empty text. A
        // 0 among the subjects, on the other hand, is skipped.
        QTest::newRow("archive average 0 is an average")
            << NivelFM::gim << 6 << QStringList{"8"} << QByteArray(R"({"media":0})") << QStringList{"VI|8|0|"};
        // Without a single number on the sheet there is no mean to compare, so nothing is
        // reported; the mean doesn't turn into 0.
        QTest::newRow("no numbers on the sheet") << NivelFM::gim << 6 << QStringList{"-", "FB", ""} << r945 << QStringList{};
    }
    void averageCheck()
    {
        QFETCH(NivelFM, nivel);
        QFETCH(int, year);
        QFETCH(QStringList, values);
        QFETCH(QByteArray, reference);
        QFETCH(QStringList, reported);
        // The column name follows the class-year: up to IV it ends in "_media", from V on in
        // "_media_numeric". A wrong key would leave the year without values, and the cases that
        // expect no report would then pass for the wrong reason.
        const QString key = QString::number(year) + (year <= 4 ? QStringLiteral("_media") : QStringLiteral("_media_numeric"));
        DocumentComplet d = documentWith(nivel, key, values);
        d.mediiRef[year] = MediaReferinta::fromJson(obj(reference));
        QStringList seen;
        // The numbers are printed with up to six significant digits, so a mean that had not been
        // rounded to hundredths would show as 9.41667 and fail the comparison.
        for (const DiferentaMedie &m : Svc::verificaDiferenteMedii(d))
            seen << QStringLiteral("%1|%2|%3|%4").arg(m.clasa).arg(m.calculat).arg(m.arhiva).arg(m.status);
        QCOMPARE(seen, reported);
    }

    void averageCheckInYearOrder()
    {
        DocumentComplet d = documentWith(NivelFM::gim, QStringLiteral("8_media_numeric"), {"7"});
        // The first column of a gim sheet is V, so the one subject now has averages for V and VIII
        // and none for VI.
        d.discipline[0].medii[0].second = QStringLiteral("6"); // V
        // The references go in as 8, 5, 6 while the report is expected as V, VIII, so the order
        // must come from the class-year. VI has a reference but no average on the sheet and is
        // left out.
        for (int y : {8, 5, 6})
            d.mediiRef[y] = MediaReferinta::fromJson(obj(R"({"media":"9"})"));
        QStringList seen;
        for (const DiferentaMedie &m : Svc::verificaDiferenteMedii(d))
            seen << m.clasa;
        QCOMPARE(seen, (QStringList{"V", "VIII"}));
        // The reverse case: the sheet has a 3 for V but no reference was entered, so there is
        // nothing to compare with.
        QVERIFY(Svc::verificaDiferenteMedii(documentWith(NivelFM::gim, QStringLiteral("5_media_numeric"), {"3"})).isEmpty());
    }
};

// As the test class lives in a .cpp file, its generated .moc has to be included below the class
// definition for the test program to link.
QTEST_MAIN(TestFmDocument)
#include "test_fm_document.moc"
