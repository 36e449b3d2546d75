/*
 * Gives the record forms one frame and moves them between loading, editing and saving. A subclass
 * calls frame with its form, which sits at index 1 of the stack behind the loading page at index
 * 0. frame also sets m_saveAction, so it has to run before scrie hands that action on.
 */
#include "modules/contracte/screens/form_page.h"

#include "ui/widgets/message_bar.h"
#include "ui/widgets/velatro_app_bar.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace Contracte {

FormPage::FormPage(AppContext &ctx, ContracteAdminService &admin, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_admin(admin)
    , m_appBar(new VelatroAppBar(ctx, title))
    , m_bar(new MessageBar)
    , m_stack(new QStackedWidget)
{}

void FormPage::frame(const QString &prefix, QWidget *form, bool editing, std::function<QCoro::Task<void>()> onSave,
                     const std::function<QCoro::Task<void>()> &load)
{
    m_saveAction = formShell(this, m_appBar, m_bar, prefix + QStringLiteral("FormMesaj"), m_stack, form, editing,
                             prefix + QStringLiteral("FormSalveazaBara"), std::move(onSave), load);
}

void FormPage::arataIncarcare()
{
    m_loading = true;
    m_stack->setCurrentIndex(0);
}

// Call this after the fields are filled: their content at this moment is what hasUnsavedChanges
// compares with, and values set later would count as the user's changes.
void FormPage::arataFormular()
{
    m_loading = false;
    m_stack->setCurrentIndex(1);
    m_retinut.retine(m_stack->widget(1));
}

QCoro::Task<void> FormPage::scrie(std::function<QCoro::Task<json::object>()> call, QString done)
{
    return writeAndClose(this, m_saving, m_bar, {m_saveButton, m_saveAction}, std::move(call), std::move(done),
                         [this] { m_retinut.salvat(); });
}

bool FormPage::hasUnsavedChanges() const { return m_retinut.modificat(m_stack->widget(1)); }

} // namespace Contracte
