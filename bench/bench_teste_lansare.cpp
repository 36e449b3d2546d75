// The launches tab at scale: 2,000 launches filtered on every keystroke of
// the search, with a state chip set, stay well inside a frame (16 ms).
#include "modules/teste/teste_lansare.h"

#include <benchmark/benchmark.h>

namespace {

QList<Trimitere> launches(int n)
{
    QList<Trimitere> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        Trimitere t;
        t.id = i;
        t.titluAfisat = i % 4 ? QStringLiteral("Evaluare %1 - clasa a %2-a B").arg(i).arg(5 + i % 8) : QString();
        t.chestionarTitlu = QStringLiteral("Fracții și ecuații, varianta %1").arg(i % 17);
        if (i % 3)
            t.notaProfesor = QStringLiteral("Lucrați individual, %1 minute, fără calculator").arg(20 + i % 30);
        t.incepeLa = QStringLiteral("2026-12-20 08:00:00");
        t.expiraLa = QStringLiteral("2027-01-20 09:00:00");
        t.esteActiva = i % 5 == 0;
        out.append(t);
    }
    return out;
}

void BM_FilterPerKeystroke(benchmark::State &state)
{
    TesteLansare::Index idx;
    idx.reset(launches(2000));
    const QString typed = QStringLiteral("fără calculator");
    int k = 0;
    for (auto _ : state) {
        // One more character each time, as the teacher types.
        const QString q = typed.left(1 + k % typed.size());
        benchmark::DoNotOptimize(idx.filter(q, k % 2 ? QStringLiteral("active") : QStringLiteral("toate")).size());
        ++k;
    }
}
BENCHMARK(BM_FilterPerKeystroke)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State &state)
{
    const QList<Trimitere> all = launches(2000);
    for (auto _ : state) {
        TesteLansare::Index idx;
        idx.reset(all);
        benchmark::DoNotOptimize(idx.all().size());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
