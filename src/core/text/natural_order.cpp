// Natural order through the collator's numeric mode (see the header).
#include "core/text/natural_order.h"

#include <QCollator>
#include <QLocale>

namespace NaturalOrder {

int compare(const QString &a, const QString &b)
{
    // Made once: a collator is costly to build and a sort compares often.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Romanian, QLocale::Romania));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    if (const int c = collator.compare(a, b); c != 0)
        return c;
    return QString::compare(a, b);
}

} // namespace NaturalOrder
