// The workbook engine under load: writing 100,000 cells (10 columns × 10,000
// rows of mixed texts and numbers with one style) and reading a sheet of
// 50,000 rows × 10 columns row by row. Each benchmark also reports the peak
// resident memory it reached (peak_rss_mb, measured from a reset high-water
// mark). VELATRO_BENCH_XLSX_OUT names a folder where the two workbooks are
// kept, so bench/xlsx_compare.sh can time another library on the same files.
//
// The two *VsZlibFloor benchmarks set each against the physical floor in the
// same run: zlib inflating the parts the reader reads (raw deflate, no XML),
// and zlib deflating the XML parts the writer produces, at the level the
// writer uses. They alternate the two in each round (A B, then B A) and
// report the ratio of processor times, min, median and max over the rounds.
// BM_Write100kCellsLibraryVsZlibFloor writes the same cells through
// libxlsxwriter alone, against the same floor.
#include "documents/xlsx/xlsx_reader.h"
#include "documents/xlsx/xlsx_writer.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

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

QString outDir() { return qEnvironmentVariable("VELATRO_BENCH_XLSX_OUT"); }

const QStringList &names()
{
    static const QStringList n = [] {
        QStringList out;
        const QStringList first{u"Ana"_qs,     u"Ștefan"_qs, u"Ioana"_qs, u"Mihai"_qs,
                                u"Țurcanu"_qs, u"Elena"_qs,  u"Radu"_qs};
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

void BM_Read50kRows(benchmark::State &state) { readRows(state, false); }
BENCHMARK(BM_Read50kRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Read50kRowsValueTexts(benchmark::State &state) { readRows(state, true); }
BENCHMARK(BM_Read50kRowsValueTexts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---------------------------------------------------------------- floors

struct RawPart {
    QByteArray compressed; // raw deflate stream as stored
    QByteArray inflated;
    int method = 0;
};

// Every entry of a workbook, compressed as stored and inflated.
std::vector<RawPart> rawParts(const QByteArray &bytes)
{
    std::vector<RawPart> out;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &err);
    zip_t *za = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!za)
        return out;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        RawPart p;
        p.method = st.comp_method;
        auto readAll = [&](zip_flags_t flags, zip_uint64_t size) {
            QByteArray b(qsizetype(size), Qt::Uninitialized);
            zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), flags);
            if (f) {
                zip_fread(f, b.data(), size);
                zip_fclose(f);
            }
            return b;
        };
        p.compressed = readAll(ZIP_FL_COMPRESSED, st.comp_size);
        p.inflated = readAll(0, st.size);
        out.push_back(std::move(p));
    }
    zip_close(za);
    return out;
}

// Raw-inflates every deflated part into one reused buffer.
qint64 inflateAll(const std::vector<RawPart> &parts, QByteArray &buffer)
{
    qint64 total = 0;
    for (const RawPart &p : parts) {
        if (p.method != ZIP_CM_DEFLATE)
            continue;
        z_stream z{};
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(p.compressed.constData()));
        z.avail_in = uInt(p.compressed.size());
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef *>(buffer.data());
            z.avail_out = uInt(buffer.size());
            rc = inflate(&z, Z_NO_FLUSH);
            total += buffer.size() - z.avail_out;
        }
        inflateEnd(&z);
    }
    return total;
}

// Raw-deflates every part's XML at zlib's default level (the writer's).
qint64 deflateAll(const std::vector<RawPart> &parts, QByteArray &buffer)
{
    qint64 total = 0;
    for (const RawPart &p : parts) {
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(p.inflated.constData()));
        z.avail_in = uInt(p.inflated.size());
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef *>(buffer.data());
            z.avail_out = uInt(buffer.size());
            rc = deflate(&z, Z_FINISH);
            total += buffer.size() - z.avail_out;
        }
        deflateEnd(&z);
    }
    return total;
}

// CRC-32 of every part's XML, which any zip writer computes beside the
// deflate (reported apart; the floor itself stays the deflate alone).
quint32 crcAll(const std::vector<RawPart> &parts)
{
    uLong crc = 0;
    for (const RawPart &p : parts)
        crc ^= crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(p.inflated.constData()), uInt(p.inflated.size()));
    return quint32(crc);
}

// Processor time of this thread: on a loaded machine it does not count the
// time the thread waited for a processor, as wall time would.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double secondsOf(const std::function<void()> &f)
{
    const double t0 = cpuSeconds();
    f();
    return cpuSeconds() - t0;
}

// Rounds of A and B in turn (the order swapped every round); the ratio A/B
// of each round goes into the counters as min, median and max.
void ratioRounds(benchmark::State &state, const std::function<void()> &a, const std::function<void()> &b)
{
    std::vector<double> ratios;
    double sumA = 0;
    double sumB = 0;
    for (auto _ : state) {
        double ta = 0;
        double tb = 0;
        if (ratios.size() % 2 == 0) {
            ta = secondsOf(a);
            tb = secondsOf(b);
        } else {
            tb = secondsOf(b);
            ta = secondsOf(a);
        }
        sumA += ta;
        sumB += tb;
        ratios.push_back(ta / tb);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
    state.counters["ratio_max"] = ratios.back();
    state.counters["ours_ms"] = 1000 * sumA / double(ratios.size());
    state.counters["floor_ms"] = 1000 * sumB / double(ratios.size());
}

QByteArray workbookBytes(int rows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.xlsx"));
    xlsx::Workbook wb;
    fill(wb.addSheet(QStringLiteral("Elevi")), rows);
    wb.save(path);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void BM_Read50kRowsVsZlibFloor(benchmark::State &state)
{
    const QByteArray bytes = workbookBytes(50'000);
    const std::vector<RawPart> parts = rawParts(bytes);
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 cells = 0;
    ratioRounds(
        state,
        [&] {
            xlsx::Reader book(bytes);
            auto sheet = book.openSheet(0);
            xlsx::Row row;
            cells = 0;
            while (sheet->readRow(row))
                cells += row.cells.size();
        },
        [&] { benchmark::DoNotOptimize(inflateAll(parts, buffer)); });
    if (cells != 500'000)
        state.SkipWithError("wrong cell count");
}
BENCHMARK(BM_Read50kRowsVsZlibFloor)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_Write100kCellsVsZlibFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scriere.xlsx"));
    const std::vector<RawPart> parts = rawParts(workbookBytes(10'000));
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    ratioRounds(
        state,
        [&] {
            xlsx::Workbook wb;
            fill(wb.addSheet(QStringLiteral("Elevi")), 10'000);
            wb.save(path);
        },
        [&] { benchmark::DoNotOptimize(deflateAll(parts, buffer)); });
}
BENCHMARK(BM_Write100kCellsVsZlibFloor)->Unit(benchmark::kMillisecond)->Iterations(15);

// The same 100,000 cells written straight through libxlsxwriter, their
// UTF-8 texts made beforehand: what the library alone costs over the floor,
// so the share of the workbook engine around it shows.
void BM_Write100kCellsLibraryVsZlibFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("scriere.xlsx")));
    const std::vector<RawPart> parts = rawParts(workbookBytes(10'000));
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    std::vector<QByteArray> nameTexts;
    for (const QString &n : names())
        nameTexts.push_back(n.toUtf8());
    std::vector<QByteArray> classTexts;
    for (int r = 0; r < 10'000; ++r)
        classTexts.push_back(QStringLiteral("a %1-a %2").arg(5 + r % 8).arg(QChar(u'A' + r % 4)).toUtf8());
    const QByteArray passed = QByteArrayLiteral("promovat");
    const QByteArray failed = QStringLiteral("corigent la matematică").toUtf8();
    bool ok = true;
    ratioRounds(
        state,
        [&] {
            lxw_workbook *wb = workbook_new(path.constData());
            lxw_format *border = workbook_add_format(wb);
            format_set_border(border, LXW_BORDER_THIN);
            lxw_worksheet *ws = workbook_add_worksheet(wb, "Elevi");
            for (int r = 0; r < 10'000; ++r) {
                worksheet_write_string(ws, r, 0, nameTexts[size_t(r) % nameTexts.size()].constData(), border);
                worksheet_write_string(ws, r, 1, classTexts[size_t(r)].constData(), border);
                worksheet_write_number(ws, r, 2, 5090915040039.0 + r, border);
                for (int c = 3; c < 8; ++c)
                    worksheet_write_number(ws, r, lxw_col_t(c), 4 + ((r * 7 + c * 3) % 61) / 10.0, border);
                worksheet_write_number(ws, r, 8, r % 37, border);
                worksheet_write_string(ws, r, 9, (r % 3) ? passed.constData() : failed.constData(), border);
            }
            ok = ok && workbook_close(wb) == LXW_NO_ERROR;
        },
        [&] { benchmark::DoNotOptimize(deflateAll(parts, buffer)); });
    const double t0 = cpuSeconds();
    for (int i = 0; i < 5; ++i)
        benchmark::DoNotOptimize(crcAll(parts));
    state.counters["crc_ms"] = 1000 * (cpuSeconds() - t0) / 5;
    if (!ok)
        state.SkipWithError("libxlsxwriter refused the workbook");
}
BENCHMARK(BM_Write100kCellsLibraryVsZlibFloor)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
