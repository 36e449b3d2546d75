#pragma once
// The rule every document with personal data is written by, checked on the
// file itself: a plain file (no link), readable by the user alone (0600), in
// a folder closed to others (0700) that is not the shared temporary folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

namespace PrivateFileCheck {

// The permission bits of `path` itself (a link is not followed); -1 when missing.
inline int modeOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Empty when `path` keeps the rule, else what breaks it.
inline QString problem(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return QStringLiteral("not a plain file: ") + path;
    if (modeOf(path) != 0600)
        return QStringLiteral("file mode %1: ").arg(modeOf(path), 0, 8) + path;
    const QString folder = info.absolutePath();
    if (modeOf(folder) != 0700)
        return QStringLiteral("folder mode %1: ").arg(modeOf(folder), 0, 8) + folder;
    if (QDir(folder).canonicalPath() == QDir(QDir::tempPath()).canonicalPath())
        return QStringLiteral("in the shared temporary folder: ") + path;
    return QString();
}

// Plants a link under `path` to a file of its own beside it (`path` + ".tinta")
// and answers that file's path; empty when it could not be planted.
inline QString plantLink(const QString &path)
{
    const QString target = path + QStringLiteral(".tinta");
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write("de neatins") != 10)
        return QString();
    f.close();
    return QFile::link(target, path) ? target : QString();
}

// True when the planted link's file still holds what plantLink wrote.
inline bool untouched(const QString &target)
{
    QFile f(target);
    return f.open(QIODevice::ReadOnly) && f.readAll() == "de neatins";
}

} // namespace PrivateFileCheck
