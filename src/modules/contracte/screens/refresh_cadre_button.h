#pragma once
// "Refresh PF din VELATRO3": fetches the school's staff from the main
// platform and hands it to the contracts back end, which adds the missing
// ones as natural-person clients; a dialog then says how it went.
#include <QPushButton>
#include <QCoroTask>
#include <functional>

class AppContext;
class QDialog;
class Spinner;

namespace Contracte {

class ContracteAdminService;

class RefreshCadreButton : public QPushButton {
    Q_OBJECT
public:
    RefreshCadreButton(AppContext &ctx, ContracteAdminService &admin, std::function<void()> dupaImport, QWidget *parent = nullptr);
    bool ocupat() const { return m_busy; }
    QCoro::Task<void> _sync();

private:
    void setBusy(bool busy);
    QDialog *showResultDialog(const QString &message, const QColor &color, const QString &icon, const QString &title);
    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    std::function<void()> m_dupaImport;
    Spinner *m_spinner;
    bool m_busy = false;
};

} // namespace Contracte
