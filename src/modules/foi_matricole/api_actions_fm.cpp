// Matriculation sheets, their subject templates and the school's own student
// database (the fm_* actions of the secretariat endpoint).
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

const std::vector<Rows::Action> &Rows::fmTable()
{
    using enum Method;
    using enum When;
    using enum Form;
    using enum Result;
    // A refused write used to read as saved: writes now fail on an explicit
    // refusal (Guarded), reads stay lenient.
    static const std::vector<Action> rows = {
        {.op = "fmLista", .family = "fm", .method = Get, .action = "fm_lista",
         .params = {p("nivel"), p("page"), fixedInt("per_page", 50), p("q", NotEmpty), p("tip", NotEmpty)}},
        {.op = "fmListaCombinata", .family = "fm", .method = Get, .action = "fm_lista_combinata",
         .params = {p("page"), fixedInt("per_page", 50), p("q", NotEmpty), p("tip", NotEmpty)}},
        {.op = "fmObtine", .family = "fm", .method = Get, .action = "fm_obtine", .params = {p("id"), p("nivel")}},
        {.op = "fmObtineCombinat", .family = "fm", .method = Get, .action = "fm_obtine_combinat", .params = {p("cnp")}},
        {.op = "fmCautaElev", .family = "fm", .method = Get, .action = "fm_cauta_elev", .params = {p("q")},
         .result = DataList},
        {.op = "fmBruteData", .family = "fm", .method = Get, .action = "fm_brute_data", .params = {p("cnp")}},
        {.op = "fmDateSuplimentareGet", .family = "fm", .method = Get, .action = "fm_date_suplimentare_get"},
        {.op = "fmTemplateLista", .family = "fm", .method = Get, .action = "fm_template_lista",
         .params = {p("nivel", Given)}, .result = List, .key = "templates", .items = Items::Objects},
        {.op = "fmTemplateObtine", .family = "fm", .method = Get, .action = "fm_template_obtine",
         .params = {p("id_template")}},
        {.op = "fmBazaLista", .family = "fm", .method = Get, .action = "fm_baza_lista",
         .params = {p("page"), fixedInt("per_page", 100), p("q", NotEmpty)}},
        {.op = "fmBazaCauta", .family = "fm", .method = Get, .action = "fm_baza_cauta", .params = {p("q")},
         .result = List, .key = "rows"},

        {.op = "fmInsertBrut", .family = "fm", .method = Post, .action = "fm_insert_brut",
         .params = {p("nivel"), p("master"), p("pag1"), p("discipline")}, .form = Guarded,
         .fallback = "Eroare la salvarea foii matricole."},
        {.op = "fmActualizeazaMaster", .family = "fm", .method = Post, .action = "fm_actualizeaza_master",
         .params = {p("id"), p("nivel"), spread()}, .form = Guarded, .fallback = "Eroare la salvarea foii matricole."},
        {.op = "fmActualizeazaPag1", .family = "fm", .method = Post, .action = "fm_actualizeaza_pag1",
         .params = {p("nivel"), p("cnp"), p("randuri"), p("sterge_ids")}, .form = Guarded,
         .fallback = "Eroare la salvarea foii matricole."},
        {.op = "fmActualizeazaDiscipline", .family = "fm", .method = Post, .action = "fm_actualizeaza_discipline",
         .params = {p("nivel"), p("cnp"), p("randuri"), p("sterge_ids")}, .form = Guarded,
         .fallback = "Eroare la salvarea foii matricole."},
        {.op = "fmSterge", .family = "fm", .method = Post, .action = "fm_sterge", .params = {p("id"), p("nivel")},
         .result = Success},
        {.op = "fmDateSuplimentareSave", .family = "fm", .method = Post, .action = "fm_date_suplimentare_save",
         .params = {p("director"), p("secretar"), p("antet"), p("minister"), p("cif")}, .form = Guarded,
         .result = DataStrict, .fallback = "Eroare la salvarea datelor suplimentare."},
        {.op = "fmTemplateSalveaza", .family = "fm", .method = Post, .action = "fm_template_salveaza",
         .params = {spread()}, .form = Guarded, .fallback = "Eroare la salvarea template-ului."},
        {.op = "fmTemplateSterge", .family = "fm", .method = Post, .action = "fm_template_sterge",
         .params = {p("id_template")}, .result = Success},
        {.op = "fmBazaCreeaza", .family = "fm", .method = Post, .action = "fm_baza_creeaza", .params = {spread()},
         .form = Guarded, .fallback = "Eroare la salvarea elevului."},
        {.op = "fmBazaEditeaza", .family = "fm", .method = Post, .action = "fm_baza_editeaza", .params = {spread()},
         .form = Guarded, .fallback = "Eroare la salvarea elevului."},
        {.op = "fmBazaSterge", .family = "fm", .method = Post, .action = "fm_baza_sterge", .params = {p("id_baza")},
         .form = Guarded, .result = Success, .fallback = "Eroare la ștergere."},
        {.op = "fmBazaImport", .family = "fm", .method = Post, .action = "fm_baza_import", .params = {p("elevi")},
         .form = Guarded, .fallback = "Eroare la import."},
    };
    return rows;
}

QCoro::Task<json::object> ApiService::fmLista(QString nivel, qint64 page, std::optional<QString> q, std::optional<QString> tip)
{ return runMap(Rows::op("fmLista"), {arg(nivel), arg(page), arg(q), arg(tip)}); }
QCoro::Task<json::object> ApiService::fmListaCombinata(qint64 page, std::optional<QString> q, std::optional<QString> tip)
{ return runMap(Rows::op("fmListaCombinata"), {arg(page), arg(q), arg(tip)}); }
QCoro::Task<json::object> ApiService::fmObtine(qint64 id, QString nivel)
{ return runMap(Rows::op("fmObtine"), {arg(id), arg(nivel)}); }
QCoro::Task<json::object> ApiService::fmObtineCombinat(qint64 cnp)
{ return runMap(Rows::op("fmObtineCombinat"), {arg(cnp)}); }
QCoro::Task<json::array> ApiService::fmCautaElev(QString q)
{ return runList(Rows::op("fmCautaElev"), {arg(q)}); }
QCoro::Task<json::object> ApiService::fmBruteData(qint64 cnp)
{ return runMap(Rows::op("fmBruteData"), {arg(cnp)}); }
QCoro::Task<json::object> ApiService::fmDateSuplimentareGet()
{ return runMap(Rows::op("fmDateSuplimentareGet"), {}); }
QCoro::Task<json::array> ApiService::fmTemplateLista(std::optional<QString> nivel)
{ return runList(Rows::op("fmTemplateLista"), {arg(nivel)}); }
QCoro::Task<json::object> ApiService::fmTemplateObtine(qint64 idTemplate)
{ return runMap(Rows::op("fmTemplateObtine"), {arg(idTemplate)}); }
QCoro::Task<json::object> ApiService::fmBazaLista(qint64 page, std::optional<QString> q)
{ return runMap(Rows::op("fmBazaLista"), {arg(page), arg(q)}); }
QCoro::Task<json::array> ApiService::fmBazaCauta(QString q)
{ return runList(Rows::op("fmBazaCauta"), {arg(q)}); }
QCoro::Task<json::object> ApiService::fmInsertBrut(json::array discipline, json::object master, QString nivel, json::array pag1)
{ return runMap(Rows::op("fmInsertBrut"), {arg(nivel), arg(master), arg(pag1), arg(discipline)}); }
QCoro::Task<json::object> ApiService::fmActualizeazaMaster(json::object master, qint64 id, QString nivel)
{ return runMap(Rows::op("fmActualizeazaMaster"), {arg(id), arg(nivel), arg(master)}); }
QCoro::Task<json::object> ApiService::fmActualizeazaPag1(qint64 cnp, QString nivel, json::array randuri, json::array stergeIds)
{ return runMap(Rows::op("fmActualizeazaPag1"), {arg(nivel), arg(cnp), arg(randuri), arg(stergeIds)}); }
QCoro::Task<json::object> ApiService::fmActualizeazaDiscipline(qint64 cnp, QString nivel, json::array randuri, json::array stergeIds)
{ return runMap(Rows::op("fmActualizeazaDiscipline"), {arg(nivel), arg(cnp), arg(randuri), arg(stergeIds)}); }
QCoro::Task<bool> ApiService::fmSterge(qint64 id, QString nivel)
{ return runBool(Rows::op("fmSterge"), {arg(id), arg(nivel)}); }
QCoro::Task<json::object> ApiService::fmDateSuplimentareSave(QString antet, QString cif, QString director, QString minister, QString secretar)
{ return runMap(Rows::op("fmDateSuplimentareSave"), {arg(director), arg(secretar), arg(antet), arg(minister), arg(cif)}); }
QCoro::Task<json::object> ApiService::fmTemplateSalveaza(json::object templateMap)
{ return runMap(Rows::op("fmTemplateSalveaza"), {arg(templateMap)}); }
QCoro::Task<bool> ApiService::fmTemplateSterge(qint64 idTemplate)
{ return runBool(Rows::op("fmTemplateSterge"), {arg(idTemplate)}); }
QCoro::Task<json::object> ApiService::fmBazaCreeaza(json::object elev)
{ return runMap(Rows::op("fmBazaCreeaza"), {arg(elev)}); }
QCoro::Task<json::object> ApiService::fmBazaEditeaza(json::object elev)
{ return runMap(Rows::op("fmBazaEditeaza"), {arg(elev)}); }
QCoro::Task<bool> ApiService::fmBazaSterge(qint64 idBaza)
{ return runBool(Rows::op("fmBazaSterge"), {arg(idBaza)}); }
QCoro::Task<json::object> ApiService::fmBazaImport(json::array elevi)
{ return runMap(Rows::op("fmBazaImport"), {arg(elevi)}); }
