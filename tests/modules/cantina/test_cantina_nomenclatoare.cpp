// The rules of what canteen invoices name, as tables: a product's row text
// and lock, the product save map (order, comma price, empty rate 21, an
// unreadable price or rate refused); the settings body (eight keys trimmed,
// the IBAN cleaned); the series rule (blank, a next number of at least 1,
// lowering noticed); the CUI and CNP checks; the payer save map (the other
// type's keys empty, a PF's name kept, the links); the list's subtitles; and
// the list model built from a reply.
#include "core/json/json_read.h"
#include "modules/cantina/cantina_clienti_model.h"
#include "modules/cantina/cantina_nomenclatoare.h"
#include "test_env.h"

#include <QTest>

namespace {
// The text must be valid JSON with an object at its root, because the parse result is used without
// a check. The object is returned by value, so it outlives the temporary parse result.
json::object O(const char *s) { return jr::parse(QByteArray(s))->as_object(); }
// Comparing serialized text makes key order and number form part of each expectation: moving a key
// or turning an integer into a double fails the test even when the values are equal. Decoding as
// UTF-8 keeps the Romanian letters intact.
QString S(const json::value &v) { return QString::fromUtf8(jr::serialize(v)); }
} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data. That slot fills a table, and the test then runs once per row, fetching columns by name
// and type. A column name or type changed in one must be changed in the other.
class TestCantinaNomenclatoare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first test and its table.
    void initTestCase() { TestEnv::init(); }

    void produsRand_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("locked");
        QTest::newRow("full") << R"({"pret":12.5,"um":"porție","cota_tva":9,"facturat":1})"
                              << "12.50 RON / porție · TVA 9%" << true;
        // A price stored as text is read as a number and shown with two decimals, so "6" gives
        // 6.00. An empty unit drops the slash along with the unit.
        QTest::newRow("text price, no unit") << R"({"pret":"6","um":"","cota_tva":"21","facturat":0})"
                                             << "6.00 RON · TVA 21%" << false;
        // Display is lenient where saving is strict: "abc" shows as 0.00 here, while
        // produsDeSalvat refuses a price it cannot read. The boolean true locks the product just
        // as the number 1 does.
        QTest::newRow("unreadable price") << R"({"pret":"abc","cota_tva":9,"facturat":true})"
                                          << "0.00 RON · TVA 9%" << true;
        // Only the type differs from the first row's flag: text "1" does not lock. The record also
        // has no unit key, which reads the same as an empty unit.
        QTest::newRow("facturat as text counts as not") << R"({"pret":1,"cota_tva":5,"facturat":"1"})"
                                                        << "1.00 RON · TVA 5%" << false;
    }
    void produsRand()
    {
        QFETCH(QString, record);
        QFETCH(QString, subtitle);
        QFETCH(bool, locked);
        const json::object p = O(record.toUtf8().constData());
        QCOMPARE(Cantina::produsSubtitlu(p), subtitle);
        QCOMPARE(Cantina::facturat(p), locked);
    }

    void produsSalvare_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("refusal");
        // The exponent form is how the serializer writes doubles: 7.5E0 is 7.5 and 2.1E1 is 21.
        // Both numbers must therefore be stored as doubles, since an integer 21 would be written
        // as 21.
        QTest::newRow("new, comma price, empty rate") << false << QStringList{" Prânz ", " porție ", "7,5", ""}
                                                      << R"({"denumire":"Prânz","um":"porție","pret":7.5E0,"cota_tva":2.1E1})"
                                                      << "";
        // The id comes from the stored record, while the typed name replaces the stored "x". An
        // empty unit is sent as an empty string, not left out.
        QTest::newRow("edit keeps the id first") << true << QStringList{"Cină", "", "10", "9"}
                                                 << R"({"id_produs":3,"denumire":"Cină","um":"","pret":1E1,"cota_tva":9E0})"
                                                 << "";
        QTest::newRow("blank name") << false << QStringList{"  ", "", "1", "9"} << ""
                                    << "Denumirea e obligatorie.";
        QTest::newRow("unreadable price") << false << QStringList{"A", "", "doi", "9"} << ""
                                          << "Prețul nu este un număr valid.";
        // A blank price has its own message, separate from an unreadable one. It gets no default,
        // unlike the rate, where blank becomes 21.
        QTest::newRow("empty price") << false << QStringList{"A", "", " ", "9"} << ""
                                     << "Prețul e obligatoriu.";
        QTest::newRow("unreadable rate") << false << QStringList{"A", "", "1", "nouă"} << ""
                                         << "Cota TVA nu este un număr valid.";
    }
    void produsSalvare()
    {
        QFETCH(bool, editing);
        QFETCH(QStringList, typed);
        QFETCH(QString, map);
        QFETCH(QString, refusal);
        const json::object rec = O(R"({"id_produs":3,"denumire":"x"})");
        // A null record means a new product, so no id is written. The typed values go in the order
        // name, unit, price, rate.
        const Cantina::Rezultat r = Cantina::produsDeSalvat(editing ? &rec : nullptr, {typed[0], typed[1], typed[2], typed[3]});
        QCOMPARE(r.refuz, refusal);
        // A missing map compares as empty text, so the refusal rows also prove that nothing to
        // save comes back with the message.
        QCOMPARE(r.map ? S(*r.map) : QString(), map);
    }

    // The starting values of the product form. With no record the rate is prefilled and the price
    // stays empty, so the user has to type one.
    void produsInitial()
    {
        const Cantina::ProdusTastat nou = Cantina::produsInitial(nullptr);
        QCOMPARE(nou.cotaTva, QStringLiteral("21"));
        QVERIFY(nou.pret.isEmpty());
        const json::object p = O(R"({"denumire":"Cină","um":"porție","pret":10.5,"cota_tva":9})");
        const Cantina::ProdusTastat e = Cantina::produsInitial(&p);
        // The price returns in its short form with a dot, 10.5, and not as the 10.50 of the list
        // subtitle.
        QCOMPARE(QStringList({e.denumire, e.um, e.pret, e.cotaTva}), QStringList({"Cină", "porție", "10.5", "9"}));
    }

    void setari()
    {
        // A QHash has no fixed order, so the key order expected below has to come from
        // setariDeSalvat itself.
        QHash<QString, QString> t{{"furnizor_denumire", " Cantina "},
                                  {"furnizor_cui", "RO1 "},
                                  {"furnizor_adresa", "Str. 1"},
                                  {"furnizor_judet", "Bacău"},
                                  {"furnizor_oras", " Bacău"},
                                  {"furnizor_iban", " ro37 trez 0615 069x xx01 2345 "},
                                  {"tva_implicit", " 9 "}};
        // The bank is passed apart from the typed fields and lands last in the body. The IBAN
        // loses its inner blanks and is upper-cased. The VAT rate stays text, "9", unlike a
        // product's rate, which is saved as a number.
        const json::object m = Cantina::setariDeSalvat(t, " Trezoreria Bacău ");
        QCOMPARE(S(m), QStringLiteral(R"({"furnizor_denumire":"Cantina","furnizor_cui":"RO1","furnizor_adresa":"Str. 1",)"
                                      R"("furnizor_judet":"Bacău","furnizor_oras":"Bacău",)"
                                      R"("furnizor_iban":"RO37TREZ0615069XXX012345","tva_implicit":"9",)"
                                      R"("furnizor_banca":"Trezoreria Bacău"})"));
    }

    void serie_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<bool>("activ");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("lowering");
        // One message covers text, zero, a negative, a decimal and an empty number, so the user
        // always reads the full rule.
        const QString bad = QStringLiteral("Următorul număr trebuie să fie un număr întreg, cel puțin 1.");
        // The number is written as 1 and not 1E0, so it must be stored as an integer.
        QTest::newRow("new") << false << " CANT "
                             << "1" << true << R"({"serie":"CANT","next_nr":1,"activ":true})"
                             << "" << false;
        // The stored next number is 10. The typed " 50 " is trimmed and lies above it, so no
        // lowering is reported.
        QTest::newRow("edit, raised") << true << "A"
                                      << " 50 " << false << R"({"id_serie":2,"serie":"A","next_nr":50,"activ":false})"
                                      << "" << false;
        // 9 is below the stored 10, so the lowering flag is set, yet the map is still built and
        // the refusal stays empty. Lowering is reported to the caller, not refused.
        QTest::newRow("edit, lowered") << true << "A"
                                       << "9" << true << R"({"id_serie":2,"serie":"A","next_nr":9,"activ":true})"
                                       << "" << true;
        QTest::newRow("blank series") << false << "  "
                                      << "1" << true << ""
                                      << "Seria e obligatorie." << false;
        QTest::newRow("not a number") << false << "B"
                                      << "zece" << true << "" << bad << false;
        QTest::newRow("zero") << false << "B"
                              << "0" << true << "" << bad << false;
        QTest::newRow("negative") << false << "B"
                                  << "-3" << true << "" << bad << false;
        QTest::newRow("decimal") << false << "B"
                                 << "2.5" << true << "" << bad << false;
        // An empty number is refused here, with no default filled in.
        QTest::newRow("empty") << false << "B"
                               << "" << true << "" << bad << false;
    }
    void serie()
    {
        QFETCH(bool, editing);
        QFETCH(QString, text);
        QFETCH(QString, nr);
        QFETCH(bool, activ);
        QFETCH(QString, map);
        QFETCH(QString, refusal);
        QFETCH(bool, lowering);
        // The stored flag is the number 1, but the map carries a boolean taken from the argument.
        const json::object rec = O(R"({"id_serie":2,"serie":"A","next_nr":10,"activ":1})");
        const Cantina::SerieRezultat r = Cantina::serieDeSalvat(editing ? &rec : nullptr, text, nr, activ);
        QCOMPARE(r.refuz, refusal);
        QCOMPARE(r.map ? S(*r.map) : QString(), map);
        QCOMPARE(r.coboara, lowering);
    }

    void serieCard()
    {
        QCOMPARE(Cantina::serieSubtitlu(O(R"({"next_nr":431,"activ":0})")), QStringLiteral("Următorul număr: 431 · inactivă"));
        QCOMPARE(Cantina::serieSubtitlu(O(R"({"next_nr":"12","activ":1})")), QStringLiteral("Următorul număr: 12"));
        // A boolean true does not count as active here, although facturat accepts true for its own
        // flag. The two flags follow different rules, so one reader cannot serve both.
        QVERIFY(!Cantina::serieActiva(O(R"({"activ":true})")));
    }

    void cui_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("CUI invalid (2–10 cifre, opțional prefix RO)");
        // The prefix is matched in any case and removed with the blank after it, which leaves
        // eight digits to count.
        QTest::newRow("ro lower, blank, eight digits") << "ro 12345678"
                                                       << "";
        QTest::newRow("plain") << "4278337"
                               << "";
        QTest::newRow("two digits") << "RO12"
                                    << "";
        QTest::newRow("ten digits") << "1234567890"
                                    << "";
        // Nothing is left once the prefix is removed, so this counts as a missing code and not as
        // an invalid one.
        QTest::newRow("RO alone") << " RO "
                                  << "CUI / CIF obligatoriu";
        QTest::newRow("empty") << ""
                               << "CUI / CIF obligatoriu";
        QTest::newRow("one digit") << "7" << bad;
        QTest::newRow("eleven digits") << "12345678901" << bad;
        QTest::newRow("letter inside") << "1234A678" << bad;
        // The prefix is removed only once, so the second RO remains and fails the digit check.
        QTest::newRow("RO twice") << "RORO123" << bad;
    }
    void cui()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // No value means the code is valid. It is folded into empty text so that one column can
        // hold both outcomes.
        QCOMPARE(Cantina::validCui(text).value_or(QString()), message);
    }

    void cnp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid, blanks around") << " 1800101221144 "
                                              << "";
        QTest::newRow("empty") << "  "
                               << "CNP obligatoriu";
        QTest::newRow("short") << "123"
                               << "CNP nu are exact 13 cifre";
        // The text has 13 characters, so it passes the length check and reaches the digit check.
        QTest::newRow("letters") << "18001012211A4"
                                 << "CNP conține caractere ne-numerice";
    }
    void cnp()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Cantina::validCnp(text).value_or(QString()), message);
    }

    void campuri()
    {
        // One table: 18 keys, each once, the required marks on their labels.
        QSet<QString> keys;
        for (const Cantina::CampClient &c : Cantina::campuriClient()) {
            keys.insert(QString::fromLatin1(c.key));
            // A field whose check already demands a value needs the mark even when its own
            // required flag is off. The test works both ways: a mark on an optional, unchecked
            // field fails too.
            QCOMPARE(c.label.endsWith(QLatin1String(" *")), c.obligatoriu || c.verificare != Cantina::Verificare::Niciuna);
        }
        QCOMPARE(keys.size(), 18);
        // The field table and the key list are kept separately, so a new key has to go into both,
        // and the two counts here must follow.
        QCOMPARE(Cantina::cheiClient().size(), 18);
        for (const char *k : Cantina::cheiClient())
            QVERIFY(keys.contains(QString::fromLatin1(k)));
        // This relies on the table's last entry being a required field without a check of its own.
        // Blanks alone count as empty.
        const Cantina::CampClient adresa = Cantina::campuriClient().last();
        QCOMPARE(Cantina::mesajCamp(adresa, "  ").value_or(QString()), QStringLiteral("Obligatoriu"));
    }

    void clientSalvare_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("expected");
        // The name stays "Vechi" from the record although "Firma" was typed. The typed cui and
        // cod_caen are sent empty, but their keys stay in the map.
        QTest::newRow("PF stored") << "PF" << true
                                   << R"({"tip":"PF","id_client":7,"denumire":"Vechi","adresa":"Str. 1","cnp":"1800101221144",)"
                                      R"("nume":"Pop","initiala":"","prenume":"Ana","act_tip":"CI","act_serie":"","act_nr":"",)"
                                      R"("act_emitent":"","act_data":"","cui":"","nr_reg_com":"","reg_com_data":"",)"
                                      R"("cod_caen":"","contact_nume":"","contact_act_serie":"","contact_act_nr":"",)"
                                      R"("elevi":[{"id_elev_siiir":5,"cnp":"1","nume":"X","clasa":"V"}]})";
        // Without a record there is no id, and the typed name is used. The typed cnp, nume,
        // prenume and act_tip are emptied. The cui is only trimmed: "ro 123" keeps its lower case
        // and inner blank.
        QTest::newRow("PJ new") << "PJ" << false
                                << R"({"tip":"PJ","denumire":"Firma","adresa":"Str. 1","cnp":"","nume":"","initiala":"",)"
                                   R"("prenume":"","act_tip":"","act_serie":"","act_nr":"","act_emitent":"","act_data":"",)"
                                   R"("cui":"ro 123","nr_reg_com":"","reg_com_data":"","cod_caen":"5610","contact_nume":"",)"
                                   R"("contact_act_serie":"","contact_act_nr":"",)"
                                   R"("elevi":[{"id_elev_siiir":5,"cnp":"1","nume":"X","clasa":"V"}]})";
    }
    void clientSalvare()
    {
        QFETCH(QString, tip);
        QFETCH(bool, stored);
        QFETCH(QString, expected);
        // Both types' fields typed: only the shown type's reach the server.
        const QHash<QString, QString> t{{"denumire", " Firma "}, {"adresa", " Str. 1 "}, {"cnp", "1800101221144"},
                                        {"nume", "Pop "},        {"prenume", "Ana"},     {"act_tip", "CI"},
                                        {"cui", " ro 123 "},     {"cod_caen", "5610"}};
        const json::object rec = O(R"({"id_client":7,"tip":"PF","denumire":"Vechi"})");
        // The links pass through unchanged as the last key, in the four-key shape that
        // elevDinCautare and elevDinClient produce.
        const json::array elevi{json::object{{"id_elev_siiir", 5}, {"cnp", "1"}, {"nume", "X"}, {"clasa", "V"}}};
        QCOMPARE(S(Cantina::clientDeSalvat(tip, stored ? &rec : nullptr, t, elevi)), expected);
    }

    void clientSubtitlu_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("PF one student") << R"({"tip":"PF","cnp":"123","nr_elevi":1})"
                                        << "CNP 123 · 1 elev";
        QTest::newRow("PF two students") << R"({"tip":"PF","cnp":"123","nr_elevi":"2"})"
                                         << "CNP 123 · 2 elevi";
        // Romanian puts "de" between a count of 20 and its noun, so the plural has two forms
        // besides the singular.
        QTest::newRow("PF twenty students") << R"({"tip":"PF","cnp":"123","nr_elevi":20})"
                                            << "CNP 123 · 20 de elevi";
        QTest::newRow("PF none") << R"({"tip":"PF","cnp":"123","nr_elevi":0})"
                                 << "CNP 123";
        // A type other than PJ is shown as PF, and a missing CNP becomes a dash. A missing count
        // drops its part, just as zero does.
        QTest::newRow("PF no cnp, no count") << R"({"tip":"X"})"
                                             << "CNP —";
        QTest::newRow("PJ with CAEN") << R"({"tip":"PJ","cui":"RO1","cod_caen":"5610","nr_elevi":3})"
                                      << "CUI RO1 · CAEN 5610 · 3 elevi";
        // An empty cod_caen still prints its label with a trailing blank, while an absent key
        // drops the part, as the next row shows.
        QTest::newRow("PJ empty CAEN shown") << R"({"tip":"PJ","cui":"RO1","cod_caen":""})"
                                             << "CUI RO1 · CAEN ";
        QTest::newRow("PJ no CAEN, no CUI") << R"({"tip":"PJ"})"
                                            << "CUI —";
    }
    void clientSubtitlu()
    {
        QFETCH(QString, record);
        QFETCH(QString, subtitle);
        QCOMPARE(Cantina::clientSubtitlu(O(record.toUtf8().constData())), subtitle);
    }

    void elevi()
    {
        // A search result holds the name in parts. They are joined with single blanks, and the
        // empty initial leaves no double blank. The text id "9" becomes the number 9.
        QCOMPARE(S(Cantina::elevDinCautare(O(R"({"id_elev_siiir":"9","cnp":"5","nume":"Pop","initiala":"","prenume":"Ana Maria","clasa":"a V-a"})"))),
                 QStringLiteral(R"({"id_elev_siiir":9,"cnp":"5","nume":"Pop Ana Maria","clasa":"a V-a"})"));
        // A stored link uses prefixed keys and already has the full name, so only the keys change.
        QCOMPARE(S(Cantina::elevDinClient(O(R"({"id_elev_siiir":4,"elev_cnp":"6","elev_nume":"Ion Sara","elev_clasa":"VI"})"))),
                 QStringLiteral(R"({"id_elev_siiir":4,"cnp":"6","nume":"Ion Sara","clasa":"VI"})"));
    }

    void model()
    {
        CantinaClientiModel m;
        // The third element is not an object and is skipped, so three entries give two rows.
        m.setRows(jr::parse(R"([{"id_client":1,"tip":"PJ","denumire":"Firma","cui":"4"},{"id_client":2},"x"])")->as_array());
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.index(0).data().toString(), QStringLiteral("Firma"));
        QCOMPARE(m.index(0).data(CantinaClientiModel::SubtitleRole).toString(), QStringLiteral("CUI 4"));
        // The second record holds only an id: the missing name shows as a dash, and the missing
        // type reads as PF.
        QCOMPARE(m.index(1).data().toString(), QStringLiteral("—"));
        QCOMPARE(m.index(1).data(CantinaClientiModel::TipRole).toString(), QStringLiteral("PF"));
    }
};

// This main creates a QCoreApplication, so the tests need no display. The moc file is included
// after it because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestCantinaNomenclatoare)
#include "test_cantina_nomenclatoare.moc"
