/*
 * Draws the application's icons as strokes in code, with no image files. pixmap sets up a painter
 * and looks the name up in the table behind added(), which holds the extra shapes and whatever add
 * brought in; other names go to draw. label draws its pixmap at once, while icon hands the name to
 * DrawnIconEngine, which calls pixmap on the first request. The drawing functions count on pixmap
 * having set the scale, the pen and an empty brush.
 */
#include "ui/icons.h"

#include "ui/theme.h"
#include "ui/widgets/labels.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <QtMath>

namespace Icons {

namespace {

// Every icon is drawn on a 24 x 24 grid.
void draw(QPainter &p, const QString &n)
{
    // A sheet with its top right corner folded, shared by "pdf" and "document". y grows downwards,
    // and the outline repeats its first point because poly does not close a shape.
    auto page = [&] {
        poly(p, {{6, 3}, {14, 3}, {19, 8}, {19, 21}, {6, 21}, {6, 3}});
        poly(p, {{14, 3}, {14, 8}, {19, 8}});
    };
    if (n == QLatin1String("back")) {
        line(p, 4, 12, 20, 12);
        poly(p, {{11, 5}, {4, 12}, {11, 19}});
    } else if (n == QLatin1String("home")) {
        poly(p, {{3, 11}, {12, 3}, {21, 11}});
        poly(p, {{6, 9}, {6, 20}, {18, 20}, {18, 9}});
        p.drawRect(QRectF(10, 14, 4, 6));
    } else if (n == QLatin1String("logout")) {
        poly(p, {{13, 4}, {5, 4}, {5, 20}, {13, 20}});
        line(p, 10, 12, 21, 12);
        poly(p, {{17, 8}, {21, 12}, {17, 16}});
    } else if (n == QLatin1String("login")) {
        poly(p, {{11, 4}, {19, 4}, {19, 20}, {11, 20}});
        line(p, 3, 12, 14, 12);
        poly(p, {{10, 8}, {14, 12}, {10, 16}});
    } else if (n == QLatin1String("help") || n == QLatin1String("info")) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        if (n == QLatin1String("info")) {
            line(p, 12, 11, 12, 17);
            // With the round cap that pixmap sets, a point comes out as a dot as wide as the pen,
            // 2 units.
            p.drawPoint(QPointF(12, 7.5));
        } else {
            QPainterPath q;
            q.moveTo(9.2, 9.5);
            // The hook of the question mark: this curve tops out near y 6.9, short of its control
            // points at 6, and the next one ends at (12, 14), above the dot.
            q.cubicTo(9.2, 6, 14.8, 6, 14.8, 9.5);
            q.cubicTo(14.8, 11.5, 12, 11.5, 12, 14);
            p.drawPath(q);
            p.drawPoint(QPointF(12, 17.5));
        }
    } else if (n == QLatin1String("close") || n == QLatin1String("cancel")) {
        line(p, 6, 6, 18, 18);
        line(p, 18, 6, 6, 18);
    } else if (n == QLatin1String("eye") || n == QLatin1String("eyeOff")) {
        QPainterPath q;
        q.moveTo(2, 12);
        // A quadratic curve gets halfway to its control point, so the lids reach y 7 and y 17 and
        // leave room for the pupil between 9 and 15.
        q.quadTo(12, 2, 22, 12);
        q.quadTo(12, 22, 2, 12);
        p.drawPath(q);
        p.drawEllipse(QRectF(9, 9, 6, 6));
        if (n == QLatin1String("eyeOff"))
            line(p, 4, 20, 20, 4);
    } else if (n == QLatin1String("mail")) {
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        poly(p, {{3, 6}, {12, 13}, {21, 6}});
    } else if (n == QLatin1String("attach")) {
        QPainterPath q;
        q.moveTo(16, 7);
        q.lineTo(16, 16);
        // Degrees here, and a negative sweep runs clockwise: from (16, 16) through the bottom at
        // (12, 20) to (8, 16). The second arc goes over the top from (8, 5) to (14, 5).
        q.arcTo(QRectF(8, 12, 8, 8), 0, -180);
        q.lineTo(8, 6);
        q.arcTo(QRectF(8, 2, 6, 6), 180, -180);
        q.lineTo(14, 15);
        p.drawPath(q);
    } else if (n == QLatin1String("upload") || n == QLatin1String("download")) {
        line(p, 4, 20, 20, 20);
        line(p, 12, 4, 12, 16);
        if (n == QLatin1String("upload"))
            poly(p, {{7, 9}, {12, 4}, {17, 9}});
        else
            poly(p, {{7, 11}, {12, 16}, {17, 11}});
    } else if (n == QLatin1String("send")) {
        poly(p, {{3, 4}, {21, 12}, {3, 20}, {6, 12}, {3, 4}});
        line(p, 6, 12, 21, 12);
    } else if (n == QLatin1String("school")) {
        poly(p, {{2, 9}, {12, 4}, {22, 9}, {12, 14}, {2, 9}});
        poly(p, {{6, 11}, {6, 16}, {12, 19}, {18, 16}, {18, 11}});
        line(p, 21, 9, 21, 15);
    } else if (n == QLatin1String("update")) {
        // drawArc counts in sixteenths of a degree, counterclockwise from three o'clock. The arc
        // starts at 60 degrees and covers 280, which leaves a gap of 80 on the right; the arrow
        // head sits at its start.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        poly(p, {{16, 2.5}, {17.5, 6.5}, {13.5, 7.5}});
    } else if (n == QLatin1String("error")) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        line(p, 12, 7, 12, 13);
        p.drawPoint(QPointF(12, 16.5));
    } else if (n == QLatin1String("check")) {
        poly(p, {{4, 12}, {10, 18}, {20, 6}});
    } else if (n == QLatin1String("printer")) {
        p.drawRect(QRectF(7, 3, 10, 5));
        p.drawRoundedRect(QRectF(3, 8, 18, 9), 2, 2);
        p.drawRect(QRectF(7, 14, 10, 7));
    } else if (n == QLatin1String("folder") || n == QLatin1String("sharedFolder")) {
        poly(p, {{3, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 19}, {3, 19}, {3, 6}});
        if (n == QLatin1String("sharedFolder")) {
            p.drawEllipse(QRectF(10, 10, 4, 4));
            // Half a turn from three o'clock gives the upper half of the ellipse, the shoulders
            // below the head.
            p.drawArc(QRectF(8, 15, 8, 6), 0, 180 * 16);
        } else {
            line(p, 7, 12, 17, 12);
            line(p, 7, 15, 14, 15);
        }
    } else if (n == QLatin1String("apps")) {
        // Squares start at 4, 10 and 16 on both axes, so the last one ends at 19.5, inside the
        // grid.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(4 + c * 6, 4 + r * 6, 3.5, 3.5));
    } else if (n == QLatin1String("building")) {
        poly(p, {{2, 9}, {12, 3}, {22, 9}});
        line(p, 3, 9, 21, 9);
        for (int x : {6, 10, 14, 18})
            line(p, x, 11, x, 18);
        line(p, 2, 20, 22, 20);
    } else if (n == QLatin1String("pdf") || n == QLatin1String("document")) {
        page();
        if (n == QLatin1String("pdf")) {
            QFont f = p.font();
            // The painter is scaled, so this is in grid units: in a 48-pixel icon the letters are
            // 12 pixels high.
            f.setPixelSize(6);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRectF(5, 11, 15, 8), Qt::AlignCenter, QStringLiteral("PDF"));
        } else {
            line(p, 9, 12, 16, 12);
            line(p, 9, 15, 16, 15);
            line(p, 9, 18, 14, 18);
        }
    } else if (n == QLatin1String("chart")) {
        line(p, 3, 21, 21, 21);
        p.drawRect(QRectF(5, 12, 3, 9));
        p.drawRect(QRectF(10.5, 6, 3, 15));
        p.drawRect(QRectF(16, 9, 3, 12));
    } else if (n == QLatin1String("table")) {
        p.drawRect(QRectF(3, 4, 18, 16));
        line(p, 3, 9, 21, 9);
        line(p, 3, 14.5, 21, 14.5);
        line(p, 9, 4, 9, 20);
    } else if (n == QLatin1String("savings")) {
        p.drawEllipse(QRectF(3, 6, 16, 12));
        line(p, 7, 18, 7, 21);
        line(p, 15, 18, 15, 21);
        line(p, 19, 10, 21, 9);
        line(p, 9, 4, 13, 4);
        p.drawPoint(QPointF(15, 10));
    } else if (n == QLatin1String("calendar")) {
        p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
        line(p, 3, 10, 21, 10);
        line(p, 8, 3, 8, 7);
        line(p, 16, 3, 16, 7);
        line(p, 7, 14, 13, 14);
        line(p, 7, 17, 16, 17);
    } else if (n == QLatin1String("award")) {
        p.drawEllipse(QRectF(6, 2, 12, 12));
        poly(p, {{8.5, 12.5}, {7, 22}, {12, 19}, {17, 22}, {15.5, 12.5}});
    } else if (n == QLatin1String("verified")) {
        QPainterPath q;
        q.moveTo(12, 2);
        q.lineTo(20, 5);
        // The right side runs down to the tip at (12, 22); the second curve mirrors it back up the
        // left, and closeSubpath joins the top.
        q.lineTo(20, 11);
        q.cubicTo(20, 16, 16.5, 20, 12, 22);
        q.cubicTo(7.5, 20, 4, 16, 4, 11);
        q.lineTo(4, 5);
        q.closeSubpath();
        p.drawPath(q);
        poly(p, {{8, 12}, {11, 15}, {16, 9}});
    } else if (n == QLatin1String("badge")) {
        p.drawRoundedRect(QRectF(3, 6, 18, 14), 2, 2);
        p.drawRect(QRectF(9, 3, 6, 4));
        p.drawEllipse(QRectF(6, 10, 5, 5));
        line(p, 13, 11, 18, 11);
        line(p, 13, 15, 17, 15);
    } else if (n == QLatin1String("person")) {
        p.drawEllipse(QRectF(8, 3, 8, 8));
        // The ellipse reaches down to y 27, off the grid, but only its upper half, from 13 to 20,
        // is drawn.
        p.drawArc(QRectF(4, 13, 16, 14), 0, 180 * 16);
    } else if (n == QLatin1String("assignment")) {
        p.drawRoundedRect(QRectF(5, 4, 14, 18), 2, 2);
        p.drawRect(QRectF(9, 2, 6, 4));
        line(p, 8, 11, 16, 11);
        line(p, 8, 15, 16, 15);
        line(p, 8, 19, 13, 19);
    } else {
        // A name that matches no branch gives a plain circle, so a misspelt name shows up as one
        // instead of failing.
        p.drawEllipse(QRectF(6, 6, 12, 12));
    }
}

// Reached only through the drawers that added() seeds. An unmatched name draws nothing, so a new
// shape needs a branch here and its name in that list.
void drawExtra(QPainter &p, const QString &name)
{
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
        // Sixteen points, 22.5 degrees apart, alternate between radius 9 and 6.8 and make eight
        // teeth: i = 0 gives (21, 12), i = 1 about (18.3, 14.6).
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
    } else if (name == QLatin1String("lock")) {
        p.drawRoundedRect(QRectF(5, 10, 14, 11), 2, 2);
        QPainterPath q;
        q.moveTo(8, 10);
        q.lineTo(8, 7);
        // The shackle: the control points lie at y 2, but the curve rises only to 3.25.
        q.cubicTo(8, 2, 16, 2, 16, 7);
        q.lineTo(16, 10);
        p.drawPath(q);
        p.drawLine(QPointF(12, 14), QPointF(12, 17));
    } else if (name == QLatin1String("calendarOff")) {
        p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        p.drawLine(QPointF(9, 13), QPointF(15, 18));
        p.drawLine(QPointF(15, 13), QPointF(9, 18));
    } else if (name == QLatin1String("people")) {
        p.drawEllipse(QRectF(5, 4, 6, 6));
        p.drawEllipse(QRectF(14, 5, 5, 5));
        QPainterPath a;
        a.moveTo(2, 20);
        a.cubicTo(2, 12, 14, 12, 14, 20);
        p.drawPath(a);
        QPainterPath b;
        b.moveTo(14, 13);
        b.cubicTo(19, 12, 22, 15, 22, 19);
        p.drawPath(b);
    } else if (name == QLatin1String("search")) {
        p.drawEllipse(QRectF(4, 4, 11, 11));
        p.drawLine(QPointF(13.5, 13.5), QPointF(20, 20));
    } else if (name == QLatin1String("chevronRight")) {
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
    }
}

// Icons added to the shared set (by a module, or the extra shapes below),
// drawn with the pen already set.
QHash<QString, Drawer> &added()
{
    // Built on the first call, so add works however early a module calls it. The table is returned
    // by reference, and add changes it in place.
    static QHash<QString, Drawer> r = [] {
        QHash<QString, Drawer> seed;
        for (const char *n :
             {"save", "filter", "gear", "book", "arrowBack", "calendarOff", "lock", "people", "search", "chevronRight"}) {
            const QString name = QString::fromLatin1(n);
            // The name is captured by value because the drawer outlives the loop. The colour goes
            // unused: the pen already carries it.
            seed.insert(name, [name](QPainter &p, const QColor &) { drawExtra(p, name); });
        }
        return seed;
    }();
    return r;
}

} // namespace

// A second add under the same name replaces the first drawer. As this table is asked before draw,
// adding "home" takes over the built-in shape for pixmaps drawn from then on.
void add(const QString &name, Drawer draw) { added().insert(name, std::move(draw)); }
void line(QPainter &p, qreal x1, qreal y1, qreal x2, qreal y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
// Leaves the shape open; callers that want an outline closed repeat the first point at the end.
void poly(QPainter &p, std::initializer_list<QPointF> points) { p.drawPolyline(QPolygonF(QList<QPointF>(points))); }

// Like the pencil and the bin below, this shape has no name in draw or in the seeded list. A
// caller uses it directly, or through add, on a painter set to the 24-unit grid.
void drawPlus(QPainter &p)
{
    line(p, 12, 5, 12, 19);
    line(p, 5, 12, 19, 12);
}

void drawPencil(QPainter &p)
{
    poly(p, {{4, 20}, {5, 15}, {16, 4}, {20, 8}, {9, 19}, {4, 20}});
    line(p, 14, 6, 18, 10);
}

void drawBin(QPainter &p)
{
    line(p, 4, 6, 20, 6);
    poly(p, {{9, 6}, {9, 3.5}, {15, 3.5}, {15, 6}});
    poly(p, {{6, 6}, {7, 21}, {17, 21}, {18, 6}});
    line(p, 10, 10, 10, 17);
    line(p, 14, 10, 14, 17);
}
// Knows only the table, not draw's own names: "save" gives true, and "home" gives false unless it
// was added.
bool has(const QString &name) { return added().contains(name); }

QPixmap pixmap(const QString &name, const QColor &color, int size)
{
    // Two device pixels for each logical one, so an icon of size 36 is painted on 72 x 72 pixels.
    const qreal dpr = 2.0;
    // Drawn on an image that goes away with its paint engine: an image keeps
    // the engine it was painted with (rasteriser, stroker and their buffers)
    // as long as it lives, and a screen holds dozens of icons.
    QImage image(int(size * dpr), int(size * dpr), QImage::Format_ARGB32_Premultiplied);
    // Must be set before the painter opens, which then works in logical units. The scale below is
    // therefore size / 24 with no factor of 2: size 36 gives 1.5, and the pen of 2 units is 3
    // logical pixels wide.
    image.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, and the strokes cover only some of them.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is copied.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (const auto it = added().constFind(name); it != added().constEnd())
            (*it)(p, color);
        else
            draw(p, name);
    }
    QPixmap pm = QPixmap::fromImage(image.copy());
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QLabel *label(const QString &name, const QColor &color, int size)
{
    // Has no parent yet; the layout or widget it is put in takes ownership.
    auto *l = new Label;
    l->setPixmap(pixmap(name, color, size));
    return l;
}

namespace {

// An icon whose pixmaps are drawn when the toolkit first asks for them: the
// icons of pages never shown, and the disabled look of buttons never
// disabled, cost nothing. Once drawn, the pixmaps are QIcon's own, so sizes,
// scaling and the toolkit's disabled look are exactly a pixmap icon's.
class DrawnIconEngine final : public QIconEngine {
public:
    DrawnIconEngine(const QString &name, const QColor &color, int size)
        : m_name(name)
        , m_color(color)
        , m_size(size)
        , m_ownDisabled(!added().contains(name))
    {}
    // QIcon clones its engine when a shared icon is about to be changed. The copy takes m_icon
    // along, so pixmaps already drawn are not drawn again.
    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("VelatroDrawnIcon"); }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // This and the three methods below pass the request on to the inner icon, after drawn has
        // made sure that it holds what the mode needs.
        drawn(mode).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn(mode).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // With the ratio given as 1.0 the inner icon takes the size as it stands; without it,
        // QIcon would apply the application's own ratio.
        return drawn(mode).pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawn(mode).availableSizes(mode, state);
    }

private:
    // Added icons leave their disabled look to the toolkit.
    QIcon &drawn(QIcon::Mode mode)
    {
        // Runs whatever the mode, since QIcon derives the looks it has no pixmap for from the
        // normal one.
        if (m_icon.isNull())
            m_icon.addPixmap(Icons::pixmap(m_name, m_color, m_size), QIcon::Normal);
        // A first request for the disabled look thus draws two pixmaps, the normal and the muted
        // one. m_hasDisabled keeps later requests from adding the muted one again.
        if (mode == QIcon::Disabled && m_ownDisabled && !m_hasDisabled) {
            m_icon.addPixmap(Icons::pixmap(m_name, AppTheme::surfaceMuted, m_size), QIcon::Disabled);
            m_hasDisabled = true;
        }
        return m_icon;
    }

    QString m_name;
    QColor m_color;
    int m_size;
    bool m_ownDisabled;
    bool m_hasDisabled = false;
    // Null until the first request; drawn fills it, so the methods above must reach it through
    // drawn.
    QIcon m_icon;
};

} // namespace

// QIcon takes ownership of the engine. Nothing is drawn yet, so an unknown name shows its circle
// only when the icon is first painted.
QIcon icon(const QString &name, const QColor &color, int size) { return QIcon(new DrawnIconEngine(name, color, size)); }

} // namespace Icons
