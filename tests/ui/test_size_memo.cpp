// The kit's cell-size memo: measuring ahead, while the event loop is idle,
// measures exactly the rows the next fits may read, as the fit would, and a
// fit over them then lays no text out again.
#include "ui/theme.h"
#include "ui/widgets/search_index_sizes.h"
#include "wait_macros.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

// Counts the cells the standard delegate really measures (not those the
// memo answers): a measure sets up the cell's options once.
class CountingMemo : public SizeHintMemo {
public:
    using SizeHintMemo::SizeHintMemo;
    mutable int measured = 0;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_sizing = true;
        const QSize s = SizeHintMemo::sizeHint(option, index);
        m_sizing = false;
        return s;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        if (m_sizing)
            ++measured;
        SizeHintMemo::initStyleOption(option, index);
    }

private:
    mutable bool m_sizing = false;
};

QList<int> widths(const QTableView &t)
{
    QList<int> out;
    for (int c = 0; c < t.model()->columnCount(); ++c)
        out << t.columnWidth(c);
    return out;
}

} // namespace

class TestSizeMemo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppTheme::light(*qApp); }

    void measureAhead_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("window"); // the fit's precision
        QTest::addColumn<int>("ahead");  // rows measured ahead
        QTest::newRow("fewer rows than it reads ahead") << 40 << 100 << 40;
        QTest::newRow("three fit windows of many rows") << 500 << 20 << 60;
        QTest::newRow("a fit of the rows in view only") << 200 << 0 << 0;
        QTest::newRow("a fit of every row") << 200 << -1 << 0;
    }
    void measureAhead()
    {
        QFETCH(int, rows);
        QFETCH(int, window);
        QFETCH(int, ahead);
        QStandardItemModel model(rows, 3);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("Elev %1 %2").arg(r).arg(QString(r % (7 + c), u'w'))));
        MeasuredTable table;
        table.setModel(&model);
        table.horizontalHeader()->setResizeContentsPrecision(window);
        table.resize(400, 200);
        auto *memo = new CountingMemo(&table);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QTest::qWait(20);
        memo->measured = 0;
        memo->measureAhead();
        QVERIFY(memo->measured == 0); // not before the view paints
        table.viewport()->update();
        WAIT_COMPARE(memo->measured, ahead * 3);
        QTest::qWait(50);
        QCOMPARE(memo->measured, ahead * 3);
        if (ahead == 0)
            return;
        // Every row the fit reads was measured ahead, with the fit's own options.
        table.resizeColumnsToContents();
        QCOMPARE(memo->measured, ahead * 3);
        const QList<int> fitted = widths(table);
        QStyledItemDelegate plain;
        table.setItemDelegate(&plain);
        table.resizeColumnsToContents();
        QCOMPARE(fitted, widths(table));
        table.setItemDelegate(memo);
    }
};

QTEST_MAIN(TestSizeMemo)
#include "test_size_memo.moc"
