// The teacher's library at scale: 2,000 questionnaires with 5,000 launches.
// A load indexes the launches once (states of every entry); each keystroke
// of the search, with a discipline and a state chip set, filters the whole
// list. Both stay well inside a frame (16 ms).
#include "core/teste_biblioteca.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

QList<Chestionar> library(int n)
{
    static const QStringList disc{QStringLiteral("Matematică"), QStringLiteral("Fizică"), QStringLiteral("Chimie"),
                                  QStringLiteral("Biologie"), QStringLiteral("Istorie"), QStringLiteral("Dirigenție")};
    QList<Chestionar> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        Chestionar c;
        c.id = 1000 + i;
        c.titlu = QStringLiteral("Evaluare %1 - Fracții și ecuații, varianta %2").arg(i).arg(i % 17);
        c.disciplina = disc[i % disc.size()];
        c.capitol = QStringLiteral("Capitolul %1").arg(i % 23);
        if (i % 3)
            c.descriere = QStringLiteral("Test de verificare pentru clasa a %1-a, semestrul %2").arg(5 + i % 8).arg(1 + i % 2);
        c.nrIntrebari = i % 30;
        out.append(c);
    }
    return out;
}

QList<Trimitere> launches(int n, int entries)
{
    QList<Trimitere> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        Trimitere t;
        t.id = i;
        t.chestionarId = 1000 + (i * 7) % entries;
        t.esteActiva = i % 5 == 0;
        t.nrLucrariTrimise = i % 3;
        out.append(t);
    }
    return out;
}

void BM_LoadIndex(benchmark::State &state)
{
    const QList<Chestionar> lib = library(2000);
    const QList<Trimitere> tri = launches(5000, 2000);
    for (auto _ : state) {
        TesteBiblioteca::Index idx(lib, tri);
        benchmark::DoNotOptimize(idx.disciplineUnice().size());
    }
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

void BM_FilterPerKeystroke(benchmark::State &state)
{
    const TesteBiblioteca::Index idx(library(2000), launches(5000, 2000));
    const QString typed = QStringLiteral("  FRACȚII ȘI ECUAȚII");
    int k = 1;
    for (auto _ : state) {
        // One more character each pass, as the teacher types.
        const QList<int> rows = idx.filter(typed.left(k), QStringLiteral("Matematică"), QStringLiteral("activ"));
        benchmark::DoNotOptimize(rows.size());
        k = k % typed.size() + 1;
    }
}
BENCHMARK(BM_FilterPerKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
