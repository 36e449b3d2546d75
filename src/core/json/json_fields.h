#pragma once
// Readers of a record's fields that say when the reply has the wrong shape:
// wider whole numbers (17.0 counts), texts that may come as numbers but
// never as flags, lists or objects, and members a record cannot do without.
// The readers that never fail are in json_read.h.
#include "core/json/json_read.h"

#include <QString>
#include <optional>
#include <string_view>

namespace jr {

// A whole number read more widely: a JSON integer, a real without a fraction
// (17.0 is 17, 17.5 is none) or a decimal integer text; none otherwise.
std::optional<qint64> wholeOpt(const json::value *v);
std::optional<qint64> wholeOpt(const json::object &o, std::string_view key);
// The same for a member the record cannot do without: absent or unreadable
// throws ReplyShapeError naming the key.
qint64 wholeStrict(const json::object &o, std::string_view key);

// A text member: none when absent or null, a number as its text; any other
// kind (a flag, a list, an object) throws ReplyShapeError naming the key.
std::optional<QString> scalarText(const json::object &o, std::string_view key);

// numberOpt() of a member.
std::optional<double> numberOpt(const json::object &o, std::string_view key);

} // namespace jr
