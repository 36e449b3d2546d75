/*
 * Connects the transcript module to the application: it registers icons, the shared data
 * providers, the page routes and one sub-screen of the secretary's reports. install() does all of
 * this on the host it is given, and the screens themselves are created by the route callbacks when
 * these run. Screens then reach the common caches through providers(), which asks the context for
 * the holder type that install() registered. Both paths use the same make function, so the holder
 * is built in one way, on the API service of the context.
 */
#include "modules/foi_matricole/screens/foi_matricole_module.h"

#include "core/session/app_context.h"
#include "modules/foi_matricole/foi_matricole_providers.h"
#include "modules/foi_matricole/screens/baza_proprie_screen.h"
#include "modules/foi_matricole/screens/fm_editor_screen.h"
#include "modules/foi_matricole/screens/fm_lista_icons.h"
#include "modules/foi_matricole/screens/fm_lista_screen.h"
#include "modules/foi_matricole/screens/fm_registru_screen.h"
#include "modules/foi_matricole/screens/fm_templates_screen.h"
#include "ui/icons.h"
#include "ui/module_host.h"

#include <QPainter>
#include <QPainterPath>

namespace FoiMatricole {

namespace {

// Registers icons as drawing functions under a name. The deletion dialog of the templates screen
// asks for fmWarning and fmDeleteOutline by these exact strings, so a rename has to be made in
// both places. The colour argument is left unused, so the painter must arrive with its pen already
// set.
void addIcons()
{
    Icons::add(QStringLiteral("fmWarning"), [](QPainter &p, const QColor &) {
        QPainterPath t;
        t.moveTo(12, 3);
        t.lineTo(22, 20);
        t.lineTo(2, 20);
        t.closeSubpath();
        p.drawPath(t);
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17));
    });
    Icons::add(QStringLiteral("fmArrow"), [](QPainter &p, const QColor &) {
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
    });
    Icons::add(QStringLiteral("fmDeleteOutline"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
    });
}

// The line icons of the own student database.
void addBazaProprieIcons()
{
    // The lens is a circle of radius 6 around (10, 10). The handle starts at (14.5, 14.5), about
    // 6.4 from the centre, so it begins just outside the rim.
    Icons::add(QStringLiteral("bpSearch"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    });
    Icons::add(QStringLiteral("bpEdit"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(5, 15), QPointF(16, 4), QPointF(20, 8), QPointF(9, 19)}));
        p.drawLine(QPointF(13.5, 6.5), QPointF(17.5, 10.5));
    });
    Icons::add(QStringLiteral("bpDelete"), [](QPainter &p, const QColor &) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6), QPointF(7, 21), QPointF(17, 21), QPointF(18, 6)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
    });
    Icons::add(QStringLiteral("bpRefresh"), [](QPainter &p, const QColor &) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, hence
        // the factor 16. The arc starts at 30 degrees and spans 300, which leaves a 60 degree gap
        // on the right. Its start lies near (18.9, 8), where the arrow head below has its tip.
        p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(19.5, 7), QPointF(14.5, 9)}));
    });
    Icons::add(QStringLiteral("bpPersonAdd"), [](QPainter &p, const QColor &) {
        p.drawEllipse(QPointF(9, 8), 4, 4);
        // The upper half of an ellipse centred at (9, 20), drawn as shoulders: it peaks at y = 14,
        // below the head, which ends at y = 12.
        p.drawArc(QRectF(2, 14, 14, 12), 0, 180 * 16);
        p.drawLine(QPointF(19, 7), QPointF(19, 15));
        p.drawLine(QPointF(15, 11), QPointF(23, 11));
    });
    Icons::add(QStringLiteral("bpInbox"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(6, 4), QPointF(18, 4), QPointF(21, 13), QPointF(21, 20), QPointF(3, 20)}));
        p.drawPolyline(QPolygonF({QPointF(3, 13), QPointF(8, 13), QPointF(9.5, 16), QPointF(14.5, 16), QPointF(16, 13),
                                  QPointF(21, 13)}));
    });
    Icons::add(QStringLiteral("bpSkip"), [](QPainter &p, const QColor &) {
        p.drawPolygon(QPolygonF({QPointF(5, 5), QPointF(15, 12), QPointF(5, 19)}));
        p.drawLine(QPointF(18, 5), QPointF(18, 19));
    });
}

// Creates the providers on the context's API service. It serves as the factory in both install()
// and providers(), so a new constructor argument is added here once.
std::unique_ptr<FoiMatricoleProviders> make(AppContext &c) { return std::make_unique<FoiMatricoleProviders>(c.api()); }

} // namespace

void install(ModuleHost &host)
{
    addIcons();
    host.own<FoiMatricoleProviders>(make);

    // The sheet list and the sheet editor.
    FmListaIcons::add();
    host.addRoute(QStringLiteral("/foi-matricole"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new FoiMatricoleListaScreen(ctx); });
    // The editor needs more than the id in the path: the level arrives as text and is converted by
    // nivelFromText, and two flags are passed on as they are.
    host.addRoute(QStringLiteral("/foi-matricole/:id"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const RouteArgs::FoaieMatricola a = RouteArgs::foaieMatricola(m);
        return new FoaieMatricolaEditorScreen(ctx, a.id, nivelFromText(a.nivel), a.autoPdf, a.cuXIII);
    });
    host.addRoute(QStringLiteral("/foi-matricole/templates"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new TemplateManagerScreen(ctx); });
    // The register of matriculation, pushed by the secretary's report hub.
    host.addSubScreen(QStringLiteral("/rapoarte-secretar"), QStringLiteral("registru_matricol"), QStringLiteral("Registru matricol"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new RegistruMatricolScreen(ctx); });

    // The own student database.
    addBazaProprieIcons();
    // The path is a constant of the screen class, so code that opens the page can use the same
    // constant instead of repeating the string.
    host.addRoute(BazaProprieScreen::route,
                  [](AppContext &ctx, const RouteMatch &) { return new BazaProprieScreen(ctx); });
}

// Returns a reference to the holder kept by the context, not a new one. The templates screen calls
// this each time it watches or discards a list, and both must reach the same caches for a discard
// to have an effect.
FoiMatricoleProviders &providers(AppContext &ctx) { return ctx.holder<FoiMatricoleProviders>(make); }

} // namespace FoiMatricole
