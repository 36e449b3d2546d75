// County table, session records, application constants and preference holders.
#include "core/app_constants.h"
#include "core/prefs.h"
#include "core/session/user_session.h"
#include "core/text/judete.h"
#include "platform/package_info.h"
#include "test_env.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Feeds short JSON texts to the UserSession builders, small package files to AppConstants and
// values to the preference holders, then compares what comes out. The session tests parse their
// text, through this helper or directly, and it must hold a JSON object at its top level. The
// constants and the stored settings are shared by the whole process, so the tests that touch them
// reset or clear them before they check anything. The county table is only read, and the session
// tests lean on it for the county names of teachers and students.
static json::object obj(const char *text) { return jr::parse(text)->as_object(); }

class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void countyTable()
    {
        const auto &all = Judete::all();
        QCOMPARE(all.size(), 42);
        QCOMPARE(all.first().label(), QStringLiteral("AB - Alba"));
        QCOMPARE(all.last().label(), QStringLiteral("VS - Vaslui"));
        QCOMPARE(Judete::implicit().label(), QStringLiteral("BC - Bacău"));
        // Sets drop duplicates, so 42 entries in each prove that no id and no code occurs twice.
        // Together with the loop below, the ids are exactly 1 to 42 without a gap.
        QSet<int> ids;
        QSet<QString> codes;
        for (const Judet &j : all) {
            ids.insert(j.id);
            codes.insert(j.cod);
        }
        QCOMPARE(ids.size(), 42);
        QCOMPARE(codes.size(), 42);
        QCOMPARE(*ids.cbegin() >= 1, true);
        for (int i = 1; i <= 42; ++i)
            QVERIFY(ids.contains(i));
        // Codes are looked up in lower case here although the labels show them in capitals. The
        // pointer is checked before use, since a code that is not found would leave nothing to
        // read.
        const Judet *b = Judete::byCod(QStringLiteral("b"));
        QVERIFY(b);
        QCOMPARE(b->label(), QStringLiteral("B - București"));
        QCOMPARE(b->id, 40);
        QCOMPARE(Judete::byCod(QStringLiteral("ag"))->id, 3);
        QCOMPARE(Judete::byCod(QStringLiteral("il"))->id, 21);
    }

    void countyName_data()
    {
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("name");
        QTest::newRow("ct") << "ct"
                            << "Constanța";
        QTest::newRow("b") << "b"
                           << "București";
        // A code without a county comes back in capitals instead of an empty name.
        QTest::newRow("unknown") << "xy"
                                 << "XY";
        // The lookup by name takes lower case only: "BC" does not become "Bacău" but goes the way
        // of an unknown code and stays "BC".
        QTest::newRow("upper case is exact") << "BC"
                                             << "BC";
    }
    void countyName()
    {
        QFETCH(QString, cod);
        QFETCH(QString, name);
        QCOMPARE(UserSession::_judetDenumire(cod), name);
    }

    void nestedAndFlatUserGiveSameSession()
    {
        const auto flat = obj(R"({"id_unitate":"101","utilizator":"ion","nume_prenume":"Ion Pop","token":"T","mod":"catalog","judet_denumire":"Bacău","judet_id":4,"id_an_scolar":7})");
        // In the nested form the token stands beside the user object, not inside it; all the other
        // fields move inside.
        const auto nested = obj(R"({"user":{"id_unitate":"101","utilizator":"ion","nume_prenume":"Ion Pop","mod":"catalog","judet_denumire":"Bacău","judet_id":4,"id_an_scolar":7},"token":"T"})");
        const UserSession a = UserSession::fromVelatro3(flat, QStringLiteral("bc"));
        const UserSession b = UserSession::fromVelatro3(nested, QStringLiteral("bc"));
        // Equality alone would also hold for two sessions left empty, so the fields are then
        // checked against the input. The unit's id arrives as the text "101" and must come out as
        // a number.
        QCOMPARE(a, b);
        QCOMPARE(a.idUnitate, 101);
        QCOMPARE(a.token, QStringLiteral("T"));
        QCOMPARE(a.mod, Velatro3Mod::catalog);
        QCOMPARE(a.judetDenumire, QStringLiteral("Bacău"));
        QCOMPARE(a.idAnScolar, 7);
    }

    void tokenOnlyAtDataLevel()
    {
        // The token sits inside the user object, where it must not be picked up. The session's
        // token stays empty; QString compares null and empty as equal, so either passes.
        const auto d = obj(R"({"user":{"cnp":"1800101040017","token":"hidden"}})");
        QCOMPARE(UserSession::fromCadre(d, QStringLiteral("bc")).token, QString(""));
    }

    void secretariatFields_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("idUnitate");
        QTest::addColumn<QString>("judetDenumire");
        QTest::addColumn<int>("mod");
        QTest::newRow("number id") << QByteArray(R"({"id_unitate":55})") << qint64(55) << QString() << int(Velatro3Mod::secretar);
        // The id is all or nothing: "55a" gives 0, not the 55 at its start.
        QTest::newRow("letters in id") << QByteArray(R"({"id_unitate":"55a"})") << qint64(0) << QString()
                                       << int(Velatro3Mod::secretar);
        QTest::newRow("absent id") << QByteArray(R"({})") << qint64(0) << QString() << int(Velatro3Mod::secretar);
        // The mode is matched with its exact case, so "Catalog" is unknown and falls back to
        // secretar, just as a missing mode does.
        QTest::newRow("mod case differs")
            << QByteArray(R"({"mod":"Catalog"})") << qint64(0) << QString() << int(Velatro3Mod::secretar);
        QTest::newRow("cantina") << QByteArray(R"({"mod":"cantina","judet_denumire":"Cluj"})") << qint64(0)
                                 << QStringLiteral("Cluj") << int(Velatro3Mod::cantina);
    }
    void secretariatFields()
    {
        QFETCH(QByteArray, data);
        QFETCH(qint64, idUnitate);
        QFETCH(QString, judetDenumire);
        QFETCH(int, mod);
        const UserSession s = UserSession::fromVelatro3(jr::parse(data)->as_object(), QStringLiteral("cj"));
        QCOMPARE(s.idUnitate, idUnitate);
        QCOMPARE(s.judetDenumire, judetDenumire); // no table lookup for secretariat accounts
        QCOMPARE(int(s.mod), mod);
        // The county code is the caller's argument, kept as it was given; it does not come from
        // the JSON.
        QCOMPARE(s.cod, QStringLiteral("cj"));
        QCOMPARE(s.userType, UserType::velatro3);
    }

    void teacherDisplayName_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("name");
        // A ready-made full name wins over the separate parts, so the "X" is ignored.
        QTest::newRow("nume_prenume") << QByteArray(R"({"nume_prenume":"Pop Ion","nume":"X"})") << "Pop Ion";
        QTest::newRow("surname and first name") << QByteArray(R"({"nume":"Pop","prenume":"Ion"})") << "Pop Ion";
        // With one part missing, the name must not end in the blank that would join the two.
        QTest::newRow("surname only") << QByteArray(R"({"nume":"Pop"})") << "Pop";
        QTest::newRow("none") << QByteArray(R"({})") << "";
    }
    void teacherDisplayName()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, name);
        const UserSession s = UserSession::fromCadre(jr::parse(data)->as_object(), QStringLiteral("b"));
        QCOMPARE(s.numePrenume, name);
        // A teacher's county name comes from the table by code, "b" giving București, unlike
        // secretariat accounts, which show only what the data holds.
        QCOMPARE(s.judetDenumire, QStringLiteral("București"));
        // The surname goes into the display name only; this field stays empty even in the rows
        // whose data has "nume".
        QCOMPARE(s.nume, QString(""));
        QCOMPARE(s.mod, Velatro3Mod::secretar);
    }

    void studentUnitFallback()
    {
        // Without id_unitate the unit is read from id_unit_sc. The cnp is a JSON number of 13
        // digits, too large for 32 bits, and must become text with every digit kept.
        const UserSession s = UserSession::fromElev(obj(R"({"id_unit_sc":"12","cnp":5090915040039})"), QStringLiteral("xy"));
        QCOMPARE(s.idUnitate, 12);
        QCOMPARE(s.utilizator, QStringLiteral("5090915040039"));
        QCOMPARE(s.judetDenumire, QStringLiteral("XY"));
        QCOMPARE(s.userType, UserType::elev);
        // When both ids are present, id_unitate wins: 3, not 12.
        const UserSession t = UserSession::fromElev(obj(R"({"id_unitate":"3","id_unit_sc":"12"})"), QStringLiteral("bc"));
        QCOMPARE(t.idUnitate, 3);
    }

    void enumTextForms()
    {
        QCOMPARE(describe(UserType::cadre), QStringLiteral("UserType.cadre"));
        QCOMPARE(describe(Velatro3Mod::biblioteca), QStringLiteral("Velatro3Mod.biblioteca"));
        // Pins the enum's number, so putting a new value before elev makes this fail.
        QCOMPARE(int(UserType::elev), 2);
        // Reading goes by the bare name, without the "UserType." prefix that describe writes, and
        // the result is optional.
        QCOMPARE(userTypeFromName(QStringLiteral("velatro3")), std::optional<UserType>(UserType::velatro3));
    }

    void authStateCopyDropsError()
    {
        AuthState failed = AuthState{}.copyWith(false, std::nullopt, QStringLiteral("Eroare"));
        QCOMPARE(failed.error, std::optional<QString>(QStringLiteral("Eroare")));
        // The two optional arguments behave differently when left out: the error is dropped, while
        // the session, as the last check shows, is carried over.
        const AuthState next = failed.copyWith(true);
        QVERIFY(!next.error);
        QVERIFY(next.isLoading);
        UserSession s;
        s.utilizator = QStringLiteral("u");
        const AuthState in = next.copyWith(false, s);
        QCOMPARE(in.session->utilizator, QStringLiteral("u"));
        QCOMPARE(in.copyWith(true).session->utilizator, QStringLiteral("u"));
    }

    void packageInfo_data()
    {
        QTest::addColumn<QString>("content"); // empty: no file
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("build");
        // The reset comes before v0 and b0 are read, so the rows that expect a fallback compare
        // with the compiled values and not with something applied earlier.
        AppConstants::resetToCompiledDefaults();
        const QString v0 = AppConstants::version();
        const int b0 = AppConstants::buildNumber();
        QTest::newRow("both") << "[package]\nversion=3.4.1\nbuild=58\n"
                              << "3.4.1" << 58;
        // Version and build are judged separately. A build of 0, below 0 or not a number keeps the
        // compiled one, while the version from the same file is still taken.
        QTest::newRow("build 0") << "[package]\nversion=3.4.1\nbuild=0\n"
                                 << "3.4.1" << b0;
        QTest::newRow("negative build") << "[package]\nversion=3.4.1\nbuild=-3\n"
                                        << "3.4.1" << b0;
        QTest::newRow("build not a number") << "[package]\nversion=3.4.1\nbuild=x9\n"
                                            << "3.4.1" << b0;
        // The other way round: the empty version is passed over and build 77 is used.
        QTest::newRow("empty version") << "[package]\nversion=\nbuild=77\n" << v0 << 77;
        QTest::newRow("no file") << "" << v0 << b0;
    }
    void packageInfo()
    {
        QFETCH(QString, content);
        QFETCH(QString, version);
        QFETCH(int, build);
        // Each row starts from the compiled values. Otherwise the 58 applied by the first row
        // could still be there when "build 0" expects the fallback.
        AppConstants::resetToCompiledDefaults();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velatro3.package"));
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file is closed at the end of this block, which puts the bytes on disk before
            // readFile opens the path.
            f.write(content.toUtf8());
        }
        AppConstants::applyPackageInfo(PackageInfo::readFile(path));
        QCOMPARE(AppConstants::version(), version);
        QCOMPARE(AppConstants::buildNumber(), build);
        // The title is put together from the values in force, so the first row gives v3.4.1 (build
        // 58).
        QCOMPARE(AppConstants::windowTitle(), QStringLiteral("VELATRO III \u2014 v%1 (build %2)").arg(version).arg(build));
        AppConstants::resetToCompiledDefaults();
    }

    void preferenceDefaultsAndRoundTrip()
    {
        // The getters return their defaults only while nothing is stored, so settings left from an
        // earlier run or test must go first.
        TestEnv::clearSettings();
        QCOMPARE(BursaPrefs::getPragAbs(), 20);
        QCOMPARE(BursaPrefs::getPragCorig(), 2);
        QCOMPARE(CertPrefs::getUpperSupliment(), false);
        QCOMPARE(CertPrefs::getUpperCertificat(), false);
        QCOMPARE(DiplomePrefs::getCaroiaj(), true);
        QCOMPARE(DiplomePrefs::getMajuscule(), false);
        // The printer has no default: an empty optional says that none was ever chosen.
        QVERIFY(!DiplomePrefs::getImprimanta());

        // Each value set here differs from its default (0 against 20, 5 against 2), so a getter
        // that ignored the stored value would be noticed.
        BursaPrefs::setPragAbs(0);
        BursaPrefs::setPragCorig(5);
        CertPrefs::setUpperCertificat(true);
        DiplomePrefs::setCaroiaj(false);
        DiplomePrefs::setImprimanta(QStringLiteral("HP LaserJet"));
        // QSettings may hold changes back for a while; sync writes them out now.
        QSettings().sync();
        // A fresh settings object reads what is on disk, as the next run would.
        QSettings disk;
        // Reads by the literal key, which pins the name used in storage. Under another key, values
        // that users already have stored would no longer be found.
        QCOMPARE(disk.value(QStringLiteral("bursa_prag_abs")).toInt(), 0);
        QCOMPARE(BursaPrefs::getPragAbs(), 0); // stored 0 is not the default
        QCOMPARE(BursaPrefs::getPragCorig(), 5);
        QCOMPARE(CertPrefs::getUpperCertificat(), true);
        QCOMPARE(DiplomePrefs::getCaroiaj(), false);
        QCOMPARE(DiplomePrefs::getImprimanta(), std::optional<QString>(QStringLiteral("HP LaserJet")));
    }
};

// The tests need no display, so main gets a QCoreApplication only.
QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
