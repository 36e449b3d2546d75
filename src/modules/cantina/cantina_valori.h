#pragma once
// The canteen's value rules, one set for every canteen screen and PDF: how
// amounts are written and read, the three date texts, today and the first
// of the month, the IBAN check and the treasury test, and the payer's
// display name. Plain functions without widgets.
#include "modules/cantina/cantina_bani.h"

#include <boost/json.hpp>

#include <QDate>
#include <QList>
#include <QString>
#include <concepts>
#include <optional>

namespace json = boost::json;

namespace Cantina {

// The money rule is cantina_bani.h; these are its forms for callers that
// hold a server's or a typed number.
// The money text of an amount: the number as written (its shortest decimal
// text), rounded to the ban by the rule; no value is "0.00".
QString bani(std::optional<double> suma);
// Bani are not a number of lei: they are written by textBani.
template<std::integral T>
QString bani(T) = delete;
// An amount the user typed: "," read as ".", surrounding blanks ignored, the
// plain decimal notation; no thousands separators, no exponent. None when it
// does not read.
std::optional<double> sumaTastata(const QString &text);
// An amount of a server record (a number or a numeric text); none for
// anything else, a missing key included.
std::optional<double> sumaServer(const json::value *v);
std::optional<double> sumaServer(const json::object &o, std::string_view key);
// The money text of a server amount ("0.00" when it does not read).
QString baniServer(const json::object &o, std::string_view key);

// The number in decimal, left-padded with "0" to two characters.
QString two(int n);
// "yyyy-MM-dd".
QString iso(const QDate &d);
// The calendar date of an ISO 8601 date or date-time text (a date-time with
// a UTC designator or an offset taken in UTC); invalid when it does not read.
QDate dataDin(const QString &text);
// "dd.MM.yyyy", or "" when the text does not read as a date.
QString fmtRo(const QString &text);
// "dd/MM/yyyy" (the invoice's form), or "".
QString dataRo(const QString &text);
// Today (Clock) and the first day of its month, as ISO texts.
QString azi();
QString primaZiLuna();

// A payer's display name: `denumire` for a legal person ("PJ"), else the
// non-empty ones of `nume`, `initiala`, `prenume` joined by blanks.
QString numeClient(const json::object &client);
// The payers whose display name, or whose "cnp cui" text, holds the trimmed
// filter (case ignored); all of them for an empty filter.
QList<json::object> filtreazaClienti(const QList<json::object> &clienti, const QString &filtru);

} // namespace Cantina

// The checks of the supplier's bank account.
class CantinaValidators {
public:
    // None when acceptable (an empty IBAN is), else the reason.
    static std::optional<QString> iban(const QString &text);
    // A State Treasury account: "TREZ" anywhere in the cleaned text.
    static bool esteTrezorerie(const QString &text);
    // The account as it goes onto invoices: blanks taken out, upper case.
    static QString ibanCurat(const QString &text);
};
