// Plugs the statistical situations into route "/situatii-statistice"
// (Administrare → "Statistici la sfârșit de an școlar") and the county
// authority's worksheets into "/lucrari" and "/lucrari/:id" (ISJ → "Lucrări").
#include "modules/statistici/screens/statistici_module.h"

#include "modules/statistici/screens/import_bac_screen.h"
#include "modules/statistici/screens/import_stat400_screen.h"
#include "modules/statistici/screens/lucrare_detail_screen.h"
#include "modules/statistici/screens/lucrari_screen.h"
#include "modules/statistici/screens/situatii_statistice_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"

#include <QPainter>
#include <QPainterPath>

namespace Statistici {

namespace {
// Registers the module's own icons, drawn as strokes on a grid 24 units wide and high. Four of
// them draw with the pen they receive and ignore the colour argument; "lucrare123" is the one that
// uses it.
void addIcons()
{
    // A slanted pencil: the closed outline has its tip at the lower left, and the short line
    // across marks off the upper end.
    Icons::add(QStringLiteral("lucrareCreion"), [](QPainter &p, const QColor &) {
        QPainterPath path;
        path.moveTo(4, 20);
        path.lineTo(5, 15);
        path.lineTo(16, 4);
        path.lineTo(20, 8);
        path.lineTo(9, 19);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(13.5, 6.5), QPointF(17.5, 10.5));
    });
    Icons::add(QStringLiteral("lucrarePlus"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
    // A bin: the lid line with its handle above, then the body and two vertical ribs.
    Icons::add(QStringLiteral("lucrareCos"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(9, 7), QPointF(10, 4));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawLine(QPointF(14, 4), QPointF(15, 7));
        p.drawRect(QRectF(6.5, 7, 11, 13));
        p.drawLine(QPointF(10, 10.5), QPointF(10, 17));
        p.drawLine(QPointF(14, 10.5), QPointF(14, 17));
    });
    // Text instead of lines, so it sets its own font and takes the colour for its pen. The size is
    // in pixels to match the grid rather than the screen's point size.
    Icons::add(QStringLiteral("lucrare123"), [](QPainter &p, const QColor &c) {
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(c);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("123"));
    });
    // A triangular roof, four columns evenly 4 units apart, and a base line.
    Icons::add(QStringLiteral("lucrareBanca"), [](QPainter &p, const QColor &) {
        QPainterPath roof;
        roof.moveTo(3, 9);
        roof.lineTo(12, 3);
        roof.lineTo(21, 9);
        roof.closeSubpath();
        p.drawPath(roof);
        for (qreal x : {6.0, 10.0, 14.0, 18.0})
            p.drawLine(QPointF(x, 11), QPointF(x, 17));
        p.drawLine(QPointF(3, 20), QPointF(21, 20));
    });
}
} // namespace

// Adds the icons, then ties each path to a function that builds a new screen each time it is
// called. Four of the five ignore the route match, as their paths carry no parameter. The screens
// are created without a parent, so whoever calls the function has to take them over.
void install(ModuleHost &host)
{
    addIcons();
    host.addRoute(QStringLiteral("/situatii-statistice"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new SituatiiStatisticeScreen(ctx); });
    host.addRoute(QStringLiteral("/import-stat400"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new ImportStat400Screen(ctx); });
    host.addRoute(QStringLiteral("/import-bac"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new ImportBacScreen(ctx); });
    host.addRoute(QStringLiteral("/lucrari"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new LucrariScreen(ctx); });
    // The part of the path in place of ":id" reaches the screen through the match, which
    // RouteArgs::lucrare() turns into the constructor's argument.
    host.addRoute(QStringLiteral("/lucrari/:id"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        return new LucrareDetailScreen(ctx, RouteArgs::lucrare(m));
    });
}

} // namespace Statistici
