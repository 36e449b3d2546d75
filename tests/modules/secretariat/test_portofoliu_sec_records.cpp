// The secretariat portfolio records: members of another type count as
// absent, the names built from their parts, the information line, the
// documents' kinds and lines, the archive reply and the files an archive
// holds, sizes and plurals.
#include "core/json/json_read.h"
#include "documents/zip/zip_archive.h"
#include "modules/secretariat/portofoliu_sec.h"

#include <QTest>

using namespace PortofoliuSec;

namespace {
// For literals that hold a valid JSON object; the parse result is dereferenced without a check.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
} // namespace

class TestPortofoliuSecRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void elevRow_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("info");
        QTest::addColumn<qint64>("docs");
        // The third text is the line under the name, joined from class, year and years enrolled.
        QTest::newRow("whole") << QByteArray(R"({"nume_complet": "Pop Ana", "ultima_clasa": "a V-a A", "ultimul_an": "2025-2026",
                                           "nr_documente_portofoliu": 3, "ani_inscris": 2})")
                               << "Pop Ana"
                               << "Ultima clasă: a V-a A  ·  An: 2025-2026  ·  Înscris 2 ani" << qint64(3);
        // Without nume_complet the name is joined from its parts. The class alone is enough to
        // produce the line: a missing year leaves its label empty, and missing years enrolled
        // count as 1, which takes the singular "an".
        QTest::newRow("name from parts, one year")
            << QByteArray(R"({"nume": "Pop", "prenume1": "Ana", "ultima_clasa": "a V-a A"})") << "Pop Ana"
            << "Ultima clasă: a V-a A  ·  An:   ·  Înscris 1 an" << qint64(0);
        // No class means no information line at all, and a missing part of the name leaves no
        // stray blank.
        QTest::newRow("first name only") << QByteArray(R"({"prenume1": "Ana"})") << "Ana"
                                         << "" << qint64(0);
        QTest::newRow("no name") << QByteArray(R"({"cnp": "1"})") << ""
                                 << "" << qint64(0);
        // The number in nume_complet is ignored, so the name falls back to nume. The numeric class
        // empties the line, and the count "4", being a text, reads as 0.
        QTest::newRow("members of another type") << QByteArray(R"({"nume_complet": 17, "nume": "Pop", "ultima_clasa": 5,
                                                               "nr_documente_portofoliu": "4"})")
                                                 << "Pop"
                                                 << "" << qint64(0);
    }
    void elevRow()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, nume);
        QFETCH(QString, info);
        QFETCH(qint64, docs);
        const ElevRow r = ElevRow::from(jr::parse(row)->as_object());
        QCOMPARE(r.nume, nume);
        QCOMPARE(r.linieInfo(), info);
        QCOMPARE(r.nrDocumente, docs);
        // A count below one makes the row empty, so a row without the member counts as empty too.
        QCOMPARE(r.gol(), docs < 1);
    }

    void cadruBadge_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("badge");
        QTest::newRow("management wins") << QByteArray(R"({"este_conducere": true, "este_diriginte": true})")
                                         << int(CadruRow::Badge::Conducere);
        QTest::newRow("class master") << QByteArray(R"({"este_diriginte": true})") << int(CadruRow::Badge::Diriginte);
        // Only a real true earns a badge here; the number 1 and the text "true" leave the plain
        // one.
        QTest::newRow("1 is not true") << QByteArray(R"({"este_diriginte": 1, "este_conducere": "true"})")
                                       << int(CadruRow::Badge::Cadru);
    }
    void cadruBadge()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, badge);
        QCOMPARE(int(CadruRow::from(jr::parse(row)->as_object()).badge()), badge);
    }

    void documents()
    {
        // There is no titlu, so the type's label becomes the title. The missing teacher shows as a
        // dash, the time is cut from the date, and 12650 / 1024 = 12.35 is shown as 12.4 KB.
        const Document e = Document::elev(obj(R"({"tip_eticheta": "Plan", "generat_la": "2025-03-14 10:22:01",
                                                  "marime_bytes": 12650, "generat_de_ai": "1"})"));
        QCOMPARE(e.titlu, QStringLiteral("Plan"));
        QCOMPARE(e.linie, QStringLiteral("Cadru: —\n2025-03-14  ·  12.4 KB"));
        QVERIFY(e.generat);
        QCOMPARE(Document::elev(obj(R"({"titlu": "", "generat_de_ai": true})")).titlu, QStringLiteral("—"));
        // The two kinds of document read their mark differently: a pupil's counts 1 and "1" but
        // not true, a teacher's counts true but not 1. Sharing one reader between them would break
        // these checks.
        QVERIFY(!Document::elev(obj(R"({"generat_de_ai": true})")).generat);
        QVERIFY(Document::elev(obj(R"({"generat_de_ai": 1})")).generat);
        const Document c = Document::cadru(obj(R"({"titlu": "CV", "marime_bytes": 1024, "este_ai": 1, "url_complet": "x"})"));
        // A missing date leaves its place empty, so the line starts with the separator.
        QCOMPARE(c.linie, QStringLiteral("  ·  1.0 KB"));
        QVERIFY(!c.generat);
        QCOMPARE(c.url, QStringLiteral("x"));
        QVERIFY(Document::cadru(obj(R"({"este_ai": true})")).generat);
    }

    void zipReply()
    {
        const ZipReply z = ZipReply::from(obj(R"({"base64": "UEs=", "nr_docs": 12, "lipsesc": [1, 2, 3]})"));
        QVERIFY(!z.numeFisier);
        QCOMPARE(z.nrDocs, 12);
        // The list of missing documents is reduced to its length. In the next check an object with
        // one member gives 0, as it is not a list.
        QCOMPARE(z.lipsesc, 3);
        QCOMPARE(ZipReply::from(obj(R"({"lipsesc": {"a": 1}, "nr_docs": "2"})")).lipsesc, 0);
        QCOMPARE(ZipReply::from(obj(R"({"nume_fisier": "p.zip"})")).numeFisier.value_or(QString()), QStringLiteral("p.zip"));
    }

    // What the saved-archive message counts: the files inside, not the folders.
    void filesInArchive_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("files only") << 3 << QStringList{};
        QTest::newRow("folders not counted") << 2 << QStringList{"Sectiunea_1/", "Sectiunea_2/"};
        // An archive holding just a folder has an entry but no file, so the count is 0 and nothing
        // is thrown.
        QTest::newRow("no files") << 0 << QStringList{"gol/"};
    }
    void filesInArchive()
    {
        QFETCH(int, files);
        QFETCH(QStringList, folders);
        ZipWriter w;
        for (const QString &f : folders)
            w.addDirectory(f);
        // The content does not matter to the count, so the same short text serves for each file.
        for (int i = 0; i < files; ++i)
            w.addDeflated(QStringLiteral("doc_%1.pdf").arg(i), "%PDF-1.4");
        QCOMPARE(fisiereArhiva(w.finish()), qint64(files));
    }
    void notAnArchive()
    {
        // The opening signature of a ZIP is not enough; without the directory at its end the
        // archive cannot be read. Empty input throws as well and is not taken for an archive with
        // 0 files.
        QVERIFY_THROWS_EXCEPTION(ZipError, fisiereArhiva("PK\x03\x04"));
        QVERIFY_THROWS_EXCEPTION(ZipError, fisiereArhiva(QByteArray()));
    }

    void textsAndSizes()
    {
        // Sizes are divided by 1024 and shown with one decimal, also for zero: 1536 gives 1.5.
        QCOMPARE(kb(0), QStringLiteral("0.0"));
        QCOMPARE(kb(12650), QStringLiteral("12.4"));
        QCOMPARE(kb(1536), QStringLiteral("1.5"));
        // Just the number one takes the singular; zero goes with the plural.
        QCOMPARE(numarElevi(1), QStringLiteral("1 elev"));
        QCOMPARE(numarElevi(0), QStringLiteral("0 elevi"));
        QCOMPARE(numarDoc(1), QStringLiteral("1 doc"));
        QCOMPARE(numarDoc(2), QStringLiteral("2 docs"));
    }
};

// Records and archives need neither fonts nor windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestPortofoliuSecRecords)
#include "test_portofoliu_sec_records.moc"
