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

// The steps that can fail, so that each caller words its own message; the
// system's reason is kept in `err`.
enum class Pas { Gata, Creare, Citire, Strain, Ingustare, Inlocuire, Scriere };

QString textErr(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// `p` as a folder of the user's, 0700: made when missing, narrowed when
// wider. Opened without following a link, so the rights checked and changed
// are the folder's own, never those of a place a link points to.
Pas asiguraDosar(const QByteArray &p, int &err)
{
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        err = errno;
        return Pas::Creare;
    }
    const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return err == ELOOP || err == ENOTDIR ? Pas::Strain : Pas::Citire;
    }
    struct stat st {};
    Pas pas = Pas::Gata;
    if (::fstat(fd, &st) != 0) {
        err = errno;
        pas = Pas::Citire;
    } else if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        pas = Pas::Strain;
    } else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
        err = errno;
        pas = Pas::Ingustare;
    }
    ::close(fd);
    return pas;
}

// How a folder's failed step is told: %1 the folder, %2 the system's reason.
struct TexteDosar {
    const char *creare, *strain, *ingustare, *citire;
};
constexpr TexteDosar kDosarLucru{"Nu s-a putut crea dosarul de lucru: %2", "Dosarul de lucru %1 nu este al utilizatorului.",
                                 "Dosarul de lucru nu poate fi făcut privat: %2", "Dosarul de lucru nu poate fi citit: %2"};
constexpr TexteDosar kDosarPropriu{"Nu s-a putut crea dosarul %1: %2", "Dosarul %1 nu este un dosar al utilizatorului.",
                                   "Dosarul %1 nu poate fi făcut privat: %2", "Dosarul %1 nu poate fi citit: %2"};

QString mesajDosar(const TexteDosar &t, Pas pas, const QString &path, int err)
{
    const char *text = t.citire;
    if (pas == Pas::Creare)
        text = t.creare;
    else if (pas == Pas::Strain)
        text = t.strain;
    else if (pas == Pas::Ingustare)
        text = t.ingustare;
    // The reason first: the folder's name may hold a "%2" of its own.
    return QString::fromUtf8(text).replace(QLatin1String("%2"), textErr(err)).replace(QLatin1String("%1"), path);
}

// The file `p` made new (0600) with `bytes`, whatever was under the name removed first.
Pas scrie(const QByteArray &p, const QByteArray &bytes, int &err)
{
    // An earlier file (or anything planted) under the name goes; unlink never follows a link.
    if (::unlink(p.constData()) != 0 && errno != ENOENT) {
        err = errno;
        return Pas::Inlocuire;
    }
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        err = errno;
        return Pas::Creare;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            ::close(fd);
            ::unlink(p.constData());
            return Pas::Scriere;
        }
        done += n;
    }
    const bool synced = ::fsync(fd) == 0;
    err = synced ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        if (synced)
            err = errno;
        ::unlink(p.constData());
        return Pas::Scriere;
    }
    return Pas::Gata;
}

} // namespace

std::optional<QString> folder(QString *error)
{
    const QString path = place();
    if (path.isEmpty()) {
        fail(error, QStringLiteral("Nu s-a putut crea dosarul de lucru în dosarul temporar."));
        return std::nullopt;
    }
    int err = 0;
    const Pas pas = asiguraDosar(QFile::encodeName(path), err);
    if (pas == Pas::Gata)
        return path;
    fail(error, mesajDosar(kDosarLucru, pas, path, err));
    return std::nullopt;
}

bool ownFolder(const QString &path, QString *error)
{
    const QString abs = QFileInfo(path).absoluteFilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(abs).absolutePath())) {
        fail(error, QStringLiteral("Nu s-a putut crea dosarul ") + path + u'.');
        return false;
    }
    int err = 0;
    const Pas pas = asiguraDosar(QFile::encodeName(abs), err);
    if (pas == Pas::Gata)
        return true;
    fail(error, mesajDosar(kDosarPropriu, pas, path, err));
    return false;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    if (QFileInfo(path).fileName().isEmpty()) {
        fail(reason, QStringLiteral("nume de fișier nevalid"));
        return false;
    }
    int err = 0;
    if (scrie(QFile::encodeName(path), bytes, err) == Pas::Gata)
        return true;
    fail(reason, textErr(err));
    return false;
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
    int err = 0;
    switch (scrie(QFile::encodeName(path), bytes, err)) {
    case Pas::Gata:
        return path;
    case Pas::Inlocuire:
        fail(error, QStringLiteral("Fișierul vechi nu poate fi înlocuit: ") + textErr(err));
        break;
    case Pas::Creare:
        fail(error, QStringLiteral("Fișierul nu poate fi creat: ") + textErr(err));
        break;
    default:
        fail(error, QStringLiteral("Fișierul nu poate fi scris: ") + textErr(err));
        break;
    }
    return std::nullopt;
}

} // namespace PrivateFiles
