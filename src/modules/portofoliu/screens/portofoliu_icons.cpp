// The portfolio's own line icons and the mapping of each document kind's
// icon name to the application's icon set, so every kind shows a drawing of
// its own (or a shared one that says the same) and none is left blank.
#include "modules/portofoliu/screens/portofoliu_icons.h"

#include "ui/icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace Portofoliu {

namespace {
// Draws the portfolio's line icons with QPainter calls and translates the icon names of document
// kinds into names of the application's icon set. The two halves meet only through strings:
// iconProiect returns a name, and addIcons registers a drawing under each name beginning with
// "port". The drawings place their points on a grid of about 24 by 24 units, with y growing
// downwards. They ignore the colour argument and set no pen or brush, so line width, caps and
// colour come from the painter they are handed.
void poly(QPainter &p, std::initializer_list<QPointF> pts) { p.drawPolyline(QPolygonF(QList<QPointF>(pts))); }
// The figure is sized from r alone: a head whose highest point is at top, and shoulders 4r wide
// beginning 0.6r below the head. With cx 12, top 4 and r 2.6, the head runs from y 4 to 9.2 and
// the shoulders rise to y 10.76.
void person(QPainter &p, qreal cx, qreal top, qreal r)
{
    p.drawEllipse(QPointF(cx, top + r), r, r);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so 0
    // with a span of 180 * 16 gives the upper half of the ellipse.
    p.drawArc(QRectF(cx - 2 * r, top + 2.6 * r, 4 * r, 4 * r), 0, 180 * 16);
}
} // namespace

// The match is exact and case-sensitive: "badge" is found, while "Badge" or an empty name gets the
// fallback.
QString iconProiect(const QString &material)
{
    // Built once, on the first call, and only read afterwards. Values may repeat, as "portHead"
    // does for two kinds, but each key must stay unique. A value beginning with "port" has to
    // equal a name registered in addIcons, letter for letter, since nothing here checks it.
    static const QHash<QString, QString> m{
        {QStringLiteral("badge"), QStringLiteral("badge")},
        {QStringLiteral("verified_user"), QStringLiteral("verified")},
        {QStringLiteral("calendar_month"), QStringLiteral("calendar")},
        {QStringLiteral("psychology"), QStringLiteral("portHead")},
        {QStringLiteral("trending_up"), QStringLiteral("portTrending")},
        {QStringLiteral("assignment"), QStringLiteral("assignment")},
        {QStringLiteral("note_alt"), QStringLiteral("portNote")},
        {QStringLiteral("child_care"), QStringLiteral("portChild")},
        {QStringLiteral("accessibility_new"), QStringLiteral("portAccess")},
        {QStringLiteral("menu_book"), QStringLiteral("book")},
        {QStringLiteral("healing"), QStringLiteral("portHealing")},
        {QStringLiteral("layers"), QStringLiteral("portLayers")},
        {QStringLiteral("fact_check"), QStringLiteral("portChecklist")},
        {QStringLiteral("analytics"), QStringLiteral("chart")},
        {QStringLiteral("workspace_premium"), QStringLiteral("award")},
        {QStringLiteral("tour"), QStringLiteral("portFlag")},
        {QStringLiteral("public"), QStringLiteral("portGlobe")},
        {QStringLiteral("campaign"), QStringLiteral("portCampaign")},
        {QStringLiteral("psychology_alt"), QStringLiteral("portHead")},
        {QStringLiteral("assignment_turned_in"), QStringLiteral("portAssignmentDone")},
        {QStringLiteral("event_note"), QStringLiteral("calendar")},
        {QStringLiteral("summarize"), QStringLiteral("document")},
        {QStringLiteral("groups"), QStringLiteral("portGroups")},
        {QStringLiteral("notifications"), QStringLiteral("portBell")},
        {QStringLiteral("explore"), QStringLiteral("portCompass")},
        {QStringLiteral("school"), QStringLiteral("school")},
        {QStringLiteral("event_busy"), QStringLiteral("calendarOff")},
        {QStringLiteral("support"), QStringLiteral("portSupport")},
        {QStringLiteral("gavel"), QStringLiteral("portGavel")},
        {QStringLiteral("checklist"), QStringLiteral("portChecklist")},
        {QStringLiteral("schedule"), QStringLiteral("portClock")},
        {QStringLiteral("menu_book_outlined"), QStringLiteral("portBookOutline")},
        {QStringLiteral("visibility"), QStringLiteral("eye")},
        {QStringLiteral("library_books"), QStringLiteral("portLibrary")},
        {QStringLiteral("cast_for_education"), QStringLiteral("portPresentation")},
        {QStringLiteral("description"), QStringLiteral("document")},
    };
    // A kind added without a row in the table raises no error; it simply shows the general
    // document drawing.
    return m.value(material, QStringLiteral("document"));
}

// The lambdas capture nothing, so they hold no reference that could outlive its object. The names
// from "portFolderOpen" to "portRegister" are not values of the table above, so iconProiect never
// returns them; before renaming one, search for direct uses of the string.
void addIcons()
{
    Icons::add(QStringLiteral("portHead"), [](QPainter &p, const QColor &) {
        QPainterPath h;
        h.moveTo(8, 21);
        h.lineTo(8, 16);
        // The two curves meet at (12, 3) with the neighbouring control points also at y 3, which
        // keeps the crown smooth. Moving one of those points alone makes a kink.
        h.cubicTo(3, 13, 4, 3, 12, 3);
        h.cubicTo(18, 3, 20, 8, 19, 11);
        h.lineTo(20.5, 14);
        h.lineTo(18.5, 14);
        h.lineTo(18.5, 18);
        h.lineTo(15, 18);
        h.lineTo(15, 21);
        p.drawPath(h);
        p.drawEllipse(QPointF(12, 9), 2.5, 2.5);
    });
    Icons::add(QStringLiteral("portTrending"), [](QPainter &p, const QColor &) {
        poly(p, {{3, 17}, {9, 11}, {13, 15}, {21, 7}});
        // The arrowhead's corner is the end point of the line above, (21, 7), so the two must move
        // together.
        poly(p, {{15, 7}, {21, 7}, {21, 13}});
    });
    Icons::add(QStringLiteral("portNote"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(4, 4, 14, 16));
        p.drawLine(QPointF(7, 9), QPointF(15, 9));
        p.drawLine(QPointF(7, 13), QPointF(12, 13));
        // A polyline does not close itself; the first point is repeated at the end to finish the
        // pencil's outline.
        poly(p, {{13, 19}, {20, 12}, {22, 14}, {15, 21}, {13, 21}, {13, 19}});
    });
    Icons::add(QStringLiteral("portChild"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(4, 4, 16, 16));
        p.drawPoint(QPointF(9.5, 11));
        p.drawPoint(QPointF(14.5, 11));
        // Starts at 200 degrees and sweeps 140 to reach 340, passing 270 at the bottom, which
        // makes a smile.
        p.drawArc(QRectF(9, 12, 6, 4), 200 * 16, 140 * 16);
    });
    Icons::add(QStringLiteral("portAccess"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 4.5), 2, 2);
        p.drawLine(QPointF(4, 9), QPointF(20, 9));
        poly(p, {{9, 21}, {10.5, 13}, {13.5, 13}, {15, 21}});
        p.drawLine(QPointF(10.5, 9), QPointF(10.5, 13));
        p.drawLine(QPointF(13.5, 9), QPointF(13.5, 13));
    });
    Icons::add(QStringLiteral("portHealing"), [](QPainter &p, const QColor &) {
        // Both bars are described around the origin, then moved to (12, 12) and turned. The corner
        // radius of 4 is half a bar's width, so the ends are round: their centres lie 6 units out,
        // 4.24 along each axis, and with the radius the cross spans about 3.76 to 20.24. The
        // restore keeps the transform from reaching later drawing.
        p.save();
        p.translate(12, 12);
        p.rotate(45);
        p.drawRoundedRect(QRectF(-4, -10, 8, 20), 4, 4);
        p.drawRoundedRect(QRectF(-10, -4, 20, 8), 4, 4);
        p.restore();
    });
    Icons::add(QStringLiteral("portLayers"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(21, 8), QPointF(12, 13), QPointF(3, 8)}));
        // The lower sheets show only their front edges, as the sheet on top would cover the rest.
        poly(p, {{3, 12.5}, {12, 17.5}, {21, 12.5}});
        poly(p, {{3, 16.5}, {12, 21.5}, {21, 16.5}});
    });
    Icons::add(QStringLiteral("portChecklist"), [](QPainter &p, const QColor &) {
        poly(p, {{3, 7}, {5, 9}, {8, 5}});
        poly(p, {{3, 15}, {5, 17}, {8, 13}});
        p.drawLine(QPointF(11, 7), QPointF(21, 7));
        p.drawLine(QPointF(11, 15), QPointF(21, 15));
    });
    Icons::add(QStringLiteral("portFlag"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(5, 3), QPointF(5, 21));
        p.drawPolygon(QPolygonF({QPointF(5, 4), QPointF(19, 4), QPointF(16, 8.5), QPointF(19, 13), QPointF(5, 13)}));
    });
    Icons::add(QStringLiteral("portGlobe"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        // Same top and bottom as the outer circle, so the meridians meet at the poles.
        p.drawEllipse(QRectF(8, 3, 8, 18));
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
    });
    Icons::add(QStringLiteral("portCampaign"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(8, 9), QPointF(16, 4), QPointF(16, 18), QPointF(8, 13), QPointF(3, 13)}));
        p.drawLine(QPointF(6, 13), QPointF(8, 20));
        p.drawLine(QPointF(19, 8), QPointF(21, 7));
        p.drawLine(QPointF(19, 14), QPointF(21, 15));
    });
    Icons::add(QStringLiteral("portAssignmentDone"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(5, 4, 14, 17));
        p.drawRect(QRectF(9, 2.5, 6, 3));
        poly(p, {{8.5, 13}, {11, 15.5}, {15.5, 10.5}});
    });
    Icons::add(QStringLiteral("portGroups"), [](QPainter &p, const QColor &) {
        // Shoulders reach 2r to each side: the middle figure covers x 6.8 to 17.2 and the right
        // one 14.5 to 22.5, so they overlap a little. A side radius above 2.75 would pass x 24.
        person(p, 12, 4, 2.6);
        person(p, 5.5, 7, 2);
        person(p, 18.5, 7, 2);
    });
    Icons::add(QStringLiteral("portBell"), [](QPainter &p, const QColor &) {
        QPainterPath b;
        b.moveTo(5, 17);
        b.lineTo(19, 17);
        b.lineTo(17, 14);
        b.lineTo(17, 10);
        // The curve does not reach its control points: with ends at y 10 and controls at y 4, the
        // dome peaks at y 5.5.
        b.cubicTo(17, 4, 7, 4, 7, 10);
        b.lineTo(7, 14);
        b.closeSubpath();
        p.drawPath(b);
        // Starting at 180 degrees, a half turn gives the lower half, from y 19 to 21, hanging
        // clear of the rim at y 17.
        p.drawArc(QRectF(10, 17, 4, 4), 180 * 16, 180 * 16);
    });
    Icons::add(QStringLiteral("portCompass"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        // Opposite corners add up to (24, 24), which keeps the needle centred on (12, 12).
        p.drawPolygon(QPolygonF({QPointF(15.5, 8.5), QPointF(13.5, 13.5), QPointF(8.5, 15.5), QPointF(10.5, 10.5)}));
    });
    Icons::add(QStringLiteral("portSupport"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawEllipse(QRectF(8, 8, 8, 8));
        // The spokes join the circles of radius 9 and 4 on the diagonals: 12 - 9 * 0.707 is about
        // 5.6, and 12 - 4 * 0.707 about 9.2. Changing either radius means recomputing all four
        // lines.
        p.drawLine(QPointF(5.6, 5.6), QPointF(9.2, 9.2));
        p.drawLine(QPointF(18.4, 5.6), QPointF(14.8, 9.2));
        p.drawLine(QPointF(5.6, 18.4), QPointF(9.2, 14.8));
        p.drawLine(QPointF(18.4, 18.4), QPointF(14.8, 14.8));
    });
    Icons::add(QStringLiteral("portGavel"), [](QPainter &p, const QColor &) {
        p.save();
        p.translate(11, 9);
        // With y pointing down, a negative angle turns counterclockwise. The handle is drawn after
        // the restore, in plain grid coordinates, and leaves the head at a right angle.
        p.rotate(-45);
        p.drawRect(QRectF(-5, -3, 10, 6));
        p.restore();
        p.drawLine(QPointF(13, 11), QPointF(19, 17));
        p.drawLine(QPointF(4, 21), QPointF(14, 21));
    });
    Icons::add(QStringLiteral("portClock"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        poly(p, {{12, 7}, {12, 12}, {15.5, 14}});
    });
    Icons::add(QStringLiteral("portBookOutline"), [](QPainter &p, const QColor &) {
        poly(p, {{12, 6}, {7, 4}, {3, 5}, {3, 19}, {7, 18}, {12, 20}, {17, 18}, {21, 19}, {21, 5}, {17, 4}, {12, 6}});
        p.drawLine(QPointF(12, 6), QPointF(12, 20));
    });
    Icons::add(QStringLiteral("portLibrary"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(7, 3, 14, 14));
        poly(p, {{4, 6}, {4, 20}, {18, 20}});
        p.drawLine(QPointF(10, 7), QPointF(18, 7));
        p.drawLine(QPointF(10, 10), QPointF(18, 10));
    });
    Icons::add(QStringLiteral("portPresentation"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 4, 18, 12));
        p.drawLine(QPointF(12, 16), QPointF(12, 20));
        p.drawLine(QPointF(8, 20), QPointF(16, 20));
        poly(p, {{7, 12}, {10, 9}, {13, 11}, {17, 7}});
    });
    Icons::add(QStringLiteral("portFolderOpen"), [](QPainter &p, const QColor &) {
        poly(p, {{3, 19}, {3, 5}, {9, 5}, {11, 7}, {19, 7}, {19, 10}});
        p.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(6, 10), QPointF(22, 10), QPointF(19, 19)}));
    });
    Icons::add(QStringLiteral("portSearchOff"), [](QPainter &p, const QColor &) {
        // Lens and handle repeat those of "portSearch", so the pair differs only by the slash;
        // change both together.
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        p.drawLine(QPointF(7, 7), QPointF(13, 13));
    });
    Icons::add(QStringLiteral("portSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    });
    Icons::add(QStringLiteral("portPlus"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
    Icons::add(QStringLiteral("portDelete"), [](QPainter &p, const QColor &) {
        poly(p, {{4, 6}, {20, 6}});
        poly(p, {{9, 6}, {9, 3.5}, {15, 3.5}, {15, 6}});
        // Left open at the top, because the lid line at y 6 already closes the bin.
        poly(p, {{6, 6}, {7, 21}, {17, 21}, {18, 6}});
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
    });
    Icons::add(QStringLiteral("portEditHtml"), [](QPainter &p, const QColor &) {
        poly(p, {{8, 7}, {3, 12}, {8, 17}});
        poly(p, {{16, 7}, {21, 12}, {16, 17}});
        p.drawLine(QPointF(13.5, 5), QPointF(10.5, 19));
    });
    Icons::add(QStringLiteral("portRegister"), [](QPainter &p, const QColor &) {
        // The same sheet and clip as in "portAssignmentDone", with text lines in place of the
        // tick.
        p.drawRect(QRectF(5, 4, 14, 17));
        p.drawRect(QRectF(9, 2.5, 6, 3));
        p.drawLine(QPointF(8, 11), QPointF(16, 11));
        p.drawLine(QPointF(8, 15), QPointF(13, 15));
    });
}

} // namespace Portofoliu
