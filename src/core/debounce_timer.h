#pragma once
// The one-shot pause of debounced searches: every start() cancels the
// pending pause and begins a new one. In the application it runs on a
// QTimer; tests switch every pause to a manual clock and advance it, so that
// nothing sleeps.
#include <QTimer>
#include <functional>
#include <memory>

class DebounceTimer {
public:
    explicit DebounceTimer(int intervalMs);
    ~DebounceTimer();
    DebounceTimer(const DebounceTimer &) = delete;
    DebounceTimer &operator=(const DebounceTimer &) = delete;

    int intervalMs() const { return m_intervalMs; }
    // Cancels the pending pause and starts a new one that runs `fn` when it ends.
    void start(std::function<void()> fn);
    void cancel();
    bool isPending() const;

    // --- test clock ---
    // While on, pauses wait for advance() instead of a QTimer.
    static void useManualClock(bool on);
    // Moves the manual clock on, running every pause that ends meanwhile, in order.
    static void advance(int ms);
    // Pauses waiting on the manual clock.
    static int pendingCount();

private:
    void fire();
    int m_intervalMs;
    std::function<void()> m_fn;
    std::unique_ptr<QTimer> m_timer;
    bool m_manualPending = false;
    qint64 m_deadline = 0;
};
