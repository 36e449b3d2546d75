#pragma once
// The two-step password recovery of the sign-in screen: a teacher or student
// gives the account's e-mail address, a secretariat account its user name;
// the server mails a code, and the user enters it with a new password.
#include "core/session/user_session.h"

#include <QDialog>
#include <QCoroTask>

class ApiService;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QStackedWidget;
class Spinner;

class RecuperareDialog : public QDialog {
    Q_OBJECT
public:
    // E-mail recovery of a teacher or student account.
    static RecuperareDialog *forEmail(ApiService &api, UserType kind, const QString &judetCod, QWidget *parent);
    // Recovery of a secretariat account in its work mode.
    static RecuperareDialog *forSecretariat(ApiService &api, Velatro3Mod mod, const QString &judetCod,
                                            const QString &utilizator, QWidget *parent);

    int step() const { return m_step; }
    QString errorText() const;
    QString infoText() const;
    bool busy() const { return m_busy; }

    static QString roleLabel(Velatro3Mod mod);

Q_SIGNALS:
    // A reset succeeded; for a secretariat account with its user name and
    // the new password, for the sign-in form.
    void resetDone(bool secretariat, const QString &utilizator, const QString &parola);

private:
    RecuperareDialog(ApiService &api, bool secretariat, UserType kind, Velatro3Mod mod, const QString &judetCod,
                     const QString &utilizator, QWidget *parent);
    void setStep(int step);
    void setError(const QString &e);
    void setBusy(bool b);
    void primary();
    QCoro::Task<void> sendCode();
    QCoro::Task<void> reset();

    ApiService &m_api;
    bool m_secretariat;
    UserType m_kind;
    Velatro3Mod m_mod;
    QString m_judet;
    QString m_judetLabel;
    int m_step = 1;
    bool m_busy = false;
    bool m_shown = false;
    QString m_info;

    QLabel *m_intro;
    QLabel *m_info2;
    QLineEdit *m_first; // e-mail or user name
    QLineEdit *m_code;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
    QToolButton *m_eye;
    QLabel *m_error;
    QStackedWidget *m_pages;
    QPushButton *m_left;
    QPushButton *m_cancel;
    QPushButton *m_primary;
    Spinner *m_spinner;
};
