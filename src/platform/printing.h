#pragma once
// The operating system's print service, through its commands: the installed
// printers and the default one (`lpstat -e`, `lpstat -d`) and sending a file
// to a printer with options (`lp`). Commands run from the system's own
// folders with argument lists, never through a shell; a missing command
// means no printers. No print dialog is involved: overprinted blanks must be
// printed exactly as the PDF says.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QCoroTask>

namespace Printing {

struct Printers {
    QStringList names;      // in the order the system lists them
    QString defaultPrinter; // "" when the system names none
};

// The printer names of `lpstat -e`: one a line, trimmed, empty lines dropped.
QStringList parsePrinterNames(const QByteArray &out);
// The default printer of `lpstat -d` ("system default destination: X"):
// the first run of non-blanks after a colon, "" without a colon.
QString parseDefaultPrinter(const QByteArray &out);
// Asks both; a failing command counts as an empty answer.
QCoro::Task<Printers> printers();

// Which printer a chooser shows first: the remembered one when installed,
// else the system's default when installed, else the first; "" for none.
QString preselect(const Printers &p, const QString &remembered);

// The options of an overprint: A4, never fitted or scaled.
QStringList exactA4Options();

// `lp` arguments: "-d", printer, then "-o" before each option, then the file.
QStringList lpArguments(const QString &printer, const QStringList &options, const QString &path);

struct JobResult {
    bool started = false;
    int exitCode = -1;
    QString error; // the command's error output, trimmed
    bool ok() const { return started && exitCode == 0; }
};
// Sends the file to the printer; not started when `lp` is missing.
QCoro::Task<JobResult> printFile(QString printer, QStringList options, QString path);

} // namespace Printing
