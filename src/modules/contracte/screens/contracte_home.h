#pragma once
// The contracts module's home as far as it is built: the subscriber the
// session works for and the way back to the main menu, which ends the
// contracts session.
#include <QWidget>

class AppContext;

namespace Contracte {

class ContracteAdminService;

class ContracteHome : public QWidget {
    Q_OBJECT
public:
    ContracteHome(AppContext &ctx, ContracteAdminService &admin, QWidget *parent = nullptr);

private:
    void backToMenu();
    ContracteAdminService &m_admin;
};

} // namespace Contracte
