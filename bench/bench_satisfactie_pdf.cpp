// The satisfaction report at scale: 40 Likert questions and 500 free
// answers over 10 questions, laid out and written to bytes (target < 1 s).
#include "bench_gui_main.h"
#include "modules/teste/satisfactie_pdf_service.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

json::object bigReport()
{
    // Plain sums on the loop indexes fill the report, so its content is the same from run to run.
    json::object raport;
    raport["scor_global_procent"] = 71.3;
    raport["interpretare_scor"] = "Elevii sunt în general mulțumiți de desfășurarea orelor.";
    json::array tari, slabe, citate;
    for (int i = 0; i < 6; ++i) {
        tari.push_back(jr::toJson(QStringLiteral("Punct tare %1: explicațiile sunt clare și bine structurate").arg(i)));
        slabe.push_back(jr::toJson(QStringLiteral("Aspect de îmbunătățit %1: ritmul lecțiilor").arg(i)));
        json::object c;
        // Cycles through the three kinds, giving two quotes of each among the six.
        c["tip"] = i % 3 == 0 ? "pozitiv" : i % 3 == 1 ? "constructiv" : "neutru";
        c["text"] = jr::toJson(QStringLiteral("Citatul %1 al unui elev despre ore și teme").arg(i));
        citate.push_back(c);
    }
    raport["puncte_tari"] = tari;
    raport["puncte_slabe"] = slabe;
    raport["citate_elevi"] = citate;
    // The three lists of recommendations reuse the strengths and weaknesses, so the report lays
    // out five lists of six lines from two sources.
    raport["recomandari_imediate"] = tari;
    raport["recomandari_termen_mediu"] = slabe;
    raport["recomandari_strategic"] = tari;
    raport["concluzie"] = "Direcția este bună; ritmul trebuie potrivit clasei.";
    json::array stat;
    for (int q = 0; q < 40; ++q) {
        json::object s;
        s["enunt"] = jr::toJson(QStringLiteral("Întrebarea %1: cât de mult ți-a plăcut activitatea?").arg(q + 1));
        // Averages climb from 1.0 to 4.9 in steps of 0.1. Dividing by 10.0 and not 10 keeps the
        // fraction.
        s["medie"] = 1 + (q % 40) / 10.0;
        s["n"] = 25;
        json::object d;
        // Counts lie between 0 and 10: question index 1 gets 1, 2, 3, 4, 5. For indexes 0, 11, 22
        // and 33 the five counts are zero, so an empty distribution is drawn as well.
        for (int k = 1; k <= 5; ++k)
            d[std::to_string(k)] = (q * k) % 11;
        s["distributie"] = d;
        stat.push_back(s);
    }
    json::array libere;
    // The question text depends on i % 10, so each of the ten questions has 50 answers. They are
    // interleaved, with answers to the same question ten places apart.
    for (int i = 0; i < 500; ++i) {
        json::object a;
        a["intrebare"] = jr::toJson(QStringLiteral("Ce ai schimba la ora %1?").arg(i % 10));
        a["text"] = jr::toJson(QStringLiteral("Răspunsul liber %1, câteva cuvinte despre lecție și teme").arg(i));
        libere.push_back(a);
    }
    json::object data;
    data["raport"] = raport;
    data["statistici"] = stat;
    data["raspunsuri_text"] = libere;
    data["meta"] = json::object{{"chestionar_titlu", "Satisfacție"}, {"nr_lucrari", 500}};
    return data;
}

void BM_Report40Stats500Answers(benchmark::State &state)
{
    const json::object data = bigReport();
    // Taken once before the loop, so the iterations all get the same moment.
    const QDateTime t = QDateTime::currentDateTime();
    int pages = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        // The page count comes back through the last argument, and the counter below shows the
        // last iteration's value.
        const QByteArray pdf = SatisfactiePdfService::raportPdf(QStringLiteral("3.1.0 (42)"), QStringLiteral("9A"),
                                                                data, QStringLiteral("Popescu Ana"), t, &pages);
        bytes = pdf.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pages"] = pages;
    state.counters["KB"] = double(bytes) / 1024.0;
}
// Iterations are repeated until about two seconds have been measured, which steadies the average.
BENCHMARK(BM_Report40Stats500Answers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
