/*
 * Finds unsaved edits by casting a screen and its widgets to UnsavedChanges, stopping at the first
 * that has some, and asks before they are dropped.
 */
#include "ui/unsaved_changes.h"

#include "ui/dialogs.h"

#include <QWidget>

bool UnsavedChanges::in(const QWidget *screen)
{
    if (!screen)
        return false;
    if (const auto *own = dynamic_cast<const UnsavedChanges *>(screen); own && own->hasUnsavedChanges())
        return true;
    // Searches all depths but not the screen itself, hence the test above.
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        if (const auto *inner = dynamic_cast<const UnsavedChanges *>(w); inner && inner->hasUnsavedChanges())
            return true;
    }
    return false;
}

bool UnsavedChanges::askToLeave(QWidget *parent)
{
    return Dialogs::confirm(parent, QStringLiteral("Modificări nesalvate"), question, QStringLiteral("Da"),
                            QStringLiteral("Nu"), true);
}
