// Romanian date and number forms, the start of the school year, counts
// with their nouns and class names with their word "Clasa".
#include "core/text/format_ro.h"
#include "test_env.h"

#include <QTest>

class TestFormatRo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    void dates()
    {
        // Day and month differ and both are below 10, so a swapped order or a lost leading zero
        // shows up in all three forms.
        const QDate d(2024, 3, 5);
        QCOMPARE(FormatRo::wireDate(d), QStringLiteral("2024-03-05"));
        QCOMPARE(FormatRo::displayDate(d), QStringLiteral("05.03.2024"));
        QCOMPARE(FormatRo::slashDate(d), QStringLiteral("05/03/2024"));
        // A default QDate is invalid and gives empty text, not a made-up date.
        QCOMPARE(FormatRo::wireDate(QDate()), QString());
    }

    // A text that is a date as a whole, with or without a time, comes out as day/month/year and
    // loses the time. Other text comes back unchanged, so the caller gets no sign that it was not
    // a date.
    void serverDates_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "2024-03-05"
                              << "05/03/2024";
        QTest::newRow("date and time") << "2024-03-05 10:20:00"
                                       << "05/03/2024";
        QTest::newRow("ISO date and time") << "2024-03-05T10:20:00"
                                           << "05/03/2024";
        QTest::newRow("short time") << "2024-03-05 10:20"
                                    << "05/03/2024";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("dotted stays") << "05.03.2024"
                                      << "05.03.2024";
        // The shape is right but 30 February does not exist, so merely rearranging the characters
        // would wrongly give 30/02/2024.
        QTest::newRow("impossible day stays") << "2024-02-30"
                                              << "2024-02-30";
        QTest::newRow("text stays") << "ieri"
                                    << "ieri";
        // The first ten characters are a good date, but the rest is no time: the whole text has to
        // match before anything is converted.
        QTest::newRow("trailing words stay") << "2024-03-05 dimineața"
                                             << "2024-03-05 dimineața";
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
        QTest::newRow("half") << 9.5 << "9,50"
                              << "9.50";
        QTest::newRow("whole") << 10.0 << "10,00"
                               << "10.00";
        // Rounded, not cut off: cutting after two decimals would give 8.66.
        QTest::newRow("rounds") << 8.666 << "8,67"
                                << "8.67";
        QTest::newRow("zero") << 0.0 << "0,00"
                              << "0.00";
    }

    void decimals()
    {
        QFETCH(double, value);
        QFETCH(QString, comma);
        QFETCH(QString, point);
        QCOMPARE(FormatRo::decimal2(value), comma);
        QCOMPARE(FormatRo::decimal2Point(value), point);
    }

    // From 1 September on, the start lies in the same calendar year; before that day it lies in
    // the previous one.
    void schoolYearStart_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::newRow("March: last September") << QDate(2025, 3, 15) << QDate(2024, 9, 1);
        QTest::newRow("October: this September") << QDate(2025, 10, 10) << QDate(2025, 9, 1);
        QTest::newRow("1 September itself") << QDate(2025, 9, 1) << QDate(2025, 9, 1);
        // The last day before the switch: the start is in 2025 - 1 = 2024. Together with the row
        // for 1 September this fixes the boundary to the day.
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

    // "de" goes before the noun when the last two digits are 00 or from 20 up, so 119 gives "119
    // note" and 120 gives "120 de note". Zero is the exception and takes no "de". The singular is
    // for 1 and -1 alone: 101 ends in 01 but is plural.
    void counts_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("shown");
        // The column holds qint64 and QTest wants the exact type, so a bare 0, which is an int,
        // would stop the test with a type error.
        QTest::newRow("none") << qint64(0) << "0 note";
        QTest::newRow("one") << qint64(1) << "1 notă";
        QTest::newRow("two") << qint64(2) << "2 note";
        QTest::newRow("nineteen") << qint64(19) << "19 note";
        QTest::newRow("twenty") << qint64(20) << "20 de note";
        QTest::newRow("twenty-one") << qint64(21) << "21 de note";
        QTest::newRow("hundred") << qint64(100) << "100 de note";
        QTest::newRow("hundred and one") << qint64(101) << "101 note";
        QTest::newRow("hundred and nineteen") << qint64(119) << "119 note";
        QTest::newRow("hundred and twenty") << qint64(120) << "120 de note";
        QTest::newRow("thousand and five") << qint64(1005) << "1005 note";
        // The sign plays no part in choosing the noun or "de"; only the size of the number does.
        QTest::newRow("minus one") << qint64(-1) << "-1 notă";
        QTest::newRow("minus twenty") << qint64(-20) << "-20 de note";
    }
    void counts()
    {
        QFETCH(qint64, n);
        QFETCH(QString, shown);
        QCOMPARE(FormatRo::count(n, QStringLiteral("notă"), QStringLiteral("note")), shown);
        // A count sent as text reads the same.
        QCOMPARE(FormatRo::count(QString::number(n), QStringLiteral("notă"), QStringLiteral("note")), shown);
    }

    // A text that is not a whole number is kept as it came and gets the plural without "de". Only
    // a whole number goes through the rules checked in counts.
    void countsAsText_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blanks around") << " 1 "
                                       << "1 zi";
        QTest::newRow("dash") << "-"
                              << "- zile";
        QTest::newRow("empty") << ""
                               << " zile";
        QTest::newRow("not whole") << "2.5"
                                   << "2.5 zile";
    }
    void countsAsText()
    {
        QFETCH(QString, n);
        QFETCH(QString, shown);
        QCOMPARE(FormatRo::count(n, QStringLiteral("zi"), QStringLiteral("zile")), shown);
    }

    // stripClasa drops the word at the start of a name, in upper or lower case, and trims the
    // blanks. withClasa gives the same result as putting the word before the stripped name, so a
    // name that already has it does not get it twice.
    void classNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stripped");
        QTest::addColumn<QString>("titled");
        QTest::newRow("leading word") << "Clasa a VI-a B"
                                      << "a VI-a B"
                                      << "Clasa a VI-a B";
        QTest::newRow("no word") << "a IX-a A"
                                 << "a IX-a A"
                                 << "Clasa a IX-a A";
        QTest::newRow("any case, blanks") << "  CLASA   a IX-a "
                                          << "a IX-a"
                                          << "Clasa a IX-a";
        QTest::newRow("longer name") << "Clasa a IX-a A — Mate-Info"
                                     << "a IX-a A — Mate-Info"
                                     << "Clasa a IX-a A — Mate-Info";
        // Only a leading word is removed; the one at the end belongs to the name.
        QTest::newRow("word inside") << "a V-a Clasa"
                                     << "a V-a Clasa"
                                     << "Clasa a V-a Clasa";
        // The word has to end where "Clasa" ends: cutting five letters without that check would
        // leave "ment".
        QTest::newRow("word starting a longer word") << "Clasament"
                                                     << "Clasament"
                                                     << "Clasa Clasament";
        // With no name left, the title is the bare word with no blank after it.
        QTest::newRow("the word alone") << "Clasa"
                                        << ""
                                        << "Clasa";
        QTest::newRow("empty") << ""
                               << ""
                               << "Clasa";
        QTest::newRow("code") << "6B"
                              << "6B"
                              << "Clasa 6B";
    }
    void classNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, stripped);
        QFETCH(QString, titled);
        QCOMPARE(FormatRo::stripClasa(name), stripped);
        QCOMPARE(FormatRo::withClasa(QStringLiteral("Clasa"), name), titled);
        // The lower-case word of a running sentence reads the same way.
        QCOMPARE(FormatRo::withClasa(QStringLiteral("clasa"), name), u'c' + titled.mid(1));
    }
};

QTEST_GUILESS_MAIN(TestFormatRo)
#include "test_format_ro.moc"
