#pragma once
// Opening an address the server sent (a document link, an attachment) with
// the desktop's default handler. The text is read as a URL, a relative
// address is joined to the platform's address, and only the platform's own
// origin is accepted: its scheme, host and port (https; plain http only when
// the platform itself is on a loopback host, as the server setting allows).
// No other origin is accepted, also for an address the server sends whole.
// What goes to the opener is the normalised URL, never the server's raw text.
#include <QCoroTask>
#include <QString>
#include <QUrl>

namespace ServerLink {

struct Resolved {
    QUrl url;        // the accepted address (empty when refused)
    QString refusal; // why it was refused, in Romanian (empty when accepted)
    bool ok() const { return refusal.isEmpty(); }
};

// Reads `text` against the platform's address `base` (scheme, host, port).
Resolved resolve(const QString &text, const QUrl &base);

// Hands an accepted address to the default handler (xdg-open, argument
// list); true when the opener ran and ended well.
QCoro::Task<bool> launch(QUrl accepted);

} // namespace ServerLink
