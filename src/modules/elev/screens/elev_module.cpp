// The student's home, a school year pushed on it and the record book's
// preview; the forum tab's page comes from the forum module when it exists.
#include "modules/elev/screens/elev_module.h"

#include "core/session/session_service.h"
#include "modules/elev/screens/an_scolar_detail_screen.h"
#include "modules/elev/screens/elev_common.h"
#include "modules/elev/screens/home_elev_screen.h"
#include "ui/module_host.h"
#include "ui/page_slots.h"
#include "ui/widgets/pdf_preview.h"

namespace Elev {

void install(ModuleHost &host)
{
    host.own<SessionService<ElevApiService>>(&SessionService<ElevApiService>::make);
    const QString base = Nav::baseRoute;
    host.addRoute(base, [](AppContext &c, const RouteMatch &) {
        // The forum page is made when its tab is first chosen.
        return new HomeElevScreen(c, [&c] { return Router::makePage(c, PageSlots::elevForum); });
    });
    host.addSubScreen(base, QStringLiteral("an_scolar"), QString(), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const std::optional<AnScolar> an = m.extra<AnScolar>(QStringLiteral("anScolar"));
        return an ? new AnScolarDetailScreen(ctx, *an) : nullptr;
    });
    host.addSubScreen(base, QStringLiteral("carnet_pdf"), QString(), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const std::optional<QByteArray> bytes = m.extra<QByteArray>(QStringLiteral("bytes"));
        if (!bytes)
            return nullptr;
        const QString nume = m.extra<QString>(QStringLiteral("nume")).value_or(QString());
        auto *preview = new PdfPreviewScreen(ctx, *bytes, QStringLiteral("Carnet — ") + nume);
        preview->setFileStem(QStringLiteral("carnet_") + nume);
        return preview;
    });
}

} // namespace Elev
