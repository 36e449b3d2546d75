// The template library's category pane (offscreen): a category of 1,000
// templates of every status and type is filtered to the ready ones not
// marked for review, handed to the list model and the visible rows are
// painted once. Median and worst of repeated runs, against 16 ms (one
// frame).
//   bench_scim [runs]
#include "modules/scim/scim_records.h"
#include "modules/scim/screens/scim_lists.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QList<json::object> category(int n)
{
    static const char *tips[] = {"procedura_operationala", "decizie", "raport", "plan", "fisa_post", "altul"};
    static const char *stats[] = {"gata_utilizare", "gata_utilizare", "gata_utilizare", "in_lucru", "arhivat"};
    QList<json::object> out;
    for (int i = 0; i < n; ++i) {
        json::object t;
        t["id"] = i + 1;
        t["cod"] = "PO-" + std::to_string(i + 1);
        t["denumire"] = "Procedura operațională privind activitatea numărul " + std::to_string(i + 1);
        t["tip"] = tips[i % 6];
        t["status_implementare"] = stats[i % 5];
        t["necesita_revizuire"] = i % 7 == 0 ? 1 : 0;
        t["auto_populare"] = i % 3 == 0 ? 1 : 0;
        t["are_docx"] = 1;
        t["data_actualizare"] = "2025-09-01";
        out.append(t);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const QList<json::object> all = category(1000);
    ScimTemplateModel model;
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(new ScimTemplateDelegate(&view));
    view.setUniformItemSizes(true);
    view.resize(1000, 600);
    view.show();
    QPixmap frame(view.viewport()->size());
    std::vector<double> ms;
    int shown = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        model.setTemplateuri(Scim::activeInCategorie(all), false);
        view.doItemsLayout();
        view.viewport()->render(&frame);
        ms.push_back(t.nsecsElapsed() / 1e6);
        shown = model.rowCount();
        model.setTemplateuri({}, false);
        QApplication::processEvents();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("scim category of 1000 (%d shown): median %.2f ms, worst %.2f ms (target < 16 ms)\n", shown,
                ms[ms.size() / 2], ms.back());
    return ms[ms.size() / 2] < 16 ? 0 : 1;
}
