// Ticking a component in the menu editor's catalogue of 1,000 components
// (200 of them ticked): the tick, the menu's total over the catalogue and
// its money text, what the editor redraws per tick (< 2 ms).
#include "modules/cantina/cantina_componente_model.h"
#include "modules/cantina/cantina_valori.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

void BM_Bifa1000(benchmark::State &state)
{
    boost::json::array catalog;
    for (int i = 0; i < 1000; ++i)
        catalog.push_back(boost::json::object{{"id_componenta", i + 1},
                                              {"denumire", "Componenta " + std::to_string(i)},
                                              {"um", "porție"},
                                              {"pret_curent", i % 3 == 0 ? boost::json::value(std::to_string(i % 17) + ".50")
                                                                         : boost::json::value(i % 11 + 0.25)}});
    CantinaComponenteModel model;
    model.setComponente(catalog);
    for (int i = 0; i < 1000; i += 5)
        model.comuta(i);
    QString text;
    QObject::connect(&model, &CantinaComponenteModel::bifateChanged, [&] { text = Cantina::textBani(model.total()); });
    int row = 0;
    for (auto _ : state) {
        model.comuta(row);
        benchmark::DoNotOptimize(text);
        row = (row + 7) % 1000;
    }
}
BENCHMARK(BM_Bifa1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
