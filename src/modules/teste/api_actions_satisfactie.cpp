// The satisfaction questionnaire's operations as rows on its endpoint: a POST
// whose body starts with the action, then the operation's fields; what each
// gives is read from the checked reply.
#include "modules/teste/satisfactie_api_service.h"
#include "modules/teste/teste_endpoint.h"

namespace {
using namespace Rows;

using namespace Teste;

Action posted(const char *op, std::vector<Param> params, Result result, Shape shape = nullptr)
{
    return {.op = op,
            .family = "satisfactie",
            .method = Method::Post,
            .params = std::move(params),
            .form = Form::Plain,
            .result = result,
            .receiveMs = SatisfactieApiService::timeoutMs,
            .sendMs = SatisfactieApiService::timeoutMs,
            .shape = shape};
}
} // namespace

const Rows::Table &SatisfactieApiService::rows()
{
    // clang-format off
    static const Table table = {
        posted("post", {spread()}, Result::Whole),
        posted("genereaza", {fixed("action", "genereaza"), p("tema"), p("nivel"), p("disciplina"), p("nr_intrebari")}, Result::Custom, listAt<"intrebari">),
        posted("salveaza", {fixed("action", "salveaza"), p("disciplina"), p("capitol"), p("titlu"), p("intrebari")}, Result::Custom, idAt<"chestionar_id">),
        posted("genereazaRaport", {fixed("action", "genereaza_raport"), p("trimitere_id")}, Result::Custom, dataObject),
        posted("getDateCentralizator", {fixed("action", "get_date_centralizator"), p("trimitere_id")}, Result::Custom, dataObject),
    };
    // clang-format on
    return table;
}
