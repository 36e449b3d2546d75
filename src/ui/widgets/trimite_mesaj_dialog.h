#pragma once
// The message to the support team: sender's name, school, reply address, the
// message and one optional attachment of at most 2 MB. Sent on the
// secretariat endpoint, or through the send a module gives (the teacher's
// portfolio files it on its own endpoint).
#include "core/json/json_read.h"
#include "core/records/contact_message.h"

#include <QDialog>
#include <QCoroTask>
#include <functional>
#include <optional>

class AppContext;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class MessageBar;
class Spinner;

class TrimiteMesajDialog : public QDialog {
    Q_OBJECT
public:
    // The send of a module's own endpoint: the reply map, or a raised failure
    // carrying the message.
    using Sender = std::function<QCoro::Task<json::object>(ContactMessage)>;

    // Without `send` the message goes to the secretariat endpoint.
    TrimiteMesajDialog(AppContext &ctx, Sender send = {}, const QString &mesajInitial = QString(), QWidget *parent = nullptr);

    static constexpr qint64 maxAtasament = 2 * 1024 * 1024;
    // The support team's address (setting "support/email").
    static QString supportEmail();

    // The check of one field: its error text, or "" when valid.
    static QString checkField(const QString &text, bool email, int minChars);

    QString errorText() const;
    QString successText() const;
    std::optional<QString> atasamentNume() const { return m_atasamentNume; }
    qint64 atasamentMarime() const { return m_atasamentMarime; }

private:
    QLineEdit *_camp(const QString &label, const QString &name, QLayout *into, bool email = false, const QString &hint = QString());
    void _pickFile();
    void _stergeAtasament();
    QCoro::Task<void> _trimite();
    bool checkAll();
    void refresh();

    AppContext &m_ctx;
    Sender m_sender;
    QLineEdit *m_nume;
    QLineEdit *m_prenume;
    QLineEdit *m_scoala;
    QLineEdit *m_email;
    QPlainTextEdit *m_mesaj;
    QHash<QWidget *, QLabel *> m_errors;
    QLabel *m_attachText;
    QPushButton *m_pick;
    QToolButton *m_remove;
    MessageBar *m_errorBar;
    MessageBar *m_successBar;
    QPushButton *m_cancel;
    QPushButton *m_send;
    Spinner *m_spinner;

    std::optional<QString> m_atasamentNume;
    std::optional<QString> m_atasamentBase64;
    qint64 m_atasamentMarime = 0;
    bool m_seTrimite = false;
    bool m_succes = false;
};
