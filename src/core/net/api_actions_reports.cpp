// The catalogue report script's rows that stay in core: the report file that
// more than one module asks for, and the students' register.
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

const Rows::Table &Rows::reportsTable()
{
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
        {.op = "getRaportBytes", .family = "reports", .method = Get, .script = CatalogPdf,
         .params = {p("raport"), p("format"), unit, year, county, fixed("output", "download"),
                    p("id_clasa_siiir", NotEmpty), Param{"clase", NotEmpty, Kind::Joined}, p("cnp", NotEmpty),
                    p("momcor", NotEmpty), p("prag_corig", Given), p("prag_abs", Given),
                    flag01("doar_bursieri", True)},
         .form = Bytes, .result = None, .receiveMs = 300000, .sendMs = 300000},
    };
    // clang-format on
    return rows;
}

QCoro::Task<QByteArray> ApiService::getRaportBytes(QString format, qint64 idAnScolar, qint64 idJudet, qint64 idUnitate,
                                                   std::optional<qint64> pragAbs, std::optional<qint64> pragCorig, QString raport,
                                                   std::optional<QString> idClasaSiiir, std::optional<QStringList> clase,
                                                   std::optional<QString> cnp, std::optional<QString> momcor, bool doarBursieri)
{
    return runBytes(Rows::reportsTable()["getRaportBytes"],
                    {arg(raport), arg(format), arg(idUnitate), arg(idAnScolar), arg(idJudet), arg(idClasaSiiir),
                     arg(clase), arg(cnp), arg(momcor), arg(pragCorig), arg(pragAbs), arg(doarBursieri)});
}
