// The scholarship lists at the size of a large unit: 5,000 awarded rows
// filtered by text, type and class with their total (what every keystroke in
// the search field costs, budget 16 ms), "Selectează tot (filtrat)" over
// 5,000 data-entry records (budget 50 ms), and 5,000 payment-statement lines
// (some amounts with a decimal comma) filtered and totalled (budget 16 ms).
#include "modules/burse/burse_records.h"

#include <benchmark/benchmark.h>

namespace {

QList<json::object> makeRows(int n)
{
    static const char *names[] = {"Popescu", "Ionescu", "Dumitrescu", "Georgescu", "Munteanu", "Rusu", "Stan", "Lungu"};
    static const char *classes[] = {"IX A", "IX B", "X A", "X B", "XI A", "XII C", "V A", "VIII B"};
    QList<json::object> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        json::object o;
        o["id_burse_scolare"] = 1000 + i;
        o["numele"] = names[i % 8];
        o["prenumele1"] = "Andrei";
        o["prenumele2"] = i % 3 ? "Maria" : "";
        o["cnp"] = jr::toJson(QStringLiteral("50903150%1").arg(40000 + i % 60000, 5, 10, QLatin1Char('0')));
        o["clasa_eticheta"] = classes[(i / 8) % 8];
        o["id_tip_bursa"] = (i % 4) + 1;
        o["tip_bursa"] = "Bursă de ajutor social";
        o["id_luna_anul"] = (i % 12) + 1;
        o["numar_zile"] = 20;
        o["valoare"] = i % 5 ? json::value(200.5) : json::value("150.25");
        rows << o;
    }
    return rows;
}

void BM_AwardedFilterAndTotal(benchmark::State &state)
{
    const QList<json::object> rows = makeRows(5000);
    const Burse::BurseFilter f{QStringLiteral("escu"), 2, QStringLiteral("IX A")};
    for (auto _ : state) {
        const QList<int> shown = Burse::filtered(rows, f);
        const double t = Burse::total(rows, shown);
        benchmark::DoNotOptimize(t);
        // The options are computed at every build too.
        benchmark::DoNotOptimize(Burse::typeOptions(rows));
        benchmark::DoNotOptimize(Burse::classOptions(rows));
    }
}
BENCHMARK(BM_AwardedFilterAndTotal)->Unit(benchmark::kMillisecond);

void BM_SelectAllFiltered(benchmark::State &state)
{
    const QList<json::object> rows = makeRows(5000);
    const QList<int> shown = Burse::filtered(rows, Burse::IntroFilter{});
    for (auto _ : state) {
        QSet<qint64> sel;
        Burse::toggleAllShown(sel, rows, shown);
        benchmark::DoNotOptimize(Burse::selectedShown(sel, rows, shown));
    }
}
BENCHMARK(BM_SelectAllFiltered)->Unit(benchmark::kMillisecond);

void BM_StatementFilterAndTotal(benchmark::State &state)
{
    QList<json::object> rows;
    rows.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        json::object o;
        o["nume_prenume"] = i % 2 ? "Popescu Andrei" : "Ionescu Maria";
        o["clasa"] = i % 3 ? "IX A" : "X B";
        o["cnp"] = jr::toJson(QStringLiteral("509031504%1").arg(1000 + i % 9000));
        o["descriere"] = "Bursă de ajutor social, luna 3, 20 zile";
        o["valoare"] = i % 4 ? json::value(200.5) : json::value("150,25");
        rows << o;
    }
    const Burse::StatFilter f{QStringLiteral("pop"), QStringLiteral("IX A")};
    for (auto _ : state) {
        const QList<int> shown = Burse::filtered(rows, f);
        benchmark::DoNotOptimize(Burse::total(rows, shown));
        benchmark::DoNotOptimize(Burse::classOptions(rows, "clasa"));
    }
}
BENCHMARK(BM_StatementFilterAndTotal)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
