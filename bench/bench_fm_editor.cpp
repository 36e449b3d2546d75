// The sheet editor's subject grid (offscreen): building a grid of 40
// subject lines of 7 cells, shown and laid out, and moving one line from
// the top to the bottom, laid out again. Median and worst of repeated runs,
// against 150 ms for the build and 16 ms (one frame) for a move.
//   bench_fm_editor [runs]
#include "modules/foi_matricole/screens/fm_editor_grid.h"
#include "modules/foi_matricole/screens/fm_lista_icons.h"
#include "ui/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

DocumentComplet sheet(int lines)
{
    json::array disc;
    for (int i = 0; i < lines; ++i) {
        json::object r;
        r["id_catalog_documente_elev_fm_lic"] = 100 + i;
        r["ordine"] = i + 1;
        r["disciplina"] = "Disciplina " + std::to_string(i + 1);
        for (int c = 9; c <= 13; ++c)
            r[std::to_string(c) + "_media_numeric"] = "9,50";
        disc.push_back(r);
    }
    json::object o{{"nivel", "lic"}, {"master", json::object{{"cnp", 5050505040012}}}, {"discipline", disc}};
    return DocumentComplet::fromJson(o, NivelFM::lic);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppTheme::light(app);
    FmListaIcons::add();
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const DocumentComplet doc = sheet(40);

    std::vector<double> build, move;
    for (int r = 0; r < runs; ++r) {
        FmEditorState st(NivelFM::lic);
        st.hidrateaza(doc);
        QElapsedTimer t;
        t.start();
        auto grid = std::make_unique<FmDiscGrid>(st);
        grid->resize(1100, 2400);
        grid->show();
        grid->layout()->activate();
        QApplication::processEvents();
        build.push_back(t.nsecsElapsed() / 1e6);
        if (st.discCols() != 7 || !grid->linie(39)) {
            std::fprintf(stderr, "unexpected grid\n");
            return 2;
        }
        for (int m = 0; m < 5; ++m) {
            t.restart();
            grid->_onReorderDisc(0, 40);
            grid->layout()->activate();
            QApplication::processEvents();
            move.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    const double b = median(build), mv = median(move);
    std::printf("grid of 40 lines x 7 cells: build median %.1f ms (worst %.1f), budget 150 ms\n", b,
                *std::max_element(build.begin(), build.end()));
    std::printf("move a line top to bottom: median %.2f ms (worst %.2f), budget 16 ms\n", mv,
                *std::max_element(move.begin(), move.end()));
    return b < 150 && mv < 16 ? 0 : 1;
}
