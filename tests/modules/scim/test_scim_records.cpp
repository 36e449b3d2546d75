// The template library's rules without a screen: the pane filters, the
// first category with templates, labels and badges, the short date and the
// update line, statuses and types, and the details' rows and sections.
#include "modules/scim/scim_records.h"

#include <QTest>

namespace {
// Returns the object by value, so it stays valid after the parsed document, a temporary here, is
// gone. The text has to hold a JSON object at its top level.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
QList<json::object> objs(const char *text) { return jr::objects(jr::parse(QByteArray(text))->as_array()); }
// Reduces rows to their ids as text, in list order, so a numeric id 1 compares as "1" and a filter
// that reorders rows fails too.
QStringList ids(const QList<json::object> &l)
{
    QStringList out;
    for (const json::object &o : l)
        out << jr::text(o, "id");
    return out;
}
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TestScimRecords : public QObject {
    Q_OBJECT
private slots:
    void filters()
    {
        // Row 2 differs from row 1 only by its review flag, and row 6 carries that flag as 0. Row
        // 4 has no status at all.
        const QList<json::object> all = objs(R"([
            {"id":1,"status_implementare":"gata_utilizare"},
            {"id":2,"status_implementare":"gata_utilizare","necesita_revizuire":1},
            {"id":3,"status_implementare":"in_lucru"},
            {"id":4},
            {"id":5,"status_implementare":"arhivat"},
            {"id":6,"status_implementare":"gata_utilizare","necesita_revizuire":0}])");
        // The category pane wants the ready status and no review flag: 2 drops out for its flag,
        // 3, 4 and 5 for their status, and 6 stays because a flag of 0 counts as unset.
        QCOMPARE(ids(Scim::activeInCategorie(all)), (QStringList{"1", "6"}));
        // Search looks at the review flag alone, so only 2 drops out; even the archived row and
        // the one without a status remain.
        QCOMPARE(ids(Scim::activeInCautare(all)), (QStringList{"1", "3", "4", "5", "6"}));
    }

    void firstCategory()
    {
        // List order decides, not the largest count or the level: 1 has no templates, so 2 wins
        // with 3 although it is a child and 3 has 5.
        QCOMPARE(Scim::primaCategorieCuTemplateuri(objs(R"([{"id":1,"nr_template":0},{"id":2,"parinte_id":1,"nr_template":3},{"id":3,"nr_template":5}])")),
                 std::optional<qint64>(2));
        // A zero count and a missing count both mean no templates, and the result is then empty
        // instead of the first id.
        QCOMPARE(Scim::primaCategorieCuTemplateuri(objs(R"([{"id":1,"nr_template":0},{"id":2}])")), std::nullopt);
        QVERIFY(Scim::esteSubcategorie(obj(R"({"parinte_id":4})")));
        // A parent that is present but null counts the same as a missing one: the category is top
        // level.
        QVERIFY(!Scim::esteSubcategorie(obj(R"({"parinte_id":null})")));
        QVERIFY(!Scim::esteSubcategorie(obj("{}")));
    }

    // Column names and types must match the QFETCH lines in labels().
    void labels_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("badge");
        // The chip puts a space before the dot, the badge does not.
        QTest::newRow("auto") << QByteArray(R"({"nume":"Management","nr_template":12,"nr_auto":3})") << "Management  (12 ·⚡3)"
                              << "12·⚡3";
        // An automatic count of zero removes the whole ⚡ part from both texts.
        QTest::newRow("autoZero") << QByteArray(R"({"nume":"Secretariat","nr_template":4,"nr_auto":0})") << "Secretariat  (4)"
                                  << "4";
        // Without a template count the chip still writes 0, while the badge becomes empty.
        QTest::newRow("absent") << QByteArray(R"({"nume":"RU"})") << "RU  (0)"
                                << "";
    }
    void labels()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, chip);
        QFETCH(QString, badge);
        const json::object c = jr::parse(json)->as_object();
        QCOMPARE(Scim::etichetaCompartiment(c), chip);
        QCOMPARE(Scim::badgeCategorie(c), badge);
    }

    void shortDate_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        // The legislative date wins over the general one, and its time of day is cut off.
        QTest::newRow("legislative") << QByteArray(R"({"data_ultima_actualizare_legislativa":"2024-03-15 10:20:00","data_actualizare":"2020-01-01"})")
                                     << "Actualizat: 15.03.2024";
        QTest::newRow("fallback") << QByteArray(R"({"data_actualizare":"2024-03-05"})") << "Actualizat: 05.03.2024";
        // Month and day need two digits; an unpadded date gives no line.
        QTest::newRow("short") << QByteArray(R"({"data_actualizare":"2024-3-5"})") << "";
        // This text is longer than a ten-character date, so a length check alone would let it
        // through.
        QTest::newRow("notNumbers") << QByteArray(R"({"data_actualizare":"ieri, 10:00"})") << "";
        // A present but unreadable legislative date does not fall back.
        QTest::newRow("legislativeBad") << QByteArray(R"({"data_ultima_actualizare_legislativa":"n/a","data_actualizare":"2024-03-05"})")
                                        << "";
        QTest::newRow("none") << QByteArray("{}") << "";
    }
    void shortDate()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        // No value is folded into an empty string, which is what the rows with an empty line
        // expect.
        QCOMPARE(Scim::actualizat(jr::parse(json)->as_object()).value_or(QString()), line);
    }

    void statusAndType()
    {
        // A record without a status and the unknown status further down end in the same label.
        QCOMPARE(Scim::statusLabel(Scim::status(obj("{}"))), QStringLiteral("neimplementat"));
        QCOMPARE(Scim::statusLabel(QStringLiteral("in_lucru")), QStringLiteral("în lucru"));
        QCOMPARE(Scim::statusLabel(QStringLiteral("model_identificat")), QStringLiteral("model identificat"));
        QCOMPARE(Scim::statusLabel(QStringLiteral("altceva")), QStringLiteral("neimplementat"));
        QCOMPARE(Scim::tipIcon(QStringLiteral("necunoscut")), QStringLiteral("scimArticle"));
        QCOMPARE(Scim::iconFor(QStringLiteral("shopping_basket")), QStringLiteral("scimFolderOutline"));
        QCOMPARE(Scim::tipPill(obj(R"({"tip":"proces_verbal"})")), QStringLiteral("proces verbal"));
        // Opening needs both a document and the ready status; each refusal below changes just one
        // of the two.
        QVERIFY(Scim::poateDeschide(obj(R"({"are_docx":1,"status_implementare":"gata_utilizare"})")));
        QVERIFY(!Scim::poateDeschide(obj(R"({"are_docx":0,"status_implementare":"gata_utilizare"})")));
        QVERIFY(!Scim::poateDeschide(obj(R"({"are_docx":1,"status_implementare":"in_lucru"})")));
    }

    void details()
    {
        // The record leaves out the status, the document's size and the remarks, and its second
        // reference and second version are incomplete, to show how gaps are written.
        const Scim::Detaliu d = Scim::detaliu(obj(R"({"denumire":"Decizie","are_docx":1,"parinte_nume":"Proceduri",
            "categorie_nume":"Operaționale","necesita_revizuire":1,
            "referinte_legale":[{"tip":"Lege","numar":"1","an":"2011","titlu":"Educației","articol":"art. 5"},{"tip":"Ordin","titlu":"fără număr"}],
            "versiuni":[{"versiune":"v1","data_creare":"2020-01-01","motiv_upgrade":"nou"},{"versiune":"v2","data_creare":"2021-01-01"}],
            "impacturi_active":[{"severitate":"mare","legislatie_tip":"OUG","legislatie_numar":"3","legislatie_an":"2024","descriere":"schimbă"}]})"));
        // The part before the separator is empty for this record, yet the separator stays.
        QCOMPARE(d.titlu, QStringLiteral(" · Decizie"));
        QCOMPARE(d.status, QStringLiteral("neimplementat"));
        QVERIFY(d.areDocx);
        // The document exists, but the missing status reads as not implemented, so it cannot be
        // opened.
        QVERIFY(!d.poateDeschide);
        // The checks below pick rows by position, so a row added or moved in the details shifts
        // their indexes.
        QCOMPARE(d.proprietati.size(), 11); // no remarks row
        QCOMPARE(d.proprietati[1].second, QStringLiteral("Proceduri › Operaționale"));
        // The size is not in the record, so a question mark stands in its place.
        QCOMPARE(d.proprietati[5].second, QStringLiteral("DA (? bytes)"));
        QCOMPARE(d.proprietati[7].second, QStringLiteral("DA ⚠"));
        QCOMPARE(d.proprietati[8].second, QStringLiteral("—"));
        // Without number and year the slash goes too, leaving two spaces after "Ordin"; without an
        // article the brackets are dropped.
        QCOMPARE(d.referinte, (QStringList{"• Lege 1/2011 — Educației  (art. 5)", "• Ordin  — fără număr"}));
        // A version without a reason loses its brackets but keeps the trailing space.
        QCOMPARE(d.versiuni, (QStringList{"• v1 — 2020-01-01 (nou)", "• v2 — 2021-01-01 "}));
        QCOMPARE(d.impacturi, QStringList{"• [mare] OUG 3/2024 — schimbă"});
    }
};

// Starts only a core application, so nothing tested here may create widgets.
QTEST_GUILESS_MAIN(TestScimRecords)
#include "test_scim_records.moc"
