#pragma once
// Failures that reach callers of the platform client.
//
//  - ApiException: the server refused (or a reply form rejected the reply);
//    carries the user-facing Romanian message. Its text form is
//    "Exception: " + message; screens show the message alone (errorMessage()).
//  - TransportError: no connection, a time-out, or an HTTP status outside the
//    accepted range; carries the reply when there was one.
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
    enum class Kind { ConnectTimeout, SendTimeout, ReceiveTimeout, ConnectionError, BadStatus, Cancelled };

    TransportError(Kind kind, QString detail, int status = 0, QByteArray body = {}, QByteArray contentType = {});
    Kind kind() const { return m_kind; }
    // HTTP status of the reply, 0 when none arrived.
    int status() const { return m_status; }
    bool hasResponse() const { return m_status != 0; }
    const QByteArray &responseBody() const { return m_body; }
    const QByteArray &responseContentType() const { return m_contentType; }
    // Romanian text for the user; contains the HTTP status for BadStatus.
    QString message() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    QString m_detail;
    int m_status;
    QByteArray m_body;
    QByteArray m_contentType;
    std::string m_what;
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
