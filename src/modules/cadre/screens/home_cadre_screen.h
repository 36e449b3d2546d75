#pragma once
// The teacher's home: who is signed in, the class-master card, the module
// cards chosen in the about dialog, and the grid of the teacher's classes.
#include "core/net/latest_request.h"
#include "core/records/cadre_models.h"
#include "modules/cadre/screens/class_grid.h"
#include "ui/widgets/account_card.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class CadreApiService;
class QLabel;
class QDialog;
class QVBoxLayout;
class MessageBar;
class StatusView;

class HomeCadreScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeCadreScreen(AppContext &ctx, QWidget *parent = nullptr);

    // State, as tests and the view read it.
    const QList<ClassRoom> &classes() const { return _classes; }
    bool isLoading() const { return _isLoading; }
    bool isDiriginte() const { return _isDiriginte; }
    bool flag(const QString &key) const { return m_flags.value(key); }
    MessageBar *messageBar() const { return m_bar; }

    void _loadClasses();
    void _checkDiriginte();
    // The pull-down refresh: the classes, then the class-master check.
    QCoro::Task<void> _refreshAll();
    void _setModuleVisibility(const QString &key, bool value);
    QDialog *_showAboutDialog();
    QCoro::Task<void> _showEditEmailDialog();
    QDialog *_showChangePasswordDialog();
    QDialog *_confirmLogout();

private:
    QCoro::Task<void> checkDiriginteTask();
    QCoro::Task<void> loadClassesTask();
    void _loadModuleVisibility();
    void _buildBody();
    void _showDiriginte();
    QWidget *_buildProfilCard();
    QWidget *_buildDiriginteCard();
    QWidget *moduleCard(const QString &key, const QString &icon, const QColor &color, const QString &title,
                        const QString &subtitle, bool ai);
    void refreshTitle();

    AppContext &m_ctx;
    QList<ClassRoom> _classes;
    bool _isLoading = true;
    std::optional<QString> _error;
    bool _isDiriginte = false;
    QString _clasaDenumire;
    // none: the count could not be read.
    std::optional<qint64> _totalAbsenteNemotivate = 0;
    QHash<QString, bool> m_flags;

    RequestGeneration m_classLoads;
    QLabel *m_title;
    QLabel *m_subtitle;
    MessageBar *m_bar;
    AccountCard::Requests<CadreApiService> m_account;
    StatusView *m_status;
    QWidget *m_page;
    QVBoxLayout *m_blocks;
    QPointer<QWidget> m_diriginteCard;  // in the body shown, or none
    QPointer<QWidget> m_classesHeading; // where the module cards end
    QPointer<QDialog> m_about;
};
