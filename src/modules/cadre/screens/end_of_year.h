#pragma once
// What the teacher's end-of-year screens share beyond their frame: the class
// list built from an end-of-year script (with the reference class of the
// teacher's catalogue), the qualifier labels and colours, the check and
// rounding of a typed re-examination grade, and the reading of the loose
// values these scripts send (numbers that may come as text).
#include "core/json/json_read.h"
#include "core/records/cadre_models.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace Cadre::EndOfYear {

// The first class whose year key and unit id are both known, else the first.
std::optional<ClassRoom> referenceClass(const QList<ClassRoom> &classes);
// A class entry of an end-of-year script: `nume` without a leading "Clasa",
// `id_clasa` as both ids, unit and year from the entry or the reference.
ClassRoom classFromEntry(const json::object &entry, const ClassRoom &reference);

// 1 "FB", 2 "B", 3 "S", 4 "I"; none for any other code.
std::optional<QString> calificativLabel(qint64 code);
// Green, blue, orange, red; grey for any other code.
QColor culoare(qint64 code);

// An integer of a loose value (a number or a text holding one).
std::optional<qint64> looseInt(const json::value *v);
// The value as text: strings as they are, numbers as JSON writes them, "" for null.
QString looseText(const json::value *v);

// The typed re-examination grade: the text to send ("9.50") or the message.
struct GradeInput {
    std::optional<QString> value;
    QString error;
};
GradeInput readGrade(const QString &typed);

} // namespace Cadre::EndOfYear
