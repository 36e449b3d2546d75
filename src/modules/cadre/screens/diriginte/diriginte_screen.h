#pragma once
// The class master's screen: eight tabs over the class of which the signed-in
// teacher is class master. Only the tab on show exists: it is made (and
// loads) when its tab is chosen and dropped, with its selection and data,
// when another takes its place. "Catalog" and "Statistici" are pages that
// another part of the module provides through a page slot.
#include <QPointer>
#include <QString>
#include <QWidget>

class AppContext;
class MessageBar;
class QKeyEvent;
class QTabBar;
class QVBoxLayout;

class DiriginteScreen : public QWidget {
    Q_OBJECT
public:
    explicit DiriginteScreen(AppContext &ctx, QWidget *parent = nullptr);

    // The page slots of tabs 6 and 8 (Router::registerPage); a page finds
    // the screen's message bar through its parent DiriginteScreen.
    static inline const QString catalogSlot = QStringLiteral("diriginte/catalog");
    static inline const QString statisticiSlot = QStringLiteral("diriginte/statistici");

    QTabBar *tabBar() const { return m_tabs; }
    QWidget *currentTab() const { return m_current; }
    MessageBar *messageBar() const { return m_bar; }
    void setCurrentTab(int index);
    // Runs the current tab's load again (F5).
    void reloadCurrent();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void showTab(int index);
    QWidget *makeTab(int index);

    AppContext &m_ctx;
    QTabBar *m_tabs;
    MessageBar *m_bar;
    QVBoxLayout *m_slot;
    QPointer<QWidget> m_current;
};
