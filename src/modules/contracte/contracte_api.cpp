// The contracts client's exchange: a row's request with the headers of the
// moment, one connection each, the 401 renewal and the session-ended
// refusal; and the stored files' plain GET.
#include "modules/contracte/contracte_api.h"

#include "core/net/api_errors.h"
#include "core/net/api_reply.h"

namespace Contracte {

namespace {
// The contracts client waits as long as the session's own client does.
constexpr int kConnectMs = 15000;
constexpr int kReceiveMs = 30000;

QByteArray authorizationOf(const HeaderList &headers)
{
    for (const auto &[k, v] : headers) {
        if (k.compare("Authorization", Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// The bytes of a stored file, by a request without the session's headers.
QCoro::Task<std::optional<QByteArray>> fetchFile(HttpClient http, HttpRequest r)
{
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
    if (std::optional<QString> refusal = AdminClient::downloadRefusal(res.contentType, res.bytes))
        throw ApiException(*refusal);
    co_return res.bytes;
}
} // namespace

AdminClient::AdminClient(QNetworkAccessManager *nam, QUrl base, Headers headers, Renew renew, Ended ended)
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

HttpClient AdminClient::client() const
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

QCoro::Task<json::object> AdminClient::run(std::string_view op, Rows::Args args) const
{
    return run(rows()[op], std::move(args));
}

QCoro::Task<json::object> AdminClient::run(const Rows::Action &row, Rows::Args args) const
{
    const HttpRequest request = Rows::request(row, args, std::nullopt);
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
            co_return Reply::envelopeRefusal(QStringLiteral("Eroare rețea: ") + e.message());
        } catch (const std::exception &e) {
            co_return Reply::envelopeRefusal(QStringLiteral("Eroare rețea: ") + errorMessage(e));
        }
        if (res.status != 401 || sent.isEmpty() || !m_renew)
            break;
        if (attempt == 1) {
            if (m_ended)
                m_ended();
            co_return Reply::envelopeRefusal(sessionEnded);
        }
        auto renewal = m_renew(sent);
        const bool renewed = co_await std::move(renewal);
        if (!renewed)
            co_return Reply::envelopeRefusal(sessionEnded);
    }
    Rows::Outcome out = Rows::unpack(row, std::move(res), args);
    co_return std::move(out.value.as_object());
}

QCoro::Task<std::optional<QByteArray>> AdminClient::download(std::string_view op, qint64 id, QString token) const
{
    HttpRequest r = Rows::request(rows()[op], {Rows::arg(id), Rows::arg(token)}, std::nullopt);
    r.accept = StatusRange::any();
    r.followRedirects = false;
    return fetchFile(client(), std::move(r));
}

} // namespace Contracte
