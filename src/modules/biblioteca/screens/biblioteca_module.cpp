// Plugs the library in: the hub's route and its pages.
#include "modules/biblioteca/screens/biblioteca_module.h"

#include "modules/biblioteca/screens/biblio_catalog_screen.h"
#include "modules/biblioteca/screens/biblio_circulatie_screen.h"
#include "modules/biblioteca/screens/biblio_clienti_screen.h"
#include "modules/biblioteca/screens/biblio_common.h"
#include "modules/biblioteca/screens/biblio_etichete_screen.h"
#include "modules/biblioteca/screens/biblio_fisiere_screen.h"
#include "modules/biblioteca/screens/biblio_liste_screen.h"
#include "modules/biblioteca/screens/biblio_rapoarte_screen.h"
#include "modules/biblioteca/screens/biblio_setari_screen.h"
#include "modules/biblioteca/screens/biblio_titlu_editor_screen.h"
#include "modules/biblioteca/screens/biblioteca_screen.h"
#include "ui/module_host.h"

namespace Biblioteca {

// Registers one factory for the hub and one for each page under it, all hung on the same base
// route. No page is built here: a factory runs when its route is opened, and hands back a widget
// without a parent, so its caller has to take it over. The short page names must match the keys of
// the hub's cards, which push them as they stand. "titlu" and "fisiere" have no card there and
// read their input from the extras of the route.
void install(ModuleHost &host)
{
    // Done before the first route is added, so it has run by the time a factory can build a page
    // that asks for an icon by name.
    Biblio::addIcons();
    const QString base = Biblio::hubRoute;
    host.addRoute(base, [](AppContext &ctx, const RouteMatch &) { return new BibliotecaScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("catalog"), QStringLiteral("Catalog"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new BiblioCatalogScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("titlu"), QStringLiteral("Titlu"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        // Without an "idTitlu" extra the optional stays empty and the editor starts a new title;
        // with 42 it opens title 42.
        return new BiblioTitluEditorScreen(ctx, m.extra<qint64>(QStringLiteral("idTitlu")));
    });
    host.addSubScreen(base, QStringLiteral("fisiere"), QStringLiteral("Fișiere digitale"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          const std::optional<qint64> id = m.extra<qint64>(QStringLiteral("idTitlu"));
                          // The files page belongs to one title, so without an id no page is made.
                          // The explicit return type is needed here, as a lambda can't deduce one
                          // type from both a null and a screen pointer.
                          if (!id)
                              return nullptr;
                          // Only the id is required; a missing "titlu" becomes an empty string.
                          return new BiblioFisiereScreen(ctx, *id, m.extra<QString>(QStringLiteral("titlu")).value_or(QString()));
                      });
    host.addSubScreen(base, QStringLiteral("gestiuni"), QStringLiteral("Gestiuni"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * {
                          // The same list screen serves "gestiuni" and "locatii"; the description
                          // passed in makes the difference.
                          return new BiblioListaScreen(ctx, BiblioLista::gestiuni());
                      });
    host.addSubScreen(base, QStringLiteral("locatii"), QStringLiteral("Locații"), [](AppContext &ctx, const RouteMatch &) -> QWidget * {
        return new BiblioListaScreen(ctx, BiblioLista::locatii());
    });
    host.addSubScreen(base, QStringLiteral("setari"), QStringLiteral("Setări bibliotecă"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new BiblioSetariScreen(ctx); });
    // The cards whose pages come later open the placeholder until then.
    host.addSubScreen(base, QStringLiteral("circulatie"), QStringLiteral("Circulație"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new BiblioCirculatieScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("clienti"), QStringLiteral("Clienți"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new BiblioClientiScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("etichete"), QStringLiteral("Etichete"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new BiblioEticheteScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("rapoarte"), QStringLiteral("Rapoarte"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new BiblioRapoarteScreen(ctx); });
}

} // namespace Biblioteca
