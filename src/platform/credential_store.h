#pragma once
// Secrets (the session token, a remembered password) live in the operating
// system's credential store, never in plain settings. Where no credential
// service runs, secrets stay in memory for this run only and
// `persistent()` turns false so the UI can say so.
#include <QHash>
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <memory>
#include <optional>

class CredentialStore : public QObject {
    Q_OBJECT
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
    // False once the system store proved unavailable.
    virtual bool persistent() const = 0;

Q_SIGNALS:
    void persistenceLost();
};

// Keeps everything in memory; the store of the tests, and the fallback.
class MemoryCredentialStore : public CredentialStore {
    Q_OBJECT
public:
    explicit MemoryCredentialStore(bool persistent = true)
        : m_persistent(persistent)
    {}
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;
    bool persistent() const override { return m_persistent; }
    bool contains(const QString &key) const { return m_values.contains(key); }
    QHash<QString, QString> values() const { return m_values; }

private:
    QHash<QString, QString> m_values;
    bool m_persistent;
};

// The system store through QtKeychain (Secret Service, KWallet), service
// "velatro3". Falls back to memory when the service cannot be reached.
class KeychainCredentialStore : public CredentialStore {
    Q_OBJECT
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("velatro3"));
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;
    bool persistent() const override { return !m_fallenBack; }

private:
    void fallBack();
    QString m_service;
    bool m_fallenBack = false;
    MemoryCredentialStore m_memory{false};
};
