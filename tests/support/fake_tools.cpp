/*
 * Replaces the process runner and the executable search folders for the lifetime of a Tools
 * object. Commands started either way end up in Runner::answer(), which records them and builds a
 * result from the public fields of Tools. Those fields are read when a command runs, so a test can
 * change them between commands.
 */
#include "fake_tools.h"

#include <QFile>
#include <QFileInfo>

namespace fake {

class Tools::Runner : public ProcessRunner {
public:
    explicit Runner(Tools &t)
        : m_tools(t)
    {}
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override
    {
        // Nothing is awaited, so the result is ready without a turn of the event loop.
        co_return answer(program, arguments);
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        return answer(program, arguments).ok();
    }
    QList<PrintJob> jobs;
    QList<QStringList> commands;

private:
    // The program's file name picks the branch. An unknown program, or lpstat with other
    // arguments, counts as started with exit code 0 and no output.
    ProcessResult answer(const QString &program, const QStringList &args)
    {
        commands.append(QStringList{program} + args);
        ProcessResult r;
        r.started = true;
        r.exitCode = 0;
        const QString name = QFileInfo(program).fileName();
        if (name == QLatin1String("lpstat")) {
            if (m_tools.lpstatFails) {
                r.exitCode = 1;
                r.err = "lpstat: scheduler not responding";
            } else if (args == QStringList{QStringLiteral("-e")}) {
                r.out = m_tools.printers.join(QLatin1Char('\n')).toLocal8Bit() + "\n";
            } else if (args == QStringList{QStringLiteral("-d")}) {
                r.out = m_tools.defaultPrinter.isEmpty()
                            ? QByteArray("no system default destination\n")
                            : "system default destination: " + m_tools.defaultPrinter.toLocal8Bit() + "\n";
            }
        } else if (name == QLatin1String("lp")) {
            PrintJob job;
            // An option takes the next argument as its value: "-d Office -o copies=2 /tmp/a.pdf"
            // gives printer Office, one option and that path.
            for (int i = 0; i < args.size(); ++i) {
                if (args[i] == QLatin1String("-d") && i + 1 < args.size())
                    job.printer = args[++i];
                else if (args[i] == QLatin1String("-o") && i + 1 < args.size())
                    job.options << args[++i];
                else
                    job.path = args[i];
            }
            QFile f(job.path);
            if (f.open(QIODevice::ReadOnly))
                job.bytes = f.readAll();
            // The job is kept even when lpExitCode reports failure, and with empty bytes when the
            // file can't be read.
            jobs.append(job);
            r.exitCode = m_tools.lpExitCode;
            r.err = m_tools.lpError;
        } else if (name == QLatin1String("xdg-open") || name == QLatin1String("gio")) {
            r.exitCode = m_tools.openExitCode;
        }
        return r;
    }
    Tools &m_tools;
};

Tools::Tools()
    : m_runner(std::make_shared<Runner>(*this))
{
    // The files only need to exist and be executable for the lookup; commands go to the runner.
    // Should one be executed after all, it just fails.
    for (const char *tool : {"lpstat", "lp", "xdg-open"}) {
        QFile f(m_dir.filePath(QString::fromLatin1(tool)));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("#!/bin/sh\nexit 1\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    setSystemExecutableDirsForTests({m_dir.path()});
    ProcessRunner::setInstance(m_runner);
}

// Both global settings are undone before the members go, since Runner holds a reference to this
// object and the folder is deleted with m_dir.
Tools::~Tools()
{
    ProcessRunner::setInstance(nullptr);
    setSystemExecutableDirsForTests({});
}

const QList<PrintJob> &Tools::jobs() const { return m_runner->jobs; }
const QList<QStringList> &Tools::commands() const { return m_runner->commands; }

// Arguments of one call are joined with spaces, giving one entry per call.
QStringList Tools::opened() const
{
    QStringList out;
    for (const QStringList &c : m_runner->commands) {
        const QString name = QFileInfo(c.value(0)).fileName();
        if (name == QLatin1String("xdg-open"))
            out << c.mid(1).join(QLatin1Char(' '));
    }
    return out;
}

} // namespace fake
