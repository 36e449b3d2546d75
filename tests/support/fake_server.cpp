/*
 * Answers HTTP requests on the loopback interface from a script. handleRequest() turns an incoming
 * request into a Request, stores it in m_requests, emits the signal, then asks take() for a Reply
 * and writes it out whole, late, in pieces or not at all. Request::action() is the common key:
 * take() looks replies up by it, and last(), count() and waitFor() search the record by it.
 * Sockets and timers depend on the event loop, so a test has to keep it running while it waits.
 */
#include "fake_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace json = boost::json;

namespace fake {

namespace {
// Strings come back without quotes and null as a null QString; other values are serialised, so 5
// gives "5" and true gives "true".
QString jsonText(const json::value &v)
{
    if (v.is_string())
        return QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size()));
    if (v.is_null())
        return QString();
    const std::string s = json::serialize(v);
    return QString::fromStdString(s);
}
} // namespace

QString Request::queryText() const
{
    QStringList items;
    for (const auto &[k, v] : query)
        items << k + u'=' + v;
    return items.join(u'&');
}

QString Request::bodyAsText() const { return QString::fromUtf8(body); }

// The first match wins when a key is repeated. A missing key and an empty value both read as
// empty; hasQuery() tells them apart.
QString Request::queryValue(const QString &key) const
{
    for (const auto &[k, v] : query) {
        if (k == key)
            return v;
    }
    return {};
}

bool Request::hasQuery(const QString &key) const
{
    for (const auto &kv : query) {
        if (kv.first == key)
            return true;
    }
    return false;
}

QStringList Request::queryKeys() const
{
    QStringList keys;
    for (const auto &kv : query)
        keys << kv.first;
    return keys;
}

QByteArray Request::header(const QByteArray &name) const
{
    for (const auto &[k, v] : headers) {
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

bool Request::hasHeader(const QByteArray &name) const
{
    for (const auto &kv : headers) {
        if (kv.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList Request::bodyKeys() const
{
    QStringList keys;
    if (json && json->is_object()) {
        for (const auto &kv : json->get_object())
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    }
    return keys;
}

// The pointer reaches into this Request's own json, so it is valid only while the Request lives
// and json is unchanged. A member holding null still gives a non-null pointer.
const json::value *Request::bodyValue(const char *key) const
{
    if (!json || !json->is_object())
        return nullptr;
    return json->get_object().if_contains(key);
}

QString Request::bodyText(const char *key) const
{
    const json::value *v = bodyValue(key);
    return v ? jsonText(*v) : QString();
}

// Presence decides, not content: "?action=" yields an empty action even when the body names one.
QString Request::action() const
{
    if (hasQuery(QStringLiteral("action")))
        return queryValue(QStringLiteral("action"));
    if (hasQuery(QStringLiteral("raport")))
        return queryValue(QStringLiteral("raport"));
    if (bodyValue("action"))
        return bodyText("action");
    if (bodyValue("raport"))
        return bodyText("raport");
    return {};
}

Reply Reply::json(const json::value &v, int status)
{
    Reply r;
    r.status = status;
    const std::string s = json::serialize(v);
    r.body = QByteArray(s.data(), qsizetype(s.size()));
    return r;
}

// The text goes out exactly as given and is not parsed, so a test can also send malformed JSON. It
// must be null-terminated, since the length is taken from the terminator.
Reply Reply::json(const char *jsonText, int status)
{
    Reply r;
    r.status = status;
    r.body = QByteArray(jsonText);
    return r;
}

Reply Reply::text(const QByteArray &body, int status, const QByteArray &type)
{
    Reply r;
    r.status = status;
    r.contentType = type;
    r.body = body;
    return r;
}

Reply Reply::bytes(const QByteArray &body, const QByteArray &type, int status)
{
    Reply r;
    r.status = status;
    r.contentType = type;
    r.body = body;
    return r;
}

Reply Reply::ok(const json::value &data)
{
    json::object o;
    o["success"] = true;
    o["data"] = data;
    return json(o);
}

Reply Reply::refused(const QString &message)
{
    json::object o;
    o["success"] = false;
    // A null message leaves the member out, while an empty but non-null one sends "message":"".
    if (!message.isNull()) {
        const QByteArray u = message.toUtf8();
        o["message"] = json::string(json::string_view(u.constData(), size_t(u.size())));
    }
    return json(o);
}

Reply Reply::redirect(const QUrl &to, int status)
{
    Reply r = text("", status);
    r.headers.append({"Location", to.toEncoded()});
    return r;
}

Server::Server(QObject *parent)
    : QAbstractHttpServer(parent)
{}

// listen() returns the port really bound, or 0 on failure. That value is kept because baseUrl()
// needs it when port 0 was asked for.
bool Server::start(quint16 port)
{
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QUrl Server::baseUrl() const
{
    QUrl u;
    u.setScheme(QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_port);
    return u;
}

static QString key(const QString &path, const QString &action) { return path + u'|' + action; }

// Replaces whatever was scripted for this key, including the rest of a queue set by onQueue().
void Server::on(const QString &path, const QString &action, Reply reply)
{
    m_script.insert(key(path, action), QList<Reply>{std::move(reply)});
}

void Server::onQueue(const QString &path, const QString &action, QList<Reply> replies)
{
    m_script.insert(key(path, action), std::move(replies));
}

void Server::clearScript() { m_script.clear(); }

// Tries the exact action first, then the entry for any action: "/api" with action "login" looks up
// "/api|login", then "/api|". The handler comes last, and nullopt makes handleRequest() send its
// 404.
std::optional<Reply> Server::take(const Request &r)
{
    for (const QString &k : {key(r.path, r.action()), key(r.path, QString())}) {
        auto it = m_script.find(k);
        if (it == m_script.end() || it->isEmpty())
            continue;
        // Only a queue of two or more shrinks. Replies A, B answer A, B, B and so on.
        if (it->size() > 1)
            return it->takeFirst();
        return it->first();
    }
    if (m_handler)
        return m_handler(r);
    return std::nullopt;
}

// The result points into m_requests, so don't keep it across event processing or clearRequests():
// a new request may move the list's storage.
const Request *Server::last(const QString &action) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (action.isEmpty() || it->action() == action)
            return &*it;
    }
    return nullptr;
}

// Unlike last(), an empty action is no wildcard here: it counts the requests that carry no action.
int Server::count(const QString &action) const
{
    int n = 0;
    for (const Request &r : m_requests)
        n += r.action() == action ? 1 : 0;
    return n;
}

// A matching request already on record satisfies this at once, so call clearRequests() first when
// a fresh one is meant.
bool Server::waitFor(const QString &action, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!last(action)) {
        if (t.elapsed() > timeoutMs)
            return false;
        // Events are handled here because the server shares this thread: blocking instead would
        // keep the awaited request from being read.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool Server::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request rec;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        rec.method = "GET";
        break;
    case QHttpServerRequest::Method::Post:
        rec.method = "POST";
        break;
    case QHttpServerRequest::Method::Put:
        rec.method = "PUT";
        break;
    case QHttpServerRequest::Method::Delete:
        rec.method = "DELETE";
        break;
    default:
        rec.method = "OTHER";
        break;
    }
    rec.path = request.url().path();
    const auto items = QUrlQuery(request.url()).queryItems(QUrl::FullyDecoded);
    for (const auto &kv : items)
        rec.query.append(kv);
    rec.headers = request.headers();
    rec.body = request.body();
    const QByteArray type = rec.header("Content-Type");
    // Multipart bodies are split into parts; other non-empty bodies are tried as JSON whatever
    // their content type. A parse error is no failure, it just leaves rec.json unset.
    if (type.startsWith("multipart/form-data")) {
        rec.parts = parseMultipart(type, rec.body);
    } else if (!rec.body.isEmpty()) {
        json::error_code ec;
        json::value v = json::parse(json::string_view(rec.body.constData(), size_t(rec.body.size())), ec);
        if (!ec)
            rec.json = std::move(v);
    }
    // The list gets a copy, so a slot or handler may clear the record while take() still reads
    // rec. The signal comes before the lookup, so a directly connected slot can still script the
    // reply to this very request.
    m_requests.append(rec);
    Q_EMIT requestRecorded();

    Reply reply;
    if (auto scripted = take(rec)) {
        reply = *scripted;
    } else {
        reply = Reply::json(R"({"success":false,"message":"Acțiune necunoscută pe serverul de test."})", 404);
    }

    if (reply.hangUp) {
        socket->disconnectFromHost();
        return true;
    }
    // The client may close the socket before a delayed write runs. The guarded pointer then turns
    // null, and the lambdas below check it before they write.
    QPointer<QTcpSocket> alive(socket);
    // cutAfter is tested against 0 because cutAt(0) is valid and sends headers only. These replies
    // return before delayMs and heldBy are looked at.
    if (reply.trickleMs > 0 || reply.cutAfter >= 0) {
        // Written by hand: the responder sends a body in one piece.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: " + reply.contentType
                          + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
        for (const auto &h : reply.headers)
            head += h.first + ": " + h.second + "\r\n";
        socket->write(head + "\r\n");
        // With a 100-byte body and cutAt(10), the client is promised 100 bytes, gets 10, and sees
        // the connection close about 50 ms later. Cutting wins over trickling when both are set.
        if (reply.cutAfter >= 0) {
            socket->write(reply.body.left(reply.cutAfter));
            socket->flush();
            QTimer::singleShot(50, this, [alive]() {
                if (alive)
                    alive->disconnectFromHost();
            });
            return true;
        }
        // The counter is shared because the lambda is not mutable. A 3-byte body at 10 ms sends
        // its bytes at about 10, 20 and 30 ms; the fourth tick stops and deletes the timer.
        auto sent = std::make_shared<qsizetype>(0);
        auto timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, this, [alive, timer, sent, body = reply.body]() {
            if (!alive || *sent >= body.size()) {
                timer->stop();
                timer->deleteLater();
                return;
            }
            alive->write(body.mid(*sent, 1));
            ++*sent;
        });
        timer->start(reply.trickleMs);
        return true;
    }
    // The responder can be moved but not copied, so a shared pointer lets the lambda be copied and
    // keeps the responder alive until a late answer is written.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    auto respond = [responder, alive, reply]() {
        if (!alive)
            return;
        responder->writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
        responder->writeHeader(QByteArrayLiteral("Content-Type"), reply.contentType);
        responder->writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(reply.body.size()));
        for (const auto &h : reply.headers)
            responder->writeHeader(h.first, h.second);
        // Keep-alive after an error status confuses QHttpServer 6.4; close instead.
        if (reply.status >= 400)
            responder->writeHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
        responder->writeBody(reply.body);
    };
    // A hold takes precedence over a delay. If the object is already gone, heldBy is null and the
    // reply follows delayMs or goes out at once.
    if (reply.heldBy)
        connect(reply.heldBy, &QObject::destroyed, this, respond);
    else if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, respond);
    else
        respond();
    return true;
}

void Server::missingHandler(const QHttpServerRequest &, QTcpSocket *) {}

// Walks from delimiter to delimiter. Without a boundary the list is empty; a body that breaks off
// gives just the parts completed before the break.
QList<Part> parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    QList<Part> parts;
    const qsizetype b = contentType.indexOf("boundary=");
    if (b < 0)
        return parts;
    QByteArray boundary = contentType.mid(b + 9).trimmed();
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    // A boundary of "xyz" appears in the body as "--xyz", and as "--xyz--" after the last part,
    // which ends the loop.
    const QByteArray delim = "--" + boundary;
    qsizetype pos = body.indexOf(delim);
    while (pos >= 0) {
        pos += delim.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2; // CRLF
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        const QByteArray head = body.mid(pos, headerEnd - pos);
        // The CRLF before a delimiter belongs to the delimiter, not to the data. With headerEnd 50
        // and next 60, the data is the 6 bytes from 54 to 59.
        const qsizetype next = body.indexOf("\r\n" + delim, headerEnd + 4);
        if (next < 0)
            break;
        Part p;
        p.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        for (const QByteArray &line : head.split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-type:"))
                p.contentType = l.mid(13).trimmed();
            if (l.toLower().startsWith("content-disposition:")) {
                auto field = [&](const QByteArray &name) {
                    const qsizetype i = l.indexOf(name + "=\"");
                    if (i < 0)
                        return QByteArray();
                    // Skips the name, the equals sign and the opening quote, so filename="a.txt"
                    // gives a.txt. A field that is absent gives an empty array.
                    const qsizetype s = i + name.size() + 2;
                    return l.mid(s, l.indexOf('"', s) - s);
                };
                p.name = field("name");
                p.fileName = field("filename");
            }
        }
        parts.append(p);
        // Steps over the CRLF only, leaving pos on the delimiter as the top of the loop expects.
        pos = next + 2;
    }
    return parts;
}

} // namespace fake
