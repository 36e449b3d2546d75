// The global template library of a large back end: 1,000 templates over
// the eighteen kinds and a few unknown keys, grouped, each group sorted by
// name and the groups by label, as every load and chip choice does (budget
// 16 ms, one frame); and the own library's grouping by type.
#include "modules/contracte/contracte_templates.h"

#include <benchmark/benchmark.h>

namespace {

QList<Contracte::TemplateGlobal> makeGlobal(int n)
{
    using namespace Contracte;
    QList<TemplateGlobal> out;
    const QList<DocumentKind> &kinds = documentKinds();
    for (int i = 0; i < n; ++i) {
        TemplateGlobal t;
        t.id = i + 1;
        t.categorie = i % 23 == 0 ? QStringLiteral("categorie_%1").arg(i % 3) : QString::fromLatin1(kinds[i % kinds.size()].key);
        t.denumire = QStringLiteral("%1 model %2 — Școala Gimnazială").arg(i % 2 ? QStringLiteral("Înștiințare") : QStringLiteral("cerere")).arg((i * 7919) % n);
        t.fisierNume = QStringLiteral("model_%1.docx").arg(i);
        out.append(t);
    }
    return out;
}

void BM_GroupGlobal(benchmark::State &state)
{
    const QList<Contracte::TemplateGlobal> templates = makeGlobal(1000);
    for (auto _ : state) {
        auto groups = Contracte::groupGlobal(templates, std::nullopt);
        auto chips = Contracte::presentCategories(templates);
        benchmark::DoNotOptimize(groups);
        benchmark::DoNotOptimize(chips);
    }
}
BENCHMARK(BM_GroupGlobal)->Unit(benchmark::kMillisecond);

void BM_GroupOwn(benchmark::State &state)
{
    QList<Contracte::TemplatePersonal> own;
    for (const Contracte::TemplateGlobal &g : makeGlobal(1000)) {
        Contracte::TemplatePersonal t;
        t.id = g.id;
        t.tip = g.categorie;
        t.denumire = g.denumire;
        own.append(t);
    }
    for (auto _ : state) {
        auto groups = Contracte::groupOwnByType(own);
        benchmark::DoNotOptimize(groups);
    }
}
BENCHMARK(BM_GroupOwn)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
