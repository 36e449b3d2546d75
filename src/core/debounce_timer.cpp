/*
 * Runs a callback once its interval passes without another start, through a QTimer made on first
 * need or, on the manual clock, when advance() reaches the deadline. Both routes end in fire().
 * Each live object is listed in a shared registry, which is how the static test functions find the
 * pauses.
 */
#include "core/debounce_timer.h"

#include <QList>
#include <algorithm>

namespace {
bool g_manual = false;
qint64 g_now = 0;
QList<DebounceTimer *> &registry()
{
    static QList<DebounceTimer *> all;
    return all;
}
} // namespace

DebounceTimer::DebounceTimer(int intervalMs)
    : m_intervalMs(intervalMs)
{
    registry().append(this);
}

DebounceTimer::~DebounceTimer() { registry().removeAll(this); }

void DebounceTimer::start(std::function<void()> fn)
{
    cancel();
    m_fn = std::move(fn);
    if (g_manual) {
        m_manualPending = true;
        m_deadline = g_now + m_intervalMs;
        return;
    }
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this]() { fire(); });
    }
    m_timer->start(m_intervalMs);
}

void DebounceTimer::cancel()
{
    m_manualPending = false;
    if (m_timer)
        m_timer->stop();
    m_fn = nullptr;
}

bool DebounceTimer::isPending() const { return m_manualPending || (m_timer && m_timer->isActive()); }

void DebounceTimer::fire()
{
    m_manualPending = false;
    // The callback may start the pause again or destroy its owner.
    std::function<void()> fn = std::move(m_fn);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. No member
    // is touched after the call below.
    m_fn = nullptr;
    if (fn)
        fn();
}

void DebounceTimer::useManualClock(bool on)
{
    g_manual = on;
    g_now = 0;
    for (DebounceTimer *t : registry())
        t->m_manualPending = false;
}

void DebounceTimer::advance(int ms)
{
    const qint64 target = g_now + ms;
    // The registry is searched afresh after each callback, which may start, cancel or destroy
    // pauses. A 300 ms pause that restarts itself, advanced by 700 from 0, fires at 300 and 600
    // and stays pending for 900.
    for (;;) {
        DebounceTimer *next = nullptr;
        for (DebounceTimer *t : registry()) {
            if (t->m_manualPending && t->m_deadline <= target && (!next || t->m_deadline < next->m_deadline))
                next = t;
        }
        if (!next)
            break;
        g_now = next->m_deadline;
        next->fire();
    }
    g_now = target;
}

int DebounceTimer::pendingCount()
{
    return int(std::count_if(registry().begin(), registry().end(), [](DebounceTimer *t) { return t->m_manualPending; }));
}
