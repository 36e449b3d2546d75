/*
 * Converts the student's records between JSON objects and plain structs, and builds the two
 * display texts made from their fields. Each fromJson() reads through the lenient jr helpers, and
 * the matching toJson() writes the same keys back, so a key changed on one side must be changed on
 * the other. Fields that may be missing are kept as optionals and written as an explicit null.
 */
#include "modules/elev/elev_models.h"

namespace {
// An empty optional becomes a JSON null, so the key is still written. A stored 0 stays 0 and is
// not confused with a missing value.
json::value optionalInt(const std::optional<qint64> &v) { return v ? json::value(*v) : json::value(nullptr); }
json::value optionalText(const std::optional<QString> &v)
{
    return v ? json::value(jr::toJson(*v)) : json::value(nullptr);
}
} // namespace

AnScolar AnScolar::fromJson(const json::object &o)
{
    // Positional initialisation: the order here must follow the field order of the struct. Both
    // fields are qint64, so a swap would go unnoticed.
    return AnScolar{jr::toInt(o, "id_an_scolar"), jr::toInt(o, "anull")};
}

json::object AnScolar::toJson() const
{
    json::object o;
    o["id_an_scolar"] = idAnScolar;
    o["anull"] = anull;
    return o;
}

// Only the first year is stored; the second is computed, so 2024 gives "2024 / 2025".
QString AnScolar::displayName() const { return QStringLiteral("%1 / %2").arg(anull).arg(anull + 1); }

DetaliiElev DetaliiElev::fromJson(const json::object &o)
{
    DetaliiElev d;
    d.nume = jr::text(o, "nume");
    d.initialaTata = jr::text(o, "initiala_tata");
    d.prenume = jr::text(o, "prenume");
    d.cnpElev = jr::text(o, "cnp_elev");
    d.dataNastere = jr::text(o, "data_nastere");
    d.sex = jr::text(o, "sex");
    d.nationalitate = jr::text(o, "nationalitate");
    d.cetatenie = jr::text(o, "cetatenie");
    d.clasa = jr::text(o, "clasa");
    d.unitate = jr::text(o, "unitate");
    return d;
}

json::object DetaliiElev::toJson() const
{
    json::object o;
    o["nume"] = jr::toJson(nume);
    o["initiala_tata"] = jr::toJson(initialaTata);
    o["prenume"] = jr::toJson(prenume);
    o["cnp_elev"] = jr::toJson(cnpElev);
    o["data_nastere"] = jr::toJson(dataNastere);
    o["sex"] = jr::toJson(sex);
    o["nationalitate"] = jr::toJson(nationalitate);
    o["cetatenie"] = jr::toJson(cetatenie);
    o["clasa"] = jr::toJson(clasa);
    o["unitate"] = jr::toJson(unitate);
    return o;
}

QString DetaliiElev::numeComplet() const
{
    // The dot and its space belong to the initial, so a missing initial leaves neither behind:
    // "Popescu", "I", "Ana" give "Popescu I. Ana", and without the initial "Popescu Ana".
    const QString initiala = initialaTata.isEmpty() ? QString() : initialaTata + QStringLiteral(". ");
    return nume + u' ' + initiala + prenume;
}

CarnetEntry CarnetEntry::fromJson(const json::object &o)
{
    CarnetEntry c;
    c.disciplineNotare = jr::text(o, "discipline_notare");
    // The line breaks are kept here; the PDF service and the record-book tab split the text into
    // grades themselves.
    c.nota = jr::text(o, "nota");
    c.numarAbsente = jr::toInt(o, "numar_absente");
    c.numarAbsenteMotivate = jr::toInt(o, "numar_absente_motivate");
    c.mediaNote = jr::text(o, "media_note");
    c.profesor = jr::text(o, "profesor");
    return c;
}

json::object CarnetEntry::toJson() const
{
    json::object o;
    o["discipline_notare"] = jr::toJson(disciplineNotare);
    o["nota"] = jr::toJson(nota);
    o["numar_absente"] = numarAbsente;
    o["numar_absente_motivate"] = numarAbsenteMotivate;
    o["media_note"] = jr::toJson(mediaNote);
    o["profesor"] = jr::toJson(profesor);
    return o;
}

NotaCatalog NotaCatalog::fromJson(const json::object &o)
{
    NotaCatalog n;
    n.disciplina = jr::text(o, "disciplina");
    n.data = jr::text(o, "data");
    // These four stay optional, so that an absence without a grade differs from a grade with an
    // empty text; esteNota() tests for both cases.
    n.nota = jr::textOpt(o, "nota");
    n.tip = jr::textOpt(o, "tip");
    n.absenta = jr::intOpt(jr::member(o, "absenta"));
    n.motivata = jr::intOpt(jr::member(o, "motivata"));
    return n;
}

json::object NotaCatalog::toJson() const
{
    json::object o;
    o["disciplina"] = jr::toJson(disciplina);
    o["data"] = jr::toJson(data);
    o["nota"] = optionalText(nota);
    o["tip"] = optionalText(tip);
    o["absenta"] = optionalInt(absenta);
    o["motivata"] = optionalInt(motivata);
    return o;
}
