// The statistics' report-400 reading of a workbook of 2,000 students and all
// 92 columns (two title rows, CNPs as numbers, birth dates as date cells, the
// other dates as texts): reading the first sheet, finding the header,
// building every record and checking its CNP. The budget is 500 ms per
// workbook; the figure is the mean time per read.
#include "modules/statistici/import_raport.h"
#include "raport400_sample.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray raport(int students)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = raport400::sheet(wb);
    const auto &cols = StatImport::coloane400();
    for (int c = 0; c < cols.size(); ++c)
        s.setText(2, c, QLatin1String(cols[c].second));
    for (int i = 0; i < students; ++i) {
        const int r = i + 3;
        const QDate d = raport400::nastere(i);
        s.setNumber(r, 0, raport400::cnp(i, d));
        for (int c = 1; c < cols.size(); ++c) {
            const QLatin1String k(cols[c].first);
            if (k == QLatin1String("data_nastere"))
                s.setDate(r, c, d);
            else if (k.startsWith(QLatin1String("data_")))
                s.setText(r, c, QStringLiteral("15.09.2024"));
            else
                s.setText(r, c, QStringLiteral("%1 %2").arg(k).arg(i % 37));
        }
    }
    return wb.toBytes();
}

void BM_Raport400DouaMii(benchmark::State &state)
{
    const QByteArray bytes = raport(2000);
    size_t records = 0;
    for (auto _ : state) {
        const StatImport::Citire c = StatImport::citesteRaport400(bytes);
        records = c.elevi.size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = double(records);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_Raport400DouaMii)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
