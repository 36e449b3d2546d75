#pragma once
// The clients of the subscriber: a search over the usual fields, the chips
// of the two kinds with their counts, the staff import, and the list of
// cards (a model/view list of the clients the search leaves). A card's pencil edits the
// client, its bin deletes it after a question; "+" adds one. Shown inside
// the contracts home (no title bar of its own).
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_clienti_logic.h"

#include <QAbstractListModel>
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

// All the loaded clients and the positions of those shown (the filter's
// result), read by the delegate through the shown row.
class ClientiModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, PfRole };
    using QAbstractListModel::QAbstractListModel;
    // The card's second line: the non-empty pieces joined by " • ".
    static QString subtitlu(const Client &c);

    void setRecords(QList<Client> records, QList<int> shown);
    void setShown(QList<int> shown);
    const QList<Client> &records() const { return m_records; }
    const QList<int> &shown() const { return m_shown; }
    const Client &shownAt(int row) const { return m_records.at(m_shown.at(row)); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<Client> m_records;
    QList<int> m_shown;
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
    // The shown client of a row, if there is one.
    std::optional<Client> afisat(int row) const;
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
    IndexClienti m_index;
    std::optional<TipPersoana> m_tip;
    bool m_loading = true;
    RequestGeneration m_loads;
    // Loads started: the index built for an older one is dropped.
    quint64 m_incarcari = 0;
};

} // namespace Contracte
