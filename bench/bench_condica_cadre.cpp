// Searching the register's staff list on every keystroke: 2,000 rows, a
// name search as the wizard's first step applies it (case-blind, names
// only). The figure to watch is the time per filtering (under a frame, 16 ms).
#include "modules/condica/condica_admin.h"

#include <benchmark/benchmark.h>

namespace {
boost::json::array makeRows(int n)
{
    boost::json::array rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        boost::json::object o;
        o["cnp"] = QStringLiteral("19701%1").arg(100000 + i).toStdString();
        if (i % 50 != 0)
            o["nume"] = QStringLiteral("Ștefănescu Ioana Număr %1").arg(i).toStdString();
        rows.push_back(o);
    }
    return rows;
}

void BM_FilterStaff(benchmark::State &state)
{
    const boost::json::array rows = makeRows(2000);
    const QStringList typed{QStringLiteral("ș"), QStringLiteral("ȘTEF"), QStringLiteral("ioana"),
                            QStringLiteral("1234"), QStringLiteral("număr 19")};
    int k = 0;
    for (auto _ : state) {
        const QString &q = typed[k++ % typed.size()];
        int n = 0;
        for (const boost::json::value &v : rows)
            n += CondicaAdmin::potrivire(v.as_object(), q) ? 1 : 0;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FilterStaff)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
