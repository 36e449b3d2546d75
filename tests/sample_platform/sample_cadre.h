#pragma once
// The sample school's catalogue, shared by the teacher's and the student's
// handlers so that a grade a teacher adds shows in the student's area.
#include "sample_platform.h"

#include <boost/json.hpp>

#include <QDate>
#include <QString>

namespace sample_catalog {
namespace json = boost::json;

// The catalogue fixtures, loaded on first use into the platform's state.
json::object &catalog(SamplePlatform &sp);
json::object &student(SamplePlatform &sp);

// A member as an array / object, made empty when missing.
json::array &arrayAt(json::object &o, const QString &key);
json::object &objectAt(json::object &o, const QString &key);

qint64 nextId(SamplePlatform &sp);
QString today();
// "2026-10-05" as "05.10.2026".
QString formatted(const QString &isoDate);
// Average of the numeric grades, "9.33"; "" when none.
QString average(const json::array &grades);
} // namespace sample_catalog
