/*
 * Converts between the text a user types or reads and the value behind it. The parsers report
 * unusable input through their return value, none or 0, and do not throw.
 */
#include "modules/contracte/contracte_texte.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace Contracte {

QString zecimalText(double v)
{
    QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
    // 1500 prints as "1500" and gains the suffix; "1e+300", "inf" and "nan" stay as they are,
    // because ".0" would spoil them.
    if (!t.contains(u'.') && !t.contains(u'e') && std::isfinite(v))
        t += QStringLiteral(".0");
    return t;
}

std::optional<double> citesteZecimal(const QString &typed)
{
    QString t = typed.trimmed();
    // A lone separator counts as the decimal mark, so "1.234" reads as 1.234, not 1234.
    if (t.isEmpty() || t.count(u',') + t.count(u'.') > 1)
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

qint64 intregSauZero(const QString &typed)
{
    bool ok = false;
    const qint64 n = typed.trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

QString scurtat(const QString &text, int max)
{
    if (text.size() <= max)
        return text;
    // The dots come on top of `max`, so the result can be max + 3 long.
    return text.left(max) + QStringLiteral("...");
}

QString numeLuna(int month)
{
    static const std::array<const char *, 12> names{"Ianuarie",   "Februarie", "Martie",    "Aprilie",
                                                    "Mai",        "Iunie",     "Iulie",     "August",
                                                    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(names[std::size_t(month - 1)]);
}

} // namespace Contracte
