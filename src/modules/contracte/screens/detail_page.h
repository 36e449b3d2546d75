#pragma once
// What the letter and minutes details share: the message bar over the tabs,
// the last of which holds the record's attached modules.
#include <QWidget>

class AppContext;
class MessageBar;
class QTabWidget;

namespace Contracte {

class AtasamenteTab;
class ContracteAdminService;

class DetailPage : public QWidget {
    Q_OBJECT
public:
    AtasamenteTab *module() const { return m_module; }
    QTabWidget *tabs() const { return m_tabs; }
    MessageBar *bar() const { return m_bar; }

protected:
    DetailPage(AppContext &ctx, ContracteAdminService &admin, QWidget *parent);

    AppContext &m_ctx;
    ContracteAdminService &m_admin;
    MessageBar *m_bar;
    QTabWidget *m_tabs;
    AtasamenteTab *m_module = nullptr;
};

} // namespace Contracte
