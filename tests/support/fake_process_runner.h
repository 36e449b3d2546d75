#pragma once
// A process runner for tests: records every command and answers with the
// scripted result per program name (the file name of the program path).
#include "platform/process_runner.h"

#include <QHash>
#include <QList>

class FakeProcessRunner : public ProcessRunner {
public:
    struct Call {
        QString program;
        QStringList arguments;
        bool detached;
    };
    QList<Call> calls;
    QHash<QString, ProcessResult> results; // by program file name
    QHash<QString, bool> detachedResults;  // by program file name

    QCoro::Task<ProcessResult> run(QString program, QStringList arguments) override
    {
        calls.append({program, arguments, false});
        co_return results.value(baseName(program), ProcessResult{});
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        calls.append({program, arguments, true});
        return detachedResults.value(baseName(program), false);
    }
    QStringList programs() const
    {
        QStringList out;
        for (const Call &c : calls)
            out << baseName(c.program);
        return out;
    }
    static QString baseName(const QString &p) { return p.section(u'/', -1); }
};
