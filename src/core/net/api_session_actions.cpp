// Sign-in, password recovery, own account, contact, version gate and the
// school's structure.
#include "core/net/api_errors.h"
#include "core/net/api_service.h"

namespace {
// Wraps a string as the JSON value that the request bodies below take.
json::string s(const QString &v) { return jr::toJson(v); }
// Query values are text, so numbers are written in decimal: 42 becomes "42".
QString q(qint64 v) { return QString::number(v); }
} // namespace

// Sends the credentials as a JSON body through the main client and returns the whole reply object.
// Nothing here tests its success member, so the caller has to tell an accepted sign-in from a
// refused one; transport failures arrive as exceptions. The strings are taken by value because the
// coroutine still needs its own copies after it suspends.
QCoro::Task<json::object> ApiService::loginVelatro3(QString utilizator, QString parola, QString judet, QString mod)
{
    // Set before the request goes out, so the new value is in place while the request runs and
    // stays there if the sign-in fails.
    m_judet = judet;
    json::object body;
    body["utilizator"] = s(utilizator);
    body["parola"] = s(parola);
    body["judet"] = s(judet);
    body["mod"] = s(mod);
    const HttpResponse r = co_await post(*m_dio, QStringLiteral("login"), std::move(body));
    co_return Reply::object(r);
}

// Uses the staff client, where the operation is named by the action query item instead of a path
// as in loginVelatro3. As there, the reply is returned without a test of success.
QCoro::Task<json::object> ApiService::loginCadre(QString cnp, QString parola, QString judet)
{
    m_judet = judet;
    HttpRequest req;
    req.method = HttpMethod::Post;
    // judet goes out twice, here in the address and again in the body.
    req.query = QueryItems{{QStringLiteral("action"), QStringLiteral("login")}, {QStringLiteral("judet"), judet}};
    json::object body;
    body["cnp"] = s(cnp);
    body["password"] = s(parola);
    body["judet"] = s(judet);
    req.json = std::move(body);
    const HttpResponse r = co_await send(*m_dioCadre, std::move(req));
    co_return Reply::object(r);
}

// Same exchange as loginCadre, but through m_dioElev and with the action repeated in the body.
QCoro::Task<json::object> ApiService::loginElev(QString cnp, QString parola, QString judet)
{
    m_judet = judet;
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.query = QueryItems{{QStringLiteral("action"), QStringLiteral("login")}, {QStringLiteral("judet"), judet}};
    json::object body;
    body["action"] = "login";
    body["cnp"] = s(cnp);
    body["password"] = s(parola);
    body["judet"] = s(judet);
    req.json = std::move(body);
    const HttpResponse r = co_await send(*m_dioElev, std::move(req));
    co_return Reply::object(r);
}

// One method serves both kinds of account: `type` only selects the client, and the request is the
// same for each. The caller gets no value, so a failure can reach it only as an exception.
QCoro::Task<void> ApiService::recoverPasswordCadreElev(UserType type, QString email, QString judet)
{
    m_judet = judet;
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.query = QueryItems{{QStringLiteral("action"), QStringLiteral("recover_password")}, {QStringLiteral("judet"), judet}};
    json::object body;
    body["email"] = s(email);
    body["judet"] = s(judet);
    req.json = std::move(body);
    const HttpResponse r = co_await send(clientFor(type), std::move(req));
    // send has already thrown for a status the request does not accept; this step judges the
    // content of a reply that did arrive.
    Reply::check(Reply::object(r), QStringLiteral("Eroare la recuperare."));
}

// Second step of the recovery: takes the code together with the new password, for the same type,
// email and judet as the first step.
QCoro::Task<void> ApiService::resetPasswordCadreElev(UserType type, QString email, QString cod, QString parolaNoua, QString judet)
{
    m_judet = judet;
    HttpRequest req;
    req.method = HttpMethod::Post;
    req.query = QueryItems{{QStringLiteral("action"), QStringLiteral("reset_password")}, {QStringLiteral("judet"), judet}};
    json::object body;
    body["email"] = s(email);
    // The code travels as "token" here, while parolaResetToken sends its own as "cod"; the two
    // names are not interchangeable.
    body["token"] = s(cod);
    body["parola_noua"] = s(parolaNoua);
    body["judet"] = s(judet);
    req.json = std::move(body);
    const HttpResponse r = co_await send(clientFor(type), std::move(req));
    Reply::check(Reply::object(r), QStringLiteral("Eroare la resetare."));
}

// Recovery through the main client, keyed by user name and role instead of email. Unlike
// recoverPasswordCadreElev it hands the reply's data back to the caller.
QCoro::Task<json::object> ApiService::parolaRecuperare(QString utilizator, QString judet, QString rol)
{
    m_judet = judet;
    json::object body;
    body["utilizator"] = s(utilizator);
    body["judet"] = s(judet);
    body["rol"] = s(rol);
    const HttpResponse r = co_await post(*m_dio, QStringLiteral("parola_recuperare"), std::move(body));
    co_return Reply::checkedData(Reply::object(r), QStringLiteral("Eroare la recuperare."));
}

// Completes what parolaRecuperare began; utilizator, judet and rol are sent again because the
// request carries everything it needs in its body.
QCoro::Task<void> ApiService::parolaResetToken(QString utilizator, QString judet, QString cod, QString parolaNoua, QString rol)
{
    m_judet = judet;
    json::object body;
    body["utilizator"] = s(utilizator);
    body["judet"] = s(judet);
    body["cod"] = s(cod);
    body["parola_noua"] = s(parolaNoua);
    body["rol"] = s(rol);
    const HttpResponse r = co_await post(*m_dio, QStringLiteral("parola_reset_token"), std::move(body));
    Reply::check(Reply::object(r), QStringLiteral("Eroare la resetare."));
}

QCoro::Task<json::object> ApiService::parolaEmailGet()
{
    co_return co_await tolerantGet(QStringLiteral("parola_email"));
}

QCoro::Task<void> ApiService::parolaEmailSet(QString email)
{
    json::object body;
    body["email"] = s(email);
    // The reply is dropped, so the caller learns of a failure only if tolerantPost throws.
    co_await tolerantPost(QStringLiteral("parola_email_set"), std::move(body));
}

QCoro::Task<void> ApiService::parolaSchimba(QString mod, QString parolaVeche, QString parolaNoua)
{
    json::object body;
    // An empty mod, null string included, is sent as "secretar"; any other value goes out
    // unchanged.
    body["mod"] = s(mod.isEmpty() ? QStringLiteral("secretar") : mod);
    body["parola_veche"] = s(parolaVeche);
    body["parola_noua"] = s(parolaNoua);
    co_await tolerantPost(QStringLiteral("parola_schimba"), std::move(body));
}

QCoro::Task<json::object> ApiService::trimiteContact(std::optional<QString> atasamentBase64, std::optional<QString> atasamentNume,
                                                     QString email, QString mesaj, QString nume, QString prenume, QString scoala)
{
    json::object body;
    body["nume"] = s(nume);
    body["prenume"] = s(prenume);
    body["scoala"] = s(scoala);
    body["email"] = s(email);
    body["mesaj"] = s(mesaj);
    // The attachment is sent whole or not at all: a name with empty data, say "a.pdf" and "",
    // leaves only the five text fields. The optionals are tested before they are dereferenced.
    if (atasamentNume && !atasamentNume->isEmpty() && atasamentBase64 && !atasamentBase64->isEmpty()) {
        body["atasament_nume"] = s(*atasamentNume);
        body["atasament_base64"] = s(*atasamentBase64);
    }
    const HttpResponse r = co_await post(*m_dio, QStringLiteral("mesaj_contact"), std::move(body));
    co_return Reply::object(r);
}

// Asks whether the build must be updated, without ever failing the caller on a standard exception:
// an unreachable server or an unusable reply counts as no update needed.
QCoro::Task<json::object> ApiService::checkVersiune(int buildNumber) const
{
    // Built outside the try block so that the handler can return it.
    json::object quiet;
    quiet["needs_update"] = false;
    try {
        // The client must outlive the co_await, since send goes on using its options after it
        // resumes; as a local it lives in the coroutine's frame.
        const HttpClient client = bareClient(secretariatPath, 10000, 10000);
        HttpRequest req;
        req.query = QueryItems{{QStringLiteral("action"), QStringLiteral("check_versiune")},
                               {QStringLiteral("judet"), QStringLiteral("bc")},
                               {QStringLiteral("versiune"), q(buildNumber)}};
        const HttpResponse r = co_await client.send(std::move(req));
        // A reference into `r`, which therefore has to stay alive until dataMap has produced the
        // result.
        const json::object &reply = Reply::object(r);
        co_return Reply::dataMap(reply);
    } catch (const std::exception &) {
        co_return quiet;
    }
}

// Returns the file's bytes, or none when the download fails. An accepted reply with an empty body
// still gives a value, an empty array.
QCoro::Task<std::optional<QByteArray>> ApiService::downloadUpdate() const
{
    try {
        const HttpClient client = bareClient(secretariatPath, 15000, 300000);
        HttpRequest req;
        req.query = QueryItems{{QStringLiteral("action"), QStringLiteral("download_update")},
                               {QStringLiteral("judet"), QStringLiteral("bc")},
                               {QStringLiteral("platforma"), QStringLiteral("linux")}};
        // Keeps decodeBody from touching the content, and makes send apply the byte limit instead
        // of the JSON one when the request sets none.
        req.responseType = ResponseType::Bytes;
        const HttpResponse r = co_await client.send(std::move(req));
        co_return r.bytes;
    } catch (const std::exception &) {
        // A body shorter than its declared length ends here too, because send throws for it: 900
        // bytes of 1000 give none, not a partial file.
        co_return std::nullopt;
    }
}

QCoro::Task<json::array> ApiService::getAniScolari()
{
    HttpResponse r = co_await get(*m_dio, QStringLiteral("an_scolar"));
    // The rows are returned without the objectsOnly step that getStructuri and getNiveluri apply.
    co_return Reply::listAt(Reply::object(std::move(r)), "ani");
}

QCoro::Task<json::array> ApiService::getClase(qint64 idAnScolar)
{
    QueryItems params;
    Params::add(params, QStringLiteral("id_an_scolar"), idAnScolar);
    HttpResponse r = co_await get(*m_dio, QStringLiteral("clase"), std::move(params));
    co_return Reply::listAt(Reply::object(std::move(r)), "clase");
}

QCoro::Task<json::array> ApiService::getStructuri()
{
    const HttpResponse r = co_await get(*m_dio, QStringLiteral("structuri"));
    // objectsOnly holds the rows to being objects, so callers can read members from each.
    co_return Reply::objectsOnly(Reply::listAt(Reply::object(r), "structuri"));
}

QCoro::Task<json::array> ApiService::getNiveluri()
{
    const HttpResponse r = co_await get(*m_dio, QStringLiteral("niveluri"));
    co_return Reply::objectsOnly(Reply::listAt(Reply::object(r), "niveluri"));
}

QCoro::Task<json::array> ApiService::getCatalogElevi(qint64 idClasaSiiir, qint64 idAnScolar)
{
    QueryItems params;
    Params::add(params, QStringLiteral("id_clasa_siiir"), idClasaSiiir);
    Params::add(params, QStringLiteral("id_an_scolar"), idAnScolar);
    HttpResponse r = co_await get(*m_dio, QStringLiteral("elevi"), std::move(params));
    co_return Reply::listAt(Reply::object(std::move(r)), "elevi");
}

// cnp is a number here, while loginCadre and loginElev take it as text.
QCoro::Task<json::object> ApiService::getSecretariatDateElev(qint64 cnp, qint64 idAnScolar, qint64 idClasaSiiir)
{
    QueryItems params;
    Params::add(params, QStringLiteral("cnp"), cnp);
    Params::add(params, QStringLiteral("id_an_scolar"), idAnScolar);
    Params::add(params, QStringLiteral("id_clasa_siiir"), idClasaSiiir);
    const HttpResponse r = co_await get(*m_dio, QStringLiteral("sec_date_elev"), std::move(params));
    co_return Reply::dataMap(Reply::object(r));
}
