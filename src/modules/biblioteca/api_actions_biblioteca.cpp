// The school library (the biblio_* actions): every one but the file upload
// goes through the tolerant reply.
#include "core/net/api_actions_table.h"
#include "core/net/api_service.h"

#include <QDateTime>

using Rows::arg;

// Describes each library call as data: the name it is looked up by, the HTTP method, the server
// action, the parameters and how the reply is read. The methods below find their row by the text
// of `.op`, so the two spellings must match. They pass values by position, in the order of
// `.params`; a parameter added or moved in a row needs the same change in the method's argument
// list.
const std::vector<Rows::Action> &Rows::bibliotecaTable()
{
    using enum Method;
    using enum When;
    using enum Result;
    // Shared by every row of the table, which keeps the rows short.
    constexpr Form T = Form::Tolerant;
    // Built once, on the first call, and alive until the program ends, so the reference returned
    // stays valid. Designated initialisers must follow the order in which Action declares its
    // members; a member left out keeps its default. The rows read through runMap leave out
    // `.result`, apart from biblioSetari, which takes its map from under a key.
    static const std::vector<Action> rows = {
        {.op = "biblioTitluri", .family = "biblioteca", .method = Get, .action = "biblio_titluri",
         .params = {p("q", NotEmpty), p("tip", NotEmpty)}, .form = T, .result = List, .key = "titluri"},
        {.op = "biblioTitluGet", .family = "biblioteca", .method = Get, .action = "biblio_titlu_get",
         .params = {p("id_titlu")}, .form = T},
        {.op = "biblioExemplarCauta", .family = "biblioteca", .method = Get, .action = "biblio_exemplar_cauta",
         .params = {p("q")}, .form = T, .result = List, .key = "exemplare"},
        {.op = "biblioNextInventar", .family = "biblioteca", .method = Get, .action = "biblio_next_inventar",
         .form = T, .result = Int, .key = "inventar", .intDefault = 1},
        {.op = "biblioCzu", .family = "biblioteca", .method = Get, .action = "biblio_czu",
         .params = {p("q", NotEmpty)}, .form = T, .result = List, .key = "czu"},
        {.op = "biblioExemplareEtichete", .family = "biblioteca", .method = Get, .action = "biblio_exemplare_etichete",
         .params = {p("id_titlu", Positive), p("dela", Given), p("pana_la", Given)}, .form = T, .result = List,
         .key = "exemplare"},
        {.op = "biblioClienti", .family = "biblioteca", .method = Get, .action = "biblio_clienti",
         .params = {p("q", NotEmpty), p("tip", NotEmpty)}, .form = T, .result = List, .key = "clienti"},
        {.op = "biblioRosterCauta", .family = "biblioteca", .method = Get, .action = "biblio_roster_cauta",
         .params = {p("tip"), p("q", NotEmpty), p("id_an_scolar")}, .form = T, .result = List, .key = "roster"},
        {.op = "biblioImprumuturi", .family = "biblioteca", .method = Get, .action = "biblio_imprumuturi",
         .params = {p("stare", NotEmpty), p("id_client", Positive), p("q", NotEmpty)}, .form = T, .result = List,
         .key = "imprumuturi"},
        {.op = "biblioRezervari", .family = "biblioteca", .method = Get, .action = "biblio_rezervari",
         .params = {p("stare", NotEmpty)}, .form = T, .result = List, .key = "rezervari"},
        {.op = "biblioSeturi", .family = "biblioteca", .method = Get, .action = "biblio_seturi", .form = T,
         .result = List, .key = "seturi"},
        {.op = "biblioSetGet", .family = "biblioteca", .method = Get, .action = "biblio_set_get",
         .params = {p("id_set")}, .form = T},
        {.op = "biblioGestiuni", .family = "biblioteca", .method = Get, .action = "biblio_gestiuni", .form = T,
         .result = List, .key = "gestiuni"},
        {.op = "biblioLocatii", .family = "biblioteca", .method = Get, .action = "biblio_locatii", .form = T,
         .result = List, .key = "locatii"},
        {.op = "biblioFisiere", .family = "biblioteca", .method = Get, .action = "biblio_fisiere",
         .params = {p("id_titlu")}, .form = T},
        {.op = "biblioCoduriAcces", .family = "biblioteca", .method = Get, .action = "biblio_coduri_acces",
         .params = {p("id_fisier")}, .form = T, .result = List, .key = "coduri"},
        {.op = "biblioRaport", .family = "biblioteca", .method = Get, .action = "biblio_raport", .params = {spread()},
         .form = T},
        {.op = "biblioSetari", .family = "biblioteca", .method = Get, .action = "biblio_setari", .form = T,
         .result = MapAt, .key = "setari"},

        {.op = "biblioTitluSaveCheck", .family = "biblioteca", .method = Post, .action = "biblio_titlu_save",
         .params = {spread()}, .form = T},
        {.op = "biblioExemplarSave", .family = "biblioteca", .method = Post, .action = "biblio_exemplar_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_exemplar"},
        {.op = "biblioExemplarDel", .family = "biblioteca", .method = Post, .action = "biblio_exemplar_del",
         .params = {p("id_exemplar")}, .form = T, .result = None},
        {.op = "biblioClientSave", .family = "biblioteca", .method = Post, .action = "biblio_client_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_client"},
        {.op = "biblioClientInroleaza", .family = "biblioteca", .method = Post, .action = "biblio_client_inroleaza",
         .params = {p("tip"), p("cnp"), p("id_an_scolar")}, .form = T, .result = None},
        {.op = "biblioImprumutNou", .family = "biblioteca", .method = Post, .action = "biblio_imprumut_nou",
         .params = {p("id_client"), p("inventar")}, .form = T},
        {.op = "biblioRetur", .family = "biblioteca", .method = Post, .action = "biblio_retur",
         .params = {p("id_imprumut", Given), p("inventar", Given)}, .form = T},
        {.op = "biblioPrelungire", .family = "biblioteca", .method = Post, .action = "biblio_prelungire",
         .params = {p("id_imprumut")}, .form = T, .result = None},
        {.op = "biblioImprumutSterge", .family = "biblioteca", .method = Post, .action = "biblio_imprumut_sterge",
         .params = {p("id_imprumut")}, .form = T, .result = None},
        {.op = "biblioImprumutSet", .family = "biblioteca", .method = Post, .action = "biblio_imprumut_set",
         .params = {p("id_set"), p("id_client")}, .form = T},
        {.op = "biblioSetSave", .family = "biblioteca", .method = Post, .action = "biblio_set_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_set"},
        {.op = "biblioSetDel", .family = "biblioteca", .method = Post, .action = "biblio_set_del",
         .params = {p("id_set")}, .form = T, .result = None},
        {.op = "biblioRezervareNou", .family = "biblioteca", .method = Post, .action = "biblio_rezervare_nou",
         .params = {p("id_client"), p("id_titlu")}, .form = T, .result = Int, .key = "id_rezervare"},
        {.op = "biblioRezervareOnoreaza", .family = "biblioteca", .method = Post, .action = "biblio_rezervare_onoreaza",
         .params = {p("id_rezervare")}, .form = T},
        {.op = "biblioRezervareAnuleaza", .family = "biblioteca", .method = Post, .action = "biblio_rezervare_anuleaza",
         .params = {p("id_rezervare")}, .form = T, .result = None},
        {.op = "biblioGestiuneSave", .family = "biblioteca", .method = Post, .action = "biblio_gestiune_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_gestiune"},
        {.op = "biblioGestiuneDel", .family = "biblioteca", .method = Post, .action = "biblio_gestiune_del",
         .params = {p("id_gestiune")}, .form = T, .result = None},
        {.op = "biblioLocatieSave", .family = "biblioteca", .method = Post, .action = "biblio_locatie_save",
         .params = {spread()}, .form = T, .result = Int, .key = "id_locatie"},
        {.op = "biblioLocatieDel", .family = "biblioteca", .method = Post, .action = "biblio_locatie_del",
         .params = {p("id_locatie")}, .form = T, .result = None},
        {.op = "biblioFisierDel", .family = "biblioteca", .method = Post, .action = "biblio_fisier_del",
         .params = {p("id_fisier")}, .form = T, .result = None},
        {.op = "biblioCodAccesNou", .family = "biblioteca", .method = Post, .action = "biblio_cod_acces_nou",
         .params = {p("id_fisier"), p("zile_valabil"), p("durata_min", Given), p("max_accesari", Given)}, .form = T,
         .result = TextAt, .key = "cod"},
        {.op = "biblioCodAccesRevoke", .family = "biblioteca", .method = Post, .action = "biblio_cod_acces_revoke",
         .params = {p("id_cod")}, .form = T, .result = None},
        {.op = "biblioSetariSet", .family = "biblioteca", .method = Post, .action = "biblio_setari_set",
         .params = {spread()}, .form = T, .result = None},
    };
    return rows;
}

// The pattern of the calls that follow: find the row, wrap each value with arg(), and let the
// runner matching the row's result read the reply. Here `q` and then `tip` meet the row's two
// parameters, both marked NotEmpty, and the list is read from "titluri".
QCoro::Task<json::array> ApiService::biblioTitluri(QString q, std::optional<QString> tip)
{ return runList(Rows::op("biblioTitluri"), {arg(q), arg(tip)}); }
// The row names no key, so the caller gets a map and has to know its fields.
QCoro::Task<json::object> ApiService::biblioTitluGet(qint64 idTitlu)
{ return runMap(Rows::op("biblioTitluGet"), {arg(idTitlu)}); }
// Unlike the `q` of the title search, this one carries no condition in its row.
QCoro::Task<json::array> ApiService::biblioExemplarCauta(QString q)
{ return runList(Rows::op("biblioExemplarCauta"), {arg(q)}); }
// Takes no values. Its row is the only one with an `intDefault`, 1, while the other integer
// results name none.
QCoro::Task<qint64> ApiService::biblioNextInventar()
{ return runInt(Rows::op("biblioNextInventar"), {}); }
QCoro::Task<json::array> ApiService::biblioCzu(QString q)
{ return runList(Rows::op("biblioCzu"), {arg(q)}); }
// The title is marked Positive and the two range ends Given, so the ends are not held to the
// positive test. The order is title, start, end; all three have the same type, so a swap would
// still compile.
QCoro::Task<json::array> ApiService::biblioExemplareEtichete(std::optional<qint64> idTitlu, std::optional<qint64> dela,
                                                             std::optional<qint64> panaLa)
{ return runList(Rows::op("biblioExemplareEtichete"), {arg(idTitlu), arg(dela), arg(panaLa)}); }
QCoro::Task<json::array> ApiService::biblioClienti(QString q, std::optional<QString> tip)
{ return runList(Rows::op("biblioClienti"), {arg(q), arg(tip)}); }
// Only `q` is conditional; the kind and the school year carry no condition, so callers must have
// both.
QCoro::Task<json::array> ApiService::biblioRosterCauta(QString tip, QString q, qint64 idAnScolar)
{ return runList(Rows::op("biblioRosterCauta"), {arg(tip), arg(q), arg(idAnScolar)}); }
// The client id sits between the two texts in the row, and the values here keep that order.
QCoro::Task<json::array> ApiService::biblioImprumuturi(QString stare, std::optional<qint64> idClient, std::optional<QString> q)
{ return runList(Rows::op("biblioImprumuturi"), {arg(stare), arg(idClient), arg(q)}); }
QCoro::Task<json::array> ApiService::biblioRezervari(QString stare)
{ return runList(Rows::op("biblioRezervari"), {arg(stare)}); }
QCoro::Task<json::array> ApiService::biblioSeturi()
{ return runList(Rows::op("biblioSeturi"), {}); }
// Gives a map with no key named, as biblioTitluGet() does, while the list of sets is read from
// "seturi".
QCoro::Task<json::object> ApiService::biblioSetGet(qint64 idSet)
{ return runMap(Rows::op("biblioSetGet"), {arg(idSet)}); }
QCoro::Task<json::array> ApiService::biblioGestiuni()
{ return runList(Rows::op("biblioGestiuni"), {}); }
QCoro::Task<json::array> ApiService::biblioLocatii()
{ return runList(Rows::op("biblioLocatii"), {}); }
// A map and not a list, although the name is a plural: the row names no key to take a list from.
QCoro::Task<json::object> ApiService::biblioFisiere(qint64 idTitlu)
{ return runMap(Rows::op("biblioFisiere"), {arg(idTitlu)}); }
QCoro::Task<json::array> ApiService::biblioCoduriAcces(qint64 idFisier)
{ return runList(Rows::op("biblioCoduriAcces"), {arg(idFisier)}); }
// The object fills a single spread() slot, so the row names no report parameter and a misspelt key
// in `params` is not noticed here.
QCoro::Task<json::object> ApiService::biblioRaport(json::object params)
{ return runMap(Rows::op("biblioRaport"), {arg(params)}); }
// The one map read from under a key, "setari". Its counterpart biblioSetariSet() takes the
// settings as a spread object, without that wrapper.
QCoro::Task<json::object> ApiService::biblioSetari()
{ return runMap(Rows::op("biblioSetari"), {}); }
// The operation is called SaveCheck but the server action is "biblio_titlu_save". It gives back
// the reply's map, where the other saves that return something give only an id.
QCoro::Task<json::object> ApiService::biblioTitluSaveCheck(json::object titlu)
{ return runMap(Rows::op("biblioTitluSaveCheck"), {arg(titlu)}); }
// The shape shared by the saves of copies, clients, sets, holdings and locations: the object is
// spread into the request and one integer id is read back, here from "id_exemplar".
QCoro::Task<qint64> ApiService::biblioExemplarSave(json::object exemplar)
{ return runInt(Rows::op("biblioExemplarSave"), {arg(exemplar)}); }
// The row's result is None, so success carries no value; the same holds for the other deletions.
QCoro::Task<void> ApiService::biblioExemplarDel(qint64 idExemplar)
{ return runVoid(Rows::op("biblioExemplarDel"), {arg(idExemplar)}); }
QCoro::Task<qint64> ApiService::biblioClientSave(json::object client)
{ return runInt(Rows::op("biblioClientSave"), {arg(client)}); }
// All three values are unconditional. No client id comes back, so a caller that needs it has to
// read the clients again.
QCoro::Task<void> ApiService::biblioClientInroleaza(QString tip, QString cnp, qint64 idAnScolar)
{ return runVoid(Rows::op("biblioClientInroleaza"), {arg(tip), arg(cnp), arg(idAnScolar)}); }
// The client comes first, then the inventory number. Both are plain integers, so the compiler
// cannot catch a swap.
QCoro::Task<json::object> ApiService::biblioImprumutNou(qint64 idClient, qint64 inventar)
{ return runMap(Rows::op("biblioImprumutNou"), {arg(idClient), arg(inventar)}); }
// The loan can be named by its own id or by the copy's inventory number. Both are optional and
// marked Given, and nothing here requires one of them, so the caller has to supply it.
QCoro::Task<json::object> ApiService::biblioRetur(std::optional<qint64> idImprumut, std::optional<qint64> inventar)
{ return runMap(Rows::op("biblioRetur"), {arg(idImprumut), arg(inventar)}); }
QCoro::Task<void> ApiService::biblioPrelungire(qint64 idImprumut)
{ return runVoid(Rows::op("biblioPrelungire"), {arg(idImprumut)}); }
QCoro::Task<void> ApiService::biblioImprumutSterge(qint64 idImprumut)
{ return runVoid(Rows::op("biblioImprumutSterge"), {arg(idImprumut)}); }
// The set comes first and the client second, the reverse of biblioImprumutNou(), where the client
// leads.
QCoro::Task<json::object> ApiService::biblioImprumutSet(qint64 idSet, qint64 idClient)
{ return runMap(Rows::op("biblioImprumutSet"), {arg(idSet), arg(idClient)}); }
QCoro::Task<qint64> ApiService::biblioSetSave(json::object set)
{ return runInt(Rows::op("biblioSetSave"), {arg(set)}); }
QCoro::Task<void> ApiService::biblioSetDel(qint64 idSet)
{ return runVoid(Rows::op("biblioSetDel"), {arg(idSet)}); }
// Client first, then title, giving the new reservation's id from "id_rezervare".
QCoro::Task<qint64> ApiService::biblioRezervareNou(qint64 idClient, qint64 idTitlu)
{ return runInt(Rows::op("biblioRezervareNou"), {arg(idClient), arg(idTitlu)}); }
// Gives a map, while cancelling a reservation gives nothing.
QCoro::Task<json::object> ApiService::biblioRezervareOnoreaza(qint64 idRezervare)
{ return runMap(Rows::op("biblioRezervareOnoreaza"), {arg(idRezervare)}); }
QCoro::Task<void> ApiService::biblioRezervareAnuleaza(qint64 idRezervare)
{ return runVoid(Rows::op("biblioRezervareAnuleaza"), {arg(idRezervare)}); }
QCoro::Task<qint64> ApiService::biblioGestiuneSave(json::object gestiune)
{ return runInt(Rows::op("biblioGestiuneSave"), {arg(gestiune)}); }
QCoro::Task<void> ApiService::biblioGestiuneDel(qint64 idGestiune)
{ return runVoid(Rows::op("biblioGestiuneDel"), {arg(idGestiune)}); }
QCoro::Task<qint64> ApiService::biblioLocatieSave(json::object locatie)
{ return runInt(Rows::op("biblioLocatieSave"), {arg(locatie)}); }
QCoro::Task<void> ApiService::biblioLocatieDel(qint64 idLocatie)
{ return runVoid(Rows::op("biblioLocatieDel"), {arg(idLocatie)}); }
QCoro::Task<void> ApiService::biblioFisierDel(qint64 idFisier)
{ return runVoid(Rows::op("biblioFisierDel"), {arg(idFisier)}); }
// The parameters are not in the row's order: the validity in days comes last here but second in
// the row, so the call below rearranges them. Called with 5, 30, 2, 7 it sends id_fisier 5,
// zile_valabil 7, durata_min 30 and max_accesari 2. Keep the rearrangement when changing either
// side. The new code is read as text from "cod".
QCoro::Task<QString> ApiService::biblioCodAccesNou(qint64 idFisier, std::optional<qint64> durataMin,
                                                   std::optional<qint64> maxAccesari, qint64 zileValabil)
{ return runText(Rows::op("biblioCodAccesNou"), {arg(idFisier), arg(zileValabil), arg(durataMin), arg(maxAccesari)}); }
QCoro::Task<void> ApiService::biblioCodAccesRevoke(qint64 idCod)
{ return runVoid(Rows::op("biblioCodAccesRevoke"), {arg(idCod)}); }
// The object's own keys become the parameters, so which settings are written depends on what the
// caller put in it.
QCoro::Task<void> ApiService::biblioSetariSet(json::object setari)
{ return runVoid(Rows::op("biblioSetariSet"), {arg(setari)}); }

// The only multipart request of the client: text fields, then the file part.
QCoro::Task<json::object> ApiService::biblioFisierUpload(QByteArray bytes, QString denumire, QString fileName,
                                                         qint64 idTitlu)
{
    // The separator between the parts, made from the clock in hexadecimal: 1700000000000 ms ends
    // it with "18bcfe56800". The dashes at its start belong to it; each delimiter line adds two
    // more in front.
    const QByteArray boundary = "----velatro-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 16);
    // One text part: delimiter line, header, an empty line, the value, a line end. The empty line
    // is what separates header from value, so every line break here counts.
    auto field = [&](const QByteArray &name, const QByteArray &value) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    // Quotes and line breaks cannot stand inside the quoted name; they are
    // percent-encoded as browsers do.
    QByteArray quotedName = fileName.toUtf8();
    // A file named a"b.pdf is sent as a%22b.pdf. Left as it is, the quote would end the name early
    // and a line break would end the header. The percent sign itself is not encoded.
    quotedName.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    // The id goes as decimal text and the name as UTF-8, since a multipart field carries only
    // bytes.
    QByteArray form = field("id_titlu", QByteArray::number(idTitlu)) + field("denumire", denumire.toUtf8());
    // The file's bytes go in unchanged, zero bytes included, because QByteArray keeps its length.
    // The type is the general binary one whatever the file is. The two dashes after the last
    // boundary mark the end of the form.
    form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"fisier\"; filename=\"" + quotedName
          + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n";

    // Built by hand, as the table has no row for this action; the action name therefore goes into
    // the query here.
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.query.append({QStringLiteral("action"), QStringLiteral("biblio_fisier_upload")});
    // Moved to avoid copying the whole file once more; `form` is not used after this.
    req.rawBody = std::move(form);
    // Must carry the same boundary as the body, without the two dashes that delimiter lines add,
    // or the server cannot split the parts.
    req.rawContentType = "multipart/form-data; boundary=" + boundary;
    const HttpResponse r = co_await m_dio->send(std::move(req));
    // The reply is checked here directly instead of through a row's form; the text given is the
    // message meant for a failed upload.
    co_return Reply::checkedData(Reply::object(r), QStringLiteral("Eroare la încărcare."));
}
