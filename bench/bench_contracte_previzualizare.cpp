// The document preview's own work on a long letter and on long minutes: 40
// attached modules of 2,000 characters each turned into the page's items with every
// placeholder filled (what opening the preview does before drawing;
// budget 150 ms), and the PDF of that page, about 20 pages, written
// (budget 300 ms).
#include "bench_gui_main.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_previzualizare.h"
#include "modules/contracte/procese_verbale.h"

#include <QNetworkAccessManager>
#include <QUrl>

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
        out.append(json::object{{"modul_id", i + 1},
                                {"titlu", QStringLiteral("Capitolul %1").arg(i + 1).toStdString()},
                                {"continut", text.toStdString()}});
    }
    return out;
}

// The two kinds the preview is measured with: a letter (one signer, the
// recipient row) and minutes (two signing parties, "PV nr. …" from page 2).
struct Fel {
    std::function<QString(const QString &)> umple;
    TipPrevizualizare tip;
    QStringList semnatari;
};

Fel adresa()
{
    Adresa a;
    a.id = 1;
    a.numarAdresa = QStringLiteral("15/2026");
    a.subiect = QStringLiteral("Solicitare documente");
    a.dataAdresa = QStringLiteral("2026-03-07");
    a.destinatar = QStringLiteral("Primăria Bacău");
    Fel f;
    f.umple = [a](const QString &t) { return inlocuiestePlaceholdereAdresa(t, a, std::nullopt); };
    f.tip.asezare = AsezarePrevizualizare::UnSemnatar;
    f.tip.titluDocument = a.subiect;
    f.tip.numar = a.numarAdresa;
    f.tip.dataIso = a.dataAdresa;
    f.tip.formatDataPdf = QStringLiteral("dd.MM.yyyy");
    f.tip.destinatar = *a.destinatar;
    f.tip.pdf.titlu = 16;
    f.tip.pdf.dupaTitlu = 20;
    f.semnatari = {QStringLiteral("Ion Pop"), QStringLiteral("Director,")};
    return f;
}

Fel procesVerbal()
{
    ProcesVerbal pv;
    pv.id = 1;
    pv.clientId = 7;
    pv.numarPv = QStringLiteral("PV 12");
    pv.titlu = QStringLiteral("Proces verbal de recepție a serviciilor");
    pv.dataPv = QStringLiteral("2026-01-31");
    pv.perioadaReferintaLuna = 1;
    pv.perioadaReferintaAn = 2026;
    pv.valoareTotala = 1500.5;
    pv.contractNumar = QStringLiteral("C-203");
    Client c;
    c.id = 7;
    c.denumire = QStringLiteral("Școala Gimnazială nr. 1 Bacău");
    c.cif = QStringLiteral("RO123456");
    // The kind description is the screen's own; its service is never called here.
    static QNetworkAccessManager nam;
    static ContracteAdminService admin(&nam, QUrl(QStringLiteral("http://127.0.0.1:9")));
    Fel f;
    f.umple = [pv, c](const QString &t) { return ProceseVerbale::inlocuiestePlaceholdere(t, pv, c); };
    f.tip = ProceseVerbale::descriereProcesVerbal(admin, pv, c);
    for (const CampSemnatar &s : f.tip.semnatari)
        f.semnatari << s.initial;
    return f;
}

void BM_PreviewOpen(benchmark::State &state, Fel (*fel)())
{
    const QList<json::object> m = module();
    const Fel f = fel();
    for (auto _ : state)
        benchmark::DoNotOptimize(continutDinModule(m, f.umple));
}
BENCHMARK_CAPTURE(BM_PreviewOpen, adresa, &adresa)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreviewOpen, proces_verbal, &procesVerbal)->Unit(benchmark::kMillisecond);

void BM_PreviewPdf(benchmark::State &state, Fel (*fel)())
{
    const Fel f = fel();
    const QList<json::object> items = continutDinModule(module(), f.umple);
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(genereazaPdf(paginaPdf(f.tip, items, f.semnatari, {}, {}), &pages));
    state.counters["pages"] = pages;
}
BENCHMARK_CAPTURE(BM_PreviewPdf, adresa, &adresa)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PreviewPdf, proces_verbal, &procesVerbal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
