// The student's operations as rows on the student endpoint: the reading
// actions are a POST whose body holds the action, the county code, the token
// (with a session) and their fields, giving data when success is true; the
// account actions take `action` and the county code first in the query.
#include "modules/elev/elev_api_service.h"

namespace {
using namespace Rows;
using enum Method;

Action reading(const char *op, const char *action, std::vector<Param> more = {})
{
    std::vector<Param> params{fixed("action", action), judetIn(Where::Body), callerToken()};
    params.insert(params.end(), more.begin(), more.end());
    return {.op = op,
            .family = "elev",
            .method = Post,
            .params = std::move(params),
            .form = Form::Checked,
            .result = Result::DataValue,
            .fallback = "Eroare necunoscută"};
}
} // namespace

const Rows::Table &ElevApiService::rows()
{
    const Param J = judetIn(Where::Query);
    // clang-format off
    static const Table table = {
        {.op = "post", .family = "elev", .method = Post, .params = {p("action"), judetIn(Where::Body), callerToken(), spread()}, .form = Form::Checked, .result = Result::DataValue, .fallback = "Eroare necunoscută"},
        reading("getAniScolari", "aniScolari"),
        reading("getSituatieAzi", "situatieAzi"),
        reading("getCarnetElev", "carnetElev", {p("an_scolar")}),
        reading("getDetaliiElev", "detaliiElev", {p("an_scolar")}),
        reading("getNoteAbsente", "noteAbsente", {p("an_scolar")}),
        {.op = "getProfile", .family = "elev", .action = "profile", .params = {J}, .form = Form::Checked, .fallback = "Eroare"},
        {.op = "updateEmail", .family = "elev", .method = Put, .action = "profile", .params = {J, p("email"), judetIn(Where::Body), callerToken()}, .form = Form::Checked, .result = Result::Message, .fallback = "Eroare", .done = "Email actualizat"},
        {.op = "changePassword", .family = "elev", .method = Post, .action = "change_password", .params = {J, p("parola_veche"), p("parola_noua"), judetIn(Where::Body), callerToken()}, .form = Form::Checked, .result = Result::Message, .fallback = "Eroare", .done = "Parola a fost schimbată"},
    };
    // clang-format on
    return table;
}
