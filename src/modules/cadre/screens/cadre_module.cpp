/*
 * Connects the teacher's screens to the host: icons first, then the session-bound service, then
 * the home route and the screens below it. Each factory captures nothing and takes the context and
 * the navigation's records at the moment of opening. A required record that is missing makes the
 * factory return null, while optional ones fall back to empty values. The keys and types read here
 * must match those the navigation functions store.
 */
#include "modules/cadre/screens/cadre_module.h"

#include "core/session/session_service.h"
#include "modules/cadre/screens/cadre_common.h"
#include "modules/cadre/screens/cadre_icons.h"
#include "modules/cadre/screens/class_detail_screen.h"
#include "modules/cadre/screens/corigente_screen.h"
#include "modules/cadre/screens/diriginte/diriginte_common.h"
#include "modules/cadre/screens/diriginte/diriginte_screen.h"
#include "modules/cadre/screens/diriginte/diriginte_tabs.h"
#include "modules/cadre/screens/discipline_screen.h"
#include "modules/cadre/screens/home_cadre_screen.h"
#include "modules/cadre/screens/medie_primar_screen.h"
#include "modules/cadre/screens/nota_teza_screen.h"
#include "modules/cadre/screens/statistici_screen.h"
#include "modules/cadre/screens/student_detail_screen.h"
#include "ui/module_host.h"
#include "ui/widgets/pdf_preview.h"

namespace Cadre {

void install(ModuleHost &host)
{
    addIcons();
    Diriginte::addIcons();
    // Hands the host a holder that makes the service through SessionService's own factory
    // function, so no service object is built here.
    host.own<SessionService<CadreApiService>>(&SessionService<CadreApiService>::make);

    const QString base = Nav::baseRoute;
    host.addRoute(base, [](AppContext &ctx, const RouteMatch &) { return new HomeCadreScreen(ctx); });

    // Screens opened without their records show the placeholder; those with
    // no title of their own take the route's ("Cadru didactic").

    host.addSubScreen(base, QStringLiteral("clasa"), QString(), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        // The type asked for must be the one stored with QVariant::fromValue; a missing record
        // gives an empty optional and so no screen.
        const std::optional<ClassRoom> c = m.extra<ClassRoom>(QStringLiteral("classRoom"));
        return c ? new ClassDetailScreen(ctx, *c) : nullptr;
    });
    host.addSubScreen(base, QStringLiteral("elev"), QString(), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const std::optional<Student> s = m.extra<Student>(QStringLiteral("student"));
        const std::optional<ClassRoom> c = m.extra<ClassRoom>(QStringLiteral("classRoom"));
        // The screen cannot work without both the student and the class, so one missing record is
        // enough to give up.
        if (!s || !c)
            return nullptr;
        // Missing lists do not stop the screen from opening; it gets empty ones instead.
        return new StudentDetailScreen(ctx, *s, *c,
                                       m.extra<QList<Subject>>(QStringLiteral("subjects")).value_or(QList<Subject>()),
                                       m.extra<QList<GradeValue>>(QStringLiteral("gradeValues")).value_or(QList<GradeValue>()));
    });
    host.addSubScreen(base, QStringLiteral("statistici"), QStringLiteral("Statistici clasă"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          const std::optional<ClassRoom> c = m.extra<ClassRoom>(QStringLiteral("classRoom"));
                          // Only the class is required here; without subjects the screen starts
                          // from an empty list.
                          if (!c)
                              return nullptr;
                          return new StatisticiClasaScreen(
                              ctx, *c, m.extra<QList<Subject>>(QStringLiteral("subjects")).value_or(QList<Subject>()));
                      });
    host.addSubScreen(base, QStringLiteral("discipline"), QStringLiteral("Disciplinele mele"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          // From the home card without a callback; from the grade book with one.
                          const std::optional<DisciplineChangedCallback> cb =
                              m.extra<DisciplineChangedCallback>(QStringLiteral("onChanged"));
                          // Without a callback the screen receives an empty std::function, which
                          // throws if called, so the screen has to test it before use.
                          return new DisciplineManagementScreen(ctx, cb ? cb->call : std::function<void()>());
                      });
    host.addSubScreen(base, QStringLiteral("pdf"), QString(), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        const std::optional<QByteArray> bytes = m.extra<QByteArray>(QStringLiteral("bytes"));
        // Tests for the presence of the bytes, not their content: an empty array that was passed
        // still opens the preview.
        if (!bytes)
            return nullptr;
        // A missing title becomes an empty string, which lets the route's own title stand.
        auto *p = new PdfPreviewScreen(ctx, *bytes, m.extra<QString>(QStringLiteral("title")).value_or(QString()));
        // Set only when the caller sent one, so the preview otherwise keeps its own tooltip.
        if (const std::optional<QString> tip = m.extra<QString>(QStringLiteral("saveTooltip")))
            p->setSaveTooltip(*tip);
        return p;
    });

    // The three end-of-year screens of the home's cards.
    host.addSubScreen(base, QStringLiteral("corigente"), QStringLiteral("Corigențe"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new CorigenteScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("medie_primar"), QStringLiteral("Medii anuale (primar)"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new MediePrimarScreen(ctx); });
    host.addSubScreen(base, QStringLiteral("diriginte"), QStringLiteral("Diriginte"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new DiriginteScreen(ctx); });
    // The two tabs are registered as pages under DiriginteScreen's slot constants, not as routes
    // with an address. Using the constants on both sides keeps the names from drifting apart.
    host.addPage(DiriginteScreen::catalogSlot, [](AppContext &ctx, const QVariantMap &) -> QWidget * {
        return new Diriginte::CatalogTab(ctx, nullptr);
    });
    host.addPage(DiriginteScreen::statisticiSlot,
                 [](AppContext &ctx, const QVariantMap &) -> QWidget * { return new Diriginte::StatisticiTab(ctx); });
    host.addSubScreen(base, QStringLiteral("nota_teza"), QStringLiteral("Notă examen anual"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * { return new NotaTezaScreen(ctx); });

    // The home's cards whose screens come with their own modules: they open
    // the placeholder titled with the module until then.
    static const std::pair<const char *, const char *> later[] = {
        {"forum", "Forum Discuții"},
        {"condica_orar", "Orar clasă (condică)"},
    };
    // No factory is passed, which is what leaves the placeholder in place. The keys are plain
    // ASCII, but the titles hold Romanian letters and must be decoded as UTF-8, or "Discuții"
    // would come out garbled.
    for (const auto &[key, title] : later)
        host.addSubScreen(base, QString::fromLatin1(key), QString::fromUtf8(title));
}

} // namespace Cadre
