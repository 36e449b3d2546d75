#pragma once
// Runs system commands with an argument list (never through a shell) and
// waits for them. Tests replace the runner with a recording fake.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <memory>

struct ProcessResult {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return started && exitCode == 0; }
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // `program` is an absolute path.
    virtual QCoro::Task<ProcessResult> run(QString program, QStringList arguments) = 0;
    // Starts and does not wait (a word processor, a file manager).
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;

    // The runner of the application; tests install a fake.
    static ProcessRunner &instance();
    static void setInstance(std::shared_ptr<ProcessRunner> runner);
};

class SystemProcessRunner : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
};

// Finds a program in the system's own folders only, never through the
// caller's PATH, so a planted binary cannot stand in for it.
QString findSystemExecutable(const QString &name);
QString findSystemExecutable(const QStringList &names);
// Tests point the lookup at a folder of their own (empty: the system folders).
void setSystemExecutableDirsForTests(const QStringList &dirs);
