/*
 * Registers the module's screens with the host: the portfolio browsers of students and staff, the
 * student documents and the diploma register with its sub-screens. install() is the way in; it
 * adds the line icons by name and binds each route to a small factory that builds the screen from
 * the application context and, where needed, from the route match. The icons are plain drawing
 * functions kept in two groups, one for the diploma screens and one for the rest, each added
 * before the routes it goes with.
 */
#include "modules/secretariat/screens/secretariat_module.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/secretariat/screens/diplome_bac_screen.h"
#include "modules/secretariat/screens/portofoliu_cadre_screens.h"
#include "modules/secretariat/screens/portofoliu_elev_screens.h"
#include "modules/secretariat/screens/secretariat_documente_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"
#include "ui/overprint/print_overprint_screen.h"

#include <QPainter>
#include <QPainterPath>

namespace Secretariat {

namespace {

// One closed outline with the tab at the top left; secFolderOff adds its stroke over it.
void drawFolder(QPainter &p)
{
    QPainterPath f;
    f.moveTo(3, 7);
    f.lineTo(3, 19);
    f.lineTo(21, 19);
    f.lineTo(21, 9);
    f.lineTo(12, 9);
    f.lineTo(10, 6);
    f.lineTo(4, 6);
    f.closeSubpath();
    p.drawPath(f);
}

// The shapes are drawn with the pen already set on the painter, so the colour argument stays
// unnamed. The drawn coordinates lie between 2 and 22, and a new icon should keep to that range to
// match the others in size.
void addIcons()
{
    Icons::add(QStringLiteral("secSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    });
    Icons::add(QStringLiteral("secSearchOff"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
    Icons::add(QStringLiteral("secFolderOff"), [](QPainter &p, const QColor &) {
        drawFolder(p);
        p.drawLine(QPointF(2, 3), QPointF(22, 22));
    });
    Icons::add(QStringLiteral("secPersonOff"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(12, 8), 4, 4);
        // drawArc() counts in sixteenths of a degree, counter-clockwise from three o'clock: 180 *
        // 16 is the upper half of an ellipse centred at (12, 20), which makes the shoulders.
        p.drawArc(QRectF(5, 14, 14, 12), 0, 180 * 16);
        p.drawLine(QPointF(3, 3), QPointF(21, 21));
    });
    Icons::add(QStringLiteral("secStar"), [](QPainter &p, const QColor &) {
        QPolygonF star;
        // Ten corners 36 degrees apart alternate between radius 9.5 (the tips) and 4.2 (the
        // notches). Starting at -90 degrees puts the first tip on top, because y grows downwards:
        // i = 0 gives (12, 3).
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 ? 4.2 : 9.5;
            star << QPointF(12 + r * std::cos(a), 12.5 + r * std::sin(a));
        }
        p.drawPolygon(star);
    });
    Icons::add(QStringLiteral("secSparkle"), [](QPainter &p, const QColor &) {
        QPainterPath s;
        // The four curves share the control point (10, 11), which pulls the sides inwards and
        // leaves four sharp points.
        s.moveTo(10, 3);
        s.quadTo(10, 11, 3, 11);
        s.quadTo(10, 11, 10, 19);
        s.quadTo(10, 11, 17, 11);
        s.quadTo(10, 11, 10, 3);
        p.drawPath(s);
        p.drawLine(QPointF(18, 15), QPointF(18, 21));
        p.drawLine(QPointF(15, 18), QPointF(21, 18));
    });
    Icons::add(QStringLiteral("secOpenNew"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(11, 4), QPointF(4, 4), QPointF(4, 20), QPointF(20, 20), QPointF(20, 13)}));
        p.drawPolyline(QPolygonF({QPointF(14, 4), QPointF(20, 4), QPointF(20, 10)}));
        p.drawLine(QPointF(20, 4), QPointF(11, 13));
    });
    Icons::add(QStringLiteral("secChevron"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
    });
}

// The diploma screens' own line icons.
void addDiplomeIcons()
{
    Icons::add(QStringLiteral("dipRefresh"), [](QPainter &p, const QColor &) {
        // 280 degrees from the 60-degree mark leave a gap of 80 degrees on the right; the arrow
        // head sits where the arc starts, near (15.5, 6).
        p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(16.5, 6.5), QPointF(13, 8)}));
    });
    Icons::add(QStringLiteral("dipTune"), [](QPainter &p, const QColor &) {
        for (int i = 0; i < 3; ++i) {
            const double y = 6 + i * 6;
            p.drawLine(QPointF(3, y), QPointF(21, y));
            // The middle knob stands at 15 and the outer two at 8, so the three sliders look set
            // differently.
            const double x = i == 1 ? 15 : 8;
            p.drawEllipse(QPointF(x, y), 2, 2);
        }
    });
    Icons::add(QStringLiteral("dipSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    });
    Icons::add(QStringLiteral("dipList"), [](QPainter &p, const QColor &) {
        for (int i = 0; i < 3; ++i) {
            p.drawPoint(QPointF(5, 7 + i * 5));
            p.drawLine(QPointF(9, 7 + i * 5), QPointF(20, 7 + i * 5));
        }
    });
    Icons::add(QStringLiteral("dipChecklist"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(5, 10), QPointF(9, 5)}));
        // The tick of the first row moved down by 9, like the line beside it.
        p.drawPolyline(QPolygonF({QPointF(3, 17), QPointF(5, 19), QPointF(9, 14)}));
        p.drawLine(QPointF(12, 8), QPointF(21, 8));
        p.drawLine(QPointF(12, 17), QPointF(21, 17));
    });
    Icons::add(QStringLiteral("dipLayout"), [](QPainter &p, const QColor &) {
        p.drawRect(QRectF(3, 5, 18, 14));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        p.drawLine(QPointF(7, 14), QPointF(17, 14));
    });
}

} // namespace

// No screen is built here: the host gets factories and calls them when a screen is wanted. The
// route texts come from the screen classes, so a route is spelled in one place.
void install(ModuleHost &host)
{
    addIcons();
    host.addRoute(PortofoliuElevSearchScreen::route,
                  [](AppContext &c, const RouteMatch &) -> QWidget * { return new PortofoliuElevSearchScreen(c); });
    host.addRoute(PortofoliuElevSearchScreen::detailsRoute, [](AppContext &c, const RouteMatch &m) -> QWidget * {
        return new PortofoliuElevDetaliiScreen(c, RouteArgs::cnp(m), RouteArgs::nume(m));
    });
    host.addRoute(PortofoliuCadreSearchScreen::route,
                  [](AppContext &c, const RouteMatch &) -> QWidget * { return new PortofoliuCadreSearchScreen(c); });
    host.addRoute(PortofoliuCadreSearchScreen::detailsRoute, [](AppContext &c, const RouteMatch &m) -> QWidget * {
        return new PortofoliuCadreDetaliiScreen(c, RouteArgs::cnp(m), RouteArgs::nume(m));
    });

    // Student certificates and school situations.
    host.addRoute(SecretariatDocumenteScreen::route,
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new SecretariatDocumenteScreen(ctx); });

    // Baccalaureate diplomas: the register, its print screen and (for now
    // without its screen) the layout editor.
    addDiplomeIcons();
    host.addRoute(DiplomeBacScreen::route,
                  [](AppContext &c, const RouteMatch &) -> QWidget * { return new DiplomeBacScreen(c); });
    host.addSubScreen(DiplomeBacScreen::route, DiplomeBacScreen::printKey, QStringLiteral("Tipărire diplomă"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // The row to print travels as JSON bytes under the key `row`. Missing
                          // bytes, text that does not parse and a value that is not an object all
                          // end in nullptr, so get_object() is reached only with an object.
                          const std::optional<QByteArray> bytes = m.extra<QByteArray>(QStringLiteral("row"));
                          const std::optional<json::value> row = bytes ? jr::parse(*bytes) : std::nullopt;
                          if (!row || !row->is_object())
                              return nullptr;
                          return new OverprintPrintScreen(ctx, OverprintFamilies::diplome(), row->get_object());
                      });
    host.addSubScreen(DiplomeBacScreen::route, QStringLiteral("layout"), QStringLiteral("Editor așezare câmpuri"));
}

} // namespace Secretariat
