/*
 * Draws a few named line icons as vectors and returns them as pixmaps or icons in the requested
 * colour and size. The shapes use fixed coordinates on a 24 unit grid, and pixmap scales the
 * painter so that this grid fills the image.
 */
#include "widgets/extra_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace ExtraIcons {

namespace {
// A name that matches no branch draws nothing, so the caller gets a fully transparent image and no
// error.
void draw(QPainter &p, const QString &name, const QColor &c)
{
    // Drawn on a 24 x 24 grid.
    QPen pen(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The width is in grid units and scales with the icon: 2 pixels at size 24, 4 at size 48.
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (name == QLatin1String("save")) {
        QPainterPath body;
        body.moveTo(4, 4);
        body.lineTo(17, 4);
        body.lineTo(20, 7);
        body.lineTo(20, 20);
        body.lineTo(4, 20);
        body.closeSubpath();
        p.drawPath(body);
        p.drawRect(QRectF(8, 4, 7, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
    } else if (name == QLatin1String("filter")) {
        QPainterPath f;
        f.moveTo(3, 5);
        f.lineTo(21, 5);
        f.lineTo(14, 13);
        f.lineTo(14, 19);
        f.lineTo(10, 21);
        f.lineTo(10, 13);
        f.closeSubpath();
        p.drawPath(f);
    } else if (name == QLatin1String("gear")) {
        p.drawEllipse(QPointF(12, 12), 3, 3);
        QPainterPath g;
        // Sixteen points, 22.5 degrees apart, alternate between radius 9 and 6.8, which makes
        // eight teeth. Point 0 is at (21, 12), point 1 at about (18.3, 14.6); closing the path
        // joins the last point to the first.
        for (int i = 0; i < 16; ++i) {
            const qreal a = i * M_PI / 8;
            const qreal r = (i % 2 == 0) ? 9.0 : 6.8;
            const QPointF pt(12 + r * qCos(a), 12 + r * qSin(a));
            if (i == 0)
                g.moveTo(pt);
            else
                g.lineTo(pt);
        }
        g.closeSubpath();
        p.drawPath(g);
    } else if (name == QLatin1String("book")) {
        p.drawRoundedRect(QRectF(5, 3, 14, 18), 2, 2);
        p.drawLine(QPointF(8, 3), QPointF(8, 21));
        p.drawLine(QPointF(11, 8), QPointF(16, 8));
        p.drawLine(QPointF(11, 12), QPointF(16, 12));
    } else if (name == QLatin1String("arrowBack")) {
        p.drawLine(QPointF(20, 12), QPointF(4, 12));
        p.drawLine(QPointF(4, 12), QPointF(11, 5));
        p.drawLine(QPointF(4, 12), QPointF(11, 19));
    } else if (name == QLatin1String("calendarOff")) {
        p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        p.drawLine(QPointF(9, 13), QPointF(15, 18));
        p.drawLine(QPointF(15, 13), QPointF(9, 18));
    }
}
} // namespace

// Holds twice the pixels per side for sharp high-density screens: size 36 allocates 72 x 72 but
// still lays out as 36, and the painter scales by 36 / 24 = 1.5.
QPixmap pixmap(const QString &name, const QColor &color, int size)
{
    const qreal dpr = 2.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so it has to be cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p, name, color);
    return pm;
}

QIcon icon(const QString &name, const QColor &color, int size) { return QIcon(pixmap(name, color, size)); }

} // namespace ExtraIcons
