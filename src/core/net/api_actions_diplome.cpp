// Diplomas, professional certificates and competence certificates: one pair
// of scripts per document kind (by subtype for the competence certificates).
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

namespace {

// The competence certificates' scripts, by subtype: "strain", "digital", else the oral one.
const char *certScript(const QString &subtip)
{
    // The comparison is exact and case-sensitive, so "Strain", an empty subtype or an unknown one
    // falls through to the last return instead of failing.
    if (subtip == QStringLiteral("strain"))
        return "cert_limba_moderna/cert_limba_moderna_api.php";
    if (subtip == QStringLiteral("digital"))
        return "cert_competente_digitale/cert_competente_digitale_api.php";
    return "cert_lingvistic/cert_lingvistic_api.php";
}

// Makes the same choice as certScript, for the scripts that print. The two must know the same
// subtypes: one added only there would have its list read from its own script and its PDF made by
// the cert_lingvistic one.
const char *certPdfScript(const QString &subtip)
{
    if (subtip == QStringLiteral("strain"))
        return "cert_limba_moderna/cert_limba_moderna_pdf.php";
    if (subtip == QStringLiteral("digital"))
        return "cert_competente_digitale/cert_competente_digitale_pdf.php";
    return "cert_lingvistic/cert_lingvistic_pdf.php";
}

// First step of the shape functions that read members under `data`. It hands back an object by
// value, which each caller keeps in a local while it picks members out of it.
json::object data(const json::object &reply) { return Reply::dataMap(reply); }

// Reads a list that may be left out. Absent and null both count as empty, but any other kind is an
// error: "diplome": null gives [], while "diplome": {} or "diplome": "" throws ReplyShapeError.
// The elements are handed on unchecked.
json::array listOf(const json::object &d, std::string_view key)
{
    const json::value *v = jr::member(d, key);
    if (!v || v->is_null())
        return {};
    // A wrong kind must not pass for an empty list, or a changed reply would look like a year
    // without records. The key's length is passed on because a string_view need not end in a null
    // character.
    if (!v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este o listă").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return v->get_array();
}

// Turns each element into its text form, so callers get strings whatever the server sent: [2024,
// "iunie", null] gives ["2024", "iunie", ""]. Nothing is skipped, so order and count stay those of
// the reply; a member that is not a list throws through listOf.
json::array textsOf(const json::object &d, std::string_view key)
{
    json::array out;
    for (const json::value &v : listOf(d, key))
        out.emplace_back(jr::toJson(jr::text(&v)));
    return out;
}

// Object counterpart of listOf: absent and null give {}. `lenient` decides only what happens to a
// value of another kind: with `date` sent as [], true gives {} and false throws ReplyShapeError.
json::object objectOf(const json::object &d, std::string_view key, bool lenient)
{
    const json::value *v = jr::member(d, key);
    if (!v || v->is_null())
        return {};
    if (!v->is_object()) {
        // This matters for scripts that build their replies from PHP arrays, as PHP encodes an
        // empty array as [] and not as {}.
        if (lenient)
            return {};
        throw ReplyShapeError(QStringLiteral("%1 nu este un obiect").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    }
    return v->get_object();
}

// Picks the two members its callers need and drops the rest of `data`. Both keys are present in
// the result even when the reply lacks them, as empty lists. `success` is not looked at here;
// diplomeListaVerificata does that first.
json::value diplomeLista(const json::object &reply)
{
    const json::object d = data(reply);
    json::object out;
    out["diplome"] = listOf(d, "diplome");
    out["sesiuni"] = textsOf(d, "sesiuni");
    return out;
}

// The same list for the register, which must not show an empty list for a
// refusal: `success` false (or 0) fails with the server's message.
json::value diplomeListaVerificata(const json::object &reply)
{
    // Looked up on the reply itself, beside `data`, so it must be read before diplomeLista narrows
    // the reply down to `data`.
    const json::value *ok = jr::member(reply, "success");
    // Only an explicit false or a numeric zero refuses; comparing as a double covers both 0 and
    // 0.0. A missing or null `success`, and a text such as "0", go on to the plain read.
    if (ok && ((ok->is_bool() && !ok->get_bool()) || (ok->is_number() && ok->to_number<double>() == 0))) {
        // A missing or null message reads as "", and one made of blanks is trimmed to "", so both
        // end in the fixed text below and the user never gets an empty error.
        const QString m = jr::text(reply, "message").trimmed();
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare la încărcarea diplomelor.") : m);
    }
    return diplomeLista(reply);
}

// The professional certificates come under `diplome` and are handed on as `atestate`.
json::value atestatLista(const json::object &reply)
{
    // Only the key of the result changes. The reply is still read under `diplome`, so that is also
    // the name a ReplyShapeError carries when the member is not a list.
    const json::object d = data(reply);
    json::object out;
    out["atestate"] = listOf(d, "diplome");
    out["sesiuni"] = textsOf(d, "sesiuni");
    return out;
}

// The register's read: a refusal fails rather than showing an empty register.
json::value atestatListaVerificata(const json::object &reply)
{
    // Same rule as in diplomeListaVerificata, with the fallback text of this register. The test is
    // written out in each checked shape, so a change to what counts as a refusal has to be made in
    // all four.
    const json::value *ok = jr::member(reply, "success");
    if (ok && ((ok->is_bool() && !ok->get_bool()) || (ok->is_number() && ok->to_number<double>() == 0))) {
        const QString m = jr::text(reply, "message").trimmed();
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare la încărcarea atestatelor.") : m);
    }
    // Reached only when nothing was refused; the shape is left to atestatLista so that the checked
    // and the plain read give the same members.
    return atestatLista(reply);
}

// The certificates stay as the server sent them, while `campuri_print` and `sesiuni` are turned
// into texts. All three keys are present in the result, empty when the reply has none.
json::value certLingLista(const json::object &reply)
{
    const json::object d = data(reply);
    json::object out;
    out["certificate"] = listOf(d, "certificate");
    out["campuri_print"] = textsOf(d, "campuri_print");
    out["sesiuni"] = textsOf(d, "sesiuni");
    return out;
}

// The register's read of the same list: a refusal fails with its message.
json::value certLingListaVerificata(const json::object &reply)
{
    // Runs ahead of certLingLista, which would otherwise turn a refusal without lists into a
    // result that looks like an empty register.
    const json::value *ok = jr::member(reply, "success");
    if (ok && ((ok->is_bool() && !ok->get_bool()) || (ok->is_number() && ok->to_number<double>() == 0))) {
        const QString m = jr::text(reply, "message").trimmed();
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare la încărcarea certificatelor.") : m);
    }
    return certLingLista(reply);
}

// Used by both the diplomas and the professional certificates. `date` is read strictly: absent or
// null gives {}, but a list or a text there throws, so a template of the wrong kind is not taken
// for an empty one.
json::value templateGet(const json::object &reply)
{
    const json::object d = data(reply);
    json::object out;
    out["date"] = objectOf(d, "date", false);
    out["campuri"] = textsOf(d, "campuri");
    return out;
}

// Differs from templateGet only in the lenient `date`: [] or a text there reads as {} here and
// throws there. `campuri` keeps the strict rule of listOf in both.
json::value certLingTemplateGet(const json::object &reply)
{
    const json::object d = data(reply);
    json::object out;
    out["date"] = objectOf(d, "date", true);
    out["campuri"] = textsOf(d, "campuri");
    return out;
}

// Shared by the layout reads of all three document kinds. Elements of `tipuri` and `instante` pass
// through as they are; only the two members themselves must be lists, null or absent.
json::value layoutGet(const json::object &reply)
{
    const json::object d = data(reply);
    json::object out;
    out["tipuri"] = listOf(d, "tipuri");
    out["instante"] = listOf(d, "instante");
    return out;
}

// The same layout for the editor, which must not show (and then save) an
// empty side for a refusal: `success` false (or 0) fails with the message.
json::value layoutGetVerificat(const json::object &reply)
{
    // The check comes before layoutGet because that function gives two empty lists for a reply
    // that carries neither, which an editor could not tell from a layout with nothing placed on
    // it.
    const json::value *ok = jr::member(reply, "success");
    if (ok && ((ok->is_bool() && !ok->get_bool()) || (ok->is_number() && ok->to_number<double>() == 0))) {
        const QString m = jr::text(reply, "message").trimmed();
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare la citirea așezării.") : m);
    }
    return layoutGet(reply);
}

// Numbers only; a text, none or a missing key reads as 0.
json::value calibrare(const json::object &reply)
{
    // The result has all four keys, each as a real, whatever the reply holds: {"ox1": 1.5, "oy1":
    // "2"} gives 1.5, 0, 0, 0. Here a wrong kind is replaced and not reported, unlike in listOf
    // and objectOf.
    const json::object d = data(reply);
    json::object out;
    for (const char *k : {"ox1", "oy1", "ox2", "oy2"}) {
        const json::value *v = jr::member(d, k);
        double x = 0;
        if (v && v->is_number())
            x = v->to_number<double>();
        out[k] = x;
    }
    return out;
}

// `certificat` and `unitate` throw when they are of a wrong kind and are {} when absent; `cap3` is
// the exception and becomes null in both cases.
json::value suplimentData(const json::object &reply)
{
    const json::object d = data(reply);
    json::object out;
    out["certificat"] = objectOf(d, "certificat", false);
    out["competente"] = listOf(d, "competente");
    out["unitate"] = objectOf(d, "unitate", false);
    const json::value *cap3 = jr::member(d, "cap3");
    // Null keeps "no grid" apart from an empty one: an absent, null or list `cap3` gives null,
    // while {} stays {}. The json::value(nullptr) spells out the type so that both branches of the
    // conditional agree.
    out["cap3"] = cap3 && cap3->is_object() ? *cap3 : json::value(nullptr);
    return out;
}

// Gives the `grila` object, or null when there is none. Null suits certLingCap3Get, which runs
// through runOptMap and returns an optional object.
json::value cap3Get(const json::object &reply)
{
    // Goes through the pointer form of member() instead of data(): a `data` that is absent or not
    // an object gives nullptr, which the outer call passes on, so no step here throws.
    const json::value *g = jr::member(jr::member(reply, "data"), "grila");
    return g && g->is_object() ? *g : json::value(nullptr);
}

} // namespace

// One row per operation, looked up by its `op` text in the methods below, so a renamed `op` must
// be renamed in its method too. The static table is built on the first call and shared afterwards.
// Methods pass their values in the order of the row's `.params`, not of their own signature;
// fixedInt entries take no value. Adding or moving a parameter therefore means changing the row
// and the method together.
const Rows::Table &Rows::diplomeTable()
{
    using enum Method;
    // The scripts beside the endpoint, relative to its folder.
    constexpr const char *Atestat = "atestat_profesional/atestat_profesional_api.php";
    // The PDF scripts are separate from the ones that answer with JSON; the rows that use them set
    // no `.action`, as the script alone says what is asked.
    constexpr const char *AtestatPdf = "atestat_profesional/atestat_profesional_pdf.php";
    constexpr const char *Diplome = "diplome/diplome_api.php";
    constexpr const char *DiplomePdf = "diplome/diplome_pdf.php";
    using enum When;
    using enum Form;
    using enum Result;
    // First in each competence certificate row, so the methods for those rows must pass the
    // subtype first. Those rows set `.scriptBy` where the others set `.script`.
    const Param subtip = query("subtip");
    // One definition for the three layout_save rows, so that the list goes out under the same key
    // and with the same kind for every document.
    const Param layout{"campuri", When::Always, Kind::Layout};
    // Every row carries this family, those of the professional and competence certificates
    // included.
    const char *F = "diplome";
    // clang-format off
    static const Table rows = {
        // Diplomas.
        {.op = "diplomeLista", .family = F, .method = Get, .script = Diplome, .action = "lista",
         .params = {p("id_an_scolar"), p("sesiunea", NotEmpty)}, .result = Custom, .shape = diplomeLista},
        {.op = "diplomeListaVerificata", .family = F, .method = Get, .script = Diplome, .action = "lista",
         .params = {p("id_an_scolar"), p("sesiunea", NotEmpty)}, .result = Custom, .shape = diplomeListaVerificata},
        {.op = "diplomeImport", .family = F, .method = Post, .script = Diplome, .action = "import",
         .params = {p("id_an_scolar"), p("sesiunea"), p("fisier_base64")}, .form = Checked,
         .fallback = "Eroare la import.", .receiveMs = 120000, .sendMs = 120000},
        {.op = "diplomeTemplateGet", .family = F, .method = Get, .script = Diplome, .action = "template_get",
         .params = {p("id_an_scolar")}, .result = Custom, .shape = templateGet},
        {.op = "diplomeTemplateSet", .family = F, .method = Post, .script = Diplome, .action = "template_set",
         .params = {p("id_an_scolar"), p("date")}, .form = Checked, .result = None,
         .fallback = "Eroare salvare date comune."},
        {.op = "diplomeUpdate", .family = F, .method = Post, .script = Diplome, .action = "update",
         .params = {spread()}, .form = Checked, .result = None, .fallback = "Eroare la salvare."},
        {.op = "diplomeCampuriDiploma", .family = F, .method = Get, .script = Diplome, .action = "campuri_diploma",
         .params = {p("id")}, .form = Checked, .result = List, .key = "campuri",
         .fallback = "Eroare la citirea câmpurilor."},
        {.op = "diplomeSterge", .family = F, .method = Post, .script = Diplome, .action = "sterge",
         .params = {p("id")}, .form = Checked, .result = None, .fallback = "Eroare la ștergere."},
        {.op = "diplomeLayoutGet", .family = F, .method = Get, .script = Diplome, .action = "layout_get",
         .params = {p("fata")}, .result = Custom, .shape = layoutGet},
        {.op = "diplomeLayoutGetVerificat", .family = F, .method = Get, .script = Diplome, .action = "layout_get",
         .params = {p("fata")}, .result = Custom, .shape = layoutGetVerificat},
        {.op = "diplomeLayoutSave", .family = F, .method = Post, .script = Diplome, .action = "layout_save",
         .params = {p("fata"), layout}, .form = LayoutSave, .result = None},
        {.op = "diplomeLayoutReset", .family = F, .method = Post, .script = Diplome, .action = "layout_reset",
         .params = {p("fata")}, .form = Checked, .result = None, .fallback = "Eroare reset layout."},
        {.op = "diplomeCalibrareGet", .family = F, .method = Get, .script = Diplome, .action = "calibrare_get",
         .result = Custom, .shape = calibrare},
        {.op = "diplomeCalibrareSet", .family = F, .method = Post, .script = Diplome, .action = "calibrare_set",
         .params = {p("ox1"), p("oy1"), p("ox2"), p("oy2")}, .form = Checked, .result = None,
         .fallback = "Eroare salvare calibrare."},
        {.op = "diplomaPdfBytes", .family = F, .method = Get, .script = DiplomePdf,
         .params = {p("id"), p("fata"), p("ox"), p("oy"), flag01("bg", True), flag01("grid", True),
                    flag01("upper", True)},
         .form = CheckedPdf, .result = None, .receiveMs = 40000, .sendMs = 30000},

        // Professional certificates.
        {.op = "atestatLista", .family = F, .method = Get, .script = Atestat, .action = "lista",
         .params = {p("id_an_scolar"), p("sesiunea", NotEmpty)}, .result = Custom, .shape = atestatLista},
        {.op = "atestatListaVerificata", .family = F, .method = Get, .script = Atestat, .action = "lista",
         .params = {p("id_an_scolar"), p("sesiunea", NotEmpty)}, .result = Custom, .shape = atestatListaVerificata},
        {.op = "atestatCautaElev", .family = F, .method = Get, .script = Atestat, .action = "cauta_elev",
         .params = {p("q")}, .form = Checked, .result = List, .key = "elevi", .fallback = "Eroare căutare."},
        {.op = "atestatAdauga", .family = F, .method = Post, .script = Atestat, .action = "adauga",
         .params = {p("cnp"), p("id_an_scolar"), p("sesiunea")}, .form = Add, .fallback = "Eroare la adăugare."},
        {.op = "atestatTemplateGet", .family = F, .method = Get, .script = Atestat, .action = "template_get",
         .params = {p("id_an_scolar")}, .result = Custom, .shape = templateGet},
        {.op = "atestatTemplateSet", .family = F, .method = Post, .script = Atestat, .action = "template_set",
         .params = {p("id_an_scolar"), p("date")}, .form = Checked, .result = None,
         .fallback = "Eroare salvare date comune."},
        {.op = "atestatTemplateApply", .family = F, .method = Post, .script = Atestat, .action = "template_apply",
         .params = {p("id_an_scolar"), p("sesiunea", NotEmpty)}, .form = Checked, .result = Int, .key = "randuri",
         .fallback = "Eroare aplicare date comune."},
        {.op = "atestatUpdate", .family = F, .method = Post, .script = Atestat, .action = "update",
         .params = {spread()}, .form = Checked, .result = None, .fallback = "Eroare la salvare."},
        {.op = "atestatCampuri", .family = F, .method = Get, .script = Atestat, .action = "campuri_diploma",
         .params = {p("id")}, .form = Checked, .result = List, .key = "campuri", .fallback = "Eroare câmpuri."},
        {.op = "atestatSterge", .family = F, .method = Post, .script = Atestat, .action = "sterge",
         .params = {p("id")}, .form = Checked, .result = None, .fallback = "Eroare la ștergere."},
        {.op = "atestatLayoutGet", .family = F, .method = Get, .script = Atestat, .action = "layout_get",
         .params = {p("fata")}, .result = Custom, .shape = layoutGet},
        {.op = "atestatLayoutGetVerificat", .family = F, .method = Get, .script = Atestat, .action = "layout_get",
         .params = {p("fata")}, .result = Custom, .shape = layoutGetVerificat},
        {.op = "atestatLayoutSave", .family = F, .method = Post, .script = Atestat, .action = "layout_save",
         .params = {p("fata"), layout}, .form = LayoutSaveShort, .result = None,
         .fallback = "Eroare salvare layout."},
        {.op = "atestatLayoutReset", .family = F, .method = Post, .script = Atestat, .action = "layout_reset",
         .params = {p("fata")}, .form = Checked, .result = None, .fallback = "Eroare reset layout."},
        {.op = "atestatCalibrareGet", .family = F, .method = Get, .script = Atestat, .action = "calibrare_get",
         .result = Custom, .shape = calibrare},
        {.op = "atestatCalibrareSet", .family = F, .method = Post, .script = Atestat, .action = "calibrare_set",
         .params = {p("ox1"), p("oy1"), p("ox2"), p("oy2")}, .form = Checked, .result = None,
         .fallback = "Eroare salvare calibrare."},
        {.op = "atestatPdfBytes", .family = F, .method = Get, .script = AtestatPdf,
         .params = {p("id"), p("fata"), p("ox"), p("oy"), flag01("bg", True), flag01("grid", True),
                    flag01("upper", True)},
         .form = CheckedPdf, .result = None, .receiveMs = 40000, .sendMs = 30000},

        // Competence certificates: `subtip` picks the scripts and is in every query.
        {.op = "certLingLista", .family = F, .method = Get, .scriptBy = certScript, .action = "lista",
         .params = {subtip, p("id_an_scolar"), p("sesiunea", NotEmpty)}, .result = Custom, .shape = certLingLista},
        {.op = "certLingListaVerificata", .family = F, .method = Get, .scriptBy = certScript, .action = "lista",
         .params = {subtip, p("id_an_scolar"), p("sesiunea", NotEmpty)}, .result = Custom,
         .shape = certLingListaVerificata},
        {.op = "certLingImport", .family = F, .method = Post, .scriptBy = certScript, .action = "import",
         .params = {subtip, p("id_an_scolar"), p("subtip"), p("sesiunea"), p("fisier_base64")}, .form = Checked,
         .fallback = "Eroare la import.", .receiveMs = 120000, .sendMs = 120000},
        {.op = "certLingCautaElev", .family = F, .method = Get, .scriptBy = certScript, .action = "cauta_elev",
         .params = {subtip, p("q")}, .result = List, .key = "elevi"},
        {.op = "certLingResolveMatch", .family = F, .method = Post, .scriptBy = certScript, .action = "resolve_match",
         .params = {subtip, p("id"), p("cnp")}, .form = Checked, .fallback = "Eroare legare elev."},
        {.op = "certLingTemplateGet", .family = F, .method = Get, .scriptBy = certScript, .action = "template_get",
         .params = {subtip, p("id_an_scolar")}, .result = Custom, .shape = certLingTemplateGet},
        {.op = "certLingTemplateSet", .family = F, .method = Post, .scriptBy = certScript, .action = "template_set",
         .params = {subtip, p("id_an_scolar"), p("date")}, .form = Checked, .result = None,
         .fallback = "Eroare salvare date comune."},
        {.op = "certLingTemplateApply", .family = F, .method = Post, .scriptBy = certScript, .action = "template_apply",
         .params = {subtip, p("id_an_scolar"), p("sesiunea", NotEmpty)}, .form = Checked, .result = Int,
         .key = "randuri", .fallback = "Eroare aplicare date comune."},
        {.op = "certLingUpdate", .family = F, .method = Post, .scriptBy = certScript, .action = "update",
         .params = {subtip, spread()}, .form = Checked, .result = None, .fallback = "Eroare la salvare."},
        {.op = "certLingSterge", .family = F, .method = Post, .scriptBy = certScript, .action = "sterge",
         .params = {subtip, p("id")}, .form = Checked, .result = None, .fallback = "Eroare la ștergere."},
        {.op = "certLingSuplimentData", .family = F, .method = Get, .scriptBy = certScript, .action = "supliment_data",
         .params = {subtip, p("id")}, .form = Checked, .result = Custom, .fallback = "Eroare supliment.",
         .shape = suplimentData},
        {.op = "certLingCap3Get", .family = F, .method = Get, .scriptBy = certScript, .action = "cap3_get", .params = {subtip},
         .result = Custom, .shape = cap3Get},
        {.op = "certLingCap3Set", .family = F, .method = Post, .scriptBy = certScript, .action = "cap3_set",
         .params = {subtip, p("grila")}, .form = Checked, .result = None, .fallback = "Eroare salvare CAP III."},
        {.op = "certLingLayoutGet", .family = F, .method = Get, .scriptBy = certScript, .action = "layout_get",
         .params = {subtip}, .result = Custom, .shape = layoutGet},
        {.op = "certLingLayoutGetVerificat", .family = F, .method = Get, .scriptBy = certScript, .action = "layout_get",
         .params = {subtip}, .result = Custom, .shape = layoutGetVerificat},
        {.op = "certLingLayoutSave", .family = F, .method = Post, .scriptBy = certScript, .action = "layout_save",
         .params = {subtip, layout}, .form = LayoutSave, .result = None},
        {.op = "certLingLayoutReset", .family = F, .method = Post, .scriptBy = certScript, .action = "layout_reset",
         .params = {subtip}, .form = Checked, .result = None, .fallback = "Eroare reset layout."},
        {.op = "certLingCalibrareGet", .family = F, .method = Get, .scriptBy = certScript, .action = "calibrare_get",
         .params = {subtip}, .result = Custom, .shape = calibrare},
        {.op = "certLingCalibrareSet", .family = F, .method = Post, .scriptBy = certScript, .action = "calibrare_set",
         .params = {subtip, p("ox1"), p("oy1"), fixedInt("ox2", 0), fixedInt("oy2", 0)}, .form = Checked, .result = None,
         .fallback = "Eroare salvare calibrare."},
        {.op = "certLingPdfBytes", .family = F, .method = Get, .scriptBy = certPdfScript,
         .params = {subtip, p("id"), p("ox"), p("oy"), flag01("bg", True), flag01("grid", True),
                    flag01("upper", True)},
         .form = CheckedPdf, .result = None, .receiveMs = 40000, .sendMs = 30000},
    };
    // clang-format on
    return rows;
}

// Diplomas.
QCoro::Task<json::object> ApiService::diplomeLista(qint64 idAnScolar, std::optional<QString> sesiunea)
{
    // Not a coroutine itself: it gathers the values and returns the task of runMap. An absent
    // session still takes its place in the list, which keeps the values lined up with the row's
    // parameters.
    return runMap(Rows::diplomeTable()["diplomeLista"], {arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<json::object> ApiService::diplomeListaVerificata(qint64 idAnScolar, std::optional<QString> sesiunea)
{
    // Same script, action and parameters as diplomeLista; only the shape differs, so a refusal
    // ends in an ApiException and not in empty lists.
    return runMap(Rows::diplomeTable()["diplomeListaVerificata"], {arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<json::object> ApiService::diplomeImport(QString fisierBase64, qint64 idAnScolar, QString sesiunea)
{
    // The file is the first argument of the method but the last parameter of the row. It and the
    // session are both QString, so the compiler would not notice them swapped. The row allows
    // 120000 ms, two minutes, for sending and as much for receiving, since a whole file travels in
    // the body.
    return runMap(Rows::diplomeTable()["diplomeImport"], {arg(idAnScolar), arg(sesiunea), arg(fisierBase64)});
}
QCoro::Task<json::object> ApiService::diplomeTemplateGet(qint64 idAnScolar)
{
    // The reply goes through templateGet, so the caller gets exactly `date` and `campuri`.
    return runMap(Rows::diplomeTable()["diplomeTemplateGet"], {arg(idAnScolar)});
}
QCoro::Task<void> ApiService::diplomeTemplateSet(qint64 idAnScolar, json::object date)
{
    // The object travels whole under the key `date`, the same key templateGet reads it back from.
    return runVoid(Rows::diplomeTable()["diplomeTemplateSet"], {arg(idAnScolar), arg(date)});
}
QCoro::Task<void> ApiService::diplomeUpdate(json::object record)
{
    // The row's only parameter is spread(), which has no key of its own, so the whole record is
    // passed as one value and its members must already carry the names the script expects.
    return runVoid(Rows::diplomeTable()["diplomeUpdate"], {arg(record)});
}
QCoro::Task<json::array> ApiService::diplomeCampuriDiploma(qint64 id)
{
    // The row names `campuri` as its list and has no shape function, so textsOf plays no part
    // here: the elements are not turned into texts as they are in templateGet.
    return runList(Rows::diplomeTable()["diplomeCampuriDiploma"], {arg(id)});
}
QCoro::Task<void> ApiService::diplomeSterge(qint64 id)
{
    return runVoid(Rows::diplomeTable()["diplomeSterge"], {arg(id)});
}
QCoro::Task<json::object> ApiService::diplomeLayoutGet(int fata)
{
    // The layout belongs to one side, `fata`; reading, saving and resetting must be given the same
    // value to act on the same side.
    return runMap(Rows::diplomeTable()["diplomeLayoutGet"], {arg(fata)});
}
QCoro::Task<json::object> ApiService::diplomeLayoutGetVerificat(int fata)
{
    // For the caller that will save what it reads: a refused read throws here, whereas
    // diplomeLayoutGet would give an empty side that could then overwrite the stored one.
    return runMap(Rows::diplomeTable()["diplomeLayoutGetVerificat"], {arg(fata)});
}
QCoro::Task<void> ApiService::diplomeLayoutSave(int fata, json::array campuri)
{
    // This row uses the LayoutSave form and sets no fallback text, while atestatLayoutSave uses
    // LayoutSaveShort with one, so a change to either form does not reach both kinds of document.
    return runVoid(Rows::diplomeTable()["diplomeLayoutSave"], {arg(fata), arg(campuri)});
}
QCoro::Task<void> ApiService::diplomeLayoutReset(int fata)
{
    return runVoid(Rows::diplomeTable()["diplomeLayoutReset"], {arg(fata)});
}
QCoro::Task<json::object> ApiService::diplomeCalibrareGet()
{
    // The row has no parameters, so the list of values is empty. A missing or non-numeric offset
    // in the reply comes back as 0.
    return runMap(Rows::diplomeTable()["diplomeCalibrareGet"], {});
}
QCoro::Task<void> ApiService::diplomeCalibrareSet(double ox1, double oy1, double ox2, double oy2)
{
    // Four doubles in a row: the compiler cannot catch a wrong order, and swapping the middle two
    // would move the first side's vertical offset onto the second side's horizontal one.
    return runVoid(Rows::diplomeTable()["diplomeCalibrareSet"], {arg(ox1), arg(oy1), arg(ox2), arg(oy2)});
}
QCoro::Task<QByteArray> ApiService::diplomaPdfBytes(qint64 id, int fata, double ox, double oy, bool bg, bool grid, bool upper)
{
    // Seven values for the seven parameters of the row, ending in the three flags in the order bg,
    // grid, upper. The result is raw bytes through runBytes, with the CheckedPdf form on the row;
    // receiving may take 40000 ms and sending 30000.
    return runBytes(Rows::diplomeTable()["diplomaPdfBytes"],
                    {arg(id), arg(fata), arg(ox), arg(oy), arg(bg), arg(grid), arg(upper)});
}

// Professional certificates.
QCoro::Task<json::object> ApiService::atestatLista(qint64 idAnScolar, std::optional<QString> sesiunea)
{
    // The caller finds the records under `atestate`, although the script sends them under
    // `diplome`.
    return runMap(Rows::diplomeTable()["atestatLista"], {arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<json::object> ApiService::atestatListaVerificata(qint64 idAnScolar, std::optional<QString> sesiunea)
{
    // Refusals surface as an ApiException with the server's message, or with the certificates' own
    // fallback text when it is blank.
    return runMap(Rows::diplomeTable()["atestatListaVerificata"], {arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<json::array> ApiService::atestatCautaElev(QString q)
{
    // The row is Checked and has a fallback text, unlike the matching search for competence
    // certificates; the list is taken from `elevi`.
    return runList(Rows::diplomeTable()["atestatCautaElev"], {arg(q)});
}
QCoro::Task<json::object> ApiService::atestatAdauga(QString cnp, qint64 idAnScolar, QString sesiunea)
{
    // The one row with the Add form. Student code, year, session is the order of both the
    // signature and the row.
    return runMap(Rows::diplomeTable()["atestatAdauga"], {arg(cnp), arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<json::object> ApiService::atestatTemplateGet(qint64 idAnScolar)
{
    // Shares templateGet with the diplomas, so a `date` that is neither an object nor null nor
    // absent throws here as well.
    return runMap(Rows::diplomeTable()["atestatTemplateGet"], {arg(idAnScolar)});
}
QCoro::Task<void> ApiService::atestatTemplateSet(qint64 idAnScolar, json::object date)
{
    return runVoid(Rows::diplomeTable()["atestatTemplateSet"], {arg(idAnScolar), arg(date)});
}
QCoro::Task<qint64> ApiService::atestatTemplateApply(qint64 idAnScolar, std::optional<QString> sesiunea)
{
    // Read through runInt because the row asks for one number, the reply's `randuri`. The session
    // is optional and keeps its place after the year when absent.
    return runInt(Rows::diplomeTable()["atestatTemplateApply"], {arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<void> ApiService::atestatUpdate(json::object record)
{
    // As with the diplomas, the record is the single spread() value; the method adds no id, so the
    // record has to bring its own.
    return runVoid(Rows::diplomeTable()["atestatUpdate"], {arg(record)});
}
QCoro::Task<json::array> ApiService::atestatCampuri(qint64 id)
{
    // The action sent is campuri_diploma, the same word the diplomas use, though it goes to the
    // certificates' script.
    return runList(Rows::diplomeTable()["atestatCampuri"], {arg(id)});
}
QCoro::Task<void> ApiService::atestatSterge(qint64 id)
{
    return runVoid(Rows::diplomeTable()["atestatSterge"], {arg(id)});
}
QCoro::Task<json::object> ApiService::atestatLayoutGet(int fata)
{
    return runMap(Rows::diplomeTable()["atestatLayoutGet"], {arg(fata)});
}
QCoro::Task<json::object> ApiService::atestatLayoutGetVerificat(int fata)
{
    // Shares layoutGetVerificat with the other document kinds, so its fallback message is the
    // general one about reading a layout.
    return runMap(Rows::diplomeTable()["atestatLayoutGetVerificat"], {arg(fata)});
}
QCoro::Task<void> ApiService::atestatLayoutSave(int fata, json::array campuri)
{
    // Goes out with the LayoutSaveShort form and a fallback text of its own, but with the same
    // `campuri` parameter as the other layout saves.
    return runVoid(Rows::diplomeTable()["atestatLayoutSave"], {arg(fata), arg(campuri)});
}
QCoro::Task<void> ApiService::atestatLayoutReset(int fata)
{
    return runVoid(Rows::diplomeTable()["atestatLayoutReset"], {arg(fata)});
}
QCoro::Task<json::object> ApiService::atestatCalibrareGet()
{
    return runMap(Rows::diplomeTable()["atestatCalibrareGet"], {});
}
QCoro::Task<void> ApiService::atestatCalibrareSet(double ox1, double oy1, double ox2, double oy2)
{
    // The keys written are the four that calibrare reads back, so the order ox1, oy1, ox2, oy2
    // must match on both sides.
    return runVoid(Rows::diplomeTable()["atestatCalibrareSet"], {arg(ox1), arg(oy1), arg(ox2), arg(oy2)});
}
QCoro::Task<QByteArray> ApiService::atestatPdfBytes(qint64 id, int fata, double ox, double oy, bool bg, bool grid, bool upper)
{
    // Takes the same values in the same order as diplomaPdfBytes; only the script in the row
    // differs.
    return runBytes(Rows::diplomeTable()["atestatPdfBytes"],
                    {arg(id), arg(fata), arg(ox), arg(oy), arg(bg), arg(grid), arg(upper)});
}

// Competence certificates.
QCoro::Task<json::object> ApiService::certLingLista(qint64 idAnScolar, QString subtip, std::optional<QString> sesiunea)
{
    // The subtype moves from second in the signature to first in the values, because each row of
    // this group begins with it.
    return runMap(Rows::diplomeTable()["certLingLista"], {arg(subtip), arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<json::object> ApiService::certLingListaVerificata(qint64 idAnScolar, QString subtip, std::optional<QString> sesiunea)
{
    return runMap(Rows::diplomeTable()["certLingListaVerificata"], {arg(subtip), arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<json::object> ApiService::certLingImport(QString fisierBase64, qint64 idAnScolar, QString sesiunea, QString subtip)
{
    // The subtype is passed twice on purpose: the row has it once as the leading query parameter
    // and once more as an ordinary one after the year. Leaving out the second would shift the
    // rest, putting the session under `subtip` and the file under `sesiunea`.
    return runMap(Rows::diplomeTable()["certLingImport"],
                  {arg(subtip), arg(idAnScolar), arg(subtip), arg(sesiunea), arg(fisierBase64)});
}
QCoro::Task<json::array> ApiService::certLingCautaElev(QString q, QString subtip)
{
    // The row sets neither a form nor a fallback text, so this search runs on the defaults while
    // atestatCautaElev is Checked.
    return runList(Rows::diplomeTable()["certLingCautaElev"], {arg(subtip), arg(q)});
}
QCoro::Task<json::object> ApiService::certLingResolveMatch(qint64 id, QString cnp, QString subtip)
{
    // `id` names the stored certificate and `cnp` the student to link it to; both texts here are
    // QString, so the subtype has to stay first.
    return runMap(Rows::diplomeTable()["certLingResolveMatch"], {arg(subtip), arg(id), arg(cnp)});
}
QCoro::Task<json::object> ApiService::certLingTemplateGet(qint64 idAnScolar, QString subtip)
{
    // Reads through certLingTemplateGet, the lenient version: a `date` sent as [] gives an empty
    // object instead of an exception.
    return runMap(Rows::diplomeTable()["certLingTemplateGet"], {arg(subtip), arg(idAnScolar)});
}
QCoro::Task<void> ApiService::certLingTemplateSet(qint64 idAnScolar, QString subtip, json::object date)
{
    return runVoid(Rows::diplomeTable()["certLingTemplateSet"], {arg(subtip), arg(idAnScolar), arg(date)});
}
QCoro::Task<qint64> ApiService::certLingTemplateApply(qint64 idAnScolar, QString subtip, std::optional<QString> sesiunea)
{
    // The count comes from `randuri`, as in atestatTemplateApply, with the subtype put before the
    // year.
    return runInt(Rows::diplomeTable()["certLingTemplateApply"], {arg(subtip), arg(idAnScolar), arg(sesiunea)});
}
QCoro::Task<void> ApiService::certLingUpdate(json::object record, QString subtip)
{
    // The signature has the record first, but the row wants the subtype ahead of spread(), so the
    // two are turned round here.
    return runVoid(Rows::diplomeTable()["certLingUpdate"], {arg(subtip), arg(record)});
}
QCoro::Task<void> ApiService::certLingSterge(qint64 id, QString subtip)
{
    return runVoid(Rows::diplomeTable()["certLingSterge"], {arg(subtip), arg(id)});
}
QCoro::Task<json::object> ApiService::certLingSuplimentData(qint64 id, QString subtip)
{
    // The only row that joins the Checked form with a shape function. suplimentData does not look
    // at `success` itself, so that form must stay on the row for refusals to be dealt with.
    return runMap(Rows::diplomeTable()["certLingSuplimentData"], {arg(subtip), arg(id)});
}
QCoro::Task<std::optional<json::object>> ApiService::certLingCap3Get(QString subtip)
{
    // An optional result, since a subtype may have no grid: cap3Get gives null for a missing
    // `grila` and for one that is not an object.
    return runOptMap(Rows::diplomeTable()["certLingCap3Get"], {arg(subtip)});
}
QCoro::Task<void> ApiService::certLingCap3Set(QString subtip, json::object grila)
{
    // The object goes out under `grila`, the key cap3Get looks for inside `data` when it is read
    // again.
    return runVoid(Rows::diplomeTable()["certLingCap3Set"], {arg(subtip), arg(grila)});
}
QCoro::Task<json::object> ApiService::certLingLayoutGet(QString subtip)
{
    // No side is passed, unlike for the other two document kinds: a competence certificate has one
    // layout per subtype.
    return runMap(Rows::diplomeTable()["certLingLayoutGet"], {arg(subtip)});
}
QCoro::Task<json::object> ApiService::certLingLayoutGetVerificat(QString subtip)
{
    return runMap(Rows::diplomeTable()["certLingLayoutGetVerificat"], {arg(subtip)});
}
QCoro::Task<void> ApiService::certLingLayoutSave(QString subtip, json::array campuri)
{
    // Uses the LayoutSave form, as the diplomas do, but the subtype takes the place of the side in
    // the values.
    return runVoid(Rows::diplomeTable()["certLingLayoutSave"], {arg(subtip), arg(campuri)});
}
QCoro::Task<void> ApiService::certLingLayoutReset(QString subtip)
{
    return runVoid(Rows::diplomeTable()["certLingLayoutReset"], {arg(subtip)});
}
QCoro::Task<json::object> ApiService::certLingCalibrareGet(QString subtip)
{
    // The result still has four offsets because calibrare is shared; certLingCalibrareSet takes
    // only the first pair from its caller.
    return runMap(Rows::diplomeTable()["certLingCalibrareGet"], {arg(subtip)});
}
QCoro::Task<void> ApiService::certLingCalibrareSet(QString subtip, double ox, double oy)
{
    // Three values for a row of five parameters: `ox2` and `oy2` are fixedInt entries that the row
    // fills with 0. Passing four offsets as the other kinds do would leave values without a
    // parameter.
    return runVoid(Rows::diplomeTable()["certLingCalibrareSet"], {arg(subtip), arg(ox), arg(oy)});
}
QCoro::Task<QByteArray> ApiService::certLingPdfBytes(qint64 id, QString subtip, double ox, double oy, bool bg, bool grid, bool upper)
{
    // The script comes from certPdfScript, chosen by the subtype. There is no `fata` here, so the
    // values go from the id straight to the offsets.
    return runBytes(Rows::diplomeTable()["certLingPdfBytes"],
                    {arg(subtip), arg(id), arg(ox), arg(oy), arg(bg), arg(grid), arg(upper)});
}
