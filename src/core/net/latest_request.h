#pragma once
// Dropping late answers, in one place: a request started through a
// RequestGeneration hands its outcome on only while its owner exists and no
// newer request (or a reset) came after it.
//
// Screens use LatestRequest::guard: one call does the owner check, the
// generation check (the latest request wins), the missing-session rule, the
// catch and the failure text, so a load or a write reads in a few lines:
//
//     const auto r = co_await LatestRequest::guard(this, &m_loads, TeacherNav::api(m_ctx),
//                                                  [](const CadreApiService &s) { return s.getClasses(); });
//     if (!r)
//         co_return; // screen gone, or a newer load started
//     if (r->ok()) ... r->value ... else show(r->failure);
#include "core/net/api_errors.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QCoroTask>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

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

// --- the guarded request of screens ---

// How a failure reads. KeepPrefix: a refusal as "Exception: " and the
// server's message, where the screens show it so; Stripped: the message
// alone. Transport and shape failures read their own text either way.
enum class Texts { KeepPrefix, Stripped };
QString failureText(std::exception_ptr e, Texts texts = Texts::KeepPrefix);

// The text of a request that found no service of the session.
inline const QString noSessionText = QStringLiteral("Sesiune expirată.");

// What a guarded request hands back while its owner still wants it.
template<typename T>
struct Outcome {
    std::optional<T> value; // set on success
    QString failure;        // the text to show otherwise
    bool noSession = false; // there was no service to ask (failure: noSessionText)
    bool ok() const { return value.has_value(); }
};
// The value of a request without one.
using Done = std::monostate;

namespace detail {
template<typename Task>
struct TaskValue;
template<typename T>
struct TaskValue<QCoro::Task<T>> {
    using type = T;
};
template<typename Task>
using ValueOf = typename TaskValue<Task>::type;
template<typename T>
using Stored = std::conditional_t<std::is_void_v<T>, Done, T>;

template<typename T, typename Call>
QCoro::Task<std::optional<Outcome<Stored<T>>>> guardCall(QPointer<QObject> owner, RequestGeneration *gen, Texts texts,
                                                         bool hasService, Call call)
{
    const quint64 g = gen ? gen->next() : 0;
    Outcome<Stored<T>> out;
    if (!hasService) {
        out.noSession = true;
        out.failure = noSessionText;
    } else {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await call();
                out.value = Done{};
            } else {
                T v = co_await call();
                out.value = std::move(v);
            }
        } catch (...) {
            out.failure = failureText(std::current_exception(), texts);
        }
    }
    // `gen` belongs to the owner: look at it only while the owner lives.
    if (!owner || (gen && !gen->isCurrent(g)))
        co_return std::nullopt;
    co_return std::optional<Outcome<Stored<T>>>(std::move(out));
}
} // namespace detail

// Runs `call()` (a function returning the request's task) for `owner`:
// nothing when the owner is gone or, with `gen`, when a newer request on it
// started meanwhile; else the value or the failure's text.
template<typename Call>
auto guard(QObject *owner, RequestGeneration *gen, Call call, Texts texts = Texts::KeepPrefix)
{
    using T = detail::ValueOf<std::invoke_result_t<Call &>>;
    return detail::guardCall<T>(QPointer<QObject>(owner), gen, texts, true, std::move(call));
}

// The same with the session's service: `call(service)`. No service (signed
// out, or a session of another kind): the missing-session outcome, nothing asked.
template<typename Service, typename Call>
auto guard(QObject *owner, RequestGeneration *gen, std::shared_ptr<const Service> service, Call call, Texts texts = Texts::KeepPrefix)
{
    using T = detail::ValueOf<std::invoke_result_t<Call &, const Service &>>;
    const bool has = service != nullptr;
    // The service stays alive in the call for as long as the request runs.
    return detail::guardCall<T>(QPointer<QObject>(owner), gen, texts, has,
                                [service = std::move(service), call = std::move(call)]() { return call(*service); });
}

} // namespace LatestRequest
