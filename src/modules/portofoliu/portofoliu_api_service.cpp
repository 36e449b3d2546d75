#include "modules/portofoliu/portofoliu_api_service.h"

#include "core/net/api_service.h"

namespace {
json::object actionBody(const char *action)
{
    json::object b;
    b["action"] = action;
    return b;
}

// The first 300 characters, with "…" when there were more.
QString cut300(const QString &t) { return t.size() > 300 ? t.left(300) + QStringLiteral("…") : t; }

json::object dataObjectOrEmpty(const json::object &reply)
{
    const json::value *d = jr::member(reply, "data");
    if (!d || d->is_null())
        return {};
    if (!d->is_object())
        throw ReplyShapeError(QStringLiteral("data nu este un obiect"));
    return d->get_object();
}

json::array dataListOrEmpty(const json::object &reply)
{
    const json::value *d = jr::member(reply, "data");
    if (!d || d->is_null())
        return {};
    if (!d->is_array())
        throw ReplyShapeError(QStringLiteral("data nu este o listă"));
    return d->get_array();
}
} // namespace

PortofoliuApiService::PortofoliuApiService(const ApiService &api, const std::optional<UserSession> &session)
    : m_nam(api.network())
    , m_endpoint(api.serverUrl(endpointPath))
    , m_id(ModuleIdentity::from(session))
{}

HeaderList PortofoliuApiService::authHeaders() const { return ModuleClient::headers(m_id, true); }

QString PortofoliuApiService::kindName(TransportError::Kind kind)
{
    switch (kind) {
    case TransportError::Kind::ConnectTimeout:
        return QStringLiteral("connectionTimeout");
    case TransportError::Kind::SendTimeout:
        return QStringLiteral("sendTimeout");
    case TransportError::Kind::ReceiveTimeout:
        return QStringLiteral("receiveTimeout");
    case TransportError::Kind::BadStatus:
        return QStringLiteral("badResponse");
    case TransportError::Kind::Cancelled:
        return QStringLiteral("cancel");
    case TransportError::Kind::ConnectionError:
    case TransportError::Kind::ConnectionRefused:
    case TransportError::Kind::HostNotFound:
    case TransportError::Kind::TlsFailure:
    case TransportError::Kind::Interrupted:
        return QStringLiteral("connectionError");
    case TransportError::Kind::Deadline:
        return QStringLiteral("receiveTimeout");
    case TransportError::Kind::TooLarge:
    case TransportError::Kind::Redirected:
    case TransportError::Kind::UrlRefused:
        return QStringLiteral("badResponse");
    }
    return QStringLiteral("unknown");
}

QString PortofoliuApiService::transportMessage(const TransportError &e)
{
    const QString body = QString::fromUtf8(e.responseBody()).trimmed();
    // A decoded JSON body that is not an object (a list, a number) is no text body.
    const bool jsonValue = isJsonContentType(e.responseContentType()) && jr::parse(e.responseBody()).has_value();
    if (e.hasResponse() && !body.isEmpty() && !jsonValue)
        return QStringLiteral("Eroare HTTP %1: ").arg(e.status()) + cut300(QString::fromUtf8(e.responseBody()));
    switch (e.kind()) {
    case TransportError::Kind::ConnectTimeout:
        return QStringLiteral("Connexiune eșuată (timeout). Verifică internet.");
    case TransportError::Kind::SendTimeout:
        return QStringLiteral("Trimitere eșuată (timeout). Fișier prea mare sau conexiune slabă.");
    case TransportError::Kind::ReceiveTimeout:
        return QStringLiteral("Răspuns server întârziat. Serverul procesează încă (AI cu PDF poate dura 2-3 min). Reîncearcă.");
    case TransportError::Kind::ConnectionError:
    case TransportError::Kind::ConnectionRefused:
    case TransportError::Kind::HostNotFound:
    case TransportError::Kind::TlsFailure:
    case TransportError::Kind::Interrupted:
        return QStringLiteral("Conexiune întreruptă cu serverul.");
    default:
        break;
    }
    const QString own = e.message();
    return QStringLiteral("Eroare rețea: ") + (own.isEmpty() ? kindName(e.kind()) : own);
}

QCoro::Task<json::object> PortofoliuApiService::_post(json::object body, std::optional<int> timeoutMs) const
{
    const int t = timeoutMs.value_or(30000);
    const HttpClient client = ModuleClient::make(m_nam, m_endpoint, authHeaders(), 15000, t, t);
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.json = json::value(std::move(body));
    HttpResponse r;
    try {
        r = co_await client.send(std::move(req));
    } catch (const TransportError &e) {
        if (auto b = ModuleClient::errorBodyObject(e)) {
            const QString m = ModuleClient::messageOf(*b);
            throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server (%1) [%2]").arg(e.status()).arg(kindName(e.kind())) : m);
        }
        throw ApiException(transportMessage(e));
    }
    if (!r.json || !r.json->is_object()) {
        const QString text = r.json && !r.json->is_null() ? QString::fromUtf8(r.bytes) : r.text;
        throw ApiException(QStringLiteral("Răspuns server invalid (NU e JSON). Cod HTTP: %1. Primele caractere: ").arg(r.status)
                           + cut300(text)
                           + QStringLiteral(". Cauze posibile: PHP NU e actualizat pe server / eroare fatală PHP / "
                                            "endpoint inexistent."));
    }
    json::object reply = r.json->get_object();
    if (!jr::isTrue(jr::member(reply, "success"))) {
        const QString m = ModuleClient::messageOf(reply);
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server") : m);
    }
    co_return reply;
}

QCoro::Task<json::object> PortofoliuApiService::portofoliuStadiu() const
{
    json::object b = actionBody("portofoliu_stadiu");
    const json::object reply = co_await _post(std::move(b));
    co_return dataObjectOrEmpty(reply);
}

QCoro::Task<json::object> PortofoliuApiService::portofoliuStadiuPdf() const
{
    json::object b = actionBody("portofoliu_stadiu_pdf");
    const json::object reply = co_await _post(std::move(b));
    co_return dataObjectOrEmpty(reply);
}

QCoro::Task<json::array> PortofoliuApiService::templatesList() const
{
    json::object b = actionBody("templates_list");
    const json::object reply = co_await _post(std::move(b));
    co_return dataListOrEmpty(reply);
}

QCoro::Task<json::array> PortofoliuApiService::docsList() const
{
    json::object b = actionBody("docs_list");
    b["include_sterse"] = false;
    const json::object reply = co_await _post(std::move(b));
    co_return dataListOrEmpty(reply);
}

QCoro::Task<json::object> PortofoliuApiService::templateGet(QString tipDocument) const
{
    json::object b = actionBody("template_get");
    b["tip_document"] = jr::toJson(tipDocument);
    const json::object reply = co_await _post(std::move(b));
    co_return dataObjectOrEmpty(reply);
}

QCoro::Task<json::object> PortofoliuApiService::docUpload(std::optional<QString> dataInregistrare,
                                                          std::optional<QString> descriere, QString fisierBase64, QString mime,
                                                          std::optional<QString> nrInregistrare, QString tip, QString titlu) const
{
    json::object b = actionBody("doc_upload");
    b["tip"] = jr::toJson(tip);
    b["titlu"] = jr::toJson(titlu);
    if (descriere)
        b["descriere"] = jr::toJson(*descriere);
    b["fisier_base64"] = jr::toJson(fisierBase64);
    b["mime"] = jr::toJson(mime);
    if (nrInregistrare && !nrInregistrare->isEmpty())
        b["nr_inregistrare"] = jr::toJson(*nrInregistrare);
    if (dataInregistrare && !dataInregistrare->isEmpty())
        b["data_inregistrare"] = jr::toJson(*dataInregistrare);
    const json::object reply = co_await _post(std::move(b));
    co_return dataObjectOrEmpty(reply);
}

QCoro::Task<json::object> PortofoliuApiService::docUpdateMeta(QString dataInregistrare, qint64 idDoc, QString nrInregistrare) const
{
    json::object b = actionBody("portofoliu_doc_update_meta");
    b["id_doc"] = idDoc;
    b["nr_inregistrare"] = jr::toJson(nrInregistrare);
    b["data_inregistrare"] = jr::toJson(dataInregistrare);
    const json::object reply = co_await _post(std::move(b));
    co_return dataObjectOrEmpty(reply);
}

QCoro::Task<void> PortofoliuApiService::docDelete(qint64 idDoc) const
{
    json::object b = actionBody("doc_delete");
    b["id_doc"] = idDoc;
    co_await _post(std::move(b));
}

int PortofoliuApiService::documentGenereazaTimeoutMs(const QString &tipDocument, const json::object &campuri)
{
    if (tipuriLungi.contains(tipDocument))
        return 300000;
    for (const auto &kv : campuri) {
        const std::string_view k(kv.key().data(), kv.key().size());
        if (k.size() >= 7 && k.substr(k.size() - 7) == "_base64" && !kv.value().is_null() && jr::text(&kv.value()).size() > 1000)
            return 300000;
    }
    return 180000;
}

QCoro::Task<json::object> PortofoliuApiService::documentGenereaza(DocumentGenerareCerere c) const
{
    const int t = documentGenereazaTimeoutMs(c.tipDocument, c.campuriSpecifice);
    json::object b = actionBody("document_genereaza");
    b["tip_document"] = jr::toJson(c.tipDocument);
    if (c.cnpElev)
        b["cnp_elev"] = jr::toJson(*c.cnpElev);
    if (c.idEleviSiiir)
        b["id_elevi_siiir"] = *c.idEleviSiiir;
    b["nume_elev"] = jr::toJson(c.numeElev);
    b["clasa"] = jr::toJson(c.clasa);
    if (c.numarClasa)
        b["numar_clasa"] = *c.numarClasa;
    b["anul_scolar"] = jr::toJson(c.anulScolar);
    b["judet_cod_elev"] = jr::toJson(c.judetCodElev);
    b["id_unit_sc_elev"] = c.idUnitScElev;
    if (c.idDisciplina)
        b["id_disciplina"] = *c.idDisciplina;
    if (c.disciplina)
        b["disciplina"] = jr::toJson(*c.disciplina);
    b["perioada"] = jr::toJson(c.perioada);
    b["campuri_specifice"] = std::move(c.campuriSpecifice);
    if (c.contextExtra)
        b["context_extra"] = jr::toJson(*c.contextExtra);
    const json::object reply = co_await _post(std::move(b), t);
    co_return dataObjectOrEmpty(reply);
}

QCoro::Task<json::object> PortofoliuApiService::opisGenereaza() const
{
    json::object b = actionBody("portofoliu_opis_genereaza");
    const json::object reply = co_await _post(std::move(b));
    co_return dataObjectOrEmpty(reply);
}

QCoro::Task<json::object> PortofoliuApiService::trimiteContact(std::optional<QString> atasamentBase64,
                                                               std::optional<QString> atasamentNume, QString email,
                                                               QString mesaj, QString nume, QString prenume, QString scoala) const
{
    json::object b = actionBody("trimite_contact");
    b["nume"] = jr::toJson(nume);
    b["prenume"] = jr::toJson(prenume);
    b["scoala"] = jr::toJson(scoala);
    b["email"] = jr::toJson(email);
    b["mesaj"] = jr::toJson(mesaj);
    if (atasamentNume && atasamentBase64 && !atasamentNume->isEmpty() && !atasamentBase64->isEmpty()) {
        b["atasament_nume"] = jr::toJson(*atasamentNume);
        b["atasament_base64"] = jr::toJson(*atasamentBase64);
    }
    co_return co_await _post(std::move(b));
}
