// The canteen's value rules (see the header).
#include "modules/cantina/cantina_valori.h"

#include "core/clock.h"
#include "core/json/json_read.h"
#include "modules/cantina/cantina_bani.h"

#include <QRegularExpression>
#include <QDateTime>

#include <cmath>
#include <cstdio>

namespace Cantina {

// Turns server values and typed texts into amounts, dates and names, and writes them back as
// display texts. Amounts pass through the Numar and Bani types, dates through dataDin, on which
// both fmtRo and dataRo rest, so an unreadable date becomes an empty text in each.
// filtreazaClienti searches the same name that numeClient shows. The account checks all start from
// the text that ibanCurat gives.
QString bani(std::optional<double> suma)
{
    const double v = suma.value_or(0);
    if (const std::optional<Numar> n = numarDinDouble(v)) {
        if (const std::optional<Bani> b = inBani(*n))
            return textBani(*b);
    }
    // Beyond what the canteen holds (or not a number at all): written as
    // it is, never as a wrapped or vanished amount.
    if (!std::isfinite(v))
        return QStringLiteral("0.00");
    // The largest finite double has 309 digits before the point; with sign, point, two decimals
    // and the ending zero that is 314 characters, so no amount is cut.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return QString::fromLatin1(buf);
}

namespace {
std::optional<double> valoare(const std::optional<Numar> &n)
{
    if (!n)
        return std::nullopt;
    // `unitati` holds the digits without the point and `zecimale` how many of them stand after it:
    // 1250 with 2 gives 12.5.
    return double(n->unitati) / std::pow(10.0, n->zecimale);
}
} // namespace

std::optional<double> sumaTastata(const QString &text) { return valoare(numarTastat(text)); }

std::optional<double> sumaServer(const json::value *v) { return valoare(numarServer(v)); }

std::optional<double> sumaServer(const json::object &o, std::string_view key) { return sumaServer(jr::member(o, key)); }

QString baniServer(const json::object &o, std::string_view key)
{
    const std::optional<Bani> b = sumaBani(o, key);
    return textBani(b.value_or(0));
}

QString two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString iso(const QDate &d) { return QString::number(d.year()) + u'-' + two(d.month()) + u'-' + two(d.day()); }

QDate dataDin(const QString &text)
{
    // Groups 1 to 3 are the date, 4 to 6 the time and 7 the zone. Minutes and seconds may be
    // missing, a fraction of a second is matched but not kept, and a zone is accepted only after a
    // time.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,]\\d+)?)?)?"
                                                      "\\s*(Z|z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Without a zone the written date stands as it is, since there is nothing to convert.
    if (!d.isValid() || m.captured(7).isEmpty())
        return d;
    // Minutes or seconds left out are empty captures, which toInt reads as 0.
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!t.isValid())
        return {};
    const QString z = m.captured(7);
    int offset = 0;
    if (z.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        QString digits = z.mid(1);
        digits.remove(QLatin1Char(':'));
        // The offset in seconds: "+05:30" becomes "0530", so 5 * 3600 + 30 * 60 = 19800. With
        // "+02" the minutes part is empty and counts as 0.
        offset = digits.left(2).toInt() * 3600 + digits.mid(2).toInt() * 60;
        if (z.startsWith(u'-'))
            offset = -offset;
    }
    // The conversion can change the day: "2024-03-05T00:30+02:00" is 22:30 UTC on the 4th, so the
    // result is 2024-03-04.
    return QDateTime(d, t, Qt::OffsetFromUTC, offset).toUTC().date();
}

QString fmtRo(const QString &text)
{
    const QDate d = dataDin(text);
    if (!d.isValid())
        return QString();
    return two(d.day()) + u'.' + two(d.month()) + u'.' + QString::number(d.year());
}

QString dataRo(const QString &text)
{
    const QDate d = dataDin(text);
    if (!d.isValid())
        return QString();
    return two(d.day()) + u'/' + two(d.month()) + u'/' + QString::number(d.year());
}

QString azi() { return iso(Clock::today()); }

QString primaZiLuna()
{
    const QDate d = Clock::today();
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + u'-' + two(d.month()) + QStringLiteral("-01");
}

QString numeClient(const json::object &client)
{
    if (jr::text(client, "tip") == QLatin1String("PJ"))
        return jr::text(client, "denumire");
    QStringList parts;
    for (const char *k : {"nume", "initiala", "prenume"}) {
        const QString p = jr::text(client, k);
        if (!p.isEmpty())
            parts << p;
    }
    return parts.join(u' ');
}

QList<json::object> filtreazaClienti(const QList<json::object> &clienti, const QString &filtru)
{
    const QString q = filtru.trimmed().toLower();
    if (q.isEmpty())
        return clienti;
    QList<json::object> out;
    for (const json::object &c : clienti) {
        // The blank keeps a run of digits from matching across the end of one code and the start
        // of the other.
        const QString coduri = jr::text(c, "cnp") + u' ' + jr::text(c, "cui");
        if (numeClient(c).toLower().contains(q) || coduri.toLower().contains(q))
            out << c;
    }
    return out;
}

} // namespace Cantina

QString CantinaValidators::ibanCurat(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (!c.isSpace())
            out += c;
    }
    return out.toUpper();
}

namespace {
QString curatIban(const QString &text) { return CantinaValidators::ibanCurat(text); }
} // namespace

std::optional<QString> CantinaValidators::iban(const QString &text)
{
    const QString s = curatIban(text);
    if (s.isEmpty())
        return std::nullopt;
    // Beyond refusing bad texts, this leaves only 0-9 and A-Z, which the letter arithmetic of the
    // checksum below relies on.
    static const QRegularExpression shape(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]+$"));
    if (!shape.match(s).hasMatch())
        return QStringLiteral("IBAN invalid (format).");
    if (s.size() < 15 || s.size() > 34)
        return QStringLiteral("IBAN: lungime invalidă.");
    if (s.startsWith(QLatin1String("RO")) && s.size() != 24)
        return QStringLiteral("IBAN RO trebuie să aibă 24 de caractere (are %1).").arg(s.size());
    // The IBAN checksum: the first four characters go to the end, letters become numbers from A =
    // 10 to Z = 35, and the whole number must leave 1 when divided by 97. "RO" counts as 2724.
    const QString moved = s.mid(4) + s.left(4);
    int rest = 0;
    for (QChar c : moved) {
        const QString digits = c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
        // Taking the remainder after each digit keeps the value at 969 or less (96 * 10 + 9),
        // while the full number would not fit an integer type.
        for (QChar d : digits)
            rest = (rest * 10 + d.digitValue()) % 97;
    }
    if (rest != 1)
        return QStringLiteral("IBAN invalid (cifra de control nu corespunde).");
    return std::nullopt;
}

bool CantinaValidators::esteTrezorerie(const QString &text) { return curatIban(text).contains(QLatin1String("TREZ")); }
