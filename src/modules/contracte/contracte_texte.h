#pragma once
// Small texts the contracts screens share: decimals written back as the
// user sees them (the shortest text that reads back as the same number,
// with at least one decimal), decimals typed with a point or a comma, long
// texts cut for a line, and the months' names of titles and messages.
#include <QString>
#include <optional>

namespace Contracte {

// 1500 → "1500.0", 1500.5 → "1500.5", 0.1 + 0.2 → "0.30000000000000004".
QString zecimalText(double v);
// "12.5", "12,5", " 12 " → the number; "", "1.234,5", "abc", "inf" → none.
std::optional<double> citesteZecimal(const QString &typed);
// A signed whole number typed with blanks around it ("  7 ", "-3", "+2");
// 0 for anything else ("", "abc", "2.5").
qint64 intregSauZero(const QString &typed);
// The first `max` characters followed by "..." when the text is longer.
QString scurtat(const QString &text, int max);
// "Ianuarie" … "Decembrie" for 1 … 12; "" for anything else.
QString numeLuna(int month);

} // namespace Contracte
