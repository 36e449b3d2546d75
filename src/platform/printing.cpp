/*
 * Wraps the `lpstat` and `lp` commands for listing printers and sending a file to one. printers()
 * runs lpstat twice and passes the output to the two parsers; preselect() then chooses from that
 * result, and printFile() sends the job with the arguments lpArguments() builds. The helpers that
 * parse, choose or build arguments run no command and keep no state, so they give the same answer
 * for the same input.
 */
#include "platform/printing.h"

#include "platform/process_runner.h"

#include <QRegularExpression>

namespace Printing {

QStringList parsePrinterNames(const QByteArray &out)
{
    QStringList names;
    for (const QString &line : QString::fromLocal8Bit(out).split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            names << t;
    }
    return names;
}

QString parseDefaultPrinter(const QByteArray &out)
{
    // Only the colon matters, not the words before it: "system default destination: Office" gives
    // "Office", and a sentence without a colon gives "".
    static const QRegularExpression re(QStringLiteral(":\\s*(\\S+)"));
    const QRegularExpressionMatch m = re.match(QString::fromLocal8Bit(out));
    return m.hasMatch() ? m.captured(1) : QString();
}

QCoro::Task<Printers> printers()
{
    Printers p;
    const QString lpstat = findSystemExecutable(QStringLiteral("lpstat"));
    if (lpstat.isEmpty())
        co_return p;
    const QStringList listArgs{QStringLiteral("-e")};
    auto listTask = ProcessRunner::instance().run(lpstat, listArgs);
    const ProcessResult list = co_await std::move(listTask);
    if (list.ok())
        p.names = parsePrinterNames(list.out);
    // Asked even when the listing failed, so a default can be present while `names` is empty.
    const QStringList defArgs{QStringLiteral("-d")};
    auto defTask = ProcessRunner::instance().run(lpstat, defArgs);
    const ProcessResult def = co_await std::move(defTask);
    if (def.ok())
        p.defaultPrinter = parseDefaultPrinter(def.out);
    co_return p;
}

QString preselect(const Printers &p, const QString &remembered)
{
    if (!remembered.isEmpty() && p.names.contains(remembered))
        return remembered;
    if (!p.defaultPrinter.isEmpty() && p.names.contains(p.defaultPrinter))
        return p.defaultPrinter;
    // value(0) answers an empty string for an empty list, where at(0) would be out of range.
    return p.names.value(0);
}

QStringList exactA4Options()
{
    return {QStringLiteral("media=A4"), QStringLiteral("fit-to-page=false"), QStringLiteral("scaling=100")};
}

QStringList lpArguments(const QString &printer, const QStringList &options, const QString &path)
{
    QStringList args{QStringLiteral("-d"), printer};
    for (const QString &o : options)
        args << QStringLiteral("-o") << o;
    // The path last; it is always absolute, so it cannot read as an option.
    args << path;
    return args;
}

// The parameters are taken by value because the coroutine's frame must own them across the
// co_await.
QCoro::Task<JobResult> printFile(QString printer, QStringList options, QString path)
{
    JobResult r;
    const QString lp = findSystemExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) {
        r.error = QStringLiteral("Comanda de tipărire (lp) nu este instalată.");
        co_return r;
    }
    const QStringList args = lpArguments(printer, options, path);
    auto task = ProcessRunner::instance().run(lp, args);
    const ProcessResult p = co_await std::move(task);
    r.started = p.started;
    r.exitCode = p.exitCode;
    // Copied after a successful job too, so text here does not mean failure; ok() decides that.
    r.error = QString::fromLocal8Bit(p.err).trimmed();
    if (!p.started && r.error.isEmpty())
        r.error = QStringLiteral("Comanda de tipărire (lp) nu a putut porni.");
    co_return r;
}

} // namespace Printing
