// How the template libraries arrange their lists: the global library's
// groups, their order and their rows' order, its category chips and the
// category filter; the own library's groups by type (unknown types by
// their key) and the shared templates' groups by school; the count and
// size texts; and the document store's rules (the status toggle, the
// range chip's label, stored dates, the type chips, the list's filters, the
// cards' lines).
#include "modules/contracte/contracte_documente.h"
#include "modules/contracte/contracte_templates.h"
#include "test_env.h"

#include <QTest>

using namespace Contracte;

namespace {
// "categorie:denumire" items.
QList<TemplateGlobal> globals(const QStringList &items)
{
    // Ids run 1, 2, 3 in input order, so the order of the strings is also the order of the list
    // the grouping functions receive.
    QList<TemplateGlobal> out;
    qint64 id = 1;
    for (const QString &it : items) {
        TemplateGlobal t;
        t.id = id++;
        t.categorie = it.section(u':', 0, 0);
        // Everything after the first colon becomes the name, so a name here may itself contain
        // colons. In personals() the name is one bounded section and a colon would cut it short.
        t.denumire = it.section(u':', 1);
        out << t;
    }
    return out;
}

// "sursa:tip:denumire:school" items.
QList<TemplatePersonal> personals(const QStringList &items)
{
    QList<TemplatePersonal> out;
    qint64 id = 1;
    for (const QString &it : items) {
        TemplatePersonal t;
        t.id = id++;
        t.sursa = it.section(u':', 0, 0);
        t.tip = it.section(u':', 1, 1);
        t.denumire = it.section(u':', 2, 2);
        const QString school = it.section(u':', 3, 3);
        // The fourth section has three cases: a name is stored as it is, "-" explicitly assigns a
        // null QString, and a missing or empty section leaves the field as constructed. The last
        // two let the shared groups be tested for both forms of an unknown school.
        if (!school.isEmpty())
            t.sursaDenumire = school == QLatin1String("-") ? QString() : school;
        out << t;
    }
    return out;
}

// "Title(n): a, b" per group.
template<typename T>
QStringList shape(const QList<TemplateGroup<T>> &groups)
{
    // Flattens groups into one string each, so a single QCOMPARE checks titles, group order and
    // row order together. It works for both template types because it reads only denumire. No
    // groups gives an empty list.
    QStringList out;
    for (const auto &g : groups) {
        QStringList names;
        for (const T &t : g.templates)
            names << t.denumire;
        out << QStringLiteral("%1: %2").arg(g.title, names.join(QStringLiteral(", ")));
    }
    return out;
}
} // namespace

// Qt Test runs each private slot once per row of the slot with the same name plus _data, or once
// if there is none. QFETCH finds values by column name and type, so a renamed column must change
// in both slots.
class TestContracteTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void globalGroups_data()
    {
        QTest::addColumn<QStringList>("templates");
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("chips");
        // Labels compare by the code units of their lower case form: "î" is U+00EE, above "r" at
        // U+0072, so "Înștiințare" comes after "Regulament" instead of beside "i". The chips
        // follow the same label order but are given as keys.
        QTest::newRow("labels in lower case, by code unit")
            << QStringList{"instiintare:Ședință", "regulament:ROI", "anexa:Listă", "adeverinta:Elev", "act_aditional:Salariu"}
            << QString()
            << QStringList{"Act adițional: Salariu", "Adeverință: Elev", "Anexă: Listă", "Regulament: ROI", "Înștiințare: Ședință"}
            << QStringList{"act_aditional", "adeverinta", "anexa", "regulament", "instiintare"};
        // "abc" and "Abc" are equal in lower case and must keep their input order, so the sort has
        // to be stable. "ă" (U+0103) lies above "z" (U+007A), which puts "Ăla" last.
        QTest::newRow("names in lower case, the list's order for equals")
            << QStringList{"cerere:Bcd", "cerere:abc", "cerere:Abc", "cerere:Ăla", "cerere:zet"} << QString()
            << QStringList{"Cerere: abc, Abc, Bcd, zet, Ăla"} << QStringList{"cerere"};
        // The raw key serves as the title and is sorted among the labels, here between "Anexă" and
        // "Regulament".
        QTest::newRow("an unknown key is its own group, without a chip")
            << QStringList{"regulament:R", "formular_special:F", "anexa:A"} << QString()
            << QStringList{"Anexă: A", "formular_special: F", "Regulament: R"} << QStringList{"anexa", "regulament"};
        // The filter narrows the groups only. Chips still come from the full list, so "decizie"
        // stays available while "cerere" is chosen.
        QTest::newRow("the chosen category alone") << QStringList{"cerere:C1", "decizie:D", "cerere:C0"} << "cerere"
                                                   << QStringList{"Cerere: C0, C1"} << QStringList{"cerere", "decizie"};
        QTest::newRow("a category no longer present: nothing")
            << QStringList{"cerere:C"} << "raport" << QStringList{} << QStringList{"cerere"};
        QTest::newRow("no templates") << QStringList{} << QString() << QStringList{} << QStringList{};
    }
    void globalGroups()
    {
        QFETCH(QStringList, templates);
        QFETCH(QString, categorie);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, chips);
        const QList<TemplateGlobal> list = globals(templates);
        std::optional<QString> cat;
        // An empty column means no filter, passed as nullopt, so these rows can't express a filter
        // on an empty category.
        if (!categorie.isEmpty())
            cat = categorie;
        QCOMPARE(shape(groupGlobal(list, cat)), groups);
        QCOMPARE(presentCategories(list), chips);
    }

    void ownGroups_data()
    {
        QTest::addColumn<QStringList>("templates");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("shared");
        QTest::newRow("types by label, a diacritic last")
            << QStringList{"propriu:regulament:R", "propriu:instiintare:I", "propriu:cerere:b", "propriu:cerere:A"}
            << QStringList{"Cerere: A, b", "Regulament: R", "Înștiințare: I"} << QStringList{};
        QTest::newRow("a type without a label shows its key")
            << QStringList{"propriu:alt_document:X", "propriu:anexa:Y", "propriu:contract:Z"}
            << QStringList{"alt_document: X", "Anexă: Y", "Contract: Z"} << QStringList{};
        // "Școala 2" stays ahead of "Liceul 1" because it is met first, and "Zeta" stays ahead of
        // "Beta" for the same reason. The null school and the unset one fall into a single group.
        QTest::newRow("schools in first appearance, rows unsorted, unknown school")
            << QStringList{"partajat:cerere:Zeta:Școala 2", "partajat:anexa:Alfa:Liceul 1",
                           "partajat:cerere:Beta:Școala 2", "partajat:anexa:Fără:-", "partajat:anexa:Nimic:"}
            << QStringList{} << QStringList{"Școala 2: Zeta, Beta", "Liceul 1: Alfa", "Sursă necunoscută: Fără, Nimic"};
        QTest::newRow("another source is in neither tab")
            << QStringList{"global:cerere:G", "propriu:cerere:P", "partajat:cerere:S:Școala"}
            << QStringList{"Cerere: P"} << QStringList{"Școala: S"};
    }
    void ownGroups()
    {
        QFETCH(QStringList, templates);
        QFETCH(QStringList, own);
        QFETCH(QStringList, shared);
        const QList<TemplatePersonal> list = personals(templates);
        // Both functions get the same mixed list, so each must pick out its own sursa value
        // itself.
        QCOMPARE(shape(groupOwnByType(list)), own);
        QCOMPARE(shape(groupSharedBySchool(list)), shared);
    }

    void texts_data()
    {
        // The functions under test run while the table is being built; texts() only compares the
        // finished strings.
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1023 B") << sizeText(1023) << "1023 B";
        QTest::newRow("1.0 KB") << sizeText(1024) << "1.0 KB";
        QTest::newRow("1.5 KB") << sizeText(1536) << "1.5 KB";
        QTest::newRow("1.0 MB") << sizeText(1048576) << "1.0 MB";
        // 2048000 / 1048576 is about 1.95, which one decimal rounds to 2.0.
        QTest::newRow("2.0 MB") << sizeText(2048000) << "2.0 MB";
        QTest::newRow("picked 1536 bytes") << kilobytesText(1536) << "1.5 KB";
        // 100 / 1024 is about 0.098, shown as 0.1. Unlike sizeText, kilobytesText doesn't switch
        // to bytes below 1024.
        QTest::newRow("picked 100 bytes") << kilobytesText(100) << "0.1 KB";
        QTest::newRow("one template") << templateCount(1) << "1 template";
        QTest::newRow("two templates") << templateCount(2) << "2 template-uri";
        // Romanian puts "de" between the number and the noun from 20 on, but not after 2.
        QTest::newRow("twenty templates") << templateCount(20) << "20 de template-uri";
        QTest::newRow("own label") << ownTypeLabel(QStringLiteral("fisa_post")) << "Fișă post";
        QTest::newRow("own label unknown") << ownTypeLabel(QStringLiteral("alt_document")) << "alt_document";
    }
    void texts()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void documentRules_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("draft locks") << nextStatus(QStringLiteral("draft")) << "finalizat";
        QTest::newRow("final unlocks") << nextStatus(QStringLiteral("finalizat")) << "draft";
        // Only "draft" leads to "finalizat"; any other status, even one not known, goes back to
        // "draft".
        QTest::newRow("unknown unlocks") << nextStatus(QStringLiteral("arhivat")) << "draft";
        QTest::newRow("no range") << rangeLabel(std::nullopt) << "Interval dată";
        QTest::newRow("one day") << rangeLabel(DayRange{QDate(2024, 3, 5), QDate(2024, 3, 5)}) << "05.03.24";
        QTest::newRow("two days") << rangeLabel(DayRange{QDate(2024, 3, 5), QDate(2024, 3, 20)}) << "05.03.24 - 20.03.24";
        QTest::newRow("stored date") << documentDate(QStringLiteral("2024-03-05")) << "05.03.2024";
        // Text that can't be read as an ISO date is shown unchanged, not blanked.
        QTest::newRow("unreadable date") << documentDate(QStringLiteral("01/03/2026")) << "01/03/2026";
        // One document is changed step by step, and each row stores the text computed at that
        // moment. Moving a row across an assignment changes its expected value.
        DocumentMeu d;
        d.fisierNume = QStringLiteral("A.docx");
        d.fisierDimensiune = 1536;
        QTest::newRow("no number, no date") << documentNumberLine(d) << "";
        QTest::newRow("file line") << documentFileLine(d) << "A.docx · 1.5 KB";
        d.numarDocument = QStringLiteral("15");
        QTest::newRow("number only") << documentNumberLine(d) << "Nr: 15";
        d.dataDocument = QStringLiteral("2026-03-01");
        QTest::newRow("number and date") << documentNumberLine(d) << "Nr: 15 · 01.03.2026";
        // With the number gone, the date must stand alone, without "Nr:" or the separator.
        d.numarDocument.reset();
        QTest::newRow("date only") << documentNumberLine(d) << "01.03.2026";
        d.templateDenumire = QStringLiteral("Cerere");
        QTest::newRow("from a template") << documentFileLine(d) << "A.docx · 1.5 KB · din \"Cerere\"";
    }
    void documentRules()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void documentChipsAndFilters()
    {
        QList<DocumentMeu> docs;
        // The input has a repeated type and an unknown one: "contract" must give one chip and
        // "necunoscut" none.
        for (const char *tip : {"raport", "contract", "necunoscut", "contract", "adeverinta"}) {
            DocumentMeu d;
            d.tip = QString::fromLatin1(tip);
            docs << d;
        }
        // The result follows neither input order nor the alphabet. The extra parentheses keep the
        // macro from splitting its arguments at the commas inside the braces.
        QCOMPARE(documentChips(docs, std::nullopt), (QStringList{"contract", "adeverinta", "raport"}));
        // A chosen type keeps its chip even when no document has it, in its ordinary place between
        // the others, so the active filter stays visible.
        QCOMPARE(documentChips(docs, QStringLiteral("decizie")), (QStringList{"contract", "adeverinta", "decizie", "raport"}));
        QCOMPARE(documentChips({}, QStringLiteral("anexa")), QStringList{"anexa"});
        // A search of spaces alone counts as no search, so all four filters must stay unset.
        const auto none = documentFilters(std::nullopt, QStringLiteral("   "), std::nullopt);
        QVERIFY(!none.tip && !none.q && !none.dataStart && !none.dataEnd);
        // The search text is trimmed, and a one-day range fills both ends with the same ISO date.
        const auto all = documentFilters(QStringLiteral("cerere"), QStringLiteral("  Popescu "),
                                         DayRange{QDate(2024, 3, 5), QDate(2024, 3, 5)});
        QCOMPARE(*all.tip, QStringLiteral("cerere"));
        QCOMPARE(*all.q, QStringLiteral("Popescu"));
        QCOMPARE(*all.dataStart, QStringLiteral("2024-03-05"));
        QCOMPARE(*all.dataEnd, QStringLiteral("2024-03-05"));
    }

    void typeTables()
    {
        // The count is pinned, so adding or removing a type means updating this number. The loop
        // then checks that each label matches what documentKindLabel gives for the same key.
        QCOMPARE(ownTemplateTypes().size(), 17);
        for (const DocumentKind &k : ownTemplateTypes())
            QCOMPARE(documentKindLabel(QString::fromLatin1(k.key)), k.label);
        QVERIFY(isContractType(QStringLiteral("contract")));
        QVERIFY(isContractType(QStringLiteral("act_aditional")));
        QVERIFY(!isContractType(QStringLiteral("anexa")));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include must
// follow the class, because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestContracteTemplates)
#include "test_contracte_templates.moc"
