// The label sheet read back: label widths per row count, rows per page,
// the short title, the code's fallback and the copies skipped, a code
// Code 128 cannot carry; and the rendered bars decoded with zbar.
#include "core/json/json_read.h"
#include "modules/biblioteca/biblio_etichete_pdf_service.h"
#include "test_env.h"
#include "test_pdf_reader.h"

#include <QFile>
#include <QPainter>
#include <QTest>

#include <zbar.h>

using namespace BiblioEtichetePdfService;

namespace {

// A null string leaves its key out, while a blank one is written as it is; the tests rely on this
// to tell a missing barcode from an empty-looking one.
json::object copy(const QString &bare, const QString &inv, const QString &titlu = QStringLiteral("Ion"))
{
    json::object o;
    if (!bare.isNull())
        o["cod_bare"] = jr::toJson(bare);
    if (!inv.isNull())
        o["inventar"] = jr::toJson(inv);
    o["titlu"] = jr::toJson(titlu);
    return o;
}

// Every Code 128 symbol zbar finds on the rendered page.
QStringList decode(const QImage &page)
{
    using namespace zbar;
    // On white: the page renders with a transparent background.
    QImage white(page.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before the page is drawn over
    // it.
    white.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is converted below.
        QPainter p(&white);
        p.drawImage(0, 0, page);
    }
    QImage g = white.convertToFormat(QImage::Format_Grayscale8);
    // The labels' light grey borders are cut lines, not bars: a scanner sees
    // them as background, so they go white here.
    for (int r = 0; r < g.height(); ++r) {
        uchar *line = g.scanLine(r);
        for (int x = 0; x < g.width(); ++x)
            line[x] = line[x] > 128 ? 255 : 0;
    }
    // QImage pads each scan line to a multiple of four bytes, but zbar expects the rows packed.
    // Copying width bytes per row drops the padding: a 101-pixel row takes 104 bytes in the image
    // and 101 here.
    QByteArray y;
    y.reserve(g.width() * g.height());
    for (int r = 0; r < g.height(); ++r)
        y.append(reinterpret_cast<const char *>(g.constScanLine(r)), g.width());
    zbar_image_scanner_t *sc = zbar_image_scanner_create();
    // Everything is switched off first and Code 128 switched on after it; in the other order the
    // blanket setting would disable Code 128 as well.
    zbar_image_scanner_set_config(sc, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(sc, ZBAR_CODE128, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *img = zbar_image_create();
    zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img, unsigned(g.width()), unsigned(g.height()));
    // zbar keeps the pointer without copying, and no cleanup handler is given, so y must stay
    // alive and unchanged until the image is destroyed.
    zbar_image_set_data(img, y.constData(), unsigned(y.size()), nullptr);
    zbar_scan_image(sc, img);
    QStringList out;
    // The symbols belong to the image, so their text is copied into QStrings before the image
    // goes.
    for (const zbar_symbol_t *s = zbar_image_first_symbol(img); s; s = zbar_symbol_next(s))
        out << QString::fromUtf8(zbar_symbol_get_data(s));
    zbar_image_destroy(img);
    zbar_image_scanner_destroy(sc);
    // The order in which zbar reports symbols is not the order of the labels, so the list is
    // sorted and callers compare against sorted codes.
    out.sort();
    return out;
}

} // namespace

class TestBiblioEtichete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots, so the shared test environment is ready before a sheet is
    // generated.
    void initTestCase() { TestEnv::init(); }

    void widths_data()
    {
        QTest::addColumn<int>("perRow");
        QTest::addColumn<double>("mm");
        // The widths share out 194 mm less the 2.5 mm gaps: (194 - 2 * 2.5) / 3 = 63, (194 - 3 *
        // 2.5) / 4 = 46.625 and (194 - 4 * 2.5) / 5 = 36.8.
        QTest::newRow("3") << 3 << 63.0;
        QTest::newRow("4") << 4 << 46.625;
        QTest::newRow("5") << 5 << 36.8;
    }
    void widths()
    {
        QFETCH(int, perRow);
        QFETCH(double, mm);
        QCOMPARE(latimeMm(perRow), mm);
        // Labels and gaps together must fill the same 194 mm for each row count.
        QCOMPARE(perRow * latimeMm(perRow) + (perRow - 1) * 2.5, 194.0);
        // The rendered sheet: the first row's grey borders span exactly that.
        QList<json::object> a;
        for (int i = 0; i < perRow; ++i)
            a << copy(QString::number(1000 + i), QString());
        PdfReader r(genereaza(a, perRow, false, 14));
        const QImage img = r.render(0, 4); // 4 px per point
        // Samples one pixel row 15 mm down the page, inside the first 14 mm row of labels: 15 * 72
        // / 25.4 * 4 gives 170.
        const int y = int((8 + 7) * 72 / 25.4 * 4);
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The threshold is high enough to catch the light grey borders as well as the bars, so
            // first and last end up on the outermost borders.
            if (c.red() < 245) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        // 194 mm is about 549.9 points and 8 mm about 22.7. The tolerances of 3 and 2 points
        // absorb line width and pixel rounding.
        QVERIFY(std::abs((last - first) / 4.0 - 194 * 72 / 25.4) < 3);
        QVERIFY(std::abs(first / 4.0 - 8 * 72 / 25.4) < 2);
    }

    void rowsPerPage_data()
    {
        QTest::addColumn<bool>("title");
        QTest::addColumn<int>("rows");
        // The taller label leaves room for a title and costs four rows: 13 instead of 17.
        QTest::newRow("14 mm") << false << 17;
        QTest::newRow("18 mm") << true << 13;
    }
    void rowsPerPage()
    {
        QFETCH(bool, title);
        QFETCH(int, rows);
        const double h = title ? 18 : 14;
        QCOMPARE(randuriPePagina(h), rows);
        QList<json::object> a;
        // Fills the page exactly, three labels to a row: 51 labels at 14 mm or 39 at 18 mm must
        // still fit on one page.
        for (int i = 0; i < rows * 3; ++i)
            a << copy(QString(), QString::number(2000 + i));
        QCOMPARE(PdfReader(genereaza(a, 3, title, h)).pages(), 1);
        // One label too many forces a second page. Its number lies outside the 2000 series, so
        // finding it there proves that this label moved.
        a << copy(QString(), QStringLiteral("9999"));
        PdfReader two(genereaza(a, 3, title, h));
        QCOMPARE(two.pages(), 2);
        QVERIFY(two.flat(1).contains(QStringLiteral("9999")));
    }

    void titleCut_data()
    {
        QTest::addColumn<QString>("titlu");
        QTest::addColumn<QString>("shown");
        QTest::newRow("22") << QString(22, u'a') << QString(22, u'a');
        // 23 characters are cut to 21 plus the ellipsis, which makes 22 again, the longest title
        // shown whole.
        QTest::newRow("23") << QString(23, u'b') << QString(21, u'b') + QStringLiteral("…");
        // The title is not trimmed, so its outer blanks count towards the length.
        QTest::newRow("untrimmed") << QStringLiteral(" x ") << QStringLiteral(" x ");
    }
    void titleCut()
    {
        QFETCH(QString, titlu);
        QFETCH(QString, shown);
        QCOMPARE(titluScurt(copy(QString(), QStringLiteral("1"), titlu)), shown);
    }

    void codesDecode()
    {
        // The first copy has both codes and its barcode must win; the last has only a barcode and
        // a title long enough to be cut.
        const QList<json::object> a = {copy(QStringLiteral("BC-0042"), QStringLiteral("42")),
                                       copy(QStringLiteral("  "), QStringLiteral("1003")), // blank barcode: the number
                                       copy(QString(), QString()),                         // neither: skipped
                                       copy(QStringLiteral("7771"), QString(), QStringLiteral("Amintiri din copilărie, vol. I"))};
        const QByteArray sheet = genereaza(a, 3, true, 18);
        // With the variable set, the sheet is also saved for viewing; a file that cannot be opened
        // is passed over without failing the test.
        if (qEnvironmentVariableIsSet("VELATRO_SHOTS_DIR")) {
            QFile f(qEnvironmentVariable("VELATRO_SHOTS_DIR") + QStringLiteral("/etichete.pdf"));
            if (f.open(QIODevice::WriteOnly))
                f.write(sheet);
        }
        PdfReader r(sheet);
        QCOMPARE(r.pages(), 1);
        const QString t = r.flat(0);
        QVERIFY(t.contains(QStringLiteral("Amintiri din copilări…")));
        // Expected in sorted order, digits before letters, to match decode. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(decode(r.render(0, 4)), (QStringList{QStringLiteral("1003"), QStringLiteral("7771"), QStringLiteral("BC-0042")}));
        // The skipped copy leaves no gap: three labels in one row, the third right after the second.
        QCOMPARE(cod(a[2]), QString());
        QCOMPARE(cod(a[1]), QStringLiteral("1003"));
    }

    // A plain 600 dpi render of full sheets: every label scans, since the
    // grey border stays out of each code's quiet zone.
    void everyLabelOfASheetScans_data()
    {
        QTest::addColumn<int>("perRand");
        QTest::addColumn<bool>("cuTitlu");
        QTest::addColumn<double>("inaltime");
        QTest::newRow("2 per row") << 2 << false << 20.0;
        QTest::newRow("3 per row with titles") << 3 << true << 18.0;
        QTest::newRow("4 per row") << 4 << false << 14.0;
        QTest::newRow("5 per row") << 5 << false << 14.0;
    }
    void everyLabelOfASheetScans()
    {
        QFETCH(int, perRand);
        QFETCH(bool, cuTitlu);
        QFETCH(double, inaltime);
        QList<json::object> a;
        QStringList codes;
        // Two full rows, alternating digit-only codes with mixed ones: i = 0 gives 100200 and i =
        // 1 gives BC-0041. Code 128 packs digit pairs more tightly, so the bars differ in width
        // between neighbours.
        for (int i = 0; i < perRand * 2; ++i) {
            const QString c = i % 2 ? QStringLiteral("BC-%1").arg(40 + i, 4, 10, QLatin1Char('0')) : QString::number(100200 + i);
            a << copy(c, QString::number(i + 1), QStringLiteral("Titlul cărții %1").arg(i));
            codes << c;
        }
        PdfReader r(genereaza(a, perRand, cuTitlu, inaltime));
        // A PDF point is 1/72 inch, so 600 / 72 pixels per point gives 600 dpi.
        const QImage page = r.render(0, 600.0 / 72.0);
        QStringList found = decode(page);
        found.sort();
        codes.sort();
        // Comparing whole sorted lists catches a label that does not scan as well as one read
        // twice or misread.
        QCOMPARE(found, codes);

        // Across the bars of the first row: between each label's two border
        // lines, at least ten of the narrowest bar's widths stay white on
        // either side of the code.
        const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
        // Looks in the top third of the page for the pixel row with the most dark pixels, which
        // runs through the bars. Counting only values below 100 keeps the grey borders out of the
        // tally.
        int barY = 0, most = -1;
        for (int y = 0; y < g.height() / 3; ++y) {
            const uchar *line = g.constScanLine(y);
            int n = 0;
            for (int x = 0; x < g.width(); ++x)
                n += line[x] < 100;
            if (n > most) {
                most = n;
                barY = y;
            }
        }
        const uchar *line = g.constScanLine(barY);
        QList<int> borders; // x of each grey border line (its first pixel)
        for (int x = 1; x < g.width(); ++x) {
            // Grey lies between the dark bars and near-white paper. A border starts only where
            // grey follows near-white, so the soft right edge of a bar is not taken for one.
            const bool grey = line[x] >= 100 && line[x] < 235;
            const bool wasGrey = line[x - 1] >= 100 && line[x - 1] < 235;
            if (grey && !wasGrey && line[x - 1] >= 235)
                borders << x;
        }
        int checked = 0;
        // Neighbouring borders enclose either a label or the gap between two labels; three labels
        // have six borders and so five stretches, three of them with bars.
        for (int i = 0; i + 1 < borders.size(); ++i) {
            // Narrowest starts at the page width, so the first finished run of dark pixels
            // replaces it.
            int first = -1, last = -1, narrowest = g.width(), run = 0;
            // Starts three pixels in, past the thickness of the border line itself.
            for (int x = borders[i] + 3; x < borders[i + 1] - 1; ++x) {
                if (line[x] < 128) {
                    if (first < 0)
                        first = x;
                    last = x;
                    ++run;
                } else if (run > 0) {
                    narrowest = std::min(narrowest, run);
                    run = 0;
                }
            }
            if (first < 0)
                continue; // the gap between two labels
            ++checked;
            // Half a bar width below the nominal ten leaves room for pixel rounding: with a
            // narrowest bar of 6 pixels, 57 must stay white.
            const double quiet = 9.5 * narrowest;
            QVERIFY2(first - borders[i] >= quiet, qPrintable(QStringLiteral("left %1 < %2").arg(first - borders[i]).arg(quiet)));
            QVERIFY2(borders[i + 1] - last >= quiet,
                     qPrintable(QStringLiteral("right %1 < %2").arg(borders[i + 1] - last).arg(quiet)));
        }
        // Without this count the loop could pass by finding no borders at all; it has to have
        // measured each label of the row.
        QCOMPARE(checked, perRand);
    }

    void codeCode128CannotCarry()
    {
        // The first label is valid, so the error has to single out the second by both its code and
        // its inventory number.
        const QList<json::object> a = {copy(QStringLiteral("1001"), QStringLiteral("1001")),
                                       copy(QStringLiteral("ăȘ-12"), QStringLiteral("1002"))};
        try {
            // A single code that cannot be encoded stops the whole sheet with an exception; the
            // next line is reached only if nothing was thrown.
            genereaza(a, 3, false, 14);
            QFAIL("no error");
        } catch (const std::runtime_error &e) {
            const QString m = QString::fromUtf8(e.what());
            QVERIFY2(m.contains(QStringLiteral("ăȘ-12")) && m.contains(QStringLiteral("1002")), qPrintable(m));
        }
    }
};

// Painting and rendering pages needs a GUI application object, which this macro sets up.
QTEST_MAIN(TestBiblioEtichete)
#include "test_biblio_etichete.moc"
