// The tests and questionnaires' operations as rows on their endpoint: a POST
// whose body starts with the action, then the operation's fields; what each
// gives is read from the checked reply. 30 s each way, the export, import and
// generation 120 s.
#include "modules/teste/chestionare_api_service.h"
#include "modules/teste/teste_endpoint.h"

namespace {
using namespace Rows;
using namespace Teste;

// data when it is an object, else {info: null, rezultate: []}.
json::value rezultate(const json::object &reply)
{
    // objectAt points into the reply, so the object is copied out and the result does not depend
    // on how long the reply lives. It is given as it came: a data of {} stays {}, with neither
    // info nor rezultate added.
    if (const json::object *d = jr::objectAt(reply, "data"))
        return *d;
    // A reply with no data, or with data as a list or null, ends here. Both members are set, so a
    // reader finds an explicit null and an empty list rather than missing keys.
    json::object empty;
    empty["info"] = nullptr;
    empty["rezultate"] = json::array();
    return empty;
}

// Ties every row of this table to the one endpoint. op is the name the row is looked up by and
// action the word posted, and the two are independent: editTriimitere posts edit_trimitere, and
// uploadImagineIntrebare and deleteImagineIntrebare share one action. A row that names no shape
// passes a null one.
Action row(const char *op, const char *action, std::vector<Param> params, Shape shape = nullptr, int timeoutMs = 30000)
{
    return Teste::posted(op, "chestionare", action, std::move(params), shape, timeoutMs);
}
} // namespace

// The table is a function-local static: it is built once, on the first call, with initialization
// that C++ makes thread-safe, and later calls return the same object. The reference therefore
// stays good until the program shuts down.
const Rows::Table &ChestionareApiService::rows()
{
    const int lung = longTimeoutMs;
    // Short names for the conditions on optional fields. In importChestionar the two ids take G,
    // while the new names and the title take NE.
    const When G = When::Given;
    const When NE = When::NotEmpty;
    // Shared by the question and option uploads, so a change here alters both bodies. The matching
    // delete rows post the same actions with delete_imagine in place of these three fields.
    const std::vector<Param> imagine{p("imagine_base64"), p("imagine_mime"), p("imagine_name")};
    // Shared by addOptiune and updateOptiune, which differ only in the id put in front: the
    // question's when adding, the option's when updating.
    const std::vector<Param> optiune{p("eticheta"), flag01("este_corecta"), flag01("necesita_text"),
                                     p("punctaj_satisfactie", G), p("valoare", G)};
    // Puts the leading fields before a shared group. head is taken by value and extended, while
    // tail is only read, so one group can serve several rows. For example, intrebare_id with
    // imagine gives four fields: intrebare_id, imagine_base64, imagine_mime, imagine_name.
    auto with = [](std::vector<Param> head, const std::vector<Param> &tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // clang-format off
    static const Table table = {
        row("getDiscipline", "get_discipline", {}, listAt<"discipline">),
        row("getCapitole", "get_capitole", {p("disciplina_id")}, listAt<"capitole">),
        row("addDisciplina", "add_disciplina", {p("denumire")}, idAt<"id">),
        row("updateDisciplina", "update_disciplina", {p("disciplina_id"), p("denumire")}),
        row("deleteDisciplina", "delete_disciplina", {p("disciplina_id")}),
        row("addCapitol", "add_capitol", {p("disciplina_id"), p("denumire")}, idAt<"id">),
        row("updateCapitol", "update_capitol", {p("capitol_id"), p("denumire")}),
        row("deleteCapitol", "delete_capitol", {p("capitol_id")}),
        row("getBiblioteca", "get_biblioteca", {}, dataList),
        row("getChestionarDetaliu", "get_chestionar_detaliu", {p("chestionar_id")}, dataObject),
        row("updateChestionar", "update_chestionar", {p("chestionar_id"), p("titlu"), p("descriere")}),
        row("deleteChestionar", "delete_chestionar", {p("chestionar_id")}),
        row("exportChestionar", "export_chestionar", {p("chestionar_id")}, dataObject, lung),
        row("importChestionar", "import_chestionar", {p("pachet"), p("disciplina_id", G), p("disciplina_noua", NE), p("capitol_id", G), p("capitol_noua", NE), p("titlu", NE)}, dataObject, lung),
        row("addIntrebare", "add_intrebare", {p("chestionar_id"), p("enunt"), p("tip_intrebare"), p("punctaj"), fixedInt("obligatorie", 1)}, idAt<"intrebare_id">),
        row("updateIntrebare", "update_intrebare", {p("intrebare_id"), p("enunt"), p("punctaj"), p("tip_intrebare"), fixedInt("obligatorie", 1)}),
        row("deleteIntrebare", "delete_intrebare", {p("intrebare_id")}),
        row("uploadImagineIntrebare", "upload_imagine_intrebare", with({p("intrebare_id")}, imagine)),
        // The delete flag is a JSON true, given by the wrapper.
        row("deleteImagineIntrebare", "upload_imagine_intrebare", {p("intrebare_id"), p("delete_imagine")}),
        row("addOptiune", "add_optiune", with({p("intrebare_id")}, optiune), idAt<"optiune_id">),
        row("updateOptiune", "update_optiune", with({p("optiune_id")}, optiune)),
        row("deleteOptiune", "delete_optiune", {p("optiune_id")}),
        row("uploadImagineOptiune", "upload_imagine_optiune", with({p("optiune_id")}, imagine)),
        row("deleteImagineOptiune", "upload_imagine_optiune", {p("optiune_id"), p("delete_imagine")}),
        row("genereaza", "genereaza", {p("tema"), p("nivel"), p("nr_intrebari"), p("disciplina"), p("tip_intrebare")}, listAt<"intrebari">, lung),
        row("salveaza", "salveaza", {p("disciplina"), p("capitol"), p("titlu"), p("intrebari")}, idAt<"chestionar_id">, lung),
        row("getTrimiteri", "get_trimiteri", {}, dataList),
        row("getClaseLansare", "get_clase_lansare", {}, dataList),
        row("getEleviClasa", "get_elevi_clasa", {p("id_clasa"), p("anull"), p("id_unit_sc"), p("id_judet")}, dataList),
        row("lansareChestionar", "lansare_chestionar", {p("chestionar_id"), p("titlu_afisat"), p("nota_profesor"), p("incepe_la"), p("expira_la"), fixedInt("o_singura_incercare", 1), flag01("randomizat"), p("parola"), p("clase"), p("elevi_selectati")}, dataObject),
        // The changes replace members of the same name.
        row("editTriimitere", "edit_trimitere", {p("trimitere_id"), spread()}),
        row("prelungesteTriimitere", "prelungeste_trimitere", {p("trimitere_id"), p("expira_la")}),
        row("deleteTriimitere", "delete_trimitere", {p("trimitere_id")}),
        row("getRezultateTrimmitere", "get_rezultate_trimitere", {p("trimitere_id")}, rezultate),
    };
    // clang-format on
    return table;
}
