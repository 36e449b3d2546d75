/*
 * Runs the saving phase of a dialog: inputs locked, a spinner on the button, then either closing
 * or an error message inside the dialog. The free functions keep their state on the dialog itself,
 * as a named child and dynamic properties, so they work with any QDialog. SavingDialog builds on
 * them: an accepting done() starts run(), which awaits the save and closes only if no failure
 * comes back.
 */
#include "ui/widgets/dialog_save.h"

#include "ui/theme.h"
#include "ui/widgets/date_field.h"
#include "ui/widgets/spinner.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ui/widgets/message_bar.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QVariant>

namespace DialogSave {

// Finds the dialog's message bar by name or creates it on first use. It goes before the last
// layout item: with 3 items it is inserted at index 2, and in an empty layout at 0.
MessageBar *bar(QDialog *dialog)
{
    if (auto *b = dialog->findChild<MessageBar *>(QStringLiteral("dialogMessage"), Qt::FindDirectChildrenOnly))
        return b;
    auto *b = new MessageBar(dialog);
    b->setObjectName(QStringLiteral("dialogMessage"));
    if (auto *l = qobject_cast<QBoxLayout *>(dialog->layout()))
        l->insertWidget(qMax(0, l->count() - 1), b);
    return b;
}

namespace {
const char *const kButton = "dialogSaveButton";
} // namespace

void started(QDialog *dialog, QPushButton *button)
{
    // Looks the bar up instead of calling bar(), so a dialog that has had no message does not get
    // an empty one.
    if (auto *b = dialog->findChild<MessageBar *>(QStringLiteral("dialogMessage"), Qt::FindDirectChildrenOnly))
        b->clear();
    dialog->setProperty(kButton, QVariant::fromValue<QObject *>(button));
    if (button)
        button->setEnabled(false);
}

void cancelled(QDialog *dialog)
{
    auto *button = qobject_cast<QPushButton *>(dialog->property(kButton).value<QObject *>());
    if (button && dialog->findChildren<QPushButton *>().contains(button))
        button->setEnabled(true);
}

void finished(QDialog *dialog, const std::optional<QString> &failure)
{
    cancelled(dialog);
    if (!failure) {
        dialog->accept();
        return;
    }
    bar(dialog)->showError(*failure);
}

// With a dialog the outcome goes through finished(); without one a failure goes to the bar. If
// both are null, only the returned false tells of the failure.
bool answer(QDialog *from, MessageBar *bar, const std::optional<QString> &failure)
{
    if (from)
        finished(from, failure);
    else if (failure && bar)
        bar->showError(*failure);
    return !failure;
}

void setBusy(QDialog *dialog, QPushButton *button, bool on)
{
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QTextEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<DateField *>(w))
            w->setEnabled(!on);
    }
    if (!button)
        return;
    auto *spin = button->findChild<Spinner *>(QStringLiteral("dialogSaveSpinner"));
    if (on) {
        // An existing spinner means the button is already busy. Storing the label again would then
        // replace it with the empty text.
        if (!spin) {
            button->setProperty("dialogSaveLabel", button->text());
            // Measured while the label is still there, so the button does not shrink when its text
            // is removed.
            button->setMinimumWidth(button->sizeHint().width());
            spin = new Spinner(16, AppTheme::white, button);
            spin->setObjectName(QStringLiteral("dialogSaveSpinner"));
            spin->setFixedSize(16, 16);
        }
        button->setText(QString());
        spin->move((button->width() - 16) / 2, (button->height() - 16) / 2);
        spin->show();
    } else if (spin) {
        button->setText(button->property("dialogSaveLabel").toString());
        // Deleted at once, so that a following setBusy(true) does not find the old spinner and
        // skip storing the label.
        delete spin;
    }
}

} // namespace DialogSave

void SavingDialog::setSave(Save save, QPushButton *button)
{
    m_save = std::move(save);
    m_button = button;
}

void SavingDialog::done(int r)
{
    // A running save is waited for: neither Esc nor a second Enter ends it.
    if (m_saving)
        return;
    // Rejecting, or having no save set, closes as in a plain QDialog. Accepting with a save only
    // starts it.
    if (r != QDialog::Accepted || !m_save) {
        QDialog::done(r);
        return;
    }
    run();
}

QCoro::Task<void> SavingDialog::run()
{
    // The dialog may be destroyed while the save is awaited, so this pointer is checked before any
    // member is used again.
    QPointer<SavingDialog> self(this);
    QPushButton *button = m_button;
    if (!button) {
        for (QPushButton *b : findChildren<QPushButton *>()) {
            if (b->isDefault()) {
                button = b;
                break;
            }
        }
    }
    m_saving = true;
    DialogSave::started(this, button);
    DialogSave::setBusy(this, button, true);
    auto save = m_save();
    const std::optional<QString> failure = co_await std::move(save);
    if (!self)
        co_return;
    // Reset before the outcome is handled: after a failure done() must react again, both to cancel
    // and to retry.
    m_saving = false;
    DialogSave::setBusy(this, button, false);
    if (failure) {
        DialogSave::finished(this, failure);
        co_return;
    }
    DialogSave::cancelled(this);
    // Calls the base class directly. Going through accept() would reach the overridden done() and
    // start the save a second time.
    QDialog::done(QDialog::Accepted);
}
