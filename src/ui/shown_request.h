#pragma once
// A screen's request whose failure goes to the screen's message bar: the
// caller sees the value alone, or nothing when there is nothing left for it
// to do (the screen went, a newer request came first, or the failure is
// already shown in red).
#include "core/net/latest_request.h"
#include "ui/widgets/message_bar.h"

#include <QCoroTask>
#include <optional>

namespace ShownRequest {

template<typename T>
QCoro::Task<std::optional<T>> value(QCoro::Task<std::optional<LatestRequest::Outcome<T>>> request, MessageBar *bar)
{
    auto r = co_await std::move(request);
    if (!r)
        co_return std::nullopt;
    if (!r->ok()) {
        bar->showError(r->failure);
        co_return std::nullopt;
    }
    co_return std::move(r->value);
}

} // namespace ShownRequest
