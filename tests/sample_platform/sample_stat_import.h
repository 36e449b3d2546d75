#pragma once
// The sample school's workbooks for the statistics imports, as the registry
// and the exam centre export them: a report 400 with the statistics columns
// and a baccalaureate results file. Both have title rows, a numeric CNP, a
// date cell and a date text, an impossible date, a bad CNP and a blank row;
// the report has headers in lower case and with doubled blanks and two
// mother-tongue columns; the bac file a diacritic header and a repeated
// column. Built with the client's own workbook writer.
#include <QByteArray>

namespace SampleStatImport {
QByteArray raport400();
QByteArray bac();
// Rows kept and rows skipped for an invalid CNP.
inline constexpr int elevi400 = 6;
inline constexpr int sarite400 = 1;
inline constexpr int candidati = 4;
inline constexpr int saritiBac = 1;
} // namespace SampleStatImport
