#pragma once
// The application's own version text and build number: compiled-in defaults,
// replaced once at start from the package information.
#include <QString>
#include <optional>

struct PackageInfo;

class AppConstants {
public:
    AppConstants() = delete;
    // Accessors, not objects: a constant of another file may read them
    // during static initialisation.
    static QString version();
    static int buildNumber();

    // Reads the package information (platform layer) and takes what it gives.
    static void initVersionFromPackage();
    // Takes the values of `info`: a non-empty version, a build number above 0.
    static void applyPackageInfo(const std::optional<PackageInfo> &info);
    static void resetToCompiledDefaults();

    // "VELATRO III — v3.0.0 (build 1)"
    static QString windowTitle();
};
