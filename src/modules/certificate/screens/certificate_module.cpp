// See certificate_module.h. The hub's two other cards push `cert_lista`,
// the competence-certificate register, registered by installCompetente.
#include "modules/certificate/screens/certificate_module.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/certificate/screens/atestat_profesional_screen.h"
#include "modules/certificate/screens/cert_competente_hub_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"
#include "ui/overprint/print_overprint_screen.h"

#include <QPainter>
#include <QPainterPath>

namespace Certificate {

namespace {

// The drawing functions ignore the colour argument and set neither pen nor brush, so a shape comes
// out with whatever the painter carries when it is called. The strokes stay within 0 to 24 on both
// axes, the grid a new shape has to fit to match these in size.
void addIcons()
{
    Icons::add(QStringLiteral("certChevron"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
    });
    Icons::add(QStringLiteral("certPlus"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
    });
    Icons::add(QStringLiteral("certPersonAdd"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(9, 8), 4, 4);
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so 0 and 180
        // * 16 give the upper half only: the rectangle reaches down to y 26, but the stroke ends
        // at its middle, 20.
        p.drawArc(QRectF(2, 14, 14, 12), 0, 180 * 16);
        p.drawLine(QPointF(19, 7), QPointF(19, 15));
        p.drawLine(QPointF(15, 11), QPointF(23, 11));
    });
    Icons::add(QStringLiteral("certDoubleCheck"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(2, 12), QPointF(6, 16), QPointF(14, 7)}));
        p.drawPolyline(QPolygonF({QPointF(9, 15), QPointF(10, 16), QPointF(20, 6)}));
    });
    Icons::add(QStringLiteral("certTextFields"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(3, 5), QPointF(14, 5));
        p.drawLine(QPointF(8.5, 5), QPointF(8.5, 19));
        p.drawLine(QPointF(13, 11), QPointF(21, 11));
        p.drawLine(QPointF(17, 11), QPointF(17, 19));
    });
    // A worker's helmet over a face: the professional certificates.
    Icons::add(QStringLiteral("certEngineer"), [](QPainter &p, const QColor &) {
        QPainterPath helmet;
        helmet.moveTo(5, 10);
        // arcTo takes whole degrees, unlike drawArc. It starts at (6, 9), joined by a line from
        // (5, 10), and the negative sweep runs clockwise over the top at (12, 3) to (18, 9); a
        // positive one would hang the dome downwards.
        helmet.arcTo(QRectF(6, 3, 12, 12), 180, -180);
        helmet.lineTo(19, 10);
        p.drawPath(helmet);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(12, 3), QPointF(12, 6));
        // A start at 180 degrees draws the lower half, the chin; the next arc starts at 0 and
        // draws the upper half, the shoulders.
        p.drawArc(QRectF(8, 9, 8, 7), 180 * 16, 180 * 16);
        p.drawArc(QRectF(4, 17, 16, 10), 0, 180 * 16);
    });
}

} // namespace

void install(ModuleHost &host)
{
    addIcons();
    const QString hub = CertCompetenteHubScreen::route;
    host.addRoute(hub, [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CertCompetenteHubScreen(ctx); });
    host.addSubScreen(hub, CertCompetenteHubScreen::atestatKey, QStringLiteral("Competențe profesionale"),
                      [](AppContext &c, const RouteMatch &) -> QWidget * { return new AtestatProfesionalScreen(c); });
    host.addSubScreen(hub, QStringLiteral("atestat_print"), QStringLiteral("Tipărire atestat"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // The record to print arrives as serialised JSON bytes under "row".
                          // Missing bytes, text that does not parse and JSON other than an object,
                          // such as [1], all end in nullptr instead of a screen; get_object below
                          // relies on that check.
                          const std::optional<QByteArray> bytes = m.extra<QByteArray>(QStringLiteral("row"));
                          const std::optional<json::value> row = bytes ? jr::parse(*bytes) : std::nullopt;
                          if (!row || !row->is_object())
                              return nullptr;
                          return new OverprintPrintScreen(ctx, OverprintFamilies::atestat(), row->get_object());
                      });
    installCompetente(host);
}

} // namespace Certificate
