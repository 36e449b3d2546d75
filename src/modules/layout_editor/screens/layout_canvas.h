#pragma once
// The layout editor's canvas: one painted widget with the blank's picture
// stretched over a 297:210 box, the 10 mm grid and a marker per placed
// field (a dot on the field's anchor, its label and, when selected, a ×).
// Markers are found by hit-testing the painted rows, topmost first, so
// 150 fields cost one paint and no widgets. Dragging moves the field by the
// pointer's movement in millimetres; arrows nudge, Delete removes.
#include "documents/overprint/overprint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <optional>

class QPainter;

class LayoutCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LayoutCanvas(QWidget *parent = nullptr);

    // The screen's placed fields; the canvas moves them while dragging.
    void setCampuri(QList<Overprint::InstantaCamp> *campuri)
    {
        m_campuri = campuri;
        update();
    }
    void setSelection(int i);
    int selection() const { return m_sel; }
    void setGrid(bool on);
    // The picture (a null image draws none); `replacement` is shown instead
    // of a missing picture when not empty (two lines).
    void setBackground(const QImage &img, const QString &replacement);
    bool hasPicture() const { return !m_image.isNull(); }

    // Geometry, for the screen's tests and the benchmark.
    QRectF box() const;
    QRectF markerRect(int i) const;
    QRectF deleteRect() const; // the selected marker's ×, empty without one
    std::optional<int> hitTest(const QPointF &pos) const;
    // What a repaint of marker i covers (its row with the dot's shadow).
    QRect paintedRect(int i) const;

Q_SIGNALS:
    void selected(int i);
    void removeRequested(int i);
    void previewRequested(int i);
    void moved(int i);
    void nudgeRequested(double sx, double sy);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    double diameter(int i) const { return i == m_sel ? 16 : 11; }
    QRectF labelRect(int i) const;
    void paintMarker(QPainter &p, int i, const QRectF &b) const;
    const QPixmap &layer() const;

    QList<Overprint::InstantaCamp> *m_campuri = nullptr;
    int m_sel = -1;
    bool m_grid = true;
    QImage m_image;
    QString m_replacement;
    // The picture and the grid as one pixmap at the box's size, redrawn
    // only when the box, the picture or the grid switch change.
    mutable QPixmap m_layer;
    mutable QSizeF m_layerSize;
    // The labels' faces (unselected, selected), made once: a drag repaints often.
    QFont m_fonts[2];
    QFontMetricsF m_metrics[2];
    mutable QHash<QString, double> m_widths[2]; // label widths, unselected and selected
    int m_drag = -1;
    QPointF m_last;
};
