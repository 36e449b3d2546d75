/*
 * Registers the sign-in, main menu and two module group screens as routes with the host, and ties
 * a cleanup of temporary documents to the sign-in signal.
 */
#include "modules/shell/screens/shell_module.h"

#include "documents/word_editor.h"
#include "modules/shell/screens/login_screen.h"
#include "modules/shell/screens/meniu_screen.h"
#include "ui/module_host.h"

namespace Shell {

namespace {
// Removes the old temporary DOCX copies after each sign-in; one per context,
// however often the modules are installed.
struct DocxCleanup {
    explicit DocxCleanup(AuthNotifier &auth)
    {
        // Queued, so the cleanup runs from the event loop after the emitting code has returned.
        // The notifier is also the context object, so the connection ends with it.
        QObject::connect(
            &auth, &AuthNotifier::signedIn, &auth, [] { WordEditor::cleanupOldDocxFiles(); }, Qt::QueuedConnection);
    }
};
} // namespace

void install(ModuleHost &host)
{
    host.own<DocxCleanup>([](AppContext &c) { return std::make_unique<DocxCleanup>(c.auth()); });
    host.addRoute(Routes::login, [](AppContext &ctx, const RouteMatch &) { return new LoginScreen(ctx); });
    host.addRoute(Routes::meniu, [](AppContext &ctx, const RouteMatch &) { return new MeniuScreen(ctx); });
    host.addRoute(QStringLiteral("/grup-isj"),
                  [](AppContext &ctx, const RouteMatch &) { return new MeniuGrupScreen(ctx, QStringLiteral("isj")); });
    // Both group routes build the same class; the text passed here selects the tiles.
    host.addRoute(QStringLiteral("/grup-administrare"), [](AppContext &ctx, const RouteMatch &) {
        return new MeniuGrupScreen(ctx, QStringLiteral("administrare"));
    });
}

} // namespace Shell
