#pragma once
// The application's package information: version text and build number as
// the package that installed it states them (the file "velatro3.package"
// beside the executable, an INI file with [package] version= and build=).
#include <QString>
#include <optional>

struct PackageInfo {
    QString version;
    QString buildNumber;

    // None when the file is missing or unreadable.
    static std::optional<PackageInfo> read();
    static std::optional<PackageInfo> readFile(const QString &path);
};
