// The workbook reader: workbooks written by LibreOffice and openpyxl (types,
// dates in both date systems, gaps, merges, rich text, inline strings),
// hand-made packages for what those programs never write (formula texts,
// errors, ISO dates, phonetic runs, cells without references), every refusal
// of bad input with its message, parts that inflate past the caps, a sheet
// read row by row beyond what the reader would hold whole, and the value
// texts the imports send. The worksheet scanner and libxml2 read every sheet
// form alike: plain, prefixed, with entities, rich texts and odd blanks (read
// by the scanner), and with comments, CDATA, line ends, unknown elements or
// faults of every kind (handed to libxml2 from that row on, with the same
// values and the same refusals), across chunk boundaries too.
#include "documents/plugin_library.h"
#include "documents/xlsx/xlsx_reader.h"
#include "documents/xlsx/xlsx_writer.h"
#include "documents/zip/zip_archive.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <bit>
#include <charconv>

using namespace xlsx;

// Qt Test runs a slot whose name ends in _data first, then the slot of the plain name once for
// each row added, so the column names and types given to addColumn and to QFETCH must agree. Enums
// travel through the tables as int. Most tests build or load a package as bytes, give it to a
// Reader and compare rows, value texts or the thrown Error; the helpers in the unnamed namespaces
// build those bytes.
class TestXlsxReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workbookFromAnotherProgram_data();
    void workbookFromAnotherProgram();
    void workbookShape();
    void dateSystem1904();
    void handMadeCells();
    void badInput_data();
    void badInput();
    void bombIsRefused_data();
    void bombIsRefused();
    void sharedStringCountIsCapped();
    void sheetIsReadRowByRow();
    void valueTexts_data();
    void valueTexts();
    void numberCells_data();
    void numberCells();
    void formatKinds_data();
    void formatKinds();
    void fileThatCannotBeOpened();
    void missingPlugin_data();
    void missingPlugin();
    void paneOutsideTheGrid_data();
    void paneOutsideTheGrid();
    void scannerReadsAsLibxml2_data();
    void scannerReadsAsLibxml2();
};

namespace {

// Ends the whole run when the file cannot be opened. QVERIFY could not be used here, since it
// returns without a value, and empty bytes would only come out later as a NotZip refusal that
// hides the real cause. VELATRO_TEST_FIXTURES has to be a string literal, because it is joined to
// "/xlsx/" while compiling.
QByteArray fixture(const char *name)
{
    const QString path = QStringLiteral(VELATRO_TEST_FIXTURES "/xlsx/") + QLatin1String(name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// Declares no part at all. The hand-made packages are read with it all the same, so the tests also
// hold the reader to finding its parts through the relationships.
const QByteArray kContentTypes = R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";
// The target is resolved from the package root and has to match the name under which package()
// stores the workbook, xl/workbook.xml.
const QByteArray kRootRels = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";

// Names go in as they are, without escaping, so a name passed here must not hold &, < or a double
// quote.
QByteArray workbookXml(const QStringList &sheets)
{
    QByteArray x = R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    // The second arg() fills both %2 marks at once: the first sheet gets sheetId 1 and r:id rId1.
    // The name is put in before that, so a %2 inside a name would be filled too.
    for (int i = 0; i < sheets.size(); ++i)
        x += QString::fromUtf8(R"(<sheet name="%1" sheetId="%2" r:id="rId%2"/>)").arg(sheets[i]).arg(i + 1).toUtf8();
    return x + "</sheets></workbook>";
}

// Numbers the targets rId1, rId2 and so on in list order, which ties each one to the sheet at the
// same place in workbookXml(). The shared strings get the id rS, which cannot clash with those.
// Targets are relative to xl/, the workbook's folder: worksheets/sheet1.xml means
// xl/worksheets/sheet1.xml.
QByteArray workbookRels(const QStringList &targets, bool withStrings)
{
    QByteArray x = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (int i = 0; i < targets.size(); ++i)
        x += QString::fromUtf8(R"(<Relationship Id="rId%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="%2"/>)")
                 .arg(i + 1)
                 .arg(targets[i])
                 .toUtf8();
    if (withStrings)
        x += R"(<Relationship Id="rS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    return x + "</Relationships>";
}

// The rows are pasted in unescaped and inherit the default namespace from the root element, so
// callers write bare row and c tags.
QByteArray sheetXml(const QByteArray &rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
           + rows + "</sheetData></worksheet>";
}

// A package with one sheet "Foaie" whose sheetData is `rows`.
QByteArray package(const QByteArray &rows, const QByteArray &sharedStrings = {},
                   const QString &target = u"worksheets/sheet1.xml"_qs, bool addSheet = true, const QByteArray &sheetPart = {})
{
    // `target` changes only the relationship; the part itself is stored as
    // xl/worksheets/sheet1.xml whatever it says, so a test can point the workbook at a place where
    // no part lies. With addSheet false the relationship stays and the part is left out. A
    // sheetPart that is not empty replaces the whole worksheet XML, and `rows` is then ignored.
    ZipWriter w;
    w.addDeflated(QStringLiteral("[Content_Types].xml"), kContentTypes);
    w.addDeflated(QStringLiteral("_rels/.rels"), kRootRels);
    w.addDeflated(QStringLiteral("xl/workbook.xml"), workbookXml({u"Foaie"_qs}));
    // The relationship for the shared strings is written under the same condition as the part, so
    // a package without strings has no table at all rather than a dangling link.
    w.addDeflated(QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels({target}, !sharedStrings.isEmpty()));
    if (!sharedStrings.isEmpty())
        w.addDeflated(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
    if (addSheet)
        w.addDeflated(QStringLiteral("xl/worksheets/sheet1.xml"), sheetPart.isEmpty() ? sheetXml(rows) : sheetPart);
    return w.finish();
}

// Both the constructor and rows() can throw, so a test that wraps this call catches refusals from
// either stage. The Reader is gone when the rows come back; the callers go on using texts,
// formulas and shared indices, so the rows must carry all of that themselves.
QList<Row> readAll(const QByteArray &bytes, ReaderLimits limits = {})
{
    Reader book(bytes, limits);
    return book.rows(0);
}

} // namespace

// Rows and columns count from 0, so row 1, column 2 is cell C2. The xmlType column holds the
// cell's t attribute, "n" for plain numbers, while the type column holds what the reader makes of
// it.
void TestXlsxReader::workbookFromAnotherProgram_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("xmlType");
    QTest::addColumn<QString>("text");
    const int Tx = int(CellType::Text), In = int(CellType::Integer), Re = int(CellType::Real), Bo = int(CellType::Bool);
    const QString lo = u"tipuri.xlsx"_qs;
    QTest::newRow("header text") << lo << 0 << 0 << Tx << "s"
                                 << "CNP";
    QTest::newRow("header with diacritics") << lo << 0 << 6 << Tx << "s"
                                            << "ÎNSCRIS LA";
    QTest::newRow("13-digit number") << lo << 1 << 0 << In << "n"
                                     << "5090915040039";
    QTest::newRow("shared string") << lo << 1 << 1 << Tx << "s"
                                   << "Popescu Ștefan-Ţuţu";
    // A date is stored as a number: xmlType stays "n" and only the cell's number format makes it a
    // Date. The same holds for the time and date-time rows.
    QTest::newRow("date") << lo << 1 << 2 << int(CellType::Date) << "n"
                          << "2010-05-03T00:00:00.000Z";
    QTest::newRow("real with 0.00") << lo << 1 << 3 << Re << "n"
                                    << "9.5";
    QTest::newRow("time") << lo << 1 << 4 << int(CellType::Time) << "n"
                          << "08:30:15";
    QTest::newRow("true") << lo << 1 << 5 << Bo << "b"
                          << "true";
    QTest::newRow("date-time") << lo << 1 << 6 << int(CellType::DateTime) << "n"
                               << "2023-09-11T07:45:00.000Z";
    QTest::newRow("text trimmed") << lo << 4 << 0 << Tx << "s"
                                  << "cu spații";
    QTest::newRow("negative real") << lo << 4 << 3 << Re << "n"
                                   << "-0.125";
    QTest::newRow("false") << lo << 4 << 5 << Bo << "b"
                           << "false";
    // The same column holds a date-time in row 1 and a whole number here, so the type has to come
    // from each cell and not from its column.
    QTest::newRow("whole number") << lo << 4 << 6 << In << "n"
                                  << "42";
    QTest::newRow("merged range's value") << lo << 5 << 0 << Tx << "s"
                                          << "Celule unite";
    QTest::newRow("shared string reused") << lo << 5 << 3 << Tx << "s"
                                          << "Popescu Ștefan-Ţuţu";
    const QString py = u"openpyxl.xlsx"_qs;
    QTest::newRow("py title") << py << 0 << 0 << Tx << "inlineStr"
                              << "Titlu raport";
    QTest::newRow("py number") << py << 3 << 0 << In << "n"
                               << "5090915040039";
    QTest::newRow("py character references") << py << 3 << 1 << Tx << "inlineStr"
                                             << "Ionescu Ană";
    QTest::newRow("py date") << py << 3 << 2 << int(CellType::Date) << "n"
                             << "2008-05-12T00:00:00.000Z";
    QTest::newRow("py time") << py << 3 << 3 << int(CellType::Time) << "n"
                             << "13:05:09";
    QTest::newRow("py real") << py << 3 << 4 << Re << "n"
                             << "8.25";
    QTest::newRow("py false") << py << 3 << 5 << Bo << "b"
                              << "false";
    QTest::newRow("py date-time") << py << 3 << 6 << int(CellType::DateTime) << "n"
                                  << "2024-01-31T23:59:58.000Z";
    // Digits in a text cell stay Text. The type follows the t attribute, not the look of the
    // content, which keeps such a value apart from the 13-digit number one row above it.
    QTest::newRow("py digits as text") << py << 4 << 0 << Tx << "inlineStr"
                                       << "1800101040017";
    QTest::newRow("py blanks trimmed") << py << 4 << 1 << Tx << "inlineStr"
                                       << "Țăran Ion";
    QTest::newRow("py date as text") << py << 4 << 2 << Tx << "inlineStr"
                                     << "12.05.2008";
    QTest::newRow("py true") << py << 4 << 5 << Bo << "b"
                             << "true";
}

void TestXlsxReader::workbookFromAnotherProgram()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, type);
    QFETCH(QString, xmlType);
    QFETCH(QString, text);
    Reader book(fixture(file.toLatin1().constData()));
    const QList<Row> rows = book.rows(0);
    // Empty rows are not in the list, so a row's place is not its index: in tipuri.xlsx, row 4
    // stands at place 2. The row is therefore searched by index, and a row that is not there
    // leaves the pointer null for the check below. The pointer refers into `rows`, which has to
    // live as long as it is used.
    const Row *r = nullptr;
    for (const Row &x : rows)
        if (x.index == row)
            r = &x;
    QVERIFY(r);
    const Cell *c = r->cell(col);
    QVERIFY(c);
    QCOMPARE(int(c->type), type);
    QCOMPARE(c->xmlType(), xmlType);
    QCOMPARE(valueText(c), text);
}

void TestXlsxReader::workbookShape()
{
    Reader book(fixture("tipuri.xlsx"));
    QCOMPARE(book.sheetNames(), (QStringList{u"Elevi și note"_qs, u"A doua"_qs}));
    // The sheet is called "A doua", so this lookup succeeds only if case is ignored.
    QCOMPARE(book.indexOf(u"a doua"_qs), 1);
    QVERIFY(!book.uses1904Dates());
    auto sheet = book.openSheet(0);
    QList<int> indices;
    Row row;
    while (sheet->readRow(row))
        indices.append(row.index);
    QCOMPARE(indices, (QList<int>{0, 1, 4, 5})); // empty rows are gaps
    // Asked for after the last row because mergeCells follows sheetData in a worksheet part. The
    // numbers are first row, first column, last row, last column from 0: {5, 0, 5, 2} is A6:C6.
    QCOMPARE(sheet->mergedRanges(), (QList<CellRange>{{5, 0, 5, 2}}));

    const QList<Row> first = book.rows(0);
    // A cell carries only a style index; the format behind it is looked up in the workbook. The
    // two header cells compared here share a row but differ in bold, so the style must be taken
    // from each cell.
    QVERIFY(book.cellFormat(first[0].cell(0)->styleIndex).bold);
    QVERIFY(!book.cellFormat(first[0].cell(2)->styleIndex).bold);
    QVERIFY(!first[2].cell(1)); // a missing cell inside a row

    const QList<Row> second = book.rows(1);
    QCOMPARE(second.size(), 1);
    // Like rows, cells are kept without gaps: the only cell of this row stands at place 0 of the
    // list although its column is 2. Row::cell() takes a column, `cells` takes a place.
    QCOMPARE(second[0].cells.size(), 1);
    QCOMPARE(second[0].cells[0].col, 2);
    QCOMPARE(second[0].cells[0].text(), u"Text îngroșat final"_qs); // rich-text runs joined

    Reader py(fixture("openpyxl.xlsx"));
    QCOMPARE(py.sheetNames(), (QStringList{u"Raport 400"_qs, u"Gol"_qs}));
    auto pySheet = py.openSheet(0);
    QList<int> pyIndices;
    QList<Row> pyRows;
    // The same Row object is filled anew by each readRow() call, so a copy is appended to keep the
    // rows for the checks after the loop.
    while (pySheet->readRow(row)) {
        pyIndices.append(row.index);
        pyRows.append(row);
    }
    QCOMPARE(pyIndices, (QList<int>{0, 2, 3, 4}));
    QCOMPARE(pySheet->mergedRanges(), (QList<CellRange>{{0, 0, 0, 2}}));
    QVERIFY(py.cellFormat(pyRows[1].cell(0)->styleIndex).bold);
    QVERIFY(!py.cellFormat(pyRows[2].cell(1)->styleIndex).bold);
    QVERIFY(!pyRows[3].cell(3)); // None is not written
    // A sheet without any rows gives an empty list, not an Error.
    QVERIFY(py.rows(1).isEmpty());
}

// The 1904 system counts days from 1904-01-01, which puts it 1462 days behind the 1900 system:
// 2010-05-03 is day 38839 here and day 40301 there. Day 38839 counted from the 1900 start would
// come out as 2006-05-02. A plain real such as 3.25 must not be shifted.
void TestXlsxReader::dateSystem1904()
{
    Reader book(fixture("data1904.xlsx"));
    QVERIFY(book.uses1904Dates());
    const QList<Row> rows = book.rows(0);
    QCOMPARE(valueText(rows[0].cell(0)), u"2010-05-03T00:00:00.000Z"_qs);
    QCOMPARE(rows[0].cell(1)->type, CellType::DateTime);
    QCOMPARE(valueText(rows[0].cell(1)), u"1999-12-31T23:59:00.000Z"_qs);
    QCOMPARE(valueText(rows[0].cell(2)), u"3.25"_qs);
}

void TestXlsxReader::handMadeCells()
{
    // Entry 0 is a plain text, entry 1 consists of two runs, "do" and "i", followed by a phonetic
    // run. The runs have to be joined to "doi" without the phonetic text.
    const QByteArray strings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>unu</t></si><si><r><t>do</t></r><r><rPr><b/></rPr><t>i</t></r><rPh sb="0" eb="1"><t>FONETIC</t></rPh></si></sst>)";
    // The second row has no r attribute, and of its four cells only E2 has a reference. Counting
    // goes on from the last known place: the first two cells become A2 and B2, E2 jumps ahead, and
    // the last cell becomes F2. The third row jumps to 7.
    const QByteArray rows =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><r><t xml:space="preserve">Text </t></r><r><t>inline</t></r></is></c>)"
        R"(<c r="B1" t="s"><v>1</v></c><c r="C1" t="str"><f>A1&amp;"!"</f><v>calculat</v></c><c r="D1" t="e"><v>#DIV/0!</v></c>)"
        R"(<c r="E1" t="d"><v>2024-02-29T10:15:00</v></c><c r="F1" s="0"/><c r="G1"><v></v></c></row>)"
        R"(<row><c><v>1</v></c><c><v>2.5E-3</v></c><c r="E2" t="b"><v>1</v></c><c><v>-3</v></c></row>)"
        R"(<row r="7" ht="25.5" customHeight="1"><c r="B7" t="s"><v>0</v></c></row>)";
    const QList<Row> got = readAll(package(rows, strings));
    QCOMPARE(got.size(), 3);
    const Row &r1 = got[0];
    QCOMPARE(r1.cells.size(), 5); // F1 and G1 hold no value
    QCOMPARE(r1.cell(0)->xmlType(), u"inlineStr"_qs);
    QCOMPARE(valueText(r1.cell(0)), u"Text inline"_qs);
    QCOMPARE(valueText(r1.cell(1)), u"doi"_qs); // phonetic guide left out
    QCOMPARE(r1.cell(2)->type, CellType::Text);
    // The formula is stored with &amp;amp; in the XML and must come back with a bare ampersand;
    // the cell's type follows the cached value, here a text.
    QCOMPARE(r1.cell(2)->formula(), u"A1&\"!\""_qs);
    QCOMPARE(valueText(r1.cell(2)), u"calculat"_qs);
    QCOMPARE(r1.cell(3)->type, CellType::Error);
    QCOMPARE(valueText(r1.cell(3)), u"#DIV/0!"_qs);
    // The stored date names no time zone. It is taken as it stands, and the value text adds the
    // milliseconds and the Z without shifting the hour.
    QCOMPARE(r1.cell(4)->type, CellType::DateTime);
    QCOMPARE(valueText(r1.cell(4)), u"2024-02-29T10:15:00.000Z"_qs);

    const Row &r2 = got[1];
    QCOMPARE(r2.index, 1); // rows and cells without references follow on
    QCOMPARE(valueText(r2.cell(0)), u"1"_qs);
    QCOMPARE(valueText(r2.cell(1)), u"0.0025"_qs);
    QCOMPARE(valueText(r2.cell(4)), u"true"_qs);
    QCOMPARE(valueText(r2.cell(5)), u"-3"_qs);
    QCOMPARE(got[2].index, 6);
    QCOMPARE(got[2].height, 25.5);
    // Only a shared text has a place in the table: inline, formula and error
    // texts, numbers and dates have none.
    QCOMPARE(r1.cell(1)->sharedIndex(), 1);
    QCOMPARE(got[2].cell(1)->sharedIndex(), 0);
    for (const Cell *c : {r1.cell(0), r1.cell(2), r1.cell(3), r1.cell(4), r2.cell(0), r2.cell(4)})
        QCOMPARE(c->sharedIndex(), -1);
    // A copy is changed because `got` is const. The copied cell came from table entry 0, "unu";
    // after setText() that index would name a text the cell no longer holds, so it has to fall
    // back to -1.
    Cell made = got[2].cells[0];
    made.setText(u"de mână"_qs);
    QCOMPARE(made.sharedIndex(), -1);
}

// Each row gives the bytes, the kind of refusal and the exact text shown to the user. Kinds and
// texts are not one to one: BadReference comes with its own text for shared strings and with the
// general "broken" text for places outside the grid.
void TestXlsxReader::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const QString notXlsx = u"Fișierul nu este un document Excel (.xlsx) valid."_qs;
    const QString broken = u"Fișierul Excel este deteriorat și nu poate fi citit."_qs;
    QTest::newRow("empty file") << QByteArray() << int(Error::Kind::NotZip) << notXlsx;
    QTest::newRow("text file") << QByteArray("CNP;NUME\n123;Pop\n") << int(Error::Kind::NotZip) << notXlsx;
    // Eight leading bytes and 504 zeros make 512 bytes. They are no zip archive either, so the
    // check for the old format must win over the NotZip refusal, whose advice would not help the
    // user.
    QTest::newRow("legacy xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')
                                << int(Error::Kind::LegacyXls)
                                << u"Fișierul este în formatul vechi Excel 97-2003 (.xls) sau este protejat cu parolă. "
                                   "Salvați-l ca .xlsx, fără parolă, și încercați din nou."_qs;
    const QByteArray whole = package(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    // A zip archive keeps its directory at the end, so the first half of one has none and does not
    // count as an archive at all.
    QTest::newRow("truncated archive") << whole.left(whole.size() / 2) << int(Error::Kind::NotZip) << notXlsx;
    {
        ZipWriter w;
        w.addDeflated(QStringLiteral("word/document.xml"), "<w/>");
        QTest::newRow("zip without workbook")
            << w.finish() << int(Error::Kind::NoWorkbook) << u"Fișierul nu conține un registru Excel."_qs;
    }
    QTest::newRow("missing sheet part") << package({}, {}, u"worksheets/sheet1.xml"_qs, false) << int(Error::Kind::MissingPart)
                                        << u"Fișierul Excel este incomplet: lipsește foaia „Foaie”."_qs;
    // The sheet part is in the package here, so the refusal comes from the target alone. A path
    // that climbs out of the package gets the same answer as a part that is absent.
    QTest::newRow("path out of the package") << package({}, {}, u"../../../etc/passwd"_qs) << int(Error::Kind::MissingPart)
                                             << u"Fișierul Excel este incomplet: lipsește foaia „Foaie”."_qs;
    QTest::newRow("broken XML") << package({}, {}, u"worksheets/sheet1.xml"_qs, true,
                                           "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</c></row>")
                                << int(Error::Kind::BrokenXml) << broken;
    QTest::newRow("truncated XML") << package({}, {}, u"worksheets/sheet1.xml"_qs, true,
                                              "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>")
                                   << int(Error::Kind::BrokenXml) << broken;
    // The entity is declared but not used, and the sheet is otherwise well formed. The declaration
    // by itself must be enough for the refusal.
    QTest::newRow("entity declarations") << package({}, {}, u"worksheets/sheet1.xml"_qs, true,
                                                    "<!DOCTYPE w [<!ENTITY a \"aaaa\">]><worksheet><sheetData/></worksheet>")
                                         << int(Error::Kind::BrokenXml) << broken;
    // The table has one entry, so 0 is the only valid index. The next row asks for index 0 with no
    // table in the package, which has to fail in the same way.
    QTest::newRow("shared string out of range")
        << package(R"(<row r="1"><c r="A1" t="s"><v>5</v></c></row>)",
                   R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>unu</t></si></sst>)")
        << int(Error::Kind::BadReference) << u"Fișierul Excel este deteriorat: o celulă trimite la un text inexistent."_qs;
    QTest::newRow("shared string without table")
        << package(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)") << int(Error::Kind::BadReference)
        << u"Fișierul Excel este deteriorat: o celulă trimite la un text inexistent."_qs;
    // XFE is column 16385, one past XFD, the last column of the grid.
    QTest::newRow("cell outside the grid")
        << package(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)") << int(Error::Kind::BadReference) << broken;
    // Row numbers in the file start at 1, so a 0 would turn into index -1.
    QTest::newRow("row zero") << package(R"(<row r="0"><c><v>1</v></c></row>)") << int(Error::Kind::BadReference) << broken;
    // The whole value has to be a number; reading the leading 12 and dropping the rest would
    // change data without a word.
    QTest::newRow("number that is not one")
        << package(R"(<row r="1"><c r="A1"><v>12abc</v></c></row>)") << int(Error::Kind::BrokenXml) << broken;
}
void TestXlsxReader::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, text);
    // QFAIL returns from the function, so reading without an exception fails the test. Only Error
    // is caught; an exception of another type escapes and fails the test too.
    try {
        readAll(bytes);
        QFAIL("bad input was read");
    } catch (const Error &e) {
        QCOMPARE(int(e.kind()), kind);
        QCOMPARE(e.text(), text);
    }
}

void TestXlsxReader::bombIsRefused_data()
{
    // A maxPartSize of 0 stands for "keep the default limits". The ratio row relies on those
    // defaults; the size row sets its own cap.
    QTest::addColumn<qint64>("padding");
    QTest::addColumn<qint64>("maxPartSize");
    // Blanks inflate a thousandfold: the ratio stops them first.
    QTest::newRow("ratio") << qint64(64) * 1024 * 1024 << qint64(0);
    // A part past the size cap, whatever its ratio.
    QTest::newRow("size") << qint64(8) * 1024 * 1024 << qint64(2) * 1024 * 1024;
}
void TestXlsxReader::bombIsRefused()
{
    QFETCH(qint64, padding);
    QFETCH(qint64, maxPartSize);
    // The padding lies between tags, where blanks mean nothing, so the sheet is well formed and
    // its size is the only ground for a refusal.
    const QByteArray sheet = "<worksheet><sheetData>" + QByteArray(padding, ' ') + "</sheetData></worksheet>";
    const QByteArray bytes = package({}, {}, u"worksheets/sheet1.xml"_qs, true, sheet);
    // Checks the input itself: the package must be over fifty times smaller than the padding,
    // below 1,342,177 bytes for 64 MiB. Otherwise the ratio row would not exercise the ratio
    // limit.
    QVERIFY(bytes.size() < padding / 50);
    ReaderLimits limits;
    // The ratio limit is raised out of reach, so that the 8 MiB part can be stopped only by the 2
    // MiB size cap. With the default ratio the same refusal could come from the other check and
    // prove nothing about this one.
    if (maxPartSize > 0) {
        limits.maxPartSize = maxPartSize;
        limits.maxRatio = 1'000'000;
    }
    try {
        readAll(bytes, limits);
        QFAIL("the bomb was read");
    } catch (const Error &e) {
        QCOMPARE(e.kind(), Error::Kind::TooLarge);
        QCOMPARE(e.text(), u"Fișierul Excel depășește dimensiunea permisă."_qs);
    }
}

void TestXlsxReader::sharedStringCountIsCapped()
{
    QByteArray strings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (int i = 0; i < 11; ++i)
        strings += "<si><t>x</t></si>";
    strings += "</sst>";
    ReaderLimits limits;
    limits.maxSharedStrings = 10;
    // Only the constructor runs here and no sheet is opened, so the strings must be counted while
    // the workbook is being opened. The cap itself is still allowed: 11 strings fail with a cap of
    // 10 and pass with a cap of 11.
    QVERIFY_THROWS_EXCEPTION(Error, Reader(package({}, strings), limits));
    limits.maxSharedStrings = 11;
    QCOMPARE(Reader(package({}, strings), limits).sheetCount(), 1);
}

void TestXlsxReader::sheetIsReadRowByRow()
{
    // A sheet far larger than what the reader would hold whole is still
    // read, because it is parsed as it inflates.
    Workbook wb;
    Sheet &s = wb.addSheet(QStringLiteral("Mare"));
    // The texts repeat after 100 rows, so the bulk of the workbook lies in its rows and not in
    // different texts.
    for (int r = 0; r < 20'000; ++r) {
        s.setNumber(r, 0, r);
        s.setText(r, 1, QStringLiteral("Elev %1").arg(r % 100));
    }
    ReaderLimits limits;
    // 20,000 rows of two cells take far more than 64 KiB of XML, so holding the sheet part whole
    // would go over this limit.
    limits.maxHeldPartSize = 64 * 1024;
    Reader book(wb.toBytes(), limits);
    auto sheet = book.openSheet(0);
    Row row;
    int count = 0;
    qint64 sum = 0;
    while (sheet->readRow(row)) {
        QCOMPARE(row.index, count);
        sum += row.cell(0)->integer;
        ++count;
    }
    QCOMPARE(count, 20'000);
    // The row numbers 0 to 19,999 add up to 199,990,000. Together with the running index check,
    // this shows that no row was lost, doubled or changed where the inflated data was cut.
    QCOMPARE(sum, qint64(20'000) * 19'999 / 2);
}

void TestXlsxReader::valueTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const int R = int(CellType::Real);
    QTest::newRow("real") << R << 9.5 << QString() << "9.5";
    // Whole reals keep a ".0", which sets 3.0 apart from the integer 3 in the value texts.
    QTest::newRow("whole real keeps .0") << R << 3.0 << QString() << "3.0";
    QTest::newRow("13 digits as real") << R << 5090915040039.0 << QString() << "5090915040039.0";
    QTest::newRow("shortest") << R << 0.1 << QString() << "0.1";
    QTest::newRow("negative") << R << -0.125 << QString() << "-0.125";
    QTest::newRow("small") << R << 1e-7 << QString() << "0.0000001";
    // Below 10^21 a real is written without an exponent: the shortest digits that identify the
    // double, here 17 of them, are filled up with zeros to the full 21 places. From 10^21 on the
    // exponent form is used, without ".0".
    QTest::newRow("just below 10^21") << R << 1.2345678901234568e20 << QString() << "123456789012345680000.0";
    QTest::newRow("10^21") << R << 1e21 << QString() << "1e+21";
    QTest::newRow("above 10^21") << R << 1.5e22 << QString() << "1.5e+22";
    QTest::newRow("zero") << R << 0.0 << QString() << "0.0";
    QTest::newRow("text trimmed") << int(CellType::Text) << 0.0 << u"  Ana \t"_qs << "Ana";
    QTest::newRow("error") << int(CellType::Error) << 0.0 << u"#N/A"_qs << "#N/A";
}
void TestXlsxReader::valueTexts()
{
    QFETCH(int, type);
    QFETCH(double, number);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The text is set after the type and the number, so setText() has to leave both alone: the
    // real rows pass an empty text and still have to come out as their number.
    Cell c;
    c.type = CellType(type);
    c.number = number;
    c.setText(text);
    QCOMPARE(valueText(c), expected);
    // The pointer form takes what Row::cell() returns, so a cell that is absent gives an empty
    // text and callers need no check of their own.
    QCOMPARE(valueText(nullptr), QString());
}

void TestXlsxReader::numberCells_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("type"); // -1: the sheet is refused
    QTest::addColumn<QString>("text");
    const int I = int(CellType::Integer), R = int(CellType::Real);
    QTest::newRow("zero") << QByteArray("0") << I << "0";
    // As a whole number, -0 loses its sign. The real -0.0 further down keeps it.
    QTest::newRow("minus zero") << QByteArray("-0") << I << "0";
    QTest::newRow("leading zeros") << QByteArray("007") << I << "7";
    QTest::newRow("18 digits") << QByteArray("999999999999999999") << I << "999999999999999999";
    QTest::newRow("minus 18 digits") << QByteArray("-999999999999999999") << I << "-999999999999999999";
    QTest::newRow("largest whole") << QByteArray("9223372036854775807") << I << "9223372036854775807";
    // This is 2^63, one more than a signed 64-bit integer holds, so it becomes a real. The double
    // is exact, but the value text writes only the shortest digits that identify it,
    // 9223372036854776, and fills up with zeros.
    QTest::newRow("one past the largest") << QByteArray("9223372036854775808") << R << "9223372036854776000.0";
    // The value -2^63 would fit in 64 bits, yet a real is expected. Anyone who widens the integer
    // range has to change this row as well.
    QTest::newRow("smallest whole, 20 characters") << QByteArray("-9223372036854775808") << R << "-9223372036854776000.0";
    QTest::newRow("sign alone") << QByteArray("-") << -1 << "";
    QTest::newRow("sign inside") << QByteArray("1-2") << -1 << "";
    QTest::newRow("plus sign") << QByteArray("+5") << -1 << "";
    QTest::newRow("real") << QByteArray("4.5") << R << "4.5";
    QTest::newRow("negative real") << QByteArray("-0.25") << R << "-0.25";
    QTest::newRow("minus zero real") << QByteArray("-0.0") << R << "-0.0";
    QTest::newRow("real not exact in binary") << QByteArray("2.675") << R << "2.675";
    QTest::newRow("15 digits") << QByteArray("1234567.89012345") << R << "1234567.89012345";
    QTest::newRow("15 digits after the point") << QByteArray("0.123456789012345") << R << "0.123456789012345";
    // The digits read as a whole number, 8199999999999999, are still below 2^53 =
    // 9007199254740992, the limit up to which a double holds every whole number. The nearest
    // double is the same one as for 8.2, hence the shorter text.
    QTest::newRow("16 digits below 2^53") << QByteArray("8.199999999999999") << R << "8.2";
    // Doubles of this size lie about 1.9e-9 apart, wider than the step between ...992 and ...993.
    // Both inputs fall on the same double, and both print as the decimal closest to it.
    QTest::newRow("16 digits at 2^53") << QByteArray("9007199.254740992") << R << "9007199.254740993";
    QTest::newRow("16 digits past 2^53") << QByteArray("9007199.254740993") << R << "9007199.254740993";
    QTest::newRow("19 digits") << QByteArray("0.1000000000000000055") << R << "0.1";
    QTest::newRow("20 digits") << QByteArray("1.0000000000000000001") << R << "1.0";
    QTest::newRow("leading zeros count as digits") << QByteArray("0000000000000.001") << R << "0.001";
    QTest::newRow("trailing point") << QByteArray("5.") << R << "5.0";
    QTest::newRow("leading point") << QByteArray(".5") << R << "0.5";
    QTest::newRow("exponent") << QByteArray("1.5E3") << R << "1500.0";
    QTest::newRow("two points") << QByteArray("1.2.3") << -1 << "";
    QTest::newRow("point inside a sign") << QByteArray("-.") << -1 << "";
    // std::from_chars takes "inf" as a double, so a reader built on it needs a check of its own to
    // refuse the word.
    QTest::newRow("infinity") << QByteArray("inf") << -1 << "";
}

// Whole numbers up to 64 bits read exactly; longer ones as reals.
void TestXlsxReader::numberCells()
{
    QFETCH(QByteArray, value);
    QFETCH(int, type);
    QFETCH(QString, text);
    const int R = int(CellType::Real);
    // Each value goes through the worksheet scanner and through libxml2, with a new Reader for
    // each, so the two must agree on types, texts and refusals.
    for (const bool scanner : {true, false}) {
        Reader book(package("<row><c><v>" + value + "</v></c></row>"));
        book.setWorksheetScanner(scanner);
        if (type < 0) {
            QVERIFY_THROWS_EXCEPTION(Error, book.rows(0));
            continue;
        }
        const QList<Row> rows = book.rows(0);
        QCOMPARE(rows.size(), 1);
        // value(0) gives a default Cell when the list is empty, so a row without cells fails the
        // comparison instead of reading past the end.
        QCOMPARE(int(rows[0].cells.value(0).type), type);
        QCOMPARE(valueText(rows[0].cell(0)), text);
        if (type == R) {
            // Reals are the double nearest the decimal, to the last bit.
            double exact = 0;
            std::from_chars(value.constData(), value.constData() + value.size(), exact);
            // The bits are compared because QCOMPARE on doubles allows a small difference and
            // takes -0.0 as equal to 0.0. Either would hide an error in the last bit or a lost
            // sign.
            QCOMPARE(std::bit_cast<quint64>(rows[0].cells.value(0).number), std::bit_cast<quint64>(exact));
        }
    }
}

void TestXlsxReader::formatKinds_data()
{
    // Built-in formats are given by id alone, with an empty code. The ids from 164 up are those of
    // custom formats, which bring their code with them.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    const int N = int(FormatKind::Number), D = int(FormatKind::Date), T = int(FormatKind::Time), DT = int(FormatKind::DateTime);
    QTest::newRow("general") << 0 << QString() << N;
    QTest::newRow("0.00") << 2 << QString() << N;
    QTest::newRow("built-in date") << 14 << QString() << D;
    QTest::newRow("built-in d-mmm") << 16 << QString() << D;
    QTest::newRow("built-in time") << 21 << QString() << T;
    QTest::newRow("built-in mm:ss") << 45 << QString() << T;
    QTest::newRow("built-in date-time") << 22 << QString() << DT;
    QTest::newRow("text format") << 49 << QString() << N;
    QTest::newRow("escaped dots") << 165 << u"dd\\.mm\\.yyyy"_qs << D;
    // The bracketed locale must be skipped, and the @ section after the semicolon, meant for
    // texts, must not stop the first section from making this a date.
    QTest::newRow("locale and literal") << 166 << u"[$-418]d mmmm yyyy;@"_qs << D;
    QTest::newRow("time") << 167 << u"hh:mm:ss"_qs << T;
    // Unlike a locale or a colour, an h in brackets does count: it is an hour count that may pass
    // 24.
    QTest::newRow("elapsed hours") << 168 << u"[h]:mm"_qs << T;
    // The letter m means minutes next to hours or seconds and months otherwise. So mm:ss is a
    // time, while mm alone, one row further down, is a date.
    QTest::newRow("minutes and seconds") << 169 << u"mm:ss"_qs << T;
    QTest::newRow("month alone") << 170 << u"mm"_qs << D;
    QTest::newRow("am/pm") << 171 << u"h:mm AM/PM"_qs << T;
    QTest::newRow("date and time") << 172 << u"yyyy-mm-dd hh:mm"_qs << DT;
    // The d in [Red] would make this a date if brackets were not skipped; the quoted "days" in the
    // next row has the same trap in d, y and s.
    QTest::newRow("colour is not a code") << 173 << u"[Red]0.00"_qs << N;
    QTest::newRow("quoted letters") << 174 << u"0 \"days\""_qs << N;
    QTest::newRow("scientific") << 175 << u"0.00E+00"_qs << N;
    QTest::newRow("currency") << 176 << u"#,##0.00\\ \"lei\""_qs << N;
    // Id 14 is a built-in date, but the code given with it is a plain number format, and the code
    // decides.
    QTest::newRow("code wins over id") << 14 << u"0.00"_qs << N;
    QTest::newRow("General code") << 164 << u"General"_qs << N;
}
void TestXlsxReader::formatKinds()
{
    QFETCH(int, id);
    QFETCH(QString, code);
    QFETCH(int, kind);
    QCOMPARE(int(formatKind(id, code)), kind);
}

void TestXlsxReader::fileThatCannotBeOpened()
{
    try {
        Reader::fromFile(QStringLiteral("/nu/exista/raport.xlsx"));
        QFAIL("a missing file was read");
    } catch (const Error &e) {
        QCOMPARE(e.kind(), Error::Kind::FileRead);
        // The message names the file without its folder. Only the start is compared, so what
        // follows it may vary.
        QVERIFY(e.text().startsWith(u"Fișierul „raport.xlsx” nu a putut fi citit"_qs));
    }
}
namespace {

const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// `head` goes before sheetData and `tail` after it, as the worksheet format orders its elements.
// rootAttrs is joined straight to the xmlns attribute, so it has to begin with a blank. Two calls
// with the same arguments give the same bytes, which the truncation rows rely on when they search
// one copy to cut another.
QByteArray worksheet(const QByteArray &rows, const QByteArray &head = {}, const QByteArray &tail = {},
                     const QByteArray &rootAttrs = {})
{
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\n<worksheet xmlns=\""
           + kMain + "\"" + rootAttrs + ">" + head + "<sheetData>" + rows + "</sheetData>" + tail + "</worksheet>";
}

// Three entries, so 0 to 2 are valid. manyRows() stays within them by using r % 3, and the row
// that asks for entry 7 must be refused.
const QByteArray kStrings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>unu</t></si><si><r><t>do</t></r><r><t>i</t></r></si><si><t>Ștefan</t></si></sst>)";

QByteArray sheetPackage(const QByteArray &sheet)
{
    return package({}, kStrings, u"worksheets/sheet1.xml"_qs, true, sheet);
}

// Everything a reading shows: the sheet's shape, every field of every cell
// and the refusal, if any.
QString reading(const QByteArray &bytes, bool scanner, qint64 &scanned)
{
    // Writes the reading as one text, so that two readings can be compared with a single QCOMPARE.
    // A refusal does not discard what came before it: rows read up to that point stay in the text,
    // followed by the error's kind, text and detail.
    QString out;
    QTextStream ts(&out);
    scanned = 0;
    // Both are declared outside the try block so that the handler can still ask a half-read sheet
    // for its count. The sheet comes second and is therefore destroyed before its book.
    std::unique_ptr<Reader> book;
    std::unique_ptr<SheetReader> sheet;
    try {
        book = std::make_unique<Reader>(bytes);
        // Set before any sheet is opened, so that the whole reading goes the chosen way.
        book->setWorksheetScanner(scanner);
        for (qsizetype i = 0; i < book->sheetCount(); ++i) {
            sheet = book->openSheet(i);
            ts << "sheet " << sheet->name() << " frozen " << sheet->frozenRows() << ',' << sheet->frozenCols() << '\n';
            for (auto it = sheet->columnWidths().cbegin(); it != sheet->columnWidths().cend(); ++it)
                ts << "width " << it.key() << '=' << it.value() << '\n';
            Row row;
            while (sheet->readRow(row)) {
                ts << "row " << row.index << " ht " << row.height << '\n';
                // Seventeen significant digits tell any two different doubles apart, so a
                // difference in the last bit shows up in the text. Every field is written for each
                // cell, whatever its type, so a stray value left in an unused field shows too.
                for (const Cell &c : row.cells)
                    ts << "  " << c.row << ',' << c.col << " t" << int(c.type) << " [" << c.text() << "] "
                       << QString::number(c.number, 'g', 17) << ' ' << c.integer << ' ' << c.boolean << ' '
                       << c.dateTime().toString(Qt::ISODateWithMs) << " x=" << c.xmlType() << " f=" << c.formula()
                       << " s=" << c.styleIndex << " si=" << c.sharedIndex() << '\n';
            }
            for (const CellRange &m : sheet->mergedRanges())
                ts << "merge " << m.firstRow << ',' << m.firstCol << ':' << m.lastRow << ',' << m.lastCol << '\n';
            if (sheet->hasAutoFilter())
                ts << "filter " << sheet->autoFilter().firstRow << ',' << sheet->autoFilter().lastCol << '\n';
            scanned += sheet->scannedRows();
            // Without the reset, an openSheet() that throws for the next sheet would leave the old
            // one in `sheet`, and the handler would add its rows a second time.
            sheet.reset();
        }
    } catch (const Error &e) {
        // The pointer is null if the workbook or its first sheet could not be opened; the count
        // then stays 0.
        if (sheet)
            scanned += sheet->scannedRows();
        ts << "error " << int(e.kind()) << ' ' << e.text() << " | " << e.detail() << '\n';
    }
    return out;
}

// A head that puts the start of <sheetData> `shift` bytes past the first
// inflated chunk's end.
QByteArray paddedHead(int shift)
{
    // Has to match the start of worksheet() byte for byte, because its length goes into the offset
    // computed below.
    const QByteArray prolog = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                              "\n<worksheet xmlns=\""
                              + kMain + "\">";
    // Has to equal the size the reader inflates at a time. With another value the rows built on it
    // would still pass, but no tag would be cut at a boundary any more.
    const int chunk = 256 * 1024;
    QByteArray pad = "<cols>";
    const QByteArray col = R"(<col min="1" max="1" width="9.5"/>)";
    // The 7 bytes are for the closing cols tag and the 40 for the filler element, whose shortest
    // form takes 38. The loop stops while both still fit, so the gap left over is always filled
    // exactly.
    while (prolog.size() + pad.size() + col.size() + 7 + 40 < chunk + shift)
        pad += col;
    pad += "</cols>";
    // The bytes still to fill after the columns. Blanks inside the filler tag take them up, so the
    // head ends at chunk + shift. With shift -5, the first five bytes of the sheetData tag,
    // "<shee", close the first chunk and the rest opens the second.
    const int gap = chunk + shift - int(prolog.size() + pad.size());
    const QByteArray open = "<sheetFormatPr defaultRowHeight=\"15\"";
    pad += open + QByteArray(qMax(0, gap - int(open.size()) - 2), ' ') + "/>";
    return pad;
}

// The rows are numbered from 1 and carry a number, a shared string, an inline text and a real. The
// inline text mixes an entity with letters of more than one byte, so that a chunk may end inside
// either. A row is about 200 bytes long. The default oddRow of -1 matches no row.
QByteArray manyRows(int count, int oddRow = -1)
{
    QByteArray rows;
    for (int r = 1; r <= count; ++r) {
        rows += "<row r=\"" + QByteArray::number(r) + "\" spans=\"1:4\">";
        // A comment takes the row out of the form the scanner reads, without changing any value.
        if (r == oddRow)
            rows += "<!-- odd -->";
        rows += "<c r=\"A" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r) + "</v></c>";
        rows += "<c r=\"B" + QByteArray::number(r) + "\" t=\"s\"><v>" + QByteArray::number(r % 3) + "</v></c>";
        rows += "<c r=\"C" + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>Țară &amp; școală "
                + QByteArray::number(r) + "</t></is></c>";
        rows += "<c r=\"D" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r / 7.0, 'g', 15) + "</v></c></row>";
    }
    return rows;
}

} // namespace

void TestXlsxReader::paneOutsideTheGrid_data()
{
    QTest::addColumn<QByteArray>("xSplit");
    QTest::addColumn<QByteArray>("ySplit");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    // The split may be written as a decimal, so "2.0" has to count as two rows.
    QTest::newRow("in the grid") << QByteArray("1") << QByteArray("2.0") << 1 << 2;
    QTest::newRow("huge") << QByteArray("1e80") << QByteArray("2.11e71") << 0 << 0;
    QTest::newRow("negative") << QByteArray("-3") << QByteArray("-1") << 0 << 0;
    // One past the 16,384 columns and 1,048,576 rows of a sheet, the smallest values to be
    // dropped.
    QTest::newRow("past the last row and column") << QByteArray("16385") << QByteArray("1048577") << 0 << 0;
    QTest::newRow("not a number") << QByteArray("x") << QByteArray("") << 0 << 0;
}

// A frozen split that no sheet can have freezes nothing (it used to be
// turned into an int whatever its size).
void TestXlsxReader::paneOutsideTheGrid()
{
    QFETCH(QByteArray, xSplit);
    QFETCH(QByteArray, ySplit);
    QFETCH(int, cols);
    QFETCH(int, rows);
    const QByteArray head = R"(<sheetViews><sheetView workbookViewId="0"><pane xSplit=")" + xSplit + R"(" ySplit=")"
                            + ySplit + R"(" state="frozen"/></sheetView></sheetViews>)";
    Reader book(package({}, {}, u"worksheets/sheet1.xml"_qs, true,
                        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + head
                            + "<sheetData/></worksheet>"));
    // The pane stands before sheetData, so the frozen counts are known as soon as the sheet is
    // open, before a row is read.
    auto sheet = book.openSheet(0);
    QCOMPARE(sheet->frozenCols(), cols);
    QCOMPARE(sheet->frozenRows(), rows);
}

void TestXlsxReader::scannerReadsAsLibxml2_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The count matters as much as the values: it shows that the scanner really read the rows it
    // should and gave up at the expected one. Without it, a scanner that handed everything to
    // libxml2 would pass.
    QTest::addColumn<int>("scanned"); // rows the scanner reads; -1: some

    QTest::newRow("program workbook: LibreOffice") << fixture("tipuri.xlsx") << -1;
    QTest::newRow("program workbook: openpyxl") << fixture("openpyxl.xlsx") << -1;
    QTest::newRow("program workbook: 1904 dates") << fixture("data1904.xlsx") << -1;
    {
        Workbook wb;
        Sheet &s = wb.addSheet(QStringLiteral("Scris"));
        s.setText(0, 0, QStringLiteral("Ștefan <&> \"ghilimele\""));
        s.setNumber(0, 1, 12.5);
        s.setNumber(1, 2, 3);
        QTest::newRow("program workbook: this client") << wb.toBytes() << 2;
    }

    // Three rows, among them an empty one that is counted as well. The cells cover each t value,
    // blanks around a number, a shared formula without text, an unknown type and an empty value.
    const QByteArray plain =
        R"(<row r="1" spans="1:6" ht="20.25" customHeight="1" x14ac:dyDescent="0.25"><c r="A1" t="s"><v>0</v></c>)"
        R"(<c r="B1" s="1"/><c r="C1" t="n"><v> 42 </v></c><c r="D1"><v>-1.5E-3</v></c><c r="E1" t="b"><v>1</v></c>)"
        R"(<c r="F1" t="e"><v>#DIV/0!</v></c></row><row r="3"/>)"
        R"(<row r="4"><c r="A4" t="str"><f>CONCAT("a";"b")</f><v>ab</v></c><c r="B4" t="d"><v>2024-02-29T10:15:00Z</v></c>)"
        R"(<c r="C4" t="d"><v>2024-03-01</v></c><c r="D4"><f t="shared" ref="D4:D5" si="0"/><v>7</v></c>)"
        R"(<c r="E4" t="inlineStr"><is><t>x_x000D_y</t></is></c><c r="F4" t="weird"><v>5</v></c><c r="G4"><v></v></c></row>)";
    // The x14ac attribute in the plain rows needs this declaration on the root, otherwise the
    // sheet would be refused for an undeclared prefix.
    const QByteArray x14 = R"( xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac")";
    QTest::newRow("plain cells") << sheetPackage(worksheet(plain, {}, {}, x14)) << 3;
    QTest::newRow("head and tail") << sheetPackage(worksheet(
        R"(<row r="2"><c r="B2"><v>1</v></c></row>)",
        R"(<dimension ref="A1:B2"/><sheetViews><sheetView workbookViewId="0"><pane xSplit="1" ySplit="2" topLeftCell="B3" state="frozen"/></sheetView></sheetViews><cols><col min="1" max="3" width="12.5" customWidth="1"/></cols>)",
        R"(<autoFilter ref="A1:B2"/><mergeCells count="1"><mergeCell ref="A1:B1"/></mergeCells><pageMargins left="0.7"/>)"))
                                   << 1;
    // The second row has no prefix, and since the root declares no default namespace it belongs to
    // none. The scanner has to read it as libxml2 does and count it.
    const QByteArray prefixed =
        R"(<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x=")" + kMain
        + R"("><x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>unu</x:t></x:is></x:c><x:c r="B1"><x:v>2</x:v></x:c></x:row>)"
          R"(<row r="2"><c r="A2"><v>3</v></c></row></x:sheetData><x:mergeCells><x:mergeCell ref="A1:A2"/></x:mergeCells></x:worksheet>)";
    QTest::newRow("namespace prefix") << sheetPackage(prefixed) << 2;
    // &#x219; and &#537; are the same letter, once in hexadecimal and once in decimal. &#128512;
    // lies beyond 16 bits, so a QString holds it as two units.
    QTest::newRow("entities and references")
        << sheetPackage(worksheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&lt;a&gt; &amp; &apos;b&apos; &quot;c&quot; &#x219;&#537;&#128512;&#9;</t></is></c>)"
                                  R"(<c r="B1" t="str"><f>A1&amp;"x"</f><v>&#13;&#10;</v></c></row>)"))
        << 1;
    QTest::newRow("rich text and phonetic runs")
        << sheetPackage(worksheet(R"(<row r="1"><c r="A1" t="inlineStr"><is><r><rPr><b/><sz val="11"/><color rgb="FFFF0000"/><rFont val="Calibri"/></rPr><t xml:space="preserve"> ș </t></r>)"
                                  R"(<r><t>t</t></r><rPh sb="0" eb="1"><t>fonetic</t></rPh><phoneticPr fontId="1"/></is></c></row>)"))
        << 1;
    QTest::newRow("blanks and quotes in tags")
        << sheetPackage(worksheet("<row\n r = '1'\t><c r='A1'   t=\"s\"\n><v>2</v ></c\t><c\nr=\"B1\"/></row >\n\n  <row r=\"2\"/>"))
        << 2;
    // The second row goes from C2 back to A2 and then gives C2 again, so the order and the
    // handling of repeats must be the same on both ways.
    QTest::newRow("cells out of order, repeated, without references")
        << sheetPackage(worksheet(R"(<row><c><v>1</v></c><c><v>2</v></c></row><row><c r="C2"><v>3</v></c><c r="A2"><v>4</v></c><c r="C2"><v>5</v></c></row>)"))
        << 2;
    QTest::newRow("no declaration, byte order mark")
        << sheetPackage("\xEF\xBB\xBF<worksheet xmlns=\"" + kMain + R"("><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)")
        << 1;
    // The scanner leaves a sheet in another encoding to libxml2 from the start, hence 0. The
    // literal is split after \xBA because the c that follows would be taken as a further hex
    // digit.
    QTest::newRow("another encoding") << sheetPackage(R"(<?xml version="1.0" encoding="ISO-8859-2"?><worksheet xmlns=")" + kMain
                                                      + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>\xBA"
                                                        "coal\xE3</t></is></c></row></sheetData></worksheet>")
                                      << 0;
    // Relies on worksheet({}) giving the empty tag pair exactly; if that text changed, replace()
    // would find nothing and the row would test an empty sheet.
    QTest::newRow("sheetData with an attribute")
        << sheetPackage(worksheet({}).replace("<sheetData></sheetData>", R"(<sheetData a="1"><row><c><v>1</v></c></row></sheetData>)"))
        << 0;
    QTest::newRow("empty sheetData") << sheetPackage(worksheet({}).replace("<sheetData></sheetData>", "<sheetData/>")) << 0;
    // The tag inside the comment must not be taken for the start of the rows, and the real one
    // after it must still reach the scanner.
    QTest::newRow("sheetData named in a comment first")
        << sheetPackage(worksheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)", "<!-- <sheetData> -->")) << 1;

    // From the first row outside the form, libxml2 reads on. The odd row
    // comes after a chunk's worth of rows, so that a refusal comes once the
    // sheet is open and the rows read before it are counted.
    const QByteArray good = R"(<row r="1"><c r="A1"><v>1</v></c></row>)";
    // With `good` in front this makes the 2000 rows expected below. At about 200 bytes each they
    // take some 400 KB, more than one chunk of 256 KiB. The numbering starts over at 1 after
    // `good` and later falls back to 9, which both ways have to take alike.
    const QByteArray before = manyRows(1999);
    auto after = [&](const QByteArray &odd) {
        return sheetPackage(worksheet(good + before + odd + R"(<row r="9"><c r="A9"><v>9</v></c></row>)"));
    };
    // The scanner stops in front of the odd row. The row after it has a plain form again but is
    // read by libxml2 too, so the count stays at 2000.
    QTest::newRow("comment in a row") << after(R"(<row r="2"><!-- note --><c r="A2"><v>2</v></c></row>)") << 2000;
    QTest::newRow("comment between rows") << after(R"(<!-- note --><row r="2"><c r="A2"><v>2</v></c></row>)") << 2000;
    QTest::newRow("CDATA value") << after(R"(<row r="2"><c r="A2" t="str"><v><![CDATA[<x>]]></v></c></row>)") << 2000;
    QTest::newRow("processing instruction") << after(R"(<row r="2"><?pi x?><c r="A2"><v>2</v></c></row>)") << 2000;
    QTest::newRow("carriage returns") << after("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>a\r\nb\rc</t></is></c></row>")
                                      << 2000;
    QTest::newRow("blank folded in an attribute")
        << after("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\" foo=\"a\tb\"><is><t>x</t></is></c></row>") << 2000;
    QTest::newRow("entity in an attribute") << after(R"(<row r="&#50;"><c t="inlineStr"><is><t>x</t></is></c></row>)") << 2000;
    QTest::newRow("element of another kind")
        << after(R"(<row r="2"><c r="A2"><v>2</v><extLst><ext uri="x"/></extLst></c></row>)") << 2000;
    QTest::newRow("prefix declared on the row")
        << after(R"(<y:row xmlns:y="http://schemas.openxmlformats.org/spreadsheetml/2006/main" r="2"><y:c r="A2"><y:v>2</y:v></y:c></y:row>)")
        << 2000;
    QTest::newRow("text between rows") << after(R"(text<row r="2"><c r="A2"><v>2</v></c></row>)") << 2000;
    // Only the row of the first sheetData is the scanner's; what follows its end tag belongs to
    // libxml2.
    QTest::newRow("second sheetData") << sheetPackage(worksheet(good, {}, R"(<sheetData><row r="5"><c><v>5</v></c></row></sheetData>)"))
                                      << 1;

    // Refusals come out the same.
    QTest::newRow("undeclared prefix") << after(R"(<row r="2" z:a="1"><c r="A2"><v>2</v></c></row>)") << 2000;
    QTest::newRow("undeclared element prefix") << after(R"(<z:row r="2"><c r="A2"><v>2</v></c></z:row>)") << 2000;
    QTest::newRow("repeated attribute") << after(R"(<row r="2" r="3"><c r="A2"><v>2</v></c></row>)") << 2000;
    QTest::newRow("attributes not parted") << after(R"(<row r="2"><c r="A2"t="n"><v>2</v></c></row>)") << 2000;
    QTest::newRow("invalid UTF-8") << after("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>\xC3\x28</t></is></c></row>") << 2000;
    QTest::newRow("surrogate in UTF-8") << after("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>\xED\xA0\x80</t></is></c></row>")
                                        << 2000;
    QTest::newRow("control character") << after("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>a\x01</t></is></c></row>") << 2000;
    QTest::newRow("control character reference")
        << after(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>a&#1;</t></is></c></row>)") << 2000;
    QTest::newRow("CDATA end in text") << after(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>a]]>b</t></is></c></row>)") << 2000;
    QTest::newRow("unknown entity") << after(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>a&nbsp;b</t></is></c></row>)") << 2000;
    QTest::newRow("bare ampersand") << after(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>a & b</t></is></c></row>)") << 2000;
    QTest::newRow("mismatched tags") << after(R"(<row r="2"><c r="A2"><v>2</c></v></row>)") << 2000;
    QTest::newRow("stray end tag") << after(R"(</row>)") << 2000;
    QTest::newRow("shared string out of range") << after(R"(<row r="2"><c r="A2" t="s"><v>7</v></c></row>)") << 2000;
    QTest::newRow("cell reference outside the grid") << after(R"(<row r="2"><c r="XFE2"><v>2</v></c></row>)") << 2000;
    QTest::newRow("row zero") << after(R"(<row r="0"><c><v>2</v></c></row>)") << 2000;
    QTest::newRow("number that is not one") << after(R"(<row r="2"><c r="A2"><v>1x</v></c></row>)") << 2000;
    QTest::newRow("date that is not one") << after(R"(<row r="2"><c r="A2" t="d"><v>ieri</v></c></row>)") << 2000;
    // Cut before the first value closes, so no row is complete and none is counted. The next case
    // cuts just before the end tag of sheetData, after two whole rows, and both count.
    QTest::newRow("truncated in a row") << sheetPackage(worksheet(good).left(worksheet(good).indexOf("</v>"))) << 0;
    QTest::newRow("truncated after a row")
        << sheetPackage(worksheet(good + good).left(worksheet(good + good).indexOf("</sheetData>"))) << 2;
    // Found by fuzzing: a sheet that is only an empty sheetData, then an end
    // tag cut short.
    QTest::newRow("cut end tag after an empty sheetData") << sheetPackage("<sheetData/></sheetData") << 0;
    QTest::newRow("cut end tag after an empty sheetData with attributes")
        << sheetPackage("<sheetData xmstate=\"frozen\"/></sheetVie") << 0;
    QTest::newRow("document type after the rows") << sheetPackage(worksheet(good + before, {}, "<!DOCTYPE x>")) << 2000;

    // Across inflated chunks: the sheetData tag cut at the boundary, and long
    // sheets with rows cut anywhere.
    for (int shift : {-11, -5, -1, 0, 1, 7})
        QTest::newRow(qPrintable(QStringLiteral("sheetData at the chunk end %1").arg(shift)))
            << sheetPackage(worksheet(good, paddedHead(shift))) << 1;
    QTest::newRow("long sheet") << sheetPackage(worksheet(manyRows(6000))) << 6000;
    // Rows 1 to 4999 are the scanner's. Row 5000 holds the comment, several chunks into the sheet,
    // so the change of hands has to work in the middle of the stream as well.
    QTest::newRow("long sheet, odd row late") << sheetPackage(worksheet(manyRows(6000, 5000))) << 4999;
}

void TestXlsxReader::scannerReadsAsLibxml2()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, scanned);
    qint64 byScanner = 0;
    qint64 none = 0;
    const QString withScanner = reading(bytes, true, byScanner);
    const QString withLibxml2 = reading(bytes, false, none);
    // Shows that the switch really turns the scanner off. Otherwise the comparison below would set
    // the scanner against itself.
    QCOMPARE(none, 0);
    QCOMPARE(withScanner, withLibxml2);
    // Two empty readings would be equal as well, so at least a sheet line or an error has to be
    // there.
    QVERIFY(withScanner.contains(u"sheet "_qs) || withScanner.startsWith(u"error"_qs));
    if (scanned < 0)
        QVERIFY2(byScanner > 0, qPrintable(withScanner.left(300)));
    else
        QCOMPARE(byScanner, qint64(scanned));
}

// libxml2, libzip and libxlsxwriter are plug-ins: one that is missing, is not
// a library or is another one refuses the workbook with a text that names it
// (never a crash), and the workbook is read or written again once the
// plug-in is back.
void TestXlsxReader::missingPlugin_data()
{
    QTest::addColumn<QString>("plugin");      // what a workbook is read or written with
    QTest::addColumn<QString>("inTheFolder"); // "", "junk", or another plug-in's name
    QTest::addColumn<QString>("expected");    // %1: the folder
    const QString read = QStringLiteral("Fișierul Excel nu a putut fi citit: componenta „%1” a aplicației %2; "
                                        "reinstalați aplicația.");
    const QString written = QStringLiteral("Fișierul Excel nu a putut fi scris: componenta „%1” a aplicației %2; "
                                           "reinstalați aplicația.");
    const std::pair<const char *, QString> plugins[] = {{"xml", read}, {"zip", read}, {"xlsxwriter", written}};
    // Both marks are filled by one arg() call, which does not look again at what it has put in.
    // The "%1/" that comes in with the file name therefore survives as the mark for the folder,
    // which is known only when the test runs. A plug-in that is absent is named without a folder.
    for (const auto &[plugin, text] : plugins) {
        const QString file = QStringLiteral("libvelatro_%1.so").arg(QLatin1String(plugin));
        QTest::addRow("%s, missing", plugin) << plugin << QString() << text.arg(file, QStringLiteral("lipsește"));
        QTest::addRow("%s, not a library", plugin)
            << plugin << QStringLiteral("junk") << text.arg("%1/" + file, QStringLiteral("nu poate fi încărcată"));
        // A real library that loads but is not the one asked for, stored under the wanted name.
        // Loading alone must therefore not be taken as proof.
        QTest::addRow("%s, another library", plugin) << plugin << QStringLiteral("velatro_zint")
                                                     << text.arg("%1/" + file, QStringLiteral("nu este cea potrivită"));
    }
}

void TestXlsxReader::missingPlugin()
{
    QFETCH(QString, plugin);
    QFETCH(QString, inTheFolder);
    QFETCH(QString, expected);
    const QString file = QStringLiteral("libvelatro_%1.so").arg(plugin);
    // Makes sure the plug-in is found in its usual place under the expected name. Without this, a
    // wrong name in the table could pass as a plug-in that is absent.
    QVERIFY(documents::PluginLibrary(qPrintable("velatro_" + plugin)).locate().endsWith("/" + file));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString wanted = dir.filePath(file);
    if (inTheFolder == QStringLiteral("junk")) {
        QFile f(wanted);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("kein ELF") > 0);
    } else if (!inTheFolder.isEmpty()) {
        // The copy has to be made before the search folders are changed, since locate() depends on
        // them.
        QVERIFY(QFile::copy(documents::PluginLibrary(qPrintable(inTheFolder)).locate(), wanted));
    }
    // libxml2 is first needed by a sheet of a workbook already open, libzip
    // by the workbook, libxlsxwriter by a workbook written.
    Reader book(fixture("tipuri.xlsx"));
    Workbook out;
    out.addSheet(QStringLiteral("Elevi")).setText(0, 0, QStringLiteral("Ana"));
    // Each branch does the first thing that needs its plug-in. Everything else was prepared above
    // with all plug-ins in place, so the Error can come only from the one under test.
    const auto use = [&] {
        if (plugin == QStringLiteral("xml")) {
            book.openSheet(0);
        } else if (plugin == QStringLiteral("zip")) {
            Reader opened(fixture("tipuri.xlsx"));
        } else {
            (void)out.toBytes();
        }
    };
    documents::PluginLibrary::setSearchDirsForTests({dir.path()});
    // A failed check returns early. Without the guard, the tests that follow would go on searching
    // a temporary folder that no longer exists.
    auto restore = qScopeGuard([] { documents::PluginLibrary::setSearchDirsForTests({}); });
    try {
        use();
        QFAIL("done without its plug-in");
    } catch (const Error &e) {
        QCOMPARE(e.kind(), Error::Kind::MissingComponent);
        QCOMPARE(e.text(), QString(expected).replace(QStringLiteral("%1"), dir.path()));
    }
    // The checks below need the real plug-ins before the function ends, so the folders are put
    // back by hand and the guard is let go.
    restore.dismiss();
    documents::PluginLibrary::setSearchDirsForTests({});
    // The same Reader whose openSheet() may just have failed must now read its four rows, and
    // `out` must be written below, so a failed load may not be remembered for good.
    QCOMPARE(book.rows(0).size(), 4);
    QCOMPARE(Reader(fixture("tipuri.xlsx")).rows(0).size(), 4);
    Reader back(out.toBytes());
    QCOMPARE(back.sheetNames(), QStringList{QStringLiteral("Elevi")});
    QCOMPARE(back.rows(0).size(), 1);
}

// Starts the tests with a QCoreApplication, without a display. The class with Q_OBJECT is defined
// in a .cpp file, so the code moc makes for it has to be included after it.
QTEST_GUILESS_MAIN(TestXlsxReader)
#include "test_xlsx_reader.moc"
