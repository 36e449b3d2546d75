#pragma once
// The contract categories of the subscriber: a search over type, object and
// description, one card per category with its pencil, and "+" for a new
// one; added and edited in CategorieDialog. Shown inside the contracts home
// (no title bar of its own).
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"

#include <QDialog>
#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class GrowingTextEdit;
class MessageBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace Contracte {

class ContracteAdminService;

// "Categorie nouă" / "Editează categorie". The dialog stays open while its
// save runs and after a refusal (with the back end's message); it accepts
// once the back end answered `success` true.
class CategorieDialog : public QDialog {
    Q_OBJECT
public:
    CategorieDialog(ContracteAdminService &admin, std::optional<CategorieContract> categorie, QWidget *parent = nullptr);
    // The record the fields make now.
    CategorieContract record() const;
    QCoro::Task<void> salveaza();

private:
    ContracteAdminService &m_admin;
    std::optional<CategorieContract> m_categorie;
    GrowingTextEdit *m_tip, *m_obiect, *m_descriere;
    MessageBar *m_bar;
    QPushButton *m_save, *m_cancel;
    bool m_saving = false;
};

class CategoriiScreen : public QWidget {
    Q_OBJECT
public:
    explicit CategoriiScreen(ContracteAdminService &admin, QWidget *parent = nullptr);

    QCoro::Task<void> _incarca();
    void _filtreaza();
    // Opens the form (none: a new category); reloads after a save.
    void _formular(std::optional<CategorieContract> c);

    bool seIncarca() const { return m_loading; }
    const QList<CategorieContract> &toate() const { return m_toate; }
    const QList<CategorieContract> &filtrate() const { return m_filtrate; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void showList();
    ContracteAdminService &m_admin;
    QLineEdit *m_search;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_loadingPage;
    QLabel *m_empty;
    QWidget *m_listPage;
    QVBoxLayout *m_cards;
    QPushButton *m_add;
    bool m_loading = true;
    QList<CategorieContract> m_toate, m_filtrate;
    RequestGeneration m_loads;
};

} // namespace Contracte
