#pragma once
// A long list of records whose rows repeat the same texts.
#include "core/json/shared_texts.h"
#include "core/records/record_list.h"

namespace records {
// records::from, with the equal short texts of the rows sharing one string.
template<typename T>
QList<T> fromShared(const json::array &rows)
{
    const jr::SharedTexts shared;
    return from<T>(rows);
}
} // namespace records
