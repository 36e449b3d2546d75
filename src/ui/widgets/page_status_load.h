#pragma once
// A page's load behind its status view: the wait shows, then the refusal
// (with its retry) or, once `take` has kept the answer and built the page,
// the content. `loading` is cleared once an answer is in; the answer of a
// load a newer one overtook, or that came after the page closed, is dropped.
#include "core/net/latest_request.h"
#include "ui/widgets/status_view.h"

#include <QCoroTask>
#include <memory>

template<class Service, class Call, class Take>
QCoro::Task<void> statusLoad(QObject *owner, RequestGeneration *gen, StatusView *status, bool *loading,
                             std::shared_ptr<const Service> service, Call call, Take take)
{
    *loading = true;
    status->showLoading();
    auto request = LatestRequest::guard(owner, gen, std::move(service), std::move(call));
    auto r = co_await std::move(request);
    if (!r)
        co_return;
    *loading = false;
    if (!r->ok()) {
        status->showError(r->failure);
        co_return;
    }
    take(std::move(*r->value));
    status->showContent();
}
