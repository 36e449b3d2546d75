#pragma once
// A message bar's fade brought forward instead of waited out: a test asks
// whether the shown message fades on its own and, when it does, lets the
// fade happen now. The bar's fade is its one timer of its own.
#include "event_wait.h"
#include "ui/widgets/message_bar.h"

#include <QTimer>

namespace MessageFade {

inline QTimer *timer(const MessageBar *bar)
{
    return bar ? bar->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Whether the message now shown will fade on its own.
inline bool pending(const MessageBar *bar)
{
    const QTimer *t = timer(bar);
    return t && t->isActive();
}

// The time left before the message fades; -1 when it stays.
inline int remainingMs(const MessageBar *bar) { return pending(bar) ? timer(bar)->remainingTime() : -1; }

// Runs a pending fade now and waits until it has run; false when the
// message was not going to fade.
[[nodiscard]] inline bool now(MessageBar *bar)
{
    QTimer *t = timer(bar);
    if (!t || !t->isActive())
        return false;
    t->start(0);
    return TestWait::until([t] { return !t->isActive(); });
}

} // namespace MessageFade
