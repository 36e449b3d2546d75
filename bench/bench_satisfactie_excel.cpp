// The satisfaction centraliser at scale: 1,000 students answering 40
// questions (36 scored, 4 free text), built and encoded in memory, stays
// under half a second.
#include "modules/teste/satisfactie_excel_service.h"

#include <benchmark/benchmark.h>

namespace {

json::object centralizator(int elevi, int intrebari)
{
    json::array q, o, e, r;
    for (int i = 1; i <= intrebari; ++i) {
        // Questions 10, 20, 30 and 40 are free text. The answers below repeat this test, and the
        // two must agree.
        const bool text = i % 10 == 0;
        q.push_back({{"id", i},
                     {"enunt", QStringLiteral("Întrebarea %1 despre cât de utilă a fost activitatea de azi").arg(i).toStdString()},
                     {"tip_intrebare", text ? "text" : "radio"}});
    }
    // Option ids run from 1 to 5 and equal their score.
    for (int k = 1; k <= 5; ++k)
        o.push_back({{"id", k}, {"eticheta", QStringLiteral("Varianta %1").arg(k).toStdString()}, {"punctaj_satisfactie", k}});
    for (int s = 1; s <= elevi; ++s) {
        // Every 17th student, 58 of 1,000, has paper id 0 and gets no answers below, so rows
        // without a paper are built too. The other 942 give 37,680 answers.
        e.push_back({{"lucrare_id", s % 17 ? s : 0},
                     {"status", s % 5 ? "trimisa" : "noua"},
                     {"elev_nume_prenume", QStringLiteral("Elevul Numărul %1").arg(s).toStdString()},
                     {"clasa", QStringLiteral("a %1-a %2").arg(5 + s % 8).arg(QChar(u'A' + s % 4)).toStdString()}});
        if (s % 17 == 0)
            continue;
        // The option chosen is 1 + (s + i) % 5, so it always names one of the five options above.
        for (int i = 1; i <= intrebari; ++i) {
            if (i % 10 == 0)
                r.push_back({{"lucrare_id", s}, {"intrebare_id", i}, {"valoare_text", "Mi-a plăcut, aș vrea mai multe exemple."}});
            else
                r.push_back({{"lucrare_id", s}, {"intrebare_id", i}, {"optiune_id", 1 + (s + i) % 5}});
        }
    }
    return {{"info", {{"chestionar_titlu", "Satisfacție"}, {"disciplina", "Matematică"}, {"capitol", "Funcții"}}},
            {"intrebari", q},
            {"optiuni", o},
            {"elevi", e},
            {"raspunsuri", r}};
}

void BM_Centralizator1000x40(benchmark::State &state)
{
    const json::object data = centralizator(1000, 40);
    // A fixed moment, so the workbook's input is the same on each run.
    const QDateTime acum(QDate(2025, 3, 4), QTime(9, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SatisfactieExcelService::genereazaBytes(data, acum).size());
}
BENCHMARK(BM_Centralizator1000x40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
