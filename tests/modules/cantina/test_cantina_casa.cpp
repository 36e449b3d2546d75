// The rules of the canteen's collections and cash register book, as
// tables: the collection rows (receipt with and without its parts, the bank
// document, the invoice part, an unknown channel), the form opened from a
// record or new, the record sent (amount refusals, keys only when set, the
// bank document for cash too), choosing an invoice (the remainder only into
// an empty amount, a payer replaced or cleared, the name kept), unlinking,
// the saved message, the invoice picker's texts and its 0.005 threshold,
// the register's summary and movement rows, the cash payment with its
// refusals, and the lists' model.
#include "core/clock.h"
#include "core/json/json_read.h"
#include "modules/cantina/cantina_casa.h"
#include "test_env.h"

#include <QTest>

namespace {
// Turns a row's JSON text into an object and returns it by value, so it outlives the parsed
// temporary. The parse result is dereferenced without a check, so each fixture has to be valid
// JSON with an object at the top.
json::object O(const QString &s) { return jr::parse(s.toUtf8())->as_object(); }
// Serialising lets a whole record be compared as one text. That also pins the key order, the
// absence of extra keys and the number form: 12.5 comes out as 1.25E1.
QString S(const json::value &v) { return QString::fromUtf8(jr::serialize(v)); }
// U+2212, the typographic minus, which is a different character from the ASCII hyphen. The
// outgoing movement titles and the payments label use it, while a negative balance such as "-4.00"
// keeps the hyphen.
const QString kMinus = QString(QChar(0x2212));
} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot with the same name then runs once per row, reading the columns by name with QFETCH. A
// column's name and type must therefore match in both. The cases share nothing but the fixed clock
// and build their own forms and records.
class TestCantinaCasa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test slot.
    void initTestCase()
    {
        TestEnv::init();
        // A new form takes its date from the clock, so the clock is held at 2026-01-15. Without
        // this the dates expected in formInitial and elsewhere would hold on one day only.
        Clock::setForTests({.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0))});
    }

    void randIncasare_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        // Amounts come as text ("100.5") or as numbers (20) and are shown with two decimals either
        // way. The receipt goes in brackets after the channel, the invoice after a further dot.
        QTest::newRow("cash, full receipt, invoice")
            << R"({"canal":"numerar","suma":"100.5","data":"2026-01-04","client_denumire":"Popa Ștefan","chitanta_serie":"CH","chitanta_nr":17,"f_serie":"CANT","f_numar":102})"
            << "100.50 RON · Popa Ștefan"
            << "2026-01-04 · Numerar (CH 17) · fact. CANT 102";
        QTest::newRow("cash, number only") << R"({"canal":"numerar","suma":20,"data":"2026-01-01","chitanta_nr":100})"
                                           << "20.00 RON · —"
                                           << "2026-01-01 · Numerar (100)";
        QTest::newRow("cash, series only") << R"({"canal":"numerar","suma":20,"data":"2026-01-01","chitanta_serie":"CH"})"
                                           << "20.00 RON · —"
                                           << "2026-01-01 · Numerar (CH)";
        // The date is shown as it stands, here just "d". A cash row shows its receipt only, so "OP
        // 1" does not appear.
        QTest::newRow("cash, no receipt, doc ignored") << R"({"canal":"numerar","suma":5,"data":"d","doc_extern":"OP 1"})"
                                                       << "5.00 RON · —"
                                                       << "d · Numerar";
        // The mirror of the cash case: receipt number 3 is present but a bank row shows doc_extern
        // instead.
        QTest::newRow("bank with its document")
            << R"({"canal":"banca","suma":450,"data":"2026-01-03","doc_extern":"OP 1452","chitanta_nr":3})"
            << "450.00 RON · —"
            << "2026-01-03 · Bancă (OP 1452)";
        // An unreadable amount such as "x" is shown as 0.00 and the row still gets its text.
        QTest::newRow("bank without document") << R"({"canal":"banca","suma":"x","data":"2026-01-03"})"
                                               << "0.00 RON · —"
                                               << "2026-01-03 · Bancă";
        QTest::newRow("unknown channel is the bank") << R"({"canal":"card","suma":1,"data":"z","doc_extern":"R1"})"
                                                     << "1.00 RON · —"
                                                     << "z · Bancă (R1)";
        // The invoice part needs its number. With the series alone, or with a null number as in
        // the next row, the whole part is left out.
        QTest::newRow("invoice series without number") << R"({"canal":"banca","suma":1,"data":"z","f_serie":"CANT"})"
                                                       << "1.00 RON · —"
                                                       << "z · Bancă";
        QTest::newRow("invoice number null") << R"({"canal":"banca","suma":1,"data":"z","f_serie":"CANT","f_numar":null})"
                                             << "1.00 RON · —"
                                             << "z · Bancă";
    }
    // Both texts are built from the same record, so a row checks that title and subtitle agree on
    // one input.
    void randIncasare()
    {
        QFETCH(QString, record);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        const json::object r = O(record);
        QCOMPARE(Cantina::titluIncasare(r), title);
        QCOMPARE(Cantina::subtitluIncasare(r), subtitle);
    }

    void stergereText()
    {
        QCOMPARE(Cantina::textStergereIncasare(O(R"({"suma":"12.5","data":"2026-01-02"})")),
                 QStringLiteral("12.50 RON din 2026-01-02"));
    }

    // Covers three sources for the form: no record, a record with most fields, and a record with
    // an unknown channel.
    void formInitial()
    {
        // A null record means a new collection: today's date, cash, and the rest empty.
        const Cantina::IncasareForm nou = Cantina::incasareInitiala(nullptr);
        QCOMPARE(nou.data, QStringLiteral("2026-01-15"));
        QCOMPARE(nou.canal, QStringLiteral("numerar"));
        QVERIFY(nou.suma.isEmpty() && !nou.idClient && !nou.idFactura && nou.factura.isEmpty());
        // The client id is text and the invoice id a number; both must end up as integers. The
        // record has no date on purpose.
        const json::object r = O(R"({"id_incasare":9,"canal":"banca","suma":75.5,"id_client":"2","client_denumire":"Popa",
            "id_factura":4,"f_serie":"CANT","f_numar":103,"doc_extern":"OP 88","observatii":"rata 1"})");
        const Cantina::IncasareForm f = Cantina::incasareInitiala(&r);
        // The form keeps the amount as "75.5", without padding it to "75.50" as the list does.
        QCOMPARE(f.suma, QStringLiteral("75.5"));
        QCOMPARE(f.data, QStringLiteral("2026-01-15")); // no date in the record
        QCOMPARE(f.canal, QStringLiteral("banca"));
        QCOMPARE(f.idClient, std::optional<qint64>(2));
        QCOMPARE(f.idFactura, std::optional<qint64>(4));
        QCOMPARE(f.factura, QStringLiteral("CANT 103"));
        QCOMPARE(f.docExtern, QStringLiteral("OP 88"));
        QCOMPARE(f.observatii, QStringLiteral("rata 1"));
        // In the form an unknown channel falls back to cash, whereas the list shows the same
        // "card" record as a bank row.
        const json::object other = O(R"({"canal":"card","data":"2025-12-01","f_numar":5})");
        const Cantina::IncasareForm g = Cantina::incasareInitiala(&other);
        QCOMPARE(g.canal, QStringLiteral("numerar"));
        QCOMPARE(g.data, QStringLiteral("2025-12-01"));
        QVERIFY(g.factura.isEmpty()); // a number without a series gives no label
    }

    // The value column counts only for accepted rows; the 0.0 in the refused ones is a filler that
    // is not compared.
    void sumaRefuzata_data()
    {
        QTest::addColumn<QString>("suma");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        // The comma is read as the decimal sign, so "12,5" becomes 12.5.
        QTest::newRow("decimal comma") << "12,5" << true << 12.5;
        QTest::newRow("blanks") << " 7 " << true << 7.0;
        QTest::newRow("zero") << "0" << false << 0.0;
        QTest::newRow("negative") << "-3" << false << 0.0;
        QTest::newRow("unreadable") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // A dot and a comma together are refused instead of being read as 4567.50.
        QTest::newRow("thousands") << "4.567,50" << false << 0.0;
        // The amount is rounded to two decimals before it is sent: 280.675 goes out as 280.68.
        QTest::newRow("sent rounded to the ban") << "280.675" << true << 280.68;
        // 0.004 is above zero as typed but rounds to 0.00, so it is refused like a plain zero.
        QTest::newRow("less than half a ban") << "0.004" << false << 0.0;
        QTest::newRow("exponent") << "1e200" << false << 0.0;
    }
    void sumaRefuzata()
    {
        QFETCH(QString, suma);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        // Starts from a new form, so the amount is the only field that differs between rows.
        Cantina::IncasareForm f = Cantina::incasareInitiala(nullptr);
        f.suma = suma;
        const std::optional<json::object> r = Cantina::incasareDeSalvat(f, nullptr);
        QCOMPARE(bool(r), accepted);
        // The cash payment refuses the same amounts: one going out at 0 or
        // below would raise the balance.
        const std::optional<json::object> p = Cantina::plataDeSalvat(QStringLiteral("d"), suma, QString(), QString());
        QCOMPARE(bool(p), accepted);
        // A refused amount gives an empty optional, so the results may be dereferenced only for
        // accepted rows.
        if (accepted) {
            // as_double() reads a value held as a double, so even the whole amount " 7 " has to be
            // stored as 7.0 and not as an integer.
            QCOMPARE(r->at("suma").as_double(), value);
            QCOMPARE(p->at("suma").as_double(), value);
        }
    }

    // The expected text is the complete record, so a key that should be left out, such as
    // id_client when no payer is set, fails the row if it turns up.
    void recordTrimis_data()
    {
        QTest::addColumn<QString>("edited"); // empty: a new collection
        QTest::addColumn<QString>("canal");
        QTest::addColumn<QString>("factura"); // the picked invoice, or empty
        QTest::addColumn<QString>("sent");
        QTest::newRow("new cash, nothing linked, bank text kept")
            << ""
            << "numerar"
            << ""
            << R"({"suma":1.25E1,"data":"2026-01-15","canal":"numerar","doc_extern":"OP 9","observatii":"x"})";
        // The payer is not set by hand here: id_client 3 comes from the picked invoice together
        // with id_factura 4.
        QTest::newRow("new bank tied to an invoice")
            << ""
            << "banca"
            << R"({"id_factura":4,"serie":"CANT","numar":103,"id_client":3,"rest":375})"
            << R"({"suma":1.25E1,"data":"2026-01-15","canal":"banca","id_client":3,"id_factura":4,"doc_extern":"OP 9","observatii":"x"})";
        // The record's id goes back exactly as it came, as the text "7", while the client id
        // passes through the form and is sent as a number.
        QTest::newRow("edited keeps its id")
            << R"({"id_incasare":"7","canal":"numerar","id_client":2})"
            << "numerar"
            << ""
            << R"({"id_incasare":"7","suma":1.25E1,"data":"2026-01-15","canal":"numerar","id_client":2,"doc_extern":"OP 9","observatii":"x"})";
        // Editing a record that has no id sends no id_incasare key, not a null one.
        QTest::newRow("edited record without id")
            << R"({"canal":"banca"})"
            << "banca"
            << ""
            << R"({"suma":1.25E1,"data":"2026-01-15","canal":"banca","doc_extern":"OP 9","observatii":"x"})";
    }
    void recordTrimis()
    {
        QFETCH(QString, edited);
        QFETCH(QString, canal);
        QFETCH(QString, factura);
        QFETCH(QString, sent);
        const std::optional<json::object> rec = edited.isEmpty() ? std::nullopt : std::optional<json::object>(O(edited));
        // The form is filled from the same optional that is handed over again when saving, so rec
        // has to stay alive until the end of the test.
        Cantina::IncasareForm f = Cantina::incasareInitiala(rec ? &*rec : nullptr);
        f.suma = QStringLiteral("12,5");
        // The blanks around the date and the two texts, including the line break in the notes,
        // must be gone from the sent record.
        f.data = QStringLiteral(" 2026-01-15 ");
        f.docExtern = QStringLiteral(" OP 9 ");
        f.observatii = QStringLiteral(" x\n");
        f.canal = canal;
        if (!factura.isEmpty())
            Cantina::alegeFactura(f, O(factura));
        // Sets the amount again after the invoice choice, which can fill that field, so each row
        // sends 1.25E1.
        f.suma = QStringLiteral("12,5");
        // The record is passed along with the form because the id is taken from it.
        QCOMPARE(S(*Cantina::incasareDeSalvat(f, rec ? &*rec : nullptr)), sent);
    }

    void alegeFactura_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("client"); // -1: none
        QTest::addColumn<QString>("name");
        // The remainder (375) differs from the total (675), so taking the wrong one shows up.
        const QString full = R"({"id_factura":4,"serie":"CANT","numar":103,"id_client":3,"client_denumire":"Asociația","total":675,"rest":"375.00"})";
        QTest::newRow("empty amount takes the remainder") << "" << full << "375.00"
                                                          << "CANT 103" << qint64(3) << "Asociația";
        // The invoice's remainder gets the same rounding as a typed amount, 280.675 to "280.68".
        // The payer's id changes from 1 to 3, but with no name on the invoice the old name stays.
        QTest::newRow("remainder rounded to the ban")
            << ""
            << R"({"id_factura":9,"serie":"CANT","numar":106,"id_client":3,"total":280.675,"rest":280.675})"
            << "280.68"
            << "CANT 106" << qint64(3) << "Ionescu";
        // A typed 50 is not overwritten by the remainder of 375.
        QTest::newRow("typed amount kept") << "50" << full << "50"
                                           << "CANT 103" << qint64(3) << "Asociația";
        // Without a remainder the total stands in for it, rounded from 90.125 to "90.13".
        QTest::newRow("no rest: the total") << ""
                                            << R"({"id_factura":6,"serie":"CANT","numar":105,"id_client":5,"total":90.125})"
                                            << "90.13"
                                            << "CANT 105" << qint64(5) << "Ionescu";
        // With neither amount the field stays empty and is not filled with "0.00", which would
        // look like a typed value.
        QTest::newRow("neither: nothing") << ""
                                          << R"({"id_factura":6,"serie":"CANT","numar":105})"
                                          << ""
                                          << "CANT 105" << qint64(-1) << "Ionescu";
        // A remainder of 0 counts as present and gives "0.00". The label without a number is just
        // "CANT", with no trailing blank.
        QTest::newRow("no payer clears the payer, keeps the name") << ""
                                                                   << R"({"id_factura":8,"serie":"CANT","rest":0})"
                                                                   << "0.00"
                                                                   << "CANT" << qint64(-1) << "Ionescu";
    }
    void alegeFactura()
    {
        QFETCH(QString, typed);
        QFETCH(QString, factura);
        QFETCH(QString, suma);
        QFETCH(QString, label);
        QFETCH(qint64, client);
        QFETCH(QString, name);
        Cantina::IncasareForm f = Cantina::incasareInitiala(nullptr);
        f.suma = typed;
        // The form begins with payer 1, Ionescu, so that replacing the payer, clearing it and
        // keeping the name can be told apart.
        f.idClient = 1;
        f.clientDenumire = QStringLiteral("Ionescu");
        Cantina::alegeFactura(f, O(factura));
        QCOMPARE(f.suma, suma);
        QCOMPARE(f.factura, label);
        // The table holds a plain integer, so -1 is turned back into an empty optional before
        // comparing.
        QCOMPARE(f.idClient, client < 0 ? std::nullopt : std::optional<qint64>(client));
        QCOMPARE(f.clientDenumire, name);
        QVERIFY(f.idFactura);
    }

    // Unlinking drops the invoice's id and label but keeps the payer that came with the invoice.
    void dezleagaPastreazaPlatitorul()
    {
        Cantina::IncasareForm f = Cantina::incasareInitiala(nullptr);
        Cantina::alegeFactura(f, O(R"({"id_factura":4,"serie":"CANT","numar":103,"id_client":3,"client_denumire":"A"})"));
        Cantina::dezleagaFactura(f);
        // This invoice has neither remainder nor total, so the amount is still empty. It needs a
        // value here, because an empty amount is refused and the result is dereferenced below.
        f.suma = QStringLiteral("5");
        QVERIFY(!f.idFactura && f.factura.isEmpty());
        QCOMPARE(f.idClient, std::optional<qint64>(3));
        QCOMPARE(f.clientDenumire, QStringLiteral("A"));
        QVERIFY(!Cantina::incasareDeSalvat(f, nullptr)->contains("id_factura"));
    }

    void mesajSalvat_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("receipt") << R"({"chitanta_serie":"CH","chitanta_nr":146})"
                                 << "Încasare salvată. Chitanță CH 146.";
        QTest::newRow("bank") << R"({"id_incasare":5})"
                              << "Încasare salvată.";
        // The series keeps its place even when absent, which leaves two blanks before the 9.
        QTest::newRow("number without series") << R"({"chitanta_nr":"9"})"
                                               << "Încasare salvată. Chitanță  9.";
    }
    void mesajSalvat()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        QCOMPARE(Cantina::mesajIncasareSalvata(O(reply)), message);
    }

    void facturaDeIncasat_data()
    {
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<bool>("partial");
        // Below the 0.005 threshold an invoice counts as not collected: 0.004 gives no "încasat"
        // part and no partial mark. The remainder 89.996 is rounded to 90.00.
        QTest::newRow("0.004 collected: unpaid")
            << R"({"serie":"CANT","numar":105,"client_denumire":"X","data_factura":"2026-01-07","total":90,"incasat":0.004,"rest":89.996})"
            << "CANT 105 · X"
            << "2026-01-07 · total 90.00 RON"
            << "Rest: 90.00" << false;
        // One hundredth is already above the threshold, so the collected part and the partial mark
        // both appear.
        QTest::newRow("0.01 collected: partly paid")
            << R"({"serie":"CANT","numar":102,"data_factura":"2026-01-03","total":"225","incasat":"0.01","rest":"224.99"})"
            << "CANT 102 · —"
            << "2026-01-03 · total 225.00 RON · încasat 0.01"
            << "Rest: 224.99" << true;
        // Empty series and number still leave the blank between them, hence the two blanks before
        // the dot. An absent remainder is shown as 0.00 here; the total does not replace it as it
        // does when an invoice is chosen.
        QTest::newRow("absent parts") << R"({"total":1})"
                                      << "  · —"
                                      << "— · total 1.00 RON"
                                      << "Rest: 0.00" << false;
    }
    void facturaDeIncasat()
    {
        QFETCH(QString, factura);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, rest);
        QFETCH(bool, partial);
        const json::object f = O(factura);
        QCOMPARE(Cantina::titluFacturaDeIncasat(f), title);
        QCOMPARE(Cantina::subtitluFacturaDeIncasat(f), subtitle);
        QCOMPARE(Cantina::restFacturaDeIncasat(f), rest);
        QCOMPARE(Cantina::partialIncasata(f), partial);
    }

    void sumar_data()
    {
        QTest::addColumn<QString>("registru");
        QTest::addColumn<QStringList>("amounts");
        QTest::newRow("texts and numbers") << R"({"sold_initial":"250","total_incasari":120.5,"total_plati":"35","sold_final":"875.5"})"
                                           << QStringList{"250.00 RON", "120.50 RON", "35.00 RON", "875.50 RON"};
        // The four lines are there whatever the register holds; missing and unreadable amounts
        // both read as 0.00.
        QTest::newRow("missing and unreadable")
            << R"({"total_plati":"abc"})" << QStringList{"0.00 RON", "0.00 RON", "0.00 RON", "0.00 RON"};
    }
    void sumar()
    {
        QFETCH(QString, registru);
        QFETCH(QStringList, amounts);
        const QList<Cantina::LinieSumar> l = Cantina::sumarRegistru(O(registru));
        // Stops the test on a wrong count, before the list is indexed below.
        QCOMPARE(l.size(), 4);
        QStringList labels, got;
        for (const Cantina::LinieSumar &x : l) {
            labels << x.eticheta;
            got << x.suma;
        }
        // The outer parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE(labels, (QStringList{"Sold inițial", "Total încasări (+)", "Total plăți (" + kMinus + ")", "Sold final"}));
        QCOMPARE(got, amounts);
        // The closing balance carries the final mark; the opening balance and the payments line do
        // not.
        QVERIFY(!l[0].final && !l[2].final && l[3].final);
    }

    void miscare_data()
    {
        QTest::addColumn<QString>("miscare");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("sold");
        QTest::addColumn<bool>("intrare");
        QTest::newRow("collection") << R"({"tip":"incasare","suma":20,"document":"CH 100","data":"2026-01-01","descriere":"Masă","sold":"270"})"
                                    << "+20.00 RON · CH 100"
                                    << "2026-01-01 · Masă"
                                    << "270.00" << true;
        // The document is shown as it came, so its leading blank gives two blanks after the dot.
        // With no description the subtitle is the date alone.
        QTest::newRow("payment, document untrimmed")
            << R"({"tip":"plata","suma":"72.5","document":" DP 43","data":"2026-01-02","sold":197.5})" << kMinus + "72.50 RON ·  DP 43"
            << "2026-01-02"
            << "197.50" << false;
        // A document made only of blanks is left out together with its dot, and so is an empty
        // description.
        QTest::newRow("blank document") << R"({"tip":"incasare","suma":1,"document":"   ","data":"d","descriere":""})"
                                        << "+1.00 RON"
                                        << "d"
                                        << "0.00" << true;
        // The type is compared with its case: "INCASARE" is not "incasare", and what is not a
        // collection counts as money going out.
        QTest::newRow("unknown type") << R"({"tip":"INCASARE","suma":1,"data":"d","sold":-4})" << kMinus + "1.00 RON"
                                      << "d"
                                      << "-4.00" << false;
        // A missing type is also an outgoing movement, and a null document is treated like an
        // absent one.
        QTest::newRow("no type") << R"({"suma":1,"data":"d","document":null})" << kMinus + "1.00 RON"
                                 << "d"
                                 << "0.00" << false;
    }
    void miscare()
    {
        QFETCH(QString, miscare);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, sold);
        QFETCH(bool, intrare);
        const json::object m = O(miscare);
        QCOMPARE(Cantina::titluMiscare(m), title);
        QCOMPARE(Cantina::subtitluMiscare(m), subtitle);
        QCOMPARE(Cantina::soldMiscare(m), sold);
        QCOMPARE(Cantina::esteIncasareMiscare(m), intrare);
    }

    // The arguments are description, amount, beneficiary and date. The texts are trimmed, a blank
    // beneficiary is sent as an empty text and not dropped, and the date keeps its written form,
    // with no conversion.
    void plata()
    {
        const std::optional<json::object> p = Cantina::plataDeSalvat(QStringLiteral(" Detergent "), QStringLiteral("45,50"),
                                                                     QStringLiteral(" "), QStringLiteral(" 01.03.2025 "));
        QVERIFY(p);
        QCOMPARE(S(*p), QStringLiteral(R"({"suma":4.55E1,"descriere":"Detergent","beneficiar":"","data":"01.03.2025"})"));
    }

    void model()
    {
        CantinaCasaModel m;
        // The 7 in the middle is not an object and is skipped, so model row 1 is the third element
        // of the array.
        m.setIncasari(jr::parse(R"([{"canal":"banca","suma":1,"data":"d"},7,{"canal":"numerar","suma":2,"data":"e"}])")->as_array());
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.data(m.index(1), Qt::DisplayRole).toString(), QStringLiteral("2.00 RON · —"));
        QCOMPARE(m.data(m.index(0), CantinaCasaModel::MarkRole).toInt(), int(CantinaCasaModel::Banca));
        QCOMPARE(m.data(m.index(1), CantinaCasaModel::MarkRole).toInt(), int(CantinaCasaModel::Numerar));
        // Filling the same model with movements replaces the collections: the count is 2
        // afterwards, not 4.
        m.setMiscari(jr::parse(R"([{"tip":"incasare","suma":1,"data":"d","sold":3},{"tip":"plata","suma":1,"data":"d","sold":2}])")
                         ->as_array());
        QCOMPARE(m.rowCount(), 2);
        // For movements the trailing text is the balance after the movement, without the currency.
        QCOMPARE(m.data(m.index(0), CantinaCasaModel::TrailingRole).toString(), QStringLiteral("3.00"));
        QCOMPARE(m.data(m.index(1), CantinaCasaModel::MarkRole).toInt(), int(CantinaCasaModel::Iesire));
        // record() gives back the source object of a row, so fields that are not in the displayed
        // texts can still be read.
        QCOMPARE(jr::toInt(m.record(1), "sold"), 2);
    }
};

// Generates a main() with a core application and no GUI, so the tests run without a display. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestCantinaCasa)
#include "test_cantina_casa.moc"
