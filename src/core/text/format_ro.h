#pragma once
// Romanian date and number forms: dates travel as "yyyy-MM-dd" and show as
// "dd.MM.yyyy" (the grade book shows "dd/MM/yyyy"); amounts and averages show
// with two decimals and a decimal comma. Also the grammar a shown count and a
// shown class name need.
#include <QDate>
#include <QString>
#include <optional>

namespace FormatRo {
// "yyyy-MM-dd"
QString wireDate(const QDate &d);
// "dd.MM.yyyy"
QString displayDate(const QDate &d);
// "dd/MM/yyyy"
QString slashDate(const QDate &d);

// A date as the server writes it: "yyyy-MM-dd", optionally followed by a
// time ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss"); none otherwise.
std::optional<QDate> parseServerDate(const QString &text);
// A date the user typed: day, month and a four-digit year, separated by
// ".", "/", "-" or a blank ("1.1.2025", "01/01/2025"), or the eight digits
// "ddMMyyyy" together, or "yyyy-MM-dd". None for anything else and for a day
// the calendar does not have: a typed date is taken exactly or not at all.
std::optional<QDate> parseTypedDate(const QString &text);
// The server's date text as "dd/MM/yyyy"; "" stays "", a text that is not a
// server date is returned unchanged.
QString serverDateSlashed(const QString &text);

// Two decimals with a decimal comma: 9.5 -> "9,50".
QString decimal2(double value);
// Two decimals with a decimal point: 9.5 -> "9.50".
QString decimal2Point(double value);

// 1 September of the school year that holds `today`: this year's from
// September on, last year's from January to August.
QDate schoolYearStart(const QDate &today);

// A count with its noun as Romanian writes it: the singular for 1 ("1 notă"),
// the plural for 0, 2-19 and numbers ending in 01-19 ("3 note", "101 note"),
// "de" before the plural otherwise ("20 de note", "100 de note").
QString count(qint64 n, const QString &singular, const QString &plural);
// The same for a count the server sent as text: a whole number reads as
// above, any other text ("-", "") stands before the plural as it is.
QString count(const QString &n, const QString &singular, const QString &plural);

// A class name without a leading word "Clasa" (any case), blanks trimmed:
// "Clasa a IX-a A" gives "a IX-a A"; a name without the word stays as it is.
QString stripClasa(const QString &name);
// `word` ("Clasa", "clasa") before a class name whose own leading "Clasa" is
// dropped, so the word never reads twice: "Clasa a IX-a A" and "a IX-a A"
// both give "Clasa a IX-a A"; an empty name gives the word alone.
QString withClasa(const QString &word, const QString &name);
} // namespace FormatRo
