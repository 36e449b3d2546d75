#pragma once
// The subscriber's contracts: a search, the filters by real status (an
// active contract past its end counts as expired) or as monthly contracts,
// and one card per contract, newest first. A card opens the contract's
// detail, its copy button carries it over (monthly contracts onto the next
// month), and a draft can be deleted after a question. "+" writes a new
// contract. The list reloads after each of these; F5 reloads it too.
#include "modules/contracte/contracte_lista.h"

#include <QAbstractListModel>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class FlowLayout;
class MessageBar;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace Contracte {

class ContracteAdminService;

// The shown contracts: positions in the loaded list, which the model keeps
// (shared, not copied) until the next filter.
class ContracteModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setContracte(QList<Contract> toate, QList<int> pozitii, QDateTime acum);
    const Contract &contract(int row) const { return m_toate.at(m_pozitii.at(row)); }
    // The shown contracts, in order (a copy).
    QList<Contract> contracte() const;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    const QDateTime &acum() const { return m_acum; }

private:
    QList<Contract> m_toate;
    QList<int> m_pozitii;
    QDateTime m_acum;
};

class ContracteListScreen : public QWidget {
    Q_OBJECT
public:
    ContracteListScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    ContracteLista &state() const { return *m_state; }
    // The contracts shown, in order.
    QList<Contract> afisate() const { return m_model->contracte(); }
    QString filtru() const { return m_filtru; }
    void setFiltru(const QString &filtru);
    QListView *lista() const { return m_list; }
    MessageBar *bar() const { return m_bar; }

    void deschide(const Contract &c);
    void duplica(const Contract &c);
    QCoro::Task<void> _stergeContract(Contract c);
    void adauga();

    static QString tooltipDuplicare(const Contract &c);
    static QColor statusColor(const QString &statusReal);

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void rebuild();
    void rebuildChips();
    void reload();

    AppContext &m_ctx;
    ContracteLista *m_state;
    QLineEdit *m_search;
    QWidget *m_chips;
    FlowLayout *m_chipsLayout;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QLabel *m_empty;
    QListView *m_list;
    ContracteModel *m_model;
    QPushButton *m_add;
    QString m_filtru = QStringLiteral("toate");
};

} // namespace Contracte
