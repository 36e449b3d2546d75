// The lenient readings of the catalogue administration's records: when a
// student counts as blocked or as gone, the exit line with the server's
// "null" date, the picker's entry of a class, and when a student's account
// exists; and the reset-password setting that takes only four digits.
#include "core/prefs.h"
#include "modules/administrare/admin_records.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {
// Feeds small JSON texts to the records Elev, Clasa and ContElev, compares what their getters make
// of them, and then tests the reset setting against QSettings. In the record tests obj turns a
// row's text into a JSON object, the record is built from it, and a getter's result is compared
// with the row's expected value. A row's text must therefore be a valid JSON object. Only
// parolaReset stores settings, and initTestCase has to run first to put them under an organisation
// name of their own.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
} // namespace

class TestAdminRecords : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A default QSettings finds its place by the organisation name, so the name must be set
        // before the first clear. Otherwise the clear would hit settings kept under another name.
        QCoreApplication::setOrganizationName(QStringLiteral("velatro-test-admin"));
        QSettings().clear();
    }
    void cleanupTestCase() { QSettings().clear(); }

    // Only 1 blocks, as a number or as text. The rows with 2, "da" and true guard against a looser
    // truth test, which would count all three as blocked.
    void blocat_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("blocat");
        QTest::newRow("number 1") << R"({"blocat": 1})" << true;
        QTest::newRow("text 1") << R"({"blocat": "1"})" << true;
        QTest::newRow("number 0") << R"({"blocat": 0})" << false;
        QTest::newRow("text 0") << R"({"blocat": "0"})" << false;
        QTest::newRow("two") << R"({"blocat": 2})" << false;
        QTest::newRow("word") << R"({"blocat": "da"})" << false;
        QTest::newRow("boolean true") << R"({"blocat": true})" << false;
        QTest::newRow("null") << R"({"blocat": null})" << false;
        QTest::newRow("missing") << R"({})" << false;
    }
    void blocat()
    {
        QFETCH(QString, json);
        QFETCH(bool, blocat);
        // The UTF-8 bytes are a temporary that lives to the end of this statement. obj has copied
        // and parsed them by then, so the record doesn't depend on them.
        Admin::Elev e{obj(json.toUtf8().constData())};
        QCOMPARE(e.blocat(), blocat);
        // Turns the flag round from every starting form, so a record that lacks the field, or
        // holds null or a word in it, must also read as blocked once set.
        e.setBlocat(!blocat);
        QCOMPARE(e.blocat(), !blocat);
    }

    // Only 0 means gone. A missing or unreadable status falls on the side of being in class, so
    // faulty data doesn't show a student as having left.
    void statusElev_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("iesit");
        QTest::newRow("0") << R"({"status_elev": 0})" << true;
        QTest::newRow("text 0") << R"({"status_elev": "0"})" << true;
        QTest::newRow("1") << R"({"status_elev": 1})" << false;
        QTest::newRow("missing counts as in class") << R"({})" << false;
        QTest::newRow("not a number counts as in class") << R"({"status_elev": "x"})" << false;
    }
    void statusElev()
    {
        QFETCH(QString, json);
        QFETCH(bool, iesit);
        QCOMPARE(Admin::Elev{obj(json.toUtf8().constData())}.iesit(), iesit);
    }

    // The line is built from what is there: the reason after a dash, the date in brackets.
    // 2026-10-15 becomes 15.10.2026 and a time after it is dropped; text that is no date is shown
    // as it came, while a null date leaves out the brackets.
    void descriereIesire_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("reason and date") << R"({"motiv_iesire_text": "Transfer", "data_iesirii": "2026-10-15"})"
                                         << "Ieșit — Transfer (15.10.2026)";
        QTest::newRow("date with time") << R"({"motiv_iesire_text": "", "data_iesirii": "2026-10-15 00:00:00"})"
                                        << "Ieșit (15.10.2026)";
        QTest::newRow("not a date") << R"({"motiv_iesire_text": "", "data_iesirii": "15 oct."})"
                                    << "Ieșit (15 oct.)";
        QTest::newRow("null date") << R"({"motiv_iesire_text": "", "data_iesirii": "null"})"
                                   << "Ieșit";
        QTest::newRow("json null date") << R"({"motiv_iesire_text": "Abandon", "data_iesirii": null})"
                                        << "Ieșit — Abandon";
        QTest::newRow("date only") << R"({"data_iesirii": "2026-09-30"})"
                                   << "Ieșit (30.09.2026)";
    }
    void descriereIesire()
    {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QCOMPARE(Admin::Elev{obj(json.toUtf8().constData())}.descriereIesire(), text);
    }

    // The noun follows Romanian grammar: 1 gives "1 elev", 3 gives "3 elevi", and 20 and 24 take
    // "de" before the noun. A missing or unreadable count reads as 0.
    void clasa_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("eticheta");
        QTest::addColumn<bool>("hasId");
        QTest::newRow("numbers") << R"({"id_clasa": 5011, "denumire_clasa": "a IX-a A", "nr_elevi": 24})"
                                 << "a IX-a A  (24 de elevi)" << true;
        QTest::newRow("texts") << R"({"id_clasa": "5012", "denumire_clasa": "a X-a B", "nr_elevi": "3"})"
                               << "a X-a B  (3 elevi)" << true;
        QTest::newRow("one") << R"({"id_clasa": 5014, "denumire_clasa": "a V-a C", "nr_elevi": 1})"
                             << "a V-a C  (1 elev)" << true;
        QTest::newRow("twenty") << R"({"id_clasa": 5015, "denumire_clasa": "a V-a D", "nr_elevi": 20})"
                                << "a V-a D  (20 de elevi)" << true;
        QTest::newRow("no count") << R"({"id_clasa": 5013, "denumire_clasa": "a VI-a A"})"
                                  << "a VI-a A  (0 elevi)" << true;
        QTest::newRow("id not a number") << R"({"id_clasa": "X-12", "denumire_clasa": "a XII-a", "nr_elevi": "n/a"})"
                                         << "a XII-a  (0 elevi)" << false;
    }
    void clasa()
    {
        QFETCH(QString, json);
        QFETCH(QString, eticheta);
        QFETCH(bool, hasId);
        const Admin::Clasa c{obj(json.toUtf8().constData())};
        QCOMPARE(c.eticheta(), eticheta);
        // The id is optional: "X-12" gives none rather than a number that could be taken for a
        // class, while the text "5012" gives one. Only its presence is compared here.
        QCOMPARE(c.id().has_value(), hasId);
    }

    // Stricter than blocat: only the JSON value true counts, and 1, "1" and "true" do not. A
    // record without a cont object reads as no account instead of failing.
    void contExista_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("exista");
        QTest::newRow("true") << R"({"cont": {"exista": true, "email": "a@b.ro"}})" << true;
        QTest::newRow("1") << R"({"cont": {"exista": 1, "email": "a@b.ro"}})" << false;
        QTest::newRow("text 1") << R"({"cont": {"exista": "1"}})" << false;
        QTest::newRow("text true") << R"({"cont": {"exista": "true"}})" << false;
        QTest::newRow("no account") << R"({"cnp": "5090915040039"})" << false;
    }
    void contExista()
    {
        QFETCH(QString, json);
        QFETCH(bool, exista);
        const Admin::ContElev c = Admin::ContElev::from(obj(json.toUtf8().constData()));
        QCOMPARE(c.exista, exista);
        // The row with 1 carries an address too, but nothing is claimed about the e-mail of an
        // account that doesn't exist.
        if (exista)
            QCOMPARE(c.email, QStringLiteral("a@b.ro"));
    }

    // The length is tested on both sides of four, with 950 and 95071. The last row has four
    // characters that Unicode counts as digits but that lie outside 0 to 9, so a check by
    // QChar::isDigit would let them through.
    void parolaReset_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("kept");
        QTest::newRow("four digits") << "9507" << true;
        QTest::newRow("three") << "950" << false;
        QTest::newRow("five") << "95071" << false;
        QTest::newRow("letters") << "95a7" << false;
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("٩٥٠٧") << false;
    }
    void parolaReset()
    {
        QFETCH(QString, value);
        QFETCH(bool, kept);
        // Without this the 9507 kept by the first row would still be stored in the next ones and
        // would fail the line below.
        QSettings().clear();
        QVERIFY(!AdministrarePrefs::getParolaReset()); // never a built-in password
        QCOMPARE(AdministrarePrefs::setParolaReset(value), kept);
        // A refused value must leave nothing behind, so the getter gives nullopt and not the
        // refused text.
        QCOMPARE(AdministrarePrefs::getParolaReset(), kept ? std::optional<QString>(value) : std::nullopt);
    }
};

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestAdminRecords)
#include "test_admin_records.moc"
