// The scholarship scripts: actions, statements and the treasury XML. The
// county code held by the client travels as `judet` when it is set.
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

const std::vector<Rows::Action> &Rows::burseTable()
{
    using enum Method;
    // The scripts beside the endpoint, relative to its folder.
    constexpr const char *Burse = "burse/burse_api.php";
    constexpr const char *BurseExport = "burse/burse_pdf.php";
    constexpr const char *BurseXml = "burse/burse_xml.php";
    using enum When;
    using enum Result;
    const Param judet{"judet", Given, Kind::Judet};
    static const std::vector<Action> rows = {
        {.op = "getBurse", .family = "burse", .method = Get, .script = Burse,
         .params = {p("action"), judet, p("id_unitate", Given), p("id_judet", Given), p("id_anul", Given),
                    p("id_luna_anul", Positive), p("data_start", NotEmpty), p("data_stop", NotEmpty),
                    p("cnp", NotEmpty), p("id_elev_bursier", Positive)},
         .form = Form::BurseChecked, .result = DataStrict, .fallback = "Eroare necunoscută", .receiveMs = 120000},
        {.op = "bursePost", .family = "burse", .method = Post, .script = Burse,
         .params = {p("action"), judet, spread()}, .form = Form::BurseChecked, .result = DataLenient,
         .fallback = "Eroare necunoscută", .receiveMs = 180000},
        {.op = "burseElevUpdate", .family = "burse", .method = Post, .script = Burse,
         .params = {fixed("action", "elev_update"), judet, p("id_unitate"), p("id_judet"), p("id_elev_bursier"),
                    spread()},
         .form = Form::BurseChecked, .result = None, .fallback = "Eroare salvare", .receiveMs = 120000},
        {.op = "getBurseBytes", .family = "burse", .method = Post, .script = BurseExport,
         .params = {p("raport"), p("format"), fixed("output", "download"), judet, p("id_unitate"), p("id_judet"),
                    p("id_anul"), p("id_luna_anul", Positive), p("data_start", NotEmpty), p("data_stop", NotEmpty),
                    p("elevi", Given), p("burse", Given), p("stat", Given)},
         .form = Form::Bytes, .result = None, .receiveMs = 300000, .sendMs = 300000},
        {.op = "getBurseXmlBytes", .family = "burse", .method = Get, .script = BurseXml,
         .params = {judet, p("id_unitate"), p("id_judet"), p("id_anul"), p("id_luna_anul")}, .form = Form::Bytes,
         .result = None, .receiveMs = 120000},
    };
    return rows;
}

QCoro::Task<json::object> ApiService::getBurse(QString action, std::optional<qint64> idUnitate, std::optional<qint64> idJudet,
                                               std::optional<qint64> idAnul, std::optional<qint64> idLunaAnul,
                                               std::optional<QString> dataStart, std::optional<QString> dataStop,
                                               std::optional<QString> cnp, std::optional<qint64> idElevBursier)
{
    return runMap(Rows::op("getBurse"), {arg(action), arg(idUnitate), arg(idJudet), arg(idAnul), arg(idLunaAnul),
                                        arg(dataStart), arg(dataStop), arg(cnp), arg(idElevBursier)});
}
QCoro::Task<json::object> ApiService::bursePost(QString action, json::object params)
{ return runMap(Rows::op("bursePost"), {arg(action), arg(params)}); }
QCoro::Task<void> ApiService::burseElevUpdate(json::object campuri, qint64 idElevBursier, qint64 idJudet, qint64 idUnitate)
{ return runVoid(Rows::op("burseElevUpdate"), {arg(idUnitate), arg(idJudet), arg(idElevBursier), arg(campuri)}); }
QCoro::Task<QByteArray> ApiService::getBurseBytes(QString format, qint64 idAnul, qint64 idJudet, qint64 idUnitate,
                                                  QString raport, std::optional<qint64> idLunaAnul,
                                                  std::optional<QString> dataStart, std::optional<QString> dataStop,
                                                  std::optional<json::value> elevi, std::optional<json::value> burse,
                                                  std::optional<json::value> stat)
{
    return runBytes(Rows::op("getBurseBytes"), {arg(raport), arg(format), arg(idUnitate), arg(idJudet), arg(idAnul),
                                               arg(idLunaAnul), arg(dataStart), arg(dataStop), arg(elevi), arg(burse),
                                               arg(stat)});
}
QCoro::Task<QByteArray> ApiService::getBurseXmlBytes(qint64 idAnul, qint64 idJudet, qint64 idUnitate, qint64 idLunaAnul)
{ return runBytes(Rows::op("getBurseXmlBytes"), {arg(idUnitate), arg(idJudet), arg(idAnul), arg(idLunaAnul)}); }
