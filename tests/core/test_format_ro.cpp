// Romanian date and number forms, and the start of the school year.
#include "core/text/format_ro.h"
#include "test_env.h"

#include <QTest>

class TestFormatRo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    void dates()
    {
        const QDate d(2024, 3, 5);
        QCOMPARE(FormatRo::wireDate(d), QStringLiteral("2024-03-05"));
        QCOMPARE(FormatRo::displayDate(d), QStringLiteral("05.03.2024"));
        QCOMPARE(FormatRo::slashDate(d), QStringLiteral("05/03/2024"));
        QCOMPARE(FormatRo::wireDate(QDate()), QString());
    }

    void serverDates_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "2024-03-05" << "05/03/2024";
        QTest::newRow("date and time") << "2024-03-05 10:20:00" << "05/03/2024";
        QTest::newRow("ISO date and time") << "2024-03-05T10:20:00" << "05/03/2024";
        QTest::newRow("short time") << "2024-03-05 10:20" << "05/03/2024";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("dotted stays") << "05.03.2024" << "05.03.2024";
        QTest::newRow("impossible day stays") << "2024-02-30" << "2024-02-30";
        QTest::newRow("text stays") << "ieri" << "ieri";
        QTest::newRow("trailing words stay") << "2024-03-05 dimineața" << "2024-03-05 dimineața";
    }

    void serverDates()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(FormatRo::serverDateSlashed(stored), shown);
    }

    void decimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("point");
        QTest::newRow("half") << 9.5 << "9,50" << "9.50";
        QTest::newRow("whole") << 10.0 << "10,00" << "10.00";
        QTest::newRow("rounds") << 8.666 << "8,67" << "8.67";
        QTest::newRow("zero") << 0.0 << "0,00" << "0.00";
    }

    void decimals()
    {
        QFETCH(double, value);
        QFETCH(QString, comma);
        QFETCH(QString, point);
        QCOMPARE(FormatRo::decimal2(value), comma);
        QCOMPARE(FormatRo::decimal2Point(value), point);
    }

    void schoolYearStart_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::newRow("March: last September") << QDate(2025, 3, 15) << QDate(2024, 9, 1);
        QTest::newRow("October: this September") << QDate(2025, 10, 10) << QDate(2025, 9, 1);
        QTest::newRow("1 September itself") << QDate(2025, 9, 1) << QDate(2025, 9, 1);
        QTest::newRow("31 August") << QDate(2025, 8, 31) << QDate(2024, 9, 1);
        QTest::newRow("1 January") << QDate(2026, 1, 1) << QDate(2025, 9, 1);
        QTest::newRow("31 December") << QDate(2025, 12, 31) << QDate(2025, 9, 1);
    }

    void schoolYearStart()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QCOMPARE(FormatRo::schoolYearStart(today), start);
    }
};

QTEST_GUILESS_MAIN(TestFormatRo)
#include "test_format_ro.moc"
