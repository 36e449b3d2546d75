// The kit's small form pieces: a caption over its field names the field (or
// leaves that to the field, as asked) and keeps what stands under it below
// the field; a centred column keeps its width and its place in the middle of
// a wide page; a label answers its height for a width as a plain QLabel
// does, whatever changed since it last measured.
#include "ui/theme.h"
#include "ui/widgets/captioned_field.h"
#include "ui/widgets/centred_column.h"
#include "ui/widgets/labels.h"

#include <QAccessible>
#include <QFont>
#include <functional>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

// Builds the form pieces directly, without a server or a main window, and reads back their
// layouts, properties and geometry. The light theme is applied once before the tests, so the
// measurements are taken under the application's own style. The label test compares Label with a
// plain QLabel given the same text and changes, so it needs no fixed pixel heights. The test
// methods captioned and centredColumn share their names with the functions they test, so the calls
// to those functions carry a leading "::"; without it the member would be found instead.
class TestFormPieces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::light(*qApp); }

    void captioned_data()
    {
        QTest::addColumn<bool>("buddy");
        QTest::addColumn<bool>("name");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("under");
        QTest::newRow("form field") << true << false << 2 << false;
        QTest::newRow("with its message line") << true << false << 2 << true;
        QTest::newRow("named as well") << true << true << 3 << true;
        QTest::newRow("no buddy") << false << false << 4 << false;
    }
    void captioned()
    {
        QFETCH(bool, buddy);
        QFETCH(bool, name);
        QFETCH(int, spacing);
        QFETCH(bool, under);
        // The box takes over the field and the message label through its layout, so the unique_ptr
        // on the box frees them.
        auto *field = new QLineEdit;
        QLabel *error = under ? fieldError(QStringLiteral("Obligatoriu")) : nullptr;
        // The caption holds markup on purpose: as plain text it must show and be read out with its
        // tags, not in bold.
        std::unique_ptr<QWidget> box(::captioned(QStringLiteral("Nr. <b>1</b>"), field,
                                                 {.spacing = spacing, .buddy = buddy, .name = name}, error));
        auto *l = qobject_cast<QVBoxLayout *>(box->layout());
        QVERIFY(l);
        QCOMPARE(l->spacing(), spacing);
        QCOMPARE(l->contentsMargins(), QMargins());
        // Caption and field make two items; the message line is the third, and a null one must
        // leave no gap or empty item.
        QCOMPARE(l->count(), under ? 3 : 2);
        auto *caption = qobject_cast<QLabel *>(l->itemAt(0)->widget());
        QVERIFY(caption);
        QCOMPARE(caption->textFormat(), Qt::PlainText);
        QCOMPARE(caption->property("role").toString(), QStringLiteral("fieldLabel"));
        QCOMPARE(l->itemAt(1)->widget(), field);
        QCOMPARE(caption->buddy(), buddy ? field : nullptr);
        QCOMPARE(field->accessibleName(), name ? QStringLiteral("Nr. <b>1</b>") : QString());
        // With a buddy alone the field's own accessibleName stays empty and Qt takes the name from
        // the label, so the name is asked of the accessibility interface. The row with neither
        // leaves naming to the field.
        if (buddy || name)
            QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), QStringLiteral("Nr. <b>1</b>"));
        if (under) {
            QCOMPARE(l->itemAt(2)->widget(), error);
            QCOMPARE(error->property("role").toString(), QStringLiteral("fieldError"));
            // The box is never shown, so isVisible would be false in any case; isHidden tells that
            // the message, though it has text, was hidden explicitly.
            QVERIFY(error->isHidden());
        }
    }

    // Each change a label's measure reads, made to a Label that has already
    // measured and to a plain QLabel: both answer the same at every width.
    void labelHeightFollowsChanges_data()
    {
        using Change = std::function<void(QLabel &)>;
        QTest::addColumn<Change>("change");
        // The control row: with nothing changed, the remembered heights must still be right.
        QTest::newRow("nothing") << Change([](QLabel &) {});
        QTest::newRow("text") << Change([](QLabel &l) { l.setText(l.text().repeated(3)); });
        QTest::newRow("font") << Change([](QLabel &l) {
            QFont f = l.font();
            f.setPointSize(f.pointSize() + 6);
            l.setFont(f);
        });
        QTest::newRow("style sheet font") << Change([](QLabel &l) {
            l.setStyleSheet(QStringLiteral("font-size: 22px;"));
            // Applies the style sheet now, since the label is never shown and the new font would
            // otherwise not be in place when it is measured.
            l.ensurePolished();
        });
        QTest::newRow("style sheet padding") << Change([](QLabel &l) {
            l.setStyleSheet(QStringLiteral("padding: 14px;"));
            l.ensurePolished();
        });
        QTest::newRow("contents margins") << Change([](QLabel &l) { l.setContentsMargins(20, 10, 30, 10); });
        QTest::newRow("margin") << Change([](QLabel &l) { l.setMargin(9); });
        QTest::newRow("indent") << Change([](QLabel &l) { l.setIndent(40); });
        QTest::newRow("frame") << Change([](QLabel &l) {
            l.setFrameStyle(QFrame::Box);
            l.setLineWidth(5);
        });
        QTest::newRow("minimum width") << Change([](QLabel &l) { l.setMinimumWidth(420); });
        QTest::newRow("rich text") << Change([](QLabel &l) {
            l.setTextFormat(Qt::RichText);
            l.setText(QStringLiteral("<h1>Titlu</h1>") + l.text());
        });
        QTest::newRow("no more wrapping") << Change([](QLabel &l) { l.setWordWrap(false); });
    }
    void labelHeightFollowsChanges()
    {
        // Spells out the type behind the alias Change, which is local to the data method; both
        // name the same type, as QFETCH requires.
        QFETCH(std::function<void(QLabel &)>, change);
        const QString text = QStringLiteral("Alege intervalul și apasă „Încarcă raport” pentru a vedea absențele elevilor, pe clase.");
        Label label(text);
        QLabel plain(text);
        // The cast gives both entries the type QLabel*, without which the list's element type
        // could not be deduced.
        for (QLabel *l : {static_cast<QLabel *>(&label), &plain})
            l->setWordWrap(true);
        // 200 comes twice, so its second question can be answered from what the label remembers.
        const QList<int> widths{60, 200, 480, 200}; // no more than it remembers
        // This first round makes the label measure at these widths before the change; without it
        // the second round could not catch a stale height.
        for (int w : widths)
            QCOMPARE(label.heightForWidth(w), plain.heightForWidth(w));
        change(label);
        change(plain);
        for (int w : widths)
            QCOMPARE(label.heightForWidth(w), plain.heightForWidth(w));
        // Label must have no meta-object of its own, so adding Q_OBJECT to it fails here: code
        // that asks for its class name has to see QLabel.
        QCOMPARE(label.metaObject(), &QLabel::staticMetaObject);
    }

    void centredColumn_data()
    {
        QTest::addColumn<int>("pageWidth");
        QTest::newRow("wide page") << 1000;
        QTest::newRow("narrower than the column") << 300;
    }
    void centredColumn()
    {
        QFETCH(int, pageWidth);
        QVBoxLayout *column = nullptr;
        // The scroll area owns the column, which comes back through the first argument, so the
        // column pointer is good only while scroll lives.
        std::unique_ptr<QScrollArea> scroll(::centredColumn(&column, 400, {10, 8, 10, 24}, 6));
        QVERIFY(column);
        QCOMPARE(column->spacing(), 6);
        QCOMPARE(scroll->property("role").toString(), QStringLiteral("transparent"));
        column->addWidget(new QLabel(QStringLiteral("x")));
        scroll->resize(pageWidth, 300);
        scroll->show();
        QVERIFY(QTest::qWaitForWindowExposed(scroll.get()));
        QWidget *inner = column->parentWidget();
        // The viewport less the left and right margins of 10 each. With a viewport 1000 wide the
        // room is 980, the column keeps its 400 and starts at 10 + 580 / 2 = 300; with 300 it
        // shrinks to 280 and starts at 10.
        const int room = scroll->viewport()->width() - 20;
        QCOMPARE(inner->width(), qMin(400, room));
        // One pixel of tolerance, because halving an odd remainder can round either way.
        QVERIFY(qAbs(inner->x() - (10 + (room - inner->width()) / 2)) <= 1);
        // The column is centred across the page only; from above it starts right at the top
        // margin.
        QCOMPARE(inner->y(), 8);
    }
};

QTEST_MAIN(TestFormPieces)
#include "test_form_pieces.moc"
