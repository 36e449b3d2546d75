/*
 * Checks that CnpValidator names the right fault for a bad CNP and accepts good ones. A table
 * feeds each number and its expected Romanian message to one check, which asks both valideaza and
 * esteValid, so the two cannot drift apart. A separate test works out the control sum with its own
 * weights, for the case where the remainder modulo 11 is 10 and does not fit in one digit.
 */
#include "core/text/cnp_validator.h"

#include <QTest>

// Builds a CNP from its first 12 digits with the right control digit.
static QString withControl(const QString &first12)
{
    // The digit comes from the validator itself, so rows built here test the other rules, not the
    // arithmetic. The literal row "valid" pins that: its weighted sum is 106, and 106 % 11 = 7.
    return first12 + QString::number(CnpValidator::cifraControl(first12));
}

class TestCnpValidator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QString>("message"); // empty: valid

        QTest::newRow("valid") << QStringLiteral("1800101040017") << QString();
        QTest::newRow("12 digits") << QStringLiteral("180010104001") << QStringLiteral("CNP nu are exact 13 cifre");
        QTest::newRow("leading blank") << QStringLiteral(" 1800101040017") << QStringLiteral("CNP nu are exact 13 cifre");
        QTest::newRow("trailing blank") << QStringLiteral("1800101040017 ") << QStringLiteral("CNP nu are exact 13 cifre");
        QTest::newRow("letter") << QStringLiteral("18001010400A7") << QStringLiteral("CNP conține caractere ne-numerice");
        QTest::newRow("first digit 0") << QStringLiteral("0800101040017") << QStringLiteral("Prima cifră CNP trebuie 1-9");
        QTest::newRow("month 13") << QStringLiteral("1801301040017") << QStringLiteral("Lună invalidă: 13");
        QTest::newRow("month 00") << QStringLiteral("1800001040017") << QStringLiteral("Lună invalidă: 0");
        QTest::newRow("day 00") << QStringLiteral("1800100040017") << QStringLiteral("Zi invalidă: 0");
        QTest::newRow("day 32") << QStringLiteral("1800132040017") << QStringLiteral("Zi invalidă: 32");
        QTest::newRow("29 Feb 1901") << QStringLiteral("1010229040017") << QStringLiteral("Data nașterii invalidă: 29-02-1901");
        QTest::newRow("31 Apr") << QStringLiteral("1800431040017") << QStringLiteral("Data nașterii invalidă: 31-04-1980");
        QTest::newRow("29 Feb 2000 ok") << withControl(QStringLiteral("500022904001")) << QString();
        // First digit 3 puts year 00 in 1800, which is not a leap year; the 5 above puts it in
        // 2000, which is.
        QTest::newRow("century 1800") << QStringLiteral("3000229040017") << QStringLiteral("Data nașterii invalidă: 29-02-1800");
        QTest::newRow("county 00") << QStringLiteral("1800101000017") << QStringLiteral("Cod județ CNP invalid: 0 (minim 01)");
        QTest::newRow("county 99 ok") << withControl(QStringLiteral("180010199001")) << QString();
        // The matching control digit would be 9 (97 % 11), so this row also shows that the serial
        // is checked before the control digit.
        QTest::newRow("serial 000") << QStringLiteral("1800101040007") << QStringLiteral("Număr ordine CNP = 000");
        QTest::newRow("bad control") << QStringLiteral("1800101040018")
                                     << QStringLiteral("Cifră de control CNP invalidă (calculată 7, primită 8)");
        // Month 13, day 00, county 00 and serial 000 are wrong as well, yet only the first digit
        // is reported.
        QTest::newRow("first failing rule wins") << QStringLiteral("0801300000000") << QStringLiteral("Prima cifră CNP trebuie 1-9");
    }
    void rules()
    {
        QFETCH(QString, cnp);
        QFETCH(QString, message);
        const auto result = CnpValidator::valideaza(cnp);
        if (message.isEmpty()) {
            QVERIFY2(!result, qPrintable(result.value_or(QString())));
            QVERIFY(CnpValidator::esteValid(cnp));
        } else {
            QCOMPARE(result.value_or(QStringLiteral("<valid>")), message);
            QVERIFY(!CnpValidator::esteValid(cnp));
        }
    }

    void remainderTenNeedsControlOne()
    {
        // A 12-digit prefix whose weighted sum leaves 10.
        static const int w[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
        QString found;
        // The fixed nine digits give a sum of 97. Serial 005 adds 5 * 9 = 45, and 142 % 11 = 10,
        // so the search stops there.
        for (int serial = 1; serial < 1000 && found.isEmpty(); ++serial) {
            const QString pre = QStringLiteral("180010104") + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
            int sum = 0;
            for (int i = 0; i < 12; ++i)
                sum += pre.at(i).digitValue() * w[i];
            if (sum % 11 == 10)
                found = pre;
        }
        QVERIFY(!found.isEmpty());
        QVERIFY(CnpValidator::esteValid(found + u'1'));
        QVERIFY(!CnpValidator::esteValid(found + u'0'));
    }
};

QTEST_GUILESS_MAIN(TestCnpValidator)
#include "test_cnp_validator.moc"
