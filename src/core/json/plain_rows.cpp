#include "core/json/plain_rows.h"

#include <simdjson.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace jr {

namespace {
namespace dom = simdjson::dom;

// Replies of 16 levels or more go to the DOM readers (Boost.JSON allows 32),
// so no reply this reader accepts is one they would refuse.
constexpr size_t maxDepth = 16;

// The kinds a kept member may hold here. Reals are left to the DOM readers:
// Boost.JSON and simdjson may round a long mantissa apart.
bool plainKind(dom::element e)
{
    switch (e.type()) {
    case dom::element_type::STRING:
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::BOOL:
    case dom::element_type::NULL_VALUE:
        return true;
    default:
        return false;
    }
}

// The member's value (of a plain kind) written over `out` as the DOM reply
// would hold it.
void assign(dom::element e, boost::json::value &out)
{
    switch (e.type()) {
    case dom::element_type::STRING: {
        const std::string_view s = e.get_string().value_unsafe();
        out.emplace_string().assign(boost::json::string_view(s.data(), s.size()));
        break;
    }
    case dom::element_type::INT64:
        out.emplace_int64() = e.get_int64().value_unsafe();
        break;
    case dom::element_type::UINT64:
        out.emplace_uint64() = e.get_uint64().value_unsafe();
        break;
    case dom::element_type::BOOL:
        out.emplace_bool() = e.get_bool().value_unsafe();
        break;
    default:
        out.emplace_null();
        break;
    }
}

// The last member named `key`, as the DOM keeps it.
bool lastMember(dom::object o, std::string_view key, dom::element &out)
{
    bool found = false;
    for (dom::key_value_pair kv : o) {
        if (kv.key == key) {
            out = kv.value;
            found = true;
        }
    }
    return found;
}
} // namespace

bool readPlainRows(const QByteArray &bytes, std::string_view listKey, std::span<const std::string_view> keys,
                   const std::function<void(std::size_t rows)> &begin,
                   const std::function<void(const boost::json::object &row)> &row)
{
    // One parser per reply: it holds about twice the reply's size, which a
    // parser kept between replies would go on holding.
    dom::parser parser;
    if (parser.allocate(size_t(bytes.size()), maxDepth))
        return false;
    // The bytes are read in place when their buffer has simdjson's padding
    // beyond them (only read, never used as text); else they are copied.
    const bool padded = bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    dom::element root;
    if (parser.parse(bytes.constData(), size_t(bytes.size()), !padded).get(root))
        return false;
    dom::object reply;
    dom::element success;
    dom::element data;
    dom::object dataObject;
    dom::element list;
    dom::array rows;
    bool ok = false;
    if (root.get_object().get(reply) || !lastMember(reply, "success", success) || success.get_bool().get(ok) || !ok)
        return false;
    if (!lastMember(reply, "data", data) || data.get_object().get(dataObject)
        || !lastMember(dataObject, listKey, list) || list.get_array().get(rows))
        return false;
    // Most members a record does not read are passed over by their length.
    std::uint64_t lengths = 0;
    for (std::string_view k : keys)
        lengths |= k.size() < 64 ? std::uint64_t(1) << k.size() : 0;
    auto kept = [&](std::string_view key) {
        if (key.size() < 64 && !(lengths >> key.size() & 1))
            return false;
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    begin(rows.size());
    // One row object, emptied for each row; its texts in one pool for the list.
    boost::json::monotonic_resource pool;
    boost::json::object o(&pool);
    o.reserve(keys.size());
    for (dom::element r : rows) {
        dom::object members;
        if (r.get_object().get(members))
            return false;
        o.clear();
        for (dom::key_value_pair kv : members) {
            if (!kept(kv.key))
                continue;
            if (!plainKind(kv.value))
                return false;
            assign(kv.value, o[boost::json::string_view(kv.key.data(), kv.key.size())]);
        }
        row(o);
    }
    return true;
}

} // namespace jr
