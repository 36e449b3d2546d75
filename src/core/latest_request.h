#pragma once
// Dropping late answers, in one place: a request started through a
// RequestGeneration hands its outcome on only while its owner exists and no
// newer request (or a reset) came after it.
#include "core/api_errors.h"

#include <QObject>
#include <QPointer>
#include <QCoroTask>
#include <exception>
#include <functional>
#include <optional>

class RequestGeneration {
public:
    quint64 next() { return ++m_current; }
    bool isCurrent(quint64 g) const { return g == m_current; }
    // Answers of every request started so far are dropped.
    void invalidate() { ++m_current; }

private:
    quint64 m_current = 0;
};

namespace LatestRequest {

namespace detail {
template<typename T>
QCoro::Task<> run(QPointer<QObject> owner, RequestGeneration *gen, quint64 g, QCoro::Task<T> task,
                  std::function<void(T)> onValue, std::function<void(std::exception_ptr)> onError)
{
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // `gen` belongs to the owner: look at it only while the owner lives.
    if (!owner || !gen->isCurrent(g))
        co_return;
    if (failure)
        onError(failure);
    else
        onValue(std::move(*value));
}
} // namespace detail

// Starts a new request on `gen` (dropping the answers of older ones) and
// delivers this one's outcome unless it is overtaken or `owner` is gone.
template<typename T>
void deliver(QObject *owner, RequestGeneration &gen, QCoro::Task<T> task, std::function<void(T)> onValue,
             std::function<void(std::exception_ptr)> onError)
{
    const quint64 g = gen.next();
    detail::run<T>(QPointer<QObject>(owner), &gen, g, std::move(task), std::move(onValue), std::move(onError));
}

} // namespace LatestRequest
