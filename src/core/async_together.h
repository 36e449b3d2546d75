#pragma once
// Requests asked together (beside the helpers of core/async.h): the caller
// makes, and so starts, each task; they are then awaited in the order given.
// Every one ends before a failure is raised, so none is left running
// unobserved, and the failure raised is the first in that order, whichever
// request ended sooner.
#include <QCoroTask>
#include <exception>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace Async {

namespace detail {
template<typename T>
QCoro::Task<void> keepFirstFailure(QCoro::Task<T> task, T &into, std::exception_ptr &failure)
{
    try {
        into = co_await std::move(task);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
}
} // namespace detail

template<typename... T>
QCoro::Task<std::tuple<T...>> together(QCoro::Task<T>... tasks)
{
    std::tuple<T...> out;
    std::exception_ptr failure;
    std::tuple<QCoro::Task<T>...> pending(std::move(tasks)...);
    // One step a request, each awaited only once the one before it has ended.
    std::vector<std::function<QCoro::Task<void>()>> steps;
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (steps.push_back([&] {
            return detail::keepFirstFailure(std::move(std::get<I>(pending)), std::get<I>(out), failure);
        }),
         ...);
    }
    (std::index_sequence_for<T...>{});
    for (const auto &step : steps) {
        auto awaited = step();
        co_await std::move(awaited);
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return out;
}

} // namespace Async
