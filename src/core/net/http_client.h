#pragma once
// One HTTP client of the platform: a base URL, time-outs, a default header and
// a request hook, over QNetworkAccessManager. Operations are coroutines run on
// the UI thread.
#include "core/json/json_read.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QCoroTask>
#include <functional>
#include <optional>

using QueryItems = QList<QPair<QString, QString>>;
using HeaderList = QList<QPair<QByteArray, QByteArray>>;

enum class HttpMethod { Get, Post, Put, Delete };

// What the caller wants the body as. Json: a reply the server declares as JSON
// is decoded, any other body stays text.
enum class ResponseType { Json, Bytes, Text };

struct StatusRange {
    int min = 200;
    int max = 299;
    bool contains(int s) const { return s >= min && s <= max; }
    static StatusRange any() { return {0, 999}; }
    static StatusRange below(int n) { return {0, n - 1}; }
};

struct HttpResponse;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // Empty: the client's base URL; a full URL (with scheme) is used as it is.
    QString path;
    QueryItems query;
    // JSON body of a POST (member order kept).
    std::optional<json::value> json;
    // Any other body (multipart); contentType goes with it.
    QByteArray rawBody;
    QByteArray rawContentType;
    HeaderList headers;
    // 0 keeps the client's value; -1 means none.
    int receiveTimeoutMs = 0;
    int sendTimeoutMs = 0;
    // Limit for the whole request, however steadily bytes trickle in;
    // 0: four times the receive time-out (the connect time-out without one).
    int totalTimeoutMs = 0;
    // Largest body accepted; 0: 50 MB for JSON and text, 512 MB for bytes.
    qint64 maxBytes = 0;
    ResponseType responseType = ResponseType::Json;
    StatusRange accept;
    // False: no redirect is followed at all (an address carrying a secret in
    // its query must not be repeated elsewhere); a 3xx is a Redirected failure.
    bool followRedirects = true;
    // What the caller makes of an accepted reply, run right after its body is
    // decoded and on the same thread: a large reply is decoded and read on a
    // worker, so this must touch nothing but the response and what it
    // captures. What it throws is what send throws.
    std::function<void(HttpResponse &)> read;
};

struct HttpResponse {
    int status = 0;
    QByteArray contentType;
    HeaderList headers;
    QByteArray bytes; // the raw body, always kept
    // Json: decoded when the server declared JSON and it decoded; otherwise the
    // body is text (`isText`) or, for ResponseType::Bytes, just `bytes`.
    std::optional<json::value> json;
    bool isText = false;
    QString text;

    QByteArray header(const QByteArray &name) const;
};

class HttpClient {
public:
    using Hook = std::function<void(HttpRequest &)>;

    struct Options {
        QUrl baseUrl;
        int connectTimeoutMs = 15000;
        int receiveTimeoutMs = 30000;
        int sendTimeoutMs = -1;
        bool jsonContentTypeHeader = true;
        Hook hook;
        // A 401 to a request with a token ends the platform session. A client
        // of another back end (with a token of its own) sets this false.
        bool reportsSessionExpiry = true;
    };

    HttpClient(QNetworkAccessManager *nam, Options options);

    const QUrl &baseUrl() const { return m_options.baseUrl; }
    QUrl resolve(const QString &path, const QueryItems &query) const;

    // Sends the request. A body of largeReplyBytes or more is decoded (and
    // read, see HttpRequest::read) on a worker; replies still reach their
    // callers in the order they ended, failures too. Throws TransportError on no connection, time-outs, a
    // reply cut short or too large, a redirect to another origin and statuses
    // outside `accept`; RequestCancelled when the network access goes away
    // while the request is pending. Redirects are followed only within the
    // origin of the request, so credentials never travel elsewhere.
    QCoro::Task<HttpResponse> send(HttpRequest request) const;

    // Tests shorten every time-out by this factor (1 in the application).
    static void setTimeScaleForTests(double scale);
    // Tests take the large-reply path from this size on (largeReplyBytes in
    // the application), to compare both paths on the same reply.
    static void setLargeReplyBytesForTests(qint64 bytes);

private:
    QNetworkAccessManager *m_nam;
    Options m_options;
};

bool isJsonContentType(const QByteArray &contentType);
// Fills `json` / `text` of a response from its bytes and content type, as
// the caller asked (ResponseType).
void decodeBody(HttpResponse &res, ResponseType type);

inline constexpr qint64 largeReplyBytes = 256 * 1024;
inline constexpr qint64 maxJsonReplyBytes = 50LL * 1024 * 1024;
inline constexpr qint64 maxByteReplyBytes = 512LL * 1024 * 1024;
