// The own student base's import of a national-registry "report 400"
// workbook of 5,000 students (two title rows, sixteen columns, CNPs as
// numbers, birth dates as date cells): reading the first sheet, finding the
// header, checking every row and building the entries. The budget is 300 ms
// per workbook; the figure is the mean time per read.
#include "modules/foi_matricole/baza_proprie_import.h"
#include "raport400_sample.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray raport(int students)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = raport400::sheet(wb);
    const QStringList antet{"CNP",
                            "Nume",
                            "Inițiala tatălui",
                            "Prenume 1",
                            "Prenume 2",
                            "Prenume 3",
                            "Data nașterii",
                            "Localitate naștere",
                            "Naționalitate",
                            "Vol.",
                            "Nr.",
                            "Pag.",
                            "Filiera",
                            "Profil",
                            "Specializare/Calificare",
                            "Domeniu"};
    for (int c = 0; c < antet.size(); ++c)
        s.setText(2, c, antet[c]);
    for (int i = 0; i < students; ++i) {
        const int r = i + 3;
        const QDate d = raport400::nastere(i);
        s.setNumber(r, 0, raport400::cnp(i, d));
        s.setText(r, 1, QStringLiteral("Popescu%1").arg(i));
        s.setText(r, 2, QStringLiteral("M"));
        s.setText(r, 3, QStringLiteral("Andrei"));
        s.setText(r, 4, QStringLiteral("Ștefan"));
        s.setDate(r, 6, d);
        s.setText(r, 7, QStringLiteral("Bacău"));
        s.setText(r, 8, QStringLiteral("Română"));
        s.setText(r, 9, QString::number(i / 500 + 1));
        s.setText(r, 10, QString::number(i));
        s.setText(r, 11, QString::number(i / 20 + 1));
        s.setText(r, 12, QStringLiteral("Teoretică"));
        s.setText(r, 13, QStringLiteral("Real"));
        s.setText(r, 14, QStringLiteral("Matematică-Informatică"));
    }
    return wb.toBytes();
}

void BM_RaportCinciMii(benchmark::State &state)
{
    const QByteArray bytes = raport(5000);
    size_t entries = 0;
    for (auto _ : state) {
        const BazaProprieImport::Rezultat r = BazaProprieImport::citeste(bytes);
        entries = r.elevi.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = double(entries);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_RaportCinciMii)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
