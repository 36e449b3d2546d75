#include "modules/contracte/platform_paths.h"

#include "core/text/safe_file_name.h"
#include "platform/desktop.h"

#include <QDir>
#include <stdexcept>

namespace Contracte {

QString PlatformPaths::homeDir()
{
    const QByteArray home = qgetenv("HOME");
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
    if (!QDir().mkpath(dir))
        throw std::runtime_error(QStringLiteral("Nu se poate crea dosarul %1.").arg(dir).toStdString());
    co_return dir;
}

QCoro::Task<bool> PlatformPaths::openWithDefault(QString path)
{
    auto task = Desktop::openWithDefault(path);
    co_return co_await std::move(task);
}

} // namespace Contracte
