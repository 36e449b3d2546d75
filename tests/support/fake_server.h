#pragma once
// A stand-in for the platform's server on 127.0.0.1: tests script replies
// per path and action, and read back every request that arrived.
#include <boost/json.hpp>

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace fake {

struct Part {
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray data;
};

struct Request {
    QByteArray method;
    QString path;
    QList<QPair<QString, QString>> query; // in order, decoded
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::optional<boost::json::value> json; // the body when it was JSON
    QList<Part> parts;                      // multipart form parts

    QString queryValue(const QString &key) const;
    bool hasQuery(const QString &key) const;
    QStringList queryKeys() const;
    QByteArray header(const QByteArray &name) const; // case-insensitive
    bool hasHeader(const QByteArray &name) const;
    // The JSON body's member names in order (empty when not an object).
    QStringList bodyKeys() const;
    QString bodyText(const char *key) const; // text form of a body member
    const boost::json::value *bodyValue(const char *key) const;
    // action from the query, else raport, else the JSON body's action/raport.
    QString action() const;
    // For failure messages: "a=1&b=2", and the body as text ("" when empty).
    QString queryText() const;
    QString bodyAsText() const;
};

struct Reply {
    int status = 200;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    // Answered only once this object is gone (a screen closed, a dialog
    // dismissed): what a late answer must find is then certain, not a race
    // against a delay.
    QPointer<QObject> heldBy;
    // Close the connection without an answer.
    bool hangUp = false;
    // Misbehaviours of a real network or server: the body sent one byte
    // every `trickleMs`; or the status line and headers (announcing the
    // whole Content-Length) followed by only `cutAfter` bytes of the body,
    // then the connection closed.
    int trickleMs = 0;
    int cutAfter = -1;

    static Reply json(const boost::json::value &v, int status = 200);
    static Reply json(const char *jsonText, int status = 200);
    static Reply text(const QByteArray &body, int status = 200, const QByteArray &type = "text/html; charset=utf-8");
    static Reply bytes(const QByteArray &body, const QByteArray &type = "application/octet-stream", int status = 200);
    // {"success": true, "data": data}
    static Reply ok(const boost::json::value &data = boost::json::object());
    // {"success": false, "message": message}
    static Reply refused(const QString &message = QString());
    // A redirect to `to` (for instance a second server on another port).
    static Reply redirect(const QUrl &to, int status = 302);
    Reply &trickled(int ms)
    {
        trickleMs = ms;
        return *this;
    }
    Reply &cutAt(int bytes)
    {
        cutAfter = bytes;
        return *this;
    }
    Reply &withHeader(const QByteArray &k, const QByteArray &v)
    {
        headers.append({k, v});
        return *this;
    }
    Reply &after(int ms)
    {
        delayMs = ms;
        return *this;
    }
    Reply &until(QObject *gone)
    {
        heldBy = gone;
        return *this;
    }
};

class Server : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<std::optional<Reply>(const Request &)>;

    explicit Server(QObject *parent = nullptr);
    // Listens on 127.0.0.1 (port 0: any free port).
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    QUrl baseUrl() const; // http://127.0.0.1:port

    // Replies to `path` with this action (empty action: any request to path).
    // Scripting several replies for one key answers them in turn, the last
    // one sticking.
    void on(const QString &path, const QString &action, Reply reply);
    void onQueue(const QString &path, const QString &action, QList<Reply> replies);
    // Consulted when no scripted reply matches.
    void setHandler(Handler h) { m_handler = std::move(h); }
    // The handler in place, for a test that answers a few requests itself
    // and hands the rest on.
    const Handler &handler() const { return m_handler; }
    void clearScript();

    const QList<Request> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }
    // The last request with this action (any when empty); nullptr when none.
    const Request *last(const QString &action = QString()) const;
    int count(const QString &action) const;
    // Runs the event loop until a request with `action` arrived.
    bool waitFor(const QString &action, int timeoutMs = 5000);

Q_SIGNALS:
    void requestRecorded();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    std::optional<Reply> take(const Request &r);
    quint16 m_port = 0;
    QHash<QString, QList<Reply>> m_script;
    Handler m_handler;
    QList<Request> m_requests;
};

QList<Part> parseMultipart(const QByteArray &contentType, const QByteArray &body);

} // namespace fake
