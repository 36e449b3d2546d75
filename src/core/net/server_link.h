#pragma once
// Opening an address the server sent (a document link, an attachment) with
// the desktop's default handler. The text is read as a URL, a relative
// address is joined to the platform's address, and only the platform's own
// host is accepted (https; plain http only when that host is a loopback
// one, as the server setting allows). What goes to the opener is the
// normalised URL, never the server's raw text.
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
