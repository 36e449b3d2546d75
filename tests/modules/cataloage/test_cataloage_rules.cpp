// The printed catalogues' rules without a screen: the state read from the
// check script (only the boolean true counts), the date shown, the file
// names of both formats and the A3 address.
#include "modules/cataloage/cataloage_rules.h"

#include <QTest>

class TestCataloageRules : public QObject {
    Q_OBJECT
private slots:
    void formatDate_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("blank") << "2026-10-01 09:30:00"
                               << "01.10.2026 09:30";
        // Seconds are cut off, not rounded: 14:05:59 stays 14:05. Milliseconds in the next row go
        // the same way.
        QTest::newRow("T") << "2026-10-01T14:05:59"
                           << "01.10.2026 14:05";
        QTest::newRow("ms") << "2026-03-05T08:07:06.123"
                            << "05.03.2026 08:07";
        // A date without a time is shown as midnight.
        QTest::newRow("dateOnly") << "2026-12-24"
                                  << "24.12.2026 00:00";
        QTest::newRow("noSeconds") << "2026-12-24 18:30"
                                   << "24.12.2026 18:30";
        // Text that is not in the expected form comes back unchanged, so the user still sees what
        // the server sent. "2026-3-5" below counts as such text because its month and day lack the
        // leading zero.
        QTest::newRow("notIso") << "ieri la 10"
                                << "ieri la 10";
        QTest::newRow("shortDate") << "2026-3-5"
                                   << "2026-3-5";
        QTest::newRow("empty") << ""
                               << "";
    }
    void formatDate()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(Cataloage::formatDate(in), out);
    }

    void numeFisier_data()
    {
        QTest::addColumn<QString>("clasa");
        QTest::addColumn<bool>("a3");
        QTest::addColumn<QString>("out");
        QTest::newRow("a4") << "IX A" << false << "Catalog_IX_A.pdf";
        QTest::newRow("a3") << "IX A" << true << "Catalog_IX_A_bis.pdf";
        QTest::newRow("diacritics") << "a IX-a Științe" << false << "Catalog_a_IX-a_Științe.pdf";
        // Each dot and each slash becomes its own underscore: "../X/B" turns into "___X_B", and
        // with the one after "Catalog" there are four in a row. No path separator is left in the
        // name.
        QTest::newRow("separators") << "../X/B" << true << "Catalog____X_B_bis.pdf";
        // An empty class name is replaced by "catalog", so the file name is never left without its
        // middle part.
        QTest::newRow("none") << "" << false << "Catalog_catalog.pdf";
    }
    void numeFisier()
    {
        QFETCH(QString, clasa);
        QFETCH(bool, a3);
        QFETCH(QString, out);
        QCOMPARE(Cataloage::numeFisier(clasa, a3), out);
    }

    void adresa()
    {
        // A4 uses the stored address as it is; A3 puts "_bis" before the ending, so cat_1.pdf
        // becomes cat_1_bis.pdf.
        QCOMPARE(Cataloage::adresa(QStringLiteral("https://h/c/cat_1.pdf"), false), std::optional<QString>("https://h/c/cat_1.pdf"));
        QCOMPARE(Cataloage::adresa(QStringLiteral("https://h/c/cat_1.pdf"), true),
                 std::optional<QString>("https://h/c/cat_1_bis.pdf"));
        // Without ".pdf" there is no A3 file to name: the A4 one must not stand in.
        QCOMPARE(Cataloage::adresa(QStringLiteral("https://h/get.php?id=1"), true), std::nullopt);
        // The ending matters for A3 only: the same address without ".pdf" is returned unchanged
        // for A4.
        QCOMPARE(Cataloage::adresa(QStringLiteral("https://h/get.php?id=1"), false), std::optional<QString>("https://h/get.php?id=1"));
    }

    void stare_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("exista");
        QTest::addColumn<bool>("update");
        QTest::newRow("true") << QByteArray(R"({"pdf_exists":true,"needs_update":true})") << int(Cataloage::Exista::Da) << true;
        // The number 1 and the text "true" in the next row are not accepted in either field, so
        // both read as not generated and not in need of an update.
        QTest::newRow("one") << QByteArray(R"({"pdf_exists":1,"needs_update":1})") << int(Cataloage::Exista::Nu) << false;
        QTest::newRow("text") << QByteArray(R"({"pdf_exists":"true","needs_update":"true"})") << int(Cataloage::Exista::Nu) << false;
        // Missing fields read as false, and an empty object is a valid answer.
        QTest::newRow("empty") << QByteArray("{}") << int(Cataloage::Exista::Nu) << false;
    }
    void stare()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, exista);
        QFETCH(bool, update);
        // The parse result is used directly as an object, so each row's text has to be a valid
        // JSON object.
        const Cataloage::StareCatalog s = Cataloage::stareDin(jr::parse(json)->as_object());
        QCOMPARE(int(s.exista), exista);
        QCOMPARE(s.necesitaActualizare, update);
    }
};

// The rules need no window, so this starts with a QCoreApplication and runs without a display.
QTEST_GUILESS_MAIN(TestCataloageRules)
#include "test_cataloage_rules.moc"
