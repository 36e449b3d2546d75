// The class catalogue's rules without widgets: the column-25 notice, the
// suggestion rule, the column and header bodies with the header's defaults,
// and the downloaded catalogue's link check and file name.
#include "modules/cadre/catalog_ordine.h"

#include <QTest>

using namespace CatalogOrdine;

namespace {
// The parse result is dereferenced unchecked, so the literal must be valid JSON. Returning by
// value keeps the result alive after the temporary it came from is gone.
json::value val(const char *text) { return *jr::parse(QByteArray(text)); }
QString u(const char *s) { return QString::fromUtf8(s); }
} // namespace

// QTest finds the private slots through the meta-object. A slot ending in _data fills a table, and
// the slot with the same stem then runs once for each row of it.
class TestCatalogOrdine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notice_data()
    {
        QTest::addColumn<QByteArray>("profesori");
        QTest::addColumn<int>("nota");
        QTest::newRow("empty list") << QByteArray("[]") << int(Nota25::Missing);
        QTest::newRow("purtare any case") << QByteArray(R"([{"ordine":25,"disci_standard":"PurTare"}])") << int(Nota25::None);
        QTest::newRow("longer text") << QByteArray(R"([{"ordine":25,"disci_standard":"Nota la purtare"}])") << int(Nota25::None);
        QTest::newRow("other subject") << QByteArray(R"([{"ordine":25,"disci_standard":"Sport"}])") << int(Nota25::NotPurtare);
        QTest::newRow("25 as text") << QByteArray(R"([{"ordine":"25","disci_standard":"Purtare"}])") << int(Nota25::None);
        QTest::newRow("25 as text, other subject")
            << QByteArray(R"([{"ordine":" 25 ","disci_standard":"Sport"}])") << int(Nota25::NotPurtare);
        QTest::newRow("25 as a real") << QByteArray(R"([{"ordine":25.0,"disci_standard":"Purtare"}])") << int(Nota25::None);
        // Neither "25.5" nor "25a" is read as 25, so both entries are passed over and the result
        // matches an empty list, although the first one does name Purtare.
        QTest::newRow("not quite 25") << QByteArray(R"([{"ordine":"25.5","disci_standard":"Purtare"},{"ordine":"25a"}])")
                                      << int(Nota25::Missing);
        QTest::newRow("first 25 decides")
            << QByteArray(R"([{"ordine":25,"disci_standard":"Sport"},{"ordine":25,"disci_standard":"Purtare"}])")
            << int(Nota25::NotPurtare);
    }
    void notice()
    {
        QFETCH(QByteArray, profesori);
        QFETCH(int, nota);
        const json::value v = val(profesori.constData());
        QCOMPARE(int(nota25(&v.as_array())), nota);
        QCOMPARE(int(nota25(nullptr)), int(Nota25::Missing));
    }

    void suggestions()
    {
        const QStringList all{u("Georgescu Mihai - Matematică"), u("Popa Irina - Română"), u("Ene - Fizică")};
        // The first entry does contain a g, so the empty result comes from the query's length: one
        // character is too short, two are enough.
        QVERIFY(sugestii(all, QStringLiteral("g")).isEmpty());
        QCOMPARE(sugestii(all, QStringLiteral("GE")), (QStringList{all[0]}));
        QCOMPARE(sugestii(all, QStringLiteral("ică")), (QStringList{all[0], all[2]}));
    }

    void columnBody()
    {
        const json::object header = val(R"({"id_catalog_ordine_discipline_predate":11})").as_object();
        const json::object row = val(R"({"id_catalog_ordine_profesori_la_catedra":41})").as_object();
        Coloana c;
        c.ordine = QStringLiteral(" 7 ");
        c.cadru = QStringLiteral("3");
        c.numele = QStringLiteral(" Popa ");
        c.disciStandard = QStringLiteral("Română ");
        c.cdsOptional = QStringLiteral("  ");
        // Comparing serialized text pins key order and value types too. " 7 " becomes the number 7
        // while cadru stays the text "3", a cdsOptional of blanks drops its key, and the row's own
        // id goes out as id.
        QCOMPARE(jr::serialize(corpColoana(c, &header, &row)),
                 QByteArray(R"({"id_catalog_ordine_discipline_predate":11,"ordine":7,"cadru_disciplina":"3","numele_prenumele":"Popa","disci_standard":"Română","id":41})"));
        Coloana empty;
        empty.cdsOptional = QStringLiteral("Robotică");
        // Without a row there is no id key, yet without a header its key is still sent, as null.
        // An empty ordine becomes 0 and an empty cadru null, while numele and disciStandard stay
        // empty strings.
        QCOMPARE(jr::serialize(corpColoana(empty, nullptr, nullptr)),
                 QByteArray(R"({"id_catalog_ordine_discipline_predate":null,"ordine":0,"cadru_disciplina":null,"numele_prenumele":"","disci_standard":"","cds_optional":"Robotică"})"));
    }

    void headerDefaultsAndBody()
    {
        const json::object info = val(R"({"unitate":"Liceul X","denumire_clasa":"a V-a B","an_scolar":"2026-2027","nume":"Ion","siiir_unitate":99})")
                                      .as_object();
        // A new header: the four defaults, the other six empty.
        QStringList start;
        for (const auto &[key, label] : campuriAntet())
            start << valoareAntet(nullptr, info, key);
        // Positions follow campuriAntet, so reordering its fields breaks this list. The defaults
        // from info land at indexes 1, 4, 6 and 8.
        QCOMPARE(start, (QStringList{QString(), u("Liceul X"), QString(), QString(), u("a V-a B"), QString(),
                                     u("2026-2027"), QString(), u("Ion"), QString()}));
        // A default only for an absent key, not for an empty text.
        const json::object header = val(R"({"unitatea_de_invatamant":"","diriginte":null,"id_catalog_ordine_discipline_predate":5,"nivel_studiu":"5"})")
                                        .as_object();
        QCOMPARE(valoareAntet(&header, info, "unitatea_de_invatamant"), QString());
        // A null counts as absent, so the default from info applies here.
        QCOMPARE(valoareAntet(&header, info, "diriginte"), u("Ion"));
        QCOMPARE(niveluriStudiu().size(), 14);
        QCOMPARE(niveluriStudiu().at(5), u("Clasa a V-a"));
        Antet a;
        for (int i = 0; i < 10; ++i)
            a.texte << QStringLiteral(" t%1 ").arg(i);
        a.profil = 2;
        const json::object b = corpAntet(a, &header, info);
        // Ten texts plus id_profil, id_catalog_ordine_discipline_predate and siiir_unitate make
        // 13. The header's own nivel_studiu of "5" is not carried over, because the choice was
        // left unset in the Antet.
        QCOMPARE(b.size(), size_t(13));
        QCOMPARE(jr::text(b, "judet"), u("t3"));
        QVERIFY(!b.contains("id_filiera"));
        QVERIFY(!b.contains("nivel_studiu"));
        QCOMPARE(jr::toInt(b, "id_profil"), 2);
        QCOMPARE(jr::toInt(b, "id_catalog_ordine_discipline_predate"), 5);
        QCOMPARE(jr::toInt(b, "siiir_unitate"), 99);
        // A new header leaves its id key out, whereas corpColoana sends null in the same case.
        QVERIFY(!corpAntet(a, nullptr, json::object()).contains("id_catalog_ordine_discipline_predate"));
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("name");
        QTest::newRow("https") << "https://scoala.ro/fisiere/cat.pdf" << true << "Catalog_cat.pdf";
        QTest::newRow("pdf added") << "https://scoala.ro/fisiere/catalog_5011" << true << "Catalog_catalog_5011.pdf";
        QTest::newRow("decoded") << "https://scoala.ro/f/a%20b.pdf" << true << "Catalog_a b.pdf";
        // Decoding has to come before the cut at the last slash: the path's last part becomes
        // ../etc/passwd, which leaves passwd, and .pdf is then added.
        QTest::newRow("no folders") << "https://scoala.ro/x/%2E%2E%2Fetc%2Fpasswd" << true << "Catalog_passwd.pdf";
        QTest::newRow("loopback http") << "http://127.0.0.1:8765/c.pdf" << true << "Catalog_c.pdf";
        // A refused link still yields a file name, so getting a name from numePdf says nothing
        // about what linkPermis answers.
        QTest::newRow("http elsewhere") << "http://scoala.ro/c.pdf" << false << "Catalog_c.pdf";
        QTest::newRow("other scheme") << "file:///etc/c.pdf" << false << "Catalog_c.pdf";
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(bool, allowed);
        QFETCH(QString, name);
        const QUrl url(link);
        QCOMPARE(linkPermis(url), allowed);
        QCOMPARE(numePdf(url), name);
        const QString longName = numePdf(QUrl(QStringLiteral("https://s.ro/") + QString(400, u'a')));
        // The limit counts UTF-8 bytes, not characters. Prefix, 400 letters and ending would make
        // 412 bytes, so the middle has to be shortened and the ending kept.
        QVERIFY(longName.toUtf8().size() <= 200);
        QVERIFY(longName.endsWith(QStringLiteral(".pdf")));
    }
};

QTEST_GUILESS_MAIN(TestCatalogOrdine)
#include "test_catalog_ordine.moc"
