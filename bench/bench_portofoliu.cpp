// Filtering and sorting a large portfolio on every keystroke: 2,000
// documents, a search text growing one letter at a time, under each sort
// key and with a type filter set. One keystroke must stay well under a
// frame (16 ms).
#include "modules/portofoliu/portofoliu_rules.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

QList<boost::json::object> portfolio(int n)
{
    // Lower-case, shared-initial and empty names give the sort and the search uneven input.
    static const char *names[] = {"Popescu Ana",   "Ionescu Matei", "zamfir Radu", "Zaharia Dan",
                                  "Dumitru Ioana", "Stan Elena",    "Marin Vlad",  ""};
    static const char *classes[] = {"a IX-a A", "a X-a B", "a VI-a A", "a XII-a C", ""};
    static const char *kinds[] = {"fisa_progres", "pii", "pei", "diploma_concurs", "alt_document", "orientare"};
    QList<boost::json::object> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        boost::json::object d;
        d["id_doc"] = i;
        // The list lengths differ, so types, names and classes combine in many ways. The type
        // filter used below matches 334 of 2,000 documents.
        d["tip"] = kinds[i % 6];
        const std::string name = names[i % 8];
        d["nume_elev"] = name;
        d["cnp_elev"] = std::to_string(5090000000000LL + i * 7919LL);
        d["titlu"] = "Document " + std::to_string(i) + " " + name;
        d["clasa"] = classes[i % 5];
        d["anul_scolar"] = i % 3 ? "2026-2027" : "2025-2026";
        // Each part starts at 10 and so has two digits without padding, which makes text order the
        // same as time order.
        d["generat_la"] = "2026-" + std::to_string(10 + i % 3) + "-" + std::to_string(10 + i % 19)
                          + " 10:" + std::to_string(10 + i % 50) + ":00";
        out.append(std::move(d));
    }
    return out;
}

void BM_FilterSortPerKeystroke(benchmark::State &state)
{
    const QList<boost::json::object> docs = portfolio(2000);
    const QString typed = QStringLiteral("popescu");
    // The argument indexes the list of sort keys, which must hold at least the four registered
    // below.
    const QString key = Portofoliu::sortari()[state.range(0)].first;
    int keystroke = 0;
    for (auto _ : state) {
        Portofoliu::Filtre f;
        f.sortare = key;
        // Cycles through 0 to 7 letters: the eighth keystroke brings back the empty search. The
        // time shown is thus an average over the prefixes.
        f.cautare = typed.left(keystroke % (typed.size() + 1));
        if (state.range(1))
            f.tip = QStringLiteral("fisa_progres");
        benchmark::DoNotOptimize(Portofoliu::aplicaFiltreSiSortare(docs, f));
        ++keystroke;
    }
}
// Four sort keys with the type filter off and on make eight runs.
BENCHMARK(BM_FilterSortPerKeystroke)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->ArgNames({"sort", "typeFilter"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
