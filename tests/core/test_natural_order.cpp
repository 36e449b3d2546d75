// The order of texts with numbers in them: numbers by value, Romanian
// letters, case ignored, and a total order for texts a reader cannot tell
// apart; class labels by their year of study, Roman or Arabic.
#include "core/text/natural_order.h"
#include "test_env.h"

#include <QTest>

#include <algorithm>

// A table of ordered pairs drives one check for two comparators, the plain natural order and the
// order of class labels. For plain pairs the sort keys must agree with the direct comparison. A
// last test runs the order through a real sort.
class TestNaturalOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    // Each pair in the order given, by the plain natural order or, for class
    // labels, by year of study first (Roman or Arabic).
    void pairs_data()
    {
        // Picks the comparator for the row; in both cases `first` has to sort strictly before
        // `second`.
        QTest::addColumn<bool>("clase");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Compared by characters, "105" would come first, as '1' is below '9'; by value 99 is
        // below 105.
        QTest::newRow("series number") << false << "CANT 99"
                                       << "CANT 105";
        // The letters before a number decide first: "AB" precedes "CANT" although 900 is more than
        // 1.
        QTest::newRow("series before number") << false << "AB 900"
                                              << "CANT 1";
        QTest::newRow("registration number") << false << "Nr. 9/2024"
                                             << "Nr. 10/2024";
        // The first numbers are equal, so the comparison must go on past the slash to 2023 and
        // 2024.
        QTest::newRow("number then year") << false << "12/2023"
                                          << "12/2024";
        // Twenty nines against a one with twenty zeros: both are beyond 2^64, about 1.8 x 10^19,
        // so numbers read into a 64-bit integer would overflow.
        QTest::newRow("longer than 64 bits") << false << "99999999999999999999"
                                             << "100000000000000000000";
        QTest::newRow("diacritics") << false << "Stan"
                                    << "Ștefan";
        // By character codes 'B' (66) precedes 'a' (97) and the pair would turn round.
        QTest::newRow("case ignored") << false << "ana"
                                      << "Bogdan";
        QTest::newRow("prefix first") << false << "CANT"
                                      << "CANT 1";
        // Equal once case is ignored, so the characters decide, 'A' (65) before 'a' (97).
        // Different texts thus never compare as equal and a sorted list has one fixed order.
        QTest::newRow("same reading: by characters") << false << "Ana"
                                                     << "ana";
        // Both numbers are 7 by value; the tie goes to the characters, '0' before '7'.
        QTest::newRow("leading zero: by characters") << false << "CANT 007"
                                                     << "CANT 7";
        // As plain text "IX" would precede "V"; as years 5 is below 9. The letter after the year,
        // B against A, must not count before the year does.
        QTest::newRow("class: V before IX") << true << "V B"
                                            << "IX A";
        QTest::newRow("class: IX before X") << true << "IX B"
                                            << "X A";
        QTest::newRow("class: X before XII") << true << "X C"
                                             << "XII A";
        // "XII" is also the beginning of "XIII", so the whole numeral has to be read before the
        // years 12 and 13 are compared.
        QTest::newRow("class: XII before XIII") << true << "XII B"
                                                << "XIII A";
        // The article "a" and the ending "-a" are no part of the numeral; the years compared are 8
        // and 11.
        QTest::newRow("class: with article and ending") << true << "a VIII-a B"
                                                        << "a XI-a A";
        QTest::newRow("class: III before VIII") << true << "a III-a A"
                                                << "a VIII-a A";
        QTest::newRow("class: the word Clasa") << true << "Clasa a IX-a A — Matematică"
                                               << "Clasa a X-a A";
        QTest::newRow("class: Arabic") << true << "5A"
                                       << "10A";
        QTest::newRow("class: Arabic with a blank") << true << "9 B"
                                                    << "10 A";
        // The preparatory year goes before year 1, though "P" follows "I" in the alphabet.
        QTest::newRow("class: preparatory first") << true << "Preg. A"
                                                  << "I A";
        QTest::newRow("class: preparatory spelled out") << true << "Clasa pregătitoare B"
                                                        << "Clasa I A";
        QTest::newRow("class: same year, by letter") << true << "IX A"
                                                     << "IX B";
        // With equal years the rest of the label is compared by natural order, so 2 comes before
        // 10.
        QTest::newRow("class: same year, numbers inside") << true << "IX 2"
                                                          << "IX 10";
        // A label without a year goes after the highest year, though "N" precedes "X" in the
        // alphabet.
        QTest::newRow("class: no year last") << true << "XIII A"
                                             << "Necunoscută";
        QTest::newRow("class: neither, natural") << true << "Grupa A"
                                                 << "Grupa B";
    }
    void pairs()
    {
        QFETCH(bool, clase);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const auto compare = clase ? NaturalOrder::compareClase : NaturalOrder::compare;
        // Only the sign counts, not the size. Each pair is checked in both directions, since a
        // comparator that contradicts itself when its arguments are swapped would break a sort.
        QVERIFY(compare(first, second) < 0);
        QVERIFY(compare(second, first) > 0);
        QCOMPARE(compare(first, first), 0);
        // Keys are held to the plain order only; the class rows expect an order by year and skip
        // this part.
        if (!clase) {
            // Sort keys order as their texts do.
            QVERIFY(NaturalOrder::lessKey(NaturalOrder::key(first), NaturalOrder::key(second)));
            QVERIFY(!NaturalOrder::lessKey(NaturalOrder::key(second), NaturalOrder::key(first)));
            QCOMPARE(NaturalOrder::compareKeys(NaturalOrder::key(first), NaturalOrder::key(first)), 0);
        }
    }

    void sortsAList()
    {
        QStringList l{QStringLiteral("CANT 105"), QStringLiteral("CANT 99"), QStringLiteral("CANT 1000"), QStringLiteral("CANT 101")};
        // `std::sort` requires a strict weak ordering; "CANT 1000" would come first here if
        // compared by characters.
        std::sort(l.begin(), l.end(), NaturalOrder::less);
        // The outer parentheses are needed: braces do not protect commas inside a macro argument.
        QCOMPARE(l, (QStringList{QStringLiteral("CANT 99"), QStringLiteral("CANT 101"), QStringLiteral("CANT 105"),
                                 QStringLiteral("CANT 1000")}));
    }
};

QTEST_MAIN(TestNaturalOrder)
#include "test_natural_order.moc"
