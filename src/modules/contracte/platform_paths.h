#pragma once
// Where the contracts module puts the files it writes for the user (the
// home, Documents and Desktop folders) and how it opens them with their
// default application.
#include <QByteArray>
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
    // The Desktop folder. The user's own keeps its rights; a missing one is
    // made as a folder of the user's alone (0700). Throws std::runtime_error
    // when it cannot be made.
    static QCoro::Task<QString> ensureDesktop();
    // Writes `bytes` to desktopFile(`name`) as a file of the user's alone
    // (0600), made new: an older file or a link under the name is replaced,
    // never followed. Yields the path; throws std::runtime_error when it
    // cannot be written.
    static QString writeDesktopFile(const QString &name, const QByteArray &bytes);
    // True when the default application opened the file.
    static QCoro::Task<bool> openWithDefault(QString path);
};

} // namespace Contracte
