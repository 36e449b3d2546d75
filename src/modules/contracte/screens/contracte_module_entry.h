#pragma once
// The screen of "/contracte": turns the main session into a contracts
// session by one bridge request, then shows the module's home in its place.
// While it connects: a progress circle and "Conectare la serviciul
// Contracte..."; when it fails: the page "Modul Contracte" with the reason
// and "Reîncearcă". A session already open for this main session is reused
// without a request; an answer that comes after the screen closed is
// dropped (the session it opened stays).
#include "core/net/latest_request.h"

#include <QWidget>
#include <optional>

class AppContext;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace Contracte {

class ContracteAdminService;

class ContracteModuleEntry : public QWidget {
    Q_OBJECT
public:
    ContracteModuleEntry(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    // The failure shown, none while connecting or connected.
    const std::optional<QString> &error() const { return m_error; }
    // The module home once shown, else null.
    QWidget *home() const { return m_home; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<> bridgeStep();
    void showState();
    QWidget *buildConnecting();
    QWidget *buildError();

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    QStackedWidget *m_stack;
    QWidget *m_connecting;
    QWidget *m_errorPage;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
    QWidget *m_home = nullptr;
    bool m_busy = true;
    bool m_started = false;
    std::optional<QString> m_error;
    RequestGeneration m_bridges;
};

} // namespace Contracte
