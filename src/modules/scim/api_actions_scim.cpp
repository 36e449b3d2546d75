// The internal-control templates (the scim_* actions): the offices, their
// categories, the templates and the template document.
#include "modules/scim/scim_api.h"

// Describes the requests as data: a row ties the operation name that the Api methods look up to
// its GET action, the parameters it takes and the kind of reply expected. The table is a
// function-local static, built on the first call and shared by later ones, so references to its
// rows stay valid after the Api object that asked is gone.
const Rows::Table &Scim::Api::rows()
{
    using namespace Rows;
    using enum Method;
    using enum Form;
    using enum Result;
    // The pointer is to a string literal, which lives as long as the program, so the static rows
    // may keep it after this call returns.
    const char *F = "scim";
    // clang-format off
    static const Table rows = {
        {.op = "compartimente", .family = F, .method = Get, .action = "scim_compartimente", .result = DataList},
        {.op = "categorii", .family = F, .method = Get, .action = "scim_categorii",
         .params = {p("compartiment_id")}, .result = DataList},
        {.op = "templateLista", .family = F, .method = Get, .action = "scim_template_lista",
         .params = {p("categorie_id")}, .result = DataList},
        {.op = "templateSearch", .family = F, .method = Get, .action = "scim_template_search",
         .params = {p("q"), fixed("status", "gata_utilizare")}, .result = DataList},
        {.op = "templateDetaliu", .family = F, .method = Get, .action = "scim_template_detaliu",
         .params = {p("template_id")}},
        {.op = "templateDescarca", .family = F, .method = Get, .action = "scim_template_descarca",
         .params = {p("template_id")}, .form = Docx, .result = None},
    };
    // clang-format on
    return rows;
}
