// The reading of a "report 400" workbook into own-base entries, on
// workbooks written with the client's own writer: where the header row is
// found, the header texts and their aliases, the row checks with their sheet
// row numbers, the sixteen keys of an entry, the birth date forms, the
// import's own failures, and the reading of the server's answer.
#include "core/net/api_errors.h"
#include "core/text/cnp_validator.h"
#include "documents/xlsx/xlsx_error.h"
#include "modules/foi_matricole/baza_proprie_import.h"
#include "xlsx_rows.h"

#include <QDate>
#include <QTest>
#include <QTimeZone>

using namespace BazaProprieImport;

namespace {

using xlsx_rows::book;
using xlsx_rows::Rows;

// The three columns a header row must have. Tests that don't care about optional columns use this
// row, so their data rows list CNP, NUME and PRENUME1 in this order.
const QVariantList kAntet{QStringLiteral("CNP"), QStringLiteral("NUME"), QStringLiteral("PRENUME1")};

// Runs the import for its failure alone. The result is the text of the exception, or a null string
// when nothing was thrown, so a test that expects a message also fails when the import succeeds.
QString failure(const QByteArray &bytes)
{
    try {
        citeste(bytes);
    } catch (const ApiException &e) {
        return e.toString();
    } catch (const xlsx::Error &e) {
        // The prefix keeps the workbook reader's errors apart from the import's own, whose text
        // starts with "Exception: " in these tests.
        return QStringLiteral("xlsx: ") + e.text();
    }
    return {};
}

// Expected both when no header row is found within the search range and when the header lacks a
// required column.
QString header()
{
    return QStringLiteral("Exception: Antetul fișierului nu conține coloanele necesare (CNP / NUME / PRENUME1). Asigură-te că e exportul SIIIR „raport 400\".");
}

// Takes the expected wording from the validator itself, so the row tests check that its message is
// passed on and not how it is phrased. For a number the validator accepts, "(valid)" stands in and
// the comparison fails visibly.
QString cnpMsg(const QString &cnp) { return CnpValidator::valideaza(cnp).value_or(QStringLiteral("(valid)")); }

// The value must hold an object, because `as_object` is called without a check.
QString field(const json::value &v, const char *k) { return jr::text(v.as_object(), k); }

} // namespace

class TestBazaProprieImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Header texts are compared in this normal form: upper case, no diacritics, blank runs cut to
    // one space and the ends trimmed. Punctuation is kept, which is why "VOL." and "VOL" remain
    // two different headers.
    void normalisation_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("case and diacritics") << "Inițiala  tatălui"
                                             << "INITIALA TATALUI";
        // Ţ and Ş with a cedilla are different code points from Ț and Ș with a comma below. Both
        // spellings have to end as plain T and S.
        QTest::newRow("cedilla forms") << "Ţara Şcolii"
                                       << "TARA SCOLII";
        QTest::newRow("î and â") << "Însâmânțare"
                                 << "INSAMANTARE";
        QTest::newRow("blank runs and tabs") << "  Data \t nașterii \n"
                                             << "DATA NASTERII";
        QTest::newRow("points and slashes stay") << "Vol. / Nr."
                                                 << "VOL. / NR.";
    }
    void normalisation()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(norm(in), out);
    }

    // Day, month and four-digit year are accepted in that order, with one kind of separator
    // throughout. The result has dashes and two-digit day and month, so "3/4/2008" becomes
    // "03-04-2008", the third of April.
    void birthDateTexts_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out"); // "" for none
        QTest::newRow("points") << "12.05.2008"
                                << "12-05-2008";
        QTest::newRow("slashes, one digit") << "3/4/2008"
                                            << "03-04-2008";
        QTest::newRow("dashes") << "12-05-2008"
                                << "12-05-2008";
        QTest::newRow("blanks around") << " 01.09.2007 "
                                       << "01-09-2007";
        // This text has the right shape but names a day that February lacks, so checking the
        // pattern alone would let it through.
        QTest::newRow("no such day") << "31.02.2008"
                                     << "";
        // Points and dashes are each accepted on their own; only the mixture is refused.
        QTest::newRow("mixed separators") << "12.05-2008"
                                          << "";
        QTest::newRow("year first") << "2008-05-12"
                                    << "";
        QTest::newRow("two-digit year") << "12.05.08"
                                        << "";
        QTest::newRow("words") << "mai 2008"
                               << "";
    }
    void birthDateTexts()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // A refused text gives no value, which becomes a null QString here. QString compares null
        // and empty as equal, so it matches the "" of the data rows.
        QCOMPARE(dataZiLunaAn(in).value_or(QString()), out);
    }

    // With n title rows the header stands in sheet row n + 1. Nine titles put it in row 10, the
    // last one searched, and ten put it in row 11, where it must not be found.
    void headerRowIsLookedForInTheFirstTenRows_data()
    {
        QTest::addColumn<int>("titleRows");
        QTest::addColumn<bool>("found");
        QTest::newRow("first row") << 0 << true;
        QTest::newRow("third row") << 2 << true;
        QTest::newRow("tenth row") << 9 << true;
        QTest::newRow("eleventh row") << 10 << false;
    }
    void headerRowIsLookedForInTheFirstTenRows()
    {
        QFETCH(int, titleRows);
        QFETCH(bool, found);
        Rows rows;
        for (int i = 0; i < titleRows; ++i)
            rows << QVariantList{QStringLiteral("Titlu %1").arg(i)};
        rows << kAntet;
        // The CNP is too short on purpose: the row's error message carries its sheet row number,
        // which is what the test reads back.
        rows << QVariantList{QStringLiteral("123"), QStringLiteral("Pop"), QStringLiteral("Ana")};
        const QByteArray b = book(rows);
        // Here `citeste` throws, so the test must end before the plain call below, which has no
        // handler.
        if (!found) {
            QCOMPARE(failure(b), header());
            return;
        }
        const Rezultat r = citeste(b);
        // Row numbers count from the sheet's first row, title rows included.
        QCOMPARE(r.eroriClient, QStringList{QStringLiteral("Rând %1: CNP „123\" — CNP nu are exact 13 cifre").arg(titleRows + 2)});
    }

    // Two rules decide between competing columns. The order of the aliases counts first: "PRENUME
    // 1" beats "PRENUME" although it stands further right. Position matters only between columns
    // with the same normalised header, where the left one wins, as with the two NUME columns.
    void headersByAliasLeftColumnWinning()
    {
        const Rows rows{
            {QStringLiteral("cnp"), QStringLiteral("Nume"), QStringLiteral("Prenume"), QStringLiteral("Prenume 1"),
             QStringLiteral("Inițiala"), QStringLiteral("Data  nașterii"), QStringLiteral("NUME"),
             QStringLiteral("Vol"), QStringLiteral("Vol."), QStringLiteral("Specializare"), QStringLiteral("Nr.")},
            {QStringLiteral("5090915040039"), QStringLiteral("Stânga"), QStringLiteral("Din PRENUME"),
             QStringLiteral("Din PRENUME 1"), QStringLiteral("I"), QStringLiteral("15.09.2009"), QStringLiteral("Dreapta"),
             QStringLiteral("fără punct"), QStringLiteral("cu punct"), QStringLiteral("Mate-Info"), QStringLiteral("7")},
        };
        const Rezultat r = citeste(book(rows));
        // QCOMPARE leaves the test function when it fails, so the access to element 0 below cannot
        // run on an empty list.
        QCOMPARE(r.elevi.size(), size_t(1));
        const json::value &e = r.elevi[0];
        QCOMPARE(field(e, "nume"), QStringLiteral("Stânga"));            // duplicate header: the left one
        QCOMPARE(field(e, "prenume1"), QStringLiteral("Din PRENUME 1")); // "PRENUME" only as the last resort
        QCOMPARE(field(e, "initiala_tatalui"), QStringLiteral("I"));
        QCOMPARE(field(e, "volumul"), QStringLiteral("cu punct")); // "VOL." before "VOL"
        QCOMPARE(field(e, "specializare_calificare"), QStringLiteral("Mate-Info"));
        QCOMPARE(field(e, "numarul"), QStringLiteral("7"));
        QCOMPARE(field(e, "data_nasterii"), QStringLiteral("15-09-2009"));
        QCOMPARE(field(e, "domeniu"), QString()); // a missing column reads empty
    }

    void entryHasSixteenKeysInOrder()
    {
        // The CNP is written as a number and not as text, the form a spreadsheet gives to a long
        // run of digits typed into a cell.
        const Rows rows{
            {QStringLiteral("CNP"), QStringLiteral("NUME"), QStringLiteral("PRENUME1"), QStringLiteral("DOMENIU")},
            {5090915040039.0, QStringLiteral("  Popescu "), QStringLiteral("Ion"), QStringLiteral("Informatică")},
        };
        const Rezultat r = citeste(book(rows));
        QCOMPARE(r.elevi.size(), size_t(1));
        const json::object &e = r.elevi[0].as_object();
        QStringList keys;
        // The object is walked in the order its keys were inserted, so the list shows order as
        // well as names. The key's size is passed along because its data need not end in a zero
        // byte.
        for (const auto &kv : e)
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(keys, chei());
        // The fixed count catches a key added to or dropped from `chei()` and the entries
        // together, which the comparison above would accept.
        QCOMPARE(keys.size(), 16);
        // A CNP stored as a real number reads "….0": cut at the point, sent as an integer.
        QVERIFY(e.at("cnp").is_int64());
        QCOMPARE(e.at("cnp").as_int64(), 5090915040039LL);
        QCOMPARE(field(r.elevi[0], "nume"), QStringLiteral("Popescu"));
        QCOMPARE(field(r.elevi[0], "domeniu"), QStringLiteral("Informatică"));
    }

    // The title is sheet row 1 and the header row 2, so data starts at row 3. Rows 5 and 6 are
    // skipped without a message but still count, which is why the next error is for row 7.
    void rowChecks()
    {
        const Rows rows{
            {QStringLiteral("Raport 400")},
            kAntet,
            {QStringLiteral("5090915040039"), QStringLiteral("Pop"), QStringLiteral("Ana")},
            {QStringLiteral("509091504003"), QStringLiteral("Scurt"), QStringLiteral("Cnp")},
            {QStringLiteral("   "), QString(), QStringLiteral(" ")}, // blanks only: skipped silently
            {},                                                      // no cells: skipped
            {QStringLiteral("5090915040039.75"), QStringLiteral("Punct"), QStringLiteral("")},
            {QStringLiteral("5090915040038"), QStringLiteral("Control"), QStringLiteral("Greșit")},
            {QStringLiteral(""), QStringLiteral("FărăCnp"), QStringLiteral("X")},
        };
        const Rezultat r = citeste(book(rows));
        QCOMPARE(r.elevi.size(), size_t(1));
        // Errors keep the sheet's order. Row 7 shows the order of the checks: "5090915040039.75"
        // is cut at the point and passes as a CNP, and only then is the empty PRENUME1 reported.
        // Row 8 differs from the good number in its last digit, the check digit, which should be
        // 9.
        QCOMPARE(r.eroriClient, (QStringList{
                                    QStringLiteral("Rând 4: CNP „509091504003\" — CNP nu are exact 13 cifre"),
                                    QStringLiteral("Rând 7 (CNP 5090915040039): NUME sau PRENUME1 lipsă"),
                                    QStringLiteral("Rând 8: CNP „5090915040038\" — ") + cnpMsg(QStringLiteral("5090915040038")),
                                    QStringLiteral("Rând 9: CNP „\" — ") + cnpMsg(QString()),
                                }));
    }

    // A date cell, a date with a time, a readable text, an unreadable text and a missing cell, in
    // sheet rows 2 to 6. The five rows share one CNP and all become entries, so repeated numbers
    // are not filtered out at this stage.
    void birthDatesAreSentDayMonthYear()
    {
        const Rows rows{
            {QStringLiteral("CNP"), QStringLiteral("NUME"), QStringLiteral("PRENUME1"), QStringLiteral("DATA NASTERE")},
            {QStringLiteral("5090915040039"), QStringLiteral("A"), QStringLiteral("Celulă"), QDate(2008, 5, 12)},
            {QStringLiteral("5090915040039"), QStringLiteral("B"), QStringLiteral("Oră"),
             QDateTime(QDate(2009, 9, 15), QTime(10, 30), Qt::UTC)},
            {QStringLiteral("5090915040039"), QStringLiteral("C"), QStringLiteral("Text"), QStringLiteral("3/4/2008")},
            {QStringLiteral("5090915040039"), QStringLiteral("D"), QStringLiteral("Altceva"), QStringLiteral("mai 2008")},
            {QStringLiteral("5090915040039"), QStringLiteral("E"), QStringLiteral("Gol")},
        };
        const Rezultat r = citeste(book(rows));
        QCOMPARE(r.elevi.size(), size_t(5));
        QStringList dates;
        for (const json::value &e : r.elevi)
            dates << field(e, "data_nasterii");
        // An unreadable text is sent on unchanged and the time of day is dropped. The row with no
        // date cell gives an empty text and no warning.
        QCOMPARE(dates, (QStringList{"12-05-2008", "15-09-2009", "03-04-2008", "mai 2008", ""}));
        QCOMPARE(r.avertismente.size(), 1);
        // Row 5 is the fourth data row, after the header in row 1. Only the start of the warning
        // is fixed here, so its ending may be reworded.
        QVERIFY(r.avertismente[0].startsWith(QStringLiteral("Rând 5 (CNP 5090915040039): data nașterii „mai 2008\"")));
        QVERIFY(r.eroriClient.isEmpty());
    }

    // The failures differ by how far the reading gets: no data rows at all, no usable header, or
    // data rows that hold nothing but blanks. An empty sheet is reported as lacking data rows, not
    // as lacking a header.
    void ownFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("header only") << book({kAntet}) << "Exception: Fișierul nu conține rânduri de date (doar antet).";
        QTest::newRow("empty sheet") << book({}) << "Exception: Fișierul nu conține rânduri de date (doar antet).";
        QTest::newRow("no PRENUME1") << book({{QStringLiteral("CNP"), QStringLiteral("NUME")},
                                              {QStringLiteral("5090915040039"), QStringLiteral("X")}})
                                     << header();
        QTest::newRow("only blank rows") << book({kAntet, {QStringLiteral(" ")}, {}, {QStringLiteral(""), QStringLiteral("  ")}})
                                         << "Exception: Nu există rânduri valide în fișier.";
        QTest::newRow("not a workbook") << QByteArray("CNP;NUME\n") << "xlsx: ";
    }
    void ownFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString got = failure(bytes);
        // The workbook reader's wording is left open: the prefix must be there with some text
        // after it. The import's own messages are compared in full.
        if (text.startsWith(QStringLiteral("xlsx: ")))
            QVERIFY2(got.startsWith(text) && got.size() > text.size(), qPrintable(got));
        else
            QCOMPARE(got, text);
    }

    // A rejected row still counts as content, so the import returns its errors and no entries.
    // This differs from a sheet of blank rows, where it throws.
    void everyRowRejectedIsNoFailure()
    {
        const Rezultat r = citeste(book({kAntet, {QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("B")}}));
        QVERIFY(r.elevi.empty());
        QCOMPARE(r.eroriClient.size(), 1);
    }

    // Counts may arrive as numbers or as numeric texts. Anything else, or a missing count, reads
    // as 0; 2.5 is not rounded to 2.
    void serverAnswer_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("imported");
        QTest::addColumn<qint64>("skipped");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("numbers") << QByteArray(R"({"imported": 3, "skipped": 1, "errors": [{"cnp": 5080606040029, "eroare": "Dată invalidă"}]})")
                                 << qint64(3) << qint64(1) << QStringList{"CNP 5080606040029: Dată invalidă"};
        QTest::newRow("texts") << QByteArray(R"({"imported": "7", "skipped": "0"})") << qint64(7) << qint64(0) << QStringList();
        // Entries of the error list that are not objects are dropped and the rest kept, so one odd
        // item does not hide the others. The CNP may be a text here as well as a number.
        QTest::newRow("unreadable counts, odd errors")
            << QByteArray(R"({"imported": "multe", "skipped": 2.5, "errors": ["text", 4, {"cnp": "1", "eroare": "x"}]})")
            << qint64(0) << qint64(0) << QStringList{"CNP 1: x"};
        QTest::newRow("errors not a list") << QByteArray(R"({"errors": {"cnp": 1}})") << qint64(0) << qint64(0) << QStringList();
    }
    void serverAnswer()
    {
        QFETCH(QByteArray, data);
        QFETCH(qint64, imported);
        QFETCH(qint64, skipped);
        QFETCH(QStringList, errors);
        // The parse result and its type are used unchecked, so each data row must be valid JSON
        // with an object at the top.
        const Raport r = raport(jr::parse(data)->as_object());
        QCOMPARE(r.imported, imported);
        QCOMPARE(r.skipped, skipped);
        QCOMPARE(r.eroriServer, errors);
    }
};

// Starts the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestBazaProprieImport)
#include "test_baza_proprie_import.moc"
