// The teacher's operations as rows: the teacher endpoint takes `action` and
// the county code first in the query, the sibling scripts on the platform
// host (a path each) the action when they have one and the county code; a
// write carries its fields, the county code and the token in the body.
#include "core/net/api_reply.h"
#include "core/services/cadre_api_service.h"

namespace {
using namespace Rows;
using enum Method;
using enum When;
using S = CadreApiService;

// The session's county in the query. It takes no value from the service: getClasses lists J alone
// and is called without arguments.
const Param J = judetIn(Where::Query);
// The same county for the body of a write. Rows that spread a whole object into the body use JOwn
// instead, because that object may hold a county of its own.
const Param JB = judetIn(Where::Body);
// A record's own county (of residence, or printed in the catalogue) stays as
// typed; the session's county travels in the query and the header.
const Param JOwn = judetIn(Where::Body, Unset);

// The class of a script's class-wide read and of a write for one student.
std::vector<Param> cls(std::vector<Param> more = {})
{
    // The order is a contract with classArgs in the service, which supplies values for anull,
    // id_unit_sc and id_clasa in this order, while J consumes none. The entries of `more` are
    // bound after them, so a list extended by ordine needs four arguments.
    std::vector<Param> ps{J, p("anull"), p("id_unit_sc"), p("id_clasa")};
    ps.insert(ps.end(), more.begin(), more.end());
    return ps;
}
// Parameters of a write for one student. With valoare in `more` the list has nine entries: J, five
// fixed fields, valoare, JB and the token. Six of them take an argument, in the order anull,
// id_unit_sc, id_clasa, ordine, id_elevi_siiir, valoare. A field added here must be added at the
// same place in the service's calls for both the annual qualifiers and the re-examinations, saves
// and deletes alike.
std::vector<Param> student(std::vector<Param> more)
{
    std::vector<Param> ps{J, p("anull"), p("id_unit_sc"), p("id_clasa"), p("ordine"), p("id_elevi_siiir")};
    ps.insert(ps.end(), more.begin(), more.end());
    // JB and the token take no argument, so their place in the list does not shift which argument
    // goes to which field.
    ps.push_back(JB);
    ps.push_back(callerToken());
    return ps;
}

// Teacher-endpoint reads that give an empty list when success is not true.
Action listed(const char *op, const char *action, std::vector<Param> params = {J})
{
    // The action name is also the member the list is read from: for getStudents, students is both
    // sent and looked up. A read whose list sits under another name, or which must report a
    // refusal, needs a row of its own, as getGradesRefusing has.
    return {.op = op,
            .family = "cadre",
            .action = action,
            .params = std::move(params),
            .form = Form::OnSuccess,
            .result = Result::List,
            .key = action,
            .items = Items::KeepObjects};
}
// Script reads that must succeed: the rows under data.<key>.
Action strictRows(const char *op, const char *script, const char *action, const char *key, std::vector<Param> params = {J})
{
    // Action and key are separate because they can differ: getSpecCalif sends spec_lista and reads
    // data.specializari, while getCorigenteClase uses clase for both.
    return {.op = op,
            .family = "cadre.scripts",
            .script = script,
            .action = action,
            .params = std::move(params),
            .form = Form::Strict,
            .result = Result::DataRowsAt,
            .key = key,
            .fallback = "Eroare"};
}
// For answers whose data is handed on as it is, so there is no key. The service reads these rows
// with map() and those of strictRows with list(); a row moved from one helper to the other needs
// its service method changed too.
Action strictData(const char *op, const char *script, const char *action, std::vector<Param> params = {J})
{
    return {.op = op,
            .family = "cadre.scripts",
            .script = script,
            .action = action,
            .params = std::move(params),
            .form = Form::Strict,
            .result = Result::Data,
            .fallback = "Eroare"};
}
// Script writes that must succeed: the server's message, or `done`.
Action strictSave(const char *op, const char *script, const char *action, std::vector<Param> params, const char *done)
{
    // Deletes go through here as well: the script tells a save from a delete by the action, and
    // both are sent with Post. `params` has no default, so each write has to state its fields.
    return {.op = op,
            .family = "cadre.scripts",
            .method = Post,
            .script = script,
            .action = action,
            .params = std::move(params),
            .form = Form::Strict,
            .result = Result::Message,
            .fallback = "Eroare",
            .done = done};
}
// Message family: the server's message (which must be text), or `done`; a refusal fails.
Action messageSave(const char *op, const char *script, const char *action, std::vector<Param> params, const char *done)
{
    // Differs from strictSave in the family, in the guarded form and in the kind of result. It
    // serves the writes of the class-master data and of the catalogue order, including the removal
    // of a teacher, which is also a Post.
    return {.op = op,
            .family = "cadre.message",
            .method = Post,
            .script = script,
            .action = action,
            .params = std::move(params),
            .form = Form::Guarded,
            .result = Result::MessageText,
            .fallback = "Eroare",
            .done = done};
}
// For scripts that are addressed by their path alone. The caller gets the answer object itself
// rather than its data. motiveazaAbsente belongs to the same family but is written out in the
// table, because it is a Put with a guarded form and a fallback text.
Action whole(const char *op, const char *script, std::vector<Param> params = {J})
{
    return {.op = op, .family = "cadre.whole", .script = script, .params = std::move(params), .form = Form::WholeObject, .result = Result::Whole};
}
// For reads whose value needs a function of its own: `shape` receives the reply object and returns
// the value passed on to the service. The parameters are fixed to the county, so a shaped read
// with fields, such as getObservatii, is written out in the table.
Action custom(const char *op, const char *script, const char *action, Form form, Shape shape)
{
    return {.op = op, .family = "cadre.scripts", .script = script, .action = action, .params = {J}, .form = form, .result = Result::Custom, .shape = shape};
}

// The observations: data must be a list.
json::value dataArray(const json::object &o)
{
    const json::value *data = jr::member(o, "data");
    // Absent, null and object data all end here, so a malformed answer is not taken for a student
    // without observations. An empty list passes.
    if (!data || !data->is_array())
        throw ReplyShapeError(QStringLiteral("data nu este o listă"));
    return *data;
}
// Lists of the class-master data: data.elevi, else the top-level elevi.
json::value eleviRows(const json::object &o)
{
    // The choice between the two places depends on whether data.elevi is there, not on success or
    // on how many rows it has.
    const json::object *data = jr::objectAt(o, "data");
    if (data) {
        const json::value *v = jr::member(*data, "elevi");
        // An empty list in data still counts as present: with data.elevi empty and one row in the
        // top-level elevi, the result has no rows. With data.elevi null, the top-level row is
        // returned.
        if (v && !v->is_null())
            return catalog::rowsAt(data, "elevi");
    }
    // Reached when there is no data object, or when its elevi is absent or null.
    return catalog::rowsAt(&o, "elevi");
}
// The data of a successful answer, else the answer itself.
const json::object *dataOrReply(const json::object &o)
{
    // The result is never null, so callers may dereference it. It points into `o` and is valid
    // only as long as the reply is, which is why the callers below use it within the same call.
    const json::object *data = jr::objectAt(o, "data");
    // Both conditions must hold. An answer with success false yields the outer object even when it
    // carries data, and so does a successful answer without a data object.
    return catalog::succeeded(o) && data ? data : &o;
}
// Copies the chosen object, so the value returned does not depend on the reply. After a refusal
// the caller receives the outer object, not an empty one.
json::value lookups(const json::object &o) { return *dataOrReply(o); }
// After a success the rows are looked up under data, otherwise at the top level of the answer.
json::value cadreDiscipline(const json::object &o) { return catalog::rowsAt(dataOrReply(o), "cadre_discipline"); }
// Does not look at success and has no top-level fallback, unlike cadreDiscipline. rowsAt is given
// a null pointer when there is no data object.
json::value condicaDiscipline(const json::object &o) { return catalog::rowsAt(jr::objectAt(o, "data"), "discipline"); }

// Keeps a missing text apart from an empty one: no text becomes JSON null, so the caller can test
// for it.
json::value textOrNull(const json::object &o, std::string_view key)
{
    const std::optional<QString> t = jr::textOpt(o, key);
    // Both branches build a json::value, which gives the conditional a single type.
    return t ? json::value(jr::toJson(*t)) : json::value(nullptr);
}
// Builds an object that has the same five members whatever the server left out, so a caller can
// read them without testing for presence. success and message come from the top level of the
// reply, the other three from data.
json::value catalogPdf(const json::object &o)
{
    const json::object *dataPtr = jr::objectAt(o, "data");
    // Without a data object an empty one stands in, because the reads below need an object to
    // refer to.
    const json::object data = dataPtr ? *dataPtr : json::object();
    json::object out;
    // A refusal is not thrown here; it reaches the caller as this flag together with the message.
    out["success"] = catalog::succeeded(o);
    out["url"] = textOrNull(data, "url");
    // Reduced to a plain bool, whereas url and data_generare keep null for a missing value.
    out["exista_fisier"] = jr::isTrue(jr::member(data, "exista_fisier"));
    out["data_generare"] = textOrNull(data, "data_generare");
    out["message"] = jr::toJson(jr::text(o, "message"));
    return out;
}
} // namespace

// Built once, on the first call, and kept until the program ends, so references to its rows stay
// valid. That first call must come after this file's constants J, JB and JOwn are initialised,
// since the rows copy them. `op` is the text the service looks a row up by. Arguments bind by
// position, skipping the county, the token and fixed values: updateDisciplina lists J, id, JB,
// token, denumire, valid and is called with id, denumire, valid. Reordering a row's fields
// therefore means reordering the call.
const Rows::Table &CadreApiService::rows()
{
    // clang-format off
    static const Table table = {
        // --- teacher endpoint ---
        {.op = "getClasses", .family = "cadre", .action = "classes", .params = {J}, .result = Result::ListStrict, .key = "classes"},
        listed("getSubjects", "subjects"),
        listed("getGradeValues", "grade_values"),
        listed("getStudents", "students", {J, p("anull"), p("id_unit_sc"), p("judet_id"), p("numar_clasa")}),
        listed("getDiscipline", "discipline"),
        {.op = "addDisciplina", .family = "cadre", .method = Post, .action = "discipline", .params = {J, p("denumire"), JB, callerToken()}, .form = Form::Checked, .fallback = "Eroare adăugare disciplină"},
        {.op = "updateDisciplina", .family = "cadre", .method = Put, .action = "discipline", .params = {J, query("id"), JB, callerToken(), p("denumire", Given), p("valid", Given)}, .form = Form::Checked, .result = Result::None, .fallback = "Eroare actualizare disciplină"},
        {.op = "deleteDisciplina", .family = "cadre", .method = Delete, .action = "discipline", .params = {J, p("id")}, .form = Form::Checked, .result = Result::None, .fallback = "Eroare ștergere disciplină"},
        listed("getGrades", "grades", {J, p("id_elevi_siiir")}),
        {.op = "getGradesRefusing", .family = "cadre", .action = "grades", .params = {J, p("id_elevi_siiir")}, .form = Form::OnSuccessGuarded, .result = Result::List, .key = "grades", .items = Items::KeepObjects, .fallback = "Eroare"},
        {.op = "addGrade", .family = "cadre.write", .method = Post, .action = "grades", .params = {J, p("id_elevi_siiir"), p("disciplina"), p("nota"), p("data"), fixedInt("semestrul", 1), JB, callerToken()}, .form = Form::WriteDone, .fallback = "Eroare adăugare notă"},
        {.op = "updateGrade", .family = "cadre.write", .method = Put, .action = "grades", .params = {J, query("id"), JB, callerToken(), p("nota"), p("data")}, .form = Form::WriteDone, .result = Result::None, .fallback = "Eroare actualizare notă"},
        {.op = "deleteGrade", .family = "cadre.write", .method = Delete, .action = "grades", .params = {J, p("id")}, .form = Form::WriteDone, .result = Result::None, .fallback = "Eroare ștergere notă"},
        {.op = "getAbsences", .family = "cadre", .action = "absences", .params = {J, p("id_elevi_siiir")}, .form = Form::OnSuccess, .result = Result::Whole},
        {.op = "getAbsencesRefusing", .family = "cadre", .action = "absences", .params = {J, p("id_elevi_siiir")}, .form = Form::OnSuccessGuarded, .result = Result::Whole, .fallback = "Eroare"},
        {.op = "addAbsence", .family = "cadre.write", .method = Post, .action = "absences", .params = {J, p("id_elevi_siiir"), p("disciplina"), fixedInt("semestrul", 1), JB, p("data", NotEmpty), callerToken()}, .form = Form::WriteDone, .fallback = "Eroare adăugare absență"},
        {.op = "deleteAbsence", .family = "cadre.write", .method = Delete, .action = "absences", .params = {J, p("id")}, .form = Form::WriteDone, .result = Result::None, .fallback = "Eroare ștergere absență"},
        {.op = "getStudentAllGrades", .family = "cadre", .action = "student_all_grades", .params = {J, p("id_elevi_siiir")}, .form = Form::OnSuccess},
        {.op = "getStudentProgress", .family = "cadre", .action = "student_progress", .params = {J, p("id_elevi_siiir"), p("id_disciplina")}, .form = Form::Checked, .fallback = "Eroare încărcare progres"},
        {.op = "getStatisticiClasa", .family = "cadre", .action = "statistici_clasa", .params = {J, p("anull"), p("id_unit_sc"), p("judet_id"), p("numar_clasa"), p("id_disciplina")}},
        {.op = "getProfile", .family = "cadre", .action = "profile", .params = {J}, .form = Form::Checked, .fallback = "Eroare"},
        {.op = "updateEmail", .family = "cadre", .method = Put, .action = "profile", .params = {J, p("email"), JB}, .form = Form::Checked, .result = Result::Message, .fallback = "Eroare", .done = "Email actualizat"},
        {.op = "changePassword", .family = "cadre", .method = Post, .action = "change_password", .params = {J, p("parola_veche"), p("parola_noua"), JB}, .form = Form::Checked, .result = Result::Message, .fallback = "Eroare", .done = "Parola a fost schimbată"},
        // --- observations: the action in the body, no query ---
        {.op = "getObservatii", .family = "cadre.observatii", .method = Post, .script = S::observatiiScript, .params = {fixed("action", "get_observatii"), p("elev_cnp")}, .form = Form::Lenient, .result = Result::Custom, .shape = dataArray},
        {.op = "addObservatie", .family = "cadre.observatii", .method = Post, .script = S::observatiiScript, .params = {fixed("action", "add_observatie"), p("elev_cnp"), p("elev_nume"), p("id_clasa"), p("id_unit_sc"), p("anull"), p("categorie"), p("emoji"), p("tip"), p("mesaj")}, .form = Form::WriteDone, .result = Result::None, .fallback = "Eroare server"},
        {.op = "deleteObservatie", .family = "cadre.observatii", .method = Post, .script = S::observatiiScript, .params = {fixed("action", "delete_observatie"), p("observatie_id")}, .form = Form::WriteDone, .result = Result::None, .fallback = "Eroare server"},
        // --- annual exam grade ---
        strictRows("getTezaLista", S::notaTezaScript, "lista", "elevi", {J, p("anull"), p("id_unit_sc"), p("judet_id"), p("numar_clasa"), p("disciplina")}),
        strictSave("saveTeza", S::notaTezaScript, "save", {J, p("id_elevi_siiir"), p("disciplina"), p("nota"), p("data", NotEmpty), JB, callerToken()}, "Salvat"),
        strictSave("deleteTeza", S::notaTezaScript, "delete", {J, p("id_elevi_siiir"), p("disciplina"), JB, callerToken()}, "Șters"),
        // --- annual qualifiers of primary classes ---
        strictRows("getMediePrimarClasePrimar", S::mediePrimarScript, "clase_primar", "clase", {J, p("anull"), p("id_unit_sc")}),
        strictData("getMediePrimarDiscipline", S::mediePrimarScript, "discipline", cls()),
        strictData("getMediePrimarLista", S::mediePrimarScript, "lista", cls({p("ordine")})),
        strictSave("saveMediePrimar", S::mediePrimarScript, "save", student({p("medie_calificativ")}), "Salvat"),
        strictSave("deleteMediePrimar", S::mediePrimarScript, "delete", student({}), "Șters"),
        // --- re-examinations ---
        strictRows("getCorigenteClase", S::corigenteScript, "clase", "clase", {J, p("anull"), p("id_unit_sc")}),
        strictData("getCorigenteDiscipline", S::corigenteScript, "discipline", cls()),
        strictData("getCorigenteLista", S::corigenteScript, "lista", cls({p("ordine")})),
        strictSave("saveCorigenta", S::corigenteScript, "save", student({p("valoare")}), "Salvat"),
        strictSave("deleteCorigenta", S::corigenteScript, "delete", student({}), "Șters"),
        // --- class master: no action ---
        whole("checkDiriginte", S::diriginteScript),
        whole("getAbsenteNemotivate", S::absenteNemotivateScript),
        {.op = "motiveazaAbsente", .family = "cadre.whole", .method = Put, .script = S::motiveazaAbsentaScript, .params = {J, p("absente")}, .form = Form::WholeObjectGuarded, .result = Result::Whole, .fallback = "Eroare"},
        whole("getCarnetElev", S::carnetElevScript, {J, p("id_elevi_siiir")}),
        {.op = "getEleviClasa", .family = "cadre.whole", .script = S::eleviClasaScript, .params = {J, fixed("all", "1")}, .result = Result::RowsAt, .key = "elevi"},
        // --- class-master data ---
        custom("getDiriginteAdrese", S::diriginteDateScript, "adrese", Form::Plain, eleviRows),
        messageSave("saveDiriginteAdresa", S::diriginteDateScript, "adresa", {J, spread(), JOwn, callerToken()}, "Salvat"),
        custom("getDiriginteRegistru", S::diriginteDateScript, "registru", Form::Plain, eleviRows),
        messageSave("saveDiriginteRegistru", S::diriginteDateScript, "registru_save", {J, spread(), JOwn, callerToken()}, "Salvat"),
        custom("getDiriginteContacte", S::diriginteDateScript, "contacte", Form::Plain, eleviRows),
        messageSave("saveDiriginteContact", S::diriginteDateScript, "contact_save", {J, spread(), JOwn, callerToken()}, "Salvat"),
        // --- catalogue order ---
        {.op = "getCatalogOrdine", .family = "cadre.scripts", .script = S::catalogOrdineScript, .action = "get_catalog", .params = {J}, .form = Form::Lenient, .result = Result::DataLenient},
        {.op = "getCatalogOrdineChecked", .family = "cadre.scripts", .script = S::catalogOrdineScript, .action = "get_catalog", .params = {J}, .form = Form::Guarded, .result = Result::DataLenient, .fallback = "Eroare"},
        custom("getCatalogOrdineLookups", S::catalogOrdineScript, "lookups", Form::Plain, lookups),
        custom("getCatalogOrdineCadreDiscipline", S::catalogOrdineScript, "cadre_discipline", Form::Plain, cadreDiscipline),
        messageSave("saveCatalogHeader", S::catalogOrdineScript, "save_header", {J, spread(), JOwn}, "Salvat"),
        messageSave("saveCatalogProfesor", S::catalogOrdineScript, "save_profesor", {J, spread(), JOwn}, "Salvat"),
        messageSave("deleteCatalogProfesor", S::catalogOrdineScript, "delete_profesor", {J, p("id")}, "Șters"),
        custom("getCatalogOrdinePdf", S::catalogOrdineScript, "get_pdf", Form::Plain, catalogPdf),
        // --- remarks ---
        strictRows("getMentiuni", S::mentiuniScript, "lista", "elevi"),
        strictRows("getSpecCalif", S::mentiuniScript, "spec_lista", "specializari"),
        strictSave("saveMentiune", S::mentiuniScript, "save", {J, spread(), JOwn, callerToken()}, "Salvat"),
        // --- timetable register ---
        strictData("getCondicaOrar", S::condicaOrarScript, "lista"),
        custom("getCondicaOrarDiscipline", S::condicaOrarScript, "discipline", Form::Lenient, condicaDiscipline),
        {.op = "getCondicaOrarSetari", .family = "cadre.scripts", .script = S::condicaOrarScript, .action = "setari", .params = {J}, .form = Form::Lenient, .result = Result::DataLenient},
        {.op = "salveazaCondicaOrarSlot", .family = "cadre.scripts", .method = Post, .script = S::condicaOrarScript, .action = "salveaza", .params = {J, spread(), JOwn, callerToken()}, .form = Form::Strict, .result = Result::None, .fallback = "Eroare"},
        {.op = "stergeCondicaOrarSlot", .family = "cadre.scripts", .method = Post, .script = S::condicaOrarScript, .action = "sterge", .params = {J, p("id"), JB, callerToken()}, .form = Form::Strict, .result = Result::None, .fallback = "Eroare"},
    };
    // clang-format on
    return table;
}
