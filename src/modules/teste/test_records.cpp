/*
 * Turns the server's JSON objects into plain records and, for generated questions and the class of
 * a launch, back into JSON. Each fromJson picks its fields by key through at, txt and the TestRead
 * readers, where a missing number or flag ends in a default. List fields go through objectList
 * first, which throws ReplyShapeError on a wrong shape, so a question is either read whole or not
 * returned. Stored records take their flags through lenientFlag, generated ones through
 * jr::isTrue.
 */
#include "modules/teste/test_records.h"

#include "core/net/api_errors.h"

namespace TestRead {

qint64 _toInt(const json::value *v) { return jr::toInt(v, 0); }

// The number kinds are tested one by one because a JSON number may be held as a real, a signed or
// an unsigned integer; only what is left goes through text.
double _toDouble(const json::value *v)
{
    // A missing score counts as one point, not zero. Callers that must tell "no score" from 1.0
    // have to test for absence before calling.
    if (!v)
        return 1.0;
    if (v->is_double())
        return v->get_double();
    if (v->is_int64())
        return double(v->get_int64());
    if (v->is_uint64())
        return double(v->get_uint64());
    bool ok = false;
    const double d = jr::text(v).trimmed().toDouble(&ok);
    return ok ? d : 1.0;
}

bool lenientFlag(const json::value *v) { return jr::trueOrOne(v); }

} // namespace TestRead

namespace {
using TestRead::_toDouble;
using TestRead::_toInt;
using TestRead::lenientFlag;

const json::value *at(const json::object &o, std::string_view k) { return jr::member(o, k); }

QString txt(const json::object &o, std::string_view k, const QString &absent = QString())
{
    return jr::text(o, k, absent);
}

// The list field `key`: absent or null gives none; anything but a list of
// objects fails the record.
const json::array *objectList(const json::object &o, std::string_view key)
{
    const json::value *v = at(o, key);
    // The pointer test has to come first: a missing key gives no value to ask, while an explicit
    // null does.
    if (!v || v->is_null())
        return nullptr;
    if (!v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este o listă").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    // Every element is checked before the list is handed out, which is what lets the callers use
    // get_object() on each item without a test of their own.
    for (const json::value &item : v->get_array()) {
        if (!item.is_object())
            throw ReplyShapeError(
                QStringLiteral("un element din %1 nu este un obiect").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    }
    // The result points into `o` and owns nothing, so it may be used only while that object lives
    // unchanged.
    return &v->get_array();
}
} // namespace

Chestionar Chestionar::fromJson(const json::object &o)
{
    Chestionar c;
    c.id = _toInt(at(o, "id"));
    c.disciplina = txt(o, "disciplina");
    c.capitol = txt(o, "capitol");
    c.titlu = txt(o, "titlu");
    c.descriere = jr::textOpt(o, "descriere");
    c.creatLa = txt(o, "creat_la");
    // Presence decides between the two keys, not the value: with nr_intrebari 0 and
    // numar_intrebari 7 the count is 0. The second key is read only when the first is missing.
    const json::value *nr = at(o, "nr_intrebari");
    c.nrIntrebari = _toInt(nr ? nr : at(o, "numar_intrebari"));
    return c;
}

OptiuneDB OptiuneDB::fromJson(const json::object &o)
{
    OptiuneDB p;
    p.id = _toInt(at(o, "id"));
    p.eticheta = txt(o, "eticheta");
    p.esteCorecta = lenientFlag(at(o, "este_corecta"));
    p.areImagine = lenientFlag(at(o, "are_imagine"));
    p.optiuneImagineMime = jr::textOpt(o, "optiune_imagine_mime");
    p.necesitaText = lenientFlag(at(o, "necesita_text"));
    // Absent and null must be caught here, since _toDouble would turn an absent score into 1.0 and
    // the option would seem to carry one.
    const json::value *ps = at(o, "punctaj_satisfactie");
    if (ps && !ps->is_null())
        p.punctajSatisfactie = _toDouble(ps);
    p.valoare = jr::textOpt(o, "valoare");
    return p;
}

IntrebareDB IntrebareDB::fromJson(const json::object &o)
{
    IntrebareDB q;
    q.id = _toInt(at(o, "id"));
    q.enunt = txt(o, "enunt");
    // The default repeats the member's initial value in the header; the two have to change
    // together.
    q.tipIntrebare = txt(o, "tip_intrebare", QStringLiteral("radio"));
    q.ordinea = _toInt(at(o, "ordinea"));
    q.punctajIntrebare = _toDouble(at(o, "punctaj_intrebare"));
    q.areImagine = lenientFlag(at(o, "are_imagine"));
    q.enuntImagineMime = jr::textOpt(o, "enunt_imagine_mime");
    // No list leaves the question with no options. Otherwise they keep the order in which they
    // were sent, and a wrong shape throws before any option is read.
    if (const json::array *list = objectList(o, "optiuni")) {
        for (const json::value &item : *list)
            q.optiuni.append(OptiuneDB::fromJson(item.get_object()));
    }
    return q;
}

Trimitere Trimitere::fromJson(const json::object &o)
{
    Trimitere t;
    t.id = _toInt(at(o, "id"));
    t.chestionarId = _toInt(at(o, "chestionar_id"));
    t.titluAfisat = txt(o, "titlu_afisat");
    t.notaProfesor = jr::textOpt(o, "nota_profesor");
    t.incepeLa = txt(o, "incepe_la");
    t.expiraLa = txt(o, "expira_la");
    t.parola = jr::textOpt(o, "parola");
    t.chestionarTitlu = txt(o, "chestionar_titlu");
    // A launch that names no kind is taken as a knowledge test.
    t.tipChestionar = txt(o, "tip_chestionar", QStringLiteral("test_cunostinte"));
    t.nrDestinatari = _toInt(at(o, "nr_destinatari"));
    t.nrLucrariTrimise = _toInt(at(o, "nr_lucrari_trimise"));
    t.esteActiva = lenientFlag(at(o, "este_activa"));
    t.pdfMartor = jr::textOpt(o, "pdf_martor");
    return t;
}

ClasaLansare ClasaLansare::fromJson(const json::object &o)
{
    ClasaLansare c;
    c.idClase = _toInt(at(o, "id_clase"));
    c.anull = _toInt(at(o, "anull"));
    c.idUnitSc = _toInt(at(o, "id_unit_sc"));
    c.idJudet = _toInt(at(o, "id_judet"));
    c.idClasa = _toInt(at(o, "id_clasa"));
    c.nrElevi = _toInt(at(o, "nr_elevi"));
    c.numeClasa = txt(o, "nume_clasa");
    return c;
}

// Not the inverse of fromJson: the number of pupils, the class name and the tick are left out, so
// reading the result back gives 0, an empty name and false.
json::object ClasaLansare::toJson() const
{
    json::object o;
    o["id_clase"] = idClase;
    o["id_clasa"] = idClasa;
    o["anull"] = anull;
    o["id_unit_sc"] = idUnitSc;
    o["id_judet"] = idJudet;
    return o;
}

VariantaAI VariantaAI::fromJson(const json::object &o)
{
    VariantaAI v;
    v.text = txt(o, "text");
    v.areFormula = jr::isTrue(at(o, "are_formula"));
    v.formulaLatex = txt(o, "formula_latex");
    v.esteCorecta = jr::isTrue(at(o, "este_corecta"));
    const json::value *ps = at(o, "punctaj_satisfactie");
    // A JSON number is taken directly; any other present value has to parse as text. Text such as
    // "abc" leaves the score empty, whereas OptiuneDB would get 1.0 for it through _toDouble.
    if (ps && (ps->is_double() || ps->is_int64() || ps->is_uint64())) {
        v.punctajSatisfactie = ps->to_number<double>();
    } else if (ps) {
        bool ok = false;
        const double d = jr::text(ps).trimmed().toDouble(&ok);
        if (ok)
            v.punctajSatisfactie = d;
    }
    return v;
}

json::object VariantaAI::toJson() const
{
    json::object o;
    o["text"] = jr::toJson(text);
    o["are_formula"] = areFormula;
    o["formula_latex"] = jr::toJson(formulaLatex);
    o["este_corecta"] = esteCorecta;
    // The test is on presence, so a score of 0 is still written. Without a score the key is left
    // out, and fromJson then leaves it empty again.
    if (punctajSatisfactie)
        o["punctaj_satisfactie"] = *punctajSatisfactie;
    return o;
}

IntrebareAI IntrebareAI::fromJson(const json::object &o)
{
    IntrebareAI q;
    q.enunt = txt(o, "enunt");
    q.areFormula = jr::isTrue(at(o, "are_formula"));
    q.formulaLatex = txt(o, "formula_latex");
    q.necesitaDiagrama = jr::isTrue(at(o, "necesita_diagrama"));
    q.descriereDiagrama = txt(o, "descriere_diagrama");
    q.svgDiagrama = txt(o, "svg_diagrama");
    q.tipIntrebare = txt(o, "tip_intrebare", QStringLiteral("radio"));
    const json::value *p = at(o, "punctaj");
    // Stricter than _toDouble: only a JSON number counts, so the text "2" gives 1.0 here and not
    // 2.0.
    q.punctaj = p && (p->is_double() || p->is_int64() || p->is_uint64()) ? p->to_number<double>() : 1.0;
    if (const json::array *list = objectList(o, "variante")) {
        for (const json::value &item : *list)
            q.variante.append(VariantaAI::fromJson(item.get_object()));
    }
    return q;
}

json::object IntrebareAI::toJson() const
{
    json::object o;
    o["enunt"] = jr::toJson(enunt);
    o["are_formula"] = areFormula;
    o["formula_latex"] = jr::toJson(formulaLatex);
    o["necesita_diagrama"] = necesitaDiagrama;
    o["descriere_diagrama"] = jr::toJson(descriereDiagrama);
    o["svg_diagrama"] = jr::toJson(svgDiagrama);
    o["tip_intrebare"] = jr::toJson(tipIntrebare);
    o["punctaj"] = punctaj;
    json::array v;
    for (const VariantaAI &x : variante)
        v.push_back(x.toJson());
    // The array is written even when there are no variants, so the key is present in each question
    // sent.
    o["variante"] = std::move(v);
    return o;
}
