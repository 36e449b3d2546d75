/*
 * Turns pasted map text and the server's location replies into values for the locations screen and
 * its form, and typed values back into what is sent. Coordinates pass through one parser, which
 * answers with a pair, a message or neither. The settings load is strict about the numbers and
 * shapes it needs and throws on a wrong type, while the card lines and the form fall back to
 * default texts. The functions share no changing state, so they can be called in any order.
 */
#include "modules/condica/condica_locatii.h"

#include "core/net/api_errors.h"

#include <QRegularExpression>

namespace Condica {

namespace {
// "(?<![\d.])": nothing of a number before it, so no number is read from
// the middle of a longer one.
const QRegularExpression &adresaHarta()
{
    // One pattern reads both address forms: "@46.567,26.9145" and "!3d46.567!4d26.9145" each give
    // latitude in the first group and longitude in the second. The leftmost match in the text
    // wins.
    static const QRegularExpression re(QStringLiteral(R"([@!]3?d?(?<![\d.])(-?\d{1,3}\.\d+)[,!]+4?d?(?<![\d.])(-?\d{1,3}\.\d+))"));
    return re;
}
const QRegularExpression &numar()
{
    static const QRegularExpression re(QStringLiteral(R"((?<![\d.])-?\d{1,3}\.\d+)"));
    return re;
}
} // namespace

// An empty or blank field returns neither a pair nor a message, so the caller can tell "nothing
// typed" from "not understood".
Parsare parseazaCoordonate(const QString &text)
{
    Parsare out;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return out;
    std::optional<Coordonate> c;
    if (const QRegularExpressionMatch m = adresaHarta().match(t); m.hasMatch()) {
        c = Coordonate{m.captured(1).toDouble(), m.captured(2).toDouble()};
    } else {
        // Reached only without a map address. A number needs a decimal point, so "Corp 2: 46.5670,
        // 26.9145" skips the 2 and gives 46.567 and 26.9145; later numbers are ignored.
        QList<double> nums;
        for (QRegularExpressionMatchIterator it = numar().globalMatch(t); it.hasNext() && nums.size() < 2;)
            nums << it.next().captured(0).toDouble();
        if (nums.size() == 2)
            c = Coordonate{nums[0], nums[1]};
    }
    if (!c) {
        out.mesaj = mesajNegasit;
        return out;
    }
    // The limits themselves pass, so latitude 90 is accepted. The pair 0, 0 is refused although it
    // lies in range; a single zero is not.
    if (c->lat < -90 || c->lat > 90 || c->lng < -180 || c->lng > 180 || (c->lat == 0 && c->lng == 0)) {
        out.mesaj = mesajInterval;
        return out;
    }
    out.coord = c;
    return out;
}

QString sase(double v) { return QString::number(v, 'f', 6); }

QString recunoscut(const Coordonate &c)
{
    return QStringLiteral("Recunoscut:  Lat %1 · Lng %2").arg(sase(c.lat), sase(c.lng));
}

bool gpsObligatoriu(const json::value *v)
{
    if (!v)
        return true;
    // The text must be exactly "1"; "true" or " 1" reads as off.
    if (v->is_string())
        return v->as_string() == "1";
    return jr::isOne(v);
}

qint64 razaDinText(const QString &text, qint64 built)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? v : built;
}

namespace {
// A whole JSON number (an integral real counts); none when absent or null.
std::optional<qint64> wholeMember(const json::object &o, std::string_view key, const char *what)
{
    const json::value *v = jr::member(o, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->as_int64();
    // A larger unsigned value would not fit qint64, so it falls through to the throw at the end.
    if (v->is_uint64() && v->as_uint64() <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(v->as_uint64());
    // Comparing back with the real rejects a fraction: 300.0 is taken as 300, 300.5 throws.
    if (v->is_double()) {
        if (const std::optional<qint64> w = jr::wholeOf(v->as_double()); w && double(*w) == v->as_double())
            return w;
    }
    throw ReplyShapeError(QString::fromLatin1(what));
}
} // namespace

// Nothing partial comes out: the first value of a wrong type throws and the load fails as a whole.
// An absent or null id, name or radius is no error.
Setari citesteSetari(const json::object &whoami, const json::object &setari, const json::array &locatii)
{
    Setari s;
    s.idUnit = wholeMember(whoami, "id_unit_sc", "id_unit_sc");
    if (const json::value *n = jr::member(whoami, "denumire_unit"); n && !n->is_null()) {
        if (!n->is_string())
            throw ReplyShapeError(QStringLiteral("denumire_unit"));
        s.numeUnit = jr::text(n);
    }
    s.gps = gpsObligatoriu(jr::member(setari, "gps_obligatoriu"));
    // 300 stands in only for an absent or null radius; a text such as "300" throws.
    s.razaDefault = wholeMember(setari, "raza_default", "raza_default").value_or(300);
    for (const json::value &l : locatii) {
        if (!l.is_object())
            throw ReplyShapeError(QStringLiteral("locatii"));
        s.locatii << l.as_object();
    }
    return s;
}

QString titluBanner(const Setari &s)
{
    // A unit without an id still gets a banner, with "-" as its code.
    const QString cod = s.idUnit ? QString::number(*s.idUnit) : QStringLiteral("-");
    if (s.numeUnit)
        return QStringLiteral("Unitatea: %1 (cod %2)").arg(*s.numeUnit, cod);
    return QStringLiteral("Unitatea curentă (cod %1)").arg(cod);
}

QString titluLocatie(const json::object &l)
{
    const QString d = jr::text(l, "denumire");
    return d.isEmpty() ? QStringLiteral("Locație școală") : d;
}

QString liniaCoordonate(const json::object &l)
{
    // Each coordinate falls back to "-" on its own, so a card can show a latitude without a
    // longitude.
    const auto coord = [&l](std::string_view key) {
        const std::optional<double> d = jr::numberOpt(jr::member(l, key));
        return d ? sase(*d) : QStringLiteral("-");
    };
    return QStringLiteral("Lat: %1,  Lng: %2").arg(coord("gps_lat"), coord("gps_lng"));
}

bool esteActiva(const json::object &l)
{
    const json::value *a = jr::member(l, "activ");
    // A location without the "activ" member counts as active, and the form's switch and the card's
    // INACTIVĂ mark both rest on this.
    return !a || jr::isOne(a);
}

QString liniaRaza(const json::object &l, qint64 razaDefault)
{
    const json::value *r = jr::member(l, "raza_metri");
    QString out = QStringLiteral("Rază: ") + (r && !r->is_null() ? jr::text(r) : QString::number(razaDefault))
                  + QStringLiteral(" m");
    if (!esteActiva(l))
        out += QStringLiteral("   •  INACTIVĂ");
    return out;
}

std::optional<QString> adresa(const json::object &l)
{
    const QString a = jr::text(l, "adresa");
    if (a.trimmed().isEmpty())
        return std::nullopt;
    // The blank test works on a trimmed copy, but the text returned keeps its own spaces.
    return a;
}

std::optional<qint64> idLocatie(const json::object &l) { return jr::intOpt(jr::member(l, "id")); }

// The defaults are set first and an existing location then overrides them, so a missing name or
// radius keeps "Corp principal" or the default radius.
FormLocatie formInitial(const std::optional<json::object> &existing, qint64 razaDefault)
{
    FormLocatie f;
    f.denumire = QStringLiteral("Corp principal");
    f.raza = QString::number(razaDefault);
    if (!existing)
        return f;
    const json::object &e = *existing;
    if (const QString d = jr::text(e, "denumire"); !d.isEmpty())
        f.denumire = d;
    f.adresa = jr::text(e, "adresa");
    if (const json::value *r = jr::member(e, "raza_metri"); r && !r->is_null())
        f.raza = jr::text(r);
    f.activ = esteActiva(e);
    const std::optional<double> lat = jr::numberOpt(jr::member(e, "gps_lat"));
    const std::optional<double> lng = jr::numberOpt(jr::member(e, "gps_lng"));
    // The pair and its text are filled together or not at all: a lone latitude leaves the field
    // empty.
    if (lat && lng) {
        f.coord = Coordonate{*lat, *lng};
        f.coordonate = sase(*lat) + QStringLiteral(", ") + sase(*lng);
    }
    return f;
}

QString denumireTrimisa(const QString &typed)
{
    const QString t = typed.trimmed();
    return t.isEmpty() ? QStringLiteral("Locație școală") : t;
}

std::optional<QString> adresaTrimisa(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

qint64 razaTrimisa(const QString &typed, qint64 razaDefault)
{
    bool ok = false;
    const qint64 v = typed.trimmed().toLongLong(&ok);
    // Empty text or one that is no whole number, such as "12,5", sends the default radius.
    return ok ? v : razaDefault;
}

} // namespace Condica
