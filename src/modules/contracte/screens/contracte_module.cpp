// Plugs the contracts module in: its session holder (one per run, ended
// with the main session), the removal of old editing copies at sign-in, and
// the entry screen of "/contracte".
#include "modules/contracte/screens/contracte_module.h"

#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_word_editor.h"
#include "modules/contracte/screens/contracte_module_entry.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "ui/module_host.h"

namespace Contracte {

namespace {
// Copies of earlier runs hold personal data: they go at each sign-in.
struct EditCopiesCleanup {
    explicit EditCopiesCleanup(AuthNotifier &auth)
    {
        QObject::connect(&auth, &AuthNotifier::signedIn, &auth, [] { WordEditor::cleanupOldCopies(); },
                         Qt::QueuedConnection);
    }
};
} // namespace

void install(ModuleHost &host)
{
    host.own<ContracteAdminService>([](AppContext &c) {
        return std::make_unique<ContracteAdminService>(c.api().network(), c.api().server(), &c.auth());
    });
    // The dashboard's entries and title-bar actions, filled by the screens below.
    host.own<DashboardRegistry>([](AppContext &) { return std::make_unique<DashboardRegistry>(); });
    host.own<EditCopiesCleanup>([](AppContext &c) { return std::make_unique<EditCopiesCleanup>(c.auth()); });
    host.addRoute(QStringLiteral("/contracte"), [](AppContext &ctx, const RouteMatch &) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        if (!admin)
            return nullptr;
        return new ContracteModuleEntry(ctx, *admin);
    });
}

} // namespace Contracte
