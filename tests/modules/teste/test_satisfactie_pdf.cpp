// The satisfaction report, read back through Qt PDF: which sections appear
// for which data, the page numbering that counts the cover, the cover's
// rows and score, the bars' lengths on the rendered page, the quotes' kinds,
// the grouping of free answers, the failures of bad data and the written file
// (the user's alone, no link followed).
#include "core/clock.h"
#include "modules/teste/satisfactie_pdf_service.h"
#include "private_file_check.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Parses a JSON literal and falls back to an empty object when the text does not parse or is not
// an object. The empty default arguments of report() rely on this: an empty string yields no
// members, so nothing is overridden. A typo in an override has the same result, leaving the
// defaults in place.
json::object obj(const QString &text)
{
    const auto v = jr::parse(text.toUtf8());
    return v && v->is_object() ? v->as_object() : json::object{};
}

// A full analysis; `extra` members replace the defaults at the top level
// and `raportExtra` inside `raport`.
json::object report(const QString &raportExtra = {}, const QString &extra = {})
{
    json::object raport = obj(R"({
        "scor_global_procent": 78.4,
        "interpretare_scor": "Elevii apreciază lecțiile.",
        "puncte_tari": ["Explicații clare", "Exemple practice"],
        "puncte_slabe": ["Ritm prea alert"],
        "tendinte": [],
        "citate_elevi": [{"tip": "pozitiv", "text": "Îmi plac orele"}, {"tip": "constructiv", "text": "Mai rar"}],
        "recomandari_imediate": ["Pauze scurte"],
        "recomandari_termen_mediu": [],
        "recomandari_strategic": ["Proiecte de grup"],
        "concluzie": "Direcția este bună."})");
    // The merge is shallow: a named member replaces the default whole, so {"citate_elevi": []}
    // removes both default quotes, while members not named keep their values.
    for (const auto &kv : obj(raportExtra))
        raport[kv.key()] = kv.value();
    json::object d = obj(R"({
        "statistici": [{"enunt": "Înțeleg explicațiile", "medie": 4.2, "n": 18,
                        "distributie": {"1": 0, "2": 2, "3": 4, "4": 8, "5": 4}}],
        "raspunsuri_text": [{"intrebare": "Ce ți-a plăcut?", "text": "Jocurile"}],
        "meta": {"chestionar_titlu": "Satisfacție lecții", "disciplina": "Matematică", "capitol": "Fracții",
                 "nr_lucrari": 18}})");
    // The analysis goes in before the top-level overrides are applied, so that a case can replace
    // it completely, as the failure rows do with {"raport": null}.
    d["raport"] = raport;
    // Also a shallow merge. Overriding meta with two members drops the default capitol and
    // nr_lucrari too, and the cover rows depend on that.
    for (const auto &kv : obj(extra))
        d[kv.key()] = kv.value();
    return d;
}

// The hour, minute and second are all single digits, so the expected texts "09:05" and "090507"
// also check the zero padding.
const QDateTime kCand(QDate(2026, 3, 14), QTime(9, 5, 7));

// Renders in memory with fixed version, classes, teacher and time, so a test varies just the data.
// When pagini is given, it receives the service's own page count, which the tests compare with
// what the reader finds.
QByteArray pdfOf(const json::object &d, int *pagini = nullptr)
{
    return SatisfactiePdfService::raportPdf(QStringLiteral("3.1.0 (42)"), QStringLiteral("9A, 9B"), d,
                                            QStringLiteral("Popescu Ana"), kCand, pagini);
}

// Turns an exception from the direct rendering into its message; an empty result means that the
// rendering succeeded. failures() then expects the file-writing call to report exactly the same
// text.
QString failure(const json::object &d)
{
    try {
        pdfOf(d);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named with the suffix _data fills the rows
// for the test of the same name. The first tests call the service's helpers directly; the later
// ones render a whole report and read it back, so a wrong band or grouping shows up in the small
// tests first.
class TestSatisfactiePdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Runs after a test function even when it failed. A failed QVERIFY or QCOMPARE returns at
    // once, so a reset at the end of writesTheFile() could be skipped and its pinned time would
    // leak into later tests.
    void cleanup() { Clock::setForTests({}); }

    // The rows sit on both sides of the limits 40, 60, 75 and 85, where the limit itself belongs
    // to the higher band. 59.99 must stay in the band below 60, so the score may not be rounded
    // before its band is chosen.
    void scoreBands_data()
    {
        QTest::addColumn<double>("scor");
        QTest::addColumn<QString>("culoare");
        QTest::addColumn<QString>("eticheta");
        const QString red = "#e57373", orange = "#ffb74d", yellow = "#ffd54f", lgreen = "#81c784", green = "#4caf50";
        QTest::newRow("39.9") << 39.9 << red << "Nivel scăzut — necesită intervenție";
        QTest::newRow("40") << 40.0 << orange << "Sub mediu — oportunități clare";
        QTest::newRow("59.99") << 59.99 << orange << "Sub mediu — oportunități clare";
        QTest::newRow("60") << 60.0 << yellow << "Satisfăcător — ajustări punctuale";
        QTest::newRow("74.5") << 74.5 << yellow << "Satisfăcător — ajustări punctuale";
        QTest::newRow("75") << 75.0 << lgreen << "Bun — menținerea direcției";
        QTest::newRow("84.9") << 84.9 << lgreen << "Bun — menținerea direcției";
        QTest::newRow("85") << 85.0 << green << "Excelent — de replicat";
    }
    void scoreBands()
    {
        QFETCH(double, scor);
        QFETCH(QString, culoare);
        QFETCH(QString, eticheta);
        const auto b = SatisfactiePdfService::bandaScor(scor);
        // QColor::name() gives lower-case "#rrggbb", so the expected colours have to be written in
        // lower case.
        QCOMPARE(b.culoare.name(), culoare);
        QCOMPARE(b.eticheta, eticheta);
    }

    // The limits are 1.5, 2.5, 3.5 and 4.5, again belonging to the higher band. 1.49 and 3.49 keep
    // the lower colour, which fails if the mean is first rounded to one decimal. A mean of 0 takes
    // the lowest colour.
    void meanBands_data()
    {
        QTest::addColumn<double>("medie");
        QTest::addColumn<QString>("culoare");
        QTest::newRow("0") << 0.0 << "#e57373";
        QTest::newRow("1.49") << 1.49 << "#e57373";
        QTest::newRow("1.5") << 1.5 << "#ffb74d";
        QTest::newRow("2.5") << 2.5 << "#ffd54f";
        QTest::newRow("3.49") << 3.49 << "#ffd54f";
        QTest::newRow("3.5") << 3.5 << "#81c784";
        QTest::newRow("4.5") << 4.5 << "#4caf50";
    }
    void meanBands()
    {
        QFETCH(double, medie);
        QFETCH(QString, culoare);
        QCOMPARE(SatisfactiePdfService::culoareMedie(medie).name(), culoare);
    }

    void barLengths()
    {
        // Lengths are relative to the largest count, not to the sum: with a maximum of 8, the
        // counts 2, 4 and 8 give 0.25, 0.5 and 1.
        QCOMPARE(SatisfactiePdfService::lungimiBare({0, 2, 4, 8, 4}), (QList<double>{0, 0.25, 0.5, 1, 0.5}));
        // With all counts zero the maximum is zero as well, so this case must give zeros and not
        // the result of a division by zero.
        QCOMPARE(SatisfactiePdfService::lungimiBare({0, 0, 0, 0, 0}), (QList<double>{0, 0, 0, 0, 0}));
        QCOMPARE(SatisfactiePdfService::lungimiBare({1, 0, 0, 0, 0}), (QList<double>{1, 0, 0, 0, 0}));
    }

    // Groups in the order of their first answer; answers without a
    // statement or a text are left out.
    void grouping()
    {
        QList<json::object> in;
        for (const char *t : {R"({"intrebare":"A","text":"a1"})", R"({"intrebare":"B","text":"b1"})",
                              R"({"intrebare":"","text":"fără întrebare"})", R"({"text":"lipsă"})", R"({"intrebare":"C","text":""})",
                              R"({"intrebare":"A","text":"a2"})", R"({"intrebare":"C","text":"c1"})"})
            in << obj(QString::fromUtf8(t));
        // Seven answers go in and four remain. "A" collects a1 and a2 although others stand
        // between them, and "C" first comes with an empty text, so its group holds just c1.
        const auto g = SatisfactiePdfService::grupeazaRaspunsuri(in);
        // A wrong size ends the test here, before the indexing below could reach past the end of
        // the list.
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[0].intrebare, QStringLiteral("A"));
        QCOMPARE(g[0].raspunsuri, (QStringList{"a1", "a2"}));
        QCOMPARE(g[1].raspunsuri, (QStringList{"b1"}));
        QCOMPARE(g[2].intrebare, QStringLiteral("C"));
        QCOMPARE(g[2].raspunsuri, (QStringList{"c1"}));
    }

    // Which sections appear, and the page numbers counting the cover.
    void sections_data()
    {
        QTest::addColumn<QString>("raportExtra");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Five pages: cover, analysis, chart, voices and recommendations. The other rows take
        // sections away from this set.
        QTest::newRow("full") << ""
                              << "" << 5
                              << QStringList{"Analiză detaliată",
                                             "Distribuție răspunsuri (Likert 1-5)",
                                             "Vocile elevilor",
                                             "Toate răspunsurile libere",
                                             "Recomandări psihopedagogice",
                                             "Concluzie",
                                             "Pagina 5/5"}
                              << QStringList{"Nu au fost extrase citate."};
        // Without statistics, quotes and answers the chart and voices pages disappear, leaving
        // three. The empty conclusion must remove its heading as well, while the analysis and
        // recommendations pages remain.
        QTest::newRow("nearly empty") << R"({"citate_elevi": [], "concluzie": ""})"
                                      << R"({"statistici": [], "raspunsuri_text": []})" << 3
                                      << QStringList{"Analiză detaliată", "Recomandări psihopedagogice", "Pagina 2/3", "Pagina 3/3"}
                                      << QStringList{"Distribuție", "Vocile elevilor", "Concluzie", "Pagina 4"};
        // Free answers alone keep the voices page, with a sentence in place of the quotes. The
        // expected string joins that sentence to the next heading, which proves that nothing is
        // printed between them. Only the chart is missing, hence four pages.
        QTest::newRow("answers without quotes")
            << R"({"citate_elevi": []})"
            << R"({"statistici": []})" << 4
            << QStringList{"Vocile elevilor", "Nu au fost extrase citate. Toate răspunsurile libere", "Pagina 4/4"}
            << QStringList{"Distribuție", "POZITIV"};
        // The one answer has no question, so grouping would leave it out, yet the heading for free
        // answers is still expected next to the quotes and the report keeps its five pages.
        QTest::newRow("quotes without answers") << ""
                                                << R"({"raspunsuri_text": [{"intrebare": "", "text": "x"}]})" << 5
                                                << QStringList{"Vocile elevilor", "POZITIV", "Toate răspunsurile libere"}
                                                << QStringList{"Nu au fost extrase citate."};
    }
    void sections()
    {
        QFETCH(QString, raportExtra);
        QFETCH(QString, extra);
        QFETCH(int, pages);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        int count = 0;
        PdfReader r(pdfOf(report(raportExtra, extra), &count));
        QVERIFY(r.ok());
        // The page total is checked twice, as read from the PDF and as reported by the service
        // through count, because the two could differ.
        QCOMPARE(r.pages(), pages);
        QCOMPARE(count, pages);
        const QString t = r.all();
        for (const QString &p : present)
            QVERIFY2(t.contains(p), qPrintable(p + QStringLiteral(" | ") + t));
        for (const QString &a : absent)
            QVERIFY2(!t.contains(a), qPrintable(a + QStringLiteral(" | ") + t));
        // The cover carries no page number but is counted: the page at index 1 must read "Pagina
        // 2/5" in a report of five.
        QVERIFY(!r.flat(0).contains(QStringLiteral("Pagina")));
        for (int i = 1; i < r.pages(); ++i) {
            const QString p = r.flat(i);
            // Checking the start and the end of the page's text, not just its presence, fixes the
            // header as the first thing read and the footer as the last.
            QVERIFY2(p.startsWith(QStringLiteral("Raport psihopedagogic Satisfacție lecții")), qPrintable(p));
            QVERIFY2(p.endsWith(QStringLiteral("VELATRO SOFTWARE • v3.1.0 (42) Pagina %1/%2").arg(i + 1).arg(pages)),
                     qPrintable(p));
        }
    }

    void cover_data()
    {
        QTest::addColumn<QString>("raportExtra");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("full") << ""
                              << ""
                              << QStringList{"CHESTIONAR Satisfacție lecții",
                                             "DISCIPLINA Matematică",
                                             "CAPITOL Fracții",
                                             "CLASĂ 9A, 9B",
                                             "PROFESOR Popescu Ana",
                                             "LUCRĂRI ANALIZATE 18",
                                             "GENERAT LA 14.03.2026 • 09:05",
                                             "78% satisfacție",
                                             "SCOR GLOBAL",
                                             "Bun — menținerea direcției",
                                             "Elevii apreciază lecțiile.",
                                             "VELATRO SOFTWARE",
                                             "v3.1.0 (42)",
                                             "Analiză chestionar de satisfacție"}
                              << QStringList{};
        // Replacing meta also drops the chapter and the count, so the cover shows 0 papers, and
        // the null title gives way to a default one. The title running straight into "CLASĂ"
        // proves that no empty rows remain. 84.6 is printed as 85% but keeps the label of the band
        // below 85, since the band comes from the unrounded score.
        QTest::newRow("no discipline, chapter, count or interpretation")
            << R"({"scor_global_procent": 84.6, "interpretare_scor": ""})"
            << R"({"meta": {"disciplina": "", "chestionar_titlu": null}})"
            << QStringList{"CHESTIONAR Chestionar satisfacție CLASĂ", "LUCRĂRI ANALIZATE 0", "85% satisfacție", "Bun — menținerea direcției"}
            << QStringList{"DISCIPLINA", "CAPITOL", "Elevii apreciază"};
        // 39.5 is printed as 40% and still belongs to the band below 40. A meta that is a string
        // counts as absent and does not fail the report, unlike a raport of the wrong type.
        QTest::newRow("no meta, half away from zero")
            << R"({"scor_global_procent": 39.5})"
            << R"({"meta": "x"})" << QStringList{"40% satisfacție", "Nivel scăzut — necesită intervenție", "LUCRĂRI ANALIZATE 0"}
            << QStringList{"DISCIPLINA"};
    }
    void cover()
    {
        QFETCH(QString, raportExtra);
        QFETCH(QString, extra);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        PdfReader r(pdfOf(report(raportExtra, extra)));
        QVERIFY(r.ok());
        const QString t = r.flat(0);
        for (const QString &p : present)
            QVERIFY2(t.contains(p), qPrintable(p + QStringLiteral(" | ") + t));
        for (const QString &a : absent)
            QVERIFY2(!t.contains(a), qPrintable(a + QStringLiteral(" | ") + t));
    }

    // The texts of the analysis, the chart and the recommendations, in order.
    void sectionTexts()
    {
        // Deliberately uneven data: an unknown and a missing quote kind, a statistic without mean
        // or count, numbers given as text, missing options, and answers to Q1 separated by one to
        // Q2.
        json::object d = report(R"({"citate_elevi": [{"tip": "negativ", "text": "Nu știu"}, {"text": "Fără tip"},
                                                      {"tip": "pozitiv", "text": "Bine"}]})",
                                R"({"statistici": [{"enunt": "Fără medie", "distributie": {"1": 0, "2": 0}},
                                                    {"enunt": "Medie 3.4", "medie": 3.4, "n": "7",
                                                     "distributie": {"1": 1.9, "3": 2, "5": "4"}}],
                                    "raspunsuri_text": [{"intrebare": "Q1", "text": "r1"}, {"intrebare": "Q2", "text": "r2"},
                                                        {"intrebare": "Q1", "text": "r3"}]})");
        PdfReader r(pdfOf(d));
        QCOMPARE(r.pages(), 5);
        const QString analiza = r.flat(1);
        // The default report has an empty list of trends, so its card must show a replacement
        // sentence instead of staying blank.
        for (const QString &p : {QStringLiteral("+ Puncte tari Explicații clare Exemple practice"),
                                 QStringLiteral("! Oportunități de îmbunătățire Ritm prea alert"),
                                 QStringLiteral("~ Tendințe observate Nu există tendințe semnificative de raportat.")})
            QVERIFY2(analiza.contains(p), qPrintable(p + QStringLiteral(" | ") + analiza));
        const QString grafic = r.flat(2);
        // A missing mean and count read as 0. In the second question the count "7" given as text
        // is accepted, 1.9 is cut to 1 and not rounded to 2, "4" becomes 4, and the options 2 and
        // 4, absent from the data, are listed with 0. The mean has two decimals, so 3.4 appears as
        // 3.40.
        for (const QString &p :
             {QStringLiteral("Fiecare bar reprezintă numărul de elevi care au ales o variantă; scorul mediu (albastru) este pe scală 1-5."),
              QStringLiteral("Fără medie 0.00/5 0 răspunsuri 1. Deloc 0 2. Puțin 0 3. Neutru 0 4. Mult 0 5. Fof. mult 0"),
              QStringLiteral("Medie 3.4 3.40/5 7 răspunsuri 1. Deloc 1 2. Puțin 0 3. Neutru 2 4. Mult 0 5. Fof. mult 4")})
            QVERIFY2(grafic.contains(p), qPrintable(p + QStringLiteral(" | ") + grafic));
        const QString voci = r.flat(3);
        // Both the unknown kind "negativ" and the missing one fall back to NEUTRU. Quotes keep
        // their input order, while r3 moves up beside r1 because answers are grouped by question.
        for (const QString &p : {QStringLiteral("NEUTRU \"Nu știu\" NEUTRU \"Fără tip\" POZITIV \"Bine\""),
                                 QStringLiteral("Toate răspunsurile libere Q1 \"r1\" \"r3\" Q2 \"r2\"")})
            QVERIFY2(voci.contains(p), qPrintable(p + QStringLiteral(" | ") + voci));
        const QString rec = r.flat(4);
        // The empty medium-term list is shown as a dash, so its card stays on the page between the
        // other two.
        for (const QString &p : {QStringLiteral("ACȚIUNI IMEDIATE În următoarele lecții • Pauze scurte"),
                                 QStringLiteral("PE TERMEN MEDIU În 2-4 săptămâni —"),
                                 QStringLiteral("STRATEGIC Pe termen lung • Proiecte de grup"),
                                 QStringLiteral("Concluzie Direcția este bună.")})
            QVERIFY2(rec.contains(p), qPrintable(p + QStringLiteral(" | ") + rec));
    }

    // Bad data fails with a Romanian reason before anything is written.
    void failures_data()
    {
        QTest::addColumn<QString>("raportExtra");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no raport") << ""
                                   << R"({"raport": null})"
                                   << "lipsește analiza";
        QTest::newRow("raport a list") << ""
                                       << R"({"raport": []})"
                                       << "lipsește analiza";
        // A number given as text is refused here and for the mean below, although sectionTexts()
        // shows it accepted for n and for the counts of a distribution.
        QTest::newRow("score as text") << R"({"scor_global_procent": "80"})"
                                       << ""
                                       << "scor_global_procent";
        // A mean of the wrong type fails, whereas a missing mean is allowed and printed as 0.00.
        QTest::newRow("mean as text") << ""
                                      << R"({"statistici": [{"medie": "4"}]})"
                                      << "medie";
        QTest::newRow("statistic not an object") << ""
                                                 << R"({"statistici": [3]})"
                                                 << "statistici";
        QTest::newRow("quote not an object") << R"({"citate_elevi": ["x"]})"
                                             << ""
                                             << "citate_elevi";
        QTest::newRow("answer not an object") << ""
                                              << R"({"raspunsuri_text": [null]})"
                                              << "raspunsuri_text";
    }
    void failures()
    {
        QFETCH(QString, raportExtra);
        QFETCH(QString, extra);
        QFETCH(QString, reason);
        const json::object d = report(raportExtra, extra);
        const QString f = failure(d);
        // The message must have the common beginning and also name the member at fault, so that a
        // row cannot pass on an error about some other member.
        QVERIFY2(f.startsWith(QStringLiteral("Datele raportului sunt invalide")) && f.contains(reason), qPrintable(f));
        const QString folder = QDir::homePath() + QStringLiteral("/Documents/Rapoarte");
        // Deletes the whole report folder under the home directory, so that a file left by
        // writesTheFile() or an earlier run is not mistaken for output of this call.
        QDir(folder).removeRecursively();
        QCOMPARE(failureOf(SatisfactiePdfService::genereaza(QStringLiteral("1"), QStringLiteral("—"), d, QStringLiteral("Profesor"))), f);
        // Either outcome proves that no report was written: the folder was not created, or it was
        // created and stayed empty.
        QVERIFY(!QFileInfo::exists(folder) || QDir(folder).isEmpty());
    }

    // The file lands under Documents/Rapoarte with the time in its name, the
    // user's alone in a folder closed to others (one left open is closed); a
    // link planted under the name (as an older report of the same second)
    // is replaced, never followed.
    void writesTheFile()
    {
        const QString folder = QDir::homePath() + QStringLiteral("/Documents/Rapoarte");
        QVERIFY(QDir().mkpath(folder));
        // Mode 0755 lets the group and others enter and list the folder. The folder exists before
        // the call, so the service has to tighten it and cannot rely on creating it with narrow
        // rights.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        QCOMPARE(SatisfactiePdfService::numeFisier(kCand), QStringLiteral("raport_psihopedagogic_20260314_090507.pdf"));
        const QString expected = folder + QStringLiteral("/raport_psihopedagogic_20260314_090507.pdf");
        // Clears a file or link left by an earlier run so that the link can be planted under this
        // name. The result is ignored because usually there is nothing to remove.
        QFile::remove(expected);
        const QString target = PrivateFileCheck::plantLink(expected);
        QVERIFY(!target.isEmpty());
        // genereaza() takes no time argument, so the clock is pinned to make the file name
        // predictable; it must then match the planted link exactly. cleanup() releases the clock.
        Clock::setForTests({.now = kCand});
        const QString path = await(SatisfactiePdfService::genereaza(QStringLiteral("3.1.0 (42)"), QStringLiteral("—"),
                                                                    report(), QStringLiteral("Profesor")));
        QCOMPARE(path, expected);
        // An empty string means that the check found nothing to object to; comparing the text
        // instead of a flag prints the reason when it fails.
        QCOMPARE(PrivateFileCheck::problem(path), QString());
        // The link's old target must be as it was, which shows that the report replaced the link
        // instead of being written through it.
        QVERIFY(PrivateFileCheck::untouched(target));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        PdfReader r(bytes);
        QCOMPARE(r.pages(), 5);
        QVERIFY(r.flat(0).contains(QStringLiteral("CLASĂ — PROFESOR Profesor")));
        // The document's title and author fields stay empty, although the teacher's name is
        // printed on the cover.
        QVERIFY(r.meta(QPdfDocument::MetaDataField::Title).isEmpty());
        QVERIFY(r.meta(QPdfDocument::MetaDataField::Author).isEmpty());
        // Roboto from the system's fonts is embedded.
        QVERIFY(QRegularExpression(QStringLiteral("/FontName\\s*/[A-Z]{6}\\+Roboto")).match(QString::fromLatin1(bytes)).hasMatch());
    }

    // Characters Roboto lacks come from a fallback font and still read back.
    void glyphsFromFallbacks()
    {
        // The default quotes and statistics are kept, so the voices page is at index 3, after the
        // cover, analysis and chart.
        const QByteArray bytes = pdfOf(report({}, R"({"raspunsuri_text": [{"intrebare": "Bifă", "text": "Corect ✓ ȘȚșț"}]})"));
        PdfReader r(bytes);
        QVERIFY2(r.flat(3).contains(QStringLiteral("\"Corect ✓ ȘȚșț\"")), qPrintable(r.flat(3)));
        QStringList fonts;
        // An embedded font subset is named with six capitals and a plus sign before the real name;
        // the capture keeps just the real name. Latin-1 maps each byte of the file to one
        // character, so the binary parts do not disturb the search.
        const QRegularExpression re(QStringLiteral("/FontName\\s*/[A-Z]{6}\\+([A-Za-z-]+)"));
        for (auto it = re.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
            fonts << it.next().captured(1);
        // A font name can occur more than once in the file. Without this step two entries of the
        // same font would satisfy the demand for two different names.
        fonts.removeDuplicates();
        QVERIFY2(fonts.size() >= 2 && fonts.filter(QStringLiteral("Roboto")).size() >= 1, qPrintable(fonts.join(u',')));
    }

    // A conclusion and an item longer than a page go on over the next pages.
    void longBlocksContinue()
    {
        QStringList words;
        // Numbered words make each position in the long text recognisable, so the checks below can
        // tell where it begins, breaks and ends.
        for (int i = 0; i < 2500; ++i)
            words << QStringLiteral("cuvânt%1").arg(i);
        const QString lung = words.join(u' ');
        json::object d = report();
        d["raport"].as_object()["concluzie"] = jr::toJson(lung);
        // The same text is used for the conclusion and for one strength, so a word that survives
        // in both places is found exactly twice.
        d["raport"].as_object()["puncte_tari"] = json::array{jr::toJson(lung)};
        int pages = 0;
        PdfReader r(pdfOf(d, &pages));
        QVERIFY(r.ok());
        QVERIFY2(pages >= 9, qPrintable(QString::number(pages)));
        const QString t = r.all();
        // Two copies of the last word show that neither block is cut off; two of a middle word
        // show that it was neither lost nor repeated where a block passes to the next page.
        QCOMPARE(occurrences(t, QStringLiteral("cuvânt2499")), 2);
        QCOMPARE(occurrences(t, QStringLiteral("cuvânt1250 ")), 2);
        // Nothing runs off a page or leaves a page empty: the long item
        // starts under its card's head on the analysis page and ends pages
        // later; the conclusion ends on the last page.
        auto pageOf = [&](const QString &w, int from) {
            // Returns the first page from `from` on that holds the word. Since both blocks contain
            // the same words, starting at itemEnd + 1 skips the item and finds the conclusion.
            for (int i = from; i < r.pages(); ++i)
                if (r.flat(i).contains(w))
                    return i;
            return -1;
        };
        const int itemStart = pageOf(QStringLiteral("cuvânt0 "), 0);
        QCOMPARE(itemStart, 1);
        const int itemEnd = pageOf(QStringLiteral("cuvânt2499"), 0);
        // The end must lie at least two pages after the start, so the item fills a page in between
        // and does not merely spill onto the next one.
        QVERIFY2(itemEnd >= itemStart + 2, qPrintable(QString::number(itemEnd)));
        QCOMPARE(pageOf(QStringLiteral("cuvânt2499"), itemEnd + 1), pages - 1);
        // The conclusion has to begin more than one page before the last, so it too spreads over
        // at least three pages.
        QVERIFY(pageOf(QStringLiteral("cuvânt0 "), itemEnd + 1) < pages - 2);
        // arg() replaces both places marked %1, so nine pages give "Pagina 9/9".
        QVERIFY(r.flat(pages - 1).endsWith(QStringLiteral("Pagina %1/%1").arg(pages)));
    }

    // The bars on the rendered page: the bar of 4 fills the track, those of
    // 3 and 5 half of it; a question without answers draws none.
    void barsOnThePage()
    {
        json::object d = report({}, R"({"statistici": [{"enunt": "S", "medie": 4.0, "n": 18,
                                          "distributie": {"1": 0, "2": 2, "3": 4, "4": 8, "5": 4}},
                                         {"enunt": "Fără", "medie": 1, "n": 0, "distributie": {}}]})");
        PdfReader r(pdfOf(d));
        // Three pixels per point; the run found in pixels is divided by the same factor, so the
        // limits below are in points.
        const qreal scale = 3;
        const QImage img = r.render(2, scale);
        // The longest run of a colour on any pixel row, in points.
        auto longest = [&](const QColor &c, int fromY, int toY) {
            int best = 0;
            for (int y = fromY; y < toY; ++y) {
                int run = 0;
                for (int x = 0; x < img.width(); ++x) {
                    // The run grows while neighbouring pixels match the colour within the
                    // tolerance and falls to 0 at the first one that does not, so small coloured
                    // spots cannot add up to a long bar.
                    run = near(QColor(img.pixel(x, y)), c, 6) ? run + 1 : 0;
                    best = std::max(best, run);
                }
            }
            return best / scale;
        };
        const int mid = img.height() / 2;
        // The first card lies in the upper half of the page at most.
        const qreal four = longest(QColor("#81C784"), 0, mid);
        const qreal three = longest(QColor("#FFD54F"), 0, mid);
        const qreal five = longest(QColor("#4CAF50"), 0, mid);
        const qreal two = longest(QColor("#FFB74D"), 0, mid);
        // The longest bar is the measure for the others, so it must first prove to be a real bar:
        // below 300 points the proportions would say little.
        QVERIFY2(four > 300, qPrintable(QString::number(four)));
        // The counts 4, 8 and 4 make the bars of 3 and 5 half as long as that of 4. If the full
        // bar measures 320 points, both must be within 3 points of 160.
        QVERIFY2(std::abs(three - four / 2) < 3 && std::abs(five - four / 2) < 3,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(four).arg(three).arg(five)));
        // A count of 2 out of the largest 8 gives a quarter, 80 points in the same example.
        QVERIFY2(std::abs(two - four / 4) < 3, qPrintable(QString::number(two)));
    }
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(TestSatisfactiePdf)
#include "test_satisfactie_pdf.moc"
