// The diploma register and print screen at their heaviest: 2,000 register
// rows filtered by a search text (goal under 16 ms, one frame), and page 1
// of an overprint PDF rasterised at 130 dpi and turned for the screen (goal
// under 200 ms).
#include "bench_gui_main.h"
#include "documents/overprint/overprint.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Makes rows with the name in two spellings, mixed case and capitals, and numbers that end in the
// index, so a search can hit many rows or a single one.
QList<json::object> rows(int n)
{
    QList<json::object> out;
    for (int i = 0; i < n; ++i) {
        json::object o;
        o["id"] = i;
        o["nume"] = jr::toJson(QStringLiteral("Popescu%1").arg(i));
        o["prenume"] = "Ana Maria";
        o["nume_prenume"] = jr::toJson(QStringLiteral("POPESCU%1 ANA MARIA").arg(i));
        o["cnp"] = jr::toJson(QString::number(6050312000000LL + i));
        o["status_final"] = i % 3 ? "promovat" : "respins";
        out << o;
    }
    return out;
}

void BM_FilterRegister(benchmark::State &state)
{
    const QList<json::object> r = rows(2000);
    for (auto _ : state) {
        // The first text occurs in every row, the second in the last row alone, so a pass measures
        // a wide and a narrow result together.
        auto a = Overprint::filtreaza(r, QStringLiteral("ana maria"), true);
        auto b = Overprint::filtreaza(r, QStringLiteral("1999"), false);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_FilterRegister)->Unit(benchmark::kMillisecond);

QByteArray page()
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Landscape);
    // At 72 dpi one unit is one point, so an A4 sheet on its side measures 842 x 595, the limits
    // used by the lines below.
    w.setResolution(72);
    QPainter p(&w);
    for (int x = 0; x < 842; x += 28)
        p.drawLine(x, 0, x, 595);
    for (int y = 0; y < 595; y += 28)
        p.drawLine(0, y, 842, y);
    // Forty texts in 4 columns and 10 rows: index 5 lands in the second column of the second row,
    // at (230, 90).
    for (int i = 0; i < 40; ++i)
        p.drawText(QPointF(40 + (i % 4) * 190, 40 + (i / 4) * 50), QStringLiteral("Câmp %1 ȘTIRBU").arg(i));
    // Ending the painter writes the close of the PDF into the buffer; without it the returned
    // bytes would be incomplete.
    p.end();
    return out;
}

void BM_RasterPage(benchmark::State &state)
{
    // The PDF is written once, outside the timed loop.
    const QByteArray pdf = page();
    for (auto _ : state) {
        QString error;
        QByteArray png = Overprint::rasterPagina(pdf, &error);
        benchmark::DoNotOptimize(png);
    }
}
BENCHMARK(BM_RasterPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
