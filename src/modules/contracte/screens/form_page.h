#pragma once
// What the contracts' record forms (contract, letter, minutes) share: the
// title bar, the message bar and the stack of the loading page and the form,
// the load and save flags, and what the form showed once loaded, so that
// leaving it with changes asks first.
#include "modules/contracte/screens/contracte_widgets.h"
#include "ui/unsaved_changes.h"

#include <QWidget>
#include <QCoroTask>
#include <functional>

class AppContext;
class MessageBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class VelatroAppBar;

namespace Contracte {

class ContracteAdminService;

class FormPage : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    // Typed since the load and not saved: leaving asks first.
    bool hasUnsavedChanges() const override;
    bool seIncarca() const { return m_loading; }
    bool seSalveaza() const { return m_saving; }
    MessageBar *bar() const { return m_bar; }

protected:
    FormPage(AppContext &ctx, ContracteAdminService &admin, const QString &title, QWidget *parent);

    // The frame around `form` (formShell): the message bar named `prefix` +
    // "FormMesaj", the title bar's save `prefix` + "FormSalveazaBara".
    void frame(const QString &prefix, QWidget *form, bool editing, std::function<QCoro::Task<void>()> onSave,
               const std::function<QCoro::Task<void>()> &load);
    // The loading page again, for a reload.
    void arataIncarcare();
    // The filled form: shown, and what it shows counts as unchanged.
    void arataFormular();
    // The save once its checks passed (writeAndClose with the save button
    // and action); a success leaves nothing unsaved.
    QCoro::Task<void> scrie(std::function<QCoro::Task<json::object>()> call, QString done);

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    FormularRetinut m_retinut;
    bool m_loading = true;
    bool m_saving = false;
    VelatroAppBar *m_appBar;
    MessageBar *m_bar;
    QStackedWidget *m_stack;
    QToolButton *m_saveAction = nullptr;
    QPushButton *m_saveButton = nullptr;
};

} // namespace Contracte
