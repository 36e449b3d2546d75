/*
 * Reads the weekly timetable and subject replies into records and carries a slot through its form
 * to the JSON body of a save. The day table drives the work: the timetable is built by walking it,
 * and the form checks a slot's day against it. Wrong container shapes throw, while unreadable
 * values inside a slot take defaults. A form state comes from the initiala function, is changed by
 * the user and ends in the corp function.
 */
#include "modules/condica/condica_orar.h"

#include "core/net/api_errors.h"

#include <QStringList>

namespace {

QString cinci(const QString &t) { return t.size() >= 5 ? t.left(5) : t; }

// An integer as it is, any other value by its text; none when that is no
// whole decimal number.
std::optional<qint64> intreg(const json::object &o, std::string_view key) { return jr::intOpt(jr::member(o, key)); }

// An empty optional stands for text that is no whole number, so the caller can tell it from a real
// 0.
std::optional<int> numar(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

CondicaSlot CondicaSlot::fromJson(const json::object &o)
{
    CondicaSlot s;
    s.id = intreg(o, "id").value_or(0);
    s.ziua = jr::text(o, "ziua");
    s.oraStart = cinci(jr::text(o, "ora_start"));
    s.oraStop = cinci(jr::text(o, "ora_stop"));
    s.idDisciplina = intreg(o, "id_disciplina");
    s.disciplina = jr::textOpt(o, "disciplina");
    s.cnpProfesor = jr::textOpt(o, "cnp_profesor");
    s.numeProfesor = jr::textOpt(o, "nume_profesor");
    s.grupa = jr::textOpt(o, "grupa");
    const json::value *p = jr::member(o, "participare_obligatorie");
    // Only a readable number other than 1 makes the hour optional: 0 does, while a missing, null
    // or unreadable value leaves it compulsory.
    s.participareObligatorie = !p || p->is_null() || jr::intOpt(p).value_or(1) == 1;
    return s;
}

CondicaOrar CondicaOrar::fromJson(const json::object &o)
{
    CondicaOrar orar;
    orar.numeClasa = jr::textOpt(o, "nume_clasa");
    // The server's own count, not checked against the slots read below.
    orar.total = intreg(o, "total").value_or(0);
    const json::value *pz = jr::member(o, "pe_zile");
    const json::object *zile = nullptr;
    if (pz && !pz->is_null()) {
        if (!pz->is_object())
            throw ReplyShapeError(QStringLiteral("pe_zile nu este un obiect"));
        zile = &pz->get_object();
    }
    // Walking the table and not the reply gives five days in fixed order even when `pe_zile` is
    // missing; a day key outside the table is ignored.
    for (const CondicaOrarZile::Eticheta &z : CondicaOrarZile::zile()) {
        Zi zi{z.key, {}};
        const json::value *v = zile ? jr::member(*zile, z.key.toStdString()) : nullptr;
        // A missing or null day stays in the list with no slots; only a value of another type
        // fails the load.
        if (v && !v->is_null()) {
            if (!v->is_array())
                throw ReplyShapeError(QStringLiteral("ziua %1 nu este o listă").arg(z.key));
            for (const json::value &e : v->get_array()) {
                if (!e.is_object())
                    throw ReplyShapeError(QStringLiteral("o oră din ziua %1 nu este un obiect").arg(z.key));
                zi.sloturi.append(CondicaSlot::fromJson(e.get_object()));
            }
        }
        orar.peZile.append(std::move(zi));
    }
    return orar;
}

QList<CondicaSlot> CondicaOrar::zi(const QString &key) const
{
    for (const Zi &z : peZile)
        if (z.key == key)
            return z.sloturi;
    return {};
}

namespace CondicaOrarZile {

const QList<Eticheta> &zile()
{
    // The keys are also the member names looked up in `pe_zile`, so a changed key would read its
    // day as empty without an error.
    static const QList<Eticheta> t{
        {QStringLiteral("luni"), QStringLiteral("Luni")},         {QStringLiteral("marti"), QStringLiteral("Marți")},
        {QStringLiteral("miercuri"), QStringLiteral("Miercuri")}, {QStringLiteral("joi"), QStringLiteral("Joi")},
        {QStringLiteral("vineri"), QStringLiteral("Vineri")},
    };
    return t;
}

// The initiala function detects an unknown day by getting its key back unchanged, so every label
// must differ from its key, if only by the capital.
QString eticheta(const QString &key)
{
    for (const Eticheta &z : zile())
        if (z.key == key)
            return z.label;
    return key;
}

} // namespace CondicaOrarZile

DisciplinaOrar DisciplinaOrar::fromJson(const json::object &o)
{
    DisciplinaOrar d;
    d.idDisciplina = intreg(o, "id_disciplina");
    d.disciplina = jr::text(o, "disciplina");
    d.numeProfesor = jr::text(o, "nume_profesor");
    d.cnpProfesor = jr::textOpt(o, "cnp_profesor");
    return d;
}

QString DisciplinaOrar::text() const
{
    return numeProfesor.isEmpty() ? disciplina : disciplina + QStringLiteral(" — ") + numeProfesor;
}

namespace CondicaOrarForm {

QString badge(const CondicaSlot &s)
{
    // "08:00" gives "08"; a start without a colon is shown whole.
    return s.oraStart.isEmpty() ? QStringLiteral("?") : s.oraStart.section(u':', 0, 0);
}

QString liniaStergere(const CondicaSlot &s)
{
    return s.disciplina.value_or(QString()) + QStringLiteral("  ") + s.oraStart + QStringLiteral("–") + s.oraStop
           + QStringLiteral(" (") + CondicaOrarZile::eticheta(s.ziua) + u')';
}

// Hour and minute fall back separately: "25:10" opens at 08:10, "9:75" at 09:00 and an empty field
// at 08:00. The range checks keep QTime valid.
QTime oraInitiala(const QString &field)
{
    const QStringList parts = field.split(u':');
    std::optional<int> h = numar(parts.value(0));
    if (!h || *h < 0 || *h > 23)
        h = 8;
    std::optional<int> m = parts.size() > 1 ? numar(parts.at(1)) : std::nullopt;
    if (!m || *m < 0 || *m > 59)
        m = 0;
    return QTime(*h, *m);
}

QString textOra(const QTime &t)
{
    // Both parts are padded to two digits with zeros, so 7 and 5 give "07:05".
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

std::optional<QString> cnpPentru(const QList<DisciplinaOrar> &discipline, qint64 idDisciplina)
{
    // An entry without an id never equals the one sought. The search stops at the first match even
    // when its CNP is empty, so a later entry with the same id is not consulted.
    for (const DisciplinaOrar &d : discipline)
        if (d.idDisciplina == idDisciplina)
            return d.cnpProfesor;
    return std::nullopt;
}

Stare initiala(const std::optional<CondicaSlot> &existing, const QString &ziuaInitiala)
{
    Stare s;
    if (!existing) {
        s.ziua = ziuaInitiala;
        s.oraStart = QStringLiteral("08:00");
        s.oraStop = QStringLiteral("08:50");
        return s;
    }
    s.id = existing->id;
    // A slot whose day is none of the five (a server out of step) keeps the
    // day it is listed under, so the day list always shows a choice.
    const bool known = CondicaOrarZile::eticheta(existing->ziua) != existing->ziua;
    // An unknown day is replaced by the day the slot is listed under, and a save then sends that
    // day.
    s.ziua = known ? existing->ziua : ziuaInitiala;
    s.oraStart = existing->oraStart;
    s.oraStop = existing->oraStop;
    s.grupa = existing->grupa.value_or(QString());
    s.idDisciplina = existing->idDisciplina;
    s.cnpProfesor = existing->cnpProfesor;
    s.participareObligatorie = existing->participareObligatorie;
    return s;
}

json::object corp(const Stare &s)
{
    // Boost.JSON objects keep insertion order, so the order of these assignments is the order of
    // the members sent.
    json::object o;
    // The id is left out for a new slot and not sent as null or 0.
    if (s.id)
        o["id"] = *s.id;
    o["ziua"] = jr::toJson(s.ziua);
    o["ora_start"] = jr::toJson(s.oraStart.trimmed());
    o["ora_stop"] = jr::toJson(s.oraStop.trimmed());
    o["id_disciplina"] = s.idDisciplina.value_or(0);
    if (s.cnpProfesor)
        o["cnp_profesor"] = jr::toJson(*s.cnpProfesor);
    // A blank group is left out of the body, as is an unknown CNP above.
    const QString grupa = s.grupa.trimmed();
    if (!grupa.isEmpty())
        o["grupa"] = jr::toJson(grupa);
    o["participare_obligatorie"] = s.participareObligatorie ? 1 : 0;
    return o;
}

} // namespace CondicaOrarForm
