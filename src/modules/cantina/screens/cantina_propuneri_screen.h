#pragma once
// The form that sends a proposal or a remark to the platform's administrator
// (a bank missing from the list, a problem, a suggestion); the server mails it.
#include <QCoroTask>
#include <QWidget>

class AppContext;
class MessageBar;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class Spinner;

class CantinaPropuneriScreen : public QWidget {
    Q_OBJECT
public:
    explicit CantinaPropuneriScreen(AppContext &ctx, QWidget *parent = nullptr);
    // The subjects, in order; the wire value is the text itself.
    static const QStringList &subiecte();
    bool sending() const { return m_sending; }

private:
    QCoro::Task<> _trimite();
    void setSending(bool sending);
    AppContext &m_ctx;
    bool m_sending = false;
    MessageBar *m_message;
    QComboBox *m_subiect;
    QPlainTextEdit *m_mesaj;
    QPushButton *m_send;
    Spinner *m_spinner;
};
