#pragma once
// The home of the catalogue-administration mode: the school year and the
// class picker in a bar, five tabs under it. Only the tab on screen lives:
// it is made anew when shown and when another class is chosen.
#include "core/net/latest_request.h"
#include "modules/administrare/admin_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QProgressBar;
class QTabBar;
class QToolButton;
class QVBoxLayout;

class AdministrareCatalogScreen : public QWidget {
    Q_OBJECT
public:
    explicit AdministrareCatalogScreen(AppContext &ctx, QWidget *parent = nullptr);

    const QList<Admin::Clasa> &clase() const { return m_clase; }
    std::optional<Admin::Clasa> selectata() const { return m_selectata; }
    bool isLoading() const { return m_loading; }
    QWidget *currentTab() const { return m_tab; }
    // How many tabs were made so far (each show and each class makes one).
    int tabsMade() const { return m_made; }

    QCoro::Task<void> loadClase();

private:
    QCoro::Task<void> open();
    void rebuildTab();
    void choose(int index);
    void refreshYear();
    void refreshPicker();

    AppContext &m_ctx;
    RequestGeneration m_loads;
    MessageBar *m_message;
    QLabel *m_an;
    QComboBox *m_picker;
    QProgressBar *m_progress;
    QTabBar *m_tabs;
    QVBoxLayout *m_tabHolder;
    QPointer<QWidget> m_tab;
    QList<Admin::Clasa> m_clase;
    std::optional<Admin::Clasa> m_selectata;
    std::optional<qint64> m_tabClasa; // the class the shown tab was made for
    bool m_loading = true;
    int m_made = 0;
    int m_tabShown = 0;
};
