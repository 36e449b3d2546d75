/*
 * Hands files to the desktop's opener program and works out the standard folders. The opening
 * functions look for xdg-open or gio, run it through the shared process runner and judge by its
 * result; reveal() does the same with the parent folder. The folder functions build on home()
 * where Qt names no folder of its own, and the session folder is one shared object, made on
 * demand.
 */
#include "platform/desktop.h"

#include "platform/process_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace Desktop {

QCoro::Task<bool> openWithDefault(QString path)
{
    const QString opener = findSystemExecutable(QStringList{QStringLiteral("xdg-open"), QStringLiteral("gio")});
    if (opener.isEmpty())
        co_return false;
    QStringList args;
    // gio is a tool with subcommands and needs "open" before the path; xdg-open takes the path
    // directly.
    if (opener.endsWith(QStringLiteral("/gio")))
        args << QStringLiteral("open");
    args << path;
    const ProcessResult r = co_await ProcessRunner::instance().run(opener, args);
    co_return r.ok();
}

QCoro::Task<OpenOutcome> openWithDefaultOutcome(QString path)
{
    const QString opener = findSystemExecutable(QStringList{QStringLiteral("xdg-open"), QStringLiteral("gio")});
    if (opener.isEmpty())
        co_return OpenOutcome{false, -1, QStringLiteral("nu există un program care să deschidă fișierul (xdg-open).")};
    QStringList args;
    if (opener.endsWith(QStringLiteral("/gio")))
        args << QStringLiteral("open");
    args << path;
    const ProcessResult r = co_await ProcessRunner::instance().run(opener, args);
    if (r.ok())
        co_return OpenOutcome{true, 0, QString()};
    // Checked before the error text and exit code are read, since a process that never started has
    // neither; -1 stands in for the code.
    if (!r.started)
        co_return OpenOutcome{false, -1, QStringLiteral("programul de deschidere nu a pornit.")};
    QString err = QString::fromLocal8Bit(r.err).trimmed();
    // An opener that fails silently still gets a message: exit code 4 with no error output reads
    // "codul de ieșire 4".
    if (err.isEmpty())
        err = QStringLiteral("codul de ieșire %1").arg(r.exitCode);
    co_return OpenOutcome{false, r.exitCode, err};
}

// absolutePath() leaves out the file name, so "/a/b.pdf" opens "/a".
QCoro::Task<bool> reveal(QString path) { co_return co_await openWithDefault(QFileInfo(path).absolutePath()); }

} // namespace Desktop

namespace StandardFolders {

QString home()
{
    const QByteArray h = qgetenv("HOME");
    if (!h.isEmpty())
        return QString::fromLocal8Bit(h);
    const QByteArray profile = qgetenv("USERPROFILE");
    if (!profile.isEmpty())
        return QString::fromLocal8Bit(profile);
    return QStringLiteral(".");
}

QString inHome(const QString &name) { return home() + u'/' + name; }

static QString standardOr(QStandardPaths::StandardLocation loc, const QString &sub)
{
    const QString p = QStandardPaths::writableLocation(loc);
    // Qt can answer with the home folder itself when the desktop sets no such folder. That counts
    // as no answer, so files go to "/home/u/Downloads" rather than straight into "/home/u".
    if (!p.isEmpty() && p != home())
        return p;
    return home() + u'/' + sub;
}

QString documents() { return standardOr(QStandardPaths::DocumentsLocation, QStringLiteral("Documents")); }
QString downloads() { return standardOr(QStandardPaths::DownloadLocation, QStringLiteral("Downloads")); }
QString desktop() { return standardOr(QStandardPaths::DesktopLocation, QStringLiteral("Desktop")); }
QString temp() { return QDir::tempPath(); }

namespace {
// A function rather than a local in sessionTemp(), because the clean-up routine is a plain
// function pointer that captures nothing and must reach the same object.
std::unique_ptr<QTemporaryDir> &sessionDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

QString sessionTemp()
{
    std::unique_ptr<QTemporaryDir> &dir = sessionDir();
    if (!dir) {
        // QTemporaryDir replaces the XXXXXX with random characters, so runs side by side get
        // separate folders.
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velatro3-XXXXXX"));
        if (!dir->isValid()) {
            // Dropping the failed object lets the next call try again instead of returning the
            // path of a folder that does not exist.
            dir.reset();
            return QString();
        }
        // Removed when the application object goes, before static clean-up.
        qAddPostRoutine([] { sessionDir().reset(); });
    }
    return dir->path();
}

QString applicationFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    QDir d(exeDir);
    // "/opt/app/bin" gives "/opt/app". The move up happens on a copy, so `exeDir` is still intact
    // for the return below.
    if (d.dirName() == QStringLiteral("bin") && d.cdUp())
        return d.absolutePath();
    return exeDir;
}

} // namespace StandardFolders
