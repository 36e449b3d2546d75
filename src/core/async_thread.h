#pragma once
// Work too long for the user-interface thread (beside the helpers of
// core/async.h), run on a thread of its own while the caller's coroutine
// waits; it resumes on the caller's thread once the work is done, with the
// work's result or its exception. The work owns what it was given: the
// object that awaits may go meanwhile, and the work then ends unobserved.
#include <QCoroTask>
#include <QCoroTimer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Async {

template<typename F>
QCoro::Task<std::invoke_result_t<F &>> onThread(F work, QString threadName = QString())
{
    using R = std::invoke_result_t<F &>;
    struct Job {
        std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> result;
        std::exception_ptr failure;
    };
    auto job = std::make_shared<Job>();
    QThread *thread = QThread::create([job, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                job->result.emplace(true);
            } else {
                job->result.emplace(work());
            }
        } catch (...) {
            job->failure = std::current_exception();
        }
    });
    if (!threadName.isEmpty())
        thread->setObjectName(threadName);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The end reaches the caller's thread as a queued call, which runs only
    // once this coroutine waits: a quick work cannot be missed. The timer
    // runs from the start (a timer's awaiter waits only on a running one)
    // and the end restarts it at zero.
    auto done = std::make_unique<QTimer>();
    done->setSingleShot(true);
    done->start(std::chrono::hours(24));
    QObject::connect(thread, &QThread::finished, done.get(), [t = done.get()] { t->start(0); });
    thread->start();
    co_await done.get();
    if (job->failure)
        std::rethrow_exception(job->failure);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*job->result);
}

} // namespace Async
