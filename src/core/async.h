#pragma once
// Helpers around coroutines run on the UI thread.
//
// QCoro's own waitFor() loses a failure thrown by the task (its event loop
// never quits), so blocking waits go through Async::waitFor, which rethrows.
#include <QEventLoop>
#include <QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>

namespace Async {

template<typename T>
T waitFor(QCoro::Task<T> &&task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace Async
