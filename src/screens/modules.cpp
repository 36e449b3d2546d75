/*
 * Keeps the table of modules and installs them in one pass. installModules() clears the router's
 * screens once, then walks the table in order, naming each module to the host just before calling
 * its install function. A new module needs its header here and one entry in the table.
 */
#include "screens/modules.h"

#include "screens/biblioteca/biblioteca_module.h"
#include "screens/burse/burse_module.h"
#include "screens/cadre/cadre_module.h"
#include "screens/cert_supliment/cert_supliment_module.h"
#include "screens/certificate/certificate_module.h"
#include "screens/elev/elev_module.h"
#include "screens/foi_matricole/foi_matricole_module.h"
#include "screens/forum/forum_module.h"
#include "screens/layout_editor/layout_editor_module.h"
#include "screens/portofoliu/portofoliu_module.h"
#include "screens/rapoarte/rapoarte_module.h"
#include "screens/secretariat/secretariat_module.h"
#include "screens/shell/shell_module.h"
#include "screens/teste/teste_module.h"
#include "widgets/module_host.h"

const QList<ModuleEntry> &moduleList()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<ModuleEntry> list{
        {QStringLiteral("shell"), &Shell::install},
        {QStringLiteral("cadre"), &Cadre::install},
        {QStringLiteral("elev"), &Elev::install},
        {QStringLiteral("foi_matricole"), &FoiMatricole::install},
        {QStringLiteral("forum"), &Forum::install},
        {QStringLiteral("rapoarte"), &RapoarteModule::install},
        {QStringLiteral("portofoliu"), &Portofoliu::install},
        {QStringLiteral("secretariat"), &Secretariat::install},
        {QStringLiteral("layout_editor"), &LayoutEditor::install},
        {QStringLiteral("burse"), &BurseModule::install},
        {QStringLiteral("teste"), &Teste::install},
        {QStringLiteral("biblioteca"), &Biblioteca::install},
        {QStringLiteral("cert_supliment"), &CertSuplimentModule::install},
        {QStringLiteral("certificate"), &Certificate::install},
    };
    return list;
}

void installModules(ModuleHost &host)
{
    // Must come before the loop: clearing later could drop what the modules have just set up.
    Router::clearScreens();
    for (const ModuleEntry &m : moduleList()) {
        // The name goes first, so the host knows whose install call follows.
        host.beginModule(m.name);
        m.install(host);
    }
}
