// The portfolio's rules without widgets: documents filtered and searched
// together and sorted by character codes, the distinct filter values, the
// file checks of a scan, the status PDF's save name, the school year, the
// narrowing of the teacher's classes, and the steps of every document kind.
#include "core/json/json_read.h"
#include "modules/portofoliu/portofoliu_rules.h"
#include "test_env.h"

#include <QTest>

using namespace Portofoliu;
namespace bj = boost::json;

namespace {

// Checks the portfolio's rule functions by plain calls on hand-built JSON documents and ClassRoom
// records, with no widget involved. Most checks come in pairs: a slot ending in _data fills a
// table, and Qt Test runs the slot of the same name once per row, reading the columns back by
// name. The filter, sort and distinct-value checks share the six documents of sample(), so a
// change to one of them shifts the expected lists of several tables. Results are reduced to lists
// of titles or class names, so a single comparison covers both content and order.
bj::object doc(const char *tip, const char *titlu, const char *nume, const char *cnp, const char *clasa, const char *an,
               const char *la)
{
    bj::object o;
    o["tip"] = tip;
    o["titlu"] = titlu;
    // An empty name leaves the key out, while an empty class or year is stored as empty text, so
    // the sample covers both a missing key and a blank value.
    if (*nume)
        o["nume_elev"] = nume;
    o["cnp_elev"] = cnp;
    o["clasa"] = clasa;
    o["anul_scolar"] = an;
    if (*la)
        o["generat_la"] = la;
    return o;
}

// The list is out of order by date, by name and by class, so a sort that did nothing would fail
// every row of sorting_data(). Two entries have neither name nor class, and one of these also
// lacks a date.
QList<bj::object> sample()
{
    return {
        doc("fisa_progres", "Fișă progres Ana", "Popescu Ana", "6090915040011", "a IX-a A", "2026-2027", "2026-10-12 09:15:33"),
        doc("pii", "PII Matei", "Ionescu Matei", "5090302040022", "a IX-a A", "2026-2027", "2026-11-03 12:01:10"),
        doc("diploma_concurs", "Diplomă Olimpiadă", "", "", "", "2025-2026", "2026-04-20 18:40:00"),
        doc("fisa_progres", "Fișă progres Radu", "zamfir Radu", "5081111040033", "a X-a B", "2026-2027", "2026-10-30 14:45:12"),
        doc("alt_document", "Adeverință curs", "", "", "", "", ""),
        doc("fisa_progres", "Fișă progres Zoe", "Zaharia Zoe", "6070505040055", "a IX-a A", "2025-2026", "2026-05-28 09:30:00"),
    };
}

// Titles are unique within sample(), so a list of titles is enough to tell which documents came
// back and in what order.
QStringList titles(const QList<bj::object> &docs)
{
    QStringList out;
    for (const bj::object &d : docs)
        out << jr::text(d, "titlu");
    return out;
}

// Name and level are set independently; nothing here derives the level from the numeral, so
// callers must keep the two in step.
ClassRoom clasa(const char *nume, qint64 nivel)
{
    ClassRoom c;
    c.numeClasa = QString::fromUtf8(nume);
    c.numarClasa = nivel;
    return c;
}

QStringList names(const QList<ClassRoom> &cs)
{
    QStringList out;
    for (const ClassRoom &c : cs)
        out << c.numeClasa;
    return out;
}

} // namespace

// Qt Test finds the private slots through the meta-object; those ending in _data supply rows and
// are not run as tests themselves. The class has no data members, so no test depends on what
// another one left in it.
class TestPortofoliuRules : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, before the first test of the class.
    void initTestCase() { TestEnv::init(); }

    // An empty cell under tip, clasa or an means that the property is not filtered, because
    // filters() turns it into an empty optional.
    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<QString>("an");
        QTest::addColumn<QStringList>("expected"); // in server order (sort off)
        // The expected list comes from sample() itself, so the first row also proves that the
        // original order survives when sorting is off.
        const QStringList all = titles(sample());
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "" << all;
        // The blanks around the search text are trimmed and case is ignored. The title of this
        // document lacks the family name, so the match comes from nume_elev, where it is written
        // "zamfir Radu".
        QTest::newRow("capitals find mixed case, blanks ignored") << "  ZAMFIR "
                                                                  << ""
                                                                  << ""
                                                                  << "" << QStringList{"Fișă progres Radu"};
        // The digits stand in the middle of 5090302040022 and in no other number of the sample, so
        // the search matches a fragment and not just a beginning.
        QTest::newRow("cnp fragment") << "0302"
                                      << ""
                                      << ""
                                      << "" << QStringList{"PII Matei"};
        QTest::newRow("title") << "olimpiad"
                               << ""
                               << ""
                               << "" << QStringList{"Diplomă Olimpiadă"};
        QTest::newRow("type and search") << "ana"
                                         << "fisa_progres"
                                         << ""
                                         << "" << QStringList{"Fișă progres Ana"};
        // Type and class alone would keep Ana and Zoe; the year then removes Zoe, whose document
        // belongs to 2025-2026.
        QTest::newRow("type, class and year") << ""
                                              << "fisa_progres"
                                              << "a IX-a A"
                                              << "2026-2027" << QStringList{"Fișă progres Ana"};
        QTest::newRow("class alone") << ""
                                     << ""
                                     << "a IX-a A"
                                     << "" << QStringList{"Fișă progres Ana", "PII Matei", "Fișă progres Zoe"};
        // The search alone would find PII Matei, but that document is from 2026-2027, so both
        // conditions together leave nothing.
        QTest::newRow("year and search none") << "matei"
                                              << ""
                                              << ""
                                              << "2025-2026" << QStringList{};
        // A filter value that no document carries gives an empty list; it is not dropped as if no
        // class had been chosen.
        QTest::newRow("value no longer present") << ""
                                                 << ""
                                                 << "a XII-a C"
                                                 << "" << QStringList{};
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(QString, tip);
        QFETCH(QString, clasa);
        QFETCH(QString, an);
        QFETCH(QStringList, expected);
        Filtre f;
        f.cautare = search;
        // Sorting is switched off explicitly, since the expected lists of this table follow the
        // order of sample().
        f.sortare = QStringLiteral("none");
        // An absent filter and a filter on empty text are different values of the optional, so the
        // empty table cell has to be converted here.
        const auto opt = [](const QString &s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
        f.tip = opt(tip);
        f.clasa = opt(clasa);
        f.an = opt(an);
        QCOMPARE(titles(aplicaFiltreSiSortare(sample(), f)), expected);
    }

    // Each row names all six documents, so a sort may neither lose nor repeat one. Documents with
    // equal keys must keep their input order, which calls for a stable sort.
    void sorting_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        // The dates run from year down to second in fixed width, so comparing them as text gives
        // the order in time. The document without generat_la counts as the smallest: last here,
        // first in the ascending row.
        QTest::newRow("newest first") << "data_desc"
                                      << QStringList{"PII Matei",        "Fișă progres Radu", "Fișă progres Ana",
                                                     "Fișă progres Zoe", "Diplomă Olimpiadă", "Adeverință curs"};
        QTest::newRow("oldest first, missing date first")
            << "data_asc" << QStringList{"Adeverință curs",  "Diplomă Olimpiadă", "Fișă progres Zoe",
                                         "Fișă progres Ana", "Fișă progres Radu", "PII Matei"};
        // Character codes: empty names first, capital "Zaharia" before small "zamfir".
        QTest::newRow("names by code") << "nume_asc"
                                       << QStringList{"Diplomă Olimpiadă", "Adeverință curs",  "PII Matei",
                                                      "Fișă progres Ana",  "Fișă progres Zoe", "Fișă progres Radu"};
        // The two documents without a class come first, then the three of "a IX-a A" as Ana,
        // Matei, Zoe, and then "a X-a B". Within each group the order is that of sample().
        QTest::newRow("classes") << "clasa_asc"
                                 << QStringList{"Diplomă Olimpiadă", "Adeverință curs",  "Fișă progres Ana",
                                                "PII Matei",         "Fișă progres Zoe", "Fișă progres Radu"};
    }
    void sorting()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        Filtre f;
        // Only the sort key is set, so the rows also rely on a fresh Filtre letting every document
        // through.
        f.sortare = key;
        QCOMPARE(titles(aplicaFiltreSiSortare(sample(), f)), expected);
    }

    void classSortByYear()
    {
        const QList<bj::object> docs{doc("pii", "X", "A", "1", "a X-a B", "", ""), doc("pii", "V", "B", "2", "a V-a A", "", ""),
                                     doc("pii", "none", "C", "3", "", "", ""), doc("pii", "IX", "D", "4", "a IX-a A", "", "")};
        Filtre f;
        f.sortare = QStringLiteral("clasa_asc");
        // The extra parentheses are needed because the preprocessor does not respect braces and
        // would split the list into further macro arguments at its commas.
        QCOMPARE(titles(aplicaFiltreSiSortare(docs, f)), (QStringList{"none", "V", "IX", "X"}));
    }

    void distinctValues()
    {
        // The sample holds "a IX-a A" three times, "a X-a B" once and two empty classes: repeats
        // are merged and empty text is left out.
        QCOMPARE(valoriDistincte(sample(), "clasa"), (QStringList{"a IX-a A", "a X-a B"}));
        // The first document carries 2026-2027, yet 2025-2026 is expected first, so the values are
        // sorted and not listed as they were met.
        QCOMPARE(valoriDistincte(sample(), "anul_scolar"), (QStringList{"2025-2026", "2026-2027"}));
        QCOMPARE(valoriDistincte({}, "clasa"), QStringList());
        // Classes by year of study, not by characters.
        const QList<json::object> ani{json::object{{"clasa", "a X-a B"}}, json::object{{"clasa", "a V-a A"}},
                                      json::object{{"clasa", "a IX-a A"}}};
        QCOMPARE(valoriDistincte(ani, "clasa"), (QStringList{"a V-a A", "a IX-a A", "a X-a B"}));
    }

    void uploadChecks_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("refusal");
        // The limit itself is allowed: 2 * 1024 * 1024 = 2097152 bytes.
        QTest::newRow("exactly 2 MiB") << qint64(2097152) << "";
        // The message divides by 1048576 and keeps two decimals, so 2097153 bytes show as 2.00 MB
        // although the file is over the limit. In the same way 3670016 bytes give 3.50 MB.
        QTest::newRow("one byte more") << qint64(2097153) << "Fișier prea mare (2.00 MB). Maxim 2 MB.";
        QTest::newRow("3.5 MiB") << qint64(3670016) << "Fișier prea mare (3.50 MB). Maxim 2 MB.";
        QTest::newRow("small") << qint64(10) << "";
    }
    void uploadChecks()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, refusal);
        // An accepted size returns no value, which is mapped to empty text to match the table.
        QCOMPARE(uploadSizeRefusal(bytes).value_or(QString()), refusal);
    }

    // The type follows from the file name alone; upper and lower case in the extension make no
    // difference.
    void mime_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mime");
        QTest::newRow("pdf") << "a.pdf"
                             << "application/pdf";
        QTest::newRow("capital PDF") << "SCAN.PDF"
                                     << "application/pdf";
        QTest::newRow("png") << "poza.Png"
                             << "image/png";
        QTest::newRow("jpeg") << "x.jpeg"
                              << "image/jpeg";
        QTest::newRow("jpg") << "x.jpg"
                             << "image/jpeg";
        // A name without an extension is not refused but falls back to image/jpeg.
        QTest::newRow("no extension") << "scan"
                                      << "image/jpeg";
        // The last extension decides, so the ".pdf" inside the name has no effect.
        QTest::newRow("pdf in the middle") << "doc.pdf.png"
                                           << "image/png";
    }
    void mime()
    {
        QFETCH(QString, name);
        QFETCH(QString, mime);
        QCOMPARE(mimeFor(name), mime);
    }

    // The count and both ends of the table are fixed here: adding a kind means raising the 40, and
    // one placed after alt_document also breaks the check on the last entry.
    void scanKindsTable()
    {
        QCOMPARE(scanKinds().size(), 40);
        QCOMPARE(scanKinds().first().label, QStringLiteral("Diplomă concurs"));
        QCOMPARE(scanKinds().last().code, QStringLiteral("alt_document"));
        QVERIFY(isScanOnly(QStringLiteral("atestat_digital")));
        QVERIFY(!isScanOnly(QStringLiteral("pii")));
    }

    void statusFileName_data()
    {
        QTest::addColumn<QString>("given"); // "<none>" for an absent name
        QTest::addColumn<QString>("saved");
        QTest::newRow("absent") << "<none>"
                                << "stadiu_portofoliu.pdf";
        QTest::newRow("plain") << "stadiu_2026.pdf"
                               << "stadiu_2026.pdf";
        // Everything up to the last slash is removed and blanks become underscores. The colon and
        // the blank after it leave one underscore, not two.
        QTest::newRow("folders and blanks") << "../../Stadiu portofoliu: Georgescu Mihai.pdf"
                                            << "Stadiu_portofoliu_Georgescu_Mihai.pdf";
        // A backslash ends a folder part too. Romanian letters are kept, and ".PDF" becomes ".pdf"
        // instead of getting a second extension.
        QTest::newRow("windows path, diacritics") << "C:\\tmp\\Stadiu ședință.PDF"
                                                  << "Stadiu_ședință.pdf";
        QTest::newRow("no extension") << "raport"
                                      << "raport.pdf";
        // Three dots are all that is left after the last slash, and they do not count as a name.
        QTest::newRow("nothing left") << "/etc/..."
                                      << "stadiu_portofoliu.pdf";
        QTest::newRow("empty") << ""
                               << "stadiu_portofoliu.pdf";
    }
    void statusFileName()
    {
        QFETCH(QString, given);
        QFETCH(QString, saved);
        QCOMPARE(numeFisierStadiu(given == u"<none>" ? std::nullopt : std::optional<QString>(given)), saved);
    }

    // The school year changes on 1 September, so 31 August 2026 still belongs to 2025-2026. A day
    // in January belongs to the year that began the autumn before: 1 January 2027 gives 2026-2027.
    void schoolYear_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("year");
        QTest::newRow("last day of August") << QDate(2026, 8, 31) << "2025-2026";
        QTest::newRow("first of September") << QDate(2026, 9, 1) << "2026-2027";
        QTest::newRow("January") << QDate(2027, 1, 1) << "2026-2027";
        QTest::newRow("New Year's Eve") << QDate(2026, 12, 31) << "2026-2027";
    }
    void schoolYear()
    {
        QFETCH(QDate, day);
        QFETCH(QString, year);
        QCOMPARE(anulScolar(day), year);
    }

    // The normal form lets a class written the long way and the short way compare equal: "a IX-a
    // B" and "IX B" both become IXB.
    void normalise_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("normal");
        QTest::newRow("long form") << "a IX-a B"
                                   << "IXB";
        QTest::newRow("short form") << "IX B"
                                    << "IXB";
        // The "a" before the numeral and the "-a" after it go, but the class letter A must stay;
        // dropping every "a" would leave just IX.
        QTest::newRow("class letter A") << "a IX-a A"
                                        << "IXA";
        QTest::newRow("digits") << " 9 c "
                                << "9C";
        QTest::newRow("dash") << "XII-D"
                              << "XIID";
        // With no numeral present, the letters "a" inside the words remain, and only the blank and
        // the exclamation mark disappear.
        QTest::newRow("no level") << "Grupa mare!"
                                  << "GRUPAMARE";
    }
    void normalise()
    {
        QFETCH(QString, name);
        QFETCH(QString, normal);
        QCOMPARE(normalizeazaClasa(name), normal);
    }

    // The two narrowings work together: aplicabile picks levels, and diriginte then leaves at most
    // the one class with that name.
    void classFilter_data()
    {
        QTest::addColumn<QString>("aplicabile");
        QTest::addColumn<QString>("diriginte"); // "" for none
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("all") << "all"
                             << "" << QStringList{"a IX-a B", "a X-a B", "a II-a B", "a XII-a B", "I B"};
        // Items are trimmed, 13 and Z select nothing, and naming the level again as "ix" does not
        // list its class twice.
        QTest::newRow("levels, unknown items dropped") << "IX, XII ,13,ix,Z"
                                                       << "" << QStringList{"a IX-a B", "a XII-a B"};
        QTest::newRow("no level matches") << "V"
                                          << "" << QStringList{};
        // A list without one known level keeps no class; it is not read as "all".
        QTest::newRow("only unknown items") << "foo"
                                            << "" << QStringList{};
        // Exact level and letter: "X B" is not "IX B", "II B" not "XII B".
        QTest::newRow("class master X B") << "all"
                                          << "X B" << QStringList{"a X-a B"};
        QTest::newRow("class master II B") << "all"
                                           << "a II-a B" << QStringList{"a II-a B"};
        QTest::newRow("class master I B") << "all"
                                          << "I B" << QStringList{"I B"};
        // Being class master does not override the levels: the X class is already excluded by
        // "IX", so nothing remains.
        QTest::newRow("class master outside the levels") << "IX"
                                                         << "a X-a B" << QStringList{};
        // Two blanks are not an empty string, so they reach filtrareClase() as a set value and
        // must be treated there as no class master.
        QTest::newRow("blank class master") << "XII"
                                            << "  " << QStringList{"a XII-a B"};
    }
    void classFilter()
    {
        QFETCH(QString, aplicabile);
        QFETCH(QString, diriginte);
        QFETCH(QStringList, kept);
        // The normal forms are endings of one another: IXB ends in XB, and XIIB ends in IIB, which
        // ends in IB. A comparison by ending would therefore keep too many classes.
        const QList<ClassRoom> clase{clasa("a IX-a B", 9), clasa("a X-a B", 10), clasa("a II-a B", 2),
                                     clasa("a XII-a B", 12), clasa("I B", 1)};
        QCOMPARE(names(filtrareClase(clase, aplicabile, diriginte.isEmpty() ? std::nullopt : std::optional<QString>(diriginte))), kept);
    }

    // Every kind of the wizard's table: its steps and what it asks for.
    void kindSteps_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("steps"); // C class, D subject/period, S details, F confirmation
        QTest::addColumn<bool>("elev");
        QTest::addColumn<bool>("disciplina");
        QTest::addColumn<bool>("perioada");
        QTest::addColumn<bool>("context");
        // In each row below the letter D is present exactly when subject or period is true, so
        // changing those flags means changing the step string as well.
        const auto row = [](const char *tip, const char *steps, bool elev, bool disc, bool per, bool ctx) {
            QTest::newRow(tip) << QString::fromLatin1(tip) << QString::fromLatin1(steps) << elev << disc << per << ctx;
        };
        row("pii", "CDSF", true, true, true, true);
        row("fisa_progres", "CDF", true, true, true, true);
        row("observatii_consolidate", "CDF", true, true, true, true);
        row("raport_descriptiv", "CDF", true, true, true, true);
        row("fisa_observare_lectie", "CDSF", false, true, false, true);
        row("observatie_prescolar", "CF", true, false, false, true);
        row("orientare", "CDSF", true, false, true, true);
        row("recomandare_universitate", "CDSF", true, false, true, true);
        row("pei", "CDSF", true, false, true, true);
        row("raport_evaluare_ces", "CDSF", true, false, true, true);
        row("plan_managerial_diriginte", "CSF", false, false, false, true);
        // This is the one row that asks for no context, though its steps equal those of the rows
        // around it.
        row("convocare_sedinta_parinti", "CSF", false, false, false, false);
        row("adeverinta_participare", "CSF", false, false, false, true);
        row("raport_final_diriginte", "CF", false, false, false, true);
        row("notificare_parinti", "CSF", true, false, false, true);
        row("proiect_lectie", "CDF", true, false, true, true);
        // A code the rules do not know gets these values as a fallback: student, period and
        // context, but no subject.
        row("alt_tip_oarecare", "CDF", true, false, true, true);
    }
    void kindSteps()
    {
        QFETCH(QString, tip);
        QFETCH(QString, steps);
        QFETCH(bool, elev);
        QFETCH(bool, disciplina);
        QFETCH(bool, perioada);
        QFETCH(bool, context);
        // Turning the steps into letters lets one comparison check their number and order. Any
        // value besides the first three prints as F, so a further Pas value needs its own letter
        // here.
        QString got;
        for (Pas p : pasi(tip))
            got += p == Pas::Clasa ? u'C' : p == Pas::DisciplinaPerioada ? u'D' : p == Pas::Detalii ? u'S' : u'F';
        QCOMPARE(got, steps);
        const RegulaTip r = regulaTip(tip);
        QCOMPARE(r.elev, elev);
        QCOMPARE(r.disciplina, disciplina);
        QCOMPARE(r.perioada, perioada);
        QCOMPARE(r.context, context);
        // These five flags have no columns; the expected value is worked out from the code, so
        // every row also proves that the flags are off for the kinds not named.
        QCOMPARE(r.contextObligatoriu, tip == u"notificare_parinti");
        QCOMPARE(r.gardner, tip == u"orientare" || tip == u"recomandare_universitate");
        QCOMPARE(r.ces, tip == u"pei" || tip == u"raport_evaluare_ces");
        QCOMPARE(r.cadruObservat, tip == u"fisa_observare_lectie");
        QCOMPARE(r.dataActivitate, tip == u"adeverinta_participare");
    }

    // The count has to change together with the list of class master kinds; each of the two
    // predicates is tried with one code that belongs and one that does not.
    void classMasterKinds()
    {
        QCOMPARE(tipuriDiriginte().size(), 12);
        QVERIFY(esteTipDiriginte(QStringLiteral("informare_regulamente")));
        QVERIFY(!esteTipDiriginte(QStringLiteral("fisa_progres")));
        QVERIFY(esteTipLung(QStringLiteral("centralizator_examene")));
        QVERIFY(!esteTipLung(QStringLiteral("pii")));
    }
};

// The guiless main runs the tests with a QCoreApplication, so no display is needed. The moc file
// has to be included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPortofoliuRules)
#include "test_portofoliu_rules.moc"
