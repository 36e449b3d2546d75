// The secretary's reports read as data from the catalogue report script:
// re-examinations, staff, the school's absences and the report cards.
#include "modules/rapoarte/rapoarte_api.h"

const Rows::Table &Rapoarte::Api::rows()
{
    using namespace Rows;
    using enum Method;
    // The script beside the endpoint, relative to its folder.
    constexpr const char *CatalogPdf = "catalog_pdf.php";
    using enum When;
    using enum Form;
    using enum Result;
    // The school as three integers, in the order the report script reads them.
    const Param unit = p("id_unitate"), year = p("id_an_scolar"), county = p("id_judet");
    // clang-format off
    static const Table rows = {
        {.op = "corigenteClase", .family = "rapoarte", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "corigente_clase"), fixed("format", "json"), unit, year, county},
         .form = Report, .result = List, .key = "clase", .receiveMs = 180000},
        {.op = "listaCadre", .family = "rapoarte", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "lista_cadre"), unit, year, county}, .form = Report, .result = List,
         .key = "cadre", .receiveMs = 120000},
        {.op = "absenteScoala", .family = "rapoarte", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "absente_scoala"), fixed("format", "json"), unit, year, county,
                    p("data_start", NotEmpty), p("data_stop", NotEmpty)},
         .form = Report, .result = Whole, .receiveMs = 180000},
        {.op = "carnetMedii", .family = "rapoarte", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "carnet_medii"), fixed("format", "json"), unit, year, county,
                    p("id_clasa_siiir")},
         .form = Report, .result = Whole, .receiveMs = 180000},
        {.op = "carnetNote", .family = "rapoarte", .method = Get, .script = CatalogPdf,
         .params = {fixed("raport", "carnet_note"), fixed("format", "json"), unit, year, county,
                    p("id_clasa_siiir", NotEmpty)},
         .form = Report, .result = List, .key = "rows", .receiveMs = 180000},
    };
    // clang-format on
    return rows;
}
