// The worksheet's data model and rules as tables: the columns of a
// structure, type texts, row keys (and the d12/D12 collision), each check,
// the typing filters, the whole-sheet lines, the locked flag, the export
// (read back with the xlsx reader) and its file name; and the save queue
// against a slow fake server over real HTTP: order, one request in flight,
// the final save last, a failed auto-save remembered.
#include "core/net/api_service.h"
#include "documents/xlsx/xlsx_reader.h"
#include "fake_server.h"
#include "modules/statistici/lucrare.h"
#include "modules/statistici/lucrare_salvare.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Lucrare;

namespace {
// The parse result is dereferenced with no check, so the text must be valid JSON with an object at
// the top.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }
// The rows keep the order of the arguments; the queue tests pass one row per save and recognise
// the save by its D1.
json::array rowsOf(std::initializer_list<const char *> texts)
{
    json::array a;
    for (const char *t : texts)
        a.push_back(obj(t));
    return a;
}
} // namespace

// The slots share no members: each builds its own columns, files or server, so they can run alone
// or in any order. A slot with a twin named _data runs once per row of that table.
class TestLucrare : public QObject {
    Q_OBJECT
private slots:
    // Pins which D keys become columns, and in which order. The numbers must come out ascending
    // although D150 stands before D9 in the text.
    void structure()
    {
        // D3 (a lone dot), D4 (empty), D151 (past the range) and X give no column, while D2 keeps
        // its single blank as a name. That leaves 1, 2, 5, 7, 9 and 150.
        const QList<Coloana> c = coloane(obj(R"({"D1":"Nume","D2":" ","D3":".","D4":"","D5":"Medie","T5":"Numeric",
            "G5":"12a","D7":"Tip","G7":"5","T7":"Lista","D150":"Ultima","D151":"Nu","X":"1","D9":17})"));
        QCOMPARE(c.size(), 6);
        QList<int> n;
        for (const Coloana &k : c)
            n << k.numar;
        QCOMPARE(n, (QList<int>{1, 2, 5, 7, 9, 150}));
        QCOMPARE(c[1].nume, QStringLiteral(" "));
        QCOMPARE(c[0].tipText, QStringLiteral("Text"));
        QCOMPARE(c[0].tip(), TipColoana::text);
        // G5 is "12a", which is not a whole number, so the column has list id 0; G7 is the text
        // "5" and is read as 5.
        QCOMPARE(c[2].listaId, 0);
        QCOMPARE(c[3].listaId, 5);
        QVERIFY(c[3].esteLista());
        // D9 holds the JSON number 17, so a name that is not a string is turned into text and the
        // column is kept.
        QCOMPARE(c[4].nume, QStringLiteral("17"));
        QCOMPARE(QString::fromStdString(c[5].cheie()), QStringLiteral("D150"));
    }

    void listsOnceInColumnOrder()
    {
        // The G values in column order are 9, 3, 9 and 0. The repeated 9 is asked for once, 0
        // means no list, and the result follows first use instead of sorting, hence 9, 3.
        const QList<Coloana> c = coloane(obj(R"({"D1":"a","G1":9,"D2":"b","G2":3,"D3":"c","G3":9,"D4":"d","G4":0})"));
        QCOMPARE(listeDeCerut(c), (QList<qint64>{9, 3}));
    }

    // The type is recognised whatever the letter case, and an unknown text falls back to plain
    // text. The calendar flag is stricter, which is why it has its own column here.
    void typeTexts_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("calendar");
        QTest::newRow("NUMERIC") << "NUMERIC" << int(TipColoana::numeric) << false;
        QTest::newRow("Cnp") << "Cnp" << int(TipColoana::cnp) << false;
        QTest::newRow("Cont_Bancar") << "Cont_Bancar" << int(TipColoana::contBancar) << false;
        // This row and the next differ in one capital letter: both give the date type, but just
        // the exact spelling Data_calendaristica turns the calendar on.
        QTest::newRow("Data_calendaristica") << "Data_calendaristica" << int(TipColoana::data) << true;
        QTest::newRow("data_calendaristica") << "data_calendaristica" << int(TipColoana::data) << false;
        QTest::newRow("lista") << "lista" << int(TipColoana::lista) << false;
        QTest::newRow("other") << "Memo" << int(TipColoana::text) << false;
    }
    void typeTexts()
    {
        QFETCH(QString, tip);
        QFETCH(int, expected);
        QFETCH(bool, calendar);
        QCOMPARE(int(fromString(tip)), expected);
        // The braces fill the fields by position: number, name, list id, type text. Reordering the
        // fields of Coloana would break this line.
        QCOMPARE((Coloana{1, QStringLiteral("x"), 0, tip}).esteCalendar(), calendar);
    }

    void rowKeys()
    {
        // Renames d plus digits to D plus the same digits and leaves other keys alone: d12 becomes
        // D12, while d12a, id and id_rand keep their names. D0 shows that the renaming does not
        // look at the column range.
        const json::object r = copiazaRand(obj(R"({"id":7,"d12":"mic","d1":"a","d12a":"x","id_rand":3,"D3":"b","d0":"z"})"));
        QCOMPARE(jr::text(r, "D12"), QStringLiteral("mic"));
        QCOMPARE(jr::text(r, "D1"), QStringLiteral("a"));
        QCOMPARE(jr::text(r, "d12a"), QStringLiteral("x"));
        QCOMPARE(jr::text(r, "id"), QStringLiteral("7"));
        QCOMPARE(jr::text(r, "id_rand"), QStringLiteral("3"));
        QCOMPARE(jr::text(r, "D3"), QStringLiteral("b"));
        QCOMPARE(jr::text(r, "D0"), QStringLiteral("z"));
        // The lower-case keys must be gone, not kept beside the new ones, or one column would
        // carry two values.
        QVERIFY(!r.contains("d12") && !r.contains("d1"));
        // Both keys of one column: the upper-case one wins, whichever comes first.
        for (const char *t : {R"({"d12":"vechi","D12":"nou"})", R"({"D12":"nou","d12":"vechi"})"}) {
            // Running both orders matters: a copy that let the last key win would give "nou" for
            // the first text and "vechi" for the second.
            const json::object c = copiazaRand(obj(t));
            QCOMPARE(c.size(), size_t(1));
            QCOMPARE(jr::text(c, "D12"), QStringLiteral("nou"));
        }
        const QList<Coloana> cols = coloane(obj(R"({"D1":"a","D4":"b"})"));
        // A new row has an empty string for each existing column and nothing for the gap at D2 and
        // D3. The comparison is on serialized text, so the key order counts too.
        QCOMPARE(jr::serialize(randNou(cols)), QByteArray(R"({"D1":"","D4":""})"));
        // A null cell reads as empty text, and a JSON number reads as its decimal text, so callers
        // of valoare handle strings alone.
        QCOMPARE(valoare(obj(R"({"D1":null,"D4":12.5})"), cols[0]), QString());
        QCOMPARE(valoare(obj(R"({"D1":null,"D4":12.5})"), cols[1]), QStringLiteral("12.5"));
    }

    // The message column is empty where the check must pass. An empty cell passes for the numeric,
    // IBAN and CNP types, so an unfilled cell is not an error.
    void checks_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString num = QStringLiteral("Numeric invalid (max 4 zecimale, ex: -1234.5678)");
        const int n = int(TipColoana::numeric);
        // Accepted are an optional minus, digits, and up to four decimals after a point or a
        // comma.
        for (const char *ok : {"", "12", "-3", "1,5", "1.2345"})
            QTest::addRow("numeric ok %s", ok) << n << ok << QString();
        // These miss the rule one way each: five decimals, no digit after or before the point, a
        // plus sign, a blank, a second separator, and a minus with no digits.
        for (const char *bad : {"1.23456", "1.", ".5", "+1", "1 000", "1,2,3", "-"})
            QTest::addRow("numeric bad %s", bad) << n << bad << num;
        const int i = int(TipColoana::contBancar);
        const QString ro = QStringLiteral("IBAN RO invalid (ex: RO49AAAA1B31007593840000)");
        // The next three rows are the same account: lower case and blanks between groups must not
        // change the verdict.
        QTest::newRow("iban example") << i << "RO49AAAA1B31007593840000" << QString();
        QTest::newRow("iban lower") << i << "ro49aaaa1b31007593840000" << QString();
        QTest::newRow("iban groups") << i << "RO49 AAAA 1B31 0075 9384 0000" << QString();
        QTest::newRow("iban empty") << i << "" << QString();
        // The last digit goes from 0 to 1, so the shape is still right and the control digits
        // alone fail. That is why the message differs from the one for a wrong shape.
        QTest::newRow("iban digit") << i << "RO49AAAA1B31007593840001" << QStringLiteral("IBAN invalid (cifre control)");
        // A foreign account gets the message about the RO form, and so does one with 23 characters
        // instead of 24.
        QTest::newRow("iban foreign") << i << "DE89370400440532013000" << ro;
        QTest::newRow("iban short") << i << "RO49AAAA1B3100759384000" << ro;
        const int c = int(TipColoana::cnp);
        QTest::newRow("cnp empty") << c << "" << QString();
        QTest::newRow("cnp 12") << c << "501020304005" << QStringLiteral("CNP nu are exact 13 cifre");
        // With the weights 2 7 9 1 4 6 3 5 8 2 7 9 the first twelve digits sum to 10+9+8+9+32+45 =
        // 113, and 113 mod 11 is 3, the last digit. The next row ends in 4 and must name both
        // digits.
        QTest::newRow("cnp ok") << c << "5010203040053" << QString();
        QTest::newRow("cnp control") << c << "5010203040054"
                                     << QStringLiteral("Cifră de control CNP invalidă (calculată 3, primită 4)");
        // Text and date cells have no rule, so even an impossible date gives no message.
        QTest::newRow("text unchecked") << int(TipColoana::text) << "orice" << QString();
        QTest::newRow("data unchecked") << int(TipColoana::data) << "31.02.x" << QString();
    }
    void checks()
    {
        QFETCH(int, tip);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // No message from verifica becomes an empty string, which matches the empty expected text
        // of the passing rows.
        QCOMPARE(verifica(TipColoana(tip), text).value_or(QString()), message);
    }

    // The filter decides which characters stay while typing and how many; whether the result is a
    // valid value is left to verifica.
    void filters_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The letters and the blank go, but both separators stay: the kept text has a comma and a
        // point, so the filter does not judge the shape of the number.
        QTest::newRow("numeric") << int(TipColoana::numeric) << "-12a,5.3 e"
                                 << "-12,5.3";
        QTest::newRow("cnp letters") << int(TipColoana::cnp) << "50a10203"
                                     << "5010203";
        // Fourteen digits are typed and the last is dropped, since a CNP has 13.
        QTest::newRow("cnp max 13") << int(TipColoana::cnp) << "50102030400539"
                                    << "5010203040053";
        // Letters are raised to upper case and blanks survive, while the hyphen and the
        // exclamation mark are removed.
        QTest::newRow("iban upper") << int(TipColoana::contBancar) << "ro49 aaaa-1b31!"
                                    << "RO49 AAAA1B31";
        // The limit of 29 leaves room for 24 characters in six groups of four with five blanks
        // between them.
        QTest::newRow("iban max 29") << int(TipColoana::contBancar) << QString(40, u'a') << QString(29, u'A');
        QTest::newRow("text free") << int(TipColoana::text) << "Ă-ș!?"
                                   << "Ă-ș!?";
    }
    void filters()
    {
        QFETCH(int, tip);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(filtreaza(TipColoana(tip), typed), kept);
    }

    // Checks the whole sheet with the same rules as a single cell, adding the row number and the
    // column name to each message.
    void wholeSheet()
    {
        // D5 has a list id as well as the type Numeric. Its value "x" below gives no message, so a
        // list column is not held to its type.
        const QList<Coloana> cols = coloane(obj(R"({"D1":"Nume","D2":"CNP","T2":"cnp","D3":"IBAN","T3":"CONT_BANCAR",
            "D4":"Medie","T4":"Numeric","D5":"Lista","G5":2,"T5":"Numeric","D6":"Data","T6":"Data_calendaristica"})"));
        // The first row is right. The second has a CNP one digit short, while its list value and
        // its odd date pass, so one line is expected. Rows are numbered from 1, and missing cells
        // count as empty.
        QList<json::object> rows{obj(R"({"D2":"5010203040053","D4":"9"})"), obj(R"({"D2":"501020304005","D5":"x","D6":"zz"})")};
        QCOMPARE(validateAll(cols, rows), QStringList{QStringLiteral("Rândul 2, \"CNP\": CNP nu are exact 13 cifre")});
        // The keys stand as D3, D4, D2, yet the messages below come as CNP, IBAN, Medie: they
        // follow the columns, not the row's keys. Three new lines and the earlier one make 4.
        rows.append(obj(R"({"D3":"RO49AAAA1B31007593840001","D4":"1.","D2":"x"})"));
        const QStringList all = validateAll(cols, rows);
        QCOMPARE(all.size(), 4);
        QVERIFY(all[1].startsWith(QStringLiteral("Rândul 3, \"CNP\": ")));
        QCOMPARE(all[2], QStringLiteral("Rândul 3, \"IBAN\": IBAN invalid (cifre control)"));
        QVERIFY(all[3].startsWith(QStringLiteral("Rândul 3, \"Medie\": Numeric invalid")));
        // The single-cell message is worded apart from the sheet lines: "Rând" instead of
        // "Rândul", and a low opening quote. The two texts must not be merged.
        QCOMPARE(mesajCelula(4, QStringLiteral("CNP"), QStringLiteral("CNP nu are exact 13 cifre")),
                 QStringLiteral("Rând 4, „CNP\": CNP nu are exact 13 cifre"));
    }

    // The flag may arrive as a boolean, an integer or a string, so the values are written as raw
    // JSON to keep their type.
    void locked_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("locked");
        for (const char *v : {"true", "1", "\"1\"", "\"TRUE\"", "\"True\""})
            QTest::addRow("%s", v) << QByteArray(v) << true;
        // The number 1.0 does not lock although the integer 1 does, and neither 2 nor the word
        // "da" counts as true.
        for (const char *v : {"false", "0", "null", "\"\"", "\"0\"", "\"da\"", "1.0", "2"})
            QTest::addRow("%s", v) << QByteArray(v) << false;
    }
    void locked()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, locked);
        // The value is kept in a local because esteBlocat takes a pointer, with null standing for
        // an absent value, which means not locked.
        const json::value v = *jr::parse(value);
        QCOMPARE(esteBlocat(&v), locked);
        QVERIFY(!esteBlocat(nullptr));
    }

    // The name is the cleaned title, an underscore and the time stamp. Diacritics stay, while
    // blanks and slashes become underscores.
    void fileNames_data()
    {
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Burse_2026"
                               << "Burse_2026_20261105_0907.xlsx";
        QTest::newRow("diacritics, blanks, slash") << "Situația burselor 1/2"
                                                   << "Situația_burselor_1_2_20261105_0907.xlsx";
        QTest::newRow("empty") << ""
                               << "_20261105_0907.xlsx";
        // The cut applies to the title alone; the stamp and the extension are added whole after
        // the 50 characters.
        QTest::newRow("cut at 50") << QString(60, u'a') << QString(50, u'a') + "_20261105_0907.xlsx";
    }
    void fileNames()
    {
        QFETCH(QString, titlu);
        QFETCH(QString, name);
        // The 41 seconds do not show in the name, and hour and minute are padded to two digits:
        // 9:07:41 gives 0907.
        QCOMPARE(numeFisier(titlu, QDateTime(QDate(2026, 11, 5), QTime(9, 7, 41))), name);
    }

    void fallbackFolders()
    {
        QTemporaryDir home;
        const QByteArray old = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        const std::optional<QString> p = fallbackSavePath(QStringLiteral("a.xlsx"));
        // HOME is put back before the first check, because a failed QVERIFY leaves the function at
        // once and later slots would inherit a deleted folder.
        qputenv("HOME", old);
        QVERIFY(p.has_value());
        QVERIFY(p->endsWith(QStringLiteral("/a.xlsx")));
        // The parent folder must already exist when the path is returned, so that the caller can
        // write the file straight away.
        QVERIFY(QFileInfo(QFileInfo(*p).path()).isDir());
    }

    void workbookReadBack()
    {
        const QList<Coloana> cols = coloane(obj(R"({"D1":"Nume","D3":"Medie","D5":"Tip","G5":1})"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.xlsx"));
        // Opening for writing truncates the file, so the second call replaces the first book, and
        // the file is closed on leaving the lambda, before the reader opens it.
        auto write = [&](const QList<json::object> &rows) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(workbook(cols, rows));
        };
        // D2 has no column here and must not show up in the book. A value outside its list is
        // exported as it stands.
        write({obj(R"({"D1":"Ana","D3":9.5,"D5":"în afara listei","D2":"ascuns"})"), obj(R"({"D1":"","D3":"12"})")});
        auto book = xlsx::Reader::fromFile(path);
        QVERIFY(book);
        QCOMPARE(book->sheetNames(), QStringList{QStringLiteral("Sheet1")});
        auto sheet = book->openSheet(0);
        xlsx::Row row;
        QList<QStringList> seen;
        while (sheet->readRow(row)) {
            QStringList line;
            // Cells are packed by position in the column list, not by D number: D3 lands in the
            // second cell and D5 in the third.
            for (int c = 0; c < 3; ++c) {
                const xlsx::Cell *cell = row.cell(c);
                line << xlsx::valueText(cell);
                // A blank may come back as no cell at all, so type and style are looked at just
                // when there is one.
                if (cell) {
                    QCOMPARE(cell->type, xlsx::CellType::Text);
                    // The list of seen rows is empty while the header is being read, so bold is
                    // expected there and not in the data rows.
                    QCOMPARE(book->cellFormat(cell->styleIndex).bold, seen.isEmpty());
                }
            }
            seen << line;
        }
        QCOMPARE(seen, (QList<QStringList>{{"Nume", "Medie", "Tip"}, {"Ana", "9.5", "în afara listei"}, {"", "12", ""}}));
        // With no rows the book still has its header, hence a count of 1.
        write({});
        book = xlsx::Reader::fromFile(path);
        sheet = book->openSheet(0);
        int n = 0;
        while (sheet->readRow(row))
            ++n;
        QCOMPARE(n, 1);
    }

    // Each column shows the value under its own key exactly: keys that only
    // look like it are not its, the row's order does not matter, and columns
    // that share a number or have one outside the range still find theirs.
    void workbookCellKeys_data()
    {
        QTest::addColumn<QList<int>>("numere");
        QTest::addColumn<QString>("rand");
        QTest::addColumn<QStringList>("celule");
        const QList<int> trei{1, 3, 5};
        QTest::newRow("own keys") << trei << R"({"D1":"a","D3":"b","D5":"c"})" << QStringList{"a", "b", "c"};
        QTest::newRow("any order, other members") << trei << R"({"D5":"c","id_rand":4,"D1":"a"})" << QStringList{"a", "", "c"};
        // Most of these would pass a lenient number parse, such as D01 or D+5. The lower-case d3
        // is not matched either, since workbook gets the row without copiazaRand.
        QTest::newRow("look-alike keys") << trei << R"({"D01":"x","d3":"y","D3 ":"z","D+5":"w","D5x":"v","D":"u","D10":"t"})"
                                         << QStringList{"", "", ""};
        QTest::newRow("other values") << trei << R"({"D1":null,"D3":7,"D5":true})" << QStringList{"", "7", "true"};
        // Cells follow the column list, not the numbers, and a repeated number shows its value
        // again: 3, 1, 3 gives b, a, b.
        QTest::newRow("a shared number") << QList<int>{3, 1, 3} << R"({"D1":"a","D3":"b"})" << QStringList{"b", "a", "b"};
        QTest::newRow("numbers out of range")
            << QList<int>{0, 151, 1} << R"({"D0":"z","D151":"m","D1":"a"})" << QStringList{"z", "m", "a"};
    }

    void workbookCellKeys()
    {
        QFETCH(QList<int>, numere);
        QFETCH(QString, rand);
        QFETCH(QStringList, celule);
        QList<Coloana> cols;
        for (int n : numere)
            cols.append(Coloana{.numar = n, .nume = QStringLiteral("C%1").arg(n)});
        // The book is read straight from memory. Row 0 is the header, so the one data row is row 1
        // and the size must be 2.
        const QList<xlsx::Row> rows = xlsx::Reader(workbook(cols, {obj(rand.toUtf8().constData())})).rows(0);
        QCOMPARE(rows.size(), 2);
        QStringList seen;
        for (int c = 0; c < cols.size(); ++c)
            seen << xlsx::valueText(rows[1].cell(c));
        QCOMPARE(seen, celule);
    }

    // The queue against a slow server: one request at a time, the newest
    // waiting snapshot replaces the older one, the final save goes last.
    void queueOrder()
    {
        fake::Server server;
        QVERIFY(server.start());
        // The 150 ms delay keeps the first save in flight while all the calls below are made.
        server.on(ApiService::secretariatPath, QStringLiteral("lucrare_date"), fake::Reply::ok().after(150));
        ApiService api(server.baseUrl());
        LucrareSalvare q(api, 31, 101);
        int maxInFlight = 0;
        // Measured as each request arrives: requests recorded minus saves the queue has counted.
        // The first gives 1 - 0 = 1; a second sent too early would give 2.
        connect(&server, &fake::Server::requestRecorded, this,
                [&] { maxInFlight = qMax(maxInFlight, int(server.requests().size()) - q.sent()); });
        q.autoSave(rowsOf({R"({"D1":"a"})"}));
        // An idle queue starts sending within the call itself, with no turn of the event loop in
        // between.
        QVERIFY(q.busy() && q.autoSaving());
        q.autoSave(rowsOf({R"({"D1":"b"})"}));
        q.autoSave(rowsOf({R"({"D1":"c"})"}));
        // The outer optional tells whether the callback ran; the inner one holds the error text
        // and is empty on success.
        std::optional<std::optional<QString>> result;
        q.autoSave(rowsOf({R"({"D1":"d"})"}));
        // The final save takes the place of the waiting "d", as "c" and "d" replaced what waited
        // before them.
        q.finalSave(rowsOf({R"({"D1":"final"})"}), [&](std::optional<QString> f) { result = f; });
        q.autoSave(rowsOf({R"({"D1":"late"})"})); // ignored while the final save runs
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QVERIFY(!result->has_value());
        // Polled, so the test does not depend on whether the queue goes idle before or after the
        // callback.
        QTRY_VERIFY(!q.busy());
        QStringList bodies;
        for (const fake::Request &r : server.requests()) {
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.bodyText("id_lucrare"), QStringLiteral("31"));
            QCOMPARE(r.bodyText("id_unitate"), QStringLiteral("101"));
            // D1 of the first row serves as the mark that tells which snapshot was sent.
            bodies << jr::text(&r.bodyValue("rows")->as_array().at(0).as_object().at("D1"));
        }
        QCOMPARE(bodies, (QStringList{"a", "final"}));
        QCOMPARE(maxInFlight, 1);
    }

    void queueFailures()
    {
        fake::Server server;
        QVERIFY(server.start());
        // The replies are used up in order: the first save is refused, the second accepted, the
        // final one refused.
        server.onQueue(ApiService::secretariatPath, QStringLiteral("lucrare_date"),
                       {fake::Reply::refused(QStringLiteral("Lucrarea este blocată.")), fake::Reply::ok(),
                        fake::Reply::refused(QStringLiteral("Refuzat la final."))});
        ApiService api(server.baseUrl());
        LucrareSalvare q(api, 32, 101);
        QString failed;
        connect(&q, &LucrareSalvare::autoSaveFailed, this, [&](const QString &t) { failed = t; });
        q.autoSave(rowsOf({R"({"D1":"a"})"}));
        QTRY_VERIFY(!q.busy());
        // A refused auto-save leaves the unsaved mark on and also reports the server's text
        // through the signal; the next successful save clears the mark.
        QVERIFY(q.nesalvat());
        QVERIFY(failed.contains(QStringLiteral("Lucrarea este blocată.")));
        q.autoSave(rowsOf({R"({"D1":"b"})"}));
        QTRY_VERIFY(!q.busy());
        QVERIFY(!q.nesalvat());
        std::optional<std::optional<QString>> result;
        q.finalSave(rowsOf({R"({"D1":"c"})"}), [&](std::optional<QString> f) { result = f; });
        QTRY_VERIFY(result.has_value());
        // Here the inner optional is filled: the callback did run, and it brought the reason of
        // the refusal.
        QVERIFY(result->has_value());
        QVERIFY(result->value().contains(QStringLiteral("Refuzat la final.")));
        // After a refused final save, auto-saves run again.
        q.autoSave(rowsOf({R"({"D1":"d"})"}));
        // The saves a, b, c and d make 4 requests. Just the arrival of the last one is checked,
        // not its reply.
        QTRY_COMPARE(server.count(QStringLiteral("lucrare_date")), 4);
    }
};

// No widgets are needed, but the queue tests need the event loop for the server and the timeouts.
// The moc include after it is required because the Q_OBJECT class lives in a source file.
QTEST_GUILESS_MAIN(TestLucrare)
#include "test_lucrare.moc"
