// The staff attendance register: the secretary's administration, locations
// and settings, and the printed register.
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

using Rows::arg;

const std::vector<Rows::Action> &Rows::condicaTable()
{
    using enum Method;
    // The scripts beside the endpoint, relative to its folder.
    constexpr const char *CondicaAdmin = "condica_electronica/condica_admin_api.php";
    constexpr const char *CondicaPdf = "condica_pdf.php";
    constexpr const char *CondicaSecretar = "condica_electronica/condica_secretar_api.php";
    constexpr const char *CondicaSecretarPdf = "condica_electronica/condica_secretar_pdf.php";
    using enum When;
    using enum Form;
    using enum Result;
    const char *F = "condica";
    static const std::vector<Action> rows = {
        {.op = "condicaSecCadre", .family = F, .method = Get, .script = CondicaSecretar, .action = "cadre_lista",
         .params = {p("id_an_scolar")}, .result = List, .key = "cadre"},
        {.op = "condicaSecCadruOreZi", .family = F, .method = Get, .script = CondicaSecretar, .action = "cadru_ore_zi",
         .params = {p("id_an_scolar"), p("cnp"), p("data")}, .result = List, .key = "ore"},
        {.op = "condicaSecSituatie", .family = F, .method = Get, .script = CondicaSecretar, .action = "situatie",
         .params = {p("id_an_scolar"), p("data_start"), p("data_stop")}},
        {.op = "condicaSecSemnaturaManuala", .family = F, .method = Post, .script = CondicaSecretar,
         .action = "semnatura_manuala",
         .params = {p("id_an_scolar"), p("cnp_cadru"), p("data"), p("id_orar", Positive), p("motiv", NotEmpty)},
         .form = Checked, .result = Int, .key = "nr", .fallback = "Eroare la semnătură manuală."},
        {.op = "condicaSecInterventie", .family = F, .method = Post, .script = CondicaSecretar, .action = "interventie",
         .params = {p("id_an_scolar"), p("cnp_cadru"), p("data"), p("id_orar", Positive), p("motiv", NotEmpty)},
         .form = Checked, .result = Int, .key = "nr", .fallback = "Eroare la intervenție."},
        {.op = "condicaSecMotivariBulk", .family = F, .method = Post, .script = CondicaSecretar, .action = "motivari_bulk",
         .params = {p("id_an_scolar"), p("cnps"), p("tip"), p("mod"), p("data_start", Given), p("data_stop", Given),
                    p("zile", Given), p("nr_document", NotEmpty), p("motivare", NotEmpty)},
         .form = Checked, .result = Int, .key = "nr", .fallback = "Eroare la completare."},
        {.op = "condicaSecSarbatoriLista", .family = F, .method = Get, .script = CondicaSecretar,
         .action = "sarbatori_lista", .params = {p("id_an_scolar")}, .result = List, .key = "sarbatori"},
        {.op = "condicaSecSarbatoareSalveaza", .family = F, .method = Post, .script = CondicaSecretar,
         .action = "sarbatori_salveaza", .params = {p("id_an_scolar"), p("data_start"), p("data_stop"), p("denumire")},
         .form = Checked, .result = None, .fallback = "Eroare la salvarea sărbătorii."},
        {.op = "condicaSecSarbatoareSterge", .family = F, .method = Post, .script = CondicaSecretar,
         .action = "sarbatori_sterge", .params = {p("id")}, .form = Checked, .result = None,
         .fallback = "Eroare la ștergere."},
        {.op = "condicaSecPdfBytes", .family = F, .method = Get, .script = CondicaSecretarPdf,
         .params = {p("id_an_scolar"), p("data_start"), p("data_stop")}, .form = Bytes, .result = None},

        {.op = "condicaLocatiiWhoami", .family = F, .method = Get, .script = CondicaAdmin, .action = "whoami"},
        {.op = "condicaSetariGet", .family = F, .method = Get, .script = CondicaAdmin, .action = "setari_get"},
        {.op = "condicaSetariSalveaza", .family = F, .method = Post, .script = CondicaAdmin, .action = "setari_salveaza",
         .params = {flag01("gps_obligatoriu"), p("raza_default")}, .form = Checked, .result = None,
         .fallback = "Eroare la salvarea setărilor."},
        {.op = "condicaLocatiiLista", .family = F, .method = Get, .script = CondicaAdmin, .action = "locatii_lista",
         .result = List, .key = "locatii"},
        {.op = "condicaLocatieSalveaza", .family = F, .method = Post, .script = CondicaAdmin,
         .action = "locatii_salveaza",
         .params = {p("id", Positive), p("denumire"), p("adresa", Given), p("gps_lat", Given), p("gps_lng", Given),
                    p("coordonate"), p("raza_metri"), flag01("activ")},
         .form = Checked, .fallback = "Eroare la salvarea locației."},
        {.op = "condicaLocatieSterge", .family = F, .method = Post, .script = CondicaAdmin, .action = "locatii_sterge",
         .params = {p("id")}, .form = Checked, .result = None, .fallback = "Eroare la ștergerea locației."},

        {.op = "getCondicaPdfBytes", .family = F, .method = Get, .script = CondicaPdf,
         .params = {p("id_an_scolar"), p("id_unitate"), Param{"judet", Always, Kind::JudetOrBc}, p("data_start"),
                    p("data_stop"), p("nivel"), p("director"), p("tip"), fixed("output", "inline"),
                    p("id_structura", Given)},
         .form = Bytes, .result = None},
    };
    return rows;
}

QCoro::Task<json::array> ApiService::condicaSecCadre(qint64 idAnScolar)
{ return runList(Rows::op("condicaSecCadre"), {arg(idAnScolar)}); }
QCoro::Task<json::array> ApiService::condicaSecCadruOreZi(QString cnp, QString data, qint64 idAnScolar)
{ return runList(Rows::op("condicaSecCadruOreZi"), {arg(idAnScolar), arg(cnp), arg(data)}); }
QCoro::Task<json::object> ApiService::condicaSecSituatie(QString dataStart, QString dataStop, qint64 idAnScolar)
{ return runMap(Rows::op("condicaSecSituatie"), {arg(idAnScolar), arg(dataStart), arg(dataStop)}); }
QCoro::Task<qint64> ApiService::condicaSecSemnaturaManuala(QString cnpCadru, QString data, qint64 idAnScolar,
                                                           std::optional<qint64> idOrar, std::optional<QString> motiv)
{ return runInt(Rows::op("condicaSecSemnaturaManuala"), {arg(idAnScolar), arg(cnpCadru), arg(data), arg(idOrar), arg(motiv)}); }
QCoro::Task<qint64> ApiService::condicaSecInterventie(QString cnpCadru, QString data, qint64 idAnScolar,
                                                      std::optional<qint64> idOrar, std::optional<QString> motiv)
{ return runInt(Rows::op("condicaSecInterventie"), {arg(idAnScolar), arg(cnpCadru), arg(data), arg(idOrar), arg(motiv)}); }
QCoro::Task<qint64> ApiService::condicaSecMotivariBulk(QStringList cnps, std::optional<QString> dataStart,
                                                       std::optional<QString> dataStop, qint64 idAnScolar, QString mod,
                                                       QString motivare, QString nrDocument, QString tip,
                                                       std::optional<QStringList> zile)
{
    return runInt(Rows::op("condicaSecMotivariBulk"), {arg(idAnScolar), arg(cnps), arg(tip), arg(mod), arg(dataStart),
                                                      arg(dataStop), arg(zile), arg(nrDocument), arg(motivare)});
}
QCoro::Task<json::array> ApiService::condicaSecSarbatoriLista(qint64 idAnScolar)
{ return runList(Rows::op("condicaSecSarbatoriLista"), {arg(idAnScolar)}); }
QCoro::Task<void> ApiService::condicaSecSarbatoareSalveaza(QString dataStart, QString dataStop, QString denumire, qint64 idAnScolar)
{ return runVoid(Rows::op("condicaSecSarbatoareSalveaza"), {arg(idAnScolar), arg(dataStart), arg(dataStop), arg(denumire)}); }
QCoro::Task<void> ApiService::condicaSecSarbatoareSterge(qint64 id)
{ return runVoid(Rows::op("condicaSecSarbatoareSterge"), {arg(id)}); }
QCoro::Task<QByteArray> ApiService::condicaSecPdfBytes(QString dataStart, QString dataStop, qint64 idAnScolar)
{ return runBytes(Rows::op("condicaSecPdfBytes"), {arg(idAnScolar), arg(dataStart), arg(dataStop)}); }
QCoro::Task<json::object> ApiService::condicaLocatiiWhoami()
{ return runMap(Rows::op("condicaLocatiiWhoami"), {}); }
QCoro::Task<json::object> ApiService::condicaSetariGet()
{ return runMap(Rows::op("condicaSetariGet"), {}); }
QCoro::Task<void> ApiService::condicaSetariSalveaza(bool gpsObligatoriu, qint64 razaDefault)
{ return runVoid(Rows::op("condicaSetariSalveaza"), {arg(gpsObligatoriu), arg(razaDefault)}); }
QCoro::Task<json::array> ApiService::condicaLocatiiLista()
{ return runList(Rows::op("condicaLocatiiLista"), {}); }
QCoro::Task<json::object> ApiService::condicaLocatieSalveaza(bool activ, std::optional<QString> adresa, QString coordonate,
                                                             QString denumire, std::optional<qint64> id,
                                                             std::optional<double> gpsLat, std::optional<double> gpsLng,
                                                             qint64 razaMetri)
{
    return runMap(Rows::op("condicaLocatieSalveaza"), {arg(id), arg(denumire), arg(adresa), arg(gpsLat), arg(gpsLng),
                                                      arg(coordonate.trimmed()), arg(razaMetri), arg(activ)});
}
QCoro::Task<void> ApiService::condicaLocatieSterge(qint64 id)
{ return runVoid(Rows::op("condicaLocatieSterge"), {arg(id)}); }
QCoro::Task<QByteArray> ApiService::getCondicaPdfBytes(QString dataStart, QString dataStop, QString director, qint64 idAnScolar,
                                                       std::optional<qint64> idStructura, qint64 idUnitate, QString nivel,
                                                       QString tip)
{
    return runBytes(Rows::op("getCondicaPdfBytes"), {arg(idAnScolar), arg(idUnitate), arg(dataStart), arg(dataStop),
                                                    arg(nivel), arg(director), arg(tip), arg(idStructura)});
}
