#pragma once
// F1 as the user presses it: on the focused widget of the fixture's window,
// then the help dialog that opens read and closed with its own button.
#include "gui_fixture.h"
#include "ui/help_dialog.h"
#include "event_wait.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <functional>

namespace HelpOnF1 {

struct Shown {
    QString title;
    QString body;
};

// What F1 shows on the current screen; empty when no help opened within the
// wait. `seen` gets the dialog before it closes (for a screenshot).
inline Shown press(GuiFixture &f, const std::function<void(QDialog *)> &seen = {})
{
    Shown shown;
    f.window().activateWindow();
    if (!QTest::qWaitForWindowActive(&f.window()))
        return shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *h = qobject_cast<HelpDialog *>(QApplication::activeModalWidget());
        if (!h || h->bodyText().isEmpty())
            return;
        shown = {h->windowTitle(), h->bodyText()};
        if (seen)
            seen(h);
        h->accept();
    });
    poll.start(20);
    QWidget *focus = f.window().focusWidget();
    QTest::keyClick(focus ? focus : &f.window(), Qt::Key_F1);
    if (!TestWait::until([&] { return !shown.title.isEmpty(); }))
        return {};
    return shown;
}

} // namespace HelpOnF1
