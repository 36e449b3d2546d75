#pragma once
// A library of reusable text blocks (contract, letter or minutes modules):
// one card per module with its order in a badge, its title and the start
// of its text, a pencil that edits and a bin that deletes after a
// question; "+" adds one. The three libraries differ only by their texts
// and their back-end script (`ModuleKind`). The order is set through the
// "Ordine" field; the rows are not dragged.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_services.h"

#include <QDialog>
#include <QWidget>
#include <QCoroTask>
#include <functional>
#include <optional>

class MessageBar;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace Contracte {

class ContracteAdminService;

struct ModuleKind {
    QString gol, titluNou, titluEditare, titluStergere;
    std::function<QCoro::Task<Listing<ModulContract>>(const ContracteAdminService &)> list;
    std::function<QCoro::Task<json::object>(const ContracteAdminService &, ModulContract)> add, update;
    std::function<QCoro::Task<json::object>(const ContracteAdminService &, qint64)> remove;

    static ModuleKind contracte();
    static ModuleKind adrese();
    static ModuleKind proceseVerbale();
};

class ModulDialog : public QDialog {
    Q_OBJECT
public:
    ModulDialog(ContracteAdminService &admin, const ModuleKind &kind, std::optional<ModulContract> m, QWidget *parent = nullptr);
    QCoro::Task<void> salveaza();

private:
    ContracteAdminService &m_admin;
    ModuleKind m_kind;
    std::optional<ModulContract> m_modul;
    MessageBar *m_bar;
    QLineEdit *m_titlu;
    QLineEdit *m_ordine;
    QPlainTextEdit *m_continut;
    QLabel *m_titluEroare;
    QPushButton *m_save;
    QPushButton *m_cancel;
    bool m_saving = false;
};

class ModuleScreen : public QWidget {
    Q_OBJECT
public:
    ModuleScreen(ContracteAdminService &admin, ModuleKind kind, QWidget *parent = nullptr);
    QCoro::Task<void> _incarca();
    void _formular(std::optional<ModulContract> m = std::nullopt);
    QCoro::Task<void> _sterge(ModulContract m);
    const QList<ModulContract> &module() const { return m_module; }
    bool seIncarca() const { return m_loading; }
    MessageBar *bar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void show();
    ContracteAdminService &m_admin;
    ModuleKind m_kind;
    QList<ModulContract> m_module;
    bool m_loading = true;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QLabel *m_empty;
    QVBoxLayout *m_cards;
    QPushButton *m_add;
    RequestGeneration m_loads;
};

} // namespace Contracte
