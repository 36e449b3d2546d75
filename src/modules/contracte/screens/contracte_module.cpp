// Plugs the contracts module in: its session holder (one per run, ended
// with the main session), the removal of old editing copies at sign-in, and
// the entry screen of "/contracte".
#include "modules/contracte/screens/contracte_module.h"

#include "modules/contracte/contracte_admin_service.h"
#include "documents/word_editor.h"
#include "modules/contracte/contracte_documente.h"
#include "modules/contracte/screens/adrese_screens.h"
#include "modules/contracte/screens/biblioteca_mea_screen.h"
#include "modules/contracte/screens/categorii_screen.h"
#include "modules/contracte/screens/clienti_screen.h"
#include "modules/contracte/screens/contract_detail_screen.h"
#include "modules/contracte/screens/contract_form_screen.h"
#include "modules/contracte/screens/contract_preview_screen.h"
#include "modules/contracte/screens/contracte_ghid.h"
#include "modules/contracte/screens/contracte_icons.h"
#include "modules/contracte/screens/contracte_list_screen.h"
#include "modules/contracte/screens/contracte_module_entry.h"
#include "modules/contracte/screens/dashboard_screen.h"
#include "modules/contracte/screens/date_unitate_screen.h"
#include "modules/contracte/screens/documente_mele_screen.h"
#include "modules/contracte/screens/genereaza_din_template.h"
#include "modules/contracte/screens/genereaza_document_screen.h"
#include "modules/contracte/screens/module_screen.h"
#include "modules/contracte/screens/proces_verbal_form_screen.h"
#include "modules/contracte/screens/proces_verbal_screens.h"
#include "modules/contracte/screens/semnatura_stampila_dialog.h"
#include "modules/contracte/screens/servicii_screen.h"
#include "modules/contracte/screens/template_admin_screen.h"
#include "modules/contracte/screens/template_library_screen.h"
#include "ui/module_host.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"
#include "ui/layouts.h"

#include <QVBoxLayout>

namespace Contracte {

namespace {
// A pane of the home opened on its own: under a title bar of its name.
QWidget *titled(AppContext &ctx, const QString &title, QWidget *pane)
{
    // The page is returned without a parent, so the caller has to take it over. The layout makes
    // the bar and the pane its children, and the stretch gives the pane the height the bar does
    // not need.
    auto *page = new QWidget;
    auto *l = Layouts::vbox(page, {0, 0, 0, 0}, 0);
    l->addWidget(new VelatroAppBar(ctx, title));
    l->addWidget(pane, 1);
    return page;
}

// Copies of earlier runs hold personal data: they go at each sign-in.
struct EditCopiesCleanup {
    // Building the object is all it does: it makes the connection and keeps no state.
    explicit EditCopiesCleanup(AuthNotifier &auth)
    {
        // The notifier is also the context object, so the connection lasts as long as the notifier
        // and does not depend on this struct. Queued, the cleanup runs from the event loop after
        // the signal has returned, so the code that announces the sign-in does not wait for files
        // to be removed.
        QObject::connect(
            &auth, &AuthNotifier::signedIn, &auth, [] { WordEditor::cleanupOldCopies(editCopies()); }, Qt::QueuedConnection);
    }
};
} // namespace

// Registers everything the module offers with the host. Shared objects are given as factories and
// are later found by type through the context; screens are given as functions tied to a path or a
// key, and are built when that is opened. A screen function answers null when something it needs
// is missing. The keys and the names of the extras form a contract with the screens that push
// them, so a change on one side needs the same change on the other.
void install(ModuleHost &host)
{
    // The screens below share this one service and keep references to it. It takes the network and
    // the server from the main session's API, and that session's notifier.
    host.own<ContracteAdminService>([](AppContext &c) {
        return std::make_unique<ContracteAdminService>(c.api().network(), c.api().server(), &c.auth());
    });
    // The dashboard's entries and title-bar actions, filled by the screens below.
    host.own<DashboardRegistry>([](AppContext &) {
        // Each entry ties a navigation index to a function that builds a new pane without a
        // parent, so whoever calls it takes the pane over. The explicit return type lets functions
        // that create different classes fit one signature.
        auto r = std::make_unique<DashboardRegistry>();
        r->setEntry(Navigation::contracte, [](AppContext &ctx, ContracteAdminService &admin) -> QWidget * {
            return new ContracteListScreen(ctx, admin);
        });
        r->setEntry(Navigation::adrese,
                    [](AppContext &, ContracteAdminService &admin) -> QWidget * { return adreseListScreen(admin); });
        r->setEntry(Navigation::proceseVerbale, [](AppContext &, ContracteAdminService &admin) -> QWidget * {
            return proceseVerbaleListScreen(admin);
        });
        r->setEntry(Navigation::servicii,
                    [](AppContext &, ContracteAdminService &admin) -> QWidget * { return new ServiciiScreen(admin); });
        // The three text-module libraries: one screen, three kinds.
        for (const auto &[index, kind] : {std::pair{Navigation::moduleContracte, &ModuleKind::contracte},
                                          std::pair{Navigation::modulePv, &ModuleKind::proceseVerbale},
                                          std::pair{Navigation::moduleAdrese, &ModuleKind::adrese}}) {
            // The capture by initialiser gives the lambda its own copy of the pointer, which is
            // still there after the loop variable has gone.
            r->setEntry(index, [kind = kind](AppContext &, ContracteAdminService &admin) -> QWidget * {
                return new ModuleScreen(admin, kind());
            });
        }
        r->setEntry(Navigation::clienti, [](AppContext &ctx, ContracteAdminService &admin) -> QWidget * {
            return new ClientiScreen(ctx, admin);
        });
        r->setEntry(Navigation::categorii,
                    [](AppContext &, ContracteAdminService &admin) -> QWidget * { return new CategoriiScreen(admin); });
        r->setEntry(Navigation::biblioteca, [](AppContext &ctx, ContracteAdminService &admin) -> QWidget * {
            return new TemplateLibraryScreen(ctx, admin);
        });
        r->setEntry(Navigation::bibliotecaMea, [](AppContext &ctx, ContracteAdminService &admin) -> QWidget * {
            return new BibliotecaMeaScreen(ctx, admin);
        });
        r->setEntry(Navigation::documenteMele, [](AppContext &ctx, ContracteAdminService &admin) -> QWidget * {
            return new DocumenteMeleScreen(ctx, admin);
        });
        r->setHelp([](QWidget *dashboard, AppContext &, ContracteAdminService &) { ContracteGhid::open(dashboard); });
        r->setSignatureDialog([](QWidget *dashboard, AppContext &, ContracteAdminService &admin) {
            // The dialog reports through the message bar found among the dashboard's children;
            // findChild gives null if there is none.
            SemnaturaStampilaDialog::arata(admin, dashboard->findChild<MessageBar *>(), dashboard);
        });
        return r;
    });
    // "Folosește" of the own library: a document from the template.
    host.own<TemplateGeneration>([](AppContext &) {
        auto g = std::make_unique<TemplateGeneration>();
        g->run = [](QWidget *page, AppContext &ctx, ContracteAdminService &admin, const TemplatePersonal &t) {
            // The own library offers its bar directly. On another page the cast gives null, and
            // the first message bar among the page's children is used instead.
            auto *screen = qobject_cast<BibliotecaMeaScreen *>(page);
            // Generation runs as a task of its own: the handle is dropped here, and run returns
            // without waiting for the end.
            auto task = _foloseste(page, screen ? screen->bar() : page->findChild<MessageBar *>(), ctx, admin, t);
            Q_UNUSED(task);
        };
        return g;
    });
    host.own<EditCopiesCleanup>([](AppContext &c) { return std::make_unique<EditCopiesCleanup>(c.auth()); });
    host.addRoute(QStringLiteral("/contracte"), [](AppContext &ctx, const RouteMatch &) -> QWidget * {
        // Looked up at each opening instead of being captured at install, so the route holds no
        // pointer of its own to the service. The sub-screens below do the same.
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        if (!admin)
            return nullptr;
        return new ContracteModuleEntry(ctx, *admin);
    });
    // The icons are added once, here, because the screens refer to them only by name.
    addIcons();
    // The home's pages, reachable by key over "/contracte".
    const QString base = QStringLiteral("/contracte");
    host.addSubScreen(base, keyDateUnitate, QStringLiteral("Date unitate școlară"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * {
                          ContracteAdminService *admin = ctx.find<ContracteAdminService>();
                          return admin ? new DateUnitateScreen(ctx, *admin) : nullptr;
                      });
    host.addSubScreen(base, keyClienti, QStringLiteral("Clienți"), [](AppContext &ctx, const RouteMatch &) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        // The same class also serves as a pane of the dashboard, where it stands without a title
        // bar, so on its own it is wrapped in one. Without the service neither the pane nor the
        // wrapping page is built.
        return admin ? titled(ctx, QStringLiteral("Clienți"), new ClientiScreen(ctx, *admin)) : nullptr;
    });
    // A contract's detail, pushed with the contract as the extra "contract";
    // the screens it opens keep their placeholders until they are built.
    addContractIcons();
    host.addSubScreen(base, keyContract, QStringLiteral("Contract"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        // The extra comes back as an optional, empty when the caller passed none. The detail
        // cannot do without a contract, so in that case there is no screen.
        const std::optional<Contract> c = m.extra<Contract>(QStringLiteral("contract"));
        return admin && c ? new ContractDetailScreen(ctx, *admin, *c) : nullptr;
    });
    // The contract form: the extra "contract" to edit, none for a new one.
    host.addSubScreen(base, keyContractFormular, QStringLiteral("Contract"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        // Here the optional is handed on as it is, because an empty one is a valid call: the
        // list's "+" pushes this key without a contract. Only a missing service prevents the form.
        return admin ? new ContractFormScreen(ctx, *admin, m.extra<Contract>(QStringLiteral("contract"))) : nullptr;
    });
    // The contract preview: the extra "previzualizare" holds what the detail passes.
    host.addSubScreen(base, keyContractPrevizualizare, QStringLiteral("Previzualizare contract"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          ContracteAdminService *admin = ctx.find<ContracteAdminService>();
                          // The name "previzualizare" is used by three previews, each with its own
                          // type of arguments. The key decides which type is read, so a caller has
                          // to pair the key with the matching type.
                          const std::optional<PrevizualizareArgs> a = m.extra<PrevizualizareArgs>(QStringLiteral("previzualizare"));
                          return admin && a ? new ContractPreviewScreen(ctx, *admin, *a) : nullptr;
                      });
    // A letter's details and its form: the extra "adresa" (none for a new letter).
    host.addSubScreen(base, keyAdresa, QStringLiteral("Adresă"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        const std::optional<Adresa> a = m.extra<Adresa>(QStringLiteral("adresa"));
        // As with contracts, the details need an existing letter, while the form below also opens
        // with none.
        return admin && a ? new AdresaDetailScreen(ctx, *admin, *a) : nullptr;
    });
    host.addSubScreen(base, keyAdresaFormular, QStringLiteral("Adresă"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        return admin ? new AdresaFormScreen(ctx, *admin, m.extra<Adresa>(QStringLiteral("adresa"))) : nullptr;
    });
    // The letter preview: the extra "previzualizare" holds what the letter's details pass.
    host.addSubScreen(base, keyAdresaPrevizualizare, QStringLiteral("Vizionare adresă"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          ContracteAdminService *admin = ctx.find<ContracteAdminService>();
                          const std::optional<PrevizualizareAdresaArgs> a =
                              m.extra<PrevizualizareAdresaArgs>(QStringLiteral("previzualizare"));
                          return admin && a ? new AdresaPreviewScreen(ctx, *admin, *a) : nullptr;
                      });
    // The minutes' details (extra "pv") and preview (extra "previzualizare").
    host.addSubScreen(base, keyProcesVerbal, QStringLiteral("Proces verbal"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        const std::optional<ProcesVerbal> pv = m.extra<ProcesVerbal>(QStringLiteral("pv"));
        // The same rule for minutes: details and preview need their extra, and the form takes an
        // optional one.
        return admin && pv ? new ProcesVerbalDetailScreen(ctx, *admin, *pv) : nullptr;
    });
    host.addSubScreen(base, keyProcesVerbalPrevizualizare, QStringLiteral("Vizionare proces verbal"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          ContracteAdminService *admin = ctx.find<ContracteAdminService>();
                          const std::optional<PrevizualizarePvArgs> a = m.extra<PrevizualizarePvArgs>(QStringLiteral("previzualizare"));
                          return admin && a ? new ProcesVerbalPreviewScreen(ctx, *admin, *a) : nullptr;
                      });
    // The minutes form: the extra "pv" to edit, none for new minutes.
    host.addSubScreen(base, keyProcesVerbalFormular, QStringLiteral("Proces verbal"), [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        return admin ? new ProcesVerbalFormScreen(ctx, *admin, m.extra<ProcesVerbal>(QStringLiteral("pv"))) : nullptr;
    });
    host.addSubScreen(base, keyGenereazaDocument, QStringLiteral("Generează document"),
                      [](AppContext &ctx, const RouteMatch &m) -> QWidget * {
                          ContracteAdminService *admin = ctx.find<ContracteAdminService>();
                          // Reads the same extra as the contract's detail. A document is generated
                          // from an existing contract, so without one the key opens nothing.
                          const std::optional<Contract> c = m.extra<Contract>(QStringLiteral("contract"));
                          return admin && c ? new GenereazaDocumentScreen(ctx, *admin, *c) : nullptr;
                      });
    host.addSubScreen(base, keyCategorii, QStringLiteral("Categorii"), [](AppContext &ctx, const RouteMatch &) -> QWidget * {
        ContracteAdminService *admin = ctx.find<ContracteAdminService>();
        // The pane itself takes only the service; the context is needed for the title bar around
        // it.
        return admin ? titled(ctx, QStringLiteral("Categorii"), new CategoriiScreen(*admin)) : nullptr;
    });
    host.addSubScreen(base, keyTemplateAdmin, QStringLiteral("Gestionare bibliotecă template-uri"),
                      [](AppContext &ctx, const RouteMatch &) -> QWidget * {
                          ContracteAdminService *admin = ctx.find<ContracteAdminService>();
                          return admin ? new TemplateAdminScreen(ctx, *admin) : nullptr;
                      });
}

} // namespace Contracte
