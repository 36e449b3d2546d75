#pragma once
// Waiting until a screen has settled: the events already posted are run (a
// load a screen starts on the next pass of the loop has then started), every
// reply on its way is taken, and what the last answers posted is run too (a
// widget a layout shows on the next pass, a deferred delete). For a check
// that nothing more happens (no second request, no dialog) and for a screen
// read once every answer is in; work started on a timer is not awaited.
#include "net_wait.h"

#include <QCoreApplication>

namespace TestWait {

template<typename Fixture>
[[nodiscard]] bool settled(Fixture &f, int timeoutMs = 5000)
{
    QCoreApplication::processEvents();
    const bool taken = repliesTaken(f, timeoutMs);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}

} // namespace TestWait
