/*
 * Runs programs through QProcess as awaitable tasks and finds executables in a fixed list of
 * folders. A caller looks a program up with findSystemExecutable() and hands the path to the
 * runner from ProcessRunner::instance(). The current runner and the test folders are state shared
 * by the whole process.
 */
#include "platform/process_runner.h"

#include <QCoroProcess>
#include <QProcess>
#include <QStandardPaths>

namespace {
std::shared_ptr<ProcessRunner> &slot()
{
    static std::shared_ptr<ProcessRunner> runner = std::make_shared<SystemProcessRunner>();
    return runner;
}
} // namespace

ProcessRunner &ProcessRunner::instance() { return *slot(); }
void ProcessRunner::setInstance(std::shared_ptr<ProcessRunner> runner)
{
    // A null runner restores the system one, so instance() always has an object to refer to.
    slot() = runner ? std::move(runner) : std::make_shared<SystemProcessRunner>();
}

QCoro::Task<ProcessResult> SystemProcessRunner::run(QString program, QStringList arguments)
{
    ProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    auto p = qCoro(process);
    if (!co_await p.start()) {
        co_return result;
    }
    result.started = true;
    // -1 sets no time limit: the caller stays suspended until the program ends.
    co_await p.waitForFinished(-1);
    // After a crash the exit code means nothing, so -1 is reported and ok() is false.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    co_return result;
}

bool SystemProcessRunner::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

namespace {
QStringList g_testDirs;
}

void setSystemExecutableDirsForTests(const QStringList &dirs) { g_testDirs = dirs; }

QString findSystemExecutable(const QStringList &names)
{
    static const QStringList systemDirs = {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                           QStringLiteral("/snap/bin"), QStringLiteral("/opt/libreoffice/program")};
    const QStringList &dirs = g_testDirs.isEmpty() ? systemDirs : g_testDirs;
    // The order of names outranks the order of folders: the second name is tried only when the
    // first is in none of them.
    for (const QString &n : names) {
        const QString found = QStandardPaths::findExecutable(n, dirs);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString findSystemExecutable(const QString &name) { return findSystemExecutable(QStringList{name}); }
