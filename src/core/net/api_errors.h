#pragma once
// Failures that reach callers of the platform client.
//
//  - ApiException: the server refused (or a reply form rejected the reply);
//    carries the user-facing Romanian message. Its text form is
//    "Exception: " + message; screens show the message alone (errorMessage()).
//  - TransportError: no connection, a time-out, a reply cut short, too large
//    or redirected elsewhere, or an HTTP status outside the accepted range;
//    carries the reply when there was one. Its message is always Romanian:
//    Qt's own text (English) stays in the detail, for the debug output.
//  - RequestCancelled: the request was still pending when its network access
//    went away; a TransportError, so every existing handler catches it.
//  - ReplyShapeError: the reply has an unexpected shape (a list where an object
//    was required, an HTML page where JSON was expected).
#include <QByteArray>
#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

class ApiException : public std::exception {
public:
    // The message is capped (a few hundred characters), since it may be the server's.
    explicit ApiException(QString message);
    const QString &message() const { return m_message; }
    QString toString() const { return QStringLiteral("Exception: ") + m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class TransportError : public std::exception {
public:
    enum class Kind {
        ConnectTimeout,
        SendTimeout,
        ReceiveTimeout,
        ConnectionError,
        BadStatus,
        Cancelled,
        ConnectionRefused,
        HostNotFound,
        TlsFailure,
        Interrupted, // the connection dropped before the whole reply arrived
        Deadline,    // the request as a whole took longer than allowed
        TooLarge,
        Redirected, // a redirect to another origin, not followed
        UrlRefused, // a server-given address that may not be fetched
    };

    TransportError(Kind kind, QString detail, int status = 0, QByteArray body = {}, QByteArray contentType = {});
    Kind kind() const { return m_kind; }
    // HTTP status of the reply, 0 when none arrived.
    int status() const { return m_status; }
    bool hasResponse() const { return m_status != 0; }
    const QByteArray &responseBody() const { return m_body; }
    const QByteArray &responseContentType() const { return m_contentType; }
    // Romanian text for the user; contains the HTTP status for BadStatus.
    QString message() const;
    // Qt's own description, for diagnostics only.
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    QString m_detail;
    int m_status;
    QByteArray m_body;
    QByteArray m_contentType;
    std::string m_what;
};

class RequestCancelled : public TransportError {
public:
    explicit RequestCancelled(QString detail = {});
};

class ReplyShapeError : public std::runtime_error {
public:
    explicit ReplyShapeError(const QString &detail);
    QString message() const;
};

// The text a screen shows for any failure: the message without a leading
// "Exception: ", the transport error's own text, or a generic text.
QString errorMessage(const std::exception &e);
QString errorMessage(std::exception_ptr e);
QString stripExceptionPrefix(QString text);
