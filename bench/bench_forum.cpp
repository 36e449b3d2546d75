// Grouping a large forum thread by author, as the thread screen does on
// every reload: 1,000 replies from 120 authors, 300 reply files and topic
// files. The figure to watch is the time per grouping (well under a frame,
// 16 ms).
#include "modules/forum/forum_thread.h"

#include <benchmark/benchmark.h>

namespace {

struct Thread {
    ForumTema tema;
    QList<ForumRaspuns> raspunsuri;
    QList<ForumFisier> fisiereTema;
    QList<ForumFisier> fisiereRaspunsuri;
};

Thread makeThread(int replies, int files)
{
    Thread t;
    t.tema.autorCnp = QStringLiteral("1800101040017");
    t.tema.autorNume = QStringLiteral("Georgescu Mihai");
    auto cnp = [](int i) { return QStringLiteral("50909150%1").arg(10000 + i % 120); };
    for (int i = 0; i < replies; ++i) {
        ForumRaspuns r;
        r.id = i + 1;
        r.autorCnp = i % 9 == 0 ? t.tema.autorCnp : cnp(i);
        r.autorNume = i % 9 == 0 ? t.tema.autorNume : QStringLiteral("Elevul Număr %1").arg(i % 120);
        r.autorTip = i % 9 == 0 ? QStringLiteral("cadru") : QStringLiteral("elev");
        r.continut = QStringLiteral("Răspunsul %1 la temă, cu o propoziție de lungime obișnuită.").arg(i);
        r.creatLa = QStringLiteral("2026-10-05 09:15:00");
        t.raspunsuri.append(r);
    }
    for (int i = 0; i < files; ++i) {
        ForumFisier f;
        f.id = i + 1;
        f.autorCnp = i % 5 == 0 ? t.tema.autorCnp : cnp(i * 7 + 3);
        f.autorTip = QStringLiteral("elev");
        f.numeOriginal = QStringLiteral("fisier_%1.pdf").arg(i);
        f.mimeType = QStringLiteral("application/pdf");
        f.dimensiune = 1000 + i;
        (i % 4 == 0 ? t.fisiereTema : t.fisiereRaspunsuri).append(f);
    }
    return t;
}

void BM_GroupThread(benchmark::State &state)
{
    const Thread t = makeThread(1000, 300);
    for (auto _ : state) {
        Forum::Grupare g = Forum::grupeaza(t.tema, t.raspunsuri, t.fisiereTema, t.fisiereRaspunsuri);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_GroupThread)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
