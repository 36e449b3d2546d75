// The engine's decorations, read back from rendered pages: gradient fills
// (also on each piece of a box split between pages), translucent fills, the
// fixed-position layer and its clipping, the soft shadow, letter spacing,
// and the HSL lightness helpers.
#include "documents/pdf/pdf_color.h"
#include "documents/pdf/pdf_document.h"
#include "test_pdf_reader.h"

#include <QTest>

using namespace pdf;

namespace {

constexpr qreal kScale = 2; // pixels a point

QColor at(const QImage &img, qreal x, qreal y) { return QColor(img.pixel(int(x * kScale), int(y * kScale))); }

QString colour(const QColor &c) { return c.name(); }

} // namespace

class TestPdfEffects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lightness_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("lightness");
        QTest::newRow("red darkened") << "#E57373" << 0.62 << 0.6745 * 0.62;
        QTest::newRow("green lightened") << "#4CAF50" << 1.3 << 0.4922 * 1.3;
        QTest::newRow("at most 1") << "#E0F2F1" << 1.3 << 1.0;
        QTest::newRow("grey keeps no hue") << "#808080" << 0.5 << 0.2510;
    }
    void lightness()
    {
        QFETCH(QString, colour);
        QFETCH(double, factor);
        QFETCH(double, lightness);
        const QColor in(colour);
        const QColor out = scaledLightness(in, factor);
        QVERIFY2(std::abs(out.lightnessF() - lightness) < 0.005, qPrintable(QString::number(out.lightnessF())));
        if (in.hslHue() >= 0 && lightness < 1)
            QVERIFY2(std::abs(out.hslHue() - in.hslHue()) <= 1, qPrintable(out.name()));
        QCOMPARE(out.alpha(), 255);
        QCOMPARE(translucent(Qt::white, 0.2).alpha(), 51);
    }

    // A gradient box over two pages: each piece starts with the first
    // colour and ends with the second.
    void gradientOnEachPiece()
    {
        Document doc;
        Section &s = doc.addSection(PageSetup::a4Portrait(40));
        std::vector<BlockPtr> lines;
        for (int i = 0; i < 60; ++i)
            lines.push_back(text(QStringLiteral("Rândul %1").arg(i), style(12)));
        BoxStyle bs;
        bs.gradient = {QColor("#FF0000"), QColor("#0000FF"), Gradient::Direction::Vertical};
        bs.padding = QMarginsF(10, 10, 10, 10);
        s.body = {box(stack(lines, 4), bs)};
        PdfReader r(doc.toPdf());
        QCOMPARE(r.pages(), 2);
        for (int p = 0; p < 2; ++p) {
            const QImage img = r.render(p, kScale);
            QVERIFY2(near(at(img, 45, 42), QColor("#FF0000"), 30), qPrintable(colour(at(img, 45, 42))));
        }
        // The lowest coloured pixel of each piece is of the second colour.
        for (int p = 0; p < 2; ++p) {
            const QImage img = r.render(p, kScale);
            int y = img.height() - 1;
            while (y > 0 && near(QColor(img.pixel(int(45 * kScale), y)), Qt::white, 3))
                --y;
            QVERIFY2(y > 100 && near(QColor(img.pixel(int(45 * kScale), y - 2)), QColor("#0000FF"), 30),
                     qPrintable(colour(QColor(img.pixel(int(45 * kScale), y - 2)))));
        }
        QVERIFY(r.all().contains(QStringLiteral("Rândul 0 ")) && r.all().contains(QStringLiteral("Rândul 59")));
    }

    // Layer items placed from each edge, a translucent disc over a fill, the
    // clip at the area's edge, and a shadow that fades out from its box.
    void layerTranslucencyAndShadow()
    {
        Document doc;
        Section &s = doc.addSection(PageSetup::a4Portrait(50));
        auto layer = std::make_shared<Layer>();
        layer->height = 300;
        BoxStyle black;
        black.fill = Qt::black;
        black.minHeight = 100;
        layer->items.push_back({box(nullptr, black), 0.0, 0.0, 0.0, std::nullopt});
        // Half out of the area at the right: clipped there.
        layer->items.push_back({disc(80, translucent(Qt::white, 0.5)), std::nullopt, 10.0, -40.0, std::nullopt, 80});
        BoxStyle card;
        card.fill = Qt::white;
        card.border = Stroke::solid(1, Qt::white);
        card.minHeight = 40;
        card.shadow = {8, QPointF(0, 0), QColor(0, 0, 0, 120)};
        layer->items.push_back({box(nullptr, card), 100.0, std::nullopt, std::nullopt, 50.0, 100});
        s.body = {layer, text(QStringLiteral("După strat"))};
        PdfReader r(doc.toPdf());
        const QImage img = r.render(0, kScale);
        const qreal right = 595.28 - 50;
        // The disc's middle, inside the area: grey from white at half over black.
        const QColor mid = at(img, right - 5, 50 + 50);
        QVERIFY2(near(mid, QColor(128, 128, 128), 20), qPrintable(colour(mid)));
        // Beyond the area's right edge nothing is drawn.
        QVERIFY2(near(at(img, right + 10, 50 + 50), Qt::white, 3), qPrintable(colour(at(img, right + 10, 100))));
        // The card's bottom lies 50 pt over the area's foot; beside it, the shadow.
        const qreal cardBottom = 50 + 300 - 50;
        QVERIFY(near(at(img, 50 + 150, cardBottom - 20), Qt::white, 3));
        const QColor close = at(img, 50 + 150, cardBottom + 2), far = at(img, 50 + 150, cardBottom + 7);
        QVERIFY2(close.lightness() < 245 && far.lightness() > close.lightness(), qPrintable(colour(close) + u' ' + colour(far)));
        QVERIFY(near(at(img, 50 + 150, cardBottom + 12), Qt::white, 3));
        // What follows the layer starts under it.
        QVERIFY(r.flat(0).contains(QStringLiteral("După strat")));
    }

    // Letter spacing widens a line by as much after every character and the
    // text still reads back as one word.
    void letterSpacing()
    {
        Document doc;
        FontCache fonts(doc.fonts, nullptr);
        LayoutContext lc{&fonts};
        const QString word = QStringLiteral("PSIHOPEDAGOGIC");
        const qreal plain = text(word, style(20, true))->naturalWidth(lc);
        const qreal spaced = text(word, style(20, true).spaced(2))->naturalWidth(lc);
        QVERIFY2(std::abs(spaced - plain - 2 * word.size()) < 1, qPrintable(QStringLiteral("%1 %2").arg(plain).arg(spaced)));
        Section &s = doc.addSection(PageSetup::a4Portrait(40));
        s.body = {text(word, style(20, true).spaced(2)), text(QStringLiteral("CHESTIONAR și clasa"), style(9).spaced(0.8))};
        PdfReader r(doc.toPdf());
        QVERIFY2(r.flat(0).contains(QStringLiteral("PSIHOPEDAGOGIC CHESTIONAR și clasa")), qPrintable(r.flat(0)));
    }
};

QTEST_MAIN(TestPdfEffects)
#include "test_pdf_effects.moc"
