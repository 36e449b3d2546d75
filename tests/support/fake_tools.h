#pragma once
// The system commands of the print service and the desktop, faked for a
// test: while a FakeTools lives, `findSystemExecutable` finds stand-ins for
// lpstat, lp, xdg-open and gio in a folder of its own, and every command
// runs through a recording runner instead of starting a process. Printers
// and outcomes are scripted; each print job keeps its printer, options and
// the file's bytes as they were when `lp` ran.
#include "platform/process_runner.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace fake {

struct PrintJob {
    QString printer;
    QStringList options;
    QString path;
    QByteArray bytes;
};

class Tools {
public:
    Tools();
    ~Tools();

    // lpstat -e lists these; lpstat -d names `defaultPrinter` ("" prints no colon).
    QStringList printers;
    QString defaultPrinter;
    bool lpstatFails = false;
    // lp's outcome.
    int lpExitCode = 0;
    QByteArray lpError;
    // xdg-open's outcome.
    int openExitCode = 0;

    const QList<PrintJob> &jobs() const;
    // Every command run, program path first.
    const QList<QStringList> &commands() const;
    // The arguments given to xdg-open, in order.
    QStringList opened() const;

private:
    class Runner;
    QTemporaryDir m_dir;
    std::shared_ptr<Runner> m_runner;
};

} // namespace fake
