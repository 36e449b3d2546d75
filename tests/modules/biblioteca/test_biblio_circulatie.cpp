// The circulation desk's and the readers' rules, headless: loan states and
// tile lines, the lendable filter, how a typed or scanned text names a copy
// (barcode, inventory number, collision), the pick dialogs' lines, sets,
// reservations, the school year the readers screen starts on, and the
// reader form's body.
#include "core/json/json_read.h"
#include "modules/biblioteca/biblio_circulatie.h"

#include <QTest>

namespace {

// The text must be a valid JSON object: the parse result is dereferenced without a check, so a
// fixture that fails to parse is a broken precondition, not a test failure.
json::object parse(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
// Rows fetched from the data tables arrive as QString; going through UTF-8 keeps the Romanian
// letters and the middle dots intact.
json::object parse(const QString &text) { return jr::parse(text.toUtf8())->as_object(); }

// The same precondition for arrays, whose elements are expected to be objects, as a search or a
// list would deliver them.
QList<json::object> list(const QString &text) { return jr::objects(jr::parse(text.toUtf8())->as_array()); }

// Comparing the serialised text pins the order of the keys and the type of each value:
// "titluri":[2,1] would not match ["2","1"].
QString wire(const json::object &o) { return QString::fromUtf8(jr::serialize(o)); }

} // namespace

// Lets the enum travel through QVariant, which addColumn, newRow and QFETCH need for a type of the
// project's own.
Q_DECLARE_METATYPE(Biblio::StareImprumut)

class TestBiblioCirculatie : public QObject {
    Q_OBJECT
private slots:
    void loanTiles_data()
    {
        QTest::addColumn<QString>("loan");
        QTest::addColumn<Biblio::StareImprumut>("state");
        QTest::addColumn<QString>("subtitle");
        // With no stare_efectiva, the word activ in stare gives Deschis; the client's name leads
        // the line when there is one.
        QTest::newRow("open") << R"({"stare": "activ", "nume_client": "Ana", "inventar": 12, "data_scadenta": "2026-12-30"})"
                              << Biblio::StareImprumut::Deschis << "Ana  ·  inv. 12  ·  scadență 2026-12-30";
        // Both keys are present and disagree: stare_efectiva wins over stare. The line starts at
        // the inventory number because the client is missing, "7" as text reads like 7, and 5.0
        // days prints without decimals.
        QTest::newRow("overdue") << R"({"stare_efectiva": "intarziat", "stare": "activ", "inventar": "7", "data_scadenta": "x",
                                        "zile_diferenta": 5.0})"
                                 << Biblio::StareImprumut::Intarziat << "inv. 7  ·  scadență x  ·  întârziat 5 zile";
        // Zero days keeps the overdue state but drops the days part. A missing number or due date
        // shows a dash, while a missing client leaves nothing behind.
        QTest::newRow("overdue 0 days") << R"({"stare_efectiva": "intarziat", "zile_diferenta": 0})"
                                        << Biblio::StareImprumut::Intarziat << "inv. —  ·  scadență —";
        QTest::newRow("returned") << R"({"stare": "returnat", "inventar": 3, "data_scadenta": "a", "data_retur": "b"})"
                                  << Biblio::StareImprumut::Returnat << "inv. 3  ·  scadență a  ·  returnat b";
        // Without stare_efectiva the state is taken from stare, and the days are still appended.
        QTest::newRow("state from stare") << R"({"stare": "intarziat", "zile_diferenta": 2})" << Biblio::StareImprumut::Intarziat
                                          << "inv. —  ·  scadență —  ·  întârziat 2 zile";
        // A word the function does not know counts as an open loan, so a new state in the data
        // would show as open until it is mapped.
        QTest::newRow("unknown") << R"({"stare": "pierdut"})" << Biblio::StareImprumut::Deschis << "inv. —  ·  scadență —";
    }
    void loanTiles()
    {
        QFETCH(QString, loan);
        QFETCH(Biblio::StareImprumut, state);
        QFETCH(QString, subtitle);
        const json::object o = parse(loan);
        QCOMPARE(Biblio::stareClasa(o), state);
        QCOMPARE(Biblio::imprumutSubtitlu(o), subtitle);
    }

    void lendableFilter_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QStringList>("lendable");
        // Each of the three copies fails for a different reason: lent out, withdrawn through
        // casat, and kept for the reading room although its state is disponibil.
        QTest::newRow("none") << R"([{"inventar": 1, "stare": "imprumutat"}, {"inventar": 2, "stare": "disponibil", "casat": 1},
                                    {"inventar": 3, "stare": "disponibil", "regim": "sala_lectura"}])"
                              << QStringList();
        QTest::newRow("one") << R"([{"inventar": 4, "stare": "disponibil"}, {"inventar": 5, "stare": "pierdut"}])"
                             << QStringList{"4"};
        // An explicit casat 0 and regim imprumut mean the same as leaving the keys out. 9 stays
        // before 6, so the filter keeps the input order instead of sorting.
        QTest::newRow("several in order") << R"([{"inventar": 9, "stare": "disponibil", "casat": 0, "regim": "imprumut"},
                                                 {"inventar": 6, "stare": "disponibil"}])"
                                          << QStringList{"9", "6"};
        QTest::newRow("empty") << "[]" << QStringList();
    }
    void lendableFilter()
    {
        QFETCH(QString, copies);
        QFETCH(QStringList, lendable);
        QStringList got;
        // The surviving copies are reduced to their inventory numbers, read as text, so a row can
        // give the number either quoted or bare.
        for (const json::object &c : Biblio::copiiImprumutabile(list(copies)))
            got << Biblio::text(c, "inventar");
        QCOMPARE(got, lendable);
    }

    void suggestionsMarkFreeCopies()
    {
        // A reading-room copy is where the two predicates part: it is free on the shelf, yet it
        // may not be lent out.
        const json::object reading = parse(R"({"inventar": 3, "titlu": "Ion", "stare": "disponibil", "regim": "sala_lectura"})");
        QVERIFY(Biblio::copieLibera(reading));
        QVERIFY(!Biblio::copieImprumutabila(reading));
        QCOMPARE(Biblio::sugestieTitlu(reading), QStringLiteral("Inv. 3  ·  Ion"));
        QCOMPARE(Biblio::sugestieDetalii(reading), QStringLiteral("disponibil  ·  sală lectură"));
        // The withdrawn flag is not limited to 1: a copy with casat 2 is not free either, whatever
        // its state says.
        QVERIFY(!Biblio::copieLibera(parse(R"({"stare": "disponibil", "casat": 2})")));
    }

    void textsNameCopies_data()
    {
        QTest::addColumn<QString>("typed");
        // Stands for the copies already looked up for the typed text; rezolvaCod is given them as
        // a list and only decides between them.
        QTest::addColumn<QString>("found");
        QTest::addColumn<qint64>("inventar"); // -1: none
        QTest::addColumn<QStringList>("choices");
        // With no copies found, a trimmed text made of digits is still taken as an inventory
        // number.
        QTest::newRow("padded number") << " 250 "
                                       << "[]" << qint64(250) << QStringList();
        // One letter is enough to stop the text being read as a number; 25 is not salvaged from
        // it.
        QTest::newRow("letters") << "25a"
                                 << "[]" << qint64(-1) << QStringList();
        QTest::newRow("blank") << "   "
                               << "[]" << qint64(-1) << QStringList();
        QTest::newRow("barcode") << "BIB0001002"
                                 << R"([{"inventar": "1002", "cod_bare": "BIB0001002"}])" << qint64(1002) << QStringList();
        // The text is all digits and could pass for an inventory number, but the barcode match
        // decides, so the answer is 1005.
        QTest::newRow("numeric barcode of another copy")
            << "590123412345"
            << R"([{"inventar": "1005", "cod_bare": "590123412345"}])" << qint64(1005) << QStringList();
        // One copy matching both by barcode and by number is a single match, not a collision with
        // itself.
        QTest::newRow("own number as barcode")
            << "1001"
            << R"([{"inventar": "1001", "cod_bare": "1001"}])" << qint64(1001) << QStringList();
        // 10010 merely starts with the typed digits. Only an exact match counts, so the answer is
        // 1001 and no choice is offered.
        QTest::newRow("number that is no barcode")
            << "1001"
            << R"([{"inventar": "1001", "cod_bare": "X"}, {"inventar": "10010"}])" << qint64(1001) << QStringList();
        // Two copies carry the same barcode, so no number is returned and both are offered, even
        // though one of them also has 1008 as its own number.
        QTest::newRow("collision") << "1008"
                                   << R"([{"inventar": "1008", "cod_bare": "1008"}, {"inventar": "1011", "cod_bare": "1008"}])"
                                   << qint64(-1) << QStringList{"1008", "1011"};
        // The text is the barcode of 1011 and the inventory number of 1008. Neither reading
        // outranks the other, and the choices keep the order of the list.
        QTest::newRow("collision with a plain number") << "1008"
                                                       << R"([{"inventar": 1011, "cod_bare": "1008"}, {"inventar": 1008, "cod_bare": "Z"}])"
                                                       << qint64(-1) << QStringList{"1011", "1008"};
    }
    void textsNameCopies()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QFETCH(qint64, inventar);
        QFETCH(QStringList, choices);
        const Biblio::CopieCautata c = Biblio::rezolvaCod(typed, list(found));
        // Inventory number and choices are checked together, since a collision must leave the
        // number empty as well as fill the list; -1 stands for the empty optional.
        QCOMPARE(c.inventar.value_or(-1), inventar);
        QStringList got;
        for (const json::object &o : c.deAles)
            got << Biblio::text(o, "inventar");
        QCOMPARE(got, choices);
    }

    void pickLines()
    {
        QCOMPARE(Biblio::clientEticheta(parse(R"({"nume_complet": "Radu Ștefan", "clasa": "a IX-a A", "tip": "elev"})")),
                 QStringLiteral("Radu Ștefan  ·  a IX-a A"));
        // An empty class counts as a missing one, so the line falls back to tip; when a class is
        // given, as above, tip is not shown.
        QCOMPARE(Biblio::clientEticheta(parse(R"({"nume_complet": "Georgescu Mihai", "clasa": "", "tip": "cadru"})")),
                 QStringLiteral("Georgescu Mihai  ·  cadru"));
        QCOMPARE(Biblio::titluEticheta(parse(R"({"titlu": "Ion", "autorul": "Liviu Rebreanu"})")),
                 QStringLiteral("Ion  ·  Liviu Rebreanu"));
        QCOMPARE(Biblio::titluEticheta(parse(R"({"titlu": "Ion"})")), QStringLiteral("Ion"));
    }

    void setsAndReservations()
    {
        QCOMPARE(Biblio::setSubtitlu(parse(R"({"nr_titluri": 3, "descriere": "Română"})")), QStringLiteral("3 titluri  ·  Română"));
        QCOMPARE(Biblio::setSubtitlu(parse(R"({})")), QStringLiteral("0 titluri"));
        // The name is trimmed and the null description goes out as an empty string. Each title is
        // cut down to its id, and the id "1" given as text becomes the number 1.
        const json::object body = Biblio::setBody(json::value(4), QStringLiteral(" Manuale "), QString(),
                                                  list(R"([{"id_titlu": 2, "titlu": "b"}, {"id_titlu": "1"}])"));
        QCOMPARE(wire(body), QStringLiteral(R"({"id_set":4,"nume":"Manuale","descriere":"","titluri":[2,1]})"));
        // A new set has no id_set key at all, not a null one, while an empty title list is still
        // sent.
        QCOMPARE(wire(Biblio::setBody(std::nullopt, QStringLiteral("X"), QStringLiteral("d"), {})),
                 QStringLiteral(R"({"nume":"X","descriere":"d","titluri":[]})"));
        // An empty lipsa makes the result complete and names the reader; any title listed there
        // switches to the other wording, which names the missing titles instead.
        const Biblio::RezultatSet full = Biblio::rezultatSet(parse(R"({"imprumutate": 3, "lipsa": []})"), QStringLiteral("Ana"));
        QVERIFY(full.complet);
        QCOMPARE(full.text, QStringLiteral("3 titluri împrumutate către Ana."));
        const Biblio::RezultatSet part = Biblio::rezultatSet(parse(R"({"imprumutate": 1, "lipsa": ["Poezii", "Ion"]})"),
                                                             QStringLiteral("Ana"));
        QVERIFY(!part.complet);
        QCOMPARE(part.text, QStringLiteral("1 împrumutat. Fără exemplar liber: Poezii, Ion"));
        // The count of free copies is shown even when the key is absent, as 0.
        QCOMPARE(Biblio::rezervareSubtitlu(parse(R"({"nume_client": "Ana", "stare": "activa"})")),
                 QStringLiteral("Ana  ·  activa  ·  0 disp."));
    }

    void schoolYear_data()
    {
        QTest::addColumn<QString>("ani");
        QTest::addColumn<qint64>("sesiune");
        QTest::addColumn<qint64>("ales");
        // The year flagged current beats the session's year although 5 is in the list too.
        QTest::newRow("current wins") << R"([{"id_an_scolar": 5, "an_curent": 0}, {"id_an_scolar": 7, "an_curent": 1}])"
                                      << qint64(5) << qint64(7);
        QTest::newRow("session when no current") << R"([{"id_an_scolar": 5}, {"id_an_scolar": "6"}])" << qint64(5) << qint64(5);
        // Session 3 is not listed and no year is current, so the highest id is taken: 9, found in
        // the middle of the list and given as text.
        QTest::newRow("newest when unlisted")
            << R"([{"id_an_scolar": 5}, {"id_an_scolar": "9"}, {"id_an_scolar": 7}])" << qint64(3) << qint64(9);
        QTest::newRow("empty list keeps the session") << "[]" << qint64(4) << qint64(4);
        // An id of 0 is not a usable year, so its current flag is ignored and the choice goes on
        // to the session's 6.
        QTest::newRow("current with id 0 is passed over")
            << R"([{"id_an_scolar": 0, "an_curent": 1}, {"id_an_scolar": 6}])" << qint64(6) << qint64(6);
    }
    void schoolYear()
    {
        QFETCH(QString, ani);
        QFETCH(qint64, sesiune);
        QFETCH(qint64, ales);
        QCOMPARE(Biblio::alegeAnScolar(list(ani), sesiune), ales);
    }

    void readersAndRoster()
    {
        // The label is built from the starting year, 2026 giving 2026/2027; without an, the id
        // alone is shown.
        QCOMPARE(Biblio::anEticheta(parse(R"({"id_an_scolar": 7, "an": 2026})")), QStringLiteral("2026/2027"));
        QCOMPARE(Biblio::anEticheta(parse(R"({"id_an_scolar": 7})")), QStringLiteral("7"));
        QCOMPARE(Biblio::clientSubtitlu(parse(R"({"clasa": "a IX-a A", "cnp": "509", "email": "a@b.ro"})")),
                 QStringLiteral("a IX-a A • CNP 509 • a@b.ro"));
        // The CNP part stays with a dash when it is missing, whereas class and email simply
        // disappear.
        QCOMPARE(Biblio::clientSubtitlu(parse(R"({})")), QStringLiteral("CNP —"));
        QCOMPARE(Biblio::rosterSubtitlu(parse(R"({"detaliu": "a X-a B", "cnp": "1"})")), QStringLiteral("a X-a B • CNP 1"));
        QVERIFY(Biblio::rosterInrolat(parse(R"({"inrolat": 1})")));
        // The flag may come as text, and "0" must read as false although the string itself is not
        // empty.
        QVERIFY(!Biblio::rosterInrolat(parse(R"({"inrolat": "0"})")));
        QVERIFY(!Biblio::rosterInrolat(parse(R"({})")));
        // The form's fields are matched by position: nume, prenume, cnp, email, telefon, adresa.
        // Reordering the inputs would silently send values under the wrong key. Each is trimmed,
        // and blanks are sent as empty strings.
        QCOMPARE(wire(Biblio::clientBody(std::nullopt, QStringLiteral("extern"), {" Dobre ", "Elena", "", "e@x.ro ", "", " Bacău"})),
                 QStringLiteral(R"({"tip":"extern","nume":"Dobre","prenume":"Elena","cnp":"","email":"e@x.ro","telefon":"","adresa":"Bacău"})"));
        // The id goes out in the form it came in, here text, and ahead of the other keys. Only the
        // head is compared, as the field list is empty.
        QVERIFY(wire(Biblio::clientBody(json::value("4"), QStringLiteral("elev"), {})).startsWith(QStringLiteral(R"({"id_client":"4","tip":"elev")")));
    }
};

// These rules work on JSON and text alone, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestBiblioCirculatie)
#include "test_biblio_circulatie.moc"
