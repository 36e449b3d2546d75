// The canteen's money rule (see the header).
#include "modules/cantina/cantina_bani.h"

#include "core/json/json_read.h"

#include <boost/json.hpp>

#include <charconv>
#include <cmath>

namespace Cantina {

namespace {

using Wide = __int128;

// For n of zero or less the result is 1. The wide type holds powers up to 10^38, far beyond what a
// qint64 could.
Wide putere10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// `v` / 10^`zecimale` rounded to the ban, an exact half away from zero.
std::optional<Bani> rotunjit(Wide v, int zecimale)
{
    Wide b;
    if (zecimale <= 2) {
        b = v * putere10(2 - zecimale);
    } else {
        // 280.675 arrives as 280675 with 3 decimals: d is 10, the quotient 28067 and the remainder
        // 5; twice 5 reaches 10, so the result is 28068 bani.
        const Wide d = putere10(zecimale - 2);
        // Rounding works on the magnitude and the sign returns afterwards, so halves move away
        // from zero on both sides: -125 with 3 decimals gives 12, then 13, then -13.
        const Wide a = v < 0 ? -v : v;
        Wide q = a / d;
        if ((a % d) * 2 >= d)
            ++q;
        b = v < 0 ? -q : q;
    }
    // Checked while the value is still wide; after narrowing to `Bani` an overflow could no longer
    // be seen.
    if (b > kBaniMax || b < -kBaniMax)
        return std::nullopt;
    return Bani(b);
}

} // namespace

// Either side of the point may be empty, but not both: ".5" and "5." read, while "." and "-"
// don't.
std::optional<Numar> numarDin(QStringView text)
{
    qsizetype i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negativ = text[i] == u'-';
        ++i;
    }
    QString intregi, zecimale;
    bool punct = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !punct) {
            punct = true;
        } else if (c >= u'0' && c <= u'9') {
            (punct ? zecimale : intregi).append(c);
        } else {
            return std::nullopt;
        }
    }
    if (intregi.isEmpty() && zecimale.isEmpty())
        return std::nullopt;
    // Zeros that carry no value go before the digits are counted, so padding can't make a number
    // too long: "0280.500" becomes 2805 with 1 decimal, and "0" becomes 0 with none.
    while (intregi.startsWith(u'0'))
        intregi.remove(0, 1);
    while (zecimale.endsWith(u'0'))
        zecimale.chop(1);
    // At most 12 + 6 = 18 digits remain, which fit a qint64, so the loop below can't overflow.
    if (intregi.size() > kCifreIntregi || zecimale.size() > kCifreZecimale)
        return std::nullopt;
    Numar n;
    n.zecimale = int(zecimale.size());
    for (const QChar c : intregi + zecimale)
        n.unitati = n.unitati * 10 + (c.unicode() - u'0');
    if (negativ)
        n.unitati = -n.unitati;
    return n;
}

// Grouped input is refused, not guessed at: "1.234,50" turns into "1.234.50", whose second point
// `numarDin` rejects.
std::optional<Numar> numarTastat(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return numarDin(t);
}

std::optional<Numar> numarDinDouble(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // The shortest fixed-point text that reads back as `v`.
    char buf[400];
    // Fixed notation avoids the exponent `numarDin` would refuse; 400 characters hold the shortest
    // fixed text of any finite double.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc())
        return std::nullopt;
    return numarDin(QString::fromLatin1(buf, int(r.ptr - buf)));
}

std::optional<Numar> numarServer(const json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64()) {
        const qint64 n = v->get_int64();
        if (n > qint64(1e12) || n < -qint64(1e12))
            return std::nullopt;
        return Numar{n, 0};
    }
    if (v->is_uint64())
        return v->get_uint64() <= 1'000'000'000'000ULL ? std::optional<Numar>(Numar{qint64(v->get_uint64()), 0}) : std::nullopt;
    if (v->is_double())
        return numarDinDouble(v->get_double());
    const QString t = jr::text(v).trimmed();
    if (const std::optional<Numar> n = numarDin(t))
        return n;
    // A numeric text with an exponent reads as the number it writes.
    bool ok = false;
    // The "e" is required so that the double can't let in what `numarDin` refused: "0.1234567" has
    // too many decimals and stays refused, while "1.5e3" reads as 1500.
    const double d = t.toDouble(&ok);
    if (!ok || !t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return std::nullopt;
    return numarDinDouble(d);
}

std::optional<Bani> inBani(const Numar &n) { return rotunjit(n.unitati, n.zecimale); }

// Each factor read from text has up to 18 digits, so the product can need 36 and must be formed in
// the wide type. For 3 × 1.255 it is 3765 with 3 decimals, rounded to 377 bani.
std::optional<Bani> produs(const Numar &a, const Numar &b)
{
    return rotunjit(Wide(a.unitati) * b.unitati, a.zecimale + b.zecimale);
}

// For 28068 bani at 19 percent the product is 533292 with 4 decimals, which rounds to 5333 bani.
std::optional<Bani> procent(Bani baza, const Numar &p)
{
    // In lei: (bani / 100) × (p / 100), four more decimals.
    return rotunjit(Wide(baza) * p.unitati, p.zecimale + 4);
}

std::optional<Bani> baniTastati(const QString &text)
{
    const std::optional<Numar> n = numarTastat(text);
    return n ? inBani(*n) : std::nullopt;
}

std::optional<Bani> sumaBani(const json::value *v)
{
    const std::optional<Numar> n = numarServer(v);
    return n ? inBani(*n) : std::nullopt;
}

std::optional<Bani> sumaBani(const json::object &o, std::string_view key) { return sumaBani(jr::member(o, key)); }

QString textBani(Bani b)
{
    // The sign is written separately because -5 / 100 is 0 and would lose it; the padding makes -5
    // read "-0.05", not "-0.5".
    const qint64 a = b < 0 ? -b : b;
    return (b < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
           + QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

double spreServer(Bani b)
{
    // The shortest text of the amount read as a double: exactly what a
    // parser of "280.68" gives.
    return textBani(b).toDouble();
}

} // namespace Cantina
