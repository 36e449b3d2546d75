#pragma once
// An editor that holds what the user typed until "Salvează" says so here;
// the router asks before it closes such a screen (back, Alt+Left, Esc, the
// app bar's home and sign-out, another route), so edits are never dropped
// without a question. A screen implements it next to QWidget; an editor
// embedded in a screen (a tab, a page) is found among its children.
// An editing dialog asks the same question before it closes without saving.
#include <QString>

class QWidget;

class UnsavedChanges {
public:
    // True from the first edit until a save succeeded (or the screen read
    // its content again).
    virtual bool hasUnsavedChanges() const = 0;

    // Whether the screen, or an editor inside it, holds unsaved changes.
    static bool in(const QWidget *screen);
    // Asks whether to drop them, "Nu" by default; true to go on.
    static bool askToLeave(QWidget *parent);
    static inline const QString question = QStringLiteral("Modificările nesalvate se vor pierde. Continuați?");

protected:
    ~UnsavedChanges() = default;
};
