/*
 * Stores secrets by key behind coroutines, either in a hash or in the system keychain with such a
 * hash behind it. The keychain store starts one job per call and suspends until it finishes. Once
 * a failure shows the service to be unusable, it switches to the memory store for the rest of its
 * life, and later calls skip the keychain.
 */
#include "platform/credential_store.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key)
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<bool> MemoryCredentialStore::write(QString key, QString value)
{
    m_values.insert(key, value);
    co_return true;
}

QCoro::Task<bool> MemoryCredentialStore::remove(QString key)
{
    m_values.remove(key);
    co_return true;
}

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : m_service(std::move(service))
{}

// The flag is set before the signal, so a slot that asks persistent() already gets false, and
// repeated failures emit only once.
void KeychainCredentialStore::fallBack()
{
    if (!m_fallenBack) {
        m_fallenBack = true;
        Q_EMIT persistenceLost();
    }
}

namespace {
// Denied access counts as well: a refused prompt ends the use of the keychain, not just the one
// call.
bool serviceMissing(QKeychain::Error e)
{
    return e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented || e == QKeychain::OtherError
           || e == QKeychain::AccessDeniedByUser || e == QKeychain::AccessDenied;
}
} // namespace

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    if (m_fallenBack)
        co_return co_await m_memory.read(key);
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // The job deletes itself after finishing, so its error and text are taken before the coroutine
    // suspends again.
    if (job->error() == QKeychain::NoError)
        co_return job->textData();
    // A missing entry is an ordinary answer from a working service and causes no fallback.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (serviceMissing(job->error()))
        fallBack();
    co_return co_await m_memory.read(key);
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value)
{
    if (m_fallenBack)
        co_return co_await m_memory.write(key, value);
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError)
        co_return true;
    // Any write error switches to memory, not only those of serviceMissing(): later reads must
    // find this value rather than an older one left in the keychain.
    fallBack();
    co_return co_await m_memory.write(key, value);
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key)
{
    co_await m_memory.remove(key);
    if (m_fallenBack)
        co_return true;
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    // An entry that was not there counts as removed, since the outcome is the same.
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        co_return true;
    if (serviceMissing(job->error()))
        fallBack();
    // False even after falling back, because the keychain may still hold the entry.
    co_return false;
}
