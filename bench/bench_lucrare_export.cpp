// The county worksheet's export (Lucrare::workbook) against libxlsxwriter
// alone writing the same cells, in the same process, rounds of the two in
// turn: 40 used columns of the five typed kinds, every ninth cell empty,
// at 2,000 and 20,000 rows; and the same sheet with no empty cell. The
// library is given its UTF-8 texts made beforehand and writes to a file, as
// the workbook engine does before it reads the file back. The growth
// benchmarks set 20,000 rows against 2,000 (linear is 10×), for the export
// and for the library alone.
//
// `--instructions` counts instead, under callgrind, the instructions of one
// export and of the library alone at both sizes (each in a run of its own,
// only the piece itself counted) and prints their ratios and growth: the
// figure the shared machine's load does not move.
#include "modules/statistici/lucrare.h"
#include "side_by_side.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

#include <valgrind/callgrind.h>
#include <xlsxwriter.h>

namespace {

constexpr int kColoane = 40;

struct Foaie {
    QList<Lucrare::Coloana> coloane;
    QList<json::object> randuri;
    // The same cells as UTF-8, row by row; the empty ones as the mark the
    // engine writes for an empty text.
    std::vector<QByteArray> nume;
    std::vector<std::vector<QByteArray>> celule;
};

const Foaie &foaie(int rows, bool goale = true)
{
    static std::map<std::pair<int, bool>, Foaie> made;
    auto it = made.find({rows, goale});
    if (it != made.end())
        return it->second;
    static const char *tipuri[] = {"Text", "Numeric", "CNP", "Cont_bancar", "Data_calendaristica", "Text"};
    json::object s;
    for (int n = 1; n <= kColoane; ++n) {
        const std::string k = std::to_string(n);
        s["D" + k] = "Coloana " + k;
        s["T" + k] = tipuri[n % 6];
    }
    Foaie f;
    f.coloane = Lucrare::coloane(s);
    for (const Lucrare::Coloana &c : f.coloane)
        f.nume.push_back(c.nume.toUtf8());
    for (int r = 0; r < rows; ++r) {
        json::object row;
        row["id_rand"] = r + 1;
        std::vector<QByteArray> cells;
        for (int c = 1; c <= kColoane; ++c) {
            std::string v;
            if (!goale || (r + c) % 9 != 0) {
                switch (c % 6) {
                case 1:
                    v = "7.25";
                    break;
                case 2:
                    v = "5010203040053";
                    break;
                case 3:
                    v = "RO49AAAA1B31007593840000";
                    break;
                case 4:
                    v = "07.03.2008";
                    break;
                default:
                    v = "Valoare " + std::to_string(r * kColoane + c);
                    break;
                }
            }
            row["D" + std::to_string(c)] = v;
            cells.push_back(v.empty() ? QByteArray("_x0020_") : QByteArray::fromStdString(v));
        }
        f.randuri.append(std::move(row));
        f.celule.push_back(std::move(cells));
    }
    return made.emplace(std::pair(rows, goale), std::move(f)).first->second;
}

void biblioteca(const Foaie &f, const QByteArray &path)
{
    lxw_workbook *wb = workbook_new(path.constData());
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    for (size_t c = 0; c < f.nume.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), f.nume[c].constData(), bold);
    for (size_t r = 0; r < f.celule.size(); ++r)
        for (size_t c = 0; c < f.celule[r].size(); ++c)
            worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), f.celule[r][c].constData(), nullptr);
    if (workbook_close(wb) != LXW_NO_ERROR)
        throw std::runtime_error("libxlsxwriter refused the workbook");
}

void BM_LucrareVsLibrary(benchmark::State &state)
{
    const Foaie &f = foaie(int(state.range(0)), state.range(1) != 0);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("biblioteca.xlsx")));
    qsizetype size = 0;
    const bench::Rounds r = bench::alternate(
        state, [&] { size = Lucrare::workbook(f.coloane, f.randuri).size(); }, [&] { biblioteca(f, path); });
    bench::report(state, r);
    state.counters["file_kb"] = double(size) / 1024;
}
BENCHMARK(BM_LucrareVsLibrary)->Args({2000, 1})->Args({20000, 1})->Args({2000, 0})->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_LucrareGrowth(benchmark::State &state)
{
    const Foaie &mica = foaie(2000);
    const Foaie &mare = foaie(20000);
    const bench::Rounds r = bench::alternate(
        state, [&] { benchmark::DoNotOptimize(Lucrare::workbook(mare.coloane, mare.randuri)); },
        [&] { benchmark::DoNotOptimize(Lucrare::workbook(mica.coloane, mica.randuri)); });
    bench::report(state, r);
}
BENCHMARK(BM_LucrareGrowth)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_LibraryGrowth(benchmark::State &state)
{
    const Foaie &mica = foaie(2000);
    const Foaie &mare = foaie(20000);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("biblioteca.xlsx")));
    const bench::Rounds r = bench::alternate(
        state, [&] { biblioteca(mare, path); }, [&] { biblioteca(mica, path); });
    bench::report(state, r);
}
BENCHMARK(BM_LibraryGrowth)->Unit(benchmark::kMillisecond)->Iterations(7);

// One piece once, counted from its start to its end: a small sheet first so
// that neither side pays for first calls in the count.
int runOne(int rows, bool lucrare)
{
    const Foaie &f = foaie(rows);
    const Foaie &warm = foaie(50);
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("biblioteca.xlsx")));
    auto piece = [&](const Foaie &x) {
        if (lucrare)
            benchmark::DoNotOptimize(Lucrare::workbook(x.coloane, x.randuri));
        else
            biblioteca(x, path);
    };
    piece(warm);
    CALLGRIND_TOGGLE_COLLECT;
    piece(f);
    CALLGRIND_TOGGLE_COLLECT;
    return 0;
}

// The instructions of runOne under callgrind, 0 when they could not be counted.
double instructionsOf(const QString &self, int rows, bool lucrare)
{
    QTemporaryDir dir;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("valgrind"),
            {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
             QStringLiteral("--log-file=") + dir.filePath(QStringLiteral("log")),
             QStringLiteral("--callgrind-out-file=") + dir.filePath(QStringLiteral("out")), self, QStringLiteral("--one"),
             QString::number(rows), lucrare ? QStringLiteral("lucrare") : QStringLiteral("biblioteca")});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 0;
    QFile log(dir.filePath(QStringLiteral("log")));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Collected : (\\d+)")).match(QString::fromUtf8(log.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

int countInstructions(const QString &self)
{
    std::printf("instructions (callgrind, one export and one library run each, load %.2f)\n", bench::load1());
    double ours[2] = {};
    double lib[2] = {};
    const int sizes[2] = {2000, 20000};
    for (int i = 0; i < 2; ++i) {
        ours[i] = instructionsOf(self, sizes[i], true);
        lib[i] = instructionsOf(self, sizes[i], false);
        if (ours[i] == 0 || lib[i] == 0) {
            std::fprintf(stderr, "bench_lucrare_export: the instructions could not be counted (valgrind?)\n");
            return 1;
        }
        std::printf("%6d x %d: export %.0f M, library alone %.0f M, ratio %.3f\n", sizes[i], kColoane, ours[i] / 1e6,
                    lib[i] / 1e6, ours[i] / lib[i]);
    }
    std::printf("growth 20,000 over 2,000 rows: export %.2fx, library alone %.2fx\n", ours[1] / ours[0], lib[1] / lib[0]);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--one") == 0)
        return runOne(std::atoi(argv[2]), std::strcmp(argv[3], "lucrare") == 0);
    if (argc == 2 && std::strcmp(argv[1], "--instructions") == 0) {
        QCoreApplication app(argc, argv);
        return countInstructions(QCoreApplication::applicationFilePath());
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
