#pragma once
// Lists of records made from the rows of a reply, in the server's order.
#include "core/json/json_read.h"
#include "core/net/api_errors.h"

#include <QList>

namespace records {
// Each element of `rows` through T::fromJson. A row the server got wrong (not
// an object, or a value no record field can hold) is left out: one bad row
// never hides the others.
template<typename T>
QList<T> from(const json::array &rows)
{
    QList<T> out;
    out.reserve(qsizetype(rows.size()));
    for (const json::value &row : rows) {
        if (!row.is_object())
            continue;
        try {
            out.append(T::fromJson(row.get_object()));
        } catch (const ReplyShapeError &) {}
    }
    return out;
}

template<typename T>
json::array toJson(const QList<T> &list)
{
    json::array out;
    for (const T &r : list)
        out.push_back(r.toJson());
    return out;
}
} // namespace records
