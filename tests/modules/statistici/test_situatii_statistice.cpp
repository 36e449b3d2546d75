// The statistical situations without widgets: the forms table (chapters,
// sources, derived level and moment, tab labels, keys), the counts as the
// tables read them, the five drawn tables, the rows each kind exports, the
// file names and the extension rule, and the workbook read back.
#include "documents/xlsx/xlsx_reader.h"
#include "modules/statistici/situatii_statistice.h"

#include <QTest>

using namespace Statistici;

namespace {
// Takes literals known to be valid: a parse failure or a top level that is not an object is not
// handled.
json::object obj(const char *text) { return jr::parse(QByteArray(text))->as_object(); }

// The reference points into the list behind formulare(), so it stays good after the loop. An
// unknown code aborts the run, as there is no form to return.
const Form &form(const QString &cod)
{
    for (const Form &f : formulare())
        if (f.cod == cod)
            return f;
    qFatal("no form");
}
// The result refers into the given form, which must therefore outlive it.
const Cap &capOf(const Form &f, const QString &cod)
{
    for (const Cap &c : f.capitole)
        if (c.cod == cod)
            return c;
    qFatal("no chapter");
}

// Flattens a drawn row for comparison: a cell with a second line is written as upper/lower, so
// total 3 with 1 girl reads "3/1".
QStringList texts(const Row &r)
{
    QStringList out;
    for (const Cell &c : r.cells)
        out << (c.below ? c.text + u'/' + *c.below : c.text);
    return out;
}

// Integers get a # in front so that the number 12 and the text "12" cannot be mistaken for each
// other. A cell that holds neither an integer nor a text shows as <nimic>.
QString show(const ExportCell &c)
{
    if (const auto *i = std::get_if<qint64>(&c))
        return QStringLiteral("#") + QString::number(*i);
    if (const auto *s = std::get_if<QString>(&c))
        return *s;
    return QStringLiteral("<nimic>");
}
QStringList shown(const QList<ExportCell> &row)
{
    QStringList out;
    for (const ExportCell &c : row)
        out << show(c);
    return out;
}
} // namespace

// No state is kept between slots: each feeds a literal reply, or the fixed forms table, to the
// functions of the module and compares what comes back.
class TestSituatiiStatistice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Walks the whole forms table once and pins its order, its derived texts and its totals, so
    // adding a chapter or a table means updating the numbers here.
    void formsTable()
    {
        const QList<Form> &forms = formulare();
        QCOMPARE(forms.size(), 4);
        QStringList codes, tabs, levels, moments;
        int chapters = 0, tables = 0;
        QSet<QString> keys;
        for (const Form &f : forms) {
            codes << f.cod;
            tabs << tabLabel(f);
            levels << nivelForm(f);
            moments << momentForm(f);
            chapters += int(f.capitole.size());
            for (const Cap &c : f.capitole) {
                // A chapter without a table must have an empty key; those with one put their key
                // in the set, which drops duplicates.
                if (kindOf(c) != Kind::None) {
                    ++tables;
                    keys.insert(keyOf(f, c));
                } else {
                    QVERIFY(keyOf(f, c).isEmpty());
                }
            }
        }
        // The order counts: the end-of-year form stands before the start-of-year one, and high
        // school before the lower levels.
        QCOMPARE(codes, (QStringList{"Sc.4.2", "Sc.4.1", "Sc.2.2", "Sc.2.1"}));
        QCOMPARE(tabs, (QStringList{"Sc.4.2\nLiceal", "Sc.4.1\nLiceal", "Sc.2.2\nPrimar+Gimnazial", "Sc.2.1\nPrimar+Gimnazial"}));
        // Level and moment are derived from the form: the 4.x forms are "liceal" and the 2.x ones
        // "primargimn", while the ending .2 means "sfarsit" and .1 means "inceput".
        QCOMPARE(levels, (QStringList{"liceal", "liceal", "primargimn", "primargimn"}));
        QCOMPARE(moments, (QStringList{"sfarsit", "inceput", "sfarsit", "inceput"}));
        QCOMPARE(chapters, 25);
        // Five tables belong to Sc.4.2, five to Sc.4.1 and two to Sc.2.2, which makes 12.
        QCOMPARE(tables, 12);
        // As many different keys as tables, so no two chapters share a key, not even those that
        // show the same dimension.
        QCOMPARE(keys.size(), 12);
        // Sc.4.1 goes from Cap.8 to Cap.10.
        QStringList sc41;
        for (const Cap &c : form("Sc.4.1").capitole)
            sc41 << c.cod;
        QCOMPARE(sc41.join(u' '), QStringLiteral("Cap.1 Cap.2 Cap.3 Cap.4 Cap.5 Cap.6 Cap.7 Cap.8 Cap.10 Cap.11 Cap.12 Cap.13"));
    }

    // A key is built from what sets its data apart: dimension, level and moment for the plain
    // dimensions, the dimension alone for the bac ones, and a fixed text for the rest.
    void keys_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::newRow("4.2 cap1") << "Sc.4.2"
                                  << "Cap.1" << int(Kind::ClassSituation) << "sc42_cap1";
        // The same dimension appears again under Sc.4.1 Cap.5, where the key ends in "inceput"
        // instead of "sfarsit".
        QTest::newRow("4.2 cap2") << "Sc.4.2"
                                  << "Cap.2" << int(Kind::Dim) << "dim|nationalitate|liceal|sfarsit";
        QTest::newRow("4.2 cap3") << "Sc.4.2"
                                  << "Cap.3" << int(Kind::BacDim) << "bacdim|specializare";
        QTest::newRow("4.2 cap4") << "Sc.4.2"
                                  << "Cap.4" << int(Kind::BacDim) << "bacdim|forma";
        QTest::newRow("4.2 cap5") << "Sc.4.2"
                                  << "Cap.5" << int(Kind::BacCap5) << "bac_cap5";
        // Kind::None goes with an empty key, here and in the last row, whose chapter code is a
        // dash.
        QTest::newRow("4.2 cap6") << "Sc.4.2"
                                  << "Cap.6" << int(Kind::None) << "";
        // The ages have a key with level and moment but no dimension.
        QTest::newRow("4.1 cap3") << "Sc.4.1"
                                  << "Cap.3" << int(Kind::VarsteNivel) << "varste|liceal|inceput";
        QTest::newRow("4.1 cap5") << "Sc.4.1"
                                  << "Cap.5" << int(Kind::Dim) << "dim|nationalitate|liceal|inceput";
        QTest::newRow("4.1 cap6") << "Sc.4.1"
                                  << "Cap.6" << int(Kind::Dim) << "dim|limba_predare|liceal|inceput";
        QTest::newRow("4.1 cap7") << "Sc.4.1"
                                  << "Cap.7" << int(Kind::Dim) << "dim|limba_moderna_1|liceal|inceput";
        QTest::newRow("4.1 cap8") << "Sc.4.1"
                                  << "Cap.8" << int(Kind::Dim) << "dim|limba_moderna_2|liceal|inceput";
        QTest::newRow("2.2 cap1") << "Sc.2.2"
                                  << "Cap.1" << int(Kind::ClassSituation) << "sc22_cap1";
        QTest::newRow("2.2 cap2") << "Sc.2.2"
                                  << "Cap.2" << int(Kind::Dim) << "dim|nationalitate|primargimn|sfarsit";
        QTest::newRow("2.1 rest") << "Sc.2.1"
                                  << "—" << int(Kind::None) << "";
    }
    void keys()
    {
        QFETCH(QString, form);
        QFETCH(QString, cap);
        QFETCH(int, kind);
        QFETCH(QString, key);
        // The local named form hides the helper, hence the leading colons.
        const Form &f = ::form(form);
        QCOMPARE(int(kindOf(capOf(f, cap))), kind);
        QCOMPARE(keyOf(f, capOf(f, cap)), key);
    }

    // Checks the two texts of a source: the instruction line, which carries its own bullet, and
    // the short label.
    void sources()
    {
        const Cap &last = form("Sc.2.1").capitole.last();
        // A chapter may have more than one source, and their order is part of the table.
        QCOMPARE(last.surse, (QList<Sursa>{Sursa::import400, Sursa::manual}));
        QCOMPARE(instructiune(last.surse.at(0)),
                 QStringLiteral("• Importă raportul SIIIR 400 actualizat (butonul „Import raport 400\" de sus)"));
        QCOMPARE(instructiune(last.surse.at(1)), QStringLiteral("• Se completează manual (nu există în datele VELATRO)"));
        QCOMPARE(instructiune(Sursa::bacDiplome),
                 QStringLiteral("• Importă rezultatele la bac (butonul „Import bac\"), AMBELE sesiuni (iulie/august), după contestații"));
        // Going through kSurse also pins the number and order of the sources: a new one would make
        // the list longer and fail here.
        QStringList labels;
        for (Sursa s : kSurse)
            labels << eticheta(s);
        QCOMPARE(labels, (QStringList{"Catalog Velatro (după corigențe)", "Import raport 400 (statistici)",
                                      "Import bac (ambele sesiuni, după contestații)", "Se completează manual"}));
    }

    // Counts come from the server in loose forms, and this is the one rule for reading them:
    // whatever is not a number counts as 0.
    void counts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("whole") << R"({"n":12})" << qint64(12);
        QTest::newRow("real truncated") << R"({"n":12.7})" << qint64(12);
        // Truncation goes toward zero: -3.9 gives -3, where rounding down would give -4.
        QTest::newRow("negative toward zero") << R"({"n":-3.9})" << qint64(-3);
        QTest::newRow("missing") << R"({})" << qint64(0);
        QTest::newRow("null") << R"({"n":null})" << qint64(0);
        QTest::newRow("not a number") << R"({"n":"abc"})" << qint64(0);
        // Digits inside a string are accepted, while the "abc" of the row above falls to 0.
        QTest::newRow("numeric text") << R"({"n":"7"})" << qint64(7);
    }
    void counts()
    {
        QFETCH(QString, reply);
        QFETCH(qint64, expected);
        QCOMPARE(count(obj(reply.toUtf8().constData()), "n"), expected);
    }

    // The name joins form code, chapter code and title with underscores. The dots of the codes are
    // dropped, so Sc.4.2 and Cap.1 give Sc42_Cap1, and the diacritics of the title stay.
    void fileNames_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("name");
        QTest::newRow("4.2/1") << "Sc.4.2"
                               << "Cap.1"
                               << "Sc42_Cap1_Elevi_după_situația_școlară";
        QTest::newRow("4.2/2") << "Sc.4.2"
                               << "Cap.2"
                               << "Sc42_Cap2_Elevi_din_România_pe_etnii";
        QTest::newRow("4.2/3") << "Sc.4.2"
                               << "Cap.3"
                               << "Sc42_Cap3_Reușiți_la_bac_pe_specializări";
        QTest::newRow("4.2/4") << "Sc.4.2"
                               << "Cap.4"
                               << "Sc42_Cap4_Reușiți_la_bac_pe_forme_de_învățământ";
        QTest::newRow("4.2/5") << "Sc.4.2"
                               << "Cap.5"
                               << "Sc42_Cap5_Rezultatele_examenului_de_bacalaureat";
        QTest::newRow("4.1/3") << "Sc.4.1"
                               << "Cap.3"
                               << "Sc41_Cap3_Elevi_pe_vârste_și_clase";
        QTest::newRow("4.1/5") << "Sc.4.1"
                               << "Cap.5"
                               << "Sc41_Cap5_Elevi_înscriși_după_etnie";
        QTest::newRow("4.1/6") << "Sc.4.1"
                               << "Cap.6"
                               << "Sc41_Cap6_Elevi_înscriși_pe_limbi_de_predare";
        QTest::newRow("4.1/7") << "Sc.4.1"
                               << "Cap.7"
                               << "Sc41_Cap7_Prima_limbă_modernă";
        QTest::newRow("4.1/8") << "Sc.4.1"
                               << "Cap.8"
                               << "Sc41_Cap8_A_doua_limbă_modernă";
        // The title is the same as for Sc.4.2 Cap.1, so the form code in front is what keeps the
        // two files apart.
        QTest::newRow("2.2/1") << "Sc.2.2"
                               << "Cap.1"
                               << "Sc22_Cap1_Elevi_după_situația_școlară";
        QTest::newRow("2.2/2") << "Sc.2.2"
                               << "Cap.2"
                               << "Sc22_Cap2_Elevi_pe_etnii";
    }
    void fileNames()
    {
        QFETCH(QString, form);
        QFETCH(QString, cap);
        QFETCH(QString, name);
        const Form &f = ::form(form);
        QCOMPARE(fileName(f, capOf(f, cap)), name);
    }

    // The limit covers the whole name, prefix included, but not the extension.
    void longTitleCutAt80()
    {
        // Form and chapter are copied so that the long title does not touch the shared table used
        // by the other slots.
        Form f = form("Sc.4.2");
        Cap c = capOf(f, "Cap.1");
        c.titlu = QString(120, u'x');
        const QString n = fileName(f, c);
        // The prefix Sc42_Cap1_ takes 10 characters, which leaves 70 of the 120 letters.
        QCOMPARE(n.size(), 80);
        QVERIFY(n.startsWith(QStringLiteral("Sc42_Cap1_xxx")));
        // The extension is added after the cut, so the full name has 85 characters and cannot lose
        // its ending.
        QCOMPARE(xlsxPath(n), n + QStringLiteral(".xlsx"));
    }

    // An ending of .xlsx in either case is kept as typed; anything else is not replaced but gets
    // .xlsx added after it.
    void extension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << "/tmp/a"
                              << "/tmp/a.xlsx";
        QTest::newRow("xlsx") << "/tmp/a.xlsx"
                              << "/tmp/a.xlsx";
        QTest::newRow("upper") << "/tmp/a.XLSX"
                               << "/tmp/a.XLSX";
        // The old format's ending stays inside the name, so the file type always matches what is
        // written.
        QTest::newRow("xls") << "/tmp/a.xls"
                             << "/tmp/a.xls.xlsx";
        QTest::newRow("other") << "/tmp/a.csv"
                               << "/tmp/a.csv.xlsx";
    }
    void extension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, path);
        QCOMPARE(xlsxPath(chosen), path);
    }

    // Covers the one table that writes a girls' zero as a dot, and how its total row is marked.
    void classSituationTable()
    {
        // The first row has a zero, a real number and missing fields, the second has no class name
        // and a cod that is not a number, and the third is the total.
        const json::object reply = obj(R"({"randuri":[
            {"clasa":"IX A","cod":2,"inceput_t":25,"inceput_f":0,"veniti_t":12.7,"prom_f":3},
            {"cod":"x","inceput_t":0},
            {"clasa":"TOTAL","cod":1,"inceput_t":0,"inceput_f":0}]})");
        const Table t = table(Kind::ClassSituation, reply);
        // One column for the class and seven pairs of T and f make 15.
        QCOMPARE(t.headers.size(), 15);
        QCOMPARE(t.headers.at(1).text, QStringLiteral("Înscriși\nla început\nT"));
        QVERIFY(t.headers.at(1).bold && !t.headers.at(1).pink);
        QCOMPARE(t.headers.at(2).text, QStringLiteral("Înscriși\nla început\nf"));
        QVERIFY(t.headers.at(2).pink);
        // Pairs start at index 1, so index 9 is the T of the fifth pair.
        QCOMPARE(t.headers.at(9).text, QStringLiteral("Alte\nsituații\nT"));
        QVERIFY(t.wide);
        QCOMPARE(t.rows.size(), 3);
        const QStringList first = texts(t.rows.at(0));
        // A zero and a missing count of girls both show as a dot, and 12.7 is cut to 12.
        QCOMPARE(first.mid(0, 5), (QStringList{"IX A", "25", "·", "12", "·"}));
        QCOMPARE(first.at(12), QStringLiteral("3")); // prom_f
        QVERIFY(!t.rows.at(0).total);
        // A cod of "x" must not be taken for the total mark; neither is the 2 of the first row.
        QVERIFY(!t.rows.at(1).total);
        // The dot is for the girls' columns: a zero total in a T column stays "0".
        QCOMPARE(texts(t.rows.at(1)).mid(0, 3), (QStringList{"", "0", "·"}));
        QVERIFY(t.rows.at(2).total);
        // Total rows are bold, and the pink of the girls' columns belongs to the column, so it
        // also shows in ordinary rows.
        QVERIFY(t.rows.at(2).cells.at(1).bold);
        QVERIFY(t.rows.at(0).cells.at(2).pink);
        // A reply without rows gives an empty list and a text to show in its place, and is not an
        // error.
        QVERIFY(table(Kind::ClassSituation, obj("{}")).rows.isEmpty());
        QCOMPARE(table(Kind::ClassSituation, obj("{}")).empty, QStringLiteral("Nu sunt date."));
    }

    void agesTable()
    {
        // The second cell has no f and a real t, the third is an empty object: both must still
        // fill their place, or later cells would shift to the left.
        const json::object reply = obj(R"({"coloane":["IX","X","XI"],
            "randuri":[{"varsta":15,"celule":[{"t":3,"f":1},{"t":2.9},{}],"total":{"t":5,"f":1}}],
            "total_col":[{"t":3,"f":1},{"t":2,"f":0},{"t":0,"f":0}],"total_general":{"t":5,"f":1}})");
        const Table t = table(Kind::VarsteNivel, reply);
        QStringList heads;
        for (const Header &h : t.headers)
            heads << h.text;
        // The middle headers come from the reply, so the width of this table changes with the
        // classes received.
        QCOMPARE(heads, (QStringList{"Vârstă", "IX", "X", "XI", "Total"}));
        QCOMPARE(t.note, QStringLiteral("Sus = total, jos (roz) = din care feminin."));
        // The age gets " ani" after it, 2.9 is cut to 2, and missing numbers count as 0.
        QCOMPARE(texts(t.rows.at(0)), (QStringList{"15 ani", "3/1", "2/0", "0/0", "5/1"}));
        QVERIFY(t.rows.at(0).cells.last().bold);
        // The last line is built from total_col and total_general, in the same column order as the
        // rows above it.
        QCOMPARE(texts(t.rows.at(1)), (QStringList{"TOTAL", "3/1", "2/0", "0/0", "5/1"}));
        QVERIFY(t.rows.at(1).total);
        // With columns but no ages there is no TOTAL line either, so the empty text can be shown.
        QVERIFY(table(Kind::VarsteNivel, obj(R"({"coloane":["IX"],"randuri":[]})")).rows.isEmpty());
        QCOMPARE(table(Kind::VarsteNivel, obj("{}")).empty, QStringLiteral("Nu sunt date importate."));
    }

    void otherTables()
    {
        const Table d = table(Kind::Dim, obj(R"({"randuri":[{"valoare":"română","total":10,"feminin":0}],
                                                  "total":{"total":10,"feminin":4}})"));
        // Here the total comes first, before the values, unlike in the ages table, where it closes
        // the list.
        QCOMPARE(texts(d.rows.at(0)), (QStringList{"TOTAL", "10", "4"}));
        QVERIFY(d.rows.at(0).total && d.rows.at(0).cells.at(2).pink && d.rows.at(0).cells.at(2).bold);
        // Only the class situation writes a girls' 0 as a dot.
        QCOMPARE(texts(d.rows.at(1)), (QStringList{"română", "10", "0"}));
        QVERIFY(!d.wide);
        QCOMPARE(table(Kind::Dim, obj(R"({"randuri":[],"total":{"total":3}})")).empty,
                 QStringLiteral("Nu sunt date importate pe acest nivel."));
        // A total without rows is not drawn: the table stays empty although the reply has a count
        // of 3.
        QVERIFY(table(Kind::Dim, obj(R"({"randuri":[],"total":{"total":3}})")).rows.isEmpty());

        const Table b = table(Kind::BacDim, obj(R"({"randuri":[{"valoare":"zi","prezentati_t":5,"prezentati_f":2,"reusiti_t":4}],
                                                     "total":{"prezentati_t":5,"prezentati_f":2,"reusiti_t":4,"reusiti_f":1}})"));
        // The four counts stand as presented T and f, then passed T and f. The missing reusiti_f
        // of the "zi" row reads as 0.
        QCOMPARE(texts(b.rows.at(0)), (QStringList{"TOTAL", "5", "2", "4", "1"}));
        QCOMPARE(texts(b.rows.at(1)), (QStringList{"zi", "5", "2", "4", "0"}));
        QCOMPARE(b.headers.at(1).text, QStringLiteral("Prez.\nTotal"));
        QVERIFY(b.wide);
        QCOMPARE(table(Kind::BacDim, obj("{}")).empty, QStringLiteral("Nu sunt date bac importate."));

        // This table has two fixed rows, so empty objects give zeros and not an empty table.
        const Table c = table(Kind::BacCap5, obj(R"({"prezentati":{},"reusiti":{},"prezentati_curent":{},"reusiti_curent":{}})"));
        QCOMPARE(c.rows.size(), 2);
        QCOMPARE(texts(c.rows.at(0)), (QStringList{"TOTAL", "0", "0", "0", "0"}));
        QCOMPARE(texts(c.rows.at(1)), (QStringList{"din care: din anul curent", "0", "0", "0", "0"}));
        // The current-year line is a part of the total, so just the first row is marked as one.
        QVERIFY(c.rows.at(0).total && !c.rows.at(1).total);
        // The heading is written out in full here, while the bac dimensions above shorten it to
        // "Prez.".
        QCOMPARE(c.headers.at(1).text, QStringLiteral("Prezentați\nTotal"));
    }

    // An empty expected text stands for no refusal and also for a refusal that brings no message.
    void refusals_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << R"({"success":false,"message":"Catalog închis."})"
                                 << "Catalog închis.";
        QTest::newRow("refused, no message") << R"({"success":false})"
                                             << "";
        QTest::newRow("no rows, no refusal") << R"({})"
                                             << "";
        // Just the JSON value false counts as a refusal: with success 0 the message is ignored.
        QTest::newRow("success 0 is not false") << R"({"success":0,"message":"x"})"
                                                << "";
        QTest::newRow("with rows") << R"({"success":true,"randuri":[]})"
                                   << "";
    }
    void refusals()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        // value_or turns an absent refusal into an empty string, so one comparison serves all the
        // rows.
        QCOMPARE(refusal(obj(reply.toUtf8().constData())).value_or(QString()), message);
    }

    // The export uses the same replies as the drawn tables but gives one flat header line and real
    // integers, so that the sheet can be summed.
    void exportRowsPerKind()
    {
        const ExportRows cls = exportRows(Kind::ClassSituation, obj(R"({"randuri":[
            {"clasa":"IX A","cod":2,"inceput_t":25,"inceput_f":0},{"clasa":"TOTAL","cod":1,"inceput_t":25.9}]})"));
        QCOMPARE(cls.size(), 3);
        QCOMPARE(cls.at(0).size(), 15);
        QCOMPARE(shown(cls.at(0)).mid(0, 5), (QStringList{"Clasa", "Înscriși la început (T)", "Înscriși la început (f)",
                                                          "Veniți prin transfer (T)", "Veniți prin transfer (f)"}));
        QCOMPARE(shown(cls.at(0)).last(), QStringLiteral("Repetenți (f)"));
        // No dots here: a girls' zero and a missing count are both written as the number 0.
        QCOMPARE(shown(cls.at(1)).mid(0, 4), (QStringList{"IX A", "#25", "#0", "#0"}));
        QCOMPARE(shown(cls.at(2)).mid(0, 2), (QStringList{"TOTAL", "#25"}));
        // An empty reply leaves the header row alone.
        QCOMPARE(exportRows(Kind::ClassSituation, obj(R"({"randuri":[]})")).size(), 1);

        const ExportRows cap5 = exportRows(Kind::BacCap5, obj("{}"));
        // The header and the two fixed rows are there even for an empty reply.
        QCOMPARE(cap5.size(), 3);
        QCOMPARE(shown(cap5.at(0)), (QStringList{"", "Prezentați (T)", "Prezentați (f)", "Reușiți (T)", "Reușiți (f)"}));
        QCOMPARE(shown(cap5.at(2)), (QStringList{"din care: din anul curent", "#0", "#0", "#0", "#0"}));

        const ExportRows bac =
            exportRows(Kind::BacDim, obj(R"({"randuri":[{"valoare":"zi","reusiti_f":2}],"total":{"prezentati_t":9}})"));
        QCOMPARE(shown(bac.at(0)).first(), QStringLiteral("Valoare"));
        // Missing counts in the total are filled with 0, and the total stands before the values,
        // as in the drawn table.
        QCOMPARE(shown(bac.at(1)), (QStringList{"TOTAL", "#9", "#0", "#0", "#0"}));
        QCOMPARE(shown(bac.at(2)), (QStringList{"zi", "#0", "#0", "#0", "#2"}));

        // The age is a text in this reply and a number in the drawn one above; both must give the
        // same form, such as "16 ani".
        const ExportRows ages = exportRows(Kind::VarsteNivel, obj(R"({"coloane":["IX","X"],
            "randuri":[{"varsta":"16","celule":[{"t":1,"f":1},{"t":2,"f":0}],"total":{"t":3,"f":1}}],
            "total_col":[{"t":1,"f":1},{"t":2,"f":0}],"total_general":{"t":3,"f":1}})"));
        // What the drawn table stacks in one cell is split into T and f here: two classes and the
        // total make 6 columns, 7 with the age.
        QCOMPARE(shown(ages.at(0)), (QStringList{"Vârstă", "IX (T)", "IX (f)", "X (T)", "X (f)", "Total (T)", "Total (f)"}));
        QCOMPARE(shown(ages.at(1)), (QStringList{"16 ani", "#1", "#1", "#2", "#0", "#3", "#1"}));
        QCOMPARE(shown(ages.at(2)), (QStringList{"TOTAL", "#1", "#1", "#2", "#0", "#3", "#1"}));

        const ExportRows dim = exportRows(Kind::Dim, obj(R"({"randuri":[],"total":{"total":4,"feminin":1}})"));
        // The drawn table is empty for a reply like this one, but the export still writes the
        // TOTAL row under its header.
        QCOMPARE(dim.size(), 2);
        QCOMPARE(shown(dim.at(0)), (QStringList{"Valoare", "Total", "din care feminin"}));
        QCOMPARE(shown(dim.at(1)), (QStringList{"TOTAL", "#4", "#1"}));
    }

    // Writes a book, reads it back from memory and checks the cell types, which the row lists
    // alone cannot show.
    void workbookReadBack()
    {
        const ExportRows rows =
            exportRows(Kind::Dim, obj(R"({"randuri":[{"valoare":"12","total":3,"feminin":1}],"total":{"total":3,"feminin":1}})"));
        xlsx::Reader reader(workbook(rows));
        QCOMPARE(reader.sheetNames(), QStringList{QStringLiteral("Sheet1")});
        const QList<xlsx::Row> read = reader.rows(0);
        // The header, the total and one value make 3 rows.
        QCOMPARE(read.size(), 3);
        QCOMPARE(xlsx::valueText(read.at(0).cell(2)), QStringLiteral("din care feminin"));
        QCOMPARE(read.at(1).cell(0)->type, xlsx::CellType::Text);
        // Counts must reach the sheet as integers, while the names beside them stay text.
        QCOMPARE(read.at(1).cell(1)->type, xlsx::CellType::Integer);
        QCOMPARE(read.at(1).cell(1)->integer, qint64(3));
        // A value that looks like a number stays the server's text.
        QCOMPARE(read.at(2).cell(0)->type, xlsx::CellType::Text);
        QCOMPARE(xlsx::valueText(read.at(2).cell(0)), QStringLiteral("12"));
        QCOMPARE(read.at(2).cell(2)->integer, qint64(1));
    }
};

// No widgets are used, so the test runs without a display. The moc include after it is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSituatiiStatistice)
#include "test_situatii_statistice.moc"
