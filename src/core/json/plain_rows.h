#pragma once
// A long list read straight from a reply's bytes, without building the
// whole reply as a DOM first.
#include <boost/json.hpp>
#include <QByteArray>

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace jr {

// Reads the reply {"success": true, "data": {<listKey>: [rows]}} with
// simdjson: `begin` learns the number of rows, then each row reaches `row` as
// an object holding only the members named in `keys`, the way the whole
// reply's DOM would hold them (a repeated member: the last one). Every other
// member is checked as JSON and left out. The row's values live only during
// the call: `row` copies what it keeps.
//
// Returns false for anything but that plain form: bytes that are not JSON or
// not an object, success other than true, a row that is not an object, a
// kept member holding a real, an object or a list, an integer past 64 bits,
// nesting of 16 levels. The rows handed out before that are then to be
// dropped: such a reply is for the DOM readers, whose rules (and refusals)
// apply to it as before.
bool readPlainRows(const QByteArray &bytes, std::string_view listKey, std::span<const std::string_view> keys,
                   const std::function<void(std::size_t rows)> &begin,
                   const std::function<void(const boost::json::object &row)> &row);

} // namespace jr
