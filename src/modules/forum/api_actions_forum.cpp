// The forum's operations as rows on its endpoint: the reads are GETs with the
// action first in the query, the writes POSTs with the action in the query
// and their fields in the body. The reads take what the reply holds; the
// writes count a refusal (ForumApiService::run); each gives the whole reply,
// its lists and records read by the wrapper.
#include "modules/forum/forum_api_service.h"

namespace {
using namespace Rows;

Action read(const char *op, const char *action, std::vector<Param> params = {})
{
    return {.op = op, .family = "forum", .action = action, .params = std::move(params), .result = Result::Whole};
}

Action write(const char *op, const char *action, std::vector<Param> params, Result result = Result::None)
{
    return {.op = op, .family = "forum", .method = Method::Post, .action = action, .params = std::move(params), .result = result};
}
} // namespace

const Rows::Table &ForumApiService::rows()
{
    // clang-format off
    static const Table table = {
        read("getCategorii", "categorii"),
        read("getTeme", "teme_lista", {p("id_categorie", When::Positive)}),
        read("getTemaDetaliu", "tema_detaliu", {p("id")}),
        read("getParticipanti", "participanti_lista", {p("id_tema")}),
        read("getEleviClasa", "elevi_clasa", {p("id_clasa"), p("anull")}),
        write("creareTema", "tema_creare", {p("id_unit_sc"), p("anull"), p("id_clasa"), p("id_categorie"), p("titlu"), p("continut")}, Result::Whole),
        write("editareTema", "tema_editare", {p("id_tema"), p("titlu"), p("continut")}),
        write("temaControl", "tema_control", {p("id_tema"), p("actiune")}),
        write("postareRaspuns", "raspuns_postare", {p("id_tema"), p("continut")}, Result::Whole),
        write("editareRaspuns", "raspuns_editare", {p("id_raspuns"), p("continut")}),
        write("stergeFisier", "fisier_sterge", {p("id_fisier")}, Result::Whole),
        write("participantControl", "participant_control", {p("id_tema"), p("cnp_elev"), p("actiune")}),
        write("adaugaParticipant", "participant_adauga", {p("id_tema"), p("cnp_elev"), p("nume_elev")}),
    };
    // clang-format on
    return table;
}
