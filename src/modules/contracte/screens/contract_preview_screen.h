#pragma once
// A contract's preview: the document preview over the contract's kind (two
// parties, "Contract_" files, a draft made active by a save).
#include "modules/contracte/screens/contract_detail_screen.h"
#include "modules/contracte/screens/document_preview_screen.h"

namespace Contracte {

class ContractPreviewScreen : public DocumentPreviewScreen {
    Q_OBJECT
public:
    ContractPreviewScreen(AppContext &ctx, ContracteAdminService &admin, PrevizualizareArgs args, QWidget *parent = nullptr);
};

} // namespace Contracte
