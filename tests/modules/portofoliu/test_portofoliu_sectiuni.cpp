// The portfolio's legal sections as data and the page rules built on them:
// every kind in exactly one section with its icon, the class-master kinds,
// what a search leaves in which section and which sections open, the
// generator subtitles, the card lines, server dates, the editable copy's
// address and the index's save name.
#include "core/json/json_read.h"
#include "modules/portofoliu/portofoliu_rules.h"
#include "modules/portofoliu/portofoliu_sectiuni.h"
#include "test_env.h"

#include <QSet>
#include <QTest>

using namespace Portofoliu;
namespace bj = boost::json;

namespace {

// Builds one template record. Without clase the clase_aplicabile key is left out altogether, so
// the code under test meets a missing key and not a null or an empty text.
bj::object tpl(const char *tip, const char *nume, bool ai = false, const char *clase = nullptr)
{
    bj::object o;
    o["tip_document"] = tip;
    o["denumire_oficiala"] = bj::string(nume);
    o["foloseste_ai"] = ai;
    if (clase)
        o["clase_aplicabile"] = clase;
    return o;
}

// Takes the parsed value without a check, so the literal must be valid JSON with an object at its
// root.
bj::object parse(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// Ten records for nine codes: fisa_progres comes twice and raport_activitate_extra belongs to no
// section, which leaves eight templates to be shown. Changing a name or code here shifts the
// counts expected in sections_data and the order in sectionContent.
QList<bj::object> sampleTemplates()
{
    return {
        tpl("cv_europass", "CV Europass"),
        tpl("planificare_calendaristica", "Planificare calendaristică", true),
        tpl("plan_remedial", "Plan remedial pe disciplină"),
        tpl("fisa_progres", "Fișă progres individual", true),
        tpl("planificare_extracurriculara", "Planificare activitate extracurriculară"),
        tpl("plan_managerial_diriginte", "Plan managerial diriginte", true),
        tpl("plan_absenteism", "Plan prevenire absenteism"),
        tpl("lista_publicatii", "Listă publicații"),
        tpl("raport_activitate_extra", "Plan de activitate extra"), // a kind of no section
        tpl("fisa_progres", "Fișa progresului (nouă)"),             // the later record of a code counts
    };
}

} // namespace

class TestPortofoliuSectiuni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    // The five sections in order with their titles and colours; 35 kinds,
    // each in one section only; the class-master kinds are the twelve of
    // section d's end.
    void sectionTable()
    {
        const QList<Categorie> &c = categoriiPortofoliu();
        QCOMPARE(c.size(), 5);
        QStringList keys, accents;
        for (const Categorie &k : c) {
            keys << k.cheie;
            accents << k.accent;
            // A title carries its own key as a prefix, as in "d) " for section d, so key and title
            // can't drift apart.
            QVERIFY(k.titlu.startsWith(k.cheie + QStringLiteral(") ")));
        }
        QCOMPARE(keys, (QStringList{"a", "b", "c", "d", "e"}));
        QCOMPARE(accents, (QStringList{"indigo", "blue", "brown", "teal", "deepPurple"}));
        QCOMPARE(c[3].titlu, QStringLiteral("d) Activități de management al clasei"));
        // Collects the size of each section while the inner loop builds the set of all kinds,
        // which the class-master check further down reuses.
        QList<int> sizes;
        QSet<QString> seen;
        for (const Categorie &k : c) {
            sizes << int(k.tipuri.size());
            for (const QString &t : k.tipuri) {
                // Has to come before the insert, or each kind would find itself. The message names
                // the kind that turned up twice.
                QVERIFY2(!seen.contains(t), qPrintable(t));
                seen.insert(t);
                // Checks the way back: looking a kind up must give the key of the section whose
                // list holds it.
                QCOMPARE(categorieTip(t), std::optional<QString>(k.cheie));
            }
        }
        // The sizes add up to the 35 kinds: 2 + 12 + 4 + 14 + 3. A kind moved between sections
        // keeps that sum but fails here.
        QCOMPARE(sizes, (QList<int>{2, 12, 4, 14, 3}));
        // Skips the first two of section d's 14 kinds and keeps the other twelve. The comparison
        // is between lists, so tipuriDiriginte must give them in the table's order too.
        QStringList dirigintiInD = c[3].tipuri.mid(2);
        QCOMPARE(dirigintiInD, tipuriDiriginte());
        // Runs over all 35 kinds, so the predicate must say no to the 23 others as well as yes to
        // the twelve.
        for (const QString &t : seen)
            QCOMPARE(esteTipDiriginte(t), dirigintiInD.contains(t));
        // A code outside the table gives no value, which callers can tell from an empty key.
        QCOMPARE(categorieTip(QStringLiteral("alt_document")), std::nullopt);
    }

    void icons_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("icon");
        QTest::newRow("first of a") << "cv_europass"
                                    << "badge";
        QTest::newRow("b") << "centralizator_examene"
                           << "analytics";
        QTest::newRow("c") << "adeverinta_participare"
                           << "workspace_premium";
        QTest::newRow("d class master") << "pv_sedinta_parinti"
                                        << "gavel";
        QTest::newRow("outlined variant") << "informare_regulamente"
                                          << "menu_book_outlined";
        QTest::newRow("plain menu_book") << "proiect_lectie"
                                         << "menu_book";
        QTest::newRow("last of e") << "fise_activitati_metodice"
                                   << "cast_for_education";
        QTest::newRow("scan kind") << "diploma_concurs"
                                   << "description";
        // A code that is in no section still gets an icon, the same general one as the scan kind
        // above.
        QTest::newRow("unknown") << "raport_activitate_extra"
                                 << "description";
    }
    void icons()
    {
        QFETCH(QString, tip);
        QFETCH(QString, icon);
        QCOMPARE(iconTip(tip), icon);
    }

    // Which sections a query leaves, their counts and their opening.
    void sections_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown"); // key:count:open
        // "b:3:1" reads as section b, three templates, open. With no query b is the one open
        // section, and the counts add up to eight because the repeated code counts once and the
        // kind of no section is dropped.
        QTest::newRow("no query") << "" << QStringList{"a:1:0", "b:3:1", "c:1:0", "d:2:0", "e:1:0"};
        // The query is trimmed before it is judged empty, so blanks neither filter nor open
        // anything.
        QTest::newRow("blanks only") << "   " << QStringList{"a:1:0", "b:3:1", "c:1:0", "d:2:0", "e:1:0"};
        // Trimmed and compared without regard to case. In b the progress sheet falls out, leaving
        // two of three; a and e have no match and vanish instead of staying with a count of 0. The
        // sections that remain are open, unlike c and d without a query.
        QTest::newRow("plan, any case") << " PLAN " << QStringList{"b:2:1", "c:1:1", "d:2:1"};
        // The underscore occurs in the code lista_publicatii and not in the name "Listă
        // publicații", so the match must come from the code.
        QTest::newRow("by code") << "lista_pub" << QStringList{"e:1:1"};
        // The word stands in the second fisa_progres record alone, so the search has to look at
        // the record that replaced the first one.
        QTest::newRow("later record's name") << "nouă" << QStringList{"b:1:1"};
        // raport_activitate_extra has the word in both code and name, yet what is left is
        // planificare_extracurriculara in c.
        QTest::newRow("a kind of no section stays out") << "extra" << QStringList{"c:1:1"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void sections()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        QStringList got;
        // Flattens each section into one text, so a single list comparison covers the order, the
        // counts, the open flags and any section too many or too few.
        for (const SectiuneGeneratori &s : sectiuniGeneratori(sampleTemplates(), query))
            got << QStringLiteral("%1:%2:%3").arg(s.categorie->cheie).arg(s.templates.size()).arg(int(s.expandata));
        QCOMPARE(got, shown);
    }

    // Section order is the table's, not the server's; the later record wins.
    void sectionContent()
    {
        // With an empty query all five sections are present, which is what makes index 1 section
        // b.
        const QList<SectiuneGeneratori> s = sectiuniGeneratori(sampleTemplates(), QString());
        QStringList b;
        for (const bj::object &t : s[1].templates)
            b << jr::text(t, "denumire_oficiala");
        // In the sample the remedial plan comes before both fisa_progres records, yet here it is
        // last. The progress sheet carries the name of the tenth record, not of the fourth.
        QCOMPARE(b, (QStringList{"Planificare calendaristică", "Fișa progresului (nouă)", "Plan remedial pe disciplină"}));
        // When no record has a section the result is an empty list, not five empty sections.
        QVERIFY(sectiuniGeneratori({tpl("raport_activitate_extra", "x")}, QString()).isEmpty());
    }

    void subtitles_data()
    {
        QTest::addColumn<QString>("tpl");
        QTest::addColumn<bool>("diriginte");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("locked");
        QTest::newRow("AI, all") << R"({"tip_document":"pii","foloseste_ai":true})" << false << "AI" << false;
        // The flag has to be a JSON true; the number 1 counts as no AI. The value "all" adds no
        // class restriction to the line.
        QTest::newRow("1 is not true") << R"({"tip_document":"pii","foloseste_ai":1,"clase_aplicabile":"all"})" << false
                                       << "Auto (fără AI)" << false;
        // The user is a class master, but pii is not a class-master kind, so the user's own class
        // is not added.
        QTest::newRow("classes") << R"({"tip_document":"pii","foloseste_ai":false,"clase_aplicabile":"V,VI"})" << true
                                 << "Auto (fără AI) · Doar: V,VI" << false;
        // For a class-master kind the parts join up in a fixed order: AI mark, allowed classes,
        // then the user's own class.
        QTest::newRow("class master") << R"({"tip_document":"orientare","foloseste_ai":true,"clase_aplicabile":"VIII"})"
                                      << true << "AI · Doar: VIII · Clasa ta: a IX-a A" << false;
        // The same kind without the role swaps the class part for the requirement, and tipBlocat
        // reports it as locked.
        QTest::newRow("not a class master")
            << R"({"tip_document":"orientare","foloseste_ai":true})" << false << "AI · NECESITĂ DIRIGINTE" << true;
    }
    void subtitles()
    {
        // This local hides the helper function tpl, so the record in this test comes from parse.
        QFETCH(QString, tpl);
        QFETCH(bool, diriginte);
        QFETCH(QString, subtitle);
        QFETCH(bool, locked);
        const bj::object t = parse(tpl.toUtf8().constData());
        // The class name is passed in for all rows, so its absence from a subtitle is down to the
        // kind and the role, not to a missing argument.
        QCOMPARE(subtitluGenerator(t, diriginte, QStringLiteral("a IX-a A")), subtitle);
        QCOMPARE(tipBlocat(jr::text(t, "tip_document"), diriginte), locked);
    }

    void serverDate_data()
    {
        QTest::addColumn<QString>("in"); // "<none>" for absent
        QTest::addColumn<QString>("out");
        QTest::newRow("none") << "<none>"
                              << "__.__.____";
        QTest::newRow("empty") << ""
                               << "__.__.____";
        QTest::newRow("zero") << "0000-00-00"
                              << "__.__.____";
        // The bare zero date counts as no date, but with a time behind it the text goes through
        // the normal reordering and comes out as zeros.
        QTest::newRow("zero with time") << "0000-00-00 00:00:00"
                                        << "00.00.0000";
        QTest::newRow("date and time") << "2026-03-05 10:20:00"
                                       << "05.03.2026";
        QTest::newRow("typed form") << "15.11.2026"
                                    << "15.11.2026";
        // Three parts, but month and day are not padded, so the text comes back as it was instead
        // of half converted.
        QTest::newRow("short") << "2026-3-5"
                               << "2026-3-5";
        // Longer than a plain date, so length alone doesn't rule it out; the four parts between
        // dashes do. The next row does the same with two parts.
        QTest::newRow("four parts") << "2026-03-5-1"
                                    << "2026-03-5-1";
        QTest::newRow("two parts") << "2026-0305xx"
                                   << "2026-0305xx";
    }
    void serverDate()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // The table holds plain strings, so the marker is turned into a missing value here, which
        // keeps "absent" and "empty" as two separate inputs.
        QCOMPARE(formatDataDB(in == u"<none>" ? std::nullopt : std::optional<QString>(in)), out);
    }

    void cardLines_data()
    {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("elev"); // "<none>" when absent
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("inreg"); // "<none>" when absent
        // 184320 / 1024 gives 180 KB, and the fraction of the seconds is cut off. The CNP arrives
        // as a JSON number too large for 32 bits and must still print all 13 digits.
        QTest::newRow("full") << R"({"nume_elev":"Popescu Ana","clasa":"a IX-a A","cnp_elev":6090915040011,"anul_scolar":"2026-2027","generat_la":"2026-10-12 09:15:33.000000","marime_bytes":184320,"nr_inregistrare":"1204","data_inregistrare":"2026-10-13"})"
                              << "👤 Popescu Ana (a IX-a A) · CNP 6090915040011"
                              << "📅 An 2026-2027 · 🕐 2026-10-12 09:15:33 · 📄 180 KB"
                              << "📋 Nr.înreg: 1204 din 13.10.2026";
        // The registration number may be a JSON number as well as a text. Because it is present
        // the line is shown, with the placeholder for the zero date; a missing size leaves nothing
        // after its icon.
        QTest::newRow("no size, no year, number only")
            << R"({"generat_la":"2026-04-20 18:40:00","nr_inregistrare":87,"data_inregistrare":"0000-00-00"})"
            << "<none>"
            << "📅 An — · 🕐 2026-04-20 18:40:00 · 📄 "
            << "📋 Nr.înreg: 87 din __.__.____";
        // A zero date without a number is no registration at all, so the line is absent. 1536 /
        // 1024 is 1.5 and rounds up to 2 KB; a name without class or CNP stands alone, without
        // brackets.
        QTest::newRow("zero date alone") << R"({"nume_elev":"Ion","data_inregistrare":"0000-00-00","marime_bytes":1536})"
                                         << "👤 Ion"
                                         << "📅 An — · 🕐  · 📄 2 KB"
                                         << "<none>";
        QTest::newRow("date only, half a KB rounds up") << R"({"data_inregistrare":"2026-03-05 10:20:00","marime_bytes":512})"
                                                        << "<none>"
                                                        << "📅 An — · 🕐  · 📄 1 KB"
                                                        << "📋 Nr.înreg: — din 05.03.2026";
    }
    void cardLines()
    {
        QFETCH(QString, doc);
        QFETCH(QString, elev);
        QFETCH(QString, info);
        QFETCH(QString, inreg);
        const bj::object d = parse(doc.toUtf8().constData());
        // An absent line becomes the marker, so it can't pass for a line that is present but
        // empty.
        QCOMPARE(liniaElev(d).value_or(QStringLiteral("<none>")), elev);
        QCOMPARE(liniaInfo(d), info);
        QCOMPARE(liniaInregistrare(d).value_or(QStringLiteral("<none>")), inreg);
    }

    void editableCopy_data()
    {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("html");
        QTest::newRow("lower case") << "/docs/7/Doc.pdf"
                                    << "/docs/7/Doc_editabil.html";
        QTest::newRow("upper case") << "https://x.ro/Doc.PDF"
                                    << "https://x.ro/Doc_editabil.html";
        QTest::newRow("mixed case") << "a.Pdf"
                                    << "a_editabil.html";
        // The extension must end the address; with a query behind it the link comes back
        // unchanged.
        QTest::newRow("pdf inside only") << "/docs/a.pdf?id=3"
                                         << "/docs/a.pdf?id=3";
        QTest::newRow("not a pdf") << "/docs/view.php?id=3"
                                   << "/docs/view.php?id=3";
    }
    void editableCopy()
    {
        QFETCH(QString, pdf);
        QFETCH(QString, html);
        QCOMPARE(linkEditabil(pdf), html);
    }

    void scanKindsHaveNoCopy()
    {
        for (const char *t : {"diploma_concurs", "atestat_voluntariat", "atestat_limba", "atestat_digital", "alt_document"})
            QVERIFY(!areHtmlEditabil(QString::fromLatin1(t)));
        QVERIFY(areHtmlEditabil(QStringLiteral("cv_europass")));
        // An unknown code answers yes, so the kinds without a copy are the exceptions and a new
        // kind counts as editable until it is listed among them.
        QVERIFY(areHtmlEditabil(QStringLiteral("necunoscut")));
    }

    void opisName_data()
    {
        QTest::addColumn<QString>("name"); // "<none>" for absent
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << "<none>"
                              << "OPIS.pdf";
        QTest::newRow("empty") << ""
                               << "OPIS.pdf";
        QTest::newRow("folders") << "portofolii/2026/OPIS_Ionescu.pdf"
                                 << "OPIS_Ionescu.pdf";
        // Dropping the folders leaves ".bashrc"; the leading dot goes too, so the name is neither
        // hidden nor a step to a parent folder.
        QTest::newRow("climbing out") << "../../.bashrc"
                                      << "bashrc";
        // Backslashes separate folders whatever the platform, while the blank inside the name
        // stays.
        QTest::newRow("windows folders") << "C:\\temp\\OPIS x.pdf"
                                         << "OPIS x.pdf";
        // Nothing follows the last slash, so the default name is used as for a missing one.
        QTest::newRow("only a folder") << "portofolii/"
                                       << "OPIS.pdf";
        // The colon and the question mark each become one underscore, and the extension survives.
        QTest::newRow("reserved characters") << "OPIS:2026?.pdf"
                                             << "OPIS_2026_.pdf";
    }
    void opisName()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(numeFisierOpis(name == u"<none>" ? std::nullopt : std::optional<QString>(name)), file);
    }
};

// The Q_OBJECT class is declared in a source file, so its moc output is included after it, where
// the class is already known.
QTEST_MAIN(TestPortofoliuSectiuni)
#include "test_portofoliu_sectiuni.moc"
