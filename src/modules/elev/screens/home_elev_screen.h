#pragma once
// The home of a student or parent: what came today (grades and absences by
// subject), the school years (each opens its record book, details and
// situation) and the class forum; the title bar carries the account's
// about dialog (recovery e-mail, password) and sign-out.
#include "core/json/json_read.h"
#include "core/net/latest_request.h"
#include "modules/elev/elev_models.h"
#include "modules/elev/screens/elev_tab.h"
#include "ui/widgets/account_card.h"

#include <QList>
#include <QWidget>
#include <QCoroTask>
#include <functional>
#include <optional>

class AppContext;
class ElevApiService;
class MessageBar;
class QDialog;
class QLabel;
class QTabWidget;
class QShowEvent;
class QVBoxLayout;
class StatusView;

// "Situație azi": today's grades and absences, grouped by subject.
class SituatieAziTab : public ElevTab {
    Q_OBJECT
public:
    explicit SituatieAziTab(AppContext &ctx, QWidget *parent = nullptr);
    int loads() const { return m_loads; }

private:
    QCoro::Task<void> loadTask() override;
    void rebuild();
    int m_loads = 0;
    json::object m_data;
};

// "Ani școlari": one card per school year.
class AniScolariTab : public ElevTab {
    Q_OBJECT
public:
    explicit AniScolariTab(AppContext &ctx, QWidget *parent = nullptr);
    int loads() const { return m_loads; }
    const QList<AnScolar> &ani() const { return m_ani; }

private:
    QCoro::Task<void> loadTask() override;
    // Keeps the list and selects the session's year in it.
    void keep(QList<AnScolar> ani);
    void rebuild();
    int m_loads = 0;
    QList<AnScolar> m_ani;
};

class HomeElevScreen : public QWidget {
    Q_OBJECT
public:
    // Makes the forum module's page for the third tab, or null, when the tab
    // shows the placeholder.
    using PageMaker = std::function<QWidget *()>;
    // The hidden tabs ("Ani școlari", "Forum") are built when first chosen.
    explicit HomeElevScreen(AppContext &ctx, PageMaker forumPage = {}, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    MessageBar *messageBar() const { return m_bar; }
    SituatieAziTab *situatieTab() const { return m_azi; }
    // Null until its tab is first chosen.
    AniScolariTab *aniTab() const { return m_ani; }
    QString titleText() const;
    QString subtitleText() const;

    QDialog *_showAboutDialog();
    QCoro::Task<void> _showEditEmailDialog();
    QDialog *_showChangePasswordDialog();
    QDialog *_confirmLogout();

private:
    AppContext &m_ctx;
    void refreshTitle();

    QLabel *m_title;
    QLabel *m_subtitle;
    MessageBar *m_bar;
    AccountCard::Requests<ElevApiService> m_account;
    QTabWidget *m_tabs;
    SituatieAziTab *m_azi;
    AniScolariTab *m_ani = nullptr;
};
