/*
 * Helpers for end-of-year data: they choose and build class records, turn qualifier codes into
 * labels and colours, read loosely typed JSON values and check a typed grade. They keep no state
 * between calls. Values that cannot be read come back as empty results, not as exceptions, and
 * classFromEntry relies on this to fall back to the reference class.
 */
#include "modules/cadre/screens/end_of_year.h"

#include "core/text/format_ro.h"
#include "ui/theme.h"

#include <QRegularExpression>
#include <cmath>

namespace Cadre::EndOfYear {

// The first class with both year and unit wins, even behind incomplete ones. If none has both, the
// first class is returned as it is, so callers must still check its fields.
std::optional<ClassRoom> referenceClass(const QList<ClassRoom> &classes)
{
    for (const ClassRoom &c : classes) {
        if (c.anull && c.idUnitSc)
            return c;
    }
    if (classes.isEmpty())
        return std::nullopt;
    return classes.first();
}

ClassRoom classFromEntry(const json::object &entry, const ClassRoom &reference)
{
    // An entry without a readable id gets 0.
    const qint64 id = looseInt(jr::member(entry, "id_clasa")).value_or(0);
    const std::optional<qint64> unit = looseInt(jr::member(entry, "id_unit_sc"));
    const std::optional<qint64> anull = looseInt(jr::member(entry, "anull"));
    // Unit and year are replaced separately, so an entry with only a year keeps the reference's
    // unit. The county always comes from the reference.
    return ClassRoom(id, FormatRo::stripClasa(jr::text(entry, "nume")), unit ? unit : reference.idUnitSc,
                     anull ? anull : reference.anull, reference.idJudet, id, 0);
}

std::optional<QString> calificativLabel(qint64 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("FB");
    case 2:
        return QStringLiteral("B");
    case 3:
        return QStringLiteral("S");
    case 4:
        return QStringLiteral("I");
    default:
        return std::nullopt;
    }
}

// Uses the same codes as calificativLabel; keep the two switches in step.
QColor culoare(qint64 code)
{
    switch (code) {
    case 1:
        return AppTheme::success;
    case 2:
        return AppTheme::primary;
    case 3:
        return AppTheme::warning;
    case 4:
        return AppTheme::error;
    default:
        return AppTheme::grey;
    }
}

std::optional<qint64> looseInt(const json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->as_int64();
    if (v->is_uint64())
        return qint64(v->as_uint64());
    if (v->is_double()) {
        const double d = v->as_double();
        // 7.0 is read as 7, while 7.5 gives nothing and is not rounded.
        if (std::isfinite(d) && d == std::floor(d))
            return qint64(d);
        return std::nullopt;
    }
    if (v->is_string()) {
        bool ok = false;
        const qint64 n = jr::fromJson(v->get_string()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return std::nullopt;
}

QString looseText(const json::value *v)
{
    if (!v || v->is_null())
        return QString();
    if (v->is_string())
        return jr::fromJson(v->get_string());
    // Other values become their JSON text: 7 gives "7" and true gives "true".
    return QString::fromStdString(json::serialize(*v));
}

GradeInput readGrade(const QString &typed)
{
    QString t = typed.trimmed();
    t.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]*)?$|^\\.[0-9]+$"));
    bool ok = number.match(t).hasMatch();
    const double v = ok ? t.toDouble(&ok) : 0;
    if (!ok)
        return {std::nullopt, QStringLiteral("Introduceți un număr (ex: 5.00)")};
    // Checked before rounding, so 10.004 is refused and does not become 10.00.
    if (v < 1 || v > 10)
        return {std::nullopt, QStringLiteral("Nota trebuie să fie între 1.00 și 10.00")};
    // Round half away from zero on the decimal value, as the typed text means it.
    const double rounded = std::round(v * 100.0 + 1e-9) / 100.0;
    // 1.005 times 100 is slightly under 100.5 in binary; the tiny addition lifts it, giving
    // "1.01". "7,5" gives "7.50".
    return {QString::number(rounded, 'f', 2), QString()};
}

} // namespace Cadre::EndOfYear
