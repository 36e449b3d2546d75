// The statistical situations' twelve chapter tables drawn from held replies
// at the size of a large school: class situations of 60 rows, ages by class
// over 10 columns, dimension and baccalaureate tables (budget 20 ms for all
// twelve, what a structure change costs once the replies are in).
#include "modules/statistici/situatii_statistice.h"

#include <benchmark/benchmark.h>

using namespace Statistici;

namespace {

// The seven categories of a row share one pair of values: `_t` is a whole number from 20 to 26,
// `_f` a real 0, 1.5 or 3. Row 8 gives 21 and 3.0.
json::object classSituation(int rows)
{
    json::array randuri;
    for (int i = 0; i < rows; ++i) {
        json::object r;
        r["clasa"] = jr::toJson(QStringLiteral("Clasa %1").arg(i));
        // Just the last row gets code 1: row 59 of 60.
        r["cod"] = i + 1 == rows ? 1 : 2;
        for (const char *m : {"inceput", "veniti", "transf", "aband", "alte", "prom", "rep"}) {
            r[std::string(m) + "_t"] = 20 + i % 7;
            r[std::string(m) + "_f"] = (i % 3) * 1.5;
        }
        randuri.push_back(r);
    }
    json::object o;
    o["randuri"] = randuri;
    return o;
}

// Labels, column totals and the cells of each row run over the same `cols`, so position c means
// the same column in all three. Ten columns are labelled 5 to 14.
json::object ages(int cols, int rows)
{
    json::array coloane, randuri, totalCol;
    auto tf = [](int t, int f) {
        json::object c;
        c["t"] = t;
        c["f"] = f;
        return c;
    };
    for (int c = 0; c < cols; ++c) {
        coloane.push_back(jr::toJson(QString::number(c + 5)));
        totalCol.push_back(tf(40, 20));
    }
    for (int r = 0; r < rows; ++r) {
        json::array celule;
        for (int c = 0; c < cols; ++c)
            celule.push_back(tf(r + c, c));
        json::object row;
        row["varsta"] = 10 + r;
        row["celule"] = celule;
        // The totals are constants, not sums: with 10 columns the `t` values of row 0 add up to
        // 45, yet its total says 100.
        row["total"] = tf(100, 50);
        randuri.push_back(row);
    }
    json::object o;
    o["coloane"] = coloane;
    o["randuri"] = randuri;
    o["total_col"] = totalCol;
    o["total_general"] = tf(400, 200);
    return o;
}

json::object dim(int rows)
{
    json::array randuri;
    for (int i = 0; i < rows; ++i) {
        json::object r;
        r["valoare"] = jr::toJson(QStringLiteral("Valoare %1").arg(i));
        r["total"] = 10 + i;
        r["feminin"] = i;
        r["prezentati_t"] = 10 + i;
        r["prezentati_f"] = i;
        r["reusiti_t"] = 5 + i;
        // Integer division: row 19 has 24 in `reusiti_t` and 9 in `reusiti_f`.
        r["reusiti_f"] = i / 2;
        randuri.push_back(r);
    }
    json::object tot;
    tot["total"] = 500;
    tot["feminin"] = 250;
    json::object o;
    o["randuri"] = randuri;
    o["total"] = tot;
    return o;
}

void BM_TwelveChapterTables(benchmark::State &state)
{
    // The replies are built once, before the timed loop, so a pass costs only table() and the walk
    // over its rows. The kind is stored beside each reply because table() needs both, and the
    // default branch gives one shape of reply to every remaining kind.
    QList<QPair<Kind, json::object>> held;
    for (const Form &f : formulare()) {
        for (const Cap &c : f.capitole) {
            switch (kindOf(c)) {
            case Kind::ClassSituation:
                held.append({Kind::ClassSituation, classSituation(60)});
                break;
            case Kind::VarsteNivel:
                held.append({Kind::VarsteNivel, ages(10, 12)});
                break;
            case Kind::None:
                break;
            default:
                held.append({kindOf(c), dim(20)});
                break;
            }
        }
    }
    for (auto _ : state) {
        // The cell sum gives the compiler a result it must keep. One pass covers all held replies,
        // so the reported time is for the whole set, not per table.
        int cells = 0;
        for (const auto &[kind, reply] : held) {
            const Table t = table(kind, reply);
            for (const Row &r : t.rows)
                cells += int(r.cells.size());
        }
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_TwelveChapterTables)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
