// The reading of the report-400 and baccalaureate workbooks for the
// statistics, and the headered-sheet reading they share with the own base's
// import: where the header row is found, which columns become which keys,
// the values' forms (texts, nulls, dates), the rows left out and counted,
// and every failure text.
#include "core/net/api_errors.h"
#include "core/text/cnp_validator.h"
#include "documents/xlsx/headered_sheet.h"
#include "documents/xlsx/xlsx_error.h"
#include "documents/xlsx/xlsx_writer.h"
#include "modules/statistici/import_raport.h"
#include "xlsx_rows.h"

#include <QDate>
#include <QFile>
#include <QTest>

using namespace StatImport;

namespace {

using xlsx_rows::book;
using xlsx_rows::Rows;

// A valid CNP from its first twelve digits.
QString cnp(const QString &first12)
{
    // The weights are the ones the CNP checksum fixes for its first twelve digits. For A the
    // products add up to 207, and 207 % 11 is 9, so 9 becomes the thirteenth digit.
    static const int w[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += first12[i].digitValue() * w[i];
    // A remainder of 10 would take two digits, so the checksum rule maps it to 1; any other
    // remainder is the check digit itself. For B the sum is 66, which leaves 0.
    const int c = sum % 11 == 10 ? 1 : sum % 11;
    return first12 + QString::number(c);
}

// Three different valid numbers, so that a comparison shows which row a record came from. They are
// computed during static initialization, before any test runs.
const QString A = cnp(QStringLiteral("509091504003"));
const QString B = cnp(QStringLiteral("600101204001"));
const QString C = cnp(QStringLiteral("510030304002"));

// Returns the text a failed reading reports, or a null QString when the reading succeeds. An
// xlsx::Error gets the "xlsx: " prefix, so a test can tell a file that is no readable workbook
// from a refusal of its content. Exceptions of other types are not caught here and reach the
// caller.
QString failure400(const QByteArray &bytes)
{
    try {
        citesteRaport400(bytes);
    } catch (const ApiException &e) {
        return e.message();
    } catch (const xlsx::Error &e) {
        return QStringLiteral("xlsx: ") + e.text();
    }
    return {};
}

// Same contract as failure400, with the baccalaureate reader behind it.
QString failureBac(const QByteArray &bytes)
{
    try {
        citesteBac(bytes);
    } catch (const ApiException &e) {
        return e.message();
    } catch (const xlsx::Error &e) {
        return QStringLiteral("xlsx: ") + e.text();
    }
    return {};
}

// Keys in the order the object iterates them, which is insertion order. Comparing the list
// therefore checks the order of the keys as well as their presence.
QStringList keys(const json::value &v)
{
    QStringList k;
    for (const auto &kv : v.as_object())
        k << QString::fromStdString(std::string(kv.key()));
    return k;
}

// Keeps apart the two ways a value can be missing: "<absent>" when the record has no such key,
// "<null>" when the key is there without a value. Merging them would hide the difference between a
// missing column and an empty cell.
QString val(const json::value &v, const char *k)
{
    const json::value *x = v.as_object().if_contains(k);
    if (!x)
        return QStringLiteral("<absent>");
    if (x->is_null())
        return QStringLiteral("<null>");
    return jr::text(x);
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which fill the table for
// the slot of the same name without that ending. Renaming one of a pair without the other leaves
// the test without its rows.
class TestImportRaport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the local helper against the validator of the program. If the two disagreed, rows
    // meant to be valid would be skipped as bad CNPs and the other tests would fail for a
    // misleading reason.
    void cnpHelper()
    {
        QVERIFY(CnpValidator::esteValid(A) && CnpValidator::esteValid(B) && CnpValidator::esteValid(C));
    }

    // An empty "out" stands for a text that is refused. The rows accept the day first or the year
    // first and one-digit days and months, but the year must have exactly four digits and the date
    // must exist in the calendar.
    void toIso_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("dots") << "03.05.2010"
                              << "2010-05-03";
        QTest::newRow("slashes, one digit") << "3/5/2010"
                                            << "2010-05-03";
        QTest::newRow("year first") << "2010-5-3"
                                    << "2010-05-03";
        QTest::newRow("two-digit year") << "03.05.10"
                                        << "";
        QTest::newRow("impossible day") << "31.02.2010"
                                        << "";
        QTest::newRow("not digits") << "ab.cd.2010"
                                    << "";
        QTest::newRow("four parts") << "2010-05-03T00:00"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("five-digit year") << "03.05.02010"
                                         << "";
        QTest::newRow("empty part") << "03..2010"
                                    << "";
        // A line end within the text does not spoil the date, unlike the empty part in the row
        // above.
        QTest::newRow("line end inside") << "03\n.05.2010"
                                         << "2010-05-03";
        QTest::newRow("blanks around") << " 03.05.2010\n"
                                       << "2010-05-03";
    }
    void toIso()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // value_or turns "no date" into a null QString, which compares equal to the empty text in
        // the table.
        QCOMPARE(_toIso(in).value_or(QString()), out);
    }

    // One input covers three steps: the ends are trimmed, the doubled blank becomes one, and the
    // letters turn upper case.
    void norm() { QCOMPARE(_norm(QStringLiteral(" Limba  materna ")), QStringLiteral("LIMBA MATERNA")); }

    void tableOrder()
    {
        // The order of this table decides the order of keys in a record, so both ends are pinned
        // along with the size. QLatin1String makes the comparison one of characters, not of
        // pointers.
        QCOMPARE(coloane400().size(), 92);
        QCOMPARE(QLatin1String(coloane400().first().first), QLatin1String("cnp"));
        QCOMPARE(QLatin1String(coloane400().last().first), QLatin1String("id_student"));
    }

    // Title rows, a lower-case header with doubled blanks, a numeric CNP, a
    // date cell and a date text, an impossible date, a blank row, a bad CNP,
    // three mother-tongue columns, a missing column and an empty cell.
    void raport400Rows()
    {
        const QByteArray b = book({
            {QStringLiteral("Raport 400")},
            {QStringLiteral("Liceul demo")},
            {QStringLiteral("NUME"), QStringLiteral("cnp"), QStringLiteral("data  nastere"),
             QStringLiteral("Limba materna"), QStringLiteral("SEX"), QStringLiteral("LIMBA MATERNĂ"),
             QStringLiteral("limba materna"), QStringLiteral("DATA INCEPUT ASOC.UNITATE"), QStringLiteral("NUME")},
            {QStringLiteral("Pop"), A.toDouble(), QDate(2009, 9, 15), QStringLiteral("română"), QStringLiteral("M"),
             QStringLiteral("maghiară"), QStringLiteral("a treia"), QStringLiteral("31.02.2020"), QStringLiteral("X")},
            {},
            {QStringLiteral("Ion"), QStringLiteral("123"), QStringLiteral("1.1.2010")},
            {QStringLiteral("Ana"), B + QStringLiteral(".0"), QStringLiteral("01.10.2012"), QStringLiteral(""),
             QStringLiteral("F"), QString(), QString(), QStringLiteral("2020-9-1")},
        });
        const Citire c = citesteRaport400(b);
        // Only the row with CNP "123" is counted; the blank row before it is passed over without
        // counting.
        QCOMPARE(c.sarite, 1);
        QCOMPARE(int(c.elevi.size()), 2);
        // The keys follow the column table, not the sheet: NUME is the first column here, yet cnp
        // leads. Of the three mother-tongue columns the first gives limba_materna and the second
        // limba_materna_formatiune; the third, holding "a treia", gives no key.
        QCOMPARE(keys(c.elevi[0]), (QStringList{"cnp", "nume", "sex", "data_nastere", "limba_materna",
                                                "data_inceput_asoc_unitate", "limba_materna_formatiune"}));
        // The cell holds a number. Thirteen digits fit exactly in a double, so the text form must
        // come back with no digit lost and no exponent.
        QCOMPARE(val(c.elevi[0], "cnp"), A);
        QCOMPARE(val(c.elevi[0], "nume"), QStringLiteral("Pop"));                         // the first NUME column
        QCOMPARE(val(c.elevi[0], "data_nastere"), QStringLiteral("2009-09-15"));          // a date cell
        // A bad date costs the record that one value, not the whole row.
        QCOMPARE(val(c.elevi[0], "data_inceput_asoc_unitate"), QStringLiteral("<null>")); // impossible day
        QCOMPARE(val(c.elevi[0], "limba_materna"), QStringLiteral("română"));
        QCOMPARE(val(c.elevi[0], "limba_materna_formatiune"), QStringLiteral("maghiară"));
        // The sheet has no such column, so the key is left out instead of being written as null.
        QCOMPARE(val(c.elevi[0], "nationalitate"), QStringLiteral("<absent>"));
        // The cell ends in ".0", as a number turned into text does. Just that suffix may go: B
        // itself ends in 0, and that digit has to stay.
        QCOMPARE(val(c.elevi[1], "cnp"), B);
        QCOMPARE(val(c.elevi[1], "data_nastere"), QStringLiteral("2012-10-01"));
        // An empty text and a null QString in the row end alike, as null under a key that is
        // present.
        QCOMPARE(val(c.elevi[1], "limba_materna"), QStringLiteral("<null>"));
        QCOMPARE(val(c.elevi[1], "limba_materna_formatiune"), QStringLiteral("<null>"));
        QCOMPARE(val(c.elevi[1], "data_inceput_asoc_unitate"), QStringLiteral("2020-09-01"));
        // Whatever type the cell had, number or date, the record holds texts and nulls and nothing
        // else.
        for (const json::value &e : c.elevi) {
            for (const auto &kv : e.as_object())
                QVERIFY(kv.value().is_string() || kv.value().is_null());
        }
    }

    // The same text in several columns and rows, empty cells and texts with
    // diacritics: every record travels with its own values, in key order,
    // row by row and all together alike.
    void raport400RepeatedTexts()
    {
        // "M" stands in three different columns and "Ștefan" in two, so a value filed under the
        // wrong key or row changes the expected text.
        const QByteArray b = book({
            {QStringLiteral("CNP"), QStringLiteral("NUME"), QStringLiteral("PRENUME1"), QStringLiteral("SEX")},
            {A, QStringLiteral("M"), QStringLiteral("Ștefan"), QStringLiteral("M")},
            {B, QStringLiteral("Ștefan"), QString(), QStringLiteral("F")},
            {C, QStringLiteral("M"), QStringLiteral("M"), QString()},
        });
        const Citire c = citesteRaport400(b);
        const std::string a = A.toStdString(), bb = B.toStdString(), cc = C.toStdString();
        const std::string want = "[{\"cnp\":\"" + a
                                 + "\",\"nume\":\"M\",\"prenume1\":\"Ștefan\",\"sex\":\"M\"},"
                                   "{\"cnp\":\""
                                 + bb
                                 + "\",\"nume\":\"Ștefan\",\"prenume1\":null,\"sex\":\"F\"},"
                                   "{\"cnp\":\""
                                 + cc + "\",\"nume\":\"M\",\"prenume1\":\"M\",\"sex\":null}]";
        // Comparing the serialized text checks key order, nulls and diacritics in one step.
        QCOMPARE(QString::fromStdString(json::serialize(c.elevi.toJson())), QString::fromStdString(want));
        // The second way to the same records: walking the list yields them one at a time, and the
        // result must match what toJson gives for the whole list.
        json::array oneByOne;
        for (const json::value &e : c.elevi)
            oneByOne.push_back(e);
        QCOMPARE(QString::fromStdString(json::serialize(oneByOne)), QString::fromStdString(want));
        QCOMPARE(int(c.elevi.size()), 3);
    }

    // One stored text in a text column and in a date column, a padded copy
    // of it, the same day as date cells down the rows and a date-time of that
    // day: each column gives each of them its own form, on every row.
    void raport400RepeatedValues()
    {
        // A fourth number is needed because each of the four rows carries its own CNP.
        const QString D = cnp(QStringLiteral("610030304005"));
        const QString t = QStringLiteral("01.10.2012");
        const QDate zi(2009, 9, 15);
        // The text 01.10.2012 stays as it is under NUME and LIMBA MATERNA but becomes 2012-10-01
        // under a date column. The padded copy must lose its blanks in the first case and still be
        // read as a date in the second.
        const QByteArray b = book({
            {QStringLiteral("CNP"), QStringLiteral("NUME"), QStringLiteral("DATA NASTERE"),
             QStringLiteral("DATA INCEPUT ASOC. FORMATIUNE"), QStringLiteral("LIMBA MATERNA"), QStringLiteral("LIMBA MATERNA")},
            {A, t, zi, t, QStringLiteral("română"), QStringLiteral(" română ")},
            {B, QStringLiteral(" 01.10.2012 "), zi, t, QStringLiteral(" română "), QStringLiteral("română")},
            {C, QStringLiteral("x"), QDateTime(zi, QTime(10, 0), Qt::UTC), QStringLiteral("x"), QString(), t},
            {D, t, QDate(2010, 1, 2), QStringLiteral(" 01.10.2012 "), t, QStringLiteral("x")},
        });
        const Citire c = citesteRaport400(b);
        // Builds the expected JSON of one record. The arguments follow the sheet's columns, with
        // inceput before limba, while the keys are written in table order, with limba_materna
        // first. The cnp parameter hides the helper function of that name inside the lambda.
        const auto rec = [](const QString &cnp, const char *nume, const char *nastere, const char *inceput,
                            const char *limba, const char *formatiune) {
            // A null pointer becomes a bare null, anything else a quoted text. Nothing is escaped,
            // so the values must hold no quotes or backslashes.
            const auto v = [](const char *x) { return x ? "\"" + std::string(x) + "\"" : std::string("null"); };
            return "{\"cnp\":\"" + cnp.toStdString() + "\",\"nume\":" + v(nume) + ",\"data_nastere\":" + v(nastere)
                   + ",\"limba_materna\":" + v(limba) + ",\"data_inceput_asoc_formatiune\":" + v(inceput)
                   + ",\"limba_materna_formatiune\":" + v(formatiune) + "}";
        };
        // In the third row the date-time at 10:00 gives just its day, and "x" in the date column
        // gives null although the same "x" is kept under NUME.
        const std::string want = "[" + rec(A, "01.10.2012", "2009-09-15", "2012-10-01", "română", "română") + ","
                                 + rec(B, "01.10.2012", "2009-09-15", "2012-10-01", "română", "română") + ","
                                 + rec(C, "x", "2009-09-15", nullptr, nullptr, "01.10.2012") + ","
                                 + rec(D, "01.10.2012", "2010-01-02", "2012-10-01", "01.10.2012", "x") + "]";
        QCOMPARE(QString::fromStdString(json::serialize(c.elevi.toJson())), QString::fromStdString(want));
    }

    // Each row is one complete file and the full text the reader must report for it; "xlsx: "
    // alone is a prefix, since the rest comes from the workbook layer.
    void raport400Failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString header = QStringLiteral("Antetul nu conține CNP/NUME — nu pare exportul SIIIR „raport 400\".");
        QTest::newRow("no workbook") << QByteArray("nu e zip") << QStringLiteral("xlsx: ");
        QTest::newRow("header only") << book({{QStringLiteral("CNP"), QStringLiteral("NUME")}})
                                     << QStringLiteral("Fișierul nu conține date.");
        // Ten title rows push a correct header down to row 11, with a valid pupil below it. The
        // refusal shows that the search for the header has already ended by then.
        Rows late;
        for (int i = 0; i < 10; ++i)
            late.append({QStringLiteral("titlu %1").arg(i)});
        late.append({QStringLiteral("CNP"), QStringLiteral("NUME")});
        late.append({A, QStringLiteral("Pop")});
        QTest::newRow("header on row 11") << book(late) << header;
        // CNP alone does not make a header; NUME must stand in the same row.
        QTest::newRow("no NUME") << book({{QStringLiteral("CNP"), QStringLiteral("PRENUME1")}, {A, QStringLiteral("x")}}) << header;
        // Ú is not folded to U, so this header is not recognised, whereas LIMBA MATERNĂ in
        // raport400Rows matches its plain form.
        QTest::newRow("accent outside the fold")
            << book({{QStringLiteral("CNP"), QStringLiteral("NÚME")}, {A, QStringLiteral("x")}}) << header;
        // An empty CNP counts as invalid too, and the message differs from the one for a sheet
        // without data rows.
        QTest::newRow("every CNP invalid") << book({{QStringLiteral("CNP"), QStringLiteral("NUME")},
                                                    {QStringLiteral("1"), QStringLiteral("x")},
                                                    {QString(), QStringLiteral("y")}})
                                           << QStringLiteral("Niciun elev valid în fișier (verifică CNP-urile).");
    }
    void raport400Failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString got = failure400(bytes);
        // For a broken file the test asks for the prefix and some text after it, so the wording of
        // the lower layer can change without touching this table.
        if (message.startsWith(QLatin1String("xlsx: ")))
            QVERIFY2(got.startsWith(message) && got.size() > message.size(), qPrintable(got));
        else
            QCOMPARE(got, message);
    }

    // Data rows count against the limit (title rows, the header and blank
    // rows do not; rows of an invalid CNP do): one past it is refused.
    void rowLimit_data()
    {
        QTest::addColumn<bool>("bac");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        // Both readers must keep the same limit, so each gets the same two cases.
        for (const bool bac : {false, true}) {
            const char *k = bac ? "bac" : "400";
            QTest::addRow("%s at the limit", k) << bac << 3 << QString();
            QTest::addRow("%s one over", k) << bac << 4 << mesajLimita(3);
        }
    }
    void rowLimit()
    {
        QFETCH(bool, bac);
        QFETCH(int, rows);
        QFETCH(QString, message);
        // The title, the header and the blank row are the three that do not count; the pupil A and
        // the row with the bad CNP are the two that do.
        Rows r{{QStringLiteral("Titlu")},
               {QStringLiteral("CNP"), QStringLiteral("NUME")},
               {A, QStringLiteral("a")},
               {},
               {QStringLiteral("12"), QStringLiteral("rău")}};
        // Tops up to the wanted number of data rows: size starts at 5, so 5 - 3 = 2 are present,
        // and one B row is added for 3 or two for 4. The 3 here is the number of uncounted rows,
        // not the limit set below.
        while (r.size() - 3 < rows)
            r.append({B, QStringLiteral("b")});
        const QByteArray bytes = book(r);
        Optiuni o;
        o.limita = 3;
        QString got;
        try {
            const Citire c = bac ? citesteBac(bytes, o) : citesteRaport400(bytes, o);
            // Reached when the reading succeeds: kept and skipped rows together must account for
            // every data row. At the limit that is 2 kept and 1 skipped. Past the limit the
            // exception comes first.
            QCOMPARE(int(c.elevi.size()) + c.sarite, rows);
        } catch (const ApiException &e) {
            got = e.message();
        }
        QCOMPARE(got, message);
    }

    // The limit a county's file fits in, stated and refused past it; a
    // reading told to stop stops.
    void countyLimitAndStop()
    {
        // Called without an argument, the message states the default limit, grouped with dots in
        // the Romanian way.
        QCOMPARE(mesajLimita(), QStringLiteral("Fișierul are peste 100.000 de rânduri de date; un import primește cel mult "
                                               "100.000 de rânduri (elevii unui județ întreg). Împărțiți fișierul."));
        xlsx::Workbook wb;
        xlsx::Sheet &sh = wb.addSheet(QStringLiteral("Raport"));
        sh.setText(0, 0, QStringLiteral("CNP"));
        sh.setText(0, 1, QStringLiteral("NUME"));
        // The header takes row 0, so counting from 1 up to and including limitaRanduri + 1 writes
        // exactly one data row too many. All rows share one CNP, which also shows that repeated
        // numbers each count against the limit.
        for (int i = 1; i <= limitaRanduri + 1; ++i) {
            sh.setText(i, 0, A);
            sh.setText(i, 1, QStringLiteral("Elev"));
        }
        const QByteArray bytes = wb.toBytes();
        QCOMPARE(failure400(bytes), mesajLimita());
        QCOMPARE(failureBac(bytes), mesajLimita());
        Optiuni o;
        qint64 seen = 0;
        // The callback receives the progress count and stops the reading by returning false. seen
        // is captured by reference and must outlive the reading; it keeps the last count reported.
        o.pas = [&seen](qint64 n) {
            seen = n;
            return n < 4000;
        };
        // The same file is over the limit, yet the stop has to win: Anulat must come out, not the
        // limit's ApiException.
        QVERIFY_THROWS_EXCEPTION(Anulat, citesteRaport400(bytes, o));
        // The callback must have been given exactly 4000 and not called again after it answered
        // false.
        QCOMPARE(seen, 4000);
    }

    // A sheet without a single cell is reported as having no data, not as having a wrong header,
    // by both readers.
    void emptySheet()
    {
        xlsx::Workbook wb;
        wb.addSheet(QStringLiteral("Gol"));
        QCOMPARE(failure400(wb.toBytes()), QStringLiteral("Fișierul nu conține date."));
        QCOMPARE(failureBac(wb.toBytes()), QStringLiteral("Fișierul nu conține date."));
    }

    // Keys as the file writes them: diacritics and inner blanks kept, the
    // later of two equal keys winning, only data_nasterii converted.
    void bacRows()
    {
        // The header row has eight columns but yields six keys: the two spellings of "nume" fall
        // together and the column with an empty header gives none.
        const QByteArray b = book({
            {QStringLiteral("Rezultate bac")},
            {QStringLiteral(" Cnp "), QStringLiteral("Nume"), QStringLiteral("Formă"), QStringLiteral("Medie  finală"),
             QStringLiteral("Data_nasterii"), QStringLiteral("Data examen"), QStringLiteral("nume"), QString()},
            {A, QStringLiteral("Pop"), QStringLiteral("zi"), 9.5, QStringLiteral("03.05.2006"),
             QStringLiteral("03.07.2024"), QStringLiteral("Pop Ana")},
            {QStringLiteral("999"), QStringLiteral("Rău")},
            {C + QStringLiteral(".0"), QStringLiteral("Ion"), QString(), QString(), QStringLiteral("30.02.2006")},
            {B, QStringLiteral("Ana"), QString(), QString(), QDate(2006, 1, 2)},
        });
        const Citire c = citesteBac(b);
        QCOMPARE(c.sarite, 1);
        QCOMPARE(int(c.elevi.size()), 3);
        // Unlike the report-400 records, these follow the order of the columns. A repeated key
        // keeps the place of its first column while taking the value of the later one.
        QCOMPARE(keys(c.elevi[0]), (QStringList{"cnp", "nume", "formă", "medie  finală", "data_nasterii", "data examen"}));
        QCOMPARE(val(c.elevi[0], "nume"), QStringLiteral("Pop Ana"));
        QCOMPARE(val(c.elevi[0], "formă"), QStringLiteral("zi"));
        // The cell is the number 9.5, and it is stored as text.
        QCOMPARE(val(c.elevi[0], "medie  finală"), QStringLiteral("9.5"));
        QCOMPARE(val(c.elevi[0], "data_nasterii"), QStringLiteral("2006-05-03"));
        // This column holds a date text too, but it passes through unchanged because its key is
        // not data_nasterii.
        QCOMPARE(val(c.elevi[0], "data examen"), QStringLiteral("03.07.2024"));
        QCOMPARE(val(c.elevi[1], "cnp"), C);
        // 30 February does not exist, so the value is null and the candidate is still kept.
        QCOMPARE(val(c.elevi[1], "data_nasterii"), QStringLiteral("<null>"));
        QCOMPARE(val(c.elevi[1], "nume"), QStringLiteral("<null>")); // the later, empty column wins
        QCOMPARE(val(c.elevi[2], "data_nasterii"), QStringLiteral("2006-01-02"));
    }

    // These messages differ from those of the report-400 reader, apart from the one for a file
    // without data, so the tables cannot be shared.
    void bacFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("header only") << book({{QStringLiteral("CNP"), QStringLiteral("NUME")}})
                                     << QStringLiteral("Fișierul nu conține date.");
        QTest::newRow("no CNP") << book({{QStringLiteral("Cod"), QStringLiteral("Nume")}, {A, QStringLiteral("x")}})
                                << QStringLiteral("Antetul nu conține CNP/NUME — nu pare fișierul cu rezultatele la bac.");
        QTest::newRow("none valid") << book({{QStringLiteral("CNP"), QStringLiteral("NUME")},
                                             {QStringLiteral("12"), QStringLiteral("x")}})
                                    << QStringLiteral("Niciun candidat valid în fișier.");
    }
    void bacFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QCOMPARE(failureBac(bytes), message);
    }

    // A workbook written by another program: the title merged over A1:C1,
    // an empty row 2, the header on row 3, a date cell and a date text.
    void otherWriter()
    {
        QFile f(QStringLiteral(VELATRO_TEST_FIXTURES "/xlsx/openpyxl.xlsx"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The shared reader is called directly here, with the header forms it must find in one
        // row, to check details that Citire does not carry.
        const xlsx::HeaderedSheet s = xlsx::readHeaderedSheet(bytes, xlsx::registryHeaderForm,
                                                              {QStringLiteral("CNP"), QStringLiteral("NUME")});
        QCOMPARE(s.status, xlsx::HeaderedSheet::Status::Ok);
        QCOMPARE(s.headers.size(), 7);
        // form is the header after registryHeaderForm, the same spelling that keys the columns map
        // below.
        QCOMPARE(s.headers[2].form, QStringLiteral("DATA NASTERE"));
        // Column positions count from 0, so NUME is the second column.
        QCOMPARE(s.columns.value(QStringLiteral("NUME")), 1);
        QCOMPARE(s.rows.size(), 2);
        // Row numbers count from 1 as a spreadsheet shows them, and the title and the empty row
        // are included: with the header on row 3, the data starts at 4.
        QCOMPARE(s.rows[0].number, 4);
        QCOMPARE(s.rows[1].number, 5);
        // One of these two cells is a real date and the other a text, and both must give the same
        // day.
        QCOMPARE(xlsx::cellDay(s.rows[0].row.cell(2)), std::optional<QDate>(QDate(2008, 5, 12)));
        QCOMPARE(xlsx::cellDay(s.rows[1].row.cell(2)), std::optional<QDate>(QDate(2008, 5, 12)));
        QCOMPARE(xlsx::cellDay(s.rows[0].row.cell(4)), std::nullopt); // a real is no day

        // The same bytes through the whole report-400 path, so the merged title and the empty row
        // are also proven harmless there.
        const Citire c = citesteRaport400(bytes);
        QCOMPARE(int(c.elevi.size()), 2);
        QCOMPARE(val(c.elevi[0], "data_nastere"), QStringLiteral("2008-05-12"));
        QCOMPARE(val(c.elevi[1], "nume"), QStringLiteral("Țăran Ion"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestImportRaport)
#include "test_import_raport.moc"
