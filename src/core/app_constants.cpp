/*
 * Keeps one shared pair of version text and build number, seeded from the build configuration and
 * overwritten in place by whatever usable values the package information offers. The accessors and
 * the window title read the pair at each call, so text built earlier keeps the old values.
 */
#include "core/app_constants.h"

#include "build_config.h"
#include "platform/package_info.h"

namespace {
// Made on first use, so the order in which files initialise cannot matter.
struct Values {
    QString version = QStringLiteral(VELATRO_VERSION);
    int buildNumber = VELATRO_BUILD_NUMBER;
};
Values &values()
{
    static Values v;
    return v;
}
} // namespace

QString AppConstants::version() { return values().version; }
int AppConstants::buildNumber() { return values().buildNumber; }

void AppConstants::resetToCompiledDefaults() { values() = Values{}; }

void AppConstants::applyPackageInfo(const std::optional<PackageInfo> &info)
{
    if (!info)
        return;
    if (!info->version.isEmpty())
        values().version = info->version;
    // The build number is judged apart from the version: " 12 " gives 12, while "0", "-4" or "12a"
    // keeps the earlier number.
    bool ok = false;
    const int b = info->buildNumber.trimmed().toInt(&ok, 10);
    if (ok && b > 0)
        values().buildNumber = b;
}

void AppConstants::initVersionFromPackage() { applyPackageInfo(PackageInfo::read()); }

QString AppConstants::windowTitle()
{
    return QStringLiteral("VELATRO III \u2014 v") + version() + QStringLiteral(" (build ")
           + QString::number(buildNumber()) + QStringLiteral(")");
}
