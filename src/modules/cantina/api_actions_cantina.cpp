// The canteen (the cantina_* actions): every one, reads included, is a POST
// through the tolerant reply.
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Api::arg;

// One row per canteen operation. The wrappers below find their row by its op text and pass their
// arguments by position, in the order of the row's params. Neither link is checked by the
// compiler: a renamed op or a reordered parameter has to be changed in both places.
const std::vector<Api::Action> &Api::cantinaTable()
{
    using enum When;
    using enum Result;
    // Shorthands for the values that all rows share.
    constexpr Form T = Form::Tolerant;
    constexpr Method P = Method::Post;
    // Built once, on the first call, and alive until the program ends, so the returned reference
    // stays valid. Designated initializers must follow the order in which Action declares its
    // fields. A row's result has to suit its wrapper: List goes with runList, Int with runInt,
    // None with runVoid, and MapAt or no result at all with runMap.
    static const std::vector<Action> rows = {
        {.op = "cantinaFacturi", .family = "cantina", .method = P, .action = "cantina_facturi",
         .params = {p("stare", NotEmpty), p("de_la", NotEmpty), p("pana_la", NotEmpty), p("q", NotEmpty),
                    p("doar_neincasate", True)},
         .form = T, .result = List, .key = "facturi"},
        {.op = "cantinaFacturaGet", .family = "cantina", .method = P, .action = "cantina_factura_get",
         .params = {p("id_factura")}, .form = T},
        {.op = "cantinaFacturaSave", .family = "cantina", .method = P, .action = "cantina_factura_save",
         .params = {spread()}, .form = T},
        {.op = "cantinaFacturaSterge", .family = "cantina", .method = P, .action = "cantina_factura_sterge",
         .params = {p("id_factura")}, .form = T},
        {.op = "cantinaFacturaStorno", .family = "cantina", .method = P, .action = "cantina_factura_storno",
         .params = {p("id_factura")}, .form = T},
        {.op = "cantinaFacturaXml", .family = "cantina", .method = P, .action = "cantina_factura_xml",
         .params = {p("id_factura")}, .form = T, .safeNameKey = "fisier"},
        {.op = "cantinaClienti", .family = "cantina", .method = P, .action = "cantina_clienti",
         .params = {p("q", NotEmpty), p("tip", NotEmpty)}, .form = T, .result = List, .key = "clienti"},
        {.op = "cantinaClientGet", .family = "cantina", .method = P, .action = "cantina_client_get",
         .params = {p("id_client")}, .form = T},
        {.op = "cantinaClientSave", .family = "cantina", .method = P, .action = "cantina_client_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_client"},
        {.op = "cantinaClientDel", .family = "cantina", .method = P, .action = "cantina_client_del",
         .params = {p("id_client")}, .form = T, .result = None},
        {.op = "cantinaEleviCauta", .family = "cantina", .method = P, .action = "cantina_elevi_cauta",
         .params = {p("q")}, .form = T, .result = List, .key = "elevi"},
        {.op = "cantinaIncasari", .family = "cantina", .method = P, .action = "cantina_incasari",
         .params = {p("canal", NotEmpty), p("de_la", NotEmpty), p("pana_la", NotEmpty)}, .form = T, .result = List,
         .key = "incasari"},
        {.op = "cantinaIncasareSave", .family = "cantina", .method = P, .action = "cantina_incasare_save",
         .params = {spread()}, .form = T},
        {.op = "cantinaIncasareSterge", .family = "cantina", .method = P, .action = "cantina_incasare_sterge",
         .params = {p("id_incasare")}, .form = T, .result = None},
        {.op = "cantinaRegistruCasa", .family = "cantina", .method = P, .action = "cantina_registru_casa",
         .params = {p("de_la", NotEmpty), p("pana_la", NotEmpty)}, .form = T},
        {.op = "cantinaCasaPlataSave", .family = "cantina", .method = P, .action = "cantina_casa_plata_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_plata"},
        {.op = "cantinaMeniuri", .family = "cantina", .method = P, .action = "cantina_meniuri",
         .params = {p("de_la", NotEmpty), p("pana_la", NotEmpty)}, .form = T, .result = List, .key = "meniuri"},
        {.op = "cantinaMeniuGet", .family = "cantina", .method = P, .action = "cantina_meniu_get",
         .params = {p("id_meniu")}, .form = T},
        {.op = "cantinaMeniuSave", .family = "cantina", .method = P, .action = "cantina_meniu_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_meniu"},
        {.op = "cantinaMeniuSterge", .family = "cantina", .method = P, .action = "cantina_meniu_sterge",
         .params = {p("id_meniu")}, .form = T, .result = None},
        {.op = "cantinaMeniuAct", .family = "cantina", .method = P, .action = "cantina_meniu_act",
         .params = {p("id_meniu")}, .form = T, .safeNameKey = "fisier"},
        {.op = "cantinaComponente", .family = "cantina", .method = P, .action = "cantina_componente", .form = T,
         .result = List, .key = "componente"},
        {.op = "cantinaComponentaSave", .family = "cantina", .method = P, .action = "cantina_componenta_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_componenta"},
        {.op = "cantinaComponentaPreturi", .family = "cantina", .method = P, .action = "cantina_componenta_preturi",
         .params = {p("id_componenta")}, .form = T},
        {.op = "cantinaComponentaPretSave", .family = "cantina", .method = P, .action = "cantina_componenta_pret_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_cpret"},
        {.op = "cantinaComponentaPretSterge", .family = "cantina", .method = P,
         .action = "cantina_componenta_pret_sterge", .params = {p("id_cpret")}, .form = T, .result = None},
        {.op = "cantinaProduse", .family = "cantina", .method = P, .action = "cantina_produse",
         .params = {p("q", NotEmpty)}, .form = T, .result = List, .key = "produse"},
        {.op = "cantinaProdusSave", .family = "cantina", .method = P, .action = "cantina_produs_save",
         .params = {spread()}, .form = T},
        {.op = "cantinaProdusSterge", .family = "cantina", .method = P, .action = "cantina_produs_sterge",
         .params = {p("id_produs")}, .form = T, .result = None},
        {.op = "cantinaSerii", .family = "cantina", .method = P, .action = "cantina_serii", .form = T, .result = List,
         .key = "serii"},
        {.op = "cantinaSerieSave", .family = "cantina", .method = P, .action = "cantina_serie_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_serie"},
        {.op = "cantinaBanci", .family = "cantina", .method = P, .action = "cantina_banci", .form = T, .result = List,
         .key = "banci"},
        {.op = "cantinaBancaCerere", .family = "cantina", .method = P, .action = "cantina_banca_cerere",
         .params = {p("banca")}, .form = T, .result = None},
        {.op = "cantinaAntet", .family = "cantina", .method = P, .action = "cantina_antet", .form = T,
         .result = MapAt, .key = "antet"},
        {.op = "cantinaSetari", .family = "cantina", .method = P, .action = "cantina_setari", .form = T,
         .result = MapAt, .key = "setari"},
        {.op = "cantinaSetariSet", .family = "cantina", .method = P, .action = "cantina_setari_set",
         .params = {spread()}, .form = T, .result = None},
        {.op = "cantinaRaportClientiElevi", .family = "cantina", .method = P, .action = "cantina_raport_clienti_elevi",
         .params = {p("id_client", Positive)}, .form = T},
        {.op = "cantinaPropunere", .family = "cantina", .method = P, .action = "cantina_propunere",
         .params = {p("subiect"), p("mesaj")}, .form = T, .result = None},
    };
    return rows;
}

// The first four arguments are marked NotEmpty in the row and the last True. deLa and panaLa have
// the same type, so swapping them would compile and exchange the ends of the period.
QCoro::Task<json::array> ApiService::cantinaFacturi(QString stare, std::optional<QString> deLa, std::optional<QString> panaLa,
                                                    std::optional<QString> q, bool doarNeincasate)
{ return runList(Api::op("cantinaFacturi"), {arg(stare), arg(deLa), arg(panaLa), arg(q), arg(doarNeincasate)}); }
// The row names no result and no key, so the invoice is not picked out from under a key of the
// reply.
QCoro::Task<json::object> ApiService::cantinaFacturaGet(qint64 idFactura)
{ return runMap(Api::op("cantinaFacturaGet"), {arg(idFactura)}); }
// The row has spread() in place of named parameters: the field names come from the caller's
// object, and this table does not list them.
QCoro::Task<json::object> ApiService::cantinaFacturaSave(json::object factura)
{ return runMap(Api::op("cantinaFacturaSave"), {arg(factura)}); }
// Yields an object, unlike the other deletions in this table, which yield nothing.
QCoro::Task<json::object> ApiService::cantinaFacturaSterge(qint64 idFactura)
{ return runMap(Api::op("cantinaFacturaSterge"), {arg(idFactura)}); }
// Same signature and parameter as the deletion above; the op text alone tells the two apart.
QCoro::Task<json::object> ApiService::cantinaFacturaStorno(qint64 idFactura)
{ return runMap(Api::op("cantinaFacturaStorno"), {arg(idFactura)}); }
// One of the two rows with a safeNameKey; the other is cantinaMeniuAct, and both name "fisier".
QCoro::Task<json::object> ApiService::cantinaFacturaXml(qint64 idFactura)
{ return runMap(Api::op("cantinaFacturaXml"), {arg(idFactura)}); }
// Both filters are optional and marked NotEmpty; the list is taken from "clienti".
QCoro::Task<json::array> ApiService::cantinaClienti(std::optional<QString> q, std::optional<QString> tip)
{ return runList(Api::op("cantinaClienti"), {arg(q), arg(tip)}); }
QCoro::Task<json::object> ApiService::cantinaClientGet(qint64 idClient)
{ return runMap(Api::op("cantinaClientGet"), {arg(idClient)}); }
// Yields the number under "id_client", the same key that the get and delete operations take, so
// the result can be passed straight to them.
QCoro::Task<qint64> ApiService::cantinaClientSave(json::object client)
{ return runInt(Api::op("cantinaClientSave"), {arg(client)}); }
QCoro::Task<void> ApiService::cantinaClientDel(qint64 idClient)
{ return runVoid(Api::op("cantinaClientDel"), {arg(idClient)}); }
// Here q has no condition, unlike the q of cantinaClienti, so the row makes no exception for an
// empty search text.
QCoro::Task<json::array> ApiService::cantinaEleviCauta(QString q)
{ return runList(Api::op("cantinaEleviCauta"), {arg(q)}); }
// canal is a plain string and cannot be absent; an empty one is how a caller leaves the channel
// open. The two dates may be absent altogether.
QCoro::Task<json::array> ApiService::cantinaIncasari(QString canal, std::optional<QString> deLa, std::optional<QString> panaLa)
{ return runList(Api::op("cantinaIncasari"), {arg(canal), arg(deLa), arg(panaLa)}); }
// Yields an object rather than an id, unlike the saves whose rows name an Int result.
QCoro::Task<json::object> ApiService::cantinaIncasareSave(json::object incasare)
{ return runMap(Api::op("cantinaIncasareSave"), {arg(incasare)}); }
QCoro::Task<void> ApiService::cantinaIncasareSterge(qint64 idIncasare)
{ return runVoid(Api::op("cantinaIncasareSterge"), {arg(idIncasare)}); }
// Both dates must be passed, yet the row marks them NotEmpty like the optional dates elsewhere, so
// an empty string is the case that the condition singles out.
QCoro::Task<json::object> ApiService::cantinaRegistruCasa(QString deLa, QString panaLa)
{ return runMap(Api::op("cantinaRegistruCasa"), {arg(deLa), arg(panaLa)}); }
// Yields the number under "id_plata"; no other row here takes that id.
QCoro::Task<qint64> ApiService::cantinaCasaPlataSave(json::object plata)
{ return runInt(Api::op("cantinaCasaPlataSave"), {arg(plata)}); }
// Takes the same pair of dates as the cash register, but here each may be absent.
QCoro::Task<json::array> ApiService::cantinaMeniuri(std::optional<QString> deLa, std::optional<QString> panaLa)
{ return runList(Api::op("cantinaMeniuri"), {arg(deLa), arg(panaLa)}); }
QCoro::Task<json::object> ApiService::cantinaMeniuGet(qint64 idMeniu)
{ return runMap(Api::op("cantinaMeniuGet"), {arg(idMeniu)}); }
// The resulting "id_meniu" is what the get, delete and document operations of a menu expect.
QCoro::Task<qint64> ApiService::cantinaMeniuSave(json::object meniu)
{ return runInt(Api::op("cantinaMeniuSave"), {arg(meniu)}); }
QCoro::Task<void> ApiService::cantinaMeniuSterge(qint64 idMeniu)
{ return runVoid(Api::op("cantinaMeniuSterge"), {arg(idMeniu)}); }
// Yields the whole object and not just the file name, although the row singles out "fisier"
// through safeNameKey.
QCoro::Task<json::object> ApiService::cantinaMeniuAct(qint64 idMeniu)
{ return runMap(Api::op("cantinaMeniuAct"), {arg(idMeniu)}); }
// The empty argument list matches a row without params; adding a parameter to one means adding it
// to the other.
QCoro::Task<json::array> ApiService::cantinaComponente()
{ return runList(Api::op("cantinaComponente"), {}); }
// Yields "id_componenta", which cantinaComponentaPreturi takes.
QCoro::Task<qint64> ApiService::cantinaComponentaSave(json::object componenta)
{ return runInt(Api::op("cantinaComponentaSave"), {arg(componenta)}); }
// Looks prices up by component, not by the id of a single price.
QCoro::Task<json::object> ApiService::cantinaComponentaPreturi(qint64 idComponenta)
{ return runMap(Api::op("cantinaComponentaPreturi"), {arg(idComponenta)}); }
// The result is "id_cpret", the price's own id. A component id, if needed, has to be a field of
// the object passed in, since the signature has no place for it.
QCoro::Task<qint64> ApiService::cantinaComponentaPretSave(json::object pret)
{ return runInt(Api::op("cantinaComponentaPretSave"), {arg(pret)}); }
// Expects the id of a price, not of a component. Both are qint64, so the compiler would accept the
// wrong one.
QCoro::Task<void> ApiService::cantinaComponentaPretSterge(qint64 idCpret)
{ return runVoid(Api::op("cantinaComponentaPretSterge"), {arg(idCpret)}); }
// q is a plain string here but still marked NotEmpty, so an empty string takes the place of the
// absent value that cantinaClienti accepts.
QCoro::Task<json::array> ApiService::cantinaProduse(QString q)
{ return runList(Api::op("cantinaProduse"), {arg(q)}); }
// Unlike the component's save, this yields an object, so a caller that wants an id has to read it
// from there.
QCoro::Task<json::object> ApiService::cantinaProdusSave(json::object produs)
{ return runMap(Api::op("cantinaProdusSave"), {arg(produs)}); }
QCoro::Task<void> ApiService::cantinaProdusSterge(qint64 idProdus)
{ return runVoid(Api::op("cantinaProdusSterge"), {arg(idProdus)}); }
QCoro::Task<json::array> ApiService::cantinaSerii()
{ return runList(Api::op("cantinaSerii"), {}); }
// Yields "id_serie". Series can be listed and saved through this table, but it has no row to
// delete one.
QCoro::Task<qint64> ApiService::cantinaSerieSave(json::object serie)
{ return runInt(Api::op("cantinaSerieSave"), {arg(serie)}); }
QCoro::Task<json::array> ApiService::cantinaBanci()
{ return runList(Api::op("cantinaBanci"), {}); }
// banca is a text, not a numeric id, and has no condition in the row.
QCoro::Task<void> ApiService::cantinaBancaCerere(QString banca)
{ return runVoid(Api::op("cantinaBancaCerere"), {arg(banca)}); }
// MapAt with the key "antet" asks for the object stored under that key: from {"antet": {...}} the
// caller gets the inner object. runMap serves this form and the whole reply alike, and the row
// decides which.
QCoro::Task<json::object> ApiService::cantinaAntet()
{ return runMap(Api::op("cantinaAntet"), {}); }
// Works like cantinaAntet, with the key "setari".
QCoro::Task<json::object> ApiService::cantinaSetari()
{ return runMap(Api::op("cantinaSetari"), {}); }
// The object is spread into the request, not wrapped under "setari" as in the reply of
// cantinaSetari. Nothing comes back, so a caller that wants the stored values has to read them
// again.
QCoro::Task<void> ApiService::cantinaSetariSet(json::object setari)
{ return runVoid(Api::op("cantinaSetariSet"), {arg(setari)}); }
// The id may be absent, and the row marks it Positive, so zero and negative numbers do not meet
// the condition either.
QCoro::Task<json::object> ApiService::cantinaRaportClientiElevi(std::optional<qint64> idClient)
{ return runMap(Api::op("cantinaRaportClientiElevi"), {arg(idClient)}); }
// Two strings in a row: the subject comes first, as in params, and a swap would go unnoticed by
// the compiler.
QCoro::Task<void> ApiService::cantinaPropunere(QString subiect, QString mesaj)
{ return runVoid(Api::op("cantinaPropunere"), {arg(subiect), arg(mesaj)}); }
