// The contracts screens' own work on large lists: a drag in a contract
// with 200 attached modules and the `set_module` body built from it
// (budget 2 ms), and 2,000 contracts filtered, searched and sorted as the
// list does on every keystroke (budget 16 ms, one frame).
#include "modules/contracte/contracte_atasamente.h"
#include "modules/contracte/contracte_lista.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Contracte;

// Measures a move together with the request body made from the new order. The list is kept between
// passes, so each move starts from the order the earlier ones left.
void BM_ReorderAttachments(benchmark::State &state)
{
    QList<json::object> items;
    for (int i = 0; i < 200; ++i)
        items.append(json::object{{"modul_id", i + 1}, {"ordine", i}, {"titlu", "Capitol"}, {"continut", "Text al capitolului {{x}}."}});
    ListaAtasamente l(items);
    int step = 0;
    for (auto _ : state) {
        // The source runs over 0 to 199 and the target over 0 to 200, one more than the last
        // index, so a drop at the end is included. Step 0 moves 0 to 13, step 27 moves 27 to 1,
        // and step 199 has target 200.
        l.muta(step % 200, (step * 7 + 13) % 201);
        json::array body;
        for (const ModulAtasat &m : l.lista())
            body.push_back(json::object{{"modul_id", m.modulId}, {"ordine", m.ordine}});
        benchmark::DoNotOptimize(json::serialize(json::object{{"contract_id", 101}, {"module", std::move(body)}}));
        ++step;
    }
}
BENCHMARK(BM_ReorderAttachments)->Unit(benchmark::kMillisecond);

void BM_FilterAndSortContracts(benchmark::State &state)
{
    // "activ" stands twice, so about a third of the contracts have it: 667 of 2,000.
    static const char *statusuri[] = {"draft", "activ", "activ", "reziliat", "suspendat", "expirat"};
    QList<Contract> all;
    for (int i = 0; i < 2000; ++i) {
        Contract c;
        c.id = i + 1;
        // Numbers are mixed: index 8 gives "A8", while 5 and 705 both give "5", so the sort meets
        // letters and duplicates.
        c.numarContract = i % 4 ? QString::number(i % 700) : QStringLiteral("A%1").arg(i);
        c.titlu = QStringLiteral("Contract de prestări servicii %1").arg(i);
        c.clientDenumire = QStringLiteral("Client %1 Popescu").arg(i % 300);
        c.categorieTip = QStringLiteral("Prestări servicii");
        c.categorieObiect = QStringLiteral("Transport elevi");
        if (i % 5)
            c.dataInregistrare = QDate(2024, 1, 1).addDays(i % 900).toString(Qt::ISODate);
        c.dataInceput = QDate(2024, 1, 1).addDays(i % 800).toString(Qt::ISODate);
        // Every third contract has no end date. Index 428 ends on 2026-03-05, the day of the fixed
        // clock below, so the list holds ends both before and after it.
        if (i % 3)
            c.dataSfarsit = QDate(2025, 1, 1).addDays(i % 700).toString(Qt::ISODate);
        c.tipPeriodicitate = i % 2 ? QStringLiteral("lunar") : QStringLiteral("anual");
        c.status = QString::fromLatin1(statusuri[i % 6]);
        all.append(c);
    }
    // A fixed moment keeps the result independent of the day the benchmark runs.
    const QDateTime now(QDate(2026, 3, 5), QTime(12, 0));
    for (auto _ : state) {
        // Two filterings run in a pass, one by search text and one by status, and the reported
        // time is their sum.
        benchmark::DoNotOptimize(contracteFiltrate(all, QStringLiteral("toate"), QStringLiteral(" popescu "), now));
        benchmark::DoNotOptimize(contracteFiltrate(all, QStringLiteral("activ"), QString(), now));
    }
}
BENCHMARK(BM_FilterAndSortContracts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
