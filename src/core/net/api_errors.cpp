/*
 * Turns failures of a server call into the text a user reads. Each exception builds its what()
 * text once, at construction, so what() can be noexcept and return a stable pointer.
 * errorMessage() takes a caught exception, picks the class's own message() by dynamic type and
 * falls back to what() for other exceptions.
 */
#include "core/net/api_errors.h"

#include "core/net/session_expiry.h"

#include "core/net/server_text.h"

// m_message is declared before m_what, so toString() already sees the capped text here; swapping
// the two members would make it read an unconstructed string.
ApiException::ApiException(QString message)
    : m_message(ServerText::capped(std::move(message), 2 * ServerText::maxChars))
    , m_what(toString().toStdString())
{}

// message() reads m_kind, m_detail and m_status, so m_what must stay declared after them.
TransportError::TransportError(Kind kind, QString detail, int status, QByteArray body, QByteArray contentType)
    : m_kind(kind)
    , m_detail(std::move(detail))
    , m_status(status)
    , m_body(std::move(body))
    , m_contentType(std::move(contentType))
    , m_what(message().toStdString())
{}

QString TransportError::message() const
{
    switch (m_kind) {
    case Kind::ConnectTimeout:
        return QStringLiteral("Serverul nu a putut fi contactat (timp de conectare depășit).");
    case Kind::SendTimeout:
        return QStringLiteral("Trimiterea datelor către server a durat prea mult.");
    case Kind::ReceiveTimeout:
        return QStringLiteral("Serverul nu a răspuns în timp util.");
    case Kind::ConnectionError:
        return QStringLiteral("Nu se poate conecta la server. Verificați conexiunea la internet.");
    case Kind::ConnectionRefused:
        return QStringLiteral("Serverul a refuzat conexiunea.");
    case Kind::HostNotFound:
        return QStringLiteral("Serverul nu a fost găsit. Verificați adresa serverului și conexiunea la internet.");
    case Kind::TlsFailure:
        return QStringLiteral("Conexiunea securizată cu serverul nu a putut fi stabilită.");
    case Kind::Interrupted:
        return QStringLiteral("Conexiunea s-a întrerupt înainte de sfârșitul răspunsului.");
    case Kind::Deadline:
        return QStringLiteral("Serverul nu a trimis răspunsul complet în timp util.");
    case Kind::TooLarge:
        return QStringLiteral("Răspunsul serverului este prea mare.");
    case Kind::Redirected:
        return QStringLiteral("Serverul a redirecționat cererea către altă adresă; cererea a fost oprită.");
    case Kind::UrlRefused:
        return QStringLiteral("Adresa primită de la server nu este permisă.");
    case Kind::BadStatus:
        // A 401 gets the session-expiry text without a number; a 500 gives "Serverul a răspuns cu
        // eroarea HTTP 500."
        if (m_status == 401)
            return SessionExpiry::message;
        return QStringLiteral("Serverul a răspuns cu eroarea HTTP %1.").arg(m_status);
    case Kind::Cancelled:
        return QStringLiteral("Cererea a fost anulată.");
    }
    // Every enumerator returns above, so this serves only a value outside the enum. With no
    // default label, compilers can warn when a new Kind lacks its text.
    return m_detail;
}

RequestCancelled::RequestCancelled(QString detail)
    : TransportError(Kind::Cancelled, std::move(detail))
{}

ReplyShapeError::ReplyShapeError(const QString &detail)
    : std::runtime_error(detail.toStdString())
{}

QString ReplyShapeError::message() const
{
    return QStringLiteral("Răspuns neașteptat de la server (%1).").arg(QString::fromStdString(what()));
}

QString stripExceptionPrefix(QString text)
{
    static const QString prefix = QStringLiteral("Exception: ");
    // Strips one prefix only: "Exception: Exception: x" becomes "Exception: x".
    if (text.startsWith(prefix))
        text.remove(0, prefix.size());
    return text;
}

QString errorMessage(const std::exception &e)
{
    if (auto *a = dynamic_cast<const ApiException *>(&e))
        return a->message();
    // RequestCancelled matches here too, through its base class.
    if (auto *t = dynamic_cast<const TransportError *>(&e))
        return t->message();
    if (auto *s = dynamic_cast<const ReplyShapeError *>(&e))
        return s->message();
    return stripExceptionPrefix(QString::fromUtf8(e.what()));
}

QString errorMessage(std::exception_ptr e)
{
    try {
        // Rethrowing a null exception_ptr is undefined, so null skips to the generic text below,
        // as does a thrown object not derived from std::exception.
        if (e)
            std::rethrow_exception(e);
    } catch (const std::exception &ex) {
        return errorMessage(ex);
    } catch (...) {}
    return QStringLiteral("Eroare necunoscută.");
}
