// The roles of the application style sheet: each gives its widget the
// theme's colour and size (the sheet spells the colours out, so they could
// drift from the named ones), a role set after the first polish shows at
// once, taking it away gives back what the widget inherits, and the two
// transparent scroll areas differ only where they should.
#include "ui/theme.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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
        QTest::newRow("secondaryText") << "label" << "secondaryText" << AppTheme::textSecondary << 11.0 << normal;
        QTest::newRow("hintText") << "label" << "hintText" << AppTheme::textSecondary << 11.0 << normal;
        QTest::newRow("emptyState") << "label" << "emptyState" << AppTheme::textSecondary << 12.0 << normal;
        QTest::newRow("emptyStateLarge") << "label" << "emptyStateLarge" << AppTheme::textSecondary << 13.0 << normal;
        QTest::newRow("emptyTitle") << "label" << "emptyTitle" << AppTheme::textBody << 14.0 << normal;
        QTest::newRow("bodyText") << "label" << "bodyText" << AppTheme::textBody << 12.0 << normal;
        QTest::newRow("footnote") << "label" << "footnote" << AppTheme::textHint << 10.0 << normal;
        QTest::newRow("errorText") << "label" << "errorText" << AppTheme::error << 11.0 << normal;
        QTest::newRow("errorState") << "label" << "errorState" << AppTheme::error << 13.0 << normal;
        QTest::newRow("fieldLabel") << "label" << "fieldLabel" << AppTheme::textBody << 11.0 << semi;
        QTest::newRow("strong") << "label" << "strong" << AppTheme::text << 11.0 << bold;
        QTest::newRow("title") << "label" << "title" << AppTheme::text << 16.0 << bold;
        QTest::newRow("heading") << "label" << "heading" << AppTheme::text << 14.0 << bold;
        QTest::newRow("primaryTitle") << "label" << "primaryTitle" << AppTheme::primary << 15.0 << bold;
        QTest::newRow("itemTitle") << "label" << "itemTitle" << AppTheme::text << 12.0 << semi;
        QTest::newRow("numberBadge") << "label" << "numberBadge" << AppTheme::white << 11.0 << bold;
        QTest::newRow("divider") << "line" << "divider" << AppTheme::divider << 11.0 << normal;
        QTest::newRow("textDanger") << "button" << "textDanger" << AppTheme::error << 11.0 << semi;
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

    // A screen's own sheet names its colours by role: each name becomes the
    // colour of the same name (a name the table lacks would stay in the sheet
    // as written, and Qt would drop the rule without a word).
    void cssNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        const std::pair<const char *, QColor> named[] = {
            {"primary", AppTheme::primary},           {"primaryTint", AppTheme::primaryTint},
            {"primaryLight", AppTheme::primaryLight}, {"primaryWash", AppTheme::primaryWash},
            {"success", AppTheme::success},           {"successTint", AppTheme::successTint},
            {"successSoft", AppTheme::successSoft},   {"successDark", AppTheme::successDark},
            {"darkRed", AppTheme::darkRed},           {"errorBright", AppTheme::errorBright},
            {"amberTint", AppTheme::amberTint},       {"amberSoft", AppTheme::amberSoft},
            {"text", AppTheme::text},                 {"border", AppTheme::border},
            {"divider", AppTheme::divider},           {"surfaceGrey", AppTheme::surfaceGrey},
            {"tealBright", AppTheme::tealBright},     {"purpleBright", AppTheme::purpleBright},
            {"purpleDark", AppTheme::purpleDark},     {"indigoBright", AppTheme::indigoBright},
            {"indigoDark", AppTheme::indigoDark},     {"deepOrange", AppTheme::deepOrange},
            {"pinkDark", AppTheme::pinkDark},         {"cyan", AppTheme::cyan},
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
