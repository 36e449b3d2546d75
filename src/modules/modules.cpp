/*
 * Holds the fixed table pairing each module's name with its install function, and walks that table
 * to fill a host. The table's order is the install order, so `shell` is installed first and
 * `administrare` last. Installing changes both the host passed in and the screens held by
 * `Router`, which are not tied to that host.
 */
#include "modules/modules.h"

#include "modules/administrare/screens/administrare_module.h"
#include "modules/biblioteca/screens/biblioteca_module.h"
#include "modules/burse/screens/burse_module.h"
#include "modules/cadre/screens/cadre_module.h"
#include "modules/cantina/screens/cantina_module.h"
#include "modules/cataloage/screens/cataloage_module.h"
#include "modules/certificate/screens/certificate_module.h"
#include "modules/condica/screens/condica_module.h"
#include "modules/contracte/screens/contracte_module.h"
#include "modules/elev/screens/elev_module.h"
#include "modules/foi_matricole/screens/foi_matricole_module.h"
#include "modules/forum/screens/forum_module.h"
#include "modules/layout_editor/screens/layout_editor_module.h"
#include "modules/portofoliu/screens/portofoliu_module.h"
#include "modules/rapoarte/screens/rapoarte_module.h"
#include "modules/scim/screens/scim_module.h"
#include "modules/secretariat/screens/secretariat_module.h"
#include "modules/shell/screens/shell_module.h"
#include "modules/statistici/screens/statistici_module.h"
#include "modules/teste/screens/teste_module.h"
#include "ui/module_host.h"

const QList<ModuleEntry> &moduleList()
{
    // Built on the first call and shared by later ones, so callers may keep the returned reference
    // while the program runs. The entries hold plain function pointers, so an install function
    // must be a free or static one taking a `ModuleHost &`.
    static const QList<ModuleEntry> list{
        {QStringLiteral("shell"), &Shell::install},
        {QStringLiteral("cadre"), &Cadre::install},
        {QStringLiteral("elev"), &Elev::install},
        {QStringLiteral("foi_matricole"), &FoiMatricole::install},
        {QStringLiteral("forum"), &Forum::install},
        {QStringLiteral("rapoarte"), &Rapoarte::install},
        {QStringLiteral("portofoliu"), &Portofoliu::install},
        {QStringLiteral("secretariat"), &Secretariat::install},
        {QStringLiteral("layout_editor"), &LayoutEditor::install},
        {QStringLiteral("burse"), &Burse::install},
        {QStringLiteral("teste"), &Teste::install},
        {QStringLiteral("biblioteca"), &Biblioteca::install},
        {QStringLiteral("certificate"), &Certificate::install},
        {QStringLiteral("statistici"), &Statistici::install},
        {QStringLiteral("contracte"), &Contracte::install},
        {QStringLiteral("cantina"), &Cantina::install},
        {QStringLiteral("condica"), &Condica::install},
        {QStringLiteral("cataloage"), &Cataloage::install},
        {QStringLiteral("scim"), &Scim::install},
        {QStringLiteral("administrare"), &Administrare::install},
    };
    return list;
}

void installModules(ModuleHost &host)
{
    // Must stay ahead of the loop: run inside it, this would drop the screens of modules installed
    // a step earlier.
    Router::clearScreens();
    for (const ModuleEntry &m : moduleList()) {
        // The host learns the name before the module's own code runs, e.g. "shell" and then
        // `Shell::install`.
        host.beginModule(m.name);
        m.install(host);
    }
}
