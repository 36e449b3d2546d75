#pragma once
// One stored contract in three tabs: its details as the list handed them
// over, the text modules attached to it (attached from the library,
// reordered by dragging or Alt+Up/Alt+Down, removed without a question) and
// the documents recorded beside it. The title bar opens the generation of a
// document from a template, the preview and the contract form; a saved edit
// closes this screen with true so the list reloads.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_atasamente.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/screens/atasamente_tab.h"
#include "modules/contracte/screens/detail_page.h"

#include <QAbstractListModel>
#include <QListView>
#include <QMetaType>
#include <QSet>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class VelatroAppBar;

namespace Contracte {

class ContracteAdminService;

// What the preview is opened with: the contract, its attached modules as
// the back end gave them and its client (none when not found).
struct PrevizualizareArgs {
    Contract contract;
    QList<json::object> module;
    std::optional<Client> client;
};

// The screens over "/contracte" that the detail opens, by key.
inline const QString keyContract = QStringLiteral("contract");
inline const QString keyContractFormular = QStringLiteral("contract_formular");
inline const QString keyContractPrevizualizare = QStringLiteral("contract_previzualizare");
inline const QString keyGenereazaDocument = QStringLiteral("genereaza_document");

// The rows of the details tab: label and value, in order.
QList<std::pair<QString, QString>> randuriDetalii(const Contract &c);

class ContractDetailScreen : public DetailPage {
    Q_OBJECT
public:
    ContractDetailScreen(AppContext &ctx, ContracteAdminService &admin, Contract contract, QWidget *parent = nullptr);

    QCoro::Task<void> _incarcaTot();
    QCoro::Task<void> _incarcaModule();
    QCoro::Task<void> _incarcaDocumente();
    void _adaugaModul();
    QCoro::Task<void> _atasazaModul(ModulContract m);
    QCoro::Task<void> _reordoneazaModule(int from, int to);
    QCoro::Task<void> _stergeModul(int pos);
    void _adaugaDocument();
    QCoro::Task<void> _stergeDocument(DocumentConex d);
    QCoro::Task<void> _previzualizeaza();
    void _editeaza();
    void _genereaza();

    const Contract &contract() const { return m_contract; }
    const ListaAtasamente &atasate() const;
    const QList<ModulContract> &biblioteca() const;
    const QList<DocumentConex> &documente() const { return m_documente; }
    bool seIncarcaModule() const;
    bool seIncarcaDocumente() const { return m_loadingDocumente; }
    AtasamenteView *listaModule() const;

private:
    QWidget *buildDetalii();
    QWidget *buildDocumente();
    void showDocumente();

    Contract m_contract;
    VelatroAppBar *m_appBar;
    // Documents tab.
    QLabel *m_countDocumente = nullptr;
    QStackedWidget *m_docStack = nullptr;
    QVBoxLayout *m_docCards = nullptr;
    QList<DocumentConex> m_documente;
    bool m_loadingDocumente = true;
    RequestGeneration m_docLoads;
};

void addContractIcons();

} // namespace Contracte

Q_DECLARE_METATYPE(Contracte::Contract)
Q_DECLARE_METATYPE(Contracte::PrevizualizareArgs)
