// The canteen invoice at its largest: a 300-line invoice laid out and
// written as PDF (< 100 ms), and the editor's totals over 200 typed lines
// recomputed as after a keystroke (< 2 ms), and with every line's text.
#include "bench_gui_main.h"
#include "modules/cantina/cantina_factura_linii.h"
#include "modules/cantina/cantina_factura_pdf.h"

#include <benchmark/benchmark.h>

namespace {

// Times the canteen invoice in two forms: stored lines written as a PDF, and typed lines held in
// Cantina::LiniiFactura and totalled. The PDF input is JSON with numeric amounts, while the
// editor's input is text with decimal commas, so its totals include reading that text. The two
// editor benchmarks fill their lines in the same way and differ in what a pass does, so their
// difference is roughly the cost of the line texts less that of one changed price.
void BM_FacturaPdf300(benchmark::State &state)
{
    json::array linii;
    for (int i = 0; i < 300; ++i)
        linii.push_back(json::object{{"denumire", "Prânz elev — Popescu Ion, clasa a IX-a A, ziua " + std::to_string(i % 28 + 1)},
                                     {"um", "porție"},
                                     {"cantitate", 1 + i % 3},
                                     {"pret_unitar", 12.5},
                                     {"valoare_fara_tva", 12.5 * (1 + i % 3)},
                                     {"valoare_tva", 1.125 * (1 + i % 3)},
                                     {"cota_tva", 9}});
    const json::object factura{{"serie", "CANT"},
                               {"numar", 106},
                               {"data_factura", "2025-03-28"},
                               {"client_tip", "PJ"},
                               {"client_denumire", "Asociația Părinților „Alecsandri”"},
                               {"client_cui", "RO1234567"},
                               {"total_fara_tva", 7500},
                               {"total_tva", 675},
                               {"total", 8175}};
    const json::object setari{{"furnizor_denumire", "Cantina Liceului Teoretic „Vasile Alecsandri”"},
                              {"furnizor_cui", "RO4353467"},
                              {"furnizor_adresa", "Str. Vasile Alecsandri nr. 37"},
                              {"furnizor_oras", "Bacău"},
                              {"furnizor_iban", "RO49AAAA1B31007593840000"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(CantinaFacturaPdf::genereaza(factura, QStringLiteral("Dumitru Ioana"), linii, setari));
}
BENCHMARK(BM_FacturaPdf300)->Unit(benchmark::kMillisecond);

void BM_Totaluri200(benchmark::State &state)
{
    Cantina::LiniiFactura l;
    l.setCota(9);
    l.incarca({});
    for (int i = 0; i < 200; ++i) {
        if (i)
            l.adauga();
        l.linie(i).cantitate = QString::number(1 + i % 4) + QStringLiteral(",5");
        l.linie(i).pret = QStringLiteral("12,50");
    }
    for (auto _ : state) {
        // Stands for the keystroke. "12,5" has the same value as "12,50", so the totals stay the
        // same from pass to pass.
        l.linie(7).pret = QStringLiteral("12,5");
        const Cantina::Totaluri t = l.totaluri();
        benchmark::DoNotOptimize(t.total());
    }
}
BENCHMARK(BM_Totaluri200)->Unit(benchmark::kMicrosecond);

// What the editor redraws after a keystroke: the totals and every line's text.
void BM_TotaluriSiTexte200(benchmark::State &state)
{
    Cantina::LiniiFactura l;
    l.setCota(9);
    l.incarca({});
    for (int i = 0; i < 200; ++i) {
        if (i)
            l.adauga();
        l.linie(i).cantitate = QString::number(1 + i % 4) + QStringLiteral(",5");
        l.linie(i).pret = QStringLiteral("12,50");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(l.totaluri().total());
        // Asks for the text of all 200 lines, although no line has changed since the previous
        // pass.
        for (const Cantina::Linie &x : l.linii())
            benchmark::DoNotOptimize(x.text());
    }
}
BENCHMARK(BM_TotaluriSiTexte200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
