/*
 * Turns JSON objects from replies into records and records back into JSON. The cadre_read helpers
 * decide what a missing, null or mistyped member becomes, and the fromJson() methods differ mainly
 * in which helper they pick for a key. Most oddities are absorbed as a substitute value; a
 * ReplyShapeError is thrown here for a list or object where jsonText() expects a text, and for an
 * observation without a usable id. The toJson() methods write under the same keys that fromJson()
 * reads first.
 */
#include "core/records/cadre_models.h"

#include "core/net/api_errors.h"

namespace cadre_read {

namespace {
bool absent(const json::value *v) { return !v || v->is_null(); }

// The length is passed because a string_view need not end in a zero byte.
QString keyName(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }
} // namespace

// Keeps two failures apart: a missing or null member gives `absentValue`, one that is present but
// unreadable as an integer gives `invalid`.
qint64 integer(const json::object &o, std::string_view key, qint64 absentValue, qint64 invalid)
{
    const json::value *v = jr::member(o, key);
    if (absent(v))
        return absentValue;
    return jr::intOpt(v).value_or(invalid);
}

// None here means "present but not an integer". A missing or null member gives 0, so a caller
// cannot tell it from a sent 0.
std::optional<qint64> integerOrNone(const json::object &o, std::string_view key)
{
    const json::value *v = jr::member(o, key);
    if (absent(v))
        return 0;
    return jr::intOpt(v);
}

QString text(const json::object &o, std::string_view key) { return jr::text(o, key); }

std::optional<QString> jsonText(const json::object &o, std::string_view key)
{
    const json::value *v = jr::member(o, key);
    if (absent(v))
        return std::nullopt;
    // A number or a flag is read as its text (9 gives "9"); a list or an
    // object holds no text and makes the row unreadable.
    if (v->is_object() || v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este un text").arg(keyName(key)));
    return jr::text(v);
}

bool flag(const json::object &o, std::string_view key)
{
    return jr::trueOrOne(jr::member(o, key)); // a text "1" does not count
}

} // namespace cadre_read

namespace {
using namespace cadre_read;

// None is written as an explicit null, so the key stays in the object. integerOrNone() reads that
// null back as 0, not as none.
json::value optionalInt(const std::optional<qint64> &v) { return v ? json::value(*v) : json::value(nullptr); }
json::value optionalText(const std::optional<QString> &v)
{
    return v ? json::value(jr::toJson(*v)) : json::value(nullptr);
}
} // namespace

// The parameters hide the members of the same name: std::move(numeClasa) takes from the parameter,
// and any code added to the body would see that emptied parameter unless it wrote this->numeClasa.
ClassRoom::ClassRoom(qint64 idClase, QString numeClasa, std::optional<qint64> idUnitSc, std::optional<qint64> anull,
                     std::optional<qint64> idJudet, std::optional<qint64> numarClasa, qint64 numarElevi)
    : idClase(idClase)
    , numeClasa(std::move(numeClasa))
    , idUnitSc(idUnitSc)
    , anull(anull)
    , idJudet(idJudet)
    , numarClasa(numarClasa)
    , numarElevi(numarElevi)
{}

ClassRoom ClassRoom::fromJson(const json::object &o)
{
    ClassRoom c;
    c.idClase = integer(o, "id_clase");
    // The class name comes under either key; the first one present wins.
    const json::value *name = jr::member(o, "nume_clasa");
    // Presence decides, not content: a null nume_clasa with litera "B" gives "B", but an empty
    // nume_clasa is kept and litera is not consulted. A list or object under the chosen key
    // throws, and the whole record is lost.
    c.numeClasa = (name && !name->is_null() ? jsonText(o, "nume_clasa") : jsonText(o, "litera")).value_or(QString());
    c.idUnitSc = integerOrNone(o, "id_unit_sc");
    c.anull = integerOrNone(o, "anull");
    c.idJudet = integerOrNone(o, "judet");
    c.numarClasa = integerOrNone(o, "numar_clasa");
    c.numarElevi = integer(o, "numar_elevi");
    return c;
}

json::object ClassRoom::toJson() const
{
    json::object o;
    o["id_clase"] = idClase;
    o["nume_clasa"] = jr::toJson(numeClasa);
    o["id_unit_sc"] = optionalInt(idUnitSc);
    o["anull"] = optionalInt(anull);
    o["judet"] = optionalInt(idJudet);
    o["numar_clasa"] = optionalInt(numarClasa);
    o["numar_elevi"] = numarElevi;
    return o;
}

Student Student::fromJson(const json::object &o)
{
    Student s;
    s.idEleviSiiir = integer(o, "id_elevi_siiir");
    s.cnp = text(o, "cnp");
    s.nume = text(o, "nume");
    s.prenume = text(o, "prenume");
    s.numeComplet = text(o, "nume_complet");
    // Composed only when the reply has no full name: nume "Pop", initiala_tata "A" and prenume
    // "Ion" give "Pop A. Ion".
    if (s.numeComplet.isEmpty()) {
        // Surname, father's initial with its dot, first name.
        QStringList parts;
        // Tests presence so that a missing or null name adds no part; without it, join() would
        // leave a stray space. With nume missing, the example gives "A. Ion".
        auto has = [&o](std::string_view k) {
            const json::value *v = jr::member(o, k);
            return v && !v->is_null();
        };
        if (has("nume"))
            parts << s.nume;
        const QString initiala = text(o, "initiala_tata");
        if (!initiala.isEmpty())
            parts << (initiala.endsWith(u'.') ? initiala : initiala + u'.'); // "A." is already written with its dot
        if (has("prenume"))
            parts << s.prenume;
        s.numeComplet = parts.join(u' ');
    }
    s.blocat = flag(o, "blocat");
    s.calificativ = integer(o, "calificativ");
    s.idUnitSc = integerOrNone(o, "id_unit_sc");
    return s;
}

json::object Student::toJson() const
{
    json::object o;
    o["id_elevi_siiir"] = idEleviSiiir;
    o["cnp"] = jr::toJson(cnp);
    o["nume"] = jr::toJson(nume);
    o["prenume"] = jr::toJson(prenume);
    // The composed name has to be written out, because the father's initial is not kept in the
    // record and could not be joined in again on a later read.
    o["nume_complet"] = jr::toJson(numeComplet);
    o["blocat"] = blocat;
    o["calificativ"] = calificativ;
    o["id_unit_sc"] = optionalInt(idUnitSc);
    return o;
}

// The fallback matters for a record whose numeComplet was not filled in, such as one built without
// fromJson().
QString Student::displayName() const { return numeComplet.isEmpty() ? nume + u' ' + prenume : numeComplet; }

Subject Subject::fromJson(const json::object &o)
{
    return Subject{integer(o, "id_disciplina"), text(o, "nume_disciplina")};
}

json::object Subject::toJson() const
{
    json::object o;
    o["id_disciplina"] = idDisciplina;
    o["nume_disciplina"] = jr::toJson(numeDisciplina);
    return o;
}

GradeValue GradeValue::fromJson(const json::object &o)
{
    // The values are positional, so their order must follow GradeValue's declaration.
    return GradeValue{integer(o, "id_nota"), text(o, "nota"), integerOrNone(o, "ordine")};
}

json::object GradeValue::toJson() const
{
    json::object o;
    o["id_nota"] = idNota;
    o["nota"] = jr::toJson(nota);
    o["ordine"] = optionalInt(ordine);
    return o;
}

// disciplina and nota stay optional, so a missing one differs from an empty text and is written
// back as null. data drops that difference: missing or null becomes an empty text and is written
// as "".
Grade Grade::fromJson(const json::object &o)
{
    Grade g;
    g.idNoteCatalog = integer(o, "id_note_catalog");
    g.disciplina = jsonText(o, "disciplina");
    g.idNota = integerOrNone(o, "id_nota");
    g.nota = jsonText(o, "nota");
    g.data = jsonText(o, "data").value_or(QString());
    return g;
}

json::object Grade::toJson() const
{
    json::object o;
    o["id_note_catalog"] = idNoteCatalog;
    o["disciplina"] = optionalText(disciplina);
    o["id_nota"] = optionalInt(idNota);
    o["nota"] = optionalText(nota);
    o["data"] = jr::toJson(data);
    return o;
}

Absence Absence::fromJson(const json::object &o)
{
    Absence a;
    a.idAbsenta = integer(o, "id_absenta");
    a.disciplina = jsonText(o, "disciplina");
    a.data = jsonText(o, "data").value_or(QString());
    // The number 1 and true both count as set; toJson() then writes a plain JSON flag whichever
    // form came in.
    a.motivat = flag(o, "motivat");
    a.esteAzi = flag(o, "este_azi");
    return a;
}

json::object Absence::toJson() const
{
    json::object o;
    o["id_absenta"] = idAbsenta;
    o["disciplina"] = optionalText(disciplina);
    o["data"] = jr::toJson(data);
    o["motivat"] = motivat;
    o["este_azi"] = esteAzi;
    return o;
}

// The totals are written as the record holds them and are not recounted from `absences`, so
// whoever changes the list must update them too.
json::object AbsenceSummary::toJson() const
{
    json::object o;
    o["absences"] = records::toJson(absences);
    o["total"] = total;
    o["motivate"] = motivate;
    o["nemotivate"] = nemotivate;
    o["intro_absent_oricand"] = introAbsentOricand;
    return o;
}

// Stricter than the other records: a missing, null or non-integer id throws instead of getting a
// substitute. In a loop such as ModuleData::records(), one such row gives up the whole list.
Observatie Observatie::fromJson(const json::object &o)
{
    const std::optional<qint64> id = jr::intOpt(jr::member(o, "id"));
    if (!id)
        throw ReplyShapeError(QStringLiteral("observația nu are un id numeric"));
    return Observatie{*id, text(o, "titlu"), text(o, "continut"), text(o, "creat_la")};
}

json::object Observatie::toJson() const
{
    json::object o;
    o["id"] = id;
    o["titlu"] = jr::toJson(titlu);
    o["continut"] = jr::toJson(continut);
    o["creat_la"] = jr::toJson(creatLa);
    return o;
}
