// Year-end statistics and their imports, and the shared worksheets.
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"
#include "modules/statistici/statistici_api.h"

namespace {
// The choices of a drop-down column: each item's `lista`, as trimmed text.
json::value choices(const json::object &reply)
{
    // Gives one text for each item in the reply's order. Nothing is filtered, so blank and
    // repeated choices stay in the list, and positions match those in `items`.
    json::array out;
    for (const json::value &item : Reply::listAt(reply, "items", Reply::Missing::Strict))
        out.emplace_back(jr::toJson(jr::text(jr::member(&item, "lista")).trimmed()));
    // The table row "listele" names this function as its shape, together with the result kind
    // Custom, so callers of that operation get this flat array instead of the reply.
    return out;
}
} // namespace

// The table is a function-local static: it is built on the first call, once even with several
// threads, and later calls return the same object. A row ties an operation name to its request,
// its parameters and the way the reply is read. Designated initialisers must keep the order of the
// struct's fields, so a new entry has to list them in the same order as its neighbours. Keep
// operation names distinct; two rows may share an action, as "lucrareDate" and "lucrareDateSave"
// do, which differ by Get and Post.
const Rows::Table &Statistici::Api::rows()
{
    using namespace Rows;
    using enum Method;
    // The script beside the endpoint, relative to its folder.
    constexpr const char *CatalogRapoarte = "catalog_pdf.php";
    using enum When;
    using enum Form;
    using enum Result;
    // Shared by the rows below, so they carry the same family. Some differences between rows
    // matter when one is copied. The two imports set both time limits to 300000 ms, five minutes,
    // while "statCap1" sets just the receiving one. "statCap1" also names a script where the other
    // rows name an action. The status, import and delete rows take the year as `anull`, the
    // reports as `id_an_scolar`. The two delete rows read a number from the key `randuri`, and
    // they treat their second parameter differently: NotEmpty for `moment`, Given for `sesiunea`.
    const char *F = "statistici";
    // clang-format off
    static const Table rows = {
        {.op = "stat400Status", .family = F, .method = Get, .action = "stat400_status", .params = {p("anull")},
         .result = DataLenient},
        {.op = "stat400Import", .family = F, .method = Post, .action = "stat400_import",
         .params = {p("anull"), p("moment"), p("elevi")}, .form = Checked, .result = DataStrict,
         .fallback = "Eroare la import.", .receiveMs = 300000, .sendMs = 300000},
        {.op = "stat400StergeAn", .family = F, .method = Post, .action = "stat400_sterge_an",
         .params = {p("anull"), p("moment", NotEmpty)}, .form = Checked, .result = Int, .key = "randuri",
         .fallback = "Eroare la ștergere."},
        {.op = "statBacStatus", .family = F, .method = Get, .action = "stat_bac_status", .params = {p("anull")},
         .result = DataLenient},
        {.op = "statBacImport", .family = F, .method = Post, .action = "stat_bac_import",
         .params = {p("anull"), p("sesiunea"), p("elevi")}, .form = Checked, .result = DataStrict,
         .fallback = "Eroare la import bac.", .receiveMs = 300000, .sendMs = 300000},
        {.op = "statBacSterge", .family = F, .method = Post, .action = "stat_bac_sterge",
         .params = {p("anull"), p("sesiunea", Given)}, .form = Checked, .result = Int, .key = "randuri",
         .fallback = "Eroare la ștergere."},

        {.op = "statDim", .family = F, .method = Get, .action = "stat_dim",
         .params = {p("dim"), p("nivel"), p("id_an_scolar"), p("moment"), p("formatiune", NotEmpty)},
         .form = MapChecked, .result = DataStrict, .fallback = "Nu există date importate (raport 400)."},
        {.op = "statVarsteNivel", .family = F, .method = Get, .action = "stat_varste_nivel",
         .params = {p("nivel"), p("id_an_scolar"), p("moment"), p("formatiune", NotEmpty)}, .form = MapChecked,
         .result = DataStrict, .fallback = "Nu există date importate (raport 400)."},
        {.op = "statBacDim", .family = F, .method = Get, .action = "stat_bac_dim",
         .params = {p("dim"), p("id_an_scolar"), p("formatiune", NotEmpty)}, .form = MapChecked, .result = DataStrict,
         .fallback = "Nu există date bac importate."},
        {.op = "statBacCap5", .family = F, .method = Get, .action = "stat_bac_cap5",
         .params = {p("id_an_scolar"), p("formatiune", NotEmpty)}, .form = MapChecked, .result = DataStrict,
         .fallback = "Nu există date bac importate."},
        {.op = "statStructuri", .family = F, .method = Get, .action = "stat_structuri",
         .params = {p("id_an_scolar")}, .result = List, .key = "structuri", .items = Items::Texts},
        {.op = "statCap1", .family = F, .method = Get, .script = CatalogRapoarte,
         .params = {p("raport"), p("id_unitate"), p("id_an_scolar"), p("id_judet"),
                    Param{"clase", NotEmpty, Kind::Joined}, p("formatiune", NotEmpty), p("moment")},
         .form = Screened, .result = Whole,
         .fallback = "Serverul a întors un fișier, nu date. Probabil „catalog_rapoarte.php\" nu e încă urcat pe server.",
         .receiveMs = 300000},

        {.op = "lucrari", .family = F, .method = Get, .action = "lucrari", .params = {p("id_an_scolar")},
         .result = ListStrict, .key = "lucrari"},
        {.op = "lucrareStructura", .family = F, .method = Get, .action = "lucrare_structura",
         .params = {p("id_lucrare")}},
        {.op = "lucrareDate", .family = F, .method = Get, .action = "lucrare_date",
         .params = {p("id_lucrare"), p("id_unitate")}, .result = ListStrict, .key = "rows"},
        // A refused save used to read as saved.
        {.op = "lucrareDateSave", .family = F, .method = Post, .action = "lucrare_date",
         .params = {p("id_lucrare"), p("id_unitate"), p("rows")}, .form = Guarded, .result = None,
         .fallback = "Eroare la salvare."},
        {.op = "listele", .family = F, .method = Get, .action = "listele", .params = {p("id_baza0")},
         .result = Custom, .shape = choices},
    };
    // clang-format on
    return rows;
}

using Rows::arg;
