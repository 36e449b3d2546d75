// The document preview's own work on a long letter: 40 attached modules of
// 2,000 characters each turned into the page's items with every
// placeholder filled (what opening the preview does before drawing;
// budget 150 ms), and the PDF of that page, about 20 pages, written
// (budget 300 ms).
#include "bench_gui_main.h"
#include "modules/contracte/contracte_previzualizare.h"

namespace {

using namespace Contracte;

QList<json::object> module()
{
    QList<json::object> out;
    const QString unit = QStringLiteral("Vă aducem la cunoștință că {{client_denumire}} ({{client_cif}}) solicită, prin adresa "
                                        "{{numar_adresa}} din {{data_adresa}}, documentele anexate. {{nota}} ");
    for (int i = 0; i < 40; ++i) {
        QString text;
        while (text.size() < 2000)
            text += unit;
        text.truncate(2000);
        out.append(json::object{{"modul_id", i + 1}, {"titlu", QStringLiteral("Capitolul %1").arg(i + 1).toStdString()},
                                {"continut", text.toStdString()}});
    }
    return out;
}

Adresa adresa()
{
    Adresa a;
    a.id = 1;
    a.numarAdresa = QStringLiteral("15/2026");
    a.subiect = QStringLiteral("Solicitare documente");
    a.dataAdresa = QStringLiteral("2026-03-07");
    a.destinatar = QStringLiteral("Primăria Bacău");
    return a;
}

void BM_PreviewOpen(benchmark::State &state)
{
    const QList<json::object> m = module();
    const Adresa a = adresa();
    for (auto _ : state)
        benchmark::DoNotOptimize(continutDinModule(m, [&a](const QString &t) { return inlocuiestePlaceholdereAdresa(t, a, std::nullopt); }));
}
BENCHMARK(BM_PreviewOpen)->Unit(benchmark::kMillisecond);

void BM_PreviewPdf(benchmark::State &state)
{
    const Adresa a = adresa();
    const QList<json::object> items = continutDinModule(module(), [&a](const QString &t) {
        return inlocuiestePlaceholdereAdresa(t, a, std::nullopt);
    });
    TipPrevizualizare tip;
    tip.asezare = AsezarePrevizualizare::UnSemnatar;
    tip.titluDocument = a.subiect;
    tip.numar = a.numarAdresa;
    tip.dataIso = a.dataAdresa;
    tip.formatDataPdf = QStringLiteral("dd.MM.yyyy");
    tip.destinatar = *a.destinatar;
    tip.pdf.titlu = 16;
    tip.pdf.dupaTitlu = 20;
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(genereazaPdf(paginaPdf(tip, items, {QStringLiteral("Ion Pop"), QStringLiteral("Director,")}, {}, {}), &pages));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
