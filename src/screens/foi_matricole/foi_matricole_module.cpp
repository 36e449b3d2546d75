/*
 * Hands the host the icons, state holders and routes of the matriculation sheets. The same make()
 * factory is given to the host in install() and to the context in providers(), so the holders are
 * built one way, around the context's api, whichever path asks for them. The two routes build a
 * new screen for each match, and the host receives it as a plain QWidget pointer.
 */
#include "screens/foi_matricole/foi_matricole_module.h"

#include "core/providers/app_context.h"
#include "core/providers/foi_matricole_providers.h"
#include "screens/foi_matricole/fm_editor_screen.h"
#include "screens/foi_matricole/fm_lista_icons.h"
#include "screens/foi_matricole/fm_lista_screen.h"
#include "widgets/icons.h"
#include "widgets/module_host.h"

#include <QPainter>
#include <QPainterPath>

namespace FoiMatricole {

namespace {

void addIcons()
{
    // Drawn with whatever pen the painter already carries: the colour argument is left unnamed and
    // unused.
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

std::unique_ptr<FoiMatricoleProviders> make(AppContext &c) { return std::make_unique<FoiMatricoleProviders>(c.api()); }

} // namespace

void install(ModuleHost &host)
{
    addIcons();
    host.own<FoiMatricoleProviders>(make);

    // The sheet list and the sheet editor.
    FmListaIcons::add();
    host.addRoute(QStringLiteral("/foi-matricole"),
                  [](AppContext &, const RouteMatch &) -> QWidget * { return new FoiMatricoleListaScreen; });
    // The match is first turned into typed arguments; the level arrives as text and is converted
    // before the editor sees it.
    host.addRoute(QStringLiteral("/foi-matricole/:id"), [](AppContext &, const RouteMatch &m) -> QWidget * {
        const RouteArgs::FoaieMatricola a = RouteArgs::foaieMatricola(m);
        return new FoaieMatricolaEditorScreen(a.id, nivelFromText(a.nivel), a.autoPdf, a.cuXIII);
    });
}

// Dereferences the context without a check, so it must exist before the first call.
FoiMatricoleProviders &providers() { return AppContext::instance()->holder<FoiMatricoleProviders>(make); }

} // namespace FoiMatricole
