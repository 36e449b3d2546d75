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

void install(ModuleHost &host)
{
    Biblio::addIcons();
    const QString base = Biblio::hubRoute;
    host.addRoute(base, [](AppContext &ctx, const RouteMatch &) { return new BibliotecaScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("catalog"), QStringLiteral("Catalog"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new BiblioCatalogScreen; });
    host.addSubScreen(base, QStringLiteral("titlu"), QStringLiteral("Titlu"),
                      [](AppContext &, const RouteMatch &m) -> QWidget * {
                          return new BiblioTitluEditorScreen(m.extra<qint64>(QStringLiteral("idTitlu")));
                      });
    host.addSubScreen(base, QStringLiteral("fisiere"), QStringLiteral("Fișiere digitale"),
                      [](AppContext &, const RouteMatch &m) -> QWidget * {
                          const std::optional<qint64> id = m.extra<qint64>(QStringLiteral("idTitlu"));
                          if (!id)
                              return nullptr;
                          return new BiblioFisiereScreen(*id, m.extra<QString>(QStringLiteral("titlu")).value_or(QString()));
                      });
    host.addSubScreen(base, QStringLiteral("gestiuni"), QStringLiteral("Gestiuni"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new BiblioListaScreen(BiblioLista::gestiuni()); });
    host.addSubScreen(base, QStringLiteral("locatii"), QStringLiteral("Locații"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new BiblioListaScreen(BiblioLista::locatii()); });
    host.addSubScreen(base, QStringLiteral("setari"), QStringLiteral("Setări bibliotecă"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new BiblioSetariScreen; });
    // The cards whose pages come later open the placeholder until then.
    host.addSubScreen(base, QStringLiteral("circulatie"), QStringLiteral("Circulație"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new BiblioCirculatieScreen; });
    host.addSubScreen(base, QStringLiteral("clienti"), QStringLiteral("Clienți"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new BiblioClientiScreen; });
    host.addSubScreen(base, QStringLiteral("etichete"), QStringLiteral("Etichete"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new BiblioEticheteScreen; });
    host.addSubScreen(base, QStringLiteral("rapoarte"), QStringLiteral("Rapoarte"),
                      [](AppContext &, const RouteMatch &) -> QWidget * { return new BiblioRapoarteScreen; });
}

} // namespace Biblioteca
