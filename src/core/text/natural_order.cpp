// Natural order through the collator's numeric mode, and class labels by
// their year of study first (see the header).
#include "core/text/natural_order.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace NaturalOrder {

namespace {
const QCollator &collator()
{
    // Made once: a collator is costly to build and a sort compares often.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Romanian, QLocale::Romania));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}
} // namespace

int compare(const QString &a, const QString &b)
{
    if (const int c = collator().compare(a, b); c != 0)
        return c;
    return QString::compare(a, b);
}

Key key(const QString &text) { return Key{collator().sortKey(text), text}; }

int compareKeys(const Key &a, const Key &b)
{
    if (const int c = a.sort.compare(b.sort); c != 0)
        return c;
    return QString::compare(a.text, b.text);
}

namespace {

// The year of study a class label names; none when it names none.
std::optional<int> anStudiu(const QString &label)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    static const QStringList romane{QStringLiteral("I"),    QStringLiteral("II"),   QStringLiteral("III"),
                                    QStringLiteral("IV"),   QStringLiteral("V"),    QStringLiteral("VI"),
                                    QStringLiteral("VII"),  QStringLiteral("VIII"), QStringLiteral("IX"),
                                    QStringLiteral("X"),    QStringLiteral("XI"),   QStringLiteral("XII"),
                                    QStringLiteral("XIII"), QStringLiteral("XIV"),  QStringLiteral("XV")};
    for (auto it = word.globalMatch(label); it.hasNext();) {
        const QString w = it.next().captured();
        if (w.startsWith(QStringLiteral("preg"), Qt::CaseInsensitive))
            return 0;
        qsizetype digits = 0;
        while (digits < w.size() && w[digits].isDigit() && w[digits].unicode() < 128)
            ++digits;
        if (digits > 0 && digits <= 4)
            return w.left(digits).toInt();
        if (const qsizetype i = romane.indexOf(w); i >= 0)
            return int(i) + 1;
    }
    return std::nullopt;
}

} // namespace

int compareClase(const QString &a, const QString &b)
{
    const std::optional<int> ya = anStudiu(a);
    const std::optional<int> yb = anStudiu(b);
    if (ya.has_value() != yb.has_value())
        return ya ? -1 : 1;
    if (ya && *ya != *yb)
        return *ya < *yb ? -1 : 1;
    return compare(a, b);
}

} // namespace NaturalOrder
