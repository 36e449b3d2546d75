// The library's documents at their sizes of a busy school: a 2,000-row
// report as its table PDF (< 300 ms) and as its workbook (< 100 ms), 1,000
// barcode labels (< 400 ms) and 500 catalogue cards (< 800 ms).
#include "bench_gui_main.h"
#include "core/json/json_read.h"
#include "modules/biblioteca/biblio_etichete_pdf_service.h"
#include "modules/biblioteca/biblio_fise_catalog_pdf_service.h"
#include "modules/biblioteca/biblio_raport_excel_service.h"
#include "modules/biblioteca/biblio_raport_pdf_service.h"

#include <benchmark/benchmark.h>

namespace {

// Times four document generators on synthetic library data. columns and rows supply JSON that the
// PDF report and the workbook share, so the two figures describe the same table; the catalogue
// cards take the rows without a column list, and the labels build their own smaller objects. All
// input is made before the timing loops, which hold nothing but the generator calls. The k of a
// column names the key to be found in each row, so the two functions have to change together.
json::array columns()
{
    // The parsed value is a temporary; the array is copied out into the return value before it
    // goes away. Two columns carry a w, 3 for the title and 2 for the author, and the others leave
    // it out.
    return jr::parse(R"([{"k":"inventar","e":"Nr. inv."},{"k":"data_intrarii","e":"Data intrării"},
        {"k":"titlu","e":"Titlu","w":3},{"k":"autorul","e":"Autor","w":2},{"k":"cota","e":"CZU"},{"k":"pret","e":"Preț"}])")
        ->as_array();
}

json::array rows(int n)
{
    json::array a;
    // The number in the inventory field and in the title makes each row's text differ: row 5 gets
    // "1005" and "volumul 5". The keys after pret have no column in columns(); they are there in
    // the rows that the cards receive too.
    for (int i = 0; i < n; ++i)
        a.push_back(json::object{{"inventar", std::to_string(1000 + i)},
                                 {"data_intrarii", "2023-09-15"},
                                 {"titlu", "Amintiri din copilărie, ediție școlară volumul " + std::to_string(i)},
                                 {"autorul", "Ion Creangă"},
                                 {"cota", "821.135.1-31"},
                                 {"pret", "25,50"},
                                 {"cota_denumire", "Literatură română"},
                                 {"editura", "Minerva"},
                                 {"locul_aparitiei", "București"},
                                 {"anul_aparitiei", "2012"},
                                 {"isbn", "978-973-21-0964-2"},
                                 {"gestiune", "Fond de bază"},
                                 {"locatie", "Sala 1 · 3 · 2 · A"},
                                 {"regim", "imprumut"},
                                 {"subiecte", "proză, copilărie"},
                                 {"descriere_fizica", "180 p. ; 20 cm"}});
    return a;
}

void BM_ReportPdf2000Rows(benchmark::State &state)
{
    // Both arrays are const and built once, so each pass gets identical input and none of the
    // building is timed.
    const json::array c = columns(), r = rows(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(BiblioRaportPdfService::genereaza(c, r, "Generat din VELATRO3 · 2000 înregistrări", "Registru inventar"));
}
BENCHMARK(BM_ReportPdf2000Rows)->Unit(benchmark::kMillisecond);

void BM_ReportWorkbook2000Rows(benchmark::State &state)
{
    const json::array c = columns(), r = rows(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(BiblioRaportExcelService::genereaza(c, r, "Registru inventar"));
}
BENCHMARK(BM_ReportWorkbook2000Rows)->Unit(benchmark::kMillisecond);

void BM_Labels1000(benchmark::State &state)
{
    QList<json::object> copies;
    // Starting at 100000 keeps the codes at one length, from BIB100000 to BIB100999, so the
    // barcodes all hold nine characters.
    for (int i = 0; i < 1000; ++i)
        copies << json::object{{"cod_bare", "BIB" + std::to_string(100000 + i)},
                               {"inventar", std::to_string(i)},
                               {"titlu", "Amintiri din copilărie"}};
    for (auto _ : state)
        benchmark::DoNotOptimize(BiblioEtichetePdfService::genereaza(copies, 4, true, 18));
}
BENCHMARK(BM_Labels1000)->Unit(benchmark::kMillisecond);

void BM_CatalogueCards500(benchmark::State &state)
{
    // A card is made from the row alone, so the wider set of keys in rows() matters here.
    const json::array r = rows(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(BiblioFiseCatalogPdfService::genereaza(r));
}
BENCHMARK(BM_CatalogueCards500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
