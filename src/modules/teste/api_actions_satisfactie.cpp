// The satisfaction questionnaire's operations as rows on its endpoint: a POST
// whose body starts with the action, then the operation's fields; what each
// gives is read from the checked reply.
#include "modules/teste/satisfactie_api_service.h"
#include "modules/teste/teste_endpoint.h"

namespace {
using namespace Rows;
using namespace Teste;

Action row(const char *op, const char *action, std::vector<Param> params, Shape shape, Result result = Result::None)
{
    return posted(op, "satisfactie", action, std::move(params), shape, SatisfactieApiService::timeoutMs, result);
}
} // namespace

const Rows::Table &SatisfactieApiService::rows()
{
    // clang-format off
    static const Table table = {
        row("post", nullptr, {spread()}, nullptr, Result::Whole),
        row("genereaza", "genereaza", {p("tema"), p("nivel"), p("disciplina"), p("nr_intrebari")}, listAt<"intrebari">),
        row("salveaza", "salveaza", {p("disciplina"), p("capitol"), p("titlu"), p("intrebari")}, idAt<"chestionar_id">),
        row("genereazaRaport", "genereaza_raport", {p("trimitere_id")}, dataObject),
        row("getDateCentralizator", "get_date_centralizator", {p("trimitere_id")}, dataObject),
    };
    // clang-format on
    return table;
}
