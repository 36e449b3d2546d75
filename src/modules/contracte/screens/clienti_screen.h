#pragma once
// The clients of the subscriber: a search over the usual fields, the chips
// of the two kinds with their counts, the staff import, and the list of
// cards (a model/view list whose proxy filters). A card's pencil edits the
// client, its bin deletes it after a question; "+" adds one. Shown inside
// the contracts home (no title bar of its own).
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/lista_model.h"

#include <QSortFilterProxyModel>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;

class MessageBar;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace Contracte {

class ContracteAdminService;
class RefreshCadreButton;

class ClientiModel : public ListaModel<Client> {
    Q_OBJECT
public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, PfRole };
    using ListaModel::ListaModel;
    // The card's second line: the non-empty pieces joined by " • ".
    static QString subtitlu(const Client &c);

protected:
    QVariant cell(const Client &c, int role) const override;
};

class ClientiFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFilter(const QString &typed, std::optional<TipPersoana> tip);

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;

private:
    QString m_needle;
    std::optional<TipPersoana> m_tip;
};

class ClientiScreen : public QWidget {
    Q_OBJECT
public:
    ClientiScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    QCoro::Task<void> _incarca();
    void _filtreaza();
    // Opens the form (none: a new client); reloads after a save.
    void _deschideFormular(std::optional<Client> client);
    QCoro::Task<void> sterge(Client client);
    void setTip(std::optional<TipPersoana> tip);

    bool seIncarca() const { return m_loading; }
    const QList<Client> &toti() const { return m_model->records(); }
    // The clients shown, in order.
    QList<Client> afisati() const;
    QListView *lista() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void updateChips();
    void showState();
    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    QLineEdit *m_search;
    QPushButton *m_toti, *m_pj, *m_pf;
    RefreshCadreButton *m_refresh;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QLabel *m_empty;
    QListView *m_list;
    QPushButton *m_add;
    ClientiModel *m_model;
    ClientiFilter *m_filter;
    std::optional<TipPersoana> m_tip;
    bool m_loading = true;
    RequestGeneration m_loads;
};

} // namespace Contracte
