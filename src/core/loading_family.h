#pragma once
// Keyed families of loading values: one holder per key, loaded on its first
// watch, shared by every watcher of that key and discarded when the last one
// lets go; watching the key again loads it again. Invalidating reloads the
// watched holders; late answers (after an invalidation or a discard) are
// dropped.
#include "core/loading_notifier.h"
#include "core/net/api_errors.h"
#include "core/net/latest_request.h"

#include <QString>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// At any time: loading, the value, or the failure of its request.
template<typename T>
class LoadingValue : public LoadingNotifier {
public:
    bool isLoading() const { return m_loading; }
    bool hasValue() const { return !m_loading && m_value.has_value(); }
    bool hasError() const { return !m_loading && m_error.has_value(); }
    const T &value() const { return *m_value; }
    QString error() const { return m_error.value_or(QString()); }

    void setLoading()
    {
        m_loading = true;
        m_value.reset();
        m_error.reset();
        Q_EMIT changed();
    }
    void setValue(T v)
    {
        m_loading = false;
        m_value = std::move(v);
        m_error.reset();
        Q_EMIT changed();
    }
    void setError(QString e)
    {
        m_loading = false;
        m_value.reset();
        m_error = std::move(e);
        Q_EMIT changed();
    }

    RequestGeneration generation;

private:
    bool m_loading = true;
    std::optional<T> m_value;
    std::optional<QString> m_error;
};

template<typename Key, typename T>
class LoadingFamily {
public:
    using Loader = std::function<QCoro::Task<T>(Key)>;
    using Holder = std::shared_ptr<LoadingValue<T>>;

    explicit LoadingFamily(Loader loader)
        : m_loader(std::move(loader))
    {}

    // The holder of `key`; created and loaded when nobody watches the key yet.
    Holder watch(const Key &key)
    {
        prune();
        for (auto &[k, weak] : m_entries) {
            if (k == key) {
                if (Holder h = weak.lock())
                    return h;
            }
        }
        Holder h(new LoadingValue<T>(), [](LoadingValue<T> *v) { v->deleteLater(); });
        m_entries.emplace_back(key, h);
        load(h, key);
        return h;
    }

    // Loads the key again when it is watched; nothing when not.
    void invalidate(const Key &key)
    {
        for (auto &[k, weak] : m_entries) {
            if (k == key) {
                if (Holder h = weak.lock())
                    load(h, k);
            }
        }
    }

    // Every watched key loads again.
    void invalidateAll()
    {
        prune();
        for (auto &[k, weak] : m_entries) {
            if (Holder h = weak.lock())
                load(h, k);
        }
    }

    // Keys that someone still watches.
    int watchedCount()
    {
        prune();
        return int(m_entries.size());
    }

private:
    void prune()
    {
        std::erase_if(m_entries, [](const auto &e) { return e.second.expired(); });
    }

    void load(const Holder &h, const Key &key)
    {
        h->setLoading();
        LoadingValue<T> *v = h.get();
        LatestRequest::deliver<T>(
            v, v->generation, m_loader(key), [v](T value) { v->setValue(std::move(value)); },
            [v](std::exception_ptr e) { v->setError(errorMessage(e)); });
    }

    Loader m_loader;
    std::vector<std::pair<Key, std::weak_ptr<LoadingValue<T>>>> m_entries;
};
