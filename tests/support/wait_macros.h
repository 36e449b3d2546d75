#pragma once
// QTRY_VERIFY and QTRY_COMPARE look at their condition every 50 ms with the
// event loop asleep in between, so each costs up to 50 ms more than what it
// awaits. These do the same (the same five-second limit, then the plain
// check with its usual failure output) but look after every event
// (TestWait::until), so a test goes on as soon as the state is there. Once
// they had to wait, what the awaited event posted is run before the check,
// as the 50 ms pass did: a widget a layout shows on the next pass, a
// deferred delete.
#include "event_wait.h"

#include <QCoreApplication>
#include <QTest>

namespace TestWait {

template<typename Predicate>
[[nodiscard]] bool untilAndPosted(Predicate predicate, int timeoutMs)
{
    if (predicate())
        return true;
    const bool came = until(predicate, timeoutMs);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return came;
}

} // namespace TestWait

#define WAIT_VERIFY_WITH_TIMEOUT(expr, timeout)                                                                        \
    do {                                                                                                               \
        (void)TestWait::untilAndPosted([&] { return bool(expr); }, timeout);                                           \
        QVERIFY(expr);                                                                                                 \
    } while (false)

#define WAIT_VERIFY(expr) WAIT_VERIFY_WITH_TIMEOUT(expr, 5000)

#define WAIT_VERIFY2(expr, messageExpression)                                                                          \
    do {                                                                                                               \
        (void)TestWait::untilAndPosted([&] { return bool(expr); }, 5000);                                              \
        QVERIFY2(expr, messageExpression);                                                                             \
    } while (false)

#define WAIT_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                                             \
    do {                                                                                                               \
        (void)TestWait::untilAndPosted([&] { return (expr) == (expected); }, timeout);                                 \
        QCOMPARE(expr, expected);                                                                                      \
    } while (false)

#define WAIT_COMPARE(expr, expected) WAIT_COMPARE_WITH_TIMEOUT(expr, expected, 5000)
