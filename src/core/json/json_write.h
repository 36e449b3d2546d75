#pragma once
// Writing a request body member by member, in call order, strictly: whole
// numbers as JSON integers, decimals as JSON reals, flags as 1 or 0, a
// missing value as null. The back ends read the keys in the order sent.
#include "core/json/json_read.h"

#include <QString>
#include <optional>
#include <string_view>

namespace jw {

class Out {
public:
    Out &text(std::string_view key, const std::optional<QString> &v);
    Out &whole(std::string_view key, const std::optional<qint64> &v);
    Out &decimal(std::string_view key, const std::optional<double> &v);
    Out &flag(std::string_view key, bool v);
    Out &value(std::string_view key, json::value v);
    // "id" only for a stored record.
    Out &id(const std::optional<qint64> &v);
    json::object take() { return std::move(m_o); }

private:
    json::object m_o;
};

} // namespace jw
