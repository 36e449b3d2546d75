/*
 * Turns a request into one network call, and its outcome into a response or a thrown
 * TransportError. send() builds the URL and headers, starts the call and suspends, while signal
 * handlers move a shared phase forward and re-arm a single timer. Once the reply ends, the checks
 * run in a fixed order: a time-out, then a missing HTTP status, then a status the request does not
 * accept. Only after these is the body decoded.
 */
#include "core/http_client.h"

#include "core/api_errors.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

namespace {
double g_timeScale = 1.0;

int scaled(int ms)
{
    // Zero and negative limits pass unchanged, since they mean no limit to the timer. A positive
    // one stays at least 1, so a small scale cannot switch it off: at 0.001, 15000 gives 15 and
    // 200 gives 1.
    return ms <= 0 ? ms : std::max(1, int(ms * g_timeScale));
}
} // namespace

void HttpClient::setTimeScaleForTests(double scale) { g_timeScale = scale; }

QByteArray HttpResponse::header(const QByteArray &name) const
{
    // The first match in list order wins; an absent header and an empty one both give an empty
    // array.
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

bool isJsonContentType(const QByteArray &contentType)
{
    // Parameters and case are dropped first, so "Application/JSON; charset=utf-8" counts, as does
    // "application/problem+json" by its suffix.
    const QByteArray mime = contentType.split(';').value(0).trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

HttpClient::HttpClient(QNetworkAccessManager *nam, Options options)
    : m_nam(nam)
    , m_options(std::move(options))
{
}

QUrl HttpClient::resolve(const QString &path, const QueryItems &query) const
{
    QUrl url = path.isEmpty() ? m_options.baseUrl : QUrl(path);
    // Relative rules apply: on a base path of /api/, "users" gives /api/users but "/users" gives
    // /users. A base path of /api without the final slash loses that segment.
    if (!path.isEmpty() && url.scheme().isEmpty())
        url = m_options.baseUrl.resolved(QUrl(path));
    if (!query.isEmpty()) {
        QUrlQuery q;
        // Encode fully so '+', '&' and '=' inside values survive.
        for (const auto &[k, v] : query)
            q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(k)),
                           QString::fromLatin1(QUrl::toPercentEncoding(v)));
        // This replaces any query the path itself carried; with no items given, the path's own
        // query stays.
        url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

namespace {
// Which phase a request is in, for picking the time-out that applies.
enum class Phase { Connecting, Sending, Receiving, Done };
} // namespace

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) const
{
    if (m_options.hook)
        m_options.hook(request);

    QNetworkRequest qr(resolve(request.path, request.query));
    qr.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (m_options.jsonContentTypeHeader)
        qr.setRawHeader("Content-Type", "application/json");
    QByteArray body;
    if (request.json) {
        body = jr::serialize(*request.json);
        qr.setRawHeader("Content-Type", "application/json");
    } else if (!request.rawBody.isEmpty() || !request.rawContentType.isEmpty()) {
        body = request.rawBody;
        qr.setRawHeader("Content-Type", request.rawContentType);
    }
    // Set last, because setRawHeader overwrites an earlier value of the same name: a Content-Type
    // among the request's headers wins over those above.
    for (const auto &[k, v] : request.headers)
        qr.setRawHeader(k, v);

    // A request's 0 takes the client's limit, while its negative value switches that limit off.
    // The numbers are copied before the wait, and nothing after it reads the client's members.
    const int connectMs = scaled(m_options.connectTimeoutMs);
    const int receiveMs = scaled(request.receiveTimeoutMs == 0 ? m_options.receiveTimeoutMs : request.receiveTimeoutMs);
    const int sendMs = scaled(request.sendTimeoutMs == 0 ? m_options.sendTimeoutMs : request.sendTimeoutMs);

    QNetworkReply *reply = nullptr;
    switch (request.method) {
    case HttpMethod::Get: reply = m_nam->get(qr); break;
    case HttpMethod::Post: reply = m_nam->post(qr, body); break;
    case HttpMethod::Put: reply = m_nam->put(qr, body); break;
    case HttpMethod::Delete:
        // deleteResource() has no way to carry a body, so a DELETE with one goes out as a custom
        // verb.
        reply = body.isEmpty() ? m_nam->deleteResource(qr) : m_nam->sendCustomRequest(qr, "DELETE", body);
        break;
    }
    QPointer<QNetworkReply> guard(reply);

    // Connect time-out until the request is written (TCP and TLS done), then
    // the send time-out while the body goes out, then the receive time-out,
    // restarted by every chunk that arrives.
    auto phase = std::make_shared<Phase>(Phase::Connecting);
    // An abort by itself reads as a cancellation; this record is what tells a time-out from one,
    // and which limit ran out.
    auto timedOut = std::make_shared<std::optional<TransportError::Kind>>();
    QTimer timer;
    timer.setSingleShot(true);
    auto arm = [&timer](int ms) {
        if (ms > 0)
            timer.start(ms);
        else
            timer.stop();
    };
    QObject::connect(&timer, &QTimer::timeout, reply, [reply, phase, timedOut]() {
        switch (*phase) {
        case Phase::Connecting: *timedOut = TransportError::Kind::ConnectTimeout; break;
        case Phase::Sending: *timedOut = TransportError::Kind::SendTimeout; break;
        default: *timedOut = TransportError::Kind::ReceiveTimeout; break;
        }
        // Queued: the reply finishes (and this coroutine, which owns the
        // timer, resumes) from the event loop, not inside the timer's signal.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    // Without bytes to send there is no Sending phase: the request goes from Connecting straight
    // to Receiving.
    const bool hasBody = request.method != HttpMethod::Get && !body.isEmpty();
    // Only the first progress signal arms the timer, so the send limit covers the whole upload and
    // not each piece of it.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&, phase](qint64, qint64) {
        if (*phase == Phase::Connecting && hasBody) {
            *phase = Phase::Sending;
            arm(sendMs);
        }
    });
    // If the answer began before the request was fully written, the phase is already Receiving and
    // a late signal must not restart the timer.
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [&, phase]() {
        if (*phase == Phase::Connecting || *phase == Phase::Sending) {
            *phase = Phase::Receiving;
            arm(receiveMs);
        }
    });
    auto gotData = [&, phase]() {
        if (*phase != Phase::Done) {
            *phase = Phase::Receiving;
            arm(receiveMs);
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, gotData);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, gotData);
    arm(connectMs);

    // A reply that has already finished will not emit the signal again, so it must not be waited
    // for.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    *phase = Phase::Done;
    timer.stop();
    // The handlers hold references to locals of this coroutine, and the reply outlives it until
    // deleteLater() takes effect; a later signal must not reach them.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);

    // From here the reply is released on every way out, including the throws below.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply, [](QNetworkReply *r) { r->deleteLater(); });

    HttpResponse res;
    // A missing attribute converts to 0, which is how the absence of an HTTP reply is recognised
    // below.
    res.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    res.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    for (const auto &pair : reply->rawHeaderPairs())
        res.headers.append(pair);
    res.bytes = reply->readAll();

    // Comes before the status checks, since a reply cut off halfway through its body may already
    // carry a 200.
    if (timedOut->has_value())
        throw TransportError(**timedOut, reply->errorString());

    const QNetworkReply::NetworkError err = reply->error();
    if (res.status == 0) {
        // No HTTP reply at all.
        throw TransportError(err == QNetworkReply::OperationCanceledError ? TransportError::Kind::Cancelled
                                                                          : TransportError::Kind::ConnectionError,
                             reply->errorString());
    }
    // The accept list alone decides: a 404 named in it is returned as an ordinary response,
    // although Qt reports an error for it.
    if (!request.accept.contains(res.status))
        throw TransportError(TransportError::Kind::BadStatus, reply->errorString(), res.status, res.bytes, res.contentType);

    switch (request.responseType) {
    case ResponseType::Bytes:
        break;
    case ResponseType::Text:
        res.isText = true;
        res.text = QString::fromUtf8(res.bytes);
        break;
    case ResponseType::Json:
        // An empty body of a JSON type becomes null. A body of another type, or one that does not
        // parse, ends up as text with isText set, and nothing is thrown.
        if (isJsonContentType(res.contentType)) {
            if (res.bytes.trimmed().isEmpty()) {
                res.json = json::value(nullptr);
                break;
            }
            if (auto v = jr::parse(res.bytes)) {
                res.json = std::move(*v);
                break;
            }
        }
        res.isText = true;
        res.text = QString::fromUtf8(res.bytes);
        break;
    }
    co_return res;
}
