// The county worksheet's export (Lucrare::workbook) against libxlsxwriter
// alone writing the same cells, in the same process, rounds of the two in
// turn: 40 used columns of the five typed kinds, every ninth cell empty,
// at 2,000 and 20,000 rows; and the same sheet with no empty cell, where the
// engine's rewrite of the shared texts for the empty ones is not needed. The library is given its UTF-8 texts made
// beforehand and writes to a file, as the workbook engine does before it
// reads the file back. The growth benchmarks set 20,000 rows against 2,000
// (linear is 10×), for the export and for the library alone.
#include "modules/statistici/lucrare.h"
#include "side_by_side.h"

#include <QTemporaryDir>

#include <map>
#include <stdexcept>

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

} // namespace

BENCHMARK_MAIN();
