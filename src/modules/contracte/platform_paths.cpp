/*
 * Derives the user's folders from HOME on each call and writes or opens files for the user.
 * writeDesktopFile does not call ensureDesktop, so a caller that cannot count on the folder awaits
 * that first.
 */
#include "modules/contracte/platform_paths.h"

#include "core/text/safe_file_name.h"
#include "platform/desktop.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace Contracte {

QString PlatformPaths::homeDir()
{
    const QByteArray home = qgetenv("HOME");
    // With "." the folders become relative, such as "./Desktop", and follow the working directory.
    return home.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(home);
}

QString PlatformPaths::documentsDir() { return homeDir() + QStringLiteral("/Documents"); }
QString PlatformPaths::desktopDir() { return homeDir() + QStringLiteral("/Desktop"); }

QString PlatformPaths::desktopFile(const QString &name)
{
    return desktopDir() + u'/' + SafeFileName::baseName(name);
}

QCoro::Task<QString> PlatformPaths::ensureDesktop()
{
    const QString dir = desktopDir();
    // isDir follows links, so a Desktop that links to a folder counts as present and is left
    // alone; ownFolder runs only when there is none.
    if (!QFileInfo(dir).isDir()) {
        QString why;
        if (!PrivateFiles::ownFolder(dir, &why))
            throw std::runtime_error(QStringLiteral("Nu se poate crea dosarul %1: %2").arg(dir, why).toStdString());
    }
    co_return dir;
}

QString PlatformPaths::writeDesktopFile(const QString &name, const QByteArray &bytes)
{
    const QString path = desktopFile(name);
    QString why;
    if (!PrivateFiles::writeFile(path, bytes, &why))
        throw std::runtime_error(QStringLiteral("Fișierul %1 nu a putut fi scris: %2").arg(path, why).toStdString());
    return path;
}

QCoro::Task<bool> PlatformPaths::openWithDefault(QString path)
{
    auto task = Desktop::openWithDefault(path);
    co_return co_await std::move(task);
}

} // namespace Contracte
