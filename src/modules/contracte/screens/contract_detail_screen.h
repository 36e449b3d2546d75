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

#include <QAbstractListModel>
#include <QListView>
#include <QMetaType>
#include <QSet>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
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

// The attached modules as a list the view shows and drags.
class AtasamenteModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TitluRole = Qt::UserRole + 1, ContinutRole, PozitieRole, ExpandatRole };
    explicit AtasamenteModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {
    }
    void setLista(ListaAtasamente l);
    const ListaAtasamente &lista() const { return m_lista; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // The drag's move (one row, `destinationChild` counted before the move).
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;
    void toggle(int row);
    static inline const QString mimeType = QStringLiteral("application/x-velatro-atasament");

Q_SIGNALS:
    // An entry moved by the user: the order to store.
    void mutat(int from, int to);

private:
    ListaAtasamente m_lista;
    QSet<int> m_expandate; // rows shown open
};

// The list of attached modules: drops move the dragged entry only.
class AtasamenteView : public QListView {
    Q_OBJECT
public:
    explicit AtasamenteView(QWidget *parent = nullptr);
    // Where a drop at `pos` (viewport coordinates) puts the entry: the gap before that row.
    int tinta(const QPoint &pos) const;
    // What a drop does: the dragged entry moves to the gap at `pos`.
    bool dropAt(const QMimeData *data, const QPoint &pos);

Q_SIGNALS:
    void elimina(int row);

protected:
    void dropEvent(QDropEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
};

class ContractDetailScreen : public QWidget {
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
    const ListaAtasamente &atasate() const { return m_model->lista(); }
    const QList<ModulContract> &biblioteca() const { return m_biblioteca; }
    const QList<DocumentConex> &documente() const { return m_documente; }
    bool seIncarcaModule() const { return m_loadingModule; }
    bool seIncarcaDocumente() const { return m_loadingDocumente; }
    QTabWidget *tabs() const { return m_tabs; }
    AtasamenteView *listaModule() const { return m_view; }
    MessageBar *bar() const { return m_bar; }

private:
    QWidget *buildDetalii();
    QWidget *buildModule();
    QWidget *buildDocumente();
    void showModule();
    void showDocumente();
    QCoro::Task<bool> trimiteModule(QList<ModulAtasat> lista);

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    Contract m_contract;
    VelatroAppBar *m_appBar;
    MessageBar *m_bar;
    QTabWidget *m_tabs;
    // Modules tab.
    QPushButton *m_addModul = nullptr;
    QLabel *m_countModule = nullptr;
    QStackedWidget *m_moduleStack = nullptr;
    QString m_moduleErrorText;
    AtasamenteModel *m_model;
    AtasamenteView *m_view = nullptr;
    QList<ModulContract> m_biblioteca;
    std::optional<QString> m_bibliotecaRefuz;
    bool m_loadingModule = true;
    // The attachments came in: only then may they be rewritten.
    bool m_moduleIncarcate = false;
    RequestGeneration m_moduleLoads;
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
