// The order of texts with numbers in them: numbers by value, Romanian
// letters, case ignored, and a total order for texts a reader cannot tell
// apart; class labels by their year of study, Roman or Arabic.
#include "core/text/natural_order.h"
#include "test_env.h"

#include <QTest>

#include <algorithm>

class TestNaturalOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    void pairs_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("series number") << "CANT 99" << "CANT 105";
        QTest::newRow("series before number") << "AB 900" << "CANT 1";
        QTest::newRow("registration number") << "Nr. 9/2024" << "Nr. 10/2024";
        QTest::newRow("number then year") << "12/2023" << "12/2024";
        QTest::newRow("longer than 64 bits") << "99999999999999999999" << "100000000000000000000";
        QTest::newRow("diacritics") << "Stan" << "Ștefan";
        QTest::newRow("case ignored") << "ana" << "Bogdan";
        QTest::newRow("prefix first") << "CANT" << "CANT 1";
        QTest::newRow("same reading: by characters") << "Ana" << "ana";
        QTest::newRow("leading zero: by characters") << "CANT 007" << "CANT 7";
    }
    void pairs()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QVERIFY(NaturalOrder::compare(first, second) < 0);
        QVERIFY(NaturalOrder::compare(second, first) > 0);
        QCOMPARE(NaturalOrder::compare(first, first), 0);
    }

    void sortsAList()
    {
        QStringList l{QStringLiteral("CANT 105"), QStringLiteral("CANT 99"), QStringLiteral("CANT 1000"),
                      QStringLiteral("CANT 101")};
        std::sort(l.begin(), l.end(), NaturalOrder::less);
        QCOMPARE(l, (QStringList{QStringLiteral("CANT 99"), QStringLiteral("CANT 101"), QStringLiteral("CANT 105"),
                                 QStringLiteral("CANT 1000")}));
    }

    // Class labels: the year of study first, Roman or Arabic.
    void classes_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("V before IX") << "V B" << "IX A";
        QTest::newRow("IX before X") << "IX B" << "X A";
        QTest::newRow("X before XII") << "X C" << "XII A";
        QTest::newRow("XII before XIII") << "XII B" << "XIII A";
        QTest::newRow("with article and ending") << "a VIII-a B" << "a XI-a A";
        QTest::newRow("III before VIII") << "a III-a A" << "a VIII-a A";
        QTest::newRow("the word Clasa") << "Clasa a IX-a A — Matematică" << "Clasa a X-a A";
        QTest::newRow("Arabic") << "5A" << "10A";
        QTest::newRow("Arabic with a blank") << "9 B" << "10 A";
        QTest::newRow("preparatory first") << "Preg. A" << "I A";
        QTest::newRow("preparatory spelled out") << "Clasa pregătitoare B" << "Clasa I A";
        QTest::newRow("same year: by letter") << "IX A" << "IX B";
        QTest::newRow("same year: numbers inside") << "IX 2" << "IX 10";
        QTest::newRow("no year last") << "XIII A" << "Necunoscută";
        QTest::newRow("neither: natural") << "Grupa A" << "Grupa B";
    }
    void classes()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QVERIFY(NaturalOrder::compareClase(first, second) < 0);
        QVERIFY(NaturalOrder::compareClase(second, first) > 0);
        QCOMPARE(NaturalOrder::compareClase(first, first), 0);
    }
};

QTEST_MAIN(TestNaturalOrder)
#include "test_natural_order.moc"
