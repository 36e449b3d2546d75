#pragma once
// "Contul meu": the password and the recovery e-mail of the secretariat role
// the user signed in as (each role of the unit has its own). A plain title
// bar with a back arrow; pushed by the catalogue administration, the menu
// group, the library and the canteen.
#include "core/net/latest_request.h"
#include "core/session/user_session.h"
#include "ui/unsaved_changes.h"

#include <QPointer>
#include <QWidget>
#include <QCoroTask>

class AppContext;
class MessageBar;
class QDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class ParoleAccesScreen : public QWidget, public UnsavedChanges {
    Q_OBJECT
public:
    explicit ParoleAccesScreen(AppContext &ctx, QWidget *parent = nullptr);

    // The session's work mode, `secretar` without a session.
    Velatro3Mod mod() const;
    // The role's label as this side names it.
    QString etichetaLocala() const;
    // The server's label when it gave one, else the local one.
    QString eticheta() const;
    bool isLoading() const { return m_loading; }
    bool emailLoaded() const { return m_loaded; }
    // A recovery e-mail typed and not saved.
    bool hasUnsavedChanges() const override;

    QCoro::Task<void> incarcaEmail();
    QCoro::Task<void> salveazaEmail();
    // Opens the change-password dialog; gives it.
    QDialog *schimbaParola();

private:
    QCoro::Task<void> sendParola(QPointer<QDialog> dialog, QString veche, QString noua);
    void refreshLabels();
    void showEmailState();

    AppContext &m_ctx;
    RequestGeneration m_loads;
    MessageBar *m_message;
    QLabel *m_title;
    QLabel *m_intro;
    QLabel *m_parolaText;
    QProgressBar *m_progress;
    QWidget *m_emailForm;
    QWidget *m_emailError;
    QLabel *m_emailErrorText;
    QLineEdit *m_email;
    QLabel *m_fallback;
    QPushButton *m_saveEmail;
    QString m_emailUnitate;
    QString m_emailSalvat;
    QString m_etichetaServer;
    bool m_loading = true;
    bool m_loaded = false;
    bool m_saving = false;
};
