// The portfolio status rules as tables: the bands at their edges, the card's
// state lines and plurals, the missing chips, the card's shortcut rules in
// their order, and the status page's badge, document count and date.
#include "core/json/json_read.h"
#include "modules/portofoliu/portofoliu_stadiu.h"

#include <QTest>

using namespace PortofoliuStadiu;

namespace {

// The text must hold a JSON object, since as_object() is taken without a check; an array or a bare
// value has no place in the tables below.
json::object obj(const char *text) { return json::parse(text).as_object(); }

// The template list handed to scurtatura(). A document type has a template when its "cod" equals a
// "tip_document" here, so proiect_lectie and fisa_observare_lectie match, while raport_cerc,
// adeverinta and altceva in the shortcut rows do not.
QList<json::object> sabloane()
{
    return {obj(R"({"tip_document": "proiect_lectie", "denumire_oficiala": "Proiect de lecție"})"),
            obj(R"({"tip_document": "fisa_observare_lectie", "denumire_oficiala": "Fișă de observare"})")};
}

} // namespace

class TestPortofoliuStadiuRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows sit on both sides of each edge: 39 is still red and 40 orange, 69 still orange and 70
    // green. Column types must be the ones QFETCH names in bands(), or QtTest aborts on the
    // mismatch; hence the explicit qint64 and int casts.
    void bands_data()
    {
        QTest::addColumn<qint64>("procent");
        QTest::addColumn<int>("banda");
        QTest::newRow("0") << qint64(0) << int(Banda::Rosu);
        QTest::newRow("39") << qint64(39) << int(Banda::Rosu);
        QTest::newRow("40") << qint64(40) << int(Banda::Portocaliu);
        QTest::newRow("69") << qint64(69) << int(Banda::Portocaliu);
        QTest::newRow("70") << qint64(70) << int(Banda::Verde);
        QTest::newRow("100") << qint64(100) << int(Banda::Verde);
    }
    void bands()
    {
        QFETCH(qint64, procent);
        QFETCH(int, banda);
        // The qualified name is needed: QFETCH has declared a local banda that hides the function.
        QCOMPARE(int(PortofoliuStadiu::banda(procent)), banda);
    }

    void figures()
    {
        // An empty status is valid input: the percentage falls back to 0, which puts it in the red
        // band.
        QCOMPARE(procentGlobal(obj("{}")), qint64(0));
        QCOMPARE(int(banda(procentGlobal(obj("{}")))), int(Banda::Rosu));
        // A percentage that comes as text still counts, "72" giving 72. The missing counts are
        // read from inside "stats", and one that is absent there is 0.
        const json::object s = obj(R"({"procent_global": "72", "stats": {"obligatorii_lipsa": 2}})");
        QCOMPARE(procentGlobal(s), qint64(72));
        QCOMPARE(obligatoriiLipsa(s), qint64(2));
        QCOMPARE(recomandateLipsa(s), qint64(0));
        // Romanian agreement by number: 1 takes the singular verb and noun, 2 the plural, and 20
        // puts "de" before the noun.
        QCOMPARE(chipObligatorii(2), QStringLiteral("Lipsesc 2 OBLIGATORII"));
        QCOMPARE(chipRecomandate(1), QStringLiteral("Lipsește 1 RECOMANDAT"));
        QCOMPARE(chipRecomandate(20), QStringLiteral("Lipsesc 20 de RECOMANDATE"));
        // The section letter is upper-cased, and a section without a percentage shows 0% instead
        // of an empty chip.
        QCOMPARE(chipSectiune(obj(R"({"cod": "b", "procent": 45})")), QStringLiteral("B) 45%"));
        QCOMPARE(chipSectiune(obj(R"({"cod": "e"})")), QStringLiteral("E) 0%"));
    }

    void cardLine_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("stare");
        QTest::addColumn<QString>("linie");
        const int E = int(Stare::Exista), O = int(Stare::LipsaObligatoriu), L = int(Stare::Lipsa);
        // The card keeps the date exactly as received, time included; the status page cuts it, see
        // pageRow_data().
        QTest::newRow("one doc") << R"({"exista": true, "nr_docs": 1, "ultima_data": "2026-03-14 10:22:05"})" << E
                                 << "1 doc · 2026-03-14 10:22:05";
        // An empty date drops the separator as well, so no dangling dot follows the count.
        QTest::newRow("two docs") << R"({"exista": true, "nr_docs": 2, "ultima_data": ""})" << E << "2 docs";
        // An existing document without a count reads as 0 and keeps the singular "doc".
        QTest::newRow("no count") << R"({"exista": true})" << E << "0 doc";
        QTest::newRow("exista as 1") << R"({"exista": 1, "nr_docs": 3})" << E << "3 docs";
        // Only the flag's type differs from the row above: the number 1 means present, the text
        // "1" does not, so the card falls to the missing state and its importance decides the
        // line.
        QTest::newRow("exista as text") << R"({"exista": "1", "importanta": "obligatoriu"})" << O << "OBLIG · lipsește";
        QTest::newRow("mandatory missing") << R"({"exista": false, "importanta": "obligatoriu"})" << O << "OBLIG · lipsește";
        QTest::newRow("recommended") << R"({"importanta": "recomandat"})" << L << "RECOMANDAT";
        // An importance without a rule of its own is shown upper-cased. The ă must become Ă, which
        // a plain ASCII conversion would leave alone.
        QTest::newRow("other importance") << R"({"importanta": "după caz"})" << L << "DUPĂ CAZ";
        QTest::newRow("no importance") << R"({})" << L << "";
    }
    void cardLine()
    {
        QFETCH(QString, tip);
        QFETCH(int, stare);
        QFETCH(QString, linie);
        // The bytes from toUtf8() live until the end of this statement, long enough for obj() to
        // parse them; keeping the pointer in a variable would leave it dangling.
        const json::object t = obj(tip.toUtf8().constData());
        QCOMPARE(int(PortofoliuStadiu::stare(t)), stare);
        QCOMPARE(liniaCard(t), linie);
    }

    // The first rule that applies wins.
    void shortcut_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("sablon");
        // The rows pin this order: an existing document gets no shortcut, then upload mode wins,
        // then an implemented type generates if it has a template or gets nothing if it has none,
        // and what remains is in progress.
        const int N = int(Scurtatura::Niciuna), U = int(Scurtatura::Incarcare), G = int(Scurtatura::Genereaza),
                  W = int(Scurtatura::InLucru);
        QTest::newRow("exists, uploadable") << R"({"cod": "x", "exista": true, "mod_generare": "upload"})" << N << "";
        QTest::newRow("exists as 1") << R"({"cod": "proiect_lectie", "exista": 1, "implementat": 1})" << N << "";
        // This type has a template and is implemented, so it would generate if the upload rule
        // were tested later.
        QTest::newRow("upload beats template")
            << R"({"cod": "fisa_observare_lectie", "mod_generare": "upload", "implementat": 1})" << U << "";
        QTest::newRow("upload, not implemented") << R"({"cod": "adeverinta", "mod_generare": "upload"})" << U << "";
        QTest::newRow("template, implementat 1") << R"({"cod": "proiect_lectie", "implementat": 1})" << G << "proiect_lectie";
        QTest::newRow("template, implementat true") << R"({"cod": "proiect_lectie", "implementat": true})" << G << "proiect_lectie";
        QTest::newRow("ai mode is not upload")
            << R"({"cod": "proiect_lectie", "mod_generare": "ai", "implementat": 1})" << G << "proiect_lectie";
        // Implemented but without a template gives no shortcut at all, not the in-progress one.
        QTest::newRow("implemented, no template") << R"({"cod": "raport_cerc", "implementat": 1})" << N << "";
        // A matching template alone is not enough; without the implemented flag it is never
        // offered.
        QTest::newRow("template, not implemented") << R"({"cod": "proiect_lectie", "implementat": 0})" << W << "";
        QTest::newRow("implementat as text") << R"({"cod": "proiect_lectie", "implementat": "1"})" << W << "";
        QTest::newRow("nothing") << R"({"cod": "altceva"})" << W << "";
    }
    void shortcut()
    {
        QFETCH(QString, tip);
        QFETCH(int, fel);
        QFETCH(QString, sablon);
        const Alegere a = scurtatura(obj(tip.toUtf8().constData()), sabloane());
        QCOMPARE(int(a.fel), fel);
        // A choice without a template reads as empty text here, so the same comparison also proves
        // that no template slipped in with the other kinds.
        QCOMPARE(jr::text(a.sablon, "tip_document"), sablon);
    }

    void pageRow_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("insigna");
        QTest::addColumn<QString>("docs");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("genereaza");
        // The date is cut to its day, and an implemented type that already exists is not offered
        // for generation.
        QTest::newRow("mandatory, one doc") << R"({"importanta": "obligatoriu", "exista": true, "nr_docs": 1,
                                                   "ultima_data": "2026-03-14 10:22:05", "implementat": 1})"
                                            << "OBLIG"
                                            << "1 doc"
                                            << "2026-03-14" << false;
        // No documents gives an empty count here, where the card would write "0 doc".
        QTest::newRow("recommended, missing, made") << R"({"importanta": "recomandat", "implementat": 1})"
                                                    << "RECOM"
                                                    << ""
                                                    << "" << true;
        // The count and date come from their own fields, so they show even without the "exista"
        // flag.
        QTest::newRow("no importance") << R"({"nr_docs": 2, "ultima_data": "2026-01-02"})"
                                       << "opt"
                                       << "2 docs"
                                       << "2026-01-02" << false;
        QTest::newRow("optional") << R"({"importanta": "optional", "nr_docs": 0, "ultima_data": ""})"
                                  << "opt"
                                  << ""
                                  << "" << false;
        // One reading of the flags with the card: true and 1 both count.
        QTest::newRow("exista 1") << R"({"exista": 1, "implementat": 1, "nr_docs": 3})"
                                  << "opt"
                                  << "3 docs"
                                  << "" << false;
        QTest::newRow("implementat true") << R"({"implementat": true})"
                                          << "opt"
                                          << ""
                                          << "" << true;
        QTest::newRow("implementat text") << R"({"implementat": "1"})"
                                          << "opt"
                                          << ""
                                          << "" << false;
    }
    void pageRow()
    {
        QFETCH(QString, tip);
        QFETCH(QString, insigna);
        QFETCH(QString, docs);
        QFETCH(QString, data);
        QFETCH(bool, genereaza);
        const json::object t = obj(tip.toUtf8().constData());
        QCOMPARE(PortofoliuStadiu::insigna(t), insigna);
        // documente() takes the number, not the object, so a missing "nr_docs" must first be read
        // as 0.
        QCOMPARE(documente(jr::toInt(t, "nr_docs")), docs);
        QCOMPARE(dataFaraOra(t), data);
        QCOMPARE(genereazaAcum(t), genereaza);
    }
};

// The rules need no window, so the test runs on a core application and without a display.
QTEST_GUILESS_MAIN(TestPortofoliuStadiuRules)
#include "test_portofoliu_stadiu_rules.moc"
