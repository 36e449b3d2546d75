// The module's request methods: each hands its arguments to its row in the
// row's parameter order.
#include "modules/biblioteca/biblioteca_api.h"

#include <QDateTime>

using Rows::arg;

// The row is looked up by operation name and the arguments go by position, so the braces must
// follow the row's parameter order. The run method has to agree with the declared reply: runList
// for an array, runMap for an object, runInt for a whole number. There is no co_await here, so
// this is a plain function that returns the engine's task; m_service is read before it returns,
// and the Api object may go after that.
QCoro::Task<json::array> Biblioteca::Api::titluri(QString q, std::optional<QString> tip) const
{
    return m_service.runList(rows()["titluri"], {arg(q), arg(tip)});
}
QCoro::Task<json::object> Biblioteca::Api::titluGet(qint64 idTitlu) const
{
    return m_service.runMap(rows()["titluGet"], {arg(idTitlu)});
}
QCoro::Task<json::array> Biblioteca::Api::exemplarCauta(QString q) const
{
    return m_service.runList(rows()["exemplarCauta"], {arg(q)});
}
QCoro::Task<qint64> Biblioteca::Api::nextInventar() const { return m_service.runInt(rows()["nextInventar"], {}); }
QCoro::Task<json::array> Biblioteca::Api::czu(QString q) const { return m_service.runList(rows()["czu"], {arg(q)}); }
// An end left out is still handed over as an empty optional. Dropping it from the braces would
// move the later values one place to the left, so a panaLa given without dela would arrive as
// dela.
QCoro::Task<json::array> Biblioteca::Api::exemplareEtichete(std::optional<qint64> idTitlu, std::optional<qint64> dela,
                                                            std::optional<qint64> panaLa) const
{
    return m_service.runList(rows()["exemplareEtichete"], {arg(idTitlu), arg(dela), arg(panaLa)});
}
QCoro::Task<json::array> Biblioteca::Api::clienti(QString q, std::optional<QString> tip) const
{
    return m_service.runList(rows()["clienti"], {arg(q), arg(tip)});
}
// Here tip comes before q, the reverse of clienti. Both are QString, so the compiler does not
// notice a swap at the call.
QCoro::Task<json::array> Biblioteca::Api::rosterCauta(QString tip, QString q, qint64 idAnScolar) const
{
    return m_service.runList(rows()["rosterCauta"], {arg(tip), arg(q), arg(idAnScolar)});
}
QCoro::Task<json::array> Biblioteca::Api::imprumuturi(QString stare, std::optional<qint64> idClient, std::optional<QString> q) const
{
    return m_service.runList(rows()["imprumuturi"], {arg(stare), arg(idClient), arg(q)});
}
QCoro::Task<json::array> Biblioteca::Api::rezervari(QString stare) const
{
    return m_service.runList(rows()["rezervari"], {arg(stare)});
}
QCoro::Task<json::array> Biblioteca::Api::seturi() const { return m_service.runList(rows()["seturi"], {}); }
QCoro::Task<json::object> Biblioteca::Api::setGet(qint64 idSet) const
{
    return m_service.runMap(rows()["setGet"], {arg(idSet)});
}
QCoro::Task<json::array> Biblioteca::Api::gestiuni() const { return m_service.runList(rows()["gestiuni"], {}); }
QCoro::Task<json::array> Biblioteca::Api::locatii() const { return m_service.runList(rows()["locatii"], {}); }
QCoro::Task<json::object> Biblioteca::Api::fisiere(qint64 idTitlu) const
{
    return m_service.runMap(rows()["fisiere"], {arg(idTitlu)});
}
QCoro::Task<json::array> Biblioteca::Api::coduriAcces(qint64 idFisier) const
{
    return m_service.runList(rows()["coduriAcces"], {arg(idFisier)});
}
// The whole map travels as one argument; which keys it holds is up to the caller, and nothing is
// checked here. The save methods below pass their maps in the same way.
QCoro::Task<json::object> Biblioteca::Api::raport(json::object params) const
{
    return m_service.runMap(rows()["raport"], {arg(params)});
}
QCoro::Task<json::object> Biblioteca::Api::setari() const { return m_service.runMap(rows()["setari"], {}); }
QCoro::Task<json::object> Biblioteca::Api::titluSaveCheck(json::object titlu) const
{
    return m_service.runMap(rows()["titluSaveCheck"], {arg(titlu)});
}
QCoro::Task<qint64> Biblioteca::Api::exemplarSave(json::object exemplar) const
{
    return m_service.runInt(rows()["exemplarSave"], {arg(exemplar)});
}
QCoro::Task<void> Biblioteca::Api::exemplarDel(qint64 idExemplar) const
{
    return m_service.runVoid(rows()["exemplarDel"], {arg(idExemplar)});
}
QCoro::Task<qint64> Biblioteca::Api::clientSave(json::object client) const
{
    return m_service.runInt(rows()["clientSave"], {arg(client)});
}
QCoro::Task<void> Biblioteca::Api::clientInroleaza(QString tip, QString cnp, qint64 idAnScolar) const
{
    return m_service.runVoid(rows()["clientInroleaza"], {arg(tip), arg(cnp), arg(idAnScolar)});
}
// The copy is named by its inventory number, not by its id_exemplar. Both are qint64, so passing
// the wrong one compiles.
QCoro::Task<json::object> Biblioteca::Api::imprumutNou(qint64 idClient, qint64 inventar) const
{
    return m_service.runMap(rows()["imprumutNou"], {arg(idClient), arg(inventar)});
}
// Either argument may be absent, and the absent one keeps its place in the list: retur({}, 1203)
// sends an empty idImprumut followed by inventar 1203.
QCoro::Task<json::object> Biblioteca::Api::retur(std::optional<qint64> idImprumut, std::optional<qint64> inventar) const
{
    return m_service.runMap(rows()["retur"], {arg(idImprumut), arg(inventar)});
}
QCoro::Task<void> Biblioteca::Api::prelungire(qint64 idImprumut) const
{
    return m_service.runVoid(rows()["prelungire"], {arg(idImprumut)});
}
QCoro::Task<void> Biblioteca::Api::imprumutSterge(qint64 idImprumut) const
{
    return m_service.runVoid(rows()["imprumutSterge"], {arg(idImprumut)});
}
// The set comes first and the client second, while imprumutNou and rezervareNou begin with the
// client; all are plain qint64.
QCoro::Task<json::object> Biblioteca::Api::imprumutSet(qint64 idSet, qint64 idClient) const
{
    return m_service.runMap(rows()["imprumutSet"], {arg(idSet), arg(idClient)});
}
QCoro::Task<qint64> Biblioteca::Api::setSave(json::object set) const
{
    return m_service.runInt(rows()["setSave"], {arg(set)});
}
QCoro::Task<void> Biblioteca::Api::setDel(qint64 idSet) const
{
    return m_service.runVoid(rows()["setDel"], {arg(idSet)});
}
QCoro::Task<qint64> Biblioteca::Api::rezervareNou(qint64 idClient, qint64 idTitlu) const
{
    return m_service.runInt(rows()["rezervareNou"], {arg(idClient), arg(idTitlu)});
}
QCoro::Task<json::object> Biblioteca::Api::rezervareOnoreaza(qint64 idRezervare) const
{
    return m_service.runMap(rows()["rezervareOnoreaza"], {arg(idRezervare)});
}
QCoro::Task<void> Biblioteca::Api::rezervareAnuleaza(qint64 idRezervare) const
{
    return m_service.runVoid(rows()["rezervareAnuleaza"], {arg(idRezervare)});
}
QCoro::Task<qint64> Biblioteca::Api::gestiuneSave(json::object gestiune) const
{
    return m_service.runInt(rows()["gestiuneSave"], {arg(gestiune)});
}
QCoro::Task<void> Biblioteca::Api::gestiuneDel(qint64 idGestiune) const
{
    return m_service.runVoid(rows()["gestiuneDel"], {arg(idGestiune)});
}
QCoro::Task<qint64> Biblioteca::Api::locatieSave(json::object locatie) const
{
    return m_service.runInt(rows()["locatieSave"], {arg(locatie)});
}
QCoro::Task<void> Biblioteca::Api::locatieDel(qint64 idLocatie) const
{
    return m_service.runVoid(rows()["locatieDel"], {arg(idLocatie)});
}
QCoro::Task<void> Biblioteca::Api::fisierDel(qint64 idFisier) const
{
    return m_service.runVoid(rows()["fisierDel"], {arg(idFisier)});
}
QCoro::Task<QString> Biblioteca::Api::codAccesNou(qint64 idFisier, std::optional<qint64> durataMin,
                                                  std::optional<qint64> maxAccesari, qint64 zileValabil) const
{
    // The row's order differs from this method's: zileValabil moves up to second place. For
    // codAccesNou(5, 30, 3, 7) the row receives 5, 7, 30, 3. Listing the values in the order of
    // the signature would still compile and would send 30 as the days of validity.
    return m_service.runText(rows()["codAccesNou"], {arg(idFisier), arg(zileValabil), arg(durataMin), arg(maxAccesari)});
}
QCoro::Task<void> Biblioteca::Api::codAccesRevoke(qint64 idCod) const
{
    return m_service.runVoid(rows()["codAccesRevoke"], {arg(idCod)});
}
QCoro::Task<void> Biblioteca::Api::setariSet(json::object setari) const
{
    return m_service.runVoid(rows()["setariSet"], {arg(setari)});
}

// The only multipart request of the client: text fields, then the file part.
// A coroutine: it takes the client from the object before it first waits, since
// a temporary Api is gone by then.
QCoro::Task<json::object> Biblioteca::Api::fisierUpload(QByteArray bytes, QString denumire, QString fileName, qint64 idTitlu) const
{
    // The reference outlives the Api object but not the ApiService itself, which has to exist
    // until the request has been handed over below. The parameters are taken by value, so the
    // coroutine's frame holds its own copies.
    const ApiService &service = m_service;
    // The time in milliseconds is written in hexadecimal: 1700000000000 gives
    // "----velatro-18bcfe56800". The same text must stand in the body's separators and in the
    // content type, or the server cannot split the parts.
    const QByteArray boundary = "----velatro-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 16);
    // Builds one text part: separator line, header, blank line, value. The closing line break puts
    // the next separator on a line of its own, as multipart requires.
    auto field = [&](const QByteArray &name, const QByteArray &value) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    // Quotes and line breaks cannot stand inside the quoted name; they are
    // percent-encoded as browsers do.
    QByteArray quotedName = fileName.toUtf8();
    // The replacements change quotedName in place: a file called a"b.pdf is sent as a%22b.pdf.
    // Left raw, the quote would end the filename early and a line break would start a new header.
    quotedName.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    QByteArray form = field("id_titlu", QByteArray::number(idTitlu)) + field("denumire", denumire.toUtf8());
    // The file's bytes go in unchanged, without any text conversion. The last separator carries
    // two more dashes at its end, which marks the end of the form; without them the body counts as
    // cut short.
    form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"fisier\"; filename=\"" + quotedName
            + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n";

    HttpRequest req;
    req.method = HttpMethod::Post;
    // This request does not go through the row table, so the operation is named here, in the
    // query, and not among the form's fields.
    req.query.append({QStringLiteral("action"), QStringLiteral("biblio_fisier_upload")});
    // Moved, since the form already holds a full copy of the file and another would double the
    // memory for it. The form is empty from here on.
    req.rawBody = std::move(form);
    req.rawContentType = "multipart/form-data; boundary=" + boundary;
    // The send is started before the wait, and neither this nor service is touched after it; code
    // added below the co_await must not use m_service.
    auto sending = service.dio().send(std::move(req));
    const HttpResponse r = co_await std::move(sending);
    co_return Reply::checkedData(Reply::object(r), QStringLiteral("Eroare la încărcare."));
}
