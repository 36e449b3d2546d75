#pragma once
// The one clock of the application: today, now, the pause between the
// visible steps of a flow (the update screen's progress) and how long a
// message stays. Tests fix it through one setter instead of waiting or
// depending on the calendar.
#include <QDate>
#include <QDateTime>
#include <QCoroTask>
#include <optional>

namespace Clock {
QDate today();
QDateTime now();
// 500 ms unless a test shortened it.
int stepDelayMs();
// Waits one step pause on the event loop.
QCoro::Task<void> stepPause();
// How long a message or a closing dialog is shown before it goes: `ms`,
// unless a test made time run faster.
int shownMs(int ms);

// --- for tests ---
struct Fixed {
    std::optional<QDateTime> now; // today is its date
    std::optional<int> stepDelayMs;
    // Multiplies what shownMs gives (0.05: 3 s shown for 150 ms).
    std::optional<double> timeScale;
};
// Replaces what is given; Fixed{} returns to the real clock.
void setForTests(Fixed fixed);
} // namespace Clock
