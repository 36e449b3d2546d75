#include "modules/contracte/contracte_api.h"

#include "core/net/api_errors.h"
#include "core/net/server_text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrlQuery>

namespace Contracte {

namespace {
// The contracts client waits as long as the session's own client does.
constexpr int kConnectMs = 15000;
constexpr int kReceiveMs = 30000;

// "<base>/script" and the query items the script carries.
QPair<QString, QueryItems> splitScript(const QString &script)
{
    const qsizetype q = script.indexOf(u'?');
    if (q < 0)
        return {script, {}};
    QueryItems items;
    const QUrlQuery query(script.mid(q + 1));
    for (const auto &[k, v] : query.queryItems(QUrl::FullyDecoded))
        items.append({k, v});
    return {script.left(q), items};
}
} // namespace

ApiService::ApiService(QNetworkAccessManager *nam, QUrl base, Headers headers, Renew renew, Ended ended)
    : m_nam(nam)
    , m_base(std::move(base))
    , m_headers(std::move(headers))
    , m_renew(std::move(renew))
    , m_ended(std::move(ended))
{
    QString path = m_base.path();
    if (!path.endsWith(u'/'))
        m_base.setPath(path + u'/');
}

QUrl ApiService::scriptUrl(const QString &script) const { return m_base.resolved(QUrl(script)); }

HttpClient ApiService::client() const
{
    HttpClient::Options o;
    o.baseUrl = m_base;
    o.connectTimeoutMs = kConnectMs;
    o.receiveTimeoutMs = kReceiveMs;
    o.jsonContentTypeHeader = false;
    // A 401 of this back end says nothing about the platform's own session.
    o.reportsSessionExpiry = false;
    return HttpClient(m_nam, std::move(o));
}

json::object ApiService::failure(const QString &message)
{
    json::object o;
    o["success"] = false;
    o["message"] = jr::toJson(message);
    o["data"] = nullptr;
    return o;
}

namespace {
QByteArray authorizationOf(const HeaderList &headers)
{
    for (const auto &[k, v] : headers) {
        if (k.compare("Authorization", Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}
} // namespace

QCoro::Task<json::object> ApiService::exchange(HttpRequest request) const
{
    request.accept = StatusRange::any();
    request.responseType = ResponseType::Bytes;
    // Replies are JSON data: the platform client's cap, not the one of files.
    request.maxBytes = maxJsonReplyBytes;
    const HttpClient http = client();
    HttpResponse res;
    // A refused token is renewed once (the contracts token may expire while
    // the main session lives); a second refusal ends the contracts session.
    for (int attempt = 0; attempt < 2; ++attempt) {
        HttpRequest r = request;
        if (m_headers)
            r.headers = m_headers();
        // One connection per request, closed afterwards.
        r.headers.append({QByteArrayLiteral("Connection"), QByteArrayLiteral("close")});
        const QByteArray sent = authorizationOf(r.headers);
        try {
            auto task = http.send(std::move(r));
            res = co_await std::move(task);
        } catch (const TransportError &e) {
            co_return failure(QStringLiteral("Eroare rețea: ") + e.message());
        } catch (const std::exception &e) {
            co_return failure(QStringLiteral("Eroare rețea: ") + errorMessage(e));
        }
        if (res.status != 401 || sent.isEmpty() || !m_renew)
            break;
        if (attempt == 1) {
            if (m_ended)
                m_ended();
            co_return failure(sessionEnded);
        }
        auto renewal = m_renew(sent);
        const bool renewed = co_await std::move(renewal);
        if (!renewed)
            co_return failure(sessionEnded);
    }
    co_return parseResponse(res.status, res.contentType, res.bytes);
}

QCoro::Task<json::object> ApiService::get(QString script, QueryItems query) const
{
    auto [path, items] = splitScript(script);
    for (const auto &[k, v] : query) {
        bool replaced = false;
        for (auto &item : items) {
            if (item.first == k) {
                item.second = v;
                replaced = true;
            }
        }
        if (!replaced)
            items.append({k, v});
    }
    // A name given twice in the script keeps one item.
    QueryItems unique;
    for (const auto &item : items) {
        if (std::none_of(unique.cbegin(), unique.cend(), [&](const auto &u) { return u.first == item.first; }))
            unique.append(item);
    }
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.path = path;
    r.query = unique;
    auto task = exchange(std::move(r));
    co_return co_await std::move(task);
}

QCoro::Task<json::object> ApiService::post(QString script, json::object body) const
{
    auto [path, items] = splitScript(script);
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.path = path;
    r.query = items;
    r.json = json::value(std::move(body));
    auto task = exchange(std::move(r));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QByteArray>> ApiService::download(QString script, qint64 id, QString token) const
{
    HttpClient::Options o;
    o.baseUrl = m_base;
    o.connectTimeoutMs = kConnectMs;
    o.receiveTimeoutMs = kReceiveMs;
    o.jsonContentTypeHeader = false;
    o.reportsSessionExpiry = false;
    const HttpClient http(m_nam, std::move(o));
    HttpRequest r;
    r.method = HttpMethod::Get;
    r.path = script;
    r.query = {{QStringLiteral("action"), QStringLiteral("download")},
               {QStringLiteral("id"), QString::number(id)},
               {QStringLiteral("token"), token}};
    r.accept = StatusRange::any();
    r.responseType = ResponseType::Bytes;
    r.followRedirects = false;
    HttpResponse res;
    try {
        auto sent = http.send(std::move(r));
        res = co_await std::move(sent);
    } catch (const TransportError &e) {
        if (e.kind() == TransportError::Kind::Redirected)
            co_return std::nullopt;
        throw;
    }
    if (res.status != 200)
        co_return std::nullopt;
    if (std::optional<QString> refusal = downloadRefusal(res.contentType, res.bytes))
        throw ApiException(*refusal);
    co_return res.bytes;
}

std::optional<QString> ApiService::bridgeToken(const json::value *token)
{
    if (!token || !token->is_string() || token->get_string().size() > size_t(maxTokenChars))
        return std::nullopt;
    const QString t = jr::fromJson(token->get_string());
    const bool visible = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
    if (t.isEmpty() || !visible)
        return std::nullopt;
    return t;
}

std::optional<QString> ApiService::downloadRefusal(const QByteArray &contentType, const QByteArray &body)
{
    // A stored file is a document, never a page or an envelope: a login
    // page, an error page or a JSON refusal in its place is no file to keep.
    const QByteArray mime = contentType.split(';').value(0).trimmed().toLower();
    qsizetype i = 0;
    while (i < body.size() && i < 4096 && QChar::isSpace(uchar(body.at(i))))
        ++i;
    const QByteArray head = body.mid(i, 512);
    const bool json = isJsonContentType(contentType) || head.startsWith('{') || head.startsWith('[');
    const bool html = mime == "text/html" || mime == "application/xhtml+xml"
        || head.startsWith("<!") || head.toLower().startsWith("<html") || ServerText::isMarkup(head.left(64));
    if (json) {
        const json::object reply = parseResponse(200, contentType, body);
        if (std::optional<QString> m = ServerText::message(reply.if_contains("message"));
            m && !jr::isTrue(reply.if_contains("success")))
            return *m;
        return downloadRefused;
    }
    if (html)
        return downloadRefused;
    return std::nullopt;
}

QString ApiService::bodyText(const QByteArray &contentType, const QByteArray &body)
{
    static const QRegularExpression charsetRe(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString type = QString::fromLatin1(contentType);
    const QRegularExpressionMatch m = charsetRe.match(type);
    if (m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
        return QString::fromUtf8(body);
    }
    const QString mime = type.section(u';', 0, 0).trimmed().toLower();
    if (mime == QLatin1String("application/json"))
        return QString::fromUtf8(body);
    return QString::fromLatin1(body);
}

QString ApiService::scurtExtract(const QString &body)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]+>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString s = body;
    s.replace(tags, QStringLiteral(" "));
    s.replace(blanks, QStringLiteral(" "));
    s = s.trimmed();
    if (s.size() <= 120)
        return s;
    return s.left(120) + QStringLiteral("...");
}

json::object ApiService::parseResponse(int status, const QByteArray &contentType, const QByteArray &body)
{
    const bool declaredJson = contentType.toLower().contains("application/json");
    // A UTF-8 body is decoded as it came: no text copy of a large list.
    const bool utf8Body = (declaredJson && !contentType.toLower().contains("charset"))
        || contentType.toLower().contains("charset=utf-8") || contentType.toLower().contains("charset=\"utf-8\"");
    if (utf8Body) {
        qsizetype i = 0;
        while (i < body.size() && QChar::isSpace(uchar(body.at(i))))
            ++i;
        if (declaredJson || (i < body.size() && (body.at(i) == '{' || body.at(i) == '[')))
            return parseJson(body);
    }
    const QString text = bodyText(contentType, body);
    const QString lead = text.trimmed();
    const bool isJson = declaredJson || lead.startsWith(u'{') || lead.startsWith(u'[');
    if (!isJson) {
        QString cut = text.size() > 200 ? text.left(200) + QStringLiteral("...") : text;
        // An error page or a PHP report is not for the user: its Romanian
        // stand-in (the raw text goes to the log).
        // Bytes that are no text say nothing the user can read either, and
        // control characters never reach a message.
        QString shown = ServerText::isBinary(body) ? ServerText::faultPage
                                                   : ServerText::fault(text.left(ServerText::maxChars * 8)).value_or(scurtExtract(cut));
        shown.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
        json::object o = failure(QStringLiteral("Server %1: %2").arg(status).arg(shown));
        o["_raw_status"] = std::int64_t(status);
        return o;
    }
    return parseJson(text.toUtf8());
}

json::object ApiService::parseJson(const QByteArray &utf8)
{
    std::optional<json::value> v = jr::parse(utf8);
    if (!v) {
        json::error_code ec;
        (void)json::parse(json::string_view(utf8.constData(), size_t(utf8.size())), ec);
        const QString why = ec ? QString::fromStdString(ec.message()) : QStringLiteral("corp gol");
        return failure(QStringLiteral("Răspuns JSON invalid: ") + why);
    }
    if (!v->is_object())
        return failure(QStringLiteral("Răspuns JSON invalid: răspunsul nu este un obiect JSON"));
    json::object &o = v->as_object();
    // The screens show `message` as it is: a server's error report there
    // (an error page, a PHP warning) gives way to its Romanian stand-in.
    if (json::value *m = o.if_contains("message"); m && m->is_string()) {
        if (std::optional<QString> f = ServerText::fault(jr::fromJson(json::string_view(m->get_string()).substr(0, ServerText::maxChars * 32))))
            *m = jr::toJson(*f);
    }
    return std::move(o);
}

} // namespace Contracte
