// The report hub's rules without its screen: the catalogue, the request of
// every report in both states of the whole-school switch, the selection
// rules of a tap, thresholds, file names and the check of the bytes.
#include "modules/rapoarte/rapoarte_secretar.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Rapoarte::Cerere;
using Rapoarte::Selectie;

// Lets QTest carry a whole request as a data column: addColumn<Cerere> and QFETCH need its
// metatype. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(Rapoarte::Cerere)

namespace {
// The ids handed to cerere() as the year's classes, and the smaller list handed over for the
// re-examination reports. They differ, so a request filled from the wrong list fails.
const QStringList kAn{"5011", "5012", "5013"};
const QStringList kCorig{"5012"};
// The name goes through fromUtf8, since class names can carry diacritics; the id is plain ASCII.
Rapoarte::Clasa clasa(const char *id, const char *nume)
{
    return {QString::fromLatin1(id), QString::fromUtf8(nume), 1};
}
// A request with only the report and the format set. Everything else stays at its default, so the
// comparisons in matrix() also catch a field that was filled in without need.
Cerere c(const char *raport, const char *format)
{
    Cerere x;
    x.raport = QString::fromLatin1(raport);
    x.format = QString::fromLatin1(format);
    return x;
}
} // namespace

// QTest runs the slots in the order declared, and calls each one ending in _data first to build
// the rows for its namesake. Nothing is shared between slots, so each can be run alone.
class TestRapoarteSecretar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }

    void catalogue()
    {
        // These counts and the two lists below pin the catalogue: a report added, removed or moved
        // has to be changed here too. The lists are compared in order, so the catalogue's order
        // counts as well.
        QCOMPARE(Rapoarte::grupuri().size(), 3);
        QCOMPARE(Rapoarte::catalog().size(), 13);
        QStringList own, pdf;
        for (const Rapoarte::Raport &r : Rapoarte::catalog()) {
            if (r.ecranPropriu)
                own << r.id;
            if (r.doarPdf)
                pdf << r.id;
        }
        QCOMPARE(own, (QStringList{"registru_matricol", "carnet_note", "absente_scoala"}));
        QCOMPARE(pdf, (QStringList{"corigente_catalog", "corigente_pv", "corigente_macheta"}));
        QVERIFY(Rapoarte::raport(QStringLiteral("bursa_risc")).praguriBursa);
        QVERIFY(Rapoarte::raport(QStringLiteral("centralizator")).alegeMoment);
    }

    // Every report generated here, against both states of the switch.
    void matrix_data()
    {
        QTest::addColumn<QString>("raport");
        QTest::addColumn<bool>("sw");
        QTest::addColumn<QString>("cadru");
        QTest::addColumn<Cerere>("expected");
        // Takes its request by value, so the caller's copy stays as it was; withAll does the same.
        // A row fills either idClasaSiiir or clase, and the other one is expected to stay empty.
        const auto withClass = [](Cerere x) {
            x.idClasaSiiir = QStringLiteral("5011");
            return x;
        };
        const auto withAll = [](Cerere x, const QStringList &l) {
            x.clase = l;
            return x;
        };
        // Eleven rows for each state of the switch, 22 in all. The tag keeps the names apart, as
        // in "absente off" and "absente on".
        for (bool sw : {false, true}) {
            const QString tag = sw ? QStringLiteral(" on") : QStringLiteral(" off");
            // The report that really follows the switch: on asks for all of kAn, off for class
            // 5011 alone.
            QTest::newRow(qPrintable("toti_elevii" + tag))
                << "toti_elevii" << sw << ""
                << (sw ? withAll(c("toti_elevii", "xlsx"), kAn) : withClass(c("toti_elevii", "xlsx")));
            // Single-class reports expect the same request in both states. matrix() turns the
            // switch on after the report was chosen, so cerere() itself has to disregard it here.
            for (const char *id : {"note_medii", "absente", "situatie_clasa"})
                QTest::newRow(qPrintable(id + tag)) << id << sw << "" << withClass(c(id, "xlsx"));
            // Whole school in either state. This is the one report whose thresholds are expected
            // in the request, though matrix() puts 1 and 30 in every selection.
            Cerere b = withAll(c("bursa_risc", "xlsx"), kAn);
            b.pragCorig = 1;
            b.pragAbs = 30;
            QTest::newRow(qPrintable("bursa_risc" + tag)) << "bursa_risc" << sw << "" << b;
            // Likewise the one report that sends the moment; the others have to drop it.
            Cerere ce = withAll(c("centralizator", "xlsx"), kAn);
            ce.momcor = QStringLiteral("an");
            QTest::newRow(qPrintable("centralizator" + tag)) << "centralizator" << sw << "" << ce;
            QTest::newRow(qPrintable("ritmicitate" + tag)) << "ritmicitate" << sw << "" << withAll(c("ritmicitate", "xlsx"), kAn);
            // The selected report is "ritmicitate", but with a teacher chosen the request becomes
            // "analiza_cadru": the cnp is added and the class list still goes along.
            Cerere a = withAll(c("analiza_cadru", "xlsx"), kAn);
            a.cnp = QStringLiteral("2750101040011");
            QTest::newRow(qPrintable("analiza_cadru" + tag)) << "ritmicitate" << sw << "2750101040011" << a;
            for (const char *id : {"corigente_catalog", "corigente_pv", "corigente_macheta"}) {
                // Both states come down to class 5012, but through different fields: on sends the
                // list kCorig, off the single id. Sending kAn here would ask for classes that are
                // not in the re-examination list.
                Cerere k = sw ? withAll(c(id, "pdf"), kCorig) : c(id, "pdf");
                if (!sw)
                    k.idClasaSiiir = QStringLiteral("5012");
                QTest::newRow(qPrintable(id + tag)) << id << sw << "" << k;
            }
        }
    }
    void matrix()
    {
        QFETCH(QString, raport);
        QFETCH(bool, sw);
        QFETCH(QString, cadru);
        QFETCH(Cerere, expected);
        // The report is chosen first, because selecteaza() may clear the class and the teacher and
        // turn the switch off. Anything set before it could be lost.
        Selectie s = Rapoarte::selecteaza(Selectie{}, raport);
        // Moment and thresholds are set for every report, needed or not, so that the rows
        // expecting defaults prove cerere() leaves them out.
        s.moment = QStringLiteral("an");
        s.pragCorig = 1;
        s.pragAbs = 30;
        // The class has to come from the side the report belongs to: 5012 is in both lists, 5011
        // only in the year's.
        s.clasa = Rapoarte::raport(raport).grup == QLatin1String("corigente") ? clasa("5012", "a X-a B") : clasa("5011", "a IX-a A");
        s.scoalaSwitch = sw;
        // An empty column means no teacher at all, so the field is left unset instead of being
        // given an empty text.
        if (!cadru.isEmpty())
            s.cadru = cadru;
        const Cerere got = Rapoarte::cerere(s, kAn, kCorig);
        // Compared field by field, so a failure names the field that differs.
        QCOMPARE(got.raport, expected.raport);
        QCOMPARE(got.format, expected.format);
        QCOMPARE(got.idClasaSiiir, expected.idClasaSiiir);
        QCOMPARE(got.clase, expected.clase);
        QCOMPARE(got.cnp, expected.cnp);
        QCOMPARE(got.momcor, expected.momcor);
        QCOMPARE(got.pragCorig, expected.pragCorig);
        QCOMPARE(got.pragAbs, expected.pragAbs);
    }

    void selectionRules()
    {
        // One selection is carried through all the steps below, each starting from what the last
        // one left. Moving a step changes what the later ones prove.
        Selectie s;
        s.scoalaSwitch = true;
        s.clasa = clasa("5011", "a IX-a A");
        s = Rapoarte::selecteaza(s, QStringLiteral("note_medii"));
        QVERIFY(!s.scoalaSwitch); // a single-class report turns the switch off
        QVERIFY(s.clasa);
        s = Rapoarte::selecteaza(s, QStringLiteral("absente"));
        QCOMPARE(s.clasa->idClasaSiiir, QStringLiteral("5011")); // same side keeps the class
        s = Rapoarte::selecteaza(s, QStringLiteral("ritmicitate"));
        s.cadru = QStringLiteral("2750101040011");
        // Choosing the report that is already chosen keeps the teacher.
        s = Rapoarte::selecteaza(s, QStringLiteral("ritmicitate"));
        QVERIFY(s.cadru);
        s = Rapoarte::selecteaza(s, QStringLiteral("corigente_pv"));
        QVERIFY(!s.cadru);
        QVERIFY(!s.clasa); // crossing sides clears the class
        QCOMPARE(s.format, QStringLiteral("pdf"));
        s = Rapoarte::selecteaza(s, QStringLiteral("note_medii"));
        QCOMPARE(s.format, QStringLiteral("pdf")); // kept after leaving
        // Turned on again by hand, since choosing "note_medii" just above had turned it off.
        s.scoalaSwitch = true;
        s = Rapoarte::selecteaza(s, QStringLiteral("toti_elevii"));
        QVERIFY(Rapoarte::scoala(s)); // "ambele" keeps the switch as it was
        // The result is not stored, here or on the next line, so both checks start from
        // "toti_elevii" with the switch on.
        QVERIFY(!Rapoarte::scoala(Rapoarte::selecteaza(s, QStringLiteral("absente"))));
        QVERIFY(Rapoarte::scoala(Rapoarte::selecteaza(s, QStringLiteral("bursa_risc"))));
    }

    void thresholds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: ignored
        QTest::newRow("plain") << "3" << 3;
        QTest::newRow("blanks") << " 3 " << 3;
        // Zero is a threshold in its own right, not the same as none given.
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("letters") << "abc" << -1;
        // Refused whole, not cut down to 2.
        QTest::newRow("decimal") << "2,5" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void thresholds()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        // An ignored text gives no value, which value_or turns into the -1 of the table.
        QCOMPARE(Rapoarte::prag(text).value_or(-1), value);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("raport");
        QTest::addColumn<bool>("sw");
        QTest::addColumn<QString>("numeClasa");
        QTest::addColumn<QString>("cadru");
        QTest::addColumn<QString>("numeCadru");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        // The pattern is Raport_, the report, whom it is about, the number passed in (7 here) and
        // the format as extension. Blanks become underscores.
        QTest::newRow("class") << "note_medii" << false << "a IX-a B"
                               << ""
                               << ""
                               << "xlsx"
                               << "Raport_note_medii_a_IX-a_B_7.xlsx";
        // Each blank gives one underscore, and the letter with a diacritic is kept.
        QTest::newRow("one for one") << "absente" << false << "Clasa Ștefan"
                                     << ""
                                     << ""
                                     << "pdf"
                                     << "Raport_absente_Clasa_Ștefan_7.pdf";
        // Without a class name the word "clasa" stands in, so the part is never left empty.
        QTest::newRow("no name") << "absente" << false << ""
                                 << ""
                                 << ""
                                 << "xlsx"
                                 << "Raport_absente_clasa_7.xlsx";
        // With the switch on, the selected class must not show up in the name.
        QTest::newRow("school") << "toti_elevii" << true << "a IX-a B"
                                << ""
                                << ""
                                << "xlsx"
                                << "Raport_toti_elevii_scoala_7.xlsx";
        // A whole-school report says "scoala" even with the switch off.
        QTest::newRow("rhythm") << "ritmicitate" << false << ""
                                << ""
                                << ""
                                << "xlsx"
                                << "Raport_ritmicitate_scoala_7.xlsx";
        // As in the request, a chosen teacher changes the report's name to "analiza_cadru". The
        // file carries the teacher's name, never the cnp, and the hyphen stays.
        QTest::newRow("teacher") << "ritmicitate" << false << ""
                                 << "2750101040011"
                                 << "Popescu Ana-Maria"
                                 << "pdf"
                                 << "Raport_analiza_cadru_Popescu_Ana-Maria_7.pdf";
        QTest::newRow("teacher unknown") << "ritmicitate" << false << ""
                                         << "2750101040011"
                                         << ""
                                         << "pdf"
                                         << "Raport_analiza_cadru_cadru_7.pdf";
        QTest::newRow("one character") << "note_medii" << false << "Ă"
                                       << ""
                                       << ""
                                       << "xlsx"
                                       << "Raport_note_medii_Ă_7.xlsx";
    }
    void fileNames()
    {
        QFETCH(QString, raport);
        QFETCH(bool, sw);
        QFETCH(QString, numeClasa);
        QFETCH(QString, cadru);
        QFETCH(QString, numeCadru);
        QFETCH(QString, format);
        QFETCH(QString, file);
        Selectie s = Rapoarte::selecteaza(Selectie{}, raport);
        s.scoalaSwitch = sw;
        s.format = format;
        // Set in every row, also where the name must not come from the class.
        s.clasa = Rapoarte::Clasa{QStringLiteral("1"), numeClasa, 0};
        if (!cadru.isEmpty())
            s.cadru = cadru;
        QCOMPARE(Rapoarte::numeFisier(s, numeCadru, 7), file);
    }

    void documentCheck_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("refusal"); // empty: a document
        QTest::newRow("pdf") << QByteArray("%PDF-1.7\n...") << "pdf"
                             << "";
        // The array holds eight bytes: P, K, 3, 4 and "rest". The hex escape ends at "r", which is
        // not a hex digit.
        QTest::newRow("xlsx") << QByteArray("PK\x03\x04rest", 8) << "xlsx"
                              << "";
        // The bytes decide, not the request: a good workbook is still refused when a PDF was asked
        // for, and the text names the format asked for.
        QTest::newRow("pdf asked, zip came") << QByteArray("PK\x03\x04rest", 8) << "pdf"
                                             << "Serverul nu a trimis raportul (PDF).";
        // The server's own message is passed on word for word; the HTML page and the empty answer
        // below get the general text.
        QTest::newRow("json message") << QByteArray("{\"success\":false,\"message\":\"Clasa nu are elevi.\"}") << "xlsx"
                                      << "Clasa nu are elevi.";
        QTest::newRow("html page") << QByteArray("<html><body>Eroare</body></html>") << "pdf"
                                   << "Serverul nu a trimis raportul (PDF).";
        QTest::newRow("empty") << QByteArray() << "xlsx"
                               << "Serverul nu a trimis raportul (Excel).";
    }
    void documentCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, format);
        QFETCH(QString, refusal);
        QCOMPARE(Rapoarte::refuzDocument(bytes, format).value_or(QString()), refusal);
    }

    void saving()
    {
        QTemporaryDir tmp;
        // A plain file used as a parent folder: nothing can be created beneath it, so the
        // downloads folder fails whatever rights the test runs with.
        const QString blocker = tmp.filePath(QStringLiteral("fisier"));
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        // Neither level exists yet, so salveaza() has to create both.
        const QString privat = tmp.filePath(QStringLiteral("privat/rapoarte"));
        // Downloads cannot be had: the private folder, made 0700.
        const Rapoarte::Salvat s = Rapoarte::salveaza("%PDF-1", QStringLiteral("r.pdf"),
                                                      blocker + QStringLiteral("/Descarcari"), privat);
        QCOMPARE(s.folder, privat);
        const QFile::Permissions perms = QFile::permissions(privat);
        QVERIFY(perms & QFile::ExeOwner);
        QVERIFY(!(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)));
        // Downloads made when missing; a link in the file's place is replaced, its target untouched.
        const QString downloads = tmp.filePath(QStringLiteral("Downloads"));
        QVERIFY(QDir().mkpath(downloads));
        const QString victim = tmp.filePath(QStringLiteral("victima.txt"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("nu se atinge");
        v.close();
        // The link is planted under the very name about to be saved. Writing through it would
        // change the victim and leave the link standing; the checks below rule out both.
        QVERIFY(QFile::link(victim, downloads + QStringLiteral("/r.xlsx")));
        const Rapoarte::Salvat d = Rapoarte::salveaza("PK\x03\x04nou", QStringLiteral("r.xlsx"), downloads, privat);
        QCOMPARE(d.path, downloads + QStringLiteral("/r.xlsx"));
        QVERIFY(!QFileInfo(d.path).isSymLink());
        QFile back(d.path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("PK\x03\x04nou"));
        QFile untouched(victim);
        QVERIFY(untouched.open(QIODevice::ReadOnly));
        QCOMPARE(untouched.readAll(), QByteArray("nu se atinge"));
        // A private folder that is a link is not used either.
        const QString linked = tmp.filePath(QStringLiteral("legatura"));
        // The link leads to a folder that exists and was just written to, so only its being a link
        // can explain the refusal.
        QVERIFY(QFile::link(downloads, linked));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Rapoarte::salveaza("x", QStringLiteral("a.pdf"), blocker + QStringLiteral("/x"), linked));
    }
};

// No widgets are used, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestRapoarteSecretar)
#include "test_rapoarte_secretar.moc"
