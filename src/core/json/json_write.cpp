/*
 * Fills one JSON object through chainable writers; since each assigns by key, a key written twice
 * keeps its first place and takes the later value.
 */
#include "core/json/json_write.h"

namespace jw {

Out &Out::text(std::string_view key, const std::optional<QString> &v)
{
    if (v)
        m_o[key] = jr::toJson(*v);
    else
        m_o[key] = nullptr;
    return *this;
}

Out &Out::whole(std::string_view key, const std::optional<qint64> &v)
{
    if (v)
        m_o[key] = std::int64_t(*v);
    else
        m_o[key] = nullptr;
    return *this;
}

Out &Out::decimal(std::string_view key, const std::optional<double> &v)
{
    if (v)
        m_o[key] = *v;
    else
        m_o[key] = nullptr;
    return *this;
}

Out &Out::flag(std::string_view key, bool v)
{
    m_o[key] = std::int64_t(v ? 1 : 0);
    return *this;
}

Out &Out::value(std::string_view key, json::value v)
{
    m_o[key] = std::move(v);
    return *this;
}

Out &Out::id(const std::optional<qint64> &v)
{
    // There is no null branch here: a missing id leaves the key out, while the other optional
    // writers store null.
    if (v)
        m_o["id"] = std::int64_t(*v);
    return *this;
}

} // namespace jw
