#pragma once
// The global template library ("Bibliotecă"): the back end's official
// templates grouped by category in foldable cards, searched on the server,
// filtered by category chips; a template's details, its download and its
// copy into the own library. Super-administrators open the library's
// administration from here. Shown inside the contracts home.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"

#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace Contracte {

class ContracteAdminService;

class TemplateLibraryScreen : public QWidget {
    Q_OBJECT
public:
    TemplateLibraryScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    QCoro::Task<void> _incarca();
    // Choosing a chip: its key, or none for "Toate"; the shown key again clears it.
    void selecteaza(const std::optional<QString> &categorie);
    void detalii(const TemplateGlobal &t);
    QCoro::Task<void> adauga(TemplateGlobal t);
    QCoro::Task<void> descarca(TemplateGlobal t);
    void gestionare();

    bool seIncarca() const { return m_loading; }
    const QList<TemplateGlobal> &templates() const { return m_templates; }
    std::optional<QString> categorie() const { return m_categorie; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void showList();
    void showChips();
    QWidget *row(const TemplateGlobal &t);

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    QLineEdit *m_search;
    MessageBar *m_bar;
    QWidget *m_chipsArea;
    QLayout *m_chips;
    QStackedWidget *m_stack;
    QWidget *m_loadingPage;
    QWidget *m_empty;
    QVBoxLayout *m_groups;
    QPushButton *m_gestionare = nullptr;
    bool m_loading = true;
    QList<TemplateGlobal> m_templates;
    std::optional<QString> m_categorie;
    RequestGeneration m_loads;
};

} // namespace Contracte
