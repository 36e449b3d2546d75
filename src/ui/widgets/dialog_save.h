#pragma once
// What a dialog that saves through the server does around its request, so
// that what the user typed is never lost: it stays open until the answer,
// its confirming button off meanwhile; a refusal shows inside it, in a
// message bar above its buttons, with every field as typed and the button
// usable again; only a success closes it.
#include "core/net/latest_request.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class MessageBar;
class QDialog;
class QPushButton;

namespace DialogSave {
// The dialog's message bar ("dialogMessage"), made on first use just above
// the last row of the dialog's layout (its buttons).
MessageBar *bar(QDialog *dialog);
// The request is on its way: the button is off and an earlier refusal goes.
void started(QDialog *dialog, QPushButton *button);
// The answer: a success (no failure) closes the dialog; a refusal is shown
// in it and the button of started() comes back.
void finished(QDialog *dialog, const std::optional<QString> &failure);
// Nothing was sent after all (the user cancelled a step): the button comes back.
void cancelled(QDialog *dialog);

// A dialog whose every control waits while it saves: `on` disables its
// fields and buttons and shows a small progress circle in place of
// `button`'s label (the button keeps its size); off gives them back.
void setBusy(QDialog *dialog, QPushButton *button, bool on);

// The answer of a save that may come from a dialog (null: from the screen):
// from a dialog as finished(); otherwise a refusal goes on `bar` (when
// there is one). True on success.
bool answer(QDialog *from, MessageBar *bar, const std::optional<QString> &failure);
// The same from a request's outcome, its refusal after `prefix`.
template<typename T>
bool answer(QDialog *from, MessageBar *bar, const LatestRequest::Outcome<T> &r, const QString &prefix = QString())
{
    return answer(from, bar, r.ok() ? std::nullopt : std::optional<QString>(prefix + r.failure));
}
} // namespace DialogSave

// A dialog run with exec() that saves before it closes as accepted: every
// way of accepting it (its confirming button, Enter, a scripted answer)
// runs the save first. Meanwhile it stays open with every control waiting
// and cannot be cancelled; a refusal shows inside it with the fields as
// typed; only a success accepts it. Without a save it is a plain dialog.
class SavingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    // The failure text, or none once saved. `button` shows the progress
    // (none: the dialog's default button).
    using Save = std::function<QCoro::Task<std::optional<QString>>()>;
    void setSave(Save save, QPushButton *button = nullptr);
    bool saving() const { return m_saving; }
    void done(int r) override;

private:
    QCoro::Task<void> run();
    Save m_save;
    QPointer<QPushButton> m_button;
    bool m_saving = false;
};
