// The canteen's value rules (see the header).
#include "modules/cantina/cantina_valori.h"

#include "core/clock.h"
#include "core/json/json_read.h"

#include <QRegularExpression>
#include <QDateTime>

#include <cmath>
#include <cstdio>

namespace Cantina {

QString bani(std::optional<double> suma)
{
    double v = suma.value_or(0);
    if (!std::isfinite(v))
        v = 0;
    // printf rounds the exact binary value correctly; it only differs from
    // the rule on exact halves, which for a double are the odd eighths
    // (x.125, x.375, ...): those go away from zero.
    const double eighths = v * 8;
    if (std::fabs(eighths) < 9e15 && std::floor(eighths) == eighths && std::fmod(std::fabs(eighths), 2.0) == 1.0) {
        const double up = (std::floor(std::fabs(v) * 100) + 1) / 100;
        v = std::copysign(up, v);
    }
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return QString::fromLatin1(buf);
}

namespace {
std::optional<double> decimal(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!re.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}
} // namespace

std::optional<double> sumaTastata(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return decimal(t.trimmed());
}

std::optional<double> sumaServer(const json::value *v)
{
    const QString t = jr::text(v, QStringLiteral("null")).trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        return double(n);
    return decimal(t);
}

std::optional<double> sumaServer(const json::object &o, std::string_view key) { return sumaServer(jr::member(o, key)); }

QString baniServer(const json::object &o, std::string_view key) { return bani(sumaServer(o, key)); }

QString two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString iso(const QDate &d) { return QString::number(d.year()) + u'-' + two(d.month()) + u'-' + two(d.day()); }

QDate dataDin(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,]\\d+)?)?)?"
        "\\s*(Z|z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid() || m.captured(7).isEmpty())
        return d;
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!t.isValid())
        return {};
    const QString z = m.captured(7);
    int offset = 0;
    if (z.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        QString digits = z.mid(1);
        digits.remove(QLatin1Char(':'));
        offset = digits.left(2).toInt() * 3600 + digits.mid(2).toInt() * 60;
        if (z.startsWith(u'-'))
            offset = -offset;
    }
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
    static const QRegularExpression shape(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]+$"));
    if (!shape.match(s).hasMatch())
        return QStringLiteral("IBAN invalid (format).");
    if (s.size() < 15 || s.size() > 34)
        return QStringLiteral("IBAN: lungime invalidă.");
    if (s.startsWith(QLatin1String("RO")) && s.size() != 24)
        return QStringLiteral("IBAN RO trebuie să aibă 24 de caractere (are %1).").arg(s.size());
    const QString moved = s.mid(4) + s.left(4);
    int rest = 0;
    for (QChar c : moved) {
        const QString digits = c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
        for (QChar d : digits)
            rest = (rest * 10 + d.digitValue()) % 97;
    }
    if (rest != 1)
        return QStringLiteral("IBAN invalid (cifra de control nu corespunde).");
    return std::nullopt;
}

bool CantinaValidators::esteTrezorerie(const QString &text) { return curatIban(text).contains(QLatin1String("TREZ")); }
