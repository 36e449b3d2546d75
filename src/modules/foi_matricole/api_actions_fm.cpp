// Matriculation sheets, their subject templates and the school's own student
// database (the fm_* actions of the secretariat endpoint), and the student
// register the report script gives for the register of sheets. The unit data
// (fm_date_suplimentare_*) are shared rows of the platform client.
#include "modules/foi_matricole/foi_matricole_api.h"

// Holds one row of data for each request of the fm family: the method, the action, the parameters
// and how the answer is read. Reads use Get and writes use Post. The table is a function-local
// static, built on the first call and returned by reference after that. Paged lists fix their page
// size here, 50 for sheets and 100 for the student database, so callers pass just the page. The
// last row differs: it names a script in place of an action and sets a receive limit of 180000 ms,
// three minutes.
const Rows::Table &FoiMatricole::Api::rows()
{
    using namespace Rows;
    using enum Method;
    using enum When;
    using enum Form;
    using enum Result;
    // A refused write used to read as saved: writes now fail on an explicit
    // refusal (Guarded), reads stay lenient.
    // clang-format off
    static const Table rows = {
        {.op = "lista", .family = "fm", .method = Get, .action = "fm_lista",
         .params = {p("nivel"), p("page"), fixedInt("per_page", 50), p("q", NotEmpty), p("tip", NotEmpty)}},
        {.op = "listaCombinata", .family = "fm", .method = Get, .action = "fm_lista_combinata",
         .params = {p("page"), fixedInt("per_page", 50), p("q", NotEmpty), p("tip", NotEmpty)}},
        {.op = "obtine", .family = "fm", .method = Get, .action = "fm_obtine", .params = {p("id"), p("nivel")}},
        {.op = "obtineCombinat", .family = "fm", .method = Get, .action = "fm_obtine_combinat", .params = {p("cnp")}},
        {.op = "cautaElev", .family = "fm", .method = Get, .action = "fm_cauta_elev", .params = {p("q")},
         .result = DataList},
        {.op = "bruteData", .family = "fm", .method = Get, .action = "fm_brute_data", .params = {p("cnp")}},
        {.op = "templateLista", .family = "fm", .method = Get, .action = "fm_template_lista",
         .params = {p("nivel", Given)}, .result = List, .key = "templates", .items = Items::Objects},
        {.op = "templateObtine", .family = "fm", .method = Get, .action = "fm_template_obtine",
         .params = {p("id_template")}},
        {.op = "bazaLista", .family = "fm", .method = Get, .action = "fm_baza_lista",
         .params = {p("page"), fixedInt("per_page", 100), p("q", NotEmpty)}},
        {.op = "bazaCauta", .family = "fm", .method = Get, .action = "fm_baza_cauta", .params = {p("q")},
         .result = List, .key = "rows"},

        {.op = "insertBrut", .family = "fm", .method = Post, .action = "fm_insert_brut",
         .params = {p("nivel"), p("master"), p("pag1"), p("discipline")}, .form = Guarded,
         .fallback = "Eroare la salvarea foii matricole."},
        {.op = "actualizeazaMaster", .family = "fm", .method = Post, .action = "fm_actualizeaza_master",
         .params = {p("id"), p("nivel"), spread()}, .form = Guarded, .fallback = "Eroare la salvarea foii matricole."},
        {.op = "actualizeazaPag1", .family = "fm", .method = Post, .action = "fm_actualizeaza_pag1",
         .params = {p("nivel"), p("cnp"), p("randuri"), p("sterge_ids")}, .form = Guarded,
         .fallback = "Eroare la salvarea foii matricole."},
        {.op = "actualizeazaDiscipline", .family = "fm", .method = Post, .action = "fm_actualizeaza_discipline",
         .params = {p("nivel"), p("cnp"), p("randuri"), p("sterge_ids")}, .form = Guarded,
         .fallback = "Eroare la salvarea foii matricole."},
        {.op = "sterge", .family = "fm", .method = Post, .action = "fm_sterge", .params = {p("id"), p("nivel")},
         .result = Success},
        {.op = "templateSalveaza", .family = "fm", .method = Post, .action = "fm_template_salveaza",
         .params = {spread()}, .form = Guarded, .fallback = "Eroare la salvarea template-ului."},
        {.op = "templateSterge", .family = "fm", .method = Post, .action = "fm_template_sterge",
         .params = {p("id_template")}, .result = Success},
        {.op = "bazaCreeaza", .family = "fm", .method = Post, .action = "fm_baza_creeaza", .params = {spread()},
         .form = Guarded, .fallback = "Eroare la salvarea elevului."},
        {.op = "bazaEditeaza", .family = "fm", .method = Post, .action = "fm_baza_editeaza", .params = {spread()},
         .form = Guarded, .fallback = "Eroare la salvarea elevului."},
        {.op = "bazaSterge", .family = "fm", .method = Post, .action = "fm_baza_sterge", .params = {p("id_baza")},
         .form = Guarded, .result = Success, .fallback = "Eroare la ștergere."},
        {.op = "bazaImport", .family = "fm", .method = Post, .action = "fm_baza_import", .params = {p("elevi")},
         .form = Guarded, .fallback = "Eroare la import."},

        // The school's student register, from the catalogue report script.
        {.op = "registruElevi", .family = "fm", .method = Get, .script = "catalog_pdf.php",
         .params = {fixed("raport", "registru_elevi"), fixed("format", "json"), p("id_unitate"), p("id_an_scolar"),
                    p("id_judet")},
         .form = ReportGuarded, .result = List, .key = "elevi", .fallback = "Lista elevilor nu a putut fi încărcată.",
         .receiveMs = 180000},
    };
    // clang-format on
    return rows;
}
