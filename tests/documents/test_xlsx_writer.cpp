// The workbook writer, checked by reading its files back with the workbook
// reader (values with their XML type, looks, widths, merges, panes, filters,
// sheet names and order) and by what it leaves in the target folder.
#include "documents/xlsx/xlsx_reader.h"
#include "documents/xlsx/xlsx_writer.h"
#include "documents/zip/zip_archive.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace xlsx;

namespace {

// The workbook goes through memory, never through a file. Many tests call rows() on the returned
// pointer inside one expression, so the reader is gone when the rows are checked: the rows have to
// stand on their own without it. Tests that ask for formats or sheet data later keep the pointer
// in a local.
std::unique_ptr<Reader> readBack(const Workbook &wb) { return std::make_unique<Reader>(wb.toBytes()); }

// The parts of a workbook that hold its cells, as written.
QByteArray cellParts(const Workbook &wb)
{
    ZipArchive zip(wb.toBytes());
    QByteArray out;
    // The parts are joined in a fixed order so that two workbooks can be compared as one byte
    // string. Only the first sheet is covered.
    for (const char *part : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/styles.xml"}) {
        const qsizetype i = zip.indexOf(QString::fromLatin1(part));
        // A part that is absent leaves a "-", so it can't be mistaken for one that is present but
        // empty.
        out += i < 0 ? QByteArray("-") : zip.read(i);
    }
    return out;
}

// Looks a cell up by its zero-based place in the sheet, not by its place in the list, since rows
// without cells may be missing from it. Gives null when the row or the cell is absent. The result
// points into the list passed in, so that list must outlive it.
const Cell *cellAt(const QList<Row> &rows, int row, int col)
{
    for (const Row &r : rows)
        if (r.index == row)
            return r.cell(col);
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the table for the
// slot of the same name. Every test builds its own workbook, so none depends on another having
// run.
class TestXlsxWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellKindsRoundTrip_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("xmlType");
        QTest::addColumn<QString>("text");
        const int T = int(CellType::Text), I = int(CellType::Integer), R = int(CellType::Real), B = int(CellType::Bool);
        // "s" is the XML type of a cell that holds an index into the shared strings, which is how
        // texts are expected to be stored.
        QTest::newRow("text with diacritics") << "text" << QVariant(u"Școală Țară"_qs) << T << "s"
                                              << "Școală Țară";
        // XML 1.0 can't hold U+0001 or U+000B at all, and an XML parser turns a raw CR LF into LF.
        // The text comes back unchanged only if such characters are written as _xHHHH_ escapes and
        // decoded on reading.
        QTest::newRow("control characters") << "text" << QVariant(u"a\u0001b\u000Bc\tD\r\nE"_qs) << T << "s"
                                            << "a\u0001b\u000Bc\tD\r\nE";
        // In UTF-8 these take 1, 2, 2, 3, 3, 4 and 1 bytes. U+1F600 is also a surrogate pair in
        // the QString, so both halves have to be joined into one four-byte sequence.
        QTest::newRow("one to four UTF-8 bytes") << "text" << QVariant(u"a\u00E9\u0219\u20AC\uFFFD\U0001F600z"_qs) << T << "s"
                                                 << "a\u00E9\u0219\u20AC\uFFFD\U0001F600z";
        // None of the three surrogates forms a pair: D800 is followed by "b", and DC00 comes
        // before DBFF, which is the wrong order. UTF-8 has no valid form for them, yet they must
        // come back unit for unit and not as U+FFFD.
        const QString lone = u"a"_qs + QChar(0xD800) + u"b"_qs + QChar(0xDC00) + QChar(0xDBFF);
        QTest::newRow("lone surrogates") << "text" << QVariant(lone) << T << "s" << lone;
        // Written as it stands, _x0041_ would be read back as "A", so the text has to be escaped
        // itself.
        QTest::newRow("text like an escape") << "text" << QVariant(u"_x0041_ rămâne"_qs) << T << "s"
                                             << "_x0041_ rămâne";
        // As a number this would lose its leading zeros and become 123.
        QTest::newRow("digits stay text") << "text" << QVariant(u"00123"_qs) << T << "s"
                                          << "00123";
        // Numbers are set as doubles, and the reader tells whole ones from the rest: 42.0 comes
        // back as an Integer with no decimal point.
        QTest::newRow("whole number") << "number" << QVariant(42.0) << I << "n"
                                      << "42";
        QTest::newRow("negative whole") << "number" << QVariant(-7.0) << I << "n"
                                        << "-7";
        // The value is past the 32-bit range but well below 2^53, so a double holds it exactly and
        // all 13 digits must survive.
        QTest::newRow("13-digit code") << "number" << QVariant(5090915040039.0) << I << "n"
                                       << "5090915040039";
        QTest::newRow("decimal") << "number" << QVariant(9.5) << R << "n"
                                 << "9.5";
        // libxlsxwriter keeps 16 significant digits.
        QTest::newRow("shortest decimal") << "number" << QVariant(1.0 / 3) << R << "n"
                                          << "0.3333333333333333";
        // Whole, but above the largest signed 64-bit integer (about 9.2e18), so it is read as a
        // Real and its text ends in ".0".
        QTest::newRow("large real") << "number" << QVariant(1e20) << R << "n"
                                    << "100000000000000000000.0";
        QTest::newRow("true") << "bool" << QVariant(true) << B << "b"
                              << "true";
        QTest::newRow("false") << "bool" << QVariant(false) << B << "b"
                               << "false";
        // Dates and times are stored as plain numbers, hence "n". The cell's number format is what
        // makes the reader see a date.
        QTest::newRow("date") << "date" << QVariant(QDate(2010, 5, 3)) << int(CellType::Date) << "n"
                              << "2010-05-03T00:00:00.000Z";
        // Excel's 1900 calendar counts a 29 February 1900 that never existed, so serials before 1
        // March need their own handling. 15 January is serial 15; counting 15 days from 30
        // December 1899, which works for later dates, would give 14 January.
        QTest::newRow("date before March 1900") << "date" << QVariant(QDate(1900, 1, 15)) << int(CellType::Date) << "n"
                                                << "1900-01-15T00:00:00.000Z";
        // The time of day is a fraction of the serial number, so the 250 ms check that rounding
        // doesn't lose the milliseconds.
        QTest::newRow("date-time") << "datetime" << QVariant(QDateTime(QDate(2023, 9, 11), QTime(7, 45, 30, 250)))
                                   << int(CellType::DateTime) << "n"
                                   << "2023-09-11T07:45:30.250Z";
        QTest::newRow("time") << "time" << QVariant(QTime(8, 30, 15)) << int(CellType::Time) << "n"
                              << "08:30:15";
        // The file stores the formula beside a result supplied by the caller, and type and text
        // are taken from that result. The test body passes 3 for every formula row, so a new row
        // here must also come to 3.
        QTest::newRow("formula") << "formula" << QVariant(u"SUM(1,2)"_qs) << I << "n"
                                 << "3";
    }
    void cellKindsRoundTrip()
    {
        QFETCH(QString, setter);
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(QString, xmlType);
        QFETCH(QString, text);

        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("Date"));
        // The setter's name picks the call. A name not listed here sets nothing, and the row count
        // below then fails.
        if (setter == u"text")
            s.setText(2, 3, value.toString());
        else if (setter == u"number")
            s.setNumber(2, 3, value.toDouble());
        else if (setter == u"bool")
            s.setBool(2, 3, value.toBool());
        else if (setter == u"date")
            s.setDate(2, 3, value.toDate());
        else if (setter == u"datetime")
            s.setDateTime(2, 3, value.toDateTime());
        else if (setter == u"time")
            s.setTime(2, 3, value.toTime());
        else if (setter == u"formula")
            s.setFormula(2, 3, value.toString(), 3);

        const auto book = readBack(wb);
        const QList<Row> rows = book->rows(0);
        // Exactly one row with one cell is expected, so the writer must not pad the sheet with the
        // empty rows and columns before the cell.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].index, 2);
        QCOMPARE(rows[0].cells.size(), 1);
        const Cell &c = rows[0].cells[0];
        QCOMPARE(c.col, 3);
        QCOMPARE(int(c.type), type);
        QCOMPARE(c.xmlType(), xmlType);
        QCOMPARE(valueText(c), text);
        if (setter == u"formula")
            QCOMPARE(c.formula(), value.toString());
    }

    // An empty text is a text cell only when asked for: setText leaves it
    // out; setEmptyText writes one, also beside texts that look like the
    // engine's own mark or are blanks.
    void emptyTextCells()
    {
        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("Foaie"));
        s.setText(0, 0, QString());
        s.setEmptyText(0, 1);
        s.setText(0, 2, QStringLiteral("_x0020_"));
        s.setText(0, 3, QStringLiteral(" "));
        s.setEmptyText(1, 0, {.bold = true});
        s.setText(1, 1, QStringLiteral("după"));
        const QList<Row> rows = readBack(wb)->rows(0);
        QCOMPARE(rows.size(), 2);
        // The row exists because of its other cells, so a null here means that the null text wrote
        // no cell at all.
        QVERIFY(!rows[0].cell(0));
        // One empty cell is plain and one is bold: a style must not change how the empty text is
        // stored.
        for (const Cell *c : {rows[0].cell(1), rows[1].cell(0)}) {
            QVERIFY(c);
            QCOMPARE(c->type, CellType::Text);
            QCOMPARE(c->xmlType(), u"s"_qs);
            QCOMPARE(c->text(), QString());
        }
        QCOMPARE(rows[0].cell(2)->text(), u"_x0020_"_qs);
        QCOMPARE(rows[0].cell(3)->text(), u" "_qs);
        QCOMPARE(rows[1].cell(1)->text(), u"după"_qs);
        // One shared entry, the empty text element itself.
        const QByteArray parts = cellParts(wb);
        QCOMPARE(parts.count("<si><t/></si>"), 1);
        // An entry of this form would decode to a single blank. It may stand neither for the empty
        // cells nor for the literal text set in column 2.
        QVERIFY(!parts.contains("<t>_x0020_</t>"));
    }

    // A text given as UTF-8 is written as its QString would be, whether its
    // bytes are kept or read as a QString: escapes, replaced bytes, the cut
    // at a cell's length, shared entries and fitted widths alike.
    void utf8TextAsItsQString_data()
    {
        // The table holds only the input. The expected output comes from writing the same bytes
        // through setText, so Qt's own UTF-8 decoding is the reference.
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("plain") << QByteArray("Valoare 12");
        QTest::newRow("diacritics") << QByteArray("ăîșțâ ĂÎȘȚÂ");
        QTest::newRow("beyond the BMP") << QByteArray("\xF0\x9F\x98\x80 și");
        QTest::newRow("lines") << QByteArray("unu\ndoi trei\r\npatru\tcinci");
        QTest::newRow("blanks around") << QByteArray(" la margini ");
        QTest::newRow("markup") << QByteArray("a < b & c > \"d\"");
        // A \x escape in C++ takes in every hex digit that follows. It ends here because "z" is
        // not one; a new row must not put a digit or a letter from a to f straight after an
        // escape.
        QTest::newRow("control character") << QByteArray("a\x01z\x7F");
        // The mark starts at offset 7, so it lies across the end of the first eight bytes, where a
        // scan taking eight bytes at a time could miss it.
        QTest::newRow("like an escape") << QByteArray("0123456_x0041_");
        // None of these is an escape: G is not a hex digit, the second has a blank before its
        // closing underscore, and the third has a capital X.
        QTest::newRow("almost an escape") << QByteArray("_x004G_ _x0041 _X0041_");
        // QString::fromUtf8 drops a byte order mark at the start but keeps the same three bytes
        // further in as U+FEFF, so this row and the next need different results.
        QTest::newRow("leading byte order mark") << QByteArray("\xEF\xBB\xBFtext");
        QTest::newRow("inner byte order mark") << QByteArray("te\xEF\xBB\xBFxt");
        QTest::newRow("invalid byte") << QByteArray("abcdefgh\xFF");
        // The first two bytes of a three-byte sequence, with the text ending before the third. In
        // this row and the other malformed ones, the number of U+FFFD put in must match Qt's as
        // well.
        QTest::newRow("cut sequence") << QByteArray("a\xE2\x82");
        // Overlong forms of "/" and of U+0000, which a decoder must reject and not shorten.
        QTest::newRow("overlong") << QByteArray("\xC0\xAF\xE0\x80\x80");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        // Decoded by its bits this would be U+110000, one past the last code point.
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        // U+FFFE and U+FFFF are well-formed UTF-8, but XML 1.0 doesn't allow them, so checking the
        // UTF-8 alone is not enough.
        QTest::newRow("non-characters") << QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF");
        // Excel allows 32767 characters in a cell. This row just fits and the next is one too
        // long.
        QTest::newRow("a cell's length") << QByteArray(32767, 'y');
        QTest::newRow("past a cell's length") << QByteArray(32768, 'z');
        QByteArray wide;
        // Each letter takes two bytes but one UTF-16 unit: 40000 bytes, 20000 units. A limit
        // counted in bytes would cut this text although it fits.
        for (int i = 0; i < 20000; ++i)
            wide += "ț";
        QTest::newRow("long in bytes, not in units") << wide;
        QByteArray astral;
        for (int i = 0; i < 8200; ++i)
            astral += "\xF0\x9F\x98\x80";
        QTest::newRow("cut between a pair's halves") << astral;
        QTest::newRow("empty") << QByteArray();
    }

    void utf8TextAsItsQString()
    {
        QFETCH(QByteArray, utf8);
        auto write = [&](bool asUtf8) {
            Workbook wb;
            Sheet &s = wb.addSheet(QStringLiteral("Foaie"));
            // The view borrows the buffer of utf8, which outlives the workbook and the writing of
            // its parts inside this lambda.
            const std::string_view bytes(utf8.constData(), size_t(utf8.size()));
            const QString text = QString::fromUtf8(utf8);
            // The second row repeats the texts of the first, and column 1 repeats them in bold, so
            // the sharing of entries is compared too.
            for (int row = 0; row < 2; ++row) {
                if (asUtf8) {
                    s.setTextUtf8(row, 0, bytes);
                    s.setTextUtf8(row, 1, bytes, {.bold = true});
                } else {
                    s.setText(row, 0, text);
                    s.setText(row, 1, text, {.bold = true});
                }
            }
            // The last two arguments are the least and greatest width. A minimum of 0 keeps short
            // texts from being widened to the same value, which would hide a difference between
            // the two ways.
            s.fitColumns(0, 1, 0, 255);
            return cellParts(wb);
        };
        // Compares strings, cells and styles byte for byte, so even a different order of shared
        // entries fails.
        QCOMPARE(write(true), write(false));
    }

    void lastSettingWinsAndGapsStay()
    {
        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("Foaie"));
        s.setText(0, 0, QStringLiteral("întâi"));
        // Same cell as the line before: the number has to replace the text, not stand beside it.
        s.setNumber(0, 0, 5);
        s.setText(0, 4, QStringLiteral("E1"));
        s.setText(3, 1, QStringLiteral("B4"));
        const QList<Row> rows = readBack(wb)->rows(0);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].cells.size(), 2);
        QCOMPARE(valueText(rows[0].cell(0)), u"5"_qs);
        QVERIFY(!rows[0].cell(1));
        QCOMPARE(valueText(rows[0].cell(4)), u"E1"_qs);
        // Second in the list, but index 3: the two rows without cells between them are skipped and
        // the numbering is kept.
        QCOMPARE(rows[1].index, 3);
        QCOMPARE(valueText(rows[1].cell(1)), u"B4"_qs);
    }

    // Whatever order the cells are set in, each ends with its last value,
    // texts and formulas included (they are kept apart from the cells).
    void anyWriteOrder_data()
    {
        // Each letter names one setting from the table in the test. Only "a" and "d" share a cell,
        // so their order decides what A1 holds: "A1" in the backwards row, where "a" comes last,
        // and "A1 din nou" in the others.
        QTest::addColumn<QString>("order");
        QTest::newRow("row by row") << "adbcfe";
        QTest::newRow("backwards") << "efcbda";
        QTest::newRow("column by column") << "acbfed";
        QTest::newRow("repeat at the end") << "abcefd";
    }
    void anyWriteOrder()
    {
        QFETCH(QString, order);
        struct Setting {
            int row, col;
            QString text;  // a text, or a formula
            double number; // the number, or the formula's value
            bool formula;
        };
        // How a setting is written depends on its fields: a formula if the flag is set, else a
        // text if it isn't empty, else the number. A number setting must therefore leave its text
        // empty, as "e" does.
        const QHash<QChar, Setting> settings{
            {u'a', {0, 0, u"A1"_qs, 0, false}},        {u'b', {0, 1, u"1+1"_qs, 2, true}},
            {u'c', {1, 0, u"A2 școală"_qs, 0, false}}, {u'd', {0, 0, u"A1 din nou"_qs, 0, false}},
            {u'e', {2, 2, QString(), 7, false}},       {u'f', {1, 1, u"B2"_qs, 0, false}},
        };
        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("Foaie"));
        QHash<QPair<int, int>, QChar> last;
        for (const QChar k : order) {
            // A letter missing from the table gives an all-zero setting, which would quietly write
            // 0 into A1. Keep the orders to the letters listed.
            const Setting &w = settings.value(k);
            if (w.formula)
                s.setFormula(w.row, w.col, w.text, w.number);
            else if (!w.text.isEmpty())
                s.setText(w.row, w.col, w.text);
            else
                s.setNumber(w.row, w.col, w.number);
            // A later letter for the same cell replaces the earlier one, so this ends up holding
            // just the settings that should be in the file.
            last[{w.row, w.col}] = k;
        }
        const QList<Row> rows = readBack(wb)->rows(0);
        int cells = 0;
        for (const Row &r : rows)
            cells += int(r.cells.size());
        // Six settings go to five cells. An overwritten value that was still written as a second
        // cell would show up in this count.
        QCOMPARE(cells, int(last.size()));
        for (auto it = last.cbegin(); it != last.cend(); ++it) {
            const Setting &w = settings.value(it.value());
            const Cell *c = cellAt(rows, w.row, w.col);
            // Stops the test here when a cell is missing, since the lines below dereference it.
            QVERIFY2(c, qPrintable(QStringLiteral("%1,%2").arg(w.row).arg(w.col)));
            if (w.formula) {
                QCOMPARE(c->formula(), w.text);
                QCOMPARE(valueText(*c), QString::number(w.number));
            } else {
                QCOMPARE(valueText(*c), w.text.isEmpty() ? QString::number(w.number) : w.text);
            }
        }
    }

    void stylesReadBack()
    {
        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("Stiluri"));
        const CellStyle header{
            .bold = true, .fill = QColor("#E0F2F1"), .border = Border::Thin, .hAlign = HAlign::Center, .vAlign = VAlign::Center, .wrap = true};
        s.setText(0, 0, QStringLiteral("Nr."), header);
        s.setText(0, 1, QStringLiteral("Nume"), header);
        s.setText(1, 0, QStringLiteral("titlu"), {.italic = true, .fontSize = 18, .fontColor = QColor("#00695C")});
        s.setNumber(1, 1, 4.5, {.numberFormat = QStringLiteral("0.00")});
        s.setText(1, 2, QStringLiteral("simplu"));

        const auto book = readBack(wb);
        const QList<Row> rows = book->rows(0);
        const CellFormat h0 = book->cellFormat(cellAt(rows, 0, 0)->styleIndex);
        const CellFormat h1 = book->cellFormat(cellAt(rows, 0, 1)->styleIndex);
        QCOMPARE(cellAt(rows, 0, 0)->styleIndex, cellAt(rows, 0, 1)->styleIndex); // one style, shared
        QVERIFY(h0.bold);
        QVERIFY(!h0.italic);
        QCOMPARE(h0.fill, QColor("#E0F2F1"));
        // The reader reports borders and alignments by their names in the file's XML, not as the
        // enums the writer takes.
        QCOMPARE(h0.border, u"thin"_qs);
        QCOMPARE(h0.hAlign, u"center"_qs);
        QCOMPARE(h0.vAlign, u"center"_qs);
        QVERIFY(h0.wrap);
        QVERIFY(h1.bold);

        const CellFormat title = book->cellFormat(cellAt(rows, 1, 0)->styleIndex);
        QVERIFY(title.italic);
        QVERIFY(!title.bold);
        QCOMPARE(title.fontSize, 18.0);
        QCOMPARE(title.fontColor, QColor("#00695C"));

        const Cell *num = cellAt(rows, 1, 1);
        QCOMPARE(num->type, CellType::Real); // a number format is not a date
        QCOMPARE(book->cellFormat(num->styleIndex).numberFormat, u"0.00"_qs);
        // Written after the styled cells, this one must not pick up anything from them.
        const CellFormat plain = book->cellFormat(cellAt(rows, 1, 2)->styleIndex);
        QVERIFY(!plain.bold);
        QVERIFY(plain.border.isEmpty());
    }

    void layoutReadBack()
    {
        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("Aranjare"));
        // Ranges are first row, first column, last row, last column, zero-based and inclusive: {0,
        // 0, 0, 3} is A1:D1 and {5, 0, 6, 1} is A6:B7.
        s.mergeText({0, 0, 0, 3}, QStringLiteral("CENTRALIZATOR"), {.bold = true, .fontSize = 18});
        s.merge({5, 0, 6, 1}, {.fill = QColor("#DCEDC8")});
        s.setColumnWidth(0, 6);
        // First column, last column, width: both columns 1 and 2 get 20.
        s.setColumnWidth(1, 2, 20);
        // Exactly 40 characters long, and the longest text in its column. The width check of 40 to
        // 45 below relies on that.
        s.setText(1, 4, QStringLiteral("un text destul de lung, de patruzeci car"));
        s.setText(2, 4, QStringLiteral("scurt"));
        s.setText(1, 5, QStringLiteral("x"));
        s.fitColumns(4, 5, 8, 80);
        s.setRowHeight(1, 30);
        // Counts, not indexes: rows 0 to 5 and column 0 stay in view, so the filter's header in
        // row 5 is the last frozen row.
        s.freezePanes(6, 1);
        s.setAutoFilter({5, 0, 20, 3});

        const auto book = readBack(wb);
        auto sheet = book->openSheet(0);
        // A column without a stored width gives 0 from value(), which fails the lower bounds
        // below.
        const QMap<int, double> widths = sheet->columnWidths();
        // Excel stores widths with a little padding.
        QVERIFY(widths.value(0) >= 6 && widths.value(0) < 7);
        QVERIFY(widths.value(1) >= 20 && widths.value(1) < 21);
        QVERIFY(widths.value(2) >= 20 && widths.value(2) < 21);
        QVERIFY2(widths.value(4) >= 40 && widths.value(4) < 45, qPrintable(QString::number(widths.value(4))));
        QVERIFY(widths.value(5) >= 8 && widths.value(5) < 9); // held at the minimum
        QCOMPARE(sheet->frozenRows(), 6);
        QCOMPARE(sheet->frozenCols(), 1);

        QList<Row> rows;
        Row row;
        // Rows are read one at a time into the same object, so each is copied into the list before
        // the next call. In the sheet's XML the filter and the merges come after the cells, and
        // they are asked for once all rows have been read.
        while (sheet->readRow(row))
            rows.append(row);
        QCOMPARE(valueText(cellAt(rows, 0, 0)), u"CENTRALIZATOR"_qs);
        QCOMPARE(cellAt(rows, 1, 4)->row, 1);
        for (const Row &r : rows)
            if (r.index == 1)
                QCOMPARE(r.height, 30.0);
        QCOMPARE(sheet->mergedRanges(), (QList<CellRange>{{0, 0, 0, 3}, {5, 0, 6, 1}}));
        QVERIFY(sheet->hasAutoFilter());
        QCOMPARE(sheet->autoFilter(), (CellRange{5, 0, 20, 3}));
        QVERIFY(!cellAt(rows, 5, 0)); // a merged range without a value holds no cell value
    }

    void overlappingMergeIsRefused()
    {
        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("F"));
        s.merge({0, 0, 1, 1});
        try {
            // A1:B2 and B2:C3 have only B2 in common; one shared cell is enough for the merge to
            // be refused.
            s.merge({1, 1, 2, 2});
            QFAIL("an overlapping merge was accepted");
        } catch (const Error &e) {
            QCOMPARE(e.kind(), Error::Kind::Encode);
            QCOMPARE(e.text(), u"Eroare la generarea Excel"_qs);
        }
        // A sheet has 1,048,576 rows and 16,384 columns. Indexes start at 0, so these two are the
        // first ones outside it and must throw, not be dropped.
        QVERIFY_THROWS_EXCEPTION(Error, s.setText(1'048'576, 0, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(Error, s.setText(0, 16'384, QStringLiteral("x")));
    }

    void sheetNames_data()
    {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("diacritics kept") << QStringList{u"Note și absențe"_qs} << QStringList{u"Note și absențe"_qs};
        // The characters Excel forbids in sheet names are removed, with nothing put in their
        // place.
        QTest::newRow("forbidden characters") << QStringList{u"a[b]c:d*e?f/g\\h"_qs} << QStringList{u"abcdefgh"_qs};
        QTest::newRow("cut to 31") << QStringList{u"Situația școlară la sfârșitul anului școlar"_qs}
                                   << QStringList{u"Situația școlară la sfârșitul a"_qs};
        // "?*" is not empty as given but is once its characters are removed, so the fallback has
        // to be chosen after the cleaning.
        QTest::newRow("empty falls back") << QStringList{QString(), u"?*"_qs} << QStringList{u"Foaie1"_qs, u"Foaie2"_qs};
        QTest::newRow("apostrophes trimmed") << QStringList{u"'Clasa a V-a'"_qs} << QStringList{u"Clasa a V-a"_qs};
        // Excel treats names that differ only in case as equal. The comparison ignores case, but
        // each name keeps its own spelling.
        QTest::newRow("unique ignoring case") << QStringList{u"Date"_qs, u"date"_qs, u"DATE"_qs}
                                              << QStringList{u"Date"_qs, u"date (2)"_qs, u"DATE (3)"_qs};
        // The number has to fit within the 31 characters too: the second name is cut to 27 and "
        // (2)" adds the other 4.
        QTest::newRow("unique within 31")
            << QStringList{u"Situația școlară la sfârșitul anului"_qs, u"Situația școlară la sfârșitul anului"_qs}
            << QStringList{u"Situația școlară la sfârșitul a"_qs, u"Situația școlară la sfârșit (2)"_qs};
        QTest::newRow("caller's order") << QStringList{u"Dashboard"_qs, u"Raspunsuri"_qs, u"Statistici"_qs, u"Per clasa"_qs, u"Comentarii"_qs}
                                        << QStringList{u"Dashboard"_qs, u"Raspunsuri"_qs, u"Statistici"_qs,
                                                       u"Per clasa"_qs, u"Comentarii"_qs};
    }
    void sheetNames()
    {
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, written);
        Workbook wb;
        QStringList given;
        // The name is already final when addSheet returns, so a caller can see what its sheet is
        // really called before saving.
        for (const QString &w : wanted)
            given.append(wb.addSheet(w).name());
        QCOMPARE(given, written);
        QCOMPARE(readBack(wb)->sheetNames(), written);
    }

    void activeSheetAndEmptyWorkbook()
    {
        Workbook wb;
        wb.addSheet(QStringLiteral("Unu"));
        wb.addSheet(QStringLiteral("Doi"));
        wb.setActiveSheet(1);
        QCOMPARE(readBack(wb)->activeSheet(), 1);

        Workbook empty;
        const auto book = readBack(empty);
        // A workbook file needs at least one sheet, so one is written even though none was added.
        QCOMPARE(book->sheetCount(), 1);
        QVERIFY(book->rows(0).isEmpty());
    }

    void nonFiniteNumbersAreBlank()
    {
        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("F"));
        // A cell can't store NaN or infinity as a number. Both are left out, and the valid number
        // stays in column 2 without moving into the gap.
        s.setNumber(0, 0, std::numeric_limits<double>::quiet_NaN());
        s.setNumber(0, 1, std::numeric_limits<double>::infinity());
        s.setNumber(0, 2, 1);
        const QList<Row> rows = readBack(wb)->rows(0);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].cells.size(), 1);
        QCOMPARE(rows[0].cells[0].col, 2);
    }

    void saveWritesBesideAndRenames()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Absente_toti_elevii.xlsx"));
        {
            // The inner block closes the old file before the save. Its content would still be
            // buffered otherwise, and on Windows an open file can stop another from replacing it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("vechi");
        }
        Workbook wb;
        wb.addSheet(QStringLiteral("Absențe")).setText(0, 0, QStringLiteral("Nr."));
        wb.save(path);
        // Hidden files are listed as well, so a temporary file left behind under a dotted name
        // would be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Absente_toti_elevii.xlsx"_qs});
        const auto book = Reader::fromFile(path);
        QCOMPARE(book->sheetNames(), QStringList{u"Absențe"_qs});
        // The cell belongs to temporaries that live until the end of this expression, so its text
        // has to be taken within it.
        QCOMPARE(valueText(book->rows(0).value(0).cell(0)), u"Nr."_qs);
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("target");
        // The folder is never created by the test, and save is expected to fail, not to make it.
        QTest::newRow("missing folder") << "lipsa/raport.xlsx";
        // The test creates this folder first, so the path exists but can't be replaced by a file.
        QTest::newRow("target is a folder") << "dosar";
    }
    void saveFailures()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dosar")));
        Workbook wb;
        wb.addSheet(QStringLiteral("F")).setText(0, 0, QStringLiteral("x"));
        try {
            wb.save(dir.filePath(target));
            QFAIL("saved where it could not");
        } catch (const Error &e) {
            // The kind differs from the Encode of a refused merge, so callers can tell a disk
            // problem from a content problem.
            QCOMPARE(e.kind(), Error::Kind::FileWrite);
            QVERIFY2(e.text().startsWith(u"Fișierul „"_qs), qPrintable(e.text()));
        }
        // Nothing half-written is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"dosar"_qs});
        // The folder that was the target must also be untouched inside, not just still present.
        QVERIFY(QDir(dir.filePath(QStringLiteral("dosar"))).isEmpty());
    }
};

// Runs with a QCoreApplication and no display. QColor works without one, but code that needs a
// QGuiApplication, such as font metrics, can't be used in these tests. The .moc include below is
// needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestXlsxWriter)
#include "test_xlsx_writer.moc"
