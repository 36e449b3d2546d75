#include "core/text/format_ro.h"

#include <QRegularExpression>

namespace FormatRo {

QString wireDate(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }
QString displayDate(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
QString slashDate(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

std::optional<QDate> parseServerDate(const QString &text)
{
    // Year-month-day, then nothing or a time after a blank or a "T".
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]\d{1,2}:\d{2}(?::\d{2}(?:\.\d+)?)?(?:Z|[+-]\d{2}:?\d{2})?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QDate> parseTypedDate(const QString &text)
{
    static const QRegularExpression dayFirst(QStringLiteral(R"(^(\d{1,2})([./\- ])(\d{1,2})\2([1-9]\d{3})$)"));
    static const QRegularExpression digits(QStringLiteral(R"(^(\d{2})(\d{2})([1-9]\d{3})$)"));
    static const QRegularExpression yearFirst(QStringLiteral(R"(^([1-9]\d{3})-(\d{1,2})-(\d{1,2})$)"));
    const QString t = text.trimmed();
    int day = 0, month = 0, year = 0;
    if (const QRegularExpressionMatch m = dayFirst.match(t); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        year = m.captured(4).toInt();
    } else if (const QRegularExpressionMatch m = digits.match(t); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        year = m.captured(3).toInt();
    } else if (const QRegularExpressionMatch m = yearFirst.match(t); m.hasMatch()) {
        year = m.captured(1).toInt();
        month = m.captured(2).toInt();
        day = m.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString serverDateSlashed(const QString &text)
{
    if (text.isEmpty())
        return QString();
    if (const std::optional<QDate> d = parseServerDate(text))
        return slashDate(*d);
    return text;
}

QString decimal2Point(double value) { return QString::number(value, 'f', 2); }

QString decimal2(double value)
{
    QString s = decimal2Point(value);
    s.replace(u'.', u',');
    return s;
}

QDate schoolYearStart(const QDate &today)
{
    const int year = today.month() >= 9 ? today.year() : today.year() - 1;
    return QDate(year, 9, 1);
}

QString count(qint64 n, const QString &singular, const QString &plural)
{
    const qint64 abs = n < 0 ? -n : n;
    if (abs == 1)
        return QString::number(n) + u' ' + singular;
    const qint64 rest = abs % 100;
    const bool de = abs >= 20 && (rest == 0 || rest >= 20);
    return QString::number(n) + (de ? QStringLiteral(" de ") : QStringLiteral(" ")) + plural;
}

QString count(const QString &n, const QString &singular, const QString &plural)
{
    bool ok = false;
    const qint64 v = n.trimmed().toLongLong(&ok);
    return ok ? count(v, singular, plural) : n + u' ' + plural;
}

QString stripClasa(const QString &name)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*Clasa(?:\\s+|$)"), QRegularExpression::CaseInsensitiveOption);
    QString s = name;
    s.remove(leading);
    return s.trimmed();
}

QString withClasa(const QString &word, const QString &name)
{
    const QString rest = stripClasa(name);
    return rest.isEmpty() ? word : word + u' ' + rest;
}

} // namespace FormatRo
