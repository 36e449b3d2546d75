/*
 * Keeps one process-wide list of callbacks tied to their owners, pruned of dead owners on each
 * listen() and report().
 */
#include "core/net/session_expiry.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <utility>

namespace SessionExpiry {

namespace {
struct Listener {
    QPointer<QObject> owner;
    std::function<void()> onExpired;
};
QList<Listener> &listeners()
{
    static QList<Listener> l;
    return l;
}
} // namespace

void listen(QObject *owner, std::function<void()> onExpired)
{
    listeners().removeIf([](const Listener &l) { return l.owner.isNull(); });
    listeners().append({owner, std::move(onExpired)});
}

void report()
{
    listeners().removeIf([](const Listener &l) { return l.owner.isNull(); });
    // Queued, so a callback that calls listen() cannot change the list during this loop; an owner
    // destroyed before delivery gets no call.
    for (const Listener &l : std::as_const(listeners()))
        QMetaObject::invokeMethod(l.owner.data(), l.onExpired, Qt::QueuedConnection);
}

} // namespace SessionExpiry
