// Reading of a portfolio kind's intake schema and the rules over the
// teacher's answers. Flags count only when they are exactly true, as the
// server sends them; everything the wizard shows, checks and sends is
// decided here so the screen only wires controls to these answers.
#include "modules/portofoliu/portofoliu_schema.h"

#include "core/json/json_read.h"
#include "core/net/server_link.h"
#include "modules/portofoliu/portofoliu_rules.h"

#include <QRegularExpression>
#include <cmath>

namespace PortofoliuSchema {

namespace {

// The closed list of field kinds. citeste checks each field's `tip` against it, and the branches
// on `tip` further down compare with these same spellings, so a new kind needs an entry here as
// well as its own branches.
const QStringList &tipuri()
{
    static const QStringList t{QStringLiteral("text"),       QStringLiteral("textarea"), QStringLiteral("number"),
                               QStringLiteral("date"),       QStringLiteral("dropdown"), QStringLiteral("multi_select"),
                               QStringLiteral("slider"),     QStringLiteral("boolean"),  QStringLiteral("info"),
                               QStringLiteral("file_upload")};
    return t;
}

// Turns a JSON value into the text used for option values, labels and summaries. Option values and
// stored answers both pass through here, so the number 3 and the text "3" compare as equal. Null
// becomes an empty text, which callers treat as "nothing given".
QString textOf(const json::value &v)
{
    if (v.is_string())
        return jr::fromJson(v.get_string());
    if (v.is_null())
        return {};
    if (v.is_bool())
        return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.is_int64())
        return QString::number(v.get_int64());
    if (v.is_uint64())
        return QString::number(v.get_uint64());
    if (v.is_double()) {
        const double d = v.get_double();
        // A whole double prints as an integer, so 3.0 gives "3" and matches an option written as
        // 3. The 1e15 bound keeps the cast to qint64 in range and the value exactly representable;
        // larger or fractional numbers take Qt's general format below.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d);
    }
    // Lists and objects have no plain text form, so their JSON text stands in for them.
    return jr::fromJson(json::serialize(v));
}

// Accepts a double with no fractional part, because a JSON number such as 50.0 or 5e1 is parsed as
// a double although it names an integer. The isfinite test comes first so that infinity, which
// equals its own floor, is not taken for a whole number.
bool isInt(const json::value &v)
{
    if (v.is_int64() || v.is_uint64())
        return true;
    return v.is_double() && std::isfinite(v.get_double()) && v.get_double() == std::floor(v.get_double());
}

// Options come in two forms: objects with `valoare` and `eticheta`, or bare values that serve as
// both value and label. A missing or non-list `optiuni` gives an empty list and does not refuse
// the schema.
QList<Optiune> citesteOptiuni(const json::value *v)
{
    QList<Optiune> out;
    if (!v || !v->is_array())
        return out;
    for (const json::value &e : v->get_array()) {
        if (e.is_object()) {
            const json::object &o = e.get_object();
            Optiune op;
            op.valoare = jr::text(o, "valoare");
            const json::value *et = jr::member(o, "eticheta");
            // A missing or null label falls back to the value. If the result is still empty, a
            // dash is shown so the option stays visible; formatValSumar recognises that dash and
            // prints the value in its place.
            op.eticheta = et && !et->is_null() ? textOf(*et) : op.valoare;
            if (op.eticheta.isEmpty())
                op.eticheta = QStringLiteral("—");
            out.append(op);
        } else {
            // An empty bare value keeps its empty `valoare`, so validarePas still treats choosing
            // it as no answer, while the label tells the teacher that nothing was specified.
            const QString t = textOf(e);
            out.append({t, t.isEmpty() ? QStringLiteral("— (nespecificat)") : t});
        }
    }
    return out;
}

// Puts the common prefix on a refusal reason, so callers pass just the part that differs.
QString eroare(const QString &why) { return QStringLiteral("Schema documentului nu poate fi citită: ") + why; }

// What makes a field unusable; empty when it reads well.
QString verificaCamp(const Camp &c, const QString &nume)
{
    // These limits are checked on every kind of field, even one that does not use them. Absent and
    // null both mean "no limit" and pass, in line with intLimit, which returns none for both.
    for (std::string_view k : {"max_lungime", "min_lungime", "min_selectii", "max_selectii", "max_mb"}) {
        const json::value *v = jr::member(c.raw, k);
        if (v && !v->is_null() && !isInt(*v))
            return QStringLiteral("câmpul «%1» are o limită care nu este un număr întreg.").arg(nume);
    }
    // The key is where an answer is stored and sent, so a field without one could not hold its own
    // answer. An info field may omit it.
    if (c.tip != u"info" && c.key.isEmpty())
        return QStringLiteral("un câmp nu are cheie.");
    if (c.tip == u"slider") {
        // Unlike the limits above, slider bounds may be fractional, so any JSON number is accepted
        // here, but a text such as "5" is refused.
        for (std::string_view k : {"min", "max", "default"}) {
            const json::value *v = jr::member(c.raw, k);
            if (v && !v->is_null() && !(v->is_int64() || v->is_uint64() || v->is_double()))
                return QStringLiteral("cursorul «%1» are limite care nu sunt numere.").arg(nume);
        }
        // Compares the bounds with their defaults filled in, so a slider giving just min 5 is
        // refused: its maximum falls back to 5, and 5 <= 5. This must follow the type check, or a
        // bound of the wrong type would be reported as a range problem.
        if (sliderMax(c) <= sliderMin(c))
            return QStringLiteral("cursorul «%1» nu are un maxim mai mare decât minimul.").arg(nume);
    }
    if (c.tip == u"multi_select") {
        // initiale copies this default unchanged into the answers, where validarePas counts it and
        // formatValSumar walks it as a list, so its shape has to be settled before the schema is
        // accepted.
        const json::value *d = jr::member(c.raw, "default");
        if (d && !d->is_null()) {
            if (!d->is_array())
                return QStringLiteral("câmpul «%1» are o valoare implicită care nu este o listă.").arg(nume);
            for (const json::value &e : d->get_array())
                if (!e.is_string())
                    return QStringLiteral("câmpul «%1» are o valoare implicită care nu este o listă de texte.").arg(nume);
        }
    }
    return {};
}

} // namespace

// Maps a wizard position to its step. With a standard step and two extra ones, index 0 is
// "standard", 1 is "aditional:0", 2 is "aditional:1" and 3 is "final", which agrees with
// totalPasi() giving 4. The number after the colon is an index into `pasi`, not the wizard
// position.
QString Schema::tipPas(int index) const
{
    if (hasPasStandard()) {
        if (index == 0)
            return QStringLiteral("standard");
        // Shifts the index past the standard step so that it can address `pasi` directly.
        --index;
    }
    if (index >= 0 && index < pasi.size())
        return QStringLiteral("aditional:") + QString::number(index);
    // An index outside the list, negative ones included, also lands on the final step, so no
    // caller gets an empty name.
    return QStringLiteral("final");
}

// Walks the schema from the top and returns at the first problem, with no schema and a Romanian
// reason, so a partly read schema never reaches the wizard. Absent or null parts are not errors:
// they leave the defaults of Schema in place, and an empty object yields a wizard with just the
// final step.
Citire citeste(const json::object &o)
{
    Schema s;
    const json::value *ci = jr::member(o, "campuri_implicite");
    if (ci && !ci->is_null()) {
        if (!ci->is_object())
            return {std::nullopt, eroare(QStringLiteral("datele standard nu sunt un obiect."))};
        const json::object &c = ci->get_object();
        s.needsElev = jr::isTrue(jr::member(c, "necesita_elev"));
        s.needsDisciplina = jr::isTrue(jr::member(c, "necesita_disciplina"));
        s.needsPerioada = jr::isTrue(jr::member(c, "necesita_perioada"));
        s.contextObligatoriu = jr::isTrue(jr::member(c, "context_extra_obligatoriu"));
        // Null is treated as absent here and for the label below. Without that test textOf would
        // turn null into an empty text and wipe out the built-in default.
        if (const json::value *p = jr::member(c, "perioada_default"); p && !p->is_null())
            s.perioadaDefault = textOf(*p);
        if (const json::value *l = jr::member(c, "context_extra_label"); l && !l->is_null())
            s.contextLabel = textOf(*l);
    }
    const json::value *pa = jr::member(o, "pasi_aditionali");
    if (pa && !pa->is_null()) {
        if (!pa->is_array())
            return {std::nullopt, eroare(QStringLiteral("pașii suplimentari nu sunt o listă."))};
        for (const json::value &pv : pa->get_array()) {
            if (!pv.is_object())
                return {std::nullopt, eroare(QStringLiteral("un pas suplimentar nu este un obiect."))};
            const json::object &po = pv.get_object();
            PasAditional p;
            // Null is not filtered out here, so a null title is held as an empty text, while a
            // missing key leaves `titlu` unset.
            if (const json::value *t = jr::member(po, "titlu"); t)
                p.titlu = textOf(*t);
            p.descriere = jr::text(po, "descriere");
            const json::value *cv = jr::member(po, "campuri");
            if (cv && !cv->is_null()) {
                if (!cv->is_array())
                    return {std::nullopt, eroare(QStringLiteral("câmpurile unui pas nu sunt o listă."))};
                for (const json::value &fv : cv->get_array()) {
                    if (!fv.is_object())
                        return {std::nullopt, eroare(QStringLiteral("un câmp nu este un obiect."))};
                    Camp c;
                    // The whole field object is copied, because limits, defaults and accepted file
                    // types are looked up in `raw` later, when the parsed input may be gone.
                    c.raw = fv.get_object();
                    c.key = jr::text(c.raw, "key");
                    c.tip = jr::text(c.raw, "tip", QStringLiteral("text"));
                    // An unknown kind becomes a plain text input instead of refusing the schema.
                    // This happens before verificaCamp, so such a field is checked as text and
                    // needs a key.
                    if (!tipuri().contains(c.tip))
                        c.tip = QStringLiteral("text");
                    c.label = jr::textOpt(c.raw, "label").value_or(c.key);
                    c.obligatoriu = jr::isTrue(jr::member(c.raw, "obligatoriu"));
                    c.optiuni = citesteOptiuni(jr::member(c.raw, "optiuni"));
                    // The label can be an empty text even when a key exists, since value_or
                    // replaces just a missing label. The key then names the field in the message.
                    const QString why = verificaCamp(c, c.label.isEmpty() ? c.key : c.label);
                    if (!why.isEmpty())
                        return {std::nullopt, eroare(why)};
                    p.campuri.append(c);
                }
            }
            s.pasi.append(p);
        }
    }
    return {s, {}};
}

// Decides which map of Raspunsuri holds a field's answer: `texte` for these four kinds, `valori`
// for the rest. Number and date are kept as typed text, so reading and writing an answer must both
// go through this test.
bool esteTipText(const QString &tip)
{
    return tip == u"text" || tip == u"textarea" || tip == u"number" || tip == u"date";
}

// Period codes paired with their labels, in a fixed order. The default period of Schema, "anual",
// is the first entry.
const QList<std::pair<QString, QString>> &perioade()
{
    static const QList<std::pair<QString, QString>> p{{QStringLiteral("anual"), QStringLiteral("Anual (toate modulele)")},
                                                      {QStringLiteral("modul1"), QStringLiteral("Modulul I")},
                                                      {QStringLiteral("modul2"), QStringLiteral("Modulul II")},
                                                      {QStringLiteral("modul3"), QStringLiteral("Modulul III")},
                                                      {QStringLiteral("modul4"), QStringLiteral("Modulul IV")},
                                                      {QStringLiteral("modul5"), QStringLiteral("Modulul V")}};
    return p;
}

// An unknown code is returned as it is, so a period sent by the server but not listed above still
// shows something.
QString etichetaPerioada(const QString &cod)
{
    for (const auto &[c, l] : perioade())
        if (c == cod)
            return l;
    return cod;
}

QString labelCu(const QString &label, bool obligatoriu) { return obligatoriu ? label + QStringLiteral(" *") : label; }

// None means the field sets no such limit, and each caller then picks its own fallback, such as 1
// for `min_selectii` or 5 for `max_mb`. verificaCamp has already refused fields whose listed
// limits are not whole numbers.
std::optional<qint64> intLimit(const Camp &c, std::string_view key)
{
    const json::value *v = jr::member(c.raw, key);
    if (!v || v->is_null())
        return std::nullopt;
    return jr::intOpt(v);
}

// A slider that gives no bounds runs from 1 to 5. verificaCamp relies on these same defaults when
// it compares the two.
double sliderMin(const Camp &c) { return jr::numberOpt(jr::member(c.raw, "min")).value_or(1); }
double sliderMax(const Camp &c) { return jr::numberOpt(jr::member(c.raw, "max")).value_or(5); }
qint64 maxMb(const Camp &c) { return intLimit(c, "max_mb").value_or(5); }

// Goes through the fields in schema order and fills one shared set of answers. Dropdowns and
// uploads without a default get no entry at all, and the readers below take a missing entry as
// unanswered.
Raspunsuri initiale(const Schema &s)
{
    Raspunsuri r;
    for (const PasAditional &p : s.pasi)
        for (const Camp &c : p.campuri) {
            if (esteTipText(c.tip) && !r.texte.contains(c.key))
                r.texte.insert(c.key, QString());
            // A default overwrites what an earlier field with the same key stored, so the last
            // default wins, whereas the fallbacks below apply just when the key is still free. An
            // explicit null default counts as given and also blocks the fallback.
            if (const json::value *d = jr::member(c.raw, "default"))
                r.valori.insert(c.key, *d);
            if (r.valori.contains(c.key))
                continue;
            if (c.tip == u"slider")
                r.valori.insert(c.key, json::value(qint64(std::trunc(sliderMin(c)))));
            else if (c.tip == u"boolean")
                r.valori.insert(c.key, json::value(false));
            else if (c.tip == u"multi_select")
                r.valori.insert(c.key, json::array());
        }
    return r;
}

// Explicit extensions take precedence; accepted MIME types are consulted when that list is
// missing, empty or not a list. The result is never empty.
QStringList extensiiAcceptate(const Camp &c)
{
    QStringList out;
    const json::value *ea = jr::member(c.raw, "extensii_acceptate");
    if (ea && ea->is_array() && !ea->get_array().empty()) {
        for (const json::value &e : ea->get_array()) {
            // Normalises entries to the bare form used in the comparison, so ".PDF" and "pdf" both
            // become "pdf" and are listed once.
            const QString x = textOf(e).toLower().remove(QLatin1Char('.')).trimmed();
            if (!x.isEmpty() && !out.contains(x))
                out.append(x);
        }
    } else {
        // PDF is assumed when the field names no MIME types either. A list that is present
        // replaces this assumption, even when it is empty.
        QStringList mimes{QStringLiteral("application/pdf")};
        if (const json::value *m = jr::member(c.raw, "mime_acceptat"); m && m->is_array()) {
            mimes.clear();
            for (const json::value &e : m->get_array())
                mimes.append(textOf(e));
        }
        // The left side is a fragment searched for inside the MIME type, not a full type. The long
        // Office types are thus recognised by their distinctive part: one containing
        // "wordprocessingml" gives "docx".
        static const QList<std::pair<QString, QString>> table{{QStringLiteral("pdf"), QStringLiteral("pdf")},
                                                              {QStringLiteral("msword"), QStringLiteral("doc")},
                                                              {QStringLiteral("wordprocessingml"), QStringLiteral("docx")},
                                                              {QStringLiteral("spreadsheetml"), QStringLiteral("xlsx")},
                                                              {QStringLiteral("ms-excel"), QStringLiteral("xls")},
                                                              {QStringLiteral("csv"), QStringLiteral("csv")},
                                                              {QStringLiteral("text/plain"), QStringLiteral("txt")}};
        for (const QString &m : mimes)
            for (const auto &[needle, ext] : table)
                if (m.contains(needle))
                    out.append(ext);
    }
    // Reached when the entries were blank or no MIME type was recognised. Without it the field
    // would accept no file at all.
    if (out.isEmpty())
        out.append(QStringLiteral("pdf"));
    return out;
}

// Uses the text after the last dot, in lower case, so "plan.v2.PDF" counts as a PDF. A name with
// no dot or an unlisted extension is reported as a Word document, the same answer that "doc" gets.
QString mimeDupaNume(const QString &nume)
{
    const int dot = nume.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : nume.mid(dot + 1).toLower();
    if (ext == u"pdf")
        return QStringLiteral("application/pdf");
    if (ext == u"docx")
        return QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    if (ext == u"xlsx")
        return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    if (ext == u"xls")
        return QStringLiteral("application/vnd.ms-excel");
    if (ext == u"csv")
        return QStringLiteral("text/csv");
    if (ext == u"txt")
        return QStringLiteral("text/plain");
    return QStringLiteral("application/msword");
}

bool areFisier(const json::value *v)
{
    // The kind has to be tested before get_object, which is valid just for a value that holds an
    // object. The same order protects get_string below.
    if (!v || !v->is_object())
        return false;
    const json::value *b = jr::member(v->get_object(), "base64");
    return b && b->is_string() && !b->get_string().empty();
}

// Returns the message for the first required field that fails, in field order, or none when the
// step may be left. Optional fields are skipped whole, so their minimum length or selection count
// is not enforced. Sliders, booleans and info fields have no branch and pass even when required.
std::optional<QString> validarePas(const PasAditional &p, const Raspunsuri &r)
{
    for (const Camp &c : p.campuri) {
        if (!c.obligatoriu)
            continue;
        const QString nume = c.label.isEmpty() ? c.key : c.label;
        const QString lipsa = QStringLiteral("Câmp obligatoriu: «") + nume + QStringLiteral("»");
        if (esteTipText(c.tip)) {
            const QString t = r.texte.value(c.key).trimmed();
            if (t.isEmpty())
                return lipsa;
            // Counts the trimmed text, the same form campuriSpecifice sends, so padding with
            // spaces does not help reach the minimum.
            if (const auto min = intLimit(c, "min_lungime"); min && t.size() < *min)
                return QStringLiteral("«%1» necesită minim %2 caractere.").arg(nume).arg(*min);
        } else if (c.tip == u"dropdown") {
            const auto it = r.valori.constFind(c.key);
            if (it == r.valori.cend() || it->is_null() || textOf(*it).isEmpty())
                return lipsa;
        } else if (c.tip == u"multi_select") {
            // A required list needs one selection unless the schema says otherwise; an explicit 0
            // lets an empty list through. A missing or non-list answer counts as zero selections.
            const qint64 min = intLimit(c, "min_selectii").value_or(1);
            const auto it = r.valori.constFind(c.key);
            const qint64 n = it != r.valori.cend() && it->is_array() ? qint64(it->get_array().size()) : 0;
            if (n < min)
                return QStringLiteral("«%1» — selectează cel puțin %2 %3.").arg(nume).arg(min).arg(min == 1 ? QStringLiteral("opțiune") : QStringLiteral("opțiuni"));
        } else if (c.tip == u"file_upload") {
            // A required file must be held, or the request leaves without it.
            const auto it = r.valori.constFind(c.key);
            if (it == r.valori.cend() || !areFisier(&*it))
                return lipsa;
        }
    }
    return std::nullopt;
}

// The extra context is checked after trimming, so 14 letters and a space still fail. When the
// schema does not require it, any length passes, including none.
std::optional<QString> validareFinal(const Schema &s, const QString &context)
{
    if (s.contextObligatoriu && context.trimmed().size() < 15)
        return QStringLiteral("«") + s.contextLabel + QStringLiteral("» — minim 15 caractere obligatorii.");
    return std::nullopt;
}

// The switch to MB happens at exactly 1048576 bytes. For example 1572864 bytes gives "1.50 MB",
// while 2048 gives "2 KB".
QString marimeSumar(qint64 bytes)
{
    if (bytes > 1048575)
        return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
    return QString::number(double(bytes) / 1024.0, 'f', 0) + QStringLiteral(" KB");
}

// Gives the summary text for one field, reading from the same map that validarePas and
// campuriSpecifice use. An empty result means unanswered, except for a boolean, which shows "NU"
// when nothing is stored.
QString formatValSumar(const Camp &c, const Raspunsuri &r)
{
    if (esteTipText(c.tip))
        return r.texte.value(c.key).trimmed();
    const auto it = r.valori.constFind(c.key);
    if (it == r.valori.cend() || it->is_null())
        return c.tip == u"boolean" ? QStringLiteral("NU") : QString();
    const json::value &v = *it;
    if (c.tip == u"file_upload") {
        if (!v.is_object())
            return QStringLiteral("(fișier încărcat)");
        const json::object &o = v.get_object();
        return QStringLiteral("✓ ") + jr::text(o, "nume", QStringLiteral("(fără nume)")) + QStringLiteral(" (")
               + marimeSumar(jr::toInt(o, "marime_bytes")) + QStringLiteral(")");
    }
    // Finds the label of a stored value by comparing texts. A placeholder dash would tell the
    // reader nothing, so the value is shown instead, as it is for a value that matches no option.
    const auto eticheta = [&c](const QString &val) {
        for (const Optiune &o : c.optiuni)
            if (o.valoare == val)
                return o.eticheta == u"—" || o.eticheta.isEmpty() ? val : o.eticheta;
        return val;
    };
    if (c.tip == u"dropdown")
        return eticheta(textOf(v));
    if (c.tip == u"multi_select") {
        if (!v.is_array())
            return textOf(v);
        QStringList parts;
        for (const json::value &e : v.get_array())
            parts.append(eticheta(textOf(e)));
        return parts.join(QStringLiteral(", "));
    }
    if (c.tip == u"boolean")
        return jr::isTrue(&v) ? QStringLiteral("DA") : QStringLiteral("NU");
    return textOf(v);
}

// Builds the request's object from the answers and leaves out whatever is empty, so the server
// sees a missing key instead of a blank one. Fields sharing a key write to the same entry.
json::object campuriSpecifice(const Schema &s, const Raspunsuri &r)
{
    json::object out;
    for (const PasAditional &p : s.pasi)
        for (const Camp &c : p.campuri) {
            const std::string k = c.key.toStdString();
            if (esteTipText(c.tip)) {
                const QString t = r.texte.value(c.key).trimmed();
                if (!t.isEmpty())
                    out[k] = jr::toJson(t);
                continue;
            }
            const auto it = r.valori.constFind(c.key);
            if (it == r.valori.cend())
                continue;
            if (c.tip == u"file_upload") {
                if (!areFisier(&*it))
                    continue;
                const json::object &o = it->get_object();
                // One upload is spread over four flat keys: a field "doc" produces doc_base64,
                // doc_mime, doc_nume and doc_marime_bytes. Nothing is written under the bare key.
                out[k + "_base64"] = jr::toJson(jr::text(o, "base64"));
                out[k + "_mime"] = jr::toJson(jr::text(o, "mime"));
                out[k + "_nume"] = jr::toJson(jr::text(o, "nume"));
                out[k + "_marime_bytes"] = jr::toInt(o, "marime_bytes");
                continue;
            }
            const json::value &v = *it;
            // Skips null, empty text and empty lists. A false or a zero is a real answer and is
            // sent.
            if (v.is_null() || (v.is_string() && v.get_string().empty()) || (v.is_array() && v.get_array().empty()))
                continue;
            out[k] = v;
        }
    return out;
}

// Works in two passes: first by the levels or names the document applies to, then by the class
// master's own class. `faraPotrivire` may be null; otherwise it is reset first, so a value left
// from an earlier call cannot linger.
QList<ClassRoom> filtrareClase(const QList<ClassRoom> &clase, const QString &claseAplicabile,
                               const std::optional<QString> &restrictie, bool *faraPotrivire)
{
    if (faraPotrivire)
        *faraPotrivire = false;
    QList<ClassRoom> out = clase;
    if (claseAplicabile != u"all") {
        static const QStringList romane{QStringLiteral("I"),   QStringLiteral("II"),   QStringLiteral("III"),
                                        QStringLiteral("IV"),  QStringLiteral("V"),    QStringLiteral("VI"),
                                        QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
                                        QStringLiteral("X"),   QStringLiteral("XI"),   QStringLiteral("XII")};
        QList<qint64> niveluri;
        QStringList tokens;
        for (const QString &raw : claseAplicabile.split(QLatin1Char(','))) {
            const QString t = raw.trimmed();
            if (t.isEmpty())
                continue;
            tokens.append(t);
            // A Roman numeral's position gives its level: "IX" sits at index 8 and adds 9. Other
            // tokens add no level and can match by name alone.
            if (const int i = romane.indexOf(t); i >= 0)
                niveluri.append(i + 1);
        }
        QList<ClassRoom> kept;
        for (const ClassRoom &c : clase) {
            // The stored level is tried first; the name search runs for classes it did not accept,
            // including those with no level at all.
            bool ok = c.numarClasa && niveluri.contains(*c.numarClasa);
            const QString nume = c.numeClasa.toUpper();
            for (int i = 0; !ok && i < tokens.size(); ++i) {
                // The lookarounds demand that no letter, digit or underscore touches the token, so
                // "X" matches "X B" but neither "IX B" nor "XI A". Unicode properties make
                // Romanian letters count as letters, and escaping keeps punctuation in a token
                // literal.
                const QRegularExpression word(QStringLiteral("(?<![\\w])") + QRegularExpression::escape(tokens[i].toUpper())
                                                  + QStringLiteral("(?![\\w])"),
                                              QRegularExpression::UseUnicodePropertiesOption);
                ok = word.match(nume).hasMatch();
            }
            if (ok)
                kept.append(c);
        }
        if (!kept.isEmpty()) {
            out = kept;
        } else if (!clase.isEmpty()) {
            // Offering every class beats an empty choice, and the flag lets the caller say that
            // the filter found nothing. An empty input list takes the last branch and leaves the
            // flag false.
            out = clase;
            if (faraPotrivire)
                *faraPotrivire = true;
        } else {
            out.clear();
        }
    }
    // Applies to whatever the first pass left, and a blank restriction is ignored. There is no
    // fallback here: if no name matches, the result is empty.
    if (restrictie && !restrictie->trimmed().isEmpty()) {
        // Exact match of level and letter: "X B" must not take "IX B".
        const QString want = Portofoliu::normalizeazaClasa(*restrictie);
        QList<ClassRoom> kept;
        for (const ClassRoom &c : out)
            if (Portofoliu::normalizeazaClasa(c.numeClasa) == want)
                kept.append(c);
        out = kept;
    }
    return out;
}

Adresa construiesteUrlAbsolut(const QString &adresa, const QUrl &base)
{
    Adresa a;
    // Keeps the scheme, host and port of the base and drops the rest, so "docs/a.pdf" and
    // "/docs/a.pdf" both join at the root of the host, whatever path the base has.
    const QString origin =
        base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString(QUrl::StripTrailingSlash);
    if (adresa.startsWith(QLatin1String("http://")) || adresa.startsWith(QLatin1String("https://")))
        a.absolut = adresa;
    else if (adresa.startsWith(QLatin1Char('/')))
        a.absolut = origin + adresa;
    else
        a.absolut = origin + QLatin1Char('/') + adresa;
    // "//host/x" would name another host once joined; the opener accepts
    // only the platform's own host, over https (http on loopback only).
    const ServerLink::Resolved r = ServerLink::resolve(a.absolut, base);
    // On refusal `url` stays empty while `absolut` is still filled, so callers must test `url`
    // before opening anything.
    if (r.ok())
        a.url = r.url;
    return a;
}

} // namespace PortofoliuSchema
