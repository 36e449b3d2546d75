#include "core/net/http_client.h"

#include "core/net/api_errors.h"
#include "core/net/log_text.h"
#include "core/net/session_expiry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <coroutine>
#include <exception>
#include <map>
#include <memory>
#include <set>

namespace {
double g_timeScale = 1.0;
qint64 g_largeReplyBytes = largeReplyBytes;

int scaled(int ms) { return ms <= 0 ? ms : std::max(1, int(ms * g_timeScale)); }
} // namespace

void HttpClient::setTimeScaleForTests(double scale) { g_timeScale = scale; }
void HttpClient::setLargeReplyBytesForTests(qint64 bytes) { g_largeReplyBytes = bytes; }

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

bool isJsonContentType(const QByteArray &contentType)
{
    const QByteArray mime = contentType.split(';').value(0).trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

HttpClient::HttpClient(QNetworkAccessManager *nam, Options options)
    : m_nam(nam)
    , m_options(std::move(options))
{}

QUrl HttpClient::resolve(const QString &path, const QueryItems &query) const
{
    QUrl url = path.isEmpty() ? m_options.baseUrl : QUrl(path);
    if (!path.isEmpty() && url.scheme().isEmpty())
        url = m_options.baseUrl.resolved(QUrl(path));
    if (!query.isEmpty()) {
        QUrlQuery q;
        // Encode fully so '+', '&' and '=' inside values survive.
        for (const auto &[k, v] : query)
            q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(k)), QString::fromLatin1(QUrl::toPercentEncoding(v)));
        url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

namespace {
// Which phase a request is in, for picking the time-out that applies.
enum class Phase { Connecting, Sending, Receiving, Done };

// Resumes the awaiting coroutine once the reply has finished or has been
// destroyed (its network access went away with the request pending). QCoro's
// signal awaiter waits for `finished` only, and a reply deleted unfinished
// would leave the whole chain of awaiting coroutines suspended for ever.
struct ReplyEnded {
    QNetworkReply *reply;
    std::shared_ptr<bool> gone;

    bool await_ready() const noexcept { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> h)
    {
        // Whichever comes first resumes; nothing is disconnected from inside
        // a slot (the connections go with the reply).
        auto resumed = std::make_shared<bool>(false);
        QObject::connect(reply, &QNetworkReply::finished, [h, resumed]() {
            if (*resumed)
                return;
            *resumed = true;
            h.resume();
        });
        QObject::connect(reply, &QObject::destroyed, [h, resumed, gone = gone]() {
            if (*resumed)
                return;
            *resumed = true;
            *gone = true;
            h.resume();
        });
    }
    void await_resume() const noexcept {}
};

// Replies on the UI thread reach their callers in the order they ended,
// whether a large one was decoded on a worker meanwhile or not: a screen
// that asked twice sees its answers as the server gave them. Each reply
// takes a ticket when it ends and waits for the ones before it; with no
// large reply under way every ticket is due at once and nothing waits.
class ReplyOrder {
public:
    // The order of the application's thread; none on any other thread, whose
    // replies are decoded where they end, as they come.
    static ReplyOrder *here()
    {
        const QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        // Never destroyed: a reply may end while static destruction runs.
        static ReplyOrder *order = new ReplyOrder;
        return order;
    }

    class Ticket;
    // Resumes the coroutine when its ticket is due (at once when it is).
    struct Turn {
        Ticket &ticket;
        bool await_ready() { return !ticket.m_order || ticket.m_order->takeIfDue(ticket); }
        void await_suspend(std::coroutine_handle<> h) { ticket.m_order->m_waiting.emplace(ticket.m_number, h); }
        void await_resume() { ticket.m_delivered = true; }
    };

    class Ticket {
    public:
        Ticket()
            : m_order(here())
            , m_number(m_order ? m_order->m_next++ : 0)
        {}
        // A ticket given up unused (its coroutine went) lets the later ones pass.
        ~Ticket()
        {
            if (m_order && !m_delivered)
                m_order->skip(m_number);
        }
        Ticket(const Ticket &) = delete;
        Ticket &operator=(const Ticket &) = delete;
        bool ordered() const { return m_order != nullptr; }

    private:
        friend class ReplyOrder;
        ReplyOrder *m_order;
        quint64 m_number;
        bool m_delivered = false;
    };

private:
    bool takeIfDue(Ticket &t)
    {
        if (t.m_number != m_due)
            return false;
        t.m_delivered = true;
        advance();
        return true;
    }
    void skip(quint64 n)
    {
        m_waiting.erase(n);
        if (n == m_due)
            advance();
        else
            m_skipped.insert(n);
    }
    // The due ticket went to its caller: the next one is due. A reply that
    // waits for it resumes from the event loop, not inside this caller.
    void advance()
    {
        ++m_due;
        while (m_skipped.erase(m_due) > 0)
            ++m_due;
        if (auto it = m_waiting.find(m_due); it != m_waiting.end()) {
            const std::coroutine_handle<> h = it->second;
            m_waiting.erase(it);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, h] {
                    advance();
                    h.resume();
                },
                Qt::QueuedConnection);
        }
    }

    quint64 m_next = 0;
    quint64 m_due = 0;
    std::map<quint64, std::coroutine_handle<>> m_waiting;
    std::set<quint64> m_skipped;
};

// Runs `work` on the global pool and resumes the coroutine on the
// application's thread afterwards. The application waits for the pool
// before it goes, so the way back is there while the work runs.
struct OnWorker {
    std::function<void()> work;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h)
    {
        QObject *back = QCoreApplication::instance();
        QThreadPool::globalInstance()->start([work = std::move(work), h, back]() {
            work();
            QMetaObject::invokeMethod(
                back, [h] { h.resume(); }, Qt::QueuedConnection);
        });
    }
    void await_resume() const noexcept {}
};

// A body that carries a long list: the list itself, or one of the body's members.
bool longListIn(const json::value &body)
{
    constexpr std::size_t longList = 1000;
    if (const json::array *a = body.if_array())
        return a->size() >= longList;
    if (const json::object *o = body.if_object())
        for (const auto &kv : *o)
            if (const json::array *a = kv.value().if_array(); a && a->size() >= longList)
                return true;
    return false;
}

// The Romanian failure for a reply that ended with a network error; Qt's own
// (English) text goes to the debug output only.
TransportError::Kind kindOf(QNetworkReply::NetworkError err)
{
    switch (err) {
    case QNetworkReply::ConnectionRefusedError:
        return TransportError::Kind::ConnectionRefused;
    case QNetworkReply::HostNotFoundError:
        return TransportError::Kind::HostNotFound;
    case QNetworkReply::TimeoutError:
        return TransportError::Kind::ReceiveTimeout;
    case QNetworkReply::OperationCanceledError:
        return TransportError::Kind::Cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportError::Kind::TlsFailure;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProtocolFailure:
        return TransportError::Kind::Interrupted;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return TransportError::Kind::Redirected;
    default:
        return TransportError::Kind::ConnectionError;
    }
}

// Faults of the connection itself, as opposed to the errors Qt derives from
// an HTTP status (400 gives ProtocolInvalidOperationError, 404
// ContentNotFoundError, 500 InternalServerError...).
bool isConnectionFault(QNetworkReply::NetworkError err)
{
    return (err >= QNetworkReply::ConnectionRefusedError && err <= QNetworkReply::UnknownNetworkError)
           || err == QNetworkReply::ProxyConnectionClosedError || err == QNetworkReply::ProtocolFailure;
}

// Addresses are logged and kept without their query: a download address
// carries a token there, and Qt's own error texts quote the whole address.
[[noreturn]] void fail(TransportError::Kind kind, const QUrl &url, const QString &qtDetail, int status = 0)
{
    const QString detail = LogText::scrub(qtDetail);
    qDebug().noquote() << "HTTP" << LogText::url(url) << "failed:" << detail;
    if (kind == TransportError::Kind::Cancelled)
        throw RequestCancelled(detail);
    throw TransportError(kind, detail, status);
}
} // namespace

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) const
{
    if (m_options.hook)
        m_options.hook(request);
    const bool carriesToken = std::any_of(request.headers.cbegin(), request.headers.cend(), [](const auto &h) {
        return h.first.compare(QByteArrayLiteral("Authorization"), Qt::CaseInsensitive) == 0;
    });

    const QUrl url = resolve(request.path, request.query);
    QNetworkRequest qr(url);
    // A redirect is followed only within the request's own origin: the
    // repeated request carries the same credentials.
    qr.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                    request.followRedirects ? QNetworkRequest::SameOriginRedirectPolicy : QNetworkRequest::ManualRedirectPolicy);
    if (m_options.jsonContentTypeHeader)
        qr.setRawHeader("Content-Type", "application/json");
    QByteArray body;
    if (request.json) {
        // A long list sent (an import's records: tens of megabytes at a
        // county's size) is written on a worker, as a large reply is read.
        const QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread() && longListIn(*request.json)) {
            const QPointer<QNetworkAccessManager> nam(m_nam);
            OnWorker write{[&body, &request] { body = jr::serialize(*request.json); }};
            co_await write;
            // The network access went meanwhile: cancelled, as a request
            // waiting for its reply would be.
            if (!nam)
                fail(TransportError::Kind::Cancelled, url, QStringLiteral("network access destroyed"));
        } else {
            body = jr::serialize(*request.json);
        }
        qr.setRawHeader("Content-Type", "application/json");
    } else if (!request.rawBody.isEmpty() || !request.rawContentType.isEmpty()) {
        body = request.rawBody;
        qr.setRawHeader("Content-Type", request.rawContentType);
    }
    for (const auto &[k, v] : request.headers)
        qr.setRawHeader(k, v);

    const int connectMs = scaled(m_options.connectTimeoutMs);
    const int receiveMs = scaled(request.receiveTimeoutMs == 0 ? m_options.receiveTimeoutMs : request.receiveTimeoutMs);
    const int sendMs = scaled(request.sendTimeoutMs == 0 ? m_options.sendTimeoutMs : request.sendTimeoutMs);
    int totalMs = scaled(request.totalTimeoutMs);
    if (totalMs == 0)
        totalMs = receiveMs > 0 ? 4 * receiveMs : 4 * std::max(connectMs, 0);
    const qint64 maxBytes = request.maxBytes > 0                          ? request.maxBytes
                            : request.responseType == ResponseType::Bytes ? maxByteReplyBytes
                                                                          : maxJsonReplyBytes;

    QNetworkReply *reply = nullptr;
    switch (request.method) {
    case HttpMethod::Get:
        reply = m_nam->get(qr);
        break;
    case HttpMethod::Post:
        reply = m_nam->post(qr, body);
        break;
    case HttpMethod::Put:
        reply = m_nam->put(qr, body);
        break;
    case HttpMethod::Delete:
        reply = body.isEmpty() ? m_nam->deleteResource(qr) : m_nam->sendCustomRequest(qr, "DELETE", body);
        break;
    }

    // Connect time-out until the request is written (TCP and TLS done), then
    // the send time-out while the body goes out, then the receive time-out,
    // restarted by every chunk that arrives. Over all of it runs the total
    // deadline, which no trickle of bytes restarts.
    auto phase = std::make_shared<Phase>(Phase::Connecting);
    auto stopped = std::make_shared<std::optional<TransportError::Kind>>();
    QTimer timer;
    timer.setSingleShot(true);
    QTimer deadline;
    deadline.setSingleShot(true);
    auto arm = [&timer](int ms) {
        if (ms > 0)
            timer.start(ms);
        else
            timer.stop();
    };
    // Queued: the reply finishes (and this coroutine, which owns the timers,
    // resumes) from the event loop, not inside the signal that stops it.
    auto stop = [reply, stopped](TransportError::Kind why) {
        if (stopped->has_value())
            return;
        *stopped = why;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(&timer, &QTimer::timeout, reply, [phase, stop]() {
        switch (*phase) {
        case Phase::Connecting:
            stop(TransportError::Kind::ConnectTimeout);
            break;
        case Phase::Sending:
            stop(TransportError::Kind::SendTimeout);
            break;
        default:
            stop(TransportError::Kind::ReceiveTimeout);
            break;
        }
    });
    QObject::connect(&deadline, &QTimer::timeout, reply, [stop]() { stop(TransportError::Kind::Deadline); });
    const bool hasBody = request.method != HttpMethod::Get && !body.isEmpty();
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&, phase](qint64, qint64) {
        if (*phase == Phase::Connecting && hasBody) {
            *phase = Phase::Sending;
            arm(sendMs);
        }
    });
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
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [gotData, stop, maxBytes](qint64 received, qint64 total) {
        // Announced or received beyond the limit: stop before buffering it.
        if (received > maxBytes || total > maxBytes)
            stop(TransportError::Kind::TooLarge);
        else
            gotData();
    });
    arm(connectMs);
    if (totalMs > 0)
        deadline.start(totalMs);

    auto gone = std::make_shared<bool>(false);
    // A named awaiter: GCC 12 mishandles temporaries with members in co_await.
    ReplyEnded ended{reply, gone};
    co_await ended;
    // From here on every way out, an answer or a failure, waits for its turn.
    ReplyOrder::Ticket ticket;
    HttpResponse res;
    std::exception_ptr failure;
    bool large = false;
    try {
        if (*gone)
            fail(TransportError::Kind::Cancelled, url, QStringLiteral("network access destroyed"));
        *phase = Phase::Done;
        timer.stop();
        deadline.stop();
        QObject::disconnect(reply, nullptr, nullptr, nullptr);

        // Let go before a worker decodes the body: the reply is its network
        // access's child, and that may go meanwhile.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply, [](QNetworkReply *r) { r->deleteLater(); });

        res.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        res.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        for (const auto &pair : reply->rawHeaderPairs())
            res.headers.append(pair);

        if (stopped->has_value())
            fail(**stopped, url, reply->errorString());

        const QNetworkReply::NetworkError err = reply->error();
        if (res.status == 0)
            fail(kindOf(err), url, reply->errorString()); // no HTTP reply at all
        // A redirect that was not followed (to another origin) is no answer of
        // the platform, whatever statuses the operation accepts.
        if ((res.status >= 300 && res.status <= 399) || err == QNetworkReply::InsecureRedirectError
            || err == QNetworkReply::TooManyRedirectsError)
            fail(TransportError::Kind::Redirected, url,
                 QStringLiteral("redirect to ")
                     + LogText::url(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl()),
                 res.status);
        // The platform no longer knows the session this request carried.
        if (res.status == 401 && carriesToken && m_options.reportsSessionExpiry)
            SessionExpiry::report();
        res.bytes = reply->readAll();
        // The connection dropped after the status line: what came is not the reply.
        if (isConnectionFault(err))
            fail(kindOf(err) == TransportError::Kind::ConnectionError ? TransportError::Kind::Interrupted : kindOf(err),
                 url, reply->errorString(), res.status);
        const QByteArray declared = res.header("Content-Length");
        if (!declared.isEmpty() && res.header("Content-Encoding").isEmpty()) {
            bool ok = false;
            const qint64 length = declared.trimmed().toLongLong(&ok);
            if (ok && res.bytes.size() < length)
                fail(TransportError::Kind::Interrupted, url,
                     QStringLiteral("body of %1 bytes, %2 declared").arg(res.bytes.size()).arg(length), res.status);
        }
        if (res.bytes.size() > maxBytes)
            fail(TransportError::Kind::TooLarge, url, QStringLiteral("body of %1 bytes").arg(res.bytes.size()), res.status);

        if (!request.accept.contains(res.status)) {
            qDebug().noquote() << "HTTP" << LogText::url(url) << "status" << res.status;
            throw TransportError(TransportError::Kind::BadStatus, LogText::scrub(reply->errorString()), res.status,
                                 res.bytes, res.contentType);
        }

        // Decoding a large body (and reading it) takes the UI thread for tens
        // of milliseconds or more; a small one is done here, as it comes.
        large = ticket.ordered() && res.bytes.size() >= g_largeReplyBytes
                && (request.responseType != ResponseType::Bytes || request.read);
        if (!large) {
            decodeBody(res, request.responseType);
            if (request.read)
                request.read(res);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (large) {
        const QPointer<QNetworkAccessManager> nam(m_nam);
        OnWorker decode{[&res, &failure, &request] {
            try {
                decodeBody(res, request.responseType);
                if (request.read)
                    request.read(res);
            } catch (...) {
                failure = std::current_exception();
            }
        }};
        co_await decode;
        // The network access went while the body was decoded: the request is
        // cancelled, as one still waiting for its reply would be.
        if (!nam) {
            try {
                fail(TransportError::Kind::Cancelled, url, QStringLiteral("network access destroyed"));
            } catch (...) {
                failure = std::current_exception();
            }
        }
    }
    ReplyOrder::Turn turn{ticket};
    co_await turn;
    if (failure)
        std::rethrow_exception(failure);
    co_return res;
}

void decodeBody(HttpResponse &res, ResponseType type)
{
    switch (type) {
    case ResponseType::Bytes:
        break;
    case ResponseType::Text:
        res.isText = true;
        res.text = QString::fromUtf8(res.bytes);
        break;
    case ResponseType::Json:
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
}
