// The register's rules without widgets: the pasted-coordinates parser and
// its status text, the lenient GPS switch, the radius field, the lines of a
// location card, the shape of a load, the form's starting and sent values;
// the documents' PDF rule, their file names, the size in the messages, and
// the private file written and opened.
#include "core/net/api_errors.h"
#include "documents/server_document.h"
#include "documents/server_document_file.h"
#include "fake_process_runner.h"
#include "modules/condica/condica_documente.h"
#include "modules/condica/condica_locatii.h"
#include "platform/desktop.h"
#include "platform/private_files.h"
#include "private_file_check.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Declared by hand at global scope, so the signature must stay equal to the definition's or the
// program will not link. Inside the unnamed namespace below it would name a different function.
void setSystemExecutableDirsForTests(const QStringList &dirs);

namespace {
// Both helpers dereference the parse result unchecked, so a literal must be valid JSON with the
// expected kind, object or array, at the top.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
json::array arr(const char *text) { return jr::parse(QByteArray(text))->as_array(); }
} // namespace

// The table-driven slots work on values alone. Only savedAndOpened touches files and processes,
// and it needs what initTestCase prepares: a private base inside one temporary folder and an
// executable in the other.
class TestCondicaLocatii : public QObject {
    Q_OBJECT
    QTemporaryDir priv;
    // Holds the xdg-open file that savedAndOpened lets the program find. Like priv, it is deleted
    // from disk together with the test object.
    QTemporaryDir bin;

private Q_SLOTS:
    // Qt Test runs this once before the other slots.
    void initTestCase()
    {
        TestEnv::init();
        PrivateFiles::setBaseForTests(priv.path());
        // The file stays empty: it only has to exist under this name and be executable, since the
        // fake runner answers the call in savedAndOpened.
        QFile x(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.close();
        x.setPermissions(QFile::ExeOwner | QFile::ReadOwner);
    }
    // Takes back the base set in initTestCase. It runs after the last test, while priv still
    // exists.
    void cleanupTestCase() { PrivateFiles::setBaseForTests(QString()); }

    void parser_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("recognised");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<QString>("message");
        // Two failures are told apart: no pair was found in the text, or a pair was found but lies
        // outside the allowed range.
        const QString none = Condica::mesajNegasit, range = Condica::mesajInterval;
        QTest::newRow("pair") << "46.5670, 26.9145" << true << 46.567 << 26.9145 << "";
        QTest::newRow("blanks around") << "   46.5670, 26.9145  \n" << true << 46.567 << 26.9145 << "";
        // In a map address the pair after the @ is taken; the zoom that follows, 17z, is ignored.
        QTest::newRow("map address") << "https://www.google.com/maps/place/X/@46.5670,26.9145,17z/data=x" << true
                                     << 46.567 << 26.9145 << "";
        // The !3d and !4d marks win over a plain pair even when that pair stands first: 12.5 13.5
        // is passed over.
        QTest::newRow("3d 4d after plain numbers") << "12.5 13.5 !3d46.5670!4d26.9145" << true << 46.567 << 26.9145 << "";
        // With both marked forms present the @ pair wins. Together with the row above, the order
        // is @ first, then !3d !4d, then plain numbers.
        QTest::newRow("earlier pattern wins") << "@45.1,25.2 data=!3d46.5670!4d26.9145" << true << 45.1 << 25.2 << "";
        QTest::newRow("blank between") << "46.5670 26.9145" << true << 46.567 << 26.9145 << "";
        QTest::newRow("semicolon") << "46.5670;26.9145" << true << 46.567 << 26.9145 << "";
        QTest::newRow("negative") << "-33.8688, 151.2093" << true << -33.8688 << 151.2093 << "";
        QTest::newRow("third number ignored") << "46.5, 26.9, 17.5" << true << 46.5 << 26.9 << "";
        // Whole numbers are not taken as coordinates; a decimal part is required, hence "not
        // found" and not a range error.
        QTest::newRow("no decimals") << "46, 26" << false << 0.0 << 0.0 << none;
        QTest::newRow("single number") << "46.5670" << false << 0.0 << 0.0 << none;
        QTest::newRow("words") << "la școală" << false << 0.0 << 0.0 << none;
        // Exactly 0, 0 is refused although both values lie within the limits. The next row shows
        // that a single zero is accepted.
        QTest::newRow("zero zero") << "0.0, 0.0" << false << 0.0 << 0.0 << range;
        QTest::newRow("zero latitude") << "0.0, 26.9145" << true << 0.0 << 26.9145 << "";
        // The limits themselves are valid: -90 and 180 pass, while 90.5 and 180.01 below do not.
        QTest::newRow("bounds") << "-90.0, 180.0" << true << -90.0 << 180.0 << "";
        QTest::newRow("latitude above") << "90.5, 26.1" << false << 0.0 << 0.0 << range;
        // 180.01 is read as a number and only then fails the range, so the message differs from
        // the one for 1146.5, which is not read as a number at all.
        QTest::newRow("longitude above") << "46.5, 180.01" << false << 0.0 << 0.0 << range;
        // A number counts only from its first digit: no part of "1146.5".
        QTest::newRow("four-digit latitude") << "1146.5, 26.1" << false << 0.0 << 0.0 << none;
        // 1146.5 is skipped as a whole, so the first usable pair is 26.1 and 27.2. In the row
        // above only 26.1 is left after the skip, which makes no pair.
        QTest::newRow("four-digit, then a pair") << "1146.5, 26.1, 27.2" << true << 26.1 << 27.2 << "";
        QTest::newRow("four-digit in a map address") << "@46.5,4126.9" << false << 0.0 << 0.0 << none;
        // Blank text is not an error: nothing is recognised and no message is shown either.
        QTest::newRow("empty") << "   " << false << 0.0 << 0.0 << "";
    }
    void parser()
    {
        QFETCH(QString, text);
        QFETCH(bool, recognised);
        const Condica::Parsare p = Condica::parseazaCoordonate(text);
        QCOMPARE(p.coord.has_value(), recognised);
        // Without a recognised pair there is no value behind p.coord, so the numbers are compared
        // only here. The 0.0 in the failing rows just fills the columns.
        if (recognised) {
            QFETCH(double, lat);
            QFETCH(double, lng);
            QCOMPARE(p.coord->lat, lat);
            QCOMPARE(p.coord->lng, lng);
        }
        // QTEST compares with the named column of the current row, so the message needs no QFETCH.
        // It is checked for recognised and refused texts alike.
        QTEST(p.mesaj, "message");
    }

    void statusText()
    {
        // Both numbers are written with six decimals, padded with zeros, and two blanks follow the
        // colon.
        QCOMPARE(Condica::recunoscut({46.567, 26.9145}), QStringLiteral("Recunoscut:  Lat 46.567000 · Lng 26.914500"));
        QCOMPARE(Condica::recunoscut({-90, 180}), QStringLiteral("Recunoscut:  Lat -90.000000 · Lng 180.000000"));
    }

    void gpsFlag_data()
    {
        QTest::addColumn<QString>("setari");
        QTest::addColumn<bool>("on");
        // A missing setting means on, but a null one, in the last row, means off: the two cases
        // must not be merged.
        QTest::newRow("absent") << "{}" << true;
        QTest::newRow("number 1") << R"({"gps_obligatoriu":1})" << true;
        QTest::newRow("text 1") << R"({"gps_obligatoriu":"1"})" << true;
        QTest::newRow("number 0") << R"({"gps_obligatoriu":0})" << false;
        QTest::newRow("text 0") << R"({"gps_obligatoriu":"0"})" << false;
        // Only the number 1 and the text "1" switch it on. A JSON true is neither, so it counts as
        // off.
        QTest::newRow("true") << R"({"gps_obligatoriu":true})" << false;
        QTest::newRow("other text") << R"({"gps_obligatoriu":"da"})" << false;
        QTest::newRow("null") << R"({"gps_obligatoriu":null})" << false;
    }
    void gpsFlag()
    {
        QFETCH(QString, setari);
        const json::object s = obj(setari.toUtf8().constData());
        // The rule is checked twice, on the bare value and through citesteSetari, so that the
        // loaded settings cannot drift away from it.
        QTEST(Condica::gpsObligatoriu(jr::member(s, "gps_obligatoriu")), "on");
        QTEST(Condica::citesteSetari({}, s, {}).gps, "on");
    }

    void radiusField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("radius");
        QTest::newRow("digits") << "450" << qint64(450);
        // A typed zero is a value of its own and does not bring back the default, unlike the
        // emptied field in the next row.
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("emptied") << "" << qint64(300);
        // Twenty digits exceed the largest signed 64-bit number, about 9.2e18, so the conversion
        // fails and the default 300 is used.
        QTest::newRow("too long for 64 bits") << "99999999999999999999" << qint64(300);
    }
    void radiusField()
    {
        QFETCH(QString, typed);
        QTEST(Condica::razaDinText(typed, 300), "radius");
    }

    void cardLines()
    {
        // The two raw literals are adjacent, so the compiler joins them into one JSON text; the
        // comma ending the first part is needed.
        const json::object full = obj(R"({"id":1,"denumire":"Corp A","adresa":"Str. X 1","gps_lat":46.567,)"
                                      R"("gps_lng":26.9145,"raza_metri":250,"activ":1})");
        QCOMPARE(Condica::titluLocatie(full), QStringLiteral("Corp A"));
        QCOMPARE(Condica::liniaCoordonate(full), QStringLiteral("Lat: 46.567000,  Lng: 26.914500"));
        QCOMPARE(Condica::liniaRaza(full, 300), QStringLiteral("Rază: 250 m"));
        QCOMPARE(Condica::adresa(full), std::optional<QString>(QStringLiteral("Str. X 1")));
        QVERIFY(Condica::esteActiva(full));
        // Without a radius the card shows the default; "activ" 0 is inactive.
        const json::object bare = obj(R"({"id":2,"denumire":"","adresa":"  ","activ":0})");
        // An empty name gets a general title, and an address made of blanks counts as none, so the
        // card has no address to show.
        QCOMPARE(Condica::titluLocatie(bare), QStringLiteral("Locație școală"));
        QCOMPARE(Condica::liniaCoordonate(bare), QStringLiteral("Lat: -,  Lng: -"));
        QCOMPARE(Condica::liniaRaza(bare, 175), QStringLiteral("Rază: 175 m   •  INACTIVĂ"));
        QCOMPARE(Condica::adresa(bare), std::nullopt);
        // A location that does not say whether it is active counts as active. The text "1" in the
        // next line does not, though the GPS switch accepts that same text.
        QVERIFY(Condica::esteActiva(obj(R"({"id":3})")));
        QVERIFY(!Condica::esteActiva(obj(R"({"activ":"1"})")));
        // An id that is not a number gives no id at all, where a 0 could be mistaken for a real
        // one.
        QCOMPARE(Condica::idLocatie(obj(R"({"id":"x"})")), std::nullopt);
    }

    void loadShape_data()
    {
        QTest::addColumn<QString>("whoami");
        QTest::addColumn<QString>("setari");
        QTest::addColumn<QString>("locatii");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("banner");
        QTest::newRow("all there") << R"({"id_unit_sc":101,"denumire_unit":"Liceul X"})"
                                   << R"({"raza_default":250})"
                                   << "[{}]" << true << "Unitatea: Liceul X (cod 101)";
        // Empty replies are valid: the banner falls back to a general wording with a dash for the
        // code.
        QTest::newRow("nothing") << "{}"
                                 << "{}"
                                 << "[]" << true << "Unitatea curentă (cod -)";
        // A member that is present with the wrong kind fails the whole load: the text "101" is not
        // converted to a number. The GPS switch is the lenient exception.
        QTest::newRow("unit id as text") << R"({"id_unit_sc":"101"})"
                                         << "{}"
                                         << "[]" << false << "";
        QTest::newRow("unit name as number") << R"({"denumire_unit":5})"
                                             << "{}"
                                             << "[]" << false << "";
        QTest::newRow("radius as text") << "{}"
                                        << R"({"raza_default":"300"})"
                                        << "[]" << false << "";
        // The locations are checked one by one, so a single item that is no object makes the load
        // fail.
        QTest::newRow("location not an object") << "{}"
                                                << "{}"
                                                << "[1]" << false << "";
    }
    void loadShape()
    {
        QFETCH(QString, whoami);
        QFETCH(QString, setari);
        QFETCH(QString, locatii);
        QFETCH(bool, ok);
        // Both ways out are checked: a bad reply that is accepted fails at QVERIFY(ok), and a good
        // one that throws fails in the catch. Another exception type is not caught here.
        try {
            const Condica::Setari s = Condica::citesteSetari(obj(whoami.toUtf8().constData()), obj(setari.toUtf8().constData()),
                                                             arr(locatii.toUtf8().constData()));
            QVERIFY(ok);
            QTEST(Condica::titluBanner(s), "banner");
        } catch (const ReplyShapeError &) {
            QVERIFY(!ok);
        }
        // Without a default radius in the settings, 300 metres is used.
        QCOMPARE(Condica::citesteSetari({}, {}, {}).razaDefault, qint64(300));
    }

    void formValues()
    {
        // No stored location means a new one: the form starts with a ready name, the unit's
        // default radius as text, active, and no coordinates.
        const Condica::FormLocatie nou = Condica::formInitial(std::nullopt, 275);
        QCOMPARE(nou.denumire, QStringLiteral("Corp principal"));
        QCOMPARE(nou.raza, QStringLiteral("275"));
        QVERIFY(nou.activ);
        QVERIFY(nou.coordonate.isEmpty());
        QVERIFY(!nou.coord);
        const Condica::FormLocatie ed = Condica::formInitial(
            obj(R"({"id":4,"denumire":"Sala","adresa":"Str. Y","gps_lat":46.5,"gps_lng":26.25,"raza_metri":120,"activ":0})"), 300);
        // Stored numbers are written back with six decimals and a comma, a form the coordinates
        // parser above also reads.
        QCOMPARE(ed.coordonate, QStringLiteral("46.500000, 26.250000"));
        QCOMPARE(ed.raza, QStringLiteral("120"));
        QVERIFY(!ed.activ);
        QVERIFY(ed.coord);
        // A stored pair counts as recognised without the range test.
        QVERIFY(Condica::formInitial(obj(R"({"gps_lat":0,"gps_lng":0})"), 300).coord);
        // A blank name is sent as the same general title that the card shows for an empty one;
        // other names are sent without the blanks around them.
        QCOMPARE(Condica::denumireTrimisa(QStringLiteral("   ")), QStringLiteral("Locație școală"));
        QCOMPARE(Condica::denumireTrimisa(QStringLiteral(" Corp B ")), QStringLiteral("Corp B"));
        // A blank address is sent as no value, not as an empty text.
        QCOMPARE(Condica::adresaTrimisa(QStringLiteral("  ")), std::nullopt);
        // An empty radius field sends the default passed in, 310 here; blanks around typed digits
        // are ignored.
        QCOMPARE(Condica::razaTrimisa(QString(), 310), qint64(310));
        QCOMPARE(Condica::razaTrimisa(QStringLiteral(" 80 "), 310), qint64(80));
    }

    void pdfRule_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("reason");
        // The header is five bytes, dash included, so "%PDF" alone is not enough. What is refused
        // is then treated as a message from the server, hence the same text as reason.
        QTest::newRow("four bytes") << QByteArray("%PDF") << false << "%PDF";
        QTest::newRow("five bytes") << QByteArray("%PDF-") << true << "";
        QTest::newRow("empty") << QByteArray() << false << "";
        // An HTML page is replaced by the general message, so the server path inside it does not
        // reach the user.
        QTest::newRow("html page") << QByteArray("<html><body><b>Fatal error</b> in /var/www/x.php</body></html>")
                                   << false << ServerDocument::unexpected;
        // From a JSON reply only the text of "message" is shown, not the braces around it.
        QTest::newRow("envelope") << QByteArray(R"({"success":false,"message":"Nu există încadrare pentru anul ales."})")
                                  << false << "Nu există încadrare pentru anul ales.";
        QTest::newRow("plain text") << QByteArray("Tip de document necunoscut.") << false << "Tip de document necunoscut.";
        // 400 characters are too many for a message, so the general text is shown instead; the
        // short plain text above passes as it is.
        QTest::newRow("long text") << QByteArray(400, 'a') << false << ServerDocument::unexpected;
        QTest::newRow("lower case") << QByteArray("%pdf-1.4") << false << "%pdf-1.4";
    }
    void pdfRule()
    {
        QFETCH(QByteArray, bytes);
        QTEST(ServerDocument::isPdfHeader(bytes), "pdf");
        // The reason matters only for a reply that is not a PDF, so the "five bytes" row fills
        // that column without its being compared.
        if (!ServerDocument::isPdfHeader(bytes))
            QTEST(ServerDocument::replyText(bytes), "reason");
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // One year is passed and the school year is made from it: 2024 becomes 2024-2025. The
        // names are built here, while the table is filled, and the slot only compares them.
        QTest::newRow("register") << Condica::numeCondica(QStringLiteral("cadre"), 2024, QStringLiteral("bc"))
                                  << "condica_cadre_2024-2025_bc.pdf";
        QTest::newRow("register, county code") << Condica::numeCondica(QStringLiteral("auxiliar"), 2026, QStringLiteral("is"))
                                               << "condica_auxiliar_2026-2027_is.pdf";
        QTest::newRow("staffing") << Condica::numeIncadrare(QStringLiteral("incadrare_fisa"), 2024, QStringLiteral("bc"))
                                  << "incadrare_fisa_2024-2025_bc.pdf";
        // Each unsuitable character becomes one underscore: two dots and a slash give the three at
        // the front, and the blank gives the one between the words.
        QTest::newRow("kind with slash and blank")
            << Condica::numeIncadrare(QStringLiteral("../proiect nou"), 2024, QStringLiteral("cj"))
            << "___proiect_nou_2024-2025_cj.pdf";
        // Letters with diacritics are kept, so the replacement must not be limited to ASCII
        // letters.
        QTest::newRow("kind with diacritics")
            << Condica::numeIncadrare(QStringLiteral("fișă"), 2024, QStringLiteral("bc")) << "fișă_2024-2025_bc.pdf";
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QTEST(name, "expected");
    }

    void kinds()
    {
        QCOMPARE(Condica::tipIncadrare(QStringLiteral("incadrare_proiect")).titlu, QStringLiteral("PROIECT DE ÎNCADRARE"));
        QCOMPARE(Condica::tipIncadrare(QStringLiteral("incadrare_vacante")).eticheta, QStringLiteral("Posturi Vacante / Rezervate"));
        // An unknown kind still gets a general title and label, but its description stays empty.
        const Condica::TipIncadrare other = Condica::tipIncadrare(QStringLiteral("altceva"));
        QCOMPARE(other.titlu, QStringLiteral("ÎNCADRARE"));
        QCOMPARE(other.eticheta, QStringLiteral("Încadrare"));
        QVERIFY(other.descriere.isEmpty());
    }

    void kilobytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("kb");
        QTest::newRow("small") << qint64(5) << qint64(0);
        QTest::newRow("just under a half") << qint64(511) << qint64(0);
        // Sizes are rounded to the nearest unit of 1024 bytes, halves upwards: 511 gives 0, 512
        // gives 1, 1535 gives 1 and 1536 gives 2.
        QTest::newRow("a half goes up") << qint64(512) << qint64(1);
        QTest::newRow("one and a half") << qint64(1536) << qint64(2);
        QTest::newRow("just under") << qint64(1535) << qint64(1);
        QTest::newRow("ten") << qint64(10240) << qint64(10);
    }
    void kilobytes()
    {
        QFETCH(qint64, bytes);
        QTEST(ServerDocument::kilobytes(bytes), "kb");
    }

    // The file goes to Downloads as the user's alone (the folder keeps its
    // own rights), replaces an older one, takes a safe name; a failed opener
    // is told, not hidden.
    void savedAndOpened()
    {
        // The test keeps its own pointer to the runner, so that it can read the recorded calls and
        // change the prepared answer between two saves.
        auto runner = std::make_shared<FakeProcessRunner>();
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        ProcessRunner::setInstance(runner);
        // Points the search for system programs at bin, where initTestCase put the executable
        // xdg-open.
        setSystemExecutableDirsForTests({bin.path()});
        const ServerDocument::Saved first =
            await(ServerDocument::saveAndOpen(QStringLiteral("condica_cadre_2024-2025_bc.pdf"), "%PDF-1 first"));
        QVERIFY(first.opened);
        // The size is the number of bytes written: "%PDF-1 first" has 12.
        QCOMPARE(first.size, qint64(12));
        QCOMPARE(QFileInfo(first.path).absolutePath(), QDir(StandardFolders::downloads()).absolutePath());
        // Read and write for the owner, nothing for anyone else.
        QCOMPARE(PrivateFileCheck::modeOf(first.path), 0600);
        // The opener must be given the very path that was saved, as its last argument.
        QCOMPARE(runner->calls.last().arguments.last(), first.path);
        // The runner now answers 4 where it answered 0 before, and saveAndOpen has to report this
        // through opened.
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 4, {}, QByteArray("no handler")});
        const ServerDocument::Saved second =
            await(ServerDocument::saveAndOpen(QStringLiteral("condica_cadre_2024-2025_bc.pdf"), "%PDF-2 second"));
        // The same name leads to the same path, so the older file is replaced and no numbered copy
        // appears. The content read below shows that the save succeeded although the opening
        // failed.
        QCOMPARE(second.path, first.path);
        QVERIFY(!second.opened);
        QFile f(second.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF-2 second"));
        // A name from elsewhere never leaves the folder.
        const ServerDocument::Saved third = await(ServerDocument::saveAndOpen(QStringLiteral("../../x/evil.pdf"), "%PDF-3"));
        QCOMPARE(QFileInfo(third.path).absolutePath(), QFileInfo(first.path).absolutePath());
        // Of a name with folders only the last part is kept, so "../../x/evil.pdf" is saved as
        // evil.pdf next to the first file.
        QCOMPARE(QFileInfo(third.path).fileName(), QStringLiteral("evil.pdf"));
        // The runner and the program folders are set for the whole process, so both are put back
        // before the slot ends.
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
    }
};

// Needs no display: the guiless main creates a QCoreApplication, which is enough for the event
// loop and the file work here.
QTEST_GUILESS_MAIN(TestCondicaLocatii)
#include "test_condica_locatii.moc"
