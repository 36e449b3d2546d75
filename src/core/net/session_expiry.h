#pragma once
// The platform's word that a session is gone: an HTTP 401 to a request that
// carried the session's token (the server restarted, the token expired).
// Every client of the platform reports it here, whatever the operation
// accepts as an answer, and the session's owner listens, so no screen has
// to recognise it on its own.
#include <QString>

#include <functional>

class QObject;

namespace SessionExpiry {

// What the user reads when the platform ended the session.
inline const QString message = QStringLiteral("Sesiunea a expirat. Autentificați-vă din nou.");

// `onExpired` runs from the event loop, after the failing request has
// finished, for as long as `owner` lives.
void listen(QObject *owner, std::function<void()> onExpired);

// Called by the HTTP client on a 401 to a request with a token.
void report();

} // namespace SessionExpiry
