/*
 * Runs each portfolio operation as a table row looked up by name: a public method packs its
 * arguments in the row's order, hands them to `run`, awaits the task and moves the unpacked JSON
 * out. `run` passes the endpoint and identity to the free coroutine `send`, which builds the
 * request, awaits the reply, checks its envelope and only then unpacks it. Transport failures and
 * refused or malformed replies all leave `send` as ApiException carrying a text for the user. The
 * service's own state is set in the constructor and only read afterwards.
 */
#include "modules/portofoliu/portofoliu_api_service.h"

#include "core/net/api_service.h"

using Rows::arg;

namespace {
// The first 300 characters, with "…" when there were more.
QString cut300(const QString &t) { return t.size() > 300 ? t.left(300) + QStringLiteral("…") : t; }
} // namespace

// The identity is taken from the session once and nothing here refreshes it, so a changed session
// needs a new service object. The network manager is borrowed: it is never deleted here and must
// outlive the requests.
PortofoliuApiService::PortofoliuApiService(const ApiService &api, const std::optional<UserSession> &session)
    : m_nam(api.network())
    , m_endpoint(api.serverUrl(endpointPath))
    , m_id(ModuleIdentity::from(session))
{}

// Same builder and flag as in `send`, so a caller gets the headers this service's own requests are
// built with.
HeaderList PortofoliuApiService::authHeaders() const { return ModuleClient::headers(m_id, true); }

QString PortofoliuApiService::kindName(TransportError::Kind kind)
{
    // No default label, so a compiler that warns about unhandled enumerators can point at a newly
    // added kind; until it is listed, it reads "unknown".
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
    // An expired overall deadline shares the name of a receive timeout.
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
    // Trimmed only to decide whether there is any text; the message below quotes the body
    // untrimmed.
    const QString body = QString::fromUtf8(e.responseBody()).trimmed();
    // A decoded JSON body that is not an object (a list, a number) is no text body.
    const bool jsonValue = isJsonContentType(e.responseContentType()) && jr::parse(e.responseBody()).has_value();
    // Status 502 with the plain body "Bad Gateway" gives "Eroare HTTP 502: Bad Gateway". The
    // status is filled in before the body is appended, so a "%1" inside the body stays as it is.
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
    // Cancelled, Deadline, TooLarge, Redirected, UrlRefused and a BadStatus without a quotable
    // body continue to the general text below.
    default:
        break;
    }
    const QString own = e.message();
    return QStringLiteral("Eroare rețea: ") + (own.isEmpty() ? kindName(e.kind()) : own);
}

namespace {
// A failed request: the message of its error body when it is a JSON object
// ("Eroare server (<status>) [<kind>]" without one), else the transport's.
QString failureMessage(const TransportError &e)
{
    // Tried first, so the server's own wording wins over the general transport texts. A BadStatus
    // 500 whose object has no message gives "Eroare server (500) [badResponse]".
    if (auto b = ModuleClient::errorBodyObject(e)) {
        const QString m = ModuleClient::messageOf(*b);
        return m.isEmpty()
                   ? QStringLiteral("Eroare server (%1) [%2]").arg(e.status()).arg(PortofoliuApiService::kindName(e.kind()))
                   : m;
    }
    return PortofoliuApiService::transportMessage(e);
}

// The checked reply: a body that is not a JSON object fails with its first
// characters and the likely causes; a refusal with its message.
void check(const HttpResponse &r)
{
    if (!r.json || !r.json->is_object()) {
        // A parsed value that is neither null nor an object, such as a list, is quoted from the
        // raw bytes; a JSON null or an unparsed body is quoted from `text`.
        const QString text = r.json && !r.json->is_null() ? QString::fromUtf8(r.bytes) : r.text;
        throw ApiException(QStringLiteral("Răspuns server invalid (NU e JSON). Cod HTTP: %1. Primele caractere: ").arg(r.status)
                           + cut300(text)
                           + QStringLiteral(". Cauze posibile: PHP NU e actualizat pe server / eroare fatală PHP / "
                                            "endpoint inexistent."));
    }
    const json::object &reply = r.json->get_object();
    // The envelope decides, not the HTTP status: a reply that arrived normally still fails here
    // unless its "success" reads as true.
    if (!jr::isTrue(jr::member(reply, "success"))) {
        const QString m = ModuleClient::messageOf(reply);
        throw ApiException(m.isEmpty() ? QStringLiteral("Eroare server") : m);
    }
}

// Endpoint, identity and arguments come by value, so the coroutine frame owns them across the
// suspension and never touches the service. `nam` and `a` are plain pointers: both must stay valid
// until the task ends.
QCoro::Task<json::value> send(QNetworkAccessManager *nam, QUrl endpoint, ModuleIdentity id, const Rows::Action *a,
                              Rows::Args args, std::optional<int> timeoutMs)
{
    // One limit for both directions: the caller's when given, else the row's receive limit. It
    // goes on the client and on the request, so the two agree.
    const int t = timeoutMs.value_or(a->receiveMs);
    const HttpClient client = ModuleClient::make(nam, endpoint, ModuleClient::headers(id, true), 15000, t, t);
    HttpRequest req = Rows::request(*a, args, id.judet, id.token);
    req.receiveTimeoutMs = t;
    req.sendTimeoutMs = t;
    // Declared outside the try, which covers the sending alone; `check` and `unpack` raise their
    // own errors past this handler.
    HttpResponse r;
    try {
        r = co_await client.send(std::move(req));
    } catch (const TransportError &e) {
        throw ApiException(failureMessage(e));
    }
    // Must come before `unpack`, which then sees only a JSON object that reported success.
    check(r);
    // The arguments are needed a second time here, which is why they were not moved into the
    // request.
    co_return Rows::unpack(*a, r, args).value;
}
} // namespace

QCoro::Task<json::value> PortofoliuApiService::run(const Rows::Action &a, Rows::Args args, std::optional<int> timeoutMs) const
{
    // The row travels by address, so `a` must outlive the returned task; a temporary Action would
    // dangle.
    return send(m_nam, m_endpoint, m_id, &a, std::move(args), timeoutMs);
}

QCoro::Task<json::object> PortofoliuApiService::portofoliuStadiu() const
{
    // After `run` returns, the method uses only its local task, not the service. `as_object`
    // throws if the row yields another kind of value, so row and return type must be changed
    // together.
    auto task = run(rows()["portofoliuStadiu"], {});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<json::object> PortofoliuApiService::portofoliuStadiuPdf() const
{
    auto task = run(rows()["portofoliuStadiuPdf"], {});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<json::array> PortofoliuApiService::templatesList() const
{
    auto task = run(rows()["templatesList"], {});
    co_return std::move((co_await task).as_array());
}

QCoro::Task<json::array> PortofoliuApiService::docsList() const
{
    // The flag is fixed at false; callers have no way to change it.
    auto task = run(rows()["docsList"], {arg(false)});
    co_return std::move((co_await task).as_array());
}

QCoro::Task<json::object> PortofoliuApiService::templateGet(QString tipDocument) const
{
    auto task = run(rows()["templateGet"], {arg(tipDocument)});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<json::object> PortofoliuApiService::docUpload(std::optional<QString> dataInregistrare,
                                                          std::optional<QString> descriere, QString fisierBase64, QString mime,
                                                          std::optional<QString> nrInregistrare, QString tip, QString titlu) const
{
    // Arguments are matched by position in the row's order, not in the order of this method's
    // parameters. Several are strings, so a swapped pair would compile and travel under the wrong
    // field.
    auto task = run(rows()["docUpload"], {arg(tip), arg(titlu), arg(descriere), arg(fisierBase64), arg(mime),
                                          arg(nrInregistrare), arg(dataInregistrare)});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<json::object> PortofoliuApiService::docUpdateMeta(QString dataInregistrare, qint64 idDoc, QString nrInregistrare) const
{
    auto task = run(rows()["docUpdateMeta"], {arg(idDoc), arg(nrInregistrare), arg(dataInregistrare)});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<void> PortofoliuApiService::docDelete(qint64 idDoc) const
{
    auto task = run(rows()["docDelete"], {arg(idDoc)});
    // The result is dropped, but the await is what brings a refusal or a network failure to the
    // caller.
    co_await task;
}

int PortofoliuApiService::documentGenereazaTimeoutMs(const QString &tipDocument, const json::object &campuri)
{
    if (tipuriLungi.contains(tipDocument))
        return 300000;
    for (const auto &kv : campuri) {
        const std::string_view k(kv.key().data(), kv.key().size());
        // The length test guards the subtraction: for a shorter key the unsigned result would wrap
        // and `substr` would throw. "scan_base64" has 11 characters, so `substr(4)` leaves
        // "_base64". A text of exactly 1000 characters still gets 180 s.
        if (k.size() >= 7 && k.substr(k.size() - 7) == "_base64" && !kv.value().is_null() && jr::text(&kv.value()).size() > 1000)
            return 300000;
    }
    return 180000;
}

QCoro::Task<json::object> PortofoliuApiService::documentGenereaza(DocumentGenerareCerere c) const
{
    // Worked out from this request's type and fields, it replaces the row's own limit in both
    // directions.
    const int t = documentGenereazaTimeoutMs(c.tipDocument, c.campuriSpecifice);
    auto task = run(rows()["documentGenereaza"],
                    {arg(c.tipDocument), arg(c.cnpElev), arg(c.idEleviSiiir), arg(c.numeElev), arg(c.clasa),
                     arg(c.numarClasa), arg(c.anulScolar), arg(c.judetCodElev), arg(c.idUnitScElev), arg(c.idDisciplina),
                     arg(c.disciplina), arg(c.perioada), arg(c.campuriSpecifice), arg(c.contextExtra)},
                    t);
    co_return std::move((co_await task).as_object());
}

QCoro::Task<json::object> PortofoliuApiService::opisGenereaza() const
{
    auto task = run(rows()["opisGenereaza"], {});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<json::object> PortofoliuApiService::trimiteContact(std::optional<QString> atasamentBase64,
                                                               std::optional<QString> atasamentNume, QString email,
                                                               QString mesaj, QString nume, QString prenume, QString scoala) const
{
    // Name and content go together or not at all: a file name with empty content sends neither,
    // and the message still goes out.
    const bool atasament = atasamentNume && atasamentBase64 && !atasamentNume->isEmpty() && !atasamentBase64->isEmpty();
    if (!atasament)
        atasamentNume = atasamentBase64 = std::nullopt;
    auto task = run(rows()["trimiteContact"],
                    {arg(nume), arg(prenume), arg(scoala), arg(email), arg(mesaj), arg(atasamentNume), arg(atasamentBase64)});
    co_return std::move((co_await task).as_object());
}
