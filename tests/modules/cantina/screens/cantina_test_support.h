// What the canteen's screen tests share: signing in as the canteen account on
// a fixed day (the sample's dates are days of that month), waiting for a
// screen to reach the top of the router, opening a canteen route, and the
// screens' message bar. Header-only: each test executable includes it.
#pragma once

#include "core/clock.h"
#include "gui_fixture.h"
#include "ui/router.h"
#include "ui/widgets/message_bar.h"
#include "event_wait.h"

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QVariantMap>

namespace cantina_test {

inline bool signIn(GuiFixture &f)
{
    Clock::setForTests({.now = QDateTime(QDate(2025, 3, 28), QTime(10, 0))});
    return f.start() && f.signInSecretar(Velatro3Mod::cantina);
}

// The router's top screen once it is a T; null if it never becomes one.
template<typename T>
T *waitTop(GuiFixture &f)
{
    T *t = nullptr;
    const bool came = TestWait::until([&] {
        t = qobject_cast<T *>(f.router().currentScreen());
        return t != nullptr;
    });
    return came ? t : nullptr;
}

template<typename T>
T *open(GuiFixture &f, const QString &key, const QVariantMap &extra = {})
{
    f.router().pushScreen(QStringLiteral("/cantina"), key, extra);
    QApplication::processEvents();
    return waitTop<T>(f);
}

inline MessageBar *bar(QWidget *s) { return s->findChild<MessageBar *>(QStringLiteral("cantinaMessage")); }

} // namespace cantina_test
