#pragma once
// The sample platform takes its time over a few answers, as a real server
// does (a generated document); a test that does not look at that wait has
// them answered at once. Replies a test scripts itself are not touched.
#include "fake_server.h"

namespace fake {

inline void answerAtOnce(Server &server, const QString &action)
{
    server.setHandler([inner = server.handler(), action](const Request &r) -> std::optional<Reply> {
        std::optional<Reply> reply = inner ? inner(r) : std::nullopt;
        if (reply && r.action() == action)
            reply->delayMs = 0;
        return reply;
    });
}

} // namespace fake
