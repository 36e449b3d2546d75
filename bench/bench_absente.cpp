// Filtering the school's absences table on every keystroke: 10,000 rows,
// a search text, a class and a threshold. The figure to watch is the time
// per filtering (under a frame, 16 ms).
#include "modules/rapoarte/absente_scoala.h"

#include <benchmark/benchmark.h>

namespace {
QList<AbsenteScoala::Rand> makeRows(int n)
{
    QList<AbsenteScoala::Rand> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        AbsenteScoala::Rand r;
        r.clasa = QStringLiteral("a %1-a %2").arg(5 + i % 8).arg(QChar(u'A' + i % 4));
        r.nume = QStringLiteral("Elevul Ștefănescu Număr %1").arg(i);
        r.cnp = QStringLiteral("50909150%1").arg(10000 + i);
        r.total = i % 50;
        r.motivate = i % 20;
        r.nemotivate = r.total - std::min(r.total, r.motivate);
        r.cautare = (r.nume + u' ' + r.cnp).toLower();
        rows.append(r);
    }
    return rows;
}

void BM_FilterKeystroke(benchmark::State &state)
{
    const QList<AbsenteScoala::Rand> rows = makeRows(10000);
    const QStringList typed{QStringLiteral("s"), QStringLiteral("șt"), QStringLiteral("ștef"), QStringLiteral("1234"),
                            QStringLiteral("")};
    int k = 0;
    for (auto _ : state) {
        auto idx = AbsenteScoala::filtreaza(rows, k % 3 == 0 ? QStringLiteral("a 7-a B") : QString(),
                                            typed[k % typed.size()], k % 2 ? 10 : 0);
        benchmark::DoNotOptimize(idx);
        ++k;
    }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
