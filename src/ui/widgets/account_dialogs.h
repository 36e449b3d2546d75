#pragma once
// The account dialogs every signed-in kind of user has: the password
// recovery e-mail and the password change. The screen that opens them sends
// the request and shows its outcome.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace AccountDialogs {
// The recovery e-mail, filled with `email`; `onSave` gets the trimmed
// address (a blank one saves nothing).
QDialog *email(QWidget *parent, const QString &email, std::function<void(const QString &)> onSave);
// The current password and the new one twice, as typed (nothing trimmed).
// Empty fields do nothing; a mismatch or a new password under 4 characters
// goes to `onProblem`; else `onChange(current, next)` after it closed.
QDialog *password(QWidget *parent, std::function<void(const QString &)> onProblem,
                  std::function<void(const QString &, const QString &)> onChange);
} // namespace AccountDialogs
