#pragma once
// The text modules attached to a contract, letter or minutes, as one tab:
// the count, the cards (dragged, or moved with Alt+Up/Alt+Down, opened to
// read, removed without a question), the "Adaugă modul" dialog of the
// library's modules not attached yet. Every change sends the whole list,
// numbered from 0; nothing is sent before a load succeeded, and a refused
// move puts the order back. A kind says which services list and set them
// and what the tab says.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_atasamente.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_services.h"

#include <QAbstractListModel>
#include <QListView>
#include <QSet>
#include <QWidget>
#include <QCoroTask>
#include <functional>
#include <optional>

class MessageBar;
class QLabel;
class QPushButton;
class QStackedWidget;

class VelatroAppBar;
class QTabWidget;

namespace Contracte {

class ContracteAdminService;

// What one kind of document's modules tab is.
struct TipAtasamente {
    // Object names: prefix + "Module", "AdaugaModul", "NumarModule",
    // "ModuleGol", "ModuleStare", "ModuleLista".
    QString prefix;
    QString textGol; // the empty page's second line
    std::function<QCoro::Task<json::object>(ContracteAdminService &, qint64)> getModule;
    std::function<QCoro::Task<Listing<ModulContract>>(ContracteAdminService &)> biblioteca;
    std::function<QCoro::Task<json::object>(ContracteAdminService &, qint64, QList<ModulAtasat>)> setModule;
    // Shown in orange (5 s) when the library holds no module; "": the dialog
    // says nothing is left instead.
    QString bibliotecaGoala;
    // Whether "Toate modulele sunt deja atașate" is a warning (else plain).
    bool toateAtasateAvertizare = true;
};
// A kind whose modules go through the service `Svc`: one record's read by
// `get` and replaced by `set`, the library by its getModule.
template<typename Svc>
TipAtasamente atasamenteDin(QString prefix, QString textGol, QCoro::Task<json::object> (Svc::*get)(qint64) const,
                            QCoro::Task<json::object> (Svc::*set)(qint64, QList<ModulAtasat>) const)
{
    TipAtasamente t;
    t.prefix = std::move(prefix);
    t.textGol = std::move(textGol);
    t.getModule = [get](ContracteAdminService &a, qint64 id) { return (Svc(a).*get)(id); };
    t.biblioteca = [](ContracteAdminService &a) { return Svc(a).getModule(); };
    t.setModule = [set](ContracteAdminService &a, qint64 id, QList<ModulAtasat> l) {
        return (Svc(a).*set)(id, std::move(l));
    };
    return t;
}
TipAtasamente atasamenteContract();
TipAtasamente atasamenteAdresa();

// The attached modules as a list the view shows and drags.
class AtasamenteModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TitluRole = Qt::UserRole + 1, ContinutRole, PozitieRole, ExpandatRole };
    explicit AtasamenteModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {}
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

class AtasamenteTab : public QWidget {
    Q_OBJECT
public:
    // `id`: the document's; none loads nothing. Messages go to `bar`.
    AtasamenteTab(ContracteAdminService &admin, TipAtasamente tip, std::optional<qint64> id, MessageBar *bar,
                  QWidget *parent = nullptr);

    QCoro::Task<void> _incarcaModule();
    void _adaugaModul();
    QCoro::Task<void> _atasazaModul(ModulContract m);
    QCoro::Task<void> _reordoneazaModule(int from, int to);
    QCoro::Task<void> _stergeModul(int pos);

    const ListaAtasamente &atasate() const { return m_model->lista(); }
    const QList<ModulContract> &biblioteca() const { return m_biblioteca; }
    bool seIncarca() const { return m_loading; }
    // The attachments came in: only then may they be rewritten.
    bool incarcate() const { return m_incarcate; }
    AtasamenteView *lista() const { return m_view; }

Q_SIGNALS:
    // The attached entries changed (loaded, moved, removed).
    void schimbat();

private:
    void show();
    QCoro::Task<bool> trimite(QList<ModulAtasat> lista);

    ContracteAdminService &m_admin;
    TipAtasamente m_tip;
    std::optional<qint64> m_id;
    MessageBar *m_bar;
    QPushButton *m_add;
    QLabel *m_count;
    QStackedWidget *m_stack;
    QString m_errorText;
    AtasamenteModel *m_model;
    AtasamenteView *m_view;
    QList<ModulContract> m_biblioteca;
    std::optional<QString> m_bibliotecaRefuz;
    bool m_loading = true;
    bool m_incarcate = false;
    RequestGeneration m_loads;
};

// A letter's or minutes' details on `screen`: the title bar with the preview
// (`previewText`, named `prefix` + "Vizionare") and "Editează" (`prefix` +
// "Editeaza") actions, the "Detalii" tab of `rows` (named `prefix` +
// "Detalii") and the "Module" tab, whose first load is started. Answers that tab.
AtasamenteTab *documentDetails(QWidget *screen, VelatroAppBar *appBar, MessageBar *bar, QTabWidget *tabs, const QString &prefix,
                               const QString &previewText, const QList<std::pair<QString, QString>> &rows,
                               ContracteAdminService &admin, TipAtasamente tip, std::optional<qint64> id,
                               std::function<QCoro::Task<void>()> onPreview, std::function<void()> onEdit);

} // namespace Contracte
