// The grade summary of a large launch: 2,000 students in 40 classes, grouped,
// sorted and laid out as one PDF, well under 300 ms.
#include "bench_gui_main.h"
#include "modules/teste/centralizator_note_pdf_service.h"
#include "modules/teste/teste_rezultate.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

QList<json::object> rows(int students, int classes)
{
    QList<json::object> out;
    out.reserve(students);
    static const char *states[] = {"trimisa", "in_desfasurare", "noua", "anulata", "altceva"};
    for (int i = 0; i < students; ++i) {
        json::object o;
        // 7919 and 2000 share no factor, so 2,000 students get distinct names in scrambled order
        // (rows 0, 1, 2 get 0, 1919, 1838), which leaves real work for a sort.
        o["elev_nume_prenume"] = jr::toJson(QStringLiteral("Elevescu Ștefan-%1").arg((i * 7919) % students));
        // Row 0 and every 97th after it have no class. The number cycles every 8 rows and the
        // letter advances every 8, so 40 classes span 5 to 12 and A to E: row 10 is "a 7-a B".
        if (i % 97)
            o["clasa"] = jr::toJson(QStringLiteral("a %1-a %2").arg(5 + i % 8).arg(QChar(u'A' + (i % classes) / 8)));
        o["status"] = states[i % 5];
        // At multiples of 11 the key is absent, which differs from a score of 0.0.
        if (i % 11)
            o["punctaj_total"] = double(i % 100) / 10.0;
        out << o;
    }
    return out;
}

void BM_CentralizatorNote(benchmark::State &state)
{
    const QList<json::object> r = rows(2000, 40);
    int pages = 0;
    for (auto _ : state) {
        pdf::LayoutSummary s;
        benchmark::DoNotOptimize(CentralizatorNotePdfService::build(QStringLiteral("Evaluare finală"),
                                                                    QStringLiteral("26.12.2026 18:30"), r, &s)
                                     .size());
        pages = s.pageCount;
    }
    state.counters["pagini"] = pages;
    // Grouped again after the timed loop, for the counter alone.
    state.counters["clase"] = double(TesteRezultate::grupeaza(r).size());
}
BENCHMARK(BM_CentralizatorNote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
