#include "platform/private_files.h"

#include "platform/desktop.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

namespace {

QString g_base;

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

void setBaseForTests(const QString &dir) { g_base = dir; }

namespace {

// The user's runtime folder when the session has one that is truly private
// (a folder, not a link, the user's, closed to others).
QString runtimeFolder()
{
    const QByteArray dir = qgetenv("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !dir.startsWith('/'))
        return QString();
    struct stat st {};
    if (::lstat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        return QString();
    return QFile::decodeName(dir);
}

// Where the private folder is. Never a name in the shared temporary folder
// that another account could guess and make first: the runtime folder, or
// else this run's own folder, made with a random name.
QString place()
{
    if (!g_base.isEmpty())
        return QDir(g_base).filePath(QStringLiteral("velatro3-") + QString::number(::getuid()));
    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("velatro3"));
    const QString run = StandardFolders::sessionTemp();
    if (!run.isEmpty())
        return QDir(run).filePath(QStringLiteral("privat"));
    return QString();
}

} // namespace

std::optional<QString> folder(QString *error)
{
    const QString path = place();
    if (path.isEmpty()) {
        fail(error, QStringLiteral("Nu s-a putut crea dosarul de lucru în dosarul temporar."));
        return std::nullopt;
    }
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        fail(error, QStringLiteral("Nu s-a putut crea dosarul de lucru: ") + errnoText());
        return std::nullopt;
    }
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0) {
        fail(error, QStringLiteral("Dosarul de lucru nu poate fi citit: ") + errnoText());
        return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        fail(error, QStringLiteral("Dosarul de lucru ") + path + QStringLiteral(" nu este al utilizatorului."));
        return std::nullopt;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0) {
        fail(error, QStringLiteral("Dosarul de lucru nu poate fi făcut privat: ") + errnoText());
        return std::nullopt;
    }
    return path;
}

std::optional<QString> write(const QString &name, const QByteArray &bytes, QString *error)
{
    const QString base = QFileInfo(name).fileName();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..") || base != name) {
        fail(error, QStringLiteral("Nume de fișier nevalid: ") + name);
        return std::nullopt;
    }
    const std::optional<QString> dir = folder(error);
    if (!dir)
        return std::nullopt;
    const QString path = QDir(*dir).filePath(base);
    const QByteArray p = QFile::encodeName(path);
    // An earlier file (or anything planted) under the name goes; unlink never follows a link.
    if (::unlink(p.constData()) != 0 && errno != ENOENT) {
        fail(error, QStringLiteral("Fișierul vechi nu poate fi înlocuit: ") + errnoText());
        return std::nullopt;
    }
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail(error, QStringLiteral("Fișierul nu poate fi creat: ") + errnoText());
        return std::nullopt;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const QString why = errnoText();
            ::close(fd);
            ::unlink(p.constData());
            fail(error, QStringLiteral("Fișierul nu poate fi scris: ") + why);
            return std::nullopt;
        }
        done += n;
    }
    const bool synced = ::fsync(fd) == 0;
    const QString why = synced ? QString() : errnoText();
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        ::unlink(p.constData());
        fail(error, QStringLiteral("Fișierul nu poate fi scris: ") + (synced ? errnoText() : why));
        return std::nullopt;
    }
    return path;
}

} // namespace PrivateFiles
