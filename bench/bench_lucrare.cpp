// The worksheet grid at the size the authority may define (offscreen):
// 2,000 received rows of 150 columns copied (keys renamed), handed to the
// grid model and painted once (target < 300 ms); one scroll step painted
// (< 16 ms a frame); the whole-sheet validation and the save body of that
// sheet (< 100 ms each). Median and worst of repeated runs.
//   bench_lucrare [runs]
#include "modules/statistici/lucrare.h"
#include "modules/statistici/screens/lucrare_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds the sheet definition with the types in a cycle of six: column 1 is Numeric, 2 CNP, 3
// Cont_bancar, 4 Data_calendaristica, 5 and 6 Text. The switch in randuri follows the same
// remainders, so a change to the order here must be made there too.
json::object structura()
{
    static const char *tipuri[] = {"Text", "Numeric", "CNP", "Cont_bancar", "Data_calendaristica", "Text"};
    json::object s;
    for (int n = 1; n <= Lucrare::maxColoane; ++n) {
        const std::string k = std::to_string(n);
        s["D" + k] = "Coloana " + k;
        s["T" + k] = tipuri[n % 6];
        // Every tenth column names a value list: column 10 gets 1, 20 gets 2 + 1 = 3, wait-free of
        // gaps, since 1 + n % 3 stays within 1 to 3, the keys of liste in main.
        if (n % 10 == 0)
            s["G" + k] = 1 + n % 3;
    }
    return s;
}

// The cells are keyed with a small "d", unlike the capital "D" of structura, so that the load has
// the renaming to do.
json::array randuri(int n)
{
    json::array out;
    for (int r = 0; r < n; ++r) {
        json::object row;
        row["id_rand"] = r + 1;
        for (int c = 1; c <= Lucrare::maxColoane; ++c) {
            const std::string k = "d" + std::to_string(c);
            switch (c % 6) {
            case 1:
                row[k] = "7.25";
                break;
            case 2:
                row[k] = "5010203040053";
                break;
            case 3:
                row[k] = "RO49AAAA1B31007593840000";
                break;
            case 4:
                row[k] = "07.03.2008";
                break;
            default:
                row[k] = "Valoare " + std::to_string(r);
                break;
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

struct Stat {
    double median;
    double worst;
};
// Needs at least one run, as an empty vector has no middle or last element. For an even count the
// median is the upper of the two middle values: 70 runs give index 35, the 36th smallest.
Stat time(int runs, const std::function<void()> &fn)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        fn();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, which the lower bound turns into one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const json::object s = structura();
    const json::array received = randuri(2000);
    QHash<qint64, QStringList> liste{{1, {"Da", "Nu"}}, {2, {"Urban", "Rural"}}, {3, {"A", "B", "C"}}};

    // Declared before the view so that it is destroyed after it.
    LucrareModel model(false);
    LucrareGridView view;
    view.setModel(&model);
    view.setItemDelegate(new LucrareDelegate(&model, &view));
    view.resize(1366, 600);
    view.show();
    QPixmap frame(view.viewport()->size());

    const Stat load = time(runs, [&] {
        const QList<Lucrare::Coloana> cols = Lucrare::coloane(s);
        // Rebuilt in each run because setData is handed the rows by move; received stays untouched
        // for the next one.
        QList<json::object> rows;
        rows.reserve(qsizetype(received.size()));
        for (const json::value &v : received)
            rows.append(Lucrare::copiazaRand(v.as_object()));
        model.setData(cols, liste, std::move(rows));
        view.setColumnWidth(0, 46);
        for (int c = 0; c < cols.size(); ++c)
            view.setColumnWidth(c + 1, cols[c].esteLista() ? 160 : 140);
        view.viewport()->render(&frame);
    });
    QScrollBar *sb = view.verticalScrollBar();
    int step = 0;
    const Stat scroll = time(runs * 10, [&] {
        // The step carries over between runs, so frames differ in position and wrap at the end:
        // with a maximum of 1000, step 9 lands on 1080 % 1000 = 80. qMax keeps the divisor from
        // being 0 when there is nothing to scroll.
        sb->setValue((++step * 120) % qMax(1, sb->maximum()));
        view.horizontalScrollBar()->setValue((step * 300) % qMax(1, view.horizontalScrollBar()->maximum()));
        view.viewport()->render(&frame);
    });
    QStringList probleme;
    const Stat validate = time(runs, [&] {
        // The cost of sync counts towards the validation, and towards the save below.
        model.sync();
        probleme = Lucrare::validateAll(model.coloane(), model.randuri());
    });
    QByteArray body;
    const Stat save = time(runs, [&] {
        model.sync();
        json::object b;
        b["id_lucrare"] = 31;
        b["id_unitate"] = 101;
        b["rows"] = Lucrare::corpRanduri(model.randuri());
        body = jr::serialize(b);
    });
    json::array snap;
    // Times corpRanduri by itself, without sync or serialization, to show its share of the save;
    // it has no limit in the exit code.
    const Stat copy = time(runs, [&] { snap = Lucrare::corpRanduri(model.randuri()); });
    std::printf("  of which the snapshot: median %.1f ms\n", copy.median);
    std::printf("worksheet 2000 x 150 into the grid: median %.1f ms, worst %.1f ms (target < 300 ms)\n", load.median, load.worst);
    std::printf("scroll frame: median %.2f ms, worst %.2f ms (target < 16 ms)\n", scroll.median, scroll.worst);
    std::printf("whole-sheet validation (%lld problems): median %.1f ms, worst %.1f ms (target < 100 ms)\n",
                qlonglong(probleme.size()), validate.median, validate.worst);
    std::printf("save body (%.1f MB): median %.1f ms, worst %.1f ms (target < 100 ms)\n", body.size() / 1e6, save.median, save.worst);
    // Only the four medians decide, unrounded: 299.96 ms prints as 300.0 and still passes, while a
    // slow worst run fails nothing.
    return load.median < 300 && scroll.median < 16 && validate.median < 100 && save.median < 100 ? 0 : 1;
}
