#pragma once
// "Biblioteca mea": the subscriber's own DOCX templates grouped by type and,
// for a school unit, a second tab of the templates other schools share,
// grouped by school. Own templates are downloaded, edited in a word
// processor and sent back, renamed, retyped, shared and deleted; shared
// ones are downloaded or cloned into the own library. Shown inside the
// contracts home (its top bar is the tab bar).
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"
#include "modules/contracte/contracte_templates.h"

#include <QDialog>
#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <functional>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;
class ToggleSwitch;

namespace Contracte {

class ContracteAdminService;

// Producing a document from an own or shared template; a screen of its own
// sets it in the context (the row's button stays disabled until then).
struct TemplateGeneration {
    std::function<void(QWidget *page, AppContext &, ContracteAdminService &, const TemplatePersonal &)> run;
};

// The properties as typed in the dialog.
struct TemplateProperties {
    QString tip;
    QString denumire, descriere;
    bool partajat = false;
};

class TemplatePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    TemplatePropertiesDialog(const TemplatePersonal &t, TemplateProperties values, bool scoala, QWidget *parent = nullptr);
    // An unknown type that was not changed comes back as it was.
    TemplateProperties values() const;

private:
    TemplateProperties m_start;
    QComboBox *m_tip;
    QLineEdit *m_denumire;
    QPlainTextEdit *m_descriere;
    ToggleSwitch *m_partajat = nullptr;
};

class BibliotecaMeaScreen : public QWidget {
    Q_OBJECT
public:
    BibliotecaMeaScreen(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    QCoro::Task<void> _incarca();
    void _sterge(const TemplatePersonal &t);
    void _editeazaMeta(const TemplatePersonal &t, std::optional<TemplateProperties> typed = std::nullopt);
    QCoro::Task<void> _descarca(TemplatePersonal t);
    void _cloneaza(const TemplatePersonal &t);
    QCoro::Task<void> _editeaza(TemplatePersonal t);

    bool eScoala() const { return m_scoala; }
    bool seIncarca() const { return m_loading; }
    const QList<TemplatePersonal> &templates() const { return m_templates; }
    QTabWidget *tabs() const { return m_tabs; }
    MessageBar *bar() const { return m_bar; }

private:
    void showPage();
    QWidget *tabPropriu();
    QWidget *tabScoli();
    QWidget *groupsPage(const QList<TemplateGroup<TemplatePersonal>> &groups, bool propriu);
    QWidget *row(const TemplatePersonal &t, bool propriu);
    QCoro::Task<void> saveMeta(TemplatePersonal t, TemplateProperties v);
    QCoro::Task<void> deleteNow(qint64 id);
    QCoro::Task<void> cloneNow(qint64 id);

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    bool m_scoala;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QWidget *m_loadingPage;
    QTabWidget *m_tabs;
    bool m_loading = true;
    QList<TemplatePersonal> m_templates;
    RequestGeneration m_loads;
};

} // namespace Contracte
