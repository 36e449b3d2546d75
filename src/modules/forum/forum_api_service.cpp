/*
 * Talks to the forum endpoint and turns its replies into records. An operation picks its row by
 * name and passes positional arguments to `run`, which sends them with the identity headers,
 * checks that the reply is an object and hands it back for the operation to read. Attachments take
 * other paths: downloads resolve and check their address first, and uploads build a multipart body
 * by hand. Server, endpoint, identity and caller type are set in the constructor and shared by all
 * of these.
 */
#include "modules/forum/forum_api_service.h"
#include "core/net/catalog_replies.h"
#include "core/net/server_text.h"

#include "core/net/api_service.h"

#include <QFile>
#include <QUuid>

using Rows::arg;

namespace {
// Gives a reference into `v`, so the caller must keep the value alive while using the object.
const json::object &asObject(const json::value &v)
{
    if (!v.is_object())
        throw ReplyShapeError(QStringLiteral("răspunsul forumului nu este un obiect JSON"));
    return v.get_object();
}

// The list under `key` of the reply (absent or null: empty).
json::array listAt(const json::object &reply, std::string_view key)
{
    const json::value *v = jr::member(reply, key);
    if (!v || v->is_null())
        return {};
    if (!v->is_array())
        throw ReplyShapeError(QStringLiteral("%1 nu este o listă").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return v->get_array();
}

// The same list, every element a record.
template<typename R>
QList<R> listOf(const json::object &reply, std::string_view key)
{
    return ModuleData::records<R>(listAt(reply, key));
}

// Keeps the member's own JSON type, so an id sent as a number or as text reaches the caller as it
// came.
json::value memberOrNull(const json::object &o, std::string_view key)
{
    const json::value *v = jr::member(o, key);
    return v ? *v : json::value(nullptr);
}

// Tries the keys in the order given and takes the first that yields a message, so the order is a
// preference: the row writes ask for "message" first, the upload for "error".
QString firstText(const json::object &o, std::initializer_list<std::string_view> keys, const QString &fallback)
{
    for (std::string_view k : keys) {
        if (auto t = ServerText::message(jr::member(o, k)))
            return *t;
    }
    return fallback;
}
} // namespace

// The identity and caller type are fixed here, so a later change of session needs a new service.
// Without a session, as for any user type but `elev`, the type is "cadru". The network manager is
// held as a plain pointer and must outlive the service.
ForumApiService::ForumApiService(const ApiService &api, const std::optional<UserSession> &session)
    : m_nam(api.network())
    , m_server(api.server())
    , m_endpoint(api.serverUrl(endpointPath))
    , m_id(ModuleIdentity::from(session))
    , m_tip(session && session->userType == UserType::elev ? QStringLiteral("elev") : QStringLiteral("cadru"))
{}

HeaderList ForumApiService::authHeaders() const
{
    const HeaderList tip{{"X-Tip", m_tip.toUtf8()}};
    return ModuleClient::headers(m_id, false, tip);
}

// A path such as "/a/b.png" is completed with the platform's origin; an address that already has a
// scheme is returned unchanged.
QUrl ForumApiService::resolve(const QString &url) const
{
    const QUrl u(url);
    return u.isRelative() ? m_server.resolved(u) : u;
}

HeaderList ForumApiService::headersFor(const QUrl &url) const
{
    // Resolved before the comparison, because a relative address has no origin of its own to
    // compare.
    const QUrl u = url.isRelative() ? m_server.resolved(url) : url;
    if (!ModuleClient::sameOrigin(u, m_server))
        return {};
    return authHeaders();
}

// `url` is taken by value since a coroutine may outlive the caller's string. The same resolved
// target is used for the check, the headers and the request, so all three judge one address.
QCoro::Task<QByteArray> ForumApiService::descarca(QString url) const
{
    const QUrl target = resolve(url);
    ModuleClient::checkFetchUrl(target, m_server);
    const HttpClient client = ModuleClient::make(m_nam, target, headersFor(target), 15000, 30000, -1);
    HttpRequest req;
    req.responseType = ResponseType::Bytes;
    const HttpResponse r = co_await client.send(std::move(req));
    co_return r.bytes;
}

namespace {
// A free function whose parameters are copied into the coroutine frame, so the task does not
// depend on the service object. The action is the exception: it is held by pointer and must
// outlive the task, as the rows of the static table do.
QCoro::Task<json::value> send(QNetworkAccessManager *nam, QUrl endpoint, HeaderList headers, const Rows::Action *a, Rows::Args args)
{
    HeaderList h{{"Content-Type", "application/json"}};
    h.append(headers);
    const HttpClient client = ModuleClient::make(nam, endpoint, std::move(h), 15000, 30000, -1);
    HttpRequest req = Rows::request(*a, args, std::nullopt);
    const HttpResponse r = co_await client.send(std::move(req));
    // A reply that is not JSON is wrapped as a JSON string, so it fails in `asObject` with the
    // same shape error as any other non-object.
    const json::value reply = r.json ? *r.json : json::value(jr::toJson(r.text));
    const json::object &o = asObject(reply);
    // Checked before unpacking, so a refused write throws its message instead of returning a
    // result. Reads skip this and go on with whatever the object holds.
    if (a->method == Rows::Method::Post && catalog::refused(o))
        throw ApiException(firstText(o, {"message", "error"}, QStringLiteral("Eroare server")));
    co_return Rows::unpack(*a, r, args).value;
}
} // namespace

QCoro::Task<json::value> ForumApiService::run(const Rows::Action &a, Rows::Args args) const
{
    return send(m_nam, m_endpoint, authHeaders(), &a, std::move(args));
}

// --- reads ---

QCoro::Task<QList<ForumCategorie>> ForumApiService::getCategorii() const
{
    auto task = run(rows()["getCategorii"]);
    co_return listOf<ForumCategorie>((co_await task).as_object(), "categorii");
}

QCoro::Task<QList<ForumTema>> ForumApiService::getTeme(std::optional<qint64> idCategorie) const
{
    // The row marks this parameter `When::Positive`, so the optional category is passed on as it
    // is and the row decides whether it is sent.
    auto task = run(rows()["getTeme"], {arg(idCategorie)});
    co_return listOf<ForumTema>((co_await task).as_object(), "teme");
}

QCoro::Task<ForumTemaDetaliu> ForumApiService::getTemaDetaliu(qint64 idTema) const
{
    auto task = run(rows()["getTemaDetaliu"], {arg(idTema)});
    // The reply is kept in a named value because `o` and `tema` point into it until the last list
    // is read.
    const json::value reply = co_await task;
    const json::object &o = reply.as_object();
    const json::object *tema = jr::objectAt(o, "tema");
    // The topic is required, unlike the three lists below, which may be absent and then come out
    // empty.
    if (!tema)
        throw ReplyShapeError(QStringLiteral("tema lipsește sau nu este un obiect"));
    ForumTemaDetaliu d;
    d.tema = ForumTema::fromJson(*tema);
    d.raspunsuri = listOf<ForumRaspuns>(o, "raspunsuri");
    d.fisiereTema = listOf<ForumFisier>(o, "fisiere_tema");
    d.fisiereRaspunsuri = listOf<ForumFisier>(o, "fisiere_raspunsuri");
    d.poateEditaTema = jr::isTrue(jr::member(o, "poate_edita_tema"));
    co_return d;
}

QCoro::Task<QList<ForumParticipant>> ForumApiService::getParticipanti(qint64 idTema) const
{
    auto task = run(rows()["getParticipanti"], {arg(idTema)});
    co_return listOf<ForumParticipant>((co_await task).as_object(), "participanti");
}

QCoro::Task<json::array> ForumApiService::getEleviClasa(qint64 idClasa, qint64 anull) const
{
    auto task = run(rows()["getEleviClasa"], {arg(idClasa), arg(anull)});
    co_return listAt((co_await task).as_object(), "elevi");
}

// --- writes ---

QCoro::Task<ForumTemaCreata> ForumApiService::creareTema(qint64 anull, QString continut, qint64 idCategorie,
                                                         qint64 idClasa, qint64 idUnitSc, QString titlu) const
{
    // Arguments are matched to the row by position, so they follow its parameter list and not this
    // method's signature. Two ids swapped here would still compile.
    auto task = run(rows()["creareTema"], {arg(idUnitSc), arg(anull), arg(idClasa), arg(idCategorie), arg(titlu), arg(continut)});
    const json::value reply = co_await task;
    const json::object &o = reply.as_object();
    ForumTemaCreata c;
    c.idTema = memberOrNull(o, "id_tema");
    c.nrParticipanti = memberOrNull(o, "nr_participanti");
    c.mesaj = jr::text(o, "mesaj", QStringLiteral("Tema creata"));
    co_return c;
}

QCoro::Task<void> ForumApiService::editareTema(qint64 idTema, QString titlu, QString continut) const
{
    auto task = run(rows()["editareTema"], {arg(idTema), arg(titlu), arg(continut)});
    co_await task;
}

QCoro::Task<void> ForumApiService::temaControl(qint64 idTema, QString actiune) const
{
    auto task = run(rows()["temaControl"], {arg(idTema), arg(actiune)});
    co_await task;
}

QCoro::Task<ForumRaspunsPostat> ForumApiService::postareRaspuns(QString continut, qint64 idTema) const
{
    // The row wants the topic id first, the reverse of this method's own parameters.
    auto task = run(rows()["postareRaspuns"], {arg(idTema), arg(continut)});
    const json::value reply = co_await task;
    const json::object &o = reply.as_object();
    ForumRaspunsPostat p;
    p.idRaspuns = memberOrNull(o, "id_raspuns");
    p.mesaj = jr::text(o, "mesaj", QStringLiteral("Raspuns postat"));
    co_return p;
}

QCoro::Task<void> ForumApiService::editareRaspuns(qint64 idRaspuns, QString continut) const
{
    auto task = run(rows()["editareRaspuns"], {arg(idRaspuns), arg(continut)});
    co_await task;
}

QCoro::Task<json::object> ForumApiService::stergeFisier(qint64 idFisier) const
{
    // This row returns the whole reply, which goes to the caller unread.
    auto task = run(rows()["stergeFisier"], {arg(idFisier)});
    co_return std::move((co_await task).as_object());
}

QCoro::Task<void> ForumApiService::participantControl(qint64 idTema, QString cnpElev, QString actiune) const
{
    auto task = run(rows()["participantControl"], {arg(idTema), arg(cnpElev), arg(actiune)});
    co_await task;
}

QCoro::Task<void> ForumApiService::adaugaParticipant(qint64 idTema, QString cnpElev, QString numeElev) const
{
    auto task = run(rows()["adaugaParticipant"], {arg(idTema), arg(cnpElev), arg(numeElev)});
    co_await task;
}

// --- upload ---

QString ForumApiService::mimeForPath(const QString &path)
{
    // Only what follows the last dot counts: "scan.PDF" gives "pdf", while a name without a dot,
    // or a dot in a folder as in "a.pdf/scan", ends as the general octet-stream type.
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : path.mid(dot + 1).toLower();
    if (ext == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("png"))
        return QStringLiteral("image/png");
    return QStringLiteral("application/octet-stream");
}

namespace {
// Backslashes are doubled first; done after the quotes, that step would double the ones just
// added. For example a"b becomes "a\"b", outer quotes included. Line breaks turn into spaces
// because one would end the header line early.
QByteArray quoted(const QString &s)
{
    QByteArray b = s.toUtf8();
    b.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + b + '"';
}

// The blank line after the header starts the value, and the line break after the value belongs to
// the next boundary, not to the data.
void addField(QByteArray &body, const QByteArray &boundary, const char *name, const QByteArray &value)
{
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + QByteArray(name) + "\"\r\n\r\n";
    body += value + "\r\n";
}
} // namespace

QCoro::Task<json::object> ForumApiService::uploadFisier(qint64 idTema, QString caleFisier, std::optional<qint64> idRaspuns) const
{
    QFile f(caleFisier);
    if (!f.open(QIODevice::ReadOnly))
        throw ApiException(QStringLiteral("Fișierul nu poate fi citit: ") + caleFisier);
    // The whole file is held in memory, and copied once more into the body below.
    const QByteArray content = f.readAll();
    f.close();
    // Without a slash `lastIndexOf` gives -1, so the cut starts at 0 and the whole text is the
    // name.
    const QString nume = caleFisier.mid(caleFisier.lastIndexOf(u'/') + 1);

    // A new random id for each upload makes it practically impossible for the boundary to occur
    // inside the file's bytes.
    const QByteArray boundary = "----velatro" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body;
    addField(body, boundary, "id_tema", QByteArray::number(idTema));
    // Sent only when the file belongs to a reply; otherwise it goes up with the topic id alone.
    if (idRaspuns)
        addField(body, boundary, "id_raspuns", QByteArray::number(*idRaspuns));
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"file\"; filename=" + quoted(nume) + "\r\n";
    body += "Content-Type: " + mimeForPath(caleFisier).toLatin1() + "\r\n\r\n";
    body += content + "\r\n";
    // The two trailing dashes mark the end of the multipart body.
    body += "--" + boundary + "--\r\n";

    QUrl url = m_endpoint;
    url.setQuery(QStringLiteral("action=fisier_upload"));
    const HttpClient client = ModuleClient::make(m_nam, url, authHeaders(), 20000, 120000, 120000);
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.rawBody = std::move(body);
    // Must name the same boundary that the body was built with, without the leading dashes of the
    // separators.
    req.rawContentType = "multipart/form-data; boundary=" + boundary;
    HttpResponse r;
    try {
        r = co_await client.send(std::move(req));
    } catch (const TransportError &e) {
        // An error reply with a JSON object becomes an ApiException with the server's own text, or
        // the status when it has none. Failures without such a body are passed on unchanged.
        if (auto b = ModuleClient::errorBodyObject(e))
            throw ApiException(firstText(*b, {"error", "message"}, QStringLiteral("Eroare la upload (%1)").arg(e.status())));
        throw;
    }
    if (!r.json || !r.json->is_object())
        throw ApiException(QStringLiteral("Răspuns neașteptat de la server la upload"));
    json::object reply = r.json->get_object();
    // Success has to be stated here, whereas a row write fails only when the reply says it was
    // refused.
    if (!jr::isTrue(jr::member(reply, "success")))
        throw ApiException(firstText(reply, {"error", "message"}, QStringLiteral("Eroare la upload")));
    co_return reply;
}
