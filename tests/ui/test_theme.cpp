// The roles of the application style sheet: each gives its widget the
// theme's colour and size (the sheet spells the colours out, so they could
// drift from the named ones), a role set after the first polish shows at
// once, taking it away gives back what the widget inherits, and the two
// transparent scroll areas differ only where they should.
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/card.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QIcon>
#include <QPainter>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

class TestTheme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::light(*qApp); }

    void roles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("weight");
        const int normal = QFont::Normal, semi = QFont::DemiBold, bold = QFont::Bold;
        QTest::newRow("secondaryText") << "label"
                                       << "secondaryText" << AppTheme::textSecondary << 11.0 << normal;
        QTest::newRow("hintText") << "label"
                                  << "hintText" << AppTheme::textSecondary << 11.0 << normal;
        QTest::newRow("emptyState") << "label"
                                    << "emptyState" << AppTheme::textSecondary << 12.0 << normal;
        QTest::newRow("emptyStateLarge") << "label"
                                         << "emptyStateLarge" << AppTheme::textSecondary << 13.0 << normal;
        QTest::newRow("emptyTitle") << "label"
                                    << "emptyTitle" << AppTheme::textBody << 14.0 << normal;
        QTest::newRow("bodyText") << "label"
                                  << "bodyText" << AppTheme::textBody << 12.0 << normal;
        QTest::newRow("footnote") << "label"
                                  << "footnote" << AppTheme::textHint << 10.0 << normal;
        QTest::newRow("errorText") << "label"
                                   << "errorText" << AppTheme::error << 11.0 << normal;
        QTest::newRow("errorState") << "label"
                                    << "errorState" << AppTheme::error << 13.0 << normal;
        QTest::newRow("fieldLabel") << "label"
                                    << "fieldLabel" << AppTheme::textBody << 11.0 << semi;
        QTest::newRow("strong") << "label"
                                << "strong" << AppTheme::text << 11.0 << bold;
        QTest::newRow("title") << "label"
                               << "title" << AppTheme::text << 16.0 << bold;
        QTest::newRow("heading") << "label"
                                 << "heading" << AppTheme::text << 14.0 << bold;
        QTest::newRow("primaryTitle") << "label"
                                      << "primaryTitle" << AppTheme::primary << 15.0 << bold;
        QTest::newRow("itemTitle") << "label"
                                   << "itemTitle" << AppTheme::text << 12.0 << semi;
        QTest::newRow("numberBadge") << "label"
                                     << "numberBadge" << AppTheme::white << 11.0 << bold;
        QTest::newRow("divider") << "line"
                                 << "divider" << AppTheme::divider << 11.0 << normal;
        QTest::newRow("textDanger") << "button"
                                    << "textDanger" << AppTheme::error << 11.0 << semi;
    }
    void roles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, role);
        QFETCH(QColor, colour);
        QFETCH(double, points);
        QFETCH(int, weight);
        QWidget top;
        QWidget *w = kind == u"button" ? static_cast<QWidget *>(new QPushButton(QStringLiteral("x"), &top))
                     : kind == u"line" ? static_cast<QWidget *>(new QFrame(&top))
                                       : new QLabel(QStringLiteral("x"), &top);
        const QPalette::ColorRole fg = w->foregroundRole();
        w->ensurePolished();
        const QColor inherited = w->palette().color(fg);
        const QFont inheritedFont = w->font();

        AppTheme::setRole(w, role.toLatin1().constData());
        QCOMPARE(w->palette().color(fg), colour);
        QCOMPARE(w->font().pointSizeF(), points);
        QCOMPARE(w->font().weight(), weight);

        AppTheme::setRole(w, "");
        QCOMPARE(w->palette().color(fg), inherited);
        QCOMPARE(w->font(), inheritedFont);
    }

    // A role given before the widget's first polish shows from that polish
    // on, also when the style already read the widget's rules (a measure, a
    // metric) or the role changed meanwhile; its children take theirs too.
    void roleBeforeFirstPolish_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("nothing read") << "";
        QTest::newRow("measured") << "measure";
        QTest::newRow("a metric read") << "metric";
        QTest::newRow("another role first") << "role";
    }
    void roleBeforeFirstPolish()
    {
        QFETCH(QString, before);
        QWidget top;
        auto *holder = new QFrame(&top);
        auto *label = new QLabel(QStringLiteral("x"), holder);
        for (QWidget *w : {static_cast<QWidget *>(holder), static_cast<QWidget *>(label)}) {
            if (before == u"measure")
                (void)w->sizeHint();
            else if (before == u"metric")
                (void)w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        }
        if (before == u"role") {
            AppTheme::setRole(label, "title");
            AppTheme::setRole(holder, "divider");
        }
        AppTheme::setRole(label, "errorState");
        AppTheme::setRole(holder, "card");
        // A label's measure polishes it: that row checks the role on a polished label.
        QCOMPARE(label->testAttribute(Qt::WA_WState_Polished), before == u"measure");
        top.show();
        QVERIFY(label->testAttribute(Qt::WA_WState_Polished));
        QCOMPARE(label->palette().color(label->foregroundRole()), AppTheme::error);
        QCOMPARE(label->font().pointSizeF(), 13.0);
        QCOMPARE(holder->property("role").toString(), QStringLiteral("card"));
    }

    // A screen's own sheet names its colours by role: each name becomes the
    // colour of the same name (a name the table lacks would stay in the sheet
    // as written, and Qt would drop the rule without a word).
    void cssNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        const std::pair<const char *, QColor> named[] = {
            {"primary", AppTheme::primary},
            {"primaryTint", AppTheme::primaryTint},
            {"primaryLight", AppTheme::primaryLight},
            {"primaryWash", AppTheme::primaryWash},
            {"success", AppTheme::success},
            {"successTint", AppTheme::successTint},
            {"successSoft", AppTheme::successSoft},
            {"successDark", AppTheme::successDark},
            {"darkRed", AppTheme::darkRed},
            {"errorBright", AppTheme::errorBright},
            {"amberTint", AppTheme::amberTint},
            {"amberSoft", AppTheme::amberSoft},
            {"text", AppTheme::text},
            {"border", AppTheme::border},
            {"divider", AppTheme::divider},
            {"surfaceGrey", AppTheme::surfaceGrey},
            {"tealBright", AppTheme::tealBright},
            {"purpleBright", AppTheme::purpleBright},
            {"purpleDark", AppTheme::purpleDark},
            {"indigoBright", AppTheme::indigoBright},
            {"indigoDark", AppTheme::indigoDark},
            {"deepOrange", AppTheme::deepOrange},
            {"pinkDark", AppTheme::pinkDark},
            {"cyan", AppTheme::cyan},
        };
        for (const auto &[name, colour] : named)
            QTest::newRow(name) << QString::fromLatin1(name) << colour;
    }
    void cssNames()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        const QString sheet = AppTheme::css(QStringLiteral("QLabel { color: {%1}; }").arg(name));
        QCOMPARE(sheet, QStringLiteral("QLabel { color: %1; }").arg(colour.name().toUpper()));
        QLabel label(QStringLiteral("x"));
        label.setStyleSheet(sheet);
        label.ensurePolished();
        QCOMPARE(label.palette().color(label.foregroundRole()), colour);
    }

    // "transparent" lets the screen show through the content too;
    // "transparentArea" keeps the content on the window's background and the
    // scroll bars untouched.
    // A card's shadow looks as Qt's drop shadow draws it (odd sizes, and
    // cards too small for the shared template, included).
    // Icons draw their pixmaps when first asked; what they give is what the
    // same pixmaps put in a QIcon up front gave, in every mode, size and
    // pixel ratio, painted or asked for.
    void drawnIcons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("mode");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("asked");
        for (const char *name : {"update", "search"}) // its own disabled look; the toolkit's
            for (int size : {24, 56})
                for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                    for (qreal dpr : {1.0, 2.0})
                        for (int asked : {16, 24, 40})
                            QTest::addRow("%s %d mode %d dpr %g at %d", name, size, int(mode), dpr, asked)
                                << QString::fromLatin1(name) << size << int(mode) << dpr << asked;
    }

    void drawnIcons()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(int, mode);
        QFETCH(qreal, dpr);
        QFETCH(int, asked);
        const QColor color(0x1E, 0x88, 0xE5);
        QIcon expected;
        expected.addPixmap(Icons::pixmap(name, color, size), QIcon::Normal);
        if (!Icons::has(name))
            expected.addPixmap(Icons::pixmap(name, QColor(0xF5, 0xF5, 0xF5), size), QIcon::Disabled);
        const QIcon icon = Icons::icon(name, color, size);
        const auto m = QIcon::Mode(mode);
        const QSize at(asked, asked);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.actualSize(at, m), expected.actualSize(at, m));
        QCOMPARE(icon.availableSizes(m), expected.availableSizes(m));
        const QPixmap got = icon.pixmap(at, dpr, m), want = expected.pixmap(at, dpr, m);
        QCOMPARE(got.size(), want.size());
        QCOMPARE(got.devicePixelRatio(), want.devicePixelRatio());
        QCOMPARE(got.toImage(), want.toImage());
        const auto painted = [&](const QIcon &i) {
            QImage out(QSize(64, 64) * dpr, QImage::Format_ARGB32_Premultiplied);
            out.setDevicePixelRatio(dpr);
            out.fill(Qt::transparent);
            QPainter p(&out);
            i.paint(&p, QRect(3, 5, asked, asked), Qt::AlignCenter, m);
            p.end();
            return out;
        };
        QCOMPARE(painted(icon), painted(expected));
    }

    void shadows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("card") << QSize(200, 120);
        QTest::newRow("odd size") << QSize(301, 157);
        QTest::newRow("large") << QSize(620, 540);
        QTest::newRow("small") << QSize(40, 30);
        QTest::newRow("narrow") << QSize(48, 200);
    }

    void shadows()
    {
        QFETCH(QSize, size);
        QWidget page;
        page.setObjectName(QStringLiteral("page"));
        page.setStyleSheet(QStringLiteral("QWidget#page { background: #F5F5F5; }"));
        page.setAttribute(Qt::WA_StyledBackground);
        page.resize(size + QSize(80, 80));
        auto *card = new Card(&page, 0);
        card->setGeometry(QRect(QPoint(40, 40), size));
        const QImage got = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Qt's drop shadow as the card had it.
        auto *qt = new QGraphicsDropShadowEffect;
        qt->setBlurRadius(14);
        qt->setOffset(0, 2);
        qt->setColor(QColor(0, 0, 0, 40));
        card->setGraphicsEffect(qt);
        const QImage expected = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(got.size(), expected.size());
        // The shadow is there: darker than the page right under the card.
        QVERIFY(QColor(got.pixel(40 + size.width() / 2, 40 + size.height() + 2)).lightness() < 240);
        int worst = 0;
        QPoint at;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) {
                const QRgb a = got.pixel(x, y), b = expected.pixel(x, y);
                const int d =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                if (d > worst) {
                    worst = d;
                    at = QPoint(x, y);
                }
            }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 at %2,%3").arg(worst).arg(at.x()).arg(at.y())));
    }

    // A screen's grey, over a white window: on the widget that carries the
    // role (a scroll area's content too), not on the window around it.
    void screenBackground()
    {
        QDialog window;
        window.resize(200, 100);
        auto *screen = new QWidget(&window);
        screen->setAttribute(Qt::WA_StyledBackground);
        screen->setGeometry(0, 0, 80, 100);
        AppTheme::setRole(screen, "screenBackground");
        auto *area = new QScrollArea(&window);
        area->setFrameShape(QFrame::NoFrame);
        area->setGeometry(120, 0, 80, 100);
        area->setWidgetResizable(true);
        area->setWidget(new QWidget);
        AppTheme::setRole(area, "screenBackground");
        const QImage shot = window.grab().toImage();
        QCOMPARE(QColor(shot.pixel(40, 50)), AppTheme::background);
        QCOMPARE(QColor(shot.pixel(100, 50)), AppTheme::white);
        QCOMPARE(area->widget()->palette().color(QPalette::Window), AppTheme::background);
        QCOMPARE(QColor(shot.pixel(160, 50)), AppTheme::background);
    }

    void scrollAreas_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("contentClear");
        QTest::newRow("transparent") << "transparent" << true;
        QTest::newRow("transparentArea") << "transparentArea" << false;
    }
    void scrollAreas()
    {
        QFETCH(QString, role);
        QFETCH(bool, contentClear);
        QScrollArea area;
        area.setWidget(new QWidget);
        AppTheme::setRole(&area, role.toLatin1().constData());
        area.show();
        QWidget *content = area.widget();
        area.verticalScrollBar()->ensurePolished();
        QCOMPARE(content->palette().color(QPalette::Window).alpha() == 0, contentClear);
        QCOMPARE(area.verticalScrollBar()->palette().color(QPalette::Window).alpha() == 0, contentClear);
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
