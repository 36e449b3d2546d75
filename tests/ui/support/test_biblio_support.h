#pragma once
// What the library's screen tests share: signing the library account in,
// opening a library page as the hub's cards do, waiting for the page on top
// and counting the requests of an action.
#include "core/debounce_timer.h"
#include "gui_fixture.h"
#include "ui/router.h"
#include "event_wait.h"

#include <QApplication>
#include <QTest>

namespace biblio_test {

inline const QString kEp = QStringLiteral("/cataloage/api/velatro3/api.php");

template<typename T>
T *waitTop(GuiFixture &f, int timeoutMs = 5000)
{
    T *t = nullptr;
    const bool came = TestWait::until(
        [&] {
            t = qobject_cast<T *>(f.router().currentScreen());
            return t != nullptr;
        },
        timeoutMs);
    return came ? t : nullptr;
}

inline bool signIn(GuiFixture &f)
{
    DebounceTimer::useManualClock(true);
    return f.start() && f.signInSecretar(Velatro3Mod::biblioteca);
}

// Pushes a library page over the hub, as its card does.
template<typename T>
T *openPage(GuiFixture &f, const QString &key, QVariantMap extra = {})
{
    f.router().pushScreen(QStringLiteral("/biblioteca"), key, extra);
    QApplication::processEvents();
    return waitTop<T>(f);
}

inline int count(GuiFixture &f, const QString &action) { return f.server().count(action); }

// Runs the event loop until `n` requests of `action` arrived (and a little longer for their answers).
inline bool waitCount(GuiFixture &f, const QString &action, int n, int timeoutMs = 5000)
{
    return TestWait::until([&] { return f.server().count(action) >= n; }, timeoutMs);
}

} // namespace biblio_test
