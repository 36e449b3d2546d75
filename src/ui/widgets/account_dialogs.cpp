/*
 * Builds the two account dialogs and opens them with open(), so each function returns at once and
 * the rest runs from button clicks. A click on the confirming button reads the fields, checks
 * them, tells DialogSave that a save has started and only then hands the dialog to the caller's
 * callback. Nothing here closes a dialog after a save; that is left to the callback's side, while
 * the cancel button rejects it. Both dialogs delete themselves on close, so a caller that keeps
 * the pointer across a request needs a QPointer.
 */
#include "ui/widgets/account_dialogs.h"

#include "ui/dialogs.h"
#include "ui/theme.h"
#include "ui/widgets/dialog_save.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/message_bar.h"
#include "ui/layouts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace AccountDialogs {

QDialog *email(QWidget *parent, const QString &email, std::function<void(QDialog *, const QString &)> onSave)
{
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(parent, QStringLiteral("emailDialog"), QStringLiteral("Email recuperare"), l, 440, 12,
                                QStringLiteral("mail"), AppTheme::primary);
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *info = plainLabel(QStringLiteral("Acest email va fi folosit pentru recuperarea parolei."),
                            AppTheme::css(QStringLiteral("font-size: 11pt; color: {textBody};")));
    info->setWordWrap(true);
    l->addWidget(info);
    l->addWidget(plainLabel(QStringLiteral("Adresa de email"), QString(), QString()));
    // The caption's pointer was not kept, so it is fetched back as the layout's last item. This
    // has to stay directly after its addWidget: with the input added first, the role would land on
    // the input.
    AppTheme::setRole(l->itemAt(l->count() - 1)->widget(), "fieldLabel");
    auto *field = new QLineEdit(email);
    field->setObjectName(QStringLiteral("emailField"));
    field->setPlaceholderText(QStringLiteral("nume@exemplu.ro"));
    field->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    l->addWidget(field);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("emailCancel"));
    AppTheme::setRole(cancel, "text");
    auto *save = new QPushButton(QStringLiteral("Salvează"));
    save->setObjectName(QStringLiteral("emailSave"));
    save->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(save);
    l->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    // The callback is moved into the lambda because it has to outlive this call. The dialog is the
    // connection's context, so the connection and the raw pointers it holds end together with it.
    QObject::connect(save, &QPushButton::clicked, d, [d, save, field, onSave = std::move(onSave)] {
        // A field holding only spaces trims to an empty string, so the click then does nothing and
        // the dialog stays open.
        const QString address = field->text().trimmed();
        if (address.isEmpty())
            return;
        // This precedes the callback so that even an answer given before onSave returns finds the
        // dialog already prepared.
        DialogSave::started(d, save);
        onSave(d, address);
    });
    d->open();
    return d;
}

QDialog *password(QWidget *parent, std::function<void(const QString &)> onProblem,
                  std::function<void(QDialog *, const QString &, const QString &)> onChange, PasswordChecks checks)
{
    const bool role = checks == PasswordChecks::Role;
    QVBoxLayout *l = nullptr;
    QDialog *d = Dialogs::frame(parent, QStringLiteral("passwordDialog"), QStringLiteral("Schimbă parola"), l, 440, 8,
                                QStringLiteral("lock"), AppTheme::warning);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Appends a caption and a masked input to the dialog and returns the input, so the order of
    // the three calls below is the order on screen. The layout pointer is captured by value: the
    // lambda must be made after Dialogs::frame has set it.
    auto field = [l](const QString &name, const QString &label) {
        auto *cap = new Label(label);
        AppTheme::setRole(cap, "fieldLabel");
        l->addWidget(cap);
        auto *e = new QLineEdit;
        e->setObjectName(name);
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
        e->setAccessibleName(label);
        l->addWidget(e);
        return e;
    };
    QLineEdit *current = field(QStringLiteral("parolaActuala"), QStringLiteral("Parola actuală"));
    QLineEdit *next = field(QStringLiteral("parolaNoua"), QStringLiteral("Parola nouă"));
    QLineEdit *again = field(QStringLiteral("parolaConfirmare"), QStringLiteral("Confirmă parola nouă"));
    auto *row = Layouts::hbox(nullptr, {0, 8, 0, 0});
    row->addStretch();
    auto *cancel = new QPushButton(role ? QStringLiteral("Renunță") : QStringLiteral("Anulează"));
    cancel->setObjectName(QStringLiteral("passwordCancel"));
    AppTheme::setRole(cancel, "text");
    auto *change = new QPushButton(role ? QStringLiteral("Salvează") : QStringLiteral("Schimbă"));
    change->setObjectName(QStringLiteral("passwordChange"));
    change->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(change);
    l->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(change, &QPushButton::clicked, d, [d, change, current, next, again, onProblem, onChange, role] {
        // As typed: nothing is trimmed.
        const QString a = current->text();
        const QString b = next->text();
        if (role) {
            // The chain names one problem at a time. With an empty current field and a new
            // password of 3 characters, only the missing current password is reported.
            QString problem;
            if (a.isEmpty())
                problem = QStringLiteral("Introduceți parola actuală.");
            else if (b.size() < 4)
                problem = QStringLiteral("Parola nouă: minim 4 caractere.");
            else if (b != again->text())
                problem = QStringLiteral("Parolele nu coincid.");
            if (!problem.isEmpty()) {
                DialogSave::bar(d)->showError(problem);
                return;
            }
            DialogSave::started(d, change);
            DialogSave::setBusy(d, change, true);
            onChange(d, a, b);
            return;
        }
        // An empty confirmation is not caught here. The new password is known to be filled by the
        // next test, so the two differ and the mismatch is reported.
        if (a.isEmpty() || b.isEmpty())
            return;
        // Here the mismatch is tested before the length, the reverse of the role branch: two
        // different entries of 3 characters are reported as not matching.
        if (b != again->text()) {
            onProblem(QStringLiteral("Parolele noi nu coincid"));
            return;
        }
        if (b.size() < 4) {
            onProblem(QStringLiteral("Parola nouă trebuie să aibă minim 4 caractere"));
            return;
        }
        DialogSave::started(d, change);
        onChange(d, a, b);
    });
    // Typed passwords do not outlive the dialog (it stays in memory with its parent).
    QObject::connect(d, &QDialog::finished, d, [current, next, again] {
        // finished() comes for accept and reject alike. The click handler took its own QString
        // values, so clearing the inputs does not change what it passed on.
        current->clear();
        next->clear();
        again->clear();
    });
    d->open();
    return d;
}

} // namespace AccountDialogs
