/*
 * Reads a version and a build number from an INI file beside the executable.
 */
#include "platform/package_info.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

std::optional<PackageInfo> PackageInfo::readFile(const QString &path)
{
    // QSettings opens a missing file as empty settings without an error, so this check is what
    // tells absence apart from a file without the keys.
    if (!QFileInfo(path).isReadable())
        return std::nullopt;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return std::nullopt;
    PackageInfo info;
    info.version = ini.value(QStringLiteral("package/version")).toString().trimmed();
    info.buildNumber = ini.value(QStringLiteral("package/build")).toString().trimmed();
    return info;
}

std::optional<PackageInfo> PackageInfo::read()
{
    return readFile(QCoreApplication::applicationDirPath() + QStringLiteral("/velatro3.package"));
}
