// Year-end statistics and their imports, internal-control templates, the
// shared worksheets and the staffing report.
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

namespace {
// The choices of a drop-down column: each item's `lista`, as trimmed text.
json::value listele(const json::object &reply)
{
    json::array out;
    for (const json::value &item : Reply::listAt(reply, "items", Reply::Missing::Strict))
        out.emplace_back(jr::toJson(jr::text(jr::member(&item, "lista")).trimmed()));
    return out;
}
} // namespace

const std::vector<Rows::Action> &Rows::statisticiTable()
{
    using enum Method;
    // The scripts beside the endpoint, relative to its folder.
    constexpr const char *CatalogRapoarte = "catalog_pdf.php";
    constexpr const char *IncadrarePdf = "incadrare_pdf.php";
    using enum When;
    using enum Form;
    using enum Result;
    const char *F = "statistici";
    static const std::vector<Action> rows = {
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

        {.op = "getStatDim", .family = F, .method = Get, .action = "stat_dim",
         .params = {p("dim"), p("nivel"), p("id_an_scolar"), p("moment"), p("formatiune", NotEmpty)},
         .form = MapChecked, .result = DataStrict, .fallback = "Nu există date importate (raport 400)."},
        {.op = "getStatVarsteNivel", .family = F, .method = Get, .action = "stat_varste_nivel",
         .params = {p("nivel"), p("id_an_scolar"), p("moment"), p("formatiune", NotEmpty)}, .form = MapChecked,
         .result = DataStrict, .fallback = "Nu există date importate (raport 400)."},
        {.op = "getStatBacDim", .family = F, .method = Get, .action = "stat_bac_dim",
         .params = {p("dim"), p("id_an_scolar"), p("formatiune", NotEmpty)}, .form = MapChecked, .result = DataStrict,
         .fallback = "Nu există date bac importate."},
        {.op = "getStatBacCap5", .family = F, .method = Get, .action = "stat_bac_cap5",
         .params = {p("id_an_scolar"), p("formatiune", NotEmpty)}, .form = MapChecked, .result = DataStrict,
         .fallback = "Nu există date bac importate."},
        {.op = "getStatStructuri", .family = F, .method = Get, .action = "stat_structuri",
         .params = {p("id_an_scolar")}, .result = List, .key = "structuri", .items = Items::Texts},
        {.op = "getStatCap1", .family = F, .method = Get, .script = CatalogRapoarte,
         .params = {p("raport"), p("id_unitate"), p("id_an_scolar"), p("id_judet"),
                    Param{"clase", NotEmpty, Kind::Joined}, p("formatiune", NotEmpty), p("moment")},
         .form = Screened, .result = Whole,
         .fallback = "Serverul a întors un fișier, nu date. Probabil „catalog_rapoarte.php\" nu e încă urcat pe server.",
         .receiveMs = 300000},

        {.op = "getScimCompartimente", .family = F, .method = Get, .action = "scim_compartimente", .result = DataList},
        {.op = "getScimCategorii", .family = F, .method = Get, .action = "scim_categorii",
         .params = {p("compartiment_id")}, .result = DataList},
        {.op = "getScimTemplateLista", .family = F, .method = Get, .action = "scim_template_lista",
         .params = {p("categorie_id")}, .result = DataList},
        {.op = "getScimTemplateSearch", .family = F, .method = Get, .action = "scim_template_search",
         .params = {p("q"), fixed("status", "gata_utilizare")}, .result = DataList},
        {.op = "getScimTemplateDetaliu", .family = F, .method = Get, .action = "scim_template_detaliu",
         .params = {p("template_id")}},
        {.op = "getScimTemplateDocx", .family = F, .method = Get, .action = "scim_template_descarca",
         .params = {p("template_id")}, .form = Docx, .result = None},

        {.op = "getLucrari", .family = F, .method = Get, .action = "lucrari", .params = {p("id_an_scolar")},
         .result = ListStrict, .key = "lucrari"},
        {.op = "getLucrareStructura", .family = F, .method = Get, .action = "lucrare_structura",
         .params = {p("id_lucrare")}},
        {.op = "getLucrareDate", .family = F, .method = Get, .action = "lucrare_date",
         .params = {p("id_lucrare"), p("id_unitate")}, .result = ListStrict, .key = "rows"},
        // A refused save used to read as saved.
        {.op = "saveLucrareDate", .family = F, .method = Post, .action = "lucrare_date",
         .params = {p("id_lucrare"), p("id_unitate"), p("rows")}, .form = Guarded, .result = None,
         .fallback = "Eroare la salvare."},
        {.op = "getListele", .family = F, .method = Get, .action = "listele", .params = {p("id_baza0")},
         .result = Custom, .shape = listele},

        {.op = "getIncadrarePdfBytes", .family = F, .method = Get, .script = IncadrarePdf,
         .params = {p("id_an_scolar"), p("id_unitate"), Param{"judet", Always, Kind::JudetOrBc}, p("tip"),
                    fixed("output", "inline")},
         .form = Bytes, .result = None},
    };
    return rows;
}

QCoro::Task<json::object> ApiService::stat400Status(qint64 idAnScolar)
{ return runMap(Rows::op("stat400Status"), {arg(idAnScolar)}); }
QCoro::Task<json::object> ApiService::stat400Import(qint64 idAnScolar, json::array elevi, QString moment)
{ return runMap(Rows::op("stat400Import"), {arg(idAnScolar), arg(moment), arg(elevi)}); }
QCoro::Task<qint64> ApiService::stat400StergeAn(qint64 idAnScolar, QString moment)
{ return runInt(Rows::op("stat400StergeAn"), {arg(idAnScolar), arg(moment)}); }
QCoro::Task<json::object> ApiService::statBacStatus(qint64 idAnScolar)
{ return runMap(Rows::op("statBacStatus"), {arg(idAnScolar)}); }
QCoro::Task<json::object> ApiService::statBacImport(qint64 idAnScolar, QString sesiunea, json::array elevi)
{ return runMap(Rows::op("statBacImport"), {arg(idAnScolar), arg(sesiunea), arg(elevi)}); }
QCoro::Task<qint64> ApiService::statBacSterge(qint64 idAnScolar, std::optional<QString> sesiunea)
{ return runInt(Rows::op("statBacSterge"), {arg(idAnScolar), arg(sesiunea)}); }
QCoro::Task<json::object> ApiService::getStatDim(QString dim, QString formatiune, qint64 idAnScolar, QString moment, QString nivel)
{ return runMap(Rows::op("getStatDim"), {arg(dim), arg(nivel), arg(idAnScolar), arg(moment), arg(formatiune)}); }
QCoro::Task<json::object> ApiService::getStatVarsteNivel(QString formatiune, qint64 idAnScolar, QString moment, QString nivel)
{ return runMap(Rows::op("getStatVarsteNivel"), {arg(nivel), arg(idAnScolar), arg(moment), arg(formatiune)}); }
QCoro::Task<json::object> ApiService::getStatBacDim(QString dim, QString formatiune, qint64 idAnScolar)
{ return runMap(Rows::op("getStatBacDim"), {arg(dim), arg(idAnScolar), arg(formatiune)}); }
QCoro::Task<json::object> ApiService::getStatBacCap5(qint64 idAnScolar, QString formatiune)
{ return runMap(Rows::op("getStatBacCap5"), {arg(idAnScolar), arg(formatiune)}); }
QCoro::Task<QStringList> ApiService::getStatStructuri(qint64 idAnScolar)
{ return runTexts(Rows::op("getStatStructuri"), {arg(idAnScolar)}); }
QCoro::Task<json::object> ApiService::getStatCap1(QList<qint64> clase, QString formatiune, qint64 idAnScolar, qint64 idJudet,
                                                  qint64 idUnitate, QString moment, QString raport)
{
    return runMap(Rows::op("getStatCap1"), {arg(raport), arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(clase),
                                           arg(formatiune), arg(moment)});
}
QCoro::Task<json::array> ApiService::getScimCompartimente()
{ return runList(Rows::op("getScimCompartimente"), {}); }
QCoro::Task<json::array> ApiService::getScimCategorii(qint64 compartimentId)
{ return runList(Rows::op("getScimCategorii"), {arg(compartimentId)}); }
QCoro::Task<json::array> ApiService::getScimTemplateLista(qint64 categorieId)
{ return runList(Rows::op("getScimTemplateLista"), {arg(categorieId)}); }
QCoro::Task<json::array> ApiService::getScimTemplateSearch(QString q)
{ return runList(Rows::op("getScimTemplateSearch"), {arg(q)}); }
QCoro::Task<json::object> ApiService::getScimTemplateDetaliu(qint64 templateId)
{ return runMap(Rows::op("getScimTemplateDetaliu"), {arg(templateId)}); }
QCoro::Task<std::pair<QByteArray, QString>> ApiService::getScimTemplateDocx(qint64 templateId)
{ return runFile(Rows::op("getScimTemplateDocx"), {arg(templateId)}); }
QCoro::Task<json::array> ApiService::getLucrari(qint64 idAnScolar)
{ return runList(Rows::op("getLucrari"), {arg(idAnScolar)}); }
QCoro::Task<json::object> ApiService::getLucrareStructura(qint64 idLucrare)
{ return runMap(Rows::op("getLucrareStructura"), {arg(idLucrare)}); }
QCoro::Task<json::array> ApiService::getLucrareDate(qint64 idLucrare, qint64 idUnitate)
{ return runList(Rows::op("getLucrareDate"), {arg(idLucrare), arg(idUnitate)}); }
QCoro::Task<void> ApiService::saveLucrareDate(qint64 idLucrare, qint64 idUnitate, json::array rows)
{ return runVoid(Rows::op("saveLucrareDate"), {arg(idLucrare), arg(idUnitate), arg(rows)}); }
QCoro::Task<QStringList> ApiService::getListele(qint64 idBaza0)
{ return runTexts(Rows::op("getListele"), {arg(idBaza0)}); }
QCoro::Task<QByteArray> ApiService::getIncadrarePdfBytes(qint64 idAnScolar, qint64 idUnitate, QString tip)
{ return runBytes(Rows::op("getIncadrarePdfBytes"), {arg(idAnScolar), arg(idUnitate), arg(tip)}); }
