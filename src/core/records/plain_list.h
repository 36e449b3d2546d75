#pragma once
// A long list of records read straight from the reply's bytes.
#include "core/json/plain_rows.h"
#include "core/json/shared_texts.h"
#include "core/net/api_errors.h"

#include <QList>

#include <array>
#include <optional>
#include <string_view>

namespace records {

// The members each record's fromJson reads: a row reaches it with these only.
namespace plain_keys {
inline constexpr std::array<std::string_view, 5> grade{"id_note_catalog", "disciplina", "id_nota", "nota", "data"};
inline constexpr std::array<std::string_view, 9> student{"id_elevi_siiir", "cnp",    "nume",        "prenume",   "nume_complet",
                                                         "initiala_tata",  "blocat", "calificativ", "id_unit_sc"};
} // namespace plain_keys

// The rows of {"success": true, "data": {key: [...]}} through T::fromJson,
// read as records::fromShared reads the same reply's list (a row a record
// refuses is left out; equal short texts share one string); none when the
// reply is not of that plain form and must be read through its DOM.
template<typename T>
std::optional<QList<T>> plainList(const QByteArray &bytes, std::string_view key, std::span<const std::string_view> fields)
{
    const jr::SharedTexts shared;
    QList<T> out;
    const bool read = jr::readPlainRows(
        bytes, key, fields, [&out](std::size_t rows) { out.reserve(qsizetype(rows)); },
        [&out](const json::object &o) {
            try {
                out.append(T::fromJson(o));
            } catch (const ReplyShapeError &) {
            }
        });
    if (!read)
        return std::nullopt;
    return out;
}

} // namespace records
