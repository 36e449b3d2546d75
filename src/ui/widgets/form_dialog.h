#pragma once
// The parts of the long form dialogs that save through the server (the unit
// data of the record books, a new record book, a student of the school's own
// base): the line under the heading, the form scrolling on the dialog's own
// white, and "Renunță" / "Salvează" with the progress circle that takes the
// save button's label while the save runs.
#include <QString>

class QBoxLayout;
class QDialog;
class QFrame;
class QPushButton;
class QScrollArea;
class QWidget;
class Spinner;

namespace FormDialog {

// The sunken line between a dialog's heading and its form.
QFrame *separator();
// `form` in a scrolling area without a frame, on the dialog's white (not on
// the screens' grey), never scrolling sideways.
QScrollArea *scrollArea(QWidget *form);

struct SaveButtons {
    QPushButton *renunta;
    QPushButton *salveaza;
    // On the save button, hidden; the caller shows it while saving.
    Spinner *spinner;
};
// The closing row added to `root`: "Renunță" (its `renuntaRole`), which
// rejects `dialog`, and `salveazaText` with the save icon, green and the
// default button, whose click is the caller's.
SaveButtons saveButtons(QDialog *dialog, QBoxLayout *root, const QString &renuntaName, const QString &salveazaName,
                        const QString &renuntaRole = QStringLiteral("secondary"),
                        const QString &salveazaText = QStringLiteral("Salvează"), int spinnerSize = 20);

} // namespace FormDialog
