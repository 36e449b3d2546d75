// The operations of the contracts back end as rows: one script each under
// "<origin>/contracte_admin/api/", the action first in the query; a list
// takes its filters in the query, a write its record (its members in the
// record's order) or its keys in the body. Every reply is the back end's
// envelope {success, message, data}, read without raising
// (Rows::Form::Envelope); the services read their lists, contents and
// images from it. The stored files go out on their own exchange
// (AdminClient::download), from the rows' request.
#include "modules/contracte/contracte_api.h"

namespace Contracte {

namespace {
using namespace Rows;
using enum Method;
using enum When;

Action list(const char *op, const char *script, std::vector<Param> params = {})
{
    return {.op = op,
            .family = "contracte",
            .method = Get,
            .script = script,
            .action = "list",
            .params = std::move(params),
            .form = Form::Envelope,
            .result = Result::Whole};
}
Action get(const char *op, const char *script, const char *action, std::vector<Param> params = {})
{
    return {.op = op,
            .family = "contracte",
            .method = Get,
            .script = script,
            .action = action,
            .params = std::move(params),
            .form = Form::Envelope,
            .result = Result::Whole};
}
Action write(const char *op, const char *script, const char *action, std::vector<Param> params)
{
    return {.op = op,
            .family = "contracte",
            .method = Post,
            .script = script,
            .action = action,
            .params = std::move(params),
            .form = Form::Envelope,
            .result = Result::Whole};
}
// A record's write: its members, in the record's order.
Action record(const char *op, const char *script, const char *action) { return write(op, script, action, {spread()}); }
Action byId(const char *op, const char *script, const char *action) { return write(op, script, action, {p("id")}); }
// A stored file, by the token in its address.
Action file(const char *op, const char *script)
{
    return {.op = op,
            .family = "contracte",
            .method = Get,
            .script = script,
            .action = "download",
            .params = {p("id"), p("token")},
            .form = Form::Bytes,
            .result = Result::None};
}
} // namespace

const Rows::Table &rows()
{
    // clang-format off
    static const Rows::Table table{
        // Contracts, their content and attached modules.
        list("contracte.getContracte", "contracte.php"),
        record("contracte.addContract", "contracte.php", "add"),
        record("contracte.updateContract", "contracte.php", "update"),
        byId("contracte.deleteContract", "contracte.php", "delete"),
        get("contracte.getContractContent", "contracte.php", "get_content", {p("contract_id")}),
        write("contracte.saveContractContent", "contracte.php", "save_content", {p("contract_id"), p("continut")}),
        get("contracte.getContractModule", "contracte.php", "get_module", {p("contract_id")}),
        write("contracte.setContractModule", "contracte.php", "set_module", {p("contract_id"), p("module")}),
        // The contracts' text modules.
        list("contracte.getModule", "module.php"),
        record("contracte.addModul", "module.php", "add"),
        record("contracte.updateModul", "module.php", "update"),
        byId("contracte.deleteModul", "module.php", "delete"),
        // Services, clients, categories.
        list("contracte.getServicii", "servicii.php"),
        record("contracte.addServiciu", "servicii.php", "add"),
        record("contracte.updateServiciu", "servicii.php", "update"),
        list("contracte.getClienti", "clienti.php"),
        byId("contracte.deleteClient", "clienti.php", "delete"),
        record("contracte.addClient", "clienti.php", "add"),
        record("contracte.updateClient", "clienti.php", "update"),
        list("contracte.getCategorii", "categorii.php"),
        record("contracte.addCategorie", "categorii.php", "add"),
        record("contracte.updateCategorie", "categorii.php", "update"),
        // A contract's related documents.
        list("contracte.getDocumente", "documente.php", {p("contract_id")}),
        record("contracte.addDocument", "documente.php", "add"),
        byId("contracte.deleteDocument", "documente.php", "delete"),
        // The subscriber's signature and stamp (Base64 images).
        get("contracte.getSemnatura", "auth.php", "get_semnatura"),
        get("contracte.getStampila", "auth.php", "get_stampila"),
        write("contracte.uploadSemnatura", "auth.php", "upload_semnatura", {p("imagine")}),
        write("contracte.uploadStampila", "auth.php", "upload_stampila", {p("imagine")}),
        write("contracte.deleteSemnatura", "auth.php", "delete_semnatura", {}),
        write("contracte.deleteStampila", "auth.php", "delete_stampila", {}),
        // Letters.
        list("adrese.getAdrese", "adrese.php"),
        record("adrese.addAdresa", "adrese.php", "add"),
        record("adrese.updateAdresa", "adrese.php", "update"),
        byId("adrese.deleteAdresa", "adrese.php", "delete"),
        get("adrese.getAdresaModule", "adrese.php", "get_module", {p("adresa_id")}),
        write("adrese.setAdresaModule", "adrese.php", "set_module", {p("adresa_id"), p("module")}),
        write("adrese.saveAdresaContent", "adrese.php", "save_content", {p("adresa_id"), p("continut")}),
        get("adrese.getAdresaContent", "adrese.php", "get_content", {p("adresa_id")}),
        list("adrese.getModule", "module_adresa.php"),
        record("adrese.addModul", "module_adresa.php", "add"),
        record("adrese.updateModul", "module_adresa.php", "update"),
        byId("adrese.deleteModul", "module_adresa.php", "delete"),
        // Minutes.
        list("pv.getProceseVerbale", "procese_verbale.php"),
        record("pv.addProcesVerbal", "procese_verbale.php", "add"),
        record("pv.updateProcesVerbal", "procese_verbale.php", "update"),
        byId("pv.deleteProcesVerbal", "procese_verbale.php", "delete"),
        get("pv.getPvContent", "procese_verbale.php", "get_content", {p("pv_id")}),
        get("pv.getPvModule", "procese_verbale.php", "get_module", {p("pv_id")}),
        write("pv.setPvModule", "procese_verbale.php", "set_module", {p("pv_id"), p("module")}),
        write("pv.savePvContent", "procese_verbale.php", "save_content", {p("pv_id"), p("continut")}),
        list("pv.getModule", "module_pv.php"),
        record("pv.addModul", "module_pv.php", "add"),
        record("pv.updateModul", "module_pv.php", "update"),
        byId("pv.deleteModul", "module_pv.php", "delete"),
        // The school's own documents: filters only when given and not
        // empty; an upload sends every key (null when not given), an edit
        // the keys given and the status always.
        list("documente.list", "documente_mele.php",
             {p("tip", NotEmpty), p("q", NotEmpty), p("data_start", NotEmpty), p("data_end", NotEmpty)}),
        write("documente.upload", "documente_mele.php", "upload",
              {p("tip"), p("titlu"), p("fisier_nume"), p("fisier_base64"), p("numar_document"), p("data_document"),
               p("observatii"), p("status")}),
        write("documente.uploadBlob", "documente_mele.php", "upload_blob", {p("id"), p("fisier_nume"), p("fisier_base64")}),
        write("documente.update", "documente_mele.php", "update",
              {p("id"), p("tip", Given), p("titlu", Given), p("numar_document", Given), p("data_document", Given),
               p("observatii", Given), p("status"), p("fisier_nume", Given), p("fisier_base64", Given)}),
        byId("documente.deleteDocument", "documente_mele.php", "delete"),
        file("documente.download", "documente_mele.php"),
        // The global template library.
        list("templates.list", "templates_global.php", {p("q", NotEmpty)}),
        write("templates.upload", "templates_global.php", "upload",
              {p("categorie"), p("denumire"), p("descriere"), p("sursa_oficiala"), p("tags"), p("fisier_nume"),
               p("fisier_base64")}),
        write("templates.update", "templates_global.php", "update",
              {p("id"), p("categorie"), p("denumire"), p("descriere"), p("sursa_oficiala", Given), p("tags", Given),
               p("fisier_nume", Given), p("fisier_base64", Given)}),
        byId("templates.deleteTemplate", "templates_global.php", "delete"),
        byId("templates.clone", "templates_global.php", "clone"),
        file("templates.download", "templates_global.php"),
        // The subscriber's own templates.
        list("templateuri.list", "templateuri.php"),
        write("templateuri.update", "templateuri.php", "update",
              {p("id"), p("tip"), p("denumire"), p("descriere"), flag01("partajat_unitati_scolare", Given)}),
        byId("templateuri.deleteTemplate", "templateuri.php", "delete"),
        write("templateuri.uploadBlob", "templateuri.php", "upload_blob", {p("id"), p("fisier_nume"), p("fisier_base64")}),
        write("templateuri.cloneShared", "templateuri.php", "clone_shared", {p("id_template_partajat")}),
        file("templateuri.download", "templateuri.php"),
    };
    // clang-format on
    return table;
}

} // namespace Contracte
