#pragma once
// Where the contracts module puts the files it writes for the user (the
// home, Documents and Desktop folders) and how it opens them with their
// default application.
#include <QString>
#include <QCoroTask>

namespace Contracte {

class PlatformPaths {
public:
    PlatformPaths() = delete;
    // HOME; "." when it is not set.
    static QString homeDir();
    static QString documentsDir();
    static QString desktopDir();
    // desktopDir + "/" + the safe base name of `name` (no folders, no
    // leading dots), so a name from the server cannot leave the Desktop.
    static QString desktopFile(const QString &name);
    // The Desktop folder, made with its parents when missing; throws
    // std::runtime_error when it cannot be made.
    static QCoro::Task<QString> ensureDesktop();
    // True when the default application opened the file.
    static QCoro::Task<bool> openWithDefault(QString path);
};

} // namespace Contracte
