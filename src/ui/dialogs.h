#pragma once
// The questions a screen asks the user (confirm, pick a file, choose a
// folder, save as) and the notices it shows, in one place so tests can
// answer them in advance; and the application's own dialogs (a question
// that does not block, a text, a busy wait) with their shared look.
//
// A dialog that is asked a question belongs to its caller until the caller
// has read its answers: nothing here deletes it when it closes. A scripted
// answer still shows the real dialog and presses its real button ("no" and
// cancel press Esc in a dialog of the caller's own making), so the code that
// reads a dialog after it closed runs in the tests.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QMargins>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

// A file the user picked, with its content (none when it could not be read).
struct PickedFile {
    QString path;
    QString name;
    std::optional<QByteArray> bytes;
};

namespace Dialogs {
// Asks with "Da" / "Nu" (or the given button texts); true for yes.
// `danger`: the "yes" deletes, resets or cancels something, so it is red
// and Enter answers "no".
bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &yes = QStringLiteral("Da"),
             const QString &no = QStringLiteral("Nu"), bool danger = false);
// The largest file a pick reads (what is picked is sent whole).
inline constexpr qint64 pickLimitBytes = 50LL * 1024 * 1024;
// One file of any type (filter as QFileDialog takes it); none when cancelled.
// Only a regular file of at most pickLimitBytes is opened: anything else is
// refused with a notice naming the reason, and the call answers none, as
// for a cancel. The content is read off the user-interface thread; a slow
// read shows a wait that can be cancelled. A file that cannot be opened
// comes without bytes.
std::optional<PickedFile> pickFile(QWidget *parent, const QString &title, const QString &filter = QString());
// The same pick without reading the file (no bytes, unless a test scripted
// them): for a caller that reads it off the user-interface thread.
std::optional<PickedFile> pickFileUnread(QWidget *parent, const QString &title, const QString &filter = QString());
std::optional<QString> chooseFolder(QWidget *parent, const QString &title, const QString &start = QString());
std::optional<QString> saveAs(QWidget *parent, const QString &title, const QString &suggestedPath,
                              const QString &filter = QString());
// A question in a dialog of the caller's own making, shown modal; true when
// it was accepted. The dialog survives this call: the caller reads its
// fields, then deletes it. A scripted yes presses the button marked by
// safeDefault(), else the dialog's default button; a no presses Esc.
bool confirmDialog(QDialog *dialog);
// For a question whose "yes" deletes, resets or cancels something: `no`
// becomes the default button, so Enter in a field does not confirm, and
// `yes` is marked as the confirming one.
void safeDefault(QPushButton *no, QPushButton *yes);
// A question with one text field (prefilled, focused), "Anulează" and the
// confirming button `ok`; an optional grey note under the field. The text
// as typed, none when cancelled.
std::optional<QString> askText(QWidget *parent, const QString &objectName, const QString &title, const QString &label,
                               const QString &prefill, const QString &ok, const QString &note = QString());
// A choice among the entries of a dialog of the caller's own making, which
// ends with done(1 + the chosen entry's index) or is rejected. None when
// closed without a choice. The dialog survives this call, as with
// confirmDialog(). A scripted choice (setNextChoice) picks the entry as the
// user would: in a dialog that lists its entries in an item view, its row
// and then the default button; else the push button of that index, in the
// order the buttons were made.
std::optional<int> chooseDialog(QDialog *dialog);
// A date picker (days `first` to `last`, opening at `initial`), then a time
// picker at its hour and minute: that day at that time, second 0; none when
// either is cancelled.
std::optional<QDateTime> pickDateTime(QWidget *parent, const QDateTime &initial, const QDate &first, const QDate &last);
// A 24-hour time picker ("HH:mm") opening at `initial`; the hour and minute
// chosen, none when cancelled.
std::optional<QTime> pickTime(QWidget *parent, const QTime &initial, const QString &title = QStringLiteral("Alege ora"));
// Notices, with the text as plain text and one closing button.
void information(QWidget *parent, const QString &title, const QString &text, const QString &button = QStringLiteral("OK"));
void warning(QWidget *parent, const QString &title, const QString &text, const QString &button = QStringLiteral("OK"));

// A question with "Anulează" and a confirming button, opened without
// blocking and deleted when it closes; `onYes` runs after it closed.
// `danger`: the "yes" deletes, resets or cancels something: the confirming
// button on a red background and "Anulează" the default; else red text and
// the confirming button the default. A pre-answered question
// (setNextConfirm) is answered at once through its buttons, `onYes` running
// before the call returns, and the call gives null.
// `noText` names the button that answers no; `iconName` (with its colour)
// stands before the title when given.
QDialog *ask(QWidget *parent, const QString &objectName, const QString &title, const QString &text, const QString &yes,
             bool danger, std::function<void()> onYes, const QString &noText = QStringLiteral("Anulează"),
             const QString &iconName = QString(), const QColor &iconColor = QColor());
// A title with an icon, a scrolling text and "Închide"; deleted when it closes.
QDialog *showText(QWidget *parent, const QString &objectName, const QString &iconName, const QString &title, const QString &text);
// A wait the user sees: a progress circle over the window with a line that
// says what it waits for. The wait is this object: it ends when the object
// goes, whichever way the work ends (an answer, a refusal, an exception, a
// co_return, the screen deleted), or at end(). Nothing else ends it: Esc and
// the window's close do not, unless the wait can be cancelled.
class BusyWait {
public:
    BusyWait(QWidget *parent, const QString &text, const QString &objectName = QStringLiteral("busyDialog"));
    ~BusyWait();
    BusyWait(const BusyWait &) = delete;
    BusyWait &operator=(const BusyWait &) = delete;
    // A button (and Esc) that ends the wait for the user; `onCancel` runs
    // once, after the dialog has gone. For a wait on another program.
    void allowCancel(const QString &buttonText, std::function<void()> onCancel);
    void end();
    // The dialog while the wait lasts, else null.
    QDialog *dialog() const;
    bool active() const { return dialog() != nullptr; }

private:
    struct State;
    std::shared_ptr<State> m_state;
};
// Dialog title row: an icon and the title in bold.
QWidget *title(const QString &iconName, const QColor &iconColor, const QString &title);
// The standard dialog look (minimum width, modal to its window). It leaves
// the dialog's lifetime alone: a dialog shown with open() that should go
// when it closes sets Qt::WA_DeleteOnClose itself.
void style(QDialog *d, int minWidth = 420);
// The frame of a dialog of the caller's own making, in the standard look at
// least `minWidth` wide: named, its window title and title row (with
// `iconName` before it when given), and `column`, its layout, with
// `margins` (none: the style's) and `spacing` between rows (negative: the
// style's). Like style(), it leaves the lifetime to the caller.
inline constexpr QMargins frameMargins{24, 20, 24, 16};
QDialog *frame(QWidget *parent, const QString &objectName, const QString &title, QVBoxLayout *&column,
               int minWidth = 420, int spacing = 14, const QString &iconName = QString(),
               const QColor &iconColor = QColor(), std::optional<QMargins> margins = frameMargins);
// The closing row under a dialog's fields: `noText` as a text button that
// rejects the dialog, then `okText`, the default button, whose click is
// the caller's.
struct ButtonRow {
    QPushButton *no;
    QPushButton *ok;
};
ButtonRow buttonRow(QDialog *d, QVBoxLayout *column, const QString &okText, const QString &noText = QStringLiteral("Anulează"),
                    const QString &noName = QStringLiteral("dialogCancel"), const QString &okName = QStringLiteral("dialogOk"));

// --- for tests: the next question of each kind gets this answer ---
// The question's real dialog shows and its real button is pressed (see
// above); the file pickers answer without showing Qt's file dialog.
void setNextConfirm(bool answer);
// The entry index the next chooseDialog() answers (none: closed without a choice).
void setNextChoice(std::optional<int> index);
// A path taken as the user's pick, checked and read as one; none answers as a cancel.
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
// The next pickTime answer (none answers as a cancel).
void setNextTime(std::optional<QTime> value);
// The time the last pickTime opened at, scripted or not.
QTime lastTimeShown();
// Notices shown while answers are scripted are recorded here: the text and
// the closing button's label.
QString lastNotice();
// What the last saveAs asked with (title, proposed path, filter), scripted or not.
struct SaveAsAsk {
    QString title;
    QString suggestedPath;
    QString filter;
};
SaveAsAsk lastSaveAs();
// What the last pickFile asked with (title and filter), scripted or not.
SaveAsAsk lastPickFile();
QString lastNoticeButton();
void clearAnswers();
} // namespace Dialogs
