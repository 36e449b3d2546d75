#pragma once
// Waiting in tests on the event loop itself. QTest::qWaitFor sleeps 10 ms
// between its passes, with the loop stopped, so every loopback round trip
// of a screen test costs a few such sleeps; here the loop blocks until an
// event (a socket becoming readable, a timer) arrives and the condition is
// looked at after each one.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace TestWait {

template<typename Predicate>
[[nodiscard]] bool until(Predicate predicate, int timeoutMs = 5000)
{
    if (predicate())
        return true;
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // Wakes the loop now and then for conditions that change without an event.
    QTimer tick;
    tick.start(5);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (predicate())
            return true;
    }
    return predicate();
}

} // namespace TestWait
