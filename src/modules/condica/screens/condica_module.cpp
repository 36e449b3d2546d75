// Plugs the register's screens in, one registration each, and the line
// icons only they draw.
#include "modules/condica/screens/condica_module.h"

#include "modules/condica/screens/condica_locatii_screen.h"
#include "modules/condica/screens/condica_screen.h"
#include "modules/condica/screens/incadrare_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"
#include "ui/page_slots.h"

#include <QPainter>
#include <QPainterPath>

namespace CondicaModule {

namespace {
void pin(QPainter &p)
{
    QPainterPath path;
    path.moveTo(12, 21);
    path.cubicTo(12, 21, 5, 13.5, 5, 9.5);
    path.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
    path.cubicTo(19, 13.5, 12, 21, 12, 21);
    p.drawPath(path);
    p.drawEllipse(QPointF(12, 9.5), 2.5, 2.5);
}

void addIcons()
{
    Icons::add(QStringLiteral("condicaPin"), [](QPainter &p, const QColor &) { pin(p); });
    Icons::add(QStringLiteral("condicaPinAdd"), [](QPainter &p, const QColor &) {
        pin(p);
        p.drawLine(QPointF(18, 17), QPointF(23, 17));
        p.drawLine(QPointF(20.5, 14.5), QPointF(20.5, 19.5));
    });
    Icons::add(QStringLiteral("condicaEdit"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19), QPointF(4, 20)}));
        p.drawLine(QPointF(14, 6), QPointF(18, 10));
    });
    Icons::add(QStringLiteral("condicaBin"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
    });
    Icons::add(QStringLiteral("condicaRefresh"), [](QPainter &p, const QColor &) {
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(17.5, 5.5), QPointF(14.5, 8)}));
    });
    Icons::add(QStringLiteral("condicaWarning"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(22, 20), QPointF(2, 20)}));
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17));
    });
}
} // namespace

void install(ModuleHost &host)
{
    addIcons();
    host.addRoute(QStringLiteral("/condica"), [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CondicaScreen(ctx); });
    host.addRoute(QStringLiteral("/condica-locatii"), [](AppContext &ctx, const RouteMatch &) -> QWidget * {
        return new CondicaLocatiiScreen(ctx, false);
    });
    host.addRoute(QStringLiteral("/incadrare"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        return new IncadrareScreen(ctx, RouteArgs::incadrareTip(m));
    });
    // The catalogue administration shows the locations as one of its tabs.
    host.addPage(PageSlots::condicaLocatii, [](AppContext &ctx, const QVariantMap &) -> QWidget * {
        return new CondicaLocatiiScreen(ctx, true);
    });
}

} // namespace CondicaModule
