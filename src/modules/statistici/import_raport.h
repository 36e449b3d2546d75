#pragma once
// Reading the two workbooks the statistics import: the national registry's
// report 400 (a fixed table of 92 columns, found by their folded header
// texts) and the baccalaureate results (whatever columns the file has, under
// their own lower-cased header texts). Both keep the rows whose CNP is valid,
// in file order, as records of texts or nulls, and count the rows left out
// for an invalid CNP. Dates go out as "yyyy-MM-dd": a date cell directly, a
// text only when it names a real day; anything else travels as null.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace StatImport {

// A header text as the report-400 table compares it.
QString _norm(const QString &text);
// A typed date as "yyyy-MM-dd": day-month-year with the year last or
// year-month-day with the year first, separated by "-", "/" or "."; none
// unless it names a real day.
std::optional<QString> _toIso(const QString &text);

// The report-400 columns in the order their keys travel: key, header text.
const QList<std::pair<const char *, const char *>> &coloane400();

struct Citire {
    json::array elevi; // the records, in row order
    int sarite = 0;    // rows left out for an invalid CNP
};

// The most data rows one workbook may hold: a whole county's students (the
// largest counties have about 100,000), far above a school's report. Every
// row is held as a record until the import is sent, so a larger file is
// refused before it fills the memory.
inline constexpr qint64 limitaRanduri = 100'000;
// "Fișierul are peste 100.000 de rânduri de date…": the refusal of a larger file.
QString mesajLimita(qint64 limita = limitaRanduri);

// How a reading reports its way through a long file: `pas` gets the data
// rows read so far, every few thousand rows; answering false stops the
// reading with Anulat.
struct Optiuni {
    qint64 limita = limitaRanduri;
    std::function<bool(qint64 randuri)> pas;
};
struct Anulat : std::exception {
    const char *what() const noexcept override { return "citire anulată"; }
};

// Both throw xlsx::Error when the bytes are no workbook, ApiException with
// their own texts for the other failures (mesajLimita() above the limit) and
// Anulat when `pas` stopped them. Neither touches anything but its input,
// so they run off the user-interface thread.
Citire citesteRaport400(const QByteArray &bytes, const Optiuni &o = {});
Citire citesteBac(const QByteArray &bytes, const Optiuni &o = {});

} // namespace StatImport
