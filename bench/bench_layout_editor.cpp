// The layout editor's canvas (offscreen): one drag step of a field among
// 150 placed ones over a blank's picture with the grid, moved and repainted
// at once, as the pointer does. Median and worst of repeated steps, against
// 8 ms (half a frame).
//   bench_layout_editor [steps]
#include "core/theme.h"
#include "models/overprint_layout.h"
#include "screens/layout_editor/layout_canvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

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
    const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;

    QList<Overprint::InstantaCamp> campuri;
    for (int i = 0; i < 150; ++i) {
        Overprint::InstantaCamp c;
        c.camp = QStringLiteral("camp_%1").arg(i);
        c.eticheta = QStringLiteral("Câmpul numărul %1").arg(i);
        c.tip = i % 3 ? QStringLiteral("text") : QStringLiteral("boxes");
        c.xl = 10 + (i % 10) * 28;
        c.yl = 10 + (i / 10) * 13;
        c.size = 11;
        campuri << c;
    }
    QImage picture(1188, 840, QImage::Format_RGB32);
    picture.fill(QColor(0xFB, 0xF8, 0xEF));
    {
        QPainter p(&picture);
        for (int y = 0; y < 840; y += 12)
            p.drawLine(0, y, 1188, y + 6);
    }
    LayoutCanvas canvas;
    canvas.resize(1000, 720);
    canvas.setCampuri(&campuri);
    canvas.setBackground(picture, QString());
    canvas.setGrid(true);
    canvas.setSelection(75);
    canvas.show();
    QApplication::processEvents();
    canvas.repaint(); // the picture and grid layer is made once

    std::vector<double> times;
    QElapsedTimer t;
    const QSizeF box = canvas.box().size();
    for (int i = 0; i < steps; ++i) {
        t.restart();
        OverprintLayout::muta(campuri[75], i % 2 ? -3 : 3, 1, box);
        canvas.repaint();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    const double m = median(times);
    std::printf("drag step with 150 placed fields: median %.2f ms (worst %.2f), budget 8 ms\n", m,
                *std::max_element(times.begin(), times.end()));
    return m < 8 ? 0 : 1;
}
