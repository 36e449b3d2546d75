#pragma once
// Waiting on the client's own requests rather than on time: a test that
// scripts a late answer waits until no reply of the application's network
// access is still on its way, so the late answer has arrived and been taken
// (or dropped) by then, and any request its handling started is finished too.
#include "core/net/api_service.h"
#include "core/session/app_context.h"
#include "event_wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace TestWait {

// How many replies are still on their way: a test that holds one answer
// back sees the others taken when this is down to one.
inline int repliesPending(const QNetworkAccessManager *nam)
{
    // A reply is the child of the network access that made it until it goes.
    int n = 0;
    const QList<QNetworkReply *> replies = nam->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    for (const QNetworkReply *r : replies)
        n += r->isFinished() ? 0 : 1;
    return n;
}

inline bool noReplyPending(const QNetworkAccessManager *nam) { return repliesPending(nam) == 0; }

[[nodiscard]] inline bool repliesTaken(const QNetworkAccessManager *nam, int timeoutMs = 5000)
{
    return until([nam] { return noReplyPending(nam); }, timeoutMs);
}

// The screen tests' fixture: its application context's network access.
template<typename Fixture>
[[nodiscard]] bool repliesTaken(Fixture &f, int timeoutMs = 5000)
{
    return repliesTaken(f.ctx().api().network(), timeoutMs);
}

template<typename Fixture>
int repliesPending(Fixture &f)
{
    return repliesPending(f.ctx().api().network());
}

} // namespace TestWait
