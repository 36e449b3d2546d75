// The record-book report's detail filter over 20,000 grade and absence rows,
// as each keystroke in a filter runs it (the screen needs it under 16 ms).
#include "modules/rapoarte/carnet_raport.h"

#include <benchmark/benchmark.h>

namespace {

// Times the record-book filter on rows held in memory. makeRows builds JSON and reads it through
// CarnetRaport::citeste, so the filter gets rows of the kind that function produces; the absence
// counts per CNP are computed once, outside the loop, and passed to each call. One benchmark
// combines several criteria and the other uses a name alone.
QList<CarnetRaport::Rand> makeRows(int n)
{
    json::array a;
    const char *subjects[] = {"Matematică", "Limba și literatura română", "Fizică", "Chimie", "Informatică",
                              "Biologie"};
    // The cycles depend on each other. Name and CNP repeat every 30 rows and the subject every 6,
    // so a student has one subject throughout; absences fall on multiples of 4, so just the
    // even-numbered students have them.
    for (int i = 0; i < n; ++i) {
        json::object r;
        const bool abs = i % 4 == 0;
        r["tip"] = abs ? "absenta" : "nota";
        r["clasa"] = "a IX-a A";
        r["nume"] = jr::toJson(QStringLiteral("Elev %1 Popescu").arg(i % 30));
        r["cnp"] = jr::toJson(QStringLiteral("50909150%1").arg(i % 30, 5, 10, QLatin1Char('0')));
        r["disciplina"] = subjects[i % 6];
        if (!abs)
            r["nota"] = 1 + i % 10;
        r["data"] = jr::toJson(
            QStringLiteral("2026-%1-%2").arg(9 + i % 4, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        r["motivat"] = i % 8 == 0;
        a.push_back(std::move(r));
    }
    return CarnetRaport::citeste(a);
}

void BM_FilterDetail(benchmark::State &state)
{
    const QList<CarnetRaport::Rand> rows = makeRows(int(state.range(0)));
    const QHash<QString, int> abs = CarnetRaport::absPerCnp(rows);
    CarnetRaport::Filtre f;
    // Of the names containing "elev 1" in any case, those of students 12 and 18 go with this
    // subject. Both have hundreds of absence rows, well over the minimum of 2.
    f.nume = QStringLiteral("elev 1");
    f.disciplina = QString::fromUtf8("Matematică");
    f.de = QDate(2026, 9, 10);
    f.pana = QDate(2026, 11, 20);
    f.absMin = QStringLiteral("2");
    for (auto _ : state) {
        QList<int> kept = CarnetRaport::filtreaza(rows, abs, f);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_FilterDetail)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FilterByName(benchmark::State &state)
{
    const QList<CarnetRaport::Rand> rows = makeRows(int(state.range(0)));
    const QHash<QString, int> abs = CarnetRaport::absPerCnp(rows);
    CarnetRaport::Filtre f;
    // Each generated name contains this word, so the name rules out no row and the result is long.
    f.nume = QStringLiteral("popescu");
    for (auto _ : state) {
        QList<int> kept = CarnetRaport::filtreaza(rows, abs, f);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_FilterByName)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
