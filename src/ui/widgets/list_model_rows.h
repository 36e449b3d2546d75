#pragma once
// The rows of a list's reply, taken over for the list's model: the objects
// of the array are moved out, not copied (other elements are skipped, as
// jr::objects does). At tens of thousands of rows a copy, and the reply's
// own teardown afterwards, cost as much as reading the reply.
#include <boost/json.hpp>

#include <QList>

namespace ListModelRows {

inline QList<boost::json::object> take(boost::json::array &a)
{
    QList<boost::json::object> out;
    out.reserve(qsizetype(a.size()));
    for (boost::json::value &v : a) {
        if (v.is_object())
            out.append(std::move(v.get_object()));
    }
    a.clear();
    return out;
}

// The array under `key` of the object; empty when there is none.
inline QList<boost::json::object> take(boost::json::object &o, std::string_view key)
{
    boost::json::value *v = o.if_contains(key);
    return v && v->is_array() ? take(v->get_array()) : QList<boost::json::object>();
}

} // namespace ListModelRows
