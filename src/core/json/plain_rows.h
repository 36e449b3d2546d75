#pragma once
// A long list read straight from a reply's bytes, without building the
// whole reply as a DOM first.
#include <boost/json.hpp>
#include <QByteArray>

#include <functional>
#include <span>
#include <string_view>

namespace jr {

// Reads the reply {"success": true, "data": {<listKey>: [rows]}} with
// simdjson and hands each row to `row` as an object holding only the members
// named in `keys`, the way the whole reply's DOM would hold them (a repeated
// member: the last one). Every other member is checked and left out.
//
// Returns false, having handed out nothing that counts, for anything but that
// plain form: bytes that are not JSON or not an object, success other than
// true, a row that is not an object, a kept member holding a real, an
// object, a list or an integer past 64 bits, nesting of 16 levels. Such a
// reply is for the DOM readers, whose rules (and refusals) then apply as
// before. The row's values live only during the call: `row` copies what it
// keeps.
bool readPlainRows(const QByteArray &bytes, std::string_view listKey, std::span<const std::string_view> keys,
                   const std::function<void(const boost::json::object &row)> &row);

} // namespace jr
