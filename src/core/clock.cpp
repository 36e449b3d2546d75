/*
 * Answers from one shared set of optional overrides, falling back to the system clock or a 500 ms
 * step for whatever is unset.
 */
#include "core/clock.h"

#include <QTimer>
#include <QCoroTimer>

#include <algorithm>

namespace Clock {

namespace {
Fixed &fixed()
{
    static Fixed f;
    return f;
}
} // namespace

QDateTime now() { return fixed().now.value_or(QDateTime::currentDateTime()); }
QDate today() { return fixed().now ? fixed().now->date() : QDate::currentDate(); }
int stepDelayMs() { return fixed().stepDelayMs.value_or(500); }

int shownMs(int ms)
{
    if (!fixed().timeScale || ms <= 0)
        return ms;
    // Truncation must not reach 0: at scale 0.05, 3000 gives 150 and 10 gives 1.
    return std::max(1, int(ms * *fixed().timeScale));
}

QCoro::Task<void> stepPause()
{
    QTimer t;
    t.setSingleShot(true);
    t.start(stepDelayMs());
    co_await t;
}

void setForTests(Fixed f) { fixed() = std::move(f); }

} // namespace Clock
