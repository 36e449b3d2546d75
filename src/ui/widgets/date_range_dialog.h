#pragma once
// Choosing a range of days (Qt has no picker for it): a dialog with the
// first and the last day, each a DateField within the bounds, and "Alege",
// enabled once both days are there. A first day after the last one moves
// the last day to it, so one-day ranges are simply the same day twice.
// Cancelling gives nothing and changes nothing. Tests pre-answer it with
// setNextRange: the real dialog shows and its real button is pressed.
//
// Also the one-day picker of a plain button (a hidden DateField's picker),
// for buttons that show their own text.
#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace DateRange {

struct Range {
    QDate start;
    QDate stop;
    bool operator==(const Range &) const = default;
};

// Modal; the confirmed range, or none when cancelled.
std::optional<Range> pick(QWidget *parent, const QString &title, const QDate &min, const QDate &max,
                          const std::optional<Range> &initial = std::nullopt);

// Opens the calendar of one day (days min…max, starting on `start`) without
// blocking; `onPicked` runs with the confirmed day, never on cancel.
void pickDay(QWidget *parent, const QString &title, const QDate &min, const QDate &max, const QDate &start,
             std::function<void(const QDate &)> onPicked);

// For tests: the next pick() answers this (none: cancelled).
void setNextRange(std::optional<Range> range);
void resetForTests();

} // namespace DateRange
