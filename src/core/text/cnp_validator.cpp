#include "core/text/cnp_validator.h"

#include <QDate>

int CnpValidator::cifraControl(const QString &first12)
{
    static const int weights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += first12.at(i).digitValue() * weights[i];
    const int r = sum % 11;
    return r == 10 ? 1 : r;
}

std::optional<QString> CnpValidator::valideaza(const QString &cnp)
{
    if (cnp.size() != 13)
        return QStringLiteral("CNP nu are exact 13 cifre");
    for (QChar c : cnp) {
        if (c < u'0' || c > u'9')
            return QStringLiteral("CNP conține caractere ne-numerice");
    }
    auto num = [&](int pos, int len) { return cnp.mid(pos - 1, len).toInt(); };
    const int s = num(1, 1);
    if (s == 0)
        return QStringLiteral("Prima cifră CNP trebuie 1-9");
    const int month = num(4, 2);
    if (month < 1 || month > 12)
        return QStringLiteral("Lună invalidă: %1").arg(month);
    const int day = num(6, 2);
    if (day < 1 || day > 31)
        return QStringLiteral("Zi invalidă: %1").arg(day);
    int century = 1900;
    if (s == 3 || s == 4)
        century = 1800;
    else if (s == 5 || s == 6)
        century = 2000;
    const int year = century + num(2, 2);
    if (!QDate::isValid(year, month, day))
        return QStringLiteral("Data nașterii invalidă: %1-%2-%3")
            .arg(day, 2, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(year);
    const int county = num(8, 2);
    if (county < 1)
        return QStringLiteral("Cod județ CNP invalid: %1 (minim 01)").arg(county);
    if (num(10, 3) == 0)
        return QStringLiteral("Număr ordine CNP = 000");
    const int computed = cifraControl(cnp.left(12));
    const int given = num(13, 1);
    if (computed != given)
        return QStringLiteral("Cifră de control CNP invalidă (calculată %1, primită %2)").arg(computed).arg(given);
    return std::nullopt;
}
