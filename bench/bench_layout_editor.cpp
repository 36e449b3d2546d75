// The layout editor's canvas (offscreen): one drag step of a field among
// 150 placed ones over a blank's picture with the grid — the pointer's move
// event and the repaint it asks for. Median and worst of repeated steps,
// against 8 ms (half a frame); a whole-canvas repaint is shown beside it.
//   bench_layout_editor [steps]
#include "documents/overprint/overprint_layout.h"
#include "modules/layout_editor/screens/layout_canvas.h"
#include "ui/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts the canvas's paints, to be sure each step did repaint.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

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

    // A drag: the press on the marker's dot, then pointer moves, each
    // followed by the repaint it asked for.
    const QRectF b = canvas.box();
    QPointF at = b.topLeft() + OverprintLayout::laPixeli(campuri[75].xl, campuri[75].yl, b.size());
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&canvas, &press);
        QApplication::processEvents();
    }
    PaintCounter counter;
    canvas.installEventFilter(&counter);
    const double x0 = campuri[75].xl;
    std::vector<double> drag, full;
    QElapsedTimer t;
    for (int i = 0; i < steps; ++i) {
        at += QPointF(1, i % 20 < 10 ? 1 : -1);
        t.restart();
        QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&canvas, &move);
        QApplication::processEvents();
        drag.push_back(t.nsecsElapsed() / 1e6);
    }
    const int dragPaints = counter.paints;
    const double x1 = campuri[75].xl;
    // For comparison: the whole canvas repainted, as a selection change does.
    for (int i = 0; i < steps / 4; ++i) {
        t.restart();
        canvas.repaint();
        full.push_back(t.nsecsElapsed() / 1e6);
    }
    const double m = median(drag);
    std::printf("drag step with 150 placed fields: median %.2f ms (worst %.2f), budget 8 ms\n", m,
                *std::max_element(drag.begin(), drag.end()));
    std::printf("whole canvas repaint: median %.2f ms (worst %.2f)\n", median(full), *std::max_element(full.begin(), full.end()));
    if (x1 <= x0 || dragPaints < steps) {
        std::fprintf(stderr, "the field did not move (%.1f -> %.1f) or was not repainted (%d paints)\n", x0, x1, dragPaints);
        return 2;
    }
    return m < 8 ? 0 : 1;
}
