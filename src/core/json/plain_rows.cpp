#include "core/json/plain_rows.h"

#include <simdjson.h>

#include <algorithm>
#include <cstddef>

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

// The member's value (of a plain kind) as the DOM reply would hold it.
void assign(dom::element e, boost::json::value &out)
{
    switch (e.type()) {
    case dom::element_type::STRING: {
        const std::string_view s = e.get_string().value_unsafe();
        out = boost::json::string_view(s.data(), s.size());
        break;
    }
    case dom::element_type::INT64:
        out = e.get_int64().value_unsafe();
        break;
    case dom::element_type::UINT64:
        out = e.get_uint64().value_unsafe();
        break;
    case dom::element_type::BOOL:
        out = e.get_bool().value_unsafe();
        break;
    default:
        out = nullptr;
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
                   const std::function<void(const boost::json::object &row)> &row)
{
    // One parser per reply: it holds about twice the reply's size, which a
    // parser kept between replies would go on holding.
    dom::parser parser;
    if (parser.allocate(size_t(bytes.size()), maxDepth))
        return false;
    dom::element root;
    if (parser.parse(bytes.constData(), size_t(bytes.size())).get(root))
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
    auto kept = [&](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    // Every row is looked at before the first is handed out, so a reply
    // refused here has handed out nothing.
    for (dom::element r : rows) {
        dom::object o;
        if (r.get_object().get(o))
            return false;
        for (dom::key_value_pair kv : o) {
            if (kept(kv.key) && !plainKind(kv.value))
                return false;
        }
    }
    // Each row in a small pool of its own, emptied for the next row.
    alignas(std::max_align_t) unsigned char buffer[4096];
    for (dom::element r : rows) {
        boost::json::monotonic_resource pool(buffer, sizeof buffer);
        boost::json::object o(&pool);
        const dom::object members = r.get_object().value_unsafe();
        for (dom::key_value_pair kv : members) {
            if (!kept(kv.key))
                continue;
            boost::json::value v(&pool);
            assign(kv.value, v);
            o[boost::json::string_view(kv.key.data(), kv.key.size())] = std::move(v);
        }
        row(o);
    }
    return true;
}

} // namespace jr
