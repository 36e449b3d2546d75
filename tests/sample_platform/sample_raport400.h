#pragma once
// The sample school's "report 400" workbook, as the national registry
// exports it: two title rows above the header, a CNP stored as a number, a
// birth date cell, a birth date typed as text, a bad CNP, a blank row, a
// student already in the own base, a missing first name and a birth date
// that is no date. Built with the client's own workbook writer.
#include <QByteArray>

namespace SampleRaport400 {
QByteArray bytes();
// The data rows' outcome against the sample base: valid rows, of which one
// already exists and one the server refuses; client-rejected rows.
inline constexpr int randuriValide = 5;
inline constexpr int existente = 1;
inline constexpr int refuzateServer = 1;
inline constexpr int respinseClient = 2;
} // namespace SampleRaport400
