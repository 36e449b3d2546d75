// The screen side of the server-link opener: the fallback dialog.
#include "ui/widgets/server_link_dialog.h"

#include "core/net/server_link.h"
#include "ui/dialogs.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace ServerLink {

QDialog *showLinkDialog(QWidget *parent, const QString &text)
{
    return Dialogs::showText(parent, QStringLiteral("linkPdfDialog"), QStringLiteral("link"), QStringLiteral("Link PDF"), text);
}

// The link and base are taken by value because the coroutine's frame must keep them across the
// wait.
QCoro::Task<bool> open(QWidget *parent, QUrl base, QString text)
{
    QPointer<QWidget> owner(parent);
    const Resolved r = resolve(text, base);
    bool ok = false;
    if (r.ok())
        ok = co_await launch(r.url);
    // The parent may be destroyed during the launch; then no dialog appears. A parent that was
    // null from the start still gets one.
    if (!ok && (owner || !parent))
        showLinkDialog(owner, r.ok() ? r.url.toString() : text.trimmed());
    co_return ok;
}

} // namespace ServerLink
