// The scholarship scripts: actions, statements and the treasury XML. The
// county code held by the client travels as `judet` when it is set.
#include "modules/burse/burse_api.h"

// Built on the first call and kept for the program's life, so the reference handed out stays
// valid. Parameter order is a contract with the methods in burse_api.cpp, which pass bare values
// by position: moving a `p(...)` or `spread()` entry here means moving the matching `arg(...)`
// there. `fixed(...)` and `judet` entries take no argument. In "elevUpdate" six parameters meet
// four arguments: unit, county, holder, then the object for `spread()`.
const Rows::Table &Burse::Api::rows()
{
    using namespace Rows;
    using enum Method;
    // The scripts beside the endpoint, relative to its folder.
    constexpr const char *Actions = "burse/burse_api.php";
    // Used by "bytes", which posts the rows to print along with the report's name. It is the one
    // row that sets a send limit too, 300000 ms each way, or five minutes.
    constexpr const char *Export = "burse/burse_pdf.php";
    // Relative like the other two; its row answers with bytes and not a JSON object.
    constexpr const char *Xml = "burse/burse_xml.php";
    using enum When;
    using enum Result;
    // One definition shared by all five rows. Its value comes from the client, so no request
    // method passes it.
    const Param judet{"judet", Given, Kind::Judet};
    // clang-format off
    static const Table rows = {
        {.op = "get", .family = "burse", .method = Get, .script = Actions,
         .params = {p("action"), judet, p("id_unitate", Given), p("id_judet", Given), p("id_anul", Given),
                    p("id_luna_anul", Positive), p("data_start", NotEmpty), p("data_stop", NotEmpty),
                    p("cnp", NotEmpty), p("id_elev_bursier", Positive)},
         .form = Form::BurseChecked, .result = DataStrict, .fallback = "Eroare necunoscută", .receiveMs = 120000},
        {.op = "post", .family = "burse", .method = Post, .script = Actions,
         .params = {p("action"), judet, spread()}, .form = Form::BurseChecked, .result = DataLenient,
         .fallback = "Eroare necunoscută", .receiveMs = 180000},
        {.op = "elevUpdate", .family = "burse", .method = Post, .script = Actions,
         .params = {fixed("action", "elev_update"), judet, p("id_unitate"), p("id_judet"), p("id_elev_bursier"),
                    spread()},
         .form = Form::BurseChecked, .result = None, .fallback = "Eroare salvare", .receiveMs = 120000},
        {.op = "bytes", .family = "burse", .method = Post, .script = Export,
         .params = {p("raport"), p("format"), fixed("output", "download"), judet, p("id_unitate"), p("id_judet"),
                    p("id_anul"), p("id_luna_anul", Positive), p("data_start", NotEmpty), p("data_stop", NotEmpty),
                    p("elevi", Given), p("burse", Given), p("stat", Given)},
         .form = Form::Bytes, .result = None, .receiveMs = 300000, .sendMs = 300000},
        {.op = "xmlBytes", .family = "burse", .method = Get, .script = Xml,
         .params = {judet, p("id_unitate"), p("id_judet"), p("id_anul"), p("id_luna_anul")}, .form = Form::Bytes,
         .result = None, .receiveMs = 120000},
    };
    // clang-format on
    return rows;
}
