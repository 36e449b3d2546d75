#include "ui/widgets/dialog_save.h"

#include "ui/widgets/message_bar.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QVariant>

namespace DialogSave {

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

bool answer(QDialog *from, MessageBar *bar, const std::optional<QString> &failure)
{
    if (from)
        finished(from, failure);
    else if (failure && bar)
        bar->showError(*failure);
    return !failure;
}

} // namespace DialogSave
