// The class timetable's PDF for a full week: ten lesson intervals on each of
// the five days, two of them with two groups. The figure to watch is the
// time per document (budget: 50 ms), from the records to the finished bytes.
#include "bench_gui_main.h"
#include "modules/condica/condica_orar_pdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {
CondicaOrar week()
{
    static const char *const subjects[] = {"Matematică",      "Limba și literatura română",
                                           "Fizică",          "Chimie",
                                           "Biologie",        "Istorie",
                                           "Geografie",       "Limba engleză",
                                           "Educație fizică", "Informatică"};
    CondicaOrar o;
    o.numeClasa = QStringLiteral("a IX-a A");
    for (const QString &day : {QStringLiteral("luni"), QStringLiteral("marti"), QStringLiteral("miercuri"),
                               QStringLiteral("joi"), QStringLiteral("vineri")}) {
        CondicaOrar::Zi zi{day, {}};
        for (int h = 0; h < 10; ++h) {
            CondicaSlot s;
            s.ziua = day;
            s.oraStart = QStringLiteral("%1:00").arg(8 + h, 2, 10, QLatin1Char('0'));
            s.oraStop = QStringLiteral("%1:50").arg(8 + h, 2, 10, QLatin1Char('0'));
            s.disciplina = QString::fromUtf8(subjects[(h + zi.sloturi.size() + day.size()) % 10]);
            zi.sloturi << s;
            if (h == 4) {
                s.disciplina = QStringLiteral("Religie");
                s.grupa = QStringLiteral("ortodoxă");
                zi.sloturi << s;
                s.grupa = QStringLiteral("romano-catolică");
                zi.sloturi << s;
            }
        }
        o.total += zi.sloturi.size();
        o.peZile << zi;
    }
    return o;
}

void BM_TimetablePdf(benchmark::State &state)
{
    const CondicaOrar o = week();
    for (auto _ : state) {
        const QByteArray pdf = CondicaOrarPdf::genereaza(o, QDate(2026, 11, 20));
        benchmark::DoNotOptimize(pdf.size());
    }
}
BENCHMARK(BM_TimetablePdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
