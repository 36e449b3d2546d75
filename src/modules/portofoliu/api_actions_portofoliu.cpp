// The teacher portfolio's operations as rows on its endpoint: a POST whose
// body starts with the action, then the operation's fields; what each gives
// is read from the checked reply. 30 s each way unless the call says more.
#include "modules/portofoliu/portofoliu_api_service.h"

namespace {
using namespace Rows;

// data as a map (List false) or a list; absent or null gives the empty one.
template<bool List>
json::value dataOrEmpty(const json::object &reply)
{
    const json::value *d = jr::member(reply, "data");
    if (!d || d->is_null())
        return List ? json::value(json::array()) : json::value(json::object());
    if (List ? !d->is_array() : !d->is_object())
        throw ReplyShapeError(List ? QStringLiteral("data nu este o listă") : QStringLiteral("data nu este un obiect"));
    return *d;
}
const Shape dataObjectOrEmpty = dataOrEmpty<false>;
const Shape dataListOrEmpty = dataOrEmpty<true>;

Action posted(const char *op, const char *action, std::vector<Param> more, Shape shape, Result result = Result::Custom)
{
    std::vector<Param> params{fixed("action", action)};
    params.insert(params.end(), more.begin(), more.end());
    return {.op = op,
            .family = "portofoliu",
            .method = Method::Post,
            .params = std::move(params),
            .form = Form::Plain,
            .result = result,
            .receiveMs = PortofoliuApiService::defaultTimeoutMs,
            .sendMs = PortofoliuApiService::defaultTimeoutMs,
            .shape = shape};
}
} // namespace

const Rows::Table &PortofoliuApiService::rows()
{
    const When G = When::Given;
    const When NE = When::NotEmpty;
    // clang-format off
    static const Table table = {
        posted("portofoliuStadiu", "portofoliu_stadiu", {}, dataObjectOrEmpty),
        posted("portofoliuStadiuPdf", "portofoliu_stadiu_pdf", {}, dataObjectOrEmpty),
        posted("templatesList", "templates_list", {}, dataListOrEmpty),
        posted("docsList", "docs_list", {p("include_sterse")}, dataListOrEmpty),
        posted("templateGet", "template_get", {p("tip_document")}, dataObjectOrEmpty),
        posted("docUpload", "doc_upload", {p("tip"), p("titlu"), p("descriere", G), p("fisier_base64"), p("mime"), p("nr_inregistrare", NE), p("data_inregistrare", NE)}, dataObjectOrEmpty),
        posted("docUpdateMeta", "portofoliu_doc_update_meta", {p("id_doc"), p("nr_inregistrare"), p("data_inregistrare")}, dataObjectOrEmpty),
        posted("docDelete", "doc_delete", {p("id_doc")}, nullptr, Result::None),
        // Its time-out is the call's (documentGenereazaTimeoutMs).
        posted("documentGenereaza", "document_genereaza", {p("tip_document"), p("cnp_elev", G), p("id_elevi_siiir", G), p("nume_elev"), p("clasa"), p("numar_clasa", G), p("anul_scolar"), p("judet_cod_elev"), p("id_unit_sc_elev"), p("id_disciplina", G), p("disciplina", G), p("perioada"), p("campuri_specifice"), p("context_extra", G)}, dataObjectOrEmpty),
        posted("opisGenereaza", "portofoliu_opis_genereaza", {}, dataObjectOrEmpty),
        // The attachment travels only with both its name and its content.
        posted("trimiteContact", "trimite_contact", {p("nume"), p("prenume"), p("scoala"), p("email"), p("mesaj"), p("atasament_nume", G), p("atasament_base64", G)}, nullptr, Result::Whole),
    };
    // clang-format on
    return table;
}
