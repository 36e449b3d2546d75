#pragma once
// The teacher's workspace for tests and satisfaction questionnaires: one page
// with the tabs "Creare", "Bibliotecă" and "Lansare" and the action that
// opens the disciplines and chapters of the bank. Only the tab on view
// exists: leaving a tab discards it, coming back builds it afresh.
#include <QPointer>
#include <QWidget>

class AppContext;
class QTabBar;
class QVBoxLayout;

class ChestionareScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChestionareScreen(AppContext &ctx, QWidget *parent = nullptr);

    QTabBar *tabs() const { return m_tabs; }
    int currentTab() const;
    void selectTab(int index);
    // The page of the tab on view.
    QWidget *page() const { return m_page; }

    // The page that stands for a tab whose screen another module brings.
    static inline const QString slotLansare = QStringLiteral("teste_lansare");

private:
    void showTab(int index);
    AppContext &m_ctx;
    QTabBar *m_tabs;
    QVBoxLayout *m_body;
    QPointer<QWidget> m_page;
    int m_shown = -1;
};
