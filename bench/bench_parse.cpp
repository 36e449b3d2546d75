// Parsing a large reply: 50,000 grade-like rows (about 10 MB) from the wire
// bytes to records, the way a screen receives them.
#include "core/json/json_read.h"
#include "core/net/api_reply.h"

#include <benchmark/benchmark.h>

#include <QString>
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

} // namespace

BENCHMARK_MAIN();
