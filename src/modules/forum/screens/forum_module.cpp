// Plugs the forum in: the topic list as the teacher home's "Forum" screen
// and as the student home's embedded tab, and the thread, the new-topic
// form, the participants and the image viewer pushed on either home.
#include "modules/forum/screens/forum_module.h"

#include "core/session/session_service.h"
#include "modules/forum/screens/forum_common.h"
#include "modules/forum/screens/forum_creare_tema_screen.h"
#include "modules/forum/screens/forum_icons.h"
#include "modules/forum/screens/forum_screen.h"
#include "modules/forum/screens/forum_tema_detail_screen.h"
#include "modules/forum/screens/image_viewer_screen.h"
#include "modules/forum/screens/participanti_screen.h"
#include "ui/module_host.h"
#include "ui/page_slots.h"

namespace Forum {

namespace {
// Registers the forum's screens with the module host, each as a function that builds the widget
// from the route's extras. install calls addPushed once for each home: both get the thread and the
// image viewer, and only the teacher's gets the topic list, the new-topic form and the
// participants. The student's topic list is added as an embedded page instead. Extras are read by
// key and type, so they must match what the pushing screen put in.
void addPushed(ModuleHost &host, const QString &base, bool teacher)
{
    host.addSubScreen(base, keyTema, QStringLiteral("Temă"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        // Without a topic id there is nothing to show and no widget is built. A missing modElev,
        // in contrast, falls back to the teacher's view.
        const std::optional<qint64> id = m.extra<qint64>(QStringLiteral("idTema"));
        if (!id)
            return nullptr;
        return new ForumTemaDetailScreen(ctx, *id, m.extra<bool>(QStringLiteral("modElev")).value_or(false));
    });
    host.addSubScreen(base, keyImagine, QStringLiteral("Imagine"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const std::optional<QString> url = m.extra<QString>(QStringLiteral("adresaImagine"));
        if (!url)
            return nullptr;
        // The file name is optional and becomes an empty string; only the address is required.
        return new ImageViewerScreen(ctx, *url, m.extra<QString>(QStringLiteral("numeFisier")).value_or(QString()));
    });
    if (!teacher)
        return;
    // The two flags are esteElev and embedded: here a teacher's list with its own app bar.
    host.addSubScreen(base, keyLista, QStringLiteral("Forum Discuții"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new ForumScreen(ctx, false, false); });
    host.addSubScreen(base, keyCreare, QStringLiteral("Temă nouă"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new ForumCreareTemaScreen(ctx); });
    host.addSubScreen(base, keyParticipanti, QStringLiteral("Participanți"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const std::optional<qint64> id = m.extra<qint64>(QStringLiteral("idTema"));
        if (!id)
            return nullptr;
        // Only the topic id is required; a missing class or anull is passed on as 0.
        return new ParticipantiScreen(ctx, *id, m.extra<qint64>(QStringLiteral("idClasa")).value_or(0),
                                      m.extra<qint64>(QStringLiteral("anull")).value_or(0));
    });
}
} // namespace

void install(ModuleHost &host)
{
    // Forum::api() finds the session's service through this SessionService, so the screens
    // registered below depend on it.
    host.own<SessionService<ForumApiService>>(&SessionService<ForumApiService>::make);
    addIcons();
    addPushed(host, baseRoute(false), true);
    addPushed(host, baseRoute(true), false);
    // Embedded, so the list leaves out its own app bar, refresh shortcut and new-topic button.
    host.addPage(PageSlots::elevForum,
                 [](AppContext &ctx, const QVariantMap &) -> QWidget * { return new ForumScreen(ctx, true, true); });
}

} // namespace Forum
