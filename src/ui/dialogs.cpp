/*
 * Shows the client's dialogs and lets a caller store answers in advance, so that the same dialogs
 * run without a user. The setNext functions put one-shot answers in a shared Script; the dialog
 * functions take them out and, for dialogs built here or handed in, press the real buttons once
 * the window is up, while file and folder picks return the answer without showing Qt's dialog.
 * Confirmations, pickers and text prompts block in a nested event loop and return a value; ask(),
 * showText() and BusyWait open a window-modal dialog and return at once. Picked files are read on
 * a thread of their own, with a BusyWait when that takes long. The Script has no lock, so these
 * functions belong on the user-interface thread.
 */
#include "ui/dialogs.h"

#include "ui/desktop_habits.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "ui/layouts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Answers waiting to be used, and a record of what was last asked. In the nested optionals the
// outer level says whether an answer is stored at all, the inner one whether that answer is a
// value or a cancel: an empty outer shows the dialog to the user, an empty inner acts as if the
// user gave up.
struct Script {
    std::optional<bool> confirm;
    std::optional<std::optional<int>> choice;
    std::optional<std::optional<PickedFile>> file;
    std::optional<std::optional<QString>> filePath;
    std::optional<std::optional<QString>> folder;
    std::optional<std::optional<QString>> saveAs;
    std::optional<std::optional<QString>> text;
    std::optional<std::optional<QDateTime>> dateTime;
    std::optional<std::optional<QTime>> time;
    QTime lastTimeShown;
    // Once set, notices are recorded instead of shown; it stays set across calls until
    // clearAnswers(), unlike the answers, which are used up one by one.
    bool quietNotices = false;
    // Holds the text of a silenced notice, but the window title when a scripted answer went to
    // confirmDialog(), chooseDialog() or askText().
    QString lastNotice;
    Dialogs::SaveAsAsk lastSaveAs;
    Dialogs::SaveAsAsk lastPick;
    QString lastNoticeButton;
};

Script &script()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are set up.
    static Script s;
    return s;
}

template<typename T>
std::optional<T> take(std::optional<T> &slot)
{
    // Moving from an optional leaves it engaged with a moved-from value, so the slot is reset by
    // hand; otherwise the next dialog would take the same answer again, emptied.
    std::optional<T> v = std::move(slot);
    slot.reset();
    return v;
}

// Counts in tenths of 1024 * 1024 bytes and writes a decimal comma: 10485761 bytes, one over 10
// MB, are just above 100 tenths, become 101 and read "10,1".
QString megabytes(qint64 bytes)
{
    // Rounded up, so a file just over the limit does not read as at it.
    return QString::number(std::ceil(double(bytes) * 10.0 / (1024.0 * 1024.0)) / 10.0, 'f', 1).replace(u'.', u',');
}

// Why a picked path is not read at all ("" when it may be): only a regular
// file under the limit is opened, since opening a pipe or a device blocks and
// a file larger than memory ends the program.
QString pickRefusal(const QString &path)
{
    const QFileInfo fi(path);
    // A path ending in a slash, such as "/tmp/", has no file name, so the message shows the whole
    // path instead of empty quotes.
    const QString name = fi.fileName().isEmpty() ? path : fi.fileName();
    // Asked before isFile(), which is false for a missing path too and would give the wrong
    // reason.
    if (!fi.exists())
        return QStringLiteral("Fișierul „%1” nu există.").arg(name);
    if (!fi.isFile())
        return QStringLiteral("„%1” nu este un fișier obișnuit (este un dosar, o conductă sau un dispozitiv) "
                              "și nu poate fi încărcat.")
            .arg(name);
    // A file of exactly the limit is accepted. The size may still change before the read, so
    // readOffThread() checks again.
    if (fi.size() > Dialogs::pickLimitBytes)
        return QStringLiteral("Fișierul „%1” are %2 MB. Se pot alege fișiere de cel mult %3 MB.")
            .arg(name, megabytes(fi.size()), QString::number(Dialogs::pickLimitBytes / (1024 * 1024)));
    return QString();
}

// The read of one picked file, on a thread of its own; the state outlives a
// wait the user gave up on.
struct PickRead {
    QString path;
    // Stays empty when the file could not be opened or the read failed; with an empty refusal as
    // well, the pick is still returned, just without bytes.
    std::optional<QByteArray> bytes;
    QString refusal;
};

void readOffThread(PickRead &r)
{
    // An exception that left the thread's function would end the program, so running out of memory
    // is turned into a refusal here.
    try {
        QFile file(r.path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        // At most one byte past the limit: a file that grew since it was
        // looked at is refused without being held whole.
        QByteArray bytes = file.read(Dialogs::pickLimitBytes + 1);
        if (bytes.size() > Dialogs::pickLimitBytes) {
            r.refusal = QStringLiteral("Fișierul „%1” are peste %2 MB. Se pot alege fișiere de cel mult %2 MB.")
                            .arg(QFileInfo(r.path).fileName(), QString::number(Dialogs::pickLimitBytes / (1024 * 1024)));
            return;
        }
        // A read that broke off midway keeps no bytes, so a partial content is not taken for the
        // whole file.
        if (file.error() == QFileDevice::NoError)
            r.bytes = std::move(bytes);
    } catch (const std::exception &) {
        r.refusal = QStringLiteral("Fișierul „%1” nu încape în memorie și nu poate fi încărcat.").arg(QFileInfo(r.path).fileName());
    }
}

// The pick's content, read off the user-interface thread; a read that takes
// long shows a wait the user may cancel. None when refused (the reason
// shown) or cancelled; a file that cannot be opened comes without bytes.
std::optional<PickedFile> readPick(QWidget *parent, const QString &path)
{
    const QString refusal = pickRefusal(path);
    if (!refusal.isEmpty()) {
        Dialogs::warning(parent, QStringLiteral("Fișier refuzat"), refusal);
        return std::nullopt;
    }
    // Shared with the thread's function: after a cancel this function returns while the read may
    // still be running and writing to the state.
    auto state = std::make_shared<PickRead>();
    state->path = path;
    QThread *reader = QThread::create([state] { readOffThread(*state); });
    QObject::connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    QEventLoop loop;
    bool finished = false;
    // With the loop as context the lambda runs on this thread, through its event queue. A read
    // that ends before exec() is therefore not missed, and once the loop is gone after a cancel
    // the connection goes too, so the captured locals are not touched.
    QObject::connect(reader, &QThread::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    reader->start();
    // A quick read shows nothing; a slow one says what it waits for.
    std::unique_ptr<Dialogs::BusyWait> wait;
    QTimer slow;
    slow.setSingleShot(true);
    QObject::connect(&slow, &QTimer::timeout, &loop, [&] {
        wait = std::make_unique<Dialogs::BusyWait>(parent,
                                                   QStringLiteral("Se citește fișierul „%1”...").arg(QFileInfo(path).fileName()),
                                                   QStringLiteral("pickReadWait"));
        // Cancelling only quits the loop and leaves `finished` false, which is how the code after
        // exec() tells a cancel from a completed read.
        wait->allowCancel(QStringLiteral("Anulează"), [&loop] { loop.quit(); });
    });
    slow.start(300);
    loop.exec();
    // Closed before any warning, so the refusal does not appear while the wait is still up.
    wait.reset();
    if (!finished)
        return std::nullopt; // cancelled: the read ends on its own and is dropped
    if (!state->refusal.isEmpty()) {
        Dialogs::warning(parent, QStringLiteral("Fișier refuzat"), state->refusal);
        return std::nullopt;
    }
    // The bytes can be moved out because the reader has finished and no longer uses the state.
    return PickedFile{path, QFileInfo(path).fileName(), std::move(state->bytes)};
}

// Marks the button a "yes" presses when it is not the default one.
const char *const kConfirms = "confirms";

// The button a "yes" presses: the one marked confirming, else the default.
QPushButton *yesButton(QDialog *d)
{
    // findChildren() also goes into dialogs parented to this one, hence the window() check. The
    // marked button is looked for among all buttons first, so it wins over a default button that
    // comes earlier in the list; safeDefault() relies on this, since there the default is the
    // "no".
    const QList<QPushButton *> buttons = d->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->window() == d && b->property(kConfirms).toBool())
            return b;
    }
    for (QPushButton *b : buttons) {
        if (b->window() == d && b->isDefault())
            return b;
    }
    // This last resort changes the dialog as well: the other push buttons stop taking Enter. It
    // may give null, which press() ignores.
    return DesktopHabits::applyDefaultButton(d);
}

void press(QPushButton *b)
{
    if (b)
        b->click();
}

// Esc as the user presses it: to the focused widget, from which a key it
// does not take travels up to the dialog.
void pressEscape(QWidget *window)
{
    // Sending to the focused widget lets a field that uses Esc itself keep it, as with a real key;
    // with no focus the window gets it directly.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}

// Answers the dialog once it is the active window, as a key the user
// presses reaches the window that has the keyboard (an Esc sent earlier
// would go to the shortcuts of the window underneath); one the window system
// does not activate within a second is answered all the same. A dialog still
// open after its answer refused it: it is rejected, so that a test does not
// hang on it.
void answerWhenActive(const QPointer<QDialog> &d, const std::function<void(QDialog *)> &answer, int triesLeft)
{
    if (!d || !d->isVisible())
        return;
    // Each try waits 10 ms, so the 100 tries given by execAnswered() make up the second. The timer
    // has the dialog as context and is dropped if the dialog is deleted meanwhile.
    if (QApplication::activeWindow() != d && triesLeft > 0) {
        QTimer::singleShot(10, d, [d, answer, triesLeft] { answerWhenActive(d, answer, triesLeft - 1); });
        return;
    }
    answer(d);
    // The answer may have deleted the dialog, so the guarded pointer is checked again before it is
    // used.
    if (d && d->isVisible()) {
        qWarning("Dialogs: \"%s\" stayed open after its scripted answer", qPrintable(d->objectName()));
        d->reject();
    }
}

// Shows the dialog modal and answers it through `answer` (which presses its
// buttons) once it is up.
int execAnswered(QDialog *d, std::function<void(QDialog *)> answer)
{
    const QPointer<QDialog> guard(d);
    // Queued before exec() but run by its event loop, so the answer comes when the dialog is
    // already shown. The call returns the dialog's own result, the same as for a user.
    QTimer::singleShot(0, d, [guard, answer = std::move(answer)] {
        if (!guard)
            return;
        guard->activateWindow();
        answerWhenActive(guard, answer, 100);
    });
    return d->exec();
}

// Presses the entry `index` of a chooseDialog() dialog (see dialogs.h).
void pressChoice(QDialog *d, int index)
{
    // A dialog with an item view gets row `index` made current and its confirming button pressed;
    // one without gets its push button number `index` clicked, counted from 0 in findChildren()
    // order. The window() check passes over views in windows of their own, such as the list of a
    // drop-down.
    for (QAbstractItemView *view : d->findChildren<QAbstractItemView *>()) {
        if (view->window() != d || !view->model())
            continue;
        view->setCurrentIndex(view->model()->index(index, 0, view->rootIndex()));
        return press(yesButton(d));
    }
    QList<QPushButton *> entries;
    for (QPushButton *b : d->findChildren<QPushButton *>()) {
        if (b->window() == d)
            entries << b;
    }
    // An index outside the buttons presses nothing; answerWhenActive() then rejects the dialog,
    // and chooseDialog() gives no choice.
    if (index >= 0 && index < entries.size())
        press(entries.at(index));
}

// The common end of information() and warning(). Blocks until the box is closed, unless notices
// are quiet, when it only records the text and the button label.
void notice(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text, const QString &button)
{
    if (script().quietNotices) {
        script().lastNotice = text;
        script().lastNoticeButton = button;
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    // Texts may carry file names, so markup characters in them are shown as typed instead of being
    // read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(box.addButton(button, QMessageBox::AcceptRole));
    box.exec();
}

// Qt's own file dialog, in Romanian; "" when cancelled.
QString runFileDialog(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    std::unique_ptr<QFileDialog> d(DesktopHabits::fileDialog(parent, title));
    d->setAcceptMode(accept);
    d->setFileMode(mode);
    if (mode == QFileDialog::Directory)
        d->setOption(QFileDialog::ShowDirsOnly, true);
    if (!filter.isEmpty())
        d->setNameFilter(filter);
    // For a start of "/home/x/a.pdf" that is not a folder, the dialog opens in "/home/x" with
    // "a.pdf" filled in; the file need not exist, which is what a suggested save name needs. A
    // folder is simply opened.
    if (!start.isEmpty()) {
        const QFileInfo fi(start);
        if (mode == QFileDialog::Directory || fi.isDir()) {
            d->setDirectory(start);
        } else {
            d->setDirectory(fi.absolutePath());
            d->selectFile(fi.fileName());
        }
    }
    d->setLabelText(QFileDialog::Accept, mode == QFileDialog::Directory      ? QStringLiteral("Alege")
                                         : accept == QFileDialog::AcceptSave ? QStringLiteral("Salvează")
                                                                             : QStringLiteral("Deschide"));
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().constFirst();
}

} // namespace

namespace Dialogs {

// Blocks until answered. The result comes from the button clicked, since exec() gives no usable
// standard code for buttons added with custom text.
bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &yes, const QString &no, bool danger)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *y = box.addButton(yes, QMessageBox::YesRole);
    QPushButton *n = box.addButton(no, QMessageBox::NoRole);
    // A deleting "yes" is red, as in ask().
    if (danger)
        AppTheme::setRole(y, "danger");
    // When the action is dangerous, Enter lands on the refusing button, so a key pressed without
    // reading does no harm.
    box.setDefaultButton(danger ? n : y);
    // Esc and closing the box count as a "no".
    box.setEscapeButton(n);
    if (auto a = take(script().confirm)) {
        const bool answer = *a;
        execAnswered(&box, [answer, y, n](QDialog *) { press(answer ? y : n); });
    } else {
        box.exec();
    }
    return box.clickedButton() == y;
}

bool confirmDialog(QDialog *dialog)
{
    // Its caller reads it once it closed, and deletes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    if (auto a = take(script().confirm)) {
        script().lastNotice = dialog->windowTitle();
        const bool answer = *a;
        // A "no" is sent as Esc, because a dialog built elsewhere has no known refusing button. If
        // its confirming button refuses to close it, the dialog gets rejected and the result is
        // false.
        return execAnswered(dialog, [answer](QDialog *d) { answer ? press(yesButton(d)) : pressEscape(d); }) == QDialog::Accepted;
    }
    return dialog->exec() == QDialog::Accepted;
}

// Makes Enter press `no` while a scripted "yes" still reaches `yes`: with the default moved away,
// yesButton() would otherwise find `no`, so `yes` carries the property it looks for first.
void safeDefault(QPushButton *no, QPushButton *yes)
{
    yes->setDefault(false);
    // An auto-default button becomes the default as soon as it has the focus, which would undo the
    // line above.
    yes->setAutoDefault(false);
    yes->setProperty(kConfirms, true);
    no->setDefault(true);
}

// The dialog reports entry n by closing with result n + 1, since 0 is the result of a rejected
// dialog: a result of 3 gives index 2, and 0 gives no choice.
std::optional<int> chooseDialog(QDialog *dialog)
{
    // Its caller reads it once it closed, and deletes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    int r = 0;
    if (auto a = take(script().choice)) {
        script().lastNotice = dialog->windowTitle();
        const std::optional<int> entry = *a;
        r = execAnswered(dialog, [entry](QDialog *d) { entry ? pressChoice(d, *entry) : pressEscape(d); });
    } else {
        r = dialog->exec();
    }
    if (r <= 0)
        return std::nullopt;
    return r - 1;
}

std::optional<PickedFile> pickFile(QWidget *parent, const QString &title, const QString &filter)
{
    // A scripted pick stands as given (its bytes may be missing on purpose).
    const bool scripted = script().file.has_value();
    // The check for a scripted file has to come before this call, which uses that answer up. A
    // path scripted with setNextFile() does not count as scripted here, so it goes through the
    // real size check and read.
    std::optional<PickedFile> f = pickFileUnread(parent, title, filter);
    if (!f || scripted)
        return f;
    try {
        return readPick(parent, f->path);
    } catch (const std::exception &) {
        Dialogs::warning(parent, QStringLiteral("Fișier refuzat"), QStringLiteral("Fișierul „%1” nu poate fi citit.").arg(f->name));
        return std::nullopt;
    }
}

// Returns path and name without opening the file; the empty third member says that the bytes were
// not read. What was asked is recorded in lastPick whether or not an answer was scripted.
std::optional<PickedFile> pickFileUnread(QWidget *parent, const QString &title, const QString &filter)
{
    script().lastPick = SaveAsAsk{title, QString(), filter};
    if (auto a = take(script().file))
        return *a;
    QString path;
    if (auto scripted = take(script().filePath)) {
        if (!*scripted)
            return std::nullopt;
        // A scripted empty path ends as a cancel below, the same as an empty result from the file
        // dialog.
        path = **scripted;
    } else {
        path = runFileDialog(parent, title, QString(), filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }
    if (path.isEmpty())
        return std::nullopt;
    return PickedFile{path, QFileInfo(path).fileName(), std::nullopt};
}

std::optional<QString> chooseFolder(QWidget *parent, const QString &title, const QString &start)
{
    if (auto a = take(script().folder))
        return *a;
    const QString path = runFileDialog(parent, title, start, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// Only asks for a path and writes nothing. A scripted path is returned as given, without a look at
// the disk.
std::optional<QString> saveAs(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter)
{
    script().lastSaveAs = SaveAsAsk{title, suggestedPath, filter};
    if (auto a = take(script().saveAs))
        return *a;
    const QString path = runFileDialog(parent, title, suggestedPath, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

void information(QWidget *parent, const QString &title, const QString &text, const QString &button)
{
    notice(parent, QMessageBox::Information, title, text, button);
}

void warning(QWidget *parent, const QString &title, const QString &text, const QString &button)
{
    notice(parent, QMessageBox::Warning, title, text, button);
}

void setNextConfirm(bool answer)
{
    // Also silences notices, so a message box shown later in the same run does not block waiting
    // for a click.
    script().confirm = answer;
    script().quietNotices = true;
}

void setNextFile(std::optional<QString> path)
{
    // Clears the other kind of scripted pick; pickFileUnread() looks at `file` first, so one left
    // over would win over this newer path.
    script().file.reset();
    script().filePath.emplace(std::move(path));
    script().quietNotices = true;
}

void setNextPickedFile(std::optional<PickedFile> file)
{
    script().filePath.reset();
    script().file.emplace(std::move(file));
    script().quietNotices = true;
}

void setNextFolder(std::optional<QString> path)
{
    script().folder.emplace(std::move(path));
    script().quietNotices = true;
}

void setNextSaveAs(std::optional<QString> path)
{
    script().saveAs.emplace(std::move(path));
    script().quietNotices = true;
}

QString lastNotice() { return script().lastNotice; }
SaveAsAsk lastSaveAs() { return script().lastSaveAs; }
SaveAsAsk lastPickFile() { return script().lastPick; }
QString lastNoticeButton() { return script().lastNoticeButton; }

// Assigning an empty optional here stores a cancel and does not clear the slot: the outer optional
// becomes engaged around an empty inner one. These setters leave quietNotices as it is.
void setNextText(std::optional<QString> text) { script().text = std::move(text); }
void setNextDateTime(std::optional<QDateTime> value) { script().dateTime = std::move(value); }
void setNextTime(std::optional<QTime> value) { script().time = std::move(value); }
QTime lastTimeShown() { return script().lastTimeShown; }

namespace {
// How a scripted answer fills a dialog before its confirming button is
// pressed; an empty one cancels with Esc.
using Fill = std::function<void()>;

// One step of the picker: a widget over "Anulează" / "OK"; true when
// accepted. `scripted`: answered so, through the dialog's own buttons.
bool pickerStep(QWidget *parent, const QString &objectName, const QString &title, QWidget *body,
                const std::function<void()> &read, const std::optional<Fill> &scripted)
{
    // Lives on the stack and, through its layout, takes over `body`, which is destroyed on return.
    // `read` runs only after an accept; on a cancel the caller's variable keeps its old value.
    QDialog d(parent);
    d.setObjectName(objectName);
    d.setWindowTitle(title);
    auto *l = Layouts::vbox(&d, {16, 16, 16, 12});
    l->addWidget(body);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    AppTheme::setRole(cancel, "secondary");
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    row->addWidget(cancel);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    // Built from the dialog's name: "datePicker" gives "datePickerOk".
    ok->setObjectName(objectName + QStringLiteral("Ok"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    row->addWidget(ok);
    l->addLayout(row);
    body->setFocus();
    // The body goes with the dialog: its value is read before that.
    if (scripted) {
        const Fill fill = *scripted;
        // A filled answer sets the widget's value and then clicks OK, so it meets the same limits
        // of the widget as a typed one.
        if (execAnswered(&d, [fill, ok](QDialog *w) { fill ? (fill(), press(ok)) : pressEscape(w); }) != QDialog::Accepted)
            return false;
    } else if (d.exec() != QDialog::Accepted) {
        return false;
    }
    read();
    return true;
}
} // namespace

// Asks for the day, then the time, in two dialogs; cancelling either gives none. `first` must not
// be after `last`, as std::clamp() requires.
std::optional<QDateTime> pickDateTime(QWidget *parent, const QDateTime &initial, const QDate &first, const QDate &last)
{
    // Keeps the day within the limits and drops the seconds: 14:37:52 becomes 14:37:00.
    const auto compose = [&](QDate day, QTime t) {
        day = std::clamp(day, first, last);
        return QDateTime(day, QTime(t.hour(), t.minute(), 0), initial.timeSpec());
    };
    // A scripted answer goes through both pickers, as the user's would.
    std::optional<Fill> scriptedDay, scriptedTime;
    // Declared before the widgets exist because the scripted fills capture these pointers by
    // reference. Each fill runs inside its own pickerStep(), after its pointer is set; capturing
    // by value would keep the null.
    QCalendarWidget *cal = nullptr;
    QTimeEdit *time = nullptr;
    if (auto a = take(script().dateTime)) {
        const std::optional<QDateTime> v = *a;
        scriptedDay = v ? Fill([&cal, v] { cal->setSelectedDate(v->date()); }) : Fill();
        scriptedTime = v ? Fill([&time, v] { time->setTime(QTime(v->time().hour(), v->time().minute())); }) : Fill();
    }
    cal = new QCalendarWidget;
    cal->setObjectName(QStringLiteral("dateTimePickerCalendar"));
    cal->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setMinimumDate(first);
    cal->setMaximumDate(last);
    cal->setSelectedDate(std::clamp(initial.date(), first, last));
    // Its own typing box misreads the Romanian short format and picks another day.
    cal->setDateEditEnabled(false);
    QDate day;
    // A scripted cancel ends here with Esc in the first dialog, so the time dialog is not shown.
    if (!pickerStep(
            parent, QStringLiteral("datePicker"), QStringLiteral("Alege data"), cal, [&] { day = cal->selectedDate(); }, scriptedDay))
        return std::nullopt;
    time = new QTimeEdit(QTime(initial.time().hour(), initial.time().minute()));
    time->setObjectName(QStringLiteral("dateTimePickerTime"));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    QTime chosen;
    if (!pickerStep(
            parent, QStringLiteral("timePicker"), QStringLiteral("Alege ora"), time, [&] { chosen = time->time(); }, scriptedTime))
        return std::nullopt;
    return compose(day, chosen);
}

std::optional<QTime> pickTime(QWidget *parent, const QTime &initial, const QString &title)
{
    QTimeEdit *edit = nullptr;
    std::optional<Fill> scripted;
    if (auto a = take(script().time)) {
        const std::optional<QTime> v = *a;
        scripted = v ? Fill([&edit, v] { edit->setTime(QTime(v->hour(), v->minute())); }) : Fill();
    }
    const QTime start(initial.hour(), initial.minute());
    // Recorded for a real user's dialog too, already cut to whole minutes: 09:05:40 is kept as
    // 09:05.
    script().lastTimeShown = start;
    edit = new QTimeEdit(start);
    edit->setObjectName(QStringLiteral("timePickerTime"));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    QTime chosen;
    if (!pickerStep(
            parent, QStringLiteral("timePicker"), title, edit, [&] { chosen = edit->time(); }, scripted))
        return std::nullopt;
    return QTime(chosen.hour(), chosen.minute());
}

// Gives the text exactly as it stands in the field, neither trimmed nor checked: an accepted empty
// field returns an empty string, a cancel returns none, and callers must tell the two apart.
std::optional<QString> askText(QWidget *parent, const QString &objectName, const QString &title, const QString &label,
                               const QString &prefill, const QString &ok, const QString &note)
{
    // Taken before the dialog is built, so the answer belongs to this prompt and not to one opened
    // from within it.
    std::optional<std::optional<QString>> scripted = take(script().text);
    if (scripted)
        script().lastNotice = title;
    QDialog d(parent);
    d.setObjectName(objectName);
    d.setWindowTitle(title);
    d.setMinimumWidth(380);
    auto *l = Layouts::vbox(&d, {20, 20, 20, 16}, 10);
    l->addWidget(Dialogs::title(QStringLiteral("document"), AppTheme::primary, title));
    QLabel *fieldLabel = plainLabel(label, QString(), objectName + QStringLiteral("Label"));
    l->addWidget(fieldLabel);
    auto *field = new QLineEdit(prefill);
    field->setObjectName(objectName + QStringLiteral("Field"));
    fieldLabel->setBuddy(field);
    l->addWidget(field);
    if (!note.isEmpty()) {
        QLabel *n = plainLabel(note, AppTheme::css(QStringLiteral("color: {grey}; font-size: 9pt;")));
        n->setWordWrap(true);
        l->addWidget(n);
    }
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Anulează"));
    AppTheme::setRole(cancel, "secondary");
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    row->addWidget(cancel);
    auto *yes = new QPushButton(ok);
    yes->setObjectName(objectName + QStringLiteral("Ok"));
    yes->setDefault(true);
    QObject::connect(yes, &QPushButton::clicked, &d, &QDialog::accept);
    row->addWidget(yes);
    l->addLayout(row);
    field->setFocus();
    // With the prefill selected, typing replaces it at once.
    field->selectAll();
    if (scripted) {
        const std::optional<QString> typed = *scripted;
        const auto type = [typed, field, yes](QDialog *w) {
            typed ? (field->setText(*typed), press(yes)) : pressEscape(w);
        };
        if (execAnswered(&d, type) != QDialog::Accepted)
            return std::nullopt;
    } else if (d.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Read while the dialog, which owns the field, still exists.
    return field->text();
}
void setNextChoice(std::optional<int> index) { script().choice = index; }

// Replaces the whole state: unused answers and recorded values go, and notices are shown again.
void clearAnswers() { script() = Script{}; }

// --- the application's own dialogs ---

void style(QDialog *d, int minWidth)
{
    d->setMinimumWidth(minWidth);
    // Blocks the parent window only, and has to be set before the dialog is shown to take effect.
    d->setWindowModality(Qt::WindowModal);
}

QWidget *title(const QString &iconName, const QColor &iconColor, const QString &title)
{
    auto *w = new QWidget;
    auto *row = Layouts::hbox(w, {0, 0, 0, 4}, 10);
    if (!iconName.isEmpty()) {
        auto *i = Icons::label(iconName, iconColor, 26);
        row->addWidget(i, 0, Qt::AlignVCenter);
    }
    auto *t = new Label(title);
    // showText() finds the label by this name to shorten it, so the two must stay the same.
    t->setObjectName(QStringLiteral("dialogTitle"));
    t->setTextFormat(Qt::PlainText);
    t->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 15pt; font-weight: bold; color: {text};")));
    t->setFont(emojiFont(t->font()));
    row->addWidget(t, 1);
    return w;
}

// Builds the dialog without showing it and hands its layout back through `column`, to which the
// caller adds the content. No margins, or a negative spacing, leaves the layout's own values; a
// spacing of 0 is applied.
QDialog *frame(QWidget *parent, const QString &objectName, const QString &title, QVBoxLayout *&column, int minWidth,
               int spacing, const QString &iconName, const QColor &iconColor, std::optional<QMargins> margins)
{
    auto *d = new QDialog(parent);
    d->setObjectName(objectName);
    d->setWindowTitle(title);
    style(d, minWidth);
    column = new QVBoxLayout(d);
    if (margins)
        column->setContentsMargins(*margins);
    if (spacing >= 0)
        column->setSpacing(spacing);
    column->addWidget(Dialogs::title(iconName, iconColor, title));
    return d;
}

// Connects only the refusing button. The confirming one closes nothing until the caller connects
// it, which leaves room to check the input first.
ButtonRow buttonRow(QDialog *d, QVBoxLayout *column, const QString &okText, const QString &noText,
                    const QString &noName, const QString &okName)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(noText);
    no->setObjectName(noName);
    AppTheme::setRole(no, "text");
    auto *ok = new QPushButton(okText);
    ok->setObjectName(okName);
    ok->setDefault(true);
    row->addWidget(no);
    row->addWidget(ok);
    column->addLayout(row);
    QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
    return {no, ok};
}

// Does not block: `onYes` runs later, when the button is clicked. The dialog deletes itself once
// closed, so a caller that keeps the returned pointer should guard it.
QDialog *ask(QWidget *parent, const QString &objectName, const QString &title, const QString &text, const QString &yes,
             bool danger, std::function<void()> onYes, const QString &noText, const QString &iconName, const QColor &iconColor)
{
    // Taken first, so that a question asked from within `onYes` does not use up the answer meant
    // for this one.
    const std::optional<bool> scripted = take(script().confirm);
    QVBoxLayout *l = nullptr;
    QDialog *d = frame(parent, objectName, title, l, 420, 14, iconName, iconColor);
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto *msg = new Label(text);
    msg->setObjectName(QStringLiteral("confirmText"));
    msg->setTextFormat(Qt::PlainText);
    msg->setWordWrap(true);
    AppTheme::setRole(msg, "bodyText");
    l->addWidget(msg);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *no = new QPushButton(noText);
    no->setObjectName(QStringLiteral("confirmNo"));
    AppTheme::setRole(no, "text");
    auto *ok = new QPushButton(yes);
    ok->setObjectName(QStringLiteral("confirmYes"));
    if (danger) {
        AppTheme::setRole(ok, "danger");
    } else {
        AppTheme::setRole(ok, "text");
        ok->setStyleSheet(AppTheme::css(QStringLiteral("color: {error}; font-weight: bold;")));
    }
    if (danger)
        safeDefault(no, ok);
    else
        ok->setDefault(true);
    row->addWidget(no);
    row->addWidget(ok);
    l->addLayout(row);
    QObject::connect(no, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, d, [d, onYes = std::move(onYes)] {
        // Closed before the callback, so that whatever `onYes` opens does not come up with this
        // dialog still in front. Deletion on close is deferred, which keeps the callback alive
        // while it runs.
        d->accept();
        if (onYes)
            onYes();
    });
    d->open();
    if (scripted) {
        // Answered at once, through its own buttons; it goes once it closed.
        press(*scripted ? ok : no);
        // The dialog is closed and about to delete itself, so the caller gets no pointer to it.
        return nullptr;
    }
    return d;
}

QDialog *showText(QWidget *parent, const QString &objectName, const QString &iconName, const QString &title, const QString &text)
{
    auto *d = new QDialog(parent);
    d->setObjectName(objectName);
    d->setWindowTitle(title);
    d->setAttribute(Qt::WA_DeleteOnClose);
    style(d, 520);
    auto *l = Layouts::vbox(d, {24, 20, 24, 16}, 12);
    QWidget *head = Dialogs::title(iconName, AppTheme::primary, title);
    // One line, cut with an ellipsis when too long.
    if (auto *t = head->findChild<QLabel *>(QStringLiteral("dialogTitle"))) {
        // The label loses the end of a long title, so the whole of it is kept in the tooltip and
        // in a property.
        t->setToolTip(title);
        t->setMaximumWidth(460);
        t->setText(t->fontMetrics().elidedText(title, Qt::ElideRight, 440));
        t->setProperty("fullTitle", title);
    }
    l->addWidget(head);
    auto *area = Layouts::scrollArea();
    auto *body = new Label(text);
    body->setObjectName(QStringLiteral("textDialogBody"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setStyleSheet(AppTheme::css(QStringLiteral("font-size: 12pt; color: {text}; background: white;")));
    area->setWidget(body);
    // The area follows the text between 80 and 420 pixels: a text 30 high gives 80, one of 200
    // gives 220, one of 900 gives 420 and scrolls.
    area->setMinimumHeight(qMin(420, qMax(80, body->sizeHint().height() + 20)));
    l->addWidget(area, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *close = new QPushButton(QStringLiteral("Închide"));
    close->setObjectName(QStringLiteral("textDialogClose"));
    AppTheme::setRole(close, "text");
    close->setDefault(true);
    row->addWidget(close);
    l->addLayout(row);
    QObject::connect(close, &QPushButton::clicked, d, &QDialog::accept);
    d->open();
    return d;
}

namespace {
// Only its wait ends it: Esc and the window's close are ignored, unless the
// wait can be cancelled, when they cancel it as the button does.
class BusyDialog : public QDialog {
public:
    using QDialog::QDialog;
    std::function<void()> onCancel;
    bool ended = false;
    // QDialog sends both Esc and the window's close through reject(), so ignoring the call here
    // covers both.
    void reject() override
    {
        if (!onCancel)
            return;
        // Moved to a local first, because finish() clears the member. The callback runs last, when
        // the dialog is already closed, and nothing of the dialog is used after it.
        std::function<void()> cancel = std::move(onCancel);
        onCancel = nullptr;
        finish();
        cancel();
    }
    void finish()
    {
        // Ends the dialog once; a BusyWait destroyed after a cancel calls this again with no
        // effect. The flag is set before done(), so code run by the closing already sees the wait
        // as over.
        if (ended)
            return;
        ended = true;
        onCancel = nullptr;
        // Called directly, since reject() would ignore the request while no cancel is set.
        QDialog::done(0);
    }
};
} // namespace

struct BusyWait::State {
    // Becomes null when the dialog is deleted, be it after closing or together with its parent, so
    // a BusyWait that outlives its window does not reach a dead dialog.
    QPointer<BusyDialog> dialog;
};

BusyWait::BusyWait(QWidget *parent, const QString &text, const QString &objectName)
    : m_state(std::make_shared<State>())
{
    auto *d = new BusyDialog(parent, Qt::Dialog | Qt::FramelessWindowHint);
    d->setObjectName(objectName);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowModality(Qt::WindowModal);
    d->setAccessibleName(text);
    auto *l = Layouts::vbox(d, {28, 24, 28, 24}, 14);
    l->addWidget(new Spinner(40), 0, Qt::AlignCenter);
    if (!text.isEmpty()) {
        QLabel *line = plainLabel(text, QString(), QStringLiteral("busyText"));
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        // A fixed width lets the dialog take the height the wrapped text needs.
        line->setFixedWidth(320);
        l->addWidget(line, 0, Qt::AlignHCenter);
    }
    // The dialog keeps to the size its layout asks for, so it grows by itself when allowCancel()
    // adds a button later.
    l->setSizeConstraint(QLayout::SetFixedSize);
    m_state->dialog = d;
    d->open();
}

// Leaving the scope closes the wait, also when an exception or an early return ends the work.
BusyWait::~BusyWait() { end(); }

void BusyWait::allowCancel(const QString &buttonText, std::function<void()> onCancel)
{
    BusyDialog *d = m_state->dialog;
    if (!d || d->ended)
        return;
    // reject() takes an empty callback to mean that the wait cannot be cancelled, so a missing one
    // is replaced by a function that does nothing.
    d->onCancel = onCancel ? std::move(onCancel) : [] {};
    auto *cancel = new QPushButton(buttonText);
    cancel->setObjectName(QStringLiteral("busyCancel"));
    AppTheme::setRole(cancel, "text");
    cancel->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    d->layout()->addWidget(cancel);
    d->layout()->setAlignment(cancel, Qt::AlignHCenter);
    cancel->setFocus();
}

void BusyWait::end()
{
    if (BusyDialog *d = m_state->dialog)
        d->finish();
}

// Null as soon as the wait has ended, even while the closed dialog still exists and awaits its
// deletion.
QDialog *BusyWait::dialog() const
{
    BusyDialog *d = m_state->dialog;
    return d && !d->ended ? d : nullptr;
}

} // namespace Dialogs
