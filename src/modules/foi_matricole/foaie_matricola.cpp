/*
 * Turns the server's JSON for matriculation sheets and pupils into value types, supplies the keys
 * and labels that depend on the school level, and computes general averages.
 * DocumentComplet::fromJson settles the level first, because the master and row parsers use it to
 * choose id keys, average columns and the differences key. Sheet fields are read through FmRead,
 * which turns blank or placeholder texts into none, while a missing master or a badly shaped row
 * list raises ReplyShapeError. For saving, the rows' toUpdatePayload methods write the same field
 * keys back, with the id under "id". The averages are computed on demand from the subject rows and
 * are not stored.
 */
#include "modules/foi_matricole/foaie_matricola.h"

#include "core/net/api_errors.h"

#include <algorithm>
#include <cmath>

// These texts are the ones nivelFromText reads back, so the two functions must change together.
// The switch has no default, which lets a compiler warn when a level is added; the last return
// covers a value outside the enum.
QString nivelName(NivelFM n)
{
    switch (n) {
    case NivelFM::primar:
        return QStringLiteral("primar");
    case NivelFM::gim:
        return QStringLiteral("gim");
    case NivelFM::lic:
        return QStringLiteral("lic");
    case NivelFM::combinat:
        return QStringLiteral("combinat");
    }
    return QStringLiteral("gim");
}

// The comparison is exact and case-sensitive, and whatever it does not recognise, an empty text
// included, becomes `gim`. "Primar" with a capital therefore gives `gim`, not `primar`.
NivelFM nivelFromText(const QString &t)
{
    if (t == QLatin1String("primar"))
        return NivelFM::primar;
    if (t == QLatin1String("lic"))
        return NivelFM::lic;
    if (t == QLatin1String("combinat"))
        return NivelFM::combinat;
    return NivelFM::gim;
}

NivelFM nivelFromJson(const json::value *v) { return nivelFromText(jr::text(v)); }

QString eticheta(NivelFM n)
{
    switch (n) {
    case NivelFM::primar:
        return QStringLiteral("Primar");
    case NivelFM::gim:
        return QStringLiteral("Gimnazial");
    case NivelFM::lic:
        return QStringLiteral("Liceal");
    case NivelFM::combinat:
        return QStringLiteral("I-VIII (combinat)");
    }
    return {};
}

// Runs parallel to coloaneMediiBD: the heading at an index belongs to the average key at the same
// index. For `gim`, index 2 is "VII" and "7_media_numeric". Adding or moving a class means editing
// both lists.
QStringList coloaneClase(NivelFM n)
{
    switch (n) {
    case NivelFM::primar:
        return {"CP", "I", "II", "III", "IV"};
    case NivelFM::gim:
        return {"V", "VI", "VII", "VIII"};
    case NivelFM::lic:
        return {"IX", "X", "XI", "XII", "XIII"};
    case NivelFM::combinat:
        return {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
    }
    return {};
}

// These strings serve both as keys when rows are read and as keys in the save payload. Classes
// below 5 use "_media" and classes from 5 up use "_media_numeric"; _eColoanaNumerica relies on
// that suffix to tell them apart in the combined level, which has no "0_media".
QStringList coloaneMediiBD(NivelFM n)
{
    switch (n) {
    case NivelFM::primar:
        return {"0_media", "1_media", "2_media", "3_media", "4_media"};
    case NivelFM::gim:
        return {"5_media_numeric", "6_media_numeric", "7_media_numeric", "8_media_numeric"};
    case NivelFM::lic:
        return {"9_media_numeric", "10_media_numeric", "11_media_numeric", "12_media_numeric", "13_media_numeric"};
    case NivelFM::combinat:
        return {"1_media",         "2_media",         "3_media",         "4_media",
                "5_media_numeric", "6_media_numeric", "7_media_numeric", "8_media_numeric"};
    }
    return {};
}

// Only the `lic` list can shrink. Dropping the last entry works because XIII stands at the end, so
// it must stay there.
QStringList coloaneClaseCu(NivelFM n, bool cuXIII)
{
    QStringList c = coloaneClase(n);
    if (n == NivelFM::lic && !cuXIII)
        c.removeLast();
    return c;
}

// Drops the key of class 13 under the same condition as coloaneClaseCu, which keeps headings and
// keys aligned as long as both get the same `cuXIII`.
QStringList coloaneMediiBDCu(NivelFM n, bool cuXIII)
{
    QStringList c = coloaneMediiBD(n);
    if (n == NivelFM::lic && !cuXIII)
        c.removeLast();
    return c;
}

QString subtitluCu(NivelFM n, bool cuXIII)
{
    switch (n) {
    case NivelFM::primar:
        return QStringLiteral("pentru clasele I-IV");
    case NivelFM::gim:
        return QStringLiteral("pentru clasele V-VIII");
    case NivelFM::lic:
        return cuXIII ? QStringLiteral("pentru clasele IX-XIII") : QStringLiteral("pentru clasele IX-XII");
    case NivelFM::combinat:
        return QStringLiteral("pentru clasele I-VIII");
    }
    return {};
}

// The number of classes from which estePartialPentru stops calling a history partial. For `lic` it
// is 4 although the column list has 5, so a pupil with IX-XII counts as complete without XIII.
int claseIstoricComplet(NivelFM n)
{
    switch (n) {
    case NivelFM::primar:
        return 5;
    case NivelFM::gim:
        return 4;
    case NivelFM::lic:
        return 4;
    case NivelFM::combinat:
        return 9;
    }
    return 4;
}

namespace FmRead {

// Folds the different ways of saying "no value" into none: an absent key, JSON null, blank text,
// the word "null" in any case and the two zero dates. Other text is returned trimmed, so callers
// need to test only the optional.
std::optional<QString> optText(const json::object &o, std::string_view key)
{
    const json::value *v = jr::member(o, key);
    if (!v || v->is_null())
        return std::nullopt;
    const QString t = jr::text(v).trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0000-00-00")
        || t == QLatin1String("0000-00-00 00:00:00"))
        return std::nullopt;
    return t;
}

// Falls back to 0, which the payload methods treat as "no id yet".
qint64 id(const json::object &o, std::string_view key) { return jr::toInt(jr::member(o, key), 0); }

std::optional<qint64> optInt(const json::object &o, std::string_view key) { return jr::intOpt(jr::member(o, key)); }

// Accepts a decimal comma or point: "9,50" gives 9.5. A text with both, such as "1.234,5", becomes
// "1.234.5" and is rejected.
std::optional<double> number(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace FmRead

namespace {
using FmRead::optInt;
using FmRead::optText;

std::string key(const QString &k) { return k.toStdString(); }

// None becomes an explicit JSON null, so the key stays in the payload instead of being left out.
json::value orNull(const std::optional<QString> &t) { return t ? json::value(jr::toJson(*t)) : json::value(nullptr); }
json::value orNull(const std::optional<qint64> &n) { return n ? json::value(*n) : json::value(nullptr); }

// The rows of `key`: absent or null give none; a non-list or a non-object item fails.
const json::array *rows(const json::object &o, std::string_view k)
{
    const json::value *v = jr::member(o, k);
    if (!v || v->is_null())
        return nullptr;
    // The key is a string_view, which need not end in a zero byte, so the message is built from
    // its pointer and length.
    if (!v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este o listă").arg(QString::fromUtf8(k.data(), qsizetype(k.size()))));
    // Every item is checked before the list is returned, because the callers call get_object() on
    // the items without testing them. One bad row therefore rejects the whole reply.
    for (const json::value &item : v->get_array()) {
        if (!item.is_object())
            throw ReplyShapeError(
                QStringLiteral("un rând din %1 nu este un obiect").arg(QString::fromUtf8(k.data(), qsizetype(k.size()))));
    }
    return &v->get_array();
}
} // namespace

// --- DocumentMaster ---

QString DocumentMaster::idKey(NivelFM n)
{
    // The combined level reads its master id from "id_gim", a key that none of the single levels
    // uses.
    switch (n) {
    case NivelFM::primar:
        return QStringLiteral("id_catalog_documente_elev_prim");
    case NivelFM::gim:
        return QStringLiteral("id_catalog_documente_elev");
    case NivelFM::lic:
        return QStringLiteral("id_catalog_documente_elev_lic");
    case NivelFM::combinat:
        return QStringLiteral("id_gim");
    }
    return {};
}

DocumentMaster DocumentMaster::fromJson(const json::object &o, NivelFM nivel)
{
    DocumentMaster m;
    // `k` has to be a named string: the string_view chosen below points into it and must not
    // outlive it.
    const std::string k = key(idKey(nivel));
    const json::value *idv = jr::member(o, k);
    // The level's own id key wins when it is present and not null; otherwise the id is taken from
    // "_id".
    m.id = FmRead::id(o, (idv && !idv->is_null()) ? std::string_view(k) : std::string_view("_id"));
    m.idJudet = optInt(o, "id_judet");
    m.idUnitSc = optInt(o, "id_unit_sc");
    m.cnp = FmRead::id(o, "cnp");
    m.nrRegistru = optInt(o, "nr_registru");
    m.dataRegistru = optText(o, "data_registru");
    m.director = optText(o, "director");
    m.secretar = optText(o, "secretar");
    m.antet = optText(o, "antet");
    m.numelePrenumele = optText(o, "numele_prenumele");
    m.unitate = optText(o, "unitate");
    m.minister = optText(o, "minister");
    m.nationalitatea = optText(o, "nationalitatea");
    m.dataSiLoculNasterii = optText(o, "data_si_locul_nasterii");
    m.tata = optText(o, "tata");
    m.mama = optText(o, "mama");
    m.adeveMatrico = optText(o, "adeve_matrico");
    m.mentiuni = optText(o, "mentiuni");
    m.cnpUnitate = optText(o, "cnp_unitate");
    m.cif = optText(o, "cif");
    m.statCp = optText(o, "stat_cp");
    m.stat1 = optText(o, "stat_1");
    m.stat2 = optText(o, "stat_2");
    m.stat3 = optText(o, "stat_3");
    m.stat4 = optText(o, "stat_4");
    return m;
}

// --- RandPag1 ---

QString RandPag1::idKey(NivelFM n)
{
    // `gim` and `combinat` share the default key.
    switch (n) {
    case NivelFM::primar:
        return QStringLiteral("id_catalog_documente_elev_fm_pag1_prim");
    case NivelFM::lic:
        return QStringLiteral("id_catalog_documente_elev_fm_pag1_lic");
    default:
        return QStringLiteral("id_catalog_documente_elev_fm_pag1");
    }
}

// The id is looked up only under the level's key, with no "_id" fallback as in the master, so
// parsing with the wrong level would leave it at 0.
RandPag1 RandPag1::fromJson(const json::object &o, NivelFM nivel)
{
    RandPag1 r;
    r.id = FmRead::id(o, key(idKey(nivel)));
    r.cnp = FmRead::id(o, "cnp");
    r.ordine = optInt(o, "ordine");
    r.unitatea = optText(o, "unitatea");
    r.matricol = optText(o, "matricol");
    r.anulForma = optText(o, "anul_forma");
    r.anulScolar = optText(o, "anul_scolar");
    r.observatii = optText(o, "observatii");
    r.idUnitSc = optInt(o, "id_unit_sc");
    return r;
}

RandPag1 RandPag1::copyWith(std::optional<qint64> ordine_, std::optional<QString> unitatea_,
                            std::optional<QString> matricol_, std::optional<QString> anulForma_,
                            std::optional<QString> anulScolar_, std::optional<QString> observatii_) const
{
    // Works on a copy. None means "keep the current value", so this method cannot clear a field;
    // passing an empty string stores an empty string, not none.
    RandPag1 r = *this;
    if (ordine_)
        r.ordine = ordine_;
    if (unitatea_)
        r.unitatea = unitatea_;
    if (matricol_)
        r.matricol = matricol_;
    if (anulForma_)
        r.anulForma = anulForma_;
    if (anulScolar_)
        r.anulScolar = anulScolar_;
    if (observatii_)
        r.observatii = observatii_;
    return r;
}

json::object RandPag1::toUpdatePayload() const
{
    // `id` is sent only when positive, which separates a stored row from a new one. `cnp` and
    // `idUnitSc` are not part of the payload.
    json::object o;
    if (id > 0)
        o["id"] = id;
    o["ordine"] = orNull(ordine);
    o["unitatea"] = orNull(unitatea);
    o["matricol"] = orNull(matricol);
    o["anul_forma"] = orNull(anulForma);
    o["anul_scolar"] = orNull(anulScolar);
    o["observatii"] = orNull(observatii);
    return o;
}

// --- RandDisciplina ---

QString RandDisciplina::idKey(NivelFM n)
{
    // As with the page-1 rows, `gim` and `combinat` share the default key.
    switch (n) {
    case NivelFM::primar:
        return QStringLiteral("id_catalog_documente_elev_fm_prim");
    case NivelFM::lic:
        return QStringLiteral("id_catalog_documente_elev_fm_lic");
    default:
        return QStringLiteral("id_catalog_documente_elev_fm_gim");
    }
}

// For `gim` the key is spelled "direfente", for the other levels "diferente". Reading and saving
// both get it from here, so the two directions stay in step.
QString RandDisciplina::diferenteKey(NivelFM n)
{
    return n == NivelFM::gim ? QStringLiteral("direfente") : QStringLiteral("diferente");
}

RandDisciplina RandDisciplina::fromJson(const json::object &o, NivelFM nivel)
{
    RandDisciplina r;
    r.id = FmRead::id(o, key(idKey(nivel)));
    r.cnp = FmRead::id(o, "cnp");
    r.ordine = optInt(o, "ordine");
    r.disciplina = optText(o, "disciplina");
    // Adds one entry per column of the level even when the reply lacks the key. The row thus
    // always has the full set in column order, and toUpdatePayload sends the missing ones as null.
    for (const QString &k : coloaneMediiBD(nivel))
        r.medii.append({k, optText(o, key(k))});
    r.diferente = optText(o, key(diferenteKey(nivel)));
    r.idUnitSc = optInt(o, "id_unit_sc");
    return r;
}

// None has two meanings here: the row has no such column, or the column has no value.
std::optional<QString> RandDisciplina::medie(const QString &k) const
{
    for (const auto &[name, value] : medii) {
        if (name == k)
            return value;
    }
    return std::nullopt;
}

// `medii_` replaces the whole list and is not merged, so a caller changing one average must pass
// all the others too. As in RandPag1::copyWith, none keeps the current value.
RandDisciplina RandDisciplina::copyWith(std::optional<qint64> ordine_, std::optional<QString> disciplina_,
                                        std::optional<MediiMap> medii_, std::optional<QString> diferente_) const
{
    RandDisciplina r = *this;
    if (ordine_)
        r.ordine = ordine_;
    if (disciplina_)
        r.disciplina = disciplina_;
    if (medii_)
        r.medii = *medii_;
    if (diferente_)
        r.diferente = diferente_;
    return r;
}

json::object RandDisciplina::toUpdatePayload(NivelFM nivel) const
{
    // The average keys come from the row itself; `nivel` only selects the differences key. It must
    // therefore be the level the row was read with, or the keys of two levels would mix.
    json::object o;
    if (id > 0)
        o["id"] = id;
    o["ordine"] = orNull(ordine);
    o["disciplina"] = orNull(disciplina);
    for (const auto &[k, v] : medii)
        o[key(k)] = orNull(v);
    o[key(diferenteKey(nivel))] = orNull(diferente);
    return o;
}

// --- MediaReferinta ---

MediaReferinta MediaReferinta::fromJson(const json::object &o)
{
    MediaReferinta m;
    const json::value *v = jr::member(o, "media");
    // `areMedia` tells a real 0 from an unreadable value: "7,25" gives 7.25 and true, while "-"
    // gives 0.0 and false. An absent or null "media" leaves both members at their defaults.
    if (v && !v->is_null()) {
        const std::optional<double> x = FmRead::number(jr::text(v));
        m.media = x.value_or(0.0);
        m.areMedia = x.has_value();
    }
    m.status = jr::text(o, "status");
    return m;
}

// --- DocumentComplet ---

DocumentComplet DocumentComplet::fromJson(const json::object &o, std::optional<NivelFM> ceruta)
{
    DocumentComplet d;
    // The level named in the reply wins over the requested one, which is used only when the reply
    // has none. An unknown level text becomes `gim`, not `ceruta`.
    const json::value *n = jr::member(o, "nivel");
    if (n && !n->is_null())
        d.nivel = nivelFromJson(n);
    else
        d.nivel = ceruta.value_or(NivelFM::gim);
    // The master is the one required part; the row lists may be absent or null and then stay
    // empty.
    const json::object *master = jr::objectAt(o, "master");
    if (!master)
        throw ReplyShapeError(QStringLiteral("foaia matricolă nu are master"));
    d.master = DocumentMaster::fromJson(*master, d.nivel);
    if (const json::array *p = rows(o, "pag1")) {
        for (const json::value &r : *p)
            d.pag1.append(RandPag1::fromJson(r.get_object(), d.nivel));
    }
    if (const json::array *p = rows(o, "discipline")) {
        for (const json::value &r : *p)
            d.discipline.append(RandDisciplina::fromJson(r.get_object(), d.nivel));
    }
    // Reference averages are handled leniently: an entry whose key is not a whole number, or whose
    // value is not an object, is skipped and the rest are kept.
    if (const json::object *ref = jr::objectAt(o, "medii_ref")) {
        for (const auto &kv : *ref) {
            bool ok = false;
            const int year = jr::fromJson(kv.key()).toInt(&ok, 10);
            if (!ok || !kv.value().is_object())
                continue;
            d.mediiRef[year] = MediaReferinta::fromJson(kv.value().get_object());
        }
    }
    return d;
}

// Decides which columns may enter an average. `primar` has none, `combinat` only those of classes
// 5 to 8, while `gim` and `lic` accept whatever key they are given.
bool DocumentComplet::_eColoanaNumerica(const QString &k) const
{
    switch (nivel) {
    case NivelFM::gim:
    case NivelFM::lic:
        return true;
    case NivelFM::combinat:
        return k.contains(QLatin1String("_media_numeric"));
    case NivelFM::primar:
        return false;
    }
    return false;
}

// The unrounded mean of one class column over the subjects with a usable value. "9", "8,50", "-"
// and "0" give (9 + 8.5) / 2 = 8.75.
std::optional<double> DocumentComplet::mediaGeneralaPeClasa(const QString &k) const
{
    if (!_eColoanaNumerica(k))
        return std::nullopt;
    double sum = 0;
    int count = 0;
    for (const RandDisciplina &r : discipline) {
        const std::optional<QString> v = r.medie(k);
        if (!v)
            continue;
        const QString t = v->trimmed();
        if (t.isEmpty() || t == QLatin1String("-"))
            continue;
        const std::optional<double> x = FmRead::number(t);
        // Texts that are not numbers and values of 0 or less are left out of both the sum and the
        // count, so they do not pull the mean down.
        if (!x || *x <= 0)
            continue;
        sum += *x;
        ++count;
    }
    // With nothing to average the result is none, which also avoids dividing by zero.
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

// The mean of the class means, not of all the marks: a class at 8.00 with one subject and a class
// at 10.00 with ten give 9.00. A class without a mean is not counted in the divisor. `cuXIII`
// changes the result only for `lic`.
std::optional<double> DocumentComplet::mediaGeneralaAniStudii(bool cuXIII) const
{
    double sum = 0;
    int count = 0;
    for (const QString &k : coloaneMediiBDCu(nivel, cuXIII)) {
        if (!_eColoanaNumerica(k))
            continue;
        if (const std::optional<double> m = mediaGeneralaPeClasa(k)) {
            sum += *m;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

// --- names ---

QString numeCompletElev(const QString &nume, const QString &initiala, const QStringList &prenume)
{
    // The full stop is added only to a non-empty initial that lacks one; otherwise a pupil without
    // an initial would get a lone "." in the name.
    QString init = initiala.trimmed();
    if (!init.isEmpty() && !init.endsWith(u'.'))
        init += u'.';
    QStringList parts;
    // Blank parts are dropped before joining, so no double spaces arise: "Pop", "I" and {"Ana",
    // ""} give "Pop I. Ana".
    for (const QString &p : QStringList{nume, init} + prenume) {
        if (!p.trimmed().isEmpty())
            parts << p;
    }
    return parts.join(u' ').trimmed();
}

// --- ElevSearchResult ---

ElevSearchResult ElevSearchResult::fromJson(const json::object &o)
{
    ElevSearchResult e;
    e.cnp = FmRead::id(o, "cnp");
    e.nume = jr::text(o, "nume");
    e.prenume1 = jr::text(o, "prenume1");
    e.prenume2 = jr::text(o, "prenume2");
    e.prenume3 = jr::text(o, "prenume3");
    e.initialaTatalui = jr::text(o, "initiala_tatalui");
    e.numeClasa = jr::text(o, "nume_clasa");
    e.anScolar = jr::text(o, "an_scolar");
    // Class 9 to 13 gives `lic`, 5 to 8 `gim`, and anything lower `primar`. A missing, unreadable
    // or higher class leaves the default level; `combinat` is never set here.
    if (const std::optional<qint64> c = jr::intOpt(jr::member(o, "clasa_fm")); c && *c <= 13) {
        if (*c >= 9)
            e.nivel = NivelFM::lic;
        else if (*c >= 5)
            e.nivel = NivelFM::gim;
        else
            e.nivel = NivelFM::primar;
    }
    if (const json::object *cpn = jr::objectAt(o, "clase_per_nivel")) {
        for (const auto &kv : *cpn) {
            if (!kv.value().is_array())
                continue;
            QList<qint64> years;
            for (const json::value &item : kv.value().get_array()) {
                // -1 stands for an unreadable item, which is then dropped together with negative
                // numbers. Class 0 is kept.
                const qint64 y = jr::intOpt(&item).value_or(-1);
                if (y >= 0)
                    years.append(y);
            }
            e.clasePerNivel[nivelFromText(jr::fromJson(kv.key()))] = years;
        }
    }
    return e;
}

QString ElevSearchResult::numeComplet() const
{
    return numeCompletElev(nume, initialaTatalui, {prenume1, prenume2, prenume3});
}

// A level missing from the map and a level with an empty list count the same.
bool ElevSearchResult::nuAreLa(NivelFM n) const
{
    auto it = clasePerNivel.find(n);
    return it == clasePerNivel.end() || it->second.isEmpty();
}

// Needs at least one class, so it is never true together with nuAreLa for the same level. For
// `gim`, three classes are partial and four are not.
bool ElevSearchResult::estePartialPentru(NivelFM n) const
{
    auto it = clasePerNivel.find(n);
    if (it == clasePerNivel.end() || it->second.isEmpty())
        return false;
    return it->second.size() < claseIstoricComplet(n);
}

// --- BazaProprieElev ---

namespace {
// Filters less than FmRead::optText: only absent, null and blank values become none, while the
// word "null" or a zero date is kept as text.
std::optional<QString> trimmedText(const json::object &o, std::string_view k)
{
    const json::value *v = jr::member(o, k);
    if (!v || v->is_null())
        return std::nullopt;
    const QString t = jr::text(v).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// An optional holding an empty string counts as missing too, so the joined texts below get no
// stray separators.
bool present(const std::optional<QString> &t) { return t && !t->isEmpty(); }
} // namespace

BazaProprieElev BazaProprieElev::fromJson(const json::object &o)
{
    BazaProprieElev b;
    b.idBaza = jr::toInt(jr::member(o, "id_baza"), 0);
    b.cnp = jr::toInt(jr::member(o, "cnp"), 0);
    // `nume` and `prenume1` are plain strings, empty when there is nothing to show, while the
    // other texts are optional; numeComplet turns their none into an empty part, which is then
    // dropped.
    b.nume = jr::text(o, "nume");
    b.initialaTatalui = trimmedText(o, "initiala_tatalui");
    b.prenume1 = jr::text(o, "prenume1");
    b.prenume2 = trimmedText(o, "prenume2");
    b.prenume3 = trimmedText(o, "prenume3");
    b.dataNasterii = trimmedText(o, "data_nasterii");
    b.localitateNasterii = trimmedText(o, "localitate_nasterii");
    b.nationalitate = trimmedText(o, "nationalitate");
    b.volumul = trimmedText(o, "volumul");
    b.numarul = trimmedText(o, "numarul");
    b.pagina = trimmedText(o, "pagina");
    b.filiera = trimmedText(o, "filiera");
    b.profil = trimmedText(o, "profil");
    b.specializareCalificare = trimmedText(o, "specializare_calificare");
    b.domeniu = trimmedText(o, "domeniu");
    return b;
}

QString BazaProprieElev::numeComplet() const
{
    return numeCompletElev(nume, initialaTatalui.value_or(QString()),
                           {prenume1, prenume2.value_or(QString()), prenume3.value_or(QString())});
}

QString BazaProprieElev::matricolFormatat() const
{
    QStringList parts;
    // Missing parts are skipped without a placeholder: "12", "345" and "7" give "12/345/7", but
    // without `numarul` the result is "12/7". The text therefore cannot be split back into its
    // fields reliably.
    for (const auto &p : {volumul, numarul, pagina}) {
        if (present(p))
            parts << *p;
    }
    return parts.join(u'/');
}

QString BazaProprieElev::dataSiLoculNasterii() const
{
    QStringList parts;
    if (present(dataNasterii)) {
        const QStringList d = dataNasterii->split(u'-');
        // Only a date with exactly three parts is reversed, "2010-03-15" into "15-03-2010"; any
        // other text is shown as it came.
        parts << (d.size() == 3 ? QStringList{d[2], d[1], d[0]}.join(u'-') : *dataNasterii);
    }
    if (present(localitateNasterii))
        parts << *localitateNasterii;
    // The comma appears only when both the date and the place are known; with neither, the result
    // is empty.
    return parts.join(QStringLiteral(", "));
}
