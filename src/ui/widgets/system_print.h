#pragma once
// Hands a finished PDF to the system's print dialog (Qt's, over CUPS, with
// the default printer chosen and the number of copies). Once accepted, the
// PDF goes from the user's private temporary folder to the chosen printer
// through `lp` (argument list), unscaled on A4, and the file is removed
// afterwards; the dialog's print-to-file writes the PDF where the user said.
// Tests pre-answer the dialog with setNextChoice.
#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace SystemPrint {

struct Choice {
    QString printer; // the destination; ignored when outputFile is set
    int copies = 1;
    QString outputFile; // print to file: the PDF goes here
};

struct Outcome {
    enum class Kind { Cancelled, Printed, SavedToFile, Failed };
    Kind kind = Kind::Cancelled;
    QString detail; // the printer or file; the reason when it failed
};

// Shows the dialog (or takes the scripted answer); none when cancelled.
std::optional<Choice> ask(QWidget *parent, const QString &title);
// How the pages go to the printer: unscaled on A4, or as the document and
// the printer's own settings have them (no size or orientation forced).
enum class Pages { ExactA4, AsDocument };
// Asks, then prints `pdf` (its private file named `baseName`) or saves it.
QCoro::Task<Outcome> printPdf(QWidget *parent, QByteArray pdf, QString baseName, QString title, Pages pages = Pages::ExactA4);

// For tests: the next ask() answers this without showing a dialog.
void setNextChoice(std::optional<Choice> choice);
void resetForTests();

} // namespace SystemPrint
