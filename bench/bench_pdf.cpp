// The document engine under load: a 500-page table, and the class record
// book of a 35-student class with a full year of grades and absences.
#include "bench_gui_main.h"
#include "documents/carnet/pdf_carnet_service.h"
#include "documents/pdf/pdf_document.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QSet>

using namespace pdf;

namespace {

// VELATRO_BENCH_PDF_OUT names a folder where one copy of each benchmark's
// document is written, to look at what the writer made.
void keepCopy(const char *name, const QByteArray &pdf)
{
    static QSet<QString> written;
    const QString dir = qEnvironmentVariable("VELATRO_BENCH_PDF_OUT");
    if (dir.isEmpty() || written.contains(name))
        return;
    written.insert(name);
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(pdf);
}

// Rows of a five-column register.
Document tableDocument(int rows)
{
    Document doc;
    Section &s = doc.addSection(PageSetup::a4Portrait(32));
    s.header = samePage(stack({text(QStringLiteral("REGISTRU DE TEST"), style(14, true, QColor("#0D47A1"))), spacer(6),
                               rule(2, QColor("#1565C0")), spacer(10)}));
    s.footer = pageNumberFooter(style(8, false, QColor("#9E9E9E")));
    auto t = std::make_shared<Table>();
    t->columns = {Column::pt(30), Column::share(3), Column::share(2), Column::pt(60), Column::pt(60)};
    t->style.grid(Stroke::solid(0.5, QColor("#E0E0E0")));
    t->style.headerBackground = QColor("#1565C0");
    t->style.stripes = {QColor(Qt::white), QColor("#FAFAFA")};
    const TextStyle h = style(8, true, Qt::white);
    const TextStyle b = style(8);
    t->header.push_back({{cell("Nr.", h), cell("Elev", h), cell("Disciplina", h), cell("Data", h), cell("Nota", h)}, {}});
    for (int i = 1; i <= rows; ++i)
        t->rows.push_back({{cell(QString::number(i), b), cell(QStringLiteral("Elevul Ștefănescu %1").arg(i), b),
                            cell(QStringLiteral("Limba și literatura română"), b),
                            cell(QStringLiteral("%1.03.2025").arg(1 + i % 28, 2, 10, QLatin1Char('0')), b),
                            cell(QString::number(1 + i % 10), style(8, true))},
                           {}});
    s.body.push_back(t);
    return doc;
}

void BM_Table500Pages(benchmark::State &state)
{
    // 31.3 rows fit a page under the header (wrapped subject names make some rows taller): 500 pages.
    const int rows = 15650;
    int pages = 0;
    qint64 bytes = 0;
    const Document doc = tableDocument(rows); // the blocks are the caller's; layout and writing are timed
    for (auto _ : state) {
        LayoutSummary sum;
        const QByteArray pdf = doc.toPdf(&sum);
        pages = sum.pageCount;
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
        keepCopy("table.pdf", pdf);
    }
    state.counters["pages"] = pages;
    state.counters["KB_per_page"] = double(bytes) / 1024.0 / std::max(1, pages);
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Table500Pages)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One student's year: 13 subjects, 8 to 14 grades each, up to 9 absences.
QList<json::object> studentYear(int student)
{
    static const char *subjects[] = {"Limba și literatura română", "Matematică", "Fizică", "Chimie", "Biologie",
                                     "Istorie", "Geografie", "Limba engleză", "Limba franceză", "Educație fizică",
                                     "Religie", "Informatică", "Educație plastică"};
    QList<json::object> out;
    for (int s = 0; s < 13; ++s) {
        json::object o;
        o["disciplina"] = subjects[s];
        o["profesor"] = jr::toJson(QStringLiteral("Profesor%1 Ionescu").arg(s + 1));
        json::array note, absente;
        const int n = 8 + (student + s) % 7;
        for (int k = 0; k < n; ++k) {
            json::object g;
            g["nota"] = 4 + (student * 7 + s * 3 + k * 5) % 7;
            g["data"] = jr::toJson(QDate(2024, 9, 10).addDays(k * 19 + s).toString(Qt::ISODate));
            note.push_back(g);
        }
        for (int k = 0; k < (student + s * 2) % 10; ++k) {
            json::object a;
            a["data"] = jr::toJson(QDate(2024, 9, 16).addDays(k * 23 + s).toString(Qt::ISODate));
            a["motivat"] = (k % 3 == 0);
            absente.push_back(a);
        }
        o["note"] = note;
        o["absente"] = absente;
        out << o;
    }
    return out;
}

// The record books of a 35-student class, one document each.
void BM_ClassRecordBooks35(benchmark::State &state)
{
    std::vector<QList<json::object>> years;
    for (int i = 0; i < 35; ++i)
        years.push_back(studentYear(i));
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        bytes = 0;
        pages = 0;
        for (int i = 0; i < 35; ++i) {
            const QByteArray pdf = PdfCarnetService::carnetPdf(QStringLiteral("Elevul %1 Ștefănescu").arg(i + 1),
                                                               QStringLiteral("a VIII-a A"), years[size_t(i)]);
            bytes += pdf.size();
            if (i == 0)
                keepCopy("carnet.pdf", pdf);
            // Each page object of Qt's writer carries one /Contents entry.
            pages += int(pdf.count("/Contents"));
        }
    }
    state.counters["pages"] = pages;
    state.counters["KB_per_page"] = double(bytes) / 1024.0 / std::max(1, pages);
}
BENCHMARK(BM_ClassRecordBooks35)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
