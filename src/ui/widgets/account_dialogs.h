#pragma once
// The account dialogs every signed-in kind of user has: the password
// recovery e-mail and the password change. The screen that opens them sends
// the request and ends the dialog with DialogSave::finished
// (ui/widgets/dialog_save.h): it stays open, as typed, until the save succeeded.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace AccountDialogs {
// The recovery e-mail, filled with `email`; `onSave` gets the dialog and the
// trimmed address (a blank one saves nothing).
QDialog *email(QWidget *parent, const QString &email, std::function<void(QDialog *, const QString &)> onSave);
// The current password and the new one twice, as typed (nothing trimmed).
// Empty fields do nothing; a mismatch or a new password under 4 characters
// goes to `onProblem`; else `onChange(dialog, current, next)`.
// `Role`: the password of a secretariat role ("Contul meu"): the checks run
// in order (current empty, new under 4 characters, confirmation different),
// each problem shows inside the dialog, the buttons read "Renunță" and
// "Salvează", and while the change is sent every control waits
// (DialogSave::setBusy); `onProblem` is not used.
enum class PasswordChecks { Profile, Role };
QDialog *password(QWidget *parent, std::function<void(const QString &)> onProblem,
                  std::function<void(QDialog *, const QString &, const QString &)> onChange,
                  PasswordChecks checks = PasswordChecks::Profile);
} // namespace AccountDialogs
