#pragma once
// The keyboard and mouse habits every window of the client keeps, applied
// once for the whole application rather than screen by screen: Enter in a
// field presses a dialog's confirming button, Enter on a focused button
// presses that button, and Esc cancels; a drop-down list opens
// showing its items; a wheel over a drop-down or number field that has no
// focus scrolls the page instead of changing the value; window titles carry
// no suffix of the toolkit's; Qt's own file dialog speaks Romanian; every
// control shown without a name on the accessibility bus gets one
// (accessible-names.h).
#include <QString>

class QAction;
class QApplication;
class QMenu;
class QComboBox;
class QDialog;
class QFileDialog;
class QPushButton;
class QWidget;

namespace DesktopHabits {
// Installs the habits on the application (idempotent).
void install(QApplication &app);

// The confirming button a dialog presses on Enter: the button marked
// default, else the last shown non-toggle push button. Every other
// push button of the dialog stops taking Enter. Null when there is none.
QPushButton *applyDefaultButton(QDialog *dialog);

// Grows an open drop-down list so that it shows its items (up to the
// combo's maximum of visible rows) and keeps it on the screen.
void fitPopup(QComboBox *combo);

// The toolkit's file dialog with Romanian labels (not the desktop's own
// dialog, whose language the client does not control).
QFileDialog *fileDialog(QWidget *parent, const QString &title);

// Shows a menu entry in the theme's red (a deleting entry); style sheets
// cannot select one entry of a menu.
void markDanger(QMenu *menu, QAction *action);
// Whether the entry was marked so.
bool isDanger(const QAction *action);

// The Romanian text of one of Qt's own texts the client shows (file dialog,
// standard buttons); the text itself when there is none.
QString qtText(const char *context, const QString &source);
} // namespace DesktopHabits
