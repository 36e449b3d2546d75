// The student certificate and the school situation, read back through Qt
// PDF: the level table, the marks and absences texts, the underscores of
// blank values, the attendance sentence whose space stays, a missing CNP,
// the subjects flowing over pages with their header on each and the pages
// numbered, the title metadata, the file names and members of the wrong
// shape.
#include "core/net/api_errors.h"
#include "modules/secretariat/pdf_secretariat_adeverinta_service.h"
#include "modules/secretariat/pdf_secretariat_situatie_service.h"
#include "test_pdf_reader.h"

#include <QFile>
#include <QPdfSelection>
#include <QRegularExpression>

namespace {

// Expects valid JSON with an object at the top; the parse result is dereferenced unchecked. Each
// call parses anew, so a test may change its copy without touching the others.
json::object date(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// Several values come back changed in the documents. " Clasa a IX-a A " prints as "a IX-a A", the
// name in capitals, and of the two absences the one with motivat "1" is put in brackets and the
// one with 0 is not. cnp_formatat and cnp hold the same digits, so these tests do not tell which
// of them was printed.
const char *kDate = R"({
  "elev": {"nume_prenume": "Popescu Ana-Maria", "cnp_formatat": "6090512040021", "cnp": 6090512040021,
           "nume_clasa": " Clasa a IX-a A ", "unitate_pj": "Liceul Teoretic Bacău",
           "data_si_locul_nasterii": "12.05.2009, Bacău", "nationalitatea": "română",
           "tata": " Popescu Ion ", "mama": "Popescu Elena"},
  "unitate": {"minister": "MINISTERUL EDUCAȚIEI", "cif": "RO 4353250", "antet": "Str. Mare 1, Bacău",
              "director": "Georgescu Mihai", "secretar": "Popescu Maria"},
  "an_scolar_label": "2026-2027",
  "discipline": [{"disciplina": "Matematică", "note": [{"nota": 9, "data": "2026-10-05"}],
                  "absente": [{"data": "2026-10-06", "motivat": "1"}, {"data": "2026-10-07", "motivat": 0}]}]
})";

// How many runs of exactly n underscores the text holds.
int runs(const QString &text, int n)
{
    // The lookarounds refuse an underscore on either side. Without them a run of 16 would also
    // count as two runs of 8, and the blanks could not be told apart by their lengths.
    const QRegularExpression re(QStringLiteral("(?<!_)_{%1}(?!_)").arg(n));
    int c = 0;
    for (auto it = re.globalMatch(text); it.hasNext(); it.next())
        ++c;
    return c;
}

// The top of the first occurrence of `needle` on the page, in points.
qreal topOf(PdfReader &r, int page, const QString &needle)
{
    // The index has to count characters of the page's own text, as getSelectionAtIndex does, so
    // text() is searched and not flat().
    const int i = r.text(page).indexOf(needle);
    // A marker, not a position. Callers subtract the results from each other, so the needle has to
    // be on the page for the difference to mean anything.
    if (i < 0)
        return -1;
    // The vertical coordinate grows down the page, so a larger result means lower on the paper.
    return r.document().getSelectionAtIndex(page, i, int(needle.size())).boundingRectangle().top();
}

// Defaults give a complete certificate, and a test overrides just what it is about. The parameters
// stand in another order than in the service, which takes the date first, then the record.
// std::nullopt for the number or the date stands for a blank to fill in by hand.
QByteArray adeverinta(const json::object &d, bool include = true,
                      const QString &frecventa = QStringLiteral("fără întrerupere"), std::optional<qint64> nr = 42,
                      std::optional<QDate> data = QDate(2026, 10, 15), const QString &scop = QStringLiteral("la bibliotecă"))
{
    return PdfSecretariatAdeverintaService::_genereaza(data, d, include, frecventa, nr, scop);
}

// With VELATRO_SHOTS_DIR set, keeps the document there for looking at it.
void keep(const QString &name, const QByteArray &bytes)
{
    const QString dir = qEnvironmentVariable("VELATRO_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    // The folder has to exist already, since QFile creates the file but not its directory. A
    // failed open is passed over and leaves the test's result as it is.
    QFile f(dir + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

// The documents are generated in memory and their text is read back, so the expectations concern
// what a PDF reader extracts from the page. That includes the words and their order on it, which
// is why moving a block can break a test whose wording did not change.
class TestPdfSecretariat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The level comes from a Roman numeral or a preparatory word found in the class name. Where
    // nothing matches, the result is "zi", which is what the empty name gives too.
    void levels_data()
    {
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("nivel");
        QTest::newRow("IX") << "a IX-a A"
                            << "liceal";
        QTest::newRow("XIII first") << "XIII seral"
                                    << "liceal";
        QTest::newRow("V") << "a V-a B"
                           << "gimnazial";
        // Both numerals match here: IV alone would mean "primar" and V "gimnazial". The answer
        // shows that the order of the level table decides and not which numeral comes first in the
        // name.
        QTest::newRow("table order decides") << "IV-V"
                                             << "gimnazial";
        QTest::newRow("lower case upper-cased") << "clasa a xi-a"
                                                << "liceal";
        QTest::newRow("cp") << "cp"
                            << "primar";
        QTest::newRow("preparatory") << "Pregătitoare A"
                                     << "primar";
        QTest::newRow("preparatory without diacritic") << "PREGATITOARE B"
                                                       << "primar";
        // Ș does not count as part of the word, so XII stands free before it and matches. Compare
        // the next row, where the plain A after XII joins it and prevents the match.
        QTest::newRow("Romanian letter is a boundary") << "XIIȘTIINȚE"
                                                       << "liceal";
        QTest::newRow("no boundary") << "XIIA"
                                     << "zi";
        QTest::newRow("inside a word") << "VASILE"
                                       << "zi";
        QTest::newRow("II") << "a II-a"
                            << "primar";
        QTest::newRow("empty") << ""
                               << "zi";
    }
    void levels()
    {
        QFETCH(QString, clasa);
        QFETCH(QString, nivel);
        QCOMPARE(PdfSecretariatAdeverintaService::_detecteazaNivel(clasa), nivel);
    }

    void marksAndAbsences_data()
    {
        // The first two columns hold JSON text, parsed in the test itself, so a row can also pass
        // null in place of a list.
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<QByteArray>("absente");
        QTest::addColumn<QString>("noteText");
        QTest::addColumn<QString>("absenteText");
        // A mark is written as mark/day-month with the month in Roman numerals: 9 on 2025-03-05
        // becomes "9/05-III". An absence has the day and month alone.
        QTest::newRow("one of each") << QByteArray(R"([{"nota": 9, "data": "2025-03-05"}])")
                                     << QByteArray(R"([{"data": "2025-03-06"}])") << "9/05-III"
                                     << "06-III";
        QTest::newRow("two marks") << QByteArray(R"([{"nota": "9", "data": "2025-03-05"}, {"nota": 10, "data": "2025-11-12"}])")
                                   << QByteArray("[]") << "9/05-III, 10/12-XI"
                                   << "";
        // The two lists treat gaps differently. An entry without a mark is dropped, while a mark
        // without a date stays as "8/"; an absence without a date is dropped, having nothing else
        // to show. A time after the day is cut off whether a blank or a T separates it.
        QTest::newRow("time part, empty mark, empty date")
            << QByteArray(R"([{"nota": "", "data": "2025-03-05"}, {"nota": 8, "data": ""}, {"nota": 7, "data": "2025-03-05 08:00:00"}])")
            << QByteArray(R"([{"data": ""}, {"data": "2025-03-05T08:00:00"}])") << "8/, 7/05-III"
            << "05-III";
        // A date in another format is not lost: its text is printed unchanged, with no month
        // conversion.
        QTest::newRow("unreadable date as it is") << QByteArray(R"([{"nota": 6, "data": "05.03.2025"}])")
                                                  << QByteArray(R"([{"data": "ieri"}])") << "6/05.03.2025"
                                                  << "ieri";
        // Brackets mean excused. true, 1, "1" and "true" count as such; 0, false, "0" and a
        // missing motivat do not. The null list of marks gives an empty text and not an error.
        QTest::newRow("excused forms") << QByteArray("null") << QByteArray(R"([{"data": "2025-01-01", "motivat": true}, {"data": "2025-02-02", "motivat": 1},
                               {"data": "2025-03-03", "motivat": "1"}, {"data": "2025-04-04", "motivat": "true"},
                               {"data": "2025-05-05", "motivat": 0}, {"data": "2025-06-06", "motivat": false},
                               {"data": "2025-07-07", "motivat": "0"}, {"data": "2025-08-08"}])")
                                       << ""
                                       << "(01-I), (02-II), (03-III), (04-IV), 05-V, 06-VI, 07-VII, 08-VIII";
        // The twelfth month is the last one the conversion has to reach, so an index off by one
        // would show here.
        QTest::newRow("December") << QByteArray(R"([{"nota": 10, "data": "2025-12-31"}])") << QByteArray("null") << "10/31-XII"
                                  << "";
    }
    void marksAndAbsences()
    {
        QFETCH(QByteArray, note);
        QFETCH(QByteArray, absente);
        QFETCH(QString, noteText);
        QFETCH(QString, absenteText);
        const json::value n = *jr::parse(note);
        const json::value a = *jr::parse(absente);
        // The formatters take pointers, so the parsed values are kept in locals that live through
        // both calls.
        QCOMPARE(PdfSecretariatSituatieService::_formatNote(&n), noteText);
        QCOMPARE(PdfSecretariatSituatieService::_formatAbsente(&a), absenteText);
    }

    // The two documents read different parts of the same record. The situation reads the pupil,
    // the school and the subjects; the certificate does not look at the subjects, so an error
    // there must not stop it.
    void malformedMembers_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("certificate"); // the certificate reads it too
        QTest::newRow("elev a list") << QByteArray(R"({"elev": []})") << true;
        QTest::newRow("unitate a text") << QByteArray(R"({"unitate": "x"})") << true;
        QTest::newRow("discipline an object") << QByteArray(R"({"discipline": {}})") << false;
        QTest::newRow("note an object") << QByteArray(R"({"discipline": [{"note": {}}]})") << false;
        QTest::newRow("a mark not an object") << QByteArray(R"({"discipline": [{"note": [9]}]})") << false;
        QTest::newRow("absente a number") << QByteArray(R"({"discipline": [{"absente": 3}]})") << false;
        QTest::newRow("a subject not an object") << QByteArray(R"({"discipline": ["Matematică"]})") << false;
    }
    void malformedMembers()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, certificate);
        const json::object d = jr::parse(data)->as_object();
        // A member of the wrong type has to raise ReplyShapeError. A document with blanks would
        // hide the broken reply, since blanks are the normal result for missing members.
        QVERIFY_THROWS_EXCEPTION(ReplyShapeError, PdfSecretariatSituatieService::_genereaza(std::nullopt, d, {}, {}));
        // Where the certificate does not read the broken member, it must still come out as a
        // readable PDF.
        if (certificate)
            QVERIFY_THROWS_EXCEPTION(ReplyShapeError, adeverinta(d));
        else
            QVERIFY(PdfReader(adeverinta(d)).ok());
    }

    void certificateTexts()
    {
        const QByteArray bytes = adeverinta(date(kDate));
        // Kept before the checks, so the document is there to look at even when one of them fails.
        keep(QStringLiteral("adeverinta.pdf"), bytes);
        PdfReader r(bytes);
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), 1);
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Adeverință elev — Popescu Ana-Maria"));
        // The expected sentences run over line ends on the page, so they are searched in the
        // flattened text.
        const QString t = r.flat(0);
        for (const char *s : {"ROMÂNIA", "MINISTERUL EDUCAȚIEI", "Liceul Teoretic Bacău", "(unitatea de învățământ)",
                              "Str. Mare 1, Bacău", "Nr. 42 Data: 15.10.2026", "A D E V E R I N Ț Ă",
                              "Elev/a POPESCU ANA-MARIA având CNP: 6090512040021 este înscris/ă în clasa a IX-a A "
                              "anul școlar 2026-2027 în învățământul liceal.",
                              "Prezenta adeverință se eliberează spre a-i servi susnumitului/ei la la bibliotecă.",
                              "Menționăm că elevul/a frecventează cursurile fără întrerupere.", "DIRECTOR,",
                              "SECRETAR,", "Georgescu Mihai", "Popescu Maria"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        // C.I.F. boxes: the digits, the prefix dropped.
        QVERIFY(t.contains(QStringLiteral("C.I.F.")));
        // The digits stand in separate boxes and may be read back with blanks between them, so the
        // blanks are removed before the number is searched.
        QVERIFY(QString(t).remove(u' ').contains(QStringLiteral("4353250")));
    }

    // The level word follows "învățământul" as Romanian has it, for every
    // level; the class keeps one word "clasa" whatever its name starts with.
    void certificateLevelSentence_data()
    {
        // The names cover both ways a class may arrive: bare, or already starting with "Clasa" in
        // some mix of cases. A leading word is dropped before the template adds its own, so "CLASA
        // a II-a" gives "în clasa a II-a" and not the word twice.
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("liceal") << "a IX-a A"
                                << "în clasa a IX-a A anul școlar 2026-2027 în învățământul liceal.";
        QTest::newRow("gimnazial") << "Clasa a VII-a B"
                                   << "în clasa a VII-a B anul școlar 2026-2027 în învățământul gimnazial.";
        QTest::newRow("primar") << "CLASA a II-a"
                                << "în clasa a II-a anul școlar 2026-2027 în învățământul primar.";
        QTest::newRow("preparatory") << "Pregătitoare A"
                                     << "în clasa Pregătitoare A anul școlar 2026-2027 în învățământul primar.";
        // The fallback level is the one that needs "de" before it: "învățământul de zi", against
        // "învățământul liceal". Adding a level means deciding which of the two forms it takes.
        QTest::newRow("zi") << "XIIA"
                            << "în clasa XIIA anul școlar 2026-2027 în învățământul de zi.";
    }
    void certificateLevelSentence()
    {
        QFETCH(QString, clasa);
        QFETCH(QString, sentence);
        json::object d = date(kDate);
        // Just the class name changes; the rest of the record stays as in kDate, which supplies
        // the school year in the expected sentences.
        d["elev"].as_object()["nume_clasa"] = jr::toJson(clasa);
        PdfReader r(adeverinta(d));
        QVERIFY(r.ok());
        // On failure the whole page text is printed, since the sentence alone would not show what
        // came out in its place.
        QVERIFY2(r.flat(0).contains(sentence), qPrintable(r.flat(0)));
    }

    // Missing and empty members are allowed and leave room for handwriting, unlike members of the
    // wrong type, which throw. The blanks have different lengths, and the exact counts below
    // identify the fields by them; a changed length in the template has to be changed here too.
    void certificateBlanksAreUnderscores()
    {
        const json::object d = date(R"({"elev": {"nume_prenume": "Ion"}, "unitate": {}})");
        PdfReader r(adeverinta(d, true, QString(), std::nullopt, std::nullopt, QString()));
        QVERIFY(r.ok());
        const QString t = r.text(0);
        QCOMPARE(runs(t, 8), 2);  // the number and the class
        QCOMPARE(runs(t, 16), 1); // the date
        QCOMPARE(runs(t, 13), 1); // no CNP: underscores, not thirteen zeros
        QCOMPARE(runs(t, 10), 1); // the school year
        QCOMPARE(runs(t, 24), 1); // the purpose
        QCOMPARE(runs(t, 40), 1); // the attendance wording
        QVERIFY(!t.contains(QStringLiteral("0000000000000")));
        // The class is a blank, but the level is not: with no name to match, the sentence falls
        // back to "de zi".
        QVERIFY(r.flat(0).contains(QStringLiteral("în învățământul de zi.")));
        // A school without a ministry gets this full default name, which differs from the shorter
        // one in kDate.
        QVERIFY(r.flat(0).contains(QStringLiteral("MINISTERUL EDUCAȚIEI ȘI CERCETĂRII")));
    }

    void attendanceSentenceLeavesItsSpace()
    {
        PdfReader with(adeverinta(date(kDate), true));
        // The wording is passed although the sentence is switched off, to show that the flag
        // decides and the text is then ignored.
        PdfReader without(adeverinta(date(kDate), false, QStringLiteral("orice text")));
        QVERIFY(with.flat(0).contains(QStringLiteral("Menționăm că")));
        QVERIFY(!without.flat(0).contains(QStringLiteral("Menționăm")));
        QVERIFY(!without.flat(0).contains(QStringLiteral("orice text")));
        // The signatures come lower by the sentence's own lines only, not by its 60 pt.
        const qreal a = topOf(with, 0, QStringLiteral("DIRECTOR,"));
        const qreal b = topOf(without, 0, QStringLiteral("DIRECTOR,"));
        // Measured from the top of the sentence to the signatures, so it takes in the sentence's
        // lines and the space below them.
        const qreal sentence = topOf(with, 0, QStringLiteral("DIRECTOR,")) - topOf(with, 0, QStringLiteral("Menționăm"));
        // Had the space gone with the sentence, a - b would equal the whole distance. With lines
        // of 20 pt above the 60 pt, the distance is 80; the signatures should move by 20, which is
        // under 80 - 40, while a move of 80 would fail. The 40 leaves some slack for the line
        // heights.
        QVERIFY2(a > b && a - b < sentence - 40, qPrintable(QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(sentence)));
        // Without a heading text the 18 pt below it stay.
        json::object faraAntet = date(kDate);
        // The member is removed, not emptied, so this covers a record that never had a heading
        // text.
        faraAntet["unitate"].as_object().erase("antet");
        PdfReader c(adeverinta(faraAntet));
        // Both positions are tops, so the height of the upper line is part of the gap. That is why
        // the limit below is 38 and not 18.
        const qreal gap = topOf(c, 0, QStringLiteral("Nr. 42")) - topOf(c, 0, QStringLiteral("(unitatea"));
        QVERIFY2(gap > 18 + 16 + 4, qPrintable(QString::number(gap)));
    }

    void situationTexts()
    {
        // The number is given and the date is not, which yields "Nr. 7 din" followed by
        // underscores. The next test has it the other way round.
        PdfReader r(PdfSecretariatSituatieService::_genereaza(std::nullopt, date(kDate), QStringLiteral("Transferat."), 7));
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), 1);
        QVERIFY(!r.flat(0).contains(QStringLiteral("Pagina"))); // one page goes unnumbered
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), QStringLiteral("Situație școlară — Popescu Ana-Maria"));
        const QString t = r.flat(0);
        for (const char *s : {"Nr. 7 din ____________",
                              "Situație școlară",
                              "pentru anul școlar 2026-2027",
                              "clasa a IX-a A",
                              "POPESCU ANA-MARIA",
                              "(numele și prenumele)",
                              "Cod numeric personal;",
                              "12.05.2009, Bacău",
                              "Data și locul nașterii",
                              "naționalitatea",
                              "Numele și prenumele",
                              "tatălui",
                              "Popescu Ion",
                              "mamei",
                              "Popescu Elena",
                              "Disciplina de studiu",
                              "Note",
                              "Absențe",
                              "Matematică",
                              "9/05-X",
                              "(06-X), 07-X",
                              "Transferat.",
                              "Se certifică exactitatea datelor din prezenta situație școlară.",
                              "DIRECTOR,",
                              "LS."})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        // As with the boxes of the certificate, blanks between the digits are removed before
        // searching.
        QVERIFY(QString(t).remove(u' ').contains(QStringLiteral("6090512040021")));
        // The record's class starts with a capital "Clasa"; finding it here would mean that the
        // word was printed along with the template's own.
        QVERIFY(!t.contains(QStringLiteral("Clasa")));
        // Guards the spacing of "Cod numeric personal;", where the semicolon has to follow the
        // word directly.
        QVERIFY(!t.contains(QStringLiteral(" ;")));
    }

    void situationWithoutCnpLeavesTheBoxesEmpty()
    {
        // The record has no school, no year and no CNP. Absent members are accepted here as well,
        // so the document is still generated.
        PdfReader r(PdfSecretariatSituatieService::_genereaza(QDate(2026, 1, 2), date(R"({"elev": {"nume_prenume": "X"}})"),
                                                              {}, std::nullopt));
        QVERIFY(r.ok());
        // The empty CNP must not be padded into a row of zeros, which would read as a real number
        // on paper.
        QVERIFY(!r.text(0).contains(QStringLiteral("0000")));
        QVERIFY(r.flat(0).contains(QStringLiteral("Nr. ____ din 02.01.2026")));
        // Without a school year this document leaves nothing in its place, so "clasa" follows
        // directly in the flattened text. The certificate prints ten underscores there.
        QVERIFY(r.flat(0).contains(QStringLiteral("pentru anul școlar clasa")));
    }

    void longSubjectListFlowsOn()
    {
        json::object d = date(kDate);
        json::array subjects;
        for (int i = 0; i < 80; ++i)
            subjects.push_back(json::object{{"disciplina", jr::toJson(QStringLiteral("Disciplina %1").arg(i + 1))},
                                            {"note", json::array{json::object{{"nota", 8}, {"data", "2026-10-05"}}}}});
        // Blanks alone count as no name, yet the subject keeps its row. As the 81st it falls on
        // the last page, where its dash is looked for.
        subjects.push_back(json::object{{"disciplina", "  "}});
        d["discipline"] = subjects;
        int pages = 0;
        const QByteArray bytes = PdfSecretariatSituatieService::_genereaza(std::nullopt, d,
                                                                           QStringLiteral("Fără mențiuni."), 1, &pages);
        keep(QStringLiteral("situatie.pdf"), bytes);
        PdfReader r(bytes);
        QVERIFY(r.ok());
        // Three pages is what 80 subjects and one nameless one take at the present row heights. A
        // change of font, margins or spacing can alter it, and the loop and the page labels below
        // depend on the same number.
        QCOMPARE(r.pages(), 3);
        // The count handed back through the pointer has to agree with the pages a reader finds in
        // the finished file.
        QCOMPARE(pages, r.pages());
        QVERIFY(r.all().contains(QStringLiteral("Disciplina 80")));
        // Every page opens its part of the table with the column names and is numbered.
        for (int p = 0; p < 3; ++p) {
            // Exactly one match: a page without the header and a page with it twice both fail.
            QCOMPARE(occurrences(r.flat(p), QStringLiteral("Disciplina de studiu Note Absențe")), 1);
            // The number has to be the last text on the page, and the first page already names the
            // total.
            QVERIFY2(r.flat(p).endsWith(QStringLiteral("Pagina %1 / 3").arg(p + 1)), qPrintable(r.flat(p)));
        }
        const int last = r.pages() - 1;
        // The remarks, the statement and the signatures belong after the table, so they must be on
        // the last page and not on the first.
        for (const char *s : {"Fără mențiuni.", "Se certifică exactitatea", "DIRECTOR,", "LS."}) {
            QVERIFY2(r.flat(last).contains(QString::fromUtf8(s)), s);
            QVERIFY2(!r.flat(0).contains(QString::fromUtf8(s)), s);
        }
        // A subject without a name shows "-".
        QVERIFY(r.flat(last).contains(QStringLiteral("-")));
    }

    void fileNames_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("name");
        // Blanks turn into underscores, while the hyphen of a double first name stays.
        QTest::newRow("hyphenated first name") << QByteArray(R"({"elev": {"nume_prenume": "Popescu Ana-Maria"}})") << "Popescu_Ana-Maria";
        // Characters a file system may refuse are replaced, and the colon with the blank after it
        // gives one underscore, not two. Romanian letters are kept.
        QTest::newRow("diacritics, slash and colon")
            << QByteArray(R"({"elev": {"nume_prenume": "Țăran/Ștefan: Ion"}})") << "Țăran_Ștefan_Ion";
        // With no pupil in the record the word "elev" takes the place of the name, so the file
        // name never has an empty middle.
        QTest::newRow("no name") << QByteArray(R"({})") << "elev";
    }
    void fileNames()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, name);
        const json::object d = jr::parse(data)->as_object();
        // The time is passed in, which makes the name predictable. One-digit parts are chosen to
        // show the padding: 9:05:07 becomes 090507.
        const QDateTime t(QDate(2026, 10, 15), QTime(9, 5, 7));
        QCOMPARE(PdfSecretariatAdeverintaService::numeFisier(d, t),
                 QStringLiteral("ADEVERINTA_") + name + QStringLiteral("_20261015_090507.pdf"));
        QCOMPARE(PdfSecretariatSituatieService::numeFisier(d, t),
                 QStringLiteral("SITUATIE_SCOLARA_") + name + QStringLiteral("_20261015_090507.pdf"));
    }
};

// Drawing text needs fonts, and those need a QGuiApplication, so the variant without a GUI that
// the plain data tests use would not do here.
QTEST_MAIN(TestPdfSecretariat)
#include "test_pdf_secretariat.moc"
