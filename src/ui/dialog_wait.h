#pragma once
// Waiting for a dialog a screen opened without blocking: the wait always
// ends, with the dialog's result or, when the dialog went without finishing
// (deleted with its screen, the window closed), with -1, so no waiting
// coroutine is left suspended for good.
#include <QCoroTask>

class QDialog;

namespace DialogWait {

// Opens `dialog` (window-modal, not blocking) and gives its result once it
// finished, or -1 when it went without finishing.
QCoro::Task<int> open(QDialog *dialog);

} // namespace DialogWait
