#include "modules/cadre/screens/cadre_icons.h"

#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace Cadre {

namespace {
bool drawOwn(QPainter &p, const QString &n)
{
    auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
    auto poly = [&](std::initializer_list<QPointF> pts) { p.drawPolyline(QPolygonF(QList<QPointF>(pts))); };
    if (n == QLatin1String("chevron")) {
        poly({{9, 5}, {16, 12}, {9, 19}});
    } else if (n == QLatin1String("bin")) {
        line(4, 6, 20, 6);
        poly({{9, 6}, {9, 3.5}, {15, 3.5}, {15, 6}});
        poly({{6, 6}, {7, 21}, {17, 21}, {18, 6}});
        line(10, 10, 10, 17);
        line(14, 10, 14, 17);
    } else if (n == QLatin1String("pencil")) {
        poly({{4, 20}, {5, 15}, {16, 4}, {20, 8}, {9, 19}, {4, 20}});
        line(14, 6, 18, 10);
    } else if (n == QLatin1String("plus")) {
        line(12, 5, 12, 19);
        line(5, 12, 19, 12);
    } else if (n == QLatin1String("group")) {
        p.drawEllipse(QRectF(6, 4, 6, 6));
        p.drawEllipse(QRectF(14, 6, 5, 5));
        QPainterPath q;
        q.moveTo(2, 20);
        q.cubicTo(2, 12, 16, 12, 16, 20);
        p.drawPath(q);
        QPainterPath r;
        r.moveTo(15, 14);
        r.cubicTo(19, 13, 22, 15, 22, 19);
        p.drawPath(r);
    } else if (n == QLatin1String("more")) {
        p.save();
        p.setBrush(p.pen().color());
        for (int y : {6, 12, 18})
            p.drawEllipse(QPointF(12, y), 1.3, 1.3);
        p.restore();
    } else if (n == QLatin1String("forum")) {
        p.drawRoundedRect(QRectF(3, 4, 14, 10), 2, 2);
        poly({{6, 14}, {6, 18}, {10, 14}});
        poly({{19, 8}, {21, 8}, {21, 17}, {19, 17}, {19, 20}, {16, 17}, {11, 17}});
    } else if (n == QLatin1String("quiz")) {
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        poly({{7, 9}, {9, 11}, {12, 7}});
        line(14, 9, 17, 9);
        poly({{7, 15}, {9, 17}, {12, 13}});
        line(14, 15, 17, 15);
    } else if (n == QLatin1String("refresh")) {
        QPainterPath q;
        q.arcMoveTo(QRectF(4, 4, 16, 16), 60);
        q.arcTo(QRectF(4, 4, 16, 16), 60, 300);
        p.drawPath(q);
        poly({{17, 3}, {17, 7.5}, {12.5, 7.5}});
    } else {
        return false;
    }
    return true;
}
} // namespace

void addIcons()
{
    for (const char *n : {"chevron", "bin", "pencil", "plus", "group", "more", "forum", "quiz", "refresh"}) {
        const QString name = QString::fromLatin1(n);
        Icons::add(name, [name](QPainter &p, const QColor &) { drawOwn(p, name); });
    }
}

} // namespace Cadre
