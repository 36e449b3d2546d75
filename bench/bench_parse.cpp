// Parsing a large reply: 50,000 grade-like rows (about 10 MB) from the wire
// bytes to records, the way a screen receives them. BM_ParseGradesVsDom
// sets the whole read against Boost.JSON's DOM parse alone of the same bytes
// in the same run (the two in turn, the order swapped every round), giving the
// share that goes past the parse: the field copies and lookups.
#include "core/json/json_read.h"
#include "core/json/shared_texts.h"
#include "core/net/api_reply.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

struct GradeRow {
    qint64 id;
    QString cnp;
    QString materie;
    QString nota;
    QString data;
    QString tip;
    QString observatii;
    qint64 idProfesor;
    bool teza;
};

QByteArray makeReply(int rows)
{
    QByteArray b;
    b.reserve(rows * 210);
    b += R"({"success":true,"data":{"grades":[)";
    for (int i = 0; i < rows; ++i) {
        if (i)
            b += ',';
        b += R"({"id":)" + QByteArray::number(100000 + i) + R"(,"cnp":"50909150400)" + QByteArray::number(i % 10)
            + R"(","materie":"Limba și literatura română","nota":")" + QByteArray::number(1 + i % 10)
            + R"(","data":"2026-10-)" + QByteArray::number(10 + i % 19)
            + R"(","tip":"oral","observatii":"Răspuns foarte bun la lecția de recapitulare","id_profesor":")"
            + QByteArray::number(700 + i % 40) + R"(","teza":)" + (i % 7 == 0 ? "1" : "0") + "}";
    }
    b += "]}}";
    return b;
}

std::vector<GradeRow> parse(const QByteArray &bytes)
{
    HttpResponse r;
    r.json = jr::parse(bytes);
    const json::array list = Reply::listAt(Reply::object(std::move(r)), "grades");
    std::vector<GradeRow> out;
    out.reserve(list.size());
    const jr::SharedTexts shared; // as records::from reads a list
    for (const json::value &v : list) {
        const json::object &o = v.get_object();
        out.push_back({jr::toInt(o, "id"), jr::text(o, "cnp"), jr::text(o, "materie"), jr::text(o, "nota"),
                       jr::text(o, "data"), jr::text(o, "tip"), jr::text(o, "observatii"), jr::toInt(o, "id_profesor"),
                       jr::flag(o, "teza", {"1", "true"})});
    }
    return out;
}

void BM_ParseGrades(benchmark::State &state)
{
    const QByteArray bytes = makeReply(50000);
    for (auto _ : state) {
        auto rows = parse(bytes);
        benchmark::DoNotOptimize(rows.data());
        if (rows.size() != 50000)
            state.SkipWithError("wrong row count");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_ParseGrades)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Processor time of this thread, so that waiting for a processor on a
// loaded machine does not count.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

template <class F>
double secondsOf(F &&f)
{
    const double t0 = cpuSeconds();
    f();
    return cpuSeconds() - t0;
}

void BM_ParseGradesVsDom(benchmark::State &state)
{
    const QByteArray bytes = makeReply(50000);
    std::vector<double> ratios;
    auto ours = [&] { benchmark::DoNotOptimize(parse(bytes).size()); };
    auto dom = [&] { benchmark::DoNotOptimize(jr::parse(bytes).has_value()); };
    for (auto _ : state) {
        double a = 0;
        double b = 0;
        if (ratios.size() % 2 == 0) {
            a = secondsOf(ours);
            b = secondsOf(dom);
        } else {
            b = secondsOf(dom);
            a = secondsOf(ours);
        }
        ratios.push_back(a / b);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
    state.counters["ratio_max"] = ratios.back();
}
BENCHMARK(BM_ParseGradesVsDom)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
