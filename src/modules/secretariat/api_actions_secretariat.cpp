// The secretariat's portfolios (the portofoliu_* actions): the staff's and
// the students' documents, listed and as one archive.
#include "modules/secretariat/secretariat_api.h"

// Builds the request table on the first call and returns the same static table ever after, so
// callers may hold the reference. The rows form two parallel groups, staff keyed by cnp_cadru and
// students by cnp_elev, each with a search, a document listing and an archive. The searches send a
// fixed limit, 200 for staff and 100 for students. The archive rows allow 180000 ms (three
// minutes) for receiving and name "nume_fisier" as their safeNameKey; the student listing alone is
// read as DataLenient.
const Rows::Table &Secretariat::Api::rows()
{
    using namespace Rows;
    using enum Method;
    using enum Result;
    // clang-format off
    static const Table rows = {
        {.op = "portofoliuCadreLista", .family = "secretariat", .method = Get, .action = "portofoliu_cadre_lista",
         .params = {p("q"), fixedInt("limit", 200)}},
        {.op = "portofoliuCadreDocs", .family = "secretariat", .method = Get, .action = "portofoliu_cadre_docs",
         .params = {p("cnp_cadru")}},
        {.op = "portofoliuCadreZip", .family = "secretariat", .method = Get, .action = "portofoliu_cadre_zip",
         .params = {p("cnp_cadru")}, .receiveMs = 180000, .safeNameKey = "nume_fisier"},
        {.op = "portofoliuSecSearchElevi", .family = "secretariat", .method = Get,
         .action = "portofoliu_sec_search_elevi", .params = {p("q"), fixedInt("limit", 100)}},
        {.op = "portofoliuSecDocsElev", .family = "secretariat", .method = Get, .action = "portofoliu_sec_docs_elev",
         .params = {p("cnp_elev")}, .result = DataLenient},
        {.op = "portofoliuSecZipElev", .family = "secretariat", .method = Get, .action = "portofoliu_sec_zip_elev",
         .params = {p("cnp_elev")}, .receiveMs = 180000, .safeNameKey = "nume_fisier"},
    };
    // clang-format on
    return rows;
}
