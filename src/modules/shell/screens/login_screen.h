/*
 * Declares a sign-in widget that keeps its own view of the account kind, the work mode and the
 * password field, and builds on the shared context it is constructed with. Restoring the saved
 * fields and signing in are coroutines, so both can still be under way after the call that started
 * them has returned. Outside code follows the restore through a flag and a signal, and reads the
 * chosen mode through a getter.
 */
#pragma once
// The sign-in screen: account kind, secretariat work mode, county, user name
// or CNP and password; remembers the sign-in fields when asked (the password
// only in the credential store) and opens the password recovery.
#include "core/session/user_session.h"

#include <QWidget>
#include <QCoroTask>

class AppContext;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QBoxLayout;
class QVBoxLayout;
class QPushButton;
class QResizeEvent;
class QRadioButton;
class QToolButton;
class MessageBar;
class PulsingDots;
struct AuthState;

class LoginScreen : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Keys of the remembered sign-in fields.
    static inline const QString keyUser = QStringLiteral("saved_user");
    static inline const QString keyParola = QStringLiteral("saved_parola");
    static inline const QString keyJudet = QStringLiteral("saved_judet");
    static inline const QString keyTipCont = QStringLiteral("saved_tip_cont");

    Velatro3Mod mod() const { return m_mod; }
    // The restore of the remembered fields has run to its end.
    bool restoreFinished() const { return m_restoreDone; }

Q_SIGNALS:
    void restoreDone();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // Held by reference, so the context must outlive the screen.
    AppContext &m_ctx;
    static constexpr int kNarrowWidth = 420;
    static constexpr int kWideWidth = 820;
    static constexpr int kTwoColumnsWidth = 700;
    static constexpr int kLowHeight = 720;
    QBoxLayout *m_columns = nullptr;
    QBoxLayout *m_buttons = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_heading = nullptr;
    QWidget *m_subtitle = nullptr;
    QVBoxLayout *m_left = nullptr;
    QVBoxLayout *m_right = nullptr;
    QWidget *m_options = nullptr;
    int m_optionsAt = 0;
    void buildUi();
    void setTip(UserType t);
    void setMod(Velatro3Mod m);
    void onAuthState(const AuthState &s);
    void updatePersistNotice();
    bool validate();
    // As a member coroutine it uses this again after each suspension, so the screen must still
    // exist when it resumes.
    QCoro::Task<void> _incarcaCredentialeSalvate();
    QCoro::Task<void> _doLogin();
    void renuntare();
    void amUitatParola();

    UserType m_tip = UserType::velatro3;
    Velatro3Mod m_mod = Velatro3Mod::secretar;
    bool m_attempted = false;
    bool m_passwordShown = false;
    bool m_restoreDone = false;

    QRadioButton *m_tipButtons[3];
    QWidget *m_modBox;
    QRadioButton *m_modButtons[4];
    QComboBox *m_judet;
    QLabel *m_userLabel;
    QLineEdit *m_user;
    QLabel *m_userError;
    QLineEdit *m_password;
    QToolButton *m_eye;
    QLabel *m_passwordError;
    QCheckBox *m_remember;
    QWidget *m_deleteBox;
    QCheckBox *m_delete;
    QLabel *m_persistNotice;
    QFrame *m_errorBox;
    QLabel *m_errorText;
    QPushButton *m_login;
    PulsingDots *m_dots;
    MessageBar *m_bar;
};
