#include "core/app_constants.h"

#include "build_config.h"
#include "platform/package_info.h"

QString AppConstants::version = QStringLiteral(VELATRO_VERSION);
int AppConstants::buildNumber = VELATRO_BUILD_NUMBER;

void AppConstants::resetToCompiledDefaults()
{
    version = QStringLiteral(VELATRO_VERSION);
    buildNumber = VELATRO_BUILD_NUMBER;
}

void AppConstants::applyPackageInfo(const std::optional<PackageInfo> &info)
{
    if (!info)
        return;
    if (!info->version.isEmpty())
        version = info->version;
    bool ok = false;
    const int b = info->buildNumber.trimmed().toInt(&ok, 10);
    if (ok && b > 0)
        buildNumber = b;
}

void AppConstants::initVersionFromPackage()
{
    applyPackageInfo(PackageInfo::read());
}

QString AppConstants::windowTitle()
{
    return QStringLiteral("VELATRO III \u2014 v") + version + QStringLiteral(" (build ") + QString::number(buildNumber)
        + QStringLiteral(")");
}
