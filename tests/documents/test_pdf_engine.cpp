// The document engine, read back through Qt PDF: pages, sizes, text of each
// page, numbering, tables over page breaks with their sums carried over,
// diacritics, metadata, and the
// pixels of boxes, images and barcodes.
#include "documents/pdf/pdf_document.h"
#include "documents/plugin_library.h"
#include "test_pdf_reader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPdfSelection>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace pdf;

namespace {

// Appends a section to the document and hands back a reference to it, with its body still empty.
// Callers fill that body before they add another section. The header and footer are set here so
// that tests can look for known text at both ends of a page.
Section &numberedSection(Document &doc, const PageSetup &page, const QString &headerText = QStringLiteral("ANTET DOCUMENT"))
{
    Section &s = doc.addSection(page);
    s.header = samePage(stack({text(headerText, style(12, true)), spacer(6), rule(1, Qt::blue), spacer(6)}));
    // This footer prints the "Pagina n / N" line that the paging tests search for, so a change to
    // its wording breaks them.
    s.footer = pageNumberFooter(style(8, false, QColor("#9E9E9E")));
    return s;
}

// Builds rows numbered from 1, whose name and value carry the same number, so extracted text such
// as "Rândul 200 V200" shows both which row it is and that its cells stayed together. A long text
// can take the place of one row's name; the number and value of that row stay.
Table numberTable(int rows, const QString &longRowText = QString(), int longRowAt = -1)
{
    Table t;
    t.columns = {Column::pt(40), Column::share(2), Column::share(1)};
    t.style.grid(Stroke::solid(0.5, QColor("#E0E0E0")));
    t.style.headerBackground = QColor("#1565C0");
    t.style.stripes = {QColor(Qt::white), QColor("#FAFAFA")};
    const TextStyle h = style(9, true, Qt::white);
    t.header.push_back({{cell("Nr.", h), cell("Denumire", h), cell("Valoare", h, Align::Right)}, {}});
    for (int i = 1; i <= rows; ++i) {
        // Rows count from 1, so the default longRowAt of -1 matches no row and the long text goes
        // unused.
        const QString name = (i == longRowAt) ? longRowText : QStringLiteral("Rândul %1").arg(i);
        t.rows.push_back({{cell(QString::number(i)), cell(name), cell(QStringLiteral("V%1").arg(i), {}, Align::Right)}, {}});
    }
    return t;
}

// The default size is two to one. Drawn 100 pt wide the picture is 50 pt high, which the sampling
// points in boxesImagesAndBorders rely on.
QImage solidImage(QColor c, QSize s = QSize(100, 50))
{
    QImage img(s, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

// Each test builds its own Document, writes it with toPdf() and checks what PdfReader gets back
// from the bytes, so layout and writing are tested together. A slot ending in _data supplies the
// rows for the slot of the same name. The plug-in search folders are shared by the whole process,
// so missingPlugin has to put them back.
class TestPdfEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sizes are in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.28 and 297 mm gives 841.89.
    void pageSizes_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("A4 portrait") << false << QSizeF(595.28, 841.89);
        QTest::newRow("A4 landscape") << true << QSizeF(841.89, 595.28);
    }
    void pageSizes()
    {
        QFETCH(bool, landscape);
        QFETCH(QSizeF, size);
        Document doc;
        Section &s = doc.addSection(landscape ? PageSetup::a4Landscape(30) : PageSetup::a4Portrait(30));
        s.body.push_back(text(QStringLiteral("Conținut")));
        PdfReader r(doc.toPdf());
        QVERIFY(r.ok());
        QCOMPARE(r.pages(), 1);
        // One point of slack allows for rounding in the file, while swapped sides would be off by
        // about 247 pt.
        QVERIFY2(std::abs(r.size(0).width() - size.width()) < 1 && std::abs(r.size(0).height() - size.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(r.size(0).width()).arg(r.size(0).height())));
        QVERIFY(r.flat(0).contains(QStringLiteral("Conținut")));
    }

    // A long body over many pages: every paragraph exactly once and in order,
    // the header and "Pagina n / N" on every page.
    void flowingBodyNumbersEveryPage()
    {
        Document doc;
        Section &s = numberedSection(doc, PageSetup::a4Portrait(40));
        // The number is padded to three digits, so 7 prints as 007 and the pattern below, which
        // wants exactly three digits, reads each paragraph's whole number.
        for (int i = 1; i <= 150; ++i)
            s.body.push_back(text(QStringLiteral("Paragraful %1 are un text suficient de lung pentru a fi rupt pe mai "
                                                 "multe rânduri în lățimea paginii, ca să se vadă împărțirea.")
                                      .arg(i, 3, 10, QLatin1Char('0')),
                                  style(11)));
        LayoutSummary sum;
        PdfReader r(doc.toPdf(&sum));
        QVERIFY(r.ok());
        QVERIFY2(r.pages() >= 4, qPrintable(QString::number(r.pages())));
        // The summary filled in by the writer must agree with the page count found by an
        // independent reader of the finished file.
        QCOMPARE(sum.pageCount, r.pages());
        // Kept outside the page loop so that the sequence is also checked across page breaks: the
        // first paragraph starting on a page must follow the last one that started earlier. A
        // lost, repeated or swapped paragraph breaks the step of one.
        int last = 0;
        for (int p = 0; p < r.pages(); ++p) {
            const QString t = r.flat(p);
            QVERIFY2(t.contains(QStringLiteral("Pagina %1 / %2").arg(p + 1).arg(r.pages())), qPrintable(t.right(80)));
            QCOMPARE(occurrences(t, QStringLiteral("ANTET DOCUMENT")), 1);
            static const QRegularExpression re(QStringLiteral("Paragraful (\\d{3})"));
            for (auto it = re.globalMatch(t); it.hasNext();) {
                const int n = it.next().captured(1).toInt();
                QCOMPARE(n, last + 1);
                last = n;
            }
        }
        QCOMPARE(last, 150);
    }

    // A header made for each page shows that page's own text, though the
    // writer lays out a header that stays the same block only once.
    void headerMadeForEachPage()
    {
        Document doc;
        Section &s = doc.addSection(PageSetup::a4Portrait(40));
        const BlockPtr fixed = text(QStringLiteral("Antet comun"), style(9));
        // Even pages get the very same block each time and odd pages a newly made one. Mixing the
        // two shows that a layout kept for the shared block is not used for the others, and that
        // the shared block can come back after a different one. Pages are passed counting from 1.
        s.header = [fixed](int page, int count) -> BlockPtr {
            if (page % 2 == 0)
                return fixed;
            return text(QStringLiteral("Antet pagina %1 din %2").arg(page).arg(count), style(9, true));
        };
        for (int i = 0; i < 4; ++i) {
            // The break goes before every chapter but the first, so four chapters give four pages
            // with no blank one at either end.
            if (i > 0)
                s.body.push_back(pageBreak());
            s.body.push_back(text(QStringLiteral("Capitolul %1").arg(i + 1)));
        }
        PdfReader r(doc.toPdf());
        QCOMPARE(r.pages(), 4);
        for (int p = 0; p < r.pages(); ++p) {
            const QString t = r.flat(p);
            // The reader counts pages from 0 and the header function from 1, so index 1 is page 2
            // and expects the shared text.
            const QString own = (p + 1) % 2 == 0 ? QStringLiteral("Antet comun")
                                                 : QStringLiteral("Antet pagina %1 din 4").arg(p + 1);
            QVERIFY2(t.startsWith(own), qPrintable(t));
            QCOMPARE(occurrences(t, QStringLiteral("Antet")), 1);
        }
    }

    // A table over pages: its header again at the top of every page, each
    // row once, in order.
    void tableHeaderRepeatsAfterBreak()
    {
        // The table starts below a paragraph, so its first piece has less room than the later
        // ones.
        Document doc;
        Section &s = numberedSection(doc, PageSetup::a4Portrait(40));
        s.body.push_back(text(QStringLiteral("Înainte de tabel")));
        s.body.push_back(std::make_shared<Table>(numberTable(200)));
        PdfReader r(doc.toPdf());
        QVERIFY(r.pages() >= 3);
        int rowsSeen = 0;
        for (int p = 0; p < r.pages(); ++p) {
            const QString t = r.flat(p);
            QVERIFY2(t.contains(QStringLiteral("Nr. Denumire Valoare")), qPrintable(QString::number(p)));
            // Adding up the matches over all pages must give exactly 200; a row dropped or printed
            // twice at a break would shift the sum.
            rowsSeen += occurrences(t, QStringLiteral("Rândul "));
        }
        QCOMPARE(rowsSeen, 200);
        QVERIFY(r.flat(r.pages() - 1).contains(QStringLiteral("Rândul 200 V200")));
        // The last row being absent from the first page proves that the table really was split.
        QVERIFY(!r.flat(0).contains(QStringLiteral("Rândul 200 ")));
    }

    // Running totals carried over each break: the page the table goes on
    // from ends with the total of every row so far, the next one opens with
    // it under the repeated header, and the last page has neither.
    void tableCarriesTotalsOverBreaks()
    {
        Document doc;
        Section &s = numberedSection(doc, PageSetup::a4Portrait(40));
        auto t = std::make_shared<Table>(numberTable(200));
        // The total of the first n rows is n(n + 1) / 2, so 30 rows give 465. It follows from the
        // row count alone, which lets the checks below work out the expected figure without
        // knowing where the pages break.
        auto sum = [](size_t rows) { return QString::number(rows * (rows + 1) / 2); };
        // Both functions receive the number of rows placed before the break, counted from the
        // start of the table and not from the top of the page.
        t->carryOut = [sum](size_t rows) {
            return TableRow{{{}, cell(QStringLiteral("De transportat")), cell(sum(rows), {}, Align::Right)}, QColor("#EEEEEE")};
        };
        t->carryIn = [sum](size_t rows) {
            return TableRow{{{}, cell(QStringLiteral("Transport")), cell(sum(rows), {}, Align::Right)}, {}};
        };
        s.body.push_back(t);
        PdfReader r(doc.toPdf());
        QVERIFY(r.pages() >= 3);
        static const QRegularExpression row(QStringLiteral("Rândul (\\d+) "));
        // Together with last this finds the breaks from the text itself: before is the count of
        // rows on earlier pages, last the count once this page is read. If page one ends at row
        // 30, it must carry out 465 and page two must open with 465.
        size_t before = 0; // rows on the earlier pages
        for (int p = 0; p < r.pages(); ++p) {
            const QString text = r.flat(p);
            size_t last = before;
            for (auto it = row.globalMatch(text); it.hasNext();) {
                const size_t n = it.next().captured(1).toULongLong();
                QCOMPARE(n, last + 1);
                last = n;
            }
            const bool lastPage = p + 1 == r.pages();
            // Comparing with p > 0 checks both directions: later pages must have the line directly
            // under the header, and the first page must not open with a total of 0. The blank
            // after the number keeps 465 from matching the start of a longer figure.
            QCOMPARE(text.contains(QStringLiteral("Nr. Denumire Valoare Transport %1 ").arg(sum(before))), p > 0);
            // The total includes the rows of this page, hence last here and before in the line
            // above.
            QCOMPARE(text.contains(QStringLiteral("De transportat %1 ").arg(sum(last))), !lastPage);
            QVERIFY(occurrences(text, QStringLiteral("transport")) <= 1);
            before = last;
        }
        QCOMPARE(before, size_t(200));
    }

    // A row taller than the room left on the page is cut between its lines:
    // its start on one page, its end on the next, under the repeated header.
    void tallRowBreaksBetweenPages()
    {
        QStringList words;
        for (int i = 1; i <= 400; ++i)
            words << QStringLiteral("cuv%1").arg(i);
        Document doc;
        Section &s = numberedSection(doc, PageSetup::a4Portrait(40));
        // The long text goes into the last of 30 rows, so 29 short rows have already used up part
        // of the page when it starts.
        s.body.push_back(std::make_shared<Table>(numberTable(30, words.join(' '), 30)));
        PdfReader r(doc.toPdf());
        QCOMPARE(r.pages(), 2);
        const QString p1 = r.flat(0), p2 = r.flat(1);
        QVERIFY(p1.contains(QStringLiteral("cuv1 cuv2")));
        QVERIFY(p2.contains(QStringLiteral("cuv400")));
        QVERIFY(!p1.contains(QStringLiteral("cuv400")));
        QVERIFY(p2.contains(QStringLiteral("Nr. Denumire Valoare")));
        // Every word printed once.
        const QString all = r.all() + ' ';
        // Counts the different words that were found, so 400 means none was lost where the row was
        // cut. The blank after each word keeps cuv1 from matching cuv10, and the one added to the
        // end of the text lets the last word match too.
        int seen = 0;
        for (int i = 1; i <= 400; ++i)
            seen += occurrences(all, QStringLiteral("cuv%1 ").arg(i)) > 0 ? 1 : 0;
        QCOMPARE(seen, 400);
    }

    // Wrapping keeps every character once, in order: at blanks, after
    // hyphens, and inside a word longer than the line.
    void wrappingKeepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("minLines");
        QTest::newRow("words") << QStringLiteral("unu doi trei patru cinci șase șapte opt nouă zece") << 3;
        QTest::newRow("hyphens") << QStringLiteral("Ionescu-Popescu-Georgescu-Vasilescu") << 2;
        QTest::newRow("one long word") << QStringLiteral("abcdefghijklmnopqrstuvwxyzăâîșțABCDEFGHIJKLMNOPQRSTUVWXYZ") << 3;
        // There are four lines here but only three are asked for, because the empty one holds no
        // characters and so leaves no baseline to count.
        QTest::newRow("hard breaks") << QStringLiteral("rândul unu\nrândul doi\n\nrândul patru") << 3;
    }
    void wrappingKeepsEveryCharacter()
    {
        QFETCH(QString, content);
        QFETCH(int, minLines);
        Document doc;
        // The section has no header or footer, so the page text is the cell's content and nothing
        // else, and can be compared as a whole.
        Section &s = doc.addSection(PageSetup::a4Portrait(40));
        Table t;
        t.columns = {Column::pt(80)};
        t.rows.push_back({{cell(content, style(10), Align::Right)}, {}});
        s.body.push_back(std::make_shared<Table>(t));
        PdfReader r(doc.toPdf());
        QString all = r.text(0);
        // Lines as the viewer sees them: distinct baselines of the characters.
        QSet<int> baselines;
        const QPdfSelection sel = r.document().getAllText(0);
        // Rounding to whole points puts the characters of one line into a single entry even if
        // their boxes differ by a fraction.
        for (const QPolygonF &poly : sel.bounds())
            baselines.insert(qRound(poly.boundingRect().bottom()));
        QVERIFY2(baselines.size() >= minLines, qPrintable(QString::number(baselines.size()) + ' ' + all));
        // Blanks are taken out of both texts because a wrapped line comes back with a line break
        // where the blank was, or with an extra one inside a split word. What is compared is every
        // other character and its order.
        all.remove(QRegularExpression(QStringLiteral("\\s")));
        QString want = content;
        want.remove(QRegularExpression(QStringLiteral("\\s")));
        QCOMPARE(all, want);
    }

    // Bold is a separate font face from regular, so the letters with diacritics have to map back
    // to the right characters in each of them.
    void diacriticsExtractable_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<qreal>("size");
        QTest::newRow("regular") << false << 10.0;
        QTest::newRow("bold") << true << 10.0;
        QTest::newRow("small") << false << 5.0;
    }
    void diacriticsExtractable()
    {
        QFETCH(bool, bold);
        QFETCH(qreal, size);
        Document doc;
        Section &s = doc.addSection(PageSetup::a4Portrait(40));
        s.body.push_back(text(QStringLiteral("ăâîșț ĂÂÎȘȚ"), style(size, bold)));
        // Three runs of different style share one line, with the blanks at the ends of the runs.
        // The text must read back with neither a blank lost nor one added where the style changes.
        s.body.push_back(rich({{QStringLiteral("Mixt: "), style(10)},
                               {QStringLiteral("școală"), style(10, true, Qt::red)},
                               {QStringLiteral(" și țară"), style(10).italicised()}}));
        PdfReader r(doc.toPdf());
        QVERIFY(r.flat(0).contains(QStringLiteral("ăâîșț ĂÂÎȘȚ")));
        QVERIFY(r.flat(0).contains(QStringLiteral("Mixt: școală și țară")));
    }

    // The author is read back from the document information dictionary; the
    // pages stay whole after it is set.
    void metadata_data()
    {
        QTest::addColumn<QString>("author");
        QTest::newRow("plain") << QStringLiteral("Popescu Ana");
        QTest::newRow("diacritics") << QStringLiteral("Țărnă Ștefan-Ioan");
        // Parentheses delimit strings in PDF syntax and the backslash escapes characters in them,
        // so a name written without escaping would come back damaged or break the dictionary.
        QTest::newRow("parentheses and backslash") << QStringLiteral("Ion (Nelu) \\ Pop");
        QTest::newRow("none") << QString();
    }

    void metadata()
    {
        QFETCH(QString, author);
        Document doc;
        doc.title = QStringLiteral("Fișa de progres — Ionescu Ștefan — Matematică");
        doc.author = author;
        doc.addSection(PageSetup::a4Portrait(40)).body = {text(QStringLiteral("școală")), pageBreak(), text("doi")};
        const QByteArray bytes = doc.toPdf();
        PdfReader r(bytes);
        QVERIFY(r.ok());
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Title), doc.title);
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Author), author);
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Creator), author);
        QCOMPARE(r.pages(), 2);
        // An exact match is possible because this section has neither header nor footer.
        QCOMPARE(r.flat(0), QStringLiteral("școală"));
        QCOMPARE(r.flat(1), QStringLiteral("doi"));
        // Looks in the raw bytes, since a reader returns an empty text both for an empty entry and
        // for one that is absent. Without an author the key must not be written at all.
        QCOMPARE(bytes.contains("/Author"), !author.isEmpty());
    }

    // Sections keep their own orientation and the numbering runs through the document.
    void sectionsAndBreaks()
    {
        Document doc;
        Section &a = numberedSection(doc, PageSetup::a4Portrait(40), QStringLiteral("PRIMA"));
        a.body = {text("unu"), pageBreak(), text("doi")};
        Section &b = numberedSection(doc, PageSetup::a4Landscape(30), QStringLiteral("A DOUA"));
        b.body = {text("trei")};
        PdfReader r(doc.toPdf());
        QCOMPARE(r.pages(), 3);
        QVERIFY(r.size(0).height() > r.size(0).width());
        QVERIFY(r.size(2).width() > r.size(2).height());
        // The order in the text is header, body, footer. Page 2 comes after the page break but
        // still belongs to the first section, so it keeps that section's header.
        QVERIFY(r.flat(1).contains(QStringLiteral("PRIMA doi Pagina 2 / 3")));
        QVERIFY(r.flat(2).contains(QStringLiteral("A DOUA trei Pagina 3 / 3")));
    }

    // A heading marked to stay with the next block does not end a page alone.
    void headingKeptWithNext()
    {
        Document doc;
        Section &s = doc.addSection(PageSetup::a4Portrait(40));
        // The page body is 841.89 - 80 = 761.89 pt high, so this leaves 40 pt. The 13 pt heading
        // would fit there by itself, and only keepWithNext moves it on to the table's page.
        s.body.push_back(spacer(841.89 - 80 - 40)); // leaves room for the heading only
        auto heading = text(QStringLiteral("TITLU SECȚIUNE"), style(13, true));
        heading->keepWithNext = true;
        s.body.push_back(heading);
        s.body.push_back(std::make_shared<Table>(numberTable(3)));
        PdfReader r(doc.toPdf());
        QCOMPARE(r.pages(), 2);
        QVERIFY(!r.flat(0).contains(QStringLiteral("TITLU")));
        QVERIFY(r.flat(1).startsWith(QStringLiteral("TITLU SECȚIUNE Nr. Denumire")));
    }

    // Painted things land where they were laid out, in their colours.
    void boxesImagesAndBorders()
    {
        QByteArray jpeg;
        {
            // The inner scope ends the buffer's use of the array before the bytes are read back
            // below.
            QBuffer b(&jpeg);
            b.open(QIODevice::WriteOnly);
            solidImage(QColor(0, 160, 0)).save(&b, "JPEG", 95);
        }
        const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
                               R"(<rect width="100" height="50" fill="#0000FF"/></svg>)";
        Document doc;
        Section &s = doc.addSection(PageSetup::a4Portrait(50));
        auto png = std::make_shared<Image>();
        png->image = solidImage(QColor(220, 0, 0));
        png->width = 100;
        auto jpg = std::make_shared<Image>();
        jpg->image = QImage::fromData(jpeg, "JPEG");
        jpg->width = 100;
        auto vec = std::make_shared<Image>();
        vec->svg = svg;
        vec->width = 100;
        // Three slots of 100 pt from the left margin cover x 50 to 150, 150 to 250 and 250 to 350,
        // and y 50 to 100. The samples at x 100, 200 and 300 and y 75 hit the middle of each
        // picture, whichever format it came from.
        s.body.push_back(row({{png, 0, 100}, {jpg, 0, 100}, {vec, 0, 100}}, Spread::Start));
        s.body.push_back(spacer(20));
        BoxStyle bs;
        bs.fill = QColor("#E3F2FD");
        bs.border = Stroke::solid(1, QColor("#90CAF9"));
        bs.radius = 12;
        bs.padding = QMarginsF(10, 10, 10, 10);
        s.body.push_back(box(text("în cutie"), bs)); // y 120 .. about 152
        s.body.push_back(spacer(20));
        Table dashed = numberTable(2);
        dashed.style.grid(Stroke::dash(1, Qt::black));
        // The header fill has to go: its blue has a lightness of about 106, which the scan below
        // would take for ink between the dashes.
        dashed.style.headerBackground = QColor();
        // Fixed widths put the first column at x 50 to 250, so the scan from 60 to 240 stays clear
        // of the vertical borders.
        dashed.columns = {Column::pt(200), Column::pt(100), Column::pt(100)};
        s.body.push_back(std::make_shared<Table>(dashed));
        PdfReader r(doc.toPdf());
        const QImage img = r.render(0, 2);
        auto px = [&](qreal x, qreal y) { return QColor(img.pixel(int(x * 2), int(y * 2))); };
        QVERIFY(near(px(100, 75), QColor(220, 0, 0)));
        QVERIFY(near(px(200, 75), QColor(0, 160, 0)));
        QVERIFY(near(px(300, 75), QColor(0, 0, 255)));
        QVERIFY(near(px(300, 110), Qt::white)); // below the images
        // The box: filled inside, the rounded corner left white.
        QVERIFY(near(px(300, 130), QColor("#E3F2FD"), 10));
        // This point lies 1 pt inside the box's corner at (50, 120). The corner's arc has its
        // centre at (62, 132), about 15.6 pt away, which is more than the radius of 12, so the
        // fill must not reach it.
        QVERIFY(near(px(51, 121), Qt::white, 10));
        // The dashed top edge of the table alternates ink and gaps.
        qreal top = 0;
        // Looks down the page for the first dark row. It tries three positions 2 pt apart because
        // a single one could fall into a gap of the dashes. The border of the box above is too
        // light to be mistaken for the table's edge.
        for (qreal y = 150; y < 200 && top == 0; y += 0.5)
            if (px(150, y).lightness() < 128 || px(152, y).lightness() < 128 || px(154, y).lightness() < 128)
                top = y;
        QVERIFY(top > 0);
        int ink = 0, gaps = 0;
        // Takes 360 samples, half a point apart, and sorts each into ink or gap. A solid line
        // would leave gaps at 0 and a missing one would leave ink at 0.
        for (qreal x = 60; x < 240; x += 0.5)
            (px(x, top).lightness() < 160 ? ink : gaps) += 1;
        QVERIFY2(ink > 40 && gaps > 40, qPrintable(QStringLiteral("%1 %2").arg(ink).arg(gaps)));
    }

    void barcode()
    {
        Document doc;
        Section &s = doc.addSection(PageSetup::a4Portrait(50));
        auto b = std::make_shared<Barcode>();
        b->data = QStringLiteral("BIB-000123");
        b->width = 200;
        b->barHeight = 40;
        s.body.push_back(b);
        PdfReader r(doc.toPdf());
        QVERIFY(r.flat(0).contains(QStringLiteral("BIB-000123")));
        const QImage img = r.render(0, 2);
        int changes = 0;
        bool dark = false;
        // At two pixels a point, 100 to 500 is the whole 200 pt width from the margin, and row 140
        // is y 70, halfway down bars that run from 50 to 90. Each switch between dark and light
        // counts once; a solid block would give just one.
        for (int x = 100; x < 500; ++x) {
            const bool d = QColor(img.pixel(x, 140)).lightness() < 128;
            changes += d != dark;
            dark = d;
        }
        QVERIFY2(changes >= 40, qPrintable(QString::number(changes))); // a real bar pattern, not a block
        QVERIFY(QColor(img.pixel(100, 140)).lightness() < 128);        // the start bar at the left edge
    }

    // Setting the data does not check it; the error comes when the document is written, so callers
    // of toPdf() must expect an exception.
    void barcodeRefusesWhatItCannotEncode()
    {
        Document doc;
        auto b = std::make_shared<Barcode>();
        b->data = QStringLiteral("漢字");
        doc.addSection(PageSetup::a4Portrait(50)).body.push_back(b);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, doc.toPdf());
    }

    // Bars stand on a common base line with the heights asked for.
    void barChartGeometry()
    {
        Document doc;
        Section &s = doc.addSection(PageSetup::a4Portrait(50));
        auto c = std::make_shared<BarChart>();
        c->columnWidth = 100;
        c->barWidth = 60;
        c->topStyle = style(7, true);
        c->bottomStyle = style(5);
        // Each bar has its top label, bottom label, height in points and colour. The heights are
        // given outright, not worked out from the labels.
        c->bars = {{"10", "01.09", 100, QColor("#42A5F5")}, {"4", "02.09", 40, QColor("#E57373")}};
        s.body.push_back(c);
        PdfReader r(doc.toPdf());
        QVERIFY(r.flat(0).contains("10"));
        const QImage img = r.render(0, 2);
        // Columns spread evenly over 495 pt: x of the first bar's middle, then the second's.
        const qreal free = (495.28 - 200) / 3;
        // Two columns of 100 pt leave 295.28 pt, shared as three equal gaps of about 98.4: before,
        // between and after. The middles are then x 198.4 and 396.9.
        const qreal x1 = 50 + free + 50, x2 = 50 + 2 * free + 150;
        auto colourAt = [&](qreal x, qreal y) { return QColor(img.pixel(int(x * 2), int(y * 2))); };
        qreal base = 0, top1 = 0, top2 = 0;
        // Scans down both bars in half-point steps. The tops are the first matching rows, with 0
        // meaning not found yet, and base is the last matching row of the first bar.
        for (qreal y = 50; y < 250; y += 0.5) {
            if (near(colourAt(x1, y), QColor("#42A5F5"), 20)) {
                if (top1 == 0)
                    top1 = y;
                base = y;
            }
            if (near(colourAt(x2, y), QColor("#E57373"), 20) && top2 == 0)
                top2 = y;
        }
        QVERIFY(top1 > 0 && top2 > 0);
        QVERIFY2(std::abs((base - top1) - 100) < 2, qPrintable(QString::number(base - top1)));
        // The second bar is measured from the first one's base, so this fails if its height is
        // wrong and also if the two do not stand on the same line.
        QVERIFY2(std::abs((base - top2) - 40) < 2, qPrintable(QString::number(base - top2)));
    }

    // qpdf and zint are plug-ins: found in the build tree, looked for beside
    // the executable first.
    void pluginsFound()
    {
        const QStringList dirs = documents::PluginLibrary::searchDirs();
        const QString app = QCoreApplication::applicationDirPath();
        // Only the first two folders and their order are fixed; the folders after them are not
        // compared.
        QCOMPARE(dirs.mid(0, 2), QStringList({app, app + QStringLiteral("/lib")}));
        for (const char *name : {"velatro_qpdf", "velatro_zint"}) {
            const QString path = documents::PluginLibrary(name).locate();
            QVERIFY2(path.endsWith(QStringLiteral("/lib%1.so").arg(QLatin1String(name))), qPrintable(path));
        }
    }

    // A plug-in that is missing, is not a library or is another one: the
    // document is refused with a text that names it, and written again once
    // the plug-in is back.
    void missingPlugin_data()
    {
        QTest::addColumn<bool>("barcode");
        QTest::addColumn<QString>("inTheFolder"); // "", "junk", or the other plug-in's name
        QTest::addColumn<QString>("expected");    // %1: the folder
        // The two texts are filled by one call of arg() with both values, which replaces %2 and %3
        // in a single pass. The "%1/" that some rows insert therefore survives until the test
        // knows its temporary folder. With two chained calls the second would have replaced that
        // %1.
        const QString author = QStringLiteral("Documentul PDF nu a putut fi scris: componenta „%2” a aplicației %3; "
                                              "reinstalați aplicația.");
        const QString bars = QStringLiteral("Codul de bare nu a putut fi generat: componenta „%2” a aplicației %3; "
                                            "reinstalați aplicația.");
        const QString qpdf = QStringLiteral("libvelatro_qpdf.so"), zint = QStringLiteral("libvelatro_zint.so");
        // A missing plug-in is named by its file name alone, as there is no path to report; the
        // other cases give the full path of the file that was found.
        QTest::newRow("author, missing") << false << QString() << author.arg(qpdf, QStringLiteral("lipsește"));
        QTest::newRow("author, not a library")
            << false << QStringLiteral("junk") << author.arg("%1/" + qpdf, QStringLiteral("nu poate fi încărcată"));
        QTest::newRow("author, another library") << false << QStringLiteral("velatro_zint")
                                                 << author.arg("%1/" + qpdf, QStringLiteral("nu este cea potrivită"));
        QTest::newRow("barcode, missing") << true << QString() << bars.arg(zint, QStringLiteral("lipsește"));
        QTest::newRow("barcode, not a library")
            << true << QStringLiteral("junk") << bars.arg("%1/" + zint, QStringLiteral("nu poate fi încărcată"));
        QTest::newRow("barcode, another library")
            << true << QStringLiteral("velatro_qpdf") << bars.arg("%1/" + zint, QStringLiteral("nu este cea potrivită"));
    }

    void missingPlugin()
    {
        QFETCH(bool, barcode);
        QFETCH(QString, inTheFolder);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString wanted = dir.filePath(QStringLiteral("libvelatro_%1.so").arg(barcode ? "zint" : "qpdf"));
        if (inTheFolder == QStringLiteral("junk")) {
            // The file must be closed before anything tries to load it, which happens when f goes
            // out of scope at the end of this branch.
            QFile f(wanted);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("kein ELF") > 0);
        } else if (!inTheFolder.isEmpty()) {
            // The other plug-in is a loadable library under the wrong name, so loading works and
            // only a check of what it contains can refuse it. It has to be located before the
            // search folders are replaced below.
            QVERIFY(QFile::copy(documents::PluginLibrary(qPrintable(inTheFolder)).locate(), wanted));
        }

        Document doc;
        doc.author = QStringLiteral("Popescu Ana");
        Section &s = doc.addSection(PageSetup::a4Portrait(50));
        s.body.push_back(text(QStringLiteral("școală")));
        if (barcode) {
            // Without an author the barcode is the only thing left that asks for a plug-in. The
            // folder holds no qpdf one, so an author could bring up a different error from the one
            // expected.
            doc.author.clear();
            auto b = std::make_shared<Barcode>();
            b->data = QStringLiteral("BIB-000123");
            s.body.push_back(b);
        }
        documents::PluginLibrary::setSearchDirsForTests({dir.path()});
        // A failed check returns from the method at once, and the folders are shared by the whole
        // process. The guard resets them on that path too, so later tests do not search the
        // temporary folder.
        auto restore = qScopeGuard([] { documents::PluginLibrary::setSearchDirsForTests({}); });
        try {
            doc.toPdf();
            QFAIL("written without its plug-in");
        } catch (const documents::MissingPlugin &e) {
            // Uses replace() because the rows for a missing plug-in contain no %1, and their text
            // then simply stays as it is.
            QCOMPARE(QString::fromUtf8(e.what()), QString(expected).replace(QStringLiteral("%1"), dir.path()));
        }
        // The check of a code blames the application, not the code.
        if (barcode)
            QVERIFY_THROWS_EXCEPTION(documents::MissingPlugin, code128Problem(QStringLiteral("BIB-000123")));

        restore.dismiss();
        // An empty list brings back the usual folders. The same document is then written again in
        // the same process, which shows that the earlier failure was not remembered.
        documents::PluginLibrary::setSearchDirsForTests({});
        PdfReader r(doc.toPdf());
        QVERIFY(r.ok());
        QCOMPARE(r.meta(QPdfDocument::MetaDataField::Author), doc.author);
        if (barcode)
            QVERIFY(code128Problem(QStringLiteral("BIB-000123")).isEmpty());
    }

    // Qt replaces an unknown family with some other font without saying so, which would change
    // widths and page breaks unnoticed; resolve() must throw instead.
    void missingFontIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, FontSet::resolve({QStringLiteral("Nicio Familie De Fonturi XYZ")}));
    }
};

// Creates the application object before any test runs, which fonts and applicationDirPath() need.
// The moc file is included after it because the Q_OBJECT class is defined in this source and not
// in a header.
QTEST_MAIN(TestPdfEngine)
#include "test_pdf_engine.moc"
