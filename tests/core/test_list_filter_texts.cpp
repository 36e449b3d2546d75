// The searched texts of a list made once: for each needle, the rows whose
// fields hold it are exactly those where one field, lower-cased as
// QString::toLower does (or kept as it is), contains it; never a match
// across two fields.
#include "core/text/list_filter_texts.h"
#include "test_env.h"

#include <QTest>

namespace {
// Rows of fields; a field starting with '=' is kept as it is, the others lower-cased.
const QList<QStringList> &rows()
{
    // Built once, so the returned reference stays valid. The eight rows give the order of the
    // eight flags in every expected list below. The row without fields and the row of two empty
    // fields match the empty needle alone.
    static const QList<QStringList> r{
        {QStringLiteral("Popescu ION"), QStringLiteral("=AB12")},
        {QStringLiteral("ȘTEFAN"), QString(), QStringLiteral("Bacău")},
        {QStringLiteral("İstanbul"), QStringLiteral("ab")},
        {},
        {QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("=XYZ")},
        {QString(), QString()},
        {QStringLiteral("ion ion ion"), QStringLiteral("ion")},
        {QStringLiteral("ÎNVĂȚĂMÂNT Ñandú ΣΟΦΊΑ Ǆ"), QStringLiteral("😀X")},
    };
    return r;
}

ListFilterTexts texts()
{
    // `beginRow` comes before the fields of its row, and it is called for a row without fields
    // too; otherwise that row would have no flag and the later flags would move up by one.
    ListFilterTexts t;
    t.reserve(rows().size());
    for (const QStringList &row : rows()) {
        t.beginRow();
        for (const QString &f : row) {
            // The marker is cut off before the field is added, so it can never be found by a
            // search.
            if (f.startsWith(u'='))
                t.addAsIs(QStringView(f).sliced(1));
            else
                t.addLower(f);
        }
    }
    return t;
}

// The rule itself, field by field.
QList<bool> byFields(const QString &needle)
{
    QList<bool> out;
    for (const QStringList &row : rows()) {
        // An empty needle matches at once. The row without fields depends on this, as the loop
        // below has nothing to look at there.
        bool found = needle.isEmpty();
        for (const QString &f : row)
            found = found || (f.startsWith(u'=') ? f.mid(1) : f.toLower()).contains(needle);
        out << found;
    }
    return out;
}
} // namespace

class TestListFilterTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestEnv::init(); }

    void matching_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QList<bool>>("expected");
        // One-letter names keep each expected list readable as a line of eight flags, in the order
        // of `rows()`.
        const bool t = true, f = false;
        QTest::newRow("empty: every row") << QString() << QList<bool>{t, t, t, t, t, t, t, t};
        QTest::newRow("lowered field") << QStringLiteral("ion") << QList<bool>{t, f, f, f, f, f, t, f};
        QTest::newRow("upper needle misses lowered fields")
            << QStringLiteral("ION") << QList<bool>{f, f, f, f, f, f, f, f};
        QTest::newRow("kept field as it is") << QStringLiteral("AB1") << QList<bool>{t, f, f, f, f, f, f, f};
        // Row 0 keeps "AB12" as written, so a lower-case needle misses it although the letters are
        // the same.
        QTest::newRow("kept field not lowered") << QStringLiteral("ab1") << QList<bool>{f, f, f, f, f, f, f, f};
        QTest::newRow("diacritics lowered") << QStringLiteral("ștefan") << QList<bool>{f, t, f, f, f, f, f, f};
        // "İ" lowers to an "i" followed by a combining dot, so the lowered field is longer than
        // its source; positions counted on the source text would be off from there on.
        QTest::newRow("a letter lowered to two") << QStringLiteral("i̇stan") << QList<bool>{f, f, t, f, f, f, f, f};
        // Row 4 holds "abc" and "def"; put together without a break they would read "abcdef" and
        // wrongly hold "cde".
        QTest::newRow("across two fields") << QStringLiteral("cde") << QList<bool>{f, f, f, f, f, f, f, f};
        // Row 0 ends in "12" and row 1 starts with "ș", so this guards the border between rows.
        QTest::newRow("across rows") << QStringLiteral("12ș") << QList<bool>{f, f, f, f, f, f, f, f};
        // Row 1 has an empty field between "ștefan" and "bacău"; even so the "n" and the "b" must
        // not meet. Row 2 matches inside "istanbul".
        QTest::newRow("across an empty field") << QStringLiteral("nb") << QList<bool>{f, f, t, f, f, f, f, f};
        QTest::newRow("after a miss across fields") << QStringLiteral("ab") << QList<bool>{f, f, t, f, t, f, f, f};
        QTest::newRow("whole field") << QStringLiteral("def") << QList<bool>{f, f, f, f, t, f, f, f};
        QTest::newRow("Romanian upper case") << QStringLiteral("învățământ") << QList<bool>{f, f, f, f, f, f, f, t};
        QTest::newRow("other scripts") << QStringLiteral("ñandú σοφία ǆ") << QList<bool>{f, f, f, f, f, f, f, t};
        // The emoji takes two UTF-16 units, and the "X" after it must still be lowered and found.
        QTest::newRow("beyond the basic plane") << QStringLiteral("😀x") << QList<bool>{f, f, f, f, f, f, f, t};
        QTest::newRow("longer than any field")
            << QStringLiteral("popescu ionab12") << QList<bool>{f, f, f, f, f, f, f, f};
    }
    void matching()
    {
        QFETCH(QString, needle);
        QFETCH(QList<bool>, expected);
        // The plain field-by-field rule is held to the hand-written flags first, so a wrong
        // expectation shows here and not as a failure of the search below.
        QCOMPARE(byFields(needle), expected);
        QCOMPARE(texts().matching(needle), expected);
    }

    // With no row begun the result is an empty list, not a single false.
    void noRows() { QCOMPARE(ListFilterTexts().matching(QStringLiteral("a")), QList<bool>()); }
};

QTEST_MAIN(TestListFilterTexts)
#include "test_list_filter_texts.moc"
