#pragma once
// The minutes' screens: the list (the documents list over the minutes'
// kind, with the grey period note in its duplicate dialog), the details
// with their modules tab, and the preview (the document preview over the
// minutes' kind). The form is proces_verbal_form_screen.h.
#include "modules/contracte/procese_verbale.h"
#include "modules/contracte/screens/detail_page.h"
#include "modules/contracte/screens/document_preview_screen.h"

#include <QMetaType>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;

namespace Contracte {

class ContracteAdminService;
struct TipAtasamente;
struct TipListaDocumente;

// The minutes' screens over "/contracte", by key; the minutes travel as the
// extra "pv", the preview's arguments as "previzualizare".
inline const QString keyProcesVerbal = QStringLiteral("proces_verbal");
inline const QString keyProcesVerbalPrevizualizare = QStringLiteral("proces_verbal_previzualizare");

// What the minutes preview is opened with.
struct PrevizualizarePvArgs {
    ProcesVerbal pv;
    QList<json::object> module;
    std::optional<Client> client;
};

class ProcesVerbalPreviewScreen : public DocumentPreviewScreen {
    Q_OBJECT
public:
    ProcesVerbalPreviewScreen(AppContext &ctx, ContracteAdminService &admin, PrevizualizarePvArgs args, QWidget *parent = nullptr);
};

// One stored set of minutes in two tabs: "Detalii" and "Module"; the title
// bar opens the preview ("Vizionare PV") and the form (a saved edit closes
// this page with true).
class ProcesVerbalDetailScreen : public DetailPage {
    Q_OBJECT
public:
    ProcesVerbalDetailScreen(AppContext &ctx, ContracteAdminService &admin, ProcesVerbal pv, QWidget *parent = nullptr);

    QCoro::Task<void> _previzualizeaza();
    void _editeaza();

private:
    ProcesVerbal m_pv;
};

TipListaDocumente listaProceseVerbale();
TipAtasamente atasamenteProcesVerbal();
// The minutes' list of the dashboard's entry "Procese verbale".
QWidget *proceseVerbaleListScreen(ContracteAdminService &admin);

} // namespace Contracte

Q_DECLARE_METATYPE(Contracte::PrevizualizarePvArgs)
