/*
 * Asks the user through modal boxes and file choosers, or answers at once from a scripted reply.
 * The setNext functions fill slots in one shared Script; each question first takes its own slot
 * and opens a window only when that is empty. Scripting any answer also silences the notices,
 * whose text can then be read with lastNotice. That silence outlasts the answers and ends with
 * clearAnswers.
 */
#include "widgets/dialogs.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// In the nested optionals the outer level says whether an answer is waiting and the inner one what
// it is: a set outer with an empty inner stands for a user who cancelled.
struct Script {
    std::optional<bool> confirm;
    std::optional<std::optional<PickedFile>> file;
    std::optional<std::optional<QString>> folder;
    std::optional<std::optional<QString>> saveAs;
    bool quietNotices = false;
    QString lastNotice;
};

// One instance for the whole process, made at first use and not guarded by a lock.
Script &script()
{
    static Script s;
    return s;
}

template<typename T>
std::optional<T> take(std::optional<T> &slot)
{
    std::optional<T> v = std::move(slot);
    // A moved-from optional still counts as filled, so without the reset the same answer would be
    // given again.
    slot.reset();
    return v;
}

// Reads the whole file into memory. If it cannot be opened, bytes stays nullopt, which differs
// from the empty array of an empty file.
PickedFile readPick(const QString &path)
{
    PickedFile f{path, QFileInfo(path).fileName(), std::nullopt};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        f.bytes = file.readAll();
    return f;
}

void notice(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    if (script().quietNotices) {
        script().lastNotice = text;
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

namespace Dialogs {

bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &yes, const QString &no)
{
    // Tests whether an answer is waiting, not its value, so a scripted false is returned as false
    // and opens no box.
    if (auto a = take(script().confirm))
        return *a;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *y = box.addButton(yes, QMessageBox::YesRole);
    box.addButton(no, QMessageBox::NoRole);
    box.exec();
    // Only the yes button counts; closing the box or pressing Escape gives false.
    return box.clickedButton() == y;
}

// Uses the same slot as confirm. A scripted answer leaves the dialog unopened and records its
// window title as the last notice.
bool confirmDialog(QDialog *dialog)
{
    if (auto a = take(script().confirm)) {
        script().lastNotice = dialog->windowTitle();
        return *a;
    }
    return dialog->exec() == QDialog::Accepted;
}

std::optional<PickedFile> pickFile(QWidget *parent, const QString &title, const QString &filter)
{
    if (auto a = take(script().file))
        return *a;
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    if (path.isEmpty())
        return std::nullopt;
    return readPick(path);
}

std::optional<QString> chooseFolder(QWidget *parent, const QString &title, const QString &start)
{
    if (auto a = take(script().folder))
        return *a;
    const QString path = QFileDialog::getExistingDirectory(parent, title, start);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> saveAs(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter)
{
    if (auto a = take(script().saveAs))
        return *a;
    const QString path = QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

void information(QWidget *parent, const QString &title, const QString &text)
{
    notice(parent, QMessageBox::Information, title, text);
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    notice(parent, QMessageBox::Warning, title, text);
}

void setNextConfirm(bool answer)
{
    script().confirm = answer;
    script().quietNotices = true;
}

// The file is read now, not when pickFile is called, so later changes to it are not seen.
void setNextFile(std::optional<QString> path)
{
    // emplace fills the outer level even for nullopt, which scripts a cancelled choice instead of
    // leaving no answer.
    script().file.emplace(path ? std::optional<PickedFile>(readPick(*path)) : std::nullopt);
    script().quietNotices = true;
}

void setNextPickedFile(std::optional<PickedFile> file)
{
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

// Also drops unused answers and the last notice, so nothing carries over to the next run.
void clearAnswers() { script() = Script{}; }

} // namespace Dialogs
