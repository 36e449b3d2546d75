#pragma once
// The questions a screen asks the user (confirm, pick a file, choose a
// folder, save as) and the notices it shows, in one place so tests can
// answer them in advance instead of driving modal dialogs; and the
// application's own dialogs (a question that does not block, a text, a
// busy circle) with their shared look.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

// A file the user picked, with its content (none when it could not be read).
struct PickedFile {
    QString path;
    QString name;
    std::optional<QByteArray> bytes;
};

namespace Dialogs {
// Asks with "Da" / "Nu" (or the given button texts); true for yes. Enter
// answers yes, or no when `noIsDefault` (a yes that drops the user's work).
bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &yes = QStringLiteral("Da"),
             const QString &no = QStringLiteral("Nu"), bool noIsDefault = false);
// One file of any type (filter as QFileDialog takes it); none when cancelled.
std::optional<PickedFile> pickFile(QWidget *parent, const QString &title, const QString &filter = QString());
std::optional<QString> chooseFolder(QWidget *parent, const QString &title, const QString &start = QString());
std::optional<QString> saveAs(QWidget *parent, const QString &title, const QString &suggestedPath,
                              const QString &filter = QString());
// A question in a dialog of the caller's own making, answered like confirm()
// when an answer is scripted (the dialog is then not shown); otherwise
// shown modal. True when it was accepted.
bool confirmDialog(QDialog *dialog);
// A question with one text field (prefilled, focused), "Anulează" and the
// confirming button `ok`; an optional grey note under the field. The text
// as typed, none when cancelled.
std::optional<QString> askText(QWidget *parent, const QString &objectName, const QString &title, const QString &label,
                               const QString &prefill, const QString &ok, const QString &note = QString());
// A choice among the entries of a dialog of the caller's own making, which
// ends with done(1 + the chosen entry's index) or is rejected; answered like
// confirm() when scripted (setNextChoice). None when closed without a choice.
std::optional<int> chooseDialog(QDialog *dialog);
// A date picker (days `first` to `last`, opening at `initial`), then a time
// picker at its hour and minute: that day at that time, second 0; none when
// either is cancelled.
std::optional<QDateTime> pickDateTime(QWidget *parent, const QDateTime &initial, const QDate &first, const QDate &last);
// Notices, with the text as plain text.
void information(QWidget *parent, const QString &title, const QString &text);
void warning(QWidget *parent, const QString &title, const QString &text);

// A question with "Anulează" and a confirming button, opened without
// blocking; `onYes` runs after it closed. `danger`: the confirming button on
// a red background, else red text. A pre-answered question (setNextConfirm)
// is not shown: `onYes` runs at once for a yes, and the call gives null.
QDialog *ask(QWidget *parent, const QString &objectName, const QString &title, const QString &text,
             const QString &yes, bool danger, std::function<void()> onYes);
// A title with an icon, a scrolling text and "Închide".
QDialog *showText(QWidget *parent, const QString &objectName, const QString &iconName, const QString &title,
                  const QString &text);
// A progress circle that the user cannot dismiss; the caller closes it.
QDialog *busy(QWidget *parent);
// Dialog title row: an icon and the title in bold.
QWidget *title(const QString &iconName, const QColor &iconColor, const QString &title);
// The standard dialog look (white, rounded buttons, margins).
void style(QDialog *d, int minWidth = 420);

// --- for tests: the next question of each kind gets this answer ---
void setNextConfirm(bool answer);
// The entry index the next chooseDialog() answers (none: closed without a choice).
void setNextChoice(std::optional<int> index);
// A path whose file is read as the user's pick; none answers as a cancel.
void setNextFile(std::optional<QString> path);
// The pick itself (e.g. a file whose content cannot be read).
void setNextPickedFile(std::optional<PickedFile> file);
void setNextFolder(std::optional<QString> path);
void setNextSaveAs(std::optional<QString> path);
// The text typed into the next askText; none answers as a cancel.
void setNextText(std::optional<QString> text);
// The next pickDateTime answer (none answers as a cancel); it is clamped
// to the picker's days as the calendar would be.
void setNextDateTime(std::optional<QDateTime> value);
// Notices shown while answers are scripted are recorded here.
QString lastNotice();
void clearAnswers();
} // namespace Dialogs
