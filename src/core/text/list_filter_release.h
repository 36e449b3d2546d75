#pragma once
// A list's previous rows, replaced by a new load, freed on a pool thread:
// tens of thousands of records with their texts take as long to free as to
// lay out, and nothing on the UI thread waits for that. Only for values whose
// parts are safe to free on another thread (Qt's implicitly shared
// containers and texts: their counts are atomic).
#include <QThreadPool>

#include <utility>

namespace ListFilter {

template<typename T>
void releaseElsewhere(T &&old)
{
    QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old = std::decay_t<T>(); });
}

} // namespace ListFilter
