#pragma once
// A soft drop shadow under an opaque widget with rounded corners (a card),
// looking as Qt's QGraphicsDropShadowEffect draws it. Qt's effect renders
// the widget into a pixmap and blurs two more images of its size at every
// paint (over 5 MiB for the sign-in form); this one blurs a small rounded
// rectangle once per look, draws its corners and stretched edges around the
// widget, and lets the widget paint itself straight onto the window.
#include <QColor>
#include <QGraphicsEffect>
#include <QPointF>

class SoftShadow : public QGraphicsEffect {
    Q_OBJECT
public:
    SoftShadow(qreal blurRadius, QPointF offset, QColor color, qreal cornerRadius, QObject *parent = nullptr);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    QImage blurredShape(const QSize &size) const;
    qreal m_blur;
    QPointF m_offset;
    QColor m_color;
    qreal m_corner;
    int m_margin;      // corner piece of the template, blur and rim included
    QSize m_shapeSize; // the template's shape: the smallest whose edges are plain
};
