// Plugs the statistical situations into route "/situatii-statistice"
// (Administrare → "Statistici la sfârșit de an școlar").
#include "modules/statistici/screens/statistici_module.h"

#include "modules/statistici/screens/import_bac_screen.h"
#include "modules/statistici/screens/import_stat400_screen.h"
#include "modules/statistici/screens/situatii_statistice_screen.h"
#include "ui/module_host.h"

namespace StatisticiModule {

void install(ModuleHost &host)
{
    host.addRoute(QStringLiteral("/situatii-statistice"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new SituatiiStatisticeScreen(ctx); });
    host.addRoute(QStringLiteral("/import-stat400"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new ImportStat400Screen(ctx); });
    host.addRoute(QStringLiteral("/import-bac"),
                  [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new ImportBacScreen(ctx); });
}

} // namespace StatisticiModule
