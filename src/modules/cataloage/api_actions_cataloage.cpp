// A class's catalogue as PDF from the catalogue report script, and the
// check script that says whether it can be made.
#include "modules/cataloage/cataloage_api.h"

const Rows::Table &Cataloage::Api::rows()
{
    using namespace Rows;
    using enum Method;
    // The scripts beside the endpoint, relative to its folder.
    constexpr const char *CatalogPdf = "catalog_pdf.php";
    constexpr const char *CatalogPdfCheck = "catalog_pdf_check.php";
    using enum When;
    using enum Form;
    using enum Result;
    // The school as three integers, in the order the report script reads them.
    const Param unit = p("id_unitate"), year = p("id_an_scolar"), county = p("id_judet");
    // clang-format off
    static const Table rows = {
        {.op = "catalogPdf", .family = "cataloage", .method = Get, .script = CatalogPdf,
         .params = {p("id_clasa_siiir"), unit, year, county, fixed("output", "inline"), p("format", NotEmpty)},
         .form = Bytes, .result = None},
        {.op = "catalogPdfCheck", .family = "cataloage", .method = Get, .script = CatalogPdfCheck,
         .params = {p("id_clasa_siiir"), unit, year, county}, .form = Report, .result = Whole},
    };
    // clang-format on
    return rows;
}
