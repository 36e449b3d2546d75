// Rows that the UI kit or more than one module use, so they stay with the
// platform client: the unit data printed on the matriculation sheets and the
// certificates (the dialog in src/ui/widgets, opened by several modules).
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

const Rows::Table &Rows::sharedTable()
{
    using enum Method;
    using enum Form;
    using enum Result;
    // clang-format off
    static const Table rows = {
        {.op = "fmDateSuplimentareGet", .family = "fm", .method = Get, .action = "fm_date_suplimentare_get"},
        // A refused write used to read as saved: it fails on an explicit refusal.
        {.op = "fmDateSuplimentareSave", .family = "fm", .method = Post, .action = "fm_date_suplimentare_save",
         .params = {p("director"), p("secretar"), p("antet"), p("minister"), p("cif")}, .form = Guarded,
         .result = DataStrict, .fallback = "Eroare la salvarea datelor suplimentare."},
    };
    // clang-format on
    return rows;
}

QCoro::Task<json::object> ApiService::fmDateSuplimentareGet()
{
    return runMap(Rows::sharedTable()["fmDateSuplimentareGet"], {});
}
QCoro::Task<json::object> ApiService::fmDateSuplimentareSave(QString antet, QString cif, QString director,
                                                             QString minister, QString secretar)
{
    return runMap(Rows::sharedTable()["fmDateSuplimentareSave"],
                  {arg(director), arg(secretar), arg(antet), arg(minister), arg(cif)});
}
