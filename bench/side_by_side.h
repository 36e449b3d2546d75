#pragma once
// What the benchmarks that set a piece of the client against an anchor in
// the same process share: processor time of this thread, rounds of the two
// in turn (the order swapped every round) giving the ratio as min / median /
// max, the machine's load beside it, the peak resident memory of one piece
// of work, and the zlib floor of a workbook (raw inflate of its parts).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>

#include <malloc.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

// Processor time of this thread: on a loaded machine it does not count the
// time the thread waited for a processor, as wall time would.
inline double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

inline double secondsOf(const std::function<void()> &f)
{
    const double t0 = cpuSeconds();
    f();
    return cpuSeconds() - t0;
}

// The one-minute load average, read when the figures are given.
inline double load1()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toDouble();
}

struct Rounds {
    std::vector<double> ratios;
    double meanA = 0;
    double meanB = 0;
};

// Rounds of A and B in turn, as many as the state asks; the ratio A/B of
// each round, and the mean seconds of each.
inline Rounds alternate(benchmark::State &state, const std::function<void()> &a, const std::function<void()> &b)
{
    Rounds out;
    double sumA = 0;
    double sumB = 0;
    for (auto _ : state) {
        double ta = 0;
        double tb = 0;
        if (out.ratios.size() % 2 == 0) {
            ta = secondsOf(a);
            tb = secondsOf(b);
        } else {
            tb = secondsOf(b);
            ta = secondsOf(a);
        }
        sumA += ta;
        sumB += tb;
        out.ratios.push_back(ta / tb);
    }
    std::sort(out.ratios.begin(), out.ratios.end());
    out.meanA = sumA / double(out.ratios.size());
    out.meanB = sumB / double(out.ratios.size());
    return out;
}

// The rounds' figures as counters: ratio min / median / max, both means in
// ms, and the load.
inline void report(benchmark::State &state, const Rounds &r)
{
    state.counters["ratio_min"] = r.ratios.front();
    state.counters["ratio_median"] = r.ratios[r.ratios.size() / 2];
    state.counters["ratio_max"] = r.ratios.back();
    state.counters["ours_ms"] = 1000 * r.meanA;
    state.counters["anchor_ms"] = 1000 * r.meanB;
    state.counters["load1"] = load1();
}

// The resident memory now and its high-water mark since the last reset, in
// bytes (Linux). Memory freed by earlier work is handed back first, so the
// peak is the next work's.
inline void resetPeak()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

inline double statusBytes(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toDouble() * 1024.0;
    return 0;
}
inline double rssBytes() { return statusBytes("VmRSS:"); }
inline double peakBytes() { return statusBytes("VmHWM:"); }

// Every deflated entry of a zip, as stored.
inline std::vector<QByteArray> deflatedParts(const QByteArray &bytes)
{
    std::vector<QByteArray> out;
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
        if (st.comp_method != ZIP_CM_DEFLATE)
            continue;
        QByteArray b(qsizetype(st.comp_size), Qt::Uninitialized);
        if (zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), ZIP_FL_COMPRESSED)) {
            zip_fread(f, b.data(), st.comp_size);
            zip_fclose(f);
        }
        out.push_back(std::move(b));
    }
    zip_close(za);
    return out;
}

// The floor of reading a workbook: zlib raw-inflating every deflated part
// into one reused buffer, no XML read. Returns the bytes inflated.
inline qint64 inflateAll(const std::vector<QByteArray> &parts, QByteArray &buffer)
{
    qint64 total = 0;
    for (const QByteArray &p : parts) {
        z_stream z{};
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(p.constData()));
        z.avail_in = uInt(p.size());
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

} // namespace bench
