#pragma once
// The canteen's money rule, the one every canteen screen, register and PDF
// follows:
//  - an amount is a whole number of bani (hundredths of a leu), `Bani`;
//  - numbers (typed or sent by the server) are read exactly from their
//    decimal text, never through a binary double: 280.675 is 280.675;
//  - a value with more decimals (quantity × price, a VAT) is rounded to the
//    ban once, an exact half away from zero (280.675 → 280.68,
//    -0.125 → -0.13), and from then on only added;
//  - an invoice line is rounded as the invoice prints it: its value without
//    VAT, then its VAT from that rounded value; the invoice's totals are the
//    sums of the lines' rounded figures, so the lines always add up;
//  - an amount is written with two decimals, a point, no grouping;
//  - an amount leaves the client rounded to the ban.
// Plain functions without widgets.
#include <boost/json/fwd.hpp>

#include <QString>
#include <optional>
#include <string_view>

namespace Cantina {

namespace json = boost::json;

using Bani = qint64;

// An exact decimal number: `unitati` / 10^`zecimale`.
struct Numar {
    qint64 unitati = 0;
    int zecimale = 0;
};

// What a number may carry: at most this many digits before and after the
// point. Larger or finer numbers do not read (no amount of a canteen needs
// them, and every product of two of them stays exact).
inline constexpr int kCifreIntregi = 12;
inline constexpr int kCifreZecimale = 6;
// The largest amount held, in bani (10^13 lei): a line or a sum beyond it
// is refused, never wrapped.
inline constexpr Bani kBaniMax = 1'000'000'000'000'000;

// Plain decimal notation: an optional sign, digits with at most one point
// (no exponent, no grouping, no blanks). None for anything else.
std::optional<Numar> numarDin(QStringView text);
// What the user typed: every "," read as ".", surrounding blanks ignored.
std::optional<Numar> numarTastat(const QString &text);
// A double as its shortest decimal text that reads back as the same double
// (the number the server wrote: 280.675 stays 280.675).
std::optional<Numar> numarDinDouble(double v);
// A value of a server record: a JSON number, or a text read as a whole then
// as a decimal number; none for anything else, a missing value included.
std::optional<Numar> numarServer(const json::value *v);

// The number rounded to the ban; none beyond `kBaniMax`.
std::optional<Bani> inBani(const Numar &n);
// a × b rounded to the ban once (a line's value: quantity × price).
std::optional<Bani> produs(const Numar &a, const Numar &b);
// `baza` × `procent` / 100 rounded to the ban (a line's VAT).
std::optional<Bani> procent(Bani baza, const Numar &procent);

// Typed and server amounts, rounded to the ban.
std::optional<Bani> baniTastati(const QString &text);
std::optional<Bani> sumaBani(const json::value *v);
std::optional<Bani> sumaBani(const json::object &o, std::string_view key);

// Two decimals, a point, no grouping, "-" before a negative amount.
QString textBani(Bani b);
// The amount as the JSON number sent to the server (the double nearest
// the two-decimal value, which reads back as exactly that value).
double spreServer(Bani b);

} // namespace Cantina
