#pragma once
// Texts in the order a reader expects in a list: numbers inside a text by
// their value ("CANT 99" before "CANT 105", "Nr. 9/2024" before "Nr. 10/2024"),
// letters in Romanian order ("Stan" before "Ștefan"), case ignored. Every
// list that shows series, contract or registration numbers sorts with it.
#include <QString>

namespace NaturalOrder {
// Negative, zero or positive as `a` comes before, with or after `b`. Texts
// a reader cannot tell apart ("Ana" and "ana", "07" and "7") are then
// ordered by their characters, so a sort is the same on every run.
int compare(const QString &a, const QString &b);
inline bool less(const QString &a, const QString &b) { return compare(a, b) < 0; }
} // namespace NaturalOrder
