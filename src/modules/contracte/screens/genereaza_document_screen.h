#pragma once
// "Generează document din template", pushed from a contract: choose one of
// the library's contract templates, check the fields prefilled from the
// contract, its client, the assessed teacher and the school, then fill the
// template and store it among the user's documents.
#include "core/net/latest_request.h"
#include "modules/contracte/contracte_records.h"

#include <QMap>
#include <QWidget>
#include <QCoroTask>
#include <optional>

class AppContext;
class MessageBar;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace Contracte {

class ContracteAdminService;

class GenereazaDocumentScreen : public QWidget {
    Q_OBJECT
public:
    GenereazaDocumentScreen(AppContext &ctx, ContracteAdminService &admin, Contract contract, QWidget *parent = nullptr);

    QCoro::Task<void> _incarca();
    QCoro::Task<void> _selecteazaTemplate(TemplatePersonal t);
    QCoro::Task<void> _genereaza();

    int step() const { return m_step; }
    bool busy() const { return m_busy; }
    bool loading() const { return m_loading; }
    const QList<TemplatePersonal> &templates() const { return m_templates; }
    const std::optional<TemplatePersonal> &chosen() const { return m_chosen; }
    QStringList placeholders() const { return m_placeholders; }
    // "N / M placeholdere pre-completate…"
    QString counterText() const;
    MessageBar *bar() const { return m_bar; }

private:
    void goTo(int step);
    void setBusy(bool busy);
    void _step1AlegeTemplate();
    void _step2Placeholdere();
    void updateCounter();
    QWidget *_campPlaceholder(const QString &name);

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    Contract m_contract;
    int m_step = 0;
    bool m_loading = true;
    bool m_busy = false;
    QList<TemplatePersonal> m_templates;
    std::optional<TemplatePersonal> m_chosen;
    std::optional<Client> m_client, m_cadru;
    std::optional<QByteArray> m_file;
    QStringList m_placeholders;
    QMap<QString, QString> m_hints;
    QMap<QString, QLineEdit *> m_fields;

    MessageBar *m_bar;
    QStackedWidget *m_pages;
    QLabel *m_head[2];
    QStackedWidget *m_stepPages;
    QVBoxLayout *m_step1;
    QVBoxLayout *m_step2;
    QLabel *m_counter = nullptr;
    QWidget *m_buttons1, *m_buttons2;
    QPushButton *m_continua, *m_genereazaBtn, *m_inapoi;
    QProgressBar *m_spinner;
};

} // namespace Contracte
