/*
 * Turns the attendance administration's JSON into text and rows ready for display. citesteSituatie
 * splits an answer into attendance records, absence reasons and a map from CNP to name;
 * randInregistrare and randMotivare then make a title and subtitle of each entry, looking people
 * up in that map. The other functions word dates, hours, staff names and the summary of a bulk
 * entry. They keep no state between calls beyond two constant statics, and mostly meet absent data
 * with a fallback text or an empty list.
 */
#include "modules/condica/condica_admin.h"

#include "core/json/json_read.h"
#include "core/text/format_ro.h"

#include <QRegularExpression>

namespace CondicaAdmin {

const QList<Motiv> &motive()
{
    static const QList<Motiv> list = {
        {QStringLiteral("invoire"), QStringLiteral("Învoire")},
        {QStringLiteral("concediu_odihna"), QStringLiteral("Concediu de odihnă")},
        {QStringLiteral("concediu_medical"), QStringLiteral("Concediu medical")},
        {QStringLiteral("delegatie"), QStringLiteral("Delegație")},
        {QStringLiteral("activitate_vacanta"), QStringLiteral("În activitate (în vacanță)")},
        {QStringLiteral("absent_nemotivat"), QStringLiteral("Absent nemotivat")},
        {QStringLiteral("concediu_maternal"), QStringLiteral("Concediu maternal")},
        {QStringLiteral("concediu_paternal"), QStringLiteral("Concediu paternal")},
        {QStringLiteral("doliu"), QStringLiteral("Doliu")},
        {QStringLiteral("sarbatoare_religioasa"), QStringLiteral("Sărbătoare religioasă")},
        {QStringLiteral("altele"), QStringLiteral("Altele")},
    };
    return list;
}

// The comparison is exact, and an unknown code is returned as it is, so a type missing from
// motive() still shows: "doliu" gives "Doliu", "xyz" stays "xyz".
QString etichetaTip(const QString &tip)
{
    for (const Motiv &m : motive())
        if (m.tip == tip)
            return m.eticheta;
    return tip;
}

// The pattern is anchored at the start only, so a time may follow: "2024-03-05 08:00:00" becomes
// "05.03.2024". Other text is returned unchanged. The match guarantees the three parts indexed
// below; it does not check the calendar.
QString fmtData(const QString &s)
{
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    if (!iso.match(s).hasMatch())
        return s;
    const QStringList p = s.left(10).split(u'-');
    return p[2] + u'.' + p[1] + u'.' + p[0];
}

QString fmtData(const json::value *v) { return fmtData(jr::text(v)); }

Perioada lunaDe(const QDate &zi)
{
    // Going to the next month's first day and back one finds the month's length, leap years
    // included: 10 February 2024 gives 1 to 29 February. An invalid date gives two invalid ends.
    const QDate first(zi.year(), zi.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

QString textPerioada(const QDate &start, const QDate &stop)
{
    return start.toString(fmtRo) + QStringLiteral(" – ") + stop.toString(fmtRo);
}

QString cnpCadru(const json::object &row) { return jr::text(row, "cnp"); }

QString numeCadru(const json::object &row)
{
    const std::optional<QString> n = jr::textOpt(row, "nume");
    return n ? *n : cnpCadru(row);
}

// An empty search keeps every row, even one without a name. Otherwise only nume is searched,
// ignoring case, not the CNP that numeCadru may show in its place.
bool potrivire(const json::object &row, const QString &cautare)
{
    if (cautare.isEmpty())
        return true;
    const std::optional<QString> n = jr::textOpt(row, "nume");
    return n && n->contains(cautare, Qt::CaseInsensitive);
}

// 0 stands for an id that is absent or not readable as an integer.
qint64 idOra(const json::object &row) { return jr::intOpt(jr::member(row, "id")).value_or(0); }

// Cuts the seconds: "08:00:00" gives "08:00".
QString ora5(const QString &t) { return t.left(5); }

QString textOra(const json::object &row)
{
    return ora5(jr::text(row, "ora_start")) + QStringLiteral("–") + ora5(jr::text(row, "ora_stop"))
           + QStringLiteral(" · ") + jr::text(row, "disciplina") + QStringLiteral(" · cls ") + jr::text(row, "id_clasa");
}

QString sumar(const QString &tip, int cadre, const QString &mod, int zile)
{
    // zile counts only when mod is "zile"; with another mode the number is ignored.
    const QString cand = mod == QLatin1String("zile")
                             ? FormatRo::count(zile, QStringLiteral("zi separată"), QStringLiteral("zile separate"))
                             : QStringLiteral("pe perioadă continuă");
    return QStringLiteral("Se va completa „") + etichetaTip(tip) + QStringLiteral("\" pentru ")
           + FormatRo::count(cadre, QStringLiteral("cadru"), QStringLiteral("cadre")) + QStringLiteral(", ") + cand + u'.';
}

QString num(const json::object &nume, const QString &cnp)
{
    // A key whose value is null is treated like a missing one, and both fall back to the CNP
    // itself.
    if (const json::value *v = nume.if_contains(cnp.toStdString()); v && !v->is_null())
        return jr::text(v);
    return QStringLiteral("CNP ") + cnp;
}

bool blocat(const json::value *v) { return v && !v->is_null() && jr::text(v) == QLatin1String("1"); }

Rand randInregistrare(const json::object &e, const json::object &nume)
{
    // A record without a status counts as signed, so only an explicit "absent" sets the flag.
    const QString status = jr::text(e, "status", QStringLiteral("semnat"));
    Rand r;
    r.absent = status == QLatin1String("absent");
    r.titlu = num(nume, jr::text(e, "cnp_cadru"));
    r.subtitlu = fmtData(jr::member(e, "data")) + QStringLiteral(" • ") + jr::text(e, "nr") + QStringLiteral(" oră(e) • ") + status;
    if (blocat(jr::member(e, "blocat_admin")))
        r.subtitlu += QStringLiteral(" • 🔒 blocat");
    return r;
}

Rand randMotivare(const json::object &m, const json::object &nume)
{
    const QString cnp = jr::text(m, "cnp_cadru");
    Rand r;
    // "*" in place of a CNP means the whole unit. It is tested before the lookup, which would
    // otherwise yield "CNP *".
    r.titlu = (cnp == QLatin1String("*") ? QStringLiteral("Toată unitatea") : num(nume, cnp)) + QStringLiteral(" — ")
              + etichetaTip(jr::text(m, "tip"));
    r.subtitlu = fmtData(jr::member(m, "data_start")) + QStringLiteral(" → ") + fmtData(jr::member(m, "data_stop"));
    const QString motivare = jr::text(m, "motivare");
    if (!motivare.isEmpty())
        r.subtitlu += QStringLiteral(" • ") + motivare;
    return r;
}

Situatie citesteSituatie(const json::object &data)
{
    Situatie s;
    // A missing or non-array value gives an empty list, and elements that are not objects are
    // skipped, so positions here can differ from those in the answer. The objects are copied, so
    // the result does not depend on data staying alive.
    auto objects = [](const json::value *v) {
        QList<json::object> out;
        if (v && v->is_array())
            for (const json::value &x : v->as_array())
                if (x.is_object())
                    out.append(x.as_object());
        return out;
    };
    s.inregistrari = objects(data.if_contains("inregistrari"));
    s.motivari = objects(data.if_contains("motivari"));
    if (const json::value *n = data.if_contains("nume"); n && n->is_object())
        s.nume = n->as_object();
    return s;
}

} // namespace CondicaAdmin
