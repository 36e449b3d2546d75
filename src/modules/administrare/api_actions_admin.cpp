// Administration of the online class catalogue (the admin_* actions).
#include "modules/administrare/administrare_api.h"

// Describes every catalogue operation as one row: the operation name, the HTTP method, the server
// action, the request parameters and the shape of the answer. Reads go out as Get, writes as Post.
// Key names the answer's field for lists and numbers, so blocatClasa posts id_an_scolar, id_clasa
// and blocat and takes its number from randuri. Every row of form Checked also carries a fallback
// text. The parameter order in a row is not always that of the method: elevIntrare takes cnp
// first, while its row starts with id_an_scolar. The table is a local static, built once on the
// first call.
const Rows::Table &Administrare::Api::rows()
{
    using namespace Rows;
    using enum Method;
    using enum Form;
    using enum Result;
    // clang-format off
    static const Table rows = {
        {.op = "clase", .family = "admin", .method = Get, .action = "admin_clase", .params = {p("id_an_scolar")},
         .result = ListStrict, .key = "clase"},
        {.op = "elevi", .family = "admin", .method = Get, .action = "admin_elevi",
         .params = {p("id_an_scolar"), p("id_clasa")}, .result = ListStrict, .key = "elevi"},
        {.op = "motiveIesire", .family = "admin", .method = Get, .action = "admin_motive_iesire", .result = List,
         .key = "motive"},
        {.op = "getSetari", .family = "admin", .method = Get, .action = "admin_get_setari", .result = Int,
         .key = "intro_absent_oricand"},
        {.op = "elevGet", .family = "admin", .method = Get, .action = "admin_elev_get",
         .params = {p("id_elevi_siiir")}, .form = Checked, .result = DataStrict, .fallback = "Eroare la citire."},
        {.op = "elevIntrare", .family = "admin", .method = Post, .action = "admin_elev_intrare",
         .params = {p("id_an_scolar"), p("id_clasa"), p("cnp"), p("nume"), p("initiala_tatalui"), p("prenume1"),
                    p("prenume2"), p("prenume3"), p("data_intrarii"), p("mentiuni")},
         .form = Checked, .result = Int, .key = "id_elevi_siiir", .fallback = "Eroare la adăugare elev."},
        {.op = "elevIesire", .family = "admin", .method = Post, .action = "admin_elev_iesire",
         .params = {p("id_elevi_siiir"), p("motivul_iesirii"), p("data_iesirii"), p("mentiuni")}, .form = Checked,
         .result = None, .fallback = "Eroare la ieșire elev."},
        {.op = "elevDateSet", .family = "admin", .method = Post, .action = "admin_elev_date_set",
         .params = {p("id_elevi_siiir"), p("cnp"), p("nume"), p("initiala_tatalui"), p("prenume1"), p("prenume2"),
                    p("prenume3")},
         .form = Checked, .result = None, .fallback = "Eroare la salvare date."},
        {.op = "blocatSet", .family = "admin", .method = Post, .action = "admin_blocat_set",
         .params = {p("id_elevi_siiir"), flag01("blocat"), p("id_an_scolar")}, .form = Checked, .result = Int,
         .key = "randuri", .fallback = "Eroare blocaj."},
        {.op = "blocatClasa", .family = "admin", .method = Post, .action = "admin_blocat_clasa",
         .params = {p("id_an_scolar"), p("id_clasa"), flag01("blocat")}, .form = Checked, .result = Int,
         .key = "randuri", .fallback = "Eroare blocaj clasă."},
        {.op = "contResetParola", .family = "admin", .method = Post, .action = "admin_cont_reset_parola",
         .params = {p("id_elevi_siiir")}, .form = Checked, .result = None, .fallback = "Eroare la resetare parolă."},
        {.op = "contEmailSet", .family = "admin", .method = Post, .action = "admin_cont_email_set",
         .params = {p("id_elevi_siiir"), p("email")}, .form = Checked, .result = None,
         .fallback = "Eroare la salvare email."},
        {.op = "setAbsentOricand", .family = "admin", .method = Post, .action = "admin_set_absent_oricand",
         .params = {flag01("valoare")}, .form = Checked, .result = None, .fallback = "Eroare la salvare."},
    };
    // clang-format on
    return rows;
}
