// The canteen's value rules as tables: the money text (halves away from
// zero, the stored value deciding), typed and server amounts, the three date
// texts, today and the first of the month, the IBAN check and the treasury
// test, the payer's name and the picker's filter, the header record's
// fallbacks; and the save-and-open rule: safe names, Downloads, the private
// working folder when Downloads cannot be had, a second save replacing the
// first, the file 0600 and handed to the default application.
#include "core/clock.h"
#include "core/json/json_read.h"
#include "fake_tools.h"
#include "modules/cantina/cantina_rapoarte_pdf.h"
#include "modules/cantina/cantina_salvare.h"
#include "modules/cantina/cantina_valori.h"
#include "platform/desktop.h"
#include "private_file_check.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The parse result is dereferenced unchecked, so the text has to be valid JSON, in the table rows
// as well.
json::value J(const char *s) { return *jr::parse(QByteArray(s)); }
// A file that cannot be opened reads as empty, so comparing with a non-empty text also fails when
// the file is missing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Most rules are tables: a `_data` slot fills the rows and the slot of the same name runs once for
// each of them. The save tests at the end work on the real folder that
// StandardFolders::downloads() names, so they leave or restore it in a state the next one can
// start from.
class TestCantinaValori : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestEnv::init(); }
    // Qt Test calls this after each test and each table row, failed ones included, so a clock
    // pinned by todayAndMonth does not carry over into other tests.
    void cleanup() { Clock::setForTests({}); }

    void bani_data()
    {
        // `hasValue` false makes the test pass no value at all; `value` is then ignored.
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("want");
        QTest::newRow("no value") << false << 0.0 << "0.00";
        QTest::newRow("whole") << true << 12.0 << "12.00";
        QTest::newRow("one decimal") << true << 7.5 << "7.50";
        QTest::newRow("negative") << true << -120.0 << "-120.00";
        // 0.125 is exact in binary, so this is a true half. Rounding halves to the even digit
        // would give 0.12, away from zero gives 0.13. The 0.375 of the next row comes out as 0.38
        // under both rules.
        QTest::newRow("exact half up") << true << 0.125 << "0.13";
        QTest::newRow("exact half 0.375") << true << 0.375 << "0.38";
        // Tells away from zero apart from rounding halves upwards, which would give -0.12.
        QTest::newRow("negative half away") << true << -0.125 << "-0.13";
        // The number as written decides, not its binary neighbour.
        QTest::newRow("written half 2.675") << true << 2.675 << "2.68";
        // As a double 1.005 lies slightly under the half, so rounding the binary value would print
        // 1.00. The decimal digits as written have to decide.
        QTest::newRow("written half 1.005") << true << 1.005 << "1.01";
        QTest::newRow("written half 280.675") << true << 280.675 << "280.68";
        QTest::newRow("written half 1233.675") << true << 1233.675 << "1233.68";
        QTest::newRow("written half 134.575") << true << 134.575 << "134.58";
        // Must be rounded once. Going through three decimals first would make it 134.575 and then
        // 134.58.
        QTest::newRow("below the half") << true << 134.57499 << "134.57";
        // Rounds to zero, and the minus sign has to go with it: "-0.00" would be wrong.
        QTest::newRow("tiny negative is nothing") << true << -0.001 << "0.00";
        // No separator between thousands, and a point before the decimals.
        QTest::newRow("millions ungrouped") << true << 1234567.891 << "1234567.89";
        QTest::newRow("large half") << true << 1000000.125 << "1000000.13";
    }
    void bani()
    {
        QFETCH(bool, hasValue);
        QFETCH(double, value);
        QFETCH(QString, want);
        // The flag and the number are put together here into the optional that bani() takes.
        QCOMPARE(Cantina::bani(hasValue ? std::optional<double>(value) : std::nullopt), want);
    }

    void sumaTastata_data()
    {
        // `reads` tells a refused text from one that reads as 0; for refused rows `value` is a
        // filler that is not compared.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("value");
        // A comma and a point are both taken as the decimal mark, and blanks at the ends are
        // dropped.
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("blanks") << " 7 " << true << 7.0;
        QTest::newRow("point") << "3.25" << true << 3.25;
        QTest::newRow("negative") << "-4,10" << true << -4.1;
        QTest::newRow("with currency") << "12,50 lei" << false << 0.0;
        // With both marks present the text is refused, not guessed at, so a grouped amount cannot
        // turn into 4.567 or 456750.
        QTest::newRow("thousands") << "4.567,50" << false << 0.0;
        // Nothing typed is no value, not an amount of 0.
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("not a number word") << "nan" << false << 0.0;
        QTest::newRow("exponent") << "1e200" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        // One digit past the limit: regulaBani below has numarTastat read twelve whole digits and
        // six decimals.
        QTest::newRow("thirteen whole digits") << "1234567890123" << false << 0.0;
        QTest::newRow("seven decimals") << "0.1234567" << false << 0.0;
        // Nine decimals are written but five remain once the trailing zeros are dropped, so the
        // text passes the limit that refuses 0.1234567.
        QTest::newRow("trailing zeros do not count") << "0.123450000" << true << 0.12345;
    }
    void sumaTastata()
    {
        QFETCH(QString, typed);
        QFETCH(bool, reads);
        QFETCH(double, value);
        const std::optional<double> got = Cantina::sumaTastata(typed);
        QCOMPARE(got.has_value(), reads);
        // A refused text has no value to dereference. For doubles QCOMPARE allows a tiny relative
        // difference, so -4.1 need not match to the last bit.
        if (reads)
            QCOMPARE(*got, value);
    }

    void sumaServer_data()
    {
        // `record` is the text of a JSON object whose field "s" holds the amount, so the JSON type
        // of the field is part of the case.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("want");
        QTest::newRow("text 15") << R"({"s":"15"})"
                                 << "15.00";
        QTest::newRow("number 15") << R"({"s":15})"
                                   << "15.00";
        // Blanks are dropped and the written half goes up, 12.345 to 12.35.
        QTest::newRow("decimal text") << R"({"s":" 12.345 "})"
                                      << "12.35";
        QTest::newRow("real") << R"({"s":2.5})"
                              << "2.50";
        // Unreadable text, a missing field and null give 0.00 alike. A typed amount that cannot be
        // read is refused instead.
        QTest::newRow("not a number") << R"({"s":"doi"})"
                                      << "0.00";
        QTest::newRow("missing") << R"({})"
                                 << "0.00";
        QTest::newRow("null") << R"({"s":null})"
                              << "0.00";
        // The comma is a decimal mark for typed text alone; in a record it makes the amount
        // unreadable.
        QTest::newRow("comma text") << R"({"s":"12,5"})"
                                    << "0.00";
        QTest::newRow("half as text") << R"({"s":"280.675"})"
                                      << "280.68";
        QTest::newRow("half as number") << R"({"s":1233.675})"
                                        << "1233.68";
        // Also the reverse of the typed rule: an exponent in a record is read, 1.5e2 as 150.
        QTest::newRow("exponent text") << R"({"s":"1.5e2"})"
                                       << "150.00";
    }
    void sumaServer()
    {
        QFETCH(QString, record);
        QFETCH(QString, want);
        // The UTF-8 bytes are a temporary that lives to the end of the statement, so the pointer
        // stays valid while J parses them.
        QCOMPARE(Cantina::baniServer(J(record.toUtf8().constData()).as_object(), "s"), want);
    }

    // The rule on exact numbers: a product and a percentage each rounded
    // once, an exact half away from zero.
    void regulaBani_data()
    {
        // `a` and `b` are texts as typed, `produs` is their rounded product and `tva9` is 9% of
        // that rounded product.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("produs");
        QTest::addColumn<QString>("tva9");
        QTest::newRow("whole") << "20"
                               << "12.50"
                               << "250.00"
                               << "22.50";
        // 3 x 2.50 = 7.50, and 9% of it is 0.675, an exact half that goes up to 0.68.
        QTest::newRow("VAT on a half") << "3"
                                       << "2,50"
                                       << "7.50"
                                       << "0.68";
        // 0.5 x 0.25 = 0.125 rounds to 0.13; then 9% of 0.13 is 0.0117, printed as 0.01.
        QTest::newRow("product half") << "0.5"
                                      << "0.25"
                                      << "0.13"
                                      << "0.01";
        // Mirrors the row above: -0.125 goes away from zero to -0.13, and its 9% to -0.01.
        QTest::newRow("negative half") << "-0.5"
                                       << "0.25"
                                       << "-0.13"
                                       << "-0.01";
        // In doubles 1 x 1.005 falls just under the half and would give 1.00; on exact decimals it
        // is 1.01.
        QTest::newRow("binary trap") << "1"
                                     << "1.005"
                                     << "1.01"
                                     << "0.09";
        // The exact product is 999999.999999, so the six decimals of one factor must survive until
        // the single rounding up to 1000000.00.
        QTest::newRow("six decimals") << "0.000001"
                                      << "999999999999"
                                      << "1000000.00"
                                      << "90000.00";
        // The largest price that fits the typed limits rounds up to thirteen whole digits, so an
        // amount has to hold more than a typed number may.
        QTest::newRow("largest price") << "1"
                                       << "999999999999.999999"
                                       << "1000000000000.00"
                                       << "90000000000.00";
    }
    void regulaBani()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        const auto x = Cantina::numarTastat(a), y = Cantina::numarTastat(b);
        // Both texts have to read before they are dereferenced in the product.
        QVERIFY(x && y);
        // Empty when the result does not fit; regulaBaniLimite covers that case.
        const std::optional<Cantina::Bani> p = Cantina::produs(*x, *y);
        QVERIFY(p);
        // QTEST compares with the named column of the current row. The percentage is taken of *p,
        // which is already rounded, so the tax always agrees with the amount printed beside it.
        QTEST(Cantina::textBani(*p), "produs");
        QTEST(Cantina::textBani(*Cantina::procent(*p, *Cantina::numarTastat("9"))), "tva9");
    }

    void regulaBaniLimite()
    {
        // Beyond what is held: refused, never wrapped or shown as 0.00.
        const auto mare = Cantina::numarTastat("999999999999");
        // The factor on its own is accepted.
        QVERIFY(mare);
        // The square is about 10^24, and the refusal has to come back as no value.
        QVERIFY(!Cantina::produs(*mare, *mare));
        QVERIFY(!Cantina::numarTastat("1e200"));
        // Either step may refuse 1e200, the reading of the double or the change into bani. The ||
        // stops at the first refusal, so an empty result is not dereferenced.
        QVERIFY(!Cantina::numarDinDouble(1e200) || !Cantina::inBani(*Cantina::numarDinDouble(1e200)));
        // What is sent reads back as the two-decimal amount.
        QCOMPARE(QString::fromUtf8(jr::serialize(json::value(Cantina::spreServer(28068)))).toDouble(), 280.68);
        // Amounts are whole hundredths. For -5 the whole part is 0 and has no sign of its own, so
        // the minus must be written separately.
        QCOMPARE(Cantina::textBani(-5), QString("-0.05"));
    }

    void dates_data()
    {
        // `ro` is what fmtRo gives, with points, and `invoice` what dataRo gives, with slashes.
        // The two have to agree on the day, and on returning nothing for a text that is not a
        // date.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ro");
        QTest::addColumn<QString>("invoice");
        QTest::newRow("date") << "2025-03-07"
                              << "07.03.2025"
                              << "07/03/2025";
        // With no offset in the text the day stays as written.
        QTest::newRow("date time") << "2025-03-07 14:00:00"
                                   << "07.03.2025"
                                   << "07/03/2025";
        QTest::newRow("T form") << "2025-03-01T10:15:00"
                                << "01.03.2025"
                                << "01/03/2025";
        // 01:30 at +02:00 is 23:30 UTC on the day before, so the first of March becomes the last
        // of February.
        QTest::newRow("offset taken in UTC") << "2025-03-01T01:30:00+02:00"
                                             << "28.02.2025"
                                             << "28/02/2025";
        QTest::newRow("Z") << "2025-03-01T23:30:00Z"
                           << "01.03.2025"
                           << "01/03/2025";
        // The other direction: 23:30 at -01:00 is 00:30 UTC on the next day.
        QTest::newRow("negative offset") << "2025-03-01T23:30:00-01:00"
                                         << "02.03.2025"
                                         << "02/03/2025";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // The ISO order is the one read, so passing an already formatted date through again gives
        // an empty text.
        QTest::newRow("already Romanian") << "07.03.2025"
                                          << ""
                                          << "";
        // A day that does not exist is refused, not rolled over into March.
        QTest::newRow("no such day") << "2025-02-30"
                                     << ""
                                     << "";
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QString, ro);
        QFETCH(QString, invoice);
        QCOMPARE(Cantina::fmtRo(text), ro);
        QCOMPARE(Cantina::dataRo(text), invoice);
    }

    void todayAndMonth()
    {
        // Pins the clock to 15 January 2026, which makes the two results below fixed; cleanup()
        // lets it go afterwards.
        Clock::setForTests({.now = QDateTime(QDate(2026, 1, 15), QTime(9, 0))});
        QCOMPARE(Cantina::azi(), QStringLiteral("2026-01-15"));
        QCOMPARE(Cantina::primaZiLuna(), QStringLiteral("2026-01-01"));
        QCOMPARE(Cantina::iso(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
        // Pads to at least two digits and does not cut longer numbers, as the next line shows.
        QCOMPARE(Cantina::two(5), QStringLiteral("05"));
        QCOMPARE(Cantina::two(123), QStringLiteral("123"));
    }

    void iban_data()
    {
        // The test turns "no error" into an empty text, so an empty `error` column means the IBAN
        // is accepted.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // "" acceptable
        // The field may be left empty, and blanks alone count as empty.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks") << "   "
                                << "";
        // Case and blanks are evened out before the checks; this is also the valid number that the
        // last row alters.
        QTest::newRow("lower case with blanks") << "ro49 aaaa 1b31 0075 9384 0000"
                                                << "";
        QTest::newRow("German") << "DE89 3704 0044 0532 0130 00"
                                << "";
        // Four characters are far too few, yet the message is about the format, so the format is
        // checked before the length.
        QTest::newRow("nothing after check digits") << "RO12"
                                                    << "IBAN invalid (format).";
        QTest::newRow("letters for check digits") << "ROAB1234567890123456"
                                                  << "IBAN invalid (format).";
        QTest::newRow("14 characters") << "DE89370400440"
                                       << "IBAN: lungime invalidă.";
        // One character over the 34 that an IBAN may have.
        QTest::newRow("35 characters") << "DE89370400440532013000123456789012X"
                                       << "IBAN: lungime invalidă.";
        // Fifteen characters pass the general length check; then the rule for RO asks for 24, and
        // its message quotes the length found.
        QTest::newRow("short RO") << "RO4987654321098"
                                  << "IBAN RO trebuie să aibă 24 de caractere (are 15).";
        // The valid number from above with its last digit changed from 0 to 1: format and length
        // still hold, so the checksum alone can refuse it.
        QTest::newRow("check digit") << "RO49AAAA1B31007593840001"
                                     << "IBAN invalid (cifra de control nu corespunde).";
    }
    void iban()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        // No message becomes an empty text, and QCOMPARE treats a null and an empty QString as
        // equal.
        QCOMPARE(CantinaValidators::iban(text).value_or(QString()), error);
    }

    void trezorerie_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("treasury");
        // `TREZ` in the usual place of the bank code, right after the check digits.
        QTest::newRow("bank code") << "RO12TREZ0615069XXX001234" << true;
        // Found further on and in lower case too, so neither position nor case matters.
        QTest::newRow("lower case anywhere") << "ro12 abcd trez 1234" << true;
        // Blanks are taken out before the search. The text is far too short for an IBAN and still
        // counts, so this test says nothing about validity.
        QTest::newRow("split by blanks") << "RO12 TR EZ06" << true;
        QTest::newRow("ordinary bank") << "RO49AAAA1B31007593840000" << false;
    }
    void trezorerie()
    {
        QFETCH(QString, text);
        QFETCH(bool, treasury);
        QCOMPARE(CantinaValidators::esteTrezorerie(text), treasury);
    }

    void numeClientSiFiltru()
    {
        // The four payers cover a missing initial, a given one, a company, and a record with an
        // empty initial and no `tip`. jr::objects returns a list of its own, so it may outlive the
        // parsed temporary.
        const QList<json::object> clienti = jr::objects(J(R"([
            {"id_client":1,"tip":"PF","nume":"Popa","prenume":"Ștefan","cnp":"1790512040032"},
            {"id_client":2,"tip":"PF","nume":"Ionescu","initiala":"M.","prenume":"Andreea","cnp":"2800101040011"},
            {"id_client":3,"tip":"PJ","denumire":"Asociația Părinților","cui":"RO31122334"},
            {"id_client":4,"nume":"Fără","initiala":"","prenume":"Tip"}])")
                                                            .as_array());
        // A missing initial must not leave two blanks between the names; the fourth payer checks
        // the same for an empty one.
        QCOMPARE(Cantina::numeClient(clienti[0]), QStringLiteral("Popa Ștefan"));
        QCOMPARE(Cantina::numeClient(clienti[1]), QStringLiteral("Ionescu M. Andreea"));
        // A company shows its `denumire` in place of the personal name fields.
        QCOMPARE(Cantina::numeClient(clienti[2]), QStringLiteral("Asociația Părinților"));
        // Without a `tip` the payer is named as a person.
        QCOMPARE(Cantina::numeClient(clienti[3]), QStringLiteral("Fără Tip"));
        // Reduces the filter's result to ids, so the comparisons check which payers stay and in
        // what order.
        auto ids = [&](const QString &q) {
            QList<qint64> out;
            for (const json::object &c : Cantina::filtreazaClienti(clienti, q))
                out << jr::toInt(c, "id_client");
            return out;
        };
        // An empty search keeps the whole list in its order.
        QCOMPARE(ids(QString()), (QList<qint64>{1, 2, 3, 4}));
        // Blanks around the search text are dropped and case is ignored.
        QCOMPARE(ids(QStringLiteral("  POPA ")), (QList<qint64>{1}));
        QCOMPARE(ids(QStringLiteral("31122")), (QList<qint64>{3})); // a CUI not in the name
        QCOMPARE(ids(QStringLiteral("ro311")), (QList<qint64>{3}));
        // Matches inside the `cnp`, 2800101040011, which is not part of the name shown.
        QCOMPARE(ids(QStringLiteral("28001")), (QList<qint64>{2}));
        // Ș and ș have to match, so ignoring case must work beyond ASCII letters.
        QCOMPARE(ids(QStringLiteral("ștefan")), (QList<qint64>{1}));
        QCOMPARE(ids(QStringLiteral("nimeni")), QList<qint64>{});
    }

    void antetRecord_data()
    {
        // `want` holds the six header fields joined by bars: name, address, fiscal code, phone,
        // e-mail, director.
        QTest::addColumn<QString>("antet");
        QTest::addColumn<QString>("setari");
        QTest::addColumn<QString>("want");
        // The settings offer a name, an address and a fiscal code, so in these rows the other
        // three fields have nothing to fall back on.
        const char *setari = R"({"furnizor_denumire":"Cantina","furnizor_adresa":"Str. 1","furnizor_cui":"RO1"})";
        QTest::newRow("header wins") << R"({"denumire":"Liceul","adresa":"Str. A","cif":"9","telefon":"07","email":"e","director":"D"})"
                                     << setari << "Liceul|Str. A|9|07|e|D";
        QTest::newRow("empty falls back") << R"({"denumire":"","adresa":"","cif":"","telefon":"","email":"","director":""})"
                                          << setari << "Cantina|Str. 1|RO1||||";
        QTest::newRow("absent falls back") << "{}" << setari << "Cantina|Str. 1|RO1|||";
        // A single blank is not empty: it is kept as the name, while the absent fields beside it
        // take the settings.
        QTest::newRow("blank counts as present") << R"({"denumire":" "})" << setari << " |Str. 1|RO1|||";
        QTest::newRow("no settings") << "{}"
                                     << "{}"
                                     << "|||||";
    }
    void antetRecord()
    {
        QFETCH(QString, antet);
        QFETCH(QString, setari);
        QFETCH(QString, want);
        const json::object a = CantinaRapoartePdf::antet(J(antet.toUtf8().constData()).as_object(),
                                                         J(setari.toUtf8().constData()).as_object());
        QStringList got;
        // The order of these keys must match the order of the values in `want`.
        for (const char *k : {"denumire", "adresa", "cif", "telefon", "email", "director"})
            got << jr::text(a, k);
        // section() keeps the first six fields, so a bar too many at the end of `want` makes no
        // difference: "Cantina|Str. 1|RO1||||" is cut to "Cantina|Str. 1|RO1|||".
        QCOMPARE(got.join(u'|'), QString(want).section(u'|', 0, 5));
    }

    void numeSigur_data()
    {
        // `invoice` picks the rule: Tipar::Factura takes a name without an extension,
        // Tipar::Fisier one that has it already.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("want");
        QTest::newRow("report") << "Registru_casa_2025-01-01_2025-01-31.pdf" << false << "Registru_casa_2025-01-01_2025-01-31.pdf";
        QTest::newRow("blanks") << "Act meniu 1.pdf" << false << "Act_meniu_1.pdf";
        // The slash becomes an underscore, so the name cannot lead into another folder; diacritics
        // and inner dots stay.
        QTest::newRow("diacritics and slash") << "Situație/elevi ș.a.pdf" << false << "Situație_elevi_ș.a.pdf";
        // The underscore in front makes it an ordinary file name; a bare ".." would mean the
        // parent folder.
        QTest::newRow("dots only") << ".." << false << "_..";
        QTest::newRow("invoice series with diacritics") << "Factura_CĂ_12" << true << "Factura_CĂ_12.pdf";
        // For an invoice a dot inside the series is replaced too, and .pdf is added afterwards, so
        // the extension's dot is the sole one.
        QTest::newRow("invoice dot replaced") << "Factura_A.B_3" << true << "Factura_A_B_3.pdf";
    }
    void numeSigur()
    {
        QFETCH(QString, name);
        QFETCH(bool, invoice);
        QFETCH(QString, want);
        QCOMPARE(Cantina::numeSigur(name, invoice ? Cantina::Tipar::Factura : Cantina::Tipar::Fisier), want);
    }

    void numeFactura()
    {
        // The number wins over the id when both are present. The name has no extension, because
        // numeSigur adds it under the invoice rule.
        QCOMPARE(Cantina::numeFactura(J(R"({"serie":"CĂ","numar":12,"id_factura":7})").as_object()), QStringLiteral("Factura_CĂ_12"));
        // Without a number the id takes its place; the missing series leaves its slot empty, hence
        // the two underscores.
        QCOMPARE(Cantina::numeFactura(J(R"({"id_factura":7})").as_object()), QStringLiteral("Factura__7"));
    }

    void saveIntoDownloadsReplacing()
    {
        // Stands in for the default application: it records the paths it is asked to open and
        // answers with an exit code the test can set.
        fake::Tools tools;
        QObject owner;
        QStringList before;
        const QString down = StandardFolders::downloads();
        Cantina::Salvat first =
            await(Cantina::salveazaSiDeschide(QByteArray("%PDF-1 first"), QStringLiteral("Raport ăș 1.pdf"),
                                              Cantina::Tipar::Fisier, &owner, [&](const QString &p) { before << p; }));
        QCOMPARE(first.folder, down);
        // The reported path already has the cleaned name: blanks turned into underscores,
        // diacritics kept.
        QCOMPARE(first.path, QDir(down).filePath(QStringLiteral("Raport_ăș_1.pdf")));
        // The callback ran once, with the same path that the result reports.
        QCOMPARE(before, QStringList{first.path});
        QVERIFY(first.deschis);
        QCOMPARE(tools.opened(), QStringList{first.path});
        // Octal: read and write for the owner, nothing for the group or others.
        QCOMPARE(PrivateFileCheck::modeOf(first.path), 0600);
        // The same name again replaces the first file.
        const Cantina::Salvat second = await(Cantina::salveazaSiDeschide(QByteArray("%PDF-1 second"), QStringLiteral("Raport ăș 1.pdf"),
                                                                         Cantina::Tipar::Fisier, &owner));
        // A repeated save keeps the path and does not number the copies.
        QCOMPARE(second.path, first.path);
        // The content is the second text alone, with nothing left of the first.
        QCOMPARE(readAll(second.path), QByteArray("%PDF-1 second"));
        // The default application refusing it is said, the file stays.
        tools.openExitCode = 3;
        const Cantina::Salvat third = await(Cantina::salveazaSiDeschide(QByteArray("x"), QStringLiteral("Factura_CĂ_12"),
                                                                        Cantina::Tipar::Factura, &owner));
        // A refusal to open is told through `deschis`, not thrown: the save itself succeeded, so
        // the path is still returned and the file is there.
        QVERIFY(!third.deschis);
        QCOMPARE(QFileInfo(third.path).fileName(), QStringLiteral("Factura_CĂ_12.pdf"));
        QVERIFY(QFile::exists(third.path));
    }

    void saveWithoutDownloads()
    {
        fake::Tools tools;
        QObject owner;
        const QString down = StandardFolders::downloads();
        // The folder has to go first, since a plain file can take its name only when nothing else
        // has it.
        QDir(down).removeRecursively();
        {
            // A file where Downloads should be: the folder cannot be had.
            QFile blocker(down);
            // Opening for writing creates the file, and the end of the block closes it, so it is
            // in place when the save starts.
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const Cantina::Salvat s = await(Cantina::salveazaSiDeschide(QByteArray("%PDF"), QStringLiteral("Elevi_pe_clienti.pdf"),
                                                                    Cantina::Tipar::Fisier, &owner));
        // Removed before the checks: a failing check returns from the test at once and would leave
        // the file in the place of the folder for later tests.
        QFile::remove(down);
        // The slash keeps a folder whose name merely begins the same way from counting as
        // Downloads.
        QVERIFY(!s.path.startsWith(down + u'/'));
        QCOMPARE(QFileInfo(s.path).fileName(), QStringLiteral("Elevi_pe_clienti.pdf"));
        // An empty text means no problem with the file's privacy, which has to hold in the
        // fallback folder as well.
        QCOMPARE(PrivateFileCheck::problem(s.path), QString());
        // The file is opened from the place where it was really written.
        QCOMPARE(tools.opened(), QStringList{s.path});
    }

    void saveFailureThrows()
    {
        fake::Tools tools;
        QObject owner;
        const QString down = StandardFolders::downloads();
        // The test before this one removes Downloads, so it is made again here; that way the test
        // does not depend on the order of the slots.
        QVERIFY(QDir().mkpath(down));
        // A folder under the name: the file cannot be written.
        QVERIFY(QDir().mkpath(QDir(down).filePath(QStringLiteral("ocupat.pdf/x"))));
        // failureOf gives the text of the error that ends the save. The folder in the way has `x`
        // inside, so it cannot be removed as an empty one to make room.
        const QString failure = failureOf(Cantina::salveazaSiDeschide(QByteArray("%PDF"), QStringLiteral("ocupat.pdf"),
                                                                      Cantina::Tipar::Fisier, &owner));
        QVERIFY2(failure.startsWith(QStringLiteral("Fișierul ")), qPrintable(failure));
        // A file that was not saved must not be handed to an application.
        QVERIFY(tools.opened().isEmpty());
        // Frees the name again for later runs; a recursive removal is needed because the folder is
        // not empty.
        QDir(QDir(down).filePath(QStringLiteral("ocupat.pdf"))).removeRecursively();
    }
};

// A core application without a GUI is enough: the tests draw nothing, and what is used of the
// report code is the header record.
QTEST_GUILESS_MAIN(TestCantinaValori)
#include "test_cantina_valori.moc"
