// The statistics' report-400 reading of a workbook of 2,000 students and all
// 92 columns (two title rows, CNPs as numbers, birth dates as date cells, the
// other dates as texts): reading the first sheet, finding the header,
// building every record and checking its CNP. The budget is 500 ms per
// workbook; the figure is the mean time per read.
//
// BM_Raport400VsInflateFloor sets the reading against its floor in the same
// process, rounds of the two in turn: zlib raw-inflating the workbook's
// parts, no XML read. BM_Raport400Memory gives the resident memory per
// student at 2,000 and 20,000 students: the peak of the reading and what
// the reading's result holds, both over the memory before it (the file's
// bytes already loaded), and the time the records take to become the JSON
// array the request carries (on a thread of its own), the request made from
// it (on the window's thread) and its body written (on a worker).
#include "core/json/json_read.h"
#include "core/net/api_actions_table.h"
#include "modules/statistici/import_raport.h"
#include "modules/statistici/statistici_api.h"
#include "raport400_sample.h"
#include "side_by_side.h"

#include "documents/xlsx/xlsx_reader.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray raport(int students)
{
    xlsx::Workbook wb;
    xlsx::Sheet &s = raport400::sheet(wb);
    const auto &cols = StatImport::coloane400();
    for (int c = 0; c < cols.size(); ++c)
        s.setText(2, c, QLatin1String(cols[c].second));
    for (int i = 0; i < students; ++i) {
        const int r = i + 3;
        const QDate d = raport400::nastere(i);
        s.setNumber(r, 0, raport400::cnp(i, d));
        for (int c = 1; c < cols.size(); ++c) {
            const QLatin1String k(cols[c].first);
            if (k == QLatin1String("data_nastere"))
                s.setDate(r, c, d);
            else if (k.startsWith(QLatin1String("data_")))
                s.setText(r, c, QStringLiteral("15.09.2024"));
            else
                s.setText(r, c, QStringLiteral("%1 %2").arg(k).arg(i % 37));
        }
    }
    return wb.toBytes();
}

void BM_Raport400DouaMii(benchmark::State &state)
{
    const QByteArray bytes = raport(2000);
    size_t records = 0;
    for (auto _ : state) {
        const StatImport::Citire c = StatImport::citesteRaport400(bytes);
        records = c.elevi.size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = double(records);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_Raport400DouaMii)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Raport400VsInflateFloor(benchmark::State &state)
{
    const QByteArray bytes = raport(int(state.range(0)));
    const std::vector<QByteArray> parts = bench::deflatedParts(bytes);
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    size_t records = 0;
    const bench::Rounds r = bench::alternate(
        state, [&] { records = StatImport::citesteRaport400(bytes).elevi.size(); },
        [&] { benchmark::DoNotOptimize(bench::inflateAll(parts, buffer)); });
    bench::report(state, r);
    if (records != size_t(state.range(0)))
        state.SkipWithError("wrong record count");
}
BENCHMARK(BM_Raport400VsInflateFloor)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(15);

// The share of the workbook reader: every row of the same sheet read, each
// cell's value text made, nothing kept; against the same floor.
void BM_Raport400ReaderVsInflateFloor(benchmark::State &state)
{
    const QByteArray bytes = raport(int(state.range(0)));
    const std::vector<QByteArray> parts = bench::deflatedParts(bytes);
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    const bench::Rounds r = bench::alternate(
        state,
        [&] {
            xlsx::Reader book(bytes);
            auto sheet = book.openSheet(0);
            xlsx::Row row;
            while (sheet->readRow(row))
                for (const xlsx::Cell &c : row.cells)
                    benchmark::DoNotOptimize(xlsx::valueText(c));
        },
        [&] { benchmark::DoNotOptimize(bench::inflateAll(parts, buffer)); });
    bench::report(state, r);
}
BENCHMARK(BM_Raport400ReaderVsInflateFloor)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_Raport400Memory(benchmark::State &state)
{
    const int students = int(state.range(0));
    const QByteArray bytes = raport(students);
    double peak = 0;
    double held = 0;
    double toJson = 0;
    double send = 0;
    double write = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const double before = bench::rssBytes();
        const StatImport::Citire c = StatImport::citesteRaport400(bytes);
        malloc_trim(0);
        held = bench::rssBytes() - before;
        peak = bench::peakBytes() - before;
        if (c.elevi.size() != size_t(students))
            state.SkipWithError("wrong record count");
        // The records as the request carries them, made when it is sent.
        toJson = bench::secondsOf([&] { benchmark::DoNotOptimize(c.elevi.toJson()); });
        // The rest of sending: the request made from the import's row with
        // the array moved in, on the window's thread; its body written into
        // bytes, on a worker (the array too is made on a thread of its own).
        json::array elevi = c.elevi.toJson();
        HttpRequest req;
        send = bench::secondsOf([&] {
            req = Rows::request(Statistici::Api::rows()["stat400Import"],
                                Rows::movedArgs(Rows::arg(qint64(7)), Rows::arg(QStringLiteral("sfarsit")),
                                                Rows::arg(std::move(elevi))),
                                std::nullopt);
        });
        write = bench::secondsOf([&] { benchmark::DoNotOptimize(jr::serialize(*req.json)); });
    }
    state.counters["to_json_ms"] = 1000 * toJson;
    state.counters["request_window_ms"] = 1000 * send;
    state.counters["body_write_ms"] = 1000 * write;
    state.counters["peak_kb_per_student"] = peak / 1024 / students;
    state.counters["held_kb_per_student"] = held / 1024 / students;
    state.counters["peak_mib"] = peak / 1024 / 1024;
    state.counters["file_kb"] = double(bytes.size()) / 1024;
    state.counters["load1"] = bench::load1();
}
BENCHMARK(BM_Raport400Memory)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
