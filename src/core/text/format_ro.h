#pragma once
// Romanian date and number forms: dates travel as "yyyy-MM-dd" and show as
// "dd.MM.yyyy" (the grade book shows "dd/MM/yyyy"); amounts and averages show
// with two decimals and a decimal comma.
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
} // namespace FormatRo
