// Waiting for a dialog (see the header).
#include "ui/dialog_wait.h"

#include <QCoroSignal>
#include <QDialog>

namespace {

// Resumes the waiting coroutine from its own signal, once: the dialog's
// finish or its going, whichever comes first. It is deleted later, never
// while that signal is still being sent.
class Waiter : public QObject {
    Q_OBJECT
public:
    void finish(int result)
    {
        if (m_finished)
            return;
        m_finished = true;
        Q_EMIT done(result);
    }
Q_SIGNALS:
    void done(int result);

private:
    bool m_finished = false;
};

} // namespace

namespace DialogWait {

QCoro::Task<int> open(QDialog *dialog)
{
    auto *w = new Waiter;
    QObject::connect(dialog, &QDialog::finished, w, &Waiter::finish);
    QObject::connect(dialog, &QObject::destroyed, w, [w] { w->finish(-1); });
    dialog->open();
    dialog->activateWindow();
    const int result = co_await qCoro(w, &Waiter::done);
    w->deleteLater();
    co_return result;
}

} // namespace DialogWait

#include "dialog_wait.moc"
