#pragma once
// The questionnaire exchange file that teachers hand to each other: the
// server's object written as UTF-8 text indented two spaces per level, its
// members in the order they arrived, and read back as the same object. The
// object never passes through QJsonObject, which would sort the members.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <variant>

namespace ExchangeJson {

// The value as indented JSON text (two spaces, "key": value, no final newline).
QByteArray indented(const json::value &v);

// "Chestionar_" + the title with every run outside A-Z, a-z, 0-9, "_", "-"
// made one "_" + "_" + yyyyMMdd_HHmmss + ".json".
QString fileName(const QString &titlu, const QDateTime &when);
// The title part of the name alone.
QString sanitizedTitle(const QString &titlu);

inline constexpr std::string_view formatName = "velatro3_chestionar";

// Why a picked file is not a package.
enum class ReadFailure { NotJson, NotVelatro };
// The package as read, or why not: bytes that are not UTF-8 JSON or not an
// object are NotJson; an object whose `format` is not the exchange format
// is NotVelatro.
std::variant<json::object, ReadFailure> read(const QByteArray &bytes);
// The red message of a refused file.
QString failureText(ReadFailure f);

} // namespace ExchangeJson
