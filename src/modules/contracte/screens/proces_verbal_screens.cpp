/*
 * Sets up the shared list, details and preview pages for minutes. Two functions fill descriptors
 * of texts and callbacks, one for the documents list and one for the modules tab, so the generic
 * pages run without knowing this kind of document. The list's callbacks get generic rows and
 * unpack the minutes from them with recordOf. The details page keeps its own copy of the record
 * and both of its actions start from it: the preview adds the attached modules and the client
 * before pushing a page, while the edit hands the record to the form.
 */
#include "modules/contracte/screens/proces_verbal_screens.h"

#include "core/net/latest_request.h"
#include "core/session/app_context.h"
#include "modules/contracte/contracte_admin_service.h"
#include "modules/contracte/contracte_services.h"
#include "modules/contracte/screens/atasamente_tab.h"
#include "modules/contracte/screens/contracte_widgets.h"
#include "modules/contracte/screens/documente_lista_screen.h"
#include "modules/contracte/screens/proces_verbal_form_screen.h"
#include "ui/help_dialog.h"
#include "ui/router.h"
#include "ui/theme.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Contracte {

namespace {
const QString kBase = QStringLiteral("/contracte");

// The row holds its minutes in a QVariant. A row holding another type would give a default-built
// ProcesVerbal without any error, so these callbacks must only get rows made by randPv.
ProcesVerbal recordOf(const RandDocument &r) { return r.record.value<ProcesVerbal>(); }

} // namespace

TipListaDocumente listaProceseVerbale()
{
    TipListaDocumente t;
    t.prefix = QStringLiteral("pv");
    t.hintCautare = QStringLiteral("Caută proces verbal...");
    t.gol = QStringLiteral("Niciun proces verbal");
    t.icon = QStringLiteral("ctChecklist");
    t.tooltipAdauga = QStringLiteral("Proces verbal nou");
    t.stari = {{QStringLiteral("draft"), QStringLiteral("Ciorne"), QStringLiteral("Ciornă"), AppTheme::warning},
               {QStringLiteral("finalizat"), QStringLiteral("Finalizate"), QStringLiteral("Finalizat"), AppTheme::success},
               {QStringLiteral("trimis"), QStringLiteral("Trimise"), QStringLiteral("Trimis"), AppTheme::primary}};
    // The typed listing ends here: randuriDin gets randPv as the mapping from minutes to row, and
    // the list screen sees the generic rows alone.
    t.incarca = [](ContracteAdminService &a) -> QCoro::Task<Listing<RandDocument>> {
        auto get = ProceseVerbaleService(a).getProceseVerbale();
        const Listing<ProcesVerbal> l = co_await std::move(get);
        co_return randuriDin(l, &ProceseVerbale::randPv);
    };
    t.sterge = [](ContracteAdminService &a, qint64 id) { return ProceseVerbaleService(a).deleteProcesVerbal(id); };
    t.titluStergere = QStringLiteral("Șterge proces verbal");
    t.intrebare = [](const RandDocument &r) { return ProceseVerbale::intrebareStergere(recordOf(r)); };
    t.mesajSters = QStringLiteral("PV șters");
    t.titluDuplicare = QStringLiteral("Duplică proces verbal");
    t.etichetaNumar = QStringLiteral("Număr PV nou *");
    t.etichetaData = QStringLiteral("Data PV");
    t.dataPropusa = [](const RandDocument &r, const QDate &azi) { return ProceseVerbale::dataPropusa(recordOf(r), azi); };
    t.nota = [](const RandDocument &r) {
        // Read it from the inside out: the period of the chosen minutes, then the one that follows
        // it, then the text of the note.
        return ProceseVerbale::notaPerioada(ProceseVerbale::perioadaUrmatoare(ProceseVerbale::perioadaDin(recordOf(r))));
    };
    t.copie = [](ContracteAdminService &a, const RandDocument &r, const QString &numar, const QDate &data) {
        return ProceseVerbale::copie(a, recordOf(r), numar, data);
    };
    t.cheieDetalii = keyProcesVerbal;
    t.cheieFormular = keyProcesVerbalFormular;
    // The same extra name as in _editeaza, because the list and the details page lead to the same
    // form.
    t.extraRecord = QStringLiteral("pv");
    return t;
}

TipAtasamente atasamenteProcesVerbal()
{
    // The two member pointers are how the generic tab reads and stores the modules of this kind.
    TipAtasamente t = atasamenteDin(QStringLiteral("pv"), QStringLiteral("Adaugă module din biblioteca de capitole."),
                                    &ProceseVerbaleService::getPvModule, &ProceseVerbaleService::setPvModule);
    t.bibliotecaGoala = QStringLiteral("Nu există module în biblioteca PV. Adaugă-le întâi din meniul \"Module PV\".");
    t.toateAtasateAvertizare = false;
    return t;
}

QWidget *proceseVerbaleListScreen(ContracteAdminService &admin)
{
    return HelpDialog::withPage(new DocumenteListScreen(admin, listaProceseVerbale()),
                                QStringLiteral("assets/help/procese_verbale.md"), QStringLiteral("Procese verbale"));
}

ProcesVerbalPreviewScreen::ProcesVerbalPreviewScreen(AppContext &ctx, ContracteAdminService &admin,
                                                     PrevizualizarePvArgs args, QWidget *parent)
    : DocumentPreviewScreen(ctx, admin, ProceseVerbale::descriereProcesVerbal(admin, args.pv, args.client), args.module, parent)
{}

ProcesVerbalDetailScreen::ProcesVerbalDetailScreen(AppContext &ctx, ContracteAdminService &admin, ProcesVerbal pv, QWidget *parent)
    : DetailPage(ctx, admin, parent)
    , m_pv(std::move(pv))
{
    setObjectName(QStringLiteral("pvDetailScreen"));
    // The argument pv has been moved from by now, so title, rows and id are read from m_pv. The
    // returned modules tab is kept because _previzualizeaza asks it for the attached modules.
    m_module = documentDetails(
        this, new VelatroAppBar(ctx, m_pv.titlu), m_bar, m_tabs, QStringLiteral("pv"), QStringLiteral("Vizionare PV"),
        ProceseVerbale::randuriDetalii(m_pv), admin, atasamenteProcesVerbal(), m_pv.id,
        [this] { return _previzualizeaza(); }, [this] { _editeaza(); });
}

QCoro::Task<void> ProcesVerbalDetailScreen::_previzualizeaza()
{
    // Checked before the client is looked up, so a click with no modules attached costs no
    // request.
    if (m_module->atasate().isEmpty()) {
        m_bar->showWarning(QStringLiteral("Adăugați module pentru a previzualiza PV-ul"), 4000);
        co_return;
    }
    // The modules are copied before the wait, so the preview gets those attached at the time of
    // the click, even if the tab changes meanwhile.
    PrevizualizarePvArgs args{m_pv, m_module->atasate().items(), std::nullopt};
    // Minutes always name a client: every preview loads the clients.
    const auto clientId = m_pv.clientId;
    // The id is captured by value, which keeps the predicate independent of the page. A client
    // without an id never matches, and its empty optional isn't dereferenced.
    auto cautat = clientAles(this, m_admin, [clientId](const Client &c) { return c.id && *c.id == clientId; });
    const auto client = co_await std::move(cautat);
    // Without a client no preview opens. From here on only locals are used, no members of the
    // page.
    if (!client)
        co_return;
    args.client = *client;
    if (Router *router = Router::instance())
        router->pushScreen(kBase, keyProcesVerbalPrevizualizare, {{QStringLiteral("previzualizare"), QVariant::fromValue(args)}});
}

void ProcesVerbalDetailScreen::_editeaza()
{
    // m_pv is not updated in place, so after a saved edit the page closes instead of showing the
    // old values.
    editThenClose(this, keyProcesVerbalFormular, QStringLiteral("pv"), QVariant::fromValue(m_pv));
}

} // namespace Contracte
