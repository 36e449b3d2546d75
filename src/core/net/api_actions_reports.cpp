// The catalogue report script, its check script and the secretariat's
// portfolio actions.
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

const std::vector<Rows::Action> &Rows::reportsTable()
{
    using enum Method;
    // The scripts beside the endpoint, relative to its folder.
    constexpr const char *CatalogPdf = "catalog_pdf.php";
    constexpr const char *CatalogPdfCheck = "catalog_pdf_check.php";
    using enum When;
    using enum Form;
    using enum Result;
    // The school as three integers, in the order the report script reads them.
    const Param unit = p("id_unitate"), year = p("id_an_scolar"), county = p("id_judet");
    static const std::vector<Action> rows = {
        {.op = "getRaportBytes", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {p("raport"), p("format"), unit, year, county, fixed("output", "download"),
                    p("id_clasa_siiir", NotEmpty), Param{"clase", NotEmpty, Kind::Joined}, p("cnp", NotEmpty),
                    p("momcor", NotEmpty), p("prag_corig", Given), p("prag_abs", Given),
                    flag01("doar_bursieri", True)},
         .form = Bytes, .result = None, .receiveMs = 300000, .sendMs = 300000},
        {.op = "getCatalogPdfBytes", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {p("id_clasa_siiir"), unit, year, county, fixed("output", "inline"), p("format", NotEmpty)},
         .form = Bytes, .result = None},
        {.op = "checkCatalogPdf", .family = "reports", .method = Get, .script = CatalogPdfCheck,
         .params = {p("id_clasa_siiir"), unit, year, county}, .form = Report, .result = Whole},
        {.op = "getCorigenteClase", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "corigente_clase"), fixed("format", "json"), unit, year, county},
         .form = Report, .result = List, .key = "clase", .receiveMs = 180000},
        {.op = "getRapoarteCadre", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "lista_cadre"), unit, year, county}, .form = Report, .result = List,
         .key = "cadre", .receiveMs = 120000},
        {.op = "getAbsenteScoala", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "absente_scoala"), fixed("format", "json"), unit, year, county,
                    p("data_start", NotEmpty), p("data_stop", NotEmpty)},
         .form = Report, .result = Whole, .receiveMs = 180000},
        {.op = "getRegistruElevi", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "registru_elevi"), fixed("format", "json"), unit, year, county},
         .form = ReportGuarded, .result = List, .key = "elevi", .fallback = "Lista elevilor nu a putut fi încărcată.",
         .receiveMs = 180000},
        {.op = "getCarnetMedii", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "carnet_medii"), fixed("format", "json"), unit, year, county,
                    p("id_clasa_siiir")},
         .form = Report, .result = Whole, .receiveMs = 180000},
        {.op = "getCarnetNote", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "carnet_note"), fixed("format", "json"), unit, year, county,
                    p("id_clasa_siiir", NotEmpty)},
         .form = Report, .result = List, .key = "rows", .receiveMs = 180000},

        {.op = "getCadreLista", .family = "reports", .method = Get, .action = "portofoliu_cadre_lista",
         .params = {p("q"), fixedInt("limit", 200)}},
        {.op = "getDocsCadru", .family = "reports", .method = Get, .action = "portofoliu_cadre_docs",
         .params = {p("cnp_cadru")}},
        {.op = "getZipPortofoliuCadru", .family = "reports", .method = Get, .action = "portofoliu_cadre_zip",
         .params = {p("cnp_cadru")}, .receiveMs = 180000, .safeNameKey = "nume_fisier"},
        {.op = "searchEleviPortofoliuSec", .family = "reports", .method = Get,
         .action = "portofoliu_sec_search_elevi", .params = {p("q"), fixedInt("limit", 100)}},
        {.op = "getDocsPortofoliuElev", .family = "reports", .method = Get, .action = "portofoliu_sec_docs_elev",
         .params = {p("cnp_elev")}, .result = DataLenient},
        {.op = "getZipPortofoliuElev", .family = "reports", .method = Get, .action = "portofoliu_sec_zip_elev",
         .params = {p("cnp_elev")}, .receiveMs = 180000, .safeNameKey = "nume_fisier"},
    };
    return rows;
}

QCoro::Task<QByteArray> ApiService::getRaportBytes(QString format, qint64 idAnScolar, qint64 idJudet, qint64 idUnitate,
                                                   std::optional<qint64> pragAbs, std::optional<qint64> pragCorig,
                                                   QString raport, std::optional<QString> idClasaSiiir,
                                                   std::optional<QStringList> clase, std::optional<QString> cnp,
                                                   std::optional<QString> momcor, bool doarBursieri)
{
    return runBytes(Rows::op("getRaportBytes"), {arg(raport), arg(format), arg(idUnitate), arg(idAnScolar), arg(idJudet),
                                                arg(idClasaSiiir), arg(clase), arg(cnp), arg(momcor), arg(pragCorig),
                                                arg(pragAbs), arg(doarBursieri)});
}
QCoro::Task<QByteArray> ApiService::getCatalogPdfBytes(std::optional<QString> format, qint64 idAnScolar,
                                                       QString idClasaSiiir, qint64 idJudet, qint64 idUnitate)
{ return runBytes(Rows::op("getCatalogPdfBytes"), {arg(idClasaSiiir), arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(format)}); }
QCoro::Task<json::object> ApiService::checkCatalogPdf(qint64 idAnScolar, QString idClasaSiiir, qint64 idJudet, qint64 idUnitate)
{ return runMap(Rows::op("checkCatalogPdf"), {arg(idClasaSiiir), arg(idUnitate), arg(idAnScolar), arg(idJudet)}); }
QCoro::Task<json::array> ApiService::getCorigenteClase(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate)
{ return runList(Rows::op("getCorigenteClase"), {arg(idUnitate), arg(idAnScolar), arg(idJudet)}); }
QCoro::Task<json::array> ApiService::getRapoarteCadre(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate)
{ return runList(Rows::op("getRapoarteCadre"), {arg(idUnitate), arg(idAnScolar), arg(idJudet)}); }
QCoro::Task<json::object> ApiService::getAbsenteScoala(std::optional<QString> dataStart, std::optional<QString> dataStop,
                                                       qint64 idAnScolar, qint64 idJudet, qint64 idUnitate)
{ return runMap(Rows::op("getAbsenteScoala"), {arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(dataStart), arg(dataStop)}); }
QCoro::Task<json::array> ApiService::getRegistruElevi(qint64 idAnScolar, qint64 idJudet, qint64 idUnitate)
{ return runList(Rows::op("getRegistruElevi"), {arg(idUnitate), arg(idAnScolar), arg(idJudet)}); }
QCoro::Task<json::object> ApiService::getCarnetMedii(qint64 idAnScolar, QString idClasaSiiir, qint64 idJudet, qint64 idUnitate)
{ return runMap(Rows::op("getCarnetMedii"), {arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(idClasaSiiir)}); }
QCoro::Task<json::array> ApiService::getCarnetNote(qint64 idAnScolar, std::optional<QString> idClasaSiiir, qint64 idJudet,
                                                   qint64 idUnitate)
{ return runList(Rows::op("getCarnetNote"), {arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(idClasaSiiir)}); }
QCoro::Task<json::object> ApiService::getCadreLista(QString q)
{ return runMap(Rows::op("getCadreLista"), {arg(q)}); }
QCoro::Task<json::object> ApiService::getDocsCadru(QString cnpCadru)
{ return runMap(Rows::op("getDocsCadru"), {arg(cnpCadru)}); }
QCoro::Task<json::object> ApiService::getZipPortofoliuCadru(QString cnpCadru)
{ return runMap(Rows::op("getZipPortofoliuCadru"), {arg(cnpCadru)}); }
QCoro::Task<json::object> ApiService::searchEleviPortofoliuSec(QString q)
{ return runMap(Rows::op("searchEleviPortofoliuSec"), {arg(q)}); }
QCoro::Task<json::object> ApiService::getDocsPortofoliuElev(QString cnpElev)
{ return runMap(Rows::op("getDocsPortofoliuElev"), {arg(cnpElev)}); }
QCoro::Task<json::object> ApiService::getZipPortofoliuElev(QString cnpElev)
{ return runMap(Rows::op("getZipPortofoliuElev"), {arg(cnpElev)}); }
