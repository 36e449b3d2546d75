// The system print dialog and the hand-off of the PDF to the print service.
#include "ui/widgets/system_print.h"

#include "platform/printing.h"
#include "platform/private_files.h"
#include "platform/process_runner.h"

#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace SystemPrint {

namespace {
// Two levels of optional keep three states apart: outer empty means nothing is scripted, outer set
// with inner empty means a scripted cancel, and both set means a scripted choice.
std::optional<std::optional<Choice>> &script()
{
    static std::optional<std::optional<Choice>> next;
    return next;
}
} // namespace

// emplace fills the outer level even when `choice` is empty, so a scripted cancel is not taken for
// "nothing scripted".
void setNextChoice(std::optional<Choice> choice) { script().emplace(std::move(choice)); }
void resetForTests() { script().reset(); }

std::optional<Choice> ask(QWidget *parent, const QString &title)
{
    // The exchange empties the script as it reads it, so one scripted answer serves one ask() and
    // the next call shows the dialog again.
    if (auto next = std::exchange(script(), std::nullopt))
        return *next;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("systemPrintDialog"));
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Choice has no page range and lp is given the whole file, so the dialog must not offer one.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    Choice c;
    c.copies = std::max(1, printer.copyCount());
    // With PDF output but no file name, both names stay empty and printPdf ends in Failed at its
    // check for a printer.
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        c.outputFile = printer.outputFileName();
    else
        c.printer = printer.printerName();
    return c;
}

// The arguments are taken by value because the coroutine still needs them after it suspends;
// `parent` is a bare pointer and is used only before the co_await.
QCoro::Task<Outcome> printPdf(QWidget *parent, QByteArray pdf, QString baseName, QString title, Pages pages)
{
    const std::optional<Choice> c = ask(parent, title);
    if (!c)
        co_return Outcome{Outcome::Kind::Cancelled, QString()};
    if (!c->outputFile.isEmpty()) {
        // The documents printed hold personal data: the user's alone, no link followed.
        QString motiv;
        if (!PrivateFiles::writeFile(c->outputFile, pdf, &motiv))
            co_return Outcome{Outcome::Kind::Failed,
                              QStringLiteral("Fișierul %1 nu a putut fi scris: %2").arg(c->outputFile, motiv)};
        co_return Outcome{Outcome::Kind::SavedToFile, c->outputFile};
    }
    if (c->printer.isEmpty())
        co_return Outcome{Outcome::Kind::Failed, QStringLiteral("Nu este aleasă nicio imprimantă.")};
    QString err;
    const std::optional<QString> path = PrivateFiles::write(baseName, pdf, &err);
    if (!path)
        co_return Outcome{Outcome::Kind::Failed, err};
    const QString lp = findSystemExecutable(QStringLiteral("lp"));
    // From here the branches fill `out` instead of returning, so each of them reaches the removal
    // of the temporary file.
    Outcome out;
    if (lp.isEmpty()) {
        out = {Outcome::Kind::Failed, QStringLiteral("Serviciul de tipărire (lp) nu este instalat.")};
    } else {
        QStringList args =
            Printing::lpArguments(c->printer, pages == Pages::ExactA4 ? Printing::exactA4Options() : QStringList(), *path);
        // Both inserts go before the last argument: [..., path] becomes [..., -n, path], then
        // [..., -n, 2, path] for two copies. This relies on lpArguments putting the path last.
        args.insert(args.size() - 1, QStringLiteral("-n"));
        args.insert(args.size() - 1, QString::number(c->copies));
        const ProcessResult r = co_await ProcessRunner::instance().run(lp, args);
        if (r.ok())
            out = {Outcome::Kind::Printed, c->printer};
        else {
            // The reason shown is lp's own error output; only when that is blank does the exit
            // code or the failed start stand in for it.
            QString why = QString::fromLocal8Bit(r.err).trimmed();
            if (why.isEmpty())
                why = r.started ? QStringLiteral("lp a ieșit cu codul %1.").arg(r.exitCode) : QStringLiteral("lp nu a pornit.");
            out = {Outcome::Kind::Failed, QStringLiteral("Tipărirea a eșuat: ") + why};
        }
    }
    QFile::remove(*path);
    co_return out;
}

} // namespace SystemPrint
