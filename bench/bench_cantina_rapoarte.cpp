// The canteen's cash register book at the size of a busy year: 2,000
// movements laid out and written as PDF, and the file written into its
// folder (< 150 ms together).
#include "bench_gui_main.h"
#include "modules/cantina/cantina_rapoarte_pdf.h"
#include "platform/private_files.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Times the making of a cash register PDF together with writing it to disk. registru builds the
// movements and their running balance as JSON before the loop; each pass lays them out again and
// writes the bytes to one path in a temporary folder. The result of the write is consumed, but a
// failed write does not stop the run.
json::object registru(int n)
{
    json::array m;
    double sold = 500;
    for (int i = 0; i < n; ++i) {
        const bool incasare = i % 4 != 3;
        const double suma = 10 + (i % 37) * 1.25;
        // Three receipts are followed by one payment. From 500 the first four rows give 510,
        // 521.25, 533.75 and 520; steps of 1.25 are exact in a double, so the balance gathers no
        // rounding error.
        sold += incasare ? suma : -suma;
        json::object o{{"tip", incasare ? "incasare" : "plata"},
                       {"suma", suma},
                       {"document", (incasare ? "CH " : "DP ") + std::to_string(1000 + i)},
                       {"data", "2025-03-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1)},
                       {"sold", sold}};
        if (i % 5)
            o["descriere"] = "Încasare masă elev — Popescu Ion, clasa a IX-a A";
        m.push_back(std::move(o));
    }
    return json::object{{"sold_initial", 500}, {"total_incasari", 1}, {"total_plati", 2}, {"sold_final", sold}, {"miscari", m}};
}

void BM_RegistruCasa2000(benchmark::State &state)
{
    const json::object antet{{"denumire", "Liceul Teoretic „Vasile Alecsandri” Bacău"},
                             {"adresa", "Str. Vasile Alecsandri 37"},
                             {"cif", "4353467"},
                             {"telefon", "0234 512 345"},
                             {"director", "Prof. Maria Popescu"}};
    const json::object r = registru(2000);
    // Deletes the folder and the file in it when the benchmark function returns.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Registru_casa_2025-03-01_2025-03-31.pdf"));
    for (auto _ : state) {
        const QByteArray bytes = CantinaRapoartePdf::registruCasa(antet, QStringLiteral("2025-03-01"),
                                                                  QStringLiteral("2025-03-31"), r);
        benchmark::DoNotOptimize(PrivateFiles::writeFile(path, bytes));
    }
}
BENCHMARK(BM_RegistruCasa2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
