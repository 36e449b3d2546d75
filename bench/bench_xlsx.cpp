// The workbook engine under load: writing 100,000 cells (10 columns × 10,000
// rows of mixed texts and numbers with one style) and reading a sheet of
// 50,000 rows × 10 columns row by row. Each benchmark also reports the peak
// resident memory it reached (peak_rss_mb, measured from a reset high-water
// mark). VELATRO_BENCH_XLSX_OUT names a folder where the two workbooks are
// kept, so bench/xlsx_compare.sh can time another library on the same files.
#include "documents/xlsx/xlsx_reader.h"
#include "documents/xlsx/xlsx_writer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

namespace {

// Peak resident memory since the last reset, in MB (Linux). Memory freed
// by earlier work is handed back first, so the peak is this work's.
void resetPeak()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QString outDir()
{
    return qEnvironmentVariable("VELATRO_BENCH_XLSX_OUT");
}

const QStringList &names()
{
    static const QStringList n = [] {
        QStringList out;
        const QStringList first{u"Ana"_qs, u"Ștefan"_qs, u"Ioana"_qs, u"Mihai"_qs, u"Țurcanu"_qs, u"Elena"_qs, u"Radu"_qs};
        for (int i = 0; i < 700; ++i)
            out.append(first[i % first.size()] + QStringLiteral(" Popescu-%1").arg(i));
        return out;
    }();
    return n;
}

// Columns: name, class, CNP (number), five grades (reals), absences (whole),
// remark (text).
void fill(xlsx::Sheet &s, int rows)
{
    const xlsx::CellStyle border{.border = xlsx::Border::Thin};
    for (int r = 0; r < rows; ++r) {
        s.setText(r, 0, names()[r % names().size()], border);
        s.setText(r, 1, QStringLiteral("a %1-a %2").arg(5 + r % 8).arg(QChar(u'A' + r % 4)), border);
        s.setNumber(r, 2, 5090915040039.0 + r, border);
        for (int c = 3; c < 8; ++c)
            s.setNumber(r, c, 4 + ((r * 7 + c * 3) % 61) / 10.0, border);
        s.setNumber(r, 8, r % 37, border);
        s.setText(r, 9, (r % 3) ? QStringLiteral("promovat") : QStringLiteral("corigent la matematică"), border);
    }
}

void BM_Write100kCells(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scriere.xlsx"));
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        xlsx::Workbook wb;
        fill(wb.addSheet(QStringLiteral("Elevi")), 10'000);
        wb.save(path);
        peak = std::max(peak, peakMb());
    }
    state.counters["peak_rss_mb"] = peak;
    state.counters["file_kb"] = QFileInfo(path).size() / 1024.0;
    if (!outDir().isEmpty())
        QFile::copy(path, QDir(outDir()).filePath(QStringLiteral("scriere_100k.xlsx")));
}
BENCHMARK(BM_Write100kCells)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reads every row of a 50,000 × 10 sheet; with `texts`, also makes the
// value text of every cell, as the imports do.
void readRows(benchmark::State &state, bool texts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("citire.xlsx"));
    {
        xlsx::Workbook wb;
        fill(wb.addSheet(QStringLiteral("Elevi")), 50'000);
        wb.save(path);
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    double peak = 0;
    qint64 cells = 0;
    for (auto _ : state) {
        resetPeak();
        xlsx::Reader book(bytes);
        auto sheet = book.openSheet(0);
        xlsx::Row row;
        cells = 0;
        while (sheet->readRow(row))
            for (const xlsx::Cell &c : row.cells) {
                if (texts)
                    benchmark::DoNotOptimize(xlsx::valueText(c));
                else
                    benchmark::DoNotOptimize(c.type);
                ++cells;
            }
        peak = std::max(peak, peakMb());
    }
    if (cells != 500'000)
        state.SkipWithError("wrong cell count");
    state.counters["peak_rss_mb"] = peak;
    state.counters["file_kb"] = bytes.size() / 1024.0;
    if (!outDir().isEmpty())
        QFile::copy(path, QDir(outDir()).filePath(QStringLiteral("citire_50k.xlsx")));
}

void BM_Read50kRows(benchmark::State &state)
{
    readRows(state, false);
}
BENCHMARK(BM_Read50kRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Read50kRowsValueTexts(benchmark::State &state)
{
    readRows(state, true);
}
BENCHMARK(BM_Read50kRowsValueTexts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
