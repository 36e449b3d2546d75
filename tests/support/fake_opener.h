#pragma once
// The system's document opener, for screen tests of what opens a file: a
// do-nothing "xdg-open" in a folder of its own that stands as the system's
// program path, and a process runner that records each call and answers the
// opener as done.
#include "fake_process_runner.h"
#include "platform/process_runner.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class FakeOpener {
public:
    // Writes the program; false when it could not be written.
    bool write()
    {
        QFile opener(m_bin.filePath(QStringLiteral("xdg-open")));
        if (!opener.open(QIODevice::WriteOnly))
            return false;
        opener.write("#!/bin/sh\n");
        opener.close();
        return opener.setPermissions(QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    }
    // A fresh runner in place and the program's folder as the system's path.
    std::shared_ptr<FakeProcessRunner> install()
    {
        auto runner = std::make_shared<FakeProcessRunner>();
        runner->results.insert(QStringLiteral("xdg-open"), ProcessResult{true, 0, {}, {}});
        ProcessRunner::setInstance(runner);
        setSystemExecutableDirsForTests({m_bin.path()});
        return runner;
    }
    // The system's own runner and path again.
    static void uninstall()
    {
        ProcessRunner::setInstance(nullptr);
        setSystemExecutableDirsForTests({});
    }

private:
    QTemporaryDir m_bin;
};
